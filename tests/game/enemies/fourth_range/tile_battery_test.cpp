// The tile battery on the enemy harness with the real library: its init
// (hit points and gun store by stage, the layer offsets, the four escort
// turrets and the encounter word), the body segments and strip blocks in
// layer 1's map (read back and rendered), the strip animation with its
// activation, the layer steering, hits and the destruction, and the
// leaving band that clears the area.
#include <vector>

#include "game/enemies/fourth_range/tile_battery.routines.h"
#include "game/library/effect_records.h"
#include "game/library/palette_records.h"
#include "game/library/records.h"
#include "runtime/video.h"
#include "tests/runtime/video_reference.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint8_t kType = 0x50;
constexpr uint32_t kWork = 0x0297DE, kParts = 0x0297F8;
constexpr uint32_t kLayer1 = 0x600000;
constexpr uint32_t kStepA = 0x1013CE, kStepB = 0x1013D0;

struct BatteryWork {
    uint16_t body_tile = 0x0010;
    uint32_t body_at = 0x600020;
    uint8_t strip_timer = 0xFF, strip_reload = 0xFF;
    uint16_t strip_tile = 0x3520;
    uint16_t segments = 3;
    uint8_t limit = 0, limit_frames = 0;
};

class TileBattery : public EnemyTest {
protected:
    TileBattery() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x02968A, 1, 0x02986A);
        place_type(0x4D, 0x029E4C, 0, 0x029E92);
        place_type(0x4E, 0x02A0BA, 0, 0x02A100);
        rom_word(0x000440 + 8 * 7, 47);  // task group 7: slots 7-54
        parts();
        work({});
    }
    void work(const BatteryWork& w) {
        rom_words(kWork, {0, w.body_tile, static_cast<uint16_t>(w.body_at >> 16), static_cast<uint16_t>(w.body_at),
                          static_cast<uint16_t>(w.strip_timer << 8 | w.strip_reload), w.strip_tile, 0, 0, 0, 0,
                          w.segments, 0, static_cast<uint16_t>(w.limit << 8 | w.limit_frames)});
    }
    // Part 0: colour 0x37, the segment timer's first value; part 1: the gun
    // store with both guns paused for good.
    void parts(uint16_t hp = 0x0400, uint8_t speed = 0x10, uint16_t first_segment = 1) {
        rom_parts(kParts,
                  {{.attr = 0x3700, .code = 0x9000, .hp = hp, .speed = speed, .w28 = first_segment},
                   {.offset_a = 0x0202, .offset_b = 0x0404, .code = 0x0001, .box = {0xFFFF, 0, 0x0202, 0x0404}}});
    }
    void start() {
        spawn(kType);
        ASSERT_TRUE(frame());
    }
    uint32_t entry(uint32_t at) const { return ram32(at); }
    // Entry (column c leftwards, row r) of a block written at `at`.
    static uint32_t cell(uint32_t at, int c, int r) { return at - 4u * c + 0x80u * r; }
};

TEST_F(TileBattery, InitByStage) {
    struct Case {
        uint16_t stage, hp;
        uint8_t gun1_volleys, gun2_volleys;
    } cases[] = {{0, 0x0866, 2, 2}, {1, 0x0B33, 4, 3}, {2, 0x0400, 6, 4}};
    for (const Case& c : cases) {
        fresh_machine();
        set16(game::ram_stage_number, c.stage);
        set16(0x10DC4C, 0x1234);
        set32(0x1013C2, 0xFFFFFFFF);
        start();
        EXPECT_EQ(ram16(part(0) + 24), c.hp) << c.stage;
        EXPECT_EQ(ram32(part(0) + 34), 0x6090A8A7u) << c.stage;
        EXPECT_EQ(ram8(part(0) + 38), c.gun1_volleys) << c.stage << ": gun 1 gets twice the stage number";
        EXPECT_EQ(ram8(part(0) + 52), c.gun2_volleys) << c.stage;
        EXPECT_EQ(ram16(0x10DC4C), 0) << "cleared before the kind-B turrets";
        EXPECT_EQ(ram32(0x1013C2), 0u);
    }
    // The layer offsets: B from the pan-corrected position, A from pos A.
    fresh_machine();
    set16(game::ram_pan_offset, 0x0100);
    start();
    EXPECT_EQ(ram16(kStepB), static_cast<uint16_t>(-(0x1E00 - 0x3C00 - 0x0100)));
    EXPECT_EQ(ram16(task() + 40), ram16(kStepB));
    EXPECT_EQ(ram16(kStepA), static_cast<uint16_t>(-(0x3000 - 0x1800)));
    EXPECT_EQ(ram16(task() + 34), ram16(kStepA));
}

