/*
 * Starts SDL's audio, notices when the open device disappears, and closes it at the end without
 * letting a stuck close hang the caller. The shared desktop state carries the device between these
 * steps: a lost one moves from audio_device to lost_audio_device, and the close takes whichever is
 * set.
 */
#include "frontend/audio_device.h"

#include <cstdio>

#include "frontend/desktop.h"

bool start_audio_subsystem() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) return true;
    const char* chosen = SDL_getenv("SDL_AUDIODRIVER");
    // An empty variable counts as unset, so a driver is named only when one was asked for.
    if (chosen != nullptr && chosen[0] != '\0') {
        std::fprintf(stderr,
                     "audio: cannot start SDL's sound driver \"%s\" (SDL_AUDIODRIVER): %s; playing on without sound\n",
                     chosen, SDL_GetError());
    } else {
        std::fprintf(stderr,
                     "audio: none of SDL's sound drivers could start (the last one said: %s); playing on "
                     "without sound\n",
                     SDL_GetError());
    }
    return false;
}

// With an event, only the removal of this very output device counts; with null, the device's
// status is polled instead.
void watch_for_lost_device(const SDL_Event* event) {
    const SDL_AudioDeviceID device = desktop.audio_device;
    if (device == 0) return;
    bool lost = false;
    if (event != nullptr)
        lost = event->type == SDL_AUDIODEVICEREMOVED && event->adevice.iscapture == 0 && event->adevice.which == device;
    else lost = SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED;
    if (!lost) return;
    std::fprintf(stderr,
                 "audio: the sound device went away: SDL reports it lost (its sound server ended, or the device was "
                 "removed); playing on without sound\n");
    // Kept to be closed at the end; its audio thread plays into nothing.
    desktop.lost_audio_device = device;
    // Zero makes later calls return early, so a loss is reported once.
    desktop.audio_device = 0;
}

namespace {

struct DeviceClose {
    SDL_AudioDeviceID device;
    SDL_sem* done;
};

int close_device(void* data) {
    DeviceClose* close = static_cast<DeviceClose*>(data);
    SDL_CloseAudioDevice(close->device);
    SDL_SemPost(close->done);
    return 0;
}

}  // namespace

// False means the close timed out or could not be started. Both ids are cleared first, so a
// repeated call finds nothing to close and returns true.
bool close_audio_device_within(uint32_t deadline_ms) {
    const SDL_AudioDeviceID device = desktop.audio_device ? desktop.audio_device : desktop.lost_audio_device;
    desktop.audio_device = 0;
    desktop.lost_audio_device = 0;
    if (device == 0) return true;
    // Static: a thread that never returns may still read it.
    static DeviceClose close;
    close = DeviceClose{device, SDL_CreateSemaphore(0)};
    SDL_Thread* thread = close.done ? SDL_CreateThread(close_device, "vantrel-audio-close", &close) : nullptr;
    if (thread == nullptr) {
        // Nothing to wait with, and a close here could wait forever.
        if (close.done) SDL_DestroySemaphore(close.done);
        return false;
    }
    if (SDL_SemWaitTimeout(close.done, deadline_ms) != 0) {
        // The semaphore is not destroyed here, because the detached thread may still post to it.
        SDL_DetachThread(thread);
        return false;
    }
    SDL_WaitThread(thread, nullptr);
    SDL_DestroySemaphore(close.done);
    return true;
}
