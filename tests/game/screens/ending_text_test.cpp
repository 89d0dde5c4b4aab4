// The ending's drawing pieces: the typewriter, the glyph blocks and the
// four-block picture they tile, the text pages with their wipes and page
// timing, and the particle field with its respawns at both ends.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "game/library/records.h"
#include "game/screens/ending.routines.h"
#include "game/screens/ending_records.h"
#include "game/screens/ending_text.routines.h"
#include "tests/support/fixture.h"
#include "tests/support/records.h"

namespace {

using namespace game;
using enum fixture::Reg;

constexpr uint32_t kList = 0x404100;
constexpr uint32_t kState = ram_ending_text_state;

using Sprite = fixture::ListedSprite;

class EndingDrawTest : public fixture::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        set32(ram_sprite_write_ptr, kList);
    }
    std::vector<Sprite> sprites() { return fixture::listed_sprites(m, kList); }
    void frame(GameRoutine r) {
        set32(ram_sprite_write_ptr, kList);
        ASSERT_TRUE(run_routine(r));
    }
};

// ---- Typewriter --------------------------------------------------------------

using EndingTypewriter = EndingDrawTest;

TEST_F(EndingTypewriter, DrawsCountedCharactersAfterTheSkipped) {
    struct Case {
        const char* text;
        uint16_t count, skip;
        const char* drawn;
        uint16_t first_b;
    };
    const Case cases[] = {
        {"HELLO", 0, 0, "H", 0x0800},  {"HELLO", 2, 0, "HEL", 0x0800}, {"HELLO", 9, 0, "HELLO", 0x0800},
        {"HELLO", 1, 3, "LO", 0x0E00}, {"HELLO", 9, 5, "", 0},         {"HI", 3, 7, "", 0},
    };
    for (const Case& c : cases) {
        fresh_machine();
        std::vector<uint8_t> bytes(c.text, c.text + std::strlen(c.text) + 1);
        rom_bytes(0x070000, bytes);
        fill_registers();
        m68k_regs.a[1] = 0x070000;
        m68k_regs.d[0] = 0xAAAA0000u | c.count;
        m68k_regs.d[6] = 0xBBBB0000u | c.skip;
        m68k_regs.d[1] = 0x1400;
        m68k_regs.d[2] = 0x0A00;
        m68k_regs.d[3] = 0x0130;
        const fixture::Regs before = snapshot();
        frame(&game::print_text_count);
        expect_kept(before);
        std::string drawn;
        for (const Sprite& s : sprites()) {
            drawn += static_cast<char>(s.code - 0x58);
            EXPECT_EQ(s.a, 0x1200);
            EXPECT_EQ(s.attr, 0x0130);
            EXPECT_EQ(s.size, 0x0101);
        }
        EXPECT_EQ(drawn, c.drawn) << c.text << " " << c.count << " " << c.skip;
        if (!drawn.empty()) {
            EXPECT_EQ(sprites()[0].b, c.first_b);
            EXPECT_EQ(sprites().back().b, c.first_b + 0x200 * (drawn.size() - 1));
        }
    }
}

// ---- Glyph blocks --------------------------------------------------------------

using EndingGlyphs = EndingDrawTest;

TEST_F(EndingGlyphs, OneBlockIsColumnsOfTwoByTwoGlyphs) {
    m68k_regs.a[0] = 0x70047C;
    m68k_regs.d[0] = 0x2E000100;
    m68k_regs.d[7] = 1;  // two columns
    m68k_regs.d[6] = 4;  // of five glyphs
    ASSERT_TRUE(run_routine(&game::glyph_block_draw));
    // Glyph g of column c at 0x47C - 8c + 0x100g, codes 4 apart, the
    // second column's 0x28 after the first's.
    std::map<uint32_t, uint32_t> expected;
    for (uint32_t c = 0; c < 2; ++c) {
        for (uint32_t g = 0; g < 5; ++g) {
            const uint32_t at = 0x70047C - 8 * c + 0x100 * g, code = 0x2E000100 + 0x28 * c + 4 * g;
            expected[at] = code;
            expected[at + 0x80] = code + 1;
            expected[at - 4] = code + 2;
            expected[at + 0x7C] = code + 3;
        }
    }
    for (uint32_t a = 0x700000; a < 0x701000; a += 4) {
        auto it = expected.find(a);
        EXPECT_EQ(ram32(a), it == expected.end() ? 0u : it->second) << std::hex << a;
    }
    EXPECT_EQ(m68k_regs.d[0], 0x2E000150u);
    EXPECT_EQ(m68k_regs.a[0], 0x70046Cu);
}

