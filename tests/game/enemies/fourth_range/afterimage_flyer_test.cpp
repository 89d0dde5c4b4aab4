// The afterimage flyer on the enemy harness with the real library: its
// init and trail, legs chosen by the quarter of the play area, the volley
// of every second leg, the pose tables read backwards without a lower
// bound, the two afterimages of every other frame, hits, blink and death,
// the view rule and the edge tests reached through the program ROM's
// branch slots.
#include <algorithm>
#include <vector>

#include "game/enemies/fourth_range/afterimage_flyer.routines.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint8_t kType = 0x70;
constexpr uint32_t kCount = 0x036A84, kFrame = 0x036BFC, kParts = 0x036BB4, kWork = 0x036B9C;
constexpr uint32_t kColours = 0x036A72, kEdgeSlots = 0x036F90;
constexpr uint32_t kPosesA = 0x036FDC, kPosesB = 0x03703C, kPosesC = 0x03709C, kPosesD = 0x037120;
constexpr uint32_t kRandom = 0x04FF2C, kRandom3fB = 0x05023A, kSound = 0x065446;
constexpr uint32_t kQuietInit = 0x07F800;
constexpr uint16_t kNormal = 0x2A, kFlashMask = 0x05;

// Task and body offsets, restated as the oracle.
constexpr uint32_t tLegs = 27, tSelector = 28, tEdge = 30, tWait = 34, tPose = 36, tGroup = 38, tOnce = 40,
                   tNoTurn = 41;
// Body offsets. The last time at 94 keeps an entry's time word as read, while the timer at 28
// holds the frames actually waited, so the two differ for a time of 0xFD.
constexpr uint32_t bToggle = 1, bPoseTimer = 28, bMirror = 31, bLastTime = 94;
// Nine longs of position, newest first. The spacing is uneven: 58 is followed by 66, so these
// offsets can't be computed as 34 + 4 k. Index k here pairs with index k of kCodes.
constexpr uint32_t kTrail[9] = {34, 38, 42, 46, 50, 54, 58, 66, 70};
constexpr uint32_t kCodes[9] = {74, 76, 78, 80, 82, 84, 86, 88, 90};

