#include "frontend/desktop.h"
#include "frontend/audio_device.h"
#include "frontend/audio_dump.h"
#include "frontend/rotate.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/dispatch_table.h"
#include "romset/path_identity.h"
#include "romset/romset.h"
#include "runtime/dispatch.h"
#include "runtime/eeprom.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"
#include "runtime/run_loop.h"

Desktop desktop;
volatile sig_atomic_t desktop_hangup = 0;

namespace {

constexpr const char* kOrganisation = "brindlecraft4";
constexpr const char* kApplication = "Vantrel";
constexpr const char* kLastRomCandidate = "rom/vantrel.zip";  // in the working folder
constexpr int kWindowWidth = 720;                             // three times the rotated picture
constexpr int kWindowHeight = 960;

// Formats into buf; false (and nothing usable in buf) when the text does not fit.
bool join_path(char* buf, size_t size, const char* folder, const char* name) {
    int n = std::snprintf(buf, size, "%s%s", folder, name);
    return n >= 0 && static_cast<size_t>(n) < size;
}

bool readable(const char* path) {
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    if (rw == nullptr) return false;
    SDL_RWclose(rw);
    return true;
}

// The first readable of folder + "rom/vantrel.zip" and folder + "vantrel.zip",
// left in desktop.rom_path. A candidate that does not fit is skipped.
bool probe_folder(const char* folder) {
    static const char* const kNames[] = {"rom/vantrel.zip", "vantrel.zip"};
    for (const char* name : kNames) {
        if (join_path(desktop.rom_path, sizeof desktop.rom_path, folder, name) && readable(desktop.rom_path))
            return true;
    }
    desktop.rom_path[0] = '\0';
    return false;
}

void open_window() {
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (desktop.options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    desktop.window = SDL_CreateWindow("Vantrel Native", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                      kWindowHeight, flags);
    if (desktop.window == nullptr) return;
    Uint32 first = desktop.options.accelerated ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE;
    desktop.renderer = SDL_CreateRenderer(desktop.window, -1, first);
    if (desktop.renderer == nullptr) desktop.renderer = SDL_CreateRenderer(desktop.window, -1, SDL_RENDERER_SOFTWARE);
    if (desktop.renderer == nullptr) desktop.renderer = SDL_CreateRenderer(desktop.window, -1, 0);
    if (desktop.renderer == nullptr) return;
    // SDL scales and letterboxes the rotated picture into the window; the
    // program paces itself, so no vertical sync.
    SDL_RenderSetLogicalSize(desktop.renderer, kRotatedWidth, kRotatedHeight);
    SDL_RenderSetVSync(desktop.renderer, 0);
    desktop.texture = SDL_CreateTexture(desktop.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        kRotatedWidth, kRotatedHeight);
    // Zeroed, so that frames before the first picture show black.
    desktop.rotation =
        static_cast<uint32_t*>(std::calloc(static_cast<size_t>(kRotatedWidth) * kRotatedHeight, sizeof(uint32_t)));
}

void open_controllers() {
    int opened = 0;
    for (int i = 0; i < SDL_NumJoysticks() && opened < 2; ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c != nullptr) desktop.controllers[opened++] = c;
    }
}

void on_hangup(int) { desktop_hangup = 1; }

struct sigaction hangup_before;

// A closed terminal ends the run as a closed window does: settings saved,
// exit code kept.
void catch_hangup() {
    desktop_hangup = 0;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = on_hangup;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &action, &hangup_before);
}

