// Records and tables of the set pieces: the zoomed parts that a set piece
// takes from the part pools, their templates and scripts in the program
// ROM, the branch tables the script interpreter calls through, and the
// work-RAM words the set pieces read and write.
#pragma once

#include <cstdint>

#include "game/enemies/first_range/first_range_records.h"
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

// ---- Tile-drawn batteries and fortress, their escorts, pods and shells ----

// Encounter words: a large enemy clears its word at its init and sets it to
// 1 when destroyed; the escorts started with a pointer to it then blow up.
inline constexpr uint32_t ram_encounter_tile_battery =
    0x10DC4C;  // word over ram_escort_retreat and ram_encounter_10DC4C: the tile battery's
inline constexpr uint32_t ram_encounter_sprite_battery =
    0x10DC4E;  // word over ram_escort_hold: the sprite battery's and the timed blast's
inline constexpr uint32_t layer1_tile_map = 0x600000;  // 32 columns of 32 long entries; +0x80 down, -4 left
inline constexpr uint32_t layer2_tile_map = 0x700000;

// The task header of the tile-drawn large enemies (the layer-1 battery and
// the layer-2 fortress), from task +0x16.
namespace tile_enemy {
inline constexpr uint32_t work = 0x16;             /* +0x16 word: from the template, not read */
inline constexpr uint32_t body_tile = 0x18;        /* +0x18 word: tile number of the next body segment */
inline constexpr uint32_t body_address = 0x1A;     /* +0x1A long: tile-map address of the next segment */
inline constexpr uint32_t body_address_low = 0x1C; /* +0x1C word: its low word */
inline constexpr uint32_t strip_timer = 0x1E;      /* +0x1E byte: the strip steps when a decrement borrows */
inline constexpr uint32_t strip_reload = 0x1F;     /* +0x1F byte */
inline constexpr uint32_t strip_tile = 0x20;       /* +0x20 word: tile number of the strip's first block */
inline constexpr uint32_t layer_old_a = 0x22;      /* +0x22 word: layer offset on axis A at the last update */
inline constexpr uint32_t layer_old_b = 0x24;      /* +0x24 word */
inline constexpr uint32_t layer_now_a = 0x26;      /* +0x26 word: layer offset on axis A now */
inline constexpr uint32_t layer_now_b = 0x28;      /* +0x28 word */
inline constexpr uint32_t segments_left = 0x2A;    /* +0x2A word (battery) / byte (fortress): body pieces to draw */
inline constexpr uint32_t strip_limit = 0x2E;      /* +0x2E byte: strip animation limited (word +0x2E read as one) */
inline constexpr uint32_t strip_frames = 0x2F;     /* +0x2F byte: strip frames left while limited */
inline constexpr uint32_t template_end = 0x36;     /* +0x36 long: end of the part template */
inline constexpr uint32_t whole_pixels = 0xFFC0;   // mask of a 10.6 value to whole pixels
}  // namespace tile_enemy

// The two battery guns' state in the battery's second part record, as
// offsets from part 0. Gun 2's fields lie 14 bytes after gun 1's.
namespace gun_store {
inline constexpr uint32_t pause = 0x22;          /* +0x22 byte: pause counter */
inline constexpr uint32_t pause_reload = 0x23;   /* +0x23 byte: after a full animation cycle */
inline constexpr uint32_t code = 0x24;           /* +0x24 word: gun sprite code */
inline constexpr uint32_t volleys = 0x26;        /* +0x26 byte: volleys left in the burst */
inline constexpr uint32_t volleys_reload = 0x27; /* +0x27 byte */
inline constexpr uint32_t volley_timer = 0x28;   /* +0x28 byte: frames to the next volley */
inline constexpr uint32_t volley_first = 0x29;   /* +0x29 byte: reload for a burst's first volley */
inline constexpr uint32_t anim_index = 0x2A;     /* +0x2A word: byte offset into the gun's table, 0x1A down to 0 */
inline constexpr uint32_t anim_timer = 0x2C;     /* +0x2C byte */
inline constexpr uint32_t anim_reload = 0x2D;    /* +0x2D byte */
inline constexpr uint32_t firing = 0x2E;         /* +0x2E word: non-zero while the burst runs */
inline constexpr uint32_t gun2 = 14;             // gun 2's fields: gun 1's + this
}  // namespace gun_store

// ---- The afterimage flyer, the two largest enemies and their spray bursts ----

