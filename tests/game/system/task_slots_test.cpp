// The task-slot jump table and its copy: every entry continues at the
// routine its table says, and the synthetic image holds the same jumps.
#include "game/system/system_records.h"
#include "tests/game/system/system_fixture.h"

namespace {

using namespace game;

class TaskSlotTable : public system_test::SystemTest {};

constexpr uint32_t kWritten[] = {0x0459A4, 0x0411DA, 0x003EE2};

TEST_F(TaskSlotTable, EveryEntryContinuesAtItsSlotsRoutine) {
    for (int table = 0; table < 2; ++table) {
        for (uint32_t n = 0; n < 60; ++n) {
            const uint32_t entry = (table == 0 ? rom_task_slot_table : rom_task_slot_copy) + 8 * n;
            const uint32_t target = table == 0 ? task_slot_target(n) : task_slot_copy_target(n);
            ASSERT_NE(dispatch_find(entry), nullptr) << std::hex << entry;
            EXPECT_EQ(m->rom[entry] << 8 | m->rom[entry + 1], 0x4EF9) << "the image's jump";
            EXPECT_EQ(static_cast<uint32_t>(m->rom[entry + 7]), task_slot_group_size(n));
            // A written target is reached by a direct jump, which no
            // stand-in replaces; the others go through the dispatch table.
            if (std::find(std::begin(kWritten), std::end(kWritten), target) != std::end(kWritten)) continue;
            uint32_t reached = 0;
            stand_in(target, [&reached, target] {
                reached = target;
                k68::rts();
            });
            ASSERT_TRUE(run_at(entry)) << std::hex << entry;
            EXPECT_EQ(reached, target) << std::hex << entry;
            fixture::clear_stand_ins();
        }
    }
}

}  // namespace
