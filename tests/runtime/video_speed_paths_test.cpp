// The renderer's shortcuts against what they stand for: a layer rebuild
// that rewrites only the cells whose tile-map entry changed must leave the
// same maps as a rebuild from scratch, whatever changed in between (tile
// size, graphics, which machine is rendered), and a kept layer picture must
// show a palette change and give way to any change of the maps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "runtime/machine.h"
#include "runtime/video.h"
#include "runtime/video_internal.h"
#include "tests/runtime/video_reference.h"
#include "tests/support/fixture.h"

namespace {

using video_reference::put16;
using video_reference::put32;

uint32_t get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           p[3];
}

// Tiles with mostly distinct pixels and some transparent ones.
std::vector<uint8_t> tile_bytes(int count, int salt) {
    std::vector<uint8_t> bytes(64 * static_cast<size_t>(count));
    for (int t = 0; t < count; ++t) {
        uint8_t pixels[64];
        for (int i = 0; i < 64; ++i)
            pixels[i] = static_cast<uint8_t>((i + t) % 5 == 0 ? 0 : 1 + (t * 13 + i * 3 + salt) % 255);
        video_reference::encode_tile(pixels, bytes.data() + 64 * t);
    }
    return bytes;
}

struct Lcg {
    uint32_t x;
    uint32_t next() { return x = x * 1664525u + 1013904223u; }
};

// The three maps of a layer as a rebuild from scratch makes them from the
// machine's VRAM as it is now.
void expect_maps(const Machine* m, int n, const video_reference::Graphics& g, const std::string& what) {
    const std::vector<uint8_t>& tiles = g.tiles[n];
    uint32_t count = static_cast<uint32_t>(tiles.size() / 64);
    bool tile16 = (m->layer_ctrl[n][1] & 0x2000) != 0;
    for (uint32_t k = 0; k < 4096; ++k) {
        uint32_t c = k & 63, r = k >> 6;
        uint32_t e, tile;
        if (!tile16) {
            e = get32(m->layer_vram[n] + 0x4000 + 4 * k);
            tile = e & 0x3FFFF;
        } else {
            e = get32(m->layer_vram[n] + 4 * ((c >> 1) + (r >> 1) * 32));
            tile = (e & 0xFFFF) * 4 + (c & 1) + 2 * (r & 1);
        }
        for (uint32_t y = 0; y < 8; ++y) {
            for (uint32_t x = 0; x < 8; ++x) {
                uint8_t p = count != 0 ? tiles[64 * (tile & (count - 1)) + 8 * y + x] : 0;
                size_t i = (8 * r + y) * 512 + 8 * c + x;
                uint8_t colour = static_cast<uint8_t>((e >> 24) & 0x3F);
                uint8_t priority = static_cast<uint8_t>(p != 0 ? e >> 30 : 0);
                if (m->layer_map_pixel[n][i] == p && m->layer_map_colour[n][i] == colour &&
                    m->layer_map_priority[n][i] == priority)
                    continue;
                FAIL() << what << ": layer " << n << " map (" << 8 * c + x << ", " << 8 * r + y << ") holds pixel "
                       << int{m->layer_map_pixel[n][i]} << " colour " << int{m->layer_map_colour[n][i]} << " priority "
                       << int{m->layer_map_priority[n][i]} << ", a fresh build gives " << int{p} << " " << int{colour}
                       << " " << int{priority};
            }
        }
    }
}

class VideoSpeedPaths : public fixture::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        unsetenv("VANTREL_DEBUG_VIDEO");
        unsetenv("VANTREL_VIDEO_MASK");
        unsetenv("VANTREL_DEBUG_VIDEO_TIME");
        video_reset_diagnostics();
    }

    void put_entry(Machine* on, int n, uint32_t offset, uint32_t e) { put32(on->layer_vram[n] + offset, e); }
    uint32_t random_entry() { return (rng.next() & 0xFF000000u) | (rng.next() >> 8 & 0x3FFFF); }
    void fill_maps(Machine* on, int n) {
        for (uint32_t off = 0; off < 0x1000; off += 4) put_entry(on, n, off, random_entry());
        for (uint32_t off = 0x4000; off < 0x8000; off += 4) put_entry(on, n, off, random_entry());
    }

    Lcg rng{7};
};

