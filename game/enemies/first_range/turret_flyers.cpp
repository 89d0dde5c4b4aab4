// Five small flyers with a turret that turns one step per frame toward the
// target player, gives the sprite its orientation and picks the muzzle:
// 0xCD82 and 0xCFFC slow down, stop and leave (0xCFFC homing as it goes),
// 0xD1F2 stops, reverses and fires faster, 0xD3E6 follows its movement
// script and fires throughout, 0xD542 fires a burst along the turret once
// it has stopped and then leaves.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/first_range/small_flyers.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_cd82_work = 0x00CE16;  // 12 bytes
constexpr uint32_t rom_enemy_cd82_parts = 0x00CE22;
constexpr uint32_t rom_enemy_cffc_work = 0x00D05A;  // 14 bytes
constexpr uint32_t rom_enemy_cffc_parts = 0x00D068;
constexpr uint32_t rom_enemy_d1f2_work = 0x00D27C;  // 10 bytes
constexpr uint32_t rom_enemy_d1f2_parts = 0x00D286;
constexpr uint32_t rom_enemy_d3e6_work = 0x00D43A;  // 6 bytes
constexpr uint32_t rom_enemy_d3e6_parts = 0x00D440;
constexpr uint32_t rom_enemy_d542_work = 0x00D5A6;  // 12 bytes
constexpr uint32_t rom_enemy_d542_parts = 0x00D5B2;

}  // namespace

// Task fields of each type.
namespace leaving_flyer {        // 0xCD82
constexpr uint32_t state = 0x1D; /* byte: 0 approach, 1 leave */
constexpr uint32_t turret = 0x23;
}  // namespace leaving_flyer
namespace homing_flyer {  // 0xCFFC
constexpr uint32_t turret = 0x1C;
constexpr uint32_t state = 0x1D;
constexpr uint32_t homing = 0x22; /* word: homing steps left */
}  // namespace homing_flyer
namespace reversing_flyer {      // 0xD1F2
constexpr uint32_t state = 0x1C; /* word: 0 approach, 1 stopped */
constexpr uint32_t speed_count = 0x1E;
constexpr uint32_t speed_reload = 0x1F;
constexpr uint32_t wait = 0x1A; /* byte: wait after the stop */
constexpr uint32_t reverse = 0x20;
constexpr uint32_t turret = 0x21;
}  // namespace reversing_flyer
namespace scripted_turret_flyer {  // 0xD3E6
constexpr uint32_t turret = 0x1C;
}  // namespace scripted_turret_flyer
namespace burst_flyer {          // 0xD542
constexpr uint32_t seen = 0x16;  /* byte */
constexpr uint32_t burst = 0x17; /* byte: shots left in the stop burst */
constexpr uint32_t state = 0x1D;
constexpr uint32_t turret = 0x23;
}  // namespace burst_flyer

namespace turret_flyer {
constexpr uint8_t fast_speed = 32;
constexpr uint16_t early_stage_position = 0x2F;
}  // namespace turret_flyer

// The placement every type but 0xD3E6 makes: the stage record, the mirror
// for the variant bit, one movement step.
static inline void turret_flyer_place_and_step(uint32_t ret) {
    JSR(ret, place_from_stage_table);                     // jsr     place_from_stage_table
    btst<B>(5, rd<B>(A[5] + task::object_type));          // btst    #5,12(a5)
    if (cc_ne()) JSR(ret + 0x0C, place_opposite_player);  // beq.s / jsr place_opposite_player
    JSR(ret + 0x12, run_move_script);                     // jsr     run_move_script
}

