// The small one-part flyers on the enemy harness: inits (work block,
// difficulty, stage hit points), the aimed shot and its timing, the hit
// colours and the kill, the frames by direction, the muzzle of the types
// that aim with their frame, and the turret flyers' stop and leave.
#include "game/enemies/first_range/small_flyers.routines.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x10;
constexpr uint32_t kMuzzles = 0x00CBA4;

class SmallFlyers : public fixture::EnemyTest {
protected:
    // Type 0xC9EA: speed 1, heading 0x10, muzzle index 8 from the template.
    void c9ea(uint16_t work_fire = 0x0305, uint16_t hp = 2) {
        place_type(kType, 0x00C9EA, 0, 0x00CA86);
        rom_parts(0x00CA60, {{.hp = hp, .w28 = 0x0008}});
        rom_words(0x00CA58, {0x0000, work_fire, 0x0000, 0x0000});
        rom_long(kMuzzles + 8, 0x0100FF00);
        placement(0x3000, 0x1E00, {0xC0, 1, 0x10, 0});
        spawn(kType);
    }
    // The frames (1-based) on which a bullet was fired.
    std::vector<int> shot_frames(int n) {
        std::vector<int> out;
        for (int f = 1; f <= n; ++f) {
            size_t before = calls_of(kFireBulletPlain).size();
            EXPECT_TRUE(frame());
            if (calls_of(kFireBulletPlain).size() > before) out.push_back(f);
        }
        return out;
    }
};

TEST_F(SmallFlyers, InitTakesWorkBlockDifficultyAndStageHitPoints) {
    const struct {
        uint16_t stage_id, stage_number;
        uint8_t difficulty;
        uint16_t hp;
        uint8_t reload;
    } cases[] = {{0, 0, 2, 2, 3}, {2, 0, 0, 21, 5}, {2, 1, 0, 2, 5}, {1, 0, 7, 2, 0xFE}};
    for (const auto& c : cases) {
        fresh_machine();
        set16(game::ram_stage_id, c.stage_id);
        set16(game::ram_stage_number, c.stage_number);
        set8(0x102557, c.difficulty);
        c9ea();
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(part(0) + 24), c.hp) << c.stage_id << "/" << c.stage_number;
        EXPECT_EQ(ram8(task() + 24), 3);
        EXPECT_EQ(ram8(task() + 25), c.reload) << "the difficulty wraps";
        EXPECT_EQ(ram32(task() + 54), 0x00CA60u + 28) << "end of the template";
        EXPECT_EQ(ram16(part(0) + 2), 0x3010) << "one movement step at init";
    }
}

TEST_F(SmallFlyers, AimedShotEveryReloadPlusOneFramesFromTheMuzzle) {
    c9ea();
    aim_at(0x2A);
    // First after (+24) + 1 per-frame runs, then every (+25) + 1 frames.
    EXPECT_EQ(shot_frames(13), (std::vector<int>{5, 11}));
    auto shots = calls_of(kFireBulletPlain);
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots[0].d0, 7u);
    EXPECT_EQ(shots[0].d1 & 0xFF, 0x2Au);
    EXPECT_EQ(shots[0].d3, 0u);
    EXPECT_EQ(shots[0].d2, (0x3050u + 0x0100) << 16 | (0x1E00 - 0x0100)) << "position plus muzzle entry 8";
    // Without a live player the countdown still reloads but nothing flies.
    clear_calls();
    no_player();
    EXPECT_TRUE(shot_frames(8).empty());
    EXPECT_EQ(ram8(task() + 24), 1) << "reloaded at frame 17, four frames ago";
}

TEST_F(SmallFlyers, HitsAlternateTheColourAndANegativeValueKills) {
    c9ea(0x3030, 0);
    ASSERT_TRUE(frame());
    const uint8_t expected[] = {0x3D, 0x20, 0x3D};
    for (uint8_t colour : expected) {
        hit();
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram8(part(0) + 10), colour);
    }
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x20) << "a frame without a hit";
    EXPECT_TRUE(calls_of(kScoreKill).empty()) << "hit points 0 do not kill";
    EXPECT_EQ(calls_of(kScoreHit).size(), 3u);
    set16(part(0) + 24, 0xFFFF);
    hit();
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x20u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d1, 0x10u);
    EXPECT_EQ(ram8(part(0) + 26), 1 + 8) << "flies on faster";
    EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0x80) << "dying";
    int n = 0;
    while (alive() && n < 10) {
        ASSERT_TRUE(frame());
        ++n;
    }
    EXPECT_EQ(n, 3) << "the death animation ends it";
}

