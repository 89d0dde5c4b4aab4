// The program-ROM tables of the player-select screen, its demonstration and
// the join-time choice, with plain invented contents: the select state
// image, the confirm sounds, the animation frames, the scroll-in speeds,
// four short demonstration messages with their step words, the captions,
// the button-3 press times, the demonstration's layout values, and the
// join-time ship lists and caption codes. write_select puts them
// into a 1 MB program image at the addresses the routines read.
#pragma once

#include <cstdint>

#include "synthetic/image.h"

namespace synthetic {

// Byte offsets and values of the select state image that tests rely on.
inline constexpr uint16_t kSelectImageAfterConfirm = 30;  // +24 / +26
inline constexpr uint16_t kSelectImageCursorP1 = 0;       // +48
inline constexpr uint16_t kSelectImageCursorP2 = 2;       // +52
inline constexpr uint16_t kSelectImageDemoStep = 0;       // +170: button 1 shown first
inline constexpr uint32_t kSelectDemoMessages = 4;
inline constexpr uint32_t kSelectMessageText = 0x043D90;  // where the messages lie

// Writes every table into the image (1 MB, 68000 byte order).
void write_select(Image& im);

}  // namespace synthetic
