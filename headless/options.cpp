/*
 * Turns argv into a filled HeadlessOptions, or into an exit code once a message has been printed.
 * One pass runs left to right: --help, --verbose and --png have branches of their own, and the
 * other options are looked up in two tables that pair a spelling with the field it sets. A refusal
 * goes through a helper that prints the usage text and gives back 2, so the parser can return the
 * helper's call directly. The options must come in with their defaults set, because a path that is
 * no longer null counts as already given. Checks that depend on several options wait until the
 * pass is over.
 */
#include "headless/options.h"

#include <cstring>

#include "headless/output_file.h"
#include "runtime/decimal.h"

// The default of 600 and the exit codes are written out by hand here, so a change to
// headless_default_options or to a code has to be repeated in this text.
const char kHeadlessUsage[] =
    "usage: vantrel_headless --rom PATH [options]\n"
    "  --rom PATH       the ROM set: a zip archive or a folder holding its 13 files (required)\n"
    "  --frames N       frame ends to run, two per game frame (default 600)\n"
    "  --hashes FILE    write a line per frame end: its number and the hashes of the picture, work RAM,\n"
    "                   palette and all three together (FILE - is standard output)\n"
    "  --eeprom FILE    read the settings from FILE first; save them there when the game changes them\n"
    "  --png FILE N     write the picture of frame end N (1 to --frames) as a PNG file\n"
    "  --coin N         hold player 1's coin for 6 frame ends from frame end N\n"
    "  --start N        hold player 1's start for 6 frame ends from frame end N\n"
    "  --coin2 N        hold player 2's coin for 6 frame ends from frame end N\n"
    "  --start2 N       hold player 2's start for 6 frame ends from frame end N\n"
    "  --wav FILE       record the sound as a 44100 Hz stereo WAV file (FILE - is standard output)\n"
    "  --verbose        print the picture and work RAM hashes of every tenth frame end\n"
    "  --help, -h       print this text\n"
    "Exit codes: 0 clean run, 2 command line, 3 ROM set, 4 an output or settings file, 5 no routine for\n"
    "the program counter, 6 the run ended early, 7 bad bus accesses, 8 computed targets without a\n"
    "routine, 128 + N stopped by signal N.\n";

HeadlessOptions headless_default_options() {
    HeadlessOptions o{};
    o.rom_path = nullptr;
    // Two frame ends make a game frame, so 600 of them run 300 game frames.
    o.frame_limit = 600;
    o.hashes_path = nullptr;
    o.eeprom_path = nullptr;
    o.png_path = nullptr;
    // Has no meaning while png_path is null; as frame ends count from 1, 0 is never a valid
    // snapshot.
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

// The member pointer lets one loop fill whichever field the matching row names, so a further
// number option needs a row and no new branch.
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

// value_of reads this table too, so a row added here also gets the right wording when its value is
// missing.
constexpr PathOption kPathOptions[] = {
    {"--rom", &HeadlessOptions::rom_path},
    {"--hashes", &HeadlessOptions::hashes_path},
    {"--eeprom", &HeadlessOptions::eeprom_path},
    {"--wav", &HeadlessOptions::wav_path},
};

// What a value option takes, for the message when it stands last.
const char* value_of(const char* option) {
    // --png stands in neither table because it takes two values, so it is tested by name.
    if (std::strcmp(option, "--png") == 0) return "a file and a frame number";
    for (const PathOption& p : kPathOptions) {
        if (std::strcmp(option, p.name) == 0) return std::strcmp(option, "--rom") == 0 ? "a path" : "a file";
    }
    // Reached by elimination: what is neither --png nor a path option is taken to want a number.
    return "a number";
}

// Every refusal of the command line: the line that says what was wrong,
// then the usage text, as the desktop program refuses its own.
int refused(FILE* err) {
    std::fputs(kHeadlessUsage, err);
    return 2;
}

int missing_value(FILE* err, const char* option) {
    std::fprintf(err, "vantrel_headless: %s needs %s\n", option, value_of(option));
    return refused(err);
}

int empty_path(FILE* err, const char* option) {
    std::fprintf(err, "vantrel_headless: %s needs a file, not an empty name\n", option);
    return refused(err);
}

int unknown(FILE* err, const char* arg) {
    std::fprintf(err, "vantrel_headless: unknown argument: %s\n", arg);
    return refused(err);
}

int not_a_number(FILE* err, const char* option, const char* text) {
    std::fprintf(err, "vantrel_headless: %s needs a decimal number, not \"%s\"\n", option, text);
    return refused(err);
}

// "-" is standard output for --hashes and --wav. The ROM set and the
// settings are read from files that are opened again, and a snapshot is
// written at its frame end: none of them can be standard input or output.
int no_stream(FILE* err, const char* option) {
    // --rom gets its own wording because it is read, so "-" would mean standard input there, and
    // because it may also be a folder.
    if (std::strcmp(option, "--rom") == 0) {
        std::fputs(
            "vantrel_headless: --rom cannot read the ROM set from standard input (\"-\"): give the path of its "
            "zip archive or folder (./- for one named -)\n",
            err);
    } else {
        std::fprintf(err,
                     "vantrel_headless: %s needs a file, not \"-\": only --hashes and --wav write to standard "
                     "output; give a file name (./- for a file named -)\n",
                     option);
    }
    return refused(err);
}

}  // namespace

