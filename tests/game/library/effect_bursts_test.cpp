// Effect presets, fixed bursts, random bursts and scatter spawns: the spawn
// parameter block each spawn sees, the effect type and position, the order
// and return addresses of the random calls, and the registers they keep.
#include <vector>

#include "game/library/effect_presets.routines.h"
#include "game/library/random_bursts.routines.h"
#include "game/library/spark_records.h"
#include "runtime/game_ram.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;
using fixture::call_of;
using fixture::computed_call_of;

// kBlock is the RAM address of the spawn parameter block. The constants from kEffectSpawn to
// kCreateTaskWithBlock are the addresses of called routines, matched against the targets a
// CallRecorder logs. kPart is a RAM address that the tests put in A6 as the owner of the effect.
constexpr uint32_t kBlock = 0x10DC94;
constexpr uint32_t kEffectSpawn = 0x019E30;
constexpr uint32_t kRandomByte = 0x04FF08;
constexpr uint32_t kRandomD5 = 0x04FF1A;
constexpr uint32_t kRandom7f = 0x05002C;
constexpr uint32_t kRandomB = 0x0500C0;
constexpr uint32_t kRandom3f = 0x0501D2;
constexpr uint32_t kRandomWord = 0x05027A;
constexpr uint32_t kCreateTaskWithBlock = 0x0504F0;
constexpr uint32_t kPart = 0x10449C;

// One call of the effect spawner, frozen as it happened. The block is copied because a burst
// reuses the same RAM block for its next piece, so reading memory afterwards would show only the
// last one.
struct Spawn {
    uint32_t d2, d3;
    std::vector<uint8_t> block;
    uint8_t b(uint32_t k) const { return block[k]; }
    // Words and longs are assembled high byte first, the 68000 order, whatever the host's own
    // order is. With bytes 80 21 00 02 at +26, w(26) is 0x8021 and l(26) is 0x80210002. Nothing
    // checks the offset, so k + 3 must stay below 44 for l().
    uint16_t w(uint32_t k) const { return static_cast<uint16_t>(block[k] << 8 | block[k + 1]); }
    uint32_t l(uint32_t k) const { return static_cast<uint32_t>(w(k)) << 16 | w(k + 2); }
};

class EffectBursts : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
        // One index serves all the random tables. Starting from 0 makes the first draw use entry
        // 1, the second entry 2, and so on, whichever table each draw reads.
        set16(::ram_random_index, 0);
        // Block bytes nobody writes stay recognisable.
        for (uint32_t k = 0; k < 44; ++k) set8(kBlock + k, static_cast<uint8_t>(0xA0 + k));
        // Three recognisable values in the part: the long at +2 turns up as the position in D2,
        // the byte at +30 as the 0x5C inside the block, and bit 2 of the word at +10 as a 4 or, in
        // some blocks, a 1.
        set32(kPart + 2, 0x12345678);
        set8(kPart + 30, 0x5C);
        set16(kPart + 10, 0x0004);  // attribute: flip bit 2
        m68k_regs.a[6] = kPart;
        // Replaces the real spawner, so no effect table is needed and the registers and block can
        // be checked directly. It is entered by calls and by final jumps alike, which is why
        // spawns can hold one entry more than the recorder has spawn calls.
        stand_in(kEffectSpawn, [this] {
            spawns.push_back({m68k_regs.d[2], m68k_regs.d[3], ram_bytes(kBlock, 44)});
            k68::rts();
        });
    }
    // Values drawn by the random routines from index 1 on.
    void random_b(std::vector<uint8_t> v) { put_table(game::rom_random_bytes_b, v); }
    void random_bytes(std::vector<uint8_t> v) { put_table(game::rom_random_bytes, v); }
    void random_words(std::vector<uint16_t> v) {
        // Entries are two bytes wide, so v[0] lands at byte offset 2, which is index 1. Entry 0 is
        // left alone because a draw from a zeroed index does not read it.
        for (size_t i = 0; i < v.size(); ++i) rom_word(game::rom_random_words + 2 * (i + 1), v[i]);
    }
    // Places v[0] at table + 1, matching a first draw from index 1. As the index is shared, a
    // value meant for the nth draw must be nth in its own list, with fillers for draws that read
    // other tables.
    void put_table(uint32_t table, const std::vector<uint8_t>& v) {
        for (size_t i = 0; i < v.size(); ++i) rom_byte(table + static_cast<uint32_t>(i) + 1, v[i]);
    }
    static std::vector<uint32_t> random_returns(const fixture::CallRecorder& rec, uint32_t target) {
        std::vector<uint32_t> out;
        for (const fixture::Call& c : rec.calls())
            if (c.target == target) out.push_back(c.ret);
        return out;
    }
    std::vector<Spawn> spawns;
};

