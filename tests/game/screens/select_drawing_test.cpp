// The player-select screen's drawing: the choice pictures on the tile
// layers, the window, label, confirm and panel sprites of each choice, and
// the whole frame's counters, unchosen choices, absent-player prompts and
// countdown digits.
#include <gtest/gtest.h>

#include <vector>

#include "game/library/records.h"
#include "game/screens/select_drawing.routines.h"
#include "synthetic/player_tables.h"
#include "synthetic/select_drawing_tables.h"
#include "tests/support/fixture.h"

namespace {

constexpr uint32_t kState = 0x10C2BC;
constexpr uint32_t kList = 0x404000;
constexpr uint32_t kCredits = 0x101226;

struct Sprite {
    uint16_t a, b, attr, code, size;
    uint16_t zoom_a = 0x0100, zoom_b = 0x0100;
    bool operator==(const Sprite&) const = default;
};
void PrintTo(const Sprite& s, std::ostream* os) {
    *os << std::hex << "{a " << s.a << " b " << s.b << " attr " << s.attr << " code " << s.code << " size " << s.size
        << " zoom " << s.zoom_a << ":" << s.zoom_b << "}";
}

uint16_t w16(int v) { return static_cast<uint16_t>(v); }
// The shift the zoomed appender adds along an axis of `tiles` tiles.
int zoom_shift(int tiles, int zoom) { return tiles * (0x200 - 2 * zoom); }

// ROM values of the synthetic tables, by choice.
const uint16_t kLabelCodes[3] = {0x10C0, 0x10C8, 0x10D0};
const uint16_t kWindowA[3] = {0x1000, 0x1040, 0x1080};
const uint16_t kWindowB[3] = {0x1000, 0x1040, 0x1080};
const uint16_t kDigits[10] = {0x125C, 0x1266, 0x1270, 0x127A, 0x1284, 0x128E, 0x1298, 0x12A2, 0x12AC, 0x12B6};

class SelectDrawing : public fixture::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        synthetic::write_select_drawing(rom_image());
        synthetic::write_zoom_slots(rom_image());
        set32(game::ram_sprite_write_ptr, kList);
        m68k_regs.a[6] = kState;
    }
    std::vector<Sprite> sprites() const {
        std::vector<Sprite> out;
        for (uint32_t e = kList; e < ram32(game::ram_sprite_write_ptr); e += 16)
            out.push_back(
                {ram16(e), ram16(e + 2), ram16(e + 4), ram16(e + 6), ram16(e + 12), ram16(e + 8), ram16(e + 10)});
        return out;
    }
    std::vector<Sprite> at_a(uint16_t a) const {
        std::vector<Sprite> out;
        for (const Sprite& s : sprites())
            if (s.a == a) out.push_back(s);
        return out;
    }
    std::vector<uint16_t> codes_at_a(uint16_t a) const {
        std::vector<uint16_t> out;
        for (const Sprite& s : at_a(a)) out.push_back(s.code);
        return out;
    }
};

// ---- Choice pictures ---------------------------------------------------------

// Each choice fills its block from its own table entry; the layer-1 picture
// takes the entry of the current display variant.
TEST_F(SelectDrawing, ChoicePicturesOfEachChoice) {
    struct Case {
        GameRoutine routine;
        uint32_t cursor;
        uint32_t at;
        uint32_t table;
        int columns, entries;
        bool by_variant;
    };
    const Case cases[] = {
        {&game::select_choice_tiles_p1, 48, 0x700048, 0x043BB2, 10, 8, false},
        {&game::select_choice_tiles_p2, 52, 0x700448, 0x043BBE, 10, 8, false},
        {&game::select_choice_art_p1, 48, 0x60089C, 0x043C16, 7, 7, true},
        {&game::select_choice_art_p2, 52, 0x600C1C, 0x043C2E, 7, 7, true},
    };
    for (const Case& c : cases) {
        for (uint16_t choice = 0; choice < 3; ++choice) {
            for (uint16_t variant : {0, 1}) {
                SCOPED_TRACE(testing::Message() << std::hex << c.at << " choice " << choice << " variant " << variant);
                fresh_machine();
                set16(kState + c.cursor, choice);
                set16(kState + 2, variant);
                ASSERT_TRUE(run_routine(c.routine));
                const uint32_t table = c.table + (c.by_variant && variant ? 12 : 0);
                const uint32_t first = m->rom[table + 4 * choice] << 24 | m->rom[table + 4 * choice + 1] << 16 |
                                       m->rom[table + 4 * choice + 2] << 8 | m->rom[table + 4 * choice + 3];
                EXPECT_EQ(ram32(c.at), first);
                EXPECT_EQ(ram32(c.at + 0x80), first + 1);
                EXPECT_EQ(ram32(c.at - 4), first + static_cast<uint32_t>(c.entries));
                const uint32_t last = c.at - 4 * (c.columns - 1) + 0x80 * (c.entries - 1);
                EXPECT_EQ(ram32(last), first + static_cast<uint32_t>(c.columns * c.entries - 1));
                EXPECT_EQ(ram32(last - 4), 0u);
                EXPECT_EQ(ram32(last + 0x80), 0u);
            }
        }
    }
}

