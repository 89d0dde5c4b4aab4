// Work-RAM words, ROM tables and record fields shared by the enemy types of
// the third range: the encounter words through which the segmented enemy
// commands its escorts and shares its hit points, and the tables and part
// fields both segmented enemies read. Each type's own fields are named in
// its file.
#pragma once

#include <cstdint>

#include "game/enemies/first_range/first_range_records.h"
#include "game/library/palette_records.h"
#include "game/library/records.h"

namespace game {

// ---- Segmented enemy encounter ---------------------------------------------

// The encounter words of the segmented enemy and its escorts. 0x10DC50 (the
// escorts' fire state) is ram_encounter_10DC50 and 0x10DC5E (the level) is
// ram_enemy_inhibit, both in first_range_records.h.
// Other encounters give some of the same words other names: the encounter
// that runs gives the words their meaning.
// Words: non-zero = the orbiting escorts leave; = they only orbit.
inline constexpr uint32_t ram_escort_retreat = 0x10DC4C;  // over ram_encounter_10DC4C, over ram_encounter_tile_battery
inline constexpr uint32_t ram_escort_hold = 0x10DC4E;     // over ram_encounter_sprite_battery
inline constexpr uint32_t ram_escorts_alive = 0x10DC52;   // word
inline constexpr uint32_t ram_escort_close = 0x10DC54;    // word: close request of the open fire state
inline constexpr uint32_t ram_chain_origin = 0x10DC56;    // byte: chain index of the last escort shot down
inline constexpr uint32_t ram_creator_destroyed = 0x10DC57;   // byte: non-zero = every escort dies
inline constexpr uint32_t ram_shared_hit_points = 0x10DC58;   // long: hit points shared by both segmented enemies
inline constexpr uint32_t ram_escort_hit_points = 0x10DC5C;   // word: shared by the escorts
inline constexpr uint32_t ram_kill_hit_flags = 0x10DC60;      // word: hit flags of the hit that ended a phase
inline constexpr uint32_t ram_kill_class = 0x10DC62;          // byte: the head's class byte at that hit
inline constexpr uint32_t ram_bullet_speed_level = 0x10DC64;  // word: added to the escorts' bullet speed
inline constexpr uint32_t ram_fan_jitter_shift = 0x10DC66;    // word: shift of the volley fans' jitter

// ---- ROM tables both segmented enemies read ---------------------------------

inline constexpr uint32_t rom_enemy_01BF38_motion = 0x01CC80;          // 4 branch slots by motion selector
inline constexpr uint32_t rom_enemy_01E9C2_orbit_hp = 0x01F2E0;        // word per stage number: escort hit points
inline constexpr uint32_t rom_enemy_01BF38_turn_minus = 0x01D39A;      // 26 x {word frame, word duration}
inline constexpr uint32_t rom_enemy_01BF38_turn_plus = 0x01D402;       // 26 x {word frame, word duration}
inline constexpr uint32_t rom_enemy_01BF38_volley_steps = 0x01D46A;    // 18 words
inline constexpr uint32_t rom_enemy_01BF38_spread_steps = 0x01D48E;    // 41 words
inline constexpr uint32_t rom_enemy_01BF38_advance_steps = 0x01D4E0;   // 31 words
inline constexpr uint32_t rom_enemy_01BF38_phase_steps = 0x01D51E;     // 30 words
inline constexpr uint32_t rom_enemy_01BF38_spread_origins = 0x01D55A;  // 25 x {offset B, offset A, direction}
inline constexpr uint32_t rom_enemy_01BF38_fan_dirs = 0x01E8B2;        // 24 words
inline constexpr uint32_t rom_enemy_01BF38_glow_attrs = 0x01DAA6;      // 32 bytes by direction / 2
inline constexpr uint32_t rom_enemy_01BF38_glow_codes = 0x01DC0A;      // 32 words by even direction
inline constexpr uint32_t rom_enemy_01BF38_glow_octants = 0x01DC5E;    // 8 branch slots of 8 bytes
inline constexpr uint32_t rom_enemy_01BF38_glow_sprites = 0x01DC9A;    // 45 branch slots of 4 bytes

// ---- ROM blocks of the segmented enemy ------------------------------------

inline constexpr uint32_t rom_enemy_01BF38_hp_records = 0x01C1BC;  // long per stage number -> {hp, per piece} pairs
inline constexpr uint32_t rom_enemy_01BF38_task = 0x01C228;        // 30 bytes to task +22..+51
inline constexpr uint32_t rom_enemy_01BF38_parts = 0x01C246;       // 25 part templates
inline constexpr uint32_t rom_enemy_01BF38_states = 0x01CD18;      // 8 branch slots by state word
inline constexpr uint32_t rom_enemy_01BF38_palette_restore = 0x01E6F8;
inline constexpr uint32_t rom_enemy_01BF38_palette_red = 0x01E714;
inline constexpr uint32_t rom_enemy_01BF38_palette_death = 0x01E724;

// ---- Fields of both segmented enemies -------------------------------------

// Task fields (A5) and fields of the work records, as offsets from the head
// (A6; part k at A6 + 32 k).
namespace segmented {
inline constexpr uint32_t hold = 0x18;             /* task +0x18 word: movement hold */
inline constexpr uint32_t state = 0x1A;            /* task +0x1A word: state, offset into the state table */
inline constexpr uint32_t volley_step = 0x1C;      /* task +0x1C word: 0x22 down to 0 by 2 */
inline constexpr uint32_t spread_step = 0x1E;      /* task +0x1E word: 0x50 down to 0 by 2 */
inline constexpr uint32_t entered = 0x20;          /* task +0x20 byte: bit per attack state entered */
inline constexpr uint32_t advance_step = 0x22;     /* task +0x22 word: 0x3C down to 0 by 2 */
inline constexpr uint32_t hittable_in = 0x24;      /* task +0x24 word: head byte +0 := 0xE0 when it runs out */
inline constexpr uint32_t phase_step = 0x26;       /* task +0x26 word: 0x3A down to 0 by 2 */
inline constexpr uint32_t step_timer = 0x28;       /* task +0x28 word */
inline constexpr uint32_t hit_points = 0x2E;       /* task +0x2E long: signed */
inline constexpr uint32_t template_end = 0x36;     /* task +0x36 long */
inline constexpr uint32_t turn_timer = 0x1C;       /* head +0x1C word: head-turn step timer */
inline constexpr uint32_t glow_flag = 0x26;        /* part 1 +6 byte; +7 its countdown */
inline constexpr uint32_t glow_count = 0x27;       /* part 1 +7 byte */
inline constexpr uint32_t advance_flag = 0x2C;     /* part 1 +12 byte; +13 its countdown */
inline constexpr uint32_t advance_count = 0x2D;    /* part 1 +13 byte */
inline constexpr uint32_t point_a = 0x30;          /* part 1 +16 word: random point for the motion */
inline constexpr uint32_t point_b = 0x32;          /* part 1 +18 word */
inline constexpr uint32_t turn_sign = 0x38;        /* part 1 +24 word: +1 or -1 */
inline constexpr uint32_t turn_request = 0x3A;     /* part 1 +26 word: set by the motion routines */
inline constexpr uint32_t particles = 0x42;        /* part 2 +2: 7 particles of 4 bytes, part 3's at +0x62 */
inline constexpr uint32_t particle_records = 0x5E; /* part 2 +30 word: particle records - 1 */
inline constexpr uint32_t fire_countdown = 0x8A;   /* part 4 +10 byte; +11 its reload */
inline constexpr uint32_t fire_reload = 0x8B;      /* part 4 +11 byte */
inline constexpr uint32_t overlay_timer = 0x8C;    /* part 4 +12 word */
inline constexpr uint32_t overlay_code = 0x8E;     /* part 4 +14 word */
inline constexpr uint32_t overlay_a = 0x90;        /* part 4 +16 word */
inline constexpr uint32_t overlay_b = 0x92;        /* part 4 +18 word */
inline constexpr uint32_t spread_at = 0x96;        /* part 4 +22 word: spread origin offset, negative = none */
inline constexpr uint32_t fan_at = 0x98;           /* part 4 +24 word: fan direction offset */
inline constexpr uint32_t attack_in = 0x9A;        /* part 4 +26 word: attack countdown */
inline constexpr uint32_t slow_count = 0x9E;       /* part 4 +30 byte: deceleration countdown; +31 reload */
inline constexpr uint32_t slow_reload = 0x9F;      /* part 4 +31 byte */
inline constexpr uint32_t positions = 0xA2;        /* part 5 +2: the position history, 7 longs per record */
inline constexpr uint32_t previous_state = 0xFE;   /* part 7 +30 word */
inline constexpr uint32_t motion = 0x15E;          /* part 10 +30 word: motion selector 0, 4, 8, 12 */
inline constexpr uint32_t volley_repeats = 0x196;  /* part 12 +22 byte */
inline constexpr uint32_t turn_at = 0x1A6;         /* part 13 +6 word: head-turn table offset; +8 cleared with it */
inline constexpr uint32_t burst_direction = 0x1AA; /* part 13 +10 byte */
inline constexpr uint32_t frames = 0x1E2;          /* part 15 +2: the frame history, 15 words per record */

inline constexpr uint16_t idle_frame = 0xC584;
inline constexpr uint32_t idle_frames = 0xC584C584;  // two history entries at once
}  // namespace segmented

// ---- Large enemy on tile layer 2 --------------------------------------------

// Its gun part is always part 20 of the first record of part pool B: the
// pods' damage is written there at these fixed addresses.
inline constexpr uint32_t ram_layer2_gun_flags = 0x10511C;  // byte: hit flags of the gun part
inline constexpr uint32_t ram_layer2_gun_hit_points =
    0x105134;                                           // word: the gun part's hit points, the damage collector
inline constexpr uint32_t ram_layer2_tiles = 0x700000;  // over layer2_tile_map: the tile map of layer 2

// Task fields (A5) and fields of part 0 (A6) and of the records after it.
namespace layer2_enemy {
inline constexpr uint32_t hit_points = 0x16;        /* task +0x16 long: the whole enemy's, mirrored into the gauge */
inline constexpr uint32_t shadow_growth = 0x30;     /* task +0x30 word */
inline constexpr uint32_t enable_bits = 0x34;       /* task +0x34 byte: the pattern's weapons; 0 = pause */
inline constexpr uint32_t phase_flags = 0x35;       /* task +0x35 byte: bit 5 shadow counted, 6 shadows on, 7 roaming */
inline constexpr uint32_t attached = 0x36;          /* task +0x36 long: attached-object list keyed by hit points */
inline constexpr uint32_t form = 0x08;              /* part 0 +0x08 byte: 0 first form, else second */
inline constexpr uint32_t pattern_index = 0x0A;     /* part 0 +0x0A word: offset into the pattern table, steps of 4 */
inline constexpr uint32_t pattern_countdown = 0x1C; /* part 0 +0x1C word: frames left of a pattern or pause */
inline constexpr uint32_t delay_line = 0x34;        /* part 1 +20: three longs, the body position 1-3 frames ago */

inline constexpr uint32_t shadow_counted_bit = 5;
inline constexpr uint32_t shadows_bit = 6;
inline constexpr uint8_t on_layer2 = 0x01;  // of ram_stage_obj_flags
}  // namespace layer2_enemy

// ---- Large enemy on tile layer 2: per-frame routine ------------------------

// Word: non-zero = the entry flight's smoke comes on every third frame
// count instead of every fifth.
inline constexpr uint32_t ram_layer2_smoke_rate = 0x10DC4E;  // over ram_escort_hold, over ram_encounter_sprite_battery

}  // namespace game
