/*
 * Runs parse_options on whole command lines and checks the options it fills in and the text it
 * writes. parse_all starts from the defaults, lends a temporary file as error stream and returns
 * verdict, text and options together. parse wraps it for lines that must be accepted without a
 * word, so the tests of refusals call parse_all themselves and compare the complete text, the
 * message followed by the usage.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frontend/options.h"

namespace {

struct Parsed {
    bool accepted;
    std::string err;
    DesktopOptions options;
};

Parsed parse_all(std::vector<const char*> args) {
    // The program name takes index 0, as in main. Unlike main's argv this array has no closing
    // null pointer, so the count is the only bound.
    args.insert(args.begin(), "vantrel");
    Parsed p{false, "", default_options()};
    FILE* err = std::tmpfile();
    p.accepted = parse_options(static_cast<int>(args.size()), const_cast<char**>(args.data()), &p.options, err);
    // The stream stands at its end after writing, and C asks for a repositioning before a switch
    // to reading.
    std::rewind(err);
    for (int c = std::fgetc(err); c != EOF; c = std::fgetc(err)) p.err += static_cast<char>(c);
    std::fclose(err);
    return p;
}

// For command lines that are accepted.
DesktopOptions parse(std::vector<const char*> args) {
    Parsed p = parse_all(args);
    // Not ASSERT_TRUE, which gtest allows only in functions returning void; after a refusal the
    // options come back all the same.
    EXPECT_TRUE(p.accepted) << p.err;
    EXPECT_EQ(p.err, "");
    return p.options;
}

TEST(DesktopOptions, DefaultsWithoutArguments) {
    DesktopOptions o = parse({});
    EXPECT_EQ(o.rom_path, nullptr);
    EXPECT_FALSE(o.fullscreen);
    EXPECT_TRUE(o.audio_enabled);
    EXPECT_TRUE(o.accelerated);
    EXPECT_FALSE(o.stats);
    EXPECT_EQ(o.coin_frame, kFrameNotSet);
    EXPECT_EQ(o.start_frame, kFrameNotSet);
    EXPECT_EQ(o.confirm_frame, kFrameNotSet);
    EXPECT_EQ(o.frame_limit, 0u);
    EXPECT_FALSE(o.autofire || o.automove || o.autobomb);
}

TEST(DesktopOptions, EveryOptionIsRead) {
    // Each value differs from its default, and the four numbers differ from one another, so an
    // option that is ignored or stored in the wrong field shows up.
    DesktopOptions o =
        parse({"--rom", "sets/a.zip", "--fullscreen", "--no-audio", "--software", "--stats", "--coin", "100", "--start",
               "200", "--confirm", "300", "--frames", "600", "--autofire", "--automove", "--autobomb"});
    EXPECT_STREQ(o.rom_path, "sets/a.zip");
    EXPECT_TRUE(o.fullscreen);
    EXPECT_FALSE(o.audio_enabled);
    EXPECT_FALSE(o.accelerated);
    EXPECT_TRUE(o.stats);
    EXPECT_EQ(o.coin_frame, 100u);
    EXPECT_EQ(o.start_frame, 200u);
    EXPECT_EQ(o.confirm_frame, 300u);
    EXPECT_EQ(o.frame_limit, 600u);
    EXPECT_TRUE(o.autofire && o.automove && o.autobomb);
}

TEST(DesktopOptions, LaterOptionsOverrideEarlierOnes) {
    DesktopOptions o = parse({"--rom", "first.zip", "--fullscreen", "--software", "--rom", "second", "--windowed",
                              "--accelerated", "--frames", "5", "--frames", "9"});
    EXPECT_STREQ(o.rom_path, "second");
    EXPECT_FALSE(o.fullscreen);
    EXPECT_TRUE(o.accelerated);
    EXPECT_EQ(o.frame_limit, 9u);
}

TEST(DesktopOptions, UnknownArgumentsAndMissingValuesAreRefusedWithTheUsage) {
    // The first bad argument decides: --bogus is refused although --help follows. The --frame row
    // shows that a shortened name is not taken for --frames.
    const struct {
        std::vector<const char*> args;
        const char* line;
    } cases[] = {
        {{"--rom"}, "Vantrel: --rom needs a path\n"},
        {{"--stats", "--frames"}, "Vantrel: --frames needs a number\n"},
        {{"--coin"}, "Vantrel: --coin needs a number\n"},
        {{"--bogus", "--help"}, "Vantrel: unknown argument: --bogus\n"},
        {{"--rom", "set.zip", "extra"}, "Vantrel: unknown argument: extra\n"},
        {{"--frame", "30"}, "Vantrel: unknown argument: --frame\n"},
    };
    for (const auto& c : cases) {
        Parsed p = parse_all(c.args);
        EXPECT_FALSE(p.accepted) << c.line;
        EXPECT_EQ(p.err, std::string(c.line) + kDesktopUsage);
    }
}

TEST(DesktopOptions, HelpStopsTheReading) {
    // The third line holds an unknown argument and a missing value after -h; parse still expects
    // it accepted and silent, so neither may be read.
    for (std::vector<const char*> args :
         {std::vector<const char*>{"--help"}, {"-h"}, {"--stats", "-h", "--bogus", "--frames"}}) {
        DesktopOptions o = parse(args);
        EXPECT_TRUE(o.help);
    }
    EXPECT_FALSE(parse({"--stats"}).help);
    const std::string usage = kDesktopUsage;
    for (const char* option : {"--rom PATH", "--fullscreen", "--windowed", "--no-audio", "--accelerated", "--software",
                               "--stats", "--frames N", "--coin N", "--start N", "--confirm N", "--autofire",
                               "--automove", "--autobomb", "--help, -h"}) {
        // The newline and two spaces tie the option to the start of a usage line, and the space
        // after it keeps a longer name from matching.
        EXPECT_NE(usage.find(std::string("\n  ") + option + " "), std::string::npos) << option;
    }
}

TEST(DesktopOptions, NumbersThatAreNoNumbersAreRefused) {
    // 18446744073709551616 is 2^64, one too many for 64 bits. strtoull alone would take "-1", " 5"
    // and the front of "12abc", so its result would not be enough to refuse them.
    const struct {
        std::vector<const char*> args;
        const char* line;
    } cases[] = {
        {{"--frames", "abc"}, "Vantrel: --frames needs a decimal number, not \"abc\"\n"},
        {{"--frames", "12abc"}, "Vantrel: --frames needs a decimal number, not \"12abc\"\n"},
        {{"--frames", ""}, "Vantrel: --frames needs a decimal number, not \"\"\n"},
        {{"--frames", "-1"}, "Vantrel: --frames needs a decimal number, not \"-1\"\n"},
        {{"--frames", "18446744073709551616"},
         "Vantrel: --frames needs a decimal number, not \"18446744073709551616\"\n"},
        {{"--coin", "1e3"}, "Vantrel: --coin needs a decimal number, not \"1e3\"\n"},
        {{"--start", " 5"}, "Vantrel: --start needs a decimal number, not \" 5\"\n"},
        {{"--stats", "--confirm", "x", "--frames", "7"}, "Vantrel: --confirm needs a decimal number, not \"x\"\n"},
    };
    for (const auto& c : cases) {
        Parsed p = parse_all(c.args);
        EXPECT_FALSE(p.accepted) << c.line;
        EXPECT_EQ(p.err, std::string(c.line) + kDesktopUsage);
    }
    // The largest number that fits is taken.
    EXPECT_EQ(parse({"--frames", "18446744073709551615"}).frame_limit, UINT64_MAX);
    EXPECT_EQ(parse({"--frames", "007"}).frame_limit, 7u);
}

}  // namespace
