// The comparison of the first stage's screenshot with the stored picture:
// it lets moving sprites through and fails a picture turned round,
// mirrored, recoloured or drawn without one of its layers. The stored
// picture itself is the fixture; the variants are made from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "synthetic/palette_tables.h"
#include "synthetic/romset.h"
#include "tests/frontend/stage_picture.h"

namespace {

using stage_picture::Picture;

// A palette word as the renderer widens it to 8 bits a channel.
uint32_t rgb_of(uint16_t v) {
    auto widen = [](uint32_t c) { return (c << 3) | (c >> 2); };
    return widen((v >> 5) & 31) << 16 | widen((v >> 10) & 31) << 8 | widen(v & 31);
}

// Every colour the layer banks give pixel values first..last.
std::set<uint32_t> layer_colours(uint32_t first, uint32_t last) {
    std::set<uint32_t> out;
    for (uint32_t bank = 0; bank < 64; ++bank)
        for (uint32_t v = first; v <= last; ++v) out.insert(rgb_of(synthetic::legible_colour(0x4000 + bank * 256 + v)));
    return out;
}

class StagePictureComparison : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage_picture::read_png(stage_picture::first_stage_path(), &stored))
            << stage_picture::first_stage_path() << ": scripts/golden --rewrite writes it";
    }
    template <class F>
    Picture remap(F&& pixel) const {
        Picture p = stage_picture::blank(stored.width, stored.height);
        for (int y = 0; y < stored.height; ++y)
            for (int x = 0; x < stored.width; ++x) p.set(x, y, pixel(x, y));
        return p;
    }
    // The picture with the pixels of one layer's colours shown as another
    // colour: what the layer below (or the background) would show there.
    Picture without(const std::set<uint32_t>& colours, uint32_t under, double* share) const {
        long hit = 0;
        Picture p = remap([&](int x, int y) {
            const uint32_t c = stored.at(x, y);
            if (!colours.count(c)) return c;
            ++hit;
            return under;
        });
        *share = static_cast<double>(hit) / (stored.width * stored.height);
        return p;
    }
    Picture stored;
};

TEST_F(StagePictureComparison, TheSamePictureWithOtherSpritesPasses) {
    EXPECT_TRUE(stage_picture::compare(stored, stored).alike());
    // The ship somewhere else and a few more shots: sprite-sized patches in
    // the colours of the ship's colour bank and of the shots.
    const uint32_t ship[3] = {rgb_of(synthetic::legible_colour(0x0801)), rgb_of(synthetic::legible_colour(0x0802)),
                              rgb_of(synthetic::legible_colour(0x0803))};
    const uint32_t shot_colour = rgb_of(synthetic::legible_colour(0x0A06));
    Picture moved = stored;
    for (int y = 200; y < 248; ++y)
        for (int x = 30; x < 78; ++x) moved.set(x, y, ship[(x + y) % 3]);
    for (int shot = 0; shot < 6; ++shot)
        for (int y = 40; y < 56; ++y)
            for (int x = 100 + 20 * shot; x < 104 + 20 * shot; ++x) moved.set(x, y, shot_colour);
    const stage_picture::Comparison c = stage_picture::compare(moved, stored);
    EXPECT_TRUE(c.alike()) << stage_picture::describe(c, moved, stored);
}

TEST_F(StagePictureComparison, TurnedMirroredRecolouredOrLayerlessPicturesFail) {
    const int w = stored.width, h = stored.height;
    double layer1_share = 0, layer0_share = 0;
    const Picture no_layer1 =
        without(layer_colours(0x20, 0x2F), rgb_of(synthetic::legible_colour(0x4014)), &layer1_share);
    const Picture no_layer0 =
        without(layer_colours(0x10, 0x1F), rgb_of(synthetic::legible_colour(0x7F00)), &layer0_share);
    ASSERT_GT(layer1_share, 0.05) << "the stored stage shows too little of layer 1 to tell it missing";
    ASSERT_GT(layer0_share, 0.05) << "the stored stage shows too little of layer 0 to tell it missing";
    struct Case {
        const char* what;
        Picture picture;
    };
    const Case cases[] = {
        {"turned round", remap([&](int x, int y) { return stored.at(w - 1 - x, h - 1 - y); })},
        {"mirrored", remap([&](int x, int y) { return stored.at(w - 1 - x, y); })},
        {"upside down", remap([&](int x, int y) { return stored.at(x, h - 1 - y); })},
        {"red and blue swapped", remap([&](int x, int y) {
             const uint32_t c = stored.at(x, y);
             return (c & 0x00FF00) | (c >> 16 & 0xFF) | (c & 0xFF) << 16;
         })},
        {"layer 1 missing", no_layer1},
        {"layer 0 missing", no_layer0},
        {"the unrotated board picture", stage_picture::blank(h, w)},
    };
    for (const Case& c : cases) {
        const stage_picture::Comparison r = stage_picture::compare(c.picture, stored);
        EXPECT_FALSE(r.alike()) << c.what << ": " << stage_picture::describe(r, c.picture, stored);
    }
}

