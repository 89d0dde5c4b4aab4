// The spark pool: which records each spawn entry searches and what it
// reports, the fill of every kind with its random calls in order, and the
// per-frame update with its handlers.
#include <vector>

#include "game/library/spark_records.h"
#include "game/library/sparks.routines.h"
#include "runtime/game_ram.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;
using fixture::call_of;

// Follows sparks from the spawn entries through the fill to the per-frame update. The fixture
// replaces the ROM tables with values that reveal their index, the velocity routines with ones
// that hand back their inputs, and the draw routine with one that notes the record. An expected
// speed, direction or code can thus be worked out by hand from the order of the random draws,
// which share one index. The update tests add a handler table and mostly write their records
// directly, to test each kind of behaviour without the fill.
constexpr uint32_t kPool = 0x10D38C;
// The second half starts 0x3C0 bytes on, which is 30 records of 32 bytes; record 30 of the pool is
// the first one here.
constexpr uint32_t kSecond = 0x10D74C;
constexpr uint32_t kTemplates = 0x070000;  // template of kind k at + 4 k
constexpr uint32_t kSource = 0x10449C;
constexpr uint32_t kVelocity = 0x0514E0;
constexpr uint32_t kVelocity256 = 0x05179C;
constexpr uint32_t kSparkRandom = 0x04BD2C;
constexpr uint32_t kRandom7f = 0x05002C;
constexpr uint32_t kRandomB = 0x0500C0;
constexpr uint32_t kPutObject = 0x052772;

uint32_t rec(uint32_t n) { return kPool + 32 * n; }

class SparkPool : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
        set16(game::ram_pool_level, 0x10);
        // The index is advanced before the table is read, so the first draw of a test uses entry
        // 1, the second entry 2 and so on, whichever random routine is called.
        set16(::ram_random_index, 0);
        // Kinds go up in fours and double as byte offsets into the table of template pointers.
        // Kind 0x1C has its pointer at + 0x1C and its template at + 0x70.
        for (uint32_t k = 0; k <= 0x1C; k += 4) {
            rom_long(game::rom_spark_templates + k, kTemplates + 4 * k);
            rom_long(kTemplates + 4 * k, 0xFF00FF00 + k);      // offsets
            rom_long(kTemplates + 4 * k + 4, 0x0830C000 + k);  // attribute and code
            rom_word(kTemplates + 4 * k + 8, 0x0202);          // size
        }
        for (uint32_t i = 0; i < 8; ++i) rom_word(game::rom_spark_codes + 2 * i, static_cast<uint16_t>(0x5100 + i));
        for (uint32_t i = 0; i < 64; ++i) rom_byte(game::rom_spark_random + i, static_cast<uint8_t>(0xC0 + i));
        for (uint32_t i = 0; i < 256; ++i) rom_byte(game::rom_random_bytes_b + i, static_cast<uint8_t>(i ^ 0x5A));
        for (uint32_t i = 0; i < 128; ++i) rom_byte(game::rom_random_bytes_7f + i, static_cast<uint8_t>(i));
        // Velocities that show their inputs: D2 = speed, D3 = direction.
        for (uint32_t v : {kVelocity, kVelocity256}) {
            stand_in(v, [] {
                m68k_regs.d[2] = m68k_regs.d[0] & 0xFFFF;
                m68k_regs.d[3] = m68k_regs.d[1] & 0xFFFF;
                k68::rts();
            });
        }
        // Collects A6, the record being drawn, in call order. The lambda uses the fixture's own
        // list, so a test that loops over cases has to empty that list itself.
        stand_in(kPutObject, [this] {
            drawn.push_back(m68k_regs.a[6]);
            k68::rts();
        });
        set16(kSource + 0, 0x8014);
        // One long holds both axes, 0x2000 and 0x3000. A new spark starts here, which also lets a
        // test tell it from a record merely marked as taken.
        set32(kSource + 2, 0x20003000);
        set8(kSource + 27, 0x11);
        set8(kSource + 30, 0x66);
        m68k_regs.a[6] = kSource;
    }
    void busy(uint32_t from, uint32_t to) {
        for (uint32_t n = from; n < to; ++n) set16(rec(n), 0x8004);
    }
    std::vector<uint32_t> drawn;
};

// ---- Spawn entries ---------------------------------------------------------

