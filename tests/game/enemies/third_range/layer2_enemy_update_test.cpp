// The per-frame routine of the large enemy on tile layer 2 (0x02341A) on
// the enemy harness with the real library and the enemy's real part
// routines, its ROM data from the synthetic set's writer: the flight from
// the entry to roaming with layer 2 in tow, the engine sound, the smoke,
// the part bookkeeping, the pattern scheduler through its stand-ins, hit
// points and colours, both forms, the kill, the time-out and the death
// sequence, and the body's tile blocks on layer 2.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "game/library/bullet_cancel.routines.h"
#include "game/library/effect_records.h"
#include "game/library/palette_fades.routines.h"
#include "game/library/palette_records.h"
#include "game/library/random.routines.h"
#include "game/library/records.h"
#include "game/library/score_adders.routines.h"
#include "game/library/spark_records.h"
#include "runtime/video.h"
#include "synthetic/enemies/layer2_enemy_types.h"
#include "tests/runtime/video_reference.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint8_t kType = synthetic::kLayer2EnemyType;
constexpr uint8_t kFromSlot5 = 0x80;  // creation flags: records from part pool B
constexpr uint32_t kSoundRequest = 0x065446, kSoundNew = 0x065310, kSoundStop = 0x0656F0, kFadeMusic = 0x065746,
                   kPitch = 0x06588E, kLevel = 0x065950;
constexpr uint32_t kFadeToRomList = 0x045B74, kFadeWhite = 0x045B0A, kCancel = 0x0510EC, kCancelCredit = 0x0511A6,
                   kRandomB = 0x0500C0, kKillScore = 0x041F58;
constexpr uint32_t kNormal = 0x023590, kFlash = 0x023544, kWarning = 0x02356A, kDeath = 0x023D82;
constexpr uint32_t kLayer2 = 0x700000, kSteps2A = 0x1013D2, kSteps2B = 0x1013D4;
constexpr uint32_t kGauge = game::ram_enemy_gauge + 2;
constexpr uint32_t kEngine = 0x10000625;

// Offsets of the enemy's fields: task, part 0 and the other parts.
constexpr uint32_t kHp = 22, kCount = 26, kTargetA = 36, kTargetB = 38, kPattern = 52, kPhase = 53;
constexpr uint32_t kGun = 20 * 32, kHatch = 17 * 32;

class Layer2EnemyUpdate : public EnemyTest {
protected:
    Layer2EnemyUpdate() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        synthetic::write_layer2_enemy_types(rom_image());
        // The library's 256-step angle tables (the synthetic set's segmented
        // enemy writes them there): the flight aims through them.
        for (uint32_t c = 0; c < 8; ++c) rom_word(0x051B82 + 2 * c, static_cast<uint16_t>(c * 32 + 16));
        for (uint32_t i = 0; i <= 64; ++i) rom_byte(0x051B92 + i, static_cast<uint8_t>(i / 2));
        rom_bra_s(0x051B5A, 0x051B42);
        rom_bra_s(0x051B72, 0x051B42);
        rom_bra_s(0x051B7A, 0x051B4A);
        for (uint32_t a : {kSoundRequest, kSoundNew, kSoundStop, kFadeMusic, kPitch, kLevel}) stand_in_recorded(a);
        watch(kFadeToRomList, &game::palette_fade_to_rom_list);
        watch(kFadeWhite, &game::palette_fade_white);
        watch(kCancel, &game::cancel_bullets);
        watch(kCancelCredit, &game::cancel_bullets_credit);
        watch(kKillScore, &game::score_add_kill);
    }
    // The real routine at `address`, its calls kept with their registers.
    struct Seen {
        uint32_t routine, d0, d1, d2, a0, a6;
    };
    std::vector<Seen> watched;
    void watch(uint32_t address, void (*routine)()) {
        stand_in_passing(address, [this, address, routine] {
            watched.push_back(
                {address, m68k_regs.d[0], m68k_regs.d[1], m68k_regs.d[2], m68k_regs.a[0], m68k_regs.a[6]});
            routine();
        });
    }
    std::vector<Seen> seen_of(uint32_t address) const {
        std::vector<Seen> out;
        for (const Seen& c : watched)
            if (c.routine == address) out.push_back(c);
        return out;
    }
    void clear() {
        clear_calls();
        watched.clear();
    }
    void start() {
        spawn(kType, kFromSlot5);
        ASSERT_TRUE(frame());  // the init
        ASSERT_EQ(part(0), game::ram_part_pool_b);
    }
    // After the init: roaming, no smoke, the gun part hittable.
    void start_roaming() {
        start();
        set8(task() + kPhase, 0xC0);
        set16(task() + kCount, 300);
        set8(part(0) + kGun, static_cast<uint8_t>(ram8(part(0) + kGun) | 0x20));
    }
    // A hit on the gun part that collected `damage` since the last one.
    void hit_gun(uint16_t damage, uint8_t flags = 0x10) {
        set8(part(0) + kGun, static_cast<uint8_t>(ram8(part(0) + kGun) | flags));
        set16(part(0) + kGun + 24, static_cast<uint16_t>(0x7FFF - damage));
    }
    uint32_t hp() const { return ram32(task() + kHp); }
    uint8_t colour() const { return ram8(part(0) + kGun + 10); }
    std::vector<uint32_t> fades() const {
        std::vector<uint32_t> out;
        for (const Seen& c : seen_of(kFadeToRomList)) out.push_back(c.a0);
        return out;
    }
};

