// The segmented enemies' program-ROM data for the tests: part templates,
// task templates, hit-point pairs, state tables and the effect type the
// bursts spawn, written at the enemies' own addresses.
#pragma once

#include <array>
#include <cstdint>

#include "game/library/records.h"
#include "runtime/machine.h"
#include "tests/support/enemy_harness.h"

namespace segmented_rom {

inline constexpr uint8_t kType = 0x0C;        // the segmented enemy in these tests
inline constexpr uint8_t kSecondType = 0x0E;  // the second segmented enemy
inline constexpr uint8_t kEffect = 0x7C;      // the sparks
inline constexpr uint32_t kEffectInit = 0x07F200;
inline constexpr uint32_t kHpPairs = 0x07C000;  // {hp, per piece} x 4
inline constexpr uint32_t kStates = 0x01CD18;
inline constexpr uint32_t kSecondStates = 0x022D34;
inline constexpr uint32_t kSoundRequest = 0x065446, kSoundFade = 0x065746, kSoundCrossfade = 0x065814;
inline constexpr uint32_t kCreateTaskBlock = 0x0504F0, kCreateTask = 0x0504AE;

// Offsets of part records from the head.
constexpr uint32_t p(int part, uint32_t offset) { return 32u * static_cast<uint32_t>(part) + offset; }

// The 256-step angle tables of the library in the program ROM: a base per
// octant code, a fine step per ratio, and the three ending slots that are
// branches.
inline void write_angle_tables(Machine* m) {
    for (uint32_t c = 0; c < 8; ++c) fixture::set16(m, 0x051B82 + 2 * c, static_cast<uint16_t>(c * 32 + 16));
    for (uint32_t i = 0; i <= 64; ++i) fixture::set8(m, 0x051B92 + i, static_cast<uint8_t>(i / 4));
    auto bra_s = [m](uint32_t at, uint32_t target) {
        fixture::set16(m, at, static_cast<uint16_t>(0x6000 | ((target - (at + 2)) & 0xFF)));
    };
    bra_s(0x051B5A, 0x051B42);  // octant code 3 adds
    bra_s(0x051B72, 0x051B42);  // 6 adds
    bra_s(0x051B7A, 0x051B4A);  // 7 subtracts
}

// A part template entry with every field zero.
inline fixture::PartSpec blank() {
    fixture::PartSpec s;
    s.state = 0x8000;
    s.attr = 0;
    s.code = 0;
    s.size = 0;
    for (uint16_t& w : s.box) w = 0;
    s.hp = 0;
    return s;
}

}  // namespace segmented_rom
