#include "synthetic/enemies/fourth_range/fourth_range_data.h"

namespace synthetic {

void write_drifter_data(Image& im) {
    // Six kinds, each a count word, an init behind it and one part: not
    // shootable, speed 6 (the movement script only gives the direction),
    // the cycling kind's countdown 3 and its six pictures.
    const uint32_t counts[6] = {0x03DD12, 0x03DD9E, 0x03DE5C, 0x03DEEC, 0x03DF7C, 0x03E00C};
    const uint32_t parts[6] = {0x03DD42, 0x03DDCE, 0x03DE8C, 0x03DF1C, 0x03DFAC, 0x03E03C};
    for (uint32_t k = 0; k < 6; ++k) {
        im.word(counts[k], 0);
        write_part_entries(im, parts[k],
                           {{.state = 0x8000,
                             .attr = 0x2000,
                             .code = static_cast<uint16_t>(0x8200 + 0x10 * k),
                             .box = {0x0303, 0, 0, 0},
                             .hp = 0,
                             .speed = 6}});
    }
    for (uint32_t i = 0; i < 6; ++i) im.word(0x03DE50 + 2 * i, static_cast<uint16_t>(0x8210 + 2 * i));
}

}  // namespace synthetic
