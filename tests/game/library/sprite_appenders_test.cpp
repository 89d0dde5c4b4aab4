// The sprite appenders: plain and zoomed entries from objects and from
// registers into the main list and the two staged lists.
#include "game/library/sprite_appenders.routines.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;
using fixture::read_of;
using fixture::write_of;

// The two staged pointers start 0xE0 = 16 x 14 bytes into their filled areas, the main one 0x100 =
// 16 x 16, so there is filled memory on both sides of the entry under test.
constexpr uint32_t kObject = 0x104400;
constexpr uint32_t kMain = 0x404100;
constexpr uint32_t kStagedD0 = 0x40A0E0;
constexpr uint32_t kStagedD4 = 0x40D0E0;

// Centring offset of one axis: n x (0x200 - 2z), negated when flipped.
uint16_t centring(uint32_t tiles, uint32_t zoom, bool flip) {
    // For 2 tiles at zoom 0x80 this gives 2 x 0x100 = 0x0200, or 0xFE00 when flipped. Zoom 0x100
    // gives 0, and a larger zoom goes negative and wraps: 3 tiles at 0x140 give 0xFE80. The mask
    // keeps the sum in 16 bits, as in a sprite entry.
    uint32_t v = (tiles * (0x200 - 2 * zoom)) & 0xFFFF;
    return static_cast<uint16_t>(flip ? (0x10000 - v) & 0xFFFF : v);
}

class SpriteAppenders : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
        // The fill pattern marks words that nobody wrote; the expected entries end with 0xEEEE for
        // that reason.
        for (uint32_t a = 0x404000; a < 0x404400; a += 2) poke16(a, 0xEEEE);
        for (uint32_t a = 0x40A000; a < 0x40A200; a += 2) poke16(a, 0xEEEE);
        for (uint32_t a = 0x40D000; a < 0x40D200; a += 2) poke16(a, 0xEEEE);
        poke32(game::ram_sprite_write_ptr, kMain);
        poke32(game::ram_staged_ptr_d0, kStagedD0);
        poke32(game::ram_staged_ptr_d4, kStagedD4);
        // The multiplier slots of the zoomed object form: slot 0 doubles and
        // runs into slot 1, a return; the others branch to their code.
        rom_word(0x053018, 0x4E75);
        // Slots are two bytes apart, room for one short branch each. Entries 0 and 1 are unused
        // because those slots hold code, not branches. Slot 2 goes back to slot 0, since doubling
        // is the multiplication by 2.
        const uint32_t targets[16] = {0,        0,        0x053016, 0x053036, 0x05303E, 0x053046, 0x053052, 0x05305E,
                                      0x053066, 0x05306A, 0x053044, 0x053072, 0x053050, 0x05307A, 0x05305C, 0x053082};
        for (uint32_t k = 2; k < 16; ++k) rom_bra_s(0x053016 + 2 * k, targets[k]);
    }
    // Writes the record the object forms read, from +0 on: state, position A and B, offset A and
    // B, attribute, code and size. The size word therefore sits at +14, and A6 points at the
    // start.
    void object(uint16_t a, uint16_t b, uint16_t off_a, uint16_t off_b, uint16_t attr, uint16_t code, uint16_t size) {
        poke_words(kObject, {0x8000, a, b, off_a, off_b, attr, code, size});
        m68k_regs.a[6] = kObject;
    }
    // The upper halves hold a different mark in each register. The entries take only the low
    // words, and the marks let a register comparison notice an upper half that was changed.
    void regs(uint16_t a, uint16_t b, uint16_t attr, uint16_t code, uint16_t size) {
        m68k_regs.d[1] = 0xD1D10000u | a;
        m68k_regs.d[2] = 0xD2D20000u | b;
        m68k_regs.d[3] = 0xD3D30000u | attr;
        m68k_regs.d[4] = 0xD4D40000u | code;
        m68k_regs.d[5] = 0xD5D50000u | size;
    }
    std::vector<uint16_t> words(uint32_t at, int n) const {
        std::vector<uint16_t> w;
        for (int i = 0; i < n; ++i) w.push_back(ram16(at + 2 * static_cast<uint32_t>(i)));
        return w;
    }
};

