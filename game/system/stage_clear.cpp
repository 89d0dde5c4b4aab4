// The stage-clear task, slot 57: it closes the stage just played and starts
// the next. Stages 1-4 of a game end in the full clear (palette fade, the
// clear music, a show of nine full-screen pictures on tile layer 2 in a
// random order, the next stage's introduction panels), stage 5 in the short
// clear (fade and zoom panel), the last stage in the bonuses and the
// hand-over to the ending sequence.
#include "game/routine.h"
#include "game/system/stage_records.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t kFlags = 2;          // byte: bit 0 set up, bit 2 picture show running
constexpr uint32_t kShowWait = 4;       // word: frames before the show
constexpr uint32_t kShowCount = 6;      // word: frames of the show
constexpr uint32_t kPicture = 8;        // word: picture step index
constexpr uint32_t kPictureTimer = 10;  // word
constexpr uint32_t kPictureHalf = 12;   // word: 0 map rows 16-30 next, 1 rows 0-14
constexpr uint32_t kCodes = 16;         // 9 words
constexpr uint32_t kFadeWait = 34;      // word
constexpr uint32_t kFadeStarted = 36;   // word
constexpr uint32_t kPanelWait = 38;     // word
constexpr uint32_t kOnce = 40;          // byte: bit 0
constexpr uint32_t kLastCount = 41;     // byte

constexpr uint32_t stage_short_clear = 4, stage_last_clear = 5;
constexpr uint32_t show_cover_at = 189;
constexpr uint32_t map_rows_16 = 0x70084C, map_rows_16_b = 0x700840;
constexpr uint32_t map_rows_0 = 0x70004C, map_rows_0_b = 0x700040;
constexpr uint32_t ram_play_ram = 0x104492;  // from over ram_play_inputs up to the palette buffer: cleared
constexpr uint32_t play_ram_words = (ram_palette_buffer - ram_play_ram) / 2;
constexpr uint32_t sound_clear_music = 0x80000009;

struct BonusSources {
    uint32_t record, tag, extend, lives, stock, gauge, counter;
};
constexpr BonusSources kBonus[2] = {
    {ram_player1, 0x102400, ram_extend_p1, ram_lives_p1, 0x102552, ram_player1 + 70, ram_bonus_counter_p1},
    {ram_player2, 0x102404, ram_extend_p1 + 4, ram_lives_p2, 0x102554, ram_player2 + 70, ram_bonus_counter_p1 + 2},
};
}  // namespace

// Slots 4, 1, 5 and 6, then 7-54; the play's work RAM and the tile layers
// are cleared.
static void kill_play() {
    const int8_t first[4] = {slot_spawner, slot_stage, 5, 6};
    for (int8_t s : first) {
        put(D[0], moveq(s));       // moveq   #s,d0
        JSR(0x001340, kill_task);  // jsr     kill_task
    }
    put(D[0], moveq(7));   // moveq   #7,d0
    put(D[7], moveq(47));  // moveq   #47,d7
    do {
        JSR(0x001350, kill_task);               // jsr     kill_task
        put<W>(D[0], add<W>(1, D[0]));          // addq.w  #1,d0
    } while (dbra(D[7]));                       // dbra    d7,.kill
    A[0] = ram_play_ram;                        // lea     $104492,a0
    put<W>(D[0], move<W>(play_ram_words - 1));  // move.w  #19599,d0
    do {
        clr<W>(postinc(A[0]));    // clr.w   (a0)+
    } while (dbra(D[0]));         // dbra    d0,.clear
    JSR(0x001370, clear_layers);  // jsr     clear_layers
}

// The clear's palette fade, once no other fade runs.
static void fade_start() {
    tst<W>(rd<W>(ram_fade_ctl));                 // tst.w   ram_fade_ctl
    if (cc_ne()) RTS();                          // bne.s   .later
    wr<W>(A[5] + kFadeStarted, move<W>(1));      // move.w  #1,36(a5)
    put<W>(D[0], move<W>(rd<W>(ram_stage_id)));  // move.w  ram_stage_id,d0
    put<W>(D[0], add<W>(D[0], D[0]));            // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));            // add.w   d0,d0
    A[0] = rom_clear_palettes;                   // lea     rom_stage_clear_palettes,a0
    A[0] = rd<L>(A[0] + sext<W>(D[0]));          // movea.l 0(a0,d0.w),a0
    TAIL(m68k_0013AE);                           // bra.w   m68k_0013AE
}

