// The attract-mode screens, each a game-mode handler of task slot 59 (A5 =
// its task record, word +2 the frames of the mode): the attract start, the
// title with its rotating sprite ring, the ranking display, a one-frame
// clear, the demo play with its three recorded demos, a wait screen, a
// tile-text screen, a logo screen and a one-frame mode switch.
#include "game/routine.h"
#include "game/system/stage_records.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t kStep = 2;
constexpr uint32_t ram_ring = ram_select_state;  // over ram_select_state: the sprite ring leads it
}  // namespace

// D0 := the start price: 1 credit, or 2 with settings bit 0.
static void start_price() {
    put(D[0], moveq(1));                    // moveq   #1,d0
    btst<B>(0, rd<B>(ram_settings_a_low));  // btst    #0,$101299
    if (cc_ne()) put(D[0], moveq(2));       // beq.s / moveq #2,d0
}

static void set_mode(uint16_t mode) {
    clr<W>(A[5] + kStep);                 // clr.w   2(a5)
    wr<W>(ram_game_mode, move<W>(mode));  // move.w  #mode,ram_game_mode
}

GAME_ROUTINE(0x003F2C, mode_attract_start) {
    tst<W>(rd<W>(A[5] + kStep));                             // tst.w   2(a5)
    if (cc_eq()) {                                           // bne.s   .count
        wr<W>(ram_palette_reload, move<W>(0x0101));          // move.w  #$101,$1016d0
        wr<L>(ram_palette_reload + 8, move<L>(0x60006000));  // move.l  #$60006000,$1016d8
        JSR(0x003F42, sound_reset_voices);                   // jsr     sound_reset_voices
        clr<W>(ram_game_active);                             // clr.w   ram_game_active
        JSR(0x003F4E, wait_vblank);                          // jsr     wait_vblank
        JSR(0x003F54, clear_game_ram);                       // jsr     clear_game_ram
    }
    rmw<W>(A[5] + kStep, add<W>, 1);     // addq.w  #1,2(a5)
    cmp<W>(6, rd<W>(A[5] + kStep));      // cmpi.w  #6,2(a5)
    if (cc_eq()) {                       // bne.s   .frame8
        A[0] = rom_attract_palettes[0];  // lea     $557e,a0
        TAIL(m68k_003F6C);               // bra.s   m68k_003F6C
    }
    cmp<W>(8, rd<W>(A[5] + kStep));  // cmpi.w  #8,2(a5)
    if (cc_ne()) RTS();              // bne.s   .done
    clr<W>(A[5] + kStep);            // clr.w   2(a5)
    start_price();
    cmp<W>(D[0], rd<W>(ram_credits));               // cmp.w   ram_credits,d0
    if (cc_ge()) wr<W>(ram_game_mode, move<W>(4));  // blt.s / move.w #4,ram_game_mode
    else wr<W>(ram_game_mode, move<W>(2));          // move.w  #2,ram_game_mode
    RTS();                                          // rts
}

GAME_ROUTINE(0x003F6C, m68k_003F6C) {
    TAIL(palette_fade_to_rom_fill);  // jmp     palette_fade_to_rom_fill
}

GAME_ROUTINE(0x003FB2, mode_title_screen) {
    tst<W>(rd<W>(A[5] + kStep));          // tst.w   2(a5)
    if (cc_eq()) {                        // bne.s   .frame
        JSR(0x003FBC, clear_layers);      // jsr     clear_layers
        wr<W>(A[5] + kStep, move<W>(1));  // move.w  #1,2(a5)
        wr<W>(A[5] + 6, move<W>(2));      // move.w  #2,6(a5)
        JSR(0x003FCE, sprite_ring_init);  // jsr     sprite_ring_init
        wr<W>(A[5] + 4, move<W>(2));      // move.w  #2,4(a5)
        put<W>(D[0], move<W>(0x0400));    // move.w  #$400,d0
        put(D[1], moveq(0));              // moveq   #0,d1
        JSR(0x003FE0, add_layer_step);    // jsr     add_layer_step
        put<W>(D[0], move<W>(0xFA00));    // move.w  #$fa00,d0
        put(D[1], moveq(2));              // moveq   #2,d1
        JSR(0x003FEC, add_layer_step);    // jsr     add_layer_step
    }
    JSR(0x003FF2, title_texts_draw);  // jsr     title_texts_draw
    start_price();
    cmp<W>(D[0], rd<W>(ram_credits));     // cmp.w   ram_credits,d0
    if (cc_ge()) {                        // blt.s   .no_credit
        JSR(0x004002, sprite_ring_draw);  // jsr     sprite_ring_draw
    } else {
        put<W>(D[0], move<W>(message_insert_coin));  // move.w  #$88,d0
        JSR(0x00400E, print_message_font2);          // jsr print_message_font2
        rmw<W>(A[5] + kStep, add<W>, 1);             // addq.w  #1,2(a5)
    }
    cmp<W>(600, rd<W>(A[5] + kStep));              // cmpi.w  #600,2(a5)
    if (cc_eq()) {                                 // bne.s   .end
        wr<W>(ram_sprite_block, move<W>(0x8000));  // move.w  #$8000,ram_sprite_block
        TAIL(m68k_004034);                         // bra.s   m68k_004034
    }
    cmp<W>(632, rd<W>(A[5] + kStep));  // cmpi.w  #632,2(a5)
    if (cc_eq()) set_mode(3);          // bne.s / mode 3
    TAIL(m68k_00404E);                 // bra.s   m68k_00404E
}

