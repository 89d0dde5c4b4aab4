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

// Frame ends handed to the pipeline, with and without its threads, each
// checked against the plain hashes of what it was handed: regions that
// change, regions that stay as in the frame end before (also across a
// change of the others), a framebuffer that is not there yet, and more
// frame ends in flight than the pipeline holds.
TEST_F(HeadlessHashMachine, PipelineGivesThePlainHashesOfEachFrameEndInOrder) {
    constexpr uint64_t kFrames = 23;
    std::vector<uint32_t> picture(kPixels, 0xFF000000u);
    auto step = [&](uint64_t n) {
        m->work_ram[(n * 97) & 0xFFFF] ^= static_cast<uint8_t>(n);
        if (n % 3 == 0) picture[(n * 1009) % kPixels] += 0x10203;
        if (n % 7 == 4) m->palette_ram[n * 5] ^= 0x0421;
        return n % 11 == 5 ? nullptr : picture.data();
    };
    for (auto start : {headless_hash_pipeline_start, headless_hash_pipeline_start_in_place}) {
        SCOPED_TRACE(start == headless_hash_pipeline_start ? "with threads" : "in place");
        std::memset(m->work_ram, 0, sizeof m->work_ram);
        std::memset(m->palette_ram, 0, sizeof m->palette_ram);
        std::vector<FrameHashes> want;
        std::vector<uint64_t> got_n;
        std::vector<FrameHashes> got;
        auto take = [&](bool wait) {
            uint64_t n = 0;
            FrameHashes h{};
            if (!headless_hash_pipeline_take(wait, &n, &h)) return false;
            got_n.push_back(n);
            got.push_back(h);
            return true;
        };
        start();
        for (uint64_t n = 1; n <= kFrames; ++n) {
            const uint32_t* fb = step(n);
            want.push_back(headless_hash_frame(m, fb));
            while (headless_hash_pipeline_full()) ASSERT_TRUE(take(true));
            headless_hash_pipeline_put(100 + n, m, fb);
            // Now and then several in flight before any is taken.
            if (n % 5 != 0) continue;
            while (take(false)) {
            }
        }
        while (take(true)) {
        }
        EXPECT_FALSE(take(true)) << "nothing is left";
        headless_hash_pipeline_stop();
        ASSERT_EQ(got.size(), kFrames);
        for (uint64_t i = 0; i < kFrames; ++i) {
            SCOPED_TRACE("frame end " + std::to_string(i + 1));
            EXPECT_EQ(got_n[i], 101 + i);
            EXPECT_EQ(got[i].video, want[i].video);
            EXPECT_EQ(got[i].ram, want[i].ram);
            EXPECT_EQ(got[i].palette, want[i].palette);
            EXPECT_EQ(got[i].combined, want[i].combined);
        }
    }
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
