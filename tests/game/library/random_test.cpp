// The random draws: stepping of the shared index, the table each reads, the
// result register's upper bits and the flags.
#include "game/library/random.routines.h"
#include "runtime/game_ram.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;
using fixture::read_of;
using fixture::write_of;

// Each table is filled with its own pattern, so a result shows both which table was read and at
// which entry. At step 0x11 the first table gives 0xEE, while the ^ 0x5A table would give 0x4B.
class Random : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
        // Each table byte/word/long tells its table and index apart.
        for (uint32_t i = 0; i < 256; ++i) rom_byte(game::rom_random_bytes + i, static_cast<uint8_t>(255 - i));
        for (uint32_t i = 0; i < 128; ++i) rom_byte(game::rom_random_bytes_7f + i, static_cast<uint8_t>(0x80 + i));
        for (uint32_t i = 0; i < 256; ++i) rom_byte(game::rom_random_bytes_b + i, static_cast<uint8_t>(i ^ 0x5A));
        // These values run from 0xC0 to 0xFF and those of the next table from 0x00 to 0x3F, so the
        // two 64-byte tables share no value and cannot be mistaken for each other.
        for (uint32_t i = 0; i < 64; ++i) rom_byte(game::rom_random_bytes_3f + i, static_cast<uint8_t>(0xC0 + i));
        for (uint32_t i = 0; i < 64; ++i) rom_byte(game::rom_random_bytes_3f_b + i, static_cast<uint8_t>(i));
        for (uint32_t i = 0; i < 128; ++i)
            rom_word(game::rom_random_words + 2 * i, static_cast<uint16_t>(0x8000 + 3 * i));
        // The product wraps at 32 bits from i = 15 on, but the low byte stays i + 1, so each long
        // is still unique. Entry 7 is 0x80000008.
        for (uint32_t i = 0; i < 64; ++i) rom_long(game::rom_random_longs + 4 * i, 0x10000001u * (i + 1));
    }
    // Writes the whole index word, including the high byte that the draws themselves leave alone.
    void set_index(uint16_t v) { poke16(::ram_random_index, v); }
    uint16_t index() const { return ram16(::ram_random_index); }
};

TEST_F(Random, EachDrawStepsTheIndexAndReadsItsTable) {
    struct Case {
        const char* name;
        GameRoutine routine;
        uint16_t index_before;
        Reg result;
        uint32_t expected;  // whole register, with D = 0xD0D0xxxx before
    };
    // Only the upper halves are used below. D5 starts with 0x5555 in its low word, so the expected
    // 0xD0D000EE also proves that bits 8-15 are replaced and not left over.
    const uint32_t d0 = 0xD0D00000u, d5 = 0xD0D05555u;
    // Masked draws step first and mask afterwards: 0xC4 becomes 0xC5, which is entry 0x45 under
    // 0x7F and entry 0x05 under 0x3F. For longs 0x47 masks to 7, giving 0x80000008 in D1, not D0.
    const Case cases[] = {
        // The whole word indexes 256-byte tables; bits 8-15 come from the index's high byte (0).
        {"random_byte", &game::random_byte, 0x0010, Reg::d0, (d0 & 0xFFFF0000u) | (255 - 0x11)},
        {"random_byte_d5", &game::random_byte_d5, 0x0010, Reg::d5, (d5 & 0xFFFF0000u) | (255 - 0x11)},
        {"random_byte_b", &game::random_byte_b, 0x0021, Reg::d0, (d0 & 0xFFFF0000u) | (0x22 ^ 0x5A)},
        // Masked forms: the register is cleared above the byte.
        {"random_byte_7f", &game::random_byte_7f, 0x00C4, Reg::d0, 0x80 + 0x45},
        {"random_byte_3f", &game::random_byte_3f, 0x00C4, Reg::d0, 0xC0 + 0x05},
        {"random_byte_3f_b", &game::random_byte_3f_b, 0x007E, Reg::d0, 0x3F},
        {"random_word", &game::random_word, 0x0080, Reg::d0, 0x8000 + 3 * 0x01},
        {"random_long", &game::random_long, 0x0046, Reg::d1, 0x10000001u * (0x07 + 1)},
    };
    for (const Case& c : cases) {
        // The draw before this one has overwritten a result register, so the known upper halves
        // must be restored before each case.
        fill_registers();
        set_index(c.index_before);
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(c.routine)) << c.name;
        // A plain + 1 is right here because no case starts with a low byte of 0xFF; the wrap has
        // its own test.
        EXPECT_EQ(index(), c.index_before + 1) << c.name;
        EXPECT_EQ(snapshot().r[c.result], c.expected) << c.name;
        expect_kept(before, {c.result});
    }
}

