// The bullet-cancel sweeps: which records each marks, what the credited
// forms write, the sweep state, the table size, and the chain bonus of the
// counting forms.
#include "game/library/bullet_cancel.routines.h"

#include "game/library/bullet_records.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;
using fixture::BulletBuilder;

constexpr uint32_t kEnemy = 0x104000;

uint32_t rec(uint32_t n) { return game::bullet::record(n); }

class BulletCancel : public LibraryTest {
protected:
    // The records are chosen so that one sweep shows both what it takes and what it skips. A
    // record is live when bit 15 of its state word is set: 0x8105 is live, 0x4000 is not, although
    // it carries the cancel bit. Records 199 and 200 are both live and lie on either side of the
    // normal table's end.
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
        // The credited forms copy byte 30 of the object in A6 and the low byte of D1 into bytes 30
        // and 31 of a marked record, here 0x0F and 0x12.
        fixture::PartBuilder(m, kEnemy).in_use().byte_at(30, 0x0F);
        m68k_regs.a[6] = kEnemy;
        m68k_regs.d[1] = 0x77777712;  // player 1 and hit bit 1
        // Record 0 free, 1 live, 2 already cancelled and credited, 3 a
        // cleared word with bit 6 only (not live), 199 live.
        BulletBuilder(m, 0).byte_at(30, 0xAA);
        BulletBuilder(m, 1).state(0x8105).byte_at(30, 0xAA).byte_at(31, 0xBB);
        BulletBuilder(m, 2).state(0xE800).byte_at(30, 0x03).byte_at(31, 0x08);
        BulletBuilder(m, 3).state(0x4000);
        BulletBuilder(m, 199).state(0x8000);
        BulletBuilder(m, 200).state(0x8000);
    }
};

TEST_F(BulletCancel, EachSweepMarksItsRecordsAndWritesItsState) {
    // counter names the register that returns the bonus. The two forms that do not count hold d0
    // there as a filler, since the checks only look for d3 and d4.
    struct Case {
        GameRoutine sweep;
        const char* name;
        uint8_t mark;
        bool credit, fresh_only;
        uint32_t state;
        Reg counter;
    };
    const Case cases[] = {
        {&game::cancel_bullets, "plain", 0x40, false, false, 0x02010000, d0},
        {&game::cancel_bullets_credit, "credit", 0x48, true, false, 0x02030F12, d0},
        {&game::cancel_bullets_chain, "chain", 0x40, false, true, 0x02010000, d3},
        {&game::cancel_bullets_credit_chain, "credit chain", 0x48, true, true, 0x02030F12, d4},
    };
    for (const Case& c : cases) {
        fresh_machine();
        set16(game::ram_chain_p1, 10);
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(c.sweep)) << c.name;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ram32(game::ram_sweep_state), c.state);
        EXPECT_EQ(ram16(rec(0)), 0) << "free records stay free";
        EXPECT_EQ(ram8(rec(3)), 0x40) << "not live";
        // The mark is ORed in, so the kind in the low bits stays: 0x81 becomes 0xC1 in the plain
        // forms and 0xC9 in the credited ones.
        EXPECT_EQ(ram8(rec(1)), 0x81 | c.mark);
        EXPECT_EQ(ram8(rec(199)), 0x80 | c.mark);
        EXPECT_EQ(ram8(rec(200)), 0x80) << "past the 200-record table";
        EXPECT_EQ(ram8(rec(1) + 30), c.credit ? 0x0F : 0xAA);
        EXPECT_EQ(ram8(rec(1) + 31), c.credit ? 0x12 : 0xBB);
        // An already cancelled bullet: marked and overwritten again by the
        // plain forms, left alone by the chain forms.
        bool again = c.credit && !c.fresh_only;
        EXPECT_EQ(ram8(rec(2) + 30), again ? 0x0F : 0x03);
        EXPECT_EQ(ram8(rec(2) + 31), again ? 0x12 : 0x08);
        EXPECT_EQ(m68k_regs.a[0], rec(200));
        // The loop counts D0.w down to 0xFFFF and leaves the upper half alone.
        EXPECT_EQ(m68k_regs.d[0], (before[d0] & 0xFFFF0000u) | 0xFFFF);
        EXPECT_EQ(m68k_regs.d[2], c.mark);
        if (c.fresh_only) {
            // Records 1 and 199 are new and record 2 already has the cancel bit, so the count is
            // 2, the bonus 1 and the chain goes from 10 to 11.
            EXPECT_EQ(m68k_regs.d[c.counter], 1u) << "two new ones, halved";
            EXPECT_EQ(ram16(game::ram_chain_p1), 11);
        } else {
            EXPECT_EQ(ram16(game::ram_chain_p1), 10);
        }
        if (c.credit) {
            EXPECT_EQ(m68k_regs.d[3] & 0xFF, 0x0Fu);
        }
        std::initializer_list<Reg> plain_changed = {a0, d0, d2};
        std::initializer_list<Reg> credit_changed = {a0, d0, d2, d3};
        std::initializer_list<Reg> credit_chain_changed = {a0, d0, d2, d3, d4};
        // The uncredited chain form counts in D3 and the credited form loads the class there, so
        // both share one list. The form that does both needs D4 as well.
        expect_kept(before, c.counter == d4                 ? credit_chain_changed
                            : (c.credit || c.counter == d3) ? credit_changed
                                                            : plain_changed);
    }
}

