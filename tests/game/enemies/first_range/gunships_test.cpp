// The two-part gunship (0xD86C) and the three-part gunship (0xF39E) on the
// enemy harness: the animation sequence and its volleys, the shared hit
// points, the kill and the wreck; the immunity until armed, the deploy and
// attack, the kill and the encounter word.
#include "game/library/effect_records.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

// Plants a small work image and part templates in ROM for each of two gunships, spawns it, and
// runs the init frame in SetUp, so every test starts at the first per-frame run. In both, damage
// is read from how far the parts' hit points have fallen below 0x7FFF and taken from one shared
// count at task() + 30, after which the parts are refilled. Tests steer by writing position,
// timers and flags into RAM between frames, and judge by recorded calls, staged sprites and the
// same memory.
constexpr uint8_t kType = 0x30;
constexpr uint32_t kAnim = 0x00DC9C;

class TwinGunship : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x00D86C, 1, 0x00D8E6);
        rom_parts(0x00D8A2, {{.hp = 0x7FFF}, {.hp = 0x7FFF}});
        // This image is copied to task() + 22 onwards: words 2 and 3 form the sequence pointer at
        // 26, word 4 is the shared count of 10 at 30. It ends at 0x00D8A2, where the part
        // templates start.
        rom_words(0x00D896, {0x0000, 0x0000, 0x0000, 0xDC9C, 10, 0x0000});
        // Three entries of four words each: the body code, the codes of the two halves and the
        // shadow code.
        rom_words(kAnim,
                  {0x8900, 0x1111, 0x2222, 0x8910, 0x8904, 0x3333, 0x4444, 0x8920, 0x8908, 0x5555, 0x6666, 0x89C4});
        placement(0x3000, 0x1E00);
        spawn(kType);
        aim_at(0x40);
        EXPECT_TRUE(frame());
    }
};

TEST_F(TwinGunship, SequenceStepsAndFiresTwoVolleysAtItsFiringFrame) {
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 12), 0x8900);
    EXPECT_EQ(ram32(part(1) + 12), 0x11112222u);
    EXPECT_TRUE(calls_of(kFireBullet).empty());
    ASSERT_TRUE(frame());
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 6u);
    // Three bullets per muzzle, at the aim and 5 either side of it; the muzzles lie 0x600 to each
    // side of the body on axis B.
    const uint32_t d0[3] = {0xFFFA0016, 0xFFFF0015, 0xFFFF0015};
    const uint8_t dir[3] = {0x40, 0x45, 0x3B};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(shots[i].d0, d0[i % 3]) << i;
        EXPECT_EQ(shots[i].d1 & 0xFF, dir[i % 3]) << i;
        EXPECT_EQ(shots[i].d2, i < 3 ? 0x2C001800u : 0x2C002400u) << i;
    }
    EXPECT_EQ(ram8(part(1) + 1) & 1, 1) << "fired";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(task() + 26), kAnim) << "back to the first entry after the last";
    EXPECT_EQ(ram8(part(1) + 1) & 1, 0);
    // Frozen or outside the firing band: nothing steps.
    set16(game::ram_freeze, 1);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 12), 0x8908);
    EXPECT_EQ(ram32(part(1) + 2), ram32(part(0) + 2)) << "part 2 follows the body";
}

