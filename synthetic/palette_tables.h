// The palette images of the synthetic program image (copied into palette
// RAM when the game reloads its palette): colours that make the synthetic
// graphics legible. A sprite colour bank gives every shape its own hue with
// a dark outline, white letters and labels, yellow-white shots and four
// greys for the countdown's fading digit; a layer colour bank colours each
// layer's pixel range apart: layer 0 in greens and browns, layer 1 in steel
// blues and greys, layer 2 in reds and violets.
#pragma once

#include <cstdint>

#include "synthetic/image.h"

namespace synthetic {

// The 15-bit palette word (green 14-10, red 9-5, blue 4-0) of palette entry
// e (0-0x7FFF) in both images.
uint16_t legible_colour(uint32_t entry);

void write_palettes(Image& im);

}  // namespace synthetic
