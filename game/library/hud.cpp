// The fixed on-screen furniture: the credit line of the attract and title
// screens, the insert-coin, start and join prompts, the players' shadows,
// the sprites of the game-start countdown, and the hit-box markers of the
// developer tools. Each routine computes positions, attributes and codes
// from work-RAM variables and hands one sprite at a time to an appender;
// none keeps state of its own.
#include "game/library/palette_records.h"
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

constexpr uint16_t kD2D4 = d_regs(2) | d_regs(4);
constexpr uint16_t kA2A3 = a_regs(2, 3);
constexpr uint16_t kA5A6 = a_regs(5, 6);

// ---- Credit line -----------------------------------------------------------

// X of the credit line: further along axis A while a game runs.
static void credit_line_x() {
    put<W>(D[1], move<W>(0x01C0));               // move.w  #$1c0,d1
    tst<W>(rd<W>(ram_game_active));              // tst.w   ram_game_active
    if (cc_ne()) put<W>(D[1], move<W>(0x0600));  // beq.s / move.w #$600,d1
}

GAME_ROUTINE(0x04F672, credit_label_draw) {
    credit_line_x();
    wr<W>(ram_credit_label_shown, move<W>(1));      // move.w  #1,ram_10122a
    put<W>(D[2], move<W>(0x1200));                  // move.w  #$1200,d2
    btst<B>(0, rd<B>(ram_settings_a_low));          // btst    #0,ram_settings_a+1
    if (cc_ne()) put<W>(D[2], move<W>(0x0E00));     // beq.s / move.w #$e00,d2
    put<W>(D[3], move<W>(0x0930));                  // move.w  #$930,d3
    put<W>(D[4], move<W>(rd<W>(ram_cycle_label)));  // move.w  ram_cycle_counters+10,d4
    put<W>(D[5], move<W>(0x0105));                  // move.w  #$105,d5
    TAIL(m68k_04F6AA);
}

GAME_ROUTINE(0x04F6AA, m68k_04F6AA) { TAIL(sprite_put_regs_keep_a0); }

GAME_ROUTINE(0x04F6B0, credit_count_draw) {
    credit_line_x();
    put<W>(D[3], move<W>(0x0930));                        // move.w  #$930,d3
    put<W>(D[4], move<W>(rd<W>(ram_credits)));            // move.w  ram_credits,d4
    put<W>(D[4], add<W>(0x0464, D[4]));                   // addi.w  #$464,d4
    put<W>(D[4], add<W>(rd<W>(ram_cycle_digits), D[4]));  // add.w   ram_cycle_counters+12,d4
    put<W>(D[5], move<W>(0x0101));                        // move.w  #$101,d5
    btst<B>(0, rd<B>(ram_settings_a_low));                // btst    #0,ram_settings_a+1
    if (cc_eq()) {                                        // bne.s   .three
        put<W>(D[2], move<W>(0x2600));                    // move.w  #$2600,d2
        TAIL(m68k_04F6E6);
    }
    put<W>(D[2], move<W>(0x2200));                        // move.w  #$2200,d2
    JSR(0x04F6F6, sprite_put_regs_keep_a0);               // jsr     sprite_put_regs_keep_a0
    put<W>(D[2], add<W>(0x0400, D[2]));                   // addi.w  #$400,d2
    put<W>(D[4], move<W>(0x00C7));                        // move.w  #$c7,d4
    JSR(0x04F704, sprite_put_regs_keep_a0);               // jsr     sprite_put_regs_keep_a0
    put<W>(D[2], add<W>(0x0400, D[2]));                   // addi.w  #$400,d2
    put<W>(D[4], move<W>(0x0466));                        // move.w  #$466,d4
    cmp<W>(8, rd<W>(ram_game_mode));                      // cmpi.w  #8,ram_game_mode
    if (cc_eq()) put<W>(D[4], move<W>(0x0465));           // bne.s / move.w #$465,d4
    put<W>(D[4], add<W>(rd<W>(ram_cycle_digits), D[4]));  // add.w   ram_cycle_counters+12,d4
    TAIL(m68k_04F720);
}

GAME_ROUTINE(0x04F6E6, m68k_04F6E6) { TAIL(sprite_put_regs_keep_a0); }
GAME_ROUTINE(0x04F720, m68k_04F720) { TAIL(sprite_put_regs_keep_a0); }

