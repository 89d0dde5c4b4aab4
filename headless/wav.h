// The WAV recording's 44-byte RIFF header: PCM, 16-bit, stereo, 44100 Hz.
#pragma once
#include <cstdint>

inline constexpr int kWavHeaderBytes = 44;
// The largest data size the 32-bit RIFF sizes can describe.
inline constexpr uint32_t kWavMaxDataBytes = UINT32_MAX - 36;

void wav_header(uint8_t out[kWavHeaderBytes], uint32_t data_bytes);
// The data size a stream's header gives when its length is not known when
// it starts (a recording written to a pipe), as sox gives it: readers take
// it to mean "until the end of the data".
inline constexpr uint32_t kWavStreamDataBytes = 0x7FFFF000;
// The header of such a recording: RIFF size 0x7FFFF024, data size
// 0x7FFFF000.
void wav_stream_header(uint8_t out[kWavHeaderBytes]);
