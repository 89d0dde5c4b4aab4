// The tile roamer's state handlers and the shared state reset, each run on
// a record fixture (a task and a run of 32 part records) with the real
// library: set-ups and their init bits, timings and exits of the entrance,
// dock, hold, patrol, roam and drift states, the bounded target redraws,
// the kept D7 of the patrol speed and the kept DIVS overflow of the
// standing time.
#include <cstdint>
#include <vector>

#include "game/enemies/fourth_range/tile_roamer.routines.h"
#include "game/library/records.h"
#include "runtime/game_ram.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

// Part 0 starts here and each part record is 32 bytes, so an offset picks a part by division:
// pGunStep at 737 is part 23, byte 1. Every p offset counts from this address.
constexpr uint32_t kRun = game::ram_part_pool_a;  // part 0 of the run
constexpr uint32_t kRandom = 0x04FF2C, kRandomB = 0x0500D2, kRandom7f = 0x050040;
// One slide table per kind of variant: the entrance reads kSlideDock for variant 3, kSlideHeld for
// negative variants and kSlide for variant 1. A test must fill the table that belongs to the
// variant it sets.
constexpr uint32_t kSlideDock = 0x038A14, kSlide = 0x038A56, kSlideHeld = 0x038AAC;
// Both tables are filled with eight longs, the axis-A target in the high word and the axis-B
// target in the low word.
constexpr uint32_t kPatrolPoints = 0x038F38, kRoamPoints = 0x0388F2;
constexpr uint32_t kEncounterA = 0x10DC4C, kEncounterB = 0x10DC4E;
constexpr uint32_t kSound = 0x065446, kQuietInit = 0x07F800;
constexpr uint32_t kPairs1 = 0x10376A, kPairs2 = 0x1037AA;

// Offsets restated as the oracle: from part 0, and in the task.
constexpr uint32_t pA = 2, pB = 4, pSpeed = 26, pDir = 27, pCode = 44, pSize = 46, pTimer = 60, pCounter = 100,
                   pStep = 102, pTurn = 104, pChecked = 106, pBraking = 108, pCountdown = 110, pPatrol = 116,
                   pAgain = 118, pDrift = 120, pState = 112, pBits = 114, pGunStep = 737, pGunFlags = 746;
// tTargetA and tTargetB are neighbouring words, so a 32-bit access at tTargetA covers both, with A
// in the high half. The same holds for pA and pB in part 0.
constexpr uint32_t tVariant = 16, tMark = 18, tHeading = 20, tTurning = 21, tDividend = 22, tTargetA = 36,
                   tTargetB = 38, tLayerNow = 44, tFlags = 50, tHoldFlags = 53, tResetMark = 60;

// Each test writes a state directly into the records, calls one handler per simulated frame and
// reads the records back. State numbers go up in fours and state n uses init bit n / 4 of pBits:
// roam 0, entrance 4, dock 8, hold 12, patrol 16, drift 20. A handler whose bit is clear runs its
// set-up first, so a test that starts in mid-state has to set that bit.
class TileRoamerStates : public EnemyTest {
protected:
    // The constructor runs before SetUp, so the flag is already in place when EnemyTest::SetUp
    // starts.
    TileRoamerStates() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        spawn(0x7E);
        set32(task() + game::task::first_part, kRun);
        set_fill(kRun, kRun + 32 * 32, 0);
        // With zeros here, whatever index the library has reached, a draw from this table is 0
        // unless a test writes other bytes.
        for (uint32_t i = 0; i < 256; ++i) rom_byte(kRandom + i, 0);
        // Entry i holds i, so consecutive draws from the second table differ. Tests that need
        // particular draws overwrite the next entries through random_b.
        for (uint32_t i = 0; i < 256; ++i) rom_byte(kRandomB + i, static_cast<uint8_t>(i));
        // Table entries are 8 bytes, so this sets the routine pointer for type 0x7C to a bare
        // return.
        rom_long(game::rom_object_type_table + 8 * 0x7C, kQuietInit);
        rom_rts(kQuietInit);
        stand_in_recorded(kSound);
    }
    // Only A5 and A6 are loaded; the other registers reach the routine as the test left them,
    // which the D0 and D7 tests depend on.
    bool call(GameRoutine r) {
        m68k_regs.a[5] = task();
        m68k_regs.a[6] = kRun;
        return run_routine(r);
    }
    uint32_t p(uint32_t off) const { return kRun + off; }
    uint32_t t(uint32_t off) const { return task() + off; }
    // Counts the draws of random_byte_b, which still runs.
    void count_draws() {
        // The real routine must be looked up before the replacement is installed. Looked up
        // afterwards, the lambda would find itself and recurse.
        GameRoutine real = dispatch_table_find(0x0500C0);
        stand_in(0x0500C0, [this, real] {
            ++draws;
            real();
        });
    }
    int draws = 0;
    void random_b(std::initializer_list<uint8_t> bytes) {
        // The generator advances its index before it reads, so the first byte goes one past the
        // current index, wrapping at 256. Call this right before the routine under test, because
        // any draw in between would use up a byte.
        uint32_t i = (ram16(::ram_random_index) + 1) & 0xFF;
        for (uint8_t v : bytes) rom_byte(kRandomB + (i++ & 0xFF), v);
    }
};

