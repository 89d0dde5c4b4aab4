// The desktop program: SDL2 window, renderer, controllers and audio device
// around one machine, with the frame callback that drives them.
#pragma once
#include <SDL.h>

#include <csetjmp>
#include <csignal>
#include <cstdint>
#include <cstdio>

#include "frontend/frame_timing.h"
#include "frontend/options.h"
#include "runtime/eeprom.h"

struct Machine;

// Exit codes of the program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitSetupFailed = 2;     // SDL, the window or the machine
inline constexpr int kExitUsage = 2;           // a number option whose value is no number
inline constexpr int kExitRomSet = 3;          // the ROM set cannot be loaded
inline constexpr int kExitSettings = 4;        // settings changed in the run could not be saved
inline constexpr int kExitMissingRoutine = 5;  // the run stopped at a game routine that does not exist

inline constexpr size_t kPathBufferSize = 2048;

// Everything the program owns, process-wide: the frame callback reaches it
// across the game's native frames, and the long jump back into
// desktop_main leaves no locals to rely on.
struct Desktop {
    DesktopOptions options;
    SDL_Window* window;
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    SDL_GameController* controllers[2];
    SDL_AudioDeviceID audio_device;       // 0 = no sound
    SDL_AudioDeviceID lost_audio_device;  // a device that went away, closed at the end
    int audio_samples;                    // the device's buffer in its frames
    int audio_rate;                       // its frames a second
    SDL_AudioStream* audio_stream;        // null unless the device wants another format
    uint32_t bytes_per_second;            // 0 without a device
    FILE* audio_dump;                     // VANTREL_DUMP_AUDIO: every sample queued, or null
    uint32_t* rotation;                   // 240x320 pixels
    bool running;
    bool fullscreen_toggle;
    jmp_buf jump;
    FrameStats stats;
    char* pref_path;  // SDL's text, held from the EEPROM load to the save
    char eeprom_path[kPathBufferSize];
    EepromFile settings;  // the EEPROM file, saved whenever the game has written new settings
    char rom_path[kPathBufferSize];
    int exit_code;
    Machine* machine;
};
extern Desktop desktop;

// Set by SIGHUP; the frame callback ends the run as for SDL_QUIT (SDL itself
// turns SIGINT and SIGTERM into SDL_QUIT).
extern volatile sig_atomic_t desktop_hangup;

// The whole program; main only calls this.
int desktop_main(int argc, char** argv);

// The machine's frame callback: timing, events, inputs, audio, presentation
// and pacing for one frame end. Leaves by a long jump to desktop.jump when
// the run is over.
void desktop_frame_callback(Machine* machine, void* user);

// The statistics line for the period since the last report.
void stats_report(Machine* machine);

// Picks the ROM path: --rom, VANTREL_ROM, the preference folder, the base
// folder, then rom/vantrel.zip. The result points into desktop.rom_path or
// at the given text.
const char* find_rom_path(const DesktopOptions& options);

// Opens the audio device as the options ask; prints the audio lines and
// leaves desktop.audio_device 0 when there is no sound.
void open_audio();

// Sets up conversion when the device took another format than the one the
// sound chip mixes. When no converter can be made the device is closed and
// the run goes on silent. make_stream stands for SDL_NewAudioStream.
using AudioStreamFactory = SDL_AudioStream* (*)(SDL_AudioFormat, Uint8, int, SDL_AudioFormat, Uint8, int);
void attach_audio_converter(const SDL_AudioSpec& obtained, AudioStreamFactory make_stream);
