// The weapon-slot carrier's body states on a record fixture with the real
// library: each handler's set-up and first step, the slide's clamped
// offset, the approach's distance bands (with the speed floor that keeps
// the velocity index in range), the extension and retraction tables and
// the escorts launched from the program ROM's list.
#include <cstdint>
#include <vector>

#include "game/enemies/fourth_range/weapon_slot_carrier.routines.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

// Drives single state handlers of the carrier directly instead of running whole frames. Each test
// writes the position, the timers, the step index and the state bits into one run of part records
// and the approach flags into the task, calls a handler once or in a loop, and reads the same
// memory back. Nothing but that memory carries a state from one call to the next, so a test can
// enter in the middle of a state by setting its bit, which makes the handler skip its set-up. ROM
// tables are written per test and supply the movement and the escorts.
constexpr uint32_t kRun = game::ram_part_pool_a;
// The tables differ in layout: the slide's holds one word per step, the extension's and
// retraction's two words (axis A, axis B), and the escort list 12 bytes per entry until a first
// word with bit 15 set.
constexpr uint32_t kEscorts = 0x03B5E8, kSlideTable = 0x03BDAC, kExtend = 0x03BF50, kRetract = 0x03BFDE;
constexpr uint32_t kSound = 0x065446;
// Offsets count from the start of the run, not from one record. Records are 32 bytes, so 34 and 36
// are the position words +2 and +4 of the second record, and the step, state and bits lie in the
// fourth.
constexpr uint32_t pA = 2, pB = 4, pFlags = 1, pSpeed = 26, pSpeedTimer = 30, pPieceA = 34, pPieceB = 36, pOffsets = 38,
                   pCode = 44, pSize = 46, pTimer = 60, pMark = 78, pOffsetA = 90, pStep = 102, pState = 112,
                   pBits = 114;
constexpr uint32_t tApproach = 52, tResetMark = 60;

// Spawns one object, points its first-part link at the run and clears the run, so a test starts
// with no state bit set and every timer and step at 0. The task group gets 48 slots (the ROM word
// holds the count less one), which leaves room for the escorts.
class SlotCarrier : public EnemyTest {
protected:
    SlotCarrier() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        spawn(0x7F);
        set32(task() + game::task::first_part, kRun);
        set_fill(kRun, kRun + 32 * 24, 0);
        stand_in_recorded(kSound);
        rom_word(0x000440 + 8 * 7, 47);  // the enemy task group: slots 7-54
    }
    // Handlers take the task in A5 and the run in A6; both are loaded again for each call, so a
    // loop does not depend on what the last call left there.
    bool call(GameRoutine r) {
        m68k_regs.a[5] = task();
        m68k_regs.a[6] = kRun;
        return run_routine(r);
    }
    uint32_t p(uint32_t off) const { return kRun + off; }
};

TEST_F(SlotCarrier, EachHandlerSetsUpItsPieceAndStepsAfterItsCountdown) {
    struct Case {
        const char* name;
        GameRoutine handler;
        uint8_t bit;
        uint16_t code;
        uint32_t offsets;
        uint16_t size;
        int first_step;
    } cases[] = {
        {"idle", &game::slot_carrier_idle, 0, 0xB520, 0xF800FA00, 0x0403, 3},
        {"slide", &game::slot_carrier_slide, 1, 0xB46C, 0xF800FA00, 0x0403, 4},
        {"extend", &game::slot_carrier_extend, 3, 0xB580, 0xF800FA00, 0x0403, 5},
        {"retract", &game::slot_carrier_retract, 4, 0xB5D4, 0xF800FA00, 0x0403, 4},
    };
    for (const Case& c : cases) {
        fresh_machine();
        set8(p(pBits), 0);
        ASSERT_TRUE(call(c.handler));
        EXPECT_EQ(ram8(p(pBits)), 1u << c.bit) << c.name;
        EXPECT_EQ(ram32(p(pOffsets)), c.offsets) << c.name;
        EXPECT_EQ(ram16(p(pSize)), c.size) << c.name;
        int n = 1;
        // The set-up call counts as the first, so the idle state's 3 means an entry countdown of
        // 2. The limit of 20 ends the loop if a handler never steps.
        while (ram16(p(pStep)) == 0 && n < 20) {
            ASSERT_TRUE(call(c.handler));
            ++n;
        }
        EXPECT_EQ(n, c.first_step) << c.name << ": the entry countdown + 1 calls";
    }
}

