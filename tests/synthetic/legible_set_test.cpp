// The legible synthetic set: its graphics in the ROMs' bit-plane layouts
// (checked against the renderer's own decode after a real load), letters at
// the message printers' codes, each layer in its own pixel range, files that
// the loader still tells apart, and sounds that the sound chip plays for as
// long as the sample table says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "game/screens/select_drawing_records.h"
#include "game/sound_driver/sound_driver.h"
#include "game/system/system_records.h"
#include "romset/romset.h"
#include "runtime/machine.h"
#include "runtime/sound_chip.h"
#include "runtime/video_internal.h"
#include "synthetic/graphics.h"
#include "synthetic/program.h"
#include "synthetic/romset.h"
#include "synthetic/samples.h"

namespace {

TEST(LegibleGraphics, EncodersWriteWhatTheRendererDecodes) {
    // Every pixel value in every position of a group, so that each of the
    // 128 bits of a sprite group and 512 of a tile lands in its own place.
    for (int shift = 0; shift < 256; shift += 37) {
        SCOPED_TRACE(shift);
        uint8_t sprite[16], tile[64];
        for (int i = 0; i < 16; ++i) sprite[i] = static_cast<uint8_t>(i * 17 + shift);
        for (int i = 0; i < 64; ++i) tile[i] = static_cast<uint8_t>(i * 89 + shift);
        uint8_t group[64], decoded[64];
        synthetic::encode_sprite_pixels(sprite, 16, group);
        video_decode_sprite_group(group, decoded);
        EXPECT_EQ(std::memcmp(decoded, sprite, 16), 0);
        synthetic::encode_tile_pixels(tile, 64, group);
        video_decode_tile(group, decoded);
        EXPECT_EQ(std::memcmp(decoded, tile, 64), 0);
    }
}

// The set written as a user gets it and loaded as the programs load it.
class LegibleSetLoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(synthetic::write_folder(dir.path(), synthetic::boot_options()));
        m = machine_create();
        ASSERT_NE(m, nullptr);
        char error[512];
        ASSERT_TRUE(romset_load_path(m, dir.path().c_str(), error, sizeof error)) << error;
        ASSERT_EQ(m->gfx_decoded, 1);
    }
    void TearDown() override { machine_destroy(m); }

    // A 16x16 sprite code's pixel at (sx, sy) of the screen the desktop
    // shows: screen right is the board's +y, screen up its +x.
    uint8_t sprite_pixel(uint32_t code, int sx, int sy) const {
        return m->sprite_pixels[code * 256 + sx * 16 + (15 - sy)] & 15;
    }

    synthetic::TempDir dir;
    Machine* m = nullptr;
};

TEST_F(LegibleSetLoad, TextCodesDrawTheirLettersAndDigits) {
    // The glyph stands at (1, 4) of the cell, in the cell's left half.
    for (const char* text : {"A", "Z", "0", "9", "?", "w"}) {
        const uint8_t ch = static_cast<uint8_t>(text[0]);
        for (const uint32_t code : {uint32_t{ch} - 8u, uint32_t{ch} + synthetic::kFont2CodeOffset}) {
            SCOPED_TRACE(std::string(text) + " at code " + std::to_string(code));
            const uint8_t* rows = synthetic::glyph_rows(ch);
            ASSERT_NE(rows, nullptr);
            for (int sy = 0; sy < 16; ++sy) {
                for (int sx = 0; sx < 16; ++sx) {
                    const bool in_glyph =
                        sx >= 1 && sx < 6 && sy >= 4 && sy < 11 && (rows[sy - 4] & (0x10 >> (sx - 1)));
                    ASSERT_EQ(sprite_pixel(code, sx, sy), in_glyph ? synthetic::pixel::glyph : 0) << sx << "," << sy;
                }
            }
        }
    }
    EXPECT_EQ(synthetic::glyph_rows('w'), synthetic::glyph_rows('W'));
}

