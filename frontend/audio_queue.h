// Matching the desktop's sound to the sound device's clock. The sound chip
// is mixed at a fixed 766.2816 audio frames per frame end, but a device's
// clock is never exactly the program's: left alone, its queue drifts until
// it runs dry (every sound crackles) or fills to the cap (whole frame ends
// of sound are cut). So each frame end looks at the sound still queued and,
// when it lies outside a band of 2.5 to 3.25 frame ends, mixes one audio
// frame more or one fewer than the fixed count: a rate change of at most
// 0.13%, which nobody hears, and which holds any device within that of the
// program's clock. The band is narrow so that a fast device (held at its
// bottom) and a slow one (held at its top) lag the picture alike.
//
// Until the game makes its first sound, everything it mixes is silence:
// then the queue is simply set to the band's middle at each frame end, with
// silence added or a silent frame end left out, so that a server that is
// slow to start playing finds the queue in the band when it does.
//
// A device that takes nothing for a while (a suspended sink, a server whose
// output is stuck, one that starts playing after the game's first sound)
// would otherwise let the queue pile up old sound up to the cap, which the
// band then drains at one frame a frame end: a minute of lag. So once the
// device has taken nothing for a few of its pulls, each frame end's sound
// is dropped whole while the queue is above the band, and that goes on once
// the device plays again until the queue is back in the band. A server
// that plays again may first take a burst of sound, or give one back, and
// the queue it finds held at the band's top can be left low or high: for
// two seconds after a stall, a queue the device emptied, or one whose
// average over half a second is outside the band, is set back to the
// band's middle, with silence or by dropping whole frame ends of sound,
// rather than brought back at one frame a frame end (0.8 s for every
// millisecond).
#pragma once
#include <cstdint>

// The band, in frame ends of sound queued when a frame end begins (before
// its own sound is added).
inline constexpr double kQueueBandLowFrameEnds = 2.5;
inline constexpr double kQueueBandHighFrameEnds = 3.25;

// The queued bytes above which a frame end's sound is dropped whole: a
// sixth of a second.
uint32_t audio_queue_cap(uint32_t bytes_per_second);

struct AudioQueueVerdict {
    bool drop;   // the queue holds more than its cap: skip this call's samples
    bool under;  // the queue ran dry after the start-up frames
};
AudioQueueVerdict audio_queue_check(uint32_t queued, uint32_t bytes_per_second, uint64_t frame_count);

// What one frame end does with its sound.
struct AudioPlan {
    int frames;      // audio frames to mix: the fixed count, one more or one fewer
    int adjustment;  // +1 (queue below the band), -1 (above it) or 0
    bool drop;       // the queue is over its cap: mix, but queue nothing
    bool under;      // the queue ran dry after the start-up frame ends
};

// The plan for a frame end whose fixed count is fixed_frames, with queued
// bytes still waiting at the device's bytes_per_second (0: no device, the
// fixed count as it is), at the given frame count.
AudioPlan audio_queue_plan(int fixed_frames, uint32_t queued, uint32_t bytes_per_second, uint64_t frame_count);

// What a frame end queues once its sound is mixed.
struct AudioQueueing {
    bool boot;           // nothing but silence so far: queue silence_frames instead of the mixed ones
    int silence_frames;  // silent audio frames (44100 Hz) that set the queue to the band's middle
};

// sound_begun is the run's own flag, set at the first frame end whose mixed
// sound is not silent; silent says whether this frame end's is. Once it is
// set, the mixed frames are queued as the plan says.
AudioQueueing audio_queue_after_mix(bool* sound_begun, bool silent, uint32_t queued, uint32_t bytes_per_second);

// Whether the device takes sound, seen at each frame end from the queue: it
// took some when the queue holds less than it did once the last frame end's
// sound was added.
struct DeviceWatch {
    uint32_t queued_after;       // bytes queued once the last frame end's sound was added
    uint64_t idle_frame_ends;    // frame ends in a row that found nothing taken from a queue holding sound
    uint64_t stall_frame_ends;   // idle frame ends after which the device counts as stalled
    bool took;                   // the device has taken sound from the queue
    bool stalled;                // idle for stall_frame_ends, and not yet taking sound again
    bool holding;                // stalled: sound is dropped until the queue is back in the band
    uint64_t settle_frame_ends;  // frame ends left in which the queue is set back to the band's middle
    double settle_sum;           // the queue in frame ends, summed over the frame ends of the current half second
    uint64_t settle_seen;        // frame ends in that sum
    uint64_t settle_drops;       // frame ends whose sound is still to be dropped for a queue above the band
    bool idle_said;              // the two seconds without a pull were reported
};

// stall_frame_ends from the device's buffer: two of its pulls and two
// frame ends of slack.
void device_watch_init(DeviceWatch* watch, int device_samples, int device_rate);

// Until the device has first taken sound it counts as stalled only after
// half a second: a server takes a moment to start playing.
inline constexpr uint64_t kFirstTakeFrameEnds = 29;

// The frame ends in a row without a pull after which the program says so,
// the frame ends after a stall in which the queue is set back to the band,
// and those over which its average is taken then: a single frame end finds it
// anywhere in the swing of the device's pull, half a second of them spans
// many pulls.
inline constexpr uint64_t kIdleReportFrameEnds = 115;  // 2 s
inline constexpr uint64_t kSettleFrameEnds = 115;
inline constexpr uint64_t kSettleAverageFrameEnds = 29;

struct DeviceCheck {
    bool hold;           // drop this frame end's sound: the queue is above the band after a stall
    bool report_idle;    // the device has just gone 2 s without taking anything (once a run)
    int silence_frames;  // silent audio frames (44100 Hz) to queue before this frame end's sound
};
// At a frame end, before its sound, with queued bytes waiting.
DeviceCheck device_watch_check(DeviceWatch* watch, uint32_t queued, uint32_t bytes_per_second);

// True when every sample of the frames is zero.
bool audio_is_silent(const int16_t* samples, int frames);
