// The armoured gunship (type 0x171D4): its work block, part and the turret muzzles it shares with the banking gunship.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_armoured_gunship_data(Image& im);

}  // namespace synthetic
