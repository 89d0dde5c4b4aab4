// The rotating one-part flyers on the enemy harness: the 32 frames and the
// shadow, the pair shot and its timing, hits and the crash, the homing and
// free-flight members, the tracking aim, and the four members that stop and
// leave (deceleration, the long way round, the dash, the reversal and the
// fixed number of pairs).
#include "game/enemies/first_range/rotating_flyers.routines.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x12;
// Longs picked by the byte offset in part + 28, with the axis A offset in the high word and axis B
// in the low word. The entry 0x0100FF00 moves a bullet from 0x3000, 0x1E00 to 0x3100, 0x1D00.
constexpr uint32_t kMuzzles = 0x010942;

// ROM addresses of one member. The work template runs up to the part template, so parts minus work
// is its length: 8 bytes for k10790, 14 for k10D7A. Work byte n turns up at task() + 22 + n, which
// ties the byte lists in the tests to the task offsets they check.
struct Member {
    uint32_t count, per_frame, parts, work;
};
constexpr Member k10790{0x010790, 0x0107FE, 0x0107E2, 0x0107DA};
constexpr Member k109C8{0x0109C8, 0x010A36, 0x010A1A, 0x010A10};
constexpr Member k11186{0x011186, 0x0111F8, 0x0111DC, 0x0111D6};
constexpr Member k114CE{0x0114CE, 0x01153E, 0x011522, 0x011518};
constexpr Member k10AD4{0x010AD4, 0x010B76, 0x010B5A, 0x010B4E};
constexpr Member k10D7A{0x010D7A, 0x010DFE, 0x010DE2, 0x010DD4};
constexpr Member k10F86{0x010F86, 0x011022, 0x011006, 0x010FFC};
constexpr Member k112F6{0x0112F6, 0x01137E, 0x011362, 0x011356};

// The first frame() after member() runs the init only, so run 1 of the per-frame routine is the
// second frame. A timer of 2 therefore first expires on run 3, the fourth frame.
class RotatingFlyers : public fixture::EnemyTest {
protected:
    // A script that opens with 0xC0 gives the speed and the heading next; they show up in part +
    // 26 and part + 27. The tests that open with 0x45 or 0x50 take their speed from the part spec
    // instead.
    void member(const Member& mb, std::vector<uint8_t> work, std::initializer_list<uint8_t> script,
                fixture::PartSpec spec = {}) {
        place_type(kType, mb.count, 0, mb.per_frame);
        rom_parts(mb.parts, {spec});
        rom_bytes(mb.work, work);
        placement(0x3000, 0x1E00, script);
        spawn(kType);
    }
    // Frames with axis A held where it started, so that a fast part stays in view.
    void held(int n) {
        for (int i = 0; i < n; ++i) {
            set16(part(0) + 2, 0x3000);
            ASSERT_TRUE(frame());
        }
    }
    // Runs n frames; the runs (1-based) on which fire_bullet or the plain form was called.
    std::vector<int> shot_runs(int n, uint32_t routine = kFireBullet) {
        std::vector<int> out;
        for (int f = 1; f <= n; ++f) {
            // The recorded calls pile up until clear_calls(), so only growth during this frame
            // counts, and a pair of bullets still adds one run.
            size_t before = calls_of(routine).size();
            EXPECT_TRUE(frame());
            if (calls_of(routine).size() > before) out.push_back(f);
        }
        return out;
    }
};

