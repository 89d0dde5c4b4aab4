// The object-type dispatcher's first and later frames, part-record
// allocation from the three pools, release and collection, and the choice
// of the target player.
#include "game/library/object_types.routines.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;

// The word holds the number of parts minus one, and the init code starts right behind it, hence
// kInit at + 2.
constexpr uint32_t kCountWord = 0x00C700;  // type 3: three parts
constexpr uint32_t kInit = kCountWord + 2;
constexpr uint32_t kPerFrame = 0x00C800;
// Even, so player 1 is the first choice as target; the parity rule is covered in
// LinkPlayerByTheSlotsParityAndThePlayersPresence.
constexpr uint32_t kSlot = 12;

// What the stand-ins saw.
struct Seen {
    // The members without an initializer still become zero, because the tests reset the struct
    // with Seen{}.
    int calls = 0;
    uint32_t d0, d1, d7, a0, a1, a5, a6;
    uint16_t task_word0;
};
Seen init_seen, frame_seen;
bool init_deletes = false;

void record(Seen& s) {
    s.calls++;
    s.d0 = m68k_regs.d[0];
    s.d1 = m68k_regs.d[1];
    s.d7 = m68k_regs.d[7];
    s.a0 = m68k_regs.a[0];
    s.a1 = m68k_regs.a[1];
    s.a5 = m68k_regs.a[5];
    s.a6 = m68k_regs.a[6];
    s.task_word0 = m68k_read16(m68k_regs.a[5]);
}
// Takes the place of a type's init routine: it notes what it was given, then either returns or
// ends its own object.
void init_stand_in() {
    record(init_seen);
    if (init_deletes) {
        // There is no k68::rts() on this path, because object_delete() is entered as a jump and
        // its own return serves for both.
        game::object_delete();  // the init ends its object by jumping there
        return;
    }
    k68::rts();
}
void frame_stand_in() {
    record(frame_seen);
    k68::rts();
}

class ObjectTypes : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
        init_seen = Seen{};
        frame_seen = Seen{};
        init_deletes = false;
        // A table entry is 8 bytes: a long pointing at the count word, then a long pointing at the
        // per-frame routine. Type 3 therefore starts at 24, the value seen in D7 and D1.
        rom_long(game::rom_object_type_table + 3 * 8, kCountWord);
        rom_long(game::rom_object_type_table + 3 * 8 + 4, kPerFrame);
        rom_word(kCountWord, 2);
        stand_in(kInit, &init_stand_in);
        stand_in(kPerFrame, &frame_stand_in);
        poke16(game::ram_player1, 0x8000);
        poke16(game::ram_player2, 0x8000);
        poke16(game::ram_pan_offset, 0x0300);
        poke16(game::ram_pan_step, 0x0040);
    }
    uint32_t task() const { return game::task::record(kSlot); }
    // Writes a slot as it stands before its first dispatch: in use with its number in the low bits
    // (0x800C), the started bit in byte +2 clear, the type at +12 and the creation flags at +13.
    // Word +62 gets 0xFFFF so that its clearing can be seen.
    void new_task(uint8_t type, uint8_t flags) {
        poke16(task(), 0x8000 | kSlot);
        poke16(task() + 2, 0);
        poke8(task() + 12, type);
        poke8(task() + 13, flags);
        poke16(task() + 62, 0xFFFF);
        m68k_regs.a[5] = task();
    }
    // Records are 32 bytes. The first byte tells their state: 0x80 in use, 0x01 released but not
    // yet collected, 0 free.
    static uint32_t pool_a(uint32_t i) { return game::ram_part_pool_a + 32 * i; }
    static uint32_t pool_b(uint32_t i) { return game::ram_part_pool_b + 32 * i; }
};

