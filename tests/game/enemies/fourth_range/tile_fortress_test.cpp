// The tile fortress on the enemy harness with the real library: its init,
// the body blocks in layer 2's map (drawn, cleared, rendered) and their
// strips, the layer-0 speed it writes into the stage controller, the stage
// rules (restored hit points, the enemy inhibit), hits and the low-hit-point
// blink, the phase change with its grace, the destruction, the leaving
// band, and its turret and hatch.
#include <vector>

#include "game/library/palette_records.h"
#include "game/library/records.h"
#include "runtime/dispatch.h"
#include "runtime/video.h"
#include "tests/game/enemies/fourth_range/battery_rom_tables.h"
#include "tests/runtime/video_reference.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint8_t kType = 0x55;
constexpr uint32_t kWork = 0x02A57E, kParts = 0x02A59C;
constexpr uint32_t kSpeed0 = 0x10005E, kAcc0 = 0x100060, kLayer0StepA = 0x1013CA;
constexpr uint32_t kStagePos = 0x10257C, kInhibit = 0x10DC5E;
constexpr uint32_t kScoreKillAt = 0x041F58, kCreditCancel = 0x051398, kSound = 0x065446;
constexpr uint32_t kMuzzles = 0x02B036, kBarrels = 0x02B23E, kHatchCodes = 0x02AFC2;

// The values work() writes at kWork, which init copies into the task from offset 22 on. Both strip
// bytes at 0xFF hold the strips still for tests that look only at the body.
struct FortressWork {
    uint16_t body_tile = 0x0010;
    // Column 12 of row 0 in layer 2's map. A block runs 12 columns leftwards to column 1 and 10
    // rows down, so the next one starts 0x500 bytes further on.
    uint32_t body_at = 0x700030;
    uint8_t strip_timer = 0xFF, strip_reload = 0xFF;
    uint16_t strip_tile = 0x1168;
    uint8_t blocks = 3, clears = 3;
    uint16_t clear_at = 0x1000;
};

// The weapon fields of parts 1 and 2 (offsets from part 0).
struct FortressWeapons {
    // The turret aims only at a count of four, so 0xFF keeps it from turning in tests that are
    // about something else.
    uint8_t volleys = 0xFF, volleys_reload = 0xFF;
    uint8_t grace = 0;
    uint8_t hatch_wait = 0xFF, hatch_reload = 0xFF;
    // The count includes zero: rings = 1 fires two rings before the hatch goes back to waiting.
    uint8_t rings = 1, rings_reload = 1, ring_timer = 0, ring_reload = 0;
    // A byte offset into the 14 words at kHatchCodes, walked downwards by 2: 0x1A is the last
    // entry, 0x18 the one before it.
    uint16_t hatch_index = 0x1A;
    uint8_t hatch_timer = 0, hatch_timer_reload = 0;
    uint8_t dir1 = 0x00, dir2 = 0x40;
    // Frames until the first block is drawn and, counted from there, until the second; they sit in
    // different parts, at 28 of part 0 and at 30 of part 2.
    uint16_t first_delay = 1, second_delay = 2;
};

