#include "frontend/audio_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "frontend/frame_timing.h"
#include "runtime/machine.h"

namespace {

constexpr uint32_t kBps = 176400;  // 44100 Hz, 16-bit stereo
constexpr double kFrameEndBytes = kBps / kBoardFrameRate;

TEST(AudioQueuePlan, OneFrameMoreOrFewerOutsideTheBand) {
    const struct {
        double frame_ends;  // queued when the frame end begins
        uint32_t bps;
        uint64_t frame;
        int frames, adjustment;
        bool drop, under;
    } cases[] = {
        {0.0, kBps, 1000, 767, 1, false, true},      // dry: counted, and one more
        {0.0, kBps, 100, 767, 1, false, false},      // dry while starting: not counted
        {2.49, kBps, 1000, 767, 1, false, false},    // just below the band
        {2.51, kBps, 1000, 766, 0, false, false},    // inside it: the fixed count
        {3.24, kBps, 1000, 766, 0, false, false},    //
        {3.26, kBps, 1000, 765, -1, false, false},   // just above it
        {9.0, kBps, 1000, 765, -1, false, false},    // above the band, below the cap
        {9.7, kBps, 1000, 766, 0, true, false},      // over the cap: nothing queued
        {2.0, 384000, 1000, 767, 1, false, false},   // 48000 Hz float stereo: the band is in time
        {4.0, 384000, 1000, 765, -1, false, false},  //
        {100.0, 0, 1000, 766, 0, false, false},      // no device: the fixed count
    };
    for (const auto& c : cases) {
        const uint32_t queued = static_cast<uint32_t>(c.frame_ends * c.bps / kBoardFrameRate);
        const AudioPlan p = audio_queue_plan(766, queued, c.bps, c.frame);
        EXPECT_EQ(p.frames, c.frames) << c.frame_ends << " frame ends at " << c.bps;
        EXPECT_EQ(p.adjustment, c.adjustment) << c.frame_ends << " frame ends at " << c.bps;
        EXPECT_EQ(p.drop, c.drop) << c.frame_ends << " frame ends at " << c.bps;
        EXPECT_EQ(p.under, c.under) << c.frame_ends << " frame ends at " << c.bps;
    }
    EXPECT_EQ(audio_queue_plan(kMaxMixFrames, 0, kBps, 1000).frames, kMaxMixFrames) << "never past the buffer";
}

// Until the first sound, a frame end queues silence up to the band's middle
// and one frame end more (what its own sound would add), or none above
// that; the first frame end with sound ends it for the run.
TEST(AudioQueueAfterMix, TheBootsSilenceSetsTheQueueToTheBandsMiddle) {
    const double middle = (kQueueBandLowFrameEnds + kQueueBandHighFrameEnds) / 2;
    const struct {
        bool begun, silent;
        double frame_ends;  // queued
        uint32_t bps;
        bool boot;
        double silence;  // frame ends of silence to queue
        bool begun_after;
    } cases[] = {
        {false, true, 0.0, kBps, true, middle + 1, false},  // the device has not yet played
        {false, true, middle, kBps, true, 1.0, false},      // it plays: the frame end's share
        {false, true, middle + 1, kBps, true, 0.0, false},  // it has not: nothing
        {false, true, 9.0, kBps, true, 0.0, false},         //
        {false, true, 1.0, 384000, true, middle, false},    // in time, whatever the format
        {false, false, 0.0, kBps, false, 0.0, true},        // the first sound is queued as mixed
        {true, true, 0.0, kBps, false, 0.0, true},          // later silence too
        {false, true, 0.0, 0, false, 0.0, false},           // no device
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame_ends);
        bool begun = c.begun;
        const uint32_t queued = static_cast<uint32_t>(c.frame_ends * c.bps / kBoardFrameRate);
        const AudioQueueing q = audio_queue_after_mix(&begun, c.silent, queued, c.bps);
        EXPECT_EQ(q.boot, c.boot);
        EXPECT_NEAR(q.silence_frames, c.silence * kAudioFramesPerFrame, 1.0);
        EXPECT_EQ(begun, c.begun_after);
    }
    const int16_t quiet[4] = {0, 0, 0, 0}, faint[4] = {0, 0, 0, -1};
    EXPECT_TRUE(audio_is_silent(quiet, 2));
    EXPECT_FALSE(audio_is_silent(faint, 2)) << "the last sample of the last frame counts";
}