// ---- Presets ---------------------------------------------------------------

TEST_F(EffectBursts, PresetsFillTheBlockAndReturnTheSpawnRegisters) {
    ASSERT_TRUE(run_routine(&game::fx_preset_type18));
    EXPECT_EQ(ram_bytes(kBlock, 30),
              (std::vector<uint8_t>{0, 0, 0, 4, 0, 0,    0,    0, 0, 0, 0, 0,    0x20, 0xFF, 0x5C,
                                    1, 0, 1, 0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0x80, 0x20, 0,    0}));
    EXPECT_EQ(ram8(kBlock + 30), 0xA0 + 30) << "+30 on is not written";
    EXPECT_EQ(m68k_regs.d[2], 0x12345678u);
    EXPECT_EQ(m68k_regs.d[3], 0x00180001u);
    // A0 ends just past the last byte written, so a caller could go on filling the block from +30.
    EXPECT_EQ(m68k_regs.a[0], kBlock + 30);

    // Registers are refilled but the block is not, so the second preset runs over the first one's
    // bytes. That is what lets the 0xFF at +21 prove that the shorter preset stops at +20.
    fill_registers();
    m68k_regs.a[6] = kPart;
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::fx_preset_type2d));
    EXPECT_EQ(ram_bytes(kBlock, 20),
              (std::vector<uint8_t>{0x12, 0x34, 0x56, 0x78, 0, 4, 0, 0, 0, 0, 0, 0, 0x20, 0, 1, 0x5C, 0, 1, 0, 0}));
    EXPECT_EQ(ram8(kBlock + 21), 0xFF) << "+20 on as the type-0x18 preset left it";
    EXPECT_EQ(m68k_regs.d[0], 7u);
    EXPECT_EQ(m68k_regs.d[3], 0x2D010500u);
    EXPECT_EQ(m68k_regs.a[0], kBlock + 20);
    EXPECT_EQ(m68k_regs.a[2], kBlock + 6);
    // The list names the registers allowed to change. D2 is not in it: this preset puts the
    // position in the first long of the block instead of returning it in D2.
    expect_kept(before, {d0, d3, a0, a2});
    EXPECT_TRUE(spawns.empty());
}