TEST_F(RotatingFlyers, FrameAndShadowFollowTheDirectionIndex) {
    // 64 headings share 32 frames, and odd headings round up: offset = 4 x ((dir + 1) / 2),
    // wrapping at 32 frames. 0x01 and 0x02 both give 4, 0x3E gives 124, and 0x3F comes round to 0.
    const struct {
        uint8_t dir;
        uint16_t offset;
    } cases[] = {{0x00, 0}, {0x01, 4}, {0x02, 4}, {0x20, 64}, {0x3E, 124}, {0x3F, 0}};
    for (const auto& c : cases) {
        fresh_machine();
        // One homing step on the first run toward an aim equal to the heading.
        member(k10790, {0, 0, 0x40, 0x40, 0, 0, 0, 1}, {0xC0, 0, c.dir, 0}, {.attr = 0x200C});
        aim_at(c.dir);
        ASSERT_TRUE(frame());
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(part(0) + 28), c.offset) << int(c.dir);
        // Each frame takes nine codes, so offset 64 is frame 16 and code 0x81D0 + 144.
        EXPECT_EQ(ram16(part(0) + 12), 0x81D0 + 9 * c.offset / 4) << int(c.dir);
        EXPECT_EQ(ram8(part(0) + 11), 0x00) << "flip bits cleared";
        ASSERT_EQ(staged_d4().size(), 1u);
        EXPECT_EQ(staged_d4()[0].code, 0x81D0 + 9 * c.offset / 4);
        ASSERT_TRUE(frame());  // the other parity: the shadow
        auto shadows = staged_d0();
        ASSERT_EQ(shadows.size(), 1u) << int(c.dir);
        // The shadow takes four codes per frame, so the offset is added as it stands. Its base
        // 0x82F0 is 0x81D0 + 9 x 32, right behind the last body frame.
        EXPECT_EQ(shadows[0],
                  (fixture::SpriteOut{0x3000 - 0x1400, 0x1E00, 0x3C30, uint16_t(0x82F0 + c.offset), 0x0202}));
    }
}

TEST_F(RotatingFlyers, PairShotEveryIntervalPlusOneInsideTheBox) {
    rom_long(kMuzzles + 8, 0x0100FF00);
    // Fire timer 2 and interval 3: the timer must pass below zero, so the first pair comes on run
    // 3 and the next ones 4 runs apart. There are no homing steps, so the part keeps offset 8 and
    // with it the muzzle entry set above.
    member(k10790, {0, 0, 2, 3, 0, 0, 0, 0}, {0x40, 0}, {.w28 = 8});
    aim_at(0x9A);
    ASSERT_TRUE(frame());
    EXPECT_EQ(shot_runs(11), (std::vector<int>{3, 7, 11}));
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 6u);
    EXPECT_EQ(shots[0].d0, 6u);
    EXPECT_EQ(shots[1].d0, 0xFFFE0005u);
    for (const auto& s : shots) {
        EXPECT_EQ(s.d1 & 0xFF, 0x9Au) << "the 256-step direction";
        EXPECT_EQ(s.d2, 0x31001D00u) << "position plus muzzle entry 8";
        EXPECT_EQ(s.d3, 0u);
    }
    // No live player, or outside the box: the timer reloads, nothing flies.
    clear_calls();
    no_player();
    // Run 11 left the timer at 3, so these four runs hold exactly one expiry. The eight runs
    // outside the box hold two more, the second on the last run, which is why the timer then reads
    // 3 again.
    EXPECT_TRUE(shot_runs(4).empty());
    aim_at(0x9A);
    set16(part(0) + 2, 0x1000);
    EXPECT_TRUE(shot_runs(8).empty());
    EXPECT_EQ(ram8(task() + 24), 3) << "reloaded on the last run";
}

TEST_F(RotatingFlyers, HitsToggleTheColourAndTheKillCrashesOnFaster) {
    member(k10790, {0, 0, 0x40, 0x40, 0, 0, 0, 0}, {0xC0, 1, 0x10, 0}, {.hp = 0});
    ASSERT_TRUE(frame());
    // Each frame with a hit flips the colour instead of holding the flash, so hits on successive
    // frames stay visible as a flicker.
    for (uint8_t colour : {0x3D, 0x20, 0x3D}) {
        hit();
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram8(part(0) + 10), colour);
    }
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x20) << "back to normal without a hit";
    EXPECT_TRUE(calls_of(kScoreKill).empty()) << "0 hit points live on";
    // Only a negative count kills; 0x8000 is the lowest signed word.
    set16(part(0) + 24, 0x8000);
    hit(0, 0x08);
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d0 & 0xFF, 0x37u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d1, 0x08u);
    EXPECT_EQ(calls_of(kSpawnFragments)[0].d0, 0x00010000u);
    // The wreck keeps the script speed of 1 and gains 8.
    EXPECT_EQ(ram8(part(0) + 26), 1 + 8);
    EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0x80);
    int n = 0;
    // The limit of 10 lets a crash that never ends fail the count below instead of hanging the
    // test.
    while (alive() && n < 10) {
        ASSERT_TRUE(frame());
        ++n;
    }
    EXPECT_EQ(n, 3) << "the crash animation ends it";
}

