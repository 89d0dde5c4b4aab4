// The first range's placed types in the synthetic image: every entry leads
// to written code at its count word + 2 and at its per-frame routine, no
// number is used twice, and the numbers the game gives particular members
// of the turret vehicle family hold those members, the ones that place
// themselves from a creator's spawn block left out of the spawn lists.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/dispatch_table.h"
#include "runtime/dispatch.h"
#include "synthetic/enemies/placed_types.h"
#include "synthetic/program.h"

namespace {

constexpr uint32_t kTypeTable = 0x00BF24;

uint32_t long_at(const std::vector<uint8_t>& im, uint32_t at) {
    return static_cast<uint32_t>(im[at]) << 24 | im[at + 1] << 16 | im[at + 2] << 8 | im[at + 3];
}

TEST(FirstRangeTypes, EveryEntryLeadsToWrittenCode) {
    game_install_dispatch_table();
    const std::vector<uint8_t> im = synthetic::program_image();
    for (const synthetic::PlacedType& t : synthetic::first_range_types()) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(long_at(im, kTypeTable + 8 * t.type), t.count_word);
        EXPECT_EQ(long_at(im, kTypeTable + 8 * t.type + 4), t.frame);
        EXPECT_NE(dispatch_table_find(t.count_word + 2), nullptr) << "init";
        EXPECT_NE(dispatch_table_find(t.frame), nullptr) << "per-frame routine";
        EXPECT_TRUE(t.stage < 6 || t.stage == synthetic::kNotPlaced);
    }
}

TEST(FirstRangeTypes, NoNumberTwiceAndTheNamedNumbersHoldTheirMembers) {
    std::set<uint8_t> seen;
    for (const synthetic::PlacedType& t : synthetic::placed_types())
        EXPECT_TRUE(seen.insert(t.type).second) << t.name << ": number " << int(t.type) << " twice";
    const struct {
        uint8_t type;
        uint32_t count_word;
        bool placed;
    } named[] = {{0x38, 0x01162C, false}, {0x39, 0x011A62, false}, {0x76, 0x011F26, false}, {0x77, 0x011F26, true}};
    for (const auto& n : named) {
        bool found = false;
        for (const synthetic::PlacedType& t : synthetic::first_range_types()) {
            if (t.type != n.type) continue;
            found = true;
            EXPECT_EQ(t.count_word, n.count_word) << int(n.type);
            EXPECT_EQ(t.stage != synthetic::kNotPlaced, n.placed) << int(n.type);
        }
        EXPECT_TRUE(found) << int(n.type);
    }
}

}  // namespace