TEST_F(EffectBursts, TripleExplosionDrawsThreeSpreadsInOrder) {
    // The draws for the three pieces, in order. They come out as spreads 0xE0, 0x3F and 0xC0 in
    // the table below, so a swapped or skipped draw would show up as a wrong +11 byte.
    random_b({0x00, 0xFF, 0x80});
    fixture::CallRecorder rec;
    ASSERT_TRUE(run_routine(&game::fx_explosion_triple));
    // The recorder logs calls, not jumps, so three draws and three spawns give five entries.
    EXPECT_EQ(rec.calls(), (std::vector<fixture::Call>{call_of(kRandomB, 0x021080), call_of(kEffectSpawn, 0x0210C2),
                                                       call_of(kRandomB, 0x0210DA), call_of(kEffectSpawn, 0x0210F2),
                                                       call_of(kRandomB, 0x02110A)}))
        << "the last spawn is a jump";
    ASSERT_EQ(spawns.size(), 3u);
    struct Want {
        uint8_t size, spread;
        uint16_t w22, w28;
    } want[] = {{8, 0xE0, 0x2C, 0}, {7, 0x3F, 0x2B, 5}, {6, 0xC0, 0x2A, 0x0A}};
    // Only +10, +11, +22 and +28 differ from piece to piece: size falls 8, 7, 6, +22 falls from
    // 0x2C to 0x2A, and +28 rises by 5.
    for (size_t i = 0; i < 3; ++i) {
        const Spawn& s = spawns[i];
        EXPECT_EQ(s.d2, 0x12345678u) << i;
        EXPECT_EQ(s.d3, 0x00180000u) << i;
        EXPECT_EQ(s.b(10), want[i].size) << i;
        EXPECT_EQ(s.b(11), want[i].spread) << i;
        EXPECT_EQ(s.w(22), want[i].w22) << i;
        EXPECT_EQ(s.w(28), want[i].w28) << i;
        EXPECT_EQ(s.w(2), 4) << i;
        EXPECT_EQ(s.b(12), 0x30) << i;
        EXPECT_EQ(s.b(13), 0xFF) << i;
        EXPECT_EQ(s.b(14), 0x5C) << i;
        EXPECT_EQ(s.w(20), 0x0101) << i;
        EXPECT_EQ(s.w(26), 0x8020) << i;
    }

    // Type 0x75 afterwards: the block as the explosion left it but +4.
    spawns.clear();
    // D0 carries the offset that goes to +4. The size 6 and the 0x000A at +28 checked below are
    // leftovers of the third explosion piece, so this routine depends on what was in the block
    // before it ran.
    m68k_regs.d[0] = 0x0BFFF800;
    m68k_regs.a[6] = kPart;
    ASSERT_TRUE(run_routine(&game::spawn_type75_at_part));
    ASSERT_EQ(spawns.size(), 1u);
    EXPECT_EQ(spawns[0].d3, 0x00750000u);
    EXPECT_EQ(spawns[0].l(4), 0x0BFFF800u);
    EXPECT_EQ(spawns[0].b(10), 6);
    EXPECT_EQ(spawns[0].w(28), 0x000A);
}

TEST_F(EffectBursts, FullEffectTableStillDrawsEveryRandomByte) {
    stand_in(kEffectSpawn, [] { k68::rts(); });  // nothing spawned
    ASSERT_TRUE(run_routine(&game::fx_explosion_triple));
    EXPECT_EQ(ram8(game::ram_random_step), 3);
    EXPECT_EQ(ram8(kBlock + 10), 6);

    // Zeroed again so that the step reads as a fresh count: 41 pieces at two draws each give 82.
    set16(::ram_random_index, 0);
    m68k_regs.d[2] = 0x00FF2101;
    m68k_regs.a[6] = kPart;
    ASSERT_TRUE(run_routine(&game::spawn_burst_0277CA));
    EXPECT_EQ(ram8(game::ram_random_step), 82);
}

// ---- Fixed bursts ----------------------------------------------------------

