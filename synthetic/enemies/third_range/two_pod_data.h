// The made-up program-ROM data of the two-pod large enemy (0x021400): its
// count word, task bytes, the six part templates with the attached-object
// list behind them, the pods' arm frames, the hatch, gun and volley tables
// and the slide steps of a core that lost a pod.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_two_pod_data(Image& im);

}  // namespace synthetic
