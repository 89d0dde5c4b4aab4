// The part templates of the first range's types in the synthetic image, in
// the long form copy_part_templates reads: word +0 (bit 15 set), then the
// words of part +6..+31. Every writer of the range uses it, so that each
// template shows the same fields in the same order.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "synthetic/image.h"

namespace synthetic {

struct FirstRangePart {
    uint16_t state = 0xA000;  // in use, can be shot; byte +1 the death animation kind
    uint16_t offset_a = 0, offset_b = 0;
    uint16_t attr = 0x2000;  // colour 0x20
    uint16_t code = 0x8101;
    uint16_t size = 0x0101;
    uint16_t box[4] = {0x0200, 0x0200, 0x0200, 0x0200};  // hit box: 8 pixels each way
    uint16_t hp = 4;
    uint8_t speed = 0, direction = 0;
    uint16_t w28 = 0, w30 = 0;  // per-type words +28 and +30
};

// Writes the entries from `at` on, 28 bytes each; the address after them.
uint32_t write_first_range_parts(Image& im, uint32_t at, std::initializer_list<FirstRangePart> parts);

// Writes `bytes` from `at` on (a work block read byte by byte).
void write_first_range_bytes(Image& im, uint32_t at, std::initializer_list<uint8_t> bytes);

}  // namespace synthetic