// Writes the ROM tables the flyer reads, then offers two ways to drive it: frame() runs the whole
// type, while run() calls one routine on the same object. The usual order is start() first, then
// writes through t() and b(), because the first frame's init fills those fields and would
// overwrite earlier values.
class AfterimageFlyer : public EnemyTest {
protected:
    // Set in the constructor so that the choice already stands when EnemyTest::SetUp runs.
    AfterimageFlyer() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, kCount, 2, kFrame);
        // The template's 0x80 hit points differ on purpose from the 0x60 the tests expect, so a
        // pass shows that the init replaced them.
        rom_parts(kParts, {{.attr = 0x2000, .code = 0x8800, .hp = 0x80}, {}, {}});
        // Work block: legs 3, selector 0, pose index 0, every flag clear, turn +1.
        rom_words(kWork, {0, 0, 0x0003, 0, 0, 0, 0, 0, 0, 0, 1});
        // Each word is 0x2A05: normal colour in the high byte, flash mask in the low one. A hit
        // therefore shows 0x2A ^ 0x05 = 0x2F.
        for (uint32_t s = 0; s < 6; ++s) rom_word(kColours + 2 * s, kNormal << 8 | kFlashMask);
        // One table gives 0 and the other 7, so an expected value shows which was drawn from: the
        // wait of 8 is 7 + 1.
        for (uint32_t i = 0; i < 256; ++i) rom_byte(kRandom + i, 0);
        for (uint32_t i = 0; i < 64; ++i) rom_byte(kRandom3fB + i, 7);
        // Pose tables: entry e of table t has code 0x9000 + 0x100 t + e, time 1, speed 0.
        const uint32_t tables[4] = {kPosesA, kPosesB, kPosesC, kPosesD};
        // The tables must be written in rising order. A and B are only 0x60 bytes, or 16 entries,
        // from their successors, so 22 entries spill six into the next table, which then
        // overwrites them. Entry 16 of A lands at 0x03703C, entry 0 of B, and ends up as 0x9100;
        // in falling order it would stay 0x9010.
        for (uint32_t t = 0; t < 4; ++t)
            for (uint32_t e = 0; e < 22; ++e)
                rom_words(tables[t] + 6 * e, {static_cast<uint16_t>(0x9000 + 0x100 * t + e), 1, 0});
        // Type 0x7C is the one the death sprays are spawned with. Its init returns at once, so the
        // calls can be checked without running the effects.
        rom_long(game::rom_object_type_table + 8 * 0x7C, kQuietInit);
        rom_rts(kQuietInit);
        // The slots lie four bytes apart, which is why the selector takes the values 0, 4, 8 and
        // 12.
        for (uint32_t k = 0; k < 4; ++k)
            rom_bra(kEdgeSlots + 4 * k, 0x036FA0 + std::vector<uint32_t>{0, 0x10, 0x1E, 0x2E}[k]);
        // The library is real here, so the sound routine has to be recorded explicitly for
        // calls_of(kSound) to find its calls.
        stand_in_recorded(kSound);
        placement(0x3800, 0x1000);
    }
    // The one frame runs the init and also starts the first leg, so a leg is already used up and a
    // pose entry already taken when this returns.
    void start() {
        spawn(kType);
        ASSERT_TRUE(frame());
    }
    // Runs one of the type's routines on the spawned object.
    bool run(GameRoutine r) {
        // The routines find their task in A5 and their body in A6, so an object must have been
        // spawned before this is called.
        m68k_regs.a[5] = task();
        m68k_regs.a[6] = part(0);
        return run_routine(r);
    }
    uint32_t t(uint32_t off) const { return task() + off; }
    uint32_t b(uint32_t off) const { return part(0) + off; }
};

// The position B' used for choosing a quarter is the stored B less the pan offset plus 0x1000:
// 0x1140 - 0x140 + 0x1000 = 0x2000.
TEST_F(AfterimageFlyer, InitFillsTheTrailWithThePanOffsetAndStartsALeg) {
    set16(game::ram_pan_offset, 0x0140);
    set16(game::ram_stage_position, 0x00AC);
    placement(0x3800, 0x1000, {0x05, 10});
    start();
    EXPECT_EQ(ram16(b(24)), 0x60) << "stage number 0 gives 0x60 hit points";
    EXPECT_EQ(ram8(b(10)), kNormal);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(ram32(b(kTrail[k])), 0x38001140u) << "entry " << k << ": the placed position, pan added";
        EXPECT_EQ(ram16(b(kCodes[k])), 0x8800) << "code " << k << ": the template's, before the first pose";
    }
    EXPECT_EQ(ram8(t(tLegs)), 4) << "5 early on stage id 0, less the first leg";
    EXPECT_EQ(ram16(t(tWait)), 0) << "the inits clear the wait";
    // A = 0x3800 (> 0x33FF), B' = 0x2000 (near half): direction 0x60, the
    // 16-entry table of sign -1; its entry at 90 was taken at once.
    EXPECT_EQ(ram16(t(tSelector)), 0);
    EXPECT_EQ(ram16(b(12)), 0x9100 + 15);
    // The index is a byte offset into 6-byte entries: 90 is entry 15, and taking it steps back to
    // 84.
    EXPECT_EQ(ram16(t(tPose)), 84);
    // The script's direction 5 gives 0x14, which stands after the first frame in place of the
    // leg's own 0x60.
    EXPECT_EQ(ram8(b(27)), 0x14) << "4 x the movement script's direction";
    EXPECT_EQ(ram8(b(26)), 10);
}

