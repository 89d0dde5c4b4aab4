// The serial EEPROM: command sequences clocked through the control port, and
// the settings file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/eeprom.h"
#include "tests/support/fixture.h"

namespace {

using fixture::MachineTest;

// These control-port bits drive a bit-serial chip held in the fixture's m: a bit is taken on the
// rising clock edge while chip select is up, and dropping chip select ends or aborts the command.
// The helpers build up from single bits to commands and whole word writes, which are refused until
// ewen() has run. Results are compared with m->eeprom_data, 128 bytes holding 64 words, high byte
// first. Later tests move that image to and from files in a fresh temporary folder and check what
// is left on disk.
constexpr uint8_t kCs = 0x02, kClk = 0x04, kDin = 0x08;

class Eeprom : public MachineTest {
protected:
    void select() { eeprom_write_control(m, kCs); }
    void deselect() { eeprom_write_control(m, 0); }
    int clock_bit(int bit) {
        uint8_t d = bit ? kDin : 0;
        // Data is set up while the clock is low and held through the rise; chip select stays up in
        // both writes, since dropping it would abandon the command.
        eeprom_write_control(m, kCs | d);
        eeprom_write_control(m, kCs | kClk | d);
        return eeprom_data_out(m);
    }
    // Start bit, 2-bit opcode, 6 address bits.
    void command(int opcode, int address) {
        select();
        clock_bit(1);
        clock_bit((opcode >> 1) & 1);
        clock_bit(opcode & 1);
        for (int i = 5; i >= 0; --i) clock_bit((address >> i) & 1);
    }
    void write_word(int address, uint16_t value) {
        command(1, address);
        for (int i = 15; i >= 0; --i) clock_bit((value >> i) & 1);
        deselect();
    }
    void ewen() {
        // With opcode 0 the top two address bits choose the operation: 0x30 enables writes, 0x20
        // erases all, 0x10 is WRAL and 0x00 disables writes.
        command(0, 0x30);
        deselect();
    }
    uint16_t word(int w) const {
        return static_cast<uint16_t>((m->eeprom_data[2 * w] << 8) | m->eeprom_data[2 * w + 1]);
    }

