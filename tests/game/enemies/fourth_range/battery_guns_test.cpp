// The batteries' guns, damage colour and death burst, run through the
// sprite battery (no tile body) on the enemy harness with the real library:
// each gun's opening animation, burst of volleys and pauses, what holds
// them, the colours of body and guns, and the 18-effect burst.
#include <vector>

#include "game/library/records.h"
#include "tests/game/enemies/fourth_range/battery_rom_tables.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint8_t kType = 0x51;
constexpr uint32_t kParts = 0x02A3D4;
constexpr uint32_t kGun1Frames = 0x029B0A, kGun2Frames = 0x029CD8;

class BatteryGuns : public EnemyTest {
protected:
    BatteryGuns() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x02A326, 1, 0x02A418);
        write_quiet_debris_effect(m);
        for (uint32_t i = 0; i < 14; ++i) {
            rom_word(kGun1Frames + 2 * i, static_cast<uint16_t>(0xA8B0 + i));
            rom_word(kGun2Frames + 2 * i, static_cast<uint16_t>(0xA8D0 + i));
        }
        rom_parts(kParts, {{.attr = 0x3700, .code = 0x9000, .hp = 0x0400}, {}});
    }
    void start() {
        spawn(kType);
        ASSERT_TRUE(frame());
        // Both guns paused for good unless a test wakes one.
        set8(part(0) + 34, 0xFF);
        set8(part(0) + 48, 0xFF);
    }
    // Gun g (0 or 14 from gun 1): no pause, animation at index 0x1A every
    // frame, `volleys` + 1 volleys per burst, the first at once.
    void wake(uint32_t g, uint8_t volleys) {
        set8(part(0) + 34 + g, 0);
        set16(part(0) + 42 + g, 0x1A);
        set16(part(0) + 44 + g, 0x0000);
        set16(part(0) + 38 + g, static_cast<uint16_t>(volleys << 8 | volleys));
        set16(part(0) + 40 + g, 0x0000);
        set16(part(0) + 46 + g, 0);
    }
    // The frames (counted from 1) on which fire_bullet was called, with the calls.
    std::vector<std::vector<LibCall>> run_volleys(int n) {
        std::vector<std::vector<LibCall>> out;
        for (int f = 0; f < n; ++f) {
            clear_calls();
            EXPECT_TRUE(frame());
            out.push_back(calls_of(kFireBullet));
        }
        return out;
    }
};

TEST_F(BatteryGuns, Gun1OpensThenFiresBurstsOfFourBulletVolleys) {
    rom_word(kGun1Frames + 0x1A, 0xA8C3);  // the open frame first
    start();
    wake(0, 1);
    aim_at(0x40);
    auto v = run_volleys(10);
    EXPECT_EQ(ram16(part(0) + 36), 0xA8C3) << "opened on the first frame";
    std::vector<int> at;
    for (int f = 0; f < 10; ++f)
        if (!v[f].empty()) at.push_back(f + 1);
    EXPECT_EQ(at, (std::vector<int>{2, 7})) << "two volleys, 5 frames apart";
    ASSERT_EQ(v[1].size(), 4u);
    const uint32_t points[4] = {0x39402240, 0x39402380, 0x37002380, 0x37002240};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[1][i].d0, 0x00000011u) << i << ": template 0x11, random speed add 0";
        EXPECT_EQ(v[1][i].d1 & 0xFF, 0x40u) << i;
        EXPECT_EQ(v[1][i].d2, points[i]) << i;
        EXPECT_EQ(v[1][i].d3, 0u);
    }
    EXPECT_EQ(ram16(part(0) + 46), 0) << "burst over";
    EXPECT_EQ(ram8(part(0) + 34), 8 - 3) << "the 8-frame pause, 3 frames in";
    EXPECT_EQ(ram8(part(0) + 38), 1) << "volleys reloaded";
}

TEST_F(BatteryGuns, Gun2FiresSixBulletsEachAimedFromItsMuzzle) {
    rom_word(kGun2Frames + 0x1A, 0xA8E3);
    start();
    wake(14, 0);
    aim_at(0x30);
    auto v = run_volleys(3);
    ASSERT_EQ(v[1].size(), 6u);
    const uint32_t points[6] = {0x37C02C80, 0x37C02E80, 0x37C03080, 0x35C03080, 0x35C02E80, 0x35C02C80};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v[1][i].d0 & 0xFFFF, 0x15u) << i;
        EXPECT_EQ(v[1][i].d1 & 0xFF, 0x30u) << i;
        EXPECT_EQ(v[1][i].d2, points[i]) << i;
    }
    EXPECT_TRUE(v[2].empty());
}

