#include "synthetic/enemies/placed_types.h"

namespace synthetic {

std::span<const PlacedType> second_range_types() { return {}; }

void write_second_range_types(Image& im) { write_type_entries(im, second_range_types()); }

}  // namespace synthetic