TEST_F(EffectBursts, FixedBurstFamilyWritesTheBlockOnceAndChangesOnlySizeAndState) {
    // One row per burst routine. sizes and states run in parallel, one entry per spawn, and the
    // length of sizes is also the expected number of spawns. A state such as 0x80230004 is the
    // word 0x8023 at +26 followed by 0x0004 at +28.
    struct Case {
        GameRoutine routine;
        uint32_t long0;
        uint16_t w16;
        uint8_t b19;
        uint32_t d3;
        std::vector<uint8_t> sizes;
        std::vector<uint32_t> states;  // +26/+28 of each spawn
        uint32_t first_ret;
        bool ends_with_call;
    } cases[] = {
        {&game::spawn_burst_0291B6,
         0,
         1,
         0xFF,
         0x00180000,
         {0x18, 0x14, 0x10, 0x0C, 0x0A, 0x04},
         {0x80210000, 0x80200002, 0x80230004, 0x80220006, 0x80250008, 0x8024000A},
         0x0291F0,
         false},
        {&game::spawn_burst_0367C6,
         0,
         1,
         0xFB,
         0x00180000,
         {0x18, 0x14, 0x10, 0x0C, 0x0A, 0x04},
         {0x80210000, 0x80200002, 0x80230004, 0x80220006, 0x80250008, 0x8024000A},
         0x036800,
         false},
        {&game::spawn_burst_02929A,
         0,
         1,
         0xFF,
         0x00180000,
         {0x1A, 0x10, 0x0A},
         {0x80210000, 0x80230004, 0x80250008},
         0x0292D4,
         false},
        {&game::spawn_burst_0368AA,
         0,
         1,
         0xFB,
         0x00180000,
         {0x12, 0x0E, 0x0A},
         {0x80210000, 0x80230004, 0x80250008},
         0x0368E4,
         false},
        {&game::spawn_burst_029318, 0, 1, 0xFF, 0x00180000, {0x0C, 0x08}, {0x80210000, 0x80200004}, 0x029352, false},
        {&game::spawn_burst_036928, 8, 0, 0xFA, 0x00180001, {0x0E, 0x07}, {0x802E0000, 0x802D0004}, 0x036966, false},
        {&game::spawn_burst_036988,
         8,
         0,
         0x05,
         0x00180001,
         {0x18, 0x16, 0x10, 0x0E, 0x08, 0x06},
         {0x802E0000, 0x802D0004, 0x802E0004, 0x802D0004, 0x802E0004, 0x802D0004},
         0x0369C6,
         true},
    };
    for (const Case& c : cases) {
        fresh_machine();
        spawns.clear();
        // The inputs go in after fresh_machine so that the reset cannot undo them. D1 ends up at
        // +4 and D2 at +12, while only the low byte of D3, 0x40, is used, at +11 and +18. The
        // 0xDDDD half is there to show that it does not leak into the block.
        m68k_regs.a[6] = kPart;
        m68k_regs.d[1] = 0x0700FA00;
        m68k_regs.d[2] = 0x30FF2101;
        m68k_regs.d[3] = 0xDDDD0040;
        Regs before = snapshot();
        fixture::CallRecorder rec;
        ASSERT_TRUE(run_routine(c.routine));
        ASSERT_EQ(spawns.size(), c.sizes.size());
        for (size_t i = 0; i < spawns.size(); ++i) {
            const Spawn& s = spawns[i];
            EXPECT_EQ(s.l(0), c.long0) << i;
            EXPECT_EQ(s.l(4), 0x0700FA00u) << i;
            EXPECT_EQ(s.w(8), 0) << i;
            EXPECT_EQ(s.b(10), c.sizes[i]) << i;
            EXPECT_EQ(s.b(11), 0x40) << i;
            EXPECT_EQ(s.l(12), 0x30FF2101u) << i;
            EXPECT_EQ(s.w(16), c.w16) << i;
            EXPECT_EQ(s.b(18), 0x40) << i;
            EXPECT_EQ(s.b(19), c.b19) << i;
            EXPECT_EQ(s.l(20), 0u) << i;
            EXPECT_EQ(s.w(24), 0) << i;
            EXPECT_EQ(s.l(26), c.states[i]) << i;
            // D2 enters with the value stored at +12 and reaches the spawner holding the position.
            // The routine must therefore save the incoming D2 in the block before loading the
            // part's position over it.
            EXPECT_EQ(s.d2, 0x12345678u) << i;
            EXPECT_EQ(s.d3, c.d3) << i;
        }
        std::vector<uint32_t> rets;
        // The spawn calls lie 0x22 bytes apart. For spawn_burst_0291B6 they return to 0x0291F0,
        // 0x029212 and so on up to 0x029278, five addresses for six pieces. spawn_burst_036988
        // ends with a call and keeps all six.
        for (size_t i = 0; i < c.sizes.size(); ++i) rets.push_back(c.first_ret + 0x22 * static_cast<uint32_t>(i));
        if (!c.ends_with_call) rets.pop_back();  // the last spawn is a jump, not a call
        EXPECT_EQ(rec.returns(), rets);
        EXPECT_EQ(m68k_regs.d[4], 0u);
        expect_kept(before, {d0, d2, d3, d4, a0, a1});  // D0, A0 and A1 as effect_spawn leaves them
    }
}

// ---- Random bursts ---------------------------------------------------------

