// The branch tables of the program ROM that the player code jumps and calls
// through: the sub-weapon and main-shot tables by ship, the shot handler
// table, the player effect init and update tables and the five trail draw
// tables. write_player_rom_tables puts them into a 1 MB program image as
// BRA.W entries that lead to the player routines, so that tests and the
// synthetic program image run the player code as the game does.
#pragma once

#include <cstdint>

namespace fixture {

// Writes every table into rom (1 MB, 68000 byte order).
void write_player_rom_tables(uint8_t* rom);

}  // namespace fixture