TEST_F(TileRoamerStates, StateResetClearsTheCallersBitAndStateZerosBit) {
    // Bit 13 checks the modulo: 13 & 7 = 5, so 0xFF loses bits 5 and 0 and becomes 0xDE. Bit 3
    // gives 0xF6, and bit 0 gives 0xFE because both clears hit the same bit.
    for (uint32_t bit : {0u, 3u, 13u}) {
        fresh_machine();
        set8(p(pBits), 0xFF);
        set16(p(pState), 16);
        set16(p(pStep), 7);
        m68k_regs.d[0] = bit;
        ASSERT_TRUE(call(&game::large_enemy_state_reset));
        const uint8_t want = static_cast<uint8_t>(0xFF & ~(1u << (bit & 7)) & ~1u);
        EXPECT_EQ(ram8(p(pBits)), want) << "bit " << bit << " (modulo 8) and bit 0";
        EXPECT_EQ(ram16(p(pState)), 0);
        EXPECT_EQ(ram16(p(pStep)), 0);
        EXPECT_EQ(ram16(t(tResetMark)), 2);
        EXPECT_EQ(m68k_regs.d[0], 0u);
    }
}

TEST_F(TileRoamerStates, TheEntranceSlidesInFiringFourSprayVolleys) {
    // Entry i moves the roamer by 0x40 * (i + 1), so the distance covered in a call tells which
    // entry was used. The 0x8000 after the eighth entry is negative and ends the table.
    for (uint16_t i = 0; i < 8; ++i) rom_word(kSlide + 2 * i, static_cast<uint16_t>(0x40 * (i + 1)));
    rom_word(kSlide + 16, 0x8000);
    set8(t(tVariant), 1);
    set16(p(pA), 0x1000);
    std::vector<int> volleys;
    std::vector<uint16_t> a;
    // Entry 0 lasts 3 calls and the seven others 4 each, 31 in all. Call 32 reads the end word,
    // and the calls after it show that the position then stays put.
    for (int n = 1; n <= 34; ++n) {
        // Without this, the effects of earlier volleys would be counted again on each later call.
        clear_calls();
        ASSERT_TRUE(call(&game::roamer_entrance));
        if (n == 1) {
            ASSERT_FALSE(calls_of(kSound).empty());
            EXPECT_EQ(calls_of(kSound)[0].d0, 0x1000064Au);
        }
        if (!calls_of(kEffectSpawn).empty()) {
            EXPECT_EQ(calls_of(kEffectSpawn).size(), 30u);
            volleys.push_back(n);
        }
        a.push_back(ram16(p(pA)));
    }
    EXPECT_EQ(volleys, (std::vector<int>{1, 3, 5, 7})) << "counter values 0, 2, 4 and 6 only";
    EXPECT_EQ(ram16(kEncounterB), 1);
    // The first table entry serves counters 1-3, every later one four.
    EXPECT_EQ(a[0], 0x1040);
    EXPECT_EQ(a[2], 0x10C0);
    EXPECT_EQ(a[3], 0x10C0 + 0x80);
    EXPECT_EQ(a[6], 0x10C0 + 4 * 0x80);
    EXPECT_EQ(ram16(p(pCounter)), 0xFFFF) << "the negative word ends the slide";
    EXPECT_EQ(a.back(), a[a.size() - 2]);
    // The whole slide is 3 * 0x40 + 4 * (0x80 + ... + 0x200) = 0x23C0, which ends at 0x33C0, short
    // of the 0x4A00 limit, so no step is cut here.
    EXPECT_EQ(ram16(t(tLayerNow)), static_cast<uint16_t>(a.back() - 0x1000)) << "the layer followed every step";
}

