// The large five-part enemy (0x12ECE) on the enemy harness: the init's stage
// and variant adjustments, the drawing order of core, hatch, turret and
// parts, the hatch cycle and its bursts, the hit step with the guard time,
// the turret's aim and bursts, the kills of a part and of the core, the
// scroll-reset variant and the exit window.
#include <algorithm>

#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

// Steps the enemy frame by frame and reads the outcome from task memory, part memory, staged
// sprites and recorded calls. The fixture's enemy() writes the part templates and a work image to
// ROM, sets the placement and spawns; the first frame then runs the init, and the per-frame
// behaviour starts with the second. Tests therefore shape a case in three places: BigWork before
// the spawn, ROM or placement between enemy() and the first frame, and RAM between later frames.
// Part 0 is the core and carries the hatch state, part 1 belongs to the turret, and the timers
// live in the task.
constexpr uint8_t kType = 0x27;
constexpr uint32_t kScoreKillPlain = 0x041F58;
constexpr uint32_t kBurstPoints = 0x0132F0;
constexpr uint32_t kTurretMuzzles = 0x014582;

// Defaults for the work image. The opening delays of 0x40 keep hatch and turret quiet in tests
// that look at something else, and 0x83F5 is the code of the closed hatch.
struct BigWork {
    uint8_t guard = 0, hatch_delay = 0x40, hatch_len = 2, bursts = 0, bursts_reload = 1, divider = 0;
    uint16_t hatch_code = 0x83F5;
    uint8_t burst_timer = 0, burst_first = 1;
    uint16_t origin = 0x1C, shift = 0;
    uint16_t turret_dir = 0x10, turret_offset = 0x44, turret_code = 0xA000;
    uint8_t shot_timer = 0x40, shot_pause = 3, shots = 1, shots_reload = 1;
};

class FivePartEnemy : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        stand_in_recorded(kScoreKillPlain);
    }
    void enemy(const BigWork& w = {}, uint8_t variant = 0, uint16_t anim = 0x91D5) {
        place_type(kType, 0x012ECE, 4, 0x013026);
        rom_parts(0x012F86, {{.attr = 0x3B00, .code = 0x9100, .hp = 0x300, .w30 = variant},
                             {.attr = 0x3B00, .code = 0x9200, .hp = 0x100, .w28 = anim},
                             {.attr = 0x3B00, .code = 0x9300, .hp = 0x100},
                             {.attr = 0x3B00, .code = 0x9400, .hp = 0x100},
                             {.attr = 0x3B00, .code = 0x9500, .hp = 0x100}});
        // Byte n of this image shows up at task() + 22 + n: guard is byte 1 and is read back at
        // 23, shot_timer is byte 28 and is read back at 50. The 16-bit fields are split high byte
        // first. With 32 bytes from 0x012F66 the image ends where the part templates at 0x012F86
        // begin, so it cannot grow.
        std::vector<uint8_t> b = {0,
                                  w.guard,
                                  w.hatch_delay,
                                  w.hatch_len,
                                  w.bursts,
                                  w.bursts_reload,
                                  w.divider,
                                  0,
                                  uint8_t(w.hatch_code >> 8),
                                  uint8_t(w.hatch_code),
                                  w.burst_timer,
                                  w.burst_first,
                                  uint8_t(w.origin >> 8),
                                  uint8_t(w.origin),
                                  uint8_t(w.shift >> 8),
                                  uint8_t(w.shift),
                                  0,
                                  0,
                                  0,
                                  0,
                                  uint8_t(w.turret_dir >> 8),
                                  uint8_t(w.turret_dir),
                                  uint8_t(w.turret_offset >> 8),
                                  uint8_t(w.turret_offset),
                                  uint8_t(w.turret_code >> 8),
                                  uint8_t(w.turret_code),
                                  0,
                                  0,
                                  w.shot_timer,
                                  w.shot_pause,
                                  w.shots,
                                  w.shots_reload};
        rom_bytes(0x012F66, b);
        placement(0x3000, 0x1E00);
        spawn(kType);
    }
};

