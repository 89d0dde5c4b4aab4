// The tracked turret enemies (0x1523E and its twin 0x15592) on the enemy
// harness, both sides from one table: the stage adjustments, the bursts and
// their random throw, the track frames, the turret's aim point and sprites,
// and the kill.
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x34;
constexpr uint32_t kMuzzles = 0x0158EC;
constexpr uint32_t kRandom = 0x04FF2C;

// Holds what differs between the two sides, so each test can run one body over both. Position
// longs carry axis A in the high word and axis B in the low word, and the offsets apply to the
// whole long: for the right side 0x30001E00 - 0x07FF0B00 = 0x28011300.
struct Side {
    const char* name;
    uint32_t count, update, parts, work;
    uint32_t track_back;   // track sprite: position long - this
    uint16_t track_attr;   // its attribute word
    int track_step;        // track frames per step with direction bit 5 clear
    uint16_t aim_b;        // aim point axis B
    uint32_t turret_back;  // turret sprite: position long - this
    // One more than the timer reload between shots: the right side reloads 6 and fires again 7
    // frames later.
    int shot_gap;          // frames between the shots of a burst
    uint32_t shot_point;
    // The kill moves the position by 0x100 on axis A and by 0x800 on axis B, toward lower B on the
    // right side and higher B on the left: 0x1E00 becomes 0x1600 or 0x2600.
    uint32_t killed_at;  // position long after the kill shift
    uint32_t debris_l4, debris2_l4;
};
// The sides are near mirrors but not exact ones: the aim point lies 0x400 below the position on
// the right and 0x300 above it on the left, so each value is listed instead of being derived.
const Side kSides[] = {
    {"right", 0x01523E, 0x0152D2, 0x0152A2, 0x015290, 0x07FF0B00, 0x2000, 3, 0x1A00, 0x01FF0800, 7, 0x31001E00,
     0x31001600, 0x00000800, 0x00001000},
    {"left", 0x015592, 0x01561C, 0x0155F6, 0x0155E4, 0x07FF0280, 0x2004, -3, 0x2100, 0x01FF0100, 6, 0x31002500,
     0x31002600, 0xFFFFF800, 0xFFFFF000},
};

class TrackedTurrets : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // Entry 0 adds 0x0100 to axis A, and the low bits would show it if another muzzle entry
        // were read.
        for (uint32_t i = 0; i < 32; ++i) rom_long(kMuzzles + 4 * i, 0x01000000u + i);
        // Entry i holds 0x10 * i, so a thrown direction reveals which table entries were drawn and
        // in what order.
        for (uint32_t i = 1; i < 8; ++i) rom_byte(kRandom + i, static_cast<uint8_t>(0x10 * i));
        placement(0x3000, 0x1E00, {0x10, 0xFF});
    }
    // Turn timer, shot timer and pause, burst left and reload.
    void side(const Side& s, uint8_t turn = 0x40, uint8_t shot = 0, uint8_t pause = 0x10, uint8_t burst = 1) {
        // Everything up to spawn() has to be in ROM before the first frame, since that frame runs
        // the init. A test that needs another stage or placement sets it before calling side().
        place_type(kType, s.count, 0, s.update);
        rom_parts(s.parts, {{.hp = 0x100}});
        // Nine words, 18 bytes, run right up to the side's part table (0x15290 + 0x12 = 0x152A2).
        // Word n appears at task offset 22 + 2n, so the turn bytes land at 32 and 33, the shot
        // bytes at 34 and 35, the burst bytes at 36 and 37, and the track code at 38.
        rom_words(s.work,
                  {0x0000, 0x0000, 0x0000, 0x0000, 0xA346, static_cast<uint16_t>(turn << 8 | turn),
                   static_cast<uint16_t>(shot << 8 | pause), static_cast<uint16_t>(burst << 8 | burst), 0xA3E2});
        spawn(kType);
        ASSERT_TRUE(frame());
    }
    std::vector<fixture::LibCall> shots() const { return calls_of(kFireBullet); }
};

