#include "synthetic/enemies/second_range/bullet_tables.h"

#include "game/library/bullet_records.h"

namespace synthetic {
namespace {

constexpr uint32_t kTemplates = 64;
constexpr uint32_t kInitSlots = 49;        // up to the code behind the table
constexpr uint32_t kInitBlink = 0x04CFBA;  // bullet_init_blink
// The one bullet template, in spare bytes behind the palette-script
// object's code.
constexpr uint32_t kTemplate = 0x016AC0;
// The bullet velocity's octant fix-ups in the order of the library's own
// octant slots: as is, swapped, swapped with A negated, A negated, both
// negated, swapped and both negated, A negated then swapped, B negated.
constexpr uint32_t kFixups[8] = {0x04D77C, 0x04D77A, 0x04D77E, 0x04D780, 0x04D786, 0x04D784, 0x04D778, 0x04D788};

}  // namespace

void write_bullet_tables(Image& im) {
    // Every bullet type: live and waiting for its init, kind 0; centred on
    // its point, colour 0x20, one tile; speed 16, two pixels a frame.
    im.words(kTemplate, {0x8100, 0xFF80, 0xFF80, 0x2000, 0x9701, 0x0101, 0x0010});
    for (uint32_t k = 0; k < kTemplates; ++k) im.lng(game::rom_bullet_templates + 4 * k, kTemplate);
    // Every kind blinks through its four codes from its launch point.
    for (uint32_t k = 0; k < kInitSlots; ++k) im.bra_w(game::rom_bullet_init_branches + 4 * k, kInitBlink);
    for (uint32_t e = 0; e < 32; ++e) im.words(game::rom_bullet_launch_offsets + 8 * e, {0, 0, 0, 0x9701});
    // The velocity: the step vector of the angle within its octant (as the
    // library's own direction offsets lay them out), turned into its octant
    // by the fix-ups, for 64-step and 256-step directions alike.
    for (uint32_t a = 0; a < 256; ++a)
        im.word(game::rom_bullet_dir_offsets + 2 * a, static_cast<uint16_t>(8 * (a & 31)));
    for (uint32_t n = 0; n < 8; ++n) {
        im.bra_w(game::rom_bullet_octant_branches + 8 * n, kFixups[n]);
        im.bra_w(game::rom_bullet_octant256_branches + 8 * n, kFixups[n]);
    }
}

}  // namespace synthetic