// ---- Prompts ---------------------------------------------------------------

GAME_ROUTINE(0x05076C, credit_prompt_draw) {
    put<W>(D[1], move<W>(0xFFC0));                 // move.w  #-$40,d1
    put<W>(D[1], sub<W>(rd<W>(ram_hud_x), D[1]));  // sub.w   ram_hud_offset+2,d1
    movem_to_predec<W>(kD2D4, A[7]);               // movem.w d2/d4,-(sp)
    put<W>(D[3], move<W>(0x0930));                 // move.w  #$930,d3
    put<W>(D[2], add<W>(D[5], D[2]));              // add.w   d5,d2
    put(D[5], moveq(0));                           // moveq   #0,d5
    btst<B>(0, rd<B>(ram_settings_a_low));         // btst    #0,ram_settings_a+1
    if (cc_ne()) put(D[5], moveq(1));              // beq.s / moveq #1,d5
    cmp<W>(rd<W>(ram_credits), D[5]);              // cmp.w   ram_credits,d5
    if (cc_cs()) {                                 // bcc.s   .one
        put<W>(D[4], move<W>(0x043B));             // move.w  #$43b,d4
        put<W>(D[5], move<W>(0x0101));             // move.w  #$101,d5
        static constexpr uint32_t kReturns[5] = {0x0507A4, 0x0507AE, 0x0507B8, 0x0507C2, 0x0507CC};
        for (uint32_t ret : kReturns) {
            JSR(ret, sprite_put_regs_keep_a0);   // jsr     sprite_put_regs_keep_a0
            put<W>(D[2], add<W>(0x0400, D[2]));  // addi.w  #$400,d2
        }
    } else {
        put<W>(D[4], move<W>(rd<W>(ram_cycle_prompt)));  // move.w  ram_cycle_counters+2,d4
        put<W>(D[5], move<W>(0x0105));                   // move.w  #$105,d5
        JSR(0x0507E2, sprite_put_regs_keep_a0);          // jsr     sprite_put_regs_keep_a0
    }
    movem_from_postinc<W>(kD2D4, A[7]);  // movem.w (sp)+,d2/d4
    RTS();
}

GAME_ROUTINE(0x0507E8, start_prompt_draw) {
    push(move<W>(D[3]));                                 // move.w  d3,-(sp)
    put<W>(D[1], move<W>(gauge::strip_x));               // move.w  #$48c0,d1
    put<W>(D[1], sub<W>(rd<W>(ram_gauge_slide), D[1]));  // sub.w   ram_enemy_gauge+16,d1
    put<W>(D[3], move<W>(0x0130));                       // move.w  #$130,d3
    put<W>(D[5], move<W>(0x0106));                       // move.w  #$106,d5
    put<W>(D[2], sub<W>(0x0C00, D[2]));                  // subi.w  #$c00,d2
    JSR(0x050806, sprite_put_regs_keep_a0);              // jsr     sprite_put_regs_keep_a0
    put<W>(D[3], move<W>(pop<W>()));                     // move.w  (sp)+,d3
    RTS();
}

GAME_ROUTINE(0x05080A, join_block_test) {
    static constexpr uint32_t kBlockers[4] = {ram_exit_flags, ram_game_over, ram_set_piece, ram_text_panel};
    bool blocked = false;
    for (uint32_t word : kBlockers) {
        tst<W>(rd<W>(word));  // tst.w   blocker
        if (cc_ne()) {        // bne.s   .blocked
            blocked = true;
            break;
        }
    }
    if (!blocked) {
        put<W>(D[0], move<W>(rd<W>(ram_game_flags)));  // move.w  ram_game_flags,d0
        put<W>(D[0], and_<W>(0x0300, D[0]));           // andi.w  #$300,d0
        if (cc_eq()) RTS();                            // beq.s   .free
    }
    put(D[0], moveq(0));            // moveq   #0,d0
    put<W>(D[0], sub<W>(1, D[0]));  // subq.w  #1,d0
    RTS();
}

