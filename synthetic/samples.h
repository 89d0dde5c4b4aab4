// Made-up sounds for the synthetic set: a sample ROM of short 8-bit PCM
// sounds, one 16 KB slot per sound code, and the sound driver's sample table
// in the program image that points at them. Codes cycle through four kinds:
// a decaying tone, a noise burst, a falling chirp and a rising chirp, each
// code at its own pitch, so that every request the game makes is heard.
#pragma once

#include <cstdint>
#include <vector>

#include "synthetic/image.h"

namespace synthetic {

inline constexpr uint32_t kSampleSlotBytes = 0x4000;
inline constexpr uint16_t kSamplePitch = 0x7F;  // 22050 samples a second
inline constexpr uint32_t kSampleRate = 22050;

enum class SampleKind { tone, noise, falling_chirp, rising_chirp };

struct SampleEntry {
    uint32_t start, end;  // byte addresses in the sample ROM
    SampleKind kind;
};
SampleEntry sample_entry(uint8_t code);

// The 4 MB sample ROM, built once per process.
const std::vector<uint8_t>& legible_sample_rom();

// The sound driver's 256 sample entries.
void write_sample_table(Image& im);

}  // namespace synthetic
