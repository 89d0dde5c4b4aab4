// The golden runs: headless runs on the synthetic set whose per-frame hashes
// lines must match the stored files line for line, and whose sound (the
// WAV recording's samples, one FNV-1a hash per second) must match the
// stored .sound file. One test per line of runs.txt, so that one differing
// run hides no other and ctest runs them side by side. After an intended
// change (or when routines the runs reach are written) `scripts/golden
// --rewrite` rewrites the stored files.
#include <gtest/gtest.h>

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "headless/run.h"
#include "headless/wav.h"
#include "romset/romset.h"
#include "runtime/dispatch.h"
#include "synthetic/program.h"
#include "tests/headless/headless_support.h"

namespace {

using headless_test::Capture;
using headless_test::lines_of;
using headless_test::read_text;

struct GoldenRun {
    std::string file;  // the stored hashes file; its sound beside it as <stem>.sound
    std::vector<std::string> options;
};

// The source tree: the test's environment names it; the list of runs is
// also read while the tests are listed, where the build's own path serves.
std::string golden_dir() {
    const char* src = std::getenv("VANTREL_SOURCE_DIR");
    return std::string(src ? src : VANTREL_SOURCE_DIR_DEFAULT) + "/tests/headless/golden";
}

// The test lists name a run by its file.
void PrintTo(const GoldenRun& run, std::ostream* os) { *os << run.file; }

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

std::string stem_of(const std::string& file) { return file.substr(0, file.find('.')); }

// One line per second of sound (44100 stereo 16-bit sample frames; the last
// line the rest): 16 hex digits of the FNV-1a hash of those data bytes.
// scripts/golden writes the same lines.
std::vector<std::string> sound_lines(const std::string& wav_path) {
    std::vector<std::string> lines;
    FILE* f = std::fopen(wav_path.c_str(), "rb");
    if (f == nullptr) return lines;
    std::vector<unsigned char> block(44100 * 4);
    if (std::fseek(f, kWavHeaderBytes, SEEK_SET) == 0) {
        size_t n;
        while ((n = std::fread(block.data(), 1, block.size(), f)) > 0) {
            uint64_t h = 0xcbf29ce484222325ull;
            for (size_t i = 0; i < n; ++i) h = (h ^ block[i]) * 0x100000001b3ull;
            char text[17];
            std::snprintf(text, sizeof text, "%016" PRIx64, h);
            lines.push_back(text);
        }
    }
    std::fclose(f);
    return lines;
}

class HeadlessGolden : public ::testing::TestWithParam<GoldenRun> {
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

// Compares got with the stored lines, naming the first that differs.
void expect_lines(const std::vector<std::string>& got, const std::vector<std::string>& want, const char* what) {
    ASSERT_FALSE(want.empty()) << "stored " << what << " missing or empty";
    for (size_t i = 0; i < want.size() && i < got.size(); ++i) {
        ASSERT_EQ(got[i], want[i]) << "first " << what << " that differs: " << i + 1
                                   << " (rewrite with scripts/golden --rewrite after an intended change)";
    }
    EXPECT_EQ(got.size(), want.size()) << "count of " << what << "s differs";
}

TEST_P(HeadlessGolden, EveryFrameAndTheSoundMatchTheStoredRun) {
    const GoldenRun& run = GetParam();
    const std::string hashes = out_.file(run.file);
    const std::string wav = out_.file("sound.wav");
    std::vector<std::string> args{"vantrel_headless", "--rom", set_->path(), "--hashes", hashes, "--wav", wav};
    args.insert(args.end(), run.options.begin(), run.options.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    Capture out, err;
    ASSERT_EQ(headless_main(static_cast<int>(argv.size()), argv.data(), out.file(), err.file()), 0) << err.text();
    {
        SCOPED_TRACE("frames");
        expect_lines(lines_of(read_text(hashes)), lines_of(read_text(golden_dir() + "/" + run.file)), "frame end");
    }
    {
        SCOPED_TRACE("sound");
        expect_lines(sound_lines(wav), lines_of(read_text(golden_dir() + "/" + stem_of(run.file) + ".sound")),
                     "second of sound");
    }
}

std::string run_name(const ::testing::TestParamInfo<GoldenRun>& info) {
    std::string name = stem_of(info.param.file);
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Runs, HeadlessGolden, ::testing::ValuesIn(golden_runs()), run_name);

// The list itself: a lost or emptied runs.txt would leave no run to check.
TEST(HeadlessGoldenList, NamesTheRuns) { EXPECT_GE(golden_runs().size(), 2u) << golden_dir() << "/runs.txt"; }

}  // namespace