// ---- Sprites of a choice -------------------------------------------------------

TEST_F(SelectDrawing, ChoiceWindowOfEachChoiceAndVariant) {
    for (uint16_t variant : {0, 1}) {
        for (uint16_t choice = 0; choice < 3; ++choice) {
            SCOPED_TRACE(testing::Message() << "variant " << variant << " choice " << choice);
            fresh_machine();
            set16(kState + 2, variant);
            set16(kState + 6, 0x0C);
            set8(kState + 11, 0x06);
            set16(kState + 182, 0x0140);
            m68k_regs.d[2] = 0x2BC02C00;
            m68k_regs.d[7] = 2u * choice;
            ASSERT_TRUE(run_routine(&game::select_choice_window));
            std::vector<Sprite> s = sprites();
            ASSERT_EQ(s.size(), 2u);
            EXPECT_EQ(s[0], (Sprite{w16(variant ? 0x0A00 : 0x1600), 0x2C00 - 0x0140, 0x1630,
                                    w16((variant ? kWindowB : kWindowA)[choice] + 0x0C), 0x0202}));
            EXPECT_EQ(s[1], (Sprite{w16(variant ? 0x0380 : 0x0F80), 0x2BC0 - 0x0140, 0x3430,
                                    w16((variant ? 0x0A74 : 0x0A60) + 6), 0x0202}));
        }
    }
}

TEST_F(SelectDrawing, ChoiceLabelOfEachChoice) {
    for (int player = 0; player < 2; ++player) {
        for (uint16_t choice = 0; choice < 3; ++choice) {
            SCOPED_TRACE(testing::Message() << "player " << player << " choice " << choice);
            fresh_machine();
            set16(kState + (player ? 52 : 48), choice);
            set16(kState + (player ? 48 : 52), 3 - choice);  // the other cursor is not read
            set16(kState + 182, 0x7000);
            set16(kState + 184, 0x0100);
            ASSERT_TRUE(run_routine(player ? &game::select_choice_label_p2 : &game::select_choice_label_p1));
            std::vector<Sprite> s = sprites();
            ASSERT_EQ(s.size(), 1u);
            EXPECT_EQ(s[0],
                      (Sprite{0x2400, w16((player ? 0x2A00 : 0x0200) - 0x0100), 0x3420, kLabelCodes[choice], 0x0204}));
        }
    }
}

