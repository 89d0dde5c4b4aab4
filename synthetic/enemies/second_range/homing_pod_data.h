// The homing pod (type 0x185DA): its work block and part.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_homing_pod_data(Image& im);

}  // namespace synthetic
