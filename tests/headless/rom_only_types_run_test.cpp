// A whole-program run on the synthetic set whose first stage starts an
// enemy type with no game routine for its per-frame code: the object ends
// on its second frame, the stage goes on, the run stays clean (exit 0) and
// the runner names the address with the objects it ended.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/run.h"
#include "romset/romset.h"
#include "runtime/dispatch.h"
#include "synthetic/program.h"
#include "synthetic/rom_only_tables.h"
#include "tests/headless/headless_support.h"

namespace {

using headless_test::Capture;

TEST(HeadlessRomOnlyTypes, TheTypeVanishesTheStageGoesOnAndTheReportNamesIt) {
    synthetic::TempDir set;
    ASSERT_TRUE(synthetic::write_folder(set.path(), synthetic::boot_options()));
    dispatch_clear_stand_ins();
    m68k_vanished_clear();
    // A game from frame 400; the type's entry (position 73) comes about
    // 2,600 frames later, the next spawns after it.
    std::vector<std::string> args{"vantrel_headless", "--rom", set.path(), "--frames", "6000",
                                  "--coin",           "100",   "--start",  "400"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    Capture out, err;
    const uint32_t missing_before = m68k_missing_count();
    EXPECT_EQ(headless_main(static_cast<int>(argv.size()), argv.data(), out.file(), err.file()), kExitClean)
        << err.text();
    const std::string text = err.text();
    char want[128];
    std::snprintf(want, sizeof want, "no translated code at %06X for an object type: 1 objects ended",
                  synthetic::kRomOnlyFrame);
    EXPECT_NE(text.find(want), std::string::npos) << text;
    EXPECT_EQ(text.find("computed targets had no translated code"), std::string::npos) << text;
    EXPECT_EQ(m68k_missing_count(), missing_before);
    m68k_vanished_clear();
}

}  // namespace
