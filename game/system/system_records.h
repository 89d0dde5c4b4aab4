// The game system's work-RAM variables and program-ROM tables: boot results
// and settings, the frame handshake of the vertical-blank wait and the
// interrupt handler, inputs and coin bits, coins and credits, the game-mode
// and flag words, the task-slot jump table and the attract screens' data.
// The library's shared records (task slots, sprite lists, layers) and the
// variables several families share are in game/library/records.h; the
// palette buffer, range list, reload requests and fade control are in
// game/library/palette_records.h.
#pragma once

#include <array>
#include <cstdint>

#include "game/library/palette_records.h"
#include "game/library/records.h"
#include "runtime/game_ram.h"

namespace game {

// ---- Boot ------------------------------------------------------------------

inline constexpr uint32_t boot_stack = 0x110000;
inline constexpr uint32_t ram_rom_check_error = 0x100F2E;        // word: 1 = a ROM byte sum differs
inline constexpr uint32_t ram_ram_check_addr = 0x100F32;         // long: first long not 0 after the clear
inline constexpr uint32_t ram_settings_a = 0x101298;             // word: low byte = settings word low byte
inline constexpr uint32_t ram_settings_b = 0x10129A;             // word: low byte = settings word high byte
inline constexpr uint32_t ram_flip = 0x1011E2;                   // word: byte 0xFF = flipped screen
inline constexpr uint32_t ram_service_hold = 0x10129E;           // word: frames the service input is held, 0-30
inline constexpr uint32_t ram_test_mode = 0x10129C;              // word: non-zero while the test mode runs
inline constexpr uint32_t ram_layer_offset_table = 0x1013D6;     // long: rom_layer_offsets_flipped or _normal
inline constexpr uint32_t ram_layer_ctrl = 0x1013AA;             // 3 words: shadows of the layer control words
inline constexpr uint32_t ram_out_latch = 0x101224;              // word: shadow of the output latch
inline constexpr uint32_t rom_checksum_even = 0x005952;          // word: sum of the even bytes
inline constexpr uint32_t rom_checksum_odd = 0x005956;           // word: sum of the odd bytes
inline constexpr uint32_t rom_layer_offsets_flipped = 0x005DA2;  // 6 words
inline constexpr uint32_t rom_layer_offsets_normal = 0x005DAE;   // 6 words

// The video chip's set-up word (0x80006A) and its 24-value sequence
// (0x80006C): fixed constants of the chip's protocol that the board stores
// as plain register writes.
inline constexpr uint16_t video_setup_word = 0x0040;
inline constexpr std::array<uint16_t, 24> video_setup_values = {
    0x0000, 0x0001, 0x0002, 0x0003, 0x0004, 0x0005, 0x0006, 0x0007, 0x0008, 0x0009, 0x000A, 0x000B,
    0x000C, 0x000D, 0x000E, 0x000F, 0x0010, 0x0011, 0x0012, 0x0013, 0x0014, 0x0015, 0x0016, 0x0017};

// ---- Board registers -------------------------------------------------------

inline constexpr uint32_t reg_screen_a = 0x800000;       // also the IRQ cause word when read
inline constexpr uint32_t reg_screen_status = 0x800001;  // byte: bit 2 = 1 while no vertical blank
inline constexpr uint32_t reg_irq_ack = 0x800004;
inline constexpr uint32_t reg_sprite_bank = 0x800008;
inline constexpr uint32_t reg_video_setup = 0x800068;  // the chip's keep-alive write
inline constexpr uint32_t reg_input1 = 0xD00000;
inline constexpr uint32_t reg_input2 = 0xD00002;
inline constexpr uint32_t reg_out_latch = 0xE00000;
inline constexpr uint32_t reg_sound_select = 0x300000;
inline constexpr uint32_t reg_sound_data = 0x300002;

// ---- Frame handshake and interrupt -----------------------------------------

inline constexpr uint32_t ram_100F02 = 0x100F02;                // word: cleared by every vertical-blank entry
inline constexpr uint32_t ram_100F08 = 0x100F08;                // word: cleared every pass
inline constexpr uint32_t ram_frame_ready = 0x1011BA;           // word: bit 0 of byte 0x1011BB
inline constexpr uint32_t ram_wait_sr = 0x1011BC;               // word
inline constexpr uint32_t ram_settings_copy = 0x101258;         // 2 words
inline constexpr uint32_t ram_coin_bits = 0x1013A8;             // word: high byte current, low byte derived
inline constexpr uint32_t ram_layer_scroll_latched = 0x1013B2;  // 6 words
inline constexpr uint32_t ram_palette_rotate_on = 0x1022DE;

// ---- Inputs ----------------------------------------------------------------

inline constexpr uint32_t ram_edge_inputs = 0x104496;
inline constexpr uint32_t ram_demo_input = 0x1011E4;     // 2 longs: stream pointers
inline constexpr uint32_t ram_demo_counters = 0x1011EC;  // bytes 0x1011EC / 0x1011EE

// ---- Game flow -------------------------------------------------------------

inline constexpr uint32_t ram_overlay_on = 0x102406;
inline constexpr uint32_t ram_sprite_block = 0x1025B4;
inline constexpr uint32_t ram_difficulty_base_ptr = 0x1011DC;
inline constexpr uint32_t ram_coin_total = 0x100F36;
inline constexpr uint32_t ram_select_state = 0x10C2BC;
inline constexpr uint32_t ram_mode_task = 0x100EC2;          // task slot 59
inline constexpr uint32_t ram_housekeeping_task = 0x100E02;  // task slot 56
inline constexpr uint32_t rom_mode_table = 0x003EF0;         // 15 four-byte branch entries
inline constexpr uint32_t rom_demo_records = 0x004514;       // 3 long pointers
inline constexpr uint32_t rom_demo_caption = 0x004444;       // 8 frames of 13 code words
inline constexpr uint32_t rom_ring_template = 0x00541E;      // 23 longs
inline constexpr uint32_t rom_octant_table = 0x005902;       // 8 entries of 8 bytes
inline constexpr uint32_t rom_title_message_pairs = 0x005790;
inline constexpr uint32_t rom_title_messages = 0x0057A0;
inline constexpr uint32_t rom_text_anim = 0x00518C;       // 92 words
inline constexpr uint32_t rom_hk_cycle_words = 0x041384;  // 6 words

// Palette descriptors the attract screens fade to.
inline constexpr std::array<uint32_t, 9> rom_attract_palettes = {0x00557E, 0x0055C8, 0x005614, 0x00556E, 0x005244,
                                                                 0x00525E, 0x00527A, 0x005660, 0x005670};
inline constexpr std::array<uint32_t, 3> rom_game_over_palettes = {0x001F68, 0x001F76, 0x001F86};

// Messages the boot and the attract screens print: 0-15 (boot), 0x69 (coin
// jam), 0x87 and 0x88 (title) and those of the title message tables.
inline constexpr uint32_t message_jam = 0x69;
inline constexpr uint32_t message_settings = 0x87;
inline constexpr uint32_t message_insert_coin = 0x88;

// ---- Coins -----------------------------------------------------------------

inline constexpr uint32_t ram_coin_count_a = 0x1011FE;
inline constexpr uint32_t ram_coin_ratio_a = 0x101200;  // word coins, word credits
inline constexpr uint32_t ram_coin_count_b = 0x101204;
inline constexpr uint32_t ram_coin_ratio_b = 0x101206;
inline constexpr uint32_t ram_eeprom_port = 0x10120C;
inline constexpr uint32_t ram_coin_held_a = 0x101214;
inline constexpr uint32_t ram_coin_held_b = 0x101216;
inline constexpr uint32_t ram_meter_owed_a = 0x101218;
inline constexpr uint32_t ram_meter_owed_b = 0x10121A;
inline constexpr uint32_t ram_meter_gap_a = 0x10121C;
inline constexpr uint32_t ram_meter_gap_b = 0x10121E;
inline constexpr uint32_t rom_coin_set_offsets = 0x0414DE;  // words, by the coin-set index word 0x1011FC
inline constexpr uint32_t rom_coin_ratios_a = 0x0414FE;
inline constexpr uint32_t rom_coin_ratios_b = 0x04151E;

// ---- EEPROM ----------------------------------------------------------------

inline constexpr uint32_t ram_eeprom_status = 0x1013A0;  // byte; the record at A4
inline constexpr uint32_t ram_eeprom_image = 0x1012A0;   // the 12-byte settings block
inline constexpr uint32_t settings_block_bytes = 12;
inline constexpr uint32_t eeprom_block_max = 0x78;  // bytes the chip holds behind the header words

// ---- Task slots ------------------------------------------------------------

// The 60-entry task-slot jump table (a 6-byte jump to the slot's routine and
// the group-size byte at +7) and its unused copy.
inline constexpr uint32_t rom_task_slot_copy = 0x0039DA;
inline constexpr uint32_t task_slot_entry_size = 8;
inline constexpr uint32_t slot_score = 0, slot_stage = 1, slot_player1 = 2, slot_player2 = 3, slot_spawner = 4,
                          slot_first_object = 5, slot_draw = 55, slot_housekeeping = 56, slot_stage_clear = 57,
                          slot_ending = 58, slot_mode = 59;

// Where slot n's entry continues.
constexpr uint32_t task_slot_target(uint32_t n) {
    if (n == 0) return 0x0421D4;   // score_ranking_task
    if (n == 1) return 0x002F56;   // stage_controller_task
    if (n == 2) return 0x006698;   // player1_task
    if (n == 3) return 0x0066D6;   // player2_task
    if (n == 4) return 0x04583C;   // stage_spawn_task
    if (n <= 54) return 0x0459A4;  // object_type_dispatch
    if (n == 55) return 0x009C86;  // draw_task
    if (n == 56) return 0x0411DA;  // ingame_housekeeping_task
    if (n == 57) return 0x001308;  // stage_clear_task
    if (n == 58) return 0x044826;  // ending_sequence_task
    return 0x003EE2;               // game_mode_task
}
// The copy swaps slots 57 and 58.
constexpr uint32_t task_slot_copy_target(uint32_t n) {
    return n == 57 ? task_slot_target(58) : n == 58 ? task_slot_target(57) : task_slot_target(n);
}
// Slots minus 1 of the group starting at slot n (0 where no group starts):
// objects are created from slot 5 or from slot 7 (the stage spawner's
// objects without flag bit 7 and every enemy's children), both groups
// running to the last object slot.
inline constexpr uint32_t slot_children = 7;
constexpr uint32_t task_slot_group_size(uint32_t n) {
    return n == slot_first_object || n == slot_children ? slot_draw - 1 - n : 0;
}

}  // namespace game
