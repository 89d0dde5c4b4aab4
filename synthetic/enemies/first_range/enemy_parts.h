// The part templates of the first range's types in the synthetic image:
// a 16 x 16 part with an 8-pixel box each way and 4 hit points unless the
// template says otherwise.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "synthetic/enemies/part_template.h"

namespace synthetic {

inline constexpr PartDefaults kFirstRangeParts{};
using FirstRangePart = PartTemplate<kFirstRangeParts>;

inline uint32_t write_first_range_parts(Image& im, uint32_t at, std::initializer_list<FirstRangePart> parts) {
    return write_part_templates(im, at, parts);
}

}  // namespace synthetic
