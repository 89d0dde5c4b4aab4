// Sprites, palette, layer priorities and the enable mask, each on a small
// hand-built scene.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "runtime/bus.h"
#include "runtime/video.h"
#include "runtime/video_internal.h"
#include "tests/runtime/video_reference.h"
#include "tests/support/fixture.h"

namespace {

using video_reference::argb_of;
using video_reference::put16;
using video_reference::put32;

// The value is nonzero, so the pixel is opaque. sprite_colour(1, kSolid) then looks up palette
// entry 0x111.
constexpr uint8_t kSolid = 0x11;

// Runs the layout backwards so that tests can be written in plain pixels. Sixteen pixels pack into
// sixteen bytes, so the sizes match; a tail shorter than one group would stay zero.
std::vector<uint8_t> encode_sprites(const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> gfx(pixels.size());
    for (size_t g = 0; g < pixels.size() / 16; ++g) video_reference::encode_sprite_group(&pixels[16 * g], &gfx[16 * g]);
    return gfx;
}

// Scenes are written straight into the machine's memory, rendered, and read back from the
// framebuffer. Expected colours are computed from the palette words, so a test depends on which
// palette entry was chosen and not on fixed colours.
class VideoPicture : public fixture::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        unsetenv("VANTREL_VIDEO_MASK");
        unsetenv("VANTREL_DEBUG_VIDEO_TIME");
        // Unsetting the variable is not enough, because the renderer keeps the mask it has read.
        // The reset makes the next render look at the environment again.
        video_reset_diagnostics();
        // 256 sprite codes: code 1 numbers its columns (pixel = column + 1
        // for widths 16 and 32), code 2 its rows (width 16), the rest solid.
        std::vector<uint8_t> pixels(0x10000, kSolid);
        // A code spans 256 pixels, so code 1 starts at 256. At width 16 an even row holds 1-16 and
        // an odd row 17-32, so tests that use that width probe row 0.
        for (int i = 0; i < 256; ++i) pixels[256 + i] = static_cast<uint8_t>(i % 32 + 1);
        for (int i = 0; i < 256; ++i) pixels[512 + i] = static_cast<uint8_t>(i / 16 + 1);
        video_reference::install_sprite_gfx(m, encode_sprites(pixels));
        // Per layer: tile 0 transparent, tile 1 solid 0x21 + layer.
        for (int n = 0; n < kLayers; ++n) {
            // Two tiles of 64 bytes; the first stays zero and is therefore transparent.
            std::vector<uint8_t> tiles(128, 0);
            uint8_t solid[64];
            for (uint8_t& p : solid) p = static_cast<uint8_t>(layer_pixel(n));
            video_reference::encode_tile(solid, tiles.data() + 64);
            video_reference::install_layer_gfx(m, n, tiles);
        }
        // Because 7 is odd, indices below 0x8000 get different words, so a lookup in the wrong
        // bank shows up as a wrong colour. The write bypasses the bus, hence the dirty mark by
        // hand.
        for (size_t i = 0; i < kPaletteWords; ++i) m->palette_ram[i] = static_cast<uint16_t>((i * 7 + 3) & 0x7FFF);
        m->palette_dirty = 1;
    }
    void TearDown() override {
        unsetenv("VANTREL_VIDEO_MASK");
        video_reset_diagnostics();
        MachineTest::TearDown();
    }

    static int layer_pixel(int n) { return 0x21 + n; }
    // Fills the 64x64 map of 8x8 tiles, which starts at 0x4000 in the layer's VRAM. Nothing
    // notices these direct writes, so without the dirty mark the old map would be shown.
    void fill_layer(int n, uint32_t entry) {
        for (uint32_t k = 0; k < 4096; ++k) put32(m->layer_vram[n] + 0x4000 + 4 * k, entry);
        m->layer_dirty[n] = 1;
    }
    // Writes one 16-byte entry; in memory the zooms come before the size, unlike in the
    // parameters. The size holds width in its high byte and height in its low byte, in units of 16
    // pixels: 0x0201 is 32x16. Zoom 0x100 is natural size, 0x80 half.
    void sprite(int index, uint16_t x, uint16_t y, uint16_t attr, uint16_t code, uint16_t size, uint16_t zx = 0x100,
                uint16_t zy = 0x100) {
        uint8_t* e = m->sprite_ram + 16 * index;
        const uint16_t words[8] = {x, y, attr, code, zx, zy, size, 0};
        for (int w = 0; w < 8; ++w) put16(e + 2 * w, words[w]);
    }
    // Valid only after a render and for x below 320 and y below 240; there is no bounds check.
    uint32_t at(int x, int y) const { return video_framebuffer()[y * 320 + x]; }
    uint8_t priority_at(int x, int y) const { return video_buffers.priority[y * 320 + x]; }
    uint32_t colour(uint32_t index) const { return argb_of(m->palette_ram[index]); }
    uint32_t sprite_colour(int colour_bank, int pixel) const { return colour(colour_bank * 256 + pixel); }
    // Sprite banks count from palette entry 0, layer banks from 0x4000, so the same bank and pixel
    // give different entries.
    uint32_t layer_colour(int colour_bank, int pixel) const { return colour(0x4000 + colour_bank * 256 + pixel); }
    uint32_t background() const { return colour(0x7F00); }
};

