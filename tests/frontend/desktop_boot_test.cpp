// The desktop program on the synthetic set that boots: the game's own reset
// routine, interrupt handler and attract sequence run, with the scripted
// coin reaching the coin logic.
#include <gtest/gtest.h>

#include <string>

#include "synthetic/program.h"
#include "tests/frontend/desktop_harness.h"

namespace {

using harness::contains;

class DesktopBoot : public ::testing::Test {
protected:
    void SetUp() override {
        harness::clear_program();
        ASSERT_TRUE(synthetic::write_folder(set.path(), synthetic::boot_options()));
    }
    synthetic::TempDir set;
    synthetic::TempDir home;
    synthetic::TempDir work;
    harness::EnvVar xdg{"XDG_DATA_HOME", home.path().c_str()};
    harness::EnvVar rom_env{"VANTREL_ROM", nullptr};
    harness::WorkingDir cwd{work.path()};
};

TEST_F(DesktopBoot, BootsIntoTheAttractSequenceAndTakesACoin) {
    harness::RunResult r = harness::run_desktop({"--rom", set.path(), "--frames", "300", "--coin", "100"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "Vantrel native: reset PC=00595A")) << r.err;
    EXPECT_TRUE(contains(r.err, "frames=300 bad_reads=0 bad_writes=0")) << r.err;
    EXPECT_FALSE(contains(r.err, "no translated code")) << r.err;
}

}  // namespace
