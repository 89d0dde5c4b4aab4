// The in-game overlays that draw themselves every frame once other code
// switches them on: the full-screen sprite cover and the stage introduction
// text, the zoom panel (a 5 x 4 mosaic of large sprites that closes over the
// picture and opens again) and the markers left behind by an enemy type.
#include "game/routine.h"
#include "game/screens/ending_records.h"
#include "game/system/stage_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t kTextAttr = 0x0130;
constexpr uint32_t kTextAxisB = 0x0600;
constexpr uint16_t kNumberLinesA[5] = {0x2E00, 0x2800, 0x2200, 0x1C00, 0x1600};
constexpr uint32_t kModeZoomFast = 4, kModeOpenB = 10, kModeSelect = 11;
constexpr uint32_t kStageIdEdges = 4;
}  // namespace

// 20 columns x 15 rows of 1x1 sprites with code 4, 0x0400 apart from the
// corner (0, 0): the full-screen cover. Every register is kept by the
// appender; D1/D2, D6/D7 are left as the loops leave them.
static void cover_grid(uint32_t ret) {
    put(D[2], moveq(0));                             // moveq   #0,d2
    put<W>(D[3], move<W>(0x0120));                   // move.w  #$120,d3
    put(D[4], moveq(4));                             // moveq   #4,d4
    put<W>(D[5], move<W>(sprite_entry::tiles_1x1));  // move.w  #$101,d5
    put(D[7], moveq(14));                            // moveq   #14,d7
    do {
        put(D[1], moveq(0));   // .row: moveq #0,d1
        put(D[6], moveq(19));  // moveq   #19,d6
        do {
            JSR(ret, sprite_put_regs_keep_a0);   // .cell: jsr sprite_put_regs_keep_a0
            put<W>(D[1], add<W>(0x0400, D[1]));  // addi.w  #$400,d1
        } while (dbra(D[6]));                    // dbra    d6,.cell
        put<W>(D[2], add<W>(0x0400, D[2]));      // addi.w  #$400,d2
    } while (dbra(D[7]));                        // dbra    d7,.row
}

GAME_ROUTINE(0x044D8A, full_screen_sprite_grid) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    HELPER(cover_grid(0x044DAC));
    movem_from_postinc<L>(kAllButA7, A[7]);  // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                   // rts
}

// One introduction line: the text at A1 typed out to D0 + 1 characters, D6
// of them erased from its start.
static void intro_line(uint32_t axis_a, uint32_t ret) {
    put<W>(D[1], move<W>(axis_a));      // move.w  #axis_a,d1
    put<W>(D[2], move<W>(kTextAxisB));  // move.w  #$600,d2
    JSR(ret, print_text_count);         // jsr     print_text_count
}