int headless_parse_options(int argc, char** argv, HeadlessOptions* o, FILE* out, FILE* err) {
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // With argv holding four entries and --png at i = 1, left is 4 - 1 - 1 = 2, just enough
        // for its file and frame number.
        const int left = argc - 1 - i;  // arguments after this one
        // Acts as soon as it is reached: a bad argument before it is refused first, and whatever
        // follows it is not looked at.
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            std::fputs(kHeadlessUsage, out);
            return 0;
        }
        if (std::strcmp(arg, "--verbose") == 0) {
            o->verbose = true;
            continue;
        }
        if (std::strcmp(arg, "--png") == 0) {
            // Has to come before argv[i + 1] and argv[i + 2] are read.
            if (left < 2) return missing_value(err, arg);
            if (argv[i + 1][0] == '\0') return empty_path(err, arg);
            if (output_is_standard(argv[i + 1])) return no_stream(err, arg);
            // The run writes one snapshot: a second would drop the first.
            if (o->png_path != nullptr) {
                std::fputs("vantrel_headless: --png is given twice: a run writes one snapshot; give --png once\n", err);
                return refused(err);
            }
            // Parsed into a local, so a bad number leaves both snapshot fields as they were.
            uint64_t frame = 0;
            if (!parse_decimal(argv[i + 2], &frame)) return not_a_number(err, arg, argv[i + 2]);
            o->png_path = argv[i + 1];
            o->png_frame = frame;
            // Skips the two values; the loop's own ++i then moves on to the next option.
            i += 2;
            continue;
        }
        bool matched = false;
        for (const PathOption& p : kPathOptions) {
            if (std::strcmp(arg, p.name) != 0) continue;
            if (left < 1) return missing_value(err, arg);
            // An empty name would be opened as "" and fail with a message
            // that names nothing; the ROM set's loader says so itself.
            if (argv[i + 1][0] == '\0' && p.field != &HeadlessOptions::rom_path) return empty_path(err, arg);
            // Of the path options, only --hashes and --wav get past this with "-".
            if (output_is_standard(argv[i + 1]) &&
                (p.field == &HeadlessOptions::rom_path || p.field == &HeadlessOptions::eeprom_path))
                return no_stream(err, arg);
            // An output named twice would drop the first without a word.
            if (p.field != &HeadlessOptions::rom_path && o->*p.field != nullptr) {
                std::fprintf(err,
                             "vantrel_headless: %s is given twice: the second would drop the first; give %s once\n",
                             arg, arg);
                return refused(err);
            }
            // Keeps the pointer into argv without copying the text, so argv must outlive the
            // options. A repeated --rom simply replaces the earlier one.
            o->*p.field = argv[++i];
            matched = true;
            break;
        }
        for (const NumberOption& n : kNumberOptions) {
            if (matched || std::strcmp(arg, n.name) != 0) continue;
            if (left < 1) return missing_value(err, arg);
            // Numbers may be repeated and the last one stands: --frames 10 --frames 20 runs 20.
            if (!parse_decimal(argv[i + 1], &(o->*n.field))) return not_a_number(err, arg, argv[i + 1]);
            ++i;
            matched = true;
            break;
        }
        // Catches stray values as well: in --coin 5 6 the 5 is consumed and the 6 is refused here.
        if (!matched) return unknown(err, arg);
    }
    if (o->rom_path == nullptr) {
        std::fputs("vantrel_headless: --rom <vantrel.zip or folder> is required\n", err);
        return refused(err);
    }
    // The callback sees frame ends 1 to the limit: a snapshot outside them
    // would be asked for and never written.
    if (o->png_path != nullptr && (o->png_frame == 0 || o->png_frame > o->frame_limit)) {
        // Tested after the loop because --frames may follow --png. With the default limit, frame
        // 600 is accepted and 601 refused; with --frames 0 no snapshot is possible.
        std::fprintf(err, "vantrel_headless: --png frame %llu is never reached: the run has frame ends 1 to %llu\n",
                     static_cast<unsigned long long>(o->png_frame), static_cast<unsigned long long>(o->frame_limit));
        return refused(err);
    }
    return kHeadlessRun;
}