// The confirm sprites and panels grow with the confirm zoom z, placed by
// k = 64 - z / 4; nothing is drawn at z = 0. Player 2's panel stands at
// axis B 0x1E00 once fully grown.
TEST_F(SelectDrawing, ConfirmSpritesAndPanelsGrowWithTheZoom) {
    struct Case {
        GameRoutine routine;
        bool player2;
        uint16_t code, attr, size;
        int tiles_a, tiles_b;
        bool panel;
    };
    const Case cases[] = {
        {&game::select_confirm_sprite_p1, false, 0x0EEE, 0x3430, 0x0607, 6, 7, false},
        {&game::select_confirm_sprite_p2, true, 0x0F18, 0x3430, 0x0607, 6, 7, false},
        {&game::select_confirm_panel_p1, false, 0x0E70, 0x0220, 0x0907, 9, 7, true},
        {&game::select_confirm_panel_p2, true, 0x0EAF, 0x0220, 0x0907, 9, 7, true},
    };
    for (const Case& c : cases) {
        for (int z : {0, 8, 0x84, 0xF8, 0x100}) {
            SCOPED_TRACE(testing::Message() << std::hex << c.code << " z " << z);
            fresh_machine();
            set16(kState + (c.player2 ? 20 : 18), w16(z));
            set16(kState + (c.player2 ? 18 : 20), 0x40);  // the other player's zoom is not read
            set16(kState + 182, 0x0020);
            set16(kState + 184, 0x0060);
            ASSERT_TRUE(run_routine(c.routine));
            std::vector<Sprite> s = sprites();
            if (z == 0) {
                EXPECT_TRUE(s.empty());
                continue;
            }
            ASSERT_EQ(s.size(), 1u);
            const int k = 64 - z / 4;
            int b;
            if (c.panel) b = c.player2 ? (z == 0x100 ? 0x1E00 : 0x1E40 - 56 * k) : 0x0200 + 56 * k;
            else b = c.player2 ? 0x1E40 - 56 * k : 0x01C0 + 56 * k;
            b -= c.panel ? 0x0060 : 0x0020;
            const int a = c.panel ? 0x2580 - 72 * k : 0x0580 + 48 * k;
            EXPECT_EQ(s[0], (Sprite{w16(a + zoom_shift(c.tiles_a, z)), w16(b + zoom_shift(c.tiles_b, z)), c.attr,
                                    c.code, c.size, w16(z), w16(z)}));
        }
    }
}

// The panel: its first and last sprites by the choice and the animation
// frame; while squashed, the small zoomed sprite every frame and the large
// one on frames with the parity set, both placed by the squash.
TEST_F(SelectDrawing, PlayerPanelOfEachChoice) {
    const uint16_t first_y[3] = {0x0200, 0x1600, 0x2A00}, first_code[3] = {0x10E0, 0x1100, 0x1120};
    const uint16_t squash_y[3] = {0x0600, 0x1A00, 0x2E00}, squash_code[3] = {0x1140, 0x1140, 0x1140};
    const uint16_t small_x[3] = {0x2C00, 0x2C00, 0x2C00}, small_code[3] = {0x1220, 0x1228, 0x1230};
    const uint16_t last_y[2][3] = {{0x0600, 0x1A00, 0x2E00}, {0x0600, 0x1A00, 0x2E00}};
    for (int player = 0; player < 2; ++player) {
        for (uint16_t choice = 0; choice < 3; ++choice) {
            for (int squash : {0, 0x100, 0x48}) {
                for (uint16_t parity : {0, 1}) {
                    SCOPED_TRACE(testing::Message() << "player " << player << " choice " << choice << " squash "
                                                    << squash << " parity " << parity);
                    fresh_machine();
                    const uint16_t attr = player ? 0x1430 : 0x1530;
                    set16(kState + 148 + 2 * player, 3);  // animation frame
                    set16(kState + 148 + 2 * (1 - player), 1);
                    set8(kState + 152 + 2 * player, 0x2A);  // panel frame offset
                    set16(kState + 182, 0x0010);
                    set16(game::ram_frame_parity, parity);
                    m68k_regs.d[0] = static_cast<uint32_t>(player);
                    m68k_regs.d[7] = 2u * choice;
                    m68k_regs.d[3] = 0x34300000u | attr;
                    m68k_regs.d[6] = static_cast<uint32_t>(squash) << 16 | 0x0100;
                    m68k_regs.a[1] = kState + 2 * static_cast<uint32_t>(player);
                    ASSERT_TRUE(run_routine(&game::select_player_panel));
                    std::vector<Sprite> want;
                    want.push_back(
                        {0x1EC0, w16(first_y[choice] - 0x10), attr, w16(first_code[choice] + 8 * 3), 0x0204});
                    if (squash != 0) {
                        const int offset = 4 * (0x200 - 2 * squash);
                        if (parity) {
                            const int a = 0x1E80 - (64 - squash / 4) * 10 - offset + zoom_shift(7, squash);
                            want.push_back({w16(a), w16(squash_y[choice] - 0x10), attr, w16(squash_code[choice] + 0x2A),
                                            0x0702, w16(squash), 0x0100});
                        }
                        want.push_back({w16(small_x[choice] - offset + zoom_shift(4, squash)),
                                        w16(squash_y[choice] - 0x10), 0x3430, small_code[choice], 0x0402, w16(squash),
                                        0x0100});
                    }
                    want.push_back({0x2100, w16(last_y[player][choice] - 0x10), attr,
                                    w16((player ? 0x086F : 0x0865) + 2 * 3), 0x0102});
                    EXPECT_EQ(sprites(), want);
                }
            }
        }
    }
}

