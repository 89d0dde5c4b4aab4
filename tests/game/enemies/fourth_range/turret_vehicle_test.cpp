// The turret vehicle on the enemy harness with the real library: where the
// started and placed types begin, the walk frames with their phase (and
// the wrap of a phase the init started high), the direction frames and
// their mirror, the turret's aim between bursts and its 3-way volleys, the
// window, the freeze, and the destruction.
#include <vector>

#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint32_t kRandomTable = 0x04FF2C;
constexpr uint16_t kA = 0x3000, kB = 0x1E00;

class TurretVehicle : public EnemyTest {
protected:
    TurretVehicle() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        for (uint8_t type : {0x50, 0x8E, 0x92, 0x91}) place_type(type, 0x03102A, 0, 0x03110E);
        rom_parts(game::rom_turret_vehicle_template, {{.state = 0xA000, .code = 0x8101, .hp = 10}});
        // Mark 1, shot countdown 0 and pause 0x20, colour copy, turret word
        // 0, aim countdown 0 and reload 3, one volley a burst, walk timer 0
        // and phase 0.
        rom_words(game::rom_turret_vehicle_values,
                  {0x0001, 0x0020, 0x0000, 0x0000, 0x0000, 0x0000, 0x0003, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000});
        for (uint32_t i = 0; i < 17; ++i) {
            rom_word(game::rom_turret_vehicle_frames + 2 * i, static_cast<uint16_t>(0x5000 + i));
            rom_word(game::rom_turret_vehicle_frames_b31 + 2 * i, static_cast<uint16_t>(0x5100 + i));
        }
        for (uint32_t i = 0; i < 8; ++i) rom_word(game::rom_turret_vehicle_walk_frames + 2 * i, 0x6000 + 0x100 * i);
        for (uint32_t i = 0; i < 32; ++i) {
            rom_long(game::rom_turret_mount_offsets + 4 * i, 0x00400080u);
            rom_long(game::rom_turret_muzzle_offsets + 4 * i, 0x01000000u);
        }
        random_bytes(0);
    }
    void random_bytes(uint8_t v) {
        for (uint32_t i = 0; i < 256; ++i) rom_byte(kRandomTable + i, v);
    }
    // Placed at (kA, kB) with a script whose first step is `script`.
    void start(uint8_t type, std::initializer_list<uint8_t> script = {0x40, 0}, uint32_t start_long = 0) {
        placement(kA, kB, script);
        uint32_t t = spawn(type);
        set32(t + 22, start_long);
        ASSERT_TRUE(frame());
    }
    uint8_t task8(uint32_t o) const { return ram8(task() + o); }
    uint16_t task16(uint32_t o) const { return ram16(task() + o); }
};

TEST_F(TurretVehicle, StartedTypesTakeTheirCreatorsPositionAndTheHighOnesTheStagedList) {
    set16(game::ram_pan_offset, 0x0100);
    set16(game::ram_stage_number, 2);
    start(0x92, {0x40, 0}, 0x22002400);
    EXPECT_EQ(ram32(part(0) + 2), 0x22002500u);
    EXPECT_EQ(ram8(part(0) + 11), 0x20);
    EXPECT_EQ(task8(38), 2) << "the stage number added to the burst";
    EXPECT_EQ(task8(39), 2);
    EXPECT_EQ(task16(22), 1) << "the block over the start long";

    fresh_machine();
    start(0x8E, {0x40, 0}, 0x22002400);
    EXPECT_EQ(ram32(part(0) + 2), 0x22002400u);
    EXPECT_EQ(ram8(part(0) + 11), 0x00) << "0x8E is not above 0x90";

    fresh_machine();
    start(0x50, {0x40, 0}, 0x22002400);
    EXPECT_EQ(ram32(part(0) + 2), static_cast<uint32_t>(kA) << 16 | kB) << "placed";
}

