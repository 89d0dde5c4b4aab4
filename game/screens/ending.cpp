// The ending sequence, task slot 58, started by the stage clear after the
// last stage. A variant chosen from the ship of the player still in play
// sets the backdrop scrolling and the object that flies in it; particles and
// script pages of text sprites run until the script's end, then a layer-2
// phase, a final picture with two typed lines, and at the end every player
// who took part is entered into the ranking and asked for a name.
#include "game/routine.h"
#include "game/screens/ending_records.h"
#include "game/screens/score_records.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t kEnded = ram_ending_text_state + ending_text::flags;
constexpr uint32_t kAfterEnd = ram_ending_text_state + ending_text::after_end;
constexpr uint32_t kMusicFadeAt = 0x3C, kFinalAfter = 0xB4;
constexpr uint16_t kStartPairs[8] = {0x0155, 0x00AF, 0x0149, 0x00BB, 0x0149, 0x00BB, 0x0149, 0x00BB};
constexpr uint32_t kPlayerShip = 28;  // PlayerRecord +28: ship choice
}  // namespace

// ---- Shared tails: the fades that end a frame ---------------------------

GAME_ROUTINE(0x044980, m68k_044980) {
    TAIL(palette_fade_to_rom_fill);  // jmp     palette_fade_to_rom_fill
}
GAME_ROUTINE(0x0449AE, m68k_0449AE) {
    TAIL(palette_fade_white);  // jmp     palette_fade_white
}
GAME_ROUTINE(0x044C14, m68k_044C14) {
    TAIL(palette_fade_black);  // jmp     palette_fade_black
}
GAME_ROUTINE(0x044C9C, m68k_044C9C) {
    TAIL(palette_fade_start);  // jmp     palette_fade_start
}
GAME_ROUTINE(0x044CBC, m68k_044CBC) {
    TAIL(palette_fade_black);  // jmp     palette_fade_black
}
GAME_ROUTINE(0x044D76, m68k_044D76) {
    TAIL(end_of_game_clear);  // jmp     end_of_game_clear
}

// ---- First frame -------------------------------------------------------------

// D0.w := the variant: the ship of the one player in play, 3 for both or
// neither.
static void choose_variant() {
    put<W>(D[0], move<W>(0xFFFF));                                  // move.w  #-1,d0
    A[0] = ram_player1;                                             // lea     $10270a,a0
    tst<W>(rd<W>(A[0]));                                            // tst.w   (a0)
    if (cc_mi()) put<W>(D[0], move<W>(rd<W>(A[0] + kPlayerShip)));  // bpl.s / move.w 28(a0),d0
    A[0] = ram_player2;                                             // .p2: lea $10275a,a0
    tst<W>(rd<W>(A[0]));                                            // tst.w   (a0)
    if (cc_mi()) {                                                  // bpl.s   .check
        tst<W>(D[0]);                                               // tst.w   d0
        if (cc_mi()) {                                              // bpl.s   .both
            put<W>(D[0], move<W>(rd<W>(A[0] + kPlayerShip)));       // move.w  28(a0),d0
        } else {
            put(D[0], moveq(ending::both_or_neither));  // .both: moveq #3,d0
        }
    }
    tst<W>(D[0]);                                            // .check: tst.w d0
    if (cc_mi()) put(D[0], moveq(ending::both_or_neither));  // bpl.s / moveq #3,d0
}

