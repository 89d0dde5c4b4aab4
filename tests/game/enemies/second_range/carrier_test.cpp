// The carrier (0x16EAC) on the enemy harness: the difficulty at init, the
// gun-sprite cycle and its six volleys of pairs and singles, what holds
// the gun, the body frames, the staged list and the kill.
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x38;
constexpr uint32_t kCycle = 0x0171AA;
// The cycle table is nine words, 18 bytes, and ends exactly here: 0x0171AA + 0x12 is 0x0171BC.
constexpr uint32_t kMuzzles = 0x0171BC;

class Carrier : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x016EAC, 0, 0x016F38);
        parts(0);
        // Pause 0 (length 0x30), volley timer 0 (later 2), the cycle
        // stepping every frame from offset 16.
        rom_words(0x016F00, {0x0000, 0x0030, 0xA600, 0x0000, 0x0002, 0x0010, 0x0000, 0x0014, 0x0000});
        for (uint32_t i = 0; i < 9; ++i) rom_word(kCycle + 2 * i, static_cast<uint16_t>(0xA610 + i));
        // Offset 14 replaces the 0xA617 written by the loop, so it must come second. The first
        // step reads 0xA618 at offset 16, the next reads this code.
        rom_word(kCycle + 14, 0xA619);  // the second step starts the volleys
        // Entry i moves only axis A, by 0x0100 * (i + 1), so each volley's axis A names its
        // muzzle: offset 20 is entry 5 and gives 0x3600.
        for (uint32_t i = 0; i < 6; ++i) rom_long(kMuzzles + 4 * i, (0x0100u * (i + 1)) << 16);
        placement(0x3000, 0x1E00, {0x10, 0xFF});
    }
    // The last word of the part record carries the staged flag. SetUp writes it as 0, and a test
    // that wants the other list has to call this again before start().
    void parts(uint8_t staged) { rom_parts(0x016F12, {{.code = 0x9000, .hp = 0x100, .w28 = 0x0001, .w30 = staged}}); }
    void start() {
        spawn(kType);
        ASSERT_TRUE(frame());
    }
};

TEST_F(Carrier, InitTakesTheDifficultyFromBothPauses) {
    // This byte is subtracted from both the running pause and its length when the init runs, so it
    // has to be set before start(): 0x30 - 0x10 leaves 0x20.
    set8(0x102557, 0x10);
    parts(1);
    start();
    EXPECT_EQ(ram8(task() + 24), 0xF0) << "0 - 0x10, no clamp";
    EXPECT_EQ(ram8(task() + 25), 0x20);
    EXPECT_EQ(ram8(part(0) + 11), 0x20) << "staged";
}

TEST_F(Carrier, GunCycleStartsSixVolleysOfPairsAndSingles) {
    start();
    aim_at(0x40);
    // Two updates bring the cycle to offset 14, whose code sets the volley word at task offset 38.
    frames(2);
    ASSERT_EQ(ram16(task() + 26), 0xA619);
    ASSERT_EQ(ram16(task() + 38), 1);
    std::vector<int> at;
    std::vector<size_t> counts;
    std::vector<fixture::LibCall> all;
    for (int f = 0; f < 40 && ram16(task() + 38); ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
        auto v = calls_of(kFireBullet);
        if (v.empty()) continue;
        at.push_back(f);
        counts.push_back(v.size());
        for (const auto& c : v) all.push_back(c);
    }
    EXPECT_EQ(at, (std::vector<int>{0, 5, 10, 15, 20, 25}));
    // The muzzle offset runs 20, 16, 12, 8, 4, 0, alternating pairs and singles, which makes the
    // nine bullets asserted below.
    EXPECT_EQ(counts, (std::vector<size_t>{2, 1, 2, 1, 2, 1})) << "pairs at offsets 20, 12 and 4";
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(all[0].d0, 0xFFFF0019u);
    // The pair straddles the aimed direction by 6: 0x40 + 6 and 0x40 - 6. Its speed word is -1,
    // while the single bullet goes straight at 0x40 with 0.
    EXPECT_EQ(all[0].d1 & 0xFF, 0x46u);
    EXPECT_EQ(all[1].d1 & 0xFF, 0x3Au);
    EXPECT_EQ(all[0].d2, 0x36001E00u) << "the muzzle at offset 20";
    EXPECT_EQ(all[2].d0, 0x19u);
    EXPECT_EQ(all[2].d1 & 0xFF, 0x40u);
    EXPECT_EQ(all[2].d2, 0x35001E00u);
    // After offset 0 the muzzle offset is back at its starting value, ready for the next round of
    // volleys.
    EXPECT_EQ(ram16(task() + 36), 20);
    EXPECT_EQ(ram8(task() + 24), 8);
    EXPECT_EQ(ram8(task() + 30), 2);
    EXPECT_EQ(ram16(task() + 32), 12) << "the cycle goes on after the code that started the volleys";
}

