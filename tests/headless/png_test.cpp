/*
 * These tests treat the PNG writer as a black box: png_write_rgb gets a 320 by 240 picture and a
 * path, and the file it leaves is judged from outside. One test has pngtopnm decode the file and
 * compares each pixel, one walks the chunks by byte offset, and one makes the write fail in
 * several ways and looks at what stays on disk. Each test works in its own scratch folder. The
 * file-size limit and signal handler changed by the failure test belong to the process and must be
 * put back.
 */
#include "headless/png.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "synthetic/romset.h"
#include "tests/headless/headless_support.h"

namespace {

using headless_test::read_bytes;
using ScratchDir = synthetic::TempDir;

constexpr int kW = 320;
constexpr int kH = 240;

std::vector<uint32_t> test_picture() {
    // Every channel distinct per position, alpha varied to show that it is dropped.
    std::vector<uint32_t> px(static_cast<size_t>(kW) * kH);
    // Channels wrap at 256. At x=300, y=10 alpha is 2110 & 0xFF = 0x3E, red 0x2C, green 0x0A and
    // blue 0x26, so the pixel is 0x3E2C0A26.
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            px[static_cast<size_t>(y) * kW + x] =
                (static_cast<uint32_t>((x * 7 + y) & 0xFF) << 24) | (static_cast<uint32_t>(x & 0xFF) << 16) |
                (static_cast<uint32_t>(y & 0xFF) << 8) | static_cast<uint32_t>((x ^ y) & 0xFF);
    return px;
}

// Decodes with netpbm's pngtopnm into RGB bytes; false when it refused the file.
bool decode_png(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgb) {
    std::string ppm;
    if (!headless_test::run_command("pngtopnm '" + path + "' 2>/dev/null", &ppm)) return false;
    std::istringstream in(ppm);
    std::string magic;
    int maxval = 0;
    in >> magic >> *width >> *height >> maxval;
    if (magic != "P6" || maxval != 255) return false;
    in.get();  // the single whitespace before the pixels
    // The pixels are copied by offset because a further >> would skip pixel bytes that happen to
    // have a whitespace value.
    size_t offset = static_cast<size_t>(in.tellg());
    rgb->assign(ppm.begin() + static_cast<std::ptrdiff_t>(offset), ppm.end());
    // The exact size lets the caller index three bytes for every pixel: 320 x 240 x 3 = 230,400.
    return rgb->size() == static_cast<size_t>(*width) * static_cast<size_t>(*height) * 3;
}

TEST(HeadlessPng, DecodesToTheFramebufferColoursExactly) {
    REQUIRE_TOOL("pngtopnm", "netpbm");
    ScratchDir dir;
    const std::string path = dir.file("shot.png");
    const std::vector<uint32_t> px = test_picture();
    ASSERT_EQ(png_write_rgb(path.c_str(), px.data(), kW, kH), 1);

    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(decode_png(path, &w, &h, &rgb)) << "pngtopnm could not decode the snapshot";
    ASSERT_EQ(w, kW);
    ASSERT_EQ(h, kH);
    for (size_t i = 0; i < px.size(); ++i) {
        // The shifts pick red, green and blue and the casts cut off what lies above, so 0x3E2C0A26
        // must come back as 2C 0A 26.
        const uint8_t want[3] = {static_cast<uint8_t>(px[i] >> 16), static_cast<uint8_t>(px[i] >> 8),
                                 static_cast<uint8_t>(px[i])};
        ASSERT_EQ(std::memcmp(&rgb[3 * i], want, 3), 0) << "pixel " << i % kW << "," << i / kW;
    }
}

TEST(HeadlessPng, ChunkLayout) {
    ScratchDir dir;
    const std::string path = dir.file("layout.png");
    std::vector<uint32_t> px(static_cast<size_t>(kW) * kH, 0xFF000000);
    ASSERT_EQ(png_write_rgb(path.c_str(), px.data(), kW, kH), 1);
    const std::vector<uint8_t> f = read_bytes(path);
    // Signature 8, IHDR 25 (length 4, type 4, data 13, CRC 4), then 12 bytes of framing each for
    // IDAT and IEND. The fixed offsets below rely on this minimum.
    ASSERT_GE(f.size(), 8u + 25u + 12u + 12u);
    const std::vector<uint8_t> head(f.begin(), f.begin() + 8 + 8 + 13);
    const std::vector<uint8_t> want = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A,  // signature
                                       0x00, 0x00, 0x00, 0x0D, 'I',  'H',  'D',  'R',   // IHDR, 13 bytes
                                       0x00, 0x00, 0x01, 0x40, 0x00, 0x00, 0x00, 0xF0, 0x08, 0x02, 0x00, 0x00, 0x00};
    EXPECT_EQ(head, want);
    // The file ends with an empty IEND chunk whose CRC covers its type alone.
    const std::vector<uint8_t> tail(f.end() - 12, f.end());
    const std::vector<uint8_t> iend = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    EXPECT_EQ(tail, iend);
    // IDAT holds the rest, right after IHDR.
    const uint32_t idat_len = (uint32_t{f[33]} << 24) | (uint32_t{f[34]} << 16) | (uint32_t{f[35]} << 8) | f[36];
    EXPECT_EQ(std::string(f.begin() + 37, f.begin() + 41), "IDAT");
    // IDAT starts at 8 + 25 = 33. The sum leaves no room for a second IDAT or any other chunk.
    EXPECT_EQ(f.size(), 33u + 12u + idat_len + 12u);
}

TEST(HeadlessPng, FailuresReturnZeroAndLeaveNoFile) {
    ScratchDir dir;
    std::vector<uint32_t> px = test_picture();

    const std::string missing_folder = dir.file("no-such-folder/shot.png");
    EXPECT_EQ(png_write_rgb(missing_folder.c_str(), px.data(), kW, kH), 0);
    EXPECT_FALSE(std::filesystem::exists(missing_folder));

    const std::string no_pixels = dir.file("none.png");
    EXPECT_EQ(png_write_rgb(no_pixels.c_str(), nullptr, kW, kH), 0);
    EXPECT_FALSE(std::filesystem::exists(no_pixels));

    // A write that fails half way (file size limit) removes the partial file.
    std::mt19937 rng(7);
    for (auto& p : px) p = rng();  // incompressible
    const std::string partial = dir.file("partial.png");
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // The soft limit alone is lowered, since an unprivileged process could not raise a lowered
    // hard limit again.
    small.rlim_cur = 4096;
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error the
    // writer can report.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int written = png_write_rgb(partial.c_str(), px.data(), kW, kH);
    // Limit and handler are restored before the checks, so a failing check cannot leave them in
    // force for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(written, 0);
    EXPECT_FALSE(std::filesystem::exists(partial));

    // A device that refuses the data is reported but never removed.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_EQ(png_write_rgb("/dev/full", px.data(), kW, kH), 0);
        EXPECT_TRUE(std::filesystem::exists("/dev/full"));
    }
}

}  // namespace