static void first_frame() {
    choose_variant();
    wr<W>(A[5] + ending::variant, move<W>(D[0]));                              // move.w  d0,20(a5)
    wr<W>(A[5] + ending::opening, move<W>(8));                                 // move.w  #8,2(a5)
    wr<W>(A[5] + ending::main_count, move<W>(30000));                          // move.w  #30000,4(a5)
    wr<W>(A[5] + ending::closing, move<W>(0x00AC));                            // move.w  #$ac,6(a5)
    clr<W>(A[5] + ending::text_frames);                                        // clr.w   8(a5)
    put<W>(D[1], move<W>(D[0]));                                               // move.w  d0,d1
    put<W>(D[1], add<W>(D[1], D[1]));                                          // add.w   d1,d1
    A[0] = rom_ending_variant_delays;                                          // lea     $447f2,a0
    wr<W>(A[5] + ending::layer2_delay, move<W>(rd<W>(A[0] + sext<W>(D[1]))));  // move.w 0(a0,d1.w),10(a5)
    wr<W>(A[5] + ending::layer2_length, move<W>(0x0078));                      // move.w  #$78,12(a5)
    clr<W>(A[5] + ending::unused_0e);                                          // clr.w   14(a5)
    clr<W>(A[5] + ending::final_frames);                                       // clr.w   16(a5)
    clr<W>(A[5] + ending::typewriter);                                         // clr.w   18(a5)
    wr<B>(A[5] + ending::picture_flags, move<B>(0xA0));                        // move.b  #$a0,22(a5)
    clr<B>(A[5] + ending::picture);                                            // clr.b   23(a5)
    clr<W>(A[5] + ending::picture_timer);                                      // clr.w   24(a5)
    clr<W>(A[5] + ending::picture_wait);                                       // clr.w   26(a5)
    A[0] = ram_ending_text_state;                                              // lea     $1052dc,a0
    wr<L>(postinc(A[0]), move<L>(rom_ending_text_script));                     // move.l  #$455e0,(a0)+
    clr<L>(postinc(A[0]));                                                     // clr.l   (a0)+
    for (uint16_t w : kStartPairs) wr<W>(postinc(A[0]), move<W>(w));           // move.w #w,(a0)+
    JSR(0x0448B6, clear_layers);                                               // jsr     clear_layers
    put(D[0], move<L>(ending::music));                                         // move.l  #$8000000b,d0
    JSR(0x0448C2, sound_request_new);                                          // jsr     sound_request_new
    put<W>(D[0], move<W>(0x1400));                                             // move.w  #$1400,d0
    cmp<W>(ending::both_or_neither, rd<W>(A[5] + ending::variant));            // cmpi.w  #3,20(a5)
    if (cc_eq()) put<W>(D[0], move<W>(0xEC00));                                // bne.s / move.w #$ec00,d0
    put(D[1], moveq(ending::layer0_a));                                        // moveq   #0,d1
    JSR(0x0448DA, add_layer_step);                                             // jsr     add_layer_step
    A[0] = 0x50004C;                                                           // lea     $50004c,a0
    put(D[0], move<L>(0x200061E0));                                            // move.l  #$200061e0,d0
    put(D[2], moveq(19));                                                      // moveq   #19,d2
    put(D[3], moveq(14));                                                      // moveq   #14,d3
    JSR(0x0448F0, fill_tile_block);                                            // jsr     fill_tile_block
    JSR(0x0448F6, ending_mask_tiles);                                          // jsr     ending_mask_tiles
    JSR(0x0448FC, ending_particles_init);                                      // jsr     ending_particles_init
    wr<W>(ram_panel_flags, move<W>(1));                                        // move.w  #1,$101294
    clr<L>(ram_spawn_params);                                                  // clr.l   $10dc94
    put<W>(D[0], move<W>(rd<W>(A[5] + ending::variant)));                      // move.w  20(a5),d0
    put<W>(D[0], add<W>(D[0], D[0]));                                          // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                                          // add.w   d0,d0
    A[0] = rom_ending_variant_objects;                                         // lea     $447fa,a0
    put(D[3], move<L>(rd<L>(A[0] + sext<W>(D[0]))));                           // move.l  0(a0,d0.w),d3
    put(D[0], moveq(7));                                                       // moveq   #7,d0
    JSR(0x044926, create_task_with_block);                                     // jsr     create_task_with_block
    wr<W>(ram_game_over, move<W>(1));                                          // move.w  #1,$102416
    clr<W>(ram_game_active);                                                   // clr.w   $1025ac
    A[0] = ending::pal_opening;                                                // lea     $44dc6,a0
}

// ---- Finish ------------------------------------------------------------------

namespace {
struct Player {
    uint32_t record, took_part, request_bit, slot;
};
constexpr Player kPlayers[2] = {
    {ram_player1, ram_player_state, 1, slot_player1},
    {ram_player2, ram_player_state + 2, 2, slot_player2},
};
}  // namespace

