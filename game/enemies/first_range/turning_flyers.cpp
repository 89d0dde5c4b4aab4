// Three small flyers that aim by turning their whole body: type 0xC9EA
// flies by speed and heading from the start; types 0xCC2A and 0xD706 follow
// their movement script until it stops, then fly on and turn; type 0xD706
// also tracks the player with a turret that gives the sprite its
// orientation. All fire through the shared aimed shot.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/first_range/small_flyers.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_c9ea_work = 0x00CA58;  // 4 words to task +22..+29
constexpr uint32_t rom_enemy_c9ea_parts = 0x00CA60;
constexpr uint32_t rom_enemy_cc2a_work = 0x00CC76;  // 5 words to task +22..+31
constexpr uint32_t rom_enemy_cc2a_parts = 0x00CC80;
constexpr uint32_t rom_enemy_d706_work = 0x00D754;  // 4 words and a byte to task +22..+30
constexpr uint32_t rom_enemy_d706_parts = 0x00D75E;
}  // namespace

namespace turning_flyer {
// Task work fields of the three types.
constexpr uint32_t turn_count = 0x1A;  /* +0x1A byte: turn countdown */
constexpr uint32_t turn_reload = 0x1B; /* +0x1B byte: one turn every (reload) + 1 frames */
constexpr uint32_t turns_left = 0x1C;  /* +0x1C word: turn steps left */
constexpr uint32_t free_flight = 0x1E; /* +0x1E word (0xCC2A) / byte (0xD706): the script has stopped */
constexpr uint32_t turret = 0x1F;      /* +0x1F byte (0xD706): turret direction */

constexpr uint8_t stopped_heading = 0x3F;  // headings above it: the script stopped
}  // namespace turning_flyer

// ---- Type 0xC9EA -------------------------------------------------------------

GAME_ROUTINE(0x00C9DE, m68k_00C9DE) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00C9E4, m68k_00C9E4) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00C9EC, enemy_c9ea_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));  // tst.w   ram_enemy_inhibit
    TAIL(m68k_00C9F2);
}

GAME_ROUTINE(0x00C9F2, m68k_00C9F2) {
    if (cc_ne()) TAIL(m68k_00C9E4);                    // bne.s   m68k_00C9E4
    A[0] = rom_enemy_c9ea_parts;                       // lea     rom_enemy_c9ea_parts,a0
    JSR(0x00C9FC, copy_part_templates);                // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    A[0] = rom_enemy_c9ea_work;                        // lea     rom_enemy_c9ea_work,a0
    enemy_copy_work_words(4);
    enemy_minus_difficulty(group1::fire_reload, ram_difficulty_byte);
    JSR(0x00CA1C, enemy_group1_stage_hp);               // bsr.w   enemy_group1_stage_hp
    JSR(0x00CA22, place_from_stage_table);              // jsr     place_from_stage_table
    btst<B>(5, rd<B>(A[5] + task::object_type));        // btst    #5,12(a5)
    if (cc_ne()) JSR(0x00CA36, place_opposite_player);  // beq.s / jsr place_opposite_player
    TAIL(m68k_00CA36);
}

GAME_ROUTINE(0x00CA36, m68k_00CA36) {
    TAIL(run_move_script);  // jmp     run_move_script
}

