// The player effect pool: allocation by half, the straight and spark
// kinds, trails in two slots whose draw routines return into the update
// loop, and orbits.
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
    bool spawn(uint16_t type, uint32_t player_rec = game::ram_player_rec1) {
        m68k_regs.d[0] = type * 4u;
        m68k_regs.a[5] = player_rec;
        m68k_regs.a[6] = kOwner;
        return run_routine(&game::player_effect_spawn);
    }
    bool update() { return run_routine(&game::player_effects_update); }
};

TEST_F(PlayerEffects, SpawnTakesTheFirstFreeSlotOfTheOwnersHalfOnly) {
    set16(slot(kHalf2, 0), 0x8000);
    ASSERT_TRUE(spawn(1, game::ram_player_rec2));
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
