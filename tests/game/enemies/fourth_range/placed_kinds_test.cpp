// The placed kinds' inits on the enemy harness with the real library: the
// work blocks and the difficulty bytes that wrap, where each kind starts,
// the adjustments by stage position, random draws and aims, the turret
// vehicle B's first aim from the registers the script step leaves, and the
// two part counters.
#include <algorithm>
#include <vector>

#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/enemies/fourth_range/placed_kinds.routines.h"
#include "game/library/records.h"
#include "runtime/kit.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint32_t kPerFrame = 0x07E000;  // an RTS: the kinds' own per-frame code is not written
constexpr uint16_t kA = 0x3000, kB = 0x1E00;
constexpr uint8_t kDifficulty = 0x50;  // above every block byte: each lowered byte wraps
constexpr uint32_t kRandomTable = 0x04FF2C;

// A block byte at task offset o: 0x40 + (o - 22), so that every byte differs.
uint8_t block_byte(uint32_t o) { return static_cast<uint8_t>(0x40 + (o - 22)); }

class PlacedKinds : public EnemyTest {
protected:
    PlacedKinds() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        rom_rts(kPerFrame);
        placement(kA, kB);
        set16(game::ram_pan_offset, 0x0100);
        set16(0x102556, kDifficulty);
        random_bytes(0);
    }
    void random_bytes(uint8_t v) {
        for (uint32_t i = 0; i < 256; ++i) rom_byte(kRandomTable + i, v);
    }
    // The kind's init run once as type `type`, its template one part with
    // `part_template` and its work block (`length` bytes) of block_byte values.
    void start(uint8_t type, uint32_t init, uint32_t parts, uint32_t block, uint32_t length,
               PartSpec part_template = {}, uint32_t creator_long = 0, uint32_t creator_at = 22) {
        place_type(type, init - 2, 0, kPerFrame);
        rom_parts(parts, {part_template});
        for (uint32_t i = 0; i < length; ++i) rom_byte(block + i, block_byte(22 + i));
        uint32_t t = spawn(type);
        set32(t + creator_at, creator_long);
        ASSERT_TRUE(frame());
    }
    uint8_t task8(uint32_t o) const { return ram8(task() + o); }
    uint16_t task16(uint32_t o) const { return ram16(task() + o); }
    // angle_to_target_player itself in place of the harness's aim.
    void real_aim() {
        GameRoutine real = dispatch_table_find(0x051874);
        stand_in_passing(0x051874, [real] { real(); });
    }
};

struct BlockCase {
    const char* name;
    uint32_t init, parts, block, length;
    std::vector<uint32_t> lowered;  // task bytes lowered by the difficulty
    std::vector<uint32_t> other;    // task bytes the init sets otherwise (checked elsewhere)
};

TEST_F(PlacedKinds, WorkBlocksArePlacedAndLoweredByTheDifficultyWithWrap) {
    const BlockCase cases[] = {
        {"0x02FB26", 0x02FB26, 0x02FB8E, 0x02FB72, 28, {25, 44, 45}, {54, 55, 56, 57}},
        {"0x030A3A", 0x030A3A, 0x030B10, 0x030AF8, 24, {25}, {30, 31, 32, 33, 35}},
        {"0x031532", 0x031532, 0x031590, 0x03157C, 20, {31}, {}},
        {"0x0317B0", 0x0317B0, 0x0317EE, 0x0317E8, 6, {}, {}},
        {"0x03202E", 0x03202E, 0x0320CC, 0x0320BC, 16, {}, {27, 29}},
        {"0x032438", 0x032438, 0x0324A6, 0x032496, 16, {}, {27, 29}},
        {"0x0324C4", 0x0324C4, 0x03250C, 0x032508, 4, {}, {54, 55, 56, 57}},
        {"0x0327A2", 0x0327A2, 0x032812, 0x032508, 2, {}, {}},
        {"0x032B12", 0x032B12, 0x032B5A, 0x032B4A, 16, {25, 27}, {}},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_machine();
        start(0x50, c.init, c.parts, c.block, c.length);
        EXPECT_EQ(ram16(part(0) + 2), kA);
        EXPECT_EQ(ram16(part(0) + 4), kB);
        for (uint32_t o = 22; o < 22 + c.length; ++o) {
            if (std::find(c.other.begin(), c.other.end(), o) != c.other.end()) continue;
            bool lowered = std::find(c.lowered.begin(), c.lowered.end(), o) != c.lowered.end();
            uint8_t want = lowered ? static_cast<uint8_t>(block_byte(o) - kDifficulty) : block_byte(o);
            EXPECT_EQ(task8(o), want) << "task +" << o;
        }
    }
}

TEST_F(PlacedKinds, TemplateEndsAreKeptForTheKindsThatReadOnInTheTemplate) {
    start(0x50, 0x02FB26, 0x02FB8E, 0x02FB72, 28);
    EXPECT_EQ(ram32(task() + 54), 0x02FB8Eu + 28);
    fresh_machine();
    start(0x50, 0x0324C4, 0x03250C, 0x032508, 4);
    EXPECT_EQ(ram32(task() + 54), 0x03250Cu + 28);
}

