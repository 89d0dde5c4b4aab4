#include "synthetic/enemies/fourth_range/fourth_range_data.h"

namespace synthetic {
namespace {

constexpr uint32_t kWork = 0x02A57E, kParts = 0x02A59C, kPalette = 0x02A5FA;
constexpr uint32_t kHatchCodes = 0x02AFC2, kMuzzles = 0x02B036, kBarrels = 0x02B23E;
constexpr uint32_t kTurretEntries = 65;  // one per two angle steps of the half circle

}  // namespace

void write_fortress_data(Image& im) {
    im.word(0x02A49E, 2);
    // Three body blocks from tile 0x100 at columns 13..2 of layer 2, the
    // strip from 0x1168 stepping every 4 frames; no block is cleared before
    // the leaving band clears the whole area.
    im.words(kWork, {0x0000, 0x0100, 0x0070, 0x0034, 0x0303, 0x1168, 0, 0, 0, 0, 0x0303, 0x8000, 0, 0, 0});
    // Part 0 the body; parts 1 and 2 the weapon state: a burst of 4 turret
    // volleys, the hatch waiting 0xF0 frames and firing one ring a burst,
    // 32 grace frames after the phase change, the second block 0x40 frames
    // after the first.
    write_part_entries(im, kParts,
                       {{.attr = 0x3700,
                         .code = 0xA840,
                         .size = 0x0404,
                         .box = {0x0C00, 0x0C00, 0x0C00, 0x0C00},
                         .hp = 0x0100,
                         .speed = 4,
                         .dir = 0x20,
                         .w28 = 1},
                        {.state = 0x8000,
                         .offset_a = 0,
                         .offset_b = 0,
                         .attr = 0,
                         .code = 0x0404,
                         .size = 0x8020,
                         .box = {0xF0F0, 0xA870, 0x0101, 0x0808},
                         .hp = 0x001A,
                         .speed = 3,
                         .dir = 3},
                        {.state = 0x8000,
                         .offset_a = 0x0008,
                         .offset_b = 0,
                         .attr = 0,
                         .code = 0,
                         .size = 0,
                         .box = {0, 0, 0, 0},
                         .hp = 0,
                         .w30 = 0x0040}});
    write_one_range_palette(im, kPalette);
    // The hatch's 14 pictures, read from the last down: it fires at the
    // eighth (0xA876).
    for (uint32_t k = 0; k < 14; ++k) im.word(kHatchCodes + 2 * k, static_cast<uint16_t>(0xA870 + 13 - k));
    // The two muzzles 16 pixels either side of the body on axis B; the
    // barrel's picture by angle, 16 x 16.
    for (uint32_t t = 0; t < kTurretEntries; ++t) {
        im.longs(kMuzzles + 8 * t, {0x0000FC00, 0x00000400});
        im.words(kBarrels + 8 * t, {0, 0, static_cast<uint16_t>(0xA800 + t / 4), 0x0202});
    }
}

}  // namespace synthetic
