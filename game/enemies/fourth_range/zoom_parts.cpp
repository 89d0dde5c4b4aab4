// The zoomed parts of the set pieces: extra 32-byte records taken from the
// part pools by a program-ROM template, listed in the set piece's task
// record, stepped once per frame by a small script of their own (a frame
// for some frames, or an opcode through the ROM's branch slots) and drawn
// as zoomed sprites into the staged list. The generic object task does not
// know them: only zoom_parts_free gives them back.
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace zoom_parts {
constexpr uint32_t pool_search_start = ram_part_pool_a + part::size;  // the first record is never taken
constexpr uint32_t pools_end = ram_part_pool_a + part::size * part_pools_count;
constexpr uint16_t zoom_1to1 = 0x0100;
constexpr uint32_t player_ship = 0x1C; /* PlayerRecord +0x1C word: the ship choice */
}  // namespace zoom_parts

// A full pool or a full pointer list: the parts allocated so far stay, the
// header's count is cut down to them (0xFFFF for none) and A0 moves past
// the rest of the template, D7 ending at 0xFFFF as on the normal path.
static void zoom_parts_cut_short() {
    push(move<L>(D[0]));                                    // move.l  d0,-(sp)
    put(D[0], move<L>(A[2]));                               // move.l  a2,d0
    put(D[0], sub<L>(A[5], D[0]));                          // sub.l   a5,d0
    put<W>(D[0], sub<W>(set_piece::part_list + 4, D[0]));   // subi.w  #18,d0
    put<W>(D[0], asr<W>(2, D[0]));                          // asr.w   #2,d0
    wr<W>(A[6] + set_piece::parts_minus_1, move<W>(D[0]));  // move.w  d0,28(a6)
    put(D[0], move<L>(pop<L>()));                           // move.l  (sp)+,d0
    do {
        A[0] += set_piece::template_part;  // .skip: lea 20(a0),a0
    } while (dbra(D[7]));                  // dbra    d7,.skip
    RTS();                                 // rts
}

// Each part of the template takes the first free record from the second
// record of the pools on, searched again from there for every part; a
// record is free while its byte +0 has bit 7 clear.
GAME_ROUTINE(0x034768, zoom_parts_alloc) {
    wr<W>(A[6] + set_piece::parts_minus_1, move<W>(rd<W>(A[0])));  // move.w  (a0),28(a6)
    put<W>(D[7], move<W>(rd<W>(postinc(A[0]))));                   // move.w  (a0)+,d7
    A[2] = A[5] + set_piece::part_list;                            // lea     14(a5),a2
    do {
        A[1] = A[5] + set_piece::part_list + 4 * set_piece::max_parts;  // .part: lea 62(a5),a1
        cmp<L>(A[1], A[2]);                                             // cmpa.l  a1,a2
        if (cc_cc()) return zoom_parts_cut_short();                     // bcc.s   .full
        A[1] = zoom_parts::pool_search_start;                           // lea     $1044bc,a1
        for (;;) {
            cmp<L>(zoom_parts::pools_end, A[1]);                                          // .find: cmpa.l #$1052dc,a1
            if (cc_cc()) return zoom_parts_cut_short();                                   // bcc.s   .full
            tst<B>(rd<B>(A[1]));                                                          // tst.b   (a1)
            if (cc_pl()) break;                                                           // bpl.s   .found
            A[1] += part::size;                                                           // lea     32(a1),a1
        }                                                                                 // bra.s   .find
        wr<L>(postinc(A[2]), move<L>(A[1]));                                              // .found: move.l a1,(a2)+
        for (int i = 0; i < 5; ++i) wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));  // move.l (a0)+,(a1)+
        wr<W>(postinc(A[1]), move<W>(1));                                                 // move.w  #1,(a1)+
        clr<W>(postinc(A[1]));                                                            // clr.w   (a1)+
        clr<W>(postinc(A[1]));                                                            // clr.w   (a1)+
        clr<L>(A[1]);                                                                     // clr.l   (a1)
    } while (dbra(D[7]));                                                                 // dbra    d7,.part
    RTS();                                                                                // rts
}

GAME_ROUTINE(0x0347B8, zoom_parts_free) {
    put<W>(D[7], move<W>(rd<W>(A[6] + set_piece::parts_minus_1)));  // move.w  28(a6),d7
    if (cc_mi()) RTS();                                             // bmi.s   .none
    A[2] = A[5] + set_piece::part_list;                             // lea     14(a5),a2
    do {
        A[1] = rd<L>(postinc(A[2]));                        // .part: movea.l (a2)+,a1
        for (int i = 0; i < 8; ++i) clr<L>(postinc(A[1]));  // clr.l   (a1)+
    } while (dbra(D[7]));                                   // dbra    d7,.part
    RTS();                                                  // .none: rts
}

