#include "synthetic/enemies/first_range/walker_data.h"

#include "synthetic/enemies/first_range/enemy_parts.h"

namespace synthetic {
namespace {

constexpr uint32_t kCount = 0x00DCEC, kWork = 0x00DD4E, kParts = 0x00DD5E;
constexpr uint32_t kGunOffsets = 0x00DF72, kGunFrames = 0x00DF8A;  // 12 words each
constexpr uint32_t kFrames = 0x00DFA2, kFramesB = 0x00DFBA;
constexpr uint16_t kFiringFrame = 0x85BD;

}  // namespace

void write_walker_data(Image& im) {
    im.word(kCount, 0);
    // Not entered; a gun cycle after 16 frames, 96 between cycles; walk
    // and gun from index 22; a gun step every 4 frames; bursts of two.
    im.words(kWork, {0x0000, 0x1060, 0x0016, 0x0000, 0x85B0, 0x0016, 0x0003, 0x0101});
    write_first_range_parts(im, kParts, {{.code = 0x8580, .size = 0x0202, .hp = 1, .speed = 8}});
    // The gun rests at axis A 0; two of its twelve frames fire.
    for (uint32_t k = 0; k < 12; ++k) {
        im.word(kGunOffsets + 2 * k, 0);
        im.word(kGunFrames + 2 * k, k == 3 || k == 9 ? kFiringFrame : static_cast<uint16_t>(0x85B0 + k));
        im.word(kFrames + 2 * k, static_cast<uint16_t>(0x8580 + 4 * k));
        im.word(kFramesB + 2 * k, static_cast<uint16_t>(0x8590 + 4 * k));
    }
}

}  // namespace synthetic
