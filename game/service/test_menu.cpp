// The service mode's test menu: its entry (reached by a jump from the boot
// and the main loop), the palette test chart, the three item labels and the
// cursor, the rule every service screen leaves by (the service input let go
// and then held for 15 frames) and the way out through the reset entry.
// While it runs the task slots stand still; only the level-1 interrupt runs,
// through wait_vblank.
#include "game/routine.h"
#include "game/service/service_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint16_t kRampSteps[4] = {0x0421, 0x0020, 0x0400, 0x0001};  // grey, red, green, blue
}  // namespace

GAME_ROUTINE(0x04771A, service_release_check) {
    btst<B>(service_input_byte_bit, rd<B>(reg_input1));   // btst    #1,$d00000
    if (cc_ne()) {                                        // beq.s   .check
        put<W>(D[0], move<W>(rd<W>(reg_input1)));         // move.w  $d00000,d0
        put<W>(D[0], and_<W>(service_input_mask, D[0]));  // andi.w  #$800,d0
        if (cc_ne()) scc(ram_service_released, true);     // beq.s / st $1013a6
    }
    tst<W>(rd<W>(ram_service_released));  // .check: tst.w $1013a6
    RTS();                                // rts
}

// The leave rule after service_release_check: true when the screen leaves.
// Kept as the game does it: a first let-go after 15 held frames leaves at once (the count is the interrupt's).
static bool service_leaves() {
    if (cc_eq()) return false;                              // beq.s   .frame
    cmp<W>(service_leave_frames, rd<W>(ram_service_hold));  // cmpi.w  #15,ram_service_hold
    return !cc_cs();                                        // bcs.s   .frame
}

GAME_ROUTINE(0x04773E, test_mode_menu) {
    clr<W>(ram_service_hold);               // clr.w   ram_service_hold
    scc(ram_test_mode, true);               // st      ram_test_mode
    JSR(0x04774C, clear_layers);            // jsr     clear_layers
    clr<W>(ram_fade_ctl);                   // clr.w   ram_fade_ctl
    clr<W>(ram_palette_ranges);             // clr.w   ram_palette_ranges
    JSR(0x04775E, palette_reload_request);  // jsr     palette_reload_request
    put(D[0], moveq(8));                    // moveq   #8,d0
    JSR(0x047766, wait_frames);             // jsr     wait_frames
    clr<W>(ram_game_flags);                 // clr.w   ram_game_flags
    JSR(0x047772, sound_stop_all);          // jsr     sound_stop_all
    clr<W>(ram_service_released);           // clr.w   $1013a6
    // The chart's colours: line n gets 0x421 n, 0x20 n, 0x400 n and n.
    for (uint32_t c = 0; c < 4; ++c) {
        A[0] = palette_ramps + 2 * c;  // lea     $c04002+2c,a0
        put(D[0], moveq(0));           // moveq   #0,d0
        put(D[1], moveq(31));          // moveq   #31,d1
        do {
            wr<W>(A[0], move<W>(D[0]));                 // .ramp: move.w d0,(a0)
            put<W>(D[0], add<W>(kRampSteps[c], D[0]));  // addi.w  #step,d0
            A[0] += palette_line_step;                  // lea     $200(a0),a0
        } while (dbra(D[1]));                           // dbra    d1,.ramp
    }
    JSR(0x0477E0, wait_vblank);              // jsr     wait_vblank
    JSR(0x0477E6, input_edges);              // jsr     input_edges
    movem_to_predec<W>(d_regs(0, 1), A[7]);  // movem.w d0-d1,-(sp)
    clr<L>(A[7]);                            // clr.l   (sp)
    for (;;) {
        JSR(0x0477F4, wait_vblank);                     // .frame: jsr wait_vblank
        JSR(0x0477FA, input_edges);                     // jsr     input_edges
        BSR(0x0477FE, test_menu_chart_draw);            // bsr.w   test_menu_chart_draw
        BSR(0x047802, test_menu_items_print);           // bsr.w   test_menu_items_print
        put<W>(D[0], move<W>(rd<W>(ram_edge_inputs)));  // move.w  $104496,d0
        btst<L>(0, D[0]);                               // btst    #0,d0
        if (cc_ne()) {                                  // beq.s   .down
            rmw<W>(A[7], sub<W>, 4);                    // subq.w  #4,(sp)
            if (cc_cs()) clr<W>(A[7]);                  // bcc.s / clr.w (sp)
        }
        btst<L>(1, D[0]);                          // .down: btst #1,d0
        if (cc_ne()) {                             // beq.s   .cursor
            cmp<W>(8, rd<W>(A[7]));                // cmpi.w  #8,(sp)
            if (cc_cs()) rmw<W>(A[7], add<W>, 4);  // bcc.s / addq.w #4,(sp)
        }
        put<W>(D[0], move<W>(rd<W>(A[7])));             // .cursor: move.w (sp),d0
        put<W>(D[0], lsl<W>(7, D[0]));                  // lsl.w   #7,d0
        put<W>(D[1], move<W>(0x0800));                  // move.w  #$800,d1
        put<W>(D[1], sub<W>(D[0], D[1]));               // sub.w   d0,d1
        put<W>(D[2], move<W>(0x1000));                  // move.w  #$1000,d2
        put<W>(D[3], move<W>(0x0130));                  // move.w  #$130,d3
        put<W>(D[4], move<W>(0x0014));                  // move.w  #$14,d4
        put<W>(D[5], move<W>(0x0101));                  // move.w  #$101,d5
        JSR(0x047842, sprite_put_regs_keep_a0);         // jsr     sprite_put_regs_keep_a0
        put<W>(D[0], move<W>(rd<W>(ram_edge_inputs)));  // move.w  $104496,d0
        put<W>(D[0], and_<W>(0x0070, D[0]));            // andi.w  #$70,d0
        if (cc_ne()) {                                  // beq.s   .service
            movem_from_postinc<W>(d_regs(0, 1), A[7]);  // movem.w (sp)+,d0-d1
            A[0] = rom_test_menu_branches;              // lea     $47870,a0
            JMP_COMPUTED(A[0] + sext<W>(D[0]));         // jmp     0(a0,d0.w)
        }
        BSR(0x04785C, service_release_check);        // .service: bsr.w service_release_check
        if (service_leaves()) TAIL(test_mode_exit);  // jmp     test_mode_exit
    }
}

