// The walker (0xDCEC), the ground target (0xFBE6) and the palette-script
// object (0x169EE) on the enemy harness.
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

// One type number serves all three objects, because each test binds it to its own routine address
// with place_type before spawning.
constexpr uint8_t kType = 0x31;

class Walker : public fixture::EnemyTest {
protected:
    // State bit 0x2000 makes the walker hittable: 0xA000 has it and 0x8000 does not. The stage
    // number has to be set before the first frame, which works out the pause from it.
    void walker(uint16_t state = 0xA000, uint16_t stage_number = 0, uint16_t w30 = 0) {
        set16(game::ram_stage_number, stage_number);
        place_type(kType, 0x00DCEC, 0, 0x00DD7A);
        rom_parts(0x00DD5E, {{.state = state, .hp = 3, .w30 = w30}});
        // Gun index 2 (the firing frame), one step a frame, bursts of two.
        rom_words(0x00DD4E, {0x0000, 0x0010, 0x0000, 0x0000, 0x0000, 0x0002, 0x0000, 0x0101});
        rom_words(0x00DF8A, {0x85B0, 0x85BD});
        placement(0x3000, 0x1E00);
        spawn(kType);
        EXPECT_TRUE(frame());
    }
};

TEST_F(Walker, FiresABurstAtTheFiringFrameOnlyWhenHittable) {
    walker();
    frames(12);
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 2u) << "the burst: one attempt per gun step";
    EXPECT_EQ(shots[0].d0, 0xFFFE0005u);
    // The shots leave from the walker's own position, 0x3000 and 0x1E00, with no muzzle offset.
    EXPECT_EQ(shots[0].d2, 0x30001E00u);
    fresh_machine();
    walker(0x8000);
    frames(12);
    EXPECT_TRUE(calls_of(kFireBullet).empty()) << "not hittable: no shots";
    auto sprites = main_sprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1].b, 0x1E00 - 0x200) << "the gun sprite";
}

TEST_F(Walker, KillDropsPoolObjectsFromStageOneOnAndPicksTheExplosion) {
    const struct {
        uint16_t stage_number;
        uint16_t w30;  // byte +31 non-zero: the staged list, explosion kind 0x80
        size_t pools;
        uint32_t kind;
        uint8_t pause;
    } cases[] = {{0, 0, 0, 0, 0x10}, {2, 0, 1, 0, 0x00}, {3, 1, 1, 0x80, 0xF8}};
    for (const auto& c : cases) {
        fresh_machine();
        walker(0xA000, c.stage_number, c.w30);
        EXPECT_EQ(ram8(task() + 25), c.pause) << "pause - 8 x stage number, wrapping";
        set16(part(0) + 24, 0xFFFF);
        hit();
        ASSERT_TRUE(frame());
        EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x35u);
        ASSERT_EQ(calls_of(kSpawnPool).size(), c.pools) << c.stage_number;
        // Stage 0 makes no pool call, so there is no first record to read. On later stages the low
        // word of d2, the count, equals the stage number.
        if (c.pools) {
            EXPECT_EQ(calls_of(kSpawnPool)[0].d2 & 0xFFFF, c.stage_number);
        }
        EXPECT_EQ(calls_of(kExplosionSpawn)[0].d0 & 0xFFFF, c.kind);
        EXPECT_EQ(calls_of(kSpawnFragments)[0].d0, 0x00010000u);
        EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0x80);
    }
}

class GroundTarget : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x00FBE6, 0, 0x00FC36);
        rom_parts(0x00FC14, {{.hp = 0}});
        // Starting outside matters: leaving the band deletes the target only after it has been
        // inside once, and the first check relies on that.
        placement(0x6000, 0x1E00);  // outside its band at first
        spawn(kType);
        EXPECT_TRUE(frame());
    }
};

TEST_F(GroundTarget, StaysUntilSeenThenWrecksAndLeavesWithItsBand) {
    ASSERT_TRUE(frame());
    EXPECT_TRUE(alive()) << "never inside: kept";
    set16(part(0) + 2, 0x3000);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x3D);
    EXPECT_TRUE(calls_of(kScoreKill).empty()) << "hit points 0 live on";
    // Hit points of 0 survive a hit; 0xFFFF, read as -1, is what makes the next one a kill.
    set16(part(0) + 24, 0xFFFF);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x32u);
    EXPECT_EQ(calls_of(kSpawnPool)[0].d2 & 0xFFFF, 2u);
    auto effects = calls_of(kEffectSpawn);
    ASSERT_EQ(effects.size(), 11u);
    EXPECT_EQ(effects[0].block_long(4), 0x043FF900u);
    EXPECT_EQ(effects[10].block_long(26), 0x8065000Cu);
    // The long covers two fields: the attribute word 0x2020 at +10 and the wreck's sprite code
    // 0x8035 at +12.
    EXPECT_EQ(ram32(part(0) + 10), 0x20208035u);
    hit();
    // The log keeps calls from earlier frames, so it is emptied before checking that the wreck's
    // hit scores nothing.
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(calls_of(kScoreHit).empty()) << "a wreck takes no hits";
    EXPECT_EQ(main_sprites().size(), 1u);
    set16(part(0) + 2, 0x5000);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
}

class PaletteScript : public fixture::EnemyTest {};

TEST_F(PaletteScript, StepsEveryIntervalAndEndsWithTheLastStep) {
    place_type(kType, 0x0169EE, 0, 0x016A18);
    // Template: timer 1, interval 2, three steps, list at 0x071000.
    rom_words(0x0169FC, {0x8000, 0x0102, 0x0002, 0x0007, 0x1000});
    spawn(kType);
    ASSERT_TRUE(frame());
    std::vector<int> step_frames;
    for (int f = 2; f < 20 && alive(); ++f) {
        size_t before = calls_of(kPaletteFade).size();
        ASSERT_TRUE(frame());
        // The log only grows here, so a longer list of fades marks this frame as a step.
        if (calls_of(kPaletteFade).size() > before) step_frames.push_back(f);
    }
    // A step comes on the frame after the timer reaches 0. Timer 1 runs out on frame 2 and steps
    // on 3; interval 2 then takes frames 4 and 5 and steps on 6, giving a period of three.
    EXPECT_EQ(step_frames, (std::vector<int>{3, 6, 9}));
    EXPECT_FALSE(alive()) << "ended on its last step";
    auto fades = calls_of(kPaletteFade);
    ASSERT_EQ(fades.size(), 3u);
    EXPECT_EQ(fades[0].a0, 0x071000u);
    EXPECT_EQ(fades[2].a0, 0x071000u + 28) << "14 bytes a step";
    EXPECT_EQ(fades[0].d4 & 0xFFFF, 0xFFFDu);
    EXPECT_EQ(main_sprites().size(), 0u);
}

}  // namespace
