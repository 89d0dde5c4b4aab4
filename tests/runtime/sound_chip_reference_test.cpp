// The chip against a plain reference model of the voices, sample for sample,
// on random sample data and random voice settings; and random register
// writes that must never read outside the sample ROM.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "runtime/sound_chip.h"
#include "tests/runtime/sound_chip_fixture.h"

namespace {

using sound_test::kKey;
using sound_test::kLoop;
using sound_test::SoundChipTest;

// One voice of the reference: settings in plain units (addresses in
// nibbles), state kept the slow, obvious way.
struct RefVoice {
    // 1 is 4-bit ADPCM, 2 is signed 8-bit, 3 is 16-bit; 0 never gets stored by a key write.
    int mode = 0;
    int pitch = 0;
    int level = 0;
    int pan = 0;
    bool loop = false;
    int start = 0, stop = 0, loop_start = 0, loop_end = 0;

    // Last key bit written. It stays set when a voice reaches its stop, so key must be cleared
    // before a new key-on can restart it.
    bool key = false;
    bool playing = false;
    int pos = 0;
    int signal = 0, step_size = 127;
    // Decoder state at loop_start, put back on each jump because ADPCM samples depend on the ones
    // before them.
    int saved_signal = 0, saved_step = 127;
    int loops_taken = 0;
    // Position between last and current in 1/512 steps; 512 or more means a fetch is due.
    int phase = 512;
    int last = 0, current = 0;
};

struct RefChip {
    RefVoice voices[8];
    // One bit per voice that reached its stop, kept until the test reads the status port.
    int status = 0;
    std::vector<uint8_t> rom;
};

int clamp_to(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Addresses past the end wrap round: byte 5000 of a 4096-byte ROM is byte 904.
int rom_byte(const RefChip& chip, long index) { return chip.rom[static_cast<size_t>(index) % chip.rom.size()]; }

// Pan 8 is the centre, and moving away from it lowers only the far side. Level 200 at pan 12 gives
// left 200 * 3 / 7 = 85 and right 200. Pans 0 and 1 both silence the right, which keeps the gain
// from going negative.
int gain(const RefVoice& v, bool left) {
    if (v.pan == 8) return v.level;
    if (v.pan > 8) return left ? v.level * (15 - v.pan) / 7 : v.level;
    if (left) return v.level;
    return v.pan <= 1 ? 0 : v.level * (v.pan - 1) / 7;
}

// ADPCM ignores pitch bit 8: pitch 0x1FF steps by 256 there, but by 512 in the other modes, which
// is a fetch on every frame.
int phase_step(const RefVoice& v) { return (v.mode == 1 ? v.pitch % 256 : v.pitch) + 1; }

void ref_key_write(RefVoice& v, int b) {
    v.pitch = (v.pitch & 0xFF) | (b & 1) * 256;
    v.loop = (b & kLoop) != 0;
    const bool key_bit = (b & kKey) != 0;
    // Without mode bits the write counts as key-off even if the key bit is set, and the old mode
    // stays.
    if ((b & 0x60) == 0) {
        v.playing = v.key ? false : v.playing;
        v.key = false;
        return;
    }
    v.mode = (b >> 5) & 3;
    if (v.key && !key_bit) v.playing = false;
    // Only a rising key bit restarts the voice; repeating a key-on while held changes pitch, loop
    // and mode but not the position.
    if (!v.key && key_bit) {
        v.playing = true;
        v.pos = v.start;
        v.signal = 0;
        v.step_size = 127;
        v.saved_signal = 0;
        v.saved_step = 127;
        v.loops_taken = 0;
    }
    v.key = key_bit;
}

// Fetches the voice's next sample; sets ended when the stop was reached.
int ref_fetch(const RefChip& chip, RefVoice& v, bool& ended) {
    int sample = 0;
    if (v.mode == 1) {
        const int byte = rom_byte(chip, v.pos / 2);
        // The high nibble comes first, so byte 0x08 decodes as 0, then 8.
        const int nibble = v.pos % 2 == 0 ? byte / 16 : byte % 16;
        const int magnitude = 2 * (nibble % 8) + 1;
        const int diff = nibble < 8 ? magnitude : -magnitude;
        // Division truncates toward zero: at step 127, nibble 3 adds 7 * 127 / 8 = 111 and nibble
        // 11 subtracts 111.
        v.signal = clamp_to(v.signal + diff * v.step_size / 8, -32768, 32767);
        const int scale[8] = {230, 230, 230, 230, 307, 409, 512, 614};
        // Nibble 7 raises step 127 to 127 * 614 / 256 = 304; nibble 0 would give 114, so the lower
        // bound holds it at 127.
        v.step_size = clamp_to(v.step_size * scale[nibble % 8] / 256, 127, 0x6000);
        sample = v.signal;
        v.pos += 1;
        if (v.loop) {
            // Saved on the first pass only. A loop that begins at start never matches, since pos
            // has already moved on, and the key-on values serve instead.
            if (v.pos == v.loop_start && v.loops_taken == 0) {
                v.saved_signal = v.signal;
                v.saved_step = v.step_size;
            }
            if (v.pos >= v.loop_end && v.key) {
                v.loops_taken += 1;
                v.signal = v.saved_signal;
                v.step_size = v.saved_step;
                v.pos = v.loop_start;
            }
        }
    } else {
        if (v.mode == 2) {
            sample = static_cast<int8_t>(rom_byte(chip, v.pos / 2)) * 256;
            v.pos += 2;
        } else {
            const int low = rom_byte(chip, v.pos / 2);
            const int high = rom_byte(chip, v.pos / 2 + 1);
            // Low byte first: 0x34, 0x12 becomes 0x1234.
            sample = static_cast<int16_t>(static_cast<uint16_t>(high * 256 + low));
            v.pos += 4;
        }
        if (v.loop && v.key && v.pos >= v.loop_end) v.pos = v.loop_start;
    }
    // Tested after the loop jump, so a loop ending exactly at stop goes on, while one ending
    // beyond it is cut off there.
    ended = v.pos >= v.stop;
    return sample;
}

// Renders count frames at 88200 Hz, frame by frame across the voices.
void ref_render(RefChip& chip, std::vector<int>& left, std::vector<int>& right, int count) {
    left.assign(static_cast<size_t>(count), 0);
    right.assign(static_cast<size_t>(count), 0);
    bool active[8];
    for (int n = 0; n < 8; ++n) {
        RefVoice& v = chip.voices[n];
        // A stopped voice stays active until its last samples have faded to zero. This is decided
        // once per call, so results depend on how the output is split into calls.
        active[n] = v.playing || v.last != 0 || v.current != 0;
        if (!active[n]) v.phase = 512;
    }
    for (int f = 0; f < count; ++f) {
        for (int n = 0; n < 8; ++n) {
            if (!active[n]) continue;
            RefVoice& v = chip.voices[n];
            // One fetch per frame is enough: phase is below 512 after it and grows by at most 512,
            // so it never exceeds 1023.
            if (v.phase >= 512) {
                v.last = v.current;
                bool ended = false;
                int sample = v.playing ? ref_fetch(chip, v, ended) : 0;
                v.phase -= 512;
                if (ended) {
                    v.playing = false;
                    chip.status |= 1 << n;
                    // The sample fetched on reaching the stop is dropped, and the output ramps
                    // from the previous one to zero.
                    sample = 0;
                }
                v.current = sample;
            }
            // Rounds down, unlike integer division: -1 / 512 gives -1, not 0.
            const int s = static_cast<int>(std::floor((v.current * v.phase + v.last * (512 - v.phase)) / 512.0));
            // Clamping after each voice makes the voice order matter; clamping only the final sum
            // would differ once a partial sum overflows.
            right[f] = clamp_to(right[f] + gain(v, false) * s / 256, -32768, 32767);
            left[f] = clamp_to(left[f] + gain(v, true) * s / 256, -32768, 32767);
            v.phase += phase_step(v);
        }
    }
}

std::vector<int> ref_mix(RefChip& chip, int count) {
    // One call yields at most 2048 frames, so a request for 3000 is cut short.
    const int n = std::min(count, 2048);
    if (n <= 0) return {};
    std::vector<int> left, right;
    ref_render(chip, left, right, 2 * n);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) {
        // Averages two 88200 Hz frames into one at 44100 Hz, truncating toward zero: -3 and 0 give
        // -1.
        out.push_back((left[2 * i] + left[2 * i + 1]) / 2);
        out.push_back((right[2 * i] + right[2 * i + 1]) / 2);
    }
    return out;
}

class SoundChipReference : public SoundChipTest {
protected:
    std::mt19937 rng;
    RefChip ref;

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    void write_addresses(int n, uint32_t start, uint32_t stop, uint32_t loop_start, uint32_t loop_end) {
        set_addresses(n, start, stop, loop_start, loop_end);
        RefVoice& v = ref.voices[n];
        v.start = static_cast<int>(2 * start);
        v.stop = static_cast<int>(2 * stop);
        v.loop_start = static_cast<int>(2 * loop_start);
        v.loop_end = static_cast<int>(2 * loop_end);
    }