TEST_F(VideoSpeedPaths, RebuiltMapsMatchAFreshBuildAfterEveryKindOfChange) {
    // 8x8 and 16x16 offsets of entry k (8x8 cell k, 16x16 entry k & 1023).
    auto at8 = [](uint32_t k) { return 0x4000 + 4 * (k & 4095); };
    auto at16 = [](uint32_t k) { return 4 * (k & 1023); };
    struct Change {
        const char* what;
        bool dirty;  // whether the change marks the layer, as a bus write would
        std::function<void(int)> apply;
    };
    const std::vector<Change> changes = {
        {"a few scattered entries", true,
         [&](int n) {
             for (int i = 0; i < 5; ++i) {
                 uint32_t k = rng.next() >> 20;
                 put_entry(m, n, at8(k), random_entry());
                 put_entry(m, n, at16(k), random_entry());
             }
         }},
        {"one whole row of cells", true,
         [&](int n) {
             for (uint32_t c = 0; c < 64; ++c) put_entry(m, n, at8(17 * 64 + c), random_entry());
             for (uint32_t c = 0; c < 32; ++c) put_entry(m, n, at16(9 * 32 + c), random_entry());
         }},
        {"every entry", true, [&](int n) { fill_maps(m, n); }},
        {"colour and priority only, same tiles", true,
         [&](int n) {
             for (uint32_t k = 100; k < 140; ++k) {
                 uint32_t off = (k & 1) != 0 ? at8(k) : at16(k);
                 put32(m->layer_vram[n] + off, get32(m->layer_vram[n] + off) ^ 0x7F000000u);
             }
         }},
        {"the last entry of each map", true,
         [&](int n) {
             put_entry(m, n, at8(4095), random_entry());
             put_entry(m, n, at16(1023), random_entry());
         }},
        {"only VRAM the maps do not read", true,
         [&](int n) {
             put16(m->layer_vram[n] + 0x1000 + 2 * (rng.next() >> 22), static_cast<uint16_t>(rng.next()));
             put16(m->layer_vram[n] + 0x2000 + 2 * (rng.next() >> 20), static_cast<uint16_t>(rng.next()));
         }},
        {"the tile size", false, [&](int n) { m->layer_ctrl[n][1] ^= 0x2000; }},
        {"entries of the map not in use, then the tile size", false,
         [&](int n) {
             bool tile16 = (m->layer_ctrl[n][1] & 0x2000) != 0;
             for (int i = 0; i < 20; ++i)
                 put_entry(m, n, tile16 ? at8(rng.next() >> 20) : at16(rng.next() >> 20), random_entry());
             m->layer_ctrl[n][1] ^= 0x2000;
         }},
    };

    for (int n = 0; n < kLayers; ++n) video_reference::install_layer_gfx(m, n, tile_bytes(n == 1 ? 100 : 64, n));
    video_reference::Graphics g = video_reference::decode(*m);
    for (int n = 0; n < kLayers; ++n) {
        fill_maps(m, n);
        m->layer_ctrl[n][1] = n == 0 ? 0x2000 : 0;
    }
    video_render(m);
    for (int round = 0; round < 2; ++round) {
        for (const Change& change : changes) {
            for (int n = 0; n < kLayers; ++n) {
                change.apply(n);
                if (change.dirty) m->layer_dirty[n] = 1;
            }
            video_render(m);
            for (int n = 0; n < kLayers; ++n) {
                expect_maps(m, n, g, change.what);
                if (HasFailure()) return;
            }
        }
        // Second round with every layer in the other tile size.
        for (int n = 0; n < kLayers; ++n) m->layer_ctrl[n][1] ^= 0x2000;
    }
}

