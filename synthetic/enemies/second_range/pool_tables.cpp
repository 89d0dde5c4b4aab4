#include "synthetic/enemies/second_range/pool_tables.h"

#include "game/library/pool_records.h"

namespace synthetic {
namespace {

constexpr uint32_t kBehaviourSlots = 19;  // up to the draw slots
constexpr uint32_t kAnimSlow = 0x04A142;  // fragment_anim_slow
constexpr uint32_t kDrawMain = 0x04A0E4, kDrawStagedD0 = 0x04A10E;
// The one piece template, in spare bytes behind the palette-script
// object's code.
constexpr uint32_t kTemplate = 0x016AB0;
// The explosion handler slots of kind groups 0x04-0x1C, and the handler
// that cycles the frames as kind 0 does.
constexpr uint32_t kExplosionGroups = 7;
constexpr uint32_t kExplosionCycle = 0x049C34;

}  // namespace

void write_pool_tables(Image& im) {
    // Every behaviour steps the piece's frames slowly.
    for (uint32_t s = 0; s < kBehaviourSlots; ++s) im.bra_w(game::rom_fragment_behaviour_table + 4 * s, kAnimSlow);
    // Attribute bits 4-5: 0 and 2 the main list, 1 the staged list; the
    // fourth slot is fragment_draw_staged_d4's own entry.
    im.bra_w(game::rom_fragment_draw_table, kDrawMain);
    im.bra_w(game::rom_fragment_draw_table + 4, kDrawStagedD0);
    im.bra_w(game::rom_fragment_draw_table + 8, kDrawMain);
    // Every kind: a one-tile piece centred on its point, colour 0x20, from
    // frame 0x8101 over 16 frames.
    im.words(kTemplate, {0xFF80, 0xFF80, 0x2000, 0x8101, 0x0101, 0x0010});
    for (uint32_t k = 0; k < 8; ++k) im.lng(game::rom_fragment_templates + 4 * k, kTemplate);
    // Every explosion kind cycles its frames.
    for (uint32_t g = 1; g <= kExplosionGroups; ++g) im.bra_w(game::rom_explosion_handlers + 4 * g, kExplosionCycle);
}

}  // namespace synthetic
