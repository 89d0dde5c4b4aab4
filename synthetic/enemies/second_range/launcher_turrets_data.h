// The launcher and turret enemies (types 0x1596C and 0x15D7E): the shared work block and launcher frames, and each side's part. Their turret muzzles are the track launcher's.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_launcher_turrets_data(Image& im);

}  // namespace synthetic
