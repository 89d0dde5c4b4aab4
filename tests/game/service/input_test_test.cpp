// The input test: a mark for each listed bit of the coin byte and both
// players' bytes, redrawn from the interrupt's copies every frame, and the
// service rule that leaves it.
#include "game/service/input_test.routines.h"
#include "game/service/service_records.h"
#include "tests/game/service/service_fixture.h"

namespace {

using namespace game;

class InputTestScreen : public service_test::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        script_frames();
        record_puts();
        arrive_at(0x047E24, &exits);
    }
    // The marks of one frame: per table entry, true for N, false for F F.
    std::vector<bool> marks(size_t from) const {
        std::vector<bool> out;
        for (size_t i = from; i < puts.size() && out.size() < input_test_entries;) {
            const bool on = puts[i].code == 0x46;
            EXPECT_EQ(puts[i].attr, 0x130);
            if (!on) {
                EXPECT_EQ(puts[i + 1].code, 0x3E);
                EXPECT_EQ(puts[i + 1].b, puts[i].b + 0x200) << "the second F one place on";
            }
            out.push_back(on);
            i += on ? 1 : 2;
        }
        return out;
    }
    std::vector<uint32_t> exits;
};

TEST_F(InputTestScreen, ShowsEveryBitOfBothPortsAndTheCoinByteEachFrame) {
    // Frame 1: coin bits 0 and 4, player 1 up and button 3, player 2 down
    // and button 1; frame 2: all of them clear again.
    set8(ram_coin_bits, 0x11);
    set8(ram_inputs1 + 1, 0x41);
    set8(ram_inputs2 + 1, 0x12);
    std::vector<size_t> frame_starts = {0};
    on_game_frame = [&](int f) {
        frame_starts.push_back(puts.size());
        set8(ram_coin_bits, 0);
        set8(ram_inputs1 + 1, 0);
        set8(ram_inputs2 + 1, 0);
        if (f == 2) set16(ram_service_hold, 15);  // the service rule, met at once (inputs read released)
    };
    record_messages();
    run_at(0x047CF0);
    EXPECT_EQ(exits, (std::vector<uint32_t>{0x047E24}));
    EXPECT_EQ(game_frames, 2);
    const std::vector<bool> first = marks(0);
    const std::vector<bool> want = {true,  false, false, false, true,                  // coin byte bits 0-4
                                    true,  false, false, false, false, false, true,    // player 1 bits 0-6
                                    false, true,  false, false, true,  false, false};  // player 2 bits 0-6
    EXPECT_EQ(first, want);
    EXPECT_EQ(marks(frame_starts[1]), std::vector<bool>(19, false)) << "nothing is latched";
    // The mark of player 2's bit 1 at its table place: after 8 sprites of
    // the coin byte, 12 of player 1 and 2 of player 2's bit 0.
    EXPECT_EQ(puts[8 + 12 + 2], (service_test::Put{0x3C00 - 0x300, 0x1C00, 0x130, 0x46, 0x101}));
    const std::vector<uint32_t> texts(messages.begin(), messages.begin() + 13);
    EXPECT_EQ(texts,
              (std::vector<uint32_t>{0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x5D, 0x5E}));
}

TEST_F(InputTestScreen, BitsDrawWalksTheTableAndKeepsTheInputByte) {
    m68k_regs.a[4] = rom_input_test_table;
    m68k_regs.d[4] = 0xABCD0005;
    m68k_regs.d[7] = 4;
    run_routine(&game::input_test_bits_draw);
    EXPECT_EQ(m68k_regs.a[4], rom_input_test_table + 30);
    EXPECT_EQ(m68k_regs.d[4], 0xABCD0005u);
    EXPECT_EQ(m68k_regs.d[7] & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(marks(0), (std::vector<bool>{true, false, true, false, false}));
}

}  // namespace
