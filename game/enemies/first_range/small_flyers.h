// Steps that the eight small one-part flyers write out in their own code
// (each with its own return addresses): the hit step, the kill, the turret
// step and the turret shot from the family's muzzle table. The shared
// routines they continue into are in small_flyers.cpp.
#pragma once

#include "game/enemies/enemy_steps.h"
#include "game/enemies/first_range/first_range_records.h"
#include "game/routine.h"

namespace game {

// 32 entries {word axis A, word axis B} by muzzle index 0, 4, ..., 0x7C.
inline constexpr uint32_t rom_enemy_group1_muzzles = 0x00CBA4;
inline constexpr uint8_t group1_kill_score = 0x20;  // BCD 20
inline constexpr uint32_t group1_bullet = 7;

// Task fields the shared routines read.
namespace group1 {
inline constexpr uint32_t fire_count = 0x18;  /* task +0x18 byte: fire countdown */
inline constexpr uint32_t fire_reload = 0x19; /* task +0x19 byte */
inline constexpr uint32_t leave_turn = 0x1A;  /* task +0x1A byte: leave turn countdown */
inline constexpr uint32_t leave_turn_reload = 0x1B;
inline constexpr uint32_t leave_turn_step = 0x1C; /* task +0x1C byte: -2 or +2 */
inline constexpr uint32_t leave_turn_done = 0x1E; /* task +0x1E word */
inline constexpr uint32_t speed_count = 0x20;     /* task +0x20 byte: speed-step countdown */
inline constexpr uint32_t speed_reload = 0x21;
inline constexpr uint32_t reverse_heading = 0x22; /* task +0x22 byte */
inline constexpr uint32_t muzzle = 0x1C;          /* part +0x1C word: muzzle index / orientation */
inline constexpr uint32_t leave_speed = 28;
}  // namespace group1

// The hit step. D1 := the hit flags; with hits: flags cleared, the hit
// score, the colour flipped, and N set when the part is destroyed. Without:
// the normal colour (N clear).
static inline void group1_hits(uint32_t ret) {
    using namespace k68;
    enemy_hit_flags();
    if (cc_eq()) {                                                   // beq.s   .no_hit
        wr<B>(A[6] + enemy::colour, move<B>(enemy::colour_normal));  // .no_hit: move.b #$20,10(a6)
        return;
    }
    HELPER(enemy_hit_colour_flip(ret));
}

// The kill before the death animation: kill score, timer cleared, the
// part speeds up to fly on while it dies.
static inline void group1_kill(uint32_t speed_add, uint32_t ret) {
    using namespace k68;
    put(D[0], moveq(group1_kill_score));            // moveq   #$20,d0
    JSR(ret, score_add_kill_at);                    // jsr     score_add_kill_at
    clr<W>(A[6] + head::anim_timer);                // clr.w   16(a6)
    rmw<B>(A[6] + head::speed, add<B>, speed_add);  // addq.b  #8,26(a6)
}

// The turret turns one step toward the target player (kept when none is
// live). D1.w = the new turret direction.
static inline void group1_turret_step(uint32_t turret, uint32_t ret) {
    using namespace k68;
    put<B>(D[1], move<B>(rd<B>(A[5] + turret)));  // move.b  turret(a5),d1
    JSR(ret, angle_to_target_player);             // jsr     angle_to_target_player
    put<B>(D[0], move<B>(rd<B>(A[5] + turret)));  // move.b  turret(a5),d0
    JSR(ret + 6, turn_toward);                    // jsr     turn_toward
    wr<B>(A[5] + turret, move<B>(D[1]));          // move.b  d1,turret(a5)
}

// One bullet of type 7 in direction D1 from the muzzle the turret points at.
static inline void group1_turret_fire(uint32_t turret, uint32_t ret) {
    using namespace k68;
    enemy_muzzle_index_of(turret);
    enemy_muzzle_axes(rom_enemy_group1_muzzles);
    put(D[0], moveq(group1_bullet));  // moveq   #7,d0
    put(D[3], moveq(0));              // moveq   #0,d3
    JSR(ret, fire_bullet_plain);      // jsr     fire_bullet_plain
}

// The turret shot of the types that test both carries: every (+25) + 1
// frames, inside the firing box and with a live target player.
static inline void group1_turret_shot_checked(uint32_t turret, uint32_t ret) {
    using namespace k68;
    rmw<B>(A[5] + group1::fire_count, sub<B>, 1);                                  // subq.b  #1,24(a5)
    if (cc_cc()) return;                                                           // bcc.s   .no_shot
    wr<B>(A[5] + group1::fire_count, move<B>(rd<B>(A[5] + group1::fire_reload)));  // move.b 25(a5),24(a5)
    JSR(ret, outside_box_test);                                                    // jsr     outside_box_test
    if (cc_cs()) return;                                                           // bcs.s   .no_shot
    JSR(ret + 6, angle_to_target_player);                                          // jsr     angle_to_target_player
    if (cc_cs()) return;                                                           // bcs.s   .no_shot
    HELPER(group1_turret_fire(turret, ret + 0x20));
}

// The speed step of the slowing flyers: one less every (reload) + 1
// frames; at 0 the speed-step word and the fire countdown are set for the
// stop.
static inline void group1_slow_down(uint16_t stop_speed_step) {
    using namespace k68;
    tst<B>(rd<B>(A[6] + head::speed));                                               // tst.b   26(a6)
    if (cc_eq()) return;                                                             // beq.s   .turret
    rmw<B>(A[5] + group1::speed_count, sub<B>, 1);                                   // subq.b  #1,32(a5)
    if (cc_cc()) return;                                                             // bcc.s   .turret
    wr<B>(A[5] + group1::speed_count, move<B>(rd<B>(A[5] + group1::speed_reload)));  // move.b 33(a5),32(a5)
    rmw<B>(A[6] + head::speed, sub<B>, 1);                                           // subq.b  #1,26(a6)
    if (cc_ne()) return;                                                             // bne.s   .turret
    wr<W>(A[5] + group1::speed_count, move<W>(stop_speed_step));                     // move.w #4,32(a5)
    wr<B>(A[5] + group1::fire_count, move<B>(16));                                   // move.b  #16,24(a5)
}

// The stop of the flyers that leave: the heading takes the turret's
// direction (D1), the first leave turn waits 49 frames, and the turn step
// goes the shorter way toward the reverse heading.
static inline void group1_stop_and_turn(uint32_t state) {
    using namespace k68;
    wr<B>(A[5] + state, move<B>(1));                                 // move.b  #1,29(a5)
    wr<B>(A[6] + head::direction, move<B>(D[1]));                    // move.b  d1,27(a6)
    wr<B>(A[5] + group1::leave_turn, move<B>(0x30));                 // move.b  #$30,26(a5)
    put<B>(D[0], move<B>(rd<B>(A[5] + group1::reverse_heading)));    // move.b 34(a5),d0
    put<B>(D[0], sub<B>(D[1], D[0]));                                // sub.b   d1,d0
    if (cc_eq()) return;                                             // beq.s   .draw
    wr<B>(A[5] + group1::leave_turn_step, move<B>(0xFE));            // move.b  #-2,28(a5)
    put<B>(D[0], and_<B>(0x3F, D[0]));                               // andi.b  #$3f,d0
    cmp<B>(0x1F, D[0]);                                              // cmpi.b  #$1f,d0
    if (cc_hi()) wr<B>(A[5] + group1::leave_turn_step, move<B>(2));  // bls.s / move.b #2,28(a5)
}

// The drawing tail; ends the routine.
static inline void group1_draw() {
    using namespace k68;
    JSR(0x00CB90, sprite_put_object_staged_d4);           // jsr     sprite_put_object_staged_d4
    movem_from_mem<W>(d_regs(1, 2), A[6] + head::pos_a);  // movem.w 2(a6),d1-d2
    put<W>(D[1], sub<W>(0x1400, D[1]));                   // subi.w  #$1400,d1  (the shadow lies 80 pixels back)
    TAIL(m68k_00CB9E);                                    // bra.s   m68k_00CB9E
}

}  // namespace game