// The dispatcher finds three records in a row, stores their count minus one at +4 and the first
// address at +6, picks the target player, and enters the init. The position words of records 1 to
// 3 are preset so that an unwanted pan would show.
TEST_F(ObjectTypes, FirstFrameAllocatesPartsAndRunsTheInit) {
    poke8(pool_a(0), 0x80);  // in use: the run starts at record 1
    for (uint32_t i = 1; i < 4; ++i) poke16(pool_a(i) + 4, 0x2000);
    new_task(3, 0x00);
    ASSERT_TRUE(run_routine(&game::object_type_dispatch));
    ASSERT_EQ(init_seen.calls, 1);
    EXPECT_EQ(frame_seen.calls, 0) << "no per-frame step on the first frame";
    // Bit 0 of byte +2 marks the object as started; it is what sends the next dispatch to the
    // per-frame routine.
    EXPECT_EQ(ram8(task() + 2) & 1, 1);
    EXPECT_EQ(ram16(task() + 4), 2);
    EXPECT_EQ(ram32(task() + 6), pool_a(1));
    EXPECT_EQ(ram8(task() + 3), 0) << "an even slot targets player 1";
    EXPECT_EQ(ram16(task() + 62), 0);
    for (uint32_t i = 1; i < 4; ++i) EXPECT_EQ(ram16(pool_a(i)), 0x8000) << i;
    // The record behind the run stays free, so exactly three were taken.
    EXPECT_EQ(ram16(pool_a(4)), 0);
    // The init's registers.
    EXPECT_EQ(init_seen.a5, task());
    EXPECT_EQ(init_seen.a6, pool_a(1));
    EXPECT_EQ(init_seen.a1, kInit);
    EXPECT_EQ(init_seen.d0, 0u) << "the target player, whole long";
    EXPECT_EQ(init_seen.d1 & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(init_seen.d7, 3u * 8);
    EXPECT_EQ(init_seen.a0, game::ram_player1) << "left by the target-player choice";
    EXPECT_EQ(ram16(pool_a(1) + 4), 0x2000) << "no pan offset without byte +13 bit 0";
}

// Bit 0 of the creation flags asks for the offset, and bit 2 or bit 6 cancels it. With 0x01 the
// first part goes from 0x2000 to 0x2000 - 0x0300 = 0x1D00.
TEST_F(ObjectTypes, PanOffsetAfterTheInitOnlyForPanRelativeObjects) {
    const struct {
        uint8_t flags;
        bool shifted;
    } cases[] = {{0x01, true}, {0x05, false}, {0x41, false}, {0x00, false}};
    for (const auto& c : cases) {
        // Frees the records taken in the previous case, so the run starts at record 0 again.
        for (uint32_t i = 0; i < 4; ++i) poke16(pool_a(i), 0);
        poke16(pool_a(0) + 4, 0x2000);
        new_task(3, c.flags);
        ASSERT_TRUE(run_routine(&game::object_type_dispatch));
        EXPECT_EQ(ram16(pool_a(0) + 4), c.shifted ? 0x2000 - 0x0300 : 0x2000) << int(c.flags);
        EXPECT_EQ(ram16(pool_a(1) + 4), 0) << "only the first part";
    }
}

// Here bit 0 of the flags has no effect: the first part moves by the pan step, from 0x1000 to
// 0x0FC0, unless bit 2 or bit 6 is set.
TEST_F(ObjectTypes, LaterFramesPanAndJumpToThePerFrameRoutine) {
    const struct {
        uint8_t flags;
        bool panned;
    } cases[] = {{0x00, true}, {0x01, true}, {0x04, false}, {0x40, false}, {0x44, false}};
    for (const auto& c : cases) {
        frame_seen = Seen{};
        new_task(3, c.flags);
        // Marks the object as started, so no parts are allocated and the init is not entered; the
        // part pointer is therefore supplied by hand.
        poke8(task() + 2, 0x01);
        poke32(task() + 6, pool_a(5));
        poke16(pool_a(5) + 4, 0x1000);
        poke16(pool_a(6) + 4, 0x1000);
        fill_registers();
        m68k_regs.a[5] = task();
        ASSERT_TRUE(run_routine(&game::object_type_dispatch));
        ASSERT_EQ(frame_seen.calls, 1);
        EXPECT_EQ(init_seen.calls, 0);
        EXPECT_EQ(ram16(pool_a(5) + 4), c.panned ? 0x1000 - 0x40 : 0x1000) << int(c.flags);
        EXPECT_EQ(ram16(pool_a(6) + 4), 0x1000);
        // D0 is the pan step after a pan and the masked flag bits otherwise. For flags 0x40 both
        // would read 0x40, so the position check above is what settles that case.
        EXPECT_EQ(frame_seen.d0, c.panned ? 0x40u : (c.flags & 0x44u));
        EXPECT_EQ(frame_seen.d1, 3u * 8);
        EXPECT_EQ(frame_seen.a0, game::rom_object_type_table);
        EXPECT_EQ(frame_seen.a1, kPerFrame);
        EXPECT_EQ(frame_seen.a6, pool_a(5));
    }
}

// Two ways to fail with the same end: the task word becomes 0 and the init is not called.
TEST_F(ObjectTypes, TypeZeroOrNoRoomFreesTheSlotSilently) {
    new_task(0, 0x00);
    ASSERT_TRUE(run_routine(&game::object_type_dispatch));
    EXPECT_EQ(ram16(task()), 0);
    EXPECT_EQ(ram16(pool_a(0)), 0) << "no parts taken";

    // Pool B full of released records: nothing to take.
    for (uint32_t i = 0; i < 34; ++i) poke8(pool_b(i), 0x01);
    new_task(3, 0x20);
    ASSERT_TRUE(run_routine(&game::object_type_dispatch));
    EXPECT_EQ(ram16(task()), 0);
    EXPECT_EQ(init_seen.calls, 0);
}

// Flag 0x01 would shift the first part by 0x0300 after the init. Once the object is gone its
// records are merely waiting for collection, so the position has to stay at 0x2000.
TEST_F(ObjectTypes, AnInitThatDeletesItsObjectGetsNoPan) {
    init_deletes = true;
    poke16(pool_a(0) + 4, 0x2000);
    new_task(3, 0x01);
    ASSERT_TRUE(run_routine(&game::object_type_dispatch));
    EXPECT_EQ(init_seen.calls, 1);
    EXPECT_EQ(ram16(task()), 0);
    EXPECT_EQ(ram16(pool_a(0) + 4), 0x2000);
    for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(ram8(pool_a(i)), 1) << "released";
}

// Bit 5 or bit 7 leads to pool B, and bit 7 together with bit 2 to the gauge record. Bit 2 without
// bit 7 changes nothing, as 0x04 and 0x24 show.
TEST_F(ObjectTypes, AllocChoosesThePoolByTheCreationFlags) {
    const struct {
        uint8_t flags;
        uint32_t first;
    } cases[] = {
        {0x00, game::ram_part_pool_a}, {0x04, game::ram_part_pool_a}, {0x20, game::ram_part_pool_b},
        {0x24, game::ram_part_pool_b}, {0x80, game::ram_part_pool_b}, {0xA0, game::ram_part_pool_b},
        {0x84, game::ram_enemy_gauge}, {0xA4, game::ram_enemy_gauge},
    };
    for (const auto& c : cases) {
        // 114 is 80 + 34, the sizes of pools A and B, cleared in one run from the start of pool A.
        for (uint32_t i = 0; i < 114; ++i) poke16(pool_a(i), 0);
        poke16(game::ram_enemy_gauge, 0);
        fill_registers();
        new_task(3, c.flags);
        // The low word is the wanted number minus one. It ends at 0xFFFF after the count has run
        // out, while the upper half 0x1234 has to survive.
        m68k_regs.d[0] = 0x12340000;  // one record
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(&game::part_records_alloc));
        EXPECT_FALSE(m68k_regs.c) << int(c.flags);
        EXPECT_EQ(m68k_regs.a[6], c.first) << int(c.flags);
        EXPECT_EQ(ram16(c.first), 0x8000);
        EXPECT_EQ(m68k_regs.d[0], 0x1234FFFFu);
        EXPECT_EQ(flags() & (N | Z | V | C), N);
        expect_kept(before, {d0, d1, d2, a6});
        expect_high_kept(before, d1);
    }
}

