// Starting a game, as game-mode handlers of task slot 59 (A5 = its task
// record): the press-start screen takes the credits 17 frames after a start
// press and opens player select; player select lets a second player join
// until the selection is complete, then starts the players' tasks, the
// draw task and the stage controller with the stage order, scores, lives
// and difficulty. Also the starting lives by the settings.
#include "game/routine.h"
#include "game/system/stage_records.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t kStep = 2;
constexpr uint32_t kPressed = 10;     // byte: 1 once a start was pressed
constexpr uint32_t kPressWait = 11;   // byte: frames until the credits are taken
constexpr uint32_t kStartBits = 12;   // word: the start bits of the press
constexpr uint32_t kSelectBits = 10;  // word: the buttons of the last confirm (select screen)
constexpr uint32_t ram_104EB4 = 0x104EB4;
constexpr uint32_t ram_out_latch_port = reg_out_latch;
constexpr uint32_t palette_range_longs = 512 * 6 / 4;
constexpr uint32_t select_state_longs = 1024 / 4;
constexpr uint32_t mode_player_select_number = 11;
}  // namespace

// D1 := the start price: 1 credit, or 2 with settings bit 0.
static void price_d1() {
    put(D[1], moveq(1));                    // moveq   #1,d1
    btst<B>(0, rd<B>(ram_settings_a_low));  // btst    #0,$101299
    if (cc_ne()) put(D[1], moveq(2));       // beq.s / moveq #2,d1
}

// The coin lock-out of a taken credit.
static void coin_lockout() {
    rmw<W>(ram_out_latch, or_<W>, 0xC000);                     // ori.w   #$c000,ram_out_latch
    wr<W>(ram_out_latch_port, move<W>(rd<W>(ram_out_latch)));  // move.w ram_out_latch,$e00000
}

// The 17th frame after the press: the credits are taken, the draw task
// starts and player select opens with a clear select record and palette
// range list. The start bits come from word +12, saved at the press.
static void take_credits() {
    put<W>(D[7], move<W>(rd<W>(A[5] + kStartBits)));       // move.w  12(a5),d7
    rmw<B>(ram_game_flags_low, bclr<B>, 7);                // bclr    #7,$102409
    clr<W>(A[5] + 8);                                      // clr.w   8(a5)
    put(D[0], moveq(slot_draw));                           // moveq   #55,d0
    JSR(0x00421C, create_task);                            // jsr     create_task
    put<W>(D[0], move<W>(0x00D0));                         // move.w  #$d0,d0
    cmp<W>(1, D[7]);                                       // cmpi.w  #1,d7
    if (cc_eq()) put<W>(D[0], move<W>(0x00E0));            // bne.s / move.w #$e0,d0
    wr<W>(ram_play_flags, move<W>(D[0]));                  // move.w  d0,ram_play_flags
    rmw<W>(ram_credits, sub<W>, 1);                        // subq.w  #1,ram_credits
    btst<B>(0, rd<B>(ram_settings_a_low));                 // btst    #0,$101299
    if (cc_ne()) rmw<W>(ram_credits, sub<W>, 1);           // beq.s / subq.w #1,ram_credits
    wr<W>(ram_credits_prev, move<W>(rd<W>(ram_credits)));  // move.w  ram_credits,ram_credits_prev
    coin_lockout();
    clr<W>(ram_credit_label_shown);                            // clr.w   ram_10122a
    JSR(0x004262, clear_layers);                               // jsr     clear_layers
    wr<W>(ram_game_mode, move<W>(mode_player_select_number));  // move.w #11,ram_game_mode
    A[0] = ram_select_state;                                   // lea     $10c2bc,a0
    put<W>(D[0], move<W>(select_state_longs - 1));             // move.w  #255,d0
    do {
        clr<L>(postinc(A[0]));                       // clr.l   (a0)+
    } while (dbra(D[0]));                            // dbra    d0,.select
    clr<L>(ram_fade_ctl);                            // clr.l   ram_fade_ctl
    wr<W>(ram_palette_ranges, move<W>(0x01FF));      // move.w  #$1ff,$1016dc
    A[0] = ram_palette_range_entries;                // lea     $1016de,a0
    put<W>(D[0], move<W>(palette_range_longs - 1));  // move.w  #767,d0
    do {
        clr<L>(postinc(A[0]));  // clr.l   (a0)+
    } while (dbra(D[0]));       // dbra    d0,.ranges
}