TEST_F(VideoPicture, PaletteWords) {
    struct Case {
        uint16_t word;
        uint32_t argb;
    };
    // Blue is in bits 0-4, red in 5-9, green in 10-14, and bit 15 has no effect. Five bits widen
    // to eight by repeating the top ones: 0x4210 has 16 in each channel, and 16 * 8 + 16 / 4 =
    // 132, or 0x84.
    const Case cases[] = {
        {0x7FFF, 0xFFFFFFFF}, {0x0400, 0xFF000800}, {0x0020, 0xFF080000},
        {0x001F, 0xFF0000FF}, {0x8000, 0xFF000000}, {0x4210, 0xFF848484},
    };
    for (const Case& k : cases) {
        m->palette_ram[0x7F00] = k.word;
        m->palette_dirty = 1;
        video_render(m);
        EXPECT_EQ(m->palette_argb[0x7F00], k.argb) << std::hex << k.word;
        EXPECT_EQ(at(0, 0), k.argb) << std::hex << k.word;
        EXPECT_EQ(at(319, 239), k.argb) << std::hex << k.word;
        EXPECT_EQ(m->palette_dirty, 0);
    }
    // Converted only when marked: a silent change waits, a bus write shows
    // in the same frame.
    m->palette_ram[0x7F00] = 0x001F;
    video_render(m);
    EXPECT_EQ(at(5, 5), 0xFF848484u);
    m68k_write16(0xC00000 + 2 * 0x7F00, 0x001F);
    video_render(m);
    EXPECT_EQ(at(5, 5), 0xFF0000FFu);
}

TEST_F(VideoPicture, SpriteBudget) {
    // 1,024 entries of size 0 draw nothing and stay well inside the budget.
    for (int i = 0; i < 1024; ++i) sprite(i, 10, 10, 0x0100, 0, 0x0000);
    sprite(1023, 10, 10, 0x0100, 0, 0x0101);
    video_render(m);
    EXPECT_EQ(at(10, 10), sprite_colour(1, kSolid));

    // 256x256 entries cost 65,568 each: three fit, the fourth ends the pass.
    for (int i = 0; i < 5; ++i) sprite(i, 0, 0, static_cast<uint16_t>((i + 1) << 8), 0, 0x1010);
    sprite(4, 0, 0, 0x0500, 0, 0x0101);  // small, but after the cut-off
    video_render(m);
    // Entries 0 to 2 are accepted and the last of them, with bank 3, lies on top. Bank 4 here
    // would mean that the fourth entry had been let in.
    EXPECT_EQ(at(0, 0), sprite_colour(3, kSolid));
    EXPECT_EQ(at(255, 239), sprite_colour(3, kSolid));
    EXPECT_EQ(at(256, 0), background());
    EXPECT_EQ(at(10, 10), sprite_colour(3, kSolid));  // entry 1023 is past the cut-off too
}