TEST_F(TileRoamerStates, ASlideStepPastTheLimitLandsOnItAndMovesTheLayerByTheStepMade) {
    for (int8_t v : {3, -1}) {
        fresh_machine();
        rom_word(v == 3 ? kSlideDock : kSlideHeld, 0x0040);
        set8(t(tVariant), static_cast<uint8_t>(v));
        // Bit 1 marks the entrance as already set up, so the call goes straight to the slide and
        // leaves the position given below alone.
        set8(p(pBits), 0x02);
        set16(p(pTimer), 5);
        // A full step would give 0x49F0 + 0x40 = 0x4A30. The slide stops at 0x4A00, so only 0x10
        // is really moved, and the layer must get that 0x10 and not the 0x40 from the table.
        set16(p(pA), 0x49F0);
        set16(kEncounterA, 2);
        ASSERT_TRUE(call(&game::roamer_entrance));
        EXPECT_EQ(ram16(p(pA)), 0x4A00) << int(v);
        EXPECT_EQ(ram16(t(tLayerNow)), 0x0010) << int(v);
        EXPECT_EQ(ram16(kEncounterA), v < 0 ? 1 : 2) << "negative variants count the word down";
    }
}

TEST_F(TileRoamerStates, ANegativeVariantHoldsOnItsLastSlideEntryAndStaysInTheEntrance) {
    rom_words(kSlideHeld, {0x0020, 0xFFFF});
    set8(t(tVariant), 0xFF);
    set16(p(pState), 4);
    set16(p(pA), 0x1000);
    set16(kEncounterA, 30);
    for (int n = 0; n < 100; ++n) ASSERT_TRUE(call(&game::roamer_entrance));
    EXPECT_EQ(calls_of(kSound).front().d0, 0x1000074Cu) << "variant 0xFF's own entrance sound";
    // Entry 0 for counters 1-3; then the 0xFFFF word steps the counter back
    // by 2, so the last entry comes again on every second call.
    EXPECT_EQ(ram16(p(pA)), 0x1000 + (3 + 48) * 0x20);
    EXPECT_EQ(ram16(p(pCounter)), 2);
    EXPECT_EQ(ram16(p(pState)), 4);
    EXPECT_EQ(ram16(p(pStep)), 5) << "the frame stops after 5 steps, 17 calls apart";
    EXPECT_EQ(ram16(kEncounterA), 0) << "counted down while non-zero";
    EXPECT_EQ(ram16(kEncounterB), 1);
}

TEST_F(TileRoamerStates, TheEntranceEndsIntoTheStateOfItsVariant) {
    struct Case {
        uint8_t variant;
        uint16_t state;
        uint8_t bits;  // init bits after, from 0x1E
        uint16_t countdown;
    } cases[] = {
        {3, 8, 0x1C, 0x28},                        // dock; bit 2 left as it was
        {1, 12, 0x0C, 0x28},                       // hold, with patrol's bit cleared
        {2, 12, 0x0C, 0x28},  {0, 0, 0x1D, 0x5A},  // roam at rest, its set-up skipped
        {4, 0, 0x1C, 0xFFFF},                      // roam with a fresh set-up
    };
    for (const Case& c : cases) {
        fresh_machine();
        set8(t(tVariant), c.variant);
        // Bits 1 to 4 start set. Leaving the entrance clears its own bit 1 and bit 0, giving 0x1C;
        // going to hold also clears patrol's bit 4, giving 0x0C; variant 0 sets roam's bit 0
        // again, giving 0x1D.
        set8(p(pBits), 0x1E);
        // The last animation step, an expired timer and a counter of 0xFFFF, the mark of a
        // finished slide, together put the entrance at its end, so a single call changes the
        // state.
        set16(p(pStep), 15);
        set16(p(pTimer), 0);
        set16(p(pCounter), 0xFFFF);
        set16(kEncounterB, 1);
        set8(p(pGunStep), 0x14);
        set8(p(pGunFlags), 0x01);
        ASSERT_TRUE(call(&game::roamer_entrance));
        EXPECT_EQ(ram16(p(pState)), c.state) << int(c.variant);
        EXPECT_EQ(ram8(p(pBits)), c.bits) << int(c.variant);
        EXPECT_EQ(ram16(p(pCountdown)), c.countdown) << int(c.variant);
        EXPECT_EQ(ram16(kEncounterB), 0);
        EXPECT_EQ(ram16(t(tMark)), 0x28);
        EXPECT_EQ(ram8(p(pGunStep)), c.variant == 0 ? 0 : 0x14) << "variant 0 restarts the gun";
        if (c.variant == 0) {
            EXPECT_EQ(ram16(p(pAgain)), 0xFFFF);
            EXPECT_EQ(ram8(p(pGunFlags)), 0);
            EXPECT_EQ(ram16(p(pCode)), 0xB000);
            EXPECT_EQ(ram16(p(pSize)), 0x0402);
        }
    }
}

