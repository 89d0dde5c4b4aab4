// The turret platform (0x13DE0) on the enemy harness: the inhibit guard,
// the stage adjustments of the init, the slide cycle and its volleys, the
// turret and its first shot, hits, the kill with its ring of debris and the
// wreck.
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x31;
constexpr uint32_t kSlide = 0x014602;
// The 32 longs of this table end where the slide table begins: 0x14582 + 0x80 = 0x14602.
constexpr uint32_t kMuzzles = 0x014582;

// Like the other fixtures, this one fills the ROM tables before spawning. A test may call work()
// again for other delays, as long as it does so before start().
class TurretPlatform : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x013DE0, 0, 0x013EBE);
        rom_parts(0x013E98, {{.attr = 0x2400, .hp = 0x200, .dir = 0x10}});
        work(0x00, 0x20);
        // Each word carries its own index, so the value read gives away the step: byte offset 0x42
        // is entry 33, 0x0121, and 0x22 is entry 17, 0x0111.
        for (uint32_t i = 0; i < 34; ++i) rom_word(kSlide + 2 * i, static_cast<uint16_t>(0x0100 + i));
        for (uint32_t i = 0; i < 32; ++i) rom_long(kMuzzles + 4 * i, 0x00100000u | i);
        placement(0x3000, 0x1E00, {0x10, 0});  // standing, heading 0x10
    }
    // The work block: attack delay and its reload, two volleys, the turret
    // turning every 4 frames and shooting every 3.
    void work(uint8_t delay, uint8_t delay_reload) {
        // Sixteen words fill the 32 bytes up to the part table at 0x13E98. Word n appears at task
        // offset 22 + 2n: the attack delay and reload at 24 and 25, the volley counts at 26 and
        // 27, the turret code 0xD210 at 40, and the shot timer and reload at 44 and 45.
        rom_words(0x013E78, {0x0000, static_cast<uint16_t>(delay << 8 | delay_reload), 0x0101, 0x0000, 0x9115, 0x0042,
                             0x0000, 0x0000, 0x0000, 0xD210, 0x0303, 0x0202, 0x0000, 0x0105, 0x0000, 0x0000});
    }
    void start() {
        spawn(kType);
        ASSERT_TRUE(frame());
    }
};

TEST_F(TurretPlatform, GuardFreesItWhileTheInhibitCounterIsSet) {
    // Set before the first frame, as the guard acts in that frame.
    set16(0x10DC5E, 1);
    start();
    EXPECT_FALSE(alive());
    EXPECT_EQ(ram16(game::ram_part_pool_a), 0) << "its part released and collected";
}

// Hit points gain 0x10 per stage, volleys gain one, the shot reload loses 2 and the attack reload
// loses 8 plus the excess word. On stage 1 with excess 4 the attack reload is 0x20 - 4 - 8 = 0x14;
// on stage 3 the shot reload 2 - 6 wraps to 0xFC. The 0x90 reduction depends on the position word
// being below 0x100 on stage 0, and position 0 on stage 1 does not trigger it.
TEST_F(TurretPlatform, InitAdjustsForTheStageAndDifficulty) {
    const struct {
        uint16_t stage_number, position, excess;
        uint16_t hp;
        uint8_t volleys, shot_reload, attack_reload;
    } cases[] = {
        {0, 0x00FF, 0, 0x200 - 0x90, 1, 2, 0x20},  // early in the first stage: weaker
        {0, 0x0100, 0, 0x200, 1, 2, 0x20},
        {1, 0x0000, 4, 0x210, 2, 0, 0x20 - 4 - 8},
        {3, 0x0000, 0, 0x230, 4, 0xFC, 0x20 - 24},  // the shot interval wraps
    };
    for (const auto& c : cases) {
        fresh_machine();
        set16(game::ram_stage_number, c.stage_number);
        set16(0x10257C, c.position);
        set16(0x10255C, c.excess);
        start();
        EXPECT_EQ(ram16(part(0) + 24), c.hp) << c.stage_number << "/" << c.position;
        EXPECT_EQ(ram8(task() + 26), c.volleys);
        EXPECT_EQ(ram8(task() + 27), c.volleys);
        EXPECT_EQ(ram8(task() + 45), c.shot_reload);
        EXPECT_EQ(ram8(task() + 25), c.attack_reload);
        EXPECT_EQ(ram8(task() + 37), 0x10) << "the turret starts along the heading";
        EXPECT_EQ(ram16(task() + 38), 0x0010) << "and the frame word holds the raw direction";
    }
}

