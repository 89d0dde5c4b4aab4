// The main loop: one pass per game frame. It runs every live, unsuspended
// task slot in slot order through the task-slot jump table, then the frame
// work that belongs to no task (gauge, status and HUD sprites, panels, the
// per-player gauge fill and chain counts with their overlays, the game-flow
// check), waits for the vertical blank, steps the palette, takes the input
// edges and runs the collision pass. Also the halt loops the exception
// vectors lead to.
#include "game/library/pool_records.h"
#include "game/routine.h"
#include "game/system/system_records.h"
#include "runtime/machine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t kSlotReturn = 0x000930;
constexpr uint32_t ram_chain_timer_p2 = 0x102446;

struct GaugeFill {
    uint32_t count, gauge, busy, flag, bonus, counter;
};
constexpr GaugeFill kFill[2] = {{0x1038AE, 0x102750, 0x102749, 0x102708, 0x102704, 0x1026F8},
                                {0x1038B0, 0x1027A0, 0x102799, 0x102709, 0x102706, 0x1026FA}};
struct Collision {
    uint32_t bit, a0, a2, a3, a4;
};
constexpr Collision kCollision[2] = {{0x1000, 0x1027AA, 0x1037EA, 0x10376A, ram_player1},
                                     {0x0800, 0x102F2A, 0x10384C, 0x1037AA, ram_player2}};
constexpr uint32_t kPairHead[2] = {0x10376A, 0x1037AA};
constexpr uint32_t kOffsetHead[2] = {0x1037EA, 0x10384C};
}  // namespace

static void gauge_fill(const GaugeFill& p) {
    tst<W>(rd<W>(p.count));                     // tst.w   fill count
    if (cc_eq()) return;                        // beq.s   .next
    cmp<W>(4000, rd<W>(p.gauge));               // cmpi.w  #4000,gauge
    if (cc_eq()) return;                        // beq.s   .next
    tst<B>(rd<B>(p.busy));                      // tst.b   byte +63
    if (cc_ne()) return;                        // bne.s   .next
    rmw<B>(p.flag, bset<B>, 0);                 // bset    #0,flag
    if (cc_eq()) rmw<W>(p.bonus, add<W>, 100);  // bne.s / addi.w #100,bonus
    rmw<W>(p.counter, sub<W>, 1);               // subq.w  #1,counter
    rmw<W>(p.count, sub<W>, 1);                 // subq.w  #1,fill count
    if (cc_eq()) rmw<B>(p.flag, bclr<B>, 0);    // bne.s / bclr #0,flag
}

// One player's chain count (A4 = the chain record): kStopBoth when the
// stage-clear picture show stops the step for both players, kIdle when the
// chain shows nothing, kShow when its overlay may be drawn.
enum ChainStep { kStopBoth, kIdle, kShow };
static ChainStep chain_step(int p, uint32_t timer) {
    A[4] = p == 0 ? ram_chain_p1 : ram_chain_p2;  // lea     chain,a4
    tst<W>(rd<W>(A[4]));                          // tst.w   (a4)
    if (cc_ne()) {                                // beq.s   .idle
        btst<B>(0, rd<B>(ram_game_flags));        // btst    #0,$102408
        if (cc_ne()) {                            // beq.s   .count
            btst<B>(2, rd<B>(ram_100E44));        // btst    #2,$100e44
            if (cc_ne()) return kStopBoth;        // bne.w   .chains_done
        } else {
            btst<B>(6, rd<B>(ram_stage_obj_flags));  // btst    #6,$10dd1e
            if (cc_ne()) return kShow;               // bne.s   .overlay
            tst<W>(rd<W>(ram_text_panel));           // tst.w   $101296
            if (cc_ne()) return kShow;               // bne.s   .overlay
            tst<W>(rd<W>(ram_sprite_block));         // tst.w   $1025b4
            if (cc_ne()) return kShow;               // bne.s   .overlay
            uint32_t every = 0;
            tst<W>(rd<W>(kPairHead[p]));  // tst.w   pair head
            if (cc_ne()) every = 15;      // beq.s / moveq #15
            else {
                tst<W>(rd<W>(kOffsetHead[p]));  // tst.w   offset head
                if (cc_ne()) every = 3;         // beq.s / moveq #3
            }
            if (every != 0) {
                put<W>(D[0], move<W>(rd<W>(ram_frame_counter)));  // move.w ram_frame_counter,d0
                put<W>(D[0], and_<W>(every, D[0]));               // and.w   d1,d0
                if (cc_ne()) return kShow;                        // bne.s   .overlay
            }
            rmw<W>(A[4], sub<W>, 1);  // subq.w  #1,(a4)
        }
        return kShow;
    }
    tst<W>(rd<W>(timer));           // tst.w   timer
    if (cc_eq()) return kIdle;      // beq.s   .next
    rmw<W>(timer, sub<W>, 64);      // subi.w  #64,timer
    if (cc_eq()) clr<W>(A[4] + 2);  // bne.s / clr.w 2(a4)
    return kShow;
}

