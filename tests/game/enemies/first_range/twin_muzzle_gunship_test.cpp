// The twin-muzzle gunship (0x125A4) on the enemy harness: the hit points by
// the players' power, the run of frames with its two bursts, the pause and
// the stop for good, the colours, the three sprites and the kill.
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x25;

// The tests choose the starting point of the run through the sprite code. Codes advance by 9 from
// 0x9021 and return there after 0x907B, so the default 0x9060 (0x9021 + 7 x 9) is already late in
// a run.
class TwinMuzzleGunship : public fixture::EnemyTest {
protected:
    // A non-zero pause keeps the run from stepping, which is why the colour, sprite and kill tests
    // pass 0x40: the code then stays at 0x9060 while they look at other things.
    void gunship(uint8_t pause = 0, uint8_t pause_len = 3, uint16_t code = 0x9060, uint16_t hp = 0x100) {
        place_type(kType, 0x0125A4, 0, 0x012630);
        // The low byte of w28 is the step delay: 1 means a step on every second frame.
        rom_parts(0x012600, {{.attr = 0x2300, .code = code, .size = 0x0303, .hp = hp, .w28 = 0x0001}});
        // The second word fills two task bytes: the running pause at task() + 24 and, less the
        // byte at 0x102557, the length of later pauses at task() + 25.
        rom_words(0x0125FC, {0x0000, static_cast<uint16_t>(pause << 8 | pause_len)});
        placement(0x3000, 0x1E00);
        spawn(kType);
    }
};

TEST_F(TwinMuzzleGunship, HitPointsRiseWhenNoLivePlayerIsBelowFullPower) {
    const struct {
        bool p1;
        uint16_t p1_power;
        bool p2;
        uint16_t p2_power;
        // A single live player with power under 4 keeps the 0x100 of the template; otherwise the
        // gunship gets 0x400. A player who is not live is ignored whatever the power, so no live
        // player at all also gives 0x400.
        uint16_t hp;
    } cases[] = {{true, 3, false, 0, 0x100}, {true, 4, false, 0, 0x400}, {true, 4, true, 2, 0x100},
                 {true, 3, true, 4, 0x100},  {false, 0, true, 4, 0x400}, {false, 0, false, 0, 0x400}};
    for (const auto& c : cases) {
        fresh_machine();
        // The players must be set before the first frame, which is when the hit points are chosen.
        // The top bit of the first word marks a live player.
        set16(game::ram_player1, c.p1 ? 0x8000 : 0);
        set16(game::ram_player1 + 32, c.p1_power);
        set16(game::ram_player2, c.p2 ? 0x8000 : 0);
        set16(game::ram_player2 + 32, c.p2_power);
        set8(0x102557, 5);
        gunship();
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(part(0) + 24), c.hp) << c.p1 << c.p1_power << c.p2 << c.p2_power;
        EXPECT_EQ(ram8(task() + 25), 0xFE) << "3 - 5 wraps";
        EXPECT_EQ(ram32(task() + 54), 0x012600u + 28);
    }
}

TEST_F(TwinMuzzleGunship, RunFiresTwoBurstsThenFinishesEverySecondFrameAndPauses) {
    gunship(0, 3);
    aim_at(0x44);
    ASSERT_TRUE(frame());
    std::vector<uint16_t> codes;
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(frame());
        codes.push_back(ram16(part(0) + 12));
    }
    // Starting from 0x9060, each code lasts two frames and is 9 above the last; the step after
    // 0x907B returns to the resting code 0x9021.
    EXPECT_EQ(codes, (std::vector<uint16_t>{0x9069, 0x9069, 0x9072, 0x9072, 0x907B, 0x907B, 0x9021}));
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 6u);
    // All three shots of a burst share the aimed direction 0x44 and differ in the high word of d0:
    // 0, -2 and -4.
    const uint32_t d0[3] = {0x00000005, 0xFFFE0005, 0xFFFC0005};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(shots[i].d0, d0[i % 3]) << i;
        EXPECT_EQ(shots[i].d1 & 0xFF, 0x44u);
        EXPECT_EQ(shots[i].d2, i < 3 ? 0x2C001A00u : 0x2C002200u) << "two muzzles 0x800 apart";
    }
    EXPECT_EQ(ram8(task() + 24), 3) << "the pause";
    frames(3);
    EXPECT_EQ(ram8(task() + 24), 0);
    EXPECT_EQ(ram16(part(0) + 12), 0x9021);
    // The run ended on a step, so the delay of 1 was loaded but did not count during the pause. It
    // uses up this frame, and the next one steps to 0x902A.
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 12), 0x9021) << "the step timer kept its count";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 12), 0x902A) << "the next run";
}