// The turret shot of 0xCD82 and 0xCFFC once their countdown has run out:
// the bullet is fired even with no live player, along the turret.
static inline void turret_flyer_stop_shot(uint32_t turret, uint32_t ret) {
    wr<B>(A[5] + group1::fire_count, move<B>(rd<B>(A[5] + group1::fire_reload)));  // move.b 25(a5),24(a5)
    JSR(ret, outside_box_test);                                                    // jsr     outside_box_test
    if (cc_cs()) return;                                                           // bcs.s   .after
    put<B>(D[1], move<B>(rd<B>(A[5] + turret)));                                   // move.b  turret(a5),d1
    JSR(ret + 0x0A, angle_to_target_player);                                       // jsr     angle_to_target_player
    HELPER(group1_turret_fire(turret, ret + 0x20));
}

// ---- Type 0xCD82 -------------------------------------------------------------

GAME_ROUTINE(0x00CD7C, m68k_00CD7C) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00CD84, enemy_cd82_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));  // tst.w   ram_enemy_inhibit
    TAIL(m68k_00CD8A);
}

GAME_ROUTINE(0x00CD8A, m68k_00CD8A) {
    if (cc_ne()) TAIL(m68k_00CD7C);      // bne.s   m68k_00CD7C
    A[0] = rom_enemy_cd82_parts;         // lea     rom_enemy_cd82_parts,a0
    JSR(0x00CD96, copy_part_templates);  // jsr     copy_part_templates
    A[0] = rom_enemy_cd82_work;          // lea     rom_enemy_cd82_work,a0
    enemy_copy_work("wwwbbww");
    JSR(0x00CDB4, enemy_group1_stage_hp);  // bsr.w   enemy_group1_stage_hp
    HELPER(turret_flyer_place_and_step(0x00CDBA));
    enemy_reverse_heading(group1::reverse_heading);
    HELPER(enemy_first_aim(leaving_flyer::turret, 0x00CDE4));
    enemy_minus_difficulty(group1::fire_count, ram_difficulty_half);
    rmw<B>(A[5] + group1::fire_reload, sub<B>, D[0]);                       // sub.b   d0,25(a5)
    cmp<W>(turret_flyer::early_stage_position, rd<W>(ram_stage_position));  // cmpi.w #$2f,ram_stage_position
    if (cc_ls()) {                                                          // bhi.s   .late
        wr<B>(A[5] + group1::fire_count, move<B>(0xFF));                    // move.b  #$ff,24(a5)
        RTS();                                                              // rts
    }
    enemy_late_stage_first_shot(group1::fire_count);  // .late:
    RTS();                                            // rts
}

GAME_ROUTINE(0x00CE42, m68k_00CE42) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x00CE48, enemy_cd82_update) {
    if (enemy_dying()) {
        TAIL(m68k_00CE42);  // bra.s   m68k_00CE42
    }
    tst<W>(rd<W>(ram_freeze));                   // .live: tst.w ram_freeze
    if (cc_eq()) {                               // bne.s   .turret
        JSR(0x00CE60, move_object);              // jsr     move_object
        JSR(0x00CE66, outside_view_test_tight);  // jsr     outside_view_test_tight
        if (enemy_left_view()) TAIL(m68k_00CE6C);
        HELPER(group1_hits(0x00CE84));
        if (cc_mi()) {  // bpl.s   .alive
            HELPER(group1_kill(8, 0x00CE96));
            TAIL(m68k_00CEA4);
        }
        tst<W>(rd<W>(ram_freeze));                   // .alive: tst.w ram_freeze
        if (cc_ne()) return group1_draw();           // bne.w   enemy_group1_draw
        tst<B>(rd<B>(A[5] + leaving_flyer::state));  // tst.b   29(a5)
        if (cc_ne()) TAIL(enemy_group1_leave_step);  // bne.w   enemy_group1_leave_step
        group1_slow_down(4);
    }
    HELPER(group1_turret_step(leaving_flyer::turret, 0x00CEF0));  // .turret:
    rmw<B>(A[5] + group1::fire_count, sub<B>, 1);                 // subq.b  #1,24(a5)
    if (cc_cc()) TAIL(enemy_group1_frame_from_dir);               // bcc.w   enemy_group1_frame_from_dir
    HELPER(turret_flyer_stop_shot(leaving_flyer::turret, 0x00CF08));
    put<B>(D[1], move<B>(rd<B>(A[5] + leaving_flyer::turret)));  // move.b  35(a5),d1
    tst<B>(rd<B>(A[6] + head::speed));                           // tst.b   26(a6)
    if (cc_ne()) TAIL(enemy_group1_frame_from_dir);              // bne.w   enemy_group1_frame_from_dir
    group1_stop_and_turn(leaving_flyer::state);
    TAIL(enemy_group1_frame_from_dir);  // bra.w   enemy_group1_frame_from_dir
}