TEST_F(FivePartEnemy, InitAdjustsByStageDifficultyAndVariant) {
    set16(game::ram_stage_number, 1);
    set8(0x102557, 3);
    enemy({}, 1);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 52), 3);
    EXPECT_EQ(ram8(task() + 53), 3);
    EXPECT_EQ(ram8(task() + 50), 0x30);
    EXPECT_EQ(ram8(task() + 51), 0xF3) << "3 - 16 wraps";
    EXPECT_EQ(ram8(task() + 25), 0xFF) << "2 - 3 wraps";
    // Only the first three parts gain 0x40 here: 0x300 becomes 0x340 and 0x100 becomes 0x140.
    const uint16_t hp[5] = {0x340, 0x140, 0x140, 0x100, 0x100};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ram16(part(i) + 24), hp[i]) << i;
    // The pointer stands behind five templates of 28 bytes, at 0x013012.
    EXPECT_EQ(ram32(task() + 54), 0x012F86u + 5 * 28);
}

TEST_F(FivePartEnemy, DrawsAnimatedSpritesTurretCoreHatchAndPartsInOrder) {
    enemy({}, 0, 0x91F0);
    set16(game::ram_player1, 0);  // no live player: the turret keeps its template frame
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    auto s = staged_d4();
    ASSERT_EQ(s.size(), 10u);
    // Positions are offsets from the placement 0x3000, 0x1E00: this sprite lies at -0xE00 and
    // -0xA00, the turret at -0xC0 and +0x700, the hatch at -0xFF and -0x300.
    EXPECT_EQ(s[0], (fixture::SpriteOut{0x2200, 0x1400, 0x1530, 0x91F0, 0x0303}));
    EXPECT_EQ(s[1], (fixture::SpriteOut{0x1C00, 0x2200, 0x1530, 0x91F0, 0x0303}));
    EXPECT_EQ(s[2], (fixture::SpriteOut{0x2400, 0x2A00, 0x1530, 0x91F0, 0x0303}));
    EXPECT_EQ(s[3].code, 0x9200);
    EXPECT_EQ(s[4], (fixture::SpriteOut{0x2F40, 0x2500, 0x3B00, 0xA000, 0x0202})) << "turret";
    EXPECT_EQ(s[5].code, 0x9100);
    EXPECT_EQ(s[6], (fixture::SpriteOut{0x2F01, 0x1B00, 0x3B00, 0x83F5, 0x0202})) << "hatch";
    EXPECT_EQ(s[7].code, 0x9300);
    EXPECT_EQ(s[8].code, 0x9400);
    EXPECT_EQ(s[9].code, 0x9500);
    // The codes advance by 9 from 0x91D5 to 0x91F0, four in all. The sprites above still carry
    // 0x91F0 although the field has already wrapped.
    EXPECT_EQ(ram16(part(1) + 28), 0x91D5) << "0x91F9 wraps to the first code";
    for (int i = 1; i < 5; ++i) EXPECT_EQ(ram32(part(i) + 2), ram32(part(0) + 2)) << "on the core";
}

