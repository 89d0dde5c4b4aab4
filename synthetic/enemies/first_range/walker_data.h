// The made-up program-ROM data of the walker 0xDCEC for the synthetic
// image: count word, work block, part template and its four frame tables
// (gun offsets, gun frames with the firing frame, two walk frame tables).
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_walker_data(Image& im);

}  // namespace synthetic
