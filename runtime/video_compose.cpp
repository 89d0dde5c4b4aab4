// Renderer, second half: the sprite pass into the sprite buffer, the palette
// conversion, the layer parameters and the composition of the picture.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "runtime/machine.h"
#include "runtime/video.h"
#include "runtime/video_internal.h"

namespace {

constexpr int kWidth = kScreenWidth;
constexpr int kHeight = kScreenHeight;
constexpr uint32_t kSpriteBudget = 0x3B800;
constexpr int kTimingLinesMax = 20;
constexpr uint32_t kBackgroundEntry = 0x7F00;

long g_enable_mask = 0;
bool g_enable_mask_known = false;
int g_timing_lines = 0;

// Rows of the sprite buffer that may hold pixels from the last render.
int g_sprite_rows_lo = 0;
int g_sprite_rows_hi = kHeight - 1;

uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

int signed10(int v) {
    v &= 0x3FF;
    return (v & 0x200) != 0 ? v - 1024 : v;
}

double clock_ms(std::clock_t from, std::clock_t to) { return static_cast<double>(to - from) * 1000.0 / 1000000.0; }

long enable_mask() {
    if (g_enable_mask_known) return g_enable_mask;
    long mask = 15;
    if (const char* text = std::getenv("VANTREL_VIDEO_MASK")) mask = std::strtol(text, nullptr, 0);
    // A negative value is used for this render only and read again next time.
    if (mask >= 0) {
        g_enable_mask = mask;
        g_enable_mask_known = true;
    }
    return mask;
}

// ---- Sprites ----

struct SpriteSource {
    const uint8_t* pixels;
    uint32_t count;  // decoded pixels, at most 2^24
    uint8_t at(uint32_t index) const {
        index &= kSpriteAddressMask;
        return index < count ? pixels[index] : 0;
    }
};

struct SpriteRows {
    int lo = kHeight;
    int hi = -1;
    void touch(int y) {
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
};

// One source row at 1:1 into destination columns [c0, c1) of dst (dst[c] is
// the pixel for source column c before flipping).
// One source row at 1:1 into destination columns [c0, c1) of dst (dst[c] is
// the pixel for source column c before flipping).
void put_row_unzoomed(uint16_t* __restrict dst, const SpriteSource& src, uint32_t row_start, int w, int c0, int c1,
                      bool fx, uint16_t tag) {
    uint32_t start = row_start & kSpriteAddressMask;
    if (start + static_cast<uint32_t>(w) <= src.count) {
        const uint8_t* __restrict s = src.pixels + start;
        if (!fx) {
            for (int c = c0; c < c1; ++c) {
                uint16_t p = s[c];
                dst[c] = p != 0 ? static_cast<uint16_t>(p | tag) : dst[c];
            }
        } else {
            const uint8_t* __restrict e = s + (w - 1);
            for (int c = c0; c < c1; ++c) {
                uint16_t p = e[-c];
                dst[c] = p != 0 ? static_cast<uint16_t>(p | tag) : dst[c];
            }
        }
        return;
    }
    // The row wraps at the end of the sprite address space or runs past the
    // decoded graphics: pixel by pixel.
    for (int c = c0; c < c1; ++c) {
        int col = fx ? w - 1 - c : c;
        uint8_t p = src.at(row_start + static_cast<uint32_t>(col));
        if (p != 0) dst[c] = static_cast<uint16_t>(p | tag);
    }
}

void draw_sprite(uint16_t* buffer, SpriteRows& rows, const SpriteSource& src, int px, int py, int w, int h, int zx,
                 int zy, bool fx, bool fy, uint32_t base, uint16_t tag) {
    if (zx == 0x100 && zy == 0x100) {
        int r0 = std::max(0, -py), r1 = std::min(h, kHeight - py);
        int c0 = std::max(0, -px), c1 = std::min(w, kWidth - px);
        if (r0 >= r1 || c0 >= c1) return;
        for (int r = r0; r < r1; ++r) {
            int row = fy ? h - 1 - r : r;
            uint16_t* dst = buffer + (py + r) * kWidth + px;
            put_row_unzoomed(dst, src, base + static_cast<uint32_t>(row * w), w, c0, c1, fx, tag);
        }
        rows.touch(py + r0);
        rows.touch(py + r1 - 1);
        return;
    }
    // Zoomed: each source pixel lands on one destination pixel. Source
    // columns that land on the screen, with their destination columns.
    int cols[31 * 16];
    int ncols = 0;
    int srccol[31 * 16];
    for (int c = 0; c < w; ++c) {
        int x8 = px * 256 + c * zx;
        if (x8 < 0 || x8 > 0x13FFF) continue;
        cols[ncols] = x8 >> 8;
        srccol[ncols] = fx ? w - 1 - c : c;
        ++ncols;
    }
    if (ncols == 0) return;
    for (int r = 0; r < h; ++r) {
        int y8 = py * 256 + r * zy;
        if (y8 < 0 || y8 > 0xEFFF) continue;
        int row = fy ? h - 1 - r : r;
        uint32_t row_start = base + static_cast<uint32_t>(row * w);
        uint16_t* dst = buffer + (y8 >> 8) * kWidth;
        rows.touch(y8 >> 8);
        uint32_t start = row_start & kSpriteAddressMask;
        if (start + static_cast<uint32_t>(w) <= src.count) {
            const uint8_t* s = src.pixels + start;
            for (int k = 0; k < ncols; ++k) {
                uint8_t p = s[srccol[k]];
                if (p != 0) dst[cols[k]] = static_cast<uint16_t>(p | tag);
            }
        } else {
            for (int k = 0; k < ncols; ++k) {
                uint8_t p = src.at(row_start + static_cast<uint32_t>(srccol[k]));
                if (p != 0) dst[cols[k]] = static_cast<uint16_t>(p | tag);
            }
        }
    }
}

SpriteRows draw_sprites(const Machine* m, const VideoExtent& extent) {
    uint16_t* buffer = video_buffers.sprites;
    SpriteRows rows;
    SpriteSource src = {m->sprite_pixels,
                        static_cast<uint32_t>(std::min<uint64_t>(extent.sprite_pixels, kSpriteAddressMask + 1ULL))};
    const uint8_t* bank = m->sprite_ram + (m->video_regs[4] & 3) * 0x4000;
    bool fixed = (m->video_regs[5] & 0x3000) != 0;
    bool mirror_x = (m->video_regs[0] & 0x8000) != 0;
    bool mirror_y = (m->video_regs[1] & 0x8000) != 0;
    uint32_t budget = 0;
    for (int i = 0; i < 1024; ++i) {
        const uint8_t* e = bank + 16 * i;
        budget += 32;
        if (budget > kSpriteBudget) break;
        uint16_t w6 = be16(e + 12);
        int w = ((w6 >> 8) & 0x1F) * 16;
        int h = (w6 & 0x1F) * 16;
        if (w == 0 || h == 0) continue;
        budget += static_cast<uint32_t>(w * h);
        if (budget > kSpriteBudget) break;
        uint16_t w0 = be16(e), w1 = be16(e + 2), w2 = be16(e + 4), w3 = be16(e + 6);
        int zx = be16(e + 8), zy = be16(e + 10);
        int sw = (zx * w) >> 8, sh = (zy * h) >> 8;
        bool fx = (w2 & 8) != 0, fy = (w2 & 4) != 0;
        int x, y;
        if (!fixed) {
            x = w0 & 0x3FF;
            if (fx && zx != 0x100) x = x + w - sw;
            y = w1 & 0x3FF;
            if (fy && zy != 0x100) y = y + h - sh;
        } else {
            x = w0 * 4;
            if (fx && zx != 0x100) x = x + w * 256 - zx * w - 0x80;
            x >>= 8;
            y = w1 * 4;
            if (fy && zy != 0x100) y = y + h * 256 - zy * h - 0x80;
            y >>= 8;
        }
        int px = signed10(x), py = signed10(y);
        if (!(px + sw > 0 && px <= kWidth - 1 && py + sh > 0 && py <= kHeight - 1)) continue;
        if (mirror_x) {
            px = kWidth - px - sw;
            fx = !fx;
        }
        if (mirror_y) {
            py = kHeight - py - sh;
            fy = !fy;
        }
        uint32_t base = (w3 + ((w2 & 3u) << 16)) * 256;
        uint16_t tag = static_cast<uint16_t>(((w2 >> 4) & 3) << 14 | ((w2 >> 8) & 0x3F) << 8);
        draw_sprite(buffer, rows, src, px, py, w, h, zx, zy, fx, fy, base, tag);
    }
    return rows;
}

// ---- Palette ----

uint32_t widen5(uint32_t c) { return (c << 3) | (c >> 2); }

void convert_palette(Machine* m) {
    const uint16_t* __restrict words = m->palette_ram;
    uint32_t* __restrict argb = m->palette_argb;
    for (size_t i = 0; i < kPaletteWords; ++i) {
        uint32_t v = words[i];
        uint32_t g = widen5((v >> 10) & 0x1F), r = widen5((v >> 5) & 0x1F), b = widen5(v & 0x1F);
        argb[i] = 0xFF000000u | r << 16 | g << 8 | b;
    }
    m->palette_dirty = 0;
}

// ---- Layers ----

struct LayerParams {
    bool active;
    int priority;
    bool dir_x, dir_y;
    bool row_scroll, row_select;
    int xoff, yoff, d;
    const uint8_t* table;  // per-line table in VRAM
    const uint8_t* map_pixel;
    const uint8_t* map_colour;
    const uint8_t* map_priority;
};

LayerParams layer_params(const Machine* m, int n, long mask) {
    LayerParams p = {};
    uint16_t w0 = m->layer_ctrl[n][0], w1 = m->layer_ctrl[n][1], w2 = m->layer_ctrl[n][2];
    int r0 = m->video_regs[0] & 0x1FF, r1 = m->video_regs[1] & 0x1FF;
    p.active = ((mask >> n) & 1) != 0 && (w2 & 0x1C) == 0;
    p.priority = w2 & 0x0F;
    p.dir_x = (w0 & 0x8000) != 0;
    p.dir_y = (w1 & 0x8000) != 0;
    p.row_scroll = (w0 & 0x4000) != 0;
    p.row_select = (w1 & 0x4000) != 0;
    int k = n + 1 + ((w1 & 0x2000) == 0 ? 8 : 0);
    p.xoff = (w0 & 0x1FF) - r0 + (p.dir_x ? k - 19 : 21 - k);
    p.yoff = (w1 & 0x1FF) - r1 + (p.dir_y ? 18 : -16);
    p.d = p.dir_y ? -1 : 1;
    p.table = m->layer_vram[n] + 0x1000;
    p.map_pixel = m->layer_map_pixel[n];
    p.map_colour = m->layer_map_colour[n];
    p.map_priority = m->layer_map_priority[n];
    return p;
}

// dst[c] = src[(start + c) & 511] for c = 0..319.
void copy_forward(uint8_t* dst, const uint8_t* row, int start) {
    int first = std::min(kWidth, 512 - start);
    std::memcpy(dst, row + start, static_cast<size_t>(first));
    std::memcpy(dst + first, row, static_cast<size_t>(kWidth - first));
}

// dst[i] = end[-i] for i = 0..n-1.
void copy_reversed(uint8_t* dst, const uint8_t* end, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t v;
        std::memcpy(&v, end - i - 7, 8);
        v = __builtin_bswap64(v);
        std::memcpy(dst + i, &v, 8);
    }
    for (; i < n; ++i) dst[i] = end[-i];
}

// dst[c] = src[(start - c) & 511] for c = 0..319.
void copy_backward(uint8_t* dst, const uint8_t* row, int start) {
    int first = std::min(kWidth, start + 1);
    copy_reversed(dst, row + start, first);
    copy_reversed(dst + first, row + 511, kWidth - first);
}

void gather_row(uint8_t* dst, const uint8_t* row, bool forward, int start) {
    if (forward) copy_forward(dst, row, start);
    else copy_backward(dst, row, start);
}

// The best layer pixel of each screen column so far, as a key that orders
// candidates the way the layers are tried: tile priority first, then layer
// priority, then the later layer; 0 = none.
struct LineState {
    alignas(16) uint8_t key[kWidth];
    alignas(16) uint8_t colour[kWidth];
    alignas(16) uint8_t pixel[kWidth];
};

// Branch-free and on separate arrays so that the compiler vectorises it.
template <bool kCount>
uint32_t merge_layer(uint8_t* __restrict key, uint8_t* __restrict colour, uint8_t* __restrict pixel,
                     const uint8_t* __restrict pix, const uint8_t* __restrict pri, const uint8_t* __restrict col,
                     uint8_t rank) {
    uint32_t wins = 0;
    for (int c = 0; c < kWidth; ++c) {
        uint8_t opaque = static_cast<uint8_t>(pix[c] != 0 ? 0xFF : 0);
        uint8_t k = static_cast<uint8_t>(((pri[c] << 4) + rank) & opaque);
        uint8_t win = static_cast<uint8_t>(k > key[c] ? 0xFF : 0);
        if constexpr (kCount) wins += win & 1;
        key[c] = static_cast<uint8_t>((k & win) | (key[c] & ~win));
        colour[c] = static_cast<uint8_t>((col[c] & win) | (colour[c] & ~win));
        pixel[c] = static_cast<uint8_t>((pix[c] & win) | (pixel[c] & ~win));
    }
    return wins;
}

// Sprite pixels of one line over the line's layer picture: a sprite pixel
// of priority P covers tile priorities below P and the background. Works in
// place as well (out == layer).
void put_sprites_over(const uint32_t* layer, const uint8_t* layer_prio, const uint16_t* sprites, uint32_t* out,
                      uint8_t* out_prio, const uint32_t* palette) {
    // Priorities first, in a loop the compiler vectorises; a layer
    // priority is at most 4, so 0xFF afterwards means the sprite won.
    for (int c = 0; c < kWidth; ++c) {
        uint32_t s = sprites[c];
        uint32_t below = layer_prio[c];
        out_prio[c] = static_cast<uint8_t>(s != 0 && (s >> 14) >= below ? 0xFF : below);
    }
    // Branch-free: whether a sprite pixel wins is close to random.
    for (int c = 0; c < kWidth; ++c) {
        uint32_t colour = palette[sprites[c] & 0x3FFFu];
        out[c] = out_prio[c] == 0xFF ? colour : layer[c];
    }
}

// The layers of every line over the background. The result goes to the
// layer picture when there is one (kept for the next frame) and from there,
// with the sprites when kSprites, to the framebuffer.
template <bool kCount, bool kSprites>
uint32_t compose(const Machine* m, const LayerParams* layers, const SpriteRows& rows) {
    uint32_t* fb = video_buffers.framebuffer;
    uint8_t* prio = video_buffers.priority;
    uint32_t* picture = video_buffers.layer_picture;
    uint8_t* picture_prio = video_buffers.layer_priority;
    const uint32_t* palette = m->palette_argb;
    uint32_t wins = 0;
    alignas(16) uint8_t pix[kWidth];
    alignas(16) uint8_t pri[kWidth];
    alignas(16) uint8_t col[kWidth];
    alignas(16) uint16_t index[kWidth];
    alignas(16) uint8_t level[kWidth];
    LineState line;
    for (int y = 0; y < kHeight; ++y) {
        std::memset(line.key, 0, sizeof line.key);
        for (int n = 0; n < kLayers; ++n) {
            const LayerParams& p = layers[n];
            if (!p.active) continue;
            const uint8_t* entry = p.table + 4 * ((p.d + p.yoff + y) & 0x1FF);
            int xs = p.xoff + (p.row_scroll ? be16(entry) : 0);
            int my;
            if (p.row_select) my = be16(entry + 2) & 0x1FF;
            else if (p.dir_y) my = (y + p.yoff) & 0x1FF;
            else my = (p.yoff - 273 - y) & 0x1FF;
            int start = p.dir_x ? (xs & 0x1FF) : ((xs - 193) & 0x1FF);
            size_t row = static_cast<size_t>(my) * kLayerMapSide;
            gather_row(pix, p.map_pixel + row, p.dir_x, start);
            gather_row(pri, p.map_priority + row, p.dir_x, start);
            gather_row(col, p.map_colour + row, p.dir_x, start);
            // Layer priority 0-3 for an active layer; the layer number breaks ties.
            uint8_t rank = static_cast<uint8_t>(((p.priority & 3) << 2 | n) + 1);
            wins += merge_layer<kCount>(line.key, line.colour, line.pixel, pix, pri, col, rank);
        }
        for (int c = 0; c < kWidth; ++c) {
            uint32_t k = line.key[c];
            uint32_t layer_entry = (line.colour[c] * 256u + line.pixel[c] + 0x4000u) & 0x7FFFu;
            index[c] = static_cast<uint16_t>(k != 0 ? layer_entry : kBackgroundEntry);
            level[c] = static_cast<uint8_t>(k != 0 ? ((k - 1) >> 4) + 1 : 0);
        }
        size_t at = static_cast<size_t>(y) * kWidth;
        uint32_t* out = picture != nullptr ? picture + at : fb + at;
        uint8_t* out_prio = picture != nullptr ? picture_prio + at : prio + at;
        for (int c = 0; c < kWidth; ++c) out[c] = palette[index[c]];
        std::memcpy(out_prio, level, kWidth);
        if (kSprites && y >= rows.lo && y <= rows.hi) {
            put_sprites_over(out, out_prio, video_buffers.sprites + at, fb + at, prio + at, palette);
        } else if (picture != nullptr) {
            std::memcpy(fb + at, out, kWidth * sizeof(uint32_t));
            std::memcpy(prio + at, out_prio, kWidth);
        }
    }
    return wins;
}

// The kept layer picture into the framebuffer, with the sprites when kSprites.
template <bool kSprites>
void reuse_layer_picture(const Machine* m, const SpriteRows& rows) {
    for (int y = 0; y < kHeight; ++y) {
        size_t at = static_cast<size_t>(y) * kWidth;
        if (kSprites && y >= rows.lo && y <= rows.hi) {
            put_sprites_over(video_buffers.layer_picture + at, video_buffers.layer_priority + at,
                             video_buffers.sprites + at, video_buffers.framebuffer + at, video_buffers.priority + at,
                             m->palette_argb);
        } else {
            std::memcpy(video_buffers.framebuffer + at, video_buffers.layer_picture + at, kWidth * sizeof(uint32_t));
            std::memcpy(video_buffers.priority + at, video_buffers.layer_priority + at, kWidth);
        }
    }
}

void sprite_pass(const Machine* m, const SpriteRows& rows) {
    for (int y = rows.lo; y <= rows.hi; ++y) {
        size_t at = static_cast<size_t>(y) * kWidth;
        put_sprites_over(video_buffers.framebuffer + at, video_buffers.priority + at, video_buffers.sprites + at,
                         video_buffers.framebuffer + at, video_buffers.priority + at, m->palette_argb);
    }
}

// Everything the composed layer picture depends on besides the maps and
// the palette, whose changes the render itself reports. When none of it
// changed, the picture of the last frame is the picture of this one.
struct LayerPictureKey {
    const Machine* machine;
    long mask;
    uint16_t ctrl[kLayers][3];
    uint16_t offsets[2];
    const uint8_t* maps[kLayers][3];
    uint8_t tables[kLayers][0x800];
};

bool g_picture_kept = false;
LayerPictureKey g_picture_key;
LayerPictureKey g_frame_key;  // this frame's, built in place: the record is large
uint32_t g_picture_opaque = 0;

void make_key(const Machine* m, long mask, LayerPictureKey* key) {
    std::memset(key, 0, sizeof *key);
    key->machine = m;
    key->mask = mask;
    std::memcpy(key->ctrl, m->layer_ctrl, sizeof key->ctrl);
    key->offsets[0] = m->video_regs[0];
    key->offsets[1] = m->video_regs[1];
    for (int n = 0; n < kLayers; ++n) {
        key->maps[n][0] = m->layer_map_pixel[n];
        key->maps[n][1] = m->layer_map_colour[n];
        key->maps[n][2] = m->layer_map_priority[n];
        std::memcpy(key->tables[n], m->layer_vram[n] + 0x1000, sizeof key->tables[n]);
    }
}

}  // namespace

