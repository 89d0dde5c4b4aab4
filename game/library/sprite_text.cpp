// Text and numbers drawn as sprites: fixed messages from the message table
// in two fonts, binary to BCD conversion, and BCD numbers right-aligned or
// left-aligned with leading zeros left out. Every character or digit is one
// 1x1 sprite appended to the main sprite list with sprite_put_regs_keep_a0.
#include "game/library/effect_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

constexpr uint16_t kPrinterSaved = d_regs(0, 5) | a_regs(1);
constexpr uint16_t kNumberSaved = d_regs(0) | d_regs(2) | d_regs(4, 7);
constexpr uint16_t kEntryWords = d_regs(1, 3);

// A1 = the next text byte. Mended: the game scans a text until its
// backslash wherever its pointer leads, so a message whose pointer leaves
// the program ROM, or whose text has no backslash before its end, is drawn
// without end; here the scan stops at the end of the program ROM and counts
// a bad read.
static bool text_left_rom() {
    if ((A[1] & 0xFFFFFF) < rom_program_end) return false;
    bus_count_bad_read(A[1]);
    return true;
}

// Entry D0.b of the message table: D1/D2/D3 := X, Y, attribute (words,
// sign-extended), A1 := the text; D5.w := the 1x1 size.
static void load_message_entry() {
    put<W>(D[5], move<W>(sprite_entry::tiles_1x1));  // move.w  #$101,d5
    put<W>(D[0], and_<W>(0x00FF, D[0]));             // andi.w  #$ff,d0
    put<W>(D[1], move<W>(D[0]));                     // move.w  d0,d1
    put<W>(D[1], add<W>(D[1], D[1]));                // add.w   d1,d1
    put<W>(D[0], move<W>(D[1]));                     // move.w  d1,d0
    put<W>(D[0], lsl<W>(2, D[0]));                   // lsl.w   #2,d0
    put<W>(D[0], add<W>(D[1], D[0]));                // add.w   d1,d0  (index x 10)
    A[1] = rom_message_table;                        // lea     rom_message_table,a1
    adda_w(A[1], D[0]);                              // adda.w  d0,a1
    movem_from_mem<W>(kEntryWords, A[1]);            // movem.w (a1),d1-d3
    A[1] = rd<L>(A[1] + message_entry::text);        // movea.l 6(a1),a1
}

// The text loop: one sprite per byte with code byte + font, none for a
// space, one step along axis B per byte, up to the backslash.
static void print_text(bool second_font, uint32_t ret) {
    for (;;) {
        if (text_left_rom()) break;
        put<W>(D[4], clr<W>());                       // .next: clr.w d4
        put<B>(D[4], move<B>(rd<B>(postinc(A[1]))));  // move.b  (a1)+,d4
        cmp<B>(text_end, D[4]);                       // cmpi.b  #$5c,d4
        if (cc_eq()) break;                           // beq.s   .end
        cmp<B>(text_space, D[4]);                     // cmpi.b  #$20,d4
        if (cc_ne()) {                                // beq.s   .advance
            if (second_font) {
                put<W>(D[4], add<W>(font2_offset, D[4]));  // addi.w  #$58,d4
            } else {
                put<W>(D[4], sub<W>(8, D[4]));  // subq.w  #8,d4
            }
            JSR(ret, sprite_put_regs_keep_a0);  // jsr     sprite_put_regs_keep_a0
        }
        put<W>(D[2], add<W>(text_step, D[2]));   // .advance: addi.w #$200,d2
    }                                            // bra.s   .next
    movem_from_postinc<L>(kPrinterSaved, A[7]);  // .end: movem.l (sp)+,d0-d5/a1
}

GAME_ROUTINE(0x04FC86, m68k_04FC86) {
    TAIL(print_message_font2);  // jmp     print_message_font2
}

GAME_ROUTINE(0x04FC8C, print_message) {
    movem_to_predec<L>(kPrinterSaved, A[7]);  // movem.l d0-d5/a1,-(sp)
    load_message_entry();
    HELPER(print_text(false, 0x04FCCA));
    RTS();  // rts
}

GAME_ROUTINE(0x04FCD6, print_message_font2) {
    movem_to_predec<L>(kPrinterSaved, A[7]);  // movem.l d0-d5/a1,-(sp)
    load_message_entry();
    HELPER(print_text(true, 0x04FD16));
    RTS();  // rts
}

GAME_ROUTINE(0x04FD6A, print_message_offset) {
    movem_to_predec<L>(kPrinterSaved, A[7]);  // movem.l d0-d5/a1,-(sp)
    load_message_entry();
    put<W>(D[1], add<W>(D[6], D[1]));  // add.w   d6,d1
    HELPER(print_text(false, 0x04FDAA));
    RTS();  // rts
}

