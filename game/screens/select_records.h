// The player-select screen's records and addresses: the 320-byte select
// state block with every field the flow, the drawing, the strips and the
// demonstration keep in it, the two join-time choice records that reuse
// the same memory during a game, and the program-ROM tables and sound words
// of these screens.
//
// Offsets are byte offsets inside the block (/* +0x30 */), widths as said;
// all 68000 data is big-endian.
#pragma once

#include <cstdint>

#include "game/library/records.h"
#include "game/system/stage_records.h"
#include "game/system/system_records.h"

namespace game {

// ---- The select state block (ram_select_state, 0x10C2BC) -------------------

namespace select_rec {
inline constexpr uint32_t size = 320;
inline constexpr uint32_t longs = size / 4;
// Ten words written as a group (select_state_mark): +0, +32, ..., +288.
inline constexpr uint32_t slice = 32;
inline constexpr uint32_t slices = 10;

inline constexpr uint32_t taking_p1 = 0x00;      /* +0x00 byte: bit 0 player 1 takes part (image loaded) */
inline constexpr uint32_t variant = 0x02;        /* +0x02 word: display variant, 0 = A; bit 0 of +0x03 toggled */
inline constexpr uint32_t variant_low = 0x03;    /* +0x03 byte: low byte of the variant word */
inline constexpr uint32_t variant_count = 0x04;  /* +0x04 word: variant countdown, 120 to 0; 1 when the demo starts */
inline constexpr uint32_t window_step = 0x06;    /* +0x06 word: choice-window animation step, a multiple of 4 */
inline constexpr uint32_t window_timer = 0x08;   /* +0x08 word */
inline constexpr uint32_t label_count = 0x0A;    /* +0x0A byte: label animation counter */
inline constexpr uint32_t label_frame = 0x0B;    /* +0x0B byte: label frame offset, from rom_label_offsets */
inline constexpr uint32_t label_timer = 0x0C;    /* +0x0C word */
inline constexpr uint32_t squash_p1 = 0x0E;      /* +0x0E word: shrinks by 8 after the confirm */
inline constexpr uint32_t squash_p2 = 0x10;      /* +0x10 word */
inline constexpr uint32_t zoom_p1 = 0x12;        /* +0x12 word: confirm zoom, grows by 8 to 0x100 */
inline constexpr uint32_t zoom_p2 = 0x14;        /* +0x14 word */
inline constexpr uint32_t confirmed_p1 = 0x16;   /* +0x16 byte: 1 once player 1 has confirmed */
inline constexpr uint32_t confirmed_p2 = 0x17;   /* +0x17 byte */
inline constexpr uint32_t after_p1 = 0x18;       /* +0x18 word: after-confirm countdown (image value) */
inline constexpr uint32_t after_p2 = 0x1A;       /* +0x1A word */
inline constexpr uint32_t end_count = 0x1C;      /* +0x1C word: 32 once the demonstration is over */
inline constexpr uint32_t intro_count = 0x1E;    /* +0x1E word: 10 at the set-up */
inline constexpr uint32_t cursor_p1 = 0x30;      /* +0x30 word: 0..2 */
inline constexpr uint32_t timer = 0x32;          /* +0x32 word: shared choice timer, 792; shown as timer / 80 */
inline constexpr uint32_t cursor_p2 = 0x34;      /* +0x34 word: 0..2 */
inline constexpr uint32_t not_done = 0x56;       /* +0x56 word: players not yet done */
inline constexpr uint32_t note_p2_out = 0x58;    /* +0x58 word: 0x386B, read by nothing */
inline constexpr uint32_t note_credits = 0x5A;   /* +0x5A word: credits + 0x3851, read by nothing */
inline constexpr uint32_t moves_p1 = 0x70;       /* +0x70 byte: new left/right presses (bits 2, 3) */
inline constexpr uint32_t moves_p2 = 0x71;       /* +0x71 byte */
inline constexpr uint32_t note_p1_out = 0x78;    /* +0x78 word: 0x3863, read by nothing */
inline constexpr uint32_t anim_timer_p1 = 0x90;  /* +0x90 byte: animation timer */
inline constexpr uint32_t anim_step_p1 = 0x91;   /* +0x91 byte: animation step, +2 per reload */
inline constexpr uint32_t anim_timer_p2 = 0x92;  /* +0x92 byte */
inline constexpr uint32_t anim_step_p2 = 0x93;   /* +0x93 byte */
inline constexpr uint32_t anim_frame_p1 = 0x94;  /* +0x94 word: rom_select_anim_frames[step AND 0x0E] */
inline constexpr uint32_t anim_frame_p2 = 0x96;  /* +0x96 word */
inline constexpr uint32_t panel_frame_p1 = 0x98; /* +0x98 byte */
inline constexpr uint32_t panel_frame_p2 = 0x9A; /* +0x9A byte */
inline constexpr uint32_t digit_third = 0x9C;    /* +0x9C byte: last shown third timer digit */
inline constexpr uint32_t digit_second = 0x9D;   /* +0x9D byte: last shown second timer digit */
inline constexpr uint32_t choosing = 0x9E;       /* +0x9E word: players choosing now */
inline constexpr uint32_t taking_p2 = 0xA0;      /* +0xA0 byte: bit 0 player 2 takes part */

// The demonstration.
inline constexpr uint32_t lesson = 0xA2;        /* +0xA2 byte: bits below */
inline constexpr uint32_t shown = 0xA4;         /* +0xA4 word: message characters shown - 1 */
inline constexpr uint32_t first_shown = 0xA6;   /* +0xA6 word: byte offset of the first shown */
inline constexpr uint32_t delay = 0xA8;         /* +0xA8 word: character delay, pause, final count */
inline constexpr uint32_t demo_step = 0xAA;     /* +0xAA word: button 1, 2, 3 shown (0-2); 3 none */
inline constexpr uint32_t message = 0xAC;       /* +0xAC word: message index x 4 */
inline constexpr uint32_t tasks_stage = 0xAE;   /* +0xAE word: 1 tasks started, 2 layout cleared */
inline constexpr uint32_t demo_on = 0xB0;       /* +0xB0 byte: non-zero once the demo started */
inline constexpr uint32_t scroll_flags = 0xB2;  /* +0xB2 byte: bit 1 scroll-in done, bit 2 scroll-out */
inline constexpr uint32_t speed = 0xB4;         /* +0xB4 word: scroll-in table index; scroll-out speed */
inline constexpr uint32_t scroll_1 = 0xB6;      /* +0xB6 word: the demonstration's layer-1 scroll distance */
inline constexpr uint32_t scroll_2 = 0xB8;      /* +0xB8 word: the demonstration's layer-2 scroll distance */
inline constexpr uint32_t press_timer = 0xBA;   /* +0xBA word: button-press timer */
inline constexpr uint32_t press_state = 0xBC;   /* +0xBC word: byte bit 1 pressing; button 3 half-cycles */
inline constexpr uint32_t press_state_b = 0xBD; /* +0xBD byte: bit 0 button 3 pressing */
inline constexpr uint32_t launch = 0xBE;        /* +0xBE word: launch delay, then 6 */
inline constexpr uint32_t strips = 0xD0;        /* +0xD0 fifteen 4-byte strips up to +0x13B */

// Bits of lesson (+0xA2).
inline constexpr uint32_t lesson_set_up = 0;
inline constexpr uint32_t lesson_pause = 1;
inline constexpr uint32_t lesson_icons_rest = 2;
inline constexpr uint32_t lesson_final = 7;
// Bits of scroll_flags (+0xB2).
inline constexpr uint32_t scroll_in_done = 1;
inline constexpr uint32_t scroll_out = 2;

inline constexpr uint16_t choice_frames = 0x0318;  // 792
inline constexpr uint16_t intro_steps = 10;
inline constexpr uint16_t launch_steps = 6;
inline constexpr uint16_t end_steps = 32;
inline constexpr uint16_t scroll_in_end = 0x5E00;
inline constexpr uint16_t tasks_start_at = 0x2000;
inline constexpr uint16_t scroll_out_end = 0x9A00;
inline constexpr uint16_t scroll_out_speed = 0x0600;
}  // namespace select_rec

// JoinChoice (24 bytes) inside the select block: player 1's at +0, player
// 2's at +128. The select screen never runs during a game, so the two uses
// of the memory do not meet.
namespace join_rec {
inline constexpr uint32_t record_p1 = ram_select_state;  // over ram_select_state: player 1's record leads it
inline constexpr uint32_t record_p2 = ram_select_state + 0x80;
inline constexpr uint32_t state = 0x00;          /* +0x00 word: 0x8000 while a choice runs */
inline constexpr uint32_t moves = 0x02;          /* +0x02 byte: new left/right presses */
inline constexpr uint32_t list_b = 0x04;         /* +0x04 word: axis B of the first offered ship */
inline constexpr uint32_t other = 0x06;          /* +0x06 word: the other player's choice */
inline constexpr uint32_t cursor = 0x10;         /* +0x10 word: 0..2 */
inline constexpr uint32_t timer = 0x12;          /* +0x12 word: 600 at the start */
inline constexpr uint32_t caption_timer = 0x14;  /* +0x14 byte */
inline constexpr uint32_t caption_reload = 0x15; /* +0x15 byte: 2 */
inline constexpr uint32_t caption_step = 0x16;   /* +0x16 word: 0, 2, ..., 10 */
inline constexpr uint16_t running = 0x8000;
inline constexpr uint16_t frames = 600;
}  // namespace join_rec

// ---- Variables the screens read --------------------------------------------

// The large-enemy gauge's slide offset along axis A.
inline constexpr uint32_t ram_gauge_slide_a = ram_enemy_gauge + 16;

// ---- Program ROM -------------------------------------------------------------

inline constexpr uint32_t rom_select_state_image = 0x04463C;      // 320 bytes
inline constexpr uint32_t rom_select_anim_frames = 0x0442CE;      // 8 words by step AND 0x0E
inline constexpr uint32_t rom_select_scroll_speeds = 0x042E3A;    // words by +0xB4
inline constexpr uint32_t rom_select_demo_messages = 0x043D7E;    // long pointers by message x 4
inline constexpr uint32_t rom_select_demo_captions = 0x043290;    // words by demo step x 2
inline constexpr uint32_t rom_select_button3_release = 0x043192;  // 3 words by cycle x 2
inline constexpr uint32_t rom_select_button3_hold = 0x043198;     // 3 words by cycle x 2
inline constexpr uint32_t rom_select_layout_p1_l2 = 0x043CB4;     // 3 longs by choice x 4
inline constexpr uint32_t rom_select_layout_p2_l2 = 0x043CC0;     // 3 longs
inline constexpr uint32_t rom_select_layout_p1_l1 = 0x043CCC;     // 3 words by choice x 2
inline constexpr uint32_t rom_select_layout_p2_l1 = 0x043CD2;     // 3 words
inline constexpr uint32_t rom_join_choice_lists = 0x044570;       // 3 long pointers by other choice x 4
inline constexpr uint32_t rom_join_captions = 0x04458E;           // 6 words by caption step

// A demonstration message: 4-byte entries {word delay, word code}; a code
// with bit 15 set ends it and is followed by the step word.
namespace demo_text {
inline constexpr uint32_t entry = 4;
inline constexpr uint32_t delay = 0;
inline constexpr uint32_t code = 2;
inline constexpr uint32_t step_word = 4;  // after the end entry's code
inline constexpr uint16_t line_chars = 26;
inline constexpr uint16_t screen_chars = 104;
}  // namespace demo_text

// ---- Sound words -----------------------------------------------------------

inline constexpr uint32_t sound_select_music = 0x80000008;
inline constexpr uint32_t sound_select_cursor = 0x01000028;
inline constexpr uint32_t channel_p1 = 0x80;  // sound_request_channel selector, voice 0
inline constexpr uint32_t channel_p2 = 0x81;  // voice 1

}  // namespace game
