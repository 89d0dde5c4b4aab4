// The headless runner's command line.
#pragma once
#include <cstdint>
#include <cstdio>

// A scripted frame number that was not given: the window test never matches.
inline constexpr uint64_t kHeadlessFrameNotSet = UINT64_MAX;

// headless_parse_options result when the run should go on.
inline constexpr int kHeadlessRun = -1;

struct HeadlessOptions {
    const char* rom_path;     // null until --rom
    uint64_t frame_limit;     // frame ends to run
    const char* hashes_path;  // null: no hashes file; "-": standard output
    const char* eeprom_path;  // null: the ROM set's default image, nothing saved
    const char* png_path;     // null: no snapshot
    uint64_t png_frame;
    uint64_t coin_frame;  // player 1
    uint64_t start_frame;
    uint64_t coin2_frame;  // player 2
    uint64_t start2_frame;
    const char* wav_path;  // null: no recording; "-": standard output
    bool verbose;
};

extern const char kHeadlessUsage[];

HeadlessOptions headless_default_options();

// Reads argv left to right into options (a later option overrides an earlier
// one, but each output may be given once). Returns kHeadlessRun when the run
// should go on, otherwise the exit code: 0 after printing the usage text on
// out for --help/-h, 2 after a line on err and the usage text for an unknown
// argument, an option without its value, a value that is not a decimal
// number, "-" where no stream can stand, a second --eeprom, --hashes, --wav
// or --png, a snapshot frame outside the run, or no --rom.
int headless_parse_options(int argc, char** argv, HeadlessOptions* options, FILE* out, FILE* err);
