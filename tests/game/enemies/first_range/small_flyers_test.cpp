// The routines the small one-part flyers share, on the enemy harness: the
// stage hit points of the init, the aimed shot and its timing, the hit
// colours and the kill, the frames by direction, the body and shadow
// sprites, the inhibit guard of every init and the leave step.
#include "game/enemies/first_range/first_range_records.h"
#include "game/enemies/first_range/small_flyers.routines.h"
#include "game/library/records.h"
#include "tests/game/enemies/first_range/small_flyers_fixture.h"

namespace {

using namespace small_flyers_test;

// Runs small flyers in two ways. Most tests place one flyer, run whole frames and read back the
// part, the task and the recorded calls; two tests run one shared routine alone on registers and
// fields set by hand. The first frame after a spawn runs the init and one movement step but leaves
// the shot countdown alone, so timing is counted from the second. Recorded calls pile up over
// frames until cleared, which makes call counts depend on order. Case tables that spawn a flyer
// per case reset the machine first, so that no earlier flyer is left.
class SmallFlyers : public SmallFlyerTest {};

// The reload starts at 5 and the difficulty is subtracted as a byte: 5 - 2 = 3, while 5 - 7 =
// 0xFE. Hit points start at 2 and gain 19 in the case with stage id 2 and stage number 0; id 2
// with number 1 stays at 2.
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
        // Still the template value, because the init frame does not run the countdown.
        EXPECT_EQ(ram8(task() + 24), 3);
        EXPECT_EQ(ram8(task() + 25), c.reload) << "the difficulty wraps";
        EXPECT_EQ(ram32(task() + 54), 0x00CA60u + 28) << "end of the template";
        EXPECT_EQ(ram16(part(0) + 2), 0x3010) << "one movement step at init";
    }
}

// The countdown of 3 is untouched on frame 1, reads 2, 1, 0 after frames 2 to 4 and passes below
// zero on frame 5, which fires and reloads 5. Six frames later, on frame 11, the same happens
// again.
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
    // Five steps of 0x10 have been made by frame 5, so the shot starts from the position after
    // that frame's movement. The muzzle long 0x0100FF00 splits into +0x0100 on axis A and -0x0100
    // on axis B.
    EXPECT_EQ(shots[0].d2, (0x3050u + 0x0100) << 16 | (0x1E00 - 0x0100)) << "position plus muzzle entry 8";
    // Without a live player the countdown still reloads but nothing flies.
    clear_calls();
    // Frames 14 to 21 follow. The countdown runs out on frame 17 as before and reloads 5, and four
    // more frames bring it down to 1.
    no_player();
    EXPECT_TRUE(shot_frames(8).empty());
    EXPECT_EQ(ram8(task() + 24), 1) << "reloaded at frame 17, four frames ago";
}

TEST_F(SmallFlyers, HitsAlternateTheColourAndANegativeValueKills) {
    // With 0x30 in both fire bytes no shot falls due in the few frames run here. Hit points start
    // at 0, the lowest value that survives a hit.
    c9ea(0x3030, 0);
    ASSERT_TRUE(frame());
    // Hits on successive frames swap the two colours, so the result depends on the colour before
    // it and not just on the hit.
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
    // 0xFFFF is -1 as a signed word, the first value below the 0 that survived three hits above.
    set16(part(0) + 24, 0xFFFF);
    hit();
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x20u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d1, 0x10u);
    EXPECT_EQ(ram8(part(0) + 26), 1 + 8) << "flies on faster";
    EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0x80) << "dying";
    int n = 0;
    // The kill frame only starts the dying state, and the flyer stays for three more frames. The
    // limit of 10 ends the loop if it never goes away, and the check for 3 then fails.
    while (alive() && n < 10) {
        ASSERT_TRUE(frame());
        ++n;
    }
    EXPECT_EQ(n, 3) << "the death animation ends it";
}

// Directions above 0x20 are taken as 0x40 minus the direction and mirrored. The result is rounded
// up to even, and the code is 0x8101 plus twice that step: 0x3F gives 1, then 2, so 0x8105
// mirrored; 0x11 gives 0x12, so 0x8125.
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
        // Byte +11 starts at 0x0C so that both outcomes show: bit 0x04 is kept or cleared, and bit
        // 0x08 goes either way.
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
        // The sprite matches the position the part has after the frame, so drawing follows the
        // movement.
        EXPECT_EQ(staged_d4()[0].a, ram16(part(0) + 2));
        // Summed over four frames, the count is two whichever parity comes first.
        shadows += static_cast<int>(staged_d0().size());
    }
    EXPECT_EQ(shadows, 2);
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
        // The run with 0 is the control; without it a flyer that vanished for some other reason
        // would pass as inhibited.
        for (uint16_t inhibit : {0, 1}) {
            fresh_machine();
            set16(game::ram_enemy_inhibit, inhibit);
            place_type(kType, t.count, 0, t.per_frame);
            // The 7 is a marker: finding it at part +24 shows that the init read the template at
            // this type's own address.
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

// The shared leave step, run on its own: the speed step up to 28 and the
// turn in steps of the turn byte, masked even.
TEST_F(SmallFlyers, LeaveStepSpeedsUpAndTurnsTowardTheReverseHeading) {
    // The first columns are the state before the call, the "after" columns what it must leave. A
    // counter found at 0 acts and reloads, speed from +33 and turn from +27; above 0 it drops by
    // one. At speed 28 the speed counter is left alone. Turning adds the step and masks with 0x3E:
    // 0x3F + 2 = 0x41 gives 0x00, and 0x01 + 0xFE = 0xFF gives 0x3E.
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
        // The init has to run first, so that the task and part exist and it cannot overwrite the
        // values set below.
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

}  // namespace