TEST_F(Carrier, VolleyStepsOutsideTheBoxOrWithoutAPlayerFireNothingButCount) {
    start();
    frames(2);
    no_player();
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(calls_of(kFireBullet).empty());
    EXPECT_EQ(ram16(task() + 36), 16);
    aim_at(0x40);
    set16(part(0) + 4, 0x3C00);  // outside the box on axis B
    // Volley steps are five frames apart, so five frames hold exactly one more step, from offset
    // 16 to 12.
    frames(5);
    EXPECT_TRUE(calls_of(kFireBullet).empty());
    EXPECT_EQ(ram16(task() + 36), 12);
}

TEST_F(Carrier, FreezeOrTheNoFireTimerHoldsTheGunButEverythingIsDrawn) {
    for (uint32_t hold : {0x101262u, 0x102422u}) {
        fresh_machine();
        start();
        // Set only after start(), so the init has run and just the updates are held. Code and
        // cycle offset must still be the values from the block.
        set16(hold, 1);
        frames(4);
        EXPECT_EQ(ram16(task() + 26), 0xA600) << std::hex << hold;
        EXPECT_EQ(ram16(task() + 32), 16);
        auto sprites = main_sprites();
        ASSERT_EQ(sprites.size(), 4u);
        EXPECT_EQ(sprites[1], (fixture::SpriteOut{0x2E00, 0x1600, 0x2000, 0xA5F7, 0x0201}));
        EXPECT_EQ(sprites[2], (fixture::SpriteOut{0x2E00, 0x1E00, 0x2000, 0xA5F9, 0x0202}));
        EXPECT_EQ(sprites[3], (fixture::SpriteOut{0x2E00, 0x1800, 0x2000, 0xA600, 0x0202}));
    }
}

TEST_F(Carrier, BodyTogglesWhileMovingAndStandsWhenStopped) {
    for (uint8_t dir : {0x10, 0x40}) {
        fresh_machine();
        placement(0x3000, 0x1E00, {dir, 0xFF});
        start();
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(part(0) + 12), dir == 0x10 ? 0x93FC : 0x9000) << int(dir);
        // Two frames later the body is back at 0x9000. A toggle on every frame would show 0x93FC
        // here, so each picture lasts longer than one frame.
        frames(2);
        EXPECT_EQ(ram16(part(0) + 12), 0x9000);
    }
}

TEST_F(Carrier, StagedFlagSendsAllFourSpritesToTheStagedList) {
    parts(1);
    start();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(main_sprites().empty());
    auto list = staged_d0();
    ASSERT_EQ(list.size(), 4u);
    // The gun sprite shows the cycle's code of the same frame: the first step reads offset 16,
    // 0xA610 + 8.
    EXPECT_EQ(list[3].code, 0xA618);
}

TEST_F(Carrier, KillKeepsTheColourAndTheDyingPartPansOnce) {
    set16(game::ram_stage_number, 2);
    start();
    // A colour planted by hand, so that any colour write on the kill frame would show up in the
    // check below.
    set8(part(0) + 10, 0x1E);
    set16(part(0) + 24, 0x8000);
    hit();
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x70u);
    EXPECT_EQ(calls_of(kSpawnPool)[0].d2 & 0xFFFF, 2u);
    EXPECT_EQ(calls_of(kSpawnFragments)[0].pos >> 16, 0x2F80u);
    EXPECT_EQ(calls_of(kExplosionSpawn)[0].d0 & 0xFFFF, 4u);
    EXPECT_EQ(ram16(part(0) + 2), 0x3180);
    EXPECT_EQ(ram16(part(0) + 18), 4);
    EXPECT_NE(ram8(part(0) + 1) & 0x80, 0);
    EXPECT_EQ(ram8(part(0) + 10), 0x1E) << "the colour is not updated on the kill frame";
    // The pan step is set after the kill frame, so only the dying part sees it. If the update
    // panned as well, axis B would drop by 0x20.
    set16(game::ram_pan_step, 0x0010);
    uint16_t b = ram16(part(0) + 4);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 4), static_cast<uint16_t>(b - 0x10)) << "panned by the animation only";
}

}  // namespace
