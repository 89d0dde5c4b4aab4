// The score pop-up pool: up to 30 zoomed sprite pairs that show a kill's
// multiplier where the kill happened. A pop-up grows in by 0x10 of zoom per
// frame, holds at full size for its template's time while it flashes or
// cycles its codes, then shrinks away and frees itself. The update draws
// straight into the main sprite list, without a bound check, like the
// sprite appenders.
#include "game/library/effect_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

constexpr uint16_t kD0D1A0A1 = d_regs(0, 1) | a_regs(0, 1);
constexpr uint16_t kD1D2 = d_regs(1, 2);

constexpr uint16_t kMultCodeFirst = 0x9548;
constexpr uint16_t kMultCodeLast = 0x954B;
constexpr uint16_t kPlainCodeFirst = 0x9797;
constexpr uint16_t kPlainCodeWrap = 0x97AF;

// The common start of both spawns: A0 := the first free record and the
// template of count D3.w copied into it, position from D2. False (nothing
// written) when the pool is full or the count is 0.
static bool popup_fill(uint32_t templates) {
    put(D[1], moveq(popup::count - 1));  // moveq   #29,d1
    A[0] = ram_popup_pool;               // lea     ram_popup_pool,a0
    for (;;) {
        tst<W>(rd<W>(A[0]));            // .search: tst.w (a0)
        if (cc_pl()) break;             // bpl.s   .found
        A[0] += popup::size;            // lea     24(a0),a0
        if (!dbra(D[1])) return false;  // dbra    d1,.search / bra.s .exit
    }
    put<W>(D[0], move<W>(D[3]));                                    // .found: move.w d3,d0
    if (cc_eq()) return false;                                      // beq.s   .exit
    put<W>(D[0], add<W>(D[0], D[0]));                               // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                               // add.w   d0,d0
    A[1] = templates;                                               // lea     templates(pc),a1
    A[1] = rd<L>(A[1] - 4 + static_cast<uint32_t>(sext<W>(D[0])));  // movea.l -4(a1,d0.w),a1
    wr<W>(postinc(A[0]), move<W>(rd<W>(postinc(A[1]))));            // move.w  (a1)+,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[2]));                            // move.l  d2,(a0)+
    for (int i = 0; i < 4; ++i) {
        wr<L>(postinc(A[0]), move<L>(rd<L>(postinc(A[1]))));  // move.l  (a1)+,(a0)+
    }
    wr<W>(postinc(A[0]), move<W>(rd<W>(postinc(A[1]))));  // move.w  (a1)+,(a0)+
    return true;
}

// A0 is the record's end: byte +18 lies 6 below it.
constexpr uint32_t kFlagsFromEnd = popup::size - popup::flags;

GAME_ROUTINE(0x049428, score_popup_spawn) {
    movem_to_predec<L>(kD0D1A0A1, A[7]);  // movem.l d0-d1/a0-a1,-(sp)
    if (popup_fill(rom_popup_templates)) {
        btst<B>(0, rd<B>(A[5] + task::create_flags));  // btst    #0,13(a5)
        if (cc_ne()) {                                 // beq.s   .exit
            wr<B>(A[0] - kFlagsFromEnd, move<B>(1));   // move.b  #1,-6(a0)
        }
    }
    movem_from_postinc<L>(kD0D1A0A1, A[7]);  // .exit: movem.l (sp)+,d0-d1/a0-a1
    RTS();                                   // rts
}

GAME_ROUTINE(0x0494B2, score_popup_spawn_mult) {
    movem_to_predec<L>(kD0D1A0A1, A[7]);  // movem.l d0-d1/a0-a1,-(sp)
    if (popup_fill(rom_popup_templates_mult)) {
        btst<B>(5, rd<B>(A[6]));                      // btst    #5,(a6)
        if (cc_ne()) {                                // beq.s   .style
            wr<B>(A[0] - kFlagsFromEnd, move<B>(1));  // move.b  #1,-6(a0)
        }
        rmw<B>(A[0] - kFlagsFromEnd, bset<B>, popup::flag_mult);  // .style: bset #1,-6(a0)
    }
    movem_from_postinc<L>(kD0D1A0A1, A[7]);  // .exit: movem.l (sp)+,d0-d1/a0-a1
    RTS();                                   // rts
}

