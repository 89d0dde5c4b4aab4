// The carrier (type 0x16EAC): its work block, part, gun-sprite cycle and muzzles.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_carrier_data(Image& im);

}  // namespace synthetic