GAME_ROUTINE(0x0347E2, zoom_parts_run) {
    put<W>(D[7], move<W>(rd<W>(A[6] + set_piece::parts_minus_1)));  // move.w  28(a6),d7
    if (cc_mi()) RTS();                                             // bmi.s   .none
    A[1] = A[5] + set_piece::part_list;                             // lea     14(a5),a1
    do {
        A[2] = rd<L>(postinc(A[1]));    // .part: movea.l (a1)+,a2
        exg(A[2], A[6]);                // exg     a2,a6
        BSR(0x0347F4, zoom_part_step);  // bsr.w   zoom_part_step
        exg(A[2], A[6]);                // exg     a2,a6
    } while (dbra(D[7]));               // dbra    d7,.part
    RTS();                              // .none: rts
}

// The script: opcodes until a duration word, whose frame word follows.
static void zoom_part_script() {
    A[0] = rd<L>(A[6] + zoom_part::script);  // movea.l 16(a6),a0
    for (;;) {
        put<W>(D[0], move<W>(rd<W>(postinc(A[0]))));               // .read: move.w (a0)+,d0
        if (cc_pl()) break;                                        // bpl.s   .frame
        put<W>(D[0], add<W>(D[0], D[0]));                          // add.w   d0,d0
        A[3] = rom_zoom_script_opcodes;                            // lea     rom_zoom_script_opcodes(pc),a3
        JSR_COMPUTED(0x03481A, A[3] + sext<W>(D[0]));              // jsr     0(a3,d0.w)
    }                                                              // bra.s   .read
    wr<W>(A[6] + zoom_part::countdown, move<W>(D[0]));             // .frame: move.w d0,20(a6)
    wr<W>(A[6] + zoom_part::code, move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,12(a6)
    wr<L>(A[6] + zoom_part::script, move<L>(A[0]));                // move.l  a0,16(a6)
}

// Axis A follows layer 2, or drifts against the sign of the message line
// word; axis B always follows layer 2.
static void zoom_part_scroll() {
    btst<B>(zoom_part::flag_layer2, rd<B>(A[6] + zoom_part::flags));         // btst    #0,1(a6)
    if (cc_ne()) {                                                           // beq.s   .drift
        put<W>(D[0], move<W>(rd<W>(ram_layer2_step_a)));                     // move.w  $1013d2,d0
        put<W>(D[0], and_<W>(0xFFC0, D[0]));                                 // andi.w  #$ffc0,d0
        rmw<W>(A[6] + zoom_part::pos_a, sub<W>, D[0]);                       // sub.w   d0,2(a6)
    } else {                                                                 // bra.s   .axis_b
        btst<B>(zoom_part::flag_drift, rd<B>(A[6] + zoom_part::flags));      // .drift: btst #1,1(a6)
        if (cc_ne()) {                                                       // beq.s   .axis_b
            tst<W>(rd<W>(ram_message_line));                                 // tst.w   $10dd0c
            if (cc_ne()) {                                                   // beq.s   .axis_b
                if (cc_pl()) rmw<W>(A[6] + zoom_part::pos_a, sub<W>, 0x20);  // bmi.s / subi.w #$20,2(a6)
                else rmw<W>(A[6] + zoom_part::pos_a, add<W>, 0x20);          // .neg: addi.w #$20,2(a6)
            }
        }
    }
    put<W>(D[0], move<W>(rd<W>(ram_layer2_step_b)));  // .axis_b: move.w $1013d4,d0
    put<W>(D[0], and_<W>(0xFFC0, D[0]));              // andi.w  #$ffc0,d0
    rmw<W>(A[6] + zoom_part::pos_b, sub<W>, D[0]);    // sub.w   d0,4(a6)
}

// One frame of part A6: the script when its countdown runs out, the scroll,
// the move, the zoom pair (0 meaning 1:1) and the draw, every frame or on
// every other one.
GAME_ROUTINE(0x034802, zoom_part_step) {
    rmw<W>(A[6] + zoom_part::countdown, sub<W>, 1);  // subq.w  #1,20(a6)
    if (cc_eq()) HELPER(zoom_part_script());         // bne.s   .moved
    zoom_part_scroll();
    JSR(0x034874, move_object);                                           // jsr     move_object
    put(D[6], moveq(0));                                                  // moveq   #0,d6
    put<B>(D[6], move<B>(rd<B>(A[6] + zoom_part::zoom_a)));               // move.b  24(a6),d6
    if (cc_eq()) put<W>(D[6], move<W>(zoom_parts::zoom_1to1));            // bne.s / move.w #$100,d6
    put(D[6], swap(D[6]));                                                // swap    d6
    put<B>(D[6], move<B>(rd<B>(A[6] + zoom_part::zoom_b)));               // move.b  25(a6),d6
    if (cc_eq()) put<W>(D[6], move<W>(zoom_parts::zoom_1to1));            // bne.s / move.w #$100,d6
    btst<B>(zoom_part::flag_alternate, rd<B>(A[6] + zoom_part::flags));   // btst    #2,1(a6)
    if (cc_ne()) {                                                        // beq.s   .draw
        rmw<B>(A[6] + zoom_part::flags, bchg<B>, zoom_part::flag_phase);  // bchg    #7,1(a6)
        if (cc_ne()) RTS();                                               // bne.s   .skip
    }
    TAIL(sprite_put_object_zoom_keep_staged_d0);  // .draw: jmp sprite_put_object_zoom_keep_staged_d0
}

// ---- Opcode handlers: A0 = past the opcode word, A6 = the part -------------

GAME_ROUTINE(0x03490C, zoom_op_jump) {
    A[0] = rd<L>(A[0]);  // movea.l (a0),a0
    RTS();               // rts
}

GAME_ROUTINE(0x034910, zoom_op_speed) {
    put<W>(D[0], move<W>(rd<W>(postinc(A[0]))));    // move.w  (a0)+,d0
    wr<B>(A[6] + zoom_part::speed, move<B>(D[0]));  // move.b  d0,26(a6)
    RTS();                                          // rts
}

GAME_ROUTINE(0x034918, zoom_op_direction) {
    put<W>(D[0], move<W>(rd<W>(postinc(A[0]))));        // move.w  (a0)+,d0
    wr<B>(A[6] + zoom_part::direction, move<B>(D[0]));  // move.b  d0,27(a6)
    RTS();                                              // rts
}

GAME_ROUTINE(0x034920, zoom_op_size) {
    wr<W>(A[6] + zoom_part::size_word, move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,14(a6)
    RTS();                                                              // rts
}

GAME_ROUTINE(0x034926, zoom_op_offsets) {
    wr<W>(A[6] + zoom_part::offset_a, move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,6(a6)
    wr<W>(A[6] + zoom_part::offset_b, move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,8(a6)
    RTS();                                                             // rts
}

GAME_ROUTINE(0x034930, zoom_op_add_a) {
    put<W>(D[0], move<W>(rd<W>(postinc(A[0]))));    // move.w  (a0)+,d0
    rmw<W>(A[6] + zoom_part::pos_a, add<W>, D[0]);  // add.w   d0,2(a6)
    RTS();                                          // rts
}

// Kept as the game does it: D0 still holds twice the opcode word, so axis B
// moves by the operand plus that value.
GAME_ROUTINE(0x034938, zoom_op_add_b) {
    put<W>(D[0], add<W>(rd<W>(postinc(A[0])), D[0]));  // add.w   (a0)+,d0
    rmw<W>(A[6] + zoom_part::pos_b, add<W>, D[0]);     // add.w   d0,4(a6)
    RTS();                                             // rts
}

GAME_ROUTINE(0x034940, zoom_op_sound) {
    put(D[0], move<L>(rd<L>(postinc(A[0]))));  // move.l  (a0)+,d0
    JSR(0x034948, sound_request_new);          // jsr     sound_request_new
    RTS();                                     // rts
}

GAME_ROUTINE(0x03494A, zoom_op_loop_count) {
    put<W>(D[0], move<W>(rd<W>(postinc(A[0]))));   // move.w  (a0)+,d0
    wr<B>(A[6] + zoom_part::loop, move<B>(D[0]));  // move.b  d0,22(a6)
    RTS();                                         // rts
}

GAME_ROUTINE(0x034952, zoom_op_loop) {
    rmw<B>(A[6] + zoom_part::loop, sub<B>, 1);  // subq.b  #1,22(a6)
    if (cc_ne()) {                              // beq.s   .out
        A[0] = rd<L>(A[0]);                     // movea.l (a0),a0
        RTS();                                  // rts
    }
    A[0] += 4;  // .out: addq.l #4,a0
    RTS();      // rts
}

GAME_ROUTINE(0x034964, zoom_op_zoom_step) {
    tst<W>(rd<W>(postinc(A[0])));                        // tst.w   (a0)+
    if (cc_eq()) {                                       // bne.s   .axis_b
        put<W>(D[0], move<W>(rd<W>(postinc(A[0]))));     // move.w  (a0)+,d0
        rmw<B>(A[6] + zoom_part::zoom_a, add<B>, D[0]);  // add.b   d0,24(a6)
        RTS();                                           // rts
    }
    put<W>(D[0], move<W>(rd<W>(postinc(A[0]))));     // .axis_b: move.w (a0)+,d0
    rmw<B>(A[6] + zoom_part::zoom_b, add<B>, D[0]);  // add.b   d0,25(a6)
    RTS();                                           // rts
}

GAME_ROUTINE(0x034978, zoom_op_zoom) {
    wr<W>(A[6] + zoom_part::zoom_a, move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,24(a6)
    RTS();                                                           // rts
}

GAME_ROUTINE(0x03497E, zoom_op_state) {
    wr<W>(A[6] + zoom_part::state, move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,(a6)
    RTS();                                                          // rts
}

// The player whose ship choice is the operand takes over at the part's
// position, player 1 tested first; the player code's wait word is cleared
// whether or not one matched.
GAME_ROUTINE(0x034982, zoom_op_handover) {
    put<W>(D[0], move<W>(rd<W>(postinc(A[0]))));          // move.w  (a0)+,d0
    A[3] = ram_player1;                                   // lea     ram_player1,a3
    tst<B>(rd<B>(A[3]));                                  // tst.b   (a3)
    if (cc_pl()) TAIL(zoom_op_handover_p2);               // bpl.s   zoom_op_handover_p2
    cmp<W>(rd<W>(A[3] + zoom_parts::player_ship), D[0]);  // cmp.w   28(a3),d0
    if (cc_eq()) TAIL(zoom_op_handover_put);              // beq.s   zoom_op_handover_put
    TAIL(zoom_op_handover_p2);
}

GAME_ROUTINE(0x034998, zoom_op_handover_p2) {
    A[3] = ram_player2;         // lea     ram_player2,a3
    tst<B>(rd<B>(A[3]));        // tst.b   (a3)
    if (cc_pl()) {              // bpl.s   .clear
        clr<W>(ram_set_piece);  // clr.w   $10dd12
        RTS();                  // rts
    }
    cmp<W>(rd<W>(A[3] + zoom_parts::player_ship), D[0]);  // cmp.w   28(a3),d0
    if (cc_eq()) TAIL(zoom_op_handover_put);              // beq.s   zoom_op_handover_put
    clr<W>(ram_set_piece);                                // .clear: clr.w $10dd12
    RTS();                                                // rts
}

GAME_ROUTINE(0x0349AC, zoom_op_handover_put) {
    wr<W>(A[3] + player::pos_a, move<W>(rd<W>(A[6] + zoom_part::pos_a)));  // move.w  2(a6),2(a3)
    wr<W>(A[3] + player::pos_b, move<W>(rd<W>(A[6] + zoom_part::pos_b)));  // move.w  4(a6),4(a3)
    clr<W>(ram_set_piece);                                                 // .clear: clr.w $10dd12
    RTS();                                                                 // rts
}

GAME_ROUTINE(0x0349C0, zoom_op_clear_edge_flags) {
    wr<W>(ram_player_edge_flags, move<W>(0));  // move.w  #0,$10449a
    RTS();                                     // rts
}

GAME_ROUTINE(0x0349CC, zoom_op_release) {
    clr<W>(A[6] + zoom_part::state);  // clr.w   (a6)
    RTS();                            // rts
}

GAME_ROUTINE(0x0349D0, zoom_op_action) {
    put<W>(D[0], move<W>(rd<W>(postinc(A[0]))));  // move.w  (a0)+,d0
    TAIL(zoom_action_call);
}

// Calls action slot D0 AND 7 with A6 = the part and A0 = the script,
// keeping every register.
GAME_ROUTINE(0x0349D2, zoom_action_call) {
    movem_to_predec<L>(kAllButA7, A[7]);           // movem.l d0-d7/a0-a6,-(sp)
    A[3] = rom_zoom_script_actions;                // lea     rom_zoom_script_actions(pc),a3
    put<W>(D[0], and_<W>(7, D[0]));                // andi.w  #7,d0
    put<W>(D[0], add<W>(D[0], D[0]));              // add.w   d0,d0
    put<W>(D[0], add<W>(D[0], D[0]));              // add.w   d0,d0
    JSR_COMPUTED(0x0349E6, A[3] + sext<W>(D[0]));  // jsr     0(a3,d0.w)
    movem_from_postinc<L>(kAllButA7, A[7]);        // movem.l (sp)+,d0-d7/a0-a6
    RTS();                                         // rts
}

}  // namespace game
