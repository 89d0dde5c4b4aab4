// The test menu: its entry, chart and labels, the cursor over its three
// items, the screen each item leads to, and the service rule with the real
// interrupt handler counting the hold.
#include "game/service/service_records.h"
#include "game/service/test_menu.routines.h"
#include "tests/game/service/service_fixture.h"

namespace {

using namespace game;
using service_test::kService11;
using service_test::kService9;

class TestMenuLeave : public service_test::ServiceTest {
protected:
    // Game frames: the interrupt runs twice per wait_vblank.
    int game_frame() const { return static_cast<int>(m68k_regs.interrupts_taken) / 2; }
};

TEST_F(TestMenuLeave, HeldFromTheStartNeverLeaves) {
    on_frame_end = [&](int) { m->input_p1 = kService9; };
    EXPECT_FALSE(run_until_reset(0x04773E, 400));
    EXPECT_EQ(ram16(ram_service_hold), 30);
    EXPECT_EQ(ram16(ram_service_released), 0);
    EXPECT_EQ(ram8(ram_test_mode), 0xFF);
}

TEST_F(TestMenuLeave, LetGoThenHeldFifteenFramesResetsAfterSixtyOneMore) {
    // Held at entry, let go after 10 frames (below the 15 that would leave),
    // held again from frame 30 with the other service input.
    int reached_15 = -1;
    on_frame_end = [&](int) {
        const int f = game_frame();
        m->input_p1 = f < 10 ? kService9 : f < 30 ? 0 : kService11;
        if (reached_15 < 0 && f >= 30 && ram16(ram_service_hold) >= 15) reached_15 = f;
    };
    ASSERT_TRUE(run_until_reset(0x04773E, 2000));
    EXPECT_EQ(ram16(ram_service_released), 0xFF00);
    ASSERT_GE(reached_15, 30);
    EXPECT_GE(reached_15 - 30, 14);
    EXPECT_LE(reached_15 - 30, 16);
    // The menu sees the count in its next frame, then waits 61 frames.
    const int after = game_frame() - reached_15;
    EXPECT_GE(after, 61);
    EXPECT_LE(after, 63);
    EXPECT_EQ(m68k_regs.pc, 0x00595Au);
}

TEST_F(TestMenuLeave, LettingGoAfterFifteenHeldFramesLeavesAtOnce) {
    // Held at entry and let go at game frame `release`, never pressed again.
    // The input words change at frame ends, after the interrupt has counted
    // the frame as held, so the release check of the same frame sees the key
    // let go with the count still at 15 or more.
    struct Case {
        int release;
        bool leaves;
    };
    for (const Case& c : {Case{5, false}, Case{15, false}, Case{16, true}, Case{20, true}, Case{100, true}}) {
        fresh_machine();
        int let_go = -1;
        on_frame_end = [&](int) {
            const int f = game_frame();
            if (f >= c.release && let_go < 0) let_go = f;
            m->input_p1 = f < c.release ? kService9 : 0;
        };
        const bool reset = run_until_reset(0x04773E, 2 * (c.release + 100));
        EXPECT_EQ(reset, c.leaves) << c.release;
        EXPECT_EQ(ram16(ram_service_released), 0xFF00) << c.release;
        if (!reset) {
            EXPECT_EQ(ram16(ram_service_hold), 0) << c.release;
            continue;
        }
        // The exit starts in the frame of the release: 61 frames, then the reset.
        const int after = game_frame() - let_go;
        EXPECT_GE(after, 61) << c.release;
        EXPECT_LE(after, 63) << c.release;
    }
}

class TestMenuScreen : public service_test::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        script_frames();
        for (uint32_t screen : {0x047A36u, 0x047CF0u, 0x047EECu}) arrive_at(screen, &entered);
    }
    // Runs the menu with player 1's new presses per loop frame (the entry's
    // own frames come first: 9 waits and one more).
    void run_menu(std::vector<uint16_t> presses) {
        script_edges([presses](int f) {
            const int loop = f - 11;
            return loop >= 0 && loop < static_cast<int>(presses.size()) ? presses[loop] : uint16_t{0};
        });
        run_at(0x04773E);
    }
    std::vector<uint32_t> entered;
};

