// Shared set-up for the sound chip tests: a machine with a small sample ROM
// and helpers that program voices through the chip's two ports.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/sound_chip.h"
#include "tests/support/fixture.h"

namespace sound_test {

// Register 4v+1 bits.
inline constexpr uint8_t kKey = 0x80;
inline constexpr uint8_t kLoop = 0x10;
inline uint8_t mode_bits(uint8_t mode) { return static_cast<uint8_t>(mode << 5); }

class SoundChipTest : public fixture::MachineTest {
protected:
    void reg(uint8_t r, uint8_t value) {
        sound_write(m, 0, r);
        sound_write(m, 1, value);
    }

    // Installs a sample ROM of size bytes (the machine frees it) holding
    // bytes from offset 0, the rest zero.
    void load_samples(const std::vector<uint8_t>& bytes, size_t size) {
        std::free(m->sample_rom);
        m->sample_rom = static_cast<uint8_t*>(std::calloc(1, size));
        ASSERT_NE(m->sample_rom, nullptr);
        std::memcpy(m->sample_rom, bytes.data(), std::min(size, bytes.size()));
        m->sample_rom_size = size;
    }

    SoundVoice& voice(int v) { return sound_chip.voices[v]; }

    // Byte addresses; the chip keeps them in nibbles.
    void set_addresses(int v, uint32_t start, uint32_t stop, uint32_t loop_start = 0, uint32_t loop_end = 0) {
        const uint32_t values[4] = {start, loop_start, loop_end, stop};
        for (int field = 0; field < 4; ++field) {
            const uint8_t base = static_cast<uint8_t>(4 * v + field);
            reg(static_cast<uint8_t>(0x20 + base), static_cast<uint8_t>(values[field] >> 16));
            reg(static_cast<uint8_t>(0x40 + base), static_cast<uint8_t>(values[field] >> 8));
            reg(static_cast<uint8_t>(0x60 + base), static_cast<uint8_t>(values[field]));
        }
    }

    void set_pitch_level_pan(int v, uint16_t pitch, uint8_t level, uint8_t pan) {
        reg(static_cast<uint8_t>(4 * v), static_cast<uint8_t>(pitch));
        reg(static_cast<uint8_t>(4 * v + 2), level);
        reg(static_cast<uint8_t>(4 * v + 3), pan);
        pitch_bit8_[v] = (pitch >> 8) & 1;
    }

    // Writes register 4v+1 with the voice's pitch bit 8 kept.
    void key(int v, uint8_t bits) { reg(static_cast<uint8_t>(4 * v + 1), static_cast<uint8_t>(bits | pitch_bit8_[v])); }
    void key_on(int v, uint8_t mode, bool loop = false) {
        key(v, static_cast<uint8_t>(kKey | mode_bits(mode) | (loop ? kLoop : 0)));
    }

    // Key-on enabled, interrupt enabled, all voices in the mask.
    void enable_chip() {
        reg(0xFE, 0xFF);
        reg(0xFF, 0xD0);
    }

    std::vector<int16_t> render(int count) {
        std::vector<int16_t> frames(static_cast<size_t>(count) * 2);
        sound_render_voices(m, frames.data(), count);
        return frames;
    }

private:
    uint8_t pitch_bit8_[kSoundVoices] = {};
};

}  // namespace sound_test