TEST_F(TurretVehicle, InitTurnsTheTurretToTheHeadingAndDrawsARandomPhase) {
    random_bytes(0x85);  // negative: negated to 0x7B
    start(0x50, {0x2D, 0});
    EXPECT_EQ(task8(35), 0x2D);
    EXPECT_EQ(task16(32), ((0x2D + 1) * 2) & 0x7C);
    EXPECT_EQ(task16(30), static_cast<uint16_t>((((0x2D + 1) * 2) & 0x7C) - 0x06DE));
}

// A phase the init started at 9 x 0x7B is far above 0x48: it wraps to 0 at
// its first step, as one started at 0 does on reaching 0x48.
TEST_F(TurretVehicle, WalkPhaseWrapsFromAnyPhaseAtOrAbove0x48) {
    random_bytes(0x85);
    start(0x50, {0xC0, 8, 0x08, 0});
    EXPECT_EQ(task16(44), 9 * 0x7B);
    ASSERT_TRUE(frame());
    EXPECT_EQ(task16(44), 0);

    fresh_machine();
    start(0x50, {0xC0, 8, 0x08, 0});
    std::vector<uint16_t> phases;
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(frame());
        phases.push_back(task16(44));
    }
    EXPECT_EQ(phases, (std::vector<uint16_t>{9, 18, 27, 36, 45, 54, 63, 0, 9})) << "speed above 6: every frame";
}

TEST_F(TurretVehicle, WalkFramesFollowTheEightWayHeadingAndSlowOnesStepEverySecondFrame) {
    start(0x50, {0xC0, 6, 0x2C, 0});  // (0x2C + 4) & 0x38 = 0x30: mirrored, base 0x30 / 4 / 2
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 12), 0x6000 + 0x100 * 6 + 9);
    EXPECT_EQ(ram8(part(0) + 11) & 4, 4);
    EXPECT_EQ(task16(40), ((0x2C + 1) & 0x3E) * 2);
    std::vector<uint16_t> phases;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(frame());
        phases.push_back(task16(44));
    }
    EXPECT_EQ(phases, (std::vector<uint16_t>{9, 18, 18, 27})) << "speed 6: every second frame";
    EXPECT_EQ(ram8(part(0) + 31), 0);
}

TEST_F(TurretVehicle, DirectionFramesWhenStandingOrForcedMirroredPastIndex0x20) {
    struct Case {
        const char* name;
        uint8_t dir;
        uint16_t frame_mode;  // template word +30: byte +31 its low byte
        uint16_t code;
        bool mirrored;
    };
    const Case cases[] = {
        {"standing, index 0x20", 0x5F, 0x0000, 0x5000 + 0x20 / 2, false},
        {"standing, index 0x22", 0x61, 0x0000, 0x5000 + 0x1E / 2, true},
        {"forced, second table", 0x05, 0x0080, 0x5100 + 0x06 / 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_machine();
        rom_parts(game::rom_turret_vehicle_template, {{.code = 0x8101, .w30 = c.frame_mode}});
        start(0x50, {c.dir, 0});
        set8(part(0) + 27, c.dir);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(part(0) + 12), c.code);
        EXPECT_EQ((ram8(part(0) + 11) & 4) != 0, c.mirrored);
    }
}

TEST_F(TurretVehicle, TurretTurnsBetweenBurstsAndFiresThreeWayVolleysFromItsMuzzle) {
    start(0x50, {0x40, 0});
    set8(part(0), static_cast<uint8_t>(ram8(part(0)) | 0x20));  // fire enabled
    aim_at(0x10);
    set8(task() + 35, 0x08);
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_EQ(task8(35), 0x09) << "one step toward the aim";
    auto shots = calls_of(kFireBulletPlain);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].d0, 0xFFFD0007u);
    EXPECT_EQ(shots[0].d1 & 0xFFFF, 0x0009u);
    EXPECT_EQ(shots[1].d1 & 0xFFFF, 0x000Du);
    EXPECT_EQ(shots[2].d1 & 0xFFFF, 0x0005u);
    // The position plus the mount long plus the muzzle long, as one sum.
    EXPECT_EQ(shots[0].d2, (static_cast<uint32_t>(kA) << 16 | kB) + 0x00400080u + 0x01000000u);
    EXPECT_EQ(task8(24), 0x20) << "the burst over: the pause";
    // Within the pause neither aim nor fire.
    clear_calls();
    frames(3);
    EXPECT_TRUE(calls_of(kFireBulletPlain).empty());

    ASSERT_EQ(staged_d0().size() + main_sprites().size(), 2u);
    const SpriteOut turret = main_sprites()[1];
    EXPECT_EQ(turret.a, kA + 0x40 - 0x400);
    EXPECT_EQ(turret.b, kB + 0x80 - 0x400);
    EXPECT_EQ(turret.size, 0x0202);
}