TEST_F(TwinGunship, TheMoreDamagedPartCountsThenTheKillLeavesAWreck) {
    // The losses are 3 and 6, and only the larger one is taken: 10 - 6 leaves the 4 checked below.
    set16(part(0) + 24, 0x7FFF - 3);
    set16(part(1) + 24, 0x7FFF - 6);
    hit(0, 0x10);
    hit(1, 0x08);
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreHit).size(), 1u);
    EXPECT_EQ(calls_of(kScoreHit)[0].d1, 0x18u) << "the combined flags";
    EXPECT_EQ(ram16(task() + 30), 4);
    EXPECT_EQ(ram16(part(1) + 24), 0x7FFF);
    set16(part(0) + 24, 0x7FFF - 4);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 30), 0) << "exactly 0 lives on";
    EXPECT_TRUE(calls_of(kScoreKill).empty());
    set16(part(0) + 24, 0x7FFF - 1);
    hit();
    clear_calls();
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x20u);
    auto pool = calls_of(kSpawnPool);
    ASSERT_EQ(pool.size(), 5u);
    const uint16_t at[5] = {0x3000, 0x2600, 0x2B00, 0x3500, 0x3A00};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pool[i].pos >> 16, at[i]) << i;
    EXPECT_EQ(ram16(part(0) + 2), 0x3000) << "axis A put back";
    auto effects = effect_spawns(0x18);
    ASSERT_EQ(effects.size(), 5u);
    EXPECT_EQ(effects[2].block_long(4), 0u);
    EXPECT_EQ(effects[4].block_long(26), 0x80200010u);
    EXPECT_EQ(calls_of(kSpawnType75).size(), 1u);
    EXPECT_EQ(calls_of(kSpawnFragments)[0].d0, 0x00020000u);
    EXPECT_EQ(ram16(part(0)), 0x8080);
    int frames_left = 0;
    // The limit of 20 makes a wreck that stays fail the count below rather than hang the test.
    while (alive() && frames_left < 20) {
        ASSERT_TRUE(frame());
        ++frames_left;
    }
    EXPECT_EQ(frames_left, 10) << "the wreck: the kill frame and nine more";
}

// The shadow shows the entry's shadow code only on the frame of a step.
TEST_F(TwinGunship, ShadowShowsTheEntrysCodeOnlyOnStepFrames) {
    set8(part(0) + 29, 1);  // a step every other frame
    std::vector<uint16_t> codes;
    for (int f = 0; f < 7; ++f) {
        set16(game::ram_frame_parity, 0);  // the frame's toggle makes it non-zero: shadows drawn
        ASSERT_TRUE(frame());
        auto shadows = staged_d0();
        ASSERT_EQ(shadows.size(), 1u) << f;
        codes.push_back(shadows[0].code);
        EXPECT_EQ(shadows[0], (fixture::SpriteOut{0x3000 - 0x1400, 0x1E00 + 0x800, 0x3C30, shadows[0].code, 0x0402}));
    }
    // Steps fall on the frames with index 0, 2, 4 and 6. Between them the shadow falls back to
    // 0x89C4, and index 4 shows it too because that is the third entry's own code.
    EXPECT_EQ(codes, (std::vector<uint16_t>{0x8910, 0x89C4, 0x8920, 0x89C4, 0x89C4, 0x89C4, 0x8910}));
    auto body = staged_d4();
    ASSERT_EQ(body.size(), 3u) << "the body and the two halves";
    EXPECT_EQ(body[1], (fixture::SpriteOut{0x3000 - 0xC00, 0x1E00 - 0x800, 0x2000, 0x1111, 0x0501}));
    EXPECT_EQ(body[2], (fixture::SpriteOut{0x3000 - 0xC00, 0x1E00 + 0x400, 0x2000, 0x2222, 0x0501}));
}

// Kept until it has once been inside its band, then deleted on leaving it;
// outside the firing band the sequence holds.
TEST_F(TwinGunship, BandDecidesLifeAndTheFiringBandHoldsTheSequence) {
    // SetUp has run only the init, so the flag at 22 is still 0 and the body can be moved out
    // before it counts as seen.
    set16(part(0) + 2, 0x6000);  // outside the band before the first per-frame run
    frames(3);
    EXPECT_TRUE(alive());
    EXPECT_EQ(ram16(task() + 22), 0);
    EXPECT_EQ(ram32(task() + 26), kAnim) << "outside 0x1C00-0x4FFF: no step";
    set16(part(0) + 2, 0x5FFF);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 22), 1) << "the band reaches 0x5FFF";
    EXPECT_EQ(ram32(task() + 26), kAnim) << "but the firing band does not";
    set16(part(0) + 2, 0xF400);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(alive()) << "-0xC00 is inside";
    set16(part(0) + 2, 0xF3FF);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
}

