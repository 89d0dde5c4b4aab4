// The image writer: big-endian writes, the bounds of the image and the
// record of bytes that two writers wrote.
#include "synthetic/image.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "synthetic/program.h"

namespace {

TEST(SyntheticImage, WritesBigEndianAndOpcodes) {
    std::vector<uint8_t> bytes(32, 0);
    synthetic::Image im(bytes);
    im.lng(0, 0x11223344);
    EXPECT_EQ(im.words(4, {0xA1B2, 0xC3D4}), 8u);
    im.bra_w(8, 0x20);   // 0x6000, displacement from 10
    im.bra_s(12, 0x10);  // 0x60 | 2
    EXPECT_EQ(im.text(14, "AB"), 17u);
    const std::vector<uint8_t> expected = {0x11, 0x22, 0x33, 0x44, 0xA1, 0xB2, 0xC3, 0xD4, 0x60,
                                           0x00, 0x00, 0x16, 0x60, 0x02, 'A',  'B',  0x00};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 17), expected);
    EXPECT_EQ(im.word_at(4), 0xA1B2);
}

TEST(SyntheticImage, RefusesWritesPastTheEndAndShortBranchesOutOfReach) {
    std::vector<uint8_t> bytes(8, 0);
    synthetic::Image im(bytes);
    EXPECT_THROW(im.lng(6, 0), std::out_of_range);
    EXPECT_THROW(im.byte(8, 0), std::out_of_range);
    EXPECT_THROW(im.text(6, "AB"), std::out_of_range);
    EXPECT_EQ(bytes, std::vector<uint8_t>(8, 0));         // nothing written in part
    EXPECT_THROW(im.bra_s(0, 2), std::invalid_argument);  // displacement 0 is BRA.W
    EXPECT_THROW(im.bra_s(0, 0x100), std::invalid_argument);
}

// Each run of bytes that a second writer wrote is one line, naming both;
// a writer that writes its own bytes again is no overlap.
TEST(SyntheticImage, ReportsTheBytesTwoWritersWrote) {
    std::vector<uint8_t> bytes(0x40, 0);
    synthetic::Image im(bytes);
    im.begin("items");
    im.lng(0x10, 1);
    im.word(0x10, 2);
    im.word(0x30, 3);
    im.begin("play");
    im.word(0x30, 4);
    im.lng(0x12, 5);  // 0x12-0x13 are items', 0x14-0x15 new
    EXPECT_EQ(im.overlaps(),
              (std::vector<std::string>{"0x000012-0x000013: play over items", "0x000030-0x000031: play over items"}));
}

TEST(SyntheticImage, TheProgramImageHasNoOverlappingWriters) { EXPECT_NO_THROW(synthetic::program_image()); }

}  // namespace
