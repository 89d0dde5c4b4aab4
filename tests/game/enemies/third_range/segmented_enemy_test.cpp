// The segmented enemy (0x01BF38) on the enemy harness with the real
// library: the init from its templates and the per-stage tables, the
// entrance, hits and hit-point phases, the final kill and the death
// sequence to the stage clear, the escort call, the head's movement and
// attack choice, the states, the trail and the glow through the stand-ins.
#include <array>
#include <vector>

#include "game/enemies/third_range/segmented_enemy.routines.h"
#include "game/enemies/third_range/segmented_motion_stand_ins.routines.h"
#include "game/library/aiming.routines.h"
#include "game/library/records.h"
#include "tests/game/enemies/third_range/segmented_rom.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;
using segmented_rom::p;

// The 15 words of the task template (30 bytes from 0x01C228) end exactly here, so that list cannot
// grow without overwriting the head's template.
constexpr uint32_t kParts = 0x01C246;
constexpr uint32_t kTask = 0x01C228;
constexpr uint32_t kGaugeValue = 0x10DB8E, kGaugeUnit = 0x10DB92, kGaugePhases = 0x10DB96;
constexpr uint32_t kFadeCtl = 0x10162E;
constexpr uint32_t kLevel = 0x10DC5E;
constexpr uint32_t kShared = 0x10DC58;
constexpr uint32_t kStageNumber = 0x1025A6;
// A word whose low byte, at + 1, is the position in the random tables; the tests set or read that
// byte to control and count draws.
constexpr uint32_t kRandomIndex = 0x1011F8;
constexpr uint32_t kRandomBytes = 0x04FF2C, kRandomBytes3f = 0x0501E6, kRandomBytes7f = 0x050040;
constexpr uint32_t kEffectTable = 0x1052DC;

// SetUp writes the templates and tables, start spawns the enemy, and enter plays the entrance
// through. Tests of the fight begin with enter and then poke state, timer and frame words, so that
// one frame runs the step they check.
class SegmentedEnemy : public EnemyTest {
protected:
    SegmentedEnemy() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(segmented_rom::kType, 0x01BF38, 24, 0x01C50E);
        head = segmented_rom::blank();
        head.code = 0xD4DC;
        head.attr = 0x0530;
        head.size = 0x0202;
        // The hit-point word is a damage counter that starts at 0x7FFF; the real hit points are
        // the long at task() + 46.
        head.hp = 0x7FFF;
        parts();
        // Phases: two after the first, volley 0x22, spread 0x50, advance 0x3C, phase 0x3A.
        rom_words(kTask, {0x0202, 0, 0, 0x0022, 0x0050, 0, 0x003C, 0, 0x003A, 0, 0, 0, 0, 0, 0});
        // Both entries point at the same list, which is why the init test expects 0x1000 hit
        // points for stage 0 as well as stage 1.
        rom_long(0x01C1BC, segmented_rom::kHpPairs);
        rom_long(0x01C1C0, segmented_rom::kHpPairs);
        // Each pair is hit points and gauge unit, halved from phase to phase: 0x1000 and 0x100,
        // then 0x800 and 0x80, and so on.
        for (uint32_t i = 0; i < 4; ++i) {
            rom_long(segmented_rom::kHpPairs + 8 * i, 0x1000u >> i);
            rom_long(segmented_rom::kHpPairs + 8 * i + 4, 0x100u >> i);
        }
        // Entries 2 and 5 are the same routine, so states 8 and 20 share the spread code and
        // differ just in what they fire. The table ends after state 20.
        const uint32_t states[6] = {0x01CD38, 0x01CDD4, 0x01CF08, 0x01D04A, 0x01D16A, 0x01CF08};
        for (uint32_t i = 0; i < 6; ++i) rom_bra(segmented_rom::kStates + 4 * i, states[i]);
        // The sparks' effect type: its init only takes the slot.
        rom_long(game::rom_object_type_table + 8u * segmented_rom::kEffect, segmented_rom::kEffectInit);
        stand_in(segmented_rom::kEffectInit, [] {
            m68k_write16(m68k_regs.a[6], 0x8000);
            k68::rts();
        });
        for (uint32_t r : {segmented_rom::kSoundRequest, segmented_rom::kSoundFade, segmented_rom::kSoundCrossfade})
            stand_in_recorded(r);
        // The palettes: one colour each.
        for (uint32_t d : {0x01E6F8u, 0x01E714u, 0x01E724u}) rom_words(d, {1, 0, 0});
        rom_word(0x000440 + 8 * 7, 0x002F);  // task group 7: slots 7-54
        // The zoomed main-list appender's multiplier slots.
        const uint32_t multipliers[16] = {0,        0,        0x053016, 0x053036, 0x05303E, 0x053046,
                                          0x053052, 0x05305E, 0x053066, 0x05306A, 0x053044, 0x053072,
                                          0x053050, 0x05307A, 0x05305C, 0x053082};
        // Short branches take two bytes each, hence the step of 2. The loop starts at 2 because
        // the first two slots have no target in the list.
        for (uint32_t k = 2; k < 16; ++k) rom_bra_s(game::rom_zoom_multiplier_slots + 2 * k, multipliers[k]);
        segmented_rom::write_angle_tables(m);
        placement(0x3000, 0x1E00);
    }
    // The 25 part templates: the head, then the work records this file sets.
    void parts() {
        // The loop index is the part number; fields not set here keep the blank template's values.
        for (int i = 0; i < 25; ++i) {
            PartSpec s = segmented_rom::blank();
            if (i == 0) s = head;
            if (i == 2) s.w30 = 1;  // two particle records
            if (i == 4) {
                s.attr = 0x0810;               // fire countdown 8, reload 0x10
                s.code = 0x0001;               // overlay step timer
                s.size = 0x51B8;               // overlay code
                s.box[3] = 0xFFFF;             // no spread shot
                s.hp = 0x002E;                 // fan offset
                s.speed = 0x00, s.dir = 0x40;  // attack countdown 0x0040
                s.w30 = 0x0202;                // deceleration 2, reload 2
            }
            if (i == 12) s.w28 = 0x0100;                        // death zoom
            if (i == 13) s.box[0] = 0x0500, s.box[1] = 0x7000;  // phase kill score 0x500, time limit
            if (i == 17) s.size = 0xD524, s.box[0] = 0x00FE;    // overlay code, zoom
            // Parts 18 to 24 are the seven body segments, 18 nearest the head.
            if (i >= 18) s.code = 0x9000, s.size = 0x0101;
            rom_parts(kParts + 28u * static_cast<uint32_t>(i), {s});
        }
    }
    void start() {
        spawn(segmented_rom::kType, 0x20);  // pool B: its head is the escorts' creator record
        ASSERT_TRUE(frame());
    }
    // Runs the entrance to its end (at most 60 frames).
    void enter() {
        start();
        // The word at p(17, 10) turns 1 when the entrance is over. The limit of 60 frames stops
        // the loop if that does not happen, and the assertion then reports it.
        for (int f = 0; f < 60 && ram16(part(0) + p(17, 10)) == 0; ++f) ASSERT_TRUE(frame());
        ASSERT_EQ(ram16(part(0) + p(17, 10)), 1) << "the entrance ended";
        set8(part(0) + 27, 0);  // a course outside the head-turn ranges
        // A countdown of 0x200 frames keeps the attack choice away, so a test that wants an attack
        // has to set the countdown or the state itself.
        set16(part(0) + p(4, 26), 0x200);
    }
    // The live effect slots' spawn blocks, in slot order.
    std::vector<uint32_t> live_effects() const {
        std::vector<uint32_t> out;
        for (uint32_t s = 0; s < 60; ++s)
            if (ram16(kEffectTable + 64 * s) & 0x8000) out.push_back(kEffectTable + 64 * s);
        return out;
    }
    void clear_effects() {
        for (uint32_t s = 0; s < 60; ++s) set16(kEffectTable + 64 * s, 0);
    }
    PartSpec head;
};

