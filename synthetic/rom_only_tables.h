// An enemy type of the synthetic program whose per-frame code lies only in
// the program ROM: the table-placed enemy, with its type entry (its init is
// a game routine, its per-frame address has none), its task template and
// its part templates. The stage spawn lists start one, which the object
// dispatcher then ends and the headless runner reports.
#pragma once

#include <cstdint>

#include "synthetic/image.h"

namespace synthetic {

inline constexpr uint8_t kRomOnlyType = 0x70;
inline constexpr uint32_t kRomOnlyFrame = 0x02CD40;  // no game routine, no RTS

void write_rom_only_types(Image& im);

}  // namespace synthetic