// The frame of the two largest multi-part enemies (the tile roamer and the
// weapon-slot carrier): the task and its one run of part records form one
// working area, offsets from the first part (part n at +32n). A state word
// picks the handler; each handler owns one bit of the init byte and runs
// its entry set-up the first time it is called after that bit was cleared.
namespace large_enemy {
inline constexpr uint32_t pos_a = 0x02;         /* +0x02 word: part 0 position axis A, the reference point */
inline constexpr uint32_t pos_b = 0x04;         /* +0x04 word */
inline constexpr uint32_t speed = 0x1A;         /* +0x1A byte: part 0 speed index */
inline constexpr uint32_t direction = 0x1B;     /* +0x1B byte: part 0 direction */
inline constexpr uint32_t piece_a = 0x22;       /* +0x22 word: part 1 position axis A */
inline constexpr uint32_t piece_b = 0x24;       /* +0x24 word */
inline constexpr uint32_t piece_offsets = 0x26; /* +0x26 long: part 1 sprite offsets, axis A word then axis B */
inline constexpr uint32_t piece_code = 0x2C;    /* +0x2C word: part 1 frame */
inline constexpr uint32_t piece_size = 0x2E;    /* +0x2E word: part 1 sprite size */
inline constexpr uint32_t anim_timer = 0x3C;    /* +0x3C word: part 1 frame countdown; steps when it borrows */
inline constexpr uint32_t anim_step = 0x66;     /* +0x66 word: animation step of the running state */
inline constexpr uint32_t state = 0x70;         /* +0x70 word: 4 x the state number */
inline constexpr uint32_t init_bits = 0x72;     /* +0x72 byte: bit n = state 4n's set-up has run */
inline constexpr uint32_t reset_mark = 0x3C;    /* task +0x3C word: 2 after a state reset, read by no handler */
}  // namespace large_enemy

// WeaponSlot: a 16-byte gun program record in the large enemies' part run.
namespace weapon_slot {
inline constexpr uint32_t size = 16;
inline constexpr uint32_t step = 0x01;           /* +0x01 byte: 4 x the slot handler to run */
inline constexpr uint32_t arm_delay = 0x02;      /* +0x02 word: arming delay (the carrier's) */
inline constexpr uint32_t count = 0x06;          /* +0x06 byte: first countdown, counter or angle */
inline constexpr uint32_t count_reload = 0x07;   /* +0x07 byte */
inline constexpr uint32_t volleys = 0x08;        /* +0x08 byte: volleys left in the group */
inline constexpr uint32_t volleys_reload = 0x09; /* +0x09 byte */
inline constexpr uint32_t flags = 0x0A;          /* +0x0A byte: bit 0 side, sweep direction or aim taken */
inline constexpr uint32_t angle = 0x0B;          /* +0x0B byte: 256-step direction */
inline constexpr uint32_t timer = 0x0C;          /* +0x0C byte: fire countdown */
inline constexpr uint32_t pause = 0x0D;          /* +0x0D byte: reload of +0x0C when the group ends */
inline constexpr uint32_t interval = 0x0E;       /* +0x0E byte: reload of +0x0C after a volley */
inline constexpr uint32_t spread = 0x0F;         /* +0x0F byte: spread or turn step, signed */
}  // namespace weapon_slot

// ---- Placed kinds, turret vehicle, layer-paced drifters, stage events ----

inline constexpr uint32_t rom_placed_dir_frames = 0x034154;           // 17 frame words by direction offset 0-0x20
inline constexpr uint32_t rom_turret_vehicle_values = 0x0310DA;       // six longs to task +22..+45
inline constexpr uint32_t rom_turret_vehicle_template = 0x0310F2;     // one long-form part template
inline constexpr uint32_t rom_turret_vehicle_frames_b31 = 0x031222;   // 17 frame words, part byte +31 non-zero
inline constexpr uint32_t rom_turret_vehicle_frames = 0x031244;       // 17 frame words, part byte +31 zero
inline constexpr uint32_t rom_turret_vehicle_walk_frames = 0x031266;  // 8 base frames by 8-way direction
inline constexpr uint32_t rom_turret_mount_offsets = 0x0313CA;        // 32 {word A, word B} by body index
inline constexpr uint32_t rom_turret_muzzle_offsets = 0x0314B0;       // 32 {word A, word B} by turret index
inline constexpr uint32_t rom_drifter_cycle_frames = 0x03DE50;        // 6 frame words by byte offset 0-10
inline constexpr uint32_t rom_stream_sprite_looks = 0x03E542;         // longs {attribute, code} by byte offset

}  // namespace game