GAME_ROUTINE(0x048FA2, stage_text_panel) {
    tst<W>(rd<W>(ram_panel_flags));  // tst.w   $101294
    if (cc_ne()) HELPER(cover_grid(0x048FCA));
    tst<W>(rd<W>(ram_text_panel));  // .text: tst.w $101296
    if (cc_eq()) RTS();             // beq.s   .rts
    tst<W>(rd<W>(ram_set_piece));   // tst.w   $10dd12
    if (cc_ne()) {                  // beq.s   .run
        clr<W>(ram_text_panel);     // clr.w   $101296
        RTS();                      // rts
    }
    put<W>(D[0], move<W>(rd<W>(ram_intro_timer)));              // .run: move.w $10dd08,d0
    put(D[6], moveq(0));                                        // moveq   #0,d6
    cmp<W>(overlay::intro_erase_from, D[0]);                    // cmpi.w  #300,d0
    if (cc_ge()) {                                              // blt.s   .first
        put<W>(D[6], move<W>(D[0]));                            // move.w  d0,d6
        put<W>(D[6], sub<W>(overlay::intro_erase_from, D[6]));  // subi.w  #300,d6
    }
    tst<W>(D[0]);                                                   // .first: tst.w d0
    if (cc_eq()) {                                                  // bne.s   .show
        A[0] = rd<L>(ram_stage_order_ptr);                          // movea.l $1025a8,a0
        wr<W>(ram_intro_id, move<W>(rd<W>(A[0])));                  // move.w  (a0),$10dd0c
        wr<W>(ram_intro_number, move<W>(rd<W>(ram_stage_number)));  // move.w  $1025a6,$10dd0e
        cmp<W>(4, rd<W>(ram_intro_number));                         // cmpi.w  #4,$10dd0e
        if (cc_ge()) {                                              // blt.s   .show
            clr<W>(ram_text_panel);                                 // clr.w   $101296
            RTS();                                                  // rts
        }
    }
    put<W>(D[3], move<W>(kTextAttr));                             // .show: move.w #$130,d3
    cmp<W>(12, D[0]);                                             // cmpi.w  #12,d0
    if (cc_ge()) {                                                // blt.s   .lines
        cmp<W>(312, D[0]);                                        // cmpi.w  #312,d0
        if (cc_le()) {                                            // bgt.s   .lines
            put<W>(D[1], move<W>(0x4000));                        // move.w  #$4000,d1
            put<W>(D[2], move<W>(0x1C00));                        // move.w  #$1c00,d2
            put<W>(D[4], move<W>(0x00C9));                        // move.w  #$c9,d4
            put<W>(D[4], add<W>(rd<W>(ram_intro_number), D[4]));  // add.w   $10dd0e,d4
            put<W>(D[5], move<W>(sprite_entry::tiles_1x1));       // move.w  #$101,d5
            JSR(0x049018, sprite_put_regs_keep_a0);               // jsr     sprite_put_regs_keep_a0
        }
    }
    A[1] = rom_intro_title_text;  // .lines: lea $4911e,a1
    HELPER(intro_line(0x4200, 0x049028));
    put<W>(D[7], move<W>(rd<W>(ram_intro_id)));  // move.w  $10dd0c,d7
    put<W>(D[7], lsl<W>(3, D[7]));               // lsl.w   #3,d7
    A[0] = rom_intro_id_texts;                   // lea     $49348,a0
    adda_w(A[0], D[7]);                          // adda.w  d7,a0
    A[1] = rd<L>(postinc(A[0]));                 // movea.l (a0)+,a1
    HELPER(intro_line(0x3A00, 0x04903E));
    A[1] = rd<L>(postinc(A[0]));  // movea.l (a0)+,a1
    HELPER(intro_line(0x3600, 0x04904C));
    put<W>(D[7], move<W>(rd<W>(ram_intro_number)));  // move.w  $10dd0e,d7
    put(D[7], mulu(20, D[7]));                       // mulu.w  #20,d7
    A[0] = rom_intro_number_texts;                   // lea     $49388,a0
    adda_w(A[0], D[7]);                              // adda.w  d7,a0
    for (uint32_t i = 0; i < 5; ++i) {
        A[1] = rd<L>(postinc(A[0]));  // movea.l (a0)+,a1
        HELPER(intro_line(kNumberLinesA[i], 0x049068 + 14 * i));
    }
    rmw<W>(ram_intro_timer, add<W>, 1);                     // addq.w  #1,$10dd08
    cmp<W>(overlay::intro_length, rd<W>(ram_intro_timer));  // cmpi.w  #340,$10dd08
    if (cc_eq()) clr<W>(ram_text_panel);                    // bne.s .rts / clr.w $101296
    RTS();                                                  // .rts: rts
}

// ---- Zoom panel --------------------------------------------------------------

// The 20 entries at A6: positions, codes, styles and their start zooms.
static void zoom_panel_build() {
    A[0] = A[6];                    // movea.l a6,a0
    put(D[5], moveq(0));            // moveq   #0,d5
    put<W>(D[2], move<W>(0xF600));  // move.w  #$f600,d2
    put(D[7], moveq(3));            // moveq   #3,d7
    do {
        put<W>(D[1], move<W>(0xF600));  // .row: move.w #$f600,d1
        put(D[6], moveq(4));            // moveq   #4,d6
        do {
            wr<W>(A[0] + overlay::zoom::state, move<W>(overlay::zoom::built));  // .entry: move.w #$8100,(a0)
            wr<W>(A[0] + overlay::zoom::pos_a, move<W>(D[1]));                  // move.w  d1,2(a0)
            wr<W>(A[0] + overlay::zoom::pos_b, move<W>(D[2]));                  // move.w  d2,4(a0)
            btst<L>(0, D[5]);                                                   // btst    #0,d5
            if (cc_eq()) {                                                      // bne.s   .odd
                wr<L>(A[0] + overlay::zoom::zoom_a, move<L>(0x00010000));       // move.l  #$10000,6(a0)
                wr<W>(A[0] + overlay::zoom::code, move<W>(0xAF1E));             // move.w  #$af1e,10(a0)
                wr<W>(A[0] + overlay::zoom::style, move<W>(1));                 // move.w  #1,12(a0)
            } else {
                wr<L>(A[0] + overlay::zoom::zoom_a, move<L>(0x00000001));  // .odd: move.l #1,6(a0)
                wr<W>(A[0] + overlay::zoom::code, move<W>(0xAF37));        // move.w  #$af37,10(a0)
                clr<W>(A[0] + overlay::zoom::style);                       // clr.w   12(a0)
            }
            cmp<W>(kModeZoomFast, rd<W>(ram_game_mode));                        // .mode: cmpi.w #4,$10240a
            if (cc_eq()) wr<L>(A[0] + overlay::zoom::zoom_a, move<L>(0x0100));  // bne.s / move.l #$100,6(a0)
            put<W>(D[5], add<W>(1, D[5]));                                      // addq.w  #1,d5
            A[0] += overlay::zoom::size;                                        // lea     16(a0),a0
            put<W>(D[1], add<W>(0x1400, D[1]));                                 // addi.w  #$1400,d1
        } while (dbra(D[6]));                                                   // dbra    d6,.entry
        put<W>(D[2], add<W>(0x1400, D[2]));                                     // addi.w  #$1400,d2
    } while (dbra(D[7]));                                                       // dbra    d7,.row
}

