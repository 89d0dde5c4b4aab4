#include "game/library/pool_records.h"
#include "synthetic/enemies/fourth_range/fourth_range_data.h"

namespace synthetic {
namespace {

constexpr uint32_t kTemplates = 0x04A3F2;  // behind the template pointers
constexpr uint32_t kSlow = 0x04A142, kFast = 0x04A160, kLayer2 = 0x04A17E, kCycle = 0x04A1AA;
constexpr uint32_t kDrawMain = 0x04A0E4, kDrawStagedD0 = 0x04A10E;
constexpr uint32_t kBehaviourSlots = 19;  // up to the draw slots

}  // namespace

void write_fragment_tables(Image& im) {
    // The behaviour of each kind byte 0-7 (slot 6 is the timed one); the
    // slots up to the draw table step slowly.
    const uint32_t behaviours[8] = {kSlow, kFast, kLayer2, kCycle, kSlow, kFast, kSlow, kCycle};
    for (uint32_t k = 0; k < 8; ++k) im.bra_w(game::rom_fragment_behaviour_table + 4 * k, behaviours[k]);
    for (uint32_t k = 8; k < kBehaviourSlots; ++k) im.bra_w(game::rom_fragment_behaviour_table + 4 * k, kSlow);
    // Priority 0 and 2 to the main list, 1 to the first staged list; slot 3
    // is the second staged list's draw itself.
    im.bra_w(game::rom_fragment_draw_table, kDrawMain);
    im.bra_w(game::rom_fragment_draw_table + 4, kDrawStagedD0);
    im.bra_w(game::rom_fragment_draw_table + 8, kDrawMain);
    // Eight templates: a 16 x 16 piece from its own code on, eight frames.
    for (uint32_t k = 0; k < 8; ++k) {
        const uint32_t t = kTemplates + 12 * k;
        im.lng(game::rom_fragment_templates + 4 * k, t);
        im.words(t, {0xFC00, 0xFC00, 0x2000, static_cast<uint16_t>(0x8400 + 0x10 * k), 0x0202, 8});
        im.lng(game::rom_fragment_cycle_table + 4 * k,
               static_cast<uint32_t>(0x8400 + 0x10 * k) << 16 | (0x8408 + 0x10 * k));
    }
}

}  // namespace synthetic
