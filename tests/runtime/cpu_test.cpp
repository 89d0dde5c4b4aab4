// Register file, status register, exception entry and interrupt safe points.
#include <gtest/gtest.h>

#include "game/routine.h"
#include "tests/support/fixture.h"

namespace {

using fixture::MachineTest;

constexpr uint32_t kIrqHandler = 0x000800;
constexpr uint32_t kDivHandler = 0x000900;

// The handlers are plain functions without arguments or captures, so they report through these two
// variables, which SetUp clears before each test.
int handler_runs = 0;
uint16_t sr_seen_in_handler = 0;

// A level-1 handler that only returns by RTE.
void rte_handler() {
    ++handler_runs;
    // Has to be read before RTE, which puts the interrupted code's status register back.
    sr_seen_in_handler = m68k_get_sr();
    RTE(kIrqHandler);
}

class Cpu : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        handler_runs = 0;
        sr_seen_in_handler = 0;
        // Level 1 uses vector 25, as interrupt vectors are numbered 24 plus the level.
        rom_vector(25, kIrqHandler);
        stand_in(kIrqHandler, &rte_handler);
    }
};

// The registers are filled with leftovers first, so each check shows whether reset cleared or kept
// them. The status 0x2700 is supervisor mode with mask 7 and no condition flags, although X and C
// were set.
TEST_F(Cpu, ResetLoadsStackAndPcAndKeepsMissCounters) {
    rom_long(0, 0x00110000);
    rom_long(4, 0x0000595A);
    m68k_regs.d[3] = 7;
    m68k_regs.other_sp = 0x1234;
    m68k_regs.x = m68k_regs.c = 1;
    m68k_regs.interrupts_taken = 9;
    m68k_regs.missing_count = 5;
    m68k_regs.last_missing = 0x00ABCD;
    m68k_call_stack.shadow_depth = 3;
    m68k_reset();
    EXPECT_EQ(m68k_regs.a[7], 0x00110000u);
    EXPECT_EQ(m68k_regs.pc, 0x0000595Au);
    EXPECT_EQ(m68k_get_sr(), 0x2700);
    EXPECT_EQ(m68k_regs.other_sp, 0u);
    EXPECT_EQ(m68k_regs.d[3], 0u);
    EXPECT_EQ(m68k_regs.interrupts_taken, 0u);
    EXPECT_EQ(m68k_call_stack.shadow_depth, 0);
    EXPECT_EQ(m68k_regs.missing_count, 5u);
    EXPECT_EQ(m68k_regs.last_missing, 0x00ABCDu);
}

// Addresses on the bus have 24 bits, yet the registers must hold the full longs, top bytes 0xFF
// and 0x12 included.
TEST_F(Cpu, ResetKeepsAllBitsOfTheVectorLongs) {
    rom_long(0, 0xFF10FFF0);
    rom_long(4, 0x12000400);
    m68k_reset();
    EXPECT_EQ(m68k_regs.a[7], 0xFF10FFF0u);
    EXPECT_EQ(m68k_regs.pc, 0x12000400u);
}

TEST_F(Cpu, SetSrSwapsStacksOnlyWhenSupervisorBitChanges) {
    m68k_regs.a[7] = 0x10F000;
    m68k_regs.other_sp = 0x10E000;
    // Supervisor mode is on at this point, so clearing its bit exchanges A7 and other_sp.
    m68k_set_sr(0x0700);
    EXPECT_EQ(m68k_regs.a[7], 0x10E000u);
    EXPECT_EQ(m68k_regs.other_sp, 0x10F000u);
    m68k_set_sr(0x0000);  // S stays clear: no swap
    EXPECT_EQ(m68k_regs.a[7], 0x10E000u);
    m68k_set_sr(0x2700);
    EXPECT_EQ(m68k_regs.a[7], 0x10F000u);
    EXPECT_EQ(m68k_regs.other_sp, 0x10E000u);
}

