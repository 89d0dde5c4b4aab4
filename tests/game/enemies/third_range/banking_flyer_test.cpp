// The banking flyer (0x02097C) on the enemy harness with the real library:
// the init's fixed start, the two edge watches and the steering step, the
// bank with its delays, code steps and mirror bit, the pairs of shots and
// the long pause, the marker trail and the extra sprite, the slow-down,
// hits, and the encounter word on both ways of ending.
#include <vector>

#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

// The cases run one enemy through its init and then frame by frame, reading the results from task
// and part memory and from the recorded library calls. The fixture lays out the ROM tables that
// the init reads. start() then spawns a type, fills in the task block its creator would leave and
// runs the init frame, so ROM changes such as parts() must come before start() and RAM changes
// after it. Three of the four types add an edge watch or steering to the common behaviour, and
// they all share one init.
constexpr uint8_t kUpdate = 0x40, kFar = 0x41, kNear = 0x42, kSteer = 0x43;
constexpr uint32_t kTemplate = 0x0209AA, kTimers = 0x01FB2E;
constexpr uint32_t kBankUp = 0x020F2A, kBankDown = 0x020F42;
constexpr uint32_t kEncounter = 0x10DC60, kMarkers = 0x10DBAC;

class BankingFlyer : public EnemyTest {
protected:
    BankingFlyer() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        // The type number spawned is what selects the per-frame routine; the init address is the
        // same for the four of them.
        place_type(kUpdate, 0x02097C, 0, 0x020E0E);
        place_type(kFar, 0x02097C, 0, 0x020D44);
        place_type(kNear, 0x02097C, 0, 0x020D6E);
        place_type(kSteer, 0x02097C, 0, 0x020D98);
        parts(0x10, 0x10);
        rom_word(kTimers, 0x0003);  // seen 0, a pair every 4 frames
        // The bank level is a signed index around each table's centre, so both sides need entries.
        // The rising table fills 0x020F1F to 0x020F35 and the falling one 0x020F37 to 0x020F4D,
        // which do not overlap.
        for (int k = -11; k <= 11; ++k) {
            rom_bytes(kBankUp + k, {0});    // a rising step every frame
            rom_bytes(kBankDown + k, {1});  // a falling step every other frame
        }
        placement(0x2000, 0x1000);
        set16(kEncounter, 5);
    }
    // The template decides the start values in the part record: the high byte of w28 is the fire
    // timer at +28, and the low byte of w30 is the target direction 0x10 at +31.
    void parts(uint8_t speed, uint8_t dir, uint16_t hp = 0x40) {
        rom_parts(
            kTemplate,
            {{.attr = 0x1000, .code = 0x9600, .hp = hp, .speed = speed, .dir = dir, .w28 = 0x0010, .w30 = 0x0010}});
    }
    // The creator's block: bank level, bursts of 2 pairs, extra code 0x9720,
    // a marker every other frame, not steered, slow-down every other frame.
    void start(uint8_t type = kUpdate) {
        spawn(type);
        // This has to sit between the spawn, which provides the task, and the first frame, which
        // runs the init. The bytes cover task +24 to +43, so the bank word is at +24, the extra
        // code at +30 and the steered flag at +38.
        set_bytes(task() + 24, {0, 0, 0, 0, 1, 1, 0x97, 0x20, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0});
        ASSERT_TRUE(frame());
    }
    // The word is signed: a bank of -1 is held as 0xFFFF.
    int16_t bank() const { return static_cast<int16_t>(ram16(task() + 24)); }
};

TEST_F(BankingFlyer, InitStartsAtTheFixedPointAndKeepsTheCreatorsTimers) {
    start();
    EXPECT_EQ(ram32(part(0) + 2), 0x3C001E00u) << "not the placement";
    EXPECT_EQ(ram16(task() + 22), 0x0003);
    EXPECT_EQ(ram16(task() + 30), 0x9720) << "seeded, not written by the init";
    EXPECT_EQ(ram8(task() + 41), 1);
}

TEST_F(BankingFlyer, EdgeWatchesHandTheEdgeZonesToTheSteering) {
    struct Case {
        uint8_t type;
        uint16_t a, b;
        bool steers;
    };
    // The far type leaves (0x4100, 0x3300) alone and the near type (0x2A00, 0x0800); going past
    // either axis is enough to steer. The plain type has no watch, so even (0x2000, 0x0400) does
    // not set the flag.
    for (const Case& c :
         {Case{kFar, 0x4100, 0x3300, false}, Case{kFar, 0x4200, 0x1E00, true}, Case{kFar, 0x3000, 0x3400, true},
          Case{kNear, 0x2A00, 0x0800, false}, Case{kNear, 0x29FF, 0x1E00, true}, Case{kNear, 0x3000, 0x07FF, true},
          Case{kUpdate, 0x2000, 0x0400, false}}) {
        fresh_machine();
        parts(0, 0x12);  // two steps off the target 0x10
        start(c.type);
        set16(part(0) + 2, c.a);
        set16(part(0) + 4, c.b);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram8(task() + 38), c.steers ? 1 : 0) << int(c.type) << " at " << c.a << "," << c.b;
        EXPECT_EQ(ram8(part(0) + 27), c.steers ? 0x11 : 0x12) << "one turn step toward the target";
    }
}

