// Playfield area tests, player queries and the group actions on players.
#include <gtest/gtest.h>

#include <initializer_list>

#include "game/library/area_tests.routines.h"
#include "runtime/kit.h"
#include "tests/support/fixture.h"

namespace {

using fixture::MachineTest;

// Runs 68000 library routines on an emulated machine and checks the registers, flags and RAM they
// leave behind. A test pokes its inputs into RAM, ROM or the register file, starts the code
// through run_routine or run_at, and reads the answer back; the area tests answer in the carry
// flag, set for outside. The object under test sits at kObject, with its axis A word at +2 and
// axis B at +4. RAM and registers carry over between loop passes, so a pass writes its own inputs
// again before the run.
constexpr uint32_t kObject = 0x104000;
// The two player records lie 0x50 bytes apart. The tests below touch the state byte at +0, the
// byte at +1, the axis B word at +4 and a byte at +62.
constexpr uint32_t kPlayer1 = 0x10270A;
constexpr uint32_t kPlayer2 = 0x10275A;

class AreaTests : public MachineTest {
protected:
    // Points A6 at the object as well as writing its position, because the routines find the
    // object through that register.
    void place(uint16_t axis_a, uint16_t axis_b) {
        m68k_regs.a[6] = kObject;
        poke16(kObject + 2, axis_a);
        poke16(kObject + 4, axis_b);
    }
};

TEST_F(AreaTests, BoundariesOfEveryTest) {
    struct Case {
        GameRoutine test;
        const char* name;
        uint16_t axis_a, axis_b, pan;
        bool outside;
    };
    // Positions are 16-bit and a window may run through zero. The margin test on axis B is inside
    // from 0xF800 up to 0x43FF, so 0x0000 is inside while both 0xF7FF and 0x4400 are outside.
    const Case cases[] = {
        {&game::outside_a_band_test, "band", 0x1BFF, 0, 0, true},
        {&game::outside_a_band_test, "band", 0x1C00, 0, 0, false},
        {&game::outside_a_band_test, "band", 0x4FFF, 0, 0, false},
        {&game::outside_a_band_test, "band", 0x5000, 0, 0, true},
        {&game::outside_a_band_test_wide, "band wide", 0x0BFF, 0, 0, true},
        {&game::outside_a_band_test_wide, "band wide", 0x0C00, 0, 0, false},
        {&game::outside_box_test, "box", 0x2000, 0x01FF, 0, true},
        {&game::outside_box_test, "box", 0x2000, 0x0200, 0, false},
        {&game::outside_box_test, "box", 0x2000, 0x39FF, 0, false},
        {&game::outside_box_test, "box", 0x2000, 0x3A00, 0, true},
        {&game::outside_box_test, "box", 0x1BFF, 0x2000, 0, true},
        {&game::outside_margin_test, "margin", 0x0000, 0xF800, 0, false},
        {&game::outside_margin_test, "margin", 0x0000, 0xF7FF, 0, true},
        {&game::outside_margin_test, "margin", 0x0000, 0x4400, 0, true},
        {&game::outside_margin_test, "margin", 0x5BFF, 0x0000, 0, false},
        {&game::outside_margin_test, "margin", 0x5C00, 0x0000, 0, true},
        {&game::outside_view_test, "view", 0xF800, 0x0000, 0, false},
        {&game::outside_view_test, "view", 0xF7FF, 0x0000, 0, true},
        {&game::outside_view_test, "view", 0x0000, 0x59FF, 0, false},
        {&game::outside_view_test, "view", 0x0000, 0x5A00, 0, true},
        {&game::outside_view_test, "view", 0x0000, 0x5A00, 0xFF00, false},  // the pan moves the window
        {&game::outside_view_test_tight, "tight", 0x0000, 0xF200, 0, false},
        {&game::outside_view_test_tight, "tight", 0x0000, 0xF1FF, 0, true},
        {&game::outside_view_test_tight, "tight", 0x53FF, 0x0000, 0, false},
        {&game::outside_view_test_tight, "tight", 0x5400, 0x0000, 0, true},
        {&game::outside_view_test_wide, "wide", 0xEC00, 0x0000, 0, false},
        {&game::outside_view_test_wide, "wide", 0xEBFF, 0x0000, 0, true},
        {&game::outside_view_test_wide, "wide", 0x0000, 0x69FF, 0, false},
        {&game::outside_view_test_wide, "wide", 0x0000, 0x6A00, 0, true},
        {&game::outside_view_test_wide, "wide", 0x0000, 0xD200, 0, false},
    };
    for (const Case& c : cases) {
        place(c.axis_a, c.axis_b);
        // Written for the tests without a pan too, so a pan left by an earlier row cannot shift a
        // later one.
        poke16(0x10DD20, c.pan);
        // A marker value: the routine must hand D3 back unchanged in all 32 bits.
        m68k_regs.d[3] = 0x33333333;
        ASSERT_TRUE(run_routine(c.test));
        EXPECT_EQ(m68k_regs.c, c.outside ? 1 : 0) << c.name << " A=" << std::hex << c.axis_a << " B=" << c.axis_b;
        // The result has to be in X as well as in C, as 68000 arithmetic and shifts leave it.
        EXPECT_EQ(m68k_regs.x, m68k_regs.c) << c.name;
        EXPECT_EQ(m68k_regs.d[3], 0x33333333u);
    }
}

TEST_F(AreaTests, BothEndsOfEveryRangeInsideAndOutsideByOne) {
    // Each row is one range of one test: its first and last inside values,
    // with the other axis held at a point inside its own range. The pan
    // shifts axis B's window of the view tests.
    struct Range {
        GameRoutine test;
        const char* name;
        bool axis_b;
        uint16_t first, last;
        // Must be inside its own range, or the carry would be set whatever the probed axis holds.
        uint16_t other;  // the other axis
        uint16_t pan;
    };
    // The window moves against the pan. With pan 0xFD00, which is -0x300, the view range 0xE200 to
    // 0x59FF becomes 0xE500 to 0x5CFF; with pan 0x0200 the tight range 0xF200 to 0x49FF becomes
    // 0xF000 to 0x47FF.
    const Range ranges[] = {
        {&game::outside_box_test, "box", true, 0x0200, 0x39FF, 0x3000, 0},
        {&game::outside_box_test, "box", false, 0x1C00, 0x4FFF, 0x2000, 0},
        {&game::outside_a_band_test, "band", false, 0x1C00, 0x4FFF, 0, 0},
        {&game::outside_a_band_test_wide, "band wide", false, 0x0C00, 0x4FFF, 0, 0},
        {&game::outside_margin_test, "margin", true, 0xF800, 0x43FF, 0x2000, 0},
        {&game::outside_margin_test, "margin", false, 0xF800, 0x5BFF, 0x2000, 0},
        {&game::outside_view_test, "view", true, 0xE200, 0x59FF, 0x2000, 0},
        {&game::outside_view_test, "view", true, 0xE500, 0x5CFF, 0x2000, 0xFD00},
        {&game::outside_view_test, "view", false, 0xF800, 0x5FFF, 0x2000, 0},
        {&game::outside_view_test_tight, "tight", true, 0xF200, 0x49FF, 0x2000, 0},
        {&game::outside_view_test_tight, "tight", true, 0xF000, 0x47FF, 0x2000, 0x0200},
        {&game::outside_view_test_tight, "tight", false, 0xFC00, 0x53FF, 0x2000, 0},
        {&game::outside_view_test_wide, "wide", true, 0xD200, 0x69FF, 0x2000, 0},
        {&game::outside_view_test_wide, "wide", true, 0xD500, 0x6CFF, 0x2000, 0xFD00},
        {&game::outside_view_test_wide, "wide", false, 0xEC00, 0x67FF, 0x2000, 0},
    };
    for (const Range& r : ranges) {
        // Four probes pin both edges. For first 0x0200 and last 0x39FF they are 0x01FF outside,
        // 0x0200 and 0x39FF inside, and 0x3A00 outside. The casts are needed because the
        // arithmetic is done in int, which braces will not narrow to uint16_t.
        const struct {
            uint16_t value;
            bool outside;
        } probes[] = {{static_cast<uint16_t>(r.first - 1), true},
                      {r.first, false},
                      {r.last, false},
                      {static_cast<uint16_t>(r.last + 1), true}};
        for (const auto& p : probes) {
            if (r.axis_b) place(r.other, p.value);
            else place(p.value, r.other);
            poke16(0x10DD20, r.pan);
            ASSERT_TRUE(run_routine(r.test));
            EXPECT_EQ(m68k_regs.c, p.outside ? 1 : 0)
                << r.name << (r.axis_b ? " B=" : " A=") << std::hex << p.value << " pan " << r.pan;
        }
    }
}

// Axis A at 0x7000 is past the wide window's last inside value, 0x67FF, so the answer is known
// before axis B matters. The early exit shows in two ways: D1 keeps its marker, and no bus access
// goes to the axis B word.
TEST_F(AreaTests, WideViewTestSkipsAxisBWhenAxisAFails) {
    place(0x7000, 0x1234);
    m68k_regs.d[1] = 0xCAFEBABE;
    // Created after place(), so that the accesses examined below are those of the routine.
    fixture::BusRecorder rec;
    ASSERT_TRUE(run_routine(&game::outside_view_test_wide));
    EXPECT_EQ(m68k_regs.c, 1);
    EXPECT_EQ(m68k_regs.d[1], 0xCAFEBABEu);
    for (const auto& a : rec.accesses()) EXPECT_NE(a.address, kObject + 4) << "axis B was read";
}

// A cell is 0x400 units wide, so the column is axis A / 0x400 and the row axis B / 0x400, both
// after adding the scroll and both modulo 32. A row holds 32 cells of 4 bytes, hence the stride of
// 0x80.
TEST_F(AreaTests, TilemapCellUnderAPoint) {
    rom_long(0x05217E + 4, 0x600000);  // layer 1's map
    struct Case {
        uint16_t axis_a, axis_b, scroll_a, scroll_b;
        int row, column;
    };
    // Traced through the second case: axis A 0x0400 gives column 1 and axis B 0x0C00 gives row 3,
    // so the cell is at 0x600000 + 3 * 0x80 + 1 * 4 = 0x600184.
    const Case cases[] = {
        {0x0000, 0x0000, 0, 0, 0, 0},   {0x0400, 0x0C00, 0, 0, 3, 1},  // 16 pixels of 64 units per cell
        {0x8000, 0x0000, 0, 0, 0, 0},                                  // the map wraps every 512 pixels
        {0x0000, 0x0000, 16, 32, 2, 1},                                // scroll in whole pixels
        {0x7FFF, 0x7FFF, 0, 0, 31, 31},
    };
    for (const Case& c : cases) {
        m68k_write16(0x600000 + static_cast<uint32_t>(c.row) * 0x80 + static_cast<uint32_t>(c.column) * 4, 0xABCD);
        m68k_write16(0x600002 + static_cast<uint32_t>(c.row) * 0x80 + static_cast<uint32_t>(c.column) * 4, 0x1237);
        poke16(0x1013BE + 4, c.scroll_a);
        poke16(0x1013C0 + 4, c.scroll_b);
        // D0 is a byte offset, not a layer number: 4 picks the second long of the map pointer
        // table and the scroll words at +4.
        m68k_regs.d[0] = 4;
        // The high words are filler that must come back untouched, as the checks on D1 and D2
        // after the call show.
        m68k_regs.d[1] = 0x11110000u | c.axis_a;
        m68k_regs.d[2] = 0x22220000u | c.axis_b;
        ASSERT_TRUE(run_routine(&game::tilemap_cell_at));
        // The cell's first word arrives in the high half. The second was stored as 0x1237 and
        // comes back as 0x1234, so its two lowest bits are masked off.
        EXPECT_EQ(m68k_regs.d[0], 0xABCD1234u) << c.row << "," << c.column;
        EXPECT_EQ(m68k_regs.d[1], 0x11110000u | c.axis_a);
        EXPECT_EQ(m68k_regs.d[2], 0x22220000u | c.axis_b);
        EXPECT_EQ(m68k_regs.v | m68k_regs.c, 0);
        // Clears the cell again, because several cases share row 0, column 0 and could otherwise
        // pass on a value left by an earlier one.
        m68k_write32(0x600000 + static_cast<uint32_t>(c.row) * 0x80 + static_cast<uint32_t>(c.column) * 4, 0);
    }
}

// A player counts when bit 7 of the state byte is set and bit 0 is clear. The mask form gives
// player 1 the value 1 and player 2 the value 2; the other form gives them 0x10 and 0x08.
TEST_F(AreaTests, PlayersInPlay) {
    struct Case {
        uint16_t p1, p2;
        uint32_t mask, bits;
    };
    const Case cases[] = {
        {0x0000, 0x0000, 0, 0x00}, {0x8000, 0x0000, 1, 0x10},
        {0x8000, 0x8000, 3, 0x18}, {0x8100, 0x8000, 2, 0x08},  // live but out of play
        {0x0100, 0x8000, 2, 0x08},
    };
    for (const Case& c : cases) {
        poke16(kPlayer1, c.p1);
        poke16(kPlayer2, c.p2);
        m68k_regs.d[1] = 0xFFFFFFFF;
        ASSERT_TRUE(run_routine(&game::live_player_mask));
        EXPECT_EQ(m68k_regs.d[0], c.mask) << std::hex << c.p1 << " " << c.p2;
        // The mask routine leaves player 2's state byte in the low byte of D1 and keeps the upper
        // 24 bits, while live_player_bits below must leave the whole register alone.
        EXPECT_EQ(m68k_regs.d[1], 0xFFFFFF00u | (c.p2 >> 8));
        m68k_regs.d[1] = 0x12345678;
        ASSERT_TRUE(run_routine(&game::live_player_bits));
        EXPECT_EQ(m68k_regs.d[0], c.bits) << std::hex << c.p1 << " " << c.p2;
        EXPECT_EQ(m68k_regs.d[1], 0x12345678u);
    }
}

// The two routines select differently. The first writes 0xFF at +62 of the player in play and
// skips the other; the second sets bit 5 of the state byte, and goes by bit 7 of byte +1 rather
// than by whether the player is in play.
TEST_F(AreaTests, GroupActionsOnPlayers) {
    poke16(kPlayer1, 0x8000);
    poke16(kPlayer2, 0x0100);  // out of play, byte +1 bit 7 clear: marked too
    ASSERT_TRUE(run_routine(&game::m68k_0525FC));
    EXPECT_EQ(ram8(kPlayer1 + 62), 0xFF);
    EXPECT_EQ(ram8(kPlayer2 + 62), 0x00);
    ASSERT_TRUE(run_routine(&game::m68k_052640));
    EXPECT_EQ(ram8(kPlayer1), 0xA0);
    EXPECT_EQ(ram8(kPlayer2), 0x21);
    EXPECT_EQ(ram8(0x102408) & 1, 1);
    EXPECT_EQ(ram16(0x10DD28), 1);
    // Rewriting the word also removes the bit 5 set by the first run, so a final 0x01 proves that
    // the second run did not add it.
    poke16(kPlayer2, 0x0180);  // byte +1 bit 7 set: not marked
    ASSERT_TRUE(run_routine(&game::m68k_052640));
    EXPECT_EQ(ram8(kPlayer2), 0x01);
}

// The walk covers 80 records of 32 bytes, so flags are planted in the first and the last to check
// both ends. Bit 5 is the flag; bit 7 is not required, as record 79 with 0x20 shows.
TEST_F(AreaTests, HitAllFlaggedRecords) {
    poke16(kPlayer1, 0x8000);
    poke16(kPlayer2, 0x8000);
    const uint32_t pool = 0x10449C;
    poke8(pool + 0 * 32, 0xA0);
    poke8(pool + 79 * 32, 0x20);
    poke8(pool + 5 * 32, 0x80);  // not flagged
    poke16(pool + 5 * 32 + 24, 7);
    ASSERT_TRUE(run_routine(&game::hit_all_flagged_records));
    // A hit sets bits 3 and 4 and keeps the rest: 0xA0 becomes 0xB8, and 0x20 becomes 0x38. The
    // word at +24 ends as 0xFFFF.
    EXPECT_EQ(ram8(pool), 0xB8);
    EXPECT_EQ(ram16(pool + 24), 0xFFFF);
    EXPECT_EQ(ram8(pool + 79 * 32), 0x38);
    EXPECT_EQ(ram8(pool + 5 * 32), 0x80);
    EXPECT_EQ(ram16(pool + 5 * 32 + 24), 7);
    // A0 stops just past record 79 and the low word of D3 at -1, so the loop did not end early.
    EXPECT_EQ(m68k_regs.a[0], pool + 80 * 32);
    EXPECT_EQ(m68k_regs.d[3] & 0xFFFF, 0xFFFFu);
}

TEST_F(AreaTests, StickWithoutDirectionStopsTheObject) {
    // Fills all 16 table entries with 0xFF, the value for no direction, so the result does not
    // hang on which entry the stick word selects.
    for (uint32_t i = 0; i < 16; ++i) rom_byte(0x0526E2 + i, 0xFF);
    place(0x1000, 0x1000);
    poke16(0x101256, 0x0000);
    m68k_regs.d[2] = 0x12345678;
    m68k_regs.d[3] = 0x9ABCDEF0;
    ASSERT_TRUE(run_routine(&game::move_object_by_p2_stick));
    EXPECT_EQ(ram8(kObject + 27), 0x40);
    EXPECT_EQ(m68k_regs.d[2], 0u);
    // D3 loses just its low word, whereas D2 is cleared as a long.
    EXPECT_EQ(m68k_regs.d[3], 0x9ABC0000u);
    EXPECT_EQ(ccr() & 0x0F, 0x04) << "N=0 Z=1 V=0 C=0";
}

// The byte at A5 + 3 selects the player: 0 for player 1, 1 for player 2. An object on that
// player's side of axis B is reflected to 0x3C00 - B, so 0x0800 becomes 0x3400 and 0x3000 becomes
// 0x0C00. One already on the far side keeps its position.
TEST_F(AreaTests, PlaceOppositeTheTargetPlayer) {
    struct Case {
        bool player2;
        uint16_t player_b, object_b, expected_b;
        bool carry;
    };
    const Case cases[] = {
        {false, 0x1000, 0x0800, 0x3400, false},  // object on the player's side: mirrored
        {false, 0x1000, 0x3000, 0x3000, false},  // already opposite
        {true, 0x3000, 0x3000, 0x0C00, true},
        {true, 0x3000, 0x0800, 0x0800, true},
    };
    for (const Case& c : cases) {
        m68k_regs.a[5] = 0x100002;
        poke8(0x100005, c.player2 ? 1 : 0);
        poke16((c.player2 ? kPlayer2 : kPlayer1) + 4, c.player_b);
        place(0x1000, c.object_b);
        ASSERT_TRUE(run_routine(&game::place_opposite_player));
        EXPECT_EQ(ram16(kObject + 4), c.expected_b) << std::hex << c.player_b << " " << c.object_b;
        EXPECT_EQ(m68k_regs.c, c.carry ? 1 : 0) << std::hex << c.player_b << " " << c.object_b;
    }
}

}  // namespace

