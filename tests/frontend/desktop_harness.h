// Runs the desktop program in-process on a synthetic ROM set whose program is
// a small stand-in for the game: a reset routine that waits for vertical
// blanks the way the game does, and a level-1 handler that acknowledges the
// blank and returns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/machine.h"
#include "synthetic/romset.h"
#include "tests/frontend/stage_picture.h"

namespace harness {

inline constexpr uint32_t kStack = 0x10F000;
inline constexpr uint32_t kResetPc = 0x000400;
inline constexpr uint32_t kLevel1Handler = 0x000500;
inline constexpr uint32_t kNoRoutine = 0x000700;  // nothing is registered here
inline constexpr uint32_t kUnmapped = 0x200000;   // read once per run: one bad read

// What the stand-in reset routine does after unmasking interrupts.
enum class Program {
    wait_vblanks,    // raise and take vertical blanks until the front-end ends the run
    missing_jump,    // a computed jump to kNoRoutine: PC becomes 0xFFFFFFFF and all unwinds
    missing_pc,      // returns with PC = kNoRoutine: the run loop finds no routine
    return_to_zero,  // returns with PC = 0
};

// Called at every frame end in place of the front-end's callback; it must
// call desktop_frame_callback itself. Null: the front-end's callback as is.
using FrameHook = void (*)(Machine* machine, void* user);

struct ProgramSetup {
    Program program = Program::wait_vblanks;
    FrameHook hook = nullptr;
};

// Seen by the stand-in routines during the last run.
struct Observed {
    uint8_t eeprom_at_reset[kEepromBytes];
    uint64_t frames_seen;
    bool reset_ran;
};
extern Observed observed;

// The program image of the stand-in program (1 MB, 68000 byte order).
std::vector<uint8_t> program_image();

// Registers the stand-in routines for setup; undone by clear_program.
void install_program(const ProgramSetup& setup);
// For the game's own program (the synthetic program image): only the frame
// hook of setup, installed at each pass through the reset entry.
inline constexpr uint32_t kGameResetEntry = 0x00595A;
void install_hook_only(const ProgramSetup& setup);
void clear_program();

struct RunResult {
    int exit_code;
    std::string err;  // everything written to stderr
};

// desktop_main with the arguments (argv[0] added), stderr captured.
RunResult run_desktop(const std::vector<std::string>& args);

// run_desktop on the game's own program with only the frame hook
// installed, and cleared again after the run.
RunResult run_with_hook(FrameHook hook, const std::vector<std::string>& args);

// Sets (or with null, unsets) an environment variable until destruction.
class EnvVar {
public:
    EnvVar(const char* name, const char* value);
    ~EnvVar();
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    std::string name_;
    std::string old_;
    bool had_;
};

// The environment of a run in a window on an X server until destruction:
// the program's data under home, $DISPLAY, SDL's x11 video driver and no
// VANTREL_ROM.
struct WindowEnvironment {
    WindowEnvironment(const std::string& home, const std::string& x_display)
        : xdg("XDG_DATA_HOME", home.c_str()),
          display("DISPLAY", x_display.c_str()),
          video("SDL_VIDEODRIVER", "x11"),
          rom("VANTREL_ROM", nullptr) {}
    EnvVar xdg, display, video, rom;
};

// Changes the working folder until destruction.
class WorkingDir {
public:
    explicit WorkingDir(const std::string& dir);
    ~WorkingDir();
    WorkingDir(const WorkingDir&) = delete;
    WorkingDir& operator=(const WorkingDir&) = delete;

private:
    std::string old_;
};

std::vector<uint8_t> read_file(const std::string& path);
bool contains(const std::string& text, const std::string& part);

// The program's window ("Vantrel Native") photographed with import into a
// binary PPM at path, on the X server of $DISPLAY; false when there is no
// such window or no picture. The tools' output is left in output.
bool photograph_window(const std::string& path, std::string* output);

}  // namespace harness
