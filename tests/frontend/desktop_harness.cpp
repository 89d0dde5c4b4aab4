#include "tests/frontend/desktop_harness.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "frontend/desktop.h"
#include "game/routine.h"
#include "runtime/bus.h"
#include "runtime/dispatch.h"
#include "runtime/m68k.h"

namespace game {
void reset_entry();
}

namespace harness {

Observed observed;

namespace {

// The program runs on SDL's dummy video and audio drivers unless a test asks
// for others (or the caller set them): no window system or sound card is
// needed, and the run does not depend on what the test runner passes on.
const bool dummy_drivers = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

ProgramSetup current_setup;

void put_long(std::vector<uint8_t>& image, uint32_t at, uint32_t v) {
    image[at] = static_cast<uint8_t>(v >> 24);
    image[at + 1] = static_cast<uint8_t>(v >> 16);
    image[at + 2] = static_cast<uint8_t>(v >> 8);
    image[at + 3] = static_cast<uint8_t>(v);
}

// The level-1 handler: acknowledge the blank as the game does (reading
// 0x800004 clears it), mark the blank reached, RTE.
void level1_handler() {
    m68k_read16(0x800004);
    m68k_write16(0x100F04, 0xFF00);
    observed.frames_seen = current_machine->frame_counter;
    RTE(kLevel1Handler + 8);
}

// No locals with destructors: the frame end leaves this routine by a long jump.
void reset_routine() {
    observed.reset_ran = true;
    std::memcpy(observed.eeprom_at_reset, current_machine->eeprom_data, kEepromBytes);
    if (current_setup.hook) current_machine->frame_callback = current_setup.hook;
    m68k_read16(kUnmapped);
    m68k_set_sr(0x2000);  // unmask interrupts
    switch (current_setup.program) {
        case Program::wait_vblanks:
            for (;;) {
                machine_raise_vblank();
                m68k_check_interrupts(kResetPc + 0x10);
                if (m68k_regs.pc == kPcUnwind) return;
            }
        case Program::missing_jump:
            machine_raise_vblank();
            m68k_check_interrupts(kResetPc + 0x10);
            m68k_jump_computed(kNoRoutine, kResetPc + 0x20);
            return;
        case Program::missing_pc: m68k_regs.pc = kNoRoutine; return;
        case Program::return_to_zero: m68k_regs.pc = 0; return;
    }
}

// The game's own reset entry, with the hook installed first: every start
// and restart of the real program passes here.
void reset_with_hook() {
    if (current_setup.hook) current_machine->frame_callback = current_setup.hook;
    game::reset_entry();
}

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::vector<uint8_t> program_image() {
    std::vector<uint8_t> image(synthetic::kProgramSize, 0);
    put_long(image, 0, kStack);
    put_long(image, 4, kResetPc);
    put_long(image, 25 * 4, kLevel1Handler);
    return image;
}

void install_program(const ProgramSetup& setup) {
    current_setup = setup;
    std::memset(&observed, 0, sizeof observed);
    dispatch_clear_stand_ins();
    dispatch_set_stand_in(kResetPc, reset_routine);
    dispatch_set_stand_in(kLevel1Handler, level1_handler);
}

void install_hook_only(const ProgramSetup& setup) {
    current_setup = setup;
    dispatch_clear_stand_ins();
    dispatch_set_stand_in(kGameResetEntry, reset_with_hook);
}

void clear_program() {
    dispatch_clear_stand_ins();
    current_setup = {};
}

RunResult run_desktop(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string name = "vantrel";
    argv.push_back(name.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    char path[] = "/tmp/vantrel_stderr_XXXXXX";
    int fd = mkstemp(path);
    std::fflush(stderr);
    int saved = dup(2);
    dup2(fd, 2);
    close(fd);
    int code = desktop_main(static_cast<int>(argv.size()) - 1, argv.data());
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    RunResult r{code, read_text(path)};
    std::remove(path);
    // Shown in the test log, so that a failure can be read with its context.
    std::fprintf(stderr, "--- vantrel stderr (exit %d) ---\n%s---\n", code, r.err.c_str());
    return r;
}

EnvVar::EnvVar(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
}

EnvVar::~EnvVar() {
    if (had_) setenv(name_.c_str(), old_.c_str(), 1);
    else unsetenv(name_.c_str());
}

WorkingDir::WorkingDir(const std::string& dir) {
    char buf[4096];
    if (getcwd(buf, sizeof buf)) old_ = buf;
    if (chdir(dir.c_str()) != 0) std::perror("chdir");
}

WorkingDir::~WorkingDir() {
    if (!old_.empty() && chdir(old_.c_str()) != 0) std::perror("chdir");
}

std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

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
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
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
    if (got == 0) return false;
    display_ = std::string(":") + buf;
    return true;
}

Xvfb::~Xvfb() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

bool on_path(const char* tool) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + tool;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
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

void keep_x11_libraries_loaded() {
    for (const char* lib : {"libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXi.so.6", "libXrandr.so.2",
                            "libXss.so.1", "libXfixes.so.3", "libxkbcommon.so.0"}) {
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/dri", "/usr/lib64/dri", "/usr/lib/dri"}) {
        std::string driver = std::string(dir) + "/swrast_dri.so";
        if (access(driver.c_str(), R_OK) == 0 && dlopen(driver.c_str(), RTLD_NOW | RTLD_NODELETE)) break;
    }
}

bool photograph_window(const std::string& path, std::string* output) {
    *output = run_tool("xwininfo -name 'Vantrel Native' 2>&1");
    const size_t at = output->find("Window id: ");
    if (at == std::string::npos) return false;
    const std::string id = output->substr(at + 11, output->find(' ', at + 11) - (at + 11));
    *output += run_tool("import -window " + id + " -depth 8 " + path + " 2>&1");
    stage_picture::Picture check;
    return read_ppm(path, &check);
}

bool read_ppm(const std::string& path, stage_picture::Picture* pic) {
    std::vector<uint8_t> data = read_file(path);
    size_t pos = 0;
    auto token = [&]() {
        std::string t;
        while (pos < data.size()) {
            if (data[pos] == '#') {
                while (pos < data.size() && data[pos] != '\n') ++pos;
            } else if (std::isspace(data[pos])) {
                if (!t.empty()) break;
                ++pos;
            } else {
                t += static_cast<char>(data[pos++]);
            }
        }
        return t;
    };
    if (token() != "P6") return false;
    pic->width = std::atoi(token().c_str());
    pic->height = std::atoi(token().c_str());
    const std::string maxval = token();
    if (maxval != "255" && maxval != "65535") return false;
    const size_t bytes = maxval == "255" ? 1 : 2;
    ++pos;  // the one whitespace byte after maxval
    const size_t samples = static_cast<size_t>(pic->width) * pic->height * 3;
    if (pic->width <= 0 || pic->height <= 0 || data.size() < pos + samples * bytes) return false;
    pic->rgb.resize(samples);
    for (size_t i = 0; i < samples; ++i) pic->rgb[i] = data[pos + i * bytes];
    return true;
}

}  // namespace harness
