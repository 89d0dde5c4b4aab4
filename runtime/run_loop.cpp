#include "runtime/run_loop.h"

#include "runtime/dispatch.h"
#include "runtime/m68k.h"

RunOutcome run_dispatch_loop(RunKeepGoing keep_going, void* user) {
    RunOutcome out{RunStop::kCapReached, m68k_regs.pc & 0xFFFFFF, 0};
    while (out.dispatches < kMaxDispatches) {
        if (keep_going != nullptr && !keep_going(user)) {
            out.stop = RunStop::kHalted;
            return out;
        }
        out.dispatches += 1;
        if (!m68k_dispatch(out.pc)) {
            out.stop = RunStop::kNoRoutine;
            return out;
        }
        // Only the 24 address bits count: 0xFFFFFFFF from an unresolved
        // computed transfer is the same stop as 0xFFFFFF.
        out.pc = m68k_regs.pc & 0xFFFFFF;
        if (out.pc == 0) {
            out.stop = RunStop::kReturned;
            return out;
        }
        if (out.pc == kPcUnwound) {
            out.stop = RunStop::kUnwound;
            return out;
        }
    }
    return out;
}
