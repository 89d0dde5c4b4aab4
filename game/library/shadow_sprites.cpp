// Shadow sprites and the score sprite list. Shadows are half-size or
// register-described copies of a sprite drawn on alternate frames into the
// staged list at 0x40A000, at most 50 a frame, and passed on stages that
// have one through a per-stage routine that sees the layer-1 tile under the
// shadow. The score list puts the score digits and the three tags into the
// main sprite list once per frame while a game is played.
#include <initializer_list>

#include "game/library/palette_records.h"
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

constexpr uint32_t ram_frame_counter_low = 0x1011F3;  // low byte of ram_frame_counter
constexpr uint32_t rom_shadow_hooks = 0x05206A;       // long per stage: shadow routine or 0

constexpr uint16_t kD0ToD4A0ToA2 = d_regs(0, 4) | a_regs(0, 2);

// Takes one shadow from this frame's budget; false when none is left.
static bool take_shadow_budget() {
    tst<W>(rd<W>(ram_shadow_budget));      // tst.w   ram_shadow_budget
    if (cc_eq()) return false;             // beq.s   .done
    rmw<W>(ram_shadow_budget, sub<W>, 1);  // subq.w #1,ram_shadow_budget
    return true;
}

// Looks up the stage's shadow routine: A0 = its address, D0 = the same;
// Z set when the stage has none.
static void load_shadow_hook() {
    put<W>(D[0], move<W>(rd<W>(ram_stage_id)));                             // move.w  ram_stage_id,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                       // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                       // add.w   d0,d0
    A[0] = rd<L>(rom_shadow_hooks + static_cast<uint32_t>(sext<W>(D[0])));  // movea.l hooks(pc,d0.w),a0
    put(D[0], move<L>(A[0]));                                               // move.l  a0,d0
}

GAME_ROUTINE(0x052032, sprite_put_shadow_regs) {
    tst<W>(rd<W>(ram_frame_parity));  // tst.w   ram_frame_parity
    if (cc_eq()) RTS();
    if (!take_shadow_budget()) RTS();
    load_shadow_hook();
    if (cc_ne()) {            // beq.s   .append
        put(D[0], moveq(4));  // moveq   #4,d0  (layer 1)
        BSR(0x052060, tilemap_cell_at);
        put(D[0], swap(D[0]));         // swap    d0
        JSR_COMPUTED(0x052064, A[0]);  // jsr     (a0)
    }
    TAIL(sprite_put_regs_staged_d0);  // 0x052064: jmp sprite_put_regs_staged_d0
}
GAME_ENTRY(0x052064, sprite_put_regs_staged_d0);

GAME_ROUTINE(0x051FE2, sprite_put_shadow_object) {
    put(D[3], moveq(0));                       // moveq   #0,d3
    btst<B>(0, rd<B>(ram_frame_counter_low));  // btst    #0,ram_frame_counter+1
    if (cc_eq()) RTS();
    if (!take_shadow_budget()) RTS();
    put<B>(D[3], move<B>(rd<B>(A[6] + head::attr_low)));  // move.b 11(a6),d3
    put<W>(D[3], add<W>(0x3C00, D[3]));                   // addi.w  #$3c00,d3
    movem_from_mem<W>(d_regs(4, 5), A[6] + head::code);   // movem.w 12(a6),d4-d5
    load_shadow_hook();
    if (cc_ne()) {            // beq.s   .draw
        put(D[0], moveq(4));  // moveq   #4,d0
        BSR(0x052020, tilemap_cell_at);
        put(D[0], swap(D[0]));         // swap    d0
        JSR_COMPUTED(0x052024, A[0]);  // jsr     (a0)
    }
    put(D[6], move<L>(0x00800080));        // 0x052024: move.l #$800080,d6  (half size)
    TAIL(sprite_put_regs_zoom_staged_d0);  // 0x05202A: jmp sprite_put_regs_zoom_staged_d0
}
GAME_ENTRY(0x05202A, sprite_put_regs_zoom_staged_d0);

