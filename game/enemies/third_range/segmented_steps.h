// Steps both segmented enemies write alike: the head's new course when it
// has slowed to a stop, the call of the motion routine, and the draw of a
// random entry from a ROM random table that must differ from a value.
#pragma once

#include "game/enemies/third_range/third_range_records.h"
#include "game/routine.h"
#include "runtime/game_ram.h"

namespace game {
using namespace k68;

// The head has stopped: a course away from the quadrant it is in (base
// direction by the two axes plus four times a random byte), the motion
// selector of that quadrant, speed 0x14 and a movement hold (8 frames while
// idle, else 2 x a signed random byte + 0x18); the turn request is cleared.
static inline void segmented_new_course(uint32_t ret_random, uint32_t ret_hold) {
    wr<B>(A[6] + head::speed, clr<B>());               // clr.b   26(a6)
    put(D[2], moveq(0x40));                            // moveq   #$40,d2
    put(D[3], moveq(0x20));                            // moveq   #$20,d3
    put(D[4], moveq(0));                               // moveq   #0,d4
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d0
    put<W>(D[0], add<W>(0x1000, D[0]));                // addi.w  #$1000,d0
    cmp<W>(0x2DFF, D[0]);                              // cmpi.w  #$2dff,d0
    if (cc_hi()) {                                     // bls.s   .axis_a
        put(D[4], moveq(4));                           // moveq   #4,d4
        put<W>(D[3], move<W>(0xFFE0));                 // move.w  #-$20,d3
        put<B>(D[2], move<B>(0xC0));                   // move.b  #$c0,d2
    }
    cmp<W>(0x3BFF, rd<W>(A[6] + head::pos_a));  // .axis_a: cmpi.w #$3bff,2(a6)
    if (cc_ls()) {                              // bhi.s   .random
        put<W>(D[3], neg<W>(D[3]));             // neg.w   d3
        put<W>(D[4], add<W>(8, D[4]));          // addq.w  #8,d4
    }
    put<W>(D[2], add<W>(D[3], D[2]));                // .random: add.w d3,d2
    JSR(ret_random, random_byte);                    // jsr     random_byte
    put<B>(D[0], add<B>(D[0], D[0]));                // add.b   d0,d0
    put<B>(D[0], add<B>(D[0], D[0]));                // add.b   d0,d0
    put<B>(D[2], add<B>(D[0], D[2]));                // add.b   d0,d2
    wr<B>(A[6] + head::direction, move<B>(D[2]));    // move.b  d2,27(a6)
    wr<W>(A[6] + segmented::motion, move<W>(D[4]));  // move.w  d4,$15e(a6)
    wr<B>(A[6] + head::speed, move<B>(0x14));        // move.b  #$14,26(a6)
    put(D[0], moveq(8));                             // moveq   #8,d0
    tst<W>(rd<W>(A[5] + segmented::state));          // tst.w   26(a5)
    if (cc_ne()) {                                   // beq.s   .hold
        JSR(ret_hold, random_byte);                  // jsr     random_byte
        put<W>(D[0], ext<W>(D[0]));                  // ext.w   d0
        put<W>(D[0], add<W>(D[0], D[0]));            // add.w   d0,d0
        put<W>(D[0], add<W>(0x18, D[0]));            // addi.w  #$18,d0
    }
    wr<W>(A[5] + segmented::hold, move<W>(D[0]));  // .hold: move.w d0,24(a5)
    clr<W>(A[6] + segmented::turn_request);        // clr.w   $3a(a6)
}

// The motion routine of the selector, with D0.w = the selector, A0 = the
// table and D1 = the head's position long, axis B taken back to the ground
// (- pan offset + 0x1000).
static inline void segmented_motion_call(uint32_t ret) {
    put<W>(D[0], move<W>(rd<W>(A[6] + segmented::motion)));  // move.w  $15e(a6),d0
    A[0] = rom_enemy_01BF38_motion;                          // lea     rom_enemy_01BF38_motion,a0
    put(D[1], move<L>(rd<L>(A[6] + head::pos_a)));           // move.l  2(a6),d1
    put<W>(D[1], sub<W>(rd<W>(ram_pan_offset), D[1]));       // sub.w   ram_pan_offset,d1
    put<W>(D[1], add<W>(0x1000, D[1]));                      // addi.w  #$1000,d1
    JSR_COMPUTED(ret, A[0] + sext<W>(D[0]));                 // jsr     0(a0,d0.w)
}

// The next attack state: 4 x (random_byte_3f + 1), drawn again while it
// equals the state that ended last; the state word takes it, and the
// volley state starts with a step timer of 0x60.
static inline void segmented_pick_state(uint32_t ret) {
    put<W>(D[1], move<W>(rd<W>(A[6] + segmented::previous_state)));  // move.w  $fe(a6),d1
    // Mended: the game draws again without end while the state equals the
    // last one; here the last draw is kept after retry_limit of them.
    Retries draws;
    do {
        JSR(ret, random_byte_3f);                                     // .draw: jsr random_byte_3f
        put<W>(D[0], add<W>(D[0], D[0]));                             // add.w   d0,d0
        put<W>(D[0], add<W>(D[0], D[0]));                             // add.w   d0,d0
        put<W>(D[0], add<W>(4, D[0]));                                // addq.w  #4,d0
        cmp<W>(D[1], D[0]);                                           // cmp.w   d1,d0
    } while (cc_eq() && draws.again());                               // beq.s   .draw
    wr<W>(A[5] + segmented::state, move<W>(D[0]));                    // move.w  d0,26(a5)
    cmp<W>(4, D[0]);                                                  // cmpi.w  #4,d0
    if (cc_eq()) wr<W>(A[5] + segmented::step_timer, move<W>(0x60));  // bne.s / move.w #$60,40(a5)
}

// The 14 glow-particle levels at init: from the random index on, the next
// non-zero byte of rom_random_bytes for each, made negative (0x80-0xFF); the
// index then advances by 14 in all. The second segmented enemy also clears
// the word after the first particle of each record.
enum class GlowFill { levels, levels_and_first_words };
static inline void segmented_glow_levels(GlowFill fill) {
    rmw<B>(ram_random_step, add<B>, 1);              // addq.b  #1,ram_random_step
    put<W>(D[1], move<W>(rd<W>(ram_random_index)));  // move.w  ram_random_index,d1
    put(D[2], moveq(0));                             // moveq   #0,d2
    A[1] = rom_random_bytes;                         // lea     rom_random_bytes,a1
    A[0] = A[6] + segmented::particles;              // lea     $42(a6),a0
    for (int record = 0; record < 2; ++record) {
        for (int i = 0; i < 7; ++i) {
            // Mended: the game reads on without end while the byte is 0; here
            // a table of zeros gives 0 after one pass through its 256 bytes.
            Retries draws;
            do {
                put<B>(D[1], add<B>(1, D[1]));                                 // .draw: addq.b #1,d1
                put<B>(D[0], move<B>(rd<B>(rom_random_bytes + lo<W>(D[1]))));  // move.b  0(a1,d1.w),d0
            } while (cc_eq() && draws.again());                                // beq.s   .draw
            tst<B>(D[0]);                                                      // tst.b   d0
            if (cc_pl()) put<B>(D[0], neg<B>(D[0]));                           // bmi.s / neg.b d0
            wr<B>(A[0], move<B>(D[0]));                                        // move.b  d0,(a0)
            if (fill == GlowFill::levels_and_first_words && i == 0) wr<W>(A[0] + 2, move<W>(D[2]));  // move.w  d2,2(a0)
            A[0] += 4;                                                                               // addq.l  #4,a0
        }
        A[0] += 4;  // addq.l  #4,a0
    }
    rmw<B>(ram_random_step, add<B>, 0x0D);  // addi.b  #$0d,ram_random_step
}

}  // namespace game
