// The program-ROM tables the large-enemy gauge object sets the gauge up
// from (value and value per piece by stage id and stage number, the phase
// flags and phase words) and its count word, made up for the synthetic image.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_gauge_data(Image& im);

}  // namespace synthetic
