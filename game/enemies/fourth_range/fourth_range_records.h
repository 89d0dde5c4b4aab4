// Records and tables of the set pieces: the zoomed parts that a set piece
// takes from the part pools, their templates and scripts in the program
// ROM, the branch tables the script interpreter calls through, and the
// work-RAM words the set pieces read and write.
#pragma once

#include <cstdint>

#include "game/library/palette_records.h"
#include "game/library/pool_records.h"
#include "game/library/records.h"
#include "game/system/stage_records.h"

namespace game {

// Branch slots of the program ROM: opcode 0x8000 + 2k calls slot k of the
// first table (17 slots of 4 bytes); the action opcode calls slot (selector
// AND 7) of the second (8 slots of 4 bytes).
inline constexpr uint32_t rom_zoom_script_opcodes = 0x0348C8;
inline constexpr uint32_t rom_zoom_script_actions = 0x0349EE;
inline constexpr uint32_t zoom_script_opcode_count = 17;
inline constexpr uint32_t zoom_script_action_count = 8;

inline constexpr uint32_t ram_message_line = 0x10DD0C;  // word over ram_intro_id: signed, the drift of flag-bit-1 parts
inline constexpr uint32_t ram_message_mark = 0x10DD14;  // word: written by set pieces 1-3, read by nothing

// ZoomPartRecord (32 bytes, a record of the part pools 0x10449C-0x1052DB).
namespace zoom_part {
inline constexpr uint32_t size = 32;
inline constexpr uint32_t state = 0x00;     /* +0x00 word: bit 15 in use */
inline constexpr uint32_t flags = 0x01;     /* +0x01 byte: the part flags below */
inline constexpr uint32_t pos_a = 0x02;     /* +0x02 word: 10.6 */
inline constexpr uint32_t pos_b = 0x04;     /* +0x04 word: 10.6 */
inline constexpr uint32_t offset_a = 0x06;  /* +0x06 word */
inline constexpr uint32_t offset_b = 0x08;  /* +0x08 word */
inline constexpr uint32_t attr = 0x0A;      /* +0x0A word */
inline constexpr uint32_t code = 0x0C;      /* +0x0C word: the frame shown */
inline constexpr uint32_t size_word = 0x0E; /* +0x0E word */
inline constexpr uint32_t script = 0x10;    /* +0x10 long: next ZoomPartScript word */
inline constexpr uint32_t countdown = 0x14; /* +0x14 word: frames to the next script step */
inline constexpr uint32_t loop = 0x16;      /* +0x16 byte: loop counter; +0x17 unused */
inline constexpr uint32_t zoom_a = 0x18;    /* +0x18 byte: 0 = 0x100 */
inline constexpr uint32_t zoom_b = 0x19;    /* +0x19 byte: 0 = 0x100 */
inline constexpr uint32_t speed = 0x1A;     /* +0x1A byte */
inline constexpr uint32_t direction = 0x1B; /* +0x1B byte */

// Bits of the flags byte +1.
inline constexpr uint32_t flag_layer2 = 0;     // axis A fixed to layer 2
inline constexpr uint32_t flag_drift = 1;      // axis A drifts with ram_message_line
inline constexpr uint32_t flag_alternate = 2;  // drawn on every other frame
inline constexpr uint32_t flag_phase = 7;      // phase of that alternation
}  // namespace zoom_part

// Fields of a set piece: its header (the task's first part record) and task.
namespace set_piece {
inline constexpr uint32_t counter = 0x18;       /* header +0x18 word: frames since the setup */
inline constexpr uint32_t counter_low = 0x19;   /* header +0x19 byte */
inline constexpr uint32_t parts_minus_1 = 0x1C; /* header +0x1C word */
inline constexpr uint32_t part_list = 0x0E;     /* task +0x0E: a long per zoomed part */
inline constexpr uint32_t max_parts = 12;       // the list ends inside the 64-byte slot
inline constexpr uint32_t header_zoom = 0x0E;   /* header +0x0E word: set piece 2's sprite zoom */
inline constexpr uint32_t template_part = 20;   // bytes per part of a ZoomPartTemplate
}  // namespace set_piece

}  // namespace game