// ---- Init --------------------------------------------------------------------

TEST_F(SegmentedEnemy, InitTakesItsPhasesLevelAndHitPointsFromTheStage) {
    struct Case {
        uint16_t stage;
        uint8_t phases, reload, repeats;
        uint16_t advance;
    };
    // Stage 1 gives a reload of 0x10 - 5 = 0x0B, one phase more, and an advance word 8 higher,
    // 0xC8 against 0xC0.
    for (const Case& c : {Case{0, 2, 0x10, 1, 0x00C0}, Case{1, 3, 0x0B, 1, 0x00C8}}) {
        fresh_machine();
        set16(kStageNumber, c.stage);
        set16(game::ram_pan_offset, 0x0100);
        start();
        EXPECT_EQ(ram8(task() + 22), c.phases) << c.stage;
        EXPECT_EQ(ram8(task() + 23), c.phases);
        EXPECT_EQ(ram8(part(0) + p(4, 11)), c.reload) << "the template minus 5 x the stage number";
        EXPECT_EQ(ram8(part(0) + p(12, 22)), c.repeats);
        EXPECT_EQ(ram16(part(0) + p(1, 12)), c.advance);
        EXPECT_EQ(ram16(kLevel), c.stage);
        EXPECT_EQ(ram32(task() + 46), 0x1000u);
        EXPECT_EQ(ram32(kGaugeValue), 0x1000u);
        EXPECT_EQ(ram32(kGaugeUnit), 0x100u);
        // The quarter is 0x1000 / 4 = 0x400. The pair pointer already stands on the second pair,
        // ready for the end of the first phase.
        EXPECT_EQ(ram32(part(0) + p(12, 24)), 0x400u) << "a quarter of the hit points";
        EXPECT_EQ(ram32(part(0) + p(1, 8)), segmented_rom::kHpPairs + 8) << "the next pair";
        uint32_t pos = ram32(part(0) + 2);
        // Seven history records end in the head's position with the pan offset 0x0100 added to
        // axis B, the low word.
        for (int k = 5; k <= 11; ++k) EXPECT_EQ(ram32(part(0) + p(k, 26)), pos + 0x0100) << k;
        EXPECT_EQ(ram32(part(0) + p(15, 2)), 0xC584C584u);
        EXPECT_EQ(ram16(0x10DC52), 1);
        EXPECT_EQ(ram32(0x10DC64), 3u);
        EXPECT_EQ(ram8(game::ram_stage_obj_flags) & 1, 1);
        EXPECT_EQ(calls_of(segmented_rom::kSoundCrossfade).size(), 1u);
        EXPECT_EQ(calls_of(segmented_rom::kSoundCrossfade)[0].d0, 0x80000007u);
    }
}

TEST_F(SegmentedEnemy, InitGlowLevelsSkipZeroBytesAndTheRandomIndexAdvancesByFourteen) {
    std::vector<uint8_t> table(256, 0x11);
    // A level is the negated byte: 0x80 stays 0x80, 0x07 becomes 0xF9 and 0x11 becomes 0xEF. The
    // two zeros in between are read past.
    table[2] = 0x80, table[3] = 0, table[4] = 0, table[5] = 0x07;  // the first draw reads byte 2
    rom_bytes(kRandomBytes, table);
    start();
    EXPECT_EQ(ram8(part(0) + p(2, 2)), 0x80);
    EXPECT_EQ(ram8(part(0) + p(2, 6)), 0xF9) << "the zero bytes are skipped";
    EXPECT_EQ(ram8(part(0) + p(3, 26)), 0xEF);
    // Skipped bytes do not move the stored index: it advances by 14, one for each level, although
    // 16 bytes were read.
    EXPECT_EQ(ram8(kRandomIndex + 1), 14 + 3) << "14 for the levels, then the init's three draws";
}

TEST_F(SegmentedEnemy, InitGlowLevelsGiveUpOnATableOfZeroBytes) {
    // No byte is acceptable here, so the search has to end by its own limit; level 0 then stays in
    // place.
    rom_bytes(kRandomBytes, std::vector<uint8_t>(256, 0));
    start();  // would never end without the draw limit
    EXPECT_EQ(ram8(part(0) + p(2, 2)), 0);
    EXPECT_TRUE(alive());
}

