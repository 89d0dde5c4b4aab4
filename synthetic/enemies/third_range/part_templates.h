// The part templates of piece four's types in the synthetic image: a
// 16 x 16 part with an 8-pixel box each way and 8 hit points unless the
// template says otherwise (the position is the placement's).
#pragma once

#include <cstdint>

#include "synthetic/enemies/part_template.h"

namespace synthetic {

inline constexpr PartDefaults kLongTemplateParts{.hp = 8};
using LongTemplate = PartTemplate<kLongTemplateParts>;

inline uint32_t long_template(Image& im, uint32_t at, const LongTemplate& t) { return write_part_template(im, at, t); }

}  // namespace synthetic