// ---- Flight, engine, smoke ------------------------------------------------------

TEST_F(Layer2EnemyUpdate, EntryFlightArrivesHoversThenRoamsWithLayerTwoInTow) {
    start();
    set16(task() + kTargetB, 0x2800);  // the harness moves on axis A only: a target on the body's line
    const uint16_t step_a = ram16(kSteps2A), body_a = ram16(part(0) + 2);
    int arrived = 0, roaming = 0;
    for (int f = 1; f <= 600 && roaming == 0; ++f) {
        const uint8_t speed = ram8(part(0) + 26);
        ASSERT_TRUE(frame()) << f;
        const uint8_t phase = ram8(task() + kPhase);
        if (arrived == 0 && (phase & 0x40)) {
            arrived = f;
            EXPECT_EQ(ram16(task() + kTargetA), 0x4000 + 0x1200) << "a player far up moves the target on";
            EXPECT_EQ(ram16(task() + kTargetB), 0x2800);
            EXPECT_EQ(ram8(part(0) + 26), 0) << "the speed starts again";
        } else if (arrived == 0 && f < 100) {
            EXPECT_EQ(ram8(part(0) + 26), 4) << "no speed control while far off, frame " << f;
        } else if (arrived == 0) {
            EXPECT_LE(std::abs(ram8(part(0) + 26) - speed), 1) << "one step at a time";
        }
        if (phase & 0x80) roaming = f;
    }
    ASSERT_GT(arrived, 100);
    ASSERT_GT(roaming, arrived);
    // The random draw (table entry 0) moved on by the first form's offset.
    EXPECT_EQ(ram16(task() + kTargetA), 0x0400 + 0x1200);
    EXPECT_EQ(ram16(task() + kTargetB), 0x1000);
    // Layer 2 scrolled against every whole pixel the body moved.
    const int moved = static_cast<int16_t>(ram16(part(0) + 2) - body_a);
    const int scrolled = static_cast<int16_t>(ram16(kSteps2A) - step_a);
    EXPECT_GT(moved, 0x4000);
    EXPECT_LT(std::abs(moved + scrolled), 0x40);
}

TEST_F(Layer2EnemyUpdate, EngineRampsFadesThenFollowsTheSpeed) {
    start();
    set8(task() + kPhase, 0x40);  // no smoke; the flight does not matter here
    std::vector<int16_t> pitch;
    std::vector<int16_t> level;
    std::vector<uint8_t> speeds;
    for (int f = 0; f < 520; ++f) {
        clear();
        speeds.push_back(ram8(part(0) + 26));
        ASSERT_TRUE(frame());
        if (f == 0) {
            ASSERT_EQ(calls_of(kSoundRequest).size(), 1u);
            EXPECT_EQ(calls_of(kSoundRequest)[0].d0, kEngine);
        } else {
            EXPECT_TRUE(calls_of(kSoundRequest).empty()) << "started once";
        }
        auto p = calls_of(kPitch);
        ASSERT_LE(p.size(), 1u);
        pitch.push_back(p.empty() ? int16_t{0x7FFF} : static_cast<int16_t>(p[0].d0));
        if (!p.empty()) {
            EXPECT_EQ(p[0].d1, 0x10u);
        }
        for (const LibCall& c : calls_of(kLevel)) level.push_back(static_cast<int16_t>(c.d0));
    }
    EXPECT_EQ(pitch[0], -48);
    EXPECT_EQ(pitch[33], -48 + 17);
    EXPECT_EQ(pitch[67], -14) << "the rise stops at -14";
    EXPECT_EQ(pitch[302], -14);
    EXPECT_EQ(pitch[303], 0) << "ramp 0x260: D0 as the dispatcher left it";
    // The fade: level -1 .. -47 on every fourth frame, then the steady stage.
    ASSERT_EQ(level.size(), 47u);
    for (size_t i = 0; i < level.size(); ++i) EXPECT_EQ(level[i], -1 - static_cast<int>(i));
    for (int f = 304; f < 520; ++f) {
        EXPECT_EQ(pitch[f], 2 * std::min<int>(speeds[f], 12) - 32) << "frame " << f;
    }
    set8(part(0) + 26, 20);
    clear();
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kPitch).size(), 1u);
    EXPECT_EQ(static_cast<int16_t>(calls_of(kPitch)[0].d0), -8) << "speed 12 or more";
}

