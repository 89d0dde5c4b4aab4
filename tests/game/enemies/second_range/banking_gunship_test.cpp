// The banking gunship (0x17DA8) on the enemy harness: hit points and timers
// by stage, the fifteen-bullet fan and its stage variants, the bank and the
// flame roll-out, the gun cycle and its volleys, the entries it writes into
// the staged list itself, and the kill.
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x3B;
constexpr uint32_t kCycle = 0x0182D0;
// Each table is five entries of six words, 60 bytes, and 0x018526 + 0x3C is 0x018562, then
// 0x01859E. They lie back to back, so a sixth entry would overwrite the start of the next table.
constexpr uint32_t kFlames = 0x018526, kHigh = 0x018562, kLow = 0x01859E;
constexpr uint32_t kMuzzles = 0x017790;

class BankingGunship : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x017DA8, 1, 0x017E96);
        rom_parts(0x017E4A, {{.attr = 0x2200, .code = 0x9500, .size = 0x0404, .hp = 0x100},
                             {.offset_a = 0xA7DD, .attr = 0, .code = 0, .size = 0}});
        rom_words(0x017E20, {0x0100, 0x0200, 0x0300, 0x0400});
        // Gun pause 0x7F (out of the way), bank every frame from level, the
        // turret turning rarely and fanning every 0x20 frames from the first.
        work(0x7F);
        for (uint32_t i = 0; i < 8; ++i) rom_word(kCycle + 2 * i, static_cast<uint16_t>(0xA7C0 + i));
        // Offset 12 is entry 6, which the loop has just set to 0xA7C6, so this write has to follow
        // it. The cycle starts at offset 14, so its second step reads this code.
        rom_word(kCycle + 12, 0xA7CB);
        for (uint32_t e = 0; e < 5; ++e) {
            for (uint32_t w = 0; w < 6; ++w) {
                // Word w of entry e holds 0x0100 * e + w, plus 0x1000 in the high table and 0x2000
                // in the low one, so a staged coordinate shows which table, entry and word it came
                // from.
                rom_word(kFlames + 12 * e + 2 * w, static_cast<uint16_t>(0x0100 * e + w));
                rom_word(kHigh + 12 * e + 2 * w, static_cast<uint16_t>(0x1000 + 0x0100 * e + w));
                rom_word(kLow + 12 * e + 2 * w, static_cast<uint16_t>(0x2000 + 0x0100 * e + w));
            }
        }
        for (uint32_t i = 0; i < 32; ++i) rom_long(kMuzzles + 4 * i, 0x00100000u + i);
        // The course byte 0x40 keeps the ship where it is placed, so expected points are fixed
        // offsets from 0x30001E00, axis A in the high word and axis B in the low.
        placement(0x3000, 0x1E00, {0x40, 0xFF});
    }
    // The init copies this block to the task from byte 22 on: the gun pause at offset 2 lands in
    // task byte 24, the bank at 18 in word 40, the fan timer and its reload at 28 in bytes 50 and
    // 51. Call it before start(), because the spawned task works on its copy.
    void work(uint8_t gun_pause) {
        rom_words(0x017E2A, {0x0000, static_cast<uint16_t>(gun_pause << 8 | 0x10), 0xA7C0, 0x0101, 0x0002, 0x000E,
                             0x0000, 0xA7D7, 0x0000, 0x0004, 0x0000, 0x0000, 0xA577, 0x4040, 0x0020, 0x0000});
    }
    // This frame runs the init; the first update comes with the next frame(). A failed assertion
    // here leaves only the helper, and the calling test runs on.
    void start() {
        spawn(kType);
        ASSERT_TRUE(frame());
    }
    // The gun volleys and the fan go through the same fire routine, and the low word of d0 is the
    // bullet type. Type 8 belongs to the gun, so whatever else was fired counts as the fan.
    std::vector<fixture::LibCall> fan_bullets() const {
        std::vector<fixture::LibCall> out;
        for (const auto& c : calls_of(kFireBullet))
            if ((c.d0 & 0xFFFF) != 8) out.push_back(c);
        return out;
    }
};