static void overlay(int p) {
    tst<W>(rd<W>(ram_overlay_on));                // tst.w   ram_overlay_on
    if (cc_eq()) return;                          // beq.s   .next
    tst<W>(rd<W>(ram_game_active));               // tst.w   ram_game_active
    if (cc_eq()) return;                          // beq.s   .next
    if (p == 0) JSR(0x000A60, chain_overlay_p1);  // jsr     chain_overlay_p1
    else JSR(0x000AC2, chain_overlay_p2);         // jsr     chain_overlay_p2
}

static void chains() {
    const uint32_t timers[2] = {ram_chain_timer, ram_chain_timer_p2};
    for (int p = 0; p < 2; ++p) {
        const ChainStep step = chain_step(p, timers[p]);
        if (step == kStopBoth) return;
        if (step == kShow) HELPER(overlay(p));
    }
}

static void collision_setup(const Collision& c) {
    wr<W>(ram_collision_player_bit, move<W>(c.bit));  // move.w  #bit,ram_collision_player_bit
    A[0] = c.a0;                                      // lea     a0,a0
    A[2] = c.a2;                                      // lea     a2,a2
    A[3] = c.a3;                                      // lea     a3,a3
    A[4] = c.a4;                                      // lea     player,a4
}

static void collision_pass() {
    tst<W>(rd<W>(ram_pool_level));        // tst.w   ram_pool_level
    if (cc_eq()) {                        // bne.s   .one_player
        tst<W>(rd<W>(ram_frame_parity));  // tst.w   ram_frame_parity
        collision_setup(kCollision[cc_eq() ? 0 : 1]);
        JSR(0x000BF0, player_collision);  // jsr    player_collision
        return;
    }
    for (int p = 0; p < 2; ++p) {
        put<W>(D[4], move<W>(rd<W>(kCollision[p].a4)));  // move.w  player,d4
        if (cc_eq()) continue;                           // beq.s   .player2
        collision_setup(kCollision[p]);
        tst<W>(rd<W>(ram_frame_parity));      // tst.w   ram_frame_parity
        if (cc_eq() == (p == 0)) {            // player 1 on even passes, 2 on odd
            JSR(0x000C3A, player_collision);  // jsr player_collision
            return;
        }
        btst<L>(14, D[4]);                                    // btst    #14,d4
        if (cc_eq()) JSR(0x000C4A, player_bullet_collision);  // jsr
        return;
    }
}

