// Records of the spark pool, the attached-object pool, the animated and
// drifting spawned objects and the effect bursts: work-RAM pools, their
// program-ROM tables and the bytes of the spawn parameter block that the
// bursts write.
#pragma once

#include <cstdint>

namespace game {

// ---- Spark pool ------------------------------------------------------------

// 60 PoolRecords of 32 bytes in two halves of 30.
inline constexpr uint32_t ram_pool_d38c = 0x10D38C;
inline constexpr uint32_t ram_pool_d38c_second = 0x10D74C;

namespace spark {
inline constexpr uint32_t record_size = 32;
inline constexpr uint32_t half_records = 30;
inline constexpr uint32_t records = 60;

inline constexpr uint32_t state = 0x00;      /* +0x00 word: 0 free, 0x8000 | kind, 0x801C above kind 8 */
inline constexpr uint32_t pos_a = 0x02;      /* +0x02 word */
inline constexpr uint32_t pos_b = 0x04;      /* +0x04 word */
inline constexpr uint32_t offsets = 0x06;    /* +0x06 long: sprite offsets, from the template */
inline constexpr uint32_t attr = 0x0A;       /* +0x0A word: attribute; byte +10 its high byte */
inline constexpr uint32_t code = 0x0C;       /* +0x0C word: sprite code */
inline constexpr uint32_t size = 0x0E;       /* +0x0E word: sprite size */
inline constexpr uint32_t velocity = 0x12;   /* +0x12 long: velocity axis A word, axis B word */
inline constexpr uint32_t velocity_b = 0x14; /* +0x14 word */
inline constexpr uint32_t speed = 0x1A;      /* +0x1A byte: speed index (kinds above 8) */
inline constexpr uint32_t direction = 0x1B;  /* +0x1B byte: copied from the source */
inline constexpr uint32_t flicker = 0x1C;    /* +0x1C byte: kind 0 attribute XOR; word 0x0F0E above kind 8 */
inline constexpr uint32_t class_byte = 0x1E; /* +0x1E byte: source byte +30; kind 0 flicker count */
inline constexpr uint32_t countdown = 0x1F;  /* +0x1F byte: countdown of the countdown stepper */

inline constexpr uint32_t state_in_use = 0x8000;
inline constexpr uint32_t state_upper_kinds = 0x801C;
inline constexpr uint32_t source_class = 0x1E; /* source object byte +30 */
}  // namespace spark

inline constexpr uint32_t rom_spark_templates = 0x04BB80;  // 8 longs by kind -> 10-byte template
inline constexpr uint32_t rom_spark_handlers = 0x04BAD4;   // BRA.W per kind group (kind AND 0x3C)
inline constexpr uint32_t rom_spark_codes = 0x04BCC2;      // 8 words: first sprite codes
inline constexpr uint32_t rom_spark_random = 0x04BD40;     // 64 random bytes

// ---- Attached-object pool --------------------------------------------------

inline constexpr uint32_t ram_attached_pool = 0x10CBBC;  // 40 PoolRecords of 32 bytes
inline constexpr uint32_t ram_101250 = 0x101250;         // word: 0-3 over successive objects

namespace attached {
inline constexpr uint32_t record_size = 32;
inline constexpr uint32_t records = 40;

inline constexpr uint32_t state = 0x00;      /* +0x00 word: 0 free, else 0x8000 | kind */
inline constexpr uint32_t pos = 0x02;        /* +0x02 long: owner position + offset */
inline constexpr uint32_t offsets = 0x06;    /* +0x06 long: sprite offsets */
inline constexpr uint32_t attr = 0x0A;       /* +0x0A word: bit 3 = the mirrored family */
inline constexpr uint32_t code = 0x0C;       /* +0x0C word: animation frame */
inline constexpr uint32_t size = 0x0E;       /* +0x0E word */
inline constexpr uint32_t owner = 0x10;      /* +0x10 long: the record this one hangs on */
inline constexpr uint32_t offset = 0x14;     /* +0x14 long: added to the owner's position */
inline constexpr uint32_t owner_b = 0x18;    /* +0x18 word: owner axis B at creation, panned */
inline constexpr uint32_t timer = 0x1A;      /* +0x1A word: stage timer of the timed kinds */
inline constexpr uint32_t final_kind = 0x1C; /* +0x1C word: set from the template only while 0 */

inline constexpr uint32_t mirrored_bit_mask = 0x0008;  // of the attribute word
inline constexpr uint32_t mirrored_shift = 5;          // kinds below 0x13 move up by this
inline constexpr uint32_t unshifted_kinds = 0x13;

// Spawn lists at the calling task's long +54; owner at the task's long +6.
inline constexpr uint32_t task_list_cursor = 0x36;
inline constexpr uint32_t task_owner = 0x06;
inline constexpr uint32_t part_hit_points = 0x18;
}  // namespace attached

inline constexpr uint32_t rom_attached_templates = 0x04BDF6;  // long per kind -> 16-byte template
inline constexpr uint32_t rom_attached_handlers = 0x04BFB4;   // BRA.W per kind (kinds 0-20)

// ---- Shared game variables these pools read --------------------------------

namespace spark {
inline constexpr uint32_t game_mode_player_select = 11;
}  // namespace spark

// ---- Spawned objects (animated and drifting) -------------------------------

namespace spawned {
// TaskRecord fields of the animated and drifting objects (the copied spawn
// block starts at +16).
inline constexpr uint32_t task_layer_lock = 0x0D;   /* +0x0D byte: non-zero = layer lock and pan */
inline constexpr uint32_t task_kind_bits = 0x0E;    /* +0x0E byte: ORed into the record's word +0 */
inline constexpr uint32_t task_delay = 0x0F;        /* +0x0F byte: frames before the start */
inline constexpr uint32_t task_pos = 0x10;          /* +0x10 long: start position */
inline constexpr uint32_t task_layer_word = 0x14;   /* +0x14 word: record word +18 */
inline constexpr uint32_t task_pos_add = 0x16;      /* +0x16 long: added to the start position */
inline constexpr uint32_t task_speed = 0x1A;        /* +0x1A word/byte: speed (and direction) */
inline constexpr uint32_t task_direction = 0x1B;    /* +0x1B byte */
inline constexpr uint32_t task_attr = 0x1C;         /* +0x1C byte: record byte +11 */
inline constexpr uint32_t task_item_kind = 0x1D;    /* +0x1D byte: pool item kind, 0 = none */
inline constexpr uint32_t task_fragments = 0x1E;    /* +0x1E byte: non-zero = spawn fragments */
inline constexpr uint32_t task_class = 0x1F;        /* +0x1F byte: record byte +30 before them */
inline constexpr uint32_t task_fragment_arg = 0x20; /* +0x20 long: D0 of the fragment spawn */
inline constexpr uint32_t task_dir64 = 0x22;        /* +0x22 byte: written direction copy */
inline constexpr uint32_t task_accel_count = 0x24;  /* +0x24 byte */
inline constexpr uint32_t task_accel_reload = 0x25; /* +0x25 byte */
inline constexpr uint32_t task_accel = 0x26;        /* +0x26 long: axis A word, axis B word */
inline constexpr uint32_t task_velocity = 0x2A;     /* +0x2A long: axis A word, axis B word */
inline constexpr uint32_t task_velocity_b = 0x2C;   /* +0x2C word */

// EffectSlot fields of the drifting effect.
inline constexpr uint32_t fx_pos_add = 0x14;      /* +0x14 long: added to the position */
inline constexpr uint32_t fx_speed = 0x1A;        /* +0x1A byte: 0 = no velocity */
inline constexpr uint32_t fx_direction = 0x1B;    /* +0x1B byte: 256 steps */
inline constexpr uint32_t fx_attr = 0x1C;         /* +0x1C byte: record byte +11 */
inline constexpr uint32_t fx_item_kind = 0x1D;    /* +0x1D byte: bit 7 set = none */
inline constexpr uint32_t fx_fragments = 0x1F;    /* +0x1F byte: non-zero = spawn fragments */
inline constexpr uint32_t fx_fragment_arg = 0x20; /* +0x20 long */
inline constexpr uint32_t fx_dir64 = 0x22;        /* +0x22 byte: written */
inline constexpr uint32_t fx_accel_count = 0x24;  /* +0x24 byte */
inline constexpr uint32_t fx_accel_reload = 0x25; /* +0x25 byte */
inline constexpr uint32_t fx_accel = 0x26;        /* +0x26 long */
inline constexpr uint32_t fx_state = 0x2A;        /* +0x2A word: becomes word +0 */
inline constexpr uint32_t fx_delay = 0x2C;        /* +0x2C word: frames before the start */
inline constexpr uint32_t fx_velocity_a = 0x2E;   /* +0x2E word */
inline constexpr uint32_t fx_velocity_b = 0x30;   /* +0x30 word */
inline constexpr uint32_t fx_kept_pos = 0x32;     /* +0x32 long: start position during the delay */
inline constexpr uint32_t fx_kept_pos_b = 0x34;   /* +0x34 word */
inline constexpr uint32_t fx_parameter = 0x3E;    /* +0x3E word: non-zero = layer lock */

// Record fields the spawned objects write besides the object head.
inline constexpr uint32_t record_layer_word = 0x12; /* +0x12 word: byte +19 = layer selector */
inline constexpr uint32_t record_class = 0x1E;      /* +0x1E byte: class byte */

// Visible area of the task-driven objects, position - offset below it.
inline constexpr uint32_t screen_b = 0x3C00;
inline constexpr uint32_t screen_a = 0x5000;
}  // namespace spawned

// ---- Bursts: the spawn parameter block -------------------------------------

inline constexpr uint32_t ram_burst_offsets = 0x10DC98;  // +4 long: position offset
inline constexpr uint32_t ram_burst_size = 0x10DC9E;     // +10 byte: piece size
inline constexpr uint32_t ram_burst_state = 0x10DCAC;    // +24 long: word +24, word +26 state

namespace burst {

inline constexpr uint32_t effect_spark = 0x00180000;  // type 0x18, parameter 0
inline constexpr uint32_t effect_spark_1 = 0x00180001;
inline constexpr uint32_t effect_type75 = 0x00750000;
inline constexpr uint32_t effect_type7c = 0x007C0001;
}  // namespace burst

}  // namespace game
