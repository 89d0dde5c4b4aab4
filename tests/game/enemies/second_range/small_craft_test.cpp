// The nine small craft on the enemy harness, with the real library: the
// inhibit guard, each init's template, work block, difficulty, stage rules
// and placement, the 32-direction frames and the three sprites, the fire
// interval and the spread read back from the bullet table, hits and kills,
// the view rule, and each type's movement and phases.
#include <vector>

#include "game/enemies/second_range/small_craft.routines.h"
#include "game/library/bullet_records.h"
#include "game/library/effect_records.h"
#include "game/library/pool_records.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

// Tests drive the craft in two ways. Most install a type, spawn it and step whole frames; a few
// fill a task and a part record by hand, point a5 and a6 at them and run one routine. The library
// is real here, so shots are read from the bullet table and fragments from their pool, while the
// call log still shows which routine was used with which registers. Loops over several cases begin
// each with fresh_machine(), and hand-run routines that draw need lists() first, as no frame() has
// prepared the sprite lists.
constexpr uint32_t kMuzzles = 0x01898E;
constexpr uint32_t kEffectInit = 0x07F800;  // the effect inits of this file: mark the slot live
constexpr uint32_t kInhibit = 0x10DC5E;
// A table of longs indexed by bullet type; SetUp points entry 7 at kBulletTemplate.
constexpr uint32_t kBulletTemplates = 0x04C448;
constexpr uint32_t kBulletTemplate = 0x07F900;
constexpr uint32_t kDifficulty = 0x102557;
constexpr uint32_t kStageId = 0x102566;
constexpr uint32_t kStageNumber = 0x1025A6;
constexpr uint32_t kFreeze = 0x101262;

// One craft type: count word, per-frame routine, work block and its length,
// part template, and what its init does.
struct Craft {
    const char* name;
    uint32_t count, update, work;
    // The block is copied to the task from +22 on, so 16 bytes end at +37 and cover the overlay
    // word at +36, while the shorter blocks stop before it.
    int work_bytes;
    uint32_t parts;
    bool difficulty;     // fire reload -= difficulty
    bool late_timer;     // fire timer 9 above stage id 1
    bool mirrors;        // type bit 6: start opposite the player
    bool block_overlay;  // the overlay code comes from the work block
};
constexpr Craft kCraft[] = {
    {"0187AE", 0x0187AE, 0x01881E, 0x0187FA, 8, 0x018802, true, false, false, false},
    {"018A46", 0x018A46, 0x018ABA, 0x018A94, 10, 0x018A9E, true, true, false, false},
    {"018B58", 0x018B58, 0x018C04, 0x018BDC, 12, 0x018BE8, true, true, true, false},
    {"018DC0", 0x018DC0, 0x018E48, 0x018E1C, 16, 0x018E2C, true, false, true, true},
    {"018FC0", 0x018FC0, 0x019066, 0x019040, 10, 0x01904A, true, true, true, false},
    {"0191B4", 0x0191B4, 0x01922E, 0x01920C, 6, 0x019212, true, true, false, false},
    {"01931E", 0x01931E, 0x0193B0, 0x019388, 12, 0x019394, false, false, true, false},
    {"0194FA", 0x0194FA, 0x019572, 0x01954C, 9, 0x019556, false, true, false, false},
    {"019660", 0x019660, 0x0196CA, 0x0196A4, 10, 0x0196AE, true, false, false, false},
};
// A name that is not in the table yields the first entry, 0187AE, so a mistyped name would run the
// test on that craft.
const Craft& craft(const char* name) {
    for (const Craft& c : kCraft)
        if (std::string(c.name) == name) return c;
    return kCraft[0];
}

// `pos` packs axis A in the high word and axis B in the low one. `dir` counts 64 steps to the
// circle, or 256 when bit 0x0200 of `type` is set.
struct Bullet {
    uint16_t type;
    uint32_t pos;
    uint8_t dir;
};

