// The made-up program-ROM data of the turret vehicles (types 0x1162C,
// 0x11A62, 0x11F26) for the synthetic image: count words, work blocks,
// part templates and their mount, muzzle, body-offset and spread tables.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_turret_vehicles_data(Image& im);

}  // namespace synthetic
