#include "synthetic/enemies/second_range/banking_gunship_data.h"

#include "synthetic/enemies/second_range/part_template.h"

namespace synthetic {
namespace {

constexpr uint32_t kCountWord = 0x017DA8;
constexpr uint32_t kHitPoints = 0x017E20, kWork = 0x017E2A, kParts = 0x017E4A;
constexpr uint32_t kCycle = 0x0182D0;
constexpr uint32_t kFlames = 0x018526, kRolloutHigh = 0x018562, kRolloutLow = 0x01859E;

}  // namespace

void write_banking_gunship_data(Image& im) {
    im.word(kCountWord, 1);  // two parts
    // Hit points by stage number 1, 2 and 3 on (the first stage sets its
    // own).
    im.words(kHitPoints, {0x0004, 0x0004, 0x0006, 0x0006});
    // The gun after 0x40 frames, then every 0x71 (16 fewer each from the
    // second stage on, 48 at most), from code 0xA7C0 and offset 14, its
    // cycle stepping every 4 frames, two volleys; the small flame from
    // 0xA7D7; banking every 8 frames from level; the turret (code 0xA577)
    // turning every 4 frames and fanning every 0x61, first after 0x40.
    im.words(kWork, {0x0000, 0x4070, 0xA7C0, 0x0101, 0x0002, 0x000E, 0x0003, 0xA7D7, 0x0007, 0x0004, 0x0000, 0x0000,
                     0xA577, 0x0303, 0x4060, 0x0000});
    // The body (four tiles square), then the record of its flames: the
    // large flame's code in word +6; neither drawn as a part nor hit.
    const uint32_t at = write_second_range_part(im, kParts, {.attr = 0x2200, .code = 0x9500, .size = 0x0404});
    write_second_range_part(
        im, at, {.state = 0x8000, .offset_a = 0xA7DD, .attr = 0, .code = 0, .size = 0, .box = {0, 0, 0, 0}});
    // Eight gun frames; the one at offset 12 (the second shown) starts the
    // volleys.
    for (uint32_t i = 0; i < 8; ++i) im.word(kCycle + 2 * i, static_cast<uint16_t>(0xA7C0 + i));
    im.word(kCycle + 12, 0xA7CB);
    // The four large flames by bank index, and in the two roll-outs: 16
    // pixels behind the body, two pairs 4 and 12 pixels aside, the pairs
    // closer together the more it banks.
    for (uint32_t table : {kFlames, kRolloutHigh, kRolloutLow}) {
        for (uint32_t e = 0; e < 5; ++e) {
            const uint16_t near = static_cast<uint16_t>(0x0100 + 0x0010 * e);
            const uint16_t far = static_cast<uint16_t>(0x0300 - 0x0010 * e);
            im.words(table + 12 * e,
                     {0x0400, static_cast<uint16_t>(0 - near), near, 0x0400, static_cast<uint16_t>(0 - far), far});
        }
    }
}

}  // namespace synthetic
