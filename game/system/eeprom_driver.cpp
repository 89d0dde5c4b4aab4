// The game's driver for the serial EEPROM behind the output latch: bit-level
// routines that clock commands and data through chip select, clock and data
// in, and the block transfer that writes or reads a block of up to 120 bytes
// with its 16-bit sum, counts a counter word or reads one word. The boot
// reads the 12-byte settings block with it.
#include "game/routine.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

// Which exit the block operations take: the success or the failure label.
static bool block_ok = false;

namespace {
constexpr uint32_t kScratch = 2;  // 2(a4): the bit being clocked
constexpr uint32_t kCounter = 4;  // 4(a4): the counter of the count operation
constexpr uint16_t kCommandRead = 0x6000;
constexpr uint16_t kCommandWrite = 0x5000;
constexpr uint16_t kCommandEnable = 0x4C00;
constexpr uint16_t kBlockStart = 0x0100;  // word 4, as address x 0x40
constexpr uint16_t kAllRegisters = kAllButA7;
}  // namespace

GAME_ROUTINE(0x0476F6, eeprom_bit_delay) {
    push(move<L>(D[7]));            // move.l  d7,-(sp)
    put<W>(D[7], move<W>(0x0320));  // move.w  #$320,d7
    while (dbra(D[7])) {            // dbra    d7,*
    }
    put(D[7], move<L>(pop<L>()));                 // move.l  (sp)+,d7
    wr<W>(reg_video_setup, move<W>(0));           // move.w  #0,$800068
    wr<W>(A[7] - 2, move<W>(rd<W>(reg_input1)));  // move.w  $d00000,-2(sp)
    RTS();                                        // rts
}

GAME_ROUTINE(0x0476DA, eeprom_latch_out_d7) {
    put<W>(D[7], or_<W>(rd<W>(ram_eeprom_port), D[7]));  // or.w    ram_eeprom_port,d7
    wr<W>(reg_out_latch, move<W>(D[7]));                 // move.w  d7,$e00000
    RTS();                                               // rts
}

GAME_ROUTINE(0x0476E8, eeprom_latch_out_d4) {
    put<W>(D[4], or_<W>(rd<W>(ram_eeprom_port), D[4]));  // or.w    ram_eeprom_port,d4
    wr<W>(reg_out_latch, move<W>(D[4]));                 // move.w  d4,$e00000
    RTS();                                               // rts
}

GAME_ROUTINE(0x047670, eeprom_clock_pulse) {
    push(move<W>(D[4]));                            // move.w  d4,-(sp)
    put<W>(D[4], move<W>(rd<W>(A[4] + kScratch)));  // move.w  2(a4),d4
    BSR(0x04767A, eeprom_latch_out_d4);             // bsr.s   eeprom_latch_out_d4
    BSR(0x04767E, eeprom_bit_delay);                // bsr.s   eeprom_bit_delay
    put<W>(D[4], move<W>(rd<W>(A[4] + kScratch)));  // move.w  2(a4),d4
    put<W>(D[4], or_<W>(0x0400, D[4]));             // ori.w   #$400,d4
    BSR(0x04768A, eeprom_latch_out_d4);             // bsr.s   eeprom_latch_out_d4
    BSR(0x04768E, eeprom_bit_delay);                // bsr.s   eeprom_bit_delay
    clr<W>(A[4] + kScratch);                        // clr.w   2(a4)
    put<W>(D[4], move<W>(pop<W>()));                // move.w  (sp)+,d4
    RTS();                                          // rts
}