TEST_F(SpriteAppenders, ObjectEntryIntoEachList) {
    struct Case {
        const char* name;
        GameRoutine routine;
        uint32_t ptr, at;
        bool staged;
    };
    // Each case writes to a list of its own, so the memory need not be reset between them; only
    // the registers are filled again.
    const Case cases[] = {
        {"main", &game::sprite_put_object, game::ram_sprite_write_ptr, kMain, false},
        {"staged d0", &game::sprite_put_object_staged_d0, game::ram_staged_ptr_d0, kStagedD0, true},
        {"staged d4", &game::sprite_put_object_staged_d4, game::ram_staged_ptr_d4, kStagedD4, true},
    };
    for (const Case& c : cases) {
        fill_registers();
        object(0x1000, 0x0800, 0xFC00, 0xFC00, 0x0010, 0x1234, 0x0101);
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(c.routine)) << c.name;
        // Position plus offset wraps at 16 bits, so 0xFC00 acts as -0x0400: 0x1000 becomes 0x0C00
        // and 0x0800 becomes 0x0400. The two words 0x0100 are the zoom of an unscaled sprite.
        std::vector<uint16_t> expect = {0x0C00, 0x0400, 0x0010, 0x1234, 0x0100, 0x0100, 0x0101, 0xEEEE};
        EXPECT_EQ(words(c.at, 8), expect) << c.name << ": word +14 is not written";
        if (c.staged) {
            // A staged entry is 14 bytes long, without the spare word of a main entry. Its
            // terminator is a zero long at +4 of the next entry, so every append has to write
            // beyond its own data.
            EXPECT_EQ(ram32(c.ptr), c.at + 14) << c.name;
            EXPECT_EQ(ram32(c.at + 14 + 4), 0u) << c.name << ": the next entry's terminator";
            EXPECT_EQ(m68k_regs.d[0], 0u) << c.name;
        } else {
            EXPECT_EQ(ram32(c.ptr), c.at + 16) << c.name;
        }
        EXPECT_EQ(m68k_regs.a[0], ram32(c.ptr)) << c.name;
        // A1 ends just past the size word, the last word read from the object.
        EXPECT_EQ(m68k_regs.a[1], kObject + 16) << c.name;
        expect_kept(before, {d0, a0, a1});
    }
}

TEST_F(SpriteAppenders, RegisterEntryIntoEachList) {
    struct Case {
        const char* name;
        uint32_t entry;
        uint32_t ptr, at;
        bool staged, keeps_a0;
    };
    // The entries are called by address, so that 0x052134, which has no routine name here, goes
    // through the same checks as the others.
    const Case cases[] = {
        {"sprite_put_regs", 0x0527D0, game::ram_sprite_write_ptr, kMain, false, false},
        {"sprite_put_regs_keep_a0", 0x0527F0, game::ram_sprite_write_ptr, kMain, false, true},
        {"entry 0x052134", 0x052134, game::ram_sprite_write_ptr, kMain, false, true},
        {"staged d0", 0x052B04, game::ram_staged_ptr_d0, kStagedD0, true, false},
        {"staged d0 keep a0", 0x052B26, game::ram_staged_ptr_d0, kStagedD0, true, true},
        {"staged d4", 0x052D8A, game::ram_staged_ptr_d4, kStagedD4, true, false},
        {"staged d4 keep a0", 0x052DAC, game::ram_staged_ptr_d4, kStagedD4, true, true},
    };
    for (const Case& c : cases) {
        // Several cases append to the same list; without a reset the second one would land behind
        // the first instead of at its expected address.
        fresh_machine();
        regs(0x1100, 0x2200, 0x3300, 0x4400, 0x0203);
        Regs before = snapshot();
        ASSERT_TRUE(run_at(c.entry)) << c.name;
        std::vector<uint16_t> expect = {0x1100, 0x2200, 0x3300, 0x4400, 0x0100, 0x0100, 0x0203, 0xEEEE};
        EXPECT_EQ(words(c.at, 8), expect) << c.name;
        uint32_t next = c.at + (c.staged ? 14 : 16);
        EXPECT_EQ(ram32(c.ptr), next) << c.name;
        if (c.staged) {
            EXPECT_EQ(ram32(next + 4), 0u) << c.name;
        }
        if (c.keeps_a0) {
            expect_kept(before, {});
        } else if (c.entry == 0x0527D0) {
            // Only this entry leaves its working values behind: the zoom in the low word of D6 and
            // the size in the low word of D7, both with the upper half untouched. The staged forms
            // that do not keep A0 change nothing else.
            EXPECT_EQ(m68k_regs.a[0], next);
            EXPECT_EQ(m68k_regs.d[6], (before.r[d6] & 0xFFFF0000u) | 0x0100);
            EXPECT_EQ(m68k_regs.d[7], (before.r[d7] & 0xFFFF0000u) | 0x0203);
            expect_kept(before, {a0, d6, d7});
        } else {
            EXPECT_EQ(m68k_regs.a[0], next) << c.name;
            expect_kept(before, {a0});
        }
    }
}

