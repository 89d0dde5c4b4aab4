// Two gun turrets (types 0x01FA74 and 0x01FFAC) that share one body: a
// ground turret following its movement script, its body frame following
// its heading and animated while it moves, and a gun sprite that turns
// toward the target player one step at a time and fires when it points at
// the player. The first destruction costs the gun and gives a second set
// of hit points; the second scores and explodes it. The second type is
// placed by its creator, drawn into the staged list and armed only by the
// encounter's retreat word; it never fires in the first stage of a game.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/second_range/second_range_records.h"
#include "game/enemies/third_range/third_range_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_01FA74_work = 0x01FB2E;           // 9 words to task +22..+39
constexpr uint32_t rom_enemy_01FA74_parts = 0x01FB40;          // the one part, both types
constexpr uint32_t rom_enemy_01FA74_muzzle = 0x01FDAC;         // 32 longs by 4 x (aim >> 1)
constexpr uint32_t rom_enemy_01FA74_body_offsets = 0x01FE2C;   // 32 longs by 4 x ((heading >> 1) & 31)
constexpr uint32_t rom_enemy_01FA74_mount_offsets = 0x01FEAC;  // 32 longs, same index
constexpr uint32_t rom_enemy_01FA74_gun_offsets = 0x01FF2C;    // 32 word pairs by 4 x (gun >> 1)

constexpr uint8_t placed_by_creator = 0x7F;  // object type that takes its position from the task
constexpr uint16_t body_code = 0x8A24;
constexpr uint16_t gun_code = 0x8A04;
constexpr uint16_t early_hit_points = 0x0010;
constexpr uint16_t early_stage_end = 0x9F;  // stage positions up to this are the stage's start
}  // namespace

// Task and part fields of the gun turrets.
namespace gun_turret {
inline constexpr uint32_t seen = 0x16;     /* task +0x16 byte: 1 once inside the view */
constexpr uint32_t withheld_reload = 0x17; /* task +0x17 byte: fire timer reload when a shot is withheld */
constexpr uint32_t turn_timer = 0x18;      /* task +0x18 byte; +0x19 its reload */
constexpr uint32_t turn_reload = 0x19;     /* task +0x19 byte */
constexpr uint32_t body_anim = 0x1C;       /* task +0x1C word: 0, 0x80, 0x100 */
constexpr uint32_t gun_lost = 0x21;        /* task +0x21 byte: bit 7 after the first destruction */
constexpr uint32_t armable = 0x22;         /* task +0x22 byte: bit 7 = the retreat word arms it */
constexpr uint32_t gun_frame = 0x24;       /* task +0x24 word: gun sprite code */
constexpr uint32_t second_life = 0x26;     /* task +0x26 word: hit points of the second life */
constexpr uint32_t gun_direction = 0x2B;   /* task +0x2B byte: 64 steps; no init writes it */
constexpr uint32_t mount = 0x36;           /* task +0x36 long: gun mount offset, rewritten every frame */
constexpr uint32_t mount_b = 0x38;         /* task +0x38 word */

constexpr uint32_t fire_timer = 0x1C;  /* part +0x1C byte */
constexpr uint32_t fire_reload = 0x1D; /* part +0x1D byte */
constexpr uint32_t staged = 0x1F;      /* part +0x1F byte: staged list, explosion kind 0x80 */
constexpr uint32_t layer_word = 0x12;  /* part +0x12 word: 4 at the final destruction */
constexpr uint32_t armed_bit = 5;      // of part byte +0 (the second type)
}  // namespace gun_turret

