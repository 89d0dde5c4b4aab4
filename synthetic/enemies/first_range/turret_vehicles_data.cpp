#include "synthetic/enemies/first_range/turret_vehicles_data.h"

#include "synthetic/enemies/first_range/enemy_parts.h"

namespace synthetic {
namespace {

constexpr uint32_t k1162cCount = 0x01162C, k1162cWork = 0x011716, k1162cParts = 0x011726;
constexpr uint32_t k1162cMuzzles = 0x0119E2;
constexpr uint32_t k11a62Count = 0x011A62, k11a62Work = 0x011B1C, k11a62Parts = 0x011B2E;
constexpr uint32_t k11a62Mounts = 0x011DE0, k11a62Muzzles = 0x011EA0;
constexpr uint32_t k11f26Count = 0x011F26, k11f26Work = 0x011FFE, k11f26Parts = 0x012016;
constexpr uint32_t k11f26Mounts = 0x012304, k11f26BodyOffsets = 0x012384;
constexpr uint32_t k11f26Spread = 0x01245E, k11f26Muzzles = 0x012464;

// 32 longs of `value` from `at` on.
void table(Image& im, uint32_t at, uint32_t value) {
    for (uint32_t k = 0; k < 32; ++k) im.lng(at + 4 * k, value);
}

// The one part: one turret, lost at the first hit; the main sprite list;
// speed 8 along the script.
void vehicle(Image& im, uint32_t count, uint32_t parts) {
    im.word(count, 0);
    write_first_range_parts(im, parts, {{.code = 0xD090, .size = 0x0202, .hp = 0, .speed = 8, .w28 = 1}});
}

}  // namespace

void write_turret_vehicles_data(Image& im) {
    // Not entered; a shot 30 frames after the start and every 201; the
    // first hit without the turret destroys it; turret words set at init;
    // no colour variant; the first aim after 4 frames.
    vehicle(im, k1162cCount, k1162cParts);
    write_bytes(im, k1162cWork, {0, 0, 30, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3});
    table(im, k1162cMuzzles, 0);
    vehicle(im, k11a62Count, k11a62Parts);
    write_bytes(im, k11a62Work, {0, 0, 30, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0});
    table(im, k11a62Mounts, 0);
    table(im, k11a62Muzzles, 0);
    // 0x11F26: bursts of two shots, 200 frames between bursts; an aim
    // every 4 frames; colours 0x20 and 0x3D; no encounter shift.
    vehicle(im, k11f26Count, k11f26Parts);
    write_bytes(im, k11f26Work, {0, 0, 30, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 1, 0, 0, 0x1D, 0x20, 0, 0});
    table(im, k11f26Mounts, 0);
    table(im, k11f26BodyOffsets, 0xFF00FF00);
    for (uint32_t i = 0; i < 6; ++i) im.byte(k11f26Spread + i, static_cast<uint8_t>(i % 2 == 0 ? 2 : 0xFE));
    table(im, k11f26Muzzles, 0);
}

}  // namespace synthetic
