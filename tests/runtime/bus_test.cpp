// The memory map: regions, byte lanes, dirty flags, ports and bad accesses.
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/bus.h"
#include "tests/support/fixture.h"

namespace {

using fixture::MachineTest;

class Bus : public MachineTest {
protected:
    // Runs after a failed assertion too, so the bus reporting that one test switches on does not
    // leak into the next.
    void TearDown() override {
        unsetenv("VANTREL_DEBUG_BUS");
        MachineTest::TearDown();
    }
    // Called before a write under test, so that a flag found set afterwards comes from that write
    // alone.
    void clear_dirty() {
        for (auto& d : m->layer_dirty) d = 0;
        m->palette_dirty = 0;
    }
};

TEST_F(Bus, ByteAndLongAccessesKeepBigEndianOrder) {
    m68k_write8(0x100001, 0x5A);
    // The odd address is the low half of its word; the high half is still 0, which gives 0x005A.
    EXPECT_EQ(m68k_read16(0x100000), 0x005A);
    m68k_write8(0x100000, 0x5A);
    EXPECT_EQ(m68k_read16(0x100000), 0x5A5A);
    m68k_write32(0x100010, 0x12345678);
    EXPECT_EQ(m68k_read32(0x100010), 0x12345678u);
    // The most significant byte has the lowest address: 0x12345678 at offset 0x10 is stored as 12
    // 34 56 78, so offset 0x13 holds 0x78.
    EXPECT_EQ(m->work_ram[0x10], 0x12);
    EXPECT_EQ(m->work_ram[0x13], 0x78);
    EXPECT_EQ(m68k_read8(0x100011), 0x34);
    // Bits 24-31 of the address are ignored.
    EXPECT_EQ(m68k_read32(0xFF100010), 0x12345678u);
}

TEST_F(Bus, EveryRegionReadsBackWhatWasWritten) {
    struct Case {
        uint32_t address;
        const char* region;
    };
    const Case cases[] = {
        {0x10FFFE, "work RAM end"},   {0x400000, "sprite RAM"},       {0x40FFFE, "sprite RAM end"},
        {0x500000, "layer 0 VRAM"},   {0x607FFE, "layer 1 VRAM end"}, {0x700100, "layer 2 VRAM"},
        {0x900004, "layer 0 word 2"}, {0xA00002, "layer 1 word 1"},   {0xB00000, "layer 2 word 0"},
        {0xC00000, "palette"},        {0xC0FFFE, "palette end"},
    };
    for (const Case& c : cases) {
        m68k_write16(c.address, 0xBEEF);
        EXPECT_EQ(m68k_read16(c.address), 0xBEEF) << c.region;
    }
    // The array index is the byte offset halved: 0x900004 is offset 4, word 2 of layer 0.
    EXPECT_EQ(m->layer_ctrl[0][2], 0xBEEF);
    // Offset 0xFFFE halved is 0x7FFF, the last palette entry.
    EXPECT_EQ(m->palette_ram[0x7FFF], 0xBEEF);
    EXPECT_EQ(m->bad_reads + m->bad_writes, 0u);
}

TEST_F(Bus, RomIsReadOnlyAndSilent) {
    rom_word(0x00FFFE, 0x1234);
    // The write is dropped without being counted, unlike a write outside the map.
    m68k_write16(0x00FFFE, 0xFFFF);
    EXPECT_EQ(m68k_read16(0x00FFFE), 0x1234);
    EXPECT_EQ(m68k_read16(0x00FFFF), 0x1234) << "odd addresses read their word";
    EXPECT_EQ(m->bad_writes, 0u);
}

TEST_F(Bus, RomReadsWithoutARomGiveZero) {
    std::free(m->rom);
    // Cleared right after the free; otherwise the reads below would go to released memory.
    m->rom = nullptr;
    EXPECT_EQ(m68k_read32(0x000000), 0u);
    EXPECT_EQ(m->bad_reads, 0u);
}

TEST_F(Bus, OutsideTheMapIsCountedAndReported) {
    EXPECT_EQ(m68k_read16(0x110000), 0);
    EXPECT_EQ(m->bad_reads, 1u);
    EXPECT_EQ(m->last_bad_address, 0x110000u);
    m68k_write16(0xD00000, 1);  // input ports are read-only
    m68k_write16(0xE00002, 1);
    EXPECT_EQ(m->bad_writes, 2u);
    EXPECT_EQ(m->last_bad_address, 0xE00002u);
    m68k_read16(0x508000);  // past the 32 KB of VRAM
    EXPECT_EQ(m->bad_reads, 2u);

    // With this variable in the environment, bad accesses also print a line each. It is set only
    // now, after the accesses whose counters were checked above.
    setenv("VANTREL_DEBUG_BUS", "", 1);
    // The report shows the low 24 bits of the pc, 012345, but all eight digits of the stack
    // pointer.
    m68k_regs.pc = 0xFF012345;
    m68k_regs.a[7] = 0x0010EFFC;
    testing::internal::CaptureStderr();
    m68k_read16(0x200000);
    m68k_write16(0xF00000, 0xABCD);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "bad read  200000 pc=012345 sp=0010EFFC\n"
              "bad write F00000=ABCD pc=012345 sp=0010EFFC\n");
}

