// The score task of slot 0: it sets the score lines and the default ranking
// up at every boot, and then once per frame either runs the requested name
// entries or moves each player's pending award into the score, saturating
// at 99999999, grants an extra life at the extend scores and keeps the top
// score. The digit records it rebuilds are what the HUD draws.
#include "game/routine.h"
#include "game/screens/score_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t kFirstRunBit = 0;  // of task byte +3
}  // namespace

// The 12 digit records: blank, on the score line, four per group at 16
// pixels apart, the groups 32 pixels apart.
static void digit_records_reset() {
    A[0] = ram_score_digits;                       // lea     ram_score_digits,a0
    put<W>(D[2], move<W>(score::digits_first_b));  // move.w  #$100,d2
    put(D[1], moveq(2));                           // moveq   #2,d1
    do {
        put(D[0], moveq(3));  // .group: moveq #3,d0
        do {
            clr<L>(postinc(A[0]));                               // .record: clr.l (a0)+
            wr<W>(postinc(A[0]), move<W>(score::digit_line_a));  // move.w  #$4b00,(a0)+
            wr<W>(postinc(A[0]), move<W>(D[2]));                 // move.w  d2,(a0)+
            put<W>(D[2], add<W>(0x0400, D[2]));                  // addi.w  #$400,d2
        } while (dbra(D[0]));                                    // dbra    d0,.record
        put<W>(D[2], add<W>(0x0400, D[2]));                      // addi.w  #$400,d2
    } while (dbra(D[1]));                                        // dbra    d1,.group
}

// Copies count_minus_1 + 1 words from A0 to A1.
static void copy_words(uint32_t count_minus_1) {
    put(D[0], moveq(static_cast<int8_t>(count_minus_1)));  // moveq   #n,d0
    do {
        wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // .copy: move.w (a0)+,(a1)+
    } while (dbra(D[0]));                                     // dbra    d0,.copy
}

// The boot frame: digit records, default ranking and top score, tags, both
// scores 0 and the join timers' start values; nothing is committed.
static void score_task_first_run() {
    digit_records_reset();
    A[0] = rom_default_ranking;                  // lea     rom_default_ranking,a0
    wr<L>(ram_score_top, move<L>(rd<L>(A[0])));  // move.l  (a0),ram_top_score
    A[1] = ram_ranking_scores;                   // lea     ram_ranking,a1
    put(D[0], moveq(ranking::rows - 1));         // moveq   #4,d0
    do {
        wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));  // .score: move.l (a0)+,(a1)+
    } while (dbra(D[0]));                                     // dbra    d0,.score
    A[0] = rom_default_names;                                 // lea     rom_default_names,a0
    A[1] = ram_ranking_names;                                 // lea     ram_ranking_names,a1
    copy_words(14);
    A[1] = ram_ranking_ships;  // lea     ram_ranking_ships,a1
    copy_words(4);
    A[0] = rom_default_stages;  // lea     rom_default_stages,a0
    A[1] = ram_ranking_stages;  // lea     ram_ranking_stages,a1
    copy_words(4);
    wr<W>(ram_score_tag_top, move<W>(score::tag_top_default));  // move.w  #$28,ram_score_tag_top
    A[1] = ram_ranking_tags;                                    // lea     ram_ranking_tags,a1
    put<W>(D[1], move<W>(ranking::tags_default_first));         // move.w  #$88,d1
    put(D[0], moveq(ranking::rows - 1));                        // moveq   #4,d0
    do {
        wr<W>(postinc(A[1]), move<W>(D[1]));      // .tag: move.w d1,(a1)+
        put<W>(D[1], add<W>(1, D[1]));            // addq.w  #1,d1
    } while (dbra(D[0]));                         // dbra    d0,.tag
    clr<L>(ram_scores);                           // clr.l   ram_score
    clr<L>(ram_score_p2);                         // clr.l   ram_score_p2
    wr<W>(ram_join_timers, move<W>(0x0001));      // move.w  #1,$101238
    wr<W>(ram_join_timers + 2, move<W>(0x04B4));  // move.w  #$4b4,$10123a
    wr<W>(ram_join_timers + 4, move<W>(0x0001));  // move.w  #1,$10123c
    wr<W>(ram_join_timers + 6, move<W>(0x04E4));  // move.w  #$4e4,$10123e
}

// Dn := the larger of the score and the best score the player entered.
static void ranking_key(uint32_t score_at, uint32_t threshold_at, int dn) {
    put(D[dn], move<L>(rd<L>(score_at)));          // move.l  score,dn
    cmp<L>(rd<L>(threshold_at), D[dn]);            // cmp.l   threshold,dn
    if (cc_cs()) {                                 // bcc.s   .keep
        put(D[dn], move<L>(rd<L>(threshold_at)));  // move.l  threshold,dn
    }
}