// ---- Entrance ----------------------------------------------------------------

TEST_F(SegmentedEnemy, EntranceDescendsZoomsInSettlesAndMakesTheHeadHittable) {
    start();
    // start has already run one frame, so this is the second. It takes the head from frame 0xD4DC
    // to 0xD4E0, where the zoom-in begins.
    ASSERT_TRUE(frame());
    ASSERT_EQ(main_sprites().size(), 1u) << "the descent draws into the main list";
    EXPECT_EQ(main_sprites()[0].code, 0xD4E4) << "frame 0xD4E0 reached: the zoom-in's sprite";
    EXPECT_EQ(main_sprites()[0].attr, 0x1F30);
    EXPECT_EQ(ram8(part(0) + p(17, 12)), 1) << "the zoom-in starts at frame 0xD4E0";
    EXPECT_EQ(ram16(0x1022DE), 1);
    ASSERT_TRUE(frame());
    auto list = staged_d4();
    // From this frame on the sprites go to the staged list and the main list stays empty.
    ASSERT_EQ(list.size(), 2u) << "the overlay, then the head";
    EXPECT_EQ(list[0].attr, 0x1930);
    EXPECT_EQ(list[0].code, 0xD548);
    EXPECT_TRUE(main_sprites().empty());
    for (int f = 0; f < 60 && ram16(part(0) + p(17, 10)) == 0; ++f) {
        EXPECT_EQ(ram8(part(0)), 0x80) << "not hittable during the entrance";
        ASSERT_TRUE(frame());
    }
    ASSERT_EQ(ram16(part(0) + p(17, 10)), 1);
    // The flag byte stays 0x80 through the entrance and becomes 0xE0 when it ends, which is when
    // the head can be hit.
    EXPECT_EQ(ram8(part(0)), 0xE0);
    EXPECT_EQ(ram16(part(0) + 12), 0xC584);
    EXPECT_EQ(ram8(part(0) + 26), 0x18);
    EXPECT_EQ(ram8(task() + 13) & 1, 0);
    EXPECT_EQ(ram8(game::ram_stage_obj_flags) & 0x20, 0x20);
    EXPECT_EQ(ram32(part(0) + p(11, 26)), ram32(part(0) + 2)) << "the histories start at the head";
}

TEST_F(SegmentedEnemy, FreezeHoldsTheWholeEntranceButDrawsTheHead) {
    start();
    // Set after start, so the init has run and the freeze meets the entrance at its first frame,
    // 0xD4DC.
    set16(game::ram_freeze, 1);
    frames(5);
    EXPECT_EQ(ram16(part(0) + 12), 0xD4DC);
    EXPECT_EQ(staged_d4().size(), 1u);
}

// ---- Hits and phases -----------------------------------------------------------

TEST_F(SegmentedEnemy, HitFramesCountTheDamageAndFlickerTheColour) {
    enter();
    // 0x1000 - 0x300 = 0xD00. The frame also refills the damage word to 0x7FFF, so the second hit
    // below, which sets no new damage, leaves the hit points alone.
    set16(part(0) + 24, 0x7FFF - 0x300);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(task() + 46), 0x0D00u);
    EXPECT_EQ(ram32(kGaugeValue), 0x0D00u);
    EXPECT_EQ(ram16(part(0) + 24), 0x7FFF);
    EXPECT_EQ(ram8(part(0) + 10), 0x3D);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 5) << "consecutive hit frames flicker";
    // Takes exactly the remaining 0xD00. Reaching 0 does not end a phase; the long must go below
    // zero.
    set16(part(0) + 24, 0x7FFF - 0x0D00);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(task() + 46), 0u) << "exactly all hit points: the phase goes on";
    EXPECT_EQ(ram16(task() + 26), 0) << "no phase change";
}

TEST_F(SegmentedEnemy, PhaseEndTakesTheNextPairAndStartsThePhaseChange) {
    enter();
    clear_calls();
    // One more than the 0x1000 hit points. The excess is not carried over: the next phase starts
    // with its full 0x800.
    set16(part(0) + 24, 0x7FFF - 0x1001);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(task() + 46), 0x800u);
    EXPECT_EQ(ram32(kGaugeUnit), 0x80u);
    EXPECT_EQ(ram8(kGaugePhases), 1);
    EXPECT_EQ(ram8(task() + 22), 1);
    EXPECT_EQ(ram16(kLevel), 1);
    EXPECT_EQ(ram16(0x10DC60), 0x10) << "the hit flags of the hit";
    EXPECT_EQ(ram8(0x10DC57), 1) << "creator destroyed, for the escorts";
    EXPECT_EQ(ram8(part(0)), 0x80);
    EXPECT_EQ(ram16(task() + 26), 16);
    // The kill score is raised by 0x100 for the next phase; this kill still scored the old 0x500,
    // as checked below.
    EXPECT_EQ(ram32(part(0) + p(13, 14)), 0x600u);
    auto kills = calls_of(kScoreKill);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].d0, 0x500u);
    EXPECT_EQ(live_effects().size(), 30u) << "the aimed burst";
}

TEST_F(SegmentedEnemy, LastPhaseWithoutAPlayerCannotBeDestroyed) {
    enter();
    // No phases left, so this damage would be the final kill. Without a player the hit points go
    // to decimal 200 and the death flag, bit 7 of part(0) + 1, stays clear.
    set8(task() + 22, 0);
    set16(game::ram_player1, 0);
    set16(part(0) + 24, 0x7FFF - 0x1001);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(task() + 46), 200u);
    EXPECT_EQ(ram8(task() + 22), 0);
    EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0);
}

