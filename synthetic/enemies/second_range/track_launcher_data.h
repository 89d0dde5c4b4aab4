// The track, launcher and turret enemy (type 0x14C36): its work block, part, launcher frames, gun points and the turret muzzles it shares with the launcher turrets.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_track_launcher_data(Image& im);

}  // namespace synthetic
