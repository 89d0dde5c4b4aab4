// A synthetic program image that boots and plays: plain, deterministic
// contents at the places the game's routines read (vectors, the ROM check
// words, the boot and attract tables, the player, select, stage, play,
// ranking, ending and service tables and the random tables), each table
// file's writer called once from one list (program.cpp), no two of them
// writing the same bytes; and a valid EEPROM image. Nothing in it is game
// data: texts, colours and positions are made up. The game's routines are
// native code found through the dispatch table; the image holds only their
// data and the branch tables they jump through.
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
// The settings of the set that boot_options() writes: the flipped screen
// (bit 1 clear), the one that the desktop's rotation shows upright, and
// coin B at its second ratio, 1 coin 2 credits (bits 6-7 = 1). That one
// item is not 0, so that the settings screen's "all to 0" (button 2)
// changes something a user sees there and finds again after the restart;
// it changes only what the second coin slot gives.
inline constexpr uint16_t kCoinBOneCoinTwoCredits = 0x0040;
inline constexpr uint16_t kUprightSettingsWord = (kSettingsWord & ~0x0002) | kCoinBOneCoinTwoCredits;

// 64 words, high byte first: length 12, the sum of words 4-9, the settings.
std::vector<uint8_t> eeprom_image(uint16_t settings = kSettingsWord);
// The files of the set a user runs: both images (the EEPROM with
// kUprightSettingsWord) and the legible graphics and sounds.
Options boot_options();

// A new machine with both images loaded (program ROM and EEPROM), as a
// whole-program run starts from; nullptr when it cannot be made. The
// images are built once per process. The caller destroys the machine.
Machine* machine_with_images();

}  // namespace synthetic
