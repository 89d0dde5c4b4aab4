// The players' status display: power gauges, status icon and counter, the
// icon rows and the shot-stock bars, as sprites in the main list.
#include <algorithm>
#include <vector>

#include "game/library/palette_records.h"
#include "game/library/pool_records.h"
#include "game/library/status_display.routines.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;

constexpr uint32_t kList = 0x404000;
// Two codes unlike the others expected here, so count_code() can pick out the icons.
constexpr uint16_t kLivesCode = 0x5555;
constexpr uint16_t kStatusCode = 0x6666;
constexpr uint16_t kOffset = 0x0010;  // ram_gauge_cycle

struct Sprite {
    uint16_t x, y, attr, code, size;
};

// The arguments of one call to the number printer: D0 as a whole, then the low words of D1, D2, D3
// and D6.
struct DigitsCall {
    uint32_t d0;
    uint16_t x, y, attr, font;
};
std::vector<DigitsCall> digit_calls;

class StatusDisplay : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        digit_calls.clear();
        set32(game::ram_sprite_write_ptr, kList);
        set16(game::ram_cycle_lives, kLivesCode);
        set16(game::ram_cycle_status, kStatusCode);
        set16(game::ram_gauge_cycle, kOffset);
        // The two HUD words and the slide differ, so a position built from the wrong one misses
        // its expected value.
        set16(game::ram_hud_x, 0x0100);
        set16(game::ram_hud_y, 0x0040);
        set16(game::ram_gauge_slide, 0x0200);
        set16(game::ram_pool_level, 0x10);
        // These hold pointers: the shot counts themselves are the words at 0x102600 and 0x102602.
        set32(game::ram_shot_count_p1, 0x102600);
        set32(game::ram_shot_count_p2, 0x102602);
        // bin_to_bcd and draw_bcd_right belong to the number printers.
        stand_in(0x04FDDE, [] {
            uint32_t v = m68k_regs.d[0] & 0xFFFF, bcd = 0;
            // Each decimal digit goes into the next four bits, so 100 becomes 0x100. A word has at
            // most five digits and fits the long.
            for (int shift = 0; v != 0; shift += 4, v /= 10) bcd |= (v % 10) << shift;
            m68k_regs.d[2] = bcd;
            k68::rts();
        });
        // Records the call and draws nothing, so digits never add to the sprite counts below.
        stand_in(0x04FE46, [] {
            const auto& d = m68k_regs.d;
            digit_calls.push_back({d[0], static_cast<uint16_t>(d[1]), static_cast<uint16_t>(d[2]),
                                   static_cast<uint16_t>(d[3]), static_cast<uint16_t>(d[6])});
            k68::rts();
        });
    }
    std::vector<Sprite> draw() {
        // Rewinding the pointer lets a test draw twice on one machine and see only the second
        // result.
        set32(game::ram_sprite_write_ptr, kList);
        EXPECT_TRUE(run_routine(&game::player_status_draw));
        std::vector<Sprite> out;
        for (uint32_t e = kList; e < ram32(game::ram_sprite_write_ptr); e += 16) {
            out.push_back({ram16(e), ram16(e + 2), ram16(e + 4), ram16(e + 6), ram16(e + 12)});
        }
        return out;
    }
    static size_t count_code(const std::vector<Sprite>& s, uint16_t code) {
        return static_cast<size_t>(std::count_if(s.begin(), s.end(), [&](const Sprite& e) { return e.code == code; }));
    }
};

TEST_F(StatusDisplay, PowerGaugeCellsFillEightHundredEach) {
    const uint16_t full = 0x03FB + kOffset, empty = 0x043B;
    struct Case {
        uint16_t meter;
        std::vector<uint16_t> cells;
    };
    // A cell covers 800, and its code drops by one for every 50: 49 gives 0x040A, 50 gives 0x0409,
    // 799 gives 0x03FB, the full code. So 1650 is two full cells and 50 over. 0xFFFB counts as
    // negative and shows empty; values over 4000 stay full.
    const Case cases[] = {
        {4000, {full, full, full, full, full}},
        {4001, {full, full, full, full, full}},
        {800, {full, empty, empty, empty, empty}},
        {799, {full, empty, empty, empty, empty}},
        {50, {0x0409 + kOffset, empty, empty, empty, empty}},
        {49, {0x040A + kOffset, empty, empty, empty, empty}},
        {1650, {full, full, 0x0409 + kOffset, empty, empty}},
        {0, {empty, empty, empty, empty, empty}},
        {0xFFFB, {empty, empty, empty, empty, empty}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meter);
        fresh_machine();
        set8(game::ram_play_flags, 0x04);  // P1 without lives: the gauge only
        set16(game::ram_meter_p1, c.meter);
        std::vector<Sprite> s = draw();
        ASSERT_EQ(s.size(), 5u + 3u) << "gauge and the three bar sprites";
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(s[i].code, c.cells[i]) << "cell " << i;
            // The cast wraps the negative sum to 0xFEC0, the form in which the word is stored.
            EXPECT_EQ(s[i].x, static_cast<uint16_t>(-0x40 - 0x100));
            EXPECT_EQ(s[i].y, 0x0A00 + 0x400 * i);
            EXPECT_EQ(s[i].attr, 0x0930);
        }
    }
    fresh_machine();
    // Bit 3 selects P2's gauge as bit 2 does P1's.
    set8(game::ram_play_flags, 0x08);
    set16(game::ram_meter_p2, 800);
    std::vector<Sprite> s = draw();
    ASSERT_EQ(s.size(), 8u);
    EXPECT_EQ(s[0].code, full);
    EXPECT_EQ(s[0].attr, 0x0934);
    EXPECT_EQ(s[0].y, 0x2E00);
    EXPECT_EQ(s[4].y, 0x2E00 - 4 * 0x400) << "P2's cells run the other way";
}

