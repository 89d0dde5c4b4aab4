#include "synthetic/enemies/second_range/armoured_gunship_data.h"

#include "synthetic/enemies/second_range/part_template.h"

namespace synthetic {
namespace {

constexpr uint32_t kCountWord = 0x0171D4;
constexpr uint32_t kWork = 0x017270, kParts = 0x01728C;
constexpr uint32_t kMuzzles = 0x017790;  // the banking gunship's too

}  // namespace

void write_armoured_gunship_data(Image& im) {
    im.word(kCountWord, 0);  // one part
    // The side guns after 0x20 frames, then every 0x61, two pairs a burst
    // 5 frames apart, their sprites (from 0xA64F) stepping every second
    // frame, the wings (from 0xA667) every frame; the turret (code
    // 0xA577) turning every 4 frames and streaming every 0x41, first after
    // 0x30.
    im.words(kWork, {0x0000, 0x2060, 0x0101, 0x0000, 0xA64F, 0x0001, 0xA667, 0x0000, 0x0000, 0xA577, 0x0303, 0x3040,
                     0x0000, 0x0004});
    write_second_range_part(im, kParts, {.attr = 0x2200});
    for (uint32_t i = 0; i < 32; ++i) im.lng(kMuzzles + 4 * i, 0xFE000000);  // 8 pixels ahead on axis A
}

}  // namespace synthetic