TEST_F(EndingGlyphs, TheFixedSizeEntryDrawsEightColumnsOfFive) {
    m68k_regs.a[0] = 0x70007C;
    m68k_regs.d[0] = 0x2E000100;
    ASSERT_TRUE(run_routine(&game::glyph_block_draw_8x5));
    EXPECT_EQ(ram32(0x70007C + 0x400), 0x2E000110u);             // glyph 4 of column 0
    EXPECT_EQ(ram32(0x70007C - 7 * 8), 0x2E000100u + 7 * 0x28);  // column 7
    EXPECT_EQ(m68k_regs.d[0], 0x2E000100u + 8 * 0x28);
    EXPECT_EQ(m68k_regs.a[0], 0x70007Cu - 8 * 8);
}

// The four blocks of the ending's picture, each 8 columns of 5 glyphs,
// placed 0x500 and 0x40 apart: they cover columns 0-31 of rows 0-19 of
// layer 2 with every entry written once.
TEST_F(EndingGlyphs, FourBlocksTileTheLayerWithoutGapOrOverlap) {
    for (uint32_t a = 0x700000; a < 0x701000; a += 2) set16(a, 0xEEEE);
    fixture::BusRecorder rec;
    ASSERT_TRUE(run_routine(&game::ending_pictures_draw));
    std::map<uint32_t, int> glyph_writes;
    for (const fixture::BusAccess& w : rec.writes())
        if (w.address >= 0x700000 && w.address < 0x701000 && w.value != 0) ++glyph_writes[w.address & ~3u];
    for (uint32_t row = 0; row < 32; ++row) {
        for (uint32_t col = 0; col < 32; ++col) {
            const uint32_t a = 0x700000 + 0x80 * row + 4 * col;
            const bool inside = row < 20;
            EXPECT_EQ(glyph_writes[a], inside ? 2 : 0) << std::hex << a;  // a long: two words
            EXPECT_EQ(ram16(a) == 0x2E00, inside) << std::hex << a;
        }
    }
    // Block 1 (0x70007C, codes from 0x22BC) and block 3 (0x70003C, from 0x22D0).
    EXPECT_EQ(ram32(0x70007C), 0x2E0022BCu);
    EXPECT_EQ(ram32(0x70003C), 0x2E0022D0u);
    EXPECT_EQ(ram32(0x70057C), 0x2E0022D0u);
    EXPECT_EQ(ram32(0x70053C), 0x2E0022BCu);
    EXPECT_EQ(ram32(0x700040), 0x2E0022BCu + 7 * 0x28 + 2);
    // Layer 0 was cleared.
    EXPECT_EQ(ram32(0x500000), 0u);
}

// ---- Text pages ---------------------------------------------------------------

class EndingPages : public EndingDrawTest {
protected:
    void SetUp() override {
        EndingDrawTest::SetUp();
        // A page of three lines (the middle one narrow), a page of one line,
        // a page of two lines, the end mark.
        rom_words(rom_ending_text_script,
                  {2, 0x0300, 0x0310, 0xDB2C, 0x0320, 0, 0x0330, 0x0340, 1, 0x0350, 0xDB9D, 0xDB9E, 0x00FF});
        set32(kState, rom_ending_text_script);
        set32(kState + 4, 0);
        set_words(kState + 8, {0x0155, 0x00AF, 0x0149, 0x00BB, 0x0149, 0x00BB, 0x0149, 0x00BB});
    }
    // The frame's sprites of code `code`.
    std::vector<Sprite> of(uint16_t code) {
        std::vector<Sprite> out;
        for (const Sprite& s : sprites())
            if (s.code == code) out.push_back(s);
        return out;
    }
};