GAME_ROUTINE(0x05083C, join_prompt_draw) {
    put<W>(D[1], move<W>(gauge::strip_x));               // move.w  #$48c0,d1
    put<W>(D[1], sub<W>(rd<W>(ram_gauge_slide), D[1]));  // sub.w   ram_enemy_gauge+16,d1
    put<W>(D[3], move<W>(0x0130));                       // move.w  #$130,d3
    put<W>(D[4], move<W>(rd<W>(ram_cycle_join)));        // move.w  ram_cycle_counters+6,d4
    put<W>(D[5], move<W>(0x0105));                       // move.w  #$105,d5
    TAIL(m68k_050854);
}

GAME_ROUTINE(0x050854, m68k_050854) { TAIL(sprite_put_regs); }

GAME_ROUTINE(0x05085A, credit_change_reset) {
    A[1] = ram_credits;                  // lea     ram_credits,a1
    put<W>(D[0], move<W>(rd<W>(A[1])));  // move.w  (a1),d0
    cmp<W>(rd<W>(A[1] + 2), D[0]);       // cmp.w   2(a1),d0
    if (cc_eq()) RTS();                  // beq.s   .same
    wr<W>(A[1] + 2, move<W>(D[0]));      // move.w  d0,2(a1)
    put(D[0], moveq(0));                 // moveq   #0,d0
    wr<W>(A[5] + 2, move<W>(D[0]));      // move.w  d0,2(a5)
    wr<W>(A[5] + 10, move<W>(D[0]));     // move.w  d0,10(a5)
    put(D[0], move<L>(0x01000100));      // move.l  #$1000100,d0
    wr<W>(A[5] + 34, move<W>(D[0]));     // move.w  d0,34(a5)
    wr<W>(A[5] + 38, move<W>(D[0]));     // move.w  d0,38(a5)
    put<W>(D[0], move<W>(0x055E));       // move.w  #$55e,d0
    wr<W>(A[5] + 26, move<W>(D[0]));     // move.w  d0,26(a5)
    wr<W>(A[5] + 32, move<W>(D[0]));     // move.w  d0,32(a5)
    RTS();
}

// ---- Shadows ---------------------------------------------------------------

// A player is shadowed while live, or while its second presence bit is set
// and byte +1 bit 7 is clear.
static bool player_shadowed() {
    tst<W>(rd<W>(A[6] + player::state));      // tst.w   (a6)
    if (cc_mi()) return true;                 // bmi.s   .draw
    btst<B>(0, rd<B>(A[6] + player::state));  // btst    #0,(a6)
    if (cc_eq()) return false;                // beq.s   .next
    btst<B>(7, rd<B>(A[6] + 1));              // btst    #7,1(a6)
    return cc_eq();                           // bne.s   .next
}

GAME_ROUTINE(0x050898, player_shadows_draw) {
    tst<W>(rd<W>(ram_frame_parity));                           // tst.w   ram_frame_parity
    if (cc_eq()) RTS();                                        // beq.s   .done
    cmp<W>(11, rd<W>(ram_game_mode));                          // cmpi.w  #11,ram_game_mode
    if (cc_eq()) RTS();                                        // beq.s   .done
    btst<B>(0, rd<B>(ram_game_flags));                         // btst    #0,ram_game_flags
    if (cc_ne()) RTS();                                        // bne.s   .done
    btst<B>(2, rd<B>(ram_game_flags));                         // btst    #2,ram_game_flags
    if (cc_ne()) RTS();                                        // bne.s   .done
    movem_to_predec<L>(kA5A6, A[7]);                           // movem.l a5-a6,-(sp)
    A[6] = ram_player1;                                        // lea     player1,a6
    A[5] = ram_player1_task;                                   // lea     task_slot_2,a5
    if (player_shadowed()) BSR(0x0508E4, player_shadow_draw);  // bsr.w player_shadow_draw
    A[6] = ram_player2;                                        // lea     player2,a6
    A[5] = ram_player2_task;                                   // lea     task_slot_3,a5
    if (player_shadowed()) BSR(0x050906, player_shadow_draw);  // bsr.w player_shadow_draw
    movem_from_postinc<L>(kA5A6, A[7]);                        // movem.l (sp)+,a5-a6
    RTS();
}