GAME_ROUTINE(0x00CE6C, m68k_00CE6C) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00CEA4, m68k_00CEA4) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

// ---- Type 0xCFFC -------------------------------------------------------------

GAME_ROUTINE(0x00CFF6, m68k_00CFF6) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00CFFE, enemy_cffc_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));  // tst.w   ram_enemy_inhibit
    TAIL(m68k_00D004);
}

GAME_ROUTINE(0x00D004, m68k_00D004) {
    if (cc_ne()) TAIL(m68k_00CFF6);      // bne.s   m68k_00CFF6
    A[0] = rom_enemy_cffc_parts;         // lea     rom_enemy_cffc_parts,a0
    JSR(0x00D010, copy_part_templates);  // jsr     copy_part_templates
    A[0] = rom_enemy_cffc_work;          // lea     rom_enemy_cffc_work,a0
    enemy_copy_work("wwwbbwww");
    enemy_minus_difficulty(group1::fire_reload, ram_difficulty_byte);
    JSR(0x00D03A, enemy_group1_stage_hp);  // bsr.w   enemy_group1_stage_hp
    HELPER(turret_flyer_place_and_step(0x00D040));
    wr<B>(A[5] + homing_flyer::turret, move<B>(rd<B>(A[6] + head::direction)));  // move.b 27(a6),28(a5)
    RTS();                                                                       // rts
}

// The leave state: speeding up by 2 to 32 and homing for a number of steps.
static void homing_flyer_leave() {
    cmp<B>(turret_flyer::fast_speed, rd<B>(A[6] + head::speed));                             // cmpi.b  #32,26(a6)
    if (cc_ne()) {                                                                           // beq.s   .home
        rmw<B>(A[5] + group1::speed_count, sub<B>, 1);                                       // subq.b  #1,32(a5)
        if (cc_cs()) {                                                                       // bcc.s   .home
            wr<B>(A[5] + group1::speed_count, move<B>(rd<B>(A[5] + group1::speed_reload)));  // move.b 33(a5),32(a5)
            rmw<B>(A[6] + head::speed, add<B>, 2);                                           // addq.b  #2,26(a6)
        }
    }
    tst<W>(rd<W>(A[5] + homing_flyer::homing));          // .home: tst.w 34(a5)
    if (cc_eq()) TAIL(enemy_group1_frame_from_heading);  // beq.w   enemy_group1_frame_from_heading
    rmw<B>(A[5] + group1::leave_turn, sub<B>, 1);        // subq.b  #1,26(a5)
    if (cc_cc()) TAIL(enemy_group1_frame_from_heading);  // bcc.w   enemy_group1_frame_from_heading
    wr<B>(A[5] + group1::leave_turn, move<B>(rd<B>(A[5] + group1::leave_turn_reload)));  // move.b 27(a5),26(a5)
    rmw<W>(A[5] + homing_flyer::homing, sub<W>, 1);                                      // subq.w  #1,34(a5)
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));                                // move.b  27(a6),d1
    JSR(0x00D1D8, home_on_target_player);  // jsr     home_on_target_player
    TAIL(enemy_group1_frame_from_dir);     // bra.w   enemy_group1_frame_from_dir
}

