// The special attack's two weapons against enemies: the per-player offset
// list (up to seven boxes around the ship, rebuilt every frame, that absorb
// bullets and deal 7 to parts) and the two beams of each player (pair
// records) that follow the ship, grow until they touch a part, are drawn as
// a column of zoomed sprites, and narrow and drift apart once the attack's
// level is spent.
#include "game/library/records.h"
#include "game/player/player_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint32_t rom_offset_lists = 0x00BAA0;
constexpr uint32_t rom_offset_scaled_list = 0x00BB10;
constexpr uint32_t rom_pair_template = 0x00BC94;
constexpr uint32_t rom_pair_base_width = 0x00BC98;
constexpr uint32_t rom_pair_drift = 0x00BD06;
constexpr uint32_t rom_pair_attr = 0x00BD0C;
}  // namespace

GAME_ROUTINE(0x00B9FC, player_offset_lists_build) {
    JSR(0x00BA00, player1_offset_list_build);  // bsr.w   player1_offset_list_build
    A[6] = ram_player_offsets2;                // lea     offsets2,a6
    A[0] = ram_player2;                        // lea     player2,a0
    TAIL(player_offset_list_build);            // bra.s   player_offset_list_build
}

GAME_ROUTINE(0x00BA00, player1_offset_list_build) {
    A[6] = ram_player_offsets;       // lea     offsets1,a6
    A[0] = ram_player1;              // lea     player1,a0
    TAIL(player_offset_list_build);  // bra.s   player_offset_list_build
}

// Two packed extents of a scaled box long into word pair at A6 + off.
static void scaled_pair(uint32_t off) {
    put(D[2], move<L>(D[0]));              // move.l  d0,d2
    put(D[2], lsr<L>(8, D[2]));            // lsr.l   #8,d2
    put(D[2], lsr<L>(8, D[2]));            // lsr.l   #8,d2
    put(D[2], lsr<L>(6, D[2]));            // lsr.l   #6,d2
    put(D[2], mulu(D[4], D[2]));           // mulu.w  d4,d2
    wr<W>(A[6] + off, move<W>(D[2]));      // move.w  d2,off(a6)
    put(D[3], move<L>(D[0]));              // move.l  d0,d3
    put(D[3], lsr<L>(6, D[3]));            // lsr.l   #6,d3
    put(D[3], mulu(D[4], D[3]));           // mulu.w  d4,d3
    wr<W>(A[6] + off + 2, move<W>(D[3]));  // move.w  d3,off+2(a6)
}

