// The small one-part flyers on the enemy harness: inits (work block,
// difficulty, stage hit points), the aimed shot and its timing, the hit
// colours and the kill, the frames by direction, the muzzle of the types
// that aim with their frame, and the turret flyers' stop and leave.
#include "game/enemies/first_range/first_range_records.h"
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
    // A flyer of any of the eight types: its template, work bytes and script.
    void flyer(uint32_t count, uint32_t per_frame, uint32_t parts, const fixture::PartSpec& spec, uint32_t work,
               const std::vector<uint8_t>& work_bytes, std::initializer_list<uint8_t> script) {
        place_type(kType, count, 0, per_frame);
        rom_parts(parts, {spec});
        rom_bytes(work, work_bytes);
        placement(0x3000, 0x1E00, script);
        spawn(kType);
    }
    // One frame with the part held at axis A 0x3000 (inside every test
    // area), so that a fast flyer does not leave the view.
    void held_frame() {
        set16(part(0) + 2, 0x3000);
        ASSERT_TRUE(frame());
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

// Every init of the family begins with the inhibit guard: an inhibited
// flyer is gone after its first frame, whichever type it is.
TEST_F(SmallFlyers, EveryInitDeletesItsFlyerWhileSpawningIsInhibited) {
    const struct {
        uint32_t count, per_frame, parts;
    } types[] = {{0x00C9EA, 0x00CA86, 0x00CA60}, {0x00CC2A, 0x00CCA6, 0x00CC80}, {0x00D706, 0x00D77A, 0x00D75E},
                 {0x00CD82, 0x00CE48, 0x00CE22}, {0x00CFFC, 0x00D084, 0x00D068}, {0x00D1F2, 0x00D2A2, 0x00D286},
                 {0x00D3E6, 0x00D45C, 0x00D440}, {0x00D542, 0x00D5D8, 0x00D5B2}};
    for (const auto& t : types) {
        for (uint16_t inhibit : {0, 1}) {
            fresh_machine();
            set16(game::ram_enemy_inhibit, inhibit);
            place_type(kType, t.count, 0, t.per_frame);
            rom_parts(t.parts, {{.hp = 7}});
            spawn(kType);
            ASSERT_TRUE(frame()) << std::hex << t.count;
            EXPECT_EQ(alive(), inhibit == 0) << std::hex << t.count;
            if (inhibit) {
                EXPECT_EQ(ram16(game::ram_part_pool_a), 0) << "its part is free again";
            } else {
                EXPECT_EQ(ram16(part(0) + 24), 7) << "template copied";
                ASSERT_TRUE(frame()) << "the per-frame routine runs";
                EXPECT_TRUE(alive());
            }
        }
    }
}

// Type 0xC9EA turns its heading one step toward the player every
// (+27) + 1 frames until its turn steps run out, and its frame and muzzle
// follow the heading.
TEST_F(SmallFlyers, BodyTurnsForItsTurnStepsAndFiresFromTheNewMuzzle) {
    place_type(kType, 0x00C9EA, 0, 0x00CA86);
    rom_parts(0x00CA60, {{.hp = 2}});
    rom_words(0x00CA58, {0x0000, 0x3030, 0x0002, 0x0003});  // turn every 3 frames, 3 steps
    placement(0x3000, 0x1E00, {0xC0, 0, 0x10, 0});
    spawn(kType);
    aim_at(0x20);
    ASSERT_TRUE(frame());
    std::vector<int> headings;
    for (int f = 0; f < 10; ++f) {
        ASSERT_TRUE(frame());
        headings.push_back(ram8(part(0) + 27));
    }
    EXPECT_EQ(headings, (std::vector<int>{0x11, 0x11, 0x11, 0x12, 0x12, 0x12, 0x13, 0x13, 0x13, 0x13}));
    EXPECT_EQ(ram16(task() + 28), 0) << "no steps left";
    EXPECT_EQ(ram16(part(0) + 12), 0x8101 + 0x28);
    EXPECT_EQ(ram16(part(0) + 28), 0x28) << "muzzle index of heading 0x13";

    // One turn each, with the shot on the same frame: the muzzle index is
    // that of the unmirrored heading, the frame the mirrored one.
    const struct {
        uint8_t heading, aim, turned;
        uint16_t code;
        bool mirrored;
        uint16_t muzzle;
    } cases[] = {{0x30, 0x2F, 0x2F, 0x8121, true, 0x60},
                 {0x3F, 0x00, 0x00, 0x8101, false, 0x00},
                 {0x1F, 0x20, 0x20, 0x8141, false, 0x40},
                 {0x20, 0x21, 0x21, 0x813D, true, 0x44}};
    for (const auto& c : cases) {
        fresh_machine();
        place_type(kType, 0x00C9EA, 0, 0x00CA86);
        rom_parts(0x00CA60, {{.attr = 0x2008, .hp = 2}});
        rom_words(0x00CA58, {0x0000, 0x0030, 0x0000, 0x0001});  // fire now, one turn now
        rom_long(kMuzzles + c.muzzle, 0x03000400);
        placement(0x3000, 0x1E00, {0xC0, 0, c.heading, 0});
        spawn(kType);
        aim_at(c.aim);
        frames(2);
        SCOPED_TRACE(testing::Message() << std::hex << int(c.heading));
        EXPECT_EQ(ram8(part(0) + 27), c.turned);
        EXPECT_EQ(ram16(part(0) + 12), c.code);
        EXPECT_EQ(ram8(part(0) + 11), c.mirrored ? 0x04 : 0x00) << "flip bits cleared first";
        EXPECT_EQ(ram16(part(0) + 28), c.muzzle);
        ASSERT_EQ(calls_of(kFireBulletPlain).size(), 1u);
        EXPECT_EQ(calls_of(kFireBulletPlain)[0].d2, 0x33002200u);
    }
}

// Type 0xD706 follows its script until it stops in view, then flies by
// heading and turns its body; its turret tracks the player in both phases
// and gives the sprite and the muzzle.
TEST_F(SmallFlyers, ScriptedTurretFlyerSwitchesToFreeFlightAndTurns) {
    place_type(kType, 0x00D706, 0, 0x00D77A);
    rom_parts(0x00D75E, {{.speed = 1}});
    rom_bytes(0x00D754, {0, 0, 2, 0x30, 0, 0, 0, 2, 0});  // first shot on the third frame, 2 turn steps
    rom_long(kMuzzles + 0x48, 0x01000200);
    placement(0x3000, 0x1E00, {0x10, 2, 0x50, 0});  // two frames at 0x10, then stopped
    spawn(kType);
    aim_at(0x20);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 31), 0x20) << "turret aimed at init";
    EXPECT_EQ(ram16(part(0) + 2), 0x3000) << "no movement step at init";
    aim_at(0x24);
    const struct {
        uint16_t a;
        uint8_t heading, free, turret;
        uint16_t turns;
    } expected[] = {{0x3010, 0x10, 0, 0x21, 2},
                    {0x3020, 0x10, 0, 0x22, 2},
                    {0x3020, 0x11, 1, 0x23, 1},  // the stop: heading 0x50 - 0x40, then a turn
                    {0x3030, 0x12, 1, 0x24, 0},
                    {0x3040, 0x12, 1, 0x24, 0}};
    for (const auto& e : expected) {
        ASSERT_TRUE(frame());
        SCOPED_TRACE(testing::Message() << std::hex << e.a);
        EXPECT_EQ(ram16(part(0) + 2), e.a);
        EXPECT_EQ(ram8(part(0) + 27), e.heading);
        EXPECT_EQ(ram8(task() + 30), e.free);
        EXPECT_EQ(ram8(task() + 31), e.turret);
        EXPECT_EQ(ram16(task() + 28), e.turns);
        // The frame of the turret: directions above 0x20 mirrored.
        EXPECT_EQ(ram16(part(0) + 12), 0x8101 + static_cast<uint8_t>(-e.turret));
        EXPECT_EQ(ram8(part(0) + 11) & 0x04, 0x04);
    }
    auto shots = calls_of(kFireBulletPlain);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].d1 & 0xFF, 0x24u);
    EXPECT_EQ(shots[0].d2, 0x31202000u) << "from the muzzle of turret 0x23";
}

