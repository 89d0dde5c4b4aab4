// The golden runs: headless runs on the synthetic set whose per-frame hashes
// lines must match the stored files line for line. After an intended change
// (or when routines the runs reach are written) `scripts/golden --rewrite`
// rewrites the stored files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "headless/run.h"
#include "romset/romset.h"
#include "runtime/dispatch.h"
#include "synthetic/program.h"
#include "tests/headless/headless_support.h"

namespace {

using headless_test::Capture;
using headless_test::lines_of;
using headless_test::read_text;

struct GoldenRun {
    std::string file;
    std::vector<std::string> options;
};

std::string golden_dir() {
    const char* src = std::getenv("VANTREL_SOURCE_DIR");
    return std::string(src ? src : ".") + "/tests/headless/golden";
}

std::vector<GoldenRun> golden_runs() {
    std::vector<GoldenRun> runs;
    for (const std::string& line : lines_of(read_text(golden_dir() + "/runs.txt"))) {
        std::istringstream in(line);
        GoldenRun run;
        if (!(in >> run.file)) continue;
        for (std::string word; in >> word;) run.options.push_back(word);
        runs.push_back(run);
    }
    return runs;
}

class HeadlessGolden : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        set_ = new synthetic::TempDir();
        written_ = synthetic::write_folder(set_->path(), synthetic::boot_options());
    }
    static void TearDownTestSuite() {
        delete set_;
        set_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(written_);
        dispatch_clear_stand_ins();
        unsetenv("VANTREL_TRACE_MISSING");
    }
    static synthetic::TempDir* set_;
    static bool written_;
    synthetic::TempDir out_;
};
synthetic::TempDir* HeadlessGolden::set_ = nullptr;
bool HeadlessGolden::written_ = false;

TEST_F(HeadlessGolden, EveryFrameMatchesTheStoredHashes) {
    const std::vector<GoldenRun> runs = golden_runs();
    ASSERT_GE(runs.size(), 2u) << "no runs in " << golden_dir() << "/runs.txt";
    for (const GoldenRun& run : runs) {
        SCOPED_TRACE(run.file);
        const std::string hashes = out_.file(run.file);
        std::vector<std::string> args{"vantrel_headless", "--rom", set_->path(), "--hashes", hashes};
        args.insert(args.end(), run.options.begin(), run.options.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        Capture out, err;
        ASSERT_EQ(headless_main(static_cast<int>(argv.size()), argv.data(), out.file(), err.file()), 0) << err.text();
        const std::vector<std::string> want = lines_of(read_text(golden_dir() + "/" + run.file));
        const std::vector<std::string> got = lines_of(read_text(hashes));
        ASSERT_FALSE(want.empty()) << "stored file missing or empty";
        for (size_t i = 0; i < want.size() && i < got.size(); ++i) {
            ASSERT_EQ(got[i], want[i]) << "first frame that differs: frame end " << i + 1
                                       << " (rewrite with scripts/golden --rewrite after an intended change)";
        }
        EXPECT_EQ(got.size(), want.size()) << "frame count differs";
    }
}

}  // namespace
