// The small flyers with a turret (0xCD82, 0xCFFC, 0xD1F2, 0xD3E6, 0xD542) on
// the enemy harness: slowing down, the stop, the last shot and the leave,
// the homing steps, the burst along the stopped turret and the scripted
// flyer's shots from its turret.
#include "game/library/records.h"
#include "tests/game/enemies/first_range/small_flyers_fixture.h"

namespace {

using namespace small_flyers_test;

class TurretFlyers : public SmallFlyerTest {};

// Type 0xD1F2 decelerates without testing for 0 first: a speed of 0 wraps.
TEST_F(TurretFlyers, DeceleratingFlyerWrapsASpeedOfZeroTo255) {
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
TEST_F(TurretFlyers, TurretFlyerStopsFiresOnceMoreAndLeaves) {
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

// Type 0xCFFC slows to a stop, takes it when the fire countdown of 16 runs
// out (one last shot), then speeds up by 2 to 32 and homes on the player
// for its homing steps, the first after 49 frames.
TEST_F(TurretFlyers, SlowingFlyerStopsThenSpeedsUpAndHomesForItsSteps) {
    flyer(0x00CFFC, 0x00D084, 0x00D068, {.speed = 1}, 0x00D05A, {0, 0, 0x40, 0x40, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2},
          {0x10, 0});
    aim_at(0x18);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 28), 0x10) << "turret := heading";
    held_frame();
    EXPECT_EQ(ram8(part(0) + 26), 0);
    EXPECT_EQ(ram8(task() + 24), 15) << "16 at the stop, counted down";
    for (int f = 2; f <= 16; ++f) held_frame();
    EXPECT_EQ(ram8(task() + 29), 0) << "still approaching";
    EXPECT_TRUE(calls_of(kFireBulletPlain).empty());
    held_frame();  // frame 17: the countdown runs out
    EXPECT_EQ(ram8(task() + 29), 1);
    ASSERT_EQ(calls_of(kFireBulletPlain).size(), 1u) << "the last shot";
    EXPECT_EQ(ram8(part(0) + 27), 0x18) << "heading := turret";
    EXPECT_EQ(ram8(task() + 26), 0x30);
    aim_at(0x1C);
    std::vector<int> speeds, headings;
    for (int f = 18; f <= 70; ++f) {
        held_frame();
        speeds.push_back(ram8(part(0) + 26));
        headings.push_back(ram8(part(0) + 27));
    }
    auto at = [](const std::vector<int>& v, int f) { return v[static_cast<size_t>(f - 18)]; };
    EXPECT_EQ(at(speeds, 18), 2) << "the first speed step at once";
    EXPECT_EQ(at(speeds, 20), 2);
    EXPECT_EQ(at(speeds, 21), 4);
    EXPECT_EQ(at(speeds, 63), 32);
    EXPECT_EQ(at(speeds, 70), 32) << "no further";
    EXPECT_EQ(at(headings, 65), 0x18);
    EXPECT_EQ(at(headings, 66), 0x19) << "first homing step 49 frames after the stop";
    EXPECT_EQ(at(headings, 67), 0x19);
    EXPECT_EQ(at(headings, 68), 0x1A);
    EXPECT_EQ(at(headings, 70), 0x1A) << "homing steps used up";
    EXPECT_EQ(ram16(task() + 34), 0);
    EXPECT_EQ(ram16(part(0) + 12), 0x8135) << "the sprite follows the heading";
    EXPECT_EQ(calls_of(kFireBulletPlain).size(), 1u) << "no shots while leaving";
}

// Type 0xD542 holds fire while it slows, then fires its burst along the
// frozen turret every (+25) + 1 frames, a shot outside the firing box
// counting as spent, and leaves.
TEST_F(TurretFlyers, StoppedFlyerFiresItsBurstAlongTheTurretThenLeaves) {
    flyer(0x00D542, 0x00D5D8, 0x00D5B2, {.speed = 2}, 0x00D5A6, {0, 3, 0, 2, 0, 3, 0, 0, 0, 0, 0, 0}, {0x10, 0});
    rom_long(kMuzzles + 0x44, 0x01000200);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 34), 0x30) << "reverse heading";
    EXPECT_EQ(ram8(task() + 35), 0x20) << "turret aimed at init";
    aim_at(0x28);
    held_frame();
    EXPECT_EQ(ram8(part(0) + 26), 1);
    EXPECT_TRUE(calls_of(kFireBulletPlain).empty()) << "no shots while slowing";
    held_frame();  // frame 2: the stop and the first burst shot
    EXPECT_EQ(ram8(task() + 29), 1);
    EXPECT_EQ(ram8(part(0) + 27), 0x22) << "heading := turret";
    EXPECT_EQ(ram8(task() + 28), 0xFE);
    ASSERT_EQ(calls_of(kFireBulletPlain).size(), 1u);
    EXPECT_EQ(calls_of(kFireBulletPlain)[0].d1 & 0xFF, 0x22u) << "along the turret, not at the player";
    EXPECT_EQ(calls_of(kFireBulletPlain)[0].d2, 0x31102000u) << "moved once more before stopping";
    held_frame();
    held_frame();
    set16(part(0) + 2, 0x5800);  // in view, outside the firing box
    ASSERT_TRUE(frame());        // frame 5
    EXPECT_EQ(calls_of(kFireBulletPlain).size(), 1u);
    EXPECT_EQ(ram8(task() + 23), 1) << "the suppressed shot is spent";
    for (int f = 6; f <= 8; ++f) held_frame();
    EXPECT_EQ(calls_of(kFireBulletPlain).size(), 2u);
    EXPECT_EQ(ram8(task() + 23), 0);
    EXPECT_EQ(ram8(part(0) + 26), 0) << "still stopped during the burst";
    held_frame();  // frame 9: the leave step
    EXPECT_EQ(ram8(part(0) + 26), 1);
    for (int f = 10; f <= 56; ++f) held_frame();
    EXPECT_EQ(ram8(part(0) + 27), 0x22);
    held_frame();  // frame 57: 49 frames into the leave
    EXPECT_EQ(ram8(part(0) + 27), 0x20) << "turning by -2";
    EXPECT_EQ(ram8(task() + 35), 0x22) << "the turret stays";
    EXPECT_EQ(calls_of(kFireBulletPlain).size(), 2u);
}

