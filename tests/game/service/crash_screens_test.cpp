// The crash screens: reached through the exception vectors of the
// synthetic program, each handler's message, the saved registers, the
// labels on layer 1, one memory-viewer step, one frame and the reset; the
// digit routines that draw from the registers they are named with.
#include "game/service/crash_screens.routines.h"
#include "game/service/service_records.h"
#include "tests/game/service/service_fixture.h"

namespace {

using namespace game;

class CrashScreen : public service_test::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        script_frames();
    }
};

TEST_F(CrashScreen, AnExceptionShowsItsScreenForOneFrameAndResets) {
    const uint32_t vectors[5] = {2, 3, 4, 5, 8};  // the synthetic program's crash vectors
    for (uint32_t k = 0; k < 5; ++k) {
        fresh_machine();
        game_frames = 0;
        messages.clear();
        record_messages();
        fill_registers();
        m68k_regs.a[7] = 0x10F000;
        const fixture::Regs at_crash = snapshot();
        EXPECT_FALSE(m68k_raise_exception(vectors[k], 0x012346, 0x012342)) << "the program restarts elsewhere";
        EXPECT_EQ(m68k_regs.pc, 0x00595Au);
        EXPECT_EQ(m68k_regs.a[7] & 0xFFFFFF00, 0x10E100u) << "on the crash stack";
        EXPECT_EQ(game_frames, 1) << "one wait_vblank";
        EXPECT_EQ(messages, (std::vector<uint32_t>{0xA1 + k, 0xA6, 0xA7, 0xA8, 0xA9})) << "vector " << vectors[k];
        // The registers of the moment, A7 pointing at the exception frame.
        for (int r = 0; r < 15; ++r) EXPECT_EQ(ram32(ram_crash_regs + 4 * r), at_crash.r[r]) << fixture::reg_name(r);
        const uint32_t frame = ram32(ram_crash_a7);
        EXPECT_EQ(frame, 0x10F000u - 6);
        EXPECT_EQ(ram32(frame + 2), 0x012346u) << "the frame's PC";
        // One memory-viewer step on the crashed stack pointer.
        EXPECT_EQ(ram32(ram_memory_viewer + viewer::address), frame);
        EXPECT_EQ(ram8(ram_memory_viewer) & 0x80, 0x80);
    }
    for (uint32_t n = 0; n < 8; ++n) {
        EXPECT_EQ(ram32(0x601394 - 4 * n), 0xC6000024u) << "D" << n;
        EXPECT_EQ(ram32(0x601494 - 4 * n), 0x8C000010u + n);
        EXPECT_EQ(ram32(0x601374 - 4 * n), 0xC6000021u) << "A" << n;
        EXPECT_EQ(ram32(0x601474 - 4 * n), 0x8C000010u + n);
    }
}

TEST_F(CrashScreen, DigitsComeFromTheRegistersTheRoutinesTakeNotTheSavedValues) {
    record_puts();
    record_messages();
    fill_registers();
    m68k_regs.d[0] = 0x12345678;
    m68k_regs.a[7] = 0x10F000;
    EXPECT_FALSE(m68k_raise_exception(5, 0x012346, 0x012342));
    // Kept as the game does it: 64 bytes and 6 words handed over in D0/A0,
    // drawn as sprites from D4 at D1/D2; nothing goes to their tile slots.
    ASSERT_EQ(puts.size(), 64u * 2 + 6 * 4);
    // After the first byte D4 holds the last digit's code (0x88-0x9E), so
    // every later byte shows that code's high digit, 8 or 9, whatever the
    // registers held: D0's saved bytes 12 34 56 78 are not what is drawn.
    for (size_t i = 2; i < 128; i += 2) {
        EXPECT_TRUE(puts[i].code == 0x90 || puts[i].code == 0x91) << i << ": " << puts[i].code;
        EXPECT_EQ(puts[i + 1].b, static_cast<uint16_t>(puts[i].b + 0x400));
    }
    EXPECT_EQ(ram32(crash_byte_slots), 0u);
    EXPECT_EQ(ram32(crash_frame_slots), 0u);
}

TEST_F(CrashScreen, HexWordDrawsFourDigitsFromD4) {
    record_puts();
    m68k_regs.d[0] = 0xFFFFFFFF;
    m68k_regs.d[1] = 0x0100;
    m68k_regs.d[2] = 0x0200;
    m68k_regs.d[3] = 0x0055;
    m68k_regs.d[4] = 0x77771A2F;
    run_routine(&game::crash_hex_word);
    EXPECT_EQ(puts, (std::vector<service_test::Put>{{0x100, 0x200, 0x55, 0x89, 0x101},
                                                    {0x100, 0x600, 0x55, 0x99, 0x101},
                                                    {0x100, 0xA00, 0x55, 0x8A, 0x101},
                                                    {0x100, 0xE00, 0x55, 0x9E, 0x101}}));
    EXPECT_EQ(m68k_regs.d[6] & 0xFFFF, 0x1A2Fu);
    EXPECT_EQ(m68k_regs.d[2] & 0xFFFF, 0xE00u);
    EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, 0x002Fu) << "the last byte's value";
    EXPECT_EQ(m68k_regs.d[5] & 0xFFFF, 0x101u);
}

}  // namespace
