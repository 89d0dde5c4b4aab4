// The explosion pool: how many records the spawner searches (never past the
// pool), the two spawn forms and their random draws, and the walk with its
// removal test, the inline kind-0 animation and the handler table.
#include "game/library/explosions.routines.h"
#include "tests/game/library/pool_fixture.h"

namespace {

using namespace pool_test;

constexpr uint32_t kObject = 0x104000;
constexpr uint32_t kTemplate = 0x04A600;
constexpr uint32_t kBlock = 0x04A700;

// Records are 32 bytes: live bit and kind at 0, position at 2, offsets at 6, attribute at 10, code
// at 12, size at 14, timer at 16 and counter at 18.
uint32_t rec(uint32_t n) { return game::ram_explosion_pool + 32 * n; }

class ExplosionPool : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        // A draw below 0x80 picks the template's first code without a flip, so this is the plain
        // outcome.
        random_tables(0x10, 0, 0, 0);
        // Kind group 4: offsets, attribute 0x1200, size 0x0101, timer/counter, codes.
        rom_long(game::rom_explosion_templates + 4, kTemplate);
        // The offsets are -16 and -24 as signed words. The last two words are the codes that the
        // random draw chooses between.
        rom_words(kTemplate, {0xFFF0, 0xFFE8, 0x1200, 0x0101, 0x0002, 0x0004, 0xB000, 0xB100});
        poke32(kObject + 2, 0x23004500);
        m68k_regs.a[6] = kObject;
    }
    // Marks records from up to but not including to. Bit 15 is what makes the search pass over a
    // record.
    void busy(uint32_t from, uint32_t to) {
        for (uint32_t n = from; n < to; ++n) poke16(rec(n), 0x8000);
    }
};

// The stage id is looked at before the pool level: stage 4 has level 1 here and still searches 20
// records, not 36. When neither decides, the search covers D1 + 1 records, so D1 = 2 tries records
// 0, 1 and 2. That count is cut off at the pool's 100 records; 0xFFFF would otherwise run through
// 65536 of them.
TEST_F(ExplosionPool, TheSearchCountFollowsTheStageAndNeverPassesThePool) {
    struct Case {
        const char* what;
        uint16_t stage_id, pool_level;
        uint32_t d1;
        uint32_t busy;  // records 0 .. busy-1 taken
        bool spawned;
    };
    const Case cases[] = {
        {"stage 5 searches 100", 5, 0, 0, 99, true},
        {"stage 5, all taken", 5, 0, 0, 100, false},
        {"stage 4 searches 20", 4, 1, 0, 20, false},
        {"stage 4, the 20th", 4, 1, 0, 19, true},
        {"pool level on: 36", 0, 1, 0, 36, false},
        {"pool level on: the 36th", 0, 1, 0, 35, true},
        {"pool level 0: the caller's D1 + 1", 0, 0, 2, 3, false},
        {"pool level 0: D1 = 2 reaches the third", 0, 0, 2, 2, true},
        // The caller's D1 is not a count: it stops at the pool's end.
        {"pool level 0: D1 = 0xFFFF, pool full", 0, 0, 0xFFFF, 100, false},
        {"pool level 0: D1 = 150, pool full", 0, 0, 150, 100, false},
        {"pool level 0: D1 = 0xFFFF, the last free", 0, 0, 0xFFFF, 99, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_machine();
        busy(0, c.busy);
        poke16(game::ram_stage_id, c.stage_id);
        poke16(game::ram_pool_level, c.pool_level);
        m68k_regs.d[0] = 0x0004;
        // The high half is filler: only the low word of D1 may influence the search.
        m68k_regs.d[1] = 0xABCD0000u | c.d1;
        fixture::BusRecorder bus;
        ASSERT_TRUE(run_routine(&game::explosion_spawn));
        // Carry is the spawner's answer to its caller: clear when a record was taken, set when
        // none was free.
        EXPECT_EQ(m68k_regs.c, c.spawned ? 0 : 1);
        if (c.spawned) {
            // Records below c.busy are taken, so the first free one has that very number. Its
            // first word is the live bit plus kind 4.
            EXPECT_EQ(ram16(rec(c.busy)), 0x8004);
        } else {
            EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, 0xFFFFu);
            EXPECT_TRUE(writes_outside_stack(bus).empty()) << "nothing written, not even past the pool";
        }
    }
}

