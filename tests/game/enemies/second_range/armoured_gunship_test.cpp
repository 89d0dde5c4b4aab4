// The armoured gunship (0x171D4) on the enemy harness: the spawn inhibit
// counter at init and at the end, across two instances; the init's
// difficulty and stage adjustments; the side-gun pairs and their sprites;
// the turret stream; the wings; the kill and the dying debris.
#include "game/library/records.h"
#include "runtime/game_ram.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x39;
constexpr uint32_t kInhibit = 0x10DC5E;
constexpr uint32_t kOtherSlot = 8;
constexpr uint32_t kMuzzles = 0x017790;

class ArmouredGunship : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x0171D4, 0, 0x0172B2);
        rom_parts(0x01728C, {{.attr = 0x2200, .hp = 0x400}});
        // Gun timer 0, pause 0x10, two pairs a burst, gun sprites stepping
        // every frame near a pair, wings every second frame, the turret
        // turning rarely and streaming every 6 frames, 4 frames between pairs.
        rom_words(0x017270, {0x0000, 0x0010, 0x0101, 0x0000, 0xA64F, 0x0001, 0xA667, 0x0000, 0x0000, 0xA577, 0x4040,
                             0x0005, 0x0000, 0x0003});
        // The low word numbers the table entries, so a bullet's D2 tells which one was used. Entry
        // 0 adds 0x0200 to axis A and nothing to axis B.
        for (uint32_t i = 0; i < 32; ++i) rom_long(kMuzzles + 4 * i, 0x02000000u + i);
        placement(0x3000, 0x1E00, {0x10, 0xFF});
    }
    // Runs the init frame only; the first frame of normal behaviour is the one a test runs after
    // this.
    void start() {
        spawn(kType);
        ASSERT_TRUE(frame());
    }
    // Only marks the first part, found through the pointer at +6 of the task record. The gunship
    // reacts when its slot next runs, so a frame must follow. The other bits of the state byte are
    // kept.
    void kill(uint32_t slot) {
        uint32_t p = ram32(game::task::record(slot) + 6);
        set16(p + 24, 0x8000);
        set8(p, static_cast<uint8_t>(ram8(p) | 0x10));
    }
};

TEST_F(ArmouredGunship, InitRaisesTheInhibitCounterOnStageTwoButNotOnTheFirstStage) {
    // With stage id 2, stage number 1 adds one (3 to 4), number 2 overwrites the counter with 1 (3
    // to 1) and number 0 leaves it. Another stage id leaves it as well.
    const struct {
        uint16_t stage_id, stage_number, before, after;
    } cases[] = {{2, 0, 3, 3}, {2, 1, 3, 4}, {2, 2, 3, 1}, {2, 3, 0, 1}, {1, 1, 3, 3}};
    for (const auto& c : cases) {
        fresh_machine();
        set16(game::ram_stage_id, c.stage_id);
        set16(game::ram_stage_number, c.stage_number);
        // Written before start(), because the init is what changes the counter.
        set16(kInhibit, c.before);
        start();
        EXPECT_EQ(ram16(kInhibit), c.after) << c.stage_id << "/" << c.stage_number;
        EXPECT_TRUE(alive()) << "it has no inhibit guard of its own";
    }
}

TEST_F(ArmouredGunship, TwoInstancesRaiseAndLowerTheCounter) {
    // On stage number 1 both inits add, so two ends are needed to reach 0. On number 2 each init
    // writes 1, so the first end already gives 0 and the second must not take it to 0xFFFF.
    const struct {
        uint16_t stage_number, raised, after_first_end, after_second_end;
    } cases[] = {{1, 2, 1, 0}, {2, 1, 0, 0}};
    for (const auto& c : cases) {
        fresh_machine();
        set16(game::ram_stage_id, 2);
        set16(game::ram_stage_number, c.stage_number);
        spawn(kType);
        spawn_at(kOtherSlot, kType);
        ASSERT_TRUE(frame());
        // The second instance sits outside the harness's usual slot and has to be run by its
        // number.
        ASSERT_TRUE(run_slot(kOtherSlot));
        EXPECT_EQ(ram16(kInhibit), c.raised) << c.stage_number;
        kill(kSlot);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(kInhibit), c.after_first_end) << c.stage_number << ": the kill lowers it";
        // The other one leaves the view after having been inside it.
        ASSERT_TRUE(run_slot(kOtherSlot));
        uint32_t other = ram32(game::task::record(kOtherSlot) + 6);
        // Moves axis A far out of the view, so this end takes the path of leaving and not that of
        // the kill.
        set16(other + 2, 0x7000);
        ASSERT_TRUE(run_slot(kOtherSlot));
        EXPECT_EQ(ram16(game::task::record(kOtherSlot)), 0) << "gone";
        EXPECT_EQ(ram16(kInhibit), c.after_second_end) << c.stage_number << ": never below zero";
    }
}

