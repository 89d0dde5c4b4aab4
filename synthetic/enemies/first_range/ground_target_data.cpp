#include "synthetic/enemies/first_range/ground_target_data.h"

#include "synthetic/enemies/first_range/enemy_parts.h"

namespace synthetic {
namespace {

constexpr uint32_t kCount = 0x00FBE6, kWork = 0x00FC10, kParts = 0x00FC14;

}  // namespace

void write_ground_target_data(Image& im) {
    im.word(kCount, 0);
    im.words(kWork, {0x0000, 0x0000});  // not entered; two bytes it does not use
    write_first_range_parts(im, kParts, {{.code = 0x8030, .size = 0x0202, .hp = 0}});  // the first hit wrecks it
}

}  // namespace synthetic