GAME_ROUTINE(0x050916, player_shadow_draw) {
    put<W>(D[0], move<W>(rd<W>(ram_stage_id)));             // move.w  ram_stage_id,d0
    put<W>(D[0], add<W>(D[0], D[0]));                       // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                       // add.w   d0,d0
    A[0] = rd<L>(rom_player_shadow_hooks + sext<W>(D[0]));  // movea.l hooks(pc,d0.w),a0
    put(D[0], move<L>(A[0]));                               // move.l  a0,d0
    cmp<L>(0xFFFFFFFF, D[0]);                               // cmpi.l  #-1,d0
    if (cc_eq()) RTS();                                     // beq.s   .done  (no shadows on this stage)
    tst<L>(D[0]);                                           // tst.l   d0
    if (cc_ne()) {                                          // beq.s   .draw
        put(D[0], moveq(4));                                // moveq   #4,d0
        JSR(0x05093A, tilemap_cell_at);                     // jsr     tilemap_cell_at
        JSR_COMPUTED(0x05093C, A[0]);                       // jsr     (a0)
        if (cc_cs()) RTS();                                 // bcs.s   .done
    }
    push(move<L>(rd<L>(A[6] + player::pos_a)));        // move.l  2(a6),-(sp)
    push(move<W>(rd<W>(A[6] + player_attr)));          // move.w  10(a6),-(sp)
    tst<W>(rd<W>(ram_exit_flags));                     // tst.w   ram_player_ctl+2
    if (cc_pl()) {                                     // bmi.s   .second_form
        wr<W>(A[6] + player_attr, move<W>(0x3C30));    // move.w  #$3c30,10(a6)
        rmw<W>(A[6] + player::pos_a, sub<W>, 0x1000);  // subi.w  #$1000,2(a6)
        rmw<W>(A[6] + player::pos_b, add<W>, 0x0800);  // addi.w  #$800,4(a6)
    } else {
        wr<W>(A[6] + player_attr, move<W>(0x3C20));    // move.w  #$3c20,10(a6)
        rmw<W>(A[6] + player::pos_a, sub<W>, 0x0800);  // subi.w  #$800,2(a6)
        rmw<W>(A[6] + player::pos_b, add<W>, 0x0400);  // addi.w  #$400,4(a6)
        put<W>(D[5], move<W>(rd<W>(ram_exit_zoom)));   // move.w  ram_player_ctl+4,d5
        put<W>(D[5], sub<W>(0x0080, D[5]));            // subi.w  #$80,d5
        put<W>(D[5], lsl<W>(3, D[5]));                 // lsl.w   #3,d5
        rmw<W>(A[6] + player::pos_b, add<W>, D[5]);    // add.w   d5,4(a6)
        put<W>(D[5], add<W>(D[5], D[5]));              // add.w   d5,d5
        rmw<W>(A[6] + player::pos_a, sub<W>, D[5]);    // sub.w   d5,2(a6)
    }
    put(D[6], move<L>(0x00800080));                  // move.l  #$800080,d6
    JSR(0x0509B4, sprite_put_object_zoom);           // jsr     sprite_put_object_zoom
    wr<W>(A[6] + player_attr, move<W>(pop<W>()));    // move.w  (sp)+,10(a6)
    wr<L>(A[6] + player::pos_a, move<L>(pop<L>()));  // move.l  (sp)+,2(a6)
    RTS();
}

GAME_ROUTINE(0x050A74, m68k_050A74) { TAIL(sprite_put_object); }
GAME_ROUTINE(0x050B68, m68k_050B68) { TAIL(sprite_put_regs); }
GAME_ROUTINE(0x050C96, m68k_050C96) { TAIL(sprite_put_regs); }
GAME_ROUTINE(0x050CC8, m68k_050CC8) { TAIL(m68k_050CDA); }
GAME_ROUTINE(0x050CD4, m68k_050CD4) { TAIL(sprite_put_object); }

// ---- Ship markers ----------------------------------------------------------

// The four markers of the ship's marker record at A3: one sprite at each
// word pair, less 0x200 on both axes.
static void marker_at(uint32_t pair) {
    put<W>(D[1], move<W>(rd<W>(A[3] + pair)));      // move.w  pair(a3),d1
    put<W>(D[2], move<W>(rd<W>(A[3] + pair + 2)));  // move.w  pair+2(a3),d2
    put<W>(D[1], sub<W>(0x0200, D[1]));             // subi.w  #$200,d1
    put<W>(D[2], sub<W>(0x0200, D[2]));             // subi.w  #$200,d2
}

