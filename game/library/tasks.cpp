// Task system calls: create a task in the first free slot of a slot group,
// suspend and resume whole groups, end a task, and clear the game's work RAM
// between games. Every enemy, screen and system task of the game is started
// and ended through these.
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

// The group walk of suspend and resume: bit 6 of byte +0 of every slot of
// the group, live or free.
template <bool Suspend>
static void mark_task_group() {
    put<W>(D[3], move<W>(D[0]));                         // move.w  d0,d3
    put<W>(D[3], lsl<W>(3, D[3]));                       // lsl.w   #3,d3
    A[0] = rom_task_group_sizes;                         // lea     $440,a0
    put<W>(D[2], move<W>(rd<W>(A[0] + sext<W>(D[3]))));  // move.w  0(a0,d3.w),d2
    put<W>(D[2], and_<W>(0x00FF, D[2]));                 // andi.w  #$ff,d2
    put<W>(D[3], lsl<W>(3, D[3]));                       // lsl.w   #3,d3
    A[0] = ram_task_records;                             // lea     ram_task_records,a0
    adda_w(A[0], D[3]);                                  // adda.w  d3,a0
    do {
        rmw<B>(A[0], Suspend ? bset<B> : bclr<B>, 6);  // bset/bclr #6,(a0)
        A[0] += task::size;                            // lea     64(a0),a0
    } while (dbra(D[2]));                              // dbra    d2,.slot
}

// The two work-RAM clears: one word at a time, each clear reading first.
static void clear_words(uint32_t from, uint32_t words_minus_1) {
    A[0] = from;                           // lea     from,a0
    put<W>(D[0], move<W>(words_minus_1));  // move.w  #n,d0
    do {
        clr<W>(postinc(A[0]));  // clr.w   (a0)+
    } while (dbra(D[0]));       // dbra    d0,.clear
}

GAME_ROUTINE(0x0504A8, create_task) {
    put(D[1], moveq(0));       // moveq   #0,d1
    put(D[2], moveq(0));       // moveq   #0,d2
    put(D[3], moveq(0));       // moveq   #0,d3
    TAIL(create_task_params);  // runs on into create_task_params
}

GAME_ROUTINE(0x0504AE, create_task_params) {
    A[0] = rom_task_group_sizes;                         // lea     $440,a0
    put<W>(D[4], move<W>(D[0]));                         // move.w  d0,d4
    put<W>(D[4], lsl<W>(3, D[4]));                       // lsl.w   #3,d4
    put<W>(D[5], move<W>(rd<W>(A[0] + sext<W>(D[4]))));  // move.w  0(a0,d4.w),d5
    put<W>(D[5], and_<W>(0x00FF, D[5]));                 // andi.w  #$ff,d5
    put<W>(D[4], lsl<W>(3, D[4]));                       // lsl.w   #3,d4
    A[0] = ram_task_records;                             // lea     ram_task_records,a0
    adda_w(A[0], D[4]);                                  // adda.w  d4,a0
    put<W>(D[4], move<W>(D[0]));                         // move.w  d0,d4
    for (;;) {
        tst<W>(rd<W>(A[0]));            // tst.w   (a0)
        if (cc_pl()) break;             // bpl.s   .found
        put<W>(D[4], add<W>(1, D[4]));  // addq.w  #1,d4
        A[0] += task::size;             // lea     64(a0),a0
        if (!dbra(D[5])) {              // dbra    d5,.search
            // Group full: D4 = 0x0000FFFF, X N C set, Z V clear.
            put(D[4], moveq(0));            // moveq   #0,d4
            put<W>(D[4], sub<W>(1, D[4]));  // subq.w  #1,d4
            RTS();
        }
    }
    put<W>(D[4], or_<W>(task::state_live, D[4]));  // ori.w   #$8000,d4
    wr<W>(postinc(A[0]), move<W>(D[4]));           // move.w  d4,(a0)+
    clr<W>(postinc(A[0]));                         // clr.w   (a0)+
    wr<L>(postinc(A[0]), move<L>(D[1]));           // move.l  d1,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[2]));           // move.l  d2,(a0)+
    wr<L>(postinc(A[0]), move<L>(D[3]));           // move.l  d3,(a0)+
    RTS();
}

GAME_ROUTINE(0x0504F0, create_task_with_block) {
    BSR(0x0504F2, create_task_params);  // bsr.s   create_task_params
    if (cc_cs()) RTS();                 // bcs.s   .done
    A[1] = ram_spawn_params;            // lea     ram_spawn_params,a1
    for (int i = 0; i < 10; ++i) {
        wr(postinc(A[0]), move<L>(rd<L>(postinc(A[1]))));  // move.l  (a1)+,(a0)+
    }
    RTS();
}

GAME_ROUTINE(0x050510, suspend_task_group) {
    mark_task_group<true>();
    RTS();
}

GAME_ROUTINE(0x05053A, resume_task_group) {
    mark_task_group<false>();
    RTS();
}

GAME_ROUTINE(0x050564, kill_task) {
    A[0] = ram_task_records;              // lea     ram_task_records,a0
    put<W>(D[0], and_<W>(0x7FFF, D[0]));  // andi.w  #$7fff,d0
    cmp<W>(rd<W>(ram_task_index), D[0]);  // cmp.w   ram_task_index,d0
    if (cc_eq()) {                        // bne.s   .other
        clr<W>(A[5]);                     // clr.w   (a5)  (the task ends itself)
        RTS();
    }
    put<W>(D[1], move<W>(D[0]));    // move.w  d0,d1
    put<W>(D[1], lsl<W>(6, D[1]));  // lsl.w   #6,d1
    adda_w(A[0], D[1]);             // adda.w  d1,a0
    clr<W>(A[0]);                   // clr.w   (a0)
    RTS();
}

GAME_ROUTINE(0x050580, clear_game_ram) {
    push(move<L>(D[0]));                        // move.l  d0,-(sp)
    push(move<L>(A[0]));                        // move.l  a0,-(sp)
    clear_words(ram_game_area, 0x5CD2);         // 0x10240C-0x10DDB1
    A[0] = ram_bullet_table;                    // lea     ram_bullet_table,a0
    put<W>(D[0], move<W>(bullet_records - 1));  // move.w  #199,d0
    do {
        wr<W>(A[0] + bullet_free_mark, move<W>(0xFFFF));  // move.w  #$ffff,6(a0)
        A[0] += bullet_record_size;                       // lea     64(a0),a0
    } while (dbra(D[0]));                                 // dbra    d0,.bullet
    A[0] = pop<L>();                                      // movea.l (sp)+,a0
    put(D[0], move<L>(pop<L>()));                         // move.l  (sp)+,d0
    RTS();
}

GAME_ROUTINE(0x0505B2, clear_game_ram_partial) {
    push(move<L>(D[0]));                     // move.l  d0,-(sp)
    push(move<L>(A[0]));                     // move.l  a0,-(sp)
    clear_words(ram_game_area, 0x00D3);      // 0x10240C-0x1025B3
    clear_words(ram_demo_keep_end, 0x5B53);  // 0x10270A-0x10DDB1
    A[0] = pop<L>();                         // movea.l (sp)+,a0
    put(D[0], move<L>(pop<L>()));            // move.l  (sp)+,d0
    RTS();
}

}  // namespace game
