// The shared run loop: what ends it, the dispatch cap, the keep-going test,
// and the frame limit's long jump out of a frame end back to the caller.
#include "runtime/run_loop.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdlib>

#include "game/routine.h"
#include "tests/support/fixture.h"

namespace {

using fixture::MachineTest;

constexpr uint32_t kFirst = 0x000400;
constexpr uint32_t kSecond = 0x000500;
constexpr uint32_t kHandler = 0x000540;
constexpr uint32_t kNothing = 0x000700;   // no routine, no RTS
constexpr uint32_t kNoTarget = 0x000600;  // computed-call target without a routine

// What the stand-ins do; reset per test.
struct Script {
    uint32_t first_sets_pc;    // PC the first routine leaves
    uint32_t second_sets_pc;   // PC the second routine leaves
    bool first_calls_nothing;  // the first routine makes a computed call to kNoTarget
    int first_runs;
    int second_runs;
    int keep_going_left;  // dispatches the keep-going test allows
};
Script g;

void first_routine() {
    g.first_runs += 1;
    if (g.first_calls_nothing) {
        m68k_call_computed(kNoTarget, kFirst);
        return;  // PC is 0xFFFFFFFF: unwind
    }
    m68k_regs.pc = g.first_sets_pc;
}

void second_routine() {
    g.second_runs += 1;
    m68k_regs.pc = g.second_sets_pc;
}

bool allowed(void*) { return g.keep_going_left-- > 0; }

class RunLoop : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        g = Script{};
        unsetenv("VANTREL_TRACE_MISSING");
        stand_in(kFirst, &first_routine);
        stand_in(kSecond, &second_routine);
        m68k_regs.pc = kFirst;
    }
};

TEST_F(RunLoop, StopsOnPcZeroUnwoundPcOrAMissingRoutine) {
    struct Case {
        const char* name;
        Script script;
        RunStop stop;
        uint32_t pc;
        int dispatches;
        uint32_t missing;  // missing_count afterwards
    };
    const Case cases[] = {
        {"PC 0", {.first_sets_pc = 0}, RunStop::kReturned, 0, 1, 0},
        {"only 24 bits of PC count", {.first_sets_pc = 0xFF000000}, RunStop::kReturned, 0, 1, 0},
        {"PC 0xFFFFFF", {.first_sets_pc = 0x00FFFFFF}, RunStop::kUnwound, 0xFFFFFF, 1, 0},
        {"PC 0xFFFFFFFF", {.first_sets_pc = 0xFFFFFFFF}, RunStop::kUnwound, 0xFFFFFF, 1, 0},
        {"unresolved computed call", {.first_calls_nothing = true}, RunStop::kUnwound, 0xFFFFFF, 1, 1},
        {"no routine at the new PC", {.first_sets_pc = kNothing}, RunStop::kNoRoutine, kNothing, 2, 1},
        {"new PC dispatched in turn", {.first_sets_pc = kSecond, .second_sets_pc = 0}, RunStop::kReturned, 0, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g = c.script;
        m68k_regs.pc = kFirst;
        m68k_regs.missing_count = 0;
        testing::internal::CaptureStderr();
        const RunOutcome run = run_dispatch_loop(nullptr, nullptr);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(run.stop, c.stop);
        EXPECT_EQ(run.pc, c.pc);
        EXPECT_EQ(run.dispatches, c.dispatches);
        // A dispatch that found no routine ran nothing.
        EXPECT_EQ(g.first_runs + g.second_runs, c.dispatches - (c.stop == RunStop::kNoRoutine ? 1 : 0));
        EXPECT_EQ(m68k_regs.missing_count, c.missing);
        EXPECT_EQ(err.empty(), c.missing == 0) << err;
    }
}

TEST_F(RunLoop, MissingRoutineAtTheStartingPc) {
    m68k_regs.pc = 0xAB000000 | kNothing;
    testing::internal::CaptureStderr();
    const RunOutcome run = run_dispatch_loop(nullptr, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "m68k: no translated code at 000700\n");
    EXPECT_EQ(run.stop, RunStop::kNoRoutine);
    EXPECT_EQ(run.pc, kNothing);
    EXPECT_EQ(run.dispatches, 1);
}

TEST_F(RunLoop, EndsAfterTheDispatchCap) {
    g.first_sets_pc = kSecond;
    g.second_sets_pc = kFirst;
    const RunOutcome run = run_dispatch_loop(nullptr, nullptr);
    EXPECT_EQ(run.stop, RunStop::kCapReached);
    EXPECT_EQ(run.dispatches, kMaxDispatches);
    EXPECT_EQ(g.first_runs, kMaxDispatches / 2);
    EXPECT_EQ(g.second_runs, kMaxDispatches / 2);
    EXPECT_EQ(run.pc, kFirst);
}

TEST_F(RunLoop, KeepGoingIsAskedBeforeEveryDispatch) {
    g.first_sets_pc = kSecond;
    g.second_sets_pc = kFirst;
    for (int allowed_dispatches : {0, 1, 3}) {
        SCOPED_TRACE(allowed_dispatches);
        g.first_runs = g.second_runs = 0;
        g.keep_going_left = allowed_dispatches;
        m68k_regs.pc = kFirst;
        const RunOutcome run = run_dispatch_loop(allowed, nullptr);
        EXPECT_EQ(run.stop, RunStop::kHalted);
        EXPECT_EQ(run.dispatches, allowed_dispatches);
        EXPECT_EQ(g.first_runs + g.second_runs, allowed_dispatches);
    }
}

// A reset routine that waits for vertical blanks the way the game does, and
// a level-1 handler that acknowledges the blank.
int waits = 0;
void waiting_routine() {
    m68k_set_sr(0x2000);
    for (;;) {
        machine_raise_vblank();
        m68k_check_interrupts(kFirst + 4);
        waits += 1;
    }
}
void level1_handler() {
    m68k_read16(0x800004);
    RTE(kHandler);
}

std::jmp_buf frame_limit_jump;
int frames_seen_by_callback = 0;
void count_frames(Machine*, void*) { frames_seen_by_callback += 1; }

TEST_F(RunLoop, FrameLimitLeavesTheLoopByTheLongJumpAndALaterRunStartsAfresh) {
    stand_in(kFirst, &waiting_routine);
    stand_in(kHandler, &level1_handler);
    rom_vector(25, kHandler);
    waits = 0;
    frames_seen_by_callback = 0;
    m->frame_callback = count_frames;
    m->jump_buffer = &frame_limit_jump;
    m->frame_limit = 3;
    m68k_regs.pc = kFirst;
    volatile bool loop_returned = false;
    if (setjmp(frame_limit_jump) == 0) {
        run_dispatch_loop(nullptr, nullptr);
        loop_returned = true;
    }
    EXPECT_FALSE(loop_returned);
    EXPECT_EQ(m->limit_reached, 1);
    EXPECT_EQ(m->frame_counter, 3u);
    EXPECT_EQ(frames_seen_by_callback, 3);
    EXPECT_EQ(waits, 2) << "the third frame end jumps before its wait returns";

    // Nothing of the interrupted run is left in the loop.
    m->frame_limit = 0;
    m->jump_buffer = nullptr;
    stand_in(kFirst, &first_routine);
    g.first_sets_pc = 0;
    m68k_regs.pc = kFirst;
    const RunOutcome run = run_dispatch_loop(nullptr, nullptr);
    EXPECT_EQ(run.stop, RunStop::kReturned);
    EXPECT_EQ(run.dispatches, 1);
}

}  // namespace