// The word just past work RAM, which a pop from the stack top reads, is
// counted apart from the other bad reads: a 32-bit read ending there counts
// too, its neighbours and writes there do not.
TEST_F(Bus, ReadsOfTheWordPastWorkRamAreCountedApart) {
    m68k_read16(0x110000);
    // The first half, 0x10FFFE, is still work RAM and the second half is 0x110000, so this long
    // read adds one bad read and not two.
    m68k_read32(0x10FFFE);
    // A byte read of the odd address belongs to the same word and counts as well.
    m68k_read8(0x110001);
    EXPECT_EQ(m->bad_reads, 3u);
    EXPECT_EQ(m->bad_reads_past_work_ram, 3u);
    // The next word up and the far address raise the general count from 3 to 5 but leave the
    // separate one at 3.
    m68k_read16(0x110002);
    m68k_read16(0x200000);
    m68k_write16(0x110000, 1);
    EXPECT_EQ(m->bad_reads, 5u);
    EXPECT_EQ(m->bad_writes, 1u);
    EXPECT_EQ(m->bad_reads_past_work_ram, 3u);
}

TEST_F(Bus, VideoRegisterRangeAndSilentRanges) {
    m68k_write16(0x800004, 0xFFFF);
    EXPECT_EQ(m->video_regs[2], 0xFFFF);
    m->vblank_flag = 1;
    m68k_write8(0x80007F, 0x12);
    // Offset 0x7F is the low byte of word 63, the last register checked here, so 0x12 lands in the
    // low half.
    EXPECT_EQ(m->video_regs[63], 0x0012);
    EXPECT_EQ(m->vblank_flag, 1) << "writing 0x800004 does not acknowledge";
    // From 0x800080 to 0x800FFE writes are swallowed and reads give 0, neither being counted;
    // 0x801000 is the first bad address.
    m68k_write16(0x800080, 1);
    m68k_write16(0x800FFE, 1);
    EXPECT_EQ(m68k_read16(0x800008), 0);
    EXPECT_EQ(m68k_read16(0x800FFE), 0);
    EXPECT_EQ(m->bad_reads + m->bad_writes, 0u);
    m68k_read16(0x801000);
    EXPECT_EQ(m->bad_reads, 1u);
}

// Bits 0 and 2 of the word at 0x800000 are set while the vblank flag is clear, and bit 1 follows
// the sound flag: no vblank with sound gives 7, vblank with sound gives 2. The words at offsets 2
// and 6 show only the low two bits, so 7 becomes 3 and 5 becomes 1.
TEST_F(Bus, InterruptCauseWord) {
    struct Case {
        uint8_t vblank;
        uint8_t sound;
        uint16_t at0, at2, at6;
    };
    const Case cases[] = {
        {1, 0, 0x0000, 0x0000, 0x0000},
        {0, 1, 0x0007, 0x0003, 0x0003},
        {0, 0, 0x0005, 0x0001, 0x0001},
        {1, 1, 0x0002, 0x0002, 0x0002},
    };
    for (const Case& c : cases) {
        m->vblank_flag = c.vblank;
        m->sound_irq_flag = c.sound;
        EXPECT_EQ(m68k_read16(0x800000), c.at0);
        EXPECT_EQ(m68k_read8(0x800001), c.at0 & 0xFF);
        EXPECT_EQ(m68k_read16(0x800002), c.at2);
        EXPECT_EQ(m68k_read16(0x800006), c.at6);
        EXPECT_EQ(m->vblank_flag, c.vblank) << "only 0x800004 acknowledges";
    }
    m->vblank_flag = 1;
    m->sound_irq_flag = 0;
    // Reading 0x800004 returns the word first and clears the vblank flag second. This read
    // therefore still gives 0, and the next one at 0x800000 sees both flags clear and gives 5.
    EXPECT_EQ(m68k_read16(0x800004), 0x0000) << "the value before the acknowledge";
    EXPECT_EQ(m->vblank_flag, 0);
    EXPECT_EQ(m68k_read16(0x800000), 0x0005);
}

TEST_F(Bus, InputPortsReadInvertedWithTheEepromLine) {
    m->input_p1 = 0x0081;
    m->input_p2 = 0;
    // Set input bits read as 0: 0x0081 inverted is 0xFF7E.
    EXPECT_EQ(m68k_read16(0xD00000), 0xFF7E);
    EXPECT_EQ(m68k_read8(0xD00001), 0x7E);
    EXPECT_EQ(m68k_read16(0xD00002), 0xFFFF) << "bit 11 is the idle EEPROM's 1";
    m->input_p2 = 0x0800;  // the player bit 11 never shows
    EXPECT_EQ(m68k_read16(0xD00002), 0xFFFF);
    // While the EEPROM is in its reading state with a data word of 0, its line is low and bit 11
    // drops out: 0xFFFF without 0x0800 is 0xF7FF.
    m->eeprom.state = kEepromReading;
    m->eeprom.data_word = 0;
    EXPECT_EQ(m68k_read16(0xD00002), 0xF7FF);
}

