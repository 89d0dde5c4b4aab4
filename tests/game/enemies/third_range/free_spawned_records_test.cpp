// free_all_spawned_records: every slot of the effect table ends at once,
// nothing behind the table is touched, and the registers come back as the
// routine's contract says.
#include "game/enemies/third_range/free_spawned_records.routines.h"
#include "tests/support/fixture.h"

namespace {

using namespace fixture;

constexpr uint32_t kEffects = 0x1052DC, kBehind = 0x1061DC;

class FreeSpawnedRecords : public MachineTest {};

TEST_F(FreeSpawnedRecords, EndsEveryEffectAndLeavesTheRegistersItsContractNames) {
    for (uint32_t n = 0; n < 60; ++n) {
        set16(kEffects + 64 * n, 0x8018);
        set16(kEffects + 64 * n + 2, 0x1234);
    }
    set16(kBehind, 0x8004);
    m68k_regs.a[5] = 0x10C000;
    set16(0x10C000, 0x8006);
    fill_registers();
    m68k_regs.a[5] = 0x10C000;
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::free_all_spawned_records));
    for (uint32_t n = 0; n < 60; ++n) {
        EXPECT_EQ(ram16(kEffects + 64 * n), 0) << "slot " << n;
        EXPECT_EQ(ram16(kEffects + 64 * n + 2), 0x1234) << "only word +0";
    }
    EXPECT_EQ(ram16(kBehind), 0x8004) << "the explosion pool behind the table";
    EXPECT_EQ(m68k_regs.d[0], 0x0000FFFFu);
    EXPECT_EQ(m68k_regs.d[1], 0u);
    EXPECT_EQ(m68k_regs.a[0], kBehind);
    EXPECT_EQ(m68k_regs.d[6] & 0xFFFF, 0x8006u);
    expect_kept(before, {d0, d1, d6, a0});
}

}  // namespace
