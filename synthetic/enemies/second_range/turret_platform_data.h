// The turret platform (type 0x13DE0): its work block, part, turret muzzles and slide curve.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_turret_platform_data(Image& im);

}  // namespace synthetic
