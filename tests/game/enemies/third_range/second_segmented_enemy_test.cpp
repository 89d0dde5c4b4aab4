// The second segmented enemy (0x022626) on the enemy harness with the real
// library: its fixed start and filled histories, the zoom-in of segments
// and head, hits and colours, the hit points shared with the first
// segmented enemy, its death in two bursts, the attack choice and the
// volley, spread, advance and overlay states.
#include <vector>

#include "game/library/records.h"
#include "tests/game/enemies/third_range/segmented_rom.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;
using segmented_rom::p;

// The task template runs right up to the part templates: 0x022822 plus the 14 words that SetUp
// writes (28 bytes) is 0x02283E. Adding a word to the kTask list would overwrite part 0.
constexpr uint32_t kParts = 0x02283E;
constexpr uint32_t kTask = 0x022822;
constexpr uint32_t kShared = 0x10DC58;
constexpr uint32_t kRandomBytes = 0x04FF2C, kRandomBytes3f = 0x0501E6;
constexpr uint32_t kEffectTable = 0x1052DC;

// Each test spawns the enemy through start or zoomed_in, pokes its task and part words into the
// situation it wants, runs one or more frames and reads back memory, staged sprites and recorded
// calls.
class SecondSegmentedEnemy : public EnemyTest {
protected:
    // Set in the constructor, so that the flag is already false when EnemyTest::SetUp runs.
    SecondSegmentedEnemy() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(segmented_rom::kSecondType, 0x022626, 24, 0x022B06);
        // Both lists are ordered part 22, 21, 20, 19, 18, head. Part 21 therefore waits 3 frames
        // and starts at zoom 0x0180, and the head waits 6 and starts at 0x0140. They must be
        // filled before parts() copies them into the templates.
        delays = {0, 3, 0, 0, 0, 6};
        zooms = {0x0140, 0x0180, 0x0100, 0x0100, 0x0100, 0x0140};
        parts();
        // Hold 0x100 (no wandering), hit points 0x2000 (template offset 24).
        rom_words(kTask, {0, 0x0100, 0, 0x0022, 0x0050, 0, 0x003C, 0, 0x003A, 0, 0, 0, 0x0000, 0x2000});
        // The branches are four bytes apart, so the state word at task() + 26 is the entry number
        // times 4: 0 idle, 4 volley, 8 spread, 12 advance, 16 overlay.
        const uint32_t states[5] = {0x022D50, 0x022DD0, 0x022EA6, 0x022FA6, 0x0230BC};
        for (uint32_t i = 0; i < 5; ++i) rom_bra(segmented_rom::kSecondStates + 4 * i, states[i]);
        rom_long(game::rom_object_type_table + 8u * segmented_rom::kEffect, segmented_rom::kEffectInit);
        // The effect's init is reduced to setting bit 15 of its slot, which marks the slot as
        // taken, so sparks occupy slots without running any effect code.
        stand_in(segmented_rom::kEffectInit, [] {
            m68k_write16(m68k_regs.a[6], 0x8000);
            k68::rts();
        });
        stand_in_recorded(segmented_rom::kSoundRequest);
        segmented_rom::write_angle_tables(m);
        set32(kShared, 0x00FFFFFF);  // the first segmented enemy's cap, above this one's hit points
    }
    // Writes 25 templates of 28 bytes each. Every part starts blank, and the branches fill in the
    // values that the tests depend on.
    void parts() {
        for (int i = 0; i < 25; ++i) {
            PartSpec s = segmented_rom::blank();
            // Hits lower the hit-point word from 0x7FFF, and the enemy takes the difference as
            // damage. The tests imitate a hit of n by writing 0x7FFF - n to part(0) + 24.
            if (i == 0) s.code = 0xC584, s.attr = 0x1F30, s.size = 0x0202, s.hp = 0x7FFF;
            if (i == 2) s.w30 = 1;
            // For the work record in part 4, code and size are the overlay's step timer and sprite
            // code, the last box word 0xFFFF means no spread shot is pending, and speed with dir
            // forms the attack countdown 0x0200.
            if (i == 4) s.code = 0x0001, s.size = 0x99E9, s.box[3] = 0xFFFF, s.speed = 0x02, s.dir = 0x00;
            // Zoom delays (part 12) and zooms (part 17) of parts 22..18 and the head, at +10..+20.
            if (i == 12 || i == 17) {
                const std::array<uint16_t, 6>& w = i == 12 ? delays : zooms;
                // These six fields are consecutive words, which puts the list at offsets +10 to
                // +20 of the record: part 21 at +12, the head at +20.
                s.attr = w[0], s.code = w[1], s.size = w[2], s.box[0] = w[3], s.box[1] = w[4], s.box[2] = w[5];
            }
            if (i >= 18) s.size = 0x0101;
            rom_parts(kParts + 28u * static_cast<uint32_t>(i), {s});
        }
    }
    // Spawns the enemy and runs its first frame, which includes the init. A failed ASSERT leaves
    // this helper and not the calling test.
    void start() {
        spawn(segmented_rom::kSecondType);
        ASSERT_TRUE(frame());
    }
    // Runs until the head has zoomed in and is drawn alone.
    void zoomed_in() {
        start();
        // The word at p(17, 20) is the head's zoom, and 0x0100 is full size. The 20-frame bound
        // keeps a stuck zoom from looping for ever; the assertion after the loop reports it.
        for (int f = 0; f < 20 && ram16(part(0) + p(17, 20)) != 0x0100; ++f) ASSERT_TRUE(frame());
        ASSERT_EQ(ram16(part(0) + p(17, 20)), 0x0100);
    }
    int live_effects() const {
        int n = 0;
        for (uint32_t s = 0; s < 60; ++s) n += (ram16(kEffectTable + 64 * s) & 0x8000) != 0;
        return n;
    }
    std::array<uint16_t, 6> delays, zooms;
};