TEST_F(Layer2EnemyUpdate, SmokeEveryFifthCountOrThirdWithTheRateWordStopsOnArrival) {
    for (bool fast : {false, true}) {
        fresh_machine();
        start();
        set16(0x10DC4E, fast ? 1 : 0);
        std::vector<int> puff_frames;
        std::vector<uint8_t> sizes;
        for (int f = 0; f < 30; ++f) {
            clear();
            const uint16_t count = ram16(task() + kCount);
            ASSERT_TRUE(frame());
            auto puffs = effect_spawns(0x18);
            if (puffs.empty()) continue;
            puff_frames.push_back(count);
            ASSERT_EQ(puffs.size(), 2u) << "one per smoke long";
            EXPECT_EQ(puffs[0].block_long(4), 0x04000E80u);
            EXPECT_EQ(puffs[1].block_long(4), 0x0400F180u);
            EXPECT_EQ(puffs[0].d2, puffs[0].pos) << "at the body";
            EXPECT_EQ(puffs[0].d3, 0x00180001u);
            EXPECT_EQ(puffs[0].block_word(20), 0x0101);
            EXPECT_EQ(puffs[0].block_word(22), 4);
            sizes.push_back(puffs[0].block[10]);
            if (puffs[0].block[10] == 0x16) {
                EXPECT_EQ(puffs[0].block[12], 0) << "the close puff";
                EXPECT_GE(puffs[0].block[11], 8);
                EXPECT_LE(puffs[0].block[11], 0x27);
                EXPECT_GE(puffs[1].block[11], 0xD9) << "and on the other side for the other long";
            } else {
                EXPECT_EQ(puffs[0].block[12], 0x20);
                EXPECT_LT(puffs[0].block[11], 0x80) << "the 0x0E80 long drifts on its own side";
                EXPECT_GE(puffs[1].block[11], 0x80);
            }
        }
        const int rate = fast ? 3 : 5;
        std::vector<int> want;
        for (int c = 0; c < 30; c += rate) want.push_back(c);
        EXPECT_EQ(puff_frames, want) << "fast " << fast;
        ASSERT_GE(sizes.size(), 3u);
        EXPECT_EQ(sizes[0], 0x0C);
        EXPECT_EQ(sizes[1], 0x0C);
        EXPECT_EQ(sizes[2], 0x16) << "two drifting puffs, then a close one";
        set8(task() + kPhase, 0x40);
        clear();
        frames(10);
        EXPECT_TRUE(effect_spawns(0x18).empty()) << "no smoke after the entry flight";
    }
}

TEST_F(Layer2EnemyUpdate, FreezeHoldsFlightCountSoundAndSmokeButNotEventsOrDrawing) {
    start();
    frames(1);
    set16(game::ram_freeze, 1);
    const uint32_t pos = ram32(part(0) + 2);
    const uint16_t count = ram16(task() + kCount);
    const uint8_t swing = ram8(part(0) + 13);
    clear();
    frames(3);
    EXPECT_EQ(ram32(part(0) + 2), pos);
    EXPECT_EQ(ram16(task() + kCount), count);
    EXPECT_EQ(ram8(part(0) + 13), swing) << "the swing phase holds";
    EXPECT_TRUE(calls_of(kPitch).empty());
    EXPECT_TRUE(effect_spawns(0x18).empty());
    EXPECT_GE(main_sprites().size(), 3u) << "the body's pieces are drawn";
    EXPECT_FALSE(staged_d0().empty()) << "the gun part is drawn";
    // Frozen at count 2, the first tile block is written on every frame.
    set16(task() + kCount, 2);
    ASSERT_TRUE(frame());
    set32(kLayer2 + 0x340, 0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(kLayer2 + 0x340), 0x7D003190u);
}

// ---- Flight targets -------------------------------------------------------------

TEST_F(Layer2EnemyUpdate, TargetRedrawStopsAfter256DrawsWhenNoOtherValueComes) {
    start_roaming();
    // The random tables are zero: every draw is entry 0, whose axis B
    // (0x1000) is the current target's. The redraw would never end.
    set16(task() + kTargetB, 0x1000);
    set16(task() + kTargetA, 0x2000);
    int draws = 0;
    stand_in_passing(kRandomB, [&] {
        ++draws;
        game::random_byte_b();
    });
    // Arrived at the target: a new one is drawn.
    set32(part(0) + 2, 0x20000000u | (0x1000 - 0x0A00));
    ASSERT_TRUE(frame());
    EXPECT_EQ(draws, 1 + 256);
    EXPECT_EQ(ram16(task() + kTargetB), 0x1000) << "the last draw is kept";
    EXPECT_EQ(ram16(task() + kTargetA), 0x0400 + 0x1200);
    EXPECT_EQ(ram8(part(0) + 26), 0);
    // When the drawn value differs from the current target, one redraw ends it.
    draws = 0;
    set32(part(0) + 2, 0x20002000);
    set16(task() + kTargetA, 0x2000);
    set16(task() + kTargetB, 0x2A00);
    ASSERT_TRUE(frame());
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(ram16(task() + kTargetB), 0x1000);
}

// ---- Parts --------------------------------------------------------------------

TEST_F(Layer2EnemyUpdate, PartsAreRebuiltFromTheBodyAndTheDelayLine) {
    start();
    set8(task() + kPhase, 0x40);
    set16(game::ram_freeze, 1);  // the body stays where it is put
    set32(part(0) + 2, 0x20002000);
    set32(part(1) + 20, 0x20401F00);  // one frame ago
    set32(part(1) + 24, 0x21002100);  // two
    set32(part(1) + 28, 0x23001E80);  // three
    set16(game::ram_pan_step, 0x0040);
    ASSERT_TRUE(frame());
    // The body panned to (0x2000, 0x1FC0) by the dispatcher; the oldest
    // position, panned (0x2300, 0x1E40), held to 0x80 on axis A and to 0xC0
    // behind (groups 1) or at (groups 2) the body on axis B, then 0x100 of
    // swing on axis A (the harness's speed 0x10).
    const uint32_t group1 = 0x21801F00, group2 = 0x21801FC0;
    for (int n : {1, 2, 3, 4, 9, 10, 11}) EXPECT_EQ(ram32(part(n) + 2), group1) << "part " << n;
    for (int n : {5, 6, 7, 8, 12, 13, 14}) EXPECT_EQ(ram32(part(n) + 2), group2) << "part " << n;
    for (int n : {15, 16, 17, 18, 19}) EXPECT_EQ(ram32(part(n) + 2), 0x20001FC0u) << "part " << n;
    EXPECT_EQ(ram32(part(20) + 2), 0x23801FC0u) << "the gun part sits 0x380 ahead";
    EXPECT_EQ(ram32(part(1) + 28), 0x210020C0u) << "the delay line shifted, panned";
    EXPECT_EQ(ram32(part(1) + 24), 0x20401EC0u);
    EXPECT_EQ(ram32(part(1) + 20), 0x20001FC0u);
    set16(game::ram_freeze, 0);
    set16(game::ram_pan_step, 0);
    const uint8_t swing = ram8(part(0) + 13);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 13), static_cast<uint8_t>(swing + 3));
}

