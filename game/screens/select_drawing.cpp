// The drawing of the player-select screen: per frame the choice windows and
// labels, the confirm sprites and panels that grow after a confirm, each
// taking player's panel with its squash animation, the choices nobody has
// taken, the absent players' prompts and the three-digit countdown; and the
// tile blocks of the chosen ship's pictures on layers 1 and 2. Axis-B
// positions follow the demonstration's scroll distances (+182 for what
// scrolls with layer 1, +184 for layer 2), which are 0 while players choose.
#include "game/library/records.h"
#include "game/routine.h"
#include "game/screens/select_drawing_records.h"

namespace game {
using namespace k68;

namespace {

using namespace select_draw;

constexpr uint32_t kConfirmZoomFull = 0x0100;

// What differs between the two players' confirm sprites and panels.
struct ConfirmSide {
    uint32_t zoom;    // offset of the confirm zoom
    uint16_t code;    // sprite code
    uint16_t base_b;  // axis B for k = 0
    bool b_grows;     // axis B = base + 56k (player 1) or base - 56k (player 2)
};

constexpr ConfirmSide kConfirmSpriteP1{select_rec::zoom_p1, 0x0EEE, 0x01C0, true};
constexpr ConfirmSide kConfirmSpriteP2{select_rec::zoom_p2, 0x0F18, 0x1E40, false};
constexpr ConfirmSide kConfirmPanelP1{select_rec::zoom_p1, 0x0E70, 0x0200, true};
constexpr ConfirmSide kConfirmPanelP2{select_rec::zoom_p2, 0x0EAF, 0x1E40, false};

// Per-player values of select_screen_draw.
struct DrawSide {
    uint32_t in_byte;      // byte whose bit 0 says the player takes part
    uint32_t confirmed;    // byte
    uint32_t squash;       // word
    uint32_t zoom;         // word
    uint32_t cursor;       // word
    uint32_t anim_timer;   // byte
    uint32_t anim_step;    // byte
    uint32_t anim_frame;   // word
    uint32_t panel_frame;  // byte
    uint16_t frame_add;    // added to the frame counter for the panel frame
    uint32_t window_b;     // D2 of select_choice_window
    uint32_t panel_attr;   // D3 of select_player_panel
    uint32_t ret_window, ret_confirm_sprite, ret_art, ret_label, ret_confirm_panel, ret_panel;
};

constexpr DrawSide kDrawP1{select_rec::taking_p1,
                           select_rec::confirmed_p1,
                           select_rec::squash_p1,
                           select_rec::zoom_p1,
                           select_rec::cursor_p1,
                           select_rec::anim_timer_p1,
                           select_rec::anim_step_p1,
                           select_rec::anim_frame_p1,
                           select_rec::panel_frame_p1,
                           0x0000,
                           0x08800800,
                           0x34301530,
                           0x042B20,
                           0x042B24,
                           0x042B2E,
                           0x042BC2,
                           0x042BC6,
                           0x042BF0};
constexpr DrawSide kDrawP2{select_rec::taking_p2,
                           select_rec::confirmed_p2,
                           select_rec::squash_p2,
                           select_rec::zoom_p2,
                           select_rec::cursor_p2,
                           select_rec::anim_timer_p2,
                           select_rec::anim_step_p2,
                           select_rec::anim_frame_p2,
                           select_rec::panel_frame_p2,
                           0x0010,
                           0x2BC02C00,
                           0x34301430,
                           0x042B48,
                           0x042B4C,
                           0x042B56,
                           0x042BD0,
                           0x042BD4,
                           0x042C0C};

}  // namespace

// A table entry indexed by a word register, sign-extended as (pc,dn.w) does.
static uint32_t index_w(uint32_t base, uint32_t reg) { return base + static_cast<uint32_t>(sext<W>(reg)); }

// After a confirm: the squash shrinks by 8 to 0, the confirm zoom grows by 8
// to 0x0100.
static void confirm_grow(const DrawSide& p) {
    tst<B>(rd<B>(A[6] + p.confirmed));                // tst.b   confirmed(a6)
    if (cc_eq()) return;                              // beq.s   .next
    tst<W>(rd<W>(A[6] + p.squash));                   // tst.w   squash(a6)
    if (cc_ne()) rmw<W>(A[6] + p.squash, sub<W>, 8);  // beq.s / subq.w #8,squash(a6)
    cmp<W>(kConfirmZoomFull, rd<W>(A[6] + p.zoom));   // cmpi.w  #$100,zoom(a6)
    if (cc_ne()) rmw<W>(A[6] + p.zoom, add<W>, 8);    // beq.s / addq.w #8,zoom(a6)
}

// The choice window, the confirm sprite and, on the frame after a variant
// change, the layer-1 picture of one taking player.
static void draw_choice_window(const DrawSide& p) {
    btst<B>(0, rd<B>(A[6] + p.in_byte));            // btst    #0,in(a6)
    if (cc_eq()) return;                            // beq.s   .next
    put(D[2], move<L>(p.window_b));                 // move.l  #window_b,d2
    put<W>(D[7], move<W>(rd<W>(A[6] + p.cursor)));  // move.w  cursor(a6),d7
    put<W>(D[7], add<W>(D[7], D[7]));               // add.w   d7,d7
    BSR(p.ret_window, select_choice_window);        // bsr.w   select_choice_window
    if (p.in_byte == select_rec::taking_p1) {
        BSR(p.ret_confirm_sprite, select_confirm_sprite_p1);  // bsr.w   select_confirm_sprite_p1
    } else {
        BSR(p.ret_confirm_sprite, select_confirm_sprite_p2);  // bsr.w   select_confirm_sprite_p2
    }
    tst<W>(rd<W>(A[6] + select_rec::variant_count));  // tst.w   4(a6)
    if (cc_ne()) return;                              // bne.s   .next
    if (p.in_byte == select_rec::taking_p1) {
        BSR(p.ret_art, select_choice_art_p1);  // bsr.w   select_choice_art_p1
    } else {
        BSR(p.ret_art, select_choice_art_p2);  // bsr.w   select_choice_art_p2
    }
}

// The panel frame from the frame counter, and the animation step: every
// third frame while choosing, every frame once confirmed.
static void animate_panel(const DrawSide& p) {
    put<W>(D[0], move<W>(rd<W>(ram_frame_counter)));                  // move.w  ram_frame_counter,d0
    if (p.frame_add != 0) put<W>(D[0], add<W>(p.frame_add, D[0]));    // addi.w  #$10,d0
    put<W>(D[0], and_<W>(0x001E, D[0]));                              // andi.w  #$1e,d0
    put<W>(D[1], move<W>(D[0]));                                      // move.w  d0,d1
    put<W>(D[0], lsl<W>(3, D[0]));                                    // lsl.w   #3,d0
    put<W>(D[0], sub<W>(D[1], D[0]));                                 // sub.w   d1,d0
    wr<B>(A[6] + p.panel_frame, move<B>(D[0]));                       // move.b  d0,frame(a6)
    rmw<B>(A[6] + p.anim_timer, sub<B>, 1);                           // subq.b  #1,timer(a6)
    if (cc_cc()) return;                                              // bcc.s   .next
    put(D[0], moveq(2));                                              // moveq   #2,d0
    tst<B>(rd<B>(A[6] + p.confirmed));                                // tst.b   confirmed(a6)
    if (cc_ne()) put(D[0], moveq(0));                                 // beq.s / moveq #0,d0
    wr<B>(A[6] + p.anim_timer, move<B>(D[0]));                        // move.b  d0,timer(a6)
    rmw<B>(A[6] + p.anim_step, add<B>, 2);                            // addq.b  #2,step(a6)
    put(D[0], moveq(0x0E));                                           // moveq   #$e,d0
    put<B>(D[0], and_<B>(rd<B>(A[6] + p.anim_step), D[0]));           // and.b   step(a6),d0
    A[0] = rom_select_anim_frames;                                    // lea     rom_select_anim_frames,a0
    wr<W>(A[6] + p.anim_frame, move<W>(rd<W>(index_w(A[0], D[0]))));  // move.w  0(a0,d0.w),frame(a6)
}

static void draw_label_and_panel(const DrawSide& p) {
    btst<B>(0, rd<B>(A[6] + p.in_byte));  // btst    #0,in(a6)
    if (cc_eq()) return;                  // beq.s   .next
    if (p.in_byte == select_rec::taking_p1) {
        BSR(p.ret_label, select_choice_label_p1);           // bsr.w   select_choice_label_p1
        BSR(p.ret_confirm_panel, select_confirm_panel_p1);  // bsr.w   select_confirm_panel_p1
    } else {
        BSR(p.ret_label, select_choice_label_p2);           // bsr.w   select_choice_label_p2
        BSR(p.ret_confirm_panel, select_confirm_panel_p2);  // bsr.w   select_confirm_panel_p2
    }
}

static void draw_player_panel(const DrawSide& p, uint32_t player) {
    btst<B>(0, rd<B>(A[6] + p.in_byte));            // btst    #0,in(a6)
    if (cc_eq()) return;                            // beq.s   .next
    put(D[0], moveq(static_cast<int8_t>(player)));  // moveq   #player,d0
    put<W>(D[7], move<W>(rd<W>(A[6] + p.cursor)));  // move.w  cursor(a6),d7
    put<W>(D[7], add<W>(D[7], D[7]));               // add.w   d7,d7
    put(D[3], move<L>(p.panel_attr));               // move.l  #attr,d3
    put<W>(D[6], move<W>(rd<W>(A[6] + p.squash)));  // move.w  squash(a6),d6
    put(D[6], swap(D[6]));                          // swap    d6
    put<W>(D[6], move<W>(0x0100));                  // move.w  #$100,d6
    A[1] = A[6] + 2 * player;                       // lea     2*player(a6),a1
    BSR(p.ret_panel, select_player_panel);          // bsr.w   select_player_panel
}

// One sprite of the choices no taking player's cursor is on.
static void draw_unchosen() {
    put(D[0], moveq(0));  // moveq   #0,d0
    do {                  // .choice:
        bool taken = false;
        btst<B>(0, rd<B>(A[6] + select_rec::taking_p1));        // btst    #0,(a6)
        if (cc_ne()) {                                          // beq.s   .p2
            cmp<W>(rd<W>(A[6] + select_rec::cursor_p1), D[0]);  // cmp.w   48(a6),d0
            taken = cc_eq();                                    // beq.s   .next
        }
        if (!taken) {
            btst<B>(0, rd<B>(A[6] + select_rec::taking_p2));        // btst    #0,160(a6)
            if (cc_ne()) {                                          // beq.s   .draw
                cmp<W>(rd<W>(A[6] + select_rec::cursor_p2), D[0]);  // cmp.w   52(a6),d0
                taken = cc_eq();                                    // beq.s   .next
            }
        }
        if (!taken) {
            put<W>(D[7], move<W>(D[0]));                                     // move.w  d0,d7
            put<W>(D[7], add<W>(D[7], D[7]));                                // add.w   d7,d7
            put<W>(D[1], move<W>(rd<W>(index_w(rom_unchosen_x, D[7]))));     // move.w  tbl_x(pc,d7.w),d1
            put<W>(D[2], move<W>(rd<W>(index_w(rom_unchosen_y, D[7]))));     // move.w  tbl_y(pc,d7.w),d2
            put<W>(D[2], sub<W>(rd<W>(A[6] + select_rec::scroll_1), D[2]));  // sub.w   182(a6),d2
            put<W>(D[3], move<W>(0x3430));                                   // move.w  #$3430,d3
            put<W>(D[4], move<W>(rd<W>(index_w(rom_unchosen_code, D[7]))));  // move.w tbl_code(pc,d7.w),d4
            put<W>(D[5], move<W>(0x0402));                                   // move.w  #$402,d5
            JSR(0x042C5A, sprite_put_regs_keep_a0);                          // jsr     sprite_put_regs_keep_a0
        }
        put<W>(D[0], add<W>(1, D[0]));  // .next: addq.w #1,d0
        cmp<W>(3, D[0]);                // cmpi.w  #3,d0
    } while (cc_ne());                  // bne.s   .choice
}

// An absent player's prompt at axis B base - +182.
static void absent_prompt(uint32_t in_byte, uint16_t base_b, uint32_t ret) {
    btst<B>(0, rd<B>(A[6] + in_byte));                               // btst    #0,in(a6)
    if (cc_ne()) return;                                             // bne.s   .next
    put<W>(D[2], move<W>(base_b));                                   // move.w  #base,d2
    put<W>(D[2], sub<W>(rd<W>(A[6] + select_rec::scroll_1), D[2]));  // sub.w   182(a6),d2
    JSR(ret, sprite_put_regs_keep_a0);                               // jsr     sprite_put_regs_keep_a0
}

// The prompt without credits: code 0x0909 + 5 x the animation frame word.
static void frame_prompt(uint32_t frame, uint32_t in_byte, uint16_t base_b, uint32_t ret) {
    put<W>(D[4], move<W>(rd<W>(A[6] + frame)));  // move.w  frame(a6),d4
    put<W>(D[0], move<W>(D[4]));                 // move.w  d4,d0
    put<W>(D[4], lsl<W>(2, D[4]));               // lsl.w   #2,d4
    put<W>(D[4], add<W>(D[0], D[4]));            // add.w   d0,d4
    put<W>(D[4], add<W>(0x0909, D[4]));          // addi.w  #$909,d4
    HELPER(absent_prompt(in_byte, base_b, ret));
}

// With no credits: the 5-tile animation at 0x0909, by the other player's
// animation frame; with credits: the 6-tile one at 0x04E4 (player 2) or
// 0x04B4 (player 1), by the frame counter.
static void draw_absent_players() {
    put<W>(D[1], move<W>(0x46C0));      // move.w  #$46c0,d1
    tst<W>(rd<W>(ram_credits));         // tst.w   ram_credits
    if (cc_eq()) {                      // bne.s   .credits
        put<W>(D[3], move<W>(0x3430));  // move.w  #$3430,d3
        put<W>(D[5], move<W>(0x0105));  // move.w  #$105,d5
        HELPER(frame_prompt(select_rec::anim_frame_p1, select_rec::taking_p2, 0x2400, 0x042C8E));
        HELPER(frame_prompt(select_rec::anim_frame_p2, select_rec::taking_p1, 0x0400, 0x042CA8));
        return;
    }
    put<W>(D[3], move<W>(0x0130));                    // .credits: move.w #$130,d3
    put<W>(D[5], move<W>(0x0106));                    // move.w  #$106,d5
    put<W>(D[0], move<W>(rd<W>(ram_frame_counter)));  // move.w  ram_frame_counter,d0
    put<W>(D[0], and_<W>(0x000E, D[0]));              // andi.w  #$e,d0
    put<W>(D[4], move<W>(D[0]));                      // move.w  d0,d4
    put<W>(D[0], add<W>(D[0], D[0]));                 // add.w   d0,d0
    put<W>(D[0], add<W>(D[4], D[0]));                 // add.w   d4,d0
    put<W>(D[4], move<W>(0x04E4));                    // move.w  #$4e4,d4
    put<W>(D[4], add<W>(D[0], D[4]));                 // add.w   d0,d4
    HELPER(absent_prompt(select_rec::taking_p2, 0x2200, 0x042CCE));
    put<W>(D[4], move<W>(0x04B4));     // move.w  #$4b4,d4
    put<W>(D[4], add<W>(D[0], D[4]));  // add.w   d0,d4
    HELPER(absent_prompt(select_rec::taking_p1, 0x0200, 0x042CE6));
}

// The countdown: timer / 80 as a digit that turns over through four frame
// offsets in the last 8 and the first 8 of its 80 frames, then two small
// digits. While nobody is choosing the timer walks out of a turning zone.
static void draw_timer() {
    put(D[0], moveq(0));                                            // moveq   #0,d0
    put<W>(D[0], move<W>(rd<W>(A[6] + select_rec::timer)));         // move.w  50(a6),d0
    DIVU_NONZERO(D[0], 80);                                         // divu.w  #80,d0
    put<W>(D[1], move<W>(D[0]));                                    // move.w  d0,d1
    put<W>(D[1], add<W>(D[1], D[1]));                               // add.w   d1,d1
    put<W>(D[4], move<W>(rd<W>(index_w(rom_timer_digits, D[1]))));  // move.w  digits(pc,d1.w),d4
    put(D[0], swap(D[0]));                                          // swap    d0
    bool lower = false;
    tst<W>(D[1]);         // tst.w   d1
    if (cc_ne()) {        // beq.s   .upper
        cmp<W>(7, D[0]);  // cmpi.w  #7,d0
        lower = cc_ls();  // bhi.s   .upper
    }
    if (lower) {
        tst<W>(rd<W>(A[6] + select_rec::choosing));                // tst.w   158(a6)
        if (cc_eq()) rmw<W>(A[6] + select_rec::timer, add<W>, 1);  // bne.s / addq.w #1,50(a6)
        put(D[5], moveq(6));                                       // moveq   #6,d5
        put<W>(D[5], and_<W>(D[0], D[5]));                         // and.w   d0,d5
        put<W>(D[4], add<W>(8, D[4]));                             // addq.w  #8,d4
        put<W>(D[4], sub<W>(D[5], D[4]));                          // sub.w   d5,d4
    } else {
        cmp<W>(72, D[0]);                                              // .upper: cmpi.w #72,d0
        if (cc_cc()) {                                                 // bcs.s   .draw
            tst<W>(rd<W>(A[6] + select_rec::choosing));                // tst.w   158(a6)
            if (cc_eq()) rmw<W>(A[6] + select_rec::timer, sub<W>, 1);  // bne.s / subq.w #1,50(a6)
            put<W>(D[5], move<W>(D[0]));                               // move.w  d0,d5
            put<W>(D[5], sub<W>(72, D[5]));                            // subi.w  #72,d5
            put<W>(D[5], and_<W>(6, D[5]));                            // andi.w  #6,d5
            put<W>(D[5], add<W>(2, D[5]));                             // addq.w  #2,d5
            put<W>(D[4], add<W>(D[5], D[4]));                          // add.w   d5,d4
        }
    }
    put<W>(D[1], move<W>(0x41C0));                                   // .draw: move.w #$41c0,d1
    put<W>(D[2], move<W>(0x1B40));                                   // move.w  #$1b40,d2
    put<W>(D[2], sub<W>(rd<W>(A[6] + select_rec::scroll_1), D[2]));  // sub.w   182(a6),d2
    put<W>(D[3], move<W>(0x3430));                                   // move.w  #$3430,d3
    put<W>(D[5], move<W>(0x0201));                                   // move.w  #$201,d5
    JSR(0x042D14, sprite_put_regs_keep_a0);                          // jsr     sprite_put_regs_keep_a0

    tst<W>(rd<W>(A[6] + select_rec::choosing));                 // tst.w   158(a6)
    if (cc_ne()) {                                              // beq.s   .second
        put<W>(D[1], move<W>(D[0]));                            // move.w  d0,d1
        put<W>(D[1], lsr<W>(3, D[1]));                          // lsr.w   #3,d1
        wr<B>(A[6] + select_rec::digit_second, move<B>(D[1]));  // move.b  d1,157(a6)
    }
    put(D[4], moveq(0));                                             // .second: moveq #0,d4
    put<B>(D[4], move<B>(rd<B>(A[6] + select_rec::digit_second)));   // move.b  157(a6),d4
    put<W>(D[4], add<W>(0x08F5, D[4]));                              // addi.w  #$8f5,d4
    put<W>(D[1], move<W>(0x4500));                                   // move.w  #$4500,d1
    put<W>(D[2], move<W>(0x1DC0));                                   // move.w  #$1dc0,d2
    put<W>(D[2], sub<W>(rd<W>(A[6] + select_rec::scroll_1), D[2]));  // sub.w   182(a6),d2
    put<W>(D[5], move<W>(0x0101));                                   // move.w  #$101,d5
    JSR(0x042D34, sprite_put_regs_keep_a0);                          // jsr     sprite_put_regs_keep_a0

    tst<W>(rd<W>(A[6] + select_rec::choosing));               // tst.w   158(a6)
    if (cc_ne()) {                                            // beq.s   .third
        put(D[0], moveq(9));                                  // moveq   #9,d0
        cmp<W>(1, rd<W>(A[6] + select_rec::timer));           // cmpi.w  #1,50(a6)
        if (cc_ne()) {                                        // beq.s   .store
            put<W>(D[0], move<W>(rd<W>(ram_frame_counter)));  // move.w  ram_frame_counter,d0
            put<W>(D[0], and_<W>(0x000F, D[0]));              // andi.w  #$f,d0
            cmp<W>(9, D[0]);                                  // cmpi.w  #9,d0
            if (cc_hi()) put<W>(D[0], sub<W>(6, D[0]));       // bls.s / subq.w #6,d0
        }
        wr<B>(A[6] + select_rec::digit_third, move<B>(D[0]));  // .store: move.b d0,156(a6)
    }
    put(D[4], moveq(0));                                             // .third: moveq #0,d4
    put<B>(D[4], move<B>(rd<B>(A[6] + select_rec::digit_third)));    // move.b  156(a6),d4
    put<W>(D[4], add<W>(0x08FF, D[4]));                              // addi.w  #$8ff,d4
    put<W>(D[1], move<W>(0x3FC0));                                   // move.w  #$3fc0,d1
    put<W>(D[2], move<W>(0x1800));                                   // move.w  #$1800,d2
    put<W>(D[2], sub<W>(rd<W>(A[6] + select_rec::scroll_1), D[2]));  // sub.w   182(a6),d2
    JSR(0x042D4E, sprite_put_regs_keep_a0);                          // jsr     sprite_put_regs_keep_a0
}

GAME_ROUTINE(0x042A4C, select_screen_draw) {
    confirm_grow(kDrawP1);
    confirm_grow(kDrawP2);
    tst<B>(rd<B>(A[6] + select_rec::demo_on));                      // tst.b   176(a6)
    if (cc_eq()) {                                                  // bne.s   .window
        tst<W>(rd<W>(A[6] + select_rec::variant_count));            // tst.w   4(a6)
        if (cc_eq()) {                                              // bne.s   .count
            wr<W>(A[6] + select_rec::variant_count, move<W>(120));  // move.w  #120,4(a6)
        } else {
            rmw<W>(A[6] + select_rec::variant_count, sub<W>, 1);     // .count: subq.w #1,4(a6)
            if (cc_eq()) {                                           // bne.s   .window
                rmw<B>(A[6] + select_rec::variant_low, bchg<B>, 0);  // bchg    #0,3(a6)
                clr<W>(A[6] + select_rec::window_step);              // clr.w   6(a6)
                clr<W>(A[6] + select_rec::window_timer);             // clr.w   8(a6)
            }
        }
    }
    rmw<W>(A[6] + select_rec::window_timer, sub<W>, 1);                // .window: subq.w #1,8(a6)
    if (cc_cs()) {                                                     // bcc.s   .label
        put<W>(D[0], move<W>(rd<W>(A[6] + select_rec::window_step)));  // move.w  6(a6),d0
        put<W>(D[0], add<W>(4, D[0]));                                 // addq.w  #4,d0
        tst<W>(rd<W>(A[6] + select_rec::variant));                     // tst.w   2(a6)
        if (cc_ne()) {                                                 // beq.s   .variant_a
            wr<W>(A[6] + select_rec::window_timer, move<W>(1));        // move.w  #1,8(a6)
            put<W>(D[0], and_<W>(0x003F, D[0]));                       // andi.w  #$3f,d0
        } else {
            wr<W>(A[6] + select_rec::window_timer, move<W>(2));  // .variant_a: move.w #2,8(a6)
            put<W>(D[0], and_<W>(0x001F, D[0]));                 // andi.w  #$1f,d0
        }
        wr<W>(A[6] + select_rec::window_step, move<W>(D[0]));  // move.w  d0,6(a6)
    }
    rmw<W>(A[6] + select_rec::label_timer, sub<W>, 1);                               // .label: subq.w #1,12(a6)
    if (cc_cs()) {                                                                   // bcc.s   .players
        wr<W>(A[6] + select_rec::label_timer, move<W>(1));                           // move.w  #1,12(a6)
        rmw<B>(A[6] + select_rec::label_count, add<B>, 1);                           // addq.b  #1,10(a6)
        put(D[0], moveq(6));                                                         // moveq   #6,d0
        put<B>(D[0], and_<B>(rd<B>(A[6] + select_rec::label_count), D[0]));          // and.b   10(a6),d0
        A[0] = rom_label_offsets;                                                    // lea     rom_label_offsets,a0
        wr<B>(A[6] + select_rec::label_frame, move<B>(rd<B>(index_w(A[0], D[0]))));  // move.b 0(a0,d0.w),11(a6)
    }
    HELPER(draw_choice_window(kDrawP1));
    HELPER(draw_choice_window(kDrawP2));
    animate_panel(kDrawP1);
    animate_panel(kDrawP2);
    HELPER(draw_label_and_panel(kDrawP1));
    HELPER(draw_label_and_panel(kDrawP2));
    HELPER(draw_player_panel(kDrawP1, 0));
    HELPER(draw_player_panel(kDrawP2, 1));
    HELPER(draw_unchosen());
    HELPER(draw_absent_players());
    HELPER(draw_timer());
    andi_ccr(0xFE);  // andi    #$fe,ccr
    RTS();           // rts
}

// ---- Choice labels and windows ----------------------------------------------

// The label of the choice whose word index is in D7 (not yet doubled), at
// axis B D2 - +184.
static void choice_label_common() {
    put<W>(D[2], sub<W>(rd<W>(A[6] + select_rec::scroll_2), D[2]));  // sub.w   184(a6),d2
    put<W>(D[7], add<W>(D[7], D[7]));                                // add.w   d7,d7
    put<W>(D[4], move<W>(rd<W>(index_w(rom_label_codes, D[7]))));    // move.w  labels(pc,d7.w),d4
    put<W>(D[1], move<W>(0x2400));                                   // move.w  #$2400,d1
    put<W>(D[3], move<W>(0x3420));                                   // move.w  #$3420,d3
    put<W>(D[5], move<W>(0x0204));                                   // move.w  #$204,d5
    TAIL(m68k_0438C6);
}

GAME_ROUTINE(0x04389E, select_choice_label_p1) {
    put<W>(D[2], move<W>(0x0200));                               // move.w  #$200,d2
    put<W>(D[7], move<W>(rd<W>(A[6] + select_rec::cursor_p1)));  // move.w  48(a6),d7
    choice_label_common();                                       // bra.s   .common
}

GAME_ROUTINE(0x0438A8, select_choice_label_p2) {
    put<W>(D[2], move<W>(0x2A00));                               // move.w  #$2a00,d2
    put<W>(D[7], move<W>(rd<W>(A[6] + select_rec::cursor_p2)));  // move.w  52(a6),d7
    choice_label_common();
}

GAME_ROUTINE(0x0438C6, m68k_0438C6) { TAIL(sprite_put_regs_keep_a0); }

// D2 = the two axis-B positions (high word the second sprite), D7 = choice
// x 2: the window frame of the choice, animated by +6, and the label frame
// beside it by +11, placed by the display variant.
GAME_ROUTINE(0x0438D2, select_choice_window) {
    put<W>(D[2], sub<W>(rd<W>(A[6] + select_rec::scroll_1), D[2]));         // sub.w   182(a6),d2
    put(D[2], swap(D[2]));                                                  // swap    d2
    put<W>(D[2], sub<W>(rd<W>(A[6] + select_rec::scroll_1), D[2]));         // sub.w   182(a6),d2
    put(D[2], swap(D[2]));                                                  // swap    d2
    put<W>(D[5], move<W>(0x0202));                                          // move.w  #$202,d5
    tst<W>(rd<W>(A[6] + select_rec::variant));                              // tst.w   2(a6)
    if (cc_eq()) {                                                          // bne.s   .variant_b
        put<W>(D[1], move<W>(0x1600));                                      // move.w  #$1600,d1
        put<W>(D[3], move<W>(0x1630));                                      // move.w  #$1630,d3
        put<W>(D[4], move<W>(rd<W>(index_w(rom_window_codes_a, D[7]))));    // move.w  win_a(pc,d7.w),d4
        put<W>(D[4], add<W>(rd<W>(A[6] + select_rec::window_step), D[4]));  // add.w   6(a6),d4
        JSR(0x04390A, sprite_put_regs_keep_a0);                             // jsr     sprite_put_regs_keep_a0
        put(D[2], swap(D[2]));                                              // swap    d2
        put<W>(D[1], move<W>(0x0F80));                                      // move.w  #$f80,d1
        put<W>(D[3], move<W>(0x3430));                                      // move.w  #$3430,d3
        put(D[4], moveq(0));                                                // moveq   #0,d4
        put<B>(D[4], move<B>(rd<B>(A[6] + select_rec::label_frame)));       // move.b  11(a6),d4
        put<W>(D[4], add<W>(0x0A60, D[4]));                                 // addi.w  #$a60,d4
        TAIL(m68k_043916);
    }
    put<W>(D[1], move<W>(0x0A00));                                      // .variant_b: move.w #$a00,d1
    put<W>(D[3], move<W>(0x1630));                                      // move.w  #$1630,d3
    put<W>(D[4], move<W>(rd<W>(index_w(rom_window_codes_b, D[7]))));    // move.w  win_b(pc,d7.w),d4
    put<W>(D[4], add<W>(rd<W>(A[6] + select_rec::window_step), D[4]));  // add.w   6(a6),d4
    JSR(0x043942, sprite_put_regs_keep_a0);                             // jsr     sprite_put_regs_keep_a0
    put(D[2], swap(D[2]));                                              // swap    d2
    put<W>(D[1], move<W>(0x0380));                                      // move.w  #$380,d1
    put<W>(D[3], move<W>(0x3430));                                      // move.w  #$3430,d3
    put(D[4], moveq(0));                                                // moveq   #0,d4
    put<B>(D[4], move<B>(rd<B>(A[6] + select_rec::label_frame)));       // move.b  11(a6),d4
    put<W>(D[4], add<W>(0x0A74, D[4]));                                 // addi.w  #$a74,d4
    TAIL(m68k_04394E);
}

GAME_ROUTINE(0x043916, m68k_043916) { TAIL(sprite_put_regs_keep_a0); }
GAME_ROUTINE(0x04394E, m68k_04394E) { TAIL(sprite_put_regs_keep_a0); }

// ---- Confirm sprites and panels ---------------------------------------------

// D6 := z : z from the side's confirm zoom, D0 := k = 64 - z / 4 and D2 :=
// the axis B before the scroll; false when z is 0 (nothing drawn).
static bool confirm_start(const ConfirmSide& c) {
    put<W>(D[6], move<W>(rd<W>(A[6] + c.zoom)));      // move.w  zoom(a6),d6
    if (cc_eq()) return false;                        // beq.s   .none
    put<W>(D[0], move<W>(D[6]));                      // move.w  d6,d0
    put(D[6], swap(D[6]));                            // swap    d6
    put<W>(D[6], move<W>(D[0]));                      // move.w  d0,d6
    put<W>(D[0], lsr<W>(2, D[0]));                    // lsr.w   #2,d0
    put(D[1], moveq(64));                             // moveq   #64,d1
    put<W>(D[1], sub<W>(D[0], D[1]));                 // sub.w   d0,d1
    put<W>(D[0], move<W>(D[1]));                      // move.w  d1,d0
    put(D[0], mulu(56, D[0]));                        // mulu.w  #56,d0
    put<W>(D[2], move<W>(c.base_b));                  // move.w  #base,d2
    if (c.b_grows) put<W>(D[2], add<W>(D[0], D[2]));  // add.w   d0,d2
    else put<W>(D[2], sub<W>(D[0], D[2]));            // sub.w   d0,d2
    put<W>(D[4], move<W>(c.code));                    // move.w  #code,d4
    return true;
}

// D0 := k = 64 - z / 4 from D6.w.
static void confirm_k() {
    put<W>(D[1], move<W>(D[6]));       // move.w  d6,d1
    put<W>(D[1], lsr<W>(2, D[1]));     // lsr.w   #2,d1
    put(D[0], moveq(64));              // moveq   #64,d0
    put<W>(D[0], sub<W>(D[1], D[0]));  // sub.w   d1,d0
}

GAME_ROUTINE(0x043968, select_confirm_sprite_p1) {
    if (!confirm_start(kConfirmSpriteP1)) RTS();  // rts
    TAIL(select_confirm_sprite);
}

GAME_ROUTINE(0x043990, select_confirm_sprite_p2) {
    if (!confirm_start(kConfirmSpriteP2)) RTS();  // rts
    TAIL(select_confirm_sprite);
}

// D2 = axis B before the scroll, D4 = code, D6 = zoom z : z: the 6x7-tile
// confirm sprite at axis A 0x0580 + 48k.
GAME_ROUTINE(0x0439B4, select_confirm_sprite) {
    put<W>(D[2], sub<W>(rd<W>(A[6] + select_rec::scroll_1), D[2]));  // sub.w   182(a6),d2
    confirm_k();
    put(D[0], mulu(48, D[0]));         // mulu.w  #48,d0
    put<W>(D[1], move<W>(0x0580));     // move.w  #$580,d1
    put<W>(D[1], add<W>(D[0], D[1]));  // add.w   d0,d1
    put<W>(D[3], move<W>(0x3430));     // move.w  #$3430,d3
    put<W>(D[5], move<W>(0x0607));     // move.w  #$607,d5
    TAIL(m68k_0439D4);
}

GAME_ROUTINE(0x0439D4, m68k_0439D4) { TAIL(sprite_put_regs_zoom_keep); }

GAME_ROUTINE(0x0439DA, select_confirm_panel_p1) {
    if (!confirm_start(kConfirmPanelP1)) RTS();  // rts
    TAIL(select_confirm_panel);
}

GAME_ROUTINE(0x043A02, select_confirm_panel_p2) {
    if (!confirm_start(kConfirmPanelP2)) RTS();  // rts
    cmp<W>(kConfirmZoomFull, D[6]);              // cmpi.w  #$100,d6
    if (cc_eq()) put<W>(D[2], move<W>(0x1E00));  // bne.s / move.w #$1e00,d2
    TAIL(select_confirm_panel);
}

// D2 = axis B before the scroll, D4 = code, D6 = zoom z : z: the 9x7-tile
// confirm panel at axis A 0x2580 - 72k, scrolled with layer 2.
GAME_ROUTINE(0x043A30, select_confirm_panel) {
    put<W>(D[2], sub<W>(rd<W>(A[6] + select_rec::scroll_2), D[2]));  // sub.w   184(a6),d2
    confirm_k();
    put(D[0], mulu(72, D[0]));         // mulu.w  #72,d0
    put<W>(D[1], move<W>(0x2580));     // move.w  #$2580,d1
    put<W>(D[1], sub<W>(D[0], D[1]));  // sub.w   d0,d1
    put<W>(D[3], move<W>(0x0220));     // move.w  #$220,d3
    put<W>(D[5], move<W>(0x0907));     // move.w  #$907,d5
    TAIL(m68k_043A50);
}

GAME_ROUTINE(0x043A50, m68k_043A50) { TAIL(sprite_put_regs_zoom_keep); }

// ---- The player's panel -----------------------------------------------------

// D0 = player, D7 = choice x 2, D3 = 0x3430 : the player's attribute, D6 =
// squash : 0x0100, A1 = A6 + 2 x player. The panel's first sprite, while
// squashed the two zoomed sprites (the large one on every other frame), and
// the last sprite.
GAME_ROUTINE(0x043A56, select_player_panel) {
    put<W>(D[1], move<W>(0x1EC0));                                              // move.w  #$1ec0,d1
    put<W>(D[2], move<W>(rd<W>(index_w(rom_panel_first_y, D[7]))));             // move.w  first_y(pc,d7.w),d2
    put<W>(D[2], sub<W>(rd<W>(A[6] + select_rec::scroll_1), D[2]));             // sub.w   182(a6),d2
    put<W>(D[4], move<W>(rd<W>(A[1] + select_rec::anim_frame_p1)));             // move.w  148(a1),d4
    put<W>(D[4], lsl<W>(3, D[4]));                                              // lsl.w   #3,d4
    put<W>(D[4], add<W>(rd<W>(index_w(rom_panel_first_code, D[7])), D[4]));     // add.w first_code(pc,d7.w),d4
    put<W>(D[5], move<W>(0x0204));                                              // move.w  #$204,d5
    JSR(0x043A7C, sprite_put_regs_keep_a0);                                     // jsr     sprite_put_regs_keep_a0
    put(D[5], move<L>(D[6]));                                                   // move.l  d6,d5
    put(D[5], swap(D[5]));                                                      // swap    d5
    tst<W>(D[5]);                                                               // tst.w   d5
    if (cc_ne()) {                                                              // beq.s   .last
        put<W>(D[2], move<W>(rd<W>(index_w(rom_squash_y, D[7]))));              // move.w  squash_y(pc,d7.w),d2
        put<W>(D[2], sub<W>(rd<W>(A[6] + select_rec::scroll_1), D[2]));         // sub.w   182(a6),d2
        tst<W>(rd<W>(ram_frame_parity));                                        // tst.w   ram_frame_parity
        if (cc_ne()) {                                                          // beq.s   .small
            put<W>(D[5], lsr<W>(2, D[5]));                                      // lsr.w   #2,d5
            put<W>(D[5], neg<W>(D[5]));                                         // neg.w   d5
            put<W>(D[5], add<W>(64, D[5]));                                     // addi.w  #64,d5
            put(D[5], mulu(10, D[5]));                                          // mulu.w  #10,d5
            put<W>(D[1], move<W>(0x1E80));                                      // move.w  #$1e80,d1
            put<W>(D[1], sub<W>(D[5], D[1]));                                   // sub.w   d5,d1
            put(D[4], moveq(0));                                                // moveq   #0,d4
            put<B>(D[4], move<B>(rd<B>(A[1] + select_rec::panel_frame_p1)));    // move.b  152(a1),d4
            put<W>(D[4], add<W>(rd<W>(index_w(rom_squash_code, D[7])), D[4]));  // add.w squash_code(pc,d7.w),d4
            put<W>(D[5], move<W>(0x0702));                                      // move.w  #$702,d5
            JSR(0x043AAC, select_zoom_offset);                                  // jsr     select_zoom_offset
            JSR(0x043AB2, sprite_put_regs_zoom_keep);                           // jsr     sprite_put_regs_zoom_keep
        }
        put<W>(D[4], move<W>(rd<W>(index_w(rom_squash_small_code, D[7]))));  // .small: move.w sc(pc,d7.w),d4
        put<W>(D[1], move<W>(rd<W>(index_w(rom_squash_small_x, D[7]))));     // move.w  sx(pc,d7.w),d1
        put<W>(D[5], move<W>(0x0402));                                       // move.w  #$402,d5
        JSR(0x043ACE, select_zoom_offset);                                   // jsr     select_zoom_offset
        put(D[3], swap(D[3]));                                               // swap    d3
        JSR(0x043AD6, sprite_put_regs_zoom_keep);                            // jsr     sprite_put_regs_zoom_keep
        put(D[3], swap(D[3]));                                               // swap    d3
    }
    put<W>(D[1], move<W>(0x2100));                                         // .last: move.w #$2100,d1
    put<W>(D[2], move<W>(rd<W>(index_w(rom_panel_last_y_p1, D[7]))));      // move.w  last_y_p1(pc,d7.w),d2
    put<W>(D[4], move<W>(0x0865));                                         // move.w  #$865,d4
    tst<W>(D[0]);                                                          // tst.w   d0
    if (cc_ne()) {                                                         // beq.s   .p1
        put<W>(D[2], move<W>(rd<W>(index_w(rom_panel_last_y_p2, D[7]))));  // move.w last_y_p2(pc,d7.w),d2
        put<W>(D[4], move<W>(0x086F));                                     // move.w  #$86f,d4
    }
    put<W>(D[2], sub<W>(rd<W>(A[6] + select_rec::scroll_1), D[2]));  // .p1: sub.w 182(a6),d2
    put<W>(D[5], move<W>(rd<W>(A[1] + select_rec::anim_frame_p1)));  // move.w  148(a1),d5
    put<W>(D[5], add<W>(D[5], D[5]));                                // add.w   d5,d5
    put<W>(D[4], add<W>(D[5], D[4]));                                // add.w   d5,d4
    put<W>(D[5], move<W>(0x0102));                                   // move.w  #$102,d5
    TAIL(m68k_043B26);
}

GAME_ROUTINE(0x043B26, m68k_043B26) { TAIL(sprite_put_regs_keep_a0); }

// D1.w -= the library's scaled offset of (0x0200 - 2 x squash) for a sprite
// of 4 tiles (the multiplier slot at D0 = 8); D0.w kept, A0 := the slots.
GAME_ROUTINE(0x043B2C, select_zoom_offset) {
    push(move<W>(D[0]));                           // move.w  d0,-(sp)
    push(move<W>(D[1]));                           // move.w  d1,-(sp)
    put(D[1], move<L>(D[6]));                      // move.l  d6,d1
    put(D[1], swap(D[1]));                         // swap    d1
    put<W>(D[1], add<W>(D[1], D[1]));              // add.w   d1,d1
    put<W>(D[1], neg<W>(D[1]));                    // neg.w   d1
    put<W>(D[1], add<W>(0x0200, D[1]));            // addi.w  #$200,d1
    put(D[0], moveq(8));                           // moveq   #8,d0
    A[0] = rom_zoom_multiplier_slots;              // lea     zoom_slots,a0
    JSR_COMPUTED(0x043B48, A[0] + sext<W>(D[0]));  // jsr     0(a0,d0.w)
    put<W>(D[0], move<W>(pop<W>()));               // move.w  (sp)+,d0
    put<W>(D[0], sub<W>(D[1], D[0]));              // sub.w   d1,d0
    put<W>(D[1], move<W>(D[0]));                   // move.w  d0,d1
    put<W>(D[0], move<W>(pop<W>()));               // move.w  (sp)+,d0
    RTS();                                         // rts
}

// ---- Choice pictures on the tile layers ---------------------------------------

GAME_ROUTINE(0x043B7A, select_choice_tiles_p1) {
    A[0] = choice_tiles_p1_at;                                      // lea     $700048,a0
    put<W>(D[0], move<W>(rd<W>(A[6] + select_rec::cursor_p1)));     // move.w  48(a6),d0
    put<W>(D[0], lsl<W>(2, D[0]));                                  // lsl.w   #2,d0
    put(D[0], move<L>(rd<L>(index_w(rom_choice_tiles_p1, D[0]))));  // move.l  tiles_p1(pc,d0.w),d0
    put(D[2], moveq(9));                                            // moveq   #9,d2
    put(D[3], moveq(7));                                            // moveq   #7,d3
    TAIL(m68k_043B90);
}

GAME_ROUTINE(0x043B90, m68k_043B90) { TAIL(fill_tile_block); }

GAME_ROUTINE(0x043B96, select_choice_tiles_p2) {
    A[0] = choice_tiles_p2_at;                                      // lea     $700448,a0
    put<W>(D[0], move<W>(rd<W>(A[6] + select_rec::cursor_p2)));     // move.w  52(a6),d0
    put<W>(D[0], lsl<W>(2, D[0]));                                  // lsl.w   #2,d0
    put(D[0], move<L>(rd<L>(index_w(rom_choice_tiles_p2, D[0]))));  // move.l  tiles_p2(pc,d0.w),d0
    put(D[2], moveq(9));                                            // moveq   #9,d2
    put(D[3], moveq(7));                                            // moveq   #7,d3
    TAIL(m68k_043BAC);
}

GAME_ROUTINE(0x043BAC, m68k_043BAC) { TAIL(fill_tile_block); }

// The layer-1 picture of a choice: the variant-B table follows the
// variant-A one by 12 bytes.
static void choice_art(uint32_t at, uint32_t cursor, uint32_t table_a) {
    A[0] = at;                                          // lea     at,a0
    put<W>(D[0], move<W>(rd<W>(A[6] + cursor)));        // move.w  cursor(a6),d0
    put<W>(D[0], lsl<W>(2, D[0]));                      // lsl.w   #2,d0
    tst<W>(rd<W>(A[6] + select_rec::variant));          // tst.w   2(a6)
    if (cc_ne()) put<W>(D[0], add<W>(12, D[0]));        // beq.s / addi.w #12,d0
    put(D[0], move<L>(rd<L>(index_w(table_a, D[0]))));  // move.l  art(pc,d0.w),d0
    put(D[2], moveq(6));                                // moveq   #6,d2
    put(D[3], moveq(6));                                // moveq   #6,d3
}

GAME_ROUTINE(0x043BCA, select_choice_art_p1) {
    choice_art(choice_art_p1_at, select_rec::cursor_p1, rom_choice_art_p1_a);
    TAIL(m68k_043BEA);
}

GAME_ROUTINE(0x043BEA, m68k_043BEA) { TAIL(fill_tile_block); }

GAME_ROUTINE(0x043BF0, select_choice_art_p2) {
    choice_art(choice_art_p2_at, select_rec::cursor_p2, rom_choice_art_p2_a);
    TAIL(m68k_043C10);
}

GAME_ROUTINE(0x043C10, m68k_043C10) { TAIL(fill_tile_block); }

}  // namespace game