TEST_F(EffectBursts, FortyOnePieceExplosionDrawsTwiceAPieceInOrder) {
    // The two kinds of draw alternate on the shared index: odd entries go to the D5 draw and even
    // ones to the B draw. Piece i therefore gets i from one table and 0x10 * i, cut to a byte,
    // from the other, so each piece's sum identifies its pair of draws.
    for (uint32_t i = 1; i <= 41; ++i) {
        rom_byte(game::rom_random_bytes + 2 * i - 1, static_cast<uint8_t>(i));       // D5 draws
        rom_byte(game::rom_random_bytes_b + 2 * i, static_cast<uint8_t>(0x10 * i));  // B draws
    }
    m68k_regs.d[2] = 0x00FF2101;
    fixture::CallRecorder rec;
    ASSERT_TRUE(run_routine(&game::spawn_burst_0277CA));
    ASSERT_EQ(spawns.size(), 41u);

    // Every piece draws random_byte_d5 then random_byte_b, then spawns.
    const std::vector<fixture::Call>& calls = rec.calls();
    ASSERT_EQ(calls.size(), 41u * 3 - 1) << "the last spawn is a jump";
    for (size_t p = 0; p < 41; ++p) {
        EXPECT_EQ(calls[3 * p].target, kRandomD5) << p;
        EXPECT_EQ(calls[3 * p + 1].target, kRandomB) << p;
        if (p < 40) {
            EXPECT_EQ(calls[3 * p + 2].target, kEffectSpawn) << p;
        }
        // Six bytes is the length of a 68000 jsr with a long address, so the second draw follows
        // the first with nothing in between.
        EXPECT_EQ(calls[3 * p + 1].ret, calls[3 * p].ret + 6) << p;
    }
    // Return addresses at the three kinds of piece and at the ends.
    EXPECT_EQ(calls[0].ret, 0x0277E2u);
    EXPECT_EQ(calls[2].ret, 0x027810u);
    EXPECT_EQ(calls[3 * 1].ret, 0x027846u - 0x26);   // piece 2
    EXPECT_EQ(calls[3 * 5].ret, 0x027928u - 0x28);   // piece 6 starts a cluster
    EXPECT_EQ(calls[3 * 37].ret, 0x02802Au - 0x22);  // piece 38 does not write +18
    EXPECT_EQ(calls[3 * 39 + 2].ret, 0x02808Eu);     // piece 40
    EXPECT_EQ(calls[3 * 40].ret, 0x02809Eu);         // piece 41

    for (size_t p = 0; p < 41; ++p) {
        // The sum wraps to a byte: piece 16 gives 0x110, stored as 0x10. Pieces 38 to 41 do not
        // write +18, so it still holds the value of piece 37, 0x75.
        uint8_t r = static_cast<uint8_t>((p + 1) + 0x10 * (p + 1));
        EXPECT_EQ(spawns[p].b(11), r) << p;
        EXPECT_EQ(spawns[p].b(18), p < 37 ? r : static_cast<uint8_t>(37 + 0x10 * 37)) << p;
        EXPECT_EQ(spawns[p].l(12), 0x00FF2101u) << p;
        EXPECT_EQ(spawns[p].d2, 0x12345678u) << p;
    }
    // The cluster offsets are whole-long additions: borrows cross into axis A.
    EXPECT_EQ(spawns[4].l(4), 0u);
    // Adding 0x0800 to the high word and taking 0x0800 from the low word as one long gives
    // 0x08000000 - 0x800 = 0x07FFF800. Two separate word additions would leave 0x0800 in the high
    // half.
    EXPECT_EQ(spawns[5].l(4), 0x07FFF800u);
    EXPECT_EQ(spawns[10].l(4), 0x07FFF800u - 0x0C000600u);
    // The offset is never reset between clusters, so the last piece carries the sum of all the
    // steps. Modulo 2^32 it comes to 0xFA000600.
    EXPECT_EQ(spawns[40].l(4), 0x07FFF800u - 0x0C000600u - 0x05FFFC00u + 0x0A000600u + 0x16000C00u - 0x0A000400u -
                                   0x09FFF600u - 0x08000800u);
    EXPECT_EQ(spawns[0].b(10), 0x0E);
    EXPECT_EQ(spawns[4].b(10), 0x03);
    EXPECT_EQ(spawns[40].b(10), 0x07);
    EXPECT_EQ(spawns[40].l(26), 0x80240008u);
    EXPECT_EQ(m68k_regs.d[1], 0u);
}

