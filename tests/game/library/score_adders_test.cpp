// The BCD score adders: decimal carries through all eight digits, X cleared
// before every add (an interrupt safe point), hit and kill scores for the
// players named by the hit flags, and the kill chain with its multipliers.
#include "game/library/effect_records.h"
#include "game/library/score_adders.routines.h"
#include "game/routine.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;

// The two scores are adjacent longs, so the address just past player 1's number is where player
// 2's begins. An add that starts one long too far would change the other player's score, which is
// why tests check both.
constexpr uint32_t kAcc1 = 0x10DD8A;
constexpr uint32_t kAcc2 = 0x10DD8E;
// The part record handed over in A6. Its byte at +30 is the class that sets how often a kill is
// paid, and the long at +2 is its position.
constexpr uint32_t kPart = 0x10449C;
constexpr uint32_t kTask = 0x100002 + 64 * 7;
constexpr uint32_t kIrqHandler = 0x000900;

// A decimal number as packed BCD.
uint32_t bcd(uint32_t n) {
    // Each decimal digit takes four bits, lowest first: 39 becomes 0x39, and 0 stays 0. The number
    // must fit in eight digits, since a ninth would shift by 32.
    uint32_t v = 0;
    for (int shift = 0; n != 0; shift += 4, n /= 10) v |= (n % 10) << shift;
    return v;
}

// One recorded pop-up request; mult tells which of the two spawn routines was called. The
// defaulted comparison lets a test compare whole lists, so number and order of the requests are
// checked too.
struct PopupCall {
    uint16_t count;
    uint32_t pos;
    bool mult;
    bool operator==(const PopupCall&) const = default;
};

// Replaces the routines that the adders call with counters and recorders, so a test sees which
// calls were made, for which player and with what arguments. The tests set up D0-D2 and the part
// through kill(), and the chain state through chain().
class ScoreAdders : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
        kind8 = {0, 0};
        popups.clear();
        stand_in(0x04A5DE, [this] {
            ++kind8[0];
            k68::rts();
        });
        stand_in(0x04A5B8, [this] {
            ++kind8[1];
            k68::rts();
        });
        // Set after fill_registers(), so that the fill pattern does not replace the two record
        // pointers.
        m68k_regs.a[5] = kTask;
        m68k_regs.a[6] = kPart;
    }
    // The pop-up spawns replaced by recorders of their count and position.
    void record_popups() {
        // Only the low word of D3 is the count, while D2 is taken whole as the position.
        stand_in(0x049428, [this] {
            popups.push_back({static_cast<uint16_t>(m68k_regs.d[3]), m68k_regs.d[2], false});
            k68::rts();
        });
        stand_in(0x0494B2, [this] {
            popups.push_back({static_cast<uint16_t>(m68k_regs.d[3]), m68k_regs.d[2], true});
            k68::rts();
        });
    }
    // Sets a player's chain as earlier kills would have left it; p is 0 for player 1 and 1 for
    // player 2. A word of 0 means that no chain is running.
    void chain(int p, uint16_t word, uint16_t last_class, uint16_t timer = 0) {
        set16(game::ram_chain_word[p], word);
        set16(game::ram_chain_class[p], last_class);
        set16(game::ram_chain_timer_of[p], timer);
    }
    // In the flags, 0x10 names player 1 and 0x08 player 2, and the bits 4 and 2 together ask for
    // the chain score. The upper half of D1 holds a marker so that a change to it shows. The
    // default amount is ten points in BCD.
    void kill(uint16_t flags, uint8_t part_class, uint32_t amount = 0x10) {
        m68k_regs.d[0] = amount;
        m68k_regs.d[1] = 0xD1D10000u | flags;
        m68k_regs.d[2] = 0x23004500;
        set8(kPart + 30, part_class);
    }
    std::array<int, 2> kind8{};
    std::vector<PopupCall> popups;
};

