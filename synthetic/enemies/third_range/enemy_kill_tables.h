// The library's program-ROM entries that an enemy's kill reaches besides
// the fragment and explosion pools' slots (write_pool_tables): the
// explosions' piece templates, and the table entries of the two effect
// types the kills spawn (0x18 and 0x75), which take no slot here. Without
// the entries a kill's effect_spawn calls address 0, which has no routine.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_enemy_kill_tables(Image& im);

}  // namespace synthetic