GAME_ROUTINE(0x00D084, enemy_cffc_update) {
    if (enemy_dying()) {
        TAIL(m68k_00D08E);
    }
    tst<W>(rd<W>(ram_freeze));                   // .live: tst.w ram_freeze
    if (cc_eq()) {                               // bne.s   .turret
        JSR(0x00D0A6, move_object);              // jsr     move_object
        JSR(0x00D0AC, outside_view_test_tight);  // jsr     outside_view_test_tight
        if (enemy_left_view()) TAIL(m68k_00D0B2);
        HELPER(group1_hits(0x00D0CA));
        if (cc_mi()) {  // bpl.s   .alive
            HELPER(group1_kill(8, 0x00D0DC));
            TAIL(m68k_00D0EA);
        }
        tst<W>(rd<W>(ram_freeze));                  // .alive: tst.w ram_freeze
        if (cc_ne()) return group1_draw();          // bne.w   enemy_group1_draw
        tst<B>(rd<B>(A[5] + homing_flyer::state));  // tst.b   29(a5)
        if (cc_ne()) return homing_flyer_leave();   // bne.w   .leave
        group1_slow_down(2);
    }
    HELPER(group1_turret_step(homing_flyer::turret, 0x00D136));  // .turret:
    rmw<B>(A[5] + group1::fire_count, sub<B>, 1);                // subq.b  #1,24(a5)
    if (cc_cc()) TAIL(enemy_group1_frame_from_dir);              // bcc.w   enemy_group1_frame_from_dir
    HELPER(turret_flyer_stop_shot(homing_flyer::turret, 0x00D14E));
    put<B>(D[1], move<B>(rd<B>(A[5] + homing_flyer::turret)));  // move.b  28(a5),d1
    tst<B>(rd<B>(A[6] + head::speed));                          // tst.b   26(a6)
    if (cc_ne()) TAIL(enemy_group1_frame_from_dir);             // bne.w   enemy_group1_frame_from_dir
    wr<B>(A[5] + homing_flyer::state, move<B>(1));              // move.b  #1,29(a5)
    wr<B>(A[6] + head::direction, move<B>(D[1]));               // move.b  d1,27(a6)
    wr<B>(A[5] + group1::leave_turn, move<B>(0x30));            // move.b  #$30,26(a5)
    TAIL(enemy_group1_frame_from_dir);                          // bra.w   enemy_group1_frame_from_dir
}

GAME_ROUTINE(0x00D08E, m68k_00D08E) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x00D0B2, m68k_00D0B2) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00D0EA, m68k_00D0EA) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

// ---- Type 0xD1F2 -------------------------------------------------------------

GAME_ROUTINE(0x00D1EC, m68k_00D1EC) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00D1F4, enemy_d1f2_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));  // tst.w   ram_enemy_inhibit
    TAIL(m68k_00D1FA);
}

GAME_ROUTINE(0x00D1FA, m68k_00D1FA) {
    if (cc_ne()) TAIL(m68k_00D1EC);      // bne.s   m68k_00D1EC
    A[0] = rom_enemy_d1f2_parts;         // lea     rom_enemy_d1f2_parts,a0
    JSR(0x00D206, copy_part_templates);  // jsr     copy_part_templates
    A[0] = rom_enemy_d1f2_work;          // lea     rom_enemy_d1f2_work,a0
    enemy_copy_work("wwwww");
    HELPER(turret_flyer_place_and_step(0x00D21C));
    JSR(0x00D234, enemy_group1_stage_hp);  // bsr.w   enemy_group1_stage_hp
    enemy_reverse_heading(reversing_flyer::reverse);
    HELPER(enemy_first_aim(reversing_flyer::turret, 0x00D24C));
    enemy_minus_difficulty(group1::fire_reload, ram_difficulty_byte);
    tst<W>(rd<W>(ram_stage_id));                          // tst.w   ram_stage_id
    if (cc_eq()) {                                        // bne.s   .later
        wr<B>(A[5] + group1::fire_count, move<B>(0xFF));  // move.b  #$ff,24(a5)
        RTS();                                            // rts
    }
    enemy_late_stage_first_shot(group1::fire_count);  // .later:
    RTS();                                            // rts
}

