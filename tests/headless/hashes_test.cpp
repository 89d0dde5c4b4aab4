#include "headless/hashes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/video.h"
#include "tests/support/fixture.h"

namespace {

constexpr size_t kPixels = static_cast<size_t>(kScreenWidth) * kScreenHeight;

uint64_t fnv(const std::vector<uint8_t>& bytes) { return headless_fnv1a(kHashBasis, bytes.data(), bytes.size()); }

TEST(HeadlessHash, Fnv1aWithTheRunnersBasisOnKnownInputs) {
    // Values computed independently (Python) with basis 0x14650fb0739d0383 and prime 0x100000001b3.
    struct Case {
        std::string text;
        uint64_t hash;
    };
    for (const Case& c :
         {Case{"", 0x14650fb0739d0383ull}, Case{"a", 0x44bd8ad473cd9906ull}, Case{"foobar", 0x88fad7c0a8ff07f2ull}}) {
        EXPECT_EQ(headless_fnv1a(kHashBasis, reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size()), c.hash)
            << '"' << c.text << '"';
    }
    // Zero-filled regions of the three sizes.
    std::vector<uint32_t> black(kPixels, 0);
    EXPECT_EQ(headless_hash_video(black.data()), 0xbbbb18dffe854383ull);
    EXPECT_EQ(headless_hash_video(nullptr), 0xbbbb18dffe854383ull) << "nothing rendered yet hashes as black";
    EXPECT_EQ(fnv(std::vector<uint8_t>(65536, 0)), 0xfe72814514a90383ull);
}

TEST(HeadlessHash, VideoHashesEachPixelLowByteFirst) {
    std::vector<uint32_t> fb(kPixels, 0);
    fb[0] = 0xAABBCCDD;
    fb[kPixels - 1] = 0xFF112233;
    std::vector<uint8_t> bytes(kPixels * 4, 0);
    bytes[0] = 0xDD, bytes[1] = 0xCC, bytes[2] = 0xBB, bytes[3] = 0xAA;
    bytes[bytes.size() - 4] = 0x33, bytes[bytes.size() - 3] = 0x22, bytes[bytes.size() - 2] = 0x11,
                         bytes[bytes.size() - 1] = 0xFF;
    EXPECT_EQ(headless_hash_video(fb.data()), fnv(bytes));
}

class HeadlessHashMachine : public fixture::MachineTest {};

TEST_F(HeadlessHashMachine, RamInGameByteOrderAndPaletteLowByteFirst) {
    poke16(0x100000, 0x1234);
    poke16(0x10FFFE, 0xBEEF);
    poke16(0xC00000, 0x5678);
    poke16(0xC0FFFE, 0x9ABC);

    std::vector<uint8_t> ram(65536, 0);
    ram[0] = 0x12, ram[1] = 0x34, ram[65534] = 0xBE, ram[65535] = 0xEF;
    EXPECT_EQ(headless_hash_ram(m), fnv(ram));

    std::vector<uint8_t> pal(65536, 0);
    pal[0] = 0x78, pal[1] = 0x56, pal[65534] = 0xBC, pal[65535] = 0x9A;
    EXPECT_EQ(headless_hash_palette(m), fnv(pal));

    const FrameHashes f = headless_hash_frame(m, nullptr);
    EXPECT_EQ(f.ram, fnv(ram));
    EXPECT_EQ(f.palette, fnv(pal));
    EXPECT_EQ(f.video, 0xbbbb18dffe854383ull);
    EXPECT_EQ(f.combined, headless_hash_combine(f.video, f.ram, f.palette));
}

TEST(HeadlessHash, CombinedFoldsTheVideoHashIntoRamXorPalette) {
    // Independently computed: seed 0x1111 ^ 0x2222, then the eight video bytes from the low one.
    EXPECT_EQ(headless_hash_combine(0x0123456789abcdefull, 0x1111, 0x2222), 0x28307eb9326be053ull);
    // The same seed from different RAM and palette hashes gives the same result.
    EXPECT_EQ(headless_hash_combine(0x0123456789abcdefull, 0x3333, 0x0000), 0x28307eb9326be053ull);
    // A zero XOR (equal RAM and palette hashes) starts from the basis instead.
    const uint64_t v = 0xbbbb18dffe854383ull;
    EXPECT_EQ(headless_hash_combine(v, 0xfe72814514a90383ull, 0xfe72814514a90383ull), 0x3d820e46d65f471full);
    EXPECT_EQ(headless_hash_combine(v, 5, 5), headless_hash_combine(v, kHashBasis, 0));
}

}  // namespace
