// The per-player collision pass: the ship against bullets, parts and the
// item pool, the shots against parts, the offset list and the beams.
#include "game/player/collision_pass.routines.h"
#include "tests/game/player/player_fixture.h"
#include "tests/support/records.h"

namespace {

using namespace player_test;
namespace ship = game::ship;

// Player 1's shots, offset list and beam records; pass() hands them over in A0, A2 and A3.
constexpr uint32_t kShots = game::ram_shots_a1;
constexpr uint32_t kOffsets = game::ram_player_offsets;
constexpr uint32_t kPairs = game::ram_player_pairs;

// Sets a ship among bullets, parts, items and shots, runs the collision pass and reads the outcome
// back from the records. A hit sets 0x10 in the first byte of the ship and the bullet, while parts
// and items get the bit held in ram_collision_player_bit. Positions are two words at +2 and +4,
// and boxes reach out from them by four separate extents.
class CollisionPass : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Player 1 at (0x2000, 0x2000) with a box of 0x100 each way.
        set16(p, 0x8000);
        set16(p + ship::pos_a, 0x2000);
        set16(p + ship::pos_b, 0x2000);
        // The four extents make the ship cover 0x1F00 to 0x2100 on both axes, the limits that the
        // bullet rows probe.
        for (uint32_t k = 0; k < 4; ++k) set16(p + ship::box_plus_a + 2 * k, 0x100);
        set16(game::ram_collision_player_bit, 0x1000);
        // Every bullet record parked far away.
        for (uint32_t i = 0; i < 300; ++i) set16(bullet(i) + 2, 0xFFFF);
    }
    // Record sizes differ: 64 bytes for a bullet, 32 for a part and 48 for a shot.
    static uint32_t bullet(uint32_t i) { return game::ram_bullet_table + 64 * i; }
    static uint32_t part(uint32_t i) { return game::ram_part_pool_a + 32 * i; }
    static uint32_t shot(uint32_t i) { return kShots + 48 * i; }
    void put_bullet(uint32_t i, uint16_t a, uint16_t b, uint8_t state = 0x80) {
        set8(bullet(i), state);
        set16(bullet(i) + 2, a);
        set16(bullet(i) + 4, b);
    }
    // The extents sit at +0x10 to +0x16 and the signed hit points at +0x18. Choosing a position
    // away from the ship keeps the body test out of a shot test.
    void put_part(uint32_t i, uint16_t state, uint16_t a, uint16_t b, int16_t hp, uint16_t ext = 0x100) {
        set16(part(i), state);
        set16(part(i) + 2, a);
        set16(part(i) + 4, b);
        for (uint32_t k = 0; k < 4; ++k) set16(part(i) + 0x10 + 2 * k, ext);
        set16(part(i) + 0x18, static_cast<uint16_t>(hp));
    }
    // Same layout as a part, except that the word at +0x18 is the damage the shot deals. It is
    // signed, and the rows below also use negative values.
    void put_shot(uint32_t i, uint16_t state, uint16_t a, uint16_t b, int16_t damage) {
        set16(shot(i), state);
        set16(shot(i) + 2, a);
        set16(shot(i) + 4, b);
        for (uint32_t k = 0; k < 4; ++k) set16(shot(i) + 0x10 + 2 * k, 0x80);
        set16(shot(i) + 0x18, static_cast<uint16_t>(damage));
    }
    // Loads the four address registers anew for each run, so a test may call it twice in a row.
    bool pass() {
        m68k_regs.a[4] = p;
        m68k_regs.a[0] = kShots;
        m68k_regs.a[2] = kOffsets;
        m68k_regs.a[3] = kPairs;
        return run_routine(&game::player_collision);
    }
    uint32_t p = game::ram_player1;
};

