// The boot and attract tables of the synthetic program image: the
// exception vectors, the task-slot jumps and group sizes, the mode table,
// the messages and title texts, the layer offsets, the coin ratios, the
// palette descriptors and images, the sprite ring, the demo records and
// input streams and the library's palette-step branches. Texts, colours and
// positions are made up.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "synthetic/image.h"

namespace synthetic {

void write_boot(Image& im);

// A message entry (index of the message table) at x, y with its text,
// upper-case ASCII ended by 0x5C, written at `text`, which moves past it.
void write_message(Image& im, uint32_t& text, uint32_t index, uint16_t x, uint16_t y, const std::string& s);

// A line of a screen: the message index, its row (axis A, larger is higher
// on the upright picture) and its first column (axis B, 8 pixels a column,
// 30 columns; kCentred puts the text in the middle of the row).
struct MessageLine {
    uint32_t index;
    uint16_t x;
    int column;
    const char* text;
};
inline constexpr int kCentred = -1;
inline constexpr int kColumns = 30;
void write_lines(Image& im, uint32_t& text, std::initializer_list<MessageLine> lines);

}  // namespace synthetic
