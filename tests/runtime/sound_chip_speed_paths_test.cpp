// The renderer's fast paths against its plain ones. ADPCM voices that play
// together are decoded side by side; each must come out exactly as it does
// when it plays alone. PCM runs are read as one stretch unless they wrap
// around the ROM's end, and the mix works on whole groups of frames with
// the extreme samples and gains.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "runtime/sound_chip.h"
#include "tests/runtime/sound_chip_fixture.h"

namespace {

using sound_test::kLoop;
using sound_test::SoundChipTest;

// A voice's registers; addresses in bytes.
struct VoiceSetup {
    uint32_t start, stop, loop_start, loop_end;
    uint16_t pitch;
    uint8_t level, pan;
    bool loop;
};

// What a voice leaves behind after a mix.
struct VoiceState {
    int32_t position, signal, step, loop_signal, loop_step, loop_count, phase;
    int playing, last, current, status_bit;
    bool operator==(const VoiceState&) const = default;
};

class SoundChipSpeedPaths : public SoundChipTest {
protected:
    std::mt19937 rng;
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    VoiceState state_of(int v) {
        const SoundVoice& s = voice(v);
        return {s.position,
                s.adpcm_signal,
                s.adpcm_step,
                s.loop_signal,
                s.loop_step,
                s.loop_count,
                s.phase,
                s.playing,
                s.last_sample,
                s.current_sample,
                (sound_chip.status >> v) & 1};
    }

    // Programs the voices from a fresh chip; keyed < 0 keys all of them on,
    // else only that one. Only voice audible has a level.
    void start(const std::vector<VoiceSetup>& setups, int keyed, int audible) {
        sound_init(m);
        enable_chip();
        for (int v = 0; v < static_cast<int>(setups.size()); ++v) {
            const VoiceSetup& s = setups[static_cast<size_t>(v)];
            set_addresses(v, s.start, s.stop, s.loop_start, s.loop_end);
            set_pitch_level_pan(v, s.pitch, v == audible ? s.level : 0, s.pan);
            if (keyed < 0 || keyed == v) key_on(v, kSoundModeAdpcm, s.loop);
        }
    }

