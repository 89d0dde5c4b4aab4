#include "synthetic/graphics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

namespace synthetic {
namespace {

constexpr size_t kSpritePixels = 0x1000000;
constexpr size_t kCodePixels = 256;
constexpr size_t kTilePixels = 64;
constexpr size_t kLayerBytes[3] = {0x800000, 0x800000, 0x400000};
constexpr size_t kFileBytes = 0x400000;

// 5x7 capitals, digits and punctuation from 0x20 to 0x5F.
constexpr uint8_t kFont[64][7] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04},  //   !
    {0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00}, {0x0A, 0x1F, 0x0A, 0x0A, 0x1F, 0x0A, 0x00},  // " #
    {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04}, {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03},  // $ %
    {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D}, {0x04, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00},  // & '
    {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}, {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08},  // ( )
    {0x00, 0x0A, 0x04, 0x1F, 0x04, 0x0A, 0x00}, {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00},  // * +
    {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}, {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00},  // , -
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}, {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10},  // . /
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 0 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 2 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 4 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 6 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 8 9
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}, {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x04, 0x08},  // : ;
    {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02}, {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00},  // < =
    {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08}, {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04},  // > ?
    {0x0E, 0x11, 0x17, 0x15, 0x17, 0x10, 0x0E}, {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // @ A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}, {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},  // B C
    {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},  // D E
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}, {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F},  // F G
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // H I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}, {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11},  // J K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}, {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11},  // L M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}, {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // N O
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}, {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D},  // P Q
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}, {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},  // R S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // T U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}, {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A},  // V W
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}, {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04},  // X Y
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}, {0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E},  // Z [
    {0x10, 0x10, 0x08, 0x04, 0x02, 0x01, 0x01}, {0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E},  // \ ]
    {0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F},  // ^ _
};

// 3x5 hex digits for the code labels (bit 2 the leftmost column).
constexpr uint8_t kHexDigits[16][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6},
    {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
};

uint32_t mix32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// A pixel value as the ROM holds it at a code: the high nibble tells the
// eighths of the ROM apart (the palette colours by the low one), so that
// every file of the set differs.
uint8_t stored(uint32_t code, uint8_t v) { return v ? static_cast<uint8_t>(v | (1 + ((code >> 13) & 7)) << 4) : 0; }

// A sprite frame of w x h 16-pixel units at a code, addressed the way the
// screen shows it: (sx, sy) with sx to the right and sy down on the rotated
// screen. The frame's pixels are w*16 board columns to a board row, rows
// following each other from the code's first pixel on.
struct Frame {
    uint8_t* pixels;
    uint32_t code;
    int w, h;
    uint32_t origin = 0;  // the code whose first pixel is pixels[0]
    int screen_width() const { return 16 * h; }
    int screen_height() const { return 16 * w; }
    void put(int sx, int sy, uint8_t v) const {
        const int bw = 16 * w;
        if (sx < 0 || sy < 0 || sx >= screen_width() || sy >= screen_height()) return;
        const size_t at = size_t{code} * kCodePixels + static_cast<size_t>(sx) * bw + (bw - 1 - sy);
        pixels[(at & (kSpritePixels - 1)) - size_t{origin} * kCodePixels] = stored(code, v);
    }
};

// Fills a screen-sized picture from role(sx, sy), outlines its filled
// pixels where they touch an empty one, and puts it into the frame.
template <class Role>
void paint(const Frame& f, Role&& role) {
    const int sw = f.screen_width(), sh = f.screen_height();
    std::vector<uint8_t> pic(static_cast<size_t>(sw * sh));
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) pic[static_cast<size_t>(y * sw + x)] = role(x, y);
    auto at = [&](int x, int y) -> uint8_t {
        return x < 0 || y < 0 || x >= sw || y >= sh ? 0 : pic[static_cast<size_t>(y * sw + x)];
    };
    for (int y = 0; y < sh; ++y) {
        for (int x = 0; x < sw; ++x) {
            uint8_t v = at(x, y);
            if (v == pixel::body && (!at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1)))
                v = pixel::outline;
            f.put(x, y, v);
        }
    }
}

// The frame's code as four hex digits at (sx, sy), with a dark rim so that
// they read over any shape.
void label(const Frame& f, int sx, int sy, uint32_t code) {
    for (int d = 0; d < 4; ++d) {
        const uint8_t* rows = kHexDigits[(code >> (12 - 4 * d)) & 15];
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (rows[r] & (4 >> c)) f.put(sx + 4 * d + c, sy + r, pixel::label);
    }
}

// Letters in the small 3x5 digits' style, 4 pixels apart: the few a
// caption needs (the hex digits give A-F).
void small_text(const Frame& f, int sx, int sy, const char* s) {
    static constexpr uint8_t kI[5] = {7, 2, 2, 2, 7}, kM[5] = {5, 7, 7, 5, 5}, kT[5] = {7, 2, 2, 2, 2};
    for (int k = 0; s[k] != 0; ++k) {
        const char c = s[k];
        const uint8_t* rows = c == 'I' ? kI : c == 'M' ? kM : c == 'T' ? kT : kHexDigits[c - 'A' + 10];
        for (int r = 0; r < 5; ++r)
            for (int x = 0; x < 3; ++x)
                if (rows[r] & (4 >> x)) f.put(sx + 4 * k + x, sy + r, pixel::label);
    }
}

void glyph(const Frame& f, int sx, int sy, const uint8_t* rows) {
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
            if (rows[r] & (0x10 >> c)) f.put(sx + c, sy + r, pixel::glyph);
}

// The shapes of the plain codes, chosen by code / 64 so that the frames of
// one animation (codes a few apart) keep their shape: a craft pointing down,
// a diamond, a ring, a box with a cross, a star and a disc with a core.
// (x, y) run over -1..1 on the shape's box.
uint8_t shape_role(int kind, float x, float y) {
    const float ax = x < 0 ? -x : x, ay = y < 0 ? -y : y, r2 = x * x + y * y;
    switch (kind) {
        case 0:  // craft: a wedge pointing down with a light canopy
            if (ay <= 1 && ax <= (1 - y) * 0.5f + 0.05f)
                return ax < 0.2f && y > -0.2f && y < 0.3f ? pixel::light : pixel::body;
            return 0;
        case 1: return ax + ay <= 1 ? (ax + ay < 0.4f ? pixel::light : pixel::body) : 0;
        case 2: return r2 <= 1 && r2 >= 0.4f ? pixel::body : 0;
        case 3:
            if (ax > 0.9f || ay > 0.9f) return pixel::body;
            return ax - ay < 0.15f && ay - ax < 0.15f ? pixel::light : 0;
        case 4: return (ax < 0.2f || ay < 0.2f || (ax - ay < 0.2f && ay - ax < 0.2f)) && r2 <= 1 ? pixel::hot : 0;
        default: return r2 <= 1 ? (r2 < 0.25f ? pixel::light : pixel::body) : 0;
    }
}
constexpr int kShapeKinds = 6;

