// Dispatch lookup, branch chains, the shadow call stack and computed transfers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>

#include "game/dispatch_table.h"
#include "runtime/kit.h"
#include "tests/support/fixture.h"

namespace {

using fixture::MachineTest;

int runs_a = 0;
int runs_b = 0;
void routine_a() {
    ++runs_a;
    k68::rts();
}
void routine_b() {
    ++runs_b;
    k68::rts();
}

class Dispatch : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        runs_a = runs_b = 0;
        // The variable belongs to the whole process and may be inherited; if it were set, a
        // computed call to nothing would act as RTS instead of unwinding.
        unsetenv("VANTREL_TRACE_MISSING");
    }
    void TearDown() override {
        unsetenv("VANTREL_TRACE_MISSING");
        MachineTest::TearDown();
    }
    void set_shadow(std::initializer_list<uint32_t> entries) {
        m68k_call_stack.shadow_depth = 0;
        // Entries go in unmasked and unchecked for room, the last one listed ending up on top;
        // m68k_call_push would mask them to 24 bits.
        for (uint32_t e : entries) m68k_call_stack.shadow_entries[m68k_call_stack.shadow_depth++] = e;
    }
};

TEST_F(Dispatch, TableIsSortedAndStrictlyIncreasing) {
    ASSERT_EQ(dispatch_installed_table(), dispatch_table) << "the fixture installs the game's table";
    ASSERT_EQ(dispatch_installed_size(), dispatch_table_size);
    for (size_t i = 1; i < dispatch_table_size; ++i) {
        EXPECT_LT(dispatch_table[i - 1].address, dispatch_table[i].address) << i;
    }
    for (size_t i = 0; i < dispatch_table_size; ++i) {
        // The top byte is ignored: 0xFF001000 finds the same entry as 0x001000.
        EXPECT_EQ(dispatch_lookup(dispatch_table[i].address | 0xFF000000u), &dispatch_table[i]);
        EXPECT_NE(dispatch_table[i].routine, nullptr);
    }
}

TEST_F(Dispatch, LookupsGoThroughTheInstalledTable) {
    const DispatchEntry table[] = {{0x000100, &routine_a}, {0x001000, &routine_b}, {0x123456, &routine_a}};
    // The lookup returns pointers into this local array, which would dangle if it stayed installed
    // after the test; the null install below replaces it.
    dispatch_install(table, std::size(table));
    EXPECT_EQ(dispatch_lookup(0xFF001000), &table[1]);
    EXPECT_EQ(dispatch_find(0x123456), &routine_a);
    EXPECT_EQ(dispatch_find(0x001002), nullptr);
    stand_in(0x001000, &routine_a);
    EXPECT_EQ(dispatch_find(0x001000), &routine_a) << "stand-ins first";
    EXPECT_EQ(dispatch_find(0x000100), &routine_a);

    // A null table has no entries, whatever size comes with it.
    dispatch_install(nullptr, 5);
    EXPECT_EQ(dispatch_installed_size(), 0u);
    EXPECT_EQ(dispatch_find(0x000100), nullptr);
    EXPECT_EQ(dispatch_find(0x001000), &routine_a);
}

TEST_F(Dispatch, StandInsAreFoundBeforeTheTable) {
    stand_in(0x001000, &routine_a);
    EXPECT_EQ(dispatch_find(0xFF001000), &routine_a);
    EXPECT_EQ(dispatch_find(0x001002), nullptr);
    EXPECT_EQ(dispatch_lookup(0x001001), nullptr);
}

TEST_F(Dispatch, BranchChainsOfEveryKindLeadToTheRoutine) {
    stand_in(0x002000, &routine_a);
    rom_bra_s(0x001000, 0x001008);  // BRA.S forward
    rom_bra(0x001008, 0x001100);    // BRA.W
    rom_jmp(0x001100, 0x001200);    // JMP abs.L
    rom_word(0x001200, 0x4EFA);     // JMP d16(PC)
    // The displacement counts from the extension word itself, at 0x001202, so it is 0x0DFE here.
    rom_word(0x001202, static_cast<uint16_t>(0x002000 - 0x001202));
    EXPECT_EQ(m68k_follow_branch_chain(0x001000), 0x002000u);
    EXPECT_TRUE(m68k_dispatch(0x001000));
    EXPECT_EQ(runs_a, 1);
}

