// The part templates of the second range's types in the synthetic image:
// unless the template says otherwise a part the player's shots can hit and
// kill within a few seconds (4 hit points), with a 16-pixel box each way,
// that the synthetic placement script carries down the long axis one pixel
// a frame (speed 8, direction 0x20).
#pragma once

#include <cstdint>

#include "synthetic/enemies/part_template.h"

namespace synthetic {

inline constexpr PartDefaults kSecondRangeParts{.box = 0x0400, .speed = 8, .dir = 0x20};
using SecondRangePart = PartTemplate<kSecondRangeParts>;

inline uint32_t write_second_range_part(Image& im, uint32_t at, const SecondRangePart& p) {
    return write_part_template(im, at, p);
}

}  // namespace synthetic
