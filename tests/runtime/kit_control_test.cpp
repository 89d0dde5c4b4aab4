// Control flow through the kit: calls with their return-address push and
// return check, a routine that returns to its caller's caller, computed calls
// and jumps, privileged SR writes with their interrupt safe point, CCR writes
// that are neither privileged nor safe points, RTE, the division-by-zero
// exception, native helpers that make calls, and calls of routines that are
// not written yet.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "game/routine.h"
#include "tests/support/fixture.h"

namespace {

using fixture::BusAccess;
using fixture::BusRecorder;
using fixture::MachineTest;
using fixture::read_of;
using k68::A;
using k68::D;

constexpr uint32_t kOuterReturn = 0x002004;   // after outer's JSR to middle
constexpr uint32_t kMiddleReturn = 0x003004;  // after middle's JSR to inner
constexpr uint32_t kInnerReturn = 0x004004;   // after inner's computed JSR
constexpr uint32_t kLeaf = 0x005000;          // a stand-in reached by computed transfers
constexpr uint32_t kNothing = 0x006000;       // no routine, no RTS: an unresolved target

enum class Inner { Rts, SkipCaller, ComputedCall, ComputedJump, Tail, Unresolved };

Inner inner_kind = Inner::Rts;
bool middle_went_on = false;
bool outer_went_on = false;
int32_t depth_when_outer_went_on = -1;
bool leaf_ran = false;

// Test routines stay in this file: each is defined before the calls that name
// it, so the declaration a call form makes refers to the one here.
void kit_test_leaf() {
    leaf_ran = true;
    RTS();
}

void kit_test_inner() {
    switch (inner_kind) {
        case Inner::Rts: break;
        case Inner::SkipCaller: A[7] += 4; break;  // addq.l #4,a7
        case Inner::ComputedCall: JSR_COMPUTED(kInnerReturn, kLeaf); break;
        case Inner::ComputedJump: JMP_COMPUTED(kLeaf);
        case Inner::Tail: TAIL(kit_test_leaf);
        case Inner::Unresolved: JSR_COMPUTED(kInnerReturn, kNothing); break;
    }
    RTS();
}

void kit_test_middle() {
    JSR(kMiddleReturn, kit_test_inner);
    middle_went_on = true;
    RTS();
}

void kit_test_outer() {
    BSR(kOuterReturn, kit_test_middle);
    outer_went_on = true;
    depth_when_outer_went_on = m68k_call_stack.shadow_depth;
    RTS();
}

// Exception handlers: log the frame, optionally change it, and end with RTE.
constexpr uint32_t kHandler = 0x000800;
struct HandlerLog {
    int runs;
    uint16_t sr;        // SR while the handler runs
    uint16_t frame_sr;  // the stacked SR
    uint32_t frame_pc;  // the stacked return address
    uint32_t d0;        // D0 while the handler runs
};
HandlerLog handler_log;
uint32_t handler_redirect = 0;  // non-zero: the handler returns there instead

void logging_handler() {
    HandlerLog& h = handler_log;
    ++h.runs;
    h.sr = m68k_get_sr();
    h.frame_sr = m68k_read16(A[7]);
    h.frame_pc = m68k_read32(A[7] + 2);
    h.d0 = D[0];
    if (handler_redirect) m68k_write32(A[7] + 2, handler_redirect);
    RTE(kHandler);
}

// Exception 8 from user mode. The exception entry pushes its frame on the
// stack in use before it switches to the supervisor stack, so this handler
// finds the frame on the user stack and returns by hand: to user mode, or
// from run sets_s_from on to supervisor mode on the same stack.
constexpr uint32_t kUserModeHandler = 0x000A00;
int sets_s_from = 0;

void user_mode_handler() {
    HandlerLog& h = handler_log;
    ++h.runs;
    h.sr = m68k_get_sr();
    uint32_t frame = m68k_regs.other_sp;
    h.frame_sr = m68k_read16(frame);
    h.frame_pc = m68k_read32(frame + 2);
    m68k_regs.other_sp = frame + 6;
    m68k_set_sr(h.frame_sr);  // back on the user stack
    if (sets_s_from != 0 && h.runs >= sets_s_from) m68k_regs.sr_system |= 0x2000;
    m68k_regs.pc = handler_redirect ? handler_redirect : h.frame_pc;
}

class KitControl : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        handler_log = {};
        handler_redirect = 0;
        for (uint32_t v : {5u, 8u, 25u, 31u}) rom_vector(v, kHandler);
        stand_in(kHandler, &logging_handler);
        stand_in(kLeaf, &kit_test_leaf);
    }
};