TEST_F(SlotCarrier, TheApproachKeepsTheCountdownThePreviousStateLeft) {
    set16(p(pTimer), 5);
    ASSERT_TRUE(call(&game::slot_carrier_approach));
    EXPECT_EQ(ram16(p(pCode)), 0xB000);
    EXPECT_EQ(ram8(p(pSpeed)), 1);
    // The set-up loads no countdown of its own: the 5 left in the timer has merely been counted
    // down once.
    EXPECT_EQ(ram16(p(pTimer)), 4);
    // A second visit with bit 2 still set skips the set-up.
    set16(p(pCode), 0xB010);
    set8(p(pSpeed), 7);
    ASSERT_TRUE(call(&game::slot_carrier_approach));
    EXPECT_EQ(ram16(p(pCode)), 0xB010);
    EXPECT_EQ(ram8(p(pSpeed)), 7);
}

TEST_F(SlotCarrier, TheSlideEndsAfterFifteenStepsWithoutAFrameChange) {
    for (uint32_t i = 0; i < 15; ++i) rom_word(kSlideTable + 2 * i, 0);
    set16(p(pA), 0x2000);
    // Bit 1 set means the slide is already set up. Step 14 with the timer at 0 makes this call the
    // fifteenth and last step.
    set8(p(pBits), 0x07);
    set16(p(pStep), 14);
    set16(p(pTimer), 0);
    set16(p(pCode), 0xB4FC);
    set16(p(pState), 4);
    ASSERT_TRUE(call(&game::slot_carrier_slide));
    EXPECT_EQ(ram16(p(pState)), 8);
    EXPECT_EQ(ram8(p(pBits)), 0x04) << "bits 1 and 0 cleared; the approach's bit left";
    EXPECT_EQ(ram16(p(pCode)), 0xB4FC);
    EXPECT_EQ(ram16(p(pStep)), 0);
    EXPECT_EQ(ram16(task() + tResetMark), 2);
}

TEST_F(SlotCarrier, TheSlidesOffsetStopsAtTheLimit) {
    struct Case {
        uint16_t offset, step_word;
        // The step word is signed and the limit is 0x01C0: 0x01B0 + 0x11 would be 0x01C1 and is
        // cut to 0x01C0, while 0xFFC0 is -0x40 and takes 0x0100 down to 0x00C0.
        uint16_t want;
    } cases[] = {{0x01B0, 0x0010, 0x01C0}, {0x01B0, 0x0011, 0x01C0}, {0x0100, 0xFFC0, 0x00C0}};
    for (const Case& c : cases) {
        fresh_machine();
        set16(p(pA), 0x4000);
        set8(p(pBits), 0x02);
        // With the timer still running the step stays at 3, yet the offset moves: the table word
        // is added on every call, not just when the step advances. Step 3 reads the word at byte
        // 6.
        set16(p(pTimer), 5);
        set16(p(pStep), 3);
        rom_word(kSlideTable + 6, c.step_word);
        set16(p(pOffsetA), c.offset);
        ASSERT_TRUE(call(&game::slot_carrier_slide));
        EXPECT_EQ(ram16(p(pOffsetA)), c.want) << std::hex << c.offset << "+" << c.step_word;
    }
}