class SmallCraft : public fixture::EnemyTest {
protected:
    // Set in the constructor, so the flag already holds when SetUp() runs the base set-up.
    SmallCraft() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        // Each entry has its own offsets, so a bullet's position reveals the muzzle used: entry 2
        // gives +0x102 on axis A and -0x42 on axis B. The cast to 16 bits keeps the negative low
        // word from spreading its sign into the high one.
        for (uint32_t i = 0; i < 32; ++i)
            rom_long(kMuzzles + 4 * i, static_cast<uint32_t>(0x0100 + i) << 16 | static_cast<uint16_t>(-0x40 - i));
        rom_long(game::rom_object_type_table + 8 * 0x75, kEffectInit);
        // Bullet type 7's template: a non-zero type word, so that a plain
        // shot's record reads as live.
        rom_long(kBulletTemplates + 4 * 7, kBulletTemplate);
        rom_word(kBulletTemplate, 0x8007);
        stand_in(kEffectInit, [] {
            m68k_write16(m68k_regs.a[6], 0x8000);
            k68::rts();
        });
    }
    // The type in the object table at index `type` (bit 6 mirrors), with a
    // work block and a part template of its own.
    void install(const Craft& c, uint8_t type, std::vector<uint8_t> work, fixture::PartSpec part) {
        place_type(type, c.count, 0, c.update);
        // Cut or padded to the type's own length. In most types the part template follows
        // directly, for example 0x0187FA + 8 = 0x018802, so a longer block would run into it.
        work.resize(static_cast<size_t>(c.work_bytes), 0);
        rom_bytes(c.work, work);
        rom_parts(c.parts, {part});
    }
    // A work block with the fire timer and reload at +24/+25 (offsets 2, 3).
    static std::vector<uint8_t> work_with(uint8_t timer, uint8_t reload, std::vector<uint8_t> rest = {}) {
        // The first two bytes stay zero and land at +22 and +23, where +22 holds the seen flag;
        // `rest` begins at +26.
        std::vector<uint8_t> w(4 + rest.size(), 0);
        w[2] = timer;
        w[3] = reload;
        for (size_t i = 0; i < rest.size(); ++i) w[4 + i] = rest[i];
        return w;
    }
    // The default type 0x30 has bit 6 clear, so a mirroring craft stays where it was placed. On
    // return the init frame has run and the fire timer still has its starting value.
    void start(const Craft& c, std::vector<uint8_t> work, fixture::PartSpec part, uint8_t type = 0x30) {
        install(c, type, std::move(work), part);
        spawn(type);
        ASSERT_TRUE(frame());
    }
    std::vector<Bullet> bullets() const {
        std::vector<Bullet> out;
        for (uint32_t i = 0; i < game::bullet_records; ++i) {
            // A zero first word means a free record; the position is at +2 and the direction at
            // +27.
            uint32_t r = game::ram_bullet_table + game::bullet_record_size * i;
            if (ram16(r) != 0) out.push_back({ram16(r), ram32(r + 2), ram8(r + 27)});
        }
        return out;
    }
    size_t fragments() const {
        size_t n = 0;
        // The comparison binds tighter than +=, so each record in use adds one.
        for (uint32_t i = 0; i < game::fragment_records; ++i) n += ram16(game::ram_fragment_pool + 32 * i) != 0;
        return n;
    }
    // The three sprite lists as the draw task would find them this frame.
    void lists() {
        // Both staged lists are emptied by setting their pointers back to the start, and a
        // non-zero parity and budget allow the shadow to be drawn.
        set32(game::ram_staged_ptr_d0, game::staged_list_d0);
        set32(game::ram_staged_ptr_d4, game::staged_list_d4);
        set16(game::ram_shadow_budget, 10);
        set16(game::ram_frame_parity, 0x00FF);
    }
};

TEST_F(SmallCraft, InhibitGuardEndsEveryTypeBeforeItWritesAnything) {
    for (const Craft& c : kCraft) {
        fresh_machine();
        set16(kInhibit, 1);
        // 0x55 bytes and code 0x9000 are marks: any copy made before the guard would show up in
        // the task or in the part.
        install(c, 0x30, std::vector<uint8_t>(16, 0x55), {.code = 0x9000, .hp = 20});
        spawn(0x30);
        ASSERT_TRUE(frame()) << c.name;
        EXPECT_FALSE(alive()) << c.name;
        for (uint32_t o = 22; o < 22 + static_cast<uint32_t>(c.work_bytes); ++o)
            EXPECT_EQ(ram8(task() + o), 0) << c.name << " task +" << o;
        EXPECT_NE(ram16(game::ram_part_pool_a + 12), 0x9000) << c.name << ": no template";
        EXPECT_TRUE(staged_d4().empty()) << c.name;
        EXPECT_TRUE(bullets().empty()) << c.name;
    }
}

TEST_F(SmallCraft, InitsTakeTemplateBlockDifficultyAndStageRules) {
    for (const Craft& c : kCraft) {
        // Ids 1 and 2 straddle the limit: the fire timer becomes 9 only above 1.
        for (uint16_t stage_id : {1, 2}) {
            fresh_machine();
            set8(kDifficulty, 0x30);
            set16(kStageId, stage_id);
            std::vector<uint8_t> work = work_with(3, 0x20, {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18});
            // Twelve bytes come from work_with(); widening to 16 makes room for bytes 14 and 15,
            // which land at +36 and +37.
            work.resize(16, 0);
            work[14] = 0xAB;  // +36, the overlay word of the one type whose block reaches it
            work[15] = 0xCD;
            start(c, work, {.code = 0x9000, .hp = 20});
            std::string what = std::string(c.name) + " stage id " + std::to_string(stage_id);
            EXPECT_EQ(ram16(part(0) + 12), 0x9000) << what;
            EXPECT_EQ(ram16(part(0) + 24), 20) << what << ": template copied";
            // The reload took the difficulty as a byte: 0x20 - 0x30 wraps to 0xF0.
            EXPECT_EQ(ram8(task() + 25), c.difficulty ? 0xF0 : 0x20) << what;
            EXPECT_EQ(ram8(task() + 24), (c.late_timer && stage_id == 2) ? 9 : 3) << what;
            EXPECT_EQ(ram16(task() + 36), c.block_overlay ? 0xABCD : 0xDD90) << what;
            EXPECT_EQ(ram16(part(0) + 2), 0x3000) << what;
        }
    }
}