class TileFortress : public EnemyTest {
protected:
    TileFortress() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        // The 2 goes with the three part templates that weapons() writes, as it counts the parts
        // after the first.
        place_type(kType, 0x02A49E, 2, 0x02A60A);
        write_quiet_debris_effect(m);
        stand_in_recorded(kSound);
        for (uint32_t r : {kScoreKillAt, kCreditCancel}) {
            GameRoutine real = dispatch_table_find(r);
            stand_in_passing(r, [this, r, real] {
                seen_calls.push_back({r, m68k_regs.d[0], m68k_regs.d[1], m68k_regs.d[2]});
                real();
            });
        }
        for (uint32_t i = 0; i < 14; ++i) rom_word(kHatchCodes + 2 * i, static_cast<uint16_t>(0xA860 + i));
        // The muzzle entries are all alike, so a shot's expected position does not depend on the
        // turret's angle; the barrel codes do carry their table offset.
        for (uint32_t t = 0; t <= 0x200; t += 8) {
            rom_long(kMuzzles + t, 0x01000100);
            rom_long(kMuzzles + t + 4, 0x02000200);
            rom_words(kBarrels + t, {0x0010, 0x0020, static_cast<uint16_t>(0xB000 + t), 0x0202});
        }
        work({});
        weapons({});
        placement(0x3000, 0x3000);
        // A neutral position for stage number 0: past 0x115, up to which a hit restores the hit
        // points, and not yet above 0x128, where the layer-0 speed is written.
        set16(kStagePos, 0x0120);
    }
    struct Seen {
        uint32_t routine, d0, d1, d2;
    };
    std::vector<Seen> seen_calls;
    std::vector<Seen> seen_of(uint32_t r) const {
        std::vector<Seen> out;
        for (const Seen& s : seen_calls)
            if (s.routine == r) out.push_back(s);
        return out;
    }
    void work(const FortressWork& w) {
        // Byte pairs share a word with the first one in the high byte, and the order must match
        // the task layout: the word at index n ends up at task offset 22 + 2n, so clear_at, at
        // index 11, is read back at 44.
        rom_words(kWork, {0, w.body_tile, static_cast<uint16_t>(w.body_at >> 16), static_cast<uint16_t>(w.body_at),
                          static_cast<uint16_t>(w.strip_timer << 8 | w.strip_reload), w.strip_tile, 0, 0, 0, 0,
                          static_cast<uint16_t>(w.blocks << 8 | w.clears), w.clear_at, 0, 0, 0});
    }
    // The default 0x3000 lies well above both the phase-change limit 0x0B18 and the highest blink
    // limit 0x06FF, so neither starts unasked. Part 1 and 2 hold weapon state in fields named for
    // sprites: the burst counter, for example, is in the code word at part(0) + 0x2C.
    void weapons(const FortressWeapons& f, uint16_t hp = 0x3000) {
        auto w = [](uint8_t hi, uint8_t lo) { return static_cast<uint16_t>(hi << 8 | lo); };
        rom_parts(kParts, {{.attr = 0x3700, .code = 0xA800, .hp = hp, .w28 = f.first_delay},
                           {.offset_a = 0,
                            .offset_b = 0,
                            .attr = 0,
                            .code = w(f.volleys, f.volleys_reload),
                            .size = w(0x80, f.grace),
                            .box = {w(f.hatch_wait, f.hatch_reload), 0xA860, w(f.rings, f.rings_reload),
                                    w(f.ring_timer, f.ring_reload)},
                            .hp = f.hatch_index,
                            .speed = f.hatch_timer,
                            .dir = f.hatch_timer_reload},
                           {.offset_a = w(f.dir1, f.dir2), .box = {0, 0, 0, 0}, .hp = 0, .w30 = f.second_delay}});
    }
    void start() {
        spawn(kType);
        ASSERT_TRUE(frame());
    }
    uint16_t hp() const { return ram16(part(0) + 24); }
    // Address of column c leftwards and row r from a block's top right entry: 4 bytes an entry,
    // 0x80 a row. It does not wrap, so going left past column 0 lands in the row above.
    static uint32_t cell(uint32_t at, int c, int r) { return at - 4u * c + 0x80u * r; }
};