// A sound device whose clock runs at its own rate against the program's:
// it starts playing a while after the first frame end (a sound server takes
// its time) and then takes a buffer of `chunk` frames from the queue each
// time it has played one, as SDL's audio thread does. A device may also
// play from the first tenth of a second until `stalled_from` and then take
// nothing until its start. A server that catches up takes a burst of
// frames more with its first pull from its start; one that takes it ahead
// of its time waits for it before its next pulls.
struct SimulatedDevice {
    double rate;   // audio frames per second of the program's clock
    double start;  // seconds after the first frame end
    int chunk;     // frames per pull
    int64_t burst = 0;
    bool ahead = false;
    double stalled_from = 0;  // 0: the device takes nothing before its start
    int64_t pulls = 0;
    int64_t early_pulls = -1;  // pulls before the stall, once it began
    int64_t queued = 0;        // frames waiting in the queue
    int64_t short_pulls_after_first_second = 0;

    // Takes every buffer that falls due before time t.
    void play_until(double t) {
        for (;;) {
            if (early_pulls < 0 && stalled_from > 0) {
                const double early = 0.1 + static_cast<double>(pulls) * chunk / rate;
                if (early < stalled_from) {
                    if (early >= t) return;
                    queued -= std::min<int64_t>(queued, chunk);
                    pulls += 1;
                    continue;
                }
            }
            if (early_pulls < 0) early_pulls = pulls;
            const int64_t from_start = pulls - early_pulls;
            const int64_t waited = ahead && from_start > 0 ? burst : 0;
            const double at = start + static_cast<double>(from_start * chunk + waited) / rate;
            if (at >= t) return;
            if (queued < chunk && at > 1.0) short_pulls_after_first_second += 1;
            queued -= std::min<int64_t>(queued, chunk + (from_start == 0 ? burst : 0));
            pulls += 1;
        }
    }
};

struct QueueRun {
    int64_t drops = 0, drops_after_start = 0, added = 0, left_out = 0, short_pulls = 0;
    int64_t mixed = 0;                   // audio frames queued in all
    double low = 1e9, high = 0;          // the queue at a frame end, in frame ends, once settled
    double first_seconds_sum = 0;        // of the queue in the first two settled seconds
    int64_t first_seconds = 0;           // frame ends in them
    int64_t max_queued_after_start = 0;  // frames, after the first seconds
    int64_t idle_reports = 0;
};

// Runs the desktop's queueing at its frame ends for `frame_ends` against
// the device; "settled" counts from settle_seconds on. The game is silent
// until sound_from seconds.
QueueRun drive(SimulatedDevice device, int64_t frame_ends, double settle_seconds, double sound_from = 0) {
    QueueRun r;
    double carry = 0;
    bool sound_begun = false;
    DeviceWatch watch;
    device_watch_init(&watch, device.chunk, 44100);
    for (int64_t n = 1; n <= frame_ends; ++n) {
        const double t = static_cast<double>(n - 1) / kBoardFrameRate;
        device.play_until(t);
        const uint32_t bytes = static_cast<uint32_t>(device.queued * 4);
        const double frame_ends_queued = bytes / kFrameEndBytes;
        if (t > settle_seconds) {
            r.low = std::min(r.low, frame_ends_queued);
            r.high = std::max(r.high, frame_ends_queued);
            if (t <= settle_seconds + 2.0) {
                r.first_seconds_sum += frame_ends_queued;
                r.first_seconds += 1;
            }
        }
        const AudioPlan plan = audio_queue_plan(audio_frames_for_call(&carry), bytes, kBps, static_cast<uint64_t>(n));
        const AudioQueueing queueing = audio_queue_after_mix(&sound_begun, t < sound_from, bytes, kBps);
        const DeviceCheck check = device_watch_check(&watch, bytes, kBps);
        r.idle_reports += check.report_idle;
        if (queueing.boot) {
            device.queued += queueing.silence_frames;
            watch.queued_after = static_cast<uint32_t>(device.queued * 4);
            continue;
        }
        if (plan.drop || check.hold) {
            watch.queued_after = static_cast<uint32_t>(device.queued * 4);
            r.drops += 1;
            if (t > device.start + 2.0) r.drops_after_start += 1;
            continue;
        }
        r.added += plan.adjustment > 0;
        r.left_out += plan.adjustment < 0;
        device.queued += check.silence_frames + plan.frames;
        watch.queued_after = static_cast<uint32_t>(device.queued * 4);
        r.mixed += plan.frames;
        if (t > 2.0) r.max_queued_after_start = std::max(r.max_queued_after_start, device.queued);
    }
    r.short_pulls = device.short_pulls_after_first_second;
    return r;
}

