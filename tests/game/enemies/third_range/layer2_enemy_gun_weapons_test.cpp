// The gun part's weapons of the large enemy on tile layer 2 with the real
// library: the facing's clamp and muzzles, the stream and pair lines with
// their speeds and periods, the sweep's swinging fans, and the second
// form's fan of shrinking volleys with its turn to the other player.
#include <vector>

#include "game/enemies/third_range/layer2_enemy_gun_weapons.routines.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

// Calls the gun's routines one by one instead of through a state table, so the tests choose the
// order and write the state byte themselves where a routine needs it. The fixture plants the
// facing record and the step list in ROM and the gun, body and task records in RAM. The tests then
// read the outcome back from those records and from the recorded bullet calls. The task record
// links the weapons: the facing code leaves two muzzle offsets there, and the line weapons add
// them to the gun's position.
constexpr uint32_t kTask = 0x10C000;
constexpr uint32_t kBody = 0x104E9C;
// Records are 32 bytes long, so part 20 lies 0x280 after the body, at 0x10511C.
constexpr uint32_t kGun = kBody + 20 * 32;
constexpr uint32_t kFacing = 0x07A000, kSteps = 0x07A100;
constexpr uint32_t kSound = 0x065446;

class Layer2GunWeapons : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // All 128 facings share one record, so the checks on sprite and muzzles hold whichever
        // entry a facing selects. The words are the sprite's frame and attribute, two words for
        // +6, then the two muzzle offsets.
        for (uint32_t i = 0; i < 128; ++i) rom_long(0x026316 + 4 * i, kFacing);
        rom_words(kFacing, {0x9A00, 0x0303, 0x0010, 0x0020, 0x0100, 0x0200, 0x0300, 0xFE00});
        for (uint32_t n = 0; n < 4; ++n) rom_long(0x0265E0 + 4 * n, kSteps);
        // The steps a fan burst turns by, one entry for each burst, ended by 0xFF. Four pointers
        // lead to this one list, so the choice among them does not matter here.
        rom_bytes(kSteps, {0x02, 0x03, 0xFF});
        stand_in_recorded(kSound);
        set32(kTask + 6, kBody);
        // The two muzzle offsets, in the form the facing routine would leave them. They are added
        // as whole longs: 0x40001E00 + 0x0100FF00 gives 0x41011D00, with a carry from the low word
        // into the high one.
        set32(kTask + 28, 0x01000100);
        set32(kTask + 32, 0x0100FF00);
        set16(kGun, 0xA000);
        set32(kGun + 2, 0x40001E00);
        set8(kGun + 31, 0x80);
        set8(kGun + 27, 0x80);
        set16(game::ram_stage_number, 1);
        aim_at(0x60);
    }
    // Loads A5 and A6 before every call, so a test does not depend on what the previous routine
    // left in them. D1 is untouched, which lets the facing test pass its argument there.
    bool run(void (*routine)()) {
        m68k_regs.a[5] = kTask;
        m68k_regs.a[6] = kGun;
        return run_routine(routine);
    }
    // The state is in the low five bits. Bit 6 of the same byte holds the fan's rotation and has
    // to be masked out.
    uint8_t state() const { return ram8(kGun + 1) & 0x1F; }
};

TEST_F(Layer2GunWeapons, FacingIsHeldToTheLowerHalfAndSetsSpriteAndMuzzles) {
    struct Case {
        uint8_t wanted, facing;
    };
    // The limits are 0x40 and 0xC0. 0x3F lies one below the lower limit, 0xC0 on the upper one,
    // and 0x80 passes unchanged.
    for (const Case& c : {Case{0x20, 0x40}, Case{0x3F, 0x40}, Case{0x80, 0x80}, Case{0xC0, 0xC0}, Case{0xD0, 0xC0}}) {
        m68k_regs.d[1] = c.wanted;
        ASSERT_TRUE(run(&game::enemy_02341A_gun_face));
        EXPECT_EQ(ram8(kGun + 27), c.facing) << std::hex << int(c.wanted);
        EXPECT_EQ(ram8(kGun + 31), c.facing);
        EXPECT_EQ(ram16(kGun + 12), 0x9A00);
        EXPECT_EQ(ram16(kGun + 14), 0x0303);
        EXPECT_EQ(ram32(kGun + 6), 0x00100020u);
        // Mirroring swaps the two muzzle slots as well as negating the low word: 0x01000200 goes
        // to +32 as 0x0100FE00, and 0x0300FE00 goes to +28 as 0x03000200.
        if (ram8(kGun + 11) & 4) {
            EXPECT_EQ(ram32(kTask + 32), 0x0100FE00u) << "mirrored: the first muzzle, B negated";
            EXPECT_EQ(ram32(kTask + 28), 0x03000200u) << "and the second, B negated";
        } else {
            EXPECT_EQ(ram32(kTask + 28), 0x01000200u);
            EXPECT_EQ(ram32(kTask + 32), 0x0300FE00u);
        }
    }
}

