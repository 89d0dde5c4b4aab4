// The phased volley enemy (0x020208 and 0x020224) on the enemy harness with
// the real library: both inits, the phase cycle with its two volleys, the
// box test of phase 4, the drawing from the variant's tables, hits, the
// view test, freeze and the kill with its debris, also into a full
// explosion pool.
#include <algorithm>
#include <vector>

#include "game/library/pool_records.h"
#include "game/library/records.h"
#include "synthetic/enemies/third_range/phased_volley_data.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint8_t kFirst = 0x30, kSecond = 0x31;
constexpr uint32_t kWords = 0x0202C0, kTemplate = 0x0202CE;
constexpr uint32_t kDebris = 0x0203D6, kSprites = 0x0205BE, kLast = 0x0206EE, kBlast = 0x02076E;
constexpr uint32_t kMuzzles = 0x020874;
// Each variant gets its own 0x100-byte block from here, so the two sets of lists never overlap:
// variant 0x14 has its block at 0x07A500 and 0x18 at 0x07A600.
constexpr uint32_t kData = 0x07A000;  // the lists the variant tables point to
// These are byte offsets into tables of longs, added unscaled to a table's address. The init
// leaves the same value in the enemy's task at +50.
constexpr uint16_t kVariants[] = {0x14, 0x18};

class PhasedVolley : public EnemyTest {
protected:
    PhasedVolley() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        // The synthetic program's tables (the phase branches among them),
        // with this test's template, task words and variant lists on top.
        synthetic::write_phased_volley_data(rom_image());
        // The two types differ only in their entry address, and the entry decides the variant:
        // 0x14 for the first, 0x18 for the second.
        place_type(kFirst, 0x020208, 0, 0x0202EA);
        place_type(kSecond, 0x020224, 0, 0x0202EA);
        parts(0);
        // Step count 0, a step every frame, the element closed at 0.
        rom_words(kWords, {0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000});
        for (uint16_t v : kVariants) {
            uint32_t base = kData + 0x100 * (v / 4);
            // Two sprites, then the end.
            rom_long(kSprites + v, base);
            // A sprite entry is five words: size, offset on axis A, offset on axis B, then the two
            // codes the toggle chooses between. The word 0x8000 in place of a size ends the list.
            rom_words(base, {0x0202, 0x0100, 0xFF00, 0x9100, 0x9200, 0x0101, 0x0000, 0x0200, 0x9300, 0x9400, 0x8000});
            rom_long(kLast + v, base + 0x40);
            // The moving element has one entry: size, two offsets, code step, base code and a
            // number added to the attribute. At index 3 its code is 0x9500 + 4 * 3 = 0x950C.
            rom_words(base + 0x40, {0x0303, 0x0010, 0x0020, 0x0004, 0x9500, 0x0001});
            rom_long(kBlast + v, 0x00400100);
            rom_long(kDebris + v, base + 0x60);
            // A debris entry is five words, and 0xFFFF ends the list. The first word n reaches the
            // effect block as 0x8020 + n, the third and fourth together form one long.
            rom_words(base + 0x60,
                      {0x0001, 0x0022, 0x0000, 0x0100, 0x0033, 0x0002, 0x0044, 0x0000, 0x0200, 0x0055, 0xFFFF});
            rom_long(kMuzzles + v, base + 0x80);
            // A muzzle record is six bytes, a long position offset and a direction word, hence the
            // stride of 6 and the word at +4. The four directions lie a quarter turn apart.
            for (uint32_t k = 0; k < 4; ++k) {
                rom_long(base + 0x80 + 6 * k, 0x01000000u * k);
                rom_word(base + 0x84 + 6 * k, static_cast<uint16_t>(0x40 * k));
            }
        }
        // Stage number 1 keeps the first stage's lower hit points out of the tests that do not ask
        // for them.
        set16(game::ram_stage_number, 1);
        placement(0x3000, 0x1E00);
    }
    // The template is read when the enemy starts, so a test that wants other values must call this
    // before start(). The high byte of w28 is the first delay, and its low byte 5 is the delay
    // loaded for later rounds.
    void parts(uint8_t staged, uint8_t delay = 2) {
        rom_parts(kTemplate,
                  {{.attr = 0x2200, .hp = 0x100, .w28 = static_cast<uint16_t>(delay << 8 | 5), .w30 = staged}});
    }
    void start(uint8_t type = kFirst) {
        spawn(type);
        ASSERT_TRUE(frame());
    }
    // The phase sits in bits 2 to 4 of the state byte and is kept unshifted, so phases count 0, 4,
    // 8 and so on up to 20.
    uint8_t phase() const { return ram8(part(0) + 1) & 0x1C; }
};

