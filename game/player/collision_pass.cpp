// The per-player collision pass: the ship against enemy bullets, enemy parts
// and the item pool; the player's shots against enemy parts; the offset
// list and the beams (pair records) against bullets and parts. The pass
// only marks and subtracts hit points: the owners of the records act on the
// marks later. All box arithmetic is 16-bit; positions are biased so that
// slightly negative ones still compare in order as unsigned numbers.
#include "game/library/records.h"
#include "game/player/player_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t bias_main = 0x2800;
constexpr uint32_t bias_pool_b = 0x1800;
constexpr uint32_t offset_entry_size = 14;
constexpr uint32_t offset_entries = 7;
}  // namespace

// D0 := upper A, D1 := lower A, D2 := upper B, D3 := lower B of the record
// at rec (extents +16..+22), biased.
static void box_regs(uint32_t rec, uint32_t bias) {
    put<W>(D[1], move<W>(rd<W>(rec + 2)));          // move.w  2(an),d1
    put<W>(D[1], add<W>(bias, D[1]));               // addi.w  #bias,d1
    put<W>(D[0], move<W>(D[1]));                    // move.w  d1,d0
    put<W>(D[0], add<W>(rd<W>(rec + 0x10), D[0]));  // add.w   $10(an),d0
    put<W>(D[1], sub<W>(rd<W>(rec + 0x12), D[1]));  // sub.w   $12(an),d1
    put<W>(D[3], move<W>(rd<W>(rec + 4)));          // move.w  4(an),d3
    put<W>(D[3], add<W>(bias, D[3]));               // addi.w  #bias,d3
    put<W>(D[2], move<W>(D[3]));                    // move.w  d3,d2
    put<W>(D[2], add<W>(rd<W>(rec + 0x14), D[2]));  // add.w   $14(an),d2
    put<W>(D[3], sub<W>(rd<W>(rec + 0x16), D[3]));  // sub.w   $16(an),d3
}

// True when the box in D0-D3 and the box (ua, la, ub, lb) overlap, edges
// included (unsigned 16-bit).
static bool boxes_touch(uint32_t ua, uint32_t la, uint32_t ub, uint32_t lb) {
    cmp<W>(D[1], ua);           // cmp.w   d1,ua
    if (cc_cs()) return false;  // bcs.s   .skip
    cmp<W>(D[0], la);           // cmp.w   d0,la
    if (cc_hi()) return false;  // bhi.s   .skip
    cmp<W>(D[3], ub);           // cmp.w   d3,ub
    if (cc_cs()) return false;  // bcs.s   .skip
    cmp<W>(D[2], lb);           // cmp.w   d2,lb
    return !cc_hi();            // bhi.s   .skip
}

// Damage reduced by a quarter at the reduced pool level.
static void reduce_damage() {
    tst<W>(rd<W>(ram_pool_level));     // tst.w   ram_pool_level
    if (cc_ne()) return;               // bne.s   .full
    put<W>(D[5], move<W>(D[4]));       // move.w  d4,d5
    put<W>(D[5], lsr<W>(2, D[5]));     // lsr.w   #2,d5
    put<W>(D[4], sub<W>(D[5], D[4]));  // sub.w   d5,d4
}

static uint32_t bullet_count_minus_1() {
    tst<W>(rd<W>(ram_big_table_flag));  // tst.w   ram_big_table_flag
    return cc_ne() ? 299 : 199;         // beq.s / move.w #299,d6
}

