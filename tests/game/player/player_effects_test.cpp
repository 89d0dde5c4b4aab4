// The player effect pool: allocation by half, the straight and spark
// kinds, trails in two slots whose draw routines return into the update
// loop, and orbits.
#include <string>
#include <vector>

#include "game/player/player_effects.routines.h"
#include "runtime/dispatch.h"
#include "tests/game/player/player_fixture.h"

namespace {

using namespace player_test;

constexpr uint32_t kHalf1 = game::ram_player_effects;
constexpr uint32_t kHalf2 = game::ram_player_effects2;
constexpr uint32_t kOwner = 0x1027AA;  // a shot record

class PlayerEffects : public PlayerTest {
protected:
    static uint32_t slot(uint32_t half, uint32_t i) { return half + 24 * i; }
    bool spawn(uint16_t type, uint32_t player_rec = game::ram_player1) {
        m68k_regs.d[0] = type * 4u;
        m68k_regs.a[5] = player_rec;
        m68k_regs.a[6] = kOwner;
        return run_routine(&game::player_effect_spawn);
    }
    bool update() { return run_routine(&game::player_effects_update); }
};

TEST_F(PlayerEffects, SpawnTakesTheFirstFreeSlotOfTheOwnersHalfOnly) {
    set16(slot(kHalf2, 0), 0x8000);
    ASSERT_TRUE(spawn(1, game::ram_player2));
    EXPECT_EQ(ram16(slot(kHalf2, 1)), 0x8004);
    for (uint32_t i = 0; i < 30; ++i) set16(slot(kHalf1, i), 0x8008);
    set16(slot(kHalf2, 5), 0);
    ASSERT_TRUE(spawn(1));
    EXPECT_EQ(ram16(slot(kHalf2, 5)), 0) << "a full half never spills into the other";
}

TEST_F(PlayerEffects, StraightEffectIsDrawnSixteenTimesThenFree) {
    set16(kOwner + 2, 0x3000);
    set16(kOwner + 4, 0x1000);
    set16(kOwner + 0x26, 2);
    rom_word(0x00B6D6, 0x5555);
    ASSERT_TRUE(spawn(8));  // the init jump lands on the straight init
    EXPECT_EQ(ram16(kHalf1 + 12), 0x5555);
    set16(game::ram_pan_step, 0x10);
    for (int n = 1; n <= 16; ++n) {
        ASSERT_EQ(ram16(kHalf1) != 0, true) << n;
        ASSERT_TRUE(update());
    }
    EXPECT_EQ(ram16(kHalf1), 0);
    EXPECT_EQ(sprites(), 16u);
    EXPECT_EQ(ram16(kHalf1 + 2), 0x3000 - 16 * 0x100);
    EXPECT_EQ(ram16(kHalf1 + 4), 0x1000 - 16 * 0x10);
}

TEST_F(PlayerEffects, TrailKeepsTheStackOverManyFramesAndEndsWithItsOwner) {
    set16(kOwner, 0x8014);
    set32(kOwner + 2, 0x20001000);
    ASSERT_TRUE(spawn(2));  // variant 1, draw index from owner word +38 (0)
    EXPECT_EQ(ram16(kHalf1), 0x8008);
    EXPECT_EQ(ram16(kHalf1 + 24), 0x8000);
    for (uint32_t p : {8u, 12u, 16u, 20u, 26u, 30u}) EXPECT_EQ(ram32(kHalf1 + p), 0x20001000u) << p;
    uint32_t a7 = m68k_regs.a[7];
    int depth = m68k_call_stack.shadow_depth;
    for (int f = 0; f < 200; ++f) {
        set16(kOwner + 2, static_cast<uint16_t>(0x2000 + f));
        ASSERT_TRUE(update()) << f;
        ASSERT_EQ(m68k_regs.a[7], a7) << f;
        ASSERT_EQ(m68k_call_stack.shadow_depth, depth) << f;
    }
    EXPECT_EQ(sprites(), 200u * 4) << "four sprites a frame, the second slot never visited";
    EXPECT_EQ(ram16(kHalf1 + 8), 0x2000 + 199) << "p0 is the owner's newest position";
    EXPECT_EQ(ram16(kHalf1 + 30), 0x2000 + 194) << "p5 five frames older";
    EXPECT_EQ(ram16(kHalf1 + 6), 200 % 7);
    set8(kOwner + 1, 0x80);
    ASSERT_TRUE(update());
    EXPECT_EQ(ram16(kHalf1), 0);
    EXPECT_EQ(ram16(kHalf1 + 24), 0);
}

TEST_F(PlayerEffects, TrailNeedsTwoAdjacentSlotsInOneHalf) {
    // Slots 0, 2, 3 busy, 1 free: the head gives slot 1 back and takes 4/5.
    for (uint32_t i : {0u, 2u, 3u}) set16(slot(kHalf1, i), 0x8004);
    ASSERT_TRUE(spawn(2));
    EXPECT_EQ(ram16(slot(kHalf1, 1)), 0);
    EXPECT_EQ(ram16(slot(kHalf1, 4)), 0x8008);
    EXPECT_EQ(ram16(slot(kHalf1, 5)), 0x8000);
    // Only the half's last slot free: no trail.
    fresh_machine();
    for (uint32_t i = 0; i < 29; ++i) set16(slot(kHalf1, i), 0x8004);
    ASSERT_TRUE(spawn(2));
    EXPECT_EQ(ram16(slot(kHalf1, 29)), 0);
    EXPECT_EQ(ram16(kHalf2), 0);
}

TEST_F(PlayerEffects, OrbitDrawsFiveSpritesUntilItsOwnerSignals) {
    set32(kOwner + 2, 0x20001000);
    ASSERT_TRUE(spawn(6));
    EXPECT_EQ(ram32(kHalf1 + 2), kOwner);
    uint32_t a7 = m68k_regs.a[7];
    for (int f = 0; f < 10; ++f) ASSERT_TRUE(update());
    EXPECT_EQ(m68k_regs.a[7], a7);
    EXPECT_EQ(sprites(), 50u);
    EXPECT_EQ(ram16(kHalf1 + 6), 10 % 7);
    set8(kOwner, 0x40);
    ASSERT_TRUE(update());
    EXPECT_EQ(ram16(kHalf1), 0);
}

TEST_F(PlayerEffects, SparkFliesOffInTheLowerHalfCircle) {
    set16(kOwner + 0x24, 0x60);
    set16(kOwner + 0x26, 4);
    ASSERT_TRUE(spawn(7));
    uint16_t dir = ram16(kHalf1 + 20);
    EXPECT_GE(dir, 0x40);
    EXPECT_LE(dir, 0xBF);
    // s = 6 x 0x61 = 582; q = 72; k = 5: 582 + 72 x 6 = 1014, and the random
    // byte of the zeroed table is 0.
    EXPECT_EQ(ram16(kHalf1 + 18), 1014);
}

}  // namespace