constexpr int64_t kHour = 207000;  // frame ends, at 57.55 a second
constexpr int kChunk = 1024;
const int64_t kCapFrames = audio_queue_cap(kBps) / 4;

// An hour against a device 0.1% fast, 0.1% slow and exact: the band holds
// the queue, so it neither runs dry nor fills to the cap, and the frames it
// added or left out make up the device's clock error.
TEST(AudioQueueAgainstADevice, AnHourAtAClockOffByATenthOfAPercent) {
    for (double error : {0.001, -0.001, 0.0}) {
        SCOPED_TRACE(error);
        const QueueRun r = drive({44100.0 * (1 + error), 0.1, kChunk}, kHour, 300);
        EXPECT_EQ(r.short_pulls, 0) << "the queue ran dry";
        EXPECT_EQ(r.drops, 0) << "the queue reached its cap";
        EXPECT_LT(r.max_queued_after_start, kCapFrames);
        // Once settled, within the band but for what one pull takes.
        const double pull = kChunk * 4 / kFrameEndBytes;
        EXPECT_GE(r.low, kQueueBandLowFrameEnds - pull);
        EXPECT_LE(r.high, kQueueBandHighFrameEnds + pull);
        // The device played (1 + error) x the fixed count; the band made up
        // the difference, to within the band's width.
        const double fixed = 44100.0 * kHour / kBoardFrameRate;
        const double made_up = static_cast<double>(r.added - r.left_out);
        EXPECT_NEAR(made_up, fixed * error, 4 * kFrameEndBytes / 4);
        EXPECT_EQ(r.mixed, static_cast<int64_t>(fixed) + r.added - r.left_out);
        if (error > 0) {
            EXPECT_GT(r.added, 0);
        } else if (error < 0) {
            EXPECT_GT(r.left_out, 0);
        }
    }
}

// A server that starts playing a second late: while the game is still
// silent the queue waits in the band, so that it is in the band from the
// moment the device plays, without a frame end dropped or a long lag.
TEST(AudioQueueAgainstADevice, ASilentBootKeepsTheQueueInTheBandForALateServer) {
    for (double error : {0.001, -0.001, 0.0}) {
        SCOPED_TRACE(error);
        const QueueRun r = drive({44100.0 * (1 + error), 1.0, kChunk}, kHour / 6, 1.0, 5.0);
        EXPECT_EQ(r.drops, 0);
        EXPECT_EQ(r.short_pulls, 0);
        const double pull = kChunk * 4 / kFrameEndBytes;
        EXPECT_GE(r.low, kQueueBandLowFrameEnds - pull);
        EXPECT_LE(r.high, kQueueBandHighFrameEnds + pull);
    }
}