TEST_F(TileRoamerStates, DockStopsWithinReachThenWaitsFortySixCallsWithThePan) {
    set8(t(tVariant), 3);
    set16(p(pA), 0x3180);
    // The dock's axis-B target is 0x1E00, so the roamer starts 0x40 away, inside the 0xFF reach,
    // and already on target on axis A.
    set16(p(pB), 0x1E40);
    set16(game::ram_pan_step, 0x0040);
    ASSERT_TRUE(call(&game::roamer_dock));
    EXPECT_EQ(ram8(p(pSpeed)), 0) << "arrived within 0xFF: stands in the same call";
    EXPECT_EQ(ram32(t(tTargetA)), 0x31801E00u);
    EXPECT_EQ(calls_of(kSound).back().d0, 0x1000064Bu);
    // The call above already stood at the dock, so it counts as the first. A counter of 0x2D
    // reaches 0 after 45 calls and goes below it on the 46th. The limit of 100 keeps a state that
    // never changes from hanging the test.
    int n_calls = 1;
    while (ram16(p(pState)) != 12 && n_calls < 100) {
        ASSERT_TRUE(call(&game::roamer_dock));
        ++n_calls;
    }
    EXPECT_EQ(n_calls, 46) << "0x2D borrows on the 46th standing call";
    EXPECT_EQ(ram16(p(pB)) & 0x3F, 0) << "whole pixels at the dock";
    EXPECT_EQ(ram16(game::ram_layer_scroll + 4), 0);
    EXPECT_EQ(ram8(p(pBits)) & 0x04, 0) << "the reset cleared dock's bit";
}

TEST_F(TileRoamerStates, HoldLastsItsVariantsTimeThenPatrols) {
    for (uint8_t variant : {1, 3}) {
        fresh_machine();
        set8(t(tVariant), variant);
        // The init bits are clear after fresh_machine, so the first call also runs hold's set-up
        // and counts towards the total: 41 calls for variant 1 and 241 for variant 3.
        int n_calls = 0;
        bool marked_at_17 = false;
        while (ram16(p(pState)) != 16 && n_calls < 400) {
            ASSERT_TRUE(call(&game::roamer_hold));
            ++n_calls;
            // The flag is sampled while the state runs, since it has to be seen together with step
            // 17; only variant 3 is expected to show it.
            if (ram16(p(pStep)) == 17 && (ram8(t(tHoldFlags)) & 2)) marked_at_17 = true;
            EXPECT_LT(ram16(p(pStep)), 29) << "steps 21-28 repeat";
        }
        EXPECT_EQ(n_calls, variant == 3 ? 0xF1 : 0x29) << int(variant);
        EXPECT_EQ(ram16(t(tMark)), 0x1E);
        EXPECT_EQ(marked_at_17, variant == 3) << int(variant);
    }
}

TEST_F(TileRoamerStates, PatrolMarksTheSlotRowsOfItsVariant) {
    struct Case {
        uint8_t variant;
        int marked;  // slots 8 .. 8 + marked - 1
    } cases[] = {{0, 4}, {1, 4}, {2, 12}, {3, 16}, {4, 16}, {0x80, 16}};
    for (const Case& c : cases) {
        fresh_machine();
        set8(t(tVariant), c.variant);
        // A patrol time above zero keeps this call from drawing a new target.
        set16(p(pPatrol), 10);
        set32(t(tTargetA), 0x20002000);
        ASSERT_TRUE(call(&game::roamer_patrol));
        // Slots are 16 bytes apart with slot 8 at offset 769, so slot 23 is at 1009, still inside
        // the 1024 bytes of the run. Slots beyond the marked rows must stay 0.
        for (int j = 0; j < 16; ++j)
            EXPECT_EQ(ram8(p(769 + 16 * j)), j < c.marked ? 0x80 : 0x00)
                << "variant " << int(c.variant) << " slot " << 8 + j;
    }
}

