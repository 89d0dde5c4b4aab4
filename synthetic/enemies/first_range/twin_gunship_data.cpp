#include "synthetic/enemies/first_range/twin_gunship_data.h"

#include "synthetic/enemies/first_range/enemy_parts.h"

namespace synthetic {
namespace {

constexpr uint32_t kCount = 0x00D86C, kWork = 0x00D896, kParts = 0x00D8A2;
constexpr uint32_t kAnim = 0x00DC9C;  // 8-byte entries: body frame, gun code and size, shadow code

}  // namespace

void write_twin_gunship_data(Image& im) {
    im.word(kCount, 1);  // two parts
    // Not entered; the sequence first after 16 frames in the band, then
    // every 192; the sequence from its start; 4 hit points for both parts.
    im.words(kWork, {0x0000, 0x10C0, 0x0000, static_cast<uint16_t>(kAnim), 4, 0x0000});
    // Body and gun take damage into the shared hit points (full damage
    // words); the body steps the sequence every 6 frames, at speed 8.
    write_first_range_parts(im, kParts,
                            {{.code = 0x8900, .size = 0x0202, .hp = 0x7FFF, .speed = 8, .w28 = 0x0005},
                             {.code = 0x8910, .size = 0x0202, .hp = 0x7FFF}});
    // Three frames: the second (body frame 0x8904) fires, the third (shadow
    // 0x89C4) ends the sequence.
    im.words(kAnim, {0x8900, 0x8910, 0x0202, 0x8920, 0x8904, 0x8914, 0x0202, 0x8924, 0x8908, 0x8918, 0x0202, 0x89C4});
}

}  // namespace synthetic