TEST_F(SecondSegmentedEnemy, InitStartsAtItsFixedPointWithTheHistoriesOverTheGround) {
    set16(game::ram_pan_offset, 0x0100);
    start();
    EXPECT_EQ(ram32(part(0) + 2), 0x3C001E00u);
    // Positions hold axis A in the high word and axis B in the low one. The histories add the pan
    // offset to axis B: 0x1E00 + 0x0100 = 0x1F00.
    for (int k = 5; k <= 8; ++k) EXPECT_EQ(ram32(part(0) + p(k, 26)), 0x3C001F00u) << k;
    for (int k = 18; k <= 24; ++k) EXPECT_EQ(ram32(part(0) + p(k, 2)), 0x3C001F00u) << k;
    EXPECT_EQ(ram16(part(0) + p(15, 30)), 0xC584);
    // This word and the next bracket the end of the frame history's fill: p(16, 12) still receives
    // the head's frame, p(16, 14) does not.
    EXPECT_EQ(ram16(part(0) + p(16, 12)), 0xC584);
    EXPECT_EQ(ram16(part(0) + p(16, 14)), 0) << "not written";
    EXPECT_EQ(ram32(task() + 46), 0x2000u);
    EXPECT_EQ(ram16(0x1022DE), 1);
    EXPECT_EQ(ram16(part(0) + p(2, 4)), 0) << "the word after each record's first particle is cleared";
}

TEST_F(SecondSegmentedEnemy, SegmentsAndHeadZoomInThenTheHeadIsDrawnAlone) {
    start();
    std::vector<size_t> counts;
    for (int f = 0; f < 8; ++f) {
        ASSERT_TRUE(frame());
        counts.push_back(staged_d4().size());
    }
    EXPECT_EQ(counts, (std::vector<size_t>{2, 6, 1, 6, 2, 6, 1, 1}))
        << "delayed or full-size segments on parity frames only; shrinking ones every frame";
    EXPECT_EQ(ram16(part(0) + p(17, 12)), 0x0100) << "part 21 after its delay of 3";
    EXPECT_EQ(ram16(task() + 36), 0x27) << "the hittable countdown, started at 0x28";
    auto list = staged_d4();
    EXPECT_EQ(list[0], (SpriteOut{0x3C00, 0x1E00, 0x1F30, 0xC584, 0x0202})) << "the head alone, 1:1";
}

TEST_F(SecondSegmentedEnemy, HitsFlickerAndLowHitPointsBlink) {
    zoomed_in();
    // Damage of 0x10 takes the hit points from 0x2000 to 0x1FF0. The first hit frame shows colour
    // 0x3D, and a second hit in a row goes back to the head's own 0x1F.
    set16(part(0) + 24, 0x7FFF - 0x10);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(task() + 46), 0x1FF0u);
    EXPECT_EQ(ram8(part(0) + 10), 0x3D);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x1F);
    // Both copies get the same value because each frame keeps the smaller of the two.
    set32(task() + 46, 0x1AE7);
    set32(kShared, 0x1AE7);
    set16(game::ram_frame_counter, 0x000F);  // the next frame's counter & 0x0E is 0
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x1E);
    // The counter goes up before it is tested: 0x0F becomes 0x10, and 0x10 & 0x0E is 0, the blink
    // colour; 0x11 becomes 0x12, which leaves 2 and the normal colour.
    set16(game::ram_frame_counter, 0x0011);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x1F);
    set16(part(0) + 24, 0x7FFF - 0x1AE7);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(task() + 46), 0u) << "exactly 0 does not kill";
    EXPECT_TRUE(alive());
}

