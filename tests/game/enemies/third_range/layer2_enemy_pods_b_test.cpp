// The kind-B pod groups of the large enemy on tile layer 2 with the real
// library: the refilled core before the roaming phase, the bursts and the
// second life, the fanned volleys of bullet pairs by stage, the aimed
// bursts of the second life, and the blow-off at the form change.
#include <vector>

#include "game/enemies/third_range/layer2_enemy_pods_b.routines.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

// Runs the kind-B pod routine directly, one call per frame, on hand-built memory rather than on a
// spawned enemy. The fixture lays down the branch tables and data words, then a task, a body and
// three consecutive 32-byte part records, the pod's lead first. The tests set state and timer
// bytes, run frames, and compare memory and the recorded library calls. Memory carries over from
// frame to frame, so the recorded calls are cleared before a frame whose calls are to be counted.
constexpr uint32_t kTask = 0x10C000;
constexpr uint32_t kBody = 0x104E9C;
constexpr uint32_t kGroup = kBody + 0x120;  // parts 9-11
// Word +24 of part 20 counted from kBody: 0x104E9C + 20 * 32 + 24 = 0x105134. It is absolute, so
// moving kBody alone would break the match.
constexpr uint32_t kGunHp = 0x105134;
constexpr uint32_t kSound = 0x065446;

class Layer2PodsB : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        rom_bra(0x024F48, 0x024F50);
        rom_bra(0x024F4C, 0x024F90);
        rom_bra(0x025028, 0x025030);
        rom_bra(0x02502C, 0x025088);
        const uint32_t states[] = {0x02511E, 0x0253AC, 0x025554};
        for (uint32_t i = 0; i < 3; ++i) rom_bra(0x025112 + 4 * i, states[i]);
        // Entries sit four bytes apart, in step with state values that advance by 4: offset 8 is
        // the third entry, 0x025246.
        const uint32_t turret[] = {0x0251C0, 0x0251F0, 0x025246, 0x025372};
        for (uint32_t i = 0; i < 4; ++i) rom_bra(0x0251B0 + 4 * i, turret[i]);
        rom_bra(0x02544E, 0x025456);
        rom_bra(0x025452, 0x025486);
        rom_words(0x024F04, {0x0100, 0x0200, 0x9D00, 0x0303, 0x0400, 0x0500, 0x0600, 0x0700});
        rom_words(0x025618, {0x0001, 0x0002, 0x0000, 0x0100, 0xFFFF});
        rom_words(0x02563A, {0x0003, 0x0004, 0x0000, 0x0200, 0xFFFF});
        rom_words(0x02484E, {0x0100, 0x0180, 0x0200});
        stand_in_recorded(kSound);
        set32(kTask + 6, kBody);
        set8(kTask + 52, 0x02);  // the kind-B turrets may fire
        set8(kTask + 53, 0x80);  // the roaming phase
        set16(kGunHp, 0x4000);
        for (uint32_t r = 0; r < 3; ++r) {
            set16(kGroup + 32 * r, 0x8000);
            set32(kGroup + 32 * r + 2, 0x40001E00);
            set16(kGroup + 32 * r + 10, 0x3900);
        }
        set8(kGroup + 0x20, 0xA0);
        // Hit points are word +24 of a record, here that of the group's second record (0x20 +
        // 0x18).
        set16(kGroup + 0x38, 0x0800);
        set16(kGroup + 0x5A, 0x0000);
    }
    bool pod_frame() {
        // The staging pointer is put back before the call, so sprites staged on earlier frames do
        // not pile up and a count taken afterwards covers the last frame.
        set32(game::ram_staged_ptr_d0, 0x40A000);
        set32(0x40A004, 0);
        m68k_regs.a[5] = kTask;
        m68k_regs.a[6] = kGroup;
        return run_routine(&game::enemy_02341A_pod_b);
    }
    // Sets up a lethal hit: hit points that read as -1 in a signed word, together with hit flag
    // 0x10 on the second record. The next pod_frame() acts on it.
    void destroy() {
        set16(kGroup + 0x38, 0xFFFF);
        set8(kGroup + 0x20, static_cast<uint8_t>(ram8(kGroup + 0x20) | 0x10));
    }
    uint8_t state() const { return ram8(kGroup + 1) & 0x0F; }
};

