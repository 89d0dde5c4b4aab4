// Matching the desktop's sound to the sound device's clock. The sound chip
// is mixed at a fixed 766.2816 audio frames per frame end, but a device's
// clock is never exactly the program's: left alone, its queue drifts until
// it runs dry (every sound crackles) or fills to the cap (whole frame ends
// of sound are cut). So each frame end looks at the sound still queued and,
// when it lies outside a band of two to four frame ends, mixes one audio
// frame more or one fewer than the fixed count: a rate change of at most
// 0.13%, which nobody hears, and which holds any device within that of the
// program's clock. A queue that starts full, on a server that is slow to
// start playing, settles into the band the same way.
#pragma once
#include <cstdint>

// The band, in frame ends of sound queued when a frame end begins (before
// its own sound is added).
inline constexpr double kQueueBandLowFrameEnds = 2.0;
inline constexpr double kQueueBandHighFrameEnds = 4.0;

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