TEST_F(SparkPool, SpawnEntriesSearchTheirRangeAndKeepEveryRegister) {
    struct Case {
        GameRoutine entry;
        uint32_t d7;
        // For the entries that make several sparks the low word is the count minus one, so 3 asks
        // for four. The others make one spark whatever it holds, which 0xFFFF shows.
        uint16_t d1;
        uint16_t pool_level;
        uint32_t busy_to;  // records 0..busy_to-1 of the searched half are taken
        bool second_half;
        std::vector<uint32_t> made;  // record numbers from the half's start
        // Carry means that the search reached the end of its range, not that a spark is missing.
        // Four sparks with 26 records taken fill 26 to 29 and still set it.
        bool carry;
    } cases[] = {
        {&game::spark_spawn_by_d7, 0x80000000, 0xFFFF, 0x10, 0, true, {0}, false},
        {&game::spark_spawn_by_d7, 0, 0xFFFF, 0x10, 0, false, {0}, false},
        {&game::spark_spawn_one, 0, 0xFFFF, 0, 15, false, {}, true},        // level 0: 15 records
        {&game::spark_spawn_one, 0, 0xFFFF, 0x10, 15, false, {15}, false},  // else 30
        {&game::spark_spawn_n_whole, 0, 0, 0, 45, false, {45}, false},      // all 60, whatever the level
        {&game::spark_spawn_n_first, 0, 3, 0x10, 0, false, {0, 1, 2, 3}, false},
        {&game::spark_spawn_n_first, 0, 3, 0x10, 26, false, {26, 27, 28, 29}, true},  // last one used
        {&game::spark_spawn_n_first, 0, 3, 0x10, 28, false, {28, 29}, true},          // ran out
        {&game::spark_spawn_n_second, 0, 1, 0, 13, true, {13, 14}, true},
    };
    for (const Case& c : cases) {
        fresh_machine();
        set16(game::ram_pool_level, c.pool_level);
        uint32_t base = c.second_half ? kSecond : kPool;
        for (uint32_t n = 0; n < c.busy_to; ++n) set16(base + 32 * n, 0x8004);
        // This kind draws no random numbers, so the fill is the only call recorded for each spark.
        m68k_regs.d[0] = 0x00000004;  // kind 4: template and position only
        m68k_regs.d[1] = 0xD1D10000 | c.d1;
        m68k_regs.d[7] = c.d7;
        m68k_regs.a[6] = kSource;
        // Carry is set beforehand so that the cases expecting it clear show that the routine
        // clears it.
        set_ccr(C);
        Regs before = snapshot();
        fixture::CallRecorder calls;
        ASSERT_TRUE(run_routine(c.entry));
        expect_kept(before);
        EXPECT_EQ((flags() & C) != 0, c.carry);
        std::vector<uint32_t> made;
        for (uint32_t n = 0; n < 60; ++n) {
            uint32_t a = base + 32 * n;
            // For the second half only 30 numbers fit before the end of the pool.
            if (a >= kPool + 60 * 32) break;
            // The taken records also hold 0x8004, so the position has to match as well for a
            // record to count as new.
            if (ram16(a) == 0x8004 && ram32(a + 2) == 0x20003000) made.push_back(n);
        }
        EXPECT_EQ(made, c.made);
        EXPECT_EQ(calls.returns(), std::vector<uint32_t>(c.made.size(), 0x04BA8C));
    }
}

// ---- Filling a record ------------------------------------------------------