TEST_F(TileFortress, InitByStage) {
    for (uint16_t stage : {0, 2}) {
        fresh_machine();
        set16(game::ram_stage_number, stage);
        set16(0x102556, 0x0004);
        set32(0x1013C6, 0xFFFFFFFF);
        set32(0x700054, 0x12345678);
        start();
        // Four per stage number: stage 2 gives 8, hence a first gun timer of 0x78, 9 for the rings
        // and, as the byte wraps below zero, 0xF8 for the ring reload.
        uint8_t s = static_cast<uint8_t>(4 * stage);
        EXPECT_EQ(ram8(part(0) + 0x22), 0x80 - s) << stage;
        EXPECT_EQ(ram8(part(0) + 0x23), 0x90) << stage;
        EXPECT_EQ(ram16(part(0) + 0x24), 0x0080) << stage;
        EXPECT_EQ(ram16(part(0) + 0x30), 0xFFFF - 4) << stage << ": the wait word minus the difficulty";
        EXPECT_EQ(ram8(part(0) + 0x34), 1 + s) << stage;
        EXPECT_EQ(ram8(part(0) + 0x37), static_cast<uint8_t>(0 - s)) << stage;
        EXPECT_EQ(ram16(kInhibit), stage == 0 ? 1 : 0) << stage;
        EXPECT_EQ(ram16(part(0) + 4), 0x2000) << "pos B - 0x1000";
        EXPECT_EQ(ram16(0x1013D4), static_cast<uint16_t>(-(0x2000 - 0x3C00)));
        EXPECT_EQ(ram16(0x1013D2), static_cast<uint16_t>(-(0x3000 - 0x2000)));
        EXPECT_EQ(ram32(0x1013C6), 0u);
        EXPECT_EQ(ram32(0x700054), 0u) << "6 x 20 cleared";
    }
}

TEST_F(TileFortress, BlocksGrowAfterTheirDelaysThenClearByPosition) {
    start();
    ASSERT_TRUE(frame());  // first delay 1
    EXPECT_EQ(ram32(0x700030), 0x13000010u);
    EXPECT_EQ(ram32(cell(0x700030, 11, 9)), 0x13000010u + 119);
    // One bit for each drawn block: 0x01 now, 0x07 with all three, and 0x06 once the first has
    // been cleared again.
    EXPECT_EQ(ram8(task() + 0x31), 0x01);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(0x700530), 0u) << "the second waits its own delay (2)";
    ASSERT_TRUE(frame());
    // A block uses 12 x 10 = 120 (0x78) tiles, so the second begins at 0x10 + 0x78 = 0x88 and the
    // third at 0x100.
    EXPECT_EQ(ram32(0x700530), 0x13000088u);
    frames(0x17F);
    EXPECT_EQ(ram32(0x700A30), 0u);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(0x700A30), 0x13000100u) << "0x180 frames later";
    EXPECT_EQ(ram8(task() + 0x31), 0x07);
    // With the last block drawn the address moves back to the top and one column right, to column
    // 13, since a cleared area is 14 columns wide where a block is 12.
    EXPECT_EQ(ram32(task() + 26), 0x700034u);
    EXPECT_EQ(ram8(task() + 0x30), 0);
    // Clearing: at pos B <= +44 one 14 x 10 area, the threshold down 0x2800.
    set16(part(0) + 4, 0x1000);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(0x700030), 0u);
    EXPECT_EQ(ram32(cell(0x700034, 13, 9)), 0u);
    EXPECT_EQ(ram32(0x700530), 0x13000088u);
    EXPECT_EQ(ram8(task() + 0x31), 0x06);
    // 0x1000 - 0x2800 wraps to 0xE800, a negative position, so the second block stays until the
    // fortress has moved that much further.
    EXPECT_EQ(ram16(task() + 44), static_cast<uint16_t>(0x1000 - 0x2800));
}

TEST_F(TileFortress, StripsAnimateOnlyBesideDrawnBlocks) {
    // The last of 16 pictures of 0x34 tiles each: the first step reaches 0x14A8 and has to wrap to
    // the first picture.
    work({.strip_timer = 0, .strip_reload = 0, .strip_tile = 0x1474});
    start();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 32), 0x1168) << "0x14A8 becomes 0x1168";
    EXPECT_EQ(ram32(0x700204), 0x14001168u);
    EXPECT_EQ(ram32(0x700504), 0u) << "block 1 is not drawn yet";
    frames(2);
    // Two more steps put the strip on picture 2, and the strip beside block 1 starts 12 tiles into
    // it. It shows only now because block 1 was drawn in this same frame.
    EXPECT_EQ(ram32(0x700504), 0x14000000u + 0x1168 + 2 * 0x34 + 12);
    EXPECT_EQ(ram32(0x700A04), 0u);
}

