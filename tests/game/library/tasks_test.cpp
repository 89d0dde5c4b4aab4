// Task creation in slot groups, suspend and resume, kill, and the work-RAM
// clears between games.
#include "game/library/tasks.routines.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;
using fixture::read_of;
using fixture::write_of;

// Runs the task routines on the emulated machine and checks them through work RAM, the 68000
// registers and flags, and recorded bus accesses. SetUp writes the ROM group sizes that bound the
// search of the create routines and the sweep of suspend and resume; each test then pokes state
// words, puts a slot in D0, runs a routine and compares registers with a snapshot. In a record's
// first word bit 15 means live, bit 14 suspended, and the low byte is the slot number, so 0x8014
// is slot 20, live.
class Tasks : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
        // Groups: slot 20 holds 4 slots (20-23), slot 30 one slot, slot 5 fifty.
        set_group(20, 3);
        // The size is stored as the slot count minus one, so 0 still means one slot;
        // GroupOfSizeZeroSearchesExactlyOneSlot depends on this entry.
        set_group(30, 0);
        set_group(5, 49);
    }
    // Word +6 of the slot's TaskSlotEntry; only its low byte counts.
    void set_group(uint32_t slot, uint8_t size_minus_1) { rom_word(0x000440 + 8 * slot, 0x7700 | size_minus_1); }
    // Address of the slot's record. The offsets used below are +0 for the state word, +2 for the
    // step, +4, +8 and +12 for the longs from D1 to D3, and +16 for the start of the task data.
    static uint32_t rec(uint32_t slot) { return game::task::record(slot); }
};

// The search begins at the slot named in D0 and looks at bit 15 alone: 0x8014 and 0xC015 are
// passed, while 0x4000 in slot 22 counts as free despite its suspension bit.
TEST_F(Tasks, CreateTakesTheFirstFreeSlotOfTheGroup) {
    poke16(rec(20), 0x8014);           // live
    poke16(rec(21), 0xC015);           // live and suspended: still taken
    poke16(rec(22), 0x4000);           // free, with a stale suspension mark
    poke16(rec(22) + 2, 0x1234);       // stale step
    poke32(rec(22) + 16, 0xCAFEBABE);  // task data is not touched
    // Only the low word, 0x0014, selects slot 20. The junk in the high word must neither disturb
    // the table lookup nor be lost.
    m68k_regs.d[0] = 0xABCD0014;
    m68k_regs.d[1] = 0x11112222;
    m68k_regs.d[2] = 0x33334444;
    m68k_regs.d[3] = 0x85556666;  // negative: N from D3
    Regs before = snapshot();
    // These flags start out set, so the flag check at the end proves that the routine clears them.
    set_ccr(C | V | Z);

    ASSERT_TRUE(run_routine(&game::create_task_params));

    EXPECT_EQ(ram16(rec(22)), 0x8016) << "written whole: the stale suspension is gone";
    EXPECT_EQ(ram16(rec(22) + 2), 0);
    EXPECT_EQ(ram32(rec(22) + 4), 0x11112222u);
    EXPECT_EQ(ram32(rec(22) + 8), 0x33334444u);
    EXPECT_EQ(ram32(rec(22) + 12), 0x85556666u);
    EXPECT_EQ(ram32(rec(22) + 16), 0xCAFEBABEu);
    EXPECT_EQ(ram16(rec(20)), 0x8014);
    EXPECT_EQ(ram16(rec(21)), 0xC015);
    // A0 is left on the new task's data area, the same place where create_task_with_block begins
    // its copy.
    EXPECT_EQ(m68k_regs.a[0], rec(22) + 16);
    EXPECT_EQ(m68k_regs.d[4] & 0xFFFF, 0x8016u);
    EXPECT_EQ(m68k_regs.d[5] & 0xFFFF, 1u) << "size - 1 minus the two live slots passed";
    // D4 and D5 are written as words, so a caller's high halves must survive.
    expect_high_kept(before, d4);
    expect_high_kept(before, d5);
    EXPECT_EQ(flags() & (N | Z | V | C), N) << "carry clear, N and Z from D3";
    // The braces name the registers that the routine may change; the rest must equal the snapshot.
    expect_kept(before, {a0, d4, d5});
}