TEST_F(Dispatch, BackwardShortBranchIsSignExtended) {
    stand_in(0x001000, &routine_a);
    // The displacement counts from 0x001012 and is -0x12, stored as 0xEE; without sign extension
    // the branch would lead to 0x001100.
    rom_bra_s(0x001010, 0x001000);
    EXPECT_EQ(m68k_follow_branch_chain(0x001010), 0x001000u);
}

TEST_F(Dispatch, ChainStopsAfterEightHops) {
    // Nine BRA.S hops of +6 from 0x003000; the routine sits at the end.
    for (int i = 0; i < 9; ++i) rom_bra_s(0x003000 + 6 * i, 0x003000 + 6 * (i + 1));
    stand_in(0x003000 + 6 * 9, &routine_a);
    // Eight hops of 6 end at 0x003030, itself a branch; starting one hop later, eight are just
    // enough to reach 0x003036.
    EXPECT_EQ(m68k_follow_branch_chain(0x003000), 0x003000u + 6 * 8);
    EXPECT_EQ(m68k_follow_branch_chain(0x003006), 0x003000u + 6 * 9);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(m68k_dispatch(0x003000));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "m68k: no translated code at 003030\n");
    EXPECT_EQ(runs_a, 0);
}

TEST_F(Dispatch, ResolverStepsOverNopAndActsAsRts) {
    rom_nop(0x004000);
    rom_rts(0x004002);
    m68k_regs.a[7] = 0x10E000;
    poke32(0x10E000, 0x00ABCDEF);
    // The resolver finds no routine but reaches an RTS, so it pops 0x00ABCDEF into PC and counts
    // nothing as missing.
    EXPECT_TRUE(m68k_resolve_and_call(0x004000));
    EXPECT_EQ(m68k_regs.pc, 0xABCDEFu);
    EXPECT_EQ(m68k_regs.a[7], 0x10E004u);
    EXPECT_EQ(m68k_regs.missing_count, 0u);
}

TEST_F(Dispatch, DispatchDoesNotTreatRtsAsARoutine) {
    rom_rts(0x004000);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(m68k_dispatch(0x004000));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(m68k_regs.missing_count, 1u);
    EXPECT_EQ(m68k_regs.last_missing, 0x004000u);
}

