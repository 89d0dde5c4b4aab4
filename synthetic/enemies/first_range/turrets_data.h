// The made-up program-ROM data of the turret family (types 0xDFD8, 0xE208,
// 0xE43C, 0xE63E, 0xE988, 0xEBAC, 0xEDF2) for the synthetic image: count
// words, work tables, part templates, the muzzle and turret-offset tables
// they share, and the per-stage-number player distance limits that their
// shots (and the turret vehicles') test.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_turrets_data(Image& im);

}  // namespace synthetic
