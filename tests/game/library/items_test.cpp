// The item pool: the allocators and item_init by kind, the number and kind
// of items a destroyed enemy releases, the bullets it turns into bonus
// marks, the kind-8 spawners and the per-frame walk.
#include "game/library/items.routines.h"
#include "tests/game/library/pool_fixture.h"

namespace {

using namespace pool_test;

// The routines read the destroyed enemy through A6 and its task through A5. Task records are 64
// bytes long, so kTask is record 10, the one that the kind-0 test fills through TaskBuilder(m,
// 10); the two must change together.
constexpr uint32_t kEnemy = 0x104000;
constexpr uint32_t kTask = 0x100002 + 64 * 10;
constexpr uint32_t kTemplate = 0x04C000;
constexpr uint32_t kScoreTemplates = 0x04C100;
constexpr uint32_t kP1 = 0x10270A;
constexpr uint32_t kP2 = 0x10275A;

// Item records are 32 bytes and bullet records 64. With 75 items in the pool, rec(74) is the last
// valid item.
uint32_t rec(uint32_t n) { return game::ram_pool_b95c + 32 * n; }
uint32_t bullet(uint32_t n) { return game::ram_bullet_table + 64 * n; }

class ItemPool : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        // A kind is a multiple of 4 and serves as the byte offset into this table of longs, so
        // kind 12 reads entry 3. All eight entries share one template because the tests tell kinds
        // apart by the state word.
        for (uint32_t k = 0; k < 8; ++k) rom_long(game::rom_item_templates + 4 * k, kTemplate);
        // Nine words, which item_init copies to bytes 6 to 23 of the record. They all differ, so a
        // copy that is shifted or cut short shows up in the field checks.
        rom_words(kTemplate, {0xFF00, 0xFE00, 0x1830, 0x8CBD, 0x0202, 0x0100, 0x0200, 0x0300, 0x0400});
        // Each score template carries its own index in the long at offset 18, right behind the
        // nine words, so a test can tell from the record which template was used.
        for (uint32_t i = 0; i < 28; ++i) {
            rom_long(game::rom_item_score_templates + 4 * i, kScoreTemplates + 32 * i);
            rom_long(kScoreTemplates + 32 * i + 18, 0x01020000u + i);
        }
        // The last argument is the random long added to an item's position. Here 0x200 moves only
        // axis B, so an item from the enemy at 0x20001000 lands at 0x20001200.
        random_tables(0, 0, 0, 0, 0x00000200);
        poke32(kEnemy + 2, 0x20001000);
        poke8(kEnemy + 30, 8);
        m68k_regs.a[6] = kEnemy;
        m68k_regs.a[5] = kTask;
        // Level 1 is the ordinary case; level 0 raises the unchained release at full power from 2
        // items to 4, so it has to be chosen on purpose.
        poke16(game::ram_pool_level, 1);
    }
    void player1(uint16_t state, uint16_t level) {
        poke16(kP1, state);
        poke16(kP1 + 32, level);
    }
    void player2(uint16_t state, uint16_t level) {
        poke16(kP2, state);
        poke16(kP2 + 32, level);
    }
    // A record is live when its state word is nonzero. The count covers the whole pool, so records
    // a test has filled by hand are included.
    uint32_t live_items() const {
        uint32_t n = 0;
        for (uint32_t i = 0; i < 75; ++i) n += ram16(rec(i)) != 0;
        return n;
    }
};

// The search counts down from 74. With record 0 taken, record 1 is found with 73 left, and the
// state word becomes 0x8000 plus the kind, here 0x800C. Kind 12 also keeps the random draw out of
// the register check.
TEST_F(ItemPool, AllocatorsTakeTheFirstFreeRecordOrReportAFullPool) {
    poke16(rec(0), 0x8000);
    fill_registers();
    m68k_regs.a[6] = kEnemy;
    m68k_regs.d[0] = 12;
    m68k_regs.d[1] = 0x1234F00D;
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::alloc_pool_b95c));
    EXPECT_EQ(m68k_regs.a[0], rec(1));
    EXPECT_EQ(ram16(rec(1)), 0x800C);
    EXPECT_EQ(m68k_regs.d[1], 0xFFFFF00Du) << "D1 comes back as its sign-extended low word";
    EXPECT_EQ(m68k_regs.d[2], 73u) << "the search count left, sign-extended";
    expect_kept(before, {d1, d2, a0, a2});

    for (uint32_t n = 0; n < 75; ++n) poke16(rec(n), 0x8000);
    // Both allocators do the same search but leave the count in different registers, D2 or D3. A
    // caller detects a full pool by the low word 0xFFFF there, and A0 then points at no record, so
    // it must not be written through.
    for (GameRoutine r : {&game::alloc_pool_b95c, &game::alloc_pool_b95c_d3}) {
        fill_registers();
        m68k_regs.d[0] = 0;
        before = snapshot();
        fixture::BusRecorder bus;
        ASSERT_TRUE(run_routine(r));
        const bool d3_form = r == &game::alloc_pool_b95c_d3;
        EXPECT_EQ(snapshot()[d3_form ? d3 : d2], 0x0000FFFFu);
        EXPECT_EQ(m68k_regs.a[0], game::ram_pool_b95c_end) << "past the 75th record";
        EXPECT_EQ(flags(), X | N | C);
        EXPECT_TRUE(writes_outside_stack(bus).empty());
        expect_kept(before, {d3_form ? d3 : d2, a0});
    }
}

