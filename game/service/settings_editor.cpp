// The settings editor: ten items of the settings word with their value
// texts and a cursor. Player 1 moves the cursor with the stick (at once,
// then every 16 frames), button 1 steps the item under it and button 2 sets
// every item to 0. Leaving by the service rule stores the word into the
// settings block, the two settings variables and the EEPROM, then resets.
#include "game/routine.h"
#include "game/service/service_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint16_t kLastItem = 9;
}  // namespace

// Button 1 as a one-shot: the latch bit of +5 is set while the button is
// held; true when it was clear (the press acts once).
static bool button1_acts() {
    btst<L>(4, D[0]);                                         // btst    #4,d0
    if (cc_eq()) {                                            // bne.s   .held
        rmw<B>(A[6] + settings_edit::latch_low, bclr<B>, 0);  // bclr  #0,5(a6)
        return false;                                         // bra.s   .display
    }
    rmw<B>(A[6] + settings_edit::latch_low, bset<B>, 0);  // .held: bset #0,5(a6)
    return cc_eq();                                       // bne.s   .display
}

// D0 += 4 when the coin set in use is the second one.
static void coin_set_adjust() {
    put<W>(D[1], move<W>(rd<W>(ram_coin_set_index)));      // move.w  $1011fc,d1
    put<W>(D[1], add<W>(D[1], D[1]));                      // add.w   d1,d1
    A[0] = rom_coin_set_offsets;                           // lea     $414de,a0
    cmp<W>(coin_set_second, rd<W>(A[0] + sext<W>(D[1])));  // cmpi.w  #$10,0(a0,d1.w)
    if (cc_eq()) put<W>(D[0], add<W>(4, D[0]));            // bne.s / addq.w #4,d0
}

// One value text: (D6 AND mask) + first, with the coin-set offset when asked.
static void print_value(uint16_t mask, uint16_t first, bool coin, uint32_t ret) {
    put<W>(D[0], move<W>(D[6]));        // move.w  d6,d0
    put<W>(D[0], and_<W>(mask, D[0]));  // andi.w  #mask,d0
    if (coin) coin_set_adjust();
    put<W>(D[0], add<W>(first, D[0]));  // addi.w  #first,d0
    JSR(ret, print_message);            // jsr     print_message
}

static void print_label(uint16_t message, uint32_t ret) {
    put<W>(D[0], move<W>(message));  // move.w  #message,d0
    JSR(ret, print_message);         // jsr     print_message
}

static void settings_display() {
    HELPER(print_label(0x29, 0x047B2E));
    put<W>(D[0], move<W>(0x5A));  // move.w  #$5a,d0
    do {
        JSR(0x047B38, print_message);                          // .label: jsr print_message
        put<W>(D[0], add<W>(1, D[0]));                         // addq.w  #1,d0
        cmp<W>(0x5F, D[0]);                                    // cmpi.w  #$5f,d0
    } while (cc_ne());                                         // bne.s   .label
    put<W>(D[6], move<W>(rd<W>(A[6] + settings_edit::word)));  // move.w 8(a6),d6
    HELPER(print_value(1, 0x2A, false, 0x047B50));
    put<W>(D[6], lsr<W>(1, D[6]));  // lsr.w   #1,d6
    HELPER(print_value(1, 0x2C, false, 0x047B60));
    put<W>(D[6], lsr<W>(1, D[6]));  // lsr.w   #1,d6
    HELPER(print_value(1, 0x2E, false, 0x047B70));
    put<W>(D[6], lsr<W>(1, D[6]));  // lsr.w   #1,d6
    HELPER(print_value(1, 0x30, false, 0x047B80));
    HELPER(print_label(0x32, 0x047B88));
    put<W>(D[6], lsr<W>(1, D[6]));  // lsr.w   #1,d6
    HELPER(print_value(3, 0x34, true, 0x047BAA));
    HELPER(print_label(0x3C, 0x047BB2));
    put<W>(D[6], lsr<W>(2, D[6]));  // lsr.w   #2,d6
    HELPER(print_value(3, 0x3E, true, 0x047BD4));
    HELPER(print_label(0x46, 0x047BDC));
    put<W>(D[6], lsr<W>(2, D[6]));  // lsr.w   #2,d6
    HELPER(print_value(3, 0x48, false, 0x047BEC));
    HELPER(print_label(0x4C, 0x047BF4));
    put<W>(D[6], lsr<W>(2, D[6]));  // lsr.w   #2,d6
    HELPER(print_value(3, 0x4E, false, 0x047C04));
    HELPER(print_label(0x52, 0x047C0C));
    put<W>(D[6], lsr<W>(2, D[6]));  // lsr.w   #2,d6
    HELPER(print_value(3, 0x54, false, 0x047C1C));
    put<W>(D[6], lsr<W>(3, D[6]));  // lsr.w   #3,d6
    HELPER(print_value(1, 0x58, false, 0x047C2C));
}

