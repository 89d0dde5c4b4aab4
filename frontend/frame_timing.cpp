/*
 * Works out how much sound each frame end needs, waits for the next tick and turns the collected
 * times into a report line. All state lives in the caller's FrameStats, which frame_stats_init
 * must fill first because its frequency is used as a divisor. Between two reports the sums, counts
 * and extremes grow; stats_report_at prints them and clears them, but leaves the pacing deadline
 * and the audio carry alone, since those run on across periods. Time for pacing comes through
 * PacingClock, so the waiting works with any counter and delay.
 */
#include "frontend/frame_timing.h"

#include <cstdlib>
#include <cstring>

void frame_stats_init(FrameStats* s, uint64_t frequency, uint64_t now) {
    std::memset(s, 0, sizeof *s);
    s->frequency = frequency;
    // The minimums start above normal readings, so that the first reading replaces them; zero
    // would never be replaced.
    s->queue_min = 0xFFFFFFFFu;
    s->latency_min = 1e9;
    // The first pace_frame moves the deadline on by one period, so it waits until one period after
    // this time.
    s->pacing_deadline = now;
    s->last_report = now;
}

// Keeps the long-run rate exact with whole frames. From a carry of 0, three calls give 766 and
// leave 0.2816, 0.5632 and 0.8448; the fourth reaches 767.1264, gives 767 and carries 0.1264.
int audio_frames_for_call(double* carry) {
    double x = kAudioFramesPerFrame + *carry;
    int n = static_cast<int>(x);
    *carry = x - n;
    // The limits apply after the carry is stored, so it remains a plain fraction and frames cut
    // off here are not made up later.
    if (n < 1) n = 1;
    if (n > kMaxMixFrames) n = kMaxMixFrames;
    return n;
}

// Adding 0.5 rounds to the nearest tick: a frequency of 1000000000 gives 17376000.
uint64_t pacing_period(uint64_t frequency) {
    return static_cast<uint64_t>(static_cast<double>(frequency) * kFramePeriodSeconds + 0.5);
}

void pace_frame(FrameStats* s, const PacingClock& clock) {
    const uint64_t period = pacing_period(s->frequency);
    const double ms_per_tick = 1000.0 / static_cast<double>(s->frequency);
    uint64_t now = clock.counter(clock.user);
    // After a long stall, start again from now instead of racing through a
    // burst of catch-up frames.
    if (now > s->pacing_deadline + 3 * period) {
        // The limit is three periods, about 52 ms. The skipped ticks count as one miss, however
        // many there were.
        s->missed += 1;
        s->pacing_deadline = now + period;
    } else {
        // Counting on from the old deadline rather than from now keeps lateness from adding up: a
        // frame that is 2 ms late gets a wait 2 ms shorter. If the new deadline has already
        // passed, the loop below does not run.
        s->pacing_deadline += period;
    }
    const uint64_t sleep_start = clock.counter(clock.user);
    now = sleep_start;
    while (now < s->pacing_deadline) {
        // With 10.4 ms left the loop asks for 9 ms and looks again; from 1.5 ms down it asks for 0
        // and keeps reading the counter.
        double remaining = static_cast<double>(s->pacing_deadline - now) * ms_per_tick;
        // Sleep while there is room for the scheduler's slack, spin the rest.
        if (remaining > 1.5) clock.delay(clock.user, static_cast<uint32_t>(remaining - 1.0));
        else clock.delay(clock.user, 0);
        now = clock.counter(clock.user);
    }
    // The subtraction is unsigned, so a counter that went backwards gives 0 here instead of a huge
    // time.
    uint64_t slept = (now > sleep_start ? now : sleep_start) - sleep_start;
    s->sleep_sum += static_cast<double>(slept) * ms_per_tick;
    s->sleep_count += 1;
    // Waking more than half a period late, about 8.7 ms, is a miss as well. The deadline stays, so
    // the next frame can catch up.
    if (now > s->pacing_deadline + period / 2) s->missed += 1;
}

// Order for qsort. Returning the difference as an int would turn 0.3 ms into 0 and make unequal
// times look equal.
int compare_doubles(const void* a, const void* b) {
    double x = *static_cast<const double*>(a);
    double y = *static_cast<const double*>(b);
    if (x > y) return 1;
    if (x < y) return -1;
    return 0;
}

