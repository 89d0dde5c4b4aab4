// The launcher and turret enemies (0x1596C and its twin 0x15D7E) on the
// enemy harness, both sides from one table: the init and the launch flag
// the right side does not copy, the launcher and its six-bullet volleys, the
// turret fan that switches its target player, the body frames, the staged
// list and the kill.
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x35;
constexpr uint32_t kWork = 0x0159D6;
constexpr uint32_t kCodes = 0x016176;
constexpr uint32_t kMuzzles = 0x01518E;

struct Side {
    const char* name;
    uint32_t count, update, parts;
    uint16_t first_frame, clear_step_frame;  // the frame after one step with direction bit 5 clear
    // The three body frames are 12 codes apart and the sides run them in opposite order: with the
    // bit clear the right side steps 0xA487 to 0xA493, the left 0xA4AB to 0xA4C3.
    uint16_t set_step_frame;                 // and with it set
    uint32_t launcher_back, turret_back;
    uint32_t fan_d0, fan_point;
    uint32_t volley_point;
};
// The left launcher, turret and volley points all lie 0x80 lower on axis B than the right ones.
// The fans start 0x40 to either side of the ship's 0x1E00, and their speed words differ, -3 on the
// right and 0 on the left.
const Side kSides[] = {
    {"right", 0x01596C, 0x015A18, 0x0159F2, 0xA487, 0xA493, 0xA49F, 0x03FF0400, 0x01FF0400, 0xFFFD0005, 0x32001E40,
     0x2CC01C80},
    {"left", 0x015D7E, 0x015E10, 0x015DEA, 0xA4AB, 0xA4C3, 0xA4B7, 0x03FF0480, 0x01FF0480, 0x00000005, 0x32001DC0,
     0x2CC01C00},
};

class LauncherTurrets : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // Pause 0 (length 0x40), two volleys a launch, the launcher stepping
        // every frame, the turret fanning every 8 frames and turning rarely;
        // the word behind the block is the left side's launch flag.
        rom_words(kWork, {0x0000, 0x0040, 0xA500, 0x0101, 0x0003, 0x0016, 0x0000, 0x0000, 0x0000, 0xA577, 0x4040,
                          0x0007, 0x0000, 0x0000});
        for (uint32_t i = 0; i < 12; ++i) rom_word(kCodes + 2 * i, static_cast<uint16_t>(0xA500 + i));
        // Offset 20 replaces the loop's 0xA50A. The launcher starts at offset 22, so its second
        // step reads this code and launches.
        rom_word(kCodes + 20, 0xA4DB);
        for (uint32_t i = 0; i < 32; ++i) rom_long(kMuzzles + 4 * i, 0x02000000u + i);
        placement(0x3000, 0x1E00, {0x10, 0xFF});
    }
    // The launch flag is written between the spawn and the init frame, so a test can see whether
    // the init overwrites it. The right side keeps whatever stands there, so the default 0
    // matters: another value would begin with volleys already running.
    void side(const Side& s, uint8_t staged = 0, uint16_t task48 = 0) {
        place_type(kType, s.count, 0, s.update);
        rom_parts(s.parts, {{.attr = 0x2200, .code = s.first_frame, .hp = 0x100, .w28 = 0x0002, .w30 = staged}});
        spawn(kType);
        set16(task() + 48, task48);
        ASSERT_TRUE(frame());
    }
};