// With the flag set, record 200 is inside the table, and A0 must stop exactly at the end of 300
// records.
TEST_F(BulletCancel, BigTableSweepsThreeHundredRecords) {
    set16(game::ram_big_table_flag, 1);
    BulletBuilder(m, 299).state(0x8000);
    ASSERT_TRUE(run_routine(&game::cancel_bullets));
    EXPECT_EQ(ram8(rec(200)), 0xC0);
    EXPECT_EQ(ram8(rec(299)), 0xC0);
    EXPECT_EQ(m68k_regs.a[0], game::ram_bullet_table_end);
}

// Bit 4 of the hit byte names player 1 and bit 3 player 2. The new count is halved rounding down,
// and the full half goes to each named player whose chain is not zero: 6 with 0x18 turns 5 and 9
// into 8 and 12.
TEST_F(BulletCancel, ChainBonusIsHalfTheNewCountForEachRunningChainNamed) {
    struct Case {
        uint32_t fresh;  // newly cancelled bullets
        uint8_t hits;
        uint16_t p1, p2;
        uint16_t p1_after, p2_after;
    };
    const Case cases[] = {
        {7, 0x10, 5, 5, 8, 5},                          // 7 -> 3, player 1 only
        {1, 0x18, 5, 5, 5, 5},                          // 1 -> 0
        {6, 0x18, 5, 9, 8, 12},                         // both players
        {6, 0x18, 0, 9, 0, 12},                         // a chain that is not running stays 0
        {6, 0x08, 5, 9, 5, 12}, {0, 0x18, 5, 9, 5, 9},  // empty table
    };
    for (const Case& c : cases) {
        for (GameRoutine sweep : {&game::cancel_bullets_chain, &game::cancel_bullets_credit_chain}) {
            fresh_machine();
            // SetUp leaves live records behind that would add to the count, so the whole big table
            // is cleared first.
            for (uint32_t n = 0; n < 300; ++n) set16(rec(n), 0);
            for (uint32_t n = 0; n < c.fresh; ++n) set16(rec(10 * n), 0x8000);
            set16(rec(5), 0xC000);  // already cancelled: not counted
            set16(game::ram_chain_p1, c.p1);
            set16(game::ram_chain_p2, c.p2);
            m68k_regs.d[1] = c.hits;
            ASSERT_TRUE(run_routine(sweep));
            EXPECT_EQ(ram16(game::ram_chain_p1), c.p1_after) << c.fresh << " " << int(c.hits);
            EXPECT_EQ(ram16(game::ram_chain_p2), c.p2_after) << c.fresh << " " << int(c.hits);
            EXPECT_EQ(ram8(game::ram_sweep_state), 0x02) << "written even for an empty table";
        }
    }
}

}  // namespace
