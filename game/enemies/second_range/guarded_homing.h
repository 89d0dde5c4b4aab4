// The homing turn step of the small guarded enemy family: code inside the
// family's per-frame path with no entry of its own in the dispatch table;
// the family's code continues into it by falling through or branching.
#pragma once

namespace game {

// A5 = task, A6 = the enemy's part. Continues in the family's frame step
// after a turn, or in its fire-timer step.
void homing_turn_step();

}  // namespace game
