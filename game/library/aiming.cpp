// Directions, aiming and turning: the direction from one point to another in
// 64 and 256 steps, the choice of the target player, turning one step per
// frame toward a wanted direction, sprite attributes and frames chosen by
// direction, and the nearest-player distance test enemies make before they
// act. Carry set always means "no live player" (or "outside" for the tests).
#include "game/library/records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

constexpr uint32_t rom_angle_table = 0x051920;
constexpr uint32_t rom_angle256_bases = 0x051B82;
constexpr uint32_t rom_angle256_fine = 0x051B92;
constexpr uint32_t rom_angle256_endings = 0x051B42;
constexpr uint32_t rom_direction_flip_bits = 0x05233C;
constexpr uint32_t rom_direction_code_offsets = 0x05235C;
constexpr uint32_t rom_player_distance_limits = 0x012596;

constexpr uint16_t kD0D1 = d_regs(0, 1);
constexpr uint16_t kD2D3 = d_regs(2, 3);

static uint32_t index_w(uint32_t base, uint32_t reg) { return base + static_cast<uint32_t>(sext<W>(reg)); }

// The common start of both angle routines, after D4 := the "b2 not above b1"
// bit: bias the points, take the two differences as magnitudes, put the
// smaller in D0 and add the octant bits (a_bit, swap_bit) to D4.
static void order_differences(uint32_t a_bit, uint32_t swap_bit) {
    put<W>(D[0], add<W>(0x1800, D[0]));  // addi.w  #$1800,d0
    put<W>(D[1], add<W>(0x1800, D[1]));  // addi.w  #$1800,d1
    put<W>(D[2], add<W>(0x1800, D[2]));  // addi.w  #$1800,d2
    put<W>(D[3], add<W>(0x1800, D[3]));  // addi.w  #$1800,d3
    put<W>(D[1], sub<W>(D[3], D[1]));    // sub.w   d3,d1
    if (cc_cs()) {                       // bcc.s
        put(D[4], moveq(0));             // moveq   #0,d4
        put<W>(D[1], neg<W>(D[1]));      // neg.w   d1
    }
    put<W>(D[0], sub<W>(D[2], D[0]));       // sub.w   d2,d0
    if (cc_cs()) {                          // bcc.s
        put<W>(D[0], neg<W>(D[0]));         // neg.w   d0
        put<W>(D[4], add<W>(a_bit, D[4]));  // addq.w  #a_bit,d4
    }
    cmp<W>(D[1], D[0]);                        // cmp.w   d1,d0
    if (cc_hi()) {                             // bls.s
        exg(D[0], D[1]);                       // exg     d0,d1
        put<W>(D[4], add<W>(swap_bit, D[4]));  // addq.w  #swap_bit,d4
    }
    put(D[0], and_<L>(0x0000FFFF, D[0]));  // andi.l  #$ffff,d0
}

// D0/D1 := words +2/+4 at base, sign-extended, with the MOVEM's extra read.
static void load_position(uint32_t base, uint16_t mask) { movem_from_mem<W>(mask, base + 2); }

// The target choice: A0 = the target's record, A1 = the other.
// False when no player is live (A0/A1 as after the preference).
static bool choose_target() {
    A[0] = ram_player1;            // lea     player1,a0
    A[1] = ram_player2;            // lea     player2,a1
    tst<B>(rd<B>(A[5] + 3));       // tst.b   3(a5)
    if (cc_ne()) exg(A[0], A[1]);  // beq.s / exg a0,a1
    tst<W>(rd<W>(A[0]));           // tst.w   (a0)
    if (cc_mi()) return true;      // bmi.s   .found
    tst<W>(rd<W>(A[1]));           // tst.w   (a1)
    if (cc_pl()) return false;     // bpl.s   .none
    exg(A[0], A[1]);               // exg     a0,a1
    return true;
}