GAME_ROUTINE(0x00D2A2, enemy_d1f2_update) {
    if (enemy_dying()) {
        TAIL(m68k_00D2AC);
    }
    tst<W>(rd<W>(ram_freeze));             // .live: tst.w ram_freeze
    if (cc_eq()) {                         // bne.s   .state
        JSR(0x00D2C4, move_object);        // jsr     move_object
        JSR(0x00D2CA, outside_view_test);  // jsr     outside_view_test
        if (enemy_left_view()) TAIL(m68k_00D2D0);
        HELPER(group1_hits(0x00D2E8));
        if (cc_mi()) {  // bpl.s   .alive
            HELPER(group1_kill(4, 0x00D2FA));
            TAIL(m68k_00D308);
        }
        tst<W>(rd<W>(ram_freeze));          // .alive: tst.w ram_freeze
        if (cc_ne()) return group1_draw();  // bne.w   enemy_group1_draw
        HELPER(group1_turret_shot_checked(reversing_flyer::turret, 0x00D31C));
    }
    tst<W>(rd<W>(A[5] + reversing_flyer::state));                // .state: tst.w 28(a5)
    if (cc_eq()) {                                               // bne.s   .stopped
        rmw<B>(A[5] + reversing_flyer::speed_count, sub<B>, 1);  // subq.b  #1,30(a5)
        if (cc_cs()) {                                           // bcc.s   .turret
            wr<B>(A[5] + reversing_flyer::speed_count,
                  move<B>(rd<B>(A[5] + reversing_flyer::speed_reload)));  // move.b 31(a5),30(a5)
            // Kept as the game does it: a speed that is already 0 wraps to
            // 255 here instead of stopping the flyer.
            rmw<B>(A[6] + head::speed, sub<B>, 1);                                               // subq.b  #1,26(a6)
            if (cc_eq()) {                                                                       // bne.s   .turret
                wr<W>(A[5] + reversing_flyer::state, move<W>(1));                                // move.w  #1,28(a5)
                wr<W>(A[5] + reversing_flyer::speed_count, move<W>(2));                          // move.w  #2,30(a5)
                wr<W>(A[5] + group1::fire_count, move<W>(0x3008));                               // move.w #$3008,24(a5)
                wr<B>(A[6] + head::direction, move<B>(rd<B>(A[5] + reversing_flyer::reverse)));  // move.b 32(a5),27(a6)
                wr<B>(A[5] + reversing_flyer::wait, move<B>(0x30));                              // move.b  #$30,26(a5)
            }
        }
    } else {
        tst<B>(rd<B>(A[5] + reversing_flyer::wait));          // .stopped: tst.b 26(a5)
        if (cc_ne()) {                                        // beq.s   .speed_up
            rmw<B>(A[5] + reversing_flyer::wait, sub<B>, 1);  // subq.b  #1,26(a5)
        } else {
            cmp<B>(turret_flyer::fast_speed, rd<B>(A[6] + head::speed));  // .speed_up: cmpi.b #32,26(a6)
            if (cc_ne()) {                                                // beq.s   .turret
                rmw<B>(A[5] + reversing_flyer::speed_count, sub<B>, 1);   // subq.b  #1,30(a5)
                if (cc_cs()) {                                            // bcc.s   .turret
                    wr<B>(A[5] + reversing_flyer::speed_count,
                          move<B>(rd<B>(A[5] + reversing_flyer::speed_reload)));  // move.b 31(a5),30(a5)
                    rmw<B>(A[6] + head::speed, add<B>, 2);                        // addq.b  #2,26(a6)
                }
            }
        }
    }
    HELPER(group1_turret_step(reversing_flyer::turret, 0x00D3B2));  // .turret:
    TAIL(enemy_group1_frame_from_dir);                              // bra.w   enemy_group1_frame_from_dir
}