TEST_F(TrackedTurrets, InitAddsShotsShortensTimersAndAddsHitPointsPerStage) {
    for (const Side& s : kSides) {
        for (uint16_t stage : {0, 2}) {
            fresh_machine();
            set16(game::ram_stage_number, stage);
            side(s, 0x40, 0x08, 0x10, 1);
            // Stage 2 turns a burst byte of 1 into 3, in both the running count and its reload.
            EXPECT_EQ(ram8(task() + 36), 1 + stage) << s.name << stage;
            EXPECT_EQ(ram8(task() + 37), 1 + stage);
            // On stage 2 the timer is 0x08 - 0x10 = 0xF8, while the pause 0x10 - 0x10 comes out at
            // exactly 0.
            EXPECT_EQ(ram8(task() + 34), static_cast<uint8_t>(0x08 - 8 * stage)) << "modulo 256";
            EXPECT_EQ(ram8(task() + 35), static_cast<uint8_t>(0x10 - 8 * stage));
            EXPECT_EQ(ram16(part(0) + 24), 0x100 + 32 * stage);
        }
    }
}

TEST_F(TrackedTurrets, BurstThrowsAllButItsLastShotAtRandom) {
    for (const Side& s : kSides) {
        fresh_machine();
        side(s);
        std::vector<int> at;
        std::vector<fixture::LibCall> all;
        for (int f = 0; f < 40; ++f) {
            // Calls are cleared every frame so that a frame is noted once however many bullets it
            // fires; the bullets themselves are gathered in order in all.
            clear_calls();
            ASSERT_TRUE(frame());
            if (!shots().empty()) at.push_back(f);
            for (const auto& c : shots()) all.push_back(c);
        }
        ASSERT_GE(at.size(), 3u) << s.name;
        EXPECT_EQ(at[1] - at[0], s.shot_gap) << s.name;
        // The pause reload 0x10 counts through zero, so the next burst comes 0x11 frames on.
        EXPECT_EQ(at[2] - at[1], 0x11) << s.name << ": the burst pause";
        ASSERT_GE(all.size(), 4u);
        // Every shot is two bullets of different types, so all[0] and all[1] are the first shot
        // and all[2] and all[3] the second.
        EXPECT_EQ(all[0].d0, 0xFFFE000Au);
        EXPECT_EQ(all[1].d0, 0x00010009u);
        // Draws are taken in table order and add up within a shot. The first bullet is 0 + 0x10,
        // the second 0x10 + 0x20 = 0x30. The last shot skips the first throw, so its bullets are 0
        // and 0 + 0x30, from the third draw.
        EXPECT_EQ(all[0].d1 & 0xFF, 0x10u) << s.name << ": first shot thrown";
        EXPECT_EQ(all[1].d1 & 0xFF, 0x30u) << "its second bullet thrown again";
        EXPECT_EQ(all[2].d1 & 0xFF, 0x00u) << "the last shot keeps the turret direction";
        EXPECT_EQ(all[3].d1 & 0xFF, 0x30u);
        EXPECT_EQ(all[0].d2, s.shot_point) << s.name;
        EXPECT_EQ(all[1].d2, s.shot_point);
    }
}

TEST_F(TrackedTurrets, ADistanceRefusalStillCountsTheShot) {
    const Side& s = kSides[0];
    side(s);
    // Moved after the init, so the refusal meets a shot that is already due.
    set16(part(0) + 4, 0x0100);  // outside the firing area
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(shots().empty());
    // The burst count still drops from 1 to 0 and the timer reloads to 6, so a refused shot keeps
    // the rhythm of the burst.
    EXPECT_EQ(ram8(task() + 36), 0);
    EXPECT_EQ(ram8(task() + 34), 6);
}

TEST_F(TrackedTurrets, TrackFramesFollowTheDirectionBySide) {
    const struct {
        uint8_t dir, speed;
        int steps;  // in units of the side's step with bit 5 clear
        int frames;
    } cases[] = {{0x10, 0, 1, 1}, {0x10, 0, 2, 7}, {0x30, 1, -2, 6}, {0x50, 0, 0, 6}, {0x10, 6, 1, 6}};
    for (const Side& s : kSides) {
        for (const auto& c : cases) {
            fresh_machine();
            placement(0x3000, 0x1E00, {0xC0, c.speed, c.dir, 0xFF});
            side(s);
            frames(c.frames);
            // Nine codes follow 0xA3E2, and the second modulo brings a negative step back into
            // range. Two steps backward on the right are -6, giving 3 and code 0xA3E5; on the left
            // they are +6, code 0xA3E8.
            int code = 0xA3E2 + ((c.steps * s.track_step) % 9 + 9) % 9;
            EXPECT_EQ(ram16(task() + 38), code) << s.name << " dir " << int(c.dir) << " speed " << int(c.speed);
        }
    }
}

