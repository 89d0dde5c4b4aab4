// The layer-bound fortress (0xFE9C) on the enemy harness: its init on the
// tile layers, the layer-2 build-up and the layer following frame by frame,
// the stage-position clears, the hits that cannot kill early, the kill with
// its destroyed picture, bursts, debris waves and bullet cancelling, and
// the two sweeping guns with their sprites.
#include <algorithm>

#include "game/library/records.h"
#include "runtime/video.h"
#include "tests/runtime/video_reference.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x22;
constexpr uint32_t kPosition = 0x10257C;
constexpr uint32_t kLayer1Step = 0x1013CE;
constexpr uint32_t kLayer2Step = 0x1013D2;
constexpr uint32_t kLayer2Scroll = 0x1013C6;
constexpr uint32_t kSignal = 0x10DC4C;

struct FortressWork {
    uint8_t pause = 2, pause_len = 5;
    uint16_t gun1 = 20, gun1_step = 2;
    uint8_t shots = 1, burst_len = 1;
    uint8_t gun2_count = 3, gun2_interval = 3;
    uint16_t gun2 = 10;
    uint8_t gap = 0, first_gap = 2;
    uint16_t gun2_step = 2;
    uint16_t tile = 0x0500;
    uint32_t build_at = 0x700084;
    uint8_t debris_count = 0, waves = 0;
};

class LayerFortress : public fixture::EnemyTest {
protected:
    // The fortress with its hit-point table {1000, 2000, 3000} and a
    // template with build timer 2 and two blocks to build.
    void fortress(const FortressWork& w = {}, uint16_t build_blocks = 2) {
        place_type(kType, 0x00FE9C, 0, 0x00FF74);
        rom_words(0x00FF2C, {1000, 2000, 3000});
        rom_words(0x00FF32, {0, static_cast<uint16_t>(w.pause << 8 | w.pause_len), w.gun1, w.gun1_step,
                             static_cast<uint16_t>(w.shots << 8 | w.burst_len),
                             static_cast<uint16_t>(w.gun2_count << 8 | w.gun2_interval), w.gun2, 0,
                             static_cast<uint16_t>(w.gap << 8 | w.first_gap), w.gun2_step, w.tile,
                             static_cast<uint16_t>(w.build_at >> 16), static_cast<uint16_t>(w.build_at),
                             static_cast<uint16_t>(w.debris_count << 8 | w.waves)});
        rom_parts(0x00FF4E, {{.attr = 0x2100, .code = 0x8F00, .hp = 1000, .w28 = 2, .w30 = build_blocks}});
        placement(0x3000, 0x1E00);
        spawn(kType);
    }
    uint32_t l2(int row, int column) const { return 0x700000 + 0x80 * row + 4 * column; }
    // The writes to layer 2's tile map during one frame, as longs in order.
    std::vector<std::pair<uint32_t, uint32_t>> layer2_writes_of_frame() {
        fixture::BusRecorder rec;
        EXPECT_TRUE(frame());
        std::vector<std::pair<uint32_t, uint32_t>> out;
        auto w = rec.writes();
        for (size_t i = 0; i + 1 < w.size(); ++i) {
            if (w[i].address >= 0x700000 && w[i].address < 0x701000 && w[i + 1].address == w[i].address + 2) {
                out.push_back({w[i].address, static_cast<uint32_t>(w[i].value) << 16 | w[i + 1].value});
                ++i;
            }
        }
        return out;
    }
    void kill_now() {
        set16(kPosition, 0x68);
        set16(part(0) + 24, 0xFFFF);
        hit(0, 0x10);
    }
};

TEST_F(LayerFortress, InitClearsItsLayer2RegionAndSetsLayer2Scroll) {
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c) set32(l2(r, c), 0x12345678);
    set16(kLayer2Scroll, 0x0123);
    set16(game::ram_stage_number, 2);
    set16(kSignal, 1);
    fortress();
    ASSERT_TRUE(frame());
    for (int r = 0; r < 32; ++r) {
        for (int c = 0; c < 32; ++c) {
            bool cleared = r < 20 && c >= 10 && c <= 17;  // from column 17 the columns run downward
            EXPECT_EQ(ram32(l2(r, c)), cleared ? 0u : 0x12345678u) << r << "," << c;
        }
    }
    EXPECT_EQ(ram16(kLayer2Scroll), 0);
    EXPECT_EQ(ram16(kLayer2Step), 0xAC00);
    EXPECT_EQ(ram16(kSignal), 0);
    EXPECT_EQ(ram16(part(0) + 24), 3000) << "hit points by stage number";
    EXPECT_EQ(ram32(task() + 44), 0x700084u);
    EXPECT_EQ(ram16(task() + 26), 20) << "random offset 0 from the zeroed table";
    EXPECT_EQ(ram32(task() + 54), 0x00FF4Eu + 28);
}

