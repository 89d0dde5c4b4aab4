// The enemy spawner (0x0200AC) on the enemy harness with the real library:
// the parameters it reads from the head of its movement script, the
// interval, the count limit, what each child is handed, the layer lock and
// the view test.
#include <vector>

#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

// A spawner is given a script whose first words are its own settings and whose remainder belongs
// to the children. script() writes both, spawn() and one frame run the init, and later frames
// create the children. The cases find those by scanning the task slots of group 7, then compare
// their number, their task fields and the spawner's own lifetime. script() has to be called before
// the spawn, because the init reads the settings once and moves the script pointer past them.
constexpr uint8_t kType = 0x23;
constexpr uint8_t kChild = 0x41;
constexpr uint32_t kParts = 0x020164;

class EnemySpawner : public EnemyTest {
protected:
    EnemySpawner() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x0200AC, 0, 0x0200F8);
        PartSpec s;
        s.offset_a = 0, s.offset_b = 0;
        rom_parts(kParts, {s});
        // 0x2F is 47, one less than the 48 slots in the group.
        rom_word(0x000440 + 8 * 7, 0x002F);  // task group 7: slots 7-54
    }
    // The script words (low bytes count), then the children's own script.
    void script(std::initializer_list<uint8_t> words) {
        // The filler 0xA5 makes a read of the whole word give a wrong setting, so a case passes
        // only when the low byte alone is used.
        std::vector<uint8_t> bytes;
        for (uint8_t w : words) {
            bytes.push_back(0xA5);  // the high byte does not count
            bytes.push_back(w);
        }
        for (uint8_t b : {0x10, 0x20, 0x40, 0x00}) bytes.push_back(b);
        placement(0x3000, 0x1E00, {});
        // This is the address where the init finds the script, as the pointer check in the first
        // case confirms.
        rom_bytes(0x07D204, bytes);
    }
    std::vector<uint32_t> children() const {
        std::vector<uint32_t> out;
        // The bounds follow the group set up in SetUp. The spawner's own task lies outside them,
        // or the first count would be 2 instead of 1.
        for (uint32_t slot = 7; slot < 55; ++slot)
            if (ram16(game::task::record(slot))) out.push_back(game::task::record(slot));
        return out;
    }
};

TEST_F(EnemySpawner, InitReadsTypeCountAndIntervalFromTheScript) {
    for (bool with_flag : {false, true}) {
        fresh_machine();
        if (with_flag) script({2, kChild, 3, 4});
        else script({kChild, 3, 4});
        spawn(kType);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(task() + 22), kChild) << with_flag;
        EXPECT_EQ(ram16(task() + 24), 3);
        EXPECT_EQ(ram16(task() + 26), 4) << "the timer starts at 0, the reload is 4";
        EXPECT_EQ(ram16(part(0) + 8), with_flag ? 1 : 0) << "the spawner moves with the screen";
        // The pointer ends behind the settings: three words take 6 bytes, and a leading 2 adds one
        // more word for 8.
        EXPECT_EQ(ram32(task() + 18), 0x07D204u + (with_flag ? 8 : 6)) << "the children's script";
    }
}

TEST_F(EnemySpawner, ChildrenComeEveryIntervalPlusOneFramesUntilTheCount) {
    script({kChild, 3, 1});
    spawn(kType);
    ASSERT_TRUE(frame());
    std::vector<size_t> made;
    // The loop ends early once the spawner is gone, so the length of the list also proves the
    // frame on which it ended.
    for (int f = 0; f < 8 && alive(); ++f) {
        ASSERT_TRUE(frame());
        made.push_back(children().size());
    }
    // An interval of 1 means one child every two frames, here on frames 1, 3 and 5.
    EXPECT_EQ(made, (std::vector<size_t>{1, 1, 2, 2, 3})) << "the first at once, the spawner gone with the third";
    EXPECT_FALSE(alive());
    uint32_t child = children()[0];
    EXPECT_EQ(ram8(child + 12), kChild);
    EXPECT_EQ(ram8(child + 13), 0x01) << "axis A locked to layer 0";
    // 0x07D204 plus the three setting words is 0x07D20A.
    EXPECT_EQ(ram32(child + 18), 0x07D20Au) << "the spawner's script";
    EXPECT_EQ(ram32(child + 22) >> 16, 0x3000u) << "the spawner's position";
}

TEST_F(EnemySpawner, CountZeroMakesChildrenUntilTheSpawnerLeavesTheView) {
    script({kChild, 0, 0});
    spawn(kType);
    ASSERT_TRUE(frame());
    frames(5);
    // With an interval of 0 a child comes on each of the five frames, and a count of 0 does not
    // end the spawner.
    EXPECT_EQ(children().size(), 5u);
    set16(game::ram_freeze, 1);
    ASSERT_TRUE(frame());
    EXPECT_EQ(children().size(), 5u) << "frozen: no child";
    set16(part(0) + 4, 0x6000);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive()) << "the view test runs while frozen";
}

TEST_F(EnemySpawner, SpawnerHeldToLayerZeroUnlessItsScriptSaysOtherwise) {
    for (bool with_flag : {false, true}) {
        fresh_machine();
        if (with_flag) script({2, kChild, 0, 0x40});
        else script({kChild, 0, 0x40});
        spawn(kType);
        ASSERT_TRUE(frame());
        // The step is set after the init frame, so that exactly one frame of layer movement
        // separates the two readings.
        set16(game::ram_layer0_step_a, 0x0080);
        uint16_t a = ram16(part(0) + 2);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(part(0) + 2), with_flag ? a : static_cast<uint16_t>(a - 0x80)) << with_flag;
    }
}

}  // namespace
