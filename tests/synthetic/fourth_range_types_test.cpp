// The fourth range's entries in the synthetic program's object-type table:
// each leads to the game routines of its type (the init behind the count
// word, the per-frame routine), except the types whose per-frame code lies
// only in the program ROM, whose address must have neither a routine nor a
// branch there for the runtime to follow; and the placed types spread over
// every stage id.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "game/dispatch_table.h"
#include "game/library/records.h"
#include "runtime/dispatch.h"
#include "synthetic/enemies/placed_types.h"
#include "synthetic/program.h"

namespace {

// Effect types: the entry's first long is the init itself.
const std::set<uint8_t> kEffects = {0x79, 0xA8};
// The placed kinds and stage-event kinds, and the started forms of three
// of them.
const std::set<uint8_t> kRomOnly = {0xAD, 0x87, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6,
                                    0x9F, 0xA0, 0xA1, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xAE};

uint32_t long_at(const std::vector<uint8_t>& im, uint32_t at) {
    return static_cast<uint32_t>(im[at]) << 24 | im[at + 1] << 16 | im[at + 2] << 8 | im[at + 3];
}
uint16_t word_at(const std::vector<uint8_t>& im, uint32_t at) {
    return static_cast<uint16_t>(im[at] << 8 | im[at + 1]);
}

TEST(SyntheticFourthRangeTypes, EveryEntryLeadsToItsRoutines) {
    game_install_dispatch_table();
    const std::vector<uint8_t> im = synthetic::program_image();
    std::set<uint8_t> seen;
    for (const synthetic::PlacedType& t : synthetic::fourth_range_types()) {
        SCOPED_TRACE(t.name);
        EXPECT_TRUE(seen.insert(t.type).second) << "type number used twice";
        const uint32_t entry = game::rom_object_type_table + 8 * t.type;
        EXPECT_EQ(long_at(im, entry), t.count_word);
        EXPECT_EQ(long_at(im, entry + 4), t.frame);
        const uint32_t init = kEffects.count(t.type) != 0 ? t.count_word : t.count_word + 2;
        EXPECT_NE(dispatch_table_find(init), nullptr) << std::hex << "init " << init;
        if (kEffects.count(t.type) == 0) {
            EXPECT_LT(word_at(im, t.count_word), 16) << "a part count";
        }
        if (kRomOnly.count(t.type) != 0) {
            EXPECT_EQ(dispatch_table_find(t.frame), nullptr) << std::hex << "frame " << t.frame;
            const uint16_t op = word_at(im, t.frame);
            EXPECT_TRUE((op & 0xFF00) != 0x6000 && op != 0x4EF9 && op != 0x4EFA) << "a branch at the frame";
        } else {
            EXPECT_NE(dispatch_table_find(t.frame), nullptr) << std::hex << "frame " << t.frame;
        }
    }
    for (uint8_t s = 0; s < 6; ++s) {
        int placed = 0;
        for (const synthetic::PlacedType& t : synthetic::fourth_range_types()) placed += t.stage == s;
        EXPECT_GE(placed, 5) << "stage id " << int{s};
        EXPECT_LE(placed, 6) << "stage id " << int{s};
    }
}

}  // namespace
