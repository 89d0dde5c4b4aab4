#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/frame_timing.h"
#include "frontend/rotate.h"
#include "runtime/video.h"

namespace {

TEST(AudioFeed, FractionIsCarriedAcrossCalls) {
    double carry = 0;
    long long total = 0;
    int smallest = 10000, largest = 0;
    for (int i = 0; i < 10000; ++i) {
        int n = audio_frames_for_call(&carry);
        total += n;
        smallest = std::min(smallest, n);
        largest = std::max(largest, n);
    }
    EXPECT_EQ(total, 7662816);
    EXPECT_EQ(smallest, 766);
    EXPECT_EQ(largest, 767);
}

TEST(AudioFeed, QueueRules) {
    const uint32_t bps = 176400;  // 44100 Hz, 16-bit stereo: the limit is 29400 bytes
    const struct {
        uint32_t queued, bps;
        uint64_t frame;
        bool drop, under;
    } cases[] = {
        {29400, bps, 1000, false, false},                                    // exactly a sixth: still queued
        {29401, bps, 1000, true, false},  {1000000, 0, 1000, false, false},  // without a device rate nothing is dropped
        {0, bps, 180, false, false},                                         // empty during start-up is not counted
        {0, bps, 181, false, true},       {4, bps, 181, false, false},
    };
    for (const auto& c : cases) {
        AudioQueueVerdict v = audio_queue_check(c.queued, c.bps, c.frame);
        EXPECT_EQ(v.drop, c.drop) << c.queued << " bytes at frame " << c.frame;
        EXPECT_EQ(v.under, c.under) << c.queued << " bytes at frame " << c.frame;
    }
}

// A clock in microseconds that the test moves; each delay advances it by the
// asked time times the oversleep factor, and a delay of 0 by one tick.
struct FakeClock {
    uint64_t now = 0;
    double oversleep = 1.0;
    std::vector<uint32_t> delays;
    uint64_t work_per_read = 0;  // added at every counter read

