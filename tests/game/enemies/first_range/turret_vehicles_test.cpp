// The three turret vehicles (0x1162C, 0x11A62, 0x11F26) on the enemy
// harness, each test run over one table of the members: the init and the
// first turret direction, the body and turret sprites in either list, the
// turret's aim and its shots or bursts, the turret loss and the kill, and
// the view exit; then the additions of 0x11F26.
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x28;
constexpr uint32_t kScoreKillPlain = 0x041F58;

// One row per member. The addresses from count to work are ROM places that vehicle() fills or
// registers, mounts and muzzles are tables of longs the tests write into, and the rest are base
// codes and expected results. Rows differ in more than values: body_9k also serves as the mark of
// 0x11F26 throughout the tests, so a new member with a stride of 9 would be given that member's
// timers and expectations as well.
struct Vehicle {
    const char* name;
    uint32_t count, per_frame, parts, work;
    // Must match the room in front of the template: 0x011716 + 16, 0x011B1C + 18 and 0x011FFE + 24
    // each give the row's parts address. vehicle() writes the work bytes after the parts, so a
    // larger size would overwrite the start of the template.
    size_t work_bytes;
    uint8_t placed_type;
    uint16_t body_code;  // + 4k, or + 9k for 0x11F26
    bool body_9k;
    uint16_t turret_code;  // + k, or + 4k
    bool turret_4k;
    // Both tables hold one long per frame, axis A in the high word and axis B in the low word.
    // Mounts go by the body frame, muzzles by the turret frame. A mounts value of 0 means the
    // member has no such table, and the tests then expect a fixed turret offset.
    uint32_t mounts, muzzles;
    // Expected after the turret is lost: the first word of the part, then the long at +24 of the
    // effect block and the effect's d3. kill_score is the low byte of d0 for the final kill, not
    // for the turret.
    uint16_t state_word;
    uint32_t block24, effect;
    uint8_t kill_score;
};
const Vehicle kVehicles[] = {
    {"1162C", 0x01162C, 0x01174C, 0x011726, 0x011716, 16, 0x38, 0xD090, false, 0xD450, false, 0, 0x0119E2, 0xA043,
     0x00008061, 0x00180001, 0x23},
    {"11A62", 0x011A62, 0x011B54, 0x011B2E, 0x011B1C, 18, 0x39, 0xD190, false, 0xD210, true, 0x011DE0, 0x011EA0, 0xA043,
     0x00008061, 0x00180000, 0x24},
    {"11F26", 0x011F26, 0x01203C, 0x012016, 0x011FFE, 24, 0x76, 0xDDA0, true, 0xDEC0, true, 0x012304, 0x012464, 0xA045,
     0x00008063, 0x00180000, 0x33},
};