TEST_F(Layer2PodsB, CoresAreRefilledUntilTheRoamingPhaseThenBurstIntoASecondLife) {
    set8(kTask + 53, 0);
    destroy();
    clear_calls();
    ASSERT_TRUE(pod_frame());
    EXPECT_EQ(ram16(kGroup + 0x38), 0x1000) << "refilled";
    EXPECT_EQ(ram8(kGroup + 0x2A), 0x3D) << "the flash as usual";
    EXPECT_EQ(calls_of(kScoreHit).size(), 1u);
    EXPECT_TRUE(calls_of(kEffectSpawn).empty()) << "no burst";
    // The same lethal hit is repeated with just the phase byte changed, so the different outcome
    // comes from the phase.
    set8(kTask + 53, 0x80);
    destroy();
    clear_calls();
    ASSERT_TRUE(pod_frame());
    EXPECT_EQ(ram16(kGunHp), 0x4000 - 0x0100) << "stage 0's pod damage";
    EXPECT_EQ(ram8(kGroup + 0x11), 18);
    EXPECT_EQ(ram16(kGroup + 0x38), 0xFFFF) << "the first burst leaves the hit points";
    ASSERT_EQ(calls_of(kEffectSpawn).size(), 1u);
    // The offset is added as one long, so the low word carries into the high one: 0x1E00 + 0xF000
    // leaves 0x0E00 and a carry, giving 0x2AC00E00.
    EXPECT_EQ(calls_of(kEffectSpawn)[0].pos, 0x40001E00u + 0xEABFF000u);
    for (int f = 0; f < 18; ++f) ASSERT_TRUE(pod_frame());
    EXPECT_EQ(state(), 4);
    EXPECT_EQ(ram16(kGroup + 0x38), 0x0A00);
    EXPECT_EQ(ram32(kGroup + 0x26), 0x01000200u) << "the second-life sprite record";
    EXPECT_EQ(ram16(kGroup + 0x2A), 0x3900) << "the attribute word left alone";
    EXPECT_EQ(ram16(kGroup + 0x2C), 0x9D00);
    EXPECT_EQ(ram32(kGroup + 0x34), 0x06000700u);
    EXPECT_EQ(ram16(kGroup + 0x0C), 0x9DC7);
    // The wait of 48 has already lost one, so it is loaded and first counted down on the frame
    // that enters state 4.
    EXPECT_EQ(ram8(kGroup + 0x5C), 48 - 1) << "the wait started";
}

TEST_F(Layer2PodsB, VolleysFanPairsAroundStraightDownWiderOnLaterStages) {
    struct Case {
        uint16_t stage;
        std::vector<uint8_t> dirs;
        uint32_t d0;
    };
    std::vector<uint8_t> wide;
    // Seven centres, 0x50 to 0xB0 in steps of 0x10, give 14 bullets one step either side of each
    // centre. Stage 0 has centres 0x77 and 0x89, nine steps either side of 0x80.
    for (uint8_t c = 0x50; c <= 0xB0; c += 0x10) wide.insert(wide.end(), {uint8_t(c - 1), uint8_t(c + 1)});
    for (const Case& c :
         {Case{0, {0x76, 0x78, 0x88, 0x8A}, 0xFFFA001Au},
          Case{1, {0x55, 0x57, 0x71, 0x73, 0x8D, 0x8F, 0xA9, 0xAB}, 0xFFFC001Au}, Case{2, wide, 0xFFFC001Au}}) {
        fresh_machine();
        set16(game::ram_stage_number, c.stage);
        set8(kGroup + 0x41, 8);
        set16(kGroup + 0x54, 0x0101);
        set8(kGroup + 0x56, 6);
        // The low byte, 0x20, is the reload value for the running wait in the high byte.
        set16(kGroup + 0x5C, 0x0020);
        std::vector<int> at;
        for (int f = 1; f <= 12; ++f) {
            clear_calls();
            ASSERT_TRUE(pod_frame());
            auto v = calls_of(kFireBullet);
            if (v.empty()) continue;
            at.push_back(f);
            ASSERT_EQ(v.size(), c.dirs.size()) << "stage " << c.stage;
            for (size_t i = 0; i < v.size(); ++i) {
                EXPECT_EQ(v[i].d1 & 0xFF, c.dirs[i]) << "stage " << c.stage << " bullet " << i;
                EXPECT_EQ(v[i].d0, c.d0);
                EXPECT_EQ(v[i].d2, 0x40001E00u + 0xEC3FF080u);
            }
            EXPECT_EQ(calls_of(kSound).size(), 1u);
        }
        EXPECT_EQ(at, (std::vector<int>{1, 8})) << "two volleys seven frames apart";
        EXPECT_EQ(ram8(kGroup + 0x41), 4) << "then the wait";
        // The second volley leaves on frame 8, so frames 9 to 12 have taken four off the reloaded
        // 0x20.
        EXPECT_EQ(ram8(kGroup + 0x5C), 0x20 - 4);
    }
}