    static uint64_t counter(void* user) {
        auto* c = static_cast<FakeClock*>(user);
        c->now += c->work_per_read;
        return c->now;
    }
    static void delay(void* user, uint32_t ms) {
        auto* c = static_cast<FakeClock*>(user);
        c->delays.push_back(ms);
        c->now += ms == 0 ? 1 : static_cast<uint64_t>(ms * 1000 * c->oversleep);
    }
    PacingClock clock() { return {counter, delay, this}; }
};

constexpr uint64_t kFreq = 1000000;  // 1 MHz: one tick per microsecond

class Pacing : public ::testing::Test {
protected:
    void SetUp() override { frame_stats_init(&stats, kFreq, start); }
    const uint64_t start = 5000000;
    FrameStats stats;
    FakeClock clk;
};

TEST_F(Pacing, PeriodIsRoundedToWholeTicks) {
    EXPECT_EQ(pacing_period(kFreq), 17376u);
    EXPECT_EQ(pacing_period(1000000000), 17376000u);
    EXPECT_EQ(pacing_period(1000), 17u);
}

TEST_F(Pacing, SleepsUntilTheNextTickAndSpinsTheLastStretch) {
    clk.now = start + 5000;  // the frame took 5 ms
    pace_frame(&stats, clk.clock());
    EXPECT_EQ(stats.pacing_deadline, start + 17376);
    EXPECT_GE(clk.now, stats.pacing_deadline);
    EXPECT_LT(clk.now, stats.pacing_deadline + 10);
    ASSERT_FALSE(clk.delays.empty());
    EXPECT_EQ(clk.delays[0], 11u) << "12.376 ms left: sleep one ms less, truncated";
    for (size_t i = 1; i < clk.delays.size(); ++i) EXPECT_EQ(clk.delays[i], 0u) << "under 1.5 ms: spin";
    EXPECT_EQ(stats.missed, 0u);
    EXPECT_EQ(stats.sleep_count, 1u);
    EXPECT_NEAR(stats.sleep_sum, 12.376, 0.01);

    // The next frame follows one period later, not from the wake-up time.
    clk.now = start + 17376 + 2000;
    pace_frame(&stats, clk.clock());
    EXPECT_EQ(stats.pacing_deadline, start + 2 * 17376);
    EXPECT_EQ(stats.missed, 0u);
}

TEST_F(Pacing, LongStallRestartsTheDeadlineWithOneMiss) {
    const uint64_t period = 17376;
    clk.now = start + 4 * period;  // deadline was start: more than three periods late
    pace_frame(&stats, clk.clock());
    EXPECT_EQ(stats.missed, 1u);
    EXPECT_EQ(stats.pacing_deadline, start + 5 * period);
    EXPECT_GE(clk.now, stats.pacing_deadline);
}

TEST_F(Pacing, LateFramesWithinThreePeriodsCatchUp) {
    const uint64_t period = 17376;
    // Exactly three periods late is not yet a stall; being more than half a
    // period past the new deadline is one miss, and no time is slept.
    clk.now = start + 3 * period;
    pace_frame(&stats, clk.clock());
    EXPECT_EQ(stats.pacing_deadline, start + period);
    EXPECT_EQ(stats.missed, 1u);
    EXPECT_TRUE(clk.delays.empty());
    EXPECT_EQ(stats.sleep_sum, 0.0);
    // Less than half a period late: no miss.
    frame_stats_init(&stats, kFreq, start);
    clk.now = start + period + period / 2;
    pace_frame(&stats, clk.clock());
    EXPECT_EQ(stats.missed, 0u);
}

TEST_F(Pacing, OversleepingPastHalfAPeriodCountsAMiss) {
    clk.now = start;
    clk.oversleep = 2.0;  // a 16 ms sleep lasts 32 ms
    pace_frame(&stats, clk.clock());
    EXPECT_EQ(clk.delays.size(), 1u);
    EXPECT_EQ(stats.missed, 1u);
}

double filled(FrameStats& s, const std::vector<double>& values) {
    for (double v : values) {
        s.intervals[s.interval_index] = v;
        s.interval_index = (s.interval_index + 1) % kIntervalRing;
        if (s.interval_fill < kIntervalRing) s.interval_fill += 1;
    }
    return 0;
}

TEST(Statistics, Percentiles) {
    FrameStats s;
    frame_stats_init(&s, kFreq, 0);
    IntervalPercentiles none = interval_percentiles(s);
    EXPECT_EQ(none.p50, 0.0);
    EXPECT_EQ(none.max, 0.0);

    filled(s, {7.5});
    IntervalPercentiles one = interval_percentiles(s);
    EXPECT_EQ(one.p50, 7.5);
    EXPECT_EQ(one.p99, 7.5);
    EXPECT_EQ(one.max, 7.5);

    // 1..100 in a scrambled order: indices 50, 95 and 99 of the sorted copy.
    frame_stats_init(&s, kFreq, 0);
    std::vector<double> v;
    for (int i = 0; i < 100; ++i) v.push_back((i * 37) % 100 + 1);
    filled(s, v);
    IntervalPercentiles p = interval_percentiles(s);
    EXPECT_EQ(p.p50, 51.0);
    EXPECT_EQ(p.p95, 96.0);
    EXPECT_EQ(p.p99, 100.0);
    EXPECT_EQ(p.max, 100.0);
    EXPECT_EQ(s.intervals[0], 1.0) << "the ring itself stays unsorted";

    // Once the ring is full the oldest values are replaced.
    frame_stats_init(&s, kFreq, 0);
    std::vector<double> many(600, 100.0);
    many.insert(many.end(), 600, 1.0);
    filled(s, many);
    EXPECT_EQ(s.interval_fill, 600);
    EXPECT_EQ(interval_percentiles(s).max, 1.0);

    EXPECT_EQ(compare_doubles(&p.p50, &p.p95), -1);
    EXPECT_EQ(compare_doubles(&p.p95, &p.p50), 1);
    EXPECT_EQ(compare_doubles(&p.p99, &p.max), 0);
}

std::string report(FrameStats* s, uint64_t frame, uint64_t now) {
    FILE* f = std::tmpfile();
    stats_report_at(s, frame, now, f);
    std::rewind(f);
    char buf[1024] = {};
    size_t got = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    return std::string(buf, got);
}

TEST(Statistics, ReportLineAndPeriodReset) {
    FrameStats s;
    frame_stats_init(&s, kFreq, 1000000);
    EXPECT_EQ(report(&s, 300, 1000000), "") << "no time passed: nothing printed";
    EXPECT_EQ(report(&s, 300, 500000), "");

    filled(s, {10.0, 20.0, 30.0, 40.0});
    s.calls = 120;
    s.present_count = 100;
    s.present_sum = 50;
    s.present_max = 2;
    s.game_sum = 30;
    s.game_count = 10;
    s.game_max = 9;
    s.video_sum = 240;
    s.video_max = 4;
    s.queue_min = 100;
    s.queue_max = 900;
    s.latency_min = 5;
    s.latency_max = 25;
    s.latency_sum = 30;
    s.latency_count = 2;
    s.under = 1;
    s.over = 2;
    s.missed = 3;
    s.frames_added = 4;
    s.frames_left_out = 5;
    s.device_watch.idle_frame_ends = 230;  // the device has taken nothing for 4 s
    EXPECT_EQ(report(&s, 600, 3000000),
              "sim frame 600 sim_fps=60.00 presented_fps=50.00 p50=30.00ms p95=40.00ms p99=40.00ms max=40.00ms "
              "game=3.00/9.00ms video=2.00/4.00ms audio_mix=0.00/0.00ms present=0.50/2.00ms sleep=0.00ms "
              "audio_q=100..900 latency=5.0..25.0/15.0ms under=1 over=2 adjusted=+4/-5 missed=3 idle=4.0s\n");
    EXPECT_EQ(s.last_report, 3000000u);
    EXPECT_EQ(s.calls, 0u);
    EXPECT_EQ(s.interval_fill, 0);
    EXPECT_EQ(s.queue_min, 0xFFFFFFFFu);
    EXPECT_EQ(s.latency_min, 1e9);
    EXPECT_EQ(s.under + s.over + s.missed + s.frames_added + s.frames_left_out, 0u);
    // An empty period prints zeros, the unset latency minimum as 0; the
    // device's idle time is its state now, not the period's.
    EXPECT_EQ(report(&s, 900, 4000000),
              "sim frame 900 sim_fps=0.00 presented_fps=0.00 p50=0.00ms p95=0.00ms p99=0.00ms max=0.00ms "
              "game=0.00/0.00ms video=0.00/0.00ms audio_mix=0.00/0.00ms present=0.00/0.00ms sleep=0.00ms "
              "audio_q=4294967295..0 latency=0.0..0.0/0.0ms under=0 over=0 adjusted=+0/-0 missed=0 idle=4.0s\n");
}

TEST(Rotation, RightEdgeBecomesTheTopRow) {
    std::vector<uint32_t> src(kScreenWidth * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) src[y * kScreenWidth + x] = 0xFF000000u | (y << 12) | x;
    std::vector<uint32_t> dst(kRotatedWidth * kRotatedHeight, 0);
    rotate_picture(src.data(), dst.data());
    auto at = [&](int x, int y) { return dst[y * kRotatedWidth + x]; };
    auto pix = [&](int x, int y) { return src[y * kScreenWidth + x]; };
    for (int x = 0; x < kRotatedWidth; ++x) EXPECT_EQ(at(x, 0), pix(319, x)) << x;
    EXPECT_EQ(at(0, 0), pix(319, 0));      // top right corner to top left
    EXPECT_EQ(at(239, 0), pix(319, 239));  // bottom right to top right
    EXPECT_EQ(at(0, 319), pix(0, 0));      // top left to bottom left
    EXPECT_EQ(at(239, 319), pix(0, 239));  // bottom left to bottom right
    for (int y = 0; y < kRotatedHeight; ++y)
        for (int x = 0; x < kRotatedWidth; ++x) ASSERT_EQ(at(x, y), pix(319 - y, x)) << x << "," << y;
}

}  // namespace
