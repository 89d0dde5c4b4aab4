// The bullet kinds: the velocity of a new bullet through the octant slots,
// the launch placement with its first-frame sprite, the direction-frame,
// blinking and cycling kinds' inits and per-frame animations, and the launch
// counter over consecutive initialisations.
#include "game/library/bullet_kinds.routines.h"

#include "game/library/bullet_records.h"
#include "game/library/bullets.routines.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;
using fixture::BulletBuilder;

constexpr uint32_t kBlocks = 0x060000;  // speed block s at kBlocks + 0x200 s
constexpr uint32_t kLists = 0x061000;   // frame list e at kLists + 8 e
constexpr uint32_t kSprites = 0x400000;
// Which fix-up each octant's slot leads to (ROM data; any order will do).
constexpr uint32_t kFixupOfOctant[8] = {0x04D77C, 0x04D77A, 0x04D778, 0x04D77E, 0x04D780, 0x04D788, 0x04D786, 0x04D784};

uint32_t rec(uint32_t n) { return game::bullet::record(n); }
// Negates as a 16-bit operation does, without touching the upper half: 0x11110010 becomes
// 0x1111FFF0. The last mask matters for a zero low word, where 0x10000 would otherwise spill into
// bit 16.
uint32_t neg_low(uint32_t v) { return (v & 0xFFFF0000u) | ((0x10000u - (v & 0xFFFF)) & 0xFFFF); }

// The test's own model of the eight fix-ups: each combination of swapping the two components and
// negating either one. The inputs are taken by value, so writing d2 first cannot disturb the value
// d3 is made from. An address that is not listed falls into the 0x04D788 case.
void apply_fixup(uint32_t fixup, uint32_t a, uint32_t b, uint32_t& d2, uint32_t& d3) {
    switch (fixup) {
        case 0x04D778: d2 = b, d3 = neg_low(a); break;
        case 0x04D77A: d2 = b, d3 = a; break;
        case 0x04D77C: d2 = a, d3 = b; break;
        case 0x04D77E: d2 = neg_low(b), d3 = a; break;
        case 0x04D780: d2 = neg_low(a), d3 = b; break;
        case 0x04D784: d2 = neg_low(b), d3 = neg_low(a); break;
        case 0x04D786: d2 = neg_low(a), d3 = neg_low(b); break;
        default: d2 = a, d3 = neg_low(b); break;  // 0x04D788
    }
}