struct CreatorCase {
    const char* name;
    uint8_t type;
    uint32_t init, parts, block, length;
};

TEST_F(PlacedKinds, KindsNamedByTheirCreatorStartAtItsPositionPanned) {
    const CreatorCase cases[] = {
        {"0x030A3A", 0x87, 0x030A3A, 0x030B10, 0x030AF8, 24},
        {"0x03202E", 0x9F, 0x03202E, 0x0320CC, 0x0320BC, 16},
        {"0x0324C4", 0xA0, 0x0324C4, 0x03250C, 0x032508, 4},
        {"0x0327A2", 0xA1, 0x0327A2, 0x032812, 0x032508, 2},
    };
    for (const CreatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_machine();
        start(c.type, c.init, c.parts, c.block, c.length, {}, 0x21002400);
        EXPECT_EQ(ram16(part(0) + 2), 0x2100);
        EXPECT_EQ(ram16(part(0) + 4), 0x2500) << "pos B + the pan offset";
        EXPECT_EQ(task8(22), block_byte(22)) << "then the block over the start long";
    }
    // The launched diver always takes task long +16, without copying it to
    // further parts.
    fresh_machine();
    start(0x50, 0x032AB8, 0x032812, 0x032508, 4, {}, 0x21002400, 16);
    EXPECT_EQ(ram32(part(0) + 2), 0x21002500u);
    EXPECT_EQ(ram32(task() + 26), 0x21002500u) << "its start position kept";
}

TEST_F(PlacedKinds, ArmouredKindGainsHitPointsOnlyLateInTheStage) {
    for (uint16_t position : {0x8B, 0x8C}) {
        SCOPED_TRACE(position);
        fresh_machine();
        set16(game::ram_stage_position, position);
        start(0x50, 0x031532, 0x031590, 0x03157C, 20, {.hp = 0x0100});
        EXPECT_EQ(ram16(part(0) + 24), position > 0x8B ? 0x0D00 : 0x0100);
    }
}

TEST_F(PlacedKinds, FacingKindTurnsToThePlayerAndTakesItsMirroredFrame) {
    for (uint32_t i = 0; i < 17; ++i) rom_word(game::rom_placed_dir_frames + 2 * i, static_cast<uint16_t>(0x7000 + i));
    aim_at(0x2A);
    start(0x50, 0x0317B0, 0x0317EE, 0x0317E8, 6);
    EXPECT_EQ(ram8(part(0) + 27), 0x2A);
    // Offset 0x2A is above 0x20: the frame of offset 0x40 - 0x2A = 0x16, mirrored.
    EXPECT_EQ(ram16(part(0) + 12), 0x7000 + 0x16 / 2);
    EXPECT_NE(ram8(part(0) + 11) & 4, 0);
}

TEST_F(PlacedKinds, SwayingKindsDrawASwayAndCopyTheirFirstDirection) {
    random_bytes(0x83);  // negative: negated to 0x7D, then x 4
    placement(kA, kB, {0x11, 0});
    start(0x50, 0x03202E, 0x0320CC, 0x0320BC, 16);
    EXPECT_EQ(task16(30), static_cast<uint16_t>((block_byte(30) << 8 | block_byte(31)) + 4 * 0x7D));
    EXPECT_EQ(task8(27), 0x11);
    EXPECT_EQ(task8(29), 0x11);
    EXPECT_EQ(task8(35), block_byte(35)) << "early in the stage";

    for (uint32_t init : {0x03202Eu, 0x032438u}) {
        SCOPED_TRACE(init);
        fresh_machine();
        set16(game::ram_stage_position, 0x60);
        start(0x50, init, init == 0x03202E ? 0x0320CC : 0x0324A6, init == 0x03202E ? 0x0320BC : 0x032496, 16,
              {.w30 = 0x0001});
        EXPECT_EQ(task8(35), init == 0x03202E ? 0x18 : block_byte(35)) << "late in the stage";
        EXPECT_EQ(ram8(part(0) + 11), 0x20) << "part byte +31 set";
    }
}

TEST_F(PlacedKinds, DiversTakeARandomSpeedAnAimAndARandomCut) {
    random_bytes(0xFE);  // speed: 0x7F + base; cut: (-2 + 7) x 8
    aim_at(0x33);
    start(0x50, 0x0327A2, 0x032812, 0x032508, 4);
    EXPECT_EQ(ram8(part(0) + 26), 0x7F + 0x10);
    EXPECT_EQ(ram8(part(0) + 27), 0x33);
    EXPECT_EQ(task16(24), static_cast<uint16_t>((block_byte(24) << 8 | block_byte(25)) - 40));
    EXPECT_EQ(ram32(task() + 26), static_cast<uint32_t>(kA) << 16 | kB);

    fresh_machine();
    random_bytes(0xFE);
    start(0x50, 0x032AB8, 0x032812, 0x032508, 4, {}, 0x21002400, 16);
    EXPECT_EQ(ram8(part(0) + 26), 0x7F + 0x04);
}

