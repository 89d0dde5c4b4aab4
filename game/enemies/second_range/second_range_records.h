// Work-RAM words, ROM tables and constants shared by the enemy types of the
// second range. Each type's own fields, ROM blocks and constants are named
// in its file; the steps the types share are in game/enemies/enemy_steps.h.
#pragma once

#include "game/enemies/first_range/first_range_records.h"

namespace game {

inline constexpr uint32_t ram_difficulty = 0x102556;          // word: its low byte is the difficulty
inline constexpr uint32_t ram_difficulty_excess2 = 0x10255C;  // word: 2 x (difficulty - 32) above 31, else 0

// Muzzle tables two types each share: 32 longs by turret frame offset.
inline constexpr uint32_t rom_enemy_14c36_muzzles = 0x01518E;
inline constexpr uint32_t rom_enemy_171d4_muzzles = 0x017790;

namespace enemy {
inline constexpr uint8_t colour_normal_24 = 0x24;
inline constexpr uint8_t colour_normal_22 = 0x22;
inline constexpr uint8_t colour_flip_19 = 0x19;  // 0x24 ^ 0x19 = 0x3D
inline constexpr uint8_t colour_flip_1f = 0x1F;  // 0x22 ^ 0x1F = 0x3D
inline constexpr uint32_t stopped = 0x3F;        // direction bytes above this: the movement script stopped
}  // namespace enemy

// ---- The small craft, the twin-burst gunship and the layered fortress ----
inline constexpr uint32_t ram_difficulty_quarter_word = 0x10255A;  // word: its low byte is a quarter of the difficulty

}  // namespace game