TEST_F(FivePartEnemy, HatchOpensFiresBurstsAndCloses) {
    BigWork w;
    w.hatch_delay = 1;
    w.hatch_code = 0x840D;
    w.bursts = 0;
    w.burst_timer = 0;
    w.burst_first = 0;
    w.origin = 0x04;
    // The four lines of a burst read this table downwards from origin and wrap from 0 to 0x1C, so
    // the longs are planted in the order 0x04, 0x00, 0x1C, 0x18. Their high words of 0x100 to
    // 0x400 reappear in the axis A values 0x3100 to 0x3400.
    rom_long(kBurstPoints + 0x04, 0x01000000);
    rom_long(kBurstPoints + 0x00, 0x02000000);
    rom_long(kBurstPoints + 0x1C, 0x03000000);
    rom_long(kBurstPoints + 0x18, 0x04000000);
    enemy(w);
    ASSERT_TRUE(frame());
    // Run 1: the delay. Runs 2 and 5: opening steps (every third frame).
    std::vector<uint16_t> codes;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(frame());
        codes.push_back(ram16(task() + 30));
    }
    EXPECT_EQ(codes, (std::vector<uint16_t>{0x840D, 0x8411, 0x8411, 0x8411, 0x8415}));
    EXPECT_EQ(static_cast<int16_t>(ram16(part(0) + 28)), -1) << "firing";
    frames(3);
    EXPECT_EQ(ram16(task() + 30), 0x8415 ^ 0x000C) << "flicker, and the burst timer runs out";
    auto shots = calls_of(kFireBulletPlain);
    ASSERT_EQ(shots.size(), 16u);
    const uint32_t speeds[4] = {0x00010014, 0xFFFE0014, 0xFFFB0014, 0xFFF80014};
    const uint16_t line_a[4] = {0x3100, 0x3200, 0x3300, 0x3400};
    // Speed is the inner loop and line the outer: shots 0 to 3 share one starting point and
    // direction.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(shots[i].d0, speeds[i % 4]) << i;
        EXPECT_EQ(shots[i].d2 >> 16, line_a[i / 4]) << i;
        EXPECT_EQ(shots[i].d1 & 0xFFFF, (shots[0].d1 & 0xFFFF) + 16u * (i / 4)) << "a quarter turn per line";
    }
    EXPECT_EQ(ram16(task() + 34), 0x14) << "four entries on";
    EXPECT_EQ(ram16(part(0) + 28), 1) << "the one-burst phase is over: closing";
    EXPECT_EQ(ram8(task() + 32), 0) << "the first-burst delay";
    // Closing covers 0x8419 to 0x83F5, which is 0x24 or nine steps of 4. With a step every third
    // frame the ninth falls on the 26th frame, so 25 frames still show the closing state.
    frames(25);
    EXPECT_EQ(ram16(part(0) + 28), 1) << "nine closing steps from the flickered code";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 28), 0) << "closed";
    EXPECT_EQ(ram16(task() + 30), 0x83F5);
    // Reloaded from hatch_len, not from hatch_delay.
    EXPECT_EQ(ram8(task() + 24), 2) << "the delay again";
}

TEST_F(FivePartEnemy, HatchWaitsOutsideTheBandAndASkippedBurstStillCounts) {
    BigWork w;
    w.hatch_delay = 0;
    w.hatch_code = 0x8415 - 4;
    enemy(w);
    ASSERT_TRUE(frame());
    set16(part(0) + 2, 0x1B00);
    frames(6);
    EXPECT_EQ(ram16(task() + 30), 0x8411) << "no opening step outside the band";
    set16(part(0) + 2, 0x3000);
    frames(3);
    EXPECT_EQ(static_cast<int16_t>(ram16(part(0) + 28)), -1);
    set16(part(0) + 2, 0x1B00);
    frames(4);
    EXPECT_TRUE(calls_of(kFireBulletPlain).empty());
    // A burst that is skipped moves the offset by a single entry, 0x1C to 0x18, where a fired one
    // moves it by four.
    EXPECT_EQ(ram16(task() + 34), 0x18) << "one entry on";
    EXPECT_EQ(ram16(part(0) + 28), 1);
}

// Kept as the game does it: 13 - 4 x the stage number wraps from the fifth stage on.
TEST_F(FivePartEnemy, BurstIntervalWrapsOnLateStages) {
    for (uint16_t stage : {0, 4}) {
        // A new machine per stage, since a second spawn would add to the memory and recorded calls
        // of the first.
        fresh_machine();
        set16(game::ram_stage_number, stage);
        BigWork w;
        w.hatch_delay = 0;
        w.bursts = 3;
        enemy(w);
        // enemy() rewrites the templates, so this patch has to follow it, and it has to precede
        // the first frame, in which the init copies the template. Offset 24 of the record lands in
        // part field 28.
        rom_word(0x012F86 + 24, 0xFFFF);  // the core template: hatch state firing
        ASSERT_TRUE(frame());
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram8(task() + 32), stage ? 0xFD : 13) << stage;
        EXPECT_EQ(calls_of(kFireBulletPlain).size(), 16u);
    }
}

