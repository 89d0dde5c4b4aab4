// The program-ROM tables of the fragment and explosion pools, which the
// kills of this range reach through spawn_fragments and explosion_spawn:
// the fragments' behaviour and draw slots and piece templates, and the
// explosions' handler slots. No other writer of the image supplies them
// yet.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_pool_tables(Image& im);

}  // namespace synthetic
