// Graphics decode into one byte per pixel, the layer maps and when they are
// rebuilt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "runtime/video.h"
#include "runtime/video_internal.h"
#include "tests/runtime/video_reference.h"
#include "tests/support/fixture.h"

namespace {

using video_reference::put32;

struct BitCase {
    int byte;
    uint8_t value;
    int pixel;  // sprite pixel p, or tile pixel 8y + x
    uint8_t expected;
};

TEST(VideoDecode, SpriteGroupBits) {
    const BitCase cases[] = {
        {1, 0x80, 1, 0x80},  // bit position 8
        {2, 0x80, 3, 0x08},  // bit position 16
        {0, 0x80, 3, 0x80}, {0, 0x01, 2, 0x10}, {3, 0x01, 0, 0x01},
        {3, 0x10, 1, 0x01}, {4, 0x80, 7, 0x80}, {15, 0x01, 12, 0x01},
    };
    for (const BitCase& k : cases) {
        uint8_t group[16] = {}, pixels[16];
        group[k.byte] = k.value;
        video_decode_sprite_group(group, pixels);
        for (int p = 0; p < 16; ++p)
            EXPECT_EQ(pixels[p], p == k.pixel ? k.expected : 0) << "byte " << k.byte << " pixel " << p;
    }
    // Every bit position is exactly one bit of one pixel, as the layout says.
    uint8_t seen[16] = {};
    for (int b = 0; b < 128; ++b) {
        uint8_t group[16] = {}, pixels[16];
        group[b >> 3] = static_cast<uint8_t>(0x80 >> (b & 7));
        video_decode_sprite_group(group, pixels);
        int set = 0;
        for (int p = 0; p < 16; ++p) {
            if (pixels[p] == 0) continue;
            set += 1;
            EXPECT_EQ(pixels[p] & (pixels[p] - 1), 0) << "bit " << b;
            EXPECT_EQ(pixels[p], video_reference::sprite_pixel_from_bits(group, 0, p)) << "bit " << b;
            EXPECT_EQ(seen[p] & pixels[p], 0) << "bit " << b;
            seen[p] = static_cast<uint8_t>(seen[p] | pixels[p]);
        }
        EXPECT_EQ(set, 1) << "bit " << b;
    }
    for (uint8_t s : seen) EXPECT_EQ(s, 0xFF);
}

TEST(VideoDecode, TileBits) {
    const BitCase cases[] = {
        {1, 0x80, 0, 0x80},  // bit position 8: bit 7 of pixel (0, 0)
        {0, 0x80, 0, 0x08},  // bit position 0: bit 3 of pixel (0, 0)
        {0, 0x08, 1, 0x08}, {1, 0x01, 1, 0x10}, {2, 0x80, 2, 0x08},
        {7, 0x01, 7, 0x10}, {8, 0x80, 8, 0x08}, {63, 0x01, 63, 0x10},
    };
    for (const BitCase& k : cases) {
        uint8_t group[64] = {}, pixels[64];
        group[k.byte] = k.value;
        video_decode_tile(group, pixels);
        for (int p = 0; p < 64; ++p)
            EXPECT_EQ(pixels[p], p == k.pixel ? k.expected : 0) << "byte " << k.byte << " pixel " << p;
    }
    uint8_t seen[64] = {};
    for (int b = 0; b < 512; ++b) {
        uint8_t group[64] = {}, pixels[64];
        group[b >> 3] = static_cast<uint8_t>(0x80 >> (b & 7));
        video_decode_tile(group, pixels);
        int set = 0;
        for (int p = 0; p < 64; ++p) {
            if (pixels[p] == 0) continue;
            set += 1;
            EXPECT_EQ(pixels[p], video_reference::tile_pixel_from_bits(group, 0, p & 7, p >> 3)) << "bit " << b;
            EXPECT_EQ(seen[p] & pixels[p], 0) << "bit " << b;
            seen[p] = static_cast<uint8_t>(seen[p] | pixels[p]);
        }
        EXPECT_EQ(set, 1) << "bit " << b;
    }
    for (uint8_t s : seen) EXPECT_EQ(s, 0xFF);
}

std::vector<uint8_t> random_bytes(size_t n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<uint8_t> v(n);
    for (auto& b : v) b = static_cast<uint8_t>(rng());
    return v;
}

// A tile whose pixel (x, y) is base + 8y + x (never 0 for base >= 1).
std::vector<uint8_t> numbered_tiles(int count) {
    std::vector<uint8_t> bytes(64 * static_cast<size_t>(count));
    for (int t = 0; t < count; ++t) {
        uint8_t pixels[64];
        for (int i = 0; i < 64; ++i)
            pixels[i] = static_cast<uint8_t>(i % 2 == 1 && t % 3 == 0 ? 0 : 1 + (t * 7 + i) % 255);
        video_reference::encode_tile(pixels, bytes.data() + 64 * t);
    }
    return bytes;
}

class VideoMaps : public fixture::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        unsetenv("VANTREL_DEBUG_VIDEO");
        unsetenv("VANTREL_VIDEO_MASK");
        video_reset_diagnostics();
    }
    uint8_t tile_pixel(int layer, uint32_t tile, int x, int y) const {
        return m->layer_pixels[layer][64 * tile + 8 * y + x];
    }
    size_t at(int x, int y) const { return static_cast<size_t>(y) * 512 + static_cast<size_t>(x); }
    // Checks map pixels (x0..x0+7, y0..y0+7) against one 8x8 tile.
    void expect_cell(int layer, int x0, int y0, uint32_t tile, int colour, int priority) const {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                size_t i = at(x0 + x, y0 + y);
                uint8_t p = tile_pixel(layer, tile, x, y);
                ASSERT_EQ(m->layer_map_pixel[layer][i], p) << x0 + x << "," << y0 + y;
                ASSERT_EQ(m->layer_map_colour[layer][i], colour) << x0 + x << "," << y0 + y;
                ASSERT_EQ(m->layer_map_priority[layer][i], p != 0 ? priority : 0) << x0 + x << "," << y0 + y;
            }
        }
    }
};

