// The puff: an effect of sprite size 0x0202, centred 16 pixels back on both
// axes, that stays where it was put (apart from the pan) and plays 43
// pictures, one per frame, then frees its slot. The sign of its block word
// +4 picks its colour and sprite list.
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/library/effect_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace puff_effect {
inline constexpr uint32_t offset = 0x10; /* slot +0x10 long: block +0, added to the position once */
inline constexpr uint32_t list = 0x14;   /* slot +0x14 word: block +4: < 0 main, 0 first staged, > 0 second */
inline constexpr uint16_t code_end = 0x6C8B;
inline constexpr uint16_t view_b = 0x5C00, view_a = 0x7000;  // (pos + 0x1000) at or above: off screen
}  // namespace puff_effect

GAME_ROUTINE(0x02B8E0, puff_effect_init) {
    wr<W>(A[6] + effect_slot::state, move<W>(0x8000));      // move.w  #$8000,(a6)
    put(D[0], move<L>(rd<L>(A[6] + puff_effect::offset)));  // move.l  16(a6),d0
    rmw<L>(A[6] + effect_slot::pos, add<L>, D[0]);          // add.l   d0,2(a6)
    wr<L>(A[6] + head::offset_a, move<L>(0xFC00FC00));      // move.l  #$fc00fc00,6(a6)
    put<W>(D[0], move<W>(0x1030));                          // move.w  #$1030,d0
    tst<W>(rd<W>(A[6] + puff_effect::list));                // tst.w   20(a6)
    if (cc_mi()) put<W>(D[0], move<W>(0x1010));             // bpl.s / move.w #$1010,d0
    else if (cc_eq()) put<W>(D[0], move<W>(0x1020));        // bne.s / move.w #$1020,d0
    wr<W>(A[6] + head::attr, move<W>(D[0]));                // move.w  d0,10(a6)
    wr<L>(A[6] + head::code, move<L>(0x6BDB0202));          // move.l  #$6bdb0202,12(a6)
    TAIL(puff_effect_frame);                                // runs on into puff_effect_frame
}

GAME_ROUTINE(0x02B910, puff_effect_frame) {
    put<W>(D[0], move<W>(rd<W>(A[6] + effect_slot::pos_b)));  // move.w  4(a6),d0
    put<W>(D[0], add<W>(0x1000, D[0]));                       // addi.w  #$1000,d0
    cmp<W>(puff_effect::view_b, D[0]);                        // cmpi.w  #$5c00,d0
    if (cc_cc()) {                                            // bcc.s   .free
        clr<W>(A[6] + effect_slot::state);                    // .free: clr.w (a6)
        RTS();                                                // rts
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + effect_slot::pos_a)));  // move.w  2(a6),d0
    put<W>(D[0], add<W>(0x1000, D[0]));                       // addi.w  #$1000,d0
    cmp<W>(puff_effect::view_a, D[0]);                        // cmpi.w  #$7000,d0
    if (cc_cc()) {                                            // bcc.s   .free
        clr<W>(A[6] + effect_slot::state);                    // clr.w   (a6)
        RTS();                                                // rts
    }
    rmw<W>(A[6] + head::code, add<W>, 4);                     // addq.w  #4,12(a6)
    cmp<W>(puff_effect::code_end, rd<W>(A[6] + head::code));  // cmpi.w  #$6c8b,12(a6)
    if (cc_eq()) {                                            // beq.s   .free
        clr<W>(A[6] + effect_slot::state);                    // clr.w   (a6)
        RTS();                                                // rts
    }
    tst<W>(rd<W>(A[6] + puff_effect::list));  // tst.w   20(a6)
    if (cc_mi()) TAIL(m68k_02B93C);           // bmi.s   m68k_02B93C
    if (cc_eq()) TAIL(m68k_02B946);           // beq.s   m68k_02B946
    TAIL(m68k_02B94C);                        // bra.s   m68k_02B94C
}

GAME_ROUTINE(0x02B93C, m68k_02B93C) {
    TAIL(sprite_put_object);  // jmp     sprite_put_object
}

GAME_ROUTINE(0x02B946, m68k_02B946) {
    TAIL(sprite_put_object_staged_d0);  // jmp     sprite_put_object_staged_d0
}

GAME_ROUTINE(0x02B94C, m68k_02B94C) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

}  // namespace game
