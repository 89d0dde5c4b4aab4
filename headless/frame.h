// The headless runner's frame callback: timing, scripted inputs, audio,
// hashes, the verbose line and the snapshot, once per frame end.
//
// Hashes are taken only where an output reads them: every frame end for the
// hashes file (through the hash pipeline, beside the run), the video and RAM
// hashes of the frame ends with a verbose line, and the combined hash of the
// last frame end for the summary. The frame end that reaches the frame
// limit is known to be the last one; any other frame end keeps a copy of
// work RAM and palette RAM, from which headless_frame_finish hashes it when
// the run ended there (the framebuffer only changes at a frame end).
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
    FILE* hashes;      // null: no hashes file
    FILE* wav;         // null: no recording (audio is still mixed)
    FILE* png;         // the snapshot's pipe or device, open from the start; null: a file made at its frame end
    int hashes_error;  // errno of the first failed write to each; 0: none
    int wav_error;
    int png_error;
    FILE* err;  // verbose and snapshot lines
    double last_wall_ms;
    double last_cpu_ms;
    double frame_max_ms;
    double cpu_max_ms;
    uint64_t over;  // wall-time intervals above 17.4 ms
    double audio_carry;
    uint32_t wav_data_bytes;
    FrameHashes last;     // of the latest frame end (after headless_frame_finish); all 0 before the first
    uint64_t last_frame;  // the frame end that last is of; 0: none
    uint64_t seen_frame;  // the latest frame end called back
    bool png_failed;      // the snapshot could not be written
    int16_t mix[kAudioBufferFrames * 2];
    // Work RAM and palette RAM as of seen_frame, while its hashes are not
    // taken: the run may change them before it ends there.
    uint8_t kept_ram[kWorkRamSize];
    uint16_t kept_palette[kPaletteWords];
};

extern HeadlessFrameState headless_frame_state;

// Clears the state and binds the options and open files for a run; with a
// hashes file, starts the hash pipeline.
void headless_frame_begin(const HeadlessOptions* options, FILE* hashes, FILE* wav, FILE* err);
// After the run: writes the hashes lines still in the pipeline and stops
// it, and sets last to the hashes of the last frame end called back.
void headless_frame_finish();
// Input word of one player at frame end n: coin (bit 8) and start (bit 7)
// for the kPressFrames frame ends from their scripted frames on.
uint16_t headless_scripted_input(uint64_t n, uint64_t coin_frame, uint64_t start_frame);
// The FrameCallback; user is not used.
void headless_frame_callback(Machine* machine, void* user);
