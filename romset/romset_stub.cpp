// Placeholder until the loader lands.
#include <cstdio>
#include "romset/romset.h"
bool romset_load_path(Machine*, const char*, char* error, size_t error_size) {
    if (error && error_size) std::snprintf(error, error_size, "ROM-set loader not built");
    return false;
}
