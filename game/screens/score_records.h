// The scores and the ranking: the committed scores, the top score and the
// digit records the HUD draws them from, the extend thresholds, the
// five-entry ranking table with its default contents in the program ROM,
// the name-entry state kept in the entering player's record, and the ROM
// tables of the name-entry and ranking screens.
//
// The accumulators, lives, flag words and input bytes these routines share
// with the game system are named in game/system/system_records.h and
// game/system/stage_records.h.
#pragma once

#include <cstdint>

#include "game/system/stage_records.h"
#include "game/system/system_records.h"

namespace game {

// ---- Scores ----------------------------------------------------------------

// Every score is 4-byte packed BCD; scores compare as unsigned longs. Player
// 1's score is ram_scores; the accumulators, the HUD's digit records and
// tags and the extend thresholds are in game/library/records.h.
inline constexpr uint32_t ram_score_p2 = 0x1022E8;         // BCD long
inline constexpr uint32_t ram_score_top = 0x1022EC;        // BCD long: shown between the two scores
inline constexpr uint32_t rom_extend_first = 0x042500;     // 4 BCD longs
inline constexpr uint32_t rom_extend_step = 0x04253A;      // 4 longs: bit 31 keep, bits 0-30 BCD step
inline constexpr uint32_t rom_default_ranking = 0x04257E;  // 5 BCD longs, best first
inline constexpr uint32_t rom_default_names = 0x042596;    // 15 words
inline constexpr uint32_t rom_default_ships = 0x0425B4;    // 5 words
inline constexpr uint32_t rom_default_stages = 0x0425C0;   // 5 words

namespace score {
inline constexpr uint32_t maximum = 0x99999999;

// DigitRecord: four 8-byte records per score line (ram_score_digits); the
// HUD walks them.
inline constexpr uint32_t digit_record_size = 8;
inline constexpr uint32_t digit_records = 12;
inline constexpr uint32_t digit_attr = 0x00;     /* +0x00 word: 0x0130 shown; 0 with code 0 = blank */
inline constexpr uint32_t digit_code = 0x02;     /* +0x02 word: glyph of two digits */
inline constexpr uint32_t digit_pos_a = 0x04;    /* +0x04 word: 0x4B00 */
inline constexpr uint32_t digit_pos_b = 0x06;    /* +0x06 word */
inline constexpr uint16_t digit_shown = 0x0130;  // attribute of a drawn pair
inline constexpr uint16_t digit_line_a = 0x4B00;
inline constexpr uint16_t glyph_pair = 0x00F8;      // + tens + units: the numbers 00-99
inline constexpr uint16_t glyph_single = 0x01FA;    // + units: a blank and one digit
inline constexpr uint16_t digits_first_b = 0x0100;  // axis B of player 1's first record

// The tag code after the top score's line at the start.
inline constexpr uint16_t tag_top_default = 0x0028;

// The extends: ram_extend_p1 holds the next extend score, ram_extend_index_p1
// the index word into rom_extend_step.
inline constexpr uint32_t no_extend = 0x0000FFFF;
inline constexpr uint32_t extend_keep_bit = 31;    // of a step: use this entry again
inline constexpr uint16_t extend_last_index = 12;  // the entry later extends use
inline constexpr uint16_t extend_setting_mask = 0x000C;
inline constexpr uint32_t settings_extend = ram_settings_copy + 2;  // word: bits 2-3 pick the extend table
// The second count of each player, raised with the lives while equal to them.
inline constexpr uint32_t stock2_offset = 4;  // from the lives word

inline constexpr uint32_t sound_extend = 0x0400042C;
}  // namespace score

// ---- Ranking table ---------------------------------------------------------

// Five rows, row 0 the best; each column is an array of its own.
inline constexpr uint32_t ram_ranking_scores = 0x1023B0;  // 5 BCD longs
inline constexpr uint32_t ram_ranking_names = 0x1023C4;   // 5 x 3 words: sprite codes, 0 blank
inline constexpr uint32_t ram_ranking_stages = 0x1023E2;  // 5 words: sprite code of the stage reached
inline constexpr uint32_t ram_ranking_ships = 0x1023EC;   // 5 words: ship choice, + 3 for player 2
inline constexpr uint32_t ram_ranking_tags = 0x1023F6;    // 5 words: score tag + 0x60
inline constexpr uint32_t rom_ranking_ship_sprites = 0x050754;

namespace ranking {
inline constexpr uint32_t rows = 5;
inline constexpr uint32_t name_size = 6;
inline constexpr uint16_t tags_default_first = 0x0088;
// First word of a name that waits for a player's letters.
inline constexpr uint16_t waiting_p1 = 0x00FF;
inline constexpr uint16_t waiting_p2 = 0x00FE;

// Fields of the player record that the ranking entry fills before an insert.
inline constexpr uint32_t rec_stage = 0x36;    /* +0x36 word: stage code */
inline constexpr uint32_t rec_ship = 0x38;     /* +0x38 word: ship value */
inline constexpr uint32_t rec_tag = 0x3C;      /* +0x3C word: tag code */
inline constexpr uint32_t rec_position = 0x18; /* +0x18 word: position x 4 (20 = not placed) */
inline constexpr uint32_t rec_slot = 0x20;     /* +0x20 long: the row's name slot */

// Ranking screen: attribute and code per ship value (0-5) at + 4 value.
inline constexpr uint32_t ship_sprite_entries = 6;  // up to credit_prompt_draw at 0x05076C
}  // namespace ranking

// ---- Name entry ------------------------------------------------------------

// NameEntryRecord: the entering player's 80-byte record, zero after the play.
inline constexpr uint32_t ram_name_entry_built = 0x10DD64;     // word: 1 once the screen is built
inline constexpr uint32_t ram_stage_reached = 0x102568;        // word: 2 = reload the palette at the end
inline constexpr uint32_t rom_rank_label_tiles = 0x041D2A;     // 5 words by 4 - row
inline constexpr uint32_t rom_name_grid_tiles = 0x041D34;      // 28 words by cell
inline constexpr uint32_t rom_name_grid_codes = 0x041D6C;      // 28 words by cell; cell 27 stores 0
inline constexpr uint32_t rom_name_entry_fade_in = 0x041DC4;   // palette descriptor
inline constexpr uint32_t rom_name_entry_fade_out = 0x041E04;  // palette descriptor

namespace name_entry {
inline constexpr uint32_t frames = 0x02;       /* +0x02 word: frames since the start, 0 = not set up */
inline constexpr uint32_t cursor_a = 0x06;     /* +0x06 word: 0x3800 (top row) to 0x2600 */
inline constexpr uint32_t cursor_b = 0x08;     /* +0x08 word: 0x0C00 (first column) to 0x3000 */
inline constexpr uint32_t request_bit = 0x10;  /* +0x10 word: bit of byte 0x10240D, 1 or 2 */
inline constexpr uint32_t letters = 0x14;      /* +0x14 word: letters entered, 0-3 */
inline constexpr uint32_t cell = 0x16;         /* +0x16 word: row x 7 + column, 0-27 */
inline constexpr uint32_t cleared_24 = 0x18;   /* +0x18 word: cleared at the set-up */
inline constexpr uint32_t countdown = 0x1C;    /* +0x1C word: 0 entering, from 0x00C0 after the end */
inline constexpr uint32_t cleared_30 = 0x1E;   /* +0x1E word: cleared at the set-up */
inline constexpr uint32_t slot = 0x20;         /* +0x20 long: the name slot being filled */
inline constexpr uint32_t cursor_code = 0x24;  /* +0x24 word: 0xAD7E, 0xAD82, 0xAD86, 0xAD8A */
inline constexpr uint32_t player_index = 0x26; /* +0x26 word: 0 player 1, 1 player 2 */
inline constexpr uint32_t attr = 0x28;         /* +0x28 word: 0x1530 / 0x1430 */
inline constexpr uint32_t backdrop = 0x2A;     /* +0x2A word: 1 = draws the screen's backdrop */

inline constexpr uint16_t lead_in = 127;        // frames before input counts
inline constexpr uint16_t time_limit = 0x052F;  // last frame of input
inline constexpr uint16_t end_frames = 0x00C0;
inline constexpr uint16_t end_palette_fade = 0x0080;
inline constexpr uint16_t end_backdrop_min = 16;
inline constexpr uint16_t cursor_first = 0xAD7E, cursor_wrap = 0xAD8E;
inline constexpr uint16_t top_row = 0x3800, bottom_row = 0x2600, first_column = 0x0C00, last_column = 0x3000;
inline constexpr uint16_t grid_step = 0x0600;
inline constexpr uint16_t grid_columns = 7;
inline constexpr uint16_t end_cell = 27;
inline constexpr uint16_t sprite_size = 0x0202;
inline constexpr uint16_t marker_a = 0x0E00;
inline constexpr uint32_t letter_tile = 0x96000000;  // + the cell's tile code
inline constexpr uint32_t label_tile = 0x9E000000;   // + the rank label's first tile

inline constexpr uint16_t default_name[3] = {0x009D, 0x00AB, 0x00A8};  // start before any letter
inline constexpr uint32_t sound_move = 0x01000028;
inline constexpr uint32_t sound_letter = 0x0400032F;
inline constexpr uint32_t music = 0x8000000A;
inline constexpr uint32_t sound_fade_rate = 0x20;
}  // namespace name_entry

// Both screens' tile backgrounds: 20 columns of 15 tiles at this entry.
namespace screen_backdrop {
inline constexpr uint32_t layer0_at = 0x50004C, layer2_at = 0x70004C;
inline constexpr uint32_t layer0_value = 0x1E003258;
inline constexpr uint32_t columns_minus_1 = 19, tiles_minus_1 = 14;
}  // namespace screen_backdrop

}  // namespace game