// The zoom word at A0 + first grows by 0x10 until it is 1:1, then the one
// at A0 + second by 0x20 up to 1:1. The second axis starts at 1, not 0,
// so a plain += 0x20 would pass 0x0100 and the entry (and with entry 0 the
// panel) would never count as closed: the step stops at 0x0100.
static void zoom_close_step(uint32_t first, uint32_t second) {
    cmp<W>(0x0100, rd<W>(A[0] + first));     // cmpi.w  #$100,first(a0)
    if (cc_ne()) {                           // beq.s   .second
        rmw<W>(A[0] + first, add<W>, 0x10);  // addi.w  #$10,first(a0)
        return;                              // bra.s   .next
    }
    put<W>(D[0], move<W>(rd<W>(A[0] + second)));  // .second: move.w second(a0),d0
    put<W>(D[0], add<W>(0x20, D[0]));             // addi.w  #$20,d0
    cmp<W>(0x0100, D[0]);                         // cmpi.w  #$100,d0
    if (cc_hi()) put<W>(D[0], move<W>(0x0100));   // bls.s .store / move.w #$100,d0
    wr<W>(A[0] + second, move<W>(D[0]));          // .store: move.w d0,second(a0)
}

// Opening: the zoom word at A0 + first shrinks by 8 to 1 (a value under 8
// becomes 1), then the one at A0 + second by 0x20 per frame.
static void zoom_open_step(uint32_t first, uint32_t second) {
    put<W>(D[0], move<W>(rd<W>(A[0] + first)));  // move.w  first(a0),d0
    cmp<W>(1, D[0]);                             // cmpi.w  #1,d0
    if (cc_eq()) {                               // bne.s   .first
        rmw<W>(A[0] + second, sub<W>, 0x20);     // subi.w  #$20,second(a0)
        return;                                  // bra.s   .next
    }
    cmp<W>(8, D[0]);               // .first: cmpi.w #8,d0
    if (cc_cs()) {                 // bcc.s   .minus
        put<W>(D[0], move<W>(1));  // move.w  #1,d0
    } else {
        put<W>(D[0], sub<W>(8, D[0]));  // .minus: subq.w #8,d0
    }
    wr<W>(A[0] + first, move<W>(D[0]));  // move.w  d0,first(a0)
}

// Every entry stepped, closing or opening, by its style.
static void zoom_step_all(bool opening) {
    A[0] = A[6];                                  // movea.l a6,a0
    put(D[7], moveq(overlay::zoom_entries - 1));  // moveq   #19,d7
    do {
        tst<W>(rd<W>(A[0] + overlay::zoom::style));  // .step: tst.w 12(a0)
        bool style1 = cc_ne();                       // beq.s   .style0
        if (opening) {
            if (style1) zoom_open_step(overlay::zoom::zoom_a, overlay::zoom::zoom_b);
            else zoom_open_step(overlay::zoom::zoom_b, overlay::zoom::zoom_a);
        } else {
            if (style1) zoom_close_step(overlay::zoom::zoom_b, overlay::zoom::zoom_a);
            else zoom_close_step(overlay::zoom::zoom_a, overlay::zoom::zoom_b);
        }
        A[0] += overlay::zoom::size;  // .next: lea 16(a0),a0
    } while (dbra(D[7]));             // dbra    d7,.step
}