// Releases the SDL side and returns exit_code. The sound device goes last,
// after the window: a device whose server stopped taking sound can hold
// SDL's close (and SDL_Quit) forever, and then the process ends here with
// exit_code, everything else closed and the settings saved before.
int close_sdl(int exit_code) {
    if (desktop.audio_dump) std::fclose(desktop.audio_dump);
    desktop.audio_dump = nullptr;
    if (desktop.audio_stream) SDL_FreeAudioStream(desktop.audio_stream);
    for (SDL_GameController*& c : desktop.controllers) {
        if (c) SDL_GameControllerClose(c);
        c = nullptr;
    }
    if (desktop.texture) SDL_DestroyTexture(desktop.texture);
    if (desktop.renderer) SDL_DestroyRenderer(desktop.renderer);
    if (desktop.window) SDL_DestroyWindow(desktop.window);
    std::free(desktop.rotation);
    desktop.audio_stream = nullptr;
    desktop.bytes_per_second = 0;
    desktop.texture = nullptr;
    desktop.renderer = nullptr;
    desktop.window = nullptr;
    desktop.rotation = nullptr;
    sigaction(SIGHUP, &hangup_before, nullptr);
    if (!close_audio_device_within(kDeviceCloseDeadlineMs)) {
        std::fprintf(stderr,
                     "audio: the sound device did not close within %u ms (it has stopped taking sound): ending "
                     "without waiting for it\n",
                     kDeviceCloseDeadlineMs);
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(exit_code);
    }
    SDL_Quit();
    return exit_code;
}

// False when the command line was refused.
bool reset_desktop(int argc, char** argv) {
    std::memset(static_cast<void*>(&desktop), 0, sizeof desktop);
    desktop.options = default_options();
    desktop.running = true;
    desktop.exit_code = kExitOk;
    return parse_options(argc, argv, &desktop.options, stderr);
}

// True when the variable is set and not empty.
bool env_set(const char* name) {
    const char* value = SDL_getenv(name);
    return value != nullptr && value[0] != '\0';
}

// Without WAYLAND_DISPLAY, WAYLAND_SOCKET and XDG_RUNTIME_DIR no Wayland
// compositor can be reached, and SDL's probe of its Wayland driver only adds
// the client library's "XDG_RUNTIME_DIR is invalid or not set" line before
// ours. Unless the user chose a driver, SDL then probes its other drivers,
// in its own order.
void skip_unreachable_wayland() {
    if (env_set("SDL_VIDEODRIVER") || env_set("WAYLAND_DISPLAY") || env_set("WAYLAND_SOCKET") ||
        env_set("XDG_RUNTIME_DIR"))
        return;
    char drivers[256] = "";
    size_t used = 0;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (name == nullptr || std::strcmp(name, "wayland") == 0) continue;
        const int n = std::snprintf(drivers + used, sizeof drivers - used, "%s%s", used ? "," : "", name);
        if (n < 0 || static_cast<size_t>(n) >= sizeof drivers - used) return;  // too long: leave SDL's default
        used += static_cast<size_t>(n);
    }
    if (used != 0) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers);
}

// SDL falls back on drivers that show nothing when there is no display: the
// game would run invisibly. Unless the user chose a driver, that is a window
// that cannot be set up.
bool invisible_video_driver() {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (chosen != nullptr && chosen[0] != '\0') return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The machine's summary line. The game's own reads past the end of work RAM
// (the MOVEM that pops its service menu's cursor words from the stack top
// reads one word more, at 0x110000, once for each item chosen) are marked
// as such when they are all there is, so that the line does not read as a
// fault.
void report_bad_access(const Machine* m) {
    if (m->bad_reads == 0 || m->bad_writes != 0 || m->bad_reads_past_work_ram != m->bad_reads) {
        machine_report_bad_access(m);
        return;
    }
    std::fprintf(stderr,
                 "frames=%llu bad_reads=%llu bad_writes=0 last_bad=%06X (the game's own read of the word past the end "
                 "of work RAM, made by its service menu%s: harmless)\n",
                 static_cast<unsigned long long>(m->frame_counter), static_cast<unsigned long long>(m->bad_reads),
                 m->last_bad_address, m->bad_reads == 1 ? "" : " once for each item chosen there");
}

bool still_running(void*) { return desktop.running; }

void report_missing_routine(uint32_t address) {
    std::fprintf(stderr,
                 "Vantrel: the game went on to its code at %06X, which this build does not have yet (or the program "
                 "ROM is not the one it plays): the game stops here\n",
                 address & 0xFFFFFF);
}

// Runs game routines from the reset PC until the program stops on its own.
// In practice the first dispatch never returns: the frame callback ends the
// run by a long jump.
void run_game() {
    const RunOutcome run = run_dispatch_loop(still_running, nullptr);
    switch (run.stop) {
        case RunStop::kNoRoutine:
            std::fprintf(stderr, "Vantrel: no translated code at %06X\n", run.pc);
            report_missing_routine(run.pc);
            desktop.exit_code = kExitMissingRoutine;
            break;
        case RunStop::kUnwound:
            // A computed transfer found no routine and every routine unwound;
            // the dispatcher has printed the address.
            report_missing_routine(m68k_last_missing());
            desktop.exit_code = kExitMissingRoutine;
            break;
        case RunStop::kReturned:
        case RunStop::kCapReached:
        case RunStop::kHalted: break;
    }
}

}  // namespace