// A game that sounds before the server plays, or while it has stopped
// playing: while the device takes nothing, each frame end's sound is
// dropped once the queue is above the band, rather than piling up a cap's
// worth of old sound; so within two seconds of the device's start, however
// late and whatever burst its first pull takes, for good or ahead of its
// time, the queue is in the band, and the band has little to leave out. A
// start more than two seconds late is said once.
TEST(AudioQueueAgainstADevice, ALateDeviceIsInTheBandWithinTwoSecondsOfItsStart) {
    const struct {
        int64_t frames;
        bool ahead;
    } bursts[] = {{0, false},          {kChunk / 2, false}, {kChunk, false},
                  {3 * kChunk, false}, {kChunk, true},      {3 * kChunk, true}};
    for (double start : {1.0, 5.0, 60.0})
        for (double error : {0.001, -0.001})
            for (const double stalled_from : {0.0, 0.5})
                for (const auto& burst : bursts) {
                    SCOPED_TRACE(testing::Message()
                                 << "start " << start << " error " << error << " stalled from " << stalled_from
                                 << " burst " << burst.frames << (burst.ahead ? " ahead" : ""));
                    SimulatedDevice device{44100.0 * (1 + error), start,       kChunk,
                                           burst.frames,          burst.ahead, stalled_from};
                    const QueueRun r = drive(device, kHour / 6, start + 2.0);
                    // The sound made while the device took nothing: from its
                    // stall (a tenth of a second to see it), or from the half
                    // second it is given to start.
                    const double took_nothing_from = stalled_from > 0 ? stalled_from + 0.1 : 0.5;
                    EXPECT_GT(r.drops, (start - took_nothing_from) * kBoardFrameRate);
                    EXPECT_EQ(r.drops_after_start, 0);
                    EXPECT_EQ(r.short_pulls, 0);
                    const double pull = kChunk * 4 / kFrameEndBytes;
                    EXPECT_GE(r.low, kQueueBandLowFrameEnds - pull);
                    EXPECT_LE(r.high, kQueueBandHighFrameEnds + pull);
                    // A frame end finds the queue anywhere in a pull's swing: on
                    // average it is in the band from two seconds after the start,
                    // but for the quarter pull the swing's phase moves it.
                    const double average = r.first_seconds_sum / static_cast<double>(r.first_seconds);
                    EXPECT_GE(average, kQueueBandLowFrameEnds - pull / 4);
                    EXPECT_LE(average, kQueueBandHighFrameEnds + pull / 4);
                    EXPECT_EQ(r.idle_reports, start - stalled_from > 2.0 ? 1 : 0);
                }
}

