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

AudioPlan audio_queue_plan(int fixed_frames, uint32_t queued, uint32_t bytes_per_second, uint64_t frame_count) {
    AudioPlan plan{fixed_frames, 0, false, false};
    if (bytes_per_second == 0) return plan;
    const AudioQueueVerdict v = audio_queue_check(queued, bytes_per_second, frame_count);
    plan.drop = v.drop;
    plan.under = v.under;
    if (plan.drop) return plan;
    // The queue in frame ends of sound, whatever the device's format.
    const double queued_frame_ends = static_cast<double>(queued) * kBoardFrameRate / bytes_per_second;
    if (queued_frame_ends < kQueueBandLowFrameEnds) plan.adjustment = 1;
    else if (queued_frame_ends > kQueueBandHighFrameEnds) plan.adjustment = -1;
    plan.frames = fixed_frames + plan.adjustment;
    if (plan.frames < 1) plan.frames = 1;
    if (plan.frames > kMaxMixFrames) plan.frames = kMaxMixFrames;
    return plan;
}
