// The service mode's work-RAM variables and program-ROM tables: the test
// menu and its leave rule, the settings editor's work record, the input and
// sound tests' tables, the crash screens' register save area and layer-1
// slots, the memory viewer's record and region table, the two developer
// object types and the word-level EEPROM driver's commands.
#pragma once

#include <cstdint>

#include "game/system/system_records.h"

namespace game {

// ---- Test menu and the leave rule --------------------------------------------

inline constexpr uint32_t ram_service_released = 0x1013A6;    // word: byte 0xFF once both inputs read released
inline constexpr uint32_t rom_test_menu_branches = 0x047870;  // three 4-byte branches
inline constexpr uint32_t palette_ramps = 0xC04002;           // colour 1 of line 0; colours 2-4 follow
inline constexpr uint32_t palette_line_step = 0x200;
inline constexpr uint16_t service_leave_frames = 15;
inline constexpr uint16_t service_input_mask = 0x0800;  // word bit 11 of 0xD00000
inline constexpr uint32_t service_input_byte_bit = 1;   // byte 0xD00000 bit 1 (word bit 9)
inline constexpr uint32_t message_menu_first = 0x16;    // 0x16-0x18: the three item labels
inline constexpr uint16_t string_end = 0x5C;
// Characters print_string_at draws at most (see the Mended line there).
inline constexpr uint32_t string_max_chars = 256;

// ---- Settings editor ---------------------------------------------------------

inline constexpr uint32_t ram_settings_edit = 0x10274A;
namespace settings_edit {
inline constexpr uint32_t item = 0, repeat = 2, latch = 4, latch_low = 5, word = 8, word_low = 9, spare = 10;
}
inline constexpr uint32_t rom_settings_item_bits = 0x047AEE;   // 10 words
inline constexpr uint32_t rom_settings_cursor_pos = 0x047B02;  // 10 words
inline constexpr uint32_t ram_coin_set_index = 0x1011FC;
inline constexpr uint16_t coin_set_second = 0x10;
inline constexpr uint32_t ram_settings_b_low = 0x10129B;

// ---- Input test --------------------------------------------------------------

inline constexpr uint32_t rom_input_test_table = 0x047D66;  // 19 entries: axis B, axis A, bit number
inline constexpr uint32_t input_test_entries = 19;

// ---- Sound test --------------------------------------------------------------

inline constexpr uint32_t rom_sound_test_codes = 0x048AD6;  // 88 request longs
inline constexpr uint16_t sound_test_last = 87;
inline constexpr uint32_t ram_sound_status = 0x10149C;  // the word after them
inline constexpr uint32_t sound_test_tiles = 0x50004C;
inline constexpr uint16_t sound_test_first_tile = 0x61E0;
inline constexpr uint16_t voice_dump_key = 0xFDB1;  // the pitch offset that unlocks the voice dump

// ---- Crash screens -----------------------------------------------------------

inline constexpr uint32_t ram_crash_regs = 0x100F0E;  // D0-D7, A0-A7
inline constexpr uint32_t ram_crash_a7 = 0x100F4A;
inline constexpr uint32_t ram_crash_stack = 0x10E1B2;
inline constexpr uint32_t message_crash_first = 0xA1;    // 0xA1-0xA5, one per handler
inline constexpr uint32_t message_crash_common = 0xA6;   // 0xA6-0xA9
inline constexpr uint32_t crash_label_d = 0x601394;      // letter of D0; the digit 0x100 further
inline constexpr uint32_t crash_label_a = 0x601374;      // letter of A0
inline constexpr uint32_t crash_byte_slots = 0x601594;   // byte 0 of D0; -4 per register, +0x100 per byte
inline constexpr uint32_t crash_frame_slots = 0x600D90;  // stack-frame word 0; -4 per word
inline constexpr uint32_t crash_handler_size = 26;

// ---- Memory viewer -----------------------------------------------------------

inline constexpr uint32_t ram_debug_tool = 0x10127C;  // word: the object tester's bullet selector
inline constexpr uint32_t ram_memory_viewer = 0x10127E;
namespace viewer {
inline constexpr uint32_t flags = 0, address = 2, column = 6, row = 8, input = 10, input_low = 11, previous = 12,
                          previous_low = 13, same_count = 14, region = 16;
}
inline constexpr uint32_t rom_memory_regions = 0x046B78;  // 14-byte entries: long start, 10 name bytes
inline constexpr uint32_t memory_region_size = 14;
// Entries the memory viewer's region search steps over at most (see the
// Mended line there).
inline constexpr uint16_t memory_region_max = 256;
inline constexpr uint32_t region_name_tiles = 0x600120;

// ---- Developer object types ----------------------------------------------------

inline constexpr uint32_t ram_tester_code = 0x10DD62;
inline constexpr uint32_t rom_tester_template = 0x047098;
inline constexpr uint32_t rom_viewer_template = 0x048F32;
inline constexpr uint32_t rom_hex_digit_codes = 0x047132;

// ---- Word-level EEPROM driver --------------------------------------------------

inline constexpr uint16_t word_command_enable = 0x4C00;
inline constexpr uint16_t word_command_write = 0x5000;
inline constexpr uint16_t word_command_read = 0x6000;
inline constexpr uint16_t eeprom_select = 0x0200, eeprom_clock = 0x0400, eeprom_data_in = 0x0800;
inline constexpr uint16_t eeprom_words = 64;

}  // namespace game