// Sorts a copy, so the ring keeps its order. Until the ring is full, the filled entries are its
// first k, because index and fill are reset together.
IntervalPercentiles interval_percentiles(const FrameStats& s) {
    IntervalPercentiles p{0, 0, 0, 0};
    int k = s.interval_fill;
    if (k > kIntervalRing) k = kIntervalRing;
    if (k <= 0) return p;
    double sorted[kIntervalRing];
    std::memcpy(sorted, s.intervals, sizeof(double) * static_cast<size_t>(k));
    std::qsort(sorted, static_cast<size_t>(k), sizeof(double), compare_doubles);
    auto at = [&](double fraction) {
        // Picks an entry without interpolating: with 10 intervals, 0.5 takes index 5, while 0.95
        // and 0.99 both take index 9.
        int i = static_cast<int>(fraction * k);
        if (i >= k) i = k - 1;
        return sorted[i];
    };
    p.max = sorted[k - 1];
    p.p50 = at(0.5);
    p.p95 = at(0.95);
    p.p99 = at(0.99);
    return p;
}

namespace {

double average(double sum, uint64_t count) { return count ? sum / static_cast<double>(count) : 0.0; }

}  // namespace

void stats_report_at(FrameStats* s, uint64_t frame_count, uint64_t now, FILE* out) {
    // Converted before subtracting, so a time earlier than the last report gives a negative value,
    // not a wrapped one.
    double elapsed =
        (static_cast<double>(now) - static_cast<double>(s->last_report)) / static_cast<double>(s->frequency);
    // Nothing is cleared on this path, so the period goes on. The negated test also catches a
    // result that is not a number.
    if (!(elapsed > 0)) return;
    IntervalPercentiles p = interval_percentiles(*s);
    // Pairs joined by a slash are average and maximum. A latency minimum still at its starting
    // value prints as 0.
    std::fprintf(
        out,
        "sim frame %llu sim_fps=%.2f presented_fps=%.2f p50=%.2fms p95=%.2fms p99=%.2fms max=%.2fms "
        "game=%.2f/%.2fms video=%.2f/%.2fms audio_mix=%.2f/%.2fms present=%.2f/%.2fms sleep=%.2fms "
        "audio_q=%u..%u latency=%.1f..%.1f/%.1fms under=%llu over=%llu adjusted=+%llu/-%llu missed=%llu idle=%.1fs\n",
        static_cast<unsigned long long>(frame_count), static_cast<double>(s->calls) / elapsed,
        static_cast<double>(s->present_count) / elapsed, p.p50, p.p95, p.p99, p.max,
        average(s->game_sum, s->game_count), s->game_max, average(s->video_sum, s->calls), s->video_max,
        average(s->mix_sum, s->mix_count), s->mix_max, average(s->present_sum, s->present_count), s->present_max,
        average(s->sleep_sum, s->sleep_count), s->queue_min, s->queue_max, s->latency_min > 1e8 ? 0.0 : s->latency_min,
        s->latency_max, average(s->latency_sum, s->latency_count), static_cast<unsigned long long>(s->under),
        static_cast<unsigned long long>(s->over), static_cast<unsigned long long>(s->frames_added),
        static_cast<unsigned long long>(s->frames_left_out), static_cast<unsigned long long>(s->missed),
        static_cast<double>(s->device_watch.idle_frame_ends) / kBoardFrameRate);
    s->last_report = now;
    s->calls = 0;
    s->interval_fill = 0;
    s->interval_index = 0;
    s->queue_min = 0xFFFFFFFFu;
    s->queue_max = 0;
    s->latency_min = 1e9;
    s->latency_max = s->latency_sum = 0;
    s->latency_count = 0;
    s->game_sum = s->game_max = 0;
    s->game_count = 0;
    s->video_sum = s->video_max = 0;
    s->mix_sum = s->mix_max = 0;
    s->mix_count = 0;
    s->present_sum = s->present_max = 0;
    s->present_count = 0;
    s->sleep_sum = 0;
    s->sleep_count = 0;
    s->under = s->over = s->missed = 0;
    s->frames_added = s->frames_left_out = 0;
}