// Rows two and three differ only in D7, so the drop from speed 4 to 2 comes from that register
// alone. Rows one and two differ only in distance, which raises the speed from 3 to 4.
TEST_F(TileRoamerStates, PatrolSpeedComparesTheHeadingWithD7AsTheCallerLeftIt) {
    struct Case {
        uint32_t d7;
        uint16_t target_a;
        uint8_t speed;
    } cases[] = {
        {0x0E, 0x3000 + 0x0800, 3},  // (0x10 >> 3) == (0x10 >> 3), distance 0x800
        {0x0E, 0x3000 + 0x0C00, 4},
        {0x20, 0x3000 + 0x0C00, 2},  // another aim
    };
    for (const Case& c : cases) {
        fresh_machine();
        set8(p(pBits), 0x10);
        set16(p(pTimer), 5);
        set16(p(pA), 0x3000);
        set16(p(pB), 0x2000);
        set8(p(pDir), 0x10);
        set8(p(pSpeed), 0);
        set16(p(pPatrol), 10);
        set16(t(tTargetA), c.target_a);
        set16(t(tTargetB), 0x2000);
        set16(game::ram_frame_counter, 1);  // odd: no steering, D7 untouched
        m68k_regs.d[7] = c.d7;
        ASSERT_TRUE(call(&game::roamer_patrol));
        EXPECT_EQ(ram8(p(pSpeed)), c.speed) << std::hex << c.d7 << " " << c.target_a;
    }
}

TEST_F(TileRoamerStates, PatrolTargetsAreRedrawnPerAxisAndTheRedrawIsBounded) {
    // Entry e is 0x3000 + 0x100 * e on axis A and 0x2000 + 0x100 * e on axis B. A drawn byte acts
    // as a byte offset into the longs, so 4 picks entry 1 and 8 picks entry 2. Each axis draws for
    // itself, so the final target can mix two entries.
    for (uint32_t e = 0; e < 8; ++e) rom_long(kPatrolPoints + 4 * e, 0x30002000 + 0x01000100 * e);
    set8(p(pBits), 0x10);
    set16(p(pTimer), 5);
    set16(t(tTargetA), 0x3000);
    set16(t(tTargetB), 0x2100);
    set16(p(pA), 0x3000);
    set16(p(pB), 0x2000);
    set16(p(pPatrol), 0);
    set16(game::ram_frame_counter, 1);
    // Draws 0 (equal on A), 4; then 4 (equal on B), 8.
    random_b({0x00, 0x04, 0x04, 0x08});
    ASSERT_TRUE(call(&game::roamer_patrol));
    EXPECT_EQ(ram16(t(tTargetA)), 0x3100);
    EXPECT_EQ(ram16(t(tTargetB)), 0x2200);
    EXPECT_EQ(ram16(p(pPatrol)), 0x140);
    // A table that never differs: 256 draws, then the last candidate is kept.
    for (uint32_t e = 0; e < 8; ++e) rom_long(kPatrolPoints + 4 * e, 0x31002200);
    // Only an expired patrol time leads to a new draw, and the call above has reloaded it with
    // 0x140.
    set16(p(pPatrol), 0);
    // Counting starts after the first call, so the total holds just the bounded redraws: 256 for
    // each axis.
    count_draws();
    ASSERT_TRUE(call(&game::roamer_patrol));
    EXPECT_EQ(draws, 512);
    EXPECT_EQ(ram32(t(tTargetA)), 0x31002200u);
}

