#include "synthetic/enemies/second_range/track_launcher_data.h"

#include "synthetic/enemies/second_range/part_template.h"

namespace synthetic {
namespace {

constexpr uint32_t kCountWord = 0x014C36;
constexpr uint32_t kWork = 0x014C9A, kParts = 0x014CB8;
constexpr uint32_t kMuzzles = 0x01518E;  // the launcher turrets' too
constexpr uint32_t kLauncherCodes = 0x01520E, kGuns = 0x015226;

}  // namespace

void write_track_launcher_data(Image& im) {
    im.word(kCountWord, 0);  // one part
    // Pause 0x20 at first, then 0x60 (each cleared stage takes 16 off
    // both); the launcher from its first code (offset 22) stepping every 4
    // frames, volleys from the last gun point (offset 20), the first shot
    // after 4 frames and the next volley's after 8; the turret (code
    // 0xA577) turning every 4 frames and firing bursts of two, first after
    // 0x30 frames and then every 0x30; the track from its first code.
    im.words(kWork, {0x0000, 0x2060, 0xA560, 0x0014, 0x0308, 0x0016, 0x0003, 0x0000, 0x0000, 0xA577, 0x0303, 0x3030,
                     0x0101, 0xA557, 0x0000});
    write_second_range_part(im, kParts, {.attr = 0x2200});
    for (uint32_t i = 0; i < 32; ++i) im.lng(kMuzzles + 4 * i, 0xFE000000);  // 8 pixels ahead on axis A
    // Twelve launcher frames; the one at offset 20 (the second shown)
    // starts a volley.
    for (uint32_t i = 0; i < 12; ++i) im.word(kLauncherCodes + 2 * i, static_cast<uint16_t>(0xA560 + i));
    im.word(kLauncherCodes + 20, 0xA573);
    // Six gun points 4 pixels ahead, from 4 pixels aside to 9.
    for (uint32_t i = 0; i < 6; ++i) im.lng(kGuns + 4 * i, 0xFF000100 + 0x0040 * i);
}

}  // namespace synthetic