TEST_F(LayerFortress, FollowsLayer1AndBuildsItsPictureEvery32Frames) {
    fortress();
    ASSERT_TRUE(frame());
    set16(kLayer1Step, 0x0085);  // 0x80 in whole pixels
    // Per-frame run 1: the build timer 2 -> 1. Run 2: the first block.
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 2), 0x3000 - 0x80);
    EXPECT_EQ(ram16(kLayer2Step), 0xAC80);
    auto first = layer2_writes_of_frame();
    ASSERT_EQ(first.size(), 24u) << "two columns of twelve";
    for (int i = 0; i < 24; ++i) {
        int column = i / 12, row = i % 12;
        EXPECT_EQ(first[i].first, 0x700084u + 0x80 * row - 4 * column) << i;
        EXPECT_EQ(first[i].second, 0x89000500u + i) << i;
    }
    EXPECT_EQ(ram16(task() + 42), 0x0500 - 24);
    EXPECT_EQ(ram32(task() + 44), 0x70008Cu) << "the next block two columns on";
    EXPECT_EQ(ram8(part(0) + 31), 1);
    // Frozen: the build-up and the layer-2 step wait; the fortress still follows layer 1.
    set16(game::ram_freeze, 1);
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 28), 32);
    EXPECT_EQ(ram16(kLayer2Step), 0xAC00 + 0x80 * 2);
    EXPECT_EQ(ram16(part(0) + 2), static_cast<uint16_t>(0x3000 - 0x80 * 42));
    set16(game::ram_freeze, 0);
    for (int i = 0; i < 31; ++i) EXPECT_TRUE(layer2_writes_of_frame().empty()) << i;
    auto second = layer2_writes_of_frame();
    ASSERT_EQ(second.size(), 24u);
    EXPECT_EQ(second[0], std::make_pair(0x70008Cu, 0x890004E8u));
    for (int i = 0; i < 40; ++i) EXPECT_TRUE(layer2_writes_of_frame().empty()) << "no blocks left";
}

TEST_F(LayerFortress, StagePositionClearsAreEqualityTests) {
    fortress();
    ASSERT_TRUE(frame());
    const struct {
        uint16_t position;
        uint32_t cleared;  // a cell of the cleared region, 0 for none
        bool ends;
    } cases[] = {{135, 0, false}, {136, 0x700024, false}, {151, 0, false}, {153, 0, false}, {152, 0x70004C, true}};
    for (const auto& c : cases) {
        for (uint32_t a : {0x700024u, 0x70004Cu}) set32(a, 0x89000001);
        set16(kPosition, c.position);
        ASSERT_TRUE(frame());
        for (uint32_t a : {0x700024u, 0x70004Cu})
            EXPECT_EQ(ram32(a), a == c.cleared ? 0u : 0x89000001u) << c.position << " at " << std::hex << a;
        EXPECT_EQ(alive(), !c.ends) << c.position;
    }
}

TEST_F(LayerFortress, HitsFlashAndScoreButCannotKillBeforePosition104) {
    fortress();
    ASSERT_TRUE(frame());
    set16(kPosition, 0x67);
    set16(part(0) + 24, 0xFFF0);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 24), 0) << "damage taken back";
    EXPECT_EQ(ram8(part(0) + 10), 0x3D);
    EXPECT_EQ(calls_of(kScoreHit).size(), 1u);
    EXPECT_TRUE(calls_of(kScoreKill).empty());
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x21) << "flash and normal alternate";
    // Low hit points blink 0x1E on frames with (counter & 0x0E) == 0; a hit then flashes.
    set16(part(0) + 24, 0x17F);
    set16(game::ram_frame_counter, 0x000F);  // the next frame counts 0x10
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x1E);
    hit();
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(part(0) + 10), 0x3D);
}