GAME_ROUTINE(0x0475E0, eeprom_send_command) {
    movem_to_predec<L>(d_regs(4, 6), A[7]);  // movem.l d4-d6,-(sp)
    put<W>(D[4], move<W>(0x0200));           // move.w  #$200,d4
    BSR(0x0475EC, eeprom_latch_out_d4);      // bsr.w   eeprom_latch_out_d4
    put(D[6], moveq(9));                     // moveq   #9,d6
    do {
        put<W>(D[7], rol<W>(1, D[7]));            // rol.w   #1,d7
        put<W>(D[5], move<W>(D[7]));              // move.w  d7,d5
        put<W>(D[5], ror<W>(5, D[5]));            // ror.w   #5,d5
        put<W>(D[5], and_<W>(0x0800, D[5]));      // andi.w  #$800,d5
        wr<W>(A[4] + kScratch, move<W>(D[5]));    // move.w  d5,2(a4)
        rmw<W>(A[4] + kScratch, or_<W>, 0x0200);  // ori.w   #$200,2(a4)
        BSR(0x047606, eeprom_clock_pulse);        // bsr.s   eeprom_clock_pulse
    } while (dbra(D[6]));                         // dbra    d6,.bit
    movem_from_postinc<L>(d_regs(4, 6), A[7]);    // movem.l (sp)+,d4-d6
    RTS();                                        // rts
}

GAME_ROUTINE(0x047610, eeprom_send_word) {
    put(D[6], moveq(15));  // moveq   #15,d6
    do {
        put<W>(D[7], rol<W>(1, D[7]));          // rol.w   #1,d7
        put<W>(D[5], move<W>(D[7]));            // move.w  d7,d5
        put<W>(D[5], ror<W>(5, D[5]));          // ror.w   #5,d5
        put<W>(D[5], and_<W>(0x0800, D[5]));    // andi.w  #$800,d5
        put<W>(D[5], or_<W>(0x0200, D[5]));     // ori.w   #$200,d5
        wr<W>(A[4] + kScratch, move<W>(D[5]));  // move.w  d5,2(a4)
        BSR(0x047628, eeprom_clock_pulse);      // bsr.s   eeprom_clock_pulse
    } while (dbra(D[6]));                       // dbra    d6,.bit
    put(D[6], moveq(2));                        // moveq   #2,d6
    do {
        BSR(0x047632, eeprom_clock_pulse);  // bsr.s   eeprom_clock_pulse
    } while (dbra(D[6]));                   // dbra    d6,.off
    put<W>(D[7], clr<W>());                 // clr.w   d7
    BSR(0x04763C, eeprom_latch_out_d7);     // bsr.w   eeprom_latch_out_d7
    RTS();                                  // rts
}

GAME_ROUTINE(0x04769E, eeprom_read_bit) {
    movem_to_predec<L>(d_regs(4) | d_regs(7), A[7]);     // movem.l d4/d7,-(sp)
    put<W>(D[4], move<W>(0x0200));                       // move.w  #$200,d4
    BSR(0x0476A8, eeprom_latch_out_d4);                  // bsr.s   eeprom_latch_out_d4
    BSR(0x0476AC, eeprom_bit_delay);                     // bsr.s   eeprom_bit_delay
    put<W>(D[5], move<W>(rd<W>(reg_input2)));            // move.w  $d00002,d5
    put<W>(D[5], and_<W>(0x0800, D[5]));                 // andi.w  #$800,d5
    push(move<W>(D[7]));                                 // move.w  d7,-(sp)
    put(D[7], moveq(11));                                // moveq   #11,d7
    put<W>(D[5], lsr<W>(D[7], D[5]));                    // lsr.w   d7,d5
    put<W>(D[7], move<W>(pop<W>()));                     // move.w  (sp)+,d7
    put<W>(D[4], move<W>(0x0600));                       // move.w  #$600,d4
    BSR(0x0476CE, eeprom_latch_out_d4);                  // bsr.s   eeprom_latch_out_d4
    BSR(0x0476D2, eeprom_bit_delay);                     // bsr.s   eeprom_bit_delay
    movem_from_postinc<L>(d_regs(4) | d_regs(7), A[7]);  // movem.l (sp)+,d4/d7
    RTS();                                               // rts
}

