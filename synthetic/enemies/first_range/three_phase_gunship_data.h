// The made-up program-ROM data of the three-phase gunship 0x128CC for the
// synthetic image: count word, work block, part template, the two branch
// words of its phase jump table and its phase list.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_three_phase_gunship_data(Image& im);

}  // namespace synthetic
