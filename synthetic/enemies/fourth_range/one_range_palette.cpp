#include "synthetic/enemies/fourth_range/fourth_range_data.h"

namespace synthetic {

void write_one_range_palette(Image& im, uint32_t at) {
    // One range: colours 0x400-0x40F, a step every frame, its colour list.
    im.words(at, {1, 0x0400, 0, 15, 0});
    im.lng(at + 10, 0x0E8000);
    im.word(at + 14, 15);
}

}  // namespace synthetic