GAME_ROUTINE(0x00D2AC, m68k_00D2AC) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x00D2D0, m68k_00D2D0) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00D308, m68k_00D308) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

// ---- Type 0xD3E6 -------------------------------------------------------------

GAME_ROUTINE(0x00D3E0, m68k_00D3E0) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00D3E8, enemy_d3e6_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));    // tst.w   ram_enemy_inhibit
    if (cc_ne()) TAIL(m68k_00D3E0);      // bne.s   m68k_00D3E0
    A[0] = rom_enemy_d3e6_parts;         // lea     rom_enemy_d3e6_parts,a0
    JSR(0x00D3F8, copy_part_templates);  // jsr     copy_part_templates
    A[0] = rom_enemy_d3e6_work;          // lea     rom_enemy_d3e6_work,a0
    enemy_copy_work("www");
    JSR(0x00D40A, place_from_stage_table);  // jsr     place_from_stage_table
    HELPER(enemy_first_aim(scripted_turret_flyer::turret, 0x00D412));
    enemy_minus_difficulty(group1::fire_reload, ram_difficulty_byte);
    JSR(0x00D424, enemy_group1_stage_hp);  // bsr.w   enemy_group1_stage_hp
    enemy_late_stage_first_shot(group1::fire_count);
    RTS();  // rts
}

GAME_ROUTINE(0x00D45C, enemy_d3e6_update) {
    if (enemy_dying()) {
        TAIL(m68k_00D466);
    }
    tst<W>(rd<W>(ram_freeze));             // .live: tst.w ram_freeze
    if (cc_eq()) {                         // bne.s   .turret
        JSR(0x00D47E, run_move_script);    // jsr     run_move_script
        JSR(0x00D484, outside_view_test);  // jsr     outside_view_test
        if (enemy_left_view()) TAIL(m68k_00D48A);
        HELPER(group1_hits(0x00D4A2));
        if (cc_mi()) {  // bpl.s   .alive
            HELPER(group1_kill(8, 0x00D4B4));
            TAIL(m68k_00D4C2);
        }
        tst<W>(rd<W>(ram_freeze));          // .alive: tst.w ram_freeze
        if (cc_ne()) return group1_draw();  // bne.w   enemy_group1_draw
        HELPER(group1_turret_shot_checked(scripted_turret_flyer::turret, 0x00D4D6));
    }
    HELPER(group1_turret_step(scripted_turret_flyer::turret, 0x00D51C));  // .turret:
    TAIL(enemy_group1_frame_from_dir);                                    // bra.w   enemy_group1_frame_from_dir
}

GAME_ROUTINE(0x00D466, m68k_00D466) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x00D48A, m68k_00D48A) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00D4C2, m68k_00D4C2) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

// ---- Type 0xD542 -------------------------------------------------------------

GAME_ROUTINE(0x00D53C, m68k_00D53C) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00D544, enemy_d542_init) {
    tst<W>(rd<W>(ram_enemy_inhibit));  // tst.w   ram_enemy_inhibit
    TAIL(m68k_00D54A);
}

GAME_ROUTINE(0x00D54A, m68k_00D54A) {
    if (cc_ne()) TAIL(m68k_00D53C);      // bne.s   m68k_00D53C
    A[0] = rom_enemy_d542_parts;         // lea     rom_enemy_d542_parts,a0
    JSR(0x00D556, copy_part_templates);  // jsr     copy_part_templates
    A[0] = rom_enemy_d542_work;          // lea     rom_enemy_d542_work,a0
    enemy_copy_work("wwwbbww");
    JSR(0x00D570, enemy_group1_stage_hp);  // bsr.w   enemy_group1_stage_hp
    HELPER(turret_flyer_place_and_step(0x00D576));
    enemy_reverse_heading(group1::reverse_heading);
    HELPER(enemy_first_aim(burst_flyer::turret, 0x00D5A0));
    RTS();  // rts
}

