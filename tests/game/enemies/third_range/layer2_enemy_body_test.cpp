// The large enemy on tile layer 2 (0x02341A), its init and body routines:
// the hit points by stage, the start position and the layer-2 alignment,
// the tile blocks in the layer-2 map, the tether, the
// growing shadow, the pod damage passed to the gun part, and the body's
// sprite pieces of both forms.
#include <vector>

#include "game/enemies/third_range/layer2_enemy_body.routines.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

// The cases build the enemy's 22 parts through its init and then call its body routines one at a
// time, with registers loaded by hand. start() must come first wherever a routine works on the
// task or parts, and run_on() supplies A5 and A6 for those that expect them. Results are read from
// part and task fields, the layer-2 map, returned registers and the sprite list. That list keeps
// growing across direct calls, so later checks look only at its new entries.
constexpr uint8_t kType = 0x60;
constexpr uint8_t kPoolB = 0x20;  // creation flag: the records come from part pool B
constexpr uint32_t kTaskTemplate = 0x0235B6, kParts = 0x0235D6, kLists = 0x02383E, kPodDamage = 0x02484E;
constexpr uint32_t kLayer2 = 0x700000;
constexpr uint32_t kSteps2A = 0x1013D2, kSteps2B = 0x1013D4, kScroll2A = 0x1013C6, kScroll2B = 0x1013C8;

class Layer2EnemyBody : public EnemyTest {
protected:
    Layer2EnemyBody() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        // The 21 is the index of the last part, one less than the 22 records written below.
        place_type(kType, 0x02341A, 21, 0x023922);
        std::vector<PartSpec> parts(22, PartSpec{.state = 0x8000, .hp = 0x0100});
        parts[0].state = 0xA000;
        rom_parts_list(parts);
        std::vector<uint16_t> t(16);
        for (uint16_t i = 0; i < 16; ++i) t[i] = static_cast<uint16_t>(0x1100 + i);
        rom_words(kTaskTemplate, t);
        // The ROM blocks adjoin: 16 template words reach from 0x0235B6 to the part records at
        // 0x0235D6, and 22 records of 28 bytes end at 0x02383E, where this list of four pointers
        // begins.
        for (uint32_t n = 0; n < 4; ++n) rom_long(kLists + 4 * n, 0x07C000 + 0x10 * n);
        rom_words(kPodDamage, {0x0100, 0x0180, 0x0200});
    }
    void rom_parts_list(const std::vector<PartSpec>& parts) {
        for (size_t i = 0; i < parts.size(); ++i) rom_parts(kParts + 28 * static_cast<uint32_t>(i), {parts[i]});
    }
    void start() {
        // The creation flag matters here because the pod damage case checks part 20 at a fixed
        // pool B address.
        spawn(kType, kPoolB);
        ASSERT_TRUE(frame());  // the init; no per-frame routine runs yet
    }
    // Runs a routine with A5 = the task and A6 = part `n`.
    bool run_on(void (*routine)(), int n = 0) {
        m68k_regs.a[5] = task();
        m68k_regs.a[6] = part(n);
        return run_routine(routine);
    }
};

TEST_F(Layer2EnemyBody, InitGivesTheStagesHitPointsAndLinesTheLayerUpWithTheBody) {
    struct Case {
        uint16_t stage_number;
        uint32_t hp;
        uint16_t pan;
    };
    // The hit points need a long, since 77280 and 82800 do not fit in a word. Stages 1 and 2 have
    // 1.4 and 1.5 times the base of 55200, and stage 3 is back at the base.
    for (const Case& c : {Case{0, 55200, 0}, Case{1, 77280, 0x0100}, Case{2, 82800, 0}, Case{3, 55200, 0x0040}}) {
        fresh_machine();
        set16(game::ram_stage_number, c.stage_number);
        set16(game::ram_pan_offset, c.pan);
        set16(kSteps2A, 0x0040);
        set16(kSteps2B, 0x0123);
        set16(kScroll2A, 0x0055);
        set16(kScroll2B, 0x0066);
        set16(0x10DC50, 1);
        set16(0x10DC52, 1);
        // The map is filled with a non-zero pattern so that the clearing can be seen; 0x1000 bytes
        // are 32 rows of 32 four-byte cells.
        for (uint32_t i = 0; i < 0x1000; i += 2) set16(kLayer2 + i, 0x1234);
        start();
        EXPECT_EQ(part(0), game::ram_part_pool_b);
        EXPECT_EQ(ram32(task() + 22), c.hp) << "stage " << c.stage_number;
        // The template goes to task +22 onward, and the hit point long replaces its first two
        // words. The third word, 0x1102, is therefore the first to survive, at +26.
        EXPECT_EQ(ram16(task() + 26), 0x1102) << "the template after the hit points";
        EXPECT_EQ(ram16(task() + 52), 0x110F);
        EXPECT_EQ(ram32(task() + 54), 0x07C000u + 0x10 * c.stage_number);
        EXPECT_EQ(ram16(task() + 16), 0);
        EXPECT_EQ(ram32(task() + 18), 0u);
        // Axis B has the pan subtracted, so a pan of 0x0100 gives 0x1D00.
        uint32_t pos = 0xDC000000u | static_cast<uint16_t>(0x1E00 - c.pan);
        EXPECT_EQ(ram32(part(0) + 2), pos);
        for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(ram32(part(1) + 20 + 4 * k), pos) << "delay line " << k;
        // The result wraps in 16 bits: 0x0040 - 0xB400 becomes 0x4C40.
        EXPECT_EQ(ram16(kSteps2A), static_cast<uint16_t>(0x0040 - 0xB400));
        EXPECT_EQ(ram16(kSteps2B), 0x0123) << "axis B is not changed";
        EXPECT_EQ(ram16(kScroll2A), 0);
        EXPECT_EQ(ram16(kScroll2B), 0x0066) << "not written";
        EXPECT_EQ(ram16(0x10DC50), 0);
        EXPECT_EQ(ram16(0x10DC52), 0);
        EXPECT_NE(ram8(game::ram_stage_obj_flags) & 1, 0);
        bool empty = true;
        for (uint32_t i = 0; i < 0x1000; i += 2) empty = empty && ram16(kLayer2 + i) == 0;
        EXPECT_TRUE(empty) << "layer 2 cleared";
    }
}

