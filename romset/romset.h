// The ROM-set loader: reads the user's zip archive or folder, recognises the
// 13 files, and fills the machine's ROM regions.
#pragma once
#include <cstddef>

struct Machine;

// Loads the set at path (a ".zip"/".ZIP" archive or a folder) into machine.
// On failure writes the reason into error (bounded by error_size).
bool romset_load_path(Machine* machine, const char* path, char* error, size_t error_size);