TEST_F(EffectBursts, ScatterSpawnsOffsetByRandomWordsAroundTheBiases) {
    // The first two rows run the same routine with 0x80 and 0x7F to catch both sides of the switch
    // between states 0x8021 and 0x8020. off_a and off_b are the words expected at +4 and +6.
    struct Case {
        GameRoutine routine;
        uint8_t first_byte;
        uint16_t state;
        uint8_t size, spread;
        uint16_t w22;
        std::vector<uint32_t> rets;
        uint16_t off_a, off_b;
    } cases[] = {
        {&game::spawn_scatter_0294DE,
         0x80,
         0x8021,
         0x02,
         0x80 + 4 * 0x11,
         0xFFFC,
         {0x0294EA, 0x02950A, 0x029516, 0x02952A},
         0xFA80,
         0xFB03},
        {&game::spawn_scatter_0294DE,
         0x7F,
         0x8020,
         0x02,
         0x80 + 4 * 0x11,
         0xFFFC,
         {0x0294EA, 0x02950A, 0x029516, 0x02952A},
         0xFA80,
         0xFB03},
        {&game::spawn_scatter_0295EA,
         0x80,
         0x8023,
         0x18,
         0x91,
         0,
         {0x0295F6, 0x0295AC, 0x0295B8, 0x0295CC},
         0xFA80,
         0xFB00},
        {&game::spawn_scatter_02961E,
         0x00,
         0x802D,
         0x20,
         0x91,
         0,
         {0x02962A, 0x02964C, 0x029658, 0x02966C},
         0xFA80,
         0xFB00},
    };
    for (const Case& c : cases) {
        fresh_machine();
        spawns.clear();
        // The draws go byte, word, word, byte, so they read byte entry 1, word entries 2 and 3,
        // and byte entry 4. The zeros between are fillers. The last byte, 0x11, feeds the spread:
        // 0x80 + 4 * 0x11 = 0xC4 in one routine and 0x80 + 0x11 = 0x91 in the others.
        random_bytes({c.first_byte, 0, 0, 0x11});
        random_words({0x0000, 0x0000, 0x0010});
        m68k_regs.a[6] = kPart;
        // The two halves are the biases, swapped on their way into the block: 0xFA80 goes to +4
        // and 0xFAFF to +6. The first word drawn is 0 and adds nothing; the second, 0x0010, adds 4
        // or 1 depending on the routine, giving 0xFB03 or 0xFB00.
        m68k_regs.d[1] = 0xFAFFFA80;
        m68k_regs.d[2] = 0x00FF2101;
        fixture::CallRecorder rec;
        ASSERT_TRUE(run_routine(c.routine));
        ASSERT_EQ(spawns.size(), 1u);
        const Spawn& s = spawns[0];
        // No spawn call is listed because the spawner is reached by a jump. For
        // spawn_scatter_0295EA the later returns lie below the first one, so after its first draw
        // it continues in code placed ahead of its own entry.
        EXPECT_EQ(rec.calls(),
                  (std::vector<fixture::Call>{call_of(kRandomByte, c.rets[0]), call_of(kRandomWord, c.rets[1]),
                                              call_of(kRandomWord, c.rets[2]), call_of(kRandomByte, c.rets[3])}));
        EXPECT_EQ(s.l(0), 0u);
        EXPECT_EQ(s.w(4), c.off_a);
        EXPECT_EQ(s.w(6), c.off_b);
        EXPECT_EQ(s.w(8), 0);
        EXPECT_EQ(s.b(10), c.size);
        EXPECT_EQ(s.b(11), c.spread);
        EXPECT_EQ(s.l(12), 0x00FF2101u);
        EXPECT_EQ(s.l(16), 0u);
        EXPECT_EQ(s.w(20), 0);
        EXPECT_EQ(s.w(22), c.w22);
        // One long covers two fields: +24 must be zero and +26 must hold the state.
        EXPECT_EQ(s.l(24), c.state);
        EXPECT_EQ(s.w(28), 0);
        EXPECT_EQ(s.d3, 0x00180000u);
        EXPECT_EQ(m68k_regs.d[1], 0xFA80FAFFu) << "halves exchanged";
        EXPECT_EQ(m68k_regs.d[4], 0u);
    }
}