TEST_F(ExplosionPool, SpawnFillsTheRecordFromTheTemplate) {
    struct Case {
        uint16_t kind;
        uint8_t random;
        uint16_t attr, code;
    };
    // The attribute starts as the template's 0x1200. The flip adds 0x04, giving 0x1204, and bit 7
    // of the kind adds 0x20, giving 0x1220.
    const Case cases[] = {
        {0x0004, 0x10, 0x1200, 0xB000},
        {0x0004, 0x90, 0x1204, 0xB100},  // both draws 0x80 or more: second code, flipped
        {0x0084, 0x10, 0x1220, 0xB000},  // bit 7: the staged-list attribute byte
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.kind << " random " << int(c.random));
        fresh_machine();
        random_tables(c.random, 0, 0, 0);
        poke16(game::ram_stage_id, 5);
        // A marker just past the timer and counter, to show that the template fill ends there.
        poke32(rec(0) + 20, 0x5A5A5A5A);
        // Has to come before the two assignments below, since it would overwrite the arguments in
        // A6 and D0.
        fill_registers();
        m68k_regs.a[6] = kObject;
        m68k_regs.d[0] = 0xABCD0000u | c.kind;
        Regs before = snapshot();
        fixture::CallRecorder calls;
        ASSERT_TRUE(run_routine(&game::explosion_spawn));
        EXPECT_EQ(ram16(rec(0)), 0x8000 | c.kind);
        EXPECT_EQ(ram32(rec(0) + 2), 0x23004500u);
        EXPECT_EQ(ram32(rec(0) + 6), 0xFFF0FFE8u);
        EXPECT_EQ(ram16(rec(0) + 10), c.attr);
        EXPECT_EQ(ram16(rec(0) + 12), c.code);
        EXPECT_EQ(ram16(rec(0) + 14), 0x0101);
        EXPECT_EQ(ram32(rec(0) + 16), 0x00020004u);
        EXPECT_EQ(ram32(rec(0) + 20), 0x5A5A5A5Au);
        EXPECT_EQ(calls.calls(), (std::vector<fixture::Call>{fixture::call_of(kRandomByte, 0x049EE0),
                                                             fixture::call_of(kRandomByte, 0x049EEC)}));
        EXPECT_EQ(m68k_regs.d[0], before[d0]) << "D0.w restored; the high word as random_byte leaves it";
        EXPECT_EQ(flags() & (V | C), 0);
        EXPECT_EQ(m68k_regs.a[0], rec(0) + 12);
        // Bits 2 to 5 of the kind are the byte offset into the template table, so 0x84 and 0x04
        // share one template and differ only in the attribute.
        EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, c.kind & 0x3Cu);
        EXPECT_EQ(m68k_regs.d[2] & 0xFFFF, 0x8000u | c.kind);
        expect_kept(before, {d1, d2, a0, a2});
    }
}

TEST_F(ExplosionPool, TheBlockFormCopiesTheCallersBlock) {
    // These five words land unchanged at offsets 6 to 15 of the record: two offsets, attribute,
    // code and size.
    rom_words(kBlock, {0x0102, 0x0304, 0x0930, 0xC000, 0x0202});
    poke16(game::ram_stage_id, 5);
    poke32(rec(0) + 16, 0x11223344);
    fill_registers();
    m68k_regs.a[6] = kObject;
    m68k_regs.a[2] = kBlock;
    // The low byte 0x1C selects the block form, but the record keeps the whole word: 0x8000 |
    // 0x031C = 0x831C.
    m68k_regs.d[0] = 0x0000031C;  // the byte compare ignores bits 8-15
    Regs before = snapshot();
    fixture::CallRecorder calls;
    ASSERT_TRUE(run_routine(&game::explosion_spawn)) << "the pushed word is popped";
    EXPECT_EQ(ram16(rec(0)), 0x831C);
    EXPECT_EQ(ram32(rec(0) + 2), 0x23004500u);
    EXPECT_EQ(ram32(rec(0) + 6), 0x01020304u);
    EXPECT_EQ(ram32(rec(0) + 10), 0x0930C000u);
    EXPECT_EQ(ram16(rec(0) + 14), 0x0202);
    EXPECT_EQ(ram32(rec(0) + 16), 0x11223344u) << "timer and counter stay as they were";
    EXPECT_TRUE(calls.calls().empty()) << "no random draws";
    EXPECT_EQ(m68k_regs.a[2], kBlock + 10);
    EXPECT_EQ(m68k_regs.a[0], rec(0) + 16);
    EXPECT_EQ(m68k_regs.d[0], before[d0]);
    expect_kept(before, {d1, a0, a2});
}

class ExplosionWalk : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        start_lists();
        poke16(game::ram_pan_step, 0x0020);
    }
    // Sets up a live record directly, without the spawner. Tests that want the animation to step
    // on the next update pass a timer of 0.
    uint32_t live(uint32_t n, uint16_t kind, uint16_t a, uint16_t code = 0x1000, uint16_t timer = 5,
                  uint16_t counter = 3) {
        poke16(rec(n), 0x8000 | kind);
        poke16(rec(n) + 2, a);
        poke16(rec(n) + 4, 0x2000);
        poke16(rec(n) + 12, code);
        poke16(rec(n) + 16, timer);
        poke16(rec(n) + 18, counter);
        return rec(n);
    }
};