// The loop itself, from the top of a pass or from the return of a slot
// call. It never returns unless the program went elsewhere.
static void run_main_loop(bool after_slot) {
    for (;;) {
        if (!after_slot) {
            cmp<W>(29, rd<W>(ram_service_hold));  // cmpi.w  #29,ram_service_hold
            if (cc_gt()) TAIL(m68k_000900);       // bgt.s   m68k_000900
            JSR(0x00090C, reset_staged_lists);    // jsr     reset_staged_lists
        }
        // Slot scan: a slot created at a higher index runs in this pass.
        for (;;) {
            if (!after_slot) {
                put<W>(D[0], move<W>(rd<W>(ram_task_index)));             // move.w ram_task_index,d0
                put<W>(D[1], move<W>(D[0]));                              // move.w  d0,d1
                put<W>(D[1], lsl<W>(6, D[1]));                            // lsl.w   #6,d1
                A[5] = ram_task_records;                                  // lea     ram_task_records,a5
                adda_w(A[5], D[1]);                                       // adda.w  d1,a5
                tst<W>(rd<W>(A[5]));                                      // tst.w   (a5)
                if (cc_mi()) {                                            // bpl.s   main_loop
                    btst<B>(6, rd<B>(A[5]));                              // btst    #6,(a5)
                    if (cc_eq()) {                                        // bne.s   main_loop
                        put<W>(D[0], lsl<W>(3, D[0]));                    // lsl.w   #3,d0
                        A[0] = rom_task_slot_table;                       // lea     $43a,a0
                        JSR_COMPUTED(kSlotReturn, A[0] + sext<W>(D[0]));  // jsr 0(a0,d0.w)
                    }
                }
            }
            after_slot = false;
            rmw<W>(ram_task_index, add<W>, 1);           // addq.w  #1,ram_task_index
            cmp<W>(task::count, rd<W>(ram_task_index));  // cmpi.w  #60,ram_task_index
            if (cc_eq()) break;                          // bne.s   .scan
        }
        JSR(0x000946, enemy_gauge_update);                // jsr   enemy_gauge_update
        tst<W>(rd<W>(ram_game_active));                   // tst.w   ram_game_active
        if (cc_ne()) JSR(0x000952, player_status_draw);   // jsr player_status_draw
        JSR(0x000958, hud_sprite_list);                   // jsr     hud_sprite_list
        JSR(0x00095E, stage_text_panel);                  // jsr     stage_text_panel
        tst<B>(rd<B>(ram_sweep_state));                   // tst.b   ram_sweep_state
        if (cc_ne()) rmw<B>(ram_sweep_state, sub<B>, 1);  // beq.s / subq.b #1,ram_sweep_state
        // Gauge fill, on even passes with nothing holding it.
        tst<W>(rd<W>(ram_frame_parity));                    // tst.w   ram_frame_parity
        if (cc_eq()) {                                      // bne.s   .chains
            btst<B>(5, rd<B>(ram_stage_obj_flags));         // btst    #5,$10dd1e
            if (cc_eq()) {                                  // bne.s   .chains
                tst<W>(rd<W>(ram_sprite_block));            // tst.w   $1025b4
                if (cc_eq()) {                              // bne.s   .chains
                    tst<W>(rd<W>(ram_text_panel));          // tst.w   $101296
                    if (cc_eq()) {                          // bne.s   .chains
                        btst<B>(0, rd<B>(ram_game_flags));  // btst    #0,$102408
                        if (cc_eq()) {                      // bne.s   .chains
                            gauge_fill(kFill[0]);
                            gauge_fill(kFill[1]);
                        }
                    }
                }
            }
        }
        HELPER(chains());
        clr<W>(ram_task_index);                        // clr.w   ram_task_index
        JSR(0x000B86, game_flow_check);                // jsr     game_flow_check
        JSR(0x000B8C, zoom_panel_update);              // jsr    zoom_panel_update
        JSR(0x000B92, wait_vblank);                    // jsr     wait_vblank
        JSR(0x000B98, palette_frame_update);           // jsr palette_frame_update
        clr<W>(ram_100F08);                            // clr.w   $100f08
        JSR(0x000BA4, input_edges);                    // jsr     input_edges
        put<W>(D[0], move<W>(rd<W>(ram_play_flags)));  // move.w  ram_play_flags,d0
        put<W>(D[0], and_<W>(0x0030, D[0]));           // andi.w  #$30,d0
        wr<W>(ram_pool_level, move<W>(D[0]));          // move.w  d0,ram_pool_level
        HELPER(collision_pass());
        rmw<W>(ram_frame_counter, add<W>, 1);      // addq.w  #1,ram_frame_counter
        rmw<B>(ram_frame_parity + 1, bchg<B>, 0);  // bchg    #0,$1011f5
    }
}

