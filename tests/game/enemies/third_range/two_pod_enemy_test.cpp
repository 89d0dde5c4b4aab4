// The two-pod large enemy (0x021400) on the enemy harness with the real
// library: the init, the composite drawing with the hatch and the code
// cycles, the pods' arm swings and fan series, the core phase with its gun
// and volleys, a pod shot off and the slide, both pods lost with the death
// drift, the core destroyed with the fading count-down, wandering and the
// way out.
#include <vector>

#include "game/enemies/first_range/first_range_records.h"
#include "game/library/records.h"
#include "synthetic/enemies/third_range/two_pod_data.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint8_t kType = 0x50;
constexpr uint32_t kTemplate = 0x02147A, kSlideSteps = 0x02F922;
constexpr uint32_t kBurstPod = 0x0291B6, kBurstBig = 0x0277CA, kSound = 0x065446;
constexpr uint32_t kScatter = 0x0295EA;

// How many calls of `routine` a recorder saw.
int made_of(const CallRecorder& made, uint32_t routine) {
    int n = 0;
    for (uint32_t t : made.targets()) n += t == routine;
    return n;
}

class TwoPod : public EnemyTest {
protected:
    TwoPod() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        // The synthetic program's tables (task bytes: spreads 0x11, wander
        // 0x100 frames, drift 0x20 frames; the arm frames of index i: words
        // 0x0100 (w + 1) + i and 0x0080 (w + 1) + i; hatch longs 0x00100020
        // (k + 1); gun words 0x40 + offset; the volley's muzzle 1 at
        // (0x0200, 0), each further one 0x0100 along B, bullet types 1-3
        // with direction steps 0, 2, 2), with this test's records and
        // slide steps on top.
        synthetic::write_two_pod_data(rom_image());
        place_type(kType, 0x021400, 5, 0x021738);
        records(0);
        for (uint32_t i = 0; i < 0x80; i += 2) rom_word(kSlideSteps + i, 0x0010);
        stand_in_recorded(kSound);
        placement(0x4600, 0x1E00);
        set16(game::ram_stage_number, 1);
    }
    // Core, two pods and the three data records (see the field tables).
    void records(uint8_t hatch_control) {
        PartSpec core{.state = 0xA000, .attr = 0x2100, .code = 0x8180, .size = 0x0503, .hp = 0x3000, .speed = 4};
        core.w30 = hatch_control;
        PartSpec pod{.state = 0xA000, .attr = 0x2100, .hp = 0x0800};
        PartSpec r3{.state = 0x8000, .box = {0, 0, 0, 0x80B9}, .hp = 0x8079, .w28 = 0x0004};
        PartSpec r4{.state = 0x8000, .box = {0, 0x0002, 0x0003, 0}};
        PartSpec r5{.state = 0x8000,
                    .offset_b = 0x002E,
                    .attr = 0x0005,
                    .code = 0x0020,
                    .size = 0x0003,
                    .box = {0, 0x0005, 0x0020, 0x0003},
                    .hp = 0};
        rom_parts(kTemplate, {core, pod, pod, r3, r4, r5});
    }
    void start() {
        spawn(kType);
        ASSERT_TRUE(frame());
    }
    uint32_t core_pos() const { return ram32(part(0) + 2); }
};

TEST_F(TwoPod, InitSetsTheArmsTheTaskBytesAndTheInhibit) {
    set8(0x102557, 0x04);
    start();
    EXPECT_EQ(ram32(part(3) + 2), 0xF600EA00u);
    EXPECT_EQ(ram32(part(4) + 2), 0xF6010E00u);
    EXPECT_EQ(ram32(part(5) + 2), 0x01700170u);
    EXPECT_EQ(ram8(task() + 25), 0x0C) << "minus the difficulty";
    EXPECT_EQ(ram16(task() + 38), 0x0100);
    EXPECT_EQ(ram16(game::ram_enemy_inhibit), 0x0040);
    EXPECT_EQ(ram32(task() + 54), kTemplate + 6 * 28) << "the attached-object list behind the template";
    EXPECT_EQ(ram32(part(1) + 2), 0x46001E00u) << "the placement copied to every record";
}

