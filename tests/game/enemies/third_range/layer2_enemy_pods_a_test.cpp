// The kind-A pod groups of the large enemy on tile layer 2 with the real
// library: the two lives with their bursts and the damage to the gun part,
// the turret's open / charge / fire / close machine and its rotating
// stream, the colours, the blow-off at the form change, the wreck at the
// enemy's death and the dying countdown.
#include <vector>

#include "game/enemies/third_range/layer2_enemy_pods_a.routines.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

// Runs a pod group of four consecutive records, shell, core, turret and flash, through its
// dispatcher one frame at a time. The core carries the hit points and the hit bits, the shell's
// state byte says which life the group is in, and the turret keeps a state machine of its own.
// Losing a life starts a burst timer in the shell, and the group changes state when that runs out.
// A life shot away also takes hit points from the gun part, a separate record that the tests read
// back. The fixture plants branch tables, muzzles, effect lists and damage values in ROM.
constexpr uint32_t kTask = 0x10C000;
constexpr uint32_t kBody = 0x104E9C;       // part 0, the first record of pool B
constexpr uint32_t kGroup = kBody + 0x20;  // parts 1-4
// The hit points lie 0x18 into the gun part's record, the same place the core uses: 0x38 is 0x20 +
// 0x18.
constexpr uint32_t kGunHp = 0x105134, kGunFlags = 0x10511C;
constexpr uint32_t kSound = 0x065446;

class Layer2PodsA : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        rom_bra(0x024980, 0x024988);
        rom_bra(0x024984, 0x0249AE);
        rom_bra(0x024A3A, 0x024A42);
        rom_bra(0x024A3E, 0x024A9E);
        // The group's states 0, 4 and 8: first life, second life and wreck. The four branches
        // below belong to the turret's own state, kept at 0x41.
        const uint32_t states[] = {0x024B32, 0x024D6A, 0x024DD6};
        for (uint32_t i = 0; i < 3; ++i) rom_bra(0x024B26 + 4 * i, states[i]);
        const uint32_t turret[] = {0x024BE8, 0x024C1E, 0x024C54, 0x024D24};
        for (uint32_t i = 0; i < 4; ++i) rom_bra(0x024BD8 + 4 * i, turret[i]);
        // Eight muzzles of 6 bytes, a long offset and a word of direction. Both grow in proportion
        // to the index, so a bullet's position and direction tell which entry fired it.
        for (uint32_t i = 0; i < 8; ++i) {
            rom_long(0x024CF4 + 6 * i, 0x01000000u * i);
            rom_word(0x024CF8 + 6 * i, static_cast<uint16_t>(0x10 * i));
        }
        // Effect lists of four words per entry, ended by 0xFFFF. One has a single entry and the
        // other two, so the number of spawned effects shows which list was used.
        rom_words(0x024E9A, {0x0001, 0x0002, 0x0000, 0x0100, 0xFFFF});
        rom_words(0x024EB4, {0x0003, 0x0004, 0x0000, 0x0200, 0x0005, 0x0006, 0x0000, 0x0300, 0xFFFF});
        // Damage to the gun part by stage; stage 1, set below, takes 0x0180.
        rom_words(0x02484E, {0x0100, 0x0180, 0x0200});
        stand_in_recorded(kSound);
        set32(kTask + 6, kBody);
        set8(kTask + 52, 0x01);  // the kind-A turrets may fire
        set16(game::ram_stage_number, 1);
        set16(kGunHp, 0x4000);
        group(0);
    }
    // Rebuilds the group as a first-life pod with its turret closed. The side is stored as bit 6
    // of the shell's second byte and selects the muzzle offset and the turning direction.
    void group(uint8_t side) {
        for (uint32_t r = 0; r < 4; ++r) {
            set16(kGroup + 32 * r, 0x8000);
            set32(kGroup + 32 * r + 2, 0x40001E00);
            set16(kGroup + 32 * r + 10, 0x3900);
        }
        set8(kGroup + 1, side ? 0x40 : 0x00);
        set16(kGroup + 0x0C, 0x9C63);
        set8(kGroup + 0x20, 0xA0);  // the core: in use, hittable
        set16(kGroup + 0x2C, 0x9C00);
        set16(kGroup + 0x38, 0x0800);
        set16(kGroup + 0x4C, 0x9B00);
        set16(kGroup + 0x5A, 0x0000);  // a turret step every frame
        // The high byte is the charge now running and the low byte the one loaded after closing,
        // which lets a test tell the two apart.
        set16(kGroup + 0x5C, 0x0003);  // charge 0, and 3 after closing
        set16(kGroup + 0x6C, 0x9ACF);
    }
    // Rewinds the staging buffer before the call, so the sprite counts cover one frame.
    bool pod_frame() {
        set32(game::ram_staged_ptr_d0, 0x40A000);
        set32(0x40A004, 0);
        m68k_regs.a[5] = kTask;
        m68k_regs.a[6] = kGroup;
        return run_routine(&game::enemy_02341A_pod_a);
    }
    // Imitates a fatal hit: hit points below zero together with the hit bit 0x10, while the core's
    // other flags stay as they are.
    void destroy() {
        set16(kGroup + 0x38, 0xFFFF);
        set8(kGroup + 0x20, static_cast<uint8_t>(ram8(kGroup + 0x20) | 0x10));
    }
    // Masked because bit 6, the side, and bit 7, dying, share this byte.
    uint8_t state() const { return ram8(kGroup + 1) & 0x0F; }
};