class TurretVehicles : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        stand_in_recorded(kScoreKillPlain);
    }
    // Work: fire timer/interval, spare hit points 5, and for 0x11F26 aim
    // timer 0 / interval 3, burst counter 1 / length 1, colours 0x1D / 0x20.
    void vehicle(const Vehicle& v, uint8_t fire_timer = 0, uint8_t fire_interval = 6, uint8_t heading = 0x10,
                 uint8_t staged = 0, uint16_t turrets = 1, uint8_t type = kType) {
        place_type(type, v.count, 0, v.per_frame);
        rom_parts(v.parts, {{.attr = 0x2000, .code = 0x0000, .size = 0x0202, .hp = 3, .w28 = turrets, .w30 = staged}});
        // Work byte n ends up at task byte 22 + n: bytes 2 and 3 are the timer and interval at +24
        // and +25, and bytes 4 and 5 form the spare hit point word at +26. Bytes 0 and 1 stay 0
        // because +22 is the word that tells whether the vehicle has been in view.
        std::vector<uint8_t> work(v.work_bytes, 0);
        work[2] = fire_timer;
        work[3] = fire_interval;
        work[5] = 5;
        if (v.body_9k) {
            work[15] = 3;
            work[16] = 1;
            work[17] = 1;
            work[20] = 0x1D;
            work[21] = 0x20;
        }
        rom_bytes(v.work, work);
        placement(0x3000, 0x1E00, {0xC0, 0, heading, 0});
        // Nothing is read from the tables until the first frame() after this, so tests can still
        // patch the work block, the placement or the task once vehicle() returns. A patch made
        // before the call to something written here would be lost.
        spawn(type);
    }
    uint16_t body_code(const Vehicle& v, uint8_t dir) const {
        // Pairs 64 directions into 32 frames, an odd direction going up to the next even one. 0x0A
        // gives 0x0B & 0x3E = 0x0A, so k = 5; 0x11 gives 0x12, so k = 9; 0x3F gives 0x40 & 0x3E =
        // 0 and wraps to the first frame. With k = 5 the body code is 0xD090 + 20 for 0x1162C and
        // 0xDDA0 + 45 for 0x11F26.
        uint16_t k = ((dir + 1) & 0x3E) / 2;
        return static_cast<uint16_t>(v.body_code + (v.body_9k ? 9 * k : 4 * k));
    }
    uint16_t turret_code(const Vehicle& v, uint8_t dir) const {
        uint16_t k = ((dir + 1) & 0x3E) / 2;
        return static_cast<uint16_t>(v.turret_code + (v.turret_4k ? 4 * k : k));
    }
};

TEST_F(TurretVehicles, InitTakesTheWorkBlockAndAimsTheTurret) {
    for (const Vehicle& v : kVehicles) {
        fresh_machine();
        set8(0x102557, 2);
        set16(game::ram_stage_number, 1);
        aim_at(0x1A);
        vehicle(v);
        ASSERT_TRUE(frame()) << v.name;
        EXPECT_EQ(ram8(task() + 35), 0x1A) << v.name;
        // Direction 0x1A is frame 13, and +32 keeps it as a byte offset into a table of longs. It
        // is the same for the three members, even where the sprite code advances by 1 per frame.
        EXPECT_EQ(ram16(task() + 32), 4 * 13) << v.name;
        EXPECT_EQ(ram16(task() + 30), turret_code(v, 0x1A)) << v.name;
        // Two members take the difficulty off the interval, 6 - 2 = 4. 0x11F26 takes off 8 per
        // stage number instead: 6 - 8 = -2, which is stored in a byte as 254, hence the + 256.
        EXPECT_EQ(ram8(task() + 25), v.body_9k ? 6 - 8 * 1 + 256 : 6 - 2) << v.name;
        if (v.body_9k) {
            EXPECT_EQ(ram8(task() + 38), 2) << "burst counter + the stage number";
            EXPECT_EQ(ram8(task() + 39), 2);
        }
        EXPECT_EQ(ram16(part(0) + 2), 0x3000) << v.name;
        EXPECT_EQ(ram8(part(0) + 27), 0x10) << v.name;
        // No live player: the turret starts along the heading.
        fresh_machine();
        set16(game::ram_player1, 0);
        vehicle(v);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram8(task() + 35), 0x10) << v.name;
    }
}

