#include "headless/hashes.h"

#include "runtime/machine.h"
#include "runtime/video.h"

uint64_t headless_fnv1a(uint64_t h, const uint8_t* bytes, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        h ^= bytes[i];
        h *= kHashPrime;
    }
    return h;
}

uint64_t headless_hash_video(const uint32_t* framebuffer) {
    constexpr size_t kPixels = static_cast<size_t>(kScreenWidth) * kScreenHeight;
    uint64_t h = kHashBasis;
    for (size_t i = 0; i < kPixels; ++i) {
        const uint32_t p = framebuffer ? framebuffer[i] : 0;
        // Byte by byte so that the hash does not depend on the host's order.
        for (int shift = 0; shift < 32; shift += 8) {
            h ^= (p >> shift) & 0xFF;
            h *= kHashPrime;
        }
    }
    return h;
}

uint64_t headless_hash_ram(const Machine* machine) {
    return headless_fnv1a(kHashBasis, machine->work_ram, kWorkRamSize);
}

uint64_t headless_hash_palette(const Machine* machine) {
    uint64_t h = kHashBasis;
    for (size_t i = 0; i < kPaletteWords; ++i) {
        const uint16_t w = machine->palette_ram[i];
        h ^= w & 0xFF;
        h *= kHashPrime;
        h ^= w >> 8;
        h *= kHashPrime;
    }
    return h;
}

uint64_t headless_hash_combine(uint64_t video, uint64_t ram, uint64_t palette) {
    uint64_t seed = ram ^ palette;
    if (seed == 0) seed = kHashBasis;
    for (int shift = 0; shift < 64; shift += 8) {
        seed ^= (video >> shift) & 0xFF;
        seed *= kHashPrime;
    }
    return seed;
}

FrameHashes headless_hash_frame(const Machine* machine, const uint32_t* framebuffer) {
    FrameHashes f{};
    f.video = headless_hash_video(framebuffer);
    f.ram = headless_hash_ram(machine);
    f.palette = headless_hash_palette(machine);
    f.combined = headless_hash_combine(f.video, f.ram, f.palette);
    return f;
}
