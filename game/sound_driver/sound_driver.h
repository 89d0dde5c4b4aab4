// The sound driver's records and addresses: the eight voice records in work
// RAM, the sample and command-stream tables in the program ROM, and the two
// ports of the sound chip. Every sound of the game passes through these.
#pragma once

#include <cstdint>

#include "game/routine.h"

namespace game {

// ---- Work RAM --------------------------------------------------------------

// Eight voice records of 24 bytes, one per chip voice: voice v at
// ram_voice_records + 24 v (voice 7 at 0x101484, voice 6 at 0x10146C).
inline constexpr uint32_t ram_voice_records = 0x1013DC;
// One record below voice 0: the start walks up from here, never touching it.
inline constexpr uint32_t ram_voice_records_before = 0x1013C4;

// ---- Program ROM -----------------------------------------------------------

// 20-byte sample entries, code c at +20 c: +0 start, +4 loop start, +8 loop
// end (0 = no loop), +12 end (long byte addresses in the sample ROM), +16 word
// pitch (9 bits), +18 byte mode (bits 0-1 = chip mode), +19 byte level.
inline constexpr uint32_t rom_sound_samples = 0x065FDC;
// Long pointers to command streams, code c at +4 c.
inline constexpr uint32_t rom_sound_streams = 0x0666C4;
// 16 four-byte entries, one per low nibble of a stream command byte, entered
// by a computed JSR.
inline constexpr uint32_t rom_sound_commands = 0x065BCE;

// ---- Sound chip ports ------------------------------------------------------

inline constexpr uint32_t sound_port_select = 0x300000;  // register number
inline constexpr uint32_t sound_port_data = 0x300002;    // value; status on read

// ---- Voice record (24 bytes) -----------------------------------------------

namespace voice {
inline constexpr uint32_t size = 24;
inline constexpr uint32_t flags = 0x00;        /* +0x00 byte: flag bits below */
inline constexpr uint32_t number = 0x01;       /* +0x01 byte: voice number v */
inline constexpr uint32_t priority = 0x02;     /* +0x02 byte: request priority */
inline constexpr uint32_t code = 0x03;         /* +0x03 byte: sample code (0 for a stream) */
inline constexpr uint32_t pitch = 0x04;        /* +0x04 word: base pitch, 9 bits */
inline constexpr uint32_t level = 0x06;        /* +0x06 word: base level 0-255 */
inline constexpr uint32_t wait = 0x08;         /* +0x08 word: stream wait; negative = run on */
inline constexpr uint32_t fade_count = 0x0A;   /* +0x0A word: fade frame counter */
inline constexpr uint32_t fade_rate = 0x0C;    /* +0x0C byte: fade rate, 0 = no fade */
inline constexpr uint32_t stream_code = 0x0D;  /* +0x0D byte: stream code */
                                               /* +0x0E byte: not used */
inline constexpr uint32_t slide_frames = 0x0F; /* +0x0F byte: level-slide frames left */
inline constexpr uint32_t stream_ptr = 0x10;   /* +0x10 long: next command byte */
inline constexpr uint32_t reg_base = 0x14;     /* +0x14 byte: chip register base 4v */
inline constexpr uint32_t key_image = 0x15;    /* +0x15 byte: image of chip register 4v+1 */
inline constexpr uint32_t slide_step = 0x16;   /* +0x16 byte: signed level-slide step */
inline constexpr uint32_t protect = 0x17;      /* +0x17 byte: bit 7 = kept by the stops */

// Bits of the flags byte.
inline constexpr uint32_t flag_active = 7;
inline constexpr uint32_t flag_looping = 6;
inline constexpr uint32_t flag_fade_in = 5;  // clear: a fade runs downward
inline constexpr uint32_t flag_stream = 4;
inline constexpr uint32_t flag_note = 3;  // a stream note is sounding
inline constexpr uint32_t mode_mask = 0x03;

// Bits of the key register image (chip register 4v+1).
inline constexpr uint32_t key_on = 7;
inline constexpr uint32_t key_loop = 4;
inline constexpr uint32_t key_pitch_bit8 = 0;

constexpr uint32_t record(uint32_t v) { return ram_voice_records + size * v; }
}  // namespace voice

// SoundRequest (the long in D0): voice mask in bits 24-31 (bit 31 = music),
// bit 18 protect, bit 17 allowed in the attract demo, bit 16 command stream,
// priority in bits 8-15, sound code in bits 0-7.
namespace request {
inline constexpr uint32_t bit_protect = 18;
inline constexpr uint32_t bit_demo = 17;
inline constexpr uint32_t bit_stream = 16;
}  // namespace request

// One chip register write as the driver makes it: the register number in D5
// to the select port, a call of the wait routine, the value to the data
// port, another call. select_ret and value_ret are the two stacked return
// addresses. A helper: call it with HELPER(sound_register_write(...)).
inline void sound_register_write(uint32_t value, uint32_t select_ret, uint32_t value_ret) {
    using namespace k68;
    wr<W>(A[4], move<W>(D[5]));    // move.w  d5,(a4)
    BSR(select_ret, m68k_064FD2);  // bsr.w   wait
    wr<W>(A[5], move<W>(value));   // move.w  value,(a5)
    BSR(value_ret, m68k_064FD2);   // bsr.w   wait
}

}  // namespace game
