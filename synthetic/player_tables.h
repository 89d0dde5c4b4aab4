// The program-ROM tables of the player code. write_player_branches puts in
// the branch tables it jumps and calls through (the sub-weapon and
// main-shot tables by ship, the shot handler table, the player effect init
// and update tables and the five trail draw tables) as BRA.W entries that
// lead to the player routines, so that tests run the player code as the
// game does. write_player adds everything else a played
// game reads: made-up, plain data for the ship templates and per-ship
// configuration, shot parameters and templates, frame, step-time and
// hit-box tables, special-attack and death scripts, sprite codes, offset
// lists and beam templates, the library's speed vectors and octant slots
// that the ships and shots move by, and the library's zoom multiplier slots
// that the zoomed shot and ship sprites reach. None of it is game data.
#pragma once

#include <cstdint>

#include "synthetic/image.h"

namespace synthetic {

// Writes the branch tables into the image (1 MB, 68000 byte order).
void write_player_branches(Image& im);

// Writes the branch tables and the data tables into the image.
void write_player(Image& im);

// The library's zoom multiplier slots alone (write_player writes them too).
void write_zoom_slots(Image& im);

// Where the data tables keep what their pointers lead to.
inline constexpr uint32_t kPlayerDataStart = 0x0DA000;
inline constexpr uint32_t kPlayerDataEnd = 0x0E0000;
// The speed vector blocks of the library (one 256-byte block per speed class).
inline constexpr uint32_t kSpeedBlocks = 0x055100;
inline constexpr uint32_t kSpeedBlocksEnd = 0x05E000;
// Speed indices the library's speed table covers (the first two belong to
// the attract sprite ring).
inline constexpr uint32_t kSpeedIndices = 2048;

}  // namespace synthetic