TEST_F(ScoreAdders, DecimalCarriesRunThroughEveryDigitAndOutOfTheTop) {
    struct Case {
        uint32_t acc, amount, sum;
        uint8_t flags;  // after the last ABCD; X is set before the call
    };
    // ABCD works from the lowest byte up, so the flags are those of the top byte alone. In the V
    // case 0x45 + 0x38 is 0x7D in binary and is corrected to 0x83, which turns bit 7 on.
    const Case cases[] = {
        {0x00999999, 0x00000001, 0x01000000, 0},
        {0x99999999, 0x00000001, 0x00000000, X | C},  // the carry out of the top is lost
        {0x09090909, 0x01010101, 0x10101010, 0},
        {0x12345678, 0x87654321, 0x99999999, N},
        {0x55555555, 0x55555555, 0x11111110, X | C},
        {0x45000000, 0x38000000, 0x83000000, N | V},  // the correction set bit 7
        {0x00000000, 0x00000000, 0x00000000, 0},      // X cleared first, Z never set
    };
    for (int p = 0; p < 2; ++p) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "player " << p + 1 << " acc " << std::hex << c.acc << " + " << c.amount);
            const uint32_t acc = p == 0 ? kAcc1 : kAcc2;
            const uint32_t other = p == 0 ? kAcc2 : kAcc1;
            set32(acc, c.acc);
            // A neighbour with non-zero digits shows a write that runs over into the other score.
            set32(other, 0x77777777);
            m68k_regs.d[0] = c.amount;
            Regs before = snapshot();
            // With X left set, 0 + 0 would come out as 1. Z is set as well: ABCD does not touch it
            // on a zero result, so the expected clear Z must come from the step that clears X.
            set_sr(0x2000 | X | Z);
            ASSERT_TRUE(run_routine(p == 0 ? &game::score_add_p1 : &game::score_add_p2));
            EXPECT_EQ(ram32(acc), c.sum);
            EXPECT_EQ(ram32(other), 0x77777777u);
            EXPECT_EQ(ram32(0x1022E0), c.amount) << "the amount's work copy";
            EXPECT_EQ(sr() & 0xFF00, 0x2000) << "the system byte is kept";
            expect_flags(c.flags);
            // Both pointers start just past their numbers and step down one byte per add, so after
            // four bytes they rest on the first byte of each.
            EXPECT_EQ(m68k_regs.a[0], acc);
            EXPECT_EQ(m68k_regs.a[1], 0x1022E0u);
            expect_kept(before, {a0, a1});
        }
    }
    // score_add_bcd and its second entry add to any number that ends at A0.
    for (GameRoutine r : {&game::score_add_bcd, &game::score_add_bcd_alt}) {
        // 999 + 9001 = 10000 carries through four digits. A0 has to start at 0x101004, one past
        // the lowest byte, and ends at 0x101000.
        set32(0x101000, 0x00000999);
        m68k_regs.d[0] = 0x00009001;
        m68k_regs.a[0] = 0x101004;
        ASSERT_TRUE(run_routine(r));
        EXPECT_EQ(ram32(0x101000), 0x00010000u);
        EXPECT_EQ(m68k_regs.a[0], 0x101000u);
    }
}

// The level-1 handler: counts, notes where it returns to and the player 1
// accumulator at that moment, and returns by RTE.
int irq_runs = 0;
uint32_t irq_return = 0;
uint32_t irq_saw_acc = 0;
void irq_handler() {
    ++irq_runs;
    // The exception frame has the status word at the top of the stack and the return address two
    // bytes above it.
    irq_return = m68k_read32(m68k_regs.a[7] + 2);
    // The two scores are combined by XOR, so the result is zero only while they are equal. The
    // test starts both at 0x90 and pays one player, so zero means that no digit had been added
    // yet.
    irq_saw_acc = fixture::get32(current_machine, kAcc1) ^ fixture::get32(current_machine, kAcc2);
    RTE(kIrqHandler);
}