TEST_F(VideoMaps, RenderDecodesEveryCompleteGroupOnce) {
    // Sizes that leave part of a group over: those bytes stay transparent.
    std::vector<uint8_t> sprite = random_bytes(16 * 37 + 5, 1);
    std::vector<uint8_t> tiles = random_bytes(64 * 9 + 40, 2);
    video_reference::install_sprite_gfx(m, sprite);
    video_reference::install_layer_gfx(m, 0, tiles);
    video_render(m);
    ASSERT_EQ(m->gfx_decoded, 1);
    video_reference::Graphics g = video_reference::decode(*m);
    for (size_t i = 0; i < sprite.size(); ++i)
        ASSERT_EQ(m->sprite_pixels[i], i < g.sprite.size() ? g.sprite[i] : 0) << i;
    for (size_t i = 0; i < tiles.size(); ++i)
        ASSERT_EQ(m->layer_pixels[0][i], i < g.tiles[0].size() ? g.tiles[0][i] : 0) << i;
    ASSERT_NE(video_framebuffer(), nullptr);

    // Decoded once: the regions are not read again.
    m->sprite_gfx[0] ^= 0xFF;
    uint8_t before = m->sprite_pixels[3];
    video_render(m);
    EXPECT_EQ(m->sprite_pixels[3], before);
}

TEST_F(VideoMaps, EveryMachineDecodesOnceHoweverManyExist) {
    // The decoded graphics of a machine are read back after its regions are
    // changed behind the renderer's back: a render that decoded again would
    // show the change.
    auto first_group = [](const Machine* mm) {
        return std::vector<uint8_t>(mm->sprite_pixels, mm->sprite_pixels + 16);
    };
    auto decode_and_tamper = [](Machine* mm, uint32_t seed) {
        video_reference::install_sprite_gfx(mm, random_bytes(16 * 8, seed));
        video_render(mm);
        mm->sprite_gfx[0] ^= 0xFF;
        mm->sprite_gfx[1] ^= 0xFF;
    };

    // Alive together, more than a handful, rendered in turn.
    constexpr int kMachines = 12;
    std::vector<Machine*> machines;
    for (int i = 0; i < kMachines; ++i) {
        machines.push_back(machine_create());
        ASSERT_NE(machines.back(), nullptr);
    }
    current_machine = m;
    std::vector<std::vector<uint8_t>> decoded;
    for (int i = 0; i < kMachines; ++i) {
        decode_and_tamper(machines[i], 20 + i);
        decoded.push_back(first_group(machines[i]));
    }
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kMachines; ++i) {
            video_render(machines[i]);
            EXPECT_EQ(first_group(machines[i]), decoded[i]) << "machine " << i << ", round " << round;
        }
    }
    for (Machine* mm : machines) machine_destroy(mm);

    // One after another.
    for (int i = 0; i < kMachines; ++i) {
        Machine* mm = machine_create();
        ASSERT_NE(mm, nullptr);
        decode_and_tamper(mm, 40 + i);
        const std::vector<uint8_t> before = first_group(mm);
        video_render(mm);
        EXPECT_EQ(first_group(mm), before) << "machine " << i;
        machine_destroy(mm);
    }
    current_machine = m;
}

