// The made-up program-ROM data of the three-part gunship 0xF39E for the
// synthetic image: count word, work block, the hull and wing templates and
// the wing deploy table.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_winged_gunship_data(Image& im);

}  // namespace synthetic
