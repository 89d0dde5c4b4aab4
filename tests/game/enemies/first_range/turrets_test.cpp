// The turret enemy family on the enemy harness: the kill of each of the
// eight members (explosions, attribute, offset, debris), the turret loss,
// the fan that widens with the stage number, the blink and the body
// animation.
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x20;

struct Member {
    uint32_t count, parts, work, per_frame;
    uint16_t step_a[3], step_b[3];  // position after each explosion, relative to the start
    bool attr_set;
    uint16_t pre_a, pre_b;      // position at the death animation, relative
    uint32_t v1, second_long4;  // debris block long +4 for the two effects (0: type-0x17 tasks)
};
// Relative positions: every explosion is recorded before its step.
const Member kMembers[] = {
    {0x00DFD8, 0x00E05E, 0x00E044, 0x00E084, {0, 0, 0}, {0, 0x600, 0xFA00}, true, 0x200, 0x600, 0xFFFFF400, 0xFFFFFA00},
    {0x00E208,
     0x00E28E,
     0x00E274,
     0x00E2B4,
     {0, 0, 0},
     {0, 0x600, 0xFA00},
     true,
     0x200,
     0xFA00,
     0x00000C00,
     0x00000600},
    {0x00E43C, 0x00E4C2, 0x00E4A8, 0x00E4E8, {0, 0x600, 0xFA00}, {0, 0, 0}, true, 0x800, 0, 0xF4000000, 0xFA000000},
    {0x00E63E,
     0x00E6C4,
     0x00E6AA,
     0x00E6EA,
     {0, 0x600, 0xFA00},
     {0, 0x200, 0xFE00},
     true,
     0x800,
     0x200,
     0xF3FFFC00,
     0xF9FFFE00},
    {0x00E988,
     0x00EA18,
     0x00E9FE,
     0x00EA3E,
     {0, 0x600, 0xFA00},
     {0, 0xFE00, 0x200},
     true,
     0x800,
     0xFE00,
     0xF4000400,
     0xFA000200},
    {0x00EBAC,
     0x00EC32,
     0x00EC18,
     0x00EC58,
     {0, 0xFE00, 0x200},
     {0, 0x600, 0xFA00},
     true,
     0xFE00,
     0x600,
     0x03FFF400,
     0x03FFFA00},
    {0x00EDF2,
     0x00EE78,
     0x00EE5E,
     0x00EE9E,
     {0, 0x200, 0xFE00},
     {0, 0x600, 0xFA00},
     true,
     0xFE00,
     0xFA00,
     0x04000C00,
     0x04000600},
    {0x00DFD8, 0x00E05E, 0x00E044, 0x00E848, {0, 0x600, 0xFA00}, {0, 0x200, 0xFE00}, false, 0x800, 0x200, 0, 0},
};

class TurretFamily : public fixture::EnemyTest {
protected:
    void member(const Member& mem, uint16_t turrets = 1, uint16_t hp = 5) {
        place_type(kType, mem.count, 0, mem.per_frame);
        rom_parts(mem.parts, {{.attr = 0x2010, .hp = hp, .w28 = turrets}});
        rom_words(mem.work, {0x0000, 0x0010, 0x0100, 0x0200, 0x0000, 0x0000, 0x0101, 0x0000, 0x0000, 0x0007, 0x0505,
                             0x0303, 0x0000});
        placement(0x3000, 0x1E00, {0x10, 0});
        spawn(kType);
    }
};

TEST_F(TurretFamily, EachMemberDiesWithItsExplosionsOffsetAndDebris) {
    for (const Member& mb : kMembers) {
        fresh_machine();
        member(mb, 0, 0xFFFF);
        rom_word(game::rom_task_group_sizes + 8 * 7, 47);  // slots 7-54
        ASSERT_TRUE(frame());
        hit();
        clear_calls();
        ASSERT_TRUE(frame());
        SCOPED_TRACE(testing::Message() << std::hex << mb.per_frame);
        ASSERT_EQ(calls_of(kScoreKill).size(), 1u) << "the turret score never comes without a turret";
        EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x45u);
        ASSERT_EQ(calls_of(kSpawnPool).size(), 1u);
        EXPECT_EQ(calls_of(kSpawnPool)[0].d2 & 0xFFFF, 1u) << "stage number + 1";
        auto explosions = calls_of(kExplosionSpawn);
        ASSERT_EQ(explosions.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(explosions[i].pos >> 16, (0x3000u + mb.step_a[i]) & 0xFFFF) << i;
            EXPECT_EQ(explosions[i].pos & 0xFFFF, (0x1E00u + mb.step_b[i]) & 0xFFFF) << i;
        }
        ASSERT_EQ(calls_of(kSpawnFragments).size(), 1u);
        EXPECT_EQ(calls_of(kSpawnFragments)[0].pos,
                  ((0x3000u + mb.pre_a) & 0xFFFF) << 16 | ((0x1E00u + mb.pre_b) & 0xFFFF));
        EXPECT_EQ(ram8(part(0) + 11), mb.attr_set ? 0x20 : 0x10);
        EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0x80) << "the death animation runs";
        auto effects = calls_of(kEffectSpawn);
        if (mb.v1) {
            ASSERT_EQ(effects.size(), 2u);
            EXPECT_EQ(effects[0].block_long(4), mb.v1);
            EXPECT_EQ(effects[1].block_long(4), mb.second_long4);
            EXPECT_EQ(effects[1].block_long(26), 0x80650004u);
            EXPECT_EQ(effects[0].d3, 0x00180001u);
        } else {
            EXPECT_TRUE(effects.empty());
            // Two tasks of object type 0x17 in the group from slot 7.
            int made = 0;
            for (uint32_t s = 7; s < 60; ++s)
                if (ram16(game::task::record(s)) && ram8(game::task::record(s) + 12) == 0x17) ++made;
            EXPECT_EQ(made, 2);
        }
    }
}