TEST_F(SparkPool, KindZeroFlickersAroundTheCallersAttributeAndDirection) {
    m68k_regs.d[0] = 0;
    m68k_regs.d[1] = 1;  // two sparks
    m68k_regs.d[4] = 0x00000031;
    m68k_regs.d[5] = 0x00000020;
    // With record 1 taken, the search has to go on from where the first spark was put and skip a
    // live record.
    set16(rec(1), 0x8004);  // the second spark goes to record 2
    fixture::CallRecorder calls;
    ASSERT_TRUE(run_routine(&game::spark_spawn_n_first));
    // Each spark draws its direction first and its speed second, then asks for the velocity. The
    // order decides which table entry each draw gets: 1 and 2 for the first spark, 3 and 4 for the
    // second.
    EXPECT_EQ(calls.calls(),
              (std::vector<fixture::Call>{call_of(0x04BBA0, 0x04BA8C), call_of(kSparkRandom, 0x04BCF0),
                                          call_of(kRandom7f, 0x04BCF8), call_of(kVelocity256, 0x04BD00),
                                          call_of(0x04BBA0, 0x04BA8C), call_of(kSparkRandom, 0x04BCF0),
                                          call_of(kRandom7f, 0x04BCF8), call_of(kVelocity256, 0x04BD00)}));
    for (uint32_t n : {0u, 2u}) {
        uint32_t a = rec(n);
        EXPECT_EQ(ram16(a), 0x8000);
        EXPECT_EQ(ram32(a + 2), 0x20003000u);
        EXPECT_EQ(ram32(a + 6), 0xFF00FF00u);
        EXPECT_EQ(ram16(a + 12), 0xC000);
        EXPECT_EQ(ram16(a + 14), 0x0202);
        EXPECT_EQ(ram8(a + 27), 0x11);
        EXPECT_EQ(ram8(a + 30), 4) << "flicker count";
    }
    // Random draws: spark_random at indexes 1 and 3, random_byte_7f at 2 and 4.
    EXPECT_EQ(ram16(rec(0) + 18), 2 + 4) << "speed = draw + 4";
    // Entry 1 is 0xC1 and D5 adds 0x20, giving 0xE1; the second spark reads 0xC3 and gets 0xE3.
    EXPECT_EQ(ram16(rec(0) + 20), (0xC1 + 0x20) & 0xFF) << "direction = draw + D5";
    EXPECT_EQ(ram16(rec(2) + 18), 4 + 4);
    EXPECT_EQ(ram16(rec(2) + 20), (0xC3 + 0x20) & 0xFF);
    // Kept as the game does it: D4 stays flipped between the sparks of one spawn.
    EXPECT_EQ(ram8(rec(0) + 10), 0x31);
    EXPECT_EQ(ram8(rec(0) + 28), 0x37);
    EXPECT_EQ(ram8(rec(2) + 10), 0x37);
    EXPECT_EQ(ram8(rec(2) + 28), 0x31);
    EXPECT_EQ(m68k_regs.d[4], 0x31u) << "the spawn entry restores D4";
}

TEST_F(SparkPool, UpperKindsDrawSpeedAndDirectionInTheirOwnOrder) {
    struct Case {
        uint16_t kind;
        std::vector<fixture::Call> calls;
        uint8_t speed;      // byte +26
        uint8_t direction;  // byte +27
        uint16_t vel_a, vel_b;
        // Kind 0x0C picks its code with a third draw: 3 ^ 0x5A is 0x59, masked with 0x0E it is
        // byte offset 8, and that is entry 4, code 0x5104.
        uint16_t code;
    } cases[] = {
        // random_byte_7f draws 1 at index 1: speed 9.
        {0x0C,
         {call_of(kRandom7f, 0x04BBE2), call_of(kRandom7f, 0x04BBFE), call_of(kVelocity, 0x04BC08),
          call_of(kRandomB, 0x04BC24)},
         9,
         0x11,
         9,
         2,
         static_cast<uint16_t>(0x5100 + ((3 ^ 0x5A) & 0x0E) / 2)},
        {0x10,
         {call_of(kRandom7f, 0x04BBE2), call_of(kSparkRandom, 0x04BC70), call_of(kVelocity256, 0x04BC7C)},
         4,
         0x80,
         4,
         static_cast<uint16_t>((((0xC2 << 2) & 0xFF) + 0x80) & 0xFF),
         0x5105},
        {0x18,
         {call_of(kRandom7f, 0x04BBE2), call_of(kSparkRandom, 0x04BC70), call_of(kVelocity256, 0x04BC7C)},
         9,
         0x11,
         9,
         static_cast<uint16_t>((((0xC2 << 2) & 0xFF) + 0x11) & 0xFF),
         0x5105},
        {0x14,
         {call_of(kRandom7f, 0x04BBE2), call_of(kSparkRandom, 0x04BC5E), call_of(kVelocity, 0x04BC8C)},
         9,
         0x11,
         9,
         (0xC2 + 0x11) & 0x3F,
         0x5105},
        {0x1C,
         {call_of(kRandom7f, 0x04BBE2), call_of(kSparkRandom, 0x04BC82), call_of(kVelocity, 0x04BC8C)},
         9,
         0x11,
         9,
         0xC2 & 0x3F,
         0x5105},
    };
    for (const Case& c : cases) {
        fresh_machine();
        m68k_regs.d[0] = c.kind;
        fixture::CallRecorder calls;
        ASSERT_TRUE(run_routine(&game::spark_spawn_one));
        // Each list starts with the call to the fill itself; what follows depends on the kind.
        std::vector<fixture::Call> want{call_of(0x04BBA0, 0x04BA8C)};
        want.insert(want.end(), c.calls.begin(), c.calls.end());
        EXPECT_EQ(calls.calls(), want) << c.kind;
        uint32_t a = rec(0);
        // These kinds are stored as 0x1C whatever was asked for, so after the spawn one update
        // handler serves them.
        EXPECT_EQ(ram16(a), 0x801C) << c.kind;
        EXPECT_EQ(ram8(a + 26), c.speed) << c.kind;
        EXPECT_EQ(ram8(a + 27), c.direction) << c.kind;
        EXPECT_EQ(ram16(a + 18), c.vel_a) << c.kind;
        EXPECT_EQ(ram16(a + 20), c.vel_b) << c.kind;
        // The start is moved ahead by four times the velocity: speed 9 puts axis A at 0x2024.
        EXPECT_EQ(ram16(a + 2), static_cast<uint16_t>(0x2000 + 4 * c.vel_a)) << c.kind << ": four frames out";
        EXPECT_EQ(ram16(a + 4), static_cast<uint16_t>(0x3000 + 4 * c.vel_b)) << c.kind;
        EXPECT_EQ(ram16(a + 12), c.code) << c.kind;
        // The low byte, at +31, is the countdown of 39 that the update runs down.
        EXPECT_EQ(ram16(a + 30), 0x0027) << c.kind;
        if (c.kind != 0x0C) {
            EXPECT_EQ(ram16(a + 28), 0x0F0E) << c.kind;
        }
    }
}