// The part, the work words, the difficulty on both fire timers, the soft
// start of the first stage (`early` is ram_stage_id or ram_stage_number),
// then the first movement-script step.
static void gun_turret_setup(uint32_t early, uint32_t ret) {
    A[0] = rom_enemy_01FA74_work;  // lea     rom_enemy_01FA74_work,a0
    enemy_copy_work_words(9);
    put<W>(D[0], move<W>(rd<W>(ram_difficulty)));                              // move.w  ram_difficulty,d0
    rmw<B>(A[6] + gun_turret::fire_timer, sub<B>, D[0]);                       // sub.b   d0,28(a6)
    rmw<B>(A[6] + gun_turret::fire_reload, sub<B>, D[0]);                      // sub.b   d0,29(a6)
    tst<W>(rd<W>(early));                                                      // tst.w   early
    if (cc_eq()) {                                                             // bne.s   .script
        cmp<W>(early_stage_end, rd<W>(ram_stage_position));                    // cmpi.w  #$9f,ram_stage_position
        if (cc_ls()) {                                                         // bhi.s   .script
            wr<W>(A[6] + part::hit_points, move<W>(early_hit_points));         // move.w  #$10,24(a6)
            wr<W>(A[5] + gun_turret::second_life, move<W>(early_hit_points));  // move.w #$10,38(a5)
            rmw<B>(A[6] + gun_turret::fire_timer, add<B>, 0x70);               // addi.b  #$70,28(a6)
            rmw<B>(A[6] + gun_turret::fire_reload, add<B>, 0x50);              // addi.b  #$50,29(a6)
        }
    }
    JSR(ret, run_move_script);  // .script: jsr run_move_script
}

// The part at the position its creator handed over in task long +22.
static void gun_turret_take_position(uint32_t ret) {
    wr<L>(A[6] + head::pos_a, move<L>(rd<L>(A[5] + 22)));  // move.l  22(a5),2(a6)
    put<W>(D[0], move<W>(rd<W>(ram_pan_offset)));          // move.w  ram_pan_offset,d0
    rmw<W>(A[6] + head::pos_b, add<W>, D[0]);              // add.w   d0,4(a6)
    JSR(ret, copy_pos_to_parts);                           // jsr     copy_pos_to_parts
}

GAME_ROUTINE(0x01FA76, enemy_01FA74_init) {
    A[1] = A[6];                                                 // movea.l a6,a1
    A[0] = rom_enemy_01FA74_parts;                               // lea     rom_enemy_01FA74_parts,a0
    JSR(0x01FA82, copy_part_templates);                          // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));            // move.l  a0,54(a5)
    cmp<B>(placed_by_creator, rd<B>(A[5] + task::object_type));  // cmpi.b  #$7f,12(a5)
    if (cc_eq()) {                                               // bne.s   .place
        HELPER(gun_turret_take_position(0x01FAA2));
    } else {
        JSR(0x01FAAA, place_from_stage_table);  // .place: jsr place_from_stage_table
    }
    HELPER(gun_turret_setup(ram_stage_id, 0x01FB1E));
    tst<B>(rd<B>(A[6] + gun_turret::staged));                  // tst.b   31(a6)
    if (cc_ne()) wr<B>(A[6] + head::attr_low, move<B>(0x20));  // beq.s / move.b #$20,11(a6)
    RTS();                                                     // rts
}

GAME_ROUTINE(0x01FFAE, enemy_01FFAC_init) {
    A[1] = A[6];                                       // movea.l a6,a1
    A[0] = rom_enemy_01FA74_parts;                     // lea     rom_enemy_01FA74_parts,a0
    JSR(0x01FFBA, copy_part_templates);                // jsr     copy_part_templates
    wr<L>(A[5] + enemy::template_end, move<L>(A[0]));  // move.l  a0,54(a5)
    HELPER(gun_turret_take_position(0x01FFD0));
    wr<B>(A[6] + gun_turret::staged, move<B>(1));  // move.b  #1,31(a6)
    HELPER(gun_turret_setup(ram_stage_number, 0x020030));
    wr<B>(A[6] + head::attr_low, move<B>(0x20));                // move.b  #$20,11(a6)
    tst<W>(rd<W>(ram_escort_retreat));                          // tst.w   ram_escort_retreat
    if (cc_eq()) rmw<B>(A[6], bclr<B>, gun_turret::armed_bit);  // bne.s / bclr #5,(a6)
    RTS();                                                      // rts
}

// The script step and the view test of both updates: `goes_on` is false
// for a turret that has left the view after being in it (it is deleted).
static void gun_turret_view(bool& goes_on, uint32_t ret_script, uint32_t ret_view) {
    goes_on = true;
    JSR(ret_script, run_move_script);        // jsr     run_move_script
    JSR(ret_view, outside_view_test_tight);  // jsr     outside_view_test_tight
    goes_on = !enemy_left_view_byte();
}

