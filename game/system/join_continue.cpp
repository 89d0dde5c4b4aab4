// Carrying a started game on, as game-mode handlers of task slot 59 (A5 =
// its task record) in modes 6, 7 and 8: each player's join and continue
// handling (the prompt, a ten-digit continue countdown, the payment with
// the start button and the ship choice that follows), the common countdown
// of mode 8 when nobody is left in play, the end of the game, and the entry
// of a player's result into the ranking.
#include "game/library/pool_records.h"
#include "game/routine.h"
#include "game/system/stage_records.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t kCountdown = 4;  // word: the mode-8 countdown T
constexpr uint32_t kDigitZoom = 6;  // word: caption and digit zoom of mode 8
constexpr uint32_t kDigitStep = 8;  // word: T mod 120
constexpr uint16_t digit_first = 0x055E, digit_last = 0x0555;
constexpr uint16_t label_first = 0x0514, label_end = 0x0555;
constexpr uint16_t zoom_1to1 = 0x0100;
constexpr uint32_t digit_frames = 120;
constexpr uint32_t mode_frozen = 8;

// What the two players' handlers differ in.
struct Side {
    uint16_t blocked_d2, prompt_d2, prompt_d5;
    uint32_t choosing_bit, other_choosing_bit;
    uint16_t mask_after_choice;
    uint32_t slot, choice, lives, stock, word200;
    uint16_t other_out, other_pending;
    uint16_t alone_mode;
    uint16_t start_mask, flags_mask;
    uint32_t pending_bit;
    uint32_t s, f, p, k, za, zb, other_za;
    uint32_t new_press, score;
    uint16_t digit_d2, label_d2;
    uint32_t divider, prompt_code;
    uint16_t wrap_from, wrap_to;
};
constexpr Side kSide[2] = {
    {0x0200,   0x0C00,   0xFE00,   2,      3,     0x0AFF, slot_player1, 0x10125C, ram_lives_p1,
     0x102552, 0x102704, 0x0020,   0x0200, 7,     0x0100, 0x0EEF,       0,        2,
     12,       22,       26,       34,     36,    38,     0x104493,     0x1022E4, 0x1400,
     0x0000,   0x101238, 0x10123A, 0x04E4, 0x04B4},
    {0x2600, 0x3000, 0xEE00,   3,        2,      0x05FF, slot_player2, 0x10125E, ram_lives_p2, 0x102554, 0x102706,
     0x0010, 0x0100, 6,        0x0800,   0x0DDF, 1,      10,           13,       28,           32,       38,
     40,     34,     0x104495, 0x1022E8, 0x3800, 0x2400, 0x10123C,     0x10123E, 0x0514,       0x04E4},
};
}  // namespace

// The player's choice is made: the player's task again, with fresh lives;
// the frozen phase ends, or with both players in play the mode task does.
static void choice_made(int p) {
    const Side& s = kSide[p];
    rmw<W>(ram_play_flags, and_<W>, s.mask_after_choice);    // andi.w  #mask,ram_play_flags
    put(D[1], moveq(static_cast<int8_t>(p)));                // moveq   #p,d1
    put(D[0], moveq(static_cast<int8_t>(s.slot)));           // moveq   #slot,d0
    JSR(p == 0 ? 0x0045A0 : 0x004834, create_task_params);   // jsr     create_task_params
    wr<W>(A[0] - 12, move<W>(rd<W>(s.choice)));              // move.w  choice,-12(a0)
    JSR(p == 0 ? 0x0045AC : 0x004840, lives_from_settings);  // jsr     lives_from_settings
    wr<W>(s.lives, move<W>(D[0]));                           // move.w  d0,lives
    wr<W>(s.stock, move<W>(D[0]));                           // move.w  d0,stock
    wr<W>(s.word200, move<W>(200));                          // move.w  #200,word
    if (p == 0) {
        JSR(0x0045C2, extend_threshold_init_p1);  // jsr extend_threshold_init_p1
        JSR(0x0045C8, score_display_p1);          // jsr    score_display_p1
    } else {
        JSR(0x004856, extend_threshold_init_p2);  // jsr extend_threshold_init_p2
        JSR(0x00485C, score_display_p2);          // jsr    score_display_p2
    }
    put(D[0], moveq(static_cast<int8_t>(s.alone_mode)));  // moveq   #mode,d0
    put<W>(D[1], move<W>(rd<W>(ram_play_flags)));         // move.w  ram_play_flags,d1
    put<W>(D[1], and_<W>(s.other_out, D[1]));             // andi.w  #other_out,d1
    if (cc_ne()) {                                        // beq.s   .other_in
        rmw<W>(ram_play_flags, or_<W>, s.other_pending);  // ori.w   #pending,ram_play_flags
    } else {
        btst<B>(s.other_choosing_bit, rd<B>(ram_play_flags));  // btst  #n,$10240c
        if (cc_eq()) {                                         // bne.s   .alone
            clr<W>(ram_freeze);                                // clr.w   ram_freeze
            clr<W>(ram_game_mode);                             // clr.w   ram_game_mode
            put(D[0], moveq(slot_mode));                       // moveq   #59,d0
            if (p == 0) TAIL(m68k_0045EE);                     // bra.s   m68k_0045EE
            TAIL(m68k_004880);                                 // bra.s   m68k_004880
        }
    }
    wr<W>(ram_game_mode, move<W>(D[0]));  // move.w  d0,ram_game_mode
    clr<W>(A[5] + kCountdown);            // clr.w   4(a5)
    clr<W>(ram_freeze);                   // clr.w   ram_freeze
    put(D[0], moveq(slot_stage));         // moveq   #1,d0
    if (p == 0) TAIL(m68k_00460E);        // bra.s   m68k_00460E
    TAIL(m68k_0048A0);                    // bra.s   m68k_0048A0
}

