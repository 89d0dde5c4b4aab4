// The large-enemy gauge: a strip of sprites along axis B at X 0x48C0 that
// shows a large enemy's remaining strength, as a bar of fifteen pieces or as
// phase blocks of three cells. The strip zooms open (axis B, then axis A)
// when the record becomes active and zooms shut (axis A, then axis B) once
// the value has run out; its slide word pushes the HUD aside meanwhile.
#include "game/library/palette_records.h"
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

// The strip zooms while it opens (opened bit clear) or once closing was
// asked for.
static bool strip_zoomed() {
    btst<B>(gauge::bit_opened, rd<B>(A[6] + gauge::flags));  // btst    #4,(a6)
    if (cc_eq()) return true;                                // beq.s   .zoomed
    tst<B>(rd<B>(A[6] + gauge::close_flags));                // tst.b   1(a6)
    return cc_mi();                                          // bmi.s   .zoomed
}

// The value's flag: closing is asked for once the value is negative. D7 :=
// the value.
static void load_gauge_value() {
    put(D[7], move<L>(rd<L>(A[6] + gauge::value)));                               // move.l  2(a6),d7
    if (cc_mi()) rmw<B>(A[6] + gauge::close_flags, bset<B>, gauge::bit_closing);  // bpl.s / bset #7,1(a6)
}

// A partial cell: D4 counts down once per unit still in D7, plus one; D7
// ends negative.
static void count_down_units() {
    put(D[0], move<L>(rd<L>(A[6] + gauge::unit)));  // move.l  6(a6),d0
    do {
        put<W>(D[4], sub<W>(1, D[4]));  // subq.w  #1,d4
        put(D[7], sub<L>(D[0], D[7]));  // sub.l   d0,d7
    } while (cc_cc());                  // bcc.s   .unit
}

GAME_ROUTINE(0x00C6B4, enemy_gauge_update) {
    tst<W>(rd<W>(ram_enemy_gauge));                          // tst.w   ram_enemy_gauge
    if (cc_pl()) RTS();                                      // bpl.s   .done
    A[6] = ram_enemy_gauge;                                  // lea     ram_enemy_gauge,a6
    btst<B>(gauge::bit_phases, rd<B>(A[6] + gauge::flags));  // btst    #2,(a6)
    if (cc_ne()) {                                           // beq.s   .bar
        BSR(0x00C6CE, gauge_phases_draw);                    // bsr.w   gauge_phases_draw
    } else {
        BSR(0x00C6D4, gauge_bar_draw);  // bsr.w   gauge_bar_draw
    }
    btst<B>(gauge::bit_opened, rd<B>(A[6] + gauge::flags));  // btst    #4,(a6)
    if (cc_eq()) {                                           // bne.s   .closing
        bool open_a = true;
        btst<B>(gauge::bit_b_open, rd<B>(A[6] + gauge::flags));      // btst   #5,(a6)
        if (cc_eq()) {                                               // bne.s   .open_a
            rmw<W>(A[6] + gauge::zoom_b, add<W>, gauge::zoom_step);  // addi.w #$10,14(a6)
            cmp<W>(0x00FF, rd<W>(A[6] + gauge::zoom_b));             // cmpi.w  #$ff,14(a6)
            open_a = cc_hi();                                        // bls.s   .closing
            if (open_a) {
                wr<W>(A[6] + gauge::zoom_b, move<W>(gauge::zoom_full));   // move.w #$100,14(a6)
                rmw<B>(A[6] + gauge::flags, bset<B>, gauge::bit_b_open);  // bset #5,(a6)
            }
        }
        if (open_a) {
            rmw<W>(A[6] + gauge::zoom_a, add<W>, gauge::zoom_step);       // addi.w #$10,12(a6)
            cmp<W>(0x00FF, rd<W>(A[6] + gauge::zoom_a));                  // cmpi.w  #$ff,12(a6)
            if (cc_hi()) {                                                // bls.s   .closing
                wr<W>(A[6] + gauge::zoom_a, move<W>(gauge::zoom_full));   // move.w #$100,12(a6)
                rmw<B>(A[6] + gauge::flags, bset<B>, gauge::bit_opened);  // bset #4,(a6)
            }
        }
    }
    tst<B>(rd<B>(A[6] + gauge::close_flags));                          // tst.b   1(a6)
    if (cc_mi()) {                                                     // bpl.s   .slide
        btst<B>(gauge::bit_closed, rd<B>(A[6] + gauge::close_flags));  // btst #4,1(a6)
        if (cc_eq()) {                                                 // bne.s   .slide
            bool close_b = true;
            btst<B>(gauge::bit_a_closed, rd<B>(A[6] + gauge::close_flags));  // btst #5,1(a6)
            if (cc_eq()) {                                                   // bne.s   .close_b
                rmw<W>(A[6] + gauge::zoom_a, sub<W>, gauge::zoom_step);      // subi.w #$10,12(a6)
                close_b = cc_cs();                                           // bcc.s   .slide
                if (close_b) {
                    clr<W>(A[6] + gauge::zoom_a);                                     // clr.w   12(a6)
                    rmw<B>(A[6] + gauge::close_flags, bset<B>, gauge::bit_a_closed);  // bset #5,1(a6)
                }
            }
            if (close_b) {
                rmw<W>(A[6] + gauge::zoom_b, sub<W>, gauge::zoom_step);             // subi.w #$10,14(a6)
                if (cc_cs()) {                                                      // bcc.s   .slide
                    clr<W>(A[6] + gauge::zoom_b);                                   // clr.w   14(a6)
                    rmw<B>(A[6] + gauge::close_flags, bset<B>, gauge::bit_closed);  // bset #4,1(a6)
                    rmw<B>(A[6] + gauge::flags, bset<B>, gauge::bit_closed_all);    // bset #6,(a6)
                }
            }
        }
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + gauge::zoom_a)));       // move.w  12(a6),d0
    put<W>(D[0], add<W>(rd<W>(A[6] + gauge::zoom_b), D[0]));  // add.w  14(a6),d0
    put<W>(D[0], add<W>(D[0], D[0]));                         // add.w   d0,d0
    wr<W>(A[6] + gauge::slide, move<W>(D[0]));                // move.w  d0,16(a6)
    RTS();
}