TEST_F(AfterimageFlyer, NewLegsHeadAwayFromTheQuarterTheyAreIn) {
    // The cases sit on both sides of the limits: A 0x33FF against 0x3400, and stored B 0x1DFF
    // against 0x1E00. The mirror leaves direction and selector alone and turns round only the sign
    // in the lowest byte of the pose long, as 0x01 to 0xFF.
    struct Case {
        uint16_t a, b;
        uint8_t mirror;
        uint8_t dir;
        uint16_t selector;
        uint32_t pose;  // task long +36
    } cases[] = {
        {0x3400, 0x1DFF, 0, 0x60, 0, 0x005A00FF},  // near half, A past 0x33FF
        {0x33FF, 0x1DFF, 0, 0x20, 8, 0x007E0101},  // near half, A up to 0x33FF
        {0x33FF, 0x1DFF, 1, 0x20, 8, 0x007E01FF},  // the same mirrored
        {0x3400, 0x1E00, 0, 0xA0, 4, 0x007E01FF},  // far half
        {0x3400, 0x1E00, 1, 0xA0, 4, 0x007E0101}, {0x2000, 0x1E00, 0, 0xE0, 12, 0x005A0001},  // far half, A low
    };
    for (const Case& c : cases) {
        fresh_machine();
        start();
        set16(b(2), c.a);
        set16(b(4), c.b);
        set8(b(bMirror), c.mirror);
        // A leg starts only at pose index 0; with another index the routine just steps the poses.
        set16(t(tPose), 0);
        set16(t(tEdge), 1);
        ASSERT_TRUE(run(&game::afterimage_flyer_new_leg));
        EXPECT_EQ(ram8(b(27)), c.dir) << std::hex << c.a << "/" << c.b;
        EXPECT_EQ(ram16(t(tSelector)), c.selector) << std::hex << c.a << "/" << c.b;
        EXPECT_EQ(ram16(t(tWait)), 8) << "random 7 + 1";
        // Adding 6 to the high word undoes the step: 0x005400FF becomes 0x005A00FF, index 90 with
        // sign -1. The start is 90 for the 16-entry tables and 126, entry 21, for the 22-entry
        // ones.
        EXPECT_EQ(ram32(t(tPose)) + (6u << 16), c.pose) << "the first entry was taken and the index stepped";
    }
}

// The high word of d0 starts at -3 and rises by 3 per bullet; the low word is 0x21 or 0x20
// depending on the stage number. The count goes from two at stage 0 to three at 3 and four at 5.
TEST_F(AfterimageFlyer, TheVolleyGoesOutOnEverySecondLegAndGrowsWithTheStage) {
    struct Case {
        uint16_t stage_number;
        std::vector<uint32_t> d0;
    } cases[] = {
        {0, {0xFFFD0021, 0x00000021}},
        {5, {0xFFFD0021, 0x00000021, 0x00030021, 0x00060021}},
        {3, {0xFFFD0020, 0x00000020, 0x00030020}},
    };
    for (const Case& c : cases) {
        fresh_machine();
        start();
        set16(game::ram_stage_number, c.stage_number);
        aim_at(0x44);
        // From 0, leg 0 only flips the bit to 1; leg 1 finds it set, fires and clears it. That
        // gives volleys on legs 1 and 3.
        set8(b(bToggle), 0);
        std::vector<int> volleys;
        for (int leg = 0; leg < 4; ++leg) {
            set16(t(tPose), 0);
            clear_calls();
            ASSERT_TRUE(run(&game::afterimage_flyer_new_leg));
            auto shots = calls_of(kFireBullet);
            if (shots.empty()) continue;
            volleys.push_back(leg);
            ASSERT_EQ(shots.size(), c.d0.size()) << "stage " << c.stage_number;
            for (size_t i = 0; i < shots.size(); ++i) {
                EXPECT_EQ(shots[i].d0, c.d0[i]) << i;
                EXPECT_EQ(shots[i].d1 & 0xFF, 0x44u);
                EXPECT_EQ(shots[i].d3, 0u);
            }
            EXPECT_EQ(calls_of(kSound).back().d0, 0x38000118u);
        }
        EXPECT_EQ(volleys, (std::vector<int>{1, 3})) << "stage " << c.stage_number;
    }
}

