#include "synthetic/enemies/fourth_range/fourth_range_data.h"

namespace synthetic {
namespace {

constexpr uint32_t kFlyingKinds = 0x02BD4E, kFlyingPictures = 0x02BD6E;
constexpr uint32_t kFlyingFlips = 0x02BD8E, kFlyingSets = 0x02BD9E;
constexpr uint32_t kFlyingKind = 0x02BDC0;       // the one kind record
constexpr uint32_t kFlyingDurations = 0x02BDD2;  // its durations after the first
constexpr uint32_t kFlyingCodes = 0x02BDE0;      // its code offsets by direction set

}  // namespace

void write_flying_sprite_data(Image& im) {
    // Every kind offset leads to one kind of eight
    // pictures four frames each, code step 1; every direction set to the
    // same code offset 0, no flips.
    for (uint32_t k = 0; k < 8; ++k) {
        im.lng(kFlyingKinds + 4 * k, kFlyingKind);
        im.lng(kFlyingPictures + 4 * k, kFlyingCodes);
    }
    for (uint32_t i = 0; i < 16; ++i) {
        im.byte(kFlyingFlips + i, 0);
        im.word(kFlyingSets + 2 * i, 0);
    }
    im.lng(kFlyingKind, 0xFC00FC00);
    im.words(kFlyingKind + 4, {0x6BDB, 0x0202, 4, 1, 0x6BE3});
    im.lng(kFlyingKind + 14, kFlyingDurations);
    im.words(kFlyingDurations, {4, 4, 4, 4, 4, 4, 4});
    im.word(kFlyingCodes, 0);
}

}  // namespace synthetic
