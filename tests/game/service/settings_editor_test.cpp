// The settings editor: every item edited and saved through the block
// driver into the EEPROM device and booted with; the stick's repeat, the
// two-bit cycle, button 2 and the second coin set's texts; the save that
// does not look at the write's status.
#include "game/service/service_records.h"
#include "game/service/settings_editor.routines.h"
#include "tests/game/service/service_fixture.h"

namespace {

using namespace game;

constexpr uint16_t kUp = 0x01, kDown = 0x02, kButton1 = 0x10, kButton2 = 0x20;

class SettingsEditor : public service_test::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        load_eeprom();
        script_frames();
    }
    // Player 1's held word per editor frame (frame 1 is the first loop
    // frame); from frame `leave_at` on the service rule is met.
    void run_editor(std::vector<uint16_t> held, int leave_at = -1) {
        on_game_frame = [this, held, leave_at](int f) {
            poke16(ram_inputs1, f >= 1 && f <= static_cast<int>(held.size()) ? held[f - 1] : 0);
            if (leave_at > 0 && f >= leave_at) set16(ram_service_hold, 15);
        };
        if (leave_at < 0) {
            const int stop = static_cast<int>(held.size()) + 1;
            stand_in(0x04771A, [this, stop] {  // service_release_check: end after the script
                if (game_frames >= stop) m68k_regs.pc = 0x000002;
                else {
                    k68::tst<k68::W>(0);
                    k68::rts();
                }
            });
        }
        run_at(0x047A36);
    }
    uint16_t item() const { return ram16(ram_settings_edit); }
    uint16_t word() const { return ram16(ram_settings_edit + settings_edit::word); }
};

TEST_F(SettingsEditor, EveryItemChangesAndIsSavedThroughTheBlockDriver) {
    set16(ram_eeprom_image, 0x0000);
    std::vector<uint16_t> held = {0};  // the latch starts set: button 1 let go first
    for (int i = 0; i < 10; ++i) held.insert(held.end(), {kButton1, 0, kDown, 0});
    record_messages();
    run_editor(held, 42);
    EXPECT_EQ(m68k_regs.pc, 0x00595Au) << "the exit jumps to the reset entry";
    EXPECT_EQ(game_frames, 42 + 61);
    // One-bit items set, two-bit items at 1: bits 0-3, 4, 6, 8, 10, 12, 15.
    EXPECT_EQ(ram16(ram_eeprom_image), 0x955F);
    EXPECT_EQ(ram8(ram_settings_a_low), 0x5F);
    EXPECT_EQ(ram8(ram_settings_b_low), 0x95);
    EXPECT_EQ(eeprom_word(0), 12);
    EXPECT_EQ(eeprom_word(1), 0x955F) << "the block's sum";
    EXPECT_EQ(eeprom_word(4), 0x955F);
    // The last frame's texts: the labels and each item's value text.
    const std::vector<uint32_t> last(messages.end() - 21, messages.end());
    EXPECT_EQ(last, (std::vector<uint32_t>{0x29, 0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x2B, 0x2D, 0x2F, 0x31, 0x32,
                                           0x35, 0x3C, 0x3F, 0x46, 0x49, 0x4C, 0x4F, 0x52, 0x55, 0x59}));
}

TEST_F(SettingsEditor, TheResetBootsWithTheSavedSettings) {
    set16(ram_eeprom_image, 0x0000);
    run_editor({0, kButton1, 0, kDown, 0, kDown, 0, kButton1}, 9);
    ASSERT_EQ(eeprom_word(4), 0x0005);
    // The boot from the reset entry: settings read from the device, no test
    // mode, and the message wait ended by an input.
    int entered_main = 0;
    stand_in(0x0008E4, [&] {
        ++entered_main;
        m68k_regs.pc = 0x000002;
    });
    on_game_frame = [this](int) { poke16(ram_inputs2, 0x0020); };
    run_at(0x00595A);
    EXPECT_EQ(entered_main, 1);
    EXPECT_EQ(ram8(ram_settings_a_low), 0x05);
    EXPECT_EQ(ram8(ram_settings_b_low), 0x00);
    EXPECT_EQ(ram16(ram_service_hold), 0);
}

