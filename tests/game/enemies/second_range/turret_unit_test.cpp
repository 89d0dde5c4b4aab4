// The turret unit (0x16AD4) and its stick-driven twin (0x16E54) on the
// enemy harness: the stage adjustments, the walking frames by direction
// group, the turret that turns and fires when it points at the player,
// the kill and its special-stage variant, and the twin's stick.
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x37;
constexpr uint32_t kSound = 0x065446;
// One long per turret frame: an axis A offset in the high word and an axis B offset in the low
// word, added to the unit's position as a single long.
constexpr uint32_t kMuzzles = 0x016DD4;

// Each test sets stage words, parts and placement before start(), because the init reads them in
// the spawn frame; later frame() calls run the update. The checks read raw work offsets: task + 22
// is the seen flag, + 24 the fire timer, + 25 the pause, + 26 the turret direction, + 30 the
// walking offset and + 32 the burst count.
class TurretUnit : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        stand_in_recorded(kSound);
        place_type(kType, 0x016AD4, 0, 0x016B9C);
        place_type(kType + 1, 0x016E54, 0, 0x016E82);
        parts(0);
        // Fire timer 0, pause 0x10, walking offset 0, bursts of two.
        rom_bytes(0x016B74, {0x00, 0x00, 0x00, 0x10});
        // The block at 0x016B74 lands at task + 22, so these words fill + 26 to + 33 and stop
        // where the parts template begins at 0x016B80. A burst count of 1 gives two shots, because
        // the shot at count zero is fired too.
        rom_words(0x016B78, {0x0000, 0x0000, 0x0000, 0x0101});
        // The low word carries the entry number, so a shot's position tells which turret frame
        // supplied the muzzle.
        for (uint32_t i = 0; i < 32; ++i) rom_long(kMuzzles + 4 * i, 0x00400000u + i);
        placement(0x3000, 0x1E00, {0x40, 0xFF});
    }
    void parts(uint8_t staged) { rom_parts(0x016B80, {{.hp = 0x20, .w28 = 0x0001, .w30 = staged}}); }
    void start(uint8_t type = kType) {
        spawn(type);
        ASSERT_TRUE(frame());
    }
};

// The stage number adds 2 to the burst count and takes 8 off the pause per stage. Stage number 3
// gives 1 + 6 = 7 and 0x10 - 0x18 = -8, stored in a byte as 0xF8. The last two rows differ only in
// the staged flag, which the special-stage values need.
TEST_F(TurretUnit, InitAdjustsForTheStage) {
    const struct {
        uint16_t stage_id, stage_number, flags;
        uint8_t staged;
        uint16_t hp;
        uint8_t burst, pause, attr_low;
    } cases[] = {
        {0, 0, 0, 0, 0x20, 1, 0x10, 0x00},
        {2, 0, 0, 0, 16, 1, 0x10, 0x00},    // the first stage of stage id 2: 16 hit points
        {2, 1, 0, 0, 0x20, 3, 0x08, 0x00},  // two more shots, 8 frames less pause
        {0, 3, 0, 1, 0x20, 7, 0xF8, 0x20},  // the pause wraps; staged: attribute 0x20
        {4, 0, 1, 1, 0x20, 2, 0x70, 0x30},  // the special stage
        {4, 0, 1, 0, 0x20, 1, 0x10, 0x00},
    };
    for (const auto& c : cases) {
        fresh_machine();
        set16(game::ram_stage_id, c.stage_id);
        set16(game::ram_stage_number, c.stage_number);
        set16(game::ram_stage_obj_flags, c.flags);
        parts(c.staged);
        start();
        EXPECT_EQ(ram16(part(0) + 24), c.hp) << c.stage_id << "/" << c.stage_number;
        EXPECT_EQ(ram8(task() + 32), c.burst);
        EXPECT_EQ(ram8(task() + 25), c.pause);
        EXPECT_EQ(ram8(part(0) + 11), c.attr_low);
    }
}

// A full turn has 64 directions. Past 0x20 the frame group is that of 0x40 - dir, drawn mirrored:
// 0x30 uses the group of 0x10, and 0x3C that of 0x04.
TEST_F(TurretUnit, WalkingFramesByDirectionGroupMirroredPastHalfATurn) {
    const struct {
        uint8_t dir;
        uint16_t group;
        bool mirrored;
    } cases[] = {{0x00, 0x00, false}, {0x04, 0x20, false}, {0x10, 0x40, false}, {0x20, 0x80, false},
                 {0x21, 0x80, true},  {0x30, 0x40, true},  {0x3C, 0x20, true}};
    for (const auto& c : cases) {
        fresh_machine();
        placement(0x3000, 0x1E00, {c.dir, 0xFF});
        start();
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(part(0) + 12), 0xD794 + c.group) << int(c.dir);
        EXPECT_EQ((ram8(part(0) + 11) & 4) != 0, c.mirrored) << int(c.dir);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(part(0) + 12), 0xD794 + c.group + 4) << "the walking offset steps";
    }
    // With the two frames above this makes 16 updates of 4 each, two full rounds of the 0x20-byte
    // walking cycle, so the offset is back at 0.
    frames(14);
    EXPECT_EQ(ram16(task() + 30), 0) << "eight walking frames";
}

