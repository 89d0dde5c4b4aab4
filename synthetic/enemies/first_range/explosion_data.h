// The program-ROM tables of the library's explosion pool, which the first
// range's kills are the first in the synthetic image to fill: the handler
// slots by kind (branches to the pool's handlers), the template of every
// kind and the two duration tables of the timed kinds. Made-up contents at
// their addresses.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_explosion_data(Image& im);

}  // namespace synthetic