// The player's result into the ranking (while still in play) and the
// request of a name entry from the score task (for everyone who took part).
static void finish_player(int p, uint32_t ret_zero, uint32_t ret_enter, uint32_t ret_kill) {
    const Player& pl = kPlayers[p];
    A[0] = pl.record;                  // lea     record,a0
    tst<W>(rd<W>(A[0]));               // tst.w   (a0)
    if (cc_mi()) {                     // bpl.s   .out
        JSR(ret_zero, zero_16_longs);  // jsr     zero_16_longs
        if (p == 0) {
            JSR(ret_enter, ranking_enter_p1);  // jsr     ranking_enter_p1
        } else {
            JSR(ret_enter, ranking_enter_p2);  // jsr     ranking_enter_p2
        }
    } else {
        tst<W>(rd<W>(pl.took_part));  // .out: tst.w took_part
        if (cc_eq()) return;          // beq.s   .next
    }
    rmw<B>(A[6] + 4, bset<B>, pl.request_bit);       // .request: bset #bit,4(a6)
    clr<W>(pl.record);                               // clr.w   record
    put(D[0], moveq(static_cast<int8_t>(pl.slot)));  // moveq   #slot,d0
    JSR(ret_kill, kill_task);                        // jsr     kill_task
}

static void finish() {
    A[0] = ending::pal_finish;                // lea     $4510c,a0
    JSR(0x044D1C, palette_fade_to_rom_fill);  // jsr     palette_fade_to_rom_fill
    A[6] = ram_game_flags_low;                // lea     $102409,a6
    clr<W>(ram_name_entry_built);             // clr.w   $10dd64
    HELPER(finish_player(0, 0x044D32, 0x044D38, 0x044D50));
    HELPER(finish_player(1, 0x044D56, 0x044D5C, 0x044D62));
    JSR(0x044D68, clear_layers);       // jsr     clear_layers
    wr<W>(ram_game_over, move<W>(1));  // move.w  #1,$102416
    clr<W>(ram_game_active);           // clr.w   $1025ac
    clr<W>(A[5]);                      // clr.w   (a5)
}

// ---- Later frames --------------------------------------------------------------

// The layer-0 scroll of the variant during its text phase.
static void step_layer0(int16_t step, uint32_t ret) {
    put<W>(D[0], move<W>(static_cast<uint16_t>(step)));  // move.w  #step,d0
    put(D[1], moveq(ending::layer0_a));                  // moveq   #0,d1
    JSR(ret, layer_step_and_echo);                       // jsr     layer_step_and_echo
}

// A0 := palette descriptor and a fade from it.
static void fade_start(uint32_t descriptor, uint32_t ret) {
    A[0] = descriptor;             // lea     descriptor,a0
    JSR(ret, palette_fade_start);  // jsr     palette_fade_start
}

// The variant 3 picture series up to its advance step; true when it goes on
// at ending_picture_advance, false when at ending_script_frame; `show` when
// the picture is drawn this frame.
static void picture_steps(bool& advance, bool& show) {
    advance = false;
    show = false;
    btst<B>(ending::pictures_on_bit, rd<B>(A[5] + ending::picture_flags));  // btst    #7,22(a5)
    if (cc_eq()) return;                                                    // beq.s   .script
    rmw<W>(A[5] + ending::picture_wait, add<W>, 1);                         // addq.w  #1,26(a5)
    cmp<W>(300, rd<W>(A[5] + ending::picture_wait));                        // cmpi.w  #300,26(a5)
    if (cc_lt()) return;                                                    // blt.s   .script
    advance = true;
    rmw<W>(A[5] + ending::picture_timer, add<W>, 1);                               // addq.w  #1,24(a5)
    btst<B>(ending::picture_transition_bit, rd<B>(A[5] + ending::picture_flags));  // btst    #5,22(a5)
    if (cc_eq()) return;                                                           // beq.s   .advance
    cmp<W>(1, rd<W>(A[5] + ending::picture_timer));                                // cmpi.w  #1,24(a5)
    if (cc_eq()) {                                                                 // bne.s   .draw
        A[0] = 0x60003C;                                                           // lea     $60003c,a0
        put(D[2], moveq(9));                                                       // moveq   #9,d2
        put(D[3], moveq(14));                                                      // moveq   #14,d3
        JSR(0x044B3E, clear_tile_block);                                           // jsr     clear_tile_block
        A[0] = 0x70003C;                                                           // lea     $70003c,a0
        JSR(0x044B4A, clear_tile_block);                                           // jsr     clear_tile_block
        A[0] = ending::pal_picture_gap;                                            // lea     $44fe6,a0
        JSR(0x044B56, palette_fade_to_rom_fill);                                   // jsr     palette_fade_to_rom_fill
        cmp<B>(ending::picture_count, rd<B>(A[5] + ending::picture));              // cmpi.b  #7,23(a5)
        if (cc_cc()) rmw<B>(A[5] + ending::picture_flags, bclr<B>, ending::pictures_on_bit);  // bcs.s / bclr #7,22(a5)
        return;                                                                               // bra.s   .advance
    }
    cmp<W>(90, rd<W>(A[5] + ending::picture_timer));  // .draw: cmpi.w #90,24(a5)
    show = cc_eq();                                   // bne.s   .advance
}