// On the title and the select screen every pixel counts: the same
// screen with its sprites gone (letters, ships, cursor) passes a
// comparison of the layers alone but fails one of all the pixels.
TEST(ScreenPictureComparison, ASelectScreenWithoutItsSpritesFailsWhenEveryPixelCounts) {
    Picture stored;
    ASSERT_TRUE(stage_picture::read_png(stage_picture::stored_path("select_screen.png"), &stored))
        << "scripts/golden --rewrite writes it";
    EXPECT_TRUE(stage_picture::compare(stored, stored, stage_picture::Pixels::all).alike());
    Picture bare = stored;
    const uint32_t background = rgb_of(synthetic::legible_colour(0x7F00));
    for (int y = 0; y < bare.height; ++y)
        for (int x = 0; x < bare.width; ++x)
            if (stage_picture::sprite_colour(bare.at(x, y))) bare.set(x, y, background);
    EXPECT_TRUE(stage_picture::compare(bare, stored, stage_picture::Pixels::layers).alike());
    const stage_picture::Comparison c = stage_picture::compare(bare, stored, stage_picture::Pixels::all);
    EXPECT_FALSE(c.alike()) << stage_picture::describe(c, bare, stored);
}

// Screenshots come as PPM files: 8-bit ones read as they are, 16-bit ones
// by their high bytes, a comment in the header passed over; a file of
// another kind, or shorter than its header says, is refused, also when the
// header's size is so large that its byte count wraps round.
TEST(ScreenshotFile, ReadsTheSamplesOfAP6FileAndRefusesOthers) {
    const auto file = [](const std::string& header, const std::vector<uint8_t>& samples) {
        std::string bytes = header;
        for (uint8_t b : samples) bytes += static_cast<char>(b);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    };
    const std::vector<uint8_t> two_pixels = {0x12, 0x34, 0x56, 0xAB, 0xCD, 0xEF};
    const std::vector<uint8_t> two_wide_pixels = {0x12, 0x01, 0x34, 0x02, 0x56, 0x03,
                                                  0xAB, 0x04, 0xCD, 0x05, 0xEF, 0x06};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool read;
    };
    const Case cases[] = {
        {"8-bit", file("P6\n2 1\n255\n", two_pixels), true},
        {"8-bit with a comment", file("P6\n# import\n2 1\n255\n", two_pixels), true},
        {"16-bit", file("P6 2 1 65535\n", two_wide_pixels), true},
        {"one sample short", file("P6\n2 1\n255\n", {0x12, 0x34, 0x56, 0xAB, 0xCD}), false},
        {"a text PPM", file("P3\n2 1\n255\n", two_pixels), false},
        {"another maxval", file("P6\n2 1\n15\n", two_pixels), false},
        {"no rows", file("P6\n2 0\n255\n", two_pixels), false},
        // 1684887088 x 1824726041 pixels of two-byte samples: 2^64 + 32 bytes.
        {"a size whose byte count wraps", file("P6\n1684887088 1824726041\n65535\n", std::vector<uint8_t>(64)), false},
        {"empty", {}, false},
    };
    synthetic::TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.file("shot.ppm");
        ASSERT_TRUE(synthetic::write_file(path, c.bytes));
        Picture p;
        ASSERT_EQ(stage_picture::read_ppm(path, &p), c.read) << c.what;
        if (!c.read) continue;
        EXPECT_EQ(p.width, 2) << c.what;
        EXPECT_EQ(p.height, 1) << c.what;
        EXPECT_EQ(p.at(0, 0), 0x123456u) << c.what;
        EXPECT_EQ(p.at(1, 0), 0xABCDEFu) << c.what;
    }
    Picture p;
    EXPECT_FALSE(stage_picture::read_ppm(dir.file("missing.ppm"), &p));
}

}  // namespace