TEST_F(TwoPod, NormalFrameDrawsTheTwentyOneSpritesInOrder) {
    start();
    ASSERT_TRUE(frame());
    auto s = staged_d4();
    ASSERT_EQ(s.size(), 21u);
    const uint16_t codes[] = {0x8145, 0x81CC, 0x8189, 0x81C0, 0x8149, 0x81CE, 0x8193, 0x81C6, 0x8180, 0x81B1, 0x81B2,
                              0x81B6, 0x815F, 0x8171, 0x814D, 0x8168, 0x817D, 0x8156, 0x80BD, 0x80BD, 0x81BA};
    for (size_t i = 0; i < 21; ++i) EXPECT_EQ(s[i].code, codes[i]) << "sprite " << i + 1;
    uint16_t a = static_cast<uint16_t>(core_pos() >> 16), b = static_cast<uint16_t>(core_pos());
    // The first pod's arm frame of index 0x170: words 0x0270, 0x0370, ...
    EXPECT_EQ(s[0], (SpriteOut{static_cast<uint16_t>(a + 0x0270), static_cast<uint16_t>(b + 0x0370), 0x2100, 0x8145,
                               0x0202}));
    EXPECT_EQ(s[2], (SpriteOut{static_cast<uint16_t>(a - 0x0E00), static_cast<uint16_t>(b - 0x1000), 0x2100, 0x8189,
                               0x0502}));
    EXPECT_EQ(s[10].a, static_cast<uint16_t>(a + 0x0020)) << "the hatch offset of index 4";
    EXPECT_EQ(s[18], (SpriteOut{static_cast<uint16_t>(a + 0x0040), static_cast<uint16_t>(b - 0x0A00), 0x2130, 0x80BD,
                                0x0202}));
    EXPECT_EQ(s[19].b, static_cast<uint16_t>(b + 0x0200));
    EXPECT_EQ(s[20], (SpriteOut{a, static_cast<uint16_t>(b - 0x0400), 0x2100, 0x81BA, 0x0302}))
        << "the template's gun offset 0 until the core phase";
}

TEST_F(TwoPod, HatchOpensToItsLastFrameOrClosesWithTheSecondCodeCycle) {
    start();
    for (int f = 0; f < 10; ++f) ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(5) + 26), 0x1C) << "climbs by 4 and stays";
    EXPECT_EQ(ram32(part(3) + 18), 0x00100020u * 8);
    EXPECT_EQ(ram16(part(3) + 22), 0x80B9 + 4 * 2) << "ten steps of 4 wrap at 0x80D9";
    fresh_machine();
    records(1);
    start();
    ASSERT_TRUE(frame());
    auto s = staged_d4();
    ASSERT_EQ(s.size(), 21u);
    EXPECT_EQ(s[18].code, 0x8081) << "hatch index 0: the second cycle";
    EXPECT_EQ(s[18].size, 0x0402);
    for (int f = 0; f < 7; ++f) ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(3) + 24), 0x8079) << "eight steps of 8 wrap at 0x80B9";
}

TEST_F(TwoPod, PodsSwingFireFanSeriesAndHandOverToTheCoreVolleys) {
    start();
    aim_at(0x40);
    std::vector<int> fan_frames, volley_frames;
    std::vector<LibCall> fans, volleys;
    int core_from = -1, core_to = -1;
    for (int f = 1; f <= 100; ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
        auto v = calls_of(kFireBullet);
        if (v.size() == 18) {
            fan_frames.push_back(f);
            fans.insert(fans.end(), v.begin(), v.end());
        } else if (v.size() == 21) {
            volley_frames.push_back(f);
            volleys.insert(volleys.end(), v.begin(), v.end());
        } else {
            EXPECT_TRUE(v.empty()) << "frame " << f << ": " << v.size();
        }
        bool core = ram16(task() + 28) != 0;
        if (core && core_from < 0) core_from = f;
        if (!core && core_from > 0 && core_to < 0) core_to = f;
        if (f == 12) {
            EXPECT_EQ(ram16(part(5) + 16), 1) << "the series starts at arm index 0xB0";
        }
    }
    EXPECT_EQ(fan_frames, (std::vector<int>{13, 28, 43})) << "a fan every 15 frames, both pods together";
    EXPECT_EQ(core_from, 55) << "when the second pod's arm returns";
    EXPECT_EQ(volley_frames, (std::vector<int>{67, 84})) << "the template's two volleys, 17 frames apart";
    EXPECT_EQ(core_to, 96);
    EXPECT_EQ(ram8(task() + 26), 0x11) << "the spread step after a series";
    EXPECT_EQ(ram16(part(4) + 18), 0x000B) << "later series fire 11";
    EXPECT_EQ(ram8(part(5) + 10), 1) << "the pod pause of 5 counts down from frame 97";
    // The fans: 9 bullets alternating type 7 (-6) and 8 (-4), centred on the
    // aim (odd fans) or straight on 0x80 (even fans), one step narrower each.
    ASSERT_EQ(fans.size(), 54u);
    for (int fan = 0; fan < 3; ++fan) {
        uint8_t centre = fan == 1 ? 0x80 : 0x40;
        int spread = 0x11 - fan;
        for (int i = 0; i < 9; ++i) {
            const LibCall& c = fans[18 * fan + i];  // the first pod's nine
            EXPECT_EQ(c.d0, i % 2 ? 0xFFFC0008u : 0xFFFA0007u) << fan << "/" << i;
            EXPECT_EQ(c.d1 & 0xFF, static_cast<uint8_t>(centre + spread * (i - 4))) << fan << "/" << i;
        }
    }
    // The volley: three bullets per muzzle, direction steps adding up within
    // a muzzle and starting again from the aim at the next.
    ASSERT_EQ(volleys.size(), 42u);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(volleys[3 * k].d1 & 0xFF, 0x40u);
        EXPECT_EQ(volleys[3 * k + 1].d1 & 0xFF, 0x42u);
        EXPECT_EQ(volleys[3 * k + 2].d1 & 0xFF, 0x44u);
        EXPECT_EQ(volleys[3 * k + 2].d0, 0xFFFF0003u);
        EXPECT_EQ(volleys[3 * k].d2 - volleys[0].d2, 0x0100u * k);
    }
}

