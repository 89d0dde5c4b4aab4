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