// The continue display's states: the digit shown, shrinking and growing
// back at each change; the whole display shrinking away when the offer
// ends. Leaves in continue_next whether the display is drawn this frame.
enum ContinueNext { kPrompt, kDraw };
static ContinueNext continue_next = kPrompt;
static void continue_state(const Side& s, int p) {
    continue_next = kDraw;
    enum Where { kCheck, kShrink, kExpire } at = kCheck;
    btst<B>(7, rd<B>(ram_continues_flags));  // btst    #7,$10125b
    if (cc_ne()) at = kExpire;               // bne.w   .expire
    if (at == kCheck) {
        tst<W>(rd<W>(A[5] + s.p));                    // tst.w   P(a5)
        if (cc_eq()) {                                // bne.s   .shown
            wr<L>(A[5] + s.p, move<L>(0x05140100));   // move.l  #$05140100,P(a5)
            wr<W>(A[5] + s.k, move<W>(digit_first));  // move.w  #$55e,K(a5)
            wr<L>(A[5] + s.za, move<L>(0x01000100));  // move.l  #$01000100,Za(a5)
        }
        cmp<W>(zoom_1to1, rd<W>(A[5] + s.za));  // cmpi.w  #$100,Za(a5)
        if (cc_ne()) at = kShrink;              // bne.s   .shrink
    }
    if (at == kCheck) {
        cmp<W>(zoom_1to1, rd<W>(A[5] + s.zb));           // cmpi.w  #$100,Zb(a5)
        if (cc_eq()) rmw<W>(A[5] + s.s, add<W>, 1);      // bne.s / addq.w #1,S(a5)
        if (p == 0) JSR(0x00464E, read_inputs_p1);       // jsr     read_inputs_p1
        else JSR(0x0048E2, read_inputs_p2);              // jsr     read_inputs_p2
        put<B>(D[0], move<B>(rd<B>(s.new_press)));       // move.b  new_press,d0
        put<B>(D[0], and_<B>(0x70, D[0]));               // andi.b  #$70,d0
        if (cc_ne()) {                                   // beq.s   .check
            tst<B>(rd<B>(A[5] + s.f));                   // tst.b   F(a5)
            if (cc_eq()) {                               // bne.s   .check
                wr<W>(A[5] + s.zb, move<W>(zoom_1to1));  // move.w  #$100,Zb(a5)
                cmp<W>(digit_last, rd<W>(A[5] + s.k));   // cmpi.w  #$555,K(a5)
                if (cc_eq()) at = kShrink;               // beq.s   .shrink
                else {
                    clr<W>(A[5] + s.s);             // clr.w   S(a5)
                    clr<B>(A[5] + s.f);             // clr.b   F(a5)
                    rmw<W>(A[5] + s.k, sub<W>, 1);  // subq.w  #1,K(a5)
                }
            }
        }
    }
    if (at == kCheck) {
        tst<W>(rd<W>(ram_game_over));  // tst.w   ram_game_over
        if (cc_ne()) {
            continue_next = kPrompt;
            return;
        }                                                // bne.w   .prompt
        cmp<W>(digit_frames, rd<W>(A[5] + s.s));         // cmpi.w  #120,S(a5)
        if (cc_ne()) return;                             // bne.s   .draw
        tst<B>(rd<B>(A[5] + s.f));                       // tst.b   F(a5)
        if (cc_ne()) {                                   // beq.s   .digit
            rmw<W>(A[5] + s.zb, add<W>, 16);             // addi.w  #16,Zb(a5)
            cmp<W>(0x00FF, rd<W>(A[5] + s.zb));          // cmpi.w  #$ff,Zb(a5)
            if (cc_hi()) {                               // bls.s   .draw
                wr<W>(A[5] + s.zb, move<W>(zoom_1to1));  // move.w  #$100,Zb(a5)
                clr<B>(A[5] + s.f);                      // clr.b   F(a5)
                clr<W>(A[5] + s.s);                      // clr.w   S(a5)
            }
            return;
        }
        cmp<W>(digit_last, rd<W>(A[5] + s.k));    // cmpi.w  #$555,K(a5)
        if (cc_ne()) {                            // beq.s   .shrink
            rmw<W>(A[5] + s.zb, sub<W>, 16);      // subi.w  #16,Zb(a5)
            cmp<W>(22, rd<W>(A[5] + s.zb));       // cmpi.w  #22,Zb(a5)
            if (cc_lt()) {                        // bge.s   .draw
                wr<W>(A[5] + s.zb, move<W>(22));  // move.w  #22,Zb(a5)
                wr<B>(A[5] + s.f, move<B>(1));    // move.b  #1,F(a5)
                rmw<W>(A[5] + s.k, sub<W>, 1);    // subq.w  #1,K(a5)
            }
            return;
        }
        at = kShrink;
    }
    if (at == kShrink) {
        rmw<W>(A[5] + s.za, sub<W>, 16);  // subi.w  #16,Za(a5)
        if (cc_pl()) return;              // bpl.s   .draw
    }
    clr<L>(s.score);                                 // clr.l   score
    rmw<B>(ram_play_flags, bclr<B>, s.pending_bit);  // bclr    #n,$10240c
    clr<W>(A[5] + s.p);                              // clr.w   P(a5)
    {
        continue_next = kPrompt;
        return;
    }
}

