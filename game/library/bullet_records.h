// The enemy bullet table: its 64-byte records, the 14-byte templates that
// new bullets are filled from, the program-ROM tables of the bullet kinds and
// the work-RAM words that firing, the per-frame update and the cancel sweeps
// read and write.
//
// Offsets are byte offsets inside a record (/* +0x1C */), widths as said;
// all 68000 data is big-endian.
#pragma once

#include <cstdint>

#include "game/library/records.h"

namespace game {

// BulletRecord (64 bytes; the first 28 bytes are an object head), record n
// at ram_bullet_table + 64 n. Free while word +0 is 0.
namespace bullet {
inline constexpr uint32_t size = bullet_record_size;
inline constexpr uint32_t count = bullet_records;  // while ram_big_table_flag is 0
inline constexpr uint32_t big_count = 300;         // while it is not
inline constexpr uint32_t group = 5;               // records per counted group of the walks

inline constexpr uint32_t state = 0x00;        /* +0x00 word: state bits below; 0 = free */
inline constexpr uint32_t pos_a = 0x02;        /* +0x02 word: axis A, 10.6; 0xFFFF once removed */
inline constexpr uint32_t pos_b = 0x04;        /* +0x04 word: axis B, 10.6 */
inline constexpr uint32_t offset_a = 0x06;     /* +0x06 word: sprite offset axis A */
inline constexpr uint32_t offset_b = 0x08;     /* +0x08 word: sprite offset axis B */
inline constexpr uint32_t attr = 0x0A;         /* +0x0A word: sprite attributes (+0x0A/+0x0C one long) */
inline constexpr uint32_t attr_low = 0x0B;     /* +0x0B byte: its low byte (flip bits 2 and 3) */
inline constexpr uint32_t code = 0x0C;         /* +0x0C word: sprite code */
inline constexpr uint32_t sprite_size = 0x0E;  /* +0x0E word: 0x0101 = 16x16 */
inline constexpr uint32_t frame_list = 0x12;   /* +0x12 long: frame list of the direction-frames kind */
inline constexpr uint32_t frame_index = 0x16;  /* +0x16 word: byte index into that list, 6 down to 0 */
inline constexpr uint32_t frame_timer = 0x18;  /* +0x18 word: frames left on the shown code */
inline constexpr uint32_t speed = 0x1A;        /* +0x1A byte: speed index */
inline constexpr uint32_t direction = 0x1B;    /* +0x1B byte: 64 steps, or 256 with state bit 9 */
inline constexpr uint32_t cancel_class = 0x1E; /* +0x1E byte: class byte of the cancelling kill */
inline constexpr uint32_t cancel_hits = 0x1F;  /* +0x1F byte: hit flags of the cancel (bit 4 P1, 3 P2) */
inline constexpr uint32_t owner = 0x20;        /* +0x20 long: owner record or 0 */
inline constexpr uint32_t owner_offset = 0x24; /* +0x24 long: offset from the owner, A high, B low */
inline constexpr uint32_t velocity = 0x2A;     /* +0x2A long: velocity per frame, A high word, B low */
inline constexpr uint32_t velocity_a = 0x2A;   /* +0x2A word */
inline constexpr uint32_t velocity_b = 0x2C;   /* +0x2C word */
inline constexpr uint32_t spare_46 = 0x2E;     /* +0x2E word: cleared by fire_bullet, read by nothing */
inline constexpr uint32_t per_frame = 0x3C;    /* +0x3C long: the kind's per-frame routine */

// State word (+0); bits 8-15 are byte +0.
inline constexpr uint16_t live = 0x8000;
inline constexpr uint16_t cancelled = 0x4000;
inline constexpr uint16_t cancel_running = 0x2000;
inline constexpr uint16_t struck_player = 0x1000;
inline constexpr uint16_t credited = 0x0800;
inline constexpr uint16_t template_bit = 0x0400;
inline constexpr uint16_t dir256 = 0x0200;
inline constexpr uint16_t init_pending = 0x0100;
inline constexpr uint16_t steered = 0x0080;
inline constexpr uint16_t kind_mask = 0x003F;
inline constexpr uint16_t steered_kind_mask = 0x001F;
// The bits that send a live record off the plain path.
inline constexpr uint16_t special_mask = cancelled | struck_player | init_pending | steered;

// The same bits as numbers of the word and of byte +0.
inline constexpr uint32_t bit_struck = 12;     // of the word
inline constexpr uint32_t bit_dir256 = 9;      // of the word
inline constexpr uint32_t bit_init = 8;        // of the word
inline constexpr uint32_t bit_steered = 7;     // of the word
inline constexpr uint32_t byte_live = 7;       // of byte +0
inline constexpr uint32_t byte_cancelled = 6;  // of byte +0
inline constexpr uint32_t byte_running = 5;    // of byte +0
inline constexpr uint32_t byte_credited = 3;   // of byte +0
inline constexpr uint32_t byte_dir256 = 1;     // of byte +0
inline constexpr uint32_t byte_init = 0;       // of byte +0

// Byte +0 masks the cancel sweeps and the collision pass OR in.
inline constexpr uint8_t mark_cancel = 0x40;
inline constexpr uint8_t mark_cancel_credit = 0x48;

// Screen bounds: on screen while axis A is 0-0x4FFF and axis B 0-0x3BFF.
inline constexpr uint16_t last_a = 0x4FFF;
inline constexpr uint16_t last_b = 0x3BFF;
inline constexpr uint16_t removed_pos = 0xFFFF;

// The cancel animation: eight codes from 0x4450, 16x16, colour 0x1D.
inline constexpr uint8_t cancel_colour = 0x1D;
inline constexpr uint32_t cancel_offsets = 0xFE00FE00;  // -8 pixels on both axes
inline constexpr uint32_t cancel_look = 0x44500101;     // code 0x4450, size 0x0101
inline constexpr uint16_t cancel_last = 0x4458;         // the code that ends it

constexpr uint32_t record(uint32_t n) { return ram_bullet_table + size * n; }
}  // namespace bullet

inline constexpr uint32_t ram_bullet_table_end = 0x10B95C;  // past the 300th record, over ram_pool_b95c

// BulletTemplate (14 bytes, program ROM), through rom_bullet_templates.
namespace bullet_template {
inline constexpr uint32_t size = 14;
inline constexpr uint32_t state = 0x00;       /* +0x00 word -> record +0 */
inline constexpr uint32_t offsets = 0x02;     /* +0x02 long -> record +6 */
inline constexpr uint32_t look = 0x06;        /* +0x06 long -> record +10 */
inline constexpr uint32_t sprite_size = 0x0A; /* +0x0A word -> record +14 */
inline constexpr uint32_t speed = 0x0C;       /* +0x0C word: base speed */
}  // namespace bullet_template

inline constexpr uint32_t rom_bullet_templates = 0x04C448;           // 64 longs
inline constexpr uint32_t rom_bullet_init_branches = 0x04C9CE;       // 4-byte branches by kind index
inline constexpr uint32_t rom_bullet_frame_lists = 0x04CB04;         // longs -> 4-word frame lists
inline constexpr uint32_t rom_bullet_frame_list_index = 0x04D2DC;    // 32 words, byte offsets from the above
inline constexpr uint32_t rom_bullet_launch_offsets = 0x04D640;      // 32 x (A, B, attribute bits, code)
inline constexpr uint32_t rom_bullet_octant_branches = 0x04D78C;     // 8 x 8-byte slots, 64-step
inline constexpr uint32_t rom_bullet_dir_offsets = 0x04D7C8;         // 256 signed words
inline constexpr uint32_t rom_bullet_octant256_branches = 0x04DA30;  // 8 x 8-byte slots, 256-step

// Work-RAM words of the bullet code (all words).
inline constexpr uint32_t ram_bullet_counters = 0x10DD4A;   // word 0, 4, 8: added to first-frame codes
inline constexpr uint32_t ram_bullet_counter_b = 0x10DD4C;  // word 0, 4, 8, 12: read by nothing

// The words the enemies and the game flow share with the bullet code (the
// no-fire timer, the speed add, the big-table flag), the bullet-cancel sweep
// state and the chain words are in records.h.

}  // namespace game
