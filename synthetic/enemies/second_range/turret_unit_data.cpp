#include "synthetic/enemies/second_range/turret_unit_data.h"

#include "synthetic/enemies/second_range/part_template.h"

namespace synthetic {
namespace {

constexpr uint32_t kCountWords[] = {0x016AD4, 0x016E54};  // the unit and its stick-driven twin
constexpr uint32_t kWork = 0x016B74, kParts = 0x016B80;   // both types
constexpr uint32_t kMuzzles = 0x016DD4;

}  // namespace

void write_turret_unit_data(Image& im) {
    for (uint32_t count_word : kCountWords) im.word(count_word, 0);  // one part
    // Stopped, the turret fires at once and then after pauses of 0x21
    // frames, bursts of two; it walks from the first step.
    for (uint32_t i = 0; i < 4; ++i) im.byte(kWork + i, i == 3 ? 0x20 : 0x00);
    im.words(kWork + 4, {0x0000, 0x0000, 0x0000, 0x0101});
    // The walking animation steps every second frame.
    write_second_range_part(im, kParts, {.w28 = 0x0001});
    for (uint32_t i = 0; i < 32; ++i) im.lng(kMuzzles + 4 * i, 0xFE000000);  // 8 pixels ahead on axis A
}

}  // namespace synthetic