TEST_F(FivePartEnemy, HitsFlashBlinkAndTheGuardRestoresHitPoints) {
    BigWork w;
    w.guard = 2;
    enemy(w);
    ASSERT_TRUE(frame());
    // Negative hit points together with a hit would be a kill without the guard.
    set16(part(2) + 24, 0xFFF0);
    hit(2);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(2) + 24), 0x0270) << "guard hit points of part 3";
    EXPECT_EQ(ram8(part(2) + 10), 0x3D);
    hit(2);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(2) + 10), 0x3B) << "0x3D and 0x3B alternate";
    EXPECT_EQ(ram8(task() + 23), 0) << "the guard has run out";
    set16(part(2) + 24, 0x9B);
    set16(game::ram_frame_counter, 0x000F);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(2) + 10), 0x1E);
    hit(2);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(2) + 10), 0x3D) << "a hit while blinking";
    // The cap: at axis A 0x23FF or less the core keeps at most 0x152.
    set16(part(0) + 2, 0x2300);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 24), 0x152);
}

TEST_F(FivePartEnemy, APartDestroyedAloneScoresAndThrowsItsDebris) {
    enemy();
    ASSERT_TRUE(frame());
    set16(part(3) + 24, 0xFFFF);
    hit(3, 0x08);
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreKillPlain).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKillPlain)[0].d0, 0x40u);
    // Both axes sit in one 32-bit value, A above B, so one subtraction moves both: 0x30001E00 -
    // 0x07C00140 is 0x28401CC0. The effect block below holds the same offset negated, 0xF83FFEC0.
    EXPECT_EQ(calls_of(kScoreKillPlain)[0].d2, 0x30001E00u - 0x07C00140u);
    ASSERT_EQ(calls_of(kSpawnPool).size(), 1u);
    EXPECT_EQ(calls_of(kSpawnPool)[0].d2, 0u);
    auto fx = calls_of(kEffectSpawn);
    ASSERT_EQ(fx.size(), 6u);
    EXPECT_EQ(fx[0].block_long(4), 0xF83FFEC0u);
    EXPECT_EQ(fx[0].block[10], 0x04);
    EXPECT_EQ(fx[0].block[11], 0x90) << "random 0 + bias -0x70";
    EXPECT_EQ(fx[0].block_long(16), 0x000024FFu);
    EXPECT_EQ(fx[0].block_long(26), 0x80210000u);
    EXPECT_EQ(fx[5].block[10], 0x04);
    EXPECT_EQ(fx[5].block_long(26), 0x8024000Au);
    EXPECT_EQ(ram16(part(3)), 0x8080);
    ASSERT_TRUE(frame());
    EXPECT_EQ(staged_d4().size(), 9u) << "the wreck is not drawn";
}