// An interrupt is made pending before each routine runs, and its return address shows where it was
// taken: at the expected point, before the first digit is added. X is set on entry, so a missing
// clear would give 0x101 instead of 0x100.
TEST_F(ScoreAdders, EveryAddClearsXAtAnInterruptSafePoint) {
    struct Case {
        const char* what;
        GameRoutine routine;
        uint16_t flags;  // D1
        uint32_t acc1, acc2;
        uint32_t safe_point;
    };
    // Most rows add the 0x10 from kill() to 0x90. The hit routine loads its own amount of 1
    // instead and gives 0x91. Part class 0 and no running chain keep the kill routines to a single
    // payment.
    const Case cases[] = {
        {"add_bcd", &game::score_add_bcd, 0, 0x100, 0x90, 0x041E7C},
        {"hit p1", &game::score_add_hit, 0x10, 0x91, 0x90, 0x041E7C},
        {"by bits p1", &game::score_add_by_player_bits, 0x10, 0x100, 0x90, 0x042128},
        {"bcd_alt", &game::score_add_bcd_alt, 0, 0x100, 0x90, 0x042128},
        {"p1", &game::score_add_p1, 0, 0x100, 0x90, 0x0421AE},
        {"p2", &game::score_add_p2, 0, 0x90, 0x100, 0x0421CA},
        {"multiplied p1", &game::score_add_kill_multiplied, 0x10, 0x100, 0x90, 0x041EDE},
        {"multiplied p2", &game::score_add_kill_multiplied, 0x08, 0x90, 0x100, 0x041F46},
        {"chain p1", &game::score_add_kill_chain, 0x16, 0x100, 0x90, 0x04202C},
        {"chain p2", &game::score_add_kill_chain, 0x0E, 0x90, 0x100, 0x0420EE},
        {"popup p1", &game::score_add_multiplied_popup, 0x16, 0x100, 0x90, 0x042162},
        {"popup p2", &game::score_add_multiplied_popup, 0x0E, 0x90, 0x100, 0x04218A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new machine, so the vector, the handler and the pop-up recorders are
        // installed again.
        fresh_machine();
        // Vector 25 is the 68000's autovector for interrupt level 1, the level made pending below.
        rom_vector(25, kIrqHandler);
        stand_in(kIrqHandler, &irq_handler);
        record_popups();
        irq_runs = 0;
        kill(c.flags, 0);
        // Needed by the two entries that add to whatever number ends at A0.
        m68k_regs.a[0] = kAcc1 + 4;
        set32(kAcc1, 0x00000090);
        set32(kAcc2, 0x00000090);
        // Supervisor mode with an interrupt mask of 0; a higher mask would hold the level 1
        // request back.
        set_sr(0x2000 | X);
        m->pending_irq_level = 1;
        ASSERT_TRUE(run_routine(c.routine));
        EXPECT_EQ(irq_runs, 1);
        EXPECT_EQ(irq_return, c.safe_point);
        EXPECT_EQ(irq_saw_acc, 0u) << "taken before the digits were added";
        EXPECT_EQ(ram32(kAcc1), c.acc1);
        EXPECT_EQ(ram32(kAcc2), c.acc2);
        EXPECT_FALSE(m68k_regs.x);
    }
}

TEST_F(ScoreAdders, HitScoresGoToThePlayersNamedByTheFlags) {
    struct Case {
        uint16_t flags;
        uint32_t add1, add2;
    };
    // Bit 0x04 raises the hit score from 1 to 11 points, and 0x10 and 0x08 choose who gets it. The
    // last two rows name no player, so both scores must stay as they are.
    const Case cases[] = {
        {0x14, 0x11, 0}, {0x18, 0x01, 0x01}, {0x08, 0, 0x01}, {0x1C, 0x11, 0x11}, {0x04, 0, 0}, {0x00, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "D1 " << std::hex << c.flags);
        set32(kAcc1, 0x00000099);
        set32(kAcc2, 0x00000099);
        // A full register of junk shows that the amount replaces all 32 bits and not just the low
        // byte.
        m68k_regs.d[0] = 0xD0D0D0D0;
        m68k_regs.d[1] = 0xD1D10000u | c.flags;
        Regs before = snapshot();
        fixture::CallRecorder calls;
        ASSERT_TRUE(run_routine(&game::score_add_hit));
        // From 0x99, 11 points lead to 0x110 and 1 point to 0x100, so both amounts need a decimal
        // carry.
        EXPECT_EQ(ram32(kAcc1), c.add1 == 0x11 ? 0x110u : c.add1 ? 0x100u : 0x99u);
        EXPECT_EQ(ram32(kAcc2), c.add2 == 0x11 ? 0x110u : c.add2 ? 0x100u : 0x99u);
        EXPECT_EQ(m68k_regs.d[0], (c.flags & 4) ? 0x11u : 1u) << "MOVEQ: the whole register";
        // Player 1's add is a subroutine call that returns to 0x041E64. Player 2's add leaves no
        // call in the record, so flag 0x08 alone gives an empty list.
        EXPECT_EQ(calls.returns(), (c.flags & 0x10) ? std::vector<uint32_t>{0x041E64} : std::vector<uint32_t>{});
        expect_kept(before, {d0, a0, a1});
    }
    // The same split for the item adder, with the caller's amount.
    for (uint16_t flags : {0x10, 0x08, 0x18, 0x00}) {
        set32(kAcc1, 0);
        set32(kAcc2, 0);
        m68k_regs.d[0] = 0x250;
        m68k_regs.d[1] = flags;
        fixture::CallRecorder calls;
        ASSERT_TRUE(run_routine(&game::score_add_by_player_bits));
        EXPECT_EQ(ram32(kAcc1), (flags & 0x10) ? 0x250u : 0u) << flags;
        EXPECT_EQ(ram32(kAcc2), (flags & 0x08) ? 0x250u : 0u) << flags;
        EXPECT_EQ(calls.returns(), (flags & 0x10) ? std::vector<uint32_t>{0x042110} : std::vector<uint32_t>{});
    }
}

TEST_F(ScoreAdders, ChainKillsStartRaiseAndKeepThePlayersChain) {
    record_popups();
    // The steps build on each other: each one starts from the chain word, last class and score
    // that the step before left behind, so their order matters.
    struct Step {
        const char* what;
        uint8_t part_class;
        uint16_t pairs;                                // player 1's pair-record word
        uint16_t chain_before;                         // 0xFFFF: as the last step left it
        uint32_t acc_after;                            // decimal, from 0, one point per add
        uint16_t chain, last_class, timer, popup, d5;  // after; d5 0xFFFF: not checked
        int kind8_calls;
    };
    // A kill pays its class + 1 times, or the last class + 1 when the part's class is lower. With
    // one point per payment the totals run 4, 10, 16, 22, 30, 39, 40. In step two the word grows
    // by 2 * 5 + 0x10 = 0x1A, from 0x47 to 0x61, and D5 holds that growth.
    const Step steps[] = {
        {"class 3 starts the chain", 3, 0, 0, 4, 0x47, 3, 0x800, 3, 0xFFFF, 0},
        {"higher class 5, idle pairs: +2k+0x10", 5, 0, 0xFFFF, 10, 0x47 + 10 + 0x10, 5, 0x800, 5, 0x1A, 1},
        {"lower class 2 is paid at the last class", 2, 0, 0xFFFF, 16, 0x61, 5, 0x123, 5, 2, 2},
        {"same class, busy pairs: +8", 5, 1, 0xFFFF, 22, 0x69, 5, 0x800, 5, 5, 3},
        {"higher class 7 on a long chain", 7, 0, 0xFFFF, 30, 0x69 + 14 + 0x10, 7, 0x800, 7, 0x1E, 4},
        {"a chain run down below 0x47 grows from 0x47", 8, 0, 0x0010, 39, 0x47 + 16 + 0x10, 8, 0x800, 8, 0x20, 5},
        {"class 0 starts a chain and pays once", 0, 0, 0x0000, 40, 0x47, 0, 0x800, 0, 0xFFFF, 5},
    };
    // Cleared once, before the loop, because acc_after is a running total.
    set32(kAcc1, 0);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        popups.clear();
        if (s.chain_before != 0xFFFF) set16(game::ram_chain_word[0], s.chain_before);
        // The timer is put back to 0x123 before each step, so 0x800 afterwards means it was
        // restarted. Only the lower-class kill leaves it alone.
        set16(game::ram_chain_timer_of[0], 0x123);
        set16(game::ram_player_pairs_of[0], s.pairs);
        kill(0x16, s.part_class, 0x01);
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(&game::score_add_kill_chain));
        EXPECT_EQ(ram32(kAcc1), bcd(s.acc_after));
        EXPECT_EQ(ram32(kAcc2), 0u);
        EXPECT_EQ(ram16(game::ram_chain_word[0]), s.chain);
        EXPECT_EQ(ram16(game::ram_chain_class[0]), s.last_class);
        EXPECT_EQ(ram16(game::ram_chain_timer_of[0]), s.timer);
        // The count does not move in the first and last steps: a kill that starts a chain makes no
        // such call, while one that meets a running chain makes one.
        EXPECT_EQ(kind8[0], s.kind8_calls);
        EXPECT_EQ(popups, (std::vector<PopupCall>{{s.popup, 0x23004500, false}}));
        // The payment loop runs D3 down past zero to 0xFFFF, while D4 keeps the count that was
        // given to the pop-up.
        EXPECT_EQ(m68k_regs.d[3] & 0xFFFF, 0xFFFFu) << "player 1 counts D3 down";
        EXPECT_EQ(m68k_regs.d[4] & 0xFFFF, s.popup);
        if (s.d5 != 0xFFFF) {
            EXPECT_EQ(m68k_regs.d[5] & 0xFFFF, s.d5);
        }
        EXPECT_EQ(m68k_regs.d[1], before[d1]);
        expect_kept(before, {d3, d4, d5, a0, a1});
    }
}

