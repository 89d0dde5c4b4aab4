// Sprite text and numbers: messages from the message table in both fonts,
// the stop at the end of the program ROM for a text without its backslash,
// binary to BCD, and BCD numbers drawn right- and left-aligned.
#include <string>

#include "game/library/effect_records.h"
#include "game/library/sprite_text.routines.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;

constexpr uint32_t kList = 0x404100;
// Each record is 10 bytes: x, y and attribute words, then the text pointer as a long at offset 6.
// Index 5 lies at 0x0648FC + 50.
constexpr uint32_t kMessages = 0x0648FC;
constexpr uint32_t kText = 0x070000;

// The first four words of a list entry. The defaulted comparison lets whole vectors of sprites be
// checked at once.
struct Sprite {
    uint16_t x, y, attr, code;
    bool operator==(const Sprite&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print mismatches in hex.
void PrintTo(const Sprite& s, std::ostream* os) {
    *os << std::hex << "{" << s.x << ", " << s.y << ", " << s.attr << ", " << s.code << "}";
}

class SpriteText : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
        // The fill covers 64 entries and lets sprites() prove that word 7 is skipped.
        for (uint32_t a = kList; a < kList + 0x400; a += 2) set16(a, 0xEEEE);
        set32(game::ram_sprite_write_ptr, kList);
        // The two tables start from different values, so a routine reading the wrong one gives
        // wrong codes. Sixteen entries cover the digits A to F as well.
        for (uint32_t i = 0; i < 16; ++i) {
            rom_byte(0x04FE7C + i, static_cast<uint8_t>(0x30 + i));  // right-aligned digit codes
            rom_byte(0x04FEF8 + i, static_cast<uint8_t>(0x50 + i));  // left-aligned character codes
        }
    }
    void message(uint32_t index, uint16_t x, uint16_t y, uint16_t attr, uint32_t text) {
        rom_words(kMessages + 10 * index, {x, y, attr});
        rom_long(kMessages + 10 * index + 6, text);
    }
    void text(uint32_t at, const std::string& bytes) {
        for (size_t i = 0; i < bytes.size(); ++i)
            rom_byte(at + static_cast<uint32_t>(i), static_cast<uint8_t>(bytes[i]));
    }
    // The entries appended since SetUp, each checked for the 1x1 size and the
    // 1:1 zoom, with word 7 left alone.
    std::vector<Sprite> sprites() {
        std::vector<Sprite> out;
        // The end is the write pointer in RAM, so the number of sprites returned also checks how
        // far the routine advanced it.
        for (uint32_t a = kList; a < ram32(game::ram_sprite_write_ptr); a += 16) {
            EXPECT_EQ(ram32(a + 8), 0x01000100u);
            EXPECT_EQ(ram16(a + 12), 0x0101);
            EXPECT_EQ(ram16(a + 14), 0xEEEE);
            out.push_back({ram16(a), ram16(a + 2), ram16(a + 4), ram16(a + 6)});
        }
        return out;
    }
};

TEST_F(SpriteText, MessagesDrawOneSpritePerCharacterInEitherFont) {
    struct Case {
        const char* what;
        GameRoutine routine;
        uint32_t ret;
        uint16_t x;
        uint16_t codes[3];  // 'A', 'B', 0x05
    };
    // The codes show each font's bias. Font 1 subtracts 8: 'A' 0x41 gives 0x39, and 0x05 wraps to
    // 0xFFFD. Font 2 adds 0x58: 0x41 gives 0x99 and 0x05 gives 0x5D.
    const Case cases[] = {
        {"font 1", &game::print_message, 0x04FCCA, 0x1200, {0x39, 0x3A, 0xFFFD}},
        {"font 2", &game::print_message_font2, 0x04FD16, 0x1200, {0x99, 0x9A, 0x5D}},
        {"font 2 by the jump entry", &game::m68k_04FC86, 0x04FD16, 0x1200, {0x99, 0x9A, 0x5D}},
        {"offset by D6", &game::print_message_offset, 0x04FDAA, 0x1200 + 0x0340, {0x39, 0x3A, 0xFFFD}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_machine();
        message(5, 0x1200, 0x3000, 0x0930, kText);
        // Index 200 does not fit a signed byte, so sign extension would read before the table
        // instead of at offset 2000.
        message(200, 0x0100, 0x0100, 0x0100, kText + 0x20);  // a high index reaches its own entry
        // The space draws nothing but still advances y by 0x200, where a drawn letter before it
        // advances 0x200 too. That is why 'B' sits at 0x3400, not 0x3200.
        text(kText, "A B\x05\\");
        text(kText + 0x20, "Z\\");
        m68k_regs.d[0] = 0xD0D00105;  // only the low byte is the index
        m68k_regs.d[6] = 0xD6D60340;
        Regs before = snapshot();
        fixture::CallRecorder calls;
        ASSERT_TRUE(run_routine(c.routine));
        EXPECT_EQ(sprites(), (std::vector<Sprite>{{c.x, 0x3000, 0x0930, c.codes[0]},
                                                  {c.x, 0x3400, 0x0930, c.codes[1]},
                                                  {c.x, 0x3600, 0x0930, c.codes[2]}}));
        // One call is recorded for each drawn character and none for the space; the return address
        // identifies which printer's loop made it.
        EXPECT_EQ(calls.returns(), (std::vector<uint32_t>{c.ret, c.ret, c.ret}));
        expect_kept(before);

        m68k_regs.d[0] = 200;
        // This run appends to the list of the first one, so only the last sprite belongs to
        // message 200.
        ASSERT_TRUE(run_routine(c.routine));
        EXPECT_EQ(sprites().back().y, 0x0100);
    }
}

TEST_F(SpriteText, AnEmptyTextDrawsNothing) {
    message(0, 0x1000, 0x1000, 0x0100, kText);
    // The terminator is tested before anything is drawn.
    text(kText, "\\");
    m68k_regs.d[0] = 0;
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::print_message));
    EXPECT_TRUE(sprites().empty());
    expect_kept(before);
}

