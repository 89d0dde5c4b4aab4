#include "synthetic/enemies/first_range/five_part_enemy_data.h"

#include "synthetic/enemies/first_range/enemy_parts.h"

namespace synthetic {
namespace {

constexpr uint32_t kCount = 0x012ECE, kWork = 0x012F66, kParts = 0x012F86;
constexpr uint32_t kBurstPoints = 0x0132F0;  // 8 {axis A, axis B} offsets from the core

}  // namespace

void write_five_part_enemy_data(Image& im) {
    im.word(kCount, 4);  // five parts
    // Not entered, no guard; the hatch opens after 255 frames, a step every
    // third frame; one burst a firing phase; hatch code; burst timer and
    // first delay as long as they go; bursts from origin 0x1C down; no
    // shift; the turret aims from direction 0x10, its code; a shot after
    // 128 frames, pauses of 255, single shots.
    write_bytes(im, kWork,
                {0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x02, 0x00, 0x83, 0xF5, 0xFF, 0xFF, 0x00, 0x1C, 0x00, 0x00,
                 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x44, 0xA0, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x00, 0x00});
    // Core 6 hit points, the others 1; colour 0x3B; the core's animated
    // sprites from 0x91D5; speed 6 along the script (the core carries the
    // others).
    write_first_range_parts(im, kParts,
                            {{.attr = 0x3B00, .code = 0x9100, .size = 0x0404, .hp = 6, .speed = 6},
                             {.attr = 0x3B00, .code = 0x9200, .size = 0x0202, .hp = 1, .w28 = 0x91D5},
                             {.attr = 0x3B00, .code = 0x9300, .size = 0x0202, .hp = 1},
                             {.attr = 0x3B00, .code = 0x9400, .size = 0x0202, .hp = 1},
                             {.attr = 0x3B00, .code = 0x9500, .size = 0x0202, .hp = 1}});
    for (uint32_t k = 0; k < 8; ++k)
        im.lng(kBurstPoints + 4 * k, (k % 2 == 0 ? 0x0200u : 0xFE00u) << 16 | (k < 4 ? 0x0400u : 0xFC00u));
}

}  // namespace synthetic
