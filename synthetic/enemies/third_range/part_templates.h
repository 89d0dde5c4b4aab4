// The long form of a part template as the made-up enemy data writes it: the
// state word, then the record's words +6..+31 (the position is the
// placement's). copy_part_templates reads one per record.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "synthetic/image.h"

namespace synthetic {

struct LongTemplate {
    uint16_t state = 0xA000;  // in use, shootable; byte +1 the death-animation kind
    uint16_t offset_a = 0, offset_b = 0;
    uint16_t attr = 0x2000;  // colour byte, attribute byte
    uint16_t code = 0x8101;
    uint16_t size = 0x0101;
    uint16_t box[4] = {0x0200, 0x0200, 0x0200, 0x0200};  // hit box: +A, -A, +B, -B
    uint16_t hp = 8;
    uint8_t speed = 0, dir = 0;
    uint16_t w28 = 0, w30 = 0;
};

// Writes `t` at `at`; the address behind it.
inline uint32_t long_template(Image& im, uint32_t at, const LongTemplate& t) {
    return im.words(at, {t.state, t.offset_a, t.offset_b, t.attr, t.code, t.size, t.box[0], t.box[1], t.box[2],
                         t.box[3], t.hp, static_cast<uint16_t>(t.speed << 8 | t.dir), t.w28, t.w30});
}

// Bytes from `at` on; the address behind them.
inline uint32_t put_bytes(Image& im, uint32_t at, std::initializer_list<uint8_t> bs) {
    for (uint8_t b : bs) im.byte(at++, b);
    return at;
}

}  // namespace synthetic
