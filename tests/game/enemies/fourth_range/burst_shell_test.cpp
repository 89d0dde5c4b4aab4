// The bursting shell on the enemy harness with the real library: its flight
// with an exhaust puff every fourth frame, the unsigned test that bursts it
// (never with target 0), the burst's effects, and the death animation that
// ends it.
#include "game/library/records.h"
#include "tests/game/enemies/fourth_range/battery_rom_tables.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint8_t kType = 0x56;

// Flies a shell whose start, target and step come from its task block, with effect types 0x18 and
// 0x79 reduced to inits that return at once. The spawn calls are still recorded, but the effects
// themselves do nothing.
class BurstShell : public EnemyTest {
protected:
    BurstShell() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x02B734, 0, 0x02B766);
        write_quiet_debris_effect(m);
        rom_long(game::rom_object_type_table + 8 * 0x79, kQuietEffectInit);
        rom_parts(0x02B74A, {{.state = 0x8000, .code = 0x7000, .w30 = 1}});
    }
    // The block is written after the spawn and before the first frame, whose init reads it. That
    // frame doesn't move the shell yet.
    void start(uint16_t a, uint16_t target, uint16_t step) {
        uint32_t t = spawn(kType);
        set32(t + 16, static_cast<uint32_t>(a) << 16 | 0x1E00);
        set16(t + 20, target);
        set16(t + 22, step);
        ASSERT_TRUE(frame());
    }
};

TEST_F(BurstShell, FliesWithAnExhaustPuffEveryFourthFrame) {
    start(0x4000, 0x1000, 0x0100);
    EXPECT_EQ(ram32(part(0) + 2), 0x40001E00u);
    std::vector<int> puffs;
    for (int f = 1; f <= 9; ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(part(0) + 2), 0x4000 - 0x100 * f) << f;
        EXPECT_EQ(staged_d4().size(), 1u) << f;
        auto fx = calls_of(kEffectSpawn);
        if (fx.empty()) continue;
        puffs.push_back(f);
        EXPECT_EQ(fx[0].d3, 0x00790000u);
        EXPECT_EQ(fx[0].d2, ram32(part(0) + 2));
        EXPECT_EQ(fx[0].block_long(0), 0x06000000u);
        EXPECT_EQ(fx[0].block_long(4), 0x00010001u);
        EXPECT_EQ(fx[0].block_word(8), 0x000E);
    }
    // A countdown of 1 lets frame 1 pass and puffs on frame 2; the following one comes four frames
    // later, on 6, and the next would be 10, past the loop.
    EXPECT_EQ(puffs, (std::vector<int>{2, 6})) << "the template's first countdown 1, then every fourth";
}

// 0x1200 - 0x0200 gives 0x1000, which is not below the target, so the shell moves. The next step
// would give 0x0E00, so it bursts where it stands.
TEST_F(BurstShell, BurstsWhenTheNextStepWouldPassTheTarget) {
    start(0x1200, 0x1000, 0x0200);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 2), 0x1000) << "reaches the target exactly";
    EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0);
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 2), 0x1000) << "does not move on the burst frame";
    EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0x80);
    auto fx = calls_of(kEffectSpawn);
    // Three groups of ten, six more and the closing flash make 37 effects, with the flash spawned
    // last.
    ASSERT_EQ(fx.size(), 10u * 3 + 6 + 1);
    const LibCall& flash = fx.back();
    EXPECT_EQ(flash.d3, 0x00180001u);
    EXPECT_EQ(flash.block_long(0), 8u);
    EXPECT_EQ(flash.block_long(4), 0x08000000u);
    EXPECT_EQ(flash.block_long(12), 0x30FF2100u);
    EXPECT_EQ(flash.block_long(24), 0x0000802Au);
    EXPECT_EQ(flash.block_word(28), 0x0014);
    // The death animation runs and ends the object.
    frames(5);
    EXPECT_FALSE(alive());
}

// No unsigned position is below 0. The shell reaches 0, wraps to 0xFF00 and flies on; 300 frames
// exceed the 256 steps of a full round of the 16-bit position.
TEST_F(BurstShell, WithTargetZeroItNeverBursts) {
    start(0x0100, 0x0000, 0x0100);
    frames(300);
    EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0);
    EXPECT_TRUE(alive());
}

}  // namespace