TEST_F(Tasks, FullGroupReportsCarryAndWritesNothing) {
    for (uint32_t s = 20; s < 24; ++s) poke16(rec(s), 0x8000 | s);
    // A search that runs one slot too far would take this one and report success.
    poke16(rec(24), 0);  // free, but outside the group
    m68k_regs.d[0] = 20;
    Regs before = snapshot();
    // Created after the pokes, so that the check for writes covers the run itself. The call still
    // pushes a return address, which is why stack writes are left out below.
    fixture::BusRecorder recorder;
    ASSERT_TRUE(run_routine(&game::create_task_params));
    EXPECT_EQ(m68k_regs.d[4], 0x0000FFFFu);
    // The counter starts at 3 and drops once for each live slot: 3, 2, 1, 0, then 0xFFFF, which
    // ends the search.
    EXPECT_EQ(m68k_regs.d[5] & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(m68k_regs.a[0], rec(24)) << "just past the group";
    EXPECT_EQ(flags(), X | N | C);
    EXPECT_TRUE(writes_outside_stack(recorder).empty());
    expect_kept(before, {a0, d4, d5});
}

TEST_F(Tasks, GroupOfSizeZeroSearchesExactlyOneSlot) {
    m68k_regs.d[0] = 30;
    poke16(rec(30), 0x801E);
    ASSERT_TRUE(run_routine(&game::create_task_params));
    EXPECT_TRUE(m68k_regs.c);
    EXPECT_EQ(ram16(rec(31)), 0) << "slot 31 belongs to no group of slot 30";

    // With slot 30 freed the same call succeeds, which shows that the one slot really was tested
    // and not skipped because of the zero size.
    poke16(rec(30), 0);
    m68k_regs.d[0] = 30;
    ASSERT_TRUE(run_routine(&game::create_task_params));
    EXPECT_FALSE(m68k_regs.c);
    EXPECT_EQ(ram16(rec(30)), 0x801E);
}

TEST_F(Tasks, CreateTaskClearsTheThreeArguments) {
    // Stale contents in the first argument, so that the zero found later must have been written by
    // the call.
    poke32(rec(20) + 4, 0xFFFFFFFF);
    m68k_regs.d[0] = 20;
    ASSERT_TRUE(run_routine(&game::create_task));
    EXPECT_EQ(m68k_regs.d[1], 0u);
    EXPECT_EQ(m68k_regs.d[2], 0u);
    EXPECT_EQ(m68k_regs.d[3], 0u);
    EXPECT_EQ(ram32(rec(20) + 4), 0u);
    EXPECT_EQ(ram16(rec(20)), 0x8014);
    EXPECT_EQ(flags() & (Z | C), Z) << "Z from the zero D3";
}

// The task lands in slot 21 because slot 20 is live. The byte pattern differs at each index, so a
// shifted or repeated copy fails.
TEST_F(Tasks, CreateWithBlockCopiesFortyBytesOfTheSpawnParameters) {
    for (uint32_t i = 0; i < 44; ++i) poke8(game::ram_spawn_params + i, 0x40 + i);
    poke16(rec(20), 0x8014);
    // A guard right behind the copy: the data starts at +16 and 40 bytes end at +55, so +56 must
    // keep this value.
    poke32(rec(21) + 56, 0x5A5A5A5A);
    m68k_regs.d[0] = 20;
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::create_task_with_block));
    EXPECT_FALSE(m68k_regs.c);
    for (uint32_t i = 0; i < 40; ++i) ASSERT_EQ(ram8(rec(21) + 16 + i), 0x40 + i) << i;
    EXPECT_EQ(ram32(rec(21) + 56), 0x5A5A5A5Au) << "bytes 40-43 of the block stay behind";
    EXPECT_EQ(m68k_regs.a[0], rec(21) + 56);
    EXPECT_EQ(m68k_regs.a[1], game::ram_spawn_params + 40);
    expect_kept(before, {a0, a1, d4, d5});

    // A full group: carry, no copy, A1 untouched.
    for (uint32_t s = 20; s < 24; ++s) poke16(rec(s), 0x8000 | s);
    // A marker in A1: it survives only if the carry from the failed creation is acted on before
    // the copy pointer is loaded.
    m68k_regs.a[1] = 0x00123456;
    m68k_regs.d[0] = 20;
    ASSERT_TRUE(run_routine(&game::create_task_with_block));
    EXPECT_TRUE(m68k_regs.c);
    EXPECT_EQ(m68k_regs.a[1], 0x00123456u);
}

