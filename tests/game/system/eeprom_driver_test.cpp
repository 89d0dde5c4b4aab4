// The EEPROM block driver against the board's EEPROM device: write-back and
// read of the settings block, the sum word, failures, one-word reads, the
// counter, the bounded read of a stored length, and the boot's settings
// load with its forced service hold.
#include "game/system/boot.routines.h"
#include "game/system/eeprom_driver.routines.h"
#include "game/system/system_records.h"
#include "runtime/eeprom.h"
#include "tests/game/system/system_fixture.h"

namespace {

using namespace game;

// Drives the block driver through its register interface and compares its results with the bytes
// held by the emulated chip.
class EepromDriver : public system_test::SystemTest {
protected:
    // Runs one driver call and returns the status it leaves in the low byte of D0, 0 for success
    // and 0xFF for failure. The pattern 0x123456 above the op byte has to survive, which shows
    // that the driver writes D0 as a byte, and A0 must come back unchanged.
    uint8_t transfer(uint8_t op, uint32_t length, uint32_t buffer = ram_eeprom_image) {
        m68k_regs.d[0] = 0x12345600u | op;
        m68k_regs.d[1] = length;
        m68k_regs.a[0] = buffer;
        EXPECT_TRUE(run_routine(&game::eeprom_block_transfer));
        EXPECT_EQ(m68k_regs.a[0], buffer) << "registers kept";
        EXPECT_EQ(m68k_regs.d[0] >> 8, 0x123456u);
        return static_cast<uint8_t>(m68k_regs.d[0]);
    }
};

TEST_F(EepromDriver, WriteBackThenReadReturnsTheBlockAndItsSum) {
    const std::vector<uint8_t> block = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0x01, 0x02, 0x03, 0x04};
    set_bytes(ram_eeprom_image, block);
    EXPECT_EQ(transfer(0, 12), 0);
    // Word 0 holds the length in bytes and word 1 the sum of the data words, while the data itself
    // starts at word 4.
    EXPECT_EQ(eeprom_word(0), 12);
    // The six words add up to 0x1E65E, and the cast keeps the low 16 bits, 0xE65E.
    EXPECT_EQ(eeprom_word(1), static_cast<uint16_t>(0x1234 + 0x5678 + 0x9ABC + 0xDEF0 + 0x0102 + 0x0304));
    EXPECT_EQ(eeprom_word(4), 0x1234);
    EXPECT_EQ(ram16(ram_eeprom_port) & 0xC000, 0xC000);
    // Without this clear the comparison after the read would pass on the bytes left over from the
    // write.
    set_fill(ram_eeprom_image, ram_eeprom_image + 12, 0);
    EXPECT_EQ(transfer(1, 12), 0);
    EXPECT_EQ(ram_bytes(ram_eeprom_image, 12), block);
    EXPECT_EQ(m68k_get_sr() & 0x0700, 0x0000) << "SR restored";
}

TEST_F(EepromDriver, FailuresLeaveStatusFF) {
    struct Case {
        const char* what;
        uint8_t op;
        uint32_t length, buffer;
        bool blank_chip;
    };
    const Case cases[] = {
        {"blank chip, sum differs", 1, 12, ram_eeprom_image, true},
        {"length above 120", 1, 121, ram_eeprom_image, false},
        {"odd buffer", 1, 12, ram_eeprom_image + 1, false},
        {"write of length 0", 0, 0, ram_eeprom_image, false},
    };
    for (const Case& c : cases) {
        fresh_machine();
        // With every word 0xFFFF the stored sum is 0xFFFF, but six such words add up to 0xFFFA, so
        // the read has to fail.
        if (c.blank_chip) std::memset(m->eeprom_data, 0xFF, kEepromBytes);
        else load_eeprom();
        // Taken after the chip is filled, so that the last comparison shows that a failed call
        // left its contents alone.
        const std::vector<uint8_t> chip(m->eeprom_data, m->eeprom_data + kEepromBytes);
        EXPECT_EQ(transfer(c.op, c.length, c.buffer), 0xFF) << c.what;
        EXPECT_EQ(ram8(ram_eeprom_status), 0xFF) << c.what;
        EXPECT_EQ(std::vector<uint8_t>(m->eeprom_data, m->eeprom_data + kEepromBytes), chip) << c.what;
    }
}

