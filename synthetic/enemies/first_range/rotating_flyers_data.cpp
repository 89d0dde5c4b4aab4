#include "synthetic/enemies/first_range/rotating_flyers_data.h"

#include "synthetic/enemies/first_range/enemy_parts.h"

namespace synthetic {
namespace {

constexpr uint32_t kMuzzles = 0x010942;  // 32 {axis A, axis B} by direction offset

struct Member {
    uint32_t count, work, parts;
};

// The one part: the first hit destroys it; its first frame, flying at `speed`.
void member(Image& im, const Member& m, uint8_t speed, std::initializer_list<uint8_t> work) {
    im.word(m.count, 0);
    write_bytes(im, m.work, work);
    write_first_range_parts(im, m.parts, {{.code = 0x81D0, .size = 0x0202, .hp = 0, .speed = speed}});
}

}  // namespace

void write_rotating_flyers_data(Image& im) {
    for (uint32_t k = 0; k < 32; ++k) im.lng(kMuzzles + 4 * k, 0);
    // The flyers that keep moving: a pair 60 frames after the start and
    // every 201 frames; three homing steps, one every 17 frames.
    member(im, {0x010790, 0x0107DA, 0x0107E2}, 12, {0, 0, 60, 200, 16, 16, 0, 3});
    member(im, {0x0109C8, 0x010A10, 0x010A1A}, 12, {0, 0, 60, 200, 16, 16, 0, 3, 0, 0});
    member(im, {0x011186, 0x0111D6, 0x0111DC}, 12, {0, 0, 60, 200, 0, 0});
    member(im, {0x0114CE, 0x011518, 0x011522}, 12, {0, 0, 60, 200, 16, 16, 0, 3, 0});
    // The flyers that stop and leave: in at speed 24, a speed step lost
    // every second frame, so that they stop near the far edge (far from
    // the ship their last shot is aimed at), then away.
    member(im, {0x010AD4, 0x010B4E, 0x010B5A}, 24, {0, 0, 60, 200, 16, 16, 0, 0, 0, 0, 1, 1});
    member(im, {0x010D7A, 0x010DD4, 0x010DE2}, 24, {0, 0, 60, 200, 16, 16, 0, 0, 0, 0, 1, 1, 0, 3});
    member(im, {0x010F86, 0x010FFC, 0x011006}, 24, {0, 0, 60, 200, 48, 0, 0, 0, 1, 1});
    // Three pairs at the stop, 21 frames apart.
    member(im, {0x0112F6, 0x011356, 0x011362}, 24, {0, 3, 20, 20, 16, 16, 0, 0, 0, 0, 1, 1});
}

}  // namespace synthetic
