/*
 * Checks how the command line of vantrel_headless turns into options or a refusal, and which codes
 * the whole entry point returns for it. The parse helper starts from the default options, runs the
 * parser with both output streams captured, and hands back the code, the options and the two
 * texts. One table drives the parser through accepted and refused command lines; a refusal means
 * code 2, one exact reason and the usage text after it. The last test calls headless_main itself,
 * with command lines that end in help, a refusal or a ROM set that cannot be loaded, so none gets
 * as far as a run.
 */
#include "headless/options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "headless/run.h"
#include "tests/headless/headless_support.h"

namespace {

using headless_test::Capture;

// One command line and what the parser must make of it. Code 2 marks a refusal, for which the loop
// below completes the expected error with the usage text.
struct ParseCase {
    std::vector<const char*> args;  // without the program name
    int code;
    std::string err;  // exact standard error (a refusal adds the usage text); standard output stays empty
    // Looks at the options after an accepted parse. Rows that expect a refusal give nullptr, which
    // makes an empty std::function that the loop tests for before calling.
    std::function<void(const HeadlessOptions&)> check;
};

// What one parse leaves behind, with both streams already read back as text, so a test can check
// them after the Capture objects are gone.
struct Parsed {
    int code;
    HeadlessOptions options;
    std::string out;
    std::string err;
};

// Calls the parser as main would, with the program's name as argument 0. The arguments are string
// literals, so a pointer to one stays valid after the local argv is gone.
Parsed parse(std::vector<const char*> args) {
    // The const_cast only meets the char** shape of argv; writing through these pointers would be
    // undefined behaviour. The vector has no closing null pointer, so argc alone marks its end:
    // {"--rom", "r"} gives an argc of 3.
    std::vector<char*> argv{const_cast<char*>("vantrel_headless")};
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    Capture out, err;
    Parsed p{};
    // Defaults go in before the parse, since tests read back fields that their command line does
    // not name, such as the frame limit of 600.
    p.options = headless_default_options();
    p.code = headless_parse_options(static_cast<int>(argv.size()), argv.data(), &p.options, out.file(), err.file());
    p.out = out.text();
    p.err = err.text();
    return p;
}

// Gives just --rom, without which the parse is refused, so the other fields show their defaults.
TEST(HeadlessOptions, DefaultsMatchTheDocumentedOnes) {
    Parsed p = parse({"--rom", "set.zip"});
    ASSERT_EQ(p.code, kHeadlessRun);
    const HeadlessOptions& o = p.options;
    EXPECT_STREQ(o.rom_path, "set.zip");
    EXPECT_EQ(o.frame_limit, 600u);
    EXPECT_EQ(o.hashes_path, nullptr);
    EXPECT_EQ(o.eeprom_path, nullptr);
    EXPECT_EQ(o.png_path, nullptr);
    // Frame 0 cannot clash with a requested snapshot, because --png refuses it: frame ends count
    // from 1.
    EXPECT_EQ(o.png_frame, 0u);
    // An input frame that was not given holds the largest 64-bit number. Naming that number on the
    // command line gives the same value, as a row of the table below shows.
    EXPECT_EQ(o.coin_frame, UINT64_MAX);
    EXPECT_EQ(o.start_frame, UINT64_MAX);
    EXPECT_EQ(o.coin2_frame, UINT64_MAX);
    EXPECT_EQ(o.start2_frame, UINT64_MAX);
    EXPECT_EQ(o.wav_path, nullptr);
    EXPECT_FALSE(o.verbose);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.err, "");
}