TEST_F(ExplosionWalk, RecordsScrolledBelowThePictureAreFreed) {
    struct Case {
        uint16_t a;
        bool kept;
    };
    // After the lock subtraction: kept from -32 pixels up and below -160.
    const Case cases[] = {{0xF800, true}, {0xF7FF, false}, {0xD800, false}, {0xD7FF, true}, {0x1000, true}};
    // Positions count 64 to the pixel, so 0xF800 is -2048 / 64 = -32 and 0xD800 is -10240 / 64 =
    // -160. The freed band runs from 0xD800 up to 0xF7FF, and the cases sit on either side of both
    // edges.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.a);
        fresh_machine();
        // The lock drops the fraction in the low six bits, 0x45 to 0x40. The records start 0x40
        // higher than the case's value, so after the subtraction they hold exactly c.a when the
        // removal test looks at them.
        poke16(game::ram_layer_steps, 0x0045);  // whole pixels: 0x40
        live(0, 0x0000, static_cast<uint16_t>(c.a + 0x40));
        live(1, 0x0080, static_cast<uint16_t>(c.a + 0x40));
        ASSERT_TRUE(run_routine(&game::explosion_pool_update));
        EXPECT_EQ(ram16(rec(0)) != 0, c.kept);
        EXPECT_EQ(ram16(rec(1)) != 0, c.kept);
        // Checked for freed records as well: freeing clears the first word, and the panned
        // position can still be read.
        EXPECT_EQ(ram16(rec(0) + 4), 0x2000 - 0x20) << "moved with the pan";
        EXPECT_EQ(main_entries(), c.kept ? 1u : 0u);
        EXPECT_EQ(staged_d0_entries(), c.kept ? 1u : 0u) << "bit 7 of the kind: the staged list";
        if (c.kept) {
            EXPECT_EQ(ram16(rec(0) + 2), c.a);
        }
    }
}

TEST_F(ExplosionWalk, KindZeroCyclesFourFramesThreeUpdatesEach) {
    // Timer 0 and counter 1 make the first update step and wrap at once: 0x1000 + 4 - 16 = 0x0FF4.
    // Three more steps of 4 lead back to 0x1000.
    live(0, 0x0000, 0x1000, 0x1000, 0, 1);
    std::vector<uint16_t> codes;
    // Four codes held for three updates make a cycle of twelve; the thirteenth update shows it
    // starting again.
    for (int f = 0; f < 13; ++f) {
        ASSERT_TRUE(run_routine(&game::explosion_pool_update));
        codes.push_back(ram16(rec(0) + 12));
    }
    const std::vector<uint16_t> want = {0x0FF4, 0x0FF4, 0x0FF4, 0x0FF8, 0x0FF8, 0x0FF8, 0x0FFC,
                                        0x0FFC, 0x0FFC, 0x1000, 0x1000, 0x1000, 0x0FF4};
    EXPECT_EQ(codes, want);
}

// The three records are spread out to the pool's last, number 99, and must be served in ascending
// order. Kinds 0x04 and 0x84 reach the same handler, because bit 7 takes no part in the table
// offset.
TEST_F(ExplosionWalk, OtherKindsRunTheirHandlerFromTheTable) {
    struct Seen {
        uint32_t record;
        uint16_t d1, d6;
    };
    std::vector<Seen> seen;
    rom_bra(game::rom_explosion_handlers + 8, 0x049E58);  // group 8: the drifting handler
    // Placed on the table entry itself: the walk jumps into the table, whose four-byte entries are
    // branch instructions and not addresses.
    stand_in(game::rom_explosion_handlers + 4, [&] {
        seen.push_back({m68k_regs.a[6], static_cast<uint16_t>(m68k_regs.d[1]), static_cast<uint16_t>(m68k_regs.d[6])});
        k68::rts();
    });
    poke16(game::ram_encounter_drift, 0x0100);
    live(3, 0x0004, 0x1000);
    live(50, 0x0084, 0x1000);
    live(99, 0x0008, 0x1000, 0x2000, 0, 1);
    ASSERT_TRUE(run_routine(&game::explosion_pool_update));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].record, rec(3));
    EXPECT_EQ(seen[0].d1, 0x8004);
    EXPECT_EQ(seen[0].d6, 0x0020);
    EXPECT_EQ(seen[1].record, rec(50));
    EXPECT_EQ(ram16(rec(99) + 4), 0x2000 - 0x20 + 0x100) << "the drift of the large enemy";
    // The handler steps the code like kind 0 does. With timer 0 and counter 1 it adds 4 and goes
    // back 16 in the same update.
    EXPECT_EQ(ram16(rec(99) + 12), 0x2000 + 4 - 16);
    EXPECT_EQ(main_entries(), 1u) << "only the drifting record draws here";
}