TEST_F(TileFortress, StageRulesAndTheLayerZeroSpeed) {
    placement(0x4500, 0x3000);  // beyond the hatch's reach, which would slow layer 0 too
    // Both words get a fraction on purpose: the speed change must cut 0x0123 to 0x0100 and the
    // pending step 0x0055 to 0x0040, a whole pixel.
    set16(kAcc0, 0x0123);
    set16(kLayer0StepA, 0x0055);
    start();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(kInhibit), 1) << "stage number 0, position 0x120";
    EXPECT_EQ(ram16(kSpeed0), 0);
    set16(kStagePos, 0x0128);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(kInhibit), 0);
    EXPECT_EQ(ram16(kSpeed0), 0) << "not yet: above 0x128";
    set16(kStagePos, 0x0129);
    set16(kLayer0StepA, 0x0055);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(kSpeed0), 0x20);
    EXPECT_EQ(ram16(kAcc0), 0x0100);
    EXPECT_EQ(ram16(kLayer0StepA), 0x0040);
    EXPECT_EQ(ram16(task() + 50), 1);
    // A value the rule would not write: if it survives the next frame, the flag at task offset 50
    // has kept the rule from running again.
    set16(kSpeed0, 0x99);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(kSpeed0), 0x99) << "only once";
}

TEST_F(TileFortress, EarlyHitsRestoreTheHitPointsByStage) {
    struct Case {
        uint16_t stage, position, hp;
    } cases[] = {{0, 0x0115, 0x1C00}, {1, 0x0100, 0x2200}, {3, 0x0000, 0x2800}, {0, 0x0116, 0x2F00}};
    for (const Case& c : cases) {
        fresh_machine();
        // 0x2F00 is above each restored value, so a restore shows as a drop; the last case, one
        // position later than the first, keeps it.
        weapons({}, 0x2F00);
        set16(game::ram_stage_number, c.stage);
        set16(kStagePos, c.position);
        start();
        hit();
        ASSERT_TRUE(frame());
        EXPECT_EQ(hp(), c.hp) << c.stage << "/" << c.position;
        EXPECT_EQ(ram8(part(0) + 10), 0x36);
        EXPECT_EQ(ram32(game::ram_score_acc), 1u) << "the hit scores";
    }
}

TEST_F(TileFortress, LowHitPointBlinkLimitByStage) {
    struct Case {
        uint16_t stage, limit;
    } cases[] = {{0, 0x06FF}, {1, 0x06CB}, {2, 0x06A9}, {3, 0x06FF}};
    for (const Case& c : cases) {
        // Each limit is tried exactly and one above, which pins the comparison as "at or below".
        for (uint16_t hp_now : {c.limit, static_cast<uint16_t>(c.limit + 1)}) {
            fresh_machine();
            set16(game::ram_stage_number, c.stage);
            weapons({.grace = 0}, hp_now);
            start();
            // These hit points are already under 0x0B18, so without the mark 15 the phase change
            // would run in this frame and disturb the colour check.
            set16(part(0) + 0x3E, 15);  // past the phase change
            set16(game::ram_frame_counter, 0x000F);
            ASSERT_TRUE(frame());
            EXPECT_EQ(ram8(part(0) + 10), hp_now == c.limit ? 0x35 : 0x37) << c.stage << "/" << hp_now;
        }
    }
}