GAME_ROUTINE(0x0008E4, main_loop_entry) {
    JSR(0x0008EA, clear_layers);            // jsr     clear_layers
    JSR(0x0008F0, palette_reload_request);  // jsr  palette_reload_request
    JSR(0x0008F6, start_system_tasks);      // jsr     start_system_tasks
    run_main_loop(false);
}

GAME_ROUTINE(0x000900, m68k_000900) {
    TAIL(test_mode_menu);  // jmp     test_mode_menu
}

GAME_ROUTINE(0x000930, main_loop) { run_main_loop(true); }

// Axis A of both overlays: along the gauge's slide.
static void overlay_axis_a(int reg) {
    put<W>(D[reg], move<W>(0x3C00));                         // move.w  #$3c00,dn
    put<W>(D[reg], sub<W>(rd<W>(ram_gauge_slide), D[reg]));  // sub.w   $10db9c,dn
}

GAME_ROUTINE(0x001204, chain_overlay_p1) {
    put<W>(D[0], move<W>(rd<W>(A[4])));  // move.w  (a4),d0
    JSR(0x00120C, bin_to_bcd);           // jsr     bin_to_bcd
    put(D[0], move<L>(D[2]));            // move.l  d2,d0
    overlay_axis_a(7);
    put<W>(D[2], move<W>(0xF900));                       // move.w  #$f900,d2
    put<W>(D[2], sub<W>(rd<W>(ram_hud_y), D[2]));        // sub.w   $102442,d2
    put<W>(D[2], add<W>(rd<W>(ram_chain_timer), D[2]));  // add.w   $102444,d2
    put<W>(D[1], move<W>(D[7]));                         // move.w  d7,d1
    put<W>(D[3], move<W>(0x0130));                       // move.w  #$130,d3
    JSR(0x001232, draw_bcd_left);                        // jsr     draw_bcd_left
    put<W>(D[1], move<W>(D[7]));                         // move.w  d7,d1
    put<W>(D[1], add<W>(0x0400, D[1]));                  // addi.w  #$400,d1
    put<W>(D[2], sub<W>(0x0100, D[2]));                  // subi.w  #$100,d2
    put<W>(D[3], move<W>(0x0130));                       // move.w  #$130,d3
    put<W>(D[4], move<W>(0xBF6E));                       // move.w  #$bf6e,d4
    put<W>(D[5], move<W>(0x0101));                       // move.w  #$101,d5
    JSR(0x001252, sprite_put_regs_keep_a0);              // jsr     sprite_put_regs_keep_a0
    put<W>(D[2], add<W>(0x0300, D[2]));                  // addi.w  #$300,d2  (axis B + 0x200)
    put<W>(D[0], move<W>(rd<W>(A[4] + 2)));              // move.w  2(a4),d0
    put<W>(D[0], add<W>(1, D[0]));                       // addq.w  #1,d0
    put(D[6], moveq(0x58));                              // moveq   #$58,d6
    cmp<W>(10, D[0]);                                    // cmpi.w  #10,d0
    if (cc_cc()) {                                       // bcs.s   m68k_001270
        put<W>(D[0], add<W>(6, D[0]));                   // addq.w  #6,d0  (10-19 in BCD)
        put<W>(D[2], add<W>(0x0200, D[2]));              // addi.w  #$200,d2
    }
    TAIL(m68k_001270);  // runs on into m68k_001270
}

GAME_ROUTINE(0x001270, m68k_001270) {
    TAIL(draw_bcd_right);  // jmp     draw_bcd_right
}

