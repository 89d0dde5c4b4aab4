// The renderer against the plain reference renderer, pixel for pixel, over
// seeded random scenes: every layer setting, sprite setting and register
// the picture depends on, with a second frame that changes only part of the
// scene so the cached layer maps and palette are exercised too.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "runtime/video.h"
#include "runtime/video_internal.h"
#include "tests/runtime/video_reference.h"
#include "tests/support/fixture.h"

namespace {

using video_reference::put16;
using video_reference::put32;

// xorshift64*: cheap enough in a Debug build to fill whole scenes.
struct Rng {
    uint64_t state;
    explicit Rng(uint32_t seed) : state(0x9E3779B97F4A7C15ULL ^ seed) {}
    uint32_t bits() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return static_cast<uint32_t>((state * 0x2545F4914F6CDD1DULL) >> 32);
    }
    uint16_t word() { return static_cast<uint16_t>(bits() >> 8); }
    int range(int lo, int hi) { return lo + static_cast<int>(bits() % static_cast<uint32_t>(hi - lo + 1)); }
    bool chance(int percent) { return static_cast<int>(bits() % 100) < percent; }
};

// Decoded pixels with transparent runs and whole transparent groups, as
// real graphics have.
std::vector<uint8_t> random_pixels(Rng& r, size_t count, size_t group) {
    std::vector<uint8_t> pixels(count);
    for (size_t g = 0; g < count; g += group) {
        bool empty = r.chance(10);
        for (size_t i = g; i < g + group && i < count; ++i)
            pixels[i] = empty || r.chance(30) ? 0 : static_cast<uint8_t>(r.range(1, 255));
    }
    return pixels;
}

struct GraphicsSet {
    size_t sprite_codes;  // 256 pixels each
    size_t sprite_extra;  // bytes past the last code (an incomplete tail)
    int tiles[kLayers];   // 8x8 tiles per layer, -1 = no region
};

