// The draw task of slot 55: the per-frame updates of the shared object
// tables that have no task of their own, the staged sprite lists and the
// shadows, then the player side: afterimages, both players' shots and the
// player effect pool, in the order that fixes their priority on screen.
#include "game/library/records.h"
#include "game/player/player_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t ram_player_markers_p2 = 0x1024A4;
constexpr uint32_t ram_player_frames = 0x1024E4;
constexpr uint32_t ram_player_frames_p2 = 0x102504;
}  // namespace

GAME_ROUTINE(0x009C86, draw_task) {
    JSR(0x009C8C, markers_update);           // jsr     markers_update
    JSR(0x009C92, part_records_collect);     // jsr     part_records_collect
    JSR(0x009C98, update_attached_objects);  // jsr     update_attached_objects
    JSR(0x009C9E, effect_table_update);      // jsr     effect_table_update
    JSR(0x009CA4, update_fragments);         // jsr     update_fragments
    JSR(0x009CAA, merge_staged_list_d0);     // jsr     merge_staged_list_d0
    JSR(0x009CB0, player_shadows_draw);      // jsr     player_shadows_draw
    JSR(0x009CB6, merge_staged_list_d4);     // jsr     merge_staged_list_d4
    cmp<W>(11, rd<W>(ram_game_mode));        // cmpi.w  #11,ram_game_mode
    if (cc_eq()) RTS();                      // beq.s   .rts
    TAIL(player_side_update);                // runs on into player_side_update
}

// One player's afterimages: collapsed onto a destroyed or slowed ship,
// stepped while it flies at speed, left alone while it is absent.
static void afterimages_of(uint32_t rec, bool p2, uint32_t ret) {
    A[6] = rec;                                 // lea     player,a6
    btst<B>(ship::bit_destroyed, rd<B>(A[6]));  // btst    #0,(a6)
    bool reset = cc_ne();                       // bne.s   .reset
    if (!reset) {
        tst<W>(rd<W>(A[6]));                        // tst.w   (a6)
        if (cc_pl()) return;                        // bpl.s   .next
        cmp<B>(1, rd<B>(A[6] + ship::slow_timer));  // cmpi.b  #1,$28(a6)
        reset = cc_hi();                            // bhi.s   .reset
    }
    if (reset) {
        if (p2) JSR(ret, player_afterimage_reset_p2);  // bsr.w   player_afterimage_reset_p2
        else JSR(ret, player_afterimage_reset_p1);     // bsr.w   player_afterimage_reset_p1
    } else {
        if (p2) JSR(ret + 4, player_afterimage_step_p2);  // bsr.w   player_afterimage_step_p2
        else JSR(ret + 4, player_afterimage_step_p1);     // bsr.w   player_afterimage_step_p1
    }
}

static void shot_list_of(uint32_t player, uint32_t list, uint32_t d7) {
    A[5] = player;           // lea     player,a5
    A[6] = list;             // lea     list,a6
    put(D[7], move<L>(d7));  // move.l  #d7,d7
}

GAME_ROUTINE(0x009CC2, player_side_update) {
    btst<B>(0, rd<B>(ram_game_flags));              // btst    #0,ram_game_flags
    if (cc_ne()) {                                  // beq.s   .each
        A[6] = ram_player2;                         // lea     player2,a6
        JSR(0x009CD4, player_afterimage_reset_p2);  // bsr.w   player_afterimage_reset_p2
        A[6] = ram_player1;                         // lea     player1,a6
        JSR(0x009CDE, player_afterimage_reset_p1);  // bsr.w   player_afterimage_reset_p1
    } else {
        HELPER(afterimages_of(ram_player1, false, 0x009CF8));
        HELPER(afterimages_of(ram_player2, true, 0x009D1A));
    }
    shot_list_of(ram_player1, ram_shots_a1, 0x00000018);
    JSR(0x009D36, shot_list_run);  // bsr.w   shot_list_run
    shot_list_of(ram_player2, ram_shots_a2, 0xFFFF0018);
    JSR(0x009D48, shot_list_run);          // bsr.w   shot_list_run
    JSR(0x009D4C, player_effects_update);  // bsr.w   player_effects_update
    shot_list_of(ram_player1, ram_shots_b1, 0x0000000E);
    JSR(0x009D5E, shot_list_run);  // bsr.w   shot_list_run
    shot_list_of(ram_player2, ram_shots_b2, 0xFFFF000E);
    TAIL(shot_list_run);  // bra.w   shot_list_run
}