GAME_ROUTINE(0x001276, chain_overlay_p2) {
    overlay_axis_a(1);
    put<W>(D[2], move<W>(0x4100));                          // move.w  #$4100,d2
    put<W>(D[2], add<W>(rd<W>(ram_hud_y), D[2]));           // add.w   $102442,d2
    put<W>(D[2], sub<W>(rd<W>(ram_chain_timer_p2), D[2]));  // sub.w   $102446,d2
    put<W>(D[3], move<W>(0x0130));                          // move.w  #$130,d3
    put<W>(D[0], move<W>(rd<W>(A[4])));                     // move.w  (a4),d0
    if (cc_ne()) {                                          // beq.s   .class
        put<W>(D[7], move<W>(D[2]));                        // move.w  d2,d7
        JSR(0x00129E, bin_to_bcd);                          // jsr     bin_to_bcd
        put(D[0], move<L>(D[2]));                           // move.l  d2,d0
        put<W>(D[2], move<W>(D[7]));                        // move.w  d7,d2
        // The conversion clears D1 and D3: axis A and the attribute again.
        overlay_axis_a(1);
        put<W>(D[3], move<W>(0x0130));  // move.w  #$130,d3
        put(D[6], moveq(-8));           // moveq   #-8,d6
        JSR(0x0012AC, draw_bcd_right);  // jsr     draw_bcd_right
    }
    put(D[0], moveq(0));                     // moveq   #0,d0  (the class is drawn from a whole long)
    put<W>(D[0], move<W>(rd<W>(A[4] + 2)));  // move.w  2(a4),d0
    put<W>(D[0], add<W>(1, D[0]));           // addq.w  #1,d0
    put<W>(D[1], add<W>(0x0400, D[1]));      // addi.w  #$400,d1
    put(D[6], moveq(0x58));                  // moveq   #$58,d6
    cmp<W>(10, D[0]);                        // cmpi.w  #10,d0
    if (cc_cs()) {                           // bcc.s   .two
        JSR(0x0012C4, draw_bcd_right);       // jsr     draw_bcd_right
    } else {
        put<W>(D[0], add<W>(6, D[0]));       // addq.w  #6,d0  (10-19 in BCD)
        JSR(0x0012CE, draw_bcd_right);       // jsr     draw_bcd_right
        put<W>(D[2], sub<W>(0x0200, D[2]));  // subi.w  #$200,d2
    }
    put<W>(D[2], sub<W>(0x0300, D[2]));  // subi.w  #$300,d2
    put<W>(D[4], move<W>(0xBF6E));       // move.w  #$bf6e,d4
    put<W>(D[5], move<W>(0x0101));       // move.w  #$101,d5
    TAIL(m68k_0012E2);                   // runs on into m68k_0012E2
}

GAME_ROUTINE(0x0012E2, m68k_0012E2) {
    TAIL(sprite_put_regs_keep_a0);  // jmp     sprite_put_regs_keep_a0
}

// One pass of a halt loop: the board keeps ending frames (and the front-end
// keeps running, and can stop the run) while the program stays where it is.
// False when the run must go back to the run loop: no board, or its frame
// limit reached without a jump point.
static bool halt_pass(uint32_t here) {
    Machine* m = current_machine;
    if (m == nullptr || m->limit_reached) {
        R.pc = here;
        return false;
    }
    machine_raise_vblank();
    R.pc = here;
    m68k_check_interrupts(here);
    if (R.pc != here) return false;
    machine_end_frame();
    return true;
}

GAME_ROUTINE(0x00042A, halt_loop) {
    for (;;) {
        halt_sr_write(0x2700);             // move    #$2700,sr
        if (!halt_pass(0x00042E)) return;  // bra.s   halt_loop (through 0x00042e)
    }
}

GAME_ROUTINE(0x00042E, m68k_00042E) {
    for (;;) {
        if (!halt_pass(0x00042E)) return;  // bra.s   halt_loop
        halt_sr_write(0x2700);             // move    #$2700,sr
    }
}

GAME_ROUTINE(0x000434, spin_loop) {
    for (;;) {
        if (!halt_pass(0x000434)) return;  // bra.s   spin_loop
    }
}

}  // namespace game