// The last phase's kill, then the death sequence to the stage clear.
TEST_F(SegmentedEnemy, FinalKillShrinksExplodesAndRequestsTheStageClear) {
    enter();
    set8(task() + 22, 0);
    // The offset falls by 2 a frame, and the explosions start at 0x10. The kill frame already
    // makes the first step, to 0x12.
    set16(task() + 38, 0x14);  // two death steps to 0x10
    set16(part(0) + 24, 0x7FFF - 0x1001);
    hit();
    clear_calls();
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x1000u) << "the first stage's final score";
    EXPECT_EQ(calls_of(segmented_rom::kSoundRequest)[0].d0, 0x10000749u);
    EXPECT_NE(ram8(part(0) + 1) & 0x80, 0);
    EXPECT_EQ(ram32(kShared), 0xFFFFFFFFu) << "the hit points when the death starts";
    EXPECT_EQ(ram16(part(0) + 12), 0xCC54) << "the death sequence ran in the same frame: 0xCC44, one step";
    // While the fade control is non-zero the object must stay alive; clearing it further down lets
    // the death sequence end.
    set16(kFadeCtl, 1);  // the death fade runs
    int frames_to_explosion = 0;
    while (ram16(part(0) + p(11, 30)) == 0 && frames_to_explosion < 20) {
        ASSERT_TRUE(frame());
        ++frames_to_explosion;
    }
    EXPECT_EQ(ram16(part(0) + p(11, 30)), 0x18);
    // The death zoom starts at its template value 0x100 and loses 1 per frame, including the kill
    // frame, which the loop does not count.
    EXPECT_EQ(ram16(part(0) + p(12, 28)), 0x100 - 1 - frames_to_explosion);
    EXPECT_LT(frames_to_explosion, 10);
    ASSERT_TRUE(frame());
    // Two frames are run because a burst comes on every other one; the counter therefore falls by
    // exactly one, from 0x18 to 0x17.
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + p(11, 30)), 0x17) << "one burst on alternate frames while the fade runs";
    EXPECT_TRUE(alive());
    set16(kFadeCtl, 0);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
    EXPECT_EQ(ram8(0x102408) & 1, 1) << "the stage clear request";
}

TEST_F(SegmentedEnemy, ExplosionStartsWithARingOfFiveSparks) {
    std::vector<uint8_t> table(256);
    // Each byte equals its own index, so a drawn value shows which position of the table was read.
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>(i);
    rom_bytes(kRandomBytes, table);
    enter();
    set8(task() + 22, 0);
    set16(task() + 38, 0x14);
    set16(part(0) + 24, 0x7FFF - 0x1001);
    hit();
    ASSERT_TRUE(frame());  // the kill; the first death step, to 0x12
    set16(kFadeCtl, 1);
    set16(game::ram_frame_parity, 0x00FF);  // the next frame has parity 0: no single spark
    // A draw advances the index before it reads, so the first byte is 0x21. With three draws a
    // spark, spark k begins at 0x21 + 3 * k; 0x10 is the base added to it.
    set8(kRandomIndex + 1, 0x20);
    clear_calls();
    ASSERT_TRUE(frame());
    ASSERT_EQ(ram16(part(0) + p(11, 30)), 0x18);
    auto ring = calls_of(kEffectSpawn);
    ASSERT_EQ(ring.size(), 5u);
    const uint16_t sizes[5] = {0x0C, 0x0C, 0x10, 0x14, 0x18};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(ring[k].block_word(0), sizes[k]) << k;
        EXPECT_EQ(ring[k].block[6], 0x21 + 3 * k + 0x10) << "the first of its two draws";
        EXPECT_EQ(ring[k].block_word(8), 0x1430) << "as the first spark wrote it";
        EXPECT_EQ(ring[k].d3, 0x007C0000u);
    }
    EXPECT_EQ(ram8(kRandomIndex + 1), 0x20 + 15) << "three draws a spark";
}

TEST_F(SegmentedEnemy, DeathStepOffsetBelowSixteenExplodesWhenItWraps) {
    enter();
    set8(task() + 22, 0);
    // Starts below the usual threshold of 0x10, so the equality is not met on the way down. The
    // explosions start when the offset passes 0 and becomes 0xFFFE.
    set16(task() + 38, 0x04);
    set16(part(0) + 24, 0x7FFF - 0x1001);
    hit();
    ASSERT_TRUE(frame());
    set16(kFadeCtl, 0);  // no fade to wait for
    int f = 0;
    while (ram16(part(0) + p(11, 30)) == 0 && f < 10) {
        ASSERT_TRUE(frame());
        ++f;
    }
    EXPECT_EQ(ram16(part(0) + p(11, 30)), 0x18) << "offsets 4, 2, 0, then the wrap starts the explosions";
    EXPECT_EQ(ram16(task() + 38), 0xFFFE);
}

TEST_F(SegmentedEnemy, TimeLimitWithAPlayerEndsTheFightWithoutScore) {
    enter();
    // The word is the fight's time limit, and 1 lets it run out in the next frame. The hit points
    // are then forced to -0x80, which leads to the death without a kill score.
    set16(part(0) + p(13, 18), 1);
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(calls_of(kScoreKill).empty());
    EXPECT_EQ(ram32(task() + 46), 0xFFFFFF80u);
    EXPECT_EQ(ram8(kGaugePhases), 0);
    EXPECT_NE(ram8(part(0) + 1) & 0x80, 0);
}

// ---- Escorts, movement, attacks -------------------------------------------------

TEST_F(SegmentedEnemy, EscortCallCreatesFourEscortsAndPicksTheirFireState) {
    // Each parameter long has its number, 1 to 4, in the top byte, so the loop below can tell that
    // the escorts were created in table order.
    for (uint32_t i = 0; i < 4; ++i) rom_long(0x01E8E2 + 4 * i, 0x01000000u * (i + 1));
    rom_word(0x01F2E0, 0x0120);
    rom_bytes(kRandomBytes3f, {1, 0, 0, 2, 1, 1, 1, 1});
    enter();
    // Reset after the entrance, which makes draws of its own. The call then reads bytes 1, 2 and
    // 3, that is 0, 0 and 2; the zeros are refused and 2 gives fire state 4 x 2 = 8.
    set16(kRandomIndex, 0);  // the escort call draws first: bytes 1, 2, 3
    // The word is the countdown to the escort call, and 1 makes it due in the next frame.
    set16(task() + 50, 1);
    set16(0x10DC4C, 1);
    ASSERT_TRUE(frame());
    int escorts = 0;
    for (uint32_t slot = 5; slot < 55; ++slot) {
        uint32_t t = game::task::record(slot);
        // Skips the enemy's own slot and free slots, so whatever remains must be an escort.
        if (slot == kSlot || ram16(t) == 0) continue;
        ++escorts;
        EXPECT_EQ(ram8(t + 12), 0x0D);
        EXPECT_EQ(ram32(t + 16), part(0)) << "the creator's record";
        EXPECT_EQ(ram8(t + 20), escorts) << "its parameter long";
    }
    EXPECT_EQ(escorts, 4);
    EXPECT_EQ(ram16(0x10DC50), 8) << "fire state 0 is not chosen in the first phase";
    EXPECT_EQ(ram16(part(0) + p(13, 24)), 2);
    EXPECT_EQ(ram16(0x10DC52), 4);
    EXPECT_EQ(ram16(0x10DC5C), 0x0120);
    EXPECT_EQ(ram16(0x10DC64), 3);
    EXPECT_EQ(ram16(0x10DC4C), 0);
}