GAME_ROUTINE(0x00AABC, player_afterimage_step_p2) {
    A[0] = ram_player_markers_p2;  // lea     ram_player_markers_p2,a0
    A[1] = ram_player_frames_p2;   // lea     ram_player_frames_p2,a1
    TAIL(player_afterimage_step);  // bra.s   player_afterimage_step
}

GAME_ROUTINE(0x00AACA, player_afterimage_step_p1) {
    A[0] = ram_player_markers;     // lea     ram_player_markers,a0
    A[1] = ram_player_frames;      // lea     ram_player_frames,a1
    TAIL(player_afterimage_step);  // runs on into player_afterimage_step
}

GAME_ROUTINE(0x00AAD6, player_afterimage_step) {
    A[2] = A[0];                    // movea.l a0,a2
    A[3] = A[1];                    // movea.l a1,a3
    put<W>(D[3], move<W>(0x1830));  // move.w  #$1830,d3
    put<W>(D[5], move<W>(0x0303));  // move.w  #$303,d5
    A[0] += 60;                     // lea     60(a0),a0  (entry 15)
    A[1] += 30;                     // lea     30(a1),a1
    for (int k = 15; k >= 1; --k) {
        wr<L>(A[0], move<L>(rd<L>(A[0] - 4)));  // move.l  -4(a0),(a0)
        wr<W>(A[1], move<W>(rd<W>(A[1] - 2)));  // move.w  -2(a1),(a1)
        if (k % 3 == 0) {
            tst<W>(rd<W>(ram_frame_parity));                 // tst.w   ram_frame_parity
            if (cc_eq()) {                                   // bne.s   .older
                put<W>(D[4], move<W>(rd<W>(A[1])));          // move.w  (a1),d4
                if (cc_ne()) {                               // beq.s   .older
                    put<W>(D[1], move<W>(rd<W>(A[0])));      // move.w  (a0),d1
                    put<W>(D[1], sub<W>(0x0600, D[1]));      // subi.w  #$600,d1
                    put<W>(D[2], move<W>(rd<W>(A[0] + 2)));  // move.w  2(a0),d2
                    put<W>(D[2], sub<W>(0x0600, D[2]));      // subi.w  #$600,d2
                    JSR(0x00AB00 + 4 * static_cast<uint32_t>(k),
                        sprite_put_regs_keep_a0);  // jsr     sprite_put_regs_keep_a0
                }
            }
        }
        A[0] -= 4;  // subq.l  #4,a0
        A[1] -= 2;  // subq.l  #2,a1
    }
    wr<W>(A[1], move<W>(rd<W>(A[6] + ship::code)));          // move.w  $c(a6),(a1)
    wr<L>(A[0], move<L>(rd<L>(A[6] + ship::pos_a)));         // move.l  2(a6),(a0)
    put<W>(D[0], move<W>(rd<W>(A[6] + ship::axis_offset)));  // move.w  $24(a6),d0
    rmw<W>(A[0], sub<W>, D[0]);                              // sub.w   d0,(a0)
    RTS();                                                   // rts
}

GAME_ROUTINE(0x00AB3E, player_afterimage_reset_p2) {
    A[0] = ram_player_markers_p2;   // lea     ram_player_markers_p2,a0
    A[1] = ram_player_frames_p2;    // lea     ram_player_frames_p2,a1
    TAIL(player_afterimage_reset);  // bra.s   player_afterimage_reset
}

GAME_ROUTINE(0x00AB4C, player_afterimage_reset_p1) {
    A[0] = ram_player_markers;      // lea     ram_player_markers,a0
    A[1] = ram_player_frames;       // lea     ram_player_frames,a1
    TAIL(player_afterimage_reset);  // runs on into player_afterimage_reset
}

GAME_ROUTINE(0x00AB58, player_afterimage_reset) {
    A[2] = A[0];                                                  // movea.l a0,a2
    A[3] = A[1];                                                  // movea.l a1,a3
    put<W>(D[1], move<W>(rd<W>(A[6] + ship::code)));              // move.w  $c(a6),d1
    put(D[0], move<L>(rd<L>(A[6] + ship::pos_a)));                // move.l  2(a6),d0
    put(D[0], swap(D[0]));                                        // swap    d0
    put<W>(D[0], sub<W>(rd<W>(A[6] + ship::axis_offset), D[0]));  // sub.w   $24(a6),d0
    put(D[0], swap(D[0]));                                        // swap    d0
    put(D[7], moveq(15));                                         // moveq   #15,d7
    do {
        wr<L>(postinc(A[0]), move<L>(D[0]));  // move.l  d0,(a0)+
        wr<W>(postinc(A[1]), move<W>(D[1]));  // move.w  d1,(a1)+
    } while (dbra(D[7]));                     // dbra    d7
    RTS();                                    // rts
}

}  // namespace game