void plain_code(uint8_t* pixels, uint32_t code, uint32_t origin = 0) {
    const Frame f{pixels, code, 1, 1, origin};
    const int kind = static_cast<int>((code >> 6) % kShapeKinds);
    paint(f, [&](int sx, int sy) -> uint8_t {
        if (sy > 10) return 0;
        return shape_role(kind, (static_cast<float>(sx) - 7.5f) / 7.0f, (static_cast<float>(sy) - 5.0f) / 5.0f);
    });
    label(f, 0, 11, code);
}

void font_code(uint8_t* pixels, uint32_t code, uint8_t ch) {
    // Characters stand 8 pixels apart: the glyph keeps to the cell's left half.
    const Frame f{pixels, code, 1, 1};
    paint(f, [](int, int) -> uint8_t { return 0; });
    if (const uint8_t* rows = glyph_rows(ch)) glyph(f, 1, 4, rows);
}

// A text along a 1 x n sprite of 16-pixel units: its letters 8 pixels
// apart, as the message printers set them.
void text_frame(uint8_t* pixels, uint32_t code, int units, const char* text) {
    const Frame f{pixels, code, 1, units};
    paint(f, [](int, int) -> uint8_t { return 0; });
    for (int k = 0; text[k] != 0; ++k)
        if (const uint8_t* rows = glyph_rows(static_cast<uint8_t>(text[k]))) glyph(f, 1 + 8 * k, 4, rows);
}

// A text in glyphs `scale` times their size, in the middle of a w x h frame.
void big_text(uint8_t* pixels, uint32_t code, int w, int h, const char* text, int scale) {
    const Frame f{pixels, code, w, h};
    paint(f, [](int, int) -> uint8_t { return 0; });
    const int length = static_cast<int>(std::strlen(text));
    const int x0 = (f.screen_width() - length * 6 * scale + scale) / 2, y0 = (f.screen_height() - 7 * scale) / 2;
    for (int k = 0; k < length; ++k) {
        const uint8_t* rows = glyph_rows(static_cast<uint8_t>(text[k]));
        if (rows == nullptr) continue;
        for (int r = 0; r < 7 * scale; ++r)
            for (int c = 0; c < 5 * scale; ++c)
                if (rows[r / scale] & (0x10 >> (c / scale))) f.put(x0 + 6 * scale * k + c, y0 + r, pixel::glyph);
    }
}

// A letter two units tall: the glyph twice its size, in the middle.
void tall_letter(uint8_t* pixels, uint32_t code, uint8_t ch) {
    const Frame f{pixels, code, 2, 1};
    paint(f, [](int, int) -> uint8_t { return 0; });
    const uint8_t* rows = glyph_rows(ch);
    if (rows == nullptr) return;
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 10; ++c)
            if (rows[r / 2] & (0x10 >> (c / 2))) f.put(3 + c, 9 + r, pixel::glyph);
}

// Two digits in one code, as the score display puts a pair (or a blank
// and a digit) into each of its sprites.
void digit_pair(uint8_t* pixels, uint32_t code, int tens, int units) {
    const Frame f{pixels, code, 1, 1};
    paint(f, [](int, int) -> uint8_t { return 0; });
    if (tens >= 0) glyph(f, 1, 4, glyph_rows(static_cast<uint8_t>('0' + tens)));
    glyph(f, 9, 4, glyph_rows(static_cast<uint8_t>('0' + units)));
}

// The texts drawn ahead: the demo caption's letters, the ending's lines,
// the score display's digit pairs, the stage number of the stage
// introduction (the stage that comes next), the stage of a ranking row (the code of stage n and the one
// after it: "S" and the number on the even code) and the service menu's
// chart, cursor and frame.
void drawn_texts(uint8_t* pixels) {
    for (uint32_t ch = 0x20; ch < 0x60; ++ch)
        tall_letter(pixels, tall_letter_code(static_cast<char>(ch)), static_cast<uint8_t>(ch));
    for (const DrawnLine& line : kEndingLines) text_frame(pixels, line.code, line.units, line.text);
    big_text(pixels, 0x01C2, 4, 14, "SYNTHETIC", 3);  // the logo screen's one sprite
    for (int k = 0; k < 6; ++k) {
        const Frame star{pixels, kStarCodes + static_cast<uint32_t>(k), 1, 1};
        const int r = k < 2 ? 2 : k < 4 ? 1 : 0;
        paint(star, [r](int sx, int sy) -> uint8_t {
            const int ax = sx < 8 ? 7 - sx : sx - 8, ay = sy < 8 ? 7 - sy : sy - 8;
            return ax <= r && ay <= r ? pixel::light : 0;
        });
    }
    for (int n = 0; n < 100; ++n) digit_pair(pixels, 0x00F8 + static_cast<uint32_t>(n), n / 10, n % 10);
    for (int n = 0; n < 10; ++n) digit_pair(pixels, 0x01FA + static_cast<uint32_t>(n), -1, n);
    // The introduction shows the number of stages cleared: the next is one more.
    for (uint32_t n = 0; n < 6; ++n) font_code(pixels, 0x00C9 + n, static_cast<uint8_t>('2' + n));
    for (uint32_t n = 0; n < 6; ++n) {
        const char stage[] = {'S', static_cast<char>('1' + n), 0};
        text_frame(pixels, 0xAE01 + 2 * n, 1, "");
        text_frame(pixels, 0xAE02 + 2 * n, 1, stage);
    }
    // The chart's four columns of 1 x 2 blocks in colours 1-4 of their
    // line, the cursor an arrow, the frame a lattice.
    for (uint32_t c = 0; c < 4; ++c) {
        const Frame f{pixels, 4 + 2 * c, 1, 2};
        for (int sy = 0; sy < f.screen_height(); ++sy)
            for (int sx = 0; sx < f.screen_width(); ++sx)
                f.put(sx, sy, sx > 0 && sy > 0 && sy < 15 ? static_cast<uint8_t>(1 + c) : 0);
    }
    font_code(pixels, 0x0014, '>');
    const Frame lattice{pixels, 0x97E9, 1, 1};
    paint(lattice,
          [](int sx, int sy) -> uint8_t { return (sx + sy) % 8 == 0 || (sx - sy + 16) % 8 == 0 ? pixel::light : 0; });
}