GAME_ROUTINE(0x004034, m68k_004034) {
    TAIL(credit_label_draw);  // jmp     credit_label_draw
}

GAME_ROUTINE(0x00404E, m68k_00404E) {
    TAIL(credit_label_draw);  // jmp     credit_label_draw
}

GAME_ROUTINE(0x004090, mode_ranking_screen) {
    tst<W>(rd<W>(A[5] + kStep));              // tst.w   2(a5)
    if (cc_eq()) {                            // bne.s   .frame
        JSR(0x00409A, clear_layers);          // jsr     clear_layers
        A[0] = rom_attract_palettes[1];       // lea     $55c8,a0
        JSR(0x0040A6, palette_fade_black);    // jsr  palette_fade_black
        JSR(0x0040AC, ranking_screen_setup);  // jsr ranking_screen_setup
    }
    JSR(0x0040B2, ranking_screen_draw);  // jsr     ranking_screen_draw
    rmw<W>(A[5] + kStep, add<W>, 1);     // addq.w  #1,2(a5)
    cmp<W>(384, rd<W>(A[5] + kStep));    // cmpi.w  #384,2(a5)
    if (cc_eq()) {                       // bne.s   .end
        A[0] = rom_attract_palettes[2];  // lea     $5614,a0
        TAIL(m68k_0040C4);               // bra.s   m68k_0040C4
    }
    cmp<W>(512, rd<W>(A[5] + kStep));  // cmpi.w  #512,2(a5)
    if (cc_eq()) set_mode(13);         // bne.s / mode 13
    TAIL(m68k_0040E0);                 // bra.s   m68k_0040E0
}

GAME_ROUTINE(0x0040C4, m68k_0040C4) {
    TAIL(palette_fade_start);  // jmp     palette_fade_start
}

GAME_ROUTINE(0x0040E0, m68k_0040E0) {
    TAIL(credit_label_draw);  // jmp     credit_label_draw
}

GAME_ROUTINE(0x0040E6, mode_clear_screen) {
    clr<L>(A[5] + kStep);              // clr.l   2(a5)
    JSR(0x0040EE, clear_layers);       // jsr     clear_layers
    wr<W>(ram_game_mode, move<W>(5));  // move.w  #5,ram_game_mode
    RTS();                             // rts
}