class VideoRandom : public fixture::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        unsetenv("VANTREL_VIDEO_MASK");
        unsetenv("VANTREL_DEBUG_VIDEO");
        unsetenv("VANTREL_DEBUG_VIDEO_TIME");
        video_reset_diagnostics();
    }
    void TearDown() override {
        unsetenv("VANTREL_VIDEO_MASK");
        unsetenv("VANTREL_DEBUG_VIDEO_TIME");
        video_reset_diagnostics();
        MachineTest::TearDown();
    }

    void install(const GraphicsSet& set, uint32_t seed) {
        Rng r(seed);
        codes = set.sprite_codes;
        std::vector<uint8_t> pixels = random_pixels(r, 256 * set.sprite_codes, 64);
        std::vector<uint8_t> gfx(pixels.size() + set.sprite_extra, 0xFF);
        for (size_t g = 0; g < pixels.size() / 16; ++g)
            video_reference::encode_sprite_group(&pixels[16 * g], &gfx[16 * g]);
        video_reference::install_sprite_gfx(m, gfx);
        for (int n = 0; n < kLayers; ++n) {
            if (set.tiles[n] < 0) {
                video_reference::install_layer_gfx(m, n, {});
                continue;
            }
            std::vector<uint8_t> tp = random_pixels(r, 64 * static_cast<size_t>(set.tiles[n]), 64);
            std::vector<uint8_t> tiles(tp.size());
            for (size_t t = 0; t < tp.size() / 64; ++t) video_reference::encode_tile(&tp[64 * t], &tiles[64 * t]);
            video_reference::install_layer_gfx(m, n, tiles);
        }
        graphics = video_reference::decode(*m);
    }

    void random_registers(Rng& r) {
        for (int i = 0; i < 2; ++i) {
            uint16_t v = static_cast<uint16_t>(r.range(0, 0x1FF));
            if (r.chance(25)) v |= 0x8000;
            if (r.chance(15)) v |= static_cast<uint16_t>(r.word() & 0x7E00);
            m->video_regs[i] = v;
        }
        m->video_regs[4] = static_cast<uint16_t>(r.chance(90) ? r.range(0, 3) : r.word());
        const uint16_t modes[] = {0, 0, 0x1000, 0x2000, 0x3000, r.word()};
        m->video_regs[5] = modes[r.range(0, 5)];
    }

    void random_layer_controls(Rng& r) {
        for (int n = 0; n < kLayers; ++n) {
            uint16_t w0 = static_cast<uint16_t>(r.range(0, 0x1FF));
            if (r.chance(50)) w0 |= 0x8000;
            if (r.chance(30)) w0 |= 0x4000;
            if (r.chance(10)) w0 |= static_cast<uint16_t>(r.word() & 0x3E00);
            uint16_t w1 = static_cast<uint16_t>(r.range(0, 0x1FF));
            if (r.chance(50)) w1 |= 0x8000;
            if (r.chance(25)) w1 |= 0x4000;
            if (r.chance(50)) w1 |= 0x2000;
            if (r.chance(10)) w1 |= static_cast<uint16_t>(r.word() & 0x1E00);
            const uint16_t offs[] = {0x0004, 0x0008, 0x0010, r.word()};
            uint16_t w2 = r.chance(85) ? static_cast<uint16_t>(r.range(0, 3)) : offs[r.range(0, 3)];
            m->layer_ctrl[n][0] = w0;
            m->layer_ctrl[n][1] = w1;
            m->layer_ctrl[n][2] = w2;
        }
    }

    uint32_t random_entry(Rng& r) {
        uint32_t e = r.bits();
        // Mostly tile numbers within the graphics, sometimes anything.
        if (r.chance(80)) e = (e & 0xFF000000u) | static_cast<uint32_t>(r.range(0, 600));
        return e;
    }

    void random_vram(Rng& r, int n) {
        uint8_t* vram = m->layer_vram[n];
        for (uint32_t off = 0; off < 0x1000; off += 4) put32(vram + off, random_entry(r));
        bool smooth = r.chance(50);  // row scroll tables that change slowly, or noise
        int base = r.range(0, 0xFFFF);
        for (uint32_t i = 0; i < 512; ++i) {
            put16(vram + 0x1000 + 4 * i, static_cast<uint16_t>(smooth ? base + static_cast<int>(i) / 8 : r.word()));
            put16(vram + 0x1002 + 4 * i, static_cast<uint16_t>(smooth ? base + static_cast<int>(i) : r.word()));
        }
        for (uint32_t off = 0x2000; off < 0x4000; off += 4) put32(vram + off, r.bits());
        for (uint32_t off = 0x4000; off < 0x8000; off += 4) put32(vram + off, random_entry(r));
        m->layer_dirty[n] = 1;
    }

    void random_sprite(Rng& r, uint8_t* e, bool large) {
        int wu = large ? r.range(4, 31) : r.range(1, 4), hu = large ? r.range(4, 31) : r.range(1, 4);
        if (r.chance(5)) (r.chance(50) ? wu : hu) = 0;
        uint16_t zx = 0x100, zy = 0x100;
        if (r.chance(40)) {
            const int zooms[] = {0x100, 0x80, 0x40, 0x180, 0x200, 0x2A0, 0};
            zx = static_cast<uint16_t>(r.chance(50) ? zooms[r.range(0, 6)] : r.range(0x20, 0x300));
            zy = static_cast<uint16_t>(r.chance(50) ? zooms[r.range(0, 6)] : r.range(0x20, 0x300));
            if (r.chance(3)) zx = r.word();
        }
        uint16_t code = static_cast<uint16_t>(r.range(0, static_cast<int>(codes) + 8));
        uint16_t attr = r.word();
        if (r.chance(90)) attr &= 0xFFFC;  // code bits 17-16 mostly clear
        if (r.chance(3)) code = r.word();
        uint16_t x = r.word(), y = r.word();
        if (r.chance(70)) {
            // Near the screen, in the units of either position mode.
            x = static_cast<uint16_t>(r.range(-40, 340) & 0x3FF);
            y = static_cast<uint16_t>(r.range(-40, 260) & 0x3FF);
            if (m->video_regs[5] & 0x3000) {
                x = static_cast<uint16_t>(x << 6 | r.range(0, 63));
                y = static_cast<uint16_t>(y << 6 | r.range(0, 63));
            }
        }
        const uint16_t words[8] = {x, y, attr, code, zx, zy, static_cast<uint16_t>(wu << 8 | hu), r.word()};
        for (int w = 0; w < 8; ++w) put16(e + 2 * w, words[w]);
    }

    void random_sprites(Rng& r) {
        int bank = m->video_regs[4] & 3;
        for (int b = 0; b < 4; ++b) {
            uint8_t* entries = m->sprite_ram + 0x4000 * b;
            if (b != bank) {
                for (int i = 0; i < 1024; ++i) put16(entries + 16 * i + 12, r.word());
                continue;
            }
            int count = r.chance(10) ? 1024 : r.range(0, 200);
            int large = r.chance(15) ? r.range(1, 6) : 0;
            for (int i = 0; i < 1024; ++i) {
                uint8_t* e = entries + 16 * i;
                if (i < count) {
                    random_sprite(r, e, i < large);
                } else {
                    for (int w = 0; w < 8; ++w) put16(e + 2 * w, r.word());
                    put16(e + 12, static_cast<uint16_t>(r.word() & (r.chance(50) ? 0x1F00 : 0x001F)));
                }
            }
        }
    }

    void random_palette(Rng& r) {
        for (auto& p : m->palette_ram) p = r.word();
        m->palette_dirty = 1;
    }

    void random_mask(Rng& r) {
        long value = r.chance(75) ? 15 : r.range(0, 15);
        if (r.chance(3)) value = -1 - r.range(0, 5);
        char text[24];
        if (value >= 0 && r.chance(50)) std::snprintf(text, sizeof text, "0x%lX", value);
        else std::snprintf(text, sizeof text, "%ld", value);
        setenv("VANTREL_VIDEO_MASK", text, 1);
        video_reset_diagnostics();
        mask = value;
    }

    // Moves sprites only (or none), so the layer picture of the last frame
    // may be reused and only the changed sprites redrawn; now and then
    // changes something that must stop that reuse without marking anything
    // dirty, or touches the palette, which must show whatever else stayed.
    void still_frame(Rng& r) {
        uint8_t* bank = m->sprite_ram + 0x4000 * (m->video_regs[4] & 3);
        for (int k = r.chance(25) ? 0 : r.range(1, 60); k > 0; --k) put16(bank + 16 * r.range(0, 199), r.word());
        switch (r.range(0, 7)) {
            case 0: put16(m->layer_vram[r.range(0, 2)] + 0x1000 + 2 * r.range(0, 1023), r.word()); break;
            case 1: m->layer_ctrl[r.range(0, 2)][r.range(0, 2)] ^= static_cast<uint16_t>(1u << r.range(0, 15)); break;
            case 2: {
                // The offsets, the sprite bank and the fixed-point sprite mode.
                const int regs[] = {0, 1, 4, 5};
                m->video_regs[regs[r.range(0, 3)]] ^= static_cast<uint16_t>(1u << r.range(0, 15));
                break;
            }
            case 3: random_mask(r); break;
            case 4: m->palette_dirty = 1; break;  // an upload of the words as they were
            case 5:
                m->palette_ram[r.chance(30) ? 0x7F00 : r.range(0, 0x7FFF)] ^=
                    static_cast<uint16_t>(1u << r.range(0, 14));
                m->palette_dirty = 1;
                break;
            default: break;
        }
    }

    // Changes some of the scene, as the next frame of a game would.
    void next_frame(Rng& r) {
        for (int k = r.range(0, 300); k > 0; --k) m->palette_ram[r.range(0, 0x7FFF)] = r.word();
        if (r.chance(50)) m->palette_ram[0x7F00] = r.word();
        m->palette_dirty = 1;
        uint8_t* bank = m->sprite_ram + 0x4000 * (m->video_regs[4] & 3);
        for (int k = r.range(0, 60); k > 0; --k) {
            uint8_t* e = bank + 16 * r.range(0, 199);
            put16(e, static_cast<uint16_t>(r.word()));
            put16(e + 2, static_cast<uint16_t>(r.word()));
        }
        for (int n = 0; n < kLayers; ++n) {
            // Scroll changes need no rebuild.
            if (r.chance(50))
                m->layer_ctrl[n][0] = static_cast<uint16_t>((m->layer_ctrl[n][0] & 0xFE00) | r.range(0, 0x1FF));
            // A tile-size change alone forces a rebuild.
            if (r.chance(15)) m->layer_ctrl[n][1] ^= 0x2000;
        }
        if (r.chance(30)) {
            int n = r.range(0, 2);
            for (int k = r.range(1, 200); k > 0; --k) put32(m->layer_vram[n] + 4 * r.range(0, 0x1FFF), random_entry(r));
            m->layer_dirty[n] = 1;
        }
        if (r.chance(20)) m->video_regs[r.range(0, 1)] ^= 0x8000;
    }

    // The reference reads only fields that video_render never writes, so
    // its parts run beside the renderer.
    void expect_same_picture(const char* what, int scene) {
        constexpr int kParts = 4, kLines = 240 / kParts;
        std::future<video_reference::Picture> parts[kParts];
        for (int k = 0; k < kParts; ++k) {
            parts[k] = std::async(std::launch::async, [this, k] {
                return video_reference::render(*m, graphics, mask, k * kLines, (k + 1) * kLines);
            });
        }
        // The timing line counts processor time, the reference's threads
        // included, so it may well appear; it is not what is tested here.
        bool timing = std::getenv("VANTREL_DEBUG_VIDEO_TIME") != nullptr;
        if (timing) testing::internal::CaptureStderr();
        video_render(m);
        if (timing) testing::internal::GetCapturedStderr();
        video_reference::Picture want[kParts];
        for (int k = 0; k < kParts; ++k) want[k] = parts[k].get();
        const uint32_t* fb = video_framebuffer();
        ASSERT_NE(fb, nullptr);
        for (size_t i = 0; i < kScreenPixels; ++i) {
            const video_reference::Picture& part = want[i / (kLines * 320)];
            if (fb[i] == part.argb[i] && video_buffers.priority[i] == part.priority[i]) continue;
            ADD_FAILURE() << what << " of scene " << scene << " differs at (" << i % 320 << ", " << i / 320
                          << "): " << std::hex << fb[i] << " priority " << int{video_buffers.priority[i]}
                          << ", reference " << part.argb[i] << " priority " << int{part.priority[i]};
            return;
        }
    }

    void run_scenes(uint32_t seed, int scenes) {
        Rng r(seed);
        for (int s = 0; s < scenes; ++s) {
            random_registers(r);
            random_layer_controls(r);
            for (int n = 0; n < kLayers; ++n) {
                if (s == 0 || r.chance(60)) random_vram(r, n);
            }
            random_sprites(r);
            random_palette(r);
            random_mask(r);
            // The timing diagnostic composes the sprites in a pass of their own.
            if (r.chance(10)) setenv("VANTREL_DEBUG_VIDEO_TIME", "", 1);
            else unsetenv("VANTREL_DEBUG_VIDEO_TIME");
            expect_same_picture("first frame", s);
            if (HasFailure()) return;
            if (r.chance(40)) still_frame(r);
            else next_frame(r);
            expect_same_picture("next frame", s);
            if (HasFailure()) return;
            // Now and then a further still frame, which finds the picture
            // kept twice over.
            if (!r.chance(35)) continue;
            still_frame(r);
            expect_same_picture("still frame", s);
            if (HasFailure()) return;
        }
    }

    size_t codes = 0;
    long mask = 15;
    video_reference::Graphics graphics;
};

TEST_F(VideoRandom, PowerOfTwoRegions) {
    install({256, 0, {64, 256, 32}}, 11);
    run_scenes(101, 800);
}

TEST_F(VideoRandom, RegionsWithOddSizesAndNoTiles) {
    // Tile counts that are not powers of two, a layer without graphics and
    // a sprite region with an incomplete tail.
    install({200, 9, {48, -1, 100}}, 12);
    run_scenes(202, 700);
}

TEST_F(VideoRandom, SingleTileLayers) {
    install({40, 0, {1, 2, 3}}, 13);
    run_scenes(303, 500);
}

}  // namespace
