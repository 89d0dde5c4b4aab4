// The players' status display during a game: for each player a five-cell
// power gauge, an icon with a counter beside it, a row of lives and stock
// icons, and a shot-stock bar, all rebuilt every frame from the player
// variables. The display slides along axis A with the large-enemy gauge and
// with the HUD offsets.
#include "game/library/palette_records.h"
#include "game/library/pool_records.h"
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {

constexpr uint16_t kD1D4 = d_regs(1, 4);

// What differs between the two players' blocks, with the return addresses
// of their calls.
struct StatusSide {
    uint32_t lives, stock, counter, blink, player;
    uint16_t icon_y;    // status Y before the HUD slide
    bool y_added;       // P2's Y adds the HUD's axis-B slide, P1's subtracts it
    uint16_t row_y;     // Y of the icon row before the HUD slide
    uint16_t row_step;  // +0x400 for P1, -0x400 for P2
    uint32_t ret_icon, ret_bcd, ret_digits, ret_lives, ret_stock;
};

constexpr StatusSide kStatusP1{ram_lives_p1,
                               ram_stock_p1,
                               ram_bonus_counter_p1,
                               ram_player_gauge,
                               ram_player1,
                               0x0080,
                               false,
                               0x00C0,
                               0x0400,
                               0x04F7B6,
                               0x04F7EA,
                               0x04F7F8,
                               0x04F84A,
                               0x04F86A};
constexpr StatusSide kStatusP2{ram_lives_p2,
                               ram_stock_p2,
                               ram_bonus_counter_p2,
                               ram_player_gauge + 2,
                               ram_player2,
                               0x2F80,
                               true,
                               0x3780,
                               0xFC00,
                               0x04F93E,
                               0x04F972,
                               0x04F980,
                               0x04F9DA,
                               0x04F9FA};

struct GaugeSide {
    uint32_t meter;
    uint16_t attribute, first_y, step;
    uint32_t ret;
};

constexpr GaugeSide kGaugeP1{ram_meter_p1, 0x0930, 0x0A00, 0x0400, 0x04F8CE};
constexpr GaugeSide kGaugeP2{ram_meter_p2, 0x0934, 0x2E00, 0xFC00, 0x04FA5E};

struct BarSide {
    uint32_t lives, count_ptr, list;
    uint16_t fill_base, empty_base, y;
};

constexpr BarSide kBarP1{ram_lives_p1, ram_shot_count_p1, ram_shots_b1, 0x95AD, 0x960D, 0x0000};
constexpr BarSide kBarP2{ram_lives_p2, ram_shot_count_p2, ram_shots_b2, 0x95DD, 0x963A, 0x3000};

}  // namespace

// Y of a status line: base - the HUD's axis-B slide (P1) or + it (P2).
static void status_y(const StatusSide& s, uint16_t base) {
    put<W>(D[2], move<W>(base));                                  // move.w  #base,d2
    if (s.y_added) put<W>(D[2], add<W>(rd<W>(ram_hud_y), D[2]));  // add.w ram_hud_offset+4,d2
    else put<W>(D[2], sub<W>(rd<W>(ram_hud_y), D[2]));            // sub.w   ram_hud_offset+4,d2
}

