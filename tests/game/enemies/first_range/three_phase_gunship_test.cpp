// The three-phase gunship (0x128CC) on the enemy harness: the init's stage
// adjustments and refusal, the jump through the ROM branch words to the
// phase routines, the end of a phase and the final kill, the debris burst,
// the body sprites, the twin-gun, spread-gun and salvo routines, and a
// phase word that names no routine.
#include "game/enemies/first_range/three_phase_gunship.routines.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

// Drives a one-part gunship from its init to its destruction. The phase word at part +28 is added
// to a jump base and so picks the weapon: 8 is the twin gun, 4 the spread gun, 0 the salvo.
// Negative hit points in phases 8 and 4 take a record from the phase list and step the phase down
// by 4; in phase 0 they destroy the gunship. The weapons share one pattern of timer, shot count
// and pause, kept in the task. The first frame after a spawn runs only the init, so weapons and
// sprites are looked for from the second.
constexpr uint8_t kType = 0x26;
constexpr uint32_t kPhaseList = 0x07C000;
constexpr uint32_t kScoreKillPlain = 0x041F58;

// Starting values of the weapon and debris counters. A timer of 0 lets its weapon fire on the
// first frame after the init. A count of 0 gives one shot before the pause and a count of 1 gives
// two, because the pause comes when the count passes below zero; the reload value then sets the
// length of the next volley.
struct GunshipWork {
    uint8_t salvo_timer = 0, salvo_pause = 0x20;
    uint8_t spread_timer = 0, spread_pause = 0x20;
    uint8_t twin_timer = 0, twin_pause = 0x20;
    uint8_t salvos = 1, salvos_reload = 1;
    uint8_t spread_shots = 1, spread_reload = 1;
    uint8_t twin_shots = 1, twin_reload = 1;
    uint8_t debris_timer = 0, debris_reload = 1;
    uint16_t debris_left = 0, debris_param = 0;
};

class ThreePhaseGunship : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        stand_in_recorded(kScoreKillPlain);
    }
    void gunship(uint16_t phase, const GunshipWork& w = {}, uint16_t hp = 0x100, uint8_t refuse = 0) {
        place_type(kType, 0x0128CC, 0, 0x0129AC);
        rom_parts(0x012986, {{.attr = 0x2000, .code = 0x9040, .size = 0x0303, .hp = hp, .w28 = phase, .w30 = refuse}});
        // The word at index n lands at task +22 + 2n. The salvo timer and pause are thus +24 and
        // +25, the list address is the long at +26, the twin timer is +32, the twin shot count +38
        // and debris_left +42.
        rom_words(
            0x012942,
            {0x0000, static_cast<uint16_t>(w.salvo_timer << 8 | w.salvo_pause), static_cast<uint16_t>(kPhaseList >> 16),
             static_cast<uint16_t>(kPhaseList), static_cast<uint16_t>(w.spread_timer << 8 | w.spread_pause),
             static_cast<uint16_t>(w.twin_timer << 8 | w.twin_pause),
             static_cast<uint16_t>(w.salvos << 8 | w.salvos_reload),
             static_cast<uint16_t>(w.spread_shots << 8 | w.spread_reload),
             static_cast<uint16_t>(w.twin_shots << 8 | w.twin_reload),
             static_cast<uint16_t>(w.debris_timer << 8 | w.debris_reload), w.debris_left, w.debris_param, 0, 0, 0, 0});
        // The ROM's two branch words: phase 0 to the salvo routine, phase 4 to the spread gun.
        rom_bra(0x012B60, 0x012DBE);
        // The jump goes to 0x012B60 plus the phase word, so phase 4 meets this branch. Phase 8
        // lands on 0x012B68 and needs no branch word here.
        rom_bra(0x012B64, 0x012CB6);
        // Phase list: two records, then the final score.
        rom_words(kPhaseList, {0x0100, 0x0200, 0x0000, 0x0150, 0x1111, 0x0040, 0x0003, 0x0777});
        // A record is 16 bytes: the pop-up offset as two words, the score long, the word for part
        // +18, the new hit points, the debris count and the debris parameter. This one asks for no
        // debris. After two records the list pointer stands on the long below.
        rom_words(kPhaseList + 16, {0x0000, 0x0000, 0x0000, 0x0250, 0x2222, 0x0020, 0x0000, 0x0000});
        rom_long(kPhaseList + 32, 0x00000800);
        placement(0x3000, 0x1E00);
        spawn(kType);
    }
    // Only prepares the kill: the phase ends on the next frame, which lets callers clear the
    // recorded calls in between.
    void kill_phase() {
        set16(part(0) + 24, 0xFFFF);
        hit(0, 0x10);
    }
};