// The demo's first frame: attract flag, the next demo record, scores,
// player 1 alone, and the tasks of the play.
static void demo_start() {
    wr<W>(A[5] + 4, move<W>(1));                              // move.w  #1,4(a5)
    A[1] = ram_game_mode;                                     // lea     ram_game_mode,a1
    rmw<B>(ram_game_flags_low, or_<B>, 0x80);                 // ori.b   #$80,$102409
    JSR(0x0042BE, clear_game_ram_partial);                    // jsr     clear_game_ram_partial
    wr<W>(A[5] + 6, move<W>(0x00B6));                         // move.w  #$b6,6(a5)
    wr<W>(A[5] + 8, move<W>(0x0202));                         // move.w  #$202,8(a5)
    put<W>(D[0], move<W>(rd<W>(A[5] + 16)));                  // move.w  16(a5),d0
    rmw<W>(A[5] + 16, add<W>, 4);                             // addq.w  #4,16(a5)
    cmp<W>(12, rd<W>(A[5] + 16));                             // cmpi.w  #12,16(a5)
    if (cc_eq()) clr<W>(A[5] + 16);                           // bne.s / clr.w 16(a5)
    A[0] = rom_demo_records;                                  // lea     rom_demo_records,a0
    A[0] = rd<L>(A[0] + sext<W>(D[0]));                       // movea.l 0(a0,d0.w),a0
    wr<W>(ram_102564, move<W>(rd<W>(postinc(A[0]))));         // move.w (a0)+,$102564
    wr<W>(ram_stage_id, move<W>(rd<W>(postinc(A[0]))));       // move.w  (a0)+,ram_stage_id
    wr<W>(ram_stage_number, move<W>(rd<W>(postinc(A[0]))));   // move.w  (a0)+,ram_stage_number
    wr<L>(ram_demo_input, move<L>(rd<L>(postinc(A[0]))));     // move.l  (a0)+,ram_demo_input
    wr<W>(ram_player_choice, move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,ram_player_choice
    wr<W>(ram_player1 + 32, move<W>(rd<W>(postinc(A[0]))));   // move.w  (a0)+,32+player1
    wr<W>(ram_player1 + 34, move<W>(rd<W>(postinc(A[0]))));   // move.w  (a0)+,34+player1
    clr<L>(0x1022E4);                                         // clr.l   $1022e4
    clr<L>(0x1022E8);                                         // clr.l   $1022e8
    wr<W>(0x102400, move<W>(40));                             // move.w  #40,$102400
    wr<W>(0x102404, move<W>(40));                             // move.w  #40,$102404
    JSR(0x004340, extend_threshold_init_p1);                  // jsr extend_threshold_init_p1
    JSR(0x004346, score_display_p1);                          // jsr     score_display_p1
    JSR(0x00434C, extend_threshold_init_p2);                  // jsr extend_threshold_init_p2
    JSR(0x004352, score_display_p2);                          // jsr     score_display_p2
    JSR(0x004358, score_display_top);                         // jsr     score_display_top
    wr<W>(0x1026F8, move<W>(rd<W>(ram_coin_total)));          // move.w  ram_coin_total,$1026f8
    clr<W>(ram_overlay_on);                                   // clr.w   ram_overlay_on
    wr<W>(ram_game_active, move<W>(1));                       // move.w  #1,ram_game_active
    wr<L>(ram_difficulty_base_ptr, move<L>(0x005032));        // move.l  #$5032,ram_difficulty_base_ptr
    clr<L>(ram_demo_counters);                                // clr.l   $1011ec
    clr<W>(ram_frame_counter);                                // clr.w   ram_frame_counter
    clr<W>(ram_random_index);                                 // clr.w   ram_random_index
    clr<W>(0x10240E);                                         // clr.w   $10240e
    JSR(0x004392, lives_from_settings);                       // jsr     lives_from_settings
    wr<W>(ram_lives_p1, move<W>(D[0]));                       // move.w  d0,ram_lives_p1
    wr<W>(0x102552, move<W>(D[0]));                           // move.w  d0,ram_stock_p1
    wr<W>(ram_play_flags, move<W>(0x00E0));                   // move.w  #$e0,ram_play_flags
    wr<W>(0x10DD12, move<W>(1));                              // move.w  #1,$10dd12
    put(D[0], moveq(slot_player1));                           // moveq   #2,d0
    put(D[1], moveq(0));                                      // moveq   #0,d1
    JSR(0x0043B4, create_task_params);                        // jsr     create_task_params
    put(D[0], moveq(slot_draw));                              // moveq   #55,d0
    JSR(0x0043BC, create_task);                               // jsr     create_task
    put(D[0], moveq(slot_stage));                             // moveq   #1,d0
}

GAME_ROUTINE(0x0042A2, mode_demo_play) {
    tst<W>(rd<W>(A[5] + 4));  // tst.w   4(a5)
    if (cc_eq()) {            // bne.s   .frame
        HELPER(demo_start());
        TAIL(m68k_0043C0);  // runs on into m68k_0043C0
    }
    put<W>(D[2], move<W>(0x3000));                      // move.w  #$3000,d2
    put<W>(D[5], move<W>(0xEE00));                      // move.w  #$ee00,d5
    JSR(0x0043D2, credit_prompt_draw);                  // jsr     credit_prompt_draw
    rmw<B>(A[5] + 8, sub<B>, 1);                        // subq.b  #1,8(a5)
    if (cc_cs()) {                                      // bcc.s   .caption
        wr<B>(A[5] + 8, move<B>(rd<B>(A[5] + 9)));      // move.b  9(a5),8(a5)
        rmw<W>(A[5] + 6, sub<W>, 26);                   // subi.w  #26,6(a5)
        if (cc_mi()) wr<W>(A[5] + 6, move<W>(0x00B6));  // bpl.s / move.w #$b6,6(a5)
    }
    A[0] = rom_demo_caption;        // lea     rom_demo_caption,a0
    adda_w(A[0], rd<W>(A[5] + 6));  // adda.w  6(a5),a0
    put<W>(D[1], move<W>(0x2E00));  // move.w  #$2e00,d1
    put<W>(D[2], move<W>(0x0400));  // move.w  #$400,d2
    put<W>(D[3], move<W>(0x1A30));  // move.w  #$1a30,d3
    put<W>(D[5], move<W>(0x0201));  // move.w  #$201,d5
    put(D[7], moveq(12));           // moveq   #12,d7
    do {
        put<W>(D[4], move<W>(rd<W>(postinc(A[0]))));      // move.w  (a0)+,d4
        JSR(0x00441A, sprite_put_regs_keep_a0);           // jsr     sprite_put_regs_keep_a0
        put<W>(D[2], add<W>(0x0400, D[2]));               // addi.w  #$400,d2
    } while (dbra(D[7]));                                 // dbra    d7,.caption
    JSR(0x004428, credit_label_draw);                     // jsr     credit_label_draw
    put<W>(D[0], move<W>(rd<W>(A[5] + 4)));               // move.w  4(a5),d0
    rmw<W>(A[5] + 4, add<W>, 1);                          // addq.w  #1,4(a5)
    cmp<W>(0x09E0, D[0]);                                 // cmpi.w  #$9e0,d0
    if (cc_eq()) rmw<W>(ram_game_flags, or_<W>, 0x0060);  // bne.s / ori.w #$60,$102408
    RTS();                                                // rts
}

GAME_ROUTINE(0x0043C0, m68k_0043C0) {
    TAIL(create_task);  // jmp     create_task
}

GAME_ROUTINE(0x004BE6, mode_wait_screen) {
    tst<W>(rd<W>(A[5] + kStep));                   // tst.w   2(a5)
    if (cc_eq()) {                                 // bne.s   .count
        JSR(0x004BF0, clear_layers);               // jsr     clear_layers
        JSR(0x004BF6, credit_label_draw);          // jsr   credit_label_draw
        JSR(0x004BFC, m68k_050E80);                // jsr     m68k_050E80
        rmw<B>(ram_game_flags_low, or_<B>, 0x80);  // ori.b   #$80,$102409
    }
    rmw<W>(A[5] + kStep, add<W>, 1);   // addq.w  #1,2(a5)
    cmp<W>(152, rd<W>(A[5] + kStep));  // cmpi.w  #152,2(a5)
    if (cc_eq()) set_mode(13);         // bne.s / mode 13
    RTS();                             // rts
}

GAME_ROUTINE(0x005062, mode_text_screen) {
    tst<W>(rd<W>(A[5] + kStep));                  // tst.w   2(a5)
    if (cc_eq()) {                                // bne.s   .frame
        JSR(0x00506C, clear_layers);              // jsr     clear_layers
        clr<W>(A[5] + 4);                         // clr.w   4(a5)
        wr<W>(A[5] + 6, move<W>(2));              // move.w  #2,6(a5)
        wr<W>(A[5] + 8, move<W>(0x40));           // move.w  #$40,8(a5)
        wr<W>(A[5] + 10, move<W>(0x40));          // move.w  #$40,10(a5)
        wr<W>(A[5] + 12, move<W>(0x40));          // move.w  #$40,12(a5)
        wr<W>(A[5] + 14, move<W>(0x0101));        // move.w  #$101,14(a5)
        A[0] = rom_attract_palettes[4];           // lea     $5244,a0
        JSR(0x005096, palette_fade_to_rom_fill);  // jsr palette_fade_to_rom_fill
        wr<W>(A[5] + kStep, move<W>(1));          // move.w  #1,2(a5)
    }
    JSR(0x0050A2, credit_label_draw);    // jsr     credit_label_draw
    tst<W>(rd<W>(A[5] + 6));             // tst.w   6(a5)
    if (cc_ne()) {                       // beq.s   .sound
        rmw<W>(A[5] + 6, sub<W>, 1);     // subq.w  #1,6(a5)
        if (cc_ne()) RTS();              // bne.s   .done
        put(D[0], move<L>(0x15005FF0));  // move.l  #$15005ff0,d0
        put(D[2], moveq(1));             // moveq   #1,d2
        put(D[3], moveq(1));             // moveq   #1,d3
        A[1] = 0x60004C;                 // lea     $60004c,a1
        put(D[6], moveq(9));             // moveq   #9,d6
        do {
            A[0] = A[1];          // movea.l a1,a0
            put(D[7], moveq(7));  // moveq   #7,d7
            do {
                JSR(0x0050CC, fill_tile_block);  // jsr     fill_tile_block
                A[0] += 0x100;                   // lea     $100(a0),a0
            } while (dbra(D[7]));                // dbra    d7,.block
            A[1] -= 8;                           // subq.l  #8,a1
        } while (dbra(D[6]));                    // dbra    d6,.column
        A[0] = 0x7002B8;                         // lea     $7002b8,a0
        put(D[0], move<L>(0x6F0023FC));          // move.l  #$6f0023fc,d0
        put(D[2], moveq(6));                     // moveq   #6,d2
        put(D[3], moveq(5));                     // moveq   #5,d3
        JSR(0x0050F2, fill_tile_block);          // jsr     fill_tile_block
        A[0] = rom_attract_palettes[5];          // lea     $525e,a0
        TAIL(m68k_0050FE);                       // bra.s   m68k_0050FE
    }
    tst<W>(rd<W>(A[5] + 8));             // tst.w   8(a5)
    if (cc_ne()) {                       // beq.s   .animate
        rmw<W>(A[5] + 8, sub<W>, 1);     // subq.w  #1,8(a5)
        cmp<W>(9, rd<W>(A[5] + 8));      // cmpi.w  #9,8(a5)
        if (cc_ne()) RTS();              // bne.s   .done
        put(D[0], move<L>(0x01000655));  // move.l  #$01000655,d0
        TAIL(m68k_00511C);               // bra.s   m68k_00511C
    }
    cmp<W>(184, rd<W>(A[5] + 4));                            // cmpi.w  #184,4(a5)
    if (cc_ne()) {                                           // beq.s   .fade
        put(D[0], move<L>(0x6F000000));                      // move.l  #$6f000000,d0
        put<W>(D[1], move<W>(rd<W>(A[5] + 4)));              // move.w  4(a5),d1
        A[1] = rom_text_anim;                                // lea     rom_text_anim,a1
        put<W>(D[0], move<W>(rd<W>(A[1] + sext<W>(D[1]))));  // move.w  0(a1,d1.w),d0
        A[0] = 0x7002B8;                                     // lea     $7002b8,a0
        put(D[2], moveq(6));                                 // moveq   #6,d2
        put(D[3], moveq(5));                                 // moveq   #5,d3
        JSR(0x005148, fill_tile_block);                      // jsr     fill_tile_block
        rmw<W>(A[5] + 4, add<W>, 2);                         // addq.w  #2,4(a5)
        RTS();                                               // rts
    }
    tst<W>(rd<W>(A[5] + 10));            // tst.w   10(a5)
    if (cc_ne()) {                       // beq.s   .last
        rmw<W>(A[5] + 10, sub<W>, 1);    // subq.w  #1,10(a5)
        if (cc_ne()) RTS();              // bne.s   .done
        A[0] = rom_attract_palettes[6];  // lea     $527a,a0
        TAIL(m68k_005164);               // bra.s   m68k_005164
    }
    rmw<W>(A[5] + 12, sub<W>, 1);  // subq.w  #1,12(a5)
    if (cc_ne()) RTS();            // bne.s   .done
    set_mode(14);
    clr<W>(0x101260);  // clr.w   $101260
    RTS();             // rts
}

GAME_ROUTINE(0x0050FE, m68k_0050FE) {
    TAIL(palette_fade_black);  // jmp     palette_fade_black
}

GAME_ROUTINE(0x00511C, m68k_00511C) {
    TAIL(sound_request);  // jmp     sound_request
}

GAME_ROUTINE(0x005164, m68k_005164) {
    TAIL(palette_fade_start);  // jmp     palette_fade_start
}

GAME_ROUTINE(0x005298, mode_logo_screen) {
    tst<W>(rd<W>(A[5] + kStep));                   // tst.w   2(a5)
    if (cc_eq()) {                                 // bne.s   .frame
        JSR(0x0052A2, clear_layers);               // jsr     clear_layers
        A[0] = rom_attract_palettes[7];            // lea     $5660,a0
        JSR(0x0052AE, palette_fade_black);         // jsr  palette_fade_black
        rmw<B>(ram_game_flags_low, or_<B>, 0x80);  // ori.b   #$80,$102409
    }
    put<W>(D[1], move<W>(0x2A00));           // move.w  #$2a00,d1
    put<W>(D[2], move<W>(0x0400));           // move.w  #$400,d2
    put<W>(D[3], move<W>(0x3E30));           // move.w  #$3e30,d3
    put<W>(D[4], move<W>(0x01C2));           // move.w  #$1c2,d4
    put<W>(D[5], move<W>(0x040E));           // move.w  #$40e,d5
    JSR(0x0052D2, sprite_put_regs_keep_a0);  // jsr     sprite_put_regs_keep_a0
    JSR(0x0052D8, credit_label_draw);        // jsr     credit_label_draw
    rmw<W>(A[5] + kStep, add<W>, 1);         // addq.w  #1,2(a5)
    cmp<W>(56, rd<W>(A[5] + kStep));         // cmpi.w  #56,2(a5)
    if (cc_eq()) {                           // bne.s   .fade
        put(D[0], move<L>(0x01000654));      // move.l  #$01000654,d0
        JSR(0x0052EE, sound_request);        // jsr     sound_request
    }
    cmp<W>(114, rd<W>(A[5] + kStep));    // cmpi.w  #114,2(a5)
    if (cc_eq()) {                       // bne.s   .end
        A[0] = rom_attract_palettes[8];  // lea     $5670,a0
        TAIL(m68k_0052FC);               // bra.s   m68k_0052FC
    }
    cmp<W>(194, rd<W>(A[5] + kStep));  // cmpi.w  #194,2(a5)
    if (cc_eq()) set_mode(12);         // bne.s / mode 12
    RTS();                             // rts
}

GAME_ROUTINE(0x0052FC, m68k_0052FC) {
    TAIL(palette_fade_start);  // jmp     palette_fade_start
}

GAME_ROUTINE(0x00531A, mode_set_1) {
    set_mode(1);
    RTS();  // rts
}

GAME_ROUTINE(0x0053E6, sprite_ring_init) {
    A[2] = rom_ring_template;  // lea     rom_ring_template,a2
    A[1] = ram_ring;           // lea     $10c2bc,a1
    put(D[0], moveq(22));      // moveq   #22,d0
    do {
        wr(postinc(A[1]), move<L>(rd<L>(postinc(A[2]))));  // move.l  (a2)+,(a1)+
    } while (dbra(D[0]));                                  // dbra    d0,.copy
    RTS();                                                 // rts
}

// One ring element at A6: its offset from the octant lookup, the base of its
// group along axis A, its angle stepped, its sprite.
static void ring_element() {
    BSR(0x0054F8, polar_octant_lookup);               // bsr.w   polar_octant_lookup
    put<W>(D[1], asr<W>(3, D[1]));                    // asr.w   #3,d1
    cmp<L>(ram_ring + 20, A[6]);                      // cmpa.l  #$10c2d0,a6
    if (cc_cs()) put<W>(D[1], add<W>(0x1600, D[1]));  // bcc.s / addi.w #$1600,d1
    else put<W>(D[1], add<W>(0x1200, D[1]));          // addi.w  #$1200,d1
    put<W>(D[2], add<W>(0x1C00, D[2]));               // addi.w  #$1c00,d2
    rmw<B>(A[6] + 1, add<B>, 1);                      // addq.b  #1,1(a6)
    put<W>(D[4], move<W>(rd<W>(A[6] + 2)));           // move.w  2(a6),d4
    JSR(0x00551A, sprite_put_regs_zoom_keep);         // jsr     sprite_put_regs_zoom_keep
}

GAME_ROUTINE(0x005476, sprite_ring_draw) {
    put(D[0], moveq(0));                         // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(ram_ring + 1)));  // move.b  $10c2bd,d0
    put<W>(D[7], move<W>(D[0]));                 // move.w  d0,d7
    bool back = false;
    cmp<B>(0x40, D[0]);      // cmpi.b  #$40,d0
    if (cc_hi()) {           // bls.s   .tilt
        cmp<B>(0xBF, D[0]);  // cmpi.b  #$bf,d0
        if (cc_ls()) {       // bhi.s   .front
            back = true;
            put<B>(D[0], sub<B>(0x80, D[0]));         // subi.b  #$80,d0
            if (cc_mi()) put<B>(D[0], neg<B>(D[0]));  // bpl.s / neg.b d0
        } else {
            put<B>(D[0], neg<B>(D[0]));  // neg.b   d0  (256 - a)
        }
    }
    put<W>(D[6], move<W>(D[0]));                 // move.w  d0,d6
    put<W>(D[6], add<W>(D[6], D[6]));            // add.w   d6,d6
    put<W>(D[6], add<W>(D[0], D[6]));            // add.w   d0,d6
    put<W>(D[0], lsr<W>(1, D[0]));               // lsr.w   #1,d0
    put<W>(D[6], add<W>(D[0], D[6]));            // add.w   d0,d6
    put(D[6], swap(D[6]));                       // swap    d6
    put<W>(D[6], move<W>(0x0100));               // move.w  #$100,d6
    put(D[6], swap(D[6]));                       // swap    d6
    put<W>(D[5], move<W>(0x0101));               // move.w  #$101,d5
    put<W>(D[3], move<W>(0x3F34));               // move.w  #$3f34,d3
    cmp<B>(0x80, D[7]);                          // cmpi.b  #$80,d7
    if (cc_cc()) put<W>(D[3], move<W>(0x0130));  // bcs.s / move.w #$130,d3
    if (back) {
        A[6] = ram_ring;       // lea     $10c2bc,a6
        put(D[7], moveq(21));  // moveq   #21,d7
        do {
            HELPER(ring_element());
            A[6] += 4;         // addq.l  #4,a6
        } while (dbra(D[7]));  // dbra    d7,.back
    } else {
        A[6] = ram_ring + 21 * 4;  // lea     $10c310,a6
        put(D[7], moveq(21));      // moveq   #21,d7
        do {
            HELPER(ring_element());
            A[6] -= 4;         // subq.l  #4,a6
        } while (dbra(D[7]));  // dbra    d7,.front
    }
    RTS();  // rts
}

GAME_ROUTINE(0x0058CE, polar_octant_lookup) {
    put(D[0], moveq(0));                                         // moveq   #0,d0
    put<B>(D[0], move<B>(rd<B>(A[6])));                          // move.b  (a6),d0
    put(D[4], moveq(0));                                         // moveq   #0,d4
    put<B>(D[4], move<B>(rd<B>(A[6] + 1)));                      // move.b  1(a6),d4
    put<W>(D[0], add<W>(D[0], D[0]));                            // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                            // add.w   d0,d0
    A[3] = rom_speed_vectors;                                    // lea     rom_speed_vectors,a3
    A[3] = rd<L>(A[3] + sext<W>(D[0]));                          // movea.l 0(a3,d0.w),a3
    put<W>(D[1], move<W>(D[4]));                                 // move.w  d4,d1
    put<W>(D[1], add<W>(D[1], D[1]));                            // add.w   d1,d1
    adda_w(A[3], rd<W>(rom_direction_offsets + sext<W>(D[1])));  // adda.w offsets(pc,d1.w),a3
    put(D[1], move<L>(rd<L>(A[3])));                             // move.l  (a3),d1
    put(D[2], move<L>(rd<L>(A[3] + 4)));                         // move.l  4(a3),d2
    put<W>(D[4], lsr<W>(2, D[4]));                               // lsr.w   #2,d4
    put<W>(D[4], and_<W>(0x0038, D[4]));                         // andi.w  #$38,d4
    JMP_COMPUTED(rom_octant_table + sext<W>(D[4]));              // jmp     rom_octant_table(pc,d4.w)
}

GAME_ROUTINE(0x00593E, m68k_00593E) {
    put<W>(D[1], neg<W>(D[1]));  // neg.w   d1
    TAIL(m68k_005940);           // runs on into m68k_005940
}

GAME_ROUTINE(0x005940, m68k_005940) {
    exg(D[1], D[2]);    // exg     d1,d2
    TAIL(m68k_005942);  // runs on into m68k_005942
}

GAME_ROUTINE(0x005942, m68k_005942) {
    RTS();  // rts
}

GAME_ROUTINE(0x005944, m68k_005944) {
    exg(D[1], D[2]);    // exg     d1,d2
    TAIL(m68k_005946);  // runs on into m68k_005946
}

GAME_ROUTINE(0x005946, m68k_005946) {
    put<W>(D[1], neg<W>(D[1]));  // neg.w   d1
    RTS();                       // rts
}

GAME_ROUTINE(0x00594A, m68k_00594A) {
    exg(D[1], D[2]);    // exg     d1,d2
    TAIL(m68k_00594C);  // runs on into m68k_00594C
}

GAME_ROUTINE(0x00594C, m68k_00594C) {
    put<W>(D[1], neg<W>(D[1]));  // neg.w   d1
    TAIL(m68k_00594E);           // runs on into m68k_00594E
}

GAME_ROUTINE(0x00594E, m68k_00594E) {
    put<W>(D[2], neg<W>(D[2]));  // neg.w   d2
    RTS();                       // rts
}

// Tails of routines no caller of the system reaches.
GAME_ROUTINE(0x0056D4, m68k_0056D4) {
    TAIL(add_layer_step);  // jmp     add_layer_step
}

GAME_ROUTINE(0x005734, m68k_005734) {
    TAIL(sound_request);  // jmp     sound_request
}

GAME_ROUTINE(0x0057A8, title_texts_draw) {
    tst<W>(rd<W>(A[5] + 4));                 // tst.w   4(a5)
    if (cc_ne()) {                           // beq.s   .texts
        rmw<W>(A[5] + 4, sub<W>, 1);         // subq.w  #1,4(a5)
        if (cc_eq()) {                       // bne.s   .texts
            A[0] = 0x60004C;                 // lea     $60004c,a0
            put(D[0], move<L>(0x3F007C08));  // move.l  #$3f007c08,d0
            put(D[2], moveq(0x13));          // moveq   #$13,d2
            put(D[3], moveq(0x0E));          // moveq   #$e,d3
            JSR(0x0057C8, fill_tile_block);  // jsr     fill_tile_block
            A[0] = 0x50004C;                 // lea     $50004c,a0
            put(D[0], move<L>(0x77006F6C));  // move.l  #$77006f6c,d0
            put(D[2], moveq(0x0B));          // moveq   #$b,d2
            put(D[3], moveq(0x0B));          // moveq   #$b,d3
            JSR(0x0057DE, fill_tile_block);  // jsr     fill_tile_block
            A[0] = 0x70004C;                 // lea     $70004c,a0
            put(D[0], move<L>(0x7F001C58));  // move.l  #$7f001c58,d0
            put(D[2], moveq(0x13));          // moveq   #$13,d2
            put(D[3], moveq(0x0E));          // moveq   #$e,d3
            JSR(0x0057F4, fill_tile_block);  // jsr     fill_tile_block
            clr<W>(ram_fade_ctl);            // clr.w   ram_fade_ctl
            A[0] = rom_attract_palettes[3];  // lea     $556e,a0
            TAIL(m68k_005804);               // runs on into m68k_005804
        }
    }
    tst<B>(rd<B>(A[5] + 10));                     // tst.b   10(a5)
    if (cc_ne()) RTS();                           // bne.s   .done
    put<W>(D[6], move<W>(0xFE00));                // move.w  #$fe00,d6
    btst<B>(2, rd<B>(ram_settings_a_low));        // btst    #2,$101299
    if (cc_ne()) {                                // beq.s   .pairs
        put<W>(D[0], move<W>(message_settings));  // move.w  #$87,d0
        JSR(0x005828, print_message);             // jsr     print_message
        put(D[6], moveq(0));                      // moveq   #0,d6
    }
    put<W>(D[0], move<W>(rd<W>(ram_settings_copy + 2)));  // move.w  $10125a,d0
    put<W>(D[0], and_<W>(0x000C, D[0]));                  // andi.w  #$c,d0
    A[0] = rom_title_message_pairs;                       // lea     rom_title_message_pairs,a0
    put(D[0], move<L>(rd<L>(A[0] + sext<W>(D[0]))));      // move.l  0(a0,d0.w),d0
    JSR(0x00583E, print_message_offset);                  // jsr    print_message_offset
    put(D[0], swap(D[0]));                                // swap    d0
    tst<W>(D[0]);                                         // tst.w   d0
    if (cc_ne()) JSR(0x00584A, print_message_offset);     // beq.s / jsr
    put<W>(D[0], move<W>(rd<W>(ram_settings_copy + 2)));  // move.w  $10125a,d0
    put<W>(D[0], add<W>(D[0], D[0]));                     // add.w   d0,d0
    put<W>(D[0], and_<W>(0x0006, D[0]));                  // andi.w  #6,d0
    A[0] = rom_title_messages;                            // lea     rom_title_messages,a0
    put<W>(D[0], move<W>(rd<W>(A[0] + sext<W>(D[0]))));   // move.w  0(a0,d0.w),d0
    JSR(0x005860, print_message_offset);                  // jsr    print_message_offset
    RTS();                                                // rts
}

GAME_ROUTINE(0x005804, m68k_005804) {
    TAIL(palette_fade_white);  // jmp     palette_fade_white
}

}  // namespace game
