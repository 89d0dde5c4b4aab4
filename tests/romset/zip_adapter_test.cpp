// The archive and checksum layer: entry listing and extraction, CRC-32 and
// deflate.
#include "romset/zip_adapter.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "synthetic/romset.h"

namespace {

TEST(ZipAdapter, ListsAndExtractsEntries) {
    synthetic::TempDir tmp;
    ASSERT_FALSE(tmp.path().empty());
    const std::vector<uint8_t> notes = {'n', 'o', 't', 'e', 's'};
    synthetic::ZipOptions options;
    options.folder = "set/";
    // Every bit but bit 12 is set, so the file belonging to bit 12 is the only one not left out.
    options.files.omit = ~0x1000u;  // the EEPROM file alone
    options.files.extra_files = {{"notes.txt", notes}};
    const std::string path = tmp.file("a.zip");
    ASSERT_TRUE(synthetic::write_zip(path, options));

    ZipReader* zip = zipio_open(path.c_str());
    ASSERT_NE(zip, nullptr);
    // The folder has an entry of its own, next to the two files in it.
    ASSERT_EQ(zipio_entry_count(zip), 3u);
    struct Expected {
        const char* name;
        uint64_t size;
        bool is_directory;
    };
    const Expected expected[] = {
        {"set/", 0, true}, {"set/eeprom-vantrel.bin", 0x80, false}, {"set/notes.txt", 5, false}};
    for (uint64_t i = 0; i < 3; ++i) {
        ZipEntryStat st;
        ASSERT_TRUE(zipio_entry_stat(zip, i, &st));
        EXPECT_STREQ(st.name, expected[i].name);
        EXPECT_EQ(st.size, expected[i].size);
        EXPECT_EQ(st.is_directory, expected[i].is_directory);
    }
    ZipEntryStat st;
    // Indices run from 0 to 2, so 3 is the first one out of range.
    EXPECT_FALSE(zipio_entry_stat(zip, 3, &st));

    // One byte more than the five of the notes, which gives the oversized request below room to
    // write.
    std::vector<uint8_t> out(6);
    // Starts with text in it, so the later check shows that a successful extraction empties the
    // message.
    char why[128] = "stale";
    ASSERT_TRUE(zipio_extract(zip, 2, out.data(), 5, why, sizeof why));
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 5), notes);
    EXPECT_STREQ(why, "");
    // A size other than the entry's is an error, not a partial success, and
    // says which way it is off.
    EXPECT_FALSE(zipio_extract(zip, 2, out.data(), 4, why, sizeof why));
    EXPECT_STREQ(why, "its data goes on past the size the archive gives it");
    EXPECT_FALSE(zipio_extract(zip, 2, out.data(), 6, why, sizeof why));
    EXPECT_STREQ(why, "its data ends before the size the archive gives it");
    zipio_close(zip);

    // This form of the open call also takes a buffer for the reason, and returns null on failure.
    EXPECT_EQ(zipio_open(tmp.file("absent.zip").c_str(), why, sizeof why), nullptr);
    EXPECT_STREQ(why, "No such file");
}

TEST(ZipAdapter, Crc32IsTheZipChecksumAndStreams) {
    const char* text = "123456789";
    EXPECT_EQ(zipio_crc32(text, 9), 0xCBF43926u);
    // Streaming goes on from a finished checksum: that of "1234" is passed in with "56789" and
    // must give the value of all nine digits.
    EXPECT_EQ(zipio_crc32_update(zipio_crc32(text, 4), text + 4, 5), 0xCBF43926u);
    // With a length of zero the null pointer is not an error, and the checksum is 0.
    EXPECT_EQ(zipio_crc32(nullptr, 0), 0u);
}

// The packed data is unpacked by zlib's own uncompress, so it has to be a complete zlib stream and
// not bare deflate data.
TEST(ZipAdapter, DeflateRoundTripsWithinItsBound) {
    std::vector<uint8_t> in(100000);
    // Starts with runs of equal bytes and then varies faster: indices 0 to 11 give 0, index 12
    // gives 144 >> 7 = 1, index 100 gives 78.
    for (size_t i = 0; i < in.size(); ++i) in[i] = static_cast<uint8_t>((i * i) >> 7);
    std::vector<uint8_t> packed(deflate_bound(in.size()));
    // Holds the room in the buffer on the way in and the bytes used on the way out.
    size_t packed_size = packed.size();
    ASSERT_TRUE(deflate_compress(packed.data(), &packed_size, in.data(), in.size(), 6));
    ASSERT_LE(packed_size, packed.size());

    std::vector<uint8_t> back(in.size());
    uLongf back_size = static_cast<uLongf>(back.size());
    ASSERT_EQ(uncompress(back.data(), &back_size, packed.data(), static_cast<uLong>(packed_size)), Z_OK);
    EXPECT_EQ(back_size, in.size());
    EXPECT_EQ(back, in);

    // Four bytes cannot hold the result, and the call must report that by returning false.
    size_t tiny = 4;
    EXPECT_FALSE(deflate_compress(packed.data(), &tiny, in.data(), in.size(), 6));
    // Set afresh to the full capacity, so that only the level, 10 where zlib stops at 9, can make
    // the call fail.
    size_t any = packed.size();
    EXPECT_FALSE(deflate_compress(packed.data(), &any, in.data(), in.size(), 10));
}

}  // namespace