GAME_ROUTINE(0x00BA1A, player_offset_list_build) {
    put(D[7], moveq(6));                                        // moveq   #6,d7
    clr<L>(A[6]);                                               // clr.l   (a6)
    tst<W>(rd<W>(A[0]));                                        // tst.w   (a0)
    if (cc_eq()) RTS();                                         // beq.s   .rts
    btst<B>(0, rd<B>(A[0] + ship::special));                    // btst    #0,$3f(a0)
    if (cc_eq()) RTS();                                         // beq.s   .rts
    put(D[6], move<L>(rd<L>(A[0] + ship::pos_a)));              // move.l  2(a0),d6
    put(D[1], moveq(7));                                        // moveq   #7,d1
    btst<B>(2, rd<B>(A[0] + ship::special));                    // btst    #2,$3f(a0)
    if (cc_eq()) {                                              // bne.s   .scaled
        put<W>(D[0], move<W>(rd<W>(A[0] + ship::box_select)));  // move.w  $42(a0),d0
        put<W>(D[0], add<W>(D[0], D[0]));                       // add.w   d0,d0
        A[1] = rd<L>(rom_offset_lists + lo<W>(D[0]));           // movea.l lists(pc,d0.w),a1
        do {
            wr<L>(A[6], move<L>(D[6]));                      // move.l  d6,(a6)
            wr<L>(A[6] + 4, move<L>(rd<L>(postinc(A[1]))));  // move.l  (a1)+,4(a6)
            if (cc_eq()) {                                   // bne.s   .box
                clr<L>(A[6]);                                // clr.l   (a6)
                RTS();                                       // rts
            }
            wr<L>(A[6] + 8, move<L>(rd<L>(postinc(A[1]))));  // move.l  (a1)+,8(a6)
            wr<W>(A[6] + 12, move<W>(D[1]));                 // move.w  d1,12(a6)
            A[6] += 14;                                      // lea     14(a6),a6
        } while (dbra(D[7]));                                // dbra    d7
        RTS();                                               // rts
    }
    put<W>(D[4], move<W>(rd<W>(A[0] + ship::pitch)));  // move.w  $44(a0),d4
    put<W>(D[4], lsr<W>(6, D[4]));                     // lsr.w   #6,d4
    put<W>(D[4], add<W>(64, D[4]));                    // addi.w  #64,d4
    A[1] = rom_offset_scaled_list;                     // lea     scaled(pc),a1
    do {
        wr<L>(A[6], move<L>(D[6]));                // move.l  d6,(a6)
        put(D[0], move<L>(rd<L>(postinc(A[1]))));  // move.l  (a1)+,d0
        if (cc_eq()) {                             // bne.s   .box
            clr<L>(A[6]);                          // clr.l   (a6)
            RTS();                                 // rts
        }
        scaled_pair(4);
        put(D[0], move<L>(rd<L>(postinc(A[1]))));  // move.l  (a1)+,d0
        scaled_pair(8);
        wr<W>(A[6] + 12, move<W>(D[1]));  // move.w  d1,12(a6)
        A[6] += 14;                       // lea     14(a6),a6
    } while (dbra(D[7]));                 // dbra    d7
    RTS();                                // rts
}

GAME_ROUTINE(0x00BCA6, player_pair_records_update) {
    push(move<L>(A[5]));                         // move.l  a5,-(a7)
    tst<W>(rd<W>(ram_frame_parity));             // tst.w   ram_frame_parity
    if (cc_ne()) {                               // beq.s   .p2first
        A[5] = ram_player1;                      // lea     player1,a5
        A[6] = ram_player_pairs;                 // lea     pairs1,a6
        JSR(0x00BCBE, player_pair_records_run);  // bsr.s   player_pair_records_run
        A[5] = ram_player2;                      // lea     player2,a5
        A[6] = ram_player_pairs2;                // lea     pairs2,a6
        JSR(0x00BCCC, player_pair_records_run);  // bsr.s   player_pair_records_run
    } else {
        A[5] = ram_player2;                      // lea     player2,a5
        A[6] = ram_player_pairs2;                // lea     pairs2,a6
        JSR(0x00BCDE, player_pair_records_run);  // bsr.s   player_pair_records_run
        A[5] = ram_player1;                      // lea     player1,a5
        A[6] = ram_player_pairs;                 // lea     pairs1,a6
        JSR(0x00BCEA, player_pair_records_run);  // bsr.s   player_pair_records_run
    }
    A[5] = pop<L>();  // movea.l (a7)+,a5
    RTS();            // rts
}

GAME_ROUTINE(0x00BCF0, player_pair_records_run) {
    put(D[7], moveq(1));  // moveq   #1,d7
    do {
        put<W>(D[4], move<W>(rd<W>(A[6])));            // move.w  (a6),d4
        if (cc_mi()) {                                 // bpl.s   .next
            push(move<L>(D[7]));                       // move.l  d7,-(a7)
            JSR(0x00BD00, player_pair_record_update);  // bsr.s   player_pair_record_update
            put(D[7], move<L>(pop<L>()));              // move.l  (a7)+,d7
        }
        A[6] += 32;        // lea     32(a6),a6
    } while (dbra(D[7]));  // dbra    d7
    RTS();                 // rts
}

GAME_ROUTINE(0x00BEC8, player_pair_end_jmp) { TAIL(sprite_put_regs_zoom_keep); }