// Each row is parsed afresh from the defaults, so no row depends on those before it.
TEST(HeadlessOptions, Table) {
    const std::string rom_required = "vantrel_headless: --rom <vantrel.zip or folder> is required\n";
    const std::vector<ParseCase> cases = {
        {{}, 2, rom_required, nullptr},
        {{"--frames", "10"}, 2, rom_required, nullptr},
        {{"--rom",  "r", "--frames", "40", "--hashes", "h.txt", "--eeprom", "e.bin", "--png", "p.png", "30",
          "--coin", "1", "--start",  "2",  "--coin2",  "3",     "--start2", "4",     "--wav", "a.wav", "--verbose"},
         kHeadlessRun,
         "",
         [](const HeadlessOptions& o) {
             // The numbers 40, 30 and 1 to 4 all differ, as do the file names, so a value stored
             // in the wrong field shows up here.
             EXPECT_STREQ(o.rom_path, "r");
             EXPECT_EQ(o.frame_limit, 40u);
             EXPECT_STREQ(o.hashes_path, "h.txt");
             EXPECT_STREQ(o.eeprom_path, "e.bin");
             EXPECT_STREQ(o.png_path, "p.png");
             EXPECT_EQ(o.png_frame, 30u);
             EXPECT_EQ(o.coin_frame, 1u);
             EXPECT_EQ(o.start_frame, 2u);
             EXPECT_EQ(o.coin2_frame, 3u);
             EXPECT_EQ(o.start2_frame, 4u);
             EXPECT_STREQ(o.wav_path, "a.wav");
             EXPECT_TRUE(o.verbose);
         }},
        // A later option overrides an earlier one; 0 and the largest number are numbers.
        {{"--rom", "a", "--rom", "b", "--frames", "5", "--frames", "0", "--coin", "18446744073709551615"},
         kHeadlessRun,
         "",
         [](const HeadlessOptions& o) {
             // The coin number is 2^64 - 1, the last that fits; one more, 18446744073709551616, is
             // refused in a row further down.
             EXPECT_STREQ(o.rom_path, "b");
             EXPECT_EQ(o.frame_limit, 0u);
             EXPECT_EQ(o.coin_frame, UINT64_MAX);
         }},
        // A value that looks like an option is still the value.
        {{"--rom", "--verbose"},
         kHeadlessRun,
         "",
         [](const HeadlessOptions& o) {
             // --rom takes the next argument whatever it looks like, so --verbose is used up as
             // the path and does not act as the switch.
             EXPECT_STREQ(o.rom_path, "--verbose");
             EXPECT_FALSE(o.verbose);
         }},
        // A value option standing last says what it needs.
        {{"--rom"}, 2, "vantrel_headless: --rom needs a path\n", nullptr},
        {{"--rom", "r", "--frames"}, 2, "vantrel_headless: --frames needs a number\n", nullptr},
        {{"--rom", "r", "--hashes"}, 2, "vantrel_headless: --hashes needs a file\n", nullptr},
        {{"--rom", "r", "--eeprom"}, 2, "vantrel_headless: --eeprom needs a file\n", nullptr},
        {{"--rom", "r", "--wav"}, 2, "vantrel_headless: --wav needs a file\n", nullptr},
        {{"--rom", "r", "--coin"}, 2, "vantrel_headless: --coin needs a number\n", nullptr},
        {{"--rom", "r", "--start2"}, 2, "vantrel_headless: --start2 needs a number\n", nullptr},
        {{"--rom", "r", "--png", "shot.png"}, 2, "vantrel_headless: --png needs a file and a frame number\n", nullptr},
        {{"--rom", "r", "--png"}, 2, "vantrel_headless: --png needs a file and a frame number\n", nullptr},
        // An empty name names no file (the ROM set's loader says so of --rom).
        {{"--rom", "r", "--hashes", ""}, 2, "vantrel_headless: --hashes needs a file, not an empty name\n", nullptr},
        {{"--rom", "r", "--eeprom", ""}, 2, "vantrel_headless: --eeprom needs a file, not an empty name\n", nullptr},
        {{"--rom", "r", "--wav", ""}, 2, "vantrel_headless: --wav needs a file, not an empty name\n", nullptr},
        {{"--rom", "r", "--png", "", "1"}, 2, "vantrel_headless: --png needs a file, not an empty name\n", nullptr},
        {{"--rom", ""}, kHeadlessRun, "", [](const HeadlessOptions& o) { EXPECT_STREQ(o.rom_path, ""); }},
        // A snapshot frame the run never reaches: the first frame end is 1.
        {{"--rom", "r", "--png", "p.png", "0"},
         2,
         "vantrel_headless: --png frame 0 is never reached: the run has frame ends 1 to 600\n",
         nullptr},
        {{"--rom", "r", "--frames", "10", "--png", "p.png", "11"},
         2,
         "vantrel_headless: --png frame 11 is never reached: the run has frame ends 1 to 10\n",
         nullptr},
        {{"--rom", "r", "--frames", "10", "--png", "p.png", "10"},
         kHeadlessRun,
         "",
         [](const HeadlessOptions& o) { EXPECT_EQ(o.png_frame, 10u); }},
        // "-" is standard output where a stream can stand, refused where none can.
        {{"--rom", "r", "--hashes", "-", "--wav", "-"},
         kHeadlessRun,
         "",
         [](const HeadlessOptions& o) {
             // The parser lets both outputs name standard output. The clash is refused later, when
             // the program runs with them.
             EXPECT_STREQ(o.hashes_path, "-");
             EXPECT_STREQ(o.wav_path, "-");
         }},
        {{"--rom", "r", "--png", "-", "3"},
         2,
         "vantrel_headless: --png needs a file, not \"-\": only --hashes and --wav write to standard output; give a "
         "file name (./- for a file named -)\n",
         nullptr},
        {{"--rom", "r", "--eeprom", "-"},
         2,
         "vantrel_headless: --eeprom needs a file, not \"-\": only --hashes and --wav write to standard output; give "
         "a file name (./- for a file named -)\n",
         nullptr},
        {{"--rom", "-"},
         2,
         "vantrel_headless: --rom cannot read the ROM set from standard input (\"-\"): give the path of its zip "
         "archive or folder (./- for one named -)\n",
         nullptr},
        {{"--rom", "r", "--png", "./-", "3", "--eeprom", "./-e"},
         kHeadlessRun,
         "",
         [](const HeadlessOptions& o) { EXPECT_STREQ(o.png_path, "./-"); }},
        // One snapshot per run: a second --png would drop the first.
        {{"--rom", "r", "--png", "a.png", "60", "--png", "b.png", "100"},
         2,
         "vantrel_headless: --png is given twice: a run writes one snapshot; give --png once\n",
         nullptr},
        {{"--rom", "r", "--png", "a.png", "60", "--png", "a.png", "60"},
         2,
         "vantrel_headless: --png is given twice: a run writes one snapshot; give --png once\n",
         nullptr},
        // Nor is any other output dropped for a second one; a second --rom is the one read.
        {{"--rom", "r", "--wav", "a.wav", "--wav", "b.wav"},
         2,
         "vantrel_headless: --wav is given twice: the second would drop the first; give --wav once\n",
         nullptr},
        {{"--rom", "r", "--hashes", "-", "--frames", "9", "--hashes", "h"},
         2,
         "vantrel_headless: --hashes is given twice: the second would drop the first; give --hashes once\n",
         nullptr},
        {{"--rom", "r", "--eeprom", "e", "--eeprom", "e"},
         2,
         "vantrel_headless: --eeprom is given twice: the second would drop the first; give --eeprom once\n",
         nullptr},
        {{"--rom", "a", "--rom", "b"},
         kHeadlessRun,
         "",
         [](const HeadlessOptions& o) { EXPECT_STREQ(o.rom_path, "b"); }},
        // Unknown arguments end the parse at once, before --help or --rom checks.
        {{"--bogus", "--help"}, 2, "vantrel_headless: unknown argument: --bogus\n", nullptr},
        {{"--rom", "r", "extra"}, 2, "vantrel_headless: unknown argument: extra\n", nullptr},
        {{"-v"}, 2, "vantrel_headless: unknown argument: -v\n", nullptr},
        {{"--ROM", "r"}, 2, "vantrel_headless: unknown argument: --ROM\n", nullptr},
        // Numbers that are not decimal numbers are refused rather than read as 0 or wrapped.
        {{"--rom", "r", "--frames", "ten"},
         2,
         "vantrel_headless: --frames needs a decimal number, not \"ten\"\n",
         nullptr},
        {{"--rom", "r", "--frames", "12x"},
         2,
         "vantrel_headless: --frames needs a decimal number, not \"12x\"\n",
         nullptr},
        {{"--rom", "r", "--coin", "-1"}, 2, "vantrel_headless: --coin needs a decimal number, not \"-1\"\n", nullptr},
        {{"--rom", "r", "--start2", ""}, 2, "vantrel_headless: --start2 needs a decimal number, not \"\"\n", nullptr},
        {{"--rom", "r", "--png", "p.png", "0x10"},
         2,
         "vantrel_headless: --png needs a decimal number, not \"0x10\"\n",
         nullptr},
        {{"--rom", "r", "--frames", "18446744073709551616"},
         2,
         "vantrel_headless: --frames needs a decimal number, not \"18446744073709551616\"\n",
         nullptr},
    };
    for (const ParseCase& c : cases) {
        std::string label;
        // The label is the command line itself, such as "--rom r --frames ten ", so a failing row
        // can be told from its neighbours.
        for (const char* a : c.args) label += std::string(a) + " ";
        SCOPED_TRACE(label);
        Parsed p = parse(c.args);
        EXPECT_EQ(p.code, c.code);
        // Every refusal is the program's name, the reason, then the usage text.
        EXPECT_EQ(p.err, c.code == 2 ? c.err + kHeadlessUsage : c.err);
        // Holds for refusals too: their usage text goes to standard error.
        EXPECT_EQ(p.out, "");
        // Calling an empty function would throw std::bad_function_call.
        if (c.check) c.check(p.options);
    }
}

