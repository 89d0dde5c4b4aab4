// The quad-turret gunship's per-frame entries run from register and field
// fixtures on the real library: ring passes and the ring counter, the
// housings' unsigned break-offs, the gun pair's fans of n + 1 bullets, the
// turrets' aimed, three-way and spinning shots, the main cannon's growing
// fans and its hatches.
#include <vector>

#include "game/enemies/fourth_range/quad_turret_gunship.routines.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint32_t kBody = 0x10A000, kTask = 0x100F00, kScratch = 0x10A400;
constexpr uint32_t kSoundRequest = 0x065446;
constexpr uint16_t kBodyA = 0x3000, kBodyB = 0x2000;

class QuadTurretGunship : public EnemyTest {
protected:
    QuadTurretGunship() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        stand_in_recorded(kSoundRequest);  // sound requests keep every register
        ASSERT_TRUE(frame());              // no task: only the sprite lists are reset
        set32(kBody + 2, static_cast<uint32_t>(kBodyA) << 16 | kBodyB);
        set16(kBody + 10, 0x2100);
        set32(kScratch + 2, 0x28001800);
        set16(kScratch + 10, 0x2200);
        set32(kTask + 0x32, 0x00008000);  // hit points above every threshold
        for (uint32_t i = 0; i < 32; ++i) {
            rom_long(0x02A2A6 + 4 * i, 0x00100000u * i);
            rom_long(0x02F420 + 4 * i, 0x00000100u * i);
            rom_long(0x02F3A0 + 4 * i, 0x00010002u * i);
        }
        // Every turret idle: countdowns high, and the cannon disarmed.
        for (uint32_t b : {0xC2u, 0xCCu, 0xD6u, 0x116u}) set8(kBody + b, 0x40);
        regs();
    }
    void regs() {
        m68k_regs.a[4] = kBody;
        m68k_regs.a[5] = kTask;
        m68k_regs.a[6] = kScratch;
    }
    std::vector<uint32_t> shot_dirs() const {
        std::vector<uint32_t> out;
        for (const LibCall& c : calls_of(kFireBullet)) out.push_back(c.d1 & 0xFFFF);
        return out;
    }
};

TEST_F(QuadTurretGunship, RingVolleyFiresSixPerPassAndTurnsEachPass) {
    set8(kBody + 0x104, 0);  // expires after this volley
    set8(kBody + 0x105, 5);
    set16(kBody + 0x10C, 0x1234);
    set16(kBody + 0x10E, 0x0100);
    set8(kBody + 0x13A, 0x80);  // gun pair gone, no debris: straight on to the turrets
    set8(kBody + 0x15A, 0x80);  // cannon gone too
    m68k_regs.d[0] = 0x0005000E;
    m68k_regs.d[1] = 0x00FE;
    m68k_regs.d[2] = 0x30002000;
    m68k_regs.d[3] = 0;
    m68k_regs.d[6] = 0x00FE;
    m68k_regs.d[7] = 1;  // two passes
    ASSERT_TRUE(run_routine(&game::gunship_ring_volley));
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 12u);
    const uint32_t speeds[6] = {0x0005000E, 0x0003000E, 0x0001000E, 0xFFFF000E, 0xFFFD000E, 0xFFFB000E};
    const uint16_t first[6] = {0x00FE, 0x0100, 0x0102, 0x00FC, 0x00FA, 0x00F8};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(shots[i].d0, speeds[i]);
        EXPECT_EQ(shots[i].d1 & 0xFFFF, first[i]);
        EXPECT_EQ(shots[6 + i].d0, speeds[i]);
        EXPECT_EQ(shots[6 + i].d1 & 0xFFFF, static_cast<uint16_t>(first[i] + 0x2A)) << "the next pass 42 steps on";
    }
    ASSERT_EQ(calls_of(kSoundRequest).size(), 1u);
    EXPECT_EQ(calls_of(kSoundRequest)[0].d0, 0x3800001Du);
    EXPECT_EQ(ram16(kBody + 0x10E), 0x0100 - 0x1D);
    EXPECT_EQ(ram8(kBody + 0x104), 5) << "expired: reloaded";
    EXPECT_EQ(ram8(kBody + 0x102), 8);
    EXPECT_EQ(ram8(kBody + 0x106), 8);
    EXPECT_EQ(ram16(kBody + 0x10C), 0);
    ASSERT_GE(staged_d0().size(), 2u);
    EXPECT_EQ(staged_d0()[0], (SpriteOut{0x2800 - 0x1E00, 0x1800 - 0x0600, 0x2200, 0xAB30, 0x0403})) << "the core";
}