TEST_F(StatusDisplay, CounterSitsRightAlignedBesideTheIcon) {
    struct Case {
        uint16_t value;
        uint32_t bcd;
        uint16_t dy;
    };
    // The offset grows by 0x200 a digit to keep the right edge in place, but stops at three
    // digits: 65535 gets the same 0x900 as 100.
    const Case cases[] = {{5, 0x5, 0x500}, {10, 0x10, 0x700}, {100, 0x100, 0x900}, {65535, 0x65535, 0x900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Expecting exactly one recorded call in every case relies on this also emptying
        // digit_calls.
        fresh_machine();
        set16(game::ram_lives_p1, 1);
        set16(game::ram_bonus_counter_p1, c.value);
        std::vector<Sprite> s = draw();
        ASSERT_EQ(digit_calls.size(), 1u);
        const uint16_t y = 0x0080 - 0x40;
        EXPECT_EQ(digit_calls[0].d0, c.bcd);
        EXPECT_EQ(digit_calls[0].y, y + c.dy);
        EXPECT_EQ(digit_calls[0].x, 0x4480 - 0x200);
        EXPECT_EQ(digit_calls[0].attr, 0x0130);
        EXPECT_EQ(digit_calls[0].font, 0x0058);
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s[0].code, kStatusCode);
        EXPECT_EQ(s[0].x, 0x4480 - 0x200);
        EXPECT_EQ(s[0].y, y);
        EXPECT_EQ(s[0].attr, 0x1830);
    }
}

TEST_F(StatusDisplay, RunningBonusMeterBlinksIconAndCounter) {
    set16(game::ram_lives_p2, 1);
    // P2's word follows P1's. Any running value should do; the blink phase comes from the frame
    // counter.
    set16(game::ram_player_gauge + 2, 7);
    for (uint16_t counter : {0x0000, 0x0002}) {
        set16(game::ram_frame_counter, counter);
        // Both phases run on the same machine, so the calls of the first must be dropped by hand.
        digit_calls.clear();
        std::vector<Sprite> s = draw();
        bool lit = counter == 0;
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s[0].attr, lit ? 0x1D30 : 0x1830);
        EXPECT_EQ(s[0].y, 0x2F80 + 0x40) << "P2 adds the HUD's axis-B slide";
        ASSERT_EQ(digit_calls.size(), 1u);
        EXPECT_EQ(digit_calls[0].attr, lit ? 0x3F30 : 0x0130);
    }
}

TEST_F(StatusDisplay, IconRowShowsLivesThenStock) {
    struct Case {
        uint16_t lives, stock;
        bool second_presence;
        size_t lives_icons, stock_icons;
    };
    // The row holds seven icons. Lives fill it first, one fewer when the second presence is set;
    // stock then extends it to min(stock, 7) places. With 2 lives, stock 5 and the presence: 1
    // life icon, 4 stock icons. Stock 2 beside 3 lives adds none, and 0xFFFF is a large count, not
    // a negative one.
    const Case cases[] = {
        {9, 3, false, 7, 0}, {2, 5, true, 1, 4},  {1, 3, true, 0, 3},
        {9, 9, true, 7, 0},  {3, 2, false, 3, 0}, {3, 0xFFFF, false, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lives << " lives, stock " << c.stock);
        fresh_machine();
        set16(game::ram_lives_p1, c.lives);
        set16(game::ram_stock_p1, c.stock);
        if (c.second_presence) set8(game::ram_player1, 0x01);
        std::vector<Sprite> s = draw();
        EXPECT_EQ(count_code(s, kLivesCode), c.lives_icons);
        EXPECT_EQ(count_code(s, 0x9732), c.stock_icons);
        // The row starts at (0x48C0 - slide, 0x00C0 - HUD Y) and steps 0x400.
        auto first = std::find_if(s.begin(), s.end(), [](const Sprite& e) { return e.x == 0x48C0 - 0x200; });
        ASSERT_NE(first, s.end());
        EXPECT_EQ(first->y, 0x00C0 - 0x40);
        size_t n = c.lives_icons + c.stock_icons;
        for (size_t i = 0; i < n; ++i) EXPECT_EQ(first[static_cast<ptrdiff_t>(i)].y, 0x00C0 - 0x40 + 0x400 * i);
    }
}

