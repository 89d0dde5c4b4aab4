/*
 * Packs part templates into consecutive records in the image, and writes loose byte lists.
 */
#include "synthetic/enemies/first_range/enemy_parts.h"

namespace synthetic {

uint32_t write_first_range_parts(Image& im, uint32_t at, std::initializer_list<FirstRangePart> parts) {
    for (const FirstRangePart& p : parts) {
        // Bit 15 of the state is always set; speed 2 with direction 0x40 packs to 0x0240.
        im.words(at,
                 {static_cast<uint16_t>(p.state | 0x8000), p.offset_a, p.offset_b, p.attr, p.code, p.size, p.box[0],
                  p.box[1], p.box[2], p.box[3], p.hp, static_cast<uint16_t>(p.speed << 8 | p.direction), p.w28, p.w30});
        // Fourteen 16-bit words per record.
        at += 28;
    }
    return at;
}

void write_first_range_bytes(Image& im, uint32_t at, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) im.byte(at++, b);
}

}  // namespace synthetic
