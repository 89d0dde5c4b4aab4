// The memory viewer, a developer tool driven by player 2's input port: each
// call is one step that moves a cursor over an 8-digit address and a page of
// 4 rows of 8 bytes, changes the address or the byte under the cursor while
// button 3 is held, shows the name of the memory region holding the address
// on layer 1 and leaves the cursor's sprite registers ready. Beside it: three
// hexadecimal printers and nine jumps to wait_vblank that nothing calls.
#include "game/routine.h"
#include "game/service/service_records.h"

namespace game {
using namespace k68;

GAME_ROUTINE(0x0466BA, m68k_0466BA) { TAIL(wait_vblank); }  // jmp wait_vblank
GAME_ROUTINE(0x0466D0, m68k_0466D0) { TAIL(wait_vblank); }  // jmp wait_vblank
GAME_ROUTINE(0x0466E6, m68k_0466E6) { TAIL(wait_vblank); }  // jmp wait_vblank
GAME_ROUTINE(0x046706, m68k_046706) { TAIL(wait_vblank); }  // jmp wait_vblank
GAME_ROUTINE(0x046724, m68k_046724) { TAIL(wait_vblank); }  // jmp wait_vblank
GAME_ROUTINE(0x046742, m68k_046742) { TAIL(wait_vblank); }  // jmp wait_vblank
GAME_ROUTINE(0x04676E, m68k_04676E) { TAIL(wait_vblank); }  // jmp wait_vblank
GAME_ROUTINE(0x04678E, m68k_04678E) { TAIL(wait_vblank); }  // jmp wait_vblank
GAME_ROUTINE(0x0467AE, m68k_0467AE) { TAIL(wait_vblank); }  // jmp wait_vblank

// The bits newly pressed this step: set in +11 and clear in +13, into D0.
static void new_presses() {
    put<B>(D[0], move<B>(rd<B>(A[6] + viewer::input_low)));     // move.b  11(a6),d0
    put<B>(D[1], move<B>(rd<B>(A[6] + viewer::previous_low)));  // move.b 13(a6),d1
    put<B>(D[1], not_<B>(D[1]));                                // not.b   d1
    put<B>(D[0], and_<B>(D[1], D[0]));                          // and.b   d1,d0
}

// Button 3 held with the cursor on a page digit: the byte under it steps by
// 0x10 (high digit) or 1 (low digit).
static void edit_page_byte() {
    put<W>(D[5], sub<W>(8, D[5]));                     // subq.w  #8,d5
    A[0] = rd<L>(A[6] + viewer::address);              // movea.l 2(a6),a0
    put<W>(D[1], move<W>(rd<W>(A[6] + viewer::row)));  // move.w  8(a6),d1
    put<W>(D[1], lsl<W>(3, D[1]));                     // lsl.w   #3,d1
    adda_w(A[0], D[1]);                                // adda.w  d1,a0
    put<W>(D[1], move<W>(D[5]));                       // move.w  d5,d1
    put<W>(D[1], lsr<W>(1, D[1]));                     // lsr.w   #1,d1
    adda_w(A[0], D[1]);                                // adda.w  d1,a0
    put(D[2], moveq(0x10));                            // moveq   #$10,d2
    btst<L>(0, D[5]);                                  // btst    #0,d5
    if (cc_ne()) put(D[2], moveq(1));                  // beq.s / moveq #1,d2
    new_presses();
    btst<L>(0, D[0]);                         // btst    #0,d0
    if (cc_ne()) rmw<B>(A[0], add<B>, D[2]);  // beq.s / add.b d2,(a0)
    btst<L>(1, D[0]);                         // btst    #1,d0
    if (cc_ne()) rmw<B>(A[0], sub<B>, D[2]);  // beq.s / sub.b d2,(a0)
}

// Button 3 held with the cursor on the address: the digit under it steps;
// the lowest digit moves the address by 2.
static void edit_address() {
    put(D[2], move<L>(0x10000000));  // move.l  #$10000000,d2
    put<W>(D[1], move<W>(D[5]));     // move.w  d5,d1
    put<W>(D[1], lsl<W>(2, D[1]));   // lsl.w   #2,d1
    put(D[2], lsr<L>(D[1], D[2]));   // lsr.l   d1,d2
    new_presses();
    btst<L>(0, D[0]);                                               // btst    #0,d0
    if (cc_ne()) {                                                  // beq.s   .down
        rmw<L>(A[6] + viewer::address, add<L>, D[2]);               // add.l   d2,2(a6)
        cmp<L>(1, D[2]);                                            // cmpi.l  #1,d2
        if (cc_eq()) rmw<L>(A[6] + viewer::address, add<L>, D[2]);  // bne.s / add.l d2,2(a6)
    }
    btst<L>(1, D[0]);                                               // .down: btst #1,d0
    if (cc_ne()) {                                                  // beq.s   .region
        rmw<L>(A[6] + viewer::address, sub<L>, D[2]);               // sub.l   d2,2(a6)
        cmp<L>(1, D[2]);                                            // cmpi.l  #1,d2
        if (cc_eq()) rmw<L>(A[6] + viewer::address, sub<L>, D[2]);  // bne.s / sub.l d2,2(a6)
    }
}

GAME_ROUTINE(0x0467B4, memory_viewer) {
    A[6] = ram_memory_viewer;                                                    // lea     $10127e,a6
    rmw<B>(A[6] + viewer::flags, bset<B>, 7);                                    // bset    #7,(a6)
    if (cc_eq()) {                                                               // bne.s   .step
        clr<W>(A[6] + viewer::flags);                                            // clr.w   (a6)
        clr<L>(A[6] + viewer::column);                                           // clr.l   6(a6)
        clr<L>(A[6] + viewer::input);                                            // clr.l   10(a6)
        clr<L>(A[6] + viewer::same_count);                                       // clr.l   14(a6)
        rmw<B>(A[6] + viewer::flags, bset<B>, 7);                                // bset    #7,(a6)
        tst<W>(rd<W>(A[6] + viewer::address));                                   // tst.w   2(a6)
        if (cc_eq()) wr<L>(A[6] + viewer::address, move<L>(ram_frame_counter));  // bne.s / move.l #$1011f2,2(a6)
        BSR(0x0467E8, memory_viewer_region);                                     // bsr.w   memory_viewer_region
    }
    put<W>(D[0], move<W>(rd<W>(reg_input2)));                              // .step: move.w $d00002,d0
    put<W>(D[0], not_<W>(D[0]));                                           // not.w   d0
    wr<W>(A[6] + viewer::previous, move<W>(rd<W>(A[6] + viewer::input)));  // move.w 10(a6),12(a6)
    wr<W>(A[6] + viewer::input, move<W>(D[0]));                            // move.w  d0,10(a6)
    cmp<W>(rd<W>(A[6] + viewer::previous), D[0]);                          // cmp.w   12(a6),d0
    if (cc_eq()) {                                                         // bne.s   .changed
        cmp<W>(30, rd<W>(A[6] + viewer::same_count));                      // cmpi.w  #30,14(a6)
        if (cc_cs()) {                                                     // bcc.s   .held
            rmw<W>(A[6] + viewer::same_count, add<W>, 1);                  // addq.w  #1,14(a6)
        } else {
            tst<W>(rd<W>(ram_frame_parity));               // .held: tst.w $1011f4
            if (cc_eq()) clr<W>(A[6] + viewer::previous);  // bne.s / clr.w 12(a6)
        }
    } else {
        clr<W>(A[6] + viewer::same_count);  // .changed: clr.w 14(a6)
    }
    btst<B>(6, rd<B>(A[6] + viewer::input_low));              // btst    #6,11(a6)
    if (cc_ne()) {                                            // beq.s   .move
        put<W>(D[5], move<W>(rd<W>(A[6] + viewer::column)));  // move.w  6(a6),d5
        cmp<W>(7, D[5]);                                      // cmpi.w  #7,d5
        if (cc_hi()) {                                        // bls.s   .address
            edit_page_byte();
        } else {
            edit_address();
            BSR(0x046898, memory_viewer_region);  // bsr.w   memory_viewer_region
        }
    } else {
        put<B>(D[0], move<B>(rd<B>(A[6] + viewer::input_low)));     // .move: move.b 11(a6),d0
        put<B>(D[1], move<B>(rd<B>(A[6] + viewer::previous_low)));  // move.b 13(a6),d1
        A[0] = A[6] + viewer::column;                               // lea     6(a6),a0
        BSR(0x0468AC, memory_viewer_cursor);                        // bsr.w   memory_viewer_cursor
        rmw<W>(A[6] + viewer::row, and_<W>, 3);                     // andi.w  #3,8(a6)
        tst<W>(rd<W>(A[6] + viewer::column));                       // tst.w   6(a6)
        if (cc_mi()) wr<W>(A[6] + viewer::column, move<W>(23));     // bpl.s / move.w #23,6(a6)
        cmp<W>(24, rd<W>(A[6] + viewer::column));                   // cmpi.w  #24,6(a6)
        if (cc_eq()) clr<W>(A[6] + viewer::column);                 // bne.s / clr.w 6(a6)
        cmp<W>(7, rd<W>(A[6] + viewer::column));                    // cmpi.w  #7,6(a6)
        if (cc_le()) clr<W>(A[6] + viewer::row);                    // bgt.s / clr.w 8(a6)
    }
    // The cursor's registers: group 0 (address), 1 or 2 (page halves).
    put(D[0], moveq(0));                                  // moveq   #0,d0
    put<W>(D[1], move<W>(rd<W>(A[6] + viewer::column)));  // move.w  6(a6),d1
    cmp<W>(7, D[1]);                                      // cmpi.w  #7,d1
    if (cc_gt()) {                                        // ble.s   .group
        put<W>(D[0], add<W>(1, D[0]));                    // addq.w  #1,d0
        cmp<W>(15, D[1]);                                 // cmpi.w  #15,d1
        if (cc_gt()) put<W>(D[0], add<W>(1, D[0]));       // ble.s / addq.w #1,d0
    }
    put<W>(D[0], add<W>(D[1], D[0]));                  // .group: add.w d1,d0
    put<W>(D[0], lsl<W>(3, D[0]));                     // lsl.w   #3,d0
    put<W>(D[0], add<W>(4, D[0]));                     // addq.w  #4,d0
    put<W>(D[0], lsl<W>(6, D[0]));                     // lsl.w   #6,d0
    put<W>(D[4], move<W>(D[0]));                       // move.w  d0,d4
    put(D[3], moveq(0x34));                            // moveq   #$34,d3
    put<W>(D[0], move<W>(rd<W>(A[6] + viewer::row)));  // move.w  8(a6),d0
    put<W>(D[0], lsl<W>(3, D[0]));                     // lsl.w   #3,d0
    put<W>(D[3], sub<W>(D[0], D[3]));                  // sub.w   d0,d3
    put<W>(D[3], lsl<W>(6, D[3]));                     // lsl.w   #6,d3
    put<W>(D[5], move<W>(0x0101));                     // move.w  #$101,d5
    put<W>(D[2], move<W>(0x0400));                     // move.w  #$400,d2
    put(D[1], moveq(0x30));                            // moveq   #$30,d1
    btst<B>(3, rd<B>(ram_frame_counter + 1));          // btst    #3,$1011f3
    RTS();                                             // rts
}

GAME_ROUTINE(0x046954, memory_viewer_cursor) {
    put<B>(D[1], not_<B>(D[1]));               // not.b   d1
    put<B>(D[0], and_<B>(D[1], D[0]));         // and.b   d1,d0
    btst<L>(0, D[0]);                          // btst    #0,d0
    if (cc_ne()) rmw<W>(A[0] + 2, sub<W>, 1);  // beq.s / subq.w #1,2(a0)
    btst<L>(1, D[0]);                          // btst    #1,d0
    if (cc_ne()) rmw<W>(A[0] + 2, add<W>, 1);  // beq.s / addq.w #1,2(a0)
    btst<L>(2, D[0]);                          // btst    #2,d0
    if (cc_ne()) rmw<W>(A[0], sub<W>, 1);      // beq.s / subq.w #1,(a0)
    btst<L>(3, D[0]);                          // btst    #3,d0
    if (cc_ne()) rmw<W>(A[0], add<W>, 1);      // beq.s / addq.w #1,(a0)
    RTS();                                     // rts
}

GAME_ROUTINE(0x046992, memory_viewer_region) {
    A[0] = rom_memory_regions;                          // lea     $46b78,a0
    put(D[0], move<L>(rd<L>(A[6] + viewer::address)));  // move.l  2(a6),d0
    put(D[3], moveq(0));                                // moveq   #0,d3
    // The last entry whose start is not above the address. Mended: the
    // game searches on while the starts are not above the address, so an
    // address that no start exceeds runs the search through all of memory;
    // here it stops after memory_region_max entries.
    do {
        A[0] += memory_region_size;               // .search: lea 14(a0),a0
        put<W>(D[3], add<W>(1, D[3]));            // addq.w  #1,d3
        cmp<W>(memory_region_max, D[3]);          // cmpi.w  #256,d3
        if (cc_eq()) break;                       // beq.s   .found
        cmp<L>(rd<L>(A[0]), D[0]);                // cmp.l   (a0),d0
    } while (cc_cc());                            // bcc.s   .search
    put<W>(D[3], sub<W>(1, D[3]));                // .found: subq.w #1,d3
    wr<W>(A[6] + viewer::region, move<W>(D[3]));  // move.w  d3,16(a6)
    A[0] = region_name_tiles;                     // lea     $600120,a0
    put<W>(D[1], move<W>(D[3]));                  // move.w  d3,d1
    put(D[1], mulu(memory_region_size, D[1]));    // mulu.w  #14,d1
    A[1] = rom_memory_regions + 4;                // lea     $46b7c,a1
    adda_w(A[1], D[1]);                           // adda.w  d1,a1
    put(D[5], moveq(9));                          // moveq   #9,d5
    do {
        put(D[2], moveq(0));                          // .name: moveq #0,d2
        put<B>(D[2], move<B>(rd<B>(postinc(A[1]))));  // move.b  (a1)+,d2
        put(D[2], add<L>(0xC31FFFE0, D[2]));          // addi.l  #$c31fffe0,d2
        wr<L>(A[0], move<L>(D[2]));                   // move.l  d2,(a0)
        A[0] += 0x100;                                // lea     $100(a0),a0
    } while (dbra(D[5]));                             // dbra    d5,.name
    RTS();                                            // rts
}

// The printers' digit: D2 := the low nibble of D0 as a text-font code, one
// sprite through sprite_put_regs. Kept as the game does it: D1 (0x3930) and
// D2 (the code) go into the sprite's position words and D3/D4 into its
// attribute and code words.
static void dev_hex_digit(uint32_t ret) {
    put<W>(D[2], and_<W>(0x000F, D[2]));         // andi.w  #$f,d2
    cmp<W>(9, D[2]);                             // cmpi.w  #9,d2
    if (cc_hi()) put<W>(D[2], add<W>(7, D[2]));  // bls.s / addq.w #7,d2
    put<W>(D[2], add<W>(0x0010, D[2]));          // addi.w  #$10,d2
    JSR(ret, sprite_put_regs);                   // jsr     sprite_put_regs
    put<W>(D[4], add<W>(0x0200, D[4]));          // addi.w  #$200,d4
}

GAME_ROUTINE(0x04858E, dev_hex_byte) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    put<W>(D[1], move<W>(0x3930));        // move.w  #$3930,d1
    put<W>(D[5], move<W>(0x0101));        // move.w  #$101,d5
    for (uint32_t k = 0; k < 2; ++k) {
        put<B>(D[0], rol<B>(4, D[0]));  // rol.b   #4,d0
        put<B>(D[2], move<B>(D[0]));    // move.b  d0,d2
        HELPER(dev_hex_digit(0x0485AC + 0x14 * k));
    }
    movem_from_postinc<L>(kAllButA7, A[7]);  // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                   // rts
}

