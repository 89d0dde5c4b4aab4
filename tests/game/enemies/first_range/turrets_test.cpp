// The turret enemy family on the enemy harness: the kill of each of the
// eight members (explosions, attribute, offset, debris), the turret loss,
// the fan that widens with the stage number, the blink and the body
// animation.
#include "game/enemies/first_range/first_range_records.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x20;

// The offsets are words that wrap, so 0xFA00 stands for -0x600 and 0x1E00 + 0xFA00 comes to 0x1800
// once masked. The last row shares its init, template and work table with the first and differs in
// its per-frame routine; its zero debris longs make the kill test look for tasks instead of
// effects.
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
    // Sets up one member and spawns it; the tables are read on the first frame, so a test may
    // still change them. turn and burst each hold two bytes, a running count and its reload:
    // 0x0000 for turn lets the turret turn on every frame, and 0x0101 for burst gives two shots.
    void member(const Member& mem, uint16_t turrets = 1, uint16_t hp = 5, uint16_t state = 0xA000,
                uint16_t turn = 0x0505, uint16_t burst = 0x0000) {
        place_type(kType, mem.count, 0, mem.per_frame);
        rom_parts(mem.parts, {{.state = state, .attr = 0x2010, .hp = hp, .w28 = turrets}});
        // The words are copied to task +22 onward: word 1 is the fire timer 0 and pause 0x10 at
        // +24, words 2 and 3 the turret offset 0x100/0x200 at +26, and word 9 the second hit
        // points, 7, at +40. Word 0 must be 0, since +22 is the flag for having been in view.
        rom_words(mem.work, {0x0000, 0x0010, 0x0100, 0x0200, 0x0000, 0x0000, 0x0101, 0x0000, 0x0000, 0x0007, turn,
                             0x0303, burst});
        placement(0x3000, 0x1E00, {0x10, 0});
        spawn(kType);
    }
};

TEST_F(TurretFamily, EachMemberDiesWithItsExplosionsOffsetAndDebris) {
    for (const Member& mb : kMembers) {
        fresh_machine();
        // No turret and hit points of 0xFFFF, so the one hit below destroys the vehicle without
        // the turret loss coming first.
        member(mb, 0, 0xFFFF);
        // The last row creates tasks in this group and needs free slots there. The value is the
        // number of slots less one: 7 to 54 are 48 slots.
        rom_word(game::rom_task_group_sizes + 8 * 7, 47);  // slots 7-54
        ASSERT_TRUE(frame());
        hit();
        // Drops what init and the hit recorded, so the counts below belong to the killing frame
        // alone.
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
            // The masks bring sums with negative offsets back to a word. In the first row axis B
            // goes 0x1E00, 0x2400, 0x1800 over the three explosions while axis A stays at 0x3000.
            EXPECT_EQ(explosions[i].pos >> 16, (0x3000u + mb.step_a[i]) & 0xFFFF) << i;
            EXPECT_EQ(explosions[i].pos & 0xFFFF, (0x1E00u + mb.step_b[i]) & 0xFFFF) << i;
        }
        ASSERT_EQ(calls_of(kSpawnFragments).size(), 1u);
        // The fragments start where the vehicle stands when the death animation begins, not where
        // it was hit: 0x3200/0x2400 for the first row.
        EXPECT_EQ(calls_of(kSpawnFragments)[0].pos,
                  ((0x3000u + mb.pre_a) & 0xFFFF) << 16 | ((0x1E00u + mb.pre_b) & 0xFFFF));
        // The template's attribute has 0x10 in its low byte. Seven rows replace it with 0x20 on
        // death, and the last one leaves it alone.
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
    // Axis A is moved by 0x380 just for the score call, and the position check after it makes sure
    // that the move is undone; otherwise the vehicle would jump when its turret is lost.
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
    // The count is 1 plus the stage number with its lowest bit cleared, so it grows by two on
    // every second stage: 0 and 1 give one bullet, 2 and 3 give three, 6 gives seven.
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
    // 0x47 is the highest value that blinks: the second half of the test repeats the same frame
    // counter with 0x48 and expects the normal colour 0x20. The counter must be set again there
    // because a frame advances it.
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
    // member() leaves the code at 0, so the template is written again with the first animation
    // code, and the vehicle spawned anew, before a frame reads it.
    rom_parts(kMembers[0].parts, {{.code = 0x88AC, .hp = 5, .w28 = 1}});
    spawn(kType);
    ASSERT_TRUE(frame());
    std::vector<uint16_t> codes;
    for (int f = 0; f < 16; ++f) {
        ASSERT_TRUE(frame());
        codes.push_back(ram16(part(0) + 12));
    }
    // The code moves on by 0x18 every fourth frame: 0x88AC, 0x88C4, 0x88DC, and then back to the
    // start in place of 0x88F4.
    EXPECT_EQ(codes[3], 0x88C4);
    EXPECT_EQ(codes[7], 0x88DC);
    EXPECT_EQ(codes[11], 0x88AC) << "0x88F4 wraps to the first code";
}

