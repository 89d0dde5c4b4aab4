// Directions between points, target choice, turning, direction-driven
// sprite attributes and the nearest-player distance test.
#include <gtest/gtest.h>

#include <random>

#include "game/library/aiming.routines.h"
#include "runtime/kit.h"
#include "tests/support/fixture.h"

namespace {

using fixture::MachineTest;

// The program works on emulated registers and memory, so these are bus addresses. The fixture puts
// kTask in A5 and kObject in A6, and both player records share one layout, written by player().
constexpr uint32_t kObject = 0x104000;
constexpr uint32_t kPlayer1 = 0x10270A;
constexpr uint32_t kPlayer2 = 0x10275A;
constexpr uint32_t kTask = 0x100002;

// A plain reading of how a direction is chosen, for the randomized check.
struct Expected {
    // Octant from 0 to 7, built from three comparisons: 4 when b2 is not above b1, 2 when a2 is
    // above a1, 1 when the axis A difference is the larger.
    int code;
    // Position inside the octant, growing with the ratio of the smaller to the larger difference;
    // -1 means the two points coincide and no ratio exists.
    int step;
};
// Takes the smaller difference over the larger as a fraction in fine_steps parts. With 8 the step
// runs from 0 to 8; with 32 the rounding bit is appended as an extra low bit, so it runs from 0 to
// 64. All differences are cut to 16 bits, as in the registers.
Expected expected_angle(uint16_t a1, uint16_t b1, uint16_t a2, uint16_t b2, int fine_steps) {
    // The bias lets slightly negative coordinates compare correctly as unsigned words: -0x1800
    // becomes 0, which is below every other biased value. Without it, -1 would be 0xFFFF and rank
    // above any positive coordinate.
    a1 = static_cast<uint16_t>(a1 + 0x1800);
    b1 = static_cast<uint16_t>(b1 + 0x1800);
    a2 = static_cast<uint16_t>(a2 + 0x1800);
    b2 = static_cast<uint16_t>(b2 + 0x1800);
    int code = 4;
    uint32_t db = static_cast<uint16_t>(b1 - b2);
    if (b2 > b1) {
        code = 0;
        db = static_cast<uint16_t>(b2 - b1);
    }
    uint32_t da = static_cast<uint16_t>(a1 - a2);
    if (a2 > a1) {
        da = static_cast<uint16_t>(a2 - a1);
        code += 2;
    }
    uint32_t m = da, big = db;
    // On an exact diagonal the differences are equal, so bit 0 stays clear and the step takes its
    // maximum within the axis B octant.
    if (da > db) {
        m = db;
        big = da;
        code += 1;
    }
    // The larger difference is zero only if both are, and leaving here also keeps the divisions
    // below from dividing by zero.
    if (big == 0) return {code, -1};
    // The shift is arithmetic on a signed word, so a difference of 0x8000 or more gives a half
    // with bit 15 still set. For 0x8002 the half is 0xC001, which no remainder can exceed.
    uint32_t half = static_cast<uint16_t>(static_cast<int16_t>(big) >> 1);
    uint32_t q = fine_steps * m / big, r = fine_steps * m % big;
    // In the lower half of the octant a tie rounds up: 1/16 gives q = 0 and r = 8, and since 16 -
    // 8 is not above 8 the step is 1.
    if (fine_steps == 8 && m <= (big >> 1)) return {code, static_cast<int>(big - r > r ? q : q + 1)};
    // Above half, a tie stays down: 9/16 gives q = 4, r = 8, half = 8, so the step is 4. With 32
    // fine steps, 3/8 gives q = 12, r = 0 and so step 24.
    return {code, static_cast<int>(fine_steps == 8 ? q + (r > half) : 2 * q + (r > half))};
}

// Fills the lookup tables with values computed from their own index, so that a result shows which
// entry was read, and loads the two address registers the routines take their records from.
class Aiming : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        // Angle table entry = octant code << 8 | step, so the result names both.
        for (uint32_t r = 0; r < 8; ++r)
            for (uint32_t k = 0; k < 16; ++k) rom_word(0x051920 + 2 * (16 * r + k), static_cast<uint16_t>(r << 8 | k));
        // The base direction of each octant in 256-step units. The fine value of 0 to 16 is added
        // or subtracted, so neighbouring octants meet: octant 0 reaches 16 + 16 = 32 and octant 1
        // reaches 48 - 16 = 32.
        for (uint32_t c = 0; c < 8; ++c) rom_word(0x051B82 + 2 * c, static_cast<uint16_t>(c * 32 + 16));
        // One entry for each of the 65 fine steps, 0 to 64 inclusive; the last is needed for equal
        // differences on both axes.
        for (uint32_t i = 0; i <= 64; ++i) rom_byte(0x051B92 + i, static_cast<uint8_t>(i / 4));
        // The slots lie 8 bytes apart from 0x051B42, so slot 3 is at 0x051B42 + 24. Slot 0 holds
        // the adding code and slot 1 the subtracting code, which the other slots branch to.
        rom_bra_s(0x051B5A, 0x051B42);  // slot 3 adds
        rom_bra_s(0x051B72, 0x051B42);  // slot 6 adds
        rom_bra_s(0x051B7A, 0x051B4A);  // slot 7 subtracts
        m68k_regs.a[5] = kTask;
        m68k_regs.a[6] = kObject;
    }
    // A record counts as live through bit 15 of its first word; the axis A and axis B positions
    // follow at +2 and +4.
    void player(uint32_t record, bool live, uint16_t a, uint16_t b) {
        poke16(record, live ? 0x8000 : 0);
        poke16(record + 2, a);
        poke16(record + 4, b);
    }
    // The high words carry distinct patterns, so that a test can tell a word-sized result from one
    // that overwrites the whole register.
    void set_points(uint16_t a1, uint16_t b1, uint16_t a2, uint16_t b2) {
        m68k_regs.d[0] = 0xAAAA0000u | a1;
        m68k_regs.d[1] = 0xBBBB0000u | b1;
        m68k_regs.d[2] = 0xCCCC0000u | a2;
        m68k_regs.d[3] = 0xDDDD0000u | b2;
    }
};

