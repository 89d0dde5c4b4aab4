// The program-ROM data of the segmented enemy (type 0x01BF38) for the
// synthetic image: its object-type entry, part and task templates, hit
// points, state branches, head-turn and glow tables and palettes, and the
// effect type its sparks use, and the library's 256-step angle tables.
// The stage tables start it as the boss at the end of every spawn list.
// write_segmented_enemy puts made-up contents at their addresses; none of
// it is game data.
#pragma once

#include <cstdint>

#include "synthetic/image.h"

namespace synthetic {

// The segmented enemy's object type in the synthetic image.
inline constexpr uint8_t kSegmentedType = 0x0C;
// Frames of its fight before the time limit ends it.
inline constexpr uint16_t kSegmentedTimeLimit = 600;

void write_segmented_enemy(Image& im);

}  // namespace synthetic
