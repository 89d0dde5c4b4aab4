// Step vectors for 64- and 256-step directions through the octant slots,
// the moves of objects by them, the freeze rule, the layer locks and the
// move of an enemy drawn on a tile layer.
#include "game/library/motion.routines.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;

constexpr uint32_t kBlocks = 0x060000;  // vector block of speed s at kBlocks + 0x200 s
constexpr uint32_t kObject = 0x104000;

// Which fix-up each octant's slot branches to (ROM data; any order will do).
constexpr uint32_t kFixupOfOctant[8] = {0x051510, 0x05150E, 0x05150C, 0x051512, 0x051514, 0x05151C, 0x05151A, 0x051518};

// Negates the low word and keeps the high word, as a word-sized NEG does: 0x00000010 becomes
// 0x0000FFF0, not 0xFFFFFFF0. A low word of 0 stays 0 because of the final mask.
uint32_t neg_low(uint32_t v) { return (v & 0xFFFF0000u) | ((0x10000u - (v & 0xFFFF)) & 0xFFFF); }

// The documented effect of a fix-up on the components (a, b).
void apply_fixup(uint32_t fixup, uint32_t a, uint32_t b, uint32_t& d2, uint32_t& d3) {
    // a and b are copies, so a swap needs no temporary. The default branch stands for 0x05151C
    // alone; a ninth address would be treated like it without any warning, so a new fix-up needs
    // its own case.
    switch (fixup) {
        case 0x05150C: d2 = b, d3 = neg_low(a); break;
        case 0x05150E: d2 = b, d3 = a; break;
        case 0x051510: d2 = a, d3 = b; break;
        case 0x051512: d2 = neg_low(b), d3 = a; break;
        case 0x051514: d2 = neg_low(a), d3 = b; break;
        case 0x051518: d2 = neg_low(b), d3 = neg_low(a); break;
        case 0x05151A: d2 = neg_low(a), d3 = neg_low(b); break;
        default: d2 = a, d3 = neg_low(b); break;  // 0x05151C
    }
}

class Motion : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
        // A block holds 32 vectors of two longs, 0x100 bytes, so a spacing of 0x200 keeps the four
        // speeds apart.
        for (uint32_t s = 0; s < 4; ++s) rom_long(game::rom_speed_vectors + 4 * s, kBlocks + 0x200 * s);
        // 32 vectors per block: direction d uses vector d mod 32.
        for (uint32_t d = 0; d < 256; ++d)
            rom_word(game::rom_direction_offsets + 2 * d, static_cast<uint16_t>((d % 32) * 8));
        for (uint32_t s = 0; s < 4; ++s)
            for (uint32_t j = 0; j < 32; ++j) {
                rom_long(kBlocks + 0x200 * s + 8 * j, component_a(s, j));
                rom_long(kBlocks + 0x200 * s + 8 * j + 4, component_b(s, j));
            }
        // Both slot tables get the same branches, 8 bytes per octant. That is why a 64-step
        // direction d and the 256-step direction 4 * d must give the same step, which the expected
        // values rely on.
        for (uint32_t o = 0; o < 8; ++o) {
            rom_bra(game::rom_octant_slots + 8 * o, kFixupOfOctant[o]);
            rom_bra(game::rom_octant_slots_256 + 8 * o, kFixupOfOctant[o]);
        }
    }
    // 16 x the step: A positive, B negative (the shift is arithmetic on the long).
    static uint32_t component_a(uint32_t s, uint32_t j) { return (s * 0x100 + j * 8 + 0x10) << 4 | 0xF; }
    // Negative on purpose: for speed 0 and vector 0 the long is 0xFFFFFFF0, which an arithmetic
    // shift by 4 turns into -1, while a logical shift would give 0x0FFFFFFF.
    static uint32_t component_b(uint32_t s, uint32_t j) {
        return static_cast<uint32_t>(-static_cast<int32_t>((s * 0x40 + j + 1) << 4));
    }
    // Rebuilds the result apart from the tested code. The upper three bits of the direction choose
    // the octant and the lower five the vector: 160 is octant 5, vector 0. Callers with a 64-step
    // direction must pass it times 4.
    static void expected_step(uint32_t speed, uint32_t dir256, uint32_t& d2, uint32_t& d3) {
        uint32_t j = dir256 % 32;
        uint32_t a = static_cast<uint32_t>(static_cast<int32_t>(component_a(speed, j)) >> 4);
        uint32_t b = static_cast<uint32_t>(static_cast<int32_t>(component_b(speed, j)) >> 4);
        apply_fixup(kFixupOfOctant[dir256 >> 5], a, b, d2, d3);
    }
    // Writes the position words, speed and direction at the offsets the movers read, and points A6
    // at the object. Call it after fill_registers(), which would otherwise overwrite A6.
    void place_object(uint16_t a, uint16_t b, uint8_t speed, uint8_t direction) {
        poke16(kObject + 2, a);
        poke16(kObject + 4, b);
        poke8(kObject + 26, speed);
        poke8(kObject + 27, direction);
        m68k_regs.a[6] = kObject;
    }
};

