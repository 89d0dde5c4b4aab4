// The paired-volley turret (0x14646) on the enemy harness: the volley cycle
// over seven gun points, its aim and its hold without a player, the turret
// fan and its first muzzle, freeze, the view test, hits, the kill and the
// wreck.
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

// The fixture writes a type entry, a part template, a work block and two position tables to ROM,
// spawns the turret from them, and lets each test advance it with frame(). A test steers through
// RAM or the harness between frames, then reads back the task record, the parts, the staged
// sprites and the recorded library calls. What the init reads, such as difficulty, placement or
// work block, has to be set before start(). Player position, freeze and hits go in afterwards,
// with clear_calls() ahead of the frames whose calls are counted.
constexpr uint8_t kType = 0x32;
constexpr uint32_t kGuns = 0x014C1A;
constexpr uint32_t kMuzzles = 0x014B8A;

class PairedVolleyTurret : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x014646, 1, 0x014704);
        rom_parts(0x0146C2, {{.attr = 0x2400, .hp = 0x100}, {.hp = 1}});
        work(0x10);
        // Entries differ by 0x10 in the low word, so a shot's position tells which gun point fired
        // it: byte offset 24 is entry 6, 0x300 + 0x60 = 0x360.
        for (uint32_t i = 0; i < 7; ++i) rom_long(kGuns + 4 * i, 0x01000300u + 0x10 * i);
        // The low word is the entry's own index, so a fan position names the muzzle that was read.
        for (uint32_t i = 0; i < 32; ++i) rom_long(kMuzzles + 4 * i, 0x00200000u + i);
        placement(0x3000, 0x1E00, {0x10, 0});
    }
    // Pause 0 (length `pause_len`), three shots a gun point, the period
    // expiring every frame from a cycle count of 6; the turret turns every
    // six frames and fans every eight, first on the first frame.
    void work(uint8_t pause_len) {
        // The three writes are contiguous and land in the task from +22 on: the fourth byte,
        // `pause_len`, reaches +25, and the word at 0x0146AE reaches +32.
        rom_words(0x0146A4, {0x0000, pause_len, 0x0303, 0x0018});
        rom_bytes(0x0146AC, {0x00, 0x00});
        rom_words(0x0146AE, {0x0006, 0x0000, 0x0000, 0x0000, 0xD210, 0x0505, 0x0007, 0x0000, 0x0005, 0x0000});
    }
    void start() {
        // This first frame runs the init, so a test's next frame() is the first one in which
        // timers step and guns fire.
        spawn(kType);
        ASSERT_TRUE(frame());
    }
    // The volley shoots through kFireBullet and the fan through kFireBulletPlain, so this filter
    // keeps the turret's fan out of the volley counts.
    std::vector<fixture::LibCall> pairs() const {
        std::vector<fixture::LibCall> out;
        for (const auto& c : calls_of(kFireBullet)) out.push_back(c);
        return out;
    }
};

TEST_F(PairedVolleyTurret, InitWrapsThePauseByTheDifficulty) {
    // Set before start(), because the init subtracts it from the pause length once.
    set8(0x102557, 0x20);
    start();
    EXPECT_EQ(ram8(task() + 25), 0xF0) << "0x10 - 0x20, no clamp";
    EXPECT_EQ(ram8(task() + 37), 0x10);
    EXPECT_EQ(ram16(task() + 38), 0x0010) << "the raw direction in the frame word";
}

TEST_F(PairedVolleyTurret, VolleyWalksSevenGunPointsWithAimedPairs) {
    start();
    aim_at(0x40);
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 50), 1) << "the expiry at cycle 6 starts the volley";
    EXPECT_EQ(ram16(task() + 32), 4);
    EXPECT_TRUE(pairs().empty());
    std::vector<int> shot_frames;
    // With shots two frames apart and four frames between points, a point takes ten frames and the
    // last shot comes 66 frames after the first, so 80 is enough for the volley to end.
    for (int f = 0; f < 80 && ram16(task() + 50); ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
        auto p = pairs();
        if (p.empty()) continue;
        ASSERT_EQ(p.size(), 2u) << f;
        shot_frames.push_back(f);
        if (shot_frames.size() == 1) {
            EXPECT_EQ(p[0].d0, 0x00020005u);
            // The high word is 0x3000 + 0x100 and the low word 0x1E00 + 0x360: the volley begins
            // at the last table entry and walks down by 4.
            EXPECT_EQ(p[0].d2, 0x31001E00u + 0x0360) << "gun point at offset 24";
            EXPECT_EQ(p[1].d2, 0x31001E00u - 0x0360) << "its mirror on axis B";
            EXPECT_EQ(p[0].d1 & 0xFF, 0x40u);
            EXPECT_EQ(p[0].d3, 0u);
        }
    }
    // The shot counter is loaded with 3 and its zero still fires, hence four shots a point.
    ASSERT_EQ(shot_frames.size(), 28u) << "seven points of four shots";
    EXPECT_EQ(shot_frames[1] - shot_frames[0], 2) << "a pair every second frame";
    EXPECT_EQ(shot_frames[4] - shot_frames[3], 4) << "a longer wait between gun points";
    EXPECT_EQ(ram8(task() + 24), 4) << "then a pause";
    EXPECT_EQ(ram16(task() + 28), 24);
}