GAME_ROUTINE(0x0529C4, hud_sprite_list) {
    movem_to_predec<L>(kD0ToD4A0ToA2, A[7]);  // movem.l d0-d4/a0-a2,-(sp)
    A[0] = rd<L>(ram_sprite_write_ptr);       // movea.l ram_sprite_write_ptr,a0
    A[1] = ram_score_digits;                  // lea     ram_score_digits,a1
    A[2] = ram_score_tag;                     // lea     ram_score_tag,a2
    put(D[7], moveq(23));                     // moveq   #23,d7
    put<W>(D[1], move<W>(0x0101));            // move.w  #$101,d1
    put(D[2], move<L>(0x58005800));           // move.l  #$58005800,d2
    put(D[3], move<L>(0x01000100));           // move.l  #$1000100,d3
    tst<W>(rd<W>(ram_game_active));           // tst.w   ram_game_active
    if (cc_ne()) {
        do {
            put(D[0], move<L>(rd<L>(postinc(A[1]))));  // move.l  (a1)+,d0
            if (cc_eq()) {
                // An empty digit: the filler position, the entry's attribute
                // and code words left as they were.
                wr<L>(postinc(A[0]), move<L>(D[2]));  // move.l  d2,(a0)+
                A[0] += 4;                            // addq.l  #4,a0
                wr<L>(postinc(A[0]), move<L>(D[3]));  // move.l  d3,(a0)+
                wr<W>(postinc(A[0]), move<W>(D[1]));  // move.w  d1,(a0)+
                A[0] += 2;                            // addq.l  #2,a0
                A[1] += 4;                            // addq.l  #4,a1
            } else {
                put<W>(D[4], move<W>(rd<W>(postinc(A[1]))));       // move.w  (a1)+,d4
                put<W>(D[4], add<W>(rd<W>(ram_hud_x), D[4]));      // add.w  ram_hud_offset+2,d4
                wr<W>(postinc(A[0]), move<W>(D[4]));               // move.w  d4,(a0)+
                wr(postinc(A[0]), move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,(a0)+
                wr<L>(postinc(A[0]), move<L>(D[0]));               // move.l  d0,(a0)+
                wr<L>(postinc(A[0]), move<L>(D[3]));               // move.l  d3,(a0)+
                wr<W>(postinc(A[0]), move<W>(D[1]));               // move.w  d1,(a0)+
                A[0] += 2;                                         // addq.l  #2,a0
            }
        } while (dbra(D[7]));                          // dbra    d7,.digit
        put<W>(D[0], move<W>(0x0130));                 // move.w  #$130,d0
        put<W>(D[2], move<W>(0x4B00));                 // move.w  #$4b00,d2
        put<W>(D[2], add<W>(rd<W>(ram_hud_x), D[2]));  // add.w ram_hud_offset+2,d2
        put(D[2], swap(D[2]));                         // swap    d2
        for (uint32_t axis_b : {0x1100u, 0x2500u, 0x3900u}) {
            put<W>(D[2], move<W>(axis_b));                     // move.w  #axis_b,d2
            wr<L>(postinc(A[0]), move<L>(D[2]));               // move.l  d2,(a0)+
            wr<W>(postinc(A[0]), move<W>(D[0]));               // move.w  d0,(a0)+
            wr(postinc(A[0]), move<W>(rd<W>(postinc(A[2]))));  // move.w  (a2)+,(a0)+
            wr<L>(postinc(A[0]), move<L>(D[3]));               // move.l  d3,(a0)+
            wr<W>(postinc(A[0]), move<W>(D[1]));               // move.w  d1,(a0)+
            A[0] += 2;                                         // addq.l  #2,a0
        }
        wr<L>(ram_sprite_write_ptr, move<L>(A[0]));  // move.l  a0,ram_sprite_write_ptr
    }
    movem_from_postinc<L>(kD0ToD4A0ToA2, A[7]);  // movem.l (sp)+,d0-d4/a0-a2
    RTS();
}

}  // namespace game
