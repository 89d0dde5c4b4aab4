/*
 * Loads PNG and PPM files into 8-bit RGB, writes pictures as PNG, and measures how far two of them
 * differ. compare averages the colours of square blocks instead of matching pixels, and can leave
 * out pixels whose colour belongs to sprites alone, which sprite_colour decides from the synthetic
 * palette. describe turns its result into a sentence. The readers return false for a file they
 * cannot take, and their output counts only after true.
 */
#include "tests/frontend/stage_picture.h"

#include <zlib.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unordered_set>

#include "synthetic/palette_tables.h"

namespace stage_picture {
namespace {

uint32_t be32(const uint8_t* p) { return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]; }

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length counts the data alone, while the CRC covers the type and the data, so start is taken
// after the length is written.
void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    put32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// PNG's predictor: whichever of left, above and upper left is nearest to a + b - c, with ties
// going to a, then b. For a = 10, b = 20, c = 10 the target is 20, so b is chosen.
int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

}  // namespace

Picture blank(int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    p.rgb.assign(static_cast<size_t>(width) * height * 3, 0);
    return p;
}

std::string stored_path(const std::string& name) {
    const char* src = std::getenv("VANTREL_SOURCE_DIR");
    return std::string(src ? src : VANTREL_SOURCE_DIR_DEFAULT) + "/tests/frontend/pictures/" + name;
}

std::string first_stage_path() { return stored_path("first_stage.png"); }

bool read_png(const std::string& path, Picture* picture) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (d.size() < 8 || !std::equal(kSignature, kSignature + 8, d.begin())) return false;
    uint32_t width = 0, height = 0;
    int channels = 0;
    std::vector<uint8_t> packed;
    // Each chunk takes 12 bytes besides its data: length, type and CRC. The size check in the loop
    // keeps a length read from the file from reaching past its end.
    for (size_t pos = 8; pos + 12 <= d.size();) {
        const uint32_t n = be32(&d[pos]);
        if (pos + 12 + n > d.size()) return false;
        const std::string type(d.begin() + static_cast<std::ptrdiff_t>(pos + 4),
                               d.begin() + static_cast<std::ptrdiff_t>(pos + 8));
        const uint8_t* c = &d[pos + 8];
        if (type == "IHDR") {
            // Only 8-bit RGB (2) or RGBA (6) without interlacing is taken, because the row loop
            // below knows no other layout.
            if (n < 13 || c[8] != 8 || (c[9] != 2 && c[9] != 6) || c[12] != 0) return false;
            width = be32(c);
            height = be32(c + 4);
            channels = c[9] == 2 ? 3 : 4;
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks, so it is inflated only after
            // they are joined.
            packed.insert(packed.end(), c, c + n);
        }
        pos += 12 + n;
    }
    if (width == 0 || height == 0 || width > 4096 || height > 4096) return false;
    const size_t stride = width * static_cast<size_t>(channels);
    // Each row is a filter byte and then stride bytes: an RGBA row of 2 pixels takes 9. The data
    // must inflate to exactly this size.
    std::vector<uint8_t> raw((stride + 1) * height);
    uLongf raw_size = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &raw_size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        raw_size != raw.size())
        return false;
    *picture = blank(static_cast<int>(width), static_cast<int>(height));
    std::vector<uint8_t> prev(stride, 0), line(stride);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t* src = &raw[y * (stride + 1)];
        const uint8_t filter = src[0];
        for (size_t x = 0; x < stride; ++x) {
            // Filters predict from decoded bytes one pixel to the left, above and upper left;
            // beyond the edge they count as 0. The cast below keeps the sum modulo 256: 250 + 10
            // becomes 4.
            const int a = x >= static_cast<size_t>(channels) ? line[x - channels] : 0;
            const int b = prev[x];
            const int c = x >= static_cast<size_t>(channels) ? prev[x - channels] : 0;
            int v = src[1 + x];
            switch (filter) {
                case 0: break;
                case 1: v += a; break;
                case 2: v += b; break;
                case 3: v += (a + b) / 2; break;
                case 4: v += paeth(a, b, c); break;
                default: return false;
            }
            line[x] = static_cast<uint8_t>(v);
        }
        for (uint32_t x = 0; x < width; ++x)
            for (int k = 0; k < 3; ++k) picture->rgb[(y * width + x) * 3 + k] = line[x * channels + k];
        prev = line;
    }
    return true;
}