// With stage number 1 the init raises the salvo count and its reload from 1 to 2 and takes 8 from
// each of the three pauses, so 0x20 becomes 0x18. The subtraction is done on a byte and has no
// floor.
TEST_F(ThreePhaseGunship, InitTakesStageAdjustmentsAndRefusesDuringAnEncounter) {
    set16(game::ram_stage_number, 1);
    GunshipWork w;
    w.salvo_pause = 4;
    gunship(8, w);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 34), 2);
    EXPECT_EQ(ram8(task() + 35), 2);
    EXPECT_EQ(ram8(task() + 25), 0xFC) << "4 - 8 wraps";
    EXPECT_EQ(ram8(task() + 31), 0x18);
    EXPECT_EQ(ram8(task() + 33), 0x18);
    EXPECT_EQ(ram32(task() + 26), kPhaseList);
    EXPECT_TRUE(alive());
    // Refusal needs both the template's refuse word and the word at 0x10DC50 to be non-zero;
    // either one alone lets the gunship live.
    const struct {
        uint8_t refuse;
        uint16_t encounter;
        bool lives;
    } cases[] = {{1, 1, false}, {1, 0, true}, {0, 1, true}};
    for (const auto& c : cases) {
        fresh_machine();
        set16(0x10DC50, c.encounter);
        gunship(8, {}, 0x100, c.refuse);
        ASSERT_TRUE(frame());
        EXPECT_EQ(alive(), c.lives) << int(c.refuse) << c.encounter;
    }
}

TEST_F(ThreePhaseGunship, PhaseWordPicksTheRoutineThroughTheRomBranches) {
    const struct {
        uint16_t phase;
        size_t staged;  // on a frame with the parity clear
    } cases[] = {{8, 1 + 2}, {4, 1 + 1}, {0, 1}};
    for (const auto& c : cases) {
        fresh_machine();
        GunshipWork w;
        // Timers of 0x40 keep the weapons silent over the three frames below, so the guns are
        // drawn at rest and not in recoil.
        w.salvo_timer = w.spread_timer = w.twin_timer = 0x40;
        gunship(c.phase, w);
        ASSERT_TRUE(frame());
        ASSERT_TRUE(frame());  // parity clear
        auto s = staged_d4();
        ASSERT_EQ(s.size(), c.staged) << c.phase;
        EXPECT_EQ(s[0].code, 0x9040);
        if (c.phase == 8) {
            EXPECT_EQ(s[1], (fixture::SpriteOut{0x2481, 0x1800, 0x2000, 0x9009, 0x0303}));
            EXPECT_EQ(s[2], (fixture::SpriteOut{0x2000, 0x1800, 0x2000, 0x9000, 0x0303}));
        } else if (c.phase == 4) {
            EXPECT_EQ(s[1], (fixture::SpriteOut{0x2480, 0x1800, 0x2000, 0x9009, 0x0303}));
        }
        // The extra sprite goes in front of the others, so the body and guns move up one index on
        // such a frame.
        ASSERT_TRUE(frame());  // parity set: the extra body sprite first
        s = staged_d4();
        ASSERT_EQ(s.size(), c.staged + 1) << c.phase;
        EXPECT_EQ(s[0], (fixture::SpriteOut{0x3301, 0x1800, 0x1530, 0x901E, 0x0103}));
    }
}

TEST_F(ThreePhaseGunship, ShadowsOfBodyAndGuns) {
    GunshipWork w;
    w.twin_timer = 0x40;
    gunship(8, w);
    // The init frame, one with the parity clear and one with it set; the list read next belongs to
    // the last of them.
    frames(3);
    auto d0 = staged_d0();
    ASSERT_EQ(d0.size(), 3u);
    EXPECT_EQ(d0[0], (fixture::SpriteOut{0x1C00, 0x2200, 0x3C30, 0x9090, 0x0202}));
    EXPECT_EQ(d0[1], (fixture::SpriteOut{0x19C0, 0x2200, 0x3C30, 0x908C, 0x0202}));
    EXPECT_EQ(d0[2], (fixture::SpriteOut{0x1780, 0x2200, 0x3C30, 0x9088, 0x0202}));
}

// Kept as the game does it: the phase word indexes the jump table as it
// stands, so a value that names no routine ends in the missing-code path.
TEST_F(ThreePhaseGunship, APhaseWordThatNamesNoRoutineIsReported) {
    // A phase of 12 jumps to 0x012B60 + 12 = 0x012B6C. The init does not take the jump, so the
    // first frame still succeeds and the second one reports the miss.
    gunship(12);
    ASSERT_TRUE(frame());
    uint32_t misses = m68k_regs.missing_count;
    EXPECT_FALSE(frame());
    EXPECT_EQ(m68k_regs.missing_count, misses + 1);
    EXPECT_EQ(m68k_regs.last_missing, 0x012B6Cu);
}

