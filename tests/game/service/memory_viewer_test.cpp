// The memory viewer: its first step, the region search (bounded), the
// cursor and its wraps, the edits of page bytes and address digits through
// the bus, the repeat of a held input, the cursor registers it leaves; and
// the three developer printers.
#include "game/service/memory_viewer.routines.h"
#include "game/service/service_records.h"
#include "runtime/kit.h"
#include "tests/support/fixture.h"

namespace {

using namespace game;
using fixture::BusRecorder;

// Bits of player 2's word as step() puts it on the port. The directions move the cursor; with kB3
// held, up and down change the digit under it instead.
constexpr uint16_t kUp = 0x01, kDown = 0x02, kLeft = 0x04, kRight = 0x08, kB3 = 0x40;
constexpr uint32_t kRecord = ram_memory_viewer;

class MemoryViewer : public fixture::MachineTest {
protected:
    // Builds a small region table before the test. The search settles on the entry before the
    // first one that starts above the address: for 0x1011F2 that first one is entry 2 at 0x400000,
    // so the region is 1.
    void SetUp() override {
        MachineTest::SetUp();
        // Regions: entry 0 is never compared; 1 work RAM, 2 sprite RAM, then
        // an end no address reaches.
        const uint32_t starts[4] = {0, 0x100000, 0x400000, 0xFFFFFFFF};
        const char* names[4] = {"PROGRAM   ", "WORK RAM  ", "SPRITES   ", "END       "};
        for (uint32_t k = 0; k < 4; ++k) {
            // An entry takes 14 bytes, a long start and then 10 name characters without a closing
            // zero, so entry 2 begins at offset 28 and its name at 32.
            rom_long(rom_memory_regions + 14 * k, starts[k]);
            for (uint32_t c = 0; c < 10; ++c) set8(rom_memory_regions + 14 * k + 4 + c, names[k][c]);
        }
    }
    // One step with player 2's word (1 = pressed) on the port.
    void step(uint16_t p2) {
        // The viewer keeps its state in RAM between calls, so successive steps act like successive
        // frames with the given input.
        m->input_p2 = p2;
        run_routine(&game::memory_viewer);
    }
    uint16_t column() const { return ram16(kRecord + viewer::column); }
    uint16_t row() const { return ram16(kRecord + viewer::row); }
    uint32_t address() const { return ram32(kRecord + viewer::address); }
};

TEST_F(MemoryViewer, FirstStepStartsAtTheFrameCounterOrKeepsTheGivenAddress) {
    step(0);
    EXPECT_EQ(address(), 0x1011F2u);
    EXPECT_EQ(ram16(kRecord + viewer::region), 1);
    // 0xC31FFFE0 is 0xC3200000 less 0x20, so a character is stored as its ASCII code minus 0x20: W
    // (0x57) gives 0xC3200037. Neighbouring characters lie 0x100 apart.
    for (uint32_t c = 0; c < 8; ++c) EXPECT_EQ(ram32(0x600120 + 0x100 * c), 0xC31FFFE0u + "WORK RAM"[c]) << c;
    fresh_machine();
    set32(kRecord + viewer::address, 0x0040F000);
    // Set before the first step to show that this step keeps a given address but puts the column
    // back to 0.
    set16(kRecord + viewer::column, 5);
    step(0);
    EXPECT_EQ(address(), 0x0040F000u);
    EXPECT_EQ(column(), 0) << "the record starts afresh";
    EXPECT_EQ(ram16(kRecord + viewer::region), 2);
}

TEST_F(MemoryViewer, RegionSearchEndsAfter256Entries) {
    // Every start 0: no entry lies above any address.
    for (uint32_t k = 0; k < 300; ++k) rom_long(rom_memory_regions + 14 * k, 0);
    set32(kRecord + viewer::address, 0x00FFFFFE);
    BusRecorder rec;
    step(0);
    EXPECT_EQ(ram16(kRecord + viewer::region), 255);
    int long_reads = 0;
    for (const auto& a : rec.reads()) {
        // Counts reads at the start of an entry; the name bytes, at offsets 4 to 13, drop out. The
        // limit below leaves room for two such reads for each of 256 entries.
        if (a.address >= rom_memory_regions && a.address < 0x050000 &&
            (a.address - rom_memory_regions) % memory_region_size == 0)
            ++long_reads;
    }
    EXPECT_LE(long_reads, 2 * 256);
}

TEST_F(MemoryViewer, CursorMovesAndWraps) {
    struct Case {
        uint16_t column, row, press, want_column, want_row;
    };
    // Columns 0 to 7 are the address digits, 8 to 23 the sixteen digits of a page row, and rows
    // run from 0 to 3. Down does nothing on an address digit, right from column 23 lands on column
    // 0 and row 0, and opposite directions cancel out.
    const Case cases[] = {
        {0, 0, kLeft, 23, 0},
        {23, 2, kRight, 0, 0},
        {8, 0, kUp, 8, 3},
        {8, 3, kDown, 8, 0},
        {3, 0, kDown, 3, 0},
        {7, 0, kRight, 8, 0},
        {12, 1, kLeft | kRight, 12, 1},
        {16, 2, kUp | kDown, 16, 2},
        {9, 1, kDown | kLeft, 8, 2},
    };
    for (const Case& c : cases) {
        fresh_machine();
        step(0);
        // The cursor is placed after a first step, because that step would reset it. The same step
        // has nothing pressed, so the press that follows is a new one.
        set16(kRecord + viewer::column, c.column);
        set16(kRecord + viewer::row, c.row);
        step(c.press);
        EXPECT_EQ(column(), c.want_column) << c.column << "," << c.row << " press " << c.press;
        EXPECT_EQ(row(), c.want_row) << c.column << "," << c.row << " press " << c.press;
    }
}

TEST_F(MemoryViewer, EditsChangeMemoryThroughTheBus) {
    struct Case {
        uint16_t column, row, press;
        uint32_t at;
        uint8_t want;
    };
    // The edited byte is row * 8 + (column - 8) / 2, with the high digit in the even column:
    // column 15 of row 3 is 24 + 3 = 27, or 0x1B.
    const Case cases[] = {
        {8, 0, kUp, 0x104000, 0x15},                                         // high digit of byte 0: +0x10
        {9, 0, kUp, 0x104000, 0x06},                                         // low digit: +1
        {9, 0, kDown, 0x104000, 0x04},        {15, 3, kUp, 0x10401B, 0x06},  // byte 3 of row 3
        {10, 1, kUp | kDown, 0x104009, 0x05},                                // both: +0x10 then -0x10
    };
    for (const Case& c : cases) {
        fresh_machine();
        set32(kRecord + viewer::address, 0x104000);
        step(0);
        for (uint32_t i = 0; i < 32; ++i) set8(0x104000 + i, 0x05);
        set16(kRecord + viewer::column, c.column);
        set16(kRecord + viewer::row, c.row);
        BusRecorder rec;
        step(kB3 | c.press);
        EXPECT_EQ(ram8(c.at), c.want) << c.column << "," << c.row;
        const auto writes = fixture::writes_outside_stack(rec);
        bool written = false;
        // Looks for the final value among the writes of this step. With both directions pressed
        // the byte ends as it began, so the RAM check alone would pass even without an edit.
        for (const auto& w : writes) written |= w == fixture::byte_write_of(c.at, c.want);
        EXPECT_TRUE(written) << "a byte write through the bus";
        EXPECT_EQ(column(), c.column) << "the cursor stands still while editing";
    }
}

TEST_F(MemoryViewer, AddressDigitsStepTheAddress) {
    struct Case {
        uint16_t column, press;
        uint32_t want;
    };
    // The upper digits step by their place value: 0x10000000 in column 0, 0x1000 in column 4,
    // 0x100 in column 5. Column 7 steps by 2, so an even address stays even.
    const Case cases[] = {
        {0, kUp, 0x10104000},   {7, kUp, 0x00104002}, {7, kDown, 0x00103FFE},
        {4, kDown, 0x00103000}, {5, kUp, 0x00104100},
    };
    for (const Case& c : cases) {
        fresh_machine();
        set32(kRecord + viewer::address, 0x104000);
        step(0);
        set16(kRecord + viewer::column, c.column);
        step(kB3 | c.press);
        EXPECT_EQ(address(), c.want) << c.column;
    }
    // The region follows the address.
    fresh_machine();
    // One step of 2 from 0x0FFFFF gives 0x100001, just past the start of entry 1, so the region
    // has to be searched again after an edit.
    set32(kRecord + viewer::address, 0x0FFFFF);
    step(0);
    EXPECT_EQ(ram16(kRecord + viewer::region), 0);
    set16(kRecord + viewer::column, 7);
    step(kB3 | kUp);
    EXPECT_EQ(ram16(kRecord + viewer::region), 1);
}

TEST_F(MemoryViewer, AHeldInputActsAgainAfterThirtyStepsOnParityZero) {
    for (uint16_t parity : {uint16_t{0}, uint16_t{1}}) {
        fresh_machine();
        set16(ram_frame_parity, parity);
        // A step with nothing pressed comes first, so that the first kRight is a new press and
        // moves at once.
        step(0);
        set16(kRecord + viewer::column, 8);
        std::vector<uint16_t> columns;
        for (int s = 0; s < 34; ++s) {
            step(kRight);
            columns.push_back(column());
        }
        EXPECT_EQ(columns[0], 9);
        EXPECT_EQ(columns[30], 9) << "30 steps of the same word count up";
        // Step 0 moves to 9, steps 1 to 30 only count, and steps 31 to 33 move once each at parity
        // 0, giving 9 + 3 = 12. At parity 1 these last three steps do not move.
        EXPECT_EQ(columns[33], parity == 0 ? 12 : 9);
    }
}

TEST_F(MemoryViewer, LeavesTheCursorRegisters) {
    step(0);
    set16(kRecord + viewer::column, 18);
    set16(kRecord + viewer::row, 2);
    set16(ram_frame_counter, 0x0008);
    run_routine(&game::memory_viewer);
    // Column 18 gives (20 * 8 + 4) * 64 = 0x2900, and row 2 gives (0x34 - 2 * 8) * 64 = 0x900 in
    // D3.
    EXPECT_EQ(m68k_regs.d[4] & 0xFFFF, ((2 + 18) * 8 + 4) << 6);
    EXPECT_EQ(m68k_regs.d[3] & 0xFFFF, (0x34 - 16) << 6);
    EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, 0x30u);
    EXPECT_EQ(m68k_regs.d[2] & 0xFFFF, 0x400u);
    EXPECT_EQ(m68k_regs.d[5] & 0xFFFF, 0x101u);
    // Z depends on the frame counter, clear at 8 and set at 0. The port still holds 0 from
    // step(0), so the direct calls do not move the cursor.
    EXPECT_EQ(flags() & fixture::flag::Z, 0);
    set16(ram_frame_counter, 0x0000);
    run_routine(&game::memory_viewer);
    EXPECT_EQ(flags() & fixture::flag::Z, fixture::flag::Z);
}