TEST_F(TileFortress, PhaseChangeScoresCancelsSlowsAndHoldsItsGrace) {
    // One above the limit 0x0B18, so the frame after init must still leave the phase word at 0.
    weapons({.grace = 3}, 0x0B19);
    set16(0x10255A, 0x0008);
    start();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 0x3E), 0);
    set16(part(0) + 24, 0x0B18);
    hit();
    // From 0x0116 on a hit no longer restores hit points at stage number 0; any earlier and they
    // would jump to 0x1C00 and the phase change would not come.
    set16(kStagePos, 0x0116);
    clear_calls();
    // clear_calls() does not reach this fixture's own list, so the two are emptied together.
    seen_calls.clear();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 0x3E), 15);
    EXPECT_EQ(ram8(part(0) + 0x23), 0x10);
    EXPECT_EQ(ram8(part(0) + 0x22) + 0, 0x50 - 8 - 1) << "0x50 - the quarter difficulty, then counted";
    auto kills = seen_of(kScoreKillAt);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].d0 & 0xFFFF, 0x0320u);
    // The subtraction touches only the low half: position A stays 0x3000, B goes from 0x2000 to
    // 0x1000.
    EXPECT_EQ(kills[0].d2, 0x30002000u - 0x1000);
    EXPECT_EQ(calls_of(kCancelBullets).size(), 1u);
    EXPECT_EQ(calls_of(kEffectSpawn).size(), 9u);
    EXPECT_EQ(ram16(kSpeed0), 8);
    EXPECT_EQ(hp(), 0x0B17) << "the grace holds it one below the limit";
    EXPECT_EQ(ram8(part(0) + 0x2F), 2);
    hit();
    set16(part(0) + 24, 0x0800);
    ASSERT_TRUE(frame());
    EXPECT_EQ(hp(), 0x0B17);
    // The grace started at 3 and drops by one a frame, two of them already used, so these frames
    // run it out and the next write to the hit points is left standing.
    frames(3);
    set16(part(0) + 24, 0x0800);
    ASSERT_TRUE(frame());
    EXPECT_EQ(hp(), 0x0800) << "grace over";
    EXPECT_EQ(ram16(part(0) + 0x3E), 15) << "at most once";
    auto centre = main_sprites();
    ASSERT_GE(centre.size(), 3u);
    // The centre's picture follows the phase word: 0xA851 + 15 is 0xA860.
    EXPECT_EQ(centre[2].code, 0xA851 + 15);
}

TEST_F(TileFortress, DestructionScoresCancelsBulletsFor64FramesAndFades) {
    start();
    ASSERT_TRUE(frame());
    set16(kStagePos, 0x0200);
    hit();
    set16(part(0) + 24, 0xFFFF);
    clear_calls();
    seen_calls.clear();
    ASSERT_TRUE(frame());
    auto kills = seen_of(kScoreKillAt);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].d0 & 0xFFFF, 0x0650u);
    EXPECT_EQ(kills[0].d2, 0x36001200u) << "scored at +0x600 / -0xE00";
    EXPECT_EQ(seen_of(kCreditCancel).size(), 1u);
    ASSERT_EQ(calls_of(kSpawnPool).size(), 1u);
    EXPECT_EQ(calls_of(kSpawnPool)[0].d2 & 0xFFFF, 14u);
    EXPECT_EQ(calls_of(kEffectSpawn).size(), 41u);
    EXPECT_EQ(ram32(part(0) + 2), 0x30002000u) << "back on its position";
    EXPECT_EQ(ram16(part(0)), 0x8080);
    EXPECT_EQ(ram16(kSpeed0), 0x20);
    EXPECT_EQ(ram16(kInhibit), 0);
    ASSERT_EQ(calls_of(kSound).size(), 1u);
    EXPECT_EQ(calls_of(kSound)[0].d0, 0x30000615u);
    clear_calls();
    frames(64);
    // One cancel a frame for exactly 64 frames; the five frames after that must add none.
    EXPECT_EQ(calls_of(kCancelBullets).size(), 64u);
    EXPECT_EQ(ram16(task() + 46), 0x01D0 - 64) << "the fade and the strip speed-up started with the kill";
    EXPECT_NE(ram16(game::ram_fade_ctl), 0);
    clear_calls();
    frames(5);
    EXPECT_TRUE(calls_of(kCancelBullets).empty());
    EXPECT_TRUE(main_sprites().empty());
}