// A bullet is tested as a point against the ship's box, edges included: 0x2100 hits, 0x2101
// misses. Bits 0, 3, 4 and 6 of the state byte each make it pass through, while bit 7 is not
// consulted.
TEST_F(CollisionPass, BulletsAgainstTheShip) {
    struct Row {
        const char* what;
        uint16_t a, b;
        uint8_t state;
        bool hit;
    };
    const Row rows[] = {
        {"upper A edge", 0x2100, 0x2000, 0x80, true},
        {"lower A edge", 0x1F00, 0x2000, 0x80, true},
        {"upper B edge", 0x2000, 0x2100, 0x80, true},
        {"lower B edge", 0x2000, 0x1F00, 0x80, true},
        {"past A", 0x2101, 0x2000, 0x80, false},
        {"past B", 0x2000, 0x1EFF, 0x80, false},
        {"cancelled", 0x2000, 0x2000, 0xC0, false},
        {"bit 0", 0x2000, 0x2000, 0x81, false},
        {"bit 3", 0x2000, 0x2000, 0x88, false},
        {"bit 4", 0x2000, 0x2000, 0x90, false},
        {"not live still hits", 0x2000, 0x2000, 0x00, true},
    };
    for (const Row& row : rows) {
        // Each row needs a clean start, or the hit bit left by the row before would count as its
        // result.
        fresh_machine();
        put_bullet(3, row.a, row.b, row.state);
        m68k_regs.a[4] = p;
        ASSERT_TRUE(run_routine(&game::player_bullet_collision));
        EXPECT_EQ((ram8(p) & 0x10) != 0, row.hit) << row.what;
        // Bit 4 is both a reason to skip a bullet and the mark of a hit, so the row that starts
        // with it set still shows it without any hit.
        EXPECT_EQ((ram8(bullet(3)) & 0x10) != 0, row.hit || (row.state & 0x10) != 0) << row.what;
    }
}

// The scan ends at the first hit. Bullet 5 is skipped, bullet 9 is marked, and bullet 12 stays
// unmarked although it lies inside the box too.
TEST_F(CollisionPass, OnlyTheFirstBulletInTableOrderHitsAndSkippedOnesLetTheNextThrough) {
    put_bullet(5, 0x2000, 0x2000, 0xC0);  // cancelled: passes through
    put_bullet(9, 0x2010, 0x2000);
    put_bullet(12, 0x2020, 0x2000);
    ASSERT_TRUE(pass());
    EXPECT_EQ(ram8(bullet(9)) & 0x10, 0x10);
    EXPECT_EQ(ram8(bullet(12)) & 0x10, 0);
    EXPECT_EQ(ram8(p) & 0x10, 0x10);
}

TEST_F(CollisionPass, BigTableFlagScansThreeHundredBullets) {
    // Index 250 lies beyond the default 200 records and inside the 300 scanned when the flag is
    // set.
    put_bullet(250, 0x2000, 0x2000);
    ASSERT_TRUE(pass());
    EXPECT_EQ(ram8(p) & 0x10, 0) << "200 records by default";
    set16(game::ram_big_table_flag, 1);
    ASSERT_TRUE(pass());
    EXPECT_EQ(ram8(p) & 0x10, 0x10);
}

// Bit 14 of a part's state makes it hurt the ship. The first such part loses one hit point, gains
// 0x1000 and ends the part scan; the items are still tested after that.
TEST_F(CollisionPass, BodyAgainstPartsAndItems) {
    put_part(0, 0x8000, 0x2000, 0x2000, 5);       // overlaps, does not hurt
    put_part(1, 0xC000, 0x2000, 0x2000, 5);       // hurts: one hit point
    put_part(2, 0xC000, 0x2000, 0x2000, 5);       // a second one is not reached
    set16(game::ram_pool_b95c + 32 * 4, 0x8000);  // an item
    set16(game::ram_pool_b95c + 32 * 4 + 2, 0x2000);
    set16(game::ram_pool_b95c + 32 * 4 + 4, 0x2000);
    // Same position as the item above, so only the extra bits 0xC0 in its state keep it from being
    // taken.
    set16(game::ram_pool_b95c + 32 * 5, 0x80C0);  // cannot be taken
    set16(game::ram_pool_b95c + 32 * 5 + 2, 0x2000);
    set16(game::ram_pool_b95c + 32 * 5 + 4, 0x2000);
    ASSERT_TRUE(pass());
    EXPECT_EQ(ram16(part(0)), 0x8000);
    EXPECT_EQ(ram16(part(1)), 0xD000);
    EXPECT_EQ(static_cast<int16_t>(ram16(part(1) + 0x18)), 4);
    EXPECT_EQ(ram16(part(2)), 0xC000);
    EXPECT_EQ(ram8(p) & 0x10, 0x10);
    EXPECT_EQ(ram16(game::ram_pool_b95c + 32 * 4), 0x9000);
    EXPECT_EQ(ram16(game::ram_pool_b95c + 32 * 5), 0x80C0);
}

