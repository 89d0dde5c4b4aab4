// Tile-map output: writes blocks, glyphs and clears into the 32x32 tile maps
// at the start of each layer's VRAM, and resets the layers' scroll state.
// Screens, the stage controller's tile streams and the tile-drawn large
// enemies all draw through these.
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

constexpr uint32_t kLayer0Map = 0x500000;
constexpr uint32_t kLayer1Map = 0x600000;
constexpr uint32_t kLayer2Map = 0x700000;

constexpr uint16_t kD0ToD6A0 = d_regs(0, 6) | a_regs(0);

// The block walk shared by fill and clear. D4 keeps the column start, D6 the
// current entry; A0 follows D6. Filling counts D0 up after each entry.
static void tile_block_walk(bool counting) {
    put<L>(D[4], move<L>(A[0]));  // move.l  a0,d4
    do {
        put<L>(D[6], move<L>(D[4]));  // move.l  d4,d6
        put<W>(D[5], move<W>(D[3]));  // move.w  d3,d5
        do {
            A[0] = D[6];                                  // movea.l d6,a0
            wr<L>(A[0], move<L>(D[0]));                   // move.l  d0,(a0)
            if (counting) put<W>(D[0], add<W>(1, D[0]));  // addq.w #1,d0
            put<W>(D[6], add<W>(0x80, D[6]));             // addi.w  #$80,d6
            put<W>(D[6], and_<W>(0x0FFC, D[6]));          // andi.w  #$0ffc,d6  (wraps to row 0)
        } while (dbra(D[5]));                             // dbra    d5,.row
        put<W>(D[1], move<W>(D[4]));                      // move.w  d4,d1
        put<W>(D[1], and_<W>(0x0F80, D[1]));              // andi.w  #$0f80,d1
        put<W>(D[4], sub<W>(4, D[4]));                    // subq.w  #4,d4
        put<W>(D[4], and_<W>(0x007C, D[4]));              // andi.w  #$7c,d4    (wraps to column 31)
        put<W>(D[4], or_<W>(D[1], D[4]));                 // or.w    d1,d4
        A[0] = D[4];                                      // movea.l d4,a0
    } while (dbra(D[2]));                                 // dbra    d2,.column
}

static void clear_layer_map(uint32_t base) {
    put<W>(D[0], move<W>(0x007F));  // move.w  #$7f,d0
    put(D[1], moveq(0));            // moveq   #0,d1
    A[0] = base;                    // lea     base,a0
    do {
        for (int i = 0; i < 8; ++i) wr<L>(postinc(A[0]), move<L>(D[1]));  // move.l d1,(a0)+
    } while (dbra(D[0]));                                                 // dbra    d0,.loop
}

GAME_ROUTINE(0x04F576, fill_tile_block) {
    movem_to_predec<L>(kD0ToD6A0, A[7]);  // movem.l d0-d6/a0,-(sp)
    tile_block_walk(true);
    movem_from_postinc<L>(kD0ToD6A0, A[7]);  // movem.l (sp)+,d0-d6/a0
    RTS();
}

GAME_ROUTINE(0x04F5B0, clear_tile_block) {
    movem_to_predec<L>(kD0ToD6A0, A[7]);  // movem.l d0-d6/a0,-(sp)
    put(D[0], moveq(0));                  // moveq   #0,d0
    tile_block_walk(false);
    movem_from_postinc<L>(kD0ToD6A0, A[7]);  // movem.l (sp)+,d0-d6/a0
    RTS();
}

GAME_ROUTINE(0x04F5EA, clear_layer0) {
    clear_layer_map(kLayer0Map);
    RTS();
}

GAME_ROUTINE(0x04F60C, clear_layer1) {
    clear_layer_map(kLayer1Map);
    RTS();
}

GAME_ROUTINE(0x04F62E, clear_layer2) {
    clear_layer_map(kLayer2Map);
    RTS();
}

GAME_ROUTINE(0x04F650, clear_layers) {
    BSR(0x04F652, clear_layer0);  // bsr.s   clear_layer0
    BSR(0x04F654, clear_layer1);  // bsr.s   clear_layer1
    BSR(0x04F656, clear_layer2);  // bsr.s   clear_layer2
    TAIL(clear_layer_scroll);     // runs on into clear_layer_scroll
}

GAME_ROUTINE(0x04F656, clear_layer_scroll) {
    put(D[0], moveq(0));                                              // moveq   #0,d0
    A[0] = ram_layer_scroll;                                          // lea     ram_layer_scroll,a0
    for (int i = 0; i < 6; ++i) wr<L>(postinc(A[0]), move<L>(D[0]));  // move.l d0,(a0)+
    RTS();
}

GAME_ROUTINE(0x04FDB6, put_tile_2x2) {
    wr<L>(A[0], move<L>(D[0]));         // move.l  d0,(a0)
    put<W>(D[0], add<W>(2, D[0]));      // addq.w  #2,d0
    wr<L>(A[0] - 4, move<L>(D[0]));     // move.l  d0,-4(a0)
    put<W>(D[0], add<W>(1, D[0]));      // addq.w  #1,d0
    wr<L>(A[0] + 0x7C, move<L>(D[0]));  // move.l  d0,$7c(a0)
    put<W>(D[0], sub<W>(2, D[0]));      // subq.w  #2,d0
    wr<L>(A[0] + 0x80, move<L>(D[0]));  // move.l  d0,$80(a0)
    A[0] += 0x100;                      // lea     $100(a0),a0
    RTS();
}

GAME_ROUTINE(0x04FDD2, add_layer_step) {
    A[0] = ram_layer_steps;      // lea     ram_layer_steps,a0
    adda_w(A[0], D[1]);          // adda.w  d1,a0
    rmw<W>(A[0], add<W>, D[0]);  // add.w   d0,(a0)
    RTS();
}
GAME_ENTRY(0x04FB6C, add_layer_step);  // a jump to add_layer_step

}  // namespace game
