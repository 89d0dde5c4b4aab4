// Placement of a new enemy from the per-stage placement records, its
// markers and offset, and the copy of the position to the other parts.
#include "game/library/placement.routines.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;

// Runs the routine that places a new enemy from ROM records, and the copy step that spreads its
// position over its parts. The stage id and stage number pick an offset table and a record base,
// the index in the task picks a signed offset, and the record found there gives the position, an
// optional marker and the movement script. SetUp builds small tables for stage id 1, and new_enemy
// prepares the task and its parts, so it must come before any poke that changes them.
constexpr uint32_t kFirstOffsets = 0x070000;  // stage id 1, stage number 0 (the first-stages tables)
constexpr uint32_t kFirstRecords = 0x070100;
constexpr uint32_t kLaterOffsets = 0x070200;  // stage id 1, later stages
constexpr uint32_t kLaterRecords = 0x070300;
constexpr uint32_t kParts = 0x104600;

class Placement : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
        // Stage id 1: the first-stages tables point at 3-long lists by stage number.
        rom_long(game::rom_placement_offsets_first + 4, 0x071000);
        rom_long(game::rom_placement_records_first + 4, 0x071010);
        rom_long(0x071000 + 0 * 4, kFirstOffsets);
        rom_long(0x071010 + 0 * 4, kFirstRecords);
        // Entry 2 of both lists serves stage number 2, with its own tables 0x80 further on. Entry
        // 1 stays unset because no test here uses stage number 1.
        rom_long(0x071000 + 2 * 4, kFirstOffsets + 0x80);
        rom_long(0x071010 + 2 * 4, kFirstRecords + 0x80);
        rom_long(game::rom_placement_offsets + 4, kLaterOffsets);
        rom_long(game::rom_placement_records + 4, kLaterRecords);
        // Record 1 of each table; record 2 lies before the base (a negative offset).
        rom_words(kFirstOffsets, {0x0000, 0x0010, 0xFFF0});
        rom_words(kFirstRecords + 0x10, {0x1000, 0x3000, 0x0102, 0x0304});  // no marker
        // Offset 0xFFF0 is -0x10 as a signed word, so this record sits below its base address.
        rom_words(kFirstRecords - 0x10, {0x1100, 0x3100, 0x8300, 0x0506});  // 0x83 marker
        rom_words(kFirstOffsets + 0x80, {0x0000, 0x0020});
        rom_words(kFirstRecords + 0x80 + 0x20, {0x1200, 0x3200, 0x0708});
        rom_words(kLaterOffsets, {0x0000, 0x0008, 0x0010, 0x0018});
        rom_words(kLaterRecords + 0x08, {0x2000, 0x3400, 0x8201, 0x0A0B});  // 0x82 1: clear bit 5
        rom_words(kLaterRecords + 0x10, {0x2100, 0x3500, 0x8202, 0x0C0D});  // 0x82 2: set bit 5
        rom_words(kLaterRecords + 0x18, {0x2200, 0x3600, 0x8200, 0x0E0F});  // 0x82 0: set bit 5
        poke16(game::ram_stage_id, 1);
        poke16(game::ram_pan_offset, 0x0400);
    }
    uint32_t task() const { return game::task::record(9); }
    // Words +16 and byte +63 of the task start at 0xFFFF and 0, the opposite of what placement
    // leaves there, so that the reset shows. The part count is passed less one.
    void new_enemy(uint16_t index, uint16_t offset, uint16_t parts_minus_1, uint16_t stage_number) {
        poke16(game::ram_stage_number, stage_number);
        poke16(task() + 4, parts_minus_1);
        poke32(task() + 6, kParts);
        poke16(task() + 10, offset);
        poke16(task() + 14, index);
        poke16(task() + 16, 0xFFFF);
        poke8(task() + 63, 0);
        // Four parts are filled whatever the count, so that a copy running past the last part
        // would overwrite 0x5555 and 0x6666.
        for (uint32_t p = 0; p < 4; ++p) poke_words(kParts + 32 * p, {0xA000, 0x5555, 0x6666});
        fill_registers();
        m68k_regs.a[5] = task();
        m68k_regs.a[6] = kParts;
    }
};