TEST_F(TurretVehicles, LateStagesFixTheFireTimerAndStageTwoSetsHitPoints) {
    // timer_word is the timer in the high byte and the interval in the low one. At stage id 4 the
    // first two members get fixed pairs, while 0x11F26 keeps its 0 and 6. At stage id 2, number 0,
    // the first member gains hit points, 3 + 26 = 29 and 5 + 9 = 14; neither the same member at
    // number 1 nor the second member does. The low bytes 4 and 6 there are 6 less the difficulty
    // of 2 or 0.
    const struct {
        int member;
        uint16_t stage_id, stage_number;
        uint16_t timer_word, hp, spare;
    } cases[] = {{0, 4, 0, 0x1010, 3, 5},   {1, 4, 0, 0x1018, 3, 5},     {2, 4, 0, 0x0006, 3, 5},
                 {0, 2, 0, 0x0004, 29, 14}, {0, 2, 1, 0x0006 - 0, 3, 5}, {1, 2, 0, 0x0004, 3, 5}};
    for (const auto& c : cases) {
        const Vehicle& v = kVehicles[c.member];
        fresh_machine();
        set8(0x102557, c.stage_number == 1 ? 0 : 2);
        set16(game::ram_stage_number, c.stage_number);
        set16(game::ram_stage_id, c.stage_id);
        vehicle(v, 0, 6);
        // Placement tables exist for stage ids 0-2 of the first stages only:
        // place the later stage's vehicle from its spawn block instead.
        if (c.stage_id > 2) {
            set8(task() + game::task::object_type, v.placed_type);
            place_type(v.placed_type, v.count, 0, v.per_frame);
            set32(task() + 22, 0x30001E00);
        }
        ASSERT_TRUE(frame()) << v.name;
        EXPECT_EQ(ram16(task() + 24), c.timer_word) << v.name << " " << c.stage_id << "/" << c.stage_number;
        EXPECT_EQ(ram16(part(0) + 24), c.hp) << v.name;
        EXPECT_EQ(ram16(task() + 26), c.spare) << v.name;
    }
}

TEST_F(TurretVehicles, PlacedFromTheSpawnBlockForItsOwnTypeNumber) {
    for (const Vehicle& v : kVehicles) {
        fresh_machine();
        set16(game::ram_pan_offset, 0x0100);
        vehicle(v, 0, 6, 0x10, 0, 1, v.placed_type);
        // The spawn block's position lies at task +22, where the work table goes later, so it has
        // to be set between the spawn and the first frame. It differs from the placement's
        // 0x3000/0x1E00, which shows which source was used; the pan offset then goes on axis B
        // only.
        set32(task() + 22, 0x28001000);
        ASSERT_TRUE(frame()) << v.name;
        EXPECT_EQ(ram16(part(0) + 2), 0x2800) << v.name;
        EXPECT_EQ(ram16(part(0) + 4), 0x1100) << "the pan offset added";
    }
}

TEST_F(TurretVehicles, BodyFrameByHeadingAndTheTurretSprite) {
    for (const Vehicle& v : kVehicles) {
        for (uint8_t staged : {0, 1}) {
            fresh_machine();
            if (v.mounts) {
                rom_words(v.mounts + 4 * 5, {0x0100, 0x0200});  // heading 0x0A: body frame 5
            }
            if (v.body_9k) rom_long(0x012384 + 4 * 5, 0xFF00FE00);
            // Without a player the turret stays on heading 0x0A, so body and turret both show
            // frame 5 and one table entry serves for both. The fire timer of 0x40 keeps shots out
            // of these two frames.
            no_player();
            vehicle(v, 0x40, 6, 0x0A, staged);
            frames(2);
            auto list = staged ? staged_d0() : main_sprites();
            ASSERT_EQ(list.size(), 2u) << v.name << staged;
            // The long at 0x012384 + 20 moves only the body sprite of 0x11F26. The words wrap:
            // 0x3000 + 0xFF00 gives 0x2F00 and 0x1E00 + 0xFE00 gives 0x1C00.
            uint16_t off_a = v.body_9k ? 0xFF00 : 0, off_b = v.body_9k ? 0xFE00 : 0;
            EXPECT_EQ(list[0], (fixture::SpriteOut{uint16_t(0x3000 + off_a), uint16_t(0x1E00 + off_b),
                                                   uint16_t(staged ? 0x2020 : 0x2000), body_code(v, 0x0A), 0x0202}))
                << v.name << staged;
            if (v.mounts) {
                // Mount offset added and 0x0400 taken off on both axes: 0x3000 + 0x0100 - 0x0400 =
                // 0x2D00 and 0x1E00 + 0x0200 - 0x0400 = 0x1C00. 0x11F26 expects the same values,
                // so its turret is placed from the part's position and not from the shifted body
                // sprite.
                EXPECT_EQ(list[1], (fixture::SpriteOut{0x2D00, 0x1C00, uint16_t(staged ? 0x2020 : 0x2000),
                                                       turret_code(v, 0x0A), 0x0202}))
                    << v.name << staged;
            } else {
                EXPECT_EQ(list[1], (fixture::SpriteOut{0x2EC1, 0x1C00, uint16_t(staged ? 0x2020 : 0x2000),
                                                       turret_code(v, 0x0A), 0x0101}))
                    << "position long - 0x013F0200";
            }
            EXPECT_TRUE((staged ? main_sprites() : staged_d0()).empty());
        }
    }
}