// Trace, supervisor and the mask stay in sr_system and the five flags are kept apart: 0xFFFF
// leaves 0xA700 there and reads back as 0xA700 + 0x1F = 0xA71F.
TEST_F(Cpu, SetSrSplitsTheValue) {
    struct Case {
        uint16_t value;
        uint32_t system;
        uint16_t composed;
    };
    const Case cases[] = {
        {0xFFFF, 0xA700, 0xA71F},
        {0x2704, 0x2700, 0x2704},
        {0x2015, 0x2000, 0x2015},
        {0x58E0, 0x0000, 0x0000},  // undefined bits are dropped
    };
    for (const Case& c : cases) {
        m68k_set_sr(c.value);
        EXPECT_EQ(m68k_regs.sr_system, c.system) << std::hex << c.value;
        EXPECT_EQ(m68k_get_sr(), c.composed) << std::hex << c.value;
        // Back to supervisor mode, since 0x58E0 clears that bit and would leave the stacks
        // exchanged.
        m68k_set_sr(0x2700);
    }
    m68k_write_sr(0x2013);
    EXPECT_EQ(m68k_get_sr(), 0x2013);
}

// A level must be higher than the mask, so level 4 passes mask 3 but not mask 4. Level 7 gets
// through even mask 7.
TEST_F(Cpu, InterruptTakenOnlyAboveTheMaskOrAtLevelSeven) {
    struct Case {
        uint16_t sr;
        int level;
        bool taken;
    };
    const Case cases[] = {
        {0x2100, 1, false}, {0x2000, 1, true}, {0x2700, 7, true},  {0x2600, 7, true},
        {0x2700, 6, false}, {0x2300, 4, true}, {0x2400, 4, false},
    };
    for (const Case& c : cases) {
        handler_runs = 0;
        rom_vector(24 + static_cast<uint32_t>(c.level), kIrqHandler);
        set_sr(c.sr);
        m->pending_irq_level = c.level;
        uint32_t taken_before = m68k_regs.interrupts_taken;
        // Read after set_sr, which may exchange the stacks, so the later check sees only what the
        // interrupt did to A7.
        uint32_t sp = m68k_regs.a[7];
        m68k_check_interrupts(0x001000);
        EXPECT_EQ(handler_runs, c.taken ? 1 : 0) << "sr " << std::hex << c.sr << " level " << c.level;
        // A refused interrupt stays pending for a later check; a taken one is cleared.
        EXPECT_EQ(m->pending_irq_level, c.taken ? 0 : c.level);
        EXPECT_EQ(m68k_regs.interrupts_taken, taken_before + (c.taken ? 1u : 0u));
        EXPECT_EQ(m68k_regs.a[7], sp);
        if (c.taken) {
            // The address given to m68k_check_interrupts is stacked as the return address, and RTE
            // brings it back into pc.
            EXPECT_EQ(m68k_regs.pc, 0x001000u);
            EXPECT_EQ(m68k_get_sr(), c.sr) << "RTE restores the stacked SR";
        }
    }
}

// On entry the mask rises to the level taken and the flags stay, so 0x2004 is 0x2104 inside the
// handler. The frame takes six bytes, from 0x10E000 down to 0x10DFFA.
TEST_F(Cpu, InterruptFrameLayoutAndHandlerSr) {
    set_sr(0x2004);
    m68k_regs.a[7] = 0x10E000;
    m->pending_irq_level = 1;
    set_sr(0x2004);
    // Recording starts after the setup, so the first three writes in the log are the frame.
    fixture::BusRecorder rec;
    m68k_check_interrupts(0x04F388);
    ASSERT_EQ(handler_runs, 1);
    EXPECT_EQ(sr_seen_in_handler, 0x2104);
    // From A7 upward: SR, PC high, PC low.
    EXPECT_EQ(ram16(0x10DFFA), 0x2004);
    EXPECT_EQ(ram16(0x10DFFC), 0x0004);
    EXPECT_EQ(ram16(0x10DFFE), 0xF388);
    // Pushed low word first, then high word, then SR.
    std::vector<fixture::BusAccess> w = rec.writes();
    ASSERT_GE(w.size(), 3u);
    EXPECT_EQ(w[0], fixture::write_of(0x10DFFE, 0xF388));
    EXPECT_EQ(w[1], fixture::write_of(0x10DFFC, 0x0004));
    EXPECT_EQ(w[2], fixture::write_of(0x10DFFA, 0x2004));
}

