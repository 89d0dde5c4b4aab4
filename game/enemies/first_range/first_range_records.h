// Work-RAM words, ROM tables and record fields shared by the enemy types of
// the first range (the object-type table area up to the large five-part
// enemy), and the enemy fields and constants of every range that the shared
// steps (game/enemies/enemy_steps.h) use. Each type's own work fields and
// ROM blocks are named in its file.
#pragma once

#include <cstdint>

#include "game/library/records.h"

namespace game {

// ---- Work RAM read by the enemy types --------------------------------------

inline constexpr uint32_t ram_enemy_inhibit = 0x10DC5E;     // word: non-zero = guarded types free themselves
inline constexpr uint32_t ram_encounter_10DC50 = 0x10DC50;  // word: a large gunship is on screen
inline constexpr uint32_t ram_gauge_index_add = 0x10DC70;   // word added to both gauge indexes
inline constexpr uint32_t ram_difficulty_half = 0x102559;   // byte: half of it

// ---- Fields of enemy tasks and parts common to every range ------------------

namespace enemy {
inline constexpr uint32_t seen = 0x16;         /* task +0x16 word: 1 once the part was inside its view */
inline constexpr uint32_t work = 0x16;         /* task +0x16: start of the work block copied at init */
inline constexpr uint32_t template_end = 0x36; /* task +0x36 long: end of the part template */

inline constexpr uint32_t colour = 0x0A;     /* part +0x0A byte: colour (high byte of the attribute) */
inline constexpr uint32_t hit_mask = 0x1E;   // hit flags of part byte +0
inline constexpr uint32_t hit_clear = 0xE1;  // clears them
inline constexpr uint8_t colour_normal = 0x20;
inline constexpr uint8_t colour_low = 0x1E;  // the low-hit-point blink
inline constexpr uint8_t colour_flash = 0x3D;
inline constexpr uint8_t colour_flip = 0x1D;     // normal ^ flip = flash
inline constexpr uint32_t blink_frames = 0x0E;   // of ram_frame_counter: blink when these bits are 0
inline constexpr uint32_t dying_bit = 7;         // of part byte +1
inline constexpr uint16_t word_dying = 0x8080;   // part word +0: in use and dying (a wreck)
inline constexpr uint16_t damage_full = 0x7FFF;  // damage word of a part sharing a hit-point pool
inline constexpr uint32_t frame_mask = 0x7C;     // ((direction + 1) * 2) & 0x7C: a turret frame offset
inline constexpr uint16_t late_stage_id = 2;     // stage ids from here on give an early first shot
inline constexpr uint8_t late_stage_first_shot = 9;
}  // namespace enemy

// Program-ROM tables several enemy types share. The turret family's tables,
// by an even direction index k (4 x the turret frame): the muzzle long
// {axis A, axis B} at + 2k, the gun sprite's offset words at + 2k.
inline constexpr uint32_t rom_enemy_group2_muzzles = 0x00F124;
inline constexpr uint32_t rom_enemy_group2_turret_offsets = 0x00F1A4;
inline constexpr uint32_t rom_enemy_13de0_muzzles = 0x014582;  // 32 longs by the turret frame offset

// The debris effect most types spawn (effect type 0x18) and its parameter.
inline constexpr uint32_t effect_debris = 0x00180000;
inline constexpr uint32_t effect_debris_1 = 0x00180001;

}  // namespace game