TEST_F(Random, TheDocumentedIndexes) {
    set_index(0x00C4);  // stepped to 0xC5: entry 0x45 of the 128-byte table
    ASSERT_TRUE(run_routine(&game::random_byte_7f));
    EXPECT_EQ(m68k_regs.d[0], 0x80u + 0x45);
    // 0x47 masked with 0x3F is 7, and 7 longs of 4 bytes give the offset 0x1C.
    set_index(0x0046);  // stepped to 0x47: the long at +0x1C
    ASSERT_TRUE(run_routine(&game::random_long));
    EXPECT_EQ(m68k_regs.d[1], 0x10000001u * (0x1C / 4 + 1));
}

TEST_F(Random, IndexWrapsInItsLowByteAndSetsCarry) {
    set_index(0x00FF);
    // Starts with X clear, so an X found after the draw can only come from the step.
    set_ccr(0);
    ASSERT_TRUE(run_routine(&game::random_byte));
    EXPECT_EQ(index(), 0x0000) << "0x00FF steps to 0x0000, not 0x0100";
    // Comparing 16 bits, not 8, also checks that the high byte of the result is zero.
    EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, 255u) << "first byte of the table";
    EXPECT_EQ(flags(), X | N) << "X from the wrap; MOVE cleared carry, N from the byte";

    // The high byte is never written, even when non-zero.
    set_index(0x01FF);
    fixture::BusRecorder recorder;
    ASSERT_TRUE(run_routine(&game::random_byte_3f));
    EXPECT_EQ(index(), 0x0100);
    int index_writes = 0;
    // The bus log also holds the return address pushed for the call, so writes to other addresses
    // are skipped.
    for (const auto& w : recorder.writes()) {
        if (w.address != ::ram_random_index) continue;
        ++index_writes;
        EXPECT_EQ(w.lanes, kLaneLow) << "only the low byte is written";
    }
    EXPECT_EQ(index_writes, 1);
}

TEST_F(Random, BusOrderOfADraw) {
    set_index(0x0030);
    fixture::BusRecorder recorder;
    ASSERT_TRUE(run_routine(&game::random_byte));
    const auto& acc = recorder.accesses();
    // An ASSERT, because the lines below index into the list and need all eight accesses to exist.
    ASSERT_EQ(acc.size(), 2u + 4u + 2u);  // JSR push, the draw, the RTS pop
    EXPECT_FALSE(acc[2].write);
    EXPECT_EQ(acc[2].address, ::ram_random_index);
    EXPECT_EQ(acc[3], write_of(::ram_random_index, 0x31, kLaneLow));
    // The index is read again after the write, and this second read, already stepped to 0x31,
    // selects the entry.
    EXPECT_EQ(acc[4], read_of(::ram_random_index, 0x0031));
    EXPECT_FALSE(acc[5].write);
    // The bus works in words, so a byte read from an odd address is logged at the even address
    // below it.
    EXPECT_EQ(acc[5].address, (game::rom_random_bytes + 0x31) & ~1u);
}