TEST_F(SegmentedEnemy, StoppedHeadTakesACourseAwayFromItsQuadrant) {
    struct Case {
        uint16_t b;
        uint8_t base;
        uint16_t selector;
    };
    for (const Case& c : {Case{0x1000, 0x20, 8}, Case{0x2F00, 0xE0, 12}}) {
        fresh_machine();
        rom_bytes(kRandomBytes, std::vector<uint8_t>(256, 0x03));
        // Replaces the four motion routines, four bytes apart, with recorders: the chosen selector
        // shows in the address called, and the routine cannot alter the course being checked.
        for (uint32_t slot = 0; slot < 16; slot += 4) stand_in_recorded(0x01CC80 + slot);
        enter();
        set16(part(0) + 2, 0x3000);
        set16(part(0) + 4, c.b);
        set8(part(0) + 26, 0);
        // Requests a new course; with the speed byte and the hold also at 0, the head picks one in
        // this frame.
        set16(part(0) + p(1, 26), 1);
        set16(task() + 24, 0);
        ASSERT_TRUE(frame());
        // The random byte 3 adds 4 x 3 = 0x0C to the quadrant's base: 0x20 becomes 0x2C and 0xE0
        // becomes 0xEC.
        EXPECT_EQ(ram8(part(0) + 27), static_cast<uint8_t>(c.base + 4 * 3)) << std::hex << c.b;
        auto motion = calls_of(0x01CC80 + c.selector);
        ASSERT_EQ(motion.size(), 1u) << "the new selector's motion routine, in the same frame";
        EXPECT_EQ(motion[0].d0 & 0xFFFF, c.selector);
        EXPECT_EQ(motion[0].a0, 0x01CC80u);
        EXPECT_EQ(motion[0].d1, 0x30000000u | static_cast<uint16_t>(c.b + 0x1000)) << "axis B over the ground";
        EXPECT_EQ(ram16(part(0) + p(10, 30)), c.selector);
        EXPECT_EQ(ram8(part(0) + 26), 0x14);
        EXPECT_EQ(ram16(task() + 24), 8) << "idle: an 8-frame hold";
    }
}

TEST_F(SegmentedEnemy, AttackWaitsForTheIdleFrameAndNeverRepeatsTheLastState) {
    // A draw r stands for state 4 x (r + 1). The zeros would repeat state 4, so drawing goes on
    // until a 1 gives state 8.
    rom_bytes(kRandomBytes3f, {0, 0, 0, 0, 1, 1, 1, 1});
    enter();
    set16(part(0) + p(7, 30), 4);  // the volley ended last
    set16(part(0) + p(4, 26), 0);
    set16(part(0) + 12, 0xC594);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 26), 0) << "not on the idle frame: wait";
    set16(part(0) + 12, 0xC584);
    // Back to 0, so that the second try differs from the first just in the head's frame.
    set16(part(0) + p(4, 26), 0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 26), 8) << "4 again is drawn away";
    EXPECT_EQ(ram16(part(0) + p(4, 26)), 0x400);
}

TEST_F(SegmentedEnemy, AttackChoiceGivesUpAfterTheDrawLimit) {
    // Every draw gives state 4, the one used last. Once the limit is reached the repeat is
    // accepted, so the choice still ends.
    rom_bytes(kRandomBytes3f, std::vector<uint8_t>(64, 0));
    enter();
    set16(part(0) + p(7, 30), 4);
    set16(part(0) + p(4, 26), 0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 26), 4) << "the last draw is kept";
}

TEST_F(SegmentedEnemy, StateSlotsWithoutARoutineAreReportedAsMissing) {
    enter();
    uint32_t before = m68k_missing_count();
    // The first offset past the six entries. The frame fails, and the address reported is that of
    // the table slot itself.
    set16(task() + 26, 24);
    EXPECT_FALSE(frame());
    EXPECT_EQ(m68k_missing_count(), before + 1);
    EXPECT_EQ(m68k_last_missing(), segmented_rom::kStates + 24);
}

TEST_F(SegmentedEnemy, RetryDrawsGiveUpOnTablesWithoutAFittingValue) {
    rom_bytes(kRandomBytes3f, std::vector<uint8_t>(64, 0));  // the first phase's escorts may not take 0
    rom_bytes(kRandomBytes, std::vector<uint8_t>(256, 0));   // no non-zero jitter for the volley
    enter();
    // Makes the escort call due. Its draws are all 0, the value refused in the first phase, so the
    // limit decides and fire state 0 is stored.
    set16(task() + 50, 1);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(0x10DC50), 0) << "the escort call keeps the last draw";
    set16(task() + 26, 4);
    set8(task() + 32, 1);
    set16(part(0) + 12, 0xC774);
    set16(task() + 40, 0);
    clear_calls();
    ASSERT_TRUE(frame());
    // The full 2 x 9 fans of 3 are fired: a jitter of 0 changes directions, not the number of
    // shots.
    EXPECT_EQ(calls_of(kFireBullet).size(), 54u) << "the volley fires with the last jitter draw";
}

// ---- States ------------------------------------------------------------------