// The zoom step while not at full size: grow by 0x10. True when the zoom
// word at A0 is at full size (the hold).
static bool popup_grow() {
    cmp<W>(popup::full_zoom, rd<W>(A[0]));   // cmpi.w  #$100,(a0)
    if (cc_eq()) return true;                // beq.s   .full
    rmw<W>(A[0], add<W>, popup::zoom_step);  // addi.w  #$10,(a0)
    return false;
}

// The first sprite at A2: position + offsets, attribute and code, zoom D6,
// size; word 7 left as it is.
static void popup_first_sprite() {
    put(D[1], move<L>(rd<L>(A[6] + popup::pos_a)));                   // move.l  2(a6),d1
    put(D[1], swap(D[1]));                                            // swap    d1
    put<W>(D[1], add<W>(rd<W>(A[6] + popup::offset_a), D[1]));        // add.w   6(a6),d1
    put(D[1], swap(D[1]));                                            // swap    d1
    put<W>(D[1], add<W>(rd<W>(A[6] + popup::offset_b), D[1]));        // add.w   8(a6),d1
    wr<L>(postinc(A[2]), move<L>(D[1]));                              // move.l  d1,(a2)+
    wr<L>(postinc(A[2]), move<L>(rd<L>(A[6] + popup::attr)));         // move.l  10(a6),(a2)+
    wr<L>(postinc(A[2]), move<L>(D[6]));                              // move.l  d6,(a2)+
    wr<W>(postinc(A[2]), move<W>(rd<W>(A[6] + popup::sprite_size)));  // move.w  14(a6),(a2)+
    A[2] += 2;                                                        // addq.l  #2,a2
}

// Draws the record at A6 into the main sprite list: the first sprite, and
// with `pair` the second one at the position less the two offsets.
static void popup_draw(bool pair, uint16_t back_a, uint16_t back_b) {
    A[2] = rd<L>(ram_sprite_write_ptr);  // movea.l ram_sprite_write_ptr,a2
    put<W>(D[6], move<W>(rd<W>(A[0])));  // move.w  (a0),d6
    put(D[6], swap(D[6]));               // swap    d6
    put<W>(D[6], move<W>(rd<W>(A[0])));  // move.w  (a0),d6
    popup_first_sprite();
    if (pair) {
        movem_from_mem<W>(kD1D2, A[6] + popup::pos_a);              // movem.w 2(a6),d1-d2
        put<W>(D[1], sub<W>(back_a, D[1]));                         // subi.w  #back_a,d1
        put<W>(D[2], sub<W>(back_b, D[2]));                         // subi.w  #back_b,d2
        wr<W>(postinc(A[2]), move<W>(D[1]));                        // move.w  d1,(a2)+
        wr<W>(postinc(A[2]), move<W>(D[2]));                        // move.w  d2,(a2)+
        wr<W>(postinc(A[2]), move<W>(rd<W>(A[6] + popup::attr)));   // move.w  10(a6),(a2)+
        wr<W>(postinc(A[2]), move<W>(rd<W>(A[6] + popup::code2)));  // move.w  20(a6),(a2)+
        wr<L>(postinc(A[2]), move<L>(D[6]));                        // move.l  d6,(a2)+
        wr<W>(postinc(A[2]), move<W>(sprite_entry::tiles_1x1));     // move.w  #$101,(a2)+
        A[2] += 2;                                                  // addq.l  #2,a2
    }
    wr<L>(ram_sprite_write_ptr, move<L>(A[2]));  // move.l  a2,ram_sprite_write_ptr
}

