#include "tests/support/player_rom_tables.h"

#include <cstddef>
#include <initializer_list>

namespace fixture {
namespace {

void bra_w(uint8_t* rom, uint32_t at, uint32_t target) {
    uint16_t disp = static_cast<uint16_t>(target - (at + 2));
    rom[at] = 0x60;
    rom[at + 1] = 0x00;
    rom[at + 2] = static_cast<uint8_t>(disp >> 8);
    rom[at + 3] = static_cast<uint8_t>(disp);
}

void table(uint8_t* rom, uint32_t at, std::initializer_list<uint32_t> targets) {
    for (uint32_t t : targets) {
        bra_w(rom, at, t);
        at += 4;
    }
}

}  // namespace

void write_player_rom_tables(uint8_t* rom) {
    // Sub-weapon step and main shot by ship x 4.
    table(rom, 0x006C7A, {0x00710C, 0x00727E, 0x0073D4});
    table(rom, 0x0077CA, {0x007E7C, 0x007FD4, 0x008214});
    // Shot handlers by type word AND 0x3C: the six first phases, two empty
    // slots, the six second phases, two empty slots.
    table(rom, 0x009D9A,
          {0x009DDA, 0x009F02, 0x00A09E, 0x00A218, 0x00A4E4, 0x00A7C8, 0x00AA60, 0x00AA62, 0x009E42, 0x009FB2, 0x00A11E,
           0x00A2D2, 0x00A59E, 0x00A882, 0x00AA64, 0x00AA66});
    // Player effects by type (the slot word is 0x8000 OR type x 4): type 0
    // a trail of variant 5 (its head word 0x8000 looks like a second slot,
    // but the loop reaches the head first), 1 and 7 sparks, 2-5 trails of
    // variants 1, 2, 4 and 3 (type 3 with the indexed init), 6 an orbit, 8
    // straight. The init table holds types 0-7; the jump of type 8 lands on
    // the straight init, which follows the table.
    table(rom, 0x00AC28, {0x00B4CE, 0x00AC6C, 0x00AC9C, 0x00AFAE, 0x00B30C, 0x00B14A, 0x00AE46, 0x00AC6C, 0x00AC4C});
    table(rom, 0x00B690, {0x00B740, 0x00B6E4, 0x00B740, 0x00B7AE, 0x00B740, 0x00B740, 0x00B78A, 0x00B6E4});
    // The trail draw tables by draw index 0, 4, 8, 12.
    table(rom, 0x00AD00, {0x00AD10, 0x00AD7C, 0x00ADD2, 0x00AE14});
    table(rom, 0x00B012, {0x00B022, 0x00B07A, 0x00B0D0, 0x00B112});
    table(rom, 0x00B1AE, {0x00B1BE, 0x00B236, 0x00B292, 0x00B2D4});
    table(rom, 0x00B370, {0x00B380, 0x00B3F8, 0x00B454, 0x00B496});
    table(rom, 0x00B532, {0x00B542, 0x00B5BA, 0x00B616, 0x00B658});
}

}  // namespace fixture