TEST_F(SegmentedEnemy, TurnStartsOnlyInsideTheTwoDirectionRanges) {
    struct Case {
        uint8_t dir;
        uint16_t sign;
    };
    for (const Case& c :
         {Case{0x70, 1}, Case{0x71, 0}, Case{0x8F, 0}, Case{0x90, 0xFFFF}, Case{0xF0, 0xFFFF}, Case{0x0F, 0}}) {
        fresh_machine();
        // One table for each sense of turning, with entries of a frame code and its duration.
        // Different codes, 0xC600 and 0xC700, show which table was read.
        rom_words(0x01D402 + 0x64, {0xC600, 3});
        rom_words(0x01D39A + 0x64, {0xC700, 3});
        enter();
        set16(part(0) + p(4, 26), 0x200);
        set8(part(0) + 26, 0);
        set16(task() + 24, 0x100);  // no movement
        set8(part(0) + 27, c.dir);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(part(0) + p(1, 24)), c.sign) << std::hex << int(c.dir);
        if (c.sign == 0) continue;
        EXPECT_EQ(ram16(part(0) + 12), c.sign == 1 ? 0xC600 : 0xC700);
        // The table offset has moved one entry of four bytes back, from 0x64 to 0x60.
        EXPECT_EQ(ram16(part(0) + p(13, 6)), 0x60);
        EXPECT_EQ(ram16(part(0) + 28), 3);
    }
}

TEST_F(SegmentedEnemy, VolleyFiresJitteredAndExactFansTowardThePlayer) {
    rom_bytes(kRandomBytes, std::vector<uint8_t>(256, 0x20));
    enter();
    aim_at(0x40);
    set16(task() + 26, 4);
    set16(task() + 24, 0x400);
    set16(part(0) + p(4, 26), 0x400);
    // Together with state 4 this marks the volley as entered, so that the frame goes on to fire
    // instead of starting the state afresh.
    set8(task() + 32, 1);
    set16(part(0) + 12, 0xC774);
    set16(task() + 40, 0);
    clear_calls();
    ASSERT_TRUE(frame());
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 2u * 9 * 3) << "2 x (9 + level) fans of 3";
    // The first direction is the aim 0x40 less 0x18, plus the jitter 0x20 >> 3 = 4, which is 0x2C.
    // The next fan has no jitter and starts at 0x28; each fan is one speed step above the one
    // before.
    EXPECT_EQ(shots[0].d1 & 0xFF, 0x40u - 0x18 + (0x20 >> 3)) << "jittered by the byte >> 3";
    EXPECT_EQ(shots[0].d0, 0xFFF80008u);
    EXPECT_EQ(shots[3].d1 & 0xFF, 0x28u) << "the exact fan";
    EXPECT_EQ(shots[3].d0, 0xFFF90008u);
    EXPECT_EQ(shots[6].d0, 0xFFFA0008u);
    EXPECT_EQ(ram8(task() + 3), 1) << "the other player next";
    EXPECT_EQ(ram16(0x10DC66), 2);
}

TEST_F(SegmentedEnemy, SpreadShotsDifferBetweenItsTwoStates) {
    struct Case {
        uint16_t state;
        size_t shots;
        uint32_t first_d0;
    };
    // At level 0, state 8 fires (0 >> 1) + 3 = 3 rising shots and 0 + 1 falling one. State 20
    // fires just the falling one, so its first shot is also its last.
    for (const Case& c : {Case{8, 3 + 1, 0xFFF40005}, Case{20, 1, 0xFFFA0006}}) {
        fresh_machine();
        // The words are the axis B offset, the axis A offset and the direction, as the origin
        // check below shows: 0x0200 is added to the high word.
        rom_words(0x01D55A + 0x90, {0x0100, 0x0200, 0x0040});
        enter();
        set16(task() + 26, c.state);
        set8(task() + 32, 2);
        set16(part(0) + p(4, 22), 0x90);
        set16(task() + 40, 5);
        set16(task() + 24, 0x400);
        clear_calls();
        ASSERT_TRUE(frame());
        auto shots = calls_of(kFireBullet);
        ASSERT_EQ(shots.size(), c.shots) << c.state << ": (level >> 1) + 3 rising in state 8, level + 1 falling";
        EXPECT_EQ(shots[0].d0, c.first_d0) << c.state;
        EXPECT_EQ(shots[0].d2, ram32(part(0) + 2) + 0x02000100u) << "axis A + 0x200, axis B + 0x100";
        EXPECT_EQ(shots.back().d1 & 0xFF, 0x40u - 0x0A) << "the falling shot";
        // The offset steps down by one entry of three words: 0x90 - 6.
        EXPECT_EQ(ram16(part(0) + p(4, 22)), 0x8A);
    }
}

TEST_F(SegmentedEnemy, AdvanceMovesAlongAxisAAndFiresMirroredFans) {
    // The template's fan offset 0x2E selects this word as the direction of the centre shot. After
    // the fan the offset is one word lower, 0x2C.
    rom_word(0x01E8B2 + 0x2E, 0x0010);
    enter();
    set16(task() + 26, 12);
    set8(task() + 32, 4);
    set16(part(0) + p(1, 12), 0x0105);  // advancing, 5 frames left
    set8(part(0) + p(4, 10), 0);
    // Four short of the limit, so this frame's step would pass 0x4800 and has to be cut off there.
    set16(part(0) + 2, 0x47FC);
    set16(task() + 24, 0x100);
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 2), 0x4800) << "limited to 0x4800";
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 15u);
    EXPECT_EQ(shots[0].d0, 0xFFF8000Au);
    EXPECT_EQ(shots[0].d1 & 0xFFFF, 0x0010u);
    EXPECT_EQ(shots[1].d0, 0xFFFA0009u);
    // The pair's directions are negatives of each other in 16 bits: x and 0x10000 - x.
    EXPECT_EQ(shots[2].d1 & 0xFFFF, (0x10000u - (shots[1].d1 & 0xFFFF)) & 0xFFFF) << "mirrored";
    EXPECT_EQ(ram16(part(0) + p(4, 24)), 0x2C);
}

