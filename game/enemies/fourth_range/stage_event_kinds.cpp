// The stage-event kinds after the drifters: one darkens the palette as it
// starts, one sets up tile layer 2's scroll and clears the top of its map,
// one takes its sprite and three values from its placement stream, and one
// only copies its template. Their per-frame code lives only in the program
// ROM; its exits into the library and the sound driver are here too.
#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/routine.h"
#include "game/system/system_records.h"

namespace game {
using namespace k68;

namespace palette_dim {
constexpr uint32_t parts = 0x03E100;
constexpr uint32_t values = 0x03E0F8;  // long, word, word to task +22, +26, +28
constexpr uint32_t fade = 0x03E28A;    // PaletteDescriptor toward the darkened ROM colours
constexpr uint32_t work = 0x16;        /* task +0x16: the value block */
constexpr uint32_t held = 0x1A;        /* task +0x1A word: 1 while player 1's input bit 9 is held */
constexpr uint32_t coin_bit = 2;       // of the high byte of ram_coin_bits
constexpr uint16_t darken = 0xFFFA;    // -6 on every 5-bit component
}  // namespace palette_dim

namespace layer2_scroll {
constexpr uint32_t parts = 0x03E384;
constexpr uint32_t values = 0x03E370;  // word, word, long, 6 words to task +22..+41
constexpr uint32_t work = 0x16;        /* task +0x16 */
constexpr uint32_t step_a = 0x22;      /* task +0x22 and +0x26 words: layer 2's axis-A step */
constexpr uint32_t step_a_copy = 0x26;
constexpr uint32_t step_b = 0x24; /* task +0x24 and +0x28 words: layer 2's axis-B step */
constexpr uint32_t step_b_copy = 0x28;
constexpr uint16_t pan_base = 0x21C0;
constexpr uint16_t axis_a_step = 0xB000;
constexpr uint32_t top_rows = layer2_tile_map + 0x7C;  // the last entry of row 0
constexpr uint8_t columns_minus_1 = 0x1F, rows_minus_1 = 5;
}  // namespace layer2_scroll

namespace stream_sprite {
constexpr uint32_t parts = 0x03E5D6;
constexpr uint32_t first = 0x16;  /* task +0x16 word: first stream value */
constexpr uint32_t second = 0x18; /* task +0x18 word */
constexpr uint32_t third = 0x1A;  /* task +0x1A word */
constexpr uint16_t value_mask = 0x00FF;
constexpr uint16_t offset_prefix = 2;  // a first value of 2: sprite offset B 1 and one more word
}  // namespace stream_sprite

constexpr uint32_t stage_event_bare_parts = 0x03E8BC;

static void stage_event_copy_parts(uint32_t parts, uint32_t ret) {
    A[0] = parts;                   // lea     parts,a0
    A[1] = A[6];                    // movea.l a6,a1
    JSR(ret, copy_part_templates);  // jsr     copy_part_templates
}

// Darkens the palette toward its ROM colours less 6 on every component;
// nothing starts while another fade runs, and the object lives all the
// same.
GAME_ROUTINE(0x03E0C0, palette_dim_init) {
    HELPER(stage_event_copy_parts(palette_dim::parts, 0x03E0CC));
    A[0] = palette_dim::values;                                // lea     values,a0
    A[1] = A[5] + palette_dim::work;                           // lea     22(a5),a1
    wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));       // move.l  (a0)+,(a1)+
    wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));       // move.w  (a0)+,(a1)+
    wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));       // move.w  (a0)+,(a1)+
    btst<B>(palette_dim::coin_bit, rd<B>(ram_coin_bits));      // btst    #2,ram_coin_bits
    if (cc_ne()) wr<W>(A[5] + palette_dim::held, move<W>(1));  // beq.s / move.w #1,26(a5)
    A[0] = palette_dim::fade;                                  // lea     fade,a0
    put<W>(D[4], move<W>(palette_dim::darken));                // move.w  #-6,d4
    TAIL(m68k_03E0F2);                                         // runs on into m68k_03E0F2
}

GAME_ROUTINE(0x03E0F2, m68k_03E0F2) {
    TAIL(palette_fade_to_rom_offset);  // jmp     palette_fade_to_rom_offset
}

// Layer 2 starts at scroll 0 with fixed steps on both axes (axis B from
// the camera pan), and the top six rows of its map are cleared. The value
// block's last four words are overwritten at once.
GAME_ROUTINE(0x03E302, layer2_scroll_init) {
    HELPER(stage_event_copy_parts(layer2_scroll::parts, 0x03E30E));
    A[0] = layer2_scroll::values;                                                     // lea     values,a0
    A[1] = A[5] + layer2_scroll::work;                                                // lea     22(a5),a1
    wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));                              // move.w  (a0)+,(a1)+
    wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));                              // move.w  (a0)+,(a1)+
    wr<L>(postinc(A[1]), move<L>(rd<L>(postinc(A[0]))));                              // move.l  (a0)+,(a1)+
    for (int i = 0; i < 6; ++i) wr<W>(postinc(A[1]), move<W>(rd<W>(postinc(A[0]))));  // move.w (a0)+,(a1)+
    put<W>(D[0], move<W>(layer2_scroll::pan_base));                                   // move.w  #$21c0,d0
    put<W>(D[0], sub<W>(rd<W>(ram_pan_offset), D[0]));                                // sub.w   ram_pan_offset,d0
    put<W>(D[1], move<W>(D[0]));                                                      // move.w  d0,d1
    put<W>(D[1], neg<W>(D[1]));                                                       // neg.w   d1
    wr<W>(ram_layer2_step_b, move<W>(D[1]));                                          // move.w  d1,$1013d4
    wr<W>(A[5] + layer2_scroll::step_b, move<W>(D[1]));                               // move.w  d1,36(a5)
    wr<W>(A[5] + layer2_scroll::step_b_copy, move<W>(D[1]));                          // move.w  d1,40(a5)
    put<W>(D[1], move<W>(layer2_scroll::axis_a_step));                                // move.w  #$b000,d1
    wr<W>(ram_layer2_step_a, move<W>(D[1]));                                          // move.w  d1,$1013d2
    wr<W>(A[5] + layer2_scroll::step_a, move<W>(D[1]));                               // move.w  d1,34(a5)
    wr<W>(A[5] + layer2_scroll::step_a_copy, move<W>(D[1]));                          // move.w  d1,38(a5)
    clr<L>(ram_layer_scroll + 8);                                                     // clr.l   $1013c6
    A[0] = layer2_scroll::top_rows;                                                   // lea     $70007c,a0
    put(D[2], moveq(layer2_scroll::columns_minus_1));                                 // moveq   #$1f,d2
    put(D[3], moveq(layer2_scroll::rows_minus_1));                                    // moveq   #5,d3
    JSR(0x03E36C, clear_tile_block);                                                  // jsr     clear_tile_block
    RTS();                                                                            // rts
}

