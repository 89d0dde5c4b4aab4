// Part templates copied into part records, and the approximate distances
// to a point and to the players.
#include "game/library/part_templates.routines.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;

// Runs the routines that copy part templates from ROM into 32-byte part records, and those that
// measure how far an object is from a point, from one player or from the nearer player. Each test
// pokes its tables and records, loads the registers the routine reads, takes a snapshot, runs the
// routine and compares the results. The routines find the object through A6, so it must point at
// kParts before a run. expect_kept lists the registers a routine may change and holds it to the
// rest.
constexpr uint32_t kTemplate = 0x072000;
constexpr uint32_t kParts = 0x104800;

class PartTemplates : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
    }
    // The state word lies at +0, the positions on axes A and B at +2 and +4. State 0x8000 counts
    // as an active player here; 0x0100 and 0 do not.
    void player(uint32_t record, uint16_t state, uint16_t a, uint16_t b) { poke_words(record, {state, a, b}); }
    // Uses the same three-word layout as a player record. Tests that call fill_registers
    // afterwards load A6 again, so the pointer set here need not survive the fill.
    void object_at(uint16_t a, uint16_t b) {
        poke_words(kParts, {0x8000, a, b});
        m68k_regs.a[6] = kParts;
    }
};

TEST_F(PartTemplates, LongAndShortEntriesFillOneRecordEachAndKeepPositions) {
    // A long entry takes 28 bytes: header, twelve words and a last word. A short one takes 16:
    // header, four words and three single words that go to scattered places in the record.
    std::vector<uint16_t> t = {0xC123};                         // long header
    for (uint16_t i = 0; i < 12; ++i) t.push_back(0x1000 + i);  // +6..+29
    t.push_back(0x1F1F);                                        // +30
    t.push_back(0x2345);                                        // short header
    for (uint16_t i = 0; i < 4; ++i) t.push_back(0x2000 + i);   // +6..+13
    t.push_back(0x2E2E);                                        // +14
    t.push_back(0x2C2C);                                        // +28
    t.push_back(0x2D2D);                                        // +30
    rom_words(kTemplate, t);
    // Covers three records of 32 bytes. No template word is 0x9999, so a word the copy leaves
    // alone can be told from one it writes or clears.
    for (uint32_t a = kParts; a < kParts + 96; a += 2) poke16(a, 0x9999);
    const uint32_t task = game::task::record(6);
    // The word at +4 is the number of parts less one, so 1 asks for two records.
    poke16(task + 4, 1);
    fill_registers();
    m68k_regs.a[0] = kTemplate;
    m68k_regs.a[5] = task;
    m68k_regs.a[6] = kParts;
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::copy_part_templates));
    std::vector<uint16_t> first = {0xC123, 0x9999, 0x9999};
    for (uint16_t i = 0; i < 12; ++i) first.push_back(0x1000 + i);
    first.push_back(0x1F1F);
    // The short entry's header gains bit 15, so 0x2345 is stored as 0xA345. Words +16 to +26 have
    // no source in the template and must be cleared, while the position at +2 and +4 stays as it
    // was.
    std::vector<uint16_t> second = {
        0x2345 | 0x8000, 0x9999, 0x9999, 0x2000, 0x2001, 0x2002, 0x2003, 0x2E2E, 0, 0, 0, 0, 0, 0, 0x2C2C, 0x2D2D};
    for (uint32_t i = 0; i < 16; ++i) {
        EXPECT_EQ(ram16(kParts + 2 * i), first[i]) << "long entry word " << i;
        EXPECT_EQ(ram16(kParts + 32 + 2 * i), second[i]) << "short entry word " << i;
    }
    EXPECT_EQ(ram16(kParts + 64), 0x9999) << "the third record is not touched";
    EXPECT_EQ(m68k_regs.a[0], kTemplate + 28 + 16);
    EXPECT_EQ(m68k_regs.a[1], kParts + 64);
    // The count runs 1, 0, 0xFFFF, so the low word ends at -1 after two records.
    EXPECT_EQ(m68k_regs.d[7] & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(m68k_regs.d[0], 0u) << "a short entry was copied";
    expect_kept(before, {a0, a1, d0, d7});
}

// For differences of 0x300 and 0x100 the result is 0x300 + 0x100 / 2 = 0x380, and D1 is left with
// the half, 0x80. A difference of 0x8000 has no positive counterpart in 16 bits, so D0 has to be
// read as unsigned.
TEST_F(PartTemplates, DistanceIsTheLargerPlusHalfTheSmaller) {
    struct Case {
        uint16_t oa, ob, pa, pb;
        uint16_t distance, half;
    };
    const Case cases[] = {
        {0x1300, 0x1100, 0x1000, 0x1000, 0x0380, 0x0080},  // 0x300 and 0x100
        {0x1000, 0x1000, 0x1300, 0x1100, 0x0380, 0x0080},  // the same, negative differences
        {0x1000, 0x1000, 0x1100, 0x1300, 0x0380, 0x0080},  // larger on axis B
        {0x1200, 0x1200, 0x1000, 0x1000, 0x0300, 0x0100},  // equal differences of 0x200
        {0x8000, 0x1000, 0x0000, 0x1000, 0x8000, 0x0000},  // 0x8000 stays 0x8000
    };
    for (const Case& c : cases) {
        object_at(c.oa, c.ob);
        fill_registers();
        m68k_regs.a[6] = kParts;
        // The 0xABCD high words must neither disturb the result nor be lost, as D2 and D3 are not
        // among the registers allowed to change.
        m68k_regs.d[2] = 0xABCD0000u | c.pa;
        m68k_regs.d[3] = 0xABCD0000u | c.pb;
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(&game::distance_to_point));
        EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, c.distance) << std::hex << c.oa << " " << c.ob;
        EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, c.half) << std::hex << c.oa << " " << c.ob;
        expect_kept(before, {d0, d1});
    }
}

