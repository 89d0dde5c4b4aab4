#include "headless/wav.h"

#include <cstring>

namespace {

void put_le16(uint8_t* out, uint16_t v) {
    out[0] = static_cast<uint8_t>(v);
    out[1] = static_cast<uint8_t>(v >> 8);
}

void put_le32(uint8_t* out, uint32_t v) {
    put_le16(out, static_cast<uint16_t>(v));
    put_le16(out + 2, static_cast<uint16_t>(v >> 16));
}

}  // namespace

void wav_header(uint8_t out[kWavHeaderBytes], uint32_t data_bytes) {
    std::memcpy(out, "RIFF", 4);
    put_le32(out + 4, data_bytes + 36);
    std::memcpy(out + 8, "WAVE", 4);
    std::memcpy(out + 12, "fmt ", 4);
    put_le32(out + 16, 16);      // format chunk size
    put_le16(out + 20, 1);       // PCM
    put_le16(out + 22, 2);       // channels
    put_le32(out + 24, 44100);   // frames per second
    put_le32(out + 28, 176400);  // bytes per second
    put_le16(out + 32, 4);       // bytes per frame
    put_le16(out + 34, 16);      // bits per sample
    std::memcpy(out + 36, "data", 4);
    put_le32(out + 40, data_bytes);
}

void wav_stream_header(uint8_t out[kWavHeaderBytes]) {
    // The sizes sox itself writes into a stream whose length it does not
    // know: its reader, and others, then take the samples up to the end of
    // the stream without a warning, where 0xFFFFFFFF reads as a cut file.
    wav_header(out, kWavStreamDataBytes);
}
