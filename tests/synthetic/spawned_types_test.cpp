// The object types that the game's own routines start by number (an enemy
// task through create_task_with_block, an effect through effect_spawn):
// each has an entry in the synthetic program's object-type table whose
// init the object dispatchers can call (a game routine, or a plain RTS in
// the image), so that none of them vanishes in a run on the synthetic set
// for want of an entry.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/dispatch_table.h"
#include "game/library/records.h"
#include "runtime/dispatch.h"
#include "runtime/machine.h"
#include "synthetic/program.h"

namespace {

uint32_t long_at(const std::vector<uint8_t>& im, uint32_t at) {
    return static_cast<uint32_t>(im[at]) << 24 | im[at + 1] << 16 | im[at + 2] << 8 | im[at + 3];
}

struct Started {
    uint8_t type;
    bool effect;  // an effect's entry holds its init itself, an enemy's its count word
    const char* by;
};
constexpr Started kStarted[] = {
    {0x0D, false, "the segmented enemy (its escorts)"},
    {0x10, false, "the segmented enemy (its final stand)"},
    {0x17, false, "a ground turret of the first range (its debris)"},
    {0x44, false, "the large enemy on tile layer 2 (its hatch)"},
    {0x4D, false, "the tile battery (escort turret A)"},
    {0x4E, false, "the tile and sprite batteries (escort turret B)"},
    {0x68, false, "the launch pod carrier"},
    {0x69, false, "launch pod A (its pieces)"},
    {0x6B, false, "launch pod B (its pieces)"},
    {0xAF, false, "set piece 3 (two shells)"},
    {0xB4, false, "the afterimage flyer's spawn helper"},
    {0x18, true, "the enemies' debris and sparks"},
    {0x75, true, "the turret unit and the placed kinds"},
    {0x79, true, "the bursting shell (its exhaust)"},
    {0x7C, true, "the segmented enemy, the turret unit and the afterimage flyer (spray)"},
};

TEST(SyntheticSpawnedTypes, EveryTypeTheCodeStartsByNumberHasAnEntryWithAnInit) {
    game_install_dispatch_table();
    dispatch_clear_stand_ins();
    const std::vector<uint8_t> im = synthetic::program_image();
    Machine* m = synthetic::machine_with_images();  // the current machine: its ROM is read for an RTS
    ASSERT_NE(m, nullptr);
    for (const Started& s : kStarted) {
        SCOPED_TRACE(s.by);
        const uint32_t entry = game::rom_object_type_table + 8 * s.type;
        const uint32_t first = long_at(im, entry);
        ASSERT_NE(first, 0u) << "type 0x" << std::hex << int{s.type} << " has no entry";
        const uint32_t init = s.effect ? first : first + 2;
        EXPECT_TRUE(m68k_call_target_resolves(init)) << "type 0x" << std::hex << int{s.type} << ": init " << init;
        EXPECT_NE(long_at(im, entry + 4), 0u) << "type 0x" << std::hex << int{s.type} << ": no per-frame routine";
    }
    machine_destroy(m);
}

}  // namespace