// The continue offer: the big caption and count of the common countdown
// (nine down to zero, 120 frames each), each player's label and its
// digit. The start prompts that the join handlers animate are the select
// screen's (select_prompts).
void continue_frames(uint8_t* pixels) {
    big_text(pixels, 0x0240, 5, 13, "CONTINUE?", 3);
    for (uint32_t q = 0; q < 10; ++q) {
        const char digit[] = {static_cast<char>('9' - q), 0};
        big_text(pixels, 0x02A5 - 4 * q, 2, 2, digit, 3);
    }
    for (uint32_t code = 0x0514; code < 0x0555; code += 5) text_frame(pixels, code, 5, "CONTINUE?");
    for (uint32_t d = 0; d < 10; ++d) font_code(pixels, 0x0555 + d, static_cast<uint8_t>('0' + d));
}

// The credit line and the prompts, whose codes the HUD animates: the
// label's eight frames of five codes, the digits' eight sets of ten (and
// the slash of the two-credit price), the credit prompt's forty frames
// before a coin, the mark it repeats five times once the credits reach the
// price, and the join prompt's twelve frames.
void hud_frames(uint8_t* pixels) {
    for (uint32_t code = 0x043C; code < 0x0464; code += 5) text_frame(pixels, code, 5, "CREDIT");
    for (uint32_t set = 0; set < 8; ++set)
        for (uint32_t d = 0; d < 10; ++d) font_code(pixels, 0x0464 + 10 * set + d, static_cast<uint8_t>('0' + d));
    font_code(pixels, 0x00C7, '/');
    for (uint32_t code = 0x02A9; code < 0x0371; code += 5) text_frame(pixels, code, 5, "ADD A COIN");
    font_code(pixels, 0x043B, '>');
    // The join prompt shows while joining is blocked (a set piece, a text
    // panel, the game over): it blinks.
    for (uint32_t code = 0x0204; code < 0x0240; code += 5)
        text_frame(pixels, code, 5, (code - 0x0204) / 5 < 6 ? " STAND BY" : "");
}

// The ring's characters, the font twice its height and three times its
// width (the ring narrows them) on a dark plate so that they read over the
// title's tiles, the lower-case ones mirrored; its stars small sparks.
void ring_frames(uint8_t* pixels) {
    for (uint32_t e = 0; e < kRingElements; ++e) {
        const Frame f{pixels, kRingCodes + e, 1, 1};
        const char ch = kRingText[e];
        if (ch == '*') {
            // Small: the raised row passes over the prompt's upper row.
            paint(f, [](int sx, int sy) -> uint8_t {
                const int ax = sx < 8 ? 7 - sx : sx - 8, ay = sy < 8 ? 7 - sy : sy - 8;
                if (ax + ay == 0) return pixel::light;
                return (ax == 0 || ay == 0) && ax + ay <= 2 ? pixel::hot : 0;
            });
            continue;
        }
        const uint8_t* rows = glyph_rows(static_cast<uint8_t>(ch));
        const bool mirrored = ch >= 'a' && ch <= 'z';
        auto on = [rows](int x, int y) {
            return rows != nullptr && x >= 0 && y >= 0 && x < 15 && y < 14 && (rows[y / 2] & (0x10 >> (x / 3)));
        };
        paint(f, [&](int sx, int sy) -> uint8_t {
            return on(mirrored ? 15 - sx : sx, sy - 1) ? pixel::glyph : pixel::outline;
        });
    }
}

// The three ships, pointing up in a 48 x 48 box (x from the middle, y from
// the top), their wings swept by the bank lean (-1..1): ship 0 a fighter
// with swept wings and tail fins, ship 1 broad straight wings with tip
// pods, ship 2 a delta with canards and twin exhausts.
uint8_t ship_role(int ship, float x, float y, float lean) {
    const float ax = x < 0 ? -x : x;
    const float side = x < 0 ? (lean > 0 ? lean : 0) : (lean < 0 ? -lean : 0);
    const float span = 20.0f * (1.0f - 0.5f * side);
    switch (ship) {
        case 1:
            if (y >= 6 && y <= 42 && ax <= 3.5f) return y < 16 && ax < 2 ? pixel::light : pixel::body;
            if (y >= 22 && y <= 30 && ax <= span) return pixel::body;
            if (y >= 16 && y <= 34 && ax <= span && ax >= span - 3) return pixel::body;
            if (y >= 38 && y <= 44 && ax <= 8) return pixel::body;
            if (y > 42 && y <= 47 && ax <= 2.5f) return pixel::hot;
            return 0;
        case 2:
            if (y >= 2 && y <= 42 && ax <= 2 + (y - 2) / 16) return y < 14 && ax < 1.5f ? pixel::light : pixel::body;
            if (y >= 14 && y <= 17 && ax <= 9) return pixel::body;
            if (y >= 20 && y <= 40 && ax <= span && ax <= (y - 20) * 1.1f) return pixel::body;
            if (y > 40 && y <= 46 && ax >= 3 && ax <= 6) return pixel::hot;
            return 0;
        default:
            if (y >= 4 && y <= 42 && ax <= 2.5f + (y - 4) / 12.0f) return y < 16 && ax < 2 ? pixel::light : pixel::body;
            if (y >= 20 && y <= 34 && ax <= span && y >= 20 + ax * 0.5f) return pixel::body;
            if (y >= 36 && y <= 44 && ax >= 5 && ax <= 10) return pixel::body;
            if (y > 42 && y <= 47 && ax <= 2) return pixel::hot;  // the exhaust
            return 0;
    }
}

// A ship's roll or pitch frame (the bank: the frame's distance from the
// neutral frame, 9 codes a step).
void ship_frame(uint8_t* pixels, uint32_t code, int ship, int bank) {
    const Frame f{pixels, code, 3, 3};
    const float lean = static_cast<float>(bank) / 32.0f;  // -1..1
    paint(f, [&](int sx, int sy) -> uint8_t {
        return ship_role(ship, static_cast<float>(sx) - 23.5f, static_cast<float>(sy), lean);
    });
}

void bolt_frame(uint8_t* pixels, uint32_t code) {
    const Frame f{pixels, code, 2, 2};
    paint(f, [](int sx, int sy) -> uint8_t {
        const int ax = sx < 16 ? 15 - sx : sx - 16;
        if (sy < 3 || sy > 28) return 0;
        if (ax <= 1) return pixel::light;
        return ax <= 3 - (sy < 6 ? 6 - sy : 0) ? pixel::hot : 0;
    });
}

void burst_frame(uint8_t* pixels, uint32_t code, int size_units) {
    const Frame f{pixels, code, size_units, size_units};
    const float half = 8.0f * static_cast<float>(size_units);
    const uint32_t seed = mix32(code);
    paint(f, [&](int sx, int sy) -> uint8_t {
        const float x = (static_cast<float>(sx) + 0.5f - half) / half,
                    y = (static_cast<float>(sy) + 0.5f - half) / half;
        const float r2 = x * x + y * y;
        if (r2 < 0.12f) return pixel::light;
        if (r2 < 0.45f) return pixel::hot;
        const float ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
        const bool ray = ax < 0.12f || ay < 0.12f || (ax - ay < 0.1f && ay - ax < 0.1f);
        return ray && r2 < 0.9f && ((seed >> (sx & 7)) & 1) ? pixel::hot : 0;
    });
}