// ---- The whole frame -----------------------------------------------------------

// The variant countdown, the window animation and the label frames.
TEST_F(SelectDrawing, FrameCountersAdvance) {
    struct Case {
        uint16_t variant, count, step, timer;
        uint8_t demo;
        uint16_t variant_after, count_after, step_after, timer_after;
    };
    const Case cases[] = {
        {0, 5, 0x1C, 0, 0, 0, 4, 0x00, 2},    // variant A: step wraps below 0x20, timer reloads with 2
        {0, 5, 0x08, 1, 0, 0, 4, 0x08, 0},    // timer still running
        {1, 5, 0x3C, 0, 0, 1, 4, 0x00, 1},    // variant B: below 0x40, reload 1
        {1, 5, 0x1C, 0, 0, 1, 4, 0x20, 1},    //
        {0, 1, 0x14, 2, 0, 1, 0, 0x04, 1},    // countdown reaches 0: variant B, step and timer cleared
        {1, 1, 0x14, 2, 0, 0, 0, 0x04, 2},    // and back to A
        {1, 0, 0x14, 2, 0, 1, 120, 0x14, 1},  // countdown was 0: reloaded with 120
        {0, 1, 0x14, 2, 1, 0, 1, 0x14, 1},    // demonstration started: no countdown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.variant << " " << c.count << " " << c.step << " " << c.timer);
        fresh_machine();
        set16(kState + 2, c.variant);
        set16(kState + 4, c.count);
        set16(kState + 6, c.step);
        set16(kState + 8, c.timer);
        set8(kState + 176, c.demo);
        ASSERT_TRUE(run_routine(&game::select_screen_draw));
        EXPECT_EQ(ram16(kState + 2), c.variant_after);
        EXPECT_EQ(ram16(kState + 4), c.count_after);
        EXPECT_EQ(ram16(kState + 6), c.step_after);
        EXPECT_EQ(ram16(kState + 8), c.timer_after);
    }
    // The label frame: each of the four offsets stays for four frames.
    fresh_machine();
    std::vector<uint8_t> offsets;
    for (int frame = 0; frame < 16; ++frame) {
        set32(game::ram_sprite_write_ptr, kList);
        ASSERT_TRUE(run_routine(&game::select_screen_draw));
        offsets.push_back(ram8(kState + 11));
    }
    EXPECT_EQ(offsets, (std::vector<uint8_t>{0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0, 0}));
}

// After a confirm the squash shrinks and the confirm zoom grows by 8 a
// frame, and the player's animation steps every frame instead of every
// third.
TEST_F(SelectDrawing, ConfirmAnimatesSquashZoomAndPanel) {
    set8(kState + 22, 1);
    set16(kState + 14, 0x10);
    set16(kState + 18, 0xF0);
    set16(kState + 16, 0x100);  // player 2 has not confirmed
    set16(kState + 20, 0);
    std::vector<uint16_t> frames_p1, frames_p2;
    for (int frame = 0; frame < 4; ++frame) {
        set32(game::ram_sprite_write_ptr, kList);
        ASSERT_TRUE(run_routine(&game::select_screen_draw));
        frames_p1.push_back(ram16(kState + 148));
        frames_p2.push_back(ram16(kState + 150));
    }
    EXPECT_EQ(ram16(kState + 14), 0);
    EXPECT_EQ(ram16(kState + 18), 0x100);
    EXPECT_EQ(ram16(kState + 16), 0x100);
    EXPECT_EQ(ram16(kState + 20), 0);
    // Steps 2, 4, 6, 8 index frames 1, 2, 3, 3 (player 1); player 2 steps on
    // its first and fourth frames only.
    EXPECT_EQ(frames_p1, (std::vector<uint16_t>{1, 2, 3, 3}));
    EXPECT_EQ(frames_p2, (std::vector<uint16_t>{1, 1, 1, 2}));
    // The panel frame follows the frame counter.
    set16(game::ram_frame_counter, 0x0016);
    ASSERT_TRUE(run_routine(&game::select_screen_draw));
    EXPECT_EQ(ram8(kState + 152), 0x16 * 7);
    EXPECT_EQ(ram8(kState + 154), 0x06 * 7);
}