// Fills the ROM tables with made-up values that encode their own index, so a wrong speed,
// direction or list shows up as a wrong number. The expected results are computed from the same
// formulas.
class BulletKinds : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
        for (uint32_t s = 0; s < 4; ++s) rom_long(game::rom_speed_vectors + 4 * s, kBlocks + 0x200 * s);
        // A direction in 256 steps is an octant in bits 5-7 and one of 32 entries in bits 0-4. The
        // table gives the byte offset of the entry, at 8 bytes for a pair of longs, so direction
        // 0x46 gives 6 * 8 = 48.
        for (uint32_t d = 0; d < 256; ++d)
            rom_word(game::rom_bullet_dir_offsets + 2 * d, static_cast<uint16_t>((d % 32) * 8));
        for (uint32_t s = 0; s < 4; ++s)
            for (uint32_t j = 0; j < 32; ++j) {
                rom_long(kBlocks + 0x200 * s + 8 * j, component_a(s, j));
                rom_long(kBlocks + 0x200 * s + 8 * j + 4, component_b(s, j));
            }
        for (uint32_t o = 0; o < 8; ++o) {
            // Both step forms have their own branch table with slots 8 bytes apart. They are
            // filled alike so that one expectation serves both forms.
            rom_bra(game::rom_bullet_octant_branches + 8 * o, kFixupOfOctant[o]);
            rom_bra(game::rom_bullet_octant256_branches + 8 * o, kFixupOfOctant[o]);
        }
        // Launch entry e: offsets (e + 1, -(e + 2)), attribute bit 0x0010, code 0x5000 + 0x10 e.
        for (uint32_t e = 0; e < 32; ++e)
            rom_words(game::rom_bullet_launch_offsets + 8 * e,
                      {static_cast<uint16_t>(e + 1), static_cast<uint16_t>(-(e + 2)), 0x0010,
                       static_cast<uint16_t>(0x5000 + 0x10 * e)});
        // Frame list of 1/32 turn e: codes 0x6000 + 0x10 e + 0..3.
        for (uint32_t e = 0; e < 32; ++e) {
            // The list is found in two stages: the index word is a byte offset into a table of
            // long pointers, hence 4 * e, and the pointer leads to four code words.
            rom_word(game::rom_bullet_frame_list_index + 2 * e, static_cast<uint16_t>(4 * e));
            rom_long(game::rom_bullet_frame_lists + 4 * e, kLists + 8 * e);
            for (uint32_t k = 0; k < 4; ++k)
                rom_word(kLists + 8 * e + 2 * k, static_cast<uint16_t>(0x6000 + 0x10 * e + k));
        }
    }
    // The low four bits are a fraction that the routine shifts out; setting them shows that it is
    // dropped. Speed 2, entry 3 gives 0x228F, which becomes 0x228.
    static uint32_t component_a(uint32_t s, uint32_t j) { return (s * 0x100 + j * 8 + 0x10) << 4 | 0xF; }
    // Negative, so the shift by 4 has to keep the sign: speed 2, entry 3 gives -0x840, which
    // becomes -0x84. The + 1 keeps speed 0, entry 0 from being zero, where a missing negation
    // would not show.
    static uint32_t component_b(uint32_t s, uint32_t j) {
        return static_cast<uint32_t>(-static_cast<int32_t>((s * 0x40 + j + 1) << 4));
    }
    // Mirrors the routine for a direction already in 256 steps: pick the pair by the low five
    // bits, shift both with their sign, then apply the fix-up of the octant. Direction 0x46 uses
    // pair 6 and octant 2, whose fix-up swaps the pair and negates the new D3.
    static void expected_step(uint32_t speed, uint32_t dir256, uint32_t& d2, uint32_t& d3) {
        uint32_t j = dir256 % 32;
        uint32_t a = static_cast<uint32_t>(static_cast<int32_t>(component_a(speed, j)) >> 4);
        uint32_t b = static_cast<uint32_t>(static_cast<int32_t>(component_b(speed, j)) >> 4);
        apply_fixup(kFixupOfOctant[(dir256 & 0xFF) >> 5], a, b, d2, d3);
    }
    // A bullet at A6 as the update hands it to an init routine.
    BulletBuilder at_init(uint16_t state, uint8_t direction) {
        BulletBuilder r(m, 0);
        r.state(state).pos(0x2000, 0x1000).direction(direction).attr(0x0F08).frame(0x1111);
        m68k_regs.a[6] = r;
        m68k_regs.a[4] = kSprites;
        // The drawing code writes D5 into the fifth and sixth words of a sprite entry, so it has
        // to be set before any call that draws.
        m68k_regs.d[5] = 0x01000100;
        return r;
    }
    // Runs a per-frame routine as the walk's last record.
    bool step(GameRoutine routine) {
        m68k_regs.a[6] = rec(0);
        m68k_regs.a[1] = rec(0) + 14;
        // A counter of 0 means this is the last record: the next-record step takes it to 0xFFFF
        // and returns instead of going on to record 1.
        m68k_regs.d[7] = 0;
        return run_routine(routine);
    }
};

