// Stand-ins for three groups of routines that the segmented enemies reach
// through program-ROM branch tables and whose code this program does not
// have: the head's motion routines (4 slots at 0x01CC80), the octant
// fix-ups of the glow particles (8 slots at 0x01DC5E) and the glow sprite
// routines (45 slots at 0x01DC9A). Each is registered at its slot address,
// which the dispatch lookup finds before it follows the branch the ROM holds
// there. They keep the callers' contracts: the motion steers the head and
// requests its turns, the fix-ups turn D1/D2 into the particle's octant, the
// sprite routines append one staged sprite.
#include "game/enemies/third_range/third_range_records.h"
#include "game/routine.h"

namespace game {
using namespace k68;

namespace {
constexpr uint16_t turn_near = 0x80;  // a turn is requested this close to the point

// The glow sprites: a code per slot and a size per level (nine slots per level,
// the smallest level first), ending in the one-instruction jumps behind them.
constexpr uint16_t glow_code_base = 0xC900;
constexpr uint32_t glow_slots_per_level = 9;
constexpr uint32_t glow_levels = 5;
constexpr uint16_t glow_sizes[glow_levels] = {0x0101, 0x0101, 0x0101, 0x0202, 0x0202};
constexpr uint32_t glow_sprite_jumps[glow_slots_per_level * glow_levels] = {
    0x01DD5E, 0x01DD74, 0x01DD8A, 0x01DDA0, 0x01DDB6, 0x01DDCC, 0x01DDE2, 0x01DDF8, 0x01DE0E,
    0x01DE24, 0x01DE3A, 0x01DE50, 0x01DE66, 0x01DE7C, 0x01DE92, 0x01DEA8, 0x01DEBE, 0x01DED4,
    0x01DEEA, 0x01DF00, 0x01DF16, 0x01DF2C, 0x01DF42, 0x01DF58, 0x01DF6E, 0x01DF84, 0x01DF9A,
    0x01DFB0, 0x01DFC6, 0x01DFDC, 0x01DFF2, 0x01E008, 0x01E01E, 0x01E034, 0x01E04A, 0x01E060,
    0x01E076, 0x01E0C2, 0x01E192, 0x01E2A2, 0x01E390, 0x01E46C, 0x01E52C, 0x01E5C8, 0x01E60E};
}  // namespace

// Motion stand-in (every selector): the head turns one 256-step toward the
// random point of part 1 each frame; a turn is requested once it is within
// 0x80 of the point or has left the quadrant of its selector (D0.w), so
// that the head slows down, stops and takes a new course.
GAME_ROUTINE(0x01CC80, segmented_motion_stand_in) {
    push(move<W>(D[0]));  // the selector, kept over the calls
    put<W>(D[2], move<W>(rd<W>(A[6] + segmented::point_a)));
    put<W>(D[3], move<W>(rd<W>(A[6] + segmented::point_b)));
    JSR(0x01CC92, angle256_from_object);
    JSR(0x01CC98, turn256_toward_from_object);
    wr<B>(A[6] + head::direction, move<B>(D[0]));
    put<W>(D[2], move<W>(rd<W>(A[6] + segmented::point_a)));
    put<W>(D[3], move<W>(rd<W>(A[6] + segmented::point_b)));
    JSR(0x01CC9E, distance_to_point);
    cmp<W>(turn_near, D[0]);
    bool turn = cc_cs();
    // The quadrant as the new course computes it: +4 past axis B 0x1DFF,
    // +8 at or below axis A 0x3BFF.
    put(D[1], moveq(0));
    put<W>(D[0], move<W>(rd<W>(A[6] + head::pos_b)));
    put<W>(D[0], add<W>(0x1000, D[0]));
    cmp<W>(0x2DFF, D[0]);
    if (cc_hi()) put<W>(D[1], add<W>(4, D[1]));
    cmp<W>(0x3BFF, rd<W>(A[6] + head::pos_a));
    if (cc_ls()) put<W>(D[1], add<W>(8, D[1]));
    put<W>(D[4], move<W>(pop<W>()));
    cmp<W>(D[4], D[1]);
    if (cc_ne()) turn = true;
    if (turn) wr<W>(A[6] + segmented::turn_request, move<W>(1));
    RTS();
}
GAME_ENTRY(0x01CC84, segmented_motion_stand_in);
GAME_ENTRY(0x01CC88, segmented_motion_stand_in);
GAME_ENTRY(0x01CC8C, segmented_motion_stand_in);

// Octant fix-up stand-ins: the first-octant offset (D1 axis A, D2 axis B)
// turned into octant n, with the sign and exchange steps of the library's
// 256-step velocity fix-ups (negation on the low word, exchange of the
// whole registers). No other register changes.
GAME_ROUTINE(0x01DC5E, segmented_octant_0_stand_in) { RTS(); }
GAME_ROUTINE(0x01DC66, segmented_octant_1_stand_in) {
    exg(D[1], D[2]);
    RTS();
}
GAME_ROUTINE(0x01DC6E, segmented_octant_2_stand_in) {
    exg(D[1], D[2]);
    put<W>(D[1], neg<W>(D[1]));
    RTS();
}
GAME_ROUTINE(0x01DC76, segmented_octant_3_stand_in) {
    put<W>(D[1], neg<W>(D[1]));
    RTS();
}
GAME_ROUTINE(0x01DC7E, segmented_octant_4_stand_in) {
    put<W>(D[1], neg<W>(D[1]));
    put<W>(D[2], neg<W>(D[2]));
    RTS();
}
GAME_ROUTINE(0x01DC86, segmented_octant_5_stand_in) {
    exg(D[1], D[2]);
    put<W>(D[1], neg<W>(D[1]));
    put<W>(D[2], neg<W>(D[2]));
    RTS();
}
GAME_ROUTINE(0x01DC8E, segmented_octant_6_stand_in) {
    put<W>(D[1], neg<W>(D[1]));
    exg(D[1], D[2]);
    RTS();
}
GAME_ROUTINE(0x01DC96, segmented_octant_7_stand_in) {
    put<W>(D[2], neg<W>(D[2]));
    RTS();
}

// Glow sprite stand-in (every slot): the caller's D0.w is the slot's offset
// into the table; the sprite takes that slot's code and its level's size and
// is appended through the jump that ends the slot's routine, with D1 (axis
// A), D2 (axis B) and D3 (attribute) as the caller gave them.
GAME_ROUTINE(0x01DC9A, segmented_glow_sprite_stand_in) {
    uint32_t slot = lo<W>(D[0]) / 4;
    if (slot >= glow_slots_per_level * glow_levels) RTS();  // no slot there: nothing drawn
    put<W>(D[4], move<W>(glow_code_base + 4 * slot));
    put<W>(D[5], move<W>(glow_sizes[slot / glow_slots_per_level]));
    JMP_COMPUTED(glow_sprite_jumps[slot]);
}
GAME_ENTRY(0x01DC9E, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCA2, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCA6, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCAA, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCAE, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCB2, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCB6, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCBA, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCBE, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCC2, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCC6, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCCA, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCCE, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCD2, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCD6, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCDA, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCDE, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCE2, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCE6, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCEA, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCEE, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCF2, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCF6, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCFA, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DCFE, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DD02, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DD06, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DD0A, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DD0E, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DD12, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DD16, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DD1A, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DD1E, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DD22, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DD26, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DD2A, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DD2E, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DD32, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DD36, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DD3A, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DD3E, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DD42, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DD46, segmented_glow_sprite_stand_in);
GAME_ENTRY(0x01DD4A, segmented_glow_sprite_stand_in);

}  // namespace game