// The countdown is the dividend / 1180 + 4. 9439 gives 7, the remainder 1179 being dropped, so 11.
// A quotient of 0x7FFF still fits a signed word. 40000 does not, and DIVS then leaves its
// destination unchanged: the dividend 47200000 is 0x02D03700, so its low word gives 0x3700 + 4 =
// 0x3704.
TEST_F(TileRoamerStates, RoamStandingTimeOfVariantZeroKeepsTheDividendOnOverflow) {
    struct Case {
        uint32_t dividend;
        uint16_t countdown;
    } cases[] = {
        {1180 * 7 + 1179, 7 + 4},
        {1180 * 0x7FFF, 0x7FFF + 4},
        {1180u * 40000u, static_cast<uint16_t>((1180u * 40000u) + 4)},  // the quotient overflows
    };
    for (const Case& c : cases) {
        fresh_machine();
        set8(t(tVariant), 0);
        set8(p(pBits), 0x01);
        set16(p(pTimer), 5);
        set16(p(pChecked), 1);
        set16(p(pAgain), 1);
        set16(p(pCountdown), 0);
        set32(t(tDividend), c.dividend);
        ASSERT_TRUE(call(&game::roamer_roam));
        EXPECT_EQ(ram16(p(pCountdown)), c.countdown) << c.dividend;
        EXPECT_EQ(ram8(p(pSpeed)), 0x10);
        EXPECT_EQ(ram8(p(pBits)) & 1, 0) << "the next call sets up again";
        EXPECT_EQ(ram16(p(pState)), 0);
    }
}

TEST_F(TileRoamerStates, RoamLeavesForTheDriftWhenNotToRoamAgainOrAtOnceWhenAPairIsActive) {
    set8(t(tVariant), 0);
    // Roam's bit 0 and drift's bit 5 both start set. Both must end clear: drift's bit so that the
    // new state runs its set-up, roam's so that a later return does the same.
    set8(p(pBits), 0x21);
    set16(p(pTimer), 5);
    set16(p(pChecked), 1);
    // A countdown with time left shows that the exit does not wait for it; the value must still be
    // 50 afterwards.
    set16(p(pCountdown), 50);
    set16(kPairs2, 0x8000);
    ASSERT_TRUE(call(&game::roamer_roam));
    EXPECT_EQ(ram16(p(pState)), 20) << "a live pair record: no wait";
    EXPECT_EQ(ram8(p(pBits)), 0x00);
    EXPECT_EQ(ram16(p(pCountdown)), 50);
}

// The rows sit on both sides of each limit: 0x04 to 0x68 turns one way, 0x98 to 0xFC the other,
// and headings near 0x00 or 0x80 start no turn. pChecked is set only when no turn starts.
TEST_F(TileRoamerStates, RoamStartsATurnOnlyForHeadingsToEitherSide) {
    struct Case {
        uint8_t dir;
        uint16_t turn;
        uint16_t code;
    } cases[] = {{3, 0, 0xB008},    {4, 1, 0xB118},         {0x68, 1, 0xB118},      {0x69, 0, 0xB008},
                 {0x97, 0, 0xB008}, {0x98, 0xFFFF, 0xB040}, {0xFC, 0xFFFF, 0xB040}, {0xFD, 0, 0xB008}};
    for (const Case& c : cases) {
        fresh_machine();
        set8(p(pBits), 0x01);
        set16(p(pCode), 0xB000);
        set16(p(pTimer), 0);
        set16(p(pCountdown), 10);
        set8(t(tVariant), 1);
        set8(p(pDir), c.dir);
        set16(game::ram_freeze, 1);
        ASSERT_TRUE(call(&game::roamer_roam));
        EXPECT_EQ(ram16(p(pTurn)), c.turn) << std::hex << int(c.dir);
        EXPECT_EQ(ram16(p(pCode)), c.code) << std::hex << int(c.dir);
        EXPECT_EQ(ram16(p(pChecked)), c.turn == 0 ? 1 : 0) << std::hex << int(c.dir);
        if (c.turn) {
            EXPECT_EQ(ram16(p(pTimer)), 1) << "the turn's first countdown ran at once";
        }
    }
}

TEST_F(TileRoamerStates, AFleeingRoamerSpeedsUpToThirtyTwoThenBrakesPastTheEdge) {
    set8(t(tVariant), 0);
    set8(p(pBits), 0x01);
    set16(p(pChecked), 1);
    set16(p(pTimer), 5);
    set16(kPairs1, 0x8000);
    set16(p(pA), 0x3000);
    set16(p(pB), 0x1000);
    // 0x1F + 2 would be 0x21, so this start value exercises the cap at 0x20.
    set8(p(pSpeed), 0x1F);
    set8(p(pDir), 0x00);
    ASSERT_TRUE(call(&game::roamer_roam));
    EXPECT_EQ(ram8(p(pSpeed)), 0x20) << "+2, at most 0x20";
    EXPECT_EQ(ram16(p(122)), 1);
    EXPECT_EQ(ram16(p(pB)), 0x1000) << "the pan adjustment is taken off again";
    // The machine is not reset here: the second call needs the flee flag at offset 122 that the
    // first call set. Moving the roamer to 0x5000 is what lets the flight end.
    set16(p(pA), 0x5000);
    set8(p(pSpeed), 1);
    set16(game::ram_frame_counter, 2);
    ASSERT_TRUE(call(&game::roamer_roam));
    EXPECT_EQ(ram8(p(pSpeed)), 1);
    EXPECT_EQ(ram16(p(122)), 0) << "flee over";
    EXPECT_EQ(ram8(p(pGunFlags)) & 1, 1);
}

