// The level-1 interrupt handler: the light path, the sound-chip path, and
// the frame work (bank flip, inputs and coin bits, scroll, palette, service
// hold).
#include "game/system/system_records.h"
#include "synthetic/palette_tables.h"
#include "tests/game/system/system_fixture.h"

namespace {

using fixture::BusRecorder;
using fixture::byte_write_of;
using fixture::call_of;
using fixture::CallRecorder;
using fixture::write_of;
using namespace game;

// Enters the level-1 handler under chosen conditions and checks what it leaves in work RAM, the
// video registers and palette RAM. Without the frame-ready bit a vertical blank gets just the
// acknowledge and counter work; with it the handler also flips sprite banks, reads inputs, scrolls
// and updates the palette. Several tests enter it repeatedly on one machine, because bank choice,
// coin edges, scroll fractions and the service count carry over from one frame work to the next.
// Sound and coin routines are replaced by bare returns.
class Level1Handler : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        stand_in(0x065A3A, [] { k68::rts(); });  // sound_frame_update
        stand_in(0x065038, [] { k68::rts(); });  // sound_irq_service
        stand_in(0x041390, [] { k68::rts(); });  // coin_credit_update
        set32(ram_layer_offset_table, rom_layer_offsets_normal);
    }
    // One vertical-blank entry, with or without the frame-ready bit.
    void blank(bool frame_ready) {
        machine_raise_vblank();
        if (frame_ready) set16(ram_frame_ready, 1);
        // A failed assertion here leaves this helper alone; the calling test carries on with its
        // next statement.
        ASSERT_TRUE(take_level1());
        m68k_read16(reg_irq_ack);
    }
};

TEST_F(Level1Handler, LightPathTouchesOnlyTheBlankAckAndCounters) {
    set8(ram_random_step, 0x10);
    machine_raise_vblank();
    BusRecorder rec;
    CallRecorder calls;
    ASSERT_TRUE(take_level1());
    // The exception frame and saved registers go to the stack, so those writes are filtered out
    // before the remaining seven are compared by position.
    const auto writes = fixture::writes_outside_stack(rec);
    ASSERT_EQ(writes.size(), 7u);
    EXPECT_EQ(writes[0], byte_write_of(ram_vblank_flag, 0xFF));
    EXPECT_EQ(writes[1].address, reg_video_setup);
    // This write is expected although the bit was already clear: the test and the clear are one
    // step, so the byte is written on both paths.
    EXPECT_EQ(writes[2], byte_write_of(ram_frame_ready + 1, 0)) << "the handshake bit, tested and cleared";
    EXPECT_EQ(writes[3], write_of(reg_irq_ack, 0x01F0));
    EXPECT_EQ(writes[4], write_of(ram_100F02, 0));
    EXPECT_EQ(writes[5], write_of(ram_irq_count, 1));
    EXPECT_EQ(writes[6], byte_write_of(ram_random_step, 0x11));
    EXPECT_EQ(calls.targets(), std::vector<uint32_t>{0x065A3A});
    EXPECT_EQ(m68k_regs.pc, fixture::kSentinelReturn);
}

TEST_F(Level1Handler, SoundInterruptCallsOnlyTheStatusService) {
    // No vertical blank: with the sound chip's interrupt pending the status
    // service runs, without it nothing does; neither touches memory.
    for (bool pending : {true, false}) {
        m->sound_irq_flag = pending ? 1 : 0;
        BusRecorder rec;
        CallRecorder calls;
        ASSERT_TRUE(take_level1());
        EXPECT_TRUE(fixture::writes_outside_stack(rec).empty());
        EXPECT_EQ(calls.targets(), pending ? std::vector<uint32_t>{0x065038} : std::vector<uint32_t>{});
    }
}

TEST_F(Level1Handler, FrameWorkFlipsBanksAndBuildsCoinBits) {
    // The list start and the bank select change together: 0x400000 goes with select 1 and 0x404000
    // with select 0. The third frame work returns to the first bank, which shows a toggle.
    const uint32_t starts[3] = {0x400000, 0x404000, 0x400000};
    const uint16_t selects[3] = {1, 0, 1};
    // Coin 1 held for two frame works, then released; start 2 held throughout.
    const uint16_t p1[3] = {0x0100, 0x0100, 0x0000};
    for (int i = 0; i < 3; ++i) {
        machine_set_inputs(m, p1[i], 0x0080);
        blank(true);
        EXPECT_EQ(ram32(ram_sprite_list_start), starts[i]);
        EXPECT_EQ(ram32(ram_sprite_write_ptr), starts[i]);
        EXPECT_EQ(m->video_regs[4], selects[i]);
        EXPECT_EQ(ram16(ram_inputs1), p1[i] | 0u);
        // Bit 3 follows the held start 2. Bit 1 appears just in the third frame work, where coin 1
        // goes from held to released, so 0x08 becomes 0x0A; a coin that stays held sets nothing.
        // The mask also covers bits 0 and 4, which must stay clear.
        EXPECT_EQ(ram8(ram_coin_bits + 1) & 0x1B, i == 2 ? 0x0A : 0x08) << "frame work " << i;
    }
    EXPECT_EQ(ram16(ram_frame_ready), 0) << "the bit is taken";
}