// The continue digit and label; D6 and D7 (the start mask and play-flag
// mask of the prompt) are kept across the drawing.
static void continue_draw(const Side& s) {
    movem_to_predec<L>(d_regs(6, 7), A[7]);                                  // movem.l d6-d7,-(sp)
    put<W>(D[1], move<W>(0x44C0));                                           // move.w  #$44c0,d1
    put<W>(D[1], sub<W>(rd<W>(ram_gauge_slide), D[1]));                      // sub.w   $10db9c,d1
    put<W>(D[2], move<W>(s.digit_d2));                                       // move.w  #digit_d2,d2
    put<W>(D[3], move<W>(0x0930));                                           // move.w  #$930,d3
    put<W>(D[4], move<W>(rd<W>(A[5] + s.k)));                                // move.w  K(a5),d4
    put<W>(D[5], move<W>(0x0101));                                           // move.w  #$101,d5
    put<W>(D[6], move<W>(rd<W>(A[5] + s.za)));                               // move.w  Za(a5),d6
    put(D[6], swap(D[6]));                                                   // swap    d6
    put<W>(D[6], move<W>(rd<W>(A[5] + s.zb)));                               // move.w  Zb(a5),d6
    JSR(s.p == 22 ? 0x004712 : 0x0049A6, sprite_put_regs_zoom_keep);         // jsr sprite_put_regs_zoom_keep
    cmp<W>(zoom_1to1, rd<W>(A[5] + s.other_za));                             // cmpi.w  #$100,other_za(a5)
    if (cc_eq()) JSR(s.p == 22 ? 0x004720 : 0x0049B4, credit_change_reset);  // bne.s / jsr
    put<W>(D[1], move<W>(0x44C0));                                           // move.w  #$44c0,d1
    put<W>(D[1], sub<W>(rd<W>(ram_gauge_slide), D[1]));                      // sub.w   $10db9c,d1
    put<W>(D[2], move<W>(s.label_d2));                                       // move.w  #label_d2,d2
    put<W>(D[3], move<W>(0x0930));                                           // move.w  #$930,d3
    put<W>(D[4], move<W>(rd<W>(A[5] + s.p)));                                // move.w  P(a5),d4
    put<W>(D[5], move<W>(0x0105));                                           // move.w  #$105,d5
    put<W>(D[6], move<W>(rd<W>(A[5] + s.za)));                               // move.w  Za(a5),d6
    put(D[6], swap(D[6]));                                                   // swap    d6
    put<W>(D[6], move<W>(zoom_1to1));                                        // move.w  #$100,d6
    JSR(s.p == 22 ? 0x00474C : 0x0049E0, sprite_put_regs_zoom_keep);         // jsr sprite_put_regs_zoom_keep
    movem_from_postinc<L>(d_regs(6, 7), A[7]);                               // movem.l (sp)+,d6-d7
    rmw<W>(A[5] + s.p, add<W>, 5);                                           // addq.w  #5,P(a5)
    cmp<W>(label_end, rd<W>(A[5] + s.p));                                    // cmpi.w  #$555,P(a5)
    if (cc_eq()) wr<W>(A[5] + s.p, move<W>(label_first));                    // bne.s / move.w #$514,P(a5)
}

