// The desktop program's command line.
#pragma once
#include <cstdint>
#include <cstdio>

// A scripted frame number that was not given.
inline constexpr uint64_t kFrameNotSet = UINT64_MAX;

struct DesktopOptions {
    const char* rom_path;  // null: search for the ROM set
    bool fullscreen;
    bool audio_enabled;
    bool accelerated;  // ask for an accelerated renderer first
    bool stats;
    uint64_t coin_frame;
    uint64_t start_frame;
    uint64_t confirm_frame;
    uint64_t frame_limit;  // 0 = run until quit
    bool autofire;
    bool automove;
    bool autobomb;
    bool help;  // --help or -h: print the usage text and run nothing
};

// The usage text, for --help (on stdout) and a refused command line (on stderr).
extern const char kDesktopUsage[];

DesktopOptions default_options();

// Reads argv left to right; a later option overrides an earlier one.
// --help or -h stops the reading with options->help set. An unknown
// argument, a value option standing last, and a number option whose value is
// not a decimal number that fits 64 bits are refused: false, after a line on
// err naming it and the usage text.
bool parse_options(int argc, char** argv, DesktopOptions* options, FILE* err);
