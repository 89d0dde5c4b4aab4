// The made-up program-ROM data of the rotating one-part flyers (types
// 0x10790, 0x109C8, 0x11186, 0x114CE, 0x10AD4, 0x10D7A, 0x10F86, 0x112F6)
// for the synthetic image: count words, work blocks, part templates and the
// muzzle table they share.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_rotating_flyers_data(Image& im);

}  // namespace synthetic