// The body of a frame of the sequence: the ending's own scrolling and fades,
// then the text, particles and phases.
static void body() {
    clr<W>(ram_ending_layer0_step);                         // clr.w   $10dd0c
    clr<W>(ram_ending_layer0_step_b);                       // clr.w   $10dd0e
    put<W>(D[0], move<W>(rd<W>(A[5] + ending::variant)));   // move.w  20(a5),d0
    cmp<W>(ending::both_or_neither, D[0]);                  // cmpi.w  #3,d0
    if (cc_ne()) {                                          // beq.s   .script_end
        put<W>(D[1], move<W>(0x0140));                      // move.w  #$140,d1
        tst<W>(D[0]);                                       // tst.w   d0
        if (cc_eq()) put<W>(D[1], move<W>(0x0130));         // bne.s / move.w #$130,d1
        cmp<W>(D[1], rd<W>(A[5] + ending::text_frames));    // cmp.w   8(a5),d1 (8(a5) - d1)
        if (cc_lt()) HELPER(step_layer0(-0x20, 0x0449E8));  // bge.s   .script_end
    }
    btst<B>(ending_text::ended_bit, rd<B>(kEnded));  // .script_end: btst #7,$1052e0
    if (cc_ne()) {                                   // beq.s   .final
        cmp<W>(kMusicFadeAt, rd<W>(kAfterEnd));      // cmpi.w  #$3c,$1052e2
        if (cc_eq()) {                               // bne.s   .final
            put(D[2], moveq(8));                     // moveq   #8,d2
            JSR(0x044A04, sound_fade_music);         // jsr     sound_fade_music
            HELPER(fade_start(ending::pal_script_end, 0x044A0E));
        }
    }
}

