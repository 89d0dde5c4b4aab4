// The made-up program-ROM data of the two phased volley enemies (0x020208,
// 0x020224): count words, task words, part template, the phase branches,
// and per variant its sprite lists, element sprite, debris, blast offset
// and muzzles.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_phased_volley_data(Image& im);

}  // namespace synthetic
