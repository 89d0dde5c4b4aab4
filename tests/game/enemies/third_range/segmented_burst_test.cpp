// The segmented enemies' effect burst: 30 sparks in four groups, their
// magnitudes and directions from the random draws, the block they write,
// the registers they hand back, and a full effect table.
#include <vector>

#include "game/enemies/third_range/segmented_burst.routines.h"
#include "game/library/records.h"
#include "tests/game/enemies/third_range/segmented_rom.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint32_t kPart = 0x10449C;
constexpr uint32_t kRandomBytes = 0x04FF2C, kRandomBytes7f = 0x050040;
constexpr uint32_t kRandomStep = 0x1011F9;
constexpr uint32_t kEffectTable = 0x1052DC;

// Calls the two burst entries directly on a bare part record, without spawning an enemy, and reads
// the sparks from the recorded effect spawns.
class SegmentedBurst : public EnemyTest {
protected:
    SegmentedBurst() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        rom_long(game::rom_object_type_table + 8u * segmented_rom::kEffect, segmented_rom::kEffectInit);
        stand_in(segmented_rom::kEffectInit, [] {
            m68k_write16(m68k_regs.a[6], 0x8000);
            k68::rts();
        });
        // The burst takes its origin from the position long at +2 of the record in a6, and every
        // spark is expected to carry it in d2.
        set32(kPart + 2, 0x30001E00);
        m68k_regs.a[6] = kPart;
    }
    // The random entry with the caller's word for block +8.
    bool random_burst(uint16_t word) {
        // The high half of d2 is filler, which shows that just the low word reaches the block.
        m68k_regs.d[2] = 0xABCD0000u | word;
        return run_routine(&game::spawn_burst_01F376);
    }
    int live_count() const {
        int n = 0;
        // Bit 15 of a slot's first word marks it as taken; the table has 60 slots of 64 bytes.
        for (uint32_t s = 0; s < 60; ++s) n += (ram16(kEffectTable + 64 * s) & 0x8000) != 0;
        return n;
    }
};

TEST_F(SegmentedBurst, ThirtySparksInFourGroupsWithGrowingMagnitudes) {
    rom_bytes(kRandomBytes, std::vector<uint8_t>(256, 0x12));
    rom_bytes(kRandomBytes7f, std::vector<uint8_t>(128, 0x40));
    ASSERT_TRUE(random_burst(0x1F30));
    auto spawns = calls_of(kEffectSpawn);
    ASSERT_EQ(spawns.size(), 30u);
    const uint16_t words[4] = {0x0018, 0x000C, 0x0010, 0x000C};
    const uint8_t bases[4] = {0x10, 0x0E, 0x0C, 0x0A};
    const int sizes[4] = {9, 8, 7, 6};
    size_t n = 0;
    for (int g = 0; g < 4; ++g) {
        // n runs on across the groups: 9 + 8 + 7 + 6 = 30. With the random byte 0x12, the first
        // magnitude is 0x10 + 0 + 0x12 = 0x22 and the ninth is 0x10 + 64 + 0x12 = 0x62.
        for (int i = 0; i < sizes[g]; ++i, ++n) {
            const LibCall& c = spawns[n];
            EXPECT_EQ(c.block_word(0), words[g]) << n;
            EXPECT_EQ(c.block[6], static_cast<uint8_t>(bases[g] + 8 * i + 0x12)) << n;
            EXPECT_EQ(c.block[7], n == 0 ? 0x40 : 0x40 + (0x12 >> 1)) << n;
            EXPECT_EQ(c.d2, 0x30001E00u);
            EXPECT_EQ(c.d3, 0x007C0000u);
            EXPECT_EQ(c.block_word(8), 0x1F30) << "the caller's word";
            EXPECT_EQ(c.block_word(10), 1);
            EXPECT_EQ(c.block_long(22), 0x01000100u);
        }
    }
    EXPECT_EQ(live_count(), 30);
    EXPECT_EQ(ram8(kPart + 0x1AA), 0x40) << "the burst direction byte";
    EXPECT_EQ(m68k_regs.d[1], 0u);
    EXPECT_EQ(m68k_regs.d[2], 0x30001E00u);
    EXPECT_EQ(m68k_regs.d[3], 0x007C0000u);
    EXPECT_EQ(m68k_regs.a[6], kPart);
}

TEST_F(SegmentedBurst, RandomBytesGiveTheMagnitudeAndWrapTheDirection) {
    struct Case {
        uint8_t byte;
        uint8_t first_magnitude, last_of_group1, second_direction;
    };
    // The byte is signed. Its absolute value is added to the magnitude: 0xF9 is -7, giving 0x10 +
    // 7 = 0x17. Half of it, rounded down, turns the direction: -7 becomes -4 and 0xF0 - 4 = 0xEC.
    // For 0x80 the absolute value stays 0x80, and 0xF0 - 0x40 = 0xB0.
    for (const Case& c : {Case{0x80, 0x90, 0xD0, 0xB0}, Case{0x7E, 0x8E, 0xCE, 0x2F}, Case{0xF9, 0x17, 0x57, 0xEC}}) {
        fresh_machine();
        rom_bytes(kRandomBytes, std::vector<uint8_t>(256, c.byte));
        rom_bytes(kRandomBytes7f, std::vector<uint8_t>(128, 0xF0));
        ASSERT_TRUE(random_burst(0x1430));
        auto spawns = calls_of(kEffectSpawn);
        ASSERT_EQ(spawns.size(), 30u);
        EXPECT_EQ(spawns[0].block[6], c.first_magnitude) << int(c.byte);
        EXPECT_EQ(spawns[8].block[6], c.last_of_group1) << int(c.byte);
        EXPECT_EQ(spawns[0].block[7], 0xF0) << "the first spark goes out along the direction itself";
        EXPECT_EQ(spawns[1].block[7], c.second_direction) << int(c.byte);
    }
}

TEST_F(SegmentedBurst, FullEffectTableDropsSparksButTheDrawsGoOn) {
    // Leaves five of the 60 slots free, fewer than the 30 sparks need.
    for (uint32_t s = 0; s < 55; ++s) set16(kEffectTable + 64 * s, 0x8000);
    set8(kRandomStep, 0);
    ASSERT_TRUE(random_burst(0x1430));
    EXPECT_EQ(live_count(), 60) << "five started";
    // Each spark draws a magnitude and each but the first also draws a direction: 30 + 29 = 59.
    // Dropped sparks draw too, so the random sequence does not depend on how full the table is.
    EXPECT_EQ(ram8(kRandomStep), 60) << "one draw for the direction, 59 for the sparks";
    EXPECT_EQ(m68k_regs.d[3], 0x007C0000u);
}

TEST_F(SegmentedBurst, AimedEntryThrowsTheBurstAtTheTargetPlayer) {
    aim_at(0x2A);
    // This entry finds the target through the task in a5, so a5 must be set as well as a6. It
    // supplies its own block word, 0x1430.
    m68k_regs.a[5] = task();
    ASSERT_TRUE(run_routine(&game::spawn_burst_01F366));
    auto spawns = calls_of(kEffectSpawn);
    ASSERT_EQ(spawns.size(), 30u);
    EXPECT_EQ(spawns[0].block[7], 0x2A);
    EXPECT_EQ(spawns[0].block_word(8), 0x1430);
    EXPECT_EQ(ram8(kPart + 0x1AA), 0x2A);
}

}  // namespace