GAME_ROUTINE(0x0040FC, mode_press_start) {
    btst<B>(7, rd<B>(ram_game_flags_low));                              // btst    #7,$102409
    if (cc_eq()) wr<W>(ram_credits_prev, move<W>(rd<W>(ram_credits)));  // bne.s / move.w
    tst<W>(rd<W>(A[5] + kStep));                                        // tst.w   2(a5)
    if (cc_eq()) {                                                      // bne.s   .frame
        rmw<B>(ram_game_flags_low, bclr<B>, 7);                         // bclr    #7,$102409
        JSR(0x004118, clear_game_ram);                                  // jsr     clear_game_ram
        JSR(0x00411E, clear_layers);                                    // jsr     clear_layers
        wr<W>(ram_104EB4, move<W>(0x04DF));                             // move.w  #$4df,$104eb4
        wr<W>(ram_104EB4 + 2, move<W>(0x02D0));                         // move.w  #$2d0,$104eb6
        JSR(0x004132, sprite_ring_init);                                // jsr     sprite_ring_init
        wr<W>(A[5] + kStep, move<W>(1));                                // move.w  #1,2(a5)
        wr<W>(A[5] + kPressed, move<W>(0x0010));                        // move.w  #$10,10(a5)
        clr<W>(A[5] + kStartBits);                                      // clr.w   12(a5)
        wr<W>(A[5] + 4, move<W>(2));                                    // move.w  #2,4(a5)
        put<W>(D[0], move<W>(0x0400));                                  // move.w  #$400,d0
        put(D[1], moveq(0));                                            // moveq   #0,d1
        JSR(0x004158, add_layer_step);                                  // jsr     add_layer_step
        put<W>(D[0], move<W>(0xFA00));                                  // move.w  #$fa00,d0
        put(D[1], moveq(2));                                            // moveq   #2,d1
        JSR(0x004164, add_layer_step);                                  // jsr     add_layer_step
    }
    JSR(0x00416A, title_texts_draw);                  // jsr     title_texts_draw
    tst<B>(rd<B>(A[5] + kPressed));                   // tst.b   10(a5)
    if (cc_eq()) {                                    // bne.s   .pressed
        put<W>(D[7], move<W>(rd<W>(ram_coin_bits)));  // move.w  ram_coin_bits,d7
        put<W>(D[7], and_<W>(9, D[7]));               // andi.w  #9,d7
        if (cc_eq()) {                                // bne.s   .press
            JSR(0x00419E, sprite_ring_draw);          // jsr     sprite_ring_draw
            TAIL(m68k_00419E);                        // runs on into m68k_00419E
        }
        wr<W>(ram_sprite_block, move<W>(0x8000));                        // move.w  #$8000,ram_sprite_block
        wr<B>(A[5] + kPressed, move<B>(1));                              // move.b  #1,10(a5)
        wr<W>(A[5] + kStartBits, move<W>(D[7]));                         // move.w  d7,12(a5)
        put<W>(D[0], move<W>(rd<W>(ram_edge_inputs)));                   // move.w  $104496,d0
        cmp<W>(1, D[7]);                                                 // cmpi.w  #1,d7
        if (cc_ne()) put<W>(D[0], move<W>(rd<W>(ram_edge_inputs + 2)));  // beq.s / move.w $104498,d0
        put<W>(D[0], and_<W>(0x7000, D[0]));                             // andi.w  #$7000,d0
        wr<W>(ram_overlay_on, move<W>(D[0]));                            // move.w  d0,ram_overlay_on
        clr<W>(ram_credit_label_shown);                                  // clr.w   ram_10122a
        put(D[0], move<L>(play::sound_start));                           // move.l  #$0402070d,d0
        TAIL(m68k_0041DE);                                               // runs on into m68k_0041DE
    }
    tst<B>(rd<B>(A[5] + kPressWait));          // tst.b   11(a5)
    if (cc_ne()) {                             // beq.s   .take
        rmw<B>(A[5] + kPressWait, sub<B>, 1);  // subq.b  #1,11(a5)
        RTS();                                 // rts
    }
    HELPER(take_credits());
    RTS();  // rts
}

GAME_ROUTINE(0x00419E, m68k_00419E) {
    TAIL(credit_label_draw);  // jmp     credit_label_draw
}

GAME_ROUTINE(0x0041DE, m68k_0041DE) {
    TAIL(sound_request);  // jmp     sound_request
}

// The second player joins on the select screen by the start button when
// the credits reach the price.
static void select_join() {
    put<W>(D[0], move<W>(rd<W>(ram_play_flags)));  // move.w  ram_play_flags,d0
    put<W>(D[0], and_<W>(0x0030, D[0]));           // andi.w  #$30,d0
    if (cc_eq()) return;                           // beq.s   .done
    price_d1();
    cmp<W>(D[1], rd<W>(ram_credits));                   // cmp.w   ram_credits,d1  (credits - price)
    if (cc_lt()) return;                                // blt.s   .done
    put(D[2], moveq(1));                                // moveq   #1,d2
    cmp<W>(0x0010, D[0]);                               // cmpi.w  #$10,d0
    if (cc_ne()) put(D[2], moveq(8));                   // beq.s / moveq #8,d2
    put<W>(D[2], and_<W>(rd<W>(ram_coin_bits), D[2]));  // and.w   ram_coin_bits,d2
    if (cc_eq()) return;                                // beq.s   .done
    tst<W>(rd<W>(ram_select_busy));                     // tst.w   $10c37a
    if (cc_ne()) return;                                // bne.s   .done
    wr<W>(ram_play_flags, move<W>(0x0080));             // move.w  #$80,ram_play_flags
    put(D[0], move<L>(play::sound_start));              // move.l  #$0402070d,d0
    JSR(0x004E24, sound_request);                       // jsr     sound_request
    rmw<W>(ram_credits, sub<W>, D[1]);                  // sub.w   d1,ram_credits
    coin_lockout();
}

