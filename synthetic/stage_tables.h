// The stage tables of the synthetic program image: the tile streams, the
// checkpoints, the event scripts with every stage command, the music,
// start positions, intro types, palettes, stage orders, lives and
// difficulty of the game start, the spawn lists and the one plain enemy
// type they start. None of it is game data.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_stages(Image& im);

}  // namespace synthetic