TEST_F(TestMenuScreen, EntryClearsStateAndWritesTheChartColours) {
    set16(ram_service_hold, 30);
    set16(ram_fade_ctl, 1);
    set16(ram_palette_ranges, 1);
    set16(ram_game_flags, 0x4800);
    set16(ram_service_released, 0xFF00);
    run_menu({0x0010});
    EXPECT_EQ(entered, (std::vector<uint32_t>{0x047A36}));
    EXPECT_EQ(ram8(ram_test_mode), 0xFF);
    EXPECT_EQ(ram16(ram_service_hold), 0);
    EXPECT_EQ(ram16(ram_fade_ctl), 0);
    EXPECT_EQ(ram16(ram_palette_ranges), 0);
    EXPECT_EQ(ram16(ram_game_flags), 0);
    EXPECT_EQ(ram16(0x1016D0), 0x0101) << "palette reload requested";
    for (uint32_t n : {0u, 1u, 17u, 31u}) {
        EXPECT_EQ(ram16(0xC04002 + 0x200 * n), 0x421 * n) << n;
        EXPECT_EQ(ram16(0xC04004 + 0x200 * n), 0x20 * n) << n;
        EXPECT_EQ(ram16(0xC04006 + 0x200 * n), 0x400 * n) << n;
        EXPECT_EQ(ram16(0xC04008 + 0x200 * n), n) << n;
    }
    EXPECT_EQ(ram16(0xC04008 + 0x200 * 31), 0x1F) << "line 31 is full blue";
}

TEST_F(TestMenuScreen, CursorMovesWithoutWrappingAndAButtonEntersItsItem) {
    struct Case {
        std::vector<uint16_t> presses;
        uint32_t screen;
    };
    const Case cases[] = {
        {{0x0010}, 0x047A36},                          // button 1 on item 0
        {{0x0002, 0x0020}, 0x047CF0},                  // down, button 2
        {{0x0002, 0x0002, 0x0002, 0x0040}, 0x047EEC},  // down stops at item 2
        {{0x0001, 0x0010}, 0x047A36},                  // up at item 0 stays
        {{0x0002, 0x0012}, 0x047EEC},                  // a button with down selects after the move
        {{0x0002, 0x0003, 0x0010}, 0x047CF0},          // up then down in one frame: 4 -> 0 -> 4
        {{0x0000, 0x0080, 0x0100}, 0},                 // start and coin select nothing
    };
    for (const Case& c : cases) {
        fresh_machine();
        entered.clear();
        game_frames = 0;
        if (c.screen == 0) stand_in(0x04771A, [] { m68k_regs.pc = 0x000002; });  // stop at the first leave test
        std::vector<uint16_t> presses = c.presses;
        run_menu(presses);
        EXPECT_EQ(entered, c.screen ? std::vector<uint32_t>{c.screen} : std::vector<uint32_t>{})
            << "case with " << c.presses.size() << " presses, last " << c.presses.back();
        // Only the return address of the run's own call is left: the
        // cursor words were popped before the jump.
        if (c.screen) {
            EXPECT_EQ(m68k_regs.a[7], fixture::kDefaultStack - 4);
        }
    }
}

TEST_F(TestMenuScreen, CursorSpriteAndLabelsEveryFrame) {
    record_puts();
    record_messages();
    run_menu({0x0002, 0x0002, 0x0000, 0x0010});
    std::vector<uint16_t> cursor_a;
    for (const service_test::Put& p : puts) {
        if (p.code == 0x14) {
            EXPECT_EQ(p.b, 0x1000);
            EXPECT_EQ(p.attr, 0x130);
            cursor_a.push_back(p.a);
        }
    }
    EXPECT_EQ(cursor_a, (std::vector<uint16_t>{0x600, 0x400, 0x400, 0x400}));
    EXPECT_EQ(messages.size(), 12u);
    EXPECT_EQ(std::vector<uint32_t>(messages.begin(), messages.begin() + 3), (std::vector<uint32_t>{0x16, 0x17, 0x18}));
}