// The draws work as in patrol, with bytes 0, 4, 4 and 8 giving entry 1 on axis A and entry 2 on
// axis B. D6 must return the axis-B target as it was before the call, 0x2100.
TEST_F(TileRoamerStates, PickTargetRedrawsEachAxisAndItsRedrawsAreBounded) {
    for (uint32_t e = 0; e < 8; ++e) rom_long(kRoamPoints + 4 * e, 0x30002000 + 0x01000100 * e);
    set16(p(pA), 0x3000);
    set16(p(pB), 0x1000);
    set16(t(tTargetA), 0x3000);
    set16(t(tTargetB), 0x2100);
    // Draws 0 (equal on A), 4; then 4 (equal on B), 8.
    random_b({0x00, 0x04, 0x04, 0x08});
    ASSERT_TRUE(call(&game::roamer_pick_target));
    EXPECT_EQ(ram16(t(tTargetA)), 0x3100);
    EXPECT_EQ(ram16(t(tTargetB)), 0x2200);
    EXPECT_EQ(m68k_regs.d[6] & 0xFFFF, 0x2100u) << "D6 = the previous axis-B target";
    EXPECT_EQ(ram32(p(pA)), 0x30001000u) << "part 0's position restored";
    // A table that never differs: 256 draws per axis, then the last is kept.
    for (uint32_t e = 0; e < 8; ++e) rom_long(kRoamPoints + 4 * e, 0x31002200);
    count_draws();
    ASSERT_TRUE(call(&game::roamer_pick_target));
    EXPECT_EQ(draws, 512);
    EXPECT_EQ(ram32(t(tTargetA)), 0x31002200u);
}

// Candidates whose direction points back (0x68-0x92) are drawn again on
// axis B: a later fitting one is taken, and a table that only points back
// ends after the bound with its last candidate instead of hanging.
TEST_F(TileRoamerStates, PickTargetRedrawsPointsBehindAndGivesUpAfterTheBound) {
    // Both entries share axis A, so one draw settles that axis and only axis B, 0x1A00 or 0x2A00,
    // decides whether the point lies behind.
    rom_long(kRoamPoints + 0, 0x50001A00);  // straight back from part 0
    rom_long(kRoamPoints + 4, 0x50002A00);
    set16(p(pA), 0x3000);
    set16(p(pB), 0x1000);
    // The direction 0x80 toward the first point's axis B, 0x20 toward any
    // other (D3 holds the candidate + 0x2800); the routine's result is D1,
    // which the contract table does not list for it yet.
    stand_in_clobbering(0x051AEA, [] {
        // The result has to be 0x80 for the first point, inside the rejected range 0x68 to 0x92,
        // and 0x20 for any other. With the offset added, the first point shows up in D3 as 0x4200.
        m68k_regs.d[1] = (m68k_regs.d[3] & 0xFFFF) == 0x1A00 + 0x2800 ? 0x80 : 0x20;
        // The replacement takes the place of a called routine, so it must pop the return address
        // itself to get back to the caller.
        k68::rts();
    });
    // Unwinds the routine after far more draws than the bound allows.
    GameRoutine real = dispatch_table_find(0x0500C0);
    stand_in(0x0500C0, [this, real] {
        real();
        if (++draws == 100000) m68k_regs.pc = 0xFFFFFFFF;
    });
    const struct {
        uint8_t draw_b2;  // the second draw on axis B
        int draws;
        uint16_t target_b;
        uint8_t dir;
    } cases[] = {{0x04, 3, 0x2A00, 0x20}, {0x00, 1 + 256, 0x1A00, 0x80}};
    for (const auto& c : cases) {
        // Neither value occurs in the table, so no candidate is rejected for being equal to the
        // current target and the draw counts depend on the direction alone.
        set16(t(tTargetA), 0x1111);
        set16(t(tTargetB), 0x2222);
        // The random index moves on between cases, so the whole table is cleared: any draw past
        // the three set below picks entry 0, and the 0x04 of the first case cannot come up again.
        for (uint32_t i = 0; i < 256; ++i) rom_byte(kRandomB + i, 0);
        random_b({0x00, 0x00, c.draw_b2});
        draws = 0;
        ASSERT_TRUE(call(&game::roamer_pick_target)) << "the redraw did not end";
        EXPECT_EQ(draws, c.draws);
        EXPECT_EQ(ram16(t(tTargetA)), 0x5000);
        EXPECT_EQ(ram16(t(tTargetB)), c.target_b);
        EXPECT_EQ(ram8(p(pDir)), c.dir);
        EXPECT_EQ(m68k_regs.d[6] & 0xFFFF, 0x2222u) << "D6 = the previous axis-B target";
        EXPECT_EQ(ram32(p(pA)), 0x30001000u) << "part 0's position restored";
    }
}