GAME_ROUTINE(0x00CA80, m68k_00CA80) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x00CA86, enemy_c9ea_update) {
    if (enemy_dying()) {
        TAIL(m68k_00CA80);  // bra.s   m68k_00CA80
    }
    tst<W>(rd<W>(ram_freeze));               // .live: tst.w ram_freeze
    if (cc_ne()) return group1_draw();       // bne.w   enemy_group1_draw
    JSR(0x00CA9C, move_object);              // jsr     move_object
    JSR(0x00CAA2, outside_view_test_tight);  // jsr     outside_view_test_tight
    if (enemy_left_view()) TAIL(m68k_00CAAA);
    HELPER(group1_hits(0x00CAC0));
    if (cc_mi()) {  // bpl.s   .alive
        HELPER(group1_kill(8, 0x00CAD2));
        TAIL(m68k_00CAE2);
    }
    tst<W>(rd<W>(ram_freeze));                            // .alive: tst.w ram_freeze
    if (cc_ne()) return group1_draw();                    // bne.w   enemy_group1_draw
    tst<W>(rd<W>(A[5] + turning_flyer::turns_left));      // tst.w   28(a5)
    if (cc_eq()) TAIL(enemy_group1_fire_step);            // beq.w   enemy_group1_fire_step
    rmw<B>(A[5] + turning_flyer::turn_count, sub<B>, 1);  // subq.b  #1,26(a5)
    if (cc_cc()) TAIL(enemy_group1_fire_step);            // bcc.w   enemy_group1_fire_step
    wr<B>(A[5] + turning_flyer::turn_count, move<B>(rd<B>(A[5] + turning_flyer::turn_reload)));  // move.b 27(a5),26(a5)
    rmw<W>(A[5] + turning_flyer::turns_left, sub<W>, 1);                                         // subq.w  #1,28(a5)
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));                                        // move.b  27(a6),d1
    JSR(0x00CB14, home_on_target_player);          // jsr     home_on_target_player
    rmw<B>(A[6] + head::attr_low, and_<B>, 0xF3);  // andi.b  #$f3,11(a6)
    put<W>(D[1], add<W>(1, D[1]));                 // addq.w  #1,d1
    put<W>(D[1], add<W>(D[1], D[1]));              // add.w   d1,d1
    put<W>(D[1], and_<W>(0x007C, D[1]));           // andi.w  #$7c,d1
    put<W>(D[2], move<W>(D[1]));                   // move.w  d1,d2
    cmp<B>(0x40, D[1]);                            // cmpi.b  #$40,d1
    if (cc_hi()) {                                 // bls.s   .frame
        put<B>(D[1], neg<B>(D[1]));                // neg.b   d1
        put<W>(D[1], and_<W>(0x007C, D[1]));       // andi.w  #$7c,d1
        rmw<W>(A[6] + head::attr, or_<W>, 4);      // ori.w   #4,10(a6)
    }
    TAIL(enemy_group1_aim_frame);  // .frame: bra.w enemy_group1_aim_frame
}

GAME_ROUTINE(0x00CAAA, m68k_00CAAA) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00CAE2, m68k_00CAE2) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

// ---- Type 0xCC2A -------------------------------------------------------------

GAME_ROUTINE(0x00CC24, m68k_00CC24) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00CC2C, enemy_cc2a_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));    // tst.w   ram_enemy_inhibit
    if (cc_ne()) TAIL(m68k_00CC24);      // bne.s   m68k_00CC24
    A[0] = rom_enemy_cc2a_parts;         // lea     rom_enemy_cc2a_parts,a0
    JSR(0x00CC3C, copy_part_templates);  // jsr     copy_part_templates
    A[0] = rom_enemy_cc2a_work;          // lea     rom_enemy_cc2a_work,a0
    enemy_copy_work_words(5);
    JSR(0x00CC54, enemy_group1_stage_hp);  // bsr.w   enemy_group1_stage_hp
    enemy_late_stage_first_shot(group1::fire_count);
    enemy_minus_difficulty(group1::fire_reload, ram_difficulty_byte);
    TAIL(m68k_00CC70);
}

GAME_ROUTINE(0x00CC70, m68k_00CC70) {
    TAIL(place_from_stage_table);  // jmp     place_from_stage_table
}

