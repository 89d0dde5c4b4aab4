// The banking gunship (type 0x17DA8): hit points by stage, work block, two parts, gun cycle and flame tables. Its turret muzzles are the armoured gunship's.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_banking_gunship_data(Image& im);

}  // namespace synthetic