    // Byte addresses that sometimes lie beyond the ROM, with loops inside,
    // across and beyond the stop.
    void random_addresses(int n) {
        const uint32_t start = static_cast<uint32_t>(chance(20) ? pick(0, 0xFFFF) : pick(0, 6000));
        // In 5% of cases stop lies at or up to 4 bytes before start, so the first fetch ends the
        // voice.
        const uint32_t stop =
            chance(5) ? start - std::min<uint32_t>(start, 4) : start + static_cast<uint32_t>(pick(1, 3000));
        const uint32_t loop_start = chance(20) ? start : start + static_cast<uint32_t>(pick(0, 3000));
        const uint32_t loop_end = loop_start + static_cast<uint32_t>(pick(chance(10) ? 0 : 1, 800));
        write_addresses(n, start, stop, loop_start, loop_end);
    }

    void random_pitch(int n) {
        const int pitch = chance(30) ? pick(0, 0x1F) : pick(0, 0x1FF);
        reg(static_cast<uint8_t>(4 * n), static_cast<uint8_t>(pitch));
        RefVoice& v = ref.voices[n];
        // Only the low eight bits take effect now; bit 8 shares the key register and waits in
        // pitch_bit8 for the next key write.
        v.pitch = (v.pitch & 0x100) | (pitch & 0xFF);
        pitch_bit8[n] = (pitch >> 8) & 1;
    }