TEST_F(SmallCraft, FourStoppersStartOnThePlayersFarSideWhenTheTypeAsks) {
    for (const Craft& c : kCraft) {
        // The two type numbers differ in bit 6 alone.
        for (uint8_t type : {0x30, 0x70}) {
            fresh_machine();
            placement(0x3000, 0x2800, {0x10, 0x40, 0});
            start(c, work_with(0x40, 0x40), {.code = 0x9000, .hp = 20}, type);
            bool mirrored = c.mirrors && type == 0x70;
            // 0x2800 and 0x1400 lie 0xA00 to either side of 0x1E00. A mirroring type without bit
            // 6, or the bit on another type, leaves the placement as it is.
            EXPECT_EQ(ram16(part(0) + 4), mirrored ? 0x1400 : 0x2800) << c.name << " type " << int(type);
        }
    }
}

TEST_F(SmallCraft, BodyFrameShadowAndOverlayFollowTheDirection) {
    const struct {
        uint8_t dir;
        // Directions pair up into 32 frames: k = ((dir + 1) >> 1) & 0x1F, index 4k, code 0xDC70 +
        // 9k. Direction 29 gives k = 15, index 0x3C and code 0xDCF7, while 63 wraps to k = 0. The
        // shadow code climbs by 4 a frame up to k = 16 and then runs back, so k = 17 reuses the
        // shadow of k = 15 with attribute 0x3C34.
        uint16_t index, code, shadow, shadow_attr;
    } cases[] = {
        {0, 0x00, 0xDC70, 0xD989, 0x3C30},  {63, 0x00, 0xDC70, 0xD989, 0x3C30}, {1, 0x04, 0xDC79, 0xD98D, 0x3C30},
        {2, 0x04, 0xDC79, 0xD98D, 0x3C30},  {29, 0x3C, 0xDCF7, 0xD9C5, 0x3C30}, {31, 0x40, 0xDD00, 0xD9C9, 0x3C34},
        {33, 0x44, 0xDD09, 0xD9C5, 0x3C34},
    };
    for (const auto& c : cases) {
        fresh_machine();
        lists();
        uint32_t t = game::task::record(kSlot), p = game::ram_part_pool_a;
        // The drawing steps the overlay code on before staging it, and from 0xDD9C the step leads
        // back to 0xDD90.
        set16(t + 36, 0xDD9C);
        set8(t + 24, 5);
        set16(p + 2, 0x3000);
        set16(p + 4, 0x1E00);
        set16(p + 10, 0x1000);
        set16(p + 14, 0x0303);
        set8(p + 27, c.dir);
        // The routine takes the task record in a5 and the part record in a6.
        m68k_regs.a[5] = t;
        m68k_regs.a[6] = p;
        ASSERT_TRUE(run_routine(&game::small_enemy_frame_draw_current)) << int(c.dir);
        EXPECT_EQ(ram16(p + 28), c.index) << int(c.dir);
        EXPECT_EQ(ram16(p + 12), c.code) << int(c.dir);
        auto d4 = staged_d4();
        ASSERT_EQ(d4.size(), 2u) << int(c.dir);
        EXPECT_EQ(d4[0], (fixture::SpriteOut{0x2980, 0x1A00, 0x1000, 0xDD90, 0x0202})) << "overlay wraps to 0xDD90";
        EXPECT_EQ(d4[1], (fixture::SpriteOut{0x3000, 0x1E00, 0x1000, c.code, 0x0303}));
        // The shadow goes to the other list, 0x1400 lower on axis A than the body and level with
        // it on axis B.
        auto d0 = staged_d0();
        ASSERT_EQ(d0.size(), 1u) << int(c.dir);
        EXPECT_EQ(d0[0], (fixture::SpriteOut{0x1C00, 0x1E00, c.shadow_attr, c.shadow, 0x0202})) << int(c.dir);
    }
}

TEST_F(SmallCraft, NoShadowOnFramesWithoutParityOrBudget) {
    for (int which = 0; which < 2; ++which) {
        fresh_machine();
        lists();
        // lists() has just set both conditions, so clearing one at a time shows that either alone
        // suppresses the shadow.
        if (which == 0) set16(game::ram_frame_parity, 0);
        if (which == 1) set16(game::ram_shadow_budget, 0);
        m68k_regs.a[5] = game::task::record(kSlot);
        m68k_regs.a[6] = game::ram_part_pool_a;
        ASSERT_TRUE(run_routine(&game::small_enemy_draw));
        EXPECT_EQ(staged_d4().size(), 2u);
        EXPECT_TRUE(staged_d0().empty()) << which;
    }
}

TEST_F(SmallCraft, WrappedFireIntervalGivesAShotEvery241Frames) {
    set8(kDifficulty, 0x30);
    start(craft("0187AE"), work_with(1, 0x20), {.code = 0x9000, .hp = 20});
    std::vector<int> at;
    for (int f = 0; f < 500; ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
        if (!calls_of(kFireBullet).empty()) at.push_back(f);
    }
    // The reload is 0x20 - 0x30 = 0xF0, that is 240, and a timer fires on the frame after it
    // reaches zero, hence 241 frames. The starting value 1 puts the first shot at frame 1, then 1
    // + 241 = 242 and 483.
    EXPECT_EQ(at, (std::vector<int>{1, 242, 483}));
}