TEST_F(Dispatch, ComputedCallToNothingUnwindsOrWithTraceActsAsRts) {
    m68k_regs.a[7] = 0x10E000;
    poke32(0x10E000, 0x00001234);
    testing::internal::CaptureStderr();
    m68k_call_computed(0x005000, 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "m68k: no translated code at 005000\n");
    EXPECT_EQ(m68k_regs.pc, kPcUnwind);
    EXPECT_EQ(m68k_regs.missing_count, 1u);
    EXPECT_EQ(m68k_regs.last_missing, 0x005000u);
    // Unwinding leaves the return address on the stack, while the RTS behaviour tested next
    // consumes it.
    EXPECT_EQ(m68k_regs.a[7], 0x10E000u);

    setenv("VANTREL_TRACE_MISSING", "", 1);
    testing::internal::CaptureStderr();
    m68k_call_computed(0x005002, 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(m68k_regs.pc, 0x001234u);
    EXPECT_EQ(m68k_regs.a[7], 0x10E004u);
    EXPECT_EQ(m68k_regs.missing_count, 2u);
}

TEST_F(Dispatch, ReturnCheckPopsToTheMatchingEntry) {
    struct Case {
        uint32_t pc;
        std::initializer_list<uint32_t> entries;
        bool result;
        int depth_after;
    };
    // The search runs from the top: in the first case index 2 matches and goes together with the
    // entry above it, leaving depth 2. A PC equal to the expected address but matching no entry
    // empties the stack; a PC that differs fails and leaves the stack alone.
    const Case cases[] = {
        {0x001234, {0x001234, 0x002000, 0x001234, 0x003000}, true, 2},
        {0x001234, {0x002000}, true, 0},
        {0x001236, {0x001234, 0x002000}, false, 2},
        {0x001234, {}, true, 0},
    };
    for (const Case& c : cases) {
        set_shadow(c.entries);
        m68k_regs.pc = c.pc;
        EXPECT_EQ(m68k_return_check(0xFF001234, 0), c.result) << std::hex << c.pc;
        EXPECT_EQ(m68k_call_stack.shadow_depth, c.depth_after) << std::hex << c.pc;
    }
    // PC is compared with all 32 bits: the unwind marker matches nothing.
    set_shadow({0xFFFFFF});
    m68k_regs.pc = kPcUnwind;
    EXPECT_FALSE(m68k_return_check(0xFFFFFFFF, 0));
}

TEST_F(Dispatch, JumpToAWaitingReturnAddressOnlySetsPc) {
    set_shadow({0x001000, 0x002000, 0x003000});
    stand_in(0x002000, &routine_a);
    // The address is already waited for, so this is a return: the routine there must not run, and
    // the entries stay for the return check to pop.
    m68k_jump_computed(0x002000, 0);
    EXPECT_EQ(m68k_regs.pc, 0x002000u);
    EXPECT_EQ(m68k_call_stack.shadow_depth, 3);
    EXPECT_EQ(runs_a, 0);
}

TEST_F(Dispatch, JumpElsewhereRunsTheTargetAsATailJump) {
    stand_in(0x006000, &routine_b);
    m68k_regs.a[7] = 0x10E000;
    poke32(0x10E000, 0x000777);
    // Nothing is pushed for the jump, so the target's RTS pops the jumper's own return address,
    // 0x000777.
    m68k_jump_computed(0x006000, 0);
    EXPECT_EQ(runs_b, 1);
    EXPECT_EQ(m68k_regs.pc, 0x000777u);
    EXPECT_EQ(m68k_regs.a[7], 0x10E004u);
}

TEST_F(Dispatch, ShadowStackOverflowIsReportedAndBounded) {
    testing::internal::CaptureStderr();
    // Each value equals its index, so the top entry later shows whether the extra push overwrote
    // it.
    for (int i = 0; i < kShadowStackSize; ++i) m68k_call_push(static_cast<uint32_t>(i));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    m68k_call_push(0xFF123456);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "m68k: call stack overflow\n");
    EXPECT_EQ(m68k_call_stack.shadow_depth, kShadowStackSize);
    EXPECT_EQ(m68k_call_stack.shadow_entries[kShadowStackSize - 1], static_cast<uint32_t>(kShadowStackSize - 1));
    // The unrecorded call's check finds no entry and empties the stack.
    m68k_regs.pc = 0x123456;
    EXPECT_TRUE(m68k_return_check(0x123456, 0));
    EXPECT_EQ(m68k_call_stack.shadow_depth, 0);
}

TEST_F(Dispatch, PushMasksTo24Bits) {
    m68k_call_push(0xAB012345);
    EXPECT_EQ(m68k_call_stack.shadow_entries[0], 0x012345u);
}

// A routine that drops its own return address and returns to its caller's
// caller: the caller's check fails and it returns at once.
int middle_after_call = 0;
void skip_one_level() {
    // A7 now points past 0x000A04 at middle's return address, which the RTS pops.
    m68k_regs.a[7] += 4;  // ADDQ.L #4,A7
    k68::rts();
}
void middle() {
    // On a failed check middle's return address has already been popped, so another RTS here would
    // pop one long too many.
    if (!k68::call(0x000A04, &skip_one_level)) return;
    ++middle_after_call;
    k68::rts();
}

TEST_F(Dispatch, ChangedReturnAddressUnwindsToTheWaitingCaller) {
    middle_after_call = 0;
    uint32_t sp = m68k_regs.a[7];
    // The sentinel return address ends up in PC, so the check in run_routine succeeds although the
    // one in middle failed.
    EXPECT_TRUE(run_routine(&middle));
    EXPECT_EQ(middle_after_call, 0);
    EXPECT_EQ(m68k_regs.pc, fixture::kSentinelReturn);
    EXPECT_EQ(m68k_regs.a[7], sp);
    EXPECT_EQ(m68k_call_stack.shadow_depth, 0);
}

}  // namespace
