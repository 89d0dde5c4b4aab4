#include "tests/frontend/desktop_harness.h"

#include <unistd.h>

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
#include "tests/frontend/test_servers.h"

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

RunResult run_with_hook(FrameHook hook, const std::vector<std::string>& args) {
    ProgramSetup hook_only;
    hook_only.hook = hook;
    install_hook_only(hook_only);
    RunResult r = run_desktop(args);
    clear_program();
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

bool photograph_window(const std::string& path, std::string* output) {
    *output = servers::run_tool("xwininfo -name 'Vantrel Native' 2>&1");
    const size_t at = output->find("Window id: ");
    if (at == std::string::npos) return false;
    const std::string id = output->substr(at + 11, output->find(' ', at + 11) - (at + 11));
    *output += servers::run_tool("import -window " + id + " -depth 8 " + path + " 2>&1");
    stage_picture::Picture check;
    return stage_picture::read_ppm(path, &check);
}

}  // namespace harness
