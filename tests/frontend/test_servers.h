// The servers that the desktop program meets on a real machine, started by
// the tests themselves (a private X server, Xvfb), and the outside tools
// that the tests run against them.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <initializer_list>
#include <span>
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

// Key presses sent to an X server with the XTest extension, loaded at run
// time (only its shared libraries are needed, no headers): the desktop
// program sees them through SDL like keys on a real keyboard.
class FakeKeyboard {
public:
    FakeKeyboard() = default;
    FakeKeyboard(const FakeKeyboard&) = delete;
    FakeKeyboard& operator=(const FakeKeyboard&) = delete;
    // False when XTest or the display cannot be had.
    bool open(const std::string& display);
    ~FakeKeyboard();
    // The pointer to (x, y) on the screen: without a window manager the
    // keyboard follows the pointer into the window under it.
    void pointer_to(int x, int y);
    void key(unsigned long keysym, bool down);

private:
    void* x11_ = nullptr;
    void* xtst_ = nullptr;
    void* display_ = nullptr;
    void* (*open_)(const char*) = nullptr;
    int (*close_)(void*) = nullptr;
    int (*flush_)(void*) = nullptr;
    unsigned char (*keycode_)(void*, unsigned long) = nullptr;
    int (*key_)(void*, unsigned, int, unsigned long) = nullptr;
    int (*motion_)(void*, int, int, int, unsigned long) = nullptr;
};

// A key script: each key pressed (down) or let go when the script's clock,
// frame ends from wherever the script starts, reaches at.
struct KeyStep {
    uint64_t at;
    unsigned long keysym;
    bool down;
};

// Sends the script's steps that are due at t.
void play_key_steps(FakeKeyboard* keys, std::span<const KeyStep> script, uint64_t t);

// Opens the keyboard on the display, or skips the running test without
// XTest (with CI set, fails it). The caller returns when HasFatalFailure()
// or IsSkipped() says so.
void open_fake_keyboard(FakeKeyboard* keys, const std::string& display);

}  // namespace servers