namespace {

TEST_F(AreaTests, BulletJumpEntriesFireAPlainBullet) {
    // Template 0 at 0x060000: state 0x8101, speed 3. Each entry fires one
    // bullet with a 64-step direction into the next free record.
    constexpr uint32_t kTable = 0x106E5C;
    // Entry 0 of the template pointer table, which D0 = 0 selects below.
    rom_long(0x04C448, 0x060000);
    rom_words(0x060000, {0x8101, 0, 0, 0, 0, 0x0101, 3});
    uint32_t n = 0;
    for (uint32_t entry : {0x0524CAu, 0x0524E2u, 0x0524EEu}) {
        m68k_regs.d[0] = 0;
        // A different direction per entry point, 0x10, 0x11 and 0x12, so a bullet cannot be
        // mistaken for its neighbour's.
        m68k_regs.d[1] = 0x10 + n;
        m68k_regs.d[2] = 0x20003000;
        m68k_regs.d[3] = 0;
        EXPECT_TRUE(run_at(entry)) << std::hex << entry;
        // Earlier bullets stay live, so the next one must land 64 bytes further on. The increment
        // happens here, which is why the direction check below subtracts 1 from n.
        uint32_t record = kTable + 64 * n++;
        EXPECT_EQ(ram16(record), 0x8101) << std::hex << entry << ": no 256-step bit";
        EXPECT_EQ(ram32(record + 2), 0x20003000u) << std::hex << entry;
        EXPECT_EQ(ram8(record + 27), 0x10 + n - 1) << std::hex << entry;
    }
}

}  // namespace
