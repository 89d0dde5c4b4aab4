// The headless runner's frame callback: timing, scripted inputs, audio,
// hashes, the verbose line and the snapshot, once per frame end.
#pragma once
#include <cstdint>
#include <cstdio>

#include "headless/hashes.h"
#include "headless/options.h"
#include "runtime/machine.h"

// Frames asked of the sound chip per frame end: 44100 Hz over the board's
// frame rate (766.2816); the fraction is carried from call to call.
inline constexpr double kAudioFramesPerFrameEnd = 44100.0 / kBoardFrameRate;
inline constexpr int kAudioBufferFrames = 1024;
// Frame ends whose input window holds a scripted coin or start press.
inline constexpr uint64_t kPressFrames = 6;

struct HeadlessFrameState {
    const HeadlessOptions* options;
    FILE* hashes;  // null: no hashes file
    FILE* wav;     // null: no recording (audio is still mixed)
    FILE* err;     // verbose and snapshot lines
    double last_wall_ms;
    double last_cpu_ms;
    double frame_max_ms;
    double cpu_max_ms;
    uint64_t over;  // wall-time intervals above 17.4 ms
    double audio_carry;
    uint32_t wav_data_bytes;
    FrameHashes last;  // of the latest frame end; all 0 before the first
    bool png_failed;   // the snapshot could not be written
    int16_t mix[kAudioBufferFrames * 2];
};

extern HeadlessFrameState headless_frame_state;

// Clears the state and binds the options and open files for a run.
void headless_frame_begin(const HeadlessOptions* options, FILE* hashes, FILE* wav, FILE* err);
// Input word of one player at frame end n: coin (bit 8) and start (bit 7)
// for the kPressFrames frame ends from their scripted frames on.
uint16_t headless_scripted_input(uint64_t n, uint64_t coin_frame, uint64_t start_frame);
// The FrameCallback; user is not used.
void headless_frame_callback(Machine* machine, void* user);
