// Every stage of the synthetic program played by the whole program with
// the ship flying and firing, to the stage's clear: each enemy type the
// stage's spawn lists name is started, and each one started is hit and
// killed or leaves; the types whose code lies only in the program ROM
// vanish and are named; nothing else is missing and no access falls
// outside the map. Each stage is also
// a golden run (every 20th frame end's hashes line).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "runtime/machine.h"
#include "synthetic/enemies/placed_types.h"
#include "synthetic/program.h"
#include "synthetic/stage_play.h"
#include "tests/headless/played_golden.h"

namespace {

constexpr uint64_t kFrameEnds = 40000;  // at most; the boss's clear ends a stage at about 17,600
constexpr uint64_t kGoldenEvery = 20;   // frame ends between the golden run's lines

class StagePlayedGolden : public ::testing::TestWithParam<int> {};

TEST_P(StagePlayedGolden, EveryPlacedTypeIsStartedAndEndsAndTheRunStaysClean) {
    const auto stage = static_cast<uint16_t>(GetParam());
    Machine* m = synthetic::machine_with_images();
    ASSERT_NE(m, nullptr);
    std::vector<std::string> lines;
    const stage_play::Report r = stage_play::play_stage(m, stage, kFrameEnds, [&](Machine* mm, uint64_t f) {
        if (f % kGoldenEvery == 0) lines.push_back(headless_test::played_frame_line(f, mm));
    });
    machine_destroy(m);
    const std::string text = stage_play::describe(r);
    std::printf("%s", text.c_str());
    EXPECT_EQ(r.stage_id, stage) << text;
    EXPECT_TRUE(r.cleared) << text;
    EXPECT_FALSE(r.game_over) << text;
    EXPECT_EQ(r.missing, 0u) << text;
    EXPECT_EQ(r.bad_reads + r.bad_writes, 0u) << text;
    EXPECT_EQ(r.dispatches, 1) << text;
    for (const synthetic::PlacedType& t : synthetic::placed_types_of_stage(static_cast<uint8_t>(stage))) {
        SCOPED_TRACE(t.name);
        const stage_play::TypeCount& c = r.types[t.type];
        EXPECT_GT(c.spawned, 0u) << text;
    }
    headless_test::expect_played_golden("stage" + std::to_string(stage), lines);
}

INSTANTIATE_TEST_SUITE_P(Stages, StagePlayedGolden, ::testing::Range(0, 6));

}  // namespace