TEST_F(Aiming, EqualPointsGiveDirectionZero) {
    for (GameRoutine r : {&game::angle_between, &game::angle256_between}) {
        set_points(0x1234, 0x2345, 0x1234, 0x2345);
        ASSERT_TRUE(run_routine(r));
        EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, 0u);
        EXPECT_EQ(m68k_regs.z, 1);
        EXPECT_EQ(m68k_regs.n | m68k_regs.v | m68k_regs.c, 0);
    }
    EXPECT_EQ(m68k_regs.d[2] & 0xFFFF, 0x1234u + 0x1800) << "a2 stays biased";
}

TEST_F(Aiming, RatioStepOnBothPaths) {
    struct Case {
        uint16_t m, big;
        int step;
        // Expected low word of D3, the margin that selects the path: 3/8 leaves 4 - 3 = 1, while
        // 5/8 leaves -1 = 0xFFFF and goes on to the division.
        uint32_t d3;
    };
    // Axis B difference is the larger (bit 0 clear), b2 above b1 (bit 2 clear).
    const Case cases[] = {{3, 8, 3, 1}, {5, 8, 5, 0xFFFF}, {1, 16, 1, 7}, {2, 8, 2, 2}, {7, 16, 4, 1}};
    for (const Case& c : cases) {
        set_points(0x1000, 0x1000, static_cast<uint16_t>(0x1000 + c.m), static_cast<uint16_t>(0x1000 + c.big));
        ASSERT_TRUE(run_routine(&game::angle_between));
        // Octant 2 throughout: b2 is above b1 (no 4), a2 is above a1 (2), and the axis B
        // difference is the larger (no 1).
        EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, static_cast<uint32_t>(2 << 8 | c.step)) << c.m << "/" << c.big;
        EXPECT_EQ(m68k_regs.d[3], 0xDDDD0000u | c.d3) << "(M >> 1) - m";
        // Rows have 16 word entries, so octant 2 starts at entry 32; step 3 gives (32 + 3) * 2 =
        // 70 bytes.
        EXPECT_EQ(m68k_regs.d[4], static_cast<uint32_t>((4 * 2 * 4 + c.step) * 2)) << "table offset";
    }
}

