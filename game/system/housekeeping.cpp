// The in-game housekeeping task (task slot 56): every frame it updates the
// player offset lists and pair records, the score pop-ups, two object pools
// and the enemy bullet table, steps the free-running animation words of the
// credit line and the HUD, and slides the HUD offsets back to 0. It does
// nothing while a full-screen sequence runs.
#include "game/routine.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t ram_cycle = 0x101240;
}  // namespace

// A two-frame divider at `divider` stepping `word` by 5 from first to wrap.
static void step_divided(uint32_t divider, uint32_t word, uint16_t first, uint16_t wrap) {
    rmw<W>(divider, sub<W>, 1);                // subq.w  #1,divider
    if (!cc_cs()) return;                      // bcc.s   .next
    wr<W>(divider, move<W>(1));                // move.w  #1,divider
    rmw<W>(word, add<W>, 5);                   // addq.w  #5,word
    cmp<W>(wrap, rd<W>(word));                 // cmpi.w  #wrap,word
    if (cc_eq()) wr<W>(word, move<W>(first));  // bne.s / move.w #first,word
}

GAME_ROUTINE(0x0411DA, ingame_housekeeping_task) {
    btst<B>(2, rd<B>(ram_game_flags));              // btst    #2,$102408
    if (cc_ne()) RTS();                             // bne.w   .done
    tst<B>(rd<B>(A[5] + 2));                        // tst.b   2(a5)
    if (cc_eq()) {                                  // bne.s   .run
        wr<B>(A[5] + 2, move<B>(0x80));             // move.b  #$80,2(a5)
        wr<L>(A[5] + 4, move<L>(0x01010000));       // move.l  #$01010000,4(a5)
        wr<L>(ram_cycle, move<L>(0x000102A9));      // move.l  #$000102a9,$101240
        wr<L>(ram_cycle + 4, move<L>(0x00010204));  // move.l  #$00010204,$101244
        wr<W>(ram_cycle + 8, move<W>(0x96F8));      // move.w  #$96f8,$101248
        wr<W>(ram_cycle + 10, move<W>(0x043C));     // move.w  #$43c,$10124a
        clr<W>(ram_cycle + 12);                     // clr.w   $10124c
        wr<W>(ram_cycle + 14, move<W>(0x96EE));     // move.w  #$96ee,$10124e
    }
    JSR(0x04121C, player_offset_lists_build);                // jsr player_offset_lists_build
    cmp<W>(11, rd<W>(ram_game_mode));                        // cmpi.w  #11,ram_game_mode
    if (cc_ne()) JSR(0x04122C, player_pair_records_update);  // jsr
    JSR(0x041232, score_popups_update);                      // jsr     score_popups_update
    wr<W>(0x101264, move<W>(1));                             // move.w  #1,$101264
    JSR(0x041240, update_pool_b95c);                         // jsr     update_pool_b95c
    cmp<W>(11, rd<W>(ram_game_mode));                        // cmpi.w  #11,ram_game_mode
    if (cc_ne()) JSR(0x041250, draw_player_ships_jmp);       // jsr draw_player_ships_jmp
    JSR(0x041256, update_pool_d38c);                         // jsr     update_pool_d38c
    JSR(0x04125C, update_bullet_table);                      // jsr     update_bullet_table
    put<W>(D[0], move<W>(rd<W>(ram_stage_obj_flags)));       // move.w  $10dd1e,d0
    put<W>(D[0], and_<W>(0x7FFF, D[0]));                     // andi.w  #$7fff,d0
    if (cc_eq()) clr<W>(ram_stage_obj_flags);                // bne.s / clr.w $10dd1e
    step_divided(ram_cycle, ram_cycle + 2, 0x02A9, 0x0371);
    step_divided(ram_cycle + 4, ram_cycle + 6, 0x0204, 0x0240);
    put<W>(D[0], move<W>(rd<W>(ram_frame_counter)));         // move.w  ram_frame_counter,d0
    put<W>(D[0], and_<W>(3, D[0]));                          // andi.w  #3,d0
    if (cc_eq()) {                                           // bne.s   .parity
        rmw<W>(ram_cycle + 8, add<W>, 1);                    // addq.w  #1,$101248
        cmp<W>(0x9701, rd<W>(ram_cycle + 8));                // cmpi.w  #$9701,$101248
        if (cc_eq()) wr<W>(ram_cycle + 8, move<W>(0x96F8));  // bne.s / move.w #$96f8,$101248
    }
    tst<W>(rd<W>(ram_frame_parity));                 // tst.w   ram_frame_parity
    if (cc_ne()) {                                   // beq.s   .hud
        rmw<W>(ram_cycle + 12, add<W>, 10);          // addi.w  #10,$10124c
        rmw<W>(ram_cycle + 10, add<W>, 5);           // addq.w  #5,$10124a
        cmp<W>(0x0464, rd<W>(ram_cycle + 10));       // cmpi.w  #$464,$10124a
        if (cc_eq()) {                               // bne.s   .hud
            wr<W>(ram_cycle + 10, move<W>(0x043C));  // move.w  #$43c,$10124a
            clr<W>(ram_cycle + 12);                  // clr.w   $10124c
        }
    }
    tst<W>(rd<W>(0x10243E));      // tst.w   $10243e
    if (cc_eq()) {                // bne.s   .icons
        tst<W>(rd<W>(0x10DD12));  // tst.w   $10dd12
        if (cc_eq()) {            // bne.s   .icons
            bool slide = false;
            tst<W>(rd<W>(0x101296));    // tst.w   $101296
            if (cc_eq()) slide = true;  // beq.s   .slide
            else {
                cmp<W>(0x0120, rd<W>(0x10DD08));  // cmpi.w  #$120,$10dd08
                slide = cc_cc();                  // bcs.s   .icons
            }
            if (slide) {
                tst<W>(rd<W>(ram_hud_x));                     // tst.w   $102440
                if (cc_ne()) rmw<W>(ram_hud_x, sub<W>, 32);   // beq.s / subi.w #32,$102440
                tst<W>(rd<W>(ram_hud_y));                     // tst.w   $102442
                if (cc_ne()) rmw<W>(ram_hud_y, sub<W>, 160);  // beq.s / subi.w #160,$102442
            }
        }
    }
    tst<W>(rd<W>(ram_frame_parity));                          // tst.w   ram_frame_parity
    if (cc_ne()) {                                            // beq.s   .cycle
        rmw<W>(ram_cycle + 14, add<W>, 1);                    // addq.w  #1,$10124e
        cmp<W>(0x96F8, rd<W>(ram_cycle + 14));                // cmpi.w  #$96f8,$10124e
        if (cc_eq()) wr<W>(ram_cycle + 14, move<W>(0x96EE));  // bne.s / move.w #$96ee,$10124e
    }
    rmw<B>(A[5] + 4, sub<B>, 1);                                // subq.b  #1,4(a5)
    if (cc_cs()) {                                              // bcc.s   .done
        wr<B>(A[5] + 4, move<B>(rd<B>(A[5] + 5)));              // move.b  5(a5),4(a5)
        put<W>(D[0], move<W>(rd<W>(A[5] + 6)));                 // move.w  6(a5),d0
        A[0] = rom_hk_cycle_words;                              // lea     rom_hk_cycle_words,a0
        wr<W>(A[5] + 8, move<W>(rd<W>(A[0] + sext<W>(D[0]))));  // move.w 0(a0,d0.w),8(a5)
        rmw<W>(A[5] + 6, add<W>, 2);                            // addq.w  #2,6(a5)
        cmp<W>(12, rd<W>(A[5] + 6));                            // cmpi.w  #12,6(a5)
        if (cc_eq()) clr<W>(A[5] + 6);                          // bne.s / clr.w 6(a5)
    }
    RTS();  // rts
}

}  // namespace game
