#include "synthetic/enemies/first_range/layer_fortress_data.h"

#include "synthetic/enemies/first_range/enemy_parts.h"

namespace synthetic {
namespace {

constexpr uint32_t kCount = 0x00FE9C, kHp = 0x00FF2C, kWork = 0x00FF32, kParts = 0x00FF4E;
constexpr uint32_t kBurstOffsets = 0x010134, kBurstOffsetsB = 0x010140;  // 3 position longs each
constexpr uint32_t kLayer1Offsets = 0x010414;                            // 10 signed words
constexpr uint32_t kLayer1Tiles = 0x010428;                              // 10 longs

}  // namespace

void write_layer_fortress_data(Image& im) {
    im.word(kCount, 0);
    // By stage number 0-2; later stage numbers read on into the work block
    // (its first word, 0), as the game's own layout has it.
    im.words(kHp, {4, 6, 8});
    // Gun 1: pause 60 then 200, index 20 stepping by 2, single shots;
    // gun 2 every 201 frames from index 10 stepping by 2; the first gap 2;
    // the layer-2 build-up from tile 0x500 at row 1, column 1; no debris.
    im.words(kWork, {0x0000, 0x3CC8, 20, 2, 0x0000, 0xC8C8, 10, 0x0000, 0x0002, 2, 0x0500, 0x0070, 0x0084, 0x0000});
    // Build timer 2, two blocks to build.
    write_first_range_parts(im, kParts,
                            {{.attr = 0x2100, .code = 0x8F00, .size = 0x0404, .hp = 4, .w28 = 2, .w30 = 2}});
    im.longs(kBurstOffsets, {0x01000000, 0x00000100, 0xFF00FF00});
    im.longs(kBurstOffsetsB, {0x00000100, 0x01000000, 0xFF000100});
    // The wreck's tile groups: two rows of five, 8 columns apart.
    im.words(kLayer1Offsets, {0x0100, 0x0108, 0x0110, 0x0118, 0x0120, 0x0200, 0x0208, 0x0210, 0x0218, 0x0220});
    for (uint32_t n = 0; n < 10; ++n) im.lng(kLayer1Tiles + 4 * n, 0x20000100 + 0x10 * n);
}

}  // namespace synthetic
