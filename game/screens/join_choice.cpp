// The ship choice of a player who joins a running game: a short list of the
// ships the player may take (not the other player's) drawn over the game,
// left and right to move, a button or a 600-frame timer to confirm. A
// player who comes back after being put out of the game keeps the ship
// chosen before and is asked nothing. Each routine is called once per frame
// by the player's join handler until it returns with the carry set.
#include "game/routine.h"
#include "game/screens/select_records.h"

namespace game {
using namespace k68;

namespace {
using namespace join_rec;

struct JoinSide {
    uint32_t record;
    uint32_t put_out;
    uint16_t list_b;
    uint32_t other_choice;
    uint32_t choice;
    uint32_t edges;  // word: held byte, new-press byte
    uint8_t channel;
    uint32_t inputs_ret, sound_ret;
};
constexpr JoinSide kJoinP1{record_p1,  ram_put_out, 0x0000,  ram_player_choice + 2, ram_player_choice, ram_edge_inputs,
                           channel_p1, 0x044420,    0x04446A};
constexpr JoinSide kJoinP2{record_p2,           ram_put_out + 2, 0x2400,   ram_player_choice, ram_player_choice + 2,
                           ram_edge_inputs + 2, channel_p2,      0x0445E2, 0x04462C};
}  // namespace

// One frame of a player's choice; ends the routine.
static void join_choice(const JoinSide& s) {
    A[6] = s.record;      // lea     record,a6
    tst<W>(rd<W>(A[6]));  // tst.w   (a6)
    bool asked = true;
    if (cc_eq()) {                 // bne.s   .running
        tst<W>(rd<W>(s.put_out));  // tst.w   put_out
        asked = cc_eq();           // bne.s   .made
        if (asked) {
            wr<W>(A[6] + state, move<W>(running));                // move.w  #$8000,(a6)
            wr<W>(A[6] + list_b, move<W>(s.list_b));              // move.w  #list_b,4(a6)
            wr<W>(A[6] + other, move<W>(rd<W>(s.other_choice)));  // move.w  other_choice,6(a6)
            wr<W>(A[6] + timer, move<W>(frames));                 // move.w  #600,18(a6)
            wr<W>(A[6] + caption_timer, move<W>(0x0202));         // move.w  #$202,20(a6)
            clr<W>(A[6] + caption_step);                          // clr.w   22(a6)
            clr<W>(A[6] + cursor);                                // clr.w   16(a6)
            tst<W>(rd<W>(A[6] + other));                          // tst.w   6(a6)
            if (cc_eq()) wr<W>(A[6] + cursor, move<W>(1));        // bne.s / move.w #1,16(a6)
        }
    }
    if (asked) {
        if (&s == &kJoinP1) JSR(s.inputs_ret, read_inputs_p1);  // .running: jsr read_inputs_p1
        else JSR(s.inputs_ret, read_inputs_p2);                 // .running: jsr read_inputs_p2
        rmw<W>(A[6] + timer, sub<W>, 1);                        // subq.w  #1,18(a6)
        if (cc_ne()) {                                          // beq.s   .confirm
            put<W>(D[0], move<W>(rd<W>(s.edges)));              // move.w  edges,d0
            put<W>(D[0], and_<W>(0x0070, D[0]));                // andi.w  #$70,d0
            if (cc_eq()) {                                      // bne.s   .confirm
                put<B>(D[0], move<B>(rd<B>(s.edges + 1)));      // move.b  edges+1,d0
                put<B>(D[0], and_<B>(0x0C, D[0]));              // andi.b  #$c,d0
                wr<B>(A[6] + moves, move<B>(D[0]));             // move.b  d0,2(a6)
                TAIL(select_choice_run);                        // bra.w   select_choice_run
            }
        }
        wr<W>(s.choice, move<W>(rd<W>(A[6] + cursor)));  // .confirm: move.w 16(a6),choice
    }
    // Kept as the game does it: a player who was put out of the game is
    // never asked, so the cursor word read here is whatever the memory
    // holds (the select screen's data); the sound word is read through it
    // from wherever it points in the program ROM.
    put<W>(D[0], move<W>(rd<W>(A[6] + cursor)));      // .made: move.w 16(a6),d0
    put<W>(D[0], lsl<W>(2, D[0]));                    // lsl.w   #2,d0
    A[0] = rom_select_choice_sounds;                  // lea     rom_select_choice_sounds,a0
    put(D[0], move<L>(rd<L>(A[0] + sext<W>(D[0]))));  // move.l  0(a0,d0.w),d0
    put<B>(D[1], move<B>(s.channel));                 // move.b  #channel,d1
    JSR(s.sound_ret, sound_request_channel);          // jsr     sound_request_channel
    clr<W>(A[6] + state);                             // clr.w   (a6)
    clr<W>(A[5] + 8);                                 // clr.w   8(a5)
    put(D[1], moveq(0));                              // moveq   #0,d1
    put<W>(D[1], sub<W>(1, D[1]));                    // subq.w  #1,d1  (D1 = 0xFFFF, carry set)
    RTS();                                            // rts
}

GAME_ROUTINE(0x0443D8, select_choice_p1) { join_choice(kJoinP1); }

GAME_ROUTINE(0x04459A, select_choice_p2) { join_choice(kJoinP2); }

// The cursor moves, then the list of offered ships and its caption.
GAME_ROUTINE(0x044478, select_choice_run) {
    btst<B>(2, rd<B>(A[6] + moves));  // btst    #2,2(a6)
    bool moved = false;
    if (cc_ne()) {                                        // beq.s   .right
        tst<W>(rd<W>(A[6] + cursor));                     // tst.w   16(a6)
        if (cc_ne()) {                                    // beq.s   .list
            rmw<W>(A[6] + cursor, sub<W>, 1);             // subq.w  #1,16(a6)
            put<W>(D[0], move<W>(rd<W>(A[6] + cursor)));  // move.w  16(a6),d0
            cmp<W>(rd<W>(A[6] + other), D[0]);            // cmp.w   6(a6),d0
            moved = true;
            if (cc_eq()) {                             // bne.s   .sound
                rmw<W>(A[6] + cursor, sub<W>, 1);      // subq.w  #1,16(a6)
                if (cc_mi()) {                         // bpl.s   .sound
                    rmw<W>(A[6] + cursor, add<W>, 2);  // addq.w  #2,16(a6)
                    moved = false;                     // bra.s   .list
                }
            }
        }
    } else {
        btst<B>(3, rd<B>(A[6] + moves));                      // .right: btst #3,2(a6)
        if (cc_ne()) {                                        // beq.s   .list
            cmp<W>(2, rd<W>(A[6] + cursor));                  // cmpi.w  #2,16(a6)
            if (cc_ne()) {                                    // beq.s   .list
                rmw<W>(A[6] + cursor, add<W>, 1);             // addq.w  #1,16(a6)
                put<W>(D[0], move<W>(rd<W>(A[6] + cursor)));  // move.w  16(a6),d0
                cmp<W>(rd<W>(A[6] + other), D[0]);            // cmp.w   6(a6),d0
                moved = true;
                if (cc_eq()) {                             // bne.s   .sound
                    rmw<W>(A[6] + cursor, add<W>, 1);      // addq.w  #1,16(a6)
                    cmp<W>(3, rd<W>(A[6] + cursor));       // cmpi.w  #3,16(a6)
                    if (cc_eq()) {                         // bne.s   .sound
                        rmw<W>(A[6] + cursor, sub<W>, 2);  // subq.w  #2,16(a6)
                        moved = false;                     // bra.s   .list
                    }
                }
            }
        }
    }
    if (moved) {
        put(D[0], move<L>(sound_select_cursor));  // .sound: move.l #$01000028,d0
        JSR(0x0444D8, sound_request);             // jsr     sound_request
    }
    put<W>(D[0], move<W>(rd<W>(A[6] + other)));            // .list: move.w 6(a6),d0
    put<W>(D[0], lsl<W>(2, D[0]));                         // lsl.w   #2,d0
    A[0] = rom_join_choice_lists;                          // lea     rom_join_choice_lists,a0
    A[0] = rd<L>(A[0] + sext<W>(D[0]));                    // movea.l 0(a0,d0.w),a0
    put<W>(D[1], move<W>(0x4180));                         // move.w  #$4180,d1
    put<W>(D[1], sub<W>(rd<W>(ram_gauge_slide_a), D[1]));  // sub.w   $10db9c,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + list_b)));           // move.w  4(a6),d2
    put<W>(D[3], move<W>(0x3030));                         // move.w  #$3030,d3
    put<W>(D[5], move<W>(0x0303));                         // move.w  #$303,d5
    put(D[6], moveq(0));                                   // moveq   #0,d6
    put(D[7], moveq(2));                                   // moveq   #2,d7
    do {
        put<W>(D[4], move<W>(rd<W>(postinc(A[0]))));     // .ship: move.w (a0)+,d4
        if (cc_ne()) {                                   // beq.s   .next
            cmp<W>(rd<W>(A[6] + cursor), D[6]);          // cmp.w   16(a6),d6
            if (cc_eq()) put<W>(D[4], sub<W>(9, D[4]));  // bne.s / subi.w #9,d4
            JSR(0x04452A, sprite_put_regs_keep_a0);      // jsr     sprite_put_regs_keep_a0
            put<W>(D[2], add<W>(0x0C00, D[2]));          // addi.w  #$c00,d2
        }
        put<W>(D[6], add<W>(1, D[6]));                                       // .next: addq.w #1,d6
    } while (dbra(D[7]));                                                    // dbra    d7,.ship
    rmw<B>(A[6] + caption_timer, sub<B>, 1);                                 // subq.b  #1,20(a6)
    if (cc_cs()) {                                                           // bcc.s   .caption
        wr<B>(A[6] + caption_timer, move<B>(rd<B>(A[6] + caption_reload)));  // move.b  21(a6),20(a6)
        rmw<W>(A[6] + caption_step, add<W>, 2);                              // addq.w  #2,22(a6)
        cmp<W>(12, rd<W>(A[6] + caption_step));                              // cmpi.w  #12,22(a6)
        if (cc_eq()) clr<W>(A[6] + caption_step);                            // bne.s / clr.w 22(a6)
    }
    put<W>(D[1], add<W>(0x0800, D[1]));                  // .caption: addi.w #$800,d1
    put<W>(D[2], sub<W>(0x1400, D[2]));                  // subi.w  #$1400,d2
    put<W>(D[0], move<W>(rd<W>(A[6] + caption_step)));   // move.w  22(a6),d0
    A[1] = rom_join_captions;                            // lea     rom_join_captions,a1
    put<W>(D[4], move<W>(rd<W>(A[1] + sext<W>(D[0]))));  // move.w  0(a1,d0.w),d4
    put<W>(D[4], sub<W>(0x521A, D[4]));                  // subi.w  #$521a,d4
    put<W>(D[5], move<W>(0x0104));                       // move.w  #$104,d5
    JSR(0x04456E, sprite_put_regs_keep_a0);              // jsr     sprite_put_regs_keep_a0
    RTS();                                               // rts
}

}  // namespace game