    void random_level_pan(int n) {
        const int level = pick(0, 255);
        const int pan = pick(0, 255);
        reg(static_cast<uint8_t>(4 * n + 2), static_cast<uint8_t>(level));
        reg(static_cast<uint8_t>(4 * n + 3), static_cast<uint8_t>(pan));
        ref.voices[n].level = level;
        // The chip gets the whole random byte, so it must ignore the upper four pan bits to match.
        ref.voices[n].pan = pan & 15;
    }

    void key_write(int n, int b) {
        b |= pitch_bit8[n];
        reg(static_cast<uint8_t>(4 * n + 1), static_cast<uint8_t>(b));
        ref_key_write(ref.voices[n], b);
    }

    void random_key_on(int n) { key_write(n, kKey | pick(1, 3) << 5 | (chance(60) ? kLoop : 0)); }

    void compare_mix(int count, const char* where) {
        // The filler shows any write past the expected end, including at index 0 when count is
        // zero or negative.
        std::vector<int16_t> out(2 * 3000 + 2, 0x5555);
        sound_mix(m, out.data(), count);
        const std::vector<int> want = ref_mix(ref, count);
        for (size_t i = 0; i < want.size(); ++i)
            ASSERT_EQ(out[i], want[i]) << where << ": frame " << i / 2 << (i % 2 ? " right" : " left");
        ASSERT_EQ(out[want.size()], 0x5555) << where << ": wrote past its count";
        // Looks at the field directly, because reading it through the port would clear it.
        ASSERT_EQ(sound_chip.status, ref.status) << where;
        ASSERT_EQ(m->sound_irq_flag, ref.status != 0 ? 1 : 0) << where;
    }

