// The made-up program-ROM data of the small one-part flyers for the
// synthetic image: the muzzle table they share and, for the body-turning
// flyers 0xCC2A and 0xD706 and the turret flyers 0xCD82, 0xCFFC, 0xD1F2,
// 0xD3E6 and 0xD542, their count words, work blocks and part templates.
// Type 0xC9EA's work block and template are the flyer's of the play tables.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_small_flyers_data(Image& im);

}  // namespace synthetic
