// The made-up program-ROM data of the two gun turrets (0x01FA74, 0x01FFAC):
// their count words, the work block (whose first word the banking flyer
// reads as well), the part template and the offset tables.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_gun_turrets_data(Image& im);

}  // namespace synthetic
