// The segmented enemy of the synthetic image is each stage's boss: every
// attack state it can draw (4 x (random_byte_3f + 1), from the image's own
// random table) must lead to a game routine, or the boss's first attack
// ends the run with a missing routine.
#include "synthetic/segmented_enemy_tables.h"

#include <gtest/gtest.h>

#include "game/dispatch_table.h"
#include "game/enemies/third_range/third_range_records.h"
#include "game/library/records.h"
#include "runtime/dispatch.h"
#include "runtime/machine.h"
#include "synthetic/program.h"

namespace {

TEST(SyntheticSegmentedEnemyTables, EveryDrawnAttackStateLeadsToARoutine) {
    game_install_dispatch_table();
    Machine* m = synthetic::machine_with_images();
    ASSERT_NE(m, nullptr);
    for (uint32_t i = 0; i < 64; ++i) {
        const uint32_t r = m->rom[game::rom_random_bytes_3f + i];
        const uint32_t slot = game::rom_enemy_01BF38_states + 4 * (r + 1);
        EXPECT_NE(dispatch_find(m68k_follow_branch_chain(slot)), nullptr)
            << "random byte " << i << " (" << r << ") draws the state slot at " << std::hex << slot;
    }
    machine_destroy(m);
}

}  // namespace