GAME_ROUTINE(0x00C764, gauge_bar_draw) {
    load_gauge_value();
    put<W>(D[3], move<W>(gauge::attribute));        // move.w  #$930,d3
    put<W>(D[1], move<W>(gauge::strip_x));          // move.w  #$48c0,d1
    put<W>(D[5], move<W>(0x0101));                  // move.w  #$101,d5
    put<W>(D[2], clr<W>());                         // clr.w   d2
    put<W>(D[6], move<W>(gauge_piece::count - 1));  // move.w  #14,d6
    do {
        put<W>(D[0], move<W>(D[6]));                               // move.w  d6,d0
        put<W>(D[0], lsl<W>(2, D[0]));                             // lsl.w   #2,d0
        A[1] = rd<L>(rom_gauge_bar_pieces + sext<W>(D[0]));        // movea.l pieces(pc,d0.w),a1
        put<W>(D[4], move<W>(rd<W>(postinc(A[1]))));               // move.w  (a1)+,d4  (base code)
        tst<L>(D[7]);                                              // tst.l   d7
        if (cc_pl()) {                                             // bmi.s   .draw
            put<W>(D[0], move<W>(rd<W>(A[6] + gauge::unit_low)));  // move.w 8(a6),d0
            put(D[0], mulu(rd<W>(postinc(A[1])), D[0]));           // mulu.w  (a1)+,d0
            cmp<L>(D[7], D[0]);                                    // cmp.l   d7,d0
            if (cc_hi()) {                                         // bls.s   .full
                count_down_units();
            } else {
                put<W>(D[4], move<W>(rd<W>(A[1])));  // move.w  (a1),d4  (full code)
                put(D[7], sub<L>(D[0], D[7]));       // sub.l   d0,d7
            }
        }
        if (strip_zoomed()) {
            push(move<W>(D[6]));                              // move.w  d6,-(sp)
            put(D[6], move<L>(rd<L>(A[6] + gauge::zoom_a)));  // move.l  12(a6),d6
            JSR(0x00C7D8, sprite_put_regs_zoom_keep);         // jsr     sprite_put_regs_zoom_keep
            put<W>(D[6], move<W>(pop<W>()));                  // move.w  (sp)+,d6
        } else {
            JSR(0x00C7C6, sprite_put_regs_keep_a0);  // jsr     sprite_put_regs_keep_a0
        }
        put<W>(D[2], add<W>(gauge::cell_step, D[2]));  // addi.w  #$400,d2
    } while (dbra(D[6]));                              // dbra    d6,.piece
    RTS();
}

// The three cells of one phase block with the given codes, Y advancing.
// ret holds the return addresses of the three cell calls.
static void phase_block_cells(const uint16_t (&codes)[3], const uint32_t (&ret)[3]) {
    for (int i = 0; i < 3; ++i) {
        put<W>(D[4], move<W>(codes[i]));               // move.w  #code,d4
        BSR(ret[i], gauge_cell_draw);                  // bsr.w   gauge_cell_draw
        put<W>(D[2], add<W>(gauge::cell_step, D[2]));  // addi.w  #$400,d2
    }
}

