#include "synthetic/select_tables.h"

#include <cstring>

#include "game/library/records.h"
#include "game/screens/select_records.h"
#include "synthetic/graphics.h"
#include "synthetic/select_drawing_tables.h"

namespace synthetic {
namespace {

// A message: its characters (a space is a blank entry), an end entry that
// pauses `pause` frames, and the step word. A character shows for its
// delay word + 1 steps; the first one's delay is `first_delay` and the
// others share `steps` steps between them, so that messages of any length
// take the same time.
uint32_t message(Image& im, uint32_t at, const char* text, uint16_t first_delay, uint32_t steps, uint16_t pause,
                 uint16_t step) {
    const uint32_t rest = static_cast<uint32_t>(std::strlen(text)) - 1, delays = steps - rest;
    for (uint32_t i = 0; i <= rest; ++i) {
        const uint32_t k = i - 1;  // among the others
        im.word(at, i == 0 ? first_delay : static_cast<uint16_t>(delays / rest + (k < delays % rest ? 1 : 0)));
        im.word(at + 2, text[i] == ' ' ? 0 : static_cast<uint16_t>(text[i] + kFont2CodeOffset));
        at += 4;
    }
    im.words(at, {pause, 0x8000, step});
    return at + 6;
}

}  // namespace

void write_select(Image& im) {
    // The select state image: everything 0 but the after-confirm counts,
    // the image cursors, the variant and animation timers, the squash
    // values and the strips' records (the strips' own table).
    for (uint32_t k = 0; k < 320; ++k) im.byte(game::rom_select_state_image + k, 0);
    im.word(game::rom_select_state_image + 4, 120);
    im.word(game::rom_select_state_image + 8, 2);
    im.word(game::rom_select_state_image + 12, 1);
    im.words(game::rom_select_state_image + 14, {0x0100, 0x0100});
    im.words(game::rom_select_state_image + 24, {kSelectImageAfterConfirm, kSelectImageAfterConfirm});
    im.word(game::rom_select_state_image + 48, kSelectImageCursorP1);
    im.word(game::rom_select_state_image + 52, kSelectImageCursorP2);
    im.word(game::rom_select_state_image + 170, kSelectImageDemoStep);
    for (const SelectStripInit& s : kSelectStripInits) {
        im.word(game::rom_select_state_image + s.offset, s.position);
        im.byte(game::rom_select_state_image + s.offset + 2, s.phase);
        im.byte(game::rom_select_state_image + s.offset + 3, s.count);
    }
    // Confirm sounds by choice (the animation frames are the drawing's table).
    im.longs(game::rom_select_choice_sounds, {0x01000041, 0x01000042, 0x01000043});
    // Scroll-in speeds: a short ramp, then 0x0800 a frame (0x5E00 in 14).
    im.words(game::rom_select_scroll_speeds, {0x0200, 0x0400, 0x0600});
    for (uint32_t k = 3; k < 20; ++k) im.word(game::rom_select_scroll_speeds + 2 * k, 0x0800);
    // Four messages, the last one ending the lesson. The image's step (+170)
    // is 0 and each message's step word moves it on: buttons 1, 2 and 3 are
    // pressed for the ships in turn while the text says what each does,
    // then none. Each message takes as long as eight characters of six
    // frames, the time the buttons' presses of its step are made for.
    uint32_t at = kSelectMessageText;
    const uint16_t steps[kSelectDemoMessages] = {1, 1, 1, 0xFFFF};
    const char* const texts[kSelectDemoMessages] = {"BUTTON 1 FIRES THE SHOT", "BUTTON 2 FIRES THE SUB WEAPON",
                                                    "BUTTON 3 SETS OFF THE SPECIAL", "GET READY"};
    for (uint32_t m = 0; m < kSelectDemoMessages; ++m) {
        im.lng(game::rom_select_demo_messages + 4 * m, at);
        at = message(im, at, texts[m], 6, 7 * 7, 30, steps[m]);
    }
    // Captions by step (none after the last message), button-3 times.
    im.words(game::rom_select_demo_captions,
             {static_cast<uint16_t>(select_art::caption(0)), static_cast<uint16_t>(select_art::caption(1)),
              static_cast<uint16_t>(select_art::caption(2)), 0});
    im.words(game::rom_select_button3_release, {6, 10, 14});
    im.words(game::rom_select_button3_hold, {4, 8, 12});
    // Demonstration layout values by choice.
    im.longs(game::rom_select_layout_p1_l2, {0xDD001A00, 0xDD001A10, 0xDD001A20});
    im.longs(game::rom_select_layout_p2_l2, {0xDD001A30, 0xDD001A40, 0xDD001A50});
    im.words(game::rom_select_layout_p1_l1, {0x2440, 0x2450, 0x2460});
    im.words(game::rom_select_layout_p2_l1, {0x2470, 0x2480, 0x2490});
    // Join-time lists by the other player's choice (0 = not offered), right
    // behind their pointers, and the caption codes.
    for (uint32_t other = 0; other < 3; ++other) {
        const uint32_t list = 0x04457C + 6 * other;
        im.lng(game::rom_join_choice_lists + 4 * other, list);
        for (uint32_t ship = 0; ship < 3; ++ship) {
            im.word(list + 2 * ship, ship == other ? 0 : static_cast<uint16_t>(0x6A09 + 0x20 * ship));
        }
    }
    im.words(game::rom_join_captions, {0x5300, 0x5302, 0x5304, 0x5306, 0x5308, 0x530A});
}

}  // namespace synthetic
