// The end of a game frame: the sprite list is closed, the frame is handed to
// the interrupt handler and the wait polls until the handler has seen the
// vertical blank. It is the only place that raises the vertical blank: two
// passes per call, so one game frame is two frame ends of the board. After
// the wait it serves the soft-reset requests of the game flags.
#include "game/routine.h"
#include "game/system/system_records.h"
#include "runtime/machine.h"

namespace game {
using namespace k68;

// One pass of a polling loop at the instruction before `next`: the board
// raises the vertical blank, and the interrupt safe point at `next` takes
// the level-1 interrupt and ends the frame. False when the handler did not
// come back to `next` (the program restarts elsewhere).
static bool vblank_pass(uint32_t next) {
    R.pc = next;
    m68k_check_interrupts(next);
    return went_on(R.pc == next);
}

// A release wait: passes until the watched input of the port reads
// inactive (1). The port is read in every pass, because the bits the
// interrupt handler derives from it are refreshed only by frame work,
// which these passes never request.
static void wait_port_released(uint32_t port, uint32_t bit, uint32_t here) {
    for (;;) {
        machine_raise_vblank();
        put<W>(D[0], move<W>(rd<W>(port)));  // move.w  port,d0
        btst<L>(bit, D[0]);                  // btst    #bit,d0
        if (!vblank_pass(here + 6)) return;
        if (cc_ne()) return;  // beq.s   .wait
    }
}

GAME_ROUTINE(0x04F35E, wait_vblank) {
    wr<W>(ram_wait_sr, move<W>(0x2000));     // move.w  #$2000,ram_wait_sr
    JSR(0x04F36C, close_sprite_list);        // jsr     close_sprite_list
    wr<W>(ram_frame_ready, move<W>(1));      // move.w  #1,ram_frame_ready
    clr<W>(ram_vblank_flag);                 // clr.w   $100f04
    MOVE_TO_SR(0x2000, 0x04F37E, 0x04F382);  // move    #$2000,sr
    do {
        rmw<B>(ram_random_step, add<B>, 1);  // addq.b  #1,$1011f9
        machine_raise_vblank();
        tst<W>(rd<W>(ram_vblank_flag));  // tst.w   $100f04
        if (!vblank_pass(0x04F394)) return;
    } while (cc_eq());                                   // beq.s   .poll
    MOVE_TO_SR(rd<W>(ram_wait_sr), 0x04F396, 0x04F39C);  // move    ram_wait_sr,sr
    btst<B>(5, rd<B>(ram_game_flags));                   // btst    #5,$102408
    if (cc_ne()) RTS();                                  // bne.s   .done
    btst<B>(6, rd<B>(ram_game_flags));                   // btst    #6,$102408
    if (cc_ne()) {                                       // beq.s   .coins
        HELPER(wait_port_released(reg_input2, 9, 0x04F3B4));
        rmw<W>(ram_game_flags, and_<W>, 0xBFFF);  // andi.w  #$bfff,$102408
    } else {
        put<W>(D[0], move<W>(rd<W>(ram_game_flags)));                      // move.w  $102408,d0
        put<W>(D[0], and_<W>(0x1800, D[0]));                               // andi.w  #$1800,d0
        if (cc_eq()) RTS();                                                // beq.s   .done
        btst<B>(3, rd<B>(ram_game_flags));                                 // btst    #3,$102408
        if (cc_ne()) HELPER(wait_port_released(reg_input1, 8, 0x04F3D6));  // player-1 coin
        else HELPER(wait_port_released(reg_input2, 8, 0x04F3E2));          // player-2 coin
        rmw<W>(ram_game_flags, and_<W>, 0xE7FF);                           // andi.w  #$e7ff,$102408
    }
    // Soft reset: coins refused, no coin bits, interrupts masked for a while.
    put<W>(D[0], move<W>(rd<W>(ram_out_latch)));  // move.w  ram_out_latch,d0
    put<W>(D[0], and_<W>(0x3FFF, D[0]));          // andi.w  #$3fff,d0
    wr<W>(ram_out_latch, move<W>(D[0]));          // move.w  d0,ram_out_latch
    wr<W>(reg_out_latch, move<W>(D[0]));          // move.w  d0,$e00000
    clr<W>(ram_coin_bits);                        // clr.w   ram_coin_bits
    rmw<B>(ram_game_flags, bset<B>, 5);           // bset    #5,$102408
    put<W>(D[0], move<W>(200));                   // move.w  #200,d0
    do {
        MOVE_TO_SR(0x2700, 0x04F3F6, 0x04F3FA);  // move    #$2700,sr
    } while (dbra(D[0]));                        // dbra    d0,.mask
    rmw<B>(ram_game_flags, bclr<B>, 5);          // bclr    #5,$102408
    TAIL(m68k_04F406);                           // jmp     m68k_04F406
}

GAME_ROUTINE(0x04F34A, wait_frames) {
    movem_to_predec<L>(d_regs(1, 7) | a_regs(0, 6), A[7]);  // movem.l d1-d7/a0-a6,-(sp)
    do {
        push(move<W>(D[0]));                                   // move.w  d0,-(sp)
        JSR(0x04F354, wait_vblank);                            // jsr     wait_vblank
        put<W>(D[0], move<W>(pop<W>()));                       // move.w  (sp)+,d0
    } while (dbra(D[0]));                                      // dbra    d0,.frame
    movem_from_postinc<L>(d_regs(1, 7) | a_regs(0, 6), A[7]);  // movem.l (sp)+,d1-d7/a0-a6
    RTS();                                                     // rts
}

GAME_ROUTINE(0x04F406, m68k_04F406) {
    JMP_RESTARTING(0x00595A);  // jmp     reset_entry
}

}  // namespace game
