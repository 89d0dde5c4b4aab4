// A second driver for the serial EEPROM, word by word: write one word, read
// one word, read a run of words from address 0, with the bit-level senders,
// receiver, clocks and delay below them. Nothing in the game calls it. Each
// control write is a word to the output latch (data in 0x0800, clock 0x0400,
// chip select 0x0200) ORed with the latch's shadow word; the device's data
// out is bit 11 of player 2's input port. Unlike the block driver it samples
// the data bit after raising the clock.
#include "game/routine.h"
#include "game/service/service_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint16_t kSaved = kAllButA7;
}  // namespace

// A control write: D[reg].w := bits OR the latch shadow, to the latch.
static void control_write(int reg, uint16_t bits) {
    put<W>(D[reg], move<W>(bits));                           // move.w  #bits,dn
    put<W>(D[reg], or_<W>(rd<W>(ram_eeprom_port), D[reg]));  // or.w    ram_eeprom_port,dn
    wr<W>(reg_out_latch, move<W>(D[reg]));                   // move.w  dn,$e00000
}

// The 10-bit command's address field from the address byte in D4.
// Mended: the game masks the address to its low byte, so an address of
// 64-255 reaches the opcode bits and turns a READ into an ERASE; here it is
// masked to the chip's 64 words.
static void command_address(uint16_t opcode) {
    put<W>(D[4], and_<W>(eeprom_words - 1, D[4]));  // andi.w  #$3f,d4
    put<W>(D[4], ror<W>(8, D[4]));                  // ror.w   #8,d4
    put<W>(D[4], ror<W>(2, D[4]));                  // ror.w   #2,d4
    put<W>(D[4], or_<W>(opcode, D[4]));             // ori.w   #opcode,d4
}

GAME_ROUTINE(0x0488BA, eeprom_word_write) {
    movem_to_predec<L>(kSaved, A[7]);            // movem.l d0-d7/a0-a6,-(sp)
    push(move_from_sr());                        // move.w  sr,-(sp)
    MOVE_TO_SR(0x2700, 0x0488C0, 0x0488C4);      // move    #$2700,sr
    put<W>(D[1], move<W>(D[0]));                 // move.w  d0,d1
    put<W>(D[4], move<W>(word_command_enable));  // move.w  #$4c00,d4
    BSR(0x0488CE, eeprom_word_send_command);     // bsr.w   eeprom_word_send_command
    put<W>(D[4], move<W>(D[1]));                 // move.w  d1,d4
    command_address(word_command_write);
    BSR(0x0488E0, eeprom_word_send_command);   // bsr.w   eeprom_word_send_command
    BSR(0x0488E4, eeprom_word_send_data);      // bsr.w   eeprom_word_send_data
    MOVE_TO_SR(pop<W>(), 0x0488E4, 0x0488E6);  // move    (sp)+,sr
    movem_from_postinc<L>(kSaved, A[7]);       // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                     // rts
}

GAME_ROUTINE(0x0488EE, eeprom_word_send_data) {
    movem_to_predec<L>(d_regs(1, 3) | d_regs(6), A[7]);  // movem.l d1-d3/d6,-(sp)
    control_write(1, eeprom_select);
    control_write(1, eeprom_select | eeprom_clock);
    BSR(0x04890E, eeprom_word_bit_delay);  // bsr.w   eeprom_word_bit_delay
    put<W>(D[5], move<W>(rd<W>(A[0])));    // move.w  (a0),d5
    put(D[6], moveq(15));                  // moveq   #15,d6
    do {
        put<W>(D[5], rol<W>(1, D[5]));                       // .bit: rol.w #1,d5
        put<W>(D[1], move<W>(D[5]));                         // move.w  d5,d1
        put<W>(D[1], ror<W>(5, D[1]));                       // ror.w   #5,d1
        put<W>(D[1], and_<W>(eeprom_data_in, D[1]));         // andi.w  #$800,d1
        put<W>(D[1], or_<W>(eeprom_select, D[1]));           // ori.w   #$200,d1
        put<W>(D[1], or_<W>(rd<W>(ram_eeprom_port), D[1]));  // or.w    ram_eeprom_port,d1
        wr<W>(reg_out_latch, move<W>(D[1]));                 // move.w  d1,$e00000
        BSR(0x048936, eeprom_word_bit_delay);                // bsr.w   eeprom_word_bit_delay
        put<W>(D[1], or_<W>(eeprom_clock, D[1]));            // ori.w   #$400,d1
        put<W>(D[1], or_<W>(rd<W>(ram_eeprom_port), D[1]));  // or.w    ram_eeprom_port,d1
        wr<W>(reg_out_latch, move<W>(D[1]));                 // move.w  d1,$e00000
        BSR(0x048948, eeprom_word_bit_delay);                // bsr.w   eeprom_word_bit_delay
    } while (dbra(D[6]));                                    // dbra    d6,.bit
    control_write(1, 0);
    movem_from_postinc<L>(d_regs(1, 3) | d_regs(6), A[7]);  // movem.l (sp)+,d1-d3/d6
    RTS();                                                  // rts
}