TEST_F(LayerFortress, KillDrawsTheDestroyedPictureAndCancelsBulletsFor48Frames) {
    rom_words(0x010414, {0x0100, 0x0108, 0x0110, 0x0118, 0x0120, 0x0200, 0x0208, 0x0210, 0x0218, 0x0220});
    for (uint32_t n = 0; n < 10; ++n) rom_long(0x010428 + 4 * n, 0x89000100 + 0x10 * n);
    rom_long(0x010134 + 8, 0x01000000);  // the first burst B is 0x100 further on axis A
    fortress();
    ASSERT_TRUE(frame());
    kill_now();
    clear_calls();
    ASSERT_TRUE(frame());
    ASSERT_EQ(calls_of(kScoreKill).size(), 1u);
    EXPECT_EQ(calls_of(kScoreKill)[0].d0, 0x270u);
    EXPECT_EQ(ram16(part(0)), 0x8080);
    EXPECT_EQ(ram16(part(0) + 26), 0x10) << "the killing frame's hit flags";
    // Destroyed picture: 16 columns of 12 rows from column 19 downward.
    EXPECT_EQ(ram32(0x70004C), 0x89003270u);
    EXPECT_EQ(ram32(0x70004C + 0x80 * 11), 0x89003270u + 11);
    EXPECT_EQ(ram32(l2(0, 4)), 0x89003270u + 15 * 12) << "the sixteenth column";
    EXPECT_EQ(ram32(l2(0, 3)), 0u);
    // Layer 1: ten 2x2 groups.
    EXPECT_EQ(ram32(0x600100), 0x89000100u);
    EXPECT_EQ(ram32(0x600180), 0x89000101u);
    EXPECT_EQ(ram32(0x6000FC), 0x89000102u);
    EXPECT_EQ(ram32(0x60017C), 0x89000103u);
    EXPECT_EQ(ram32(0x600220), 0x89000190u);
    // Bursts: three pairs (B then A) and a last A: 28 debris effects.
    auto effects = calls_of(kEffectSpawn);
    ASSERT_EQ(effects.size(), 28u);
    EXPECT_EQ(effects[0].d2, 0x31001E00u) << "first burst B at its offset";
    EXPECT_EQ(effects[0].d3, 0x00180001u);
    EXPECT_EQ(effects[1].block_long(26), 0x80640000u) << "variant B";
    EXPECT_EQ(effects[5].block_long(26), 0x80630000u) << "variant A";
    EXPECT_EQ(effects[7].block_long(4), 0x093FFA00u);
    EXPECT_EQ(effects[7].block_word(28), 4);
    EXPECT_EQ(effects[24].d2, 0x37002200u) << "the last burst at +0x07000400";
    EXPECT_EQ(ram32(part(0) + 2), 0x30001E00u) << "position back";
    // Cancelling: the kill itself and the 48 countdown frames, with the killers' flags.
    EXPECT_EQ(calls_of(kCancelBullets).size(), 2u);
    EXPECT_TRUE(staged_d4().empty()) << "nothing drawn";
    for (int i = 0; i < 46; ++i) {
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(kSignal), 0) << i;
    }
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(kSignal), 1);
    auto cancels = calls_of(kCancelBullets);
    EXPECT_EQ(cancels.size(), 49u);
    EXPECT_TRUE(std::all_of(cancels.begin(), cancels.end(), [](const auto& c) { return (c.d1 & 0xFFFF) == 0x10; }));
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(calls.empty()) << "idle until the end position";
    EXPECT_TRUE(alive());
}

TEST_F(LayerFortress, LaterKillsDrawANarrowerPicture) {
    fortress();
    ASSERT_TRUE(frame());
    kill_now();
    set16(kPosition, 0x84);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram32(l2(0, 10)), 0x89003270u + 9 * 12) << "the tenth column";
    EXPECT_EQ(ram32(l2(0, 9)), 0u);
}