GAME_ROUTINE(0x044826, ending_sequence_task) {
    rmw<B>(ram_game_flags, bset<B>, 2);  // bset    #2,$102408
    if (cc_eq()) {                       // bne.s   .later
        HELPER(first_frame());
        TAIL(m68k_044980);  // bra     m68k_044980
    }
    cmp<W>(4, rd<W>(A[5] + ending::opening));     // .later: cmpi.w #4,2(a5)
    if (cc_eq()) {                                // bne.s   .opening
        A[0] = ending::pal_opening_2;             // lea     $44fcc,a0
        JSR(0x044994, palette_fade_to_rom_fill);  // jsr     palette_fade_to_rom_fill
    }
    tst<W>(rd<W>(A[5] + ending::opening));          // .opening: tst.w 2(a5)
    if (cc_ne()) {                                  // beq.s   .main
        rmw<W>(A[5] + ending::opening, sub<W>, 1);  // subq.w  #1,2(a5)
        if (cc_eq()) {                              // bne.s   .body
            clr<W>(ram_panel_flags);                // clr.w   $101294
            A[0] = ending::pal_white;               // lea     $44e28,a0
            TAIL(m68k_0449AE);                      // bra.s   m68k_0449ae
        }
    } else {
        tst<W>(rd<W>(A[5] + ending::main_count));                             // .main: tst.w 4(a5)
        if (cc_ne()) {                                                        // beq.s   .closing
            rmw<W>(A[5] + ending::main_count, sub<W>, 1);                     // subq.w  #1,4(a5)
            if (cc_eq()) HELPER(fade_start(ending::pal_main_end, 0x0449CC));  // bne.s .body
        } else {
            rmw<W>(A[5] + ending::closing, sub<W>, 1);  // .closing: subq.w #1,6(a5)
            if (cc_eq()) {                              // bne.s   .body
                HELPER(finish());
                TAIL(m68k_044D76);  // bra     m68k_044d76
            }
        }
    }
    HELPER(body());
    cmp<W>(kFinalAfter, rd<W>(kAfterEnd));                // cmpi.w  #$b4,$1052e2
    if (cc_hi()) {                                        // bls.s   .text
        rmw<B>(kEnded, bclr<B>, ending_text::ended_bit);  // bclr    #7,$1052e0
        if (cc_eq()) TAIL(ending_late_phase);             // beq     ending_late_phase
        JSR(0x044A2C, ending_final_screen);               // jsr     ending_final_screen
        A[0] = ending::pal_final;                         // lea     $450e0,a0
        TAIL(m68k_044C14);                                // bra     m68k_044c14
    }
    rmw<W>(A[5] + ending::text_frames, add<W>, 1);                        // .text: addq.w #1,8(a5)
    put<W>(D[0], move<W>(rd<W>(A[5] + ending::variant)));                 // move.w  20(a5),d0
    put<W>(D[1], move<W>(rd<W>(A[5] + ending::text_frames)));             // move.w  8(a5),d1
    tst<W>(D[0]);                                                         // tst.w   d0
    if (cc_eq()) {                                                        // bne.s   .v1
        cmp<W>(0x01FE, D[1]);                                             // cmpi.w  #$1fe,d1
        if (cc_eq()) HELPER(fade_start(ending::pal_variant0, 0x044A52));  // bne.s .v0_scroll
        cmp<W>(0x0244, D[1]);                                             // .v0_scroll: cmpi.w #$244,d1
        if (cc_ge()) {                                                    // blt.s   .script
            cmp<W>(0x0398, D[1]);                                         // cmpi.w  #$398,d1
            if (cc_lt()) HELPER(step_layer0(0x20, 0x044A6A));             // bge.s .script
        }
        TAIL(ending_script_frame);  // bra     ending_script_frame
    }
    cmp<W>(1, D[0]);                                                      // .v1: cmpi.w #1,d0
    if (cc_eq()) {                                                        // bne.s   .v2
        cmp<W>(0x0320, D[1]);                                             // cmpi.w  #$320,d1
        if (cc_eq()) HELPER(fade_start(ending::pal_variant1, 0x044A84));  // bne.s .script
        TAIL(ending_script_frame);                                        // bra     ending_script_frame
    }
    cmp<W>(2, D[0]);                                   // .v2: cmpi.w #2,d0
    if (cc_eq()) TAIL(ending_script_frame);            // beq     ending_script_frame
    cmp<W>(0x0A8C, D[1]);                              // cmpi.w  #$a8c,d1
    if (cc_ge()) HELPER(step_layer0(0x20, 0x044AA2));  // blt.s .pictures
    bool advance = false, show = false;
    HELPER(picture_steps(advance, show));
    if (show) TAIL(ending_picture_show);        // beq     ending_picture_show
    if (advance) TAIL(ending_picture_advance);  // bra     ending_picture_advance
    TAIL(ending_script_frame);                  // bra     ending_script_frame
}

// A0 := the tile block at `low` (`high` while the half bit is set), D0 :=
// `value` + the picture's code word from `codes`: a 10 x 8 block.
static void picture_block(uint32_t low, uint32_t high, uint32_t value, uint32_t codes, uint32_t ret) {
    A[0] = low;                                                              // lea     low,a0
    btst<B>(ending::picture_half_bit, rd<B>(A[5] + ending::picture_flags));  // btst    #6,22(a5)
    if (cc_ne()) A[0] = high;                                                // beq.s / lea high,a0
    put(D[1], moveq(0));                                                     // moveq   #0,d1
    put<B>(D[1], move<B>(rd<B>(A[5] + ending::picture)));                    // move.b  23(a5),d1
    put<W>(D[1], add<W>(D[1], D[1]));                                        // add.w   d1,d1
    A[1] = codes;                                                            // lea     codes,a1
    put(D[0], moveq(0));                                                     // moveq   #0,d0
    put<W>(D[0], move<W>(rd<W>(A[1] + sext<W>(D[1]))));                      // move.w  0(a1,d1.w),d0
    put(D[0], add<L>(value, D[0]));                                          // addi.l  #value,d0
    put(D[2], moveq(9));                                                     // moveq   #9,d2
    put(D[3], moveq(7));                                                     // moveq   #7,d3
    JSR(ret, fill_tile_block);                                               // jsr     fill_tile_block
}