TEST_F(VideoSpeedPaths, AChangeWithoutTheDirtyFlagShowsAtTheNextRebuild) {
    video_reference::install_layer_gfx(m, 0, tile_bytes(64, 3));
    video_reference::Graphics g = video_reference::decode(*m);
    fill_maps(m, 0);
    video_render(m);
    uint8_t before = m->layer_map_colour[0][0];

    // Not marked: the maps keep what they were built from.
    put_entry(m, 0, 0x4000, 0x3F000005u ^ (static_cast<uint32_t>(before) << 24));
    video_render(m);
    EXPECT_EQ(m->layer_map_colour[0][0], before);

    // Marked later for a change elsewhere: both changes show.
    put_entry(m, 0, 0x7FFC, random_entry());
    m->layer_dirty[0] = 1;
    video_render(m);
    expect_maps(m, 0, g, "after the later rebuild");
}

TEST_F(VideoSpeedPaths, MachinesTakingTurnsEachKeepTheirOwnMaps) {
    Machine* other = machine_create();
    ASSERT_NE(other, nullptr);
    video_reference::install_layer_gfx(m, 0, tile_bytes(64, 1));
    video_reference::install_layer_gfx(other, 0, tile_bytes(64, 2));
    video_reference::Graphics g = video_reference::decode(*m);
    video_reference::Graphics g_other = video_reference::decode(*other);
    fill_maps(m, 0);
    fill_maps(other, 0);
    video_render(m);
    video_render(other);
    // Each in turn takes the tile map the other one showed last, plus a
    // change of its own: its maps were built from other entries.
    for (int frame = 0; frame < 4; ++frame) {
        Machine* on = frame % 2 == 0 ? m : other;
        Machine* last = on == m ? other : m;
        std::memcpy(on->layer_vram[0], last->layer_vram[0], kLayerVramSize);
        put_entry(on, 0, 0x4000 + 4 * (rng.next() >> 20), random_entry());
        on->layer_dirty[0] = 1;
        video_render(on);
        expect_maps(on, 0, on == m ? g : g_other, "frame " + std::to_string(frame));
        if (HasFailure()) break;
    }
    machine_destroy(other);
}

TEST_F(VideoSpeedPaths, MachinesTakingTurnsEachShowTheirOwnPalette) {
    Machine* other = machine_create();
    ASSERT_NE(other, nullptr);
    // Nothing but the background: the picture is palette entry 0x7F00.
    for (Machine* on : {m, other}) {
        for (int n = 0; n < kLayers; ++n) on->layer_ctrl[n][2] = 0x10;  // layer off
        std::memset(on->sprite_ram, 0, kSpriteRamSize);
    }
    for (auto& w : m->palette_ram) w = 0x001F;
    for (auto& w : other->palette_ram) w = 0x7C00;
    m->palette_dirty = other->palette_dirty = 1;
    video_render(m);
    video_render(other);
    // m takes the words other showed last: each of its entries is to be
    // converted again, though none differs from what was converted last.
    std::memcpy(m->palette_ram, other->palette_ram, sizeof m->palette_ram);
    m->palette_dirty = 1;
    video_render(m);
    EXPECT_EQ(m->palette_argb[0x7F00], video_reference::argb_of(0x7C00));
    EXPECT_EQ(video_framebuffer()[0], video_reference::argb_of(0x7C00));
    machine_destroy(other);
}

TEST_F(VideoSpeedPaths, NewGraphicsUnderAnUnchangedTileMapAreShown) {
    video_reference::install_layer_gfx(m, 0, tile_bytes(64, 4));
    fill_maps(m, 0);
    video_render(m);
    // The loader's way: new regions, the decoded flag cleared, every layer
    // marked; the tile map itself is as before.
    video_reference::install_layer_gfx(m, 0, tile_bytes(64, 5));
    video_render(m);
    expect_maps(m, 0, video_reference::decode(*m), "after the new graphics");
}

