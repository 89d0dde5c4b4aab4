#include "synthetic/enemies/first_range/small_flyers_data.h"

#include "synthetic/enemies/first_range/enemy_parts.h"

namespace synthetic {
namespace {

constexpr uint32_t kMuzzles = 0x00CBA4;  // 32 {axis A, axis B} offsets by orientation

struct Flyer {
    uint32_t count, work, parts;
};
constexpr Flyer kCc2a = {0x00CC2A, 0x00CC76, 0x00CC80};
constexpr Flyer kD706 = {0x00D706, 0x00D754, 0x00D75E};
constexpr Flyer kCd82 = {0x00CD82, 0x00CE16, 0x00CE22};
constexpr Flyer kCffc = {0x00CFFC, 0x00D05A, 0x00D068};
constexpr Flyer kD1f2 = {0x00D1F2, 0x00D27C, 0x00D286};
constexpr Flyer kD3e6 = {0x00D3E6, 0x00D43A, 0x00D440};
constexpr Flyer kD542 = {0x00D542, 0x00D5A6, 0x00D5B2};

// The one part: the first hit destroys it; flying at `speed` (s / 8 pixels a frame).
void flyer(Image& im, const Flyer& f, uint8_t speed, std::initializer_list<uint8_t> work) {
    im.word(f.count, 0);
    write_bytes(im, f.work, work);
    write_first_range_parts(im, f.parts, {{.hp = 0, .speed = speed}});
}

}  // namespace

void write_small_flyers_data(Image& im) {
    // The muzzle lies a pixel ahead of the sprite's centre on axis A in
    // every orientation.
    for (uint32_t k = 0; k < 32; ++k) im.lng(kMuzzles + 4 * k, 0xFFC00000);
    // Body-turning flyers: the script flies them straight through the view
    // (it never stops, so they never switch to turning); a shot 20 frames
    // after the start and every 91 frames after it.
    flyer(im, kCc2a, 16, {0, 0, 20, 90, 0, 8, 0, 4, 0, 0});
    flyer(im, kD706, 16, {0, 0, 20, 90, 0, 8, 0, 4, 0});
    // Turret flyers: fly in at speed 24, lose a speed step every second
    // frame (stopped near the far edge, far from the ship they aim at),
    // then leave; d3e6 follows the script.
    // cd82: seen, fire 20/90, leave turn 16/16, step, state, done, speed steps 1/1.
    flyer(im, kCd82, 24, {0, 0, 20, 90, 16, 16, 0, 0, 0, 0, 1, 1});
    // cffc: as cd82, then four homing steps on the way out.
    flyer(im, kCffc, 24, {0, 0, 20, 90, 16, 16, 0, 0, 0, 0, 1, 1, 0, 4});
    // d1f2: seen, fire 20/90, wait, state; a speed step only every 256
    // frames, so that it crosses the view before it stops (stopped, it
    // would fire every 9 frames).
    flyer(im, kD1f2, 24, {0, 0, 20, 90, 0, 0, 0, 0, 255, 255});
    flyer(im, kD3e6, 16, {0, 0, 20, 90, 0, 0});
    // d542: seen (byte), three shots at the stop, fire 20/20, leave turn
    // 16/16, step, state, done, speed steps 1/1.
    flyer(im, kD542, 24, {0, 3, 20, 20, 16, 16, 0, 0, 0, 0, 1, 1});
}

}  // namespace synthetic
