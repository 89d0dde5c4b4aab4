// The player-select screen, one step per frame inside the game-mode task
// (A5 = its task record, A6 = the select state block): the set-up with its
// tile layout, the intro, the shared countdown under which every player in
// the game picks one of three ships with left and right and confirms with a
// button, a second player's late join, the launch delay, and then the
// demonstration of the chosen ships: layers 1 and 2 scroll the screen away,
// the real player tasks start, a typewriter explains the buttons while
// three icons light up, and the screen presses the buttons for the ships by
// writing the input bytes the player tasks read. The step that ends the
// screen returns with the carry set; every other step with it clear.
#include "game/routine.h"
#include "game/screens/select_records.h"

namespace game {
using namespace k68;

namespace {
using namespace select_rec;
constexpr uint32_t kTaskSetUp = 8;  // byte +8 bit 0 of the mode task: set up
constexpr uint32_t kTaskButtons = 10;
constexpr uint32_t ram_play_new_p1 = ram_play_inputs + 1;
constexpr uint32_t ram_play_pair_p2 = ram_play_inputs + 2;
constexpr uint32_t ram_sprite_block_low = ram_sprite_block;  // byte over ram_sprite_block: bit 1 = bit 9 of the word

// One player's side of the choosing step.
struct Side {
    uint32_t taking;        // byte, bit 0
    uint32_t confirmed;     // byte
    uint32_t after;         // word
    uint32_t cursor;        // word
    uint32_t other_cursor;  // word
    uint32_t moves;         // byte
    uint32_t out_bit;       // of ram_play_flags_low
    uint32_t note;          // word written while out
    uint16_t note_value;
    uint32_t edges;  // word: held byte, new-press byte
    uint32_t choice;
    uint8_t channel;
    // Return addresses: first-time tiles and art, confirm sound, move tiles,
    // move art, move sound.
    uint32_t ret[6];
};
constexpr Side kP1{0x00,
                   confirmed_p1,
                   after_p1,
                   cursor_p1,
                   cursor_p2,
                   moves_p1,
                   4,
                   note_p1_out,
                   0x3863,
                   ram_edge_inputs,
                   ram_player_choice,
                   channel_p1,
                   {0x042906, 0x04290C, 0x042958, 0x0429C0, 0x0429C6, 0x0429D2}};
constexpr Side kP2{taking_p2,
                   confirmed_p2,
                   after_p2,
                   cursor_p2,
                   cursor_p1,
                   moves_p2,
                   5,
                   note_p2_out,
                   0x386B,
                   ram_edge_inputs + 2,
                   ram_player_choice + 2,
                   channel_p2,
                   {0x0427E6, 0x0427EC, 0x042838, 0x0428A0, 0x0428A6, 0x0428B2}};

// The seven tile blocks of the set-up: A0, D0, columns - 1, entries - 1.
struct Block {
    uint32_t at, value;
    int8_t columns, entries;
    uint32_t ret;
};
constexpr Block kSetUpBlocks[7] = {
    {0x50004C, 0x1D00312C, 19, 14, 0x04265E}, {0x6008CC, 0x9D002000, 4, 13, 0x042674},
    {0x6009B0, 0x9D002046, 4, 9, 0x04268A},   {0x60089C, 0x9D0022C4, 6, 6, 0x0426A0},
    {0x600C1C, 0x9D0022F5, 6, 6, 0x0426B6},   {0x700048, 0x5A0018E0, 9, 7, 0x0426CC},
    {0x700448, 0x5A001930, 9, 7, 0x0426E2},
};
}  // namespace

// D1 := the start price: 1 credit, or 2 with settings bit 0.
static void select_price_d1() {
    put(D[1], moveq(1));                    // moveq   #1,d1
    btst<B>(0, rd<B>(ram_settings_a_low));  // btst    #0,$101299
    if (cc_ne()) put(D[1], moveq(2));       // beq.s / moveq #2,d1
}

// The player's two tile-block routines of its choice.
static void select_choice_redraw(const Side& s, uint32_t tiles_ret, uint32_t art_ret) {
    if (&s == &kP1) {
        JSR(tiles_ret, select_choice_tiles_p1);  // jsr     select_choice_tiles_p1
        JSR(art_ret, select_choice_art_p1);      // jsr     select_choice_art_p1
        return;
    }
    JSR(tiles_ret, select_choice_tiles_p2);  // jsr     select_choice_tiles_p2
    JSR(art_ret, select_choice_art_p2);      // jsr     select_choice_art_p2
}

// Left before right; a move onto the other cursor jumps over it, and one
// with nothing beyond leaves the cursor where it was, without a sound.
static void select_cursor_move(const Side& s) {
    btst<B>(2, rd<B>(A[6] + s.moves));                  // btst    #2,moves(a6)
    if (cc_ne()) {                                      // beq.s   .right
        tst<W>(rd<W>(A[6] + s.cursor));                 // tst.w   cursor(a6)
        if (cc_eq()) return;                            // beq.s   .done
        rmw<W>(A[6] + s.cursor, sub<W>, 1);             // subq.w  #1,cursor(a6)
        put<W>(D[0], move<W>(rd<W>(A[6] + s.cursor)));  // move.w  cursor(a6),d0
        cmp<W>(rd<W>(A[6] + s.other_cursor), D[0]);     // cmp.w   other(a6),d0
        if (cc_eq()) {                                  // bne.s   .moved
            rmw<W>(A[6] + s.cursor, sub<W>, 1);         // subq.w  #1,cursor(a6)
            if (cc_mi()) {                              // bpl.s   .moved
                rmw<W>(A[6] + s.cursor, add<W>, 2);     // addq.w  #2,cursor(a6)
                return;                                 // bra.s   .done
            }
        }
    } else {
        btst<B>(3, rd<B>(A[6] + s.moves));              // .right: btst #3,moves(a6)
        if (cc_eq()) return;                            // beq.s   .done
        cmp<W>(2, rd<W>(A[6] + s.cursor));              // cmpi.w  #2,cursor(a6)
        if (cc_eq()) return;                            // beq.s   .done
        rmw<W>(A[6] + s.cursor, add<W>, 1);             // addq.w  #1,cursor(a6)
        put<W>(D[0], move<W>(rd<W>(A[6] + s.cursor)));  // move.w  cursor(a6),d0
        cmp<W>(rd<W>(A[6] + s.other_cursor), D[0]);     // cmp.w   other(a6),d0
        if (cc_eq()) {                                  // bne.s   .moved
            rmw<W>(A[6] + s.cursor, add<W>, 1);         // addq.w  #1,cursor(a6)
            cmp<W>(3, rd<W>(A[6] + s.cursor));          // cmpi.w  #3,cursor(a6)
            if (cc_eq()) {                              // bne.s   .moved
                rmw<W>(A[6] + s.cursor, sub<W>, 2);     // subq.w  #2,cursor(a6)
                return;                                 // bra.s   .done
            }
        }
    }
    wr<W>(s.choice, move<W>(rd<W>(A[6] + s.cursor)));  // .moved: move.w cursor(a6),choice
    HELPER(select_choice_redraw(s, s.ret[3], s.ret[4]));
    put(D[0], move<L>(sound_select_cursor));  // move.l  #$01000028,d0
    JSR(s.ret[5], sound_request);             // jsr     sound_request
}

// One frame of a player who takes part and has not confirmed yet.
static void select_choice_step(const Side& s) {
    rmw<B>(A[6] + s.taking, bset<B>, 0);              // bset    #0,taking(a6)
    if (cc_eq()) {                                    // bne.s   .choosing
        rmw<W>(A[6] + not_done, add<W>, 1);           // addq.w  #1,86(a6)
        rmw<W>(A[6] + choosing, add<W>, 1);           // addq.w  #1,158(a6)
        wr<W>(A[6] + timer, move<W>(choice_frames));  // move.w  #$318,50(a6)
        if (&s == &kP1) {
            clr<W>(A[6] + cursor_p1);                          // clr.w   48(a6)
            tst<W>(rd<W>(A[6] + cursor_p2));                   // tst.w   52(a6)
            if (cc_eq()) wr<W>(A[6] + cursor_p1, move<W>(1));  // bne.s / move.w #1,48(a6)
        } else {
            wr<W>(A[6] + cursor_p2, move<W>(2));               // move.w  #2,52(a6)
            cmp<W>(2, rd<W>(A[6] + cursor_p1));                // cmpi.w  #2,48(a6)
            if (cc_eq()) wr<W>(A[6] + cursor_p2, move<W>(1));  // bne.s / move.w #1,52(a6)
        }
        HELPER(select_choice_redraw(s, s.ret[0], s.ret[1]));
    }
    tst<W>(rd<W>(ram_sprite_block));        // .choosing: tst.w ram_sprite_block
    if (cc_ne()) return;                    // bne.s   .done
    put<W>(D[0], move<W>(rd<W>(s.edges)));  // move.w  edges,d0
    put<W>(D[0], and_<W>(0x0070, D[0]));    // andi.w  #$70,d0
    if (cc_eq()) {                          // bne.s   .confirm
        tst<W>(rd<W>(A[6] + timer));        // tst.w   50(a6)
        if (cc_ne()) {                      // beq.s   .confirm
            HELPER(select_cursor_move(s));
            return;
        }
    }
    wr<W>(A[5] + kTaskButtons, move<W>(D[0]));         // .confirm: move.w d0,10(a5)
    wr<B>(A[6] + s.confirmed, move<B>(1));             // move.b  #1,confirmed(a6)
    rmw<W>(A[6] + choosing, sub<W>, 1);                // subq.w  #1,158(a6)
    wr<W>(s.choice, move<W>(rd<W>(A[6] + s.cursor)));  // move.w  cursor(a6),choice
    put<W>(D[0], move<W>(rd<W>(A[6] + s.cursor)));     // move.w  cursor(a6),d0
    put<W>(D[0], lsl<W>(2, D[0]));                     // lsl.w   #2,d0
    A[0] = rom_select_choice_sounds;                   // lea     rom_select_choice_sounds,a0
    put(D[0], move<L>(rd<L>(A[0] + sext<W>(D[0]))));   // move.l  0(a0,d0.w),d0
    put<B>(D[1], move<B>(s.channel));                  // move.b  #channel,d1
    JSR(s.ret[2], sound_request_channel);              // jsr     sound_request_channel
}

// A player's part of the choosing step: out of the game (the note word when
// a start is affordable), choosing, or counting down after the confirm.
static void select_side(const Side& s) {
    btst<B>(s.out_bit, rd<B>(ram_play_flags_low));  // btst    #n,$10240d
    if (cc_ne()) {                                  // beq.s   .in
        select_price_d1();
        cmp<W>(D[1], rd<W>(ram_credits));                          // cmp.w   ram_credits,d1
        if (cc_ge()) wr<W>(A[6] + s.note, move<W>(s.note_value));  // blt.s / move.w #note,note(a6)
        return;
    }
    tst<B>(rd<B>(A[6] + s.confirmed));  // tst.b   confirmed(a6)
    if (cc_eq()) {                      // bne.s   .after
        HELPER(select_choice_step(s));
        return;
    }
    tst<W>(rd<W>(A[6] + s.after));                    // .after: tst.w after(a6)
    if (cc_eq()) return;                              // beq.s   .done
    rmw<W>(A[6] + s.after, sub<W>, 1);                // subq.w  #1,after(a6)
    if (cc_eq()) rmw<W>(A[6] + not_done, sub<W>, 1);  // bne.s / subq.w #1,86(a6)
}

// The choosing step; it runs on into select_screen_draw.
static void select_choosing() {
    put<B>(D[0], move<B>(rd<B>(ram_edge_inputs + 1)));  // move.b  $104497,d0
    put<B>(D[0], and_<B>(0x0C, D[0]));                  // andi.b  #$c,d0
    wr<B>(A[6] + moves_p1, move<B>(D[0]));              // move.b  d0,112(a6)
    put<B>(D[0], move<B>(rd<B>(ram_edge_inputs + 3)));  // move.b  $104499,d0
    put<B>(D[0], and_<B>(0x0C, D[0]));                  // andi.b  #$c,d0
    wr<B>(A[6] + moves_p2, move<B>(D[0]));              // move.b  d0,113(a6)
    put<W>(D[0], move<W>(rd<W>(ram_credits)));          // move.w  ram_credits,d0
    put<W>(D[0], add<W>(0x3851, D[0]));                 // addi.w  #$3851,d0
    wr<W>(A[6] + note_credits, move<W>(D[0]));          // move.w  d0,90(a6)
    tst<W>(rd<W>(A[6] + timer));                        // tst.w   50(a6)
    if (cc_ne()) {                                      // beq.s   .players
        tst<W>(rd<W>(A[6] + choosing));                 // tst.w   158(a6)
        if (cc_ne()) rmw<W>(A[6] + timer, sub<W>, 1);   // beq.s / subq.w #1,50(a6)
    }
    HELPER(select_side(kP2));
    HELPER(select_side(kP1));
    tst<W>(rd<W>(A[6] + not_done));                            // tst.w   86(a6)
    if (cc_eq()) wr<W>(A[6] + launch, move<W>(launch_steps));  // bne.s / move.w #6,190(a6)
}

static void select_first_step() {
    clr<W>(A[5] + kTaskButtons);       // clr.w   10(a5)
    wr<W>(ram_game_over, move<W>(1));  // move.w  #1,ram_game_over
    clr<W>(ram_game_active);           // clr.w   ram_game_active
    A[0] = rom_select_state_image;     // lea     rom_select_state_image,a0
    A[1] = A[6];                       // movea.l a6,a1
    put<W>(D[0], move<W>(longs - 1));  // move.w  #79,d0
    do {
        wr(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,(a1)+
    } while (dbra(D[0]));                                  // dbra    d0,.copy
    wr<W>(A[6] + intro_count, move<W>(intro_steps));       // move.w  #10,30(a6)
    rmw<W>(ram_layer1_step_b, add<W>, 0x4200);             // addi.w  #$4200,$1013d0
    rmw<W>(ram_layer2_step_b, add<W>, 0x0200);             // addi.w  #$200,$1013d4
    // The zoom panel left over from the press-start screen runs on for four
    // frames, three of them waited out here.
    JSR(0x042624, zoom_panel_update);  // jsr     zoom_panel_update
    JSR(0x04262A, wait_vblank);        // jsr     wait_vblank
    JSR(0x042630, zoom_panel_update);  // jsr     zoom_panel_update
    JSR(0x042636, wait_vblank);        // jsr     wait_vblank
    JSR(0x04263C, zoom_panel_update);  // jsr     zoom_panel_update
    JSR(0x042642, wait_vblank);        // jsr     wait_vblank
    JSR(0x042648, zoom_panel_update);  // jsr     zoom_panel_update
    for (const Block& b : kSetUpBlocks) {
        A[0] = b.at;                  // lea     at,a0
        put(D[0], move<L>(b.value));  // move.l  #value,d0
        put(D[2], moveq(b.columns));  // moveq   #columns,d2
        put(D[3], moveq(b.entries));  // moveq   #entries,d3
        JSR(b.ret, fill_tile_block);  // jsr     fill_tile_block
    }
}

// ---- The demonstration -------------------------------------------------------

namespace {
// The three button icons: axis B before the layer-2 scroll, codes at rest,
// with their step on and while pressing, and the return of their sprite.
struct Icon {
    uint16_t axis_b, rest, on, pressing;
    uint32_t ret;
};
constexpr Icon kIcons[3] = {
    {0xB400, 0x0FD2, 0x0FBA, 0x0FC6, 0x043070},
    {0xBC00, 0x0FD6, 0x0FBE, 0x0FCA, 0x0430D8},
    {0xC400, 0x0FDA, 0x0FC2, 0x0FCE, 0x043150},
};
constexpr uint16_t kLongHold = 100;
}  // namespace

// D0 = this frame's scroll: layer 1 on, layer 2 back, both distances kept.
static void demo_scroll_by_d0() {
    rmw<W>(ram_layer1_step_b, add<W>, D[0]);  // add.w   d0,$1013d0
    rmw<W>(A[6] + scroll_1, add<W>, D[0]);    // add.w   d0,182(a6)
    rmw<W>(ram_layer2_step_b, sub<W>, D[0]);  // sub.w   d0,$1013d4
    rmw<W>(A[6] + scroll_2, sub<W>, D[0]);    // sub.w   d0,184(a6)
}

// One frame of an icon's press cycle; D4 := the pressing code while pressed.
static void demo_press_cycle(int b) {
    if (b == 0) {
        btst<B>(1, rd<B>(A[6] + press_state));              // btst    #1,188(a6)
        if (cc_ne()) {                                      // beq.s   .count
            cmp<W>(kLongHold, rd<W>(A[6] + press_timer));   // cmpi.w  #100,186(a6)
            if (cc_eq()) {                                  // bne.s   .count
                put<W>(D[4], move<W>(kIcons[0].pressing));  // move.w  #$fc6,d4  (held on)
                return;
            }
        }
    }
    rmw<W>(A[6] + press_timer, sub<W>, 1);  // .count: subq.w #1,186(a6)
    if (cc_cs()) {                          // bcc.s   .state
        if (b == 2) {
            put<W>(D[0], move<W>(rd<W>(A[6] + press_state)));                 // move.w  188(a6),d0
            put<W>(D[0], and_<W>(0xFFFE, D[0]));                              // andi.w  #$fffe,d0
            A[0] = rom_select_button3_release;                                // lea     rom_select_button3_release,a0
            btst<B>(0, rd<B>(A[6] + press_state_b));                          // btst    #0,189(a6)
            if (cc_ne()) A[0] = rom_select_button3_hold;                      // beq.s / lea rom_select_button3_hold,a0
            wr<W>(A[6] + press_timer, move<W>(rd<W>(A[0] + sext<W>(D[0]))));  // move.w 0(a0,d0.w),186(a6)
            rmw<W>(A[6] + press_state, add<W>, 1);                            // addq.w  #1,188(a6)
        } else {
            btst<B>(1, rd<B>(A[6] + press_state));                    // btst    #1,188(a6)
            if (cc_ne()) {                                            // beq.s   .released
                wr<W>(A[6] + press_timer, move<W>(b == 0 ? 4 : 70));  // move.w  #n,186(a6)
            } else if (b == 1) {
                wr<W>(A[6] + press_timer, move<W>(8));  // .released: move.w #8,186(a6)
            } else {
                wr<W>(A[6] + press_timer, move<W>(4));              // .released: move.w #4,186(a6)
                cmp<W>(4, rd<W>(A[6] + message));                   // cmpi.w  #4,172(a6)
                if (cc_eq()) {                                      // bne.s   .toggle
                    wr<W>(A[6] + press_timer, move<W>(kLongHold));  // move.w  #100,186(a6)
                    rmw<B>(ram_play_new_p1, bset<B>, 4);            // bset    #4,$104493
                    rmw<B>(ram_play_inputs, bset<B>, 4);            // bset    #4,$104492
                }
            }
            rmw<B>(A[6] + press_state, bchg<B>, 1);  // .toggle: bchg #1,188(a6)
        }
    }
    if (b == 2) {
        btst<B>(0, rd<B>(A[6] + press_state_b));  // .state: btst #0,189(a6)
        if (cc_eq()) return;                      // beq.s   .done
        rmw<B>(ram_play_inputs, bset<B>, 6);      // bset    #6,$104492
    } else {
        btst<B>(1, rd<B>(A[6] + press_state));             // .state: btst #1,188(a6)
        if (cc_eq()) return;                               // beq.s   .done
        rmw<B>(ram_play_new_p1, bset<B>, b == 0 ? 4 : 5);  // bset    #n,$104493
    }
    put<W>(D[4], move<W>(kIcons[b].pressing));  // move.w  #pressing,d4
}

// One button icon (D1, D3, D5 set): its input bit cleared, then its code by
// the demonstration step and the press cycle.
static void demo_icon(int b) {
    const Icon& icon = kIcons[b];
    if (b == 2) rmw<B>(ram_play_inputs, bclr<B>, 6);            // bclr    #6,$104492
    else rmw<B>(ram_play_new_p1, bclr<B>, b == 0 ? 4 : 5);      // bclr    #n,$104493
    put<W>(D[4], move<W>(icon.rest));                           // move.w  #rest,d4
    cmp<W>(static_cast<uint32_t>(b), rd<W>(A[6] + demo_step));  // cmpi.w  #b,170(a6)
    if (cc_eq()) {                                              // bne.s   .draw
        if (b == 1) rmw<B>(ram_play_inputs, bclr<B>, 4);        // bclr    #4,$104492
        put<W>(D[4], move<W>(icon.on));                         // move.w  #on,d4
        btst<B>(lesson_icons_rest, rd<B>(A[6] + lesson));       // btst    #2,162(a6)
        if (cc_eq()) demo_press_cycle(b);                       // bne.s   .draw
    }
    put<W>(D[2], move<W>(icon.axis_b));                  // .draw: move.w #axis_b,d2
    put<W>(D[2], sub<W>(rd<W>(A[6] + scroll_2), D[2]));  // sub.w   184(a6),d2
    JSR(icon.ret, sprite_put_regs_keep_a0);              // jsr     sprite_put_regs_keep_a0
}

// The absent player's sprite at axis B base - the layer-1 distance.
static void demo_absent(uint16_t axis_b, uint32_t ret) {
    put<W>(D[1], move<W>(0x1A80));                       // move.w  #$1a80,d1
    put<W>(D[2], move<W>(axis_b));                       // move.w  #axis_b,d2
    put<W>(D[2], sub<W>(rd<W>(A[6] + scroll_1), D[2]));  // sub.w   182(a6),d2
    put<W>(D[3], move<W>(0x0130));                       // move.w  #$130,d3
    put<W>(D[4], move<W>(rd<W>(A[6] + anim_frame_p1)));  // move.w  148(a6),d4
    put(D[4], mulu(6, D[4]));                            // mulu.w  #6,d4
    put<W>(D[4], add<W>(0x0A90, D[4]));                  // addi.w  #$a90,d4
    put<W>(D[5], move<W>(0x0106));                       // move.w  #$106,d5
    JSR(ret, sprite_put_regs_keep_a0);                   // jsr     sprite_put_regs_keep_a0
}

// The common part of every demonstration step; ends the step.
static void demo_common() {
    rmw<B>(A[6] + anim_timer_p1, sub<B>, 1);                                // subq.b  #1,144(a6)
    if (cc_cs()) {                                                          // bcc.s   .icons
        wr<B>(A[6] + anim_timer_p1, move<B>(2));                            // move.b  #2,144(a6)
        rmw<B>(A[6] + anim_step_p1, add<B>, 2);                             // addq.b  #2,145(a6)
        put(D[0], moveq(0));                                                // moveq   #0,d0
        put<B>(D[0], move<B>(rd<B>(A[6] + anim_step_p1)));                  // move.b  145(a6),d0
        put<W>(D[0], and_<W>(0x000E, D[0]));                                // andi.w  #$e,d0
        A[0] = rom_select_anim_frames;                                      // lea     rom_select_anim_frames,a0
        wr<W>(A[6] + anim_frame_p1, move<W>(rd<W>(A[0] + sext<W>(D[0]))));  // move.w 0(a0,d0.w),148(a6)
    }
    put<W>(D[1], move<W>(0x1C00));  // .icons: move.w #$1c00,d1
    put<W>(D[3], move<W>(0x2120));  // move.w  #$2120,d3
    put<W>(D[5], move<W>(0x0202));  // move.w  #$202,d5
    HELPER(demo_icon(0));
    HELPER(demo_icon(1));
    HELPER(demo_icon(2));
    btst<B>(0, rd<B>(A[6] + taking_p2));                     // btst    #0,160(a6)
    if (cc_eq()) HELPER(demo_absent(0x7D00, 0x0431D0));      // bne.s   .p1
    btst<B>(0, rd<B>(A[6] + taking_p1));                     // .p1: btst #0,(a6)
    if (cc_eq()) HELPER(demo_absent(0x6300, 0x0431F0));      // bne.s   .caption
    put<W>(D[0], move<W>(rd<W>(A[6] + demo_step)));          // .caption: move.w 170(a6),d0
    put<W>(D[0], add<W>(D[0], D[0]));                        // add.w   d0,d0
    A[0] = rom_select_demo_captions;                         // lea     rom_select_demo_captions,a0
    put<W>(D[4], move<W>(rd<W>(A[0] + sext<W>(D[0]))));      // move.w  0(a0,d0.w),d4
    if (cc_ne()) {                                           // beq.s   .pair
        put<W>(D[1], move<W>(0x1800));                       // move.w  #$1800,d1
        put<W>(D[2], move<W>(0x5E80));                       // move.w  #$5e80,d2
        put<W>(D[2], sub<W>(rd<W>(A[6] + scroll_1), D[2]));  // sub.w   182(a6),d2
        put<W>(D[3], move<W>(0x3430));                       // move.w  #$3430,d3
        put<W>(D[0], move<W>(rd<W>(A[6] + anim_frame_p1)));  // move.w  148(a6),d0
        put<W>(D[0], lsl<W>(2, D[0]));                       // lsl.w   #2,d0
        put<W>(D[4], add<W>(D[0], D[4]));                    // add.w   d0,d4
        put<W>(D[5], move<W>(0x0104));                       // move.w  #$104,d5
        JSR(0x043220, sprite_put_regs_keep_a0);              // jsr     sprite_put_regs_keep_a0
    }
    // Player 2's ship gets player 1's buttons.
    wr<W>(ram_play_pair_p2, move<W>(rd<W>(ram_play_inputs)));     // .pair: move.w $104492,$104494
    put(D[0], moveq(0));                                          // moveq   #0,d0
    btst<B>(0, rd<B>(A[6] + taking_p1));                          // btst    #0,(a6)
    if (cc_ne()) put<W>(D[0], move<W>(rd<W>(ram_inputs1)));       // beq.s / move.w $101254,d0
    btst<B>(0, rd<B>(A[6] + taking_p2));                          // btst    #0,160(a6)
    if (cc_ne()) put<W>(D[0], or_<W>(rd<W>(ram_inputs2), D[0]));  // beq.s / or.w $101256,d0
    put<W>(D[0], and_<W>(0x0070, D[0]));                          // andi.w  #$70,d0
    if (cc_eq()) {                                                // bne.s   .end
        btst<B>(lesson_final, rd<B>(A[6] + lesson));              // btst    #7,162(a6)
        if (cc_eq()) RTS();                                       // beq.s   .rts
        rmw<W>(A[6] + delay, sub<W>, 1);                          // subq.w  #1,168(a6)
        if (cc_ne()) RTS();                                       // bne.s   .rts
    }
    // The end of the lesson: a held button or the last message's count.
    wr<W>(A[6] + delay, move<W>(1));                   // .end: move.w #1,168(a6)
    rmw<B>(A[6] + scroll_flags, bset<B>, scroll_out);  // bset    #2,178(a6)
    wr<W>(A[6] + speed, move<W>(scroll_out_speed));    // move.w  #$600,180(a6)
    TAIL(m68k_043288);                                 // bra.w   m68k_043288
}

// The typewriter: the shown part of the message, then the next character
// after its delay, and at the message's end its step word.
static void demo_typewriter() {
    A[0] = rom_select_demo_messages;               // lea     rom_select_demo_messages,a0
    put<W>(D[0], move<W>(rd<W>(A[6] + message)));  // move.w  172(a6),d0
    A[0] = rd<L>(A[0] + sext<W>(D[0]));            // movea.l 0(a0,d0.w),a0
    adda_w(A[0], rd<W>(A[6] + first_shown));       // adda.w  166(a6),a0
    put<W>(D[7], move<W>(rd<W>(A[6] + shown)));    // move.w  164(a6),d7
    put<W>(D[1], move<W>(0x1400));                 // move.w  #$1400,d1
    put<W>(D[2], move<W>(0x0400));                 // move.w  #$400,d2
    put<W>(D[3], move<W>(0x0130));                 // move.w  #$130,d3
    put<W>(D[5], move<W>(0x0101));                 // move.w  #$101,d5
    do {
        put<W>(D[4], move<W>(rd<W>(A[0] + demo_text::code)));  // .char: move.w 2(a0),d4
        if (cc_ne()) JSR(0x042FA0, sprite_put_regs_keep_a0);   // beq.s / jsr sprite_put_regs_keep_a0
        put<W>(D[2], add<W>(0x0200, D[2]));                    // addi.w  #$200,d2
        cmp<W>(0x3600, D[2]);                                  // cmpi.w  #$3600,d2
        if (cc_hi()) {                                         // bls.s   .next
            put<W>(D[2], sub<W>(0x3400, D[2]));                // subi.w  #$3400,d2
            put<W>(D[1], sub<W>(0x0400, D[1]));                // subi.w  #$400,d1
        }
        A[0] += demo_text::entry;                                     // .next: addq.l #4,a0
    } while (dbra(D[7]));                                             // dbra    d7,.char
    rmw<W>(A[6] + delay, sub<W>, 1);                                  // subq.w  #1,168(a6)
    if (cc_cc()) return;                                              // bcc.s   .done
    wr<W>(A[6] + delay, move<W>(rd<W>(A[0] + demo_text::delay)));     // move.w  (a0),168(a6)
    rmw<W>(A[6] + shown, add<W>, 1);                                  // addq.w  #1,164(a6)
    cmp<W>(demo_text::screen_chars, rd<W>(A[6] + shown));             // cmpi.w  #104,164(a6)
    if (cc_eq()) {                                                    // bne.s   .end
        rmw<W>(A[6] + shown, sub<W>, demo_text::line_chars);          // subi.w  #26,164(a6)
        rmw<W>(A[6] + first_shown, add<W>, demo_text::screen_chars);  // addi.w  #104,166(a6)
    }
    tst<W>(rd<W>(A[0] + demo_text::code));                      // .end: tst.w 2(a0)
    if (cc_pl()) return;                                        // bpl.s   .done
    put<W>(D[0], move<W>(rd<W>(A[0] + demo_text::step_word)));  // move.w  4(a0),d0
    if (cc_mi()) {                                              // bpl.s   .next_message
        rmw<B>(A[6] + lesson, or_<B>, 0x84);                    // ori.b   #$84,162(a6)
        wr<W>(A[6] + delay, move<W>(8));                        // move.w  #8,168(a6)
        wr<W>(A[6] + demo_step, move<W>(3));                    // move.w  #3,170(a6)
        return;
    }
    if (cc_ne()) {                                          // beq.s   .step
        rmw<B>(A[6] + lesson, bset<B>, lesson_icons_rest);  // bset    #2,162(a6)
        clr<W>(A[6] + press_timer);                         // clr.w   186(a6)
        clr<W>(A[6] + press_state);                         // clr.w   188(a6)
    }
    rmw<W>(A[6] + demo_step, add<W>, D[0]);        // .step: add.w d0,170(a6)
    rmw<B>(A[6] + lesson, bset<B>, lesson_pause);  // bset    #1,162(a6)
    rmw<W>(A[6] + message, add<W>, 4);             // addq.w  #4,172(a6)
    clr<W>(A[6] + shown);                          // clr.w   164(a6)
}

// The lesson: its set-up and pauses, else the typewriter; ends the step.
static void demo_lesson() {
    btst<B>(lesson_final, rd<B>(A[6] + lesson));        // btst    #7,162(a6)
    if (cc_eq()) {                                      // bne.s   .common
        rmw<B>(A[6] + lesson, bset<B>, lesson_set_up);  // bset    #0,162(a6)
        if (cc_eq()) {                                  // bne.s   .pause
            wr<W>(A[6] + delay, move<W>(20));           // move.w  #20,168(a6)
            rmw<B>(A[6] + lesson, or_<B>, 0x06);        // ori.b   #6,162(a6)
        }
        btst<B>(lesson_pause, rd<B>(A[6] + lesson));            // .pause: btst #1,162(a6)
        if (cc_ne()) {                                          // beq.s   .type
            rmw<W>(A[6] + delay, sub<W>, 1);                    // subq.w  #1,168(a6)
            if (cc_eq()) rmw<B>(A[6] + lesson, and_<B>, 0xF9);  // bne.s / andi.b #$f9,162(a6)
        } else {
            HELPER(demo_typewriter());
        }
    }
    demo_common();
}

// Layers 1 and 2 scroll in by the speed table; halfway the layout is drawn
// and the player tasks start; ends the step.
static void demo_scroll_in() {
    put<W>(D[0], move<W>(rd<W>(A[6] + speed)));              // move.w  180(a6),d0
    btst<B>(scroll_out, rd<B>(A[6] + scroll_flags));         // btst    #2,178(a6)
    if (cc_eq()) {                                           // bne.s   .scroll
        A[0] = rom_select_scroll_speeds;                     // lea     rom_select_scroll_speeds,a0
        put<W>(D[0], move<W>(rd<W>(A[0] + sext<W>(D[0]))));  // move.w  0(a0,d0.w),d0
        rmw<W>(A[6] + speed, add<W>, 2);                     // addq.w  #2,180(a6)
    }
    demo_scroll_by_d0();
    JSR(0x042E9C, select_screen_draw);                         // jsr     select_screen_draw
    cmp<W>(scroll_in_end, rd<W>(A[6] + scroll_1));             // cmpi.w  #$5e00,182(a6)
    if (cc_cc()) {                                             // bcs.s   .tasks
        rmw<B>(A[6] + scroll_flags, bset<B>, scroll_in_done);  // bset    #1,178(a6)
        put<W>(D[0], move<W>(rd<W>(A[6] + scroll_1)));         // move.w  182(a6),d0
        put<W>(D[0], sub<W>(scroll_in_end, D[0]));             // subi.w  #$5e00,d0
        rmw<W>(ram_layer1_step_b, sub<W>, D[0]);               // sub.w   d0,$1013d0
        rmw<W>(A[6] + scroll_1, sub<W>, D[0]);                 // sub.w   d0,182(a6)
        rmw<W>(ram_layer2_step_b, add<W>, D[0]);               // add.w   d0,$1013d4
        rmw<W>(A[6] + scroll_2, add<W>, D[0]);                 // add.w   d0,184(a6)
    }
    tst<W>(rd<W>(A[6] + tasks_stage));                   // .tasks: tst.w 174(a6)
    if (cc_eq()) {                                       // bne.w   .common
        cmp<W>(tasks_start_at, rd<W>(A[6] + scroll_1));  // cmpi.w  #$2000,182(a6)
        if (cc_cc()) {                                   // bcs.w   .common
            JSR(0x042EF2, select_demo_layout);           // jsr     select_demo_layout
            wr<W>(A[6] + tasks_stage, move<W>(1));       // move.w  #1,174(a6)
            btst<B>(0, rd<B>(A[6] + taking_p1));         // btst    #0,(a6)
            if (cc_ne()) {                               // beq.s   .p2
                put(D[0], moveq(slot_player1));          // moveq   #2,d0
                put(D[1], moveq(0));                     // moveq   #0,d1
                JSR(0x042F04, create_task_params);       // jsr     create_task_params
            }
            btst<B>(0, rd<B>(A[6] + taking_p2));    // .p2: btst #0,160(a6)
            if (cc_ne()) {                          // beq.s   .lesson
                put(D[0], moveq(slot_player2));     // moveq   #3,d0
                put(D[1], moveq(1));                // moveq   #1,d1
                JSR(0x042F16, create_task_params);  // jsr     create_task_params
            }
            demo_lesson();  // .lesson
            return;
        }
    }
    demo_common();
}

// The scroll-out: at its end the ships go and the zoom panel starts, and
// the screen ends 32 steps later; ends the step.
static void demo_scroll_out() {
    put<W>(D[0], move<W>(rd<W>(A[6] + speed)));  // move.w  180(a6),d0
    demo_scroll_by_d0();
    JSR(0x043250, select_screen_draw);                // jsr     select_screen_draw
    cmp<W>(scroll_out_end, rd<W>(A[6] + scroll_1));   // cmpi.w  #$9a00,182(a6)
    if (cc_cc()) {                                    // bcs.s   .clear
        wr<W>(A[6] + end_count, move<W>(end_steps));  // move.w  #32,28(a6)
        clr<W>(ram_player1);                          // clr.w   $10270a
        clr<W>(ram_player2);                          // clr.w   $10275a
        wr<W>(ram_sprite_block, move<W>(0x8000));     // move.w  #$8000,ram_sprite_block
        RTS();                                        // rts
    }
    cmp<W>(2, rd<W>(A[6] + tasks_stage));               // .clear: cmpi.w #2,174(a6)
    if (cc_ne()) {                                      // beq.s   .common
        cmp<W>(scroll_in_end, rd<W>(A[6] + scroll_1));  // cmpi.w  #$5e00,182(a6)
        if (cc_cc()) {                                  // bcs.s   .common
            JSR(0x043276, select_demo_clear);           // jsr     select_demo_clear
            wr<W>(A[6] + tasks_stage, move<W>(2));      // move.w  #2,174(a6)
        }
    }
    demo_common();
}

// The demonstration step, by the scroll flags; ends the step.
static void select_demo() {
    btst<B>(scroll_in_done, rd<B>(A[6] + scroll_flags));  // btst    #1,178(a6)
    if (cc_eq()) {                                        // bne.s   .in_done
        demo_scroll_in();
        return;
    }
    btst<B>(scroll_out, rd<B>(A[6] + scroll_flags));  // .in_done: btst #2,178(a6)
    if (cc_ne()) {                                    // beq.s   .lesson
        demo_scroll_out();
        return;
    }
    demo_lesson();
}

GAME_ROUTINE(0x0425D4, select_screen) {
    A[6] = ram_select_state;                // lea     $10c2bc,a6
    rmw<B>(A[5] + kTaskSetUp, bset<B>, 0);  // bset    #0,8(a5)
    if (cc_eq()) {                          // bne.w   .later
        HELPER(select_first_step());
        TAIL(m68k_0426EE);  // (runs on into m68k_0426EE)
    }
    tst<W>(rd<W>(A[6] + intro_count));             // .later: tst.w 30(a6)
    if (cc_ne()) {                                 // beq.s   .after_intro
        rmw<W>(A[6] + intro_count, sub<W>, 1);     // subq.w  #1,30(a6)
        if (cc_ne()) RTS();                        // bne.s   .rts
        rmw<B>(ram_sprite_block_low, bset<B>, 1);  // bset    #1,$1025b4
        put(D[0], move<L>(sound_select_music));    // move.l  #$80000008,d0
        JSR(0x042716, sound_request);              // jsr     sound_request
        RTS();                                     // .rts: rts
    }
    JSR(0x04271E, select_strips_update);      // .after_intro: jsr select_strips_update
    JSR(0x042724, credit_label_draw);         // jsr     credit_label_draw
    tst<W>(rd<W>(A[6] + end_count));          // tst.w   28(a6)
    if (cc_ne()) {                            // beq.s   .demo
        rmw<W>(A[6] + end_count, sub<W>, 1);  // subq.w  #1,28(a6)
        if (cc_ne()) RTS();                   // bne.s   .rts2
        A[0] = A[6];                          // movea.l a6,a0
        put(D[0], moveq(slices - 1));         // moveq   #9,d0
        do {
            clr<W>(A[0]);           // clr.w   (a0)
            A[0] += slice;          // lea     32(a0),a0
        } while (dbra(D[0]));       // dbra    d0,.slices
        clr<W>(A[5] + kTaskSetUp);  // clr.w   8(a5)
        ori_ccr(0x01);              // ori     #1,ccr
        RTS();                      // rts
    }
    tst<B>(rd<B>(A[6] + demo_on));  // .demo: tst.b 176(a6)
    if (cc_ne()) {                  // bne.w   .demonstration
        select_demo();
        return;
    }
    tst<W>(rd<W>(A[6] + launch));                 // tst.w   190(a6)
    if (cc_ne()) {                                // beq.s   .choose
        rmw<W>(A[6] + launch, sub<W>, 1);         // subq.w  #1,190(a6)
        if (cc_ne()) TAIL(select_screen_draw);    // bne.w   select_screen_draw
        wr<B>(A[6] + demo_on, move<B>(1));        // move.b  #1,176(a6)
        wr<W>(A[6] + variant_count, move<W>(1));  // move.w  #1,4(a6)
    }
    HELPER(select_choosing());
    TAIL(select_screen_draw);  // (runs on into select_screen_draw)
}

GAME_ROUTINE(0x0426EE, m68k_0426EE) {
    TAIL(palette_reload_request);  // jmp     palette_reload_request
}

// The skip's end: the effect voices stop.
GAME_ROUTINE(0x043288, m68k_043288) {
    TAIL(sound_stop_effects);  // jmp     sound_stop_effects
}

namespace {
// A demonstration tile block: A0, the fill value, columns - 1, entries - 1.
struct LayoutBlock {
    uint32_t at, value;
    int8_t columns, entries;
};
}  // namespace

static void demo_block_regs(const LayoutBlock& b) {
    A[0] = b.at;                  // lea     at,a0
    put(D[2], moveq(b.columns));  // moveq   #columns,d2
    put(D[3], moveq(b.entries));  // moveq   #entries,d3
}
static void demo_fill_regs(const LayoutBlock& b) {
    A[0] = b.at;                  // lea     at,a0
    put(D[0], move<L>(b.value));  // move.l  #value,d0
    put(D[2], moveq(b.columns));  // moveq   #columns,d2
    put(D[3], moveq(b.entries));  // moveq   #entries,d3
}

// What a choice table holds per ship.
enum class ChoiceEntries { word_entries, long_entries };

// D0 := the choice's value from a table of words (low word) or longs.
static void demo_choice_value(uint32_t taking, uint32_t cursor, uint32_t table, ChoiceEntries entries) {
    btst<B>(0, rd<B>(A[6] + taking));             // btst    #0,taking(a6)
    if (cc_eq()) return;                          // beq.s   .fill
    put<W>(D[1], move<W>(rd<W>(A[6] + cursor)));  // move.w  cursor(a6),d1
    put<W>(D[1], add<W>(D[1], D[1]));             // add.w   d1,d1
    A[1] = table;                                 // lea     table,a1
    if (entries == ChoiceEntries::long_entries) {
        put<W>(D[1], add<W>(D[1], D[1]));                 // add.w   d1,d1
        put(D[0], move<L>(rd<L>(A[1] + sext<W>(D[1]))));  // move.l  0(a1,d1.w),d0
    } else {
        put<W>(D[0], move<W>(rd<W>(A[1] + sext<W>(D[1]))));  // move.w  0(a1,d1.w),d0
    }
}

// The demonstration's tile layout, with each taking player's ship.
GAME_ROUTINE(0x043C46, select_demo_layout) {
    demo_block_regs({0x60044C, 0, 18, 14});
    JSR(0x043C58, clear_tile_block);  // jsr     clear_tile_block
    demo_block_regs({0x7004C8, 0, 9, 14});
    JSR(0x043C68, clear_tile_block);  // jsr     clear_tile_block
    demo_fill_regs({0x6004CC, 0xDD00243D, 2, 4});
    demo_choice_value(taking_p1, cursor_p1, rom_select_layout_p1_l1, ChoiceEntries::word_entries);
    JSR(0x043C8C, fill_tile_block);  // jsr     fill_tile_block
    demo_fill_regs({0x7004C4, 0xDD0019E0, 3, 3});
    demo_choice_value(taking_p1, cursor_p1, rom_select_layout_p1_l2, ChoiceEntries::long_entries);
    JSR(0x043CB0, fill_tile_block);  // jsr     fill_tile_block
    demo_fill_regs({0x6008CC, 0xDD002479, 2, 4});
    demo_choice_value(taking_p2, cursor_p2, rom_select_layout_p2_l1, ChoiceEntries::word_entries);
    JSR(0x043CFC, fill_tile_block);  // jsr     fill_tile_block
    demo_fill_regs({0x700A44, 0xDD0019F0, 3, 3});
    demo_choice_value(taking_p2, cursor_p2, rom_select_layout_p2_l2, ChoiceEntries::long_entries);
    JSR(0x043D20, fill_tile_block);  // jsr     fill_tile_block
    demo_fill_regs({0x60074C, 0xDD002488, 2, 2});
    JSR(0x043D38, fill_tile_block);  // jsr     fill_tile_block
    demo_fill_regs({0x60041C, 0x9D0023A7, 6, 14});
    TAIL(m68k_043D4E);  // (runs on into m68k_043D4E)
}

GAME_ROUTINE(0x043D4E, m68k_043D4E) {
    TAIL(fill_tile_block);  // jmp     fill_tile_block
}

// The scroll-out clears the layout from layers 1 and 2.
GAME_ROUTINE(0x043D54, select_demo_clear) {
    demo_block_regs({0x600BCC, 0, 19, 14});
    JSR(0x043D66, clear_tile_block);  // jsr     clear_tile_block
    demo_block_regs({0x70004C, 0, 19, 8});
    TAIL(m68k_043D78);  // (runs on into m68k_043D78)
}

GAME_ROUTINE(0x043D78, m68k_043D78) {
    TAIL(clear_tile_block);  // jmp     clear_tile_block
}

}  // namespace game
