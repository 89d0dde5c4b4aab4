// The BCD score adders: every point the players earn is added here to the
// player's 4-byte BCD accumulator, which the score task commits each frame.
// Hits pay a fixed amount; kills pay their amount once or, while a kill chain
// runs, a multiple of it with a score pop-up; a chain kill (hit flags bits 1
// and 2 both set) starts or extends the player's chain by the part's class.
//
// Every add clears X with ANDI #$FF00,SR before its ABCD chain, so each is a
// privileged SR write and an interrupt safe point.
#include "game/library/effect_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

// The ABCD chain of one add: ram_bcd_work (A1 just past it) into the number
// that ends at A0, least significant byte first, X cleared before.
static void add_bcd_bytes(uint32_t andi_at) {
    ANDI_SR(0xFF00, andi_at, andi_at + 4);  // andi    #$ff00,sr
    for (int i = 0; i < 4; ++i) {
        abcd_mem(A[1], A[0]);  // abcd    -(a1),-(a0)
    }
}

// One add of D0 to the number that ends at A0.
static void add_bcd_once(uint32_t andi_at) {
    A[1] = ram_bcd_work;                  // lea     ram_bcd_work,a1
    wr<L>(postinc(A[1]), move<L>(D[0]));  // move.l  d0,(a1)+
    HELPER(add_bcd_bytes(andi_at));
}

// D0 added (count.w + 1) times to the accumulator that ends at acc_end.
static void add_bcd_repeated(uint32_t acc_end, uint32_t andi_at, DReg count) {
    A[0] = acc_end;                       // lea     acc+4,a0
    A[1] = ram_bcd_work;                  // lea     ram_bcd_work,a1
    wr<L>(postinc(A[1]), move<L>(D[0]));  // move.l  d0,(a1)+
    do {
        HELPER(add_bcd_bytes(andi_at));  // .again: andi #$ff00,sr / abcd x4
        A[0] += 4;                       // addq.l  #4,a0
        A[1] += 4;                       // addq.l  #4,a1
    } while (dbra(count));               // dbra    count,.again
}

// The accumulator's end (A0 of the adds) for player 1 or 2.
constexpr uint32_t acc_end(int p) { return (p == 0 ? ram_score_acc : ram_score_acc_p2) + 4; }

// With a full meter and a running bonus gauge, the kill adders hand the
// multiplier on to the destroyed part's class byte. True when they do.
static bool meter_full_with_gauge(int p) {
    tst<W>(rd<W>(ram_player_gauge_of[p]));           // tst.w   ram_player_gauge
    if (cc_eq()) return false;                       // beq.s   .popup
    cmp<W>(meter_full, rd<W>(ram_player_meter[p]));  // cmpi.w  #4000,meter
    return cc_eq();                                  // bne.s   .popup
}

GAME_ROUTINE(0x041E4A, score_add_hit) {
    put(D[0], moveq(1));                  // moveq   #1,d0
    btst<L>(hit_flags::larger, D[1]);     // btst    #2,d1
    if (cc_ne()) put(D[0], moveq(0x11));  // beq.s / moveq #$11,d0
    btst<L>(hit_flags::player1, D[1]);    // btst    #4,d1
    if (cc_ne()) {                        // beq.s   .p2
        A[0] = acc_end(0);                // lea     ram_score_acc+4,a0
        BSR(0x041E64, score_add_bcd);     // bsr.w   score_add_bcd
    }
    btst<L>(hit_flags::player2, D[1]);  // .p2: btst #3,d1
    if (cc_eq()) RTS();                 // beq.s   .rts
    A[0] = acc_end(1);                  // lea     ram_score_acc_p2+4,a0
    TAIL(score_add_bcd);                // runs on into score_add_bcd
}

GAME_ROUTINE(0x041E70, score_add_bcd) {
    HELPER(add_bcd_once(0x041E78));
    RTS();  // rts
}