// With no live player the aim leaves D1 as it found it, and the divers
// store its low byte as their direction: 0 after copy_pos_to_parts on the
// placed and creator paths, and whatever the launched form's template copy
// left in D1.
TEST_F(PlacedKinds, DiversWithNoPlayerLeakD1IntoTheirDirection) {
    set16(game::ram_player1, 0);
    real_aim();
    start(0x50, 0x0327A2, 0x032812, 0x032508, 4, {.dir = 0x2C});
    EXPECT_EQ(ram8(part(0) + 27), 0x00);

    fresh_machine();
    set16(game::ram_player1, 0);
    real_aim();
    start(0x50, 0x032AB8, 0x032812, 0x032508, 4, {.dir = 0x2C}, 0x21002400, 16);
    EXPECT_EQ(ram8(part(0) + 27), 0xFF) << "D1 after the template copy's count";
}

TEST_F(PlacedKinds, FlipperIsMirroredOnNegativeDraws) {
    for (uint8_t r : {0x7F, 0x80}) {
        SCOPED_TRACE(r);
        fresh_machine();
        random_bytes(r);
        start(0x50, 0x03301E, 0x033042, 0, 0, {.attr = 0x2000});
        EXPECT_EQ(ram8(part(0) + 11) & 4, r & 0x80 ? 4 : 0);
        EXPECT_EQ(task16(22), 0);
    }
    fresh_machine();
    start(0x50, 0x0319C2, 0x0319D4, 0, 0);
    EXPECT_EQ(ram32(part(0) + 2), static_cast<uint32_t>(kA) << 16 | kB);
}

// The first aim of turret vehicle B starts from D0/D1 as run_move_script
// leaves them. With a standing first step: D1.w the step's direction byte;
// D0 the position long that copy_pos_to_parts loaded, its low word the
// difficulty word read for the block, and its low byte replaced by the
// step's count byte.
TEST_F(PlacedKinds, TurretVehicleBAimsFromTheScriptStepsRegisters) {
    std::vector<LibCall> aims;
    stand_in(0x051852, [&] {
        aims.push_back({0x051852, m68k_regs.d[0], m68k_regs.d[1]});
        m68k_regs.d[1] = (m68k_regs.d[1] & 0xFFFF0000u) | 0x0D;
        m68k_regs.c = 0;
        k68::rts();
    });
    placement(kA, kB, {0x45, 0});
    start(0x50, 0x030A3A, 0x030B10, 0x030AF8, 24);
    ASSERT_EQ(aims.size(), 1u);
    EXPECT_EQ(aims[0].d0, 0x30000000u);
    EXPECT_EQ(aims[0].d1 & 0xFFFF, 0x0045u);
    EXPECT_EQ(task8(35), 0x0D);
    EXPECT_EQ(task16(32), ((0x0D + 1) * 2) & 0x7C);
    EXPECT_EQ(task16(30), static_cast<uint16_t>((((0x0D + 1) * 2) & 0x7C) - 0x0493));
}

TEST_F(PlacedKinds, TurretVehicleBKeepsItsHeadingWithNoAimAndShortBurstsOnStage4) {
    no_player();
    set16(game::ram_stage_id, 4);
    set16(game::ram_stage_number, 3);  // the harness places stage id 4 on later stages only
    set16(0x10DD1E, 0x0001);
    placement(kA, kB, {0x22, 0});
    start(0x50, 0x030A3A, 0x030B10, 0x030AF8, 24, {.w30 = 0x0001});
    EXPECT_EQ(task8(35), 0x22);
    EXPECT_EQ(task16(38), 0x0202);
    EXPECT_EQ(ram8(part(0) + 11), 0x20);
}

TEST_F(PlacedKinds, PartCountersStepTheFlagsAndCycleSevenToNine) {
    constexpr uint32_t p = 0x10B000;
    m68k_regs.a[6] = p;
    set8(p + 1, 0x10);
    set8(p + 28, 2);
    ASSERT_TRUE(run_routine(&game::m68k_033D84));
    EXPECT_EQ(ram8(p + 28), 1);
    ASSERT_TRUE(run_routine(&game::m68k_033D84));
    EXPECT_EQ(ram8(p + 1), 0x14);
    EXPECT_EQ(ram8(p + 28), 0x40);

    set8(p + 1, 0x33);
    set8(p + 28, 3);
    set8(p + 29, 0x21);
    set8(p + 31, 8);
    std::vector<int> cycle;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(run_routine(&game::m68k_033D96));
        cycle.push_back(ram8(p + 31));
    }
    EXPECT_EQ(cycle, (std::vector<int>{9, 7, 7}));
    EXPECT_EQ(ram8(p + 1), 0);
    EXPECT_EQ(ram8(p + 28), 0x21);
}

}  // namespace