// Steps of 3 reach every octant, since each spans eight of the 64 directions. Junk in the high
// words of D0 and D1 shows that the routine works on words there.
TEST_F(Motion, VelocityFor64StepDirectionsInEveryOctant) {
    for (uint32_t d = 0; d < 64; d += 3) {
        fill_registers();
        m68k_regs.d[0] = 0x77770002;
        m68k_regs.d[1] = 0x55550000 | d;
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(&game::velocity_from_direction)) << d;
        uint32_t s2, s3;
        expected_step(2, 4 * d, s2, s3);
        EXPECT_EQ(m68k_regs.d[2], s2) << "direction " << d;
        EXPECT_EQ(m68k_regs.d[3], s3) << "direction " << d;
        EXPECT_EQ(m68k_regs.d[0], 0x77770008u) << "4 x speed, high word kept";
        EXPECT_EQ(m68k_regs.d[1], 0x55550000u | ((4 * d) >> 5) * 8) << "octant x 8, high word kept";
        // A3 ends 8 bytes past the start of the vector because both longs are read through it. For
        // direction 9 the 256-step value is 36, so the vector is number 4, at offset 0x20 of the
        // block for speed 2.
        EXPECT_EQ(m68k_regs.a[3], kBlocks + 0x400 + ((4 * d) % 32) * 8 + 8);
        expect_kept(before, {d0, d1, d2, d3, a3});
    }
}

TEST_F(Motion, VelocityFor256StepDirections) {
    for (uint32_t d = 0; d < 256; d += 7) {
        fill_registers();
        m68k_regs.d[0] = 1;
        m68k_regs.d[1] = d;
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(&game::velocity256_from_direction)) << d;
        uint32_t s2, s3;
        expected_step(1, d, s2, s3);
        EXPECT_EQ(m68k_regs.d[2], s2) << "direction " << d;
        EXPECT_EQ(m68k_regs.d[3], s3) << "direction " << d;
        EXPECT_EQ(m68k_regs.d[1], (d >> 5) * 8);
        EXPECT_EQ(m68k_regs.a[2], game::rom_direction_offsets);
        // Unlike the 64-step form, this one leaves the offset table's address in A2, so a caller
        // cannot keep a value there across the call.
        expect_kept(before, {d0, d1, d2, d3, a2, a3});
    }
}

TEST_F(Motion, FixupsNegateOnlyTheLowWord) {
    // Speed 3, vector 0: A = 0x0000xxxx positive, B = 0xFFFFxxxx.
    rom_long(kBlocks + 0x600, 0x00000100);  // step 0x0010
    rom_long(kBlocks + 0x604, 0x00000200);  // step 0x0020
    m68k_regs.d[0] = 3;
    // 0x80 >> 5 is octant 4 and 0x80 mod 32 is vector 0, the one overwritten above. The result is
    // negative only as a word, so users of the step must add low words and not longs.
    m68k_regs.d[1] = 0x80;  // octant 4: the fix-up at 0x051514 (-a, b)
    ASSERT_TRUE(run_routine(&game::velocity256_from_direction));
    EXPECT_EQ(m68k_regs.d[2], 0x0000FFF0u);
    EXPECT_EQ(m68k_regs.d[3], 0x00000020u);
    EXPECT_EQ(flags() & (N | Z | V | C), N | C) << "NEG's flags";
}

