// The SHA-1 digest: published vectors, streaming in pieces of any size, and
// agreement with the system's sha1sum.
#include "romset/sha1.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "synthetic/romset.h"

namespace {

// Digest of a whole message in one call. The returned string is built from the char array, so it
// relies on the terminating NUL that sha1_hex leaves there.
std::string hex_of(const std::string& s) {
    char text[kSha1HexBytes];
    sha1_hex(s.data(), s.size(), text);
    return text;
}

// Takes the same data through init, update and final in random pieces. The caller's generator is
// advanced on each pass, so a later call cuts its data at other places.
std::string streamed_hex(const std::vector<uint8_t>& data, std::mt19937& rng) {
    sha1_context c;
    sha1_init(&c);
    size_t at = 0;
    while (at < data.size()) {
        // Mostly small pieces, sometimes several blocks at once.
        const size_t max_piece = (rng() % 4 == 0) ? 300 : 70;
        // A piece never passes the end of the data: with 5 bytes left and a draw of 40 it is 5. A
        // draw of 0 gives an empty piece, which the digest must also take without change.
        const size_t piece = std::min<size_t>(data.size() - at, rng() % (max_piece + 1));
        sha1_update(&c, data.data() + at, piece);
        at += piece;
    }
    // An empty update with a null pointer, after the last byte, must not disturb the digest.
    sha1_update(&c, nullptr, 0);
    uint8_t digest[kSha1DigestBytes];
    sha1_final(&c, digest);
    std::string text;
    for (uint8_t b : digest) {
        char two[3];
        // Two digits with a leading zero, so 0x0A becomes "0a"; dropping it would shorten the text
        // and break the comparison.
        std::snprintf(two, sizeof two, "%02x", b);
        text += two;
    }
    return text;
}

// sha1sum prints the 40 hex digits first and the file name after them, so only the first 40
// characters are kept. An empty result means that no line was read.
std::string system_sha1(const std::string& path) {
    const std::string command = "sha1sum '" + path + "'";
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return "";
    char line[256] = "";
    const bool got = std::fgets(line, sizeof line, p) != nullptr;
    pclose(p);
    return got ? std::string(line).substr(0, 40) : "";
}

TEST(Sha1, PublishedVectors) {
    struct Case {
        std::string message;
        const char* digest;
    };
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopq"
         "rstu",
         "a49b2446a02c645bf419f995b67091253a04a259"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const Case& c : cases) EXPECT_EQ(hex_of(c.message), c.digest) << "length " << c.message.size();
}

TEST(Sha1, LongVectorFedInPiecesOfEverySize) {
    // One million 'a' in uneven pieces passes through every buffer state.
    const std::vector<uint8_t> data(1000000, 'a');
    std::mt19937 rng(7);
    EXPECT_EQ(streamed_hex(data, rng), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

// 55 bytes plus the 0x80 marker and the 8 length bytes fill one 64-byte block exactly; 56 bytes
// need a second block. Both ways of hashing are held against sha1sum for every length.
TEST(Sha1, AgreesWithSha1sumOnRandomDataInRandomPieces) {
    synthetic::TempDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string path = dir.file("data.bin");
    std::mt19937 rng(2024);
    // The padding boundaries (55/56, 63/64/65, 119/120) and a spread of
    // other lengths.
    std::vector<size_t> lengths = {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000, 4095, 65536};
    for (int run = 0; run < 8; ++run) lengths.push_back(rng() % 300000);
    for (size_t length : lengths) {
        std::vector<uint8_t> data(length);
        for (auto& b : data) b = static_cast<uint8_t>(rng());
        ASSERT_TRUE(synthetic::write_file(path, data));
        const std::string expected = system_sha1(path);
        // Stops the test here, since a missing digest would make both comparisons below fail for
        // the wrong reason.
        ASSERT_EQ(expected.size(), 40u) << "sha1sum did not run";
        char one_call[kSha1HexBytes];
        sha1_hex(data.data(), data.size(), one_call);
        EXPECT_EQ(one_call, expected) << "length " << length;
        EXPECT_EQ(streamed_hex(data, rng), expected) << "length " << length;
    }
}

}  // namespace
