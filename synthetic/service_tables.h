// The service mode's tables of the synthetic program image: the test
// menu's branches (settings, inputs, sound) and texts, the settings items'
// bit positions and cursor places, the input test's marks, the sound
// test's requests, one memory region and the hexadecimal digit codes.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_service(Image& im);

}  // namespace synthetic