struct PositionCase {
    const char* name;
    // Bit 15 of reg0 mirrors the screen in x and bit 15 of reg1 in y. The reg5 values used here
    // switch positions from signed 10-bit integers to fixed point with 6 fraction bits: 0x1000 /
    // 64 = 64.
    uint16_t reg0, reg1, reg5;
    uint16_t x, y, attr, code, size, zx, zy;
    int probe_y;
    std::vector<int> row;  // expected sprite pixel at (c, probe_y) for c = first..; 0 = background
    int first;
};

TEST_F(VideoPicture, SpritePositionsFlipsZoomAndMirroring) {
    std::vector<int> right_half, flip_half, mirrored, solid_from_64;
    for (int c = 0; c < 8; ++c) right_half.push_back(9 + c);
    right_half.push_back(0);
    // Half zoom takes every second source column and the flip reverses them: 31, 29, down to 1.
    // The 16 columns sit at the right end of the unzoomed box 100-131, so they start at 116.
    for (int k = 0; k < 16; ++k) flip_half.push_back(31 - 2 * k);
    for (int c = 0; c < 16; ++c) mirrored.push_back(16 - c);
    // For the mirrored y cases, a sprite at y = -8 covers rows -8 to 7, and row y lands on 239 -
    // y. Screen row 232 thus shows source row 15 (pixel 16), and row 239 shows source row 8 (pixel
    // 9).
    const PositionCase cases[] = {
        {"integer x 0x3F8 is -8", 0, 0, 0, 0x3F8, 20, 0, 1, 0x0101, 0x100, 0x100, 20, right_half, 0},
        {"fixed x 0x1000 is 64", 0, 0, 0x1000, 0x1000, 0x0500, 0, 1, 0x0101, 0x100, 0x100, 20, {0, 1, 2, 3}, 63},
        {"fixed y 0x0500 is 20", 0, 0, 0x3000, 0x1000, 0x0500, 0, 1, 0x0101, 0x100, 0x100, 19, {0, 0}, 64},
        {"flip with half zoom", 0, 0, 0, 100, 50, 0x0008, 1, 0x0201, 0x80, 0x100, 50, flip_half, 116},
        {"nothing left of the half", 0, 0, 0, 100, 50, 0x0008, 1, 0x0201, 0x80, 0x100, 50, {0}, 115},
        {"nothing right of the half", 0, 0, 0, 100, 50, 0x0008, 1, 0x0201, 0x80, 0x100, 50, {0}, 132},
        {"double zoom leaves gaps", 0, 0, 0, 10, 30, 0, 1, 0x0101, 0x200, 0x200, 30, {1, 0, 2, 0, 3}, 10},
        {"global mirror x", 0x8000, 0, 0, 0, 40, 0, 1, 0x0101, 0x100, 0x100, 40, mirrored, 304},
        {"global mirror y, negative y", 0, 0x8000, 0, 50, 0x3F8, 0, 2, 0x0101, 0x100, 0x100, 232, {16}, 50},
        {"global mirror y clips at 239", 0, 0x8000, 0, 50, 0x3F8, 0, 2, 0x0101, 0x100, 0x100, 239, {9}, 50},
        {"vertical flip", 0, 0, 0, 60, 100, 0x0004, 2, 0x0101, 0x100, 0x100, 100, {16}, 60},
    };
    for (const PositionCase& k : cases) {
        SCOPED_TRACE(k.name);
        // The registers keep their values between renders, so each case sets all three, even to
        // zero.
        m->video_regs[0] = k.reg0;
        m->video_regs[1] = k.reg1;
        m->video_regs[5] = k.reg5;
        sprite(0, k.x, k.y, k.attr, k.code, k.size, k.zx, k.zy);
        video_render(m);
        for (size_t i = 0; i < k.row.size(); ++i) {
            int c = k.first + static_cast<int>(i);
            uint32_t want = k.row[i] == 0 ? background() : sprite_colour(0, k.row[i]);
            EXPECT_EQ(at(c, k.probe_y), want) << "column " << c;
        }
    }
}