// The distance to the player record at r from the position at A0: the larger
// axis difference plus half the smaller.
static void distance_to_player(uint32_t r) {
    movem_from_mem<W>(kD2D3, r + 2);          // movem.w 2(r),d2-d3
    movem_from_mem<W>(kD0D1, A[0]);           // movem.w (a0),d0-d1
    put<W>(D[0], sub<W>(D[2], D[0]));         // sub.w   d2,d0
    if (cc_mi()) put<W>(D[0], neg<W>(D[0]));  // bpl.s / neg.w d0
    put<W>(D[1], sub<W>(D[3], D[1]));         // sub.w   d3,d1
    if (cc_mi()) put<W>(D[1], neg<W>(D[1]));  // bpl.s / neg.w d1
    cmp<W>(D[0], D[1]);                       // cmp.w   d0,d1
    if (cc_hi()) exg(D[0], D[1]);             // bls.s / exg d0,d1
    put<W>(D[1], lsr<W>(1, D[1]));            // lsr.w   #1,d1
    put<W>(D[0], add<W>(D[1], D[0]));         // add.w   d1,d0
}

GAME_ROUTINE(0x0518A4, angle_between) {
    put(D[4], moveq(16));  // moveq   #16,d4
    order_differences(8, 4);
    put<W>(D[3], move<W>(D[1]));       // move.w  d1,d3  (M)
    if (cc_eq()) RTS();                // beq: equal points, direction 0
    put<W>(D[3], lsr<W>(1, D[3]));     // lsr.w   #1,d3
    put<W>(D[3], sub<W>(D[0], D[3]));  // sub.w   d0,d3
    if (cc_cc()) {
        // m <= M/2: count the steps by repeated subtraction; a remainder of
        // exactly half rounds up.
        put(D[1], and_<L>(0xFFFF, D[1]));  // andi.l  #$ffff,d1  (M as a long)
        put(D[0], lsl<L>(3, D[0]));        // lsl.l   #3,d0      (v = 8m)
        put(D[2], moveq(0));               // moveq   #0,d2
        do {
            put(D[2], add<L>(1, D[2]));              // addq.l  #1,d2
            put(D[0], sub<L>(D[1], D[0]));           // sub.l   d1,d0
        } while (cc_pl());                           // bpl.s   .count
        put(D[0], neg<L>(D[0]));                     // neg.l   d0         (M - r)
        put(D[1], sub<L>(D[0], D[1]));               // sub.l   d0,d1      (r)
        cmp<L>(D[1], D[0]);                          // cmp.l   d1,d0
        if (cc_hi()) put<W>(D[2], sub<W>(1, D[2]));  // subq.w #1,d2
    } else {
        // m > M/2: divide; a remainder of exactly half stays down.
        put(D[2], move<L>(D[0]));                    // move.l  d0,d2
        put(D[2], lsl<L>(3, D[2]));                  // lsl.l   #3,d2
        DIVU_NONZERO(D[2], D[1]);                    // divu.w  d1,d2  (M is not 0 here)
        put<W>(D[1], asr<W>(1, D[1]));               // asr.w   #1,d1
        put(D[0], move<L>(D[2]));                    // move.l  d2,d0
        put(D[0], swap(D[0]));                       // swap    d0
        cmp<W>(D[1], D[0]);                          // cmp.w   d1,d0
        if (cc_hi()) put<W>(D[2], add<W>(1, D[2]));  // addq.w #1,d2
    }
    put<W>(D[4], lsl<W>(2, D[4]));                                 // lsl.w   #2,d4
    put<W>(D[4], add<W>(D[2], D[4]));                              // add.w   d2,d4
    put<W>(D[4], add<W>(D[4], D[4]));                              // add.w   d4,d4
    put<W>(D[1], move<W>(rd<W>(index_w(rom_angle_table, D[4]))));  // move.w table(pc,d4.w),d1
    RTS();
}

GAME_ROUTINE(0x051898, angle_to_object) {
    load_position(A[0], kD2D3);  // movem.w 2(a0),d2-d3
    TAIL(angle_from_object);
}