TEST_F(RotatingFlyers, StraightFlyerHomesEveryIntervalForItsSteps) {
    // Homing timer 1, interval 2, three steps; heading 0x10 toward an aim of 0x18.
    member(k10790, {0, 0, 0x40, 0x40, 1, 2, 0, 3}, {0xC0, 1, 0x10, 0}, {.code = 0x8000});
    aim_at(0x18);
    ASSERT_TRUE(frame());
    std::vector<uint8_t> headings;
    for (int f = 0; f < 12; ++f) {
        ASSERT_TRUE(frame());
        headings.push_back(ram8(part(0) + 27));
    }
    // Timer 1 puts the first step on run 2, and interval 2 puts the others on runs 5 and 8. After
    // three steps the heading rests at 0x13, short of the aim.
    EXPECT_EQ(headings, (std::vector<uint8_t>{0x10, 0x11, 0x11, 0x11, 0x12, 0x12, 0x12, 0x13, 0x13, 0x13, 0x13, 0x13}));
    // Heading 0x13 rounds up to frame 10.
    EXPECT_EQ(ram16(part(0) + 12), 0x81D0 + 9 * 10) << "the frame follows from the first step";
    EXPECT_EQ(ram16(part(0) + 2), 0x3000 + 16 * 13) << "one script step at init, then straight on";
}

TEST_F(RotatingFlyers, TemplateFrameStaysWithoutHomingSteps) {
    member(k10790, {0, 0, 0x40, 0x40, 0, 0, 0, 0}, {0xC0, 1, 0x10, 0}, {.code = 0x8000, .w28 = 0x0C});
    frames(5);
    // Heading 0x10 would give offset 32 and code 0x81D0 + 72; both template values survive because
    // the frame is only worked out once homing steps run.
    EXPECT_EQ(ram16(part(0) + 12), 0x8000);
    EXPECT_EQ(ram16(part(0) + 28), 0x0C);
}

TEST_F(RotatingFlyers, ScriptedFlyerGoesFreeOnceItsScriptStops) {
    set16(game::ram_stage_id, 2);
    set8(0x102557, 4);
    member(k109C8, {0, 0, 0x20, 0x06, 0, 0, 0, 0, 0, 0}, {0x45, 0}, {.speed = 1});
    ASSERT_TRUE(frame());
    // The stage id replaces the template's fire timer of 0x20. The byte set at 0x102557 is then
    // taken off the interval: 6 - 4 = 2.
    EXPECT_EQ(ram8(task() + 24), 9) << "first shot after 10 frames on later stages";
    EXPECT_EQ(ram8(task() + 25), 2) << "interval minus the difficulty";
    EXPECT_EQ(ram16(part(0) + 2), 0x3000) << "no script step at init";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 30), 1) << "the stop byte seen in view";
    uint16_t a = ram16(part(0) + 2);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 2), a + 16) << "then move_object flies on";
}

TEST_F(RotatingFlyers, TrackingAimTurnsEvenWhileFrozen) {
    member(k11186, {0, 0, 0x40, 0x40, 0, 0}, {0xC0, 1, 0x10, 0});
    aim_at(0x30);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 28), 0x30) << "first aim from the player";
    aim_at(0x34);
    set16(game::ram_freeze, 1);
    uint16_t a = ram16(part(0) + 2);
    frames(2);
    // The aim closes in by one heading a frame, so two frozen frames bring it from 0x30 to 0x32,
    // not straight to 0x34.
    EXPECT_EQ(ram8(task() + 28), 0x32);
    EXPECT_EQ(ram16(part(0) + 2), a) << "no movement";
    // Aim 0x32 is frame 25; the flight heading 0x10 would show frame 8.
    EXPECT_EQ(ram16(part(0) + 12), 0x81D0 + 9 * 25) << "the frame follows the aim";
    EXPECT_EQ(staged_d4().size(), 1u);
}