TEST_F(Layer2GunWeapons, StreamAndPairFireTwoLinesAfterTheirWait) {
    struct Case {
        void (*start)();
        void (*fire)();
        int wait_frames;
        uint16_t period;
        std::vector<int16_t> speeds;  // of one line
    };
    for (const Case& c :
         {Case{&game::enemy_02341A_gun_stream_start,
               &game::enemy_02341A_gun_stream_fire,
               0x28,
               0x44,
               {-6, -5, -4, -3, -2, -1, 0}},
          Case{
              &game::enemy_02341A_gun_pair_start, &game::enemy_02341A_gun_pair_fire, 0x28, 0x38, {-6, -5, -3, 0, 4}}}) {
        fresh_machine();
        ASSERT_TRUE(run(c.start));
        EXPECT_EQ(state(), 4);
        // The wait, as the state table would run it.
        void (*wait)() = c.start == &game::enemy_02341A_gun_stream_start ? &game::enemy_02341A_gun_stream_wait
                                                                         : &game::enemy_02341A_gun_pair_wait;
        // The start used up one of the 0x28 = 40 frames, so 39 calls of the wait remain.
        for (int f = 1; f < c.wait_frames; ++f) ASSERT_TRUE(run(wait));
        EXPECT_EQ(state(), 8) << "the start counted the first frame";
        EXPECT_EQ(ram8(kGun + 29), c.period);
        clear_calls();
        ASSERT_TRUE(run(c.fire));
        auto v = calls_of(kFireBullet);
        size_t n = c.speeds.size();
        ASSERT_EQ(v.size(), 2 * n);
        // The first half of the calls is the line from the muzzle at +28, the second half the line
        // from +32. Their directions 0x7F and 0x81 lie one step to either side of the facing 0x80.
        // Both lines run through the same speeds, hence i % n.
        for (size_t i = 0; i < 2 * n; ++i) {
            EXPECT_EQ(static_cast<int16_t>(v[i].d0 >> 16), c.speeds[i % n]) << i;
            EXPECT_EQ(v[i].d0 & 0xFFFF, 0x16u);
            EXPECT_EQ(v[i].d1 & 0xFF, i < n ? 0x7Fu : 0x81u);
            EXPECT_EQ(v[i].d2, 0x40001E00u + (i < n ? 0x01000100u : 0x0100FF00u));
        }
        EXPECT_EQ(calls_of(kSound).size(), 1u);
        clear_calls();
        // For the stream, 0x44 = 68 calls stay silent and the 69th fires; for the pair it is 56
        // and the 57th.
        for (int f = 0; f < c.period; ++f) ASSERT_TRUE(run(c.fire));
        EXPECT_TRUE(calls_of(kFireBullet).empty());
        ASSERT_TRUE(run(c.fire));
        EXPECT_EQ(calls_of(kFireBullet).size(), 2 * n) << "every period + 1 frames";
    }
    // The pairs come every 9 frames once the kind-A pods are broken.
    fresh_machine();
    set8(kTask + 53, 0x02);
    set8(kGun + 1, 4);
    // A countdown of 1 lets a single call finish the wait, and that is where the period is chosen.
    set8(kGun + 28, 1);
    ASSERT_TRUE(run(&game::enemy_02341A_gun_pair_wait));
    EXPECT_EQ(ram8(kGun + 29), 0x08);
}