    // Mixes the chunks; returns the output and voice v's state after each.
    std::vector<int16_t> play(const std::vector<int>& chunks, int v, std::vector<VoiceState>& states) {
        std::vector<int16_t> all, out(2 * kSoundMixMaxFrames);
        states.clear();
        for (int count : chunks) {
            sound_mix(m, out.data(), count);
            all.insert(all.end(), out.begin(), out.begin() + 2 * std::min(count, kSoundMixMaxFrames));
            states.push_back(state_of(v));
        }
        return all;
    }
};

// Sample data that drives the decoder everywhere: random nibbles, runs of
// 7s that push the signal and step to their maxima, of 15s that push the
// signal to its minimum, and of 0s and 8s that shrink the step.
std::vector<uint8_t> adpcm_rom(std::mt19937& rng, size_t size) {
    std::vector<uint8_t> rom(size);
    for (uint8_t& b : rom) b = static_cast<uint8_t>(rng());
    const uint8_t fills[] = {0x77, 0xFF, 0x00, 0x88, 0x7F};
    for (size_t at = 0; at + 300 < size; at += 700)
        std::fill_n(rom.begin() + static_cast<long>(at), 300, fills[(at / 700) % 5]);
    return rom;
}

TEST_F(SoundChipSpeedPaths, AdpcmVoicesPlayingTogetherDecodeAsEachDoesAlone) {
    constexpr size_t kRomSize = 8192;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        rng.seed(seed);
        load_samples(adpcm_rom(rng, kRomSize), kRomSize);
        std::vector<VoiceSetup> setups;
        for (int v = 0; v < kSoundVoices; ++v) {
            VoiceSetup s{};
            // Some voices start near the ROM's end and read on across it.
            s.start =
                static_cast<uint32_t>(pick(0, 3) == 0 ? kRomSize - static_cast<uint32_t>(pick(1, 40)) : pick(0, 7000));
            s.stop = s.start + static_cast<uint32_t>(pick(50, 4000));
            // Loops shorter than, about as long as, and much longer than
            // the stretches the voices are decoded together for.
            const int loop_nibbles[] = {pick(1, 4), pick(7, 12), pick(100, 600)};
            s.loop = pick(0, 4) != 0;
            s.loop_start = s.start + static_cast<uint32_t>(pick(0, 2) == 0 ? 0 : pick(0, 400));
            s.loop_end = s.loop_start + static_cast<uint32_t>(loop_nibbles[pick(0, 2)]);
            // ADPCM pitches of all sizes: from under one fetch per 16 frames to
            // one every other frame.
            s.pitch = static_cast<uint16_t>(pick(0, 3) == 0 ? pick(0, 40) : pick(0, 0x1FF));
            s.level = static_cast<uint8_t>(pick(1, 255));
            s.pan = static_cast<uint8_t>(pick(0, 15));
            if (seed == 1) {
                // All fast and unlooped, from every distance to the ROM's end
                // between 9 and 24 bytes.
                s.start = static_cast<uint32_t>(kRomSize) - static_cast<uint32_t>(9 + 2 * v);
                s.stop = s.start + 3000;
                s.loop = false;
                s.pitch = static_cast<uint16_t>(0xF0 + v);
            }
            setups.push_back(s);
        }
        std::vector<int> chunks;
        for (int c = 0; c < 12; ++c) chunks.push_back(pick(0, 3) == 0 ? pick(1, 40) : pick(200, 2048));

        for (int v = 0; v < kSoundVoices; ++v) {
            std::vector<VoiceState> together_states, alone_states;
            start(setups, -1, v);
            const std::vector<int16_t> together = play(chunks, v, together_states);
            start(setups, v, v);
            const std::vector<int16_t> alone = play(chunks, v, alone_states);
            ASSERT_EQ(together.size(), alone.size());
            for (size_t i = 0; i < alone.size(); ++i)
                ASSERT_EQ(together[i], alone[i]) << "seed " << seed << " voice " << v << " frame " << i / 2;
            for (size_t c = 0; c < alone_states.size(); ++c)
                ASSERT_TRUE(together_states[c] == alone_states[c])
                    << "seed " << seed << " voice " << v << " chunk " << c;
        }
    }
}

// One PCM voice at one fetch per rendered frame, so rendered frame f holds
// sample f - 1 at the voice's gain; every voice plays the same samples.
class SoundChipPcmRuns : public SoundChipTest {
protected:
    void start_voices(int voices, uint8_t mode, uint32_t start, uint32_t stop, uint8_t level) {
        enable_chip();
        for (int v = 0; v < voices; ++v) {
            set_addresses(v, start, stop);
            set_pitch_level_pan(v, 0x1FF, level, 8);
            key_on(v, mode);
        }
    }

    // What the renderer must make of the samples: each voice's part added
    // and clamped in turn.
    static std::vector<int> expected(const std::vector<int>& samples, int voices, int level, int frames) {
        std::vector<int> out;
        for (int f = 0; f < frames; ++f) {
            const int s = f == 0 || f - 1 >= static_cast<int>(samples.size()) ? 0 : samples[static_cast<size_t>(f - 1)];
            int sum = 0;
            for (int v = 0; v < voices; ++v) sum = std::clamp(sum + level * s / 256, -32768, 32767);
            out.push_back(sum);
        }
        return out;
    }

    void expect_frames(const std::vector<int>& samples, int voices, int level, int frames, const char* where) {
        const std::vector<int16_t> got = render(frames);
        const std::vector<int> want = expected(samples, voices, level, frames);
        for (int f = 0; f < frames; ++f) {
            ASSERT_EQ(got[2 * static_cast<size_t>(f)], want[static_cast<size_t>(f)])
                << where << ": frame " << f << " left";
            ASSERT_EQ(got[2 * static_cast<size_t>(f) + 1], want[static_cast<size_t>(f)])
                << where << ": frame " << f << " right";
        }
    }
};

