#include "headless/options.h"

#include <cstring>

#include "runtime/decimal.h"

const char kHeadlessUsage[] =
    "usage: vantrel_headless --rom rom\\vantrel.zip [--frames N] [--hashes file]\n"
    "       [--eeprom file] [--png file frame] [--coin frame] [--start frame]\n"
    "       [--coin2 frame] [--start2 frame] [--wav file]\n";

HeadlessOptions headless_default_options() {
    HeadlessOptions o{};
    o.rom_path = nullptr;
    o.frame_limit = 600;
    o.hashes_path = nullptr;
    o.eeprom_path = nullptr;
    o.png_path = nullptr;
    o.png_frame = 0;
    o.coin_frame = kHeadlessFrameNotSet;
    o.start_frame = kHeadlessFrameNotSet;
    o.coin2_frame = kHeadlessFrameNotSet;
    o.start2_frame = kHeadlessFrameNotSet;
    o.wav_path = nullptr;
    o.verbose = false;
    return o;
}

namespace {

struct NumberOption {
    const char* name;
    uint64_t HeadlessOptions::*field;
};

constexpr NumberOption kNumberOptions[] = {
    {"--frames", &HeadlessOptions::frame_limit},  {"--coin", &HeadlessOptions::coin_frame},
    {"--start", &HeadlessOptions::start_frame},   {"--coin2", &HeadlessOptions::coin2_frame},
    {"--start2", &HeadlessOptions::start2_frame},
};

struct PathOption {
    const char* name;
    const char* HeadlessOptions::*field;
};

constexpr PathOption kPathOptions[] = {
    {"--rom", &HeadlessOptions::rom_path},
    {"--hashes", &HeadlessOptions::hashes_path},
    {"--eeprom", &HeadlessOptions::eeprom_path},
    {"--wav", &HeadlessOptions::wav_path},
};

int unknown(FILE* err, const char* arg) {
    std::fprintf(err, "unknown argument: %s\n", arg);
    return 2;
}

int not_a_number(FILE* err, const char* option, const char* text) {
    std::fprintf(err, "vantrel_headless: %s needs a decimal number, not \"%s\"\n", option, text);
    return 2;
}

}  // namespace

int headless_parse_options(int argc, char** argv, HeadlessOptions* o, FILE* out, FILE* err) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        const int left = argc - 1 - i;  // arguments after this one
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(kHeadlessUsage, out);
            return 0;
        }
        if (std::strcmp(arg, "--verbose") == 0) {
            o->verbose = true;
            continue;
        }
        if (std::strcmp(arg, "--png") == 0) {
            if (left < 2) return unknown(err, arg);
            uint64_t frame = 0;
            if (!parse_decimal(argv[i + 2], &frame)) return not_a_number(err, arg, argv[i + 2]);
            o->png_path = argv[i + 1];
            o->png_frame = frame;
            i += 2;
            continue;
        }
        bool matched = false;
        for (const PathOption& p : kPathOptions) {
            if (std::strcmp(arg, p.name) != 0) continue;
            if (left < 1) return unknown(err, arg);
            o->*p.field = argv[++i];
            matched = true;
            break;
        }
        for (const NumberOption& n : kNumberOptions) {
            if (matched || std::strcmp(arg, n.name) != 0) continue;
            if (left < 1) return unknown(err, arg);
            if (!parse_decimal(argv[i + 1], &(o->*n.field))) return not_a_number(err, arg, argv[i + 1]);
            ++i;
            matched = true;
            break;
        }
        if (!matched) return unknown(err, arg);
    }
    if (o->rom_path == nullptr) {
        std::fputs("vantrel_headless: --rom <vantrel.zip or folder> is required\n", err);
        return 2;
    }
    return kHeadlessRun;
}