TEST_F(TurretVehicles, TurretTurnsEveryFourFramesAndFires) {
    for (const Vehicle& v : kVehicles) {
        fresh_machine();
        aim_at(0x10);
        if (v.mounts) rom_long(v.mounts + 4 * 8, 0x00400080);  // heading 0x10
        vehicle(v, 0, 6);
        ASSERT_TRUE(frame());
        // Entry 9 serves directions 0x11 and 0x12 alike, since 0x11 rounds up.
        rom_long(v.muzzles + 4 * 9, 0x01000200);  // turret direction 0x12
        aim_at(0x18);
        std::vector<uint8_t> dirs;
        for (int f = 0; f < 8; ++f) {
            ASSERT_TRUE(frame());
            dirs.push_back(ram8(task() + 35));
        }
        // One turn step every 4 frames from the first (0x11F26 by its aim interval 3).
        EXPECT_EQ(dirs, (std::vector<uint8_t>{0x11, 0x11, 0x11, 0x11, 0x12, 0x12, 0x12, 0x12})) << v.name;
        auto shots = calls_of(kFireBulletPlain);
        ASSERT_FALSE(shots.empty()) << v.name;
        EXPECT_EQ(shots[0].d0, v.body_9k ? 8u : 5u) << v.name;
        uint32_t mount = v.mounts ? 0x00400080u : 0;
        EXPECT_EQ(shots[0].d3, 0u);
        if (!v.body_9k) {
            // The turret moves from 0x10 to 0x11 before it fires on the same frame, so the first
            // shot already has the new direction. 0x11F26 is left out here because its shots are
            // bent by the spread table.
            EXPECT_EQ(shots[0].d1 & 0xFF, 0x11u) << v.name;
            EXPECT_EQ(shots.size(), 2u) << "frames 1 and 8: every 7" << v.name;
            // Position, mount and muzzle are added as longs: 0x3000 + 0x40 + 0x100 = 0x3140 and
            // 0x1E00 + 0x80 + 0x200 = 0x2080. No low word overflows with these numbers, so nothing
            // carries into axis A.
            EXPECT_EQ(shots[1].d2, 0x30001E00u + mount + 0x01000200u) << v.name;
        }
    }
}

TEST_F(TurretVehicles, NoFireBitNoShotsAndFrozenTurretsStandStill) {
    for (const Vehicle& v : kVehicles) {
        fresh_machine();
        vehicle(v, 0, 2);
        // Replaces the placement written by vehicle() before the first frame reads it. With timer
        // 0 and interval 2, ten frames would otherwise hold several shots.
        placement(0x3000, 0x1E00, {0x82, 1, 0xC0, 0, 0x10, 0});  // shootable bit cleared
        ASSERT_TRUE(frame());
        aim_at(0x28);
        frames(10);
        EXPECT_TRUE(calls_of(kFireBulletPlain).empty()) << v.name;
        // One step every four frames makes at most three steps in ten frames, so a turret that
        // began on heading 0x10 could not get past 0x20. The check therefore also rests on the
        // turret having been aimed at the player at init.
        EXPECT_GT(ram8(task() + 35), 0x20) << "it still aims";
        fresh_machine();
        vehicle(v, 0, 2);
        ASSERT_TRUE(frame());
        set16(game::ram_freeze, 1);
        uint16_t timers = ram16(task() + 24);
        uint8_t dir = ram8(task() + 35);
        frames(6);
        EXPECT_EQ(ram16(task() + 24), timers) << v.name;
        EXPECT_EQ(ram8(task() + 35), dir) << v.name;
        EXPECT_EQ(main_sprites().size(), 2u) << "the turret is still drawn";
    }
}