// Below 0x40 the point counts as reached, from 0x40 to 0x0FFF the speed drops by one, and from
// 0x1000 it rises by one up to 15. Axis B matches the point, so d is the whole distance.
TEST_F(SlotCarrier, TheApproachSpeedsUpFarSlowsNearAndStopsWithinReach) {
    // Part 0 at (0x29C0 + d, 0x2180) is d from the point after the shift.
    struct Case {
        uint16_t d;
        uint8_t speed, want;
        bool reached;
    } cases[] = {
        {0x003F, 5, 5, true},    {0x0040, 5, 4, false}, {0x0FFF, 5, 4, false}, {0x1000, 5, 6, false},
        {0x1000, 15, 15, false}, {0x0040, 2, 2, false}, {0x0040, 1, 1, false},  // floor at 2 or less: 1 stays 1 instead of falling to 0 and 0xFF
    };
    for (const Case& c : cases) {
        fresh_machine();
        set8(p(pBits), 0x04);
        set16(p(pTimer), 5);
        set8(task() + tApproach, 0x01);
        set8(p(pFlags), 0x80);
        set16(p(pA), static_cast<uint16_t>(0x29C0 + c.d));
        set16(p(pB), 0x2180);
        set8(p(pSpeed), c.speed);
        // A speed timer of 0 lets the speed change on this very call.
        set16(p(pSpeedTimer), 0);
        ASSERT_TRUE(call(&game::slot_carrier_approach));
        EXPECT_EQ(ram8(p(pSpeed)), c.want) << std::hex << c.d << " at " << int(c.speed);
        EXPECT_EQ((ram8(task() + tApproach) & 0x08) != 0, c.reached) << std::hex << c.d;
        if (c.reached) {
            EXPECT_EQ(ram16(p(pA)), static_cast<uint16_t>(0x29C0 + c.d)) << "no movement on arrival";
        } else {
            // The new speed is already used for this call's movement: from 0x39C0 at speed 5 the
            // speed becomes 6 and the part ends at 0x39C0 + 0x60 = 0x3A20.
            EXPECT_EQ(ram16(p(pA)), static_cast<uint16_t>(0x29C0 + c.d + 16 * c.want)) << "moved by its speed";
        }
    }
}

TEST_F(SlotCarrier, TheSpeedFloorHoldsOverManyNearCalls) {
    set8(p(pBits), 0x04);
    set8(task() + tApproach, 0x01);
    set8(p(pFlags), 0x80);
    set8(p(pSpeed), 1);
    for (int i = 0; i < 12; ++i) {
        // Each call moves the part, so it is put back at distance 0x400 to stay in the slowing
        // band. The speed timer is left to run on its own.
        set16(p(pA), 0x29C0 + 0x400);
        set16(p(pB), 0x2180);
        ASSERT_TRUE(call(&game::slot_carrier_approach));
        EXPECT_EQ(ram8(p(pSpeed)), 1) << i;
    }
}

TEST_F(SlotCarrier, TheApproachWaitsForItsFlagsAndTheThaw) {
    struct Case {
        uint8_t approach, flags;
        uint16_t freeze;
    } cases[] = {{0x00, 0x80, 0}, {0x01, 0x00, 0}, {0x01, 0x80, 1}, {0x09, 0x80, 0}};
    for (const Case& c : cases) {
        fresh_machine();
        set8(p(pBits), 0x04);
        set8(task() + tApproach, c.approach);
        set8(p(pFlags), c.flags);
        set16(game::ram_freeze, c.freeze);
        set16(p(pA), 0x3000);
        set8(p(pSpeed), 5);
        ASSERT_TRUE(call(&game::slot_carrier_approach));
        EXPECT_EQ(ram16(p(pA)), 0x3000) << int(c.approach) << "/" << int(c.flags) << "/" << c.freeze;
    }
}

TEST_F(SlotCarrier, ExtendAndRetractMoveThePieceByTheirTablesAndEnd) {
    for (uint32_t i = 0; i < 8; ++i) {
        rom_words(kExtend + 4 * i, {static_cast<uint16_t>(0x10 * i), static_cast<uint16_t>(0x100 * i)});
        rom_words(kRetract + 4 * i, {static_cast<uint16_t>(-0x10 * static_cast<int>(i)), 0});
    }
    set16(p(pPieceA), 0x1000);
    set16(p(pPieceB), 0x2000);
    std::vector<uint16_t> codes;
    while (ram16(p(pState)) != 8) {
        // Written before every call, so an 8 seen by the loop condition comes from the handler
        // itself, on its last step.
        set16(p(pState), 12);
        ASSERT_TRUE(call(&game::slot_carrier_extend));
        codes.push_back(ram16(p(pCode)));
        ASSERT_LT(codes.size(), 100u);
    }
    // The entries hold 0x10 times their index, and 1 + 2 + ... + 7 = 28. Entry 0 is zero, so the
    // sum is the same whether or not it is applied.
    EXPECT_EQ(ram16(p(pPieceA)), 0x1000 + 0x10 * 28) << "entries 1-7";
    EXPECT_EQ(ram16(p(pPieceB)), 0x2000 + 0x100 * 28);
    EXPECT_EQ(ram16(p(pMark)), 30);
    EXPECT_EQ(ram16(p(pCode)), 0xB5D4) << "0xB580 up to 0xB5D4";
    // The retraction launches the escorts as it ends, so the list is closed at its first word to
    // keep this test to the movement. Clearing the bits makes the retraction run its set-up.
    rom_word(kEscorts, 0x8000);
    set8(p(pBits), 0);
    while (true) {
        set16(p(pState), 16);
        ASSERT_TRUE(call(&game::slot_carrier_retract));
        if (ram16(p(pState)) == 0) break;
    }
    EXPECT_EQ(ram16(p(pPieceA)), 0x1000) << "retracted by the mirror table";
    EXPECT_EQ(ram16(p(pCode)), 0xB580);
}