GAME_ROUTINE(0x050CDA, m68k_050CDA) {
    tst<W>(rd<W>(ram_frame_parity));                                   // tst.w   ram_frame_parity
    if (cc_ne()) RTS();                                                // bne.s   .done
    movem_to_predec<L>(kA2A3, A[7]);                                   // movem.l a2-a3,-(sp)
    put<W>(D[0], move<W>(rd<W>(A[6] + player_ship_choice)));           // move.w 28(a6),d0
    put<W>(D[0], add<W>(D[0], D[0]));                                  // add.w   d0,d0
    JSR_COMPUTED(0x050CF6, rom_ship_marker_routines + sext<W>(D[0]));  // jsr ships(pc,d0.w)
    tst<W>(D[7]);                                                      // tst.w   d7
    if (cc_mi()) {                                                     // bpl.s   .markers
        movem_from_postinc<L>(kA2A3, A[7]);                            // movem.l (sp)+,a2-a3
        RTS();
    }
    put<W>(D[4], move<W>(rd<W>(ram_frame_counter)));  // move.w  ram_frame_counter,d4
    put<W>(D[4], and_<W>(0x0006, D[4]));              // andi.w  #6,d4
    put<W>(D[4], lsr<W>(1, D[4]));                    // lsr.w   #1,d4
    put<W>(D[4], add<W>(0x5AEA, D[4]));               // addi.w  #$5aea,d4
    put<W>(D[3], move<W>(0x1430));                    // move.w  #$1430,d3
    put<W>(D[5], move<W>(0x0101));                    // move.w  #$101,d5
    marker_at(32);
    JSR(0x050D28, sprite_put_regs);  // jsr     sprite_put_regs
    marker_at(24);
    JSR(0x050D3E, sprite_put_regs);  // jsr     sprite_put_regs
    marker_at(16);
    JSR(0x050D54, sprite_put_regs);  // jsr     sprite_put_regs
    marker_at(8);
    // The marker record is the one the ship's routine returned in A3; the
    // caller's A2 and A3 come back before the last sprite.
    movem_from_postinc<L>(kA2A3, A[7]);  // movem.l (sp)+,a2-a3
    TAIL(m68k_050D6C);
}

GAME_ROUTINE(0x050D6C, m68k_050D6C) { TAIL(sprite_put_regs); }
GAME_ROUTINE(0x050DD4, m68k_050DD4) { TAIL(sprite_put_regs_zoom); }

// ---- Countdown -------------------------------------------------------------

// D7.w := the countdown's zoom (task word +6), D6 := it in both halves.
static void countdown_zoom() {
    put<W>(D[7], move<W>(rd<W>(A[5] + 6)));  // move.w  6(a5),d7
    put<W>(D[6], move<W>(D[7]));             // move.w  d7,d6
    put(D[6], swap(D[6]));                   // swap    d6
    put<W>(D[6], move<W>(D[7]));             // move.w  d7,d6
}

GAME_ROUTINE(0x050DDA, countdown_caption_draw) {
    put<W>(D[1], move<W>(0x2600));  // move.w  #$2600,d1
    put<W>(D[2], move<W>(0x0400));  // move.w  #$400,d2
    put<W>(D[3], move<W>(0x0930));  // move.w  #$930,d3
    put<W>(D[4], move<W>(0x0240));  // move.w  #$240,d4
    put<W>(D[5], move<W>(0x050D));  // move.w  #$50d,d5
    countdown_zoom();
    TAIL(m68k_050DF8);
}

GAME_ROUTINE(0x050DF8, m68k_050DF8) { TAIL(sprite_put_regs_zoom); }

