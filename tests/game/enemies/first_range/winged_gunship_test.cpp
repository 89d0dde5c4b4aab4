// The three-part gunship (0xF39E) on the enemy harness: the immunity until
// armed, the deploy and attack, the kill and the encounter word.
#include "game/library/effect_records.h"
#include "game/library/records.h"
#include "runtime/game_ram.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x30;

class WingedGunship : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x00F39E, 2, 0x00F464);
        rom_parts(0x00F404, {{.hp = 0x7FFF}, {.hp = 0x7FFF}, {.hp = 0x7FFF}});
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
        uint32_t l4, l8, l26;
    } debris[] = {{0xFF000500, 0x00000266, 0x80630000},
                  {0x10000600, 0x00000233, 0x80630000},
                  {0xFEFFFB00, 0x00000199, 0x80650000},
                  {0x0FFFFA00, 0x000002CC, 0x80650000}};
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
        set16(::ram_random_index, 0);
        rom_byte(game::rom_random_bytes + 1, 0x03);
        rom_byte(game::rom_random_bytes + 2, 0x25);  // only its low five bits count
        clear_calls();
        ASSERT_TRUE(frame());
        auto shots = calls_of(kFireBullet);
        ASSERT_EQ(shots.size(), 8u);
        const uint32_t d2[8] = {0x3B002200, 0x3B001A00, 0x368019C0, 0x368019C0,
                                0x368019C0, 0x36802240, 0x36802240, 0x36802240};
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