TEST_F(SpriteAppenders, StagedTerminatorIsClearedAsAClrLong) {
    // From here the next entry begins at 0x40D00E, which puts its terminator at 0x40D012.
    poke32(game::ram_staged_ptr_d4, 0x40D000);
    regs(1, 2, 3, 4, 0x0101);
    fixture::BusRecorder recorder;
    ASSERT_TRUE(run_routine(&game::sprite_put_regs_staged_d4));
    auto w = writes_outside_stack(recorder);
    ASSERT_GE(w.size(), 10u);
    const auto& acc = recorder.accesses();
    // The last four accesses before the RTS pop: read both words, write low then high.
    size_t n = acc.size();
    // A 68000 CLR reads its operand before writing it, so the fill pattern has to show up in two
    // reads first. The last two accesses, n - 2 and n - 1, are the return address being popped.
    EXPECT_EQ(acc[n - 6], read_of(0x40D012, 0xEEEE));
    EXPECT_EQ(acc[n - 5], read_of(0x40D014, 0xEEEE));
    EXPECT_EQ(acc[n - 4], write_of(0x40D014, 0));
    EXPECT_EQ(acc[n - 3], write_of(0x40D012, 0));
}

TEST_F(SpriteAppenders, StagedAppendWritesTheTerminatorEvenPastItsList) {
    // The last entry that fits before 0x40D000: the terminator lands in the other list.
    poke32(0x40D004, 0x12345678);
    // The entry fills 0x40CFF2 to 0x40CFFF and the pointer stops at 0x40D000, so the terminator
    // goes to 0x40D004. The value placed there beforehand makes the overwrite visible.
    poke32(game::ram_staged_ptr_d0, 0x40D000 - 14);
    object(0x1000, 0x2000, 0, 0, 0x0010, 0x0001, 0x0101);
    ASSERT_TRUE(run_routine(&game::sprite_put_object_staged_d0));
    EXPECT_EQ(ram32(game::ram_staged_ptr_d0), 0x40D000u);
    EXPECT_EQ(ram32(0x40D004), 0u);
}

// D6 holds the zoom of axis A in its high word and of axis B in its low word; the size word is
// split the same way by bytes. Attribute bit 3 flips axis A and bit 2 axis B, which turns the sign
// of that axis's shift.
TEST_F(SpriteAppenders, ZoomedRegisterFormsCentreTheSprite) {
    struct Form {
        const char* name;
        GameRoutine routine;
        uint32_t ptr, at;
        bool staged, keeps;
    };
    const Form forms[] = {
        {"regs_zoom", &game::sprite_put_regs_zoom, game::ram_sprite_write_ptr, kMain, false, false},
        {"regs_zoom_keep", &game::sprite_put_regs_zoom_keep, game::ram_sprite_write_ptr, kMain, false, true},
        {"regs_zoom_staged_d0", &game::sprite_put_regs_zoom_staged_d0, game::ram_staged_ptr_d0, kStagedD0, true, false},
        {"regs_zoom_staged_d4", &game::sprite_put_regs_zoom_staged_d4, game::ram_staged_ptr_d4, kStagedD4, true, false},
        {"regs_zoom_keep_staged_d4", &game::sprite_put_regs_zoom_keep_staged_d4, game::ram_staged_ptr_d4, kStagedD4,
         true, true},
    };
    struct Case {
        uint32_t zoom;
        uint16_t size, attr;
        uint16_t a, b;  // the entry's position
    };
    const Case cases[] = {
        {0x00800080, 0x0102, 0x0000, 0x1000 + 0x0100, 0x2000 + 0x0200},  // the documented example
        {0x00800080, 0x0102, 0x0008, 0x1000 - 0x0100, 0x2000 + 0x0200},  // flipped on axis A
        {0x01000100, 0x0305, 0x000C, 0x1000, 0x2000},                    // 1:1: no shift
        {0x00C00140, 0x0203, 0x0004, static_cast<uint16_t>(0x1000 + centring(2, 0xC0, false)),
         static_cast<uint16_t>(0x2000 + centring(3, 0x140, true))},
    };
    for (const Form& f : forms) {
        for (const Case& c : cases) {
            fresh_machine();
            regs(0x1000, 0x2000, c.attr, 0x4321, c.size);
            m68k_regs.d[6] = c.zoom;
            Regs before = snapshot();
            ASSERT_TRUE(run_routine(f.routine)) << f.name;
            std::vector<uint16_t> expect = {
                c.a,    c.b,   c.attr, 0x4321, static_cast<uint16_t>(c.zoom >> 16), static_cast<uint16_t>(c.zoom),
                c.size, 0xEEEE};
            EXPECT_EQ(words(f.at, 8), expect) << f.name << " size " << std::hex << c.size;
            uint32_t next = f.at + (f.staged ? 14 : 16);
            EXPECT_EQ(ram32(f.ptr), next) << f.name;
            if (f.staged) {
                EXPECT_EQ(ram32(next + 4), 0u) << f.name;
            }
            EXPECT_EQ(m68k_regs.d[6], c.zoom) << f.name;
            if (f.keeps) {
                expect_kept(before, {});
            } else {
                // The forms that do not keep registers leave the shifted position A in the upper
                // half of D5, above the size. D6 survives in every form, so a caller can reuse the
                // zoom.
                EXPECT_EQ(m68k_regs.d[5], (static_cast<uint32_t>(c.a) << 16) | c.size) << f.name;
                EXPECT_EQ(m68k_regs.a[0], next) << f.name;
                expect_kept(before, {d5, d7, a0});
            }
        }
    }
}