GAME_ROUTINE(0x04787C, test_menu_chart_draw) {
    // Four colour columns of 32 lines; the attribute's high byte picks the line.
    put<W>(D[2], move<W>(0x1000));  // move.w  #$1000,d2
    put(D[4], moveq(4));            // moveq   #4,d4
    put<W>(D[5], move<W>(0x0102));  // move.w  #$102,d5
    put(D[6], moveq(3));            // moveq   #3,d6
    do {
        put<W>(D[1], move<W>(0x0C00));  // .column: move.w #$c00,d1
        put<W>(D[3], move<W>(0x2030));  // move.w  #$2030,d3
        put(D[7], moveq(31));           // moveq   #31,d7
        do {
            JSR(0x0478A0, sprite_put_regs_keep_a0);  // .line: jsr sprite_put_regs_keep_a0
            put<W>(D[1], add<W>(0x0200, D[1]));      // addi.w  #$200,d1
            put<W>(D[3], add<W>(0x0100, D[3]));      // addi.w  #$100,d3
        } while (dbra(D[7]));                        // dbra    d7,.line
        put<W>(D[2], add<W>(0x0800, D[2]));          // addi.w  #$800,d2
        put<W>(D[4], add<W>(2, D[4]));               // addq.w  #2,d4
    } while (dbra(D[6]));                            // dbra    d6,.column
    // The ruler: tens 0 and 1, then the units 0-9 and A-F twice.
    put<W>(D[2], move<W>(0x0C00));  // move.w  #$c00,d2
    put<W>(D[1], move<W>(0x0C00));  // move.w  #$c00,d1
    put<W>(D[3], move<W>(0x0130));  // move.w  #$130,d3
    put<W>(D[5], move<W>(0x0101));  // move.w  #$101,d5
    put(D[4], moveq(0x28));         // moveq   #$28,d4
    put(D[7], moveq(15));           // moveq   #15,d7
    do {
        JSR(0x0478DA, sprite_put_regs_keep_a0);  // .tens0: jsr sprite_put_regs_keep_a0
        put<W>(D[1], add<W>(0x0200, D[1]));      // addi.w  #$200,d1
    } while (dbra(D[7]));                        // dbra    d7,.tens0
    put(D[4], moveq(0x29));                      // moveq   #$29,d4
    put(D[7], moveq(15));                        // moveq   #15,d7
    do {
        JSR(0x0478EC, sprite_put_regs_keep_a0);  // .tens1: jsr sprite_put_regs_keep_a0
        put<W>(D[1], add<W>(0x0200, D[1]));      // addi.w  #$200,d1
    } while (dbra(D[7]));                        // dbra    d7,.tens1
    put<W>(D[2], move<W>(0x0E00));               // move.w  #$e00,d2
    put<W>(D[1], move<W>(0x0C00));               // move.w  #$c00,d1
    put(D[6], moveq(1));                         // moveq   #1,d6
    do {
        put(D[4], moveq(0x28));  // .half: moveq #$28,d4
        put(D[7], moveq(9));     // moveq   #9,d7
        do {
            JSR(0x047908, sprite_put_regs_keep_a0);  // .digit: jsr sprite_put_regs_keep_a0
            put<W>(D[1], add<W>(0x0200, D[1]));      // addi.w  #$200,d1
            put<W>(D[4], add<W>(1, D[4]));           // addq.w  #1,d4
        } while (dbra(D[7]));                        // dbra    d7,.digit
        put(D[4], moveq(0x39));                      // moveq   #$39,d4
        put(D[7], moveq(5));                         // moveq   #5,d7
        do {
            JSR(0x04791C, sprite_put_regs_keep_a0);  // .letter: jsr sprite_put_regs_keep_a0
            put<W>(D[1], add<W>(0x0200, D[1]));      // addi.w  #$200,d1
            put<W>(D[4], add<W>(1, D[4]));           // addq.w  #1,d4
        } while (dbra(D[7]));                        // dbra    d7,.letter
    } while (dbra(D[6]));                            // dbra    d6,.half
    // The frame: three rows at each end of axis B.
    put<W>(D[4], move<W>(0x97E9));  // move.w  #$97e9,d4
    put<W>(D[3], move<W>(0x0134));  // move.w  #$134,d3
    put(D[2], moveq(0));            // moveq   #0,d2
    put(D[6], moveq(5));            // moveq   #5,d6
    do {
        put(D[1], moveq(0));   // .row: moveq #0,d1
        put(D[7], moveq(19));  // moveq   #19,d7
        do {
            JSR(0x047944, sprite_put_regs_keep_a0);  // .tile: jsr sprite_put_regs_keep_a0
            put<W>(D[1], add<W>(0x0400, D[1]));      // addi.w  #$400,d1
        } while (dbra(D[7]));                        // dbra    d7,.tile
        put<W>(D[2], add<W>(0x0400, D[2]));          // addi.w  #$400,d2
        cmp<W>(0x0C00, D[2]);                        // cmpi.w  #$c00,d2
        if (cc_eq()) {                               // bne.s   .next
            put<W>(D[2], move<W>(0x3000));           // move.w  #$3000,d2
            put<W>(D[3], move<W>(0x0130));           // move.w  #$130,d3
        }
    } while (dbra(D[6]));  // .next: dbra d6,.row
    RTS();                 // rts
}

