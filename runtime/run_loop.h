// The run loop of both programs: game routines dispatched from PC until the
// program stops on its own. The caller resets the 68000 model and sets the
// jump point for the frame end's long jump first; in a normal run the first
// dispatch never returns, because the frame end leaves by that long jump.
#pragma once
#include <cstdint>

// Dispatches at most this many times in one run.
inline constexpr int kMaxDispatches = 100000;

// PC (24 bits) after an unresolved computed transfer: every native frame
// unwound back to the run loop.
inline constexpr uint32_t kPcUnwound = 0xFFFFFF;

enum class RunStop {
    kReturned,    // PC became 0
    kUnwound,     // PC became 0xFFFFFF (or 0xFFFFFFFF): a computed transfer found no routine
    kNoRoutine,   // no game routine for the PC; the dispatcher printed its line
    kCapReached,  // kMaxDispatches dispatches returned without a stop
    kHalted,      // keep_going said no before a dispatch
};

struct RunOutcome {
    RunStop stop;
    uint32_t pc;     // 24-bit PC the loop stopped at
    int dispatches;  // dispatches made, a last one that found no routine included
};

// Asked before every dispatch; false ends the loop with kHalted. Null: always
// go on.
using RunKeepGoing = bool (*)(void* user);

RunOutcome run_dispatch_loop(RunKeepGoing keep_going, void* user);