TEST_F(LayerFortress, DebrisWavesThenTheDestroyedPictureAgain) {
    FortressWork w;
    w.debris_count = 1;
    w.waves = 2;
    fortress(w);
    ASSERT_TRUE(frame());
    kill_now();
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_of(kEffectSpawn).size(), 28u);
    set32(0x70004C, 0);
    // Every frame cancels and draws the part (no hits, no guns); a debris
    // piece when the interval counter runs out: frame 2, then every 4th.
    std::vector<int> debris_frames;
    for (int f = 1; f <= 6; ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
        auto effects = calls_of(kEffectSpawn);
        if (effects.size() == 1) {
            debris_frames.push_back(f);
            EXPECT_EQ(calls_of(kCancelBullets).size(), 1u) << f;
            EXPECT_EQ(effects[0].block_long(4), 0xFBC00700u);
            EXPECT_EQ(effects[0].d2, 0x2C001400u) << "random word 0: A - 0x400, B - 0xA00";
            EXPECT_EQ(staged_d4().size(), 7u);
            EXPECT_TRUE(calls_of(kFireBulletPlain).empty());
        } else if (effects.size() > 1) {
            debris_frames.push_back(-f);
            EXPECT_EQ(calls_of(kCancelBullets).size(), 2u) << "the debris step and the new countdown";
            EXPECT_EQ(effects.size(), 1u + 28u) << "the last wave and the picture again";
            EXPECT_EQ(ram32(0x70004C), 0x89003270u);
            EXPECT_TRUE(staged_d4().empty());
        }
    }
    EXPECT_EQ(debris_frames, (std::vector<int>{2, -6}));
    EXPECT_EQ(ram32(part(0) + 2), 0x30001E00u);
}

TEST_F(LayerFortress, BodyAndGunSprites) {
    rom_words(0x00F1A4 + 40, {0x0010, 0x0020});  // gun 1 at index 20
    rom_words(0x00F1A4 + 20, {0x0030, 0x0040});  // gun 2 at index 10
    fortress();
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    auto s = staged_d4();
    ASSERT_EQ(s.size(), 7u);
    EXPECT_EQ(s[0], (fixture::SpriteOut{0x3000, 0x1E00, 0x2100, 0x8F00, 0x0101}));
    EXPECT_EQ(s[1], (fixture::SpriteOut{0x4000, 0x1200, 0x2100, 0x8F5C, 0x0206}));
    EXPECT_EQ(s[2], (fixture::SpriteOut{0x2800, 0x3200, 0x2100, 0x8FCC, 0x0202}));
    EXPECT_EQ(s[3], (fixture::SpriteOut{0x1800, 0x0A00, 0x2100, 0x8FB8, 0x0208}));
    EXPECT_EQ(s[4], (fixture::SpriteOut{0x1000, 0x1200, 0x2100, 0x8FC8, 0x0202}));
    EXPECT_EQ(s[5], (fixture::SpriteOut{0x3790, 0x11A0, 0x2100, 0x866C + 9 * 10, 0x0303}));
    EXPECT_EQ(s[6], (fixture::SpriteOut{0x3330, 0x22C0, 0x2100, 0x866C + 9 * 5, 0x0303}));
}

TEST_F(LayerFortress, Gun1PausesThenFiresBurstsThatSpeedUp) {
    FortressWork w;
    w.pause = 1;
    w.shots = 2;
    w.burst_len = 2;
    w.gap = 0;
    w.first_gap = 1;
    w.gun2_count = 0xFF;  // gun 2 quiet
    rom_long(0x00F124 + 2 * 22, 0x00100020);
    fortress(w);
    ASSERT_TRUE(frame());
    std::vector<int> shot_frames;
    std::vector<uint32_t> d0s;
    for (int f = 1; f <= 16; ++f) {
        clear_calls();
        ASSERT_TRUE(frame());
        for (const auto& c : calls_of(kFireBulletPlain)) {
            shot_frames.push_back(f);
            d0s.push_back(c.d0);
            EXPECT_EQ(c.d1 & 0xFFFF, 22u);
            EXPECT_EQ(c.d2, 0x37801180u + 0x00100020u) << "base point plus the muzzle long";
        }
    }
    // Pause 1 ends at run 1 (index 20 -> 22); the burst's shots come on
    // runs 2, 6, 10; then the pause of 5 ends with the next index step.
    EXPECT_EQ(shot_frames, (std::vector<int>{2, 6, 10}));
    EXPECT_EQ(d0s[0], 0xFFFE000Fu) << "2 + 0 - 2 x 2";
    EXPECT_EQ(d0s[1], 0x0000000Fu);
    EXPECT_EQ(d0s[2], 0x0002000Fu);
    EXPECT_EQ(ram16(task() + 26), 24);
}