TEST_F(EffectBursts, SmallScattersKeepEveryRegister) {
    for (GameRoutine r : {&game::spawn_scatter_034B74, &game::spawn_scatter_034BDE}) {
        fresh_machine();
        spawns.clear();
        put_table(game::rom_random_bytes_3f, {63});
        // The first draw reads the 3f table at entry 1, so the byte draw uses entry 2. The leading
        // 0 is a filler.
        random_bytes({0, 0xF0});
        m68k_regs.a[6] = kPart;
        Regs before = snapshot();
        fixture::CallRecorder rec;
        ASSERT_TRUE(run_routine(r));
        expect_kept(before);
        ASSERT_EQ(spawns.size(), 1u);
        const Spawn& s = spawns[0];
        // Here the spawn is a call, so the routine regains control afterwards and can put its
        // registers back.
        EXPECT_EQ(rec.targets(), (std::vector<uint32_t>{kRandom3f, kRandomByte, kEffectSpawn}));
        EXPECT_EQ(s.l(0), 8u);
        EXPECT_EQ(s.l(4), 0xFCFFFF00u);
        EXPECT_EQ(s.b(10), 0) << "4 x 63 + 4 wraps";
        EXPECT_EQ(s.b(11), 0x04) << "0xF0 >> 2 (arithmetic) + 8";
        EXPECT_EQ(s.b(18), s.b(11));
        EXPECT_EQ(s.l(12), 0x00FF2100u);
        EXPECT_EQ(s.b(19), 5);
        EXPECT_EQ(s.l(24), r == &game::spawn_scatter_034B74 ? 0x8026u : 0x8027u);
        EXPECT_EQ(s.d3, 0x00180001u);
        EXPECT_EQ(rec.returns().back(), r == &game::spawn_scatter_034B74 ? 0x034BD6u : 0x034C40u);
    }
}