TEST_F(SmallCraft, SpreadIsTwoShotsOnTheFirstStageAndThreeLater) {
    for (uint16_t stage : {0, 1}) {
        fresh_machine();
        set16(kStageNumber, stage);
        aim_at(0x10);
        // Direction 4: frame index 8, the muzzle of entry 2.
        start(craft("0187AE"), work_with(0, 0x40), {.code = 0x9000, .hp = 20, .dir = 4, .w28 = 8});
        clear_calls();
        ASSERT_TRUE(frame());
        auto b = bullets();
        // The index is a byte offset into a table of longs, so 8 selects entry 2. The halves are
        // built apart so that the subtraction on axis B cannot borrow from axis A.
        uint32_t muzzle = static_cast<uint32_t>(0x3000 + 0x0102) << 16 | static_cast<uint16_t>(0x1E00 - 0x42);
        if (stage == 0) {
            ASSERT_EQ(b.size(), 2u);
            // The aim 0x10 becomes 0x40 on 256 steps, and the pair lies 2 to either side; the
            // finer scale allows a narrower spread than one step of 64.
            EXPECT_EQ(b[0].dir, 0x42) << "4d + 2 on 256 steps";
            EXPECT_EQ(b[1].dir, 0x3E);
            EXPECT_EQ(b[0].type & 0x0200, 0x0200);
            EXPECT_EQ(calls_of(kFireBulletPlain).size(), 0u);
        } else {
            // Later stages keep the 64-step aim and put the side shots one whole step away, which
            // is why the type bit 0x0200 stays clear.
            ASSERT_EQ(b.size(), 3u);
            EXPECT_EQ(b[0].dir, 0x10);
            EXPECT_EQ(b[1].dir, 0x11);
            EXPECT_EQ(b[2].dir, 0x0F);
            EXPECT_EQ(b[0].type & 0x0200, 0);
        }
        for (const Bullet& x : b) EXPECT_EQ(x.pos, muzzle) << "stage " << stage;
        for (const auto& call : calls) {
            if (call.routine == kFireBullet || call.routine == kFireBulletPlain) {
                EXPECT_EQ(call.d0, 7u);
                EXPECT_EQ(call.d3, 0u);
            }
        }
    }
}

TEST_F(SmallCraft, FullBulletTableAfterTheFirstShotStillTriesTheOthers) {
    // A later stage fires three shots, so two attempts remain once the one free record is taken.
    set16(kStageNumber, 1);
    start(craft("0187AE"), work_with(0, 0x40), {.code = 0x9000, .hp = 20});
    // The first 120 records are searched while the pool level is 0: leave one free.
    for (uint32_t i = 1; i < game::bullet_records; ++i)
        set16(game::ram_bullet_table + game::bullet_record_size * i, 0x0001);
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_of(kFireBulletPlain).size(), 3u);
    EXPECT_EQ(ram16(game::ram_bullet_table) != 0, true);
    // The count includes the records filled by hand above; the one real bullet completes the
    // table.
    EXPECT_EQ(bullets().size(), game::bullet_records);
}

TEST_F(SmallCraft, NoShotWithoutAPlayerOutsideTheBoxOrFrozenButTheTimerReloads) {
    for (int which = 0; which < 3; ++which) {
        fresh_machine();
        // The position has to be in place before the spawn, whereas the missing player and the
        // freeze are set once the craft exists.
        if (which == 1) placement(0x1000, 0x1E00);  // axis A below the firing box
        start(craft("0187AE"), work_with(0, 5), {.code = 0x9000, .hp = 20});
        if (which == 0) no_player();
        if (which == 2) set16(kFreeze, 1);
        ASSERT_TRUE(frame());
        EXPECT_TRUE(bullets().empty()) << which;
        // Reloading is checked for the missing player and the position outside the box; the frozen
        // case checks only that no bullet appears.
        if (which != 2) {
            EXPECT_EQ(ram8(task() + 24), 5) << which << ": reloaded";
        }
    }
}

TEST_F(SmallCraft, HitsFlipTheColourAndScoreAndAFrameWithoutAHitResetsIt) {
    start(craft("018FC0"), work_with(0x40, 0x40), {.code = 0x9000, .hp = 100, .speed = 3});
    std::vector<uint8_t> colours;
    // A hit toggles between 0x10 and 0x3D and a frame without one restores 0x10, so two hits in a
    // row end on the normal colour and the last hit flashes again.
    for (bool h : {false, true, true, false, true}) {
        if (h) hit();
        ASSERT_TRUE(frame());
        colours.push_back(ram8(part(0) + 10));
    }
    EXPECT_EQ(colours, (std::vector<uint8_t>{0x10, 0x3D, 0x10, 0x10, 0x3D}));
    EXPECT_EQ(ram32(game::ram_score_acc), 3u) << "one BCD point per hit frame";
    EXPECT_EQ(ram8(part(0)) & 0x1E, 0) << "flags cleared";
}

