// The ground target (0xFBE6) on the enemy harness: kept until seen, the
// hits, the wreck and its leaving with the band.
#include "synthetic/enemies/first_range/ground_target_data.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x31;

class GroundTarget : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x00FBE6, 0, 0x00FC36);
        synthetic::write_ground_target_data(rom_image());  // its template: 0 hit points
        placement(0x6000, 0x1E00);                         // outside its band at first
        spawn(kType);
        EXPECT_TRUE(frame());
    }
};

TEST_F(GroundTarget, StaysUntilSeenThenWrecksAndLeavesWithItsBand) {
    ASSERT_TRUE(frame());
    EXPECT_TRUE(alive()) << "never inside: kept";
    set16(part(0) + 2, 0x3000);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x3D);
    EXPECT_TRUE(calls_of(kScoreKill).empty()) << "hit points 0 live on";
    set16(part(0) + 24, 0xFFFF);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x32u);
    EXPECT_EQ(calls_of(kSpawnPool)[0].d2 & 0xFFFF, 2u);
    auto effects = calls_of(kEffectSpawn);
    ASSERT_EQ(effects.size(), 11u);
    EXPECT_EQ(effects[0].block_long(4), 0x043FF900u);
    EXPECT_EQ(effects[10].block_long(26), 0x8065000Cu);
    EXPECT_EQ(ram32(part(0) + 10), 0x20208035u);
    hit();
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(calls_of(kScoreHit).empty()) << "a wreck takes no hits";
    EXPECT_EQ(main_sprites().size(), 1u);
    set16(part(0) + 2, 0x5000);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
}

}  // namespace
