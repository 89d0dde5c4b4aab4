// The boot step by step: RAM, sprite RAM and tile maps cleared, settings,
// layers and video set up, the ROM sums, the sound chip, and the message
// wait of up to 361 frames ended by any input or by the test mode.
#include "game/system/boot.routines.h"
#include "game/system/system_records.h"
#include "tests/game/system/system_fixture.h"

namespace {

using namespace game;

class BootSequence : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        load_eeprom();
        waits = 0;
        input_from = -1;
        stand_in(0x04F35E, [this] {  // wait_vblank: count, and present the inputs
            ++waits;
            if (input_from >= 0 && waits >= input_from) poke16(ram_inputs2, 0x0020);
            k68::rts();
        });
        // clear_layers: called from main_loop_entry (return 0x0008EA) the
        // boot is over.
        stand_in(0x04F650, [this] {
            if (m68k_read32(m68k_regs.a[7]) == 0x0008EA) {
                entered = 1;
                m68k_regs.pc = 0x000002;
            } else {
                k68::rts();
            }
        });
        stand_in(0x04773E, [this] {
            entered = 2;
            m68k_regs.pc = 0x000002;
        });  // test_mode_menu
        entered = 0;
        // The message printers write sprite entries of their own; the boot's
        // clears are checked without them.
        for (uint32_t printer : {0x04FC8Cu, 0x04FCD6u, 0x04FD6Au}) stand_in(printer, [] { k68::rts(); });
    }
    void boot() {
        m68k_regs.a[7] = 0x10F000;
        run_at(0x00595A);
        EXPECT_EQ(m68k_regs.pc, 0x000002u);
    }
    int waits = 0;
    int input_from = -1;
    int entered = 0;
};

TEST_F(BootSequence, ClearsSetsUpAndWaitsThreeHundredSixtyOneFrames) {
    set_fill(0x100000, 0x110000, 0xAA);
    for (uint32_t map : {0x500000u, 0x600000u, 0x700000u}) {
        for (uint32_t i = 0; i < 0x8000; ++i) m->layer_vram[(map >> 20) - 5][i] = 0x55;
    }
    std::memset(m->sprite_ram, 0x33, sizeof m->sprite_ram);
    boot();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(waits, 361);
    EXPECT_EQ(ram32(ram_ram_check_addr), 0u);
    EXPECT_EQ(ram16(ram_rom_check_error), 0);
    EXPECT_EQ(ram16(0x100010), 0) << "work RAM cleared";
    const uint16_t entry[8] = {0x5800, 0x5800, 0, 0, 0x0100, 0x0100, 0x0101, 0};
    for (uint32_t e = 0; e < 4096; e += 511) {
        for (int w = 0; w < 8; ++w)
            ASSERT_EQ(m->sprite_ram[16 * e + 2 * w] << 8 | m->sprite_ram[16 * e + 2 * w + 1], entry[w]);
    }
    for (int layer = 0; layer < 3; ++layer) {
        EXPECT_EQ(m->layer_vram[layer][0x4000], 0);
        EXPECT_EQ(m->layer_vram[layer][0x7FFF], 0);
        EXPECT_EQ(m->layer_vram[layer][0x0FFF + 0x1000], 0x55)
            << "the lower half is the boot's business only in its map";
        EXPECT_EQ(m->layer_ctrl[layer][2], 1);
    }
    EXPECT_EQ(ram16(ram_settings_a), synthetic::kSettingsWord);
    EXPECT_EQ(ram16(ram_flip), 0);
    EXPECT_EQ(ram32(ram_layer_offset_table), rom_layer_offsets_normal);
    EXPECT_EQ(m->video_regs[0], 0x81BD);
    EXPECT_EQ(m->video_regs[1], 0x80F0);
    EXPECT_EQ(ram32(ram_sprite_list_start), 0x404000u);
    EXPECT_EQ(ram16(ram_out_latch), 0xC000) << "coin system set up";
    EXPECT_EQ(m68k_get_sr() & 0x0700, 0);
}

TEST_F(BootSequence, AnyInputEndsTheMessageWait) {
    input_from = 1;
    boot();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(waits, 1);
}

TEST_F(BootSequence, FailedSettingsReadEntersTheTestModeWithoutMessages) {
    m->eeprom_data[3] ^= 1;  // the sum word no longer matches
    boot();
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(ram16(ram_service_hold), 30);
}

TEST_F(BootSequence, FlippedScreenAndRomSums) {
    std::vector<uint8_t> image = synthetic::eeprom_image();
    image[9] = 0x00;  // settings bit 1 clear: flipped
    image[3] = 0x00;
    load_eeprom(image);
    m->rom[0x0E5555] ^= 0x01;  // any one byte
    boot();
    EXPECT_EQ(ram16(ram_flip), 0xFF00);
    EXPECT_EQ(m->video_regs[0], 0x0182);
    EXPECT_EQ(m->video_regs[1], 0x0001);
    EXPECT_EQ(ram32(ram_layer_offset_table), rom_layer_offsets_flipped);
    EXPECT_EQ(ram16(ram_rom_check_error), 1);
}

}  // namespace
