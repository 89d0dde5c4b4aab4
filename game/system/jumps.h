// A jump to a routine that restarts the program from the run loop: the reset
// routine, reached from deep inside the game (the soft reset of the
// vertical-blank wait). PC is set to the target and every native frame on
// the way returns, because none of their return checks finds its address;
// the run loop then dispatches the target. Native frames never nest without
// bound however often the game restarts.
#pragma once

#include "runtime/kit.h"

#define JMP_RESTARTING(address)  \
    do {                         \
        ::k68::R.pc = (address); \
        return;                  \
    } while (0)

namespace k68 {
// The second half of PEA entry; JMP target (or BRA routine): the routine
// reached returns to `entry`, the address the jumping routine pushed for it
// (its own entry, as the stage's event streams do). The return is followed
// where it happens: when PC comes back as `entry`, the jumping routine goes
// on at its entry natively, so no native frame unwinds to the run loop and
// the run loop dispatches nothing for it. The caller has made the PEA.
[[nodiscard]] inline bool jump_to_pushed(uint32_t entry, uint32_t target) {
    m68k_call_push(entry);
    m68k_call_computed(target, 0);
    return went_on(m68k_return_check(entry, 0));
}
[[nodiscard]] inline bool branch_to_pushed(uint32_t entry, GameRoutine routine) {
    m68k_call_push(entry);
    if (m68k_call_hook) routine = m68k_hooked_call(entry, routine);
    routine();
    return went_on(m68k_return_check(entry, 0));
}
}  // namespace k68

// The statement forms, after pea(entry): the routine returns at once when
// the program went elsewhere; otherwise the next statement stands for the
// jumping routine's entry.
#define JMP_TO_PUSHED(entry, target)                           \
    do {                                                       \
        if (!::k68::jump_to_pushed((entry), (target))) return; \
    } while (0)
#define BRA_TO_PUSHED(entry, routine)                            \
    do {                                                         \
        void routine();                                          \
        if (!::k68::branch_to_pushed((entry), &routine)) return; \
    } while (0)