// A held leg must leave the bit at 1. Were it flipped, the next leg would find 0 and stay silent,
// and the two bullets expected at the end would be missing.
TEST_F(AfterimageFlyer, LegsStartedWhileFiringIsHeldDoNotCountTowardTheVolley) {
    start();
    set8(b(bToggle), 1);
    set16(game::ram_no_fire_timer, 5);
    set16(t(tPose), 0);
    ASSERT_TRUE(run(&game::afterimage_flyer_new_leg));
    EXPECT_EQ(ram8(b(bToggle)) & 1, 1) << "the toggle is not flipped";
    set16(game::ram_no_fire_timer, 0);
    set16(t(tPose), 0);
    clear_calls();
    ASSERT_TRUE(run(&game::afterimage_flyer_new_leg));
    EXPECT_EQ(calls_of(kFireBullet).size(), 2u) << "the next leg fires";
}

TEST_F(AfterimageFlyer, PoseStepsHoldTheirTimeAndReadBeforeTheTableAtTheEnd) {
    start();
    // Index 0 with bit 0 of +40 clear: the entry at 0 is taken once.
    set16(t(tPose), 0);
    set8(t(tOnce), 0);
    set8(t(tGroup), 0);
    // Group 0 with sign +1 selects table A, whereas the first leg had left sign -1 and table B.
    set8(t(tGroup + 1), 1);
    set16(b(bPoseTimer), 0);
    rom_words(kPosesA, {0x9555, 0x00FD, 0x0004});
    ASSERT_TRUE(run(&game::afterimage_flyer_pose_step));
    EXPECT_EQ(ram16(b(12)), 0x9555);
    EXPECT_EQ(ram16(b(bLastTime)), 0xFD);
    EXPECT_EQ(ram16(b(bPoseTimer)), 2 + 7) << "0xFD draws a hold of 2 + random";
    EXPECT_EQ(ram16(t(tPose)), 0xFFFA) << "no lower bound";
    // This byte takes the entry's 4 unchanged, while the speed in body byte 26 adds the random 7
    // to make 11.
    EXPECT_EQ(ram8(t(tNoTurn)), 4);
    EXPECT_EQ(ram8(b(26)), 4 + 7) << "the entry's speed plus a random byte";
    // Kept as the game does it: the next entry comes from the 6 bytes before the table.
    rom_words(kPosesA - 6, {0x9AAA, 0x0000, 0x0000});
    set16(b(bPoseTimer), 0);
    ASSERT_TRUE(run(&game::afterimage_flyer_pose_step));
    EXPECT_EQ(ram16(b(12)), 0x9AAA);
    EXPECT_EQ(ram16(t(tPose)), 0xFFF4);
    // Once index 0 has been taken the bit stops a second visit.
    set16(t(tPose), 0);
    // No pose table holds 0x1234, so finding it unchanged shows that no entry was loaded.
    set16(b(12), 0x1234);
    ASSERT_TRUE(run(&game::afterimage_flyer_pose_step));
    EXPECT_EQ(ram16(b(12)), 0x1234);
}

TEST_F(AfterimageFlyer, WithNoLegsLeftAHoldOf0xFDStopsThePoses) {
    start();
    set8(t(tLegs), 0);
    // The check reads the raw time, not the drawn hold, so the marker 0xFD is still there once the
    // timer has run down to 0.
    set16(b(bLastTime), 0xFD);
    set16(b(bPoseTimer), 0);
    const uint16_t code = ram16(b(12));
    ASSERT_TRUE(run(&game::afterimage_flyer_pose_step));
    EXPECT_EQ(ram16(b(12)), code);
    EXPECT_EQ(ram16(b(bPoseTimer)), 0) << "the timer does not count";
}

