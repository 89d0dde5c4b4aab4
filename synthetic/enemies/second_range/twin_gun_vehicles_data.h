// The twin-gun vehicle pair (types 0x1618E and 0x165C2): each variant's work block, part and slide table.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_twin_gun_vehicles_data(Image& im);

}  // namespace synthetic
