// The second form's side guns and twin gun of the large enemy on tile
// layer 2 with the real library: the side gun's open / charge / fire / rest
// cycle with its aimed fans, the shared spread and the bounded redraw of a
// zero spread, the rest that wraps at stage 5, the twin gun's double
// spiral, and the wind-down and pauses of both.
#include <vector>

#include "game/enemies/third_range/layer2_enemy_guns.routines.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

// Runs whole frames of the guns through their dispatchers, and calls single state routines where
// one boundary matters. The fixture plants the two state tables and the random bytes in ROM, and
// three gun records that differ in place and mirror bit. Control goes from the state byte through
// a table to a handler, while countdowns in the record decide when the state moves on. The two
// side guns share one spread and one target, so a test that needs both runs them in the same order
// in each frame.
constexpr uint32_t kTask = 0x10C000;
constexpr uint32_t kBody = 0x104E9C;
constexpr uint32_t kSide = kBody + 15 * 32, kMirrored = kBody + 16 * 32, kTwin = kBody + 17 * 32;
constexpr uint32_t kSound = 0x065446;
constexpr uint32_t kRandom3f = 0x0501E6;  // the 64 bytes random_byte_3f reads

class Layer2Guns : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // The handlers in the order of the states 0, 4, 8, 12 and 16. A table entry is 4 bytes
        // long, so the state value is itself the offset into the table.
        const uint32_t side[] = {0x025CB4, 0x025CC4, 0x025D4E, 0x025E28, 0x025E38};
        const uint32_t twin[] = {0x025B40, 0x025B50, 0x025B82, 0x025BF6, 0x025C06};
        for (uint32_t i = 0; i < 5; ++i) {
            rom_bra(0x025CA0 + 4 * i, side[i]);
            rom_bra(0x025B2C + 4 * i, twin[i]);
        }
        // One zero among threes: a draw that meets the zero is repeated, so the spread comes from
        // a 3 and the fan's directions can be predicted.
        for (uint32_t i = 0; i < 64; ++i) rom_bytes(kRandom3f + i, {static_cast<uint8_t>(i == 0 ? 0 : 3)});
        stand_in_recorded(kSound);
        set32(kTask + 6, kBody);
        set8(kTask + 52, 0x0C);     // side guns and twin gun
        // 0x28A is 20 x 32 + 10, the colour byte of part 20.
        set8(kBody + 0x28A, 0x2C);  // the gun part's colour
        for (uint32_t at : {kSide, kMirrored, kTwin}) {
            set16(at, 0x8000);
            set32(at + 2, 0x40001E00);
            set16(at + 12, 0x9500);
        }
        // Bit 6 marks the mirrored gun. It shares its byte with the state but lies outside the
        // state's mask.
        set8(kMirrored + 1, 0x40);
        set16(game::ram_stage_number, 1);
        aim_at(0x40);
    }
    // Sets the staging pointer back to the start of its buffer before the call, so the staged
    // sprites a test counts belong to the latest frame and do not pile up over a loop.
    bool gun_frame(uint32_t at, void (*routine)()) {
        set32(game::ram_staged_ptr_d0, 0x40A000);
        set32(0x40A004, 0);
        m68k_regs.a[5] = kTask;
        m68k_regs.a[6] = at;
        return run_routine(routine);
    }
    uint8_t state(uint32_t at) const { return ram8(at + 1) & 0x1F; }
};

