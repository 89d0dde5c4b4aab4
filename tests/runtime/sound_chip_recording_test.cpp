// A recorded square wave: the mixed output has the pitch's frequency and the
// level's amplitude, so a wrong sample rate, averaging or gain shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "runtime/sound_chip.h"
#include "tests/runtime/sound_chip_fixture.h"

namespace {

using sound_test::SoundChipTest;

class SoundChipRecording : public SoundChipTest {
protected:
    // One second of output pulled the way the front-ends do, 766 frames at a time.
    std::vector<int16_t> record_second() {
        std::vector<int16_t> all;
        std::vector<int16_t> chunk(2 * 766);
        while (all.size() < 2 * 44100) {
            const int frames = std::min<int>(766, 44100 - static_cast<int>(all.size() / 2));
            sound_mix(m, chunk.data(), frames);
            all.insert(all.end(), chunk.begin(), chunk.begin() + 2 * frames);
        }
        return all;
    }
};

struct Measure {
    int rising_crossings = 0;
    int peak = 0, trough = 0;
};

Measure measure(const std::vector<int16_t>& frames, int channel) {
    Measure r;
    for (size_t i = 2 + static_cast<size_t>(channel); i < frames.size(); i += 2) {
        if (frames[i - 2] < 0 && frames[i] >= 0) ++r.rising_crossings;
        r.peak = std::max<int>(r.peak, frames[i]);
        r.trough = std::min<int>(r.trough, frames[i]);
    }
    return r;
}

TEST_F(SoundChipRecording, SquareWaveHasThePitchesFrequencyAndTheLevelsAmplitude) {
    // 8 samples of +64 and 8 of -64, looped: 16 samples per period.
    std::vector<uint8_t> square(16, 0xC0);
    std::fill_n(square.begin(), 8, 0x40);
    struct Case {
        uint16_t pitch;
        uint8_t level, pan;
        int hertz;  // 88200 * (pitch + 1) / 512 / 16
        int left_peak, right_peak;
    };
    const Case cases[] = {
        {0x07F, 255, 8, 1378, 16320, 16320},  // 22050 samples per second
        {0x0FF, 255, 8, 2756, 16320, 16320},  // 44100
        {0x03F, 128, 8, 689, 8192, 8192},     // 11025
        {0x1FF, 255, 0, 5512, 16320, 0},      // 88200, fully left
        {0x07F, 200, 12, 1378, 200 * 3 / 7 * 64, 200 * 64},
    };
    for (const Case& c : cases) {
        sound_init(m);
        load_samples(square, 64);
        enable_chip();
        set_addresses(2, 0, 32, 0, 16);
        set_pitch_level_pan(2, c.pitch, c.level, c.pan);
        key_on(2, 2, true);
        const std::vector<int16_t> out = record_second();
        const Measure left = measure(out, 0);
        const Measure right = measure(out, 1);
        EXPECT_NEAR(left.rising_crossings, c.hertz, 1) << "pitch " << c.pitch;
        EXPECT_EQ(left.peak, c.left_peak) << "pitch " << c.pitch;
        EXPECT_EQ(left.trough, -c.left_peak) << "pitch " << c.pitch;
        EXPECT_EQ(right.peak, c.right_peak) << "pitch " << c.pitch;
        EXPECT_EQ(right.trough, -c.right_peak) << "pitch " << c.pitch;
        if (c.right_peak != 0) {
            EXPECT_NEAR(right.rising_crossings, c.hertz, 1) << "pitch " << c.pitch;
        }
    }
}

}  // namespace
