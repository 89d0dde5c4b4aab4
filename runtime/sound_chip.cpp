#include "runtime/sound_chip.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/machine.h"

SoundChip sound_chip;
int32_t adpcm_diff_table[16];
const int32_t adpcm_step_scale[8] = {230, 230, 230, 230, 307, 409, 512, 614};
int16_t mix_buffer[kSoundMixBufferFrames * 2];

namespace {

constexpr int32_t kPhaseOne = 512;  // one sample in phase units
constexpr int32_t kStepMin = 127;
constexpr int32_t kStepMax = 0x6000;

// Stands in for a missing sample ROM: every byte reads 0xFF, so ADPCM sees
// 0xFF, 8-bit PCM -256 and 16-bit PCM -1.
const uint8_t kNoRomByte[1] = {0xFF};

// The sample ROM as the renderer and the port reads see it. Every index is
// masked, so no read leaves the ROM whatever the registers hold.
struct SampleRom {
    const uint8_t* data;
    uint32_t mask;
    uint8_t at(uint32_t index) const { return data[index & mask]; }
};

SampleRom sample_rom_of(const Machine* m) {
    if (m == nullptr || m->sample_rom == nullptr || m->sample_rom_size == 0) return {kNoRomByte, 0};
    return {m->sample_rom, static_cast<uint32_t>(m->sample_rom_size - 1)};
}

// min/max rather than std::clamp: they compile to conditional moves, and the
// decoder hits its limits too irregularly for branches to predict.
int32_t clamp_range(int32_t v, int32_t lo, int32_t hi) { return std::min(std::max(v, lo), hi); }
int32_t clamp16(int32_t v) { return clamp_range(v, -32768, 32767); }

void raise_irq(Machine* m) {
    if (m == nullptr) return;
    m->sound_irq_flag = 1;
    m->pending_irq_level = 1;
}

void lower_irq(Machine* m) {
    if (m == nullptr) return;
    m->sound_irq_flag = 0;
}

void update_irq(Machine* m) {
    if ((sound_chip.status & sound_chip.irq_mask) != 0 && sound_chip.irq_enable == 1) raise_irq(m);
    else lower_irq(m);
}

int32_t step_for(const SoundVoice& v) {
    // ADPCM ignores pitch bit 8.
    return (v.mode == kSoundModeAdpcm ? (v.pitch & 0xFF) : v.pitch) + 1;
}

void start_voice(SoundVoice& v) {
    v.loop_count = 0;
    v.position = v.start_address;
    v.adpcm_signal = 0;
    v.adpcm_step = kStepMin;
    v.loop_signal = 0;
    v.loop_step = kStepMin;
    v.playing = 1;
    v.ended = 0;
}

void write_key(SoundVoice& v, uint8_t b) {
    v.pitch = static_cast<uint16_t>((v.pitch & 0xFF) | (b & 1) << 8);
    v.loop_enabled = (b >> 4) & 1;
    const bool key_bit = (b & 0x80) != 0;
    if ((b & 0x60) != 0) {
        v.mode = (b >> 5) & 3;
        if (v.key_on == 1 && !key_bit) {
            v.playing = 0;
        } else if (v.key_on == 0 && key_bit && sound_chip.key_on_enable == 1) {
            start_voice(v);
        }
        v.key_on = key_bit ? 1 : 0;
    } else {
        // Mode bits 0: always a key-off, the mode stays.
        if (v.key_on == 1) v.playing = 0;
        v.key_on = 0;
    }
    v.step = step_for(v);
}

void write_control(uint8_t b) {
    sound_chip.memory_read_enable = (b >> 6) & 1;
    sound_chip.irq_enable = (b >> 4) & 1;
    update_irq(sound_chip.machine);
    const uint8_t enable = b >> 7;
    if (sound_chip.key_on_enable == 1 && enable == 0) {
        for (SoundVoice& v : sound_chip.voices) v.playing = 0;
    } else if (sound_chip.key_on_enable == 0 && enable == 1) {
        // Looping voices whose key stayed on resume where they were.
        for (SoundVoice& v : sound_chip.voices)
            if (v.key_on == 1 && v.loop_enabled == 1) v.playing = 1;
    }
    sound_chip.key_on_enable = enable;
}

// Replaces 8 bits of a nibble address: shift 17 (high register), 9 (middle)
// or 1 (low).
void set_address_byte(int32_t& address, int shift, uint8_t value) {
    const uint32_t a = static_cast<uint32_t>(address);
    address = static_cast<int32_t>((a & ~(0xFFu << shift)) | static_cast<uint32_t>(value) << shift);
}

void write_register(uint8_t r, uint8_t value) {
    if (r < 0x80) {
        SoundVoice& v = sound_chip.voices[(r >> 2) & 7];
        if (r < 0x20) {
            switch (r & 3) {
                case 0:
                    v.pitch = static_cast<uint16_t>((v.pitch & 0x100) | value);
                    v.step = step_for(v);
                    break;
                case 1: write_key(v, value); break;
                case 2:
                    v.level = value;
                    sound_update_volumes(&v);
                    break;
                default:
                    v.pan = value & 0x0F;
                    sound_update_volumes(&v);
                    break;
            }
            return;
        }
        static constexpr int kShift[4] = {0, 17, 9, 1};  // by r >> 5
        const int shift = kShift[r >> 5];
        switch (r & 3) {
            case 0: set_address_byte(v.start_address, shift, value); break;
            case 1: set_address_byte(v.loop_start, shift, value); break;
            case 2: set_address_byte(v.loop_end, shift, value); break;
            default: set_address_byte(v.stop_address, shift, value); break;
        }
        return;
    }
    uint32_t& ext = sound_chip.external_address;
    switch (r) {
        case 0x84: ext = (ext & 0x00FFFF) | static_cast<uint32_t>(value) << 16; break;
        case 0x85: ext = (ext & 0xFF00FF) | static_cast<uint32_t>(value) << 8; break;
        case 0x86:
            ext = (ext & 0xFFFF00) | value;
            sound_chip.read_ahead = sample_rom_of(sound_chip.machine).at(ext);
            break;
        case 0x87: ext = (ext + 1) & 0xFFFFFF; break;
        case 0xFE:
            sound_chip.irq_mask = value;
            update_irq(sound_chip.machine);
            break;
        case 0xFF: write_control(value); break;
        default: break;  // no effect
    }
}

// Decoder and fetch state of one voice, held in locals while it renders so
// that byte reads of the ROM do not force reloads of the record.
struct VoiceRun {
    int32_t position;
    int32_t signal;
    int32_t adpcm_step;
    int32_t loop_signal;
    int32_t loop_step;
    int32_t loop_count;
    int32_t loop_start;
    int32_t loop_end;
    int32_t stop;
    bool loop;  // loop enabled and key on: the loop may be taken
    bool loop_enabled;
};

// Nibbles a fetch advances the position by, per mode.
template <int Mode>
constexpr int32_t kAdvance = Mode == kSoundModeAdpcm ? 1 : (Mode == kSoundModePcm8 ? 2 : 4);

// Decodes the sample at the position and advances past it; no loop or end
// tests.
template <int Mode>
int32_t decode(VoiceRun& s, const SampleRom& rom) {
    const int32_t p = s.position;
    const uint32_t i = static_cast<uint32_t>(p) >> 1;
    int32_t sample;
    if constexpr (Mode == kSoundModeAdpcm) {
        // High nibble at even positions, low at odd ones.
        const int n = (rom.at(i) >> ((~p & 1) << 2)) & 0x0F;
        s.signal = clamp16(s.signal + adpcm_diff_table[n] * s.adpcm_step / 8);
        s.adpcm_step = clamp_range((s.adpcm_step * adpcm_step_scale[n & 7]) >> 8, kStepMin, kStepMax);
        sample = s.signal;
    } else if constexpr (Mode == kSoundModePcm8) {
        sample = static_cast<int8_t>(rom.at(i)) * 256;
    } else {
        sample = static_cast<int16_t>(rom.at(i) | rom.at(i + 1) << 8);
    }
    s.position = p + kAdvance<Mode>;
    return sample;
}

// One fetch with its loop and end tests; ended is set when the fetch
// reached the stop address.
template <int Mode>
int32_t fetch(VoiceRun& s, const SampleRom& rom, bool& ended) {
    const int32_t sample = decode<Mode>(s, rom);
    int32_t p = s.position;
    if constexpr (Mode == kSoundModeAdpcm) {
        if (s.loop_enabled) {
            if (p == s.loop_start && s.loop_count == 0) {
                s.loop_signal = s.signal;
                s.loop_step = s.adpcm_step;
            }
            if (p >= s.loop_end && s.loop) {
                s.loop_count += 1;
                s.signal = s.loop_signal;
                s.adpcm_step = s.loop_step;
                p = s.loop_start;
            }
        }
    } else {
        // Looping is checked before the end.
        if (s.loop && p >= s.loop_end) p = s.loop_start;
    }
    if (p >= s.stop) ended = true;
    s.position = p;
    return sample;
}

// Fetches from now on, at most limit, that can reach none of the addresses
// the tests of fetch look for, so they may skip those tests.
template <int Mode>
int plain_fetches(const VoiceRun& s, int limit) {
    const int32_t p = s.position;
    // Fetches j >= 1 whose position p + j * advance stays below b.
    auto below = [p](int32_t b) { return b > p ? (b - p - 1) / kAdvance<Mode> : 0; };
    int32_t run = std::min<int32_t>(limit, below(s.stop));
    if (s.loop) run = std::min(run, below(s.loop_end));
    if (Mode == kSoundModeAdpcm && s.loop_enabled && s.loop_count == 0 && s.loop_start > p)
        run = std::min(run, below(s.loop_start));
    return static_cast<int>(run);
}

// Frames rendered per block. The voices are mixed block by block into two
// separate channel buffers (each value clamped after every voice), so the
// mixing loops stay free of interleaving and can be vectorised.
constexpr int kBlock = 256;

struct Block {
    int16_t left[kBlock];
    int16_t right[kBlock];
};

// An audible voice's working state for one block. Its samples for the
// block follow the two it starts from: frame i interpolates between
// history[k] and history[k + 1], k being the number of fetches made up to
// and including frame i. At most kBlock fetches fit: a frame fetches at
// most one sample.
struct VoiceWork {
    int index;
    VoiceRun s;
    bool playing;
    int fetches;                      // the block's frame i fetches when its phase reaches a whole sample
    int k;                            // fetches made
    int16_t history[kBlock + 2 + 8];  // room for one whole tile of lane samples past the end
    int16_t* fetched() { return history + 2; }
    bool more() const { return playing && k < fetches; }
};

// Frame i's mono sample, s = (to * frac + from * (512 - frac)) >> 9, where
// the running phase before frame i's fetch is phase + i * step, from =
// history[that >> 9], to the sample after it and frac = that & 511. The
// gain is then applied as channel := clamp(channel + volume * s / 256), the
// division truncating toward zero.
int32_t mono_at(const int16_t* history, int32_t unreduced) {
    const int32_t at = unreduced >> 9;
    const int32_t frac = unreduced & (kPhaseOne - 1);
    return (history[at + 1] * frac + history[at] * (kPhaseOne - frac)) >> 9;
}

// Interpolates a voice's block and adds it into both channels.
void mix_voice(const int16_t* history, int32_t phase, int32_t step, int32_t left_volume, int32_t right_volume,
               Block& block, int n) {
    int i = 0;
    int32_t unreduced = phase;
#if defined(__SSE2__)
    // The two samples a frame interpolates between are adjacent, so one
    // 32-bit load fetches both, and one multiply-add of the pair with the
    // weights (512 - frac, frac) interpolates it.
    auto pair = [history](int32_t at_unreduced) {
        int32_t both;
        std::memcpy(&both, history + (at_unreduced >> 9), sizeof both);
        return _mm_cvtsi32_si128(both);
    };
    auto four = [&](int32_t u, __m128i phases) {
        const __m128i low = _mm_unpacklo_epi32(pair(u), pair(u + step));
        const __m128i high = _mm_unpacklo_epi32(pair(u + 2 * step), pair(u + 3 * step));
        const __m128i frac = _mm_and_si128(phases, _mm_set1_epi32(kPhaseOne - 1));
        const __m128i weights = _mm_or_si128(_mm_sub_epi32(_mm_set1_epi32(kPhaseOne), frac), _mm_slli_epi32(frac, 16));
        return _mm_srai_epi32(_mm_madd_epi16(_mm_unpacklo_epi64(low, high), weights), 9);
    };
    // volume * s / 256 toward zero is the sign of s times (|s| * volume) >> 8,
    // and that is the high half of |s| times volume * 256 (unsigned, so
    // |-32768| fits). The quotient fits 16 bits: the clamp is a saturating add.
    const __m128i left_gain = _mm_set1_epi16(static_cast<int16_t>(left_volume << 8));
    const __m128i right_gain = _mm_set1_epi16(static_cast<int16_t>(right_volume << 8));
    __m128i phases = _mm_setr_epi32(phase, phase + step, phase + 2 * step, phase + 3 * step);
    const __m128i advance = _mm_set1_epi32(4 * step);
    for (; i + 8 <= n; i += 8) {
        const __m128i s0 = four(unreduced, phases);
        phases = _mm_add_epi32(phases, advance);
        const __m128i s1 = four(unreduced + 4 * step, phases);
        phases = _mm_add_epi32(phases, advance);
        unreduced += 8 * step;
        const __m128i s = _mm_packs_epi32(s0, s1);
        const __m128i sign = _mm_srai_epi16(s, 15);
        const __m128i magnitude = _mm_sub_epi16(_mm_xor_si128(s, sign), sign);
        auto add = [&](int16_t* channel, __m128i gain) {
            const __m128i scaled = _mm_mulhi_epu16(magnitude, gain);
            const __m128i signed_scaled = _mm_sub_epi16(_mm_xor_si128(scaled, sign), sign);
            __m128i* out = reinterpret_cast<__m128i*>(channel + i);
            _mm_storeu_si128(out, _mm_adds_epi16(_mm_loadu_si128(out), signed_scaled));
        };
        add(block.right, right_gain);
        add(block.left, left_gain);
    }
#endif
    for (; i < n; ++i, unreduced += step) {
        const int32_t s = mono_at(history, unreduced);
        block.right[i] = static_cast<int16_t>(clamp16(block.right[i] + right_volume * s / 256));
        block.left[i] = static_cast<int16_t>(clamp16(block.left[i] + left_volume * s / 256));
    }
}

void begin_block(VoiceWork& w, int index, int n) {
    const SoundVoice& v = sound_chip.voices[index];
    w.index = index;
    w.s =
        VoiceRun{v.position,         v.adpcm_signal, v.adpcm_step, v.loop_signal,  v.loop_step,
                 v.loop_count,       v.loop_start,   v.loop_end,   v.stop_address, v.loop_enabled == 1 && v.key_on == 1,
                 v.loop_enabled == 1};
    w.playing = v.playing == 1;
    w.fetches = (v.phase + (n - 1) * v.step) / kPhaseOne;
    w.k = 0;
    w.history[0] = v.last_sample;
    w.history[1] = v.current_sample;
}

// One fetch with the tests; the fetch that reaches the stop stops the voice,
// sets its status bit and gives 0.
template <int Mode>
int32_t checked_fetch(VoiceRun& s, bool& playing, int index, const SampleRom& rom) {
    bool ended = false;
    const int32_t sample = fetch<Mode>(s, rom, ended);
    if (!ended) return sample;
    playing = false;
    sound_chip.status = static_cast<uint8_t>(sound_chip.status | 1u << index);
    update_irq(sound_chip.machine);
    return 0;
}

// Makes run plain fetches into out. PCM samples that lie contiguous in
// the ROM are read by simple loops that vectorise.
template <int Mode>
void decode_plain(VoiceRun& s, const SampleRom& rom, int16_t* out, int run) {
    if constexpr (Mode != kSoundModeAdpcm) {
        constexpr int kBytes = Mode == kSoundModePcm8 ? 1 : 2;
        const uint32_t at = (static_cast<uint32_t>(s.position) >> 1) & rom.mask;
        if (run > 0 && static_cast<uint32_t>(run * kBytes - 1) <= rom.mask - at) {
            const uint8_t* bytes = rom.data + at;
            if constexpr (Mode == kSoundModePcm8) {
                for (int i = 0; i < run; ++i) out[i] = static_cast<int16_t>(static_cast<int8_t>(bytes[i]) * 256);
            } else if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(out, bytes, static_cast<size_t>(run) * 2);  // low byte first, as the ROM holds them
            } else {
                for (int i = 0; i < run; ++i) out[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
            }
            s.position += run * kAdvance<Mode>;
            return;
        }
    }
    for (int i = 0; i < run; ++i) out[i] = static_cast<int16_t>(decode<Mode>(s, rom));
}

// The decoding loops work on copies of the state: the stores of fetched
// samples could otherwise alias it and force reloads on every fetch.

// Makes fetches, the plain ones without tests, until the block's are made,
// the voice stops or (when until_plain is above 0) at least until_plain
// plain fetches lie ahead; returns the plain fetches ahead.
template <int Mode>
int decode_some(VoiceWork& w, const SampleRom& rom, int until_plain) {
    int16_t* fetched = w.fetched();
    const int fetches = w.fetches;
    int k = w.k;
    VoiceRun s = w.s;
    bool playing = w.playing;
    int run = 0;
    while (k < fetches && playing) {
        run = plain_fetches<Mode>(s, fetches - k);
        if (until_plain > 0 && run >= until_plain) break;
        decode_plain<Mode>(s, rom, fetched + k, run);
        k += run;
        if (k < fetches) fetched[k++] = static_cast<int16_t>(checked_fetch<Mode>(s, playing, w.index, rom));
    }
    w.s = s;
    w.playing = playing;
    w.k = k;
    return w.more() ? run : 0;
}

// Makes the rest of the block's fetches; a voice that is not playing fetches 0.
template <int Mode>
void decode_rest(VoiceWork& w, const SampleRom& rom) {
    if constexpr (Mode != kSoundModeSilent) decode_some<Mode>(w, rom, 0);
    std::fill(w.fetched() + w.k, w.fetched() + w.fetches, int16_t{0});
    w.k = w.fetches;
}

#if defined(__SSE2__)
// Several ADPCM voices are decoded side by side, one voice per 16-bit lane:
// a voice's decoder is one long chain of dependent steps, but eight chains
// in one register advance eight samples per step.
//
// Stretches of at least kMinLaneRun plain fetches run in the lanes; the
// fetches near loop and stop addresses, and voices with fewer than two
// such stretches at once, stay with the scalar decoder.
constexpr int kMinLaneRun = 16;

// Transposes 8 x 8 16-bit values: value c of r[i] becomes value i of r[c].
void transpose8x8(__m128i r[8]) {
    __m128i a[8], b[8];
    for (int i = 0; i < 4; ++i) {
        a[2 * i] = _mm_unpacklo_epi16(r[2 * i], r[2 * i + 1]);
        a[2 * i + 1] = _mm_unpackhi_epi16(r[2 * i], r[2 * i + 1]);
    }
    for (int i = 0; i < 2; ++i) {
        b[4 * i] = _mm_unpacklo_epi32(a[4 * i], a[4 * i + 2]);
        b[4 * i + 1] = _mm_unpackhi_epi32(a[4 * i], a[4 * i + 2]);
        b[4 * i + 2] = _mm_unpacklo_epi32(a[4 * i + 1], a[4 * i + 3]);
        b[4 * i + 3] = _mm_unpackhi_epi32(a[4 * i + 1], a[4 * i + 3]);
    }
    for (int i = 0; i < 4; ++i) {
        r[2 * i] = _mm_unpacklo_epi64(b[i], b[i + 4]);
        r[2 * i + 1] = _mm_unpackhi_epi64(b[i], b[i + 4]);
    }
}

// Rows are processed in tiles of 8 steps, so buffers have room for a
// run rounded up to a whole tile.
constexpr int kTile = 8;
int whole_tiles(int count) { return (count + kTile - 1) / kTile * kTile; }

struct Lanes {
    // Each lane's nibbles in order, nibble k at row[1 + k]; a row is
    // filled 32 nibbles at a time and may start one nibble early.
    alignas(16) uint8_t rows[kSoundVoices][kBlock + 64];
    // The same step by step, and the signals the steps produce.
    alignas(16) uint16_t nibbles[kBlock][kSoundVoices];
    alignas(16) uint16_t signals[kBlock][kSoundVoices];
};

// Fills a lane's row with at least count nibbles from position p on.
void read_nibbles(uint8_t* row, int32_t p, int count, const SampleRom& rom) {
    const int odd = p & 1;
    uint8_t* out = row + 1 - odd;
    uint32_t byte = static_cast<uint32_t>(p) >> 1;
    const __m128i low_nibbles = _mm_set1_epi8(0x0F);
    for (int have = -odd; have < count; have += 32, out += 32, byte += 16) {
        __m128i bytes;
        const uint32_t at = byte & rom.mask;
        if (rom.mask - at >= 15) {
            bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rom.data + at));
        } else {
            // Wraps around the end of the ROM (or there is none).
            alignas(16) uint8_t wrapped[16];
            for (int i = 0; i < 16; ++i) wrapped[i] = rom.at(byte + static_cast<uint32_t>(i));
            bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(wrapped));
        }
        const __m128i high = _mm_and_si128(_mm_srli_epi16(bytes, 4), low_nibbles);
        const __m128i low = _mm_and_si128(bytes, low_nibbles);
        // The high nibble of a byte comes first.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(high, low));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi8(high, low));
    }
}

