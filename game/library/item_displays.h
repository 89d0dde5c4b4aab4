// Steps shared by the item handlers: freeing an item record and setting up
// the zooming pick-up display that collected power-ups, meter items and
// extra lives turn into.
#pragma once

#include "game/library/pool_records.h"
#include "game/library/records.h"
#include "game/routine.h"

namespace game {

// Frees the item at A6: D0 := 0 and a long write over words +0 and +2.
inline void item_free() {
    using namespace k68;
    put(D[0], moveq(0));         // moveq   #0,d0
    wr<L>(A[6], move<L>(D[0]));  // move.l  d0,(a6)
}

// The display set-up: D1.b := the collector bits (byte +0), the state byte
// +1, the code/size long, the count/zoom long, and the drift direction by
// the item's side of the screen. The position is read and written back.
inline void item_display_setup(uint8_t state, uint32_t code_size, uint32_t count_zoom) {
    using namespace k68;
    put<B>(D[1], move<B>(rd<B>(A[6])));                     // move.b  (a6),d1
    wr<B>(A[6] + pool::kind, move<B>(state));               // move.b  #state,1(a6)
    rmw<L>(A[6] + pool::pos, add<L>, 0);                    // addi.l  #0,2(a6)
    wr<L>(A[6] + pool::offsets, move<L>(0xFC00FA00));       // move.l  #$fc00fa00,6(a6)
    wr<W>(A[6] + pool::attr, move<W>(0x0930));              // move.w  #$0930,10(a6)
    wr<L>(A[6] + pool::code, move<L>(code_size));           // move.l  #code_size,12(a6)
    wr<L>(A[6] + item::count, move<L>(count_zoom));         // move.l  #count_zoom,16(a6)
    wr<L>(A[6] + item::delay, move<L>(0x01010000));         // move.l  #$01010000,20(a6)
    put<W>(D[0], move<W>(rd<W>(ram_pan_step)));             // move.w  ram_pan_step,d0
    put<W>(D[0], add<W>(rd<W>(A[6] + pool::pos_b), D[0]));  // add.w   4(a6),d0
    cmp<W>(0x1DFF, D[0]);                                   // cmpi.w  #$1dff,d0
    if (cc_ls()) wr<W>(A[6] + item::w24, move<W>(0x0040));  // bhi.s / move.w #$40,24(a6)
    else wr<W>(A[6] + item::w24, move<W>(0xFFC0));          // move.w  #$ffc0,24(a6)
}

}  // namespace game
