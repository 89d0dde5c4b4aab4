/*
 * Gives the window tests an X server of their own, fake input for it and a way to run outside
 * programs. The forked server sends its display number back through a pipe, and the string made
 * from it is what the keyboard connects to. The keyboard takes Xlib and XTest from shared
 * libraries at run time, and its input methods may be called only after a successful open.
 */
#include "tests/frontend/test_servers.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The X11 client libraries, the software GL driver and the sound server's
// client library that SDL loads keep a few one-time allocations that they
// never free. They are unloaded at SDL_Quit, which leaves the leak checker
// with frames it cannot name; they are kept loaded and their own
// allocations are not reported.
extern "C" const char* __lsan_default_suppressions() {
    // An entry matches any part of a module's name, so libpulsecommon without .so also fits a file
    // with a version before the suffix.
    return "leak:libX11.so\nleak:libXext.so\nleak:libXcursor.so\nleak:libXi.so\nleak:libXrandr.so\n"
           "leak:libXss.so\nleak:libXfixes.so\nleak:libxkbcommon.so\nleak:libdbus-1.so\nleak:_dri.so\n"
           "leak:libpulse.so\nleak:libpulsecommon\n";
}

namespace servers {

void keep_x11_libraries_loaded() {
    for (const char* lib : {"libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXrandr.so.2",
                            "libXss.so.1", "libXfixes.so.3", "libxkbcommon.so.0", "libpulse.so.0"}) {
        // RTLD_NODELETE keeps the library mapped after its last dlclose, so the handle can be
        // dropped. A library that is not installed is passed over.
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib64/dri", "/usr/lib/dri"}) {
        std::string driver = std::string(dir) + "/swrast_dri.so";
        if (access(driver.c_str(), R_OK) == 0 && dlopen(driver.c_str(), RTLD_NOW | RTLD_NODELETE)) break;
    }
}

bool on_path(const char* tool) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    // With "/usr/bin:/bin" (13 characters) start goes 0, 9, 14: the last entry ends at size(), and
    // the step past it ends the loop.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + tool;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

void require_tools(std::initializer_list<Tool> tools) {
    for (const Tool& t : tools) {
        if (!on_path(t.name)) {
            // FAIL and GTEST_SKIP return from this function only, so the first missing tool is the
            // one named.
            if (std::getenv("CI")) FAIL() << t.name << " is missing: install the Debian package " << t.package;
            GTEST_SKIP() << t.name << " is missing (Debian package " << t.package << ")";
        }
    }
}

std::string run_tool(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (p == nullptr) return out;
    char buf[512];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

bool Xvfb::start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 1);
            dup2(null, 2);
        }
        // The pipe's write end has no close-on-exec flag, so this number still names it inside
        // Xvfb.
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // _exit skips the exit handlers and stdio buffers copied from the test process.
        _exit(127);
    }
    // While the parent held a write end, the read below would never see end of file if the server
    // died.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        return false;
    }
    // The server writes its display number once it accepts clients.
    char buf[32] = {};
    size_t got = 0;
    while (got < sizeof buf - 1) {
        ssize_t n = read(fds[0], buf + got, 1);
        if (n <= 0 || buf[got] == '\n') break;
        got += static_cast<size_t>(n);
    }
    close(fds[0]);
    buf[got] = '\0';
    // "99\n" gives got = 2 and display ":99"; nothing read means the server ended first. pid_
    // stays set, so the destructor still reaps the child.
    if (got == 0) return false;
    display_ = std::string(":") + buf;
    return true;
}

Xvfb::~Xvfb() {
    // pid_ is -1 without a child, and kill(-1) would signal every process it may reach.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

bool FakeKeyboard::open(const std::string& display) {
    x11_ = dlopen("libX11.so.6", RTLD_NOW);
    xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
    if (!x11_ || !xtst_) return false;
    open_ = reinterpret_cast<void* (*)(const char*)>(dlsym(x11_, "XOpenDisplay"));
    close_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XCloseDisplay"));
    flush_ = reinterpret_cast<int (*)(void*)>(dlsym(x11_, "XFlush"));
    keycode_ = reinterpret_cast<unsigned char (*)(void*, unsigned long)>(dlsym(x11_, "XKeysymToKeycode"));
    key_ = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(dlsym(xtst_, "XTestFakeKeyEvent"));
    motion_ = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(dlsym(xtst_, "XTestFakeMotionEvent"));
    // The display is opened last, so a non-null display_ implies that every function pointer is
    // set.
    if (!open_ || !close_ || !flush_ || !keycode_ || !key_ || !motion_) return false;
    display_ = open_(display.c_str());
    return display_ != nullptr;
}

FakeKeyboard::~FakeKeyboard() {
    if (display_) close_(display_);
}

void FakeKeyboard::pointer_to(int x, int y) {
    // Screen -1 is the one the pointer is on; the final 0 is no delay.
    motion_(display_, -1, x, y, 0);
    flush_(display_);
}

void FakeKeyboard::key(unsigned long keysym, bool down) {
    key_(display_, keycode_(display_, keysym), down ? 1 : 0, 0);
    // Xlib buffers requests, so without the flush the event could stay in this process.
    flush_(display_);
}

void play_key_steps(FakeKeyboard* keys, std::span<const KeyStep> script, uint64_t t) {
    for (const KeyStep& s : script) {
        // Only an exact match sends a step, so a t that is skipped loses its steps. Steps with
        // equal at go out in script order.
        if (s.at == t) keys->key(s.keysym, s.down);
    }
}

void open_fake_keyboard(FakeKeyboard* keys, const std::string& display) {
    if (keys->open(display)) return;
    if (std::getenv("CI")) FAIL() << "XTest is missing: install the Debian package libxtst6";
    GTEST_SKIP() << "XTest is missing (Debian package libxtst6)";
}

}  // namespace servers