GAME_ROUTINE(0x044B78, ending_picture_show) {
    HELPER(picture_block(0x6003BC, 0x60003C, 0xE0000000, rom_ending_picture_codes_1, 0x044BAC));
    TAIL(ending_picture_layer2);  // runs on into ending_picture_layer2
}

GAME_ROUTINE(0x044BAC, ending_picture_layer2) {
    HELPER(picture_block(0x7003BC, 0x70003C, 0xB5000000, rom_ending_picture_codes_2, 0x044BBC));
    rmw<B>(A[5] + ending::picture_flags, bchg<B>, ending::picture_half_bit);        // bchg    #6,22(a5)
    rmw<B>(A[5] + ending::picture_flags, bclr<B>, ending::picture_transition_bit);  // bclr    #5,22(a5)
    A[0] = ending::pal_picture;                                                     // lea     $450b4,a0
    JSR(0x044BD0, palette_fade_start);                                              // jsr     palette_fade_start
    TAIL(ending_picture_advance);  // runs on into ending_picture_advance
}

GAME_ROUTINE(0x044BD0, ending_picture_advance) {
    cmp<W>(340, rd<W>(A[5] + ending::picture_timer));                                   // cmpi.w  #340,24(a5)
    if (cc_ge()) {                                                                      // blt.s   ending_script_frame
        rmw<B>(A[5] + ending::picture, add<B>, 1);                                      // addq.b  #1,23(a5)
        rmw<B>(A[5] + ending::picture_flags, bset<B>, ending::picture_transition_bit);  // bset    #5,22(a5)
        clr<W>(A[5] + ending::picture_timer);                                           // clr.w   24(a5)
    }
    TAIL(ending_script_frame);  // runs on into ending_script_frame
}

GAME_ROUTINE(0x044BEA, ending_script_frame) {
    JSR(0x044BF0, ending_particles_update);  // jsr     ending_particles_update
    JSR(0x044BF6, ending_text_pages);        // jsr     ending_text_pages
    TAIL(ending_late_phase);                 // bra.s   ending_late_phase
}

// The two final lines, typed one character per four frames.
static void final_lines() {
    rmw<W>(A[5] + ending::typewriter, add<W>, 1);             // addq.w  #1,18(a5)
    put<W>(D[0], move<W>(rd<W>(A[5] + ending::typewriter)));  // move.w  18(a5),d0
    put<W>(D[0], lsr<W>(2, D[0]));                            // lsr.w   #2,d0
    put(D[6], moveq(0));                                      // moveq   #0,d6
    put<W>(D[3], move<W>(0x0130));                            // move.w  #$130,d3
    A[1] = rom_ending_final_line_1;                           // lea     $457d0,a1
    put<W>(D[1], move<W>(0x1400));                            // move.w  #$1400,d1
    put<W>(D[2], move<W>(0x0700));                            // move.w  #$700,d2
    JSR(0x044C6A, print_text_count);                          // jsr     print_text_count
    A[1] = rom_ending_final_line_2;                           // lea     $457ea,a1
    put<W>(D[1], move<W>(0x4400));                            // move.w  #$4400,d1
    put<W>(D[2], move<W>(0x1900));                            // move.w  #$1900,d2
    JSR(0x044C80, print_text_count);                          // jsr     print_text_count
}

