// The made-up program-ROM data of the ground target 0xFBE6 for the
// synthetic image: count word, work block and part template.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_ground_target_data(Image& im);

}  // namespace synthetic
