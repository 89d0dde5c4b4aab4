/*
 * Does the host's share of the work at each frame end: measures time, takes events, passes inputs
 * on, queues sound, saves settings, shows the picture and waits for the next tick.
 * desktop_frame_callback calls the helpers in that order, and they share the global desktop
 * record, above all its stats. A wish to quit only clears desktop.running; the callback tests it
 * once sound and settings are done, then leaves by longjmp. So desktop.jump must have been filled
 * by a setjmp whose function is still active before the machine runs.
 */
#include <SDL.h>

#include <csetjmp>
#include <cstdio>

#include "frontend/audio_device.h"
#include "frontend/audio_dump.h"
#include "frontend/audio_queue.h"
#include "frontend/desktop.h"
#include "frontend/input_map.h"
#include "frontend/rotate.h"
#include "runtime/eeprom.h"
#include "runtime/machine.h"
#include "runtime/sound_chip.h"
#include "runtime/video.h"

namespace {

// Two samples, left and right, for each of up to kMaxMixFrames frames. A call normally mixes 766
// or 767 frames, give or take one, so 2048 leaves ample room.
int16_t mix_buffer[kMaxMixFrames * 2];
// Holds 8192 bytes of converted sound. queue_sound empties the converter in pieces of at most this
// size, so the converted sound of one call may be longer than the buffer.
uint8_t converted[kMaxMixFrames * 4];
const int16_t kSilence[kMaxMixFrames * 2] = {};

// With a frequency of 1000000 ticks a second, 17376 ticks give 17.376 ms. The frequency must not
// be 0.
double ticks_to_ms(uint64_t ticks, uint64_t frequency) {
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(frequency);
}

void keep_max(double* max, double v) {
    if (v > *max) *max = v;
}

uint64_t sdl_counter(void*) { return SDL_GetPerformanceCounter(); }
void sdl_delay(void*, uint32_t ms) { SDL_Delay(ms); }
const PacingClock kSdlClock{sdl_counter, sdl_delay, nullptr};

// Takes the time once at entry and derives two figures from it: the interval from the last entry
// to this one, and the game's own time since the last callback ended.
void measure_entry(const Machine* machine) {
    FrameStats& s = desktop.stats;
    uint64_t now = SDL_GetPerformanceCounter();
    double now_ms = ticks_to_ms(now, s.frequency);
    // The first call has no earlier entry to measure from; the zero left by frame_stats_init marks
    // that case.
    if (s.last_call_start_ms > 0) {
        s.intervals[s.interval_index] = now_ms - s.last_call_start_ms;
        // The index wraps from 599 to 0, so a full ring overwrites its oldest interval while
        // interval_fill stays at 600.
        s.interval_index = (s.interval_index + 1) % kIntervalRing;
        if (s.interval_fill < kIntervalRing) s.interval_fill += 1;
    }
    s.last_call_start_ms = now_ms;
    // end_of_last_call is taken after pacing, so this gap leaves out the wait and covers only what
    // ran between the two callbacks.
    if (s.end_of_last_call != 0) {
        double game = ticks_to_ms(now - s.end_of_last_call, s.frequency);
        s.game_sum += game;
        s.game_count += 1;
        keep_max(&s.game_max, game);
    }
    s.video_sum += machine->render_ms;
    keep_max(&s.video_max, machine->render_ms);
    s.calls += 1;
}

// Empties the event queue. A quit request does not stop the loop, so the events behind it are
// still handled.
void handle_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            desktop.running = false;
        } else if (e.type == SDL_AUDIODEVICEREMOVED) {
            watch_for_lost_device(&e);
        } else if (e.type == SDL_KEYDOWN) {
            if (e.key.keysym.sym == SDLK_ESCAPE) {
                desktop.running = false;
            } else if (e.key.keysym.sym == SDLK_F11) {
                // Key repeats toggle again, like new presses.
                SDL_SetWindowFullscreen(desktop.window, desktop.fullscreen_toggle ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                // Remembers the mode last asked for, so that the next F11 asks for the other one.
                desktop.fullscreen_toggle = !desktop.fullscreen_toggle;
            }
        }
    }
    // The signal only sets a flag, which is polled here once per frame end; the run is ended from
    // normal code, not from inside a handler.
    if (desktop_hangup) desktop.running = false;
    watch_for_lost_device(nullptr);
}

// Takes a snapshot indexed by SDL's button numbers, the same numbers by which map_controller looks
// buttons up.
uint16_t controller_word(SDL_GameController* c) {
    uint8_t buttons[SDL_CONTROLLER_BUTTON_MAX] = {};
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        buttons[b] = SDL_GameControllerGetButton(c, static_cast<SDL_GameControllerButton>(b));
    }
    return map_controller(buttons, SDL_CONTROLLER_BUTTON_MAX);
}

