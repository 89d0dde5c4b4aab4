// The gunship's phase set-ups run on registers and records by hand: the
// fields and ROM words each writes, the big bullet table of phase B, and
// the four bursts with their offsets and attribute bytes that wrap.
#include <vector>

#include "game/enemies/fourth_range/gunship_phases.routines.h"
#include "game/library/records.h"
#include "tests/support/fixture.h"

namespace {

using namespace fixture;

constexpr uint32_t kTask = 0x100400, kBody = 0x10B000;
constexpr uint32_t kRandomTable = 0x04FF2C, kRandom3f = 0x0501E6;
constexpr uint32_t kBurst3 = 0x02929A, kBurst6 = 0x0291B6;

// One recorded burst call. D3 is kept as a byte because the attribute sum wraps at 8 bits; the
// defaulted comparison lets whole lists be checked in order.
struct Burst {
    uint32_t routine, d1, d2;
    uint8_t d3;
    bool operator==(const Burst&) const = default;
};

// Calls the set-up routines directly, with no task running, so SetUp must supply the registers and
// record fields they work on.
class GunshipPhases : public MachineTest {
protected:
    std::vector<Burst> bursts;
    void SetUp() override {
        MachineTest::SetUp();
        for (uint32_t r : {kBurst3, kBurst6}) {
            GameRoutine real = dispatch_table_find(r);
            stand_in_passing(r, [this, r, real] {
                bursts.push_back({r, m68k_regs.d[1], m68k_regs.d[2], static_cast<uint8_t>(m68k_regs.d[3])});
                real();
            });
        }
        // Both random tables hold a single value throughout, so the results do not depend on which
        // entry is drawn.
        for (uint32_t i = 0; i < 256; ++i) rom_byte(kRandomTable + i, 0x60);
        for (uint32_t i = 0; i < 64; ++i) rom_byte(kRandom3f + i, 0xFF);
        // Consecutive values let a swapped or skipped field show up in the checks.
        for (uint32_t i = 0; i < 10; ++i) rom_word(0x040A00 + 2 * i, static_cast<uint16_t>(0xA100 + i));
        for (uint32_t i = 0; i < 6; ++i) rom_word(0x040AD4 + 2 * i, static_cast<uint16_t>(0xB100 + i));
        // Seeded with nonzero values so that a field the routine clears can be told from one it
        // never touched.
        set16(kBody + 0x16A, 0x1234);
        set16(kBody + 0x15E, 0x5555);
        m68k_regs.a[5] = kTask;
        m68k_regs.a[6] = kBody;
    }
};

TEST_F(GunshipPhases, PhaseAClearsTheLevelFillsTheTurretsAndBursts) {
    ASSERT_TRUE(run_routine(&game::gunship_phase_a_setup));
    EXPECT_EQ(ram16(kBody + 0x78), 1);
    EXPECT_EQ(ram16(kTask + 0x26), 4);
    EXPECT_EQ(ram16(kTask + 0x28), 4 * 0xFF) << "4 x the largest random_byte_3f";
    EXPECT_EQ(ram32(kBody + 0x17C), 0x3E004600u);
    EXPECT_EQ(ram16(kBody + 0x15E), 0);
    EXPECT_EQ(ram16(kBody + 0x16A), 0);
    const uint32_t fields[] = {0xC2, 0xC6, 0xD4, 0xD2, 0xE2, 0xE6, 0x102, 0x108, 0xFA, 0xF2};
    // The fields stand in the order of the ROM words, not of their addresses: +0xD4 takes word 2
    // and +0xD2 word 3.
    for (uint32_t i = 0; i < 10; ++i) EXPECT_EQ(ram16(kBody + fields[i]), 0xA100 + i) << "field +" << fields[i];
    // Each D3 is a base plus the table's 0x60: 0x70 gives 0xD0 and 0x50 gives 0xB0. The offsets
    // are longs, so a negative low word borrows from the high one: 0xF0400000 - 0x800 =
    // 0xF03FF800.
    const std::vector<Burst> want = {{kBurst3, 0xF03FF800, 0x30FF1001, 0xD0},
                                     {kBurst3, 0xF0400800, 0x30FF1001, 0xD0},
                                     {kBurst3, 0xF8FFF800, 0x30FF1001, 0xB0},
                                     {kBurst3, 0xF9000800, 0x30FF1001, 0x10}};  // 0xB0 + 0x60 wraps
    EXPECT_EQ(bursts, want);
}

TEST_F(GunshipPhases, PhaseBTakesTheBigBulletTableAndStartsAFiringCycle) {
    ASSERT_TRUE(run_routine(&game::gunship_phase_b_setup));
    EXPECT_EQ(ram16(kBody + 0x7A), 1);
    // One long read covers the words at +0x26 and +0x28, the same two that phase A sets to 4 and
    // to a random sum.
    EXPECT_EQ(ram32(kTask + 0x26), 0x00080008u);
    EXPECT_EQ(ram32(kBody + 0x17C), 0x24002C00u);
    EXPECT_EQ(ram16(game::ram_big_table_flag), 1);
    EXPECT_EQ(ram16(kBody + 0x168), 0x50);
    EXPECT_EQ(ram8(kBody), 0x80);
    EXPECT_EQ(ram16(kBody + 0x15E), 0);
    EXPECT_EQ(ram16(kBody + 0x16A), 0x1234) << "the level is left alone";
    // These are the last six fields of phase A's list, filled here from phase B's own ROM words.
    const uint32_t fields[] = {0xE2, 0xE6, 0x102, 0x108, 0xFA, 0xF2};
    for (uint32_t i = 0; i < 6; ++i) EXPECT_EQ(ram16(kBody + fields[i]), 0xB100 + i) << "field +" << fields[i];
    EXPECT_EQ(ram16(kBody + 0xC2), 0) << "turret A's words are phase A's only";
    // The first two use the other burst routine. With 0x60 added, base 0xB0 wraps to 0x10 here
    // too, while 0x90 gives 0xF0 without wrapping.
    const std::vector<Burst> want = {{kBurst6, 0xF3BFF780, 0x30FF1001, 0x10},
                                     {kBurst6, 0xF3C00B00, 0x30FF1001, 0xB0},
                                     {kBurst3, 0x05FFF6C0, 0x30FF1001, 0xF0},
                                     {kBurst3, 0x08000880, 0x30FF1001, 0xD0}};
    EXPECT_EQ(bursts, want);
}

}  // namespace