TEST_F(TileBattery, InitStartsFourEscortTurrets) {
    start();
    struct Want {
        uint8_t type;
        uint32_t offset, counters, reload, death;
    } want[] = {{0x4D, 0x04FFD580, 0x00004058, 0x04040030, 0},
                {0x4D, 0xF740D580, 0x00004058, 0x04040030, 0},
                {0x4E, 0xF9401400, 0x00004060, 0x01010030, 0x0010DC4C},
                {0x4E, 0xF9000F00, 0x00004060, 0x01010030, 0x0010DC4C}};
    for (uint32_t i = 0; i < 4; ++i) {
        uint32_t t = game::task::record(7 + i);
        EXPECT_EQ(ram16(t) & 0x8000, 0x8000) << i;
        EXPECT_EQ(ram8(t + 12), want[i].type) << i;
        EXPECT_EQ(ram32(t + 16), part(0)) << i;
        EXPECT_EQ(ram32(t + 20), want[i].offset) << i;
        EXPECT_EQ(ram32(t + 24), want[i].counters) << i;
        EXPECT_EQ(ram32(t + 28), want[i].reload) << i;
        if (want[i].death != 0) {
            EXPECT_EQ(ram32(t + 32), want[i].death) << i;
        }
    }
}

TEST_F(TileBattery, BodyGrowsOneSegmentEveryFourFramesWithItsStripBlock) {
    start();
    ASSERT_TRUE(frame());  // the first segment's timer runs out
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(entry(cell(0x600020, 0, r)), 0x13000010u + r);
        EXPECT_EQ(entry(cell(0x600020, 7, r)), 0x13000010u + 42 + r);
        // The strip block 2 columns further left: strip tile + 12 x (3 - 2).
        EXPECT_EQ(entry(cell(0x600000, 0, r)), 0x13003520u + 12 + r);
    }
    EXPECT_EQ(ram16(task() + 42), 2);
    EXPECT_EQ(ram16(task() + 24), 0x0040);
    EXPECT_EQ(ram32(task() + 26), 0x600320u);
    frames(3);
    EXPECT_EQ(entry(0x600320), 0u) << "the next segment waits 4 frames";
    ASSERT_TRUE(frame());
    EXPECT_EQ(entry(0x600320), 0x13000040u);
    frames(8);
    EXPECT_EQ(ram16(task() + 42), 0);
    EXPECT_EQ(entry(0x600620), 0x13000070u);
    frames(8);
    EXPECT_EQ(entry(0x600920), 0u) << "no fourth segment";
}

TEST_F(TileBattery, FrozenGameAddsNoSegmentButTheStripAnimates) {
    work({.strip_timer = 0, .strip_reload = 0});
    start();
    set16(game::ram_freeze, 1);
    frames(3);
    EXPECT_EQ(ram16(task() + 42), 3);
    EXPECT_EQ(entry(0x600020), 0u);
    EXPECT_EQ(ram16(task() + 32), 0x3520 + 3 * 0x30);
}

// The strip draws 4 - (segments left) blocks; with all four still to draw
// that is none (the count would be -1, which a DBRA loop takes as 65536).
TEST_F(TileBattery, StripBlocksFollowTheSegmentsDrawn) {
    struct Case {
        uint16_t segments;
        int blocks;
    } cases[] = {{4, 0}, {3, 1}, {1, 3}, {0, 4}};
    for (const Case& c : cases) {
        fresh_machine();
        work({.strip_timer = 0, .strip_reload = 0, .segments = c.segments});
        parts(0x0400, 0x10, 0x7FFF);  // no segment in this test
        start();
        BusRecorder bus;
        ASSERT_TRUE(frame()) << c.segments;
        int writes = 0;
        for (const BusAccess& a : bus.accesses())
            if (a.write && a.address >= kLayer1 && a.address < kLayer1 + 0x1000) ++writes;
        EXPECT_EQ(writes, c.blocks * 12 * 2) << c.segments << ": 12 long entries per block";
        for (int k = 0; k < 4; ++k) {
            uint32_t at = 0x600004 + 0x300u * k;
            EXPECT_EQ(entry(at), k < c.blocks ? 0x13003550u + 12u * k : 0u) << c.segments << "/" << k;
        }
    }
}

