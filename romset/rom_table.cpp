// The 13 files of the genuine set in slot order. The digest texts of the
// genuine files are not filled in here yet, so each entry is recognised by
// its size and file name; writing the CRC-32 and SHA-1 texts into an entry
// switches it to recognition by content.
#include "romset/romset.h"

const RomEntry kRomTable[kRomEntryCount] = {
    {"u42.int", "", "", 0x80000},          // program ROM, even bytes
    {"u41.int", "", "", 0x80000},          // program ROM, odd bytes
    {"vtr_u63.u63", "", "", 0x400000},     // sprites, first pair, A
    {"vtr_u64.u64", "", "", 0x400000},     // sprites, first pair, B
    {"vtr_u65.u65", "", "", 0x400000},     // sprites, second pair, A
    {"vtr_u66.u66", "", "", 0x400000},     // sprites, second pair, B
    {"vtr_u54.u54", "", "", 0x400000},     // layer 0 tiles, first half
    {"vtr_u55.u55", "", "", 0x400000},     // layer 0 tiles, second half
    {"vtr_u52.u52", "", "", 0x400000},     // layer 1 tiles, first half
    {"vtr_u53.u53", "", "", 0x400000},     // layer 1 tiles, second half
    {"vtr_u51.u51", "", "", 0x400000},     // layer 2 tiles
    {"vtr_u19.u19", "", "", 0x400000},     // sound samples
    {"eeprom-vantrel.bin", "", "", 0x80},  // default EEPROM contents
};
