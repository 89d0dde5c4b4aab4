// The made-up program-ROM data of the large five-part enemy 0x12ECE for
// the synthetic image: count word, work block, the five part templates and
// the burst origin points of its hatch.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_five_part_enemy_data(Image& im);

}  // namespace synthetic
