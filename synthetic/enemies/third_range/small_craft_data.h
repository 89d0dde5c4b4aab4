// The made-up program-ROM data of the nine small craft: their count words,
// task-word blocks, part templates and the muzzle table they share.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_small_craft_data(Image& im);

}  // namespace synthetic