TEST_F(TileBattery, StripCyclesAndAfterActivationRuns208FramesThenStops) {
    work({.strip_timer = 0, .strip_reload = 0, .segments = 0});
    parts(0x0400, 0x10, 0x7FFF);
    start();
    std::vector<uint16_t> seen;
    for (int i = 0; i < 17; ++i) {
        ASSERT_TRUE(frame());
        seen.push_back(ram16(task() + 32));
    }
    EXPECT_EQ(seen[0], 0x3550);
    EXPECT_EQ(seen[14], 0x37F0);
    EXPECT_EQ(seen[15], 0x3520) << "0x3820 wraps to 0x3520";
    // The movement script slows it to 2: the fade starts, every 3 frames.
    set8(part(0) + 26, 2);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 46), 0x01D0);
    EXPECT_EQ(ram8(task() + 31), 2);
    EXPECT_NE(ram16(game::ram_fade_ctl), 0) << "the palette fade runs";
    uint16_t before = ram16(task() + 32);
    frames(208);
    EXPECT_EQ(ram8(task() + 47), 0x00);
    uint16_t last = ram16(task() + 32);
    EXPECT_EQ(static_cast<uint16_t>(last - before) % 0x30, 0);
    frames(12);
    EXPECT_EQ(ram16(task() + 32), last) << "stays on its last picture";
}

TEST_F(TileBattery, ActivationWaitsWhileAFadeRuns) {
    parts(0x0400, 2);
    set16(game::ram_fade_ctl, 4);
    start();
    frames(3);
    EXPECT_EQ(ram16(task() + 46), 0);
    set16(game::ram_fade_ctl, 0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 46), 0x01D0);
}

// The layer steps take the whole-pixel change of the offsets; the pan step
// passes through B unrounded; the fraction stays in the offsets.
TEST_F(TileBattery, LayerScrollMovesInWholePixels) {
    struct Case {
        uint16_t old_a, old_b, now_a, now_b, d2, d3, pan;
        uint16_t step_a, step_b;  // change of the pending steps
    } cases[] = {
        {0x0000, 0x0000, 0x0000, 0x0000, 0x0020, 0x0020, 0, 0, 0},
        {0x0000, 0x0000, 0x0030, 0x0030, 0x0020, 0x0020, 0, 0xFFC0, 0xFFC0},
        {0x0000, 0x0000, 0x0000, 0x0000, 0xFF80, 0x0000, 0x0010, 0x0080, 0x0030},
    };
    for (const Case& c : cases) {
        fresh_machine();
        uint32_t t = spawn(kType);
        set16(t + 34, c.old_a);
        set16(t + 36, c.old_b);
        set16(t + 38, c.now_a);
        set16(t + 40, c.now_b);
        set16(game::ram_pan_step, c.pan);
        m68k_regs.a[5] = t;
        m68k_regs.d[2] = c.d2;
        m68k_regs.d[3] = c.d3;
        ASSERT_TRUE(run_routine(&game::tile_enemy_layer_scroll_l1));
        EXPECT_EQ(ram16(kStepA), c.step_a) << c.d2;
        EXPECT_EQ(ram16(kStepB), c.step_b) << c.d2;
        EXPECT_EQ(ram16(0x10DC5C), c.d3);
        EXPECT_EQ(ram32(t + 34), ram32(t + 38)) << "the offsets now become the last ones";
        // The layer-2 form steers layer 2 and leaves the drift word alone.
        set16(0x10DC5C, 0xAAAA);
        m68k_regs.d[2] = c.d2;
        m68k_regs.d[3] = c.d3;
        ASSERT_TRUE(run_routine(&game::tile_enemy_layer_scroll_l2));
        EXPECT_EQ(ram16(0x10DC5C), 0xAAAA);
    }
}

TEST_F(TileBattery, HitsAlternateTheColourOfBodyAndGuns) {
    start();
    std::vector<uint8_t> colours;
    for (int i = 0; i < 3; ++i) {
        hit();
        ASSERT_TRUE(frame());
        colours.push_back(ram8(part(0) + 10));
        auto s = main_sprites();
        ASSERT_EQ(s.size(), 3u);
        EXPECT_EQ(s[1].attr >> 8, colours.back()) << "gun 1 in the body's colour";
        EXPECT_EQ(s[2].attr >> 8, colours.back());
    }
    EXPECT_EQ(colours, (std::vector<uint8_t>{0x36, 0x37, 0x36}));
    EXPECT_EQ(ram32(game::ram_score_acc), 0x03u) << "one hit score each";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x37);
}

