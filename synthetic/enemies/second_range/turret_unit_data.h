// The turret unit and its stick-driven twin (types 0x16AD4 and 0x16E54): the shared work block, part and turret muzzles.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_turret_unit_data(Image& im);

}  // namespace synthetic