TEST_F(LauncherTurrets, InitScalesWithTheStagesAndTheRightSideKeepsItsLaunchFlag) {
    for (const Side& s : kSides) {
        fresh_machine();
        set16(game::ram_stage_number, 2);
        // Written after the fresh machine and before the init reads it. The left side must end
        // with 7, the right with the 0x1234 planted in its task.
        rom_word(kWork + 26, 0x0007);  // the left side's launch flag
        side(s, 0, 0x1234);
        // The stage is added to the volley count, 1 + 2, but shortens the times: at stage 2 the
        // pauses lose 8 and so does the fan reload.
        EXPECT_EQ(ram8(task() + 28), 3) << s.name;
        EXPECT_EQ(ram8(task() + 29), 3);
        EXPECT_EQ(ram8(task() + 45), 0xFF) << "7 - 8, modulo 256";
        EXPECT_EQ(ram8(task() + 24), static_cast<uint8_t>(0 - 8));
        EXPECT_EQ(ram8(task() + 25), 0x40 - 8);
        EXPECT_EQ(ram16(task() + 48), s.count == 0x01596C ? 0x1234 : 0x0007)
            << s.name << ": the right side copies thirteen words only";
        EXPECT_EQ(ram8(part(0) + 11), 0x00);
    }
}

TEST_F(LauncherTurrets, LauncherFrameStartsLaunchesOfSixBulletVolleys) {
    for (const Side& s : kSides) {
        fresh_machine();
        side(s);
        frames(2);
        ASSERT_EQ(ram16(task() + 26), 0xA4DB) << s.name;
        ASSERT_EQ(ram16(task() + 48), 1);
        std::vector<int> at;
        std::vector<fixture::LibCall> first;
        for (int f = 0; f < 30 && ram16(task() + 48); ++f) {
            clear_calls();
            ASSERT_TRUE(frame());
            // The launcher has its own fire routine, the turret fan uses kFireBullet, so no filter
            // by bullet type is needed to keep them apart.
            auto v = calls_of(kFireBulletPlain);
            if (v.empty()) continue;
            at.push_back(f);
            if (first.empty()) first = v;
        }
        EXPECT_EQ(at, (std::vector<int>{0, 9})) << s.name << ": two volleys 9 frames apart";
        ASSERT_EQ(first.size(), 6u);
        // Two mirrored groups of three: the directions spread around 0x20 while the speeds run -4,
        // -2, 0 and back. No aim is set in this test, so the volley does not depend on the player.
        const uint32_t d0[6] = {0xFFFC0016, 0xFFFE0016, 0x16, 0x16, 0xFFFE0016, 0xFFFC0016};
        const uint8_t d1[6] = {0x20, 0x24, 0x28, 0x18, 0x1C, 0x20};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(first[i].d0, d0[i]) << i;
            EXPECT_EQ(first[i].d1 & 0xFF, d1[i]) << i;
            // The first three bullets leave from one point, the other three from a point 0x280
            // further along axis B.
            EXPECT_EQ(first[i].d2, i < 3 ? s.volley_point : s.volley_point + 0x280) << s.name << i;
        }
        EXPECT_EQ(ram16(task() + 48), 0);
        EXPECT_EQ(ram8(task() + 24), 8);
        EXPECT_EQ(ram8(task() + 30), 3);
    }
}

TEST_F(LauncherTurrets, FanOfFourThenTheTargetPlayerSwitches) {
    for (const Side& s : kSides) {
        fresh_machine();
        side(s);
        clear_calls();
        ASSERT_TRUE(frame());
        auto fan = calls_of(kFireBullet);
        ASSERT_EQ(fan.size(), 4u) << s.name;
        // Four directions, 4 apart and centred on 0: -6, -2, 2 and 6 as bytes.
        const uint8_t dirs[4] = {0xFA, 0xFE, 0x02, 0x06};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(fan[i].d1 & 0xFF, dirs[i]) << i;
            EXPECT_EQ(fan[i].d0, s.fan_d0) << s.name;
            EXPECT_EQ(fan[i].d2, s.fan_point) << s.name;
        }
        EXPECT_EQ(ram8(task() + 3), 1);
        // With the reload of 7 the next fan falls on the eighth frame, and each fan flips the
        // target byte at task offset 3.
        frames(8);
        EXPECT_EQ(ram8(task() + 3), 0) << "and back after the next fan";
        set16(part(0) + 2, 0x5800);  // outside the box: no fan, no switch
        frames(8);
        EXPECT_EQ(ram8(task() + 3), 0);
    }
}

