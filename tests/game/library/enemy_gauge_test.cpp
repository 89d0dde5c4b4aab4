// The large-enemy gauge: opening and closing zooms, the slide word, the bar
// pieces and the phase blocks.
#include <vector>

#include "game/library/enemy_gauge.routines.h"
#include "game/library/palette_records.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;

constexpr uint32_t kGauge = game::ram_enemy_gauge;
constexpr uint32_t kList = 0x404000;
constexpr uint32_t kPieces = 0x033000;

class EnemyGauge : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        set32(game::ram_sprite_write_ptr, kList);
        // Piece p: base code 0x1000 + 0x20 p, two units, full code 0x1F00 + p.
        for (uint32_t p = 0; p < 15; ++p) {
            // The table holds one long pointer per piece, leading to a six-byte record of three
            // words: base code, units, full code.
            rom_long(game::rom_gauge_bar_pieces + 4 * p, kPieces + 6 * p);
            rom_words(kPieces + 6 * p,
                      {static_cast<uint16_t>(0x1000 + 0x20 * p), 2, static_cast<uint16_t>(0x1F00 + p)});
        }
        set16(kGauge, 0x8000);
        set32(kGauge + game::gauge::unit, 3);
        // Far more than the 90 that the bar can show, and not negative, so nothing asks the gauge
        // to close.
        set32(kGauge + game::gauge::value, 1000);
    }
    void frame() {
        // Rewinding the list pointer makes entries() and codes() cover this frame's sprites alone.
        set32(game::ram_sprite_write_ptr, kList);
        ASSERT_TRUE(run_routine(&game::enemy_gauge_update));
    }
    // A sprite entry takes 16 bytes, with the code word at 6 and the two zooms in the long at 8.
    uint32_t entries() const { return (ram32(game::ram_sprite_write_ptr) - kList) / 16; }
    std::vector<uint16_t> codes() const {
        std::vector<uint16_t> c;
        for (uint32_t i = 0; i < entries(); ++i) c.push_back(ram16(kList + 16 * i + 6));
        return c;
    }
    uint16_t zoom_a() const { return ram16(kGauge + game::gauge::zoom_a); }
    uint16_t zoom_b() const { return ram16(kGauge + game::gauge::zoom_b); }
    uint16_t slide() const { return ram16(game::ram_gauge_slide); }
    // High byte of the record's first word. Bit 0x80 marks the gauge active, 0x20 appears when
    // axis B is fully open and 0x10 when axis A is.
    uint8_t flags0() const { return ram8(kGauge); }
    uint8_t flags1() const { return ram8(kGauge + 1); }
};

// An axis opens in sixteen steps of 0x10. Both axes step in frame 16, so the 32 steps take 31
// frames, and the slide ends at 32 times the first frame's 0x20, which is 0x400.
TEST_F(EnemyGauge, OpensAxisBThenAxisAAndSlidesTheHud) {
    frame();
    EXPECT_EQ(zoom_b(), 0x10);
    EXPECT_EQ(zoom_a(), 0);
    EXPECT_EQ(slide(), 0x20);
    EXPECT_EQ(ram32(kList + 8), 0u) << "the first frame draws with the zooms before its step";
    for (int f = 2; f <= 16; ++f) frame();
    EXPECT_EQ(zoom_b(), 0x100);
    EXPECT_EQ(zoom_a(), 0x10) << "axis A starts in the frame axis B completes";
    EXPECT_EQ(flags0(), 0x80 | 0x20);
    for (int f = 17; f <= 30; ++f) frame();
    EXPECT_EQ(zoom_a(), 0xF0);
    EXPECT_EQ(flags0() & 0x10, 0);
    // Recording starts only here, so the first two return addresses belong to frame 31, the last
    // one drawn through the zoomed path.
    fixture::CallRecorder calls;
    frame();
    EXPECT_EQ(zoom_a(), 0x100);
    EXPECT_EQ(flags0(), 0x80 | 0x20 | 0x10);
    EXPECT_EQ(slide(), 0x400);
    ASSERT_GE(calls.returns().size(), 2u);
    EXPECT_EQ(calls.returns()[0], 0x00C6D4u) << "the bar";
    EXPECT_EQ(calls.returns()[1], 0x00C7D8u) << "zoomed while it opened";
    calls.clear();
    frame();
    // One call for the bar and one append for each of its fifteen pieces.
    ASSERT_EQ(calls.returns().size(), 16u);
    EXPECT_EQ(calls.returns()[1], 0x00C7C6u) << "open: 1:1 appender";
    EXPECT_EQ(slide(), 0x400);
    EXPECT_EQ(entries(), 15u);
    EXPECT_EQ(ram16(kList + 0), 0x48C0);
    EXPECT_EQ(ram16(kList + 2), 0x0000);
    EXPECT_EQ(ram16(kList + 16 * 14 + 2), 14 * 0x400);
    EXPECT_EQ(ram16(kList + 4), 0x0930);
}

