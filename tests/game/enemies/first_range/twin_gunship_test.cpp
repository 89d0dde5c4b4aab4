// The two-part gunship (0xD86C) on the enemy harness: the animation
// sequence and its volleys, the shared hit points, the kill and the wreck.
#include "game/library/effect_records.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x30;
constexpr uint32_t kAnim = 0x00DC9C;

// Every test starts one frame after the spawn, with axis A at 0x3000, axis B at 0x1E00 and the aim
// direction at 0x40. The position offsets and shot directions below are measured from these.
class TwinGunship : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // The 1 goes with the two parts laid out next; the single-part enemies pass 0 here.
        place_type(kType, 0x00D86C, 1, 0x00D8E6);
        rom_parts(0x00D8A2, {{.hp = 0x7FFF}, {.hp = 0x7FFF}});
        // These words land in the task from offset 22 on, so the long 0x0000DC9C becomes the
        // sequence pointer at task() + 26 and the 10 becomes the shared hit points at task() + 30.
        rom_words(0x00D896, {0x0000, 0x0000, 0x0000, 0xDC9C, 10, 0x0000});
        // Each entry is four words: the body code, the codes of the two halves and the shadow
        // code. A step therefore moves the pointer 8 bytes.
        rom_words(kAnim,
                  {0x8900, 0x1111, 0x2222, 0x8910, 0x8904, 0x3333, 0x4444, 0x8920, 0x8908, 0x5555, 0x6666, 0x89C4});
        placement(0x3000, 0x1E00);
        spawn(kType);
        aim_at(0x40);
        // This frame sets the object up without stepping, so the next one shows the first entry.
        EXPECT_TRUE(frame());
    }
};

TEST_F(TwinGunship, SequenceStepsAndFiresTwoVolleysAtItsFiringFrame) {
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 12), 0x8900);
    EXPECT_EQ(ram32(part(1) + 12), 0x11112222u);
    EXPECT_TRUE(calls_of(kFireBullet).empty());
    ASSERT_TRUE(frame());
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 6u);
    const uint32_t d0[3] = {0xFFFA0016, 0xFFFF0015, 0xFFFF0015};
    // The first shot of a volley takes the aimed direction and the others go 5 to either side:
    // 0x40 + 5 = 0x45, 0x40 - 5 = 0x3B.
    const uint8_t dir[3] = {0x40, 0x45, 0x3B};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(shots[i].d0, d0[i % 3]) << i;
        EXPECT_EQ(shots[i].d1 & 0xFF, dir[i % 3]) << i;
        // The long packs both axes: 0x3000 - 0x400 = 0x2C00, and 0x1E00 - 0x600 or + 0x600 for the
        // two volleys.
        EXPECT_EQ(shots[i].d2, i < 3 ? 0x2C001800u : 0x2C002400u) << i;
    }
    EXPECT_EQ(ram8(part(1) + 1) & 1, 1) << "fired";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(task() + 26), kAnim) << "back to the first entry after the last";
    EXPECT_EQ(ram8(part(1) + 1) & 1, 0);
    // Frozen or outside the firing band: nothing steps.
    set16(game::ram_freeze, 1);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 12), 0x8908);
    EXPECT_EQ(ram32(part(1) + 2), ram32(part(0) + 2)) << "part 2 follows the body";
}