TEST_F(SpriteText, ATextThatRunsOffTheProgramRomStopsThereAsABadRead) {
    struct Case {
        const char* what;
        uint32_t pointer;
        size_t drawn;
        uint64_t bad_reads;
        uint32_t bad_address;
    };
    // Drawn counts the sprites made before the stop. From 0x0FFFFB five letters fit, and the read
    // at 0x100000 is the single bad one. An address in RAM or off the map fails at once, with
    // nothing drawn.
    const Case cases[] = {
        {"no backslash before the end of the ROM", 0x0FFFFB, 5, 1, 0x100000},
        {"a pointer into work RAM", 0x101000, 0, 1, 0x101000},
        {"a pointer outside the memory map", 0x754E71, 0, 1, 0x754E71},
        {"high address bits are ignored", 0xFF0FFFFB, 5, 1, 0x100000},
        {"a text ending on the last ROM byte", 0x0FFFFA, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_machine();
        message(7, 0x1000, 0x1000, 0x0100, c.pointer);
        // Both strings fill the last six ROM bytes. The '?' sits one byte before the pointer and
        // must not be drawn; in the last case the backslash lands on 0x0FFFFF.
        text(0x0FFFFA, c.bad_reads ? "?ABCDE" : "ABCDE\\");
        // A well-formed text in RAM: if the routine read it, two sprites would appear instead of
        // none.
        set_bytes(0x101000, {'X', 'Y', '\\'});
        m68k_regs.d[0] = 7;
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(&game::print_message));
        EXPECT_EQ(sprites().size(), c.drawn);
        EXPECT_EQ(m->bad_reads, c.bad_reads);
        EXPECT_EQ(m->last_bad_address, c.bad_address);
        expect_kept(before);
    }
}

TEST_F(SpriteText, BinaryWordsBecomeSixBcdDigits) {
    struct Case {
        uint16_t value;
        uint32_t bcd;
    };
    // 40960 and 65535 have bit 15 set, which catches a signed conversion.
    const Case cases[] = {{0, 0}, {9, 0x09}, {10, 0x10}, {1234, 0x1234}, {65535, 0x065535}, {40960, 0x040960}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value);
        m68k_regs.d[0] = 0xD0D00000u | c.value;
        Regs before = snapshot();
        // N, V and C are set beforehand so that the routine has to clear them itself.
        set_ccr(N | V | C);
        ASSERT_TRUE(run_routine(&game::bin_to_bcd));
        EXPECT_EQ(m68k_regs.d[2], c.bcd);
        // D1 and D3 keep the lowest and highest BCD bytes. For 65535, 0x065535, they are 0x35 and
        // 0x06.
        EXPECT_EQ(m68k_regs.d[1], c.bcd & 0xFF);
        EXPECT_EQ(m68k_regs.d[3], c.bcd >> 16);
        // The low word of D0 is used up; its high word survives.
        EXPECT_EQ(m68k_regs.d[0], 0xD0D00000u);
        EXPECT_EQ(m68k_regs.d[4], 0x0000FFFFu);
        // A7 is 4 below the fixture's stack inside the routine (the return address).
        EXPECT_EQ(m68k_regs.a[0], fixture::kDefaultStack - 8);
        // Z reports a zero result, which only the first case gives.
        EXPECT_EQ(flags() & (N | Z | V | C), c.bcd == 0 ? Z : 0);
        EXPECT_EQ(ram32(fixture::kDefaultStack - 8), c.bcd) << "assembled below the stack pointer";
        expect_kept(before, {d0, d1, d2, d3, d4, a0});
    }
}

