#include "synthetic/enemies/second_range/palette_script_object_data.h"

#include "synthetic/enemies/second_range/part_template.h"

namespace synthetic {
namespace {

constexpr uint32_t kCountWord = 0x0169EE;
constexpr uint32_t kParts = 0x0169FC;
// The step list and its colours, in the spare bytes behind the object's
// code.
constexpr uint32_t kSteps = 0x016A50;
constexpr uint32_t kColours = 0x016A7C;  // three lists of 8 colours
constexpr uint32_t kStepCount = 3;

}  // namespace

void write_palette_script_object_data(Image& im) {
    im.word(kCountWord, 0);  // one part
    // The first step after 9 frames, then every 0x11; three steps.
    im.words(kParts, {0x8000, 0x0810, static_cast<uint16_t>(kStepCount - 1), kSteps >> 16, kSteps & 0xFFFF, 0, 0, 0, 0,
                      0, 0, 0, 0, 0});
    // Each step fades the first 8 colours of palette line 0x20 toward a
    // grey, lighter step by step (the object takes 3 off each component).
    for (uint32_t k = 0; k < kStepCount; ++k) {
        const uint32_t at = kSteps + 14 * k;
        const uint32_t colours = kColours + 16 * k;
        im.words(at, {1, 0x0400, 0, 7});
        im.lng(at + 8, colours);
        im.word(at + 12, 7);
        const uint16_t level = static_cast<uint16_t>(16 + 6 * k);
        for (uint32_t i = 0; i < 8; ++i)
            im.word(colours + 2 * i, static_cast<uint16_t>(level << 10 | level << 5 | level));
    }
}

}  // namespace synthetic
