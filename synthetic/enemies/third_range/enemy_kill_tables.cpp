#include "synthetic/enemies/third_range/enemy_kill_tables.h"

#include "game/library/pool_records.h"
#include "game/library/records.h"

namespace synthetic {
namespace {

constexpr uint32_t kFragmentBehaviours = 19;  // BRA slots from rom_fragment_behaviour_table
constexpr uint32_t kFragmentAnimSlow = 0x04A142;
// The draw slots by attribute bits 4-5: main list, staged list 0x40A000,
// main list, staged list 0x40D000.
constexpr uint32_t kFragmentDraws[4] = {0x04A0E4, 0x04A10E, 0x04A0E4, 0x04A0D4};
constexpr uint32_t kFragmentTemplate = game::rom_fragment_templates + 32;  // behind its 8 pointers
// Explosion kinds 4-28 by kind & 0x3C (kind 0 is drawn inline): the
// nine-step cycle drawn by the kind's list.
constexpr uint32_t kExplosionCycle = 0x049C34;
constexpr uint32_t kExplosionTemplate = game::rom_explosion_templates + 32;
constexpr uint32_t kNoSlot = 0x01E6F0;  // an RTS (the segmented enemy's spark type uses it too)
constexpr uint8_t kEffectTypes[2] = {0x18, 0x75};

}  // namespace

void write_enemy_kill_tables(Image& im) {
    for (uint32_t s = 0; s < kFragmentBehaviours; ++s)
        im.bra_w(game::rom_fragment_behaviour_table + 4 * s, kFragmentAnimSlow);
    for (uint32_t s = 0; s < 4; ++s) im.bra_w(game::rom_fragment_draw_table + 4 * s, kFragmentDraws[s]);
    // Every kind one 16 x 16 piece: offsets, attribute and code, size, and
    // no further frames to pick from.
    for (uint32_t k = 0; k < 8; ++k) im.lng(game::rom_fragment_templates + 4 * k, kFragmentTemplate);
    im.longs(kFragmentTemplate, {0xFF80FF80, 0x20008101});
    im.words(kFragmentTemplate + 8, {0x0101, 0x0000});
    for (uint32_t s = 1; s < 8; ++s) im.bra_w(game::rom_explosion_handlers + 4 * s, kExplosionCycle);
    // Every kind: offsets, attribute, size, then its first code and timer.
    for (uint32_t k = 0; k < 8; ++k) im.lng(game::rom_explosion_templates + 4 * k, kExplosionTemplate);
    im.lng(kExplosionTemplate, 0xFF80FF80);
    im.words(kExplosionTemplate + 4, {0x2000, 0x0101});
    im.lng(kExplosionTemplate + 8, 0x81010000);
    for (uint8_t t : kEffectTypes) {
        im.lng(game::rom_object_type_table + 8u * t, kNoSlot);
        im.lng(game::rom_object_type_table + 8u * t + 4, kNoSlot);
    }
}

}  // namespace synthetic