TEST_F(Layer2PodsA, TwoLivesWithBurstsScoresAndDamageToTheGunPart) {
    uint32_t score = ram32(game::ram_score_acc);
    destroy();
    clear_calls();
    ASSERT_TRUE(pod_frame());
    EXPECT_EQ(ram16(kGunHp), 0x4000 - 0x0180) << "the stage's pod damage";
    EXPECT_EQ(ram8(kGunFlags) & 0x18, 0x10) << "player 1";
    EXPECT_GT(ram32(game::ram_score_acc), score) << "the kill score";
    EXPECT_EQ(ram16(kGroup + 0x38), 0x0600) << "the second life's hit points";
    EXPECT_EQ(ram8(kGroup + 0x20) & 0x20, 0) << "not hittable while it bursts";
    EXPECT_EQ(ram8(kGroup + 0x11), 14);
    auto debris = calls_of(kEffectSpawn);
    ASSERT_EQ(debris.size(), 2u) << "the destroyed pod's list";
    EXPECT_EQ(debris[0].block_word(0x1A), 0x8023);
    EXPECT_EQ(debris[0].block_word(0x1C), 0x0004);
    EXPECT_EQ(debris[0].block_word(0x14), 0x0101);
    EXPECT_EQ(debris[0].block_word(0x16), 0x0010);
    // Added as a long this gives 0x54C00F00, that is 0x14C0 up in the high word and 0x0F00 down in
    // the low one.
    EXPECT_EQ(debris[0].pos, 0x40001E00u + 0x14BFF100u) << "the burst position";
    EXPECT_EQ(ram32(kGroup + 2), 0x40001E00u) << "and the position back";
    // The burst lasts 14 frames. Thirteen leave the state alone and the fourteenth, run
    // separately, changes it and makes the core hittable again.
    for (int f = 0; f < 13; ++f) ASSERT_TRUE(pod_frame());
    EXPECT_EQ(state(), 0) << "the turret shows until the timer runs out";
    ASSERT_TRUE(pod_frame());
    EXPECT_EQ(state(), 4);
    EXPECT_NE(ram8(kGroup + 0x20) & 0x20, 0);
    EXPECT_EQ(ram16(kGroup + 0x0C), 0x9E99);
    EXPECT_EQ(ram16(kGroup + 0x2C), 0x9C85);
    EXPECT_EQ(staged_d0().size(), 2u) << "shell and core only";
    // The second life ends in the wreck.
    destroy();
    ASSERT_TRUE(pod_frame());
    // No third life is loaded, so the hit points stay below zero; the first time they were
    // refilled to 0x0600.
    EXPECT_EQ(ram16(kGroup + 0x38), 0xFFFF);
    EXPECT_EQ(ram16(kGunHp), 0x4000 - 2 * 0x0180);
    for (int f = 0; f < 14; ++f) ASSERT_TRUE(pod_frame());
    EXPECT_EQ(state(), 8);
    EXPECT_EQ(ram16(kGroup + 0x2C), 0x9E9F);
    EXPECT_EQ(ram8(kGroup + 0x20) & 0x20, 0) << "a wreck is not hittable";
}