TEST_F(TwinGunship, TheMoreDamagedPartCountsThenTheKillLeavesAWreck) {
    // The part counters only measure damage. Losses of 3 and 6 charge the larger one, so the
    // shared 10 becomes 4, not 1, and the counters are refilled to 0x7FFF.
    set16(part(0) + 24, 0x7FFF - 3);
    set16(part(1) + 24, 0x7FFF - 6);
    hit(0, 0x10);
    hit(1, 0x08);
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreHit).size(), 1u);
    EXPECT_EQ(calls_of(kScoreHit)[0].d1, 0x18u) << "the combined flags";
    EXPECT_EQ(ram16(task() + 30), 4);
    EXPECT_EQ(ram16(part(1) + 24), 0x7FFF);
    set16(part(0) + 24, 0x7FFF - 4);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 30), 0) << "exactly 0 lives on";
    EXPECT_TRUE(calls_of(kScoreKill).empty());
    // One more point takes the shared total from 0 to -1, and only a negative total kills.
    set16(part(0) + 24, 0x7FFF - 1);
    hit();
    clear_calls();
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x20u);
    auto pool = calls_of(kSpawnPool);
    ASSERT_EQ(pool.size(), 5u);
    // The drops lie at offsets 0, -0xA00, -0x500, +0x500 and +0xA00 along axis A.
    const uint16_t at[5] = {0x3000, 0x2600, 0x2B00, 0x3500, 0x3A00};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pool[i].pos >> 16, at[i]) << i;
    EXPECT_EQ(ram16(part(0) + 2), 0x3000) << "axis A put back";
    auto effects = effect_spawns(0x18);
    ASSERT_EQ(effects.size(), 5u);
    EXPECT_EQ(effects[2].block_long(4), 0u);
    EXPECT_EQ(effects[4].block_long(26), 0x80200010u);
    EXPECT_EQ(calls_of(kSpawnType75).size(), 1u);
    EXPECT_EQ(calls_of(kSpawnFragments)[0].d0, 0x00020000u);
    EXPECT_EQ(ram16(part(0)), 0x8080);
    int frames_left = 0;
    // Counting starts after the kill frame and includes the frame on which the object goes; the
    // cap of 20 ends the loop if it never does.
    while (alive() && frames_left < 20) {
        ASSERT_TRUE(frame());
        ++frames_left;
    }
    EXPECT_EQ(frames_left, 10) << "the wreck: the kill frame and nine more";
}

// The shadow shows the entry's shadow code only on the frame of a step.
TEST_F(TwinGunship, ShadowShowsTheEntrysCodeOnlyOnStepFrames) {
    set8(part(0) + 29, 1);  // a step every other frame
    std::vector<uint16_t> codes;
    for (int f = 0; f < 7; ++f) {
        // This is set again before every frame, because the toggle would otherwise leave alternate
        // frames without a shadow.
        set16(game::ram_frame_parity, 0);  // the frame's toggle makes it non-zero: shadows drawn
        ASSERT_TRUE(frame());
        auto shadows = staged_d0();
        ASSERT_EQ(shadows.size(), 1u) << f;
        codes.push_back(shadows[0].code);
        EXPECT_EQ(shadows[0], (fixture::SpriteOut{0x3000 - 0x1400, 0x1E00 + 0x800, 0x3C30, shadows[0].code, 0x0402}));
    }
    // With delay 1 the steps fall on frames 0, 2, 4 and 6. The third entry's own shadow code
    // equals the resting code 0x89C4, so frame 4 looks like a frame without a step.
    EXPECT_EQ(codes, (std::vector<uint16_t>{0x8910, 0x89C4, 0x8920, 0x89C4, 0x89C4, 0x89C4, 0x8910}));
    auto body = staged_d4();
    ASSERT_EQ(body.size(), 3u) << "the body and the two halves";
    EXPECT_EQ(body[1], (fixture::SpriteOut{0x3000 - 0xC00, 0x1E00 - 0x800, 0x2000, 0x1111, 0x0501}));
    EXPECT_EQ(body[2], (fixture::SpriteOut{0x3000 - 0xC00, 0x1E00 + 0x400, 0x2000, 0x2222, 0x0501}));
}

// Kept until it has once been inside its band, then deleted on leaving it;
// outside the firing band the sequence holds.
TEST_F(TwinGunship, BandDecidesLifeAndTheFiringBandHoldsTheSequence) {
    set16(part(0) + 2, 0x6000);  // outside the band before the first per-frame run
    frames(3);
    EXPECT_TRUE(alive());
    EXPECT_EQ(ram16(task() + 22), 0);
    EXPECT_EQ(ram32(task() + 26), kAnim) << "outside 0x1C00-0x4FFF: no step";
    set16(part(0) + 2, 0x5FFF);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 22), 1) << "the band reaches 0x5FFF";
    EXPECT_EQ(ram32(task() + 26), kAnim) << "but the firing band does not";
    // Axis A is read as signed here: 0xF400 is 0x10000 - 0xC00, the lowest position still inside,
    // and 0xF3FF is one below it.
    set16(part(0) + 2, 0xF400);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(alive()) << "-0xC00 is inside";
    set16(part(0) + 2, 0xF3FF);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
}

}  // namespace