TEST_F(TurretVehicles, TheTurretIsLostFirstThenTheVehicleDies) {
    for (const Vehicle& v : kVehicles) {
        fresh_machine();
        no_player();
        vehicle(v, 0x40, 6);
        ASSERT_TRUE(frame());
        // With 0xFFFF in the hit points the next hit is the decisive one. It first costs the
        // turret: the count at +28 drops to 0 and the spare hit points move into +24. That is why
        // the value must be set again below before the second hit can destroy the vehicle.
        set16(part(0) + 24, 0xFFFF);
        hit(0, 0x10);
        ASSERT_TRUE(frame()) << v.name;
        EXPECT_EQ(ram16(part(0) + 28), 0) << v.name;
        EXPECT_EQ(ram16(part(0) + 24), 5) << "the spare hit points";
        EXPECT_EQ(ram16(part(0)), v.state_word) << v.name;
        auto fx = calls_of(kEffectSpawn);
        ASSERT_EQ(fx.size(), 1u) << v.name;
        EXPECT_EQ(fx[0].d3, v.effect) << v.name;
        EXPECT_EQ(fx[0].block_long(12), v.body_9k ? 0x10FF1001u : 0x10FF2101u) << v.name;
        EXPECT_EQ(fx[0].block_long(24), v.block24) << v.name;
        EXPECT_EQ(calls_of(kScoreKillPlain).size(), v.body_9k ? 1u : 0u) << "only 0x11F26 scores the turret";
        EXPECT_EQ(main_sprites().size(), 1u) << "no turret any more";
        clear_calls();
        set16(part(0) + 24, 0xFFFF);
        hit(0, 0x10);
        ASSERT_TRUE(frame());
        ASSERT_EQ(calls_of(kScoreKill).size(), 1u) << v.name;
        EXPECT_EQ(calls_of(kScoreKill)[0].d0 & 0xFF, v.kill_score) << v.name;
        ASSERT_EQ(calls_of(kExplosionSpawn).size(), 1u);
        EXPECT_EQ(calls_of(kExplosionSpawn)[0].d0 & 0xFFFF, 0u);
        EXPECT_EQ(calls_of(kSpawnFragments)[0].d0, 0x00010000u);
        EXPECT_EQ(ram16(part(0) + 18), 4);
        EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0x80) << v.name;
    }
}

TEST_F(TurretVehicles, StagedVariantAndColourFlagPickTheThirdValueAndAttributes) {
    const Vehicle& v = kVehicles[0];
    vehicle(v, 0x40, 6, 0x10, 1);
    // Has to follow vehicle(), which zeroes this byte, and precede the first frame, which copies
    // the work block. The flag changes the high word of the effect's long from 0x10FF to 0x30FF.
    rom_byte(v.work + 14, 1);  // task byte +36
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 11), 0x20);
    set16(part(0) + 24, 0xFFFF);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_of(kEffectSpawn)[0].block_long(12), 0x30FF2101u) << "the colour flag wins";
    set16(part(0) + 24, 0xFFFF);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_of(kExplosionSpawn)[0].d0 & 0xFFFF, 0x80u);
    EXPECT_EQ(ram8(part(0) + 11) & 0x30, 0x30);
}

TEST_F(TurretVehicles, LeavesTheViewOnlyAfterHavingEnteredIt) {
    for (const Vehicle& v : kVehicles) {
        fresh_machine();
        vehicle(v);
        // 0x5800 on axis A is outside the view for these vehicles. The vehicle survives there
        // until task +22 has been set by one frame at 0x3000; after that the same position deletes
        // it at once.
        placement(0x5800, 0x1E00, {0xC0, 0, 0x10, 0});
        ASSERT_TRUE(frame());
        frames(3);
        EXPECT_TRUE(alive()) << v.name;
        set16(part(0) + 2, 0x3000);
        ASSERT_TRUE(frame());
        EXPECT_NE(ram16(task() + 22), 0) << v.name;
        set16(part(0) + 2, 0x5800);
        ASSERT_TRUE(frame());
        EXPECT_FALSE(alive()) << v.name;
    }
}

