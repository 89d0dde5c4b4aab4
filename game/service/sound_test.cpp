// The sound test: over a background of layer-0 tiles it shows a frame
// counter, the driver's status word and the selected sound (0-87). Player 1
// picks a sound with the stick and plays, stops or resets with the three
// buttons; player 2 shifts the pitch of all voices, fades them, and can
// switch on a dump of the driver's eight voice records. D7 holds the sound
// index and D6 the pitch offset (low word) and the dump switch (high word)
// for the whole screen. It leaves only by the service rule.
#include "game/routine.h"
#include "game/service/service_records.h"
#include "game/sound_driver/sound_driver.h"

namespace game {
using namespace k68;

GAME_ROUTINE(0x047EE6, m68k_047EE6) {
    TAIL(draw_bcd_right_130);  // jmp     draw_bcd_right_130
}

GAME_ROUTINE(0x047EEC, sound_test) {
    JSR(0x047EF2, clear_layers);                // jsr     clear_layers
    JSR(0x047EF8, sound_reset_voices);          // jsr     sound_reset_voices
    JSR(0x047EFE, input_edges);                 // jsr     input_edges
    JSR(0x047F04, clear_layer_scroll);          // jsr     clear_layer_scroll
    put(D[6], moveq(0));                        // moveq   #0,d6
    put(D[7], moveq(0));                        // moveq   #0,d7
    A[0] = sound_test_tiles;                    // lea     $50004c,a0
    put(D[0], move<L>(sound_test_first_tile));  // move.l  #$61e0,d0
    put(D[2], moveq(0x13));                     // moveq   #$13,d2
    put(D[3], moveq(0x0E));                     // moveq   #$e,d3
    TAIL(sound_test_loop);                      // runs on into sound_test_loop
}

// A word as four hexadecimal digits at D1/D2.
static void show_word(uint32_t value_reg_word, uint16_t a, uint16_t b, uint32_t ret) {
    put<W>(D[0], move<W>(value_reg_word));  // move.w  value,d0
    put<W>(D[1], move<W>(a));               // move.w  #a,d1
    put<W>(D[2], move<W>(b));               // move.w  #b,d2
    BSR(ret, hex_word_sprites);             // bsr.w   hex_word_sprites
}

// Player 2's buttons 1 and 2 both held, in the held byte D0.
static bool p2_both_buttons() {
    btst<L>(4, D[0]);           // btst    #4,d0
    if (cc_eq()) return false;  // beq.s   .skip
    btst<L>(5, D[0]);           // btst    #5,d0
    return cc_ne();             // beq.s   .skip
}

// Player 1's new presses in D0: the stick moves the index, a button plays,
// stops or resets.
static void player1_controls() {
    btst<L>(2, D[0]);                                // btst    #2,d0
    if (cc_ne()) {                                   // beq.s   .up
        tst<W>(D[7]);                                // tst.w   d7
        if (cc_ne()) put<W>(D[7], sub<W>(1, D[7]));  // beq.s / subq.w #1,d7
    }
    btst<L>(0, D[0]);                      // .up: btst #0,d0
    if (cc_ne()) {                         // beq.s   .right
        put<W>(D[7], sub<W>(8, D[7]));     // subq.w  #8,d7
        if (cc_mi()) put(D[7], moveq(0));  // bpl.s / moveq #0,d7
    }
    btst<L>(3, D[0]);                                // .right: btst #3,d0
    if (cc_ne()) {                                   // beq.s   .down
        cmp<W>(sound_test_last, D[7]);               // cmpi.w  #87,d7
        if (cc_cs()) put<W>(D[7], add<W>(1, D[7]));  // bcc.s / addq.w #1,d7
    }
    btst<L>(1, D[0]);                                     // .down: btst #1,d0
    if (cc_ne()) {                                        // beq.s   .buttons
        put<W>(D[7], add<W>(8, D[7]));                    // addq.w  #8,d7
        cmp<W>(sound_test_last, D[7]);                    // cmpi.w  #87,d7
        if (!cc_cs()) put(D[7], moveq(sound_test_last));  // bcs.s / moveq #87,d7
    }
    btst<L>(4, D[0]);                                     // .buttons: btst #4,d0
    if (cc_ne()) {                                        // beq.s   .stop
        put<W>(D[1], move<W>(D[7]));                      // move.w  d7,d1
        put<W>(D[1], lsl<W>(2, D[1]));                    // lsl.w   #2,d1
        A[0] = rom_sound_test_codes;                      // lea     $48ad6,a0
        put(D[0], move<L>(rd<L>(A[0] + sext<W>(D[1]))));  // move.l  0(a0,d1.w),d0
        put<W>(D[1], clr<W>());                           // clr.w   d1
        JSR(0x047FDA, sound_request_channel);             // jsr     sound_request_channel
        return;                                           // bra.s   .player2
    }
    btst<L>(5, D[0]);                   // .stop: btst #5,d0
    if (cc_ne()) {                      // beq.s   .reset
        JSR(0x047FE8, sound_stop_all);  // jsr     sound_stop_all
        return;                         // bra.s   .player2
    }
    btst<L>(6, D[0]);                       // .reset: btst #6,d0
    if (cc_ne()) {                          // beq.s   .player2
        JSR(0x047FF6, sound_reset_voices);  // jsr     sound_reset_voices
        put(D[6], moveq(0));                // moveq   #0,d6
        put(D[7], moveq(0));                // moveq   #0,d7
    }
}

GAME_ROUTINE(0x047F1C, sound_test_loop) {
    movem_to_predec<L>(kAllButA7, A[7]);     // movem.l d0-d7/a0-a6,-(sp)
    JSR(0x047F26, fill_tile_block);          // jsr     fill_tile_block
    movem_from_postinc<L>(kAllButA7, A[7]);  // movem.l (sp)+,d0-d7/a0-a6
    for (;;) {
        put(D[0], moveq(0x18));        // .frame: moveq #$18,d0
        JSR(0x047F32, print_message);  // jsr     print_message
        put(D[0], moveq(0x1A));        // moveq   #$1a,d0
        do {
            JSR(0x047F3A, print_message);   // .text: jsr print_message
            put<W>(D[0], add<W>(1, D[0]));  // addq.w  #1,d0
            cmp<W>(0x1E, D[0]);             // cmpi.w  #$1e,d0
        } while (cc_ne());                  // bne.s   .text
        HELPER(show_word(rd<W>(ram_frame_counter), 0x4B00, 0x3200, 0x047F56));
        HELPER(show_word(rd<W>(ram_sound_status), 0x4B00, 0x2800, 0x047F6A));
        put(D[6], swap(D[6]));                           // swap    d6
        tst<W>(D[6]);                                    // tst.w   d6
        if (cc_ne()) BSR(0x047F74, voice_records_dump);  // beq.s / bsr.w voice_records_dump
        put(D[6], swap(D[6]));                           // swap    d6
        HELPER(show_word(D[7], 0x1800, 0x1A00, 0x047F86));
        put<W>(D[0], move<W>(rd<W>(ram_edge_inputs + 2)));  // move.w  $104498,d0
        put<W>(D[0], lsr<W>(8, D[0]));                      // lsr.w   #8,d0
        if (p2_both_buttons()) HELPER(show_word(D[6], 0x1400, 0x1A00, 0x047FA4));
        put<W>(D[0], move<W>(rd<W>(ram_edge_inputs)));  // move.w  $104496,d0
        HELPER(player1_controls());
        put<W>(D[0], move<W>(rd<W>(ram_edge_inputs + 2)));  // .player2: move.w $104498,d0
        put<W>(D[0], lsr<W>(8, D[0]));                      // lsr.w   #8,d0
        if (p2_both_buttons()) {
            btst<L>(2, D[0]);                            // btst    #2,d0
            if (cc_ne()) put<W>(D[6], sub<W>(1, D[6]));  // beq.s / subq.w #1,d6
            btst<L>(3, D[0]);                            // btst    #3,d0
            if (cc_ne()) put<W>(D[6], add<W>(1, D[6]));  // beq.s / addq.w #1,d6
        }
        cmp<W>(voice_dump_key, D[6]);                     // cmpi.w  #$fdb1,d6
        if (cc_eq()) {                                    // bne.s   .fade
            btst<L>(6, D[0]);                             // btst    #6,d0
            if (cc_ne()) put(D[6], move<L>(0x00010000));  // beq.s / move.l #$10000,d6
        }
        btst<L>(6, D[0]);                   // .fade: btst #6,d0
        if (cc_ne()) {                      // beq.s   .pitch
            put<W>(D[2], move<W>(0x0020));  // move.w  #$20,d2
            JSR(0x048050, sound_fade_all);  // jsr     sound_fade_all
        }
        put<W>(D[0], move<W>(D[6]));                            // .pitch: move.w d6,d0
        put<W>(D[1], move<W>(0x00FF));                          // move.w  #$ff,d1
        JSR(0x04805E, sound_pitch_offset);                      // jsr     sound_pitch_offset
        JSR(0x048064, wait_vblank);                             // jsr     wait_vblank
        JSR(0x04806A, input_edges);                             // jsr     input_edges
        rmw<W>(ram_frame_counter, add<W>, 1);                   // addq.w  #1,ram_frame_counter
        JSR(0x048076, service_release_check);                   // jsr     service_release_check
        if (cc_eq()) continue;                                  // beq.w   .frame
        cmp<W>(service_leave_frames, rd<W>(ram_service_hold));  // cmpi.w #15,ram_service_hold
        if (cc_cs()) continue;                                  // bcs.w   .frame
        TAIL(m68k_0480CA);                                      // jmp     m68k_0480CA
    }
}

GAME_ROUTINE(0x0480CA, m68k_0480CA) {
    TAIL(test_mode_exit);  // jmp     test_mode_exit
}

GAME_ROUTINE(0x0480D0, hex_word_sprites) {
    movem_to_predec<L>(d_regs(0, 7) | a_regs(0), A[7]);  // movem.l d0-d7/a0,-(sp)
    put(D[7], moveq(3));                                 // moveq   #3,d7
    do {
        put<W>(D[0], rol<W>(4, D[0]));                      // .digit: rol.w #4,d0
        put<W>(D[6], move<W>(D[0]));                        // move.w  d0,d6
        put<W>(D[6], and_<W>(0x000F, D[6]));                // andi.w  #$f,d6
        cmp<W>(9, D[6]);                                    // cmpi.w  #9,d6
        if (cc_hi()) put<W>(D[6], add<W>(7, D[6]));         // bls.s / addq.w #7,d6
        put<W>(D[4], move<W>(D[6]));                        // move.w  d6,d4
        put<W>(D[4], add<W>(0x0028, D[4]));                 // addi.w  #$28,d4
        put<W>(D[3], move<W>(0x0130));                      // move.w  #$130,d3
        put<W>(D[5], move<W>(0x0101));                      // move.w  #$101,d5
        JSR(0x048100, sprite_put_regs_keep_a0);             // jsr     sprite_put_regs_keep_a0
        put<W>(D[2], add<W>(0x0200, D[2]));                 // addi.w  #$200,d2
    } while (dbra(D[7]));                                   // dbra    d7,.digit
    movem_from_postinc<L>(d_regs(0, 7) | a_regs(0), A[7]);  // movem.l (sp)+,d0-d7/a0
    RTS();                                                  // rts
}

// One column of a voice dump: 12 words from (A0)+ at D1 = top, 0x200 apart.
static void dump_column(uint16_t top, uint32_t ret) {
    put<W>(D[1], move<W>(top));  // move.w  #top,d1
    put(D[7], moveq(11));        // moveq   #11,d7
    do {
        put<W>(D[0], move<W>(rd<W>(postinc(A[0]))));  // .word: move.w (a0)+,d0
        BSR(ret, hex_word_sprites);                   // bsr.w   hex_word_sprites
        put<W>(D[1], sub<W>(0x0200, D[1]));           // subi.w  #$200,d1
    } while (dbra(D[7]));                             // dbra    d7,.word
    put<W>(D[2], add<W>(0x0A00, D[2]));               // addi.w  #$a00,d2
}

GAME_ROUTINE(0x0481FC, voice_records_dump) {
    movem_to_predec<L>(d_regs(0, 7) | a_regs(0), A[7]);  // movem.l d0-d7/a0,-(sp)
    put<W>(D[2], clr<W>());                              // clr.w   d2
    A[0] = ram_voice_records;                            // lea     $1013dc,a0
    put(D[6], moveq(5));                                 // moveq   #5,d6
    do {
        HELPER(dump_column(0x4900, 0x048214));  // voices 0-5
    } while (dbra(D[6]));                       // dbra    d6,.column
    put<W>(D[2], clr<W>());                     // clr.w   d2
    put(D[6], moveq(1));                        // moveq   #1,d6
    do {
        HELPER(dump_column(0x2F00, 0x04823A));              // voices 6 and 7
    } while (dbra(D[6]));                                   // dbra    d6,.column2
    movem_from_postinc<L>(d_regs(0, 7) | a_regs(0), A[7]);  // movem.l (sp)+,d0-d7/a0
    RTS();                                                  // rts
}

}  // namespace game
