// Made-up but legible graphics for the synthetic set: a sprite ROM whose
// text codes draw letters and digits, whose ship, shot and burst frames draw
// a ship, bolts and bursts at the sizes the ship code draws them, and whose
// every other 16x16 code draws a shape with its own code in small hex digits;
// and tile ROMs whose tiles read as ground (layer 0), structures (layer 1)
// and sparse overlays (layer 2), each layer in its own pixel range so that
// the palette gives it its own colours. Everything is drawn procedurally
// into decoded pixels (one byte a pixel, as the renderer decodes them) and
// then encoded into the ROMs' bit-plane layout.
//
// Pictures are drawn the right way up for the cabinet's rotated screen:
// screen up is the board's +x, screen right its +y.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synthetic {

// Pixel values of the pictures (a sprite's low nibble; its high nibble
// only varies through the ROM); the palette tables colour them.
namespace pixel {
inline constexpr uint8_t outline = 1;
inline constexpr uint8_t body = 2;
inline constexpr uint8_t light = 3;
inline constexpr uint8_t glyph = 4;  // letters and digits
inline constexpr uint8_t label = 5;  // the small code digits
inline constexpr uint8_t hot = 6;    // shots, flames and bursts
// The countdown's digit fading out: greys from bright to faint.
inline constexpr uint8_t fading[4] = {7, 8, 9, 10};
// Layer n's tiles use values layer_base * (n + 1) + shade (shade 0-15).
inline constexpr uint8_t layer_base = 0x10;
}  // namespace pixel

// The sprite codes the message printers draw for a text byte.
inline constexpr uint32_t kFontCodeOffset = 0x10000 - 8;  // byte - 8
inline constexpr uint32_t kFont2CodeOffset = 0x58;        // byte + 0x58

// Texts drawn ahead as sprites. The demo caption's letters are 2 x 1 units
// tall, two codes each; the ending's pages are lines of 1 x 11 units (1 x 6
// for the narrow kind, whose codes the game keeps in a range of its own).
inline constexpr uint32_t kTallLetterCodes = 0x0B80;  // + 2 * (character - 0x20)
constexpr uint32_t tall_letter_code(char c) { return kTallLetterCodes + 2 * (static_cast<uint32_t>(c) - 0x20); }
struct DrawnLine {
    uint32_t code;
    int units;
    const char* text;
};
inline constexpr DrawnLine kEndingLines[] = {
    {0x0B00, 11, "  CONGRATULATIONS!"},  // the first page: its header, then its lines from the bottom
    {0x0B10, 11, "  THANKS FOR PLAYING"}, {0xDB2C, 6, "  CLEARED"},
    {0x0B20, 11, " ALL SIX STAGES ARE"},  {0x0B30, 11, "    THE PILOTS"},  // the second page
    {0x0B40, 11, "   FLY HOME AGAIN"},
};

// Layer-1 tiles (16 x 16) drawn as letters: the name entry's letters by grid
// cell (A-Z, the full stop and the end mark) and the rank labels, three
// tiles each from fifth place up.
inline constexpr uint32_t kNameLetterTiles = 0x7E00;
inline constexpr uint32_t kRankLabelTiles = 0x7E40;

// The attract sequence's text screen: a block of 6 x 7 layer-2 tiles that
// its animation words step through, a line more in each picture.
inline constexpr uint32_t kTextScreenTiles = 0x2400;
inline constexpr uint32_t kTextScreenPictureTiles = 42;
inline constexpr const char* kTextScreenLines[] = {"  HOW TO PLAY",   "STICK    FLY", "BUTTON 1 SHOT", "BUTTON 2 BOMB",
                                                   "BUTTON 3 CHARGE", "COIN, THEN",   "START TO PLAY"};
inline constexpr uint32_t kTextScreenLineCount = 7;

// The frame each ship (0x100 codes apart) enters a stage with.
inline constexpr uint32_t kShipEntryFrames = 0x5000;
// The intro set piece's parts: the ship brought in (three frames as it
// grows) and the escort that hands it over.
inline constexpr uint32_t kIntroShipFrames[3] = {0x3000, 0x3004, 0x3008};
inline constexpr uint32_t kIntroEscortFrame = 0x3010;