// The row of unchosen choices and the absent players' prompts, by who takes
// part and by the credits.
TEST_F(SelectDrawing, UnchosenChoicesAndAbsentPlayers) {
    struct Case {
        bool p1, p2;
        uint16_t cursor_p1, cursor_p2, credits;
        std::vector<uint16_t> unchosen;
        std::vector<Sprite> absent;
    };
    const uint16_t frame_code = 0x0909;
    const uint16_t credit_offset = 3 * (0x0006 & 0x0E);
    const std::vector<Case> cases = {
        {true, false, 1, 2, 0, {0x1240, 0x1250}, {{0x46C0, 0x2400 - 0x30, 0x3430, w16(frame_code + 5 * 2), 0x0105}}},
        {true,
         false,
         0,
         0,
         2,
         {0x1248, 0x1250},
         {{0x46C0, 0x2200 - 0x30, 0x0130, w16(0x04E4 + credit_offset), 0x0106}}},
        {false,
         true,
         0,
         2,
         1,
         {0x1240, 0x1248},
         {{0x46C0, 0x0200 - 0x30, 0x0130, w16(0x04B4 + credit_offset), 0x0106}}},
        {false, true, 2, 1, 0, {0x1240, 0x1250}, {{0x46C0, 0x0400 - 0x30, 0x3430, w16(frame_code + 5 * 3), 0x0105}}},
        {true, true, 0, 2, 0, {0x1248}, {}},
        {false,
         false,
         0,
         1,
         0,
         {0x1240, 0x1248, 0x1250},
         {{0x46C0, 0x2400 - 0x30, 0x3430, w16(frame_code + 5 * 2), 0x0105},
          {0x46C0, 0x0400 - 0x30, 0x3430, w16(frame_code + 5 * 3), 0x0105}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p1 << c.p2 << " cursors " << c.cursor_p1 << c.cursor_p2 << " credits "
                                        << c.credits);
        fresh_machine();
        set8(kState + 0, c.p1 ? 1 : 0);
        set8(kState + 160, c.p2 ? 1 : 0);
        set16(kState + 48, c.cursor_p1);
        set16(kState + 52, c.cursor_p2);
        set16(kCredits, c.credits);
        set16(kState + 148, 2);
        set16(kState + 150, 3);
        set8(kState + 144, 5);  // no animation step this frame
        set8(kState + 146, 5);
        set16(kState + 182, 0x30);
        set16(game::ram_frame_counter, 0x0006);
        ASSERT_TRUE(run_routine(&game::select_screen_draw));
        std::vector<uint16_t> unchosen;
        for (const Sprite& s : sprites()) {
            if (s.size == 0x0402 && s.attr == 0x3430 && s.code >= 0x1240 && s.code <= 0x1250) {
                unchosen.push_back(s.code);
                const int i = (s.code - 0x1240) / 8;
                EXPECT_EQ(s.a, 0x2C00);
                EXPECT_EQ(s.b, 0x0600 + 0x1400 * i - 0x30);
            }
        }
        EXPECT_EQ(unchosen, c.unchosen);
        EXPECT_EQ(at_a(0x46C0), c.absent);
    }
}

// The countdown digit turns over through four offsets in the last and the
// first 8 frames of its 80 (not below 0); while nobody chooses the timer
// walks out of those zones. The small digits are updated only while
// somebody chooses.
TEST_F(SelectDrawing, CountdownDigits) {
    struct Case {
        uint16_t timer, choosing, frame;
        uint16_t code;
        uint16_t timer_after;
        uint8_t second, third;
    };
    const Case cases[] = {
        {3 * 80 + 40, 1, 0x03, kDigits[3], 3 * 80 + 40, 5, 3},
        {3 * 80 + 3, 1, 0x0C, w16(kDigits[3] + 8 - 2), 3 * 80 + 3, 0, 6},
        {3 * 80 + 7, 1, 0x0F, w16(kDigits[3] + 8 - 6), 3 * 80 + 7, 0, 9},
        {3 * 80 + 75, 1, 0x00, w16(kDigits[3] + 2 + 2), 3 * 80 + 75, 9, 0},
        {3 * 80 + 79, 1, 0x00, w16(kDigits[3] + 6 + 2), 3 * 80 + 79, 9, 0},
        {0 * 80 + 3, 1, 0x0A, kDigits[0], 3, 0, 4},  // no turn below 0
        {1, 1, 0x05, kDigits[0], 1, 0, 9},           // the last frame shows 9
        {9 * 80 + 72, 1, 0x00, w16(kDigits[9] + 2), 9 * 80 + 72, 9, 0},
        // Nobody choosing: the timer steps towards r = 8 or r = 71, the
        // small digits keep their last values.
        {3 * 80 + 3, 0, 0x0C, w16(kDigits[3] + 8 - 2), 3 * 80 + 4, 0x55, 0x66},
        {3 * 80 + 75, 0, 0x00, w16(kDigits[3] + 4), 3 * 80 + 74, 0x55, 0x66},
        {3 * 80 + 40, 0, 0x00, kDigits[3], 3 * 80 + 40, 0x55, 0x66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "timer " << c.timer << " choosing " << c.choosing);
        fresh_machine();
        set16(kState + 50, c.timer);
        set16(kState + 158, c.choosing);
        set8(kState + 156, 0x66);
        set8(kState + 157, 0x55);
        set16(kState + 182, 0x40);
        set16(game::ram_frame_counter, c.frame);
        ASSERT_TRUE(run_routine(&game::select_screen_draw));
        EXPECT_EQ(ram16(kState + 50), c.timer_after);
        EXPECT_EQ(ram8(kState + 157), c.second);
        EXPECT_EQ(ram8(kState + 156), c.third);
        EXPECT_EQ(at_a(0x41C0), (std::vector<Sprite>{{0x41C0, 0x1B40 - 0x40, 0x3430, c.code, 0x0201}}));
        EXPECT_EQ(at_a(0x4500), (std::vector<Sprite>{{0x4500, 0x1DC0 - 0x40, 0x3430, w16(0x08F5 + c.second), 0x0101}}));
        EXPECT_EQ(at_a(0x3FC0), (std::vector<Sprite>{{0x3FC0, 0x1800 - 0x40, 0x3430, w16(0x08FF + c.third), 0x0101}}));
        EXPECT_FALSE(m68k_regs.c) << "the drawing returns with the carry clear";
    }
}

// A taking player gets the window, the confirm sprite, the label, the
// confirm panel and the panel in that order; the layer-1 picture is redrawn
// only on the frame where the variant countdown stands at 0, in the variant
// just switched to.
TEST_F(SelectDrawing, TakingPlayersDrawTheirChoice) {
    for (uint16_t count : {1, 3}) {
        SCOPED_TRACE(count);
        fresh_machine();
        set8(kState + 0, 1);
        set8(kState + 160, 1);
        set16(kState + 48, 2);
        set16(kState + 52, 0);
        set16(kState + 4, count);
        set16(kState + 18, 0x100);
        fixture::CallRecorder calls;
        ASSERT_TRUE(run_routine(&game::select_screen_draw));
        std::vector<uint32_t> screen_calls;
        for (const fixture::Call& c : calls.calls())
            if (c.target >= 0x043800 && c.target < 0x043C20) screen_calls.push_back(c.target);
        std::vector<uint32_t> want = {0x0438D2, 0x043968};
        if (count == 1) want.push_back(0x043BCA);
        want.insert(want.end(), {0x0438D2, 0x043990});
        if (count == 1) want.push_back(0x043BF0);
        want.insert(want.end(), {0x04389E, 0x0439DA, 0x0438A8, 0x043A02, 0x043A56, 0x043A56});
        EXPECT_EQ(screen_calls, want);
        const uint32_t art_p1 = m->rom[0x043C22 + 8] << 24 | m->rom[0x043C22 + 9] << 16 | m->rom[0x043C22 + 10] << 8 |
                                m->rom[0x043C22 + 11];
        EXPECT_EQ(ram32(0x60089C), count == 1 ? art_p1 : 0u);
        // Player 1's full-size confirm sprite is drawn, player 2's is not.
        EXPECT_EQ(codes_at_a(0x0580), (std::vector<uint16_t>{0x0EEE}));
    }
}

}  // namespace
