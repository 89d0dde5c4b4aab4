// The made-up program-ROM data of the second segmented enemy (0x022626):
// its count word, task template, part templates and state branches. The
// tables it shares with the first segmented enemy are that enemy's.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_second_segmented_data(Image& im);

}  // namespace synthetic