// Leaving clears 14 columns of 30 rows from column 9 leftwards, which wrap
// to columns 31-28: columns 10-13 keep their tiles, as in the game.
TEST_F(TileFortress, LeavingClearsTheWrappedAreaWithoutScore) {
    for (uint32_t a = 0x700000; a < 0x701000; a += 4) set32(a, 0x11111111);
    work({.blocks = 0, .clears = 0});
    start();
    // The leaving band is tested on position B, at offset 4 of the part.
    set16(part(0) + 4, 0xC400);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
    EXPECT_EQ(ram32(cell(0x700024, 0, 0)), 0u);
    EXPECT_EQ(ram32(0x70007C), 0u) << "column 31";
    EXPECT_EQ(ram32(0x700070), 0u) << "column 28";
    EXPECT_EQ(ram32(0x70006C), 0x11111111u) << "column 27";
    EXPECT_EQ(ram32(0x700028 + 0x80 * 5), 0x11111111u) << "column 10 kept";
    EXPECT_EQ(ram32(0x700000 + 0x80 * 30), 0x11111111u) << "row 30 kept";
    EXPECT_EQ(ram32(game::ram_score_acc), 0u);
}

TEST_F(TileFortress, TurretAimsOnlyWhileItsBurstCounterIsFour) {
    for (uint8_t count : {4, 3}) {
        fresh_machine();
        weapons({.volleys = count, .volleys_reload = count});
        start();
        aim_at(0x60);
        ASSERT_TRUE(frame());
        // 0x80 is the wanted angle from the template, so at a count of three the player's
        // direction has not been taken over, and the barrel stays at 0x80 too.
        EXPECT_EQ(ram8(part(0) + 0x2E), count == 4 ? 0x60 : 0x80) << +count;
        EXPECT_EQ(ram8(part(0) + 0x25), count == 4 ? 0x7F : 0x80) << +count;
    }
}

TEST_F(TileFortress, TurretTurnsWithinTheHalfCircle) {
    struct Case {
        // One unit a frame, within 0x40 to 0xC0: 0x41 toward 0x10 stops at 0x40, and 0xBF toward
        // 0xF0 at 0xC0. At exactly 0x80 apart the turn goes down, so 0xC0 toward 0x40 gives 0xBF.
        uint8_t angle, wanted, after;
    } cases[] = {{0x41, 0x10, 0x40}, {0x40, 0x10, 0x40}, {0xBF, 0xF0, 0xC0},
                 {0xC0, 0xF0, 0xC0}, {0x40, 0xC0, 0x40},  // the difference 0x80 counts as a turn down: refused
                 {0xC0, 0x40, 0xBF}, {0x80, 0x90, 0x81}, {0x80, 0x70, 0x7F}};
    for (const Case& c : cases) {
        fresh_machine();
        weapons({.volleys = 4, .volleys_reload = 4});
        start();
        // Set after the first frame, as init puts the barrel at 0x80.
        set8(part(0) + 0x25, c.angle);
        aim_at(c.wanted);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram8(part(0) + 0x25), c.after) << std::hex << +c.angle << " toward " << +c.wanted;
    }
}