class WingedGunship : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x00F39E, 2, 0x00F464);
        rom_parts(0x00F404, {{.hp = 0x7FFF}, {.hp = 0x7FFF}, {.hp = 0x7FFF}});
        // Copied to task() + 22 onwards in the same way: 0x01000200 at 26, the count of 10 at 30,
        // the 4 at 36 that reads -4 once the wings are out, and the shot count 1 at 40.
        rom_words(0x00F3EE, {0x0000, 0x0010, 0x0100, 0x0200, 10, 0x860C, 0x0000, 0x0004, 0x0000, 0x0101, 0x0000});
        rom_longs(0x00FA0A, {0x00100020, 0x01000200});
        placement(0x3000, 0x1E00);
        spawn(kType);
        aim_at(0x40);
        EXPECT_TRUE(frame());
    }
    void rom_longs(uint32_t at, std::initializer_list<uint32_t> v) {
        for (uint32_t x : v) {
            rom_long(at, x);
            at += 4;
        }
    }
};

TEST_F(WingedGunship, ImmuneUntilArmedThenDeploysAndFires) {
    EXPECT_EQ(ram16(0x10DC50), 1);
    // A loss of 0xFFF would empty the count of 10 many times over, so an unchanged 10 shows that
    // it is ignored.
    set16(part(0) + 24, 0x7000);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_of(kScoreHit).size(), 1u);
    EXPECT_EQ(ram8(part(0) + 10), 0x20) << "no flash";
    EXPECT_EQ(ram16(task() + 30), 10);
    EXPECT_EQ(ram16(part(0) + 24), 0x7FFF);
    EXPECT_EQ(ram16(part(1) + 2), 0x3000 + 0x880 + 0x100) << "wing 1 from the hull";
    set8(part(0) + 31, 1);  // armed by the script
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(task() + 26), 0x01000200u);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(task() + 26), 0x00100020u);
    EXPECT_EQ(static_cast<int16_t>(ram16(task() + 36)), -4) << "wings out";
    clear_calls();
    ASSERT_TRUE(frame());
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_EQ(shots[0].d0, 0x00060008u);
    EXPECT_EQ(shots[0].d2, 0x3B002200u);
    EXPECT_EQ(shots[3].d0, 0xFFFE0007u);
    EXPECT_EQ(shots[3].d2, 0x36802240u);
    EXPECT_EQ(main_sprites().size(), 18u) << "the three parts and fifteen sprites around them";
}

TEST_F(WingedGunship, KillScoresCancelsBulletsAndEndsTheEncounter) {
    // Armed first, since an unarmed hull takes no damage; then 10 - 11 gives -1.
    set8(part(0) + 31, 1);
    set16(part(0) + 24, 0x7FFF - 11);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_of(kScoreKill)[0].d0 & 0xFFFF, 0x480u);
    EXPECT_EQ(calls_of(kCancelBullets).size(), 1u);
    EXPECT_EQ(ram16(0x10DC50), 0);
    EXPECT_EQ(calls_of(kSpawnFragments).size(), 8u);
    EXPECT_EQ(calls_of(kExplosionSpawn).size(), 4u);
    EXPECT_EQ(calls_of(kEffectSpawn).size(), 4u);
    // Each debris effect has its own block: read back from the effect table.
    const struct {
        // The last two rows mirror the first two in the low half of l4. Negating it borrows from
        // the high half, so 0x1000 paired with -0x600 is written 0x0FFFFA00.
        uint32_t l4, l8, l26;
    } debris[] = {{0xFF000500, 0x00000266, 0x80630000},
                  {0x10000600, 0x00000233, 0x80630000},
                  {0xFEFFFB00, 0x00000199, 0x80650000},
                  {0x0FFFFA00, 0x000002CC, 0x80650000}};
    // Slots 0 to 3 hold the four debris effects in spawn order; the block starts 16 bytes into a
    // slot, hence the double offsets.
    for (uint32_t i = 0; i < 4; ++i) {
        const uint32_t slot = game::effect_slot::slot(i);
        EXPECT_EQ(ram32(slot + 16 + 4), debris[i].l4) << "debris " << i;
        EXPECT_EQ(ram32(slot + 16 + 8), debris[i].l8) << "debris " << i;
        EXPECT_EQ(ram32(slot + 16 + 26), debris[i].l26) << "debris " << i;
        EXPECT_EQ(ram32(slot + 60), 0x00180001u) << "debris " << i;
    }
    EXPECT_EQ(ram16(part(0) + 2), 0x3400) << "moved 0x400 along axis A";
    EXPECT_EQ(ram16(part(0) + 4), 0x1E00);
    EXPECT_EQ(ram8(part(1)), 0) << "wings released, and freed by the draw task";
}

