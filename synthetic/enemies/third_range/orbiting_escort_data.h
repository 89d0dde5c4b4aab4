// The made-up program-ROM data of the orbiting escort (0x01E9C2), which the
// segmented enemy starts: its count word, formation slots, work block,
// part templates, fire-state and octant branches, damage, hit points and
// muzzles.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_orbiting_escort_data(Image& im);

}  // namespace synthetic