// Help that was asked for is an answer and not an error, so it gives code 0. The third command
// line stops at -h before --bogus is seen, while the table's --bogus --help is refused: whichever
// comes first decides.
TEST(HeadlessOptions, HelpPrintsALineForEveryOptionOnStdout) {
    // Help ends the parse at once: what follows it is never looked at.
    for (std::vector<const char*> args :
         {std::vector<const char*>{"--help"}, {"-h"}, {"--rom", "r", "-h", "--bogus"}}) {
        Parsed p = parse(args);
        EXPECT_EQ(p.code, 0);
        EXPECT_EQ(p.out, kHeadlessUsage);
        EXPECT_EQ(p.err, "");
    }
    const std::string usage = kHeadlessUsage;
    for (const char* option : {"--rom PATH", "--frames N", "--hashes FILE", "--eeprom FILE", "--png FILE N", "--coin N",
                               "--start N", "--coin2 N", "--start2 N", "--wav FILE", "--verbose", "--help, -h"}) {
        // For --frames N the search text is a newline, two spaces, the option and one more space.
        // The newline and indent demand a line of its own, and the closing space rejects a longer
        // word such as --frames NUM.
        EXPECT_NE(usage.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    }
    EXPECT_EQ(usage.find('\\'), std::string::npos) << "no backslash paths";
}

// Goes through headless_main rather than the parser alone: 0 is for help, 2 for a refused command
// line, 3 for a ROM set that cannot be loaded.
TEST(HeadlessMain, CommandLineAndRomSetFailuresReturnTheirCodes) {
    struct Case {
        std::vector<const char*> args;
        int code;
        // Only the beginning is fixed, since refusals go on with the usage text and the loader's
        // reason for a missing path is left open.
        std::string err_start;
    };
    const std::vector<Case> cases = {
        {{}, 2, "vantrel_headless: --rom <vantrel.zip or folder> is required\n"},
        {{"--rom", "x", "--what"}, 2, "vantrel_headless: unknown argument: --what\n"},
        {{"--help"}, 0, ""},
        {{"--rom", "/nonexistent/vantrel.zip"}, 3, "vantrel_headless: "},
        {{"--rom", "/nonexistent/folder"}, 3, "vantrel_headless: "},
        {{"--rom", ""}, 3, "vantrel_headless: the ROM set's path is empty: give a folder or a zip archive\n"},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv{const_cast<char*>("vantrel_headless")};
        for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
        Capture out, err;
        int code = headless_main(static_cast<int>(argv.size()), argv.data(), out.file(), err.file());
        EXPECT_EQ(code, c.code) << err.text();
        // rfind with position 0 can match only at the very start, so this is a prefix test. The
        // empty prefix of the --help row matches whatever was written.
        EXPECT_EQ(err.text().rfind(c.err_start, 0), 0u) << err.text();
        // A first newline that is also the last character proves a single line: "abc\n" has it at
        // 3 with a size of 4. For an empty text both sides would come out as npos, so it is the
        // prefix check above that demands a message.
        if (c.code == 3) {
            // One line: the loader's reason, nothing on stdout, no run.
            EXPECT_EQ(err.text().find('\n'), err.text().size() - 1);
            EXPECT_EQ(out.text(), "");
        }
    }
}

}  // namespace