GAME_ROUTINE(0x044C1A, ending_late_phase) {
    cmp<W>(kFinalAfter, rd<W>(kAfterEnd));                // cmpi.w  #$b4,$1052e2
    if (cc_hi()) {                                        // bls.s   .layer2
        rmw<W>(A[5] + ending::final_frames, add<W>, 1);   // addq.w  #1,16(a5)
        cmp<W>(100, rd<W>(A[5] + ending::final_frames));  // cmpi.w  #100,16(a5)
        if (cc_eq()) {                                    // bne.s   .type
            put(D[0], move<L>(ending::final_sound));      // move.l  #$1000655,d0
            JSR(0x044C40, sound_request_new);             // jsr     sound_request_new
        }
        cmp<W>(61, rd<W>(A[5] + ending::final_frames));             // .type: cmpi.w #61,16(a5)
        if (cc_ge()) HELPER(final_lines());                         // blt.s   .end
        cmp<W>(240, rd<W>(A[5] + ending::final_frames));            // .end: cmpi.w #240,16(a5)
        if (cc_eq()) wr<W>(A[5] + ending::main_count, move<W>(1));  // bne.s / move.w #1,4(a5)
        RTS();                                                      // rts
    }
    rmw<W>(A[5] + ending::layer2_delay, sub<W>, 1);  // .layer2: subq.w #1,10(a5)
    if (cc_pl()) {                                   // bmi.s   .phase
        if (cc_ne()) RTS();                          // bne.s   .rts
        A[0] = ending::pal_layer2;                   // lea     $44ee8,a0
        TAIL(m68k_044C9C);                           // bra.s   m68k_044c9c
    }
    rmw<W>(A[5] + ending::layer2_length, sub<W>, 1);  // .phase: subq.w #1,12(a5)
    if (cc_eq()) {                                    // bne.s   .scroll
        JSR(0x044CAA, part_pool_a_clear16);           // jsr     part_pool_a_clear16
        JSR(0x044CB0, ending_pictures_draw);          // jsr     ending_pictures_draw
        A[0] = ending::pal_glyphs;                    // lea     $44ec0,a0
        TAIL(m68k_044CBC);                            // bra.s   m68k_044cbc
    }
    put(D[0], moveq(-8));                // .scroll: moveq #-8,d0
    put(D[1], moveq(ending::layer2_a));  // moveq   #8,d1
    JSR(0x044CCC, layer_step_and_echo);  // jsr     layer_step_and_echo
    RTS();                               // rts
}

// ---- Helpers of the sequence -------------------------------------------------

GAME_ROUTINE(0x044D7E, zero_16_longs) {
    put(D[1], moveq(0));   // moveq   #0,d1
    put(D[0], moveq(15));  // moveq   #15,d0
    do {
        wr<L>(postinc(A[0]), move<L>(D[1]));  // .long: move.l d1,(a0)+
    } while (dbra(D[0]));                     // dbra    d0,.long
    RTS();                                    // rts
}

GAME_ROUTINE(0x0456E8, part_pool_a_clear16) {
    movem_to_predec<L>(d_regs(0) | a_regs(0), A[7]);  // movem.l d0/a0,-(sp)
    A[0] = ram_part_pool_a;                           // lea     $10449c,a0
    put<W>(D[0], move<W>(16 * part::size / 4 - 1));   // move.w  #127,d0
    do {
        clr<L>(postinc(A[0]));                           // .clear: clr.l (a0)+
    } while (dbra(D[0]));                                // dbra    d0,.clear
    movem_from_postinc<L>(d_regs(0) | a_regs(0), A[7]);  // movem.l (sp)+,d0/a0
    RTS();                                               // rts
}

namespace {
struct GlyphBlock {
    uint32_t at, value, ret;
};
constexpr GlyphBlock kGlyphBlocks[4] = {
    {0x70007C, 0x2E0022BC, 0x04566E},
    {0x70057C, 0x2E0022D0, 0x045682},
    {0x70003C, 0x2E0022D0, 0x045696},
    {0x70053C, 0x2E0022BC, 0x0456AA},
};
}  // namespace

GAME_ROUTINE(0x04564A, ending_pictures_draw) {
    movem_to_predec<L>(kAllButA7, A[7]);  // movem.l d0-d7/a0-a6,-(sp)
    JSR(0x045654, clear_layer0);          // jsr     clear_layer0
    JSR(0x04565A, clear_layer2);          // jsr     clear_layer2
    for (const GlyphBlock& b : kGlyphBlocks) {
        A[0] = b.at;                   // lea     at,a0
        put(D[0], move<L>(b.value));   // move.l  #value,d0
        put(D[7], moveq(7));           // moveq   #7,d7
        put(D[6], moveq(4));           // moveq   #4,d6
        JSR(b.ret, glyph_block_draw);  // bsr.w   glyph_block_draw
    }
    movem_from_postinc<L>(kAllButA7, A[7]);  // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                   // rts
}

