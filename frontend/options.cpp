/*
 * Turns the command line into a DesktopOptions record. The caller starts from default_options, and
 * parse_options then overwrites only the fields that the arguments name, from left to right, so
 * the last of two opposing options wins. Options that take a number share one branch driven by a
 * table; the others are compared one by one. A refused command line gets a line with the reason,
 * then the usage text, and a false result.
 */
#include "frontend/options.h"

#include <cstring>

#include "runtime/decimal.h"

// Written by hand, not built from the parser's table, so a new or changed option must be entered
// here as well.
const char kDesktopUsage[] =
    "usage: vantrel [options]\n"
    "  --rom PATH      the ROM set: a zip archive or a folder holding its 13 files; without it,\n"
    "                  $VANTREL_ROM, then rom/vantrel.zip and vantrel.zip in the preference folder\n"
    "                  (~/.local/share/brindlecraft4/Vantrel/, or the same under $XDG_DATA_HOME),\n"
    "                  then the same two beside the program,\n"
    "                  then rom/vantrel.zip in the working folder\n"
    "  --fullscreen    start in full screen (F11 toggles it)\n"
    "  --windowed      start in a window (the default)\n"
    "  --no-audio      play without sound\n"
    "  --accelerated   ask for an accelerated renderer first (the default)\n"
    "  --software      ask for the software renderer first\n"
    "  --stats         print timing statistics every 300 frame ends\n"
    "  --frames N      stop once N frame ends have run (two per game frame; 0: run until quit)\n"
    "  --coin N        hold player 1's coin for 8 frame ends from frame end N\n"
    "  --start N       hold player 1's start for 8 frame ends from frame end N\n"
    "  --confirm N     hold player 1's start and button 1 for 8 frame ends from frame end N\n"
    "                  (button 1 takes the ship on the select screen)\n"
    "  --autofire      hold player 1's button 1 from 60 frame ends after --start\n"
    "                  (let go for the 8 frame ends before --confirm)\n"
    "  --automove      move player 1's ship around from 60 frame ends after --confirm\n"
    "  --autobomb      press player 1's button 2 now and then from 120 frame ends after --confirm\n"
    "  --help, -h      print this text\n"
    "Settings are kept in vantrel-eeprom.bin in the preference folder.\n";

DesktopOptions default_options() {
    // The braces zero the whole record, so a field without a line of its own below starts as 0,
    // false or null.
    DesktopOptions o{};
    o.rom_path = nullptr;
    o.fullscreen = false;
    o.audio_enabled = true;
    o.accelerated = true;
    o.stats = false;
    // Count 0 is a frame that can be asked for, so the three scripted presses need a separate mark
    // for not set. frame_limit can use 0, which there means no limit.
    o.coin_frame = kFrameNotSet;
    o.start_frame = kFrameNotSet;
    o.confirm_frame = kFrameNotSet;
    o.frame_limit = 0;
    o.autofire = false;
    o.automove = false;
    o.autobomb = false;
    o.help = false;
    return o;
}

namespace {

struct NumberOption {
    const char* name;
    // A pointer to a member, so that one branch of parse_options can store into whichever field
    // the option names.
    uint64_t DesktopOptions::*field;
};

// A further number option needs a uint64_t field in DesktopOptions and a row here; the parser's
// branch stays as it is.
constexpr NumberOption kNumberOptions[] = {
    {"--coin", &DesktopOptions::coin_frame},
    {"--start", &DesktopOptions::start_frame},
    {"--confirm", &DesktopOptions::confirm_frame},
    {"--frames", &DesktopOptions::frame_limit},
};

// Returns a row of the static table, or null for other text, which parse_options then reports as
// an unknown argument.
const NumberOption* number_option(const char* arg) {
    for (const NumberOption& n : kNumberOptions) {
        if (std::strcmp(arg, n.name) == 0) return &n;
    }
    return nullptr;
}

// The usage text after the line that said what was wrong.
bool refused(FILE* err) {
    // Returns false so that an error branch can print the usage and leave in a single statement.
    std::fputs(kDesktopUsage, err);
    return false;
}

}  // namespace

// Starts at 1 because argv[0] is the program's name. Without further arguments it returns true and
// leaves the record as it was. On failure, the options read before the bad one have already been
// stored.
bool parse_options(int argc, char** argv, DesktopOptions* o, FILE* err) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Guards the reads of argv[++i] below: an option that needs a value is refused when it
        // stands last.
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
        else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            // Ends the parsing at once, so later arguments are not checked: --help followed by an
            // unknown word succeeds, while the reverse order is refused.
            o->help = true;
            return true;
        } else if (std::strcmp(arg, "--rom") == 0) {
            if (!has_value) {
                std::fprintf(err, "Vantrel: %s needs a path\n", arg);
                return refused(err);
            }
            // Takes the next argument whatever it looks like, even one that begins with dashes,
            // and skips it in the loop. Only the pointer is kept, so the argv text must outlive
            // the options.
            o->rom_path = argv[++i];
        } else if (const NumberOption* n = number_option(arg)) {
            if (!has_value) {
                std::fprintf(err, "Vantrel: %s needs a number\n", arg);
                return refused(err);
            }
            const char* text = argv[++i];
            // Here n is a table row, and o->*n->field is the field of this record which that row
            // names.
            if (!parse_decimal(text, &(o->*n->field))) {
                std::fprintf(err, "Vantrel: %s needs a decimal number, not \"%s\"\n", arg, text);
                return refused(err);
            }
        } else {
            std::fprintf(err, "Vantrel: unknown argument: %s\n", arg);
            return refused(err);
        }
    }
    return true;
}
