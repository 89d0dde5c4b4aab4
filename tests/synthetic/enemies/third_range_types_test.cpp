// The synthetic program's enemy types of the small craft to the two-pod
// enemy: each type's table entry leads to game routines, no type number is
// taken twice, and the branch slots and lists of their data lead where the
// routines look for them.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/dispatch_table.h"
#include "game/library/records.h"
#include "runtime/dispatch.h"
#include "synthetic/enemies/placed_types.h"
#include "synthetic/program.h"
#include "synthetic/romset.h"

namespace {

class ThirdRangeTypes : public ::testing::Test {
protected:
    void SetUp() override { game_install_dispatch_table(); }
    uint16_t word(uint32_t at) const { return static_cast<uint16_t>(image[at] << 8 | image[at + 1]); }
    uint32_t lng(uint32_t at) const { return uint32_t{word(at)} << 16 | word(at + 2); }
    // Where the BRA.W at `at` leads, or 0 when there is none.
    uint32_t branch(uint32_t at) const {
        if (word(at) != 0x6000) return 0;
        return at + 2 + static_cast<uint32_t>(static_cast<int16_t>(word(at + 2)));
    }
    std::vector<uint8_t> image = synthetic::program_image();
};

TEST_F(ThirdRangeTypes, EveryEntryLeadsToTheTypesInitAndFrameRoutine) {
    for (const synthetic::PlacedType& t : synthetic::third_range_types()) {
        SCOPED_TRACE(t.name);
        const uint32_t entry = game::rom_object_type_table + 8u * t.type;
        EXPECT_EQ(lng(entry), t.count_word);
        EXPECT_EQ(lng(entry + 4), t.frame);
        EXPECT_NE(dispatch_table_find(t.count_word + 2), nullptr) << "no init behind the count word";
        EXPECT_NE(dispatch_table_find(t.frame), nullptr) << "no per-frame routine";
        EXPECT_TRUE((t.stage & ~synthetic::kWithTheBoss) < 6 || t.stage == synthetic::kNotPlaced);
    }
}

// Two list entries of one number would leave only the later one in the
// table, without a clash between writers to show it.
TEST_F(ThirdRangeTypes, NoTypeNumberIsTakenTwice) {
    std::map<uint8_t, const char*> seen;
    for (const synthetic::PlacedType& t : synthetic::placed_types()) {
        auto [at, fresh] = seen.emplace(t.type, t.name);
        EXPECT_TRUE(fresh) << t.name << " and " << at->second << " are both type " << int(t.type);
    }
}

TEST_F(ThirdRangeTypes, BranchSlotsLeadToGameRoutines) {
    struct Slots {
        const char* what;
        uint32_t first, count, stride;
    };
    const Slots tables[] = {
        {"phased volley phases 4-20", 0x020792, 5, 4},
        {"second segmented enemy states", 0x022D34, 7, 4},
        {"escort fire states", 0x01EEDC, 3, 4},
        {"escort octant fix-ups", 0x01F28A, 8, 8},
    };
    for (const Slots& s : tables) {
        for (uint32_t k = 0; k < s.count; ++k) {
            const uint32_t target = branch(s.first + s.stride * k);
            EXPECT_NE(dispatch_table_find(target), nullptr) << s.what << " slot " << k << " -> " << std::hex << target;
        }
    }
}

// The phased volley enemies find their lists through pointer tables by
// variant offset; each list ends (a word with bit 15 set) within a few
// entries, and the pointer tables are whole.
TEST_F(ThirdRangeTypes, PhasedVolleyListsOfBothVariantsEnd) {
    struct List {
        uint32_t table, entry_bytes, end_word;  // end_word: offset of the word tested for bit 15
    };
    const List lists[] = {{0x0203D6, 10, 0}, {0x0205BE, 10, 0}};
    for (uint32_t variant : {0x14u, 0x18u}) {
        for (const List& l : lists) {
            const uint32_t start = lng(l.table + variant);
            ASSERT_GE(start, 0x020200u) << std::hex << l.table;
            ASSERT_LT(start, 0x020980u) << std::hex << l.table;
            uint32_t n = 0;
            while ((word(start + l.entry_bytes * n + l.end_word) & 0x8000) == 0 && n < 8) ++n;
            EXPECT_LT(n, 8u) << "the list of table " << std::hex << l.table << " does not end";
        }
        EXPECT_NE(lng(0x0206EE + variant), 0u) << "no element sprite";
        EXPECT_NE(lng(0x020874 + variant), 0u) << "no muzzles";
    }
}

// The fortress's fades: every range's colour lists lie in the program ROM
// (a list read from beyond it is a run of bad bus reads on every fade
// step). The fades toward ROM colours give each range its lists; the
// others have a divider word behind their ranges and the lists after it.
TEST_F(ThirdRangeTypes, FortressFadesReadTheirColoursFromTheProgramRom) {
    auto lists_in_rom = [&](uint32_t at, uint32_t count) {
        for (uint32_t n = 0; n < count; ++n, at += 6) {
            const uint32_t colours = lng(at), last = colours + 2u * word(at + 4);
            EXPECT_LT(last, synthetic::kProgramSize) << std::hex << colours;
        }
        return at;
    };
    for (uint32_t d : {0x01A104u, 0x01A11Eu}) {
        SCOPED_TRACE(d);
        uint32_t at = d + 2;
        for (uint32_t r = 0; r < word(d); ++r) at = lists_in_rom(at + 6, word(at + 2) + 1u);
    }
    for (uint32_t d : {0x01A138u, 0x01A148u, 0x01A158u}) {
        SCOPED_TRACE(d);
        uint32_t lists = 0;
        for (uint32_t r = 0; r < word(d); ++r) lists += word(d + 2 + 6 * r + 2) + 1u;
        lists_in_rom(d + 2 + 6 * word(d) + 2, lists);
    }
}

}  // namespace
