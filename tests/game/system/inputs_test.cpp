// Input byte pairs: the edge rule on both ports, demo playback from a
// stream, and the edge pairs that follow the ports even in a demo.
#include "game/system/inputs.routines.h"
#include "game/system/system_records.h"
#include "tests/game/system/system_fixture.h"

namespace {

using namespace game;

// Feeds port bytes through the two input readers and then the edge routine, and compares byte
// pairs that hold the held buttons first and the new presses second. The first test makes its
// reads in a row on one machine, so every result depends on the state left by the read before. The
// second lets a stream in ROM replace player 1's play input and shows that the edge pair still
// comes from the port.
class InputPairs : public system_test::SystemTest {};

TEST_F(InputPairs, HeldAndNewPressesFromBothPorts) {
    struct Read {
        uint8_t p1, p2;
        uint8_t held1, new1, held2, new2;
    };
    // The rows must stay in this order: a new press is a held bit that was clear in the row
    // before, so 0x30 after 0x10 gives 0x20.
    const Read reads[] = {
        {0x10, 0x81, 0x10, 0x10, 0x81, 0x81},
        {0x10, 0x81, 0x10, 0x00, 0x81, 0x00},
        {0x30, 0x01, 0x30, 0x20, 0x01, 0x00},
        {0x00, 0x03, 0x00, 0x00, 0x03, 0x02},
    };
    for (const Read& r : reads) {
        set8(ram_inputs1 + 1, r.p1);
        set8(ram_inputs2 + 1, r.p2);
        ASSERT_TRUE(run_routine(&game::read_inputs_p1));
        ASSERT_TRUE(run_routine(&game::read_inputs_p2));
        ASSERT_TRUE(run_routine(&game::input_edges));
        EXPECT_EQ(ram_bytes(ram_play_inputs, 4), (std::vector<uint8_t>{r.held1, r.new1, r.held2, r.new2}));
        EXPECT_EQ(ram_bytes(ram_edge_inputs, 4), (std::vector<uint8_t>{r.held1, r.new1, r.held2, r.new2}));
    }
    EXPECT_EQ(m68k_regs.a[0], ram_edge_inputs + 3);
    EXPECT_EQ(m68k_regs.a[4], ram_inputs1 + 1);
}

TEST_F(InputPairs, DemoStreamPlaysItsPairsAndEndsTheDemo) {
    const uint32_t stream = 0x0E7000;
    // Pairs of count and input byte: 0x10 lasts 3 reads, then the count 0 makes 0x01 last 256,
    // reads 4 to 259. The 0xFF ends the demo at read 260, with the play byte still 0x01.
    rom_bytes(stream, {3, 0x10, 0, 0x01, 2, 0xFF});
    set8(ram_game_flags_low, 0x80);
    // One pair early with the counter at 0, so that the first read steps onto the first pair.
    set32(ram_demo_input, stream - 2);
    set8(ram_demo_counters, 0);
    set8(ram_inputs1 + 1, 0x0F);  // live input has no effect on the play pair
    for (int read = 1; read <= 260; ++read) {
        ASSERT_TRUE(run_routine(&game::read_inputs_p1));
        const uint8_t want = read <= 3 ? 0x10 : 0x01;
        ASSERT_EQ(ram8(ram_play_inputs), want) << "read " << read;
        if (read == 4) {
            EXPECT_EQ(ram8(ram_play_inputs + 1), 0x01) << "a new press at the pair change";
        }
        ASSERT_EQ(ram16(ram_game_flags) & 0x0060, read == 260 ? 0x0060 : 0) << "read " << read;
    }
    ASSERT_TRUE(run_routine(&game::input_edges));
    EXPECT_EQ(ram8(ram_edge_inputs), 0x0F);
}

}  // namespace