TEST_F(EnemyGauge, ClosesAxisAThenAxisBOnceTheValueRunsOut) {
    // One frame more than opening takes, so that closing starts from a fully open gauge.
    for (int f = 0; f < 32; ++f) frame();
    ASSERT_EQ(slide(), 0x400);
    // This is -1 as a signed long. Zero would not do: the gauge closes on a negative value only,
    // and an empty bar stays open.
    set32(kGauge + game::gauge::value, 0xFFFFFFFF);
    int frames = 0;
    // The limit ends the loop if the closed bit never appears; the frame count below then fails
    // instead of the test hanging.
    while (!(flags0() & 0x40) && frames < 100) {
        frame();
        ++frames;
        if (frames == 16) {
            EXPECT_EQ(zoom_a(), 0);
            EXPECT_EQ(zoom_b(), 0x100);
        }
    }
    EXPECT_EQ(frames, 33) << "16 steps of axis A, its end, 15 of axis B, its end";
    EXPECT_EQ(flags1(), 0x80 | 0x20 | 0x10);
    EXPECT_EQ(zoom_a(), 0);
    EXPECT_EQ(zoom_b(), 0);
    EXPECT_EQ(slide(), 0);
    frame();
    EXPECT_EQ(slide(), 0) << "stays closed";
}

TEST_F(EnemyGauge, ANegativeValueOnTheFirstFrameNeverShows) {
    // The sign bit alone counts as negative. Forty frames are more than the 31 that opening needs,
    // so zooms still at 0 prove that it never started.
    set32(kGauge + game::gauge::value, 0x80000000);
    for (int f = 0; f < 40; ++f) frame();
    EXPECT_EQ(zoom_a(), 0);
    EXPECT_EQ(zoom_b(), 0);
    EXPECT_EQ(slide(), 0);
    EXPECT_EQ(flags0() & 0x10, 0);
    EXPECT_EQ(flags1() & 0x10, 0);
}

TEST_F(EnemyGauge, InactiveRecordDrawsNothing) {
    set16(kGauge, 0x0000);
    fixture::BusRecorder rec;
    frame();
    EXPECT_EQ(entries(), 0u);
    EXPECT_TRUE(writes_outside_stack(rec).empty());
}