TEST_F(Layer2GunWeapons, SweepSwingsTheFacingAndFiresMirroredFans) {
    set8(kBody + 6, 0x41);
    set8(kGun + 1, 8);
    // The high byte, the countdown, is 0, so the first call fires without waiting.
    set16(kGun + 28, 0x0010);
    clear_calls();
    ASSERT_TRUE(run(&game::enemy_02341A_gun_sweep_fire));
    uint8_t facing = ram8(kGun + 31);
    EXPECT_LT(facing, 0x80) << "one step toward 0x41";
    auto v = calls_of(kFireBullet);
    ASSERT_EQ(v.size(), 10u);
    // The shot nearest the facing is 9 steps off it with speed change 5, the outermost 17 steps
    // off with -3.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(v[i].d1 & 0xFF, static_cast<uint8_t>(facing + 9 + 2 * i)) << i;  // stage 1: s = 8
        EXPECT_EQ(v[5 + i].d1 & 0xFF, static_cast<uint8_t>(facing - 9 - 2 * i)) << i;
        EXPECT_EQ(static_cast<int16_t>(v[i].d0 >> 16), 5 - 2 * i);
    }
    // One step short of the end at 0x41. The new end, 0xBF, is 0x100 - 0x41, the same distance on
    // the other side of 0x80.
    set8(kGun + 27, 0x42);
    set8(kBody + 6, 0x41);
    ASSERT_TRUE(run(&game::enemy_02341A_gun_sweep_fire));
    EXPECT_EQ(ram8(kGun + 27), 0x41);
    EXPECT_EQ(ram8(kBody + 6), 0xBF) << "the sweep turns back at its end";
}

TEST_F(Layer2GunWeapons, FanFiresFifteenShrinkingVolleysThenTurnsToTheOtherPlayer) {
    ASSERT_TRUE(run(&game::enemy_02341A_gun_fan_start));
    EXPECT_EQ(state(), 8);
    EXPECT_EQ(ram8(kGun + 27), 0x60) << "aimed";
    std::vector<size_t> sizes;
    std::vector<int16_t> speeds;
    // The limit of 40 calls ends the loop even if the state never changes. Calls without a volley
    // are skipped, so k counts volleys, not frames.
    for (int f = 0; f < 40 && state() == 8; ++f) {
        clear_calls();
        ASSERT_TRUE(run(&game::enemy_02341A_gun_fan_fire));
        auto v = calls_of(kFireBullet);
        if (v.empty()) continue;
        sizes.push_back(v.size());
        speeds.push_back(static_cast<int16_t>(v[0].d0 >> 16));
        uint32_t k = static_cast<uint32_t>(sizes.size() - 1);
        uint8_t centre = static_cast<uint8_t>(0x60 + 2 * k);  // step 2 of the list, index k
        // Volley k has 15 - k shots, 8 steps apart. Volley 0 runs from 0x28 to 0x98 around 0x60;
        // volley 14 is a single shot at 0x7C, so first and last are the same call.
        EXPECT_EQ(v[0].d1 & 0xFF, static_cast<uint8_t>(centre - 4 * (14 - k))) << k;
        EXPECT_EQ(v.back().d1 & 0xFF, static_cast<uint8_t>(centre + 4 * (14 - k))) << k;
    }
    ASSERT_EQ(sizes.size(), 15u);
    for (size_t k = 0; k < 15; ++k) {
        EXPECT_EQ(sizes[k], 15 - k);
        EXPECT_EQ(speeds[k], static_cast<int16_t>(2 * k - 8));
    }
    EXPECT_EQ(state(), 4) << "the next burst aims again";
    EXPECT_EQ(ram8(kTask + 3), 1);
    EXPECT_EQ(ram8(kGun + 26), 1);
    EXPECT_NE(ram8(kGun + 1) & 0x40, 0) << "the other rotation";
    // The last step of the list ends the pattern instead.
    set8(kGun + 1, 8);
    // All 15 volleys are counted as fired, and the list index is still 1 from the burst above. The
    // entry after it is 0xFF, so this call clears the pattern's remaining length and sets the
    // index back to 0.
    set16(kGun + 38, 15);
    set8(kGun + 28, 0);
    set16(kBody + 28, 0x0100);
    ASSERT_TRUE(run(&game::enemy_02341A_gun_fan_fire));
    EXPECT_EQ(ram16(kBody + 28), 0);
    EXPECT_EQ(ram8(kGun + 26), 0);
}

}  // namespace