// One word read after its command: the device's dummy bit, 16 data bits,
// and the end of the cycle.
static void read_one(uint32_t ret) {
    BSR(ret, eeprom_word_send_command);  // bsr.w   eeprom_word_send_command
    BSR(ret + 4, eeprom_dummy_clock);    // bsr.w   eeprom_dummy_clock
    BSR(ret + 8, eeprom_receive_word);   // bsr.w   eeprom_receive_word
    BSR(ret + 12, eeprom_cycle_end);     // bsr.w   eeprom_cycle_end
}

GAME_ROUTINE(0x048962, eeprom_word_read) {
    movem_to_predec<L>(kSaved, A[7]);        // movem.l d0-d7/a0-a6,-(sp)
    push(move_from_sr());                    // move.w  sr,-(sp)
    MOVE_TO_SR(0x2700, 0x048968, 0x04896C);  // move    #$2700,sr
    command_address(word_command_read);
    HELPER(read_one(0x04897E));
    wr<W>(A[0], move<W>(D[5]));                // move.w  d5,(a0)
    MOVE_TO_SR(pop<W>(), 0x04898C, 0x04898E);  // move    (sp)+,sr
    movem_from_postinc<L>(kSaved, A[7]);       // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                     // rts
}

GAME_ROUTINE(0x048994, eeprom_words_read) {
    movem_to_predec<L>(kSaved, A[7]);          // movem.l d0-d7/a0-a6,-(sp)
    push(move_from_sr());                      // move.w  sr,-(sp)
    MOVE_TO_SR(0x2700, 0x04899A, 0x04899E);    // move    #$2700,sr
    put<W>(D[4], move<W>(word_command_read));  // move.w  #$6000,d4
    put<W>(D[7], move<W>(D[1]));               // move.w  d1,d7
    put<W>(D[7], lsr<W>(1, D[7]));             // lsr.w   #1,d7
    // Mended: the game takes any count, so a count below 2 starts the word
    // loop at 0xFFFF and stores 65,536 words from A0, and more than 64 words
    // run the address into the opcode bits (a READ becomes an ERASE); here
    // the count is kept to the chip's 64 words and one below 2 reads nothing.
    cmp<W>(eeprom_words, D[7]);                        // cmpi.w  #64,d7
    if (cc_hi()) put<W>(D[7], move<W>(eeprom_words));  // bls.s / move.w #64,d7
    put<W>(D[7], sub<W>(1, D[7]));                     // subq.w  #1,d7
    if (cc_pl()) {                                     // bmi.s   .end
        do {
            HELPER(read_one(0x0489AE));
            wr<W>(postinc(A[0]), move<W>(D[5]));  // move.w  d5,(a0)+
            put<W>(D[4], add<W>(0x0040, D[4]));   // addi.w  #$40,d4
        } while (dbra(D[7]));                     // dbra    d7,.word
    }
    BSR(0x0489C4, eeprom_cycle_end);           // .end: bsr.w eeprom_cycle_end
    MOVE_TO_SR(pop<W>(), 0x0489C4, 0x0489C6);  // move    (sp)+,sr
    movem_from_postinc<L>(kSaved, A[7]);       // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                     // rts
}

GAME_ROUTINE(0x0489CE, eeprom_cycle_end) {
    control_write(0, eeprom_select);
    BSR(0x0489DE, eeprom_word_bit_delay);  // bsr.w   eeprom_word_bit_delay
    control_write(0, eeprom_select | eeprom_clock);
    BSR(0x0489EE, eeprom_word_bit_delay);  // bsr.w   eeprom_word_bit_delay
    control_write(0, 0);
    RTS();  // rts
}