TEST_F(BankingGunship, HitPointsAndTimersByStage) {
    const struct {
        uint16_t stage;
        uint16_t hp;
        uint8_t fan_reload;
    } cases[] = {{0, 0x03E6, 0x20}, {1, 0x0200, 0x10}, {2, 0x0300, 0x00}, {3, 0x0400, 0xF0}, {6, 0x0400, 0xF0}};
    for (const auto& c : cases) {
        fresh_machine();
        set16(game::ram_stage_number, c.stage);
        start();
        EXPECT_EQ(ram16(part(0) + 24), c.hp) << c.stage;
        EXPECT_EQ(ram8(task() + 51), c.fan_reload) << c.stage << ": 16 frames less a stage, modulo 256";
    }
}

TEST_F(BankingGunship, FanOfFifteenInFiveSpokes) {
    start();
    clear_calls();
    ASSERT_TRUE(frame());
    auto fan = fan_bullets();
    ASSERT_EQ(fan.size(), 15u);
    // Each row of three is a spoke. The last one keeps a single direction and varies only the
    // speed word, 2, 0 and -2.
    const int dirs[15] = {16, 15, 14, -16, -15, -14, -8, -7, -6, 8, 7, 6, 0, 0, 0};
    const int speeds[15] = {-4, -6, -8, -4, -6, -8, -1, -3, -5, -1, -3, -5, 2, 0, -2};
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(fan[i].d1 & 0xFF, static_cast<uint32_t>(dirs[i] & 0xFF)) << i;
        EXPECT_EQ(fan[i].d0, (static_cast<uint32_t>(speeds[i]) << 16) | 0x0E) << i;
        // 0x00100000 is entry 0 of the muzzle table filled in SetUp, so the turret fires from its
        // first direction. The sum is 0x31D01E00.
        EXPECT_EQ(fan[i].d2, 0x30001E00u + 0x00100000 + 0x01C00000) << i;
        EXPECT_EQ(fan[i].d3, 0u);
    }
}

TEST_F(BankingGunship, LaterStageIdsFireThreeFansAndStageIdFourAnotherBullet) {
    const struct {
        uint16_t stage_id;
        size_t bullets;
        uint16_t type;
    } cases[] = {{3, 15, 0x0E}, {4, 45, 0x14}, {5, 45, 0x0E}};
    for (const auto& c : cases) {
        fresh_machine();
        set16(game::ram_stage_id, c.stage_id);
        set16(game::ram_stage_number, 3);  // a later stage: its placement serves every stage id
        // Stage 3 takes 0x30 off both bytes, leaving timer 0 and reload 0x20. The usual 0x0020
        // would start the timer at 0xD0 and no fan would come on the next frame.
        rom_word(0x017E2A + 28, 0x3050);   // the fan timer after the stage's reduction: 0
        start();
        clear_calls();
        ASSERT_TRUE(frame());
        auto fan = fan_bullets();
        ASSERT_EQ(fan.size(), c.bullets) << c.stage_id;
        EXPECT_EQ(fan[0].d0 & 0xFFFF, c.type);
        if (c.bullets == 45) {
            // Bullet 12 opens the straight spoke of the first fan, and 15 further on is the same
            // bullet of the next. The second and third fans are therefore the first one turned by
            // 0x20 and by -0x20.
            EXPECT_EQ(fan[12].d1 & 0xFF, 0x00u);
            EXPECT_EQ(fan[27].d1 & 0xFF, 0x20u);
            EXPECT_EQ(fan[42].d1 & 0xFF, 0xE0u);
        }
    }
}

TEST_F(BankingGunship, FanOnlyInsideItsBandButTheTimerReloads) {
    placement(0x5100, 0x1E00, {0x40, 0xFF});
    start();
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(fan_bullets().empty());
    EXPECT_EQ(ram8(task() + 50), 0x20);
}