// One frame of the live record at A6.
static void popup_frame() {
    put<W>(D[0], move<W>(rd<W>(ram_pan_step)));               // move.w  ram_pan_step,d0
    rmw<W>(A[6] + popup::pos_b, sub<W>, D[0]);                // sub.w   d0,4(a6)
    btst<B>(popup::flag_layer0, rd<B>(A[6] + popup::flags));  // btst    #0,18(a6)
    if (cc_ne()) {                                            // beq.s   .panned
        put<W>(D[0], move<W>(rd<W>(ram_layer_steps)));        // move.w  ram_layer_steps,d0
        put<W>(D[0], and_<W>(0xFFC0, D[0]));                  // andi.w  #$ffc0,d0
        rmw<W>(A[6] + popup::pos_a, sub<W>, D[0]);            // sub.w   d0,2(a6)
    }
    A[0] = A[6] + popup::zoom;                   // .panned: lea 16(a6),a0
    tst<W>(rd<W>(A[6] + popup::hold));           // tst.w   22(a6)
    if (cc_eq()) {                               // bne.s   .holding
        rmw<W>(A[0], sub<W>, popup::zoom_step);  // subi.w  #$10,(a0)
        if (cc_cs()) {                           // bcs.s   .free
            clr<W>(A[6]);                        // .free: clr.w (a6)
            return;
        }
        popup_draw(true, 0x0200, 0x0440);  // bra     .pair
        return;
    }
    tst<B>(rd<B>(A[6] + popup::style));  // .holding: tst.b 19(a6)
    if (cc_eq()) {                       // bne.s   .animated
        if (popup_grow()) {
            put<W>(D[0], move<W>(rd<W>(ram_frame_counter)));  // .full: move.w ram_frame_counter,d0
            put<W>(D[0], and_<W>(3, D[0]));                   // andi.w  #3,d0
            if (cc_eq()) {                                    // bne.s   .count
                rmw<B>(A[6] + popup::attr, eor<B>, 0x0C);     // eori.b  #$c,10(a6)
            }
            rmw<W>(A[6] + popup::hold, sub<W>, 1);  // .count: subq.w #1,22(a6)
        }
        popup_draw(true, 0x0200, 0x0440);  // .pair
        return;
    }
    btst<B>(popup::flag_mult, rd<B>(A[6] + popup::flags));  // .animated: btst #1,18(a6)
    if (cc_ne()) {                                          // beq.s   .plain
        if (popup_grow()) {
            tst<W>(rd<W>(ram_frame_parity));                       // tst.w   ram_frame_parity
            if (cc_eq()) {                                         // bne.s   .mcount
                put<W>(D[0], move<W>(rd<W>(A[6] + popup::code)));  // move.w  12(a6),d0
                cmp<W>(kMultCodeLast, D[0]);                       // cmpi.w  #$954b,d0
                if (cc_eq()) {                                     // bne.s   .mnext
                    put<W>(D[0], move<W>(kMultCodeFirst - 1));     // move.w  #$9547,d0
                }
                put<W>(D[0], add<W>(1, D[0]));              // .mnext: addq.w #1,d0
                wr<W>(A[6] + popup::code, move<W>(D[0]));   // move.w  d0,12(a6)
                put<W>(D[0], add<W>(4, D[0]));              // addq.w  #4,d0
                wr<W>(A[6] + popup::code2, move<W>(D[0]));  // move.w  d0,20(a6)
            }
            rmw<W>(A[6] + popup::hold, sub<W>, 1);  // .mcount: subq.w #1,22(a6)
        }
        popup_draw(true, 0x0280, 0x0600);
        return;
    }
    if (popup_grow()) {                                               // .plain
        tst<W>(rd<W>(ram_frame_parity));                              // tst.w   ram_frame_parity
        if (cc_eq()) {                                                // bne.s   .pcount
            rmw<W>(A[6] + popup::code, add<W>, 4);                    // addq.w  #4,12(a6)
            cmp<W>(kPlainCodeWrap, rd<W>(A[6] + popup::code));        // cmpi.w  #$97af,12(a6)
            if (cc_eq()) {                                            // bne.s   .pcount
                wr<W>(A[6] + popup::code, move<W>(kPlainCodeFirst));  // move.w  #$9797,12(a6)
            }
        }
        rmw<W>(A[6] + popup::hold, sub<W>, 1);  // .pcount: subq.w #1,22(a6)
    }
    popup_draw(false, 0, 0);
}

GAME_ROUTINE(0x04968A, score_popups_update) {
    put(D[7], moveq(popup::count - 1));  // moveq   #29,d7
    A[6] = ram_popup_pool;               // lea     ram_popup_pool,a6
    do {
        tst<W>(rd<W>(A[6]));         // tst.w   (a6)
        if (cc_mi()) popup_frame();  // bpl.w   .next
        A[6] += popup::size;         // .next: lea 24(a6),a6
    } while (dbra(D[7]));            // dbra    d7,.record
    RTS();                           // rts
}

}  // namespace game
