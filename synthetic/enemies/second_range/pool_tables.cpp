#include "synthetic/enemies/second_range/pool_tables.h"

#include "game/library/pool_records.h"

namespace synthetic {
namespace {

// The explosion handler slots of kind groups 0x04-0x1C, and the handler
// that cycles the frames as kind 0 does.
constexpr uint32_t kExplosionGroups = 7;
constexpr uint32_t kExplosionCycle = 0x049C34;

}  // namespace

void write_pool_tables(Image& im) {
    // Every explosion kind cycles its frames.
    for (uint32_t g = 1; g <= kExplosionGroups; ++g) im.bra_w(game::rom_explosion_handlers + 4 * g, kExplosionCycle);
}

}  // namespace synthetic