TEST_F(ArmouredGunship, AnInstanceThatNeverRaisedTheCounterStillLowersIt) {
    set16(game::ram_stage_id, 2);
    // Stage number 0 is the case in which the init leaves the counter alone, yet the end below
    // lowers it from 2 to 1.
    set16(game::ram_stage_number, 0);
    start();
    set16(kInhibit, 2);  // set by another enemy
    kill(kSlot);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(kInhibit), 1);
}

TEST_F(ArmouredGunship, InitAdjustsThePausesAndTheBursts) {
    // The ROM values are pause 0x10, stream 5, pairs 1 and interval 3. Difficulty comes off the
    // pause: 0x10 - 0x20 wraps to 0xF0. Half the excess comes off the stream: 5 - 0x10 gives 0xF5.
    // Stage number 1 takes two pairs and adds one frame, stage number 0 twice that, and from 2 on
    // nothing changes.
    const struct {
        uint8_t difficulty;
        uint16_t excess, stage_number;
        uint8_t pause, stream, pairs;
        uint16_t interval;
    } cases[] = {
        {0x00, 0, 0, 0x10, 0x05, 0xFD, 0x0005},  // the first stage: two more frames a pair, four pairs fewer
        {0x20, 0, 1, 0xF0, 0x05, 0xFF, 0x0004},  // the pause wraps
        {0x30, 0x20, 2, 0xE0, 0xF5, 0x01, 0x0003},
        {0x00, 0, 5, 0x10, 0x05, 0x01, 0x0003},
    };
    for (const auto& c : cases) {
        fresh_machine();
        set8(0x102557, c.difficulty);
        set16(0x10255C, c.excess);
        set16(game::ram_stage_number, c.stage_number);
        start();
        EXPECT_EQ(ram8(task() + 25), c.pause) << int(c.difficulty);
        EXPECT_EQ(ram8(task() + 45), c.stream);
        EXPECT_EQ(ram8(task() + 27), c.pairs) << c.stage_number;
        EXPECT_EQ(ram16(task() + 48), c.interval) << c.stage_number;
    }
}