GAME_ROUTINE(0x0485C6, dev_hex_word) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    put<W>(D[1], move<W>(0x3930));        // move.w  #$3930,d1
    put<W>(D[5], move<W>(0x0101));        // move.w  #$101,d5
    put<W>(D[0], move<W>(rd<W>(A[0])));   // move.w  (a0),d0
    for (uint32_t k = 0; k < 4; ++k) {
        put<W>(D[0], rol<W>(4, D[0]));  // rol.w   #4,d0
        put<W>(D[2], move<W>(D[0]));    // move.w  d0,d2
        HELPER(dev_hex_digit(0x0485E6 + 0x06 * k));
    }
    movem_from_postinc<L>(kAllButA7, A[7]);  // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                   // rts
}

GAME_ROUTINE(0x048600, dev_hex_long) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    put<W>(D[1], move<W>(0x3930));        // move.w  #$3930,d1
    put<W>(D[5], move<W>(0x0101));        // move.w  #$101,d5
    put(D[0], move<L>(rd<L>(A[0])));      // move.l  (a0),d0
    for (uint32_t k = 0; k < 8; ++k) {
        put(D[0], rol<L>(4, D[0]));  // rol.l   #4,d0
        put(D[2], move<L>(D[0]));    // move.l  d0,d2
        HELPER(dev_hex_digit(0x048620 + 0x14 * k));
    }
    movem_from_postinc<L>(kAllButA7, A[7]);  // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                   // rts
}

}  // namespace game
