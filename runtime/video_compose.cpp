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

// Rows of the sprite buffer that may hold pixels from the last render, and
// of the previous sprite buffer from the render before it.
int g_sprite_rows_lo = 0;
int g_sprite_rows_hi = kHeight - 1;
int g_previous_rows_lo = 0;
int g_previous_rows_hi = kHeight - 1;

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

// dst[i] = end[-i] for i = 0..n-1: eight bytes at a time, byte-swapped.
void copy_reversed(uint8_t* __restrict dst, const uint8_t* end, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t v;
        std::memcpy(&v, end - i - 7, 8);
        v = __builtin_bswap64(v);
        std::memcpy(dst + i, &v, 8);
    }
    for (; i < n; ++i) dst[i] = end[-i];
}

// Tagged non-zero source pixels over dst: masks rather than a branch or a
// conditional store, so that the compiler vectorises it.
uint16_t over(uint16_t below, uint16_t p, uint16_t tag) {
    uint16_t keep = static_cast<uint16_t>(p != 0 ? 0 : 0xFFFF);
    return static_cast<uint16_t>((below & keep) | ((p | tag) & ~keep));
}

void blend_sprite_row(uint16_t* __restrict dst, const uint8_t* __restrict s, int n, uint16_t tag) {
    for (int c = 0; c < n; ++c) dst[c] = over(dst[c], s[c], tag);
}

