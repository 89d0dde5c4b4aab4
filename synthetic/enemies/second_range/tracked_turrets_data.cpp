#include "synthetic/enemies/second_range/tracked_turrets_data.h"

#include "synthetic/enemies/second_range/part_template.h"

namespace synthetic {
namespace {

constexpr uint32_t kMuzzles = 0x0158EC;  // both sides

struct Side {
    uint32_t count_word, work, parts;
};
constexpr Side kSides[] = {
    {0x01523E, 0x015290, 0x0152A2},  // right
    {0x015592, 0x0155E4, 0x0155F6},  // left
};

}  // namespace

void write_tracked_turrets_data(Image& im) {
    for (const Side& s : kSides) {
        im.word(s.count_word, 0);  // one part
        // The turret (code 0xA346) turning every 4 frames and firing
        // bursts of two (one more a cleared stage), the first after 0x10
        // frames, then every 0x41 (8 fewer a cleared stage); the track from
        // its first code.
        im.words(s.work, {0x0000, 0x0000, 0x0000, 0x0000, 0xA346, 0x0303, 0x1040, 0x0101, 0xA3E2});
        write_second_range_part(im, s.parts, {});
    }
    for (uint32_t i = 0; i < 32; ++i) im.lng(kMuzzles + 4 * i, 0xFE000000);  // 8 pixels ahead on axis A
}

}  // namespace synthetic
