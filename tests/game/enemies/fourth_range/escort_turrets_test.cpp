// The escort turrets on the enemy harness with the real library, each
// riding on a parent record: the offset from the parent, the view rule,
// turning and pictures, the pairs and triples they fire, the kind-B
// encounter word, the destruction and wreck, and a parent that is gone.
#include <vector>

#include "game/library/records.h"
#include "tests/game/enemies/fourth_range/battery_rom_tables.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint8_t kTypeA = 0x4D, kTypeB = 0x4E;
constexpr uint32_t kParent = 0x10B000;  // a part record standing for the battery
constexpr uint32_t kDeathWord = 0x10DC4E;
constexpr uint32_t kMuzzlesA = 0x02A03A, kMuzzlesB = 0x02A2A6;

class EscortTurrets : public EnemyTest {
protected:
    EscortTurrets() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kTypeA, 0x029E4C, 0, 0x029E92);
        place_type(kTypeB, 0x02A0BA, 0, 0x02A100);
        write_quiet_debris_effect(m);
        write_zoom_multiplier_slots(m);
        rom_parts(0x029E76, {{.attr = 0x2000, .code = 0xA346, .hp = 0x0100, .dir = 0x10}});
        rom_parts(0x02A0E4, {{.attr = 0x2000, .code = 0xA407, .hp = 0x0100, .dir = 0x10}});
        for (uint32_t i = 0; i < 32; ++i) {
            rom_long(kMuzzlesA + 4 * i, 0x00100000u * i);
            rom_long(kMuzzlesB + 4 * i, 0x00200000u * i);
        }
        parent(0x3000, 0x1E00);
    }
    void parent(uint16_t a, uint16_t b) {
        set16(kParent, 0x8000);
        set16(kParent + 2, a);
        set16(kParent + 4, b);
    }
    // A turret task with the batteries' block: pause 0x58 or 0x60, first
    // volley when +26 borrows.
    void start(uint8_t type, uint32_t offset = 0, uint8_t first_volley = 0x40) {
        uint32_t t = spawn(type);
        set32(t + 16, kParent);
        set32(t + 20, offset);
        set32(t + 24, type == kTypeA ? 0x00004058u : 0x00004060u);
        set8(t + 26, first_volley);
        set32(t + 28, type == kTypeA ? 0x04040030u : 0x01010030u);
        set32(t + 32, kDeathWord);
        ASSERT_TRUE(frame());
    }
};

TEST_F(EscortTurrets, RidesAtItsOffsetFromTheParentAsOneLong) {
    parent(0x3000, 0xFF00);
    start(kTypeA, 0x00000200);
    EXPECT_EQ(ram32(part(0) + 2), 0x30010100u) << "the carry out of pos B reaches pos A";
    parent(0x3100, 0x1E00);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(part(0) + 2), 0x31002000u);
    EXPECT_EQ(ram8(task() + 27), 0x58) << "pause minus the half difficulty (0)";
}

TEST_F(EscortTurrets, InitTakesEachKindsDifficultyByte) {
    set8(0x102557, 0x10);
    set8(0x102559, 0x08);
    start(kTypeA);
    EXPECT_EQ(ram8(task() + 27), 0x58 - 0x08);
    fresh_machine();
    set8(0x102557, 0x10);
    set8(0x102559, 0x08);
    start(kTypeB);
    EXPECT_EQ(ram8(task() + 27), 0x60 - 0x10);
}

TEST_F(EscortTurrets, OutsideTheViewOnlyAfterItWasSeen) {
    parent(0x7000, 0x1E00);  // outside
    start(kTypeA);
    frames(5);
    EXPECT_TRUE(alive()) << "never seen";
    parent(0x3000, 0x1E00);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 24), 1);
    parent(0x7000, 0x1E00);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
}

TEST_F(EscortTurrets, TurnsOneStepAFrameWithThirtyTwoPictures) {
    start(kTypeA);
    aim_at(0x20);
    std::vector<uint8_t> dirs;
    std::vector<uint16_t> codes;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(frame());
        dirs.push_back(ram8(part(0) + 27));
        codes.push_back(ram16(part(0) + 12));
    }
    EXPECT_EQ(dirs, (std::vector<uint8_t>{0x11, 0x12, 0x13}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(codes[i], 0xA346 + (((dirs[i] + 1) * 2) & 0x7C)) << i;
    EXPECT_EQ(ram16(task() + 30), ((0x13 + 1) * 2) & 0x7C);
    // Directions 63 and 0 share the first picture.
    set8(part(0) + 27, 0x3F);
    aim_at(0x3F);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 12), 0xA346);
}