TEST_F(Random, UnmaskedDrawsIndexByTheWholeWordAndStepOnlyItsLowByte) {
    // A non-zero high byte of the index word and non-zero bytes around the
    // word: the step must stay in the low byte and the table index must be
    // the whole word, with its high byte in bits 8-15 of the result.
    struct Case {
        const char* name;
        GameRoutine routine;
        Reg result;
        uint32_t table;
    };
    const Case cases[] = {
        {"random_byte", &game::random_byte, Reg::d0, game::rom_random_bytes},
        {"random_byte_d5", &game::random_byte_d5, Reg::d5, game::rom_random_bytes},
        {"random_byte_b", &game::random_byte_b, Reg::d0, game::rom_random_bytes_b},
    };
    for (const Case& c : cases) {
        for (uint16_t word : {uint16_t(0x0130), uint16_t(0x01FF), uint16_t(0xFF41)}) {
            SCOPED_TRACE(testing::Message() << c.name << " index " << std::hex << word);
            // Only the low byte counts up: 0x01FF becomes 0x0100, and 0xFF41 becomes 0xFF42.
            const uint16_t stepped = static_cast<uint16_t>((word & 0xFF00) | ((word + 1) & 0xFF));
            // The index word is sign-extended, so 0xFF42 means -190 and the byte comes from 190
            // bytes below the start of the table.
            const uint32_t entry = c.table + static_cast<uint32_t>(static_cast<int16_t>(stepped));
            // The entry may lie outside the 256 bytes filled in SetUp, so the test plants its own
            // byte. The different neighbour exposes a read of the wrong half of the word.
            rom_byte(entry, 0x6C);
            rom_byte(entry ^ 1, 0x93);  // the other byte of the entry's word
            // Guard bytes on both sides of the index word catch a step that writes too wide or at
            // the wrong address.
            poke8(::ram_random_index - 1, 0xA7);
            poke8(::ram_random_index + 2, 0xB8);
            set_index(word);
            fill_registers();
            // For index 0x0130 the result must be 0x1234016C: the upper half kept, 0x56 replaced
            // by the index's high byte and 0x78 by the table byte.
            m68k_regs.d[c.result] = 0x12345678;
            Regs before = snapshot();
            fixture::BusRecorder recorder;
            ASSERT_TRUE(run_routine(c.routine));
            EXPECT_EQ(index(), stepped);
            EXPECT_EQ(ram8(::ram_random_index - 1), 0xA7);
            EXPECT_EQ(ram8(::ram_random_index + 2), 0xB8);
            EXPECT_EQ(snapshot().r[c.result], 0x12340000u | (stepped & 0xFF00u) | 0x6C);
            expect_kept(before, {c.result});
            const auto& acc = recorder.accesses();
            ASSERT_EQ(acc.size(), 2u + 4u + 2u);
            EXPECT_EQ(acc[2], read_of(::ram_random_index, word));
            EXPECT_EQ(acc[3], write_of(::ram_random_index, stepped & 0xFF, kLaneLow));
            EXPECT_EQ(acc[4], read_of(::ram_random_index, stepped));
            EXPECT_EQ(acc[5].address, entry & ~1u);
            EXPECT_FALSE(acc[5].write);
        }
    }
}

TEST_F(Random, ConsecutiveDrawsReturnConsecutiveEntries) {
    // The index is set once and not touched between draws, so 0x40 leads to entries 0x41, 0x42 and
    // 0x43.
    set_index(0x0040);
    uint32_t got[3];
    for (uint32_t& g : got) {
        ASSERT_TRUE(run_routine(&game::random_word));
        g = m68k_regs.d[0];
    }
    EXPECT_EQ(got[0], 0x8000u + 3 * 0x41);
    EXPECT_EQ(got[1], 0x8000u + 3 * 0x42);
    EXPECT_EQ(got[2], 0x8000u + 3 * 0x43);
    // The last word is 0x80C9, whose bit 15 sets N. X is left out of the mask because it belongs
    // to the index step, not to the word.
    EXPECT_EQ(flags() & (N | Z | V | C), N) << "N and Z follow the word";
}

// Runs the draws by address instead of by function pointer. An index that goes from 0 to 1 shows
// that a draw ran there, though not which table it used.
TEST_F(Random, DispatchEntriesAreRegistered) {
    const uint32_t entries[] = {0x04FF08, 0x04FF1A, 0x05002C, 0x0500C0, 0x0501D2, 0x050226, 0x05027A, 0x050390};
    for (uint32_t e : entries) {
        set_index(0);
        ASSERT_TRUE(run_at(e)) << std::hex << e;
        EXPECT_EQ(index(), 1) << std::hex << e;
    }
}

}  // namespace
