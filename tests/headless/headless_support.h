// Helpers of the headless runner's tests: captured output streams, scratch
// folders, the real program run as a child process, and external decoders
// run through popen.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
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

struct Outcome {
    int code = -1;  // the exit code, 128 + N when signal N ended it
    std::string out;
    std::string err;
};

// Starts the real vantrel_headless with args (argv[1] on) in the folder cwd,
// its output streams into scratch/stdout and scratch/stderr.
inline pid_t start_program(const std::vector<std::string>& args, const std::string& cwd, const std::string& scratch) {
    const std::string out_file = scratch + "/stdout";
    const std::string err_file = scratch + "/stderr";
    std::vector<std::string> all{VANTREL_HEADLESS_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(cwd.c_str()) != 0) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

// Waits for a started program, and reads back its streams. One still
// running after the time out is killed (code -1), so no test hangs.
inline Outcome finish_program(pid_t pid, const std::string& scratch, int seconds = 120) {
    Outcome o;
    if (pid < 0) return o;
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    pid_t done = 0;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (done == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    } else if (done == pid) {
        o.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    o.out = read_text(scratch + "/stdout");
    o.err = read_text(scratch + "/stderr");
    std::remove((scratch + "/stdout").c_str());
    std::remove((scratch + "/stderr").c_str());
    return o;
}

inline Outcome run_program(const std::vector<std::string>& args, const std::string& cwd, const std::string& scratch) {
    return finish_program(start_program(args, cwd, scratch), scratch);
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