GAME_ROUTINE(0x05189E, angle_from_object) {
    load_position(A[6], kD0D1);  // movem.w 2(a6),d0-d1
    TAIL(angle_between);
}

GAME_ROUTINE(0x051874, angle_to_target_player) {
    if (choose_target()) TAIL(angle_to_object);
    ORI_SR(0x0001, 0x051890, 0x051894);  // ori     #1,sr  (no live player)
    RTS();
}

GAME_ROUTINE(0x051852, angle_from_point_to_target_player) {
    BSR(0x051856, select_target_player);
    if (cc_cs()) RTS();
    load_position(A[0], kD2D3);  // movem.w 2(a0),d2-d3
    TAIL(angle_between);
}

GAME_ROUTINE(0x051AF0, angle256_between) {
    put(D[4], moveq(8));  // moveq   #8,d4
    order_differences(4, 2);
    tst<W>(D[1]);                                                     // tst.w   d1
    if (cc_eq()) RTS();                                               // equal points: direction 0
    put(D[0], lsl<L>(5, D[0]));                                       // lsl.l   #5,d0
    DIVU_NONZERO(D[0], D[1]);                                         // divu.w  d1,d0  (M is not 0 here)
    put<W>(D[1], asr<W>(1, D[1]));                                    // asr.w   #1,d1
    put(D[2], move<L>(D[0]));                                         // move.l  d0,d2
    put(D[2], swap(D[2]));                                            // swap    d2
    put<W>(D[0], add<W>(D[0], D[0]));                                 // add.w   d0,d0
    cmp<W>(D[1], D[2]);                                               // cmp.w   d1,d2
    if (cc_hi()) put<W>(D[0], add<W>(1, D[0]));                       // addq.w #1,d0
    put<B>(D[0], move<B>(rd<B>(index_w(rom_angle256_fine, D[0]))));   // move.b fine(pc,d0.w),d0
    put<W>(D[1], move<W>(rd<W>(index_w(rom_angle256_bases, D[4]))));  // move.w bases(pc,d4.w),d1
    put<W>(D[4], lsl<W>(2, D[4]));                                    // lsl.w   #2,d4
    JMP_COMPUTED(index_w(rom_angle256_endings, D[4]));                // jmp endings(pc,d4.w)
}

GAME_ROUTINE(0x051B42, m68k_051B42) {
    put<W>(D[1], add<W>(D[0], D[1]));     // add.w   d0,d1
    put<W>(D[1], and_<W>(0x00FF, D[1]));  // andi.w  #$ff,d1
    RTS();
}
GAME_ENTRY(0x051B6A, m68k_051B42);

GAME_ROUTINE(0x051B4A, m68k_051B4A) {
    put<W>(D[1], sub<W>(D[0], D[1]));     // sub.w   d0,d1
    put<W>(D[1], and_<W>(0x00FF, D[1]));  // andi.w  #$ff,d1
    RTS();
}
GAME_ENTRY(0x051B52, m68k_051B4A);
GAME_ENTRY(0x051B62, m68k_051B4A);

GAME_ROUTINE(0x051AC0, angle256_to_target_player) {
    if (!choose_target()) {
        ORI_SR(0x0001, 0x051ADC, 0x051AE0);  // ori     #1,sr  (no live player)
        RTS();
    }
    load_position(A[0], kD2D3);  // movem.w 2(a0),d2-d3
    TAIL(angle256_from_object);
}

GAME_ROUTINE(0x051AEA, angle256_from_object) {
    load_position(A[6], kD0D1);  // movem.w 2(a6),d0-d1
    TAIL(angle256_between);
}

GAME_ROUTINE(0x051A9E, angle256_from_point_to_target_player) {
    BSR(0x051AA2, select_target_player);
    if (cc_cs()) RTS();
    load_position(A[0], kD2D3);  // movem.w 2(a0),d2-d3
    TAIL(angle256_between);
}