// Only the low six bits of the direction byte count for the 64-step move: 0x47 AND 0x3F is 7. The
// positions are 16-bit words, so the sums wrap, which the casts in the expected values repeat.
TEST_F(Motion, MoveObjectMasksTheDirectionAndAddsTheLowWords) {
    place_object(0x1000, 0x2000, 2, 0x47);  // moves as direction 7
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::move_object));
    uint32_t s2, s3;
    expected_step(2, 4 * 7, s2, s3);
    EXPECT_EQ(m68k_regs.d[2], s2);
    EXPECT_EQ(m68k_regs.d[3], s3);
    EXPECT_EQ(ram16(kObject + 2), static_cast<uint16_t>(0x1000 + s2));
    EXPECT_EQ(ram16(kObject + 4), static_cast<uint16_t>(0x2000 + s3));
    EXPECT_EQ(m68k_regs.d[0], 8u);
    expect_kept(before, {d0, d1, d2, d3, a3});

    // The 256-step object move uses all eight bits of the direction.
    place_object(0x1000, 0x2000, 2, 0xC7);
    ASSERT_TRUE(run_routine(&game::move256_object));
    expected_step(2, 0xC7, s2, s3);
    EXPECT_EQ(m68k_regs.d[2], s2);
    EXPECT_EQ(ram16(kObject + 2), static_cast<uint16_t>(0x1000 + s2));
    EXPECT_EQ(ram16(kObject + 4), static_cast<uint16_t>(0x2000 + s3));
}

// A stopped mover still returns a step of 0 in D2 and D3, with Z set. Any nonzero freeze word
// counts, 0x8000 as well as 1.
TEST_F(Motion, SpeedZeroAndFreezeStopEveryMover) {
    struct Case {
        const char* name;
        GameRoutine routine;
        uint8_t speed;
        uint16_t freeze;
        bool moves;
    };
    const Case cases[] = {
        {"move_object speed 0", &game::move_object, 0, 0, false},
        {"move_object frozen", &game::move_object, 1, 1, false},
        {"move256_object frozen", &game::move256_object, 1, 0x8000, false},
        {"move256_object speed 0", &game::move256_object, 0, 0, false},
        {"move_object_unfrozen speed 0", &game::move_object_unfrozen, 0, 0, false},
        {"move_object_unfrozen ignores the freeze", &game::move_object_unfrozen, 1, 1, true},
        {"move_object running", &game::move_object, 1, 0, true},
    };
    for (const Case& c : cases) {
        fill_registers();
        place_object(0x1000, 0x2000, c.speed, 5);
        poke16(game::ram_freeze, c.freeze);
        // Starts with flags opposite to the expected ones, so finding Z alone proves that the
        // routine set them itself.
        set_ccr(N | C | V);
        fixture::BusRecorder recorder;
        ASSERT_TRUE(run_routine(c.routine)) << c.name;
        bool moved = ram16(kObject + 2) != 0x1000 || ram16(kObject + 4) != 0x2000;
        EXPECT_EQ(moved, c.moves) << c.name;
        if (!c.moves) {
            EXPECT_EQ(m68k_regs.d[2], 0u) << c.name;
            EXPECT_EQ(m68k_regs.d[3], 0u) << c.name;
            EXPECT_EQ(flags() & (N | Z | V | C), Z) << c.name;
        }
        bool freeze_read = false;
        for (const auto& a : recorder.accesses())
            freeze_read = freeze_read || (!a.write && a.address == game::ram_freeze);
        bool unfrozen = c.routine == &game::move_object_unfrozen;
        // The speed is tested first, so an object at rest never touches the freeze word, and the
        // unfrozen form does not read it at any speed.
        EXPECT_EQ(freeze_read, c.speed != 0 && !unfrozen) << c.name << ": the freeze word is read only with a speed";
    }
}

TEST_F(Motion, MoveByRegsTakesSpeedAndDirectionFromRegisters) {
    // The zero speed byte would stop the object if the routine looked at it, so movement proves
    // that D0 and D1 are used.
    place_object(0x3000, 0x0100, 0, 0);  // the object's own bytes do not matter
    m68k_regs.d[0] = 3;
    m68k_regs.d[1] = 40;
    ASSERT_TRUE(run_routine(&game::move_by_regs));
    uint32_t s2, s3;
    expected_step(3, 160, s2, s3);
    EXPECT_EQ(ram16(kObject + 2), static_cast<uint16_t>(0x3000 + s2));
    EXPECT_EQ(ram16(kObject + 4), static_cast<uint16_t>(0x0100 + s3));

    place_object(0x3000, 0x0100, 0, 0);
    m68k_regs.d[0] = 3;
    // Direction 160 of 256 is direction 40 of 64, so the step computed above holds for this call
    // too.
    m68k_regs.d[1] = 160;
    ASSERT_TRUE(run_routine(&game::move256_by_regs));
    EXPECT_EQ(ram16(kObject + 2), static_cast<uint16_t>(0x3000 + s2));
    EXPECT_EQ(ram16(kObject + 4), static_cast<uint16_t>(0x0100 + s3));
}

