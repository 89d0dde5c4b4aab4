// The homing pod (0x185DA) on the enemy harness: its init, steering toward
// or away from the target player by distance, the facing and its frame,
// the aimed bursts and their counters, the frozen frame, hits and the kill.
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x29;

class HomingPod : public fixture::EnemyTest {
protected:
    // Fire timer 1, pause 8, burst of 2 (first burst 2), two steering shots.
    void pod(uint16_t steering = 2, uint8_t timer = 1, uint8_t pause = 8, uint8_t shots = 1) {
        place_type(kType, 0x0185DA, 0, 0x018642);
        rom_parts(0x018626, {{.attr = 0x2000, .code = 0xD8F0, .hp = 0x100}});
        // The block goes to the task from byte 22 on: timer and pause to 24 and 25, the burst
        // counter and its reload to 26 and 27, the steering shots to 28. The burst counter runs
        // through 0, so 1 means two shots.
        rom_words(0x01861A, {0x0000, static_cast<uint16_t>(timer << 8 | pause),
                             static_cast<uint16_t>(shots << 8 | shots), steering, 0x0000, 0x0000});
        // Speed 0 with direction 0x10 leaves the pod at its placement while its heading can still
        // turn. No frame is run here: the caller's first frame() is the init.
        placement(0x3000, 0x1E00, {0xC0, 0, 0x10, 0});
        spawn(kType);
    }
    // This position feeds the distance measurement only; the direction to the player comes from
    // aim_at.
    void player_at(uint16_t a, uint16_t b) {
        set16(game::ram_player1 + 2, a);
        set16(game::ram_player1 + 4, b);
    }
};

TEST_F(HomingPod, InitFacesAlongTheDirectionOfTravel) {
    set8(0x102557, 10);
    pod();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 33), 0x10);
    EXPECT_EQ(ram8(task() + 25), 0xFE) << "8 - 10 wraps";
    EXPECT_EQ(ram16(task() + 28), 2);
}

TEST_F(HomingPod, SteersTowardTheTargetWhenFarAndAwayWhenClose) {
    const struct {
        uint16_t player_a;
        uint8_t heading;
        uint16_t distance;
    } cases[] = {{0x5800, 0x11, 0x2800}, {0x5000, 0x11, 0x2000}, {0x4FC0, 0x0F, 0x1FC0}, {0x4000, 0x0F, 0x1000}};
    for (const auto& c : cases) {
        fresh_machine();
        player_at(c.player_a, 0x1E00);
        aim_at(0x18);
        // A timer of 0x40 keeps the guns quiet, so no steering shot is spent during the two
        // frames, the init and one update.
        pod(2, 0x40);
        frames(2);
        EXPECT_EQ(ram16(task() + 30), c.distance) << std::hex << c.player_a;
        EXPECT_EQ(ram8(part(0) + 27), c.heading) << std::hex << c.player_a;
    }
}

TEST_F(HomingPod, FacingFollowsThePlayerAndPicksTheFrame) {
    aim_at(0x20);
    pod(0, 0x40);
    ASSERT_TRUE(frame());
    std::vector<uint16_t> codes;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(frame());
        codes.push_back(ram16(part(0) + 12));
    }
    // Facing 0x11, 0x12, 0x13: frames 9, 9, 10.
    EXPECT_EQ(codes, (std::vector<uint16_t>{0xD8F0 + 9 * 9, 0xD8F0 + 9 * 9, 0xD8F0 + 9 * 10}));
    EXPECT_EQ(ram8(part(0) + 27), 0x10) << "no steering shots: it flies straight";
    EXPECT_EQ(ram8(task() + 33), 0x13);
}

TEST_F(HomingPod, AimedBurstsEveryFourFramesAndSteeringEndsAfterItsShots) {
    player_at(0x5800, 0x1E00);
    aim_at(0x18);
    pod(2, 1, 8, 1);
    ASSERT_TRUE(frame());
    std::vector<int> runs;
    for (int f = 1; f <= 20; ++f) {
        // The recorded calls pile up over the whole test, so a shot shows as growth of the list.
        // Nothing is cleared, and shots[0] below is still the very first one.
        size_t before = calls_of(kFireBulletPlain).size();
        ASSERT_TRUE(frame());
        if (calls_of(kFireBulletPlain).size() > before) runs.push_back(f);
    }
    // Timer 1: the first at run 1, the second 4 frames on, then the pause of 8.
    EXPECT_EQ(runs, (std::vector<int>{1, 5, 13, 17}));
    auto shots = calls_of(kFireBulletPlain);
    EXPECT_EQ(shots[0].d0, 0xFFFB0005u);
    EXPECT_EQ(shots[0].d1 & 0xFF, 0x18u) << "the direction measured this frame, not the facing";
    EXPECT_EQ(shots[0].d3, 0u);
    EXPECT_EQ(ram16(task() + 28), 0) << "two steering shots used";
    // Taken once both steering shots are gone. The player is still far and off the heading, so any
    // further steering would change it.
    uint8_t heading = ram8(part(0) + 27);
    frames(6);
    EXPECT_EQ(ram8(part(0) + 27), heading) << "no more steering";
}