TEST_F(Placement, PlacesFromTheStageRecordAndCopiesToEveryPart) {
    // 0x0401 without bits 10-15 is 1, and 0x0085 without bit 7 is 5.
    new_enemy(0x0401, 0x0085, 2, 0);  // record 1 (bits 10-15 ignored); offset 5 (bit 7 ignored)
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::place_from_stage_table));
    // The offset counts in steps of 512: 5 * 512 is 0x0A00, which the fixed 0x0A00 cancels, so
    // axis B ends at 0x3000.
    const uint16_t b = static_cast<uint16_t>(0x3000 + 5 * 512 - 0x0A00);
    for (uint32_t p = 0; p < 3; ++p) {
        EXPECT_EQ(ram16(kParts + 32 * p + 2), 0x1000) << p;
        EXPECT_EQ(ram16(kParts + 32 * p + 4), b) << p;
        EXPECT_EQ(ram16(kParts + 32 * p), 0xA000) << "state kept";
    }
    EXPECT_EQ(ram16(kParts + 32 * 3 + 2), 0x5555) << "only the object's parts";
    EXPECT_EQ(ram32(task() + 18), kFirstRecords + 0x10 + 4) << "the movement script follows the position";
    EXPECT_EQ(ram16(task() + 16), 0);
    EXPECT_EQ(ram8(task() + 63), 1);
    EXPECT_EQ(m68k_regs.d[0], (0x1000u << 16) | b);
    // The copy has counted D1 down past zero, and A0 stands just after the third part.
    EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(m68k_regs.a[0], kParts + 32 * 3);
    expect_kept(before, {d0, d1, a0, a1});
}

TEST_F(Placement, PanMarkerShiftsBeforeTheOffsetAndSkipsTwoBytes) {
    new_enemy(2, 0x0000, 0, 0);  // record 2, at a negative offset from the base
    ASSERT_TRUE(run_routine(&game::place_from_stage_table));
    EXPECT_EQ(ram16(kParts + 2), 0x1100);
    // 0x3100 - 0x0400 - 0x0A00 gives 0x2300. The script then starts at +6, since the marker word
    // follows the two position words.
    EXPECT_EQ(ram16(kParts + 4), 0x3100 - 0x0400 - 0x0A00);
    EXPECT_EQ(ram32(task() + 18), kFirstRecords - 0x10 + 6);
}

TEST_F(Placement, ShootableMarkerOnTheFirstPartOnly) {
    const struct {
        uint16_t index;
        uint8_t state_before, state_after;
    } cases[] = {{1, 0xA0, 0x80}, {2, 0x80, 0xA0}, {3, 0x80, 0xA0}, {2, 0xA0, 0xA0}};
    for (const auto& c : cases) {
        new_enemy(c.index, 0, 1, 3);  // stage number 3: the later tables
        // Has to follow new_enemy, which writes 0xA0 to the state byte of every part.
        poke8(kParts, c.state_before);
        poke8(kParts + 32, 0xA0);
        ASSERT_TRUE(run_routine(&game::place_from_stage_table));
        EXPECT_EQ(ram8(kParts), c.state_after) << "record " << c.index;
        EXPECT_EQ(ram8(kParts + 32), 0xA0) << "the other parts keep theirs";
        EXPECT_EQ(ram32(task() + 18), kLaterRecords + 8 * c.index + 6);
        // Later records lie 8 bytes apart, with axis A rising by 0x100 from one to the next, so
        // this value also proves which record was read.
        EXPECT_EQ(ram16(kParts + 32 + 2), 0x2000 + 0x100 * (c.index - 1));
    }
}

// Numbers 0 and 2 go through the first-stages lists and get tables of their own. Numbers 3 and 7
// both reach the later tables, which do not depend on the stage number.
TEST_F(Placement, StageNumberSelectsTheTables) {
    const struct {
        uint16_t stage_number, index;
        uint16_t a;
    } cases[] = {{0, 1, 0x1000}, {2, 1, 0x1200}, {3, 1, 0x2000}, {7, 1, 0x2000}};
    for (const auto& c : cases) {
        new_enemy(c.index, 0, 0, c.stage_number);
        ASSERT_TRUE(run_routine(&game::place_from_stage_table));
        EXPECT_EQ(ram16(kParts + 2), c.a) << "stage number " << c.stage_number;
    }
}

// With a count of 0 there is no second part to write, so D1 stays 0 and A0 keeps its value, but
// the position is still loaded into D0 as one long.
TEST_F(Placement, CopyForAOnePartObjectStillResetsTheScriptState) {
    new_enemy(1, 0, 0, 0);
    poke_words(kParts, {0x8000, 0x1234, 0x5678});
    m68k_regs.a[0] = 0x00ABCDEF;
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::copy_pos_to_parts));
    EXPECT_EQ(ram16(kParts + 32 + 2), 0x5555) << "nothing copied";
    EXPECT_EQ(ram16(task() + 16), 0);
    EXPECT_EQ(ram8(task() + 63), 1);
    EXPECT_EQ(m68k_regs.d[0], 0x12345678u);
    EXPECT_EQ(m68k_regs.d[1], 0u);
    expect_kept(before, {d0, d1});
}

}  // namespace