// Must follow handle_events: SDL refreshes the keyboard array while it pumps events. Keyboard,
// controller and script are joined with OR, so none of them can release what another one holds.
void set_inputs(Machine* machine, uint64_t n) {
    int key_count = 0;
    const uint8_t* keys = SDL_GetKeyboardState(&key_count);
    PlayerWords w = map_keyboard(keys, key_count);
    if (desktop.controllers[0]) w.p1 |= controller_word(desktop.controllers[0]);
    if (desktop.controllers[1]) w.p2 |= controller_word(desktop.controllers[1]);
    w.p1 |= scripted_inputs(desktop.options, n);
    machine_set_inputs(machine, w.p1, w.p2);
}

// Queues frames of sound (44100 Hz S16 stereo), through the converter when
// the device wants another format, and keeps the diagnostic copy.
void queue_sound(const int16_t* samples, int frames) {
    // A frame is two 16-bit samples, so 766 frames make 3064 bytes.
    const int bytes = frames * 4;
    audio_dump_write(&desktop.audio_dump, samples, static_cast<size_t>(bytes), stderr);
    if (desktop.audio_stream) {
        SDL_AudioStreamPut(desktop.audio_stream, samples, bytes);
        // The converter need not give back as much as was put in, so everything it has ready is
        // taken now; what it still holds comes out in a later call.
        while (SDL_AudioStreamAvailable(desktop.audio_stream) > 0) {
            int available = SDL_AudioStreamAvailable(desktop.audio_stream);
            int want = available < static_cast<int>(sizeof converted) ? available : static_cast<int>(sizeof converted);
            int got = SDL_AudioStreamGet(desktop.audio_stream, converted, want);
            // An error or an empty read must end the loop, or it would spin for as long as the
            // converter reports data.
            if (got <= 0) break;
            SDL_QueueAudio(desktop.audio_device, converted, static_cast<Uint32>(got));
        }
    } else {
        SDL_QueueAudio(desktop.audio_device, samples, static_cast<Uint32>(bytes));
    }
}

// Splits the silence to fit kSilence: 5000 frames go out as 2048, 2048 and 904. A count of 0 or
// less queues nothing.
void queue_silence(int frames) {
    for (int left = frames; left > 0; left -= kMaxMixFrames)
        queue_sound(kSilence, left < kMaxMixFrames ? left : kMaxMixFrames);
}

// Mixes first and decides afterwards whether the result is queued, replaced by silence or dropped,
// so sound_mix runs at each frame end whatever the device does.
void feed_audio(Machine* machine, uint64_t n) {
    FrameStats& s = desktop.stats;
    const int fixed = audio_frames_for_call(&s.audio_carry);
    // The count follows the device's clock: one frame more or fewer when the
    // queue lies outside its band (without a device, the fixed count).
    const uint32_t queued = desktop.audio_device ? SDL_GetQueuedAudioSize(desktop.audio_device) : 0;
    const AudioPlan plan = audio_queue_plan(fixed, queued, desktop.audio_device ? desktop.bytes_per_second : 0, n);
    uint64_t t0 = SDL_GetPerformanceCounter();
    sound_mix(machine, mix_buffer, plan.frames);
    double mix = ticks_to_ms(SDL_GetPerformanceCounter() - t0, s.frequency);
    s.mix_sum += mix;
    s.mix_count += 1;
    keep_max(&s.mix_max, mix);
    // The counters and queue figures below describe a device, so they stay untouched without one.
    if (desktop.audio_device == 0) return;

    const AudioQueueing queueing = audio_queue_after_mix(&s.sound_begun, audio_is_silent(mix_buffer, plan.frames),
                                                         queued, desktop.bytes_per_second);
    const DeviceCheck check = device_watch_check(&s.device_watch, queued, desktop.bytes_per_second);
    if (check.report_idle) {
        std::fprintf(stderr,
                     "audio: the sound device has played nothing for 2 s though %.0f ms of sound are queued: the game "
                     "plays on, and its sound is dropped until the device plays again\n",
                     static_cast<double>(queued) * 1000.0 / desktop.bytes_per_second);
    }
    if (plan.under) s.under += 1;
    if (queueing.boot) {
        // Until the first sound the queue holds silence only: it is set to
        // the band's middle, whenever the device starts to play.
        queue_silence(queueing.silence_frames);
    } else if (plan.drop || check.hold) {
        // The mix is thrown away, but it has been made, so the sound chip has moved on. Nothing
        // was queued, hence the size read before the mix is the one recorded for the device watch.
        s.over += 1;
        s.device_watch.queued_after = queued;
        return;
    } else {
        // Added or omitted frames are counted only here, where the adjusted mix is really queued.
        if (plan.adjustment > 0) s.frames_added += 1;
        if (plan.adjustment < 0) s.frames_left_out += 1;
        // A device that played again after a stall and took a burst:
        // silence sets the queue back to the band's middle.
        queue_silence(check.silence_frames);
        queue_sound(mix_buffer, plan.frames);
    }
    // Read again after queueing, so the minimum, maximum and latency describe the queue with this
    // frame's sound in it.
    uint32_t q = SDL_GetQueuedAudioSize(desktop.audio_device);
    s.device_watch.queued_after = q;
    if (q < s.queue_min) s.queue_min = q;
    if (q > s.queue_max) s.queue_max = q;
    if (desktop.bytes_per_second > 0) {
        // At 176400 bytes a second, which is 44100 Hz in 16-bit stereo, 7056 queued bytes are 40
        // ms of latency.
        double latency = static_cast<double>(q) * 1000.0 / desktop.bytes_per_second;
        if (latency < s.latency_min) s.latency_min = latency;
        keep_max(&s.latency_max, latency);
        s.latency_sum += latency;
        s.latency_count += 1;
    }
}

