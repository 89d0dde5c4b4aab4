// A second, deliberately plain renderer for the tests: it works one pixel at
// a time straight from the graphics regions, VRAM, sprite RAM, registers and
// palette words, with no maps, no dirty tracking and no shortcuts, so that
// the real renderer can be compared with it pixel for pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/machine.h"

namespace video_reference {

// One pixel from the raw bit-plane graphics, bit by bit.
uint8_t sprite_pixel_from_bits(const uint8_t* gfx, uint64_t group, int p);
uint8_t tile_pixel_from_bits(const uint8_t* gfx, uint64_t tile, int x, int y);
// The inverse: pixels into the bit-plane bytes of one group (16 sprite
// pixels into 16 bytes, 8x8 tile pixels row-major into 64 bytes).
void encode_sprite_group(const uint8_t* pixels, uint8_t* group);
void encode_tile(const uint8_t* pixels, uint8_t* group);

// Pixels of a machine's graphics regions, from the bit formulas above. Only
// complete groups count; the graphics never change while a test runs, so
// one decode serves many scenes.
struct Graphics {
    std::vector<uint8_t> sprite;          // pixel i of the sprite address space
    std::vector<uint8_t> tiles[kLayers];  // tile t, pixel (x, y) at 64t + 8y + x
};
Graphics decode(const Machine& m);

uint32_t argb_of(uint16_t word);

struct Picture {
    std::vector<uint32_t> argb;     // 320 x 240
    std::vector<uint8_t> priority;  // 320 x 240
};

// The whole picture with the given enable mask. The palette is converted
// from palette_ram on every call, so the machine's ARGB copy is not used.
// Lines outside [first_line, end_line) are left 0, so that parts of one
// picture can be made side by side. Only reads the machine.
Picture render(const Machine& m, const Graphics& g, long mask, int first_line = 0, int end_line = 240);

// Gives the machine a graphics region holding these bytes (the machine
// frees it; no bytes = no region) and makes the next render decode again.
void install_sprite_gfx(Machine* m, const std::vector<uint8_t>& bytes);
void install_layer_gfx(Machine* m, int layer, const std::vector<uint8_t>& bytes);

// Big-endian stores into the machine's byte arrays, for building scenes.
void put16(uint8_t* at, uint16_t v);
void put32(uint8_t* at, uint32_t v);

}  // namespace video_reference