TEST_F(BulletKinds, VelocityIn64And256StepsThroughTheOctantSlots) {
    // Since 5 shares no factor with 32, the 52 directions tried still reach each of the 32 entries
    // and each octant.
    for (uint32_t d = 0; d < 256; d += 5) {
        for (bool dir256 : {false, true}) {
            fill_registers();
            m68k_regs.d[0] = 2;
            m68k_regs.d[1] = d;
            // Bit 9 of the state word in D2 selects 256 steps; without it the direction is read in
            // 64 steps.
            m68k_regs.d[2] = dir256 ? 0x8300 : 0x8100;
            ASSERT_TRUE(run_routine(&game::bullet_velocity)) << d;
            uint32_t as256 = dir256 ? d : 4 * (d & 0x3F);  // 0x47 is direction 7 in 64 steps
            uint32_t s2, s3;
            expected_step(2, as256, s2, s3);
            EXPECT_EQ(m68k_regs.d[2], s2) << d << (dir256 ? " 256" : " 64");
            EXPECT_EQ(m68k_regs.d[3], s3) << d << (dir256 ? " 256" : " 64");
            // The registers left behind are checked too: D0 is the speed as a long index (2 * 4),
            // D1 the byte offset of the octant's slot, and A3 points just past the pair that was
            // read.
            EXPECT_EQ(m68k_regs.d[0], 8u);
            EXPECT_EQ(m68k_regs.d[1], (as256 >> 5) * 8);
            EXPECT_EQ(m68k_regs.a[3], kBlocks + 0x400 + (as256 % 32) * 8 + 8);
            if (dir256) {
                EXPECT_EQ(m68k_regs.a[2], game::rom_bullet_dir_offsets);
            }
        }
    }
}

// Enters each fix-up directly. The differing upper halves show that a swap moves whole longs while
// a negation changes the low word only: 0x04D778 leaves D2 at 0x22220020 and D3 at 0x1111FFF0.
TEST_F(BulletKinds, OctantFixupsNegateLowWordsAndSwap) {
    for (uint32_t fixup : kFixupOfOctant) {
        m68k_regs.d[2] = 0x11110010;
        m68k_regs.d[3] = 0x22220020;
        ASSERT_TRUE(run_at(fixup)) << std::hex << fixup;
        uint32_t d2, d3;
        apply_fixup(fixup, 0x11110010, 0x22220020, d2, d3);
        EXPECT_EQ(m68k_regs.d[2], d2) << std::hex << fixup;
        EXPECT_EQ(m68k_regs.d[3], d3) << std::hex << fixup;
    }
}

// There are 32 launch entries. In 256 steps the direction is rounded to the nearest one, (d + 4)
// >> 3 within a byte: 0x83 gives 0x87 >> 3 = 16, and 0xFD wraps to 1 and gives 0. In 64 steps it
// is simply halved.
TEST_F(BulletKinds, LaunchOffsetPicksTheEntryDrawsAtTheFullOffsetAndKeepsHalf) {
    struct Case {
        uint16_t state;
        uint8_t direction;
        uint32_t entry;
    };
    const Case cases[] = {
        {0x8300, 0xFD, 0},                                          // (0xFD + 4) wraps in the byte
        {0x8300, 0x04, 1}, {0x8300, 0x83, 16}, {0x8100, 0x3F, 31},  // 64 steps: d >> 1
        {0x8100, 0x47, 3},                                          // bits 0-5 only
    };
    for (const Case& c : cases) {
        fresh_machine();
        // The launch counter is added to the sprite code, so 8 here must show in the low digit of
        // each expected code.
        set16(game::ram_bullet_counters, 8);
        at_init(c.state, c.direction);
        m68k_regs.a[1] = game::rom_bullet_launch_offsets;
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(&game::bullet_launch_offset));
        SCOPED_TRACE(testing::Message() << std::hex << int(c.direction));
        int da = static_cast<int>(c.entry + 1), db = -static_cast<int>(c.entry + 2);
        uint16_t code = static_cast<uint16_t>(0x5000 + 0x10 * c.entry + 8);
        EXPECT_EQ(ram_words(kSprites, 4), (std::vector<uint16_t>{static_cast<uint16_t>(0x2000 + da),
                                                                 static_cast<uint16_t>(0x1000 + db), 0x0F18, code}));
        // The sprite is drawn at the full offset, then half is taken back from the stored
        // position. For entry 16 the offsets are 17 and -18, the halves 8 and -9, so the record
        // keeps +9 and -9.
        EXPECT_EQ(ram16(rec(0) + 2), static_cast<uint16_t>(0x2000 + da - (da >> 1)));
        EXPECT_EQ(ram16(rec(0) + 4), static_cast<uint16_t>(0x1000 + db - (db >> 1)));
        EXPECT_EQ(ram16(rec(0) + 10), 0x0F18);
        EXPECT_EQ(ram16(rec(0) + 12), code);
        EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, 8u);
        EXPECT_EQ(m68k_regs.d[2] & 0xFFFF, static_cast<uint32_t>(da >> 1));
        EXPECT_EQ(m68k_regs.d[3] & 0xFFFF, static_cast<uint32_t>(db >> 1) & 0xFFFF);
        EXPECT_EQ(m68k_regs.a[1], rec(0) + 14);
        EXPECT_EQ(m68k_regs.a[2], rec(0) + 12);
        EXPECT_EQ(m68k_regs.a[4], kSprites + 16);
        expect_kept(before, {d0, d1, d2, d3, a1, a2, a4});
    }
}

