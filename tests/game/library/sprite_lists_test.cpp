// The staged-list reset, the filler that closes the main list, and the
// merge of the staged lists into the main list.
#include "game/library/sprite_appenders.routines.h"
#include "game/library/sprite_lists.routines.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;
using fixture::read_of;
using fixture::write_of;

// The tests compare two layouts: a staged entry is seven words, 14 bytes, while a main-list entry
// takes 16 bytes and its last word is never written by the routines checked here.
class SpriteLists : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
    }
    // Word order is the two position words, attribute, code, zoom with its high word first, then
    // size. The next entry therefore starts 0x0E further on, as at 0x40A000, 0x40A00E and
    // 0x40A01C.
    void staged_entry(uint32_t at, uint16_t a, uint16_t b, uint16_t attr, uint16_t code, uint32_t zoom, uint16_t size) {
        poke_words(at, {a, b, attr, code, static_cast<uint16_t>(zoom >> 16), static_cast<uint16_t>(zoom), size});
    }
};

TEST_F(SpriteLists, ResetEmptiesBothStagedListsAndRefillsTheShadowBudget) {
    poke32(0x40A004, 0x11112222);
    poke32(0x40D004, 0x33334444);
    // A list counts as empty once the long at offset 4, attribute and code, is zero, so the reset
    // can leave the rest of the entry stale.
    poke32(0x40A000, 0x55556666);  // the first entry's position is left alone
    Regs before = snapshot();
    fixture::BusRecorder recorder;
    ASSERT_TRUE(run_routine(&game::reset_staged_lists));
    EXPECT_EQ(ram32(game::ram_staged_ptr_d0), 0x40A000u);
    EXPECT_EQ(ram32(game::ram_staged_ptr_d4), 0x40D000u);
    EXPECT_EQ(ram32(0x40A004), 0u);
    EXPECT_EQ(ram32(0x40D004), 0u);
    EXPECT_EQ(ram32(0x40A000), 0x55556666u);
    EXPECT_EQ(ram16(game::ram_shadow_budget), 50);
    expect_kept(before, {});
    // CLR.L: the long is read, then written low word first.
    const auto& acc = recorder.accesses();
    // Guards the fixed indices below. Indices 4 to 7 are the clear of the first staged list; the
    // four accesses before it are not compared.
    ASSERT_GE(acc.size(), 8u);
    EXPECT_EQ(acc[4], read_of(0x40A004, 0x1111));
    EXPECT_EQ(acc[5], read_of(0x40A006, 0x2222));
    EXPECT_EQ(acc[6], write_of(0x40A006, 0));
    EXPECT_EQ(acc[7], write_of(0x40A004, 0));
}

TEST_F(SpriteLists, CloseFillsTheRestOfTheBankButItsLastEntry) {
    struct Case {
        uint32_t start, write_offset;
        int entries;
    };
    // The limit is the bank's last entry, start + 0x3FF0. From offset 0x3F00 that leaves 0xF0
    // bytes, 15 entries; from 0 it leaves 1023. The filler is written before the limit is tested,
    // so a pointer already on the limit still gets one entry.
    const Case cases[] = {
        {0x404000, 0x3F00, 15},   {0x400000, 0x3F00, 15},
        {0x404000, 0x3FE0, 1},    {0x404000, 0x3FF0, 1},  // at or past the limit: still one entry
        {0x400000, 0x0000, 1023},
    };
    for (const Case& c : cases) {
        // A known pattern over the whole bank shows both stray writes outside the expected range
        // and the words the filler must skip.
        for (uint32_t a = c.start; a < c.start + 0x4000; a += 2) poke16(a, 0x7777);
        poke32(game::ram_sprite_list_start, c.start);
        poke32(game::ram_sprite_write_ptr, c.start + c.write_offset);
        fill_registers();
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(&game::close_sprite_list));
        int filled = 0;
        for (uint32_t e = c.start; e < c.start + 0x4000; e += 16) {
            bool is_filler = ram32(e) == 0x58005800 && ram32(e + 8) == 0x01000100 && ram16(e + 12) == 0x0101;
            // Half-open range: the entry at write_offset is the first filler, the one at
            // write_offset + 16 * entries is the first left alone.
            bool expected = e >= c.start + c.write_offset && e < c.start + c.write_offset + 16u * c.entries;
            ASSERT_EQ(is_filler, expected) << std::hex << e;
            ASSERT_EQ(ram32(e + 4), 0x77777777u) << "attribute and code are left as they are";
            ASSERT_EQ(ram16(e + 14), 0x7777);
            filled += is_filler;
        }
        EXPECT_EQ(filled, c.entries);
        EXPECT_EQ(ram32(game::ram_sprite_write_ptr), c.start + c.write_offset) << "the pointer is not updated";
        // A0 ends just past the last filler. For offset 0x3FF0 that is start + 0x4000, the end of
        // the bank.
        EXPECT_EQ(m68k_regs.a[0], c.start + c.write_offset + 16u * c.entries);
        EXPECT_EQ(m68k_regs.d[4], c.start + 0x3FF0);
        expect_kept(before, {d0, d1, d2, d4, d5, a0});
        expect_high_kept(before, d2);
    }
}