const char* find_rom_path(const DesktopOptions& options) {
    if (options.rom_path) return options.rom_path;
    const char* env = SDL_getenv("VANTREL_ROM");
    if (env && env[0] != '\0') return env;
    if (char* pref = SDL_GetPrefPath(kOrganisation, kApplication)) {
        bool found = probe_folder(pref);
        SDL_free(pref);
        if (found) return desktop.rom_path;
    }
    if (char* base = SDL_GetBasePath()) {
        bool found = probe_folder(base);
        SDL_free(base);
        if (found) return desktop.rom_path;
    }
    std::snprintf(desktop.rom_path, sizeof desktop.rom_path, "%s", kLastRomCandidate);
    return desktop.rom_path;
}

void attach_audio_converter(const SDL_AudioSpec& obtained, AudioStreamFactory make_stream) {
    if (obtained.freq == 44100 && obtained.format == AUDIO_S16LSB && obtained.channels == 2) return;
    desktop.audio_stream = make_stream(AUDIO_S16LSB, 2, 44100, obtained.format, obtained.channels, obtained.freq);
    if (desktop.audio_stream) {
        std::fprintf(stderr, "audio: converting 44100 Hz S16 stereo to the device format\n");
        return;
    }
    std::fprintf(stderr, "audio: cannot create converter: %s\n", SDL_GetError());
    // Samples in a format the device did not take would play as noise: go
    // on without sound instead.
    SDL_CloseAudioDevice(desktop.audio_device);
    desktop.audio_device = 0;
    desktop.bytes_per_second = 0;
}

namespace {

// What a file of the last ROM-set load is, for the messages.
const char* set_file_kind(const RomsetInput& input) {
    return input.archive ? "the ROM set's archive" : "a file of the ROM set";
}

// The diagnostic copy of the queued sound, to line it up with what the
// device played. Opened once the ROM set and the settings file are known:
// the dump never writes over either.
void open_audio_dump() {
    const char* path = SDL_getenv("VANTREL_DUMP_AUDIO");
    if (path == nullptr || path[0] == '\0' || desktop.audio_device == 0) return;
    const char* kept = nullptr;
    const char* what = nullptr;
    const bool settings = desktop.eeprom_path[0] != '\0';
    const std::string lock = settings_lock_path(desktop.eeprom_path);
    const PathIdentity target = identify_path(path);
    if (const RomsetInput* input = romset_input_at(path)) {
        kept = input->real_path.c_str();
        what = set_file_kind(*input);
    } else if (settings && same_file(target, identify_path(desktop.eeprom_path))) {
        kept = desktop.eeprom_path;
        what = "the settings file";
    } else if (settings && same_file(target, identify_path(lock.c_str()))) {
        kept = lock.c_str();
        what = "the lock of the settings file";
    } else if (lock_held_at(path)) {
        // The lock beside the settings of another running program.
        kept = target.real_path.c_str();
        what = "a lock file another program holds";
    }
    if (kept != nullptr) {
        std::fprintf(stderr,
                     "audio: VANTREL_DUMP_AUDIO=%s names %s, %s: the dump would write over it; no dump is written "
                     "(give VANTREL_DUMP_AUDIO a file of its own)\n",
                     printable_path(path).c_str(), printable_path(kept).c_str(), what);
        return;
    }
    desktop.audio_dump = audio_dump_open(path);
    if (desktop.audio_dump) {
        std::fprintf(stderr, "audio: writing every queued sample to %s (44100 Hz S16 stereo, no header)\n",
                     printable_path(path).c_str());
    } else {
        const int error = errno;
        std::fprintf(stderr, "audio: cannot write %s: %s (VANTREL_DUMP_AUDIO)\n", printable_path(path).c_str(),
                     std::strerror(error));
    }
}

}  // namespace