TEST_F(Bus, EepromControlGetsTheByteOfTheWrittenLane) {
    struct Case {
        bool word;
        uint32_t address;
        uint32_t value;
    };
    // Each write raises chip select (0x02 in the control byte); a rise from 0
    // restarts the protocol at "waiting for the start bit".
    const Case cases[] = {{true, 0xE00000, 0x0E00}, {false, 0xE00001, 0x0E}, {false, 0xE00000, 0x0E}};
    for (const Case& c : cases) {
        // Each case leaves chip select at 1, so without a reset the next write would bring no rise
        // and prove nothing.
        eeprom_reset(m);
        if (c.word) m68k_write16(c.address, c.value);
        else m68k_write8(c.address, c.value);
        EXPECT_EQ(m->eeprom.chip_select, 1u) << std::hex << c.address;
        EXPECT_EQ(m->eeprom.last_clock, 1u);
        EXPECT_EQ(m->eeprom.state, kEepromCommand) << "data 1 on the first rising edge is the start bit";
    }
    EXPECT_EQ(m->bad_writes, 0u);
}

// A VRAM write marks its own layer. Among the control words it is word 1 that marks the layer, as
// 0xA00002 shows for layer 1, while words 0 and 2 mark none. The odd addresses check that a byte
// write does the same.
TEST_F(Bus, DirtyFlags) {
    struct Case {
        uint32_t address;
        int layer;  // -1: none
        bool palette;
    };
    const Case cases[] = {
        {0x600002, 1, false}, {0xA00002, 1, false},  {0xA00000, -1, false}, {0xA00004, -1, false},
        {0x500000, 0, false}, {0x907FFE, -1, false}, {0xB00003, 2, false},  {0xC00010, -1, true},
    };
    for (const Case& c : cases) {
        clear_dirty();
        if (c.address & 1) m68k_write8(c.address, 0x23);
        else m68k_write16(c.address, 0x0123);
        // All layers are checked, so a write that marks a neighbour too is caught; with -1 no
        // index matches and every flag must stay 0.
        for (int l = 0; l < kLayers; ++l) EXPECT_EQ(m->layer_dirty[l], l == c.layer ? 1 : 0) << std::hex << c.address;
        EXPECT_EQ(m->palette_dirty, c.palette ? 1 : 0) << std::hex << c.address;
    }
}

// A byte write replaces its own half and keeps the other: 0x1234 becomes 0xAB34 and then 0xABCD.
TEST_F(Bus, RegisterBytesMergeIntoTheirWord) {
    m68k_write16(0xC00002, 0x1234);
    m68k_write8(0xC00002, 0xAB);
    EXPECT_EQ(m->palette_ram[1], 0xAB34);
    m68k_write8(0xC00003, 0xCD);
    EXPECT_EQ(m->palette_ram[1], 0xABCD);
    m68k_write8(0x900001, 0x77);
    EXPECT_EQ(m->layer_ctrl[0][0], 0x0077);
}

TEST_F(Bus, NoMachineReadsZeroAndDropsWrites) {
    // The pointer has to be put back before the test ends. Only EXPECT checks stand in between,
    // and those do not leave the function when they fail.
    Machine* saved = current_machine;
    current_machine = nullptr;
    EXPECT_EQ(m68k_read32(0x100000), 0u);
    m68k_write16(0x100000, 0x1234);
    current_machine = saved;
    EXPECT_EQ(ram16(0x100000), 0);
    EXPECT_EQ(m->bad_reads + m->bad_writes, 0u);
}

TEST_F(Bus, LongAccessesAreTwoWordAccessesHighFirst) {
    fixture::BusRecorder rec;
    m68k_write32(0x100100, 0xAABBCCDD);
    m68k_read32(0x100100);
    // The low lane alone is written, so of 0x1122 and 0x3344 only 0x22 and 0x44 reach RAM; the
    // bytes above them stay 0, as the read that follows shows.
    bus_write32_lanes(0x100200, 0x11223344, kLaneLow);
    bus_read32(0x100200);
    using fixture::read_of;
    using fixture::write_of;
    std::vector<fixture::BusAccess> expected = {
        write_of(0x100100, 0xAABB),
        write_of(0x100102, 0xCCDD),
        read_of(0x100100, 0xAABB),
        read_of(0x100102, 0xCCDD),
        write_of(0x100200, 0x1122, kLaneLow),
        write_of(0x100202, 0x3344, kLaneLow),
        read_of(0x100200, 0x0022),
        read_of(0x100202, 0x0044),
    };
    // The order counts as much as the values: in each long access the word at the lower address
    // comes first.
    EXPECT_EQ(rec.accesses(), expected);
}

}  // namespace
