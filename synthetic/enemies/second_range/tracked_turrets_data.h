// The tracked turret enemies (types 0x1523E and 0x15592): each side's work block and part, and the turret muzzles of both.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_tracked_turrets_data(Image& im);

}  // namespace synthetic