TEST_F(VideoSpeedPaths, NewSpriteGraphicsUnderUnchangedSpriteRamAreShown) {
    auto sprite_gfx = [](int salt) {
        std::vector<uint8_t> pixels(0x4000), gfx(0x4000);
        for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % 5 == 0 ? 0 : i * 7 + salt);
        for (size_t k = 0; k < pixels.size() / 16; ++k)
            video_reference::encode_sprite_group(&pixels[16 * k], &gfx[16 * k]);
        return gfx;
    };
    for (int n = 0; n < kLayers; ++n) m->layer_ctrl[n][2] = 0x10;  // layers off
    const uint16_t sprite[8] = {40, 30, 0x0130, 0, 0x100, 0x100, 0x0404, 0};
    for (int w = 0; w < 8; ++w) put16(m->sprite_ram + 2 * w, sprite[w]);
    for (size_t i = 0; i < kPaletteWords; ++i) m->palette_ram[i] = static_cast<uint16_t>(i * 3);
    m->palette_dirty = 1;
    for (int salt : {1, 2}) {
        // The loader's way: a new region and the decoded flag cleared; the
        // sprite entries and everything else stay as they were.
        video_reference::install_sprite_gfx(m, sprite_gfx(salt));
        video_render(m);
        video_reference::Picture want = video_reference::render(*m, video_reference::decode(*m), 15);
        ASSERT_EQ(std::memcmp(video_framebuffer(), want.argb.data(), kScreenPixels * 4), 0) << "graphics " << salt;
    }
}

TEST_F(VideoSpeedPaths, KeptLayerPictureFollowsPaletteAndMapChanges) {
    std::vector<uint8_t> sprite_pixels(0x10000);
    for (size_t i = 0; i < sprite_pixels.size(); ++i) sprite_pixels[i] = static_cast<uint8_t>(i % 7 == 0 ? 0 : i);
    std::vector<uint8_t> sprite_gfx(sprite_pixels.size());
    for (size_t k = 0; k < sprite_pixels.size() / 16; ++k)
        video_reference::encode_sprite_group(&sprite_pixels[16 * k], &sprite_gfx[16 * k]);
    video_reference::install_sprite_gfx(m, sprite_gfx);
    for (int n = 0; n < kLayers; ++n) {
        video_reference::install_layer_gfx(m, n, tile_bytes(32, n));
        fill_maps(m, n);
        m->layer_ctrl[n][0] = static_cast<uint16_t>(n == 1 ? 0x8000 | 0x40 : 0x1F0);
        m->layer_ctrl[n][2] = static_cast<uint16_t>(n);
    }
    // A few sprites, one of them over the whole screen at priority 1.
    const uint16_t sprites[][8] = {{0, 0, 0x0110, 3, 0x100, 0x100, 0x1410, 0},
                                   {50, 60, 0x0538, 9, 0x100, 0x100, 0x0202, 0}};
    for (int i = 0; i < 2; ++i)
        for (int w = 0; w < 8; ++w) put16(m->sprite_ram + 16 * i + 2 * w, sprites[i][w]);
    for (size_t i = 0; i < kPaletteWords; ++i) m->palette_ram[i] = static_cast<uint16_t>(i * 5);
    m->palette_dirty = 1;
    video_reference::Graphics g = video_reference::decode(*m);

    for (int frame = 0; frame < 5; ++frame) {
        if (frame == 1) {
            // Nothing but the palette: layers, sprites and background.
            for (size_t i = 0; i < kPaletteWords; i += 3)
                m->palette_ram[i] = static_cast<uint16_t>(m->palette_ram[i] ^ 0x5555);
            m->palette_dirty = 1;
        }
        if (frame == 2) {
            // A rebuild that finds every entry as before.
            for (int n = 0; n < kLayers; ++n) m->layer_dirty[n] = 1;
        }
        if (frame == 3) m->palette_ram[0x7F00] ^= 0x7FFF, m->palette_dirty = 1;
        if (frame == 4) {
            // A few cells in every row of cells, each rebuilt on its own.
            for (int n = 0; n < kLayers; ++n) {
                for (uint32_t r = 0; r < 64; ++r) put_entry(m, n, 0x4000 + 4 * (64 * r + (r * 7) % 64), random_entry());
                m->layer_dirty[n] = 1;
            }
        }
        video_render(m);
        video_reference::Picture want = video_reference::render(*m, g, 15);
        const uint32_t* fb = video_framebuffer();
        for (size_t i = 0; i < kScreenPixels; ++i) {
            ASSERT_EQ(fb[i], want.argb[i]) << "frame " << frame << " at (" << i % 320 << ", " << i / 320 << ")";
            ASSERT_EQ(video_buffers.priority[i], want.priority[i]) << "frame " << frame << " at " << i;
        }
    }
}

}  // namespace
