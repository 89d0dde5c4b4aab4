// Renderer cost per frame end on four scenes: a static frame (nothing dirty,
// 200 sprites); a scrolling frame (the static scene with every layer
// scrolled, as every frame of play is); a full-load frame (part of all three
// layers rewritten, the palette changed and sprites up to the pixel budget);
// and a full-rewrite frame (the full load with every tile-map entry of every
// layer changed, the worst case of the map rebuild). Each is also run
// through the plain reference renderer of the tests for comparison.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/machine.h"
#include "runtime/video.h"
#include "runtime/video_internal.h"
#include "tests/runtime/video_reference.h"
// The reference renderer is one small file; building it in here keeps the
// bench free of the test program.
#include "tests/runtime/video_reference.cpp"

namespace {

using video_reference::put16;
using video_reference::put32;

struct Rng {
    uint64_t state = 0x9E3779B97F4A7C15ULL;
    uint32_t bits() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return static_cast<uint32_t>((state * 0x2545F4914F6CDD1DULL) >> 32);
    }
    int range(int lo, int hi) { return lo + static_cast<int>(bits() % static_cast<uint32_t>(hi - lo + 1)); }
};

// Full-size graphics regions of random bytes with transparent stretches.
std::vector<uint8_t> random_region(Rng& r, size_t size) {
    std::vector<uint8_t> v(size);
    for (size_t i = 0; i < size; i += 4) {
        uint32_t b = (r.bits() & 7) == 0 ? 0 : r.bits();
        std::memcpy(&v[i], &b, 4);
    }
    return v;
}

struct Scene {
    Machine* m = nullptr;
    video_reference::Graphics graphics;
    Rng rng;
};

Scene& scene() {
    static Scene s;
    if (s.m != nullptr) return s;
    s.m = machine_create();
    Machine* m = s.m;
    video_reference::install_sprite_gfx(m, random_region(s.rng, 0x1000000));
    const size_t sizes[kLayers] = {0x800000, 0x800000, 0x400000};
    for (int n = 0; n < kLayers; ++n) video_reference::install_layer_gfx(m, n, random_region(s.rng, sizes[n]));
    s.graphics = video_reference::decode(*m);
    return s;
}

void fill_layers(Scene& s) {
    Machine* m = s.m;
    for (int n = 0; n < kLayers; ++n) {
        for (uint32_t off = 0; off < kLayerVramSize; off += 4) put32(m->layer_vram[n] + off, s.rng.bits());
        m->layer_dirty[n] = 1;
    }
    // Layer 0 16x16 with row scroll, layer 1 8x8 reversed, layer 2 8x8 with
    // row select: the game's usual mix of settings.
    m->layer_ctrl[0][0] = 0x4000 | 0x012;
    m->layer_ctrl[0][1] = 0x2000 | 0x034;
    m->layer_ctrl[0][2] = 1;
    m->layer_ctrl[1][0] = 0x8000 | 0x056;
    m->layer_ctrl[1][1] = 0x8000 | 0x078;
    m->layer_ctrl[1][2] = 2;
    m->layer_ctrl[2][0] = 0x09A;
    m->layer_ctrl[2][1] = 0x4000 | 0x0BC;
    m->layer_ctrl[2][2] = 3;
    for (auto& p : m->palette_ram) p = static_cast<uint16_t>(s.rng.bits());
    m->palette_dirty = 1;
}

// count sprites of the given sizes (16-pixel units), one in eight zoomed
// and one in four flipped, the rest of the bank empty.
void fill_sprites(Scene& s, int count, int min_units, int max_units) {
    Machine* m = s.m;
    std::memset(m->sprite_ram, 0, kSpriteRamSize);
    for (int i = 0; i < count; ++i) {
        uint8_t* e = m->sprite_ram + 16 * i;
        int wu = s.rng.range(min_units, max_units), hu = s.rng.range(min_units, max_units);
        uint16_t zoom = (i % 8) == 7 ? static_cast<uint16_t>(s.rng.range(0x80, 0x180)) : 0x100;
        uint16_t attr = static_cast<uint16_t>((s.rng.bits() & 0x3F30) | ((i % 4) == 3 ? 0x0C : 0));
        const uint16_t words[8] = {static_cast<uint16_t>(s.rng.range(-20, 320) & 0x3FF),
                                   static_cast<uint16_t>(s.rng.range(-20, 240) & 0x3FF),
                                   attr,
                                   static_cast<uint16_t>(s.rng.bits()),
                                   zoom,
                                   zoom,
                                   static_cast<uint16_t>(wu << 8 | hu),
                                   0};
        for (int w = 0; w < 8; ++w) put16(e + 2 * w, words[w]);
    }
}

bool same_as_reference(Scene& s) {
    video_reference::Picture want = video_reference::render(*s.m, s.graphics, 15);
    return std::memcmp(video_framebuffer(), want.argb.data(), kScreenPixels * 4) == 0;
}

void setup_static(Scene& s) {
    fill_layers(s);
    fill_sprites(s, 200, 1, 2);
    video_render(s.m);  // leaves nothing dirty
}

// Rewrites part of each layer's VRAM and of the palette, as a busy frame does.
void dirty_frame(Scene& s) {
    Machine* m = s.m;
    for (int n = 0; n < kLayers; ++n) {
        for (int k = 0; k < 64; ++k) put32(m->layer_vram[n] + 4 * s.rng.range(0, 0x1FFF), s.rng.bits());
        m->layer_dirty[n] = 1;
    }
    for (int k = 0; k < 256; ++k) m->palette_ram[s.rng.range(0, 0x7FFF)] = static_cast<uint16_t>(s.rng.bits());
    m->palette_dirty = 1;
}

