// The enemy-type frame as every type sees it through the real dispatcher:
// type 0, no room for the parts, the inhibit guard, the first and the
// later frames and their pan, the dying path, the registers an init gets,
// and the large-enemy gauge object.
#include "game/enemies/first_range/object_type_table.routines.h"
#include "game/enemies/first_range/turning_flyers.routines.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint32_t kCount = 0x070000;  // a type of the test's own: init stood in at +2
constexpr uint32_t kPerFrame = 0x070100;

class EnemyFrame : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(3, kCount, 1, kPerFrame);
        stand_in(kCount + 2, [this] {
            ++inits;
            init_a0 = m68k_regs.a[0];
            init_d0 = m68k_regs.d[0];
            k68::rts();
        });
        stand_in(kPerFrame, [this] {
            ++updates;
            update_d0 = m68k_regs.d[0];
            k68::rts();
        });
    }
    int inits = 0, updates = 0;
    uint32_t init_a0 = 0, init_d0 = 0, update_d0 = 0;
};

TEST_F(EnemyFrame, TypeZeroAndNoRoomFreeTheSlotWithoutAnInit) {
    spawn(0);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
    EXPECT_EQ(ram16(game::ram_part_pool_a), 0) << "no part taken";
    for (uint32_t i = 0; i < game::part_pool_a_count; ++i) set8(game::ram_part_pool_a + 32 * i, 0x80);
    spawn(3);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
    EXPECT_EQ(inits, 0);
}

TEST_F(EnemyFrame, FirstFrameRunsTheInitOnlyAndLaterFramesPan) {
    set16(game::ram_pan_step, 0x0040);
    set16(game::ram_player2, 0x8000);
    spawn(3);
    ASSERT_TRUE(frame());
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(updates, 0) << "no per-frame routine on the first frame";
    // The init gets the first-choice player's record in A0 (the dispatcher
    // leaves it from its choice of the target) and the target in D0.
    EXPECT_EQ(init_a0, game::ram_player1);
    EXPECT_EQ(init_d0, 0u);
    set16(part(0) + 4, 0x1000);
    set16(part(1) + 4, 0x1000);
    ASSERT_TRUE(frame());
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(update_d0, 0x40u);
    EXPECT_EQ(ram16(part(0) + 4), 0x1000 - 0x40) << "the first part pans";
    EXPECT_EQ(ram16(part(1) + 4), 0x1000) << "the others do not";
}

TEST_F(EnemyFrame, CreationFlagsChooseThePan) {
    const struct {
        uint8_t flags;
        uint16_t after_init, after_frame;
        uint32_t d0;
    } cases[] = {
        {0x00, 0x1000, 0x1000 - 0x40, 0x40}, {0x01, 0x1000 - 0x300, 0x1000 - 0x300 - 0x40, 0x40},
        {0x04, 0x1000, 0x1000, 0x04},        {0x40, 0x1000, 0x1000, 0x40},
        {0x45, 0x1000, 0x1000, 0x44},
    };
    for (const auto& c : cases) {
        fresh_machine();
        set16(game::ram_pan_step, 0x0040);
        set16(game::ram_pan_offset, 0x0300);
        stand_in(kCount + 2, [] {
            m68k_write16(m68k_regs.a[6] + 4, 0x1000);
            k68::rts();
        });
        spawn(3, c.flags);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(part(0) + 4), c.after_init) << int(c.flags);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(part(0) + 4), c.after_frame) << int(c.flags);
        EXPECT_EQ(update_d0, c.d0) << int(c.flags);
    }
}

// A guarded type (0xC9EA) while the inhibit counter is set.
TEST_F(EnemyFrame, AGuardedTypeUnderInhibitIsGoneAfterItsFirstFrame) {
    place_type(0x10, 0x00C9EA, 0, 0x00CA86);
    set16(0x10DC5E, 1);
    spawn(0x10);
    m68k_regs.a[5] = task();
    ASSERT_TRUE(run_routine(&game::object_type_dispatch));
    EXPECT_FALSE(alive());
    EXPECT_EQ(ram8(game::ram_part_pool_a), 1) << "released at once";
    ASSERT_TRUE(run_routine(&game::part_records_collect));
    EXPECT_EQ(ram8(game::ram_part_pool_a), 0) << "free after the draw task";
}

