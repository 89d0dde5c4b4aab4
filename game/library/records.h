// The game library's shared records and addresses: task slots, the object
// head that part, pool and bullet records share, part records and their
// pools, placement records, part templates, sprite-list entries, and the
// work-RAM variables and program-ROM tables the library reads or several
// families share. Every enemy, pool and screen of the game works on these
// layouts.
//
// Offsets are byte offsets inside a record (/* +0x1C */), widths as said;
// all 68000 data is big-endian.
#pragma once

#include <cstdint>

namespace game {

// ---- Task slots ------------------------------------------------------------

inline constexpr uint32_t ram_task_index = 0x100000;       // word: slot now running (60 after the last)
inline constexpr uint32_t ram_task_records = 0x100002;     // 60 TaskRecords of 64 bytes
inline constexpr uint32_t rom_task_slot_table = 0x00043A;  // TaskSlotEntry: JMP (6 bytes), word group size
// Word +6 of TaskSlotEntry n, at rom_task_group_sizes + 8 n: low byte = slots in the group - 1.
inline constexpr uint32_t rom_task_group_sizes = 0x000440;
inline constexpr uint32_t ram_game_flags = 0x102408;   // byte: bit 0 set by the area tests, bit 2 = effects stand still
inline constexpr uint32_t ram_pool_level = 0x101266;   // word: 0 = the pools and the bullet table search fewer records
inline constexpr uint32_t ram_game_mode = 0x10240A;    // word: the game-mode machine's mode (11 = player select)
inline constexpr uint32_t ram_game_active = 0x1025AC;  // word: non-zero while a game is played
inline constexpr uint32_t ram_stage_obj_flags =
    0x10DD1E;                                            // word: stage object flags (bit 7 frees every attached object)
inline constexpr uint32_t ram_spawn_hold = 0x10DD3E;     // word: non-zero: no bullet spawns
inline constexpr uint32_t rom_death_words = 0x04DA86;    // word per death kind: flicker word +24
inline constexpr uint32_t rom_death_scripts = 0x04DAAE;  // long per death kind: AnimScript
inline constexpr uint32_t ram_spawn_params = 0x10DC94;   // SpawnParams, 44 bytes
inline constexpr uint32_t spawn_params_size = 44;

// TaskRecord (64 bytes): slot n at ram_task_records + 64 n.
namespace task {
inline constexpr uint32_t size = 64;
inline constexpr uint32_t count = 60;
inline constexpr uint32_t state = 0x00;          /* +0x00 word: 0 free; 0x8000 + slot live; bit 14 suspended */
inline constexpr uint32_t slot = 0x01;           /* +0x01 byte: slot number while live */
inline constexpr uint32_t step = 0x02;           /* +0x02 word: step of the task's routine, 0 at creation */
inline constexpr uint32_t arg1 = 0x04;           /* +0x04 long: D1 at creation */
inline constexpr uint32_t arg2 = 0x08;           /* +0x08 long: D2 at creation */
inline constexpr uint32_t arg3 = 0x0C;           /* +0x0C long: D3 at creation */
inline constexpr uint32_t data = 0x10;           /* +0x10 48 bytes: task data (+16..+55 from SpawnParams) */
inline constexpr uint32_t block_copy_size = 40;  // bytes of SpawnParams copied to +0x10

inline constexpr uint32_t state_live = 0x8000;
inline constexpr uint32_t bit_suspended = 14;  // of word +0 (bit 6 of byte +0)

// Fields of an enemy object's task (slots run by object_type_dispatch).
inline constexpr uint32_t obj_flags = 0x02;        /* +0x02 byte: bit 0 first frame done, bit 6 script standing */
inline constexpr uint32_t target_player = 0x03;    /* +0x03 byte: 0 player 1, 1 player 2 */
inline constexpr uint32_t part_count = 0x04;       /* +0x04 word: part records - 1 */
inline constexpr uint32_t first_part = 0x06;       /* +0x06 long: first PartRecord (others at +32 steps) */
inline constexpr uint32_t place_offset = 0x0A;     /* +0x0A word: bits 0-6 x 512 added to axis B */
inline constexpr uint32_t object_type = 0x0C;      /* +0x0C byte: index into rom_object_type_table */
inline constexpr uint32_t create_flags = 0x0D;     /* +0x0D byte: pool choice and pan bits, below */
inline constexpr uint32_t place_index = 0x0E;      /* +0x0E word: bits 0-9 select the PlacementRecord */
inline constexpr uint32_t script_timer = 0x10;     /* +0x10 word: frames of the movement-script step (byte +16) */
inline constexpr uint32_t script_ptr = 0x12;       /* +0x12 long: next MoveScript byte */
inline constexpr uint32_t script_byte_34 = 0x22;   /* +0x22 byte: set by a movement-script opcode */
inline constexpr uint32_t script_byte_36 = 0x24;   /* +0x24 byte: set by a movement-script opcode */
inline constexpr uint32_t script_step_a = 0x3A;    /* +0x3A word: cached axis-A step (10.6) */
inline constexpr uint32_t script_step_b = 0x3C;    /* +0x3C word: cached axis-B step (10.6) */
inline constexpr uint32_t script_state = 0x3E;     /* +0x3E word: cleared before the init */
inline constexpr uint32_t script_recompute = 0x3F; /* +0x3F byte: bit 0 = recompute the step */

inline constexpr uint32_t obj_flag_started = 0;   // bit of +0x02
inline constexpr uint32_t obj_flag_standing = 6;  // bit of +0x02

// Bits of create_flags (+0x0D).
inline constexpr uint32_t create_pan_relative = 0;  // placed relative to the pan; script follows layer 0
inline constexpr uint32_t create_no_pan = 2;        // not panned; with bit 7 the gauge record
inline constexpr uint32_t create_pool_b = 5;
inline constexpr uint32_t create_no_pan_b = 6;
inline constexpr uint32_t create_pool_b_or_gauge = 7;

constexpr uint32_t record(uint32_t n) { return ram_task_records + size * n; }
}  // namespace task

// ---- Object head (first 28 bytes of part, pool and bullet records) ---------

namespace head {
inline constexpr uint32_t state = 0x00;      /* +0x00 word: byte +0 state bits, byte +1 object flags */
inline constexpr uint32_t flags = 0x01;      /* +0x01 byte: bit 7 scripted, 6 layer lock, 5 park at end, 0-4 kind */
inline constexpr uint32_t pos_a = 0x02;      /* +0x02 word: position axis A, 10.6 */
inline constexpr uint32_t pos_b = 0x04;      /* +0x04 word: position axis B, 10.6 */
inline constexpr uint32_t offset_a = 0x06;   /* +0x06 word: sprite offset axis A */
inline constexpr uint32_t offset_b = 0x08;   /* +0x08 word: sprite offset axis B */
inline constexpr uint32_t attr = 0x0A;       /* +0x0A word: attributes; byte +10 colour (0 = hidden) */
inline constexpr uint32_t attr_low = 0x0B;   /* +0x0B byte: bit 2 flip B, bit 3 flip A, bits 4-5 list */
inline constexpr uint32_t code = 0x0C;       /* +0x0C word: frame (sprite code); +0x0A/+0x0C one long */
inline constexpr uint32_t size = 0x0E;       /* +0x0E word: sprite size, 0x0101 = one 16x16 cell */
inline constexpr uint32_t size_a = 0x0E;     /* +0x0E byte: tiles along axis A */
inline constexpr uint32_t size_b = 0x0F;     /* +0x0F byte: tiles along axis B */
inline constexpr uint32_t anim_timer = 0x10; /* +0x10 word: animation timer */
inline constexpr uint32_t layer = 0x13;      /* +0x13 byte: layer index x 4 of the layer lock */
inline constexpr uint32_t anim_ptr = 0x14;   /* +0x14 long: next AnimScript word */
inline constexpr uint32_t owner_word = 0x18; /* +0x18 word: hit points of a part; flicker counter */
inline constexpr uint32_t speed = 0x1A;      /* +0x1A byte: speed index */
inline constexpr uint32_t direction = 0x1B;  /* +0x1B byte: direction 0-63 */
inline constexpr uint32_t length = 28;

inline constexpr uint32_t flip_a_bit = 3;  // of attr_low
inline constexpr uint32_t flip_b_bit = 2;
}  // namespace head

// ---- Part records ----------------------------------------------------------

// PartRecord (32 bytes): an ObjectHead, then +0x1C..+0x1F for the type.
// While not scripted, words +0x10/+0x12/+0x14/+0x16 are the hit box (+A, -A,
// +B, -B extents).
namespace part {
inline constexpr uint32_t size = 32;
inline constexpr uint32_t hit_points = 0x18;  /* +0x18 word: signed; negative = destroyed */
inline constexpr uint32_t box_plus_a = 0x10;  /* +0x10 word */
inline constexpr uint32_t box_minus_a = 0x12; /* +0x12 word */
inline constexpr uint32_t box_plus_b = 0x14;  /* +0x14 word */
inline constexpr uint32_t box_minus_b = 0x16; /* +0x16 word */
inline constexpr uint32_t type_data = 0x1C;   /* +0x1C 4 bytes: the type's own */
inline constexpr uint32_t class_byte = 0x1E;  /* +0x1E byte: class byte of the chained kill score */

// Byte +0.
inline constexpr uint32_t state_free = 0x00;
inline constexpr uint32_t state_released = 0x01;  // freed at the next part_records_collect
inline constexpr uint32_t word_in_use = 0x8000;   // word +0 from the allocator
inline constexpr uint32_t bit_in_use = 7;
inline constexpr uint32_t bit_hurts_ship = 6;
inline constexpr uint32_t bit_shootable = 5;
inline constexpr uint32_t bit_hit_p1 = 4;
inline constexpr uint32_t bit_hit_p2 = 3;
inline constexpr uint32_t bit_hit_large = 2;
inline constexpr uint32_t bit_hit_other = 1;
}  // namespace part

inline constexpr uint32_t ram_part_pool_a = 0x10449C;  // 80 records
inline constexpr uint32_t ram_part_pool_b = 0x104E9C;  // 34 records, right behind pool A
inline constexpr uint32_t ram_enemy_gauge = 0x10DB8C;  // the one-record gauge pool (GaugeRecord)
inline constexpr uint32_t part_pool_a_count = 80;
inline constexpr uint32_t part_pool_b_count = 34;
inline constexpr uint32_t part_pools_count = 114;  // A and B walked as one array

// ObjectTypeEntry (8 bytes), entry t at rom_object_type_table + 8 t.
inline constexpr uint32_t rom_object_type_table = 0x00BF24;
namespace object_type {
inline constexpr uint32_t size = 8;
inline constexpr uint32_t init = 0x00;      /* +0x00 long: enemy: count word (init at +2); effect: init */
inline constexpr uint32_t per_frame = 0x04; /* +0x04 long: per-frame routine */
}  // namespace object_type

// ---- Players ---------------------------------------------------------------

inline constexpr uint32_t ram_player1 = 0x10270A;  // PlayerRecord, 80 bytes
inline constexpr uint32_t ram_player2 = 0x10275A;
// The players' shot lists of ShotRecords (48 bytes, word +0 bit 15 in use):
// list A holds 25, list B 15.
inline constexpr uint32_t ram_shots_a1 = 0x1027AA;
inline constexpr uint32_t ram_shots_b1 = 0x102C5A;
inline constexpr uint32_t ram_shots_a2 = 0x102F2A;
inline constexpr uint32_t ram_shots_b2 = 0x1033DA;
namespace player {
inline constexpr uint32_t size = 80;
inline constexpr uint32_t state = 0x00; /* +0x00 word: bit 15 active; bit 8 second presence bit */
inline constexpr uint32_t pos_a = 0x02; /* +0x02 word */
inline constexpr uint32_t pos_b = 0x04; /* +0x04 word */
}  // namespace player

// ---- Placement -------------------------------------------------------------

// PlacementRecord (program ROM, variable length): +0 word start axis A, +2
// word start axis B, +4 optional marker (0x83 x: shift by the pan offset;
// 0x82 n: shootable bit cleared when n = 1, else set), then the MoveScript.
namespace placement {
inline constexpr uint32_t pos_a = 0x00;  /* +0x00 word */
inline constexpr uint32_t pos_b = 0x02;  /* +0x02 word */
inline constexpr uint32_t marker = 0x04; /* +0x04 byte: 0x82 / 0x83, else the script */
inline constexpr uint32_t marker_pan = 0x83;
inline constexpr uint32_t marker_shootable = 0x82;
inline constexpr uint32_t index_mask = 0x03FF;     // of task word +0x0E
inline constexpr uint32_t offset_mask = 0x007F;    // of task word +0x0A
inline constexpr uint32_t fixed_b_shift = 0x0A00;  // subtracted from axis B after the offset
inline constexpr uint32_t first_stages = 3;        // stage numbers below this use the _first tables
}  // namespace placement

// Indexed by ram_stage_id x 4; the _first pair then by ram_stage_number x 4.
inline constexpr uint32_t rom_placement_offsets_first = 0x051C1C;  // 3 longs
inline constexpr uint32_t rom_placement_records_first = 0x051C28;  // 3 longs
inline constexpr uint32_t rom_placement_offsets = 0x051C34;        // 6 longs
inline constexpr uint32_t rom_placement_records = 0x051C4C;        // 6 longs

// ---- Part templates --------------------------------------------------------

// PartTemplate entries, one per part record, by the header word's bit 15:
// long form (28 bytes): +0 word -> record +0, +2 24 bytes -> +6..+29,
//   +26 word -> +30..+31;
// short form (16 bytes): +0 word -> +0 (then bit 7 of byte +0 set), +2 8
//   bytes -> +6..+13, +10 word -> +14, +16..+27 := 0, +12 long -> +28..+31.
// The position words +2..+5 are never written.
namespace part_template {
inline constexpr uint32_t long_size = 28;
inline constexpr uint32_t short_size = 16;
inline constexpr uint32_t header_long_bit = 15;
}  // namespace part_template

inline constexpr uint32_t rom_nearest_distance_limits = 0x051ED0;  // 7 words by ram_stage_number
inline constexpr uint16_t distance_absent = 0x7FFF;                // distance of a player not active

// ---- Sprite lists ----------------------------------------------------------

// SpriteEntry (16 bytes, main list in a bank of sprite RAM).
namespace sprite_entry {
inline constexpr uint32_t size = 16;
inline constexpr uint32_t pos_a = 0x00;  /* +0x00 word: axis A, 10.6 */
inline constexpr uint32_t pos_b = 0x02;  /* +0x02 word: axis B, 10.6 */
inline constexpr uint32_t attr = 0x04;   /* +0x04 word: bit 3 flip A, bit 2 flip B */
inline constexpr uint32_t code = 0x06;   /* +0x06 word: sprite code */
inline constexpr uint32_t zoom_a = 0x08; /* +0x08 word: 0x0100 = 1:1 */
inline constexpr uint32_t zoom_b = 0x0A; /* +0x0A word */
inline constexpr uint32_t tiles = 0x0C;  /* +0x0C word: high byte tiles along A, low byte along B */
inline constexpr uint32_t spare = 0x0E;  /* +0x0E word: never written by the list code */

inline constexpr uint32_t filler_pos = 0x58005800;  // off-screen on both axes
inline constexpr uint32_t zoom_1to1 = 0x01000100;
inline constexpr uint32_t tiles_1x1 = 0x0101;
}  // namespace sprite_entry

// StagedSpriteEntry (14 bytes): as SpriteEntry without the last word. A list
// ends at the first entry whose attribute/code long (+4) is 0.
namespace staged_entry {
inline constexpr uint32_t size = 14;
inline constexpr uint32_t pos_a = 0x00;  /* +0x00 word */
inline constexpr uint32_t pos_b = 0x02;  /* +0x02 word */
inline constexpr uint32_t attr = 0x04;   /* +0x04 word; +0x04 long 0 = end of list */
inline constexpr uint32_t code = 0x06;   /* +0x06 word */
inline constexpr uint32_t zoom_a = 0x08; /* +0x08 word */
inline constexpr uint32_t zoom_b = 0x0A; /* +0x0A word */
inline constexpr uint32_t tiles = 0x0C;  /* +0x0C word */
}  // namespace staged_entry

inline constexpr uint32_t sprite_bank_a = 0x400000;  // shown while the video register is 0
inline constexpr uint32_t sprite_bank_b = 0x404000;
inline constexpr uint32_t sprite_bank_bytes = 0x4000;
inline constexpr uint32_t sprite_close_limit = 0x3FF0;  // close fills entries below start + this
inline constexpr uint32_t staged_list_d0 = 0x40A000;
inline constexpr uint32_t staged_list_d4 = 0x40D000;

inline constexpr uint32_t ram_sprite_bank = 0x1011BE;        // byte: bit 0 set = writing 0x400000
inline constexpr uint32_t ram_sprite_list_start = 0x1011C0;  // long
inline constexpr uint32_t ram_sprite_write_ptr = 0x1011C4;   // long: next free SpriteEntry
inline constexpr uint32_t ram_sprite_list_limit = 0x1011C8;  // long: start + 0x3140, never read
inline constexpr uint32_t ram_staged_ptr_d0 = 0x1011D0;      // long: next entry of the list at 0x40A000
inline constexpr uint32_t ram_staged_ptr_d4 = 0x1011D4;      // long: next entry of the list at 0x40D000
inline constexpr uint32_t ram_shadow_budget = 0x101252;      // word: shadow sprites left this frame
inline constexpr uint16_t shadow_budget_per_frame = 50;

// Sixteen 2-byte slots, slot k at + 2 k, each leading to code that
// multiplies D1.w by k (a computed call of the zoomed object appender).
inline constexpr uint32_t rom_zoom_multiplier_slots = 0x053016;

// ---- Random numbers --------------------------------------------------------

inline constexpr uint32_t ram_random_step = 0x1011F9;        // byte: the low byte of the index
inline constexpr uint32_t rom_random_bytes = 0x04FF2C;       // 256 bytes
inline constexpr uint32_t rom_random_bytes_7f = 0x050040;    // 128 bytes
inline constexpr uint32_t rom_random_bytes_b = 0x0500D2;     // 256 bytes
inline constexpr uint32_t rom_random_bytes_3f = 0x0501E6;    // 64 bytes
inline constexpr uint32_t rom_random_bytes_3f_b = 0x05023A;  // 64 bytes
inline constexpr uint32_t rom_random_words = 0x050290;       // 128 words
inline constexpr uint32_t rom_random_longs = 0x0503A8;       // 64 longs

// ---- Motion ----------------------------------------------------------------

inline constexpr uint32_t rom_speed_vectors = 0x05308A;      // long per speed index -> vector block
inline constexpr uint32_t rom_direction_offsets = 0x05155C;  // 256 signed words, by 256-step direction
inline constexpr uint32_t rom_octant_slots = 0x051520;       // 8 x 8-byte slots (64-step routine)
inline constexpr uint32_t rom_octant_slots_256 = 0x0517C8;   // 8 x 8-byte slots (256-step routine)

inline constexpr uint32_t ram_freeze = 0x101262;                     // word: non-zero = nothing moves
inline constexpr uint32_t ram_layer_scroll = 0x1013BE;               // 3 x (word A, word B), whole pixels
inline constexpr uint32_t rom_layer_map_bases = 0x05217E;            // 3 longs: each layer's tile-map address
inline constexpr uint32_t ram_layer_steps = 0x1013CA;                // 3 x (word A, word B), pending, 10.6
inline constexpr uint32_t ram_layer0_step_a = ram_layer_steps + 0;   // word: layer 0's pending axis-A step
inline constexpr uint32_t ram_layer0_step_b = ram_layer_steps + 2;   // word: layer 0's pending axis-B step
inline constexpr uint32_t ram_layer1_step_a = ram_layer_steps + 4;   // word: layer 1's pending axis-A step
inline constexpr uint32_t ram_layer1_step_b = ram_layer_steps + 6;   // word: layer 1's pending axis-B step
inline constexpr uint32_t ram_layer2_step_a = ram_layer_steps + 8;   // word: layer 2's pending axis-A step
inline constexpr uint32_t ram_layer2_step_b = ram_layer_steps + 10;  // word: layer 2's pending axis-B step

// ---- Other game variables the library reads -------------------------------

inline constexpr uint32_t ram_pan_offset = 0x10DD20;     // word: camera pan along axis B, 10.6
inline constexpr uint32_t ram_pan_step = 0x10DD22;       // word: its change this frame
inline constexpr uint32_t ram_stage_id = 0x102566;       // word: 0-5
inline constexpr uint32_t ram_stage_number = 0x1025A6;   // word: stages cleared this game
inline constexpr uint32_t ram_frame_counter = 0x1011F2;  // word
inline constexpr uint32_t ram_frame_parity = 0x1011F4;   // word

// ---- Game variables shared by several families ----------------------------

// The settings word's low byte: bit 0 direct coins (and the HUD's alternative
// credit layout), 1 screen, 2 texts (and the ship's rapid fire), 4-7 ratios.
inline constexpr uint32_t ram_settings_a_low = 0x101299;
inline constexpr uint32_t ram_player_choice = 0x10125C;       // words: ship choice, player 1 then player 2
inline constexpr uint32_t ram_credits = 0x101226;             // word, 0-9
inline constexpr uint32_t ram_credits_prev = 0x101228;        // word
inline constexpr uint32_t ram_credit_label_shown = 0x10122A;  // word: 1 once the credit label is drawn
// Byte: low byte of ram_game_flags: bit 7 the attract demo plays back, bits
// 5/6 a life was lost.
inline constexpr uint32_t ram_game_flags_low = 0x102409;
// Byte: bit 2 P1, bit 3 P2: the gauge shown without lives and the exit arrival rule.
inline constexpr uint32_t ram_play_flags = 0x10240C;
inline constexpr uint32_t ram_play_flags_low = 0x10240D;  // byte: bit 6 clears the pan request
inline constexpr uint32_t ram_game_over = 0x102416;       // word
// Per-player words, player 2 at +2.
inline constexpr uint32_t ram_respawn_in_place = 0x102528;
inline constexpr uint32_t ram_put_out = 0x10252C;  // non-zero once the player was put out of the game
inline constexpr uint32_t ram_ships_lost = 0x102530;
inline constexpr uint32_t ram_loss_counter = 0x102534;
inline constexpr uint32_t ram_lives_p1 = 0x10254E;        // word (player 2's word follows)
inline constexpr uint32_t ram_lives_p2 = 0x102550;        // word
inline constexpr uint32_t ram_stock_p1 = 0x102552;        // word (player 2's word follows)
inline constexpr uint32_t ram_stock_p2 = 0x102554;        // word
inline constexpr uint32_t ram_stage_position = 0x10257C;  // word: +1 per layer-0 step of 8 pixels
inline constexpr uint32_t ram_stage_frames = 0x10255E;    // long: running frames of the stage
inline constexpr uint32_t ram_pan_request = 0x10DD30;     // word
// Bytes: 0x10449A bits 6/7 a player at an edge (they block the pan request),
// layer-2 pan, force stream 2, marks; 0x10449B is ram_stage_ctrl_flags.
inline constexpr uint32_t ram_player_edge_flags = 0x10449A;
// Bytes +0, +2, +4, +6: the difficulty 0-63, its half, quarter and high part;
// the first is the low byte of the word at 0x102556.
inline constexpr uint32_t ram_difficulty_byte = 0x102557;
inline constexpr uint32_t ram_bonus_counter_p1 = 0x1026F8;  // word: the counter beside P1's status icon
inline constexpr uint32_t ram_bonus_counter_p2 = 0x1026FA;  // word
inline constexpr uint32_t ram_bonus_meter_bits = 0x102708;  // bytes p1, p2: bit 0 while the bonus meter runs
// The players' chain words (0 = no chain running), 4 bytes per player.
inline constexpr uint32_t ram_chain_p1 = 0x1026FC;
inline constexpr uint32_t ram_chain_p2 = 0x102700;
inline constexpr uint32_t ram_inputs1 = 0x101254;  // word, 1 = active
inline constexpr uint32_t ram_inputs2 = 0x101256;
inline constexpr uint32_t ram_100E44 = 0x100E44;                // byte: bit 2 dims the ship
inline constexpr uint32_t ram_10DD28 = 0x10DD28;                // word
inline constexpr uint32_t ram_play_inputs = 0x104492;           // held/new byte pairs, player 2 at +2
inline constexpr uint32_t ram_collision_player_bit = 0x10DCF4;  // word 0x1000 / 0x0800
inline constexpr uint32_t ram_score_acc = 0x10DD8A;             // BCD long, player 1
inline constexpr uint32_t ram_score_acc_p2 = 0x10DD8E;          // BCD long, player 2
// The select screen's choice sounds, which a player's ship also plays when it
// enters the stage.
inline constexpr uint32_t rom_select_choice_sounds = 0x0442C2;  // 3 longs by choice x 4

// The HUD's score lines: four 8-byte digit records per line (player 1, the
// top score, player 2), and the sprite code drawn after each line.
inline constexpr uint32_t ram_score_digits = 0x1022F0;  // 24 records: long attr+code, word A, word B
inline constexpr uint32_t ram_score_digits_top = 0x102310;
inline constexpr uint32_t ram_score_digits_p2 = 0x102330;
inline constexpr uint32_t ram_score_tag = 0x102400;  // 3 code words: player 1, the top score, player 2
inline constexpr uint32_t ram_score_tag_top = 0x102402;
inline constexpr uint32_t ram_score_tag_p2 = 0x102404;
// Next extend score (BCD long) per player and the index word into rom_extend_step.
inline constexpr uint32_t ram_extend_p1 = 0x10253A;
inline constexpr uint32_t ram_extend_p2 = 0x10253E;
inline constexpr uint32_t ram_extend_index_p1 = 0x102542;
inline constexpr uint32_t ram_extend_index_p2 = 0x102544;

// Work RAM cleared between games (the task records lie below it).
inline constexpr uint32_t ram_game_area = 0x10240C;      // first word cleared, over ram_play_flags
inline constexpr uint32_t ram_game_area_end = 0x10DDB2;  // first byte not cleared, over ram_palette_buffer
inline constexpr uint32_t ram_demo_keep = 0x1025B4;      // over ram_sprite_block: kept by the partial clear ...
inline constexpr uint32_t ram_demo_keep_end = 0x10270A;  // ... up to here, over ram_player1

// Enemy bullet table (BulletRecord, 64 bytes; 200 records, 300 in the big mode).
inline constexpr uint32_t ram_bullet_table = 0x106E5C;
inline constexpr uint32_t bullet_record_size = 64;
inline constexpr uint32_t bullet_records = 200;
inline constexpr uint32_t bullet_free_mark = 0x06; /* +0x06 word: 0xFFFF after the game clear */

// Work-RAM words of the bullet code the enemies and the game flow share.
inline constexpr uint32_t ram_no_fire_timer = 0x102422;     // word: non-zero = nothing is fired
inline constexpr uint32_t ram_bullet_speed_add = 0x102430;  // word added to every new bullet's speed
inline constexpr uint32_t ram_big_table_flag = 0x10DC7A;    // word: non-zero = 300 records instead of 200

// The bullet-cancel sweeps' state: countdown byte, kind byte (1 plain, 3
// credited), class byte and hit flags of the last credited sweep.
inline constexpr uint32_t ram_sweep_state = 0x10242C;
inline constexpr uint32_t ram_sweep_class = 0x10242E;
inline constexpr uint32_t ram_sweep_hits = 0x10242F;

}  // namespace game
