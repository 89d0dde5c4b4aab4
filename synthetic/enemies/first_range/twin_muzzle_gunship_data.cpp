#include "synthetic/enemies/first_range/twin_muzzle_gunship_data.h"

#include "synthetic/enemies/first_range/enemy_parts.h"

namespace synthetic {
namespace {

constexpr uint32_t kCount = 0x0125A4, kWork = 0x0125FC, kParts = 0x012600;

}  // namespace

void write_twin_muzzle_gunship_data(Image& im) {
    im.word(kCount, 0);
    im.words(kWork, {0x0000, 0x00C0});  // not seen; no first pause, 192 frames between runs
    // A frame step every 8 frames: the run from 0x9021 reaches the firing
    // frame 0x9072 well inside the view; 2 hit points; speed 8 along the script.
    write_first_range_parts(im, kParts,
                            {{.attr = 0x2300, .code = 0x9021, .size = 0x0303, .hp = 2, .speed = 8, .w28 = 0x0007}});
}

}  // namespace synthetic
