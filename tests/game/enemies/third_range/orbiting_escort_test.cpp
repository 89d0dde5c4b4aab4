// The orbiting escort (0x01E9C2) on the enemy harness with the real
// library: the init from its creator and slot, the approach with its
// slow-down, arrival and afterimages, the tilted orbit and its drawing,
// hits with the shared and the creator's hit points, the chain reaction,
// the creator's kill, the flight off the play area and the three fire
// states.
#include <vector>

#include "game/enemies/third_range/orbiting_escort.routines.h"
#include "game/library/records.h"
#include "synthetic/enemies/third_range/orbiting_escort_data.h"
#include "tests/game/enemies/third_range/segmented_rom.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint8_t kType = 0x0D;
constexpr uint32_t kSlots = 0x01E942, kWork = 0x01EA90, kParts = 0x01EAAC;
constexpr uint32_t kOctants = 0x01F28A;
constexpr uint32_t kCreator = 0x104E9C;  // the first record of part pool B
constexpr uint32_t kRandomBytes = 0x04FF2C, kRandomBytesB = 0x0500D2;
constexpr uint32_t kChain = 0x10DC56, kCreatorDestroyed = 0x10DC57, kSharedHp = 0x10DC5C;
constexpr uint32_t kFireState = 0x10DC50, kSpeedLevel = 0x10DC64, kAlive = 0x10DC52;
constexpr uint32_t kBurst029318 = 0x029318;

class OrbitingEscort : public EnemyTest {
protected:
    OrbitingEscort() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        // The synthetic program's escort tables (work: burst timer 3, pause
        // 6, 2 shots a burst; orbit wait 0; open timer 2 / 5, 1 shot before
        // an aimed one; turn timer 0; spin timer 0, spin step 4; leaving
        // speed 0x40, its timer 1; slow-down 0x100; the three fire states;
        // creator damage 0x100, 0x200, 0x300 by stage number), with this
        // test's parts, slot 0, orbit hit points and octants on top.
        synthetic::write_orbiting_escort_data(rom_image());
        place_type(kType, 0x01E9C2, 2, 0x01EB00);
        PartSpec body = segmented_rom::blank();
        body.code = 0xC360, body.attr = 0x0530, body.size = 0x0202, body.hp = 0x7FFF;
        PartSpec store = segmented_rom::blank();
        PartSpec orbit = segmented_rom::blank();
        orbit.w30 = 0x00D4;  // the orbit's first zoom
        rom_parts(kParts, {body, store, orbit});
        work = {0x0306, 0x0101, 0x0000, 0x0000, 0x0205, 0x0101, 0x0000,
                0x0000, 0x0000, 0x0000, 0x0004, 0x0040, 0x0101, 0x0100};
        rom_long(kSlots, 0x40001E00);                                          // slot 0: the formation point
        rom_words(kSlots + 4, {0x0008, 0x0040});                               // radius 8, angle 0x40
        for (uint32_t o = 0; o < 8; ++o) rom_bra(kOctants + 8 * o, 0x01F2CA);  // no fix-up
        rom_words(0x01F2E0, {0x0050, 0x0060, 0x0070});                         // orbit hit points
        stand_in_recorded(segmented_rom::kSoundRequest);
        stand_in_recorded(kBurst029318);
        segmented_rom::write_angle_tables(m);
        set16(kCreator, 0x8000);  // in use
        set32(kCreator + 2, 0x30001E00);
        set16(kSharedHp, 0xFFFF);
    }
    // An escort of slot offset 0 with chain index `chain`, before its first frame.
    void start(uint8_t chain = 0, uint8_t speed = 0) {
        spawn(kType);
        set32(task() + 16, kCreator);
        set8(task() + 20, speed);
        set8(task() + 21, 0);
        set8(task() + 22, chain);
        set8(task() + 23, 2);
        ASSERT_TRUE(frame());
    }
    // An escort that has arrived in orbit.
    void orbiting(uint8_t chain = 0) {
        start(chain);
        set16(task() + 54, 0x7FFF);
        ASSERT_TRUE(frame());  // slows to a stop at once: nothing moves, so it has arrived
        ASSERT_EQ(ram8(part(0) + 28), 1);
    }
    std::vector<uint16_t> work;
};