GAME_ROUTINE(0x005E8E, player_bullet_collision) {
    put<W>(D[0], move<W>(rd<W>(A[4] + ship::pos_a)));             // move.w  2(a4),d0
    put<W>(D[1], move<W>(D[0]));                                  // move.w  d0,d1
    put<W>(D[0], add<W>(rd<W>(A[4] + ship::box_plus_a), D[0]));   // add.w   $10(a4),d0
    put<W>(D[1], sub<W>(rd<W>(A[4] + ship::box_minus_a), D[1]));  // sub.w   $12(a4),d1
    put<W>(D[2], move<W>(rd<W>(A[4] + ship::pos_b)));             // move.w  4(a4),d2
    put<W>(D[3], move<W>(D[2]));                                  // move.w  d2,d3
    put<W>(D[2], add<W>(rd<W>(A[4] + 0x14), D[2]));               // add.w   $14(a4),d2
    put<W>(D[3], sub<W>(rd<W>(A[4] + 0x16), D[3]));               // sub.w   $16(a4),d3
    A[6] = ram_bullet_table;                                      // lea     ram_bullet_table,a6
    put(D[6], moveq(39));                                         // moveq   #39,d6
    tst<W>(rd<W>(ram_big_table_flag));                            // tst.w   ram_big_table_flag
    if (cc_ne()) put(D[6], moveq(59));                            // beq.s / moveq #59,d6
    do {
        for (int k = 0; k < 5; ++k) {
            put<W>(D[4], move<W>(rd<W>(A[6] + 2)));  // move.w  2(a6),d4
            cmp<W>(D[0], D[4]);                      // cmp.w   d0,d4
            bool miss = cc_hi();                     // bhi.s   .next
            if (!miss) {
                cmp<W>(D[1], D[4]);  // cmp.w   d1,d4
                miss = cc_cs();      // bcs.s   .next
            }
            if (!miss) {
                put<W>(D[4], move<W>(rd<W>(A[6] + 4)));  // move.w  4(a6),d4
                cmp<W>(D[3], D[4]);                      // cmp.w   d3,d4
                miss = cc_cs();                          // bcs.s   .next
            }
            if (!miss) {
                cmp<W>(D[2], D[4]);  // cmp.w   d2,d4
                miss = cc_hi();      // bhi.s   .next
            }
            if (!miss) {
                put<B>(D[4], move<B>(rd<B>(A[6])));  // move.b  (a6),d4
                put<B>(D[4], and_<B>(0x59, D[4]));   // andi.b  #$59,d4
                miss = cc_ne();                      // bne.s   .next
            }
            if (!miss) {
                rmw<B>(A[6], bset<B>, 4);              // bset    #4,(a6)
                rmw<B>(A[4], bset<B>, ship::bit_hit);  // bset    #4,(a4)
                RTS();                                 // rts
            }
            A[6] += bullet_record_size;  // lea     64(a6),a6
        }
    } while (dbra(D[6]));  // dbra    d6
    RTS();                 // rts
}

// The ship's body against the parts that hurt it: one part at most.
static void body_against_parts() {
    A[6] = ram_part_pool_a;                    // lea     ram_part_pool_a,a6
    put(D[6], move<L>(part_pools_count - 1));  // move.l  #113,d6
    do {
        tst<B>(rd<B>(A[6]));                                 // tst.b   (a6)
        if (cc_mi()) {                                       // bpl.s   .next
            put<W>(D[4], move<W>(rd<W>(A[6] + 2)));          // move.w  2(a6),d4
            put<W>(D[4], add<W>(bias_main, D[4]));           // addi.w  #$2800,d4
            put<W>(D[5], move<W>(D[4]));                     // move.w  d4,d5
            put<W>(D[5], sub<W>(rd<W>(A[6] + 0x12), D[5]));  // sub.w   $12(a6),d5
            cmp<W>(D[5], D[0]);                              // cmp.w   d5,d0
            bool miss = cc_lt();                             // blt.s   .next
            if (!miss) {
                put<W>(D[4], add<W>(rd<W>(A[6] + 0x10), D[4]));  // add.w   $10(a6),d4
                cmp<W>(D[1], D[4]);                              // cmp.w   d1,d4
                miss = cc_cs();                                  // bcs.s   .next
            }
            if (!miss) {
                put<W>(D[4], move<W>(rd<W>(A[6] + 4)));          // move.w  4(a6),d4
                put<W>(D[4], add<W>(bias_main, D[4]));           // addi.w  #$2800,d4
                put<W>(D[7], move<W>(D[4]));                     // move.w  d4,d7
                put<W>(D[7], add<W>(rd<W>(A[6] + 0x14), D[7]));  // add.w   $14(a6),d7
                cmp<W>(D[3], D[7]);                              // cmp.w   d3,d7
                miss = cc_cs();                                  // bcs.s   .next
            }
            if (!miss) {
                put<W>(D[4], sub<W>(rd<W>(A[6] + 0x16), D[4]));  // sub.w   $16(a6),d4
                cmp<W>(D[4], D[2]);                              // cmp.w   d4,d2
                miss = cc_cs();                                  // bcs.s   .next
            }
            if (!miss) {
                btst<B>(part::bit_hurts_ship, rd<B>(A[6]));  // btst    #6,(a6)
                miss = cc_eq();                              // beq.s   .next
            }
            if (!miss) {
                cmp<W>(0x77FF, D[5]);  // cmpi.w  #$77ff,d5
                miss = cc_hi();        // bhi.s   .next
            }
            if (!miss) {
                rmw<B>(A[4], bset<B>, ship::bit_hit);                    // bset    #4,(a4)
                put<W>(D[4], move<W>(rd<W>(ram_collision_player_bit)));  // move.w  player_bit,d4
                rmw<W>(A[6], or_<W>, D[4]);                              // or.w    d4,(a6)
                rmw<W>(A[6] + part::hit_points, sub<W>, 1);              // subq.w  #1,$18(a6)
                return;                                                  // bra.s   .pool
            }
        }
        A[6] += part::size;  // lea     32(a6),a6
    } while (dbra(D[6]));    // dbra    d6
}

