/*
 * Copies source columns, rightmost first, into successive output rows; the two buffers must not
 * overlap.
 */
#include "frontend/rotate.h"

#include "runtime/video.h"

void rotate_picture(const uint32_t* src, uint32_t* dst) {
    for (int y = 0; y < kRotatedHeight; ++y) {
        const uint32_t* column = src + (kScreenWidth - 1 - y);
        uint32_t* row = dst + y * kRotatedWidth;
        // Output (2, 0) reads src[319 + 2 * 320], index 959.
        for (int x = 0; x < kRotatedWidth; ++x) row[x] = column[x * kScreenWidth];
    }
}