TEST_F(PairedVolleyTurret, TheGunsAimOncePerPointAndWaitWithoutAPlayer) {
    start();
    ASSERT_TRUE(frame());  // the volley starts
    aim_at(0x50);
    ASSERT_TRUE(frame());
    aim_at(0x60);  // later shots of the point keep the stored directions
    for (int f = 0; f < 3; ++f) ASSERT_TRUE(frame());
    // The pair keeps one direction per gun, at +30 and +31.
    EXPECT_EQ(ram8(task() + 30), 0x50);
    EXPECT_EQ(ram8(task() + 31), 0x50);
    // Let the point finish, then take the player away: the next point waits.
    for (int f = 0; f < 4; ++f) ASSERT_TRUE(frame());
    // The reloaded counter proves the first point is complete; without this the player could
    // vanish in mid-point, where stored directions still serve.
    ASSERT_EQ(ram8(task() + 26), 3);
    no_player();
    clear_calls();
    for (int f = 0; f < 10; ++f) ASSERT_TRUE(frame());
    EXPECT_TRUE(pairs().empty());
    EXPECT_EQ(ram8(task() + 26), 3) << "counters unchanged";
    EXPECT_EQ(ram16(task() + 28), 20);
}

TEST_F(PairedVolleyTurret, FanOfFiveFromTheRawStartMuzzleThenTurns) {
    start();
    aim_at(0x20);
    clear_calls();
    ASSERT_TRUE(frame());
    auto fan = calls_of(kFireBulletPlain);
    ASSERT_EQ(fan.size(), 5u);
    // Centre first, then +1, +2, -1, -2 around the turret's own direction 0x10, not around the
    // player's 0x20.
    const uint8_t dirs[5] = {0x10, 0x11, 0x12, 0x0F, 0x0E};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(fan[i].d1 & 0xFF, dirs[i]) << i;
        EXPECT_EQ(fan[i].d0, 6u);
        EXPECT_EQ(fan[i].d2, 0x30201E00u + 0x10 / 4) << "muzzle at the raw direction's offset";
    }
    // With the frame above this makes six: the turn timer starts at 5 and expires on the frame
    // after it reaches zero.
    for (int f = 0; f < 5; ++f) ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 37), 0x11);
    // From the first turn on, the word holds a frame offset instead of the raw direction: (0x11 +
    // 1) * 2 = 0x24.
    EXPECT_EQ(ram16(task() + 38), 0x24);
    EXPECT_EQ(ram16(task() + 40), 0xD234);
    auto turret = staged_d4()[1];
    EXPECT_EQ(turret, (fixture::SpriteOut{0x2E00, 0x1A00, 0x2400, 0xD234, 0x0202}));
}

TEST_F(PairedVolleyTurret, FreezeStopsTheTurretButNotTheVolleyCount) {
    start();
    set16(game::ram_freeze, 1);
    clear_calls();
    for (int f = 0; f < 8; ++f) ASSERT_TRUE(frame());
    EXPECT_TRUE(calls_of(kFireBulletPlain).empty());
    EXPECT_EQ(ram8(task() + 42), 5) << "the turn timer stands";
    EXPECT_NE(ram16(task() + 28), 24) << "the volley walked on";
    EXPECT_EQ(staged_d4().size(), 2u) << "body and turret drawn";
}

TEST_F(PairedVolleyTurret, LeavingTheViewDeletesOnlyAfterEntering) {
    placement(0x7000, 0x1E00, {0x10, 0});
    start();
    for (int f = 0; f < 3; ++f) ASSERT_TRUE(frame());
    EXPECT_TRUE(alive());
    // Moving the part directly puts it in view at once, which sets the seen flag at +22 that the
    // later deletion depends on.
    set16(part(0) + 2, 0x3000);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 22), 1);
    EXPECT_EQ(ram32(part(1) + 2), ram32(part(0) + 2)) << "the second part rides along";
    set16(part(0) + 2, 0x7000);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
}

TEST_F(PairedVolleyTurret, HitsFlashThenTheKillThrowsDebrisAndLeavesAWreck) {
    start();
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x3D);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x24);
    // As a signed word 0x8000 is negative, so the next hit finds the hit points used up.
    set16(part(0) + 24, 0x8000);
    hit();
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x20u);
    auto fx = calls_of(kEffectSpawn);
    ASSERT_EQ(fx.size(), 13u);
    // Read as signed words, the first two effects sit at -0x241 on axis A and at -0xC40 and +0xC40
    // on axis B; the last one, at index 12, has no offset.
    EXPECT_EQ(fx[0].block_long(4), 0xFDBFF3C0u);
    EXPECT_EQ(fx[1].block_long(4), 0xFDBF0C40u);
    EXPECT_EQ(fx[2].block_long(4), 0xFFC00C40u);
    EXPECT_EQ(fx[2].block[11], 0x80);
    EXPECT_EQ(fx[4].block_word(26), 0x8020);
    EXPECT_EQ(fx[5].block_word(28), 4);
    EXPECT_EQ(fx[12].block_long(4), 0u);
    EXPECT_EQ(fx[12].block_word(10), 0);
    EXPECT_EQ(fx[12].block_long(26), 0x8024000Cu);
    EXPECT_EQ(ram16(part(0)), 0x8080);
    EXPECT_EQ(ram8(part(0) + 10), 0x1E);
    EXPECT_EQ(staged_d4().size(), 2u) << "the wreck drawn in the kill frame";
    EXPECT_TRUE(calls_of(kFireBulletPlain).empty());
    // Starts at 1 because the kill frame has already run.
    int frames_left = 1;
    while (alive() && frames_left < 30) {
        ASSERT_TRUE(frame());
        ++frames_left;
    }
    EXPECT_EQ(frames_left, 16) << "the kill frame, fourteen more, deleted on the next";
}

}  // namespace
