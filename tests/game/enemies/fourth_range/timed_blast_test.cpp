// The timed blast on the enemy harness with the real library: the timeline
// (explosions and the encounter word at frame 78, the tile stamp at 102,
// the end at 115), the ride on layer 0 it skips on the blast frame, frozen
// frames, and a blast list whose end mark is missing.
#include <vector>

#include "game/library/effect_records.h"
#include "game/library/records.h"
#include "tests/game/enemies/fourth_range/battery_rom_tables.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint8_t kType = 0x54;
constexpr uint32_t kList = 0x0268D4;

class TimedBlast : public EnemyTest {
protected:
    TimedBlast() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x0267AC, 0, 0x0267EC);
        write_quiet_debris_effect(m);
        rom_word(0x0267CC, 0x0042);
        rom_parts(0x0267D0, {{.state = 0x8000}});
        rom_words(kList, {0x0001, 0x0002, 0x0100, 0x0200, 0x0003, 0x0004, 0x0300, 0x0400, 0x8000});
    }
    void start() {
        spawn(kType);
        ASSERT_TRUE(frame());
    }
};

TEST_F(TimedBlast, TimelineOf78_102And115) {
    start();
    EXPECT_EQ(ram16(task() + 22), 0x0042);
    frames(77);
    EXPECT_EQ(ram16(0x10DC4E), 0);
    clear_calls();
    ASSERT_TRUE(frame());  // 78
    EXPECT_EQ(ram16(0x10DC4E), 1);
    auto fx = calls_of(kEffectSpawn);
    ASSERT_EQ(fx.size(), 2u);
    EXPECT_EQ(fx[0].block_word(26), 0x8061);
    EXPECT_EQ(fx[0].block_word(28), 0x0002);
    EXPECT_EQ(fx[0].block_long(4), 0x01000200u);
    EXPECT_EQ(fx[1].block_word(26), 0x8063);
    EXPECT_EQ(fx[1].block_long(4), 0x03000400u);
    for (const LibCall& c : fx) {
        EXPECT_EQ(c.d3, 0x00180001u);
        EXPECT_EQ(c.d2, 0x30001E00u);
        EXPECT_EQ(c.block_word(20), 0x0101);
        EXPECT_EQ(c.block[10], 0x18) << "random 0 + 0x18";
        EXPECT_EQ(c.block[11], 0xF0) << "random 0 - 0x10";
        EXPECT_EQ(c.block_long(16), 0x00010004u) << "random_byte_3f returned 0";
    }
    frames(23);
    EXPECT_EQ(ram32(0x60007C), 0u);
    ASSERT_TRUE(frame());  // 102
    for (int c = 0; c < 6; ++c)
        for (int r = 0; r < 20; ++r)
            EXPECT_EQ(ram32(0x60007C - 4u * c + 0x80u * r), 0x3E0008A4u + 20u * c + r) << c << "/" << r;
    frames(12);
    EXPECT_TRUE(alive());
    ASSERT_TRUE(frame());  // 115
    EXPECT_FALSE(alive());
    EXPECT_EQ(ram32(0x60007C), 0x3E0008A4u) << "the stamp stays";
}

TEST_F(TimedBlast, RidesOnLayerZeroExceptOnTheBlastFrame) {
    start();
    set16(game::ram_layer0_step_a, 0x0050);  // one whole pixel
    frames(77);
    EXPECT_EQ(ram16(part(0) + 2), 0x3000 - 77 * 0x40);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 2), 0x3000 - 77 * 0x40) << "no step on the blast frame";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 2), 0x3000 - 78 * 0x40);
}

TEST_F(TimedBlast, FrozenFramesAreNotCounted) {
    start();
    frames(10);
    set16(game::ram_freeze, 1);
    frames(200);
    EXPECT_EQ(ram16(part(0) + 6), 10);
    EXPECT_TRUE(alive());
}

// A list that never ends stops after 256 entries; a full effect table
// spawns nothing and the list goes on.
TEST_F(TimedBlast, ListWithoutEndStopsAfter256Entries) {
    for (uint32_t i = 0; i < 300; ++i) rom_words(kList + 8 * i, {0x0001, 0x0002, 0x0000, 0x0000});
    for (uint32_t n = 0; n < game::effect_slot::count; ++n) set16(game::effect_slot::slot(n), 0x8000);
    start();
    set16(part(0) + 6, 0x4D);
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_of(kEffectSpawn).size(), 256u);
    EXPECT_TRUE(alive());
}

}  // namespace