TEST_F(ScoreAdders, AChainKillForBothPlayersUsesEachPlayersOwnChain) {
    record_popups();
    chain(0, 0x50, 5, 0x100);  // player 1: class 3 is lower than its last class
    chain(1, 0, 0, 0x100);     // player 2: no chain yet
    // A non-zero gauge and a meter of 4000 are both needed for player 1's multiplier to be written
    // into the part's class byte.
    set16(game::ram_player_gauge_of[0], 1);
    set16(game::ram_player_meter[0], 4000);
    // 0x1E names both players and has both chain bits set, so one kill goes through both chains.
    kill(0x1E, 3);
    set32(kAcc1, 0);
    set32(kAcc2, 0);
    fixture::CallRecorder calls;
    ASSERT_TRUE(run_routine(&game::score_add_kill_chain));
    // Class 3 is below the last class 5, so 0x10 is paid six times. The chain word and timer stay
    // as they were.
    EXPECT_EQ(ram32(kAcc1), 0x60u) << "paid at last class 5 + 1";
    EXPECT_EQ(ram16(game::ram_chain_word[0]), 0x50);
    EXPECT_EQ(ram16(game::ram_chain_timer_of[0]), 0x100);
    // Kept as the game does it: player 1's full meter hands its multiplier to
    // the part's class byte before player 2 reads it, so player 2 starts its
    // chain with class 5, not the part's 3.
    EXPECT_EQ(ram8(kPart + 30), 5);
    // Player 2 also gets six payments, because it reads class 5 from the part. With the original
    // class 3 it would be 0x40.
    EXPECT_EQ(ram32(kAcc2), 0x60u);
    EXPECT_EQ(ram16(game::ram_chain_word[1]), 0x47);
    EXPECT_EQ(ram16(game::ram_chain_class[1]), 5);
    EXPECT_EQ(ram16(game::ram_chain_timer_of[1]), 0x800);
    EXPECT_EQ(kind8, (std::array<int, 2>{1, 0}));
    EXPECT_EQ(popups, (std::vector<PopupCall>{{5, 0x23004500, false}, {5, 0x23004500, false}}));
    // The two registers swap roles for player 2: D3 keeps the count and D4 is the loop counter.
    EXPECT_EQ(m68k_regs.d[3] & 0xFFFF, 5u);
    EXPECT_EQ(m68k_regs.d[4] & 0xFFFF, 0xFFFFu) << "player 2 counts D4 down";
    std::vector<uint32_t> rets = calls.returns();
    EXPECT_EQ(rets, (std::vector<uint32_t>{0x041F98, 0x042018, 0x0420DA}));
}