TEST_F(Layer2Guns, SideGunsChargeFireAimedFansInSeriesAndRest) {
    std::vector<int> volley_frames;
    std::vector<LibCall> fans;
    for (int f = 1; f <= 40; ++f) {
        clear_calls();
        // The order fixes the layout of the results: in each volley the first seven bullets come
        // from the side gun and the next seven from the mirrored one.
        ASSERT_TRUE(gun_frame(kSide, &game::enemy_02341A_side_gun));
        ASSERT_TRUE(gun_frame(kMirrored, &game::enemy_02341A_side_gun));
        EXPECT_EQ(ram8(kSide + 10), 0x2C) << "the gun part's colour";
        auto v = calls_of(kFireBullet);
        if (v.empty()) continue;
        volley_frames.push_back(f);
        fans.insert(fans.end(), v.begin(), v.end());
        EXPECT_EQ(calls_of(kSound).size(), 2u);
    }
    // Open and 16 frames of charge, then three volleys 5 frames apart, the
    // first on the first frame of firing.
    EXPECT_EQ(volley_frames, (std::vector<int>{17, 22, 27}));
    ASSERT_EQ(fans.size(), 3u * 14u);
    const int8_t steps[7] = {0, 1, 2, 3, -1, -2, -3};
    uint8_t s = static_cast<uint8_t>((ram16(kSide + 20)) & 0xFF);
    EXPECT_EQ(s, (3 + 1) * 4) << "the spread from the random byte";
    EXPECT_EQ(ram16(kMirrored + 20), ram16(kSide + 20)) << "shared with the mirrored gun";
    for (int i = 0; i < 7; ++i) {
        // With a spread of 16 the directions are 0x40, 0x50, 0x60, 0x70, then 0x30, 0x20 and 0x10:
        // the aimed shot first, then one side, then the other.
        EXPECT_EQ(fans[i].d1 & 0xFF, static_cast<uint8_t>(0x40 + steps[i] * s)) << i;
        EXPECT_EQ(fans[i].d0, 0x00000019u) << "stage 1: no speed change";
        // Added as longs, the two muzzles give 0x48801880 and 0x48802380. The high words agree and
        // the low words lie 0x580 to either side of 0x1E00.
        EXPECT_EQ(fans[i].d2, 0x40001E00u + 0x087FFA80u);
        EXPECT_EQ(fans[7 + i].d2, 0x40001E00u + 0x08800580u) << "the mirrored muzzle";
    }
    EXPECT_EQ(state(kSide), 4) << "resting";
    // The third volley, on frame 27, set the rest to 0x40 = 64; 13 frames later 51 are left.
    EXPECT_EQ(ram8(kSide + 28), 0x50 - 16 - (40 - 27)) << "the rest of stage 1, counting";
    EXPECT_EQ(ram8(kTask + 3), 1) << "the mirrored gun switched the target";
    EXPECT_EQ(ram32(kSide + 2), 0x40001E00u) << "the position back";
}

TEST_F(Layer2Guns, RestWrapsAtStageFiveAndAZeroSpreadIsDrawnAgainAtMost256Times) {
    struct Case {
        uint16_t stage;
        uint8_t rest;
    };
    // The rest is 0x50 - 16 x stage, kept in a byte. Stage 4 leaves 0x10 and stage 5 exactly 0,
    // while stage 6 gives -16, stored as 0xF0.
    for (const Case& c : {Case{0, 0x50}, Case{4, 0x10}, Case{5, 0x00}, Case{6, 0xF0}}) {
        set16(game::ram_stage_number, c.stage);
        set8(kSide + 1, 8);
        m68k_regs.a[5] = kTask;
        m68k_regs.a[6] = kSide;
        ASSERT_TRUE(run_routine(&game::enemy_02341A_side_gun_rest));
        EXPECT_EQ(ram8(kSide + 28), c.rest) << "stage " << c.stage;
        EXPECT_EQ(state(kSide), 4);
    }
    // Stage 0 with a random table of zeros: the charge ends all the same.
    for (uint32_t i = 0; i < 64; ++i) rom_bytes(kRandom3f + i, {0});
    set16(game::ram_stage_number, 0);
    set8(kSide + 1, 4);
    // A countdown of 1 makes this call the last one of the charge.
    set8(kSide + 28, 1);
    m68k_regs.a[5] = kTask;
    m68k_regs.a[6] = kSide;
    // A marker value; a loop that counted its draws in D7 would leave something else there.
    m68k_regs.d[7] = 0x5A5A1234;
    ASSERT_TRUE(run_routine(&game::enemy_02341A_side_gun_charge));
    EXPECT_EQ(state(kSide), 8);
    EXPECT_EQ(ram16(kSide + 20), 4) << "the last draw, 0, kept: (0 + 1) x 4";
    EXPECT_EQ(m68k_regs.d[7], 0x5A5A1234u) << "the bound counts in no register";
    EXPECT_EQ(ram16(kSide + 16), 0x0202);
}

