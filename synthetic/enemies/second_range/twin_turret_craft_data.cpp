#include "synthetic/enemies/second_range/twin_turret_craft_data.h"

#include "synthetic/enemies/second_range/part_template.h"

namespace synthetic {
namespace {

constexpr uint32_t kCountWord = 0x017810;
constexpr uint32_t kWork = 0x017872, kParts = 0x01788C;
constexpr uint32_t kMuzzles = 0x017C70;  // both turrets

}  // namespace

void write_twin_turret_craft_data(Image& im) {
    im.word(kCountWord, 0);  // one part
    // Both turrets (code 0xA407) turning every 4 frames; the first volley
    // at once, two volleys a salvo, salvos 0x41 frames apart; the small
    // flame from 0xA7D7, the large one (0xA734) toggling every second
    // frame.
    im.words(kWork,
             {0x0000, 0x0000, 0x0000, 0xA407, 0x0000, 0x0000, 0xA407, 0x0303, 0x0040, 0x0101, 0xA7D7, 0x0001, 0xA734});
    // The body frame toggles every second frame.
    write_second_range_part(im, kParts, {.code = 0xA6F8, .w28 = 0x0001});
    for (uint32_t i = 0; i < 32; ++i) im.lng(kMuzzles + 4 * i, 0xFE000000);  // 8 pixels ahead on axis A
}

}  // namespace synthetic