// The ship's body against the item pool: every record it touches.
static void body_against_pool() {
    A[6] = ram_pool_b95c;  // lea     ram_pool_b95c,a6
    put(D[6], moveq(74));  // moveq   #74,d6
    do {
        put<W>(D[4], move<W>(rd<W>(A[6] + 2)));              // move.w  2(a6),d4
        if (cc_ne()) {                                       // beq.s   .next
            put<W>(D[4], add<W>(bias_main, D[4]));           // addi.w  #$2800,d4
            put<W>(D[5], move<W>(D[4]));                     // move.w  d4,d5
            put<W>(D[5], sub<W>(rd<W>(A[6] + 0x12), D[5]));  // sub.w   $12(a6),d5
            cmp<W>(D[0], D[5]);                              // cmp.w   d0,d5
            bool miss = cc_hi();                             // bhi.s   .next
            if (!miss) {
                put<W>(D[4], add<W>(rd<W>(A[6] + 0x10), D[4]));  // add.w   $10(a6),d4
                cmp<W>(D[1], D[4]);                              // cmp.w   d1,d4
                miss = cc_cs();                                  // bcs.s   .next
            }
            if (!miss) {
                put<W>(D[4], move<W>(rd<W>(A[6] + 4)));          // move.w  4(a6),d4
                put<W>(D[4], add<W>(bias_main, D[4]));           // addi.w  #$2800,d4
                put<W>(D[5], move<W>(D[4]));                     // move.w  d4,d5
                put<W>(D[5], add<W>(rd<W>(A[6] + 0x14), D[5]));  // add.w   $14(a6),d5
                cmp<W>(D[3], D[5]);                              // cmp.w   d3,d5
                miss = cc_cs();                                  // bcs.s   .next
            }
            if (!miss) {
                put<W>(D[4], sub<W>(rd<W>(A[6] + 0x16), D[4]));  // sub.w   $16(a6),d4
                cmp<W>(D[2], D[4]);                              // cmp.w   d2,d4
                miss = cc_hi();                                  // bhi.s   .next
            }
            if (!miss) {
                put<W>(D[4], move<W>(rd<W>(A[6])));   // move.w  (a6),d4
                put<W>(D[4], and_<W>(0x00C0, D[4]));  // andi.w  #$c0,d4
                miss = cc_ne();                       // bne.s   .next
            }
            if (!miss) {
                put<W>(D[4], move<W>(rd<W>(ram_collision_player_bit)));  // move.w  player_bit,d4
                rmw<W>(A[6], or_<W>, D[4]);                              // or.w    d4,(a6)
            }
        }
        A[6] += 32;        // lea     32(a6),a6
    } while (dbra(D[6]));  // dbra    d6
}

