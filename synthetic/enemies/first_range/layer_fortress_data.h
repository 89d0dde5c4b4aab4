// The made-up program-ROM data of the layer-bound fortress 0xFE9C for the
// synthetic image: count word, hit points by stage number, work block,
// part template, the burst offsets of its destruction and the layer-1
// tile groups it leaves.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_layer_fortress_data(Image& im);

}  // namespace synthetic