// Nothing fires without a player, outside the box, or while the pos A is at
// most 0x0FFF (the guns stay shut); a skipped volley still counts.
TEST_F(BatteryGuns, WhatHoldsTheGuns) {
    rom_word(kGun1Frames + 0x1A, 0xA8C3);
    start();
    wake(0, 0);
    no_player();
    auto v = run_volleys(3);
    EXPECT_TRUE(v[1].empty());
    EXPECT_EQ(ram16(part(0) + 46), 0) << "the skipped volley ended the burst";
    fresh_machine();
    rom_word(kGun1Frames + 0x1A, 0xA8C3);
    start();
    wake(0, 0);
    set16(part(0) + 2, 0x0FFF);
    frames(5);
    EXPECT_EQ(ram16(part(0) + 42), 0x1A) << "no animation at pos A 0x0FFF";
    EXPECT_EQ(ram16(part(0) + 46), 0);
}

TEST_F(BatteryGuns, AnimationWithoutItsOpenFrameNeverFires) {
    start();
    wake(0, 0);
    auto v = run_volleys(20);
    for (const auto& fired : v) EXPECT_TRUE(fired.empty());
    EXPECT_EQ(ram8(part(0) + 34), ram8(part(0) + 35) - 6) << "the long pause from the table's end (frame 14)";
}

TEST_F(BatteryGuns, BodyAndGunSpritesAndTheLowHitPointBlink) {
    struct Case {
        uint16_t hp;
        uint8_t colour;
    } cases[] = {{0x037F, 0x35}, {0x0380, 0x37}};
    for (const Case& c : cases) {
        fresh_machine();
        start();
        set16(part(0) + 24, c.hp);
        set16(part(0) + 36, 0xA8B5);
        set16(part(0) + 50, 0xA8D5);
        set16(game::ram_frame_counter, 0x000F);  // the next frame is 0x10
        ASSERT_TRUE(frame());
        auto s = main_sprites();
        ASSERT_EQ(s.size(), 3u) << c.hp;
        uint16_t attr = static_cast<uint16_t>(c.colour << 8);
        EXPECT_EQ(s[0].attr, attr) << c.hp;
        EXPECT_EQ(s[1], (SpriteOut{0x3540, 0x1E00, attr, 0xA8B5, 0x0202})) << c.hp;
        EXPECT_EQ(s[2], (SpriteOut{0x3240, 0x2A00, attr, 0xA8D5, 0x0202})) << c.hp;
    }
}

TEST_F(BatteryGuns, DeathBurstIsEighteenEffectsInThreeGroups) {
    start();
    hit();
    set16(part(0) + 24, 0xFFFF);
    clear_calls();
    ASSERT_TRUE(frame());
    auto fx = calls_of(kEffectSpawn);
    ASSERT_EQ(fx.size(), 18u);
    const uint8_t sizes[6] = {0x0C, 0x0A, 8, 6, 5, 2};
    const uint16_t kinds[6] = {0x8021, 0x8020, 0x8023, 0x8022, 0x8025, 0x8024};
    const uint32_t offsets[3] = {0x04400380u, 0x04400380u - 0x01FFF380u, 0x04400380u - 0x01FFF380u - 0x06000800u};
    for (size_t n = 0; n < 18; ++n) {
        const LibCall& c = fx[n];
        EXPECT_EQ(c.block[10], sizes[n % 6]) << n;
        EXPECT_EQ(c.block_word(26), kinds[n % 6]) << n;
        EXPECT_EQ(c.block_word(28), 2 * (n % 6)) << n;
        EXPECT_EQ(c.block_long(4), offsets[n / 6]) << n;
        EXPECT_EQ(c.block_long(12), 0x30FF3B01u) << n;
        EXPECT_EQ(c.block_long(16), 0x000114FFu) << n;
        EXPECT_EQ(c.block_word(24), 0) << n;
        EXPECT_EQ(c.d2, 0x30001E00u) << n;
        EXPECT_EQ(c.d3, 0x00180000u) << n;
    }
    EXPECT_EQ(ram16(part(0)), 0x8080);
    ASSERT_EQ(calls_of(kSpawnFragments).size(), 1u);
    EXPECT_EQ(calls_of(kSpawnFragments)[0].d0, 0x00010000u);
}

}  // namespace