TEST_F(SmallCraft, KillScoresAndSpawnsAndTheWreckSpeedsUp) {
    const struct {
        const char* name;
        uint8_t speed_after;
        bool effect;
    } cases[] = {
        {"0187AE", 11, false}, {"018FC0", 7, false}, {"01931E", 11, true}, {"019660", 11, true}, {"0191B4", 11, false},
    };
    for (const auto& c : cases) {
        fresh_machine();
        placement(0x3000, 0x1E00, {0x10, 0x40, 0});
        // As a signed word 0xFFFF is already negative, so the first hit kills.
        start(craft(c.name), work_with(0x40, 0x40, {0, 0, 5, 0}), {.code = 0x9000, .hp = 0xFFFF, .speed = 3});
        // Written again after the init frame so that the gain is measured from exactly 3: it is 8
        // for four of these craft and 4 for 018FC0.
        set8(part(0) + 26, 3);
        hit();
        clear_calls();
        ASSERT_TRUE(frame()) << c.name;
        ASSERT_EQ(calls_of(kScoreKill).size(), 1u) << c.name;
        EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x32u) << c.name;
        EXPECT_EQ(calls_of(kScoreKill)[0].d1, 0x10u) << c.name;
        EXPECT_EQ(fragments(), 2u) << c.name;
        EXPECT_EQ(calls_of(kSpawnType75).size(), c.effect ? 1u : 0u) << c.name;
        if (c.effect) {
            // The effect's slot keeps its type number at +60 and starts at the wreck's position.
            EXPECT_EQ(ram16(game::effect_slot::slot(0) + 60), 0x0075) << c.name;
            EXPECT_EQ(ram32(game::effect_slot::slot(0) + 2), ram32(part(0) + 2)) << c.name;
        }
        EXPECT_EQ(ram8(part(0) + 26), c.speed_after) << c.name;
        EXPECT_NE(ram8(part(0) + 1) & 0x80, 0) << c.name << ": dying";
        frames(5);
        EXPECT_FALSE(alive()) << c.name << ": the death animation ends the task";
    }
}

TEST_F(SmallCraft, CraftOutsideAtFirstIsKeptAndDeletedWhenItLeavesAfterBeingSeen) {
    placement(0x5800, 0x1E00, {0x10, 0x40, 0});  // outside the tight view on axis A
    start(craft("019660"), work_with(0x40, 0x40), {.code = 0x9000, .hp = 20});
    frames(3);
    EXPECT_TRUE(alive());
    EXPECT_EQ(ram16(task() + 22), 0);
    set16(part(0) + 2, 0x3000);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 22), 1);
    // The same position as at the start now ends the craft, because the flag at +22 was set while
    // it was inside.
    set16(part(0) + 2, 0x5800);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
}

// The homing step of the cruisers: turns at its interval while turns are
// left, toward the player or keeping the course, and the frame recomputed
// only on a turn.
TEST_F(SmallCraft, HomingStepTurnsOnlyAtItsIntervalWhileTurnsAreLeft) {
    const struct {
        const char* what;
        uint16_t turns;
        uint8_t timer;
        bool player;
        bool turned;
        uint16_t turns_after;
        uint8_t timer_after, dir_after;
    } cases[] = {
        {"no turns left", 0, 0, true, false, 0, 0, 0x10},
        {"interval running", 3, 2, true, false, 3, 1, 0x10},
        {"turn", 3, 0, true, true, 2, 5, 0x11},
        {"turn without a player", 1, 0, false, true, 0, 5, 0x10},
    };
    for (const auto& c : cases) {
        fresh_machine();
        lists();
        uint32_t t = game::task::record(kSlot), p = game::ram_part_pool_a;
        set16(t + 28, c.turns);
        set8(t + 26, c.timer);
        set8(t + 27, 5);
        set8(t + 24, 9);  // no shot this frame
        // A value the frame formula does not give, so its survival shows that the frame was not
        // recomputed.
        set16(p + 12, 0x1234);
        set8(p + 27, 0x10);
        if (c.player) {
            aim_at(0x18);
        } else {
            no_player();
        }
        m68k_regs.a[5] = t;
        m68k_regs.a[6] = p;
        ASSERT_TRUE(run_routine(&game::small_enemy_home_step)) << c.what;
        EXPECT_EQ(ram16(t + 28), c.turns_after) << c.what;
        EXPECT_EQ(ram8(t + 26), c.timer_after) << c.what;
        EXPECT_EQ(ram8(p + 27), c.dir_after) << c.what;
        // Course 0x11 gives k = 9 and code 0xDC70 + 0x51 = 0xDCC1; the turn without a player keeps
        // 0x10, so k = 8, but still replaces the mark.
        uint16_t k = static_cast<uint16_t>(((c.dir_after + 1) >> 1) & 0x1F);
        EXPECT_EQ(ram16(p + 12), c.turned ? 0xDC70 + 9 * k : 0x1234) << c.what;
        EXPECT_EQ(ram8(t + 24), 8) << c.what << ": the fire timer step follows";
        EXPECT_EQ(staged_d4().size(), 2u) << c.what << ": and the drawing";
    }
}