TEST_F(PhasedVolley, InitsSetTheVariantHitBoxDelaysAndFirstStageHitPoints) {
    struct Case {
        uint8_t type;
        uint16_t stage_number, stage_position;
        uint8_t staged;
        uint16_t variant;
        uint32_t box_a, box_b;
        uint16_t hp;
        uint8_t attr_low;
    };
    // The last two cases stand on either side of the limit: in stage 0 position 0xA0 still lowers
    // the hit points from 0x100 to 0xC0, and 0xA1 no longer does.
    for (const Case& c : {Case{kFirst, 1, 0, 0, 0x14, 0x07000500, 0x07800780, 0x100, 0x00},
                          Case{kSecond, 0, 0xA0, 1, 0x18, 0x05000400, 0x08000800, 0xC0, 0x10},
                          Case{kFirst, 0, 0xA1, 0, 0x14, 0x07000500, 0x07800780, 0x100, 0x00}}) {
        fresh_machine();
        set16(game::ram_stage_number, c.stage_number);
        set16(game::ram_stage_position, c.stage_position);
        // This value is taken off both delay bytes of the template: 2 - 3 wraps to 0xFF, and 5 - 3
        // leaves 2.
        set8(0x102559, 0x03);  // half the difficulty
        parts(c.staged, 2);
        start(c.type);
        EXPECT_EQ(ram16(task() + 50), c.variant);
        EXPECT_EQ(ram32(part(0) + 16), c.box_a);
        EXPECT_EQ(ram32(part(0) + 20), c.box_b);
        EXPECT_EQ(ram16(part(0) + 24), c.hp) << "stage position " << c.stage_position;
        EXPECT_EQ(ram8(part(0) + 28), 0xFF) << "2 - 3 wraps";
        EXPECT_EQ(ram8(part(0) + 29), 0x02);
        EXPECT_EQ(ram8(part(0) + 11), c.attr_low);
    }
}

TEST_F(PhasedVolley, CycleOpensPausesFiresTwoTurnedVolleysClosesAndWaits) {
    start();
    aim_at(0);
    std::vector<int> volley_frames;
    std::vector<LibCall> shots;
    int phase16_at = -1, phase20_at = -1, back_at = -1;
    // The loop stops as soon as the cycle is back in phase 0. The limit of 70 frames only keeps a
    // stuck enemy from looping for ever.
    for (int f = 1; f < 70 && back_at < 0; ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
        auto v = calls_of(kFireBullet);
        if (!v.empty()) {
            volley_frames.push_back(f);
            EXPECT_EQ(v.size(), 16u) << "frame " << f;
            shots.insert(shots.end(), v.begin(), v.end());
        }
        if (phase() == 16 && phase16_at < 0) phase16_at = f;
        if (phase() == 20 && phase20_at < 0) phase20_at = f;
        // The enemy also starts in phase 0, so a return counts only once phase 20 has been seen.
        if (phase20_at > 0 && phase() == 0 && back_at < 0) back_at = f;
        if (phase() == 12) {
            EXPECT_EQ(ram16(task() + 34), 7) << "open while pausing";
        }
        EXPECT_EQ(ram32(part(0) + 2), 0x30001E00u) << "no phase moves the part";
    }
    // Delay 2: phase 4 on frame 3, the box test and the first step on frame
    // 4, seven steps, a 12-frame pause, then 23 frames of volleys.
    EXPECT_EQ(phase16_at, 22);
    EXPECT_EQ(volley_frames, (std::vector<int>{23, 40}));
    EXPECT_EQ(phase20_at, 46);
    EXPECT_EQ(back_at, 53) << "seven steps down";
    EXPECT_EQ(ram8(task() + 3), 1) << "the other player is the target";
    EXPECT_EQ(ram8(part(0) + 28), 5) << "a fresh delay";
    EXPECT_EQ(ram16(task() + 34), 0);
    ASSERT_EQ(shots.size(), 32u);
    for (uint32_t i = 0; i < 32; ++i) {
        // A volley is four bullets from each of four muzzles, in muzzle order. Within a muzzle
        // each bullet is one speed level faster and 3 further round than the last, and the second
        // volley is turned by 0x20. Shot 21 is muzzle 1, bullet 1: D0 0xFFFE0012, direction 0x40 +
        // 0x20 + 3 = 0x63.
        uint32_t muzzle = (i / 4) % 4, n = i % 4;
        uint32_t turn = i < 16 ? 0 : 0x20;
        EXPECT_EQ(shots[i].d0, (static_cast<uint32_t>(-3 + static_cast<int>(n)) << 16 | 0x12u)) << i;
        EXPECT_EQ(shots[i].d1 & 0xFF, (0x40 * muzzle + turn + 3 * n) & 0xFF) << i;
        EXPECT_EQ(shots[i].d2, 0x30001E00u + 0x01000000u * muzzle) << i;
        EXPECT_EQ(shots[i].d3, 0u);
    }
    EXPECT_GT(ram16(game::ram_bullet_table), 0) << "the bullets are in the table";
}