TEST_F(TurretFamily, TheFirstKillCostsTheTurretAndGivesFreshHitPoints) {
    member(kMembers[0], 1, 0xFFFF);
    ASSERT_TRUE(frame());
    hit();
    clear_calls();
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x50u);
    EXPECT_EQ(calls_of(kScoreKill)[0].pos >> 16, 0x3380u) << "scored at the turret";
    EXPECT_EQ(ram16(part(0) + 2), 0x3000) << "and put back";
    EXPECT_EQ(ram16(part(0) + 24), 7) << "the second hit points";
    EXPECT_EQ(ram16(part(0) + 28), 0) << "no turret left";
    EXPECT_EQ(calls_of(kEffectSpawn).size(), 3u);
    EXPECT_EQ(ram32(task() + 30), 0x1F1040C0u);
    EXPECT_TRUE(alive());
    // From now on no turret sprite: the body only.
    ASSERT_TRUE(frame());
    EXPECT_EQ(main_sprites().size(), 1u);
}

TEST_F(TurretFamily, FanWidensWithTheStageNumber) {
    const struct { uint16_t stage_number, bullets; } cases[] = {{0, 1}, {1, 1}, {2, 3}, {3, 3}, {6, 7}};
    for (const auto& c : cases) {
        fresh_machine();
        set16(game::ram_stage_number, c.stage_number);
        member(kMembers[2], 1, 5);
        ASSERT_TRUE(frame());
        ASSERT_TRUE(frame());
        auto shots = calls_of(kFireBulletPlain);
        ASSERT_EQ(shots.size(), c.bullets) << c.stage_number;
        // Direction 0x10: frame offset 0x10, random offset 0, minus 1.
        uint32_t first = (0x10u - 1 - (c.stage_number & 0xFFFE)) & 0xFF;
        for (size_t i = 0; i < shots.size(); ++i) EXPECT_EQ(shots[i].d1 & 0xFF, (first + 2 * i) & 0xFF);
        EXPECT_EQ(shots[0].d0, 5u);
        EXPECT_EQ(shots[0].d2, 0x31000000u | (0x1E00 + 0x200)) << "position plus the turret offset";
    }
}

TEST_F(TurretFamily, BlinksOnLowHitPointsAndDrawsBodyThenTurret) {
    member(kMembers[0], 1, 0x47);
    ASSERT_TRUE(frame());
    set16(game::ram_frame_counter, 0x000F);  // the next frame's counter & 0x0E is 0
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x1E);
    auto sprites = main_sprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1].code, 0x866C + 9 * (0x10 / 2)) << "the turret frame of direction 0x10";
    EXPECT_EQ(sprites[1].attr, 0x1E10) << "the turret takes the body's colour";
    set16(part(0) + 24, 0x48);
    set16(game::ram_frame_counter, 0x000F);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x20);
}

TEST_F(TurretFamily, BodyAnimatesThroughItsCodesUntilTheScriptStops) {
    member(kMembers[0], 1, 5);
    rom_parts(kMembers[0].parts, {{.code = 0x88AC, .hp = 5, .w28 = 1}});
    spawn(kType);
    ASSERT_TRUE(frame());
    std::vector<uint16_t> codes;
    for (int f = 0; f < 16; ++f) {
        ASSERT_TRUE(frame());
        codes.push_back(ram16(part(0) + 12));
    }
    EXPECT_EQ(codes[3], 0x88C4);
    EXPECT_EQ(codes[7], 0x88DC);
    EXPECT_EQ(codes[11], 0x88AC) << "0x88F4 wraps to the first code";
}

}  // namespace