TEST_F(OrbitingEscort, InitStartsAtTheCreatorAndHeadsForItsSlot) {
    struct Case {
        uint16_t stage;
        uint8_t random;
        uint8_t left, shots, timer, pause, open, spin;
        uint16_t step;
    };
    for (const Case& c :
         {Case{0, 0x10, 1, 1, 3, 6, 2, 0, 0x0004}, Case{1, 0x90, 0, 0, 0xFB, 0xFE, 0xF2, 0xF0, 0xFFFC}}) {
        fresh_machine();
        set16(game::ram_stage_number, c.stage);
        set16(game::ram_pan_step, 0x0010);
        set16(game::ram_pan_offset, 0x0100);
        rom_bytes(kRandomBytes, std::vector<uint8_t>(256, c.random));
        start(0, 3);
        EXPECT_EQ(ram32(part(0) + 2), 0x30001DF0u) << "the creator's position less the pan step";
        EXPECT_EQ(ram32(part(0) + 32 + 26), 0x30001DF0u) << "the trail";
        EXPECT_EQ(ram32(part(0) + 64 + 2), 0x30001DF0u);
        EXPECT_EQ(ram8(part(0) + 26), 3);
        EXPECT_EQ(ram32(task() + 50), 0x40001D00u) << "the point less the pan offset";
        EXPECT_EQ(ram32(task() + 56), 0x00080040u);
        EXPECT_EQ(ram8(task() + 26), c.left) << c.stage;
        EXPECT_EQ(ram8(task() + 27), c.shots);
        EXPECT_EQ(ram8(task() + 24), c.timer);
        EXPECT_EQ(ram8(task() + 25), c.pause);
        EXPECT_EQ(ram8(task() + 32), c.open);
        EXPECT_EQ(ram8(task() + 42), c.spin);
        EXPECT_EQ(ram16(task() + 44), c.step) << "a random byte with bit 7 reverses the spin";
        EXPECT_EQ(ram16(task() + 54), 0x0100);
    }
}

TEST_F(OrbitingEscort, SlowDownHalvesSpeedAndDistanceUntilItSettles) {
    for (uint16_t slow : {0x00FF, 0x0100}) {
        fresh_machine();
        rom_long(kSlots, 0x30401E00);  // 0x40 ahead on axis A
        start(0, 8);
        set16(task() + 54, slow);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram8(part(0) + 26), 4) << slow;
        EXPECT_EQ(ram16(task() + 54), slow >> 1);
        EXPECT_EQ(ram16(part(0) + 32 + 30), slow == 0x00FF ? 1 : 0) << "settling once the distance is at most 0x7F";
    }
}

TEST_F(OrbitingEscort, ArrivalTakesTheOrbitHitPointsAndTheOrbitSettles) {
    set16(game::ram_stage_number, 1);
    orbiting();
    set16(0x10DC4E, 1);  // hold: orbit only
    EXPECT_EQ(ram16(part(0) + 24), 0x0060);
    EXPECT_EQ(ram8(part(0) + 27), 0x80);
    EXPECT_EQ(ram16(part(0) + 64 + 26), 0x00D0) << "the target zoom of angle 0x40";
    frames(3);
    EXPECT_EQ(ram16(part(0) + 64 + 20), 8) << "the radius grows by 4 to the slot's";
    EXPECT_EQ(ram16(part(0) + 64 + 30), 0x00D0) << "the zoom shrinks by 2 to its target";
    EXPECT_EQ(ram16(part(0) + 64 + 28), 1) << "settled";
    uint8_t angle = ram8(task() + 59);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 59), static_cast<uint8_t>(angle + 3));
    EXPECT_EQ(ram32(part(0) + 2), 0x30001E00u) << "the drawn offset is not kept";
    EXPECT_EQ(staged_d4().size(), 1u) << "point axis A above 0x3BFF: the list at 0x40D000";
}