TEST_F(TestMenuScreen, ChartHasItsColumnsRulerAndFrame) {
    record_puts();
    run_routine(&game::test_menu_chart_draw);
    ASSERT_EQ(puts.size(), 128u + 32u + 32u + 120u);
    // Column 3, line 31: colour line 31 of the blue ramp column.
    EXPECT_EQ(puts[3 * 32 + 31], (service_test::Put{0xC00 + 0x200 * 31, 0x2800, 0x2030 + 0x100 * 31, 10, 0x102}));
    // The ruler of line 0x1B: tens 1 at 0xC00, units B at 0xE00.
    EXPECT_EQ(puts[128 + 0x1B], (service_test::Put{0xC00 + 0x200 * 0x1B, 0xC00, 0x130, 0x29, 0x101}));
    EXPECT_EQ(puts[160 + 0x1B], (service_test::Put{0xC00 + 0x200 * 0x1B, 0xE00, 0x130, 0x3A, 0x101}));
    // The frame: rows at 0, 0x400, 0x800 (0x134) and 0x3000, 0x3400, 0x3800 (0x130).
    const uint16_t rows[6] = {0, 0x400, 0x800, 0x3000, 0x3400, 0x3800};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(puts[192 + 20 * r + 19],
                  (service_test::Put{0x400 * 19, rows[r], uint16_t(r < 3 ? 0x134 : 0x130), 0x97E9, 0x101}))
            << r;
    }
}

TEST_F(TestMenuScreen, ReleaseCheckLatchesWhenBothInputsReadReleased) {
    struct Case {
        uint16_t input;
        bool released;
    };
    for (const Case& c : {Case{0, true}, Case{kService9, false}, Case{kService11, false},
                          Case{kService9 | kService11, false}, Case{0x01FF, true}}) {
        fresh_machine();
        m->input_p1 = c.input;
        run_routine(&game::service_release_check);
        EXPECT_EQ(ram16(ram_service_released), c.released ? 0xFF00 : 0) << std::hex << c.input;
        EXPECT_EQ(flags() & fixture::flag::Z, c.released ? 0 : fixture::flag::Z) << std::hex << c.input;
        // Once latched, a new press does not clear it.
        m->input_p1 = kService9;
        run_routine(&game::service_release_check);
        EXPECT_EQ(ram16(ram_service_released), c.released ? 0xFF00 : 0);
    }
}

TEST_F(TestMenuScreen, ExitWaitsSixtyOneFramesClearsTheLayersAndResets) {
    fixture::CallRecorder calls;
    set32(0x500000, 0x12345678);
    run_at(0x047E24);
    EXPECT_EQ(game_frames, 61);
    EXPECT_EQ(ram32(0x500000), 0u);
    EXPECT_EQ(m68k_regs.pc, 0x00595Au);
}

TEST_F(TestMenuScreen, StringPrinterStopsAtTheBackslashOrAfter256Characters) {
    record_puts();
    const char text[] = "AB\xA9Z\\";
    for (uint32_t i = 0; i < sizeof text - 1; ++i) set8(0x0E7F00 + i, static_cast<uint8_t>(text[i]));
    fill_registers();
    m68k_regs.a[0] = 0x0E7F00;
    m68k_regs.d[1] = 0x1000;
    m68k_regs.d[2] = 0x2000;
    const fixture::Regs before = snapshot();
    run_routine(&game::print_string_at);
    fixture::expect_kept(before);
    // Kept as the game does it: 0xA9 + 0x58 carries into D4's high byte,
    // which stays for the characters after it.
    EXPECT_EQ(puts, (std::vector<service_test::Put>{{0x1000, 0x2000, 0x3930, 0x99, 0x101},
                                                    {0x1000, 0x2200, 0x3930, 0x9A, 0x101},
                                                    {0x1000, 0x2400, 0x3930, 0x101, 0x101},
                                                    {0x1000, 0x2600, 0x3930, 0x1B2, 0x101}}));
    // A text without its backslash: 256 characters, then the end.
    puts.clear();
    for (uint32_t i = 0; i < 400; ++i) set8(0x0E7000 + i, 0x41);
    m68k_regs.a[0] = 0x0E7000;
    EXPECT_TRUE(run_routine(&game::print_string_at));
    EXPECT_EQ(puts.size(), 256u);
}

}  // namespace