GAME_ROUTINE(0x00D5D2, m68k_00D5D2) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x00D5D8, enemy_d542_update) {
    if (enemy_dying()) {
        TAIL(m68k_00D5D2);  // bra.s   m68k_00D5D2
    }
    JSR(0x00D5E6, move_object);                       // .live: jsr move_object
    JSR(0x00D5EC, outside_view_test);                 // jsr     outside_view_test
    if (cc_cc()) {                                    // bcs.s   .outside
        wr<B>(A[5] + burst_flyer::seen, move<B>(1));  // move.b  #1,22(a5)
    } else {
        tst<B>(rd<B>(A[5] + burst_flyer::seen));  // .outside: tst.b 22(a5)
        if (cc_ne()) TAIL(m68k_00D5F2);           // bne.s   m68k_00D5F2
    }
    HELPER(group1_hits(0x00D60A));
    if (cc_mi()) {  // bpl.s   .alive
        HELPER(group1_kill(8, 0x00D61C));
        TAIL(m68k_00D62A);
    }
    tst<W>(rd<W>(ram_freeze));                 // .alive: tst.w ram_freeze
    if (cc_ne()) return group1_draw();         // bne.w   enemy_group1_draw
    tst<B>(rd<B>(A[5] + burst_flyer::state));  // tst.b   29(a5)
    if (cc_eq()) {                             // bne.s   .burst
        HELPER(group1_turret_step(burst_flyer::turret, 0x00D64A));
        rmw<B>(A[5] + group1::speed_count, sub<B>, 1);   // subq.b  #1,32(a5)
        if (cc_cc()) TAIL(enemy_group1_frame_from_dir);  // bcc.w   enemy_group1_frame_from_dir
        wr<B>(A[5] + group1::speed_count, move<B>(rd<B>(A[5] + group1::speed_reload)));  // move.b 33(a5),32(a5)
        // Kept as the game does it: a speed that is already 0 wraps to 255.
        rmw<B>(A[6] + head::speed, sub<B>, 1);           // subq.b  #1,26(a6)
        if (cc_ne()) TAIL(enemy_group1_frame_from_dir);  // bne.w   enemy_group1_frame_from_dir
        wr<W>(A[5] + group1::speed_count, move<W>(2));   // move.w  #2,32(a5)
        group1_stop_and_turn(burst_flyer::state);
    }
    tst<B>(rd<B>(A[5] + burst_flyer::burst));            // .burst: tst.b 23(a5)
    if (cc_eq()) TAIL(enemy_group1_leave_step);          // beq.w   enemy_group1_leave_step
    rmw<B>(A[5] + group1::fire_count, sub<B>, 1);        // subq.b  #1,24(a5)
    if (cc_cc()) TAIL(enemy_group1_frame_from_heading);  // bcc.w   enemy_group1_frame_from_heading
    wr<B>(A[5] + group1::fire_count, move<B>(rd<B>(A[5] + group1::fire_reload)));  // move.b 25(a5),24(a5)
    rmw<B>(A[5] + burst_flyer::burst, sub<B>, 1);                                  // subq.b  #1,23(a5)
    JSR(0x00D6B6, outside_box_test);                                               // jsr     outside_box_test
    if (cc_cc()) {                                                                 // bcs.s   .shown
        put<B>(D[1], move<B>(rd<B>(A[5] + burst_flyer::turret)));                  // move.b  35(a5),d1
        HELPER(group1_turret_fire(burst_flyer::turret, 0x00D6E0));
    }
    TAIL(enemy_group1_frame_from_heading);  // .shown: bra.w enemy_group1_frame_from_heading
}

GAME_ROUTINE(0x00D5F2, m68k_00D5F2) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x00D62A, m68k_00D62A) {
    TAIL(anim_start_keep_release_parts);  // jmp     anim_start_keep_release_parts
}

}  // namespace game