// A record that is not free ends the current run, and the search starts again behind it. With
// record 2 released and three wanted, records 0 and 1 are too few, so the run begins at 3. The
// request 80 means 81 records, one more than the pool has.
TEST_F(ObjectTypes, AllocFindsTheFirstRunOfFreeRecords) {
    struct Case {
        const char* name;
        std::vector<uint32_t> busy;  // pool A records not free (0x80 in use, 0x01 released)
        uint16_t wanted_minus_1;
        bool found;
        uint32_t first;
    };
    std::vector<uint32_t> first79;
    for (uint32_t i = 0; i < 79; ++i) first79.push_back(i);
    std::vector<uint32_t> first77(first79.begin(), first79.begin() + 77);
    const Case cases[] = {
        {"the 80th record", first79, 0, true, 79},
        {"restart behind a released record", {2}, 2, true, 3},
        {"a run ending at the pool's last record", first77, 2, true, 77},
        {"more than the pool holds", {}, 80, false, 0},
        {"no gap wide enough", {1, 3, 5}, 79, false, 0},
    };
    for (const Case& c : cases) {
        for (uint32_t i = 0; i < 114; ++i) poke16(pool_a(i), 0);
        // Record 2 is marked released and the others in use, so both states are tested as
        // obstacles.
        for (uint32_t i : c.busy) poke8(pool_a(i), i == 2 ? 0x01 : 0x80);
        new_task(3, 0x00);
        m68k_regs.d[0] = c.wanted_minus_1;
        fixture::BusRecorder recorder;
        ASSERT_TRUE(run_routine(&game::part_records_alloc)) << c.name;
        EXPECT_EQ(!m68k_regs.c, c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(m68k_regs.a[6], pool_a(c.first)) << c.name;
            for (uint32_t i = c.first; i <= c.first + c.wanted_minus_1; ++i)
                EXPECT_EQ(ram16(pool_a(i)), 0x8000) << c.name;
        } else {
            // Carry reports failure to the caller. Nothing may have been written by then, or a
            // failed search would leave records claimed without an owner.
            EXPECT_EQ(flags() & (X | N | Z | V | C), X | N | C) << c.name;
            EXPECT_EQ(m68k_regs.a[6], pool_a(80)) << c.name << ": past the pool";
            EXPECT_TRUE(writes_outside_stack(recorder).empty()) << c.name;
        }
    }
}