struct MapCase {
    const char* name;
    bool tile16;
    uint32_t offset;  // VRAM offset of the entry
    uint32_t entry;
    int cell_x, cell_y;  // first of the map cells it covers (8x8 units)
    uint32_t tiles[4];   // tile for each covered cell: (0,0) (1,0) (0,1) (1,1)
    int colour, priority;
};

TEST_F(VideoMaps, EntriesBecomeMapPixelsColoursAndPriorities) {
    const MapCase cases[] = {
        {"16x16 example", true, 0, 0xC5000010, 0, 0, {0x40, 0x41, 0x42, 0x43}, 5, 3},
        {"16x16 inner", true, 4 * (3 + 2 * 32), 0x4A000001, 6, 4, {4, 5, 6, 7}, 10, 1},
        {"16x16 wraps at tile count", true, 4 * 31, 0x3FFF0FFF, 62, 0, {124, 125, 126, 127}, 63, 0},
        {"8x8", false, 0x4000 + 4 * (3 + 2 * 64), 0x8A000007, 3, 2, {7, 7, 7, 7}, 10, 2},
        {"8x8 ignores bits 23-18", false, 0x4000 + 4 * 4095, 0xFFFC0005, 63, 63, {5, 5, 5, 5}, 63, 3},
        {"8x8 wraps at tile count", false, 0x4000, 0x0103FFFF, 0, 0, {127, 127, 127, 127}, 1, 0},
    };
    video_reference::install_layer_gfx(m, 1, numbered_tiles(128));
    for (const MapCase& k : cases) {
        SCOPED_TRACE(k.name);
        std::memset(m->layer_vram[1], 0, kLayerVramSize);
        put32(m->layer_vram[1] + k.offset, k.entry);
        m->layer_ctrl[1][1] = k.tile16 ? 0x2000 : 0;
        m->layer_dirty[1] = 1;
        video_render(m);
        int cells = k.tile16 ? 2 : 1;
        for (int dy = 0; dy < cells; ++dy)
            for (int dx = 0; dx < cells; ++dx)
                expect_cell(1, 8 * (k.cell_x + dx), 8 * (k.cell_y + dy), k.tiles[dx + 2 * dy], k.colour, k.priority);
        EXPECT_EQ(m->layer_dirty[1], 0);
        EXPECT_EQ(m->layer_tile16[1], k.tile16 ? 1u : 0u);
    }
}

TEST_F(VideoMaps, LayerWithoutTilesIsTransparent) {
    // Layer 0 has no graphics at all, layer 2 less than one tile: any tile
    // number reads as transparent, the colour is still the entry's.
    video_reference::install_layer_gfx(m, 2, random_bytes(40, 3));
    for (int n : {0, 2}) {
        for (uint32_t off = 0; off < kLayerVramSize; off += 4)
            put32(m->layer_vram[n] + off, 0xE7000000u | ((off * 977) & 0xFFFFFF));
    }
    video_render(m);
    for (int n : {0, 2}) {
        for (size_t i = 0; i < kLayerMapBytes; i += 97) {
            ASSERT_EQ(m->layer_map_pixel[n][i], 0);
            ASSERT_EQ(m->layer_map_priority[n][i], 0);
            ASSERT_EQ(m->layer_map_colour[n][i], 0x27);
        }
    }
}