TEST_F(EndingPages, PagesLastTheirFramesAndTheEndMarkCounts) {
    std::vector<int> page_ends;
    int frame_no = 0;
    uint32_t page = ram32(kState);
    while (!(ram8(kState + 4) & 0x80) && frame_no < 2000) {
        frame(&game::ending_text_pages);
        ++frame_no;
        if (ram32(kState) != page) {
            page_ends.push_back(frame_no);
            page = ram32(kState);
        }
    }
    EXPECT_EQ(page_ends, (std::vector<int>{352, 352 + 192, 352 + 192 + 192}));
    EXPECT_EQ(frame_no, 352 + 192 + 192 + 1);
    EXPECT_TRUE(sprites().empty());
    EXPECT_EQ(ram16(kState + 6), 1);
    for (int i = 0; i < 59; ++i) frame(&game::ending_text_pages);
    EXPECT_EQ(ram16(kState + 6), 60);
    EXPECT_TRUE(sprites().empty());
}

TEST_F(EndingPages, LinesSitByCountAndCodeAndKeepRegisters) {
    fill_registers();
    const fixture::Regs before = snapshot();
    frame(&game::ending_text_pages);
    expect_kept(before);
    // First frame: every item still fully covered (one cover each, 1:1).
    const std::vector<Sprite> s = sprites();
    ASSERT_EQ(s.size(), 8u);  // four items: shown and covered
    const std::vector<Sprite> header = of(0x0300);
    ASSERT_EQ(header.size(), 2u);
    EXPECT_EQ(header[0], (Sprite{0x3F00, 0x0400, 0x0720, 0x0300, 0x100, 0x100, 0x010B}));
    EXPECT_EQ(header[1].attr, 0x0900);
    EXPECT_EQ(of(0x0310)[0], (Sprite{0x0500, 0x0F00, 0x0720, 0x0310, 0x100, 0x100, 0x010B}));
    EXPECT_EQ(of(0xDB2C)[0], (Sprite{0x0900, 0x1900, 0x0720, 0xDB2C, 0x100, 0x100, 0x0106}));
    EXPECT_EQ(of(0x0320)[0], (Sprite{0x0D00, 0x0F00, 0x0720, 0x0320, 0x100, 0x100, 0x010B}));
}

// An item is covered 1:1 until its cover count is under 8, the cover then
// shrinks away; the item shows until its show count runs out under a cover
// growing over its last 8 frames.
TEST_F(EndingPages, ItemsAreWipedInAndOut) {
    auto header_at = [&](int target) {
        while (ram16(kState + 8) != static_cast<uint16_t>(target)) frame(&game::ending_text_pages);
        return of(0x0300);
    };
    // Cover count 0xAF: frame k leaves 0xAF - k.
    std::vector<Sprite> h = header_at(0x0155 - (0xAF - 8));  // cover count 8
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[1].zoom_a, 0x0100);
    h = header_at(0x0155 - (0xAF - 7));
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[1].attr, 0x0900);
    EXPECT_EQ(h[1].zoom_a, 0x00E0);
    EXPECT_EQ(h[1].zoom_b, 0x0100);
    h = header_at(0x0155 - (0xAF - 1));
    EXPECT_EQ(h[1].zoom_a, 0x0020);
    h = header_at(0x0155 - 0xAF);
    ASSERT_EQ(h.size(), 1u);  // shown, no cover
    EXPECT_EQ(h[0].attr, 0x0720);
    h = header_at(8);
    EXPECT_EQ(h.size(), 1u);
    h = header_at(7);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[1].zoom_a, 0x0020);
    h = header_at(0);
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[1].zoom_a, 0x0100);
    h = header_at(0xFFFF);
    EXPECT_TRUE(h.empty());
}

