// The launched piece: a small object that starts at an offset from its
// parent's position and flies off at a constant velocity, either the
// direction and speed its creator gave or a random direction (with the
// parity of the aim at the target player) at speed index 0x17. Its init
// stores the velocity and draws it once; its per-frame code lives only in
// the program ROM.
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace launched_piece {
constexpr uint32_t parts = 0x040B54;
constexpr uint32_t parent = 0x10;  /* task +0x10 long: a record with its position long at +2 */
constexpr uint32_t offset = 0x14;  /* task +0x14 long: added to the parent's position long */
constexpr uint32_t heading = 0x18; /* task +0x18 word: speed index and direction, 0 = aim; then velocity A */
constexpr uint32_t heading_speed = 0x18;
inline constexpr uint32_t velocity_b = 0x1A; /* task +0x1A word: velocity B */
constexpr uint32_t no_aim = 0x80;            // the direction kept when no player is live
constexpr uint8_t aimed_speed = 0x17;
}  // namespace launched_piece

// Byte +27 := the 256-step direction in D1 over 4, arithmetically.
static void launched_piece_heading() {
    put<B>(D[2], move<B>(D[1]));                   // move.b  d1,d2
    put<B>(D[2], asr<B>(2, D[2]));                 // asr.b   #2,d2
    wr<B>(A[6] + head::direction, move<B>(D[2]));  // move.b  d2,27(a6)
}

// The velocity the library worked out, over the argument word.
static void launched_piece_store_velocity() {
    movem_to_mem<W>(d_regs(2, 3), A[5] + launched_piece::heading);  // movem.w d2-d3,24(a5)
}

GAME_ROUTINE(0x040AE2, launched_piece_init) {
    A[0] = launched_piece::parts;                                   // lea     parts,a0
    A[1] = A[6];                                                    // movea.l a6,a1
    JSR(0x040AEE, copy_part_templates);                             // jsr     copy_part_templates
    A[0] = rd<L>(A[5] + launched_piece::parent);                    // movea.l 16(a5),a0
    put(D[0], move<L>(rd<L>(A[0] + head::pos_a)));                  // move.l  2(a0),d0
    put(D[0], add<L>(rd<L>(A[5] + launched_piece::offset), D[0]));  // add.l   20(a5),d0
    wr<L>(A[6] + head::pos_a, move<L>(D[0]));                       // move.l  d0,2(a6)
    put<W>(D[0], move<W>(rd<W>(A[5] + launched_piece::heading)));   // move.w  24(a5),d0
    if (cc_ne()) {                                                  // beq.s   .aim
        put(D[1], moveq(0));                                        // moveq   #0,d1
        put<B>(D[1], move<B>(D[0]));                                // move.b  d0,d1
        launched_piece_heading();
        put(D[0], moveq(0));                                                 // moveq   #0,d0
        put<B>(D[0], move<B>(rd<B>(A[5] + launched_piece::heading_speed)));  // move.b  24(a5),d0
        JSR(0x040B48, velocity256_from_direction);                           // jsr     velocity256_from_direction
        launched_piece_store_velocity();
        TAIL(m68k_040B4E);  // runs on into m68k_040B4E
    }
    put(D[1], move<L>(launched_piece::no_aim));  // .aim: move.l #$80,d1
    JSR(0x040B0C, angle256_to_target_player);    // jsr     angle256_to_target_player
    JSR(0x040B12, random_byte);                  // jsr     random_byte
    put<B>(D[0], add<B>(D[0], D[0]));            // add.b   d0,d0
    put<B>(D[1], add<B>(D[0], D[1]));            // add.b   d0,d1
    launched_piece_heading();
    put(D[0], moveq(launched_piece::aimed_speed));  // moveq   #$17,d0
    JSR(0x040B26, velocity256_from_direction);      // jsr     velocity256_from_direction
    launched_piece_store_velocity();
    TAIL(m68k_040B2C);  // runs on into m68k_040B2C
}

GAME_ROUTINE(0x040B2C, m68k_040B2C) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

GAME_ROUTINE(0x040B4E, m68k_040B4E) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

}  // namespace game