TEST_F(BankingFlyer, SteeringPicksATargetInTheQuadrantBackTowardTheMiddle) {
    struct Case {
        uint16_t a, b;
        uint8_t base;
    };
    // The four points lie beyond the box on both axes, one per corner. Each corner gives its own
    // sixteen directions: low A with low B gives 0x00 to 0x0F, high A with low B gives 0x10 to
    // 0x1F, and so on round.
    for (const Case& c : {Case{0x2900, 0x1000, 0x00}, Case{0x4300, 0x1000, 0x10}, Case{0x4300, 0x3500, 0x20},
                          Case{0x2900, 0x3500, 0x30}}) {
        fresh_machine();
        parts(0, 0x10);
        start(kSteer);
        set16(part(0) + 2, c.a);
        set16(part(0) + 4, c.b);
        ASSERT_TRUE(frame());
        uint8_t target = ram8(part(0) + 31);
        // Only the quadrant is fixed by the position, so the low four bits are not compared.
        EXPECT_EQ(target & 0xF0, c.base) << c.a << "," << c.b;
        EXPECT_EQ(ram8(part(0) + 27), 0x10) << "the direction had been reached: no turn this frame";
    }
    // Inside the box with the target reached: no new target.
    fresh_machine();
    parts(0, 0x10);
    start(kSteer);
    // Axis B keeps the init's 0x1E00, which is inside the box as well.
    set16(part(0) + 2, 0x3000);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 31), 0x10);
}

TEST_F(BankingFlyer, BankRisesToElevenReturnsToLevelAndMirrorsWhenNegative) {
    parts(0, 10);  // heading in 2..30: rising
    start();
    for (int f = 1; f <= 13; ++f) {
        ASSERT_TRUE(frame());
        // The rising delay is 0, so the bank gains one a frame; frames 12 and 13 show that it
        // stops at 11.
        EXPECT_EQ(bank(), std::min(f, 11)) << "frame " << f;
    }
    EXPECT_EQ(ram16(part(0) + 12), 0x9600 + 6 * 11);
    EXPECT_NE(ram8(part(0) + 11) & 4, 0);
    // 0x60 masked with 0x3F is 0x20, a heading that calls for level flight.
    set8(part(0) + 27, 0x40 + 32);  // level, and the mask leaves 32
    std::vector<int16_t> seen;
    for (int f = 0; f < 24; ++f) {
        ASSERT_TRUE(frame());
        seen.push_back(bank());
    }
    EXPECT_EQ(ram8(part(0) + 27), 32) << "masked";
    EXPECT_EQ(seen[0], 10);
    EXPECT_EQ(seen[1], 10) << "the falling table's delay of one";
    // Coming down from 11 takes two frames a step: 10, 10, 9, 9 and so on, which puts level at
    // index 20.
    EXPECT_EQ(seen[20], 0);
    EXPECT_EQ(seen[23], 0) << "stays level";
    EXPECT_EQ(ram16(part(0) + 12), 0x9600);
    set8(part(0) + 27, 40);  // falling
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    ASSERT_EQ(bank(), -1);
    // The code depends on the size of the bank and not its sign, so -1 uses the same picture as +1
    // and the mirror bit tells them apart.
    EXPECT_EQ(ram16(part(0) + 12), 0x9600 + 6) << "away from level again";
    EXPECT_EQ(ram8(part(0) + 11) & 4, 0) << "mirrored";
}

TEST_F(BankingFlyer, PairsGoStraightDownWithALongPauseAfterEachBurst) {
    parts(0, 0);
    start();
    std::vector<int> at;
    std::vector<LibCall> shots;
    for (int f = 1; f <= 40; ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
        auto v = calls_of(kFireBullet);
        if (v.empty()) continue;
        at.push_back(f);
        shots.insert(shots.end(), v.begin(), v.end());
    }
    // Timer 0 then every 4 frames; after two pairs the long pause of 0x10.
    EXPECT_EQ(at, (std::vector<int>{1, 5, 22, 26}));
    // Four pairs make eight shots. The reload of 3 gives a gap of four frames, and the pause of
    // 0x10 gives seventeen, from frame 5 to frame 22.
    ASSERT_EQ(shots.size(), 8u);
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].d1 & 0xFF, 0x80u) << "never aimed";
        EXPECT_EQ(shots[i].d0 & 0xFFFF, 0x1Du);
        int16_t add = static_cast<int16_t>(shots[i].d0 >> 16);
        EXPECT_TRUE(add >= -7 && add <= 0) << add;
        // With speed 0 the flyer is still at (0x3C00, 0x1E00). Both shots leave from A - 0x300,
        // the first at B + 0x240 and the second at B - 0x240.
        EXPECT_EQ(shots[i].d2, i % 2 ? 0x39001BC0u : 0x39002040u);
    }
}