void spark_code(uint8_t* pixels, uint32_t code) {
    const Frame f{pixels, code, 1, 1};
    paint(f, [](int sx, int sy) -> uint8_t {
        const int ax = sx < 8 ? 7 - sx : sx - 8, ay = sy < 8 ? 7 - sy : sy - 8;
        if (ax + ay <= 1) return pixel::light;
        return (ax == 0 || ay == 0 || ax == ay) && ax + ay <= 6 ? pixel::hot : 0;
    });
}

// The player code's frames: main and sub-weapon shots (2x2), bursts (4x4),
// the sparks of a lost ship, and three ships' roll and pitch frames (3x3,
// 9 codes a counter step from the neutral frame). The ships come last and
// win where the made-up codes overlap.
struct Sheet {
    uint32_t first, end;  // codes
    uint32_t step;
    void (*draw)(uint8_t*, uint32_t);
};
constexpr Sheet kSheets[] = {
    {0x6000, 0x6400, 4, bolt_frame},
    {0x6500, 0x6580, 4, bolt_frame},
    {0x6580, 0x6600, 16, [](uint8_t* p, uint32_t c) { burst_frame(p, c, 4); }},
    {0x6600, 0x6680, 4, bolt_frame},
    {0x6680, 0x6700, 16, [](uint8_t* p, uint32_t c) { burst_frame(p, c, 4); }},
    {0x54C9, 0x54F2, 1, spark_code},
};
constexpr uint32_t kShipRoll = 0x6800, kShipPitch = 0x6A00, kShipStride = 0x0400;

// The sub weapons' and special attacks' effects (their trails, beams,
// flashes, charge glows and overlays) come in frames of many sizes that
// the game steps through a few codes at a time, so that one frame runs
// into the next: every code of their ranges holds sparks and flame specks,
// some denser than others, which read as fire in any frame cut from them.
// The sub-weapon step that lets a new press in is drawn with its mark
// (bit 15) in the code.
constexpr uint32_t kEffectRanges[][2] = {{0x40E8, 0x4800}, {0x5400, 0x5700}, {0x5C00, 0x5F80}, {0x6400, 0x6500},
                                         {0xDC0C, 0xDC15}, {0xDD0C, 0xDD15}, {0xDE0C, 0xDE15}};

void effect_codes(uint8_t* pixels) {
    for (const auto& range : kEffectRanges) {
        for (uint32_t code = range[0]; code < range[1]; ++code) {
            const uint32_t density = 48 + 24 * (mix32(code) & 3);  // of 256
            for (uint32_t k = 0; k < kCodePixels; ++k) {
                const uint32_t h = mix32(code * static_cast<uint32_t>(kCodePixels) + k) & 255;
                pixels[code * kCodePixels + k] = stored(code, h < density / 4 ? pixel::light
                                                              : h < density   ? pixel::hot
                                                                              : 0);
            }
        }
    }
}

void player_frames(uint8_t* pixels) {
    effect_codes(pixels);
    for (const Sheet& s : kSheets)
        for (uint32_t c = s.first; c + s.step <= s.end; c += s.step) s.draw(pixels, c);
    for (uint32_t ship = 0; ship < 3; ++ship) {
        for (int step = -32; step <= 32; ++step)
            ship_frame(pixels, static_cast<uint32_t>(static_cast<int>(kShipRoll + kShipStride * ship) + 9 * step),
                       static_cast<int>(ship), step);
        const int pitch = static_cast<int>(kShipPitch + kShipStride * ship);
        for (int step = -11; step <= 11; ++step)
            ship_frame(pixels, static_cast<uint32_t>(pitch + 9 * step), static_cast<int>(ship), 0);
        // The full-up and full-down frames stand 0x80 codes from the middle.
        for (int full : {-0x80, 0x80})
            ship_frame(pixels, static_cast<uint32_t>(pitch + full), static_cast<int>(ship), 0);
        // The frame a ship enters a stage with.
        ship_frame(pixels, kShipEntryFrames + 0x100 * ship, static_cast<int>(ship), 0);
    }
}

// ---- The player-select screen and the zoom panel ----

// Text in the 5x7 font from (sx, sy), each font pixel scale x scale.
void text(const Frame& f, int sx, int sy, const char* s, int scale, uint8_t v) {
    for (; *s != '\0'; ++s, sx += 6 * scale) {
        const uint8_t* rows = glyph_rows(static_cast<uint8_t>(*s));
        if (rows == nullptr) continue;
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c)
                if (rows[r] & (0x10 >> c))
                    for (int k = 0; k < scale * scale; ++k)
                        f.put(sx + c * scale + k % scale, sy + r * scale + k / scale, v);
    }
}

// The same centred across the frame.
void centred(const Frame& f, int sy, const char* s, int scale, uint8_t v) {
    const int width = (6 * static_cast<int>(std::strlen(s)) - 1) * scale;
    text(f, (f.screen_width() - width) / 2, sy, s, scale, v);
}

// A frame of size word `size` (units along the board's x, then its y).
Frame sized(uint8_t* p, uint32_t code, uint16_t size) { return Frame{p, code, size >> 8, size & 0xFF}; }

void clear(const Frame& f) {
    paint(f, [](int, int) -> uint8_t { return 0; });
}

// A ship scaled into the frame's width, its top at `top`; dim: a dark
// silhouette without its canopy and flame.
void ship_picture(const Frame& f, int ship, int top, float lean, bool dim) {
    const float k = 48.0f / static_cast<float>(f.screen_width());
    const float mid = (static_cast<float>(f.screen_width()) - 1) / 2;
    paint(f, [&](int sx, int sy) -> uint8_t {
        const float x = (static_cast<float>(sx) - mid) * k, y = static_cast<float>(sy - top) * k;
        if (y < 0 || y > 47) return 0;
        const uint8_t v = ship_role(ship, x, y, lean);
        return dim && v != 0 ? (v == pixel::hot ? 0 : pixel::outline) : v;
    });
}

const char* const kShipNames[3] = {"SWIFT", "GUARD", "DELTA"};

