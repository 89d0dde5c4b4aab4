// Area tests and player queries: whether an object is still inside a part
// of the playfield (carry set = outside), which players are in play, the
// tile under a point of a scrolling layer, the group actions on the player
// records that large enemies use when destroyed, a move driven by player 2's
// stick, and the mirroring of a start position away from the target player.
#include <initializer_list>

#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

constexpr uint32_t rom_head_directions = 0x0526E2;  // 16 bytes by stick bits; negative = still

constexpr uint32_t kPlayerTimer = 62;  // PlayerRecord byte +62

// The range test of one coordinate word in D0: two word additions whose
// last carry says "outside".
static void range_test(uint32_t bias, uint32_t span) {
    put<W>(D[0], add<W>(bias, D[0]));
    put<W>(D[0], add<W>(span, D[0]));
}

GAME_ROUTINE(0x05218A, outside_box_test) {
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d0
    put<W>(D[0], sub<W>(0x0200, D[0]));                // subi.w  #$200,d0
    put<W>(D[0], add<W>(0xC800, D[0]));                // addi.w  #$c800,d0
    if (cc_cs()) RTS();                                // bcs.s   .out
    TAIL(outside_a_band_test);
}

GAME_ROUTINE(0x052198, outside_a_band_test) {
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d0
    put<W>(D[0], sub<W>(0x1C00, D[0]));                // subi.w  #$1c00,d0
    put<W>(D[0], add<W>(0xCC00, D[0]));                // addi.w  #$cc00,d0
    RTS();
}

GAME_ROUTINE(0x0521A6, outside_a_band_test_wide) {
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d0
    put<W>(D[0], sub<W>(0x0C00, D[0]));                // subi.w  #$c00,d0
    put<W>(D[0], add<W>(0xBC00, D[0]));                // addi.w  #$bc00,d0
    RTS();
}

GAME_ROUTINE(0x0521C8, outside_margin_test) {
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));  // move.l  2(a6),d0  (axis A high, axis B low)
    range_test(0x0800, 0xB400);                     // axis B
    if (cc_cs()) RTS();
    put(D[0], swap(D[0]));       // swap    d0
    range_test(0x0800, 0x9C00);  // axis A
    RTS();
}

GAME_ROUTINE(0x0521FC, outside_view_test) {
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));      // move.l  2(a6),d0
    put<W>(D[0], add<W>(0x1E00, D[0]));                 // addi.w  #$1e00,d0
    put<W>(D[0], add<W>(rd<W>(ram_pan_offset), D[0]));  // add.w ram_pan_offset,d0
    put<W>(D[0], add<W>(0x8800, D[0]));                 // addi.w  #$8800,d0
    if (cc_cs()) RTS();
    put(D[0], swap(D[0]));  // swap    d0
    range_test(0x0800, 0x9800);
    RTS();
}

GAME_ROUTINE(0x05223C, outside_view_test_tight) {
    put(D[0], move<L>(rd<L>(A[6] + head::pos_a)));      // move.l  2(a6),d0
    put<W>(D[0], add<W>(0x0E00, D[0]));                 // addi.w  #$e00,d0
    put<W>(D[0], add<W>(rd<W>(ram_pan_offset), D[0]));  // add.w ram_pan_offset,d0
    put<W>(D[0], add<W>(0xA800, D[0]));                 // addi.w  #$a800,d0
    if (cc_cs()) RTS();
    put(D[0], swap(D[0]));  // swap    d0
    range_test(0x0400, 0xA800);
    RTS();
}

GAME_ROUTINE(0x05225C, outside_view_test_wide) {
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_a)));  // move.w  2(a6),d0
    range_test(0x1400, 0x8400);
    if (cc_cs()) RTS();
    put<W>(D[0], move<W>(rd<W>(ram_pan_offset)));      // move.w  ram_pan_offset,d0
    put<W>(D[0], add<W>(0x0A00, D[0]));                // addi.w  #$a00,d0
    put<W>(D[1], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d1
    put<W>(D[1], add<W>(0x2400, D[1]));                // addi.w  #$2400,d1
    put<W>(D[1], add<W>(D[0], D[1]));                  // add.w   d0,d1
    put<W>(D[1], add<W>(0x6800, D[1]));                // addi.w  #$6800,d1
    RTS();
}

