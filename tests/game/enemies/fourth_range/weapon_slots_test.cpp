// The weapon-slot carrier's six weapons on a record fixture with the real
// library: arming (bit, step, random delay, carry through the status
// register with its interrupt check at the next address), each start's
// parameters and each fire routine's volleys and rhythm.
#include <cstdint>
#include <vector>

#include "game/enemies/fourth_range/weapon_slots.routines.h"
#include "game/library/records.h"
#include "game/routine.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint32_t kRun = game::ram_part_pool_a;
constexpr uint32_t kRandomB = 0x0500D2, kSound = 0x065446, kIrqHandler = 0x000B00;
constexpr uint32_t tArmed = 50, tTarget = 3;
// Slots lie 16 bytes apart: slot 5 begins at 0x2D0 and ends at 0x2E0, inside the 0x300 bytes that
// SetUp clears.
constexpr uint32_t slot(int k) { return 0x280 + 16 * static_cast<uint32_t>(k); }

struct Weapon {
    GameRoutine arm, start, fire;
};
const Weapon kWeapons[6] = {
    {&game::weapon_slot_arm_0, &game::weapon_slot_start_0, &game::weapon_slot_fire_0},
    {&game::weapon_slot_arm_1, &game::weapon_slot_start_1, &game::weapon_slot_fire_1},
    {&game::weapon_slot_arm_2, &game::weapon_slot_start_2, &game::weapon_slot_fire_2},
    {&game::weapon_slot_arm_3, &game::weapon_slot_start_3, &game::weapon_slot_fire_3},
    {&game::weapon_slot_arm_4, &game::weapon_slot_start_4, &game::weapon_slot_fire_4},
    {&game::weapon_slot_arm_5, &game::weapon_slot_start_5, &game::weapon_slot_fire_5},
};

uint32_t irq_return = 0;
int irq_runs = 0;

class WeaponSlots : public EnemyTest {
protected:
    // Set in the constructor, so the choice already stands when EnemyTest::SetUp runs.
    WeaponSlots() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        spawn(0x7F);
        set32(task() + game::task::first_part, kRun);
        set_fill(kRun, kRun + 32 * 24, 0);
        // The position in part zero, as one long; the volley test expects it back in D2 of each
        // bullet.
        set32(kRun + 2, 0x30001E00);
        // The same value in all 256 places makes the drawn delay predictable whatever the random
        // index is.
        for (uint32_t i = 0; i < 256; ++i) rom_byte(kRandomB + i, 0x21);
        stand_in_recorded(kSound);
        irq_return = 0;
        irq_runs = 0;
    }
    // A5 and A6 are loaded again for each call, so no routine depends on what the previous one
    // left in them.
    bool call(GameRoutine r) {
        m68k_regs.a[5] = task();
        m68k_regs.a[6] = kRun;
        return run_routine(r);
    }
    uint32_t s(int k, uint32_t off) const { return kRun + slot(k) + off; }
    // The calls (from 1) of weapon k's fire routine after its start that
    // fired, over n calls, with the bullets of each.
    std::vector<int> volleys_at(int k, int n, std::vector<std::vector<LibCall>>* shots = nullptr) {
        EXPECT_TRUE(call(kWeapons[k].start));
        std::vector<int> at;
        for (int i = 1; i <= n; ++i) {
            // Cleared before each fire call, so a bullet found afterwards belongs to call i alone.
            clear_calls();
            EXPECT_TRUE(call(kWeapons[k].fire));
            if (!calls_of(kFireBullet).empty()) {
                at.push_back(i);
                if (shots) shots->push_back(calls_of(kFireBullet));
            }
        }
        return at;
    }
};

TEST_F(WeaponSlots, ArmingSetsTheBitClearsTheStepDrawsTheDelayAndSetsCarry) {
    // The delay is the base plus the random byte 0x21 (33): 303 for the first four weapons, 273
    // for the fifth and 393 for the sixth.
    const uint16_t bases[6] = {270, 270, 270, 270, 240, 360};
    for (int k = 0; k < 6; ++k) {
        fresh_machine();
        // A step other than 0 on entry, so that the clearing shows.
        set8(s(k, 1), 0x24);
        set_ccr(X);
        ASSERT_TRUE(call(kWeapons[k].arm));
        EXPECT_EQ(ram8(task() + tArmed), 1u << k) << k;
        EXPECT_EQ(ram8(s(k, 1)), 0) << k;
        EXPECT_EQ(ram16(s(k, 2)), bases[k] + 0x21) << k;
        EXPECT_EQ(ccr() & (N | Z | V | C), C) << k << ": carry set, V clear, N Z of the delay";
        // Armed already: nothing changes, Z clear and the carry as on entry.
        set16(s(k, 2), 0x1234);
        set8(s(k, 1), 4);
        // Z goes in set and must come out clear, C goes in clear and must stay clear, so the whole
        // condition code ends as 0.
        set_ccr(Z);
        ASSERT_TRUE(call(kWeapons[k].arm));
        EXPECT_EQ(ram16(s(k, 2)), 0x1234) << k;
        EXPECT_EQ(ram8(s(k, 1)), 4) << k;
        EXPECT_EQ(ccr(), 0) << k;
    }
}

