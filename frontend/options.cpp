#include "frontend/options.h"

#include <cstring>

#include "runtime/decimal.h"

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

struct NumberOption {
    const char* name;
    uint64_t DesktopOptions::*field;
};

constexpr NumberOption kNumberOptions[] = {
    {"--coin", &DesktopOptions::coin_frame},
    {"--start", &DesktopOptions::start_frame},
    {"--confirm", &DesktopOptions::confirm_frame},
    {"--frames", &DesktopOptions::frame_limit},
};

const NumberOption* number_option(const char* arg) {
    for (const NumberOption& n : kNumberOptions) {
        if (std::strcmp(arg, n.name) == 0) return &n;
    }
    return nullptr;
}

}  // namespace

bool parse_options(int argc, char** argv, DesktopOptions* o, FILE* err) {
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
        else if (const NumberOption* n = number_option(arg)) {
            const char* text = argv[++i];
            if (!parse_decimal(text, &(o->*n->field))) {
                std::fprintf(err, "Vantrel: %s needs a decimal number, not \"%s\"\n", arg, text);
                return false;
            }
        }
    }
    return true;
}