// The ending's field of particles: six sizes of star, the nearest first.
inline constexpr uint16_t kStarCodes = 0x0D00;
// The sprite codes of the player-select screen's pictures that the screen's
// tables name (the screen's own code also draws fixed codes, which the
// graphics draw too): per choice c, the ship's window frames (16 frames of
// 2x2), its name, the cursor under it (4 frames of 2x4), the lit and the
// dim ship (4x2 each); the cursor's glow (16 frames of 7x2, one for every
// choice); the countdown's digits (2x1 each, 10 codes apart: the digit,
// then the four frames of it fading, the faintest last, that the screen
// shows as the digit turns over to the next); and the demonstration's
// captions (4 frames of 1x4 per button).
namespace select_art {
inline constexpr uint32_t window(uint32_t c) { return 0x1000 + 0x40 * c; }
inline constexpr uint32_t name(uint32_t c) { return 0x10C0 + 8 * c; }
inline constexpr uint32_t cursor(uint32_t c) { return 0x10E0 + 0x20 * c; }
inline constexpr uint32_t glow = 0x1140;
inline constexpr uint32_t ship_lit(uint32_t c) { return 0x1220 + 8 * c; }
inline constexpr uint32_t ship_dim(uint32_t c) { return 0x1240 + 8 * c; }
inline constexpr uint32_t digit(uint32_t d) { return 0x125C + 10 * d; }
inline constexpr uint32_t kDigitFades = 4;
inline constexpr uint32_t digit_fading(uint32_t d, uint32_t step) { return digit(d) + 2 * step; }  // step 1-4
inline constexpr uint32_t caption(uint32_t b) { return 0x12C0 + 0x10 * b; }
// The screen's tile blocks: the layer-0 field under the whole screen, the
// layer-1 panels and choice pictures and the layer-2 blocks (the ones its
// first step fills, then one of 80 tiles per player and choice), all drawn
// empty but the field, a plain dark ground, so that the sprites read.
inline constexpr uint32_t kFieldTiles = 0x312C, kFieldTileCount = 300;
inline constexpr uint32_t kLayer1Blocks[2][2] = {{0x2000, 0x2078}, {0x22C4, 0x254C}};  // [first, end)
inline constexpr uint32_t kLayer2Blocks[2][2] = {{0x18E0, 0x1980}, {0x3000, 0x31E0}};
inline constexpr uint32_t choice_tiles(uint32_t player, uint32_t c) { return 0x3000 + 80 * (3 * player + c); }
}  // namespace select_art

// The sprite ring of the press-start screen: 22 codes, one an element's
// character, that ride one ring. The game mirrors the ring's sprites on
// the half of its turn when element 0's angle is below 0x80, so the ring
// holds the prompt twice: PRESS START as drawn, round the ring's upper row
// when element 0 is at 0xC0, and START drawn mirrored (lower case here),
// round the upper row when element 0 is at 0x40. Sparks ('*', the five of
// the raised row among them) fill the rest. kRingAngles gives each
// element's first angle: element 0 at 0xC0, so that the screen opens on
// the prompt; each copy's middle 16 steps past the angle that puts it at
// the top, letters 4 steps apart.
inline constexpr uint32_t kRingCodes = 0x0A00;
inline constexpr const char kRingText[] = "*****PRESSSTARTstart**";
inline constexpr uint32_t kRingElements = 22;
inline constexpr uint8_t kRingAngles[kRingElements] = {192, 244, 16,  48,  80,  188, 192, 196, 200, 204, 212,
                                                       216, 220, 224, 228, 136, 140, 144, 148, 152, 112, 168};

// The decoded sprite pixels (16 M, 256 a code) and the 8x8 tile pixels of
// layer n (64 a tile, the layer's ROM size of them).
std::vector<uint8_t> legible_sprite_pixels();
std::vector<uint8_t> legible_tile_pixels(int layer);
// The placeholder a code shows where the set draws nothing on purpose: a
// shape with the code in small hex digits, its 256 decoded pixels.
std::vector<uint8_t> placeholder_pixels(uint32_t code);

// The ROM layouts: 16 decoded pixels to a 16-byte sprite group, 64 to a
// 64-byte tile group; count pixels from pixels into gfx.
void encode_sprite_pixels(const uint8_t* pixels, size_t count, uint8_t* gfx);
void encode_tile_pixels(const uint8_t* pixels, size_t count, uint8_t* gfx);

// The 5x7 glyph of a character (rows top down, bit 4 the leftmost column),
// or null for a byte without one (the lower-case letters share the capitals).
const uint8_t* glyph_rows(uint8_t ch);

// The files of the set by table index (2-5 sprites, 6-10 tiles), built once
// per process.
const std::vector<uint8_t>& legible_graphics_file(size_t index);

}  // namespace synthetic
