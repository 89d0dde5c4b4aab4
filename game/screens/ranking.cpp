// The five-entry ranking and the name entry. A finished play's score is
// inserted into the ranking with a tag in its name slot; after the game the
// score task runs each tagged player's name entry once per frame: a letter
// grid with a cursor, three letters within 1200 frames, then the hand-over
// to the other player or the end countdown that fades out and restarts the
// attract sequence.
#include "game/library/records.h"
#include "game/routine.h"
#include "game/screens/score_records.h"

namespace game {
using namespace k68;

namespace {
// The per-player values of an entry's set-up.
struct EntryPlayer {
    uint16_t request_bit, index, attr, tag;
    uint32_t label_at;
    uint16_t cursor_b, cell;
};
constexpr EntryPlayer kEntryPlayers[2] = {
    {1, 0, 0x1530, ranking::waiting_p1, 0x600094, 0x0C00, 0},
    {2, 1, 0x1430, ranking::waiting_p2, 0x600414, 0x1200, 1},
};
constexpr uint32_t kLetterRowP1 = 0x600190, kLetterRowP2 = 0x600510;
constexpr uint16_t kMarkerBP1 = 0x0E00, kMarkerBP2 = 0x2A00;
constexpr uint32_t kStartHeldP1 = 0, kStartHeldP2 = 3;  // bits of the high byte of ram_coin_bits
}  // namespace

// One frame of a player's entry up to its set-up; the rest is
// name_entry_frame (or the screen set-up on the first entry of a screen).
static void name_entry_player(int p, uint32_t inputs_ret, uint32_t find_ret, uint32_t clear_ret, uint32_t label_ret) {
    const EntryPlayer& e = kEntryPlayers[p];
    if (p == 0) {
        JSR(inputs_ret, read_inputs_p1);  // jsr     read_inputs_p1
    } else {
        JSR(inputs_ret, read_inputs_p2);  // jsr     read_inputs_p2
    }
    A[3] = ram_play_inputs + 2 * p;                                            // lea     inputs,a3
    A[4] = p == 0 ? ram_player1 : ram_player2;                                 // lea     record,a4
    tst<W>(rd<W>(A[4] + name_entry::frames));                                  // tst.w   2(a4)
    if (cc_ne()) TAIL(name_entry_frame);                                       // bne.w   name_entry_frame
    wr<W>(A[4] + name_entry::request_bit, move<W>(e.request_bit));             // move.w  #bit,16(a4)
    wr<W>(A[4] + name_entry::cursor_code, move<W>(name_entry::cursor_first));  // move.w  #$ad7e,36(a4)
    wr<W>(A[4] + name_entry::player_index, move<W>(e.index));                  // move.w  #index,38(a4)
    wr<W>(A[4] + name_entry::attr, move<W>(e.attr));                           // move.w  #attr,40(a4)
    clr<W>(A[4] + name_entry::backdrop);                                       // clr.w   42(a4)
    put<W>(D[0], move<W>(e.tag));                                              // move.w  #tag,d0
    JSR(find_ret, ranking_find_name_slot);                                     // jsr     ranking_find_name_slot
    if (cc_cs()) TAIL(name_entry_end);                                         // bcs.w   name_entry_end
    wr<L>(A[4] + name_entry::slot, move<L>(A[0]));                             // move.l  a0,32(a4)
    tst<W>(rd<W>(ram_name_entry_built));                                       // tst.w   ram_screen_built
    if (cc_eq()) JSR(clear_ret, clear_layers);                                 // bne.s / jsr clear_layers
    put<W>(D[4], add<W>(D[4], D[4]));                                          // add.w   d4,d4
    A[1] = rom_rank_label_tiles;                                               // lea     rom_rank_label_tiles,a1
    put(D[0], move<L>(name_entry::label_tile));                                // move.l  #$9e000000,d0
    put<W>(D[0], move<W>(rd<W>(A[1] + sext<W>(D[4]))));                        // move.w  0(a1,d4.w),d0
    A[0] = e.label_at;                                                         // lea     label,a0
    put(D[2], moveq(0));                                                       // moveq   #0,d2
    put(D[3], moveq(2));                                                       // moveq   #2,d3
    JSR(label_ret, fill_tile_block);                                           // jsr     fill_tile_block
    wr<W>(A[4] + name_entry::cursor_a, move<W>(name_entry::top_row));          // move.w  #$3800,6(a4)
    wr<W>(A[4] + name_entry::cursor_b, move<W>(e.cursor_b));                   // move.w  #b,8(a4)
    clr<W>(A[4] + name_entry::letters);                                        // clr.w   20(a4)
    wr<W>(A[4] + name_entry::cell, move<W>(e.cell));                           // move.w  #cell,22(a4)
    clr<W>(A[4] + name_entry::cleared_24);                                     // clr.w   24(a4)
    clr<W>(A[4] + name_entry::countdown);                                      // clr.w   28(a4)
    clr<W>(A[4] + name_entry::cleared_30);                                     // clr.w   30(a4)
    tst<W>(rd<W>(ram_name_entry_built));                                       // tst.w   ram_screen_built
    if (cc_eq()) TAIL(name_entry_screen_setup);                                // beq.w   name_entry_screen_setup
    TAIL(name_entry_frame);                                                    // bra.w   name_entry_frame
}

GAME_ROUTINE(0x0416DE, name_entry_p1) { name_entry_player(0, 0x0416E4, 0x041730, 0x041746, 0x041766); }

GAME_ROUTINE(0x041770, name_entry_p2) { name_entry_player(1, 0x041776, 0x0417C2, 0x0417D8, 0x0417F8); }

GAME_ROUTINE(0x041806, name_entry_screen_setup) {
    wr<W>(ram_name_entry_built, move<W>(1));             // move.w  #1,ram_screen_built
    wr<W>(A[4] + name_entry::backdrop, move<W>(1));      // move.w  #1,42(a4)
    A[0] = screen_backdrop::layer2_at;                   // lea     $70004c,a0
    put(D[0], move<L>(0x5E001A00));                      // move.l  #$5e001a00,d0
    put(D[2], moveq(screen_backdrop::columns_minus_1));  // moveq   #19,d2
    put(D[3], moveq(screen_backdrop::tiles_minus_1));    // moveq   #14,d3
    JSR(0x041826, fill_tile_block);                      // jsr     fill_tile_block
    put(D[0], move<L>(name_entry::music));               // move.l  #$8000000a,d0
    JSR(0x041832, sound_request);                        // jsr     sound_request
    A[0] = screen_backdrop::layer0_at;                   // lea     $50004c,a0
    put(D[0], move<L>(screen_backdrop::layer0_value));   // move.l  #$1e003258,d0
    JSR(0x041844, fill_tile_block);                      // jsr     fill_tile_block
    push(move<L>(A[4]));                                 // move.l  a4,-(sp)
    A[0] = rom_name_entry_fade_in;                       // lea     $41dc4,a0
    JSR(0x041850, palette_fade_black);                   // jsr     palette_fade_black
    A[4] = pop<L>();                                     // movea.l (sp)+,a4
    TAIL(name_entry_frame);                              // bra.w   name_entry_frame
}

// The name word at position `letters` + D0.w x 2 bytes in: A0 := it.
static void name_word_at_letters() {
    A[0] = rd<L>(A[4] + name_entry::slot);                     // movea.l 32(a4),a0
    put<W>(D[0], move<W>(rd<W>(A[4] + name_entry::letters)));  // move.w  20(a4),d0
    put<W>(D[0], add<W>(D[0], D[0]));                          // add.w   d0,d0
    adda_w(A[0], D[0]);                                        // adda.w  d0,a0
}

// A0 := the preview tile of position `letters` on the player's letter row.
static void preview_tile_at_letters() {
    A[0] = kLetterRowP1;                                       // lea     $600190,a0
    tst<W>(rd<W>(A[4] + name_entry::player_index));            // tst.w   38(a4)
    if (cc_ne()) A[0] = kLetterRowP2;                          // beq.s / lea $600510,a0
    put<W>(D[0], move<W>(rd<W>(A[4] + name_entry::letters)));  // move.w  20(a4),d0
    put<W>(D[0], lsl<W>(7, D[0]));                             // lsl.w   #7,d0
    adda_w(A[0], D[0]);                                        // adda.w  d0,a0
}

// The cell under the cursor stored at position `letters`, the later
// positions blanked (the end mark stores a blank). D1 changed.
static void store_cursor_letter() {
    name_word_at_letters();
    put<W>(D[0], move<W>(rd<W>(A[4] + name_entry::cell)));  // move.w  22(a4),d0
    cmp<W>(name_entry::end_cell, D[0]);                     // cmpi.w  #27,d0
    if (cc_eq()) {                                          // bne.s   .letter
        clr<W>(A[0]);                                       // clr.w   (a0)
    } else {
        put<W>(D[0], add<W>(D[0], D[0]));                   // .letter: add.w d0,d0
        A[1] = rom_name_grid_codes;                         // lea     rom_name_grid_codes,a1
        wr<W>(A[0], move<W>(rd<W>(A[1] + sext<W>(D[0]))));  // move.w  0(a1,d0.w),(a0)
    }
    A[0] += 2;                                                      // addq.l  #2,a0
    put(D[1], moveq(2));                                            // moveq   #2,d1
    put<W>(D[1], sub<W>(rd<W>(A[4] + name_entry::letters), D[1]));  // sub.w   20(a4),d1
    while (!cc_le()) {                                              // ble.s   .done
        clr<W>(postinc(A[0]));                                      // .blank: clr.w (a0)+
        put<W>(D[1], sub<W>(1, D[1]));                              // subq.w  #1,d1
    }                                                               // bgt.s   .blank
}

// One axis of the cursor: step it, or undo the step at the grid's edge.
// D2 := 1 when it moved, 0 when it was held at the edge.
static void cursor_step(uint32_t field, int32_t step, int16_t cell_step, uint16_t limit) {
    put(D[2], moveq(1));                                                              // moveq   #1,d2
    if (cell_step > 0) rmw<W>(A[4] + name_entry::cell, add<W>, cell_step);            // addq.w  #n,22(a4)
    else rmw<W>(A[4] + name_entry::cell, sub<W>, static_cast<uint32_t>(-cell_step));  // subq.w  #n,22(a4)
    if (step > 0) rmw<W>(A[4] + field, add<W>, static_cast<uint32_t>(step));          // addi.w  #step,field(a4)
    else rmw<W>(A[4] + field, sub<W>, static_cast<uint32_t>(-step));                  // subi.w  #step,field(a4)
    cmp<W>(limit, rd<W>(A[4] + field));                                               // cmpi.w  #limit,field(a4)
    if (step > 0 ? cc_ls() : cc_cc()) return;                                         // bls.s / bcc.s .done
    if (cell_step > 0) rmw<W>(A[4] + name_entry::cell, sub<W>, cell_step);            // subq.w  #n,22(a4)
    else rmw<W>(A[4] + name_entry::cell, add<W>, static_cast<uint32_t>(-cell_step));  // addq.w  #n,22(a4)
    wr<W>(A[4] + field, move<W>(limit));                                              // move.w  #limit,field(a4)
    put(D[2], moveq(0));                                                              // moveq   #0,d2
}

// The end of an entry: the name goes to every row tagged for this player;
// the other player, still entering, takes the backdrop over, or else the end
// countdown starts.
static void name_entry_finish() {
    A[0] = rd<L>(A[4] + name_entry::slot);                                     // .finish: movea.l 32(a4),a0
    JSR(0x041AF2, ranking_copy_name);                                          // jsr     ranking_copy_name
    put<W>(D[0], move<W>(rd<W>(A[4] + name_entry::request_bit)));              // move.w  16(a4),d0
    put<W>(D[0], eor<W>(3, D[0]));                                             // eori.w  #3,d0
    btst<B>(D[0], rd<B>(ram_play_flags_low));                                  // btst    d0,$10240d
    if (cc_eq()) {                                                             // bne.s   .hand_over
        wr<W>(A[4] + name_entry::countdown, move<W>(name_entry::end_frames));  // move.w  #$c0,28(a4)
        RTS();                                                                 // rts
    }
    put<W>(D[0], move<W>(rd<W>(A[4] + name_entry::request_bit)));  // .hand_over: move.w 16(a4),d0
    rmw<B>(ram_play_flags_low, bclr<B>, D[0]);                     // bclr    d0,$10240d
    A[1] = ram_player2;                                            // lea     ram_player2,a1
    tst<W>(rd<W>(A[4] + name_entry::player_index));                // tst.w   38(a4)
    if (cc_ne()) A[1] = ram_player1;                               // beq.s / lea ram_player1,a1
    wr<W>(A[1] + name_entry::backdrop, move<W>(1));                // move.w  #1,42(a1)
    RTS();                                                         // rts
}

// The frames of the end countdown: the sound fade on its 64th frame, the
// palette fade on the 65th, the backdrop but on the last 15, then the end.
static void name_entry_countdown() {
    cmp<W>(name_entry::end_palette_fade, rd<W>(A[4] + name_entry::countdown));           // cmpi.w  #$80,28(a4)
    if (cc_eq()) {                                                                       // bne.s   .count
        wr<W>(A[4] + name_entry::countdown, move<W>(name_entry::end_palette_fade - 1));  // move.w  #$7f,28(a4)
        TAIL(m68k_041870);                                                               // runs on into m68k_041870
    }
    cmp<W>(name_entry::end_backdrop_min, rd<W>(A[4] + name_entry::countdown));  // .count: cmpi.w #16,28(a4)
    if (cc_cc()) JSR(0x041884, select_strips_backdrop);                         // bcs.s / jsr select_strips_backdrop
    rmw<W>(A[4] + name_entry::countdown, sub<W>, 1);                            // subq.w  #1,28(a4)
    if (cc_eq()) {                                                              // bne.s   .half
        put<W>(D[0], move<W>(0xFF00));           // move.w  #$ff00,d0  (D0 held the held byte)
        put<B>(D[0], move<B>(rd<B>(A[3] + 1)));  // move.b  1(a3),d0  (this frame's new presses)
        JSR(0x04188E, select_state_mark);        // jsr     select_state_mark
        TAIL(name_entry_end);                    // bra.w   name_entry_end
    }
    cmp<W>(name_entry::end_palette_fade, rd<W>(A[4] + name_entry::countdown));  // .half: cmpi.w #$80,28(a4)
    if (cc_eq()) TAIL(m68k_041896);                                             // beq.s   m68k_041896
    RTS();                                                                      // rts
}

GAME_ROUTINE(0x04185A, name_entry_frame) {
    tst<W>(rd<W>(A[4] + name_entry::countdown));  // tst.w   28(a4)
    if (cc_ne()) {                                // beq.w   .entering
        name_entry_countdown();
        return;
    }
    tst<W>(rd<W>(A[4] + name_entry::backdrop));                        // .entering: tst.w 42(a4)
    if (cc_ne()) JSR(0x0418AA, select_strips_backdrop);                // beq.s / jsr select_strips_backdrop
    rmw<W>(A[4] + name_entry::frames, add<W>, 1);                      // addq.w  #1,2(a4)
    cmp<W>(name_entry::lead_in, rd<W>(A[4] + name_entry::frames));     // cmpi.w  #127,2(a4)
    if (cc_ls()) RTS();                                                // bls.s   .rts
    cmp<W>(name_entry::time_limit, rd<W>(A[4] + name_entry::frames));  // cmpi.w  #$52f,2(a4)
    if (cc_hi()) {                                                     // bls.s   .input
        // Out of time: the cell under the cursor is taken as it stands.
        store_cursor_letter();  // bsr.w   .store
        name_entry_finish();    // bra.w   .finish
        return;
    }
    put<B>(D[1], move<B>(rd<B>(A[3] + 1)));  // .input: move.b 1(a3),d1
    put<B>(D[1], and_<B>(0x0F, D[1]));       // andi.b  #$f,d1
    if (cc_ne()) {                           // beq.s   .blink
        put(D[2], moveq(0));                 // moveq   #0,d2
        btst<L>(0, D[1]);                    // btst    #0,d1
        if (cc_ne()) {                       // beq.s   .down
            cursor_step(name_entry::cursor_a, name_entry::grid_step, -7, name_entry::top_row);
        } else {
            btst<L>(1, D[1]);  // .down: btst #1,d1
            if (cc_ne()) cursor_step(name_entry::cursor_a, -name_entry::grid_step, 7, name_entry::bottom_row);
        }
        btst<L>(2, D[1]);  // .left: btst #2,d1
        if (cc_ne()) {     // beq.s   .right
            cursor_step(name_entry::cursor_b, -name_entry::grid_step, -1, name_entry::first_column);
        } else {
            btst<L>(3, D[1]);  // .right: btst #3,d1
            if (cc_ne()) cursor_step(name_entry::cursor_b, name_entry::grid_step, 1, name_entry::last_column);
        }
        tst<W>(D[2]);                                    // .moved: tst.w d2
        if (cc_ne()) {                                   // beq.s   .blink
            put(D[0], move<L>(name_entry::sound_move));  // move.l  #$1000028,d0
            JSR(0x04197E, sound_request);                // jsr     sound_request
        }
    }
    tst<W>(rd<W>(ram_frame_parity));                                             // .blink: tst.w ram_frame_parity
    if (cc_eq()) {                                                               // bne.s   .cursor
        rmw<W>(A[4] + name_entry::cursor_code, add<W>, 4);                       // addq.w  #4,36(a4)
        cmp<W>(name_entry::cursor_wrap, rd<W>(A[4] + name_entry::cursor_code));  // cmpi.w  #$ad8e,36(a4)
        if (cc_eq())
            wr<W>(A[4] + name_entry::cursor_code, move<W>(name_entry::cursor_first));  // bne.s / move.w #$ad7e,36(a4)
    }
    put<W>(D[1], move<W>(rd<W>(A[4] + name_entry::cursor_a)));     // .cursor: move.w 6(a4),d1
    put<W>(D[1], sub<W>(0x0400, D[1]));                            // subi.w  #$400,d1
    put<W>(D[2], move<W>(rd<W>(A[4] + name_entry::cursor_b)));     // move.w  8(a4),d2
    put<W>(D[2], sub<W>(0x0400, D[2]));                            // subi.w  #$400,d2
    put<W>(D[3], move<W>(rd<W>(A[4] + name_entry::attr)));         // move.w  40(a4),d3
    put<W>(D[4], move<W>(rd<W>(A[4] + name_entry::cursor_code)));  // move.w  36(a4),d4
    tst<W>(rd<W>(A[4] + name_entry::player_index));                // tst.w   38(a4)
    if (cc_ne()) put<W>(D[4], add<W>(0x10, D[4]));                 // beq.s / addi.w #$10,d4
    put<W>(D[5], move<W>(name_entry::sprite_size));                // move.w  #$202,d5
    JSR(0x0419D2, sprite_put_regs);                                // jsr     sprite_put_regs
    preview_tile_at_letters();
    put<W>(D[6], move<W>(rd<W>(A[4] + name_entry::cell)));     // move.w  22(a4),d6
    put<W>(D[6], add<W>(D[6], D[6]));                          // add.w   d6,d6
    A[1] = rom_name_grid_tiles;                                // lea     rom_name_grid_tiles,a1
    put(D[0], move<L>(name_entry::letter_tile));               // move.l  #$96000000,d0
    put<W>(D[0], move<W>(rd<W>(A[1] + sext<W>(D[6]))));        // move.w  0(a1,d6.w),d0
    put(D[2], moveq(0));                                       // moveq   #0,d2
    put(D[3], moveq(0));                                       // moveq   #0,d3
    JSR(0x041A0A, fill_tile_block);                            // jsr     fill_tile_block
    put<W>(D[1], move<W>(name_entry::marker_a));               // move.w  #$e00,d1
    put<W>(D[2], move<W>(rd<W>(A[4] + name_entry::letters)));  // move.w  20(a4),d2
    put<W>(D[2], lsl<W>(8, D[2]));                             // lsl.w   #8,d2
    put<W>(D[2], lsl<W>(2, D[2]));                             // lsl.w   #2,d2
    tst<W>(rd<W>(A[4] + name_entry::player_index));            // tst.w   38(a4)
    if (cc_eq()) {                                             // bne.s   .marker_p2
        put<W>(D[2], add<W>(kMarkerBP1 - 0x0400, D[2]));       // addi.w  #$a00,d2
    } else {
        put<W>(D[2], add<W>(kMarkerBP2 - 0x0400, D[2]));  // .marker_p2: addi.w #$2600,d2
    }
    put<W>(D[3], move<W>(rd<W>(A[4] + name_entry::attr)));                   // move.w  40(a4),d3
    put<W>(D[4], move<W>(rd<W>(A[4] + name_entry::player_index)));           // move.w  38(a4),d4
    put<W>(D[4], lsl<W>(4, D[4]));                                           // lsl.w   #4,d4
    put<W>(D[4], add<W>(rd<W>(A[4] + name_entry::cursor_code), D[4]));       // add.w   36(a4),d4
    put<W>(D[5], move<W>(name_entry::sprite_size));                          // move.w  #$202,d5
    JSR(0x041A4E, sprite_put_regs);                                          // jsr     sprite_put_regs
    put(D[0], moveq(static_cast<int8_t>(1u << kStartHeldP1)));               // moveq   #1,d0
    tst<W>(rd<W>(A[4] + name_entry::player_index));                          // tst.w   38(a4)
    if (cc_ne()) put(D[0], moveq(static_cast<int8_t>(1u << kStartHeldP2)));  // beq.s / moveq #8,d0
    put<B>(D[0], and_<B>(rd<B>(ram_coin_bits), D[0]));                       // and.b   ram_coin_bits,d0
    if (cc_ne()) {                                                           // beq.s   .erase
        put(D[0], move<L>(name_entry::sound_letter));                        // move.l  #$400032f,d0
        JSR(0x041A6E, sound_request);                                        // jsr     sound_request
        tst<W>(rd<W>(A[4] + name_entry::letters));                           // tst.w   20(a4)
        if (cc_eq()) {                                                       // bne.s   .store
            A[0] = rd<L>(A[4] + name_entry::slot);                           // movea.l 32(a4),a0
            for (uint16_t code : name_entry::default_name) {
                wr<W>(postinc(A[0]), move<W>(code));  // move.w  #code,(a0)+
            }
        } else {
            store_cursor_letter();  // .store
        }
        name_entry_finish();  // bra.w   .finish
        return;
    }
    btst<B>(5, rd<B>(A[3] + 1));                    // .erase: btst #5,1(a3)
    if (cc_ne()) {                                  // beq.s   .letter
        tst<W>(rd<W>(A[4] + name_entry::letters));  // tst.w   20(a4)
        if (cc_ne()) {                              // beq.s   .letter
            preview_tile_at_letters();
            put(D[2], moveq(0));                            // moveq   #0,d2
            put(D[3], moveq(0));                            // moveq   #0,d3
            JSR(0x041ACC, clear_tile_block);                // jsr     clear_tile_block
            rmw<W>(A[4] + name_entry::letters, sub<W>, 1);  // subq.w  #1,20(a4)
            name_word_at_letters();
            clr<W>(A[0]);  // clr.w   (a0)
            RTS();         // rts
        }
    }
    put<B>(D[0], move<B>(rd<B>(A[3] + 1)));                        // .letter: move.b 1(a3),d0
    put<B>(D[0], and_<B>(0x50, D[0]));                             // andi.b  #$50,d0
    if (cc_eq()) RTS();                                            // beq.s   .rts
    put(D[0], move<L>(name_entry::sound_letter));                  // move.l  #$400032f,d0
    JSR(0x041AD8, sound_request);                                  // jsr     sound_request
    cmp<W>(name_entry::end_cell, rd<W>(A[4] + name_entry::cell));  // cmpi.w  #27,22(a4)
    if (cc_eq()) {                                                 // bne.s   .add
        store_cursor_letter();                                     // bsr.w   .store  (the end mark blanks the rest)
        name_entry_finish();                                       // bra.w   .finish
        return;
    }
    name_word_at_letters();
    put<W>(D[0], move<W>(rd<W>(A[4] + name_entry::cell)));  // .add: move.w 22(a4),d0
    put<W>(D[0], add<W>(D[0], D[0]));                       // add.w   d0,d0
    A[1] = rom_name_grid_codes;                             // lea     rom_name_grid_codes,a1
    wr<W>(A[0], move<W>(rd<W>(A[1] + sext<W>(D[0]))));      // move.w  0(a1,d0.w),(a0)
    rmw<W>(A[4] + name_entry::letters, add<W>, 1);          // addq.w  #1,20(a4)
    cmp<W>(3, rd<W>(A[4] + name_entry::letters));           // cmpi.w  #3,20(a4)
    if (cc_ne()) RTS();                                     // bne.s   .rts
    name_entry_finish();                                    // bra.w   .finish
}

GAME_ROUTINE(0x041870, m68k_041870) {
    A[0] = rom_name_entry_fade_out;  // lea     $41e04,a0
    TAIL(palette_fade_start);        // jmp     palette_fade_start
}

GAME_ROUTINE(0x041896, m68k_041896) {
    put(D[2], moveq(name_entry::sound_fade_rate));  // moveq   #$20,d2
    TAIL(sound_fade_all);                           // jmp     sound_fade_all
}

GAME_ROUTINE(0x041B9A, name_entry_end) {
    put<W>(D[0], move<W>(rd<W>(A[4] + name_entry::request_bit)));  // move.w  16(a4),d0
    rmw<B>(A[6] + 4, bclr<B>, D[0]);                               // bclr    d0,4(a6)
    put<B>(D[0], move<B>(rd<B>(A[6] + 4)));                        // move.b  4(a6),d0
    put<B>(D[0], and_<B>(0x06, D[0]));                             // andi.b  #6,d0
    if (cc_ne()) RTS();                                            // bne.s   .rts
    JSR(0x041BB4, clear_layers);                                   // jsr     clear_layers
    cmp<W>(2, rd<W>(ram_stage_reached));                           // cmpi.w  #2,$102568
    if (cc_eq()) TAIL(palette_reload_request);                     // beq.w   palette_reload_request
    wr<W>(ram_play_flags, move<W>(0x0008));                        // move.w  #8,$10240c
    JSR(0x041BE4, end_of_game_clear);                              // jsr     end_of_game_clear
    TAIL(m68k_041BE4);                                             // runs on into m68k_041BE4
}

GAME_ROUTINE(0x041BE4, m68k_041BE4) {
    TAIL(start_flow_tasks);  // jmp     start_flow_tasks
}

// Moves count (D3.w) entries of a column one row down, from the bottom up:
// A1 and A0 are just past the source and the destination.
template <class S>
static void shift_rows_down(uint32_t per_row) {
    put<W>(D[3], move<W>(D[1]));  // move.w  d1,d3
    while (dbra(D[3])) {          // bra.s   .test / .test: dbra d3,.move
        for (uint32_t k = 0; k < per_row; ++k) {
            wr(predec(A[0]), move<S>(rd<S>(predec(A[1]))));  // .move: move (a1)-,(a0)-
        }
    }
}

// One word column: rows position..3 one down, then the new row's word
// from the record.
static void insert_word_column(uint32_t column, uint32_t field) {
    A[0] = column + 2 * ranking::rows;        // lea     column+10,a0
    A[1] = column + 2 * (ranking::rows - 1);  // lea     column+8,a1
    shift_rows_down<W>(1);
    wr<W>(A[1], move<W>(rd<W>(A[4] + field)));  // move.w  field(a4),(a1)
}

GAME_ROUTINE(0x041BEA, ranking_insert) {
    BSR(0x041BEC, ranking_find_position);                 // bsr.s   ranking_find_position
    if (cc_cs()) RTS();                                   // bcs.s   .rts
    A[0] = ram_ranking_scores + 4 * ranking::rows;        // lea     ram_ranking+20,a0
    A[1] = ram_ranking_scores + 4 * (ranking::rows - 1);  // lea     ram_ranking+16,a1
    shift_rows_down<L>(1);
    wr<L>(A[1], move<L>(D[7]));                                           // move.l  d7,(a1)
    A[0] = ram_ranking_names + ranking::name_size * ranking::rows;        // lea     ram_ranking_names+30,a0
    A[1] = ram_ranking_names + ranking::name_size * (ranking::rows - 1);  // lea     ram_ranking_names+24,a1
    shift_rows_down<W>(3);
    wr<L>(A[4] + ranking::rec_slot, move<L>(A[1]));  // move.l  a1,32(a4)
    insert_word_column(ram_ranking_tags, ranking::rec_tag);
    insert_word_column(ram_ranking_stages, ranking::rec_stage);
    insert_word_column(ram_ranking_ships, ranking::rec_ship);
    RTS();  // rts
}

GAME_ROUTINE(0x041C5C, ranking_find_position) {
    A[1] = ram_ranking_scores + 4 * ranking::rows;  // lea     ram_ranking+20,a1
    put(D[2], moveq(ranking::rows));                // moveq   #5,d2
    do {
        cmp<L>(rd<L>(predec(A[1])), D[7]);               // .row: cmp.l -(a1),d7
        if (cc_ls()) break;                              // bls.s   .found
        put<W>(D[2], sub<W>(1, D[2]));                   // subq.w  #1,d2
    } while (cc_ne());                                   // bne.s   .row
    put<W>(D[0], move<W>(D[2]));                         // .found: move.w d2,d0
    put<W>(D[0], add<W>(D[0], D[0]));                    // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));                    // add.w   d0,d0
    wr<W>(A[4] + ranking::rec_position, move<W>(D[0]));  // move.w  d0,24(a4)
    put<W>(D[0], add<W>(D[0], D[0]));                    // add.w   d0,d0
    A[2] = ram_ranking_names;                            // lea     ram_ranking_names,a2
    put(D[1], moveq(ranking::rows - 1));                 // moveq   #4,d1
    put<W>(D[1], sub<W>(D[2], D[1]));                    // sub.w   d2,d1  (carry: not placed)
    RTS();                                               // rts
}

GAME_ROUTINE(0x041C82, ranking_find_name_slot_p1) {
    put<W>(D[0], move<W>(ranking::waiting_p1));  // move.w  #$ff,d0
    TAIL(ranking_find_name_slot);                // bra.s   ranking_find_name_slot
}

GAME_ROUTINE(0x041C88, ranking_find_name_slot_p2) {
    put<W>(D[0], move<W>(ranking::waiting_p2));  // move.w  #$fe,d0
    TAIL(ranking_find_name_slot);                // runs on into ranking_find_name_slot
}

GAME_ROUTINE(0x041C8C, ranking_find_name_slot) {
    A[0] = ram_ranking_names;             // lea     ram_ranking_names,a0
    put(D[4], moveq(ranking::rows - 1));  // moveq   #4,d4
    do {
        cmp<W>(rd<W>(A[0]), D[0]);   // .slot: cmp.w (a0),d0
        if (cc_eq()) RTS();          // beq.s   .rts  (carry clear)
        A[0] += ranking::name_size;  // addq.l  #6,a0
    } while (dbra(D[4]));            // dbra    d4,.slot
    put(D[0], moveq(0));             // moveq   #0,d0
    put<W>(D[0], sub<W>(1, D[0]));   // subq.w  #1,d0  (carry set)
    RTS();                           // rts
}

GAME_ROUTINE(0x041CA6, ranking_copy_name) {
    put<W>(D[1], move<W>(rd<W>(A[4] + name_entry::player_index)));  // move.w  38(a4),d1
    put<B>(D[1], not_<B>(D[1]));                                    // not.b   d1
    put<W>(D[2], move<W>(rd<W>(A[0])));                             // move.w  (a0),d2
    put<W>(D[3], move<W>(rd<W>(A[0] + 2)));                         // move.w  2(a0),d3
    put<W>(D[4], move<W>(rd<W>(A[0] + 4)));                         // move.w  4(a0),d4
    A[1] = ram_ranking_names;                                       // lea     ram_ranking_names,a1
    put(D[0], moveq(ranking::rows - 1));                            // moveq   #4,d0
    do {
        cmp<W>(rd<W>(A[1]), D[1]);           // .slot: cmp.w (a1),d1
        if (cc_eq()) {                       // bne.s   .next
            wr<W>(A[1], move<W>(D[2]));      // move.w  d2,(a1)
            wr<W>(A[1] + 2, move<W>(D[3]));  // move.w  d3,2(a1)
            wr<W>(A[1] + 4, move<W>(D[4]));  // move.w  d4,4(a1)
        }
        A[1] += ranking::name_size;  // .next: addq.l #6,a1
    } while (dbra(D[0]));            // dbra    d0,.slot
    RTS();                           // rts
}

}  // namespace game