// Every trail entry gets its own position and code, so a sprite's code tells which entry it was
// drawn from.
TEST_F(AfterimageFlyer, EveryOtherFrameDrawsTwoShrunkenAfterimagesBeforeTheBody) {
    start();
    for (int k = 0; k < 9; ++k) {
        set32(b(kTrail[k]), static_cast<uint32_t>(0x30001000 + 0x01000100 * k));
        set16(b(kCodes[k]), static_cast<uint16_t>(0x9700 + k));
    }
    set16(t(tWait), 100);  // stands still
    std::vector<size_t> drawn;
    // Two successive frames cover both halves of the cycle. Which comes first depends on the frame
    // counter, hence the sort before the comparison.
    for (int f = 0; f < 2; ++f) {
        ASSERT_TRUE(frame());
        drawn.push_back(staged_d4().size());
        if (staged_d4().size() != 3) continue;
        auto s = staged_d4();
        // The older afterimage at trail entry 8, the newer at entry 4, as
        // this frame's shift left them.
        EXPECT_EQ(s[0].code, ram16(b(kCodes[8])));
        EXPECT_EQ(s[1].code, ram16(b(kCodes[4])));
        EXPECT_NE(s[0].code, s[1].code) << "two different trail entries";
        // The older image is the smaller one, 0xC0 against 0xE0. Staged records are 14 bytes long,
        // so the second one's size long is at 14 + 8.
        EXPECT_EQ(ram32(game::staged_list_d4 + 8), 0x00C000C0u);
        EXPECT_EQ(ram32(game::staged_list_d4 + 14 + 8), 0x00E000E0u);
        // The afterimages have their own high byte 0x2D but share the body's byte 11, so they
        // follow its mirror bit 0x04.
        EXPECT_EQ(s[0].attr, 0x2D00 | (ram16(b(10)) & 0xFF));
        EXPECT_EQ(s[0].attr, s[1].attr);
        EXPECT_EQ(s[0].size, 0x0303);
        EXPECT_EQ(s[2].code, ram16(b(12))) << "the body last";
    }
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<size_t>{1, 3}));
}

TEST_F(AfterimageFlyer, HitsFlashFromTheNormalColourAndLowHitPointsBlink) {
    start();
    set16(t(tWait), 100);
    set16(b(24), 0x40);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(b(10)), kNormal ^ kFlashMask);
    EXPECT_TRUE(alive()) << "hit points 0x40 are not below zero";
    // 0x3F is the first value low enough to blink. Sixteen frames span one whole cycle, so the
    // count of two holds from any starting counter.
    set16(b(24), 0x3F);
    std::vector<uint8_t> colours;
    for (int f = 0; f < 16; ++f) {
        ASSERT_TRUE(frame());
        colours.push_back(ram8(b(10)));
    }
    EXPECT_EQ(std::count(colours.begin(), colours.end(), 0x1E), 2) << "two frames of every sixteen";
    // A hit on a blink frame flashes from the normal colour.
    set8(b(10), 0x1E);
    while ((ram16(game::ram_frame_counter) + 1) & 0x0E) ASSERT_TRUE(frame());
    // The loop above stops when the next frame's counter has bits 1 to 3 clear, which is a blink
    // frame. The flash must still be 0x2A ^ 0x05 = 0x2F, not 0x1E ^ 0x05 = 0x1B.
    set16(b(24), 0);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(b(10)), kNormal ^ kFlashMask);
    EXPECT_TRUE(alive()) << "0 hit points still live";
}