class DevPrinters : public fixture::MachineTest {
protected:
    struct Regs5 {
        // The low words of D1 to D5 in order; the character code is in w1, which comes from D2.
        uint16_t w0, w1, w2, w3, size;
        bool operator==(const Regs5&) const = default;
    };
    void SetUp() override {
        MachineTest::SetUp();
        stand_in(0x0527D0, [this] {  // sprite_put_regs: record its five words
            sprites.push_back({uint16_t(m68k_regs.d[1]), uint16_t(m68k_regs.d[2]), uint16_t(m68k_regs.d[3]),
                               uint16_t(m68k_regs.d[4]), uint16_t(m68k_regs.d[5])});
            // Overwrites the low words of D6 and D7, so a printer passes the register check only
            // if it gives both back to its caller.
            m68k_regs.d[6] = (m68k_regs.d[6] & 0xFFFF0000) | 0x0100;
            m68k_regs.d[7] = (m68k_regs.d[7] & 0xFFFF0000) | (m68k_regs.d[5] & 0xFFFF);
            k68::rts();
        });
    }
    std::vector<uint16_t> codes() const {
        std::vector<uint16_t> out;
        for (const Regs5& s : sprites) out.push_back(s.w1);
        return out;
    }
    std::vector<Regs5> sprites;
};