// Turns the first lane_count rows into count steps of 8 nibbles; idle
// lanes decode nibble 0.
void rows_to_steps(Lanes& lanes, int lane_count, int count) {
    const __m128i zero = _mm_setzero_si128();
    for (int k = 0; k < count; k += kTile) {
        __m128i r[kSoundVoices];
        for (int lane = 0; lane < kSoundVoices; ++lane)
            r[lane] = lane < lane_count
                          ? _mm_unpacklo_epi8(
                                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&lanes.rows[lane][1 + k])), zero)
                          : zero;
        transpose8x8(r);
        for (int i = 0; i < kTile; ++i) _mm_store_si128(reinterpret_cast<__m128i*>(lanes.nibbles[k + i]), r[i]);
    }
}

// Decodes count steps in all lanes from the given signals and step sizes,
// leaving the decoders' state in them. Signals are held offset by 32768
// (as unsigned), so that the clamped addition is one saturating unsigned
// add or subtract.
void decode_lanes(Lanes& lanes, int count, __m128i& signal, __m128i& step) {
    const __m128i seven = _mm_set1_epi16(7);
    const __m128i one = _mm_set1_epi16(1);
    for (int k = 0; k < count; ++k) {
        const __m128i n = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes.nibbles[k]));
        const __m128i j = _mm_and_si128(n, seven);
        const __m128i negative = _mm_cmpgt_epi16(n, seven);
        // Difference magnitude: (2j + 1) * step / 8, at most 46080.
        const __m128i factor = _mm_or_si128(_mm_add_epi16(j, j), one);
        const __m128i diff = _mm_or_si128(_mm_slli_epi16(_mm_mulhi_epu16(factor, step), 13),
                                          _mm_srli_epi16(_mm_mullo_epi16(factor, step), 3));
        signal =
            _mm_subs_epu16(_mm_adds_epu16(signal, _mm_andnot_si128(negative, diff)), _mm_and_si128(negative, diff));
        // Step scale: 230 for j < 4; for j >= 4 the scales 307, 409, 512 and
        // 614 are (j - 1) * 512 / 5 rounded down, and that is below 230 for
        // the smaller j (0 for j = 0, the subtraction saturating).
        const __m128i from_j = _mm_mulhi_epu16(_mm_slli_epi16(_mm_subs_epu16(j, one), 9), _mm_set1_epi16(13108));
        const __m128i scale = _mm_max_epi16(from_j, _mm_set1_epi16(230));
        // (step * scale) >> 8, at most 58940, then clamped to 127..0x6000.
        const __m128i scaled = _mm_or_si128(_mm_slli_epi16(_mm_mulhi_epu16(step, scale), 8),
                                            _mm_srli_epi16(_mm_mullo_epi16(step, scale), 8));
        const __m128i below_max = _mm_sub_epi16(scaled, _mm_subs_epu16(scaled, _mm_set1_epi16(kStepMax)));
        step = _mm_max_epi16(below_max, _mm_set1_epi16(kStepMin));
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes.signals[k]), signal);
    }
    // The steps of the last tile beyond count are defined too.
    for (int k = count; k < whole_tiles(count); ++k)
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes.signals[k]), _mm_setzero_si128());
}