// The start prompt with its animated code, then the credit and start check.
static void prompt(const Side& s) {
    rmw<W>(s.divider, sub<W>, 1);                               // subq.w  #1,divider
    if (cc_cs()) {                                              // bcc.s   .code
        wr<W>(s.divider, move<W>(1));                           // move.w  #1,divider
        rmw<W>(s.prompt_code, add<W>, 6);                       // addq.w  #6,code
        cmp<W>(s.wrap_from, rd<W>(s.prompt_code));              // cmpi.w  #wrap_from,code
        if (cc_eq()) wr<W>(s.prompt_code, move<W>(s.wrap_to));  // bne.s / move.w #wrap_to,code
    }
    put<W>(D[2], move<W>(s.prompt_d2));           // move.w  #prompt_d2,d2
    put<W>(D[4], move<W>(rd<W>(s.prompt_code)));  // move.w  code,d4
    put<W>(D[5], move<W>(s.prompt_d5));           // move.w  #prompt_d5,d5
    TAIL(join_start_check);                       // bra.w   join_start_check
}

static void join_continue(int p) {
    const Side& s = kSide[p];
    JSR(p == 0 ? 0x004556 : 0x0047EA, join_block_test);       // jsr     join_block_test
    if (cc_cs()) {                                            // bcc.s   .open
        put<W>(D[2], move<W>(s.blocked_d2));                  // move.w  #blocked_d2,d2
        JSR(p == 0 ? 0x004562 : 0x0047F6, join_prompt_draw);  // jsr    join_prompt_draw
        put<W>(D[2], move<W>(s.prompt_d2));                   // move.w  #prompt_d2,d2
        put<W>(D[5], move<W>(s.prompt_d5));                   // move.w  #prompt_d5,d5
        if (p == 0) TAIL(m68k_00456A);                        // runs on into m68k_00456A
        TAIL(m68k_0047FE);                                    // runs on into m68k_0047FE
    }
    btst<B>(s.choosing_bit, rd<B>(ram_play_flags));   // btst    #n,$10240c
    if (cc_ne()) {                                    // beq.s   .continue
        if (p == 0) JSR(0x004582, select_choice_p1);  // jsr select_choice_p1
        else JSR(0x004816, select_choice_p2);         // jsr select_choice_p2
        if (cc_cc()) RTS();                           // bcs.s   .chosen
        choice_made(p);
        return;
    }
    put<W>(D[6], move<W>(s.start_mask));            // move.w  #start_mask,d6
    put<W>(D[7], move<W>(s.flags_mask));            // move.w  #flags_mask,d7
    btst<B>(s.pending_bit, rd<B>(ram_play_flags));  // btst    #n,$10240c
    if (cc_eq()) {                                  // bne.s   .pending
        prompt(s);
        return;
    }
    cmp<W>(mode_frozen, rd<W>(ram_game_mode));  // cmpi.w  #8,ram_game_mode
    if (cc_eq()) {                              // bne.s   .over
        btst<B>(3, rd<B>(ram_play_flags));      // btst    #3,$10240c
        if (cc_eq()) {                          // bne.s   .over
            prompt(s);
            return;
        }
    }
    tst<W>(rd<W>(ram_game_over));  // tst.w   ram_game_over
    if (cc_ne()) {                 // beq.s   .offer
        prompt(s);
        return;
    }
    HELPER(continue_state(s, p));
    if (continue_next == kDraw) HELPER(continue_draw(s));
    prompt(s);
}

