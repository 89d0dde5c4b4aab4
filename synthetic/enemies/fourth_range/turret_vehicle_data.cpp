#include "synthetic/enemies/fourth_range/fourth_range_data.h"

namespace synthetic {
namespace {

constexpr uint32_t kValues = 0x0310DA, kTemplate = 0x0310F2;
constexpr uint32_t kFramesB31 = 0x031222, kFrames = 0x031244, kWalkFrames = 0x031266;
constexpr uint32_t kMounts = 0x0313CA, kMuzzles = 0x0314B0;

}  // namespace

void write_turret_vehicle_data(Image& im) {
    im.word(0x03102A, 0);
    // Not seen yet; a volley 0x60 frames after the start, bursts of 2
    // volleys 0xC0 frames apart; the turret starts facing direction 0x20 and turns
    // every 4 frames; the walk steps every 4 frames.
    im.words(kValues, {0x0000, 0x60C0, 0, 0, 0, 0, 0x0020, 0x0404, 0x0202, 0, 0x0004, 0});
    write_part_entries(im, kTemplate,
                       {{.attr = 0x1000,
                         .code = 0x9100,
                         .box = {0x0400, 0x0400, 0x0400, 0x0400},
                         .hp = 0x0008,
                         .speed = 5,
                         .dir = 0x20}});
    for (uint32_t i = 0; i < 17; ++i) {
        im.word(kFramesB31 + 2 * i, static_cast<uint16_t>(0x9140 + i));
        im.word(kFrames + 2 * i, static_cast<uint16_t>(0x9100 + i));
    }
    for (uint32_t i = 0; i < 8; ++i) im.word(kWalkFrames + 2 * i, static_cast<uint16_t>(0x9180 + 8 * i));
    // The turret sits on the body's centre; its muzzle a pixel ahead.
    for (uint32_t k = 0; k < 32; ++k) {
        im.lng(kMounts + 4 * k, 0);
        im.lng(kMuzzles + 4 * k, 0xFFC00000);
    }
}

}  // namespace synthetic