// The low six bits of a step are a fraction of a pixel and are cleared, which rounds toward minus
// infinity: 0x0045 counts as 0x40, 0x003F as 0, and 0xFFBF, which is -0x41, as -0x80. The result
// is subtracted from axis A only.
TEST_F(Motion, LayerLocksSubtractWholePixelsOfThePendingStep) {
    struct Case {
        GameRoutine routine;
        uint32_t step_word;
        uint16_t step, expected_a;
        uint32_t d0;
    };
    const Case cases[] = {
        {&game::layer_lock_0, 0x1013CA, 0x0045, 0x1000 - 0x0040, 0xFFFF0040},
        {&game::layer_lock_0, 0x1013CA, 0xFFBF, 0x1000 + 0x0080, 0xFFFFFF80},
        {&game::layer_lock_1, 0x1013CE, 0x0100, 0x1000 - 0x0100, 0xFFFF0100},
        {&game::layer_lock_2, 0x1013D2, 0x003F, 0x1000, 0xFFFF0000},
    };
    for (const Case& c : cases) {
        // The other words get a large step, so a routine that reads the wrong layer or axis moves
        // the object visibly. The tested word must be written after this loop, or it would be
        // overwritten.
        for (uint32_t w = 0x1013CA; w < 0x1013D6; w += 2) poke16(w, 0x0FC0);  // the other layers' steps
        poke16(c.step_word, c.step);
        fill_registers();
        place_object(0x1000, 0x2000, 0, 0);
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(c.routine));
        EXPECT_EQ(ram16(kObject + 2), c.expected_a) << std::hex << c.step_word << " " << c.step;
        EXPECT_EQ(ram16(kObject + 4), 0x2000);
        EXPECT_EQ(m68k_regs.d[0], c.d0);
        expect_kept(before, {d0});
    }
}

// The layer is moved by the difference between positions already cut to whole pixels, so fractions
// do not pile up over the frames. Axis B shows that the starting point is the previous position,
// 0x2020, and not the current 0x2040.
TEST_F(Motion, LayerObjectMoveKeepsTheTilePictureWithTheEnemy) {
    const uint32_t task = game::task::record(40);
    poke16(task + 40, 0x1010);  // previous position A
    poke16(task + 42, 0x2020);  // previous position B
    poke16(task + 44, 0x1030);  // current position A
    poke16(task + 46, 0x2040);  // current position B
    poke16(game::ram_pan_step, 0x0030);
    poke16(0x1013CA + 4, 0x0500);  // layer 1 pending step A
    poke16(0x1013CC + 4, 0x0600);  // layer 1 pending step B
    fill_registers();
    m68k_regs.a[5] = task;
    m68k_regs.d[2] = 0x00000050;
    m68k_regs.d[3] = 0x0000FFE0;  // -0x20
    // D5 is the layer's byte offset, four bytes for each layer's pair of A and B steps, so 4
    // selects layer 1.
    m68k_regs.d[5] = 4;
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::layer_object_move));
    // New position: A 0x1080, B 0x2020.
    EXPECT_EQ(ram16(task + 44), 0x1080);
    EXPECT_EQ(ram16(task + 46), 0x2020);
    EXPECT_EQ(ram32(task + 40), 0x10802020u) << "the current position becomes the previous one";
    // dA = 0x1080 - 0x1000 = 0x80; dB = ((0x2020 - 0x30) & 0xFFC0) - 0x2000 = -0x40.
    EXPECT_EQ(ram16(0x1013CE), 0x0500 - 0x0080);
    EXPECT_EQ(ram16(0x1013D0), 0x0610) << "0x0600 - (dB + pan step) = 0x0600 - (-0x10)";
    EXPECT_EQ(m68k_regs.a[0], 0x1013D0u);
    expect_kept(before, {d0, d1, d2, d3, d4, a0});
}

// Enters each fix-up directly by its address, without a slot table. The inputs 3 and 5 differ, so
// a missing swap or a sign on the wrong component shows: 0x05150C must give D2 = 5 and D3 =
// 0xFFFD.
TEST_F(Motion, OctantFixupsAreRegisteredAtTheirAddresses) {
    const uint32_t entries[] = {0x05150C, 0x05150E, 0x051510, 0x051512, 0x051514, 0x051518, 0x05151A, 0x05151C};
    for (uint32_t e : entries) {
        m68k_regs.d[2] = 0x00000003;
        m68k_regs.d[3] = 0x00000005;
        ASSERT_TRUE(run_at(e)) << std::hex << e;
        uint32_t s2, s3;
        apply_fixup(e, 3, 5, s2, s3);
        EXPECT_EQ(m68k_regs.d[2], s2) << std::hex << e;
        EXPECT_EQ(m68k_regs.d[3], s3) << std::hex << e;
    }
}

}  // namespace