TEST_F(Layer2EnemyBody, TileBlocksFillRowsSixToThirteenOfTheirColumns) {
    struct Case {
        void (*routine)();
        int first_column, last_column;
        uint16_t first_code;
    };
    // The halves number their tiles without a gap: seven columns of eight rows use 56 codes, and
    // 0x3190 + 0x38 = 0x31C8.
    for (const Case& c :
         {Case{&game::enemy_02341A_tiles_half1, 16, 10, 0x3190}, Case{&game::enemy_02341A_tiles_half2, 9, 3, 0x31C8},
          Case{&game::enemy_02341A_tiles_whole, 16, 3, 0x3200}}) {
        fresh_machine();
        ASSERT_TRUE(run_routine(c.routine));
        uint16_t code = c.first_code;
        int written = 0;
        for (int row = 0; row < 32; ++row) {
            for (int col = 0; col < 32; ++col) {
                uint32_t at = kLayer2 + 0x80 * row + 4 * col;
                bool inside = row >= 6 && row <= 13 && col >= c.last_column && col <= c.first_column;
                if (!inside) {
                    EXPECT_EQ(ram32(at), 0u) << row << "," << col;
                }
                written += inside;
            }
        }
        EXPECT_EQ(written, 8 * (c.first_column - c.last_column + 1));
        // Codes run down a column first and then move one column towards 0. The first cell, row 6
        // and column 16, is at 0x700340 and holds 0x7D003190.
        for (int col = c.first_column; col >= c.last_column; --col) {
            for (int row = 6; row <= 13; ++row) {
                EXPECT_EQ(ram32(kLayer2 + 0x80 * row + 4 * col), 0x7D000000u | code) << row << "," << col;
                ++code;
            }
        }
        // D2 and D3 come back as the column and row counts less one.
        EXPECT_EQ(m68k_regs.d[2], static_cast<uint32_t>(c.first_column - c.last_column))
            << "fill_tile_block keeps them";
        EXPECT_EQ(m68k_regs.d[3], 7u);
    }
}

TEST_F(Layer2EnemyBody, TetherClampsOnlyPartsOutsideTheBox) {
    struct Case {
        uint32_t body, pod;  // position longs
        uint32_t after;
        uint32_t d5;
    };
    // Limits: axis A -0x80..0x80, axis B -0xC0..0.
    for (const Case& c :
         {Case{0x30001000, 0x30001000, 0x30001000, 0x00000000}, Case{0x30001000, 0x30001010, 0x30001000, 0x00100000},
          Case{0x30001000, 0x30800F40, 0x30800F40, 0xFF400080}, Case{0x30001000, 0x31000E00, 0x30800F40, 0xFE000100},
          Case{0x30001000, 0x2E000FFF, 0x2F800FFF, 0xFFFFFE00}}) {
        fresh_machine();
        start();
        set32(part(0) + 2, c.body);
        set32(part(2) + 2, c.pod);
        m68k_regs.a[6] = part(0);
        m68k_regs.d[5] = 0;
        m68k_regs.d[6] = 0x40;
        // D1 and D2 are the upper and lower limits on axis A, D3 and D4 those on axis B.
        m68k_regs.d[1] = 0x80;
        m68k_regs.d[2] = 0xFFFFFF80;
        m68k_regs.d[3] = 0;
        m68k_regs.d[4] = 0xFFFFFF40;
        Regs before = snapshot();
        ASSERT_TRUE(run_routine(&game::enemy_02341A_tether_part));
        EXPECT_EQ(ram32(part(2) + 2), c.after) << std::hex << c.pod;
        EXPECT_EQ(m68k_regs.d[5], c.d5) << std::hex << c.pod;
        EXPECT_EQ(m68k_regs.a[1], part(2));
        EXPECT_EQ(m68k_regs.a[0], part(0));
        expect_kept(before, {d5, a0, a1});
    }
}

