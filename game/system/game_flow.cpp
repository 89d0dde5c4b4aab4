// The game-flow check of every main-loop pass and the end of a game: it
// leaves the attract sequence when credits arrive, ends a demo, respawns a
// player who lost a life, hands a player out of lives to the continue
// handling, freezes the game when nobody is left, restarts the attract flow
// after a name entry and starts the stage-clear task. Also the system tasks'
// creation, the game-over screen and the clear of the play.
#include "game/routine.h"
#include "game/system/stage_records.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t ram_mode_task_flips = ram_mode_task + 12;
constexpr uint32_t ram_game_over_work = ram_part_pool_a;  // over ram_part_pool_a, unused then
}  // namespace

GAME_ROUTINE(0x001AB0, start_system_tasks) {
    put(D[0], moveq(slot_score));  // moveq   #0,d0
    JSR(0x001AB8, create_task);    // jsr     create_task
    TAIL(start_flow_tasks);        // runs on into start_flow_tasks
}

GAME_ROUTINE(0x001AB8, start_flow_tasks) {
    clr<W>(ram_freeze);                          // clr.w   ram_freeze
    wr<L>(ram_game_flags, move<L>(0x00800000));  // move.l  #$00800000,$102408
    put(D[0], moveq(slot_housekeeping));         // moveq   #56,d0
    JSR(0x001AD0, create_task);                  // jsr     create_task
    put(D[0], moveq(slot_mode));                 // moveq   #59,d0
    TAIL(m68k_001AD4);                           // runs on into m68k_001AD4
}

GAME_ROUTINE(0x001AD4, m68k_001AD4) {
    TAIL(create_task);  // jmp     create_task
}

GAME_ROUTINE(0x001B6C, m68k_001B6C) {
    TAIL(palette_reload_request);  // jmp     palette_reload_request
}

GAME_ROUTINE(0x001BA8, m68k_001BA8) {
    TAIL(create_task);  // jmp     create_task
}

GAME_ROUTINE(0x001CA4, m68k_001CA4) {
    TAIL(create_task_params);  // jmp     create_task_params
}

GAME_ROUTINE(0x001D2C, m68k_001D2C) {
    TAIL(create_task);  // jmp     create_task
}

// Kills the mode task and starts it again (from its first frame).
static void restart_mode_task(uint32_t ret_kill, uint32_t ret_create) {
    put(D[0], moveq(slot_mode));   // moveq   #59,d0
    JSR(ret_kill, kill_task);      // jsr     kill_task
    put(D[0], moveq(slot_mode));   // moveq   #59,d0
    JSR(ret_create, create_task);  // jsr     create_task
}

// Nobody can go on: the stage controller's group stands, the mode task
// restarts in mode 8 keeping its flip flags.
static void freeze() {
    wr<W>(ram_freeze, move<W>(1));              // move.w  #1,ram_freeze
    put(D[0], moveq(slot_stage));               // moveq   #1,d0
    JSR(0x001D50, suspend_task_group);          // jsr     suspend_task_group
    wr<W>(A[5] + 2, move<W>(8));                // move.w  #8,2(a5)
    push(move<W>(rd<W>(ram_mode_task_flips)));  // move.w  $100ece,-(sp)
    HELPER(restart_mode_task(0x001D60, 0x001D66));
    wr<W>(ram_mode_task_flips, move<W>(pop<W>()));  // move.w  (sp)+,$100ece
}

// Both players out: that player's continue pending, both not in play; the
// game-over request alone when continues are disabled.
static void all_out() {
    put<W>(D[0], or_<W>(0x00B0, D[0]));      // ori.w   #$b0,d0
    rmw<W>(A[5] + 4, or_<W>, D[0]);          // or.w    d0,4(a5)
    put(D[0], moveq(0));                     // moveq   #0,d0
    btst<B>(7, rd<B>(ram_continues_flags));  // btst    #7,$10125b
    if (cc_ne()) put(D[0], moveq(2));        // beq.s / moveq #2,d0
    wr<W>(A[5], move<W>(D[0]));              // move.w  d0,(a5)
    HELPER(freeze());
}