TEST_F(SparkPool, SpeedIndexIsCappedAt36) {
    // Entry 1 is what the first draw reads. A draw of 1 gives speed 9, whereas 0x7F would go far
    // beyond the limit of 0x24.
    rom_byte(game::rom_random_bytes_7f + 1, 0x7F);
    m68k_regs.d[0] = 0x1C;
    ASSERT_TRUE(run_routine(&game::spark_spawn_one));
    EXPECT_EQ(ram8(rec(0) + 26), 0x24);
}

// ---- The per-frame update --------------------------------------------------

class SparkUpdate : public SparkPool {
protected:
    void SetUp() override {
        SparkPool::SetUp();
        // Kind groups: 0 flicker, 4 remove, 8-0x18 move and draw; 0x1C is
        // the countdown stepper itself.
        rom_bra(game::rom_spark_handlers + 0, 0x04BB48);
        rom_bra(game::rom_spark_handlers + 4, 0x04BB74);
        for (uint32_t g = 8; g <= 0x18; g += 4) rom_bra(game::rom_spark_handlers + g, 0x04BB14);
        set16(game::ram_pan_step, 0x0040);
    }
    // The upper half of the velocity is added to axis A and the lower half to axis B on each
    // update.
    void spark(uint32_t n, uint16_t state, uint16_t a, uint16_t b, uint32_t velocity) {
        set16(rec(n), state);
        set16(rec(n) + 2, a);
        set16(rec(n) + 4, b);
        set32(rec(n) + 18, velocity);
    }
};

TEST_F(SparkUpdate, MovesPansAndDrawsOnlyInsideAxisA) {
    struct Case {
        uint16_t a;
        bool drawn;
    } cases[] = {{0x53FF, true}, {0x5400, false}, {0xFFFF, false}, {0x0000, true}};
    // The value given is the one after the move, so the spark starts 0x10 lower. Axis A must be
    // below 0x5400 as an unsigned number: 0xFFFF counts as outside, while the last case starts at
    // 0xFFF0 and wraps round to 0, which is inside.
    for (const Case& c : cases) {
        fresh_machine();
        drawn.clear();
        spark(5, 0x8008, static_cast<uint16_t>(c.a - 0x10), 0x1000, 0x00100020);
        ASSERT_TRUE(run_routine(&game::update_pool_d38c));
        EXPECT_EQ(ram16(rec(5) + 2), c.a);
        EXPECT_EQ(ram16(rec(5) + 4), 0x1000 - 0x40 + 0x20) << "panned, then moved";
        EXPECT_EQ(drawn, c.drawn ? std::vector<uint32_t>{rec(5)} : std::vector<uint32_t>{}) << std::hex << c.a;
        // A spark that leaves the range is freed in the same frame, with its new position already
        // written.
        EXPECT_EQ(ram16(rec(5)), c.drawn ? 0x8008 : 0) << std::hex << c.a;
    }
}