TEST_F(AfterimageFlyer, DestroyedItScoresThrowsTwoSpraysAndEnds) {
    start();
    set16(t(tWait), 100);
    set8(b(27), 0x30);
    for (uint32_t i = 0; i < 256; ++i) rom_byte(kRandom + i, 0xF6);  // -10: |r| 10, halved -5
    set16(b(24), 0);
    hit(0, 0x12);
    // As a signed word this is -1, the first value that kills; 0 hit points still live.
    set16(b(24), 0xFFFF);
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
    auto kill = calls_of(kScoreKill);
    ASSERT_EQ(kill.size(), 1u);
    EXPECT_EQ(kill[0].d0 & 0xFF, 0x30u);
    auto fx = calls_of(kEffectSpawn);
    ASSERT_EQ(fx.size(), 2u);
    for (const LibCall& c : fx) EXPECT_EQ(c.d3, 0x007C0000u);
    EXPECT_EQ(fx[0].block_word(0), 0x0018);
    // Byte 6 is the random byte's magnitude plus a base, 10 + 2 = 12 here and 10 + 10 = 20 for the
    // second spray. Byte 7 is the body's direction, which the second spray shifts by half the
    // signed random value, 0x30 - 5 = 0x2B.
    EXPECT_EQ(fx[0].block[6], 10 + 2);
    EXPECT_EQ(fx[0].block[7], 0x30);
    EXPECT_EQ(fx[0].block_word(8), 0x1430);
    EXPECT_EQ(fx[0].block_word(10), 1);
    EXPECT_EQ(fx[0].block_long(22), 0x01000100u);
    EXPECT_EQ(fx[1].block[6], 10 + 10);
    EXPECT_EQ(fx[1].block[7], 0x30 - 5);
    EXPECT_EQ(fx[1].block_long(22), 0x01000100u) << "the rest of the block as the first spray left it";
    EXPECT_EQ(calls_of(kSound).back().d0, 0x38000116u);
}

TEST_F(AfterimageFlyer, OutsideTheViewItEndsOnlyAfterHavingBeenInside) {
    placement(0x7000, 0x1000);  // outside on axis A
    start();
    frames(5);
    EXPECT_TRUE(alive()) << "never in view: kept";
    set16(b(2), 0x3800);
    // A nonzero wait keeps the body still, so only the positions written here decide whether it is
    // in view.
    set16(t(tWait), 100);
    frames(1);
    EXPECT_EQ(ram16(t(22)), 1);
    set16(b(2), 0x7000);
    frames(1);
    EXPECT_FALSE(alive());
}

// Selectors 0 and 4 need A of at least 0x3400, 8 and 12 need A up to 0x3DFF. Selectors 0 and 8
// need B' up to 0x3DFF, 4 and 12 need B' of at least 0x3200. Passing either limit sets the flag.
TEST_F(AfterimageFlyer, EdgeTestsSetTheFlagPastTheirQuartersEdges) {
    struct Case {
        uint16_t selector, a, b_prime;
        uint16_t flag;
    } cases[] = {
        {0, 0x3400, 0x3DFF, 0}, {0, 0x3400, 0x3E00, 1},  {0, 0x33FF, 0x2000, 1},  {4, 0x3400, 0x3200, 0},
        {4, 0x3400, 0x31FF, 1}, {4, 0x33FF, 0x3200, 1},  {8, 0x3DFF, 0x3DFF, 0},  {8, 0x3E00, 0x2000, 1},
        {8, 0x3000, 0x3E00, 1}, {12, 0x3DFF, 0x3200, 0}, {12, 0x3E00, 0x3200, 1}, {12, 0x3000, 0x31FF, 1},
    };
    start();
    for (const Case& c : cases) {
        set16(game::ram_pan_offset, 0x0200);
        set16(b(2), c.a);
        // Inverts the B' formula: 0x3DFF is stored as 0x3DFF - 0x1000 + 0x0200 = 0x2FFF.
        set16(b(4), static_cast<uint16_t>(c.b_prime - 0x1000 + 0x0200));
        set16(t(tSelector), c.selector);
        // Cleared for each case so that a 1 left by the one before can't pass as this one's
        // result.
        set16(t(tEdge), 0);
        ASSERT_TRUE(run(&game::afterimage_flyer_edge_check));
        EXPECT_EQ(ram16(t(tEdge)), c.flag)
            << "test " << c.selector / 4 << " at " << std::hex << c.a << "/" << c.b_prime;
    }
}