    std::filesystem::path temp_dir() {
        auto dir = std::filesystem::temp_directory_path() /
                   ("vantrel-eeprom-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The seed can repeat from run to run, so whatever an earlier run left under this name is
        // removed first.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }
    static void write_file(const std::filesystem::path& p, size_t size, uint8_t fill) {
        // The stream is a temporary, so the file is flushed and closed before the function
        // returns.
        std::ofstream(p, std::ios::binary) << std::string(size, static_cast<char>(fill));
    }
};

TEST_F(Eeprom, WriteNeedsEwen) {
    write_word(3, 0x1234);
    EXPECT_EQ(word(3), 0x0000);
    ewen();
    write_word(3, 0x1234);
    EXPECT_EQ(m->eeprom_data[6], 0x12);
    EXPECT_EQ(m->eeprom_data[7], 0x34);
}

TEST_F(Eeprom, ReadShiftsOutDummyZeroThenTheWordThenOnes) {
    m->eeprom_data[0] = 0xA5;
    m->eeprom_data[1] = 0x5A;
    command(2, 0);
    // The zero is already out after the last address bit, so the next clock brings bit 15.
    EXPECT_EQ(eeprom_data_out(m), 0) << "dummy bit";
    std::vector<int> bits;
    // Sixteen clocks deliver 0xA55A, highest bit first, and the two beyond them read 1.
    for (int i = 0; i < 18; ++i) bits.push_back(clock_bit(0));
    std::vector<int> expected = {1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 1};
    EXPECT_EQ(bits, expected);
    deselect();
    EXPECT_EQ(eeprom_data_out(m), 1);
}

TEST_F(Eeprom, LeadingZerosBeforeTheStartBitAreIgnored) {
    m->eeprom_data[10] = 0x80;
    select();
    clock_bit(0);
    clock_bit(0);
    clock_bit(1);  // start
    clock_bit(1);
    clock_bit(0);  // READ
    for (int i = 5; i >= 0; --i) clock_bit((5 >> i) & 1);
    EXPECT_EQ(clock_bit(0), 1) << "bit 15 of word 5";
}

TEST_F(Eeprom, DroppingChipSelectAbortsAWrite) {
    ewen();
    command(1, 4);
    // Only 8 of the 16 data bits arrive, so nothing may be stored, not even a high byte.
    for (int i = 0; i < 8; ++i) clock_bit(1);
    deselect();
    EXPECT_EQ(m->eeprom.state, kEepromIdle);
    EXPECT_EQ(word(4), 0x0000);
    // A new selection starts over with a start bit.
    write_word(4, 0xBEEF);
    EXPECT_EQ(word(4), 0xBEEF);
}

TEST_F(Eeprom, ClockHeldHighIsOneEdge) {
    select();
    eeprom_write_control(m, kCs | kDin);
    eeprom_write_control(m, kCs | kClk | kDin);  // start bit
    eeprom_write_control(m, kCs | kClk | kDin);  // still high: no edge
    EXPECT_EQ(m->eeprom.state, kEepromCommand);
    // A second edge would have counted the data line as an opcode bit and made this 1.
    EXPECT_EQ(m->eeprom.bit_count, 0u);
}

TEST_F(Eeprom, EraseAllWriteAllAndDisable) {
    ewen();
    command(0, 0x20);  // ERAL
    deselect();
    for (uint8_t b : m->eeprom_data) ASSERT_EQ(b, 0xFF);
    // This erase cannot show an effect on a word of ones; the one after WRAL, on a zeroed word,
    // does.
    command(3, 9);  // ERASE one word (already 0xFFFF)
    deselect();
    command(0, 0x10);  // WRAL: zeroes at once, ignores following clocks
    for (int i = 0; i < 16; ++i) clock_bit(1);
    EXPECT_EQ(m->eeprom.state, kEepromDone);
    deselect();
    for (uint8_t b : m->eeprom_data) ASSERT_EQ(b, 0x00);
    command(3, 9);
    deselect();
    EXPECT_EQ(word(9), 0xFFFF) << "ERASE of one word";
    command(0, 0x00);  // EWDS
    EXPECT_EQ(m->eeprom.state, kEepromIdle);
    deselect();
    write_word(1, 0x1111);
    EXPECT_EQ(word(1), 0x0000);
    command(0, 0x20);
    deselect();
    EXPECT_EQ(word(0), 0x0000) << "ERAL refused while disabled";
}

TEST_F(Eeprom, ThroughTheBusPort) {
    // The game's driver: word writes with chip select in bit 9, clock 10, data 11.
    auto port = [](uint32_t cs, uint32_t clk, uint32_t din) {
        // The high byte of the word carries the control bits: 1 << 9 is 0x0200, whose upper byte
        // is kCs, and clock and data line up likewise.
        m68k_write16(0xE00000, (cs << 9) | (clk << 10) | (din << 11));
    };
    m->eeprom_data[2 * 7] = 0x80;
    auto bit = [&](uint32_t b) {
        port(1, 0, b);
        port(1, 1, b);
    };
    port(1, 0, 0);
    bit(1);
    bit(1);
    bit(0);
    for (int i = 5; i >= 0; --i) bit((7 >> i) & 1);
    bit(0);
    EXPECT_EQ(m68k_read16(0xD00002) & 0x0800, 0x0800) << "bit 15 of word 7 on the data line";
    bit(0);
    EXPECT_EQ(m68k_read16(0xD00002) & 0x0800, 0);
}

TEST_F(Eeprom, LoadTakesExactly128BytesOrNothing) {
    auto dir = temp_dir();
    write_file(dir / "short.bin", 127, 0x11);
    write_file(dir / "long.bin", 200, 0x22);
    // One byte short rejects the whole file and the image stays zero; a longer file is accepted
    // and fills all 128 bytes.
    eeprom_load(m, (dir / "short.bin").c_str());
    EXPECT_EQ(m->eeprom_data[0], 0x00);
    eeprom_load(m, (dir / "long.bin").c_str());
    EXPECT_EQ(m->eeprom_data[0], 0x22);
    EXPECT_EQ(m->eeprom_data[127], 0x22);
    eeprom_load(m, (dir / "missing.bin").c_str());
    EXPECT_EQ(m->eeprom_data[0], 0x22);
    std::filesystem::remove_all(dir);
}

TEST_F(Eeprom, SaveWritesTheImageAndNeverLeavesAPartialFile) {
    auto dir = temp_dir();
    // Each byte equals its index, so byte 5 tells new content from the old 0xEE.
    for (size_t i = 0; i < kEepromBytes; ++i) m->eeprom_data[i] = static_cast<uint8_t>(i);
    auto path = dir / "vantrel-eeprom.bin";
    write_file(path, 128, 0xEE);
    eeprom_save(m, path.c_str());
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), kEepromBytes);
    EXPECT_EQ(static_cast<uint8_t>(bytes[5]), 5);
    EXPECT_FALSE(std::filesystem::exists(dir / "vantrel-eeprom.bin.tmp"));

