// The vertical-blank wait: two frame ends per call, the soft-reset requests
// and their release waits (which watch the port itself), and wait_frames.
#include "game/system/system_records.h"
#include "game/system/vblank_wait.routines.h"
#include "tests/game/system/system_fixture.h"

namespace {

using namespace game;

class VblankWait : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        stand_in(0x065A3A, [] { k68::rts(); });  // sound_frame_update
        set32(ram_layer_offset_table, rom_layer_offsets_normal);
        set32(ram_sprite_list_start, 0x404000);
        set32(ram_sprite_write_ptr, 0x404000);
    }
};

TEST_F(VblankWait, OneCallIsTwoFrameEndsAndOneFrameWork) {
    set8(ram_random_step, 0x20);
    ASSERT_TRUE(run_routine(&game::wait_vblank));
    EXPECT_EQ(frame_ends, 2);
    EXPECT_EQ(m->frame_counter, 2u);
    EXPECT_EQ(ram16(ram_irq_count), 2);
    EXPECT_EQ(ram8(ram_random_step), 0x24) << "two passes and two interrupts";
    EXPECT_EQ(ram8(ram_sprite_bank), 1) << "one frame work";
    EXPECT_EQ(m68k_get_sr() & 0x0700, 0) << "interrupts enabled again";
}

TEST_F(VblankWait, SoftResetRequests) {
    struct Case {
        uint16_t flags;
        uint16_t p1, p2;  // inputs held
        bool resets;
    };
    const Case cases[] = {
        {0x0800, 0, 0, true},        // coin A jam, coin released
        {0x1000, 0, 0, true},        // coin B jam
        {0x4000, 0, 0, true},        // reset request, player 2's bit 9 released
        {0x2800, 0, 0, false},       // bit 5: nothing is served
        {0x0000, 0x0100, 0, false},  // no request
    };
    for (const Case& c : cases) {
        fresh_machine();
        set16(ram_game_flags, c.flags);
        set16(ram_out_latch, 0xCF00);
        set16(ram_coin_bits, 0x1234);
        machine_set_inputs(m, c.p1, c.p2);
        run_routine(&game::wait_vblank);
        if (c.resets) {
            EXPECT_EQ(m68k_regs.pc, 0x00595Au) << std::hex << c.flags;
            EXPECT_EQ(ram16(ram_out_latch) & 0xC000, 0) << "coins refused";
            EXPECT_EQ(ram16(ram_coin_bits), 0);
            EXPECT_EQ(ram16(ram_game_flags) & 0x5820, 0);
        } else {
            EXPECT_EQ(m68k_regs.pc, fixture::kSentinelReturn);
            EXPECT_EQ(ram16(ram_game_flags), c.flags);
        }
    }
}

// A coin held after a jam keeps the game in the release wait with frames
// still ending; the wait reads the port, so letting go ends it.
TEST_F(VblankWait, JammedCoinWaitEndsWhenTheCoinIsReleased) {
    set16(ram_game_flags, 0x0800);
    machine_set_inputs(m, 0x0100, 0);
    m->frame_callback = [](Machine* mm, void* user) {
        int& n = *static_cast<int*>(user);
        if (++n == 10) machine_set_inputs(mm, 0, 0);
    };
    run_routine(&game::wait_vblank);
    EXPECT_EQ(m68k_regs.pc, 0x00595Au);
    EXPECT_EQ(frame_ends, 11) << "two in the poll, one per release pass, the last finding it released";
    EXPECT_EQ(ram16(ram_irq_count), 11);
    EXPECT_EQ(ram8(ram_sprite_bank), 1) << "release passes take the light path";
}

TEST_F(VblankWait, WaitFramesKeepsRegisters) {
    fill_registers();
    m68k_regs.d[0] = 0xABCD0002;
    m68k_regs.sr_system = 0x2000;
    const auto before = snapshot();
    ASSERT_TRUE(run_routine(&game::wait_frames));
    EXPECT_EQ(frame_ends, 6);
    EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, 0xFFFFu);
    expect_kept(before, {fixture::d0});
}

}  // namespace