// The init every member shares (the ROM member uses the first member's):
// the guard, the template and its end, the work table, the difficulty,
// the stage's extra hit points and the first direction of the turret.
TEST_F(TurretFamily, EachMemberInitsFromItsTablesOrIsDeletedWhenInhibited) {
    for (const Member& mb : kMembers) {
        SCOPED_TRACE(testing::Message() << std::hex << mb.per_frame);
        fresh_machine();
        set8(0x102557, 3);
        set16(game::ram_stage_number, 1);
        member(mb);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram32(task() + 54), mb.parts + 28) << "end of the template";
        EXPECT_EQ(ram16(task() + 26), 0x0100);
        EXPECT_EQ(ram16(task() + 40), 7) << "the work table copied";
        // The pause byte is the low half of work word 1. The stage number is 1 here, so the
        // template's 5 hit points also grow by 32.
        EXPECT_EQ(ram8(task() + 25), 0x10 - 3) << "pause minus the difficulty";
        EXPECT_EQ(ram16(part(0) + 24), 5 + 32) << "32 hit points per stage cleared";
        EXPECT_EQ(ram8(task() + 37), 0x10);
        EXPECT_EQ(ram8(task() + 39), 0x10) << "the turret starts on the script's direction";

        fresh_machine();
        set16(game::ram_enemy_inhibit, 1);
        member(mb);
        ASSERT_TRUE(frame());
        EXPECT_FALSE(alive());
        // With the inhibit word set the init ends before it touches the template, so the pointer
        // at +54 keeps its zero.
        EXPECT_EQ(ram32(task() + 54), 0u) << "no template copied";
    }
}

// Bursts: a shot every 7 frames within a burst, the pause after it; the
// turret turns only between bursts. A part that cannot be hit cycles the
// same way without a shot.
TEST_F(TurretFamily, BurstsOfShotsAndTurningBetweenThem) {
    // The states differ in bit 0x2000, which lets the part be hit. Both runs must show the same
    // turning, which proves that the burst counters keep going when no shot is made.
    for (uint16_t state : {0xA000, 0x8000}) {
        SCOPED_TRACE(state);
        fresh_machine();
        member(kMembers[0], 1, 5, state, 0x0000, 0x0101);  // turn every frame, bursts of two
        aim_at(0x18);
        ASSERT_TRUE(frame());
        std::vector<int> shot_frames;
        std::vector<uint8_t> dirs;
        for (int f = 1; f <= 26; ++f) {
            size_t before = calls_of(kFireBulletPlain).size();
            ASSERT_TRUE(frame());
            if (calls_of(kFireBulletPlain).size() > before) shot_frames.push_back(f);
            dirs.push_back(ram8(task() + 39));
        }
        // Seven frames separate the two shots of a burst. The next burst comes 17 frames after the
        // second shot, the pause of 0x10 counting down through 0: 8 + 17 = 25.
        EXPECT_EQ(shot_frames, state == 0xA000 ? (std::vector<int>{1, 8, 25}) : std::vector<int>{});
        EXPECT_EQ(dirs[0], 0x11) << "turned before the first shot";
        EXPECT_EQ(dirs[7], 0x11) << "kept during the burst";
        EXPECT_EQ(dirs[8], 0x12) << "turning again after it";
        // One step a frame from 0x12 on frame 9 reaches the player's 0x18 on frame 15, index 14,
        // and the turret then stays there until the next burst.
        EXPECT_EQ(dirs[14], 0x18);
        EXPECT_EQ(ram16(task() + 32), 0x866C + 9 * 12) << "the frame of direction 0x18";
        if (state == 0xA000) {
            auto shots = calls_of(kFireBulletPlain);
            // The shot goes by the turret's frame and not its exact direction: 0x11 belongs to
            // frame 9, offset 0x12, and 1 is taken off.
            EXPECT_EQ(shots[1].d1 & 0xFF, 0x11u) << "frame offset 0x12, minus 1";
        }
    }
}