// Release and collection are separate steps. Deleting sets the first byte of a part to 1, which
// still blocks allocation; collecting clears the word, and the records can be taken again. Records
// 10 to 12 go through the whole cycle.
TEST_F(ObjectTypes, DeleteReleasesThePartsAndCollectFreesThemNextFrame) {
    new_task(3, 0x00);
    poke16(task() + 4, 2);
    poke32(task() + 6, pool_a(10));
    for (uint32_t i = 10; i < 13; ++i) poke_words(pool_a(i), {0x8040, 0x1111, 0x2222});
    poke16(pool_a(13), 0x8000);
    fill_registers();
    m68k_regs.a[5] = task();
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::object_delete));
    EXPECT_EQ(ram16(task()), 0);
    for (uint32_t i = 10; i < 13; ++i) {
        EXPECT_EQ(ram8(pool_a(i)), 1);
        EXPECT_EQ(ram8(pool_a(i) + 1), 0x40) << "the other bytes are left";
        EXPECT_EQ(ram16(pool_a(i) + 2), 0x1111);
    }
    EXPECT_EQ(ram16(pool_a(13)), 0x8000);
    EXPECT_EQ(m68k_regs.a[6], pool_a(13));
    EXPECT_EQ(m68k_regs.d[0], 1u);
    EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, 0xFFFFu);
    expect_kept(before, {a6, d0, d1});

    // Released records are not taken before the collection.
    for (uint32_t i = 0; i < 80; ++i)
        if (i < 10 || i > 12) poke16(pool_a(i), 0x8000);
    new_task(3, 0x00);
    m68k_regs.d[0] = 0;
    ASSERT_TRUE(run_routine(&game::part_records_alloc));
    EXPECT_TRUE(m68k_regs.c);

    // 0x7F shows that a clear bit 7 is enough for collection; the byte does not have to be 1.
    poke8(pool_b(33), 0x7F);
    poke8(game::ram_enemy_gauge, 0x01);
    poke8(game::ram_enemy_gauge + 32 * 2, 0x01);
    fill_registers();
    // Taken again because the registers were refilled; the earlier snapshot belongs to the delete.
    before = snapshot();
    ASSERT_TRUE(run_routine(&game::part_records_collect));
    for (uint32_t i = 10; i < 13; ++i) EXPECT_EQ(ram16(pool_a(i)), 0) << "the whole word is cleared";
    EXPECT_EQ(ram16(pool_a(0)), 0x8000) << "in use stays";
    EXPECT_EQ(ram16(pool_b(33)), 0);
    EXPECT_EQ(ram8(game::ram_enemy_gauge), 1) << "the gauge record is not collected";
    EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(m68k_regs.d[1], 0u);
    expect_kept(before, {a0, d0, d1});

    // Asks for three records while the rest of pool A is in use, so success at record 10 proves
    // that the collection freed exactly the run needed.
    new_task(3, 0x00);
    m68k_regs.d[0] = 2;
    ASSERT_TRUE(run_routine(&game::part_records_alloc));
    EXPECT_FALSE(m68k_regs.c);
    EXPECT_EQ(m68k_regs.a[6], pool_a(10));
}