// One source row at 1:1 into destination columns [c0, c1) of dst (dst[c] is
// the pixel for source column c before flipping).
void put_row_unzoomed(uint16_t* dst, const SpriteSource& src, uint32_t row_start, int w, int c0, int c1, bool fx,
                      uint16_t tag) {
    uint32_t start = row_start & kSpriteAddressMask;
    if (start + static_cast<uint32_t>(w) <= src.count) {
        const uint8_t* s = src.pixels + start;
        if (!fx) {
            blend_sprite_row(dst + c0, s + c0, c1 - c0, tag);
        } else {
            // Flipped: the row reversed first, so the blend reads forwards.
            alignas(16) uint8_t flipped[31 * 16];
            copy_reversed(flipped, s + (w - 1 - c0), c1 - c0);
            blend_sprite_row(dst + c0, flipped, c1 - c0, tag);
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
            // Masks rather than a branch: whether a pixel is transparent is
            // close to random.
            const uint8_t* s = src.pixels + start;
            for (int k = 0; k < ncols; ++k) dst[cols[k]] = over(dst[cols[k]], s[srccol[k]], tag);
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

// Everything the sprite buffer depends on. When none of it changed, the
// buffer of the last render is the buffer of this one.
struct SpriteKey {
    const Machine* machine;
    const uint8_t* pixels;
    uint64_t extent;
    uint16_t mirror_x, mirror_y, bank, fixed;
    uint8_t entries[0x4000];
};

bool g_sprites_kept = false;
SpriteKey g_sprite_key;
SpriteKey g_sprite_frame_key;  // this frame's, built in place

void make_sprite_key(const Machine* m, const VideoExtent& extent, SpriteKey* key) {
    std::memset(key, 0, sizeof *key);
    key->machine = m;
    key->pixels = m->sprite_pixels;
    key->extent = extent.sprite_pixels;
    key->mirror_x = m->video_regs[0] & 0x8000;
    key->mirror_y = m->video_regs[1] & 0x8000;
    key->bank = m->video_regs[4] & 3;
    key->fixed = m->video_regs[5] & 0x3000;
    std::memcpy(key->entries, m->sprite_ram + key->bank * 0x4000, sizeof key->entries);
}

// ---- Palette ----

uint32_t widen5(uint32_t c) { return (c << 3) | (c >> 2); }

void convert_entries(Machine* m, size_t first, size_t count) {
    const uint16_t* __restrict words = m->palette_ram + first;
    uint32_t* __restrict argb = m->palette_argb + first;
    for (size_t i = 0; i < count; ++i) {
        uint32_t v = words[i];
        uint32_t g = widen5((v >> 10) & 0x1F), r = widen5((v >> 5) & 0x1F), b = widen5(v & 0x1F);
        argb[i] = 0xFF000000u | r << 16 | g << 8 | b;
    }
}

// The palette words the ARGB copy was last converted from, for one machine
// at a time: the game marks the palette dirty for every upload, which
// mostly changes a few entries or none.
struct PaletteShadow {
    bool valid;
    const Machine* machine;
    uint16_t words[kPaletteWords];
};
PaletteShadow g_palette_shadow;
constexpr size_t kPaletteBlock = 16;

// Converts the entries whose words differ from the ones last converted (all
// of them for another machine); true when any entry was converted.
bool convert_palette(Machine* m) {
    PaletteShadow& shadow = g_palette_shadow;
    m->palette_dirty = 0;
    if (!shadow.valid || shadow.machine != m) {
        convert_entries(m, 0, kPaletteWords);
        std::memcpy(shadow.words, m->palette_ram, sizeof shadow.words);
        shadow.valid = true;
        shadow.machine = m;
        return true;
    }
    bool changed = false;
    for (size_t i = 0; i < kPaletteWords; i += kPaletteBlock) {
        if (std::memcmp(m->palette_ram + i, shadow.words + i, kPaletteBlock * sizeof(uint16_t)) == 0) continue;
        convert_entries(m, i, kPaletteBlock);
        std::memcpy(shadow.words + i, m->palette_ram + i, kPaletteBlock * sizeof(uint16_t));
        changed = true;
    }
    return changed;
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

// dst[i] = row[(start - i) & 511] for i = 0..319.
void copy_backward(uint8_t* dst, const uint8_t* row, int start) {
    int first = std::min(kWidth, start + 1);
    copy_reversed(dst, row + start, first);
    copy_reversed(dst + first, row + 511, kWidth - first);
}

// The best layer pixel of each column of a line so far, as a key that
// orders candidates the way the layers are tried: tile priority first, then
// layer priority, then the later layer; 0 = none.
struct LineState {
    alignas(16) uint8_t key[kWidth];
    alignas(16) uint8_t colour[kWidth];
    alignas(16) uint8_t pixel[kWidth];
};

// count columns of one layer into the line state; the first layer of a
// line sets the state instead (it wins wherever it is opaque, and colour
// and pixel do not matter where the key stays 0). Branch-free and on
// separate arrays so that the compiler vectorises it.
template <bool kCount, bool kFirst>
uint32_t merge_layer(uint8_t* __restrict key, uint8_t* __restrict colour, uint8_t* __restrict pixel,
                     const uint8_t* __restrict pix, const uint8_t* __restrict pri, const uint8_t* __restrict col,
                     int count, uint8_t rank) {
    uint32_t wins = 0;
    // Bytes throughout, the blends as a ^ ((a ^ b) & win) and the state as
    // parameters of their own: in other forms clang widens the masks and
    // works on four columns at a time.
    for (int c = 0; c < count; ++c) {
        uint8_t p = pix[c];
        uint8_t opaque = static_cast<uint8_t>(p != 0 ? 0xFF : 0);
        uint8_t k = static_cast<uint8_t>(static_cast<uint8_t>(static_cast<uint8_t>(pri[c] << 4) + rank) & opaque);
        if constexpr (kFirst) {
            if constexpr (kCount) wins += opaque & 1;
            key[c] = k;
            colour[c] = col[c];
            pixel[c] = p;
        } else {
            uint8_t old = key[c];
            uint8_t win = static_cast<uint8_t>(k > old ? 0xFF : 0);
            if constexpr (kCount) wins += win & 1;
            // a ^ ((a ^ b) & win): b where the layer wins, a elsewhere.
            key[c] = static_cast<uint8_t>(old ^ ((old ^ k) & win));
            colour[c] = static_cast<uint8_t>(colour[c] ^ ((colour[c] ^ col[c]) & win));
            pixel[c] = static_cast<uint8_t>(pixel[c] ^ ((pixel[c] ^ p) & win));
        }
    }
    return wins;
}

// Where one layer's line comes from: piece columns from the first three
// rows, the rest (where the line wraps round the map) from the start of the
// other three.
struct LineSource {
    const uint8_t* pix;
    const uint8_t* pri;
    const uint8_t* col;
    int piece;
    const uint8_t* wrap_pix;
    const uint8_t* wrap_pri;
    const uint8_t* wrap_col;
};

template <bool kCount, bool kFirst>
uint32_t merge_line(LineState& line, const LineSource& s, uint8_t rank) {
    uint32_t wins = merge_layer<kCount, kFirst>(line.key, line.colour, line.pixel, s.pix, s.pri, s.col, s.piece, rank);
    if (s.piece < kWidth) {
        int at = s.piece;
        wins += merge_layer<kCount, kFirst>(line.key + at, line.colour + at, line.pixel + at, s.wrap_pix, s.wrap_pri,
                                            s.wrap_col, kWidth - at, rank);
    }
    return wins;
}

// The line state as palette entries and priority-buffer values, with masks
// rather than branches so that the compiler vectorises it.
void resolve_line(const LineState& line, uint16_t* __restrict entry, uint8_t* __restrict level) {
    for (int c = 0; c < kWidth; ++c) {
        uint8_t k = line.key[c];
        uint16_t shown = static_cast<uint16_t>(k != 0 ? 0xFFFF : 0);
        uint16_t layer_entry = static_cast<uint16_t>(0x4000 | line.colour[c] << 8 | line.pixel[c]);
        entry[c] = static_cast<uint16_t>((layer_entry & shown) | (kBackgroundEntry & ~shown));
        // The key's high four bits are the tile priority once the rank (1-16) is taken off.
        level[c] = static_cast<uint8_t>((((k - 1) >> 4) + 1) & shown);
    }
}

// dst[i] = src[319 - i], four 16-bit values at a time.
void reverse_entries(uint16_t* __restrict dst, const uint16_t* __restrict src) {
    for (int i = 0; i < kWidth; i += 4) {
        uint64_t v;
        std::memcpy(&v, src + kWidth - 4 - i, 8);
        v = v >> 32 | v << 32;
        v = (v >> 16 & 0x0000FFFF0000FFFFULL) | (v & 0x0000FFFF0000FFFFULL) << 16;
        std::memcpy(dst + i, &v, 8);
    }
}

// count pixels of a line of the framebuffer from the layers' palette
// entries and levels, with the line's sprite pixels over them when sprites
// is not null: a sprite pixel of priority P covers tile priorities below P
// and the background. One palette read per pixel, after the choice is made.
void finish_line(uint32_t* __restrict out, uint8_t* __restrict out_prio, const uint16_t* __restrict entry,
                 const uint8_t* __restrict level, const uint16_t* __restrict sprites,
                 const uint32_t* __restrict palette, int count = kWidth) {
    if (sprites == nullptr) {
        std::memcpy(out_prio, level, static_cast<size_t>(count));
        for (int c = 0; c < count; ++c) out[c] = palette[entry[c]];
        return;
    }
    alignas(16) uint16_t chosen[kWidth];
    for (int c = 0; c < count; ++c) {
        uint16_t s = sprites[c];
        uint16_t below = level[c];
        uint16_t sprite = static_cast<uint16_t>(s != 0 && (s >> 14) >= below ? 0xFFFF : 0);
        chosen[c] = static_cast<uint16_t>((s & 0x3FFF & sprite) | (entry[c] & ~sprite));
        out_prio[c] = static_cast<uint8_t>(below | sprite);
    }
    for (int c = 0; c < count; ++c) out[c] = palette[chosen[c]];
}

// The layers of every line over the background, into the kept layer
// picture when there is one, and from there, with the sprites when
// kSprites, into the framebuffer. Returns how often a layer pixel won.
template <bool kCount, bool kSprites>
uint32_t compose(const Machine* m, const LayerParams* layers, const SpriteRows& rows) {
    uint32_t* fb = video_buffers.framebuffer;
    uint8_t* prio = video_buffers.priority;
    uint16_t* picture = video_buffers.layer_picture;
    uint8_t* picture_prio = video_buffers.layer_priority;
    const uint32_t* palette = m->palette_argb;
    // The line state runs right to left when most active layers do, so that
    // they merge straight from their map rows; the others are gathered
    // reversed first.
    int backward = 0, forward = 0;
    for (int n = 0; n < kLayers; ++n) {
        if (layers[n].active) (layers[n].dir_x ? forward : backward) += 1;
    }
    bool reversed = backward > forward;
    uint32_t wins = 0;
    alignas(16) uint8_t pix[kWidth];
    alignas(16) uint8_t pri[kWidth];
    alignas(16) uint8_t col[kWidth];
    alignas(16) uint16_t line_entry[kWidth];
    alignas(16) uint16_t own_entry[kWidth];
    alignas(16) uint8_t own_level[kWidth];
    LineState line;
    for (int y = 0; y < kHeight; ++y) {
        int merged = 0;
        for (int n = 0; n < kLayers; ++n) {
            const LayerParams& p = layers[n];
            if (!p.active) continue;
            const uint8_t* table_entry = p.table + 4 * ((p.d + p.yoff + y) & 0x1FF);
            int xs = p.xoff + (p.row_scroll ? be16(table_entry) : 0);
            int my;
            if (p.row_select) my = be16(table_entry + 2) & 0x1FF;
            else if (p.dir_y) my = (y + p.yoff) & 0x1FF;
            else my = (p.yoff - 273 - y) & 0x1FF;
            // Map column of screen column 0; the layer runs up the map from
            // it when its direction bit is set, down otherwise.
            int start = p.dir_x ? (xs & 0x1FF) : ((xs - 193) & 0x1FF);
            // Map column of line-state column 0, and which way it runs.
            int first = !reversed ? start : (p.dir_x ? start + kWidth - 1 : start - (kWidth - 1)) & 0x1FF;
            bool up = p.dir_x != reversed;
            size_t row = static_cast<size_t>(my) * kLayerMapSide;
            const uint8_t* map_pix = p.map_pixel + row;
            const uint8_t* map_pri = p.map_priority + row;
            const uint8_t* map_col = p.map_colour + row;
            // Layer priority 0-3 for an active layer; the layer number breaks ties.
            uint8_t rank = static_cast<uint8_t>(((p.priority & 3) << 2 | n) + 1);
            LineSource from;
            if (up) {
                // Straight from the map rows.
                from = {map_pix + first, map_pri + first, map_col + first, std::min(kWidth, 512 - first),
                        map_pix,         map_pri,         map_col};
            } else {
                copy_backward(pix, map_pix, first);
                copy_backward(pri, map_pri, first);
                copy_backward(col, map_col, first);
                from = {pix, pri, col, kWidth, nullptr, nullptr, nullptr};
            }
            if (merged == 0) wins += merge_line<kCount, true>(line, from, rank);
            else wins += merge_line<kCount, false>(line, from, rank);
            merged += 1;
        }
        if (merged == 0) std::memset(line.key, 0, sizeof line.key);
        size_t at = static_cast<size_t>(y) * kWidth;
        uint16_t* entry = picture != nullptr ? picture + at : own_entry;
        uint8_t* level = picture_prio != nullptr ? picture_prio + at : own_level;
        if (!reversed) {
            resolve_line(line, entry, level);
        } else {
            alignas(16) uint8_t line_level[kWidth];
            resolve_line(line, line_entry, line_level);
            reverse_entries(entry, line_entry);
            copy_reversed(level, line_level + kWidth - 1, kWidth);
        }
        bool sprites = kSprites && y >= rows.lo && y <= rows.hi;
        finish_line(fb + at, prio + at, entry, level, sprites ? video_buffers.sprites + at : nullptr, palette);
    }
    return wins;
}

// The kept layer picture into the framebuffer, with the sprites when kSprites.
template <bool kSprites>
void reuse_layer_picture(const Machine* m, const SpriteRows& rows) {
    for (int y = 0; y < kHeight; ++y) {
        size_t at = static_cast<size_t>(y) * kWidth;
        bool sprites = kSprites && y >= rows.lo && y <= rows.hi;
        finish_line(video_buffers.framebuffer + at, video_buffers.priority + at, video_buffers.layer_picture + at,
                    video_buffers.layer_priority + at, sprites ? video_buffers.sprites + at : nullptr, m->palette_argb);
    }
}

// The columns [first, end) of a line where two sprite rows differ, in
// steps of four pixels; first == end when they are the same.
void changed_span(const uint16_t* now, const uint16_t* before, int* first, int* end) {
    int lo = 0, hi = kWidth;
    auto same4 = [&](int c) {
        uint64_t a, b;
        std::memcpy(&a, now + c, 8);
        std::memcpy(&b, before + c, 8);
        return a == b;
    };
    while (lo < hi && same4(lo)) lo += 4;
    while (hi > lo && same4(hi - 4)) hi -= 4;
    *first = lo;
    *end = hi;
}

// The framebuffer already holds the kept layer picture under this palette
// with the sprites of the render before: only the pixels whose sprites
// changed are redone. rows and before are the rows of the two sprite
// buffers that may hold pixels; every other row of them is empty.
void redo_changed_sprites(const Machine* m, const SpriteRows& rows, const SpriteRows& before) {
    int lo = std::min(rows.lo, before.lo), hi = std::max(rows.hi, before.hi);
    for (int y = std::max(lo, 0); y <= std::min(hi, kHeight - 1); ++y) {
        size_t at = static_cast<size_t>(y) * kWidth;
        int first = 0, end = 0;
        changed_span(video_buffers.sprites + at, video_buffers.previous_sprites + at, &first, &end);
        if (first == end) continue;
        at += static_cast<size_t>(first);
        finish_line(video_buffers.framebuffer + at, video_buffers.priority + at, video_buffers.layer_picture + at,
                    video_buffers.layer_priority + at, video_buffers.sprites + at, m->palette_argb, end - first);
    }
}

// The sprites over the composed framebuffer, as a pass of its own so that
// the timing line can time it apart.
void sprite_pass(const Machine* m, const SpriteRows& rows) {
    for (int y = rows.lo; y <= rows.hi; ++y) {
        size_t at = static_cast<size_t>(y) * kWidth;
        const uint16_t* sprites = video_buffers.sprites + at;
        uint32_t* out = video_buffers.framebuffer + at;
        uint8_t* out_prio = video_buffers.priority + at;
        for (int c = 0; c < kWidth; ++c) {
            uint32_t s = sprites[c];
            if (s == 0 || (s >> 14) < out_prio[c]) continue;
            out[c] = m->palette_argb[s & 0x3FFFu];
            out_prio[c] = 0xFF;
        }
    }
}

// Everything the composed layer picture depends on besides the maps, whose
// changes the rebuild reports. When none of it changed, the picture of the
// last frame is the picture of this one.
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

void video_forget_composition() {
    g_palette_shadow.valid = false;
    g_sprites_kept = false;
}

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
    // The sprite buffer of the last render stands when nothing it depends
    // on changed. Otherwise the sprites go into the buffer of the render
    // before last, whose rows are emptied first, and the last render's stay
    // for the comparison.
    make_sprite_key(m, extent, &g_sprite_frame_key);
    bool sprites_same =
        g_sprites_kept && std::memcmp(&g_sprite_frame_key, &g_sprite_key, sizeof g_sprite_frame_key) == 0;
    bool two_sprite_buffers = video_buffers.previous_sprites != nullptr;
    SpriteRows rows;
    if (sprites_same) {
        rows.lo = g_sprite_rows_lo;
        rows.hi = g_sprite_rows_hi;
    } else {
        if (two_sprite_buffers) {
            std::swap(video_buffers.sprites, video_buffers.previous_sprites);
            std::swap(g_sprite_rows_lo, g_previous_rows_lo);
            std::swap(g_sprite_rows_hi, g_previous_rows_hi);
        }
        if (g_sprite_rows_lo <= g_sprite_rows_hi) {
            std::memset(video_buffers.sprites + g_sprite_rows_lo * kWidth, 0,
                        static_cast<size_t>(g_sprite_rows_hi - g_sprite_rows_lo + 1) * kWidth * sizeof(uint16_t));
        }
        rows = draw_sprites(m, extent);
        g_sprite_rows_lo = rows.lo;
        g_sprite_rows_hi = rows.hi;
        std::memcpy(&g_sprite_key, &g_sprite_frame_key, sizeof g_sprite_key);
        g_sprites_kept = true;
    }
    SpriteRows before;
    before.lo = g_previous_rows_lo;
    before.hi = g_previous_rows_hi;

    std::clock_t t2 = timing ? std::clock() : 0;
    long mask = enable_mask();
    bool palette_changed = m->palette_dirty != 0 && convert_palette(m);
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
    bool reuse =
        keep && g_picture_kept && !rebuilt && std::memcmp(&g_frame_key, &g_picture_key, sizeof g_frame_key) == 0;
    uint32_t opaque;
    if (reuse) {
        opaque = g_picture_opaque;
        // The framebuffer holds the last render, of this layer picture: with
        // the palette as it was, only changed sprites make a difference.
        if (!palette_changed && !timing && (!sprites_on || sprites_same)) {
            // Nothing to do: the framebuffer is this frame's already.
        } else if (!palette_changed && !timing && two_sprite_buffers) {
            redo_changed_sprites(m, rows, before);
        } else if (sprites_on && !timing) {
            reuse_layer_picture<true>(m, rows);
        } else {
            reuse_layer_picture<false>(m, rows);
        }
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