GAME_ROUTINE(0x050DFE, countdown_digit_draw) {
    put<W>(D[1], move<W>(0x2800));     // move.w  #$2800,d1
    put<W>(D[2], move<W>(0x1A00));     // move.w  #$1a00,d2
    put<W>(D[3], move<W>(0x0930));     // move.w  #$930,d3
    put<W>(D[4], move<W>(0x02A5));     // move.w  #$2a5,d4
    put<W>(D[4], sub<W>(D[5], D[4]));  // sub.w   d5,d4
    put<W>(D[5], move<W>(0x0202));     // move.w  #$202,d5
    countdown_zoom();
    JSR(0x050E24, sprite_put_regs_zoom);            // jsr     sprite_put_regs_zoom
    cmp<W>(0x0100, rd<W>(A[5] + 6));                // cmpi.w  #$100,6(a5)
    if (cc_ne()) rmw<W>(A[5] + 6, add<W>, 0x0010);  // beq.s / addi.w #$10,6(a5)
    RTS();
}

GAME_ROUTINE(0x050E80, m68k_050E80) {
    put<W>(D[4], move<W>(0));       // move.w  #0,d4
    put<W>(D[1], move<W>(0x2E00));  // move.w  #$2e00,d1
    put<W>(D[2], move<W>(0x1A00));  // move.w  #$1a00,d2
    put<W>(D[3], move<W>(0x0130));  // move.w  #$130,d3
    put<W>(D[5], move<W>(0x0101));  // move.w  #$101,d5
    TAIL(m68k_050E94);
}

GAME_ROUTINE(0x050E94, m68k_050E94) { TAIL(sprite_put_regs); }

// ---- Hit-box corners -------------------------------------------------------

GAME_ROUTINE(0x050F18, hitbox_corners_draw) {
    movem_to_predec<L>(d_regs(0, 7), A[7]);                       // movem.l d0-d7,-(sp)
    put<W>(D[3], move<W>(0x0130));                                // move.w  #$130,d3
    put<W>(D[5], move<W>(0x0101));                                // move.w  #$101,d5
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));             // move.w  2(a6),d1
    put<W>(D[1], add<W>(rd<W>(A[6] + part::box_plus_a), D[1]));   // add.w 16(a6),d1
    put<W>(D[1], sub<W>(0x0400, D[1]));                           // subi.w  #$400,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));             // move.w  4(a6),d2
    put<W>(D[2], sub<W>(rd<W>(A[6] + part::box_minus_b), D[2]));  // sub.w 22(a6),d2
    put<W>(D[4], move<W>(0x0054));                                // move.w  #$54,d4
    JSR(0x050F42, sprite_put_regs_keep_a0_staged_d4);             // jsr     sprite_put_regs_keep_a0_staged_d4
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));             // move.w  4(a6),d2
    put<W>(D[2], add<W>(rd<W>(A[6] + part::box_plus_b), D[2]));   // add.w 20(a6),d2
    put<W>(D[2], sub<W>(0x0200, D[2]));                           // subi.w  #$200,d2
    put<W>(D[4], move<W>(0x0055));                                // move.w  #$55,d4
    JSR(0x050F58, sprite_put_regs_keep_a0_staged_d4);             // jsr     sprite_put_regs_keep_a0_staged_d4
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_a)));             // move.w  2(a6),d1
    put<W>(D[1], sub<W>(rd<W>(A[6] + part::box_minus_a), D[1]));  // sub.w 18(a6),d1
    put<W>(D[1], sub<W>(0x0200, D[1]));                           // subi.w  #$200,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));             // move.w  4(a6),d2
    put<W>(D[2], sub<W>(rd<W>(A[6] + part::box_minus_b), D[2]));  // sub.w 22(a6),d2
    put<W>(D[4], move<W>(0x0056));                                // move.w  #$56,d4
    JSR(0x050F76, sprite_put_regs_keep_a0_staged_d4);             // jsr     sprite_put_regs_keep_a0_staged_d4
    put<W>(D[2], move<W>(rd<W>(A[6] + head::pos_b)));             // move.w  4(a6),d2
    put<W>(D[2], add<W>(rd<W>(A[6] + part::box_plus_b), D[2]));   // add.w 20(a6),d2
    put<W>(D[2], sub<W>(0x0200, D[2]));                           // subi.w  #$200,d2
    put<W>(D[4], move<W>(0x0057));                                // move.w  #$57,d4
    JSR(0x050F8C, sprite_put_regs_keep_a0_staged_d4);             // jsr     sprite_put_regs_keep_a0_staged_d4
    movem_from_postinc<L>(d_regs(0, 7), A[7]);                    // movem.l (sp)+,d0-d7
    RTS();
}

}  // namespace game