// The icon row: lives icons (one fewer while the second presence bit is set
// and the lives are 7 or fewer), then the stock icons beyond them.
static void icon_row(const StatusSide& s) {
    put<W>(D[1], move<W>(gauge::strip_x));               // move.w  #$48c0,d1
    put<W>(D[1], sub<W>(rd<W>(ram_gauge_slide), D[1]));  // sub.w   ram_enemy_gauge+16,d1
    status_y(s, s.row_y);
    put<W>(D[3], move<W>(0x0930));          // move.w  #$930,d3
    put<W>(D[0], move<W>(rd<W>(s.lives)));  // move.w  lives,d0
    cmp<W>(7, D[0]);                        // cmpi.w  #7,d0
    if (cc_hi()) {                          // bls.s   .few
        put(D[0], moveq(7));                // moveq   #7,d0
    } else {
        btst<B>(0, rd<B>(s.player));                 // btst    #0,player
        if (cc_ne()) put<W>(D[0], sub<W>(1, D[0]));  // beq.s / subq.w #1,d0
    }
    put<W>(D[6], move<W>(rd<W>(s.stock)));          // move.w  stock,d6
    cmp<W>(7, D[6]);                                // cmpi.w  #7,d6
    if (cc_hi()) put(D[6], moveq(7));               // bls.s / moveq #7,d6
    put<W>(D[6], sub<W>(D[0], D[6]));               // sub.w   d0,d6
    put<W>(D[4], move<W>(rd<W>(ram_cycle_lives)));  // move.w  ram_cycle_counters+8,d4
    put<W>(D[0], sub<W>(1, D[0]));                  // subq.w  #1,d0
    if (cc_pl()) {                                  // bmi.s   .stock
        do {
            JSR(s.ret_lives, sprite_put_regs_keep_a0);  // jsr     sprite_put_regs_keep_a0
            put<W>(D[2], add<W>(s.row_step, D[2]));     // addi.w  #step,d2
        } while (dbra(D[0]));                           // dbra    d0,.lives
    }
    tst<W>(D[6]);                   // tst.w   d6
    if (cc_le()) return;            // ble.s   .done
    put<W>(D[6], sub<W>(1, D[6]));  // subq.w  #1,d6
    put<W>(D[4], move<W>(0x9732));  // move.w  #$9732,d4
    do {
        JSR(s.ret_stock, sprite_put_regs_keep_a0);  // jsr     sprite_put_regs_keep_a0
        put<W>(D[2], add<W>(s.row_step, D[2]));     // addi.w  #step,d2
    } while (dbra(D[6]));                           // dbra    d6,.stock
}

// The status icon with its counter, then (unless the demo hides P2's) the
// icon row.
static void player_status(const StatusSide& s, bool row_shown_in_demo) {
    put<W>(D[1], move<W>(0x4480));                       // move.w  #$4480,d1
    put<W>(D[1], sub<W>(rd<W>(ram_gauge_slide), D[1]));  // sub.w   ram_enemy_gauge+16,d1
    status_y(s, s.icon_y);
    put<W>(D[3], move<W>(0x1830));                 // move.w  #$1830,d3
    put<W>(D[7], move<W>(0x0130));                 // move.w  #$130,d7
    tst<W>(rd<W>(s.blink));                        // tst.w   player_gauge
    if (cc_ne()) {                                 // beq.s   .steady
        btst<B>(1, rd<B>(ram_frame_counter + 1));  // btst    #1,ram_frame_counter+1
        if (cc_eq()) {                             // bne.s   .steady
            put<W>(D[3], move<W>(0x1D30));         // move.w  #$1d30,d3
            put<W>(D[7], move<W>(0x3F30));         // move.w  #$3f30,d7
        }
    }
    put<W>(D[4], move<W>(rd<W>(ram_cycle_status)));   // move.w  ram_cycle_counters+14,d4
    put<W>(D[5], move<W>(0x0101));                    // move.w  #$101,d5
    JSR(s.ret_icon, sprite_put_regs_keep_a0);         // jsr     sprite_put_regs_keep_a0
    put<W>(D[3], move<W>(D[7]));                      // move.w  d7,d3
    put<W>(D[0], move<W>(rd<W>(s.counter)));          // move.w  counter,d0
    put<W>(D[2], add<W>(0x0500, D[2]));               // addi.w  #$500,d2
    cmp<W>(9, D[0]);                                  // cmpi.w  #9,d0
    if (cc_hi()) put<W>(D[2], add<W>(0x0200, D[2]));  // bls.s / addi.w #$200,d2
    cmp<W>(99, D[0]);                                 // cmpi.w  #99,d0
    if (cc_hi()) put<W>(D[2], add<W>(0x0200, D[2]));  // bls.s / addi.w #$200,d2
    movem_to_predec<L>(kD1D4, A[7]);                  // movem.l d1-d4,-(sp)
    JSR(s.ret_bcd, bin_to_bcd);                       // jsr     bin_to_bcd
    put(D[0], move<L>(D[2]));                         // move.l  d2,d0
    movem_from_postinc<L>(kD1D4, A[7]);               // movem.l (sp)+,d1-d4
    put<W>(D[6], move<W>(0x0058));                    // move.w  #$58,d6
    JSR(s.ret_digits, draw_bcd_right);                // jsr     draw_bcd_right
    if (!row_shown_in_demo) {
        tst<B>(rd<B>(ram_game_flags_low));  // tst.b   ram_game_flags+1
        if (cc_mi()) return;                // bmi.s   .no_row
    }
    HELPER(icon_row(s));
}

