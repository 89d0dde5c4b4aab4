#include "synthetic/enemies/first_range/turrets_data.h"

#include "synthetic/enemies/first_range/enemy_parts.h"

namespace synthetic {
namespace {

constexpr uint32_t kMuzzles = 0x00F124;         // 32 {axis A, axis B} by turret frame
constexpr uint32_t kTurretOffsets = 0x00F1A4;   // 32 {axis A, axis B} by turret frame
constexpr uint32_t kDistanceLimits = 0x012596;  // a word per stage number 0-6

struct Member {
    uint32_t count, work, parts;
    uint16_t first_code;  // of the body animation (or the one body code)
};
constexpr Member kMembers[] = {
    {0x00DFD8, 0x00E044, 0x00E05E, 0x88AC}, {0x00E208, 0x00E274, 0x00E28E, 0x8864},
    {0x00E43C, 0x00E4A8, 0x00E4C2, 0x8700}, {0x00E63E, 0x00E6AA, 0x00E6C4, 0x8720},
    {0x00E988, 0x00E9FE, 0x00EA18, 0x8740}, {0x00EBAC, 0x00EC18, 0x00EC32, 0x87D4},
    {0x00EDF2, 0x00EE5E, 0x00EE78, 0x881C},
};

}  // namespace

void write_turrets_data(Image& im) {
    // Muzzle and turret sprite on the body's centre in every frame.
    for (uint32_t k = 0; k < 32; ++k) {
        im.lng(kMuzzles + 4 * k, 0);
        im.lng(kTurretOffsets + 4 * k, 0);
    }
    // No shot at a player nearer than 16 pixels.
    for (uint32_t n = 0; n < 7; ++n) im.word(kDistanceLimits + 2 * n, 0x0400);
    for (const Member& m : kMembers) {
        im.word(m.count, 0);
        // Seen; first shot after 60 frames, 200 between shots; turret on
        // the body, its code and size; the first hit after the turret is
        // lost destroys it; a turn step every 4 frames, a body frame every
        // 6, one shot a burst.
        im.words(m.work, {0x0000, 0x3CC8, 0x0000, 0x0000, 0x2000, 0x866C, 0x0202, 0x0000, 0x0000, 0x0000, 0x0303,
                          0x0505, 0x0000});
        // One turret, lost at the second hit; speed 12 along the script.
        write_first_range_parts(im, m.parts, {{.code = m.first_code, .size = 0x0202, .hp = 1, .speed = 12, .w28 = 1}});
    }
}

}  // namespace synthetic
