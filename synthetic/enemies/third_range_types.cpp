#include "synthetic/enemies/placed_types.h"

namespace synthetic {

std::span<const PlacedType> third_range_types() { return {}; }

void write_third_range_types(Image& im) { write_type_entries(im, third_range_types()); }

}  // namespace synthetic