TEST_F(TurretPlatform, SlideStopsHalfWayForTheVolleysThenGoesOn) {
    start();
    aim_at(0x20);
    std::vector<int> volley_frames;
    for (int f = 0; f < 60; ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
        if (f == 0) {
            EXPECT_EQ(ram16(task() + 50), 0x0121) << "step 0x42 reads the last word";
        }
        for (const auto& c : calls_of(kFireBullet))
            if ((c.d0 & 0xFFFF) != 6) {
                volley_frames.push_back(f);
                // A volley is several calls in one frame, so its frame is noted once.
                break;
            }
        // The step falls by 2 per frame: 0x42 - 2 * 16 = 0x22.
        if (f == 16) {
            EXPECT_EQ(ram16(task() + 50), 0x0111) << "step 0x22";
            EXPECT_NE(ram16(task() + 52), 0) << "the volley phase begins";
        }
    }
    // Volley timer 1: the first volley 2 frames into the phase, then every 7;
    // two volleys, 4 frames of pause, and the slide goes on from 0x20.
    EXPECT_EQ(volley_frames, (std::vector<int>{18, 25}));
    EXPECT_EQ(ram16(task() + 52), 0);
}

TEST_F(TurretPlatform, VolleysAreMirroredPairsSweepingWithTheCount) {
    start();
    // Nineteen frames with the calls cleared before each leave just those of frame 18, the first
    // volley in the timing test above.
    for (int f = 0; f < 19; ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
    }
    std::vector<fixture::LibCall> v;
    for (const auto& c : calls_of(kFireBullet))
        if ((c.d0 & 0xFFFF) != 6) v.push_back(c);
    ASSERT_EQ(v.size(), 4u);
    // Volleys left 1: directions 0x91/-0x91, 0x7B/-0x7B.
    const uint32_t d0[4] = {0x0E, 0x0E, 0xFFFF000D, 0xFFFF000D};
    // Negation is modulo 256: 0x100 - 0x91 = 0x6F and 0x100 - 0x7B = 0x85.
    const uint8_t d1[4] = {0x91, 0x6F, 0x7B, 0x85};
    // The muzzles mirror on axis B around 0x1E00 as well: 0x7C0 either side for the first pair and
    // 0x680 for the second. The sides swap between the pairs, so the order of the entries matters.
    const uint32_t d2[4] = {0x2AC01640, 0x2AC025C0, 0x29002480, 0x29001780};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].d0, d0[i]) << i;
        EXPECT_EQ(v[i].d1 & 0xFF, d1[i]) << i;
        EXPECT_EQ(v[i].d2, d2[i]) << i;
        EXPECT_EQ(v[i].d3, 0u);
    }
}

TEST_F(TurretPlatform, AttackHoldsForGoodWhenTheCycleEndsOutsideTheBand) {
    work(0x00, 0x20);
    // Axis A 0x5200 puts the platform outside the band from the start.
    placement(0x5200, 0x1E00, {0x10, 0});
    start();
    for (int f = 0; f < 70; ++f) ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 24), 0x80);
    clear_calls();
    for (int f = 0; f < 40; ++f) ASSERT_TRUE(frame());
    // A running countdown would have brought 0x80 down to 0x58 over these 40 frames.
    EXPECT_EQ(ram8(task() + 24), 0x80) << "held, not counted";
    for (const auto& c : calls_of(kFireBullet)) EXPECT_EQ(c.d0 & 0xFFFF, 6u) << "no volley outside the band";
}

TEST_F(TurretPlatform, FirstShotUsesTheRawStartDirectionAsItsMuzzle) {
    work(0x7F, 0x7F);  // no attack in the way
    start();
    // The first draw reads entry 1 of the random table, so the spread is a known 5 and the shot
    // direction is 0x40 + 5 = 0x45.
    rom_byte(0x04FF2C + 1, 0x05);  // the random spread of the first shot
    aim_at(0x20);
    // Shot timer 2 and turn timer 3: the shot comes a frame before the turn.
    for (int f = 0; f < 3; ++f) {
        // Only the third frame's calls survive, which ties the single shot to that frame.
        clear_calls();
        ASSERT_TRUE(frame());
    }
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].d0, 0xFFFE0006u);
    EXPECT_EQ(shots[0].d1 & 0xFF, 0x10u * 4 + 5) << "the turret direction in 256 steps plus the spread";
    // The raw direction 0x10 is used as a byte offset into a table of longs, which picks entry 4:
    // 0x00100004 added to the position gives 0x30101E04.
    EXPECT_EQ(shots[0].d2, 0x30101E00u | (0x10 / 4)) << "muzzle entry at byte offset 0x10: the raw direction";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 37), 0x11) << "one step toward 0x20";
    EXPECT_EQ(ram16(task() + 38), 0x0024);
    // The template code 0xD210 plus the frame word 0x24.
    EXPECT_EQ(ram16(task() + 40), 0xD234);
    // The turret is the last sprite staged, drawn 0x100 up on axis A and 0x400 down on axis B from
    // the platform.
    auto turret = staged_d4().back();
    EXPECT_EQ(turret.code, 0xD234);
    EXPECT_EQ(turret.a, 0x3100);
    EXPECT_EQ(turret.b, 0x1A00);
}