TEST_F(SmallFlyers, FramesByDirection) {
    c9ea();
    ASSERT_TRUE(frame());
    const struct {
        uint8_t dir;
        uint16_t code;
        bool mirrored;
        uint16_t step;
    } cases[] = {{0x00, 0x8101, false, 0},
                 {0x20, 0x8141, false, 0x20},
                 {0x21, 0x8141, true, 0x20},
                 {0x3F, 0x8105, true, 0x02},
                 {0x11, 0x8125, false, 0x12}};
    for (const auto& c : cases) {
        set16(part(0) + 10, 0x200C);
        m68k_regs.d[1] = c.dir;
        m68k_regs.a[5] = task();
        m68k_regs.a[6] = part(0);
        ASSERT_TRUE(run_routine(&game::enemy_group1_frame_from_dir));
        EXPECT_EQ(ram16(part(0) + 12), c.code) << int(c.dir);
        EXPECT_EQ(ram8(part(0) + 11), c.mirrored ? 0x04 : 0x00) << int(c.dir);
        EXPECT_EQ(ram16(part(0) + 28), c.step) << int(c.dir);
    }
}

TEST_F(SmallFlyers, BodyInTheStagedListAndAShadowEveryOtherFrame) {
    c9ea();
    ASSERT_TRUE(frame());
    int shadows = 0;
    for (int f = 0; f < 4; ++f) {
        ASSERT_TRUE(frame());
        ASSERT_EQ(staged_d4().size(), 1u);
        EXPECT_EQ(staged_d4()[0].a, ram16(part(0) + 2));
        shadows += static_cast<int>(staged_d0().size());
    }
    EXPECT_EQ(shadows, 2);
}

// Type 0xCC2A stops on its script, then aims with its frame; its muzzle is
// the one of the direction shown (a multiple of 4), not a stale register.
TEST_F(SmallFlyers, ScriptedFlyerFiresFromTheMuzzleOfItsDirection) {
    place_type(kType, 0x00CC2A, 0, 0x00CCA6);
    rom_parts(0x00CC80, {{}});
    rom_words(0x00CC76, {0x0000, 0x0000, 0x0000, 0x0001, 0x0000});  // one turn step
    rom_long(kMuzzles + 0x24, 0x02000300);
    placement(0x3000, 0x1E00, {0x50, 0});
    spawn(kType);
    aim_at(0x11);
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 30), 1) << "free flight once the stop is seen in view";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 28) % 4, 0);
    auto shots = calls_of(kFireBulletPlain);
    ASSERT_FALSE(shots.empty());
    uint16_t index = ram16(part(0) + 28);
    uint32_t entry = index == 0x24 ? 0x02000300u : 0;
    EXPECT_EQ(shots.back().d2, (0x3000u + (entry >> 16)) << 16 | ((0x1E00 + entry) & 0xFFFF)) << std::hex << index;
}

// Type 0xD1F2 decelerates without testing for 0 first: a speed of 0 wraps.
TEST_F(SmallFlyers, DeceleratingFlyerWrapsASpeedOfZeroTo255) {
    place_type(kType, 0x00D1F2, 0, 0x00D2A2);
    rom_parts(0x00D286, {{}});
    rom_words(0x00D27C, {0x0000, 0x0505, 0x0000, 0x0000, 0x0000});
    placement(0x3000, 0x1E00, {0x10, 0});
    spawn(kType);
    frames(2);
    EXPECT_EQ(ram8(part(0) + 26), 255);
    EXPECT_EQ(ram16(task() + 28), 0) << "no stop";
}

// Type 0xCD82 slows down, fires once more and turns to leave.
TEST_F(SmallFlyers, TurretFlyerStopsFiresOnceMoreAndLeaves) {
    place_type(kType, 0x00CD82, 0, 0x00CE48);
    rom_parts(0x00CE22, {{}});
    rom_bytes(0x00CE16, {0, 0, 0x40, 0x40, 0, 0, 0, 0, 0, 0, 0, 0});
    placement(0x3000, 0x1E00, {0xC0, 1, 0x00, 0});
    set16(0x10257C, 0x100);
    spawn(kType);
    aim_at(0x08);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 34), 0x20) << "reverse heading";
    int stop_frame = 0;
    for (int f = 2; f < 30 && !stop_frame; ++f) {
        ASSERT_TRUE(frame());
        if (ram8(task() + 29)) stop_frame = f;
    }
    ASSERT_NE(stop_frame, 0);
    EXPECT_EQ(calls_of(kFireBulletPlain).size(), 1u) << "the last shot before leaving";
    EXPECT_EQ(ram8(part(0) + 27), ram8(task() + 35)) << "heading := turret";
    // Kept as the game does it: a difference below 0x20 turns by -2.
    EXPECT_EQ(ram8(task() + 28), 0xFE);
    frames(12);
    EXPECT_GE(ram8(part(0) + 26), 2) << "speeding up";
    EXPECT_EQ(calls_of(kFireBulletPlain).size(), 1u) << "no shots while leaving";
}

}  // namespace