TEST_F(TurretUnit, StoppedTurretTurnsAndFiresWhenItPointsAtThePlayer) {
    start();
    EXPECT_EQ(ram8(task() + 27), 0x40) << "the init keeps the stop byte";
    aim_at(0x08);
    std::vector<int> at;
    std::vector<fixture::LibCall> shots;
    // The turret gains one step a frame, from 1 at frame 0 to the aimed 8 at frame 7, where the
    // first shot leaves. The second shot, 7 frames later, ends the burst of two; the pause of 0x10
    // + 1 frames then leads to frame 31.
    for (int f = 0; f < 40; ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
        if (f == 0) {
            EXPECT_EQ(ram16(task() + 26), 1) << "from the stop byte's direction 0, one step";
            EXPECT_EQ(ram16(part(0) + 12), 0xD834 + 4);
        }
        for (const auto& c : calls_of(kFireBulletPlain)) {
            at.push_back(f);
            shots.push_back(c);
        }
    }
    // The attempt at frame 0 is refused (not yet aimed) and waits 7 frames.
    EXPECT_EQ(at, (std::vector<int>{7, 14, 31, 38}));
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots[0].d0, 0u);
    EXPECT_EQ(shots[0].d1 & 0xFFFF, 8u);
    // Direction 8 shows the frame at code offset 0x10, four bytes a frame, so entry 4 applies:
    // 0x30001E00 + 0x00400004.
    EXPECT_EQ(shots[0].d2, 0x30401E00u + 0x10 / 4) << "the muzzle of the turret frame";
}

TEST_F(TurretUnit, WithoutAPlayerItHoldsAndStillFires) {
    start();
    no_player();
    clear_calls();
    frames(8);
    EXPECT_EQ(ram16(task() + 26), 0) << "held";
    EXPECT_EQ(calls_of(kFireBulletPlain).size(), 2u) << "every 7 frames along the held direction";
}

// With no player the aim test cannot hold back a shot, so only the part's state can. If shots were
// fired they would fall on frames 0 and 7, and the last would leave the timer reloaded instead of
// 0.
TEST_F(TurretUnit, OnlyAShootableUnitFires) {
    rom_parts(0x016B80, {{.state = 0x8000, .hp = 0x20}});
    start();
    no_player();
    clear_calls();
    frames(8);
    EXPECT_TRUE(calls_of(kFireBulletPlain).empty());
    EXPECT_EQ(ram8(task() + 24), 0) << "and the timer does not run";
}

TEST_F(TurretUnit, KillFlashesAndEndsNextFrame) {
    for (bool special : {false, true}) {
        fresh_machine();
        set16(game::ram_stage_id, special ? 4 : 0);
        set16(game::ram_stage_obj_flags, special ? 1 : 0);
        parts(1);
        start();
        // 0x8000 is negative as a signed word, so the next hit finds the hit points already used
        // up.
        set16(part(0) + 24, 0x8000);
        hit();
        clear_calls();
        ASSERT_TRUE(frame());
        EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x20u);
        EXPECT_EQ(ram16(part(0)), 0x8080);
        auto fx = calls_of(kEffectSpawn);
        ASSERT_EQ(fx.size(), special ? 2u : 1u);
        EXPECT_EQ(fx[0].d3, 0x007C0001u);
        EXPECT_EQ(fx[0].block_word(0), 0x000C);
        EXPECT_EQ(fx[0].block_word(8), 0x1430);
        EXPECT_EQ(fx[0].block_long(22), 0x01000100u);
        EXPECT_EQ(calls_of(kSound)[0].d0, 0x38000116u);
        if (special) {
            EXPECT_EQ(fx[1].d3, 0x00750000u);
            EXPECT_EQ(fx[1].block_long(4), 0u);
            EXPECT_TRUE(calls_of(kExplosionSpawn).empty());
            EXPECT_TRUE(staged_d0().empty()) << "not drawn";
        } else {
            EXPECT_EQ(calls_of(kExplosionSpawn)[0].d0 & 0xFFFF, 0x8Cu);
            EXPECT_EQ(staged_d0().size(), 1u);
        }
        ASSERT_TRUE(frame());
        EXPECT_FALSE(alive());
    }
}

TEST_F(TurretUnit, TwinStartsAtItsPointAndFollowsPlayerTwosStick) {
    rom_byte(0x0526E2 + 0, 0xFF);  // centred
    rom_byte(0x0526E2 + 4, 0x10);
    start(kType + 1);
    // Axis A is 0x2800, not the placement's 0x3000: the twin brings its own start point.
    EXPECT_EQ(ram32(part(0) + 2), 0x28001E00u);
    set8(0x101257, 4);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 27), 0x10);
    EXPECT_EQ(ram16(part(0) + 12), 0xD794 + 0x40) << "walking";
    set8(0x101257, 0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 27), 0x40);
    // The mask tells the two sets apart here: the walking code 0xD7D4 would give 0xD780.
    EXPECT_EQ(ram16(part(0) + 12) & 0xFF80, 0xD800) << "a turret frame";
}

TEST_F(TurretUnit, LeavingTheViewDeletesOnlyOnceSeen) {
    placement(0x7000, 0x1E00, {0x40, 0xFF});
    start();
    frames(2);
    EXPECT_TRUE(alive());
    set16(part(0) + 2, 0x3000);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 22), 1);
    set16(part(0) + 2, 0x7000);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
}

}  // namespace
