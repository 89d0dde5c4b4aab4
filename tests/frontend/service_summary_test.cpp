// The desktop's summary line after service-mode sessions: the game's own
// reads past the end of work RAM, one for each item chosen in the service
// menu, are explained whatever their count; any other bad access gives the
// plain line. The game's own program on the synthetic set, with SDL's dummy
// video driver; the hook scripts player 1's inputs after the desktop's own.
#include <gtest/gtest.h>

#include <string>

#include "frontend/desktop.h"
#include "frontend/input_map.h"
#include "game/system/system_records.h"
#include "runtime/bus.h"
#include "runtime/machine.h"
#include "synthetic/program.h"
#include "tests/frontend/desktop_harness.h"

namespace {

using harness::contains;

// A session, from kFirstSession on every kSessionLength frame ends: the
// service key held until the test menu opens (30 game frames) and let go,
// button 1 chooses the first item (the settings screen), and the key held
// again leaves it; the game restarts into the attract sequence.
constexpr uint64_t kFirstSession = 240, kSessionLength = 560;
int menus_seen;

void service_sessions_hook(Machine* m, void* user) {
    desktop_frame_callback(m, user);
    const uint64_t f = m->frame_counter;
    if (f < kFirstSession) return;
    const uint64_t t = (f - kFirstSession) % kSessionLength;
    uint16_t p1 = m->input_p1;
    if (t < 70 || (t >= 170 && t < 250)) p1 |= kInputService;
    if (t >= 110 && t < 122) p1 |= kInputButton1;
    machine_set_inputs(m, p1, m->input_p2);
    if (t == 100 && m68k_read16(game::ram_test_mode) != 0) menus_seen += 1;
}

// Bad reads of the hook's own: one past work RAM and one elsewhere.
void stray_reads_hook(Machine* m, void* user) {
    desktop_frame_callback(m, user);
    if (m->frame_counter == 5) m68k_read16(0x110000);
    if (m->frame_counter == 6) m68k_read16(0x200000);
}

class ServiceSummary : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(synthetic::write_folder(dir.path(), synthetic::boot_options())); }
    void TearDown() override { harness::clear_program(); }
    harness::RunResult run(harness::FrameHook hook, uint64_t frames) {
        harness::ProgramSetup setup;
        setup.hook = hook;
        harness::install_hook_only(setup);
        return harness::run_desktop({"--rom", dir.path(), "--frames", std::to_string(frames), "--no-audio"});
    }
    synthetic::TempDir dir, home;
    harness::EnvVar xdg{"XDG_DATA_HOME", home.path().c_str()};
    harness::EnvVar rom_env{"VANTREL_ROM", nullptr};
};

TEST_F(ServiceSummary, TwoSessionsGiveTwoReadsOfTheGameItsOwnAndSayWhy) {
    menus_seen = 0;
    const harness::RunResult r = run(service_sessions_hook, kFirstSession + 2 * kSessionLength);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(menus_seen, 2) << "the service key opened the test menu twice";
    EXPECT_TRUE(contains(r.err,
                         " bad_reads=2 bad_writes=0 last_bad=110000 (the game's own read of the word past the end of "
                         "work RAM, made by its service menu once for each item chosen there: harmless)\n"))
        << r.err;
}

TEST_F(ServiceSummary, AnyOtherBadReadGivesThePlainLine) {
    const harness::RunResult r = run(stray_reads_hook, 10);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "frames=10 bad_reads=2 bad_writes=0 last_bad=200000\n")) << r.err;
    EXPECT_FALSE(contains(r.err, "harmless")) << r.err;
}

}  // namespace