TEST_F(Aiming, DivisionPathRoundsUpOnlyAboveHalf) {
    struct Case {
        uint16_t m, big;
        uint16_t quotient, remainder;
        int step;
    };
    // m > M/2 throughout, so each case divides.
    const Case cases[] = {
        {9, 16, 4, 8, 4},                // remainder exactly half: stays down
        {11, 16, 5, 8, 5},               // the same one step higher
        {27, 48, 4, 24, 4},              // exactly half of a larger M
        {14, 15, 7, 7, 7},               // odd M: 7 is M >> 1, stays down
        {14, 20, 5, 12, 6},              // above half: up
        {0x6000, 0x8002, 5, 0x7FF6, 5},  // M >> 1 keeps bit 15, so no remainder is above it
    };
    for (const Case& c : cases) {
        set_points(0x1000, 0x1000, static_cast<uint16_t>(0x1000 + c.m), static_cast<uint16_t>(0x1000 + c.big));
        ASSERT_TRUE(run_routine(&game::angle_between));
        EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, static_cast<uint32_t>(2 << 8 | c.step)) << c.m << "/" << c.big;
        // A 68000 division leaves the remainder in the high word and the quotient in the low word;
        // here D0 ends with the halves swapped. For 9/16, 8 * 9 = 72 gives 0x00040008.
        EXPECT_EQ(m68k_regs.d[0], static_cast<uint32_t>(c.quotient) << 16 | c.remainder) << c.m << "/" << c.big;
        EXPECT_EQ(m68k_regs.d[2], static_cast<uint32_t>(c.remainder) << 16 | static_cast<uint32_t>(c.step))
            << c.m << "/" << c.big;
        EXPECT_EQ(m68k_regs.d[4], static_cast<uint32_t>((4 * 2 * 4 + c.step) * 2)) << "table offset";
    }
}

TEST_F(Aiming, RandomPointsMatchThePlainReading) {
    std::mt19937 rng(1234);
    // The lower limit is the negated bias, so the smallest drawn coordinate maps to 0 and the
    // largest to 0x7800.
    std::uniform_int_distribution<int> coord(-0x1800, 0x6000);
    for (int i = 0; i < 3000; ++i) {
        uint16_t a1 = static_cast<uint16_t>(coord(rng)), b1 = static_cast<uint16_t>(coord(rng));
        uint16_t a2 = static_cast<uint16_t>(coord(rng)), b2 = static_cast<uint16_t>(coord(rng));
        // Uniform draws rarely lie close together, so every fifth pair gets an axis A difference
        // between -32 and 31 to reach small ratios and octant changes.
        if (i % 5 == 0) a2 = static_cast<uint16_t>(a1 + (rng() % 64) - 32);  // small differences
        Expected e = expected_angle(a1, b1, a2, b2, 8);
        set_points(a1, b1, a2, b2);
        ASSERT_TRUE(run_routine(&game::angle_between));
        uint32_t want = e.step < 0 ? 0 : static_cast<uint32_t>(e.code << 8 | e.step);
        ASSERT_EQ(m68k_regs.d[1] & 0xFFFF, want) << std::hex << a1 << " " << b1 << " " << a2 << " " << b2;

        Expected e256 = expected_angle(a1, b1, a2, b2, 32);
        set_points(a1, b1, a2, b2);
        ASSERT_TRUE(run_routine(&game::angle256_between));
        uint32_t want256 = 0;
        if (e256.step >= 0) {
            uint32_t base = static_cast<uint32_t>(e256.code * 32 + 16), fine = static_cast<uint32_t>(e256.step / 4);
            // The fine value grows away from the nearer axis, so it must be added in some octants
            // and subtracted in others for the direction to run steadily round the circle.
            bool adds = e256.code == 0 || e256.code == 3 || e256.code == 5 || e256.code == 6;
            want256 = (adds ? base + fine : base - fine) & 0xFF;
        }
        ASSERT_EQ(m68k_regs.d[1] & 0xFFFF, want256) << std::hex << a1 << " " << b1 << " " << a2 << " " << b2;
    }
    EXPECT_EQ(m68k_call_stack.shadow_depth, 0);
}

// The byte at task +3 names the preferred player, and the other one is taken if that player is not
// live. With neither live, carry is set and A0 still holds the preferred record, so a caller must
// test carry before using it.
TEST_F(Aiming, TargetChoice) {
    struct Case {
        uint8_t preference;
        bool p1_live, p2_live;
        uint32_t a0;
        bool carry;
    };
    const Case cases[] = {
        {0, true, true, kPlayer1, false},  {1, true, true, kPlayer2, false},  {1, true, false, kPlayer1, false},
        {0, false, true, kPlayer2, false}, {1, false, false, kPlayer2, true}, {0, false, false, kPlayer1, true},
    };
    for (const Case& c : cases) {
        player(kPlayer1, c.p1_live, 0x2000, 0x1000);
        player(kPlayer2, c.p2_live, 0x3000, 0x1000);
        poke8(kTask + 3, c.preference);
        ASSERT_TRUE(run_routine(&game::select_target_player));
        EXPECT_EQ(m68k_regs.a[0], c.a0) << int(c.preference) << c.p1_live << c.p2_live;
        EXPECT_EQ(m68k_regs.a[1], c.a0 == kPlayer1 ? kPlayer2 : kPlayer1);
        EXPECT_EQ(m68k_regs.c, c.carry ? 1 : 0);
    }
}

