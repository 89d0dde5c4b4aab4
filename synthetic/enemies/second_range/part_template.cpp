/*
 * Turns one part template into its words in the image.
 */
#include "synthetic/enemies/second_range/part_template.h"

namespace synthetic {

uint32_t write_second_range_part(Image& im, uint32_t at, const SecondRangePart& p) {
    // Bit 15 is set whatever the state says; speed 8 and direction 0x20 pack into 0x0820.
    return im.words(at, {static_cast<uint16_t>(p.state | 0x8000), p.offset_a, p.offset_b, p.attr, p.code, p.size, p.box,
                         p.box, p.box, p.box, p.hp, static_cast<uint16_t>(p.speed << 8 | p.dir), p.w28, p.w30});
}

}  // namespace synthetic