TEST_F(SpriteAppenders, ZoomedObjectFormsCentreTheSprite) {
    struct Form {
        const char* name;
        GameRoutine routine;
        uint32_t ptr, at;
        bool staged, keeps;
    };
    const Form forms[] = {
        {"object_zoom_keep", &game::sprite_put_object_zoom_keep, game::ram_sprite_write_ptr, kMain, false, true},
        {"object_zoom_staged_d0", &game::sprite_put_object_zoom_staged_d0, game::ram_staged_ptr_d0, kStagedD0, true,
         false},
        {"object_zoom_keep_staged_d0", &game::sprite_put_object_zoom_keep_staged_d0, game::ram_staged_ptr_d0, kStagedD0,
         true, true},
        {"object_zoom_staged_d4", &game::sprite_put_object_zoom_staged_d4, game::ram_staged_ptr_d4, kStagedD4, true,
         false},
        {"object_zoom", &game::sprite_put_object_zoom, game::ram_sprite_write_ptr, kMain, false, false},
    };
    struct Case {
        uint32_t zoom;
        uint16_t size, attr;
    };
    // The size bytes stay between 1 and 15, the range where the multiplier slots agree with
    // centring(); a zero byte has a test of its own.
    const Case cases[] = {
        {0x00800080, 0x0102, 0x3000}, {0x00800080, 0x0102, 0x3008}, {0x00400100, 0x0301, 0x3004},
        {0x00C00140, 0x020E, 0x300C}, {0x01000100, 0x0F0B, 0x3000},
    };
    for (const Form& f : forms) {
        for (const Case& c : cases) {
            fresh_machine();
            object(0x1800, 0x2400, 0xFF00, 0x0080, c.attr, 0x0777, c.size);
            m68k_regs.d[6] = c.zoom;
            Regs before = snapshot();
            ASSERT_TRUE(run_routine(f.routine)) << f.name;
            // The object's own offset is added before the centring shift. For size 0x020E, zoom
            // 0x00C00140 and both flips, A is 0x1700 - 0x0100 = 0x1600 and B is 0x2480 + 0x0700 =
            // 0x2B80.
            uint16_t a = static_cast<uint16_t>(0x1800 + 0xFF00 + centring(c.size >> 8, c.zoom >> 16, c.attr & 8));
            uint16_t b = static_cast<uint16_t>(0x2400 + 0x0080 + centring(c.size & 0xFF, c.zoom & 0xFFFF, c.attr & 4));
            std::vector<uint16_t> expect = {
                a,      b,     c.attr, 0x0777, static_cast<uint16_t>(c.zoom >> 16), static_cast<uint16_t>(c.zoom),
                c.size, 0xEEEE};
            EXPECT_EQ(words(f.at, 8), expect) << f.name << " size " << std::hex << c.size << " attr " << c.attr;
            uint32_t next = f.at + (f.staged ? 14 : 16);
            EXPECT_EQ(ram32(f.ptr), next) << f.name;
            if (f.staged) {
                EXPECT_EQ(ram32(next + 4), 0u) << f.name;
            }
            EXPECT_EQ(m68k_regs.a[6], kObject) << f.name;
            if (f.keeps) {
                expect_kept(before, {});
            } else {
                expect_kept(before, {d0, d1, a0, a1});
            }
        }
    }
}