TEST_F(RotatingFlyers, ScriptThenFreeFlightWithAimPickingFrameAndMuzzle) {
    // Offset 0x40 belongs to aim 0x20 (frame 16). Heading 0x11 would read the entry at 36, so this
    // long in the bullet position proves that the aim picks the muzzle.
    rom_long(kMuzzles + 0x40, 0x02000000);
    member(k114CE, {0, 0, 0x00, 0x03, 0x00, 0x00, 0, 1, 0}, {0x50, 0}, {.speed = 1});
    aim_at(0x20);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 2), 0x3000) << "no script step at init";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 30), 1) << "free flight";
    EXPECT_EQ(ram8(part(0) + 27), 0x11) << "the stop byte minus 0x40, then a homing step at once";
    // This word is the number of homing steps left; the template's single step has just been used.
    EXPECT_EQ(ram16(task() + 28), 0);
    EXPECT_EQ(ram16(part(0) + 28), 64) << "frame of the aim";
    ASSERT_EQ(calls_of(kFireBullet).size(), 2u);
    EXPECT_EQ(calls_of(kFireBullet)[0].d2 >> 16, 0x3000u + 0x0200) << "muzzle of the aim";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 2), 0x3010) << "straight on by its speed";
}

// Type 0x10AD4 slows to a stop, points at its aim, then turns the long way
// round toward its reverse heading while it speeds up.
TEST_F(RotatingFlyers, StoppingFlyerTurnsTheLongWayRound) {
    // Speed 2 with speed timer 0 and interval 1 drops on runs 1 and 3. Fire timer 0x40 is too long
    // to matter before the stop replaces it.
    member(k10AD4, {0, 0, 0x40, 0x03, 0, 0, 0, 0, 0, 0, 0, 1}, {0xC0, 2, 0x10, 0});
    aim_at(0x20);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 34), 0x30) << "reverse heading";
    EXPECT_EQ(ram8(task() + 35), 0x20) << "first aim";
    frames(3);
    EXPECT_EQ(ram8(part(0) + 26), 0) << "two speed steps, one every 2 frames";
    EXPECT_EQ(ram8(task() + 24), 16 - 1) << "set at the stop and counted in the same frame";
    // Timer 0 and interval 4 for speeding up: the first step comes on the first run after leaving,
    // the next 5 runs later.
    EXPECT_EQ(ram16(task() + 32), 4);
    frames(15);
    EXPECT_EQ(ram8(task() + 29), 0);
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 29), 1) << "leaves at the first fire-timer expiry at speed 0";
    EXPECT_EQ(calls_of(kFireBullet).size(), 2u) << "one last pair";
    EXPECT_EQ(ram8(part(0) + 27), 0x20);
    EXPECT_EQ(ram8(task() + 28), 0xFE) << "-2: the long way from 0x20 to 0x30";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 26), 1);
    frames(5);
    EXPECT_EQ(ram8(part(0) + 26), 2) << "one more every 5 frames";
    frames(42);
    EXPECT_EQ(ram8(part(0) + 27), 0x20);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 27), 0x1E) << "the first turn step after 49 frames";
    // Going down from 0x20 to 0x30 covers 48 headings, or 24 steps of 2: the one just seen and
    // these 23.
    frames(23);
    EXPECT_EQ(ram8(part(0) + 27), 0x30);
    EXPECT_EQ(ram16(task() + 30), 1) << "turn done";
    EXPECT_EQ(calls_of(kFireBullet).size(), 2u) << "no shots while leaving";
}