GAME_ROUTINE(0x0421D4, score_ranking_task) {
    rmw<B>(A[5] + 3, bset<B>, kFirstRunBit);  // bset    #0,3(a5)
    if (cc_eq()) {                            // bne.s   .frame
        score_task_first_run();
        RTS();  // rts
    }
    A[6] = ram_game_flags_low;                         // .frame: lea $102409,a6
    put<B>(D[0], move<B>(rd<B>(ram_play_flags_low)));  // move.b  $10240d,d0
    put<B>(D[0], and_<B>(0x06, D[0]));                 // andi.b  #6,d0
    if (cc_ne()) {                                     // beq.w   .commit
        cmp<B>(0x06, D[0]);                            // cmpi.b  #6,d0
        if (cc_eq()) {                                 // bne.s   .one
            ranking_key(ram_scores, ram_result_threshold, 1);
            ranking_key(ram_score_p2, ram_result_threshold + 4, 2);
            cmp<L>(D[2], D[1]);                // cmp.l   d2,d1
            if (cc_hi()) {                     // bls.s   .second_first
                JSR(0x042306, name_entry_p1);  // jsr     name_entry_p1
                TAIL(m68k_042306);             // runs on into m68k_042306
            }
            JSR(0x042312, name_entry_p2);  // .second_first: jsr name_entry_p2
            TAIL(m68k_042312);             // runs on into m68k_042312
        }
        btst<L>(1, D[0]);                           // .one: btst #1,d0
        if (cc_ne()) JSR(0x042322, name_entry_p1);  // beq.s / jsr name_entry_p1
        btst<B>(2, rd<B>(ram_play_flags_low));      // btst    #2,$10240d
        if (cc_ne()) TAIL(m68k_04232C);             // bne.s   m68k_04232C
        RTS();                                      // rts
    }
    cmp<W>(4, rd<W>(ram_game_mode));      // .commit: cmpi.w #4,ram_game_mode
    if (cc_eq()) RTS();                   // beq.s   .rts
    btst<B>(7, rd<B>(A[6]));              // btst    #7,(a6)
    if (cc_ne()) {                        // beq.s   .players
        cmp<W>(5, rd<W>(ram_game_mode));  // cmpi.w  #5,ram_game_mode
        if (cc_ne()) RTS();               // bne.s   .rts
        btst<B>(7, rd<B>(A[6] + 4));      // btst    #7,4(a6)
        if (cc_eq()) RTS();               // beq.s   .rts
    }
    A[0] = ram_scores + 4;        // .players: lea ram_score+4,a0
    A[1] = ram_score_acc;         // lea     ram_score_acc,a1
    A[2] = ram_extend_p1;         // lea     ram_extend,a2
    A[3] = ram_lives_p1;          // lea     ram_lives_p1,a3
    A[4] = ram_extend_index_p1;   // lea     ram_extend_index,a4
    put(D[7], moveq(5));          // moveq   #5,d7
    BSR(0x042378, score_commit);  // bsr.w   score_commit
    A[0] = ram_score_p2 + 4;      // lea     ram_score_p2+4,a0
    A[2] = ram_extend_p2;         // lea     ram_extend_p2,a2
    A[3] = ram_lives_p2;          // lea     ram_lives_p2,a3
    A[4] = ram_extend_index_p2;   // lea     ram_extend_index_p2,a4
    put(D[7], moveq(6));          // moveq   #6,d7
    BSR(0x042396, score_commit);  // bsr.w   score_commit
    RTS();                        // rts
}

GAME_ROUTINE(0x042306, m68k_042306) {
    TAIL(name_entry_p2);  // jmp     name_entry_p2
}

GAME_ROUTINE(0x042312, m68k_042312) {
    TAIL(name_entry_p1);  // jmp     name_entry_p1
}

GAME_ROUTINE(0x04232C, m68k_04232C) {
    TAIL(name_entry_p2);  // jmp     name_entry_p2
}