TEST_F(VideoMaps, MapsAreRebuiltOnlyWhenDirtyOrTheTileSizeChanges) {
    video_reference::install_layer_gfx(m, 0, numbered_tiles(128));
    put32(m->layer_vram[0] + 0x4000, 0x41000003);
    put32(m->layer_vram[0] + 0, 0x42000010);
    video_render(m);
    expect_cell(0, 0, 0, 3, 1, 1);

    // A change that bypasses the bus marks nothing: the map stays.
    put32(m->layer_vram[0] + 0x4000, 0x41000009);
    video_render(m);
    expect_cell(0, 0, 0, 3, 1, 1);

    // Only bit 13 of control word 1 changes (no dirty mark): rebuilt.
    m->layer_ctrl[0][1] = 0x2000;
    video_render(m);
    expect_cell(0, 0, 0, 0x40, 2, 1);
    m->layer_ctrl[0][1] = 0;
    video_render(m);
    expect_cell(0, 0, 0, 9, 1, 1);

    // A row-scroll write through the bus marks the layer and rebuilds it whole.
    put32(m->layer_vram[0] + 0x4000 + 4 * 4095, 0xC2000011);
    m68k_write16(0x501000, 0x0123);
    EXPECT_EQ(m->layer_dirty[0], 1);
    video_render(m);
    EXPECT_EQ(m->layer_dirty[0], 0);
    expect_cell(0, 504, 504, 0x11, 2, 3);

    // So does a write of control word 1 that keeps the tile size.
    put32(m->layer_vram[0] + 0x4000, 0x43000004);
    m68k_write16(0x900002, 0x0010);
    video_render(m);
    expect_cell(0, 0, 0, 4, 3, 1);
}

TEST_F(VideoMaps, NewGraphicsAreDecodedAndShownAgain) {
    video_reference::install_layer_gfx(m, 0, numbered_tiles(16));
    put32(m->layer_vram[0] + 0x4000, 0x01000002);
    video_render(m);
    expect_cell(0, 0, 0, 2, 1, 0);

    // The loader's way: new regions and the decoded flag cleared. The map
    // shows the new tiles although the layer itself was not written.
    std::vector<uint8_t> other = numbered_tiles(32);
    std::vector<uint8_t> shifted(other.begin() + 64, other.end());
    shifted.resize(64 * 32);
    video_reference::install_layer_gfx(m, 0, shifted);
    video_render(m);
    expect_cell(0, 0, 0, 2, 1, 0);
    EXPECT_EQ(m->layer_pixels[0][2 * 64 + 1], video_reference::decode(*m).tiles[0][2 * 64 + 1]);

    // A region swapped without clearing the flag is not trusted either: the
    // bigger sprite region is decoded before any sprite reads it.
    video_reference::install_sprite_gfx(m, random_bytes(16 * 64, 4));
    m->gfx_decoded = 1;
    video_render(m);
    video_reference::Graphics g = video_reference::decode(*m);
    for (size_t i = 0; i < g.sprite.size(); ++i) ASSERT_EQ(m->sprite_pixels[i], g.sprite[i]) << i;
}

TEST_F(VideoMaps, DebugLineForEachRebuild) {
    video_reference::install_layer_gfx(m, 2, numbered_tiles(4));
    put32(m->layer_vram[2], 0xC0000001);  // 16x16 tile 1: 8x8 tiles 4-7, wrapped to 0-3
    m->layer_ctrl[2][1] = 0x2000;
    video_render(m);  // first render rebuilds all three layers quietly
    uint32_t nonzero = 0;
    for (size_t i = 0; i < kLayerMapBytes; ++i) nonzero += m->layer_map_pixel[2][i] != 0;

    setenv("VANTREL_DEBUG_VIDEO", "", 1);
    m->layer_dirty[2] = 1;
    testing::internal::CaptureStderr();
    video_render(m);
    video_render(m);  // nothing dirty: no line
    std::string err = testing::internal::GetCapturedStderr();
    unsetenv("VANTREL_DEBUG_VIDEO");
    EXPECT_EQ(err, "layer2 tiledim=1 nonzero=" + std::to_string(nonzero) + " first=C0000001\n");
}

}  // namespace