GAME_ROUTINE(0x004550, join_continue_p1) { join_continue(0); }

GAME_ROUTINE(0x00456A, m68k_00456A) {
    TAIL(credit_prompt_draw);  // jmp     credit_prompt_draw
}

GAME_ROUTINE(0x0045EE, m68k_0045EE) {
    TAIL(kill_task);  // jmp     kill_task
}

GAME_ROUTINE(0x00460E, m68k_00460E) {
    TAIL(resume_task_group);  // jmp     resume_task_group
}

GAME_ROUTINE(0x0047E4, join_continue_p2) { join_continue(1); }

GAME_ROUTINE(0x0047FE, m68k_0047FE) {
    TAIL(credit_prompt_draw);  // jmp     credit_prompt_draw
}

GAME_ROUTINE(0x004880, m68k_004880) {
    TAIL(kill_task);  // jmp     kill_task
}

GAME_ROUTINE(0x0048A0, m68k_0048A0) {
    TAIL(resume_task_group);  // jmp     resume_task_group
}

// The score and its digit records of the player who paid (A1 = score).
static void clear_score(uint32_t score, uint32_t digits) {
    clr<L>(score);                                          // clr.l   score
    A[1] = digits;                                          // lea     digits,a1
    for (uint32_t k = 0; k < 4; ++k) clr<L>(A[1] + 8 * k);  // clr.l   8k(a1)
}