TEST_F(ScoreAdders, KillsArePaidAtTheLastClassWhileAChainRuns) {
    record_popups();
    // class_handed_on says whether the last class is written into the part and the two chain bits
    // are added to D1.
    struct Case {
        const char* what;
        uint16_t chain_word, offsets, gauge, meter;
        uint32_t acc;
        bool popup, class_handed_on;
    };
    // The last class is 2 throughout, so a multiplied kill pays 0x10 three times. The rows switch
    // one condition at a time: a running chain, a free offset list, a non-zero gauge, and a meter
    // that counts as full at 4000 but not at 3999.
    const Case cases[] = {
        {"no chain: once", 0, 0, 1, 4000, 0x10, false, false},
        {"offset list busy: once", 0x40, 1, 1, 4000, 0x10, false, false},
        {"chain: last class 2 + 1", 0x40, 0, 0, 4000, 0x30, true, false},
        {"chain, gauge, meter not full", 0x40, 0, 1, 3999, 0x30, true, false},
        {"chain, gauge and full meter", 0x40, 0, 1, 4000, 0x30, true, true},
    };
    for (int p = 0; p < 2; ++p) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "player " << p + 1 << ": " << c.what);
            popups.clear();
            kind8 = {0, 0};
            chain(p, c.chain_word, 2);
            set16(game::ram_player_offsets_of[p], c.offsets);
            set16(game::ram_player_gauge_of[p], c.gauge);
            set16(game::ram_player_meter[p], c.meter);
            set32(kAcc1, 0);
            set32(kAcc2, 0);
            // Part class 9 is far from the last class 2. Paying by the part's own class would give
            // ten payments, 0x100, instead of 0x30.
            kill(p == 0 ? 0x10 : 0x08, 9);
            Regs before = snapshot();
            fixture::CallRecorder calls;
            ASSERT_TRUE(run_routine(&game::score_add_kill_multiplied));
            EXPECT_EQ(ram32(p == 0 ? kAcc1 : kAcc2), c.acc);
            EXPECT_EQ(ram32(p == 0 ? kAcc2 : kAcc1), 0u);
            EXPECT_EQ(kind8[p], c.popup ? 1 : 0);
            EXPECT_EQ(popups.size(), c.popup ? 1u : 0u);
            if (c.popup) {
                EXPECT_EQ(popups[0], (PopupCall{2, 0x23004500, false}));
                EXPECT_EQ(calls.returns(), p == 0 ? (std::vector<uint32_t>{0x041EA4, 0x041ECA})
                                                  : (std::vector<uint32_t>{0x041F0C, 0x041F32}));
            }
            EXPECT_EQ(ram8(kPart + 30), c.class_handed_on ? 2 : 9);
            // With the chain bits added, player 1's 0x10 becomes 0x16 and player 2's 0x08 becomes
            // 0x0E.
            EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, (p == 0 ? 0x10u : 0x08u) | (c.class_handed_on ? 6u : 0u));
            EXPECT_EQ(m68k_regs.d[3] & 0xFFFF, 0xFFFFu);
            expect_kept(before, {d1, d3, d4, a0, a1});
        }
    }
}

