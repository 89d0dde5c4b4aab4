#include "frontend/options.h"

#include <cstdlib>
#include <cstring>

DesktopOptions default_options() {
    DesktopOptions o{};
    o.rom_path = nullptr;
    o.fullscreen = false;
    o.audio_enabled = true;
    o.accelerated = true;
    o.stats = false;
    o.coin_frame = kFrameNotSet;
    o.start_frame = kFrameNotSet;
    o.confirm_frame = kFrameNotSet;
    o.frame_limit = 0;
    o.autofire = false;
    o.automove = false;
    o.autobomb = false;
    return o;
}

namespace {

// Text that is no number gives 0, as strtoull does.
uint64_t read_number(const char* text) { return std::strtoull(text, nullptr, 10); }

}  // namespace

void parse_options(int argc, char** argv, DesktopOptions* o) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (std::strcmp(arg, "--fullscreen") == 0) o->fullscreen = true;
        else if (std::strcmp(arg, "--windowed") == 0) o->fullscreen = false;
        else if (std::strcmp(arg, "--no-audio") == 0) o->audio_enabled = false;
        else if (std::strcmp(arg, "--accelerated") == 0) o->accelerated = true;
        else if (std::strcmp(arg, "--software") == 0) o->accelerated = false;
        else if (std::strcmp(arg, "--stats") == 0) o->stats = true;
        else if (std::strcmp(arg, "--autofire") == 0) o->autofire = true;
        else if (std::strcmp(arg, "--automove") == 0) o->automove = true;
        else if (std::strcmp(arg, "--autobomb") == 0) o->autobomb = true;
        else if (!has_value) continue;
        else if (std::strcmp(arg, "--rom") == 0) o->rom_path = argv[++i];
        else if (std::strcmp(arg, "--coin") == 0) o->coin_frame = read_number(argv[++i]);
        else if (std::strcmp(arg, "--start") == 0) o->start_frame = read_number(argv[++i]);
        else if (std::strcmp(arg, "--confirm") == 0) o->confirm_frame = read_number(argv[++i]);
        else if (std::strcmp(arg, "--frames") == 0) o->frame_limit = read_number(argv[++i]);
    }
}