// D6 = the player's held-start bit (0x0100 player 1, 0x0800 player 2),
// D7 = the play-flag mask that clears its pending and out bits.
GAME_ROUTINE(0x004A72, join_start_check) {
    JSR(0x004A78, credit_prompt_draw);           // jsr     credit_prompt_draw
    btst<L>(11, D[6]);                           // btst    #11,d6
    const bool p2 = cc_ne();                     // (player 2's start bit)
    put(D[0], moveq(1));                         // moveq   #1,d0
    btst<B>(0, rd<B>(ram_settings_a_low));       // btst    #0,$101299
    if (cc_ne()) {                               // beq.s   .price
        btst<B>(7, rd<B>(ram_continues_flags));  // btst    #7,$10125b
        if (cc_ne()) put(D[0], moveq(2));        // beq.s / moveq #2,d0
        else {
            cmp<W>(mode_frozen, rd<W>(ram_game_mode));       // cmpi.w  #8,ram_game_mode
            if (cc_ne()) {                                   // beq.s   .price
                btst<B>(p2 ? 1 : 0, rd<B>(ram_play_flags));  // btst    #n,$10240c
                if (cc_eq()) put(D[0], moveq(2));            // bne.s / moveq #2,d0
            }
        }
    }
    cmp<W>(D[0], rd<W>(ram_credits));                      // cmp.w   ram_credits,d0  (credits - price)
    if (cc_cs()) RTS();                                    // bcs.s   .done
    JSR(0x004AB2, start_prompt_draw);                      // jsr     start_prompt_draw
    put<W>(D[6], and_<W>(rd<W>(ram_coin_bits), D[6]));     // and.w   ram_coin_bits,d6
    if (cc_eq()) RTS();                                    // beq.s   .done
    wr<W>(ram_credits_prev, move<W>(rd<W>(ram_credits)));  // move.w  ram_credits,ram_credits_prev
    rmw<W>(ram_credits, sub<W>, D[0]);                     // sub.w   d0,ram_credits
    rmw<W>(ram_out_latch, or_<W>, 0xC000);                 // ori.w   #$c000,ram_out_latch
    wr<W>(reg_out_latch, move<W>(rd<W>(ram_out_latch)));   // move.w  ram_out_latch,$e00000
    clr<W>(ram_pan_request);                               // clr.w   $10dd30
    rmw<W>(ram_play_flags, and_<W>, D[7]);                 // and.w   d7,ram_play_flags
    rmw<B>(ram_play_flags, or_<B>, p2 ? 8 : 4);            // ori.b   #n,$10240c
    put(D[0], move<L>(play::sound_start));                 // move.l  #$0402070d,d0
    JSR(0x004AEE, sound_request);                          // jsr     sound_request
    if (p2) clear_score(ram_scores + 4, 0x102330);
    else clear_score(ram_scores, 0x1022F0);
    clr<W>(A[5] + 2);                                             // clr.w   2(a5)
    clr<W>(A[5] + 10);                                            // clr.w   10(a5)
    clr<W>(A[5] + 12);                                            // clr.w   12(a5)
    for (uint32_t at = 22; at <= 38; at += 4) clr<L>(A[5] + at);  // clr.l 22(a5) ... 38(a5)
    const uint32_t tag = ram_score_tag + (p2 ? 4 : 0);
    rmw<W>(tag, add<W>, 1);                                  // addq.w  #1,tag
    cmp<W>(0x31, rd<W>(tag));                                // cmpi.w  #$31,tag
    if (cc_hi()) wr<W>(tag, move<W>(0x31));                  // bls.s / move.w #$31,tag
    tst<W>(rd<W>(A[5] + kCountdown));                        // tst.w   4(a5)
    if (cc_ne()) clr<L>(ram_credit_label_shown);             // beq.s / clr.l ram_10122a
    rmw<B>(ram_play_flags_low, or_<B>, 0x80);                // ori.b   #$80,$10240d
    put<W>(D[0], move<W>(rd<W>(ram_play_flags)));            // move.w  ram_play_flags,d0
    put<W>(D[0], and_<W>(0x0030, D[0]));                     // andi.w  #$30,d0
    if (cc_eq()) rmw<B>(ram_play_flags_low, and_<B>, 0xBF);  // bne.s / andi.b #$bf,$10240d
    RTS();                                                   // rts
}

GAME_ROUTINE(0x004BB8, mode_in_game) {
    btst<B>(1, rd<B>(ram_game_flags_low));         // btst    #1,$102409
    if (cc_ne()) TAIL(game_over);                  // bne.w   game_over
    JSR(0x004BC8, join_continue_p1);               // jsr     join_continue_p1
    JSR(0x004BCE, join_continue_p2);               // jsr     join_continue_p2
    put<W>(D[0], move<W>(rd<W>(ram_play_flags)));  // move.w  ram_play_flags,d0
    put<W>(D[0], and_<W>(0x0C00, D[0]));           // andi.w  #$c00,d0
    if (cc_ne()) RTS();                            // bne.s   .done
    cmp<W>(mode_frozen, rd<W>(ram_game_mode));     // cmpi.w  #8,ram_game_mode
    if (cc_eq()) TAIL(continue_countdown);         // beq.w   continue_countdown
    RTS();                                         // rts
}