TEST_F(OrbitingEscort, ApproachDrawsFourAfterimagesBeforeTheBody) {
    rom_long(kSlots, 0x20001E00);  // axis A at most 0x3BFF: the list at 0x40A000
    start(0, 2);
    ASSERT_TRUE(frame());
    auto list = staged_d0();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].attr, 0x2430);
    EXPECT_EQ(list[1].attr, 0x2330);
    EXPECT_EQ(list[2].attr, 0x2230);
    EXPECT_EQ(list[3].attr, 0x2130);
    EXPECT_EQ(list[4].code, 0xC360);
    EXPECT_EQ(ram16(part(0) + 24), 0x7FFF) << "not to be shot down while approaching";
    EXPECT_TRUE(staged_d4().empty());
}

TEST_F(OrbitingEscort, TiltZoomFollowsTheOrbitAngle) {
    struct Case {
        uint16_t angle, zoom;
    };
    for (const Case& c : {Case{0x00, 0x100}, Case{0x40, 0xD0}, Case{0x7F, 0xA0}, Case{0x80, 0xA0}, Case{0xC0, 0xD0}}) {
        orbiting();
        set16(task() + 58, c.angle);
        m68k_regs.a[5] = task();
        m68k_regs.a[6] = part(0);
        m68k_regs.d[7] = ram32(part(0) + 2);
        set32(game::ram_staged_ptr_d4, game::staged_list_d4);
        ASSERT_TRUE(run_routine(&game::enemy_01E9C2_tilt_draw));
        EXPECT_EQ(ram16(game::staged_list_d4 + 8), c.zoom) << std::hex << c.angle;
        EXPECT_EQ(ram16(game::staged_list_d4 + 10), c.zoom);
        fresh_machine();
    }
}

TEST_F(OrbitingEscort, OctantFixUpsNegateLowWordsAndExchangeWholeRegisters) {
    struct Case {
        uint32_t at, d2, d3;
    };
    for (const Case& c : {Case{0x01F2C6, 0x22220040, 0x1111FF00}, Case{0x01F2C8, 0x22220040, 0x11110100},
                          Case{0x01F2CA, 0x11110100, 0x22220040}, Case{0x01F2CC, 0x2222FFC0, 0x11110100},
                          Case{0x01F2CE, 0x1111FF00, 0x22220040}, Case{0x01F2D2, 0x2222FFC0, 0x1111FF00},
                          Case{0x01F2D4, 0x1111FF00, 0x2222FFC0}, Case{0x01F2D6, 0x11110100, 0x2222FFC0}}) {
        fill_registers();
        m68k_regs.d[2] = 0x11110100;
        m68k_regs.d[3] = 0x22220040;
        Regs before = snapshot();
        ASSERT_TRUE(run_at(c.at));
        EXPECT_EQ(m68k_regs.d[2], c.d2) << std::hex << c.at;
        EXPECT_EQ(m68k_regs.d[3], c.d3) << std::hex << c.at;
        expect_kept(before, {d2, d3});
    }
}

