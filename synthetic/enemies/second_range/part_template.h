// The long-form part template entry the second range's types copy into
// their part records (copy_part_templates): the state word, then the 26
// bytes of record +6..+31. The defaults make a part the player's shots can
// hit and kill within a few seconds, with a 16-pixel box each way, that the
// synthetic placement script carries down the long axis one pixel a frame.
#pragma once

#include <cstdint>

#include "synthetic/image.h"

namespace synthetic {

struct SecondRangePart {
    uint16_t state = 0xA000;  // in use, shootable; byte +1 the death animation kind
    uint16_t offset_a = 0, offset_b = 0;
    uint16_t attr = 0x2000;  // colour byte 0x20
    uint16_t code = 0x8101;
    uint16_t size = 0x0101;
    uint16_t box = 0x0400;  // each of the four hit-box extents
    uint16_t hp = 0x0004;
    uint8_t speed = 8, dir = 0x20;
    uint16_t w28 = 0, w30 = 0;
};

// Writes one 28-byte entry at `at`; the address behind it.
uint32_t write_second_range_part(Image& im, uint32_t at, const SecondRangePart& p);

}  // namespace synthetic
