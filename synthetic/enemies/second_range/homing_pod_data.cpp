#include "synthetic/enemies/second_range/homing_pod_data.h"

#include "synthetic/enemies/second_range/part_template.h"

namespace synthetic {
namespace {

constexpr uint32_t kCountWord = 0x0185DA;
constexpr uint32_t kWork = 0x01861A, kParts = 0x018626;

}  // namespace

void write_homing_pod_data(Image& im) {
    im.word(kCountWord, 0);  // one part
    // The first burst after 0x20 frames, then pauses of 0x41; bursts of
    // three; two steering shots.
    im.words(kWork, {0x0000, 0x2040, 0x0202, 0x0002, 0x0000, 0x0000});
    write_second_range_part(im, kParts, {.code = 0xD8F0});
}

}  // namespace synthetic