TEST_F(SoundChipPcmRuns, RunsAcrossTheRomEndWrapToItsStart) {
    constexpr size_t kRomSize = 256;
    std::vector<uint8_t> rom(kRomSize);
    for (size_t i = 0; i < kRomSize; ++i) rom[i] = static_cast<uint8_t>(i * 37 + 11);
    load_samples(rom, kRomSize);
    struct Case {
        const char* name;
        uint8_t mode;
        uint32_t start, stop;  // byte addresses
    };
    const Case cases[] = {
        {"8-bit inside the ROM", kSoundModePcm8, 16, 4000},
        {"8-bit across the end", kSoundModePcm8, 200, 4000},
        {"8-bit beyond the ROM", kSoundModePcm8, 0x10000 + 250, 0x20000},
        {"16-bit inside the ROM", kSoundModePcm16, 2, 4000},
        {"16-bit across the end", kSoundModePcm16, 201, 4000},  // a sample's bytes straddle the end
        {"16-bit beyond the ROM", kSoundModePcm16, 0x20000 + 100, 0x30000},
        // Stops that end the voice's plain fetches one byte past the end
        // and exactly at it.
        {"8-bit stop one byte past the end", kSoundModePcm8, 200, 258},
        {"8-bit stop at the end", kSoundModePcm8, 200, 257},
        {"16-bit stop one sample across the end", kSoundModePcm16, 201, 258},
    };
    constexpr int kFrames = 300;  // more fetches than the ROM has samples left
    for (const Case& c : cases) {
        sound_init(m);
        start_voices(1, c.mode, c.start, c.stop, 255);
        // Fetch k plays its sample unless it moved the position to the stop.
        const uint32_t advance = c.mode == kSoundModePcm8 ? 1 : 2;
        std::vector<int> samples;
        for (uint32_t k = 0; k < kFrames && c.start + (k + 1) * advance < c.stop; ++k) {
            if (c.mode == kSoundModePcm8) {
                samples.push_back(static_cast<int8_t>(rom[(c.start + k) % kRomSize]) * 256);
            } else {
                const uint32_t at = c.start + 2 * k;
                samples.push_back(static_cast<int16_t>(rom[at % kRomSize] | rom[(at + 1) % kRomSize] << 8));
            }
        }
        expect_frames(samples, 1, 255, kFrames, c.name);
    }
}

TEST_F(SoundChipPcmRuns, ExtremeSamplesAndGainsMixExactly) {
    // Full-scale samples of both signs, -32768 among them, and small ones
    // whose scaled value rounds toward zero.
    const std::vector<int> samples = {-32768, 32767, -32767, -1, 1, -255, 255, -256, 256, 0x4000, -0x4000, -32768};
    std::vector<uint8_t> rom;
    for (int s : samples) {
        rom.push_back(static_cast<uint8_t>(s & 0xFF));
        rom.push_back(static_cast<uint8_t>((s >> 8) & 0xFF));
    }
    load_samples(rom, 64);  // zeros follow the samples
    const uint32_t stop = 60;
    struct Case {
        int voices;
        uint8_t level;
    };
    // One voice at each gain; eight full-scale voices that clamp both ways.
    const Case cases[] = {{1, 255}, {1, 128}, {1, 1}, {8, 255}, {3, 200}};
    // Frame counts that leave partial groups of frames at the end of a call.
    for (const Case& c : cases) {
        for (int frames : {13, 23}) {
            sound_init(m);
            start_voices(c.voices, kSoundModePcm16, 0, stop, c.level);
            char where[64];
            std::snprintf(where, sizeof where, "%d voices at level %d, %d frames", c.voices, c.level, frames);
            expect_frames(samples, c.voices, c.level, frames, where);
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
