#include "synthetic/enemies/second_range/carrier_data.h"

#include "synthetic/enemies/second_range/part_template.h"

namespace synthetic {
namespace {

constexpr uint32_t kCountWord = 0x016EAC;
constexpr uint32_t kWork = 0x016F00, kParts = 0x016F12;
constexpr uint32_t kCycle = 0x0171AA, kMuzzles = 0x0171BC;

}  // namespace

void write_carrier_data(Image& im) {
    im.word(kCountWord, 0);  // one part
    // Pause 0x20 at first, then 0x60; the gun sprite from code 0xA600,
    // stepping every 4 frames from offset 16; volleys from the last
    // muzzle (offset 20), the first after 3 frames.
    im.words(kWork, {0x0000, 0x2060, 0xA600, 0x0000, 0x0002, 0x0010, 0x0003, 0x0014, 0x0000});
    // The body frame toggles every second frame.
    write_second_range_part(im, kParts, {.code = 0x9000, .w28 = 0x0001});
    // Nine gun frames; the one at offset 14 (the second shown) starts the
    // volleys.
    for (uint32_t i = 0; i < 9; ++i) im.word(kCycle + 2 * i, static_cast<uint16_t>(0xA610 + i));
    im.word(kCycle + 14, 0xA619);
    // Six muzzles 4 pixels ahead, from 4 pixels aside to 9.
    for (uint32_t i = 0; i < 6; ++i) im.lng(kMuzzles + 4 * i, 0xFF000100 + 0x0040 * i);
}

}  // namespace synthetic