TEST_F(RotatingFlyers, TurnStepGoesTheLongerWay) {
    const struct {
        uint8_t aim, step;
    } cases[] = {{0x20, 0xFE}, {0x10, 0x02}, {0x31, 0x02}, {0x2F, 0xFE}, {0x30, 0x77}};
    // The reverse heading is 0x30 in every case. It lies 16 ahead of aim 0x20, so the step is -2;
    // 63 ahead of 0x31, so +2. Exactly half a circle, from 0x10, gives +2. An aim already at 0x30
    // leaves the byte alone, so the template's 0x77 remains.
    for (const auto& c : cases) {
        fresh_machine();
        member(k10AD4, {0, 0, 0, 0, 0, 0, 0x77, 0, 0, 0, 0, 0}, {0xC0, 0, 0x10, 0});
        aim_at(c.aim);
        frames(2);
        EXPECT_EQ(ram8(task() + 29), 1) << int(c.aim);
        EXPECT_EQ(ram8(task() + 28), c.step) << int(c.aim);
    }
}

TEST_F(RotatingFlyers, OddReverseHeadingNeverEndsTheTurn) {
    // Kept as the game does it: the heading steps stay even.
    member(k10AD4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0xC0, 0, 0x11, 0});
    aim_at(0x11);
    frames(2);
    EXPECT_EQ(ram8(task() + 34), 0x31);
    set8(task() + 26, 0);
    // A full circle is 32 steps of 2, so 100 frames are enough to pass the odd heading 0x31 if it
    // could be met at all.
    frames(100);
    EXPECT_EQ(ram16(task() + 30), 0);
    EXPECT_EQ(ram8(part(0) + 27) & 1, 0);
}

TEST_F(RotatingFlyers, StageIdThreeBulletsAndStageNumberThreeWreck) {
    // Fire timer 0 gives a pair on the first run, while speed timer 0x40 keeps the flyer moving
    // throughout the test.
    member(k10AD4, {0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0x40, 0}, {0xC0, 1, 0x10, 0});
    ASSERT_TRUE(frame());
    // Set after the init on purpose: the bullet choice reads the stage id when the pair is fired.
    // Both low words come out 8 above the usual 6 and 5. The wreck depends on the separate stage
    // number instead.
    set16(game::ram_stage_id, 3);
    ASSERT_TRUE(frame());
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].d0, 0x0000000Eu);
    EXPECT_EQ(shots[1].d0, 0xFFFE000Du);
    set16(game::ram_stage_number, 3);
    set16(part(0) + 24, 0xFFFF);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_of(kEffectSpawn).size(), 3u) << "the triple explosion";
    EXPECT_EQ(ram8(part(0) + 27), 0x20);
    EXPECT_EQ(ram8(part(0) + 26), 1 + 8);
}

TEST_F(RotatingFlyers, DashingFlyerSpeedsUpByTwoAndHomes) {
    // Speed 1 stops on the first run; homing timer 0x30 after the stop,
    // interval 0, two homing steps.
    member(k10D7A, {0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {0xC0, 1, 0x10, 0});
    aim_at(0x20);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 28), 0x10) << "the aim starts along the heading";
    held(1);
    EXPECT_EQ(ram8(part(0) + 26), 0);
    EXPECT_EQ(ram16(task() + 32), 2);
    // As with 0x10AD4, the stop sets a 16-frame wait whose first count falls in the stop frame, so
    // it expires on the sixteenth run after it. By then the aim has turned its 16 headings from
    // 0x10 to 0x20.
    held(15);
    EXPECT_EQ(ram8(task() + 29), 0);
    held(1);
    EXPECT_EQ(ram8(task() + 29), 1);
    EXPECT_EQ(ram8(part(0) + 27), 0x20) << "heads off along the aim";
    aim_at(0x28);
    uint8_t heading = ram8(part(0) + 27);
    held(1);
    EXPECT_EQ(ram8(part(0) + 26), 2);
    held(47);
    EXPECT_EQ(ram8(part(0) + 27), heading);
    held(1);
    EXPECT_EQ(ram8(part(0) + 27), heading + 1) << "the first homing step on the 49th frame";
    held(1);
    EXPECT_EQ(ram8(part(0) + 27), heading + 2);
    held(40);
    EXPECT_EQ(ram8(part(0) + 27), heading + 2) << "two steps only";
    // Ninety runs at +2 every third run would come to 60 without the cap.
    EXPECT_EQ(ram8(part(0) + 26), 32) << "capped";
}

