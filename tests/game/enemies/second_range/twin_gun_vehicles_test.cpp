// The twin-gun vehicle pair (0x1618E and 0x165C2) on the enemy harness,
// both variants from one table: the slide and its trigger, the aimed
// volleys and what ends them, the weapon stop outside the band, the hatch,
// the no-fire hold, the body toggle, the staged list and the kill.
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x36;

// Holds what differs between the two vehicles, so that each test can run the same steps on both.
// The slide offset and hide value are compared as 16-bit words, toggle is an XOR mask on the body
// code, and the muzzle is a full position for a unit at 0x3000, 0x1E00.
struct Variant {
    const char* name;
    uint32_t count, update, parts, work, slide;
    uint16_t trigger, hide;
    uint16_t toggle;
    uint32_t muzzle;  // first muzzle point
    uint16_t attr_add, hatch_b;
    bool no_fire_holds;
};
// In both rows the work block is 18 bytes long and ends where the parts template begins: 0x0161DE
// + 0x12 = 0x0161F0.
const Variant kVariants[] = {
    {"0x1618E", 0x01618E, 0x016220, 0x0161F0, 0x0161DE, 0x016548, 0xFC01, 0xF500, 0x32, 0x33001580, 0, 0x1400, false},
    {"0x165C2", 0x0165C2, 0x01664A, 0x016624, 0x016612, 0x016974, 0xF781, 0xFE80, 0x12, 0x33002100, 4, 0x1F80, true},
};

class TwinGunVehicles : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        placement(0x3000, 0x1E00, {0x10, 0xFF});
    }
    // Weapon active, pause 0x20; the slide from index 4 meets the trigger
    // at its second step; a volley every 4 frames, two volleys a phase.
    void variant(const Variant& v, uint8_t staged = 0, uint16_t slide_index = 4) {
        place_type(kType, v.count, 0, v.update);
        rom_parts(v.parts, {{.code = 0x9000, .hp = 0x100, .w28 = 0x0001, .w30 = staged}});
        // The words land from task + 22 on: the timer and its reload at + 24, the slide index at +
        // 26, the slide offset at + 28, the volleys left and their reload at + 32, the hatch code
        // at + 36 and the firing phase at + 38.
        rom_words(v.work, {0x0000, 0x0020, slide_index, 0x0000, 0x0002, 0x0101, 0x0001, 0xA600, 0x0000});
        // The index is a byte offset that counts down by 2. Index 4 reads word 2, 0x0102, index 2
        // reads the trigger written below, and after index 0 it wraps to 0x78, the last of the 61
        // words.
        for (uint32_t i = 0; i < 61; ++i) rom_word(v.slide + 2 * i, static_cast<uint16_t>(0x0100 + i));
        rom_word(v.slide + 2, v.trigger);
        spawn(kType);
        ASSERT_TRUE(frame());
    }
};

TEST_F(TwinGunVehicles, TriggerOffsetStartsTwoAimedVolleysThenTheSlideGoesOn) {
    for (const Variant& v : kVariants) {
        fresh_machine();
        variant(v);
        aim_at(0x28);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(task() + 28), 0x0102) << v.name;
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(task() + 28), v.trigger);
        EXPECT_EQ(ram16(task() + 38), 1) << "the phase begins with the next frame";
        std::vector<int> at;
        // Both volleys fall in this window, at frames 0 and 4; the second ends the phase and
        // starts an 8-frame pause, which runs on into the loop further down.
        for (int f = 0; f < 10; ++f) {
            clear_calls();
            ASSERT_TRUE(frame());
            auto shots = calls_of(kFireBulletPlain);
            if (shots.empty()) continue;
            at.push_back(f);
            ASSERT_EQ(shots.size(), 2u);
            EXPECT_EQ(shots[0].d0, 0x0003000Eu);
            EXPECT_EQ(shots[0].d1 & 0xFF, 0x28u);
            EXPECT_EQ(shots[0].d2, v.muzzle) << v.name;
            EXPECT_EQ(shots[1].d2, v.muzzle + 0x400) << v.name;
        }
        EXPECT_EQ(at, (std::vector<int>{0, 4})) << v.name;
        EXPECT_EQ(ram16(task() + 38), 0);
        EXPECT_EQ(ram16(task() + 26), 0) << "the slide goes on from where it stopped";
        for (int f = 0; f < 4; ++f) ASSERT_TRUE(frame());  // the rest of the 8-frame pause
        EXPECT_EQ(ram16(task() + 26), 0x78) << "the pause, then the next step wraps the index";
        // The wrap completes a slide cycle, so the timer is loaded with the long pause from the
        // work block instead of the 8 frames that follow a phase.
        EXPECT_EQ(ram8(task() + 24), 0x20);
    }
}

