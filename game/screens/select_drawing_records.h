// The player-select screen as its sprite strips and its drawing see it: the
// fields of the 320-byte select state record they read and write, and the
// program-ROM tables they draw from. The names live in namespace
// game::select_draw so that they sit beside the screen flow's own names for
// the same record.
#pragma once

#include <cstdint>

namespace game::select_draw {

inline constexpr uint32_t ram_select_state = 0x10C2BC;  // 320 bytes, A6 of every routine here
inline constexpr uint32_t state_size = 320;
inline constexpr uint32_t rom_select_state_image = 0x04463C;  // the record's initial image
inline constexpr uint32_t ram_credits = 0x101226;             // word, 0-9

// Fields of the select state record (byte offsets).
namespace state {
inline constexpr uint32_t p1_in = 0;             // byte: bit 0 player 1 takes part / image loaded
inline constexpr uint32_t variant = 2;           // word: 0 = variant A, else B (bit 0 of byte +3 toggled)
inline constexpr uint32_t variant_low = 3;       // byte: low byte of the variant word
inline constexpr uint32_t variant_count = 4;     // word: variant countdown, 120 to 0
inline constexpr uint32_t window_step = 6;       // word: choice-window frame step, a multiple of 4
inline constexpr uint32_t window_timer = 8;      // word
inline constexpr uint32_t label_counter = 10;    // byte
inline constexpr uint32_t label_offset = 11;     // byte: from rom_label_offsets
inline constexpr uint32_t label_timer = 12;      // word
inline constexpr uint32_t squash_p1 = 14;        // word: shrinks by 8 after the confirm
inline constexpr uint32_t squash_p2 = 16;        // word
inline constexpr uint32_t confirm_zoom_p1 = 18;  // word: grows by 8 after the confirm, to 0x0100
inline constexpr uint32_t confirm_zoom_p2 = 20;  // word
inline constexpr uint32_t confirmed_p1 = 22;     // byte: 1 once player 1 has confirmed
inline constexpr uint32_t confirmed_p2 = 23;     // byte
inline constexpr uint32_t cursor_p1 = 48;        // word: 0..2
inline constexpr uint32_t timer = 50;            // word: choice timer, shown as timer / 80
inline constexpr uint32_t cursor_p2 = 52;        // word: 0..2
inline constexpr uint32_t anim_timer_p1 = 144;   // byte
inline constexpr uint32_t anim_step_p1 = 145;    // byte
inline constexpr uint32_t anim_timer_p2 = 146;   // byte
inline constexpr uint32_t anim_step_p2 = 147;    // byte
inline constexpr uint32_t anim_frame_p1 = 148;   // word: from rom_anim_frames
inline constexpr uint32_t anim_frame_p2 = 150;   // word
inline constexpr uint32_t panel_frame_p1 = 152;  // byte
inline constexpr uint32_t panel_frame_p2 = 154;  // byte
inline constexpr uint32_t third_digit = 156;     // byte: last shown third timer digit
inline constexpr uint32_t second_digit = 157;    // byte: last shown second timer digit
inline constexpr uint32_t choosing = 158;        // word: players currently choosing
inline constexpr uint32_t p2_in = 160;           // byte: bit 0 player 2 takes part
inline constexpr uint32_t demo_started = 176;    // byte: non-zero once the demonstration runs
inline constexpr uint32_t scroll_layer1 = 182;   // word: the demonstration's layer-1 scroll distance
inline constexpr uint32_t scroll_layer2 = 184;   // word: its layer-2 distance
inline constexpr uint32_t mark_stride = 32;      // select_state_mark writes words +0, +32, ..., +288
inline constexpr uint32_t mark_words = 10;
}  // namespace state

// SelectStrip: 4 bytes inside the record.
namespace strip {
inline constexpr uint32_t position = 0;  // word: 10.6 along the strip
inline constexpr uint32_t phase = 2;     // byte: code index of the first sprite
inline constexpr uint32_t count = 3;     // byte: length of the code run
inline constexpr uint32_t spacing = 0x0400;
}  // namespace strip

inline constexpr uint16_t strip_attr_select = 0x3410;  // in game mode 11
inline constexpr uint16_t strip_attr_other = 0x3110;   // ranking screen and name entry backdrop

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
inline constexpr uint32_t rom_anim_frames = 0x0442CE;        // 8 words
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
inline constexpr uint32_t rom_zoom_slots = 0x053016;         // the library's scaled-offset slots

// Tile-map targets of the choice pictures.
inline constexpr uint32_t choice_tiles_p1_at = 0x700048;  // layer 2, 10 x 8
inline constexpr uint32_t choice_tiles_p2_at = 0x700448;
inline constexpr uint32_t choice_art_p1_at = 0x60089C;  // layer 1, 7 x 7
inline constexpr uint32_t choice_art_p2_at = 0x600C1C;

}  // namespace game::select_draw
