// The score pop-up pool: spawning from the two template tables, and the
// per-frame life of a pop-up: growing in, holding while it flashes or
// cycles its codes, shrinking away and freeing itself, drawn straight into
// the main sprite list.
#include "game/library/effect_records.h"
#include "game/library/score_popups.routines.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;

// Runs the two spawn routines and the per-frame update against emulated registers and memory, then
// checks the words they leave. The spawn tests pass a position in D2 and a count in D3 and read
// the new record back; the update tests write a record with popup(), run the update and compare
// the record and the sprite entries. The 12-word record and the sprite write pointer are the
// shared state. drawn() and entry() measure from kList, so a test that runs several frames puts
// the pointer back there before each run.
constexpr uint32_t kPool = 0x10D0BC;
constexpr uint32_t kList = 0x404100;
constexpr uint32_t kTemplate = 0x060000;
constexpr uint32_t kTemplateMult = 0x060100;
constexpr uint32_t kTask = 0x100002 + 64 * 9;
constexpr uint32_t kPart = 0x10449C;

uint32_t rec(uint32_t n) { return game::popup::record(n); }

class ScorePopups : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
        // The filler shows which words the update writes: the eighth word of a sprite entry is
        // expected to still read 0xEEEE afterwards.
        for (uint32_t a = kList; a < kList + 0x400; a += 2) set16(a, 0xEEEE);
        set32(game::ram_sprite_write_ptr, kList);
        // Template 3 of each table: word +0, offsets, attribute/code, size/zoom,
        // flags/style/second code, hold time.
        rom_long(0x049476 + 2 * 4, kTemplate);
        // Count 3 selects table entry 2, so the table is indexed by count minus one. The ten
        // template words become twelve in the record, because the position from D2 goes in after
        // the first word.
        rom_words(kTemplate, {0x8000, 0x0100, 0x0200, 0x0530, 0x9000, 0x0202, 0x0040, 0x0200, 0x9100, 0x0005});
        rom_long(0x049504 + 2 * 4, kTemplateMult);
        rom_words(kTemplateMult, {0x8001, 0x0300, 0x0400, 0x0630, 0x9548, 0x0101, 0x0080, 0x0001, 0x954C, 0x0007});
        m68k_regs.a[5] = kTask;
        m68k_regs.a[6] = kPart;
        // The halves land separately in the record: 0x2300 at +2 for axis A and 0x4500 at +4 for
        // axis B.
        m68k_regs.d[2] = 0x23004500;
        // Only the low word is the count. The upper half holds junk so that a routine reading the
        // full long would pick a wrong template.
        m68k_regs.d[3] = 0xD3D30003;
    }
    size_t drawn() const { return (ram32(game::ram_sprite_write_ptr) - kList) / 16; }
    std::vector<uint16_t> entry(size_t n) const { return ram_words(kList + 16 * static_cast<uint32_t>(n), 8); }
    // One live record with the given zoom, hold, flags and style.
    void popup(uint32_t n, uint16_t zoom, uint16_t hold, uint8_t flags, uint8_t style, uint16_t code = 0x9000) {
        set_words(rec(n), {0x8000, 0x2000, 0x3000, 0x0010, 0x0020, 0x0530, code, 0x0202, zoom,
                           static_cast<uint16_t>(flags << 8 | style), 0x9100, hold});
    }
};

TEST_F(ScorePopups, SpawnCopiesTheTemplateOfTheCountIntoTheFirstFreeRecord) {
    struct Case {
        const char* what;
        GameRoutine routine;
        uint8_t task_flags, part_state;
        std::vector<uint16_t> record;
    };
    const Case cases[] = {
        {"plain",
         &game::score_popup_spawn,
         0x00,
         0xFF,
         {0x8000, 0x2300, 0x4500, 0x0100, 0x0200, 0x0530, 0x9000, 0x0202, 0x0040, 0x0200, 0x9100, 0x0005}},
        {"plain, enemy on layer 0",
         &game::score_popup_spawn,
         0x01,
         0x00,
         {0x8000, 0x2300, 0x4500, 0x0100, 0x0200, 0x0530, 0x9000, 0x0202, 0x0040, 0x0100, 0x9100, 0x0005}},
        {"multiplier",
         &game::score_popup_spawn_mult,
         0xFF,
         0x00,
         {0x8001, 0x2300, 0x4500, 0x0300, 0x0400, 0x0630, 0x9548, 0x0101, 0x0080, 0x0201, 0x954C, 0x0007}},
        {"multiplier, part on layer 0",
         &game::score_popup_spawn_mult,
         0x00,
         0x20,
         {0x8001, 0x2300, 0x4500, 0x0300, 0x0400, 0x0630, 0x9548, 0x0101, 0x0080, 0x0301, 0x954C, 0x0007}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 0x7FFF has each bit but 15 set, so record 2 is taken only if bit 15 alone marks a live
        // record. Refilling the pool per case also frees the record that the previous case used.
        for (uint32_t n = 0; n < 30; ++n) set16(rec(n), n < 2 ? 0x8000 : 0x7FFF);  // records 0-1 live
        // The plain spawn takes its layer flag from this task byte and the multiplier spawn from
        // the part's first byte. Each case gives the source that should be ignored a contrary
        // value, so reading the wrong one changes word +18.
        set8(kTask + 13, c.task_flags);
        set8(kPart, c.part_state);
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(c.routine));
        EXPECT_EQ(ram_words(rec(2), 12), c.record);
        EXPECT_EQ(ram16(rec(3)), 0x7FFF);
        expect_kept(before);
    }
}

