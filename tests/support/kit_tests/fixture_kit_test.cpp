// The fixture kit itself: the call hook and recorder, stand-ins for direct
// and computed calls, register and flag checks, direct memory access, the
// bus recorder's widths, fresh machines and the record builders.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/library/motion.routines.h"
#include "game/library/records.h"
#include "game/library/tile_maps.routines.h"
#include "game/routine.h"
#include "tests/support/fixture.h"
#include "tests/support/records.h"

namespace {

constexpr uint32_t kComputedTarget = 0x002000;
constexpr uint32_t kComputedReturn = 0x001006;

}  // namespace

// Test routines in namespace game, so that the kit's macros reach them.
namespace game {

// jsr (a0) to kComputedTarget, then bsr clear_layer_scroll.
static void kit_fixture_caller() {
    // The target is given as a constant, so a test need not load A0 first. The two return
    // addresses differ, which lets the recorder's output show which call is which; they lie 4
    // apart, the size of a BSR.W.
    JSR_COMPUTED(kComputedReturn, kComputedTarget);
    BSR(0x00100A, clear_layer_scroll);
    RTS();
}

}  // namespace game

namespace {

using fixture::BusAccess;
using fixture::BusRecorder;
using fixture::Call;
using fixture::call_of;
using fixture::CallRecorder;
using fixture::computed_call_of;

class FixtureCalls : public fixture::MachineTest {};

TEST_F(FixtureCalls, DirectCalleeIsReplacedByItsAddressAndEveryCallIsRecorded) {
    constexpr uint32_t kLayer0 = 0x500000, kLayer1 = 0x600000, kLayer2 = 0x700000;
    for (uint32_t base : {kLayer0, kLayer1, kLayer2}) set16(base + 0x100, 0xABCD);
    int replaced_runs = 0;
    uint32_t return_seen = 0;
    stand_in(0x04F60C, [&] {  // clear_layer1
        ++replaced_runs;
        // Read before the RTS pops it: on entry A7 points at the return address that the call
        // pushed.
        return_seen = ram32(m68k_regs.a[7]);
        // The body has to end with its own RTS; without it the return address stays on the stack
        // and A7 ends 4 too low.
        k68::rts();
    });
    CallRecorder calls;
    ASSERT_TRUE(run_routine(&game::clear_layers));
    // The replaced call is recorded like the other two. The return addresses step by 2, the size
    // of a short BSR.
    EXPECT_EQ(calls.calls(), (std::vector<Call>{call_of(0x04F5EA, 0x04F652), call_of(0x04F60C, 0x04F654),
                                                call_of(0x04F62E, 0x04F656)}));
    EXPECT_EQ(replaced_runs, 1);
    EXPECT_EQ(return_seen, 0x04F654u) << "the stand-in runs with its return address stacked";
    EXPECT_EQ(ram16(kLayer0 + 0x100), 0) << "clear_layer0 itself ran";
    EXPECT_EQ(ram16(kLayer1 + 0x100), 0xABCD) << "clear_layer1 was replaced";
    EXPECT_EQ(ram16(kLayer2 + 0x100), 0);
}

TEST_F(FixtureCalls, ComputedCallsReachCallableStandInsAndAreRecorded) {
    std::vector<uint32_t> d0_seen;
    stand_in(kComputedTarget, [&] {
        d0_seen.push_back(m68k_regs.d[0]);
        k68::rts();
    });
    m68k_regs.d[0] = 0x1234;
    CallRecorder calls;
    ASSERT_TRUE(run_routine(&game::kit_fixture_caller));
    EXPECT_EQ(d0_seen, std::vector<uint32_t>{0x1234});
    // Call equality includes the computed flag, so a direct call recorded as computed would fail
    // here even with both addresses right.
    EXPECT_EQ(calls.calls(),
              (std::vector<Call>{computed_call_of(kComputedTarget, kComputedReturn), call_of(0x04F656, 0x00100A)}));
    EXPECT_EQ(calls.targets(), (std::vector<uint32_t>{kComputedTarget, 0x04F656}));
    EXPECT_EQ(calls.returns(), (std::vector<uint32_t>{kComputedReturn, 0x00100A}));
}

TEST_F(FixtureCalls, RoutineUnderTestIsNeitherRecordedNorReplaced) {
    int replaced = 0;
    // Sits at the address of the very routine run below. run_routine takes the function itself and
    // does not look the address up, so this body must stay unused; run_at with the same address
    // would reach it.
    stand_in(0x04F656, [&] {
        ++replaced;
        k68::rts();
    });
    set32(game::ram_layer_scroll, 0x11112222);
    CallRecorder calls;
    ASSERT_TRUE(run_routine(&game::clear_layer_scroll));
    EXPECT_TRUE(calls.calls().empty());
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(ram32(game::ram_layer_scroll), 0u);
}

TEST_F(FixtureCalls, PlainRoutineStandInsReplaceDirectCallsToo) {
    // Static, because the lambda must capture nothing: only then does it convert to GameRoutine
    // and select the plain overload instead of the callable one. A static outlives the test, hence
    // the reset before use.
    static int runs;
    runs = 0;
    stand_in(0x04F5EA, [] {
        ++runs;
        k68::rts();
    });
    ASSERT_TRUE(run_routine(&game::clear_layers));
    EXPECT_EQ(runs, 1);
}

TEST_F(FixtureCalls, FreshMachineDropsStandInsAndTheirCaptures) {
    auto state = std::make_shared<int>(0);
    stand_in(kComputedTarget, [state] { k68::rts(); });
    // One owner is the local variable, the other the closure held by the kit. After fresh_machine
    // only the local one may remain.
    EXPECT_EQ(state.use_count(), 2);
    set16(0x100000, 0x5555);
    fresh_machine();
    EXPECT_EQ(state.use_count(), 1) << "the stand-in's captures are released";
    EXPECT_EQ(dispatch_find(kComputedTarget), nullptr);
    EXPECT_EQ(ram16(0x100000), 0);
    EXPECT_EQ(m68k_regs.a[7], fixture::kDefaultStack);
}

// The runtime side: the hook sees each direct call with the lowest address
// of its routine and may swap the routine.
struct HookLog {
    std::vector<Call> calls;
    // Null makes the hook return null, which leaves the original callee in place.
    GameRoutine replacement = nullptr;
};
// At namespace scope because replacement is a plain function and cannot capture a counter. A test
// sets it to 0 before counting.
int replacement_runs = 0;
void replacement() {
    ++replacement_runs;
    k68::rts();
}

TEST_F(FixtureCalls, HookGetsTheLowestRegisteredAddressAndPicksTheRoutine) {
    HookLog log;
    // Captures nothing, so that it converts to the hook's function pointer; the log travels
    // through the user pointer instead. A null routine marks a computed call, so the direct calls
    // below are logged with computed false.
    CallHook hook{[](void* user, uint32_t ret, uint32_t target, GameRoutine routine) -> GameRoutine {
                      auto* l = static_cast<HookLog*>(user);
                      l->calls.push_back({target, ret, routine == nullptr});
                      return l->replacement;
                  },
                  &log};
    // Takes the place of the kit's own hook. Both hook and log are locals, so the pointer must be
    // cleared before the test returns.
    m68k_call_hook = &hook;
    EXPECT_EQ(m68k_hooked_call(0x123456, &game::move_object), &game::move_object) << "null keeps the callee";
    EXPECT_EQ(m68k_hooked_call(0x123458, &game::add_layer_step), &game::add_layer_step);
    // Not registered at any address yet, so the logged target is 0.
    EXPECT_EQ(m68k_hooked_call(0x12345A, &replacement), &replacement);
    // The higher address is registered first, so that the logged 0x002800 shows the lowest address
    // winning and not the earliest registration.
    ASSERT_TRUE(dispatch_set_stand_in(0x003000, &replacement));
    ASSERT_TRUE(dispatch_set_stand_in(0x002800, &replacement));
    EXPECT_EQ(m68k_hooked_call(0x12345C, &replacement), &replacement);
    EXPECT_EQ(log.calls, (std::vector<Call>{call_of(0x0514A6, 0x123456), call_of(0x04FB6C, 0x123458),
                                            call_of(0, 0x12345A), call_of(0x002800, 0x12345C)}))
        << "move_object has three entries, add_layer_step two; the lowest one is the target";

    log.replacement = &replacement;
    replacement_runs = 0;
    set32(game::ram_layer_scroll, 0x11112222);
    // k68::call is used directly here, without run_routine, so the test gives it a known stack.
    m68k_regs.a[7] = fixture::kDefaultStack;
    EXPECT_TRUE(k68::call(0x00100A, &game::clear_layer_scroll));
    EXPECT_EQ(replacement_runs, 1);
    EXPECT_EQ(ram32(game::ram_layer_scroll), 0x11112222u) << "the real routine did not run";
    m68k_call_hook = nullptr;
}

// ---- Registers and flags ---------------------------------------------------

class FixtureChecks : public fixture::MachineTest {};

TEST_F(FixtureChecks, KeptRegistersFailNamingEachMovedRegister) {
    fill_registers();
    fixture::Regs before = snapshot();
    EXPECT_EQ(before[fixture::d3], 0xD0D03333u);
    EXPECT_EQ(before[fixture::a2], 0x00A0A220u);
    m68k_regs.d[1] = 5;
    m68k_regs.a[7] -= 4;
    m68k_regs.d[2] = 6;
    expect_kept(before, {fixture::d1, fixture::d2, fixture::a7});
    // EXPECT_NONFATAL_FAILURE accepts exactly one failure. D1 and A7 have both moved outside the
    // list here, so this also checks that the kit reports them together.
    EXPECT_NONFATAL_FAILURE(expect_kept(before, {fixture::d2}), "D1 changed: was D0D01111, now 00000005");
    EXPECT_NONFATAL_FAILURE(expect_kept(before, {fixture::d1}), "A7 changed: was 0010F000, now 0010EFFC");
    EXPECT_NONFATAL_FAILURE(expect_kept(before), "{}");

    // D3 goes from 0xD0D03333 to 0xD0D00001: only the low word moves, so the check passes. The
    // 0x00010001 that follows also changes the high word and must fail.
    m68k_regs.d[3] = (m68k_regs.d[3] & 0xFFFF0000u) | 1;
    expect_high_kept(before, fixture::d3);
    m68k_regs.d[3] = 0x00010001;
    EXPECT_NONFATAL_FAILURE(expect_high_kept(before, fixture::d3), "high word of D3 changed");
}

// Stand-ins under their routines' register contracts.
class FixtureContracts : public fixture::MachineTest {
protected:
    // The first two addresses have entries in the contract table; kFillTileBlock is a game routine
    // without one, which puts it under the rule that every register is kept.
    static constexpr uint32_t kEffectSpawn = 0x019E30, kAim = 0x051874, kFillTileBlock = 0x04F576;
    // Runs the stand-in at address from recognisable registers (carry as given).
    fixture::Regs run(uint32_t address, uint8_t carry = 0) {
        fill_registers();
        fixture::Regs before = snapshot();
        // Set after the snapshot, which holds no flags. A body that leaves the carry alone returns
        // with it, and this decides whether the when_found effects apply.
        m68k_regs.c = carry;
        // Must hold even when the contract check fails: callers wrap run in
        // EXPECT_NONFATAL_FAILURE, and a second failure from here would break that.
        EXPECT_TRUE(run_at(address));
        return before;
    }
};

TEST_F(FixtureContracts, AStandInLeavesTheRegistersAsItsRoutineDoes) {
    // effect_spawn: A0 = 0x00BF24 and D0, A1 changed, whatever the body does.
    stand_in(kEffectSpawn, [] { k68::rts(); });
    fixture::Regs before = run(kEffectSpawn);
    EXPECT_EQ(m68k_regs.a[0], 0x00BF24u);
    // Only the difference is checked, since the contract fixes no value for D0 and A1 and the kit
    // scrambles them.
    EXPECT_NE(m68k_regs.d[0], before[fixture::d0]);
    EXPECT_NE(m68k_regs.a[1], before[fixture::a1]);
    expect_kept(before, {fixture::d0, fixture::a0, fixture::a1});

    // A value the body sets itself stands (the full table's A0).
    stand_in(kEffectSpawn, [] {
        // Differs from the value A0 was given, so the kit counts it as set by the body and does
        // not write the fixed 0x00BF24 over it.
        m68k_regs.a[0] = 0x1061DC;
        k68::rts();
    });
    run(kEffectSpawn);
    EXPECT_EQ(m68k_regs.a[0], 0x1061DCu);

    // An aim: its direction is the body's result, left as the body left it;
    // the registers it changes only with a player found are kept without one.
    stand_in(kAim, [] { k68::rts(); });
    before = run(kAim);
    EXPECT_EQ(m68k_regs.d[1], before[fixture::d1]) << "a result is never scrambled";
    EXPECT_NE(m68k_regs.d[2], before[fixture::d2]);
    // With the carry set, D2 is kept this time. A1 is listed because its change does not depend on
    // a player being found.
    before = run(kAim, 1);
    expect_kept(before, {fixture::a1});
}

TEST_F(FixtureContracts, AStandInThatChangesARegisterItsRoutineKeepsFails) {
    stand_in(kEffectSpawn, [] {
        // fill_registers left a nonzero value in D2, so writing 0 shows as a change. The check
        // compares values and would not notice a write of the same value.
        m68k_regs.d[2] = 0;
        k68::rts();
    });
    EXPECT_NONFATAL_FAILURE(run(kEffectSpawn), "the stand-in for effect_spawn changed D2");
    // A game routine without a contract keeps every register.
    stand_in(kFillTileBlock, [] {
        m68k_regs.d[5] = 0;
        k68::rts();
    });
    EXPECT_NONFATAL_FAILURE(run(kFillTileBlock), "changed D5 (was D0D05555, now 00000000), which the routine at");
    // A passing or clobbering stand-in is not checked, nor is an address of the test's own.
    for (uint32_t address : {kEffectSpawn, kFillTileBlock}) {
        stand_in_clobbering(address, [] {
            m68k_regs.d[2] = 0;
            k68::rts();
        });
        fixture::Regs before = run(address);
        expect_kept(before, {fixture::d2});
    }
    stand_in(kComputedTarget, [] {
        m68k_regs.d[2] = 0;
        k68::rts();
    });
    fixture::Regs before = run(kComputedTarget);
    expect_kept(before, {fixture::d2});
}

TEST_F(FixtureChecks, FlagsReadAndCompareAsXnzvc) {
    set_ccr(X | Z | C);
    EXPECT_EQ(flags(), X | Z | C);
    EXPECT_EQ(fixture::flag_text(flags()), "X-Z-C");
    expect_flags(X | Z | C);
    EXPECT_NONFATAL_FAILURE(expect_flags(N), "flags are X-Z-C, expected -N---");
}

// ---- Memory ----------------------------------------------------------------

class FixtureMemory : public fixture::MachineTest {};

TEST_F(FixtureMemory, DirectSettersReachEveryRegionWithoutTheBus) {
    // The work RAM row uses the region's last long: 0x110000, just behind it, is rejected further
    // down.
    struct Case {
        uint32_t address;
        const char* region;
    };
    const Case cases[] = {{0x012344, "program ROM"},  {0x10FFFC, "work RAM"},     {0x400010, "sprite RAM"},
                          {0x507FFC, "layer 0 VRAM"}, {0x600100, "layer 1 VRAM"}, {0x700000, "layer 2 VRAM"},
                          {0xC0FFFC, "palette"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region);
        // Cleared for each row, so that a flag found set afterwards can only come from the setters
        // under test.
        for (auto& d : m->layer_dirty) d = 0;
        m->palette_dirty = 0;
        BusRecorder rec;
        set32(c.address, 0x12345678);
        // Memory is big-endian: the bytes 12 34 56 78 become 12 9A 56 78, and offset 3 still holds
        // 0x78.
        set8(c.address + 1, 0x9A);
        EXPECT_EQ(ram32(c.address), 0x129A5678u);
        EXPECT_EQ(ram8(c.address + 3), 0x78);
        EXPECT_TRUE(rec.accesses().empty());
        EXPECT_EQ(m->layer_dirty[0] | m->layer_dirty[1] | m->layer_dirty[2] | m->palette_dirty, 0)
            << "direct setters leave the dirty flags alone";
        // Has to follow the check for an empty recording, because this read goes through the bus
        // and is recorded.
        EXPECT_EQ(m68k_read32(c.address), 0x129A5678u) << "the bus sees the same bytes";
    }
    set_words(0x100100, {0x0102, 0x0304});
    set_longs(0x100104, {0x05060708});
    set_bytes(0x100108, {9, 10});
    // The end is exclusive, so this writes two bytes. With the 4, 4 and 2 bytes before it, the
    // block fills exactly the six words compared next.
    set_fill(0x10010A, 0x10010C, 0xEE);
    EXPECT_EQ(ram_words(0x100100, 6), (std::vector<uint16_t>{0x0102, 0x0304, 0x0506, 0x0708, 0x090A, 0xEEEE}));
    // Starts at an odd address and crosses from the set_words data into the set_longs data.
    EXPECT_EQ(ram_bytes(0x100103, 2), (std::vector<uint8_t>{0x04, 0x05}));
    EXPECT_NONFATAL_FAILURE(set16(0x110000, 1), "no memory region at 110000");
    EXPECT_NONFATAL_FAILURE(ram8(0xD00000), "no memory region at D00000");
}

TEST_F(FixtureMemory, BusRecorderTellsByteFromWordAccesses) {
    set32(0x100000, 0x12345678);
    BusRecorder rec;
    m68k_read8(0x100001);
    m68k_read8(0x100002);
    m68k_read16(0x100000);
    m68k_write8(0x100003, 0xAB);
    // Recorded as two word reads. The second one sees 0x56AB, because the byte write before it
    // replaced 0x78.
    m68k_read32(0x100000);
    EXPECT_EQ(rec.accesses(),
              (std::vector<BusAccess>{
                  fixture::read_of(0x100000, 0x1234, kLaneLow), fixture::byte_read_of(0x100002, 0x56),
                  fixture::read_of(0x100000, 0x1234, kLaneBoth), fixture::byte_write_of(0x100003, 0xAB),
                  fixture::read_of(0x100000, 0x1234, kLaneBoth), fixture::read_of(0x100002, 0x56AB, kLaneBoth)}));
    const auto& a = rec.accesses();
    EXPECT_EQ(a[0].width, 1);
    EXPECT_EQ(a[2].width, 2);
    EXPECT_TRUE(a[3].byte());
    // Lanes 0 compares all 16 bits, so this also shows that the recorder keeps the whole word
    // 0x1234 for a byte read.
    EXPECT_EQ(a[0], fixture::read_of(0x100000, 0x1234)) << "without lanes a read of either width matches";
    EXPECT_NE(a[0], fixture::read_of(0x100000, 0x1234, kLaneBoth));
    EXPECT_NE(a[0], fixture::read_of(0x100000, 0x1234, kLaneHigh));
    // Only the low lane counts: 0xFF34 and 0x1234 both give 0x34, while 0x1235 below gives 0x35
    // and differs.
    EXPECT_EQ(a[0], fixture::read_of(0x100000, 0xFF34, kLaneLow)) << "a byte compares on its lane";
    EXPECT_NE(a[0], fixture::read_of(0x100000, 0x1235, kLaneLow));
    // Two byte reads, one word read and the two halves of the long; the byte write is left out.
    EXPECT_EQ(rec.reads().size(), 5u);
}

// A fixture whose own SetUp places state: fresh_machine rebuilds it.
class FixtureFresh : public fixture::MachineTest {
protected:
    void SetUp() override {
        // Must come first: set16 writes into the machine that the base SetUp creates.
        MachineTest::SetUp();
        ++setups;
        set16(0x100010, 0x4242);
    }
    // fresh_machine runs SetUp again on the same fixture object, so this counter carries on while
    // the machine is replaced.
    int setups = 0;
};

TEST_F(FixtureFresh, EachRowStartsFromTheFixturesOwnSetUp) {
    for (uint16_t row : {1, 2, 3}) {
        fresh_machine();
        EXPECT_EQ(ram16(0x100010), 0x4242) << row;
        EXPECT_EQ(ram16(0x100020), 0) << "nothing of the last row is left, row " << row;
        set16(0x100020, row);
        m68k_regs.d[0] = row;
        EXPECT_EQ(snapshot()[fixture::d0], row);
    }
    // One SetUp by the test framework and one for each of the three rows.
    EXPECT_EQ(setups, 4);
}

// ---- Record builders -------------------------------------------------------

class FixtureRecords : public fixture::MachineTest {};

TEST_F(FixtureRecords, TaskBuilderFillsALiveSlotFromAClearedRecord) {
    // Dirties slots 5 and 6, 64 bytes each, so that both a missing clear and a write past the
    // record would show.
    set_fill(game::task::record(5), game::task::record(7), 0xEE);
    // Argument n lands at offset 4n: 1 at 4, 3 at 12, with the unset argument 2 left zero between
    // them. An argument 4 would fall on offset 0x10, the word written here by word_at, and is
    // refused below.
    uint32_t task = fixture::TaskBuilder(m, 5).step(2).arg(1, 0x11223344).arg(3, 0x55667788).word_at(0x10, 0x9999);
    EXPECT_EQ(task, 0x100002u + 64 * 5);
    EXPECT_EQ(ram_words(task, 10), (std::vector<uint16_t>{0x8005, 2, 0x1122, 0x3344, 0, 0, 0x5566, 0x7788, 0x9999, 0}));
    EXPECT_EQ(ram8(task + 63), 0) << "the whole record is cleared first";
    EXPECT_EQ(ram8(task + 64), 0xEE) << "the next slot is left alone";
    fixture::TaskBuilder(m, 7).suspended();
    // The slot number sits in the low bits; a suspended task has 0x4000 set on top of the 0x8000
    // seen in slot 5.
    EXPECT_EQ(ram16(game::task::record(7)), 0xC007);
    EXPECT_NONFATAL_FAILURE(fixture::TaskBuilder(m, 1).arg(4, 0), "task argument 4");
}

TEST_F(FixtureRecords, PartAndBulletBuildersWriteTheHeadLayout) {
    uint32_t part = fixture::PartBuilder(m, game::ram_part_pool_a + 32)
                        .in_use()
                        .pos(0x1000, 0x2000)
                        .offset(0xFFF8, 8)
                        .attr(0x0012)
                        .frame(0x4321)
                        .sprite_size(0x0202)
                        .anim_timer(3)
                        .script(0x00ABCDEF)
                        .hit_points(0x0040)
                        .speed(6)
                        .direction(0x20);
    // Script is a long across words 10 and 11. Speed and direction are bytes sharing word 13: 6
    // and 0x20 give 0x0620.
    EXPECT_EQ(ram_words(part, 16),
              (std::vector<uint16_t>{0x8000, 0x1000, 0x2000, 0xFFF8, 0x0008, 0x0012, 0x4321, 0x0202, 0x0003, 0x0000,
                                     0x00AB, 0xCDEF, 0x0040, 0x0620, 0, 0}));
    uint32_t bullet = fixture::BulletBuilder(m, 2)
                          .state(0x8100)
                          .owner(part, 0x0010, 0xFFF0)
                          .velocity(0x0040, 0xFFC0)
                          .per_frame(0x04C2C0);
    // Bullet records are 64 bytes apart, so index 2 starts 128 bytes into the pool.
    EXPECT_EQ(bullet, 0x106E5Cu + 128);
    EXPECT_EQ(ram16(bullet), 0x8100);
    EXPECT_EQ(ram32(bullet + 32), part);
    // The owner's two offsets are adjacent words at 36 and 38, read here as one long.
    EXPECT_EQ(ram32(bullet + 36), 0x0010FFF0u);
    EXPECT_EQ(ram_words(bullet + 42, 2), (std::vector<uint16_t>{0x0040, 0xFFC0}));
    EXPECT_EQ(ram32(bullet + 60), 0x04C2C0u);
    // A part record has 32 bytes; a long at 30 would run two bytes into the next one.
    EXPECT_NONFATAL_FAILURE(fixture::PartBuilder(m, part).long_at(30, 0), "field +30 outside the record");
}

}  // namespace