// Does nothing without a renderer and a texture. The measured time runs from the rotation to the
// return of SDL_RenderPresent, including any wait for the display in there.
void present(bool debug) {
    if (!desktop.renderer || !desktop.texture) return;
    FrameStats& s = desktop.stats;
    if (debug) std::fprintf(stderr, "present: rotate\n");
    uint64_t t0 = SDL_GetPerformanceCounter();
    // Before the renderer has drawn anything there is no picture; the
    // rotation buffer then still shows black.
    if (const uint32_t* fb = video_framebuffer()) rotate_picture(fb, desktop.rotation);
    if (debug) std::fprintf(stderr, "present: update\n");
    // The last argument is the length of a row in bytes, four for each 32-bit pixel.
    SDL_UpdateTexture(desktop.texture, nullptr, desktop.rotation, kRotatedWidth * 4);
    SDL_RenderClear(desktop.renderer);
    SDL_RenderCopy(desktop.renderer, desktop.texture, nullptr, nullptr);
    SDL_RenderPresent(desktop.renderer);
    double ms = ticks_to_ms(SDL_GetPerformanceCounter() - t0, SDL_GetPerformanceFrequency());
    s.present_sum += ms;
    s.present_count += 1;
    keep_max(&s.present_max, ms);
    if (debug) std::fprintf(stderr, "present: done %.2fms\n", ms);
}

}  // namespace

void stats_report(Machine* machine) {
    stats_report_at(&desktop.stats, machine->frame_counter, SDL_GetPerformanceCounter(), stderr);
}

void desktop_frame_callback(Machine* machine, void*) {
    const uint64_t n = machine->frame_counter;
    measure_entry(machine);
    // Comes after measure_entry, so the line includes the interval that ends with this call.
    if ((desktop.options.stats || SDL_getenv("VANTREL_DEBUG_TIMING")) && n % 300 == 0) stats_report(machine);
    const bool debug = SDL_getenv("VANTREL_DEBUG_SDL") != nullptr;
    if (debug) std::fprintf(stderr, "frame %llu start\n", static_cast<unsigned long long>(n));

    handle_events();
    set_inputs(machine, n);
    feed_audio(machine, n);
    // Settings the game has finished writing are kept at once, so that a
    // program killed later does not lose them.
    eeprom_file_frame_end(&desktop.settings, machine);
    // Leaves without showing the picture or pacing. A long jump runs no destructors, so no object
    // that needs one may be alive here.
    if (!desktop.running) std::longjmp(desktop.jump, 1);

    present(debug);
    pace_frame(&desktop.stats, kSdlClock);
    // Must stay behind pace_frame, or the wait would be counted as game time by the next
    // measure_entry.
    desktop.stats.end_of_last_call = SDL_GetPerformanceCounter();

    // A limit of 0 means no limit. With 600, the callback that sees frame count 600 still shows
    // its picture and waits before it ends the run.
    if (desktop.options.frame_limit != 0 && n >= desktop.options.frame_limit) {
        if (desktop.options.stats) stats_report(machine);
        desktop.running = false;
        std::longjmp(desktop.jump, 1);
    }
}