TEST_F(SparkUpdate, NothingChangesOnThePlayerSelectScreen) {
    spark(0, 0x8008, 0x1000, 0x1000, 0x00100020);
    // In this mode the update leaves the position alone entirely: there is no pan, no move and no
    // draw.
    set16(game::ram_game_mode, 11);
    ASSERT_TRUE(run_routine(&game::update_pool_d38c));
    EXPECT_EQ(ram16(rec(0) + 2), 0x1000);
    EXPECT_EQ(ram16(rec(0) + 4), 0x1000);
    EXPECT_TRUE(drawn.empty());
}

TEST_F(SparkUpdate, CountdownStepsEveryOtherFrameThenEveryFrameAndEnds) {
    m68k_regs.d[0] = 0x1C;
    ASSERT_TRUE(run_routine(&game::spark_spawn_one));
    ASSERT_EQ(ram8(rec(0) + 31), 39);
    uint16_t code0 = ram16(rec(0) + 12);
    int frames = 0;
    // The limit of 200 keeps a spark that is never freed from hanging the test. Even 78 moves of 9
    // would leave axis A far below 0x5400, so it is the countdown that ends this spark.
    while (ram16(rec(0)) != 0 && frames < 200) {
        ASSERT_TRUE(run_routine(&game::update_pool_d38c));
        ++frames;
        if (frames == 2) {
            EXPECT_EQ(ram16(rec(0) + 12), code0 + 1) << "no step on the first frame";
        }
    }
    // 38 steps on every other frame while the count is 2 or more, then two
    // on consecutive frames.
    EXPECT_EQ(frames, 2 * 38 + 2);
    // The count passes from 39 to below zero in 40 steps, and each step advances the code by one.
    EXPECT_EQ(ram16(rec(0) + 12), code0 + 40);
    EXPECT_EQ(drawn.size(), static_cast<size_t>(frames - 1)) << "not drawn on the frame it is freed";
}

TEST_F(SparkUpdate, FlickerAlternatesTheAttributeUntilTheLastCode) {
    spark(0, 0x8000, 0x1000, 0x1000, 0);
    set8(rec(0) + 10, 0x31);
    // The update toggles the attribute with this byte: 0x31 ^ 0x06 is 0x37, and the next frame
    // brings back 0x31.
    set8(rec(0) + 28, 0x37 ^ 0x31);
    // The second update brings this count to 0, which reloads it with 20 and moves the code on by
    // 6, from 0x020C to 0x0212.
    set8(rec(0) + 30, 2);
    set16(rec(0) + 12, 0x020C);
    spark(1, 0x8004, 0x1000, 0x1000, 0);  // group 4: removed at once
    ASSERT_TRUE(run_routine(&game::update_pool_d38c));
    EXPECT_EQ(ram8(rec(0) + 10), 0x37);
    EXPECT_EQ(ram16(rec(1)), 0);
    ASSERT_TRUE(run_routine(&game::update_pool_d38c));
    EXPECT_EQ(ram8(rec(0) + 10), 0x31);
    EXPECT_EQ(ram8(rec(0) + 30), 20);
    EXPECT_EQ(ram16(rec(0) + 12), 0x0212);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(run_routine(&game::update_pool_d38c));
    EXPECT_EQ(ram16(rec(0)), 0) << "freed when the code reaches 0x0218";
    // Two draws in the first two updates and 19 in the next twenty; the frame that frees the spark
    // draws nothing, and neither does the group 4 record.
    EXPECT_EQ(drawn.size(), 21u);
}

TEST_F(SparkUpdate, RecordsOfBothHalvesAreWalked) {
    spark(0, 0x8008, 0x1000, 0x1000, 0);
    // The last record of the second half, so the walk has to cover the full 60, in ascending
    // order.
    spark(59, 0x8008, 0x2000, 0x1000, 0);
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::update_pool_d38c));
    EXPECT_EQ(drawn, (std::vector<uint32_t>{rec(0), rec(59)}));
    EXPECT_EQ(m68k_regs.d[7] & 0xFFFF, 0xFFFFu);
    // The listed registers are the ones the update may change, unlike the spawn entries, which
    // keep them.
    expect_kept(before, {d0, d1, d4, d6, d7, a6});
}

}  // namespace
