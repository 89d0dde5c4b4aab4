#include "synthetic/enemies/first_range/winged_gunship_data.h"

#include "synthetic/enemies/first_range/enemy_parts.h"

namespace synthetic {
namespace {

constexpr uint32_t kCount = 0x00F39E, kWork = 0x00F3EE, kParts = 0x00F404;
constexpr uint32_t kDeploy = 0x00FA0A;  // {wing offset A, wing offset B} by index

}  // namespace

void write_winged_gunship_data(Image& im) {
    im.word(kCount, 2);  // hull and two wings
    // Not entered; the first volley at once, 192 frames between bursts; wings
    // folded; 6 hit points; rotor code; deploy from index 4, a step every
    // 9 frames; bursts of two volleys; no hit absorbed.
    im.words(kWork, {0x0000, 0x00C0, 0x0080, 0x0100, 6, 0x860C, 0x0000, 0x0004, 0x0008, 0x0101, 0x0000});
    // The hull armed from the start (byte +31), its rotor stepping every
    // 4 frames; speed 8. Damage goes into the shared hit points.
    write_first_range_parts(im, kParts,
                            {{.code = 0x85C0, .size = 0x0404, .hp = 0x7FFF, .speed = 8, .w28 = 0x0003, .w30 = 0x0001},
                             {.code = 0x85F0, .size = 0x0202, .hp = 0x7FFF},
                             {.code = 0x85F0, .size = 0x0202, .hp = 0x7FFF}});
    // Index 4 half out, index 0 fully out.
    im.longs(kDeploy, {0x01000200, 0x00C00180});
}

}  // namespace synthetic