TEST_F(SecondSegmentedEnemy, KilledItScoresBurstsTwiceAndEnds) {
    zoomed_in();
    // One more than the 0x2000 hit points, so the long goes below zero, which is what kills;
    // exactly 0 would not.
    set16(part(0) + 24, 0x7FFF - 0x2001);
    hit();
    clear_calls();
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x1000u);
    ASSERT_EQ(calls_of(kSpawnPool).size(), 1u);
    EXPECT_EQ(calls_of(kSpawnPool)[0].d0, 0u);
    EXPECT_EQ(calls_of(kSpawnPool)[0].d2, 7u);
    auto sparks = calls_of(kEffectSpawn);
    // Two bursts of 30 in one frame, so index 30 is the first spark of the second burst.
    ASSERT_EQ(sparks.size(), 60u);
    EXPECT_EQ(sparks[0].block_word(8), 0x1F30);
    EXPECT_EQ(sparks[30].block_word(8), 0x1F30) << "the second burst reloads its word";
    EXPECT_FALSE(alive());
}

TEST_F(SecondSegmentedEnemy, SharedHitPointsTakeTheSmallerAndANegativeLongEndsItWithoutScore) {
    zoomed_in();
    // The minimum works in both directions: 0x50 is below the enemy's 0x2000 and replaces it, then
    // 0x7000 is above 0x50 and is itself replaced.
    set32(kShared, 0x0050);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(task() + 46), 0x50u);
    set32(kShared, 0x7000);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(kShared), 0x50u);
    set32(kShared, 0xFFFFFFFF);
    hit();
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(calls_of(kScoreHit).empty()) << "ended before the hits were looked at";
    EXPECT_TRUE(calls_of(kScoreKill).empty());
    EXPECT_EQ(calls_of(kEffectSpawn).size(), 60u);
    EXPECT_FALSE(alive());
}

TEST_F(SecondSegmentedEnemy, LastHitWithoutAPlayerRestoresTwoHundred) {
    zoomed_in();
    set16(game::ram_player1, 0);
    // This damage would kill, but with no player present the hit points are set to decimal 200
    // instead.
    set16(part(0) + 24, 0x7FFF - 0x2001);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(task() + 46), 200u);
    EXPECT_TRUE(alive());
}

TEST_F(SecondSegmentedEnemy, AttackCountdownAndTheNextState) {
    // A table of equal bytes makes the draws independent of the random index.
    rom_bytes(kRandomBytes, std::vector<uint8_t>(256, 0x80));
    rom_bytes(kRandomBytes3f, std::vector<uint8_t>(64, 1));
    zoomed_in();
    // The countdown is due and state 4 is noted as the last one used. The draw of 1 gives 4 x (1 +
    // 1) = 8, which differs from 4 and is taken at once.
    set16(part(0) + p(4, 26), 0);
    set16(part(0) + p(7, 30), 4);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + p(4, 26)), 0xFE30) << "4 x (byte 0x80 as signed) + 0x30";
    EXPECT_EQ(ram16(task() + 26), 8);
}

TEST_F(SecondSegmentedEnemy, VolleyFiresTenSalvosOfThreeAndTogglesTheTarget) {
    rom_bytes(kRandomBytes, std::vector<uint8_t>(256, 0x10));
    zoomed_in();
    aim_at(0x40);
    // Enters the volley by hand: state 4, its entered bit 1 at task() + 32, the firing frame
    // 0xC774 and an expired timer.
    set16(task() + 26, 4);
    set8(task() + 32, 1);
    set16(part(0) + 12, 0xC774);
    set16(task() + 40, 0);
    clear_calls();
    ASSERT_TRUE(frame());
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 30u);
    // The high word is the speed step. It rises by one per salvo from 0xFFF6 (-10) to 0xFFFF (-1)
    // in the tenth, whose first shot is number 27.
    EXPECT_EQ(shots[0].d0, 0xFFF6000Eu);
    EXPECT_EQ(shots[1].d0, 0xFFF6000Du);
    EXPECT_EQ(shots[3].d0, 0xFFF7000Eu) << "one speed step faster";
    EXPECT_EQ(shots[27].d0, 0xFFFF000Eu);
    EXPECT_EQ(shots[0].d1 & 0xFFFF, 0x50u);
    EXPECT_EQ(shots[1].d1 & 0xFFFF, 0x70u);
    EXPECT_EQ(shots[2].d1 & 0xFFFF, 0x90u);
    EXPECT_EQ(shots[0].d2, 0x3C001E00u - 0x03400100u);
    EXPECT_EQ(ram8(task() + 3), 1);
    ASSERT_EQ(calls_of(segmented_rom::kSoundRequest).size(), 1u);
    EXPECT_EQ(calls_of(segmented_rom::kSoundRequest)[0].d0, 0x1000064Fu);
}