// The two turret-loss routines: score at the turret, fresh hit points and
// three debris effects; the ROM member's adds a pool object on the first
// stage and keeps the turret sprite's attribute and code.
TEST_F(TurretFamily, TurretLossOfTheTypedMembersAndOfTheRomMember) {
    const struct {
        int member;
        uint16_t stage_number;
        size_t pools;
        uint16_t word12;
        bool turret_look;
    } cases[] = {{0, 0, 0, 0x10FF, true}, {0, 1, 0, 0x10FF, true}, {7, 0, 1, 0x00FF, false}, {7, 1, 0, 0x00FF, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.member << "/" << c.stage_number);
        fresh_machine();
        set16(game::ram_stage_number, c.stage_number);
        member(kMembers[c.member]);
        frames(2);
        // Read after a normal frame has filled in the turret sprite's attribute and code. The ROM
        // member must still hold this long after the loss, while the first member's is replaced by
        // a fixed one.
        uint32_t look = ram32(task() + 30);
        set16(part(0) + 24, 0xFFFF);
        hit();
        clear_calls();
        ASSERT_TRUE(frame());
        ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
        EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x50u);
        EXPECT_EQ(calls_of(kScoreKill)[0].pos >> 16, 0x3380u);
        auto pools = calls_of(kSpawnPool);
        ASSERT_EQ(pools.size(), c.pools);
        if (c.pools) {
            EXPECT_EQ(pools[0].d0, 0u);
            EXPECT_EQ(pools[0].d2 & 0xFFFF, 1u);
            EXPECT_EQ(pools[0].pos >> 16, 0x3380u) << "while axis A is shifted";
        }
        EXPECT_EQ(ram16(part(0) + 2), 0x3000);
        // It is 7 at stage number 1 too: the 32 hit points per stage are added at init and not to
        // the second set.
        EXPECT_EQ(ram16(part(0) + 24), 7);
        EXPECT_EQ(ram16(part(0) + 28), 0);
        EXPECT_EQ(ram32(task() + 30), c.turret_look ? 0x1F1040C0u : look);
        auto effects = calls_of(kEffectSpawn);
        ASSERT_EQ(effects.size(), 3u);
        EXPECT_EQ(effects[0].block_word(12), c.word12);
        EXPECT_EQ(effects[0].block_long(4), 0x04000000u);
        EXPECT_EQ(effects[0].block_long(24), 0x00008063u);
        EXPECT_EQ(effects[1].block_long(4), 0x0200FE00u);
        EXPECT_EQ(effects[1].block_long(8), 0x000002A0u);
        EXPECT_EQ(effects[1].block_long(26), 0x80610002u);
        EXPECT_EQ(effects[2].block_long(4), 0x06000200u);
        EXPECT_EQ(effects[2].block_long(8), 0x00000120u);
        EXPECT_EQ(effects[2].block_word(28), 4);
        for (const auto& e : effects) {
            EXPECT_EQ(e.d3, 0x00180001u);
            // The effects are given the vehicle's own position, unlike the score call, which is
            // made 0x380 further along axis A.
            EXPECT_EQ(e.d2, 0x30001E00u);
        }
        EXPECT_TRUE(alive());
    }
}

TEST_F(TurretFamily, StaysUntilSeenThenLeavesWithTheViewAndFreezesButFlashes) {
    member(kMembers[0]);
    // member() has already spawned at 0x3000, so the placement is changed and the vehicle spawned
    // again before any frame runs. Starting outside, it must keep +22 at 0 and stay alive.
    placement(0x7000, 0x1E00, {0x10, 0});
    spawn(kType);
    frames(3);
    EXPECT_TRUE(alive()) << "never inside: kept";
    EXPECT_EQ(ram16(task() + 22), 0);
    set16(part(0) + 2, 0x3000);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 22), 1);
    set16(part(0) + 2, 0x7000);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
    EXPECT_TRUE(calls_of(kScoreKill).empty());

    // Frozen: no movement, turning, body animation or shot; hits flash and
    // both sprites are drawn.
    fresh_machine();
    // Turning every frame and a fire timer of 0 mean that the first frame without the freeze would
    // change the direction and shoot, so the unchanged values below are due to the freeze. The
    // direction is still 0x10 although the player is at 0x18, because init takes it from the
    // script.
    member(kMembers[0], 1, 5, 0xA000, 0x0000);
    placement(0x3000, 0x1E00, {0xC0, 1, 0x10, 0});
    spawn(kType);
    aim_at(0x18);
    ASSERT_TRUE(frame());
    set16(game::ram_freeze, 1);
    uint16_t code = ram16(part(0) + 12);
    hit();
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 2), 0x3010) << "only the init's step";
    EXPECT_EQ(ram8(task() + 39), 0x10);
    EXPECT_EQ(ram16(part(0) + 12), code);
    EXPECT_TRUE(calls_of(kFireBulletPlain).empty());
    EXPECT_EQ(calls_of(kScoreHit).size(), 1u);
    EXPECT_EQ(main_sprites().size(), 2u);
}

}  // namespace