TEST_F(TileRoamerStates, DriftLoopsItsFramesThenReturnsToRoam) {
    set8(t(tVariant), 4);
    set16(p(pState), 20);
    set16(p(pA), 0x3800);
    set16(p(pB), 0x1800);
    ASSERT_TRUE(call(&game::roamer_drift));
    EXPECT_EQ(ram8(p(pSpeed)), 3);
    EXPECT_EQ(ram16(p(pDrift)), 0x12C - 1);
    EXPECT_EQ(ram8(t(tFlags)) & 0x08, 0x08);
    int n_calls = 1;
    std::vector<uint16_t> codes;
    // The second condition makes the body run at least once, even if the state were already 0
    // after the first call. The cap of 2000 ends the loop if drift never leaves.
    while (ram16(p(pState)) != 0 || n_calls == 1) {
        ASSERT_TRUE(call(&game::roamer_drift));
        codes.push_back(ram16(p(pCode)));
        if (++n_calls > 2000) break;
    }
    // codes[i] belongs to call i + 2, because the first call is not recorded. The last entry comes
    // from the call that leaves the state, so it is left out of the check.
    for (size_t i = 0; i + 1 < codes.size() && i < 0x12B; ++i) EXPECT_NE(codes[i], 0xB274) << i;
    EXPECT_EQ(ram16(p(pState)), 0);
    EXPECT_EQ(ram16(p(pAgain)), 0x168);
    EXPECT_EQ(ram16(p(pCountdown)), 0x28);
    EXPECT_EQ(ram8(t(tFlags)) & 0x08, 0) << "bit 3 cleared at the end";
}

TEST_F(TileRoamerStates, WanderStepKeepsItsHeadingInTheCentralRegion) {
    struct Case {
        uint16_t a, b;
        // Each of the four outer sides has its own base heading, a quarter of the 64-step circle
        // apart.
        int base;  // -1: no new heading
    } cases[] = {{0x3800, 0x1500, 0x10},
                 {0x3800, 0x2700, 0x30},
                 {0x4700, 0x2000, 0x20},
                 {0x3100, 0x2000, 0x00},
                 {0x3800, 0x2000, -1}};
    for (const Case& c : cases) {
        fresh_machine();
        // With the whole table at 0x45, the result does not depend on the random index. The sum is
        // cut to six bits, so 0x10 + 0x45 = 0x55 becomes 0x15.
        for (uint32_t i = 0; i < 256; ++i) rom_byte(kRandom + i, 0x45);
        set16(p(pA), c.a);
        set16(p(pB), c.b);
        // None of the four new headings equals 0x3F, so a changed heading always shows, and the
        // central case can prove that it was kept.
        set8(t(tHeading), 0x3F);
        ASSERT_TRUE(call(&game::roamer_wander_step));
        if (c.base < 0) {
            EXPECT_EQ(ram8(t(tTurning)), 0);
            EXPECT_EQ(ram8(t(tHeading)), 0x3F);
        } else {
            EXPECT_EQ(ram8(t(tTurning)), 1);
            EXPECT_EQ(ram8(t(tHeading)), (c.base + 0x45) & 0x3F) << std::hex << c.a << "/" << c.b;
        }
    }
}

}  // namespace