TEST_F(EepromDriver, OddLengthWordReadAndCounter) {
    load_eeprom();
    m->eeprom_data[8] = 0xAB;                                            // word 4 = 0xAB02
    // Byte 2 is the high byte of the sum word. Adding 0xAB there equals adding 0xAB00 to the sum,
    // and a carry out of the byte is dropped just as in a 16-bit sum. This holds as long as the
    // high byte of word 4 was 0 before.
    m->eeprom_data[2] = static_cast<uint8_t>(m->eeprom_data[2] + 0xAB);  // keep the sum right
    set_fill(ram_eeprom_image, ram_eeprom_image + 12, 0x77);
    EXPECT_EQ(transfer(1, 11), 0);
    EXPECT_EQ(ram8(ram_eeprom_image + 10), 0x00) << "the high byte of the sixth word";
    EXPECT_EQ(ram8(ram_eeprom_image + 11), 0x77) << "11 bytes stored";
    // Op 3 returns one word in D7. 0x41 is 65, past the last word 63, and the expected result is
    // word 65 - 64 = 1.
    m68k_regs.d[1] = 0x41;
    m68k_regs.d[0] = 3;
    // The set upper half shows that the result replaces just the low word of D7.
    m68k_regs.d[7] = 0xFFFF0000;
    ASSERT_TRUE(run_routine(&game::eeprom_block_transfer));
    EXPECT_EQ(m68k_regs.d[7], 0xFFFF0000u | eeprom_word(1)) << "word 1";
    // Bytes 4 and 5 are word 2, the counter. Op 2 adds one to it, so 0xFFFF becomes 0, and the
    // length of 0 is no error here.
    m->eeprom_data[4] = m->eeprom_data[5] = 0xFF;
    EXPECT_EQ(transfer(2, 0), 0);
    EXPECT_EQ(eeprom_word(2), 0) << "the counter wraps";
}

// A read of length 0 takes the length stored in word 0; a stored length past
// the block is kept within it, so the read never runs past word 63 (where a
// READ would be an ERASE).
TEST_F(EepromDriver, StoredLengthIsBoundedByTheBlock) {
    load_eeprom();
    // The stored length becomes 0x7FFE, or 32766 bytes, far more than the 120 bytes of the block.
    m->eeprom_data[0] = 0x7F;
    m->eeprom_data[1] = 0xFE;
    // The chip must accept erases here, otherwise a stray one would leave no trace for the
    // comparison below.
    m->eeprom.write_disabled = 0;
    const std::vector<uint8_t> chip(m->eeprom_data, m->eeprom_data + kEepromBytes);
    set_fill(0x104000, 0x104100, 0x55);
    EXPECT_EQ(transfer(1, 0, 0x104000), 0) << "the 60 words of the block and their sum";
    EXPECT_EQ(std::vector<uint8_t>(m->eeprom_data, m->eeprom_data + kEepromBytes), chip) << "nothing erased";
    EXPECT_EQ(ram16(0x104000), synthetic::kSettingsWord);
    // Byte offset 118 is data word 59, and as the data starts at word 4 this is chip word 4 + 59 =
    // 63.
    EXPECT_EQ(ram16(0x104000 + 118), eeprom_word(63));
    EXPECT_EQ(ram16(0x104000 + 120), 0x5555) << "nothing stored past the block";
}

TEST_F(EepromDriver, SettingsLoad) {
    struct Case {
        bool valid;
        uint16_t settings;
        uint16_t hold, flip;
    };
    // Bit 1 of the settings decides the flip word: 0x0502 has it set and gives 0, 0x0500 has it
    // clear and gives 0xFF00. A bad sum forces the hold of 30.
    for (const Case& c : {Case{true, 0x0502, 0, 0x0000}, Case{true, 0x0500, 0, 0xFF00}, Case{false, 0, 30, 0xFF00}}) {
        fresh_machine();
        std::vector<uint8_t> image = synthetic::eeprom_image();
        image[8] = static_cast<uint8_t>(c.settings >> 8);
        image[9] = static_cast<uint8_t>(c.settings);
        // The settings word alone serves as the sum, which is right only while the other summed
        // words add up to 0. Adding 1 makes it wrong.
        const uint16_t sum = static_cast<uint16_t>(c.settings + (c.valid ? 0 : 1));
        image[2] = static_cast<uint8_t>(sum >> 8);
        image[3] = static_cast<uint8_t>(sum);
        load_eeprom(image);
        ASSERT_TRUE(run_routine(&game::settings_load));
        EXPECT_EQ(ram16(ram_service_hold), c.hold);
        EXPECT_EQ(ram16(ram_flip), c.flip);
        EXPECT_EQ(ram16(ram_settings_a), c.settings & 0xFF);
        EXPECT_EQ(ram16(ram_settings_b), c.settings >> 8);
    }
}

}  // namespace