TEST_F(SegmentedEnemy, PhaseChangeDriftsAndShowsItsOverlay) {
    // The drift table is read at offset 0x7A, the value stored in p(13, 12) below. Half of the
    // word 0x40 is the step, 0x20 on axis A per frame.
    rom_word(0x02F922 + 0x7A, 0x0040);
    enter();
    set16(task() + 26, 16);
    set8(task() + 32, 0x08);
    set16(part(0) + p(13, 12), 0x7A);
    set16(part(0) + 12, 0xCC94);
    set16(task() + 40, 10);
    set16(task() + 24, 0x400);
    uint16_t a = ram16(part(0) + 2);
    std::vector<uint16_t> codes;
    for (int f = 0; f < 3; ++f) {
        ASSERT_TRUE(frame());
        auto list = staged_d4();
        ASSERT_EQ(list.size(), 2u) << "the head alone, then the overlay";
        EXPECT_EQ(list[1].attr, 0x1434);
        EXPECT_EQ(list[1].size, 0x0202);
        codes.push_back(list[1].code);
    }
    // The step timer starts at 1 and reloads with 2, so 0x51B8 shows once and 0x51BC twice; one
    // step adds 4 to the code.
    EXPECT_EQ(codes, (std::vector<uint16_t>{0x51B8, 0x51BC, 0x51BC}));
    EXPECT_EQ(ram16(part(0) + 2), static_cast<uint16_t>(a + 3 * 0x20)) << "half the ROM word each frame";
    EXPECT_EQ(ram16(part(0) + p(4, 16)), static_cast<uint16_t>(a + 3 * 0x20 + 0x200))
        << "placed again on every frame that shows 0xCC94";
}

TEST_F(SegmentedEnemy, PhaseChangeEndResetsTheInterruptedStateAndSchedulesEscorts) {
    enter();
    set16(task() + 26, 16);
    // Bit 2 records that a spread was under way when the phase ended. The end of the phase change
    // must undo that state too, or it would resume half done.
    set8(task() + 32, 0x08 | 0x02);  // entered: the spread, then the phase change
    set16(task() + 38, 0);
    set16(task() + 40, 0);
    set8(task() + 22, 1);  // a phase lost
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 26), 0);
    EXPECT_EQ(ram16(task() + 38), 0x3A);
    // The spread's timer is back at its template value 0x50 and its table offset at 0xFFFF, no
    // shot pending, although state 8 itself did not run here.
    EXPECT_EQ(ram16(task() + 30), 0x50);
    EXPECT_EQ(ram16(part(0) + p(4, 22)), 0xFFFF);
    EXPECT_EQ(ram8(task() + 32), 0) << "both bits cleared";
    EXPECT_EQ(ram16(task() + 36), 0x10);
    EXPECT_EQ(ram16(part(0) + p(7, 30)), 16);
    EXPECT_EQ(ram16(task() + 50), 0x10) << "escorts 16 frames later";
    EXPECT_EQ(ram8(part(0) + p(13, 26)), 3);
}

// ---- Trail and glow ------------------------------------------------------------

TEST_F(SegmentedEnemy, TrailKeepsThePathOverTheGroundAndDrawsTheHeadLast) {
    enter();
    // The long hold keeps the head still, so the differences between history entries come from the
    // pan alone.
    set16(task() + 24, 0x400);
    set16(part(0) + p(4, 26), 0x400);
    set16(game::ram_pan_step, 0x40);
    uint32_t first = ram32(part(0) + 2);
    ASSERT_TRUE(frame());
    uint32_t pos = ram32(part(0) + 2);
    EXPECT_EQ(ram32(part(0) + p(5, 2)), pos) << "entry 0 is the head, uncorrected";
    // Older entries lose the pan step from axis B each frame, so they stay fixed to the ground
    // while the view moves.
    EXPECT_EQ(ram32(part(0) + p(5, 6)), first - 0x40) << "entry 1 moved down by the pan";
    frames(4);
    // The first segment reads an entry that has been moved four times: 4 x 0x40 = 0x100 below the
    // head on axis B.
    EXPECT_EQ(ram32(part(0) + p(18, 2)), pos - 4 * 0x40) << "segment 1 five frames behind";
    auto list = staged_d4();
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list[7], (SpriteOut{static_cast<uint16_t>(ram16(part(0) + 2) + ram16(part(0) + 6)),
                                  static_cast<uint16_t>(ram16(part(0) + 4) + ram16(part(0) + 8)), 0x0530, 0xC584,
                                  ram16(part(0) + 14)}))
        << "the head last, 1:1";
    const uint16_t zooms[7] = {0xBA, 0xC4, 0xCE, 0xD8, 0xE2, 0xEC, 0xF6};  // parts 24 down to 18
    // Staged entries are 14 bytes long, with the two zoom words at +8 and +10. The tail comes
    // first and is the smallest; each segment nearer the head is 0x0A larger, up to 0xF6.
    for (uint32_t k = 0; k < 7; ++k) {
        EXPECT_EQ(ram16(game::staged_list_d4 + 14 * k + 8), zooms[k]) << k;
        EXPECT_EQ(ram16(game::staged_list_d4 + 14 * k + 10), zooms[k]) << k;
    }
    EXPECT_EQ(ram16(game::staged_list_d4 + 14 * 7 + 8), 0x0100);
}

TEST_F(SegmentedEnemy, FrameHistoryShiftsThirtyWordsAcrossBothRecords) {
    enter();
    set16(task() + 24, 0x400);
    for (int k = 0; k < 30; ++k) {
        // The 30 entries lie in two records of 15 words, so entry 14 is the last word of part 15
        // and entry 15 the first of part 16.
        uint32_t at = k < 15 ? p(15, 2 + 2 * k) : p(16, 2 + 2 * (k - 15));
        set16(part(0) + at, static_cast<uint16_t>(0x1000 + k));
    }
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + p(15, 2)), 0xC584) << "entry 0: the head's frame";
    EXPECT_EQ(ram16(part(0) + p(16, 2)), 0x100E) << "entry 15: entry 14 of the frame before";
    EXPECT_EQ(ram16(part(0) + p(16, 30)), 0x101C) << "entry 29: entry 28; the oldest is dropped";
    // Segment k shows entry 4k after the shift, which was entry 4k - 1 before it: 0x1003 for the
    // first segment, 0x101B for the seventh.
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(ram16(part(0) + p(17 + k, 12)), 0x1000 + 4 * k - 1) << "segment " << k << ": frame entry 4k";
}

