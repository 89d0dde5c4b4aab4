// The main loop: slot order within a pass, suspension, the test-mode entry
// at the top of a pass, the per-pass work order, the chain countdown and
// the gauge fill, and the halt loop's frame keeping.
#include <csetjmp>

#include "game/system/main_loop.routines.h"
#include "game/system/system_records.h"
#include "tests/game/system/system_fixture.h"

namespace {

using fixture::CallRecorder;
using namespace game;

class MainLoopPass : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        passes_left = 1;
        stand_in(0x04F35E, [this] {  // wait_vblank: the pass's end
            // The loop has no return of its own, so the last wait leaves through address 0x000002,
            // and run_passes checks that the run ended there.
            if (--passes_left > 0) k68::rts();
            else m68k_regs.pc = 0x000002;
        });
    }
    // Runs passes from the top of the slot scan until the n-th wait_vblank.
    void run_passes(int n) {
        passes_left = n;
        // The index is set just before slot 0, so the scan begins with the first slot.
        set16(ram_task_index, 0xFFFF);
        run_routine(&game::main_loop);
        EXPECT_EQ(m68k_regs.pc, 0x000002u);
    }
    void slot_stand_in(uint32_t n, std::vector<uint32_t>* ran) {
        // Each slot has an eight-byte entry in the ROM table, and the scan calls into that entry.
        stand_in(rom_task_slot_table + 8 * n, [n, ran] {
            ran->push_back(n);
            k68::rts();
        });
    }
    int passes_left = 0;
};

TEST_F(MainLoopPass, SlotsRunInOrderAndNewerHigherSlotsInTheSamePass) {
    std::vector<uint32_t> ran;
    for (uint32_t n : {1u, 10u, 20u, 30u}) slot_stand_in(n, &ran);
    stand_in(rom_task_slot_table + 8 * 3, [this, &ran] {
        ran.push_back(3);
        poke16(task::record(30), 0x801E);  // created above: runs now
        poke16(task::record(1), 0x8001);   // created below: next pass
        k68::rts();
    });
    set16(task::record(3), 0x8003);
    set16(task::record(10), 0xC00A);  // suspended
    set16(task::record(20), 0x8014);
    run_passes(1);
    // Slot 30 was filled while slot 3 ran and the scan had yet to reach it, whereas slot 1 was
    // already behind. Slot 10 has bit 14 set next to the live bit 15 and is passed over.
    EXPECT_EQ(ran, (std::vector<uint32_t>{3, 20, 30}));
    EXPECT_EQ(ram16(ram_task_index), 0);
    ran.clear();
    set16(task::record(3), 0);
    run_passes(1);
    // Slots 20 and 30 run again because returning does not clear a record; slot 3 is gone since
    // its record was zeroed.
    EXPECT_EQ(ran, (std::vector<uint32_t>{1, 20, 30}));
}

TEST_F(MainLoopPass, PerPassWorkInOrder) {
    // The last address is watched but expected in neither pass, so a call to it would fail the
    // comparison.
    const std::vector<uint32_t> watched = {0x00C6B4, 0x04F738, 0x0529C4, 0x048FA2, 0x001B72, 0x04983C,
                                           0x04F35E, 0x045E5C, 0x04F546, 0x005E72, 0x005E8E};
    CallRecorder calls;
    passes_left = 2;
    set16(ram_game_active, 1);
    set16(ram_task_index, 0xFFFF);
    run_routine(&game::main_loop);
    std::vector<uint32_t> seen;
    for (uint32_t t : calls.targets()) {
        if (std::find(watched.begin(), watched.end(), t) != watched.end()) seen.push_back(t);
    }
    const std::vector<uint32_t> pass = {0x00C6B4, 0x04F738, 0x0529C4, 0x048FA2, 0x001B72,
                                        0x04983C, 0x04F35E, 0x045E5C, 0x04F546, 0x005E72};
    std::vector<uint32_t> two = pass;
    // The second pass stops at its wait, the seventh watched call, so the three calls behind it
    // are missing and the frame counter below stands at 1, not 2.
    two.insert(two.end(), pass.begin(), pass.begin() + 7);
    EXPECT_EQ(seen, two);
    EXPECT_EQ(ram16(ram_frame_counter), 1);
    EXPECT_EQ(ram16(ram_frame_parity), 1);
}

