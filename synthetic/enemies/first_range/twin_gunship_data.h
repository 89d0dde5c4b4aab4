// The made-up program-ROM data of the two-part gunship 0xD86C for the
// synthetic image: count word, work block, the two part templates and the
// animation sequence whose firing frame fires its volleys.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_twin_gunship_data(Image& im);

}  // namespace synthetic