// Piece 14 fills first, and a full piece takes 6 off the value. The piece where the value runs out
// shows base - (rest / 3 + 1): a value of 10 leaves 4 for piece 13, and 4 / 3 + 1 = 2. A value of
// 0 gives base - 1 on piece 14, while a negative value leaves the plain base code on all fifteen.
TEST_F(EnemyGauge, BarPiecesFillFromPieceFourteenDown) {
    auto base = [](uint32_t p) { return static_cast<uint16_t>(0x1000 + 0x20 * p); };
    auto full = [](uint32_t p) { return static_cast<uint16_t>(0x1F00 + p); };
    struct Case {
        const char* name;
        uint32_t value;
        std::vector<uint16_t> first_three;  // pieces 14, 13, 12
        uint16_t rest;                      // piece 11 down to 0 use base or full
        bool rest_full;
    };
    // Unit 3, two units a piece: 6 a piece, 90 for all fifteen.
    const Case cases[] = {
        {"empty", 0, {static_cast<uint16_t>(base(14) - 1), base(13), base(12)}, 0, false},
        {"exact total", 90, {full(14), full(13), full(12)}, 0, true},
        {"ten", 10, {full(14), static_cast<uint16_t>(base(13) - 2), base(12)}, 0, false},
        {"exhausted", 0xFFFFFFFF, {base(14), base(13), base(12)}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_machine();
        set32(kGauge + game::gauge::value, c.value);
        frame();
        std::vector<uint16_t> got = codes();
        ASSERT_EQ(got.size(), 15u);
        EXPECT_EQ(std::vector<uint16_t>(got.begin(), got.begin() + 3), c.first_three);
        // Entry i shows piece 14 - i, because the list is written from piece 14 downwards.
        for (uint32_t i = 3; i < 15; ++i) EXPECT_EQ(got[i], c.rest_full ? full(14 - i) : base(14 - i)) << i;
        EXPECT_EQ((flags1() & 0x80) != 0, c.value == 0xFFFFFFFF) << "closing asked for once negative";
    }
}

TEST_F(EnemyGauge, PhaseBlocksShowFullCurrentAndEmptyBlocks) {
    // Bit 0x04 swaps the fifteen-piece bar for phase blocks of three sprites each.
    set8(kGauge, 0x80 | 0x04);
    set32(kGauge + game::gauge::unit, 4);
    // Thirteen units exactly fill the current block's first piece. The second has 0 left and shows
    // 0xA2B8 - 1 = 0xA2B7. Around it stand two full blocks, from phases_full, and 3 - 2 = 1 empty
    // block.
    set32(kGauge + game::gauge::value, 13 * 4);
    set8(kGauge + game::gauge::phases_full, 2);
    set8(kGauge + game::gauge::phases_all, 3);
    frame();
    EXPECT_EQ(codes(), (std::vector<uint16_t>{0xA29A, 0xA2A8, 0xA2B9, 0xA29A, 0xA2A8, 0xA2B9, 0xA29A, 0xA2B7, 0xA2C5,
                                              0xA2A7, 0xA2B8, 0xA2C5}));
    EXPECT_EQ(ram16(kList + 16 * 11 + 2) - ram16(kList + 2), 11 * 0x400) << "one cell step apart";

    struct Case {
        uint32_t value;
        // The arithmetic is the bar's. 4 * 20 + 1 = 81 less 13 * 4 leaves 29 for the second piece,
        // and 29 / 4 + 1 = 8 comes off its code. 4 * 35 = 140 less 52 and 64 leaves 24 for the
        // third, so 7 comes off. A value of 0 differs from the bar: the first piece shows its
        // plain empty code.
        std::vector<uint16_t> current;
    };
    // A phase holds 13 + 16 + 12 units; unit 4.
    const Case cases[] = {
        {0, {0xA2A7, 0xA2B8, 0xA2C5}},
        {4 * 41, {0xA29A, 0xA2A8, 0xA2B9}},
        {4 * 20 + 1, {0xA29A, 0xA2B8 - 8, 0xA2C5}},
        {4 * 35, {0xA29A, 0xA2A8, 0xA2C5 - 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        fresh_machine();
        set8(kGauge, 0x80 | 0x04);
        set32(kGauge + game::gauge::unit, 4);
        set32(kGauge + game::gauge::value, c.value);
        set8(kGauge + game::gauge::phases_full, 0xFF);  // negative: no full blocks
        set8(kGauge + game::gauge::phases_all, 0xFF);
        frame();
        EXPECT_EQ(codes(), c.current) << "the current block only";
    }
}

}  // namespace