TEST_F(TrackedTurrets, SpritesAndTheAimPointBySide) {
    for (const Side& s : kSides) {
        fresh_machine();
        uint16_t aim_a = 0, aim_b = 0;
        // Replaces the aim routine to catch the point handed over in d0 and d1. It answers
        // direction 0x10 in the low word of d1, leaves the high word alone, clears carry, and must
        // end with rts to get back to the caller.
        stand_in(0x051852, [&] {
            aim_a = static_cast<uint16_t>(m68k_regs.d[0]);
            aim_b = static_cast<uint16_t>(m68k_regs.d[1]);
            m68k_regs.d[1] = (m68k_regs.d[1] & 0xFFFF0000u) | 0x10;
            m68k_regs.c = 0;
            k68::rts();
        });
        // A turn timer of 0 lets the turret turn on the very next frame, which takes it from
        // direction 0 to 1, one step toward 0x10.
        side(s, 0);
        ASSERT_TRUE(frame());
        EXPECT_EQ(aim_a, 0x3200) << s.name;
        EXPECT_EQ(aim_b, s.aim_b) << s.name;
        EXPECT_EQ(ram8(task() + 27), 1);
        // One direction step moves the sprite code on by 4.
        EXPECT_EQ(ram16(task() + 30), 0xA346 + 4);
        auto sprites = main_sprites();
        ASSERT_EQ(sprites.size(), 3u);
        const uint32_t pos = 0x30001E00;
        // Subtracting whole longs matters, because a borrow from axis B would reach axis A; the
        // halves are split only for the comparison.
        const uint32_t track = pos - s.track_back, turret = pos - s.turret_back;
        EXPECT_EQ(sprites[1], (fixture::SpriteOut{static_cast<uint16_t>(track >> 16), static_cast<uint16_t>(track),
                                                  s.track_attr, ram16(task() + 38), 0x0103}))
            << s.name;
        EXPECT_EQ(sprites[2], (fixture::SpriteOut{static_cast<uint16_t>(turret >> 16), static_cast<uint16_t>(turret),
                                                  0x2000, 0xA34A, 0x0202}))
            << s.name;
    }
}

TEST_F(TrackedTurrets, KillExplodesAlongAxisBAndDies) {
    for (const Side& s : kSides) {
        fresh_machine();
        set16(game::ram_stage_number, 2);
        side(s);
        // Negative as a signed word, so the next hit kills at once.
        set16(part(0) + 24, 0x8000);
        hit();
        clear_calls();
        ASSERT_TRUE(frame());
        EXPECT_EQ(calls_of(kScoreKill)[0].d0 & 0xFFFF, 0x140u);
        EXPECT_EQ(calls_of(kSpawnPool)[0].d2 & 0xFFFF, 2u) << "as many as the stage number";
        auto ex = calls_of(kExplosionSpawn);
        ASSERT_EQ(ex.size(), 3u);
        // Three explosions at equal axis A, spaced 0x700 apart on axis B around 0x1E00.
        EXPECT_EQ(ex[0].pos, 0x30001700u);
        EXPECT_EQ(ex[1].pos, 0x30001E00u);
        EXPECT_EQ(ex[2].pos, 0x30002500u);
        EXPECT_EQ(ram16(part(0) + 18), 4);
        EXPECT_EQ(calls_of(kSpawnFragments)[0].d0, 0x00010000u);
        auto fx = calls_of(kEffectSpawn);
        ASSERT_EQ(fx.size(), 2u);
        // The debris starts from the shifted position, unlike the explosions, which are placed
        // around the original one.
        EXPECT_EQ(fx[0].d2, s.killed_at) << s.name;
        EXPECT_EQ(fx[0].d3, 0x00180001u);
        EXPECT_EQ(fx[0].block_long(4), s.debris_l4) << s.name;
        // The second piece has twice the axis B value of the first, with the sign turned round on
        // the left side: 0xFFFFF800 is -0x800.
        EXPECT_EQ(fx[1].block_long(4), s.debris2_l4) << s.name;
        EXPECT_EQ(fx[1].block_long(26), 0x80650004u);
        EXPECT_NE(ram8(part(0) + 1) & 0x80, 0);
        for (int f = 0; f < 10 && alive(); ++f) ASSERT_TRUE(frame());
        EXPECT_FALSE(alive()) << s.name;
    }
}

}  // namespace