TEST_F(EffectBursts, Type7cBurstSpawnsFortyPiecesAheadOfThePart) {
    // Forty pieces with two draws each use 80 index steps. Both tables are filled over the whole
    // range with one value, so it does not matter which entries each kind of draw hits.
    random_bytes(std::vector<uint8_t>(80, 0x83));
    put_table(game::rom_random_bytes_7f, std::vector<uint8_t>(80, 0x2F));
    fixture::CallRecorder rec;
    ASSERT_TRUE(run_routine(&game::spawn_burst_type7c));
    ASSERT_EQ(spawns.size(), 40u);
    EXPECT_EQ(rec.calls().size(), 120u);
    EXPECT_EQ(rec.calls()[0], call_of(kRandomD5, 0x034A2E));
    EXPECT_EQ(rec.calls()[1], call_of(kRandom7f, 0x034A3C));
    EXPECT_EQ(rec.calls()[2], call_of(kEffectSpawn, 0x034A78));
    for (size_t i = 0; i < 40; ++i) {
        const Spawn& s = spawns[i];
        // The base follows a counter running from 39 down to 0. Doubling and masking with 0x1C
        // gives multiples of 4 up to 28, each shared by two neighbouring pieces: counters 39 and
        // 38 both give 0x0C, 37 gives 0x08, and the last gives 0.
        uint16_t base = static_cast<uint16_t>((2 * (39 - i)) & 0x1C);
        EXPECT_EQ(s.w(0), base) << i;
        // The draw 0x83 negated is 0x7D as a byte, so the first piece has 0x7D + 0x0C = 0x89.
        EXPECT_EQ(s.b(6), static_cast<uint8_t>(0x7D + base)) << i << ": negated draw plus the base";
        EXPECT_EQ(s.b(7), 0x18 + 0x0F) << i;
        EXPECT_EQ(s.w(8), 0x1430) << i;
        EXPECT_EQ(s.l(16), 8u) << i;
        EXPECT_EQ(s.l(22), 0x01000100u) << i;
        EXPECT_EQ(s.d2, 0x0E345678u) << i << ": axis A 0x400 lower";
        EXPECT_EQ(s.d3, 0x007C0001u) << i;
    }
    EXPECT_EQ(ram16(kBlock), 0) << "the last piece's base";
    // A 68000 dbra loop ends with its word counter at -1. Only the low word is checked because
    // dbra leaves the high half alone.
    EXPECT_EQ(m68k_regs.d[7] & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(m68k_regs.d[1], 0u);
}

TEST_F(EffectBursts, TaskAndBurstSetKeepEveryRegister) {
    uint32_t task_d0 = 0, task_d3 = 0;
    std::vector<uint8_t> task_block;
    // Registers and block are captured inside the call, since the routine restores its registers
    // before returning and the values could not be seen afterwards.
    stand_in(kCreateTaskWithBlock, [&] {
        task_d0 = m68k_regs.d[0];
        task_d3 = m68k_regs.d[3];
        task_block = ram_bytes(kBlock, 6);
        k68::rts();
    });
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::spawn_task_typeb4));
    expect_kept(before);
    EXPECT_EQ(task_d0, 7u);
    EXPECT_EQ(task_d3, 0xB4000000u);
    EXPECT_EQ(task_block, (std::vector<uint8_t>{0x12, 0x34, 0x56, 0x78, 0, 1})) << "+5 = attribute bit 2";

    fixture::CallRecorder rec;
    ASSERT_TRUE(run_routine(&game::spawn_burst_set_034A84));
    expect_kept(before);
    // Six bursts of two pieces come first, then two bursts of six, 24 in all. Entries 0 and 2
    // therefore open the first two small bursts, 12 opens the first large one, and 23 is the last
    // piece of the second.
    EXPECT_EQ(spawns.size(), 6u * 2 + 2u * 6);
    std::vector<uint32_t> bursts;
    // Leaves out the spawn calls made inside the bursts, so what remains is the eight calls of the
    // set itself, 0x16 bytes apart.
    for (const fixture::Call& c : rec.calls())
        if (c.target != kEffectSpawn) bursts.push_back(c.ret);
    EXPECT_EQ(bursts,
              (std::vector<uint32_t>{0x034A9E, 0x034AB4, 0x034ACA, 0x034AE0, 0x034AF6, 0x034B0C, 0x034B22, 0x034B38}));
    EXPECT_EQ(spawns[0].b(11), 0x40);
    EXPECT_EQ(spawns[0].l(4), 0x00000700u);
    EXPECT_EQ(spawns[2].b(11), 0xC8);
    EXPECT_EQ(spawns[2].l(4), 0xFFFFFA00u);
    EXPECT_EQ(spawns[12].b(11), 0x60);
    EXPECT_EQ(spawns[23].b(11), 0xA0);
    for (const Spawn& s : spawns) EXPECT_EQ(s.l(12), 0x30FF2101u);
}

TEST_F(EffectBursts, LoneJumpEntriesContinueInTheirTargets) {
    for (uint32_t a :
         {0x01F9BAu, 0x0277C4u, 0x0280BAu, 0x02846Cu, 0x028776u, 0x0291B0u, 0x029294u, 0x029312u, 0x02936Eu, 0x029456u,
          0x0294D8u, 0x029546u, 0x0295E4u, 0x029684u, 0x0368A4u, 0x036922u, 0x036982u}) {
        spawns.clear();
        // The entry address doubles as a marker in D2. Finding it unchanged at the spawner shows
        // that the entry goes straight there without loading a position first.
        m68k_regs.d[2] = a;
        ASSERT_TRUE(run_at(a));
        ASSERT_EQ(spawns.size(), 1u) << std::hex << a;
        EXPECT_EQ(spawns[0].d2, a);
    }
    // The one after the type-0x18 preset allocates an attached object.
    m68k_regs.d[0] = 0;
    m68k_regs.d[1] = kPart;
    m68k_regs.d[2] = 0;
    ASSERT_TRUE(run_at(0x01FA5C));
    EXPECT_EQ(ram16(game::ram_attached_pool), 0x8000);
    EXPECT_EQ(ram32(game::ram_attached_pool + 16), kPart);
}

}  // namespace
