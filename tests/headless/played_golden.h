// Golden runs that tests play themselves: a whole-program run with the
// test's own inputs (the runner's options only press coin and start) keeps
// one line per frame end, in the runner's hashes-file format, and compares
// them with tests/headless/golden/<name>.hashes. `scripts/golden --rewrite`
// rewrites these files too: it runs the tests of suites whose name ends in
// PlayedGolden with VANTREL_GOLDEN_REWRITE=1, which makes expect_played_golden
// write the lines instead of comparing them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "headless/hashes.h"
#include "runtime/machine.h"
#include "runtime/video.h"
#include "tests/headless/headless_support.h"

namespace headless_test {

// The hashes line of frame end n, as `vantrel_headless --hashes` writes it.
inline std::string played_frame_line(uint64_t n, const Machine* machine) {
    const FrameHashes h = headless_hash_frame(machine, video_framebuffer());
    char line[96];
    std::snprintf(line, sizeof line, "%llu %016llx %016llx %016llx %016llx", static_cast<unsigned long long>(n),
                  static_cast<unsigned long long>(h.video), static_cast<unsigned long long>(h.ram),
                  static_cast<unsigned long long>(h.palette), static_cast<unsigned long long>(h.combined));
    return line;
}

inline std::string played_golden_path(const std::string& name) {
    const char* src = std::getenv("VANTREL_SOURCE_DIR");
    return std::string(src ? src : VANTREL_SOURCE_DIR_DEFAULT) + "/tests/headless/golden/" + name + ".hashes";
}

// Compares the lines with the stored run, naming the first frame end that
// differs; rewrites the stored run instead when VANTREL_GOLDEN_REWRITE=1.
inline void expect_played_golden(const std::string& name, const std::vector<std::string>& lines) {
    const std::string path = played_golden_path(name);
    const char* rewrite = std::getenv("VANTREL_GOLDEN_REWRITE");
    if (rewrite != nullptr && std::string(rewrite) == "1") {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr) << "cannot write " << path;
        for (const std::string& l : lines) std::fprintf(f, "%s\n", l.c_str());
        ASSERT_EQ(std::fclose(f), 0) << "cannot write " << path;
        std::printf("rewrote tests/headless/golden/%s.hashes\n", name.c_str());
        return;
    }
    const std::vector<std::string> want = lines_of(read_text(path));
    ASSERT_FALSE(want.empty()) << "stored run " << path << " missing or empty";
    for (size_t i = 0; i < want.size() && i < lines.size(); ++i) {
        ASSERT_EQ(lines[i], want[i]) << "first frame end that differs: " << i + 1
                                     << " (rewrite with scripts/golden --rewrite after an intended change)";
    }
    EXPECT_EQ(lines.size(), want.size()) << "count of frame ends differs";
}

}  // namespace headless_test