GAME_ROUTINE(0x045710, ending_final_screen) {
    movem_to_predec<L>(kAllButA7, A[7]);     // movem.l d0-d7/a0-a6,-(sp)
    JSR(0x04571A, clear_layers);             // jsr     clear_layers
    clr<L>(ram_layer_scroll + 8);            // clr.l   $1013c6
    A[0] = 0x7002B8;                         // lea     $7002b8,a0
    put(D[0], move<L>(0x6F002FA2));          // move.l  #$6f002fa2,d0
    put(D[2], moveq(6));                     // moveq   #6,d2
    put(D[3], moveq(5));                     // moveq   #5,d3
    JSR(0x045738, fill_tile_block);          // jsr     fill_tile_block
    put<W>(D[0], move<W>(0x0200));           // move.w  #$200,d0
    put(D[1], moveq(ending::layer2_a));      // moveq   #8,d1
    JSR(0x045746, add_layer_step);           // jsr     add_layer_step
    put(D[1], moveq(ending::layer2_b));      // moveq   #10,d1
    JSR(0x04574E, add_layer_step);           // jsr     add_layer_step
    movem_from_postinc<L>(kAllButA7, A[7]);  // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                   // rts
}

GAME_ROUTINE(0x0457B2, layer_step_and_echo) {
    A[0] = ram_layer_steps;          // lea     $1013ca,a0
    adda_w(A[0], D[1]);              // adda.w  d1,a0
    rmw<W>(A[0], add<W>, D[0]);      // add.w   d0,(a0)
    cmp<W>(ending::layer2_a, D[1]);  // cmpi.w  #8,d1
    if (cc_eq()) RTS();              // beq.s   .rts
    A[1] = ram_ending_echo_block;    // lea     $10dd08,a1
    wr<W>(A[1] + 4, move<W>(D[0]));  // move.w  d0,4(a1)
    RTS();                           // rts
}

// ---- The layer-1 mask of the first frame ------------------------------------

// Rows 14 down to 0 of one band: one masking tile each, with the registers
// kept around the block fill; A0 ends back at row 14 of the band.
static void mask_band(uint32_t ret) {
    do {
        movem_to_predec<L>(kAllButA7, A[7]);     // .tile: movem.l d0-d7/a0-a6,-(sp)
        JSR(ret, fill_tile_block);               // jsr     fill_tile_block
        movem_from_postinc<L>(kAllButA7, A[7]);  // movem.l (sp)+,d0-d7/a0-a6
        A[0] -= 0x80;                            // lea     -$80(a0),a0
    } while (dbra(D[7]));                        // dbra    d7,.tile
    A[0] += 0x80 * 15;                           // lea     $780(a0),a0
    put(D[7], moveq(14));                        // moveq   #14,d7
}

GAME_ROUTINE(0x04529C, ending_mask_tiles) {
    A[0] = 0x600714;                 // lea     $600714,a0
    put(D[6], moveq(5));             // moveq   #5,d6
    put(D[7], moveq(14));            // moveq   #14,d7
    put(D[0], move<L>(0x5F005FFC));  // move.l  #$5f005ffc,d0
    put(D[2], moveq(0));             // moveq   #0,d2
    put(D[3], moveq(0));             // moveq   #0,d3
    TAIL(ending_mask_tiles_a);       // runs on into ending_mask_tiles_a
}

GAME_ROUTINE(0x0452C6, ending_mask_tiles_a) {
    HELPER(mask_band(0x0452D0));
    A[0] += 0x40;               // lea     $40(a0),a0
    TAIL(ending_mask_tiles_b);  // runs on into ending_mask_tiles_b
}

GAME_ROUTINE(0x045300, ending_mask_tiles_b) {
    HELPER(mask_band(0x04530A));
    A[0] += 0x28;               // lea     $28(a0),a0
    TAIL(ending_mask_tiles_c);  // runs on into ending_mask_tiles_c
}

GAME_ROUTINE(0x04533A, ending_mask_tiles_c) {
    HELPER(mask_band(0x045344));
    A[0] -= 0x68 + 4;                           // lea     -$6c(a0),a0
    if (dbra(D[6])) TAIL(ending_mask_tiles_a);  // dbra    d6,ending_mask_tiles_a
    put<W>(D[0], move<W>(0x0400));              // move.w  #$400,d0
    put(D[1], moveq(ending::layer1_a));         // moveq   #4,d1
    JSR(0x045366, add_layer_step);              // jsr     add_layer_step
    put(D[1], moveq(ending::layer2_a));         // moveq   #8,d1
    JSR(0x04536C, add_layer_step);              // jsr     add_layer_step
    RTS();                                      // rts
}

}  // namespace game