TEST_F(TwinGunVehicles, ANearPlayerEndsThePhaseAndNoPlayerOnlySkipsAVolley) {
    const Variant& v = kVariants[0];
    variant(v);
    // Two steps bring the slide to the trigger, so the next frame is the first volley's.
    frames(2);
    no_player();
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(calls_of(kFireBulletPlain).empty());
    EXPECT_EQ(ram8(task() + 32), 0) << "the skipped volley counts";
    EXPECT_EQ(ram16(task() + 38), 1);
    fresh_machine();
    variant(v, 0, 4);
    // This raises the minimum distance before the first volley is due. Unlike the case with no
    // player, the phase closes at once and the volley count is back at its reload value of 1.
    rom_word(0x012596, 0x7000);  // every live player is too close
    frames(3);
    EXPECT_EQ(ram16(task() + 38), 0) << "the phase ended at its first volley time";
    EXPECT_EQ(ram8(task() + 24), 8);
    EXPECT_EQ(ram8(task() + 32), 1);
}

// From index 0 a single step completes the cycle, and axis A 0x5000 is outside the band. The timer
// then holds 0xFF, which is not counted down: twenty more frames leave it unchanged.
TEST_F(TwinGunVehicles, WeaponStopsForGoodWhenTheCycleEndsOutsideTheBand) {
    placement(0x5000, 0x1E00, {0x10, 0xFF});
    variant(kVariants[0], 0, 0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 24), 0xFF);
    frames(20);
    EXPECT_EQ(ram8(task() + 24), 0xFF) << "held, not counted";
}

TEST_F(TwinGunVehicles, HatchToggleAndHideValueBySide) {
    for (const Variant& v : kVariants) {
        fresh_machine();
        variant(v);
        // Word 2 is the one read at index 4, so the hide value replaces 0x0102 in the first step.
        // The trigger in word 1 stays, and firing still follows.
        rom_word(v.slide + 4, v.hide);  // the first step shows the hide value
        ASSERT_TRUE(frame());
        EXPECT_EQ(main_sprites().size(), 2u) << v.name << ": body and slide only";
        ASSERT_TRUE(frame());
        ASSERT_TRUE(frame());  // firing: the hatch toggles
        auto sprites = main_sprites();
        ASSERT_EQ(sprites.size(), 3u) << v.name;
        EXPECT_EQ(sprites[1],
                  (fixture::SpriteOut{0x3100, v.hatch_b, static_cast<uint16_t>(0x2000 + v.attr_add), 0xA602, 0x0102}))
            << v.name;
        // The slide offset is added modulo 0x10000: 0x1E00 + 0xFC01 gives 0x1A01 for the first
        // variant, and 0x1E00 + 0xF781 gives 0x1581 for the second.
        EXPECT_EQ(sprites[2], (fixture::SpriteOut{0x2F00, static_cast<uint16_t>(0x1E00 + v.trigger),
                                                  static_cast<uint16_t>(0x2000 + v.attr_add), 0xA529, 0x0203}))
            << v.name;
    }
}