TEST_F(BankingGunship, BankFollowsTheCourseAndRollsOutAtTheEnds) {
    // Speed 2 in direction 0x20 moves the ship along axis A alone. That is why the checks below
    // read axis A back from the part but use 0x1E00 for axis B.
    placement(0x3000, 0x1E00, {0xC0, 2, 0x20, 0xFF});
    start();
    std::vector<uint16_t> bank;
    for (int f = 0; f < 3; ++f) {
        ASSERT_TRUE(frame());
        bank.push_back(ram16(task() + 40));
    }
    EXPECT_EQ(bank, (std::vector<uint16_t>{2, 0, 0}));
    // Reaching 0 started the roll-out on that frame: entries 8, 6, 4, 2 of the low table.
    EXPECT_EQ(ram32(part(1) + 12), kLow);
    // Frame 1 drew the roll-out entry k = 8 (0x2400 + ...); this frame k = 6.
    auto s = staged_d4();
    ASSERT_GE(s.size(), 7u);
    // The roll-out counter runs in twos, so 6 selects entry 3 of the low table: 0x2000 + 0x0300,
    // with word 0 for axis A and word 1 for axis B.
    EXPECT_EQ(s[3].a, static_cast<uint16_t>(ram16(part(0) + 2) + 0x2300)) << "roll-out entry 6";
    EXPECT_EQ(s[3].b, static_cast<uint16_t>(0x1E00 + 0x2301));
    EXPECT_EQ(ram16(part(1) + 10), 4);
    // Two of these frames draw counters 4 and 2. On the third the counter is 0 and the flames come
    // from the bank's own entry again, entry 0 of kFlames, whose first word is 0.
    frames(3);
    EXPECT_EQ(ram16(part(1) + 10), 0);
    s = staged_d4();
    EXPECT_EQ(s[3].a, static_cast<uint16_t>(ram16(part(0) + 2) + 0x0000)) << "then the bank index's entry";
    EXPECT_EQ(s[7].code, 0xA787) << "the wings of bank 0";
}

TEST_F(BankingGunship, SlowOrStoppedItLevelsItsWings) {
    for (uint8_t speed : {0, 1}) {
        fresh_machine();
        // Offset 18 is the starting bank. From 0 it climbs 2 a frame to the level value 4 and
        // stays there: 2, 4, 4.
        rom_words(0x017E2A + 18, {0x0000});  // start fully banked at 0
        placement(0x3000, 0x1E00, {0xC0, speed, 0x20, 0xFF});
        start();
        frames(3);
        EXPECT_EQ(ram16(task() + 40), 4) << int(speed);
        EXPECT_EQ(ram16(part(1) + 10), 0) << "no roll-out";
    }
    // The fresh machine must bring back the starting bank of 4, or two frames could not reach 8.
    // Direction 0 banks the other way, 4, 6, 8, and arriving at 8 picks the high table.
    fresh_machine();
    placement(0x3000, 0x1E00, {0xC0, 2, 0x00, 0xFF});
    start();
    frames(2);
    EXPECT_EQ(ram16(task() + 40), 8);
    EXPECT_EQ(ram32(part(1) + 12), kHigh);
}

TEST_F(BankingGunship, GunCycleStartsAimedVolleys) {
    work(0x00);
    start();
    aim_at(0x70);
    frames(2);
    ASSERT_EQ(ram16(part(0) + 28), 1) << "code 0xA7CB at offset 12";
    std::vector<int> at;
    std::vector<fixture::LibCall> shots;
    // The frame limit ends the loop even if the volley mode never returns to 0. Frame 0 is the
    // first one after the mode was set.
    for (int f = 0; f < 20 && ram16(part(0) + 28); ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
        std::vector<fixture::LibCall> v;
        for (const auto& c : calls_of(kFireBullet))
            if ((c.d0 & 0xFFFF) == 8) v.push_back(c);
        if (v.empty()) continue;
        at.push_back(f);
        for (const auto& c : v) shots.push_back(c);
    }
    EXPECT_EQ(at, (std::vector<int>{0, 5}));
    ASSERT_EQ(shots.size(), 4u);
    // Against 0x30001E00 the pair leaves 0x500 back on axis A and 0x400 to either side on axis B.
    EXPECT_EQ(shots[0].d2, 0x2B001A00u);
    EXPECT_EQ(shots[1].d2, 0x2B002200u);
    EXPECT_EQ(shots[0].d1 & 0xFF, 0x70u);
    // The pause after the volleys stands at 8, not at the 0x10 kept beside it in the block.
    EXPECT_EQ(ram8(task() + 24), 8);
    EXPECT_EQ(ram8(task() + 30), 2) << "the start value for the next volley mode";
}