// Writes each lane's signals, count of them in whole tiles, to its out;
// the samples beyond count land where later fetches overwrite them.
void steps_to_samples(const Lanes& lanes, int16_t* const* out, int lane_count, int count) {
    const __m128i offset = _mm_set1_epi16(static_cast<int16_t>(0x8000));
    for (int k = 0; k < count; k += kTile) {
        __m128i r[kSoundVoices];
        for (int i = 0; i < kTile; ++i) r[i] = _mm_load_si128(reinterpret_cast<const __m128i*>(lanes.signals[k + i]));
        transpose8x8(r);
        for (int lane = 0; lane < lane_count; ++lane)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out[lane] + k), _mm_xor_si128(r[lane], offset));
    }
}

// Decodes the block's ADPCM voices together while at least two of them
// have long plain stretches ahead; the rest is left to decode_rest.
void decode_adpcm_lanes(VoiceWork* work, int count, const SampleRom& rom) {
    VoiceWork* voices[kSoundVoices];
    int voice_count = 0;
    for (int a = 0; a < count; ++a)
        if (sound_chip.voices[work[a].index].mode == kSoundModeAdpcm && work[a].more())
            voices[voice_count++] = &work[a];
    if (voice_count < 2) return;
    Lanes lanes;
    for (;;) {
        // Each voice first decodes alone up to a long plain stretch.
        VoiceWork* lane_voice[kSoundVoices];
        int lane_count = 0;
        int run = kBlock;
        for (int a = 0; a < voice_count; ++a) {
            const int plain = decode_some<kSoundModeAdpcm>(*voices[a], rom, kMinLaneRun);
            if (plain < kMinLaneRun) continue;
            lane_voice[lane_count++] = voices[a];
            run = std::min(run, plain);
        }
        if (lane_count < 2) return;
        alignas(16) uint16_t signals[kSoundVoices];
        alignas(16) uint16_t steps[kSoundVoices];
        int16_t* out[kSoundVoices];
        for (int lane = 0; lane < kSoundVoices; ++lane) {
            const bool used = lane < lane_count;
            const VoiceWork* w = used ? lane_voice[lane] : nullptr;
            if (used) read_nibbles(lanes.rows[lane], w->s.position, whole_tiles(run), rom);
            signals[lane] = static_cast<uint16_t>(used ? w->s.signal + 32768 : 32768);
            steps[lane] = static_cast<uint16_t>(used ? w->s.adpcm_step : kStepMin);
            out[lane] = used ? lane_voice[lane]->fetched() + lane_voice[lane]->k : nullptr;
        }
        rows_to_steps(lanes, lane_count, run);
        __m128i signal = _mm_load_si128(reinterpret_cast<const __m128i*>(signals));
        __m128i step = _mm_load_si128(reinterpret_cast<const __m128i*>(steps));
        decode_lanes(lanes, run, signal, step);
        steps_to_samples(lanes, out, lane_count, run);
        _mm_store_si128(reinterpret_cast<__m128i*>(signals), signal);
        _mm_store_si128(reinterpret_cast<__m128i*>(steps), step);
        for (int lane = 0; lane < lane_count; ++lane) {
            VoiceWork& w = *lane_voice[lane];
            w.k += run;
            w.s.position += run;
            w.s.signal = signals[lane] - 32768;
            w.s.adpcm_step = steps[lane];
        }
    }
}
#else
void decode_adpcm_lanes(VoiceWork*, int, const SampleRom&) {}
#endif