TEST_F(TwinMuzzleGunship, NoPlayerSkipsABurstAndOutsideTheBoxSkipsBoth) {
    gunship(0, 3, 0x9069);
    ASSERT_TRUE(frame());
    no_player();
    frames(2);
    // The code still moved on from 0x9069, so the missing player holds back the shots and not the
    // run.
    EXPECT_EQ(ram16(part(0) + 12), 0x9072);
    EXPECT_TRUE(calls_of(kFireBullet).empty());
    fresh_machine();
    gunship(0, 3, 0x9069);
    ASSERT_TRUE(frame());
    // Offset 4 is axis B, so this moves the gunship sideways out of the firing box while axis A
    // stays at 0x3000.
    set16(part(0) + 4, 0x3A00);
    frames(2);
    EXPECT_TRUE(calls_of(kFireBullet).empty());
}

TEST_F(TwinMuzzleGunship, ARunEndingOutsideTheBandOrALongPauseStopsTheCycle) {
    // From 0x907B the very next step ends the run, so the position set below is the one in force
    // at its end.
    gunship(0, 3, 0x907B);
    ASSERT_TRUE(frame());
    set16(part(0) + 2, 0x1B00);
    frames(2);
    EXPECT_EQ(ram16(part(0) + 12), 0x9021);
    EXPECT_EQ(ram8(task() + 24), 0xFF) << "stopped for good";
    set16(part(0) + 2, 0x3000);
    // 300 frames is longer than any byte countdown, so a pause that merely counted down from 0xFF
    // would have run out by now.
    frames(300);
    EXPECT_EQ(ram16(part(0) + 12), 0x9021);
    // A pause length of 0x80 or more (here 0x02 - 4 wraps) also stops it.
    fresh_machine();
    set8(0x102557, 4);
    gunship(0, 2, 0x907B);
    frames(3);
    EXPECT_EQ(ram8(task() + 24), 0xFE);
    frames(300);
    EXPECT_EQ(ram16(part(0) + 12), 0x9021);
}

TEST_F(TwinMuzzleGunship, HeldFireOrFreezeHoldsTheRun) {
    gunship(0, 3);
    ASSERT_TRUE(frame());
    set16(0x102422, 10);
    // Five free frames would have brought the code to 0x907B, so an unchanged 0x9060 shows that
    // the run was held.
    frames(5);
    EXPECT_EQ(ram16(part(0) + 12), 0x9060);
    set16(0x102422, 0);
    set16(game::ram_freeze, 1);
    frames(5);
    EXPECT_EQ(ram16(part(0) + 12), 0x9060);
}

TEST_F(TwinMuzzleGunship, ColoursFlashAndBlinkWhenLow) {
    gunship(0x40);
    ASSERT_TRUE(frame());
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x3D);
    hit();
    ASSERT_TRUE(frame());
    // A second hit on the frame right after a flash shows the normal colour 0x23, so steady fire
    // flickers instead of holding 0x3D.
    EXPECT_EQ(ram8(part(0) + 10), 0x23);
    set16(part(0) + 24, 0x39);
    // The counter advances before it is tested: 0x0F becomes 0x10, and 0x10 & 0x0E is 0. Two
    // frames later it is 0x12, which gives 2 and the normal colour.
    set16(game::ram_frame_counter, 0x000F);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x1E) << "blinks on (counter & 0x0E) == 0";
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x3D) << "a hit while blinking flashes";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x23);
}

