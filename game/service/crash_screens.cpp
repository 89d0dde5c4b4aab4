// The crash screens: five exception handlers that save all sixteen
// registers, move the stack to a private area and print their own message,
// and the common screen that labels the registers on layer 1, hands the
// saved registers and the exception frame to the hexadecimal digit
// routines, runs one memory-viewer step on the crashed stack pointer, waits
// one frame and restarts the game through the reset entry.
#include "game/routine.h"
#include "game/service/service_records.h"

namespace game {
using namespace k68;

// Handler n: the registers of the moment of the exception (A7 = the
// exception frame), then message 0xA1 + n on the crash stack.
static void crash_handler(uint32_t n) {
    const uint32_t here = 0x0469E4 + crash_handler_size * n;
    movem_to_mem<L>(0xFFFF, ram_crash_regs);         // movem.l d0-d7/a0-a7,$100f0e
    put<W>(D[0], move<W>(message_crash_first + n));  // move.w  #$a1+n,d0
    A[7] = ram_crash_stack;                          // lea     $10e1b2,sp
    JSR(here + 24, print_message);                   // jsr     print_message
}

GAME_ROUTINE(0x0469E4, crash_handler_a1) {
    HELPER(crash_handler(0));
    TAIL(crash_screen);  // bra.s   crash_screen
}

GAME_ROUTINE(0x0469FE, crash_handler_a2) {
    HELPER(crash_handler(1));
    TAIL(crash_screen);  // bra.s   crash_screen
}

GAME_ROUTINE(0x046A18, crash_handler_a3) {
    HELPER(crash_handler(2));
    TAIL(crash_screen);  // bra.s   crash_screen
}

GAME_ROUTINE(0x046A32, crash_handler_a4) {
    HELPER(crash_handler(3));
    TAIL(crash_screen);  // bra.s   crash_screen
}

GAME_ROUTINE(0x046A4C, crash_handler_a5) {
    HELPER(crash_handler(4));
    TAIL(crash_screen);  // runs on into crash_screen
}

// Eight register labels: letter tile at A0, digit tile 0x100 below it.
static void crash_labels(uint32_t letter) {
    put(D[7], moveq(0));  // moveq   #0,d7
    do {
        put(D[0], move<L>(letter));           // .label: move.l #letter,d0
        wr<L>(A[0], move<L>(D[0]));           // move.l  d0,(a0)
        put<W>(D[0], move<W>(D[7]));          // move.w  d7,d0
        put(D[0], add<L>(0xC6000010, D[0]));  // addi.l  #$c6000010,d0
        wr<L>(A[0] + 0x100, move<L>(D[0]));   // move.l  d0,$100(a0)
        A[0] -= 4;                            // subq.l  #4,a0
        put<W>(D[7], add<W>(1, D[7]));        // addq.w  #1,d7
        cmp<W>(8, D[7]);                      // cmpi.w  #8,d7
    } while (cc_ne());                        // bne.s   .label
}

GAME_ROUTINE(0x046A64, crash_screen) {
    for (uint32_t k = 0; k < 4; ++k) {
        put<W>(D[0], move<W>(message_crash_common + k));  // move.w  #$a6+k,d0
        JSR(0x046A6E + 10 * k, print_message);            // jsr     print_message
    }
    A[0] = crash_label_d;      // lea     $601394,a0
    crash_labels(0xC6000024);  // D
    crash_labels(0xC6000021);  // A
    // Each saved register's four bytes, one slot 0x100 apart per byte.
    // Kept as the game does it: the value goes in D0 and the slot in A0,
    // while the digit routines draw D4 at D1/D2 with attribute D3.
    put(D[7], moveq(0));    // moveq   #0,d7
    A[2] = ram_crash_regs;  // lea     $100f0e,a2
    do {
        put(D[6], moveq(3));            // .register: moveq #3,d6
        put<W>(D[0], move<W>(D[7]));    // move.w  d7,d0
        put<W>(D[0], lsl<W>(2, D[0]));  // lsl.w   #2,d0
        A[0] = crash_byte_slots;        // lea     $601594,a0
        suba_w(A[0], D[0]);             // suba.w  d0,a0
        do {
            put<B>(D[0], move<B>(rd<B>(postinc(A[2]))));  // .byte: move.b (a2)+,d0
            BSR(0x046AE0, crash_hex_byte);                // bsr.w   crash_hex_byte
            A[0] += 0x100;                                // lea     $100(a0),a0
        } while (dbra(D[6]));                             // dbra    d6,.byte
        put<W>(D[7], add<W>(1, D[7]));                    // addq.w  #1,d7
        cmp<W>(16, D[7]);                                 // cmpi.w  #16,d7
    } while (cc_ne());                                    // bne.s   .register
    // Six words of the exception frame, from the one after the SR word.
    A[2] = rd<L>(ram_crash_a7);  // movea.l $100f4a,a2
    for (uint32_t k = 0; k < 6; ++k) {
        put<W>(D[0], move<W>(rd<W>(A[2] + 2 + 2 * k)));  // move.w  2+2k(a2),d0
        A[0] = crash_frame_slots - 4 * k;                // lea     $600d90-4k,a0
        BSR(0x046B0A + 12 * k, crash_hex_word);          // bsr.w   crash_hex_word
    }
    clr<W>(ram_memory_viewer);                                                 // clr.w   $10127e
    wr<L>(ram_memory_viewer + viewer::address, move<L>(rd<L>(ram_crash_a7)));  // move.l $100f4a,$101280
    JSR(0x046B66, memory_viewer);                                              // jsr     memory_viewer
    JSR(0x046B6C, wait_vblank);                                                // jsr     wait_vblank
    TAIL(m68k_046B72);                                                         // bra.s   m68k_046B72
}

GAME_ROUTINE(0x046B72, m68k_046B72) {
    JMP_RESTARTING(0x00595A);  // jmp     reset_entry
}

GAME_ROUTINE(0x047394, crash_hex_byte) {
    put<W>(D[0], move<W>(D[4]));         // move.w  d4,d0
    put<W>(D[4], lsr<W>(4, D[4]));       // lsr.w   #4,d4
    BSR(0x04739A, crash_hex_digit);      // bsr.s   crash_hex_digit
    put<W>(D[2], add<W>(0x0400, D[2]));  // addi.w  #$400,d2
    put(D[4], moveq(0x0F));              // moveq   #$f,d4
    put(D[4], and_<L>(D[0], D[4]));      // and.l   d0,d4
    TAIL(crash_hex_digit);               // runs on into crash_hex_digit
}

GAME_ROUTINE(0x0473A2, crash_hex_digit) {
    cmp<W>(9, D[4]);                             // cmpi.w  #9,d4
    if (cc_hi()) put<W>(D[4], add<W>(7, D[4]));  // bls.s / addq.w #7,d4
    put<W>(D[4], add<W>(0x0088, D[4]));          // addi.w  #$88,d4
    put<W>(D[5], move<W>(0x0101));               // move.w  #$101,d5
    TAIL(m68k_0473B2);                           // runs on into m68k_0473B2
}

GAME_ROUTINE(0x0473B2, m68k_0473B2) {
    TAIL(sprite_put_regs_keep_a0);  // jmp     sprite_put_regs_keep_a0
}

GAME_ROUTINE(0x0473B8, crash_hex_word) {
    put<W>(D[6], move<W>(D[4]));          // move.w  d4,d6
    put<W>(D[4], lsr<W>(8, D[4]));        // lsr.w   #8,d4
    BSR(0x0473BE, crash_hex_byte);        // bsr.s   crash_hex_byte
    put<W>(D[2], add<W>(0x0400, D[2]));   // addi.w  #$400,d2
    put<W>(D[4], move<W>(D[6]));          // move.w  d6,d4
    put<W>(D[4], and_<W>(0x00FF, D[4]));  // andi.w  #$ff,d4
    TAIL(crash_hex_byte);                 // bra.s   crash_hex_byte
}

}  // namespace game
