// The stage spawner, task slot 4: every frame the explosion pool, then the
// enemies of the stage's spawn list whose trigger equals the stage position.
// The list is chosen on the first frame (by stage id, and for the first
// three stages of a game also by stage number), its passed entries skipped.
#include "game/routine.h"
#include "game/system/stage_records.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t spawn_entry_size = 8;
constexpr uint32_t early_stages_last = 2;  // stage numbers with a list per stage number
constexpr uint32_t bit_first_slot_5 = 23;  // of the entry's second long
constexpr uint32_t bit_two_players = 17;
constexpr uint32_t ram_controller_phase = ram_stage_controller + stage::ctl::phase;
}  // namespace

// The first frame: the list, from the first entry at or past the position.
static void choose_list() {
    put<W>(D[0], move<W>(rd<W>(ram_stage_id)));          // move.w  ram_stage_id,d0
    put<W>(D[0], add<W>(D[0], D[0]));                    // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                    // add.w   d0,d0
    cmp<W>(early_stages_last, rd<W>(ram_stage_number));  // cmpi.w  #2,ram_stage_number
    if (cc_ls()) {                                       // bhi.s   .late
        A[0] = rom_spawn_lists_early;                    // lea     rom_stage_spawn_lists_early,a0
        A[0] = rd<L>(A[0] + sext<W>(D[0]));              // movea.l 0(a0,d0.w),a0
        put<W>(D[1], move<W>(rd<W>(ram_stage_number)));  // move.w  ram_stage_number,d1
        put<W>(D[1], add<W>(D[1], D[1]));                // add.w   d1,d1
        put<W>(D[1], add<W>(D[1], D[1]));                // add.w   d1,d1
        A[6] = rd<L>(A[0] + sext<W>(D[1]));              // movea.l 0(a0,d1.w),a6
    } else {
        A[0] = rom_spawn_lists;              // lea     rom_stage_spawn_lists,a0
        A[6] = rd<L>(A[0] + sext<W>(D[0]));  // movea.l 0(a0,d0.w),a6
    }
    put<W>(D[7], move<W>(rd<W>(ram_stage_position)));  // move.w  ram_stage_position,d7
    for (;;) {
        cmp<W>(D[7], rd<W>(A[6]));  // cmp.w   (a6),d7
        if (cc_ge()) break;         // bge.s   .kept  (trigger >= position)
        A[6] += spawn_entry_size;   // addq.l  #8,a6
    }
    wr<L>(A[5] + 4, move<L>(A[6]));  // move.l  a6,4(a5)
}

// One entry due now (D2, D3 its two longs): the enemy's task, unless the
// entry is passed over.
static void spawn_entry() {
    tst<W>(rd<W>(ram_100F08));            // tst.w   $100f08
    if (cc_ne()) return;                  // bne.s   .next
    put(D[0], moveq(7));                  // moveq   #7,d0
    btst<L>(bit_first_slot_5, D[3]);      // btst    #23,d3
    if (cc_ne()) put(D[0], moveq(5));     // beq.s / moveq #5,d0
    btst<L>(bit_two_players, D[3]);       // btst    #17,d3
    if (cc_ne()) {                        // beq.s   .hold
        put<W>(D[4], move<W>(D[0]));      // move.w  d0,d4
        JSR(0x04587A, live_player_mask);  // jsr     live_player_mask
        cmp<W>(3, D[0]);                  // cmpi.w  #3,d0
        if (cc_ne()) return;              // bne.s   .next
        put<W>(D[0], move<W>(D[4]));      // move.w  d4,d0
    }
    tst<W>(rd<W>(ram_no_spawns));                 // tst.w   $101268
    if (cc_ne()) return;                          // bne.s   .next
    btst<B>(7, rd<B>(ram_game_flags_low));        // btst    #7,$102409
    if (cc_ne()) {                                // beq.s   .create
        btst<B>(2, rd<B>(ram_controller_phase));  // btst    #2,$100045
        if (cc_eq()) return;                      // beq.s   .next
    }
    JSR(0x0458A4, create_task_params);  // jsr     create_task_params
}

GAME_ROUTINE(0x04583C, stage_spawn_task) {
    JSR(0x045842, explosion_pool_update);              // jsr     explosion_pool_update
    rmw<B>(A[5] + 3, bset<B>, 0);                      // bset    #0,3(a5)
    if (cc_eq()) choose_list();                        // bne.s   .walk
    A[6] = rd<L>(A[5] + 4);                            // movea.l 4(a5),a6
    put<W>(D[7], move<W>(rd<W>(ram_stage_position)));  // move.w  ram_stage_position,d7
    for (;;) {
        cmp<W>(D[7], rd<W>(A[6]));                 // cmp.w   (a6),d7
        if (cc_ne()) break;                        // bne.s   .done
        put(D[2], move<L>(rd<L>(postinc(A[6]))));  // move.l  (a6)+,d2
        put(D[3], move<L>(rd<L>(postinc(A[6]))));  // move.l  (a6)+,d3
        HELPER(spawn_entry());
    }
    wr<L>(A[5] + 4, move<L>(A[6]));  // move.l  a6,4(a5)
    RTS();                           // rts
}

}  // namespace game