GAME_ROUTINE(0x01FB5C, enemy_01FA74_update) {
    if (enemy_dying()) TAIL(m68k_01FB66);  // runs on into m68k_01FB66
    bool goes_on = true;
    HELPER(gun_turret_view(goes_on, 0x01FB70, 0x01FB76));
    if (!goes_on) TAIL(m68k_01FB80);  // bne.s   m68k_01FB80
    TAIL(enemy_01FA74_hits);          // bra.s   enemy_01FA74_hits
}

GAME_ROUTINE(0x01FB66, m68k_01FB66) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x01FB80, m68k_01FB80) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x01FB8C, enemy_01FA74_hits) {
    enemy_hit_flags();
    if (cc_eq()) TAIL(m68k_01FC42);  // beq.w   m68k_01FC42
    HELPER(enemy_hit_flash(enemy::colour_flip, 0x01FB9A));
    if (cc_pl()) TAIL(enemy_01FA74_turret);                                              // bpl.w   enemy_01FA74_turret
    tst<B>(rd<B>(A[5] + gun_turret::gun_lost));                                          // tst.b   33(a5)
    if (cc_pl()) {                                                                       // bmi.s   .second
        wr<W>(A[6] + part::hit_points, move<W>(rd<W>(A[5] + gun_turret::second_life)));  // move.w 38(a5),24(a6)
        rmw<B>(A[5] + gun_turret::gun_lost, or_<B>, 0x80);                               // ori.b   #$80,33(a5)
        A[0] = ram_spawn_params;                                                         // lea     ram_spawn_params,a0
        wr<L>(postinc(A[0]), move<L>(4));                                                // move.l  #4,(a0)+
        wr<L>(postinc(A[0]), move<L>(0));                                                // move.l  #0,(a0)+
        wr<L>(postinc(A[0]), move<L>(0));                                                // move.l  #0,(a0)+
        wr<L>(postinc(A[0]), move<L>(0x30FF2001));                                       // move.l  #$30ff2001,(a0)+
        wr<L>(postinc(A[0]), move<L>(0));                                                // move.l  #0,(a0)+
        wr<L>(postinc(A[0]), move<L>(0));                                                // move.l  #0,(a0)+
        wr<L>(postinc(A[0]), move<L>(0x00008061));                                       // move.l  #$8061,(a0)+
        wr<W>(postinc(A[0]), move<W>(0));                                                // move.w  #0,(a0)+
        put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                                   // move.l  2(a6),d2
        put(D[3], move<L>(effect_debris_1));                                             // move.l  #$180001,d3
        JSR(0x01FBF4, effect_spawn);                                                     // jsr     effect_spawn
        TAIL(m68k_01FC42);                                                               // bra.s   m68k_01FC42
    }
    put(D[0], moveq(0x21));                                    // .second: moveq #$21,d0
    JSR(0x01FC0E, score_add_kill_at);                          // jsr     score_add_kill_at
    put(D[0], moveq(0));                                       // moveq   #0,d0
    tst<B>(rd<B>(A[6] + gun_turret::staged));                  // tst.b   31(a6)
    if (cc_ne()) put<W>(D[0], move<W>(0x0080));                // beq.s / move.w #$80,d0
    JSR(0x01FC20, explosion_spawn);                            // jsr     explosion_spawn
    put(D[0], move<L>(0x00010000));                            // move.l  #$10000,d0
    JSR(0x01FC2C, spawn_fragments);                            // jsr     spawn_fragments
    tst<B>(rd<B>(A[6] + gun_turret::staged));                  // tst.b   31(a6)
    if (cc_ne()) wr<B>(A[6] + head::attr_low, move<B>(0x30));  // beq.s / move.b #$30,11(a6)
    wr<W>(A[6] + gun_turret::layer_word, move<W>(4));          // move.w  #4,18(a6)
    TAIL(m68k_01FC3C);                                         // runs on into m68k_01FC3C
}

GAME_ROUTINE(0x01FC3C, m68k_01FC3C) {
    TAIL(anim_start);  // jmp     anim_start
}

