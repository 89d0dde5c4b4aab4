#include "synthetic/enemies/second_range/launcher_turrets_data.h"

#include "synthetic/enemies/second_range/part_template.h"

namespace synthetic {
namespace {

constexpr uint32_t kWork = 0x0159D6;  // both sides: 13 words, the left side one more
constexpr uint32_t kLauncherCodes = 0x016176;

struct Side {
    uint32_t count_word, parts;
    uint16_t first_frame;  // the body's first frame
};
constexpr Side kSides[] = {
    {0x01596C, 0x0159F2, 0xA487},  // right
    {0x015D7E, 0x015DEA, 0xA4AB},  // left
};

}  // namespace

void write_launcher_turrets_data(Image& im) {
    // Pause 0x20 at first, then 0x60; the launcher from code 0xA500 and
    // offset 22 stepping every 4 frames, two volleys a launch, the first
    // after 4 frames, the next launch's after 8; the turret (code 0xA577)
    // turning every 4 frames and fanning every 0x41, first after 0x10; the
    // left side's launch flag clear.
    im.words(kWork, {0x0000, 0x2060, 0xA500, 0x0101, 0x0308, 0x0016, 0x0003, 0x0000, 0x0000, 0xA577, 0x0303, 0x1040,
                     0x0000, 0x0000});
    // Twelve launcher frames; the one at offset 20 (the second shown)
    // launches.
    for (uint32_t i = 0; i < 12; ++i) im.word(kLauncherCodes + 2 * i, static_cast<uint16_t>(0xA500 + i));
    im.word(kLauncherCodes + 20, 0xA4DB);
    for (const Side& s : kSides) {
        im.word(s.count_word, 0);  // one part
        // The body frames step every 3 frames; drawn in the main list.
        write_second_range_part(im, s.parts, {.attr = 0x2200, .code = s.first_frame, .w28 = 0x0002});
    }
}

}  // namespace synthetic