TEST_F(Layer2EnemyBody, ShadowGrowsOncePerFrameToItsFullOffset) {
    start();
    set32(part(2) + 2, 0x30001000);
    set16(part(2) + 10, 0x2100);
    // After the init, task +53 is 0x0F from the template, so bit 6, which turns the shadows on, is
    // clear.
    ASSERT_TRUE(run_on(&game::enemy_02341A_draw_shadow, 2));
    EXPECT_TRUE(main_sprites().empty()) << "shadows off";
    set8(task() + 53, 0x40);
    set16(task() + 48, 0);
    ASSERT_TRUE(run_on(&game::enemy_02341A_draw_shadow, 2));
    ASSERT_TRUE(run_on(&game::enemy_02341A_draw_shadow, 2));
    auto s = main_sprites();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].a, 0x3000 - 0x20);
    EXPECT_EQ(s[0].b, 0x1000 + 0x1C);
    EXPECT_EQ(s[0].attr, 0x2E10);
    EXPECT_EQ(s[1].a, s[0].a) << "the second record of the frame draws at the same offset";
    EXPECT_EQ(ram16(task() + 48), 1);
    // The part's position and attribute must be as before, although the shadow is drawn with
    // others.
    EXPECT_EQ(ram32(part(2) + 2), 0x30001000u);
    EXPECT_EQ(ram16(part(2) + 10), 0x2100);
    struct Case {
        uint16_t counter_before;
        uint16_t da, db;
    };
    // The expected offsets rise by 0x20 and 0x1C for every four counts, read after the increment.
    // A counter of 3 becomes 4 and gives the second step; 63 gives the sixteenth, and larger
    // counters stay there.
    for (const Case& c :
         {Case{3, 0x40, 0x38}, Case{62, 0x200, 0x1C0}, Case{63, 0x200, 0x1C0}, Case{200, 0x200, 0x1C0}}) {
        // Task +53 is written again for each case because the first draw of a frame uses up the
        // growth; without this the counter would not advance.
        set8(task() + 53, 0x40);
        set16(task() + 48, c.counter_before);
        ASSERT_TRUE(run_on(&game::enemy_02341A_draw_shadow, 2));
        auto t = main_sprites();
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t.back().a, static_cast<uint16_t>(0x3000 - c.da)) << c.counter_before;
        EXPECT_EQ(t.back().b, static_cast<uint16_t>(0x1000 + c.db)) << c.counter_before;
    }
}

TEST_F(Layer2EnemyBody, PodDamageHitsPartTwentyWithTheStagesWordAndThePlayersFlags) {
    start();
    ASSERT_EQ(part(20), 0x10511Cu);
    // This is part 20's hit point word at +24, raised so that the subtraction leaves it positive.
    set16(0x105134, 0x1000);
    set8(0x10511C, 0x80);
    set16(game::ram_stage_number, 1);
    // The low byte has every bit set, to show that just bits 4 and 3 are passed on to the part and
    // returned in D0.
    m68k_regs.d[1] = 0xFFFF00FF;
    ASSERT_TRUE(run_routine(&game::enemy_02341A_pod_core_damage));
    EXPECT_EQ(ram16(0x105134), 0x1000 - 0x0180);
    EXPECT_EQ(ram8(0x10511C), 0x98) << "only bits 4 and 3";
    EXPECT_EQ(m68k_regs.d[0], 0x18u);
}

TEST_F(Layer2EnemyBody, BodyPiecesOfBothForms) {
    start();
    set32(part(0) + 2, 0x40002000);
    ASSERT_TRUE(run_on(&game::enemy_02341A_draw_body));
    // Each code follows from the tiles before it: a 3 by 3 piece uses 9, so 0x90AA leads to
    // 0x90B3, and 7 by 3 uses 21, leading to 0x90C8.
    std::vector<SpriteOut> first = {{0x4780, 0x2540, 0x2E10, 0x90AA, 0x0303},
                                    {0x4000 - 0x1480, 0x2900, 0x2E10, 0x90B3, 0x0703},
                                    {0x4000 - 0x2080, 0x2000 - 0x08C0, 0x2E10, 0x90C8, 0x0305}};
    EXPECT_EQ(main_sprites(), first);
    // Byte +8 of the body part selects the second form, which draws five pieces in place of three.
    set8(part(0) + 8, 1);
    ASSERT_TRUE(run_on(&game::enemy_02341A_draw_body));
    auto all = main_sprites();
    ASSERT_EQ(all.size(), 3u + 5u);
    std::vector<SpriteOut> s(all.begin() + 3, all.end());
    // The second form's codes start at 0x90D7, right after the 15 tiles of the first form's last
    // piece.
    EXPECT_EQ(s[0], (SpriteOut{0x4A80, 0x2000 - 0x02C0, 0x2E10, 0x90D7, 0x0203}));
    EXPECT_EQ(s[4], (SpriteOut{0x4000 - 0x1F80, 0x2000 - 0x08C0, 0x2E10, 0x9109, 0x0205}));
}

}  // namespace