TEST_F(DevPrinters, ByteWordAndLongKeepTheirOrderAndEveryRegister) {
    // The word and long printers read their value through A0; the byte printer takes it from D0.
    set32(0x104000, 0xBEEF1234);
    struct Case {
        GameRoutine routine;
        uint32_t d0;
        std::vector<uint16_t> codes;
    };
    // Codes are ASCII less 0x20, high digit first: 0x3C shows as 0x13 for 3 and 0x23 for C.
    const Case cases[] = {
        {&game::dev_hex_byte, 0x0000003C, {0x13, 0x23}},
        {&game::dev_hex_word, 0, {0x22, 0x25, 0x25, 0x26}},
        {&game::dev_hex_long, 0, {0x22, 0x25, 0x25, 0x26, 0x11, 0x12, 0x13, 0x14}},
    };
    for (const Case& c : cases) {
        sprites.clear();
        fill_registers();
        m68k_regs.d[0] = c.d0;
        m68k_regs.a[0] = 0x104000;
        m68k_regs.d[3] = 0x0130;
        m68k_regs.d[4] = 0x1000;
        const fixture::Regs before = snapshot();
        run_routine(c.routine);
        fixture::expect_kept(before);
        EXPECT_EQ(codes(), c.codes);
        // Kept as the game does it: D1 (0x3930) and the code go into the
        // first two words, D3 and the stepping D4 into the next two.
        for (size_t k = 0; k < sprites.size(); ++k) {
            EXPECT_EQ(sprites[k].w0, 0x3930);
            EXPECT_EQ(sprites[k].w2, 0x0130);
            // D4 moves on 0x200 per digit, so the eighth digit of the long is at 0x1000 + 7 *
            // 0x200 = 0x1E00. The printer still has to return D4 as 0x1000.
            EXPECT_EQ(sprites[k].w3, 0x1000 + 0x200 * k);
            EXPECT_EQ(sprites[k].size, 0x101);
        }
    }
}

}  // namespace
