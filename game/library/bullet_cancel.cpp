// The bullet-cancel sweeps: one pass over the enemy bullet table that marks
// every live bullet cancelled (and, for the credited forms, credited to the
// players of a kill, with the enemy's class), so that the table's update
// plays their cancel animation. The chain forms count the bullets they newly
// cancel and pay half the count into the running chain of each player of
// the kill.
#include "game/library/bullet_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t kPlainSweep = 0x02010000;  // countdown 2, kind 1, class and hits 0
constexpr uint16_t kCreditSweep = 0x0203;     // countdown 2, kind 3
constexpr uint32_t kHitP1 = 4;                // bits of the hit flags in D1
constexpr uint32_t kHitP2 = 3;
}  // namespace

// A0 := the table, D0.w := groups of five - 1.
static void sweep_start() {
    A[0] = ram_bullet_table;                                                    // lea     ram_bullet_table,a0
    put<W>(D[0], move<W>(bullet::count / bullet::group - 1));                   // move.w #$27,d0
    tst<W>(rd<W>(ram_big_table_flag));                                          // tst.w   ram_big_table_flag
    if (cc_ne()) put<W>(D[0], move<W>(bullet::big_count / bullet::group - 1));  // beq.s / move.w #$3b,d0
}

// The credited sweeps' state: kind 3 with the class (D3.b) and hit flags (D1.b).
static void write_credit_sweep_state() {
    wr<W>(ram_sweep_state, move<W>(kCreditSweep));  // move.w  #$203,ram_sweep_state
    wr<B>(ram_sweep_class, move<B>(D[3]));          // move.b  d3,ram_sweep_class
    wr<B>(ram_sweep_hits, move<B>(D[1]));           // move.b  d1,ram_sweep_hits
}

// One record of a sweep at A0; `fresh_only` skips records already
// cancelled, `credit` also writes the class and the hit flags, `counter`
// (a data register number, or -1) counts the marked records.
static void sweep_record(bool fresh_only, bool credit, int counter) {
    btst<B>(bullet::byte_live, rd<B>(A[0]));  // btst    #7,(a0)
    if (cc_ne()) {                            // beq.s   .skip
        bool mark = true;
        if (fresh_only) {
            btst<B>(bullet::byte_cancelled, rd<B>(A[0]));  // btst    #6,(a0)
            mark = cc_eq();                                // bne.s   .skip
        }
        if (mark) {
            rmw<B>(A[0], or_<B>, D[2]);  // or.b    d2,(a0)
            if (credit) {
                wr<B>(A[0] + bullet::cancel_class, move<B>(D[3]));  // move.b d3,30(a0)
                wr<B>(A[0] + bullet::cancel_hits, move<B>(D[1]));   // move.b d1,31(a0)
            }
            if (counter >= 0) put<W>(D[counter], add<W>(1, D[counter]));  // addq.w #1,dn
        }
    }
    A[0] += bullet::size;  // lea     64(a0),a0
}

static void sweep_table(bool fresh_only, bool credit, int counter) {
    do {
        for (uint32_t i = 0; i < bullet::group; ++i) sweep_record(fresh_only, credit, counter);
    } while (dbra(D[0]));  // dbra    d0,.group
}

// Half the count in D[n] into each named player's running chain.
static void pay_chains(int n) {
    put<W>(D[n], lsr<W>(1, D[n]));                        // lsr.w   #1,dn
    btst<L>(kHitP1, D[1]);                                // btst    #4,d1
    if (cc_ne()) {                                        // beq.s   .p2
        tst<W>(rd<W>(ram_chain_p1));                      // tst.w   ram_chain_p1
        if (cc_ne()) rmw<W>(ram_chain_p1, add<W>, D[n]);  // beq.s / add.w dn,ram_chain_p1
    }
    btst<L>(kHitP2, D[1]);                                // btst    #3,d1
    if (cc_ne()) {                                        // beq.s   .done
        tst<W>(rd<W>(ram_chain_p2));                      // tst.w   ram_chain_p2
        if (cc_ne()) rmw<W>(ram_chain_p2, add<W>, D[n]);  // beq.s / add.w dn,ram_chain_p2
    }
}

GAME_ROUTINE(0x0510EC, cancel_bullets) {
    sweep_start();
    put(D[2], moveq(bullet::mark_cancel));         // moveq   #$40,d2
    wr<L>(ram_sweep_state, move<L>(kPlainSweep));  // move.l  #$2010000,ram_sweep_state
    sweep_table(false, false, -1);
    RTS();  // rts
}

GAME_ROUTINE(0x0511A6, cancel_bullets_credit) {
    sweep_start();
    put(D[2], moveq(bullet::mark_cancel_credit));           // moveq   #$48,d2
    put<B>(D[3], move<B>(rd<B>(A[6] + part::class_byte)));  // move.b 30(a6),d3
    write_credit_sweep_state();
    sweep_table(false, true, -1);
    RTS();  // rts
}

GAME_ROUTINE(0x051236, cancel_bullets_chain) {
    sweep_start();
    put(D[2], moveq(bullet::mark_cancel));         // moveq   #$40,d2
    put(D[3], moveq(0));                           // moveq   #0,d3
    wr<L>(ram_sweep_state, move<L>(kPlainSweep));  // move.l  #$2010000,ram_sweep_state
    sweep_table(true, false, 3);
    pay_chains(3);
    RTS();  // rts
}

GAME_ROUTINE(0x051398, cancel_bullets_credit_chain) {
    sweep_start();
    put(D[2], moveq(bullet::mark_cancel_credit));           // moveq   #$48,d2
    put(D[4], moveq(0));                                    // moveq   #0,d4
    put<B>(D[3], move<B>(rd<B>(A[6] + part::class_byte)));  // move.b 30(a6),d3
    write_credit_sweep_state();
    sweep_table(true, true, 4);
    pay_chains(4);
    RTS();  // rts
}

}  // namespace game
