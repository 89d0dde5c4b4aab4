// Turns the board's 320x240 picture into the 240x320 one the cabinet shows.
#pragma once
#include <cstdint>

inline constexpr int kRotatedWidth = 240;
inline constexpr int kRotatedHeight = 320;

// 90 degrees counter-clockwise: output (x, y) = input (319 - y, x), so the
// picture's right edge becomes the top row.
void rotate_picture(const uint32_t* src, uint32_t* dst);