TEST_F(FivePartEnemy, CoreKillDestroysEveryLivePart) {
    const struct {
        bool turret_gone;
        uint8_t variant;
    } cases[] = {{false, 0}, {true, 1}};
    for (const auto& c : cases) {
        fresh_machine();
        enemy({}, c.variant);
        set16(0x10005E, 0x0100);
        set16(0x100060, 0x1234);
        set16(0x1013CE, 0x0085);
        ASSERT_TRUE(frame());
        if (c.turret_gone) {
            set16(part(1) + 24, 0xFFFF);
            hit(1);
            ASSERT_TRUE(frame());
        }
        // Drops the calls of the turret kill, so the counts below belong to the core kill alone.
        clear_calls();
        set16(part(0) + 24, 0xFFFF);
        hit(0, 0x10);
        ASSERT_TRUE(frame());
        ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
        EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x230u);
        EXPECT_TRUE(calls_of(kScoreKillPlain).empty()) << "the other parts score nothing";
        ASSERT_EQ(calls_of(kSpawnPool).size(), 1u);
        EXPECT_EQ(calls_of(kSpawnPool)[0].d2, 2u);
        // Six effects per part still alive, the core included: 30 with the turret unit, 24
        // without.
        EXPECT_EQ(calls_of(kEffectSpawn).size(), 6u * (c.turret_gone ? 4 : 5));
        for (int i = 1; i < 5; ++i) EXPECT_EQ(ram16(part(i)), 0x8080) << i;
        auto s = staged_d4();
        // The code identifies the hatch because the delay of 0x40 keeps it closed at its first
        // code here.
        bool hatch = std::any_of(s.begin(), s.end(), [](const auto& e) { return e.code == 0x83F5; });
        EXPECT_EQ(hatch, c.turret_gone) << "core and hatch are drawn only when the turret unit was gone";
        if (c.variant) {
            EXPECT_EQ(ram16(0x10005E), 0x0020);
            EXPECT_EQ(ram16(0x100060), 0x1200);
            EXPECT_EQ(ram16(0x1013CE), 0x0080);
        } else {
            EXPECT_EQ(ram16(0x10005E), 0x0100);
        }
        EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0x80);
    }
}

TEST_F(FivePartEnemy, TurretAimsBetweenBurstsAndFiresFromItsMuzzle) {
    BigWork w;
    w.shot_timer = 0;
    w.shots = 1;
    w.shots_reload = 1;
    w.shot_pause = 6;
    rom_long(kTurretMuzzles + 0x24, 0x00100020);
    enemy(w);
    aim_at(0x14);
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 43), 0x11) << "one step toward the player";
    EXPECT_EQ(ram16(task() + 44), 0x24);
    // 0x24 - 0x5A89 wraps to 0xA59B in 16 bits; the frame code follows the muzzle offset.
    EXPECT_EQ(ram16(task() + 46), static_cast<uint16_t>(0x24 - 0x5A89));
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].d0, 0xFFFF0007u);
    EXPECT_EQ(shots[0].d1 & 0xFFFF, 0x44u);
    // Subtracting 0x02FFF500 moves A by -0x300 and B by +0xB00 once the borrow is counted. The
    // muzzle entry then adds 0x10 and 0x20, which gives 0x2D102920.
    EXPECT_EQ(shots[0].d2, 0x30001E00u - 0x02FFF500u + 0x00100020u);
    // During the burst the turret holds its direction.
    frames(4);
    EXPECT_EQ(ram8(task() + 43), 0x11);
    ASSERT_TRUE(frame());
    // A count of 1 means two shots, here five frames apart.
    EXPECT_EQ(calls_of(kFireBullet).size(), 2u);
    EXPECT_EQ(ram8(task() + 50), 6) << "the pause after the burst";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 43), 0x12) << "turning again";
    // Without a live player it holds still; frozen it neither turns nor counts.
    no_player();
    frames(2);
    EXPECT_EQ(ram8(task() + 43), 0x12);
    set16(game::ram_freeze, 1);
    uint8_t timer = ram8(task() + 50);
    frames(3);
    EXPECT_EQ(ram8(task() + 50), timer);
    EXPECT_EQ(staged_d4().size(), 10u) << "still drawn";
}

TEST_F(FivePartEnemy, LeavesWhenTheCoreComesBackIntoTheExitWindow) {
    enemy();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 22), 0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 22), 1);
    // The flag at 22 is set by now, so entering the window ends the enemy.
    set16(part(0) + 2, 0xF100);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
    // Placed inside the window, it stays until it has been outside once.
    fresh_machine();
    enemy();
    // enemy() has written its own placement; this one replaces it before the first frame reads it.
    placement(0xF100, 0x1E00);
    ASSERT_TRUE(frame());
    frames(3);
    EXPECT_TRUE(alive());
}

}  // namespace