GAME_ROUTINE(0x048A02, eeprom_dummy_clock) {
    push(move<L>(D[0]));  // move.l  d0,-(sp)
    control_write(0, eeprom_select);
    BSR(0x048A14, eeprom_word_bit_delay);  // bsr.w   eeprom_word_bit_delay
    control_write(0, eeprom_select | eeprom_clock);
    BSR(0x048A24, eeprom_word_bit_delay);  // bsr.w   eeprom_word_bit_delay
    put(D[0], move<L>(pop<L>()));          // move.l  (sp)+,d0
    RTS();                                 // rts
}

GAME_ROUTINE(0x048A2A, eeprom_receive_word) {
    movem_to_predec<L>(d_regs(0, 2) | d_regs(7), A[7]);  // movem.l d0-d2/d7,-(sp)
    put(D[2], moveq(11));                                // moveq   #11,d2
    put(D[7], moveq(15));                                // moveq   #15,d7
    do {
        put<W>(D[5], rol<W>(1, D[5]));  // .bit: rol.w #1,d5
        control_write(0, eeprom_select);
        BSR(0x048A44, eeprom_word_bit_delay);  // bsr.w   eeprom_word_bit_delay
        control_write(0, eeprom_select | eeprom_clock);
        BSR(0x048A54, eeprom_word_bit_delay);               // bsr.w   eeprom_word_bit_delay
        put<W>(D[1], move<W>(rd<W>(reg_input2)));           // move.w  $d00002,d1
        put<W>(D[1], and_<W>(0x0800, D[1]));                // andi.w  #$800,d1
        put<W>(D[1], lsr<W>(D[2], D[1]));                   // lsr.w   d2,d1
        put<W>(D[5], or_<W>(D[1], D[5]));                   // or.w    d1,d5
    } while (dbra(D[7]));                                   // dbra    d7,.bit
    movem_from_postinc<L>(d_regs(0, 2) | d_regs(7), A[7]);  // movem.l (sp)+,d0-d2/d7
    RTS();                                                  // rts
}

GAME_ROUTINE(0x048A7A, eeprom_word_send_command) {
    movem_to_predec<L>(d_regs(0, 1) | d_regs(4) | d_regs(7), A[7]);  // movem.l d0-d1/d4/d7,-(sp)
    control_write(0, eeprom_select);
    put(D[7], moveq(9));  // moveq   #9,d7
    do {
        put<W>(D[4], rol<W>(1, D[4]));                                  // .bit: rol.w #1,d4
        put<W>(D[1], move<W>(D[4]));                                    // move.w  d4,d1
        put<W>(D[1], ror<W>(5, D[1]));                                  // ror.w   #5,d1
        put<W>(D[1], and_<W>(eeprom_data_in, D[1]));                    // andi.w  #$800,d1
        put<W>(D[1], or_<W>(eeprom_select, D[1]));                      // ori.w   #$200,d1
        put<W>(D[1], or_<W>(rd<W>(ram_eeprom_port), D[1]));             // or.w    ram_eeprom_port,d1
        wr<W>(reg_out_latch, move<W>(D[1]));                            // move.w  d1,$e00000
        BSR(0x048AA8, eeprom_word_bit_delay);                           // bsr.w   eeprom_word_bit_delay
        put<W>(D[1], or_<W>(eeprom_clock, D[1]));                       // ori.w   #$400,d1
        put<W>(D[1], or_<W>(rd<W>(ram_eeprom_port), D[1]));             // or.w    ram_eeprom_port,d1
        wr<W>(reg_out_latch, move<W>(D[1]));                            // move.w  d1,$e00000
        BSR(0x048ABA, eeprom_word_bit_delay);                           // bsr.w   eeprom_word_bit_delay
    } while (dbra(D[7]));                                               // dbra    d7,.bit
    movem_from_postinc<L>(d_regs(0, 1) | d_regs(4) | d_regs(7), A[7]);  // movem.l (sp)+,d0-d1/d4/d7
    RTS();                                                              // rts
}

GAME_ROUTINE(0x048AC6, eeprom_word_bit_delay) {
    push(move<L>(D[7]));         // move.l  d7,-(sp)
    put<W>(D[7], move<W>(400));  // move.w  #400,d7
    while (dbra(D[7])) {         // dbra    d7,*
    }
    put(D[7], move<L>(pop<L>()));  // move.l  (sp)+,d7
    RTS();                         // rts
}

}  // namespace game