// A player out of lives (p = 0 player 1, 1 player 2), and how the pass goes
// on: it ends, it goes on with player 2's event (player 1's path into mode
// 6), or it ends in the mode task's creation (player 2's path into mode 7).
enum OutNext { kPassDone, kPlayer2Event, kCreateModeTask };
static OutNext out_next = kPassDone;
static void player_out(int p) {
    out_next = kPassDone;
    const uint32_t q = 2 * static_cast<uint32_t>(p);
    clr<W>(ram_respawn_in_place + q);                      // clr.w   $102528+q
    wr<W>(ram_put_out + q, move<W>(1));                    // move.w  #1,$10252c+q
    clr<W>(ram_ships_lost + q);                            // clr.w   $102530+q
    clr<W>(0x1026F8 + q);                                  // clr.w   $1026f8+q
    clr<W>(0x1038AE + q);                                  // clr.w   $1038ae+q
    wr<W>(0x102704 + q, move<W>(200));                     // move.w  #200,$102704+q
    put<W>(D[0], move<W>(p == 0 ? 0x0100 : 0x0200));       // move.w  #$100,d0
    if (p == 0) JSR(0x001C3C, ranking_enter_p1);           // jsr ranking_enter_p1
    else JSR(0x001CF2, ranking_enter_p2);                  // jsr   ranking_enter_p2
    const uint32_t other_pending = p == 0 ? 1 : 0;         // the other player's continue bit
    const uint32_t other_out = p == 0 ? 5 : 4;             // the other player's not-in-play bit
    btst<B>(6, rd<B>(A[5] + 5));                           // btst    #6,5(a5)
    if (cc_eq()) btst<B>(other_pending, rd<B>(A[5] + 4));  // bne.s / btst #n,4(a5)
    if (cc_eq()) btst<B>(other_out, rd<B>(A[5] + 5));      // bne.s / btst #n,5(a5)
    if (cc_ne()) {                                         // beq.s   .continue
        HELPER(all_out());
        return;
    }
    put<W>(D[0], move<W>(p == 0 ? 0x0110 : 0x0220));               // move.w  #$110,d0
    btst<B>(7, rd<B>(ram_continues_flags));                        // btst    #7,$10125b
    if (cc_ne()) put<W>(D[0], move<W>(p == 0 ? 0x0010 : 0x0020));  // beq.s / move.w #$10,d0
    rmw<W>(A[5] + 4, or_<W>, D[0]);                                // or.w    d0,4(a5)
    btst<B>(p == 0 ? 3 : 2, rd<B>(A[5] + 4));                      // btst    #3,4(a5)  (other choosing)
    if (cc_ne()) {                                                 // beq.s   .mode
        HELPER(freeze());
        return;
    }
    wr<W>(A[5] + 2, move<W>(p == 0 ? 6 : 7));  // move.w  #6,2(a5)
    if (p == 0) {
        HELPER(restart_mode_task(0x001C7C, 0x001C82));
        out_next = kPlayer2Event;
        return;
    }
    put(D[0], moveq(slot_mode));  // moveq   #59,d0
    JSR(0x001D26, kill_task);     // jsr     kill_task
    put(D[0], moveq(slot_mode));  // moveq   #59,d0
    out_next = kCreateModeTask;
}

