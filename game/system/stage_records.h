// The play's own records: the stage controller's task record, the stage
// variables, the layer tile streams and the three event streams, the stage
// tables of the program ROM, the spawn lists, the stage-clear task's record,
// and the words the game start, joins, continues and game over work on.
#pragma once

#include <cstdint>

#include "game/library/records.h"

namespace game {
// ---- Stage variables -------------------------------------------------------
//
// The stage position, the stage's frame count, the pan request, the players'
// edge flags and the difficulty bytes are shared with the player and enemy
// code and named in game/library/records.h.

inline constexpr uint32_t ram_stage_start_position = 0x10257E;  // word
inline constexpr uint32_t ram_102564 = 0x102564;                // word: sections of 40 steps passed
inline constexpr uint32_t ram_stage_sections_copy = 0x102562;   // word
inline constexpr uint32_t ram_layer_streams = 0x10256A;         // 3 x (word ring 0..63, long tile pointer)
inline constexpr uint32_t ram_event_streams = 0x102584;         // 3 StageEventStreams of 10 bytes
inline constexpr uint32_t ram_pan_shift = 0x1025A0;             // 3 words; low 6 bits of +2/+4 shift layers 1/2
inline constexpr uint32_t ram_pan_prev = 0x10DD26;              // word
inline constexpr uint32_t ram_pan_budget = 0x10DD3A;            // word: 0x1E00 at the start, minus every pan step
// Byte: bit 7 frozen, pan, force streams 0/1, marks; the second byte of
// ram_player_edge_flags.
inline constexpr uint32_t ram_stage_ctrl_flags = 0x10449B;
inline constexpr uint32_t ram_stage_hook = 0x10DD32;       // long: routine run while the streams are frozen
inline constexpr uint32_t ram_stage_hook_arg = 0x10DD36;   // word
inline constexpr uint32_t ram_stage_order_ptr = 0x1025A8;  // long: next stage id word
// Two words: the sprite cover, then the text panel (ram_text_panel).
inline constexpr uint32_t ram_panel_flags = 0x101294;
inline constexpr uint32_t ram_hud_slide_stop = 0x10243E;  // word
inline constexpr uint32_t ram_no_spawns = 0x101268;       // word: non-zero: the spawner starts nothing

// StageControllerTask: the TaskRecord of slot 1.
inline constexpr uint32_t ram_stage_controller = 0x100042;

namespace stage {
inline constexpr uint32_t layer_stream_size = 6;
inline constexpr uint32_t event_stream_size = 10;

namespace ctl {
inline constexpr uint32_t phase = 0x03;      /* +0x03 byte: bits 0-3 phases, 5 loop, 6 hold, 7 no layer-1 rows */
inline constexpr uint32_t countdown = 0x04;  /* +0x04 word */
inline constexpr uint32_t loop_count = 0x0E; /* +0x0E word: layer-0 rows until the stream rewinds */
inline constexpr uint32_t mark = 0x0A;       /* +0x0A + 6n: long tile pointer, word ring (n = 1, 2) */
inline constexpr uint32_t speed0 = 0x1C;     /* +0x1C + 4n word: axis-A speed of layer n */
inline constexpr uint32_t acc0 = 0x1E;       /* +0x1E + 4n word: axis-A accumulator of layer n */
inline constexpr uint32_t pan_pixels = 0x28; /* +0x28 word */
inline constexpr uint32_t pan = 0x2A;        /* +0x2A word, -0xA00..+0xA00 */
inline constexpr uint32_t steps2 = 0x36;     /* +0x36 word: layer-2 steps */
inline constexpr uint32_t steps1 = 0x3A;     /* +0x3A word: layer-1 steps */
inline constexpr uint32_t steps0 = 0x3C;     /* +0x3C word: layer-0 steps in the section */
inline constexpr uint32_t clamped = 0x3E;    /* +0x3E word */
}  // namespace ctl

}  // namespace stage

// ---- Program-ROM stage tables ------------------------------------------------

inline constexpr uint32_t rom_stage_music = 0x001FFE;            // long by stage id
inline constexpr uint32_t rom_stage_start_positions = 0x002030;  // word by stage id
inline constexpr uint32_t rom_tile_streams_first = 0x00203E;     // long at +24n + 4s
inline constexpr uint32_t rom_tile_streams = 0x002086;
inline constexpr uint32_t rom_checkpoints = 0x00227E;          // long by stage id -> 6-byte entries
inline constexpr uint32_t rom_event_scripts = 0x002D38;        // long by stage id -> three stream longs
inline constexpr uint32_t rom_intro_types = 0x002E18;          // word by stage id
inline constexpr uint32_t rom_stage_palette_fills = 0x003C6C;  // long by stage id
inline constexpr uint32_t rom_stage_palette_lists = 0x003C84;  // long by stage id
inline constexpr uint32_t rom_stage_command_table = 0x0031C4;  // 26 branches by command AND 0x7C
inline constexpr uint32_t rom_spawn_lists_early = 0x045816;    // long by stage id -> long by stage number
inline constexpr uint32_t rom_spawn_lists = 0x045822;          // long by stage id

// ---- Stage clear -------------------------------------------------------------

inline constexpr uint32_t ram_stage_clear_task = 0x100E42;  // TaskRecord of slot 57
inline constexpr uint32_t rom_clear_palettes = 0x001932;
inline constexpr uint32_t rom_last_clear_palette = 0x0019EE;
inline constexpr uint32_t rom_clear_cover_palette = 0x001A16;
inline constexpr uint32_t rom_clear_picture_codes = 0x001A26;   // 9 words
inline constexpr uint32_t rom_clear_picture_orders = 0x001A38;  // 104 + 8 bytes
inline constexpr uint32_t rom_clear_picture_delays = 0x0012F4;  // 10 words

namespace stage {

inline constexpr uint32_t event_scripts_first_offset = 24;  // the first stage's streams
inline constexpr uint32_t command_count = 26;
inline constexpr uint32_t checkpoint_end = 0x00FF;
// Stage id 1 loops from position 700 back to 572 with two fixed event points.
inline constexpr uint32_t loop_stage = 1, loop_at = 700, loop_back_to = 572;
inline constexpr uint32_t loop_stream0 = 0x0024FE, loop_stream1 = 0x00254E;

// Stream routines: the entries the events return to.
inline constexpr uint32_t layer0_update_entry = 0x00322C;
inline constexpr uint32_t layer1_update_entry = 0x003396;
inline constexpr uint32_t layer2_update_entry = 0x0033D6;

}  // namespace stage

// ---- Game start, joins, continues ------------------------------------------

inline constexpr uint32_t ram_settings_lives = 0x10125A;    // word: bits 4-5 lives, bits 0-1 difficulty
inline constexpr uint32_t ram_continues_flags = 0x10125B;   // byte: bit 7 = continues disabled
inline constexpr uint32_t ram_scores = 0x1022E4;            // 2 BCD longs
inline constexpr uint32_t ram_join_timers = 0x101238;       // 4 words
inline constexpr uint32_t ram_result_threshold = 0x102448;  // longs 0x102448 / 0x10244C
inline constexpr uint32_t ram_select_busy = 0x10C37A;       // word left by the select screen
inline constexpr uint32_t rom_lives = 0x00505A;             // 4 words
inline constexpr uint32_t rom_stage_orders = 0x004FCA;      // long by ship choice
inline constexpr uint32_t rom_bullet_speeds = 0x005012;     // 4 words
inline constexpr uint32_t rom_difficulty_bases = 0x00501A;  // 4 longs

namespace play {
inline constexpr uint32_t start_price_credits = 1;
inline constexpr uint32_t sound_start = 0x0402070D;
inline constexpr uint32_t sound_countdown_start = 0x01000652;
inline constexpr uint32_t sound_countdown_step = 0x0800040E;
}  // namespace play

}  // namespace game
