#include "frontend/audio_queue.h"

#include "frontend/frame_timing.h"
#include "runtime/machine.h"

uint32_t audio_queue_cap(uint32_t bytes_per_second) { return bytes_per_second / 6; }

AudioQueueVerdict audio_queue_check(uint32_t queued, uint32_t bytes_per_second, uint64_t frame_count) {
    AudioQueueVerdict v{false, false};
    if (queued > 0 && bytes_per_second > 0 && queued > audio_queue_cap(bytes_per_second)) v.drop = true;
    else if (queued == 0 && frame_count > 180) v.under = true;
    return v;
}

namespace {

// The queue in frame ends of sound, whatever the device's format.
double queued_frame_ends(uint32_t queued, uint32_t bytes_per_second) {
    return static_cast<double>(queued) * kBoardFrameRate / bytes_per_second;
}

}  // namespace

AudioPlan audio_queue_plan(int fixed_frames, uint32_t queued, uint32_t bytes_per_second, uint64_t frame_count) {
    AudioPlan plan{fixed_frames, 0, false, false};
    if (bytes_per_second == 0) return plan;
    const AudioQueueVerdict v = audio_queue_check(queued, bytes_per_second, frame_count);
    plan.drop = v.drop;
    plan.under = v.under;
    if (plan.drop) return plan;
    const double frame_ends = queued_frame_ends(queued, bytes_per_second);
    if (frame_ends < kQueueBandLowFrameEnds) plan.adjustment = 1;
    else if (frame_ends > kQueueBandHighFrameEnds) plan.adjustment = -1;
    plan.frames = fixed_frames + plan.adjustment;
    if (plan.frames < 1) plan.frames = 1;
    if (plan.frames > kMaxMixFrames) plan.frames = kMaxMixFrames;
    return plan;
}

AudioQueueing audio_queue_after_mix(bool* sound_begun, bool silent, uint32_t queued, uint32_t bytes_per_second) {
    if (!silent) *sound_begun = true;
    if (*sound_begun || bytes_per_second == 0) return AudioQueueing{false, 0};
    // Silence up to the band's middle, plus a frame end as its own sound
    // would add: what is left out or added is the boot's silence, so no
    // sound is cut or broken.
    const double middle = (kQueueBandLowFrameEnds + kQueueBandHighFrameEnds) / 2;
    const double missing = middle + 1 - queued_frame_ends(queued, bytes_per_second);
    const int frames = missing > 0 ? static_cast<int>(missing * kAudioFramesPerFrame + 0.5) : 0;
    return AudioQueueing{true, frames};
}

bool audio_is_silent(const int16_t* samples, int frames) {
    for (int i = 0; i < frames * 2; ++i)
        if (samples[i] != 0) return false;
    return true;
}

void device_watch_init(DeviceWatch* watch, int device_samples, int device_rate) {
    *watch = DeviceWatch{};
    const double pull = device_rate > 0 ? device_samples * kBoardFrameRate / device_rate : 0;
    watch->stall_frame_ends = static_cast<uint64_t>(2 * pull + 0.999) + 2;
}

namespace {

// A frame end of the two seconds after a stall: an emptied queue is set
// back to the band's middle at once; otherwise the queue is judged on its
// average over half a second, since at a single frame end it may be merely
// low or high between two pulls, and set to the middle when that average
// is outside the band: silence is added, or whole frame ends of sound are
// dropped.
void settle_after_stall(DeviceWatch* watch, double frame_ends, DeviceCheck* check) {
    const double middle = (kQueueBandLowFrameEnds + kQueueBandHighFrameEnds) / 2;
    if (watch->settle_drops > 0) {
        // The queue is falling by a frame end at each: no average meanwhile.
        watch->settle_drops -= 1;
        check->hold = true;
        return;
    }
    if (frame_ends == 0) {
        check->silence_frames = static_cast<int>(middle * kAudioFramesPerFrame + 0.5);
        watch->settle_sum = 0;
        watch->settle_seen = 0;
        return;
    }
    watch->settle_sum += frame_ends;
    watch->settle_seen += 1;
    if (watch->settle_seen < kSettleAverageFrameEnds) return;
    const double average = watch->settle_sum / static_cast<double>(kSettleAverageFrameEnds);
    watch->settle_sum = 0;
    watch->settle_seen = 0;
    if (average < kQueueBandLowFrameEnds) {
        check->silence_frames = static_cast<int>((middle - average) * kAudioFramesPerFrame + 0.5);
    } else if (average > kQueueBandHighFrameEnds) {
        watch->settle_drops = static_cast<uint64_t>(average - middle + 0.5);
    }
}

}  // namespace

DeviceCheck device_watch_check(DeviceWatch* watch, uint32_t queued, uint32_t bytes_per_second) {
    DeviceCheck check{false, false, 0};
    if (bytes_per_second == 0) return check;
    if (queued < watch->queued_after) {
        watch->took = true;
        if (watch->stalled) {
            watch->settle_frame_ends = kSettleFrameEnds;
            watch->settle_sum = 0;
            watch->settle_seen = 0;
            watch->settle_drops = 0;
        }
        watch->stalled = false;
    }
    if (queued == 0 || queued < watch->queued_after) watch->idle_frame_ends = 0;
    else watch->idle_frame_ends += 1;
    if (watch->idle_frame_ends >= kIdleReportFrameEnds && !watch->idle_said) {
        watch->idle_said = true;
        check.report_idle = true;
    }
    uint64_t stall = watch->stall_frame_ends;
    if (!watch->took && stall < kFirstTakeFrameEnds) stall = kFirstTakeFrameEnds;
    if (watch->idle_frame_ends >= stall) watch->stalled = true;
    const double frame_ends = queued_frame_ends(queued, bytes_per_second);
    watch->holding = frame_ends > kQueueBandHighFrameEnds && (watch->holding || watch->stalled);
    check.hold = watch->holding;
    if (watch->settle_frame_ends > 0) {
        watch->settle_frame_ends -= 1;
        settle_after_stall(watch, frame_ends, &check);
    }
    return check;
}