GAME_ROUTINE(0x052520, select_target_player) {
    if (choose_target()) RTS();
    ORI_SR(0x0001, 0x05253C, 0x052540);  // ori     #1,sr  (no live player)
    RTS();
}

GAME_ROUTINE(0x051EFA, target_player_distance) {
    BSR(0x051EFE, select_target_player);
    if (cc_cs()) RTS();
    load_position(A[0], kD2D3);  // movem.w 2(a0),d2-d3
    TAIL(distance_to_point);
}

GAME_ROUTINE(0x051A38, turn_toward) {
    put(D[2], moveq(63));                            // moveq   #63,d2
    put<W>(D[0], and_<W>(D[2], D[0]));               // and.w   d2,d0
    put<W>(D[1], and_<W>(D[2], D[1]));               // and.w   d2,d1
    put<B>(D[1], sub<B>(D[0], D[1]));                // sub.b   d0,d1
    if (cc_ne()) {                                   // beq.s   .done
        put<W>(D[1], and_<W>(D[2], D[1]));           // and.w   d2,d1
        put<B>(D[0], add<B>(1, D[0]));               // addq.b  #1,d0
        cmp<W>(31, D[1]);                            // cmpi.w  #31,d1
        if (cc_hi()) put<B>(D[0], sub<B>(2, D[0]));  // subq.b #2,d0
        put<W>(D[0], and_<W>(D[2], D[0]));           // and.w   d2,d0
    }
    put<W>(D[1], move<W>(D[0]));  // .done: move.w d0,d1
    RTS();
}

GAME_ROUTINE(0x051A34, turn_toward_from_object) {
    put<B>(D[0], move<B>(rd<B>(A[6] + head::direction)));  // move.b 27(a6),d0
    TAIL(turn_toward);
}

GAME_ROUTINE(0x051A26, turn_object_toward) {
    BSR(0x051A28, turn_toward_from_object);
    wr<B>(A[6] + head::direction, move<B>(D[1]));  // move.b  d1,27(a6)
    RTS();
}

GAME_ROUTINE(0x051A20, home_on_target_player) {
    BSR(0x051A24, angle_to_target_player);
    if (cc_cs()) RTS();
    TAIL(turn_object_toward);
}

GAME_ROUTINE(0x051A58, turn256_toward) {
    put<W>(D[2], move<W>(0x00FF));                   // move.w  #$ff,d2
    put<W>(D[0], and_<W>(D[2], D[0]));               // and.w   d2,d0
    put<B>(D[1], sub<B>(D[0], D[1]));                // sub.b   d0,d1
    put<W>(D[1], and_<W>(D[2], D[1]));               // and.w   d2,d1
    if (cc_ne()) {                                   // beq.s   .done
        put<B>(D[0], add<B>(1, D[0]));               // addq.b  #1,d0
        cmp<W>(0x7F, D[1]);                          // cmpi.w  #$7f,d1
        if (cc_hi()) put<B>(D[0], sub<B>(2, D[0]));  // subq.b #2,d0
    }
    put<W>(D[1], move<W>(D[0]));  // .done: move.w d0,d1
    RTS();
}

GAME_ROUTINE(0x051A54, turn256_toward_from_object) {
    put<B>(D[0], move<B>(rd<B>(A[6] + head::direction)));  // move.b 27(a6),d0
    TAIL(turn256_toward);
}

GAME_ROUTINE(0x051A76, home256_on_target_player) {
    BSR(0x051A7A, angle256_to_target_player);
    if (cc_cs()) RTS();
    BSR(0x051A7E, turn256_toward_from_object);
    wr<B>(A[6] + head::direction, move<B>(D[1]));  // move.b  d1,27(a6)
    RTS();
}

