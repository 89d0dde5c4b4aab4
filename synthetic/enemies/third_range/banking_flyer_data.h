// The made-up program-ROM data of the banking flyer (0x02097C): its count
// word, part template and bank step delays. Its first task word is the
// gun turrets' (write_gun_turrets_data).
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_banking_flyer_data(Image& im);

}  // namespace synthetic