TEST_F(SegmentedEnemy, GlowParticlesRenewDrawThroughTheStandInsAndShrink) {
    // Speed 0x60 points at a vector (0x100, 0x40); direction offsets 0.
    rom_long(game::rom_speed_vectors + 4 * 0x60, 0x07E800);
    rom_long(0x07E800, 0x0100);
    rom_long(0x07E804, 0x0040);
    rom_bytes(kRandomBytes, std::vector<uint8_t>(256, 0x10));    // radius 0x60
    rom_bytes(kRandomBytes7f, std::vector<uint8_t>(128, 0x09));  // direction 0x0A: octant 1
    // The word is the distance into the octant routines, which start at 0x01DC5E and lie eight
    // bytes apart; 8 selects the second, the one that exchanges the components.
    rom_word(0x01DC0A + 0x0A, 0x0008);
    enter();
    for (int k = 0; k < 7; ++k) {
        // Puts all 14 levels, seven in each of the two records, at the point where a particle is
        // renewed on the next pass.
        set8(part(0) + p(2, 2 + 4 * k), 0xFF);
        set8(part(0) + p(3, 2 + 4 * k), 0xFF);
    }
    m68k_regs.a[5] = task();
    m68k_regs.a[6] = part(0);
    // Rewinds the staged list, so the sprites counted below come from this call and not from the
    // frame before it.
    set32(game::ram_staged_ptr_d4, game::staged_list_d4);
    ASSERT_TRUE(run_routine(&game::enemy_01BF38_glow_draw));
    auto list = staged_d4();
    ASSERT_EQ(list.size(), 14u) << "every particle renewed and drawn";
    uint16_t a = ram16(part(0) + 2), b = ram16(part(0) + 4);
    EXPECT_EQ(list[0].a, static_cast<uint16_t>(a + 0x40 + 0x200)) << "octant 1 exchanges the components";
    EXPECT_EQ(list[0].b, static_cast<uint16_t>(b + 0x100 - 0x3C0));
    EXPECT_EQ(list[0].code, 0xC900 + 4 * ((0x90 + 8) / 4)) << "the slot's code";
    EXPECT_EQ(list[0].size, 0x0202) << "the largest level's size";
    // The radius was drawn as 0x60 and has already taken one step inward in the same call: 0x60 -
    // 2 = 0x5E.
    EXPECT_EQ(ram8(part(0) + p(2, 4)), 0x5E) << "the radius closes in by 2";
    EXPECT_EQ(ram16(part(0) + p(2, 30)), 1);
}

TEST_F(SegmentedEnemy, OctantStandInsTurnTheFirstOctantOffset) {
    struct Case {
        uint32_t at;
        uint16_t d1, d2;
    };
    // (a, b) = (0x0100, 0x0040).
    for (const Case& c :
         {Case{0x01DC5E, 0x0100, 0x0040}, Case{0x01DC66, 0x0040, 0x0100}, Case{0x01DC6E, 0xFFC0, 0x0100},
          Case{0x01DC76, 0xFF00, 0x0040}, Case{0x01DC7E, 0xFF00, 0xFFC0}, Case{0x01DC86, 0xFFC0, 0xFF00},
          Case{0x01DC8E, 0x0040, 0xFF00}, Case{0x01DC96, 0x0100, 0xFFC0}}) {
        fill_registers();
        // The high halves are filler, since the components are words and just the low halves are
        // compared. All other registers must come back unchanged.
        m68k_regs.d[1] = 0x12340100;
        m68k_regs.d[2] = 0x56780040;
        Regs before = snapshot();
        ASSERT_TRUE(run_at(c.at));
        EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, c.d1) << std::hex << c.at;
        EXPECT_EQ(m68k_regs.d[2] & 0xFFFF, c.d2) << std::hex << c.at;
        expect_kept(before, {d1, d2});
    }
}

TEST_F(SegmentedEnemy, MotionStandInSteersTowardThePointAndRequestsTurns) {
    enter();
    set16(part(0) + 2, 0x4000);
    set16(part(0) + 4, 0x1000);
    set16(part(0) + p(1, 16), 0x4000);
    set16(part(0) + p(1, 18), 0x2000);
    m68k_regs.a[6] = part(0);
    m68k_regs.d[2] = 0x4000, m68k_regs.d[3] = 0x2000;
    // The library's own angle routine gives the expected course, so the test does not depend on a
    // worked-out angle.
    ASSERT_TRUE(run_routine(&game::angle256_from_object));
    uint8_t toward = static_cast<uint8_t>(m68k_regs.d[1]);
    // Starts 0x10 beyond the wanted direction, so a single call can correct it by one step without
    // arriving.
    set8(part(0) + 27, static_cast<uint8_t>(toward + 0x10));
    set16(part(0) + p(1, 26), 0);
    m68k_regs.a[5] = task();
    m68k_regs.a[6] = part(0);
    m68k_regs.d[0] = 0;  // the selector of this quadrant
    ASSERT_TRUE(run_at(0x01CC80));
    EXPECT_EQ(ram8(part(0) + 27), static_cast<uint8_t>(toward + 0x0F)) << "one step toward the point";
    EXPECT_EQ(ram16(part(0) + p(1, 26)), 0) << "far from the point, in its quadrant";
    m68k_regs.d[0] = 4;
    ASSERT_TRUE(run_at(0x01CC88));
    EXPECT_EQ(ram16(part(0) + p(1, 26)), 1) << "out of the selector's quadrant";
    // The call before left the request at 1; it must be cleared, or the last check would pass by
    // itself.
    set16(part(0) + p(1, 26), 0);
    // On axis B 0x2000 - 0x1FC0 = 0x40, inside the 0x80 at which the point counts as reached.
    set16(part(0) + 4, 0x1FC0);
    m68k_regs.d[0] = 4;
    ASSERT_TRUE(run_at(0x01CC84));
    EXPECT_EQ(ram16(part(0) + p(1, 26)), 1) << "within 0x80 of the point";
}

}  // namespace
