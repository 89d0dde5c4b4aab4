// The dispatch table, built from the registration lines of every game routine.
#include "game/routines.h"
#include "runtime/dispatch.h"

#define VANTREL_DISPATCH_ENTRY(address, name) {address, &game::name},
const DispatchEntry dispatch_table[] = {
#include "dispatch_entries.inc"
    {0xFFFFFFFFu, nullptr},  // end marker, not counted
};
#undef VANTREL_DISPATCH_ENTRY

const size_t dispatch_table_size = sizeof(dispatch_table) / sizeof(dispatch_table[0]) - 1;
