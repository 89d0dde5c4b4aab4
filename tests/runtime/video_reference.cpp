/*
 * Computes the expected picture pixel by pixel from the machine's registers and memory, as a
 * yardstick for the renderer. decode unpacks the sprite and tile graphics to one byte per pixel,
 * and render reads that result beside the same machine, so decode must run again after new
 * graphics are installed. render plots the sprites into a tagged buffer, then finds the winning
 * layer at each pixel and lets the sprite compete with it. The encoders reverse the bit readers
 * through the same offset tables, and the install and put helpers fill a machine for a test.
 */
#include "tests/runtime/video_reference.h"

#include <cstdlib>
#include <cstring>

namespace video_reference {

namespace {

// Bit offsets in a 16-byte group, counted from the top bit of byte 0. Pixel 0 starts at bit 12;
// adding kSpritePS gives bits 12-15 (low half of byte 1) for its high four bits and bits 28-31
// (low half of byte 3) for its low four.
constexpr int kSpriteXS[16] = {12, 8, 4, 0, 44, 40, 36, 32, 76, 72, 68, 64, 108, 104, 100, 96};
constexpr int kSpritePS[8] = {0, 1, 2, 3, 16, 17, 18, 19};
constexpr int kTileTY[8] = {0, 64, 128, 192, 256, 320, 384, 448};
constexpr int kTileTX[8] = {0, 4, 16, 20, 32, 36, 48, 52};
// The first entry supplies pixel bit 7, so pixel 0 of a tile takes its high four bits from byte 1
// and its low four from byte 0.
constexpr int kTileTP[8] = {8, 9, 10, 11, 0, 1, 2, 3};

// Bit position b: bit 7 - (b AND 7) of byte b >> 3.
int bit_at(const uint8_t* gfx, uint64_t b) { return (gfx[b >> 3] >> (7 - (b & 7))) & 1; }

void set_bit(uint8_t* gfx, int b) { gfx[b >> 3] = static_cast<uint8_t>(gfx[b >> 3] | (0x80 >> (b & 7))); }

uint16_t word_at(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

// Wraps into -512..511, so 1000 becomes -24 and a sprite can begin left of or above the screen.
int signed10(int v) {
    int low = v & 0x3FF;
    return (low & 0x200) ? low - 1024 : low;
}

struct Layer {
    bool active;
    int priority;
    bool dir_x, dir_y, row_scroll, row_select;
    int xoff, yoff, d;
};

Layer layer_of(const Machine& m, int n, long mask) {
    uint16_t w0 = m.layer_ctrl[n][0], w1 = m.layer_ctrl[n][1], w2 = m.layer_ctrl[n][2];
    int r0 = m.video_regs[0], r1 = m.video_regs[1];
    Layer l;
    l.active = ((mask >> n) & 1) && (w2 & 0x1C) == 0;
    // An active layer has bits 2-4 of w2 clear, so its priority here is limited to 0-3.
    l.priority = w2 & 0x0F;
    l.dir_x = (w0 & 0x8000) != 0;
    l.dir_y = (w1 & 0x8000) != 0;
    l.row_scroll = (w0 & 0x4000) != 0;
    l.row_select = (w1 & 0x4000) != 0;
    int k = n + 1;
    if ((w1 & 0x2000) == 0) k += 8;
    // The fixed shift depends on layer, tile size and direction: layer 0 with 8x8 tiles has k = 9,
    // giving -10 when dir_x is set and 12 when it is clear.
    l.xoff = (w0 & 0x1FF) - (r0 & 0x1FF) + (l.dir_x ? k - 19 : 21 - k);
    l.yoff = (w1 & 0x1FF) - (r1 & 0x1FF) + (l.dir_y ? 18 : -16);
    l.d = l.dir_y ? -1 : 1;
    return l;
}

// What a layer's pixels are read from.
struct Source {
    const uint8_t* vram;
    bool tile16;
    const uint8_t* tiles;
    uint64_t count;  // 8x8 tiles
};

// The layer's pixel at map position (mx, my), read through its tile map.
void sample(const Source& src, int mx, int my, int* pixel, int* colour, int* priority) {
    int c = mx >> 3, r = my >> 3;
    const uint8_t* at;
    uint32_t tile;
    if (!src.tile16) {
        at = src.vram + 0x4000 + 4 * (r * 64 + c);
        tile = static_cast<uint32_t>((at[1] & 0x03) << 16 | at[2] << 8 | at[3]);
    } else {
        // Each 16x16 entry covers four consecutive 8x8 tiles, left to right and then down: entry
        // number 5 at odd c and odd r reads tile 5 * 4 + 1 + 2 = 23.
        at = src.vram + 4 * ((c >> 1) + (r >> 1) * 32);
        tile = static_cast<uint32_t>(at[2] << 8 | at[3]) * 4 + (c & 1) + 2 * (r & 1);
    }
    int p = 0;
    if (src.count > 0) {
        // An AND, not a remainder, which still stays below count when count is no power of two:
        // with 100 tiles, tile 28 AND 99 gives 0.
        tile &= static_cast<uint32_t>(src.count - 1);
        p = src.tiles[64 * tile + 8 * (my & 7) + (mx & 7)];
    }
    *pixel = p;
    *colour = at[0] & 0x3F;
    *priority = p != 0 ? at[0] >> 6 : 0;
}

}  // namespace

uint8_t sprite_pixel_from_bits(const uint8_t* gfx, uint64_t group, int p) {
    int v = 0;
    for (int j = 0; j < 8; ++j) v |= bit_at(gfx, 128 * group + kSpriteXS[p] + kSpritePS[j]) << (7 - j);
    return static_cast<uint8_t>(v);
}

uint8_t tile_pixel_from_bits(const uint8_t* gfx, uint64_t tile, int x, int y) {
    int v = 0;
    for (int j = 0; j < 8; ++j) v |= bit_at(gfx, 512 * tile + kTileTY[y] + kTileTX[x] + kTileTP[j]) << (7 - j);
    return static_cast<uint8_t>(v);
}

void encode_sprite_group(const uint8_t* pixels, uint8_t* group) {
    // set_bit only ORs bits in, so whatever the group held must be cleared first.
    for (int i = 0; i < 16; ++i) group[i] = 0;
    for (int p = 0; p < 16; ++p)
        for (int j = 0; j < 8; ++j)
            if ((pixels[p] >> (7 - j)) & 1) set_bit(group, kSpriteXS[p] + kSpritePS[j]);
}

void encode_tile(const uint8_t* pixels, uint8_t* group) {
    for (int i = 0; i < 64; ++i) group[i] = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (int j = 0; j < 8; ++j)
                if ((pixels[8 * y + x] >> (7 - j)) & 1) set_bit(group, kTileTY[y] + kTileTX[x] + kTileTP[j]);
}

Graphics decode(const Machine& m) {
    Graphics g;
    // The division drops an incomplete last group; a null region decodes to no pixels at all.
    uint64_t groups = m.sprite_gfx ? m.sprite_gfx_size / 16 : 0;
    g.sprite.resize(16 * groups);
    for (uint64_t gr = 0; gr < groups; ++gr)
        for (int p = 0; p < 16; ++p) g.sprite[16 * gr + p] = sprite_pixel_from_bits(m.sprite_gfx, gr, p);
    for (int n = 0; n < kLayers; ++n) {
        uint64_t tiles = m.layer_gfx[n] ? m.layer_gfx_size[n] / 64 : 0;
        g.tiles[n].resize(64 * tiles);
        for (uint64_t t = 0; t < tiles; ++t)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    g.tiles[n][64 * t + 8 * y + x] = tile_pixel_from_bits(m.layer_gfx[n], t, x, y);
    }
    return g;
}

uint32_t argb_of(uint16_t v) {
    uint32_t g = (v >> 10) & 0x1F, r = (v >> 5) & 0x1F, b = v & 0x1F;
    // Repeats the top three bits below the five, so 31 becomes 255 and 16 becomes 132.
    g = (g << 3) | (g >> 2);
    r = (r << 3) | (r >> 2);
    b = (b << 3) | (b >> 2);
    return 0xFF000000u | r << 16 | g << 8 | b;
}

// Fills only lines first_line up to but not including end_line; the rest of the full-size picture
// stays zero. Sprites are still plotted for the whole screen on each call.
Picture render(const Machine& m, const Graphics& g, long mask, int first_line, int end_line) {
    constexpr int W = 320, H = 240;
    std::vector<uint16_t> sprites(W * H, 0);

    // Sprites of the selected bank, within the pixel budget.
    const uint8_t* bank = m.sprite_ram + (m.video_regs[4] & 3) * 0x4000;
    bool fixed = (m.video_regs[5] & 0x3000) != 0;
    bool mirror_x = (m.video_regs[0] >> 15) & 1;
    bool mirror_y = (m.video_regs[1] >> 15) & 1;
    long budget = 0;
    for (int i = 0; i < 1024; ++i) {
        const uint8_t* e = bank + 16 * i;
        int w0 = word_at(e), w1 = word_at(e + 2), w2 = word_at(e + 4), w3 = word_at(e + 6);
        int w4 = word_at(e + 8), w5 = word_at(e + 10), w6 = word_at(e + 12);
        // Every entry read costs 32, even an empty or off-screen one, and a sized one adds its
        // unzoomed area. The entry that passes the limit is not drawn and ends the list: a 496x496
        // sprite (246016 pixels) does so alone.
        budget += 32;
        if (budget > 0x3B800) break;
        int w = ((w6 >> 8) & 0x1F) * 16, h = (w6 & 0x1F) * 16;
        if (w == 0 || h == 0) continue;
        budget += w * h;
        if (budget > 0x3B800) break;
        int zx = w4, zy = w5;
        int sw = (zx * w) >> 8, sh = (zy * h) >> 8;
        bool fx = (w2 >> 3) & 1, fy = (w2 >> 2) & 1;
        int X, Y;
        if (!fixed) {
            X = w0 & 0x3FF;
            // Keeps the right edge of a flipped, zoomed sprite where the unzoomed one would have
            // it: w = 16 at zoom 0x80 moves right by 8.
            if (fx && zx != 0x100) X = X + w - sw;
            Y = w1 & 0x3FF;
            if (fy && zy != 0x100) Y = Y + h - sh;
        } else {
            // The position word has six fraction bits; times 4 makes it eight, matching the zoom.
            // The 0x80 takes off half a pixel before rounding down: word 6400 (x = 100), w = 16,
            // zoom 0x80 gives 107, where the other mode gives 108.
            X = w0 * 4;
            if (fx && zx != 0x100) X = X + w * 256 - zx * w - 0x80;
            X = X >> 8;
            Y = w1 * 4;
            if (fy && zy != 0x100) Y = Y + h * 256 - zy * h - 0x80;
            Y = Y >> 8;
        }
        int px = signed10(X), py = signed10(Y);
        if (!(px + sw > 0 && px <= 319 && py + sh > 0 && py <= 239)) continue;
        // Mirroring follows the visibility test without upsetting it, since a span that overlaps
        // the screen still does once reflected.
        if (mirror_x) {
            px = 320 - px - sw;
            fx = !fx;
        }
        if (mirror_y) {
            py = 240 - py - sh;
            fy = !fy;
        }
        long base = (static_cast<long>(w3) + (static_cast<long>(w2 & 3) << 16)) * 256;
        int tag = ((w2 >> 4) & 3) << 14 | ((w2 >> 8) & 0x3F) << 8;
        bool unzoomed = zx == 0x100 && zy == 0x100;
        for (int r = 0; r < h; ++r) {
            for (int c = 0; c < w; ++c) {
                int row = fy ? h - 1 - r : r;
                int col = fx ? w - 1 - c : c;
                // The index wraps at 24 bits, which drops code bits 17-16; a pixel beyond the
                // decoded graphics counts as transparent.
                uint64_t index = static_cast<uint64_t>(base + row * w + col) & 0xFFFFFF;
                int p = index < g.sprite.size() ? g.sprite[index] : 0;
                if (p == 0) continue;
                int dx, dy;
                if (unzoomed) {
                    dx = px + c;
                    dy = py + r;
                    if (dx < 0 || dx > 319 || dy < 0 || dy > 239) continue;
                } else {
                    // Steps through source pixels in 1/256 units, so zoom 0x200 leaves gaps
                    // between columns, while below 0x100 several may land on one pixel and the
                    // last opaque one stays.
                    int y8 = py * 256 + r * zy, x8 = px * 256 + c * zx;
                    if (y8 < 0 || y8 > 0xEFFF || x8 < 0 || x8 > 0x13FFF) continue;
                    dx = x8 >> 8;
                    dy = y8 >> 8;
                }
                // Priority sits in bits 15-14, colour in 13-8 and the pixel in 7-0. As p is
                // nonzero, 0 can mean no sprite. Later entries overwrite earlier ones whatever
                // their priority.
                sprites[dy * W + dx] = static_cast<uint16_t>(p | tag);
            }
        }
    }

    // Layers over the background, then the sprites by priority.
    Layer layers[kLayers];
    Source sources[kLayers];
    for (int n = 0; n < kLayers; ++n) {
        layers[n] = layer_of(m, n, mask);
        sources[n] = {m.layer_vram[n], ((m.layer_ctrl[n][1] >> 13) & 1) != 0, g.tiles[n].data(),
                      g.tiles[n].size() / 64};
    }
    std::vector<uint32_t> palette(kPaletteWords);
    for (size_t i = 0; i < kPaletteWords; ++i) palette[i] = argb_of(m.palette_ram[i]);
    Picture out;
    out.argb.assign(W * H, 0);
    out.priority.assign(W * H, 0);
    for (int y = first_line; y < end_line; ++y) {
        // Where each layer's line y comes from in its map.
        int xs[kLayers], my[kLayers];
        for (int n = 0; n < kLayers; ++n) {
            const Layer& l = layers[n];
            // Each four-byte entry holds the x scroll word, then the map line used by row_select.
            const uint8_t* entry = m.layer_vram[n] + 0x1000 + 4 * ((l.d + l.yoff + y) & 0x1FF);
            xs[n] = l.xoff + (l.row_scroll ? word_at(entry) : 0);
            if (l.row_select) my[n] = word_at(entry + 2) & 0x1FF;
            else if (l.dir_y) my[n] = (y + l.yoff) & 0x1FF;
            else my[n] = (l.yoff - 273 - y) & 0x1FF;
        }
        for (int c = 0; c < W; ++c) {
            int best_g = -1, best_v = -1, colour = 0, pixel = 0;
            bool won = false;
            for (int n = 0; n < kLayers; ++n) {
                const Layer& l = layers[n];
                if (!l.active) continue;
                int mx = l.dir_x ? (xs[n] + c) & 0x1FF : (xs[n] - 193 - c) & 0x1FF;
                int p, col, q;
                sample(sources[n], mx, my[n], &p, &col, &q);
                if (p == 0) continue;
                // The tile's priority decides first, then the layer's; on a full tie the
                // higher-numbered layer wins.
                if (q > best_g || (q == best_g && l.priority >= best_v)) {
                    best_g = q;
                    best_v = l.priority;
                    colour = col;
                    pixel = p;
                    won = true;
                }
            }
            int at = y * W + c;
            if (won) {
                out.argb[at] = palette[(colour * 256 + pixel + 0x4000) & 0x7FFF];
                out.priority[at] = static_cast<uint8_t>(best_g + 1);
            } else {
                // This is pixel 0 of layer colour 63, an entry no layer pixel can select because
                // pixel 0 is transparent.
                out.argb[at] = palette[0x7F00];
                out.priority[at] = 0;
            }
            int s = sprites[at];
            // Layer pixels hold 1-4 here and the background 0, so a sprite of priority 3 covers
            // tile priorities 0-2 but never 3, and any sprite covers the background.
            if ((mask & 8) && s != 0 && (s >> 14) >= out.priority[at]) {
                out.argb[at] = palette[(s & 0xFF) + ((s >> 8) & 0x3F) * 256];
                out.priority[at] = 0xFF;
            }
        }
    }
    return out;
}

namespace {

// Replaces a malloc-owned region with a copy of bytes. Empty input or a failed allocation leaves
// it null with size 0, which decode accepts.
void install(uint8_t*& region, uint64_t& size, const std::vector<uint8_t>& bytes) {
    std::free(region);
    region = nullptr;
    size = 0;
    if (bytes.empty()) return;
    region = static_cast<uint8_t*>(std::malloc(bytes.size()));
    if (region == nullptr) return;
    std::memcpy(region, bytes.data(), bytes.size());
    size = bytes.size();
}

}  // namespace

void install_sprite_gfx(Machine* m, const std::vector<uint8_t>& bytes) {
    install(m->sprite_gfx, m->sprite_gfx_size, bytes);
    m->gfx_decoded = 0;
}

void install_layer_gfx(Machine* m, int layer, const std::vector<uint8_t>& bytes) {
    install(m->layer_gfx[layer], m->layer_gfx_size[layer], bytes);
    m->gfx_decoded = 0;
}

// Stores the high byte first, the order word_at reads.
void put16(uint8_t* at, uint16_t v) {
    at[0] = static_cast<uint8_t>(v >> 8);
    at[1] = static_cast<uint8_t>(v);
}

void put32(uint8_t* at, uint32_t v) {
    put16(at, static_cast<uint16_t>(v >> 16));
    put16(at + 2, static_cast<uint16_t>(v));
}

}  // namespace video_reference
