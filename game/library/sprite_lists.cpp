// Sprite lists: the per-frame main list in the sprite bank being written and
// the two staged lists in spare sprite RAM whose entries the draw task
// merges into it later in the frame; the reset of the staged lists at the
// start of each main-loop pass and the filler that closes the main list.
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

// Copies the staged list at `list` into the main list up to its terminator.
// The terminator's position and zero attribute/code long land in the main
// list, but the pointer is set back over them.
static void merge_staged_list(uint32_t list) {
    A[6] = list;                         // lea     list,a6
    A[0] = rd<L>(ram_sprite_write_ptr);  // movea.l ram_sprite_write_ptr,a0
    for (;;) {
        wr(postinc(A[0]), move<L>(rd<L>(postinc(A[6]))));  // move.l  (a6)+,(a0)+  position
        wr(postinc(A[0]), move<L>(rd<L>(postinc(A[6]))));  // move.l  (a6)+,(a0)+  attribute, code
        if (cc_eq()) break;                                // beq.s   .end
        wr(postinc(A[0]), move<L>(rd<L>(postinc(A[6]))));  // move.l  (a6)+,(a0)+  zoom
        wr(postinc(A[0]), move<W>(rd<W>(postinc(A[6]))));  // move.w  (a6)+,(a0)+  size
        A[0] += 2;                                         // addq.l  #2,a0  (word +14 kept)
    }
    A[0] -= 8;                                   // subq.l  #8,a0
    wr<L>(ram_sprite_write_ptr, move<L>(A[0]));  // move.l  a0,ram_sprite_write_ptr
}

GAME_ROUTINE(0x05298C, close_sprite_list) {
    A[0] = rd<L>(ram_sprite_write_ptr);                // movea.l ram_sprite_write_ptr,a0
    put(D[4], move<L>(rd<L>(ram_sprite_list_start)));  // move.l  ram_sprite_list_start,d4
    put<W>(D[4], add<W>(sprite_close_limit, D[4]));    // addi.w  #$3ff0,d4
    put<W>(D[2], move<W>(sprite_entry::tiles_1x1));    // move.w  #$0101,d2
    put(D[0], move<L>(sprite_entry::filler_pos));      // move.l  #$58005800,d0
    put(D[1], move<L>(sprite_entry::zoom_1to1));       // move.l  #$01000100,d1
    do {
        wr<L>(A[0], move<L>(D[0]));                         // move.l  d0,(a0)
        wr<L>(A[0] + sprite_entry::zoom_a, move<L>(D[1]));  // move.l  d1,8(a0)
        wr<W>(A[0] + sprite_entry::tiles, move<W>(D[2]));   // move.w  d2,12(a0)
        A[0] += sprite_entry::size;                         // lea     16(a0),a0
        put(D[5], move<L>(A[0]));                           // move.l  a0,d5
        cmp<L>(D[4], D[5]);                                 // cmp.l   d4,d5
    } while (cc_cs());                                      // bcs.s   .fill
    RTS();
}

GAME_ROUTINE(0x052A74, reset_staged_lists) {
    wr<L>(ram_staged_ptr_d0, move<L>(staged_list_d0));           // move.l  #$40a000,ram_staged_ptr_d0
    clr<L>(staged_list_d0 + staged_entry::attr);                 // clr.l   $40a004
    wr<L>(ram_staged_ptr_d4, move<L>(staged_list_d4));           // move.l  #$40d000,ram_staged_ptr_d4
    clr<L>(staged_list_d4 + staged_entry::attr);                 // clr.l   $40d004
    wr<W>(ram_shadow_budget, move<W>(shadow_budget_per_frame));  // move.w #50,ram_shadow_budget
    RTS();
}

GAME_ROUTINE(0x052CCC, merge_staged_list_d0) {
    merge_staged_list(staged_list_d0);
    RTS();
}

GAME_ROUTINE(0x052F52, merge_staged_list_d4) {
    merge_staged_list(staged_list_d4);
    RTS();
}

}  // namespace game
