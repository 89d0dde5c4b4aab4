// The hatch of the large enemy on tile layer 2 (part 17) with the real
// library: its dispatcher with and without the pattern bit, the open /
// wait / launch / close cycle with the pairs of type-0x44 objects, closing
// from inside the loop, and the state routines beside it that nothing of
// the game reaches.
#include <vector>

#include "game/enemies/third_range/layer2_enemy_hatch.routines.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

// Steps the hatch through its dispatcher a frame at a time, and calls the routines outside the
// dispatch table directly. Three things in the record move together: the state, a step count at
// +31 and a sprite frame that changes by a fixed amount per step, so a loop or a closing has to
// adjust count and frame alike. A timer at +26 spaces the steps and the byte at +28 is a
// countdown. Launched objects are looked up in their task slots, which depend on the slot group
// planted in ROM.
constexpr uint32_t kStates = 0x02589A;
constexpr uint32_t kTask = 0x10C000;   // the enemy's task record
constexpr uint32_t kHatch = 0x105100;  // part 17 of the enemy
constexpr uint32_t kCreateTask = 0x0504F0;

class Layer2Hatch : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        const uint32_t handlers[] = {0x0258AE, 0x0258DC, 0x0258E8, 0x025964, 0x02596E};
        // The states 0, 4, 8, 12 and 16 serve directly as offsets into this table of 4-byte
        // branches.
        for (uint32_t i = 0; i < 5; ++i) rom_bra(kStates + 4 * i, handlers[i]);
        // The word is the number of slots less one: 3 stands for four slots.
        rom_word(0x000440 + 8 * 7, 0x0003);  // task group 7: slots 7-10
        set16(kHatch, 0xA000);
        set32(kHatch + 2, 0x40001E00);
        set16(kHatch + 10, 0x2100);
        set16(kHatch + 12, 0x9000);
        set16(kHatch + 14, 0x0202);
        // The high byte counts down and the low byte reloads it. 0x0000 steps on every frame,
        // 0x0202 on every third.
        set16(kHatch + 26, 0x0000);  // a frame step every frame
        set16(kHatch + 28, 0x0508);  // countdown 5, reload 8
        set8(kTask + 52, 0x08);      // the pattern bit
    }
    bool run(void (*routine)()) {
        m68k_regs.a[5] = kTask;
        m68k_regs.a[6] = kHatch;
        return run_routine(routine);
    }
    // Rewinds the staging buffer first, so the count of staged sprites is that of this frame
    // alone.
    bool hatch_frame() {
        set32(game::ram_staged_ptr_d0, 0x40A000);
        set32(0x40A004, 0);
        return run(&game::enemy_02341A_hatch);
    }
    uint8_t state() const { return ram8(kHatch + 1) & 0x1F; }
};

TEST_F(Layer2Hatch, CycleOpensWaitsLaunchesPairsAndIsDrawnEveryFrame) {
    std::vector<uint8_t> states;
    for (int f = 0; f < 7; ++f) {
        ASSERT_TRUE(hatch_frame());
        states.push_back(state());
        ASSERT_EQ(staged_d0().size(), 1u);
    }
    EXPECT_EQ(states, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 4})) << "seven steps open";
    // Each step adds 6 to the sprite frame, so seven steps reach 0x902A.
    EXPECT_EQ(ram16(kHatch + 12), 0x9000 + 7 * 6);
    EXPECT_EQ(ram16(kHatch + 26), 0x0202);
    for (int f = 0; f < 10; ++f) ASSERT_TRUE(hatch_frame());
    EXPECT_EQ(state(), 8) << "ten frames of waiting";
    // Created only now, after opening and waiting, so the calls it holds come from the launching
    // state.
    CallRecorder made;
    int launches_at = -1;
    for (int f = 1; f <= 40 && launches_at < 0; ++f) {
        ASSERT_TRUE(hatch_frame());
        // The recorder is not cleared between frames; the loop stops at the first launch, so f is
        // the frame that made it.
        for (uint32_t t : made.targets()) {
            if (t == kCreateTask && launches_at < 0) launches_at = f;
        }
    }
    // Steps 8..13 every third frame: the sixth step completes the loop.
    EXPECT_EQ(launches_at, 18);
    EXPECT_EQ(ram8(kHatch + 31), 6) << "13 - 7";
    // Looping back takes 7 off the step count and 7 x 6 = 0x2A off the frame: 0x904E becomes
    // 0x9024, which is again 0x9000 + 6 x 6, so count and frame still agree.
    EXPECT_EQ(ram16(kHatch + 12), 0x9000 + 13 * 6 - 0x2A);
    EXPECT_EQ(ram32(kHatch + 2), 0x40001E00u) << "the handler does not move the part";
    struct Launched {
        uint32_t slot, pos;
        uint8_t base;
    };
    for (const Launched& l :
         {Launched{7, 0x40001E00u - 0x074002C0u, 0x1D}, Launched{8, 0x40001E00u - 0x073FFDC0u, 0x13}}) {
        uint32_t t = game::task::record(l.slot);
        EXPECT_NE(ram16(t) & 0x8000, 0) << "slot " << l.slot;
        EXPECT_EQ(ram8(t + 12), 0x44);
        EXPECT_EQ(ram32(t + 16), l.pos);
        uint8_t r = ram8(t + 20);
        // The byte is random within 16 values, 0x1D to 0x2C for the first object and 0x13 to 0x22
        // for the second, so a range is checked.
        EXPECT_TRUE(r >= l.base && r <= l.base + 15) << int(r);
    }
}

