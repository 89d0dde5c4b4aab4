// The made-up program-ROM data of the twin-muzzle gunship 0x125A4 for the
// synthetic image: count word, work block and part template.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_twin_muzzle_gunship_data(Image& im);

}  // namespace synthetic
