// The enemy bullets' program-ROM tables, which every shot of this range
// reaches through fire_bullet and the bullet table's walk: the bullet
// templates, the kinds' init slots and launch offsets, and the direction
// offsets and octant slots of the bullet velocity. No other writer of the
// image supplies them yet; without them a shot leaves a record that never
// moves or shows but still strikes a ship that flies into it.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_bullet_tables(Image& im);

}  // namespace synthetic
