// The walker (0xDCEC) on the enemy harness: its burst at the firing frame
// and the kill by stage.
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x31;

class Walker : public fixture::EnemyTest {
protected:
    // The defaults give a hittable walker on stage 0 with the plain explosion. Clearing bit 0x2000
    // of the state, as 0x8000 does, makes it unhittable and also silences its gun.
    void walker(uint16_t state = 0xA000, uint16_t stage_number = 0, uint16_t w30 = 0) {
        set16(game::ram_stage_number, stage_number);
        place_type(kType, 0x00DCEC, 0, 0x00DD7A);
        rom_parts(0x00DD5E, {{.state = state, .hp = 3, .w30 = w30}});
        // Gun index 2 (the firing frame), one step a frame, bursts of two.
        rom_words(0x00DD4E, {0x0000, 0x0010, 0x0000, 0x0000, 0x0000, 0x0002, 0x0000, 0x0101});
        rom_words(0x00DF8A, {0x85B0, 0x85BD});
        placement(0x3000, 0x1E00);
        spawn(kType);
        EXPECT_TRUE(frame());
    }
};

TEST_F(Walker, FiresABurstAtTheFiringFrameOnlyWhenHittable) {
    walker();
    // Twelve frames leave room for more than the burst, so the exact count of two also shows that
    // the gun does not go on firing.
    frames(12);
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 2u) << "the burst: one attempt per gun step";
    EXPECT_EQ(shots[0].d0, 0xFFFE0005u);
    EXPECT_EQ(shots[0].d2, 0x30001E00u);
    fresh_machine();
    walker(0x8000);
    // The unhittable walker runs for the same twelve frames, so the lack of shots is not for want
    // of time.
    frames(12);
    EXPECT_TRUE(calls_of(kFireBullet).empty()) << "not hittable: no shots";
    auto sprites = main_sprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1].b, 0x1E00 - 0x200) << "the gun sprite";
}

TEST_F(Walker, KillDropsPoolObjectsFromStageOneOnAndPicksTheExplosion) {
    const struct {
        uint16_t stage_number;
        uint16_t w30;  // byte +31 non-zero: the staged list, explosion kind 0x80
        size_t pools;
        uint32_t kind;
        uint8_t pause;
    } cases[] = {{0, 0, 0, 0, 0x10}, {2, 0, 1, 0, 0x00}, {3, 1, 1, 0x80, 0xF8}};
    for (const auto& c : cases) {
        fresh_machine();
        walker(0xA000, c.stage_number, c.w30);
        EXPECT_EQ(ram8(task() + 25), c.pause) << "pause - 8 x stage number, wrapping";
        // The template's 3 hit points are replaced by -1, so a single hit is enough for the kill.
        set16(part(0) + 24, 0xFFFF);
        hit();
        ASSERT_TRUE(frame());
        EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x35u);
        ASSERT_EQ(calls_of(kSpawnPool).size(), c.pools) << c.stage_number;
        // The guard covers stage 0, where the list is empty and has no element 0.
        if (c.pools) {
            EXPECT_EQ(calls_of(kSpawnPool)[0].d2 & 0xFFFF, c.stage_number);
        }
        EXPECT_EQ(calls_of(kExplosionSpawn)[0].d0 & 0xFFFF, c.kind);
        EXPECT_EQ(calls_of(kSpawnFragments)[0].d0, 0x00010000u);
        EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0x80);
    }
}

}  // namespace