TEST_F(Layer2EnemyUpdate, BrokenPodGroupsSetTheirFlagsOnlyWhenBothOfAKindAreBroken) {
    struct Case {
        std::vector<int> broken;
        uint8_t flags;
    };
    for (const Case& c :
         {Case{{9}, 0x00}, Case{{1}, 0x00}, Case{{9, 12}, 0x01}, Case{{1, 5}, 0x02}, Case{{1, 5, 9, 12}, 0x03}}) {
        fresh_machine();
        start_roaming();
        set16(part(0) + 10, 8);
        set16(part(0) + 28, 500);
        const uint16_t target = ram16(task() + kTargetA);
        for (int n : c.broken) set8(part(n) + 1, static_cast<uint8_t>(ram8(part(n) + 1) | 0x08));
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram8(task() + kPhase) & 0x03, c.flags);
        if (c.flags & 1) {
            EXPECT_EQ(ram8(part(2)) & 0x20, 0x20) << "the kind-A cores become hittable";
            EXPECT_EQ(ram8(part(6)) & 0x20, 0x20);
            EXPECT_EQ(ram16(part(0) + 10), 0) << "the patterns start again";
            EXPECT_EQ(ram16(part(0) + 28), 0x6C - 1);
            EXPECT_NE(ram16(task() + kTargetA), target);
        } else {
            EXPECT_EQ(ram8(part(2)) & 0x20, 0);
            EXPECT_EQ(ram16(part(0) + 28), 499);
        }
    }
}

TEST_F(Layer2EnemyUpdate, SchedulerRunsThePatternsInTurnWithPauses) {
    // Nothing before the roaming phase.
    start();
    set8(task() + kPhase, 0x40);
    frames(5);
    EXPECT_EQ(ram8(task() + kPattern), 0);
    EXPECT_EQ(ram16(part(0) + 28), 0) << "the countdown does not run";
    for (bool second : {false, true}) {
        fresh_machine();
        start_roaming();
        if (second) set8(part(0) + 8, 1);
        set8(part(0) + kGun, 0x80);                 // no hits, nothing hittable
        std::vector<std::pair<uint8_t, int>> runs;  // pattern byte, frames
        for (int f = 0; f < 1300; ++f) {
            ASSERT_TRUE(frame());
            const uint8_t p = ram8(task() + kPattern);
            if (runs.empty() || runs.back().first != p) runs.push_back({p, 0});
            ++runs.back().second;
        }
        const int pause = second ? 70 : 90;
        if (second) {
            // The second form's weapons may end a pattern early; the table
            // and the pause are the form's.
            ASSERT_GE(runs.size(), 2u);
            EXPECT_EQ(runs[0].first, 0x24);
            EXPECT_EQ(runs[1].first, 0);
            EXPECT_EQ(runs[1].second, pause + 1);
            continue;
        }
        const uint8_t patterns[] = {0x21, 0x42, 0x88, 0x2B};
        const int lengths[] = {0xB4, 0xB4, 0xF0, 0x120};
        ASSERT_GE(runs.size(), 9u);
        for (size_t i = 0; i < 8; ++i) {
            if (i % 2 == 1) {
                EXPECT_EQ(runs[i].first, 0) << i;
                EXPECT_EQ(runs[i].second, pause + 1) << i;
            } else {
                EXPECT_EQ(runs[i].first, patterns[i / 2]) << i;
                EXPECT_EQ(runs[i].second, lengths[i / 2] + 1) << i;
            }
        }
        EXPECT_EQ(runs[8].first, patterns[0]) << "the fourth pattern took the index back";
    }
}

// ---- Hit points and colours ---------------------------------------------------------

