// A synthetic program image that boots: plain, deterministic contents at
// the places the boot and the attract sequence read (vectors, the ROM check
// words, layer offsets, messages, the mode table, the task-slot jumps and
// group sizes, coin ratios, palette descriptors and images, the sprite ring,
// the demo records and streams, the service mode's tables, texts, menu
// branches and crash vectors), and a valid EEPROM image. Nothing in it is
// game data: texts, colours and positions are made up.
//
// Routines of the game that are not written yet sit behind an RTS opcode at
// their entry, so a computed call to one of them returns at once; a routine
// in the dispatch table is always found first, so each such RTS goes out of
// use when its routine is written.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/machine.h"
#include "synthetic/romset.h"

namespace synthetic {

// The game mode each entry of the mode table leads to, by mode number.
struct ModeHandler {
    uint32_t mode;
    uint32_t handler;
};
extern const ModeHandler kModeTable[15];

// The settings word of the EEPROM image: normal screen, coins by ratio.
inline constexpr uint16_t kSettingsWord = 0x0002;

std::vector<uint8_t> program_image();
// 64 words, high byte first: length 12, the sum of words 4-9, the settings.
std::vector<uint8_t> eeprom_image();
// The files of the set with both images.
Options boot_options();

// A new machine with both images loaded (program ROM and EEPROM), as a
// whole-program run starts from; nullptr when it cannot be made. The
// images are built once per process. The caller destroys the machine.
Machine* machine_with_images();

}  // namespace synthetic
