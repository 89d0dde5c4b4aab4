/*
 * Synthesises a short sound for each of the 256 codes into a sample ROM and writes the table that
 * locates them. sample_entry fixes the span and kind of a code for both render and
 * write_sample_table, so the table always agrees with the rendered data.
 */
#include "synthetic/samples.h"

#include <cmath>
#include <mutex>

#include "game/sound_driver/sound_driver.h"

namespace synthetic {
namespace {

constexpr size_t kSampleRomBytes = 0x400000;
constexpr uint32_t kEntryBytes = 20;
constexpr uint8_t kModePcm8 = 2;
constexpr uint8_t kLevel = 0xC0;
constexpr double kPi = 3.14159265358979323846;

// Lengths are in samples, one byte each. Multiplying before dividing keeps the integer fraction:
// 22050 * 35 / 100 is 7717, the longest, well inside a 0x4000-byte slot.
uint32_t length_of(SampleKind kind) {
    switch (kind) {
        case SampleKind::tone: return kSampleRate * 3 / 10;
        case SampleKind::noise: return kSampleRate / 4;
        case SampleKind::falling_chirp: return kSampleRate * 35 / 100;
        default: return kSampleRate / 5;
    }
}

void render(uint8_t code, uint8_t* out) {
    const SampleEntry e = sample_entry(code);
    const uint32_t n = e.end - e.start;
    // Semitone steps over two octaves: code 12, a tone, gets factor 2 and sounds at 440 Hz.
    const double pitch = std::pow(2.0, static_cast<double>(code % 24) / 12.0);
    uint32_t noise = 0x1234567u + code;
    double phase = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;  // 0..1 through the sound
        // Decays to about 2 percent; the ramp over the first 64 samples avoids a click at the
        // start.
        const double envelope = std::exp(-4.0 * t) * (i < 64 ? i / 64.0 : 1.0);
        double hz = 0, v = 0;
        switch (e.kind) {
            case SampleKind::tone: hz = 220.0 * pitch; break;
            case SampleKind::noise:
                noise = noise * 1664525u + 1013904223u;
                v = static_cast<double>(static_cast<int32_t>(noise) >> 16) / 32768.0;
                break;
            case SampleKind::falling_chirp: hz = (1200.0 - 1000.0 * t) * pitch / 2; break;
            case SampleKind::rising_chirp: hz = (300.0 + 1200.0 * t) * pitch / 2; break;
        }
        if (e.kind != SampleKind::noise) {
            // Summing the phase keeps the wave continuous while a chirp's frequency changes.
            phase += 2 * kPi * hz / kSampleRate;
            v = std::sin(phase) + 0.3 * std::sin(3 * phase);
        }
        const long s = std::lround(90.0 * envelope * v);
        out[i] = static_cast<uint8_t>(static_cast<int8_t>(s < -127 ? -127 : s > 127 ? 127 : s));
    }
}

}  // namespace

SampleEntry sample_entry(uint8_t code) {
    const SampleKind kind = static_cast<SampleKind>(code & 3);
    const uint32_t start = uint32_t{code} * kSampleSlotBytes;
    return {start, start + length_of(kind), kind};
}

const std::vector<uint8_t>& legible_sample_rom() {
    static std::vector<uint8_t> rom;
    static std::once_flag once;
    // Concurrent first callers wait until the ROM is complete; bytes behind each sound stay 0.
    std::call_once(once, [] {
        rom.assign(kSampleRomBytes, 0);
        for (uint32_t code = 0; code < 256; ++code)
            render(static_cast<uint8_t>(code), rom.data() + code * kSampleSlotBytes);
    });
    return rom;
}

void write_sample_table(Image& im) {
    for (uint32_t code = 0; code < 256; ++code) {
        const SampleEntry e = sample_entry(static_cast<uint8_t>(code));
        // Code 2 starts 40 bytes in; the four longs fill +0 to +15 of its entry.
        const uint32_t at = game::rom_sound_samples + kEntryBytes * code;
        im.longs(at, {e.start, 0, 0, e.end});  // no loop
        im.word(at + 16, kSamplePitch);
        im.byte(at + 18, kModePcm8);
        im.byte(at + 19, kLevel);
    }
}

}  // namespace synthetic
