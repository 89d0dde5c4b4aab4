// The homing pod (type 0x185DA): a small one-part enemy that flies by its
// own speed and direction. For the first shots of its work block it steers
// one step a frame toward the target player while far and away from it when
// close; its facing turns toward the player and picks one of 32 frames, and
// it fires single aimed bullets in bursts while inside a band of axis A.
#include "game/enemies/enemy_steps.h"
#include "game/enemies/second_range/second_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_enemy_185da_work = 0x01861A;  // 6 words to +22..+33
constexpr uint32_t rom_enemy_185da_parts = 0x018626;
}  // namespace

namespace homing_pod {
// Task fields.
constexpr uint32_t fire_timer = 0x18;  /* byte: a shot when it counts down to 0 */
constexpr uint32_t burst_pause = 0x19; /* byte */
constexpr uint32_t shots_left = 0x1A;  /* byte */
constexpr uint32_t shots_reload = 0x1B;
constexpr uint32_t steering = 0x1C; /* word: steering shots left */
constexpr uint32_t distance = 0x1E; /* word: last distance to the target player */
constexpr uint32_t facing = 0x20;   /* word; byte +33 the 64-step facing */
constexpr uint32_t facing_b = 0x21;

constexpr uint16_t blink_hp = 0x7F;
constexpr uint16_t close_distance = 0x2000;
constexpr uint16_t first_frame = 0xD8F0;
constexpr uint8_t kill_score = 0x30;  // BCD 30
}  // namespace homing_pod

GAME_ROUTINE(0x0185DC, enemy_185da_init) {
    A[1] = A[6];  // movea.l a6,a1
    TAIL(m68k_0185DE);
}