GAME_ROUTINE(0x001B72, game_flow_check) {
    A[5] = ram_game_flags;                          // lea     $102408,a5
    tst<W>(rd<W>(ram_credit_label_shown));          // tst.w   ram_10122a
    if (cc_ne()) JSR(0x001B82, credit_count_draw);  // jsr credit_count_draw
    btst<B>(7, rd<B>(A[5] + 1));                    // btst    #7,1(a5)
    if (cc_ne()) {                                  // beq.w   .restart
        put(D[0], moveq(1));                        // moveq   #1,d0
        btst<B>(0, rd<B>(ram_settings_a_low));      // btst    #0,$101299
        if (cc_ne()) put(D[0], moveq(2));           // beq.s / moveq #2,d0
        cmp<W>(D[0], rd<W>(ram_credits));           // cmp.w   ram_credits,d0 (credits - price)
        bool leave = false;
        if (cc_ge()) {                                  // blt.s   .restart
            put<W>(D[1], move<W>(rd<W>(ram_credits)));  // move.w  ram_credits,d1
            cmp<W>(rd<W>(ram_credits_prev), D[1]);      // cmp.w   ram_credits_prev,d1
            if (cc_ne()) leave = true;                  // bne.s   .leave
            else {
                put<W>(D[1], move<W>(rd<W>(ram_coin_bits)));  // move.w  ram_coin_bits,d1
                put<W>(D[1], and_<W>(9, D[1]));               // andi.w  #9,d1
                leave = cc_ne();                              // beq.s   .restart
            }
        }
        if (leave) {
            wr<W>(ram_credits_prev, move<W>(rd<W>(ram_credits)));  // move.w ram_credits,ram_credits_prev
            clr<L>(ram_score_acc);                                 // clr.l   $10dd8a
            put<W>(D[0], move<W>(rd<W>(A[5] + 2)));                // move.w  2(a5),d0
            cmp<W>(5, D[0]);                                       // cmpi.w  #5,d0
            if (cc_cc()) {                                         // bcs.s   .no_clear
                cmp<W>(11, D[0]);                                  // cmpi.w  #11,d0
                if (cc_ls()) JSR(0x001BE4, end_of_game_clear);     // bhi.s / jsr end_of_game_clear
            }
            JSR(0x001BEA, clear_layers);       // jsr     clear_layers
            JSR(0x001BF0, wait_vblank);        // jsr     wait_vblank
            JSR(0x001BF6, sound_stop_all);     // jsr     sound_stop_all
            wr<L>(A[5], move<L>(0x00000004));  // move.l  #4,(a5)
            HELPER(restart_mode_task(0x001C02, 0x001C08));
            put(D[0], moveq(slot_housekeeping));  // moveq   #56,d0
            JSR(0x001C10, create_task);           // jsr     create_task
            TAIL(m68k_001B6C);                    // bra.w   m68k_001B6C
        }
    }
    rmw<B>(A[5] + 5, bclr<B>, 3);            // bclr    #3,5(a5)
    if (cc_ne()) TAIL(start_flow_tasks);     // bne.w   start_flow_tasks
    put<W>(D[0], move<W>(rd<W>(A[5])));      // move.w  (a5),d0
    put<W>(D[0], and_<W>(0x0060, D[0]));     // andi.w  #$60,d0
    if (cc_eq()) {                           // bne.s   .events
        btst<B>(0, rd<B>(A[5]));             // btst    #0,(a5)
        if (cc_eq()) RTS();                  // beq.s   .done
        put(D[0], moveq(slot_stage_clear));  // moveq   #57,d0
        TAIL(m68k_001BA8);                   // bra.w   m68k_001BA8
    }
    btst<B>(7, rd<B>(A[5] + 1));  // btst    #7,1(a5)
    if (cc_ne()) {                // beq.s   .lives
        // The end of a demo.
        clr<W>(ram_game_active);                  // clr.w   ram_game_active
        JSR(0x001C4E, end_of_game_clear);         // jsr     end_of_game_clear
        put(D[0], moveq(slot_housekeeping));      // moveq   #56,d0
        JSR(0x001C56, create_task);               // jsr     create_task
        JSR(0x001C5C, sound_stop_all);            // jsr     sound_stop_all
        A[0] = rom_attract_palettes[0];           // lea     $557e,a0
        JSR(0x001C68, palette_fade_to_rom_fill);  // jsr palette_fade_to_rom_fill
        wr<L>(A[5], move<L>(0x00800002));         // move.l  #$00800002,(a5)
        RTS();                                    // rts
    }
    rmw<B>(A[5] + 1, bclr<B>, 5);               // bclr    #5,1(a5)
    if (cc_ne()) {                              // beq.s   .player2
        tst<W>(rd<W>(ram_lives_p1));            // tst.w   $10254e
        if (cc_ne()) {                          // beq.w   .player1_out
            put(D[0], moveq(slot_player1));     // moveq   #2,d0
            put(D[1], moveq(0));                // moveq   #0,d1
            JSR(0x001C8C, create_task_params);  // jsr     create_task_params
        } else {
            HELPER(player_out(0));
            if (out_next != kPlayer2Event) RTS();  // rts
        }
    }
    rmw<B>(A[5] + 1, bclr<B>, 6);        // bclr    #6,1(a5)
    if (cc_eq()) RTS();                  // beq.s   .done
    tst<W>(rd<W>(ram_lives_p2));         // tst.w   $102550
    if (cc_ne()) {                       // beq.w   .player2_out
        put(D[0], moveq(slot_player2));  // moveq   #3,d0
        put(D[1], moveq(1));             // moveq   #1,d1
        TAIL(m68k_001CA4);               // bra.w   m68k_001CA4
    }
    HELPER(player_out(1));
    if (out_next == kCreateModeTask) TAIL(m68k_001D2C);  // bra.w   m68k_001D2C
    RTS();                                               // rts
}