TEST_F(SmallCraft, HomingCruiserWithoutTurnsKeepsItsTemplateFrame) {
    aim_at(0x30);
    // The zero bytes at +28 and +29 mean no turns left, so the player at 0x30 has no influence and
    // the template's frame stays.
    start(craft("0187AE"), work_with(0x40, 0x40, {0, 0, 0, 0}), {.code = 0x9000, .hp = 20, .dir = 8, .w28 = 0x14});
    frames(10);
    EXPECT_EQ(ram16(part(0) + 12), 0x9000);
    EXPECT_EQ(ram16(part(0) + 28), 0x14);
}

TEST_F(SmallCraft, ScriptStoppedOutsideTheViewSwitchesToStraightFlightOnlyOnceInside) {
    for (const char* name : {"018A46", "0194FA"}) {
        fresh_machine();
        placement(0x6400, 0x1E00, {0x45, 0});  // outside both views on axis A; the script stops at once
        start(craft(name), work_with(0x40, 0x40), {.code = 0x9000, .hp = 20, .speed = 2});
        frames(2);
        EXPECT_EQ(ram8(task() + 30), 0) << name << ": still on the script";
        EXPECT_EQ(ram8(part(0) + 27), 0x45) << name;
        // Writing the position brings the craft inside without flight, which triggers the change
        // to straight flight on the next frame.
        set16(part(0) + 2, 0x3000);
        ASSERT_TRUE(frame());
        bool byte_mode = std::string(name) == "0194FA";
        // The phase at +30 is a byte in 0194FA and a word in 018A46, so each is read at its own
        // width.
        EXPECT_EQ(byte_mode ? ram8(task() + 30) : ram16(task() + 30), 1) << name;
        // 0194FA strips bit 0x40 from the script byte to get a course of 5, while 018A46 leaves
        // 0x45 in place.
        EXPECT_EQ(ram8(part(0) + 27), byte_mode ? 0x05 : 0x45) << name;
        uint16_t a = ram16(part(0) + 2);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(part(0) + 2), static_cast<uint16_t>(a + 0x20)) << name << ": straight on at its speed";
    }
}

TEST_F(SmallCraft, ScriptedCruiserFrozenStillTurnsItsAim) {
    aim_at(0x08);
    start(craft("0191B4"), work_with(0x40, 0x40), {.code = 0x9000, .hp = 20});
    // Read back rather than assumed: this type's block is 6 bytes long and ends at +27, so the aim
    // at +28 does not come from it.
    uint16_t aim = ram16(task() + 28);
    set16(kFreeze, 1);
    uint32_t pos = ram32(part(0) + 2);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(part(0) + 2), pos);
    EXPECT_EQ(ram16(task() + 28), aim == 8 ? 8 : aim + (aim < 8 ? 1 : -1));
    // Hit flags are normally cleared in the frame that handles them, so the bit left standing
    // shows that the freeze skipped the hit.
    EXPECT_NE(ram8(part(0)) & 0x10, 0) << "not hit while frozen";
    uint16_t k = static_cast<uint16_t>(((ram16(task() + 28) + 1) >> 1) & 0x1F);
    EXPECT_EQ(ram16(part(0) + 12), 0xDC70 + 9 * k);
}

TEST_F(SmallCraft, AimedCruisersTurnTheirAimOneStepPerFrame) {
    aim_at(0x28);
    // The 0x20 is byte 9 of the block and lands at +31, the low half of the aim word at +30.
    start(craft("019660"), work_with(0x40, 0x40, {0, 0, 0, 0, 0, 0x20}), {.code = 0x9000, .hp = 20});
    EXPECT_EQ(ram16(task() + 30), 0x20);
    frames(2);
    EXPECT_EQ(ram16(task() + 30), 0x22);
    // (0x22 + 1) * 2 = 0x46, and the mask drops it to 0x44, entry 17; the code is then 0xDC70 + 9
    // * 17 = 0xDD09.
    EXPECT_EQ(ram16(part(0) + 28), (((0x22 + 1) * 2) & 0x7C));
    EXPECT_EQ(ram16(part(0) + 12), 0xDC70 + 9 * ((0x22 + 1) >> 1));
}

TEST_F(SmallCraft, StraightCruiserFiresAlongItsAimNotAtThePlayer) {
    set16(kStageNumber, 1);
    aim_at(0x18);
    start(craft("019660"), work_with(0, 0x40, {0, 0, 0, 0, 0, 0x10}), {.code = 0x9000, .hp = 20});
    ASSERT_TRUE(frame());
    auto b = bullets();
    ASSERT_EQ(b.size(), 3u);
    // The aim steps from 0x10 toward 0x18 before the shot in the same frame, so the centre bullet
    // leaves at 0x11.
    EXPECT_EQ(b[0].dir, 0x11) << "the aim after one turn";
}