TEST_F(Layer2PodsA, TurretOpensChargesAndStreamsBulletsRoundTheMuzzles) {
    for (uint8_t side : {0, 1}) {
        fresh_machine();
        // Called after the reset, because the side has to replace the default one.
        group(side);
        std::vector<LibCall> shots;
        std::vector<int> sub;
        for (int f = 0; f < 30; ++f) {
            clear_calls();
            ASSERT_TRUE(pod_frame());
            sub.push_back(ram8(kGroup + 0x41));
            auto v = calls_of(kFireBullet);
            shots.insert(shots.end(), v.begin(), v.end());
        }
        // Five opening steps, then twelve frames of charging.
        EXPECT_EQ(sub[3], 0);
        // The list counts from 0, so index 4 is the fifth frame. Charging covers indexes 5 to 16,
        // and the 13 remaining frames bring one bullet each.
        EXPECT_EQ(sub[4], 4);
        EXPECT_EQ(sub[15], 4);
        EXPECT_EQ(sub[16], 8);
        EXPECT_EQ(ram16(kGroup + 0x4C), 0x9B00 + 5 * 4);
        ASSERT_EQ(shots.size(), 13u) << "one bullet every frame from frame 17";
        for (uint32_t n = 0; n < shots.size(); ++n) {
            // Side 1 walks the muzzles upward, side 0 downward: 0, 7, 6 and so on. After each full
            // round of eight the direction shifts by 3 more. Shot 9 uses entry 1 and direction
            // 0x13 on side 1, entry 7 and direction 0x6D on side 0.
            uint32_t entry = side ? n & 7 : (0u - n) & 7;
            int16_t turn = static_cast<int16_t>(3 * (n >> 3));
            uint8_t dir = static_cast<uint8_t>(0x10 * entry + (side ? turn : -turn));
            uint32_t muzzle = side ? 0x13400E80u : 0x133FF180u;
            // The speed change rises by one every four shots: -6 for shots 0 to 3, -5 for 4 to 7,
            // up to -3 for shot 12.
            EXPECT_EQ(shots[n].d0, (static_cast<uint32_t>(static_cast<uint16_t>(((n >> 2) & 7) - 6)) << 16) | 7u) << n;
            EXPECT_EQ(shots[n].d1 & 0xFF, dir) << "side " << int(side) << " shot " << n;
            EXPECT_EQ(shots[n].d2, 0x40001E00u + muzzle + 0x01000000u * entry) << n;
        }
    }
}

TEST_F(Layer2PodsA, FiringSoundsEveryFourthShotAndClearingTheBitClosesTheTurret) {
    // Puts the turret straight into its firing state, skipping the opening and the charge.
    set8(kGroup + 0x41, 8);
    int sounds = 0;
    for (int f = 0; f < 8; ++f) {
        clear_calls();
        ASSERT_TRUE(pod_frame());
        auto s = calls_of(kSound);
        sounds += static_cast<int>(s.size());
        if (!s.empty()) {
            EXPECT_EQ(s[0].d0, 0x3800001Du);
        }
    }
    EXPECT_EQ(sounds, 2);
    // Shows the flash and sets the turret two steps open, so that the hiding and a short closing
    // can both be seen.
    set8(kGroup + 0x61, 0x80);
    set16(kGroup + 0x58, 2);
    set8(kTask + 52, 0);
    ASSERT_TRUE(pod_frame());
    EXPECT_EQ(ram8(kGroup + 0x41), 12) << "closing";
    EXPECT_EQ(ram8(kGroup + 0x61) & 0x80, 0) << "the flash hidden";
    ASSERT_TRUE(pod_frame());
    EXPECT_EQ(ram8(kGroup + 0x41), 0) << "two steps back";
    EXPECT_EQ(ram8(kGroup + 0x5C), 3) << "a fresh charge";
    // The weapon bit is set again and the turret is in its firing state, so the freeze alone
    // accounts for the missing bullet.
    set16(game::ram_freeze, 1);
    set8(kTask + 52, 1);
    set8(kGroup + 0x41, 8);
    clear_calls();
    ASSERT_TRUE(pod_frame());
    EXPECT_TRUE(calls_of(kFireBullet).empty()) << "frozen with the bit set: the turret stands";
}