// D4 := base + 12 x (frame counter AND 3).
static void beam_frame_code(uint32_t base) {
    put<W>(D[4], move<W>(rd<W>(ram_frame_counter)));  // move.w  ram_frame_counter,d4
    put<W>(D[4], and_<W>(3, D[4]));                   // andi.w  #3,d4
    put(D[4], mulu(12, D[4]));                        // mulu.w  #12,d4
    put<W>(D[4], add<W>(base, D[4]));                 // addi.w  #base,d4
}

GAME_ROUTINE(0x00BD12, player_pair_record_update) {
    btst<L>(7, D[4]);                  // btst    #7,d4
    if (cc_eq()) {                     // bne.s   .set
        rmw<B>(A[6] + 1, bset<B>, 7);  // bset    #7,1(a6)
        A[0] = A[6] + 6;               // lea     6(a6),a0
        A[1] = rom_pair_template;      // lea     template(pc),a1
        put(D[0], moveq(8));           // moveq   #8,d0
        do {
            wr<W>(postinc(A[0]), move<W>(rd<W>(postinc(A[1]))));         // move.w  (a1)+,(a0)+
        } while (dbra(D[0]));                                            // dbra    d0
        put<W>(D[0], move<W>(rd<W>(A[5] + ship::choice)));               // move.w  $1c(a5),d0
        put<W>(D[0], add<W>(D[0], D[0]));                                // add.w   d0,d0
        wr<W>(A[6] + 26, move<W>(rd<W>(rom_pair_attr + lo<W>(D[0]))));   // move.w  attr(pc,d0.w),26(a6)
        wr<W>(A[6] + 28, move<W>(rd<W>(rom_pair_drift + lo<W>(D[0]))));  // move.w  drift(pc,d0.w),28(a6)
        btst<L>(8, D[4]);                                                // btst    #8,d4
        if (cc_ne()) {                                                   // beq.s   .set
            rmw<W>(A[6] + 14, neg<W>);                                   // neg.w   14(a6)
            rmw<W>(A[6] + 28, neg<W>);                                   // neg.w   28(a6)
        }
    }
    tst<W>(rd<W>(A[5]));  // tst.w   (a5)
    if (cc_pl()) {        // bmi.s   .live
        clr<W>(A[6]);     // clr.w   (a6)
        RTS();            // rts
    }
    wr<W>(A[6] + 24, move<W>(0x0090));                 // move.w  #$90,24(a6)
    tst<W>(rd<W>(A[5] + ship::pitch));                 // tst.w   $44(a5)
    if (cc_eq()) {                                     // bne.s   .follow
        put<W>(D[0], move<W>(rd<W>(A[6] + 28)));       // move.w  28(a6),d0
        rmw<W>(A[6] + 14, sub<W>, D[0]);               // sub.w   d0,14(a6)
        rmw<W>(A[6] + 22, sub<W>, 10);                 // subi.w  #10,22(a6)
        if (cc_cs()) {                                 // bcc.s   .narrow
            rmw<B>(A[5] + ship::special, bset<B>, 5);  // bset    #5,$3f(a5)
            rmw<B>(A[5] + ship::special, bclr<B>, 4);  // bclr    #4,$3f(a5)
            clr<W>(A[6]);                              // clr.w   (a6)
            RTS();                                     // rts
        }
        put<W>(D[0], move<W>(rd<W>(rom_pair_base_width)));  // move.w  base_width,d0
        put<W>(D[0], lsr<W>(6, D[0]));                      // lsr.w   #6,d0
        put<W>(D[1], move<W>(rd<W>(A[6] + 22)));            // move.w  22(a6),d1
        put<W>(D[1], lsr<W>(2, D[1]));                      // lsr.w   #2,d1
        put(D[0], mulu(D[1], D[0]));                        // mulu.w  d1,d0
        wr<W>(A[6] + 10, move<W>(D[0]));                    // move.w  d0,10(a6)
        wr<W>(A[6] + 12, move<W>(D[0]));                    // move.w  d0,12(a6)
        wr<W>(A[6] + 24, move<W>(0x006C));                  // move.w  #$6c,24(a6)
    }
    wr<L>(A[6] + 2, move<L>(rd<L>(A[5] + ship::pos_a)));  // move.l  2(a5),2(a6)
    rmw<W>(A[6] + 2, add<W>, 0x0600);                     // addi.w  #$600,2(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + 14)));              // move.w  14(a6),d0
    rmw<W>(A[6] + 4, add<W>, D[0]);                       // add.w   d0,4(a6)
    put<W>(D[0], move<W>(rd<W>(A[5] + ship::move_a)));    // move.w  $30(a5),d0
    rmw<W>(A[6] + 6, sub<W>, D[0]);                       // sub.w   d0,6(a6)
    btst<L>(14, D[4]);                                    // btst    #14,d4
    if (cc_eq()) rmw<W>(A[6] + 6, add<W>, 0x0500);        // bne.s / addi.w #$500,6(a6)
    cmp<W>(0x0200, rd<W>(A[6] + 6));                      // cmpi.w  #$200,6(a6)
    if (cc_lt()) wr<W>(A[6] + 6, move<W>(0x0200));        // bge.s / move.w #$200,6(a6)
    put<W>(D[0], move<W>(rd<W>(A[6] + 2)));               // move.w  2(a6),d0
    put<W>(D[0], add<W>(rd<W>(A[6] + 6), D[0]));          // add.w   6(a6),d0
    wr<W>(A[6] + 20, move<W>(D[0]));                      // move.w  d0,20(a6)
    cmp<W>(0x53FF, D[0]);                                 // cmpi.w  #$53ff,d0
    if (cc_hi()) {                                        // bls.s   .anim
        put<W>(D[0], sub<W>(0x5400, D[0]));               // subi.w  #$5400,d0
        rmw<W>(A[6] + 6, sub<W>, D[0]);                   // sub.w   d0,6(a6)
    }
    rmw<W>(A[6] + 16, add<W>, 0x0500);  // addi.w  #$500,16(a6)
    for (;;) {
        cmp<W>(0x0400, rd<W>(A[6] + 16));   // cmpi.w  #$400,16(a6)
        if (cc_cs()) break;                 // bcs.s   .body
        rmw<W>(A[6] + 16, sub<W>, 0x0400);  // subi.w  #$400,16(a6)
        rmw<W>(A[6] + 18, add<W>, 4);       // addq.w  #4,18(a6)
        cmp<W>(0x0040, rd<W>(A[6] + 18));   // cmpi.w  #$40,18(a6)
        if (cc_eq()) clr<W>(A[6] + 18);     // bne.s / clr.w 18(a6)
    }
    // The body: a column of sprites from the base to the far end.
    put<W>(D[1], move<W>(rd<W>(A[6] + 2)));        // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x0200, D[1]));            // subi.w  #$200,d1
    put<W>(D[1], add<W>(rd<W>(A[6] + 16), D[1]));  // add.w   16(a6),d1
    put<W>(D[2], move<W>(rd<W>(A[6] + 4)));        // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0800, D[2]));            // subi.w  #$800,d2
    put<W>(D[3], move<W>(rd<W>(A[6] + 26)));       // move.w  26(a6),d3
    btst<B>(0, rd<B>(A[6]));                       // btst    #0,(a6)
    if (cc_ne()) put<W>(D[3], or_<W>(4, D[3]));    // beq.s / ori.w #4,d3
    put<W>(D[4], move<W>(0x44B7));                 // move.w  #$44b7,d4
    put<W>(D[4], add<W>(rd<W>(A[6] + 18), D[4]));  // add.w   18(a6),d4
    put<W>(D[5], move<W>(0x0104));                 // move.w  #$104,d5
    put(D[6], move<L>(0x01000000));                // move.l  #$1000000,d6
    put<W>(D[6], move<W>(rd<W>(A[6] + 22)));       // move.w  22(a6),d6
    put<W>(D[7], move<W>(rd<W>(A[6] + 20)));       // move.w  20(a6),d7
    do {
        JSR(0x00BE3A, sprite_put_regs_zoom_keep);  // jsr     sprite_put_regs_zoom_keep
        put<W>(D[0], move<W>(D[4]));               // move.w  d4,d0
        put<W>(D[0], sub<W>(4, D[0]));             // subq.w  #4,d0
        cmp<W>(0x44B7, D[0]);                      // cmpi.w  #$44b7,d0
        if (cc_cc()) put<W>(D[4], move<W>(D[0]));  // bcs.s / move.w d0,d4
        put<W>(D[1], add<W>(0x0400, D[1]));        // addi.w  #$400,d1
        cmp<W>(D[7], D[1]);                        // cmp.w   d7,d1
    } while (cc_cs());                             // bcs.s   .body
    put<W>(D[1], move<W>(rd<W>(A[6] + 2)));        // move.w  2(a6),d1
    put<W>(D[1], sub<W>(0x0600, D[1]));            // subi.w  #$600,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + 4)));        // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0A00, D[2]));            // subi.w  #$a00,d2
    put<W>(D[5], move<W>(0x0405));                 // move.w  #$405,d5
    beam_frame_code(0x4507);
    JSR(0x00BE78, sprite_put_regs_zoom_keep);         // jsr     sprite_put_regs_zoom_keep
    btst<B>(6, rd<B>(A[6]));                          // btst    #6,(a6)
    if (cc_eq()) {                                    // bne.s   .touch
        put<W>(D[1], move<W>(rd<W>(A[6] + 2)));       // move.w  2(a6),d1
        put<W>(D[1], add<W>(rd<W>(A[6] + 6), D[1]));  // add.w   6(a6),d1
        cmp<W>(0x53FF, D[1]);                         // cmpi.w  #$53ff,d1
        if (cc_hi()) RTS();                           // bhi.s   .rts
        put<W>(D[1], sub<W>(0x0800, D[1]));           // subi.w  #$800,d1
        put<W>(D[2], move<W>(rd<W>(A[6] + 4)));       // move.w  4(a6),d2
        put<W>(D[2], sub<W>(0x0A00, D[2]));           // subi.w  #$a00,d2
        put<W>(D[5], move<W>(0x0605));                // move.w  #$605,d5
        put<W>(D[4], move<W>(0x4557));                // move.w  #$4557,d4
        TAIL(player_pair_end_jmp);                    // bra.w   player_pair_end_jmp
    }
    put<W>(D[1], move<W>(rd<W>(A[6] + 2)));       // move.w  2(a6),d1
    put<W>(D[1], add<W>(rd<W>(A[6] + 6), D[1]));  // add.w   6(a6),d1
    put<W>(D[1], sub<W>(0x0400, D[1]));           // subi.w  #$400,d1
    put<W>(D[2], move<W>(rd<W>(A[6] + 4)));       // move.w  4(a6),d2
    put<W>(D[2], sub<W>(0x0A00, D[2]));           // subi.w  #$a00,d2
    put<W>(D[5], move<W>(0x0405));                // move.w  #$405,d5
    beam_frame_code(0x4575);
    JSR(0x00BEB2, sprite_put_regs_zoom_keep);  // jsr     sprite_put_regs_zoom_keep
    // A beam that touches a part keeps the contact for two frames, then
    // tries again 16 pixels further.
    rmw<B>(A[6], bset<B>, 5);          // bset    #5,(a6)
    if (cc_eq()) RTS();                // beq.s   .rts
    rmw<B>(A[6], bclr<B>, 5);          // bclr    #5,(a6)
    rmw<B>(A[6], bclr<B>, 6);          // bclr    #6,(a6)
    rmw<W>(A[6] + 6, add<W>, 0x0400);  // addi.w  #$400,6(a6)
    RTS();                             // rts
}

}  // namespace game
