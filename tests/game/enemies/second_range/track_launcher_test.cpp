// The track, launcher and turret enemy (0x14C36) on the enemy harness: the
// stage adjustments and the encounter word, the launcher cycle and its
// narrowing volleys, the turret bursts by stage, the track frames, the leave
// band and the kill.
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x33;
constexpr uint32_t kSound = 0x065446;
constexpr uint32_t kCodes = 0x01520E;
constexpr uint32_t kGuns = 0x015226;
constexpr uint32_t kMuzzles = 0x01518E;

// Each test places its type, part and work tables in ROM first, then spawns through start(),
// because the init reads them on the way in. Stage number and other RAM inputs must also be set
// before start().
class TrackLauncher : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // Recording this routine is what lets calls_of(kSound) count the sounds of volleys and
        // turret shots later on.
        stand_in_recorded(kSound);
        place_type(kType, 0x014C36, 0, 0x014CDE);
        // The hit points here are the stage 0 base: the init adds 0x800 per stage, so stage 3
        // gives 0x500 + 0x1800 = 0x1D00.
        rom_parts(0x014CB8, {{.attr = 0x2200, .hp = 0x500}});
        // Pause 0 (length 0x40), volley delay 0 (then 3), launcher stepping
        // every frame from offset 22, the turret turning every 4 frames and
        // firing bursts of two with a pause of 0x20.
        rom_words(0x014C9A, {0x0000, 0x0040, 0xA560, 0x0014, 0x0003, 0x0016, 0x0000, 0x0000, 0x0000, 0xA577, 0x0303,
                             0x0020, 0x0101, 0xA557, 0x0000});
        // The 15 work words above end exactly at the part table, 0x14C9A + 30 = 0x14CB8. Word n
        // shows up at task offset 22 + 2n, so the launcher offset 0x16 lands at task + 32 and the
        // track code 0xA557 at task + 48. In this code table, byte offset 22 selects entry 11,
        // 0xA56B.
        for (uint32_t i = 0; i < 12; ++i) rom_word(kCodes + 2 * i, static_cast<uint16_t>(0xA560 + i));
        rom_word(kCodes + 20, 0xA573);  // the second step shows the firing frame
        // Distinct values per entry reveal which gun point was used: byte offset 20 is entry 5,
        // 0x00400050, and added to position 0x30001E00 it gives the 0x30401E50 checked in the
        // volley test.
        for (uint32_t i = 0; i < 6; ++i) rom_long(kGuns + 4 * i, 0x00400000u + 0x10 * i);
        for (uint32_t i = 0; i < 32; ++i) rom_long(kMuzzles + 4 * i, 0x03000000u + i);
        placement(0x3000, 0x1E00, {0x10, 0xFF});
    }
    void start() {
        spawn(kType);
        ASSERT_TRUE(frame());
    }
    // Compares the low word of d0 alone, since the high word differs between shots: a turret shot
    // arrives as 0xFFFF000D and must still match 0x0D.
    std::vector<fixture::LibCall> of_type(uint32_t routine, uint16_t bullet) const {
        std::vector<fixture::LibCall> out;
        for (const auto& c : calls_of(routine))
            if ((c.d0 & 0xFFFF) == bullet) out.push_back(c);
        return out;
    }
};

