// The input test: fixed texts and, for each of 19 input bits of the coin
// and service byte and of both players' input bytes, the letter N while the
// bit is set or F F while it is clear, redrawn every frame from the copies
// the interrupt handler made. It leaves only by the service rule.
#include "game/routine.h"
#include "game/service/service_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint16_t kMarkOn = 0x46;   // N in the message font
constexpr uint16_t kMarkOff = 0x3E;  // F
}  // namespace

GAME_ROUTINE(0x047CF0, input_test) {
    JSR(0x047CF6, clear_layers);  // jsr     clear_layers
    for (;;) {
        put(D[0], moveq(0x1E));  // .frame: moveq #$1e,d0
        put(D[1], moveq(10));    // moveq   #10,d1
        do {
            JSR(0x047D00, print_message);                       // .text: jsr print_message
            put<W>(D[0], add<W>(1, D[0]));                      // addq.w  #1,d0
        } while (dbra(D[1]));                                   // dbra    d1,.text
        put(D[0], moveq(0x5D));                                 // moveq   #$5d,d0
        JSR(0x047D0C, print_message);                           // jsr     print_message
        put(D[0], moveq(0x5E));                                 // moveq   #$5e,d0
        JSR(0x047D14, print_message);                           // jsr     print_message
        A[4] = rom_input_test_table;                            // lea     $47d66,a4
        put<B>(D[4], move<B>(rd<B>(ram_coin_bits)));            // move.b  ram_coin_bits,d4
        put(D[7], moveq(4));                                    // moveq   #4,d7
        JSR(0x047D28, input_test_bits_draw);                    // jsr     input_test_bits_draw
        put<B>(D[4], move<B>(rd<B>(ram_inputs1 + 1)));          // move.b  $101255,d4
        put(D[7], moveq(6));                                    // moveq   #6,d7
        JSR(0x047D36, input_test_bits_draw);                    // jsr     input_test_bits_draw
        put<B>(D[4], move<B>(rd<B>(ram_inputs2 + 1)));          // move.b  $101257,d4
        put(D[7], moveq(6));                                    // moveq   #6,d7
        JSR(0x047D44, input_test_bits_draw);                    // jsr     input_test_bits_draw
        JSR(0x047D4A, wait_vblank);                             // jsr     wait_vblank
        JSR(0x047D50, service_release_check);                   // jsr     service_release_check
        if (cc_eq()) continue;                                  // beq.s   .frame
        cmp<W>(service_leave_frames, rd<W>(ram_service_hold));  // cmpi.w #15,ram_service_hold
        if (cc_cs()) continue;                                  // bcs.s   .frame
        TAIL(m68k_047D60);                                      // runs on into m68k_047D60
    }
}

GAME_ROUTINE(0x047D60, m68k_047D60) {
    TAIL(test_mode_exit);  // jmp     test_mode_exit
}

GAME_ROUTINE(0x047DD8, input_test_bits_draw) {
    do {
        put<W>(D[2], move<W>(rd<W>(postinc(A[4]))));  // .entry: move.w (a4)+,d2
        put<W>(D[1], move<W>(rd<W>(postinc(A[4]))));  // move.w  (a4)+,d1
        put<W>(D[3], move<W>(rd<W>(postinc(A[4]))));  // move.w  (a4)+,d3
        push(move<L>(D[4]));                          // move.l  d4,-(sp)
        btst<L>(D[3], D[4]);                          // btst    d3,d4
        if (cc_ne()) {                                // beq.s   .off
            put<W>(D[4], move<W>(kMarkOn));           // move.w  #$46,d4
            put<W>(D[5], move<W>(0x0101));            // move.w  #$101,d5
            put<W>(D[3], move<W>(0x0130));            // move.w  #$130,d3
            JSR(0x047DFA, sprite_put_regs_keep_a0);   // jsr     sprite_put_regs_keep_a0
        } else {
            put<W>(D[3], move<W>(0x0130));           // .off: move.w #$130,d3
            put<W>(D[4], move<W>(kMarkOff));         // move.w  #$3e,d4
            put<W>(D[5], move<W>(0x0101));           // move.w  #$101,d5
            JSR(0x047E0E, sprite_put_regs_keep_a0);  // jsr     sprite_put_regs_keep_a0
            put<W>(D[2], add<W>(0x0200, D[2]));      // addi.w  #$200,d2
            JSR(0x047E18, sprite_put_regs_keep_a0);  // jsr     sprite_put_regs_keep_a0
        }
        put(D[4], move<L>(pop<L>()));  // .next: move.l (sp)+,d4
    } while (dbra(D[7]));              // dbra    d7,.entry
    RTS();                             // rts
}

}  // namespace game