// The exit window 0xEA00-0xEBFF: a hull that starts in it stays until it
// has once been outside; entering it afterwards ends the encounter.
TEST_F(WingedGunship, ExitWindowEndsItOnlyAfterItWasOutside) {
    // The steps touch both edges from both sides: 0xEBFF is inside and 0xEC00 outside, 0xEA00
    // inside and 0xE9FF outside. They run on one machine, so the flag set by the third step
    // carries into the fifth.
    const struct {
        uint16_t a;
        bool alive;
        uint16_t seen;
    } steps[] = {{0xEA80, true, 0}, {0xEBFF, true, 0}, {0xE9FF, true, 1}, {0xEC00, true, 1}, {0xEA00, false, 1}};
    for (const auto& st : steps) {
        set16(part(0) + 2, st.a);
        ASSERT_TRUE(frame());
        EXPECT_EQ(alive(), st.alive) << std::hex << st.a;
        EXPECT_EQ(ram16(task() + 22), st.seen) << std::hex << st.a;
    }
    EXPECT_EQ(ram16(0x10DC50), 0) << "the encounter word cleared";
}

// Above stage id 3 the two front muzzles fire type-8 bullets whose speed
// follows the shots left, the rear ones three type-0x0D bullets each around
// the aim plus 8 x a random byte.
TEST_F(WingedGunship, LateStageVolleyTakesItsSpeedFromTheShotsLeft) {
    // In these cases only the low byte of the upper word follows the count, as shots left minus 4:
    // 4 gives 0x00, 3 gives 0xFF and 6 gives 0x02, with no carry into the byte above.
    const struct {
        uint8_t shots_left;
        uint32_t front;
    } cases[] = {{4, 0xFF000008}, {3, 0xFFFF0008}, {6, 0xFF020008}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.shots_left));
        set16(game::ram_stage_id, 5);
        set16(task() + 36, 0xFFFC);  // wings out
        set8(task() + 24, 0);
        set8(task() + 40, c.shots_left);
        // The index is set back each round because a volley uses up random bytes; the first one
        // read is at index 1, so the bytes are planted from there.
        set16(game::ram_random_index, 0);
        rom_byte(game::rom_random_bytes + 1, 0x03);
        rom_byte(game::rom_random_bytes + 2, 0x25);  // only its low five bits count
        clear_calls();
        ASSERT_TRUE(frame());
        auto shots = calls_of(kFireBullet);
        ASSERT_EQ(shots.size(), 8u);
        const uint32_t d2[8] = {0x3B002200, 0x3B001A00, 0x368019C0, 0x368019C0,
                                0x368019C0, 0x36802240, 0x36802240, 0x36802240};
        // The rear fans are centred on 0x40 + 8 x 3 = 0x58 and, with 0x25 cut to 5, on 0x40 + 8 x
        // 5 = 0x68; each adds one bullet 6 above and one 6 below.
        const uint8_t dir[8] = {0x40, 0x40, 0x58, 0x5E, 0x52, 0x68, 0x6E, 0x62};
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(shots[i].d0, i < 2 ? c.front : 0xFFFD000Du) << i;
            EXPECT_EQ(shots[i].d2, d2[i]) << i;
            EXPECT_EQ(shots[i].d1 & 0xFF, dir[i]) << i;
            EXPECT_EQ(shots[i].d3, 0u) << i;
        }
        EXPECT_EQ(ram8(task() + 40), c.shots_left - 1);
        set16(part(0) + 2, 0x3000);
    }
    // Without a live player nothing is fired, but the volley counts.
    no_player();
    set8(task() + 24, 0);
    set8(task() + 40, 2);
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(calls_of(kFireBullet).empty());
    EXPECT_EQ(ram8(task() + 40), 1);
    EXPECT_EQ(ram8(task() + 24), 4) << "the next volley time in five frames";
}

}  // namespace