TEST_F(BankingFlyer, NoShotNearTheTopUnlessSteeredNorWithoutAPlayer) {
    struct Case {
        uint16_t a;
        uint8_t steered;
        bool player, fires;
    };
    // Unsteered, A must be above 0x2A00. Being steered lifts that limit, yet 0x1C00 is still too
    // low to fire.
    for (const Case& c : {Case{0x2A00, 0, true, false}, Case{0x2A01, 0, true, true}, Case{0x2A00, 1, true, true},
                          Case{0x1C00, 1, true, false}, Case{0x3000, 0, false, false}}) {
        fresh_machine();
        parts(0, 0);
        start();
        set16(part(0) + 2, c.a);
        // The flag is set after start(), whose task block clears it.
        set8(task() + 38, c.steered);
        if (!c.player) no_player();
        clear_calls();
        ASSERT_TRUE(frame());
        EXPECT_EQ(calls_of(kFireBullet).size(), c.fires ? 2u : 0u) << c.a << " steered " << int(c.steered);
        EXPECT_EQ(ram8(part(0) + 28), 3) << "the timer reloads either way";
    }
}

TEST_F(BankingFlyer, TrailMarkersAndTheExtraSpriteOnEveryOtherFrame) {
    parts(0, 0);
    start();
    set16(game::ram_frame_parity, 0);  // the harness flips it before each frame
    std::vector<uint16_t> codes;
    std::vector<size_t> sizes;
    for (int f = 0; f < 10; ++f) {
        ASSERT_TRUE(frame());
        auto list = staged_d4();
        sizes.push_back(list.size());
        ASSERT_FALSE(list.empty());
        EXPECT_EQ(list[0].code, 0x9600) << "the part itself first";
        if (list.size() < 2) continue;
        EXPECT_EQ(list[1].a, 0x3100);
        EXPECT_EQ(list[1].b, 0x1800);
        EXPECT_EQ(list[1].attr, 0x1630);
        EXPECT_EQ(list[1].size, 0x0303);
        codes.push_back(list[1].code);
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 1, 2, 1, 2, 1, 2, 1, 2, 1}));
    // The code moves on by 9 before it is drawn, and 0x9720 wraps to 0x9705. That is why the
    // seeded 0x9720 appears fourth and not first.
    EXPECT_EQ(codes, (std::vector<uint16_t>{0x9705, 0x970E, 0x9717, 0x9720, 0x9705}));
    int markers = 0;
    for (uint32_t i = 0; i < 40; ++i) markers += ram16(kMarkers + 4 * i) != 0;
    EXPECT_EQ(markers, 5) << "one every other frame";
}

TEST_F(BankingFlyer, SpeedFallsToCruiseOneStepEveryOtherFrame) {
    parts(0x13, 0);
    start();
    std::vector<uint8_t> speeds;
    for (int f = 0; f < 8; ++f) {
        ASSERT_TRUE(frame());
        speeds.push_back(ram8(part(0) + 26));
    }
    EXPECT_EQ(speeds, (std::vector<uint8_t>{0x12, 0x12, 0x11, 0x11, 0x10, 0x10, 0x10, 0x10}));
}

TEST_F(BankingFlyer, HitsFlashAndBothEndsLowerTheEncounterWordOnce) {
    parts(0, 0, 0x29);
    start();
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x3D);
    hit();
    ASSERT_TRUE(frame());
    // A hit on the very next frame shows the ordinary colour, the high byte of the template's
    // attribute 0x1000.
    EXPECT_EQ(ram8(part(0) + 10), 0x10);
    // A negative hit point word makes the next hit the fatal one.
    set16(part(0) + 24, 0x8000);
    hit();
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
    EXPECT_EQ(ram16(kEncounter), 4);
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x38u);
    EXPECT_EQ(calls_of(kSpawnType75).size(), 1u);

    fresh_machine();
    set16(kEncounter, 5);
    parts(0, 0);
    start();
    ASSERT_TRUE(frame());
    // Moving axis B out of view ends the flyer without a score, but the encounter word still drops
    // from 5 to 4.
    set16(part(0) + 4, 0x7000);
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
    EXPECT_EQ(ram16(kEncounter), 4);
    EXPECT_TRUE(calls_of(kScoreKill).empty());
}

}  // namespace