GAME_ROUTINE(0x047644, eeprom_read_word) {
    put<W>(D[7], clr<W>());          // clr.w   d7
    BSR(0x047648, eeprom_read_bit);  // bsr.s   eeprom_read_bit (the leading 0)
    put(D[6], moveq(15));            // moveq   #15,d6
    do {
        put<W>(D[7], rol<W>(1, D[7]));     // rol.w   #1,d7
        BSR(0x047650, eeprom_read_bit);    // bsr.s   eeprom_read_bit
        put<W>(D[7], or_<W>(D[5], D[7]));  // or.w    d5,d7
    } while (dbra(D[6]));                  // dbra    d6,.bit
    put(D[6], moveq(2));                   // moveq   #2,d6
    do {
        BSR(0x04765C, eeprom_clock_pulse);  // bsr.s   eeprom_clock_pulse
    } while (dbra(D[6]));                   // dbra    d6,.off
    put(D[4], moveq(0));                    // moveq   #0,d4
    BSR(0x047666, eeprom_latch_out_d4);     // bsr.w   eeprom_latch_out_d4
    RTS();                                  // rts
}

// READ of the word at D7 (the command word), into D7.
static void read_at_command(uint32_t ret_send, uint32_t ret_read) {
    BSR(ret_send, eeprom_send_command);  // bsr.w   eeprom_send_command
    BSR(ret_read, eeprom_read_word);     // bsr.w   eeprom_read_word
}
// WRITE of D7 at the word of the command: command first, then data.
static void write_word(uint16_t command, uint32_t ret_send, uint32_t ret_word) {
    push(move<W>(D[7]));                 // move.w  d7,-(sp)
    put<W>(D[7], move<W>(command));      // move.w  #command,d7
    BSR(ret_send, eeprom_send_command);  // bsr.w   eeprom_send_command
    put<W>(D[7], move<W>(pop<W>()));     // move.w  (sp)+,d7
    BSR(ret_word, eeprom_send_word);     // bsr.w   eeprom_send_word
}
static void enable_writes(uint32_t ret_send, uint32_t ret_pulse) {
    put<W>(D[7], move<W>(kCommandEnable));   // move.w  #$4c00,d7
    BSR(ret_send, eeprom_send_command);      // bsr.w   eeprom_send_command
    BSR(ret_pulse, eeprom_clock_pulse);      // bsr.w   eeprom_clock_pulse
    BSR(ret_pulse + 4, eeprom_clock_pulse);  // bsr.w   eeprom_clock_pulse
}

// Read block: A0 buffer, D1 length, D3 the sum, D2 the word address x 0x40;
// it fails when the sum word differs.
static void read_block() {
    put<W>(D[3], clr<W>());                   // clr.w   d3
    put<W>(D[2], move<W>(kBlockStart));       // move.w  #$100,d2
    tst<B>(D[1]);                             // tst.b   d1
    if (cc_eq()) {                            // bne.s   .words
        put<W>(D[7], move<W>(kCommandRead));  // move.w  #$6000,d7
        HELPER(read_at_command(0x047490, 0x047494));
        put<W>(D[1], move<W>(D[7]));  // move.w  d7,d1
        // Mended: the game takes the stored length as it is, so a length
        // past the block reads on beyond word 63, where the READ turns into
        // an ERASE; here it is kept to the block's 120 bytes.
        cmp<W>(eeprom_block_max, D[1]);                        // cmpi.w  #$78,d1
        if (cc_hi()) put<W>(D[1], move<W>(eeprom_block_max));  // bls.s / move.w #$78,d1
    }
    for (;;) {
        put<W>(D[7], move<W>(D[2]));               // move.w  d2,d7
        put<W>(D[7], or_<W>(kCommandRead, D[7]));  // ori.w   #$6000,d7
        BSR(0x0474A6, eeprom_send_command);        // bsr.w   eeprom_send_command
        put<W>(D[2], add<W>(0x40, D[2]));          // addi.w  #$40,d2
        BSR(0x0474AE, eeprom_read_word);           // bsr.w   eeprom_read_word
        put<W>(D[3], add<W>(D[7], D[3]));          // add.w   d7,d3
        put<W>(D[1], sub<W>(2, D[1]));             // subq.w  #2,d1
        if (cc_eq()) {                             // beq.s   .last
            wr<W>(A[0], move<W>(D[7]));            // move.w  d7,(a0)
            break;
        }
        if (cc_mi()) {                      // bmi.s   .odd
            put<W>(D[7], ror<W>(8, D[7]));  // ror.w   #8,d7
            wr<B>(A[0], move<B>(D[7]));     // move.b  d7,(a0)
            break;
        }
        wr<W>(postinc(A[0]), move<W>(D[7]));  // move.w  d7,(a0)+
    }
    put<W>(D[7], move<W>(kCommandRead | 0x40));  // move.w  #$6040,d7
    HELPER(read_at_command(0x0474CE, 0x0474D2));
    cmp<W>(D[7], D[3]);  // cmp.w   d7,d3
    block_ok = cc_eq();  // bne.w   .failed
}