TEST_F(EndingPages, LaterPagesStaggerTheirLinesByTheNextPageSize) {
    for (int i = 0; i < 352; ++i) frame(&game::ending_text_pages);
    // Next page has one line (first word 0): header and all lines at the
    // page start values.
    EXPECT_EQ(ram32(kState), rom_ending_text_script + 10);
    std::vector<uint16_t> counters;
    for (uint32_t k = 0; k < 8; ++k) counters.push_back(ram16(kState + 8 + 2 * k));
    EXPECT_EQ(counters, (std::vector<uint16_t>{0xB5, 0x0F, 0xA9, 0x1B, 0xA9, 0x1B, 0xA9, 0x1B}));
    for (int i = 0; i < 192; ++i) frame(&game::ending_text_pages);
    // Next page has two lines (first word 1): the first line's pair moves.
    counters.clear();
    for (uint32_t k = 0; k < 8; ++k) counters.push_back(ram16(kState + 8 + 2 * k));
    EXPECT_EQ(counters, (std::vector<uint16_t>{0xB5, 0x0F, 0xA9, 0x1B, 0xA9, 0x1B, 0x9D, 0x27}));
    // That page: lines at 0x0900 and 0x0D00, the codes DB9D narrow, DB9E wide.
    frame(&game::ending_text_pages);
    EXPECT_EQ(of(0xDB9D)[0].a, 0x0900);
    EXPECT_EQ(of(0xDB9D)[0].size, 0x0106);
    EXPECT_EQ(of(0xDB9E)[0].a, 0x0D00);
    EXPECT_EQ(of(0xDB9E)[0].size, 0x010B);
    // Three lines next (a page start value of 2 or more) stagger all three.
    fresh_machine();
    rom_words(rom_ending_text_script, {0, 0x0300, 0x0310, 2, 0x0300, 0x0310, 0x0320, 0x0330, 0x00FF});
    set32(kState, rom_ending_text_script);
    set_words(kState + 8, {0, 0, 0, 0, 0, 0, 0, 0});
    for (int i = 0; i < 11; ++i) frame(&game::ending_text_pages);
    counters.clear();
    for (uint32_t k = 0; k < 8; ++k) counters.push_back(ram16(kState + 8 + 2 * k));
    EXPECT_EQ(counters, (std::vector<uint16_t>{0xB5, 0x0F, 0xA9, 0x1B, 0x9D, 0x27, 0x91, 0x33}));
}

// ---- Particles ---------------------------------------------------------------

class EndingParticles : public EndingDrawTest {
protected:
    void SetUp() override {
        EndingDrawTest::SetUp();
        for (uint32_t i = 0; i < 256; ++i) rom_byte(rom_random_bytes_b + i, static_cast<uint8_t>(i * 7 + 3));
        rom_words(rom_ending_particle_codes, {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16});
        rom_words(rom_ending_particle_speeds, {0x80, 0x70, 0x60, 0x50, 0x40, 0x30});
    }
    uint32_t particle(uint32_t i) { return ram32(ram_ending_text_particles + 4 * i); }
};

TEST_F(EndingParticles, InitPlacesAllFiveHundredTwelveFromTheSecondTable) {
    fill_registers();
    const fixture::Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::ending_particles_init));
    expect_kept(before);
    for (uint32_t i = 0; i < 512; ++i) {
        const uint8_t ra = static_cast<uint8_t>(((2 * i + 1) & 0xFF) * 7 + 3);
        const uint8_t rb = static_cast<uint8_t>(((2 * i + 2) & 0xFF) * 7 + 3);
        ASSERT_EQ(particle(i), static_cast<uint32_t>(static_cast<uint16_t>(ra * 0x40 - 0x400)) << 16 | (rb * 0x40u))
            << i;
    }
    EXPECT_EQ(ram8(0x1011F9), 0x00);  // 1024 steps
}