TEST_F(Layer2EnemyUpdate, HitsCountTheCollectedDamageAndFlashTheColour) {
    start_roaming();
    const uint32_t hp0 = hp();
    hit_gun(0x0100);
    clear();
    ASSERT_TRUE(frame());
    EXPECT_EQ(hp(), hp0 - 0x100);
    EXPECT_EQ(ram32(kGauge), hp());
    EXPECT_EQ(ram16(part(0) + kGun + 24), 0x7FFF) << "the collector is reset";
    EXPECT_EQ(ram8(part(0) + kGun) & 0x1E, 0) << "hit flags cleared";
    EXPECT_EQ(colour(), 0x3D);
    EXPECT_EQ(ram8(part(0) + kHatch + 10), 0x3D) << "part 17 takes the same colour";
    EXPECT_EQ(fades(), (std::vector<uint32_t>{kFlash}));
    ASSERT_EQ(calls_of(kScoreHit).size(), 1u);
    EXPECT_EQ(calls_of(kScoreHit)[0].d1 & 0x1E, 0x10u);
    // A second hit frame flashes back to normal; damage over 0x7FFF in one
    // frame drives the collector negative and still counts in full.
    set8(part(0) + kGun, static_cast<uint8_t>(ram8(part(0) + kGun) | 0x08));
    set16(part(0) + kGun + 24, 0xFFFF);
    clear();
    ASSERT_TRUE(frame());
    EXPECT_EQ(hp(), hp0 - 0x100 - 0x8000);
    EXPECT_EQ(colour(), 0x39);
    EXPECT_EQ(fades(), (std::vector<uint32_t>{kNormal}));
    // No hit, hit points high: the normal colour, no new fade.
    clear();
    ASSERT_TRUE(frame());
    EXPECT_EQ(colour(), 0x39);
    EXPECT_TRUE(fades().empty());
}

TEST_F(Layer2EnemyUpdate, LowHitPointsWarnOnTwoFramesOfSixteen) {
    struct Case {
        uint8_t form;
        uint16_t stage;
        uint32_t threshold;
    };
    for (const Case& c : {Case{0, 0, 0x9A88}, Case{0, 1, 0xC940}, Case{1, 0, 0x17B8}, Case{1, 2, 0x1E30}}) {
        fresh_machine();
        set16(game::ram_stage_number, c.stage);
        start_roaming();
        set8(part(0) + 8, c.form);
        set8(part(0) + 9, 0);
        for (uint32_t hp_now : {c.threshold + 1, c.threshold}) {
            set32(task() + kHp, hp_now);
            set16(game::ram_frame_counter, 0x000F);  // the next frames are 0x10 and 0x11: warning frames
            std::vector<uint8_t> seen;
            std::vector<uint32_t> fade;
            for (int f = 0; f < 16; ++f) {
                clear();
                ASSERT_TRUE(frame());
                seen.push_back(colour());
                for (uint32_t a : fades()) fade.push_back(a);
                const bool warn_frame = (ram16(game::ram_frame_counter) & 0x0E) == 0;
                const bool warn = warn_frame && hp_now <= c.threshold;
                EXPECT_EQ(colour(), warn ? 0x1E : 0x39) << c.threshold << " hp " << hp_now << " frame " << f;
            }
            const int warnings = static_cast<int>(std::count(seen.begin(), seen.end(), 0x1E));
            EXPECT_EQ(warnings, hp_now <= c.threshold ? 2 : 0);
            if (warnings) {
                EXPECT_EQ(std::count(fade.begin(), fade.end(), kWarning), 2);
                EXPECT_EQ(std::count(fade.begin(), fade.end(), kNormal), 1) << "back to normal once";
            }
        }
    }
}

// Kept as the game does it: a lost pod's damage goes to the fixed addresses
// of part 20 of the first record of part pool B, where this enemy's gun
// part is; the next hit step counts it against the hit points.
TEST_F(Layer2EnemyUpdate, LostPodDamagesTheGunPartAtItsFixedAddresses) {
    start_roaming();
    set8(part(0) + kGun, 0x80);  // the gun part itself cannot be hit
    const uint32_t hp0 = hp();
    set8(part(10), static_cast<uint8_t>(ram8(part(10)) | 0xA0 | 0x10));
    set16(part(10) + 24, 0xFFF0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(part(20) + 24, 0x105134u);
    EXPECT_EQ(ram16(0x105134), 0x7FFF - 0x2000) << "the synthetic set's pod damage";
    EXPECT_EQ(ram8(0x10511C) & 0x18, 0x10) << "the player who shot the pod";
    EXPECT_EQ(hp(), hp0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(hp(), hp0 - 0x2000);
    EXPECT_EQ(ram16(0x105134), 0x7FFF);
}

// ---- Forms ------------------------------------------------------------------------

TEST_F(Layer2EnemyUpdate, FormChangeOnAHitBelowTheThresholdThenTheRebuild) {
    start_roaming();
    set8(part(1) + 1, static_cast<uint8_t>(ram8(part(1) + 1) | 0x04));  // group A1 damaged: not blown off
    set32(task() + kHp, 0x8E4F);
    set8(task() + kPattern, 0x21);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 8), 0) << "below the threshold, but no hit";
    hit_gun(0x0010);
    clear();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 8), 1);
    EXPECT_EQ(hp(), 0x8E4Fu - 0x10) << "the hit counts after the change";
    auto scores = seen_of(kKillScore);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].d0, 0x800u);
    EXPECT_EQ(scores[0].a6, part(20)) << "at the gun part";
    EXPECT_EQ(seen_of(kCancel).size(), 1u);
    EXPECT_EQ(ram8(task() + kPattern), 0);
    EXPECT_EQ(ram16(part(0) + 10), 0);
    for (int n = 15; n <= 19; ++n) EXPECT_EQ(ram8(part(n)), 0x80) << n;
    EXPECT_EQ(ram8(part(20)) & 0x20, 0) << "the gun part rests";
    EXPECT_EQ(ram8(part(1) + 16), 0) << "a damaged pod stays";
    EXPECT_EQ(ram8(part(2)) & 0x20, 0);
    const uint8_t blow_off[] = {0x0E, 0x04, 0x06};
    const int leads[] = {5, 9, 12};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ram8(part(leads[i]) + 16), blow_off[i] - 1) << leads[i] << ": counting down";
    auto bursts = effect_spawns(0x18);
    ASSERT_EQ(bursts.size(), 1u) << "the form-change list";
    EXPECT_EQ(bursts[0].block_word(26), 0x8025);
    EXPECT_EQ(bursts[0].block_word(22), 0x10);
    // 28 frames later the second form's body and parts (frozen, so that
    // the flight leaves layer 2's steps alone).
    set16(game::ram_freeze, 1);
    const uint16_t step_a = ram16(kSteps2A), step_b = ram16(kSteps2B);
    for (int f = 1; f < 28; ++f) {
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram8(part(20)) & 0x20, 0) << f;
    }
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(20)) & 0x20, 0x20);
    EXPECT_EQ(ram32(kLayer2 + 0x340), 0x7D003200u);
    EXPECT_EQ(ram32(kLayer2 + 0x30C + 7 * 0x80), 0x7D003200u + 14 * 8 - 1) << "column 3, row 13";
    EXPECT_EQ(ram16(kSteps2A), static_cast<uint16_t>(step_a + 0x40));
    EXPECT_EQ(ram16(kSteps2B), static_cast<uint16_t>(step_b + 0x40));
    EXPECT_EQ(ram16(part(15) + 12), 0x9540);
    EXPECT_EQ(ram16(part(17) + 12), 0x9600);
    EXPECT_EQ(ram16(part(20) + 16), 0x0C00);
    EXPECT_EQ(ram8(part(16) + 1) & 0x40, 0x40) << "part 16 is the mirrored side gun";
}