GAME_ROUTINE(0x052140, tilemap_cell_at) {
    push<W>(move<W>(D[1]));                                                    // move.w  d1,-(sp)
    push<W>(move<W>(D[2]));                                                    // move.w  d2,-(sp)
    A[1] = ram_layer_scroll;                                                   // lea     ram_layer_scroll,a1
    put(D[6], move<L>(rd<L>(A[1] + static_cast<uint32_t>(sext<W>(D[0])))));    // move.l 0(a1,d0.w),d6
    put(D[6], lsl<L>(6, D[6]));                                                // lsl.l   #6,d6
    put<W>(D[2], add<W>(D[6], D[2]));                                          // add.w   d6,d2
    put<W>(D[2], add<W>(D[2], D[2]));                                          // add.w   d2,d2
    put<W>(D[2], lsr<W>(4, D[2]));                                             // lsr.w   #4,d2
    put<W>(D[2], and_<W>(0x0F80, D[2]));                                       // andi.w  #$f80,d2   (row * 128)
    put(D[6], swap(D[6]));                                                     // swap    d6
    put<W>(D[6], and_<W>(0xFFC0, D[6]));                                       // andi.w  #$ffc0,d6
    put<W>(D[1], add<W>(D[6], D[1]));                                          // add.w   d6,d1
    put<W>(D[1], add<W>(D[1], D[1]));                                          // add.w   d1,d1
    put<W>(D[1], rol<W>(7, D[1]));                                             // rol.w   #7,d1
    put<W>(D[1], and_<W>(0x007C, D[1]));                                       // andi.w  #$7c,d1    (column * 4)
    put<W>(D[1], add<W>(D[2], D[1]));                                          // add.w   d2,d1
    A[1] = rd<L>(rom_layer_map_bases + static_cast<uint32_t>(sext<W>(D[0])));  // movea.l bases(pc,d0.w),a1
    put(D[0], move<L>(rd<L>(A[1] + static_cast<uint32_t>(sext<W>(D[1])))));    // move.l  0(a1,d1.w),d0
    put<W>(D[2], move<W>(pop<W>()));                                           // move.w  (sp)+,d2
    put<W>(D[1], move<W>(pop<W>()));                                           // move.w  (sp)+,d1
    put<W>(D[0], and_<W>(0xFFFC, D[0]));                                       // andi.w  #$fffc,d0
    RTS();
}

GAME_ROUTINE(0x05255E, live_player_mask) {
    put(D[0], moveq(0));                        // moveq   #0,d0
    put<B>(D[1], move<B>(rd<B>(ram_player1)));  // move.b  player1,d1
    if (cc_mi()) {                              // bpl.s   .p2
        btst<L>(0, D[1]);                       // btst    #0,d1
        if (cc_eq()) put(D[0], moveq(1));       // bne.s   .p2 / moveq #1,d0
    }
    put<B>(D[1], move<B>(rd<B>(ram_player2)));  // .p2: move.b player2,d1
    if (cc_mi()) {
        btst<L>(0, D[1]);
        if (cc_eq()) put<W>(D[0], add<W>(2, D[0]));  // addq.w #2,d0
    }
    RTS();
}

GAME_ROUTINE(0x052580, live_player_bits) {
    put(D[0], moveq(0));                      // moveq   #0,d0
    tst<W>(rd<W>(ram_player1));               // tst.w   player1
    if (cc_mi()) {                            // bpl.s   .p2
        btst<B>(0, rd<B>(ram_player1));       // btst    #0,player1
        if (cc_eq()) put(D[0], moveq(0x10));  // bne.s   .p2 / moveq #$10,d0
    }
    tst<W>(rd<W>(ram_player2));  // .p2: tst.w player2
    if (cc_mi()) {
        btst<B>(0, rd<B>(ram_player2));
        if (cc_eq()) put<W>(D[0], add<W>(8, D[0]));  // addq.w #8,d0
    }
    RTS();
}

GAME_ROUTINE(0x0525FC, m68k_0525FC) {
    for (uint32_t player : {ram_player1, ram_player2}) {
        tst<W>(rd<W>(player));                                     // tst.w   player
        if (cc_mi()) wr<B>(player + kPlayerTimer, move<B>(0xFF));  // move.b #$ff,62(player)
    }
    RTS();
}

