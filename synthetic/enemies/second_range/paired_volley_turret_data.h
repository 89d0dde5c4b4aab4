// The paired-volley turret (type 0x14646): its work block, two parts, turret muzzles and gun points.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_paired_volley_turret_data(Image& im);

}  // namespace synthetic