TEST_F(TileFortress, TurretVolleysByStageAndTheirRecoil) {
    struct Case {
        // Stage number 0 fires one bullet from each muzzle. Stage number 1 fires two from each,
        // the extra ones a unit outwards: 0x8F and 0x90 from the first, 0x90 and 0x91 from the
        // second.
        uint16_t stage;
        std::vector<uint8_t> directions;
        std::vector<uint32_t> muzzles;
    } cases[] = {{0, {0x90, 0x90}, {0x01000100, 0x02000200}},
                 {1, {0x90 - 1, 0x90, 0x90, 0x90 + 1}, {0x01000100, 0x01000100, 0x02000200, 0x02000200}}};
    for (const Case& c : cases) {
        fresh_machine();
        set16(game::ram_stage_number, c.stage);
        weapons({.volleys = 4, .volleys_reload = 4});
        start();
        // A timer of zero makes the volley due in this frame; barrel, wanted angle and aim all at
        // 0x90 keep the turret from turning meanwhile.
        set8(part(0) + 0x22, 0);
        set8(part(0) + 0x25, 0x90);
        set8(part(0) + 0x2E, 0x90);
        aim_at(0x90);
        clear_calls();
        ASSERT_TRUE(frame());
        auto shots = calls_of(kFireBullet);
        ASSERT_EQ(shots.size(), c.directions.size()) << c.stage;
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i].d0, 0x00040007u) << c.stage << ": template 7, speed add 4 (volleys left)";
            EXPECT_EQ(shots[i].d1 & 0xFF, c.directions[i]) << c.stage << "/" << i;
            EXPECT_EQ(shots[i].d2, ram32(part(0) + 2) + c.muzzles[i]) << c.stage << "/" << i;
        }
        EXPECT_EQ(calls_of(kSound)[0].d0, 0x3800001Du);
        EXPECT_EQ(ram16(part(0) + 0x2A), 0x10) << "recoil";
        EXPECT_EQ(ram8(part(0) + 0x2C), 3);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(part(0) + 0x2A), 8);
    }
}

// Phase 2: the reload 8 - 2 x stage number is a byte and wraps, and the
// speed add is a byte add on 0xF4.
TEST_F(TileFortress, PhaseTwoReloadWrapsAndItsSpeedIsAByteAdd) {
    struct Case {
        // Reloads: stage number 4 gives 0, 5 gives -2 = 0xFE, 1 gives 6. Speeds: 0xF4 + 4 is 0xF8,
        // but 0xF4 + 0x10 is 0x104, of which only 0x04 stays under the untouched high byte, so
        // 0xFF04.
        uint16_t stage;
        uint8_t volleys, timer_after;
        uint16_t speed;
    } cases[] = {{4, 4, 0x00, 0xFFF8}, {5, 4, 0xFE, 0xFFF8}, {1, 0x10, 0x06, 0xFF04}};
    for (const Case& c : cases) {
        fresh_machine();
        set16(game::ram_stage_number, c.stage);
        weapons({.volleys = c.volleys, .volleys_reload = c.volleys});
        start();
        set16(part(0) + 0x3E, 15);
        set8(part(0) + 0x22, 0);
        set16(game::ram_frame_counter, 1);  // no new random angle this frame
        clear_calls();
        ASSERT_TRUE(frame());
        auto shots = calls_of(kFireBullet);
        ASSERT_FALSE(shots.empty()) << c.stage;
        EXPECT_EQ(shots[0].d0 >> 16, c.speed) << c.stage;
        EXPECT_EQ(ram8(part(0) + 0x22), c.timer_after) << c.stage;
    }
}