TEST_F(CollisionPass, SpecialAttackIsNeverHurtButTakesItemsAndABulletHitStopsTheBodyTests) {
    // Bit 6 of the ship's state byte is the special attack. Bullet and part overlap the ship and
    // leave no mark, yet the item changes to 0x9000.
    set8(p, 0xC0);
    put_bullet(0, 0x2000, 0x2000);
    put_part(1, 0xC000, 0x2000, 0x2000, 5);
    set16(game::ram_pool_b95c, 0x8000);
    set16(game::ram_pool_b95c + 2, 0x2000);
    set16(game::ram_pool_b95c + 4, 0x2000);
    ASSERT_TRUE(pass());
    EXPECT_EQ(ram8(p) & 0x10, 0);
    EXPECT_EQ(ram16(part(1)), 0xC000);
    EXPECT_EQ(ram16(game::ram_pool_b95c), 0x9000);

    // The same scene with an ordinary ship. The bullet hits first, and that ends the body tests,
    // so neither the part nor the item is touched.
    fresh_machine();
    set16(game::ram_collision_player_bit, 0x1000);
    set16(p, 0x8000);
    set16(p + ship::pos_a, 0x2000);
    set16(p + ship::pos_b, 0x2000);
    for (uint32_t k = 0; k < 4; ++k) set16(p + ship::box_plus_a + 2 * k, 0x100);
    put_bullet(0, 0x2000, 0x2000);
    put_part(1, 0xC000, 0x2000, 0x2000, 5);
    set16(game::ram_pool_b95c, 0x8000);
    set16(game::ram_pool_b95c + 2, 0x2000);
    set16(game::ram_pool_b95c + 4, 0x2000);
    ASSERT_TRUE(pass());
    EXPECT_EQ(ram8(p) & 0x10, 0x10);
    EXPECT_EQ(ram16(part(1)), 0xC000) << "no part test after a bullet hit";
    EXPECT_EQ(ram16(game::ram_pool_b95c), 0x8000);
}

TEST_F(CollisionPass, ShotsAgainstPartsDamageAndMarks) {
    struct Row {
        const char* what;
        uint16_t shot_state;
        int16_t damage;
        uint16_t part_a;
        uint16_t level;
        int16_t want_hp;
        uint8_t want_bits;
    };
    // At level 1 the damage 7 leaves 93 of 100; at level 0 it takes only 6, but a damage of 1
    // still takes 1. A negative damage is ignored for a normal shot, while a piercing one
    // subtracts it, so -2 gives 102.
    const Row rows[] = {
        {"normal", 0x8000, 7, 0x3000, 1, 93, 0x02},
        {"reduced level", 0x8000, 7, 0x3000, 0, 94, 0x02},
        {"damage 1 at the reduced level", 0x8000, 1, 0x3000, 0, 99, 0x02},
        {"already hit", 0x8080, 7, 0x3000, 1, 100, 0x00},
        {"negative damage", 0x8000, -2, 0x3000, 1, 100, 0x00},
        {"piercing with negative damage", 0x8001, -2, 0x3000, 1, 102, 0x04},
        {"past the field: marked, no damage", 0x8000, 7, 0x4F00, 1, 100, 0x02},
    };
    for (const Row& row : rows) {
        fresh_machine();
        // A different player bit from the one in SetUp, to show that the mark on the part comes
        // from this word and is not fixed.
        set16(game::ram_collision_player_bit, 0x0800);
        set16(game::ram_pool_level, row.level);
        put_part(0, 0xA000, row.part_a, 0x1000, 100);
        put_shot(7, row.shot_state, row.part_a, 0x1000, row.damage);
        ASSERT_TRUE(pass());
        EXPECT_EQ(static_cast<int16_t>(ram16(part(0) + 0x18)), row.want_hp) << row.what;
        // In the part's first byte 0x02 marks a normal shot's hit and 0x04 a piercing one; neither
        // appears when the shot was passed over.
        EXPECT_EQ(ram8(part(0)) & 0x06, row.want_bits) << row.what;
        bool marked = row.want_bits != 0;
        EXPECT_EQ((ram16(part(0)) & 0x0800) != 0, marked) << row.what;
        // Bit 7 of the shot's state word records that it has hit. It is also what makes the
        // already hit row skip the part.
        EXPECT_EQ((ram16(shot(7)) & 0x80) != 0, marked || (row.shot_state & 0x80)) << row.what;
    }
}

