// The large enemy on tile layer 2 in the synthetic program: its entry in
// the object-type table, the stage that starts it, and the made-up program
// ROM data its routines read (task and part templates, flight targets,
// smoke, blast and effect lists, palette descriptors, the branch tables of
// its parts' state machines and its guns' facing records).
#pragma once

#include <span>

#include "synthetic/enemies/placed_types.h"
#include "synthetic/image.h"

namespace synthetic {

inline constexpr uint8_t kLayer2EnemyType = 0x7A;

std::span<const PlacedType> layer2_enemy_types();
void write_layer2_enemy_types(Image& im);

}  // namespace synthetic