TEST_F(SpriteLists, MergeAppendsTheStagedEntriesInOrder) {
    staged_entry(0x40A000, 0x0100, 0x0200, 0x0011, 0x0A01, 0x01000100, 0x0101);
    staged_entry(0x40A00E, 0x0300, 0x0400, 0x0022, 0x0A02, 0x00800080, 0x0202);
    // Only the zero attribute and code end the list. The odd zoom and size would show up in the
    // main list if the merge copied them.
    staged_entry(0x40A01C, 0x0500, 0x0600, 0x0000, 0x0000, 0x12345678, 0x9999);  // terminator
    for (uint32_t a = 0x404100; a < 0x404180; a += 2) poke16(a, 0xEEEE);
    poke32(game::ram_sprite_write_ptr, 0x404100);
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::merge_staged_list_d0));
    // Seven words come from the staged entry; the eighth keeps the 0xEEEE fill because the merge
    // steps over it.
    const uint16_t first[] = {0x0100, 0x0200, 0x0011, 0x0A01, 0x0100, 0x0100, 0x0101, 0xEEEE};
    const uint16_t second[] = {0x0300, 0x0400, 0x0022, 0x0A02, 0x0080, 0x0080, 0x0202, 0xEEEE};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(ram16(0x404100 + 2 * i), first[i]) << i;
        EXPECT_EQ(ram16(0x404110 + 2 * i), second[i]) << i;
    }
    // The terminator's position and zero long are written, the pointer set back over them.
    EXPECT_EQ(ram32(0x404120), 0x05000600u);
    EXPECT_EQ(ram32(0x404124), 0u);
    // Copying stops after the terminator's first eight bytes, so its zoom never arrives.
    EXPECT_EQ(ram32(0x404128), 0xEEEEEEEEu);
    // Two entries of 16 bytes move the pointer from 0x404100 to 0x404120, where the next append
    // overwrites the terminator.
    EXPECT_EQ(ram32(game::ram_sprite_write_ptr), 0x404120u);
    EXPECT_EQ(m68k_regs.a[0], 0x404120u);
    EXPECT_EQ(m68k_regs.a[6], 0x40A01Cu + 8);
    expect_kept(before, {a0, a6});
}

TEST_F(SpriteLists, MergeOfAnEmptyListLeavesThePointer) {
    // A terminator in first place makes the list empty, yet its position is still copied to the
    // write pointer's address before the zero is seen.
    staged_entry(0x40D000, 0x0700, 0x0800, 0x0000, 0x0000, 0x01000100, 0x0101);
    staged_entry(0x40A000, 0x0100, 0x0200, 0x0011, 0x0A01, 0x01000100, 0x0101);  // the other list is not read
    poke32(game::ram_sprite_write_ptr, 0x400040);
    ASSERT_TRUE(run_routine(&game::merge_staged_list_d4));
    EXPECT_EQ(ram32(game::ram_sprite_write_ptr), 0x400040u);
    EXPECT_EQ(ram32(0x400040), 0x07000800u);
    EXPECT_EQ(ram32(0x400044), 0u);
}

TEST_F(SpriteLists, TheFrameOrderStagedListsFollowTheMainList) {
    // Reset, one entry on each staged list, merge d0, one direct entry, merge d4.
    ASSERT_TRUE(run_routine(&game::reset_staged_lists));
    poke32(game::ram_sprite_write_ptr, 0x404000);
    fill_registers();
    m68k_regs.d[1] = 0x1000;
    m68k_regs.d[2] = 0x2000;
    m68k_regs.d[3] = 0x0030;
    m68k_regs.d[4] = 0x0D4D;
    m68k_regs.d[5] = 0x0101;
    // The d4 list is filled first on purpose: the result must follow the order of the merges, not
    // the order of staging. D4 carries the code, which tells the three entries apart.
    ASSERT_TRUE(run_routine(&game::sprite_put_regs_staged_d4));
    m68k_regs.d[4] = 0x0D0D;
    ASSERT_TRUE(run_routine(&game::sprite_put_regs_staged_d0));
    ASSERT_TRUE(run_routine(&game::merge_staged_list_d0));
    m68k_regs.d[4] = 0x0AAA;
    ASSERT_TRUE(run_routine(&game::sprite_put_regs));
    ASSERT_TRUE(run_routine(&game::merge_staged_list_d4));
    // Offset 6 in each 16-byte entry is the code word.
    EXPECT_EQ(ram16(0x404006), 0x0D0D);
    EXPECT_EQ(ram16(0x404016), 0x0AAA);
    EXPECT_EQ(ram16(0x404026), 0x0D4D);
    EXPECT_EQ(ram32(game::ram_sprite_write_ptr), 0x404030u);
}

}  // namespace
