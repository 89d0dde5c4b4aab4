// The zoomed-pair tail: two shrunken 48 x 48 afterimages at two positions
// of a trail kept in an object's part records, drawn into the staged list
// at 0x1011D4 before the object itself. The older one (record +70/+72, code
// +90) at zoom 0x00C0, the newer one (+50/+52, code +82) at 0x00E0, both
// with attribute 0x2D00 | byte +11 and size 3 x 3.
#pragma once

#include <cstdint>

#include "game/routine.h"

namespace game {

namespace zoomed_pair {
inline constexpr uint32_t attr_low = 0x0B;   /* +0x0B byte: the low byte of both attribute words */
inline constexpr uint32_t newer_pos = 0x32;  /* +0x32 word A, +0x34 word B: the newer afterimage's centre */
inline constexpr uint32_t older_pos = 0x46;  /* +0x46 word A, +0x48 word B: the older afterimage's centre */
inline constexpr uint32_t newer_code = 0x52; /* +0x52 word */
inline constexpr uint32_t older_code = 0x5A; /* +0x5A word */
inline constexpr uint16_t corner = 0x0600;   // 24 pixels from the centre to the top-left corner
inline constexpr uint16_t attr = 0x2D00;
inline constexpr uint16_t size = 0x0303;
inline constexpr uint32_t older_zoom = 0x00C000C0;
inline constexpr uint32_t newer_zoom = 0x00E000E0;
}  // namespace zoomed_pair

// The two afterimages of the object at A6 (code at 0x036F2E). The caller
// then jumps to the object's own appender, which ends the tail: D1-D6 are
// left as the second afterimage set them.
inline void draw_zoomed_pair() {
    using namespace k68;
    movem_from_mem<W>(d_regs(1, 2), A[6] + zoomed_pair::older_pos);  // movem.w 70(a6),d1-d2
    put<W>(D[1], sub<W>(zoomed_pair::corner, D[1]));                 // subi.w  #$600,d1
    put<W>(D[2], sub<W>(zoomed_pair::corner, D[2]));                 // subi.w  #$600,d2
    put<W>(D[3], move<W>(zoomed_pair::attr));                        // move.w  #$2d00,d3
    put<B>(D[3], move<B>(rd<B>(A[6] + zoomed_pair::attr_low)));      // move.b  11(a6),d3
    put<W>(D[4], move<W>(rd<W>(A[6] + zoomed_pair::older_code)));    // move.w  90(a6),d4
    put<W>(D[5], move<W>(zoomed_pair::size));                        // move.w  #$303,d5
    put(D[6], move<L>(zoomed_pair::older_zoom));                     // move.l  #$c000c0,d6
    JSR(0x036F58, sprite_put_regs_zoom_staged_d4);                   // jsr     sprite_put_regs_zoom_staged_d4
    movem_from_mem<W>(d_regs(1, 2), A[6] + zoomed_pair::newer_pos);  // movem.w 50(a6),d1-d2
    put<W>(D[1], sub<W>(zoomed_pair::corner, D[1]));                 // subi.w  #$600,d1
    put<W>(D[2], sub<W>(zoomed_pair::corner, D[2]));                 // subi.w  #$600,d2
    put<W>(D[4], move<W>(rd<W>(A[6] + zoomed_pair::newer_code)));    // move.w  82(a6),d4
    put(D[6], move<L>(zoomed_pair::newer_zoom));                     // move.l  #$e000e0,d6
    JSR(0x036F76, sprite_put_regs_zoom_staged_d4);                   // jsr     sprite_put_regs_zoom_staged_d4
}

}  // namespace game
