// The made-up program-ROM data of the layered fortress at 0x019EC4: its
// count word, hit points, task and part templates, formation and arrival
// tables, gun sweeps and muzzles, and its palette descriptors.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_layered_fortress_data(Image& im);

}  // namespace synthetic