// The next stage: players released, stage number and id, palette reload,
// the slot freed and the draw task and stage controller started.
static void end_of_clear() {
    tst<W>(rd<W>(ram_player1));    // tst.w   $10270a
    if (cc_ne()) {                 // beq.s   .player2
        clr<L>(ram_player1 + 48);  // clr.l   $10273a
        clr<B>(ram_player1 + 62);  // clr.b   $102748
    }
    tst<W>(rd<W>(ram_player2));    // tst.w   $10275a
    if (cc_mi()) {                 // bpl.s   .stage
        clr<L>(ram_player2 + 48);  // clr.l   $10278a
        clr<B>(ram_player2 + 62);  // clr.b   $102798
    }
    clr<W>(ram_102564);                                  // clr.w   $102564
    rmw<W>(ram_stage_number, add<W>, 1);                 // addq.w  #1,ram_stage_number
    A[0] = rd<L>(ram_stage_order_ptr);                   // movea.l ram_stage_order_ptr,a0
    wr<W>(ram_stage_id, move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,ram_stage_id
    wr<L>(ram_stage_order_ptr, move<L>(A[0]));           // move.l  a0,ram_stage_order_ptr
    rmw<B>(ram_game_flags, and_<B>, 0xFC);               // andi.b  #$fc,$102408
    JSR(0x001676, clear_layers);                         // jsr     clear_layers
    wr<W>(ram_palette_reload, move<W>(0x0101));          // move.w  #$101,$1016d0
    wr<L>(ram_palette_reload + 8, move<L>(0x60006000));  // move.l  #$60006000,$1016d8
    clr<L>(A[5]);                                        // clr.l   (a5)
    wr<W>(ram_spawn_hold, move<W>(0x0080));              // move.w  #$80,ram_spawn_hold
    put(D[0], moveq(slot_draw));                         // moveq   #55,d0
    JSR(0x001690, create_task);                          // jsr     create_task
    put(D[0], moveq(slot_stage));                        // moveq   #1,d0
    TAIL(m68k_001694);                                   // runs on into m68k_001694
}

// A picture of the show: 21 columns of 15 entries from A with code word W,
// then 16 columns from B with W + 0x2D and the 0xBF top byte.
static void picture(uint32_t a, uint32_t b, bool second_block) {
    A[0] = a;                            // lea     a,a0
    put(D[0], move<L>(0xFF000000));      // move.l  #$ff000000,d0
    put<W>(D[0], move<W>(rd<W>(A[1])));  // move.w  (a1),d0
    put(D[2], moveq(20));                // moveq   #20,d2
    put(D[3], moveq(14));                // moveq   #14,d3
    JSR(0x0014D6, fill_tile_block);      // jsr     fill_tile_block
    if (!second_block) return;
    A[0] = b;                            // lea     b,a0
    put(D[0], move<L>(0xBF000000));      // move.l  #$bf000000,d0
    put<W>(D[0], move<W>(rd<W>(A[1])));  // move.w  (a1),d0
    put<W>(D[0], add<W>(0x2D, D[0]));    // addi.w  #$2d,d0
    put(D[2], moveq(15));                // moveq   #15,d2
    put(D[3], moveq(14));                // moveq   #14,d3
    JSR(0x0014F2, fill_tile_block);      // jsr     fill_tile_block
}

// The show's first frame: the play ends, the order of the nine pictures
// is drawn by lot and the first picture goes up.
static void show_start() {
    HELPER(kill_play());
    clr<L>(A[5] + kPicture);                                                // clr.l   8(a5)
    wr<W>(A[5] + kPictureTimer, move<W>(rd<W>(rom_clear_picture_delays)));  // move.w $12f4,10(a5)
    JSR(0x001420, random_byte);                                             // jsr     random_byte
    put<W>(D[0], add<W>(7, D[0]));                                          // addq.w  #7,d0
    put(D[0], and_<L>(15, D[0]));                                           // andi.l  #15,d0
    DIVU_NONZERO(D[0], 5);                                                  // divu.w  #5,d0
    put(D[0], swap(D[0]));                                                  // swap    d0
    put(D[2], mulu(24, D[0]));                                              // mulu.w  #24,d0 (into d2)
    JSR(0x00143C, random_byte_b);                                           // jsr     random_byte_b
    put<W>(D[0], and_<W>(7, D[0]));                                         // andi.w  #7,d0
    put<W>(D[0], add<W>(D[2], D[0]));                                       // add.w   d2,d0
    A[0] = rom_clear_picture_orders;                                        // lea     rom_clear_picture_orders,a0
    adda_w(A[0], D[0]);                                                     // adda.w  d0,a0
    A[1] = A[5] + kCodes;                                                   // lea     16(a5),a1
    A[2] = rom_clear_picture_codes - 2;                                     // lea     rom_clear_picture_codes-2,a2
    put(D[1], moveq(8));                                                    // moveq   #8,d1
    do {
        put<B>(D[0], move<B>(rd<B>(postinc(A[0]))));                 // move.b  (a0)+,d0
        put<W>(D[0], ext<W>(D[0]));                                  // ext.w   d0
        put<W>(D[0], add<W>(D[0], D[0]));                            // add.w   d0,d0
        wr<W>(postinc(A[1]), move<W>(rd<W>(A[2] + sext<W>(D[0]))));  // move.w 0(a2,d0.w),(a1)+
    } while (dbra(D[1]));                                            // dbra    d1,.order
    A[1] = A[5] + kCodes;                                            // lea     16(a5),a1
    HELPER(picture(map_rows_16, 0, false));
    put<W>(D[0], move<W>(0x4000));           // move.w  #$4000,d0
    put(D[1], moveq(10));                    // moveq   #10,d1
    JSR(0x0014B0, add_layer_step);           // jsr     add_layer_step
    wr<W>(A[5] + kPictureHalf, move<W>(1));  // move.w  #1,12(a5)
    wr<W>(A[5] + kPicture, move<W>(1));      // move.w  #1,8(a5)
    rmw<B>(A[5] + kFlags, bset<B>, 2);       // bset    #2,2(a5)
}

// One frame of the show's picture steps; step 9 only loads the last delay.
// Kept as the game does it: the index has no bound of its own, the
// countdown of the show ends it.
static void picture_step() {
    put<W>(D[1], move<W>(rd<W>(A[5] + kPicture)));  // move.w  8(a5),d1
    rmw<W>(A[5] + kPictureTimer, sub<W>, 1);        // subq.w  #1,10(a5)
    if (cc_ne()) return;                            // bne.s   .done
    cmp<W>(9, D[1]);                                // cmpi.w  #9,d1
    if (cc_ne()) {                                  // beq.s   .delay
        put<W>(D[0], move<W>(D[1]));                // move.w  d1,d0
        put<W>(D[0], add<W>(D[0], D[0]));           // add.w   d0,d0
        A[1] = A[5] + kCodes;                       // lea     16(a5),a1
        adda_w(A[1], D[0]);                         // adda.w  d0,a1
        push(move<W>(D[1]));                        // move.w  d1,-(sp)
        tst<W>(rd<W>(A[5] + kPictureHalf));         // tst.w   12(a5)
        const bool low = cc_eq();
        if (low) HELPER(picture(map_rows_16, map_rows_16_b, true));  // bne.s / rows 16-30
        else HELPER(picture(map_rows_0, map_rows_0_b, true));        // rows 0-14
        put<W>(D[1], move<W>(pop<W>()));                             // move.w  (sp)+,d1
        if (low) {
            put<W>(D[0], move<W>(0x4000));           // move.w  #$4000,d0
            push(move<W>(D[1]));                     // move.w  d1,-(sp)
            put(D[1], moveq(10));                    // moveq   #10,d1
            JSR(0x001580, add_layer_step);           // jsr     add_layer_step
            put<W>(D[1], move<W>(pop<W>()));         // move.w  (sp)+,d1
            wr<W>(A[5] + kPictureHalf, move<W>(1));  // move.w  #1,12(a5)
        } else {
            JSR(0x001592, clear_layer_scroll);  // jsr     clear_layer_scroll
            clr<W>(A[5] + kPictureHalf);        // clr.w   12(a5)
        }
    }
    put<W>(D[0], move<W>(D[1]));                                        // move.w  d1,d0
    put<W>(D[0], add<W>(1, D[0]));                                      // addq.w  #1,d0
    wr<W>(A[5] + kPicture, move<W>(D[0]));                              // move.w  d0,8(a5)
    put<W>(D[1], add<W>(D[1], D[1]));                                   // add.w   d1,d1
    A[0] = rom_clear_picture_delays;                                    // lea     rom_clear_picture_delays,a0
    wr<W>(A[5] + kPictureTimer, move<W>(rd<W>(A[0] + sext<W>(D[1]))));  // move.w 0(a0,d1.w),10(a5)
}

static void full_clear() {
    tst<W>(rd<W>(A[5] + kFadeWait));         // tst.w   34(a5)
    if (cc_ne()) {                           // beq.s   .wait
        tst<W>(rd<W>(A[5] + kFadeStarted));  // tst.w   36(a5)
        if (cc_eq()) {                       // bne.s   .count
            fade_start();
            return;
        }
        rmw<W>(A[5] + kFadeWait, sub<W>, 1);    // subq.w  #1,34(a5)
        if (cc_ne()) RTS();                     // bne.s   .done
        JSR(0x00137C, sound_stop_effects);      // jsr     sound_stop_effects
        put(D[0], move<L>(sound_clear_music));  // move.l  #$80000009,d0
        TAIL(m68k_001384);                      // runs on into m68k_001384
    }
    tst<W>(rd<W>(A[5] + kShowWait));          // tst.w   4(a5)
    if (cc_ne()) {                            // beq.s   .show
        rmw<W>(A[5] + kShowWait, sub<W>, 1);  // subq.w  #1,4(a5)
        RTS();                                // rts
    }
    tst<W>(rd<W>(A[5] + kShowCount));  // tst.w   6(a5)
    if (cc_eq()) {                     // bne.s   .count_show
        end_of_clear();
        return;
    }
    rmw<W>(A[5] + kShowCount, sub<W>, 1);             // subq.w  #1,6(a5)
    cmp<W>(show_cover_at, rd<W>(A[5] + kShowCount));  // cmpi.w  #189,6(a5)
    if (cc_eq()) {                                    // bne.s   .first
        A[0] = rom_clear_cover_palette;               // lea     $1a16,a0
        JSR(0x0013F2, palette_fade_start);            // jsr     palette_fade_start
        wr<W>(ram_panel_flags, move<W>(1));           // move.w  #1,$101294
        wr<W>(ram_panel_flags + 2, move<W>(1));       // move.w  #1,$101296
        clr<L>(0x10DD08);                             // clr.l   $10dd08
        clr<L>(0x10DD0C);                             // clr.l   $10dd0c
        clr<W>(ram_game_active);                      // clr.w   ram_game_active
    }
    btst<B>(2, rd<B>(A[5] + kFlags));   // btst    #2,2(a5)
    if (cc_eq()) HELPER(show_start());  // bne.s   .step
    HELPER(picture_step());
    RTS();  // rts
}

static void short_clear() {
    tst<W>(rd<W>(A[5] + kFadeWait));         // tst.w   34(a5)
    if (cc_ne()) {                           // beq.s   .panel
        tst<W>(rd<W>(A[5] + kFadeStarted));  // tst.w   36(a5)
        if (cc_eq()) {                       // bne.s   .count
            fade_start();
            return;
        }
        rmw<W>(A[5] + kFadeWait, sub<W>, 1);  // subq.w  #1,34(a5)
        RTS();                                // rts
    }
    rmw<B>(A[5] + kOnce, bset<B>, 0);                       // bset    #0,40(a5)
    if (cc_eq()) wr<W>(ram_sprite_block, move<W>(0x8000));  // bne.s / move.w #$8000,$1025b4
    rmw<W>(A[5] + kPanelWait, sub<W>, 1);                   // subq.w  #1,38(a5)
    if (cc_ne()) RTS();                                     // bne.s   .done
    HELPER(kill_play());
    end_of_clear();
}

// D2 := the BCD value of D0.w (bin_to_bcd), for a bonus line.
static void bonus_add(int p, uint32_t ret_bcd, uint32_t ret_add, int digits_up) {
    JSR(ret_bcd, bin_to_bcd);                        // jsr     bin_to_bcd
    if (digits_up >= 4) put(D[2], swap(D[2]));       // swap    d2
    if (digits_up == 5) put(D[2], lsl<L>(4, D[2]));  // lsl.l   #4,d2
    if (digits_up == 2) put(D[2], lsl<L>(8, D[2]));  // lsl.l   #8,d2
    put(D[0], move<L>(D[2]));                        // move.l  d2,d0
    if (p == 0) JSR(ret_add, score_add_p1);          // jsr     score_add_p1
    else JSR(ret_add, score_add_p2);                 // jsr     score_add_p2
}

// The end bonuses of a player still in play with no continue taken.
static void bonuses(int p) {
    const BonusSources& s = kBonus[p];
    const uint32_t base = 0x001780 + 0x50 * static_cast<uint32_t>(p);
    tst<W>(rd<W>(s.record));                                         // tst.w   record
    if (cc_eq()) return;                                             // beq.s   .next
    cmp<W>(40, rd<W>(s.tag));                                        // cmpi.w  #40,tag
    if (cc_ne()) return;                                             // bne.s   .next
    wr<L>(s.extend, move<L>(0x0000FFFF));                            // move.l  #$ffff,extend
    put<W>(D[0], move<W>(rd<W>(s.lives)));                           // move.w  lives,d0
    if (cc_ne()) HELPER(bonus_add(p, base + 0x0A, base + 0x14, 5));  // beq.s / lives x 100000
    put<W>(D[0], move<W>(rd<W>(s.stock)));                           // move.w  stock,d0
    if (cc_ne()) {                                                   // beq.s   .gauge
        put<W>(D[1], move<W>(D[0]));                                 // move.w  d0,d1
        put<W>(D[0], lsl<W>(2, D[0]));                               // lsl.w   #2,d0
        put<W>(D[0], add<W>(D[1], D[0]));                            // add.w   d1,d0  (x 5)
        HELPER(bonus_add(p, base + 0x24, base + 0x2C, 4));
    }
    put<W>(D[0], move<W>(rd<W>(s.gauge)));  // move.w  gauge,d0
    if (cc_ne()) {                          // beq.s   .counter
        put<W>(D[0], lsr<W>(2, D[0]));      // lsr.w   #2,d0
        HELPER(bonus_add(p, base + 0x36, base + 0x3E, 2));
    }
    put<W>(D[0], move<W>(rd<W>(s.counter)));  // move.w  counter,d0
    if (cc_ne()) {                            // beq.s   .next
        put<W>(D[1], move<W>(D[0]));          // move.w  d0,d1
        put<W>(D[0], add<W>(D[0], D[0]));     // add.w   d0,d0
        put<W>(D[0], add<W>(D[1], D[0]));     // add.w   d1,d0  (x 3)
        HELPER(bonus_add(p, base + 0x48, base + 0x4E, 2));
    }
}

static void last_clear() {
    rmw<B>(A[5] + kOnce, bset<B>, 0);           // bset    #0,40(a5)
    if (cc_eq()) {                              // bne.s   .slide
        A[0] = rom_last_clear_palette;          // lea     $19ee,a0
        JSR(0x001734, m68k_0018C8);             // jsr     m68k_0018c8
        wr<W>(ram_hud_slide_stop, move<W>(1));  // move.w  #1,$10243e
    }
    cmp<W>(0x0440, rd<W>(ram_hud_x));              // cmpi.w  #$440,$102440
    if (cc_ne()) rmw<W>(ram_hud_x, add<W>, 0x20);  // beq.s / addi.w #$20,$102440
    cmp<W>(0x2580, rd<W>(ram_hud_y));              // cmpi.w  #$2580,$102442
    if (cc_ne()) rmw<W>(ram_hud_y, add<W>, 0xA0);  // beq.s / addi.w #$a0,$102442
    tst<B>(rd<B>(A[5] + kLastCount));              // tst.b   41(a5)
    if (cc_eq()) {                                 // bne.s   .count
        HELPER(kill_play());
        rmw<W>(ram_stage_number, add<W>, 1);    // addq.w  #1,ram_stage_number
        rmw<B>(ram_game_flags, and_<B>, 0xFC);  // andi.b  #$fc,$102408
        clr<W>(A[5]);                           // clr.w   (a5)
        put(D[0], moveq(slot_mode));            // moveq   #59,d0
        JSR(0x001888, kill_task);               // jsr     kill_task
        put(D[0], moveq(slot_ending));          // moveq   #58,d0
        TAIL(m68k_001890);                      // runs on into m68k_001890
    }
    rmw<B>(A[5] + kLastCount, sub<B>, 1);             // subq.b  #1,41(a5)
    cmp<B>(7, rd<B>(A[5] + kLastCount));              // cmpi.b  #7,41(a5)
    if (cc_eq()) wr<W>(ram_panel_flags, move<W>(1));  // bne.s / move.w #1,$101294
    tst<B>(rd<B>(A[5] + kLastCount));                 // tst.b   41(a5)
    if (cc_ne()) RTS();                               // bne.s   .done
    HELPER(bonuses(0));
    HELPER(bonuses(1));
    RTS();  // rts
}

GAME_ROUTINE(0x001308, stage_clear_task) {
    rmw<B>(A[5] + kFlags, bset<B>, 0);            // bset    #0,2(a5)
    if (cc_eq()) {                                // bne.s   .form
        rmw<B>(ram_game_flags, bset<B>, 1);       // bset    #1,$102408
        clr<W>(ram_pan_offset);                   // clr.w   ram_pan_offset
        clr<W>(ram_pan_step);                     // clr.w   ram_pan_step
        wr<W>(A[5] + kShowWait, move<W>(30));     // move.w  #30,4(a5)
        wr<W>(A[5] + kShowCount, move<W>(325));   // move.w  #325,6(a5)
        wr<W>(A[5] + kFadeWait, move<W>(32));     // move.w  #32,34(a5)
        clr<W>(A[5] + kFadeStarted);              // clr.w   36(a5)
        wr<W>(A[5] + kPanelWait, move<W>(32));    // move.w  #32,38(a5)
        wr<B>(A[5] + kOnce, move<B>(0));          // move.b  #0,40(a5)
        wr<B>(A[5] + kLastCount, move<B>(0x80));  // move.b  #$80,41(a5)
    }
    put<W>(D[0], move<W>(rd<W>(ram_stage_number)));  // move.w  ram_stage_number,d0
    cmp<W>(stage_short_clear, D[0]);                 // cmpi.w  #4,d0
    if (cc_eq()) {                                   // bne.s   .last
        short_clear();
        return;
    }
    cmp<W>(stage_last_clear, D[0]);  // cmpi.w  #5,d0
    if (cc_eq()) {                   // bne.s   .full
        last_clear();
        return;
    }
    full_clear();
}

GAME_ROUTINE(0x001384, m68k_001384) {
    TAIL(sound_request);  // jmp     sound_request
}

GAME_ROUTINE(0x0013AE, m68k_0013AE) {
    TAIL(palette_fade_start);  // jmp     palette_fade_start
}

GAME_ROUTINE(0x001694, m68k_001694) {
    TAIL(create_task);  // jmp     create_task
}

GAME_ROUTINE(0x001816, m68k_001816) {
    TAIL(score_add_p2);  // jmp     score_add_p2
}

GAME_ROUTINE(0x001890, m68k_001890) {
    TAIL(create_task);  // jmp     create_task
}

GAME_ROUTINE(0x0018C8, m68k_0018C8) {
    TAIL(palette_fade_start);  // jmp     palette_fade_start
}

}  // namespace game
