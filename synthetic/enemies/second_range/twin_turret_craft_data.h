// The twin-turret craft (type 0x17810): its work block, part and turret muzzles.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_twin_turret_craft_data(Image& im);

}  // namespace synthetic