// The player's 40 shots against one run of parts.
static void shots_against_parts(uint32_t first, uint32_t count, uint32_t bias, uint32_t limit, bool second) {
    A[5] = first;                   // lea     first,a5
    put(D[7], move<L>(count - 1));  // move.l  #count-1,d7
    do {
        tst<W>(rd<W>(A[5]));  // tst.w   (a5)
        bool skip = cc_pl();  // bpl.w   .next
        if (!skip) {
            btst<B>(part::bit_shootable, rd<B>(A[5]));  // btst    #5,(a5)
            skip = cc_eq();                             // beq.w   .next
        }
        if (!skip) {
            box_regs(A[5], bias);
            cmp<W>(limit, D[1]);  // cmpi.w  #limit,d1
            skip = cc_hi();       // bhi.w   .next
        }
        if (!skip) {
            clr<B>(A[5] + part::class_byte);                              // clr.b   $1e(a5)
            A[1] = A[0];                                                  // movea.l a0,a1
            put(D[6], moveq(shot_list_a_count + shot_list_b_count - 1));  // moveq   #39,d6
            do {
                tst<W>(rd<W>(A[1]));                                 // tst.w   (a1)
                if (cc_mi()) {                                       // bpl.s   .shot
                    put<W>(D[4], move<W>(rd<W>(A[1] + 2)));          // move.w  2(a1),d4
                    put<W>(D[4], add<W>(bias, D[4]));                // addi.w  #bias,d4
                    put<W>(D[5], move<W>(D[4]));                     // move.w  d4,d5
                    put<W>(D[5], add<W>(rd<W>(A[1] + 0x10), D[5]));  // add.w   $10(a1),d5
                    cmp<W>(D[1], D[5]);                              // cmp.w   d1,d5
                    bool miss = cc_cs();                             // bcs.s   .shot
                    if (!miss) {
                        put<W>(D[4], sub<W>(rd<W>(A[1] + 0x12), D[4]));  // sub.w   $12(a1),d4
                        cmp<W>(D[0], D[4]);                              // cmp.w   d0,d4
                        miss = cc_hi();                                  // bhi.s   .shot
                    }
                    if (!miss) {
                        put<W>(D[4], move<W>(rd<W>(A[1] + 4)));          // move.w  4(a1),d4
                        put<W>(D[4], add<W>(bias, D[4]));                // addi.w  #bias,d4
                        put<W>(D[5], move<W>(D[4]));                     // move.w  d4,d5
                        put<W>(D[5], add<W>(rd<W>(A[1] + 0x14), D[5]));  // add.w   $14(a1),d5
                        cmp<W>(D[3], D[5]);                              // cmp.w   d3,d5
                        miss = cc_cs();                                  // bcs.s   .shot
                    }
                    if (!miss) {
                        put<W>(D[4], sub<W>(rd<W>(A[1] + 0x16), D[4]));  // sub.w   $16(a1),d4
                        cmp<W>(D[2], D[4]);                              // cmp.w   d2,d4
                        miss = cc_hi();                                  // bhi.s   .shot
                    }
                    bool piercing = false;
                    if (!miss) {
                        btst<B>(0, rd<B>(A[1] + 1));  // btst    #0,1(a1)
                        piercing = cc_ne();
                        if (piercing) {                                  // beq.s   .normal
                            rmw<B>(A[5], bset<B>, part::bit_hit_large);  // bset    #2,(a5)
                            rmw<B>(A[5] + part::class_byte, add<B>, 1);  // addq.b  #1,$1e(a5)
                        } else {
                            btst<B>(7, rd<B>(A[1] + 1));  // btst    #7,1(a1)
                            miss = cc_ne();               // bne.s   .shot
                            if (!miss) {
                                tst<W>(rd<W>(A[1] + shot::damage));  // tst.w   $18(a1)
                                miss = cc_mi();                      // bmi.s   .shot
                            }
                            if (!miss) rmw<B>(A[5], bset<B>, part::bit_hit_other);  // bset    #1,(a5)
                        }
                    }
                    if (!miss) {
                        put<W>(D[4], move<W>(rd<W>(ram_collision_player_bit)));  // move.w  player_bit,d4
                        rmw<W>(A[5], or_<W>, D[4]);                              // or.w    d4,(a5)
                        rmw<B>(A[1] + 1, bset<B>, 7);                            // bset    #7,1(a1)
                        bool harm = true;
                        if (!second) {
                            cmp<W>(0x4EFF, rd<W>(A[5] + 2));  // cmpi.w  #$4eff,2(a5)
                            harm = !cc_hi();                  // bhi.s   .shot
                        }
                        if (harm) {
                            put<W>(D[4], move<W>(rd<W>(A[1] + shot::damage)));  // move.w  $18(a1),d4
                            if (second && piercing) {
                                put<W>(D[5], move<W>(rd<W>(A[5] + part::hit_points)));  // move.w  $18(a5),d5
                                rmw<W>(A[1] + shot::damage, sub<W>, D[5]);              // sub.w   d5,$18(a1)
                            }
                            reduce_damage();
                            rmw<W>(A[5] + part::hit_points, sub<W>, D[4]);  // sub.w   d4,$18(a5)
                        }
                    }
                }
                A[1] += shot::size;  // lea     48(a1),a1
            } while (dbra(D[6]));    // dbra    d6
        }
        A[5] += part::size;  // lea     32(a5),a5
    } while (dbra(D[7]));    // dbra    d7
}