TEST_F(ExplosionWalk, TimedKindsEndOnTheirHeldFrame) {
    // The two tables hold different durations, so a reload shows which one was read: the timer of
    // 3 below can only come from the first.
    rom_words(game::rom_explosion_durations, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3});
    rom_words(game::rom_explosion_durations_b, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // One step short of the end: 0xD8E8 + 4 = 0xD8EC, the code that is replaced by the held frame.
    live(0, 0, 0x1000, 0xD8E8, 0, 4);
    // The handlers are called directly here, so the test supplies what the walk would: the record
    // in A6 and its first word in D1.
    m68k_regs.a[6] = rec(0);
    m68k_regs.d[1] = 0x8000;
    ASSERT_TRUE(run_routine(&game::m68k_049D24));
    EXPECT_EQ(ram16(rec(0) + 12), 0xBED3) << "0xD8EC becomes the held frame";
    EXPECT_EQ(ram16(rec(0) + 16), 3);
    // The counter advances by 2, the size of one word in the duration table.
    EXPECT_EQ(ram16(rec(0) + 18), 6);
    // Expires the timer by hand. An ordinary frame would now step and reload it, whereas the held
    // frame must leave both code and timer alone.
    poke16(rec(0) + 16, 0);
    ASSERT_TRUE(run_routine(&game::m68k_049D24));
    EXPECT_EQ(ram16(rec(0) + 12), 0xBED3);
    EXPECT_EQ(ram16(rec(0) + 16), 0) << "the held frame no longer counts";

    EXPECT_EQ(main_entries(), 2u);

    // The zoomed form draws at 0xC0 and keeps the pan step in D6.
    m68k_regs.d[6] = 0x00000020;
    ASSERT_TRUE(run_routine(&game::m68k_049DB6));
    EXPECT_EQ(main_entries(), 3u);
    EXPECT_EQ(ram32(kMainList + 32 + 8), 0x00C000C0u) << "the entry's zoom";
    EXPECT_EQ(m68k_regs.d[6], 0x00000020u);

    // The second table stops on 0xB738 without an end code.
    live(1, 0, 0x1000, 0xB734, 0, 0);
    m68k_regs.a[6] = rec(1);
    ASSERT_TRUE(run_routine(&game::m68k_049E14));
    EXPECT_EQ(ram16(rec(1) + 12), 0xB738);
    poke16(rec(1) + 16, 0);
    ASSERT_TRUE(run_routine(&game::m68k_049E14));
    EXPECT_EQ(ram16(rec(1) + 12), 0xB738);
}

TEST_F(ExplosionWalk, LayerLockedSpecialCases) {
    poke16(game::ram_stage_id, 1);
    poke16(game::ram_stage_obj_flags, 0x0001);
    // Layer 0 moves by 0x80 and layer 1 by 0x100, so the position left in a record tells which
    // layer it was locked to.
    poke16(game::ram_layer_steps, 0x0080);
    poke16(game::ram_layer1_step_a, 0x0100);
    live(0, 0x0080, 0x1000);
    m68k_regs.a[6] = rec(0);
    m68k_regs.d[1] = 0x8080;
    ASSERT_TRUE(run_routine(&game::m68k_049C34));
    EXPECT_EQ(staged_d4_entries(), 1u) << "stage id 1 with the flags set";
    // Offset 11 is the low byte of the attribute word at 10; this special case sets its bit 0x10.
    EXPECT_EQ(ram8(rec(0) + 11) & 0x10, 0x10);
    EXPECT_EQ(ram16(rec(0) + 2), 0x1000 - 0x80);

    poke16(game::ram_stage_id, 3);
    live(1, 0x0080, 0x1000);
    m68k_regs.a[6] = rec(1);
    ASSERT_TRUE(run_routine(&game::m68k_049C9C));
    EXPECT_EQ(ram16(rec(1) + 2), 0x1000 - 0x100) << "locked to layer 1";
    EXPECT_EQ(staged_d0_entries(), 1u);

    // The stage id is still 3, so only the cleared flags can send the same routine back to layer
    // 0. Kind 0 lacks bit 7, which puts the sprite in the main list this time.
    poke16(game::ram_stage_obj_flags, 0);
    live(2, 0x0000, 0x1000);
    m68k_regs.a[6] = rec(2);
    m68k_regs.d[1] = 0x8000;
    ASSERT_TRUE(run_routine(&game::m68k_049C9C));
    EXPECT_EQ(ram16(rec(2) + 2), 0x1000 - 0x80) << "flags clear: layer 0";
    EXPECT_EQ(main_entries(), 1u);
}

}  // namespace