TEST_F(PhasedVolley, PhaseFourOutsideTheBoxGoesBackToADelay) {
    // With a delay of 0 the first counted frame already reaches phase 4, and the frame after it
    // makes the box test.
    parts(0, 0);
    placement(0x3000, 0x0100);  // inside the view, outside the box on axis B
    start();
    frames(1);
    ASSERT_EQ(phase(), 4);
    ASSERT_TRUE(frame());
    EXPECT_EQ(phase(), 0);
    EXPECT_EQ(ram8(part(0) + 28), 5);
    EXPECT_TRUE(alive());
}

TEST_F(PhasedVolley, DrawsTheVariantSpritesWithTheCodeToggleAndTheElement) {
    for (uint8_t staged : {0, 1}) {
        fresh_machine();
        parts(staged);
        start(kSecond);
        // The enemy is still waiting out its delay, when no phase steps the element, so the index
        // written here is the one drawn.
        set16(task() + 34, 3);
        set16(game::ram_frame_counter, 2);
        ASSERT_TRUE(frame());
        auto list = staged ? staged_d0() : main_sprites();
        ASSERT_EQ(list.size(), 3u);
        // The test reads the toggle the frame left behind and expects the matching code, so it
        // holds for either state. Nonzero selects the first code of an entry.
        bool toggled = ram16(task() + 52) != 0;
        uint16_t attr = staged ? 0x2210 : 0x2200;
        // Offsets are added as wrapping words: 0x1E00 + 0xFF00 gives 0x1D00, so 0xFF00 means 0x100
        // lower.
        EXPECT_EQ(list[0], (SpriteOut{0x3100, 0x1D00, attr, static_cast<uint16_t>(toggled ? 0x9100 : 0x9200), 0x0202}));
        EXPECT_EQ(list[1], (SpriteOut{0x3000, 0x2000, attr, static_cast<uint16_t>(toggled ? 0x9300 : 0x9400), 0x0101}));
        EXPECT_EQ(list[2], (SpriteOut{0x3010, 0x1E20, static_cast<uint16_t>(attr + 1), 0x9500 + 4 * 3, 0x0303}))
            << "code step x element index + base";
    }
    // With direction bit 6 set the codes never swap.
    fresh_machine();
    start();
    set8(part(0) + 27, 0x40);
    for (int f = 0; f < 4; ++f) {
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(task() + 52), 0);
        EXPECT_EQ(main_sprites()[0].code, 0x9200);
    }
}

TEST_F(PhasedVolley, HitsFlashAndLowHitPointsBlink) {
    start();
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x3D);
    // The hit flags must be cleared within the frame, or the same hit would be scored again on the
    // next one.
    EXPECT_EQ(ram8(part(0)) & 0x1E, 0);
    ASSERT_EQ(calls_of(kScoreHit).size(), 1u);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x22) << "a second hit flips back";
    // Full hit points of 0x100 do not blink, 0x5F does. Counting colours over sixteen frames, one
    // whole blink period, makes the result independent of where in the period the loop starts.
    set16(part(0) + 24, 0x5F);
    std::vector<uint8_t> colours;
    for (int f = 0; f < 16; ++f) {
        ASSERT_TRUE(frame());
        colours.push_back(ram8(part(0) + 10));
    }
    EXPECT_EQ(std::count(colours.begin(), colours.end(), 0x1E), 2) << "two frames of sixteen";
    EXPECT_EQ(std::count(colours.begin(), colours.end(), 0x22), 14);
}