void select_choices(uint8_t* p) {
    for (int c = 0; c < 3; ++c) {
        const uint32_t choice = static_cast<uint32_t>(c);
        const char number[2] = {static_cast<char>('1' + c), '\0'};
        // The row of ships: the one under a cursor lit, the others dim, each
        // with its number.
        for (bool dim : {false, true}) {
            const Frame f = sized(p, dim ? select_art::ship_dim(choice) : select_art::ship_lit(choice), 0x0402);
            ship_picture(f, c, 4, 0, dim);
            centred(f, 48, number, 2, dim ? pixel::label : pixel::glyph);
        }
        // Its name where the player's choice is named, in the upper rows:
        // the cursor's arrow comes up into the lower ones.
        const Frame name = sized(p, select_art::name(choice), 0x0204);
        clear(name);
        centred(name, 2, (std::string("SHIP ") + number).c_str(), 1, pixel::label);
        centred(name, 12, kShipNames[c], 1, pixel::glyph);
        // The window: the chosen ship rolling from side to side in a box.
        for (uint32_t j = 0; j < 16; ++j) {
            const Frame f = sized(p, select_art::window(choice) + 4 * j, 0x0202);
            const float lean = std::sin(static_cast<float>(j) * 0.3927f);  // a sixteenth of a turn a frame
            ship_picture(f, c, 0, lean, false);
            for (int k = 0; k < 32; ++k) {
                f.put(k, 0, pixel::outline);
                f.put(k, 31, pixel::outline);
                f.put(0, k, pixel::outline);
                f.put(31, k, pixel::outline);
            }
        }
        // The cursor under the ship: an arrow pointing up at it, bobbing,
        // over a bracket.
        for (uint32_t j = 0; j < 4; ++j) {
            const Frame f = sized(p, select_art::cursor(choice) + 8 * j, 0x0204);
            const int bob = j == 1 || j == 2 ? 1 : 0;
            paint(f, [&](int sx, int sy) -> uint8_t {
                const int ax = sx < 32 ? 31 - sx : sx - 32, y = sy - bob;
                if (y >= 0 && y < 8 && ax <= y) return pixel::hot;
                if (sy >= 28 && sy <= 29 && ax <= 28) return pixel::hot;
                if (sy >= 22 && sy < 28 && ax >= 26 && ax <= 27) return pixel::hot;
                return 0;
            });
        }
    }
    // The cursor's glow round the ship, marching along its sides.
    for (uint32_t j = 0; j < 16; ++j) {
        const Frame f = sized(p, select_art::glow + 14 * j, 0x0702);
        paint(f, [&](int sx, int sy) -> uint8_t {
            const bool side = sx <= 1 || sx >= 30, end = sy <= 1 || sy >= 110;
            if (end && (sx < 8 || sx > 23)) return pixel::hot;
            return side && (sy + 2 * static_cast<int>(j)) % 8 < 4 ? pixel::hot : 0;
        });
    }
    // The players' tags, beside the cursor.
    for (uint32_t j = 0; j < 4; ++j) {
        for (uint32_t player = 0; player < 2; ++player) {
            // On a dark plate, so that the letters read over anything.
            const Frame f = sized(p, (player == 0 ? 0x0865 : 0x086F) + 2 * j, 0x0102);
            paint(f, [](int sx, int sy) -> uint8_t {
                return sx >= 3 && sx <= 28 && sy >= 0 && sy <= 15 ? pixel::outline : 0;
            });
            centred(f, 1, player == 0 ? "1P" : "2P", 2, j == 3 ? pixel::label : pixel::glyph);
        }
    }
    // How to choose, shown by turns: the stick left and right, then a button.
    for (uint32_t j = 0; j < 4; ++j) {
        const Frame stick = sized(p, 0x0A60 + 4 * j, 0x0202);
        const int tilt = j == 0 ? -6 : j == 2 ? 6 : 0;
        paint(stick, [&](int sx, int sy) -> uint8_t {
            const float t = static_cast<float>(sy - 6) / 16.0f;  // 0 at the knob, 1 at the base
            const float stem = 15.5f + static_cast<float>(tilt) * (1 - t);
            const float dx = static_cast<float>(sx) - stem, ax = dx < 0 ? -dx : dx;
            if (sy >= 24 && sy <= 28 && sx >= 8 && sx <= 23) return pixel::body;  // the base
            if (sy >= 6 && sy < 24 && ax <= 1.0f) return pixel::light;            // the stem
            const float kx = static_cast<float>(sx) - 15.5f - static_cast<float>(tilt), ky = static_cast<float>(sy) - 5;
            return kx * kx + ky * ky <= 16 ? pixel::hot : 0;  // the knob
        });
        text(stick, 0, 12, "<", 1, pixel::glyph);
        text(stick, 27, 12, ">", 1, pixel::glyph);
        const Frame button = sized(p, 0x0A74 + 4 * j, 0x0202);
        const bool down = j == 1 || j == 2;
        paint(button, [&](int sx, int sy) -> uint8_t {
            const float dx = static_cast<float>(sx) - 15.5f, dy = static_cast<float>(sy) - (down ? 18.0f : 15.0f);
            if (sy >= 22 && sy <= 27 && sx >= 6 && sx <= 25) return pixel::body;
            return dx * dx + dy * dy * 2 <= 64 ? (down ? pixel::hot : pixel::light) : 0;
        });
    }
}

// The countdown: each big digit, then the same digit fading out in four
// steps. The screen turns a digit over to the next through the fading
// frames of the old digit, faintest last, and then those of the new one
// from the faintest back: the count fades from each number to the one
// below and never shows another.
void select_countdown(uint8_t* p) {
    for (uint32_t d = 0; d < 10; ++d) {
        const char digit[2] = {static_cast<char>('0' + d), '\0'};
        for (uint32_t step = 0; step <= select_art::kDigitFades; ++step) {
            const Frame f = sized(p, step == 0 ? select_art::digit(d) : select_art::digit_fading(d, step), 0x0201);
            clear(f);
            text(f, 1, 5, digit, 2, step == 0 ? pixel::glyph : pixel::fading[step - 1]);
        }
    }
    // Beside the digit, the second running out as a dial: a ring whose
    // face is lit clockwise from the top for what is left of the second
    // (tenths: 9 full, 0 nearly out), a hand at the edge of the lit part.
    // Below it, the caption, on every code the flickering third digit takes.
    for (uint32_t d = 0; d < 10; ++d) {
        const Frame dial = sized(p, 0x08F5 + d, 0x0101);
        const float lit = static_cast<float>(d + 1) / 10.0f;
        const float hand_x = std::sin(lit * 6.2831853f), hand_y = -std::cos(lit * 6.2831853f);
        paint(dial, [&](int sx, int sy) -> uint8_t {
            const float dx = static_cast<float>(sx) - 8.5f, dy = static_cast<float>(sy) - 7.5f;
            const float r2 = dx * dx + dy * dy;
            if (r2 > 42.25f) return 0;
            if (r2 > 25.0f) return pixel::light;
            const float along = dx * hand_x + dy * hand_y, across = dx * hand_y - dy * hand_x;
            if (along >= 0 && across < 0.75f && across > -0.75f) return pixel::light;
            if (r2 <= 1.0f) return pixel::light;
            // Clockwise from the top, as a clock's hand runs.
            const float turn = std::atan2(dx, -dy) / 6.2831853f;
            return (turn < 0 ? turn + 1 : turn) < lit ? pixel::hot : pixel::outline;
        });
        const Frame caption = sized(p, 0x08FF + d, 0x0101);
        clear(caption);
        small_text(caption, 0, 2, "TIME");
    }
}