TEST_F(ArmouredGunship, SideGunsFireRandomPairsWhoseSpriteStepsBeforeEachPair) {
    // From stage number 2 on the init leaves bursts and intervals as they are in the ROM.
    set16(game::ram_stage_number, 2);
    // Two tables with different values, so the direction of a bullet shows which one was drawn
    // from.
    for (uint32_t i = 1; i < 16; ++i) {
        rom_byte(0x04FF2C + i, static_cast<uint8_t>(0x10 * i));
        rom_byte(0x050040 + i, static_cast<uint8_t>(i));
    }
    placement(0x3000, 0x1E00, {0xC0, 8, 0x10, 0xFF});  // fast: the full random byte
    start();
    std::vector<int> at;
    std::vector<fixture::LibCall> pairs;
    std::vector<uint16_t> codes;
    for (int f = 0; f < 14; ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
        codes.push_back(ram16(task() + 30));
        std::vector<fixture::LibCall> p;
        // Both guns fire in the same frames; the low word of D0 tells the side guns (0x0B) from
        // the turret (0x14).
        for (const auto& c : calls_of(kFireBullet))
            if ((c.d0 & 0xFFFF) == 0x0B) p.push_back(c);
        if (p.empty()) continue;
        ASSERT_EQ(p.size(), 2u);
        at.push_back(f);
        for (const auto& c : p) pairs.push_back(c);
    }
    EXPECT_EQ(at, (std::vector<int>{0, 4})) << "a pair every 4 frames, then the pause";
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[0].d0, 0xFFF6000Bu);
    EXPECT_EQ(pairs[0].d1 & 0xFF, 0x90u) << "random byte 0x10 + 0x80";
    // The second bullet draws its own random byte: 0x20 + 0x80.
    EXPECT_EQ(pairs[1].d1 & 0xFF, 0xA0u);
    // The init makes no movement step: the first frame's moves axis A to 0x3080.
    EXPECT_EQ(pairs[0].d2, 0x28801E00u - 0x8C0) << "axis A - 0x800, axis B - 0x8C0";
    // Working on the long is sound here because axis B neither borrows nor carries: 0x1E00 - 0x8C0
    // is 0x1540 and 0x1E00 + 0x8C0 is 0x26C0.
    EXPECT_EQ(pairs[1].d2, 0x28801E00u + 0x8C0);
    // The gun sprite steps only while the timer is at 3 or below.
    EXPECT_EQ(codes[0], 0xA655);
    // The code moves by 6 a frame: 0xA655, 0xA65B, 0xA661, and then 0xA667 is replaced by 0xA64F.
    EXPECT_EQ(codes[1], 0xA65B);
    EXPECT_EQ(codes[3], 0xA64F) << "0xA667 wraps to the first code";
}

TEST_F(ArmouredGunship, SlowGunshipsDrawTheirPairsFromTheNarrowTable) {
    // A value in the wide table that would give a different direction if it were used for the
    // bullet.
    rom_byte(0x04FF2C + 1, 0x77);
    rom_byte(0x050040 + 2, 0x05);
    start();
    clear_calls();
    ASSERT_TRUE(frame());
    auto shots = calls_of(kFireBullet);
    ASSERT_FALSE(shots.empty());
    // The narrow byte is centred by taking off 0x20 before the half turn is added: 0x05 - 0x20 +
    // 0x80 is 0x65.
    EXPECT_EQ(shots[0].d1 & 0xFF, (0x05 - 0x20 + 0x80) & 0xFF);
}

TEST_F(ArmouredGunship, TurretStreamsFourBulletsAndTheNoFireTimerDoesNotStopIt) {
    // The no-fire timer outlasts the 13 frames watched, so it is running during each stream.
    set16(0x102422, 100);
    start();
    std::vector<int> at;
    for (int f = 0; f < 13; ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
        std::vector<fixture::LibCall> s;
        for (const auto& c : calls_of(kFireBullet))
            if ((c.d0 & 0xFFFF) == 0x14) s.push_back(c);
        if (s.empty()) continue;
        at.push_back(f);
        ASSERT_EQ(s.size(), 4u);
        // The high words are -6, -3, 0 and 3, while the direction alternates between one above and
        // one below zero.
        const uint32_t d0[4] = {0xFFFA0014, 0xFFFD0014, 0x14, 0x00030014};
        const uint8_t d1[4] = {0x01, 0xFF, 0x01, 0xFF};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(s[i].d0, d0[i]) << i;
            EXPECT_EQ(s[i].d1 & 0xFF, d1[i]) << i;
            // The gunship's position plus muzzle entry 0: 0x3000 + 0x0200 on axis A.
            EXPECT_EQ(s[i].d2, 0x32001E00u) << i;
        }
    }
    // The stream value of 5 counts down through 0, which makes six frames from one stream to the
    // next.
    EXPECT_EQ(at, (std::vector<int>{0, 6, 12}));
    set16(game::ram_freeze, 1);
    clear_calls();
    // Eight frames are more than one stream interval, so without the freeze another stream would
    // have come.
    frames(8);
    EXPECT_TRUE(calls_of(kFireBullet).empty());
    EXPECT_EQ(staged_d4().size(), 7u) << "everything but the shadow drawn";
}

