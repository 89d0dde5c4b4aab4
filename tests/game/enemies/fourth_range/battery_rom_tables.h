// Program-ROM pieces the fourth range's tests share: the multiplier slots
// the zoomed object appender calls into, as the ROM has them, and an effect
// type whose init returns at once (the debris type 0x18 the enemies spawn).
#pragma once

#include <cstdint>

#include "game/library/records.h"
#include "tests/support/fixture.h"

namespace fixture {

inline void write_zoom_multiplier_slots(Machine* m) {
    set16(m, 0x053018, 0x4E75);
    const uint32_t targets[16] = {0,        0,        0x053016, 0x053036, 0x05303E, 0x053046, 0x053052, 0x05305E,
                                  0x053066, 0x05306A, 0x053044, 0x053072, 0x053050, 0x05307A, 0x05305C, 0x053082};
    for (uint32_t k = 2; k < 16; ++k) {
        uint32_t at = 0x053016 + 2 * k;
        set16(m, at, static_cast<uint16_t>(0x6000 | ((targets[k] - (at + 2)) & 0xFF)));  // BRA.S
    }
}

inline constexpr uint32_t kQuietEffectInit = 0x07F800;

inline void write_quiet_debris_effect(Machine* m) {
    set32(m, game::rom_object_type_table + 8 * 0x18, kQuietEffectInit);
    set16(m, kQuietEffectInit, 0x4E75);
}

}  // namespace fixture