GAME_ROUTINE(0x0479A0, test_menu_items_print) {
    put<W>(D[0], move<W>(message_menu_first));      // move.w  #$16,d0
    JSR(0x0479AA, print_message);                   // jsr     print_message
    put<W>(D[0], move<W>(message_menu_first + 1));  // move.w  #$17,d0
    JSR(0x0479B4, print_message);                   // jsr     print_message
    put<W>(D[0], move<W>(message_menu_first + 2));  // move.w  #$18,d0
    TAIL(m68k_0479B8);                              // runs on into m68k_0479B8
}

GAME_ROUTINE(0x0479B8, m68k_0479B8) {
    TAIL(print_message);  // jmp     print_message
}

GAME_ROUTINE(0x0479BE, print_string_at) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    put<W>(D[3], move<W>(0x3930));        // move.w  #$3930,d3
    put(D[4], moveq(0));                  // moveq   #0,d4
    put<W>(D[5], move<W>(0x0101));        // move.w  #$101,d5
    // Kept as the game does it: only the low byte of D4 is reloaded, so a
    // character whose code carries into the high byte shifts the codes of
    // the characters after it.
    // Mended: the game draws characters until a backslash without a bound;
    // here a text without one ends after string_max_chars characters.
    for (uint32_t n = 0; n < string_max_chars; ++n) {
        put<B>(D[4], move<B>(rd<B>(postinc(A[0]))));  // .char: move.b (a0)+,d4
        cmp<B>(string_end, D[4]);                     // cmpi.b  #$5c,d4
        if (cc_eq()) break;                           // beq.s   .end
        put<W>(D[4], add<W>(0x0058, D[4]));           // addi.w  #$58,d4
        JSR(0x0479E0, sprite_put_regs_keep_a0);       // jsr     sprite_put_regs_keep_a0
        put<W>(D[2], add<W>(0x0200, D[2]));           // addi.w  #$200,d2
    }                                                 // bra.s   .char
    movem_from_postinc<L>(kAllButA7, A[7]);           // .end: movem.l (sp)+,d0-d7/a0-a6
    RTS();                                            // rts
}

GAME_ROUTINE(0x047E24, test_mode_exit) {
    put<W>(D[0], move<W>(0x003C));  // move.w  #$3c,d0
    JSR(0x047E2E, wait_frames);     // jsr     wait_frames
    JSR(0x047E34, clear_layers);    // jsr     clear_layers
    TAIL(m68k_047E34);              // runs on into m68k_047E34
}

GAME_ROUTINE(0x047E34, m68k_047E34) {
    JMP_RESTARTING(0x00595A);  // jmp     reset_entry
}

}  // namespace game
