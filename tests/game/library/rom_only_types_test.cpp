// Object types whose init or per-frame code has no game routine: the object
// dispatcher and the effect table end such an object as at the end of its
// life, note the address once with a count, and the run stays clean (no
// missing-routine count, the dispatcher returns normally).
#include "game/library/effect_records.h"
#include "game/library/effects.routines.h"
#include "game/library/records.h"
#include "runtime/dispatch.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x70;
constexpr uint32_t kCount = 0x060000;  // count word; the init would be at +2
constexpr uint32_t kFrame = 0x060100;  // per-frame routine address
constexpr uint8_t kEffect = 0x71;
constexpr uint32_t kEffectInit = 0x060200, kEffectFrame = 0x060300;

class RomOnlyTypes : public fixture::EnemyTest {
protected:
    RomOnlyTypes() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        m68k_vanished_clear();
    }
    void TearDown() override {
        m68k_vanished_clear();
        EnemyTest::TearDown();
    }
    // Both records of the object released (and collected by the frame's
    // end), the task freed.
    void expect_ended(uint32_t first_part) {
        EXPECT_FALSE(alive());
        EXPECT_EQ(ram16(first_part), 0);
        EXPECT_EQ(ram16(first_part + 32), 0);
        EXPECT_EQ(m68k_missing_count(), 0u) << "the run stays clean";
    }
    void expect_report(std::vector<VanishedTarget> want) {
        ASSERT_EQ(m68k_vanished_count(), static_cast<int>(want.size()));
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(m68k_vanished(static_cast<int>(i)).address, want[i].address) << i;
            EXPECT_EQ(m68k_vanished(static_cast<int>(i)).objects, want[i].objects) << i;
        }
    }
};

TEST_F(RomOnlyTypes, MissingInitEndsTheObjectOnItsFirstFrame) {
    place_type(kType, kCount, 1, kFrame);
    rom_rts(kFrame);
    spawn(kType);
    ASSERT_TRUE(frame());
    uint32_t first = ram32(task() + game::task::first_part);
    expect_ended(first);
    EXPECT_EQ(ram32(game::ram_score_acc), 0u) << "no score";
    spawn(kType);
    ASSERT_TRUE(frame());
    expect_report({{kCount + 2, 2}});
}

TEST_F(RomOnlyTypes, MissingPerFrameRoutineEndsTheObjectAfterItsInit) {
    place_type(kType, kCount, 1, kFrame);
    rom_rts(kCount + 2);  // the init returns at once
    spawn(kType);
    ASSERT_TRUE(frame());
    ASSERT_TRUE(alive()) << "the init ran";
    EXPECT_EQ(m68k_vanished_count(), 0);
    ASSERT_TRUE(frame());
    expect_ended(ram32(task() + game::task::first_part));
    expect_report({{kFrame, 1}});
}

TEST_F(RomOnlyTypes, TargetsThatResolveStillRun) {
    // A per-frame entry that is a jump to a routine, and an init behind NOPs.
    place_type(kType, kCount, 1, kFrame);
    rom_nop(kCount + 2);
    rom_rts(kCount + 4);
    rom_jmp(kFrame, 0x0459D6);  // object_delete
    spawn(kType);
    ASSERT_TRUE(frame());
    ASSERT_TRUE(alive());
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive()) << "object_delete ran through the jump";
    EXPECT_EQ(m68k_vanished_count(), 0);
    EXPECT_EQ(m68k_missing_count(), 0u);
}

// Only the dispatchers' own calls of a type's routines are tested first: a
// routine that calls a missing target still takes the missing-routine path.
TEST_F(RomOnlyTypes, AMissingTargetElsewhereStillEndsTheRun) {
    place_type(kType, kCount, 1, kFrame);
    rom_rts(kCount + 2);
    stand_in(kFrame, [] {
        if (!k68::call_computed(kFrame + 6, 0x060800)) return;
        k68::rts();
    });
    spawn(kType);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(frame()) << "the run unwinds";
    EXPECT_EQ(m68k_missing_count(), 1u);
    EXPECT_EQ(m68k_last_missing(), 0x060800u);
    EXPECT_EQ(m68k_vanished_count(), 0);
}

TEST_F(RomOnlyTypes, EffectTypeWithoutRoutinesLeavesItsSlotFree) {
    rom_long(game::rom_object_type_table + 8 * kEffect, kEffectInit);
    rom_long(game::rom_object_type_table + 8 * kEffect + 4, kEffectFrame);
    m68k_regs.d[2] = 0x30001000;
    m68k_regs.d[3] = static_cast<uint32_t>(kEffect) << 16;
    ASSERT_TRUE(run_routine(&game::effect_spawn));
    EXPECT_EQ(ram16(game::effect_slot::slot(0)), 0) << "never started";
    EXPECT_EQ(m68k_regs.d[2], 0x30001000u);
    EXPECT_EQ(m68k_regs.d[3], static_cast<uint32_t>(kEffect) << 16);

    // An init that marks the slot live, and a per-frame routine that is missing.
    stand_in(kEffectInit, [] {
        m68k_write16(m68k_regs.a[6], 0x8000);
        k68::rts();
    });
    ASSERT_TRUE(run_routine(&game::effect_spawn));
    ASSERT_EQ(ram16(game::effect_slot::slot(0)), 0x8000);
    set16(game::effect_slot::slot(1), 0x8000);  // a live slot of another type goes on
    set16(game::effect_slot::slot(1) + game::effect_slot::type, 0x72);
    rom_long(game::rom_object_type_table + 8 * 0x72 + 4, 0x060400);
    rom_rts(0x060400);
    ASSERT_TRUE(run_routine(&game::effect_table_update));
    EXPECT_EQ(ram16(game::effect_slot::slot(0)), 0) << "freed";
    EXPECT_EQ(ram16(game::effect_slot::slot(1)), 0x8000);
    EXPECT_EQ(m68k_missing_count(), 0u);
    expect_report({{kEffectInit, 1}, {kEffectFrame, 1}});
}

}  // namespace