// Suspend sets bit 14 in each of the four words whether or not the slot is live, turning 0x8014
// into 0xC014 and 0 into 0x4000. Slot 24 guards the end of the group.
TEST_F(Tasks, SuspendAndResumeMarkEverySlotOfTheGroup) {
    poke16(rec(20), 0x8014);
    poke16(rec(22), 0x8016);
    poke16(rec(24), 0x8018);  // next group
    m68k_regs.d[0] = 20;
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::suspend_task_group));
    EXPECT_EQ(ram16(rec(20)), 0xC014);
    EXPECT_EQ(ram16(rec(21)), 0x4000) << "free slots are marked too";
    EXPECT_EQ(ram16(rec(22)), 0xC016);
    EXPECT_EQ(ram16(rec(23)), 0x4000);
    EXPECT_EQ(ram16(rec(24)), 0x8018);
    EXPECT_EQ(m68k_regs.d[2] & 0xFFFF, 0xFFFFu);
    expect_kept(before, {a0, d2, d3});
    expect_high_kept(before, d2);
    expect_high_kept(before, d3);

    // A task created in a marked free slot runs unsuspended.
    m68k_regs.d[0] = 20;
    ASSERT_TRUE(run_routine(&game::create_task));
    EXPECT_EQ(ram16(rec(21)), 0x8015);

    m68k_regs.d[0] = 20;
    // Resume clears bit 14 alone: 0xC014 returns to 0x8014, 0x4000 to 0, and slot 21, already
    // unmarked, stays as it is.
    ASSERT_TRUE(run_routine(&game::resume_task_group));
    EXPECT_EQ(ram16(rec(20)), 0x8014);
    EXPECT_EQ(ram16(rec(21)), 0x8015);
    EXPECT_EQ(ram16(rec(23)), 0x0000);
}

// D0 without its bit 15 is compared with the running slot's index. On a match the record is taken
// from A5, otherwise it is computed from the slot number.
TEST_F(Tasks, KillClearsTheNamedSlotOrTheRunningTaskThroughA5) {
    struct Case {
        uint16_t d0, running;
        uint32_t cleared, a0;
    };
    // In the first case 0x8005 becomes 5 and equals the running index, so A5's record goes. In the
    // last, 60 lies outside the slots filled here and D0 comes without bit 15, with the same
    // result as 0x8007.
    const Case cases[] = {
        // The running task ends itself: A5's record is cleared, A0 stays the table start.
        {0x8005, 5, rec(9), game::ram_task_records},
        {0x8007, 5, rec(7), rec(7)},
        {0x0007, 60, rec(7), rec(7)},
    };
    for (const Case& c : cases) {
        for (uint32_t s = 0; s < 60; ++s) {
            poke16(rec(s), 0x8000 | s);
            // The step word is given a value to show that kill clears the state word and nothing
            // after it.
            poke16(rec(s) + 2, 0x0303);
        }
        poke16(game::ram_task_index, c.running);
        fill_registers();
        m68k_regs.d[0] = 0x12340000u | c.d0;
        m68k_regs.a[5] = rec(9);  // deliberately not slot 5's record
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(&game::kill_task));
        for (uint32_t s = 0; s < 60; ++s) {
            EXPECT_EQ(ram16(rec(s)), rec(s) == c.cleared ? 0 : (0x8000 | s)) << "slot " << s << " d0 " << c.d0;
            EXPECT_EQ(ram16(rec(s) + 2), 0x0303);
        }
        // Bit 15 is dropped from D0 and the high half stays: 0x12348005 becomes 0x12340005.
        EXPECT_EQ(m68k_regs.d[0], 0x12340000u | (c.d0 & 0x7FFF));
        EXPECT_EQ(m68k_regs.a[0], c.a0);
        EXPECT_EQ(flags() & (N | Z | V | C), Z);
        expect_kept(before, {d0, a0, d1});
    }
}

// Checks the order on the bus: index read, record read, record write. The read before the write
// matches CLR on the 68000, which reads its destination first.
TEST_F(Tasks, KillReadsTheSlotWordBeforeClearingItWhole) {
    struct Case {
        uint16_t d0, running;
        uint32_t cleared;
    };
    const Case cases[] = {
        {0x8007, 5, rec(7)},  // another slot, found from D0
        {0x0005, 5, rec(9)},  // the running task, through A5
    };
    for (const Case& c : cases) {
        poke16(rec(7), 0x8007);
        poke16(rec(9), 0xC009);
        poke16(game::ram_task_index, c.running);
        m68k_regs.d[0] = c.d0;
        m68k_regs.a[5] = rec(9);
        fixture::BusRecorder recorder;
        ASSERT_TRUE(run_routine(&game::kill_task));
        // Drops accesses in the 0x400 bytes below the initial stack pointer, where the call's
        // return address goes. What remains must match in full, so one extra access fails the
        // test.
        std::vector<fixture::BusAccess> seen;
        for (const auto& a : recorder.accesses())
            if (a.address < fixture::kDefaultStack - 0x400 || a.address >= fixture::kDefaultStack) seen.push_back(a);
        const uint16_t old = c.cleared == rec(7) ? 0x8007 : 0xC009;
        EXPECT_EQ(seen, (std::vector<fixture::BusAccess>{read_of(game::ram_task_index, c.running),
                                                         read_of(c.cleared, old), write_of(c.cleared, 0)}))
            << "d0 " << c.d0;
    }
}