TEST_F(LayerFortress, Gun1IndexTurnsOnlyOnItsTwoValues) {
    const struct {
        uint16_t start, step;
        uint16_t after_five;
    } cases[] = {{30, 2, 36}, {34, 2, 32}, {18, 0xFFFE, 24}, {17, 2, 27}};
    for (const auto& c : cases) {
        fresh_machine();
        FortressWork w;
        w.gun1 = c.start;
        w.gun1_step = c.step;
        w.pause = 1;
        w.pause_len = 1;
        w.shots = 0;
        w.burst_len = 0;
        w.first_gap = 0;
        w.gun2_count = 0xFF;
        fortress(w);
        ASSERT_TRUE(frame());
        // Each pause of 1 ends with a step; the burst of one shot reloads it.
        for (int i = 0; i < 10; ++i) ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(task() + 26), c.after_five) << c.start;
    }
    // Kept as the game does it: an odd start never meets 16 or 38 and walks
    // on, reading the muzzle and sprite tables further and further out.
    fixture::BusRecorder rec;
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 26), 27 + 40);
    auto reads = rec.reads();
    EXPECT_TRUE(std::any_of(reads.begin(), reads.end(), [](const auto& r) { return r.address == 0x00F1A4 + 2 * 67; }));
}

TEST_F(LayerFortress, Gun2FiresOneToThreeBulletsByStageNumber) {
    const struct {
        uint16_t stage;
        std::vector<uint16_t> speeds;
    } cases[] = {{0, {0xFFF9}}, {1, {0xFFFA, 0xFFF8}}, {2, {0xFFFB, 0xFFF9, 0xFFFD}}, {3, {0xFFFC, 0xFFFA}}};
    for (const auto& c : cases) {
        fresh_machine();
        set16(game::ram_stage_number, c.stage);
        FortressWork w;
        w.gun2_count = 0;
        w.gun2 = 0xFFFC;  // -4 aims as 60
        w.pause = 0xFF;
        fortress(w);
        ASSERT_TRUE(frame());
        ASSERT_TRUE(frame());
        auto shots = calls_of(kFireBulletPlain);
        ASSERT_EQ(shots.size(), c.speeds.size()) << c.stage;
        for (size_t i = 0; i < shots.size(); ++i) {
            EXPECT_EQ(shots[i].d0, static_cast<uint32_t>(c.speeds[i]) << 16 | 0x10) << c.stage << "/" << i;
            EXPECT_EQ(shots[i].d1 & 0xFFFF, 60u);
            EXPECT_EQ(shots[i].d2, 0x33002280u);
        }
        EXPECT_EQ(ram8(task() + 32), 3) << "reloaded";
    }
}

// The destroyed picture in the rendered frame: layer 2 in its 16x16 mode
// with eight decoded tiles, 0-3 transparent and 4-7 solid, so that only the
// odd 16x16 tile numbers the fortress writes show; the cleared region of the
// init shows nothing.
TEST_F(LayerFortress, DestroyedPictureAppearsInTheRenderedLayer) {
    std::vector<uint8_t> tiles(8 * 64, 0);
    uint8_t solid[64];
    for (uint8_t& p : solid) p = 0x21;
    for (int t = 4; t < 8; ++t) video_reference::encode_tile(solid, tiles.data() + 64 * t);
    video_reference::install_layer_gfx(m, 2, tiles);
    m->layer_ctrl[2][1] = 0x2000;                              // 16x16 tiles
    const uint32_t colour_index = 0x4000 + 0x09 * 256 + 0x21;  // colour byte 0x89 & 0x3F
    m->palette_ram[colour_index] = 0x7C1F;
    m->palette_dirty = 1;
    auto count = [&] {
        video_render(m);
        const uint32_t* fb = video_framebuffer();
        uint32_t want = video_reference::argb_of(0x7C1F);
        int n = 0;
        for (int i = 0; i < 320 * 240; ++i) n += fb[i] == want ? 1 : 0;
        return n;
    };
    FortressWork w;
    w.pause = 0xFF;
    w.gun2_count = 0xFF;
    fortress(w, 0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(count(), 0) << "the init cleared the region";
    kill_now();
    ASSERT_TRUE(frame());
    int shown = count();
    EXPECT_EQ(shown, 96 * 256) << "the odd half of 16 x 12 cells of the destroyed picture";
    // The end position clears columns 19..10; columns 9..4 stay.
    set16(kPosition, 152);
    ASSERT_TRUE(frame());
    EXPECT_EQ(count(), 36 * 256);
}

}  // namespace