TEST_F(LegibleSetLoad, OtherCodesDrawAShapeAndTheirCodeAndTheShipIsOneFrame) {
    // A plain code: something drawn above, its hex label in the bottom rows.
    for (const uint32_t code : {0x3456u, 0x2345u, 0xB100u}) {
        int shape = 0, label = 0;
        for (int sy = 0; sy < 16; ++sy)
            for (int sx = 0; sx < 16; ++sx) {
                const uint8_t p = sprite_pixel(code, sx, sy);
                shape += sy < 11 && p != 0;
                label += sy >= 11 && p == synthetic::pixel::label;
            }
        EXPECT_GT(shape, 20) << std::hex << code;
        EXPECT_GT(label, 20) << std::hex << code;
    }
    // The ship's neutral frame is one 48x48 picture: its nose on the centre
    // line at the top, its wings wide below, drawn 48 pixels to a board row.
    const uint8_t* ship = m->sprite_pixels + 0x6800 * 256;
    auto at = [&](int sx, int sy) { return ship[sx * 48 + (47 - sy)]; };
    EXPECT_NE(at(23, 6), 0) << "nose";
    EXPECT_EQ(at(10, 6), 0) << "beside the nose";
    EXPECT_NE(at(8, 30), 0) << "left wing";
    EXPECT_NE(at(39, 30), 0) << "right wing";
}