// Renders n frames (n <= kBlock) of the listed voices into block, which
// starts cleared. Needs every step in 1..512: at most one fetch a frame.
// Voice order matters in the mix: each addition is clamped.
void render_block(const int* audible, int audible_count, const SampleRom& rom, Block& block, int n) {
    VoiceWork work[kSoundVoices];
    for (int a = 0; a < audible_count; ++a) begin_block(work[a], audible[a], n);
    decode_adpcm_lanes(work, audible_count, rom);
    for (int a = 0; a < audible_count; ++a) {
        VoiceWork& w = work[a];
        switch (sound_chip.voices[w.index].mode) {
            case kSoundModeAdpcm: decode_rest<kSoundModeAdpcm>(w, rom); break;
            case kSoundModePcm8: decode_rest<kSoundModePcm8>(w, rom); break;
            case kSoundModePcm16: decode_rest<kSoundModePcm16>(w, rom); break;
            default: decode_rest<kSoundModeSilent>(w, rom); break;
        }
    }
    for (int a = 0; a < audible_count; ++a) {
        VoiceWork& w = work[a];
        SoundVoice& v = sound_chip.voices[w.index];
        mix_voice(w.history, v.phase, v.step, v.left_volume, v.right_volume, block, n);
        v.position = w.s.position;
        v.adpcm_signal = w.s.signal;
        v.adpcm_step = w.s.adpcm_step;
        v.loop_signal = w.s.loop_signal;
        v.loop_step = w.s.loop_step;
        v.loop_count = w.s.loop_count;
        v.playing = w.playing ? 1 : 0;
        v.ended = 0;
        v.phase = ((v.phase + (n - 1) * v.step) & (kPhaseOne - 1)) + v.step;
        v.last_sample = w.history[w.fetches];
        v.current_sample = w.history[w.fetches + 1];
    }
}

}  // namespace

