// The desktop's scripted inputs on the game's own program and the synthetic
// set, as the README's speed command gives them: the coin, the start and the
// confirm reach play with the ship the confirm took, before the select
// screen's countdown runs out. SDL's dummy video driver; the hook only
// watches.
#include <gtest/gtest.h>

#include <string>

#include "frontend/desktop.h"
#include "game/player/player_records.h"
#include "game/screens/select_records.h"
#include "runtime/bus.h"
#include "runtime/machine.h"
#include "synthetic/program.h"
#include "tests/frontend/desktop_harness.h"

namespace {

constexpr uint16_t kModeSelect = 11;

struct SelectWatch {
    uint64_t confirm_frame = 0;  // the frame end at which player 1's confirm was taken, 0 while not
    uint16_t timer_at_confirm = 0;
    uint16_t cursor_at_confirm = 0xFFFF;
    uint64_t ship_frame = 0;  // player 1's ship's first frame end in play
    uint16_t ship_choice = 0xFFFF;
};
SelectWatch watch;

void select_watch_hook(Machine* m, void* user) {
    desktop_frame_callback(m, user);
    const uint32_t block = game::ram_select_state;
    const bool selecting = m68k_read16(game::ram_game_mode) == kModeSelect;  // the block is other data before it
    if (selecting && watch.confirm_frame == 0 && m68k_read8(block + game::select_rec::confirmed_p1) != 0) {
        watch.confirm_frame = m->frame_counter;
        watch.timer_at_confirm = m68k_read16(block + game::select_rec::timer);
        watch.cursor_at_confirm = m68k_read16(block + game::select_rec::cursor_p1);
    }
    if (watch.ship_frame == 0 && (m68k_read16(game::ram_player1) & 0x8000) != 0) {
        watch.ship_frame = m->frame_counter;
        watch.ship_choice = m68k_read16(game::ram_player_choice);
    }
}

TEST(ScriptedGame, TheSpeedCommandConfirmsTheShipBeforeTheCountdownEnds) {
    synthetic::TempDir dir, home;
    ASSERT_TRUE(synthetic::write_folder(dir.path(), synthetic::boot_options()));
    const harness::EnvVar xdg("XDG_DATA_HOME", home.path().c_str());
    const harness::EnvVar rom_env("VANTREL_ROM", nullptr);
    watch = SelectWatch{};
    harness::ProgramSetup setup;
    setup.hook = select_watch_hook;
    harness::install_hook_only(setup);
    const harness::RunResult r =
        harness::run_desktop({"--rom", dir.path(), "--frames", "700", "--no-audio", "--coin", "100", "--start", "300",
                              "--confirm", "500", "--autofire", "--automove"});
    harness::clear_program();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    ASSERT_NE(watch.confirm_frame, 0u) << "the select screen never took a ship";
    EXPECT_GE(watch.confirm_frame, 500u);
    EXPECT_LE(watch.confirm_frame, 508u) << "taken by the confirm, not later";
    EXPECT_GT(watch.timer_at_confirm, 0u) << "taken before the countdown ran out";
    ASSERT_NE(watch.ship_frame, 0u) << "no ship in play by frame end 700";
    EXPECT_EQ(watch.ship_choice, watch.cursor_at_confirm) << "the ship in play is the one the confirm took";
}

}  // namespace
