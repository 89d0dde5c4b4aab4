#include "synthetic/enemies/second_range/paired_volley_turret_data.h"

#include "synthetic/enemies/second_range/part_template.h"

namespace synthetic {
namespace {

constexpr uint32_t kCountWord = 0x014646;
constexpr uint32_t kWork = 0x0146A4, kParts = 0x0146C2;
constexpr uint32_t kMuzzles = 0x014B8A, kGuns = 0x014C1A;

}  // namespace

void write_paired_volley_turret_data(Image& im) {
    im.word(kCountWord, 1);  // two parts
    // No pause at first, then 0x40 frames; three pairs a gun point from the
    // first (offset 24); the shot directions; the period counting down from
    // 14 every 6 frames; the turret (code 0xD210) turning every 4 frames
    // and fanning every 0x31, first after 0x11; pairs 2 frames apart, 6
    // before a volley's first.
    im.words(kWork, {0x0000, 0x0040, 0x0202, 0x0018});
    im.byte(kWork + 8, 0x00);
    im.byte(kWork + 9, 0x00);
    im.words(kWork + 10, {0x000E, 0x0005, 0x0000, 0x0000, 0xD210, 0x0303, 0x1030, 0x0000, 0x0105, 0x0000});
    // The body; the second part only carries the body's position and is
    // neither drawn nor hit.
    uint32_t at = write_second_range_part(im, kParts, {.attr = 0x2400});
    write_second_range_part(im, at, {.state = 0x8000, .hp = 1});
    for (uint32_t i = 0; i < 32; ++i) im.lng(kMuzzles + 4 * i, 0xFE000000);  // 8 pixels ahead on axis A
    // Gun 1 four pixels ahead and 12 to 24 pixels aside; gun 2 its mirror.
    for (uint32_t i = 0; i < 7; ++i) im.lng(kGuns + 4 * i, 0xFF000300 + 0x0040 * i);
}

}  // namespace synthetic
