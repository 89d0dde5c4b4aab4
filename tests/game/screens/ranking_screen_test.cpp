// The ranking page: its two tile backgrounds and the sprites of the five
// rows in column order, with the real sprite appenders and number printer.
#include <ostream>
#include <vector>

#include "game/screens/ranking_screen.routines.h"
#include "game/screens/score_records.h"
#include "game/system/attract.routines.h"
#include "runtime/kit.h"
#include "synthetic/ranking_tables.h"
#include "tests/support/fixture.h"

namespace {

using namespace game;

constexpr uint32_t kBackdrop = 0x0447A0;
constexpr uint32_t kDigitCodes = 0x04FE7C;

// The two zoom words are not kept here, since sprites() checks them itself. GoogleTest finds the
// friend PrintTo through the argument's type, so a failed comparison shows the fields in hex.
struct Sprite {
    uint16_t a, b, attr, code, size;
    bool operator==(const Sprite&) const = default;
    friend void PrintTo(const Sprite& s, std::ostream* os) {
        *os << std::hex << "{" << s.a << ", " << s.b << ", " << s.attr << ", " << s.code << ", " << s.size << "}";
    }
};

class RankingScreen : public fixture::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        synthetic::write_ranking(rom_image());
        for (uint8_t d = 0; d < 10; ++d) rom_byte(kDigitCodes + d, static_cast<uint8_t>(0x40 + d));
        backdrops = 0;
        // Takes the place of the backdrop routine; the rts lets the caller go on as after a real
        // call. The check inside fixes the order, as it fails once a sprite is in the list.
        stand_in(kBackdrop, [this] {
            EXPECT_EQ(sprites().size(), 0u) << "the backdrop comes first";
            ++backdrops;
            k68::rts();
        });
        set32(ram_sprite_write_ptr, 0x400000);
        // Three words for each row. Row 2 starts with the tag 0x00FF and has 0 as its third
        // letter.
        const uint16_t names[15] = {0x0091, 0x0092, 0x0093, 0x00FF, 0x00A0, 0x0000, 0x0094, 0x0095,
                                    0x0096, 0x0097, 0x0098, 0x0099, 0x009A, 0x009B, 0x009C};
        for (uint32_t k = 0; k < 15; ++k) set16(ram_ranking_names + 2 * k, names[k]);
        // The scores are BCD with 8, 5, 3, 2 and 1 digits to print, 19 in all; a score of 0 still
        // prints one digit.
        set_longs(ram_ranking_scores, {0x99999999, 0x00012000, 0x00000305, 0x00000010, 0x00000000});
        set_words(ram_ranking_stages, {0xAE0A, 0xAE08, 0xAE06, 0xAE04, 0xAE02});
        set_words(ram_ranking_tags, {0x0088, 0x00A1, 0x008A, 0x008B, 0x00A2});
        set_words(ram_ranking_ships, {0, 1, 2, 3, 5});  // rows 4 and 5 are player 2's
    }
    // Walks the 16-byte entries up to the write pointer and requires each to be unscaled, 0x0100
    // on both axes.
    std::vector<Sprite> sprites() const {
        std::vector<Sprite> out;
        for (uint32_t at = 0x400000; at < ram32(ram_sprite_write_ptr); at += 16) {
            out.push_back({ram16(at), ram16(at + 2), ram16(at + 4), ram16(at + 6), ram16(at + 12)});
            EXPECT_EQ(ram32(at + 8), 0x01000100u);
        }
        return out;
    }
    int backdrops = 0;
};

// Tile numbers run down a column of 15 rows, 0x80 bytes apart, and each next column lies 4 bytes
// to the left. The last of the 300 tiles is thus 19 * 15 + 14 = 299 above the first, and the long
// to the right of the first column stays 0.
TEST_F(RankingScreen, SetUpFillsBothBackgroundsThenDrawsTheFirstFrame) {
    ASSERT_TRUE(run_routine(&game::ranking_screen_setup));
    EXPECT_EQ(ram32(0x50004C), 0x1E003258u);
    EXPECT_EQ(ram32(0x70004C), 0x5E001B2Cu);
    EXPECT_EQ(ram32(0x70004C - 4 * 19 + 0x80 * 14), 0x5E001B2Cu + 19 * 15 + 14) << "20 columns of 15";
    EXPECT_EQ(ram32(0x70004C + 4), 0u);
    EXPECT_EQ(backdrops, 1);
    EXPECT_FALSE(sprites().empty());
}

