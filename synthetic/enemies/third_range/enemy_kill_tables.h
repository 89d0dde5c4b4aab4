// The library's program-ROM tables that an enemy's kill reaches: the
// fragment pool's behaviour and draw branches and its piece template, the
// explosion pool's handlers and template, and the table entries of the two
// effect types the kills spawn (0x18 and 0x75), which take no slot here.
// Nothing else in the synthetic image writes them, and a kill that finds
// them empty ends the run at a computed jump without a routine.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_enemy_kill_tables(Image& im);

}  // namespace synthetic
