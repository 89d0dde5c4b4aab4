// Frame timing of the desktop program: the audio frames per frame end, the
// pacing deadline with its miss rule, and the timing statistics with their
// report line.
#pragma once
#include <cstdint>
#include <cstdio>

#include "frontend/audio_queue.h"
#include "runtime/machine.h"

// The pacing period, and the audio frames each frame end of the board carries.
inline constexpr double kFramePeriodSeconds = 0.017376;
inline constexpr double kAudioFramesPerFrame = 44100.0 / kBoardFrameRate;  // 766.2816
inline constexpr int kMaxMixFrames = 2048;
inline constexpr int kIntervalRing = 600;

struct FrameStats {
    uint64_t frequency;  // performance-counter ticks per second
    double last_call_start_ms;
    double intervals[kIntervalRing];
    int interval_index;
    int interval_fill;
    uint64_t end_of_last_call;
    double game_sum, game_max;
    uint64_t game_count;
    double video_sum, video_max;
    uint64_t calls;
    double mix_sum, mix_max;
    uint64_t mix_count;
    double present_sum, present_max;
    uint64_t present_count;
    double sleep_sum;
    uint64_t sleep_count;
    uint32_t queue_min, queue_max;
    double latency_min, latency_max, latency_sum;
    uint64_t latency_count;
    uint64_t under, over, missed;
    uint64_t frames_added, frames_left_out;  // audio frames the queue's band added and left out
    uint64_t pacing_deadline;
    uint64_t last_report;
    double audio_carry;
    bool sound_begun;  // a frame end with sound (not silence) has been mixed
    DeviceWatch device_watch;
};

// Zeroes the record and sets the minimums to their starting values.
void frame_stats_init(FrameStats* stats, uint64_t frequency, uint64_t now);

// The number of audio frames to mix this call, with the fraction carried to
// the next one; 1..kMaxMixFrames.
int audio_frames_for_call(double* carry);

// The clock that pacing waits on; the program uses SDL's counter and delay.
struct PacingClock {
    uint64_t (*counter)(void* user);
    void (*delay)(void* user, uint32_t ms);
    void* user;
};

uint64_t pacing_period(uint64_t frequency);

// Waits for the next tick: moves the deadline on by one period (or restarts
// it one period after now after a stall of more than three periods), sleeps
// until it, and counts misses and the sleep time into stats.
void pace_frame(FrameStats* stats, const PacingClock& clock);

int compare_doubles(const void* a, const void* b);

struct IntervalPercentiles {
    double p50, p95, p99, max;
};
// Percentiles of the ring's filled intervals (all 0 when none).
IntervalPercentiles interval_percentiles(const FrameStats& stats);

// Prints the statistics line for the period that ends at now and starts the
// next period; nothing when no time has passed.
void stats_report_at(FrameStats* stats, uint64_t frame_count, uint64_t now, FILE* out);