// Byte 29 is 1 unless a present player is below level 4. An absent player's level is ignored:
// player 2 with state 0 and level 2 still gives 1. Bit 15 or bit 8 of the state word is enough to
// be present.
TEST_F(ItemPool, KindZeroRecordsWhetherEveryPresentPlayerIsAtFullPower) {
    struct Case {
        const char* what;
        uint16_t p1_state, p1_level, p2_state, p2_level;
        uint8_t all_max;
    };
    const Case cases[] = {
        {"nobody present", 0x0000, 0, 0x0000, 0, 1},   {"player 1 at 4, player 2 absent", 0x8000, 4, 0x0000, 2, 1},
        {"player 1 below 4", 0x8000, 3, 0x8000, 4, 0}, {"player 1 present by bit 8 only", 0x0100, 3, 0x0000, 0, 0},
        {"player 2 below 4", 0x8000, 4, 0x0100, 1, 0}, {"both at 4", 0x8000, 4, 0x8000, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_machine();
        player1(c.p1_state, c.p1_level);
        player2(c.p2_state, c.p2_level);
        // The record is free but its byte 28 is dirty, so reading 0 later proves that
        // initialisation stores the byte and does not just inherit it.
        poke16(rec(0) + 28, 0x5555);
        fixture::TaskBuilder(m, 10).byte_at(13, 0x01);
        m68k_regs.d[0] = 0;
        m68k_regs.d[1] = 0x001E;  // hit bits: player 1 with both shot kinds
        ASSERT_TRUE(run_routine(&game::alloc_pool_b95c));
        EXPECT_EQ(ram16(rec(0)), 0xA000) << "live, with bit 13 from the task's layer lock";
        EXPECT_EQ(ram8(rec(0) + 28), 0);
        EXPECT_EQ(ram8(rec(0) + 29), c.all_max);
        EXPECT_EQ(ram8(rec(0) + 30), 8) << "the enemy's class";
        EXPECT_EQ(ram8(rec(0) + 31), 6) << "hit bits AND 6";
        EXPECT_EQ(m68k_regs.d[1], 0x001Eu) << "restored";
    }
}

// The random long is added to both axes in one 32-bit addition: 0x2000FF00 + 0x00400200 =
// 0x20410100. Two separate word additions would lose the carry and give 0x2040 on axis A.
TEST_F(ItemPool, ItemsAreOffsetByARandomLongExceptExtraLives) {
    poke32(kEnemy + 2, 0x2000FF00);
    random_tables(0, 0, 0, 0, 0x00400200);  // 0xFF00 + 0x200 carries into axis A
    m68k_regs.d[0] = 4;
    fixture::CallRecorder calls;
    ASSERT_TRUE(run_routine(&game::alloc_pool_b95c));
    EXPECT_EQ(ram32(rec(0) + 2), 0x20410100u);
    EXPECT_EQ(random_draws(calls), std::vector<uint32_t>{kRandomLong});
    EXPECT_EQ(ram32(rec(0) + 6), 0xFF00FE00u);
    EXPECT_EQ(ram32(rec(0) + 10), 0x18308CBDu);
    EXPECT_EQ(ram16(rec(0) + 14), 0x0202);
    EXPECT_EQ(ram32(rec(0) + 16), 0x01000200u);
    EXPECT_EQ(ram32(rec(0) + 20), 0x03000400u);

    calls.clear();
    // Kind 12 skips the draw altogether, so it neither moves nor uses up a random number. The
    // first item is still live, which is why this one lands in record 1.
    m68k_regs.d[0] = 12;
    ASSERT_TRUE(run_routine(&game::alloc_pool_b95c));
    EXPECT_EQ(ram32(rec(1) + 2), 0x2000FF00u) << "the object's position exactly";
    EXPECT_TRUE(random_draws(calls).empty());
}

TEST_F(ItemPool, ScoreItemsStepThroughTheirTemplates) {
    // The counter is advanced by 4 before it is used and wraps at 28 * 4 = 0x70. Starting from
    // 0x64 the items get 0x68, 0x6C, 0 and 4, that is templates 26, 27, 0 and 1. The same value
    // ends up in the record, in D3 and back in the counter.
    poke16(game::ram_102426, 0x64);
    const uint16_t want[] = {0x68, 0x6C, 0x00, 0x04};
    for (uint32_t i = 0; i < 4; ++i) {
        m68k_regs.d[0] = 28;
        ASSERT_TRUE(run_routine(&game::alloc_pool_b95c));
        EXPECT_EQ(ram16(rec(i)), 0x801C);
        EXPECT_EQ(ram16(rec(i) + 24), want[i]);
        EXPECT_EQ(ram32(rec(i) + 26), 0x01020000u + want[i] / 4) << "the long behind the template's box";
        EXPECT_EQ(m68k_regs.d[3] & 0xFFFF, want[i]);
        EXPECT_EQ(ram16(game::ram_102426), want[i]);
        EXPECT_EQ(m68k_regs.a[0], rec(i));
    }
}

// Bit 4 of the hit bits names player 1 as the shooter, and bits 1 and 2 mark a chained kill. For
// chained class 8 with D2 = 1, a player below level 4 gets 1 + 1 + 8 / 4 = 4 items, while one at
// level 4 gets 0 + 4 + 1 = 5.
TEST_F(ItemPool, ADestroyedEnemyReleasesItemsByThePlayersPower) {
    struct Case {
        const char* what;
        uint16_t p1_level;
        uint16_t hit_bits, count;
        uint16_t pool_level;
        uint16_t gauge, meter;
        uint32_t items;
        uint16_t kind;
    };
    const Case cases[] = {
        {"below 4: D2 + 1", 3, 0x10, 0, 1, 0, 0, 1, 0x8000},
        {"below 4, chained class 8: + 8 / 4", 3, 0x16, 1, 1, 0, 0, 4, 0x8000},
        {"at 4 with D2 = 0: nothing", 4, 0x10, 0, 1, 0, 0, 0, 0},
        {"at 4, chained class 8: 1/2 + 8/2 + 1", 4, 0x16, 1, 1, 0, 0, 5, 0x8000},
        {"at 4, not chained: 2", 4, 0x10, 5, 1, 0, 0, 2, 0x8000},
        {"at 4, not chained, pool level 0: 4", 4, 0x10, 5, 0, 0, 0, 4, 0x8000},
        {"at 4 with a running bonus meter: meter items", 4, 0x16, 2, 1, 0x20, 1000, 3, 0x8008},
        {"at 4, bonus meter but the meter full", 4, 0x16, 1, 1, 0x20, 4000, 5, 0x8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_machine();
        player1(0x8000, c.p1_level);
        poke16(game::ram_pool_level, c.pool_level);
        poke16(game::ram_player_gauge, c.gauge);
        poke16(kP1 + 70, c.meter);
        m68k_regs.d[0] = 0;
        // The high word is filled with junk because the allocator returns D1 sign-extended from
        // its low word; only the low word can be compared afterwards.
        m68k_regs.d[1] = 0xCAFE0000u | c.hit_bits;
        m68k_regs.d[2] = c.count;
        ASSERT_TRUE(run_routine(&game::spawn_pool_b95c_objects));
        EXPECT_EQ(live_items(), c.items);
        if (c.items) {
            EXPECT_EQ(ram16(rec(0)), c.kind);
        }
        EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, c.hit_bits) << "D1.w restored";
    }

    // The pair word of the shooting player stops everything; the pool running
    // out stops the count with D3 = 0xFFFF.
    fresh_machine();
    player1(0x8000, 3);
    poke16(game::ram_player_pairs, 1);
    m68k_regs.d[1] = 0x10;
    m68k_regs.d[2] = 3;
    ASSERT_TRUE(run_routine(&game::spawn_pool_b95c_objects));
    EXPECT_EQ(live_items(), 0u);
    poke16(game::ram_player_pairs, 0);
    // Two records stay free while D2 = 3 asks for four items. The release must fill both, stop at
    // the first failed search and leave that search's 0xFFFF in D3.
    for (uint32_t n = 0; n < 73; ++n) poke16(rec(n), 0x8000);
    m68k_regs.d[1] = 0x10;
    m68k_regs.d[2] = 3;
    ASSERT_TRUE(run_routine(&game::spawn_pool_b95c_objects));
    EXPECT_EQ(live_items(), 75u);
    EXPECT_EQ(m68k_regs.d[3], 0x0000FFFFu);
}

// The box is not symmetric on axis A: around the enemy at 0x2000 it reaches 0x700 down but only
// 0x480 up, while axis B reaches 0x600 both ways from 0x1000. The bullets at 0x1900 and 0x0A00 sit
// on the edges and must stay unmarked; those one unit further in are marked.
TEST_F(ItemPool, AtFullPowerNearbyBulletsBecomeBonusMarks) {
    player1(0x8000, 4);
    poke8(kEnemy + 30, 2);  // box half-size 2 * 32 + 0x440 = 0x480
    struct Bullet {
        uint32_t n;
        uint8_t state;
        uint16_t a, b;
        bool marked;
    };
    // Axis A strictly inside 0x1900-0x2480, axis B inside 0x0A00-0x1600.
    const Bullet bullets[] = {
        {0, 0x80, 0x2000, 0x1000, true},   {1, 0x80, 0x1900, 0x1000, false},   {2, 0x80, 0x247F, 0x15FF, true},
        {3, 0x00, 0x2000, 0x1000, false},  {4, 0x80, 0x2000, 0x0A00, false},   {5, 0x80, 0x1901, 0x0A01, true},
        {199, 0x80, 0x2000, 0x1000, true}, {200, 0x80, 0x2000, 0x1000, false},
    };
    for (const Bullet& b : bullets) fixture::BulletBuilder(m, b.n).byte_at(0, b.state).pos(b.a, b.b);
    // This overwrites the address registers prepared by SetUp, so A6 and A5 have to be loaded
    // again before the call.
    fill_registers();
    m68k_regs.a[6] = kEnemy;
    m68k_regs.a[5] = kTask;
    m68k_regs.d[0] = 0;
    m68k_regs.d[1] = 0x0016;
    m68k_regs.d[2] = 1;
    ASSERT_TRUE(run_routine(&game::spawn_pool_b95c_objects));
    for (const Bullet& b : bullets) {
        SCOPED_TRACE(testing::Message() << "bullet " << b.n);
        // Marking adds bits 0x48 to the live state, 0x80 becoming 0xC8, and stores the enemy's
        // class and the full hit bits. Bullet 3 is free and bullet 200 lies beyond the normal
        // table, so both must keep their bytes.
        EXPECT_EQ(ram8(bullet(b.n)), b.marked ? (b.state | 0x48) : b.state);
        EXPECT_EQ(ram8(bullet(b.n) + 30), b.marked ? 2 : 0);
        EXPECT_EQ(ram8(bullet(b.n) + 31), b.marked ? 0x16 : 0) << "the hit bits before AND 6";
    }

    // The big table reaches record 200; below full power the narrow box is
    // used only while a player's state word is set.
    fresh_machine();
    player1(0x8000, 4);
    poke8(kEnemy + 30, 2);
    poke16(game::ram_big_table_flag, 1);
    fixture::BulletBuilder(m, 200).byte_at(0, 0x80).pos(0x2000, 0x1000);
    m68k_regs.d[1] = 0x0016;
    m68k_regs.d[2] = 1;
    ASSERT_TRUE(run_routine(&game::spawn_pool_b95c_objects));
    EXPECT_EQ(ram8(bullet(200)), 0xC8);

    fresh_machine();
    player1(0x8000, 3);
    poke8(kEnemy + 30, 2);
    // 0x1C41 is one unit inside the narrow box. 0x1A00 would be marked at full power, so leaving
    // it alone shows that the smaller box was used.
    fixture::BulletBuilder(m, 0).byte_at(0, 0x80).pos(0x1C41, 0x1000);  // inside 0x1C40-0x2280
    fixture::BulletBuilder(m, 1).byte_at(0, 0x80).pos(0x1A00, 0x1000);  // only in the wide box
    m68k_regs.d[1] = 0x0016;
    m68k_regs.d[2] = 0;
    ASSERT_TRUE(run_routine(&game::spawn_pool_b95c_objects));
    EXPECT_EQ(ram8(bullet(0)), 0x80) << "no player state: no marks";
    // The flag sits in the high word of this long. The second run needs no new hit bits, because
    // the routine restores the low word of D1.
    poke32(game::ram_player_state, 0x00010000);
    ASSERT_TRUE(run_routine(&game::spawn_pool_b95c_objects));
    EXPECT_EQ(ram8(bullet(0)), 0xC8);
    EXPECT_EQ(ram8(bullet(1)), 0x80);
}

// Every refused case differs from the first one in a single condition, so each condition is shown
// to block the spawner by itself.
TEST_F(ItemPool, KindEightSpawnersNeedARunningBonusMeter) {
    struct Case {
        const char* what;
        uint16_t pairs, gauge, meter;
        uint8_t stage_flags;
        bool made;
    };
    const Case cases[] = {
        {"bonus meter running", 0, 0x20, 100, 0x00, true},  {"pair word set", 1, 0x20, 100, 0x00, false},
        {"stage forbids items", 0, 0x20, 100, 0x20, false}, {"no bonus meter", 0, 0, 100, 0x00, false},
        {"meter full", 0, 0x20, 4000, 0x00, false},
    };
    for (int player = 0; player < 2; ++player) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "player " << player + 1 << ": " << c.what);
            fresh_machine();
            // The per-player data has three different spacings: 0x40 bytes for the pair words, 2
            // for the gauges and 0x50 for the player records that hold the meter.
            const uint32_t off = player ? 0x40 : 0;
            poke16(game::ram_player_pairs + off, c.pairs);
            poke16(game::ram_player_gauge + 2 * player, c.gauge);
            poke16((player ? kP2 : kP1) + 70, c.meter);
            poke8(game::ram_stage_obj_flags, c.stage_flags);
            fill_registers();
            m68k_regs.a[6] = kEnemy;
            m68k_regs.d[2] = 0x30003000;
            Regs before = snapshot();
            ASSERT_TRUE(run_routine(player ? &game::spawn_pool_b95c_kind8_p2 : &game::spawn_pool_b95c_kind8_p1));
            EXPECT_EQ(ram16(rec(0)), c.made ? 0x8008 : 0);
            if (c.made) {
                EXPECT_EQ(ram32(rec(0) + 2), 0x30003200u) << "at D2, with the random offset";
            }
            // The item must appear at D2 although the allocator takes its position from the object
            // in A6. The object's own position therefore has to read the same after the call,
            // whether or not an item was made.
            EXPECT_EQ(ram32(kEnemy + 2), 0x20001000u) << "the object's position is put back";
            expect_kept(before);
        }
    }
}