TEST_F(Cpu, ExceptionWithoutHandlerLeavesFrameAndReports) {
    rom_vector(5, 0x000ABC);  // nothing registered there; the word is 0, not RTS
    m68k_regs.a[7] = 0x10E000;
    set_sr(0x2001);
    m68k_regs.pc = 0x4444;
    testing::internal::CaptureStderr();
    // The frame is pushed before the handler is looked up, so on failure it stays: A7 is six
    // lower, while pc keeps its old 0x4444. The miss is also counted, with its address.
    bool resumed = m68k_raise_exception(5, 0x001236, 0x001234);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(resumed);
    EXPECT_EQ(err, "m68k: no translated code at 000ABC\nm68k: exception 5 has no handler at 000ABC\n");
    EXPECT_EQ(m68k_regs.a[7], 0x10DFFAu);
    EXPECT_EQ(m68k_regs.pc, 0x4444u);
    EXPECT_EQ(m68k_regs.missing_count, 1u);
    EXPECT_EQ(m68k_regs.last_missing, 0x000ABCu);
    EXPECT_EQ(ram16(0x10DFFA), 0x2001);
}

TEST_F(Cpu, NonInterruptExceptionKeepsMaskAndResumes) {
    rom_vector(5, kDivHandler);
    stand_in(kDivHandler, [] {
        sr_seen_in_handler = m68k_get_sr();
        RTE(kDivHandler);
    });
    // Mask 3 with flags 0x0B gives 0x230B. The handler must see just that, because only interrupts
    // raise the mask.
    set_sr(0x2300 | 0x0B);
    // The top byte of the return address is lost on the way: 0x01001236 comes back as 0x001236.
    EXPECT_TRUE(m68k_raise_exception(5, 0x01001236, 0));
    EXPECT_EQ(sr_seen_in_handler, 0x230B);
    EXPECT_EQ(m68k_regs.pc, 0x001236u);
}

TEST_F(Cpu, ExceptionFromUserModeSwitchesToSupervisorStack) {
    rom_vector(8, kDivHandler);
    uint32_t user_sp = 0;
    // Does not return by RTE, so both stack pointers stay as the exception entry left them and can
    // be checked.
    stand_in(kDivHandler, [] { sr_seen_in_handler = m68k_get_sr(); });
    m68k_regs.a[7] = 0x10F000;
    m68k_regs.other_sp = 0x10E000;
    set_sr(0x0000);  // user mode: A7 is now the user stack 0x10E000
    user_sp = m68k_regs.a[7];
    m68k_exception(8, 0x2000, 0);
    EXPECT_EQ(sr_seen_in_handler, 0x2000);
    // The frame went on the stack active at entry, then S was set.
    EXPECT_EQ(ram16(user_sp - 6), 0x0000);
    // The return address lies just above the stacked SR, four bytes below the old user stack
    // pointer.
    EXPECT_EQ(ram32(user_sp - 4), 0x2000u);
    // Setting S exchanged the stacks after the push: A7 is the supervisor stack again, and the
    // user pointer is parked six bytes lower, at 0x10DFFA.
    EXPECT_EQ(m68k_regs.a[7], 0x10F000u);
    EXPECT_EQ(m68k_regs.other_sp, user_sp - 6);
}

}  // namespace