TEST_F(ScoreAdders, KillEntriesChooseTheChainOrTheMultipliedScore) {
    record_popups();
    struct Case {
        GameRoutine routine;
        uint16_t flags;
        bool chain_path;
        uint32_t popup_pos;
    };
    // Both bits 4 and 2 are needed for the chain path: 0x14 and 0x12 have one each and take the
    // multiplied path, and only 0x16 takes the chain.
    const Case cases[] = {
        {&game::score_add_kill, 0x14, false, 0x23004500},   {&game::score_add_kill, 0x16, true, 0x23004500},
        {&game::score_add_kill, 0x12, false, 0x23004500},   {&game::score_add_kill_at, 0x14, false, 0x31002700},
        {&game::score_add_kill_at, 0x16, true, 0x31002700},
    };
    for (const Case& c : cases) {
        popups.clear();
        // Last class 1 against part class 4 makes the paths tell themselves apart by the pop-up
        // count, 1 or 4. The chain path changes the word and the class, so both are set again for
        // each case.
        chain(0, 0x40, 1);
        set16(game::ram_player_offsets_of[0], 0);
        // score_add_kill_at takes the position from the part record instead of D2, so the two are
        // given different values.
        set32(kPart + 2, 0x31002700);
        kill(c.flags, 4);
        ASSERT_TRUE(run_routine(c.routine));
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0].count, c.chain_path ? 4 : 1) << c.flags;
        EXPECT_EQ(popups[0].pos, c.popup_pos);
        EXPECT_EQ(m68k_regs.d[3] & 0xFFFF, 0xFFFFu);
    }
}

TEST_F(ScoreAdders, ItemKillsWithTheChainFlagsPayTheClassWithAPopup) {
    record_popups();
    struct Case {
        uint16_t flags;
        uint32_t acc1, acc2;
        bool popup;
    };
    // Class 4 with both chain bits pays 0x10 five times, which makes 0x50. With bit 2 missing each
    // named player gets 0x10 once and there is no pop-up. When 0x1E pays both players, there is
    // still just one pop-up.
    const Case cases[] = {
        {0x16, 0x50, 0, true},  {0x0E, 0, 0x50, true},     {0x1E, 0x50, 0x50, true},
        {0x14, 0x10, 0, false}, {0x18, 0x10, 0x10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "D1 " << std::hex << c.flags);
        popups.clear();
        set32(kAcc1, 0);
        set32(kAcc2, 0);
        kill(c.flags, 4);
        fixture::CallRecorder calls;
        ASSERT_TRUE(run_routine(&game::score_add_multiplied_popup));
        EXPECT_EQ(ram32(kAcc1), c.acc1);
        EXPECT_EQ(ram32(kAcc2), c.acc2);
        const std::vector<PopupCall> want =
            c.popup ? std::vector<PopupCall>{{4, 0x23004500, true}} : std::vector<PopupCall>{};
        EXPECT_EQ(popups, want);
        if (c.popup) {
            // The first recorded call returns to the same address whichever player is paid.
            EXPECT_EQ(calls.returns().front(), 0x042148u);
        }
    }
}

}  // namespace