// The stoppers: braking to the stop, the turn into the leaving phase, and
// what each fires.
TEST_F(SmallCraft, StoppersBrakeStopAndLeave) {
    aim_at(0x20);
    set16(kStageNumber, 1);
    // Course 0x08 at speed 2, braking every frame.
    placement(0x3000, 0x1E00, {0x08, 0x40, 0});
    // 018B58: timer 0x40, reload 0x40, turn timer/reload, step, phase, turned, speed timer/reload 0/0.
    start(craft("018B58"), work_with(0x40, 0x40, {0, 3, 0, 0, 0, 0, 0, 0}), {.code = 0x9000, .hp = 20, .speed = 2});
    // Half a circle is 0x20 of 64 steps, so the entry course 0x08 gives 0x28.
    EXPECT_EQ(ram8(task() + 34), 0x28) << "reverse of the entry course";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 26), 1) << "braking every frame";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 26), 0);
    EXPECT_EQ(ram16(task() + 32), 0x0004);
    // Stopping overwrites the fire timer, whatever remained of the 0x40, so the craft waits a
    // fixed time before it leaves.
    EXPECT_EQ(ram8(task() + 24), 0x0F);
    // Fifteen frames bring 0x0F down to zero; the expiry comes one frame later.
    for (int i = 0; i < 15; ++i) ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 29), 0) << "still approaching";
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 29), 1) << "leaving at the next expiry of the fire timer";
    EXPECT_EQ(calls_of(kFireBulletPlain).size(), 3u) << "with a last shot";
    EXPECT_EQ(ram8(part(0) + 27), 0x20) << "course := aim";
    // The step is -2 although the reverse course lies 8 ahead of the aim, so the turn covers the
    // other 56 steps.
    EXPECT_EQ(ram8(task() + 28), 0xFE) << "(0x28 - 0x20) & 0x3F lies in 0x01-0x1F";
    EXPECT_EQ(ram8(task() + 26), 0x30);
}

TEST_F(SmallCraft, TurnStepRunsTheLongWayForTheFarHalf) {
    // The step follows (reverse - aim) & 0x3F. Course 0x08 reverses to 0x28, which is 8 from aim
    // 0x20 and gives -2; course 0x00 reverses to 0x20, which is 0x30 from aim 0x30 and gives +2,
    // or 0 from aim 0x20 and gives no turn.
    const struct { uint8_t course, aim, step; } cases[] = {{0x08, 0x20, 0xFE}, {0x00, 0x30, 0x02}, {0x00, 0x20, 0x00}};
    for (const auto& c : cases) {
        fresh_machine();
        aim_at(c.aim);
        placement(0x3000, 0x1E00, {c.course, 0x40, 0});
        // Speed 1 with the brake timer at zero means a single braking step, so the stop and the
        // choice of the step both happen in the next frame.
        start(craft("01931E"), {0, 3, 0x40, 0x40, 0, 3, 0, 0, 0, 0, 0, 0}, {.code = 0x9000, .hp = 20, .speed = 1});
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram8(task() + 29), 1) << int(c.course) << ": stopped at the first frame";
        EXPECT_EQ(ram8(task() + 28), c.step) << int(c.course);
    }
}

TEST_F(SmallCraft, CountedVolleyStopperFiresItsShotsThenDeparts) {
    set16(kStageNumber, 1);
    aim_at(0x20);
    placement(0x3000, 0x1E00, {0x08, 0x40, 0});
    // Seen 0, two shots, fire timer 0, reload 1, turn timer 0 reload 0.
    start(craft("01931E"), {0, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {.code = 0x9000, .hp = 20, .speed = 1});
    ASSERT_TRUE(frame());
    ASSERT_EQ(ram8(task() + 29), 1);
    // Timer 0 lets the stop frame fire, and reload 1 puts the second volley two frames later.
    EXPECT_EQ(ram8(task() + 23), 1) << "the stop frame already fired one";
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 23), 0);
    // Two volleys of three, as the stage number is 1.
    EXPECT_EQ(bullets().size(), 6u);
    for (const Bullet& b : bullets()) EXPECT_TRUE(b.dir >= 0x1F && b.dir <= 0x21);
    uint8_t speed = ram8(part(0) + 26);
    frames(4);
    EXPECT_GT(ram8(part(0) + 26), speed) << "departing speeds up";
}

TEST_F(SmallCraft, ZeroTemplateSpeedWrapsForTheTwoStoppersThatDoNotTestIt) {
    const struct {
        const char* name;
        // The braking step takes 018FC0 from 0 to 0xFF, while 018B58 stays at 0.
        uint8_t speed;
    } cases[] = {{"018FC0", 0xFF}, {"018B58", 0x00}};
    for (const auto& c : cases) {
        fresh_machine();
        start(craft(c.name), work_with(0x40, 0x40), {.code = 0x9000, .hp = 20, .speed = 0});
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram8(part(0) + 26), c.speed) << c.name;
    }
}

TEST_F(SmallCraft, ReversingStopperTurnsAtOnceAndKeepsFiring) {
    set16(kStageNumber, 1);
    aim_at(0x20);
    placement(0x3000, 0x1E00, {0x08, 0x40, 0});
    // timer 0x40 reload 0x40; wait, -, phase word 0, brake timer 0 reload 0.
    start(craft("018FC0"), work_with(0x40, 0x40, {0, 0, 0, 0, 0, 0}), {.code = 0x9000, .hp = 20, .speed = 1});
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 28), 1) << "stopped in the first frame";
    EXPECT_EQ(ram8(part(0) + 27), 0x28) << "course := reverse at once";
    // Read as one word this is two bytes: the fire timer 0x30 at +24 and the reload 8 at +25,
    // which give the first shot after 49 frames and then one every 9.
    EXPECT_EQ(ram16(task() + 24), 0x3008);
    EXPECT_EQ(ram8(task() + 26), 0x30);
    clear_calls();
    frames(0x31);
    EXPECT_EQ(calls_of(kFireBulletPlain).size(), 3u) << "first shot after 0x30 + 1 frames";
    EXPECT_EQ(ram8(task() + 26), 0);
    clear_calls();
    frames(9);
    EXPECT_EQ(calls_of(kFireBulletPlain).size(), 3u) << "then every 9 frames";
    EXPECT_GT(ram8(part(0) + 26), 0) << "speeding up";
}