TEST_F(TwoPod, FanMuzzlesSitBesideTheCoreAndStraightFansStepOutward) {
    start();
    aim_at(0x40);
    std::vector<LibCall> fans;
    std::vector<uint32_t> at;
    for (int f = 1; f <= 28; ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
        auto v = calls_of(kFireBullet);
        if (v.empty()) continue;
        fans.push_back(v[0]);
        fans.push_back(v[9]);
        at.push_back(core_pos());
    }
    ASSERT_EQ(fans.size(), 4u);
    auto muzzle = [](uint32_t core, int da, int db) {
        return static_cast<uint32_t>(static_cast<uint16_t>((core >> 16) + da)) << 16 | static_cast<uint16_t>(core + db);
    };
    EXPECT_EQ(fans[0].d2, muzzle(at[0], -0x0140, -0x0FC0));
    EXPECT_EQ(fans[1].d2, muzzle(at[0], -0x0140, 0x0FC0));
    EXPECT_EQ(fans[2].d2, muzzle(at[1], -0x0240, -0x10C0)) << "straight: 0x100 back and outward";
    EXPECT_EQ(fans[3].d2, muzzle(at[1], -0x0240, 0x10C0));
}

TEST_F(TwoPod, LosingAPodThrowsTheCoreAndTheSecondStartsTheDeathDrift) {
    start();
    uint32_t score = ram32(game::ram_score_acc);
    set16(part(1) + 24, 0x8000);
    hit(1);
    clear_calls();
    CallRecorder made;
    ASSERT_TRUE(frame());
    EXPECT_GT(ram32(game::ram_score_acc), score) << "the pod's kill score";
    EXPECT_TRUE(calls_of(kScoreKill).empty()) << "not the whole enemy yet";
    EXPECT_TRUE(calls_of(kCancelBullets).empty());
    EXPECT_EQ(made_of(made, kBurstPod), 1);
    EXPECT_EQ(ram16(part(1)), 0x8080);
    EXPECT_EQ(ram32(part(1) + 16), 0x003C0505u);
    EXPECT_EQ(ram16(task() + 34), 0x007A);
    EXPECT_EQ(ram8(part(0) + 26), 0) << "the core stops";
    auto s = staged_d4();
    EXPECT_EQ(s.size(), 21u - 6u) << "the lost pod shows only its wreck sprite";
    EXPECT_EQ(s[0].code, 0x8189);
    // The throw: 61 frames along +B, no other movement.
    uint32_t before = core_pos();
    frames(61);
    EXPECT_EQ(ram16(task() + 34), 0);
    EXPECT_EQ(core_pos(), before + 61 * 0x10);
    EXPECT_GE(made_of(made, kScatter), 10) << "the wreck smokes every sixth frame";
    // The second pod: the whole enemy's score and the drift.
    set16(part(2) + 24, 0x8000);
    hit(2);
    clear_calls();
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x560u);
    ASSERT_EQ(calls_of(kSpawnPool).size(), 1u);
    EXPECT_EQ(calls_of(kSpawnPool)[0].d2, 5u);
    EXPECT_TRUE(calls_of(kCancelBullets).empty());
    EXPECT_EQ(ram16(part(0)), 0x8080);
    EXPECT_EQ(ram8(part(0) + 10), 0x1E);
    EXPECT_EQ(ram16(task() + 40), 0x1F) << "the drift began in the same frame";
    EXPECT_EQ(ram16(task() + 42), 1) << "the drift speed";
    std::vector<uint16_t> drift_codes;
    for (const auto& e : staged_d4()) drift_codes.push_back(e.code);
    // The first pod's wreck from its own step, then the drift set.
    EXPECT_EQ(drift_codes, (std::vector<uint16_t>{0x8189, 0x8189, 0x8193, 0x8180, 0x81B1, 0x81B2, 0x81B6, 0x81BA}));
    ASSERT_TRUE(frame());
    EXPECT_EQ(staged_d4().size(), 7u) << "a drift frame";
    clear_calls();
    made.clear();
    frames(0x1E);
    EXPECT_EQ(ram16(task() + 40), 0);
    EXPECT_EQ(made_of(made, kBurstBig), 1);
    ASSERT_EQ(calls_of(kSound).size(), 1u);
    EXPECT_EQ(calls_of(kSound)[0].d0, 0x30000615u);
    EXPECT_FALSE(calls_of(kEffectSpawn).empty()) << "debris every fourth frame";
    frames(0x3F);
    EXPECT_TRUE(alive());
    EXPECT_TRUE(staged_d4().empty()) << "fading: nothing drawn";
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
    EXPECT_EQ(ram16(game::ram_enemy_inhibit), 0);
}