TEST_F(PartTemplates, DistanceComparesTheDifferencesAsWords) {
    // A negative position leaves 0xFFFF in the high word of its difference,
    // so comparing whole registers would order the axes the other way round.
    // Which register ends where shows in the high words of D0 and D1.
    struct Case {
        uint16_t oa, ob, pa, pb;
        uint32_t d0, d1;
    };
    // On a tie axis A's difference ends in D0 and B's in D1. The last row shows it: A is the
    // negative axis, and its 0xFFFF turns up in D0 as 0xFFFF0300.
    const Case cases[] = {
        {0xF000, 0x1000, 0xF100, 0x1300, 0x00000380, 0xFFFF0080},  // 0x100 and 0x300: B larger
        {0x1000, 0xF000, 0x1300, 0xF100, 0x00000380, 0xFFFF0080},  // 0x300 and 0x100: A larger
        {0x1000, 0xF000, 0x1200, 0xF200, 0x00000300, 0xFFFF0100},  // equal 0x200: exchanged
        {0xF000, 0x1000, 0xF200, 0x1200, 0xFFFF0300, 0x00000100},  // equal, the other signs
    };
    for (const Case& c : cases) {
        object_at(c.oa, c.ob);
        fill_registers();
        m68k_regs.a[6] = kParts;
        m68k_regs.d[2] = c.pa;
        m68k_regs.d[3] = c.pb;
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(&game::distance_to_point));
        EXPECT_EQ(m68k_regs.d[0], c.d0) << std::hex << c.oa << " " << c.ob;
        EXPECT_EQ(m68k_regs.d[1], c.d1) << std::hex << c.oa << " " << c.ob;
        expect_kept(before, {d0, d1});
    }
}

TEST_F(PartTemplates, PlayerDistanceOfAnInactivePlayerIsTheMaximum) {
    object_at(0x1000, 0x1000);
    // The player stands exactly on the object, where a measured distance would be 0, so 0x7FFF can
    // only come from the state test.
    player(game::ram_player1, 0x0100, 0x1000, 0x1000);  // present but not active
    m68k_regs.a[0] = game::ram_player1;
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::player_distance));
    EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, 0x7FFFu);
    expect_kept(before, {d0});

    // A0 and A6 still hold their pointers from the first run. The differences are 0x400 and 0x200,
    // which gives 0x400 + 0x100.
    player(game::ram_player1, 0x8000, 0x1400, 0x0E00);
    ASSERT_TRUE(run_routine(&game::player_distance));
    EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, 0x0400u + 0x0100);
    EXPECT_EQ(m68k_regs.d[2], 0x1400u);
    EXPECT_EQ(m68k_regs.d[3], 0x0E00u);
}

// D0 gets the smaller of the two distances and D1 player 1's own, with 0x7FFF standing for a
// player who is not active. The limit for the stage number is left in D4, and the flags tell the
// caller how D0 compares with it.
TEST_F(PartTemplates, NearestPlayerDistanceAndTheStageLimit) {
    const uint16_t limits[7] = {0x0100, 0x0200, 0x0300, 0x0400, 0x0500, 0x0600, 0x7FFF};
    for (uint32_t i = 0; i < 7; ++i) rom_word(game::rom_nearest_distance_limits + 2 * i, limits[i]);
    struct Case {
        uint16_t p1_state, p2_state;
        uint16_t stage_number;
        uint16_t nearest, d1;
        uint8_t cz;  // expected C and Z of the limit test
    };
    // Player 1 is 0x280 away, player 2 0x180.
    const Case cases[] = {
        {0x8000, 0x8000, 1, 0x0180, 0x0280, C},  // 0x180 < 0x200
        {0x8000, 0x0000, 1, 0x0280, 0x0280, 0},  // only player 1
        {0x0000, 0x8000, 0, 0x0180, 0x7FFF, 0},  // only player 2: D1 = 0x7FFF
        {0x0000, 0x0000, 6, 0x7FFF, 0x7FFF, Z},  // none: equal to a limit of 0x7FFF, no carry
        {0x0000, 0x0000, 5, 0x7FFF, 0x7FFF, 0}, {0x8000, 0x0000, 5, 0x0280, 0x0280, C},
    };
    for (const Case& c : cases) {
        object_at(0x1000, 0x1000);
        player(game::ram_player1, c.p1_state, 0x1280, 0x1000);
        player(game::ram_player2, c.p2_state, 0x1000, 0x0E80);
        poke16(game::ram_stage_number, c.stage_number);
        fill_registers();
        m68k_regs.a[6] = kParts;
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(&game::nearest_player_distance_limit));
        EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, c.nearest) << c.p1_state << " " << c.p2_state;
        EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, c.d1);
        EXPECT_EQ(m68k_regs.d[4] & 0xFFFF, limits[c.stage_number]);
        // Carry means nearer than the limit. Equality sets Z without carry, so with a limit of
        // 0x7FFF even two inactive players do not count as near.
        EXPECT_EQ(flags() & (Z | C), c.cz) << c.p1_state << " " << c.p2_state << " stage " << c.stage_number;
        EXPECT_EQ(m68k_regs.a[0], game::ram_player2);
        expect_high_kept(before, d4);
        expect_kept(before, {d0, d1, d2, d3, d4, a0});
    }
}

}  // namespace
