#include "synthetic/enemies/placed_types.h"

namespace synthetic {

std::span<const PlacedType> first_range_types() { return {}; }

void write_first_range_types(Image& im) { write_type_entries(im, first_range_types()); }

}  // namespace synthetic