// Each routine must report carry and leave D1, D4 and the object's direction byte at +27
// untouched, so a caller can keep its old heading.
TEST_F(Aiming, NoLivePlayerLeavesResultsAlone) {
    player(kPlayer1, false, 0, 0);
    player(kPlayer2, false, 0, 0);
    poke8(kObject + 27, 12);
    for (GameRoutine r :
         {&game::angle_to_target_player, &game::angle256_to_target_player, &game::angle_from_point_to_target_player,
          &game::home_on_target_player, &game::home256_on_target_player}) {
        set_points(1, 2, 3, 4);
        m68k_regs.d[4] = 5;
        ASSERT_TRUE(run_routine(r));
        EXPECT_EQ(m68k_regs.c, 1);
        EXPECT_EQ(m68k_regs.d[1], 0xBBBB0002u);
        EXPECT_EQ(m68k_regs.d[4], 5u);
    }
    EXPECT_EQ(ram8(kObject + 27), 12);
}

TEST_F(Aiming, TurnOneStepTheShorterWay) {
    struct Case {
        uint32_t from, to, result;
    };
    // Half a turn goes downward: 10 to 42 differs by 32 and gives 9, while 41 differs by 31 and
    // gives 11. Inputs are reduced to six bits, so 0x45 to 0x47 is 5 to 7 and gives 6.
    const Case turns64[] = {{10, 42, 9}, {10, 41, 11}, {63, 1, 0}, {5, 5, 5}, {0x45, 0x47, 6}, {0, 63, 63}};
    for (const Case& c : turns64) {
        m68k_regs.d[0] = 0xFFFF0000u | c.from;
        m68k_regs.d[1] = 0x12340000u | c.to;
        ASSERT_TRUE(run_routine(&game::turn_toward));
        EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, c.result) << c.from << "->" << c.to;
        EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, c.result);
        EXPECT_EQ(m68k_regs.d[2], 63u);
        EXPECT_EQ(m68k_regs.z, c.result == 0 ? 1 : 0);
    }
    // The same rule on the 256-step circle: a difference of 0x80 turns down, 0x7F turns up, and
    // 0xFF to 1 wraps through 0.
    const Case turns256[] = {{10, 0x8A, 9}, {10, 0x89, 11}, {0xFF, 1, 0}, {0x20, 0x20, 0x20}};
    for (const Case& c : turns256) {
        m68k_regs.d[0] = c.from;
        m68k_regs.d[1] = c.to;
        ASSERT_TRUE(run_routine(&game::turn256_toward));
        EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, c.result) << c.from << "->" << c.to;
        EXPECT_EQ(m68k_regs.d[2] & 0xFFFF, 0xFFu);
    }
}

TEST_F(Aiming, HomingTurnsTheObjectTowardThePlayer) {
    player(kPlayer1, true, 0x3000, 0x3000);  // straight ahead on axis B: octant 0, step 0
    player(kPlayer2, false, 0, 0);
    poke8(kTask + 3, 0);
    poke16(kObject + 2, 0x3000);
    poke16(kObject + 4, 0x1000);
    // Homing combines three stages: choose the target, look up its direction, turn one step. With
    // 40 as the looked-up direction, the object's 44 must become 43 and not jump to 40.
    rom_word(0x051920, 40);  // octant 0, step 0: the direction of that entry
    poke8(kObject + 27, 44);
    ASSERT_TRUE(run_routine(&game::home_on_target_player));
    EXPECT_EQ(ram8(kObject + 27), 43);
    EXPECT_EQ(m68k_regs.c, 0);
    EXPECT_EQ(m68k_regs.a[0], kPlayer1);
    EXPECT_EQ(m68k_call_stack.shadow_depth, 0);
}