GAME_ROUTINE(0x0423EC, score_commit) {
    put(D[6], moveq(0));                       // moveq   #0,d6
    put(D[0], move<L>(rd<L>(postinc(A[1]))));  // move.l  (a1)+,d0
    if (cc_eq()) RTS();                        // beq.s   .rts
    btst<B>(D[7], rd<B>(A[6]));                // btst    d7,(a6)
    if (cc_ne()) {                             // beq.s   .add
        // The player has just lost a life: the award is dropped.
        clr<L>(A[1] - 4);  // clr.l   -4(a1)
        RTS();             // rts
    }
    andi_ccr(0xEF);  // .add: andi #$ef,ccr
    for (int i = 0; i < 4; ++i) {
        abcd_mem(A[1], A[0]);  // abcd    -(a1),-(a0)
    }
    if (cc_cs()) {                                                            // bcc.s   .extend
        wr<L>(A[0], move<L>(score::maximum));                                 // move.l  #$99999999,(a0)
    } else {                                                                  // bra.s   .clear
        put(D[0], move<L>(rd<L>(A[2])));                                      // .extend: move.l (a2),d0
        cmp<L>(score::no_extend, D[0]);                                       // cmpi.l  #$ffff,d0
        if (cc_ne()) {                                                        // beq.s   .clear
            cmp<L>(rd<L>(A[0]), D[0]);                                        // cmp.l   (a0),d0
            if (cc_ls()) {                                                    // bhi.s   .clear
                put<W>(D[0], move<W>(rd<W>(A[3])));                           // move.w  (a3),d0
                cmp<W>(rd<W>(A[3] + score::stock2_offset), D[0]);             // cmp.w   4(a3),d0
                if (cc_eq()) rmw<W>(A[3] + score::stock2_offset, add<W>, 1);  // bne.s / addq.w #1,4(a3)
                rmw<W>(A[3], add<W>, 1);                                      // addq.w  #1,(a3)
                put(D[0], move<L>(score::sound_extend));                      // move.l  #$400042c,d0
                JSR(0x04243A, sound_request);                                 // jsr     sound_request
                BSR(0x04243E, extend_threshold_advance);                      // bsr.w   extend_threshold_advance
            }
        }
    }
    clr<L>(postinc(A[1]));                // .clear: clr.l (a1)+
    cmp<W>(5, D[7]);                      // cmpi.w  #5,d7
    if (cc_eq()) {                        // bne.s   .p2
        BSR(0x042448, score_display_p1);  // bsr.s   score_display_p1
    } else {                              // bra.s   .top
        BSR(0x04244C, score_display_p2);  // .p2: bsr.s score_display_p2
    }
    cmp<L>(rd<L>(ram_score_top), D[6]);       // .top: cmp.l ram_top_score,d6
    if (cc_ls()) RTS();                       // bls.s   .rts
    wr<L>(ram_score_top, move<L>(D[6]));      // move.l  d6,ram_top_score
    put(D[7], swap(D[7]));                    // swap    d7
    wr<W>(ram_score_tag_top, move<W>(D[7]));  // move.w  d7,ram_score_tag_top
    put(D[7], swap(D[7]));                    // swap    d7
    A[0] = ram_score_digits_top;              // lea     ram_score_digits_top,a0
    put(D[0], move<L>(D[6]));                 // move.l  d6,d0
    TAIL(score_digits_draw);                  // bra.s   score_digits_draw
}

// A0 := the line's first record, D0 = D6 := the score, D7 high := the tag.
static void score_display(uint32_t digits, uint32_t score_at, uint32_t tag_at) {
    A[0] = digits;                         // lea     digits,a0
    put(D[0], move<L>(rd<L>(score_at)));   // move.l  score,d0
    put(D[6], move<L>(D[0]));              // move.l  d0,d6
    put(D[7], swap(D[7]));                 // swap    d7
    put<W>(D[7], move<W>(rd<W>(tag_at)));  // move.w  tag,d7
    put(D[7], swap(D[7]));                 // swap    d7
}

GAME_ROUTINE(0x04246C, score_display_p1) {
    score_display(ram_score_digits, ram_scores, ram_score_tag);
    TAIL(score_digits_draw);  // bra.s   score_digits_draw
}

GAME_ROUTINE(0x042486, score_display_p2) {
    score_display(ram_score_digits_p2, ram_score_p2, ram_score_tag_p2);
    TAIL(score_digits_draw);  // bra.s   score_digits_draw
}

GAME_ROUTINE(0x0424A0, score_display_top) {
    A[0] = ram_score_digits_top;               // lea     ram_score_digits_top,a0
    put(D[0], move<L>(rd<L>(ram_score_top)));  // move.l  ram_top_score,d0
    TAIL(score_digits_draw);                   // runs on into score_digits_draw
}

