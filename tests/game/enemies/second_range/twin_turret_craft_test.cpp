// The twin-turret craft (0x17810) on the enemy harness: the salvos of two
// fans and the turn between salvos, the fourth stage's faster salvo, the
// flames by direction, freeze, and the kill.
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x3A;
constexpr uint32_t kMuzzles = 0x017C70;

class TwinTurretCraft : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x017810, 0, 0x0178B2);
        rom_parts(0x01788C, {{.code = 0xA6F8, .hp = 0x200, .w28 = 0x0001}});
        // Turn timer 0 (every second frame), volley timer 0 and a salvo
        // pause of 0x10, two volleys a salvo, the large flame every frame.
        rom_words(0x017872, {0x0000, 0x0000, 0x0000, 0xA407, 0x0000, 0x0000, 0xA407, 0x0001, 0x0010, 0x0101, 0xA7D7,
                             0x0000, 0xA734});
        for (uint32_t i = 0; i < 32; ++i) rom_long(kMuzzles + 4 * i, 0x00100000u + i);
        placement(0x3000, 0x1E00, {0x40, 0xFF});
    }
    void start() {
        spawn(kType);
        ASSERT_TRUE(frame());
    }
};

TEST_F(TwinTurretCraft, SalvoOfTwoFansAndTheTurretsTurnOnlyBetweenSalvos) {
    start();
    aim_at(0x10);
    std::vector<int> at;
    std::vector<fixture::LibCall> first;
    std::vector<uint8_t> dirs;
    for (int f = 0; f < 20; ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
        dirs.push_back(ram8(task() + 25));
        auto v = calls_of(kFireBullet);
        if (v.empty()) continue;
        ASSERT_EQ(v.size(), 6u);
        at.push_back(f);
        if (first.empty()) first = v;
    }
    EXPECT_EQ(at, (std::vector<int>{0, 7})) << "two volleys 7 frames apart, then the salvo pause";
    ASSERT_EQ(first.size(), 6u);
    // The first volley follows the turn of the same frame: direction 1, frame offset 4.
    const uint32_t d0[3] = {0xFFFE001D, 0xFFFA001D, 0xFFFA001D};
    const uint8_t d1[3] = {4, 0xF0, 4 + 20};  // d, d - 20, d + 20
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(first[i].d0, d0[i]) << i;
        EXPECT_EQ(first[i].d1 & 0xFF, d1[i]) << i;
        EXPECT_EQ(first[i].d2, 0x30001E00u + 0x00100001 + 0x033FF9C0) << i;
        EXPECT_EQ(first[3 + i].d2, 0x30001E00u + 0x00100001 + 0x03400640) << i;
    }
    for (const auto& c : first) EXPECT_EQ(c.d3, 0u) << "no owner: the flames' attribute must not reach D3";
    // Turning every second frame while no salvo runs; the turn timer stands during one.
    EXPECT_EQ(dirs[0], 1);
    EXPECT_EQ(dirs[6], 1) << "held during the salvo";
    EXPECT_EQ(dirs[8], 1);
    EXPECT_EQ(dirs[9], 2) << "turning again after it";
}

TEST_F(TwinTurretCraft, FourthStageFiresAFasterSalvoOfAnotherBullet) {
    set16(game::ram_stage_number, 3);
    start();
    EXPECT_EQ(ram16(task() + 38), 0x2020);
    EXPECT_EQ(ram16(task() + 40), 0x0505);
    set8(task() + 38, 0);
    std::vector<int> at;
    std::vector<fixture::LibCall> first;
    for (int f = 0; f < 30; ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
        auto v = calls_of(kFireBullet);
        if (v.empty()) continue;
        at.push_back(f);
        if (first.empty()) first = v;
    }
    EXPECT_EQ(at, (std::vector<int>{0, 4, 8, 12, 16, 20}));
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first[0].d0, 0x00040017u);
    EXPECT_EQ(first[1].d0, 0x00010017u);
    EXPECT_EQ(first[2].d0, 0x00010017u);
}