GAME_ROUTINE(0x00CCA0, m68k_00CCA0) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x00CCA6, enemy_cc2a_update) {
    if (enemy_dying()) {
        TAIL(m68k_00CCA0);  // bra.s   m68k_00CCA0
    }
    tst<W>(rd<W>(ram_freeze));                         // .live: tst.w ram_freeze
    if (cc_ne()) return group1_draw();                 // bne.w   enemy_group1_draw
    tst<W>(rd<W>(A[5] + turning_flyer::free_flight));  // tst.w   30(a5)
    if (cc_eq()) {                                     // bne.s   .free
        JSR(0x00CCC4, run_move_script);                // jsr     run_move_script
    } else {
        JSR(0x00CCCC, move_object);  // .free: jsr move_object
    }
    JSR(0x00CCD2, outside_view_test_tight);                                     // jsr     outside_view_test_tight
    if (cc_cc()) {                                                              // bcs.s   .outside
        wr<W>(A[5] + enemy::seen, move<W>(1));                                  // move.w  #1,22(a5)
        cmp<B>(turning_flyer::stopped_heading, rd<B>(A[6] + head::direction));  // cmpi.b #$3f,27(a6)
        if (cc_hi()) wr<W>(A[5] + turning_flyer::free_flight, move<W>(1));      // bls.s / move.w #1,30(a5)
    } else {
        tst<W>(rd<W>(A[5] + enemy::seen));  // .outside: tst.w 22(a5)
        if (cc_ne()) TAIL(m68k_00CCD8);     // bne.s   m68k_00CCD8
    }
    HELPER(group1_hits(0x00CD00));
    if (cc_mi()) {  // bpl.s   .alive
        HELPER(group1_kill(8, 0x00CD12));
        TAIL(m68k_00CD1E);
    }
    tst<W>(rd<W>(ram_freeze));                             // .alive: tst.w ram_freeze
    if (cc_ne()) return group1_draw();                     // bne.w   enemy_group1_draw
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));  // move.b  27(a6),d1
    tst<W>(rd<W>(A[5] + turning_flyer::turns_left));       // tst.w   28(a5)
    if (cc_eq()) {                                         // bne.s   .turning
        // The muzzle follows the direction shown (the routine takes D2 as
        // the muzzle index).
        enemy_muzzle_index_of_d1();
        TAIL(enemy_group1_aim_frame);  // bra.w   enemy_group1_aim_frame
    }
    tst<W>(rd<W>(A[5] + turning_flyer::free_flight));         // .turning: tst.w 30(a5)
    if (cc_ne()) {                                            // beq.s   .orient
        rmw<B>(A[5] + turning_flyer::turn_count, sub<B>, 1);  // subq.b  #1,26(a5)
        if (cc_cc()) TAIL(enemy_group1_fire_step);            // bcc.w   enemy_group1_fire_step
        wr<B>(A[5] + turning_flyer::turn_count,
              move<B>(rd<B>(A[5] + turning_flyer::turn_reload)));  // move.b 27(a5),26(a5)
        rmw<W>(A[5] + turning_flyer::turns_left, sub<W>, 1);       // subq.w  #1,28(a5)
        put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));      // move.b 27(a6),d1
        JSR(0x00CD5C, home_on_target_player);                      // jsr     home_on_target_player
    }
    enemy_muzzle_index_of_d1();
    rmw<B>(A[6] + head::attr_low, and_<B>, 0xF3);  // .orient: andi.b #$f3,11(a6)
    cmp<B>(0x20, D[1]);                            // cmpi.b  #$20,d1
    if (cc_hi()) {                                 // bls.s   .frame
        put<B>(D[1], neg<B>(D[1]));                // neg.b   d1
        rmw<W>(A[6] + head::attr, or_<W>, 4);      // ori.w   #4,10(a6)
    }
    TAIL(enemy_group1_aim_frame);  // .frame: bra.w enemy_group1_aim_frame
}

GAME_ROUTINE(0x00CCD8, m68k_00CCD8) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00CD1E, m68k_00CD1E) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

// ---- Type 0xD706 -------------------------------------------------------------

GAME_ROUTINE(0x00D700, m68k_00D700) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00D708, enemy_d706_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));    // tst.w   ram_enemy_inhibit
    if (cc_ne()) TAIL(m68k_00D700);      // bne.s   m68k_00D700
    A[0] = rom_enemy_d706_parts;         // lea     rom_enemy_d706_parts,a0
    JSR(0x00D718, copy_part_templates);  // jsr     copy_part_templates
    A[0] = rom_enemy_d706_work;          // lea     rom_enemy_d706_work,a0
    enemy_copy_work_words(4);
    wr<B>(A[5] + turning_flyer::free_flight, move<B>(rd<B>(A[0])));  // move.b  (a0),30(a5)
    enemy_late_stage_first_shot(group1::fire_count);
    JSR(0x00D742, place_from_stage_table);  // jsr     place_from_stage_table
    HELPER(enemy_first_aim(turning_flyer::turret, 0x00D74A));
    JSR(0x00D752, enemy_group1_stage_hp);  // bsr.w   enemy_group1_stage_hp
    RTS();                                 // rts
}