TEST_F(EndingParticles, GroupsMoveByTheirSpeedAndTheLayerStep) {
    for (uint32_t i = 0; i < 512; ++i) set32(ram_ending_text_particles + 4 * i, 0x20001000u + i);
    struct Case {
        uint16_t step;
        int16_t extra;
    };
    for (Case c : {Case{0, 0}, Case{0xFFE0, 0x20}, Case{0x0020, -0x20}}) {
        for (uint32_t i = 0; i < 512; ++i) set32(ram_ending_text_particles + 4 * i, 0x20001000u + i);
        set16(ram_ending_layer0_step, c.step);
        frame(&game::ending_particles_update);
        const std::vector<Sprite> s = sprites();
        ASSERT_EQ(s.size(), 288u);
        const uint32_t firsts[7] = {0, 88, 160, 216, 256, 280, 288};
        for (uint32_t g = 0; g < 6; ++g) {
            const uint16_t speed = static_cast<uint16_t>(0x80 - 0x10 * g);
            for (uint32_t i = firsts[g]; i < firsts[g + 1]; ++i) {
                const uint16_t a = static_cast<uint16_t>(0x2000 - speed + c.extra);
                ASSERT_EQ(particle(i), static_cast<uint32_t>(a) << 16 | (0x1000 + i)) << i;
                const uint32_t down = firsts[g + 1] - 1 - i;
                ASSERT_EQ(s[i],
                          (Sprite{a, static_cast<uint16_t>(0x1000 + i), static_cast<uint16_t>(0x0910 + 4 * (down & 3)),
                                  static_cast<uint16_t>(0x10 + g), 0x100, 0x100, 0x0101}))
                    << i;
            }
        }
        EXPECT_EQ(particle(288), 0x20001000u + 288);
        EXPECT_EQ(particle(511), 0x20001000u + 511);
    }
}

// Below 0x03C0 a particle comes back at the far end (0x3E80-0x4640); one
// pushed to 0x4600 or beyond comes back near the bottom (0x0500-0x0CC0),
// as the game does it.
TEST_F(EndingParticles, RespawnAtBothEnds) {
    struct Case {
        uint16_t a;
        bool respawn;
        uint16_t base;
    };
    for (Case c : {Case{0x4680, true, 0x0500}, Case{0x4670, false, 0}, Case{0x4440, false, 0}, Case{0x0440, false, 0},
                   Case{0x043F, true, 0x3E80}, Case{0x8000 + 0x80, true, 0x3E80}}) {
        fresh_machine();
        for (uint32_t i = 0; i < 256; ++i) rom_byte(rom_random_bytes_b + i, static_cast<uint8_t>(i * 7 + 3));
        rom_words(rom_ending_particle_speeds, {0x80, 0x70, 0x60, 0x50, 0x40, 0x30});
        set16(ram_random_index, 0x0010);
        set32(ram_ending_text_particles, static_cast<uint32_t>(c.a) << 16 | 0x1234);
        for (uint32_t i = 1; i < 288; ++i) set32(ram_ending_text_particles + 4 * i, 0x20000000);
        frame(&game::ending_particles_update);
        if (!c.respawn) {
            EXPECT_EQ(particle(0), static_cast<uint32_t>(static_cast<uint16_t>(c.a - 0x80)) << 16 | 0x1234) << c.a;
            continue;
        }
        const uint8_t rb = static_cast<uint8_t>(0x11 * 7 + 3);
        const uint8_t ra = static_cast<uint8_t>(0x12 * 7 + 3);
        const uint16_t b = static_cast<uint16_t>(rb * 0x40 - 0x400);
        const uint16_t a = static_cast<uint16_t>((ra & 0x1F) * 0x40 + c.base);
        EXPECT_EQ(particle(0), static_cast<uint32_t>(a) << 16 | b) << std::hex << c.a;
        EXPECT_EQ(sprites()[0].a, a);
        EXPECT_EQ(sprites()[0].b, b);
    }
}

}  // namespace
