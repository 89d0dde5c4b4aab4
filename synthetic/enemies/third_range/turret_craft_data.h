// The made-up program-ROM data of the turret craft at 0x019804: its count
// word, task-word block and part template.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_turret_craft_data(Image& im);

}  // namespace synthetic