TEST_F(TurretPlatform, WithoutAPlayerTheTurretHoldsButStillShoots) {
    work(0x7F, 0x7F);
    start();
    no_player();
    set16(game::ram_player1, 0);
    // Eight frames pass both the turn timer and the shot timer, so a turret that could still turn
    // would have moved off 0x10.
    for (int f = 0; f < 8; ++f) ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 37), 0x10);
    EXPECT_EQ(ram16(task() + 40), 0xD210) << "the template code until a turn";
    EXPECT_FALSE(calls_of(kFireBullet).empty());
}

TEST_F(TurretPlatform, HitsFlashAndTheKillLeavesAWreckForTenFrames) {
    start();
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x3D);
    hit();
    ASSERT_TRUE(frame());
    // Back to the high byte of the part attribute 0x2400, despite the second hit.
    EXPECT_EQ(ram8(part(0) + 10), 0x24);
    // The blink value is written by hand to show that the flash overrides it too.
    set8(part(0) + 10, 0x1E);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x3D) << "a hit while blinking";
    set16(part(0) + 24, 0xFFFF);
    // The second argument comes out again in d1 of the score call.
    hit(0, 0x08);
    clear_calls();
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d0 & 0xFFFF, 0x90u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d1, 0x08u);
    EXPECT_EQ(calls_of(kSpawnPool)[0].d2, 1u);
    auto fx = calls_of(kEffectSpawn);
    // Sixteen pieces form the ring and one more, fx[16], stays in the centre with zero motion.
    ASSERT_EQ(fx.size(), 17u);
    EXPECT_EQ(fx[0].block_long(4), 0x06000000u);
    EXPECT_EQ(fx[0].block[11], 0x80);
    EXPECT_EQ(fx[7].block_long(4), 0x00000600u);
    EXPECT_EQ(fx[7].block[11], 0x40);
    EXPECT_EQ(fx[8].block_word(28), 4) << "the mirrored spawn keeps its partner's count";
    EXPECT_EQ(fx[16].block_long(4), 0u);
    EXPECT_EQ(fx[16].block_word(10), 0);
    EXPECT_EQ(fx[16].block_long(26), 0x80250009u);
    EXPECT_EQ(fx[16].block_long(12), 0x30FF2401u);
    for (const auto& c : fx) EXPECT_EQ(c.d3, 0x00180000u);
    EXPECT_EQ(calls_of(kSpawnFragments)[0].d0, 0x00020000u);
    // Bit 7 of the low byte marks the part as dying, while the task lives on to draw the wreck.
    EXPECT_EQ(ram16(part(0)), 0x8080);
    EXPECT_EQ(ram8(part(0) + 10), 0x1E);
    auto wreck = staged_d4();
    ASSERT_EQ(wreck.size(), 4u) << "the wreck drawn in the kill frame";
    EXPECT_EQ(wreck[0], (fixture::SpriteOut{0x2A01, 0x1800, 0x1E00, ram16(task() + 30), 0x0303}));
    EXPECT_EQ(wreck[2].code, 0x9141);
    // On axis B 0x1E00 + 0xFC00 = 0x11A00 carries one into axis A, so the wreck turret sits at
    // 0x3101 where the live one sat at 0x3100. The first wreck sprite gains its odd 0x2A01 the
    // same way.
    EXPECT_EQ(wreck[3], (fixture::SpriteOut{0x3101, 0x1A00, 0x1E00, 0xD210, 0x0202})) << "one 32-bit add";
    // Counting starts at 1 because the kill frame has already drawn the wreck; the limit of 20
    // ends the loop if it is never deleted.
    int frames_left = 1;
    while (alive() && frames_left < 20) {
        ASSERT_TRUE(frame());
        ++frames_left;
    }
    EXPECT_EQ(frames_left, 11) << "the kill frame, nine more, deleted on the next";
}

TEST_F(TurretPlatform, StageThreeDrawsNoShadowAndAddsTwoTripleExplosions) {
    for (uint16_t stage : {0, 3}) {
        fresh_machine();
        set16(game::ram_stage_number, stage);
        start();
        ASSERT_TRUE(frame());
        ASSERT_TRUE(frame());  // shadows go out on every other frame
        ASSERT_EQ(staged_d0().size(), stage == 3 ? 0u : 1u) << stage;
        if (stage == 0) {
            EXPECT_EQ(staged_d0()[0].code, 0x91F9);
        }
        set16(part(0) + 24, 0xFFFF);
        hit();
        clear_calls();
        ASSERT_TRUE(frame());
        // Two triple explosions add six effects to the usual 17, giving 23.
        EXPECT_EQ(calls_of(kEffectSpawn).size(), stage == 3 ? 23u : 17u) << stage;
        // Axis B must read its old value after the extra spawns as well.
        EXPECT_EQ(ram16(part(0) + 4), 0x1E00) << "put back";
    }
}

}  // namespace