TEST_F(Layer2PodsA, ColoursFlashAlternatelyAndBlinkAtLowHitPoints) {
    struct Case {
        uint16_t hp;
        uint16_t frame_counter;
        bool hit;
        uint8_t before, after;
    };
    // A hit switches to 0x3D unless the colour is already 0x3D, which goes back to 0x39. Without a
    // hit the blink needs hit points below 0x02CC and a suitable frame: 0x10 blinks, 0x12 does
    // not.
    for (const Case& c : {Case{0x0800, 1, true, 0x39, 0x3D}, Case{0x0800, 1, true, 0x3D, 0x39},
                          Case{0x0800, 1, true, 0x1E, 0x3D}, Case{0x02CB, 0x10, false, 0x39, 0x1E},
                          Case{0x02CC, 0x10, false, 0x39, 0x39}, Case{0x02CB, 0x12, false, 0x39, 0x39}}) {
        fresh_machine();
        set16(kGroup + 0x38, c.hp);
        // The old colour is written to the core alone, yet the new one is expected in shell, core
        // and turret, so the core's colour decides for all three.
        set8(kGroup + 0x2A, c.before);
        set16(game::ram_frame_counter, c.frame_counter);
        if (c.hit) set8(kGroup + 0x20, 0xB0);
        ASSERT_TRUE(pod_frame());
        for (uint32_t r = 0; r < 3; ++r) EXPECT_EQ(ram8(kGroup + 32 * r + 10), c.after) << c.hp << " rec " << r;
    }
}

TEST_F(Layer2PodsA, FormChangeBlowsThePodOffAndTheEnemysDeathWrecksIt) {
    set8(kBody + 8, 1);  // the second form
    // A delay before the blow-off: the first call leaves the burst timer at 0 and the second
    // starts it.
    set8(kGroup + 0x10, 2);
    uint32_t score = ram32(game::ram_score_acc);
    ASSERT_TRUE(pod_frame());
    EXPECT_EQ(ram8(kGroup + 0x11), 0);
    clear_calls();
    ASSERT_TRUE(pod_frame());
    EXPECT_EQ(ram8(kGroup + 0x11), 14) << "blown off";
    EXPECT_EQ(calls_of(kEffectSpawn).size(), 1u) << "the blown-off list";
    EXPECT_EQ(ram16(kGunHp), 0x4000) << "no damage to the gun part";
    EXPECT_EQ(ram32(game::ram_score_acc), score) << "and no score";
    EXPECT_EQ(ram16(kGroup + 0x38), 0x0600);

    fresh_machine();
    // The enemy's death needs no such delay and skips the second life: one call puts the hit
    // points at 0xFFFF.
    set8(game::ram_stage_obj_flags, 0x40);
    ASSERT_TRUE(pod_frame());
    EXPECT_EQ(ram16(kGroup + 0x38), 0xFFFF) << "wrecked at once";
    EXPECT_EQ(ram8(kGroup + 0x11), 14);
    EXPECT_EQ(ram16(kGunHp), 0x4000);
}

TEST_F(Layer2PodsA, DyingGroupCountsDownAndIsDrawnOnlyWhileItsSecondCountHolds) {
    set8(kGroup + 1, 0x80);
    // Both counts fall together while the first lasts. Three frames take it from 3 to 0 and the
    // second from 1 to -2, then both stand still. The three sprites appear in the first frame
    // only, before the second count goes negative.
    set16(kGroup + 0x5C, 3);
    set16(kGroup + 0x5E, 1);
    std::vector<size_t> drawn;
    for (int f = 0; f < 5; ++f) {
        ASSERT_TRUE(pod_frame());
        drawn.push_back(staged_d0().size());
    }
    EXPECT_EQ(drawn, (std::vector<size_t>{3, 0, 0, 0, 0}));
    EXPECT_EQ(ram16(kGroup + 0x5C), 0);
    EXPECT_EQ(ram16(kGroup + 0x5E), 0xFFFE);
}

}  // namespace