// Write block: the words, each read back; then the sum and the length.
// It fails at the first word that does not read back as written.
static void write_block() {
    push(move<W>(D[1]));                 // move.w  d1,-(sp)
    put<W>(D[3], clr<W>());              // clr.w   d3
    put<W>(D[1], sub<W>(1, D[1]));       // subq.w  #1,d1
    put<W>(D[1], lsr<W>(1, D[1]));       // lsr.w   #1,d1
    put<W>(D[2], move<W>(kBlockStart));  // move.w  #$100,d2
    do {
        put<W>(D[7], move<W>(D[2]));                  // move.w  d2,d7
        put<W>(D[7], or_<W>(kCommandWrite, D[7]));    // ori.w   #$5000,d7
        BSR(0x047506, eeprom_send_command);           // bsr.w   eeprom_send_command
        put<W>(D[7], move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,d7
        push(move<W>(D[7]));                          // move.w  d7,-(sp)
        put<W>(D[3], add<W>(D[7], D[3]));             // add.w   d7,d3
        BSR(0x047512, eeprom_send_word);              // bsr.w   eeprom_send_word
        put<W>(D[7], move<W>(D[2]));                  // move.w  d2,d7
        put<W>(D[7], or_<W>(kCommandRead, D[7]));     // ori.w   #$6000,d7
        HELPER(read_at_command(0x04751E, 0x047522));
        put<W>(D[6], move<W>(D[7]));      // move.w  d7,d6
        put<W>(D[7], move<W>(pop<W>()));  // move.w  (sp)+,d7
        cmp<W>(D[6], D[7]);               // cmp.w   d6,d7
        if (cc_ne()) {                    // bne.s   .failed
            A[7] += 2;                    // addq.l  #2,sp
            block_ok = false;
            return;
        }
        put<W>(D[2], add<W>(0x40, D[2]));  // addi.w  #$40,d2
    } while (dbra(D[1]));                  // dbra    d1,.word
    put<W>(D[7], move<W>(D[3]));           // move.w  d3,d7
    HELPER(write_word(kCommandWrite | 0x40, 0x04753A, 0x04753E));
    put<W>(D[7], move<W>(pop<W>()));  // move.w  (sp)+,d7
    HELPER(write_word(kCommandWrite, 0x047546, 0x04754A));
    block_ok = true;  // bra.w   .ok
}

// Count: word 2 + 1, written and read back; 0 written when it differs.
static void count_word() {
    HELPER(enable_writes(0x047556, 0x04755A));
    put<W>(D[7], move<W>(kCommandRead | 0x80));  // move.w  #$6080,d7
    HELPER(read_at_command(0x047566, 0x04756A));
    put<W>(D[7], add<W>(1, D[7]));          // addq.w  #1,d7
    wr<W>(A[4] + kCounter, move<W>(D[7]));  // move.w  d7,4(a4)
    HELPER(write_word(kCommandWrite | 0x80, 0x047576, 0x04757A));
    put<W>(D[7], move<W>(kCommandRead | 0x80));  // move.w  #$6080,d7
    HELPER(read_at_command(0x047582, 0x047586));
    cmp<W>(rd<W>(A[4] + kCounter), D[7]);  // cmp.w   4(a4),d7
    block_ok = cc_eq();                    // beq.s   .ok
    if (block_ok) return;
    put<W>(D[7], clr<W>());  // clr.w   d7
    HELPER(write_word(kCommandWrite | 0x80, 0x047594, 0x047598));
}

GAME_ROUTINE(0x047410, eeprom_block_transfer) {
    movem_to_predec<L>(kAllRegisters, A[7]);   // movem.l d0-d7/a0-a6,-(sp)
    push(move_from_sr());                      // move.w  sr,-(sp)
    A[4] = ram_eeprom_status;                  // lea     $1013a0,a4
    clr<W>(A[4] + kScratch);                   // clr.w   2(a4)
    MOVE_TO_SR(0x2700, 0x04741E, 0x047422);    // move    #$2700,sr
    rmw<W>(ram_eeprom_port, and_<W>, 0x3FFF);  // andi.w  #$3fff,ram_eeprom_port
    wr<B>(A[4], move<B>(0xFF));                // move.b  #$ff,(a4)
    block_ok = false;
    cmp<B>(3, D[0]);                               // cmpi.b  #3,d0
    if (cc_eq()) {                                 // beq.w   .read_word
        put<W>(D[1], and_<W>(0x003F, D[1]));       // andi.w  #$3f,d1
        put<W>(D[1], lsl<W>(6, D[1]));             // lsl.w   #6,d1
        put<W>(D[7], move<W>(D[1]));               // move.w  d1,d7
        put<W>(D[7], or_<W>(kCommandRead, D[7]));  // ori.w   #$6000,d7
        HELPER(read_at_command(0x0475B6, 0x0475BA));
        wr<W>(A[4] + kScratch, move<W>(D[7]));                       // move.w  d7,2(a4)
        clr<B>(A[4]);                                                // clr.b   (a4)
        MOVE_TO_SR(pop<W>(), 0x0475C2, 0x0475C4);                    // move    (sp)+,sr
        movem_from_postinc<L>(kAllRegisters, A[7]);                  // movem.l (sp)+,d0-d7/a0-a6
        put<W>(D[7], move<W>(rd<W>(ram_eeprom_status + kScratch)));  // move.w $1013a2,d7
        RTS();                                                       // rts
    }
    cmp<B>(2, D[0]);  // cmpi.b  #2,d0
    if (cc_eq()) {    // beq.w   .count
        HELPER(count_word());
    } else {
        put<W>(D[3], move<W>(A[0]));              // move.w  a0,d3
        btst<L>(0, D[3]);                         // btst    #0,d3
        if (cc_eq()) {                            // bne.w   .failed
            put<W>(D[1], and_<W>(0x00FF, D[1]));  // andi.w  #$ff,d1
            cmp<W>(eeprom_block_max, D[1]);       // cmpi.w  #$78,d1
            if (cc_ls()) {                        // bhi.w   .failed
                tst<B>(D[0]);                     // tst.b   d0
                if (cc_eq()) {                    // bne.s   .read_block
                    HELPER(enable_writes(0x04746A, 0x04746E));
                    tst<B>(D[1]);   // tst.b   d1
                    if (cc_ne()) {  // beq.w   .failed
                        HELPER(write_block());
                    }
                } else {
                    HELPER(read_block());
                }
            }
        }
    }
    if (block_ok) clr<B>(A[4]);                       // .ok: clr.b (a4)
    rmw<W>(ram_eeprom_port, or_<W>, 0xC000);          // ori.w   #$c000,ram_eeprom_port
    MOVE_TO_SR(pop<W>(), 0x0475A4, 0x0475A6);         // move    (sp)+,sr
    movem_from_postinc<L>(kAllRegisters, A[7]);       // movem.l (sp)+,d0-d7/a0-a6
    put<B>(D[0], move<B>(rd<B>(ram_eeprom_status)));  // move.b  ram_eeprom_status,d0
    RTS();                                            // rts
}

GAME_ROUTINE(0x0473F2, settings_store_long) {
    movem_to_predec<L>(kAllRegisters, A[7]);            // movem.l d0-d7/a0-a6,-(sp)
    wr<L>(ram_eeprom_image + 8, move<L>(rd<L>(A[0])));  // move.l  (a0),$1012a8
    A[0] = ram_eeprom_image;                            // lea     $1012a0,a0
    put(D[0], moveq(0));                                // moveq   #0,d0
    put(D[1], moveq(settings_block_bytes));             // moveq   #12,d1
    BSR(0x047408, eeprom_block_transfer);               // bsr.w   eeprom_block_transfer
    movem_from_postinc<L>(kAllRegisters, A[7]);         // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                              // rts
}

}  // namespace game