void setup_full_load(Scene& s) {
    fill_layers(s);
    // 32x32 sprites until the budget is spent (1,056 units each).
    fill_sprites(s, 240, 2, 2);
}

// Scrolls every layer both ways. The game scrolls through the control
// words, and a write of word 1 marks its layer dirty on the bus, so the
// layers are marked as they would be although their VRAM is unchanged.
void scroll_frame(Scene& s, int frame) {
    Machine* m = s.m;
    for (int n = 0; n < kLayers; ++n) {
        uint16_t& w0 = m->layer_ctrl[n][0];
        uint16_t& w1 = m->layer_ctrl[n][1];
        w0 = static_cast<uint16_t>((w0 & 0xFE00) | ((w0 + n + 1) & 0x1FF));
        w1 = static_cast<uint16_t>((w1 & 0xFE00) | ((w1 + 2 * n + 1) & 0x1FF));
        m->layer_dirty[n] = 1;
    }
    m->video_regs[0] = static_cast<uint16_t>(frame & 0x1FF);
}

// Changes every entry of both tile maps of every layer, on top of a busy frame.
void rewrite_frame(Scene& s) {
    dirty_frame(s);
    Machine* m = s.m;
    for (int n = 0; n < kLayers; ++n) {
        // Tile number bit 0 flips in every entry; the byte order does not
        // matter to that.
        uint32_t flip = s.rng.bits() | 0x01000001u;
        uint8_t* vram = m->layer_vram[n];
        for (uint32_t off = 0; off < kLayerVramSize; off += 4) {
            if (off == 0x1000) off = 0x4000;  // the per-line table and unused area stay
            uint32_t v;
            std::memcpy(&v, vram + off, 4);
            v ^= flip;
            std::memcpy(vram + off, &v, 4);
        }
    }
}

void BM_StaticFrame(benchmark::State& state) {
    Scene& s = scene();
    setup_static(s);
    if (!same_as_reference(s)) state.SkipWithError("picture differs from the reference");
    for (auto _ : state) video_render(s.m);
}
BENCHMARK(BM_StaticFrame)->Unit(benchmark::kMicrosecond);

void BM_FullLoadFrame(benchmark::State& state) {
    Scene& s = scene();
    setup_full_load(s);
    video_render(s.m);
    dirty_frame(s);
    video_render(s.m);
    if (!same_as_reference(s)) state.SkipWithError("picture differs from the reference");
    for (auto _ : state) {
        dirty_frame(s);
        video_render(s.m);
    }
}
BENCHMARK(BM_FullLoadFrame)->Unit(benchmark::kMicrosecond);

void BM_ScrollingFrame(benchmark::State& state) {
    Scene& s = scene();
    setup_static(s);
    int frame = 0;
    scroll_frame(s, ++frame);
    video_render(s.m);
    if (!same_as_reference(s)) state.SkipWithError("picture differs from the reference");
    for (auto _ : state) {
        scroll_frame(s, ++frame);
        video_render(s.m);
    }
}
BENCHMARK(BM_ScrollingFrame)->Unit(benchmark::kMicrosecond);

void BM_FullRewriteFrame(benchmark::State& state) {
    Scene& s = scene();
    setup_full_load(s);
    video_render(s.m);
    rewrite_frame(s);
    video_render(s.m);
    if (!same_as_reference(s)) state.SkipWithError("picture differs from the reference");
    for (auto _ : state) {
        rewrite_frame(s);
        video_render(s.m);
    }
}
BENCHMARK(BM_FullRewriteFrame)->Unit(benchmark::kMicrosecond);

// The frame set-ups alone, to subtract from the figures above.
void BM_FullLoadSetupOnly(benchmark::State& state) {
    Scene& s = scene();
    setup_full_load(s);
    for (auto _ : state) {
        dirty_frame(s);
        benchmark::DoNotOptimize(s.m->palette_ram[0]);
    }
}
BENCHMARK(BM_FullLoadSetupOnly)->Unit(benchmark::kMicrosecond);

void BM_FullRewriteSetupOnly(benchmark::State& state) {
    Scene& s = scene();
    setup_full_load(s);
    for (auto _ : state) {
        rewrite_frame(s);
        benchmark::DoNotOptimize(s.m->layer_vram[0][0]);
    }
}
BENCHMARK(BM_FullRewriteSetupOnly)->Unit(benchmark::kMicrosecond);

void BM_ReferenceStaticFrame(benchmark::State& state) {
    Scene& s = scene();
    setup_static(s);
    for (auto _ : state) benchmark::DoNotOptimize(video_reference::render(*s.m, s.graphics, 15));
}
BENCHMARK(BM_ReferenceStaticFrame)->Unit(benchmark::kMicrosecond);

void BM_ReferenceFullLoadFrame(benchmark::State& state) {
    Scene& s = scene();
    setup_full_load(s);
    for (auto _ : state) {
        dirty_frame(s);
        benchmark::DoNotOptimize(video_reference::render(*s.m, s.graphics, 15));
    }
}
BENCHMARK(BM_ReferenceFullLoadFrame)->Unit(benchmark::kMicrosecond);

void BM_ReferenceScrollingFrame(benchmark::State& state) {
    Scene& s = scene();
    setup_static(s);
    int frame = 0;
    for (auto _ : state) {
        scroll_frame(s, ++frame);
        benchmark::DoNotOptimize(video_reference::render(*s.m, s.graphics, 15));
    }
}
BENCHMARK(BM_ReferenceScrollingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