GAME_ROUTINE(0x01FC42, m68k_01FC42) {
    put(D[0], moveq(enemy::colour_normal));  // moveq   #$20,d0
    TAIL(enemy_01FA74_turret);               // runs on into enemy_01FA74_turret
}

// The gun turns toward the target player (or the other one when that is not
// in play), one step whenever its turn timer runs out. False when neither
// player is in play.
static void gun_turret_aim(bool& someone) {
    someone = true;
    rmw<B>(A[5] + gun_turret::turn_timer, sub<B>, 1);                                      // subq.b  #1,24(a5)
    if (cc_cc()) return;                                                                   // bcc.s   .frame
    wr<B>(A[5] + gun_turret::turn_timer, move<B>(rd<B>(A[5] + gun_turret::turn_reload)));  // move.b 25(a5),24(a5)
    A[0] = ram_player1;                                                                    // lea     ram_player1,a0
    A[1] = ram_player2;                                                                    // lea     ram_player2,a1
    tst<B>(rd<B>(A[5] + task::target_player));                                             // tst.b   3(a5)
    if (cc_ne()) exg(A[0], A[1]);                                                          // beq.s / exg a0,a1
    tst<W>(rd<W>(A[0]));                                                                   // tst.w   (a0)
    if (cc_pl()) {                                                                         // bmi.s   .aim
        A[0] = A[1];                                                                       // movea.l a1,a0
        tst<W>(rd<W>(A[0]));                                                               // tst.w   (a0)
        if (cc_pl()) {                                                                     // bpl.s   .gun
            someone = false;
            return;
        }
    }
    JSR(0x01FCC2, angle_to_object);                                  // .aim: jsr angle_to_object
    put<B>(D[0], move<B>(rd<B>(A[5] + gun_turret::gun_direction)));  // move.b  43(a5),d0
    JSR(0x01FCCC, turn_toward);                                      // jsr     turn_toward
    wr<B>(A[5] + gun_turret::gun_direction, move<B>(D[1]));          // move.b  d1,43(a5)
}

// The shot once the fire timer runs out: inside the firing area, no player
// too close, and the gun pointing at the player (bits 1-5 compared).
static void gun_turret_shot() {
    rmw<B>(A[6] + gun_turret::fire_timer, sub<B>, 1);                                          // subq.b  #1,28(a6)
    if (cc_ne()) return;                                                                       // bne.s   .gun
    wr<B>(A[6] + gun_turret::fire_timer, move<B>(rd<B>(A[5] + gun_turret::withheld_reload)));  // move.b 23(a5),28(a6)
    JSR(0x01FCF2, outside_box_test);                                     // jsr     outside_box_test
    if (cc_cs()) return;                                                 // bcs.s   .gun
    JSR(0x01FCFA, nearest_player_distance_limit);                        // jsr     nearest_player_distance_limit
    if (cc_cs()) return;                                                 // bcs.s   .gun
    JSR(0x01FD02, angle_to_target_player);                               // jsr     angle_to_target_player
    put<B>(D[0], move<B>(D[1]));                                         // move.b  d1,d0
    put<B>(D[0], and_<B>(0x3E, D[0]));                                   // andi.b  #$3e,d0
    put<B>(D[3], move<B>(rd<B>(A[5] + gun_turret::gun_direction)));      // move.b  43(a5),d3
    put<B>(D[3], and_<B>(0x3E, D[3]));                                   // andi.b  #$3e,d3
    cmp<B>(D[3], D[0]);                                                  // cmp.b   d3,d0
    if (cc_ne()) return;                                                 // bne.s   .gun
    put(D[0], moveq(0x3E));                                              // moveq   #$3e,d0
    put<W>(D[0], and_<W>(D[1], D[0]));                                   // and.w   d1,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                    // add.w   d0,d0
    put(D[2], move<L>(rd<L>(rom_enemy_01FA74_muzzle + sext<W>(D[0]))));  // move.l  muzzle(pc,d0.w),d2
    put(D[2], add<L>(rd<L>(A[6] + head::pos_a), D[2]));                  // add.l   2(a6),d2
    put(D[2], add<L>(rd<L>(A[5] + gun_turret::mount), D[2]));            // add.l   54(a5),d2
    put(D[0], moveq(5));                                                 // moveq   #5,d0
    put(D[3], moveq(0));                                                 // moveq   #0,d3
    JSR(0x01FD36, fire_bullet_plain);                                    // jsr     fire_bullet_plain
    wr<B>(A[6] + gun_turret::fire_timer, move<B>(rd<B>(A[6] + gun_turret::fire_reload)));  // move.b 29(a6),28(a6)
}