void sound_init(Machine* machine) {
    std::memset(&sound_chip, 0, sizeof sound_chip);
    sound_chip.machine = machine;
    for (int n = 0; n < 16; ++n) {
        const int32_t magnitude = 2 * (n & 7) + 1;
        adpcm_diff_table[n] = n < 8 ? magnitude : -magnitude;
    }
    for (SoundVoice& v : sound_chip.voices) {
        v.phase = kPhaseOne;
        v.step = 1;
        v.adpcm_step = kStepMin;
        v.loop_step = kStepMin;
    }
}

void sound_write(Machine* machine, int port, uint8_t value) {
    sound_chip.machine = machine;
    if ((port & 1) == 0) sound_chip.selected_register = value;
    else write_register(sound_chip.selected_register, value);
}

int sound_read(Machine* machine, int port) {
    sound_chip.machine = machine;
    if (port & 1) {
        const int status = sound_chip.status;
        sound_chip.status = 0;
        lower_irq(machine);
        return status;
    }
    if (sound_chip.memory_read_enable == 0) return -1;
    const int result = sound_chip.read_ahead;
    sound_chip.read_ahead = sample_rom_of(machine).at(sound_chip.external_address);
    sound_chip.external_address = (sound_chip.external_address + 1) & 0xFFFFFF;
    return result;
}