GAME_ROUTINE(0x052320, direction_sprite_code) {
    put(D[2], moveq(0));                                                        // moveq   #0,d2
    put<B>(D[2], move<B>(D[1]));                                                // move.b  d1,d2
    put<B>(D[2], add<B>(1, D[2]));                                              // addq.b  #1,d2
    put<B>(D[2], and_<B>(0x3E, D[2]));                                          // andi.b  #$3e,d2
    put<B>(D[2], lsr<B>(1, D[2]));                                              // lsr.b   #1,d2
    put<B>(D[0], and_<B>(0xF3, D[0]));                                          // andi.b  #$f3,d0
    put<B>(D[0], add<B>(rd<B>(index_w(rom_direction_flip_bits, D[2])), D[0]));  // add.b flips(pc,d2.w),d0
    put<W>(D[2], add<W>(D[2], D[2]));                                           // add.w   d2,d2
    put<W>(D[1], move<W>(rd<W>(index_w(rom_direction_code_offsets, D[2]))));    // move.w codes(pc,d2.w),d1
    RTS();
}

GAME_ROUTINE(0x0523C4, direction_frame_mirrored) {
    rmw<B>(A[6] + head::attr_low, and_<B>, 0xFB);  // andi.b #$fb,11(a6)
    put<W>(D[1], and_<W>(0x3E, D[1]));             // andi.w  #$3e,d1
    cmp<B>(0x20, D[1]);                            // cmpi.b  #$20,d1
    if (cc_hi()) {                                 // bls.s
        rmw<B>(A[6] + head::attr_low, add<B>, 4);  // addq.b #4,11(a6)
        put<B>(D[1], neg<B>(D[1]));                // neg.b   d1
        put<W>(D[1], and_<W>(0x3E, D[1]));         // andi.w  #$3e,d1
    }
    wr<W>(A[6] + head::code, move<W>(rd<W>(index_w(A[0], D[1]))));  // move.w 0(a0,d1.w),12(a6)
    RTS();
}

GAME_ROUTINE(0x012506, part_player_distance_test) {
    A[0] = A[6] + 2;                     // lea     2(a6),a0
    put(D[0], move<L>(rd<L>(A[0])));     // move.l  (a0),d0
    put<W>(D[0], sub<W>(0x0200, D[0]));  // subi.w  #$200,d0
    put<W>(D[0], add<W>(0xC5FF, D[0]));  // addi.w  #$c5ff,d0
    if (cc_cs()) RTS();                  // axis B outside the band
    TAIL(nearest_player_distance_cmp);
}

GAME_ROUTINE(0x012516, nearest_player_distance_cmp) {
    put(D[0], swap(D[0]));               // swap    d0
    put<W>(D[0], sub<W>(0x2000, D[0]));  // subi.w  #$2000,d0
    put<W>(D[0], add<W>(0xD000, D[0]));  // addi.w  #$d000,d0
    if (cc_cs()) RTS();                  // axis A outside the band
    put<W>(D[0], move<W>(0x7FFF));       // move.w  #$7fff,d0
    tst<W>(rd<W>(ram_player1));          // tst.w   player1
    if (cc_mi()) distance_to_player(ram_player1);
    put<W>(D[4], move<W>(D[0]));    // move.w  d0,d4
    put<W>(D[0], move<W>(0x7FFF));  // move.w  #$7fff,d0
    tst<W>(rd<W>(ram_player2));     // tst.w   player2
    if (cc_mi()) distance_to_player(ram_player2);
    cmp<W>(D[4], D[0]);                                                       // cmp.w   d4,d0
    if (cc_hi()) put<W>(D[0], move<W>(D[4]));                                 // bls.s / move.w d4,d0
    put<W>(D[4], move<W>(rd<W>(ram_stage_number)));                           // move.w ram_stage_number,d4
    put<W>(D[4], add<W>(D[4], D[4]));                                         // add.w   d4,d4
    put<W>(D[4], move<W>(rd<W>(index_w(rom_player_distance_limits, D[4]))));  // move.w limits(pc,d4.w),d4
    cmp<W>(D[4], D[0]);                                                       // cmp.w   d4,d0
    RTS();
}

}  // namespace game