TEST_F(KitControl, CallsPushTheReturnAddressAndUnwindToTheRoutineWaitedFor) {
    struct Case {
        const char* name;
        Inner inner;
        bool middle_goes_on, outer_goes_on, back;
        bool leaf;
    };
    const Case cases[] = {
        {"plain RTS", Inner::Rts, true, true, true, false},
        {"addq.l #4,a7 then RTS returns to the caller's caller", Inner::SkipCaller, false, true, true, false},
        {"computed JSR to a routine", Inner::ComputedCall, true, true, true, true},
        {"computed JMP: the target's RTS returns to the jumper's caller", Inner::ComputedJump, true, true, true, true},
        {"tail call", Inner::Tail, true, true, true, true},
        {"unresolved computed JSR unwinds everything", Inner::Unresolved, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m68k_regs.a[7] = fixture::kDefaultStack;
        m68k_regs.pc = 0;
        m68k_call_stack.shadow_depth = 0;
        inner_kind = c.inner;
        middle_went_on = outer_went_on = leaf_ran = false;
        depth_when_outer_went_on = -1;
        EXPECT_EQ(run_routine(&kit_test_outer), c.back);
        EXPECT_EQ(middle_went_on, c.middle_goes_on);
        EXPECT_EQ(outer_went_on, c.outer_goes_on);
        EXPECT_EQ(leaf_ran, c.leaf);
        if (c.outer_goes_on) {
            // Only the sentinel entry of run_routine is left below outer.
            EXPECT_EQ(depth_when_outer_went_on, 1);
        }
        if (c.back) {
            EXPECT_EQ(m68k_call_stack.shadow_depth, 0);
            EXPECT_EQ(m68k_regs.a[7], fixture::kDefaultStack);
        } else {
            EXPECT_EQ(m68k_regs.pc, kPcUnwind);
        }
    }
}

TEST_F(KitControl, TheReturnAddressIsOnTheStackWhileTheCalleeRuns) {
    static uint32_t seen_return = 0;
    static int32_t seen_depth = 0;
    seen_return = 0;
    A[7] = 0x10E000;
    bool back = k68::call(0x0ABCDE, [] {
        seen_return = m68k_read32(A[7]);
        seen_depth = m68k_call_stack.shadow_depth;
        k68::rts();
    });
    EXPECT_TRUE(back);
    EXPECT_EQ(seen_return, 0x0ABCDEu);
    EXPECT_EQ(seen_depth, 1);
    EXPECT_EQ(ram32(0x10DFFC), 0x0ABCDEu);
    EXPECT_EQ(A[7], 0x10E000u);
    EXPECT_EQ(m68k_call_stack.shadow_depth, 0);
}

// One privileged SR write at 0x001000, the next instruction at 0x001004.
constexpr uint32_t kSrSite = 0x001000, kSrNext = 0x001004;
k68::SrOp site_op = k68::SrOp::And;
uint32_t site_operand = 0;
int runs_before_next = -1;
bool site_went_on = false;

void sr_write_site() {
    switch (site_op) {
        case k68::SrOp::Move: MOVE_TO_SR(site_operand, kSrSite, kSrNext); break;
        case k68::SrOp::And: ANDI_SR(site_operand, kSrSite, kSrNext); break;
        case k68::SrOp::Or: ORI_SR(site_operand, kSrSite, kSrNext); break;
        case k68::SrOp::Eor: EORI_SR(site_operand, kSrSite, kSrNext); break;
    }
    site_went_on = true;
    runs_before_next = handler_log.runs;
    k68::rts();
}

TEST_F(KitControl, PrivilegedSrWritesAreInterruptSafePoints) {
    using k68::SrOp;
    struct Case {
        const char* name;
        SrOp op;
        uint32_t operand;
        uint16_t sr_before;
        int pending;
        bool taken;
        uint16_t sr_in_handler;
        uint16_t sr_after;
    };
    const Case cases[] = {
        {"andi #$F8FF lowers the mask and lets level 1 in", SrOp::And, 0xF8FF, 0x2704, 1, true, 0x2104, 0x2004},
        {"andi #$F8FF with the mask already 0 is still a safe point", SrOp::And, 0xF8FF, 0x2004, 1, true, 0x2104,
         0x2004},
        {"andi with nothing pending", SrOp::And, 0xF8FF, 0x2704, 0, false, 0, 0x2004},
        {"andi #$FF00 clears the condition codes", SrOp::And, 0xFF00, 0x271F, 1, false, 0, 0x2700},
        {"move #$2700 keeps level 1 pending", SrOp::Move, 0x2700, 0x2000, 1, false, 0, 0x2700},
        {"move #$2100 keeps level 1 pending", SrOp::Move, 0x2100, 0x2000, 1, false, 0, 0x2100},
        {"move #$2000 lets it in", SrOp::Move, 0x2000, 0x2700, 1, true, 0x2100, 0x2000},
        {"ori #1 sets the carry and is a safe point", SrOp::Or, 0x0001, 0x2000, 1, true, 0x2101, 0x2001},
        {"eori #$0700 lowers the mask from 7", SrOp::Eor, 0x0700, 0x2700, 1, true, 0x2100, 0x2000},
        {"level 7 is taken even at mask 7", SrOp::Move, 0x2700, 0x2700, 7, true, 0x2700, 0x2700},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handler_log = {};
        set_sr(c.sr_before);
        m->pending_irq_level = c.pending;
        uint32_t taken_before = m68k_regs.interrupts_taken;
        site_op = c.op;
        site_operand = c.operand;
        site_went_on = false;
        runs_before_next = -1;
        EXPECT_TRUE(run_routine(&sr_write_site));
        EXPECT_TRUE(site_went_on);
        EXPECT_EQ(handler_log.runs, c.taken ? 1 : 0);
        EXPECT_EQ(runs_before_next, c.taken ? 1 : 0) << "taken before the next instruction";
        EXPECT_EQ(m68k_regs.interrupts_taken - taken_before, c.taken ? 1u : 0u);
        EXPECT_EQ(m->pending_irq_level, c.taken ? 0 : c.pending);
        EXPECT_EQ(sr(), c.sr_after);
        if (c.taken) {
            EXPECT_EQ(handler_log.sr, c.sr_in_handler);
            EXPECT_EQ(handler_log.frame_sr, c.sr_after) << "the new SR is stacked";
            EXPECT_EQ(handler_log.frame_pc, kSrNext);
        }
    }
}

TEST_F(KitControl, PrivilegedWritesInUserModeRaiseExceptionEight) {
    struct Case {
        const char* name;
        int sets_s_from;    // the handler returns to supervisor mode from this run on
        uint32_t redirect;  // the handler returns elsewhere
        int runs;
        bool goes_on;
        uint16_t sr_after;
    };
    const Case cases[] = {
        {"tested again after the handler and then performed", 1, 0, 1, true, 0x2000},
        {"raised again while S stays clear", 3, 0, 3, true, 0x2000},
        {"a handler that returns elsewhere ends the routine", 0, 0x007000, 1, false, 0x0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handler_log = {};
        sets_s_from = c.sets_s_from;
        handler_redirect = c.redirect;
        rom_vector(8, kUserModeHandler);
        stand_in(kUserModeHandler, &user_mode_handler);
        set_sr(0x0000);
        A[7] = 0x10E000;
        m68k_regs.other_sp = 0x10F800;
        site_op = k68::SrOp::Move;
        site_operand = 0x2000;
        site_went_on = false;
        bool back = run_routine(&sr_write_site);
        EXPECT_EQ(handler_log.runs, c.runs);
        EXPECT_EQ(handler_log.frame_pc, kSrSite) << "resumes at the privileged instruction itself";
        EXPECT_EQ(handler_log.sr & 0x2000, 0x2000);
        EXPECT_EQ(site_went_on, c.goes_on);
        EXPECT_EQ(back, c.goes_on);
        EXPECT_EQ(sr(), c.sr_after);
        if (!c.goes_on) {
            EXPECT_EQ(m68k_regs.pc, c.redirect);
        }
    }
}

TEST_F(KitControl, CcrWritesAreNeitherPrivilegedNorSafePoints) {
    struct Case {
        const char* name;
        void (*op)(uint32_t);
        uint32_t operand;
        uint8_t ccr_in, ccr_out;
    };
    const Case cases[] = {
        {"move to ccr uses the low five bits", &k68::move_to_ccr, 0xFFEA, 0x00, 0x0A},
        {"andi to ccr", &k68::andi_ccr, 0x11, 0x1F, 0x11},
        {"ori to ccr", &k68::ori_ccr, 0x01, 0x04, 0x05},
        {"eori to ccr", &k68::eori_ccr, 0x1F, 0x15, 0x0A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handler_log = {};
        set_sr(static_cast<uint16_t>(0x0000 | c.ccr_in));  // user mode, mask 0
        m->pending_irq_level = 1;
        c.op(c.operand);
        EXPECT_EQ(ccr(), c.ccr_out);
        EXPECT_EQ(m68k_regs.sr_system, 0u);
        EXPECT_EQ(handler_log.runs, 0) << "neither exception 8 nor the interrupt";
        EXPECT_EQ(m->pending_irq_level, 1);
        EXPECT_EQ(k68::move_from_sr().value(), c.ccr_out) << "MOVE from SR needs no privilege";
    }
}

TEST_F(KitControl, RtePopsSrThenPcWithoutASafePoint) {
    A[7] = 0x10E000;
    poke16(0x10E000, 0x2000);
    poke32(0x10E002, 0x00012344);
    set_sr(0x2700);
    m->pending_irq_level = 1;
    std::vector<BusAccess> seen;
    {
        BusRecorder rec;
        EXPECT_TRUE(k68::rte(0x000800));
        seen = rec.accesses();
    }
    EXPECT_EQ(seen, (std::vector<BusAccess>{read_of(0x10E000, 0x2000), read_of(0x10E002, 0x0001),
                                            read_of(0x10E004, 0x2344)}));
    EXPECT_EQ(sr(), 0x2000);
    EXPECT_EQ(m68k_regs.pc, 0x012344u);
    EXPECT_EQ(A[7], 0x10E006u);
    EXPECT_EQ(handler_log.runs, 0);
    EXPECT_EQ(m->pending_irq_level, 1) << "the lowered mask waits for the next safe point";
}

// A routine with one division at 0x001100; the next instruction is at 0x001102.
bool division_signed = false;
bool division_went_on = false;

void division_site() {
    if (division_signed) DIVS(D[0], D[1], 0x001100, 0x001102);
    else DIVU(D[0], D[1], 0x001100, 0x001102);
    division_went_on = true;
    k68::rts();
}

TEST_F(KitControl, DivisionByZeroRaisesExceptionFive) {
    struct Case {
        const char* name;
        bool is_signed;
        uint32_t divisor;
        uint32_t redirect;
        bool raises, goes_on;
        uint32_t d0_after;
    };
    const Case cases[] = {
        {"divu by zero continues at the next instruction", false, 0x00000000, 0, true, true, 0x00012345},
        {"divs by zero continues at the next instruction", true, 0xFFFF0000, 0, true, true, 0x00012345},
        {"a handler that returns elsewhere ends the routine", false, 0x00000000, 0x007000, true, false, 0x00012345},
        {"a non-zero divisor raises nothing", false, 0x00000010, 0, false, true, 0x00051234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handler_log = {};
        handler_redirect = c.redirect;
        A[7] = fixture::kDefaultStack;
        m68k_regs.d[0] = 0x00012345;
        m68k_regs.d[1] = c.divisor;
        division_signed = c.is_signed;
        division_went_on = false;
        bool back = run_routine(&division_site);
        EXPECT_EQ(handler_log.runs, c.raises ? 1 : 0);
        EXPECT_EQ(division_went_on, c.goes_on);
        EXPECT_EQ(back, c.goes_on);
        EXPECT_EQ(D[0], c.d0_after);
        if (c.raises) {
            EXPECT_EQ(handler_log.frame_pc, 0x001102u);
            EXPECT_EQ(handler_log.d0, 0x00012345u) << "the register is unchanged in the handler";
            EXPECT_EQ(handler_log.sr & 0xFF00, 0x2700) << "mask and S kept";
        }
        if (!c.goes_on) {
            EXPECT_EQ(m68k_regs.pc, c.redirect);
        }
    }
}

// Native helpers that make calls, called through HELPER: a helper stops at a
// call that did not come back, and its caller must then return at once too.
// Whether a helper stopped is the result of its last check only.
constexpr uint32_t kHelperReturn = 0x002104;  // after the helper's JSR
constexpr uint32_t kCalleeReturn = 0x002204;  // after the callee's own JSR

enum class Callee { Rts, SkipsHelper, CallsSkipper, Unresolved, NoCall };
Callee callee_kind = Callee::Rts;
bool helper_went_on = false;
bool helper_caller_went_on = false;

// Drops its return address: returns to its caller's caller.
void skipper() {
    A[7] += 4;
    RTS();
}

void helper_callee() {
    switch (callee_kind) {
        case Callee::SkipsHelper: A[7] += 4; break;
        case Callee::CallsSkipper: JSR(kCalleeReturn, skipper); break;
        case Callee::Unresolved: JSR_COMPUTED(kCalleeReturn, kNothing); break;
        default: break;
    }
    RTS();
}

void helper() {
    if (callee_kind != Callee::NoCall) JSR(kHelperReturn, helper_callee);
    helper_went_on = true;
}

void helper_caller() {
    HELPER(helper());
    helper_caller_went_on = true;
    RTS();
}

TEST_F(KitControl, AHelperWhoseCallUnwoundEndsItsCaller) {
    struct Case {
        const char* name;
        Callee callee;
        bool stale;  // a check before the run left the flag set
        bool helper_goes_on, caller_goes_on, back;
    };
    const Case cases[] = {
        {"the helper's call comes back", Callee::Rts, false, true, true, true},
        {"a callee that returns past the helper: the caller returns at once", Callee::SkipsHelper, false, false, false,
         true},
        {"a return past the callee lands at the helper's call, which came back", Callee::CallsSkipper, false, true,
         true, true},
        {"an unresolved call below the helper unwinds everything", Callee::Unresolved, false, false, false, false},
        {"a helper that makes no call, after a run that unwound", Callee::NoCall, true, true, true, true},
        {"a helper whose call comes back, after a run that unwound", Callee::Rts, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m68k_regs.a[7] = fixture::kDefaultStack;
        m68k_regs.pc = 0;
        m68k_call_stack.shadow_depth = 0;
        callee_kind = c.callee;
        helper_went_on = helper_caller_went_on = false;
        k68::unwinding = c.stale;
        testing::internal::CaptureStderr();
        bool back = run_routine(&helper_caller);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(helper_went_on, c.helper_goes_on);
        EXPECT_EQ(helper_caller_went_on, c.caller_goes_on);
        EXPECT_EQ(back, c.back);
        EXPECT_EQ(k68::unwinding, !c.back) << "the flag mirrors the last check, the run's own call";
        if (c.back) {
            EXPECT_EQ(m68k_regs.a[7], fixture::kDefaultStack);
            EXPECT_EQ(m68k_call_stack.shadow_depth, 0);
        }
    }
}

}  // namespace