TEST_F(ArmouredGunship, WingsStepAndSwapArrangementOnTheirStepFrames) {
    start();
    ASSERT_TRUE(frame());  // wing timer 0: a step
    auto s = staged_d4();
    ASSERT_EQ(s.size(), 7u);
    // The last two sprites are the wings. The next frame swaps their codes and sizes, while the
    // attribute stays with the place in the list: 0x2200 first, 0x2204 second.
    EXPECT_EQ(s[5], (fixture::SpriteOut{0x2600, 0x0700, 0x2200, 0xA68B, 0x0606}));
    EXPECT_EQ(s[6], (fixture::SpriteOut{0x3000, 0x2700, 0x2204, 0xA6F7, 0x0101}));
    ASSERT_TRUE(frame());
    s = staged_d4();
    EXPECT_EQ(s[5], (fixture::SpriteOut{0x3000, 0x1100, 0x2200, 0xA6F7, 0x0101}));
    EXPECT_EQ(s[6], (fixture::SpriteOut{0x2600, 0x1D00, 0x2204, 0xA68B, 0x0606}));
    // Eight frames have now followed the init. One step every second frame makes four steps, which
    // is one full round of the codes.
    frames(6);
    EXPECT_EQ(ram16(task() + 34), 0xA667) << "four codes, then the first again";
}

TEST_F(ArmouredGunship, KillFlashesThrowsDebrisAndKeepsThrowingWhileDying) {
    // Word i is 0x0100 times i, so the debris values below can be traced back to their draws.
    for (uint32_t i = 1; i < 8; ++i) rom_word(0x050290 + 2 * i, static_cast<uint16_t>(0x0100 * i));
    start();
    // Any value will do here; it is checked after the kill to show that the byte was not
    // rewritten.
    set8(part(0) + 10, 0x1E);
    kill(kSlot);
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_of(kScoreKill)[0].d0 & 0xFFFF, 0x360u);
    EXPECT_EQ(calls_of(kSpawnPool)[0].d2, 4u);
    // The low word, 0x0010, is the count of 16 from which the dying frames work down.
    EXPECT_EQ(ram32(part(0) + 28), 0x01010010u);
    EXPECT_EQ(ram8(part(0) + 10), 0x1E) << "no colour on the kill frame";
    auto flashes = calls_of(kSpawnType75);
    ASSERT_EQ(flashes.size(), 6u);
    EXPECT_EQ(flashes[0].d0, 0x0BFFF800u);
    EXPECT_EQ(flashes[5].d0, 0xF4000800u);
    auto fx = effect_spawns(0x18);
    ASSERT_EQ(fx.size(), 4u);
    EXPECT_EQ(fx[0].block_long(4), 0x04000400u);
    EXPECT_EQ(fx[1].block_long(4), 0x0400FC00u);
    EXPECT_EQ(fx[1].block_word(10), 0x04E0);
    EXPECT_EQ(fx[2].block_long(4), 0xFC000200u);
    EXPECT_EQ(fx[2].block_word(26), 0x8025);
    EXPECT_EQ(fx[3].block_long(26), 0x80230008u);
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(calls_of(kEffectSpawn).empty()) << "the first dying frame only counts";
    set16(::ram_random_index, 0);  // the kill's fragments and pool objects drew random bytes too
    ASSERT_TRUE(frame());
    fx = calls_of(kEffectSpawn);
    ASSERT_EQ(fx.size(), 1u);
    // Two dying frames have passed but only one piece was thrown, so 16 has dropped by one.
    EXPECT_EQ(ram16(part(0) + 30), 15);
    // Half of 0x0100 is 0x80, and 0x80 - 0x400 is -0x380, or 0xFC80.
    EXPECT_EQ(fx[0].block_word(4), 0xFC80) << "half the first random word - 0x400";
    // Half of the second random word, 0x0200, with nothing taken off.
    EXPECT_EQ(fx[0].block_word(6), 0x0100);
    EXPECT_EQ(fx[0].block[10], 2);
    EXPECT_EQ(fx[0].block_word(22), 0xFFFC);
    EXPECT_EQ(fx[0].block_long(12), 0x30FF2201u);
}

}  // namespace
