// The sprite battery on the enemy harness with the real library: its init
// by stage and its two kind-B turrets bound to its own encounter word, the
// ride on layer 0, the leaving band, and the destruction that sets that
// word (a tile battery's word leaves its turrets alone).
#include "game/library/records.h"
#include "tests/game/enemies/fourth_range/battery_rom_tables.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint8_t kType = 0x52;

class SpriteBattery : public EnemyTest {
protected:
    // Set in the constructor because the base SetUp() runs later and would otherwise still see the
    // default.
    SpriteBattery() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x02A326, 1, 0x02A418);
        place_type(0x4E, 0x02A0BA, 0, 0x02A100);
        // The count is one less than the number of slots: 47 gives the group slots 7 to 54, so the
        // turrets land in slots 7 and 8.
        rom_word(0x000440 + 8 * 7, 47);
        write_quiet_debris_effect(m);
        write_zoom_multiplier_slots(m);
        rom_word(0x02A3D2, 0x1234);
        rom_parts(0x02A3D4, {{.attr = 0x3700, .code = 0x9000, .hp = 0x0400}, {.box = {0xFFFF, 0, 0, 0}}});
        rom_parts(0x02A0E4, {{.attr = 0x2000, .code = 0xA407, .hp = 0x0100}});
    }
    void start() {
        spawn(kType);
        ASSERT_TRUE(frame());
        set8(part(0) + 34, 0xFF);  // gun 1 paused
    }
    uint32_t turret(int i) const { return game::task::record(7 + static_cast<uint32_t>(i)); }
};

TEST_F(SpriteBattery, InitByStageAndItsTwoTurrets) {
    struct Case {
        uint16_t stage, hp;
    } cases[] = {{0, 0x0866}, {1, 0x0B33}, {3, 0x0400}};
    for (const Case& c : cases) {
        fresh_machine();
        set16(game::ram_stage_number, c.stage);
        // Preset to 1 so that the zero read back shows init clearing the word, not just a fresh
        // machine.
        set16(0x10DC4E, 1);
        start();
        EXPECT_EQ(ram16(part(0) + 24), c.hp) << c.stage;
        EXPECT_EQ(ram16(task() + 22), 0x1234);
        EXPECT_EQ(ram16(0x10DC4E), 0) << c.stage;
        // Each long packs two signed halves, one for each axis: 0xF9401400 is -0x6C0 and +0x1400,
        // 0xF9000F00 is -0x700 and +0x0F00.
        const uint32_t offsets[2] = {0xF9401400, 0xF9000F00};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(ram8(turret(i) + 12), 0x4E) << i;
            EXPECT_EQ(ram32(turret(i) + 16), part(0)) << i;
            EXPECT_EQ(ram32(turret(i) + 20), offsets[i]) << i;
            EXPECT_EQ(ram32(turret(i) + 32), 0x0010DC4Eu) << i;
        }
        EXPECT_EQ(ram16(turret(2)), 0) << "only two";
    }
}

TEST_F(SpriteBattery, RidesOnLayerZeroAndLeavesInTheBand) {
    start();
    set16(game::ram_layer0_step_a, 0xFF7F);  // -0x81: whole pixels -0xC0
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 2), 0x3000 + 0xC0);
    // With the step back at zero the ride cannot shift the position set next, so 0xEDFF itself is
    // what the band check sees.
    set16(game::ram_layer0_step_a, 0);
    set16(part(0) + 2, 0xEDFF);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
}

TEST_F(SpriteBattery, DestroyedItsWordBlowsUpItsTurretsButNotATileBatterysWord) {
    start();
    // The first run lets the turret initialise itself; the checks below follow the part pointer at
    // offset 6 of its task, and bit 7 of that part's second byte marks it as blown up.
    ASSERT_TRUE(run_slot(7));
    set16(0x10DC4C, 1);  // a tile battery's word
    ASSERT_TRUE(run_slot(7));
    EXPECT_EQ(ram8(ram32(turret(0) + 6) + 1) & 0x80, 0) << "the tile battery's word is not read";
    hit();
    // 0xFFFF is -1 as a signed word, so the pending hit finds the hit points below zero and
    // destroys the battery in the next frame.
    set16(part(0) + 24, 0xFFFF);
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(0x10DC4E), 1);
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].pos, 0x34002200u) << "0x400 on both axes";
    EXPECT_EQ(calls_of(kScoreKill)[0].d0 & 0xFFFF, 0x0210u);
    ASSERT_EQ(calls_of(kSpawnPool).size(), 1u);
    EXPECT_EQ(calls_of(kSpawnPool)[0].d2 & 0xFFFF, 2u);
    // The 0x400 was only added for the score call: 0x3000 and 0x1E00 are back afterwards.
    EXPECT_EQ(ram32(part(0) + 2), 0x30001E00u);
    EXPECT_EQ(calls_of(kEffectSpawn).size(), 18u);
    ASSERT_TRUE(run_slot(7));
    EXPECT_EQ(ram8(ram32(turret(0) + 6) + 1) & 0x80, 0x80);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(main_sprites().empty()) << "a destroyed battery draws nothing";
    EXPECT_TRUE(alive());
}

}  // namespace
