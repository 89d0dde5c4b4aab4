// The fifteen endless sprite strips that frame the player-select screen and
// serve as the moving backdrop of the ranking screen and the name entry.
// Each strip is a row of 1x1 (or 2x1) sprites whose codes cycle through a
// run of consecutive codes; the row glides by a fraction of a pixel per
// frame, and when it has moved by one sprite spacing it jumps back by that
// spacing while the code run shifts by one, so the picture flows on.
#include "game/library/records.h"
#include "game/routine.h"
#include "game/screens/select_drawing_records.h"

namespace game {
using namespace k68;

namespace {

using namespace select_draw;

// One strip routine's constants.
struct StripLayout {
    uint16_t record;     // offset of its SelectStrip in the select state
    bool along_b;        // runs along axis B (else along axis A)
    uint16_t fixed;      // the coordinate it holds fixed
    uint16_t first_a;    // strips along axis A: added to the position for the first sprite
    uint8_t sprites;     // 16 or 21
    uint16_t code_base;  // first code of the run
    uint16_t size;       // sprite size word
    int16_t speed;       // change of the position per frame, 10.6
    int8_t phase_step;   // change of the phase when the position wraps
    uint8_t index_step;  // code index step per sprite
    uint32_t ret;        // return address of the sprite call
};

// A strip along axis B with a negative speed, and every strip along axis A,
// set its first position with one more instruction before the sprite loop.
constexpr uint32_t strip_ret(uint32_t entry, bool along_b, int16_t speed) {
    return entry + ((along_b && speed > 0) ? 0x20u : 0x24u);
}

constexpr StripLayout strip_b(uint32_t entry, uint16_t record, uint16_t fixed, uint16_t base, uint16_t size,
                              int16_t speed, int8_t phase_step, uint8_t index_step = 1) {
    return {record, true, fixed, 0, 16, base, size, speed, phase_step, index_step, strip_ret(entry, true, speed)};
}
constexpr StripLayout strip_a(uint32_t entry, uint16_t record, uint16_t fixed, uint16_t first_a, uint16_t base,
                              int16_t speed, int8_t phase_step) {
    return {record, false, fixed, first_a, 21, base, 0x0101, speed, phase_step, 1, strip_ret(entry, false, speed)};
}

constexpr StripLayout kStrip043382 = strip_b(0x043382, 208, 0x3B00, 0x0C52, 0x0101, 21, -1);
constexpr StripLayout kStrip0433D8 = strip_b(0x0433D8, 212, 0x0800, 0x0C52, 0x0101, -42, 1);
constexpr StripLayout kStrip043430 = strip_b(0x043430, 216, 0x3900, 0x0C7A, 0x0101, -42, 1);
constexpr StripLayout kStrip043488 = strip_b(0x043488, 284, 0x1980, 0x0C7A, 0x0101, 21, -1);
constexpr StripLayout kStrip0434DE = strip_b(0x0434DE, 220, 0x0600, 0x0C7A, 0x0101, 32, -1);
constexpr StripLayout kStrip043534 = strip_b(0x043534, 240, 0x3780, 0x0CA2, 0x0101, 64, -1);
constexpr StripLayout kStrip04358A = strip_b(0x04358A, 244, 0x0400, 0x0CA2, 0x0101, -64, 1);
constexpr StripLayout kStrip0435E2 = strip_b(0x0435E2, 248, 0x4000, 0x0CCA, 0x0101, -32, 1);
// The one strip of 2-tile sprites: its code index and its phase step by 2.
constexpr StripLayout kStrip04363A = strip_b(0x04363A, 252, 0x1900, 0x0CF2, 0x0201, -16, 2, 2);
constexpr StripLayout kStrip043692 = strip_a(0x043692, 272, 0x0800, 0x5000, 0x0D42, 21, 1);
constexpr StripLayout kStrip0436EA = strip_a(0x0436EA, 304, 0x2C00, 0x4C00, 0x0D42, -32, -1);
constexpr StripLayout kStrip043740 = strip_a(0x043740, 276, 0x0500, 0x5000, 0x0D6A, 42, 1);
constexpr StripLayout kStrip043798 = strip_a(0x043798, 308, 0x2200, 0x5000, 0x0D6A, 21, 1);
constexpr StripLayout kStrip0437F0 = strip_a(0x0437F0, 280, 0x0E00, 0x4C00, 0x0D92, -42, -1);
constexpr StripLayout kStrip043846 = strip_a(0x043846, 312, 0x3200, 0x5000, 0x0D92, 16, 1);

}  // namespace

// Draws one strip (D3 = attribute) and moves it. The code index wraps to 0
// when it equals the run's length.
// Kept as the game does it: the index and the phase of the 2-tile strip wrap
// only on equality, so with an odd run length they step past it.
static void strip_draw_and_move(const StripLayout& s) {
    const uint32_t rec = A[6] + s.record;
    if (s.along_b) {
        put<W>(D[1], move<W>(s.fixed));                               // move.w  #fixed,d1
        put<W>(D[2], move<W>(rd<W>(rec + strip::position)));          // move.w  rec(a6),d2
        if (s.speed < 0) put<W>(D[2], sub<W>(strip::spacing, D[2]));  // subi.w  #$400,d2
    } else {
        put<W>(D[1], move<W>(rd<W>(rec + strip::position)));  // move.w  rec(a6),d1
        put<W>(D[1], add<W>(s.first_a, D[1]));                // addi.w  #first,d1
        put<W>(D[2], move<W>(s.fixed));                       // move.w  #fixed,d2
    }
    put<W>(D[5], move<W>(s.size));                                  // move.w  #size,d5
    put(D[0], moveq(0));                                            // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(rec + strip::phase)));               // move.b  rec+2(a6),d0
    put(D[7], moveq(static_cast<int8_t>(s.sprites - 1)));           // moveq   #sprites-1,d7
    do {                                                            // .sprite:
        put<W>(D[4], move<W>(s.code_base));                         // move.w  #base,d4
        put<W>(D[4], add<W>(D[0], D[4]));                           // add.w   d0,d4
        JSR(s.ret, sprite_put_regs_keep_a0);                        // jsr     sprite_put_regs_keep_a0
        if (s.along_b) put<W>(D[2], add<W>(strip::spacing, D[2]));  // addi.w #$400,d2
        else put<W>(D[1], sub<W>(strip::spacing, D[1]));            // subi.w #$400,d1
        put<B>(D[0], add<B>(s.index_step, D[0]));                   // addq.b  #step,d0
        cmp<B>(rd<B>(rec + strip::count), D[0]);                    // cmp.b   rec+3(a6),d0
        if (cc_eq()) put(D[0], moveq(0));                           // bne.s / moveq #0,d0
    } while (dbra(D[7]));                                           // dbra    d7,.sprite
    if (s.speed > 0) {
        rmw<W>(rec + strip::position, add<W>, static_cast<uint32_t>(s.speed));  // addi.w  #speed,rec(a6)
        if (cc_cc()) return;                                                    // bcc.s   .done
        rmw<W>(rec + strip::position, sub<W>, strip::spacing);                  // subi.w  #$400,rec(a6)
    } else {
        rmw<W>(rec + strip::position, sub<W>, static_cast<uint32_t>(-s.speed));  // subi.w  #speed,rec(a6)
        if (cc_cc()) return;                                                     // bcc.s   .done
        rmw<W>(rec + strip::position, add<W>, strip::spacing);                   // addi.w  #$400,rec(a6)
    }
    if (s.phase_step < 0) {
        rmw<B>(rec + strip::phase, sub<B>, 1);             // subq.b  #1,rec+2(a6)
        if (cc_cc()) return;                               // bcc.s   .done
        put<B>(D[0], move<B>(rd<B>(rec + strip::count)));  // move.b  rec+3(a6),d0
        put<B>(D[0], sub<B>(1, D[0]));                     // subq.b  #1,d0
        wr<B>(rec + strip::phase, move<B>(D[0]));          // move.b  d0,rec+2(a6)
    } else {
        rmw<B>(rec + strip::phase, add<B>, static_cast<uint32_t>(s.phase_step));  // addq.b  #step,rec+2(a6)
        put<B>(D[0], move<B>(rd<B>(rec + strip::phase)));                         // move.b  rec+2(a6),d0
        cmp<B>(rd<B>(rec + strip::count), D[0]);                                  // cmp.b   rec+3(a6),d0
        if (cc_ne()) return;                                                      // bne.s   .done
        clr<B>(rec + strip::phase);                                               // clr.b   rec+2(a6)
    }
}

GAME_ROUTINE(0x043332, select_strips_update) {
    put<W>(D[3], move<W>(strip_attr_other));                // move.w  #$3110,d3
    cmp<W>(11, rd<W>(ram_game_mode));                       // cmpi.w  #11,ram_game_mode
    if (cc_eq()) put<W>(D[3], move<W>(strip_attr_select));  // bne.s / move.w #$3410,d3
    BSR(0x043348, m68k_043430);                             // bsr.w   m68k_043430
    BSR(0x04334C, m68k_043488);                             // bsr.w   m68k_043488
    BSR(0x043350, m68k_0434DE);                             // bsr.w   m68k_0434DE
    BSR(0x043354, m68k_043382);                             // bsr.w   m68k_043382
    BSR(0x043358, m68k_0433D8);                             // bsr.w   m68k_0433D8
    BSR(0x04335C, m68k_043740);                             // bsr.w   m68k_043740
    BSR(0x043360, m68k_043798);                             // bsr.w   m68k_043798
    BSR(0x043364, m68k_0437F0);                             // bsr.w   m68k_0437F0
    BSR(0x043368, m68k_043846);                             // bsr.w   m68k_043846
    BSR(0x04336C, m68k_043534);                             // bsr.w   m68k_043534
    BSR(0x043370, m68k_04358A);                             // bsr.w   m68k_04358A
    BSR(0x043374, m68k_04363A);                             // bsr.w   m68k_04363A
    BSR(0x043378, m68k_0435E2);                             // bsr.w   m68k_0435E2
    BSR(0x04337C, m68k_043692);                             // bsr.w   m68k_043692
    BSR(0x043380, m68k_0436EA);                             // bsr.w   m68k_0436EA
    RTS();                                                  // rts
}

GAME_ROUTINE(0x043382, m68k_043382) {
    HELPER(strip_draw_and_move(kStrip043382));
    RTS();  // rts
}
GAME_ROUTINE(0x0433D8, m68k_0433D8) {
    HELPER(strip_draw_and_move(kStrip0433D8));
    RTS();  // rts
}
GAME_ROUTINE(0x043430, m68k_043430) {
    HELPER(strip_draw_and_move(kStrip043430));
    RTS();  // rts
}
GAME_ROUTINE(0x043488, m68k_043488) {
    HELPER(strip_draw_and_move(kStrip043488));
    RTS();  // rts
}
GAME_ROUTINE(0x0434DE, m68k_0434DE) {
    HELPER(strip_draw_and_move(kStrip0434DE));
    RTS();  // rts
}
GAME_ROUTINE(0x043534, m68k_043534) {
    HELPER(strip_draw_and_move(kStrip043534));
    RTS();  // rts
}
GAME_ROUTINE(0x04358A, m68k_04358A) {
    HELPER(strip_draw_and_move(kStrip04358A));
    RTS();  // rts
}
GAME_ROUTINE(0x0435E2, m68k_0435E2) {
    HELPER(strip_draw_and_move(kStrip0435E2));
    RTS();  // rts
}
GAME_ROUTINE(0x04363A, m68k_04363A) {
    HELPER(strip_draw_and_move(kStrip04363A));
    RTS();  // rts
}
GAME_ROUTINE(0x043692, m68k_043692) {
    HELPER(strip_draw_and_move(kStrip043692));
    RTS();  // rts
}
GAME_ROUTINE(0x0436EA, m68k_0436EA) {
    HELPER(strip_draw_and_move(kStrip0436EA));
    RTS();  // rts
}
GAME_ROUTINE(0x043740, m68k_043740) {
    HELPER(strip_draw_and_move(kStrip043740));
    RTS();  // rts
}
GAME_ROUTINE(0x043798, m68k_043798) {
    HELPER(strip_draw_and_move(kStrip043798));
    RTS();  // rts
}
GAME_ROUTINE(0x0437F0, m68k_0437F0) {
    HELPER(strip_draw_and_move(kStrip0437F0));
    RTS();  // rts
}
GAME_ROUTINE(0x043846, m68k_043846) {
    HELPER(strip_draw_and_move(kStrip043846));
    RTS();  // rts
}

// The backdrop of the ranking screen and the name entry: the select state
// image is loaded once (bit 0 of its first byte marks it loaded), then the
// strips are drawn and moved. A6 is kept.
GAME_ROUTINE(0x0447A0, select_strips_backdrop) {
    push(move<L>(A[6]));                                          // move.l  a6,-(sp)
    A[6] = ram_select_state;                                      // lea     ram_select_state,a6
    btst<B>(0, rd<B>(A[6] + select_rec::taking_p1));              // btst    #0,(a6)
    if (cc_eq()) {                                                // bne.s   .draw
        A[0] = rom_select_state_image;                            // lea     rom_select_state_image,a0
        A[1] = A[6];                                              // movea.l a6,a1
        put(D[0], moveq(select_rec::size / 4 - 1));               // moveq   #79,d0
        do {                                                      // .copy:
            wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,(a1)+
        } while (dbra(D[0]));                                     // dbra    d0,.copy
        rmw<B>(A[6] + select_rec::taking_p1, bset<B>, 0);         // bset    #0,(a6)
    }
    BSR(0x0447C6, select_strips_update);  // bsr.w   select_strips_update
    A[6] = pop<L>();                      // movea.l (sp)+,a6
    RTS();                                // rts
}

// Words +0, +32, ..., +288 of the select state := D0.w. A6 is kept.
GAME_ROUTINE(0x0447DA, select_state_mark) {
    push(move<L>(A[6]));                       // move.l  a6,-(sp)
    A[6] = ram_select_state;                   // lea     ram_select_state,a6
    put(D[1], moveq(select_rec::slices - 1));  // moveq   #9,d1
    do {                                       // .mark:
        wr<W>(A[6], move<W>(D[0]));            // move.w  d0,(a6)
        A[6] += select_rec::slice;             // lea     32(a6),a6
    } while (dbra(D[1]));                      // dbra    d1,.mark
    A[6] = pop<L>();                           // movea.l (sp)+,a6
    RTS();                                     // rts
}

}  // namespace game