static void zoom_panel_draw() {
    A[0] = A[6];                                  // .draw: movea.l a6,a0
    put<W>(D[3], move<W>(0x0F30));                // move.w  #$f30,d3
    put<W>(D[5], move<W>(0x0505));                // move.w  #$505,d5
    put(D[7], moveq(overlay::zoom_entries - 1));  // moveq   #19,d7
    do {
        put<W>(D[1], move<W>(rd<W>(A[0] + overlay::zoom::pos_a)));  // .sprite: move.w 2(a0),d1
        put<W>(D[2], move<W>(rd<W>(A[0] + overlay::zoom::pos_b)));  // move.w  4(a0),d2
        put(D[6], move<L>(rd<L>(A[0] + overlay::zoom::zoom_a)));    // move.l  6(a0),d6
        put<W>(D[4], move<W>(rd<W>(A[0] + overlay::zoom::code)));   // move.w  10(a0),d4
        JSR(0x049A66, sprite_put_regs_zoom_keep);                   // jsr     sprite_put_regs_zoom_keep
        A[0] += overlay::zoom::size;                                // lea     16(a0),a0
    } while (dbra(D[7]));                                           // dbra    d7,.sprite
}

GAME_ROUTINE(0x04983C, zoom_panel_update) {
    push(move<L>(A[6]));      // move.l  a6,-(sp)
    A[6] = ram_sprite_block;  // lea     $1025b4,a6
    tst<W>(rd<W>(A[6]));      // tst.w   (a6)
    bool draw = false;
    if (cc_ne()) {                                       // beq.s   .out
        btst<B>(overlay::zoom::built_bit, rd<B>(A[6]));  // btst    #0,(a6)
        if (cc_eq()) {                                   // bne.s   .built
            zoom_panel_build();
        } else {
            btst<B>(overlay::zoom::opening_bit, rd<B>(A[6]));                          // .built: btst #1,(a6)
            if (cc_eq()) {                                                             // bne.s   .opening
                cmp<L>(sprite_entry::zoom_1to1, rd<L>(A[6] + overlay::zoom::zoom_a));  // cmpi.l #$1000100,6(a6)
                if (cc_eq()) {                                                         // bne.s   .close
                    cmp<W>(kModeSelect, rd<W>(ram_game_mode));                         // cmpi.w  #11,$10240a
                    if (cc_ne()) wr<W>(ram_game_active, move<W>(1));                   // beq.s / move.w #1,$1025ac
                } else {
                    cmp<W>(kModeZoomFast, rd<W>(ram_game_mode));      // .close: cmpi.w #4,$10240a
                    if (cc_eq()) {                                    // bne.s   .styles
                        A[0] = A[6];                                  // movea.l a6,a0
                        put(D[7], moveq(overlay::zoom_entries - 1));  // moveq   #19,d7
                        do {
                            rmw<W>(A[0] + overlay::zoom::zoom_a, add<W>, 0x10);  // .fast: addi.w #$10,6(a0)
                            A[0] += overlay::zoom::size;                         // lea     16(a0),a0
                        } while (dbra(D[7]));                                    // dbra    d7,.fast
                    } else {
                        zoom_step_all(false);
                    }
                }
                draw = true;
            } else {
                cmp<W>(kModeOpenB, rd<W>(ram_game_mode));  // .opening: cmpi.w #10,$10240a
                bool finish = false;
                if (cc_eq()) {                                    // bne.s   .open
                    tst<W>(rd<W>(A[6] + overlay::zoom::zoom_b));  // tst.w   8(a6)
                    if (cc_eq()) {                                // beq.s   .finish
                        finish = true;
                    } else {
                        A[0] = A[6];                                  // movea.l a6,a0
                        put(D[7], moveq(overlay::zoom_entries - 1));  // moveq   #19,d7
                        do {
                            rmw<W>(A[0] + overlay::zoom::zoom_b, sub<W>, 0x10);  // .shrink: subi.w #$10,8(a0)
                            A[0] += overlay::zoom::size;                         // lea     16(a0),a0
                        } while (dbra(D[7]));                                    // dbra    d7,.shrink
                        draw = true;
                    }
                } else {
                    cmp<W>(kStageIdEdges, rd<W>(ram_stage_id));                  // .open: cmpi.w #4,$102566
                    if (cc_eq()) wr<W>(ram_player_edge_flags, move<W>(0x0080));  // bne.s / move.w #$80,$10449a
                    cmp<L>(0x00010000, rd<L>(A[6] + overlay::zoom::zoom_a));     // cmpi.l  #$10000,6(a6)
                    if (cc_eq()) {                                               // beq.s   .finish
                        finish = true;
                    } else {
                        zoom_step_all(true);
                        draw = true;
                    }
                }
                if (finish) {
                    cmp<W>(kStageIdEdges, rd<W>(ram_stage_id));   // .finish: cmpi.w #4,$102566
                    if (cc_eq()) clr<W>(ram_player_edge_flags);   // bne.s / clr.w $10449a
                    A[0] = A[6];                                  // movea.l a6,a0
                    put(D[7], moveq(overlay::zoom_entries - 1));  // moveq   #19,d7
                    do {
                        clr<W>(A[0]);                 // .off: clr.w (a0)
                        A[0] += overlay::zoom::size;  // lea     16(a0),a0
                    } while (dbra(D[7]));             // dbra    d7,.off
                }
            }
        }
    }
    if (draw) HELPER(zoom_panel_draw());
    A[6] = pop<L>();  // .out: movea.l (sp)+,a6
    RTS();            // rts
}