// Five power cells from the meter word: full at 800 a cell, sixteen fill
// levels below, empty once the meter has run out.
static void power_gauge(const GaugeSide& g) {
    put<W>(D[7], move<W>(rd<W>(g.meter)));         // move.w  meter,d7
    put<W>(D[1], move<W>(0xFFC0));                 // move.w  #-$40,d1
    put<W>(D[1], sub<W>(rd<W>(ram_hud_x), D[1]));  // sub.w   ram_hud_offset+2,d1
    put<W>(D[2], move<W>(g.first_y));              // move.w  #y,d2
    put<W>(D[3], move<W>(g.attribute));            // move.w  #attr,d3
    put<W>(D[5], move<W>(0x0101));                 // move.w  #$101,d5
    put(D[6], moveq(4));                           // moveq   #4,d6
    do {
        tst<W>(D[7]);                       // tst.w   d7
        if (cc_le()) {                      // bgt.s   .filled
            put<W>(D[4], move<W>(0x043B));  // move.w  #$43b,d4
        } else {
            cmp<W>(800, D[7]);                                       // cmpi.w  #800,d7
            if (cc_cc()) {                                           // bcs.s   .part
                put<W>(D[4], move<W>(0x03FB));                       // move.w  #$3fb,d4
                put<W>(D[4], add<W>(rd<W>(ram_gauge_cycle), D[4]));  // add.w ram_gauge_cycle,d4
                put<W>(D[7], sub<W>(800, D[7]));                     // subi.w  #800,d7
            } else {
                put(D[0], moveq(50));           // moveq   #50,d0
                put<W>(D[4], move<W>(0x040B));  // move.w  #$40b,d4
                do {
                    put<W>(D[4], sub<W>(1, D[4]));                   // subq.w  #1,d4
                    put<W>(D[7], sub<W>(D[0], D[7]));                // sub.w   d0,d7
                } while (cc_cc());                                   // bcc.s   .level
                put<W>(D[4], add<W>(rd<W>(ram_gauge_cycle), D[4]));  // add.w ram_gauge_cycle,d4
            }
        }
        JSR(g.ret, sprite_put_regs_keep_a0);  // jsr     sprite_put_regs_keep_a0
        put<W>(D[2], add<W>(g.step, D[2]));   // addi.w  #step,d2
    } while (dbra(D[6]));                     // dbra    d6,.cell
}