TEST_F(SlotCarrier, TheRetractionLaunchesTheEscortsOfTheList) {
    rom_words(kEscorts, {0x0012, 0x0A0B, 0x0034, 0x0056, 0x1111, 0x2222});
    rom_words(kEscorts + 12, {0x0078, 0x0C0D, 0x009A, 0x00BC, 0x3333, 0x4444});
    rom_word(kEscorts + 24, 0x8000);
    set32(p(pA), 0x30001E00);
    set8(p(30), 0x07);
    // Bit 4 skips the set-up, and step 7 with the timer at 0 is the last step, so a single call
    // ends the state and launches the list.
    set8(p(pBits), 0x10);
    set16(p(pStep), 7);
    set16(p(pTimer), 0);
    m68k_regs.d[2] = 0x0000D2D2;
    ASSERT_TRUE(call(&game::slot_carrier_retract));
    EXPECT_EQ(ram16(p(pState)), 0);
    struct Want {
        uint32_t d3, l4;
        uint16_t w1;
        // D3 is 0x2D01 followed by the low bytes of the entry's words 0 and 3: 0x0012 and 0x0056
        // give 0x2D011256. Word 1 is passed whole, word 2 as its low byte, and the last two words
        // as one long.
        uint8_t b12;
    } want[2] = {{0x2D011256, 0x11112222, 0x0A0B, 0x34}, {0x2D0178BC, 0x33334444, 0x0C0D, 0x9A}};
    for (int i = 0; i < 2; ++i) {
        const uint32_t t = game::task::record(7 + static_cast<uint32_t>(i));
        EXPECT_EQ(ram32(t + game::task::arg3), want[i].d3) << i;
        EXPECT_EQ(ram16(t + game::task::arg1 + 2), want[i].d3 & 0xFF) << i << ": D1 low word = w3";
        EXPECT_EQ(ram32(t + 16), 0x30001E00u) << i;
        EXPECT_EQ(ram16(t + 16 + 4), 0) << i << ": word +4 cleared";
        EXPECT_EQ(ram32(t + 16 + 6), want[i].l4) << i;
        EXPECT_EQ(ram16(t + 16 + 10), want[i].w1) << i;
        EXPECT_EQ(ram8(t + 16 + 12), want[i].b12) << i;
        EXPECT_EQ(ram8(t + 16 + 15), 0x07) << i << ": part 0's byte +30";
        EXPECT_EQ(ram32(t + 16 + 16), 0x0001000Eu) << i;
    }
    EXPECT_EQ(ram16(game::task::record(9)), 0) << "the list ends at bit 15";
}

TEST_F(SlotCarrier, AListEndingAtOnceLaunchesNothing) {
    // The low byte is that of a valid entry, so bit 15 alone must stop the launch, before the
    // first escort is started.
    rom_word(kEscorts, 0x8012);
    ASSERT_TRUE(call(&game::slot_carrier_spawn_escorts));
    EXPECT_EQ(ram16(game::task::record(7)), 0);
}

TEST_F(SlotCarrier, ItsStateResetIsTheSharedOne) {
    set8(p(pBits), 0xFF);
    set16(p(pState), 12);
    // D0 gives the number of the state bit to clear, and bit 0 goes with it: 0xFF without bits 3
    // and 0 is 0xF6.
    m68k_regs.d[0] = 3;
    ASSERT_TRUE(call(&game::slot_carrier_state_reset));
    EXPECT_EQ(ram8(p(pBits)), 0xF6);
    EXPECT_EQ(ram16(p(pState)), 0);
    EXPECT_EQ(ram16(task() + tResetMark), 2);
    EXPECT_EQ(m68k_regs.d[0], 0u);
}

}  // namespace