// Type 0xD3E6: no movement step at init; follows its script, turns its
// turret every frame and fires at the player from the turret's muzzle.
TEST_F(TurretFlyers, ScriptedTurretFlyerInitAndItsShotsFromTheTurret) {
    const struct {
        uint16_t stage_id, stage_number;
        uint8_t difficulty;
        bool player;
        uint16_t hp;
        uint8_t countdown, reload, turret;
    } inits[] = {{0, 0, 2, true, 2, 3, 3, 0x2C}, {2, 0, 0, true, 21, 9, 5, 0x2C}, {2, 1, 7, false, 2, 9, 0xFE, 0x20}};
    for (const auto& c : inits) {
        fresh_machine();
        set16(game::ram_stage_id, c.stage_id);
        set16(game::ram_stage_number, c.stage_number);
        set8(0x102557, c.difficulty);
        flyer(0x00D3E6, 0x00D45C, 0x00D440, {.hp = 2, .speed = 1}, 0x00D43A, {0, 0, 3, 5, 0, 0}, {0x10, 0});
        aim_at(0x2C);
        if (!c.player) no_player();
        ASSERT_TRUE(frame());
        SCOPED_TRACE(testing::Message() << c.stage_id << "/" << c.stage_number);
        EXPECT_EQ(ram16(part(0) + 24), c.hp);
        EXPECT_EQ(ram8(task() + 24), c.countdown);
        EXPECT_EQ(ram8(task() + 25), c.reload);
        EXPECT_EQ(ram8(task() + 28), c.turret);
        EXPECT_EQ(ram16(part(0) + 2), 0x3000) << "no movement step at init";
    }

    fresh_machine();
    flyer(0x00D3E6, 0x00D45C, 0x00D440, {.speed = 1}, 0x00D43A, {0, 0, 1, 2, 0, 0}, {0x10, 0});
    rom_long(kMuzzles + 0x44, 0x01000200);
    ASSERT_TRUE(frame());
    aim_at(0x24);
    EXPECT_EQ(shot_frames(8), (std::vector<int>{2, 5, 8}));
    auto shots = calls_of(kFireBulletPlain);
    EXPECT_EQ(shots[0].d1 & 0xFF, 0x24u) << "at the player";
    EXPECT_EQ(shots[0].d2, (0x3020u + 0x100) << 16 | 0x2000) << "from turret 0x21, before this frame's turn";
    EXPECT_EQ(ram16(part(0) + 2), 0x3080) << "the script moves it every frame";
    EXPECT_EQ(ram8(task() + 28), 0x24);
    EXPECT_EQ(ram16(part(0) + 12), 0x8101 + 0x38) << "mirrored frame of turret 0x24";
    // Frozen: no movement and no countdown, but the turret still turns.
    set16(game::ram_freeze, 1);
    aim_at(0x26);
    uint8_t countdown = ram8(task() + 24);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 2), 0x3080);
    EXPECT_EQ(ram8(task() + 24), countdown);
    EXPECT_EQ(ram8(task() + 28), 0x25);
    EXPECT_EQ(staged_d4().size(), 1u);
    // Without a live player the due shot is skipped and the turret stays.
    set16(game::ram_freeze, 0);
    no_player();
    clear_calls();
    EXPECT_TRUE(shot_frames(3).empty());
    EXPECT_EQ(ram8(task() + 28), 0x25);
}

}  // namespace