TEST_F(OrbitingEscort, ShotDownItHitsTheCreatorAndStartsTheChain) {
    set16(game::ram_stage_number, 2);
    set16(kAlive, 4);
    orbiting(5);
    set16(kCreator + 24, 0x1000);
    set16(part(0) + 24, 0x8000);
    hit(0, 0x12);
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(kCreator) & 0x18, 0x10) << "the shooter's flag on the creator";
    EXPECT_EQ(ram16(kCreator + 24), 0x1000 - 0x0300);
    EXPECT_EQ(ram8(kChain), 5);
    EXPECT_EQ(ram16(kSpeedLevel), 1);
    EXPECT_EQ(ram16(kAlive), 3);
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x50u);
    ASSERT_EQ(calls_of(kSpawnFragments).size(), 1u);
    EXPECT_EQ(calls_of(kSpawnFragments)[0].d0, 0x00030000u);
    ASSERT_EQ(calls_of(kBurst029318).size(), 1u);
    EXPECT_EQ(calls_of(kBurst029318)[0].d2, 0x30FF0501u);
    EXPECT_EQ(ram16(part(0) + 26), 0x1020);
    EXPECT_NE(ram8(part(0) + 1) & 0x80, 0) << "dying";
    EXPECT_EQ(ram8(part(0) + 30), 2);
    frames(4);
    EXPECT_FALSE(alive()) << "the death animation ends the escort";
}

TEST_F(OrbitingEscort, HitsShareTheLowestHitPoints) {
    orbiting();
    set16(0x10DC4E, 1);
    set16(kSharedHp, 0x0040);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 24), 0x0040) << "the shared word is lower";
    set16(part(0) + 24, 0x0030);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(kSharedHp), 0x0030) << "its own is lower";
    EXPECT_EQ(ram8(part(0) + 10), 0x3D);
}

TEST_F(OrbitingEscort, ChainCountdownIsTwiceTheDistanceFromTheOrigin) {
    struct Case {
        uint8_t index, origin;
        int updates;
    };
    for (const Case& c : {Case{5, 2, 6}, Case{2, 5, 6}, Case{4, 4, 256}}) {
        orbiting(c.index);
        set16(task() + 46, 0);  // it flies off at speed 0 while it counts
        set8(task() + 48, 0xFF);
        set8(kChain, c.origin);
        int n = 0;
        while (!(ram8(part(0) + 1) & 0x80) && n < 300) {
            ASSERT_TRUE(frame());
            ++n;
            if (n == 1) {
                EXPECT_EQ(ram8(part(0) + 10), 0x1E) << "doomed";
            }
        }
        EXPECT_EQ(n, c.updates) << int(c.index) << " from " << int(c.origin);
        fresh_machine();
    }
}

TEST_F(OrbitingEscort, CreatorDestroyedKillsEveryEscortWithTheCreditedScore) {
    start(0, 2);  // even an approaching one
    set8(kCreatorDestroyed, 1);
    set16(0x10DC60, 0x0008);
    set8(0x10DC62, 0x44);
    clear_calls();
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d1 & 0xFFFF, 0x0008u);
    EXPECT_NE(ram8(part(0) + 1) & 0x80, 0);
}

TEST_F(OrbitingEscort, RetreatCountsItsDelayThenFliesOffAndIsDeletedPastTheLowEnd) {
    orbiting();
    set16(0x10DC4C, 1);
    frames(2);
    EXPECT_EQ(ram8(task() + 23), 0);
    uint16_t a = ram16(part(0) + 2);
    frames(2);
    EXPECT_EQ(ram16(part(0) + 2), static_cast<uint16_t>(a - 0x80));
    EXPECT_EQ(ram16(task() + 46), 0x50) << "faster each time its timer runs out";
    set16(part(0) + 2, 0x0030);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive()) << "in 0xFC00-0xFFFF after the step";
}

// Kept as the game does it: a step over the whole delete window leaves the
// escort alive on the far side.
TEST_F(OrbitingEscort, FastEscortStepsOverTheDeleteWindow) {
    orbiting();
    set16(0x10DC4C, 1);
    set8(task() + 23, 0);
    set16(task() + 46, 0x0600);
    set16(part(0) + 2, 0x0100);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 2), 0xFB00);
    EXPECT_TRUE(alive()) << "0x0100 - 0x0600 lands below the window 0xFC00-0xFFFF";
}