TEST_F(RotatingFlyers, ReversingFlyerWaitsThenLeavesFiringSingles) {
    // Speed 1, speed interval 0: stops on the first run.
    member(k10F86, {0, 0, 0x40, 0x40, 0, 0, 0, 0, 0, 0}, {0xC0, 1, 0x08, 0});
    aim_at(0x20);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 32), 0x28);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 28), 1) << "stopped";
    EXPECT_EQ(ram8(part(0) + 27), 0x28) << "faces back the way it came";
    // The stop loads fire timer 0x30 and interval 8, giving the first shot on run 49 and then one
    // every 9 runs.
    EXPECT_EQ(ram16(task() + 24), 0x3008);
    // The heading is already 0x28, which would be frame 20; frame 16 belongs to aim 0x20.
    EXPECT_EQ(ram16(part(0) + 12), 0x81D0 + 9 * 16) << "shown facing its aim";
    frames(48);
    EXPECT_EQ(ram8(part(0) + 26), 0);
    auto runs = shot_runs(12);
    EXPECT_EQ(runs, (std::vector<int>{1, 10})) << "49 frames after the stop, then every 9";
    for (const auto& s : calls_of(kFireBullet)) EXPECT_EQ(s.d0, 6u) << "single bullets";
    EXPECT_EQ(ram8(part(0) + 26), 2 * 4) << "+2 every 3 frames";
    set16(part(0) + 24, 0xFFFF);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 26), 2 * 4 + 4) << "its kill adds 4";
}

TEST_F(RotatingFlyers, DeceleratingFromSpeedZeroWrapsTheByte) {
    // Kept as the game does it: 0x10F86 and 0x112F6 subtract before testing.
    for (const Member& mb : {k10F86, k112F6}) {
        fresh_machine();
        member(mb, {0, 0, 0x40, 0x40, 0, 0, 0, 0, 0, 0, 0, 0}, {0xC0, 0, 0x08, 0});
        frames(2);
        // 0 - 1 wraps to 255, which is not zero, so the stop is missed. 0x10AD4 differs: the
        // turn-step test starts it at speed 0 and it leaves on its first run.
        EXPECT_EQ(ram8(part(0) + 26), 255) << std::hex << mb.count;
        EXPECT_EQ(ram8(part(0) + 27), 0x08) << "no stop";
    }
}

TEST_F(RotatingFlyers, StandingFlyerFiresItsPairsThenTurnsAway) {
    // Three pairs, one every 3 frames, plain bullets in the aim it stopped with.
    member(k112F6, {0, 3, 0, 0x02, 0, 0, 0, 0, 0, 0, 0, 0}, {0xC0, 1, 0x10, 0});
    aim_at(0x24);
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 29), 1) << "stops on the speed step";
    EXPECT_EQ(ram8(part(0) + 27), 0x24);
    EXPECT_EQ(ram8(task() + 28), 0xFE) << "0x30 is 12 steps ahead of 0x24: the long way";
    EXPECT_EQ(calls_of(kFireBulletPlain).size(), 2u) << "the first pair on the stop frame";
    aim_at(0x2C);  // no longer followed
    // Moves the flyer out of the box for the second expiry only: the count goes from 2 to 1 but no
    // bullet is made.
    set16(part(0) + 2, 0x1000);
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 23), 1) << "a pair outside the box is counted";
    EXPECT_EQ(calls_of(kFireBulletPlain).size(), 2u);
    set16(part(0) + 2, 0x3000);
    frames(3);
    auto shots = calls_of(kFireBulletPlain);
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(shots[3].d0, 0xFFFE0005u);
    // The third pair still flies at 0x24 although the player now stands at 0x2C, since the aim was
    // fixed at the stop.
    EXPECT_EQ(shots[3].d1 & 0xFF, 0x24u);
    EXPECT_EQ(ram8(task() + 23), 0);
    frames(3);
    EXPECT_EQ(calls_of(kFireBulletPlain).size(), 4u);
    EXPECT_EQ(ram8(part(0) + 26), 1) << "speeding up to leave";
    EXPECT_TRUE(calls_of(kFireBullet).empty());
}

}  // namespace
