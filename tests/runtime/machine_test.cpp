// The machine record and the frame cycle: raises, frame ends, the limit.
#include <gtest/gtest.h>

#include <csetjmp>

#include "game/routine.h"
#include "tests/support/fixture.h"

namespace {

using fixture::MachineTest;

constexpr uint32_t kHandler = 0x000700;

// count_callback fills this shared record, so SetUp clears it or counts would carry over between
// tests.
struct Seen {
    int callbacks = 0;
    uint64_t frame_at_callback = 0;
};
Seen seen;

void count_callback(Machine* machine, void* user) {
    EXPECT_EQ(user, &seen);
    seen.callbacks += 1;
    seen.frame_at_callback = machine->frame_counter;
}

// The game's handler in miniature: acknowledges the vertical blank and returns.
void vblank_handler() {
    m68k_read16(0x800004);
    RTE(kHandler);
}

class Frame : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        seen = Seen{};
        // Vector 25 is the 68000's level-1 autovector (24 + 1), matching the pending level the
        // tests expect.
        rom_vector(25, kHandler);
        stand_in(kHandler, &vblank_handler);
        m->frame_callback = &count_callback;
        m->callback_user = &seen;
        // Supervisor mode with interrupt mask 0; a mask of 1 or more would hold back the level-1
        // interrupt.
        set_sr(0x2000);
    }
};

TEST_F(Frame, CreateSetsUpTheRecord) {
    EXPECT_EQ(current_machine, m);
    EXPECT_EQ(m->palette_dirty, 1);
    for (int l = 0; l < kLayers; ++l) EXPECT_EQ(m->layer_dirty[l], 1);
    EXPECT_EQ(m->eeprom.write_disabled, 1u);
    EXPECT_EQ(m->frame_counter, 0u);
}

TEST_F(Frame, TwoRaisesMakeOneFrameEnd) {
    machine_raise_vblank();
    machine_raise_vblank();
    // The counter advances per raise, while the flag and the pending level hold just one request,
    // so both raises share one callback.
    EXPECT_EQ(m->frame_counter, 2u);
    EXPECT_EQ(m->vblank_flag, 1);
    EXPECT_EQ(m->pending_irq_level, 1);
    m68k_check_interrupts(0x001000);
    EXPECT_EQ(seen.callbacks, 1);
    EXPECT_EQ(m->vblank_flag, 0) << "the handler acknowledged";
    m68k_check_interrupts(0x001000);
    EXPECT_EQ(seen.callbacks, 1);
}

TEST_F(Frame, SoundInterruptWithoutARaiseEndsNoFrame) {
    m->pending_irq_level = 1;
    // An arbitrary marker: if a frame end ran here and stored a new time, the last check would
    // show it.
    m->render_ms = 42.0;
    m68k_check_interrupts(0x001000);
    EXPECT_EQ(m68k_regs.interrupts_taken, 1u);
    EXPECT_EQ(seen.callbacks, 0);
    EXPECT_EQ(m->render_ms, 42.0);
}

TEST_F(Frame, MissedVblankIsCountedFromWorkRam) {
    struct Case {
        uint16_t word;
        uint64_t misses;
    };
    // A zero word counts as a miss. The other two set only the high or only the low byte, so
    // testing a single byte would fail one of them.
    const Case cases[] = {{0x0000, 1}, {0xFF00, 0}, {0x0001, 0}};
    for (const Case& c : cases) {
        m->vmiss_count = 0;
        poke16(0x100F04, c.word);
        machine_raise_vblank();
        m68k_check_interrupts(0x001000);
        EXPECT_EQ(m->vmiss_count, c.misses) << std::hex << c.word;
    }
}

TEST_F(Frame, CountdownsRunDownToZero) {
    machine_set_countdown(m);
    // This slot runs out well before the eighth frame, so the later frames show that zero stays
    // zero instead of wrapping.
    m->countdowns[1] = 1;
    for (int i = 0; i < 8; ++i) {
        machine_raise_vblank();
        m68k_check_interrupts(0x001000);
    }
    EXPECT_EQ(m->countdowns[0], 0);
    EXPECT_EQ(m->countdowns[1], 0);
}

TEST_F(Frame, LimitLongJumpsAfterTheCallback) {
    jmp_buf jump;
    m->jump_buffer = &jump;
    m->frame_limit = 3;
    // Changed between setjmp and longjmp, so it must be volatile; an ordinary local would have an
    // indeterminate value after the jump.
    volatile int frames_started = 0;
    if (setjmp(jump) == 0) {
        for (;;) {
            frames_started = frames_started + 1;
            machine_raise_vblank();
            m68k_check_interrupts(0x001000);
            ASSERT_LT(frames_started, 10) << "the limit never jumped";
        }
    }
    EXPECT_EQ(frames_started, 3);
    EXPECT_EQ(m->limit_reached, 1);
    EXPECT_EQ(seen.callbacks, 3);
    // The callback already sees count 3, so the limiting frame is counted and reported before the
    // jump.
    EXPECT_EQ(seen.frame_at_callback, 3u);
}

TEST_F(Frame, LimitWithoutAJumpPointDoesNotJump) {
    m->frame_limit = 1;
    machine_raise_vblank();
    m68k_check_interrupts(0x001000);
    EXPECT_EQ(m->limit_reached, 1);
    EXPECT_EQ(seen.callbacks, 1);
}

TEST_F(Frame, DestroyClearsTheCurrentMachine) {
    // Leaves a request pending, so the later 0 from machine_pending_irq comes from having no
    // machine, not from an idle one.
    m->pending_irq_level = 1;
    machine_destroy(m);
    m = nullptr;
    EXPECT_EQ(current_machine, nullptr);
    EXPECT_EQ(machine_pending_irq(), 0);
    EXPECT_EQ(m68k_read16(0x100000), 0);
    machine_raise_vblank();  // nothing to do, no crash
    machine_end_frame();
    machine_destroy(nullptr);
    m = machine_create();  // for TearDown
}

TEST_F(Frame, BadAccessReport) {
    m->frame_counter = 12;
    m->bad_reads = 3;
    m->bad_writes = 4;
    m->last_bad_address = 0x110000;
    testing::internal::CaptureStderr();
    machine_report_bad_access(m);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "frames=12 bad_reads=3 bad_writes=4 last_bad=110000\n");
}

TEST_F(Frame, InputsAreStoredAsGiven) {
    // The values differ and 0x0181 uses both bytes, so swapped players or a cut to eight bits
    // would show.
    machine_set_inputs(m, 0x0181, 0x0002);
    EXPECT_EQ(m->input_p1, 0x0181);
    EXPECT_EQ(m->input_p2, 0x0002);
}

}  // namespace