// A player's shot-stock bar code in D4: the fixed code without lives, else
// three steps per scanned shot record and three more per record in use.
static void shot_bar_code(const BarSide& b) {
    put<W>(D[4], move<W>(b.fill_base));    // move.w  #fill,d4
    tst<W>(rd<W>(b.lives));                // tst.w   lives
    if (cc_eq()) return;                   // beq.s   .draw
    A[0] = rd<L>(b.count_ptr);             // movea.l shot_params,a0
    put<W>(D[0], move<W>(rd<W>(A[0])));    // move.w  (a0),d0
    tst<W>(rd<W>(ram_pool_level));         // tst.w   ram_pool_level
    if (cc_eq()) {                         // bne.s   .count
        cmp<W>(8, D[0]);                   // cmpi.w  #8,d0
        if (cc_hi()) put(D[0], moveq(8));  // bls.s / moveq #8,d0
    }
    put(D[6], moveq(0));                  // moveq   #0,d6  (sum)
    put<W>(D[7], move<W>(b.empty_base));  // move.w  #empty,d7
    A[1] = b.list;                        // lea     shot_list,a1
    do {
        tst<W>(rd<W>(A[1]));                         // tst.w   (a1)
        if (cc_mi()) put<W>(D[6], add<W>(3, D[6]));  // bpl.s / addq.w #3,d6
        put<W>(D[4], sub<W>(3, D[4]));               // subq.w  #3,d4
        put<W>(D[7], sub<W>(3, D[7]));               // subq.w  #3,d7
        A[1] += shot_record_size;                    // lea     48(a1),a1
    } while (dbra(D[0]));                            // dbra    d0,.record
    tst<W>(D[6]);                                    // tst.w   d6
    if (cc_ne()) {                                   // beq.s   .empty
        put<W>(D[4], add<W>(D[6], D[4]));            // add.w   d6,d4
        return;
    }
    put<W>(D[4], move<W>(D[7]));  // move.w  d7,d4
}

// The bar's place: X before the HUD slide, the side's Y, attribute and size.
static void shot_bar_place(const BarSide& b) {
    put<W>(D[1], move<W>(0xFFC0));                 // move.w  #-$40,d1
    put<W>(D[1], sub<W>(rd<W>(ram_hud_x), D[1]));  // sub.w   ram_hud_offset+2,d1
    put<W>(D[2], move<W>(b.y));                    // move.w  #y,d2
    put<W>(D[3], move<W>(0x0930));                 // move.w  #$930,d3
    put<W>(D[5], move<W>(0x0103));                 // move.w  #$103,d5
}

GAME_ROUTINE(0x04F738, player_status_draw) {
    put<W>(D[3], move<W>(0x0930));  // move.w  #$930,d3
    tst<W>(rd<W>(ram_lives_p1));    // tst.w   ram_lives_p1
    if (cc_ne()) {                  // beq.s   .p1_no_lives
        HELPER(player_status(kStatusP1, true));
        HELPER(power_gauge(kGaugeP1));
    } else {
        btst<B>(2, rd<B>(ram_play_flags));           // btst    #2,ram_play_flags
        if (cc_ne()) HELPER(power_gauge(kGaugeP1));  // beq.s   .p2
    }
    tst<W>(rd<W>(ram_lives_p2));  // tst.w   ram_lives_p1+2
    if (cc_ne()) {                // beq.s   .p2_no_lives
        HELPER(player_status(kStatusP2, false));
        HELPER(power_gauge(kGaugeP2));
    } else {
        btst<B>(3, rd<B>(ram_play_flags));           // btst    #3,ram_play_flags
        if (cc_ne()) HELPER(power_gauge(kGaugeP2));  // beq.s   .bars
    }
    put<W>(D[1], move<W>(0xFFC0));                 // move.w  #-$40,d1
    put<W>(D[1], sub<W>(rd<W>(ram_hud_x), D[1]));  // sub.w   ram_hud_offset+2,d1
    put<W>(D[2], move<W>(0x0800));                 // move.w  #$800,d2
    put<W>(D[3], move<W>(0x0930));                 // move.w  #$930,d3
    put<W>(D[4], move<W>(0x03D4));                 // move.w  #$3d4,d4
    put<W>(D[5], move<W>(0x010B));                 // move.w  #$10b,d5
    JSR(0x04FA8C, sprite_put_regs_keep_a0);        // jsr     sprite_put_regs_keep_a0
    shot_bar_code(kBarP1);
    shot_bar_place(kBarP1);
    JSR(0x04FADE, sprite_put_regs_keep_a0);  // jsr     sprite_put_regs_keep_a0
    shot_bar_code(kBarP2);
    shot_bar_place(kBarP2);
    TAIL(m68k_04FB28);
}

GAME_ROUTINE(0x04FB28, m68k_04FB28) { TAIL(sprite_put_regs_keep_a0); }

}  // namespace game