TEST_F(Layer2PodsB, SecondLifeFiresAimedBurstsAndSwitchesThePlayer) {
    set16(game::ram_stage_number, 1);
    set8(kGroup + 1, 4);
    // A running wait of 0x30 and a reload of 0x80: 48 frames pass before the set-up on frame 49,
    // and the burst then lasts 128 frames.
    set16(kGroup + 0x5C, 0x3080);
    aim_at(0x40);
    std::vector<int> shots_at;
    int set_up_at = -1, end_at = -1;
    // Stops on the frame the burst ends, before the next wait starts counting, so byte +0x5C still
    // holds the full 0x80 below. The limit of 200 keeps a burst that never ends from hanging the
    // test.
    for (int f = 1; f <= 200 && end_at < 0; ++f) {
        clear_calls();
        ASSERT_TRUE(pod_frame());
        auto v = calls_of(kFireBullet);
        if (!v.empty()) {
            shots_at.push_back(f);
            ASSERT_EQ(v.size(), 2u);
            EXPECT_EQ(v[0].d1 & 0xFF, 0x41u);
            EXPECT_EQ(v[1].d1 & 0xFF, 0x3Eu) << "one step either way of the aim, then two back";
            EXPECT_EQ(v[0].d0, 0xFFFA000Bu);
            EXPECT_EQ(v[0].d2, 0x40001E00u + 0xF73FEEC0u);
            ASSERT_EQ(calls_of(kSound).size(), 1u);
            EXPECT_EQ(calls_of(kSound)[0].d0, 0x3800001Cu);
        }
        if (ram8(kGroup + 0x41) == 4 && set_up_at < 0) set_up_at = f;
        if (set_up_at > 0 && ram8(kGroup + 0x41) == 0 && end_at < 0) end_at = f;
    }
    EXPECT_EQ(set_up_at, 49);
    // Shots come 33 frames apart. A fifth would fall on frame 182, past the end on frame 177.
    EXPECT_EQ(shots_at, (std::vector<int>{50, 83, 116, 149}));
    EXPECT_EQ(end_at, 49 + 128);
    EXPECT_EQ(ram8(kTask + 3), 1) << "the other player next";
    EXPECT_EQ(ram8(kGroup + 0x5C), 0x80);
    EXPECT_EQ(ram32(kGroup + 2), 0x40001E00u);
    EXPECT_EQ(staged_d0().size(), 2u);
    // Without a player the burst ends at once.
    set8(kGroup + 0x41, 8);
    // Plenty of burst time is left, so the return to state 0 comes from the missing player and not
    // from the timer running out.
    set8(kGroup + 0x5C, 0x40);
    set8(kGroup + 0x56, 0);
    no_player();
    clear_calls();
    ASSERT_TRUE(pod_frame());
    EXPECT_TRUE(calls_of(kFireBullet).empty());
    EXPECT_EQ(ram8(kGroup + 0x41), 0);
    EXPECT_EQ(ram8(kTask + 3), 0);
    EXPECT_EQ(ram32(kGroup + 2), 0x40001E00u) << "the position back";
}

TEST_F(Layer2PodsB, FormChangeBlowsThePodOffWithoutScore) {
    set8(kBody + 8, 1);
    // A blow-off countdown of 1 runs out on the very next frame, with no hit on the pod.
    set8(kGroup + 0x10, 1);
    uint32_t score = ram32(game::ram_score_acc);
    clear_calls();
    ASSERT_TRUE(pod_frame());
    EXPECT_EQ(ram8(kGroup + 0x11), 18);
    ASSERT_EQ(calls_of(kEffectSpawn).size(), 1u);
    EXPECT_EQ(calls_of(kEffectSpawn)[0].block_word(0x1A), 0x8021) << "the blown-off list";
    // The pod's usual destruction takes damage off the gun part; this path must leave that word at
    // its starting value.
    EXPECT_EQ(ram16(kGunHp), 0x4000);
    EXPECT_EQ(ram32(game::ram_score_acc), score);
    EXPECT_EQ(ram16(kGroup + 0x38), 0x0800) << "hit points unchanged";
}

}  // namespace