    int pitch_bit8[8] = {};
};

TEST_F(SoundChipReference, MatchesTheReferenceOnRandomVoices) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        sound_init(m);
        rng.seed(seed);
        ref = RefChip{};
        std::fill(std::begin(pitch_bit8), std::end(pitch_bit8), 0);
        const size_t rom_size = seed % 2 ? 4096 : 8192;
        ref.rom.resize(rom_size);
        for (uint8_t& b : ref.rom) b = static_cast<uint8_t>(pick(0, 255));
        // Some quiet stretches so that the ADPCM decoder also runs below full scale.
        for (size_t i = 0; i < rom_size; i += 512) std::fill_n(ref.rom.begin() + static_cast<long>(i), 128, 0x08);
        load_samples(ref.rom, rom_size);
        enable_chip();
        for (int n = 0; n < 8; ++n) {
            random_addresses(n);
            random_pitch(n);
            random_level_pan(n);
            random_key_on(n);
        }
        for (int chunk = 0; chunk < 30; ++chunk) {
            const int count = chance(5) ? pick(-3, 0) : (chance(10) ? 3000 : pick(1, 1200));
            char where[64];
            std::snprintf(where, sizeof where, "seed %u chunk %d count %d", seed, chunk, count);
            compare_mix(count, where);
            // A failed ASSERT in compare_mix leaves only that helper, so the test has to stop
            // itself.
            if (HasFatalFailure()) return;
            // Reading clears the status; skipping it about half the time lets bits from several
            // chunks pile up.
            if (chance(50)) {
                EXPECT_EQ(sound_read(m, 1), ref.status) << where;
                ref.status = 0;
            }
            for (int events = pick(0, 3); events > 0; --events) {
                const int n = pick(0, 7);
                switch (pick(0, 5)) {
                    case 0: key_write(n, 0x00); break;
                    case 1: key_write(n, pick(1, 3) << 5); break;  // mode bits, key clear
                    case 2: random_key_on(n); break;
                    case 3: random_pitch(n); break;
                    case 4: random_level_pan(n); break;
                    default: random_addresses(n); break;
                }
            }
        }
    }
}

TEST_F(SoundChipReference, RandomRegisterWritesNeverReadOutsideTheSampleRom) {
    // Run under the address sanitizer: a ROM allocated at its exact size,
    // also one whose size is not a power of two.
    for (size_t size : {size_t{16}, size_t{24}, size_t{1}}) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            sound_init(m);
            rng.seed(seed);
            std::free(m->sample_rom);
            m->sample_rom = static_cast<uint8_t*>(std::malloc(size));
            ASSERT_NE(m->sample_rom, nullptr);
            for (size_t i = 0; i < size; ++i) m->sample_rom[i] = static_cast<uint8_t>(pick(0, 255));
            m->sample_rom_size = size;
            std::vector<int16_t> out(2 * 2048);
            for (int round = 0; round < 200; ++round) {
                for (int w = pick(1, 20); w > 0; --w) {
                    const int r = chance(20) ? pick(0x80, 0xFF) : pick(0, 0x7F);
                    reg(static_cast<uint8_t>(r), static_cast<uint8_t>(pick(0, 255)));
                }
                // Random writes may have cleared the top bits that enable_chip sets, so this puts
                // them back in some rounds to let voices start again.
                if (chance(30)) reg(0xFF, static_cast<uint8_t>(0xC0 | pick(0, 0x3F)));
                sound_read(m, pick(0, 1));
                sound_mix(m, out.data(), pick(1, 300));
            }
            for (const SoundVoice& v : sound_chip.voices) {
                EXPECT_GE(v.phase, 0);
                // The largest remainder, 511, plus the largest step, 512.
                EXPECT_LE(v.phase, 1023);
                EXPECT_GE(v.adpcm_step, 127);
                EXPECT_LE(v.adpcm_step, 0x6000);
            }
        }
    }
}

}  // namespace