TEST_F(TileFortress, HatchWaitsOpensFiresRingsAndWaitsAgain) {
    rom_word(kHatchCodes + 0x18, 0xA876);  // the second picture opens it
    weapons({.hatch_wait = 2, .hatch_reload = 5, .rings = 1, .rings_reload = 1, .dir1 = 0x10, .dir2 = 0x40});
    start();
    // One above the hatch's reach, so the wait must stand still at 2 and layer 0 must keep its
    // speed.
    set16(part(0) + 2, 0x4440);
    frames(3);
    EXPECT_EQ(ram8(part(0) + 0x30), 2) << "no counting above pos A 0x443F";
    EXPECT_EQ(ram16(kSpeed0), 0);
    set16(part(0) + 2, 0x443F);
    frames(2);
    EXPECT_EQ(ram8(part(0) + 0x30), 0);
    EXPECT_EQ(ram16(kSpeed0), 6) << "the first count slowed layer 0";
    EXPECT_EQ(ram16(part(0) + 0x5C), 1);
    ASSERT_TRUE(frame());
    // Entry 13, the last word of the code table; the next frame steps down to entry 12, the 0xA876
    // set above, and opens the hatch.
    EXPECT_EQ(ram16(part(0) + 0x32), 0xA86D);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 0x32), 0xA876);
    EXPECT_EQ(ram16(part(0) + 0x3C), 1);
    clear_calls();
    ASSERT_TRUE(frame());  // the first ring
    auto ring = calls_of(kFireBullet);
    ASSERT_EQ(ring.size(), 17u);
    // Eight bullets in pairs 8 apart, a pair for each quarter turn from dir1 = 0x10, then three
    // fans of three, 2 apart, centred on 0x40, 0x95 and 0xEA, a third of a turn from each other.
    const uint8_t dirs[17] = {0x10, 0x18, 0x58, 0x50, 0x90, 0x98, 0xD8, 0xD0, 0x40,
                              0x42, 0x3E, 0x93, 0x95, 0x97, 0xEC, 0xEA, 0xE8};
    for (size_t i = 0; i < 17; ++i) {
        EXPECT_EQ(ring[i].d1 & 0xFF, dirs[i]) << i;
        EXPECT_EQ(ring[i].d0, i < 8 ? (i % 4 == 0 || i % 4 == 3 ? 0xFFFA000Du : 0xFFFE000Du) : 0x0001000Eu) << i;
        // Added as one long, so the low half carries: 0x443F2000 + 0x0BBFF400 is 0x4FFF1400, which
        // is +0xBC0 on A and -0xC00 on B.
        EXPECT_EQ(ring[i].d2, ram32(part(0) + 2) + 0x0BBFF400u) << i;
    }
    // The directions move between rings, the first by +5 (0x10 to 0x15) and the second by -12
    // (0x40 to 0x34), so successive rings do not overlap.
    EXPECT_EQ(ram8(part(0) + 0x46), 0x15);
    EXPECT_EQ(ram8(part(0) + 0x47), 0x34);
    clear_calls();
    ASSERT_TRUE(frame());  // the second and last ring
    EXPECT_EQ(calls_of(kFireBullet).size(), 17u);
    EXPECT_EQ(ram8(part(0) + 0x30), 8) << "then an 8-frame wait";
    EXPECT_EQ(ram16(part(0) + 0x3C), 0);
    auto s = main_sprites();
    ASSERT_EQ(s.size(), 4u) << "body, barrel, centre, hatch";
    EXPECT_EQ(s[3], (SpriteOut{0x443F + 0x9C0, 0x2000 - 0xE00, 0x3700, 0xA876, 0x0101}));
}

TEST_F(TileFortress, BlockAppearsInTheRenderedLayer) {
    std::vector<uint8_t> tiles(0x100 * 4 * 64, 0);
    uint8_t solid[64];
    for (uint8_t& p : solid) p = 0x21;
    // Tiles from 0x10 on are solid and lower ones stay blank, so empty map entries add no pixels.
    // A 16 x 16 tile takes four encoded 8 x 8 pieces of 64 bytes.
    for (int t = 0x10 * 4; t < 0x100 * 4; ++t) video_reference::encode_tile(solid, tiles.data() + 64 * t);
    video_reference::install_layer_gfx(m, 2, tiles);
    m->layer_ctrl[2][1] = 0x2000;
    // Colour 0x13 is the top byte of the block's map entries and 0x21 the pen of the solid tiles,
    // so only those pixels come out in this colour.
    m->palette_ram[0x4000 + 0x13 * 256 + 0x21] = 0x001F;
    m->palette_dirty = 1;
    auto count = [&] {
        video_render(m);
        const uint32_t* fb = video_framebuffer();
        uint32_t want = video_reference::argb_of(0x001F);
        int n = 0;
        for (int i = 0; i < 320 * 240; ++i) n += fb[i] == want ? 1 : 0;
        return n;
    };
    work({.body_at = 0x700040});
    start();
    EXPECT_EQ(count(), 0);
    ASSERT_TRUE(frame());
    EXPECT_GT(count(), 0);
    // A whole cell is 16 x 16 = 256 pixels. The test asks only for whole cells, not for how many
    // of the block's 120 are on screen.
    EXPECT_EQ(count() % 256, 0) << "whole cells";
}

}  // namespace
