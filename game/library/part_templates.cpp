// Part templates and player distance: an enemy's init fills its new part
// records from a template in the program ROM, keeping their positions; and
// a few small measures of the approximate distance (larger axis difference
// plus half the smaller) from an object to a point or to the players, which
// enemies use to decide when to act.
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

GAME_ROUTINE(0x051E80, copy_part_templates) {
    put<W>(D[7], move<W>(rd<W>(A[5] + task::part_count)));  // move.w  4(a5),d7
    A[1] = A[6];                                            // movea.l a6,a1
    do {
        wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,(a1)+  (header)
        if (cc_mi()) {                                        // bpl.s   .short
            A[1] += 4;                                        // addq.l  #4,a1  (position kept)
            for (int i = 0; i < 6; ++i) wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));  // move.l (a0)+,(a1)+
            wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));                              // move.w  (a0)+,(a1)+
        } else {
            rmw<B>(A[1] - 2, bset<B>, part::bit_in_use);          // bset    #7,-2(a1)  (in use)
            A[1] += 4;                                            // addq.l  #4,a1  (position kept)
            wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,(a1)+
            wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,(a1)+
            wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,(a1)+
            put(D[0], moveq(0));                                  // moveq   #0,d0
            for (int i = 0; i < 3; ++i) {                         // move.l  d0,(a1)+
                wr<L>(postinc(A[1]), move<L>(D[0]));
            }
            wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,(a1)+
        }
    } while (dbra(D[7]));  // dbra    d7,.entry
    RTS();
}

GAME_ROUTINE(0x051EBE, nearest_player_distance_limit) {
    put<W>(D[4], move<W>(rd<W>(ram_stage_number)));                             // move.w  ram_stage_number,d4
    put<W>(D[4], add<W>(D[4], D[4]));                                           // add.w   d4,d4
    put<W>(D[4], move<W>(rd<W>(rom_nearest_distance_limits + sext<W>(D[4]))));  // move.w limits(pc,d4.w),d4
    BSR(0x051ECC, nearest_player_distance);                                     // bsr.s   nearest_player_distance
    cmp<W>(D[4], D[0]);                                                         // cmp.w   d4,d0
    RTS();
}

GAME_ROUTINE(0x051EDE, nearest_player_distance) {
    A[0] = ram_player1;                        // lea     ram_player1,a0
    BSR(0x051EE6, player_distance);            // bsr.s   player_distance
    push<W>(move<W>(D[0]));                    // move.w  d0,-(sp)
    A[0] = ram_player2;                        // lea     ram_player2,a0
    BSR(0x051EF0, player_distance);            // bsr.s   player_distance
    put<W>(D[1], move<W>(pop<W>()));           // move.w  (sp)+,d1
    cmp<W>(D[1], D[0]);                        // cmp.w   d1,d0
    if (cc_hi()) put<W>(D[0], move<W>(D[1]));  // bls.s / move.w d1,d0
    RTS();
}

GAME_ROUTINE(0x051F2C, player_distance) {
    put<W>(D[0], move<W>(distance_absent));                 // move.w  #$7fff,d0
    tst<W>(rd<W>(A[0] + player::state));                    // tst.w   (a0)
    if (cc_pl()) RTS();                                     // bpl.s   .absent
    movem_from_mem<W>(d_regs(2, 3), A[0] + player::pos_a);  // movem.w 2(a0),d2-d3
    TAIL(distance_to_point);                                // runs on into distance_to_point
}

GAME_ROUTINE(0x051F3A, distance_to_point) {
    movem_from_mem<W>(d_regs(0, 1), A[6] + head::pos_a);  // movem.w 2(a6),d0-d1
    put<W>(D[0], sub<W>(D[2], D[0]));                     // sub.w   d2,d0
    if (cc_mi()) put<W>(D[0], neg<W>(D[0]));              // bpl.s / neg.w d0
    put<W>(D[1], sub<W>(D[3], D[1]));                     // sub.w   d3,d1
    if (cc_mi()) put<W>(D[1], neg<W>(D[1]));              // bpl.s / neg.w d1
    cmp<W>(D[0], D[1]);                                   // cmp.w   d0,d1
    if (!cc_hi()) exg(D[0], D[1]);                        // bhi.s / exg d0,d1
    put<W>(D[0], lsr<W>(1, D[0]));                        // lsr.w   #1,d0
    put<W>(D[1], add<W>(D[0], D[1]));                     // add.w   d0,d1
    exg(D[0], D[1]);                                      // exg     d0,d1
    RTS();
}

}  // namespace game