// Odd offsets show the rounding. The shift rounds down, so 5 loses 2 and keeps 3, while -5 loses
// -3 and keeps -2. The sprite itself is at +5 and -5.
TEST_F(BulletKinds, LaunchOffsetKeepsThreeOfFiveAndTwoOfMinusFive) {
    rom_words(game::rom_bullet_launch_offsets, {5, 0xFFFB, 0, 0x5000});
    at_init(0x8100, 0);
    m68k_regs.a[1] = game::rom_bullet_launch_offsets;
    ASSERT_TRUE(run_routine(&game::bullet_launch_offset));
    EXPECT_EQ(ram32(kSprites), 0x20050FFBu);
    EXPECT_EQ(ram32(rec(0) + 2), 0x20031000u - 2);
}

TEST_F(BulletKinds, DirectionFramesInitChoosesTheListAndStepsBackwardsTwoFramesEach) {
    struct Case {
        uint16_t state;
        uint8_t direction;
        uint32_t turn;
    };
    // The turn is found as for the launch entry: (0x42 + 4) >> 3 = 8, 0xFE wraps to 0, and 0x15 in
    // 64 steps gives 10. The last case must stay last, because the stepping below goes on from its
    // record and uses turn 10 for its base code.
    for (const Case& c : {Case{0x8300, 0x42, 8}, Case{0x8300, 0xFE, 0}, Case{0x8100, 0x15, 10}}) {
        fresh_machine();
        at_init(c.state, c.direction);
        fixture::CallRecorder calls;
        ASSERT_TRUE(run_routine(&game::bullet_init_dir_frames));
        uint32_t list = kLists + 8 * c.turn;
        EXPECT_EQ(ram32(rec(0) + 18), list) << int(c.direction);
        EXPECT_EQ(ram16(rec(0) + 12), 0x6000 + 0x10 * c.turn + 3) << "the list's fourth code";
        EXPECT_EQ(ram32(rec(0) + 22), 0x00040000u) << "index 4, timer 0";
        EXPECT_EQ(ram32(rec(0) + 60), 0x0004D3E2u);
        // Clearing bit 8 ends the pending state, so the next walk treats the record as a running
        // bullet and does not initialise it again.
        EXPECT_EQ(ram16(rec(0)), c.state & 0xFEFF);
        EXPECT_EQ(ram32(rec(0) + 6), 0xFE00FE00u);
        EXPECT_EQ(ram16(rec(0) + 14), 0x0101);
        EXPECT_EQ(m68k_regs.a[0], list);
        EXPECT_EQ(calls.returns(), (std::vector<uint32_t>{0x04CAEC, 0x04CAD4}));
    }
    // From index 4, timer 0: codes 2, 2, 1, 1, 0, 0, 3, 3, 2.
    const uint16_t base = 0x6000 + 0x10 * 10;
    std::vector<uint16_t> codes;
    for (int frame = 0; frame < 9; ++frame) {
        ASSERT_TRUE(step(&game::bullet_step_dir_frames));
        codes.push_back(static_cast<uint16_t>(ram16(rec(0) + 12) - base));
        EXPECT_EQ(m68k_regs.a[6], rec(1)) << "the next-record step";
        EXPECT_EQ(m68k_regs.d[7] & 0xFFFF, 0xFFFFu);
    }
    // The index is a byte offset into the list, so 4 is code 2. It goes down by 2 every second
    // frame, and below 0 it wraps to 6, which is code 3.
    EXPECT_EQ(codes, (std::vector<uint16_t>{2, 2, 1, 1, 0, 0, 3, 3, 2}));
}

