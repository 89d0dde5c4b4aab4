// The drift pod on the enemy harness with the real library: its start from
// the block with a random speed, the growing axis-A drift, the seen rule
// (a frozen frame counts), hits that score nothing, and the wreck that
// falls away and fires only in stage number 2.
#include <vector>

#include "game/library/records.h"
#include "tests/game/enemies/fourth_range/battery_rom_tables.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint8_t kType = 0x53;

class DriftPod : public EnemyTest {
protected:
    DriftPod() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x026600, 0, 0x02665C);
        rom_word(0x02663C, 0x0000);
        rom_parts(0x026640, {{.attr = 0x2400, .code = 0x91B5, .hp = 0x0020, .w28 = 0x0002}});
        rom_byte(game::rom_random_bytes_b + 1, 0x0D);  // speed 5
    }
    void start(uint32_t pos = 0x30001E00, uint8_t dir = 0x12, uint16_t drift = 0x0010) {
        uint32_t t = spawn(kType);
        set32(t + 16, pos);
        set8(t + 20, dir);
        set16(game::ram_layer0_step_a, drift);
        ASSERT_TRUE(frame());
        set16(game::ram_layer0_step_a, 0);
    }
};

TEST_F(DriftPod, StartsFromItsBlockWithARandomLowSpeed) {
    start();
    EXPECT_EQ(ram32(part(0) + 2), 0x30001E00u);
    EXPECT_EQ(ram8(part(0) + 26), 5) << "0x0D AND 7";
    EXPECT_EQ(ram8(part(0) + 27), 0x12);
    EXPECT_EQ(ram16(task() + 32), 0x0010) << "layer 0's pending step";
}

// Each frame pos A moves by the drift read before this frame's decrement
// (which happens on frames with the parity word set) plus the speed.
TEST_F(DriftPod, DriftGrowsEveryOtherFrame) {
    start();
    std::vector<uint16_t> drift, pos;
    for (int i = 0; i < 4; ++i) {
        uint16_t before = ram16(part(0) + 2);
        ASSERT_TRUE(frame());
        drift.push_back(ram16(task() + 32));
        pos.push_back(static_cast<uint16_t>(ram16(part(0) + 2) - before));
    }
    EXPECT_EQ(drift, (std::vector<uint16_t>{0x0010, 0x000B, 0x000B, 0x0006}));
    EXPECT_EQ(pos[0], 0x0010 + 5 * 16);
    EXPECT_EQ(pos[1], 0x0010 + 5 * 16) << "the value before the decrement";
    EXPECT_EQ(pos[2], 0x000B + 5 * 16);
}

TEST_F(DriftPod, AFrozenFrameMarksItSeen) {
    start(0x7000B000);  // outside the view
    frames(2);
    EXPECT_TRUE(alive()) << "never seen";
    set16(game::ram_freeze, 1);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 22), 1);
    set16(game::ram_freeze, 0);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
}

TEST_F(DriftPod, HitsFlashAndScoreNothingDestroyedItBecomesAWreck) {
    start();
    std::vector<uint8_t> colours;
    for (int i = 0; i < 2; ++i) {
        hit();
        ASSERT_TRUE(frame());
        colours.push_back(ram8(part(0) + 10));
    }
    EXPECT_EQ(colours, (std::vector<uint8_t>{0x3D, 0x24}));
    EXPECT_TRUE(calls_of(kScoreHit).empty());
    hit();
    set16(part(0) + 24, 0xFFFF);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0x80) << "the death animation runs";
    EXPECT_TRUE(calls_of(kScoreKill).empty());
    EXPECT_EQ(ram32(game::ram_score_acc), 0u);
}

TEST_F(DriftPod, WreckFallsAwayAndFiresOnlyInStageTwo) {
    for (uint16_t stage : {1, 2}) {
        fresh_machine();
        set16(game::ram_stage_number, stage);
        start(0x30001E00, 0x12, 0x0030);
        set16(part(0) + 24, 0xFFFF);
        hit();
        ASSERT_TRUE(frame());  // becomes a wreck
        clear_calls();
        uint16_t a = ram16(part(0) + 2);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(part(0) + 2), static_cast<uint16_t>(a + ram16(task() + 32)))
            << stage << ": falls by the drift after this frame's decrement";
        auto shots = calls_of(kFireBulletPlain);
        if (stage == 2) {
            ASSERT_EQ(shots.size(), 1u) << "fires when its countdown borrows";
            EXPECT_EQ(shots[0].d0 & 0xFFFF, 5u);
            EXPECT_EQ(shots[0].d0 >> 16, 0xFFF4u) << "random 0 plus -12";
        } else {
            EXPECT_TRUE(shots.empty());
        }
    }
}

TEST_F(DriftPod, PicturesStepOnEvenFramesAndLoop) {
    start();
    set16(part(0) + 12, 0x91D3);
    frames(2);
    EXPECT_EQ(ram16(part(0) + 12), 0x91B5) << "past 0x91D4 it starts again";
}

}  // namespace
