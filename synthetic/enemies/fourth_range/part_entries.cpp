#include "synthetic/enemies/fourth_range/fourth_range_data.h"

namespace synthetic {

uint32_t write_part_entries(Image& im, uint32_t at, std::initializer_list<PartEntry> parts) {
    for (const PartEntry& p : parts) {
        at = im.words(at, {p.state, p.offset_a, p.offset_b, p.attr, p.code, p.size, p.box[0], p.box[1], p.box[2],
                           p.box[3], p.hp, static_cast<uint16_t>(p.speed << 8 | p.dir), p.w28, p.w30});
    }
    return at;
}

void write_one_range_palette(Image& im, uint32_t at) {
    // One range: colours 0x400-0x40F, a step every frame, its colour list.
    im.words(at, {1, 0x0400, 0, 15, 0});
    im.lng(at + 10, 0x0E8000);
    im.word(at + 14, 15);
}

}  // namespace synthetic
