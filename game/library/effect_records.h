// Records and addresses of the effect table, the score pop-up pool, the BCD
// score adders and the sprite text printers: effect slots and the spawn
// parameter block they copy, pop-up records and their ROM templates, the
// score accumulators and the per-player chain state, and the message table
// and digit-code tables of the text and number printers.
//
// Offsets are byte offsets inside a record (/* +0x1C */), widths as said;
// all 68000 data is big-endian.
#pragma once

#include <cstdint>

#include "game/library/pool_records.h"
#include "game/library/records.h"

namespace game {

// ---- Effect table ----------------------------------------------------------

inline constexpr uint32_t ram_effect_table = 0x1052DC;      // 60 EffectSlots
inline constexpr uint32_t ram_effect_table_end = 0x1061DC;  // first byte past it, over ram_explosion_pool
inline constexpr uint32_t game_flag_effects_held = 2;

// EffectSlot (64 bytes): slot n at ram_effect_table + 64 n.
namespace effect_slot {
inline constexpr uint32_t size = 64;
inline constexpr uint32_t count = 60;
inline constexpr uint32_t state = 0x00;   /* +0x00 word: bit 15 live; other bits the type's */
inline constexpr uint32_t pos = 0x02;     /* +0x02 long: axis A high word, axis B low word (10.6) */
inline constexpr uint32_t pos_a = 0x02;   /* +0x02 word */
inline constexpr uint32_t pos_b = 0x04;   /* +0x04 word: lowered by ram_pan_step every frame */
inline constexpr uint32_t params = 0x10;  /* +0x10 44 bytes: copy of SpawnParams */
inline constexpr uint32_t type = 0x3C;    /* +0x3C word: index into rom_object_type_table */
inline constexpr uint32_t param = 0x3E;   /* +0x3E word: the type's parameter */
inline constexpr uint32_t live_bit = 15;  // of word +0

constexpr uint32_t slot(uint32_t n) { return ram_effect_table + size * n; }
}  // namespace effect_slot

// SpawnParams: the 44-byte block at ram_spawn_params (records.h); block
// offset k lands at EffectSlot +16 + k and (k < 40) at TaskRecord +16 + k.
namespace spawn_params {
inline constexpr uint32_t longs = 11;
}  // namespace spawn_params

// ---- Score pop-up pool -----------------------------------------------------

inline constexpr uint32_t ram_popup_pool = 0x10D0BC;            // 30 PopupRecords
inline constexpr uint32_t ram_popup_pool_end = 0x10D38C;        // first byte past it, over ram_pool_d38c
inline constexpr uint32_t rom_popup_templates = 0x049476;       // long per count 1.. -> PopupTemplate
inline constexpr uint32_t rom_popup_templates_mult = 0x049504;  // the same for the multiplier style

// PopupRecord (24 bytes).
namespace popup {
inline constexpr uint32_t size = 24;
inline constexpr uint32_t count = 30;
inline constexpr uint32_t state = 0x00;       /* +0x00 word: bit 15 live */
inline constexpr uint32_t pos_a = 0x02;       /* +0x02 word: 10.6 */
inline constexpr uint32_t pos_b = 0x04;       /* +0x04 word: 10.6 */
inline constexpr uint32_t offset_a = 0x06;    /* +0x06 word: sprite offset axis A */
inline constexpr uint32_t offset_b = 0x08;    /* +0x08 word: sprite offset axis B */
inline constexpr uint32_t attr = 0x0A;        /* +0x0A word: attribute of both sprites */
inline constexpr uint32_t code = 0x0C;        /* +0x0C word: code of the first sprite */
inline constexpr uint32_t sprite_size = 0x0E; /* +0x0E word: size of the first sprite */
inline constexpr uint32_t zoom = 0x10;        /* +0x10 word: both sprites, both axes */
inline constexpr uint32_t flags = 0x12;       /* +0x12 byte: bit 0 on layer 0, bit 1 multiplier style */
inline constexpr uint32_t style = 0x13;       /* +0x13 byte: 0 flashing pair, else animated */
inline constexpr uint32_t code2 = 0x14;       /* +0x14 word: code of the second sprite */
inline constexpr uint32_t hold = 0x16;        /* +0x16 word: frames left at full zoom */

inline constexpr uint32_t flag_layer0 = 0;
inline constexpr uint32_t flag_mult = 1;
inline constexpr uint16_t full_zoom = 0x0100;
inline constexpr uint16_t zoom_step = 0x0010;
inline constexpr uint32_t template_size = 20;

constexpr uint32_t record(uint32_t n) { return ram_popup_pool + size * n; }
}  // namespace popup

// ---- Score accumulators and chains ------------------------------------------

// The score accumulators (ram_score_acc, ram_score_acc_p2) are in records.h.
inline constexpr uint32_t ram_bcd_work = 0x1022E0;  // long: the amount being added

// Per-player chain state, indexed by player (0 = player 1), on the words
// records.h and pool_records.h name.
inline constexpr uint32_t ram_chain_word[2] = {ram_chain_p1, ram_chain_p2};                // 0 = no chain running
inline constexpr uint32_t ram_chain_class[2] = {ram_chain_p1 + 2, ram_chain_p2 + 2};       // the last class
inline constexpr uint32_t ram_chain_timer_of[2] = {ram_chain_timer, ram_chain_timer + 2};  // 0x800 at each chain kill
inline constexpr uint32_t ram_player_pairs_of[2] = {ram_player_pairs, ram_player_pairs + 0x40};  // first pair word
inline constexpr uint32_t ram_player_offsets_of[2] = {ram_player_offsets, ram_player_offsets + 0x62};  // offset list
inline constexpr uint32_t ram_player_gauge_of[2] = {ram_player_gauge, ram_player_gauge + 2};  // running bonus meter
inline constexpr uint32_t ram_player_meter[2] = {ram_player1 + 0x46, ram_player2 + 0x46};     // PlayerRecord word +0x46
inline constexpr uint16_t chain_start = 0x47;
inline constexpr uint16_t chain_timer_start = 0x800;
inline constexpr uint16_t meter_full = 4000;

// Hit flags of a part (byte +0 AND 0x1E).
namespace hit_flags {
inline constexpr uint32_t player1 = 4;     // bit
inline constexpr uint32_t player2 = 3;     // bit
inline constexpr uint32_t larger = 2;      // bit: the larger hit score
inline constexpr uint16_t chain_mask = 6;  // both bits 1 and 2: a chain kill
}  // namespace hit_flags
inline constexpr uint32_t part_class = 0x1E; /* +0x1E byte of a part: its class */

// ---- Sprite text and numbers -----------------------------------------------

// MessageEntry (10 bytes, program ROM), entry i at rom_message_table + 10 i.
inline constexpr uint32_t rom_message_table = 0x0648FC;
namespace message_entry {
inline constexpr uint32_t size = 10;
inline constexpr uint32_t x = 0x00;    /* +0x00 word: axis A of the first character */
inline constexpr uint32_t y = 0x02;    /* +0x02 word: axis B of the first character */
inline constexpr uint32_t attr = 0x04; /* +0x04 word: attribute of every character */
inline constexpr uint32_t text = 0x06; /* +0x06 long: the text, ended by a backslash */
}  // namespace message_entry

inline constexpr uint8_t text_end = 0x5C;              // backslash
inline constexpr uint8_t text_space = 0x20;            // advances without a sprite
inline constexpr uint16_t text_step = 0x0200;          // one character along axis B
inline constexpr uint16_t font2_offset = 0x0058;       // byte + 0x58
inline constexpr uint16_t wide_digit_font = 0x0098;    // digits 16 pixels apart
inline constexpr uint32_t rom_program_end = 0x100000;  // texts lie below this

inline constexpr uint32_t rom_digit_codes_right = 0x04FE7C;  // 16 bytes
inline constexpr uint32_t rom_digit_codes_left = 0x04FEF8;   // 16 bytes

}  // namespace game
