// The game-mode machine's transitions: each attract handler at the frame that
// ends its phase (and the frame before it), the start price that picks the
// attract start's next mode, the title that stops counting while credits
// suffice, and the start of the attract flow.
#include <utility>

#include "game/system/attract.routines.h"
#include "game/system/game_flow.routines.h"
#include "game/system/system_records.h"
#include "tests/game/system/system_fixture.h"

namespace {

using namespace game;

// Calls the attract handlers one frame at a time with the step word preset near the end of a
// phase, and checks which mode and step they leave behind. A marker mode is stored first, so a
// handler that merely counts can be told from one that writes a mode. The demo is tested apart,
// because it ends through request bits in the game flags while its mode stays 5. The last test
// starts the attract flow over leftover state and checks which task slots are live.
constexpr uint16_t kUnchanged = 0x0077;  // a mode no handler writes

class ModeTransitions : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        stand_in(0x04F35E, [] { k68::rts(); });  // wait_vblank
    }
    // Bit 15 of a record's first word marks a live task; a suspended one has it set too.
    static bool live(uint32_t slot) { return (fixture::get16(current_machine, task::record(slot)) & 0x8000) != 0; }
};

TEST_F(ModeTransitions, EachHandlerAtTheEndOfItsPhase) {
    struct Case {
        const char* what;
        GameRoutine handler;
        uint16_t step;
        uint16_t credits;
        uint8_t settings;                                  // byte 0x101299: bit 0 = two credits a start
        std::vector<std::pair<uint32_t, uint16_t>> words;  // other words of the record
        uint16_t want_mode, want_step;
    };
    // Most phases come as a pair: the frame before the end leaves the marker mode and adds 1 to
    // the step, and the last frame writes the next mode and sets the step to 0. With settings bit
    // 0 set a single credit is below the price, so the attract start goes to mode 2 as if there
    // were none, and the title goes on counting.
    const Case cases[] = {
        {"attract start, frame 6", &mode_attract_start, 5, 0, 0, {}, kUnchanged, 6},
        {"attract start, no credit", &mode_attract_start, 7, 0, 0, {}, 2, 0},
        {"attract start, one credit", &mode_attract_start, 7, 1, 0, {}, 4, 0},
        {"attract start, one credit of two", &mode_attract_start, 7, 1, 0x01, {}, 2, 0},
        {"attract start, two credits of two", &mode_attract_start, 7, 2, 0x01, {}, 4, 0},
        {"title, frame before", &mode_title_screen, 630, 0, 0, {}, kUnchanged, 631},
        {"title", &mode_title_screen, 631, 0, 0, {}, 3, 0},
        {"title with a credit stops counting", &mode_title_screen, 631, 1, 0, {}, kUnchanged, 631},
        {"title, one credit of two counts on", &mode_title_screen, 631, 1, 0x01, {}, 3, 0},
        {"ranking, frame before", &mode_ranking_screen, 510, 0, 0, {}, kUnchanged, 511},
        {"ranking", &mode_ranking_screen, 511, 0, 0, {}, 13, 0},
        {"wait screen, frame before", &mode_wait_screen, 150, 0, 0, {}, kUnchanged, 151},
        {"wait screen", &mode_wait_screen, 151, 0, 0, {}, 13, 0},
        {"logo, frame before", &mode_logo_screen, 192, 0, 0, {}, kUnchanged, 193},
        {"logo", &mode_logo_screen, 193, 0, 0, {}, 12, 0},
        {"clear screen", &mode_clear_screen, 17, 0, 0, {{4, 5}}, 5, 0},
        {"mode switch", &mode_set_1, 9, 0, 0, {}, 1, 0},
        {"text screen, last counter running", &mode_text_screen, 1, 0, 0, {{4, 184}, {12, 2}}, kUnchanged, 1},
        {"text screen", &mode_text_screen, 1, 0, 0, {{4, 184}, {12, 1}}, 14, 0},
    };
    for (const Case& c : cases) {
        fresh_machine();
        stand_in(0x04F35E, [] { k68::rts(); });
        set16(ram_game_mode, kUnchanged);
        set16(ram_mode_task + 2, c.step);
        for (const auto& [offset, value] : c.words) set16(ram_mode_task + offset, value);
        set16(ram_credits, c.credits);
        set8(ram_settings_a_low, c.settings);
        // A marker that shows whether the handler clears this word. The text screen must leave it
        // alone while its counter at offset 12 goes from 2 to 1, and clear it when the counter
        // runs out and mode 14 follows.
        set16(0x101260, 0x5555);
        m68k_regs.a[5] = ram_mode_task;
        ASSERT_TRUE(run_routine(c.handler)) << c.what;
        EXPECT_EQ(ram16(ram_game_mode), c.want_mode) << c.what;
        EXPECT_EQ(ram16(ram_mode_task + 2), c.want_step) << c.what;
        // This handler takes its next mode from the record: the row puts 5 at offset 4 and 5
        // arrives in the game mode. The word has to be zero afterwards.
        if (c.handler == &mode_clear_screen) {
            EXPECT_EQ(ram16(ram_mode_task + 4), 0) << "cleared with the step";
        }
        if (c.handler == &mode_text_screen) {
            EXPECT_EQ(ram16(0x101260), c.want_mode == 14 ? 0 : 0x5555) << c.what;
        }
    }
}

// The demo never writes the mode: its end is a request to the game-flow
// check, raised when the frame count before the increment is 2528.
TEST_F(ModeTransitions, DemoEndRequestAtItsLastFrame) {
    // The end is a test for equality, not a limit: 2529 raises nothing, just like 2527. A count
    // that started beyond 2528 would not raise the request here.
    for (uint16_t count : {2527, 2528, 2529}) {
        fresh_machine();
        set16(ram_game_mode, 5);
        set16(ram_mode_task + 4, count);
        set16(ram_mode_task + 8, 0x0202);
        set16(ram_game_flags, 0x0080);
        m68k_regs.a[5] = ram_mode_task;
        ASSERT_TRUE(run_routine(&mode_demo_play));
        EXPECT_EQ(ram16(ram_game_mode), 5);
        EXPECT_EQ(ram16(ram_mode_task + 4), count + 1);
        // The request is the two bits 0x0060 added to the 0x0080 already set, giving 0x00E0. The
        // input reader raises the same two bits when a demo stream reaches its 0xFF.
        EXPECT_EQ(ram16(ram_game_flags), count == 2528 ? 0x00E0 : 0x0080) << count;
    }
}

TEST_F(ModeTransitions, AttractFlowStartsInModeZeroWithItsTasks) {
    set16(ram_freeze, 1);
    // Leftover values in both halves of the long: the flags word 0x0507 must become 0x0080 and the
    // mode word 0x000B must become 0.
    set32(ram_game_flags, 0x0507000B);
    ASSERT_TRUE(run_routine(&start_system_tasks));
    EXPECT_EQ(ram32(ram_game_flags), 0x00800000u) << "the attract flag alone, mode 0";
    EXPECT_EQ(ram16(ram_freeze), 0);
    // All sixty slots are examined, so a task started in addition to 0, 56 and 59 fails as surely
    // as a missing one.
    for (uint32_t slot = 0; slot < 60; ++slot) {
        EXPECT_EQ(live(slot), slot == 0 || slot == 56 || slot == 59) << "slot " << slot;
    }
}

}  // namespace
