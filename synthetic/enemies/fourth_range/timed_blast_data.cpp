#include "synthetic/enemies/fourth_range/fourth_range_data.h"

namespace synthetic {

void write_timed_blast_data(Image& im) {
    // The timed blast: an invisible counter; its blast list is five puffs
    // around it, 4 frames apart.
    im.word(0x0267AC, 0);
    im.word(0x0267CC, 0x0000);
    write_part_entries(im, 0x0267D0, {{.state = 0x8000, .size = 0x0000, .hp = 0}});
    uint32_t at = 0x0268D4;
    const uint32_t offsets[5] = {0x00000000, 0x04000400, 0xFC000400, 0x0400FC00, 0xFC00FC00};
    for (uint32_t k = 0; k < 5; ++k) {
        at = im.words(at, {static_cast<uint16_t>(k % 3), static_cast<uint16_t>(4 * k)});
        im.lng(at, offsets[k]);
        at += 4;
    }
    im.words(at, {0x8000, 0, 0, 0});
}

}  // namespace synthetic