// What a player who is not in the game may do: insert a coin, or press the
// start button (8 frames, blinking).
void select_prompts(uint8_t* p) {
    for (uint32_t j = 0; j < 4; ++j) {
        const Frame f = sized(p, 0x0909 + 5 * j, 0x0105);
        clear(f);
        centred(f, 4, "INSERT COIN", 1, j == 3 ? pixel::label : pixel::glyph);
        const Frame demo = sized(p, 0x0A90 + 6 * j, 0x0106);
        clear(demo);
        centred(demo, 4, "PRESS START", 1, j == 3 ? pixel::label : pixel::glyph);
    }
    for (uint32_t j = 0; j < 8; ++j) {
        for (uint32_t player = 0; player < 2; ++player) {
            const Frame f = sized(p, (player == 0 ? 0x04B4 : 0x04E4) + 6 * j, 0x0106);
            clear(f);
            centred(f, 4, player == 0 ? "1P PRESS START" : "2P PRESS START", 1, j >= 4 ? pixel::label : pixel::glyph);
        }
    }
}

// A player's confirm: "READY" growing in, on a plate that grows behind it.
void select_confirms(uint8_t* p) {
    for (uint32_t player = 0; player < 2; ++player) {
        const Frame ready = sized(p, player == 0 ? 0x0EEE : 0x0F18, 0x0607);
        clear(ready);
        centred(ready, 24, player == 0 ? "1P" : "2P", 3, pixel::label);
        centred(ready, 56, "READY", 3, pixel::glyph);
        const Frame plate = sized(p, player == 0 ? 0x0E70 : 0x0EAF, 0x0907);
        paint(plate, [](int sx, int sy) -> uint8_t {
            const bool edge = sx < 3 || sx > 108 || sy < 3 || sy > 140;
            return edge ? pixel::body : 0;
        });
    }
}

// The demonstration: the three buttons at rest, lit and pressed, and the
// caption of the button shown.
void select_demonstration(uint8_t* p) {
    const char* const captions[3] = {"SHOT", "SUB WEAPON", "SPECIAL"};
    for (uint32_t b = 0; b < 3; ++b) {
        const char number[2] = {static_cast<char>('1' + b), '\0'};
        const uint32_t codes[3] = {0x0FD2 + 4 * b, 0x0FBA + 4 * b, 0x0FC6 + 4 * b};  // rest, lit, pressed
        for (uint32_t state = 0; state < 3; ++state) {
            const Frame f = sized(p, codes[state], 0x0202);
            const float r2 = state == 2 ? 144.0f : 196.0f;
            paint(f, [&](int sx, int sy) -> uint8_t {
                const float dx = static_cast<float>(sx) - 15.5f, dy = static_cast<float>(sy) - 15.5f;
                if (dx * dx + dy * dy > r2) return 0;
                return state == 0   ? (dx * dx + dy * dy > r2 - 40 ? pixel::outline : 0)
                       : state == 1 ? pixel::body
                                    : pixel::hot;
            });
            text(f, 11, 9, number, 2, pixel::glyph);
        }
        for (uint32_t j = 0; j < 4; ++j) {
            const Frame f = sized(p, select_art::caption(b) + 4 * j, 0x0104);
            clear(f);
            centred(f, 4, captions[b], 1, j == 3 ? pixel::label : pixel::glyph);
        }
    }
}

// The zoom panel's two sprites, 5 x 5 cells each, which close over the
// picture in a mosaic between screens: riveted shutter plates, the two
// codes striped the opposite way so that the mosaic reads as a shutter.
void zoom_panel_frames(uint8_t* p) {
    for (uint32_t code : {0xAF1Eu, 0xAF37u}) {
        const Frame f = sized(p, code, 0x0505);
        const int slant = code == 0xAF1E ? 1 : -1;
        paint(f, [&](int sx, int sy) -> uint8_t {
            if (sx < 2 || sy < 2 || sx > 77 || sy > 77) return pixel::outline;
            const int rx = sx < 40 ? sx - 8 : sx - 71, ry = sy < 40 ? sy - 8 : sy - 71;
            if (rx * rx + ry * ry <= 4) return pixel::light;  // the rivets
            return ((sx + slant * sy) & 15) < 3 ? pixel::outline : pixel::body;
        });
    }
}

// The backdrop strips: small stars and dots, one shape to a strip's codes.
void select_strips(uint8_t* p) {
    for (uint32_t code = 0x0C52; code < 0x0DBA; ++code) {
        const Frame f = sized(p, code, 0x0101);
        const int kind = static_cast<int>((code - 0x0C52) / 0x28) % 3;
        const int twinkle = static_cast<int>(code % 4);
        paint(f, [&](int sx, int sy) -> uint8_t {
            const int ax = sx < 8 ? 7 - sx : sx - 8, ay = sy < 8 ? 7 - sy : sy - 8;
            switch (kind) {
                case 0:
                    return ax + ay <= 1                                     ? pixel::light
                           : (ax == 0 || ay == 0) && ax + ay <= 2 + twinkle ? pixel::outline
                                                                            : 0;
                case 1: return ax * ax + ay * ay <= 2 + twinkle ? pixel::outline : 0;
                default: return ax <= 1 && ay <= 1 ? pixel::outline : 0;
            }
        });
    }
}

// The stage intro's set piece: the ship flying in (its three frames drawn
// alike, as the script only grows it) and the craft that escorts it, a
// wedge pointing down.
void intro_frames(uint8_t* p) {
    for (uint32_t code : kIntroShipFrames) ship_picture(sized(p, code, 0x0202), 0, 0, 0, false);
    paint(sized(p, kIntroEscortFrame, 0x0202), [](int sx, int sy) -> uint8_t {
        return shape_role(0, (static_cast<float>(sx) - 15.5f) / 14.0f, (static_cast<float>(sy) - 15.5f) / 14.0f);
    });
}

void select_screen_frames(uint8_t* p) {
    select_strips(p);
    select_choices(p);
    select_countdown(p);
    select_prompts(p);
    select_confirms(p);
    select_demonstration(p);
    zoom_panel_frames(p);
    intro_frames(p);
}

