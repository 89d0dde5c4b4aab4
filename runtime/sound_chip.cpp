#include "runtime/sound_chip.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
// mixing loops stay free of interleaving and the compiler can vectorise them.
constexpr int kBlock = 256;

struct Block {
    int16_t left[kBlock];
    int16_t right[kBlock];
};

// channel[i] := clamp(channel[i] + volume * mono[i] / 256), the division
// truncating toward zero. The product's quotient fits 16 bits, so the clamp
// is a saturating 16-bit add.
void add_voice(int16_t* channel, const int16_t* mono, int32_t volume, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i gain = _mm_set1_epi16(static_cast<int16_t>(volume));  // 0-255
    const __m128i bias = _mm_set1_epi32(255);
    for (; i + 8 <= n; i += 8) {
        const __m128i samples = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mono + i));
        const __m128i low = _mm_mullo_epi16(samples, gain);
        const __m128i high = _mm_mulhi_epi16(samples, gain);
        __m128i p0 = _mm_unpacklo_epi16(low, high);
        __m128i p1 = _mm_unpackhi_epi16(low, high);
        // Negative products get 255 added before the shift: truncation toward zero.
        p0 = _mm_srai_epi32(_mm_add_epi32(p0, _mm_and_si128(_mm_srai_epi32(p0, 31), bias)), 8);
        p1 = _mm_srai_epi32(_mm_add_epi32(p1, _mm_and_si128(_mm_srai_epi32(p1, 31), bias)), 8);
        __m128i* out = reinterpret_cast<__m128i*>(channel + i);
        _mm_storeu_si128(out, _mm_adds_epi16(_mm_loadu_si128(out), _mm_packs_epi32(p0, p1)));
    }
#endif
    for (; i < n; ++i) channel[i] = static_cast<int16_t>(clamp16(channel[i] + volume * mono[i] / 256));
}

// mono[i] for frame i of a block: with at most one fetch a frame, the
// running phase before frame i's fetch is phase + i * step, so the frame
// interpolates between history[that >> 9] and the sample after it.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-tree-vectorize")))  // emulated gathers cost more than they save
#endif
void interpolate(const int32_t* history, int32_t phase, int32_t step, int16_t* mono, int n) {
    int32_t unreduced = phase;
    for (int i = 0; i < n; ++i) {
        const int32_t at = unreduced >> 9;
        const int32_t frac = unreduced & (kPhaseOne - 1);
        const int32_t from = history[at];
        mono[i] = static_cast<int16_t>(from + (((history[at + 1] - from) * frac) >> 9));
        unreduced += step;
    }
}

// An audible voice's working state for one block. Its samples for the
// block follow the two it starts from: frame i interpolates between
// history[k] and history[k + 1], k being the number of fetches made up to
// and including frame i.
struct VoiceWork {
    int index;
    VoiceRun s;
    bool playing;
    int fetches;  // the block's frame i fetches when its phase reaches a whole sample
    int k;        // fetches made
    int32_t history[kBlock + 2];
    int32_t* fetched() { return history + 2; }
};

void begin_block(VoiceWork& w, int index, int n) {
    const SoundVoice& v = sound_chip.voices[index];
    w.index = index;
    w.s = VoiceRun{v.position,  v.adpcm_signal, v.adpcm_step, v.loop_signal,  v.loop_step,
                   v.loop_count, v.loop_start,  v.loop_end,   v.stop_address, v.loop_enabled == 1 && v.key_on == 1,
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

// The decoding loops work on copies of the state: the stores of fetched
// samples could otherwise alias it and force reloads on every fetch.

// Makes the rest of the block's fetches; a voice that is not playing fetches 0.
template <int Mode>
void decode_rest(VoiceWork& w, const SampleRom& rom) {
    int32_t* fetched = w.fetched();
    const int fetches = w.fetches;
    int k = w.k;
    if constexpr (Mode != kSoundModeSilent) {
        VoiceRun s = w.s;
        bool playing = w.playing;
        while (k < fetches && playing) {
            for (int run = plain_fetches<Mode>(s, fetches - k); run > 0; --run) fetched[k++] = decode<Mode>(s, rom);
            if (k < fetches) fetched[k++] = checked_fetch<Mode>(s, playing, w.index, rom);
        }
        w.s = s;
        w.playing = playing;
    }
    for (; k < fetches; ++k) fetched[k] = 0;
    w.k = k;
}

// Interpolates the voice's block, adds it into the channels and stores the
// voice's state back.
void end_block(VoiceWork& w, Block& block, int n) {
    SoundVoice& v = sound_chip.voices[w.index];
    int16_t mono[kBlock];
    interpolate(w.history, v.phase, v.step, mono, n);
    add_voice(block.right, mono, v.right_volume, n);
    add_voice(block.left, mono, v.left_volume, n);

    v.position = w.s.position;
    v.adpcm_signal = w.s.signal;
    v.adpcm_step = w.s.adpcm_step;
    v.loop_signal = w.s.loop_signal;
    v.loop_step = w.s.loop_step;
    v.loop_count = w.s.loop_count;
    v.playing = w.playing ? 1 : 0;
    v.ended = 0;
    v.phase = ((v.phase + (n - 1) * v.step) & (kPhaseOne - 1)) + v.step;
    v.last_sample = static_cast<int16_t>(w.history[w.fetches]);
    v.current_sample = static_cast<int16_t>(w.history[w.fetches + 1]);
}

// Renders n frames (n <= kBlock) of the listed voices into block, which
// starts cleared. Needs every step in 1..512: at most one fetch a frame.
// Voice order matters: each addition is clamped.
void render_block(const int* audible, int audible_count, const SampleRom& rom, Block& block, int n) {
    VoiceWork w;
    for (int a = 0; a < audible_count; ++a) {
        begin_block(w, audible[a], n);
        switch (sound_chip.voices[w.index].mode) {
            case kSoundModeAdpcm: decode_rest<kSoundModeAdpcm>(w, rom); break;
            case kSoundModePcm8: decode_rest<kSoundModePcm8>(w, rom); break;
            case kSoundModePcm16: decode_rest<kSoundModePcm16>(w, rom); break;
            default: decode_rest<kSoundModeSilent>(w, rom); break;
        }
        end_block(w, block, n);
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
    if (frames == nullptr || count <= 0) return;
    const SampleRom rom = sample_rom_of(machine);
    // Which voices render is decided once per call: a voice that falls
    // silent during the call is rendered to its end.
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
                         static_cast<unsigned>(v.stop_address), static_cast<unsigned>(v.step), v.loop_enabled,
                         v.level, v.pan, v.left_volume, v.right_volume, v.adpcm_signal, v.current_sample);
        }
        audible[audible_count++] = index;
    }
    if (audible_count == 0) {
        std::memset(frames, 0, static_cast<size_t>(count) * 2 * sizeof(int16_t));
        return;
    }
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