TEST_F(TwoPod, CoreKillBurstsBothPodsAndFadesOutWithoutADrift) {
    start();
    set16(part(0) + 24, 0x8000);
    hit(0);
    clear_calls();
    CallRecorder made;
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x560u);
    EXPECT_EQ(calls_of(kCancelBullets).size(), 1u);
    EXPECT_EQ(made_of(made, kBurstPod), 2) << "one for each living pod";
    EXPECT_EQ(made_of(made, kBurstBig), 1);
    EXPECT_EQ(calls_of(kSound).size(), 1u);
    EXPECT_EQ(ram16(task() + 40), 0);
    EXPECT_EQ(ram16(game::ram_enemy_inhibit), 0x3F) << "the count-down starts in the kill frame";
    EXPECT_TRUE(staged_d4().empty());
    frames(62);
    EXPECT_TRUE(alive());
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive()) << "the 63rd frame after the kill";
}

TEST_F(TwoPod, FadingCountDownWrapsWhenSomethingElseZeroedTheInhibit) {
    // Kept as the game does it: the count-down only ends on reaching 0, so
    // a word already at 0 wraps and the task lingers, drawing nothing.
    start();
    set16(part(0) + 24, 0x8000);
    hit(0);
    ASSERT_TRUE(frame());
    set16(game::ram_enemy_inhibit, 0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(game::ram_enemy_inhibit), 0xFFFF);
    frames(100);
    EXPECT_TRUE(alive());
    EXPECT_TRUE(staged_d4().empty());
}

TEST_F(TwoPod, WandersInsideItsBoxThenLeavesAndIsDeletedWithoutScore) {
    start();
    set16(part(0) + 2, 0x4400);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 37), 0) << "inside the box: no new target";
    set16(part(0) + 4, 0x3000);  // past the box on axis B
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 37), 1) << "a new target, turning";
    uint16_t wander = ram16(task() + 38);
    set16(game::ram_freeze, 1);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 38), wander) << "the countdown holds in a freeze";
    set16(game::ram_freeze, 0);
    set16(task() + 38, 0);
    set8(part(0) + 27, 0x30);
    set8(part(0) + 26, 4);
    set16(game::ram_frame_counter, 7);  // the harness steps it to 8 first
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 27), 0x30);
    EXPECT_EQ(ram8(part(0) + 26), 5) << "leaving speeds up every eighth frame";
    set16(part(0) + 4, 0xB400);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 22), 1);
    set16(part(0) + 4, 0x2000);
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
    EXPECT_EQ(ram16(game::ram_enemy_inhibit), 0);
    EXPECT_TRUE(calls_of(kScoreKill).empty());
}

}  // namespace