// Entered at the decrement's displacement word, BTST D0,D4 leaves the
// carry alone: the core step still sees the ring counter's expiry.
TEST_F(QuadTurretGunship, DisplacementEntryKeepsTheCarryForTheCoreStep) {
    set8(kBody + 0x13A, 0x80);
    set8(kBody + 0x15A, 0x80);
    for (bool carry : {false, true}) {
        SCOPED_TRACE(carry);
        set8(kBody + 0x104, 0x33);
        set8(kBody + 0x105, 5);
        regs();
        m68k_regs.d[0] = 33;  // bit 1
        m68k_regs.d[4] = 2;
        m68k_regs.c = carry;
        ASSERT_TRUE(run_routine(&game::m68k_02E7A0));
        EXPECT_EQ(ram8(kBody + 0x104), carry ? 5 : 0x33);
    }
}

TEST_F(QuadTurretGunship, GunPairHousingBreaksOffOnlyBelowItsThresholdUnsigned) {
    set8(kBody + 0x15A, 0x80);
    for (uint32_t threshold : {0x00008000u, 0x00008001u}) {
        SCOPED_TRACE(threshold);
        fresh_machine();
        set8(kBody + 0x15A, 0x80);
        set32(kBody + 0x162, threshold);
        set16(game::ram_freeze, 1);
        clear_calls();
        m68k_regs.c = 0;
        ASSERT_TRUE(run_routine(&game::gunship_core_step));
        bool broke = threshold > 0x8000;
        EXPECT_EQ(ram8(kBody + 0x13A), broke ? 0x80 : 0x00);
        auto effects = calls_of(kEffectSpawn);
        ASSERT_EQ(effects.size(), broke ? 2u : 0u);
        if (broke) {
            EXPECT_EQ(ram8(kBody + 0x167), 1) << "stage number 0: raised by 1";
            EXPECT_EQ(ram8(kBody + 0xF1), 4);
            EXPECT_EQ(ram8(kBody + 0xEF), 0xE0);
            EXPECT_EQ(effects[0].d2, static_cast<uint32_t>(kBodyA) << 16 | kBodyB);
            EXPECT_EQ(effects[0].d3, 0x00180000u);
            EXPECT_EQ(effects[0].block_long(4), 0xFA7FFB00u);
            EXPECT_EQ(effects[0].block_long(12), 0x30FF2201u);
            EXPECT_EQ(effects[0].block_word(28), 0);
            EXPECT_EQ(effects[1].block_word(6), 0x0500);
        }
    }
}