TEST_F(PhasedVolley, UnseenEnemySpeedsUpAndOneThatLeftTheViewIsDeleted) {
    placement(0x3000, 0x7000);  // outside the view
    start();
    uint8_t speed = ram8(part(0) + 26);
    frames(3);
    EXPECT_EQ(ram8(part(0) + 26), static_cast<uint8_t>(speed + 3));
    EXPECT_TRUE(alive());
    // One frame inside the view sets the seen flag at task +22. Only after that does being outside
    // delete the enemy, which is why the first three frames left it alive.
    set16(part(0) + 4, 0x1E00);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 22), 1);
    set16(part(0) + 4, 0x7000);
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
    EXPECT_TRUE(calls_of(kScoreKill).empty());
}

TEST_F(PhasedVolley, FreezeHoldsThePhasesButNotTheColour) {
    start();
    set16(game::ram_freeze, 1);
    frames(5);
    EXPECT_EQ(phase(), 0);
    EXPECT_EQ(ram8(part(0) + 28), 2) << "the delay stands";
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x3D);
    EXPECT_EQ(main_sprites().size(), 3u);
}

TEST_F(PhasedVolley, KillScoresExplodesAtTheBlastOffsetAndSpawnsTheDebris) {
    for (uint8_t staged : {0, 1}) {
        fresh_machine();
        parts(staged);
        start();
        // 0x8000 is negative as a signed word, so the hit that follows takes the kill path at
        // once, whatever its damage.
        set16(part(0) + 24, 0x8000);
        hit();
        clear_calls();
        ASSERT_TRUE(frame());
        EXPECT_FALSE(alive());
        ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
        EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x78u);
        ASSERT_EQ(calls_of(kSpawnPool).size(), 1u);
        EXPECT_EQ(calls_of(kSpawnPool)[0].d2, 1u);
        auto boom = calls_of(kExplosionSpawn);
        ASSERT_EQ(boom.size(), 1u);
        // A staged enemy's explosion has bit 7 added to its number: 4 becomes 0x84.
        EXPECT_EQ(boom[0].d0 & 0xFFFF, staged ? 0x84u : 4u);
        // The explosion and the debris share one point, the enemy's position plus the blast
        // offset: 0x30001E00 + 0x00400100.
        EXPECT_EQ(boom[0].pos, 0x30401F00u) << "the blast offset";
        EXPECT_EQ(calls_of(kSpawnFragments)[0].d0, 0x00010000u);
        auto debris = calls_of(kEffectSpawn);
        ASSERT_EQ(debris.size(), 2u);
        EXPECT_EQ(debris[0].block_word(26), 0x8021);
        EXPECT_EQ(debris[0].block_word(28), 0x0022);
        EXPECT_EQ(debris[0].block_long(4), 0x00000100u);
        EXPECT_EQ(debris[0].block_word(10), 0x0033);
        EXPECT_EQ(debris[1].block_word(26), 0x8022);
        EXPECT_EQ(debris[1].block_long(4), 0x00000200u);
        EXPECT_EQ(debris[0].d2, 0x30401F00u);
        EXPECT_EQ(debris[0].d3, 0x00180001u);
    }
}

TEST_F(PhasedVolley, KillIntoAFullExplosionPoolSearchesOnlyThePool) {
    // The blast offset's low word (0x7F00) is still in D1 when the explosion
    // is spawned; the search must stop at the pool's end all the same.
    rom_long(kBlast + 0x14, 0x00007F00);
    start();
    set16(game::ram_pool_level, 0);
    // Bit 15 of a record's first word marks it as in use, so the search finds no free record among
    // the 32-byte slots.
    for (uint32_t i = 0; i < game::explosion_records; ++i) set16(game::ram_explosion_pool + 32 * i, 0x8004);
    const uint32_t past = game::ram_explosion_pool + 32 * game::explosion_records;
    std::vector<uint16_t> after(64);
    // The 64 words after the pool are copied before the kill. They span four record sizes, so a
    // search running past the end and claiming a slot there would show up as a changed word.
    for (uint32_t i = 0; i < 64; ++i) after[i] = ram16(past + 2 * i);
    set16(part(0) + 24, 0x8000);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive()) << "the kill goes on";
    for (uint32_t i = 0; i < 64; ++i) EXPECT_EQ(ram16(past + 2 * i), after[i]) << "nothing past the pool";
}

}  // namespace
