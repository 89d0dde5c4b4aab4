// The servers that the desktop program meets on a real machine, started by
// the tests themselves (a private X server, Xvfb), and the outside tools
// that the tests run against them.
#pragma once

#include <sys/types.h>

#include <initializer_list>
#include <string>

namespace servers {

// True when the tool is an executable in one of PATH's folders.
bool on_path(const char* tool);
// A tool a test runs and the Debian package that has it.
struct Tool {
    const char* name;
    const char* package;
};
// Skips the running test when one of the tools is not on PATH, naming the
// package to install; with CI set it fails the test instead, as a CI
// machine must have them. The caller returns when HasFatalFailure() or
// IsSkipped() says so.
void require_tools(std::initializer_list<Tool> tools);
// The command's standard output (run through the shell); empty when the
// shell cannot be started.
std::string run_tool(const std::string& command);

// Keeps the X11 client libraries, the software GL driver and the sound
// server's client library loaded past SDL_Quit, so that the leak checker
// can name their frames (their own one-time allocations are not reported).
void keep_x11_libraries_loaded();

// A private X server (1280x1024x24) that picks a free display number
// itself; stopped at destruction.
class Xvfb {
public:
    Xvfb() = default;
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    bool start();
    ~Xvfb();
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace servers
