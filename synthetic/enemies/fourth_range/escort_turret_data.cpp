#include "synthetic/enemies/fourth_range/fourth_range_data.h"

namespace synthetic {

void write_escort_turret_data(Image& im) {
    // Both kinds: one shootable part, colour 0x20, 16 x 16, a few hits; the
    // muzzles a pixel ahead on axis A whatever the direction.
    const PartEntry turret{.attr = 0x2000, .code = 0xA346, .size = 0x0202, .hp = 0x0004};
    im.word(0x029E4C, 0);
    write_part_entries(im, 0x029E76, {turret});
    im.word(0x02A0BA, 0);
    write_part_entries(im, 0x02A0E4, {turret});
    for (uint32_t k = 0; k < 32; ++k) {
        im.lng(0x02A03A + 4 * k, 0xFFC00000);
        im.lng(0x02A2A6 + 4 * k, 0xFFC00000);
    }
}

}  // namespace synthetic