TEST_F(AfterimageFlyer, TheSpawnedFormStartsFromItsBlock) {
    constexpr uint8_t kSpawned = 0x71;
    place_type(kSpawned, 0x037224, 2, kFrame);
    set16(game::ram_pan_offset, 0x0100);
    set16(game::ram_stage_position, 0x0057);
    spawn(kSpawned);
    // The block goes in between the spawn and the first frame, because the init reads it during
    // that frame.
    set32(t(16), 0x30001800);
    set8(t(20), 0x0A);
    set8(t(21), 0xFF);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(b(2)), 0x30001800u);
    EXPECT_EQ(ram8(b(bMirror)), 1);
    EXPECT_EQ(ram8(b(11)), 0x04) << "the mirror adds 4 to the attribute byte";
    EXPECT_EQ(ram8(b(27)), 0x28) << "4 x the block's direction";
    EXPECT_EQ(ram8(t(tLegs)), 4) << "5 up to stage position 0x57, less the first leg";
    // The pan offset 0x0100 is added to the trail only; the body keeps 0x1800.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(ram32(b(kTrail[k])), 0x30001900u) << k;
    EXPECT_EQ(ram16(b(24)), 0x60);
}

TEST_F(AfterimageFlyer, TheTrailShiftsOneEntryAFrameLessThePanStep) {
    start();
    set16(t(tWait), 100);
    for (int k = 0; k < 9; ++k) {
        set32(b(kTrail[k]), static_cast<uint32_t>(0x30001000 + 0x01000100 * k));
        set16(b(kCodes[k]), static_cast<uint16_t>(0x9700 + k));
    }
    set16(game::ram_pan_step, 0x0040);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(b(kTrail[0])), ram32(b(2))) << "the body's position as it is this frame";
    EXPECT_EQ(ram16(b(kCodes[0])), ram16(b(12)));
    for (int k = 1; k < 9; ++k) {
        // Entry k takes what k - 1 held, less the pan step: entry 1 becomes 0x30001000 - 0x40 =
        // 0x30000FC0. The old entry 8 drops out.
        EXPECT_EQ(ram32(b(kTrail[k])), static_cast<uint32_t>(0x30001000 + 0x01000100 * (k - 1) - 0x40)) << k;
        EXPECT_EQ(ram16(b(kCodes[k])), 0x9700 + k - 1) << k;
    }
}

TEST_F(AfterimageFlyer, ItTurnsAndSlowsAndGoesOnAtSpeedOneUntilThePosesEnd) {
    start();
    set16(t(tWait), 0);
    set16(t(tEdge), 1);
    set8(t(tLegs), 2);
    set8(t(tNoTurn), 0);
    set16(t(42), 0xFFFF);
    set8(t(32), 0);
    set8(t(33), 1);
    // A timer this long keeps the pose index at 84, so the poses count as still running and no leg
    // can start.
    set16(b(bPoseTimer), 0x7FFF);
    set8(b(26), 2);
    set8(b(27), 0x40);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(b(27)), 0x3F) << "one turn step a frame";
    EXPECT_EQ(ram8(b(26)), 1) << "the turn countdown borrowed: one slower";
    frames(2);
    EXPECT_EQ(ram8(b(27)), 0x3D);
    EXPECT_EQ(ram8(b(26)), 1) << "not down to 0 while the poses run";
    EXPECT_EQ(ram16(t(tPose)), 84) << "the new-leg entry only stepped the poses";
    // With the poses done, the next time the slowing would reach 0 a leg starts.
    set16(t(tPose), 0);
    // At speed 1 the next slowing would give 0; with the pose index now 0 it starts a leg instead,
    // which brings the speed back to 10.
    frames(2);
    EXPECT_EQ(ram8(b(26)), 10);
    EXPECT_NE(ram16(t(tPose)), 0);
}

}  // namespace