GAME_ROUTINE(0x01FC44, enemy_01FA74_turret) {
    wr<B>(A[6] + enemy::colour, move<B>(D[0]));                                // move.b  d0,10(a6)
    put<W>(D[7], move<W>(rd<W>(A[6] + head::speed)));                          // move.w  26(a6),d7
    put<W>(D[1], move<W>(D[7]));                                               // move.w  d7,d1
    put<W>(D[1], add<W>(D[1], D[1]));                                          // add.w   d1,d1
    put<W>(D[1], and_<W>(0x7C, D[1]));                                         // andi.w  #$7c,d1
    put(D[2], move<L>(rd<L>(rom_enemy_01FA74_body_offsets + sext<W>(D[1]))));  // move.l body(pc,d1.w),d2
    wr<L>(A[5] + gun_turret::mount,
          move<L>(rd<L>(rom_enemy_01FA74_mount_offsets + sext<W>(D[1]))));  // move.l mount(pc,d1.w),54(a5)
    tst<W>(rd<W>(ram_freeze));                                              // tst.w   ram_freeze
    if (cc_eq()) {                                                          // bne.s   .draw
        put<W>(D[1], add<W>(body_code, D[1]));                              // addi.w  #$8a24,d1
        btst<L>(6, D[7]);                                                   // btst    #6,d7
        if (cc_eq()) {                                                      // bne.s   .frame
            tst<W>(rd<W>(ram_frame_parity));                                // tst.w   ram_frame_parity
            if (cc_ne()) {                                                  // beq.s   .anim
                rmw<W>(A[5] + gun_turret::body_anim, add<W>, 0x80);         // addi.w  #$80,28(a5)
                cmp<W>(0x100, rd<W>(A[5] + gun_turret::body_anim));         // cmpi.w  #$100,28(a5)
                if (cc_hi()) clr<W>(A[5] + gun_turret::body_anim);          // bls.s / clr.w 28(a5)
            }
            put<W>(D[1], add<W>(rd<W>(A[5] + gun_turret::body_anim), D[1]));  // .anim: add.w 28(a5),d1
        }
        wr<W>(A[6] + head::code, move<W>(D[1]));  // .frame: move.w d1,12(a6)
    }
    rmw<L>(A[6] + head::pos_a, add<L>, D[2]);        // .draw: add.l d2,2(a6)
    tst<B>(rd<B>(A[6] + gun_turret::staged));        // tst.b   31(a6)
    if (cc_ne()) {                                   // beq.s   .main
        JSR(0x01FC9C, sprite_put_object_staged_d0);  // jsr     sprite_put_object_staged_d0
    } else {
        JSR(0x01FCA4, sprite_put_object);  // .main: jsr sprite_put_object
    }
    rmw<L>(A[6] + head::pos_a, sub<L>, D[2]);                            // sub.l   d2,2(a6)
    tst<B>(rd<B>(A[5] + gun_turret::gun_lost));                          // tst.b   33(a5)
    if (cc_mi()) RTS();                                                  // bmi.s   .done
    tst<W>(rd<W>(ram_freeze));                                           // tst.w   ram_freeze
    if (cc_eq()) {                                                       // bne.s   .gun
        put<B>(D[1], move<B>(rd<B>(A[5] + gun_turret::gun_direction)));  // move.b  43(a5),d1
        bool someone = true;
        HELPER(gun_turret_aim(someone));
        if (someone) {
            put<B>(D[0], move<B>(D[1]));                         // .frame: move.b d1,d0
            put<B>(D[0], lsr<B>(1, D[0]));                       // lsr.b   #1,d0
            put<W>(D[0], and_<W>(0x1F, D[0]));                   // andi.w  #$1f,d0
            put<W>(D[0], add<W>(gun_code, D[0]));                // addi.w  #$8a04,d0
            wr<W>(A[5] + gun_turret::gun_frame, move<W>(D[0]));  // move.w  d0,36(a5)
            HELPER(gun_turret_shot());
        }
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));                      // .gun: move.w 2(a6),d1
    put<W>(D[1], add<W>(rd<W>(A[5] + gun_turret::mount), D[1]));           // add.w   54(a5),d1
    put(D[0], moveq(0x3E));                                                // moveq   #$3e,d0
    put<B>(D[0], and_<B>(rd<B>(A[5] + gun_turret::gun_direction), D[0]));  // and.b   43(a5),d0
    put<W>(D[0], add<W>(D[0], D[0]));                                      // add.w   d0,d0
    A[0] = rom_enemy_01FA74_gun_offsets;                                   // lea     rom_enemy_01FA74_gun_offsets,a0
    put<W>(D[1], add<W>(rd<W>(A[0] + sext<W>(D[0])), D[1]));               // add.w   0(a0,d0.w),d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));                      // move.w  4(a6),d2
    put<W>(D[2], add<W>(rd<W>(A[5] + gun_turret::mount_b), D[2]));         // add.w   56(a5),d2
    put<W>(D[2], add<W>(rd<W>(A[0] + 2 + sext<W>(D[0])), D[2]));           // add.w   2(a0,d0.w),d2
    put<W>(D[3], move<W>(rd<W>(A[6] + head::attr)));                       // move.w  10(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[5] + gun_turret::gun_frame)));            // move.w  36(a5),d4
    put<W>(D[5], move<W>(sprite_entry::tiles_1x1));                        // move.w  #$101,d5
    tst<B>(rd<B>(A[6] + gun_turret::staged));                              // tst.b   31(a6)
    if (cc_ne()) TAIL(m68k_01FD54);                                        // bne.s   m68k_01FD54
    TAIL(m68k_01FD4E);                                                     // runs on into m68k_01FD4E
}