TEST_F(SecondSegmentedEnemy, SpreadFiresFourFromTheTableOrigin) {
    // A table entry is three words: the axis B offset, the axis A offset and the direction. The
    // four shots use the direction 0x30 plus 0, +0x0C, -0x0A and -0x14.
    rom_words(0x01D55A + 0x90, {0x0100, 0x0200, 0x0030});
    zoomed_in();
    set16(task() + 26, 8);
    set8(task() + 32, 2);
    set16(part(0) + p(4, 22), 0x90);
    set16(task() + 40, 5);
    clear_calls();
    ASSERT_TRUE(frame());
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 4u);
    const uint32_t d0[4] = {0xFFF6000D, 0xFFF8000D, 0xFFFA000E, 0xFFFC000E};
    const uint16_t d1[4] = {0x30, 0x3C, 0x26, 0x1C};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shots[i].d0, d0[i]) << i;
        EXPECT_EQ(shots[i].d1 & 0xFFFF, d1[i]) << i;
        EXPECT_EQ(shots[i].d2, 0x3E001F00u) << "axis A + 0x200, axis B + 0x100";
    }
    // One entry of six bytes back: 0x90 - 6 = 0x8A.
    EXPECT_EQ(ram16(part(0) + p(4, 22)), 0x8A);
}

TEST_F(SecondSegmentedEnemy, AdvanceFanAlternatesItsTwoBulletTypes) {
    zoomed_in();
    set16(task() + 26, 12);
    set8(task() + 32, 4);
    // The high byte 1 means advancing and the low byte leaves 5 frames. The fire countdown cleared
    // on the next line lets the fan go off in this frame.
    set16(part(0) + p(1, 12), 0x0105);
    set8(part(0) + p(4, 10), 0);
    clear_calls();
    ASSERT_TRUE(frame());
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 15u);
    EXPECT_EQ(shots[0].d0, 0xFFF80010u);
    EXPECT_EQ(shots[1].d0, 0xFFFA000Fu);
    EXPECT_EQ(shots[3].d0, 0xFFF80010u);
    EXPECT_EQ(ram16(part(0) + 2), 0x3C08);
    EXPECT_EQ(ram16(task() + 24), 0x10);
}

TEST_F(SecondSegmentedEnemy, OverlayShowsItsCodesAndTheStateEndReturnsToIdle) {
    zoomed_in();
    set16(task() + 26, 16);
    set8(task() + 32, 8);
    set16(part(0) + 12, 0xCC94);
    set16(task() + 40, 10);
    std::vector<uint16_t> codes;
    for (int f = 0; f < 4; ++f) {
        ASSERT_TRUE(frame());
        auto list = staged_d4();
        // Two sprites mean head and overlay; another count records 0, so the comparison below
        // fails instead of reading past the list.
        codes.push_back(list.size() == 2 ? list[1].code : 0);
    }
    // The step timer starts at 1, so the first code lasts one frame; later codes go up by 4 and
    // last two frames.
    EXPECT_EQ(codes, (std::vector<uint16_t>{0x99E9, 0x99ED, 0x99ED, 0x99F1}));
    EXPECT_EQ(ram16(part(0) + p(4, 16)), 0x3E00) << "the overlay at the head + 0x200 on axis A";
    // With both timers at 0 the state ends: it is noted as the last state, its entered bit is
    // cleared, and the overlay's timer and code return to their template values.
    set16(task() + 40, 0);
    set16(task() + 38, 0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 26), 0);
    EXPECT_EQ(ram16(part(0) + 12), 0xC584);
    EXPECT_EQ(ram16(part(0) + p(7, 30)), 16);
    EXPECT_EQ(ram8(task() + 32), 0);
    EXPECT_EQ(ram32(part(0) + p(4, 12)), 0x000199E9u);
}

}  // namespace
