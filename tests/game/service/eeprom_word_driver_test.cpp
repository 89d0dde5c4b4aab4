// The word-level EEPROM driver against the board's EEPROM device: a word
// read, a run of words from address 0, the word write, the address mask and
// the count clamp that keep a READ from turning into an ERASE, and the
// registers and SR it restores.
#include "game/service/eeprom_word_driver.routines.h"
#include "game/service/service_records.h"
#include "tests/game/service/service_fixture.h"

namespace {

using namespace game;

class EepromWordDriver : public service_test::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        for (int w = 0; w < 64; ++w) {
            m->eeprom_data[2 * w] = static_cast<uint8_t>(0xA0 + w);
            m->eeprom_data[2 * w + 1] = static_cast<uint8_t>(0x50 + w);
        }
        std::memcpy(original, m->eeprom_data, sizeof original);
    }
    static uint16_t stored(int w) { return static_cast<uint16_t>((0xA0 + w) << 8 | (0x50 + w)); }
    // What the driver receives for word w: it samples after raising the
    // clock, one edge after the dummy bit's, so it gets bits 14-0 of the
    // word and the idle 1 behind them.
    static uint16_t received(int w) { return static_cast<uint16_t>(stored(w) << 1 | 1); }
    bool device_unchanged() const { return std::memcmp(original, m->eeprom_data, sizeof original) == 0; }
    // Enables writes on the device the way the driver's write does (EWEN).
    void enable_writes() {
        m68k_regs.d[0] = 0;
        m68k_regs.a[0] = 0x104000;
        run_routine(&game::eeprom_word_write);
    }
    uint8_t original[kEepromBytes];
};

TEST_F(EepromWordDriver, ReadsTheBitsAfterTheDummyBitAndKeepsRegistersAndSr) {
    fill_registers();
    m68k_regs.d[4] = 0x00000007;
    m68k_regs.d[5] = 0;
    m68k_regs.a[0] = 0x104000;
    m68k_regs.sr_system = 0x2000;
    const fixture::Regs before = snapshot();
    run_routine(&game::eeprom_word_read);
    fixture::expect_kept(before);
    EXPECT_EQ(m68k_get_sr() & 0xFF00, 0x2000);
    EXPECT_EQ(ram16(0x104000), received(7));
    // Kept as the driver does it: the receiver rotates D5 in place and ORs
    // the bits in, so what D5 held comes back ORed into the word.
    m68k_regs.d[5] = 0x0000F000;
    run_routine(&game::eeprom_word_read);
    EXPECT_EQ(ram16(0x104000), received(7) | 0xF000);
    EXPECT_TRUE(device_unchanged());
    EXPECT_EQ(m->eeprom.chip_select, 0) << "every operation ends with chip select low";
}

TEST_F(EepromWordDriver, AddressesAreMaskedSoAReadNeverErases) {
    enable_writes();
    ASSERT_EQ(m->eeprom.write_disabled, 0);
    for (uint32_t address : {0x45u, 0x7Fu, 0xC5u, 0xFFu}) {
        m68k_regs.d[4] = address;
        m68k_regs.d[5] = 0;
        m68k_regs.a[0] = 0x104000;
        run_routine(&game::eeprom_word_read);
        EXPECT_EQ(ram16(0x104000), received(static_cast<int>(address & 0x3F))) << address;
        EXPECT_TRUE(device_unchanged()) << "address " << address << " stays a READ";
    }
}

TEST_F(EepromWordDriver, RunsOfWordsFromAddressZeroWithTheCountClamped) {
    struct Case {
        uint16_t bytes;
        int words;
    };
    enable_writes();
    for (const Case& c :
         {Case{2, 1}, Case{12, 6}, Case{128, 64}, Case{200, 64}, Case{0xFFFE, 64}, Case{1, 0}, Case{0, 0}}) {
        set_fill(0x104000, 0x104200, 0xEE);
        m68k_regs.d[1] = c.bytes;
        m68k_regs.d[5] = 0;
        m68k_regs.a[0] = 0x104000;
        run_routine(&game::eeprom_words_read);
        // Each word comes ORed with the ones before it (D5 is never cleared).
        uint16_t acc = 0;
        for (int w = 0; w < c.words; ++w) {
            acc = static_cast<uint16_t>(acc | received(w));
            ASSERT_EQ(ram16(0x104000 + 2 * w), acc) << c.bytes << " word " << w;
        }
        EXPECT_EQ(ram16(0x104000 + 2 * c.words), 0xEEEE) << c.bytes << ": nothing past the words read";
        EXPECT_TRUE(device_unchanged()) << c.bytes << ": no READ ran into the ERASE opcode";
    }
}

TEST_F(EepromWordDriver, TheWordWriteSendsItsCommandsWithoutDroppingChipSelect) {
    // EWEN, then WRITE and the data with chip select held high throughout:
    // the device takes no new command before chip select drops, so the
    // write stores nothing. Kept as the driver does it (nothing calls it).
    set16(0x104000, 0x1234);
    fill_registers();
    m68k_regs.d[0] = 5;
    m68k_regs.a[0] = 0x104000;
    const fixture::Regs before = snapshot();
    fixture::BusRecorder rec;
    run_routine(&game::eeprom_word_write);
    fixture::expect_kept(before);
    EXPECT_TRUE(device_unchanged());
    EXPECT_EQ(m->eeprom.write_disabled, 0) << "the EWEN was taken";
    int latch_writes = 0;
    for (const auto& w : rec.writes()) latch_writes += w.address == 0xE00000;
    EXPECT_EQ(latch_writes, 1 + 20 + 1 + 20 + 2 + 32 + 1) << "both commands, one clock and 16 data bits, the end";
}

}  // namespace