// One player of score_add_kill_multiplied: once, or (last class + 1) times
// with a pop-up while the player's chain runs and the offset list is idle.
static void kill_multiplied_player(int p, uint32_t andi_at) {
    btst<L>(p == 0 ? hit_flags::player1 : hit_flags::player2, D[1]);  // btst    #4/#3,d1
    if (cc_eq()) return;                                              // beq.s   .next
    put(D[3], moveq(0));                                              // moveq   #0,d3
    tst<W>(rd<W>(ram_chain_word[p]));                                 // tst.w   chain word
    if (cc_ne()) {                                                    // beq.s   .add
        tst<W>(rd<W>(ram_player_offsets_of[p]));                      // tst.w   offset list
        if (cc_eq()) {                                                // bne.s   .add
            if (p == 0) {
                JSR(0x041EA4, spawn_pool_b95c_kind8_p1);
            } else {
                JSR(0x041F0C, spawn_pool_b95c_kind8_p2);
            }
            put<W>(D[3], move<W>(rd<W>(ram_chain_class[p])));  // move.w  last class,d3
            if (meter_full_with_gauge(p)) {
                put<W>(D[1], or_<W>(hit_flags::chain_mask, D[1]));  // ori.w   #6,d1
                wr<B>(A[6] + part_class, move<B>(D[3]));            // move.b  d3,30(a6)
            }
            JSR(p == 0 ? 0x041ECA : 0x041F32, score_popup_spawn);  // jsr     score_popup_spawn
            put<W>(D[4], move<W>(D[3]));                           // move.w  d3,d4
        }
    }
    HELPER(add_bcd_repeated(acc_end(p), andi_at, D[3]));  // .add
}

GAME_ROUTINE(0x041E86, score_add_kill_multiplied) {
    HELPER(kill_multiplied_player(0, 0x041EDA));
    HELPER(kill_multiplied_player(1, 0x041F42));
    RTS();  // rts
}

GAME_ROUTINE(0x041F58, score_add_kill) {
    put<W>(D[3], move<W>(D[1]));                         // move.w  d1,d3
    put<W>(D[3], and_<W>(hit_flags::chain_mask, D[3]));  // andi.w  #6,d3
    cmp<W>(hit_flags::chain_mask, D[3]);                 // cmpi.w  #6,d3
    if (cc_eq()) TAIL(score_add_kill_chain);             // beq.s   score_add_kill_chain
    TAIL(score_add_kill_multiplied);                     // bra.w   score_add_kill_multiplied
}

GAME_ROUTINE(0x041F68, score_add_kill_at) {
    put(D[2], move<L>(rd<L>(A[6] + head::pos_a)));       // move.l  2(a6),d2
    put<W>(D[3], move<W>(D[1]));                         // move.w  d1,d3
    put<W>(D[3], and_<W>(hit_flags::chain_mask, D[3]));  // andi.w  #6,d3
    cmp<W>(hit_flags::chain_mask, D[3]);                 // cmpi.w  #6,d3
    if (cc_ne()) TAIL(score_add_kill_multiplied);        // bne.s   score_add_kill_multiplied
    TAIL(score_add_kill_chain);                          // runs on into score_add_kill_chain
}

// One player of score_add_kill_chain. Player 1 counts its adds in D3,
// player 2 in D4.
static void kill_chain_player(int p, uint32_t andi_at) {
    btst<L>(p == 0 ? hit_flags::player1 : hit_flags::player2, D[1]);  // btst    #4/#3,d1
    if (cc_eq()) return;                                              // beq.w   .next
    put(D[3], moveq(0));                                              // moveq   #0,d3
    put<B>(D[3], move<B>(rd<B>(A[6] + part_class)));                  // move.b  30(a6),d3
    put(D[4], moveq(chain_start));                                    // moveq   #$47,d4
    tst<W>(rd<W>(ram_chain_word[p]));                                 // tst.w   chain word
    if (cc_eq()) {                                                    // beq.s   .start
        wr<W>(ram_chain_word[p], move<W>(D[4]));                      // .start: move.w d4,chain word
        wr<W>(ram_chain_class[p], move<W>(D[3]));                     // move.w  d3,last class
        wr<W>(ram_chain_timer_of[p], move<W>(chain_timer_start));     // move.w  #$800,chain timer
    } else {
        if (p == 0) {
            JSR(0x041F98, spawn_pool_b95c_kind8_p1);
        } else {
            JSR(0x04205A, spawn_pool_b95c_kind8_p2);
        }
        put<W>(D[5], move<W>(D[3]));              // move.w  d3,d5
        cmp<W>(rd<W>(ram_chain_class[p]), D[3]);  // cmp.w   last class,d3
        if (cc_cs()) {                            // bcs.s   .lower
            // A lower class is paid at the last class; the chain stays as it is.
            put<W>(D[3], move<W>(rd<W>(ram_chain_class[p])));  // .lower: move.w last class,d3
            if (meter_full_with_gauge(p)) {
                wr<B>(A[6] + part_class, move<B>(D[3]));  // move.b  d3,30(a6)
            }
        } else {
            if (cc_ne()) put<W>(D[5], add<W>(D[5], D[5]));             // beq.s .same / add.w d5,d5
            wr<W>(ram_chain_timer_of[p], move<W>(chain_timer_start));  // .same: move.w #$800,chain timer
            wr<W>(ram_chain_class[p], move<W>(D[3]));                  // move.w  d3,last class
            tst<W>(rd<W>(ram_player_pairs_of[p]));                     // tst.w   pair records
            if (cc_ne()) {                                             // beq.s   .idle
                rmw<W>(ram_chain_word[p], add<W>, 8);                  // addq.w  #8,chain word
            } else {
                put<W>(D[5], add<W>(0x10, D[5]));                     // .idle: addi.w #$10,d5
                cmp<W>(rd<W>(ram_chain_word[p]), D[4]);               // cmp.w   chain word,d4
                if (cc_cs()) {                                        // bcc.s   .max
                    put<W>(D[4], move<W>(rd<W>(ram_chain_word[p])));  // move.w  chain word,d4
                }
                put<W>(D[4], add<W>(D[5], D[4]));         // .max: add.w d5,d4
                wr<W>(ram_chain_word[p], move<W>(D[4]));  // move.w  d4,chain word
            }
        }
    }
    JSR(p == 0 ? 0x042018 : 0x0420DA, score_popup_spawn);  // .popup: jsr score_popup_spawn
    put<W>(D[4], move<W>(D[3]));                           // move.w  d3,d4
    HELPER(add_bcd_repeated(acc_end(p), andi_at, p == 0 ? D[3] : D[4]));
}

