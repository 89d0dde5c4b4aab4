// The dispatch table, built from the registration lines of every game routine.
#include "game/dispatch_table.h"

namespace game {
#define VANTREL_DECLARE_ROUTINE(name) void name();
#include "dispatch_routines.inc"
#undef VANTREL_DECLARE_ROUTINE
}  // namespace game

#define VANTREL_DISPATCH_ENTRY(address, name) {address, &game::name},
const DispatchEntry dispatch_table[] = {
#include "dispatch_entries.inc"
    {0xFFFFFFFFu, nullptr},  // end marker, not counted
};
#undef VANTREL_DISPATCH_ENTRY

const size_t dispatch_table_size = sizeof(dispatch_table) / sizeof(dispatch_table[0]) - 1;
