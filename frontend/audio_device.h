// The desktop's sound device beyond opening it: SDL's audio brought up on
// its own, a device that goes away during the run, and a close that cannot
// hold the program's end hostage to a device that stopped taking sound.
#pragma once
#include <SDL.h>

#include <cstdint>

// Brings up SDL's audio; false (with one audio: line naming the driver and
// SDL's reason) when no driver starts: the run then goes on silent.
bool start_audio_subsystem();

// Looks at an event and the device's state for a device that went away
// (the sound server ended, the card was unplugged): says so once and
// leaves desktop.audio_device 0, so that the game plays on silent.
void watch_for_lost_device(const SDL_Event* event);

// How long the end of the program waits for SDL to close the device.
inline constexpr uint32_t kDeviceCloseDeadlineMs = 1000;

// Closes the device (the open one or the one that went away) on a thread
// of its own. False when SDL has not let go of it within the deadline: its
// audio thread waits on a device that takes nothing, and SDL_Quit would
// wait the same way.
bool close_audio_device_within(uint32_t deadline_ms);