TEST_F(BankingGunship, WritesItsFlamesPartAndTurretStraightIntoTheStagedList) {
    start();
    ASSERT_TRUE(frame());
    auto s = staged_d4();
    ASSERT_EQ(s.size(), 12u);
    // The point is added as one long, so the carry out of axis B reaches axis A: 0x1E00 + 0xFA00
    // leaves 0x1800 and makes axis A 0x35C1, not 0x35C0.
    const uint32_t flame = 0x30001E00u + 0x05C0FA00u;
    EXPECT_EQ(s[0], (fixture::SpriteOut{static_cast<uint16_t>(flame >> 16), static_cast<uint16_t>(flame), 0x1530,
                                        0xA7D8, 0x0101}));
    EXPECT_EQ(s[1].b, static_cast<uint16_t>(flame + 0x800));
    EXPECT_EQ(s[2], (fixture::SpriteOut{0x3000, 0x1E00, 0x2200, 0x9500, 0x0404}));
    EXPECT_EQ(s[3].code, 0xA7DE) << "the large flames";
    EXPECT_EQ(s[11], (fixture::SpriteOut{0x2E01, 0x1A00, 0x2200, 0xA577, 0x0202}));
    // An entry takes 14 bytes, so 14 * 12 is the first slot behind the twelve entries, and its
    // long at offset 4 has to be zero.
    EXPECT_EQ(ram32(game::staged_list_d4 + 14 * 12 + 4), 0u) << "the list stays terminated";
}

TEST_F(BankingGunship, KillThrowsEightDebrisAndReleasesTheSecondPart) {
    start();
    // A word with the sign bit set counts as no hit points left, so the next hit kills. The calls
    // are cleared after the hit so that index 0 below is the first call of the kill frame.
    set16(part(0) + 24, 0x8000);
    hit();
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_of(kScoreKill)[0].d0 & 0xFFFF, 0x220u);
    EXPECT_EQ(calls_of(kSpawnPool)[0].d2, 3u);
    EXPECT_EQ(calls_of(kSpawnFragments)[0].d0, 0x00010000u);
    auto fx = calls_of(kEffectSpawn);
    ASSERT_EQ(fx.size(), 8u);
    EXPECT_EQ(fx[0].d2, 0x28001E00u) << "axis A - 0x800";
    EXPECT_EQ(fx[1].block_long(4), 0x08000000u);
    EXPECT_EQ(fx[1].block_long(26), 0x80240004u);
    EXPECT_EQ(fx[2].block_word(10), 0x0C50);
    EXPECT_EQ(fx[2].block_word(30), 0x2201);
    EXPECT_EQ(fx[2].block_long(32), 0x000128FFu);
    EXPECT_EQ(fx[3].block_word(10), 0x0850);
    EXPECT_EQ(fx[4].block_word(10), 0x0450);
    EXPECT_EQ(fx[4].block_word(26), 0x8023);
    EXPECT_EQ(fx[5].block_long(4), 0x05FFFC00u);
    EXPECT_EQ(fx[5].block_long(32), 0x000118FFu);
    EXPECT_EQ(fx[7].block_word(10), 0x04B0);
    // Bytes 26 and 27 are speed and direction, so the kill sets 4 and 0x80 whatever the course
    // was.
    EXPECT_EQ(ram16(part(0) + 26), 0x0480);
    EXPECT_EQ(ram16(task() + 4), 0) << "one part left";
    for (int f = 0; f < 10 && alive(); ++f) ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
}

}  // namespace
