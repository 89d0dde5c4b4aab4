// Records and addresses of the palette fades, the large-enemy gauge and the
// on-screen furniture (credit line, prompts, shadows, status display): the
// fade control block, the palette range list the interrupt handler uploads,
// the palette descriptors in the program ROM, the gauge record, and the
// work-RAM variables these screens read.
//
// Offsets are byte offsets inside a record (/* +0x1C */), widths as said;
// all 68000 data is big-endian. Colours are 15-bit words: bits 14-10 green,
// 9-5 red, 4-0 blue.
#pragma once

#include <cstdint>

namespace game {

// ---- Palette fades ---------------------------------------------------------

// FadeControl (136 bytes). The fade routines run with A0 = ram_fade_ctl + 2,
// so their 68000 offsets are two less than the ones below.
inline constexpr uint32_t ram_fade_ctl = 0x10162E;
namespace fade {
inline constexpr uint32_t size = 136;
inline constexpr uint32_t mode = 0x00;         /* +0x00 word: 0 none, 4 fade armed, 8 set by a to-ROM starter */
inline constexpr uint32_t step = 0x03;         /* +0x03 byte: +8 per fade step; its carry ends the fade */
inline constexpr uint32_t levels = 0x02;       /* +0x02 + 2 j: level word L[j], j = 1..31 (L[1] at +0x04) */
inline constexpr uint32_t descriptor = 0x42;   /* +0x42 long: descriptor behind its ranges (divider, lists) */
inline constexpr uint32_t divider = 0x46;      /* +0x46 word: frames counted toward the divider */
inline constexpr uint32_t weights = 0x48;      /* +0x48 32 words: W[k] = 0xF8 (k + 1) when armed */
inline constexpr uint32_t mode_mask = 0x003C;  // the mode word is masked to this every frame
inline constexpr uint16_t mode_fade = 4;
inline constexpr uint16_t mode_to_rom = 8;
inline constexpr uint32_t level(uint32_t j) { return levels + 2 * j; }
inline constexpr uint32_t weight(uint32_t k) { return weights + 2 * k; }
}  // namespace fade

// ColourCycle: low word = byte offset of the first colour in the buffer,
// high word = colour count; a negative long rotates the other way with the
// count in the negated high word; 0 = no rotation.
inline constexpr uint32_t ram_colour_cycle = 0x1016B6;
// Four longs, one bit per 16-colour group of the buffer, set by the rotation.
inline constexpr uint32_t ram_colour_groups = 0x1016BA;
// Reload of the whole palette from the ROM images by the interrupt handler:
// two request bytes (first half, second half) and two start offsets.
inline constexpr uint32_t ram_palette_reload = 0x1016D0;
inline constexpr uint32_t ram_palette_reload_offsets = 0x1016D8;

// PaletteRangeList: word count, then count PaletteRange entries.
inline constexpr uint32_t ram_palette_ranges = 0x1016DC;
inline constexpr uint32_t ram_palette_range_entries = 0x1016DE;
namespace palette_range {
inline constexpr uint32_t size = 6;
inline constexpr uint32_t offset = 0x00;  /* +0x00 word: palette byte offset (palette RAM at 0xC00000 + offset) */
inline constexpr uint32_t lists = 0x02;   /* +0x02 word: colour lists - 1 (to-ROM descriptors) */
inline constexpr uint32_t colours = 0x04; /* +0x04 word: colours - 1 */
}  // namespace palette_range

// The working colours of all listed ranges, back to back.
inline constexpr uint32_t ram_palette_buffer = 0x10DDB2;
inline constexpr uint32_t palette_buffer_colours = 0x200;
inline constexpr uint32_t palette_ram_base = 0xC00000;
inline constexpr uint32_t rom_palette_images = 0x0F0000;  // 64 KB, copied to palette RAM on request

// PaletteDescriptor (program ROM): word range count, then
// - fade layout: the ranges (6 bytes each), one divider word (0 = a step
//   every frame, n = every n-th frame), then every range's colour lists;
// - to-ROM layout: each range followed at once by its colour lists.
// A colour list (6 bytes): long address of the colours, word colours - 1.
namespace colour_list {
inline constexpr uint32_t size = 6;
inline constexpr uint32_t address = 0x00; /* +0x00 long */
inline constexpr uint32_t colours = 0x04; /* +0x04 word: colours - 1 */
}  // namespace colour_list

// Four-byte branch entries by mode value (0, 4, 8, ...) to the mode handlers.
inline constexpr uint32_t rom_palette_mode_table = 0x045E84;

// ---- Large-enemy gauge -----------------------------------------------------

// GaugeRecord (32 bytes): the single record of its own part pool, at
// ram_enemy_gauge (records.h).
namespace gauge {
inline constexpr uint32_t flags = 0x00; /* +0x00 byte: bit 7 in use, 2 phases, 4 opened, 5 B zoom open, 6 closed */
inline constexpr uint32_t close_flags = 0x01; /* +0x01 byte: bit 7 closing, 5 A zoom closed, 4 closed */
inline constexpr uint32_t value = 0x02;       /* +0x02 long: value still to be taken; negative = exhausted */
inline constexpr uint32_t unit = 0x06;        /* +0x06 long: value of one unit */
inline constexpr uint32_t unit_low = 0x08;    /* +0x08 word: its low word, for the multiplies */
inline constexpr uint32_t phases_full = 0x0A; /* +0x0A byte: phase blocks shown full (negative = none) */
inline constexpr uint32_t phases_all = 0x0B;  /* +0x0B byte: phase blocks in all */
inline constexpr uint32_t zoom_a = 0x0C;      /* +0x0C word: axis-A zoom, 0..0x0100 */
inline constexpr uint32_t zoom_b = 0x0E;      /* +0x0E word: axis-B zoom, 0..0x0100 */
inline constexpr uint32_t slide = 0x10;       /* +0x10 word: 2 (zoom A + zoom B), 0..0x0400 */

inline constexpr uint32_t bit_phases = 2;      // of flags
inline constexpr uint32_t bit_opened = 4;      // of flags
inline constexpr uint32_t bit_b_open = 5;      // of flags
inline constexpr uint32_t bit_closed_all = 6;  // of flags
inline constexpr uint32_t bit_closing = 7;     // of close_flags
inline constexpr uint32_t bit_a_closed = 5;    // of close_flags
inline constexpr uint32_t bit_closed = 4;      // of close_flags
inline constexpr uint16_t zoom_step = 0x10;
inline constexpr uint16_t zoom_full = 0x0100;

inline constexpr uint16_t strip_x = 0x48C0;
inline constexpr uint16_t cell_step = 0x400;
inline constexpr uint16_t attribute = 0x0930;
}  // namespace gauge

// 15 long pointers by piece number; each to {word base code, word units,
// word full code}.
inline constexpr uint32_t rom_gauge_bar_pieces = 0x00C7E4;
namespace gauge_piece {
inline constexpr uint32_t base_code = 0x00; /* +0x00 word: shown when exhausted; partial codes count down */
inline constexpr uint32_t units = 0x02;     /* +0x02 word: units of the record's +0x06 the piece holds */
inline constexpr uint32_t full_code = 0x04; /* +0x04 word */
inline constexpr uint32_t count = 15;
}  // namespace gauge_piece

// The gauge's slide word, subtracted from the axis-A position of the
// prompts and the status display while the strip is open.
inline constexpr uint32_t ram_gauge_slide = 0x10DB9C;

// ---- Variables of the HUD and the status display ---------------------------

inline constexpr uint32_t ram_gauge_cycle = 0x100E0A;    // word: code offset of filled power cells
inline constexpr uint32_t ram_cycle_prompt = 0x101242;   // word: animated code of the credit prompt
inline constexpr uint32_t ram_cycle_join = 0x101246;     // word: animated code of the join prompt
inline constexpr uint32_t ram_cycle_lives = 0x101248;    // word: code of the lives icons
inline constexpr uint32_t ram_cycle_label = 0x10124A;    // word: animated code of the credit label
inline constexpr uint32_t ram_cycle_digits = 0x10124C;   // word: code offset of the credit digits
inline constexpr uint32_t ram_cycle_status = 0x10124E;   // word: code of the status icon
inline constexpr uint32_t ram_text_panel = 0x101296;     // word: non-zero while the text panel is up
inline constexpr uint32_t ram_hud_x = 0x102440;          // word: axis-A slide of the HUD, added to every score sprite
inline constexpr uint32_t ram_hud_y = 0x102442;          // word: axis-B slide of the status display
inline constexpr uint32_t ram_shot_count_p1 = 0x102454;  // long: address of P1's shot-stock count word
inline constexpr uint32_t ram_shot_count_p2 = 0x10245C;  // long: P2's
inline constexpr uint32_t ram_meter_p1 = 0x102750;       // word: P1's PlayerRecord +0x46, 4000 = full
inline constexpr uint32_t ram_meter_p2 = 0x1027A0;       // word
inline constexpr uint32_t shot_record_size = 48;
inline constexpr uint32_t ram_exit_flags = 0x10DC76;  // word: negative = second shadow form; blocks joining
inline constexpr uint32_t ram_exit_zoom = 0x10DC78;   // word: the second form's offset parameter
inline constexpr uint32_t ram_set_piece = 0x10DD12;   // word: non-zero blocks joining

inline constexpr uint32_t player_ship_choice = 0x1C; /* PlayerRecord +0x1C word: ship 0-2 */
inline constexpr uint32_t player_attr = 0x0A;        /* PlayerRecord +0x0A word: the ship's attribute */

inline constexpr uint32_t ram_player1_task = 0x100082;          // task slot 2
inline constexpr uint32_t ram_player2_task = 0x1000C2;          // task slot 3
inline constexpr uint32_t rom_player_shadow_hooks = 0x050976;   // long per stage id: 0 none, -1 no shadows
inline constexpr uint32_t rom_ship_marker_routines = 0x007D38;  // short branches by ship choice x 2

}  // namespace game