GAME_ROUTINE(0x01FD4E, m68k_01FD4E) {
    TAIL(sprite_put_regs);  // jmp     sprite_put_regs
}

GAME_ROUTINE(0x01FD54, m68k_01FD54) {
    TAIL(sprite_put_regs_staged_d0);  // jmp     sprite_put_regs_staged_d0
}

GAME_ROUTINE(0x020046, enemy_01FFAC_update) {
    if (enemy_dying()) TAIL(m68k_020050);  // runs on into m68k_020050
    bool goes_on = true;
    HELPER(gun_turret_view(goes_on, 0x02005A, 0x020060));
    if (!goes_on) TAIL(m68k_02006A);                                   // bne.s   m68k_02006A
    tst<W>(rd<W>(ram_stage_number));                                   // tst.w   ram_stage_number
    if (cc_eq()) wr<B>(A[6] + gun_turret::fire_timer, move<B>(0x40));  // bne.s / move.b #$40,28(a6)
    btst<B>(gun_turret::armed_bit, rd<B>(A[6]));                       // btst    #5,(a6)
    if (cc_ne()) TAIL(enemy_01FA74_hits);                              // bne.w   enemy_01FA74_hits
    wr<B>(A[6] + gun_turret::fire_timer, move<B>(0x40));               // move.b  #$40,28(a6)
    tst<W>(rd<W>(ram_escort_retreat));                                 // tst.w   ram_escort_retreat
    if (cc_ne()) {                                                     // beq.s   .body
        tst<B>(rd<B>(A[5] + gun_turret::armable));                     // tst.b   34(a5)
        if (cc_mi()) {                                                 // bpl.s   .body
            rmw<B>(A[6], bset<B>, gun_turret::armed_bit);              // bset    #5,(a6)
            TAIL(enemy_01FA74_hits);                                   // bra.w   enemy_01FA74_hits
        }
    }
    TAIL(m68k_01FC42);  // .body: bra.w m68k_01FC42
}

GAME_ROUTINE(0x020050, m68k_020050) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x02006A, m68k_02006A) {
    TAIL(object_delete);  // jmp     object_delete
}

}  // namespace game