TEST_F(TwinMuzzleGunship, TwoStagedSpritesAndAShadowExceptOnTheFourthStage) {
    gunship(0x40);
    ASSERT_TRUE(frame());
    for (int stage : {0, 3}) {
        set16(game::ram_stage_number, static_cast<uint16_t>(stage));
        int shadows = 0;
        // Shadows are drawn on alternate frames, so two frames show exactly one wherever the stage
        // has them.
        for (int f = 0; f < 2; ++f) {
            ASSERT_TRUE(frame());
            auto s = staged_d4();
            ASSERT_EQ(s.size(), 2u);
            EXPECT_EQ(s[0], (fixture::SpriteOut{0x3000, 0x1E00, 0x2300, 0x9060, 0x0303}));
            EXPECT_EQ(s[1], (fixture::SpriteOut{0x2201, 0x1A00, 0x2300, 0x9084, 0x0202}))
                << "position long - 0x0DFF0400";
            for (const auto& d0 : staged_d0()) {
                EXPECT_EQ(d0, (fixture::SpriteOut{0x1800, 0x2200, 0x3C30, 0x9094, 0x0302}));
                ++shadows;
            }
        }
        EXPECT_EQ(shadows, stage == 3 ? 0 : 1) << stage;
    }
}

TEST_F(TwinMuzzleGunship, KillScoresSpawnsAndLeavesTheWreckLower) {
    const struct {
        uint16_t pool_level, stage;
        uint32_t pool_count;
        size_t effects;
    } cases[] = {{1, 0, 6, 2}, {0, 0, 11, 2}, {1, 3, 6, 2 + 6}};
    for (const auto& c : cases) {
        fresh_machine();
        set16(game::ram_pool_level, c.pool_level);
        gunship(0x40);
        ASSERT_TRUE(frame());
        set16(game::ram_stage_number, c.stage);
        // 0xFFFF is -1, so the hit finds the hit points already below zero and the next frame is
        // the kill.
        set16(part(0) + 24, 0xFFFF);
        hit(0, 0x08);
        ASSERT_TRUE(frame());
        ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
        EXPECT_EQ(calls_of(kScoreKill)[0].d0 & 0xFF, 0x40u);
        ASSERT_EQ(calls_of(kSpawnPool).size(), 1u);
        EXPECT_EQ(calls_of(kSpawnPool)[0].d2 & 0xFFFF, c.pool_count);
        EXPECT_EQ(calls_of(kSpawnFragments)[0].d0, 0x00020000u);
        auto effects = calls_of(kEffectSpawn);
        ASSERT_EQ(effects.size(), c.effects);
        const auto& a = effects[c.effects - 2];
        const auto& b = effects[c.effects - 1];
        EXPECT_EQ(a.d2, 0x26001E00u);
        EXPECT_EQ(a.d3, 0x00180000u);
        EXPECT_EQ(a.block_long(12), 0x30FF2301u);
        EXPECT_EQ(a.block_long(26), 0x80220004u);
        EXPECT_EQ(b.block_word(4), 0x0C00);
        EXPECT_EQ(b.block_long(26), 0x80230008u);
        if (c.stage == 3) {
            EXPECT_EQ(effects[0].pos >> 16, 0x3000u);
            EXPECT_EQ(effects[3].pos >> 16, 0x2600u) << "the second triple 0xA00 lower";
        }
        // The wreck drops 0xA00 on axis A, 0x3000 - 0xA00 = 0x2600, the same place as the first of
        // the two closing effects.
        EXPECT_EQ(ram16(part(0) + 2), 0x2600);
        EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0x80) << "dying";
    }
}

}  // namespace
