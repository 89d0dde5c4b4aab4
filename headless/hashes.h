// The per-frame hashes of the headless runner: FNV-1a 64-bit over the
// picture, work RAM and palette, and their fold into one combined value.
#pragma once
#include <cstddef>
#include <cstdint>

struct Machine;

// Not the published FNV offset basis: hashes files of every vantrel build
// share this one, so runs stay comparable.
inline constexpr uint64_t kHashBasis = 0x14650fb0739d0383ull;
inline constexpr uint64_t kHashPrime = 0x100000001b3ull;

struct FrameHashes {
    uint64_t video;
    uint64_t ram;
    uint64_t palette;
    uint64_t combined;
};

// Continues an FNV-1a hash h over n bytes.
uint64_t headless_fnv1a(uint64_t h, const uint8_t* bytes, size_t n);
// The 320x240 ARGB8888 framebuffer, each pixel as its little-endian bytes
// (blue, green, red, alpha). A null framebuffer (nothing rendered yet) hashes
// as an all-zero one.
uint64_t headless_hash_video(const uint32_t* framebuffer);
// Work RAM in 68000 byte order.
uint64_t headless_hash_ram(const Machine* machine);
// Palette RAM, each 16-bit word low byte first.
uint64_t headless_hash_palette(const Machine* machine);
// Folds the video hash, least significant byte first, into RAM ^ palette
// (or the basis when that is 0).
uint64_t headless_hash_combine(uint64_t video, uint64_t ram, uint64_t palette);
FrameHashes headless_hash_frame(const Machine* machine, const uint32_t* framebuffer);
