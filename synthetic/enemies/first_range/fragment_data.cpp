#include "synthetic/enemies/first_range/fragment_data.h"

#include "game/library/pool_records.h"

namespace synthetic {
namespace {

constexpr uint32_t kAnimSlow = 0x04A142, kAnimFast = 0x04A160;
constexpr uint32_t kDrawMain = 0x04A0E4, kDrawStagedD0 = 0x04A10E;
constexpr uint32_t kBehaviourSlots = 19;  // 4-byte slots up to the draw table
constexpr uint32_t kTemplate = 0x04A3F2;  // behind the template pointers

}  // namespace

void write_fragment_data(Image& im) {
    // Behaviour by word +16: the pieces step their frames, the slow way
    // on even slots and the fast way on odd ones.
    for (uint32_t k = 0; k < kBehaviourSlots; ++k)
        im.bra_w(game::rom_fragment_behaviour_table + 4 * k, k % 2 == 0 ? kAnimSlow : kAnimFast);
    // Draw slots by attribute bits 4-5: main list, main list, the staged
    // list at 0x40A000; the fourth slot is the staged-list routine itself.
    im.bra_w(game::rom_fragment_draw_table, kDrawMain);
    im.bra_w(game::rom_fragment_draw_table + 4, kDrawMain);
    im.bra_w(game::rom_fragment_draw_table + 8, kDrawStagedD0);
    for (uint32_t k = 0; k < 8; ++k) im.lng(game::rom_fragment_cycle_table + 4 * k, 0x00000008);
    // Every kind: centred, colour 0x20, frames 0x8040-0x8047, one tile.
    for (uint32_t k = 0; k < 8; ++k) im.lng(game::rom_fragment_templates + 4 * k, kTemplate);
    im.words(kTemplate, {0xFF80, 0xFF80, 0x2000, 0x8040, 0x0101, 0x0007});
}

}  // namespace synthetic