TEST_F(Layer2Guns, SideGunWithoutAPlayerRestsWithoutFiring) {
    no_player();
    set8(kSide + 1, 4);
    set8(kSide + 28, 1);
    clear_calls();
    ASSERT_TRUE(gun_frame(kSide, &game::enemy_02341A_side_gun));
    EXPECT_EQ(state(kSide), 4) << "straight to the rest";
    // Stage 1's full rest, 0x50 - 16. It is not counted down in the frame that sets it.
    EXPECT_EQ(ram8(kSide + 28), 0x40);
    EXPECT_TRUE(calls_of(kFireBullet).empty());
}

TEST_F(Layer2Guns, TwinGunOpensAndFiresADoubleSpiral) {
    std::vector<LibCall> shots;
    std::vector<int> at;
    for (int f = 1; f <= 20; ++f) {
        clear_calls();
        ASSERT_TRUE(gun_frame(kTwin, &game::enemy_02341A_twin_gun));
        auto v = calls_of(kFireBullet);
        if (v.empty()) continue;
        at.push_back(f);
        // Exactly two bullets per volley keep shots[2n] and shots[2n + 1] the pair of volley n.
        ASSERT_EQ(v.size(), 2u);
        shots.insert(shots.end(), v.begin(), v.end());
        EXPECT_EQ(calls_of(kSound)[0].d0, 0x3800001Du);
    }
    // Six frames of opening, then a volley every four frames at stage 1.
    ASSERT_FALSE(at.empty());
    for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i] - at[i - 1], 4);
    for (size_t n = 0; n < at.size(); ++n) {
        // The two arms turn 8 steps per volley in opposite directions: 0x08 and 0xF8 first, then
        // 0x10 and 0xF0.
        EXPECT_EQ(shots[2 * n].d1 & 0xFF, static_cast<uint8_t>(8 * (n + 1)));
        EXPECT_EQ(shots[2 * n + 1].d1 & 0xFF, static_cast<uint8_t>(-8 * static_cast<int>(n + 1)));
        EXPECT_EQ(shots[2 * n].d0, 0xFFFC0014u);
        // As longs the sums are 0x41802040 and 0x41801BC0, which is 0x240 to either side of the
        // gun.
        EXPECT_EQ(shots[2 * n].d2, 0x40001E00u + 0x01800240u);
        EXPECT_EQ(shots[2 * n + 1].d2, 0x40001E00u + 0x017FFDC0u);
    }
    EXPECT_EQ(state(kTwin), 8);
}

TEST_F(Layer2Guns, ClearedBitWindsTheGunsDownAndPausesHoldThem) {
    // Starts in the firing state with the weapon bits clear. One frame passes through 12 into 16
    // and takes the first count off 0x20.
    set8(kTwin + 1, 8);
    set8(kTask + 52, 0);
    ASSERT_TRUE(gun_frame(kTwin, &game::enemy_02341A_twin_gun));
    EXPECT_EQ(state(kTwin), 16) << "pushed to close, which closes at once";
    EXPECT_EQ(ram8(kTwin + 28), 0x1F) << "and the closing counted in the same frame";
    // 0x1F counts are left, so 0x20 more frames are enough to reach the closed state.
    for (int f = 0; f < 0x20; ++f) ASSERT_TRUE(gun_frame(kTwin, &game::enemy_02341A_twin_gun));
    EXPECT_EQ(state(kTwin), 0);
    ASSERT_TRUE(gun_frame(kTwin, &game::enemy_02341A_twin_gun));
    EXPECT_EQ(state(kTwin), 0) << "a closed gun stays closed";
    EXPECT_EQ(staged_d0().size(), 1u) << "and is drawn";
    set8(kTask + 52, 0x04);
    // The weapon bit is set now, so the no-fire timer is what holds the gun in state 0; drawing
    // goes on regardless.
    set16(game::ram_no_fire_timer, 1);
    ASSERT_TRUE(gun_frame(kSide, &game::enemy_02341A_side_gun));
    EXPECT_EQ(state(kSide), 0) << "the machine pauses";
    EXPECT_EQ(staged_d0().size(), 1u);
    set8(kMirrored + 1, 0x70);  // mirrored, bit 5, closing: only the mirror bit stays
    // The last frame of closing, so one call of the handler shows what it leaves of the state
    // byte.
    set8(kMirrored + 28, 1);
    m68k_regs.a[5] = kTask;
    m68k_regs.a[6] = kMirrored;
    ASSERT_TRUE(run_routine(&game::enemy_02341A_side_gun_closing));
    EXPECT_EQ(ram8(kMirrored + 1), 0x40);
}

}  // namespace