GAME_ROUTINE(0x00D77A, enemy_d706_update) {
    if (enemy_dying()) {
        TAIL(m68k_00D784);
    }
    tst<W>(rd<W>(ram_freeze));                         // .live: tst.w ram_freeze
    if (cc_ne()) return group1_draw();                 // bne.w   enemy_group1_draw
    tst<B>(rd<B>(A[5] + turning_flyer::free_flight));  // tst.b   30(a5)
    if (cc_eq()) {                                     // bne.s   .free
        JSR(0x00D79C, run_move_script);                // jsr     run_move_script
    } else {
        JSR(0x00D7A4, move_object);  // .free: jsr move_object
    }
    JSR(0x00D7AA, outside_view_test);                                           // jsr     outside_view_test
    if (cc_cc()) {                                                              // bcs.s   .outside
        wr<W>(A[5] + enemy::seen, move<W>(1));                                  // move.w  #1,22(a5)
        cmp<B>(turning_flyer::stopped_heading, rd<B>(A[6] + head::direction));  // cmpi.b #$3f,27(a6)
        if (cc_hi()) {                                                          // bls.s   .hits
            wr<B>(A[5] + turning_flyer::free_flight, move<B>(1));               // move.b  #1,30(a5)
            rmw<B>(A[6] + head::direction, sub<B>, 0x40);                       // subi.b  #$40,27(a6)
        }
    } else {
        tst<W>(rd<W>(A[5] + enemy::seen));  // .outside: tst.w 22(a5)
        if (cc_ne()) TAIL(m68k_00D7B6);     // bne.s   m68k_00D7B6
    }
    HELPER(group1_hits(0x00D7E4));
    if (cc_mi()) {  // bpl.s   .alive
        HELPER(group1_kill(8, 0x00D7F6));
        TAIL(m68k_00D802);
    }
    tst<W>(rd<W>(ram_freeze));                                    // .alive: tst.w ram_freeze
    if (cc_ne()) return group1_draw();                            // bne.w   enemy_group1_draw
    tst<W>(rd<W>(A[5] + turning_flyer::turns_left));              // tst.w   28(a5)
    if (cc_ne()) {                                                // beq.s   .turret
        tst<B>(rd<B>(A[5] + turning_flyer::free_flight));         // tst.b   30(a5)
        if (cc_ne()) {                                            // beq.s   .turret
            rmw<B>(A[5] + turning_flyer::turn_count, sub<B>, 1);  // subq.b  #1,26(a5)
            if (cc_cs()) {                                        // bcc.s   .turret
                wr<B>(A[5] + turning_flyer::turn_count,
                      move<B>(rd<B>(A[5] + turning_flyer::turn_reload)));  // move.b 27(a5),26(a5)
                rmw<W>(A[5] + turning_flyer::turns_left, sub<W>, 1);       // subq.w  #1,28(a5)
                put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));      // move.b 27(a6),d1
                JSR(0x00D830, home_on_target_player);                      // jsr     home_on_target_player
            }
        }
    }
    JSR(0x00D836, angle_to_target_player);                       // .turret: jsr angle_to_target_player
    put<B>(D[0], move<B>(rd<B>(A[5] + turning_flyer::turret)));  // move.b  31(a5),d0
    JSR(0x00D840, turn_toward);                                  // jsr     turn_toward
    wr<B>(A[5] + turning_flyer::turret, move<B>(D[1]));          // move.b  d1,31(a5)
    enemy_muzzle_index_of_d1();
    rmw<B>(A[6] + head::attr_low, and_<B>, 0xF3);  // andi.b  #$f3,11(a6)
    cmp<B>(0x20, D[1]);                            // cmpi.b  #$20,d1
    if (cc_hi()) {                                 // bls.s   .frame
        put<B>(D[1], neg<B>(D[1]));                // neg.b   d1
        rmw<W>(A[6] + head::attr, or_<W>, 4);      // ori.w   #4,10(a6)
    }
    TAIL(enemy_group1_aim_frame);  // .frame: bra.w enemy_group1_aim_frame
}

GAME_ROUTINE(0x00D784, m68k_00D784) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x00D7B6, m68k_00D7B6) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00D802, m68k_00D802) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

}  // namespace game
