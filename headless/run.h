// The headless runner: a frame-limited run of the game with its checks,
// summary and exit code. main() only hands argv and the standard streams in.
#pragma once
#include <cstdio>

#include "headless/options.h"

struct Machine;

// Exit codes.
inline constexpr int kExitClean = 0;
inline constexpr int kExitUsage = 2;          // command line, or no memory for the machine
inline constexpr int kExitRomSet = 3;         // the ROM set cannot be loaded
inline constexpr int kExitOutputFile = 4;     // an output (WAV, hashes, PNG) or the settings cannot be written
inline constexpr int kExitNoRoutine = 5;      // no routine for the PC handed to the dispatcher
inline constexpr int kExitReturnedEarly = 6;  // the program returned before the frame limit
inline constexpr int kExitBadAccess = 7;      // bad bus accesses happened
inline constexpr int kExitMissingTarget = 8;  // computed targets without a routine happened

// Runs an already loaded machine (the current one) with options: refuses
// outputs that name one file or a running run's settings (2), loads the
// EEPROM file, tries every output and opens the WAV and hashes files (4 with
// the system's reason; a named pipe without a reader is waited for, and a
// stop signal ends the wait with 128 + N), installs the frame callback
// and limit, resets the 68000 model, runs, checks, reports and closes the
// files. "ROM: ..." goes to out, every other line to err. The machine is left
// to the caller to destroy; its callback and jump buffer are cleared again.
int headless_run(Machine* machine, const HeadlessOptions& options, FILE* out, FILE* err);

// The whole program: options, machine, ROM set, run, machine_destroy.
int headless_main(int argc, char** argv, FILE* out, FILE* err);