GAME_ROUTINE(0x004C7A, continue_countdown) {
    tst<W>(rd<W>(A[5] + kCountdown));                     // tst.w   4(a5)
    if (cc_eq()) {                                        // bne.s   .frame
        clr<W>(A[5] + kDigitZoom);                        // clr.w   6(a5)
        wr<W>(A[5] + kDigitStep, move<W>(digit_frames));  // move.w  #120,8(a5)
        clr<W>(ram_102426);                               // clr.w   $102426
        put(D[0], move<L>(play::sound_countdown_start));  // move.l  #$01000652,d0
        JSR(0x004C9A, sound_request);                     // jsr     sound_request
    }
    JSR(0x004CA0, credit_label_draw);                     // jsr     credit_label_draw
    JSR(0x004CA6, countdown_caption_draw);                // jsr     countdown_caption_draw
    put<W>(D[0], move<W>(rd<W>(ram_credits)));            // move.w  ram_credits,d0
    cmp<W>(rd<W>(ram_credits_prev), D[0]);                // cmp.w   ram_credits_prev,d0
    if (cc_ne()) {                                        // beq.s   .digit
        wr<W>(ram_credits_prev, move<W>(D[0]));           // move.w  d0,ram_credits_prev
        clr<W>(A[5] + kCountdown);                        // clr.w   4(a5)
        wr<W>(A[5] + kDigitStep, move<W>(digit_frames));  // move.w  #120,8(a5)
    }
    put(D[0], moveq(0));                              // moveq   #0,d0
    put<W>(D[0], move<W>(rd<W>(A[5] + kCountdown)));  // move.w  4(a5),d0
    DIVU_NONZERO(D[0], digit_frames);                 // divu.w  #120,d0
    put<W>(D[5], move<W>(D[0]));                      // move.w  d0,d5
    put<W>(D[5], lsl<W>(2, D[5]));                    // lsl.w   #2,d5
    put(D[0], swap(D[0]));                            // swap    d0
    push(move<W>(D[0]));                              // move.w  d0,-(sp)
    JSR(0x004CCA, countdown_digit_draw);              // jsr     countdown_digit_draw
    wr<W>(A[5] + kDigitStep, move<W>(pop<W>()));      // move.w  (sp)+,8(a5)
    rmw<W>(A[5] + kCountdown, add<W>, 1);             // addq.w  #1,4(a5)
    bool skipped = false;
    cmp<W>(2 * digit_frames, rd<W>(A[5] + kCountdown));          // cmpi.w  #240,4(a5)
    if (cc_cc()) {                                               // bcs.s   .tick
        JSR(0x004CDC, read_inputs_p1);                           // jsr     read_inputs_p1
        JSR(0x004CE2, read_inputs_p2);                           // jsr     read_inputs_p2
        put<W>(D[0], move<W>(rd<W>(ram_play_inputs)));           // move.w  $104492,d0
        put<W>(D[0], or_<W>(rd<W>(ram_play_inputs + 2), D[0]));  // or.w $104494,d0
        btst<L>(4, D[0]);                                        // btst    #4,d0
        if (cc_ne()) {                                           // beq.s   .tick
            rmw<W>(A[5] + kCountdown, add<W>, digit_frames);     // addi.w  #120,4(a5)
            put(D[0], move<L>(play::sound_countdown_step));      // move.l  #$0800040e,d0
            JSR(0x004D02, sound_request);                        // jsr     sound_request
            skipped = true;
        }
    }
    if (!skipped) {
        tst<W>(rd<W>(A[5] + kDigitStep));                    // tst.w   8(a5)
        if (cc_eq()) {                                       // bne.s   .end
            put(D[0], move<L>(play::sound_countdown_step));  // move.l  #$0800040e,d0
            JSR(0x004D16, sound_request);                    // jsr     sound_request
        }
    }
    cmp<W>(10 * digit_frames, rd<W>(A[5] + kCountdown));  // cmpi.w  #1200,4(a5)
    if (cc_cc()) TAIL(game_over);                         // bcs.s / bra.s game_over
    RTS();                                                // rts
}

GAME_ROUTINE(0x004D32, game_over) {
    clr<W>(A[5]);                                        // clr.w   (a5)
    tst<W>(rd<W>(0x102524));                             // tst.w   $102524
    if (cc_ne()) rmw<B>(ram_play_flags_low, or_<B>, 2);  // beq.s / ori.b #2,$10240d
    tst<W>(rd<W>(0x102526));                             // tst.w   $102526
    if (cc_ne()) rmw<B>(ram_play_flags_low, or_<B>, 4);  // beq.s / ori.b #4,$10240d
    JSR(0x004D56, game_over_sequence);                   // jsr     game_over_sequence
    A[0] = rom_attract_palettes[0];                      // lea     $557e,a0
    JSR(0x004D62, palette_fade_to_rom_fill);             // jsr     palette_fade_to_rom_fill
    clr<W>(0x10DD64);                                    // clr.w   $10dd64
    clr<W>(0x101260);                                    // clr.w   $101260
    clr<W>(ram_credit_label_shown);                      // clr.w   ram_10122a
    clr<W>(A[5]);                                        // clr.w   (a5)
    clr<W>(ram_game_active);                             // clr.w   ram_game_active
    btst<B>(2, rd<B>(ram_game_flags));                   // btst    #2,$102408
    if (cc_eq()) TAIL(m68k_004D8A);                      // beq.s   m68k_004D8A
    RTS();                                               // rts
}

