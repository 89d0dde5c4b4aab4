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
};

DesktopOptions default_options();

// Reads argv left to right; a later option overrides an earlier one. Unknown
// arguments, and a value option standing last, are ignored. A number option
// whose value is not a decimal number that fits 64 bits is refused: false,
// after a line on err naming it.
bool parse_options(int argc, char** argv, DesktopOptions* options, FILE* err);
