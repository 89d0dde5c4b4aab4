// The program-ROM tables that make a played game end on the synthetic
// image: the item pool's handler table and item templates (a destroyed
// ship drops an item), the death animations of enemy parts, the placement
// records that put enemies where they start, and one enemy type run by the
// written code of a small flyer (type 0xC9EA) that flies straight down the
// long axis into a ship holding still: it hurts the ship it touches and
// pays its hit and kill scores to that player. write_play puts
// made-up contents at their addresses in a 1 MB program image; none of it
// is game data.
#pragma once

#include <cstdint>

#include "synthetic/image.h"

namespace synthetic {

// The object type of the flyer.
inline constexpr uint8_t kFlyerType = 2;
// Its placement index (spawn-list word +6) and where it starts: on the
// long axis beyond the far edge of the view, on the short axis where a
// ship that has glided in and holds still sits.
inline constexpr uint16_t kFlyerPlacement = 1;
inline constexpr uint16_t kFlyerStartA = 0x5400, kFlyerStartB = 0x1400;

// Writes every table into the image (1 MB, 68000 byte order).
void write_play(Image& im);

}  // namespace synthetic