TEST_F(WeaponSlots, ArmingTakesAPendingInterruptAtTheNextInstruction) {
    // Vector 25 is the 68000's autovector for a level 1 interrupt.
    rom_vector(25, kIrqHandler);
    stand_in(kIrqHandler, [] {
        ++irq_runs;
        // The 68000 stacks the status register word on top and the return address above it, hence
        // the offset of 2.
        irq_return = m68k_read32(k68::A[7] + 2);
        RTE(kIrqHandler);
    });
    for (int k = 0; k < 6; ++k) {
        irq_runs = 0;
        // This loop keeps one machine, so the armed byte is emptied by hand; otherwise the bits of
        // the earlier weapons would stay in it.
        set8(task() + tArmed, 0);
        // Supervisor mode with an interrupt mask of 0, which lets a level 1 request through.
        set_sr(0x2000);
        m->pending_irq_level = 1;
        ASSERT_TRUE(call(kWeapons[k].arm));
        EXPECT_EQ(irq_runs, 1) << k;
        // The six arming routines are 0x20 bytes apart, so weapon 5 is interrupted at 0x03C1AE.
        EXPECT_EQ(irq_return, 0x03C10Eu + 0x20u * static_cast<uint32_t>(k)) << k;
        // RTE reloads the saved status register, so the carry set by the arming must outlive the
        // handler.
        EXPECT_EQ(ccr() & C, C) << k;
    }
}

TEST_F(WeaponSlots, StartsSetTheirParametersAndAdvanceTheStep) {
    struct Case {
        std::vector<uint8_t> after;  // slot bytes +6 .. +14 from 0xFF
    } cases[6] = {
        {{0xFF, 0xFF, 0, 0, 0xFE, 0, 0, 3, 3}},    {{0, 0, 0, 0, 0xFE, 0, 0, 8, 3}},
        {{0xFF, 0xFF, 0, 0, 0, 0, 0, 1, 3}},       {{0xFF, 0xFF, 0, 0, 0xFE, 0, 0, 1, 1}},
        {{0xFF, 0xFF, 5, 5, 0xFE, 0, 0, 0x18, 3}}, {{0, 0, 0, 0, 0, 0, 0, 5, 3}},
    };
    for (int k = 0; k < 6; ++k) {
        fresh_machine();
        // The 0xFF background tells a byte the start clears from one it leaves alone. In the
        // tables here and below, weapon 5's byte +13 of 5 goes with a volley every 6 calls, and
        // weapon 4's 0x18 (24) with the 25 calls between its groups.
        set_fill(s(k, 0), s(k, 16), 0xFF);
        set8(s(k, 1), 0);
        ASSERT_TRUE(call(kWeapons[k].start));
        EXPECT_EQ(ram8(s(k, 1)), 4) << k;
        EXPECT_EQ(ram_bytes(s(k, 6), 9), cases[k].after) << k;
    }
}

TEST_F(WeaponSlots, EachWeaponKeepsItsRhythm) {
    aim_at(0x40);
    set16(game::ram_player2, 0x8000);
    const std::vector<int> want[6] = {
        {1, 5, 9, 13, 17, 21, 25, 29}, {1, 9, 16, 22, 27, 31, 34, 36, 37, 39, 42, 46},  // 9 - c calls, then c + 1
        {1, 3, 5, 7, 9, 11, 13, 15},   {1, 3, 5, 7, 9, 11, 13, 15},
        {1, 5, 9, 13, 17, 21, 46, 50}, {1, 7, 13, 19, 25, 31, 37, 43},
    };
    for (int k = 0; k < 6; ++k) {
        fresh_machine();
        aim_at(0x40);
        auto at = volleys_at(k, 60);
        // Volleys beyond the listed ones are dropped before comparing. Too few volleys leave the
        // list short, and the comparison fails.
        at.resize(std::min(at.size(), want[k].size()));
        EXPECT_EQ(at, want[k]) << "weapon " << k;
    }
}