// Both pauses lose 0x10 per stage in byte arithmetic. On stage 3 the launcher pause is 0x40 - 0x30
// = 0x10, while the burst pause 0x20 - 0x30 wraps to 0xF0.
TEST_F(TrackLauncher, InitScalesWithTheStagesAndHoldsTheEncounterWord) {
    const struct {
        uint16_t stage;
        uint8_t pause_len, burst_pause;
        uint16_t hp;
    } cases[] = {{0, 0x40, 0x20, 0x500}, {1, 0x30, 0x10, 0xD00}, {3, 0x10, 0xF0, 0x1D00}};
    for (const auto& c : cases) {
        fresh_machine();
        set16(game::ram_stage_number, c.stage);
        start();
        EXPECT_EQ(ram8(task() + 25), c.pause_len) << c.stage;
        EXPECT_EQ(ram8(task() + 45), c.burst_pause) << c.stage;
        // The timer starts from 0 in the work block, so a later stage wraps it: stage 1 gives 0xF0
        // and stage 3 gives 0xD0.
        EXPECT_EQ(ram8(task() + 44), static_cast<uint8_t>(0 - 16 * c.stage)) << c.stage;
        EXPECT_EQ(ram16(part(0) + 24), c.hp) << c.stage;
        // This word is 1 while the enemy holds the encounter; the leave and kill tests check that
        // it drops back to 0.
        EXPECT_EQ(ram16(0x10DC50), 1);
    }
}

TEST_F(TrackLauncher, LauncherFrameStartsVolleysThatNarrowOverTheGunPoints) {
    start();
    aim_at(0x80);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 26), 0xA56B) << "offset 22";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 26), 0xA573);
    // The word at task + 50 marks the volley phase: set on the firing frame, cleared after the
    // last gun point, and so used as the loop condition below.
    EXPECT_EQ(ram16(task() + 50), 1);
    std::vector<int> volley_frames;
    std::vector<std::vector<uint8_t>> dirs;
    // The 80-frame limit ends the loop even if the phase flag never clears.
    for (int f = 0; f < 80 && ram16(task() + 50); ++f) {
        // Clearing before each frame makes the three calls found afterwards one volley, so the
        // loop index can serve as its time.
        clear_calls();
        ASSERT_TRUE(frame());
        auto v = of_type(kFireBullet, 8);
        if (v.empty()) continue;
        ASSERT_EQ(v.size(), 3u);
        volley_frames.push_back(f);
        dirs.push_back({static_cast<uint8_t>(v[0].d1), static_cast<uint8_t>(v[1].d1), static_cast<uint8_t>(v[2].d1)});
        if (volley_frames.size() == 1) {
            EXPECT_EQ(v[0].d2, 0x30401E50u) << "gun point at offset 20";
            int volley_sounds = 0;
            // The sound routine also serves the turret, so only the volley's own code is counted:
            // one sound for three bullets.
            for (const auto& s : calls_of(kSound)) volley_sounds += s.d0 == 0x3800001D;
            EXPECT_EQ(volley_sounds, 1);
        }
    }
    ASSERT_EQ(volley_frames.size(), 6u);
    EXPECT_EQ(volley_frames[1] - volley_frames[0], 9);
    // With the aim held at 0x80 the bullets go out in the order centre, plus, minus: 0x80, 0xA8
    // and 0x58 at the first of the six points.
    EXPECT_EQ(dirs.front(), (std::vector<uint8_t>{0x80, 0x80 + 40, 0x80 - 40})) << "spread 40 at the first point";
    EXPECT_EQ(dirs.back(), (std::vector<uint8_t>{0x80, 0x80, 0x80})) << "and none at the last";
    EXPECT_EQ(ram8(task() + 24), 8) << "a pause after the volley";
    EXPECT_EQ(ram8(task() + 30), 3);
    // The launcher is back at offset 20, the firing position, ready to begin the next volley from
    // the widest point.
    EXPECT_EQ(ram16(task() + 28), 20);
}

TEST_F(TrackLauncher, VolleyWaitsAtItsGunPointWithoutAPlayer) {
    start();
    // Two frames bring the launcher to offset 20 and open the volley phase, so the player vanishes
    // before the first volley is fired.
    frames(2);
    no_player();
    clear_calls();
    // Thirty frames would span several volleys at the normal 9-frame gap, so silence here means
    // the volley is waiting and not just late.
    frames(30);
    EXPECT_TRUE(of_type(kFireBullet, 8).empty());
    EXPECT_EQ(ram16(task() + 28), 20);
    EXPECT_EQ(ram16(task() + 50), 1);
}