// With no live player at an aim moment the fire test is skipped too; with
// a live player whose aim fails the turret keeps its direction and fires.
TEST_F(TurretVehicle, NoPlayerSkipsTheVolleyAFailedAimKeepsTheTurret) {
    for (bool live : {false, true}) {
        SCOPED_TRACE(live);
        fresh_machine();
        start(0x50, {0x40, 0});
        set8(part(0), static_cast<uint8_t>(ram8(part(0)) | 0x20));
        set8(task() + 35, 0x08);
        if (!live) set16(game::ram_player1, 0);
        no_player();  // the aim fails either way
        clear_calls();
        ASSERT_TRUE(frame());
        EXPECT_EQ(task8(35), 0x08);
        EXPECT_EQ(calls_of(kFireBulletPlain).size(), live ? 3u : 0u);
        EXPECT_EQ(task8(24), live ? 0x20 : 0x00) << "the shot countdown only runs when the fire test does";
    }
}

TEST_F(TurretVehicle, FrozenItHoldsItsTurretAndWalkFrameButStillFlashesAndDraws) {
    start(0x50, {0xC0, 8, 0x08, 0});
    ASSERT_TRUE(frame());
    uint16_t code = ram16(part(0) + 12);
    set8(part(0), static_cast<uint8_t>(ram8(part(0)) | 0x20));
    set16(game::ram_freeze, 1);
    clear_calls();
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 12), code);
    EXPECT_EQ(ram8(part(0) + 11) & 0x0C, 0) << "the mirror bits cleared before the mode is chosen";
    EXPECT_EQ(ram8(part(0) + 10), 0x10 ^ 0x2D);
    EXPECT_TRUE(calls_of(kFireBulletPlain).empty());
    EXPECT_EQ(main_sprites().size(), 2u);
}

TEST_F(TurretVehicle, LeavesOnlyWithAMarkAndDiesWithScorePoolExplosionAndFragments) {
    start(0x50, {0x40, 0});
    set16(part(0) + 2, 0x5A00);  // 0x5A00 + 0x600 = 0x6000: outside on axis A
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive()) << "the block's first word 1 is a mark already";

    fresh_machine();
    rom_words(game::rom_turret_vehicle_values, {0x0000});
    start(0x92, {0x40, 0}, 0x5A001E00);
    frames(2);
    EXPECT_TRUE(alive()) << "never inside, mark 0: kept";

    fresh_machine();
    start(0x92, {0x40, 0}, static_cast<uint32_t>(kA) << 16 | kB);
    set16(part(0) + 24, 0xFFFF);
    clear_calls();
    hit();
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d0 & 0xFF, 0x36u);
    ASSERT_EQ(calls_of(kSpawnPool).size(), 1u);
    ASSERT_EQ(calls_of(kExplosionSpawn).size(), 1u);
    EXPECT_EQ(calls_of(kExplosionSpawn)[0].d0 & 0xFF, 0x80u) << "type above 0x90";
    auto fragments = calls_of(kSpawnFragments);
    ASSERT_EQ(fragments.size(), 2u);
    EXPECT_EQ(fragments[0].d0, 0x00010000u);
    EXPECT_EQ(fragments[1].d0, 0x00010003u);
    EXPECT_NE(ram8(part(0) + 1) & 0x80, 0) << "dying";
    frames(4);
    EXPECT_FALSE(alive()) << "the death animation ends the object";
}

}  // namespace