TEST_F(ScorePopups, NoPopupForACountOfZeroOrAFullPool) {
    for (GameRoutine r : {&game::score_popup_spawn, &game::score_popup_spawn_mult}) {
        for (bool full : {false, true}) {
            for (uint32_t n = 0; n < 30; ++n) set16(rec(n), full ? 0x8000 : 0);
            // One reason to refuse is tested at a time: a valid count with no free record, or an
            // empty pool with a count of zero. The zero keeps 0xD3D3 above it, so the test for
            // zero must look at the low word.
            m68k_regs.d[3] = full ? 3 : 0xD3D30000;
            Regs before = snapshot();
            fixture::BusRecorder bus;
            ASSERT_TRUE(run_routine(r));
            EXPECT_TRUE(writes_outside_stack(bus).empty()) << "full " << full;
            expect_kept(before);
        }
    }
}

TEST_F(ScorePopups, APopupGrowsHoldsShrinksAndFreesItself) {
    popup(4, 0x0040, 3, 0x00, 0);
    set16(game::ram_pan_step, 0x0008);
    // The colour flips only when the counter is a multiple of four, so holding it at 1 keeps the
    // attribute steady.
    set16(game::ram_frame_counter, 1);  // no flash
    std::vector<uint16_t> zooms;
    int frames = 0;
    while (ram16(rec(4)) & 0x8000) {
        // Stops the loop if the record is never freed.
        ASSERT_LT(++frames, 100);
        set32(game::ram_sprite_write_ptr, kList);
        ASSERT_TRUE(run_routine(&game::score_popups_update));
        // Read even after the record is freed, which works because freeing leaves the zoom word in
        // place; the last value is therefore 0xFFF0, the step below zero.
        zooms.push_back(ram16(rec(4) + 16));
        if (ram16(rec(4)) & 0x8000) {
            EXPECT_EQ(drawn(), 2u) << "frame " << frames;
        } else {
            EXPECT_EQ(drawn(), 0u) << "freed without a sprite";
        }
    }
    // 12 frames up to 0x100, held for 3 frames from the 13th, 16 frames down
    // to 0 (still drawn), freed on the 32nd.
    std::vector<uint16_t> want;
    for (uint16_t z = 0x50; z <= 0x100; z += 0x10) want.push_back(z);
    want.insert(want.end(), {0x100, 0x100, 0x100});
    // The index is a signed int because an unsigned one would wrap past 0 and the loop would not
    // end.
    for (int z = 0xF0; z >= 0; z -= 0x10) want.push_back(static_cast<uint16_t>(z));
    want.push_back(0xFFF0);
    EXPECT_EQ(zooms, want);
    EXPECT_EQ(ram16(rec(4) + 4), 0x3000 - 32 * 8) << "panned every frame";
    EXPECT_EQ(ram16(rec(4) + 2), 0x2000) << "not on layer 0";
}