// The watch itself: the device counts as stalled after two of its pulls
// and two frame ends without one (half a second before its first pull);
// then sound is held while the queue is above the band, also once the
// device takes sound again, until the queue is back in the band, and for
// two seconds an emptied queue, or one outside the band on average, is set
// back to the band's middle. Two seconds without a pull are said once.
TEST(DeviceWatch, HoldsTheQueueAtTheBandOnlyWhileTheDeviceHasStalled) {
    DeviceWatch w;
    device_watch_init(&w, 1024, 44100);
    EXPECT_EQ(w.stall_frame_ends, 5u) << "two pulls of 1024 frames are 2.7 frame ends";
    device_watch_init(&w, 4096, 48000);
    EXPECT_EQ(w.stall_frame_ends, 12u);
    device_watch_init(&w, 1024, 44100);

    const uint32_t above = static_cast<uint32_t>(6 * kFrameEndBytes);
    const uint32_t in_band = static_cast<uint32_t>(3 * kFrameEndBytes);
    w.queued_after = above;
    for (uint64_t i = 1; i < kFirstTakeFrameEnds; ++i)
        EXPECT_FALSE(device_watch_check(&w, above, kBps).hold) << "before the first pull, idle " << i;
    EXPECT_TRUE(device_watch_check(&w, above, kBps).hold) << "not started after half a second";
    device_watch_check(&w, above - 4096, kBps);
    w.holding = false;
    w.queued_after = above;
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(device_watch_check(&w, above, kBps).hold) << "idle " << i;
    EXPECT_TRUE(device_watch_check(&w, above, kBps).hold) << "stalled";
    EXPECT_TRUE(device_watch_check(&w, above - 4096, kBps).hold) << "it plays again, the queue above the band";
    w.queued_after = above - 4096;
    EXPECT_FALSE(device_watch_check(&w, in_band, kBps).hold) << "back in the band";
    EXPECT_FALSE(device_watch_check(&w, above, kBps).hold) << "above it once more, but not stalled";

    // A device that plays again after a stall and takes a burst: for two
    // seconds a queue it emptied is set back to its middle with silence;
    // not after, not on a device that never stalled, and not a queue that
    // is only low (it swings by a pull or two between the device's pulls).
    const double middle = (kQueueBandLowFrameEnds + kQueueBandHighFrameEnds) / 2;
    const uint32_t emptied = 0;
    for (const bool stall_first : {true, false}) {
        SCOPED_TRACE(stall_first ? "after a stall" : "no stall");
        device_watch_init(&w, 1024, 44100);
        w.took = true;
        w.queued_after = above;
        for (int i = 0; i < (stall_first ? 10 : 2); ++i) device_watch_check(&w, above, kBps);
        w.queued_after = above;
        for (uint64_t i = 1; i <= kSettleFrameEnds + 5; ++i) {
            const DeviceCheck c = device_watch_check(&w, emptied, kBps);
            w.queued_after = 1;  // it takes sound at every frame end
            const bool settling = stall_first && i <= kSettleFrameEnds;
            EXPECT_NEAR(c.silence_frames, settling ? middle * kAudioFramesPerFrame : 0, 1.0) << i;
        }
    }
    device_watch_init(&w, 1024, 44100);
    w.took = true;
    w.queued_after = above;
    for (int i = 0; i < 10; ++i) device_watch_check(&w, above, kBps);
    const uint32_t nearly_empty = static_cast<uint32_t>(0.1 * kFrameEndBytes);
    EXPECT_EQ(device_watch_check(&w, nearly_empty, kBps).silence_frames, 0);
    EXPECT_GT(w.settle_frame_ends, 0u);
    // Low on average over half a second: set back up at its end. Swinging
    // by a pull about the band's middle: left as it is. High on average:
    // the sound of as many frame ends as it is above the middle is dropped.
    for (uint64_t i = 2; i < kSettleAverageFrameEnds; ++i)
        EXPECT_EQ(device_watch_check(&w, nearly_empty, kBps).silence_frames, 0) << i;
    EXPECT_NEAR(device_watch_check(&w, nearly_empty, kBps).silence_frames, (middle - 0.1) * kAudioFramesPerFrame, 1.0);
    for (uint64_t i = 1; i <= kSettleAverageFrameEnds; ++i) {
        const double swing = i % 2 ? middle - 0.7 : middle + 0.7;
        const DeviceCheck c = device_watch_check(&w, static_cast<uint32_t>(swing * kFrameEndBytes), kBps);
        EXPECT_EQ(c.silence_frames, 0) << i;
        EXPECT_FALSE(c.hold) << i;
    }
    const uint32_t high = static_cast<uint32_t>((middle + 2.2) * kFrameEndBytes);
    w.queued_after = high + 1;  // the device takes sound: no stall
    for (uint64_t i = 1; i <= kSettleAverageFrameEnds; ++i) EXPECT_FALSE(device_watch_check(&w, high, kBps).hold) << i;
    EXPECT_TRUE(device_watch_check(&w, high, kBps).hold);
    EXPECT_TRUE(device_watch_check(&w, high, kBps).hold);
    EXPECT_FALSE(device_watch_check(&w, high, kBps).hold) << "two frame ends dropped";

    // A stalled device with the queue in the band: nothing held.
    device_watch_init(&w, 1024, 44100);
    w.queued_after = in_band;
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(device_watch_check(&w, in_band, kBps).hold);

    // An empty queue is not a stall; a full one untaken for 2 s is said once.
    device_watch_init(&w, 1024, 44100);
    for (int i = 0; i < 300; ++i) EXPECT_FALSE(device_watch_check(&w, 0, kBps).report_idle);
    w.queued_after = above;
    int reports = 0;
    for (uint64_t i = 1; i <= 400; ++i) {
        const DeviceCheck c = device_watch_check(&w, above, kBps);
        reports += c.report_idle;
        if (c.report_idle) {
            EXPECT_EQ(i, kIdleReportFrameEnds);
        }
    }
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(device_watch_check(&w, above, 0).hold) << "no device";
}

// The fixed count alone, as before: the same device empties the queue.
TEST(AudioQueueAgainstADevice, WithoutTheBandAFastDeviceRunsDry) {
    SimulatedDevice device{44100.0 * 1.001, 0.1, kChunk};
    double carry = 0;
    for (int64_t n = 1; n <= kHour / 6; ++n) {
        device.play_until(static_cast<double>(n - 1) / kBoardFrameRate);
        device.queued += audio_frames_for_call(&carry);
    }
    EXPECT_GT(device.short_pulls_after_first_second, 0);
}

}  // namespace
