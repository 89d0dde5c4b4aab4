// Tile blocks, glyphs and layer clears in layer VRAM, and the scroll reset.
#include <gtest/gtest.h>

#include <array>

#include "game/library/tile_maps.routines.h"
#include "runtime/kit.h"
#include "tests/support/fixture.h"

namespace {

using fixture::MachineTest;

// Runs the tile routines and compares layer VRAM cell by cell. Layer n starts at 0x500000 + n *
// 0x100000, and its map is 32 rows of 32 four-byte entries, 0x1000 bytes in all. set_registers
// supplies the position in A0, the first entry in D0 and the block size less one in D2 and D3;
// entry then reads single cells back, while nonzero_longs catches writes that went astray.
class TileMaps : public MachineTest {
protected:
    // D0 to D7 followed by A0 to A7, so one comparison covers the stack pointer as well.
    std::array<uint32_t, 16> save_registers() const {
        std::array<uint32_t, 16> r{};
        for (int i = 0; i < 8; ++i) {
            r[i] = m68k_regs.d[i];
            r[8 + i] = m68k_regs.a[i];
        }
        return r;
    }
    // The loop must come first, because D0, D2 and D3 are then overwritten with the real
    // arguments. The junk in the high halves of D2 and D3 shows that only the low words count.
    void set_registers(uint32_t a0, uint32_t d0, uint16_t columns_minus_1, uint16_t rows_minus_1) {
        for (int i = 0; i < 7; ++i) m68k_regs.d[i] = 0xDEAD0000u + static_cast<uint32_t>(i);
        m68k_regs.d[7] = 0x77777777;
        m68k_regs.a[0] = a0;
        m68k_regs.d[0] = d0;
        m68k_regs.d[2] = 0xAAAA0000u | columns_minus_1;
        m68k_regs.d[3] = 0xBBBB0000u | rows_minus_1;
    }
    // For layer 1, row 5, column 10 the address is 0x600000 + 0x280 + 0x28 = 0x6002A8.
    uint32_t entry(int layer, int row, int column) const {
        return ram32(0x500000u + 0x100000u * static_cast<uint32_t>(layer) + static_cast<uint32_t>(row) * 0x80 +
                     static_cast<uint32_t>(column) * 4);
    }
    // Counts the longs that are not zero from offset from up to, but not including, offset to.
    int nonzero_longs(int layer, uint32_t from, uint32_t to) const {
        int n = 0;
        for (uint32_t off = from; off < to; off += 4)
            if (ram32(0x500000u + 0x100000u * static_cast<uint32_t>(layer) + off) != 0) ++n;
        return n;
    }
};

// The low word of the entry rises by one per cell, down the first column and then on down the
// column to its left, so (5, 9) continues with 0x3193 after (7, 10) received 0x3192.
TEST_F(TileMaps, FillWalksDownEachColumnThenLeftAndRestoresRegisters) {
    set_registers(0x600000 + 5 * 0x80 + 10 * 4, 0x7D003190, 1, 2);  // 2 columns, 3 rows at (5, 10)
    auto before = save_registers();
    ASSERT_TRUE(run_routine(&game::fill_tile_block));
    EXPECT_EQ(save_registers(), before);
    const struct {
        int row, column;
        uint32_t value;
    } cells[] = {{5, 10, 0x7D003190}, {6, 10, 0x7D003191}, {7, 10, 0x7D003192},
                 {5, 9, 0x7D003193},  {6, 9, 0x7D003194},  {7, 9, 0x7D003195}};
    for (const auto& c : cells) EXPECT_EQ(entry(1, c.row, c.column), c.value) << c.row << "," << c.column;
    // Relies on the layer being zero beforehand: six cells written means exactly six longs that
    // are not zero.
    EXPECT_EQ(nonzero_longs(1, 0, kLayerVramSize), 6);
}

TEST_F(TileMaps, FillOfOneCellAndCountWrap) {
    // One column of two rows, so the second cell needs 0xFFFF + 1, which must become 0x0000
    // without carrying into 0x4000.
    set_registers(0x500000 + 0x80, 0x4000FFFF, 0, 1);
    ASSERT_TRUE(run_routine(&game::fill_tile_block));
    EXPECT_EQ(entry(0, 1, 0), 0x4000FFFFu);
    EXPECT_EQ(entry(0, 2, 0), 0x40000000u) << "low word wraps, high word kept";
    EXPECT_EQ(nonzero_longs(0, 0, kLayerVramSize), 2);
}

TEST_F(TileMaps, FillWrapsRowsAndColumnsInsideTheMap) {
    // From row 31, column 0: rows wrap to 0, columns wrap to 31.
    set_registers(0x700000 + 31 * 0x80 + 0 * 4, 0x00000001, 1, 1);
    ASSERT_TRUE(run_routine(&game::fill_tile_block));
    // Values 1 to 4 give the order of writing. From row 31 a plain step of 0x80 would leave the
    // map at 0x1000, and from column 0 a plain step of -4 would land in row 30, column 31.
    EXPECT_EQ(entry(2, 31, 0), 1u);
    EXPECT_EQ(entry(2, 0, 0), 2u);
    EXPECT_EQ(entry(2, 31, 31), 3u);
    EXPECT_EQ(entry(2, 0, 31), 4u);
    EXPECT_EQ(nonzero_longs(2, 0x1000, kLayerVramSize), 0) << "nothing beyond the map";
}

TEST_F(TileMaps, ClearBlockWritesZerosAndRestoresRegisters) {
    // The map starts out filled, so that cells outside the block can show they were left alone.
    for (uint32_t off = 0; off < 0x1000; off += 4) m68k_write32(0x500000 + off, 0x11111111);
    // Two columns and one row: only (2, 3) and (2, 2) may change. The value in D0 must not reach
    // VRAM, yet has to be intact afterwards.
    set_registers(0x500000 + 2 * 0x80 + 3 * 4, 0x12345678, 1, 0);
    auto before = save_registers();
    ASSERT_TRUE(run_routine(&game::clear_tile_block));
    EXPECT_EQ(save_registers(), before);
    EXPECT_EQ(entry(0, 2, 3), 0u);
    EXPECT_EQ(entry(0, 2, 2), 0u);
    EXPECT_EQ(entry(0, 3, 3), 0x11111111u);
    EXPECT_EQ(entry(0, 2, 1), 0x11111111u);
}

TEST_F(TileMaps, ClearLayersClearsMapsAndScrollState) {
    // The limit 0x1004 fills one long beyond the map as a guard for the clear.
    for (int layer = 0; layer < 3; ++layer)
        for (uint32_t off = 0; off < 0x1004; off += 4) m68k_write32(0x500000 + 0x100000u * layer + off, 0xFFFFFFFF);
    // Thirteen words are filled but only twelve are to be cleared; the last, at 0x1013D6, is the
    // guard.
    for (uint32_t a = 0x1013BE; a < 0x1013D8; a += 2) m68k_write16(a, 0x1234);
    m68k_regs.d[0] = 0x12345678;
    ASSERT_TRUE(run_routine(&game::clear_layers));
    for (int layer = 0; layer < 3; ++layer) {
        EXPECT_EQ(nonzero_longs(layer, 0, 0x1000), 0) << layer;
        EXPECT_EQ(ram32(0x500000 + 0x100000u * layer + 0x1000), 0xFFFFFFFFu) << "only the map is cleared";
    }
    for (uint32_t a = 0x1013BE; a < 0x1013D6; a += 2) EXPECT_EQ(ram16(a), 0) << std::hex << a;
    EXPECT_EQ(ram16(0x1013D6), 0x1234);
    EXPECT_EQ(m68k_regs.d[0], 0u);
    EXPECT_EQ(m68k_regs.d[1], 0u);
    EXPECT_EQ(m68k_regs.a[0], 0x1013D6u);
    // The nested calls must all have returned, leaving no entry on the shadow call stack.
    EXPECT_EQ(m68k_call_stack.shadow_depth, 0);
}

// The three routines differ only in where A0 ends, 0x1000 past the start of their layer. D0 is
// used as a word counter that runs past zero to 0xFFFF, so its high half stays.
TEST_F(TileMaps, ClearOneLayerResults) {
    struct Case {
        GameRoutine routine;
        uint32_t end;
    };
    const Case cases[] = {
        {&game::clear_layer0, 0x501000}, {&game::clear_layer1, 0x601000}, {&game::clear_layer2, 0x701000}};
    for (const Case& c : cases) {
        m68k_regs.d[0] = 0xABCD0000;
        m68k_regs.d[1] = 5;
        ASSERT_TRUE(run_routine(c.routine));
        EXPECT_EQ(m68k_regs.d[0], 0xABCDFFFFu);
        EXPECT_EQ(m68k_regs.d[1], 0u);
        EXPECT_EQ(m68k_regs.a[0], c.end);
        EXPECT_EQ(m68k_regs.z, 1);
    }
}

TEST_F(TileMaps, Glyph2x2WritesFourCellsInOrder) {
    m68k_regs.a[0] = 0x600000 + 4 * 0x80 + 8 * 4;
    m68k_regs.d[0] = 0x1234FFFF;
    fixture::BusRecorder rec;
    ASSERT_TRUE(run_routine(&game::put_tile_2x2));
    uint32_t a = 0x600000 + 4 * 0x80 + 8 * 4;
    using fixture::write_of;
    // Work RAM, with the stack, lies below 0x600000, so this filter leaves the VRAM writes alone.
    std::vector<fixture::BusAccess> vram;
    for (const auto& w : rec.writes())
        if (w.address >= 0x600000) vram.push_back(w);
    // The cells are written top right, top left, bottom left, bottom right, but numbered down the
    // right column and then down the left. Starting from 0xFFFF, the right column gets 0xFFFF and
    // 0x0000, the left one 0x0001 and 0x0002.
    std::vector<fixture::BusAccess> expected = {
        write_of(a, 0x1234),        write_of(a + 2, 0xFFFF),    write_of(a - 4, 0x1234),    write_of(a - 2, 0x0001),
        write_of(a + 0x7C, 0x1234), write_of(a + 0x7E, 0x0002), write_of(a + 0x80, 0x1234), write_of(a + 0x82, 0x0000),
    };
    EXPECT_EQ(vram, expected);
    EXPECT_EQ(m68k_regs.a[0], a + 0x100);
    EXPECT_EQ(m68k_regs.d[0], 0x12340000u);
}

TEST_F(TileMaps, AddLayerStepAddsToTheChosenWord) {
    // 0x7FF0 + 0x0020 = 0x8010 changes the sign but does not leave 16 bits, hence V and N without
    // C. The high half of D0 must play no part.
    m68k_write16(0x1013D2, 0x7FF0);
    m68k_regs.d[0] = 0xFFFF0020;
    m68k_regs.d[1] = 0x00000008;
    ASSERT_TRUE(run_at(0x04FB6C)) << "the jump entry reaches the same routine";
    EXPECT_EQ(ram16(0x1013D2), 0x8010);
    EXPECT_EQ(m68k_regs.a[0], 0x1013D2u);
    EXPECT_EQ(m68k_regs.v, 1) << "signed overflow of ADD.W";
    EXPECT_EQ(m68k_regs.n, 1);
    EXPECT_EQ(m68k_regs.c, 0);
    // Offset 8 reached 0x1013D2, so offsets count from 0x1013CA and -2 gives 0x1013C8. D0 still
    // holds 0x0020 from the first call, which makes the sum 0x21.
    m68k_regs.d[1] = 0xFFFE;  // sign-extended: the word before the steps
    m68k_write16(0x1013C8, 1);
    ASSERT_TRUE(run_routine(&game::add_layer_step));
    EXPECT_EQ(ram16(0x1013C8), 0x21);
}

}  // namespace