// Part and shot each lose what the other had before the hit: 30 - 50 leaves the part at -20, with
// no stop at zero, and 50 - 30 leaves the shot 20 for later targets.
TEST_F(CollisionPass, PiercingShotLosesDamageAgainstTheSecondPool) {
    uint32_t q = game::ram_part_pool_b;
    set16(q, 0xA000);
    set16(q + 2, 0x3000);
    set16(q + 4, 0x1000);
    for (uint32_t k = 0; k < 4; ++k) set16(q + 0x10 + 2 * k, 0x100);
    set16(q + 0x18, 30);
    put_shot(0, 0x8001, 0x3000, 0x1000, 50);
    ASSERT_TRUE(pass());
    EXPECT_EQ(static_cast<int16_t>(ram16(q + 0x18)), 30 - 50);
    EXPECT_EQ(ram16(shot(0) + 0x18), 50 - 30) << "the shot loses the part's hit points";
    EXPECT_EQ(ram8(q + 0x1E), 1) << "piercing hits are counted";
}

TEST_F(CollisionPass, OffsetListAbsorbsBulletsAndHurtsParts) {
    set16(p, 0);  // the body is not tested
    set8(p + ship::special, 0x04);
    // Two bullets will be absorbed, so 254 would pass 255; the byte must stay at 255 and not wrap
    // to 0.
    set8(p + ship::boost, 254);
    // One box around (0x3000, 0x1000): upper edges +0x100, size 0x200.
    set_words(kOffsets, {0x3000, 0x1000, 0x100, 0x200, 0x100, 0x200, 7});
    put_bullet(0, 0x3000, 0x1000);
    // The lower corner of the box: upper edge 0x3100 less size 0x200 is 0x2F00 on the first axis,
    // and 0x1100 less 0x200 is 0x0F00 on the second.
    put_bullet(1, 0x2F00, 0x0F00);
    put_bullet(2, 0x3000, 0x1000, 0xC0);  // cancelled: skipped
    put_part(0, 0xA000, 0x3000, 0x1000, 10);
    ASSERT_TRUE(pass());
    EXPECT_EQ(ram8(bullet(0)) & 0x48, 0x48);
    EXPECT_EQ(ram8(bullet(0) + 31), 0x10);
    EXPECT_EQ(ram8(bullet(1)) & 0x48, 0x48) << "the lower edges are inside";
    EXPECT_EQ(ram8(p + ship::boost), 255) << "stops at 255";
    // The last word of the list entry is its damage: 10 - 7 = 3.
    EXPECT_EQ(static_cast<int16_t>(ram16(part(0) + 0x18)), 3);
}

TEST_F(CollisionPass, BothBeamsAreTestedAndTheSecondPoolCutsTheBeam) {
    set16(p, 0);
    // The second record's own state word is zero, so its hits below show that the first record's
    // word decides for both beams.
    set16(kPairs, 0x8000);  // only the first record's word is set
    // The second record at (0x1000, 0x2000), reaching 0x800 forward.
    set_words(kPairs + 32, {0x0000, 0x1000, 0x2000, 0x0800, 0x0100, 0x0100, 0x0100});
    set16(kPairs + 32 + 24, 0x90);
    // At 0x1400 the bullet lies before the point where the part will cut the beam, and inside the
    // original reach from 0x1000 to 0x1800.
    put_bullet(0, 0x1400, 0x2000);
    uint32_t q = game::ram_part_pool_b;
    set16(q, 0x8000 | 0x4000);
    set16(q + 2, 0x1600);
    set16(q + 4, 0x2000);
    for (uint32_t k = 0; k < 4; ++k) set16(q + 0x10 + 2 * k, 0x100);
    set16(q + 0x18, 0x1000);
    // With a chain running, the part also gets bits 0x0600, and the byte at +3 of the chain data
    // turns up in its byte +0x1E.
    set16(game::ram_chain_p1, 1);
    set8(game::ram_chain_p1 + 3, 0x42);
    ASSERT_TRUE(pass());
    EXPECT_EQ(ram8(bullet(0)) & 0x40, 0x40);
    EXPECT_EQ(ram16(q) & 0x1600, 0x1600) << "hit bit and both chain bits";
    EXPECT_EQ(ram8(q + 0x1E), 0x42);
    EXPECT_EQ(ram8(kPairs + 32) & 0x40, 0x40);
    // The part at 0x1600 reaches down by 0x100 to 0x1500, so the beam's length shrinks from 0x800
    // to 0x500.
    EXPECT_EQ(ram16(kPairs + 32 + 6), 0x1500 - 0x1000) << "the beam ends at the part's lower edge";
    // The damage comes from the word at +24 of the beam record: 0x1000 - 0x90 = 0xF70.
    EXPECT_EQ(ram16(q + 0x18), 0x1000 - 0x90);
}

}  // namespace