GAME_ROUTINE(0x001F50, busy_delay) {
    put<W>(D[0], move<W>(399));  // move.w  #399,d0
    while (dbra(D[0])) {         // dbra    d0,*
    }
    RTS();  // rts
}

// One frame end of the game-over screen.
static void game_over_frame() {
    push(move<L>(A[5]));                  // move.l  a5,-(sp)
    JSR(0x001F0E, reset_staged_lists);    // jsr     reset_staged_lists
    JSR(0x001F14, busy_delay);            // jsr     busy_delay
    JSR(0x001F1A, wait_vblank);           // jsr     wait_vblank
    JSR(0x001F20, palette_frame_update);  // jsr    palette_frame_update
    A[5] = pop<L>();                      // movea.l (sp)+,a5
}

GAME_ROUTINE(0x001E28, game_over_sequence) {
    JSR(0x001E2E, sound_stop_all);            // jsr     sound_stop_all
    clr<W>(ram_game_active);                  // clr.w   ram_game_active
    clr<W>(ram_overlay_on);                   // clr.w   ram_overlay_on
    wr<W>(ram_game_over, move<W>(1));         // move.w  #1,ram_game_over
    JSR(0x001E46, clear_layers);              // jsr     clear_layers
    put<W>(D[0], move<W>(0x0200));            // move.w  #$200,d0
    put(D[1], moveq(6));                      // moveq   #6,d1
    JSR(0x001E52, add_layer_step);            // jsr     add_layer_step
    A[0] = rom_game_over_palettes[0];         // lea     $1f68,a0
    JSR(0x001E5E, palette_fade_to_rom_fill);  // jsr palette_fade_to_rom_fill
    push(move<L>(A[5]));                      // move.l  a5,-(sp)
    A[5] = ram_game_over_work;                // lea     $10449c,a5
    wr<W>(A[5], move<W>(0x3820));             // move.w  #$3820,(a5)
    wr<B>(A[5] + 2, move<B>(0));              // move.b  #0,2(a5)
    wr<B>(A[5] + 3, move<B>(2));              // move.b  #2,3(a5)
    wr<W>(A[5] + 4, move<W>(4));              // move.w  #4,4(a5)
    wr<W>(A[5] + 6, move<W>(0));              // move.w  #0,6(a5)
    wr<W>(A[5] + 8, move<W>(120));            // move.w  #120,8(a5)
    wr<W>(A[5] + 10, move<W>(128));           // move.w  #128,10(a5)
    put(D[2], moveq(2));                      // moveq   #2,d2
    put(D[3], moveq(0x0D));                   // moveq   #$d,d3
    for (;;) {
        bool step_block = true;
        tst<W>(rd<W>(A[5] + 4));              // tst.w   4(a5)
        if (cc_ne()) {                        // beq.s   .animate
            rmw<W>(A[5] + 4, sub<W>, 1);      // subq.w  #1,4(a5)
            if (cc_ne()) step_block = false;  // bne.w   .frame
            else {
                A[0] = rom_game_over_palettes[1];   // lea     $1f76,a0
                JSR(0x001EA2, palette_fade_black);  // jsr palette_fade_black
                put(D[0], move<L>(0x02000653));     // move.l  #$02000653,d0
                JSR(0x001EAE, sound_request);       // jsr     sound_request
            }
        }
        if (step_block) {
            rmw<B>(A[5] + 2, sub<B>, 1);                    // subq.b  #1,2(a5)
            if (cc_cs()) {                                  // bcc.s   .phases
                wr<B>(A[5] + 2, move<B>(rd<B>(A[5] + 3)));  // move.b  3(a5),2(a5)
                rmw<W>(A[5], add<W>, 42);                   // addi.w  #42,(a5)
                cmp<W>(0x3AC0, rd<W>(A[5]));                // cmpi.w  #$3ac0,(a5)
                if (cc_eq()) wr<W>(A[5], move<W>(0x3820));  // bne.s / move.w #$3820,(a5)
                put(D[0], move<L>(0xFF000000));             // move.l  #$ff000000,d0
                put<W>(D[0], move<W>(rd<W>(A[5])));         // move.w  (a5),d0
                A[0] = 0x6000B0;                            // lea     $6000b0,a0
                put(D[2], moveq(2));                        // moveq   #2,d2  (wait_vblank changed D2)
                put(D[3], moveq(0x0D));                     // moveq   #$d,d3
                JSR(0x001EE4, fill_tile_block);             // jsr     fill_tile_block
            }
            tst<W>(rd<W>(A[5] + 8));                    // tst.w   8(a5)
            if (cc_ne()) {                              // beq.s   .second
                rmw<W>(A[5] + 8, sub<W>, 1);            // subq.w  #1,8(a5)
                if (cc_eq()) {                          // bne.s   .frame
                    A[0] = rom_game_over_palettes[2];   // lea     $1f86,a0
                    JSR(0x001EFA, palette_fade_start);  // jsr palette_fade_start
                }
            } else {
                tst<W>(rd<W>(A[5] + 10));      // tst.w   10(a5)
                if (cc_eq()) break;            // beq.s   .end
                rmw<W>(A[5] + 10, sub<W>, 1);  // subq.w  #1,10(a5)
            }
        }
        HELPER(game_over_frame());
    }
    for (uint32_t i = 0; i < 8; ++i) clr<L>(ram_game_over_work + 4 * i);  // clr.l (a0)+
    JSR(0x001F2C, reset_staged_lists);                                    // jsr     reset_staged_lists
    JSR(0x001F32, busy_delay);                                            // jsr     busy_delay
    JSR(0x001F38, wait_vblank);                                           // jsr     wait_vblank
    JSR(0x001F3E, clear_layers);                                          // jsr     clear_layers
    clr<L>(ram_fade_ctl);                                                 // clr.l   ram_fade_ctl
    rmw<B>(ram_game_flags, bclr<B>, 2);                                   // bclr    #2,$102408
    A[5] = pop<L>();                                                      // movea.l (sp)+,a5
    RTS();                                                                // rts
}