TEST_F(TrackLauncher, TurretFiresTwoWideShotsOnTheFirstStageAndThreeLater) {
    for (uint16_t stage : {0, 1}) {
        fresh_machine();
        // The stage goes in before start(), since the init derives the timers from it.
        set16(game::ram_stage_number, stage);
        // The same burst timing at any stage: the init's reductions taken back.
        rom_words(0x014C9A + 22, {static_cast<uint16_t>((16 * stage) << 8 | (0x20 + 16 * stage)), 0x0101});
        // For stage 1 the patched word is 0x1030; the init takes 0x10 from each byte and leaves
        // delay 0 and pause 0x20, the same as stage 0.
        start();
        clear_calls();
        std::vector<int> shot_frames;
        for (int f = 0; f < 50; ++f) {
            // The call list is kept whole for the totals below, so each frame looks just at the
            // entries added since this index.
            size_t before = calls.size();
            ASSERT_TRUE(frame());
            bool shot = false;
            // The test is on the bullet type and not the routine, because stage 0 fires through
            // kFireBullet and stage 1 through kFireBulletPlain.
            for (size_t i = before; i < calls.size(); ++i) shot |= (calls[i].d0 & 0xFFFF) == 0x0D;
            if (shot) shot_frames.push_back(f);
        }
        ASSERT_GE(shot_frames.size(), 3u) << stage;
        EXPECT_EQ(shot_frames[0], 0);
        EXPECT_EQ(shot_frames[1], 9) << "shots of a burst 9 frames apart";
        // The pause of 0x20 counts through zero and costs 0x21 frames, which puts the third shot
        // at frame 42, well inside the 50 frames run.
        EXPECT_EQ(shot_frames[2], 9 + 0x21) << "then the burst pause";
        auto turret = of_type(stage == 0 ? kFireBullet : kFireBulletPlain, 0x0D);
        ASSERT_EQ(turret.size(), (stage == 0 ? 2u : 3u) * shot_frames.size()) << stage;
        // The first shot: turret direction 0, muzzle 0, axis A - 0x200.
        EXPECT_EQ(turret[0].d2, 0x31001E00u);
        // The muzzle table adds 0x0300 on axis A: 0x3000 - 0x200 + 0x300 = 0x3100.
        EXPECT_EQ(turret[0].d0, 0xFFFF000Du);
        // Stage 0 sends a pair at plus and minus 2 around direction 0; the later stage sends a
        // centre bullet with one at plus and minus 1.
        if (stage == 0) {
            EXPECT_EQ(turret[0].d1 & 0xFF, 2u);
            EXPECT_EQ(turret[1].d1 & 0xFF, 0xFEu);
        } else {
            EXPECT_EQ(turret[1].d1 & 0xFF, 1u);
            EXPECT_EQ(turret[2].d1 & 0xFFFF, 0xFFFFu) << "one step the other way";
        }
        int shot_sounds = 0;
        for (const auto& s : calls_of(kSound)) shot_sounds += s.d0 == 0x3800001C;
        // One sound belongs to each shot, not to each bullet.
        EXPECT_EQ(shot_sounds, static_cast<int>(shot_frames.size()));
    }
}

