// The made-up program-ROM data of the enemy spawner (0x0200AC): its count
// word and part template. What it starts comes from its movement script.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_enemy_spawner_data(Image& im);

}  // namespace synthetic
