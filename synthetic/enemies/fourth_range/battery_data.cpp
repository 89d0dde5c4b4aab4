#include "synthetic/enemies/fourth_range/fourth_range_data.h"

namespace synthetic {
namespace {

constexpr uint32_t kTileBatteryWork = 0x0297DE, kTileBatteryParts = 0x0297F8, kTileBatteryPalette = 0x02983A;
constexpr uint32_t kSpriteBatteryWork = 0x02A3D2, kSpriteBatteryParts = 0x02A3D4;
constexpr uint32_t kGun1Frames = 0x029B0A, kGun2Frames = 0x029CD8;

// Part 0, the battery itself: shootable, colour 0x37, a 32 x 32 box; part
// 1, the gun store (never drawn): gun 1 two volleys a burst, gun 2 one,
// both animations from the table's last entry, three frames a picture.
// The init sets gun 1's pause and the hit points of stage numbers 0 and 1.
PartEntry battery_body(uint8_t speed) {
    return {.attr = 0x3700,
            .code = 0x9000,
            .size = 0x0404,
            .box = {0x0800, 0x0800, 0x0800, 0x0800},
            .hp = 0x0010,
            .speed = speed,
            .dir = 0x20,
            .w28 = 1};
}
constexpr PartEntry kGunStore{.state = 0x8000,
                              .offset_a = 0x0202,  // gun 1: volleys 2, reload 2
                              .offset_b = 0x040A,  // volley timer 4, a burst's first volley after 10
                              .attr = 0x001A,      // animation index: the table's last entry
                              .code = 0x0303,      // animation timer 3, reload 3
                              .size = 0x0000,      // not firing
                              .box = {0x4060,      // gun 2: pause 0x40, reload 0x60
                                      0xA8C7,      // its first picture
                                      0x0101,      // volleys 1, reload 1
                                      0x0408},     // volley timer 4, first volley after 8
                              .hp = 0x001A,
                              .speed = 3,
                              .dir = 3,
                              .w28 = 0};

// A gun's 14 pictures, read from the last down: the gun opens (and its
// burst starts) at the eighth.
void gun_frames(Image& im, uint32_t at, uint16_t first) {
    for (uint32_t k = 0; k < 14; ++k) im.word(at + 2 * k, static_cast<uint16_t>(first + 4 * (13 - k)));
}

}  // namespace

void write_battery_data(Image& im) {
    // The tile battery: the body segments from tile 0x10 at the enemy's
    // area, three of them; the strip from 0x3520, a step every 4 frames.
    im.word(0x02968A, 1);
    im.words(kTileBatteryWork, {0x0000, 0x0010, 0x0060, 0x0020, 0x0303, 0x3520, 0, 0, 0, 0, 3, 0, 0x0000});
    write_part_entries(im, kTileBatteryParts, {battery_body(4), kGunStore});
    write_one_range_palette(im, kTileBatteryPalette);
    // The sprite battery: fixed to layer 0, so the speed is not used.
    im.word(0x02A326, 1);
    im.word(kSpriteBatteryWork, 0);
    write_part_entries(im, kSpriteBatteryParts, {battery_body(0), kGunStore});
    gun_frames(im, kGun1Frames, 0xA8A7);
    gun_frames(im, kGun2Frames, 0xA8C7);
}

}  // namespace synthetic