// The offset list: bullets inside a box are absorbed; parts that overlap a
// box take the box's damage.
static void offset_list_pass() {
    A[6] = ram_bullet_table;                     // lea     ram_bullet_table,a6
    put(D[6], move<L>(bullet_count_minus_1()));  // move.l  #count,d6
    do {
        tst<W>(rd<W>(A[6]));  // tst.w   (a6)
        bool skip = cc_pl();  // bpl.s   .next
        if (!skip) {
            btst<B>(6, rd<B>(A[6]));  // btst    #6,(a6)
            skip = cc_ne();           // bne.s   .next
        }
        if (!skip) {
            put<W>(D[0], move<W>(rd<W>(A[6] + 2)));  // move.w  2(a6),d0
            put<W>(D[0], add<W>(bias_main, D[0]));   // addi.w  #$2800,d0
            put<W>(D[1], move<W>(rd<W>(A[6] + 4)));  // move.w  4(a6),d1
            put<W>(D[1], add<W>(bias_main, D[1]));   // addi.w  #$2800,d1
            A[1] = A[2];                             // movea.l a2,a1
            put(D[5], moveq(offset_entries - 1));    // moveq   #6,d5
            do {
                put<W>(D[2], move<W>(rd<W>(A[1])));           // move.w  (a1),d2
                if (cc_eq()) break;                           // beq.s   .next
                put<W>(D[2], add<W>(bias_main, D[2]));        // addi.w  #$2800,d2
                put<W>(D[2], add<W>(rd<W>(A[1] + 4), D[2]));  // add.w   4(a1),d2
                put<W>(D[3], move<W>(D[2]));                  // move.w  d2,d3
                put<W>(D[3], sub<W>(rd<W>(A[1] + 6), D[3]));  // sub.w   6(a1),d3
                cmp<W>(D[0], D[2]);                           // cmp.w   d0,d2
                bool out = cc_cs();                           // bcs.s   .entry
                if (!out) {
                    cmp<W>(D[0], D[3]);  // cmp.w   d0,d3
                    out = cc_hi();       // bhi.s   .entry
                }
                if (!out) {
                    put<W>(D[2], move<W>(rd<W>(A[1] + 2)));        // move.w  2(a1),d2
                    put<W>(D[2], add<W>(bias_main, D[2]));         // addi.w  #$2800,d2
                    put<W>(D[2], add<W>(rd<W>(A[1] + 8), D[2]));   // add.w   8(a1),d2
                    put<W>(D[3], move<W>(D[2]));                   // move.w  d2,d3
                    put<W>(D[3], sub<W>(rd<W>(A[1] + 10), D[3]));  // sub.w   10(a1),d3
                    cmp<W>(D[1], D[2]);                            // cmp.w   d1,d2
                    out = cc_cs();                                 // bcs.s   .entry
                    if (!out) {
                        cmp<W>(D[1], D[3]);  // cmp.w   d1,d3
                        out = cc_hi();       // bhi.s   .entry
                    }
                }
                if (!out) {
                    rmw<B>(A[6], or_<B>, 0x48);                                  // ori.b   #$48,(a6)
                    clr<B>(A[6] + 30);                                           // clr.b   30(a6)
                    wr<B>(A[6] + 31, move<B>(rd<B>(ram_collision_player_bit)));  // move.b  player_bit,31(a6)
                    btst<B>(2, rd<B>(A[4] + ship::special));                     // btst    #2,$3f(a4)
                    if (cc_ne()) {                                               // beq.s   .next
                        rmw<B>(A[4] + ship::boost, add<B>, 1);                   // addq.b  #1,$27(a4)
                        if (cc_cs()) wr<B>(A[4] + ship::boost, move<B>(0xFF));   // bcc.s / st $27(a4)
                    }
                    break;  // bra.s   .next
                }
                A[1] += offset_entry_size;  // lea     14(a1),a1
            } while (dbra(D[5]));           // dbra    d5
        }
        A[6] += bullet_record_size;  // lea     64(a6),a6
    } while (dbra(D[6]));            // dbra    d6

    A[5] = ram_part_pool_a;                    // lea     ram_part_pool_a,a5
    put(D[7], move<L>(part_pools_count - 1));  // move.l  #113,d7
    do {
        tst<W>(rd<W>(A[5]));  // tst.w   (a5)
        bool skip = cc_pl();  // bpl.s   .next
        if (!skip) {
            put<B>(D[4], move<B>(rd<B>(A[5])));  // move.b  (a5),d4
            put<B>(D[4], and_<B>(0x60, D[4]));   // andi.b  #$60,d4
            skip = cc_eq();                      // beq.s   .next
        }
        if (!skip) {
            box_regs(A[5], bias_main);
            A[1] = A[2];                           // movea.l a2,a1
            put(D[5], moveq(offset_entries - 1));  // moveq   #6,d5
            do {
                put<W>(D[4], move<W>(rd<W>(A[1])));           // move.w  (a1),d4
                if (cc_eq()) break;                           // beq.s   .next
                put<W>(D[4], add<W>(bias_main, D[4]));        // addi.w  #$2800,d4
                put<W>(D[4], add<W>(rd<W>(A[1] + 4), D[4]));  // add.w   4(a1),d4
                put<W>(D[6], move<W>(D[4]));                  // move.w  d4,d6
                put<W>(D[6], sub<W>(rd<W>(A[1] + 6), D[6]));  // sub.w   6(a1),d6
                uint32_t ua = D[4] & 0xFFFF, la = D[6] & 0xFFFF;
                put<W>(D[4], move<W>(rd<W>(A[1] + 2)));        // move.w  2(a1),d4
                put<W>(D[4], add<W>(bias_main, D[4]));         // addi.w  #$2800,d4
                put<W>(D[4], add<W>(rd<W>(A[1] + 8), D[4]));   // add.w   8(a1),d4
                put<W>(D[6], move<W>(D[4]));                   // move.w  d4,d6
                put<W>(D[6], sub<W>(rd<W>(A[1] + 10), D[6]));  // sub.w   10(a1),d6
                if (boxes_touch(ua, la, D[4] & 0xFFFF, D[6] & 0xFFFF)) {
                    put<W>(D[4], move<W>(rd<W>(ram_collision_player_bit)));  // move.w  player_bit,d4
                    rmw<W>(A[5], or_<W>, D[4]);                              // or.w    d4,(a5)
                    cmp<W>(0x4EFF, rd<W>(A[5] + 2));                         // cmpi.w  #$4eff,2(a5)
                    if (cc_ls()) {                                           // bhi.s   .entry
                        put<W>(D[4], move<W>(rd<W>(A[1] + 12)));             // move.w  12(a1),d4
                        rmw<W>(A[5] + part::hit_points, sub<W>, D[4]);       // sub.w   d4,$18(a5)
                        if (cc_mi()) break;                                  // bmi.s   .next
                    }
                }
                A[1] += offset_entry_size;  // lea     14(a1),a1
            } while (dbra(D[5]));           // dbra    d5
        }
        A[5] += part::size;  // lea     32(a5),a5
    } while (dbra(D[7]));    // dbra    d7
}