GAME_ROUTINE(0x041F7A, score_add_kill_chain) {
    HELPER(kill_chain_player(0, 0x042028));
    HELPER(kill_chain_player(1, 0x0420EA));
    RTS();  // rts
}

GAME_ROUTINE(0x042100, score_add_by_player_bits) {
    btst<L>(hit_flags::player1, D[1]);     // btst    #4,d1
    if (cc_ne()) {                         // beq.s   .p2
        A[0] = acc_end(0);                 // lea     ram_score_acc+4,a0
        BSR(0x042110, score_add_bcd_alt);  // bsr.w   score_add_bcd_alt
    }
    btst<L>(hit_flags::player2, D[1]);  // .p2: btst #3,d1
    if (cc_eq()) RTS();                 // beq.s   .rts
    A[0] = acc_end(1);                  // lea     ram_score_acc_p2+4,a0
    TAIL(score_add_bcd_alt);            // runs on into score_add_bcd_alt
}

GAME_ROUTINE(0x04211C, score_add_bcd_alt) {
    HELPER(add_bcd_once(0x042124));
    RTS();  // rts
}

GAME_ROUTINE(0x042132, score_add_multiplied_popup) {
    put<W>(D[3], move<W>(D[1]));                         // move.w  d1,d3
    put<W>(D[3], and_<W>(hit_flags::chain_mask, D[3]));  // andi.w  #6,d3
    cmp<W>(hit_flags::chain_mask, D[3]);                 // cmpi.w  #6,d3
    if (cc_ne()) TAIL(score_add_by_player_bits);         // bne.s   score_add_by_player_bits
    put<B>(D[3], move<B>(rd<B>(A[6] + part_class)));     // move.b  30(a6),d3
    JSR(0x042148, score_popup_spawn_mult);               // jsr     score_popup_spawn_mult
    put<W>(D[4], move<W>(D[3]));                         // move.w  d3,d4
    btst<L>(hit_flags::player1, D[1]);                   // btst    #4,d1
    if (cc_ne()) {                                       // beq.s   .p2
        HELPER(add_bcd_repeated(acc_end(0), 0x04215E, D[3]));
    }
    btst<L>(hit_flags::player2, D[1]);  // .p2: btst #3,d1
    if (cc_ne()) {                      // beq.s   .done
        HELPER(add_bcd_repeated(acc_end(1), 0x042186, D[4]));
    }
    RTS();  // .done: rts
}

GAME_ROUTINE(0x04219C, score_add_p1) {
    A[0] = acc_end(0);  // lea     ram_score_acc+4,a0
    HELPER(add_bcd_once(0x0421AA));
    RTS();  // rts
}

GAME_ROUTINE(0x0421B8, score_add_p2) {
    A[0] = acc_end(1);  // lea     ram_score_acc_p2+4,a0
    HELPER(add_bcd_once(0x0421C6));
    RTS();  // rts
}

}  // namespace game
