// The WAV recording's 44-byte RIFF header: PCM, 16-bit, stereo, 44100 Hz.
#pragma once
#include <cstdint>

inline constexpr int kWavHeaderBytes = 44;
// The largest data size the 32-bit RIFF sizes can describe.
inline constexpr uint32_t kWavMaxDataBytes = UINT32_MAX - 36;

void wav_header(uint8_t out[kWavHeaderBytes], uint32_t data_bytes);
// The header of a recording whose length is not known when it starts (one
// written to a pipe): both sizes 0xFFFFFFFF, as streaming writers give them
// and readers take to mean "until the end of the data".
void wav_stream_header(uint8_t out[kWavHeaderBytes]);