// The release goes by the count in the task, not by the three parts in the type's count word, so
// record 21 has to stay in use.
TEST_F(ObjectTypes, DeleteOfAnObjectCutToOnePart) {
    new_task(3, 0x00);
    poke16(task() + 4, 0);
    poke32(task() + 6, pool_a(20));
    poke16(pool_a(20), 0x8000);
    poke16(pool_a(21), 0x8000);
    ASSERT_TRUE(run_routine(&game::object_delete));
    EXPECT_EQ(ram8(pool_a(20)), 1);
    EXPECT_EQ(ram16(pool_a(21)), 0x8000);
}

// An even slot tests player 1, an odd slot player 2. A zero first word passes the choice to the
// other player without testing that one, so slot 12 with both absent gets player 2.
TEST_F(ObjectTypes, LinkPlayerByTheSlotsParityAndThePlayersPresence) {
    struct Case {
        uint32_t slot;
        uint16_t p1, p2;
        uint8_t target;
    };
    const Case cases[] = {
        {12, 0x8000, 0x8000, 0}, {13, 0x8000, 0x8000, 1},  // both active
        {12, 0x0000, 0x8000, 1}, {13, 0x8000, 0x0000, 0},  // the other one takes over
        {12, 0x0100, 0x8000, 0}, {13, 0x8000, 0x0100, 1},  // present but not active: kept
        {12, 0x0000, 0x0000, 1}, {13, 0x0000, 0x0000, 0},  // both absent: the other one anyway
    };
    for (const Case& c : cases) {
        poke16(game::ram_player1, c.p1);
        poke16(game::ram_player2, c.p2);
        uint32_t t = game::task::record(c.slot);
        poke16(t, 0x8000 | c.slot);
        // A value that is neither 0 nor 1, so a missing store would be noticed.
        poke8(t + 3, 0xEE);
        fill_registers();
        m68k_regs.a[5] = t;
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(&game::object_link_player));
        EXPECT_EQ(m68k_regs.d[0], c.target) << c.slot << " " << c.p1 << " " << c.p2;
        EXPECT_EQ(ram8(t + 3), c.target);
        // A0 stays on the record that was tested, even when the other player was chosen.
        EXPECT_EQ(m68k_regs.a[0], (c.slot & 1) ? game::ram_player2 : game::ram_player1) << "the record tested";
        expect_kept(before, {d0, a0});
    }
}

}  // namespace
