// The explosion pool's handler slots in the program ROM, which the kills
// reach through explosion_spawn. (The fragment pool's slots and templates
// are written by write_fragment_tables of the fourth range's data.)
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_pool_tables(Image& im);

}  // namespace synthetic