GAME_ROUTINE(0x047A36, settings_editor) {
    JSR(0x047A3C, clear_layers);                           // jsr     clear_layers
    A[6] = ram_settings_edit;                              // lea     $10274a,a6
    clr<W>(A[6] + settings_edit::item);                    // clr.w   (a6)
    wr<W>(A[6] + settings_edit::repeat, move<W>(0xFFFF));  // move.w  #$ffff,2(a6)
    // The latch starts set: a button still held from the menu does not act.
    wr<W>(A[6] + settings_edit::latch, move<W>(3));                       // move.w  #3,4(a6)
    wr<W>(A[6] + settings_edit::word, move<W>(rd<W>(ram_eeprom_image)));  // move.w $1012a0,8(a6)
    clr<W>(A[6] + settings_edit::spare);                                  // clr.w   10(a6)
    for (;;) {
        JSR(0x047A60, wait_vblank);  // .frame: jsr wait_vblank
        JSR(0x047A66, input_edges);  // jsr     input_edges
        // The stick, held: the cursor moves at once, then every 16 frames.
        put<W>(D[0], move<W>(rd<W>(ram_inputs1)));                 // move.w  ram_inputs1,d0
        put<W>(D[0], and_<W>(0x000F, D[0]));                       // andi.w  #$f,d0
        if (cc_eq()) {                                             // bne.s   .held
            wr<W>(A[6] + settings_edit::repeat, move<W>(0xFFFF));  // move.w #$ffff,2(a6)
        } else {
            rmw<W>(A[6] + settings_edit::repeat, add<W>, 1);        // .held: addq.w #1,2(a6)
            rmw<W>(A[6] + settings_edit::repeat, and_<W>, 0x000F);  // andi.w #$f,2(a6)
            if (cc_eq()) {                                          // bne.s   .buttons
                btst<L>(0, D[0]);                                   // btst    #0,d0
                if (cc_ne()) {                                      // beq.s   .down
                    rmw<W>(A[6] + settings_edit::item, sub<W>, 1);  // subq.w #1,(a6)
                    if (cc_mi()) wr<W>(A[6], move<W>(kLastItem));   // bpl.s / move.w #9,(a6)
                } else {
                    btst<L>(1, D[0]);                                   // .down: btst #1,d0
                    if (cc_ne()) {                                      // beq.s   .buttons
                        rmw<W>(A[6] + settings_edit::item, add<W>, 1);  // addq.w #1,(a6)
                        cmp<W>(kLastItem, rd<W>(A[6]));                 // cmpi.w  #9,(a6)
                        if (cc_gt()) clr<W>(A[6]);                      // ble.s / clr.w (a6)
                    }
                }
            }
        }
        put<W>(D[0], move<W>(rd<W>(ram_inputs1)));                     // .buttons: move.w ram_inputs1,d0
        btst<L>(5, D[0]);                                              // btst    #5,d0
        if (cc_ne()) clr<W>(A[6] + settings_edit::word);               // beq.s / clr.w 8(a6)
        put<W>(D[2], move<W>(rd<W>(A[6] + settings_edit::item)));      // move.w (a6),d2
        put<W>(D[2], add<W>(D[2], D[2]));                              // add.w   d2,d2
        A[0] = rom_settings_item_bits;                                 // lea     $47aee,a0
        put<W>(D[1], move<W>(rd<W>(A[0] + sext<W>(D[2]))));            // move.w  0(a0,d2.w),d1
        put<W>(D[2], move<W>(rd<W>(A[6] + settings_edit::item)));      // move.w (a6),d2
        put<W>(D[2], sub<W>(4, D[2]));                                 // subq.w  #4,d2
        cmp<W>(4, D[2]);                                               // cmpi.w  #4,d2
        if (cc_ls()) {                                                 // bls.s   .two_bits
            put<W>(D[2], move<W>(rd<W>(A[6] + settings_edit::word)));  // move.w 8(a6),d2
            put<W>(D[2], ror<W>(D[1], D[2]));                          // ror.w   d1,d2
            put<W>(D[3], move<W>(D[2]));                               // move.w  d2,d3
            put<W>(D[3], and_<W>(3, D[3]));                            // andi.w  #3,d3
            put<W>(D[2], and_<W>(0xFFFC, D[2]));                       // andi.w  #$fffc,d2
            if (button1_acts()) {
                put<W>(D[3], add<W>(1, D[3]));                     // addq.w  #1,d3
                put<W>(D[3], and_<W>(3, D[3]));                    // andi.w  #3,d3
                put<W>(D[2], or_<W>(D[3], D[2]));                  // or.w    d3,d2
                put<W>(D[2], rol<W>(D[1], D[2]));                  // rol.w   d1,d2
                wr<W>(A[6] + settings_edit::word, move<W>(D[2]));  // move.w d2,8(a6)
            }
        } else if (button1_acts()) {
            put<W>(D[2], move<W>(rd<W>(A[6] + settings_edit::word)));  // move.w 8(a6),d2
            put(D[2], bchg<L>(D[1], D[2]));                            // bchg    d1,d2
            wr<W>(A[6] + settings_edit::word, move<W>(D[2]));          // move.w d2,8(a6)
        }
        HELPER(settings_display());
        put<W>(D[2], move<W>(rd<W>(A[6] + settings_edit::item)));  // move.w (a6),d2
        put<W>(D[2], add<W>(D[2], D[2]));                          // add.w   d2,d2
        A[0] = rom_settings_cursor_pos;                            // lea     $47b02,a0
        put<W>(D[1], move<W>(rd<W>(A[0] + sext<W>(D[2]))));        // move.w  0(a0,d2.w),d1
        put<W>(D[2], move<W>(0x0400));                             // move.w  #$400,d2
        put<W>(D[3], move<W>(0x3930));                             // move.w  #$3930,d3
        put<W>(D[4], move<W>(0x0014));                             // move.w  #$14,d4
        put<W>(D[5], move<W>(0x0101));                             // move.w  #$101,d5
        JSR(0x047C54, sprite_put_regs_keep_a0);                    // jsr     sprite_put_regs_keep_a0
        JSR(0x047C5A, service_release_check);                      // jsr     service_release_check
        if (cc_eq()) continue;                                     // beq.w   .frame
        cmp<W>(service_leave_frames, rd<W>(ram_service_hold));     // cmpi.w #15,ram_service_hold
        if (cc_cs()) continue;                                     // bcs.w   .frame
        break;
    }
    // Leaving always saves, changed or not.
    wr<W>(ram_eeprom_image, move<W>(rd<W>(A[6] + settings_edit::word)));        // move.w 8(a6),$1012a0
    wr<B>(ram_settings_a_low, move<B>(rd<B>(A[6] + settings_edit::word_low)));  // move.b 9(a6),$101299
    wr<B>(ram_settings_b_low, move<B>(rd<B>(A[6] + settings_edit::word)));      // move.b 8(a6),$10129b
    put(D[0], moveq(0));                                                        // moveq   #0,d0
    put(D[1], moveq(settings_block_bytes));                                     // moveq   #12,d1
    A[0] = ram_eeprom_image;                                                    // lea     $1012a0,a0
    JSR(0x047CEA, eeprom_block_transfer);                                       // jsr     eeprom_block_transfer
    // Kept as the game does it: the write's status is not looked at; the
    // reset reads the block back and decides.
    TAIL(m68k_047CEA);  // runs on into m68k_047CEA
}

GAME_ROUTINE(0x047CEA, m68k_047CEA) {
    TAIL(test_mode_exit);  // jmp     test_mode_exit
}

}  // namespace game