TEST_F(Tasks, ClearGameRamZeroesTheGameAreaAndMarksTheBullets) {
    // The filled range is one word wider at each end than the area to be cleared; those two words
    // must keep 0xA5A5.
    fill_ram(0x10240A, 0x10DDB4, 0xA5);
    m68k_regs.d[0] = 0x80001234;
    m68k_regs.a[0] = 0x00456789;
    set_ccr(C | V);
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::clear_game_ram));
    EXPECT_EQ(ram16(0x10240A), 0xA5A5);
    EXPECT_EQ(ram16(0x10DDB2), 0xA5A5);
    for (uint32_t a = 0x10240C; a < 0x10DDB2; a += 2) {
        uint32_t off = a - game::ram_bullet_table;
        // The table holds 200 records of 64 bytes, and the word at +6 of each must read 0xFFFF:
        // offsets 6, 70, 134 and so on.
        bool mark = a >= game::ram_bullet_table && off < 200 * 64 && off % 64 == 6;
        ASSERT_EQ(ram16(a), mark ? 0xFFFF : 0) << std::hex << a;
    }
    expect_kept(before, {});
    EXPECT_EQ(flags() & (N | Z | V | C), N) << "N and Z from the restored D0";
}

TEST_F(Tasks, ClearGameRamPushesFirstAndReadsEachWordBeforeClearing) {
    m68k_regs.d[0] = 0x11223344;
    m68k_regs.a[0] = 0x55667788;
    fixture::BusRecorder recorder;
    ASSERT_TRUE(run_routine(&game::clear_game_ram));
    const auto& acc = recorder.accesses();
    // Stops here if the log is too short, before the entries below are indexed.
    ASSERT_GE(acc.size(), 12u);
    // acc[0..1]: the fixture's JSR push. Then D0 and A0, each low word first.
    const uint32_t sp = fixture::kDefaultStack - 4;
    EXPECT_EQ(acc[2], write_of(sp - 2, 0x3344));
    EXPECT_EQ(acc[3], write_of(sp - 4, 0x1122));
    EXPECT_EQ(acc[4], write_of(sp - 6, 0x7788));
    EXPECT_EQ(acc[5], write_of(sp - 8, 0x5566));
    // Only address and direction are checked for the reads, since the value depends on what RAM
    // held before.
    EXPECT_EQ(acc[6].address, 0x10240Cu);
    EXPECT_FALSE(acc[6].write);
    EXPECT_EQ(acc[7], write_of(0x10240C, 0));
    EXPECT_EQ(acc[8].address, 0x10240Eu);
    EXPECT_FALSE(acc[8].write);
}

TEST_F(Tasks, PartialClearKeepsTheDemoBlockAndTheBulletWords) {
    fill_ram(0x10240A, 0x10DDB4, 0x5A);
    m68k_regs.d[0] = 0x00000000;
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::clear_game_ram_partial));
    for (uint32_t a = 0x10240C; a < 0x10DDB2; ++a) {
        // The only bytes exempt from zero are 0x1025B4 to 0x102709. No 0xFFFF marks are expected
        // in the bullet table, unlike after clear_game_ram.
        bool kept = a >= 0x1025B4 && a < 0x10270A;
        ASSERT_EQ(ram8(a), kept ? 0x5A : 0) << std::hex << a;
    }
    EXPECT_EQ(ram16(0x10240A), 0x5A5A);
    EXPECT_EQ(ram16(0x10DDB2), 0x5A5A);
    expect_kept(before, {});
    // D0 was zero on entry, so its restored value gives Z here, where the negative D0 of the full
    // clear gave N.
    EXPECT_EQ(flags() & (N | Z | V | C), Z);
}

}  // namespace
