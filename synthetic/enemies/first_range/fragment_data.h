// The program-ROM tables of the library's fragment pool, which the first
// range's kills are the first in the synthetic image to fill: the behaviour
// and draw slots (branches to the pool's routines), the cycle table and the
// template of every fragment kind. Made-up contents at their addresses.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_fragment_data(Image& im);

}  // namespace synthetic