TEST_F(Layer2Hatch, WithoutThePatternBitAnOpeningHatchIsPushedOnToClosing) {
    set8(kTask + 52, 0);
    ASSERT_TRUE(hatch_frame());
    EXPECT_EQ(state(), 0) << "a closed hatch stays closed";
    EXPECT_EQ(ram16(kHatch + 12), 0x9000);
    EXPECT_EQ(staged_d0().size(), 1u);
    // An open hatch as the opening leaves it: seven steps, and the sprite frame 7 x 6 = 0x2A
    // further on.
    set8(kHatch + 1, 4);
    set8(kHatch + 31, 7);
    set16(kHatch + 12, 0x902A);
    ASSERT_TRUE(hatch_frame());
    EXPECT_EQ(state(), 8) << "pushed on, and the launch step ran once";
    EXPECT_EQ(ram16(kHatch + 12), 0x902A + 6);
    ASSERT_TRUE(hatch_frame());
    EXPECT_EQ(state(), 16) << "pushed to 12, which closes into 16 at once";
    EXPECT_EQ(ram16(kHatch + 26), 0x0001) << "the closing timer ran in the same frame";
    EXPECT_EQ(ram8(kHatch + 31), 8) << "it closes from where the loop stood";
    // The closing timer steps every second frame. Eight steps take 16 frames, and the first of
    // them has already run.
    for (int f = 0; f < 15; ++f) ASSERT_TRUE(hatch_frame());
    EXPECT_EQ(state(), 0);
    EXPECT_EQ(ram8(kHatch) & 0x20, 0) << "no longer hittable";
    EXPECT_EQ(ram8(kHatch + 28), 8) << "a fresh countdown";
    // Eight steps back from 0x9030 end at 0x9000, the closed frame.
    EXPECT_EQ(ram16(kHatch + 12), 0x902A + 6 - 8 * 6);
}

TEST_F(Layer2Hatch, FreezeHoldsTheStateAndADyingHatchIsNotDrawn) {
    set16(game::ram_freeze, 1);
    set8(kHatch + 1, 4);
    // With one count left, an unfrozen hatch would use it up on the next call, so an unchanged 1
    // shows that the handler did not run.
    set8(kHatch + 28, 1);
    ASSERT_TRUE(hatch_frame());
    EXPECT_EQ(state(), 4);
    EXPECT_EQ(ram8(kHatch + 28), 1);
    EXPECT_EQ(staged_d0().size(), 1u);
    set16(game::ram_freeze, 0);
    // Bit 7 marks the dying hatch. The state bits still say 4, yet the part is neither counted
    // down nor drawn.
    set8(kHatch + 1, 0x84);
    ASSERT_TRUE(hatch_frame());
    EXPECT_TRUE(staged_d0().empty());
    EXPECT_EQ(ram8(kHatch + 28), 1);
}

TEST_F(Layer2Hatch, StateRoutinesNothingReaches) {
    struct Case {
        void (*routine)();
        uint8_t state, steps, countdown;
        uint16_t frame;
        uint8_t want_state, want_steps, want_countdown;
        uint16_t want_frame;
        uint8_t target;
    };
    // Two families by step size. The first five rows move the frame by 4 and loop from step 10
    // back to 7, hence 0x9004 - 12; the 025A.. rows move it by 3 and loop from 3 back to 0, hence
    // 0x9003 - 9. A countdown of 1 in state 8 leaves that state without a step and switches the
    // target. The last row expects no change at all.
    for (const Case& c : {
             Case{&game::m68k_02574C, 0, 6, 5, 0x9000, 4, 7, 10, 0x9004, 0},
             Case{&game::m68k_025774, 4, 7, 1, 0x9000, 8, 7, 0x40, 0x9000, 0},
             Case{&game::m68k_025786, 8, 9, 3, 0x9000, 8, 7, 2, 0x9004 - 12, 0},
             Case{&game::m68k_025786, 8, 9, 1, 0x9000, 12, 9, 0, 0x9000, 1},
             Case{&game::m68k_0257B4, 12, 1, 3, 0x9004, 0, 0, 8, 0x9000, 0},
             Case{&game::m68k_025A60, 0, 2, 0, 0x9000, 4, 0, 0x1F, 0x9003 - 9, 0},
             Case{&game::m68k_025A6A, 4, 0, 1, 0x9000, 8, 1, 0x40, 0x9003, 0},
             Case{&game::m68k_025A96, 8, 1, 2, 0x9000, 8, 2, 1, 0x9003, 0},
             Case{&game::m68k_025A96, 8, 1, 1, 0x9000, 0, 1, 8, 0x9000, 1},
             Case{&game::m68k_0259AC, 8, 1, 1, 0x9000, 8, 1, 1, 0x9000, 0},
         }) {
        set8(kHatch + 1, c.state);
        set8(kHatch + 31, c.steps);
        set8(kHatch + 28, c.countdown);
        set16(kHatch + 12, c.frame);
        // Cleared for every case, so a 1 afterwards comes from the routine just run.
        set8(kTask + 3, 0);
        ASSERT_TRUE(run(c.routine));
        EXPECT_EQ(state(), c.want_state) << int(c.state) << "/" << int(c.countdown);
        EXPECT_EQ(ram8(kHatch + 31), c.want_steps) << int(c.state) << "/" << int(c.countdown);
        EXPECT_EQ(ram8(kHatch + 28), c.want_countdown) << int(c.state) << "/" << int(c.countdown);
        EXPECT_EQ(ram16(kHatch + 12), c.want_frame) << int(c.state) << "/" << int(c.countdown);
        EXPECT_EQ(ram8(kTask + 3), c.target);
    }
}

}  // namespace