TEST_F(Level1Handler, ScrollMovesWholePixelsWithEachLayersFraction) {
    set16(ram_layer_scroll, 10);
    set16(ram_layer_steps, 0xFF9C);  // layer 0 axis A: -100
    set16(ram_layer_scroll + 4, 10);
    set16(ram_layer_steps + 4, 0xFF9C);   // layer 1 axis A: -100
    set16(ram_layer_steps + 10, 0x0080);  // layer 2 axis B: +2 pixels
    blank(true);
    // A pixel is 64 step units. Layer 0 rounds down: -100 is -2 pixels with 28 left over, so 10
    // becomes 8 and the remainder is never negative here.
    EXPECT_EQ(ram16(ram_layer_scroll), 8);
    EXPECT_EQ(ram16(ram_layer_steps), 28);
    // Layer 1 rounds towards zero instead: the same -100 is -1 pixel with -36 left over, so 10
    // becomes 9. One shared rounding rule for both layers would break one of these pairs.
    EXPECT_EQ(ram16(ram_layer_scroll + 4), 9);
    EXPECT_EQ(ram16(ram_layer_steps + 4), static_cast<uint16_t>(-36));
    EXPECT_EQ(ram16(ram_layer_scroll + 10), 2);
    EXPECT_EQ(m->layer_ctrl[0][0], 0 + 1) << "the registers show the previous positions plus the offsets";
    blank(true);
    // The second frame work shows the positions the first one computed, so the registers run one
    // frame work behind the RAM positions.
    EXPECT_EQ(m->layer_ctrl[0][0], 8 + 1);
    EXPECT_EQ(m->layer_ctrl[1][0], 9 + 3);
    EXPECT_EQ(m->layer_ctrl[2][1], 2 + 6);
}

TEST_F(Level1Handler, PaletteReloadAndRangesReachPaletteRam) {
    set16(ram_palette_reload, 0x0101);
    set32(ram_palette_reload + 8, 0x60006000);
    // The reload is given four frame works to finish; then its request word must be zero and
    // colours from word 0 up to 0x7FFF in place.
    for (int i = 0; i < 4; ++i) blank(true);
    EXPECT_EQ(ram16(ram_palette_reload), 0);
    for (uint32_t w : {0u, 0x1000u, 0x4000u, 0x7FFFu}) {
        EXPECT_EQ(m->palette_ram[w], synthetic::legible_colour(w)) << w;
    }
    // A range of three colours at palette byte offset 0x40.
    set_words(ram_palette_ranges, {1, 0x0040, 0, 2});
    set_words(ram_palette_buffer, {0x1111, 0x2222, 0x3333});
    blank(true);
    EXPECT_EQ(m->palette_ram[0x20], 0x1111);
    EXPECT_EQ(m->palette_ram[0x22], 0x3333);
}

TEST_F(Level1Handler, PaletteRotationMovesEveryGroupUpAndGroupFourteenIntoBothEnds) {
    // 16 groups of 16 colours from palette byte 0x3E00; colour i of group g is g << 8 | i.
    constexpr uint32_t kFirst = 0x3E00 / 2;
    for (uint32_t g = 0; g < 16; ++g)
        for (uint32_t i = 0; i < 16; ++i) m->palette_ram[kFirst + 16 * g + i] = static_cast<uint16_t>(g << 8 | i);
    set16(ram_palette_rotate_on, 1);
    set16(ram_frame_counter, 4);
    blank(true);
    for (uint32_t g = 0; g < 16; ++g) {
        // Group 1 receives group 0 and so on up to group 15, which receives group 14. Group 0 also
        // receives group 14, not 15, so the old colours of group 15 are lost.
        uint32_t from = g == 0 || g == 15 ? 14 : g - 1;
        for (uint32_t i = 0; i < 16; ++i)
            EXPECT_EQ(m->palette_ram[kFirst + 16 * g + i], static_cast<uint16_t>(from << 8 | i))
                << "group " << g << " colour " << i;
    }
}

TEST_F(Level1Handler, ServiceHoldCountsToThirtyAndClears) {
    machine_set_inputs(m, 0x0800, 0);
    // Five frame works more than the limit, to show that the count stops at 30 instead of running
    // on. One frame work without the input then takes it straight to 0.
    for (int i = 0; i < 35; ++i) blank(true);
    EXPECT_EQ(ram16(ram_service_hold), 30);
    machine_set_inputs(m, 0, 0);
    blank(true);
    EXPECT_EQ(ram16(ram_service_hold), 0);
}

TEST_F(Level1Handler, CoinHandlerWaitsForTestModeAndResets) {
    struct Case {
        uint16_t test_mode;
        uint8_t flags;
        bool called;
    };
    for (const Case& c : {Case{0, 0, true}, Case{1, 0, false}, Case{0, 0x20, false}}) {
        set16(ram_test_mode, c.test_mode);
        set8(ram_game_flags, c.flags);
        // A new recorder for each case keeps the calls of earlier cases out of the count.
        CallRecorder calls;
        blank(true);
        const auto t = calls.targets();
        EXPECT_EQ(std::count(t.begin(), t.end(), 0x041390u), c.called ? 1 : 0);
    }
}

}  // namespace
