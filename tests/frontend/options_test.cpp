#include <gtest/gtest.h>

#include <vector>

#include "frontend/options.h"

namespace {

DesktopOptions parse(std::vector<const char*> args) {
    args.insert(args.begin(), "vantrel");
    DesktopOptions o = default_options();
    parse_options(static_cast<int>(args.size()), const_cast<char**>(args.data()), &o);
    return o;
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
    DesktopOptions o = parse({"--rom", "sets/a.zip", "--fullscreen", "--no-audio", "--software", "--stats", "--coin",
                              "100", "--start", "200", "--confirm", "300", "--frames", "600", "--autofire",
                              "--automove", "--autobomb"});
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

TEST(DesktopOptions, BadArgumentsAreIgnored) {
    // A value option standing last, text that is no number, and unknown
    // arguments: none of them fails or changes anything else.
    EXPECT_EQ(parse({"--rom"}).rom_path, nullptr);
    EXPECT_EQ(parse({"--frames"}).frame_limit, 0u);
    EXPECT_EQ(parse({"--coin"}).coin_frame, kFrameNotSet);
    EXPECT_EQ(parse({"--frames", "lots"}).frame_limit, 0u);
    EXPECT_EQ(parse({"--start", "12abc"}).start_frame, 12u);
    DesktopOptions o = parse({"--bogus", "-h", "--help", "x", "--stats"});
    EXPECT_TRUE(o.stats);
    EXPECT_EQ(o.rom_path, nullptr);
}

}  // namespace
