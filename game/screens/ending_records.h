// The records of the ending sequence and of the in-game overlays: the
// ending task's own fields, the ending's text-page state and particle field,
// the message panels, the zoom panel and the markers, with the program-ROM
// tables they read.
#pragma once

#include <cstdint>

#include "game/library/pool_records.h"
#include "game/library/records.h"
#include "game/system/stage_records.h"
#include "game/system/system_records.h"

namespace game {

// ---- Ending sequence task (slot 58) ----------------------------------------

inline constexpr uint32_t ram_ending_task = 0x100E82;             // TaskRecord of slot 58
inline constexpr uint32_t rom_ending_variant_delays = 0x0447F2;   // 4 words by variant
inline constexpr uint32_t rom_ending_variant_objects = 0x0447FA;  // 4 longs: D3 of the variant's object task
inline constexpr uint32_t rom_ending_picture_codes_1 = 0x04480A;  // words by picture number (layer 1)
inline constexpr uint32_t rom_ending_picture_codes_2 = 0x044818;  // words by picture number (layer 2)
inline constexpr uint32_t rom_ending_final_line_1 = 0x0457D0;     // ASCII, 0-terminated
inline constexpr uint32_t rom_ending_final_line_2 = 0x0457EA;     // ASCII, 0-terminated
inline constexpr uint32_t ram_ending_layer0_step = 0x10DD0C;  // word over ram_intro_id: the layer-0 step of this frame
inline constexpr uint32_t ram_ending_layer0_step_b = 0x10DD0E;  // word over ram_intro_number: cleared with it
inline constexpr uint32_t ram_ending_echo_block = 0x10DD08;     // long over ram_intro_timer: A1 after an echoed step

namespace ending {
inline constexpr uint32_t opening = 0x02;       /* +0x02 word: opening countdown, 8 */
inline constexpr uint32_t main_count = 0x04;    /* +0x04 word: main countdown, 30000 */
inline constexpr uint32_t closing = 0x06;       /* +0x06 word: closing countdown, 172 */
inline constexpr uint32_t text_frames = 0x08;   /* +0x08 word: frames of the text phase */
inline constexpr uint32_t layer2_delay = 0x0A;  /* +0x0A word: delay before the layer-2 phase */
inline constexpr uint32_t layer2_length = 0x0C; /* +0x0C word: length of the layer-2 phase, 120 */
inline constexpr uint32_t unused_0e = 0x0E;     /* +0x0E word */
inline constexpr uint32_t final_frames = 0x10;  /* +0x10 word: frames of the final phase */
inline constexpr uint32_t typewriter = 0x12;    /* +0x12 word: typewriter counter of the final lines */
inline constexpr uint32_t variant = 0x14;       /* +0x14 word: ship of the only player in play, or 3 */
inline constexpr uint32_t picture_flags = 0x16; /* +0x16 byte: bit 7 on, bit 6 half, bit 5 transition */
inline constexpr uint32_t picture = 0x17;       /* +0x17 byte: picture number */
inline constexpr uint32_t picture_timer = 0x18; /* +0x18 word */
inline constexpr uint32_t picture_wait = 0x1A;  /* +0x1A word: frames before the pictures start */

inline constexpr uint32_t pictures_on_bit = 7, picture_half_bit = 6, picture_transition_bit = 5;
inline constexpr uint32_t both_or_neither = 3;  // the variant with the picture series

inline constexpr uint32_t picture_count = 7;

// Palette descriptors of the fades, in the order the sequence uses them.
inline constexpr uint32_t pal_opening = 0x044DC6, pal_opening_2 = 0x044FCC, pal_white = 0x044E28;
inline constexpr uint32_t pal_main_end = 0x0450F0, pal_script_end = 0x044F80, pal_final = 0x0450E0;
inline constexpr uint32_t pal_variant0 = 0x0450D0, pal_variant1 = 0x044F40, pal_picture_gap = 0x044FE6;
inline constexpr uint32_t pal_picture = 0x0450B4, pal_layer2 = 0x044EE8, pal_glyphs = 0x044EC0;
inline constexpr uint32_t pal_finish = 0x04510C;

inline constexpr uint32_t music = 0x8000000B;
inline constexpr uint32_t final_sound = 0x01000655;
inline constexpr uint32_t layer0_a = 0, layer1_a = 4, layer2_a = 8, layer2_b = 10;  // layer-step offsets
}  // namespace ending

// ---- Ending text pages and particles ---------------------------------------

inline constexpr uint32_t ram_ending_text_state = 0x1052DC;       // over ram_effect_table: its first bytes
inline constexpr uint32_t rom_ending_text_script = 0x0455E0;      // pages: n, header code, n + 1 line codes
inline constexpr uint32_t ram_ending_text_particles = 0x10535C;   // 512 x (word axis A, word axis B)
inline constexpr uint32_t rom_ending_particle_codes = 0x04527C;   // word per group (a seventh is read)
inline constexpr uint32_t rom_ending_particle_speeds = 0x04528C;  // word per group

namespace ending_text {
// EndingState, over the first bytes of the effect table.
inline constexpr uint32_t page = 0x00;        /* +0x00 long: current page in the script */
inline constexpr uint32_t flags = 0x04;       /* +0x04 byte: bit 7 the end mark was reached */
inline constexpr uint32_t after_end = 0x06;   /* +0x06 word: frames since the end mark */
inline constexpr uint32_t header_pair = 0x08; /* +0x08 2 words: show and cover counters */
inline constexpr uint32_t line_pair0 = 0x14;  /* +0x14 2 words: first line; line i at +0x14 - 4 i */
inline constexpr uint32_t ended_bit = 7;

inline constexpr uint16_t script_end = 0x00FF;

inline constexpr uint32_t particle_count = 512;
inline constexpr uint32_t particle_groups = 6;
}  // namespace ending_text

// ---- In-game overlays ------------------------------------------------------

inline constexpr uint32_t ram_intro_timer = 0x10DD08;   // word
inline constexpr uint32_t ram_intro_id = 0x10DD0C;      // word; the layer-0 step during the ending
inline constexpr uint32_t ram_intro_number = 0x10DD0E;  // word
inline constexpr uint32_t rom_intro_title_text = 0x04911E;
inline constexpr uint32_t rom_intro_id_texts = 0x049348;      // 2 longs per stage id
inline constexpr uint32_t rom_intro_number_texts = 0x049388;  // 5 longs per stage number
inline constexpr uint32_t ram_intro_markers = 0x10DBAC;       // 40 x (word axis A, word axis B); A = 0 free

namespace overlay {
inline constexpr uint32_t intro_length = 340, intro_erase_from = 300;

// ZoomPanelEntry (16 bytes), entry k = row x 5 + column at ram_sprite_block + 16 k.
inline constexpr uint32_t zoom_entries = 20;
namespace zoom {
inline constexpr uint32_t size = 16;
inline constexpr uint32_t state = 0x00;  /* +0x00 word: 0x8100 built; entry 0 the panel state */
inline constexpr uint32_t pos_a = 0x02;  /* +0x02 word */
inline constexpr uint32_t pos_b = 0x04;  /* +0x04 word */
inline constexpr uint32_t zoom_a = 0x06; /* +0x06 word: 0x0100 = 1:1 */
inline constexpr uint32_t zoom_b = 0x08; /* +0x08 word */
inline constexpr uint32_t code = 0x0A;   /* +0x0A word */
inline constexpr uint32_t style = 0x0C;  /* +0x0C word: 1 even entries, 0 odd */
inline constexpr uint16_t start = 0x8000, built = 0x8100;
inline constexpr uint32_t built_bit = 0, opening_bit = 1;  // of byte +0
}  // namespace zoom

inline constexpr uint32_t marker_count = 40;
}  // namespace overlay

}  // namespace game
