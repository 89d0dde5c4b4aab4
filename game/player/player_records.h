// The player side's records and addresses: the two player records, the shot
// lists and shot records, the debris lists, the player effect pool, the
// offset lists and beam (pair) records, and the work-RAM variables and
// program-ROM tables the ship, weapon and drawing code read.
//
// Offsets are byte offsets inside a record, widths as said; all 68000 data
// is big-endian.
#pragma once

#include <cstdint>

#include "game/library/palette_records.h"
#include "game/library/pool_records.h"
#include "game/library/records.h"

namespace game {

// ---- Player records ---------------------------------------------------------

// PlayerRecord (80 bytes). It begins with the object head, so the sprite
// appenders draw the ship directly.
namespace ship {
inline constexpr uint32_t size = 80;
inline constexpr uint32_t state = 0x00;         /* +0x00 word: bit 15 present; byte +0 bits below */
inline constexpr uint32_t flags1 = 0x01;        /* +0x01 byte: 0-1 frame state, 2 clear latch, 5 moved B, 7 last ship */
inline constexpr uint32_t pos_a = 0x02;         /* +0x02 word */
inline constexpr uint32_t pos_b = 0x04;         /* +0x04 word */
inline constexpr uint32_t offset_a = 0x06;      /* +0x06 word: sprite offset A, recoil */
inline constexpr uint32_t offset_b = 0x08;      /* +0x08 word */
inline constexpr uint32_t attr = 0x0A;          /* +0x0A byte: sprite attribute */
inline constexpr uint32_t attr_low = 0x0B;      /* +0x0B byte */
inline constexpr uint32_t code = 0x0C;          /* +0x0C word: sprite frame code */
inline constexpr uint32_t tiles = 0x0E;         /* +0x0E word: sprite size */
inline constexpr uint32_t box_plus_a = 0x10;    /* +0x10 word; fall speed while falling */
inline constexpr uint32_t box_minus_a = 0x12;   /* +0x12 word */
inline constexpr uint32_t box_b = 0x14;         /* +0x14 long: +B/-B extents; death script pointer */
inline constexpr uint32_t tilt = 0x18;          /* +0x18 word: -8..8; death-script countdown */
inline constexpr uint32_t speed = 0x1A;         /* +0x1A byte */
inline constexpr uint32_t direction = 0x1B;     /* +0x1B byte */
inline constexpr uint32_t choice = 0x1C;        /* +0x1C word: ship 0..2 */
inline constexpr uint32_t kept_word = 0x1E;     /* +0x1E word: kept across a loss */
inline constexpr uint32_t main_level = 0x20;    /* +0x20 word: 0..4 */
inline constexpr uint32_t sub_level = 0x22;     /* +0x22 word: 0..4 */
inline constexpr uint32_t axis_offset = 0x24;   /* +0x24 word */
inline constexpr uint32_t burst_timer = 0x26;   /* +0x26 byte: 0xFF idle */
inline constexpr uint32_t boost = 0x27;         /* +0x27 byte */
inline constexpr uint32_t slow_timer = 0x28;    /* +0x28 byte */
inline constexpr uint32_t default_speed = 0x29; /* +0x29 byte */
inline constexpr uint32_t interval_cd = 0x2A;   /* +0x2A byte */
inline constexpr uint32_t burst_left = 0x2B;    /* +0x2B byte */
inline constexpr uint32_t interval = 0x2C;      /* +0x2C byte */
inline constexpr uint32_t burst_len = 0x2D;     /* +0x2D byte */
inline constexpr uint32_t frame_sel = 0x2E;     /* +0x2E byte */
inline constexpr uint32_t pattern = 0x2F;       /* +0x2F byte */
inline constexpr uint32_t move_a = 0x30;        /* +0x30 word */
inline constexpr uint32_t move_b = 0x32;        /* +0x32 word */
inline constexpr uint32_t anim_cd = 0x36;       /* +0x36 byte */
inline constexpr uint32_t anim_idx = 0x37;      /* +0x37 byte */
inline constexpr uint32_t flame = 0x38;         /* +0x38 byte */
inline constexpr uint32_t flame_timer = 0x39;   /* +0x39 byte */
inline constexpr uint32_t attr_copy = 0x3B;     /* +0x3B byte */
inline constexpr uint32_t toggle = 0x3C;        /* +0x3C byte */
inline constexpr uint32_t recoil = 0x3D;        /* +0x3D byte */
inline constexpr uint32_t invuln = 0x3E;        /* +0x3E byte: 0xFF holds */
inline constexpr uint32_t special = 0x3F;       /* +0x3F byte: special-attack state */
inline constexpr uint32_t script_cd = 0x40;     /* +0x40 byte */
inline constexpr uint32_t script_idx = 0x41;    /* +0x41 byte */
inline constexpr uint32_t box_select = 0x42;    /* +0x42 word: selects the unscaled box list */
inline constexpr uint32_t charge = 0x43;        /* +0x43 byte */
inline constexpr uint32_t pitch = 0x44;         /* +0x44 word: 0..0x1000 */
inline constexpr uint32_t gauge = 0x46;         /* +0x46 word: 0..4000 */
inline constexpr uint32_t burst_shots = 0x48;   /* +0x48 byte */
inline constexpr uint32_t aim = 0x49;           /* +0x49 byte: signed */
inline constexpr uint32_t fs_timer = 0x4A;      /* +0x4A byte */
inline constexpr uint32_t fs_reload = 0x4B;     /* +0x4B byte */
inline constexpr uint32_t roll = 0x4C;          /* +0x4C word: signed */
inline constexpr uint32_t byte78 = 0x4E;        /* +0x4E byte */
inline constexpr uint32_t anim_flags = 0x4F;    /* +0x4F byte: bit 7 running, bit 6 re-trigger */

// Byte +0 bits.
inline constexpr uint32_t bit_destroyed = 0;
inline constexpr uint32_t bit_countdown = 2;
inline constexpr uint32_t bit_fired = 3;
inline constexpr uint32_t bit_hit = 4;
inline constexpr uint32_t bit_restart = 5;
inline constexpr uint32_t bit_special = 6;
inline constexpr uint32_t bit_present = 7;
}  // namespace ship

// ---- Shots ------------------------------------------------------------------

// The shot lists themselves (ram_shots_a1 ... ram_shots_b2) are in
// game/library/records.h: the status display counts list B.
inline constexpr uint32_t shot_list_a_count = 25;
inline constexpr uint32_t shot_list_b_count = 15;

namespace shot {
inline constexpr uint32_t size = 48;
inline constexpr uint32_t state = 0x00;    /* +0x00 word: bit 15 live, bits 2-5 handler slot */
inline constexpr uint32_t pos_a = 0x02;    /* +0x02 word */
inline constexpr uint32_t pos_b = 0x04;    /* +0x04 word */
inline constexpr uint32_t offset_a = 0x06; /* +0x06 word */
inline constexpr uint32_t offset_b = 0x08; /* +0x08 word */
inline constexpr uint32_t attr = 0x0A;     /* +0x0A word; byte +11 bit 2 flip */
inline constexpr uint32_t attr_low = 0x0B;
inline constexpr uint32_t code = 0x0C;      /* +0x0C word */
inline constexpr uint32_t tiles = 0x0E;     /* +0x0E word */
inline constexpr uint32_t box = 0x10;       /* +0x10 four words: +A, -A, +B, -B */
inline constexpr uint32_t damage = 0x18;    /* +0x18 word: signed */
inline constexpr uint32_t speed = 0x1A;     /* +0x1A byte (word: type-0 velocity A) */
inline constexpr uint32_t direction = 0x1B; /* +0x1B byte */
inline constexpr uint32_t toggle = 0x1C;    /* +0x1C byte */
inline constexpr uint32_t level = 0x1D;     /* +0x1D byte */
inline constexpr uint32_t attr_copy = 0x1E; /* +0x1E byte */
inline constexpr uint32_t spare = 0x1F;     /* +0x1F byte */
inline constexpr uint32_t w32 = 0x20;       /* +0x20 long: second-phase code/size; velocities */
inline constexpr uint32_t w34 = 0x22;
inline constexpr uint32_t w36 = 0x24; /* +0x24 word: zoom, timer */
inline constexpr uint32_t w38 = 0x26;
inline constexpr uint32_t w40 = 0x28;
inline constexpr uint32_t w42 = 0x2A;
inline constexpr uint32_t w44 = 0x2C;
inline constexpr uint32_t w46 = 0x2E;
}  // namespace shot

// ---- Player work RAM ----------------------------------------------------------

// The words the player code shares with the library and the game flow (the
// shot parameter pointers, lives, choices, flags, inputs, the pair and offset
// lists) are in game/library/records.h and game/library/pool_records.h.
inline constexpr uint32_t ram_entry_glide = 0x10DD16;      // two words
inline constexpr uint32_t ram_status_drawn = 0x10DD1C;     // word
inline constexpr uint32_t ram_10DD2C = 0x10DD2C;           // word
inline constexpr uint32_t ram_gauge_drain = 0x10DC72;      // two words
inline constexpr uint32_t ram_push_back = 0x10241A;        // word
inline constexpr uint32_t ram_stage_task_word = 0x100080;  // word of the stage controller's task
inline constexpr uint32_t ram_stage_pan = 0x10006A;        // word of the stage controller
inline constexpr uint32_t ram_select_flags = 0x10C36E;     // byte: bit 2 hides the ship
inline constexpr uint32_t ram_select_scroll_p2 = 0x10C372;
inline constexpr uint32_t ram_select_scroll_p1 = 0x10C374;

inline constexpr uint32_t ram_debris1 = 0x103E52;  // 80 records of 10 bytes
inline constexpr uint32_t ram_debris2 = 0x104172;
inline constexpr uint32_t ram_player_markers = 0x102464;     // afterimage histories
inline constexpr uint32_t ram_player_draw_state = 0x10DB0C;  // 64 bytes per player
inline constexpr uint32_t ram_player_effects = 0x1038B2;     // 60 PlayerEffectSlots of 24 bytes
inline constexpr uint32_t ram_player_effects2 = 0x103B82;
inline constexpr uint32_t ram_player_offsets2 = 0x10384C;

// ---- Branch tables of the program ROM ----------------------------------------

inline constexpr uint32_t rom_stick_directions = 0x006608;  // 16 bytes by stick bits: the ship's direction
inline constexpr uint32_t rom_debris_attr = 0x00964A;       // attribute words, by a word offset

inline constexpr uint32_t rom_subweapon_jump = 0x006C7A;
inline constexpr uint32_t rom_mainshot_jump = 0x0077CA;
inline constexpr uint32_t rom_shot_handler_table = 0x009D9A;
inline constexpr uint32_t rom_player_effect_update_table = 0x00AC28;
inline constexpr uint32_t rom_player_effect_init_table = 0x00B690;

}  // namespace game