// A size byte selects a multiplier slot, and slot 0 doubles before it returns. At zoom 0x80 the
// factor is 0x100, so three tiles shift A by 0x0300 and zero tiles shift B by 0x0200.
TEST_F(SpriteAppenders, ShiftAndAddFormDoublesForASizeByteOfZero) {
    object(0x1000, 0x2000, 0, 0, 0x3000, 0x0001, 0x0300);
    m68k_regs.d[6] = 0x00800080;
    ASSERT_TRUE(run_routine(&game::sprite_put_object_zoom));
    EXPECT_EQ(ram16(kMain + 0), 0x1000 + 3 * 0x100);
    EXPECT_EQ(ram16(kMain + 2), 0x2000 + 2 * 0x100) << "size byte 0: twice (0x200 - 2z), not 0";
}

TEST_F(SpriteAppenders, ShiftAndAddFormCarriesBit15OfZoomBIntoAxisA) {
    // Kept as the game does it: the doubled long takes zoom B's top bit into axis A.
    object(0x1000, 0x2000, 0, 0, 0x3000, 0x0001, 0x0101);
    // Doubled as one long, 0x00808000 becomes 0x01010000. Axis A then gets 0x200 - 0x101 = 0x00FF,
    // one less than for a clean 0x80, and axis B gets 0x200 - 0 = 0x0200, so its entry word is
    // 0x2200.
    m68k_regs.d[6] = 0x00808000;
    ASSERT_TRUE(run_routine(&game::sprite_put_object_zoom));
    EXPECT_EQ(ram16(kMain + 0), 0x1000 + 0x100 - 1);
    EXPECT_EQ(ram16(kMain + 2), static_cast<uint16_t>(0x2000 + 0x0200 - 0x10000));
}

TEST_F(SpriteAppenders, StagedZoomedObjectWritesTheTerminatorBeforeReading) {
    object(0x1000, 0x2000, 0, 0, 0x3000, 0x0001, 0x0101);
    m68k_regs.d[6] = 0x01000100;
    fixture::BusRecorder recorder;
    ASSERT_TRUE(run_routine(&game::sprite_put_object_zoom_staged_d4));
    const auto& acc = recorder.accesses();
    ASSERT_GE(acc.size(), 6u);
    EXPECT_EQ(acc[2], read_of(game::ram_staged_ptr_d4, kStagedD4 >> 16));
    EXPECT_EQ(acc[3], read_of(game::ram_staged_ptr_d4 + 2, kStagedD4 & 0xFFFF));
    // The terminator lies at 14 + 4 = 18 bytes from the entry. It is written high word first and
    // without a read before it, unlike the clear in the register form.
    EXPECT_EQ(acc[4], write_of(kStagedD4 + 18, 0));
    EXPECT_EQ(acc[5], write_of(kStagedD4 + 20, 0));
    EXPECT_EQ(acc[6], read_of(kObject + 14, 0x0101)) << "then the size word";
}

// Slots 0 and 2 both give 0x0246 for 0x0123, slot 1 leaves it alone, and slot 15 gives 0x110D.
TEST_F(SpriteAppenders, MultiplierSlotsMultiplyD1ByTheirIndex) {
    for (uint32_t k = 0; k < 16; ++k) {
        // Only the upper half of D0 is checked afterwards, because its low word may serve as
        // scratch; the upper half of D1 must survive the word-sized arithmetic as well.
        m68k_regs.d[0] = 0xAAAA0000;
        m68k_regs.d[1] = 0x55550123;
        ASSERT_TRUE(run_at(0x053016 + 2 * k)) << k;
        uint32_t factor = k == 0 ? 2 : k;
        EXPECT_EQ(m68k_regs.d[1], 0x55550000u | ((0x123 * factor) & 0xFFFF)) << "slot " << k;
        EXPECT_EQ(m68k_regs.d[0] >> 16, 0xAAAAu) << "slot " << k;
    }
}

}  // namespace