// The low two attribute bits extend the code: 0x0203 with 0xFFFF gives 0x3FFFF. Times 256 that is
// 0x3FFFF00, which wraps to 0xFFFF00 in 24 bits. At 32 pixels a row, the 256 left before the wrap
// are eight rows, so solid pixels begin at y = 108.
TEST_F(VideoPicture, SpriteGraphicsOutsideTheDecodedRegionAreTransparent) {
    // Code 256 starts right after the 64K decoded pixels.
    sprite(0, 0, 0, 0x0100, 256, 0x0101);
    // Codes 0x3FFFF: the sprite starts 256 pixels before the end of the
    // 16M address space; rows 8-15 wrap round to pixel 0 (solid).
    sprite(1, 100, 100, 0x0203, 0xFFFF, 0x0201);
    video_render(m);
    EXPECT_EQ(at(0, 0), background());
    EXPECT_EQ(at(15, 15), background());
    EXPECT_EQ(at(100, 107), background());
    EXPECT_EQ(at(100, 108), sprite_colour(2, kSolid));
    EXPECT_EQ(at(131, 115), sprite_colour(2, kSolid));
}

struct LayerCase {
    const char* name;
    uint32_t entry[3];  // filled over the whole 8x8 map; 0 = transparent
    // The low two bits are the layer's priority; any of the bits 0x04, 0x08 and 0x10 turns the
    // layer off.
    uint16_t ctrl2[3];
    int winner;  // -1 = background
};

// Builds an entry for tile 1 from a tile priority of 0-3 and a colour of 0-63: solid(2, 1) is
// 0x81000001.
uint32_t solid(int tile_priority, int colour) {
    return static_cast<uint32_t>(tile_priority) << 30 | static_cast<uint32_t>(colour) << 24 | 1;
}

// Tile priority decides first, then layer priority, then the higher layer number.
TEST_F(VideoPicture, LayerPriorities) {
    const LayerCase cases[] = {
        {"equal priorities: the higher layer", {solid(1, 1), solid(1, 2), solid(1, 3)}, {0, 0, 0}, 2},
        {"layer priority 2 over 1", {solid(1, 1), 0, solid(1, 3)}, {2, 0, 1}, 0},
        {"tile priority over layer priority", {solid(2, 1), solid(1, 2), solid(1, 3)}, {0, 3, 3}, 0},
        {"higher tile priority, lower layer", {solid(0, 1), solid(0, 2), solid(3, 3)}, {3, 3, 0}, 2},
        {"off bit 0x0004", {solid(0, 1), solid(1, 2), solid(3, 3)}, {0, 0, 0x0004}, 1},
        {"off bit 0x0008", {solid(0, 1), solid(1, 2), solid(3, 3)}, {0, 0, 0x0008}, 1},
        {"off bit 0x0010", {solid(0, 1), solid(1, 2), solid(3, 3)}, {0, 0, 0x0013}, 1},
        {"transparent tile shows the one below", {solid(0, 1), solid(0, 2), 0xC3000000}, {0, 0, 3}, 1},
        {"all off", {solid(0, 1), solid(0, 2), solid(0, 3)}, {0x10, 0x0C, 0x04}, -1},
    };
    for (const LayerCase& k : cases) {
        SCOPED_TRACE(k.name);
        for (int n = 0; n < kLayers; ++n) {
            fill_layer(n, k.entry[n]);
            m->layer_ctrl[n][2] = k.ctrl2[n];
        }
        video_render(m);
        if (k.winner < 0) {
            EXPECT_EQ(at(160, 120), background());
            EXPECT_EQ(priority_at(160, 120), 0);
        } else {
            uint32_t e = k.entry[k.winner];
            EXPECT_EQ(at(160, 120), layer_colour((e >> 24) & 0x3F, layer_pixel(k.winner)));
            // The buffer stores tile priority plus one, which keeps 0 free for the background.
            EXPECT_EQ(priority_at(160, 120), (e >> 30) + 1);
        }
    }
}

