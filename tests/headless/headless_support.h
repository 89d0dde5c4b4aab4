// Helpers of the headless runner's tests: captured output streams, scratch
// folders, and external decoders run through popen.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace headless_test {

// A FILE* whose text can be read back.
class Capture {
public:
    Capture() : file_(open_memstream(&buffer_, &size_)) {}
    ~Capture() {
        if (file_) std::fclose(file_);
        std::free(buffer_);
    }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    FILE* file() { return file_; }
    std::string text() {
        std::fflush(file_);
        return std::string(buffer_, size_);
    }

private:
    char* buffer_ = nullptr;
    size_t size_ = 0;
    FILE* file_;
};

inline std::vector<uint8_t> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string read_text(const std::string& path) {
    std::vector<uint8_t> b = read_bytes(path);
    return std::string(b.begin(), b.end());
}

inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

inline bool have_tool(const char* name) {
    std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Output of a shell command (its stdout), and whether it exited with 0.
inline bool run_command(const std::string& command, std::string* output) {
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return false;
    output->clear();
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, p)) > 0) output->append(chunk, n);
    return pclose(p) == 0;
}

}  // namespace headless_test

// An external decoder the test needs: on CI its absence is a failure that
// names the package to install, elsewhere the test is skipped.
#define REQUIRE_TOOL(tool, package)                                                                         \
    do {                                                                                                    \
        if (!::headless_test::have_tool(tool)) {                                                            \
            if (std::getenv("CI") != nullptr) FAIL() << tool << " is missing: apt-get install -y " package; \
            GTEST_SKIP() << tool << " is missing (Debian package " package ")";                             \
        }                                                                                                   \
    } while (0)