TEST_F(MainLoopPass, ServiceHoldEntersTheTestModeBeforeAnyWork) {
    int test_mode = 0;
    stand_in(0x04773E, [&] {
        ++test_mode;
        m68k_regs.pc = 0x000002;
    });
    CallRecorder calls;
    set16(ram_service_hold, 30);
    run_routine(&game::main_loop_entry);
    EXPECT_EQ(test_mode, 1);
    const auto t = calls.targets();
    EXPECT_EQ(std::count(t.begin(), t.end(), 0x052A74u), 0) << "no reset_staged_lists";
    EXPECT_EQ(ram16(task::record(59)), 0x803B) << "the system tasks were started first";
}

TEST_F(MainLoopPass, ChainCountsDownByItsListHeads) {
    struct Case {
        uint32_t pair, offset;
        uint16_t left_after_16;
    };
    // Sixteen passes take 16, 4 or 1 from 100, depending on the two words: a step every pass,
    // every fourth or every sixteenth.
    for (const Case& c : {Case{0, 0, 84}, Case{0, 1, 96}, Case{1, 0, 99}, Case{1, 1, 99}}) {
        fresh_machine();
        set16(0x1026FC, 100);
        set16(0x10376A, static_cast<uint16_t>(c.pair));
        set16(0x1037EA, static_cast<uint16_t>(c.offset));
        run_passes(16);
        EXPECT_EQ(ram16(0x1026FC), c.left_after_16) << c.pair << c.offset;
    }
    fresh_machine();
    set16(0x1026FC, 100);
    set16(0x101296, 1);
    run_passes(4);
    EXPECT_EQ(ram16(0x1026FC), 100) << "held while 0x101296 is set";
}

TEST_F(MainLoopPass, GaugeFillOnEvenPasses) {
    set16(0x1038AE, 5);
    set16(0x1026F8, 50);
    set16(0x102704, 7);
    // Ten passes contain five even ones, and each moves one unit: 5 falls to 0 and 50 to 45.
    run_passes(10);
    EXPECT_EQ(ram16(0x1038AE), 0);
    EXPECT_EQ(ram16(0x1026F8), 45);
    EXPECT_EQ(ram16(0x102704), 107) << "100 added once";
    EXPECT_EQ(ram8(0x102708) & 1, 0);
}

TEST_F(MainLoopPass, CollisionAlternatesPlayers) {
    std::vector<uint32_t> bits;
    stand_in(0x005E72, [this, &bits] {
        bits.push_back(ram16(ram_collision_player_bit));
        k68::rts();
    });
    run_passes(4);
    // Three values for four passes, as the collision call comes after the wait and the fourth pass
    // ends there.
    EXPECT_EQ(bits, (std::vector<uint32_t>{0x1000, 0x0800, 0x1000}));
}

TEST_F(MainLoopPass, HaltLoopKeepsEndingFrames) {
    std::jmp_buf jump;
    m->jump_buffer = &jump;
    m->frame_limit = 5;
    // The halt loop does not return, so the run is left by a long jump at the fifth frame, which
    // makes setjmp return nonzero and skips this call.
    if (setjmp(jump) == 0) run_at(0x00042A);
    // The buffer is a local variable, so the machine must not keep its address beyond this test.
    m->jump_buffer = nullptr;
    EXPECT_EQ(frame_ends, 5);
    EXPECT_EQ(m68k_get_sr() & 0x0700, 0x0700);
}

}  // namespace