TEST_F(ItemPool, TheWalkMovesLiveItemsAndRunsTheirHandlers) {
    struct Seen {
        uint32_t record;
        uint16_t d1;
        uint32_t slot;
    };
    std::vector<Seen> seen;
    for (uint32_t s = 0; s < 8; ++s) {
        stand_in(game::rom_item_handler_table + 4 * s, [&seen, s] {
            seen.push_back({m68k_regs.a[6], static_cast<uint16_t>(m68k_regs.d[1]), s});
            k68::rts();
        });
    }
    poke16(game::ram_pan_step, 0x0030);
    poke16(rec(0), 0x9000);  // kind 0, collected by player 1
    poke16(rec(0) + 4, 0x1000);
    poke16(rec(40), 0x800C);
    // Only bits 2 to 4 choose the handler: 0x809C AND 0x1C is 0x1C, which is slot 7, and bit 7
    // plays no part. Record 74 also proves that the walk reaches the end of the pool.
    poke16(rec(74), 0x809C);  // score display: slot 7
    ASSERT_TRUE(run_routine(&game::update_pool_b95c));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].record, rec(0));
    EXPECT_EQ(seen[0].d1, 0x9000);
    EXPECT_EQ(seen[0].slot, 0u);
    EXPECT_EQ(seen[1].slot, 3u);
    EXPECT_EQ(seen[2].slot, 7u);
    EXPECT_EQ(ram16(rec(0) + 4), 0x1000 - 0x30);
    // A walk that also moved free records would leave 0xFFD0 here, which is 0 minus the pan step.
    EXPECT_EQ(ram16(rec(1) + 4), 0) << "free records stay as they are";
}

}  // namespace