// ---- Kill, time-out and death ----------------------------------------------------

TEST_F(Layer2EnemyUpdate, KillScoresBurnsFlashesBlastsAndEndsWithTheStageClear) {
    set16(game::ram_stage_number, 1);
    start_roaming();
    // Both pod kinds broken before: the wreck of intact kind-B pods at the
    // kill would set word +28, the burning's countdown, to 108.
    set8(task() + kPhase, 0xC3);
    set8(part(0) + 8, 1);
    set32(task() + kHp, 0x40);
    hit_gun(0x41, 0x08);
    clear();
    ASSERT_TRUE(frame());
    auto kills = seen_of(kKillScore);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].d0, 0x1500u) << "the kill score of stage number 1";
    EXPECT_EQ(kills[0].d1 & 0x1E, 0x08u);
    ASSERT_EQ(seen_of(kCancelCredit).size(), 1u);
    EXPECT_EQ(seen_of(kCancelCredit)[0].a6, part(20));
    EXPECT_NE(ram8(game::ram_stage_obj_flags) & 0x40, 0);
    EXPECT_EQ(ram16(part(0) + 28), 0xC8);
    EXPECT_EQ(ram8(task() + kPattern), 0);
    for (int n : {2, 6, 10, 13, 20}) EXPECT_EQ(ram8(part(n)) & 0x20, 0) << n;
    // 200 frames of burning: a flame on every even frame, the parts drawn.
    set16(game::ram_attached_pool, 0x8001);
    set16(game::effect_slot::slot(59), 0x8018);
    int flames = 0;
    for (int f = 1; f < 200; ++f) {
        clear();
        ASSERT_TRUE(frame()) << f;
        for (const LibCall& e : effect_spawns(0x18)) {
            if (e.block_word(4) != 0x0400) continue;  // the pods' debris
            EXPECT_EQ(e.d3, 0x00180000u);
            EXPECT_EQ(e.block_word(26) & 0xFF00, 0x8000);
            EXPECT_EQ(e.block_word(22), 0x10);
            EXPECT_EQ(ram16(game::ram_frame_counter) & 1, 0);
            ++flames;
        }
        EXPECT_FALSE(main_sprites().empty());
    }
    EXPECT_EQ(flames, 99);
    // The burn-out and the first 19 frames of white flashes.
    std::vector<int> flash_frames;
    for (int f = 0; f < 20; ++f) {
        clear();
        ASSERT_TRUE(frame());
        if (f == 0) {
            EXPECT_EQ(ram16(game::ram_attached_pool), 0);
            EXPECT_EQ(ram16(game::effect_slot::slot(59)), 0) << "every effect ends";
            ASSERT_EQ(calls_of(kSoundStop).size(), 1u);
            EXPECT_EQ(calls_of(kSoundStop)[0].d0, kEngine);
            EXPECT_EQ(ram32(kLayer2 + 0x340), 0u) << "the tiles vanish";
            ASSERT_GE(seen_of(kFadeWhite).size(), 1u);
            EXPECT_EQ(seen_of(kFadeWhite)[0].a0, kDeath);
        }
        if (f > 0 && f < 19) {
            EXPECT_TRUE(main_sprites().empty()) << "nothing drawn, frame " << f;
        }
        if (!calls_of(kSoundNew).empty() && f < 19) {
            EXPECT_EQ(calls_of(kSoundNew)[0].d0, 0x30000615u);
            flash_frames.push_back(f);
        }
        if (f == 19) {
            EXPECT_NE(ram8(part(0) + 1) & 0x80, 0) << "dying";
            EXPECT_EQ(calls_of(kFadeMusic).size(), 1u);
            EXPECT_EQ(calls_of(kExplosionSpawn).size(), 2u);
            EXPECT_EQ(calls_of(kExplosionSpawn)[1].pos,
                      static_cast<uint32_t>(ram32(part(0) + 2) + 0x14000000u + 0xF800F800u));
            EXPECT_EQ(ram32(part(0) + 2), calls_of(kExplosionSpawn)[0].pos - 0x14000000u) << "restored";
            // Two debris bursts of each pod kind, then the blast list.
            auto e = effect_spawns(0x18);
            ASSERT_EQ(e.size(), 4u + 2u);
            EXPECT_EQ(e[4].block_word(26), 0x8023);
            EXPECT_EQ(e[5].block_word(26), 0x802A);
            EXPECT_EQ(e[5].block_long(4), 0x08000800u);
            EXPECT_EQ(e[5].block_word(22), 8);
        }
    }
    EXPECT_EQ(flash_frames, (std::vector<int>{3, 7, 11, 15})) << "flashes at countdowns 16, 12, 8, 4";
    // Deleted on the first frame without a fade running.
    set16(game::ram_fade_ctl, 1);
    clear();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(alive());
    EXPECT_EQ(ram8(game::ram_game_flags) & 1, 0);
    set16(game::ram_fade_ctl, 0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(game::ram_game_flags) & 1, 1) << "the stage clear is requested";
    EXPECT_EQ(ram16(game::ram_10DD28), 1);
    EXPECT_FALSE(alive());
}