// D4..D7 := upper A, lower A, upper B, lower B of the pair record at pr.
static void pair_box(uint32_t pr) {
    put<W>(D[5], move<W>(rd<W>(pr + 2)));        // move.w  2(a1),d5
    put<W>(D[5], add<W>(bias_main, D[5]));       // addi.w  #$2800,d5
    put<W>(D[4], move<W>(D[5]));                 // move.w  d5,d4
    put<W>(D[4], add<W>(rd<W>(pr + 6), D[4]));   // add.w   6(a1),d4
    put<W>(D[5], sub<W>(rd<W>(pr + 8), D[5]));   // sub.w   8(a1),d5
    put<W>(D[7], move<W>(rd<W>(pr + 4)));        // move.w  4(a1),d7
    put<W>(D[7], add<W>(bias_main, D[7]));       // addi.w  #$2800,d7
    put<W>(D[6], move<W>(D[7]));                 // move.w  d7,d6
    put<W>(D[6], add<W>(rd<W>(pr + 10), D[6]));  // add.w   10(a1),d6
    put<W>(D[7], sub<W>(rd<W>(pr + 12), D[7]));  // sub.w   12(a1),d7
}

// The beams: bullets inside either beam are cancelled; parts that overlap a
// beam take its damage, and a part of the second pool cuts the beam short.
static void pair_pass() {
    A[0] = ram_chain_p1;                              // lea     ram_chain_p1,a0
    cmp<W>(0x1000, rd<W>(ram_collision_player_bit));  // cmpi.w  #$1000,player_bit
    if (cc_ne()) A[0] += 4;                           // beq.s / addq.l #4,a0
    A[6] = ram_bullet_table;                          // lea     ram_bullet_table,a6
    put(D[3], move<L>(bullet_count_minus_1()));       // move.l  #count,d3
    do {
        tst<W>(rd<W>(A[6]));                         // tst.w   (a6)
        if (cc_mi()) {                               // bpl.s   .next
            put<W>(D[0], move<W>(rd<W>(A[6] + 2)));  // move.w  2(a6),d0
            put<W>(D[0], add<W>(bias_main, D[0]));   // addi.w  #$2800,d0
            put<W>(D[1], move<W>(rd<W>(A[6] + 4)));  // move.w  4(a6),d1
            put<W>(D[1], add<W>(bias_main, D[1]));   // addi.w  #$2800,d1
            A[1] = A[3];                             // movea.l a3,a1
            for (int k = 0; k < 2; ++k) {
                pair_box(A[1]);
                cmp<W>(D[0], D[4]);  // cmp.w   d0,d4
                bool out = cc_cs();  // bcs.s   .other
                if (!out) {
                    cmp<W>(D[0], D[5]);  // cmp.w   d0,d5
                    out = cc_hi();       // bhi.s   .other
                }
                if (!out) {
                    cmp<W>(D[1], D[6]);  // cmp.w   d1,d6
                    out = cc_cs();       // bcs.s   .other
                }
                if (!out) {
                    cmp<W>(D[1], D[7]);  // cmp.w   d1,d7
                    out = cc_hi();       // bhi.s   .other
                }
                if (!out) {
                    rmw<B>(A[6], bset<B>, 6);  // bset    #6,(a6)
                    break;                     // bra.s   .next
                }
                A[1] += 32;  // lea     32(a1),a1
            }
        }
        A[6] += bullet_record_size;  // lea     64(a6),a6
    } while (dbra(D[3]));            // dbra    d3

    A[5] = ram_part_pool_a;                    // lea     ram_part_pool_a,a5
    put(D[3], move<L>(part_pools_count - 1));  // move.l  #113,d3
    do {
        tst<W>(rd<W>(A[5]));  // tst.w   (a5)
        bool skip = cc_pl();  // bpl.s   .next
        if (!skip) {
            put<B>(D[4], move<B>(rd<B>(A[5])));  // move.b  (a5),d4
            put<B>(D[4], and_<B>(0x60, D[4]));   // andi.b  #$60,d4
            skip = cc_eq();                      // beq.s   .next
        }
        if (!skip) {
            A[1] = A[3];  // movea.l a3,a1
            for (int k = 0; k < 2; ++k) {
                // The part's box goes into D0-D2 and the stack word; the
                // beam's into D4-D7.
                push(move<L>(D[3]));  // move.l  d3,-(a7)
                box_regs(A[5], bias_main);
                pair_box(A[1]);
                bool touch = boxes_touch(D[4] & 0xFFFF, D[5] & 0xFFFF, D[6] & 0xFFFF, D[7] & 0xFFFF);
                put(D[3], move<L>(pop<L>()));  // move.l  (a7)+,d3
                if (touch) {
                    put<W>(D[4], move<W>(rd<W>(ram_collision_player_bit)));        // move.w  player_bit,d4
                    rmw<W>(A[5], or_<W>, D[4]);                                    // or.w    d4,(a5)
                    tst<W>(rd<W>(A[0]));                                           // tst.w   (a0)
                    if (cc_ne()) {                                                 // beq.s   .nochain
                        rmw<W>(A[5], or_<W>, 0x0600);                              // ori.w   #$600,(a5)
                        wr<B>(A[5] + part::class_byte, move<B>(rd<B>(A[0] + 3)));  // move.b  3(a0),$1e(a5)
                    }
                    cmp<L>(ram_part_pool_b, A[5]);                       // cmpa.l  #ram_part_pool_b,a5
                    if (cc_cc()) {                                       // bcs.s   .damage
                        rmw<B>(A[1], bset<B>, 6);                        // bset    #6,(a1)
                        put<W>(D[4], move<W>(rd<W>(A[5] + 2)));          // move.w  2(a5),d4
                        put<W>(D[4], sub<W>(rd<W>(A[5] + 0x12), D[4]));  // sub.w   $12(a5),d4
                        put<W>(D[4], sub<W>(rd<W>(A[1] + 2), D[4]));     // sub.w   2(a1),d4
                        wr<W>(A[1] + 6, move<W>(D[4]));                  // move.w  d4,6(a1)
                    }
                    put<W>(D[4], move<W>(rd<W>(A[1] + 24)));  // move.w  24(a1),d4
                    reduce_damage();
                    rmw<W>(A[5] + part::hit_points, sub<W>, D[4]);  // sub.w   d4,$18(a5)
                    if (cc_mi()) break;                             // bmi.s   .next
                }
                A[1] += 32;  // lea     32(a1),a1
            }
        }
        A[5] += part::size;  // lea     32(a5),a5
    } while (dbra(D[3]));    // dbra    d3
}

