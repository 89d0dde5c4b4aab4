#include "synthetic/enemies/placed_types.h"

namespace synthetic {

std::span<const PlacedType> fourth_range_types() { return {}; }

void write_fourth_range_types(Image& im) { write_type_entries(im, fourth_range_types()); }

}  // namespace synthetic