TEST_F(SettingsEditor, TheStickMovesAtOnceThenEverySixteenFramesAndWraps) {
    struct Case {
        std::vector<uint16_t> held;
        uint16_t item;
    };
    const Case cases[] = {
        {{kUp}, 9},
        {std::vector<uint16_t>(16, kUp), 9},
        {std::vector<uint16_t>(17, kUp), 8},
        {std::vector<uint16_t>(33, kUp), 7},
        {{kDown, 0, kDown}, 2},
        {{kUp, 0, kDown}, 0},
        {{kUp | kDown}, 9},  // up wins
        {{0x04, 0x08}, 0},   // left and right do nothing
    };
    for (const Case& c : cases) {
        fresh_machine();
        game_frames = 0;
        puts.clear();
        record_puts();
        run_editor(c.held);
        EXPECT_EQ(item(), c.item) << c.held.size() << " frames of " << c.held[0];
        ASSERT_FALSE(puts.empty());
        EXPECT_EQ(puts.back(), (service_test::Put{uint16_t(0x4000 - 0x400 * c.item), 0x400, 0x3930, 0x14, 0x101}));
    }
}

TEST_F(SettingsEditor, TwoBitItemsCycleOncePerPressAndButtonTwoZeroes) {
    set16(ram_eeprom_image, 0x0000);
    // To item 4 (bits 4-5), then five presses: 1, 2, 3, 0, 1.
    std::vector<uint16_t> held = {kDown, 0, kDown, 0, kDown, 0, kDown, 0};
    for (int p = 0; p < 5; ++p) held.insert(held.end(), {kButton1, kButton1, kButton1, 0});
    run_editor(held);
    EXPECT_EQ(item(), 4);
    EXPECT_EQ(word(), 0x0010);
    // A latch left set from the menu: the first press does not act until
    // button 1 has been let go once.
    fresh_machine();
    game_frames = 0;
    set16(ram_eeprom_image, 0x0000);
    run_editor({kButton1, kButton1});
    EXPECT_EQ(word(), 0x0000);
    // Button 2 zeroes every frame; button 1 in the same frame edits the 0.
    fresh_machine();
    game_frames = 0;
    set16(ram_eeprom_image, 0xFFFF);
    run_editor({0, kButton2, kButton1 | kButton2});
    EXPECT_EQ(word(), 0x0001);
}

TEST_F(SettingsEditor, TheSecondCoinSetShowsItsOwnTexts) {
    set16(ram_eeprom_image, 0x00E0);  // item 4 = 2, item 5 = 3
    set16(ram_coin_set_index, 1);
    set16(0x0414E0, 0x0010);
    record_messages();
    run_editor({0});
    const std::vector<uint32_t> frame(messages.end() - 21, messages.end());
    EXPECT_EQ(frame[11], 0x34u + 4 + 2);
    EXPECT_EQ(frame[13], 0x3Eu + 4 + 3);
    EXPECT_EQ(word(), 0x00E0) << "the stored bits are the same";
}

TEST_F(SettingsEditor, LeavingSavesUncheckedEvenWhenNothingChangedOrTheWriteFails) {
    set16(ram_eeprom_image, 0x1234);
    struct Seen {
        uint32_t d0, d1, a0;
        uint16_t block;
    };
    std::vector<Seen> seen;
    stand_in(0x047410, [&] {  // eeprom_block_transfer: the write fails
        seen.push_back({m68k_regs.d[0] & 0xFF, m68k_regs.d[1] & 0xFFFF, m68k_regs.a[0], ram16(0x1012A0)});
        m68k_regs.d[0] = 0xFF;
        set8(ram_eeprom_status, 0xFF);
        k68::rts();
    });
    run_editor({}, 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].d0, 0u);
    EXPECT_EQ(seen[0].d1, 12u);
    EXPECT_EQ(seen[0].a0, 0x1012A0u);
    EXPECT_EQ(seen[0].block, 0x1234);
    // Kept as the game does it: the failure is not looked at.
    EXPECT_EQ(m68k_regs.pc, 0x00595Au);
}

}  // namespace