TEST_F(SmallCraft, HomingStopperHomesAsItLeaves) {
    aim_at(0x18);
    placement(0x3000, 0x1E00, {0x08, 0x40, 0});
    // timer 2 reload 0x40, homing timer 0 reload 0, aim, phase, -, -, speed timer 0 reload 0, turns 2, overlay.
    start(craft("018DC0"), {0, 0, 2, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0xDD, 0x90},
          {.code = 0x9000, .hp = 20, .speed = 1});
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 26), 0);
    EXPECT_EQ(ram8(task() + 24), 0x0F);
    frames(15);
    EXPECT_EQ(ram8(task() + 29), 0) << "approaching until the fire timer runs out";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 29), 1) << "leaving";
    EXPECT_EQ(ram8(part(0) + 27), 0x18) << "course := aim";
    // The player moves only after the course has been taken from the aim, so any later change of
    // course must come from homing.
    aim_at(0x30);
    auto hold_frames = [this](int n) {
        for (int i = 0; i < n; ++i) {
            // Once the craft has been seen, leaving the view would delete it before the homing
            // wait is over.
            set16(part(0) + 2, 0x3000);  // kept inside the view while it speeds up
            ASSERT_TRUE(frame());
        }
    };
    hold_frames(0x30);
    EXPECT_EQ(ram16(task() + 34), 2) << "no homing before 0x30 + 1 frames";
    hold_frames(2);
    ASSERT_TRUE(alive());
    EXPECT_EQ(ram16(task() + 34), 0) << "both homing turns used";
    // The homing reload is 0, so each of the two frames makes one turn: 0x18, 0x19, 0x1A.
    EXPECT_EQ(ram8(part(0) + 27), 0x1A) << "two steps toward the player";
    EXPECT_EQ(ram8(part(0) + 26) % 2, 0) << "speeds up by 2";
}

// The departure of the stoppers: speed +1 every reload + 1 frames up to
// 0x1C, and a turn of the step every turn reload + 1 frames until the course
// is the reverse one; an odd reverse course is never reached.
TEST_F(SmallCraft, DepartureSpeedsUpAndTurnsToTheReverseCourse) {
    const struct {
        uint8_t reverse;
        // Steps of 2 from 0x20 meet 0x28 after four turns but pass over 0x29, so the equality test
        // that ends the turning does not succeed there.
        bool reached;
    } cases[] = {{0x28, true}, {0x29, false}};
    for (const auto& c : cases) {
        fresh_machine();
        uint32_t t = game::task::record(kSlot), p = game::ram_part_pool_a;
        set8(t + 26, 0);  // turn timer
        set8(t + 27, 1);  // turn every second frame
        set8(t + 28, 2);
        set8(t + 32, 0);
        set8(t + 33, 2);  // speed +1 every third frame
        set8(t + 34, c.reverse);
        set8(p + 26, 0x1A);
        set8(p + 27, 0x20);
        std::vector<uint8_t> courses, speeds;
        for (int f = 0; f < 12; ++f) {
            // Needed in each round, because the routine draws every time and nothing else resets
            // the list pointers between runs.
            lists();
            m68k_regs.a[5] = t;
            m68k_regs.a[6] = p;
            ASSERT_TRUE(run_routine(&game::small_enemy_depart));
            courses.push_back(ram8(p + 27));
            speeds.push_back(ram8(p + 26));
        }
        if (c.reached) {
            EXPECT_EQ(courses,
                      (std::vector<uint8_t>{0x22, 0x22, 0x24, 0x24, 0x26, 0x26, 0x28, 0x28, 0x28, 0x28, 0x28, 0x28}));
            // The word at +30 becomes 1 once the course equals the reverse one, and the course
            // then holds at 0x28 for the remaining frames.
            EXPECT_EQ(ram16(t + 30), 1) << "turning done";
        } else {
            // Twelve frames at one turn every second frame make six turns: 0x20 + 6 * 2 = 0x2C.
            EXPECT_EQ(courses[11], 0x2C) << "it keeps turning past the odd course";
            EXPECT_EQ(ram16(t + 30), 0);
        }
        // The zero timer allows the first gain at once, to 0x1B; the reload 2 brings the next on
        // the fourth frame, where 0x1C is the limit.
        EXPECT_EQ(speeds,
                  (std::vector<uint8_t>{0x1B, 0x1B, 0x1B, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C, 0x1C}))
            << "up to 0x1C";
        uint16_t k = static_cast<uint16_t>(((ram8(p + 27) + 1) >> 1) & 0x1F);
        EXPECT_EQ(ram16(p + 12), 0xDC70 + 9 * k) << "the frame shows the course";
    }
}

}  // namespace