TEST_F(OrbitingEscort, BurstStateFiresAlongItsDirectionWithTheSpeedBonus) {
    rom_long(0x01F2E6 + 4 * ((0x80 + 4) >> 3), 0x01000200);
    orbiting();
    set16(kSpeedLevel, 0);
    set16(kFireState, 0);
    set8(task() + 24, 0);
    clear_calls();
    ASSERT_TRUE(frame());
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].d0, 0xFFFF0000u) << "type 0, speed level - 1";
    EXPECT_EQ(shots[0].d1 & 0xFF, 0x80u);
    EXPECT_EQ(shots[0].d2, 0x30001E00u + 0x01000200u) << "the muzzle of its direction";
    EXPECT_EQ(calls_of(segmented_rom::kSoundRequest)[0].d0, 0x3800001Cu);
    EXPECT_EQ(ram8(task() + 24), 4);
    EXPECT_EQ(ram32(part(0) + 2), 0x30001E00u) << "the recoil is drawn only";
}

TEST_F(OrbitingEscort, SpinStateTurnsEveryEighthFrameAndFiresEveryFourth) {
    orbiting(1);  // odd: aligns its direction to a multiple of 0x10 first
    set16(kFireState, 4);
    set8(part(0) + 27, 0xE0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 27), 0xF0);
    EXPECT_EQ(ram8(task() + 43), 0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 43), 1) << "aligned at direction 0";
    int shots = 0;
    for (int f = 0; f < 8; ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
        shots += static_cast<int>(calls_of(kFireBullet).size());
    }
    EXPECT_EQ(shots, 2);
}

TEST_F(OrbitingEscort, OpenStateFiresRandomPairsThenAnAimedShot) {
    rom_bytes(kRandomBytes, std::vector<uint8_t>(256, 0x08));
    set16(0x10DC5E, 0x1C);  // the fire timer reloads with 0x1E - 0x1C
    orbiting();
    set16(kFireState, 8);
    set16(kSpeedLevel, 12);
    set8(task() + 36, 1);  // open
    set16(part(0) + 12, 0xC3E0);
    aim_at(0x55);
    std::vector<LibCall> pairs, aimed;
    for (int f = 0; f < 8; ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
        for (const auto& c : calls_of(kFireBulletPlain)) pairs.push_back(c);
        for (const auto& c : calls_of(kFireBullet)) aimed.push_back(c);
    }
    ASSERT_GE(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].d0, 0x00000000u) << "bonus L - 12";
    EXPECT_EQ(pairs[1].d0, 0x00020000u);
    EXPECT_EQ(pairs[0].d1 & 0xFF, 0x28u);
    EXPECT_EQ(pairs[1].d1 & 0xFF, 0x30u);
    ASSERT_GE(aimed.size(), 1u);
    EXPECT_EQ(aimed[0].d0, 0x00010000u) << "bonus L - 11";
    EXPECT_EQ(aimed[0].d1 & 0xFF, 0x55u);
    EXPECT_EQ(aimed[0].d2, 0x2F001E00u) << "axis A 0x100 lower";
}

// Kept as the game does it: the closing step leaves the shared fire state
// odd, and the next frame's fire state reaches no routine.
TEST_F(OrbitingEscort, ClosingStepLeavesAnOddFireStateThatIsReportedMissing) {
    work[6] = 0x0101;  // work byte +13: the state starts closing
    rom_words(kWork, work);
    orbiting();
    set16(kFireState, 8);
    set16(part(0) + 12, 0xC3E4);
    set8(task() + 36, 1);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(kFireState), 7);
    EXPECT_EQ(ram16(0x10DC54), 0xFFFF);
    EXPECT_EQ(ram16(part(0) + 12), 0xC3A0);
    uint32_t before = m68k_missing_count();
    EXPECT_FALSE(frame());
    EXPECT_EQ(m68k_missing_count(), before + 1);
}

}  // namespace
