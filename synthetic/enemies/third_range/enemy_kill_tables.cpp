#include "synthetic/enemies/third_range/enemy_kill_tables.h"

#include "game/library/pool_records.h"
#include "game/library/records.h"

namespace synthetic {
namespace {

constexpr uint32_t kExplosionTemplate = game::rom_explosion_templates + 32;  // behind its 8 pointers
constexpr uint32_t kNoSlot = 0x01E6F0;  // an RTS (the segmented enemy's spark type uses it too)
constexpr uint8_t kEffectTypes[2] = {0x18, 0x75};

}  // namespace

void write_enemy_kill_tables(Image& im) {
    // Every explosion kind: a one-tile piece centred on its point, colour
    // 0x20, size, then its first code and timer.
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