GAME_ROUTINE(0x0424AC, score_digits_draw) {
    put(D[3], moveq(0));  // moveq   #0,d3  (nothing drawn yet)
    put(D[5], moveq(3));  // moveq   #3,d5
    do {
        put(D[0], rol<L>(4, D[0]));                // .record: rol.l #4,d0
        put<W>(D[1], move<W>(D[0]));               // move.w  d0,d1
        put<W>(D[1], and_<W>(0x000F, D[1]));       // andi.w  #$f,d1
        put(D[0], rol<L>(4, D[0]));                // rol.l   #4,d0
        put<W>(D[2], move<W>(D[0]));               // move.w  d0,d2
        put<W>(D[2], and_<W>(0x000F, D[2]));       // andi.w  #$f,d2
        put<W>(D[4], move<W>(score::glyph_pair));  // move.w  #$f8,d4
        bool tens = true;
        tst<W>(D[1]);                                        // tst.w   d1
        if (cc_eq()) {                                       // bne.s   .tens
            tst<W>(D[3]);                                    // tst.w   d3
            if (cc_eq()) {                                   // bne.s   .tens
                put<W>(D[4], move<W>(score::glyph_single));  // move.w  #$1fa,d4
                tens = false;                                // bra.s   .blank
            }
        }
        if (tens) put(D[1], mulu(10, D[1]));  // .tens: mulu #10,d1
        bool shown = true;
        tst<W>(D[2]);                        // .blank: tst.w d2
        if (cc_eq()) {                       // bne.s   .show
            tst<W>(D[1]);                    // tst.w   d1
            if (cc_eq()) {                   // bne.s   .show
                tst<W>(D[3]);                // tst.w   d3
                if (cc_eq()) shown = false;  // bne.s   .show
            }
        }
        if (shown) {
            wr<W>(A[0] + score::digit_attr, move<W>(score::digit_shown));  // .show: move.w #$130,(a0)
            put<W>(D[4], add<W>(D[1], D[4]));                              // add.w   d1,d4
            put<W>(D[4], add<W>(D[2], D[4]));                              // add.w   d2,d4
            wr<W>(A[0] + score::digit_code, move<W>(D[4]));                // move.w  d4,2(a0)
            put(D[3], moveq(1));                                           // moveq   #1,d3
        } else {
            clr<L>(A[0]);  // clr.l   (a0)
        }
        A[0] += score::digit_record_size;  // .next: addq.l #8,a0
    } while (dbra(D[5]));                  // dbra    d5,.record
    RTS();                                 // rts
}

// A2 := the player's next-extend long, A4 := its index word; both from the
// settings' extend table.
static void extend_threshold_init() {
    put(D[0], moveq(score::extend_setting_mask));                 // moveq   #$c,d0
    put<W>(D[0], and_<W>(rd<W>(score::settings_extend), D[0]));   // and.w   $10125a,d0
    wr<W>(A[4], move<W>(D[0]));                                   // move.w  d0,(a4)
    wr<L>(A[2], move<L>(rd<L>(rom_extend_first + lo<W>(D[0]))));  // move.l  rom_extend_first(pc,d0.w),(a2)
}

GAME_ROUTINE(0x042510, extend_threshold_init_p1) {
    A[2] = ram_extend_p1;        // lea     ram_extend,a2
    A[4] = ram_extend_index_p1;  // lea     ram_extend_index,a4
    extend_threshold_init();     // bra.s   .init
    RTS();                       // rts
}

GAME_ROUTINE(0x04251E, extend_threshold_init_p2) {
    A[2] = ram_extend_p2;        // lea     ram_extend_p2,a2
    A[4] = ram_extend_index_p2;  // lea     ram_extend_index_p2,a4
    extend_threshold_init();     // .init
    RTS();                       // rts
}

GAME_ROUTINE(0x04254A, extend_threshold_advance) {
    put<W>(D[0], move<W>(rd<W>(A[4])));               // move.w  (a4),d0
    A[0] = rom_extend_step;                           // lea     rom_extend_step,a0
    put(D[1], move<L>(rd<L>(A[0] + sext<W>(D[0]))));  // move.l  0(a0,d0.w),d1
    cmp<L>(score::no_extend, D[1]);                   // cmpi.l  #$ffff,d1
    if (cc_eq()) {                                    // bne.s   .step
        wr<L>(A[2], move<L>(D[1]));                   // move.l  d1,(a2)
        RTS();                                        // rts
    }
    put(D[1], bclr<L>(score::extend_keep_bit, D[1]));             // .step: bclr #31,d1
    if (cc_eq()) wr<W>(A[4], move<W>(score::extend_last_index));  // bne.s / move.w #12,(a4)
    put(D[2], move<L>(rd<L>(A[2])));                              // move.l  (a2),d2
    andi_ccr(0xEF);                                               // andi    #$ef,ccr
    // Kept as the game does it: a carry out of the top digit is lost, so a
    // step past 99999999 wraps the next extend score round to a small one.
    for (int i = 0; i < 4; ++i) {
        put<B>(D[2], abcd(D[1], D[2]));  // abcd    d1,d2
        put(D[1], ror<L>(8, D[1]));      // ror.l   #8,d1
        put(D[2], ror<L>(8, D[2]));      // ror.l   #8,d2
    }
    wr<L>(A[2], move<L>(D[2]));  // move.l  d2,(a2)
    RTS();                       // rts
}

}  // namespace game