GAME_ROUTINE(0x052640, m68k_052640) {
    for (uint32_t player : {ram_player1, ram_player2}) {
        tst<W>(rd<W>(player));  // tst.w   player
        bool mark = cc_mi();
        if (!mark) {
            btst<B>(0, rd<B>(player));  // btst    #0,player
            if (cc_ne()) {
                btst<B>(7, rd<B>(player + 1));  // btst    #7,player+1
                mark = cc_eq();
            }
        }
        if (mark) rmw<B>(player, bset<B>, 5);  // bset    #5,player
    }
    rmw<B>(ram_game_flags, bset<B>, 0);  // bset    #0,ram_game_flags
    wr<W>(ram_10DD28, move<W>(1));       // move.w  #1,ram_10dd28
    RTS();
}

GAME_ROUTINE(0x05269A, hit_all_flagged_records) {
    A[0] = ram_part_pool_a;  // lea     ram_part_pool,a0
    put(D[3], moveq(79));    // moveq   #79,d3
    do {
        btst<B>(5, rd<B>(A[0]));                              // btst    #5,(a0)
        if (cc_ne()) {                                        // beq.s   .next
            BSR(0x0526AC, live_player_bits);                  // bsr.w   live_player_bits
            rmw<B>(A[0], or_<B>, D[0]);                       // or.b d0,(a0)
            wr<W>(A[0] + part::hit_points, move<W>(0xFFFF));  // move.w #$ffff,24(a0)
        }
        A[0] += 32;        // .next: lea 32(a0),a0
    } while (dbra(D[3]));  // dbra    d3,.loop
    RTS();
}

// Three entries of this range are single jumps to fire_bullet_plain.
GAME_ROUTINE(0x0524CA, m68k_0524CA) { TAIL(fire_bullet_plain); }
GAME_ROUTINE(0x0524E2, m68k_0524E2) { TAIL(fire_bullet_plain); }
GAME_ROUTINE(0x0524EE, m68k_0524EE) { TAIL(fire_bullet_plain); }

GAME_ROUTINE(0x0526BE, move_object_by_p2_stick) {
    put<W>(D[0], move<W>(rd<W>(ram_inputs2)));                                      // move.w  ram_inputs2,d0
    put<W>(D[0], and_<W>(0x000F, D[0]));                                            // andi.w  #$f,d0
    wr(A[6] + head::direction, move<B>(rd<B>(rom_head_directions + lo<W>(D[0]))));  // move.b table(pc,d0.w),27(a6)
    if (cc_pl()) TAIL(move_object);                // bpl: 0x0526D0 jumps to move_object
    wr<B>(A[6] + head::direction, move<B>(0x40));  // move.b  #$40,27(a6)
    put<W>(D[3], clr<W>());                        // clr.w   d3
    put(D[2], moveq(0));                           // moveq   #0,d2
    RTS();
}
GAME_ENTRY(0x0526D0, move_object);
GAME_ENTRY(0x052708, move_object);

GAME_ROUTINE(0x05272C, place_opposite_player) {
    A[0] = ram_player1;                                // lea     player1,a0
    btst<B>(0, rd<B>(A[5] + 3));                       // btst    #0,3(a5)
    if (cc_ne()) A[0] = ram_player2;                   // beq.s / lea player2,a0
    put<W>(D[0], move<W>(rd<W>(A[0] + head::pos_b)));  // move.w  4(a0),d0
    put<W>(D[6], move<W>(rd<W>(A[6] + head::pos_b)));  // move.w  4(a6),d6
    put<W>(D[6], add<W>(0x0800, D[6]));                // addi.w  #$800,d6
    put<W>(D[0], sub<W>(0x1E00, D[0]));                // subi.w  #$1e00,d0
    if (cc_cs()) {                                     // bcc.s   .upper
        put<W>(D[6], sub<W>(0x2600, D[6]));            // subi.w  #$2600,d6
        if (cc_cs()) TAIL(m68k_052758);                // bcs: runs on into the mirror
        RTS();
    }
    put<W>(D[6], sub<W>(0x2600, D[6]));  // .upper: subi.w #$2600,d6
    if (cc_cs()) RTS();
    BSR(0x05276C, m68k_052758);     // bsr.s   m68k_052758
    put(D[0], moveq(0));            // moveq   #0,d0
    put<W>(D[0], sub<W>(1, D[0]));  // subq.w  #1,d0  (carry set)
    RTS();
}

GAME_ROUTINE(0x052758, m68k_052758) {
    put<W>(D[6], neg<W>(D[6]));                // neg.w   d6
    put<W>(D[6], add<W>(0x1E00, D[6]));        // addi.w  #$1e00,d6
    wr<W>(A[6] + head::pos_b, move<W>(D[6]));  // move.w  d6,4(a6)
    RTS();
}

}  // namespace game