TEST_F(Aiming, DirectionPicksFlipBitsAndFrames) {
    for (uint32_t i = 0; i < 32; ++i) {
        // The byte table supplies bits 2 and 3, the flip bits, and the word table supplies the
        // sprite code; both are indexed by the same rounded direction.
        rom_byte(0x05233C + i, static_cast<uint8_t>((i & 3) << 2));
        rom_word(0x05235C + 2 * i, static_cast<uint16_t>(0x100 + i));
    }
    m68k_regs.d[0] = 0xFF;
    m68k_regs.d[1] = 0x0000003F;  // (63 + 1) & 0x3E = 0 -> entry 0
    ASSERT_TRUE(run_routine(&game::direction_sprite_code));
    // Entry 0 has no flip bits, so bits 2 and 3 of 0xFF are cleared and the other six survive.
    EXPECT_EQ(m68k_regs.d[0] & 0xFF, 0xF3u);
    EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, 0x100u);
    m68k_regs.d[0] = 0x00;
    m68k_regs.d[1] = 13;  // (13 + 1) >> 1 = 7
    ASSERT_TRUE(run_routine(&game::direction_sprite_code));
    EXPECT_EQ(m68k_regs.d[0] & 0xFF, 0x0Cu);
    EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, 0x107u);
    EXPECT_EQ(m68k_regs.d[2], 14u);

    const uint32_t frames = 0x104100;
    for (uint32_t i = 0; i < 32; ++i) poke16(frames + 2 * i, 0x5000 + i);
    m68k_regs.a[0] = frames;
    struct Case {
        uint32_t direction;
        uint16_t frame;
        bool flipped;
    };
    // Half the direction is the frame number, and numbers above 16 are mirrored from 32: 0x23
    // gives 17, so frame 15 flipped; 0x3F gives 31, so frame 1 flipped. Bit 2 of the attribute
    // byte carries the flip.
    const Case cases[] = {{0x21, 0x5010, false}, {0x23, 0x500F, true}, {0x00, 0x5000, false}, {0x3F, 0x5001, true}};
    for (const Case& c : cases) {
        poke8(kObject + 11, 0xFF);
        m68k_regs.d[1] = c.direction;
        ASSERT_TRUE(run_routine(&game::direction_frame_mirrored));
        EXPECT_EQ(ram16(kObject + 12), c.frame) << std::hex << c.direction;
        EXPECT_EQ(ram8(kObject + 11), c.flipped ? 0xFF : 0xFB) << std::hex << c.direction;
    }
}

TEST_F(Aiming, NearestPlayerDistance) {
    poke16(0x1025A6, 2);
    // The limits are words indexed by the stage, hence offset 4 for stage 2.
    rom_word(0x012596 + 4, 0x0800);  // the limit for stage 2
    struct Case {
        bool p1, p2;
        uint16_t a, b;
        uint16_t distance;
        bool carry;
    };
    // Player 1 at (0x3000, 0x2000), player 2 at (0x2000, 0x3000).
    const Case cases[] = {
        {true, true, 0x3000, 0x2400, 0x0400, true},   // near player 1
        {true, true, 0x3000, 0x2A00, 0x0A00, false},  // 0xA00 from p1, p2: 0x1000 + 0x300
        {false, false, 0x3000, 0x2000, 0x7FFF, false},
        {false, true, 0x2300, 0x3100, 0x0300 + 0x80, true},
    };
    for (const Case& c : cases) {
        player(kPlayer1, c.p1, 0x3000, 0x2000);
        player(kPlayer2, c.p2, 0x2000, 0x3000);
        poke16(kObject + 2, c.a);
        poke16(kObject + 4, c.b);
        ASSERT_TRUE(run_routine(&game::part_player_distance_test));
        EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, c.distance) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(m68k_regs.d[4] & 0xFFFF, 0x0800u);
        EXPECT_EQ(m68k_regs.c, c.carry ? 1 : 0) << std::hex << c.a << " " << c.b;
    }
    // Outside the bands: carry without looking at the players.
    for (uint16_t b : {uint16_t(0x01FF), uint16_t(0x3C01)}) {
        poke16(kObject + 2, 0x3000);
        poke16(kObject + 4, b);
        // A marker in D4: if it survives, the limit was never loaded, which shows the band test
        // left the routine early.
        m68k_regs.d[4] = 0x99;
        ASSERT_TRUE(run_routine(&game::part_player_distance_test));
        EXPECT_EQ(m68k_regs.c, 1);
        EXPECT_EQ(m68k_regs.d[4], 0x99u);
    }
    m68k_regs.a[0] = kObject + 2;
    m68k_regs.d[0] = 0x50000000;  // axis A 0x5000: outside
    ASSERT_TRUE(run_routine(&game::nearest_player_distance_cmp));
    EXPECT_EQ(m68k_regs.c, 1);
}

}  // namespace
