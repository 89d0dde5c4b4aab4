// The random tables of the synthetic image vary, so that the random draws
// of a whole-program run do (a table of one value makes every draw alike).
#include "synthetic/random_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/library/records.h"
#include "synthetic/program.h"

namespace {

TEST(SyntheticRandomTables, EveryTableHoldsVariedValues) {
    const std::vector<uint8_t> image = synthetic::program_image();
    struct Table {
        const char* name;
        uint32_t at, bytes;
    };
    const Table tables[] = {
        {"bytes", game::rom_random_bytes, 256},          {"bytes 7f", game::rom_random_bytes_7f, 128},
        {"bytes b", game::rom_random_bytes_b, 256},      {"bytes 3f", game::rom_random_bytes_3f, 64},
        {"bytes 3f b", game::rom_random_bytes_3f_b, 64}, {"words", game::rom_random_words, 256},
        {"longs", game::rom_random_longs, 256},
    };
    for (const Table& t : tables) {
        const std::set<uint8_t> values(image.begin() + t.at, image.begin() + t.at + t.bytes);
        EXPECT_GE(values.size(), t.bytes / 4) << t.name;
    }
}

}  // namespace
