// The palette-script object (type 0x169EE): its part and a short list of darkening steps.
#pragma once

#include "synthetic/image.h"

namespace synthetic {

void write_palette_script_object_data(Image& im);

}  // namespace synthetic