void video_reset_diagnostics() {
    g_enable_mask_known = false;
    g_enable_mask = 0;
    g_timing_lines = 0;
}

const uint32_t* video_framebuffer() { return video_buffers.framebuffer; }

void video_render(Machine* m) {
    if (m == nullptr) return;
    VideoExtent extent;
    if (!video_prepare(m, &extent)) return;
    // The clock is read only for the timing line: a processor-time read is a
    // system call, and nothing else uses the figures.
    bool timing = std::getenv("VANTREL_DEBUG_VIDEO_TIME") != nullptr;
    std::clock_t t0 = timing ? std::clock() : 0;
    bool rebuilt = video_rebuild_layers(m, extent);

    std::clock_t t1 = timing ? std::clock() : 0;
    if (g_sprite_rows_lo <= g_sprite_rows_hi) {
        std::memset(video_buffers.sprites + g_sprite_rows_lo * kWidth, 0,
                    static_cast<size_t>(g_sprite_rows_hi - g_sprite_rows_lo + 1) * kWidth * sizeof(uint16_t));
    }
    SpriteRows rows = draw_sprites(m, extent);
    g_sprite_rows_lo = rows.lo;
    g_sprite_rows_hi = rows.hi;

    std::clock_t t2 = timing ? std::clock() : 0;
    long mask = enable_mask();
    bool palette_changed = m->palette_dirty != 0;
    if (palette_changed) convert_palette(m);
    LayerParams layers[kLayers];
    int sampled = 0, row_scrolls = 0, row_selects = 0;
    for (int n = 0; n < kLayers; ++n) {
        layers[n] = layer_params(m, n, mask);
        if (!layers[n].active) continue;
        sampled += 1;
        row_scrolls += layers[n].row_scroll ? 1 : 0;
        row_selects += layers[n].row_select ? 1 : 0;
    }
    bool sprites_on = (mask & 8) != 0;
    bool keep = video_buffers.layer_picture != nullptr && video_buffers.layer_priority != nullptr;
    if (keep) make_key(m, mask, &g_frame_key);
    bool reuse = keep && g_picture_kept && !rebuilt && !palette_changed &&
                 std::memcmp(&g_frame_key, &g_picture_key, sizeof g_frame_key) == 0;
    uint32_t opaque;
    if (reuse) {
        opaque = g_picture_opaque;
        if (sprites_on && !timing) reuse_layer_picture<true>(m, rows);
        else reuse_layer_picture<false>(m, rows);
    } else {
        // With the timing line the sprites get their own pass, to be timed apart.
        if (timing) opaque = compose<true, false>(m, layers, rows);
        else if (sprites_on) opaque = compose<false, true>(m, layers, rows);
        else opaque = compose<false, false>(m, layers, rows);
        g_picture_kept = keep;
        if (keep) {
            std::memcpy(&g_picture_key, &g_frame_key, sizeof g_frame_key);
            g_picture_opaque = opaque;
        }
    }

    std::clock_t t3 = timing ? std::clock() : 0;
    if (!sprites_on) return;
    if (timing) sprite_pass(m, rows);

    if (!timing) return;
    std::clock_t t4 = std::clock();
    double layers_ms = clock_ms(t0, t1), sprites_ms = clock_ms(t1, t2), tiles_ms = clock_ms(t2, t3),
           compose_ms = clock_ms(t3, t4);
    if (g_timing_lines < kTimingLinesMax && layers_ms + sprites_ms + tiles_ms + compose_ms > 15.0) {
        g_timing_lines += 1;
        std::fprintf(stderr,
                     "video frame %llu layers=%.1f sprites=%.1f tiles=%.1f compose=%.1f ms (sampled=%d rs=%d rsel=%d "
                     "opaque=%d)\n",
                     static_cast<unsigned long long>(m->frame_counter), layers_ms, sprites_ms, tiles_ms, compose_ms,
                     sampled, row_scrolls, row_selects, static_cast<int>(opaque));
    }
}