// The dying path gives the pan step back before the death animation pans
// the part itself; an unpanned object gets byte +13 & 0x44 instead.
TEST_F(EnemyFrame, TheDyingPathTakesBackWhatTheDispatcherSubtracted) {
    for (uint8_t flags : {0x00, 0x04, 0x40}) {
        fresh_machine();
        place_type(0x10, 0x00C9EA, 0, 0x00CA86);
        rom_parts(0x00CA60, {{}});
        set16(game::ram_pan_step, 0x0040);
        spawn(0x10, flags);
        ASSERT_TRUE(frame());
        set16(part(0) + 4, 0x1000);
        set8(part(0) + 1, 0x80);  // dying: the death script runs
        set32(part(0) + 20, kDeathScript);
        ASSERT_TRUE(frame());
        uint16_t given_back = flags ? (flags & 0x44) : 0x40;
        uint16_t panned = flags ? 0 : 0x40;
        EXPECT_EQ(ram16(part(0) + 4), 0x1000 - panned + given_back - 0x40) << int(flags);
    }
}

class GaugeObjectType : public fixture::EnemyTest {};

TEST_F(GaugeObjectType, SetUpFromTheStageTablesAndFreedOnceClosed) {
    place_type(0x02, 0x00C61E, 0, 0x00C6A6);
    rom_long(0x00C584 + 4 * 1, 0x071000);
    for (uint32_t n = 0; n < 3; ++n) {
        rom_long(0x071000 + 8 * n, 0x1000 + n);
        rom_long(0x071004 + 8 * n, 0x0100 + n);
    }
    rom_byte(0x00C608 + 1, 1);
    rom_words(0x00C610, {0x0303, 0x0202, 0x0101, 0x0404});
    set16(game::ram_stage_id, 1);
    const struct {
        uint16_t stage_number;
        uint32_t value;
        uint16_t phases;
    } cases[] = {{0, 0x1000, 0x0303}, {2, 0x1002, 0x0101}, {3, 0x1000, 0x0404}};
    for (const auto& c : cases) {
        set16(game::ram_stage_number, c.stage_number);
        set16(game::ram_enemy_gauge, 0);
        spawn(0x02, 0x84);  // the one-record gauge pool, never panned
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram32(game::ram_enemy_gauge + 2), c.value) << c.stage_number;
        EXPECT_EQ(ram32(game::ram_enemy_gauge + 6), c.value - 0x1000 + 0x100) << c.stage_number;
        EXPECT_EQ(ram16(game::ram_enemy_gauge + 10), c.phases) << c.stage_number;
        EXPECT_EQ(ram8(game::ram_enemy_gauge) & 4, 4);
    }
    // Open: nothing happens; closed: record and task cleared.
    ASSERT_TRUE(frame());
    EXPECT_TRUE(alive());
    set8(game::ram_enemy_gauge, ram8(game::ram_enemy_gauge) | 0x40);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
    EXPECT_EQ(ram16(game::ram_enemy_gauge), 0);
}

TEST_F(GaugeObjectType, WithoutThePhaseFlagTheRecordKeepsItsPhases) {
    place_type(0x02, 0x00C61E, 0, 0x00C6A6);
    rom_long(0x00C584, 0x071000);
    rom_long(0x071000, 0x5000);
    spawn(0x02, 0x84);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(game::ram_enemy_gauge), 0x8000) << "bit 2 as allocated";
    EXPECT_EQ(ram16(game::ram_enemy_gauge + 10), 0);
    EXPECT_EQ(ram32(game::ram_enemy_gauge + 2), 0x5000u);
}

}  // namespace