// The selection is complete: the players' tasks, the stage order, scores,
// lives, difficulty, and the draw and stage tasks.
static void game_start() {
    JSR(0x004E40, clear_layers);                                     // jsr     clear_layers
    JSR(0x004E46, end_of_game_clear);                                // jsr     end_of_game_clear
    wr<W>(0x10DD12, move<W>(1));                                     // move.w  #1,$10dd12
    rmw<W>(0x1011F0, add<W>, 1);                                     // addq.w  #1,$1011f0
    JSR(0x004E58, lives_from_settings);                              // jsr     lives_from_settings
    put<W>(D[6], move<W>(D[0]));                                     // move.w  d0,d6
    wr<W>(0x102538, move<W>(D[6]));                                  // move.w  d6,$102538
    put(D[7], moveq(7));                                             // moveq   #7,d7
    btst<B>(5, rd<B>(ram_play_flags_low));                           // btst    #5,$10240d
    if (cc_eq()) {                                                   // bne.s   .player1
        put(D[0], moveq(slot_player2));                              // moveq   #3,d0
        JSR(0x004E70, kill_task);                                    // jsr     kill_task
        put(D[0], moveq(slot_player2));                              // moveq   #3,d0
        put(D[1], moveq(1));                                         // moveq   #1,d1
        JSR(0x004E7A, create_task_params);                           // jsr     create_task_params
        wr<W>(ram_lives_p2, move<W>(D[6]));                          // move.w  d6,$102550
        wr<W>(ram_stock_p1 + 2, move<W>(D[6]));                      // move.w  d6,$102554
        put(D[7], moveq(6));                                         // moveq   #6,d7
        wr<W>(ram_stage_id, move<W>(rd<W>(ram_player_choice + 2)));  // move.w $10125e,ram_stage_id
        wr<W>(0x102706, move<W>(200));                               // move.w  #200,$102706
    }
    btst<B>(4, rd<B>(ram_play_flags_low));                       // btst    #4,$10240d
    if (cc_eq()) {                                               // bne.s   .order
        cmp<W>(7, D[7]);                                         // cmpi.w  #7,d7
        if (cc_ne()) put(D[7], moveq(0));                        // beq.s / moveq #0,d7
        put(D[0], moveq(slot_player1));                          // moveq   #2,d0
        JSR(0x004EB2, kill_task);                                // jsr     kill_task
        put(D[0], moveq(slot_player1));                          // moveq   #2,d0
        put(D[1], moveq(0));                                     // moveq   #0,d1
        JSR(0x004EBC, create_task_params);                       // jsr     create_task_params
        wr<W>(ram_lives_p1, move<W>(D[6]));                      // move.w  d6,$10254e
        wr<W>(ram_stock_p1, move<W>(D[6]));                      // move.w  d6,$102552
        wr<W>(ram_stage_id, move<W>(rd<W>(ram_player_choice)));  // move.w $10125c,ram_stage_id
        wr<W>(0x102704, move<W>(200));                           // move.w  #200,$102704
    }
    put<W>(D[0], move<W>(rd<W>(ram_stage_id)));        // move.w  ram_stage_id,d0
    put<W>(D[0], lsl<W>(2, D[0]));                     // lsl.w   #2,d0
    A[0] = rom_stage_orders;                           // lea     rom_stage_orders,a0
    put(D[1], move<L>(rd<L>(A[0] + sext<W>(D[0]))));   // move.l  0(a0,d0.w),d1
    put<W>(D[0], move<W>(rd<W>(A[5] + kSelectBits)));  // move.w  10(a5),d0
    bool by_lot = cc_eq();                             // beq.s   .lot
    if (!by_lot) {
        btst<L>(4, D[0]);  // btst    #4,d0
        by_lot = cc_ne();  // bne.s   .lot
    }
    if (by_lot) {
        JSR(0x004F0A, random_byte);                // jsr     random_byte
        if (cc_mi()) put(D[1], add<L>(10, D[1]));  // bpl.s / addi.l #10,d1
    } else {
        btst<L>(5, D[0]);                          // btst    #5,d0
        if (cc_eq()) put(D[1], add<L>(10, D[1]));  // bne.s / addi.l #10,d1
    }
    wr<L>(ram_stage_order_ptr, move<L>(D[1]));                             // move.l  d1,ram_stage_order_ptr
    wr<W>(ram_spawn_hold, move<W>(0x0100));                                // move.w  #$100,ram_spawn_hold
    clr<L>(ram_scores);                                                    // clr.l   $1022e4
    clr<L>(ram_scores + 4);                                                // clr.l   $1022e8
    wr<W>(ram_score_tag, move<W>(40));                                     // move.w  #40,$102400
    wr<W>(ram_score_tag + 4, move<W>(40));                                 // move.w  #40,$102404
    wr<W>(ram_game_mode, move<W>(D[7]));                                   // move.w  d7,ram_game_mode
    JSR(0x004F40, extend_threshold_init_p1);                               // jsr extend_threshold_init_p1
    JSR(0x004F46, extend_threshold_init_p2);                               // jsr extend_threshold_init_p2
    JSR(0x004F4C, score_display_p1);                                       // jsr     score_display_p1
    JSR(0x004F52, score_display_p2);                                       // jsr     score_display_p2
    JSR(0x004F58, score_display_top);                                      // jsr     score_display_top
    wr<W>(ram_hud_x, move<W>(0x0440));                                     // move.w  #$440,$102440
    wr<W>(ram_hud_y, move<W>(0x1CC0));                                     // move.w  #$1cc0,$102442
    put<W>(D[0], move<W>(rd<W>(ram_settings_lives)));                      // move.w  $10125a,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                      // add.w   d0,d0
    put<W>(D[0], and_<W>(6, D[0]));                                        // andi.w  #6,d0
    A[0] = rom_bullet_speeds;                                              // lea     rom_bullet_speed_by_level,a0
    wr<W>(ram_bullet_speed_add, move<W>(rd<W>(A[0] + sext<W>(D[0]))));     // move.w 0(a0,d0.w),$102430
    put<W>(D[0], add<W>(D[0], D[0]));                                      // add.w   d0,d0
    A[0] = rom_difficulty_bases;                                           // lea     rom_difficulty_bases,a0
    wr<L>(ram_difficulty_base_ptr, move<L>(rd<L>(A[0] + sext<W>(D[0]))));  // move.l 0(a0,d0.w),$1011dc
    clr<W>(ram_game_over);                                                 // clr.w   ram_game_over
    clr<W>(0x10DD1C);                                                      // clr.w   $10dd1c
    rmw<B>(ram_game_flags_low, bclr<B>, 3);                                // bclr    #3,$102409
    put(D[0], moveq(slot_draw));                                           // moveq   #55,d0
    JSR(0x004FAA, create_task);                                            // jsr     create_task
    put(D[0], moveq(slot_stage));                                          // moveq   #1,d0
    JSR(0x004FB2, create_task);                                            // jsr     create_task
    clr<W>(0x101260);                                                      // clr.w   $101260
    clr<W>(ram_credit_label_shown);                                        // clr.w   ram_10122a
    tst<W>(rd<W>(ram_game_mode));                                          // tst.w   ram_game_mode
    if (cc_eq()) clr<W>(A[5]);                                             // bne.s / clr.w (a5)  (both play)
}