GAME_ROUTINE(0x04FDDE, bin_to_bcd) {
    put(D[1], moveq(0));   // moveq   #0,d1
    put(D[2], moveq(0));   // moveq   #0,d2
    put(D[3], moveq(0));   // moveq   #0,d3
    put(D[4], moveq(15));  // moveq   #15,d4
    do {
        put<W>(D[0], add<W>(D[0], D[0]));  // .bit: add.w d0,d0
        put<B>(D[1], abcd(D[1], D[1]));    // abcd    d1,d1
        put<B>(D[2], abcd(D[2], D[2]));    // abcd    d2,d2
        put<B>(D[3], abcd(D[3], D[3]));    // abcd    d3,d3
    } while (dbra(D[4]));                  // dbra    d4,.bit
    A[0] = A[7];                           // movea.l sp,a0
    wr<B>(predec(A[0]), move<B>(D[1]));    // move.b  d1,-(a0)
    wr<B>(predec(A[0]), move<B>(D[2]));    // move.b  d2,-(a0)
    wr<B>(predec(A[0]), move<B>(D[3]));    // move.b  d3,-(a0)
    clr<B>(predec(A[0]));                  // clr.b   -(a0)
    put(D[2], move<L>(rd<L>(A[0])));       // move.l  (a0),d2
    RTS();                                 // rts
}

GAME_ROUTINE(0x04FE42, draw_bcd_right_130) {
    put<W>(D[3], move<W>(0x0130));  // move.w  #$130,d3
    TAIL(draw_bcd_right);           // runs on into draw_bcd_right
}

GAME_ROUTINE(0x04FE46, draw_bcd_right) {
    movem_to_predec<L>(kNumberSaved, A[7]);          // movem.l d0/d2/d4-d7,-(sp)
    put<W>(D[5], move<W>(sprite_entry::tiles_1x1));  // move.w  #$101,d5
    put(D[7], moveq(7));                             // moveq   #7,d7
    do {
        put(D[4], moveq(15));                                                 // .digit: moveq #15,d4
        put<W>(D[4], and_<W>(D[0], D[4]));                                    // and.w   d0,d4
        put<B>(D[4], move<B>(rd<B>(rom_digit_codes_right + sext<W>(D[4]))));  // move.b  codes(pc,d4.w),d4
        put<W>(D[4], add<W>(D[6], D[4]));                                     // add.w   d6,d4
        JSR(0x04FE60, sprite_put_regs_keep_a0);                               // jsr     sprite_put_regs_keep_a0
        put<W>(D[2], sub<W>(text_step, D[2]));                                // subi.w  #$200,d2
        cmp<W>(wide_digit_font, D[6]);                                        // cmpi.w  #$98,d6
        if (cc_eq()) {                                                        // bne.s   .narrow
            put<W>(D[2], sub<W>(text_step, D[2]));                            // subi.w  #$200,d2
        }
        put(D[0], lsr<L>(4, D[0]));             // .narrow: lsr.l #4,d0
        if (cc_eq()) break;                     // beq.s   .done
    } while (dbra(D[7]));                       // dbra    d7,.digit
    movem_from_postinc<L>(kNumberSaved, A[7]);  // .done: movem.l (sp)+,d0/d2/d4-d7
    RTS();                                      // rts
}

GAME_ROUTINE(0x04FEC0, draw_bcd_left) {
    movem_to_predec<L>(kNumberSaved, A[7]);          // movem.l d0/d2/d4-d7,-(sp)
    put<W>(D[5], move<W>(sprite_entry::tiles_1x1));  // move.w  #$101,d5
    put(D[6], moveq(0));                             // moveq   #0,d6
    put(D[7], moveq(7));                             // moveq   #7,d7
    do {
        put(D[0], rol<L>(4, D[0]));           // .digit: rol.l #4,d0
        put<W>(D[4], move<W>(D[0]));          // move.w  d0,d4
        put<W>(D[4], and_<W>(0x000F, D[4]));  // andi.w  #$f,d4
        if (cc_eq()) {                        // bne.s   .draw
            tst<W>(D[6]);                     // tst.w   d6
            if (cc_eq()) continue;            // beq.s   .next  (a leading zero)
        }
        put<W>(D[6], move<W>(1));                                            // .draw: move.w #1,d6
        put<B>(D[4], move<B>(rd<B>(rom_digit_codes_left + sext<W>(D[4]))));  // move.b  codes(pc,d4.w),d4
        put<W>(D[4], sub<W>(8, D[4]));                                       // subq.w  #8,d4
        JSR(0x04FEEA, sprite_put_regs_keep_a0);                              // jsr     sprite_put_regs_keep_a0
        put<W>(D[2], add<W>(text_step, D[2]));                               // addi.w  #$200,d2
    } while (dbra(D[7]));                                                    // .next: dbra d7,.digit
    movem_from_postinc<L>(kNumberSaved, A[7]);                               // movem.l (sp)+,d0/d2/d4-d7
    RTS();                                                                   // rts
}

}  // namespace game