TEST_F(VideoPicture, SpritePriorityAgainstTilePriority) {
    // Background first: priority 0 is enough.
    sprite(0, 0, 0, 0x0100, 0, 0x0101);
    video_render(m);
    EXPECT_EQ(at(0, 0), sprite_colour(1, kSolid));
    EXPECT_EQ(priority_at(0, 0), 0xFF);
    for (int tile_priority = 0; tile_priority < 4; ++tile_priority) {
        fill_layer(0, solid(tile_priority, 4));
        for (int p = 0; p < 4; ++p) {
            sprite(0, 0, 0, static_cast<uint16_t>(0x0100 | p << 4), 0, 0x0101);
            video_render(m);
            // Over a tile of priority t the buffer holds t + 1, and a sprite needs at least that
            // much. On a tie the tile wins, so a priority 3 tile hides even a priority 3 sprite.
            bool shows = p > tile_priority;
            EXPECT_EQ(at(3, 3), shows ? sprite_colour(1, kSolid) : layer_colour(4, layer_pixel(0)))
                << "sprite " << p << " tile " << tile_priority;
        }
    }
}

// Bits 0-2 enable the layers and bit 3 the sprites. The sprite has priority 3 over a priority 0
// tile, so only the mask can hide it.
TEST_F(VideoPicture, EnableMask) {
    fill_layer(1, solid(0, 2));
    sprite(0, 0, 0, 0x0130, 0, 0x0101);
    uint32_t layer = layer_colour(2, layer_pixel(1)), spr = sprite_colour(1, kSolid);

    setenv("VANTREL_VIDEO_MASK", "0x7", 1);
    video_render(m);
    EXPECT_EQ(at(0, 0), layer);
    EXPECT_EQ(at(100, 100), layer);

    // The mask is read once: a new value waits for a new process.
    setenv("VANTREL_VIDEO_MASK", "8", 1);
    video_render(m);
    EXPECT_EQ(at(0, 0), layer);

    video_reset_diagnostics();
    video_render(m);
    EXPECT_EQ(at(0, 0), spr);
    EXPECT_EQ(at(100, 100), background());

    // Octal 05: layers 0 and 2 only.
    setenv("VANTREL_VIDEO_MASK", "05", 1);
    video_reset_diagnostics();
    video_render(m);
    EXPECT_EQ(at(0, 0), background());

    // A negative value is used but read again at the next render.
    setenv("VANTREL_VIDEO_MASK", "-1", 1);
    video_reset_diagnostics();
    video_render(m);
    EXPECT_EQ(at(0, 0), spr);
    setenv("VANTREL_VIDEO_MASK", "2", 1);
    // No reset before this render: the negative value did not stick, so the new mask takes effect
    // at once and leaves layer 1 alone.
    video_render(m);
    EXPECT_EQ(at(0, 0), layer);

    unsetenv("VANTREL_VIDEO_MASK");
    video_reset_diagnostics();
    video_render(m);
    EXPECT_EQ(at(0, 0), spr);
}

// With no graphics installed, pixels read as transparent, so random sprites, maps and registers
// must still give a plain background. The generator has a fixed seed, so a failure repeats.
TEST(VideoNoGraphics, RendersTheBackgroundWhateverMemoryHolds) {
    Machine* m = machine_create();
    ASSERT_NE(m, nullptr);
    video_reset_diagnostics();
    uint32_t x = 12345;
    auto next = [&x] { return x = x * 1103515245u + 12345u; };
    for (int frame = 0; frame < 3; ++frame) {
        for (auto& b : m->sprite_ram) b = static_cast<uint8_t>(next() >> 16);
        for (auto& layer : m->layer_vram)
            for (auto& b : layer) b = static_cast<uint8_t>(next() >> 16);
        for (auto& r : m->video_regs) r = static_cast<uint16_t>(next() >> 8);
        for (auto& layer : m->layer_ctrl)
            for (auto& w : layer) w = static_cast<uint16_t>(next() >> 8);
        // Clears the off bits so that at least one layer is really composed in each frame.
        m->layer_ctrl[0][2] = 0;
        for (auto& p : m->palette_ram) p = static_cast<uint16_t>(next() >> 8);
        m->palette_dirty = 1;
        for (auto& d : m->layer_dirty) d = 1;
        video_render(m);
        ASSERT_NE(video_framebuffer(), nullptr);
        uint32_t bg = argb_of(m->palette_ram[0x7F00]);
        // A step of 7 shares no factor with the width of 320, so the sampled columns shift from
        // row to row.
        for (size_t i = 0; i < kScreenPixels; i += 7) ASSERT_EQ(video_framebuffer()[i], bg) << i;
    }
    machine_destroy(m);
}

}  // namespace