// Layer tiles. A 16x16 tile N is the 8x8 tiles 4N (top left on the board),
// 4N+1 (top right), 4N+2 and 4N+3 (bottom). Each layer draws every tile of
// its ROM from a few patterns chosen by N, in its own pixel range:
// layer 0 opaque ground (grass, soil, rock, road), layer 1 structures with
// open ground between them, layer 2 sparse markers and rims.
uint8_t tile_shade(int layer, uint32_t n, int sx, int sy) {
    const uint32_t h = mix32(n * 3 + static_cast<uint32_t>(layer));
    const int kind = static_cast<int>(h & 3);
    const int ax = sx < 8 ? 7 - sx : sx - 8, ay = sy < 8 ? 7 - sy : sy - 8;
    switch (layer) {
        case 0: {
            if (sx == 0 || sy == 0) return 1;  // the grid between tiles
            switch (kind) {
                case 0: return ((mix32(h + static_cast<uint32_t>(sx * 16 + sy)) & 7) == 0) ? 6 : 4;  // grass
                case 1: return ((sx + sy) & 3) == 0 ? 9 : 8;                                         // soil
                case 2: return ((sx ^ sy) & 4) ? 11 : 10;                                            // rock
                default: return ax < 1 && (sy & 4) ? 15 : 12;                                        // road
            }
        }
        case 1: {
            if ((h >> 8) % 3 == 0) return 0;  // open ground between the structures
            switch (kind) {
                case 0: return 0;
                case 1:  // a block with a light roof edge
                    if (ax > 6 || ay > 6) return 0;
                    return ax == 6 || ay == 6 ? 2 : (sy < 4 ? 7 : 5);
                case 2:  // a pipe across
                    return ay <= 2 ? (ay == 2 ? 2 : 6) : 0;
                default:  // a frame
                    return (ax == 5 || ay == 5) && ax <= 5 && ay <= 5 ? 9 : 0;
            }
        }
        default: {
            if (kind != 0 || (h >> 8) % 2) return 0;
            const int r2 = ax * ax + ay * ay;
            return r2 <= 20 && r2 >= 9 ? 8 : (r2 <= 2 ? 12 : 0);
        }
    }
}

// A picture of whole 16 x 16 tiles as the upright screen shows them: cols x
// rows tiles from tile `first` on, a row of tiles after another, as the
// screens fill their blocks. It holds shades; 0 lets the layers below show.
struct TilePicture {
    uint32_t first;
    int cols, rows;
    std::vector<uint8_t> shade;

    TilePicture(uint32_t first_tile, int c, int r)
        : first(first_tile), cols(c), rows(r), shade(static_cast<size_t>(256 * c * r)) {}
    int width() const { return 16 * cols; }
    void set(int x, int y, uint8_t v) {
        if (x >= 0 && y >= 0 && x < width() && y < 16 * rows) shade[static_cast<size_t>(y * width() + x)] = v;
    }
    // Glyphs `scale` times their size from (x, y), with a dark rim when the
    // picture has one.
    void text(int x, int y, const char* s, int scale) {
        for (int k = 0; s[k] != 0; ++k) {
            const uint8_t* rows_of = glyph_rows(static_cast<uint8_t>(s[k]));
            if (rows_of == nullptr) continue;
            const int gx = x + 6 * scale * k;
            for (int r = -1; r <= 7 * scale; ++r)
                for (int c = -1; c <= 5 * scale; ++c) {
                    const bool on = r >= 0 && c >= 0 && r < 7 * scale && c < 5 * scale &&
                                    (rows_of[r / scale] & (0x10 >> (c / scale)));
                    if (on) set(gx + c, y + r, letter);
                    else if (rim != 0 && shade_at(gx + c, y + r) != letter) set(gx + c, y + r, rim);
                }
        }
    }
    void centred(int y, const char* s, int scale) {
        const int length = static_cast<int>(std::strlen(s));
        text((width() - 6 * scale * length + scale) / 2, y, s, scale);
    }
    uint8_t shade_at(int x, int y) const {
        return x < 0 || y < 0 || x >= width() || y >= 16 * rows ? 0 : shade[static_cast<size_t>(y * width() + x)];
    }
    // Screen pixel (sx, sy) of tile N is board pixel (15 - sy, sx) of it.
    void put_into(std::vector<uint8_t>& pixels, uint8_t base) const {
        for (int y = 0; y < 16 * rows; ++y) {
            for (int x = 0; x < width(); ++x) {
                const uint32_t n = first + static_cast<uint32_t>(cols * (y / 16) + x / 16);
                const int bx = 15 - y % 16, by = x % 16;
                const size_t t = 4 * size_t{n} + static_cast<size_t>((bx >> 3) + 2 * (by >> 3));
                const size_t at = t * kTilePixels + static_cast<size_t>(8 * (by & 7) + (bx & 7));
                const uint8_t v = shade_at(x, y);
                if (at < pixels.size()) pixels[at] = v ? static_cast<uint8_t>(base + v) : 0;
            }
        }
    }
    // Layer 1's light edge shade with its dark steel around it; layer 2's
    // bright overlay shade, without a rim, as its other shades are alike.
    uint8_t letter = 2, rim = 3;
};

// The screens' tile texts: the game-over block (its sixteen frames), the
// name entry's letter grid over its backdrop, the ranking's heading, and
// the letter and rank-label tiles of the name entry.
void tile_texts(int layer, std::vector<uint8_t>& pixels) {
    const uint8_t base = static_cast<uint8_t>(pixel::layer_base * (layer + 1));
    if (layer == 1) {
        for (uint32_t k = 0; k < 16; ++k) {
            TilePicture over(0x3820 + 42 * k, 14, 3);
            over.centred(10, "GAME OVER", 4);
            over.put_into(pixels, base);
        }
        for (uint32_t c = 0; c < 28; ++c) {
            TilePicture letter(kNameLetterTiles + c, 1, 1);
            const char ch[] = {c < 26 ? static_cast<char>('A' + c) : c == 26 ? '.' : ' ', 0};
            letter.text(3, 1, ch, 2);
            letter.put_into(pixels, base);
        }
        static const char labels[5][4] = {"5TH", "4TH", "3RD", "2ND", "1ST"};
        for (uint32_t q = 0; q < 5; ++q) {
            for (uint32_t i = 0; i < 3; ++i) {
                TilePicture label(kRankLabelTiles + 3 * q + i, 1, 1);
                const char ch[] = {labels[q][i], 0};
                label.text(3, 1, ch, 2);
                label.put_into(pixels, base);
            }
        }
    }
    if (layer == 2) {
        TilePicture grid(0x1A00, 15, 20);
        grid.letter = 12;
        grid.rim = 0;
        grid.centred(20, "ENTER YOUR NAME", 1);
        for (int c = 0; c < 28; ++c) {
            const char ch[] = {static_cast<char>(c < 26 ? 'A' + c : '.'), 0};
            const int cx = 48 + 24 * (c % 7), cy = 96 + 24 * (c / 7);
            if (c == 27) grid.text(cx - 8, cy - 3, "END", 1);
            else grid.text(cx - 5, cy - 7, ch, 2);
        }
        grid.put_into(pixels, base);
        for (uint32_t shown = 0; shown <= kTextScreenLineCount; ++shown) {
            TilePicture page(kTextScreenTiles + kTextScreenPictureTiles * shown, 6, 7);
            page.letter = 12;
            page.rim = 0;
            for (uint32_t k = 0; k < shown; ++k) page.text(0, 4 + 15 * static_cast<int>(k), kTextScreenLines[k], 1);
            page.put_into(pixels, base);
        }
        TilePicture ranking(0x1B2C, 15, 20);
        ranking.letter = 12;
        ranking.rim = 0;
        ranking.centred(24, "BEST FIVE", 2);
        ranking.put_into(pixels, base);
    }
}