// Type 0xCFFC slows to a stop, takes it when the fire countdown of 16 runs
// out (one last shot), then speeds up by 2 to 32 and homes on the player
// for its homing steps, the first after 49 frames.
TEST_F(SmallFlyers, SlowingFlyerStopsThenSpeedsUpAndHomesForItsSteps) {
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
TEST_F(SmallFlyers, StoppedFlyerFiresItsBurstAlongTheTurretThenLeaves) {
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

// The shared leave step, run on its own: the speed step up to 28 and the
// turn in steps of the turn byte, masked even.
TEST_F(SmallFlyers, LeaveStepSpeedsUpAndTurnsTowardTheReverseHeading) {
    const struct {
        uint8_t speed, count, turn_count, step, heading, target;
        uint16_t done;
        uint8_t speed_after, count_after, turn_count_after, heading_after;
        uint16_t done_after, code;
        bool mirrored;
    } cases[] = {
        {28, 0, 5, 2, 0x10, 0x30, 0, 28, 0, 4, 0x10, 0, 0x8121, false},  // at full speed
        {5, 0, 5, 2, 0x10, 0x30, 0, 6, 4, 4, 0x10, 0, 0x8121, false},    // a speed step
        {5, 2, 5, 2, 0x10, 0x30, 0, 5, 1, 4, 0x10, 0, 0x8121, false},    // counting
        {5, 2, 0, 2, 0x10, 0x12, 0, 5, 1, 3, 0x12, 1, 0x8125, false},    // turned onto the target
        {5, 2, 0, 2, 0x10, 0x13, 0, 5, 1, 3, 0x12, 0, 0x8125, false},    // an odd target is never met
        {5, 2, 0, 2, 0x3F, 0x30, 0, 5, 1, 3, 0x00, 0, 0x8101, false},    // wraps, masked even
        {5, 2, 0, 0xFE, 0x01, 0x30, 0, 5, 1, 3, 0x3E, 0, 0x8105, true},  // turning down
        {5, 2, 5, 2, 0x10, 0x30, 1, 5, 1, 5, 0x10, 1, 0x8121, false},    // turn done: no turning
    };
    for (const auto& c : cases) {
        fresh_machine();
        flyer(0x00D542, 0x00D5D8, 0x00D5B2, {}, 0x00D5A6, std::vector<uint8_t>(12, 0), {0x40, 0});
        ASSERT_TRUE(frame());
        set8(part(0) + 26, c.speed);
        set8(task() + 32, c.count);
        set8(task() + 33, 4);
        set8(task() + 26, c.turn_count);
        set8(task() + 27, 3);
        set8(task() + 28, c.step);
        set16(task() + 30, c.done);
        set8(task() + 34, c.target);
        set8(part(0) + 27, c.heading);
        m68k_regs.a[5] = task();
        m68k_regs.a[6] = part(0);
        ASSERT_TRUE(run_routine(&game::enemy_group1_leave_step));
        SCOPED_TRACE(testing::Message() << std::hex << int(c.speed) << "/" << int(c.heading) << "/" << int(c.target));
        EXPECT_EQ(ram8(part(0) + 26), c.speed_after);
        EXPECT_EQ(ram8(task() + 32), c.count_after);
        EXPECT_EQ(ram8(task() + 26), c.turn_count_after);
        EXPECT_EQ(ram8(part(0) + 27), c.heading_after);
        EXPECT_EQ(ram16(task() + 30), c.done_after);
        EXPECT_EQ(ram16(part(0) + 12), c.code);
        EXPECT_EQ(ram8(part(0) + 11) & 0x04, c.mirrored ? 0x04 : 0x00);
        EXPECT_EQ(staged_d4().size(), 1u) << "drawn";
    }
}

// Type 0xD3E6: no movement step at init; follows its script, turns its
// turret every frame and fires at the player from the turret's muzzle.
TEST_F(SmallFlyers, ScriptedTurretFlyerInitAndItsShotsFromTheTurret) {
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