// One cell of the current phase block: full when the value holds `units`
// more units, else the code counting down from `partial`.
static void current_phase_cell(uint32_t units, uint16_t partial, uint16_t full, uint32_t ret) {
    put(D[0], moveq(static_cast<int8_t>(units)));          // moveq   #units,d0
    put(D[0], mulu(rd<W>(A[6] + gauge::unit_low), D[0]));  // mulu.w  8(a6),d0
    cmp<L>(D[7], D[0]);                                    // cmp.l   d7,d0
    if (cc_hi()) {                                         // bls.s   .full
        put<W>(D[4], move<W>(partial));                    // move.w  #partial,d4
        count_down_units();
    } else {
        put<W>(D[4], move<W>(full));    // move.w  #full,d4
        put(D[7], sub<L>(D[0], D[7]));  // sub.l   d0,d7
    }
    BSR(ret, gauge_cell_draw);                     // bsr.w   gauge_cell_draw
    put<W>(D[2], add<W>(gauge::cell_step, D[2]));  // addi.w  #$400,d2
}

static void current_phase_block() {
    HELPER(current_phase_cell(13, 0xA2A8, 0xA29A, 0x00C8F0));
    // The middle cell holds 16 units, compared as the unit shifted left by 4.
    put<W>(D[4], move<W>(0xA2B8));                      // move.w  #$a2b8,d4
    tst<L>(D[7]);                                       // tst.l   d7
    if (cc_pl()) {                                      // bmi.s   .draw_middle
        put(D[0], move<L>(rd<L>(A[6] + gauge::unit)));  // move.l  6(a6),d0
        put(D[0], lsl<L>(4, D[0]));                     // lsl.l   #4,d0
        cmp<L>(D[0], D[7]);                             // cmp.l   d0,d7
        if (cc_cs()) {                                  // bcc.s   .middle_full
            count_down_units();
        } else {
            put<W>(D[4], move<W>(0xA2A8));  // move.w  #$a2a8,d4
            put(D[7], sub<L>(D[0], D[7]));  // sub.l   d0,d7
        }
    }
    BSR(0x00C91C, gauge_cell_draw);                    // bsr.w   gauge_cell_draw
    put<W>(D[2], add<W>(gauge::cell_step, D[2]));      // addi.w  #$400,d2
    tst<L>(D[7]);                                      // tst.l   d7
    if (cc_mi()) {                                     // bpl.s   .last_cell
        put<W>(D[4], move<W>(0xA2C5));                 // move.w  #$a2c5,d4
        BSR(0x00C948, gauge_cell_draw);                // bsr.w   gauge_cell_draw
        put<W>(D[2], add<W>(gauge::cell_step, D[2]));  // addi.w  #$400,d2
        return;
    }
    HELPER(current_phase_cell(12, 0xA2C5, 0xA2B9, 0x00C948));
}

GAME_ROUTINE(0x00C87A, gauge_phases_draw) {
    load_gauge_value();
    put<W>(D[3], move<W>(gauge::attribute));                  // move.w  #$930,d3
    put<W>(D[2], clr<W>());                                   // clr.w   d2
    put<W>(D[1], move<W>(gauge::strip_x));                    // move.w  #$48c0,d1
    put<W>(D[5], move<W>(0x0101));                            // move.w  #$101,d5
    put(D[0], moveq(0));                                      // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6] + gauge::phases_full)));  // move.b  10(a6),d0
    if (!cc_le()) {                                           // ble.s   .current
        put<W>(D[0], sub<W>(1, D[0]));                        // subq.w  #1,d0
        do {
            HELPER(phase_block_cells({0xA29A, 0xA2A8, 0xA2B9}, {0x00C8A6, 0x00C8B2, 0x00C8BE}));
        } while (dbra(D[0]));  // dbra    d0,.full_block
    }
    tst<L>(D[7]);                                                  // tst.l   d7
    if (cc_pl()) HELPER(current_phase_block());                    // bmi.w   .empty
    put(D[0], moveq(0));                                           // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6] + gauge::phases_all)));        // move.b  11(a6),d0
    put<B>(D[0], sub<B>(rd<B>(A[6] + gauge::phases_full), D[0]));  // sub.b 10(a6),d0
    if (cc_ne()) {                                                 // beq.s   .done
        put<W>(D[0], sub<W>(1, D[0]));                             // subq.w  #1,d0
        do {
            HELPER(phase_block_cells({0xA2A7, 0xA2B8, 0xA2C5}, {0x00C962, 0x00C96E, 0x00C97A}));
        } while (dbra(D[0]));  // dbra    d0,.empty_block
    }
    RTS();
}

// The exits at 0x00C9CC and 0x00C9D6 behind this routine are jumps to these
// two appenders.
GAME_ROUTINE(0x00C9BE, gauge_cell_draw) {
    if (!strip_zoomed()) TAIL(sprite_put_regs_keep_a0);  // jmp     sprite_put_regs_keep_a0
    put(D[6], move<L>(rd<L>(A[6] + gauge::zoom_a)));     // move.l  12(a6),d6
    TAIL(sprite_put_regs_zoom_keep);                     // jmp     sprite_put_regs_zoom_keep
}

}  // namespace game