// Every trail draw routine, each reached as the game reaches it: a trail
// update of its variant jumps through the variant's draw table by the draw
// index. The draw pops the words the update pushed and returns into the
// update loop. Variant 6 has no update of its own: its routines are put
// into variant 1's draw table here, as a ROM could.
class PlayerTrailDraws : public PlayerEffects {};

TEST_F(PlayerTrailDraws, EachDrawRoutineDrawsItsPointsAndCodesAndReturnsIntoTheLoop) {
    struct Sprite {
        int point;  // 0 newest .. 5
        uint16_t code;
        uint16_t zoom;  // 0: a 16x16 sprite, else a zoomed 32x32 one
    };
    struct Row {
        int variant;
        uint16_t type;  // the effect type whose update is this variant
        uint16_t index;
        uint16_t wrap;
        std::vector<Sprite> sprites;
    };
    const Row rows[] = {
        {1, 2, 0, 7, {{3, 0x43E7, 0}, {2, 0x43E7, 0}, {1, 0x43DF, 0}, {0, 0x43DF, 0}}},
        {1, 2, 4, 7, {{2, 0x43E7, 0}, {1, 0x43E7, 0}, {0, 0x43DF, 0}}},
        {1, 2, 8, 7, {{1, 0x43E7, 0}, {0, 0x43DF, 0}}},
        {1, 2, 12, 7, {{2, 0x43E7, 0}}},
        {2, 3, 0, 7, {{5, 0x43E7, 0}, {3, 0x43DF, 0}, {1, 0x43DF, 0}}},
        {2, 3, 4, 7, {{2, 0x43E7, 0}, {1, 0x43E7, 0}, {0, 0x43DF, 0}}},
        {2, 3, 8, 7, {{1, 0x43E7, 0}, {0, 0x43DF, 0}}},
        {2, 3, 12, 7, {{1, 0x43E7, 0}}},
        {3, 5, 0, 3, {{3, 0x41AD, 0}, {2, 0x41A5, 0}, {1, 0x4199, 0}, {0, 0x40F8, 0}}},
        {3, 5, 4, 3, {{2, 0x41A9, 0}, {1, 0x419D, 0}, {0, 0x40FC, 0}}},
        {3, 5, 8, 3, {{1, 0x41A1, 0}, {0, 0x4100, 0}}},
        {3, 5, 12, 3, {{2, 0x4104, 0}}},
        {4, 4, 0, 3, {{4, 0x41C2, 0}, {3, 0x41BD, 0}, {2, 0x41B1, 0}, {1, 0x4118, 0}}},
        {4, 4, 4, 3, {{3, 0x41C1, 0}, {2, 0x41B5, 0}, {1, 0x411C, 0}}},
        {4, 4, 8, 3, {{2, 0x41B9, 0}, {1, 0x4120, 0}}},
        {4, 4, 12, 3, {{2, 0x4124, 0}}},
        {5, 0, 0, 3, {{3, 0x41DD, 0}, {2, 0x41D5, 0}, {1, 0x41C9, 0}, {0, 0x4138, 0}}},
        {5, 0, 4, 3, {{2, 0x41D9, 0}, {1, 0x41CD, 0}, {0, 0x413C, 0}}},
        {5, 0, 8, 3, {{1, 0x41D1, 0}, {0, 0x4140, 0}}},
        {5, 0, 12, 3, {{2, 0x4144, 0}}},
        {6, 2, 0, 7, {{3, 0x41A1, 0}, {2, 0x4100, 0}, {1, 0x40E8, 0x0070}, {0, 0x40E8, 0x0080}}},
        {6, 2, 4, 7, {{2, 0x41A1, 0}, {1, 0x4100, 0}, {0, 0x40E8, 0x0070}}},
        {6, 2, 8, 7, {{1, 0x41A1, 0}, {0, 0x40E8, 0x0060}}},
        {6, 2, 12, 7, {{2, 0x41A1, 0}}},
    };
    // The owner's position now and the six points before the update; after
    // it, point k is the old point k - 1 and point 0 the owner's position.
    const uint32_t owner_at = 0x30002000;
    const uint32_t before[6] = {0x2F001F00, 0x2E001E00, 0x2D001D00, 0x2C001C00, 0x2B001B00, 0x2A001A00};
    uint32_t after[6] = {owner_at};
    for (int k = 1; k < 6; ++k) after[k] = before[k - 1];
    for (const Row& row : rows) {
        fresh_machine();
        if (row.variant == 6) {
            const uint32_t draws6[4] = {0x00B88E, 0x00B914, 0x00B97E, 0x00B9CE};
            for (uint32_t k = 0; k < 4; ++k) rom_bra(0x00AD00 + 4 * k, draws6[k]);
        }
        SCOPED_TRACE("variant " + std::to_string(row.variant) + " index " + std::to_string(row.index));
        set32(kOwner + 2, owner_at);
        const uint16_t c_before = static_cast<uint16_t>(row.wrap - 2);
        set16(kHalf1, static_cast<uint16_t>(0x8000 | 4 * row.type));
        set32(kHalf1 + 2, kOwner);
        set16(kHalf1 + 6, c_before);
        const uint32_t point_at[6] = {8, 12, 16, 20, 26, 30};
        for (int k = 0; k < 6; ++k) set32(kHalf1 + point_at[k], before[k]);
        set16(kHalf1 + 24, 0x8000);
        set16(kHalf1 + 34, row.index);
        set16(kHalf1 + 48, 0x8000 | 4 * 8);  // a straight effect after the trail: the loop goes on
        set16(kHalf1 + 48 + 16, 15);
        const uint32_t a7 = m68k_regs.a[7];
        const int depth = m68k_call_stack.shadow_depth;
        ASSERT_TRUE(update());
        EXPECT_EQ(m68k_regs.a[7], a7);
        EXPECT_EQ(m68k_call_stack.shadow_depth, depth);
        const uint16_t c = static_cast<uint16_t>(c_before + 1);
        ASSERT_EQ(sprites(), row.sprites.size() + 1) << "the trail's sprites, then the straight effect's";
        for (size_t i = 0; i < row.sprites.size(); ++i) {
            const Sprite& want = row.sprites[i];
            const uint32_t e = game::sprite_bank_a + 16 * static_cast<uint32_t>(i);
            SCOPED_TRACE("sprite " + std::to_string(i));
            const uint32_t p = after[want.point];
            EXPECT_EQ(ram16(e + 4), 0x1430);
            if (want.zoom == 0) {
                EXPECT_EQ(ram16(e), static_cast<uint16_t>((p >> 16) - 0x200));
                EXPECT_EQ(ram16(e + 2), static_cast<uint16_t>(p - 0x200));
                EXPECT_EQ(ram16(e + 6), want.code + c);
                EXPECT_EQ(ram16(e + 12), 0x0101);
                EXPECT_EQ(ram32(e + 8), 0x01000100u);
            } else {
                EXPECT_EQ(ram16(e + 6), want.code + 4 * c);
                EXPECT_EQ(ram16(e + 12), 0x0202);
                EXPECT_EQ(ram32(e + 8), static_cast<uint32_t>(want.zoom) << 16 | want.zoom);
            }
        }
        EXPECT_EQ(ram16(kHalf1 + 6), c);
        EXPECT_EQ(ram32(kHalf1 + 8), owner_at);
        EXPECT_EQ(ram32(kHalf1 + 30), before[4]);
        EXPECT_EQ(ram16(kHalf1 + 48 + 16), 14) << "the slot after the trail's two was updated too";
    }
}