void open_audio() {
    if (!desktop.options.audio_enabled) return;
    if (!start_audio_subsystem()) return;
    SDL_AudioSpec desired;
    SDL_AudioSpec obtained;
    SDL_zero(desired);
    SDL_zero(obtained);
    desired.freq = 44100;
    desired.format = AUDIO_S16LSB;
    desired.channels = 2;
    // The device's own buffer. With 512 samples (11.6 ms) a sound server
    // runs dry whenever SDL's audio thread is that late, as it is now and
    // then on a busy machine: a short gap in the sound though the queue
    // is full. 1024 leaves it twice that margin.
    desired.samples = 1024;
    desired.callback = nullptr;
    desktop.audio_device = SDL_OpenAudioDevice(
        nullptr, 0, &desired, &obtained,
        SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_FORMAT_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (desktop.audio_device == 0) {
        std::fprintf(stderr, "audio: cannot open device: %s\n", SDL_GetError());
        return;
    }
    desktop.audio_samples = obtained.samples;
    desktop.audio_rate = obtained.freq;
    desktop.bytes_per_second =
        static_cast<uint32_t>(obtained.freq) * (SDL_AUDIO_BITSIZE(obtained.format) / 8u) * obtained.channels;
    std::fprintf(stderr, "audio: requested 44100 Hz S16 stereo, got %d Hz format=0x%04X channels=%d samples=%d\n",
                 obtained.freq, obtained.format, obtained.channels, obtained.samples);
    attach_audio_converter(obtained, SDL_NewAudioStream);
    if (desktop.audio_device == 0) return;
    SDL_PauseAudioDevice(desktop.audio_device, 0);
}

int desktop_main(int argc, char** argv) {
    if (!reset_desktop(argc, argv)) return kExitUsage;
    if (desktop.options.help) {
        std::fputs(kDesktopUsage, stdout);
        std::fflush(stdout);
        return kExitOk;
    }

    SDL_SetHint("SDL_TIMER_RESOLUTION", "1");
    skip_unreachable_wayland();
    // Sound is brought up later and on its own: without it the game still
    // plays.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        SDL_Quit();
        return kExitSetupFailed;
    }
    catch_hangup();
    if (invisible_video_driver()) {
        std::fprintf(stderr,
                     "SDL: cannot create the window: no display was found (SDL offers only its \"%s\" video driver, "
                     "which shows nothing; set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER to choose a driver)\n",
                     SDL_GetCurrentVideoDriver());
        return close_sdl(kExitSetupFailed);
    }
    open_window();
    if (!desktop.window || !desktop.renderer || !desktop.texture || !desktop.rotation) {
        std::fprintf(stderr, "SDL: cannot create the window: %s\n", SDL_GetError());
        return close_sdl(kExitSetupFailed);
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(desktop.renderer, &info) == 0) {
        std::fprintf(stderr, "renderer: %s%s\n", info.name,
                     (info.flags & SDL_RENDERER_ACCELERATED) ? " (accelerated)" : " (software)");
    }
    open_controllers();
    open_audio();

    game_install_dispatch_table();
    Machine* machine = machine_create();
    desktop.machine = machine;
    if (machine == nullptr) {
        return close_sdl(kExitSetupFailed);
    }

    const char* rom_path = find_rom_path(desktop.options);
    char error[1024];
    std::memset(error, 0, sizeof error);
    if (!romset_load_path(machine, rom_path, error, sizeof error)) {
        std::fprintf(stderr, "Vantrel: %s\n", error);
        if (rom_path == desktop.rom_path && std::strcmp(rom_path, kLastRomCandidate) == 0) {
            std::fprintf(stderr,
                         "Vantrel: no ROM set was given or found: give --rom PATH or set VANTREL_ROM "
                         "(vantrel --help says where else it is looked for)\n");
        }
        machine_destroy(machine);
        return close_sdl(kExitRomSet);
    }
    if (!romset_check_program(machine, error, sizeof error)) {
        std::fprintf(stderr, "Vantrel: %s\n", error);
        machine_destroy(machine);
        return close_sdl(kExitRomSet);
    }

    desktop.pref_path = SDL_GetPrefPath(kOrganisation, kApplication);
    if (desktop.pref_path == nullptr) {
        // Said at once, so that a user who then edits the settings knows
        // they go nowhere; a save of what the game wrote says so again.
        char why[kEepromFileReasonSize];
        std::snprintf(why, sizeof why, "SDL gives no preference folder (%s)", SDL_GetError());
        eeprom_file_open_unkept(&desktop.settings, machine, why, "Vantrel", stderr);
    } else if (!join_path(desktop.eeprom_path, sizeof desktop.eeprom_path, desktop.pref_path, "vantrel-eeprom.bin")) {
        // A folder too long for the path buffer gets no EEPROM file rather
        // than a truncated one somewhere else.
        eeprom_file_open_unkept(&desktop.settings, machine, "the preference folder's path is too long", "Vantrel",
                                stderr);
    } else if (const RomsetInput* input = romset_input_at(desktop.eeprom_path)) {
        // Reading it would take the set's bytes for settings, and a save would
        // write over the set.
        char what[kEepromFileReasonSize];
        std::snprintf(what, sizeof what, "names %s, %s", printable_path(input->real_path.c_str()).c_str(),
                      set_file_kind(*input));
        eeprom_file_open_refused(&desktop.settings, machine, desktop.eeprom_path, what, "Vantrel", stderr);
    } else {
        eeprom_file_open(&desktop.settings, machine, desktop.eeprom_path, "Vantrel", stderr);
    }
    open_audio_dump();

    machine->frame_callback = desktop_frame_callback;
    machine->callback_user = nullptr;
    machine->jump_buffer = &desktop.jump;
    machine->frame_limit = 0;  // the callback stops on --frames itself

    frame_stats_init(&desktop.stats, SDL_GetPerformanceFrequency(), SDL_GetPerformanceCounter());
    device_watch_init(&desktop.stats.device_watch, desktop.audio_samples, desktop.audio_rate);

    m68k_reset();
    std::fprintf(stderr, "Vantrel native: reset PC=%06X target=%.2f Hz\n", m68k_regs.pc & 0xFFFFFF, kBoardFrameRate);

    if (setjmp(desktop.jump) == 0) run_game();

    // Reached after the run loop or by the long jump: only process-wide
    // state is used from here on.
    machine = desktop.machine;
    if (!eeprom_file_close(&desktop.settings, machine) && desktop.exit_code == kExitOk)
        desktop.exit_code = kExitSettings;
    if (desktop.pref_path) {
        SDL_free(desktop.pref_path);
        desktop.pref_path = nullptr;
    }
    report_bad_access(machine);
    machine_destroy(machine);
    desktop.machine = nullptr;
    return close_sdl(desktop.exit_code);
}