GAME_ROUTINE(0x001F96, end_of_game_clear) {
    put(D[0], moveq(slot_stage));                 // moveq   #1,d0
    JSR(0x001F9C, kill_task);                     // jsr     kill_task
    put(D[0], moveq(slot_player1));               // moveq   #2,d0
    btst<B>(1, rd<B>(ram_game_flags));            // btst    #1,$102408
    if (cc_ne()) put(D[0], moveq(slot_spawner));  // beq.s / moveq #4,d0
    put(D[7], moveq(55));                         // moveq   #55,d7
    do {
        push(move<W>(D[0]));                                           // move.w  d0,-(sp)
        JSR(0x001FB0, kill_task);                                      // jsr     kill_task
        put<W>(D[0], move<W>(pop<W>()));                               // move.w  (sp)+,d0
        put<W>(D[0], add<W>(1, D[0]));                                 // addq.w  #1,d0
    } while (dbra(D[7]));                                              // dbra    d7,.kill
    A[0] = ram_player1;                                                // lea     $10270a,a0
    put<W>(D[0], move<W>((ram_game_area_end - ram_player1) / 2 - 1));  // move.w #$5b53,d0
    do {
        clr<W>(postinc(A[0]));           // clr.w   (a0)+
    } while (dbra(D[0]));                // dbra    d0,.clear
    rmw<B>(ram_game_flags, bclr<B>, 1);  // bclr    #1,$102408
    RTS();                               // rts
}

}  // namespace game