bool read_ppm(const std::string& path, Picture* pic) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t pos = 0;
    auto token = [&]() {
        std::string t;
        while (pos < data.size()) {
            if (data[pos] == '#') {
                while (pos < data.size() && data[pos] != '\n') ++pos;
            } else if (std::isspace(data[pos])) {
                // Stops on the whitespace without taking it, so the skip after maxval steps over
                // exactly one byte, and a first pixel byte that looks like a space is kept.
                if (!t.empty()) break;
                ++pos;
            } else {
                t += static_cast<char>(data[pos++]);
            }
        }
        return t;
    };
    if (token() != "P6") return false;
    pic->width = std::atoi(token().c_str());
    pic->height = std::atoi(token().c_str());
    const std::string maxval = token();
    if (maxval != "255" && maxval != "65535") return false;
    const size_t bytes = maxval == "255" ? 1 : 2;
    ++pos;  // the one whitespace byte after maxval
    const size_t samples = static_cast<size_t>(pic->width) * pic->height * 3;
    // Compared by division: a header size whose byte count passes 2^64 would
    // wrap the product and let a short file through.
    if (pic->width <= 0 || pic->height <= 0 || data.size() < pos || (data.size() - pos) / bytes < samples) return false;
    pic->rgb.resize(samples);
    // 16-bit samples are stored high byte first, so 0xABCD is kept as 0xAB.
    for (size_t i = 0; i < samples; ++i) pic->rgb[i] = data[pos + i * bytes];
    return true;
}

bool write_png(const std::string& path, const Picture& picture) {
    std::vector<uint8_t> raw;
    const size_t stride = static_cast<size_t>(picture.width) * 3;
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), picture.rgb.begin() + static_cast<std::ptrdiff_t>(y * stride),
                   picture.rgb.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride));
    }
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
    packed.resize(packed_size);
    std::vector<uint8_t> header;
    put32(header, static_cast<uint32_t>(picture.width));
    put32(header, static_cast<uint32_t>(picture.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose comes first so the file is closed even after a short write; its own failure counts as
    // well, since buffered bytes may be written only then.
    return std::fclose(f) == 0 && ok;
}

bool sprite_colour(uint32_t rgb) {
    // Built once, on the first call: the colours of the lower half of the palette entries, minus
    // those the upper half also yields. A colour both share therefore counts as a layer's.
    static const std::unordered_set<uint32_t> colours = [] {
        // Repeats the top bits in the low ones so that 5 bits span the full 8: 0 stays 0, 16
        // becomes 132 and 31 becomes 255.
        auto widen = [](uint32_t c) { return (c << 3) | (c >> 2); };
        auto rgb_of = [&](uint16_t v) {
            return widen((v >> 5) & 31) << 16 | widen((v >> 10) & 31) << 8 | widen(v & 31);
        };
        std::unordered_set<uint32_t> sprites, layers;
        for (uint32_t e = 0; e < 0x8000; ++e) {
            if ((e & 0xFF) == 0) continue;  // transparent, or the background
            (e < 0x4000 ? sprites : layers).insert(rgb_of(synthetic::legible_colour(e)));
        }
        for (uint32_t c : layers) sprites.erase(c);
        return sprites;
    }();
    return colours.count(rgb) != 0;
}

// Different sizes end the comparison before any block is counted, so same_size has to be read
// first. Strips at the right and bottom narrower than a block are not compared.
Comparison compare(const Picture& got, const Picture& stored, Pixels pixels) {
    Comparison c;
    c.pixels = pixels;
    c.same_size = got.width == stored.width && got.height == stored.height;
    if (!c.same_size) return c;
    for (int by = 0; by + kBlock <= got.height; by += kBlock) {
        for (int bx = 0; bx + kBlock <= got.width; bx += kBlock) {
            long sum[2][3] = {};
            long n = 0;
            for (int y = by; y < by + kBlock; ++y) {
                for (int x = bx; x < bx + kBlock; ++x) {
                    const uint32_t p[2] = {got.at(x, y), stored.at(x, y)};
                    // Skipped when either picture has a sprite colour there, so both sums cover
                    // the same pixels.
                    if (pixels == Pixels::layers && (sprite_colour(p[0]) || sprite_colour(p[1]))) continue;
                    ++n;
                    for (int i = 0; i < 2; ++i)
                        for (int k = 0; k < 3; ++k) sum[i][k] += (p[i] >> (16 - 8 * k)) & 0xFF;
                }
            }
            // With under a quarter of its pixels left, a block is not judged; one of 8x8 would
            // need 16. This also drops n = 0.
            if (4 * n < kBlock * kBlock) continue;
            bool differs = false;
            // Compares the means without dividing: with 40 pixels and a tolerance of 10, sums more
            // than 400 apart in one channel make the block differ.
            for (int k = 0; k < 3; ++k) differs |= std::abs(sum[0][k] - sum[1][k]) > kBlockTolerance * n;
            ++c.blocks;
            c.differing += differs;
        }
    }
    return c;
}

std::string describe(const Comparison& c, const Picture& got, const Picture& stored) {
    char text[160];
    if (!c.same_size) {
        std::snprintf(text, sizeof text, "the picture is %dx%d, the stored one %dx%d", got.width, got.height,
                      stored.width, stored.height);
    } else {
        // The cast drops the fraction, so a limit of 1.5 blocks is printed as 1.
        std::snprintf(text, sizeof text, "%d of %d blocks of %dx%d pixels differ%s (at most %d may)", c.differing,
                      c.blocks, kBlock, kBlock, c.pixels == Pixels::layers ? " in their layers" : "",
                      static_cast<int>(kMostBlocksThatMayDiffer * c.blocks));
    }
    return text;
}

}  // namespace stage_picture
