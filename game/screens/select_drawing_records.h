// The player-select screen's sprite strips and drawing: the strip records
// inside the select state block, the strip attributes, the program-ROM
// tables they draw from and the tile-map targets of the choice pictures. The
// block's fields are in select_records.h (select_rec); the library's
// scaled-offset slots are rom_zoom_multiplier_slots in records.h.
#pragma once

#include <cstdint>

#include "game/screens/select_records.h"

namespace game {
namespace select_draw {

// SelectStrip: 4 bytes inside the select state block (select_rec::strips).
namespace strip {
inline constexpr uint32_t position = 0;  // word: 10.6 along the strip
inline constexpr uint32_t phase = 2;     // byte: code index of the first sprite
inline constexpr uint32_t count = 3;     // byte: length of the code run
inline constexpr uint32_t spacing = 0x0400;
}  // namespace strip

inline constexpr uint16_t strip_attr_select = 0x3410;  // in game mode 11
inline constexpr uint16_t strip_attr_other = 0x3110;   // ranking screen and name entry backdrop

// Tile-map targets of the choice pictures.
inline constexpr uint32_t choice_tiles_p1_at = 0x700048;  // layer 2, 10 x 8
inline constexpr uint32_t choice_tiles_p2_at = 0x700448;
inline constexpr uint32_t choice_art_p1_at = 0x60089C;  // layer 1, 7 x 7
inline constexpr uint32_t choice_art_p2_at = 0x600C1C;

}  // namespace select_draw

// Program-ROM tables of the drawing, indexed by choice x 2 (words) or x 4
// (longs).
inline constexpr uint32_t rom_timer_digits = 0x042D52;       // words by timer / 80 (0..9)
inline constexpr uint32_t rom_label_codes = 0x0438CC;        // 3 words
inline constexpr uint32_t rom_window_codes_a = 0x043954;     // 3 words
inline constexpr uint32_t rom_window_codes_b = 0x04395A;     // 3 words
inline constexpr uint32_t rom_label_offsets = 0x043960;      // 4 bytes at 0, 2, 4, 6
inline constexpr uint32_t rom_choice_tiles_p1 = 0x043BB2;    // 3 longs, layer 2
inline constexpr uint32_t rom_choice_tiles_p2 = 0x043BBE;    // 3 longs, layer 2
inline constexpr uint32_t rom_choice_art_p1_a = 0x043C16;    // 3 longs, layer 1, variant A
inline constexpr uint32_t rom_choice_art_p1_b = 0x043C22;    // variant B
inline constexpr uint32_t rom_choice_art_p2_a = 0x043C2E;    //
inline constexpr uint32_t rom_choice_art_p2_b = 0x043C3A;    //
inline constexpr uint32_t rom_panel_first_y = 0x0442DE;      // 3 words
inline constexpr uint32_t rom_panel_first_code = 0x0442E4;   // 3 words
inline constexpr uint32_t rom_squash_y = 0x0442EA;           // 3 words
inline constexpr uint32_t rom_squash_code = 0x0442F0;        // 3 words, the 7x2 sprite
inline constexpr uint32_t rom_squash_small_x = 0x0442F6;     // 3 words, the 4x2 sprite
inline constexpr uint32_t rom_squash_small_code = 0x0442FC;  // 3 words
inline constexpr uint32_t rom_panel_last_y_p1 = 0x044302;    // 3 words
inline constexpr uint32_t rom_panel_last_y_p2 = 0x044308;    // 3 words
inline constexpr uint32_t rom_unchosen_x = 0x04430E;         // 3 words
inline constexpr uint32_t rom_unchosen_y = 0x044314;         // 3 words
inline constexpr uint32_t rom_unchosen_code = 0x04431A;      // 3 words

}  // namespace game