// After the break-off the gun pair is gone; its debris comes every third
// frame while the debris count lasts, from the body's position.
TEST_F(QuadTurretGunship, BrokenGunPairScattersDebrisEveryThirdFrame) {
    std::vector<uint32_t> scatters;
    GameRoutine real = dispatch_table_find(0x0294DE);
    stand_in_passing(0x0294DE, [&scatters, real] {
        scatters.push_back(m68k_regs.d[1]);
        real();
    });
    set8(kBody + 0x15A, 0x80);
    set8(kBody + 0x13A, 0x80);
    set8(kBody + 0x13B, 5);
    set8(kBody + 0x13F, 0);
    std::vector<size_t> per_frame;
    for (int i = 0; i < 7; ++i) {
        size_t before = scatters.size();
        regs();
        m68k_regs.c = 0;
        ASSERT_TRUE(run_routine(&game::gunship_core_step));
        per_frame.push_back(scatters.size() - before);
    }
    // Two scatters of the housing on frames 1 and 4; then the count is spent.
    EXPECT_EQ(per_frame, (std::vector<size_t>{2, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(scatters[0], 0xFAFFFA80u);
    EXPECT_EQ(scatters[1], 0x04FFFA80u);
    EXPECT_EQ(ram32(kScratch + 2), static_cast<uint32_t>(kBodyA) << 16 | kBodyB);
    EXPECT_EQ(ram8(kBody + 0x13B), 0);
    EXPECT_TRUE(calls_of(kFireBullet).empty()) << "the gun pair no longer fires";
}

TEST_F(QuadTurretGunship, GunPairFansHoldNPlusOneBulletsOneStepPastTheGun) {
    set8(kBody + 0x15A, 0x80);    // cannon gone: the pair fires in mode 0 and swaps the target
    set16(game::ram_player1, 0);  // no player: the guns keep their aims
    struct Case {
        uint16_t n;
        std::vector<uint32_t> dirs;
    };
    for (const Case& c :
         {Case{0, {0x41, 0x81}}, Case{1, {0x40, 0x42, 0x80, 0x82}}, Case{2, {0x3F, 0x41, 0x43, 0x7F, 0x81, 0x83}}}) {
        SCOPED_TRACE(c.n);
        clear_calls();
        set16(kTask + 0x1C, 0x10);
        set16(kTask + 0x22, 0x20);
        set16(kTask + 0x1E, 0x20);
        set16(kTask + 0x28, c.n);
        set8(kTask + 0x18, 0);
        set8(kTask + 0x19, 9);
        set8(kTask + 3, 0);
        regs();
        m68k_regs.c = 0;
        ASSERT_TRUE(run_routine(&game::gunship_core_step));
        EXPECT_EQ(shot_dirs(), c.dirs);
        auto shots = calls_of(kFireBullet);
        EXPECT_EQ(shots.front().d0, 0xFFFC0005u);
        // Gun 1 from index ((0x10 + 1) x 2) & 0x7C = 0x20: muzzle long 8 x 0x00100000.
        EXPECT_EQ(shots.front().d2, (static_cast<uint32_t>(kBodyA) << 16 | kBodyB) + 0x00800000u - 0x05800500u);
        EXPECT_EQ(ram8(kTask + 0x18), 9);
        EXPECT_EQ(ram8(kTask + 3), 1) << "the cannon housing gone: the next round at the other player";
    }
}

TEST_F(QuadTurretGunship, GunPairGateByModeAndHold) {
    set16(game::ram_player1, 0);
    struct Case {
        const char* name;
        uint16_t mode, toggle;
        uint8_t pair_hold;
        bool fires;
    };
    const Case cases[] = {
        {"mode 0, hold byte clear", 0, 0, 0, true},
        {"mode 0, hold byte set", 0, 0, 1, false},
        {"mode 1, toggle set", 1, 0xFFFF, 1, true},
        {"mode 1, toggle clear", 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_calls();
        set16(kTask + 0x30, c.mode);
        set16(kTask + 0x2C, c.toggle);
        set8(kBody + 0x5F, c.pair_hold);
        set8(kTask + 0x18, 0);
        regs();
        ASSERT_TRUE(run_routine(&game::gunship_pair_fire));
        bool fired = false;
        for (const LibCall& s : calls_of(kFireBullet)) fired |= s.d0 == 0xFFFC0005u;
        EXPECT_EQ(fired, c.fires);
    }
}

TEST_F(QuadTurretGunship, TurretsShootAimedThreeWayAndSpinningShots) {
    set16(game::ram_player1, 0);
    set8(kBody + 0x15A, 0x80);
    set16(game::ram_stage_number, 4);
    set16(kBody + 0x16A, 3);  // L
    set16(kTask + 0x30, 1);   // mode 1: all four aim and burst
    set8(kBody + 0xC2, 0);    // turret A shoots now
    set8(kBody + 0xC4, 1);
    set8(kBody + 0xC5, 1);
    set16(kBody + 0xC6, 0x08);
    set8(kBody + 0x21, 0x80);  // housing 1 dying: turret A gone, turret C three-way
    set8(kBody + 0xD6, 0);
    set8(kBody + 0xD8, 1);
    set8(kBody + 0xD9, 1);
    set16(kBody + 0xDA, 0x0C);
    ASSERT_TRUE(run_routine(&game::gunship_turrets_step));
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 3u) << "turret A is gone; C fires three";
    EXPECT_EQ(shots[0].d1 & 0xFFFF, 0x30u);
    EXPECT_EQ(shots[1].d1 & 0xFFFF, 0x32u);
    EXPECT_EQ(shots[2].d1 & 0xFFFF, 0x30u - 2);
    EXPECT_EQ(shots[0].d0, static_cast<uint32_t>(2 * (3 - 4 + 4)) << 16);
    EXPECT_EQ(ram8(kBody + 0xD6), 0xFF) << "7 - 2 x 4 wraps";
    EXPECT_EQ(staged_d0().size(), 3u) << "turrets B, C, D; with the cannon housing gone no hatches";

    // Mode 0: turret D spins 3 steps back and sprays one bullet at speed -6.
    clear_calls();
    set16(kTask + 0x30, 0);
    set16(game::ram_stage_number, 0);
    set16(game::ram_frame_counter, 4);
    set16(kBody + 0x11A, 0x01);
    set8(kBody + 0xE6, 0);
    set8(kBody + 0xD6, 0x40);
    set8(kBody + 0xE2, 1);  // C held this frame
    set8(kBody + 0xE8, 0);
    set8(kBody + 0xE9, 7);
    regs();
    ASSERT_TRUE(run_routine(&game::gunship_turrets_step));
    shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(ram16(kBody + 0x11A), 0x3E) << "wraps within 0..63";
    EXPECT_EQ(shots[0].d1 & 0xFFFF, 4u * 0x3E);
    EXPECT_EQ(shots[0].d0, 0xFFFA0000u);
    EXPECT_EQ(ram8(kBody + 0xE2), 0);
    EXPECT_EQ(ram8(kBody + 0xE8), 7);
}

TEST_F(QuadTurretGunship, CannonFansGrowAsTheSpreadCountFalls) {
    no_player();  // both muzzles aim at 0x80
    set16(kBody + 0x16A, 3);
    set8(kBody + 0x16C, 1);  // n = 3 - 1 - 1 = 1: five bullets a fan
    set8(kBody + 0x16D, 1);
    set8(kBody + 0x174, 4);
    set8(kBody + 0xFE, 1);  // one volley left in the set
    set8(kBody + 0xFD, 0x30);
    set8(kBody + 0xFC, 0);
    ASSERT_TRUE(run_routine(&game::gunship_turrets_step));
    EXPECT_EQ(shot_dirs(), (std::vector<uint32_t>{0x78, 0x7C, 0x80, 0x84, 0x88, 0x78, 0x7C, 0x80, 0x84, 0x88}));
    auto shots = calls_of(kFireBullet);
    EXPECT_EQ(shots[0].d0, 0xFFFD0008u) << "mode 0: speed add S - 3";
    EXPECT_EQ(shots[0].d2, (static_cast<uint32_t>(kBodyA) << 16 | kBodyB) - 0x07000F00u);
    EXPECT_EQ(shots[5].d2 & 0xFFFF, static_cast<uint32_t>(kBodyB + 0x0F00));
    EXPECT_EQ(ram8(kBody + 0xFC), 0x30) << "set over";
    EXPECT_EQ(ram8(kBody + 0x16C), 0);
    auto hatches = staged_d0();
    ASSERT_GE(hatches.size(), 2u);
    EXPECT_EQ(hatches[hatches.size() - 2].a, kBodyA - 0x900 + 0x80) << "drawn 2 pixels on in a volley frame";
    EXPECT_EQ(hatches.back().b, kBodyB + 0x0D00);
    EXPECT_EQ(hatches.back().attr, 0x2104);

    // The next set completes the round: the toggle flips, every turret waits.
    clear_calls();
    set8(kBody + 0xFE, 1);
    set8(kBody + 0xFC, 0);
    regs();
    ASSERT_TRUE(run_routine(&game::gunship_turrets_step));
    EXPECT_EQ(calls_of(kFireBullet).size(), 2u * (2 * 2 + 3)) << "n = 2: seven a fan";
    EXPECT_EQ(ram16(kTask + 0x2C), 0xFFFF);
    EXPECT_EQ(ram8(kBody + 0x16C), 1);
    for (uint32_t b : {0xC2u, 0xCCu, 0xD6u, 0x116u, 0xF4u}) EXPECT_EQ(ram8(kBody + b), 0x60);
    EXPECT_EQ(ram8(kBody + 0xF8), 0x68);
}

TEST_F(QuadTurretGunship, CannonHousingBreaksOffAndThenOnlyScattersDebris) {
    set32(kBody + 0x17A, 0x00008001);
    ASSERT_TRUE(run_routine(&game::gunship_turrets_step));
    EXPECT_EQ(ram8(kBody + 0x15A), 0x80);
    auto effects = calls_of(kEffectSpawn);
    ASSERT_GE(effects.size(), 2u);
    EXPECT_EQ(effects[0].block_long(4), 0xFEFFF100u);
    EXPECT_EQ(effects[1].block_word(6), 0x0F00);
    EXPECT_EQ(ram32(kScratch + 2), static_cast<uint32_t>(kBodyA) << 16 | kBodyB) << "debris at the body";
    size_t sprites = staged_d0().size();
    EXPECT_EQ(sprites, 4u) << "the four turrets, no hatches";
}

// At level 0 (after phase A) the fan counts are words that wrap: with a
// spread count of 0x80, n = 0xFF7F and each fan makes 65,281 calls, all
// refused by a full bullet table (kept as the game does it).
TEST_F(QuadTurretGunship, LevelZeroFansWrapToTensOfThousandsOfRefusedCalls) {
    for (uint32_t n = 0; n < 300; ++n) set16(0x106E5C + 64 * n, 0x8000);
    set16(game::ram_big_table_flag, 1);
    set16(kBody + 0x16A, 0);
    set8(kBody + 0x16C, 0x80);
    set8(kBody + 0x174, 1);
    set8(kBody + 0xFE, 2);
    set8(kBody + 0xFC, 0);
    ASSERT_TRUE(run_routine(&game::gunship_turrets_step));
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 2u * 65281u);
    EXPECT_EQ(shots[0].d1 & 0xFF, static_cast<uint32_t>(static_cast<uint8_t>(0x20 - 0xFF80))) << "aim - (n + 1) x 1";
    EXPECT_EQ(ram8(kBody + 0xFE), 1);
}

}  // namespace
