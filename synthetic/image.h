// Writers of big-endian words, longs, branches and texts into a program-ROM
// image, shared by the ROM tables that tests and the synthetic image write.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace fixture::rom_image {

inline void word(uint8_t* rom, uint32_t at, uint16_t v) {
    rom[at] = static_cast<uint8_t>(v >> 8);
    rom[at + 1] = static_cast<uint8_t>(v);
}

inline void lng(uint8_t* rom, uint32_t at, uint32_t v) {
    word(rom, at, static_cast<uint16_t>(v >> 16));
    word(rom, at + 2, static_cast<uint16_t>(v));
}

// Words from `at` on; the address after them.
inline uint32_t words(uint8_t* rom, uint32_t at, std::initializer_list<uint16_t> ws) {
    for (uint16_t w : ws) {
        word(rom, at, w);
        at += 2;
    }
    return at;
}

// Longs from `at` on; the address after them.
inline uint32_t longs(uint8_t* rom, uint32_t at, std::initializer_list<uint32_t> ls) {
    for (uint32_t l : ls) {
        lng(rom, at, l);
        at += 4;
    }
    return at;
}

// BRA.W from `at` to `target`.
inline void bra_w(uint8_t* rom, uint32_t at, uint32_t target) {
    word(rom, at, 0x6000);
    word(rom, at + 2, static_cast<uint16_t>(target - (at + 2)));
}

// A 0-terminated string at `at`; the address after its terminator.
inline uint32_t text(uint8_t* rom, uint32_t at, const char* s) {
    const size_t n = std::strlen(s) + 1;
    std::memcpy(rom + at, s, n);
    return at + static_cast<uint32_t>(n);
}

}  // namespace fixture::rom_image