TEST_F(HomingPod, OutsideTheBandOrHeldFireNoShotAndNoSteeringCount) {
    pod(2, 1);
    ASSERT_TRUE(frame());
    // Moved out of the band after the init. The steering count stays at 2 because it falls with a
    // shot attempt, and none is made out here.
    set16(part(0) + 2, 0x0B00);
    frames(8);
    EXPECT_TRUE(calls_of(kFireBulletPlain).empty());
    EXPECT_EQ(ram16(task() + 28), 2);
    set16(part(0) + 2, 0x3000);
    set16(0x102422, 5);
    frames(8);
    EXPECT_TRUE(calls_of(kFireBulletPlain).empty());
    EXPECT_EQ(ram16(task() + 28), 2);
}

TEST_F(HomingPod, FrozenItHoldsCourseButFacingAndTimersRun) {
    player_at(0x5800, 0x1E00);
    aim_at(0x18);
    pod(2, 1);
    ASSERT_TRUE(frame());
    set16(game::ram_freeze, 1);
    // With these hit points a hit would kill, so surviving the marked hit shows that the frozen
    // frame never tests for it.
    set16(part(0) + 24, 0xFFFF);
    hit();
    frames(4);
    EXPECT_EQ(ram8(part(0) + 27), 0x10) << "the body turn holds the course";
    EXPECT_EQ(ram8(task() + 33), 0x14) << "the facing follows the player";
    EXPECT_EQ(ram16(part(0) + 2), 0x3000);
    EXPECT_TRUE(calls_of(kScoreHit).empty()) << "no hit test";
    EXPECT_EQ(ram16(task() + 28), 1) << "the shot attempt counts";
    // The attempt came on the first frozen frame and the next is due four frames later, so after
    // four frames one is left on the timer.
    EXPECT_EQ(ram8(task() + 24), 1);
}

TEST_F(HomingPod, WithoutALivePlayerSteeringHoldsCourse) {
    pod(2, 0x40);
    ASSERT_TRUE(frame());
    // Both are needed: this clears the player's own record, the next call takes away the direction
    // to aim at.
    set16(game::ram_player1, 0);
    no_player();
    frames(3);
    EXPECT_EQ(ram8(part(0) + 27), 0x10);
    EXPECT_EQ(ram8(task() + 33), 0x10);
}

TEST_F(HomingPod, HitsFlashBlinkAndTheKillKeepsTheCourse) {
    pod(0, 0x40);
    ASSERT_TRUE(frame());
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x3D);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x20);
    set16(part(0) + 24, 0x7F);
    // Few hit points and this counter value give the blink colour without any new hit.
    set16(game::ram_frame_counter, 0x000F);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x1E);
    set16(part(0) + 24, 0xFFFF);
    // The placement's speed is 0, so a speed of 3 is planted to tell a kept value from a cleared
    // one.
    set8(part(0) + 26, 3);
    hit(0, 0x08);
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d0 & 0xFF, 0x30u);
    ASSERT_EQ(calls_of(kSpawnPool).size(), 1u);
    EXPECT_EQ(calls_of(kSpawnPool)[0].d2, 0u);
    EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0x80);
    EXPECT_EQ(ram8(part(0) + 26), 3) << "speed kept";
    EXPECT_EQ(ram8(part(0) + 27), 0x10) << "direction kept";
}

TEST_F(HomingPod, DrawsTheBodyAndEndsInItsShadow) {
    constexpr uint32_t kShadowObject = 0x051FE2;
    stand_in_recorded(kShadowObject);
    pod(0, 0x40);
    frames(2);
    ASSERT_EQ(staged_d4().size(), 1u);
    EXPECT_EQ(staged_d4()[0].a, 0x3000);
    auto shadow = calls_of(kShadowObject);
    // One call after two frames: the init frame neither draws nor casts a shadow, only the update
    // does.
    ASSERT_EQ(shadow.size(), 1u);
    EXPECT_EQ(shadow[0].d1 & 0xFFFF, 0x2800u) << "axis A - 0x800";
    EXPECT_EQ(shadow[0].d2 & 0xFFFF, 0x2600u) << "axis B + 0x800";
}

}  // namespace