GAME_ROUTINE(0x004D92, mode_player_select) {
    wr<W>(ram_credits_prev, move<W>(rd<W>(ram_credits)));  // move.w  ram_credits,ram_credits_prev
    JSR(0x004D9E, select_screen);                          // jsr     select_screen
    if (cc_cs()) {                                         // bcc.s   .select
        HELPER(game_start());
        RTS();  // rts
    }
    push(move<L>(A[5]));                        // move.l  a5,-(sp)
    JSR(0x004DA8, player_side_update);          // jsr     player_side_update
    JSR(0x004DAE, player_pair_records_update);  // jsr player_pair_records_update
    JSR(0x004DB4, draw_player_ships_jmp);       // jsr   draw_player_ships_jmp
    A[5] = pop<L>();                            // movea.l (sp)+,a5
    HELPER(select_join());
    RTS();  // rts
}

GAME_ROUTINE(0x00504A, lives_from_settings) {
    put<W>(D[0], move<W>(rd<W>(ram_settings_lives)));         // move.w  $10125a,d0
    put<W>(D[0], and_<W>(0x0030, D[0]));                      // andi.w  #$30,d0
    put<W>(D[0], lsr<W>(3, D[0]));                            // lsr.w   #3,d0
    put<W>(D[0], move<W>(rd<W>(rom_lives + sext<W>(D[0]))));  // move.w rom_lives_table(pc,d0.w),d0
    RTS();                                                    // rts
}

}  // namespace game