// Three values and a look from the words behind the placement record: each
// word's low byte, the first one skipped (with sprite offset B := 1) when
// it is 2. The look's byte offset can be odd; the long is then read as the
// bus reads any word at an odd address.
GAME_ROUTINE(0x03E4EE, stream_sprite_init) {
    HELPER(stage_event_copy_parts(stream_sprite::parts, 0x03E4FA));
    JSR(0x03E500, place_from_stage_table);                  // jsr     place_from_stage_table
    A[0] = rd<L>(A[5] + task::script_ptr);                  // movea.l 18(a5),a0
    put<W>(D[0], move<W>(stream_sprite::value_mask));       // move.w  #$ff,d0
    put<W>(D[1], move<W>(stream_sprite::value_mask));       // move.w  #$ff,d1
    put<W>(D[2], move<W>(stream_sprite::value_mask));       // move.w  #$ff,d2
    put<W>(D[3], move<W>(stream_sprite::value_mask));       // move.w  #$ff,d3
    put<W>(D[0], and_<W>(rd<W>(postinc(A[0])), D[0]));      // and.w   (a0)+,d0
    cmp<W>(stream_sprite::offset_prefix, D[0]);             // cmpi.w  #2,d0
    if (cc_eq()) {                                          // bne.s   .values
        wr<W>(A[6] + head::offset_b, move<W>(1));           // move.w  #1,8(a6)
        put<W>(D[0], move<W>(stream_sprite::value_mask));   // move.w  #$ff,d0
        put<W>(D[0], and_<W>(rd<W>(postinc(A[0])), D[0]));  // and.w   (a0)+,d0
    }
    put<W>(D[1], and_<W>(rd<W>(postinc(A[0])), D[1]));                                  // .values: and.w (a0)+,d1
    put<W>(D[2], and_<W>(rd<W>(postinc(A[0])), D[2]));                                  // and.w   (a0)+,d2
    put<W>(D[3], and_<W>(rd<W>(postinc(A[0])), D[3]));                                  // and.w   (a0)+,d3
    wr<W>(A[5] + stream_sprite::first, move<W>(D[0]));                                  // move.w  d0,22(a5)
    wr<W>(A[5] + stream_sprite::second, move<W>(D[1]));                                 // move.w  d1,24(a5)
    wr<W>(A[5] + stream_sprite::third, move<W>(D[2]));                                  // move.w  d2,26(a5)
    wr<L>(A[6] + head::attr, move<L>(rd<L>(rom_stream_sprite_looks + sext<W>(D[3]))));  // move.l looks(pc,d3.w),10(a6)
    wr<L>(A[5] + task::script_ptr, move<L>(A[0]));                                      // move.l  a0,18(a5)
    RTS();                                                                              // rts
}

GAME_ROUTINE(0x03E8B0, m68k_03E8B0) {
    A[0] = stage_event_bare_parts;  // lea     parts,a0
    A[1] = A[6];                    // movea.l a6,a1
    TAIL(m68k_03E8B6);              // runs on into m68k_03E8B6
}

GAME_ROUTINE(0x03E8B6, m68k_03E8B6) {
    TAIL(copy_part_templates);  // jmp     copy_part_templates
}

// ---- Exits of the per-frame code in the program ROM ----

GAME_ROUTINE(0x03E11C, m68k_03E11C) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03E470, m68k_03E470) {
    TAIL(sound_level_offset);  // jmp     sound_level_offset
}

GAME_ROUTINE(0x03E4B0, m68k_03E4B0) {
    TAIL(sound_level_offset);  // jmp     sound_level_offset
}

GAME_ROUTINE(0x03E56E, m68k_03E56E) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03E6D4, m68k_03E6D4) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03E774, m68k_03E774) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03E794, m68k_03E794) {
    TAIL(sprite_put_object_staged_d4);  // jmp     sprite_put_object_staged_d4
}

GAME_ROUTINE(0x03E974, m68k_03E974) {
    TAIL(effect_spawn);  // jmp     effect_spawn
}

GAME_ROUTINE(0x03E97E, m68k_03E97E) {
    TAIL(object_delete);  // jmp     object_delete
}

GAME_ROUTINE(0x03F97C, m68k_03F97C) {
    TAIL(sound_crossfade_music);  // jmp     sound_crossfade_music
}

GAME_ROUTINE(0x0403F6, m68k_0403F6) {
    TAIL(sprite_put_regs_staged_d0);  // jmp     sprite_put_regs_staged_d0
}

}  // namespace game