// The expected list is built in drawing order, one column for all five rows and then the next, and
// compared as a whole, so a missing, extra or swapped sprite fails.
TEST_F(RankingScreen, DrawsNamesStagesScoresTagsAndShipsRowByRow) {
    ASSERT_TRUE(run_routine(&game::ranking_screen_draw));
    EXPECT_EQ(backdrops, 1);
    const std::vector<Sprite> all = sprites();
    // The spacing is uneven, 0x0C80 between the first two rows and 0x0C00 after that, so the
    // positions are listed instead of computed.
    const uint16_t text_rows[5] = {0x3800, 0x2B80, 0x1F80, 0x1380, 0x0780};
    std::vector<Sprite> want;
    for (uint32_t r = 0; r < 5; ++r)
        for (uint32_t k = 0; k < 3; ++k)
            want.push_back({text_rows[r], static_cast<uint16_t>(0x1A40 + 0x200 * k), 0x0130,
                            ram16(ram_ranking_names + 6 * r + 2 * k), 0x0101});
    // The stage sprites sit 0x0400 above the text position in the first row but 0x0340 in the
    // others.
    const uint16_t stage_rows[5] = {0x3C00, 0x2EC0, 0x22C0, 0x16C0, 0x0AC0};
    for (uint32_t r = 0; r < 5; ++r)
        want.push_back({stage_rows[r], 0x2D00, 0x3030, ram16(ram_ranking_stages + 2 * r), 0x0102});
    // Scores right-aligned at 0x3100, no leading zeros, digit code + 0x58.
    const std::vector<std::vector<uint8_t>> digits = {
        {9, 9, 9, 9, 9, 9, 9, 9}, {0, 0, 0, 2, 1}, {5, 0, 3}, {0, 1}, {0}};
    // Digits come out last one first, each 0x0200 lower than the one before: 305 gives 5 at
    // 0x3100, 0 at 0x2F00 and 3 at 0x2D00.
    for (uint32_t r = 0; r < 5; ++r)
        for (uint32_t k = 0; k < digits[r].size(); ++k)
            want.push_back({text_rows[r], static_cast<uint16_t>(0x3100 - 0x200 * k), 0x0130,
                            static_cast<uint16_t>(0x40 + digits[r][k] + 0x58), 0x0101});
    for (uint32_t r = 0; r < 5; ++r)
        want.push_back({text_rows[r], 0x3300, 0x0130, ram16(ram_ranking_tags + 2 * r), 0x0101});
    const uint16_t ship_rows[5] = {0x3900, 0x2C00, 0x2000, 0x1400, 0x0800};
    const uint16_t ships[5] = {0, 1, 2, 3, 5};
    // The ROM table has two words for each ship, attribute and then code: ship 5 is read at
    // 0x050768 and 0x05076A.
    for (uint32_t r = 0; r < 5; ++r)
        want.push_back({ship_rows[r], 0x0F40, ram16(0x050754 + 4 * ships[r]), ram16(0x050756 + 4 * ships[r]), 0x0202});
    EXPECT_EQ(all, want);
}

TEST_F(RankingScreen, WaitingRowsShowTheirTagAndPlayerTwoRowsTheirOwnShipSprite) {
    ASSERT_TRUE(run_routine(&game::ranking_screen_draw));
    const std::vector<Sprite> all = sprites();
    // The letters come first in the list, three a row, so index 3 is row 2's first letter and
    // index 5 its third.
    ASSERT_GE(all.size(), 15u);
    EXPECT_EQ(all[3].code, 0x00FF) << "row 2 still waits for player 1's name";
    EXPECT_EQ(all[5].code, 0) << "a blank letter draws code 0";
    // Ship value 5 (player 2's third ship) reads the sixth table entry,
    // which lies inside the table: it ends right at the credit prompt.
    const Sprite last = all.back();
    EXPECT_EQ(last.attr, 0x0230);
    EXPECT_EQ(last.code, 0x0E08);
    EXPECT_EQ(rom_ranking_ship_sprites + 4 * ranking::ship_sprite_entries, 0x05076Cu);
}

// The attract sequence's ranking mode sets the page up on its first frame
// and rebuilds every row's sprites on every frame. The set-up runs on into
// the drawing and the mode draws once more, so the first frame holds every
// sprite twice, as in the game.
TEST_F(RankingScreen, ModeHandlerSetsUpOnceAndRedrawsEveryFrame) {
    for (uint32_t a : {0x04F650u, 0x045AD8u, 0x0040E0u}) stand_in(a, [] { k68::rts(); });
    stand_in(kBackdrop, [this] {
        ++backdrops;
        k68::rts();
    });
    constexpr uint32_t kModeRecord = 0x100EC2;
    std::vector<size_t> drawn;
    std::vector<uint32_t> filled;
    for (int f = 0; f < 4; ++f) {
        set32(ram_sprite_write_ptr, 0x400000);
        // Cleared before each call, so the tile is there afterwards only if the set-up ran on that
        // frame.
        set32(0x50004C, 0);
        m68k_regs.a[5] = kModeRecord;
        ASSERT_TRUE(run_routine(&game::mode_ranking_screen));
        drawn.push_back(sprites().size());
        filled.push_back(ram32(0x50004C));
    }
    EXPECT_EQ(drawn, (std::vector<size_t>{98, 49, 49, 49})) << "15 letters, 5 stages, 19 digits, 5 tags, 5 ships";
    EXPECT_EQ(filled, (std::vector<uint32_t>{0x1E003258, 0, 0, 0}));
    // Two calls on the first frame and one on each of the other three.
    EXPECT_EQ(backdrops, 5);
    EXPECT_EQ(ram16(kModeRecord + 2), 4);
}

}  // namespace
