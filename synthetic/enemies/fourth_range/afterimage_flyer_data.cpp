#include "synthetic/enemies/fourth_range/fourth_range_data.h"

namespace synthetic {
namespace {

constexpr uint32_t kColours = 0x036A72, kWork = 0x036B9C, kParts = 0x036BB4, kEdgeSlots = 0x036F90;
constexpr uint32_t kPoses[4] = {0x036FDC, 0x03703C, 0x03709C, 0x037120};
constexpr uint32_t kPoseEntries[4] = {16, 16, 22, 22};

}  // namespace

void write_afterimage_flyer_data(Image& im) {
    // Both forms: the body and two trail records.
    im.word(0x036A84, 2);
    im.word(0x037224, 2);
    for (uint32_t s = 0; s < 6; ++s) im.word(kColours + 2 * s, 0x2A05);  // colour 0x2A, flash mask 5
    // Three legs with turning, a turn every 2 frames by +1.
    im.words(kWork, {0, 0, 0x0003, 0, 0, 0x0202, 0, 0, 0, 0, 1});
    // The body: shootable, speed 8 (the leg's poses slow it); the trail
    // records short entries, never drawn of their own.
    uint32_t at = write_part_entries(
        im, kParts,
        {{.attr = 0x2A00, .code = 0x8800, .box = {0x0400, 0x0400, 0x0400, 0x0400}, .hp = 0x0010, .speed = 0x08}});
    for (int k = 0; k < 2; ++k) at = im.words(at, {0x0000, 0, 0, 0, 0, 0, 0, 0});
    const uint32_t tests[4] = {0x036FA0, 0x036FB0, 0x036FBE, 0x036FCE};
    for (uint32_t k = 0; k < 4; ++k) im.bra_w(kEdgeSlots + 4 * k, tests[k]);
    // Poses: a picture per entry, held 3 frames; every fourth sets speed 4.
    for (uint32_t t = 0; t < 4; ++t)
        for (uint32_t e = 0; e < kPoseEntries[t]; ++e)
            im.words(kPoses[t] + 6 * e,
                     {static_cast<uint16_t>(0x8800 + 0x20 * t + e), 3, static_cast<uint16_t>(e % 4 == 0 ? 4 : 0)});
}

}  // namespace synthetic