TEST_F(ScorePopups, TheFlashingStyleDrawsAPairAndFlipsItsColourEveryFourthFrame) {
    popup(0, 0x0100, 100, 0x01, 0);
    popup(1, 0x0040, 0, 0x00, 0);  // free: never touched
    set16(rec(1), 0x7FFF);
    // Flag bit 0 ties the pop-up to layer 0. Of the step 0x0123 only 0x0100 is applied, the low
    // byte being a fraction, so axis A goes from 0x2000 to 0x1800 in eight frames.
    set16(game::ram_layer_steps, 0x0123);
    set16(game::ram_pan_step, 0x0010);
    for (uint16_t counter = 0; counter < 8; ++counter) {
        SCOPED_TRACE(testing::Message() << "frame counter " << counter);
        set16(game::ram_frame_counter, counter);
        uint16_t attr = ram16(rec(0) + 10);
        set32(game::ram_sprite_write_ptr, kList);
        ASSERT_TRUE(run_routine(&game::score_popups_update));
        // Counters 0 and 4 flip the attribute: 0x0530 becomes 0x0930 and then 0x0530 again.
        const uint16_t want_attr = (counter % 4 == 0) ? attr ^ 0x0C00 : attr;
        EXPECT_EQ(ram16(rec(0) + 10), want_attr);
        EXPECT_EQ(ram16(rec(0) + 22), 99 - counter);
        // Taken after the update, since the sprites are placed from the position already moved in
        // this frame.
        const uint16_t a = ram16(rec(0) + 2), b = ram16(rec(0) + 4);
        ASSERT_EQ(drawn(), 2u);
        EXPECT_EQ(entry(0), (std::vector<uint16_t>{static_cast<uint16_t>(a + 0x10), static_cast<uint16_t>(b + 0x20),
                                                   want_attr, 0x9000, 0x0100, 0x0100, 0x0202, 0xEEEE}));
        // The second sprite ignores the record's offsets and size: it sits at fixed distances from
        // the position, uses the code in word +20 and has size 0x0101.
        EXPECT_EQ(entry(1), (std::vector<uint16_t>{static_cast<uint16_t>(a - 0x200), static_cast<uint16_t>(b - 0x440),
                                                   want_attr, 0x9100, 0x0100, 0x0100, 0x0101, 0xEEEE}));
    }
    EXPECT_EQ(ram16(rec(0) + 2), 0x2000 - 8 * 0x0100) << "layer 0's whole pixels each frame";
    EXPECT_EQ(ram16(rec(0) + 4), 0x3000 - 8 * 0x0010);
    EXPECT_EQ(ram_words(rec(1), 12)[1], 0x2000) << "free records are skipped";
}

TEST_F(ScorePopups, TheAnimatedStylesStepTheirCodesOnAlternateFrames) {
    struct Case {
        const char* what;
        uint8_t flags;
        uint16_t code;
        std::vector<uint16_t> codes;  // word +12 after each of six frames, parity 0 on even frames
        bool pair;
    };
    // The multiplier steps by 1 and wraps from 0x954B to 0x9548; the plain style steps by 4 and
    // wraps from 0x97AB to 0x9797. Both starting codes are one step before the last, so the wrap
    // falls within six frames. Flag bit 1 adds the second sprite.
    const Case cases[] = {
        {"multiplier", 0x02, 0x954A, {0x954B, 0x954B, 0x9548, 0x9548, 0x9549, 0x9549}, true},
        {"plain", 0x00, 0x97A7, {0x97AB, 0x97AB, 0x9797, 0x9797, 0x979B, 0x979B}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_machine();
        popup(0, 0x0100, 50, c.flags, 1, c.code);
        for (size_t f = 0; f < c.codes.size(); ++f) {
            set16(game::ram_frame_parity, f % 2);
            set32(game::ram_sprite_write_ptr, kList);
            ASSERT_TRUE(run_routine(&game::score_popups_update));
            EXPECT_EQ(ram16(rec(0) + 12), c.codes[f]) << "frame " << f;
            EXPECT_EQ(ram16(rec(0) + 22), 49 - f) << "the hold counts every frame";
            ASSERT_EQ(drawn(), c.pair ? 2u : 1u);
            EXPECT_EQ(entry(0)[3], c.codes[f]);
            if (c.pair) {
                // The second code is rewritten from the first, so the 0x9100 set by popup() does
                // not survive.
                EXPECT_EQ(ram16(rec(0) + 20), c.codes[f] + 4);
                EXPECT_EQ(entry(1)[0], 0x2000 - 0x280);
                EXPECT_EQ(entry(1)[1], 0x3000 - 0x600);
                EXPECT_EQ(entry(1)[3], c.codes[f] + 4);
            }
        }
    }
}

TEST_F(ScorePopups, ShrinkingDrawsThePairWhateverTheStyleAndFreesBelowZero) {
    struct Case {
        uint16_t zoom;
        uint8_t flags, style;
        size_t drawn;
    };
    // A hold of 0 means shrinking, even at a small zoom. From 0x0010 the zoom reaches 0 and is
    // still drawn; from 0x0008 it goes below zero and the record is freed undrawn.
    const Case cases[] = {{0x0010, 0x00, 1, 2}, {0x0010, 0x02, 1, 2}, {0x0008, 0x00, 0, 0}, {0x0100, 0x02, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "zoom " << c.zoom << " style " << int(c.style));
        fresh_machine();
        popup(0, c.zoom, 0, c.flags, c.style);
        ASSERT_TRUE(run_routine(&game::score_popups_update));
        EXPECT_EQ(drawn(), c.drawn);
        EXPECT_EQ(ram16(rec(0)), c.drawn ? 0x8000 : 0);
        if (c.drawn) {
            EXPECT_EQ(entry(0)[4], c.zoom - 0x10);
            // These are the flashing style's distances, not the 0x280 and 0x600 that the animated
            // pair uses while holding.
            EXPECT_EQ(entry(1)[0], 0x2000 - 0x200);
            EXPECT_EQ(entry(1)[1], 0x3000 - 0x440);
        }
    }
}

}  // namespace