TEST_F(Layer2EnemyUpdate, KillWithNoPlayerInPlayIsRefused) {
    start_roaming();
    set8(part(0) + 8, 1);
    set32(task() + kHp, 0x10);
    set16(game::ram_player1, 0);
    hit_gun(0x100);
    clear();
    ASSERT_TRUE(frame());
    EXPECT_EQ(hp(), 0x30u);
    EXPECT_EQ(ram32(kGauge), 0x30u);
    EXPECT_TRUE(seen_of(kKillScore).empty());
    EXPECT_EQ(ram8(game::ram_stage_obj_flags) & 0x40, 0);
    EXPECT_EQ(colour(), 0x3D);
}

TEST_F(Layer2EnemyUpdate, TimeOutDestroysWithoutScoreOnlyWhileSomeonePlays) {
    start_roaming();
    set16(game::ram_player1, 0);
    set16(task() + kCount, 0x459B);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + kCount), 0x459C - 180) << "nobody plays: the counter falls back";
    set16(game::ram_player1, 0x8000);
    set16(task() + kCount, 0x464E);
    clear();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(game::ram_stage_obj_flags) & 0x40, 0);
    ASSERT_TRUE(frame());
    EXPECT_NE(ram8(game::ram_stage_obj_flags) & 0x40, 0);
    EXPECT_EQ(hp(), 0xFFFFFFFFu);
    EXPECT_EQ(ram32(kGauge), 0xFFFFFFFFu);
    EXPECT_EQ(seen_of(kCancel).size(), 1u);
    EXPECT_TRUE(seen_of(kKillScore).empty()) << "no score";
    EXPECT_EQ(ram16(part(0) + 28), 0xC8);
}

// Kept as the game does it: the time-out test still runs while the enemy
// burns, so a kill shortly before count 0x4650 has its burning restarted.
TEST_F(Layer2EnemyUpdate, KillShortlyBeforeTheTimeOutBurnsTwice) {
    start_roaming();
    set16(task() + kCount, 0x4640);
    set32(task() + kHp, 0x10);
    hit_gun(0x100);
    ASSERT_TRUE(frame());
    ASSERT_EQ(ram16(part(0) + 28), 0xC8);
    frames(14);
    EXPECT_EQ(ram16(part(0) + 28), 0xC8 - 14);
    clear();
    ASSERT_TRUE(frame());  // count 0x4650
    EXPECT_EQ(ram16(task() + kCount), 0x4650);
    EXPECT_EQ(ram16(part(0) + 28), 0xC8) << "the burning starts again";
    EXPECT_EQ(seen_of(kCancel).size(), 1u);
}

// ---- The gun part ----------------------------------------------------------------