TEST_F(StatusDisplay, DemoHidesOnlyPlayerTwosIconRow) {
    set16(game::ram_lives_p1, 2);
    set16(game::ram_lives_p2, 2);
    set8(game::ram_game_flags_low, 0x80);
    std::vector<Sprite> s = draw();
    // These two are P1's; clearing the flag below brings in P2's two.
    EXPECT_EQ(count_code(s, kLivesCode), 2u);
    EXPECT_EQ(count_code(s, kStatusCode), 2u) << "both status icons";
    set8(game::ram_game_flags_low, 0x00);
    s = draw();
    EXPECT_EQ(count_code(s, kLivesCode), 4u);
    // P1's row of two ends far below 0x3000 in y, while P2's icons lie at 0x37C0 and 0x33C0, so
    // the limit separates them.
    auto p2 = std::find_if(s.begin(), s.end(), [](const Sprite& e) { return e.code == kLivesCode && e.y > 0x3000; });
    ASSERT_NE(p2, s.end());
    EXPECT_EQ(p2->y, 0x3780 + 0x40);
    EXPECT_EQ(p2[1].y, 0x3780 + 0x40 - 0x400) << "P2's row runs the other way";
}

TEST_F(StatusDisplay, ShotStockBarsCountTheRecordsInUse) {
    struct Case {
        const char* name;
        uint16_t lives, count, pool_level;
        int in_use;
        uint16_t code;
    };
    // Each shot is worth three codes. Level 0 caps the stock at nine, 27 codes, and three in use
    // give 9 back. With none in use the base is 0x960D instead of 0x95AD. Uncapped, 39 is three
    // times 13, one more than the count word.
    const Case cases[] = {
        {"three of nine", 1, 12, 0, 3, 0x95AD - 27 + 9},
        {"none of nine", 1, 12, 0, 0, 0x960D - 27},
        {"uncapped", 1, 12, 0x10, 0, 0x960D - 39},
        {"no lives", 0, 12, 0, 3, 0x95AD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_machine();
        set16(game::ram_lives_p1, c.lives);
        set16(game::ram_pool_level, c.pool_level);
        set16(0x102600, c.count);
        // Records are 48 bytes and P1's count takes every other one, so three in use lie at
        // offsets 0, 96 and 192.
        for (int i = 0; i < c.in_use; ++i) set16(game::ram_shots_b1 + 48 * static_cast<uint32_t>(2 * i), 0x8000);
        std::vector<Sprite> s = draw();
        // Without three sprites the unsigned subtractions below would wrap.
        ASSERT_GE(s.size(), 3u);
        // The bars come last in the list, so they are indexed from the end; a player with lives
        // puts other sprites before them.
        const Sprite& head = s[s.size() - 3];
        const Sprite& p1 = s[s.size() - 2];
        const Sprite& p2 = s[s.size() - 1];
        EXPECT_EQ(head.code, 0x03D4);
        EXPECT_EQ(head.size, 0x010B);
        EXPECT_EQ(head.y, 0x0800);
        EXPECT_EQ(p1.code, c.code);
        EXPECT_EQ(p1.size, 0x0103);
        EXPECT_EQ(p1.x, static_cast<uint16_t>(-0x40 - 0x100));
        EXPECT_EQ(p1.y, 0x0000);
        EXPECT_EQ(p2.code, 0x95DD) << "P2 has no lives: the fixed code";
        EXPECT_EQ(p2.y, 0x3000);
    }
}

TEST_F(StatusDisplay, PlayerWithoutLivesShowsNeitherStatusNorGauge) {
    // SetUp gives neither player lives nor a gauge flag, so this is the smallest display.
    std::vector<Sprite> s = draw();
    EXPECT_EQ(s.size(), 3u) << "only the shot-stock bars";
    EXPECT_TRUE(digit_calls.empty());
}

}  // namespace
