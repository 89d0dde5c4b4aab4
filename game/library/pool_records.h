// The fixed pools of 32-byte object records for short-lived things that are
// not enemy tasks (explosions, items, debris), the player fields and
// variables their handlers read and write, and the program-ROM tables they
// are driven by. A pool record starts with an ObjectHead (records.h), so
// the motion routines and the sprite appenders work on it directly.
#pragma once

#include <cstdint>

namespace game {

// ---- Pool records ----------------------------------------------------------

// PoolRecord (32 bytes): free exactly when word +0 is 0. Allocation is a
// linear search from the pool's first record; the per-frame update walks
// every record and moves the live ones with the pan first.
namespace pool {
inline constexpr uint32_t size = 32;
inline constexpr uint32_t state = 0x00;       /* +0x00 word: 0 free; the pool's own bits while live */
inline constexpr uint32_t kind = 0x01;        /* +0x01 byte: low byte of the state word */
inline constexpr uint32_t pos = 0x02;         /* +0x02 long: position A (high word) and B (low word) */
inline constexpr uint32_t pos_a = 0x02;       /* +0x02 word: axis A, 10.6 */
inline constexpr uint32_t pos_b = 0x04;       /* +0x04 word: axis B, 10.6 */
inline constexpr uint32_t offsets = 0x06;     /* +0x06 long: sprite offsets A and B */
inline constexpr uint32_t attr = 0x0A;        /* +0x0A word: sprite attribute; byte +10 the colour */
inline constexpr uint32_t colour = 0x0A;      /* +0x0A byte */
inline constexpr uint32_t attr_low = 0x0B;    /* +0x0B byte: bits 4-5 priority / list, bit 2 flip B */
inline constexpr uint32_t code = 0x0C;        /* +0x0C word: sprite code (animation frame) */
inline constexpr uint32_t sprite_size = 0x0E; /* +0x0E word */
inline constexpr uint32_t speed = 0x1A;       /* +0x1A byte: speed index */
inline constexpr uint32_t direction = 0x1B;   /* +0x1B byte: direction */
inline constexpr uint32_t live = 0x8000;
}  // namespace pool

// Changes how many records some allocators search (fewer when 0); written by
// the main loop every frame.
inline constexpr uint32_t ram_encounter_drift =
    0x10DC5C;  // word: written by large enemies, an encounter's axis-B shift per frame

// ---- Explosion pool --------------------------------------------------------

inline constexpr uint32_t ram_explosion_pool = 0x1061DC;
inline constexpr uint32_t explosion_records = 100;
inline constexpr uint32_t rom_explosion_handlers = 0x049B8E;     // BRA.W slots by kind AND 0x3C
inline constexpr uint32_t rom_explosion_templates = 0x049EF8;    // longs by kind AND 0x3C
inline constexpr uint32_t rom_explosion_durations = 0x049D58;    // 13 words
inline constexpr uint32_t rom_explosion_durations_b = 0x049E3E;  // 13 words
namespace explosion {
inline constexpr uint32_t timer = 0x10;   /* +0x10 word: frame timer */
inline constexpr uint32_t counter = 0x12; /* +0x12 word: step counter or duration-table offset */
inline constexpr uint32_t kind_mask = 0x3C;
inline constexpr uint32_t block_kind = 0x1C;  // the kind byte of the block form
}  // namespace explosion

// ---- Fragment pool ---------------------------------------------------------

inline constexpr uint32_t ram_fragment_pool = 0x10C6BC;
inline constexpr uint32_t fragment_records = 40;
inline constexpr uint32_t rom_fragment_behaviour_table = 0x04A07C;  // BRA slots by word +16
inline constexpr uint32_t rom_fragment_draw_table = 0x04A0C8;       // 4 slots by attribute bits 4-5
inline constexpr uint32_t rom_fragment_cycle_table = 0x04A1F2;      // 8 longs: start frame, end frame
inline constexpr uint32_t rom_fragment_templates = 0x04A3D2;        // 8 longs by template kind
namespace fragment {
inline constexpr uint32_t behaviour = 0x10;   /* +0x10 word: >= 0 ground form offset; < 0 airborne, NOT */
inline constexpr uint32_t life = 0x12;        /* +0x12 word: frames left while slow */
inline constexpr uint32_t first_frame = 0x1C; /* +0x1C word */
inline constexpr uint32_t last_frame = 0x1E;  /* +0x1E word: or the cycle selector */
inline constexpr uint32_t live_byte = 0x80;
inline constexpr uint16_t timed_behaviour = 24;  // counts its life from the start
}  // namespace fragment

// ---- Item pool -------------------------------------------------------------

inline constexpr uint32_t ram_pool_b95c = 0x10B95C;
inline constexpr uint32_t item_records = 75;
inline constexpr uint32_t ram_pool_b95c_end = 0x10C2BC;       // first byte past the last record, over ram_select_state
inline constexpr uint32_t rom_item_handler_table = 0x04A668;  // 8 slots by word +0 AND 0x1C
inline constexpr uint32_t rom_item_templates = 0x04B5A4;      // longs by kind
inline constexpr uint32_t rom_item_score_templates = 0x04B608;  // 28 longs by ram_102426
inline constexpr uint32_t ram_102426 = 0x102426;                // word: last score template index
namespace item {
inline constexpr uint32_t box = 0x10;         /* +0x10 4 words: hit box +A, -A, +B, -B */
inline constexpr uint32_t count = 0x10;       /* +0x10 word: display loop count / score code index */
inline constexpr uint32_t zoom = 0x12;        /* +0x12 word: display zoom / score colour index */
inline constexpr uint32_t delay = 0x14;       /* +0x14 byte: display frame delay (word: score step timer) */
inline constexpr uint32_t reload = 0x15;      /* +0x15 byte: its reload */
inline constexpr uint32_t phase = 0x16;       /* +0x16 word: display phase / second sprite code */
inline constexpr uint32_t w24 = 0x18;         /* +0x18 word: per kind (drift, life, template index) */
inline constexpr uint32_t w26 = 0x1A;         /* +0x1A word: per kind */
inline constexpr uint32_t b28 = 0x1C;         /* +0x1C byte: frame delay */
inline constexpr uint32_t all_max = 0x1D;     /* +0x1D byte: kind 0: every present player at level 4 */
inline constexpr uint32_t enemy_class = 0x1E; /* +0x1E byte: kind 0: class of the destroyed enemy */
inline constexpr uint32_t hit_kinds = 0x1F;   /* +0x1F byte: kind 0: its hit bits AND 6 */

inline constexpr uint32_t kind_mask = 0x1C;
inline constexpr uint32_t bit_score_display = 7;  // of word +0
inline constexpr uint32_t bit_pickup_display = 6;
inline constexpr uint32_t bit_started = 5;
inline constexpr uint32_t bit_collected_p1 = 12;
inline constexpr uint32_t bit_collected_p2 = 11;
inline constexpr uint16_t kind_powerup = 0;
inline constexpr uint16_t kind_meter = 8;
inline constexpr uint16_t kind_extra_life = 12;
inline constexpr uint16_t kind_score = 28;
inline constexpr uint8_t score_display_state = 0x9C;  // byte +1: bit 7 with kind 28
}  // namespace item

// ---- Player fields and variables of the items ------------------------------

namespace player {
inline constexpr uint32_t ship = 0x1C;         /* +0x1C word: ship choice 0-2 */
inline constexpr uint32_t count_a = 0x1E;      /* +0x1E byte: pick-ups toward level A */
inline constexpr uint32_t count_b = 0x1F;      /* +0x1F byte: pick-ups toward level B */
inline constexpr uint32_t level_a = 0x20;      /* +0x20 word: 0-4 */
inline constexpr uint32_t level_b = 0x22;      /* +0x22 word: 0-4 */
inline constexpr uint32_t shot_counter = 0x2F; /* +0x2F byte: cleared when level A rises */
inline constexpr uint32_t timer = 0x3E;        /* +0x3E byte */
inline constexpr uint32_t state_byte = 0x3F;   /* +0x3F byte: non-zero blocks extra lives */
inline constexpr uint32_t meter = 0x46;        /* +0x46 word: full at 4000 */
inline constexpr uint16_t max_level = 4;
inline constexpr uint16_t meter_full = 4000;
}  // namespace player

inline constexpr uint32_t ram_player_pairs = 0x10376A;    // word per player, +0x40 for player 2
inline constexpr uint32_t ram_player_pairs2 = 0x1037AA;   // word per player
inline constexpr uint32_t ram_player_offsets = 0x1037EA;  // word per player, +0x62 for player 2
inline constexpr uint32_t ram_player_gauge =
    0x1038AE;  // words p1, p2: the running bonus meter; non-zero = the status icon blinks
inline constexpr uint32_t ram_shot_params = 0x102450;    // long pointers: p1 list A, p1 B, p2 A, p2 B
inline constexpr uint32_t ram_bonus_targets = 0x102704;  // words
inline constexpr uint32_t ram_chain_timer = 0x102444;    // words
inline constexpr uint32_t ram_player_state = 0x102524;   // long: both players' player-code words, player 2 at +2

inline constexpr uint32_t rom_item_level_a_steps = 0x04AB28;  // 3 longs by ship x 4
inline constexpr uint32_t rom_item_level_b_steps = 0x04AB34;
inline constexpr uint32_t rom_ship_shot_b_tables = 0x0065A2;    // 3 longs by ship x 4
inline constexpr uint32_t rom_ship_shot_a_ends = 0x04A99E;      // 3 words by choice x 2
inline constexpr uint32_t rom_ship_level_voices = 0x04A9C4;     // 3 sound requests by ship x 4
inline constexpr uint32_t rom_item_drift_table = 0x04ACD6;      // longs by word +26
inline constexpr uint32_t rom_item_score_values = 0x04A70E;     // 28 BCD longs by template index
inline constexpr uint32_t rom_item_score_display = 0x04A77E;    // 28 longs by template index
inline constexpr uint32_t rom_item_score_codes = 0x04B87A;      // words by code index
inline constexpr uint32_t rom_item_display_colours = 0x04B740;  // 4 bytes
inline constexpr uint32_t rom_item_display_codes = 0x04B8A2;    // 4 words
inline constexpr uint32_t rom_item_display_zoom = 0x04B858;     // 8-byte entries

// The per-player addresses the item handlers use.
struct ItemPlayer {
    uint32_t record;
    uint32_t pairs;
    uint32_t offsets;
    uint32_t gauge;
    uint32_t shots_a;
    uint32_t shots_b;
    uint32_t choice;
    uint32_t lives;
    uint32_t stock2;
    uint32_t bonus_counter;
    uint32_t bonus_target;
    uint32_t chain;
    uint32_t chain_timer;
    uint32_t meter_bits;
};
inline constexpr ItemPlayer item_player1{0x10270A, 0x10376A, 0x1037EA, 0x1038AE, 0x102450, 0x102454, 0x10125C,
                                         0x10254E, 0x102552, 0x1026F8, 0x102704, 0x1026FC, 0x102444, 0x102708};
inline constexpr ItemPlayer item_player2{0x10275A, 0x1037AA, 0x10384C, 0x1038B0, 0x102458, 0x10245C, 0x10125E,
                                         0x102550, 0x102554, 0x1026FA, 0x102706, 0x102700, 0x102446, 0x102709};

// Sound requests of the items.
inline constexpr uint32_t sound_item_pickup = 0x0400032E;
inline constexpr uint32_t sound_item_bonus = 0x04000230;
inline constexpr uint32_t sound_level_up = 0x0400052B;
inline constexpr uint32_t sound_meter_item = 0x0400042D;
inline constexpr uint32_t sound_extra_life = 0x0400042C;

}  // namespace game