TEST_F(TurretVehicles, FollowerShiftsPaletteVariantAndTurretLossPoolObjects) {
    const Vehicle& v = kVehicles[2];
    set16(game::ram_stage_number, 1);
    vehicle(v, 0x40, 0x40, 0x10, 0, 1, 0x77);
    // The flag is the last word of the 24 byte work block. vehicle() writes the whole block as
    // zeros and timers, so the flag must be set afterwards. Type 0x77 is neither the test's own
    // type nor the 0x76 of the table.
    rom_words(v.work + 22, {0x0001});  // follow flag
    place_type(0x77, v.count, 0, v.per_frame);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x1C);
    set16(0x10DC5C, 0x0040);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 4), 0x1E40) << "follows the encounter's shift";
    EXPECT_EQ(ram8(part(0) + 10), 0x1C) << "its normal colour";
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x3D) << "0x1C ^ 0x21";
    set16(part(0) + 24, 0xFFFF);
    hit();
    clear_calls();
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreKillPlain).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKillPlain)[0].d0 & 0xFF, 0x30u);
    // The shift of 0x40 is added again on each frame, not once: three frames have run since it was
    // set, so axis B is 0x1E00 + 3 * 0x40 = 0x1EC0. The pop-up's own offset of 0x180 is on axis A
    // alone.
    EXPECT_EQ(calls_of(kScoreKillPlain)[0].d2, 0x31801EC0u) << "the pop-up 0x180 on";
    auto pools = calls_of(kSpawnPool);
    ASSERT_EQ(pools.size(), 2u);
    EXPECT_EQ(pools[0].d2, 0u);
    EXPECT_EQ(pools[1].d2 & 0xFFFF, 1u) << "the stage number";
    set16(part(0) + 24, 0xFFFF);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_of(kExplosionSpawn)[0].d0 & 0xFFFF, 0x18u) << "a follower's explosion";
}

TEST_F(TurretVehicles, BurstsBendEachShotByTheSpreadTable) {
    const Vehicle& v = kVehicles[2];
    rom_bytes(0x01245E, {0x02, 0xFE, 0x04});
    vehicle(v, 0, 0x10);
    // vehicle() stores 1 in both bytes, so they are raised here, before the init frame copies
    // them.
    rom_byte(v.work + 16, 2);  // burst counter 2, length 2: three shots
    rom_byte(v.work + 17, 2);
    aim_at(0x10);
    ASSERT_TRUE(frame());
    std::vector<int> runs;
    for (int f = 1; f <= 12; ++f) {
        size_t before = calls_of(kFireBulletPlain).size();
        ASSERT_TRUE(frame());
        if (calls_of(kFireBulletPlain).size() > before) runs.push_back(f);
    }
    EXPECT_EQ(runs, (std::vector<int>{1, 5, 9}));
    auto shots = calls_of(kFireBulletPlain);
    ASSERT_EQ(shots.size(), 3u);
    // The table is indexed by the burst counter, which runs 2, 1, 0, so the last byte is used
    // first: +4, then 0xFE as -2, then +2. The player is at 0x10 as well, so the turret itself
    // does not turn and the differences come from the table.
    const uint8_t dirs[3] = {0x10 + 0x04, 0x10 - 2, 0x10 + 2};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shots[i].d1 & 0xFF, dirs[i]) << i;
    // Shots within the burst are 4 frames apart whatever the interval is. The shot on frame 9 ends
    // the burst and reloads the timer with 0x10, and frames 10 to 12 take it down to 0x0D.
    EXPECT_EQ(ram8(task() + 24), 0x10 - 3) << "the pause after the burst, counted down";
}

}  // namespace