// The code cycles through the four values 0xA557 to 0xA55A, starting at 0xA557. Forward motion
// steps up at once to 0xA558; backward motion wraps down to 0xA55A. The first update steps without
// a wait, and the interval applies from then on.
TEST_F(TrackLauncher, TrackFramesRunWithTheDirectionAndStandWhenStopped) {
    const struct {
        uint8_t dir, speed;
        std::vector<uint16_t> codes;
    } cases[] = {
        {0x10, 1, {0xA558, 0xA558, 0xA558, 0xA558, 0xA559, 0xA559, 0xA559, 0xA559, 0xA55A}},  // every 4 frames
        {0x30, 0, {0xA55A, 0xA55A, 0xA55A, 0xA55A, 0xA55A, 0xA559}},  // backward, wrapping: every 5 frames
        {0x10, 6, {0xA558, 0xA559, 0xA55A, 0xA557}},                  // above speed 4: every frame
        {0x50, 0, {0xA557, 0xA557, 0xA557}},                          // stopped
    };
    for (const auto& c : cases) {
        fresh_machine();
        placement(0x3000, 0x1E00, {0xC0, c.speed, c.dir, 0xFF});
        start();
        for (size_t i = 0; i < c.codes.size(); ++i) {
            ASSERT_TRUE(frame());
            EXPECT_EQ(ram16(task() + 48), c.codes[i]) << int(c.dir) << " frame " << i;
        }
        auto sprites = main_sprites();
        ASSERT_EQ(sprites.size(), 5u);
        EXPECT_EQ(sprites[1].code, c.codes.back());
        // The second track sprite sits 0xE00 further on axis B; the cast keeps the sum in 16 bits
        // like the sprite field.
        EXPECT_EQ(sprites[2].b, static_cast<uint16_t>(sprites[1].b + 0xE00));
    }
}

TEST_F(TrackLauncher, LeavesThroughTheBandOnlyOnceEntered) {
    placement(0xF100, 0x1E00, {0x10, 0xFF});
    start();
    frames(2);
    EXPECT_TRUE(alive()) << "placed in the band: not yet entered";
    // Axis A outside the band sets the entered flag at task + 22. From then on a position inside
    // the band, such as 0xF1FF, removes the enemy, which also frees the encounter word.
    set16(part(0) + 2, 0xEF00);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 22), 1);
    set16(part(0) + 2, 0xF1FF);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
    EXPECT_EQ(ram16(0x10DC50), 0);
}

TEST_F(TrackLauncher, KillScoresThrowsDebrisAndDies) {
    start();
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x3D);
    hit();
    ASSERT_TRUE(frame());
    // After the flash value 0x3D the byte returns to 0x22, the high byte of the part's attribute
    // 0x2200, even though another hit came in.
    EXPECT_EQ(ram8(part(0) + 10), 0x22);
    // With the sign bit set the hit points count as used up, so the next hit takes the kill path
    // without wearing down 0x500 points.
    set16(part(0) + 24, 0xFFF0);
    hit();
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_of(kScoreKill)[0].d0 & 0xFFFF, 0x320u);
    EXPECT_EQ(calls_of(kSpawnPool)[0].d2, 3u);
    EXPECT_EQ(ram16(0x10DC50), 0);
    auto fx = calls_of(kEffectSpawn);
    ASSERT_EQ(fx.size(), 9u);
    EXPECT_EQ(fx[0].block_long(4), 0x08000600u);
    // The low word is the negative of the one before, 0xFA00 = -0x600, so the first two pieces fly
    // apart symmetrically.
    EXPECT_EQ(fx[1].block_long(4), 0x0800FA00u);
    EXPECT_EQ(fx[4].d3, 0x00180003u);
    EXPECT_EQ(fx[4].block_long(26), 0x80610001u);
    EXPECT_EQ(fx[7].block_long(4), 0x08000000u);
    EXPECT_EQ(fx[8].block_word(26), 0x8064);
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8}) EXPECT_EQ(fx[i].d3, 0x00180001u) << i;
    auto ex = calls_of(kExplosionSpawn);
    ASSERT_EQ(ex.size(), 2u);
    // The two explosions lie 0x500 either side of 0x3000 on axis A, and the part's own position
    // must read 0x3000 again afterwards.
    EXPECT_EQ(ex[0].pos >> 16, 0x3500u);
    EXPECT_EQ(ex[1].pos >> 16, 0x2B00u);
    EXPECT_EQ(ram16(part(0) + 2), 0x3000);
    EXPECT_NE(ram8(part(0) + 1) & 0x80, 0) << "dying";
    // Ten frames bound the wait; the enemy has to be gone by then.
    for (int f = 0; f < 10 && alive(); ++f) ASSERT_TRUE(frame());
    EXPECT_FALSE(alive()) << "the death animation ends it";
}

}  // namespace