// ---- Markers -----------------------------------------------------------------

GAME_ROUTINE(0x049A76, marker_add) {
    A[0] = ram_intro_markers;                     // lea     $10dbac,a0
    put(D[0], moveq(overlay::marker_count - 1));  // moveq   #39,d0
    do {
        tst<W>(rd<W>(A[0]));                                  // .find: tst.w (a0)
        if (cc_eq()) {                                        // bne.s   .used
            wr<L>(A[0], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),(a0)
            RTS();                                            // rts
        }
        A[0] += 4;         // .used: addq.l #4,a0
    } while (dbra(D[0]));  // dbra    d0,.find
    RTS();                 // rts
}

GAME_ROUTINE(0x049A94, markers_update) {
    A[1] = rd<L>(ram_staged_ptr_d0);              // movea.l $1011d0,a1
    put<W>(D[3], move<W>(0x1630));                // move.w  #$1630,d3
    put<W>(D[4], move<W>(0x9729));                // move.w  #$9729,d4
    put<W>(D[5], move<W>(0x0301));                // move.w  #$301,d5
    put(D[6], move<L>(sprite_entry::zoom_1to1));  // move.l  #$1000100,d6
    put<W>(D[7], move<W>(rd<W>(ram_pan_step)));   // move.w  $10dd22,d7
    A[0] = ram_intro_markers;                     // lea     $10dbac,a0
    put(D[0], moveq(overlay::marker_count - 1));  // moveq   #39,d0
    do {
        tst<W>(rd<W>(A[0]));                             // .slot: tst.w (a0)
        if (cc_ne()) {                                   // beq.s   .next
            rmw<W>(A[0], sub<W>, 0x0500);                // subi.w  #$500,(a0)
            rmw<W>(A[0] + 2, sub<W>, D[7]);              // sub.w   d7,2(a0)
            tst<W>(rd<W>(ram_frame_parity));             // tst.w   $1011f4
            if (cc_ne()) {                               // beq.s   .next
                put<W>(D[1], move<W>(rd<W>(A[0])));      // move.w  (a0),d1
                put<W>(D[1], sub<W>(0x0600, D[1]));      // subi.w  #$600,d1
                put<W>(D[2], move<W>(rd<W>(A[0] + 2)));  // move.w  2(a0),d2
                put<W>(D[2], sub<W>(0x0200, D[2]));      // subi.w  #$200,d2
                cmp<W>(0xF400, D[1]);                    // cmpi.w  #-$c00,d1
                if (cc_le()) {                           // bgt.s   .draw
                    clr<W>(A[0]);                        // clr.w   (a0)
                } else {
                    wr<W>(postinc(A[1]), move<W>(D[1]));  // .draw: move.w d1,(a1)+
                    wr<W>(postinc(A[1]), move<W>(D[2]));  // move.w  d2,(a1)+
                    wr<W>(postinc(A[1]), move<W>(D[3]));  // move.w  d3,(a1)+
                    wr<W>(postinc(A[1]), move<W>(D[4]));  // move.w  d4,(a1)+
                    wr<L>(postinc(A[1]), move<L>(D[6]));  // move.l  d6,(a1)+
                    wr<W>(postinc(A[1]), move<W>(D[5]));  // move.w  d5,(a1)+
                }
            }
        }
        A[0] += 4;                            // .next: addq.l #4,a0
    } while (dbra(D[0]));                     // dbra    d0,.slot
    wr<L>(ram_staged_ptr_d0, move<L>(A[1]));  // move.l  a1,$1011d0
    clr<L>(A[1] + staged_entry::attr);        // clr.l   4(a1)
    RTS();                                    // rts
}

}  // namespace game