TEST_F(ThreePhaseGunship, PhaseEndScoresRefillsAndStartsItsDebris) {
    // The stage number of 2 shows up twice below: in the refill, 0x40 + 16 * 2 = 0x60, and in the
    // low word of d2 at the pool call.
    set16(game::ram_stage_number, 2);
    gunship(8);
    ASSERT_TRUE(frame());
    // Preset so that a change of colour on the phase-end frame would be noticed.
    set8(part(0) + 10, 0x3D);
    kill_phase();
    // From here on the recorded calls belong to the phase-end frame and those after it.
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 28), 4);
    ASSERT_EQ(calls_of(kScoreKillPlain).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKillPlain)[0].d0, 0x00000150u);
    EXPECT_EQ(calls_of(kScoreKillPlain)[0].d2, 0x30001E00u + 0x01000200u) << "pop-up at the record's offset";
    EXPECT_EQ(ram16(part(0) + 18), 0x1111);
    EXPECT_EQ(ram16(part(0) + 24), 0x0040 + 16 * 2);
    EXPECT_EQ(ram32(task() + 26), kPhaseList + 16);
    EXPECT_EQ(ram8(part(0) + 10), 0x3D) << "no flash on the phase end";
    ASSERT_EQ(calls_of(kSpawnPool).size(), 1u);
    EXPECT_EQ(calls_of(kSpawnPool)[0].d2 & 0xFFFF, 2u);
    // The new phase's debris: three pieces, the first on this frame.
    auto effects = calls_of(kEffectSpawn);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].block_word(4), 0x0777);
    EXPECT_EQ(effects[0].block_word(10), 0x0280);
    EXPECT_EQ(effects[0].block_word(22), 0xFFFE);
    EXPECT_EQ(effects[0].block_long(24), 0x00008023u);
    EXPECT_EQ(ram16(task() + 42), 2);
    // With a reload of 1 a piece follows on the second and fourth of these frames, which uses up
    // the count of 2; the next four frames add nothing.
    frames(4);
    EXPECT_EQ(calls_of(kEffectSpawn).size(), 3u) << "then every (+41) + 1 = 2 frames";
    frames(4);
    EXPECT_EQ(calls_of(kEffectSpawn).size(), 3u);
}

TEST_F(ThreePhaseGunship, FirstStagePhaseEndGivesNoPoolAndTheLastPhaseDestroys) {
    // Two phase ends take the phase from 8 through 4 to 0. The stage number is left as the harness
    // starts it, and no pool call is made, unlike with stage number 2 above.
    gunship(8);
    ASSERT_TRUE(frame());
    kill_phase();
    ASSERT_TRUE(frame());
    kill_phase();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(calls_of(kSpawnPool).empty());
    EXPECT_EQ(ram16(part(0) + 28), 0);
    ASSERT_EQ(calls_of(kScoreKillPlain).size(), 2u);
    EXPECT_EQ(calls_of(kScoreKillPlain)[1].d0, 0x00000250u) << "the second record's score";
    EXPECT_EQ(ram16(part(0) + 18), 0x2222);
    clear_calls();
    // The blink only shows in the last phase.
    set16(part(0) + 24, 0x1F);
    // Hit points and counter are both set by hand, so the colour checked next does not depend on
    // how many frames ran before.
    set16(game::ram_frame_counter, 0x000F);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x1E);
    kill_phase();
    clear_calls();
    ASSERT_TRUE(frame());
    // Phase 0 ends through the other score routine. Its value is read where the list pointer
    // stands after two steps of 16, at kPhaseList + 32.
    EXPECT_TRUE(calls_of(kScoreKillPlain).empty());
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x00000800u) << "the final long, at the part";
    ASSERT_EQ(calls_of(kSpawnPool).size(), 1u) << "the final kill always calls the pool routine";
    EXPECT_EQ(calls_of(kSpawnPool)[0].d2 & 0xFFFF, 0u);
    EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0x80);
}