// Flip A is bit 3 and flip B bit 2 of the attribute's low byte. Flip A is cleared in each case;
// flip B is cleared only in stage 5 with the stage flags set, and kind 32 then sets it again. The
// expected 0x10 on top comes from the launch entry.
TEST_F(BulletKinds, BlinkInitAdjustsFlipBitsAndCyclesFourCodes) {
    struct Case {
        uint16_t stage, flags, kind_x4;
        uint8_t low_byte;
    };
    const Case cases[] = {
        {1, 1, 0x80, 0x0F & ~0x08},        // flip A cleared only
        {5, 0, 0x80, 0x0F & ~0x08},        // stage 5 without the stage flags
        {5, 1, 0x7C, 0x0F & ~0x0C},        // both flips cleared
        {5, 1, 0x80, (0x0F & ~0x0C) | 4},  // kind 32: flip B set
    };
    for (const Case& c : cases) {
        fresh_machine();
        set16(game::ram_stage_id, c.stage);
        set16(game::ram_stage_obj_flags, c.flags);
        at_init(0x8100, 0).attr(0x0F0F);
        // The caller passes the kind times 4, so 0x80 is kind 32 and 0x7C is kind 31.
        m68k_regs.d[0] = 0xABCD0000 | c.kind_x4;
        ASSERT_TRUE(run_routine(&game::bullet_init_blink));
        EXPECT_EQ(ram8(rec(0) + 11), c.low_byte | 0x10) << c.stage << " " << c.kind_x4;
        EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, c.kind_x4) << "D0.w kept";
        EXPECT_EQ(ram16(rec(0) + 12), 0x9701);
        EXPECT_EQ(ram32(rec(0) + 60), 0x0004D014u);
        EXPECT_EQ(ram16(rec(0)), 0x8000);
        EXPECT_EQ(ram32(rec(0) + 6), 0xFE00FE00u);
        EXPECT_EQ(ram16(rec(0) + 14), 0x0101);
    }
    // Goes on from the record of the last case, which shows 0x9701, so the first step gives 0x9702
    // and the fourth wraps back.
    std::vector<uint16_t> codes;
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_TRUE(step(&game::bullet_step_blink));
        codes.push_back(ram16(rec(0) + 12));
        EXPECT_EQ(m68k_regs.a[1], rec(0) + 12);
    }
    EXPECT_EQ(codes, (std::vector<uint16_t>{0x9702, 0x9703, 0x9704, 0x9701, 0x9702}));
}

