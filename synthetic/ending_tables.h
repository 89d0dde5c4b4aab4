// The program-ROM tables that the ending sequence and the stage
// introduction text read: the introduction's strings and their pointer
// tables, the ending's variant tables, picture codes, text-page script,
// particle codes and speeds and its two final lines. The content is
// invented: short ASCII strings and plain sprite codes.
#pragma once

#include <cstdint>

#include "synthetic/image.h"

namespace synthetic {

// Writes every table into the image (1 MB, 68000 byte order).
void write_ending(Image& im);

// Where the tables put their strings, for tests that check the text drawn.
inline constexpr uint32_t kIntroTitle = 0x04911E;
inline constexpr uint32_t kIntroIdTexts = 0x049348;      // 2 pointers per stage id (6 ids)
inline constexpr uint32_t kIntroNumberTexts = 0x049388;  // 5 pointers per stage number (6 numbers)

}  // namespace synthetic