TEST_F(WeaponSlots, VolleysFanTheirBulletsFromPartZero) {
    // The expected D0 and low byte of D1 for each bullet, in firing order. Weapon 0 lowers the
    // high word of D0 by one and raises D1 by 4 per bullet, from 0xFB through 0 to 0x1F. Weapon 1
    // fires two fours whose D1 differ by 0x80. Weapon 4's D1 is the aim, 0x40.
    struct Case {
        int k;
        std::vector<uint32_t> d0;
        std::vector<uint8_t> d1;
    } cases[] = {
        {0,
         {0x0000000B, 0xFFFF000B, 0xFFFE000B, 0xFFFD000B, 0xFFFC000B, 0xFFFB000B, 0xFFFA000B, 0xFFF9000B, 0xFFF8000B,
          0xFFF7000B},
         {0xFB, 0xFF, 0x03, 0x07, 0x0B, 0x0F, 0x13, 0x17, 0x1B, 0x1F}},
        {1,
         {0xFFFC001A, 0xFFFA001A, 0xFFF8001A, 0xFFF6001A, 0xFFFC001A, 0xFFFA001A, 0xFFF8001A, 0xFFF6001A},
         {0x16, 0x12, 0x0E, 0x0A, 0x96, 0x92, 0x8E, 0x8A}},
        {2, {0xFFFB0013, 0xFFFB0013}, {0xF8, 0x06}},
        {3, {0xFFF80016}, {0xFB}},
        {4, {0x0000000A}, {0x40}},
        {5, {0xFFFE0006, 0xFFFC0006, 0xFFFA0006, 0xFFF80006}, {0x10, 0x0F, 0x0E, 0x0D}},
    };
    for (const Case& c : cases) {
        fresh_machine();
        aim_at(0x40);
        ASSERT_TRUE(call(kWeapons[c.k].start));
        // Drops whatever the start called, so the shots and the last sound come from the first
        // fire call.
        clear_calls();
        ASSERT_TRUE(call(kWeapons[c.k].fire));
        auto shots = calls_of(kFireBullet);
        // Must stop the test on a mismatch, because the loop below indexes the expected lists by
        // shot.
        ASSERT_EQ(shots.size(), c.d0.size()) << "weapon " << c.k;
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i].d0, c.d0[i]) << c.k << "/" << i;
            EXPECT_EQ(shots[i].d1 & 0xFF, c.d1[i]) << c.k << "/" << i;
            EXPECT_EQ(shots[i].d2, 0x30001E00u);
            EXPECT_EQ(shots[i].d3, 0u);
        }
        EXPECT_EQ(calls_of(kSound).back().d0, c.k == 4 ? 0x3800001Cu : 0x3800001Du) << c.k;
    }
}

TEST_F(WeaponSlots, WeaponFourAimsOncePerGroupAndThenTargetsTheOtherPlayer) {
    set16(game::ram_player2, 0x8000);
    aim_at(0x40);
    std::vector<std::vector<LibCall>> shots;
    ASSERT_TRUE(call(kWeapons[4].start));
    // Fifty calls reach past the long gap: the group fires on calls 1, 5, 9, 13, 17 and 21, the
    // next group begins on call 46.
    for (int i = 0; i < 50; ++i) {
        // Index 2 is the third call, after the first volley and before the second on call 5, so a
        // fresh aim within the group would show as 0x50.
        if (i == 2) aim_at(0x50);  // the player moves during the group
        clear_calls();
        ASSERT_TRUE(call(kWeapons[4].fire));
        if (!calls_of(kFireBullet).empty()) shots.push_back(calls_of(kFireBullet));
    }
    ASSERT_GE(shots.size(), 7u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(shots[i][0].d1 & 0xFF, 0x40u) << i << ": the group's one aim";
    EXPECT_EQ(shots[6][0].d1 & 0xFF, 0x50u) << "aimed again for the next group";
    EXPECT_EQ(ram8(task() + tTarget), 1) << "the other player is the target";
    // No live player: the countdown reloads, nothing is fired or heard.
    no_player();
    // Both counters at zero make a volley due on this very call, so the silence below comes from
    // the missing player and not from a wait.
    set8(s(4, 12), 0);
    set8(s(4, 10), 0);
    clear_calls();
    ASSERT_TRUE(call(kWeapons[4].fire));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ram8(s(4, 12)), 3);
}

}  // namespace