GAME_ROUTINE(0x0185DE, m68k_0185DE) {
    A[0] = rom_enemy_185da_parts;        // lea     rom_enemy_185da_parts,a0
    JSR(0x0185EA, copy_part_templates);  // jsr     copy_part_templates
    A[0] = rom_enemy_185da_work;         // lea     rom_enemy_185da_work,a0
    A[1] = A[5] + enemy::work;           // lea     22(a5),a1
    for (int i = 0; i < 6; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    put<B>(D[0], move<B>(rd<B>(ram_difficulty_byte)));                                // move.b  ram_difficulty+1,d0
    rmw<B>(A[5] + homing_pod::burst_pause, sub<B>, D[0]);                             // sub.b   d0,25(a5)
    JSR(0x01860A, place_from_stage_table);                                            // jsr     place_from_stage_table
    JSR(0x018610, run_move_script);                                                   // jsr     run_move_script
    wr<B>(A[5] + homing_pod::facing_b, move<B>(rd<B>(A[6] + head::direction)));       // move.b 27(a6),33(a5)
    RTS();                                                                            // rts
}

// The kill: score, pool objects, the death animation keeping speed and
// direction of travel.
static void pod_kill() {
    put(D[0], moveq(homing_pod::kill_score));  // moveq   #$30,d0
    JSR(0x0186A4, score_add_kill_at);          // jsr     score_add_kill_at
    put(D[0], moveq(0));                       // moveq   #0,d0
    put(D[2], moveq(0));                       // moveq   #0,d2
    JSR(0x0186B0, spawn_pool_b95c_objects);    // jsr     spawn_pool_b95c_objects
    clr<W>(A[6] + head::anim_timer);           // clr.w   16(a6)
    TAIL(m68k_0186B8);                         // bra.s   m68k_0186B8
}

GAME_ROUTINE(0x018642, enemy_185da_update) {
    if (enemy_dying()) {
        TAIL(m68k_01864C);  // bra.s   m68k_01864C
    }
    bool turn = true;
    tst<W>(rd<W>(ram_freeze));  // .live: tst.w ram_freeze
    if (cc_ne()) {              // beq.s   .move
        // A frozen frame reaches the body turn without a target of its own:
        // the turn holds the course (its target is the direction of travel).
        put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));  // move.b 27(a6),d1
    } else {
        JSR(0x018660, move_object);        // .move: jsr move_object
        JSR(0x018666, outside_view_test);  // jsr     outside_view_test
        if (enemy_left_view()) TAIL(m68k_018670);
        enemy_hit_flags();
        if (cc_ne()) {  // beq.s   .no_hit
            HELPER(enemy_hit_flash(enemy::colour_flip, 0x018690));
            if (cc_mi()) return pod_kill();  // bmi.s   .kill
        } else {
            enemy_idle_colour(enemy::colour_normal, homing_pod::blink_hp);  // .no_hit:
        }
        wr<B>(A[6] + enemy::colour, move<B>(D[0]));  // .colour: move.b d0,10(a6)
        tst<W>(rd<W>(A[5] + homing_pod::steering));  // tst.w   28(a5)
        turn = cc_ne();                              // beq.s   .facing
        if (turn) {
            JSR(0x0186D2, target_player_distance);  // jsr     target_player_distance
            if (cc_cs()) {                          // bcc.s   .near
                // No live player: the turn holds the course, as on a frozen frame.
                put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));  // move.b 27(a6),d1
            } else {
                wr<W>(A[5] + homing_pod::distance, move<W>(D[0]));     // .near: move.w d0,30(a5)
                put(D[1], moveq(0));                                   // moveq   #0,d1
                put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));  // move.b 27(a6),d1
                JSR(0x0186E4, angle_to_target_player);                 // jsr     angle_to_target_player
                put<W>(D[7], move<W>(D[1]));                           // move.w  d1,d7
                // Close to the player it turns away.
                cmp<W>(homing_pod::close_distance, rd<W>(A[5] + homing_pod::distance));  // cmpi.w #$2000,30(a5)
                if (cc_cs()) {                                                           // bcc.s   .turn
                    put<W>(D[1], add<W>(0x20, D[1]));                                    // addi.w  #$20,d1
                    put<W>(D[1], and_<W>(0x3F, D[1]));                                   // andi.w  #$3f,d1
                }
            }
        }
    }
    if (turn) JSR(0x018706, turn_object_toward);                              // .turn: jsr turn_object_toward
    put<B>(D[1], move<B>(rd<B>(A[6] + head::direction)));                     // .facing: move.b 27(a6),d1
    JSR(0x018710, angle_to_target_player);                                    // jsr     angle_to_target_player
    put<W>(D[7], move<W>(D[1]));                                              // move.w  d1,d7
    put<W>(D[0], move<W>(rd<W>(A[5] + homing_pod::facing)));                  // move.w  32(a5),d0
    JSR(0x01871A, turn_toward);                                               // jsr     turn_toward
    wr<W>(A[5] + homing_pod::facing, move<W>(D[0]));                          // move.w  d0,32(a5)
    put<W>(D[0], add<W>(1, D[0]));                                            // addq.w  #1,d0
    put<W>(D[0], lsr<W>(1, D[0]));                                            // lsr.w   #1,d0
    put<W>(D[0], and_<W>(0x001F, D[0]));                                      // andi.w  #$1f,d0
    put<W>(D[1], move<W>(D[0]));                                              // move.w  d0,d1
    put<W>(D[0], lsl<W>(3, D[0]));                                            // lsl.w   #3,d0
    put<W>(D[0], add<W>(D[1], D[0]));                                         // add.w   d1,d0
    put<W>(D[0], add<W>(homing_pod::first_frame, D[0]));                      // addi.w  #$d8f0,d0
    wr<W>(A[6] + head::code, move<W>(D[0]));                                  // move.w  d0,12(a6)
    rmw<B>(A[5] + homing_pod::fire_timer, sub<B>, 1);                         // subq.b  #1,24(a5)
    if (cc_eq()) {                                                            // bne.s   .draw
        wr<B>(A[5] + homing_pod::fire_timer, move<B>(4));                     // move.b  #4,24(a5)
        JSR(0x018746, outside_a_band_test_wide);                              // jsr     outside_a_band_test_wide
        if (cc_cc()) {                                                        // bcs.s   .draw
            tst<W>(rd<W>(ram_no_fire_timer));                                 // tst.w   ram_no_fire_timer
            if (cc_eq()) {                                                    // bne.s   .draw
                tst<W>(rd<W>(A[5] + homing_pod::steering));                   // tst.w   28(a5)
                if (cc_ne()) rmw<W>(A[5] + homing_pod::steering, sub<W>, 1);  // beq.s / subq.w #1,28(a5)
                put(D[0], move<L>(0xFFFB0005));                               // move.l  #$fffb0005,d0
                put<W>(D[1], move<W>(D[7]));                                  // move.w  d7,d1
                put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));                // move.l 2(a6),d2
                put(D[3], moveq(0));                                          // moveq   #0,d3
                JSR(0x01877A, fire_bullet_plain);                             // jsr     fire_bullet_plain
                rmw<B>(A[5] + homing_pod::shots_left, sub<B>, 1);             // subq.b  #1,26(a5)
                if (cc_cs()) {                                                // bcc.s   .draw
                    wr<B>(A[5] + homing_pod::shots_left,
                          move<B>(rd<B>(A[5] + homing_pod::shots_reload)));  // move.b 27(a5),26(a5)
                    wr<B>(A[5] + homing_pod::fire_timer,
                          move<B>(rd<B>(A[5] + homing_pod::burst_pause)));  // move.b 25(a5),24(a5)
                }
            }
        }
    }
    JSR(0x01878E, sprite_put_object_staged_d4);        // .draw: jsr sprite_put_object_staged_d4
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x0800, D[1]));                // subi.w  #$800,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d2
    put<W>(D[2], add<W>(0x0800, D[2]));                // addi.w  #$800,d2
    TAIL(m68k_0187A2);                                 // bra.s   m68k_0187A2
}

GAME_ROUTINE(0x01864C, m68k_01864C) {
    TAIL(object_anim_step);  // jmp     object_anim_step
}

GAME_ROUTINE(0x018670, m68k_018670) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x0186B8, m68k_0186B8) {
    TAIL(anim_start_keep);  // jmp     anim_start_keep
}

GAME_ROUTINE(0x0187A2, m68k_0187A2) {
    TAIL(sprite_put_shadow_object);  // jmp     sprite_put_shadow_object
}

// The exit of the inhibit guard of the type whose count word follows.
GAME_ROUTINE(0x0187A8, m68k_0187A8) {
    TAIL(object_delete);  // jmp     object_delete
}

}  // namespace game