TEST_F(Layer2EnemyUpdate, FirstFormGunPartRestsHomesOrRunsItsWeaponByThePatternByte) {
    start();
    set8(task() + kPhase, 0x40);  // no smoke, no scheduler
    const uint32_t gun = part(20);
    auto drawn = [&] {
        for (const SpriteOut& s : staged_d0())
            if (s.code == ram16(gun + 12) && s.a == static_cast<uint16_t>(ram16(gun + 2) + ram16(gun + 6))) return true;
        return false;
    };
    // Not hittable: every fourth frame one 64-step back toward 0x80.
    set8(gun + 27, 0x40);
    int turns = 0;
    for (int f = 0; f < 8; ++f) {
        const uint8_t before = ram8(gun + 27);
        ASSERT_TRUE(frame());
        turns += ram8(gun + 27) != before;
        EXPECT_TRUE(drawn()) << f;
        EXPECT_EQ(ram16(gun + 2), static_cast<uint16_t>(ram16(part(0) + 2) + 0x0380)) << "0x380 ahead of the body";
    }
    EXPECT_EQ(turns, 2);
    EXPECT_EQ(ram8(gun + 27), 0x48);
    // Hittable with no weapon bit: the state goes back to 0.
    set8(gun, static_cast<uint8_t>(ram8(gun) | 0x20));
    set8(gun + 1, 0x08);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(gun + 1), 0);
    // Pattern bit 5: homing one step toward the target player, then the
    // state's routine of its table (state 0: the start, which runs on into
    // its wait).
    aim_at(0xA0);
    set8(gun + 27, 0x80);
    set8(task() + kPattern, 0x20);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(gun + 27), 0x81);
    EXPECT_EQ(ram8(gun + 31), 0x81) << "the facing the fire routines use";
    EXPECT_EQ(ram8(gun + 1) & 0x1F, 4);
    EXPECT_EQ(ram8(gun + 28), 0x27);
    // Frozen: no homing and no weapon step, still drawn.
    set16(game::ram_freeze, 1);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(gun + 27), 0x81);
    EXPECT_EQ(ram8(gun + 28), 0x27);
    EXPECT_TRUE(drawn());
    // Pattern bit 6 (the sweep): its table's routine without homing.
    set16(game::ram_freeze, 0);
    set8(gun + 1, 0);
    set8(task() + kPattern, 0x40);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(gun + 1) & 0x1F, 4) << "the sweep's start";
    EXPECT_TRUE(ram8(part(0) + 6) == 0x41 || ram8(part(0) + 6) == 0xBF) << "its swing target";
}

TEST_F(Layer2EnemyUpdate, SecondFormGunPartAimsItsEyeAndRunsTheFan) {
    start();
    set8(task() + kPhase, 0x40);
    set8(part(0) + 8, 1);
    const uint32_t gun = part(20);
    set8(gun, static_cast<uint8_t>(ram8(gun) | 0x20));
    set8(task() + kPattern, 0x20);
    aim_at(0x90);
    set8(part(21) + 8, 0x80);
    std::vector<uint8_t> eye;
    for (int f = 0; f < 4; ++f) {
        ASSERT_TRUE(frame());
        eye.push_back(ram8(part(21) + 8));
        std::vector<SpriteOut> staged = staged_d0();
        bool found = false;
        for (const SpriteOut& s : staged) {
            if (s.code != 0x9C84) continue;
            found = true;
            EXPECT_EQ(s.size, 0x0101);
            // The harness moves speed 0x30 by 0x300 on axis A.
            EXPECT_EQ(s.a, static_cast<uint16_t>(ram16(gun + 2) + 0x0F40 + 0x0300 - 0x0200));
            EXPECT_EQ(s.b, static_cast<uint16_t>(ram16(gun + 4) - 0x0200));
        }
        EXPECT_TRUE(found) << "the eye, frame " << f;
        EXPECT_EQ(ram16(gun + 2), ram16(part(0) + 2)) << "no offset in the second form";
    }
    EXPECT_EQ(eye.back(), 0x82) << "one step toward the target on every other frame";
    EXPECT_EQ(ram8(gun + 1) & 0x1F, 8) << "the fan started and aimed";
    EXPECT_EQ(ram8(gun + 27), 0x90) << "the fan's aim";
    // Firing held: the fan does not step.
    set16(game::ram_no_fire_timer, 5);
    set8(gun + 1, static_cast<uint8_t>(ram8(gun + 1) & 0xE0));
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(gun + 1) & 0x1F, 0);
}

// ---- Layer 2 --------------------------------------------------------------------

TEST_F(Layer2EnemyUpdate, BodyPictureAppearsOnLayerTwoInTwoHalves) {
    // 16 x 16 tiles, those of the body solid (a power of two of 8 x 8
    // tiles, which the renderer masks tile numbers by).
    std::vector<uint8_t> tiles(0x10000 * 64, 0);
    uint8_t solid[64];
    for (uint8_t& p : solid) p = 0x21;
    for (int t = 0x3190 * 4; t < 0x3270 * 4; ++t) video_reference::encode_tile(solid, tiles.data() + 64 * t);
    video_reference::install_layer_gfx(m, 2, tiles);
    m->layer_ctrl[2][1] = 0x2000;
    m->palette_ram[0x4000 + 0x3D * 256 + 0x21] = 0x03E0;  // colour 0x7D & 0x3F
    m->palette_dirty = 1;
    auto count = [&] {
        video_render(m);
        const uint32_t* fb = video_framebuffer();
        const uint32_t want = video_reference::argb_of(0x03E0);
        int n = 0;
        for (int i = 0; i < 320 * 240; ++i) n += fb[i] == want ? 1 : 0;
        return n;
    };
    start();
    std::vector<int> seen;
    for (int f = 1; f <= 21; ++f) {
        ASSERT_TRUE(frame());
        seen.push_back(count());
    }
    EXPECT_EQ(seen[0], 0) << "count 1: nothing yet";
    EXPECT_GT(seen[1], 0) << "count 2: the first half";
    EXPECT_EQ(seen[18], seen[1]);
    EXPECT_GT(seen[19], seen[1]) << "count 20: the second half";
    EXPECT_EQ(ram32(kLayer2 + 0x340 + 7 * 0x80), 0x7D003190u + 7);
    EXPECT_EQ(ram32(kLayer2 + 0x324 + 7 * 0x80 - 6 * 4), 0x7D0031FFu);
}

}  // namespace
