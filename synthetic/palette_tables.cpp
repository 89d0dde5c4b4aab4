/*
 * Computes a colour for each of the 0x8000 palette entries and writes them as consecutive words.
 * legible_colour() splits an entry into a bank (256 entries each) and a pixel value, then hands it
 * to the sprite or the layer rules, which must agree with the pixel values in graphics.h.
 */
#include "synthetic/palette_tables.h"

#include "game/library/palette_records.h"
#include "synthetic/graphics.h"

namespace synthetic {
namespace {

constexpr uint32_t kLayerEntries = 0x4000;

uint16_t rgb(int r, int g, int b) {
    // Clamping keeps a component from spilling into its neighbour's five bits; callers rely on it,
    // as structures at shade 15 and tint 6 ask for blue 32.
    auto c = [](int v) { return static_cast<uint16_t>(v < 0 ? 0 : v > 31 ? 31 : v); };
    return static_cast<uint16_t>(c(g) << 10 | c(r) << 5 | c(b));
}

// A saturated hue of 0-5 sextants (0 red, 2 green, 4 blue) at brightness v.
uint16_t hue(int h, int v) {
    // Each sextant has 64 steps, one component rising or falling across it. With h = 101 and v =
    // 24, sextant 1 and f = 37 give down = 10, so rgb(10, 24, 0).
    const int sextant = (h / 64) % 6, f = h % 64;
    const int up = v * f / 64, down = v * (64 - f) / 64;
    switch (sextant) {
        case 0: return rgb(v, up, 0);
        case 1: return rgb(down, v, 0);
        case 2: return rgb(0, v, up);
        case 3: return rgb(0, down, v);
        case 4: return rgb(up, 0, v);
        default: return rgb(v, 0, down);
    }
}

uint16_t sprite_colour(uint32_t bank, uint32_t value) {
    // 101 shares no factor with 384, so the 64 sprite banks get distinct hues, neighbours about a
    // sextant and a half apart.
    const int h = static_cast<int>((bank * 101) % 384);
    switch (value & 15) {
        case pixel::outline: return hue(h, 10);
        case pixel::body: return hue(h, 24);
        case pixel::light: return rgb(28, 28, 24);
        case pixel::glyph: return rgb(31, 31, 31);
        case pixel::label: return rgb(31, 31, 20);
        case pixel::hot: return rgb(31, 28, 8);
        case pixel::fading[0]: return rgb(23, 23, 23);
        case pixel::fading[1]: return rgb(16, 16, 16);
        case pixel::fading[2]: return rgb(11, 11, 11);
        case pixel::fading[3]: return rgb(7, 7, 7);
        default: return hue(h, 16 + static_cast<int>(value & 7));
    }
}

uint16_t layer_colour(uint32_t bank, uint32_t value) {
    const int shade = static_cast<int>(value & 15), tint = static_cast<int>(bank & 7);
    if (value == 0) return rgb(2, 2, 4);  // the background, entry 0x7F00, where no layer shows
    // Layer n's pixels start at 0x10 * (n + 1), so these two bits are n + 1.
    switch ((value >> 4) & 3) {
        case 1:  // ground: dark grid lines, greens, browns, grey road
            if (shade <= 3) return rgb(3, 5, 2);
            if (shade <= 7) return rgb(4 + tint / 2, 12 + shade, 4);
            if (shade <= 9) return rgb(14 + tint / 2, 10, 4);
            if (shade <= 11) return rgb(11, 11, 9 + tint / 2);
            return shade == 15 ? rgb(26, 26, 20) : rgb(9, 9, 10);
        case 2:  // structures: steel blues with light edges
            return shade <= 2 ? rgb(20, 24, 28) : rgb(5 + shade, 8 + shade, 14 + shade + tint / 2);
        case 3:  // overlays: reds and violets
            return shade >= 12 ? rgb(31, 20, 28) : rgb(22 + tint, 4, 14);
        default:  // letters on the text layer
            return rgb(31, 31, 31);
    }
}

}  // namespace

uint16_t legible_colour(uint32_t entry) {
    // Entry 0x4115, for example, is layer bank 1, value 0x15: ground, shade 5, tint 1, hence
    // rgb(4, 17, 4).
    entry &= 0x7FFF;
    if (entry < kLayerEntries) return sprite_colour(entry >> 8, entry & 0xFF);
    return layer_colour((entry - kLayerEntries) >> 8, entry & 0xFF);
}

void write_palettes(Image& im) {
    for (uint32_t i = 0; i < 0x8000; ++i) im.word(game::rom_palette_images + 2 * i, legible_colour(i));
}

}  // namespace synthetic
