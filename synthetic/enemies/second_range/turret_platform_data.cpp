#include "synthetic/enemies/second_range/turret_platform_data.h"

#include "synthetic/enemies/second_range/part_template.h"

namespace synthetic {
namespace {

constexpr uint32_t kCountWord = 0x013DE0;
constexpr uint32_t kWork = 0x013E78, kParts = 0x013E98;
constexpr uint32_t kMuzzles = 0x014582;  // also read by the five-part enemy's turret
constexpr uint32_t kSlide = 0x014602;

}  // namespace

void write_turret_platform_data(Image& im) {
    im.word(kCountWord, 0);  // one part
    // The first attack after 0x20 frames, then every 0x40; two volleys a
    // phase; the animated sprite from its first code, the slide from its
    // first step; the turret (code 0xD210) turning every 4 frames and
    // shooting every 0x31, first after 0x11; the first volley after 2
    // frames, the next phase's after 6.
    im.words(kWork, {0x0000, 0x2040, 0x0101, 0x0000, 0x9115, 0x0042, 0x0000, 0x0000, 0x0000, 0xD210, 0x0303, 0x1030,
                     0x0000, 0x0105, 0x0000, 0x0000});
    // Created early in the first stage it loses 0x90 hit points, which
    // leaves four.
    write_second_range_part(im, kParts, {.attr = 0x2400, .hp = 0x0094});
    for (uint32_t i = 0; i < 32; ++i) im.lng(kMuzzles + 4 * i, 0xFE000000);  // 8 pixels ahead on axis A
    // The pieces slide out 32 units a step.
    for (uint32_t i = 0; i < 34; ++i) im.word(kSlide + 2 * i, static_cast<uint16_t>(0x20 * i));
}

}  // namespace synthetic