// The six kinds differ only in their addresses and first code. Each owns six consecutive codes, so
// the next kind starts 6 higher, and a late wrap would show another kind's picture.
TEST_F(BulletKinds, SixCyclingKindsShowTheirCodesEveryOtherFrame) {
    struct Member {
        GameRoutine init, step;
        uint32_t init_at, step_at;
        uint16_t first;
    };
    const Member members[] = {
        {&game::m68k_04CD50, &game::m68k_04CD78, 0x04CD50, 0x04CD78, 0x43F6},
        {&game::m68k_04CD96, &game::m68k_04CDBE, 0x04CD96, 0x04CDBE, 0x43FC},
        {&game::m68k_04CDDC, &game::m68k_04CE04, 0x04CDDC, 0x04CE04, 0x4402},
        {&game::m68k_04CE22, &game::m68k_04CE4A, 0x04CE22, 0x04CE4A, 0x4408},
        {&game::m68k_04CE68, &game::m68k_04CE90, 0x04CE68, 0x04CE90, 0x440E},
        {&game::m68k_04CEAE, &game::m68k_04CED6, 0x04CEAE, 0x04CED6, 0x4414},
    };
    for (const Member& k : members) {
        fresh_machine();
        at_init(0x8300, 0x10);
        fixture::CallRecorder calls;
        ASSERT_TRUE(run_routine(k.init));
        SCOPED_TRACE(testing::Message() << std::hex << k.init_at);
        EXPECT_EQ(calls.calls().front(), fixture::call_of(0x04CA94, k.init_at + 10));
        EXPECT_EQ(ram16(rec(0)), 0x8200);
        EXPECT_EQ(ram32(rec(0) + 12), static_cast<uint32_t>(k.first) << 16 | 0x0101);
        EXPECT_EQ(ram32(rec(0) + 60), k.step_at);
        EXPECT_EQ(ram32(rec(0) + 6), 0xFE00FE00u);
        // Direction 0x10 in 256 steps picks entry (0x10 + 4) >> 3 = 2. The sprite already written
        // keeps this launch code, while the record holds the kind's own first code for the next
        // frame.
        EXPECT_EQ(ram16(kSprites + 6), 0x5000 + 0x10 * 2) << "first frame from the launch entry";

        // Starts on the sixth and last code, so the next step has to wrap.
        set16(rec(0) + 12, static_cast<uint16_t>(k.first + 5));
        set16(game::ram_frame_parity, 0);
        ASSERT_TRUE(step(k.step));
        EXPECT_EQ(ram16(rec(0) + 12), k.first + 5) << "parity 0: no step";
        set16(game::ram_frame_parity, 1);
        ASSERT_TRUE(step(k.step));
        EXPECT_EQ(ram16(rec(0) + 12), k.first) << "wraps to the first code";
        EXPECT_EQ(m68k_regs.a[1], rec(0) + 12);
        ASSERT_TRUE(step(k.step));
        EXPECT_EQ(ram16(rec(0) + 12), k.first + 1);
    }
}

TEST_F(BulletKinds, ConsecutiveInitialisationsAddTheLaunchCounter) {
    // Four new bullets of kind 2 (the first cycling kind) on one frame: the
    // first-frame codes get +0, +4, +8, +0, and the walk goes on after a
    // per-frame routine's next-record step.
    rom_bra(game::rom_bullet_init_branches + 4 * 2, 0x04CD50);
    // Bit 8 marks each record as new, so the walk computes its velocity and calls its init instead
    // of moving it.
    for (uint32_t n = 0; n < 4; ++n) BulletBuilder(m, n).state(0x8102).pos(0x2000, 0x1000).speed(1);
    BulletBuilder(m, 4).state(0x8000).pos(0x2000, 0x1000).per_frame(0x04CD78);
    set32(game::ram_sprite_write_ptr, kSprites);
    ASSERT_TRUE(run_routine(&game::update_bullet_table));
    for (uint32_t n = 0; n < 4; ++n) {
        EXPECT_EQ(ram16(kSprites + 16 * n + 6), 0x5000 + 4 * (n % 3)) << n;
        EXPECT_EQ(ram16(rec(n)), 0x8002) << n;
        EXPECT_EQ(ram32(rec(n) + 60), 0x04CD78u) << n;
    }
    // Five entries: one drawn by each of the four inits and one by the walk for record 4.
    EXPECT_EQ(ram32(game::ram_sprite_write_ptr), kSprites + 5 * 16);
    // The first counter runs 0, 4, 8 and wraps, so four inits leave it at 4. The second has one
    // more step, 0, 4, 8, 12, and is back at 0.
    EXPECT_EQ(ram16(game::ram_bullet_counters), 4);
    EXPECT_EQ(ram16(game::ram_bullet_counter_b), 0);
}

}  // namespace