TEST_F(EscortTurrets, VolleysArePairsForKindAAndTriplesForKindB) {
    struct Case {
        uint8_t type;
        std::vector<uint16_t> directions;  // 4d = 0x40
        uint32_t d0, muzzle;
        int between;  // frames between volleys
    } cases[] = {{kTypeA, {0x3F, 0x41}, 0xFFFC0006, 0x00100000, 7},
                 {kTypeB, {0x40, 0x3E, 0x42}, 0xFFFC0005, 0x00200000, 9}};
    for (const Case& c : cases) {
        fresh_machine();
        start(c.type, 0, 0);
        aim_at(0x10);  // holds direction 0x10: picture step (0x11 * 2) & 0x7C = 0x20
        std::vector<int> at;
        std::vector<LibCall> first;
        for (int f = 1; f <= 20; ++f) {
            clear_calls();
            ASSERT_TRUE(frame());
            auto v = calls_of(kFireBullet);
            if (v.empty()) continue;
            at.push_back(f);
            if (first.empty()) first = v;
        }
        ASSERT_GE(at.size(), 2u) << c.type;
        EXPECT_EQ(at[0], 1) << c.type;
        EXPECT_EQ(at[1] - at[0], c.between) << c.type;
        ASSERT_EQ(first.size(), c.directions.size()) << c.type;
        for (size_t i = 0; i < first.size(); ++i) {
            EXPECT_EQ(first[i].d0, c.d0) << c.type << "/" << i;
            EXPECT_EQ(first[i].d1 & 0xFFFF, c.directions[i]) << c.type << "/" << i;
            EXPECT_EQ(first[i].d2, 0x30001E00u + c.muzzle * (0x20 / 4)) << c.type << "/" << i;
        }
    }
}

TEST_F(EscortTurrets, KindBBlowsUpOnItsBatterysWordWithoutScoreAndKindADoesNot) {
    for (uint8_t type : {kTypeA, kTypeB}) {
        fresh_machine();
        start(type);
        set16(kDeathWord, 1);
        clear_calls();
        ASSERT_TRUE(frame());
        bool wreck = (ram8(part(0) + 1) & 0x80) != 0;
        EXPECT_EQ(wreck, type == kTypeB) << type;
        EXPECT_TRUE(calls_of(kScoreKill).empty()) << type;
        EXPECT_EQ(calls_of(kEffectSpawn).size(), type == kTypeB ? 1u : 0u) << type;
    }
}

TEST_F(EscortTurrets, DestroyedItScoresExplodesAndLeavesARidingWreck) {
    start(kTypeA);
    hit();
    set16(part(0) + 24, 0xFFFF);
    clear_calls();
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d0 & 0xFF, 0x32u);
    ASSERT_EQ(calls_of(kSpawnPool).size(), 1u);
    auto fx = calls_of(kEffectSpawn);
    ASSERT_EQ(fx.size(), 1u);
    EXPECT_EQ(fx[0].d3, 0x00180001u);
    EXPECT_EQ(fx[0].block_long(12), 0x20FF2001u);
    EXPECT_EQ(fx[0].block_long(24), 0x00008063u);
    EXPECT_EQ(ram16(part(0)), 0x8080);
    EXPECT_EQ(ram16(part(0) + 10), 0x1210);
    uint16_t first = ram16(part(0) + 12);
    EXPECT_TRUE(first == 0x8D8F || first == 0x8D9F) << std::hex << first;
    // 514 frames on the first picture (the kill frame included), then four
    // pictures of 3 frames each.
    frames(513);
    EXPECT_EQ(ram16(part(0) + 12), first);
    std::vector<uint16_t> codes;
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(frame());
        codes.push_back(ram16(part(0) + 12));
    }
    EXPECT_EQ(codes[0], first + 4);
    EXPECT_EQ(codes[3], first + 8);
    EXPECT_EQ(codes[6], first + 12);
    EXPECT_EQ(codes[9], first);
    parent(0x3200, 0x1E00);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 2), 0x3200) << "the wreck rides on";
}

// After the battery is gone its record is read as it stands (here taken
// by another object far down the screen): the turret goes where that puts
// it and, having been seen, deletes itself once outside the view.
TEST_F(EscortTurrets, ParentGoneTheTurretReadsTheOldRecordAndEndsItself) {
    start(kTypeB, 0x00000000);
    ASSERT_TRUE(frame());
    for (uint32_t i = 0; i < 32; i += 2) set16(kParent + i, 0);
    set16(kParent + 2, 0x7000);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
    EXPECT_EQ(m68k_missing_count(), 0u);
}

TEST_F(EscortTurrets, FrozenItKeepsItsColourButNeitherTurnsNorFires) {
    start(kTypeA, 0, 0);
    set16(game::ram_freeze, 1);
    aim_at(0x20);
    hit();
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x3D) << "the hit colour";
    EXPECT_EQ(main_sprites().size(), 1u);
    frames(2);
    EXPECT_EQ(ram8(part(0) + 10), 0x20);
    EXPECT_EQ(ram8(part(0) + 27), 0x10);
    EXPECT_TRUE(calls_of(kFireBullet).empty());
}

}  // namespace