TEST_F(ThreePhaseGunship, TwinGunFiresPairedVolleysAndRecoils) {
    GunshipWork w;
    // A count of 1 makes a volley of two paired shots. The first pair leaves on frame 2 and sets
    // the timer to 8, the second leaves on frame 11; the count then reloads to 1 and the pause of
    // 3 goes into the timer.
    w.twin_shots = 1;
    w.twin_reload = 1;
    w.twin_pause = 3;
    w.salvo_timer = 0x40;
    gunship(8, w);
    aim_at(0x55);
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].d0, 0xFFFE000Du);
    EXPECT_EQ(shots[0].d1 & 0xFF, 0x55u);
    EXPECT_EQ(shots[0].d2, 0x24001A80u) << "position - 0x0C000380";
    // The muzzles lie 0x380 to either side on axis B: 0x1E00 - 0x380 = 0x1A80 and 0x1E00 + 0x380 =
    // 0x2180.
    EXPECT_EQ(shots[1].d2, 0x24002180u);
    EXPECT_EQ(ram8(task() + 50), 0x55);
    EXPECT_EQ(staged_d4().back().a, 0x2040) << "the gun recoils";
    // The second shot of the volley 9 frames later keeps the stored direction.
    aim_at(0x11);
    frames(8);
    EXPECT_EQ(calls_of(kFireBullet).size(), 2u);
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kFireBullet).size(), 4u);
    EXPECT_EQ(calls_of(kFireBullet)[2].d1 & 0xFF, 0x55u);
    EXPECT_EQ(ram8(task() + 32), 3) << "the pause after the volley";
    // Outside the firing area the timer reloads but no shot is counted.
    set16(part(0) + 2, 0x2700);
    // Four frames use up the pause of 3 and nine more the reload of 8. Both times the timer runs
    // out outside the area, so the count stays at 1 and the next shot opens a new volley.
    frames(4 + 9);
    EXPECT_EQ(calls_of(kFireBullet).size(), 4u);
    EXPECT_EQ(ram8(task() + 38), 1);
    // With no live player the next volley goes toward 0x80.
    set16(part(0) + 2, 0x3000);
    no_player();
    frames(9);
    ASSERT_EQ(calls_of(kFireBullet).size(), 6u);
    // As the first shot of a volley it takes a new direction and does not reuse the 0x55 stored at
    // +50.
    EXPECT_EQ(calls_of(kFireBullet)[4].d1 & 0xFF, 0x80u);
}

TEST_F(ThreePhaseGunship, SpreadGunFiresThreeWays) {
    GunshipWork w;
    w.salvo_timer = 0x40;
    gunship(4, w);
    aim_at(0x40);
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 3u);
    // The aimed direction comes first, then 0x0E to each side: 0x40 + 0x0E = 0x4E and 0x40 - 0x0E
    // = 0x32.
    const uint8_t dirs[3] = {0x40, 0x4E, 0x32};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shots[i].d0, 0xFFFD000Du);
        EXPECT_EQ(shots[i].d1 & 0xFF, dirs[i]) << i;
        EXPECT_EQ(shots[i].d2, 0x26801E00u);
    }
    EXPECT_EQ(staged_d4().back().a, 0x2440) << "recoil toward lower axis A";
    // A timer of 6 makes the second shot of the volley due on the seventh frame from here.
    EXPECT_EQ(ram8(task() + 30), 6);
    // Axis A below 0x2C00: outside the spread gun's area.
    set16(part(0) + 2, 0x2B00);
    // Seven frames are just enough to reach that due shot, so the unchanged count shows the area
    // check and not a timer still running.
    frames(7);
    EXPECT_EQ(calls_of(kFireBullet).size(), 3u);
}

TEST_F(ThreePhaseGunship, SalvoFiresNineBulletsFromThreeMuzzles) {
    GunshipWork w;
    // A count of 0 ends the volley after one salvo; the reload of 1 then allows two in the next.
    w.salvos = 0;
    w.salvos_reload = 1;
    w.salvo_pause = 2;
    gunship(0, w);
    aim_at(0x20);
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 9u);
    // Three bullets leave each muzzle, the middle one along the aim. The centre muzzle spreads by
    // 2 to each side, the outer two by 4; their middle bullets start at 0x1E00 - 0x480 = 0x1980
    // and 0x1E00 + 0x480 = 0x2280 on axis B.
    const struct {
        uint32_t d2;
        uint8_t dir;
    } want[9] = {{0x2B001E00, 0x20}, {0x2A001D40, 0x22}, {0x2A001EC0, 0x1E}, {0x2F801980, 0x20}, {0x2FC01A40, 0x24},
                 {0x2F001A40, 0x1C}, {0x2F802280, 0x20}, {0x2F0021C0, 0x24}, {0x2FC021C0, 0x1C}};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(shots[i].d0, 0xFFFC000Du);
        EXPECT_EQ(shots[i].d2, want[i].d2) << i;
        EXPECT_EQ(shots[i].d1 & 0xFF, want[i].dir) << i;
    }
    EXPECT_EQ(ram8(task() + 24), 2) << "the volley of one salvo is over: the pause";
    // No live player: the salvo is skipped but counted.
    no_player();
    // The pause of 2 runs out on the third frame. The skipped salvo still takes the reloaded count
    // from 1 to 0 and loads 4, the shorter wait used inside a volley instead of the pause.
    frames(3);
    EXPECT_EQ(calls_of(kFireBullet).size(), 9u);
    EXPECT_EQ(ram8(task() + 34), 0);
    EXPECT_EQ(ram8(task() + 24), 4);
}

}  // namespace