GAME_ROUTINE(0x005E72, player_collision) {
    btst<B>(ship::bit_present, rd<B>(A[4]));      // btst    #7,(a4)
    if (cc_ne()) {                                // beq.s   .shots
        btst<B>(ship::bit_special, rd<B>(A[4]));  // btst    #6,(a4)
        bool body = true;
        if (cc_eq()) {                               // bne.s   .special
            JSR(0x005E9A, player_bullet_collision);  // bsr.s   player_bullet_collision
            btst<B>(ship::bit_hit, rd<B>(A[4]));     // btst    #4,(a4)
            body = cc_eq();                          // bne.w   .shots
        } else {
            box_regs(A[4], 0);
        }
        if (body) {
            for (int r = 0; r < 4; ++r) put<W>(D[r], add<W>(bias_main, D[r]));  // addi.w  #$2800,d0-d3
            btst<B>(ship::bit_special, rd<B>(A[4]));                            // btst    #6,(a4)
            if (cc_eq()) body_against_parts();                                  // bne.s   .pool
            body_against_pool();
        }
    }
    shots_against_parts(ram_part_pool_a, part_pool_a_count, bias_main, 0x76FF, false);
    shots_against_parts(ram_part_pool_b, part_pool_b_count, bias_pool_b, 0x67FF, true);
    tst<W>(rd<W>(A[2]));              // tst.w   (a2)
    if (cc_ne()) offset_list_pass();  // beq.s   .pairs
    tst<W>(rd<W>(A[3]));              // tst.w   (a3)
    if (cc_ne()) pair_pass();         // beq.s   .rts
    RTS();                            // rts
}

}  // namespace game