TEST_F(TwinTurretCraft, FlamesAndShadowByDirection) {
    const struct {
        uint8_t dir;
        uint16_t stage;
        size_t small, large, shadow;
    } cases[] = {
        {0x40, 0, 2, 1, 1},  // stopped: both flames
        {0x20, 0, 2, 0, 1},  // 0x10..0x2F: small flames only
        {0x30, 0, 0, 0, 1},  // exactly 0x30: neither
        {0x00, 0, 0, 1, 1},  // the large flame only
        {0x20, 3, 0, 1, 0},  // fourth stage: the large flame whatever the direction, no shadow
    };
    for (const auto& c : cases) {
        fresh_machine();
        set16(game::ram_stage_number, c.stage);
        placement(0x3000, 0x1E00, {c.dir, 0xFF});
        start();
        ASSERT_TRUE(frame());
        ASSERT_TRUE(frame());  // a frame with the parity set
        size_t small = 0, large = 0;
        for (const auto& s : staged_d4()) {
            small += s.code >= 0xA7D7 && s.code <= 0xA7DC;
            large += s.code >= 0xA734 && s.code <= 0xA758 && s.size == 0x0304;
        }
        EXPECT_EQ(small, c.small) << int(c.dir) << "/" << c.stage;
        EXPECT_EQ(large, c.large) << int(c.dir) << "/" << c.stage;
        EXPECT_EQ(staged_d0().size(), c.shadow) << int(c.dir) << "/" << c.stage;
    }
    ASSERT_TRUE(frame());
    size_t large = 0;
    for (const auto& s : staged_d4()) large += s.size == 0x0304;
    EXPECT_EQ(large, 0u) << "the large flame on every second frame only";
}

TEST_F(TwinTurretCraft, FreezeHoldsTheTurretsWhileBodyAndFlamesStep) {
    start();
    ASSERT_TRUE(frame());  // the init makes no movement step: this frame stops the craft
    uint8_t dir = ram8(task() + 25);
    set16(game::ram_freeze, 1);
    clear_calls();
    frames(4);
    EXPECT_TRUE(calls_of(kFireBullet).empty());
    EXPECT_EQ(ram8(task() + 25), dir);
    EXPECT_EQ(ram16(part(0) + 12), 0xA725) << "two more body steps";
    EXPECT_EQ(ram16(task() + 42), 0xA7DC);
    EXPECT_EQ(ram16(task() + 46), 0xA740) << "wrapped after four steps";
}

TEST_F(TwinTurretCraft, KillThrowsDebrisAndDriftsWhileItDies) {
    for (uint16_t stage : {0, 3}) {
        fresh_machine();
        set16(game::ram_stage_number, stage);
        start();
        set16(part(0) + 24, 0x8000);
        hit();
        clear_calls();
        ASSERT_TRUE(frame());
        EXPECT_EQ(calls_of(kScoreKill)[0].d0 & 0xFFFF, 0x110u);
        EXPECT_EQ(calls_of(kSpawnPool)[0].d2, 1u);
        EXPECT_EQ(calls_of(kSpawnFragments)[0].d0, 0x00010000u);
        auto fx = calls_of(kEffectSpawn);
        ASSERT_EQ(fx.size(), stage == 3 ? 8u : 2u) << stage;
        EXPECT_EQ(fx[0].d2, 0x30001A00u) << "axis B - 0x400";
        EXPECT_EQ(fx[0].block_long(4), 0x00000800u);
        EXPECT_EQ(fx[1].block_long(4), 0x00000480u);
        EXPECT_EQ(fx[1].block_word(10), 0);
        EXPECT_EQ(fx[1].block_long(26), 0x80230004u);
        EXPECT_EQ(ram16(part(0) + 4), 0x1A00);
        EXPECT_EQ(ram16(part(0) + 26), 0xFC30) << "speed and direction of the drift kept";
        EXPECT_NE(ram8(part(0) + 1) & 0x80, 0);
    }
}

}  // namespace