TEST_F(TileBattery, DestroyedItScoresRaisesItsWordExplodesAndKeepsItsTiles) {
    parts(0x0000);
    start();
    ASSERT_TRUE(frame());      // first segment drawn
    ASSERT_TRUE(run_slot(9));  // a kind-B turret
    ASSERT_TRUE(run_slot(7));  // a kind-A turret
    hit();
    clear_calls();
    set16(part(0) + 24, 0xFFFF);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(0x10DC4C), 1);
    EXPECT_EQ(ram16(part(0)), 0x8080);
    auto kills = calls_of(kScoreKill);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].d0 & 0xFFFF, 0x0210u);
    EXPECT_EQ(kills[0].pos, 0x34002600u) << "scored 0x400/0x800 off its position";
    EXPECT_EQ(ram32(part(0) + 2), 0x30001E00u) << "and moved back";
    EXPECT_EQ(calls_of(kEffectSpawn).size(), 18u);
    EXPECT_EQ(calls_of(kSpawnFragments).size(), 1u);
    EXPECT_EQ(entry(0x600020), 0x13000010u) << "the tiles stay";
    EXPECT_EQ(ram16(task() + 42), 2);
    main_sprites();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(main_sprites().empty()) << "nothing is drawn while dying";
    // The turrets of kind B blow up on the word, kind A lives on.
    ASSERT_TRUE(run_slot(9));
    ASSERT_TRUE(run_slot(7));
    EXPECT_EQ(ram8(ram32(game::task::record(9) + 6) + 1) & 0x80, 0x80);
    EXPECT_EQ(ram8(ram32(game::task::record(7) + 6) + 1) & 0x80, 0);
    frames(8);
    EXPECT_EQ(ram16(task() + 42), 0) << "a dead battery still grows its remaining segments";
    EXPECT_EQ(entry(0x600620), 0x13000070u);
}

TEST_F(TileBattery, LeavingBandClearsTheAreaAliveOrDead) {
    for (bool dead : {false, true}) {
        fresh_machine();
        start();
        ASSERT_TRUE(frame());
        if (dead) set16(part(0), 0x8080);
        uint32_t before = ram32(game::ram_score_acc);
        set16(part(0) + 2, 0xEC00);
        ASSERT_TRUE(frame());
        EXPECT_FALSE(alive()) << dead;
        for (int c = 0; c < 10; ++c)
            for (int r = 0; r < 24; ++r) EXPECT_EQ(entry(cell(0x600024, c, r)), 0u) << c << "/" << r;
        EXPECT_EQ(ram32(game::ram_score_acc), before) << "no score for leaving";
    }
}

// The body in the rendered picture: layer 1 in 16 x 16 mode, tiles 0x10
// onward solid.
TEST_F(TileBattery, SegmentAppearsInTheRenderedLayer) {
    std::vector<uint8_t> tiles(0x80 * 4 * 64, 0);
    uint8_t solid[64];
    for (uint8_t& p : solid) p = 0x21;
    for (int t = 0x10 * 4; t < 0x80 * 4; ++t) video_reference::encode_tile(solid, tiles.data() + 64 * t);
    video_reference::install_layer_gfx(m, 1, tiles);
    m->layer_ctrl[1][1] = 0x2000;
    const uint32_t colour_index = 0x4000 + 0x13 * 256 + 0x21;
    m->palette_ram[colour_index] = 0x03E0;
    m->palette_dirty = 1;
    auto count = [&] {
        video_render(m);
        const uint32_t* fb = video_framebuffer();
        uint32_t want = video_reference::argb_of(0x03E0);
        int n = 0;
        for (int i = 0; i < 320 * 240; ++i) n += fb[i] == want ? 1 : 0;
        return n;
    };
    work({.body_at = 0x600040, .strip_tile = 0x0000});
    start();
    EXPECT_EQ(count(), 0);
    ASSERT_TRUE(frame());
    // The 8 x 6 segment and, of its strip block (tiles 0x0C-0x17), the
    // eight solid ones.
    EXPECT_EQ(count(), (48 + 8) * 256);
}

}  // namespace