void sound_update_irq(Machine* machine) {
    sound_chip.machine = machine;
    update_irq(machine);
}

void sound_update_volumes(SoundVoice* voice) {
    const int32_t level = voice->level;
    const int32_t p = voice->pan & 0x0F;
    if (p == 8) {
        voice->left_volume = level;
        voice->right_volume = level;
    } else if (p > 8) {
        voice->right_volume = level;
        voice->left_volume = level * (15 - p) / 7;
    } else {
        voice->left_volume = level;
        voice->right_volume = p == 0 ? 0 : level * (p - 1) / 7;
    }
}

void sound_render_voices(Machine* machine, int16_t* frames, int count) {
    sound_chip.machine = machine;
    // Which voices render is decided once per call: a voice that falls
    // silent during the call is rendered to its end. The per-voice steps
    // before the frames are taken also for a call without frames.
    int audible[kSoundVoices];
    int audible_count = 0;
    for (int index = 0; index < kSoundVoices; ++index) {
        SoundVoice& v = sound_chip.voices[index];
        // 0 counts as 1. Steps above 512 and phases outside 0..1023 never
        // come from the registers; held in range, a frame fetches at most
        // one sample and a block never outgrows its buffers.
        v.step = std::clamp(v.step, 1, kPhaseOne);
        v.phase = std::clamp(v.phase, 0, 2 * kPhaseOne - 1);
        if (v.playing == 0 && v.last_sample == 0 && v.current_sample == 0) {
            v.phase = kPhaseOne;
            continue;
        }
        if (std::getenv("VANTREL_DEBUG_AUDIO") != nullptr) {
            std::fprintf(stderr,
                         "voice %d playing=%d mode=%d pos=%u stop=%u step=%u loop=%d level=%d pan=%d lvol=%d "
                         "rvol=%d sig=%d curr=%d\n",
                         index, v.playing, v.mode, static_cast<unsigned>(v.position),
                         static_cast<unsigned>(v.stop_address), static_cast<unsigned>(v.step), v.loop_enabled, v.level,
                         v.pan, v.left_volume, v.right_volume, v.adpcm_signal, v.current_sample);
        }
        audible[audible_count++] = index;
    }
    if (frames == nullptr || count <= 0) return;
    if (audible_count == 0) {
        std::memset(frames, 0, static_cast<size_t>(count) * 2 * sizeof(int16_t));
        return;
    }
    const SampleRom rom = sample_rom_of(machine);
    Block block;
    for (int done = 0; done < count; done += kBlock) {
        const int n = std::min(kBlock, count - done);
        std::fill_n(block.left, n, 0);
        std::fill_n(block.right, n, 0);
        render_block(audible, audible_count, rom, block, n);
        int16_t* out = frames + 2 * done;
        for (int i = 0; i < n; ++i) {
            out[2 * i] = static_cast<int16_t>(block.left[i]);
            out[2 * i + 1] = static_cast<int16_t>(block.right[i]);
        }
    }
}

void sound_mix(Machine* machine, int16_t* out, int count) {
    sound_chip.machine = machine;
    if (out == nullptr || count <= 0) return;
    const int n = std::min(count, kSoundMixMaxFrames);
    sound_render_voices(machine, mix_buffer, 2 * n);
    for (int i = 0; i < n; ++i) {
        const int16_t* a = mix_buffer + 4 * i;
        out[2 * i] = static_cast<int16_t>((a[0] + a[2]) / 2);
        out[2 * i + 1] = static_cast<int16_t>((a[1] + a[3]) / 2);
    }
}