// The texts drawn ahead into sprite frames, read back letter by letter: a
// frame of 1 x `units` codes holds a letter every 8 pixels from (1, 4), as
// the printers set them; a letter that another picture drew over, or one
// missing, reads as '#'.
std::string read_text(const Machine* m, uint32_t code, int units) {
    std::string out;
    const int width = 16 * units;
    for (int k = 0; 8 * k + 6 <= width; ++k) {
        char found = '#';
        for (int ch = 0x20; ch < 0x60 && found == '#'; ++ch) {
            const uint8_t* rows = ch == ' ' ? nullptr : synthetic::glyph_rows(static_cast<uint8_t>(ch));
            bool same = true;
            for (int r = -4; r < 12 && same; ++r) {
                for (int c = -1; c < 7 && same; ++c) {
                    const int sx = 1 + 8 * k + c, sy = 4 + r;
                    if (sx < 0 || sx >= width) continue;
                    const uint8_t p =
                        m->sprite_pixels[size_t{code} * 256 + static_cast<size_t>(sx) * 16 + (15 - sy)] & 15;
                    const bool in_glyph =
                        rows != nullptr && r >= 0 && r < 7 && c >= 0 && c < 5 && (rows[r] & (0x10 >> c)) != 0;
                    same = p == (in_glyph ? synthetic::pixel::glyph : 0);
                }
            }
            if (same) found = static_cast<char>(ch);
        }
        out += found;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

TEST_F(LegibleSetLoad, TheHudPromptsAndEndingPagesReadAsTheirTexts) {
    struct Case {
        uint32_t first, end, step;
        int units;
        const char* text;
    };
    const Case cases[] = {
        {0x043C, 0x0464, 5, 5, "CREDIT"},    {0x02A9, 0x0371, 5, 5, "ADD A COIN"},
        {0x0514, 0x0555, 5, 5, "CONTINUE?"}, {0x0204, 0x0222, 5, 5, " STAND BY"},
        {0x0222, 0x0240, 5, 5, ""},          {0x0464, 0x04B4, 10, 1, "0"},
        {0x046D, 0x04B4, 10, 1, "9"},        {0x0555, 0x0556, 1, 1, "0"},
        {0x0155, 0x0156, 1, 1, "93"},        {0x01FA + 7, 0x01FB + 7, 1, 1, " 7"},
        {0x00C9, 0x00CA, 1, 1, "2"},         {0xAE02 + 2 * 3, 0xAE03 + 2 * 3, 1, 1, "S4"},
        {0x0014, 0x0015, 1, 1, ">"},
    };
    for (const Case& c : cases) {
        for (uint32_t code = c.first; code < c.end; code += c.step)
            EXPECT_EQ(read_text(m, code, c.units), c.text) << std::hex << "code " << code;
    }
    for (const synthetic::DrawnLine& line : synthetic::kEndingLines) {
        std::string want = line.text;
        while (!want.empty() && want.back() == ' ') want.pop_back();
        EXPECT_EQ(read_text(m, line.code, line.units), want) << std::hex << "code " << line.code;
    }
}

// A picture of `codes` codes from `first` on, pixel values only.
std::vector<uint8_t> picture(const Machine* m, uint32_t first, uint32_t codes) {
    std::vector<uint8_t> out(m->sprite_pixels + first * 256, m->sprite_pixels + (first + codes) * 256);
    for (uint8_t& p : out) p &= 15;
    return out;
}
size_t drawn(const std::vector<uint8_t>& p) {
    return p.size() - static_cast<size_t>(std::count(p.begin(), p.end(), 0));
}

// The player-select screen tells its three choices apart: each ship has a
// shape of its own, in the game (the neutral 3x3 frame) as on the screen
// (the lit and the dim 4x2 pictures), and its own name.
TEST_F(LegibleSetLoad, TheSelectScreenShowsThreeShipsOfTheirOwnShapesAndNames) {
    using namespace synthetic::select_art;
    std::vector<uint8_t> ships[3], lit[3], dim[3], names[3];
    for (uint32_t c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        ships[c] = picture(m, 0x6800 + 0x400 * c, 9);
        lit[c] = picture(m, ship_lit(c), 8);
        dim[c] = picture(m, ship_dim(c), 8);
        names[c] = picture(m, name(c), 8);
        EXPECT_GT(drawn(ships[c]), 300u);
        EXPECT_GT(drawn(lit[c]), 150u);
        EXPECT_GT(drawn(names[c]), 60u);
        EXPECT_NE(lit[c], dim[c]) << "the chosen ship stands out";
    }
    for (uint32_t a = 0; a < 3; ++a) {
        for (uint32_t b = a + 1; b < 3; ++b) {
            EXPECT_NE(ships[a], ships[b]) << a << " " << b;
            EXPECT_NE(lit[a], lit[b]) << a << " " << b;
            EXPECT_NE(names[a], names[b]) << a << " " << b;
        }
    }
}

// The zoom panel that closes over the picture between screens is a solid
// shutter: both of its 5x5 sprites are drawn in every pixel.
TEST_F(LegibleSetLoad, TheZoomPanelsSpritesAreSolidShutterPlates) {
    for (uint32_t code : {0xAF1Eu, 0xAF37u}) EXPECT_EQ(drawn(picture(m, code, 25)), 25u * 256) << std::hex << code;
}

// Whether code's 16x16 picture is the glyph of ch, twice its height and
// three times its width, from (0, 1) on a plate drawn in every other pixel
// (or that picture mirrored).
bool big_letter_on_plate(const Machine* m, uint32_t code, char ch, bool mirrored) {
    const uint8_t* rows = synthetic::glyph_rows(static_cast<uint8_t>(ch));
    for (int sy = 0; sy < 16; ++sy) {
        for (int sx = 0; sx < 16; ++sx) {
            const int x = mirrored ? 15 - sx : sx, y = sy - 1;
            const bool in = rows != nullptr && y >= 0 && x < 15 && y < 14 && (rows[y / 2] & (0x10 >> (x / 3)));
            const uint8_t p = m->sprite_pixels[size_t{code} * 256 + static_cast<size_t>(sx) * 16 + (15 - sy)] & 15;
            if (p != (in ? synthetic::pixel::glyph : synthetic::pixel::outline)) return false;
        }
    }
    return true;
}

// The press-start screen's ring says what to press. Its elements' codes,
// as the program image's ring template gives them, draw letters (sparks
// where the text has '*'), none of them a placeholder with its code in
// hex. Element 0's angle sets the ring's width (widest at 0x40 and 0xC0)
// and whether the game mirrors the sprites (below 0x80); a copy of the
// prompt stands at the ring's top when its middle is 16 steps past 0 or
// 0xC0 (the octant jumps turn the second half by half a turn more). So
// the letters as drawn read PRESS START in angle order round the top when
// element 0 is at 0xC0, and the mirrored ones START when it is at 0x40.
TEST_F(LegibleSetLoad, TheSpriteRingSpellsThePressStartPrompt) {
    const std::vector<uint8_t> image = synthetic::program_image();
    auto angle = [&](uint32_t e) { return image[game::rom_ring_template + 4 * e + 1]; };
    // The letters of one copy by angle from the one that puts its middle at
    // the top (element 0 at 0xC0 or 0x40, middle 16 steps on, in the
    // half-turned or the plain half): a blank where they stand 8 apart.
    auto copy = [&](bool mirrored, int top) {
        std::vector<std::pair<int, char>> letters;
        for (uint32_t e = 0; e < synthetic::kRingElements; ++e) {
            const char ch = synthetic::kRingText[e];
            if (ch == '*' || (ch >= 'a') != mirrored) continue;
            const int from_top = static_cast<int8_t>(angle(e) - angle(0) + (mirrored ? 0x40 : 0xC0) - top);
            letters.emplace_back(from_top, static_cast<char>(std::toupper(ch)));
        }
        std::sort(letters.begin(), letters.end());
        std::string read;
        for (size_t k = 0; k < letters.size(); ++k) {
            if (k > 0 && letters[k].first - letters[k - 1].first == 8) {
                read += ' ';
            } else if (k > 0) {
                EXPECT_EQ(letters[k].first - letters[k - 1].first, 4) << read;
            }
            read += letters[k].second;
        }
        EXPECT_LE(letters.front().first, 0);
        EXPECT_GE(letters.back().first, 0);
        EXPECT_EQ(letters.front().first + letters.back().first, 0) << "the copy's middle at the top";
        return read;
    };
    EXPECT_EQ(angle(0), 0xC0) << "the screen opens on the prompt";
    EXPECT_EQ(copy(false, 0xC0 + 16), "PRESS START");
    EXPECT_EQ(copy(true, 16), "START");
    for (uint32_t e = 0; e < synthetic::kRingElements; ++e) {
        const uint32_t at = game::rom_ring_template + 4 * e;
        const uint32_t code = static_cast<uint32_t>(image[at + 2] << 8 | image[at + 3]);
        const char ch = synthetic::kRingText[e];
        SCOPED_TRACE(std::string("element ") + std::to_string(e) + " '" + ch + "'");
        EXPECT_EQ(image[at], 0) << "every element rides the one ring";
        if (ch == '*') EXPECT_GT(drawn(picture(m, code, 1)), 4u);
        else
            EXPECT_TRUE(big_letter_on_plate(m, code, static_cast<char>(std::toupper(ch)), ch >= 'a'))
                << std::hex << code;
    }
}

// The select screen's countdown reads as one number: beside its big digit
// a dial (as tall as the digit's upper half, so that it reads as a dial
// and not as a letter) whose lit part shrinks as the second runs out (no
// second digit), and under it a caption that stays put while the third
// code flickers.
TEST_F(LegibleSetLoad, TheSelectCountdownIsOneDigitWithADialAndACaption) {
    size_t lit_before = 0;
    for (uint32_t d = 0; d < 10; ++d) {
        SCOPED_TRACE(d);
        int left = 16, right = -1, top = 16, bottom = -1;
        for (int sy = 0; sy < 16; ++sy)
            for (int sx = 0; sx < 16; ++sx)
                if (sprite_pixel(0x08F5 + d, sx, sy) != 0)
                    left = std::min(left, sx), right = std::max(right, sx), top = std::min(top, sy),
                    bottom = std::max(bottom, sy);
        EXPECT_GE(right - left + 1, 12);
        EXPECT_GE(bottom - top + 1, 12);
        const std::vector<uint8_t> dial = picture(m, 0x08F5 + d, 1);
        const size_t lit = static_cast<size_t>(std::count(dial.begin(), dial.end(), synthetic::pixel::hot));
        EXPECT_GT(lit, lit_before);
        lit_before = lit;
        EXPECT_EQ(std::count(dial.begin(), dial.end(), synthetic::pixel::glyph), 0) << "no digit beside the digit";
        EXPECT_EQ(picture(m, 0x08FF + d, 1), picture(m, 0x08FF, 1));
    }
    EXPECT_GT(drawn(picture(m, 0x08FF, 1)), 20u);
}

// The players' tags read over anything: their letters stand on a plate
// that fills the box round them.
TEST_F(LegibleSetLoad, ThePlayersTagsStandOnAPlate) {
    for (uint32_t code : {0x0865u, 0x086Fu}) {
        const std::vector<uint8_t> tag = picture(m, code, 2);
        EXPECT_EQ(std::count(tag.begin(), tag.end(), 0), 6 * 16) << std::hex << code;
        EXPECT_GT(std::count(tag.begin(), tag.end(), synthetic::pixel::glyph), 60) << std::hex << code;
    }
}

// Behind the select screen a plain dark field, not a stage's ground: its
// 300 layer-0 tiles one shade, the blocks of layers 1 and 2 empty, and the
// layer-2 choice blocks in tiles no other screen shows.
TEST_F(LegibleSetLoad, TheSelectScreensTilesAreAPlainField) {
    using namespace synthetic::select_art;
    auto tile_values = [&](int layer, uint32_t first, uint32_t end) {
        std::set<uint8_t> values;
        for (size_t i = 256 * size_t{first}; i < 256 * size_t{end}; ++i) values.insert(m->layer_pixels[layer][i]);
        return values;
    };
    EXPECT_EQ(tile_values(0, kFieldTiles, kFieldTiles + kFieldTileCount),
              std::set<uint8_t>{synthetic::pixel::layer_base + 1});
    for (const auto& block : kLayer1Blocks) EXPECT_EQ(tile_values(1, block[0], block[1]), std::set<uint8_t>{0});
    for (const auto& block : kLayer2Blocks) EXPECT_EQ(tile_values(2, block[0], block[1]), std::set<uint8_t>{0});
    const std::vector<uint8_t> image = synthetic::program_image();
    for (uint32_t k = 0; k < 6; ++k) {
        const uint32_t at = (k < 3 ? game::rom_choice_tiles_p1 : game::rom_choice_tiles_p2) + 4 * (k % 3);
        const uint32_t tile = static_cast<uint32_t>(image[at + 2] << 8 | image[at + 3]);
        EXPECT_GE(tile, kLayer2Blocks[1][0]);
        EXPECT_LE(tile + 80, kLayer2Blocks[1][1]);
    }
}

TEST_F(LegibleSetLoad, EachLayerDrawsInItsOwnPixelRange) {
    for (int layer = 0; layer < 3; ++layer) {
        SCOPED_TRACE(layer);
        const uint8_t low = static_cast<uint8_t>(synthetic::pixel::layer_base * (layer + 1));
        const uint8_t* p = m->layer_pixels[layer];
        size_t drawn = 0, outside = 0;
        for (size_t i = 0; i < m->layer_gfx_size[layer]; ++i) {
            if (p[i] == 0) continue;
            ++drawn;
            outside += p[i] < low || p[i] > low + 15;
        }
        EXPECT_EQ(outside, 0u);
        const double share = static_cast<double>(drawn) / static_cast<double>(m->layer_gfx_size[layer]);
        // Ground everywhere, structures in places, overlays here and there.
        const double least[3] = {1.0, 0.15, 0.02}, most[3] = {1.0, 0.6, 0.25};
        EXPECT_GE(share, least[layer]);
        EXPECT_LE(share, most[layer]);
    }
}

TEST(LegibleSetFiles, AllFilesDifferAndAnotherSeedChangesEach) {
    synthetic::Options one = synthetic::boot_options();
    synthetic::Options other = one;
    other.seed = 7;
    std::set<std::vector<uint8_t>> seen;
    for (size_t i = 0; i < kRomEntryCount; ++i) {
        const std::vector<uint8_t> a = synthetic::file_contents(i, one);
        ASSERT_EQ(a.size(), kRomTable[i].size) << i;
        EXPECT_TRUE(seen.insert(a).second) << "file " << i << " repeats another";
        if (i >= 2 && i <= 11) {
            EXPECT_NE(a, synthetic::file_contents(i, other)) << "file " << i;
        }
    }
}

TEST(LegibleSounds, EveryCodePlaysUntilItsEndAddressAndThenStops) {
    Machine* m = machine_create();
    ASSERT_NE(m, nullptr);
    const std::vector<uint8_t>& samples = synthetic::legible_sample_rom();
    m->sample_rom = static_cast<uint8_t*>(std::malloc(samples.size()));
    ASSERT_NE(m->sample_rom, nullptr);
    std::memcpy(m->sample_rom, samples.data(), samples.size());
    m->sample_rom_size = samples.size();
    const std::vector<uint8_t> image = synthetic::program_image();
    auto rom_long = [&](uint32_t at) {
        return uint32_t{image[at]} << 24 | uint32_t{image[at + 1]} << 16 | uint32_t{image[at + 2]} << 8 | image[at + 3];
    };
    auto reg = [&](uint8_t r, uint8_t v) {
        sound_write(m, 0, r);
        sound_write(m, 1, v);
    };
    for (const uint32_t code : {0x00u, 0x0Du, 0x37u, 0x52u, 0xFFu}) {
        SCOPED_TRACE(code);
        // The sample table entry, written to voice 0 as the sound driver does.
        const uint32_t e = game::rom_sound_samples + 20 * code;
        const uint32_t start = rom_long(e), loop_end = rom_long(e + 8), end = rom_long(e + 12);
        const uint16_t pitch = static_cast<uint16_t>(image[e + 16] << 8 | image[e + 17]);
        const uint8_t mode = image[e + 18], level = image[e + 19];
        ASSERT_EQ(loop_end, 0u) << "no sound loops";
        ASSERT_LT(start, end);
        ASSERT_LE(end - start, synthetic::kSampleSlotBytes);
        reg(0x01, 0);
        reg(0x00, static_cast<uint8_t>(pitch));
        reg(0x02, level);
        reg(0x03, 8);
        for (int k = 0; k < 3; ++k) {
            reg(static_cast<uint8_t>(0x60 - 0x20 * k), static_cast<uint8_t>(start >> (8 * k)));
            reg(static_cast<uint8_t>(0x63 - 0x20 * k), static_cast<uint8_t>(end >> (8 * k)));
        }
        reg(0xFF, 0xD0);
        reg(0x01, static_cast<uint8_t>((mode & 3) << 5 | 0x80 | (pitch >> 8 & 1)));
        // Played out: loud while it lasts, silent once past its end address.
        const double seconds = static_cast<double>(end - start) / synthetic::kSampleRate;
        const int frames = static_cast<int>(seconds * 44100);
        std::vector<int16_t> out(2 * 2048);
        long loud = 0;
        for (int done = 0; done < frames - 2048; done += 2048) {
            sound_mix(m, out.data(), 2048);
            for (int16_t s : out) loud += std::abs(s) > 256;
        }
        EXPECT_GT(loud, frames / 8) << "audible";
        EXPECT_EQ(sound_chip.voices[0].playing, 1) << "still playing near its end";
        for (int k = 0; k < 4; ++k) sound_mix(m, out.data(), 2048);
        EXPECT_EQ(sound_chip.voices[0].playing, 0) << "ended at its end address";
        EXPECT_NE(sound_read(m, 1) & 1, 0) << "the voice's end bit";
    }
    machine_destroy(m);
}

}  // namespace
