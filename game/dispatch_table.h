// The game's dispatch table: every registered entry address with its routine,
// sorted by address. Generated from the routines' registration lines.
#pragma once
#include <cstddef>

#include "runtime/dispatch.h"

extern const DispatchEntry dispatch_table[];
extern const size_t dispatch_table_size;

// Makes the runtime dispatch through this table.
inline void game_install_dispatch_table() { dispatch_install(dispatch_table, dispatch_table_size); }
