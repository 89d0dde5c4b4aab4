// The stage tables of the synthetic program image: the tile streams, the
// checkpoints, the event scripts with every stage command, the music,
// start positions, intro types, palettes, stage orders, lives and
// difficulty of the game start, the spawn lists, the one plain enemy type
// they start and the boss that ends each of them (the segmented enemy,
// whose death requests the stage clear). None of it is game data.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_stages(Image& im);

}  // namespace synthetic