    // An unwritable target (a folder of that name) keeps what was there and
    // leaves no temporary behind.
    auto blocked = dir / "blocked.bin";
    std::filesystem::create_directories(blocked);
    eeprom_save(m, blocked.c_str());
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_FALSE(std::filesystem::exists(dir / "blocked.bin.tmp"));
    eeprom_save(m, (dir / "no-such-folder" / "x.bin").c_str());  // silent
    std::filesystem::remove_all(dir);
}

TEST_F(Eeprom, SaveThroughASymbolicLinkReplacesTheFileItLeadsTo) {
    namespace fs = std::filesystem;
    auto dir = temp_dir();
    fs::create_directories(dir / "pref");
    fs::create_directories(dir / "kept");
    for (size_t i = 0; i < kEepromBytes; ++i) m->eeprom_data[i] = static_cast<uint8_t>(0x80 + i);
    auto bytes_of = [](const fs::path& p) {
        // A file that cannot be opened yields an empty vector, which the size check then reports.
        std::ifstream in(p, std::ios::binary);
        return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    auto no_temporaries = [&] {
        // Both folders are searched because a temporary could be left beside the link as well as
        // beside its target.
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            if (e.path().extension() == ".tmp") return false;
        }
        return true;
    };
    const fs::path link = dir / "pref" / "vantrel-eeprom.bin";
    const fs::path kept = dir / "kept" / "settings.bin";

    struct Case {
        const char* name;
        std::vector<std::pair<fs::path, fs::path>> links;  // link -> where it points, made in order
        bool target_exists;
    };
    // A relative target is resolved from the folder of the link that holds it: ../kept starts at
    // pref, and settings.bin, reached through hop, lies in kept.
    const Case cases[] = {
        {"relative link", {{link, "../kept/settings.bin"}}, true},
        {"chain of an absolute and a relative link",
         {{link, dir / "kept" / "hop"}, {dir / "kept" / "hop", "settings.bin"}},
         true},
        {"link to a file not made yet", {{link, kept}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // create_symlink throws if the name is taken, so each case starts with empty folders.
        fs::remove_all(dir / "pref");
        fs::remove_all(dir / "kept");
        fs::create_directories(dir / "pref");
        fs::create_directories(dir / "kept");
        if (c.target_exists) write_file(kept, 128, 0xEE);
        for (const auto& [from, to] : c.links) fs::create_symlink(to, from);
        eeprom_save(m, link.c_str());
        // Replacing the file under the link's own name would turn the link into a regular file.
        EXPECT_TRUE(fs::is_symlink(link));
        std::vector<char> got = bytes_of(kept);
        ASSERT_EQ(got.size(), kEepromBytes);
        EXPECT_EQ(static_cast<uint8_t>(got[5]), 0x85);
        EXPECT_TRUE(no_temporaries());
    }

    // A failed write through a link keeps the target (here a folder of that
    // name) and the link, and leaves no temporary in either folder.
    fs::remove_all(dir / "pref");
    fs::remove_all(dir / "kept");
    fs::create_directories(dir / "pref");
    fs::create_directories(kept);
    fs::create_symlink(kept, link);
    eeprom_save(m, link.c_str());
    EXPECT_TRUE(fs::is_directory(kept));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(no_temporaries());

    // A chain that never ends writes nothing.
    fs::remove(link);
    fs::create_symlink("loop-b", dir / "pref" / "loop-a");
    fs::create_symlink("loop-a", dir / "pref" / "loop-b");
    eeprom_save(m, (dir / "pref" / "loop-a").c_str());
    EXPECT_TRUE(fs::is_symlink(dir / "pref" / "loop-a"));
    EXPECT_TRUE(no_temporaries());
    fs::remove_all(dir);
}

TEST_F(Eeprom, AFailedSaveIsToldOnceAndARetryThatWorksSaysSo) {
    namespace fs = std::filesystem;
    auto dir = temp_dir();
    const fs::path path = dir / "later" / "vantrel-eeprom.bin";
    char* text = nullptr;
    size_t size = 0;
    // The text and size are valid only once the stream is flushed or closed, so it is closed
    // before they are read, and the buffer is freed by hand.
    FILE* err = open_memstream(&text, &size);
    EepromFile file;
    eeprom_file_open(&file, m, path.c_str(), "vantrel", err);
    ewen();
    write_word(3, 0x1234);
    // The folder does not exist yet: both attempts fail, one line says so.
    EXPECT_FALSE(eeprom_file_frame_end(&file, m));
    // A changed value gives the next frame end new settings to save, so the failure is met twice.
    write_word(3, 0x5678);
    EXPECT_FALSE(eeprom_file_frame_end(&file, m));
    fs::create_directories(path.parent_path());
    // Closing tries the save again, now that the folder exists, and reports to err, so it must
    // come before fclose.
    EXPECT_TRUE(eeprom_file_close(&file, m)) << "the last settings are kept after all";
    std::fclose(err);
    const std::string said(text, size);
    std::free(text);
    const std::string failed = "vantrel: cannot save settings to " + path.string() + ": No such file or directory\n";
    const size_t first = said.find(failed);
    EXPECT_NE(first, std::string::npos) << said;
    // Searching on from just past the first hit shows that the line was printed once.
    EXPECT_EQ(said.find(failed, first + 1), std::string::npos) << said;
    EXPECT_NE(said.find("vantrel: settings saved to " + path.string() + " after all\n"), std::string::npos) << said;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), kEepromBytes);
    // Byte 6 is the high byte of word 3, so 0x56 shows that the latest write was saved, not the
    // first.
    EXPECT_EQ(static_cast<uint8_t>(bytes[6]), 0x56);
    fs::remove_all(dir);
}

}  // namespace
