// The long form of a part template as the made-up enemy data writes it
// (28 bytes): the state word, then the words copy_part_templates puts at
// part +6..+31. One record for every enemy range; each range starts its
// templates from defaults of its own (`PartDefaults`), so that a template
// names only what sets it apart.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "synthetic/image.h"

namespace synthetic {

struct PartDefaults {
    uint16_t state = 0xA000;  // in use, shootable; byte +1 the death-animation kind
    uint16_t attr = 0x2000;   // colour byte 0x20
    uint16_t code = 0x8101;
    uint16_t size = 0x0101;  // one 16 x 16 cell
    uint16_t box = 0x0200;   // each of the four hit-box extents
    uint16_t hp = 4;
    uint8_t speed = 0, dir = 0;
};

template <PartDefaults D>
struct PartTemplate {
    uint16_t state = D.state;
    uint16_t offset_a = 0, offset_b = 0;
    uint16_t attr = D.attr;
    uint16_t code = D.code;
    uint16_t size = D.size;
    uint16_t box[4] = {D.box, D.box, D.box, D.box};  // hit box: +A, -A, +B, -B
    uint16_t hp = D.hp;
    uint8_t speed = D.speed, dir = D.dir;
    uint16_t w28 = 0, w30 = 0;  // the type's own words +28 and +30
};

// Writes one template at `at`; the address behind it.
template <PartDefaults D>
uint32_t write_part_template(Image& im, uint32_t at, const PartTemplate<D>& p) {
    return im.words(at, {p.state, p.offset_a, p.offset_b, p.attr, p.code, p.size, p.box[0], p.box[1], p.box[2],
                         p.box[3], p.hp, static_cast<uint16_t>(p.speed << 8 | p.dir), p.w28, p.w30});
}

// Writes the templates from `at` on; the address behind them.
template <PartDefaults D>
uint32_t write_part_templates(Image& im, uint32_t at, std::initializer_list<PartTemplate<D>> parts) {
    for (const PartTemplate<D>& p : parts) at = write_part_template(im, at, p);
    return at;
}

// Bytes from `at` on (a work block read byte by byte); the address behind them.
inline uint32_t write_bytes(Image& im, uint32_t at, std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) im.byte(at++, b);
    return at;
}

}  // namespace synthetic