// Two free steps take the index from 4 to 0. A weapon that is held leaves it at 4.
TEST_F(TwinGunVehicles, NoFireTimerHoldsOnlyTheSecondVariantsWeapon) {
    for (const Variant& v : kVariants) {
        fresh_machine();
        set16(0x102422, 50);
        variant(v);
        frames(2);
        EXPECT_EQ(ram16(task() + 26), v.no_fire_holds ? 4 : 0) << v.name;
    }
}

TEST_F(TwinGunVehicles, BodyTogglesWhileMovingAndFreezeStandsStill) {
    for (const Variant& v : kVariants) {
        fresh_machine();
        variant(v);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(part(0) + 12), 0x9000 ^ v.toggle) << v.name;
        frames(2);
        EXPECT_EQ(ram16(part(0) + 12), 0x9000) << "every second frame";
        // The body changed on the first and third frames, so without the freeze it would change
        // again within the next three.
        set16(game::ram_freeze, 1);
        frames(3);
        EXPECT_EQ(ram16(part(0) + 12), 0x9000);
        EXPECT_EQ(ram16(task() + 26), 0) << "weapon stands";
        EXPECT_EQ(main_sprites().size(), 3u) << "everything drawn";
    }
}

// The staged flag moves all three sprites from the main list to the other one and sets attribute
// 0x20; the kill runs the same way for both.
TEST_F(TwinGunVehicles, StagedFlagAndTheKill) {
    for (const Variant& v : kVariants) {
        for (uint8_t staged : {0, 1}) {
            fresh_machine();
            // Stage number 0 makes the spawn count 0, which shows that the pool call is made even
            // with nothing to count.
            set16(game::ram_stage_number, 0);
            variant(v, staged);
            EXPECT_EQ(ram8(part(0) + 11), staged ? 0x20 : 0);
            ASSERT_TRUE(frame());
            EXPECT_EQ((staged ? staged_d0() : main_sprites()).size(), 3u) << v.name << int(staged);
            EXPECT_TRUE((staged ? main_sprites() : staged_d0()).empty());
            set16(part(0) + 24, 0x8000);
            hit();
            clear_calls();
            ASSERT_TRUE(frame());
            EXPECT_EQ(calls_of(kScoreKill)[0].d0 & 0xFFFF, 0x80u);
            EXPECT_EQ(calls_of(kSpawnPool).size(), 1u) << "also at stage number 0";
            EXPECT_EQ(calls_of(kSpawnPool)[0].d2 & 0xFFFF, 0u);
            auto ex = calls_of(kExplosionSpawn);
            ASSERT_EQ(ex.size(), 3u);
            // The first and last explosions lie 0x600 to either side of the unit on axis B: 0x1E00
            // - 0x600 = 0x1800 and 0x1E00 + 0x600 = 0x2400.
            EXPECT_EQ(ex[0].pos, 0x30001800u);
            EXPECT_EQ(ex[2].pos, 0x30002400u);
            auto fx = calls_of(kEffectSpawn);
            ASSERT_EQ(fx.size(), 2u);
            EXPECT_EQ(fx[0].d2, 0x32002600u) << "the moved position";
            EXPECT_EQ(fx[0].block_long(12), staged ? 0x20FF0C01u : 0x10FF0C01u);
            EXPECT_EQ(fx[0].block_long(4), 0xFFFFF000u);
            EXPECT_EQ(fx[1].block_long(4), 0xFFFFF800u);
            EXPECT_EQ(fx[1].block_long(24), 0x00008065u);
            EXPECT_EQ(ram16(part(0) + 18), 4);
            // Checking alive() first stops the loop as soon as the unit is gone; ten frames is the
            // upper limit for its death.
            for (int f = 0; f < 10 && alive(); ++f) ASSERT_TRUE(frame());
            EXPECT_FALSE(alive());
        }
    }
}

}  // namespace