TEST_F(SpriteText, NumbersDrawRightAlignedFromTheirLowestDigit) {
    struct Case {
        uint32_t value;
        uint16_t font;
        std::vector<uint16_t> codes;  // lowest digit first
        uint16_t step;
    };
    // A code is 0x30 + digit + font: digit 8 in font 0x98 gives 0xD0, and digit F in font 0x1000
    // gives 0x103F. Zero still draws one digit, unlike the left-aligned routine.
    const Case cases[] = {
        {0, 0x0000, {0x30}, 0x200},
        {0x00000100, 0x0000, {0x30, 0x30, 0x31}, 0x200},  // zeros below the top digit are drawn
        {0x12345678, 0x0000, {0x38, 0x37, 0x36, 0x35, 0x34, 0x33, 0x32, 0x31}, 0x200},
        {0x12345678, 0x0098, {0xD0, 0xCF, 0xCE, 0xCD, 0xCC, 0xCB, 0xCA, 0xC9}, 0x400},  // the wide font
        {0x0000000F, 0x1000, {0x103F}, 0x200},
    };
    for (const Case& c : cases) {
        // The second entry point forces attribute 0x0130 and must otherwise place the same
        // sprites.
        for (bool fixed_attr : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << std::hex << "value " << c.value << " font " << c.font << " 130 " << fixed_attr);
            fresh_machine();
            m68k_regs.d[0] = c.value;
            m68k_regs.d[1] = 0xD1D12000;
            m68k_regs.d[2] = 0xD2D24000;
            m68k_regs.d[3] = 0xD3D30555;
            m68k_regs.d[6] = 0xD6D60000u | c.font;
            Regs before = snapshot();
            fixture::CallRecorder calls;
            ASSERT_TRUE(run_routine(fixed_attr ? &game::draw_bcd_right_130 : &game::draw_bcd_right));
            std::vector<Sprite> want;
            for (size_t i = 0; i < c.codes.size(); ++i) {
                // Digits run from the lowest towards smaller y, so the given position is that of
                // the last digit.
                want.push_back({0x2000, static_cast<uint16_t>(0x4000 - i * c.step),
                                static_cast<uint16_t>(fixed_attr ? 0x0130 : 0x0555), c.codes[i]});
            }
            EXPECT_EQ(sprites(), want);
            EXPECT_EQ(calls.returns(), std::vector<uint32_t>(c.codes.size(), 0x04FE60));
            if (fixed_attr) {
                // Only the low word of D3 is replaced, and the change remains visible to the
                // caller.
                EXPECT_EQ(m68k_regs.d[3], 0xD3D30130u);
                expect_kept(before, {d3});
            } else {
                expect_kept(before);
            }
        }
    }
}

TEST_F(SpriteText, NumbersDrawLeftAlignedWithoutLeadingZeros) {
    struct Case {
        uint32_t value;
        std::vector<uint16_t> codes;  // highest digit first
    };
    // Each code is the table's 0x50 + digit less 8, the bias of font 1: digit 1 gives 0x49. Zeros
    // are skipped only above the top digit, so 0x105 keeps its middle one, and a value of 0 draws
    // nothing.
    const Case cases[] = {
        {0, {}},
        {0x105, {0x49, 0x48, 0x4D}},
        {0x12345678, {0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50}},
        {0x90000000, {0x51, 0x48, 0x48, 0x48, 0x48, 0x48, 0x48, 0x48}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "value " << c.value);
        fresh_machine();
        m68k_regs.d[0] = c.value;
        m68k_regs.d[1] = 0xD1D12000;
        m68k_regs.d[2] = 0xD2D24000;
        m68k_regs.d[3] = 0xD3D30555;
        Regs before = snapshot();
        fixture::CallRecorder calls;
        ASSERT_TRUE(run_routine(&game::draw_bcd_left));
        std::vector<Sprite> want;
        for (size_t i = 0; i < c.codes.size(); ++i) {
            // The first drawn digit takes the given position whatever the number's length; later
            // ones step 0x200 up in y.
            want.push_back({0x2000, static_cast<uint16_t>(0x4000 + i * 0x200), 0x0555, c.codes[i]});
        }
        EXPECT_EQ(sprites(), want);
        EXPECT_EQ(calls.returns(), std::vector<uint32_t>(c.codes.size(), 0x04FEEA));
        expect_kept(before);
    }
}

}  // namespace