GAME_ROUTINE(0x004D8A, m68k_004D8A) {
    TAIL(end_of_game_clear);  // jmp     end_of_game_clear
}

// ---- Results into the ranking ----------------------------------------------

static void ranking_enter(int p) {
    movem_to_predec<L>(kAllButA7, A[7]);                                             // movem.l d0-d7/a0-a6,-(sp)
    A[4] = p == 0 ? ram_player1 : ram_player2;                                       // lea     player,a4
    put(D[7], move<L>(rd<L>(ram_scores + 4 * static_cast<uint32_t>(p))));            // move.l score,d7
    put<W>(D[0], move<W>(rd<W>(ram_player_choice + 2 * static_cast<uint32_t>(p))));  // move.w choice,d0
    if (p == 1) put<W>(D[0], add<W>(3, D[0]));                                       // addq.w  #3,d0
    put(D[1], moveq(0));                                                             // moveq   #0,d1
    put<W>(D[2], move<W>(rd<W>(ram_score_tag + 4 * static_cast<uint32_t>(p))));      // move.w tag,d2
    put<W>(D[6], move<W>(p == 0 ? 0x00FF : 0x00FE));                                 // move.w  #name_tag,d6
    TAIL(ranking_enter_player);                                                      // bra.s   ranking_enter_player
}

GAME_ROUTINE(0x005328, ranking_enter_p1) { ranking_enter(0); }

GAME_ROUTINE(0x00534C, ranking_enter_p2) { ranking_enter(1); }

GAME_ROUTINE(0x005370, ranking_enter_player) {
    put<W>(D[3], move<W>(rd<W>(0x102568)));          // move.w  $102568,d3
    put<W>(D[3], add<W>(1, D[3]));                   // addq.w  #1,d3
    wr<W>(A[4] + 52, move<W>(D[3]));                 // move.w  d3,52(a4)
    put<W>(D[4], move<W>(rd<W>(ram_stage_number)));  // move.w  ram_stage_number,d4
    put<W>(D[3], move<W>(D[4]));                     // move.w  d4,d3
    put<W>(D[3], add<W>(D[3], D[3]));                // add.w   d3,d3
    put<W>(D[3], sub<W>(0x51FE, D[3]));              // subi.w  #$51fe,d3
    cmp<W>(4, D[4]);                                 // cmpi.w  #4,d4
    if (cc_hi()) put<W>(D[3], sub<W>(1, D[3]));      // bls.s / subq.w #1,d3
    wr<W>(A[4] + 54, move<W>(D[3]));                 // move.w  d3,54(a4)
    wr<W>(A[4] + 56, move<W>(D[0]));                 // move.w  d0,56(a4)
    wr<W>(A[4] + 58, move<W>(D[1]));                 // move.w  d1,58(a4)
    put<W>(D[3], move<W>(D[2]));                     // move.w  d2,d3
    put<W>(D[3], add<W>(0x60, D[3]));                // addi.w  #$60,d3
    wr<W>(A[4] + 60, move<W>(D[3]));                 // move.w  d3,60(a4)
    JSR(0x0053A6, ranking_insert);                   // jsr     ranking_insert
    if (cc_cc()) {                                   // bcs.s   .restore
        A[0] = rd<L>(A[4] + 32);                     // movea.l 32(a4),a0
        wr<W>(A[0], move<W>(D[6]));                  // move.w  d6,(a0)
        A[1] = ram_result_threshold;                 // lea     $102448,a1
        A[2] = ram_scores;                           // lea     $1022e4,a2
        cmp<L>(ram_player1, A[4]);                   // cmpa.l  #$10270a,a4
        if (cc_ne()) {                               // beq.s   .threshold
            A[1] += 4;                               // addq.l  #4,a1
            A[2] += 4;                               // addq.l  #4,a2
        }
        put(D[3], move<L>(rd<L>(A[2])));          // move.l  (a2),d3
        cmp<L>(rd<L>(A[1]), D[3]);                // cmp.l   (a1),d3
        if (cc_cc()) wr<L>(A[1], move<L>(D[3]));  // bcs.s / move.l d3,(a1)
    }
    movem_from_postinc<L>(kAllButA7, A[7]);  // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                   // rts
}

}  // namespace game