TEST_F(LauncherTurrets, BodyFramesRunWithTheDirectionBySide) {
    for (const Side& s : kSides) {
        // 0x10 has bit 5 clear and 0x30 has it set, both moving. 0x50 has bit 6 set, which stops
        // the enemy.
        for (uint8_t dir : {0x10, 0x30, 0x50}) {
            fresh_machine();
            placement(0x3000, 0x1E00, {dir, 0xFF});
            side(s);
            ASSERT_TRUE(frame());
            uint16_t want = dir == 0x10 ? s.clear_step_frame : dir == 0x30 ? s.set_step_frame : s.first_frame;
            EXPECT_EQ(ram16(part(0) + 12), want) << s.name << " " << int(dir);
            frames(3);
            if (dir == 0x50) {
                EXPECT_EQ(ram16(part(0) + 12), s.first_frame) << "stopped: the frames stand";
            }
        }
    }
}

TEST_F(LauncherTurrets, StagedFlagSendsEverySpriteToTheStagedList) {
    for (const Side& s : kSides) {
        for (uint8_t staged : {0, 1}) {
            fresh_machine();
            side(s, staged);
            // The init turns the staged word of the part record into 0x20 in byte 11. That choice
            // then governs the body, the launcher and the turret alike.
            EXPECT_EQ(ram8(part(0) + 11), staged ? 0x20 : 0x00);
            ASSERT_TRUE(frame());
            auto main = main_sprites();
            auto list = staged_d0();
            ASSERT_EQ((staged ? list : main).size(), 3u) << s.name;
            EXPECT_TRUE((staged ? main : list).empty());
            auto launcher = (staged ? list : main)[1];
            // Subtracting the packed long gives both axes at once; for the right side 0x30001E00 -
            // 0x03FF0400 is 0x2C011A00.
            uint32_t at = 0x30001E00 - s.launcher_back;
            EXPECT_EQ(launcher.a, at >> 16) << s.name;
            EXPECT_EQ(launcher.b, at & 0xFFFF);
            EXPECT_EQ(launcher.size, 0x0102);
            auto turret = (staged ? list : main)[2];
            EXPECT_EQ(turret.code, 0xA577);
            EXPECT_EQ(turret.b, (0x30001E00 - s.turret_back) & 0xFFFF);
            set16(part(0) + 24, 0x8000);
            hit();
            clear_calls();
            ASSERT_TRUE(frame());
            // The explosion inherits the choice of list: the staged enemy adds 0x80 to the same
            // number 4.
            EXPECT_EQ(calls_of(kExplosionSpawn)[0].d0 & 0xFFFF, staged ? 0x84u : 4u);
        }
    }
}

TEST_F(LauncherTurrets, KillScoresAndStartsTheDeathAnimation) {
    side(kSides[0]);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x3D);
    hit();
    ASSERT_TRUE(frame());
    // A second hit straight after the flash shows the part's own colour, the high byte of its
    // attribute 0x2200, instead of flashing again.
    EXPECT_EQ(ram8(part(0) + 10), 0x22);
    set16(part(0) + 24, 0x8000);
    hit();
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_of(kScoreKill)[0].d0 & 0xFFFF, 0x180u);
    EXPECT_EQ(calls_of(kSpawnPool)[0].d2, 3u);
    EXPECT_EQ(calls_of(kSpawnFragments)[0].d0, 0x00010000u);
    EXPECT_EQ(ram16(part(0) + 18), 4);
    EXPECT_NE(ram8(part(0) + 1) & 0x80, 0);
    // The death animation has to release the enemy within ten frames; the limit turns an animation
    // that never ends into a failed check instead of a hang.
    for (int f = 0; f < 10 && alive(); ++f) ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
}

}  // namespace