// The select screen's blocks: the field a plain dark ground (shade 1, the
// grid lines' colour), the other blocks empty.
void select_screen_tiles(int layer, std::vector<uint8_t>& pixels) {
    auto fill = [&](uint32_t first, uint32_t end, uint8_t v) {
        std::fill(pixels.begin() + static_cast<ptrdiff_t>(4 * kTilePixels * first),
                  pixels.begin() + static_cast<ptrdiff_t>(4 * kTilePixels * end), v);
    };
    using namespace select_art;
    if (layer == 0) fill(kFieldTiles, kFieldTiles + kFieldTileCount, pixel::layer_base + 1);
    if (layer == 0) return;
    for (const auto& block : layer == 1 ? kLayer1Blocks : kLayer2Blocks) fill(block[0], block[1], 0);
}

}  // namespace

const uint8_t* glyph_rows(uint8_t ch) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<uint8_t>(ch - 0x20);
    if (ch < 0x21 || ch > 0x5F) return nullptr;
    return kFont[ch - 0x20];
}

std::vector<uint8_t> legible_sprite_pixels() {
    std::vector<uint8_t> pixels(kSpritePixels);
    uint8_t* p = pixels.data();
    for (uint32_t code = 0; code < kSpritePixels / kCodePixels; ++code) plain_code(p, code);
    for (uint32_t ch = 0x20; ch < 0x80; ++ch) {
        font_code(p, (ch + kFontCodeOffset) & 0xFFFF, static_cast<uint8_t>(ch));
        font_code(p, ch + kFont2CodeOffset, static_cast<uint8_t>(ch));
    }
    hud_frames(p);
    ring_frames(p);
    drawn_texts(p);
    continue_frames(p);
    player_frames(p);
    select_screen_frames(p);
    return pixels;
}

std::vector<uint8_t> placeholder_pixels(uint32_t code) {
    std::vector<uint8_t> pixels(kCodePixels);
    plain_code(pixels.data(), code, code);
    return pixels;
}

std::vector<uint8_t> legible_tile_pixels(int layer) {
    const size_t tiles = kLayerBytes[layer] / kTilePixels;
    std::vector<uint8_t> pixels(kLayerBytes[layer]);
    const uint8_t base = static_cast<uint8_t>(pixel::layer_base * (layer + 1));
    for (size_t t = 0; t < tiles; ++t) {
        const uint32_t n = static_cast<uint32_t>(t >> 2);
        const int q = static_cast<int>(t & 3);
        uint8_t* tile = pixels.data() + t * kTilePixels;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int bx = 8 * (q & 1) + x, by = 8 * (q >> 1) + y;
                const uint8_t shade = tile_shade(layer, n, by, 15 - bx);
                tile[8 * y + x] = shade ? static_cast<uint8_t>(base + shade) : 0;
            }
        }
    }
    tile_texts(layer, pixels);
    select_screen_tiles(layer, pixels);
    return pixels;
}

// Sprite group: pixels 4q..4q+3 fill bytes 4q..4q+3; byte 4q holds the high
// nibbles of pixels 4q+3 and 4q+2, byte 4q+1 those of 4q+1 and 4q, bytes
// 4q+2 and 4q+3 the low nibbles in the same order.
void encode_sprite_pixels(const uint8_t* pixels, size_t count, uint8_t* gfx) {
    for (size_t k = 0; k + 4 <= count; k += 4) {
        const uint8_t* p = pixels + k;
        gfx[k + 0] = static_cast<uint8_t>((p[3] & 0xF0) | p[2] >> 4);
        gfx[k + 1] = static_cast<uint8_t>((p[1] & 0xF0) | p[0] >> 4);
        gfx[k + 2] = static_cast<uint8_t>((p[3] & 0x0F) << 4 | (p[2] & 0x0F));
        gfx[k + 3] = static_cast<uint8_t>((p[1] & 0x0F) << 4 | (p[0] & 0x0F));
    }
}

// Tile row: pixels 2i and 2i+1 fill bytes 2i and 2i+1 of the row's eight;
// byte 2i holds their low nibbles, byte 2i+1 their high nibbles, the
// even pixel in the high half of each.
void encode_tile_pixels(const uint8_t* pixels, size_t count, uint8_t* gfx) {
    for (size_t k = 0; k + 2 <= count; k += 2) {
        const uint8_t a = pixels[k], b = pixels[k + 1];
        gfx[k] = static_cast<uint8_t>((a & 0x0F) << 4 | (b & 0x0F));
        gfx[k + 1] = static_cast<uint8_t>((a & 0xF0) | b >> 4);
    }
}

const std::vector<uint8_t>& legible_graphics_file(size_t index) {
    static std::array<std::vector<uint8_t>, 9> files;
    static std::once_flag once;
    std::call_once(once, [] {
        // The sprite ROM as the loader assembles it, split back into the
        // two pairs of files: each four bytes are two of A swapped, then
        // two of B swapped.
        const std::vector<uint8_t> pixels = legible_sprite_pixels();
        std::vector<uint8_t> gfx(kSpritePixels);
        encode_sprite_pixels(pixels.data(), pixels.size(), gfx.data());
        for (size_t pair = 0; pair < 2; ++pair) {
            std::vector<uint8_t>& a = files[2 * pair];
            std::vector<uint8_t>& b = files[2 * pair + 1];
            a.resize(kFileBytes);
            b.resize(kFileBytes);
            const uint8_t* out = gfx.data() + pair * 2 * kFileBytes;
            for (size_t k = 0; k < kFileBytes; k += 2) {
                a[k + 1] = out[2 * k];
                a[k] = out[2 * k + 1];
                b[k + 1] = out[2 * k + 2];
                b[k] = out[2 * k + 3];
            }
        }
        size_t file = 4;
        for (int layer = 0; layer < 3; ++layer) {
            const std::vector<uint8_t> tiles = legible_tile_pixels(layer);
            std::vector<uint8_t> bytes(tiles.size());
            encode_tile_pixels(tiles.data(), tiles.size(), bytes.data());
            for (size_t at = 0; at < bytes.size(); at += kFileBytes, ++file) {
                files[file].resize(kFileBytes);
                std::memcpy(files[file].data(), bytes.data() + at, kFileBytes);
            }
        }
    });
    return files[index - 2];
}

}  // namespace synthetic
