/*
 * Turns held keys, controller buttons and scripted options into input bits. Keyboard and
 * controller each go through a table whose matching rows are joined with OR, so several keys can
 * give one input and row order does not matter. The functions keep no state: the same arguments
 * give the same word, and presses that last or repeat come from the frame count alone.
 */
#include "frontend/input_map.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

// Each row is scancode, player and bit. A shared key acts for both players at once: holding J
// gives player 1 button 1 and player 2 left.
const KeyBinding kKeyBindings[] = {
    {SDL_SCANCODE_UP, 0, kInputUp},        {SDL_SCANCODE_W, 0, kInputUp},         {SDL_SCANCODE_DOWN, 0, kInputDown},
    {SDL_SCANCODE_S, 0, kInputDown},       {SDL_SCANCODE_LEFT, 0, kInputLeft},    {SDL_SCANCODE_A, 0, kInputLeft},
    {SDL_SCANCODE_RIGHT, 0, kInputRight},  {SDL_SCANCODE_D, 0, kInputRight},      {SDL_SCANCODE_J, 0, kInputButton1},
    {SDL_SCANCODE_Z, 0, kInputButton1},    {SDL_SCANCODE_X, 0, kInputButton2},    {SDL_SCANCODE_K, 0, kInputButton2},
    {SDL_SCANCODE_L, 0, kInputButton3},    {SDL_SCANCODE_C, 0, kInputButton3},    {SDL_SCANCODE_1, 0, kInputStart},
    {SDL_SCANCODE_RETURN, 0, kInputStart}, {SDL_SCANCODE_5, 0, kInputCoin},       {SDL_SCANCODE_I, 1, kInputUp},
    {SDL_SCANCODE_KP_5, 1, kInputDown},    {SDL_SCANCODE_J, 1, kInputLeft},       {SDL_SCANCODE_L, 1, kInputRight},
    {SDL_SCANCODE_KP_1, 1, kInputButton1}, {SDL_SCANCODE_KP_2, 1, kInputButton2}, {SDL_SCANCODE_KP_3, 1, kInputButton3},
    {SDL_SCANCODE_2, 1, kInputStart},      {SDL_SCANCODE_6, 1, kInputCoin},       {SDL_SCANCODE_F2, 0, kInputService},
};
const int kKeyBindingCount = static_cast<int>(sizeof kKeyBindings / sizeof kKeyBindings[0]);

const ButtonBinding kButtonBindings[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kInputUp},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kInputDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kInputLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kInputRight},
    {SDL_CONTROLLER_BUTTON_A, kInputButton1},      {SDL_CONTROLLER_BUTTON_B, kInputButton2},
    {SDL_CONTROLLER_BUTTON_X, kInputButton3},      {SDL_CONTROLLER_BUTTON_START, kInputStart},
    {SDL_CONTROLLER_BUTTON_BACK, kInputCoin},
};
const int kButtonBindingCount = static_cast<int>(sizeof kButtonBindings / sizeof kButtonBindings[0]);

PlayerWords map_keyboard(const uint8_t* keys, int key_count) {
    uint16_t words[2] = {0, 0};
    for (const KeyBinding& k : kKeyBindings) {
        // A scancode beyond the end of the array counts as not held, which keeps the read in
        // bounds.
        if (k.scancode < key_count && keys[k.scancode]) words[k.player] |= k.bit;
    }
    return {words[0], words[1]};
}

uint16_t map_controller(const uint8_t* buttons, int button_count) {
    uint16_t word = 0;
    for (const ButtonBinding& b : kButtonBindings) {
        // As with the keys, a button the caller has no state for counts as released.
        if (b.button < button_count && buttons[b.button]) word |= b.bit;
    }
    return word;
}

uint16_t scripted_inputs(const DesktopOptions& o, uint64_t n) {
    // Unset frames are 2^64-1: the sums wrap on purpose, so that autofire and
    // automove begin after frame 59 and autobomb after 119 without --start
    // or --confirm.
    uint16_t bits = 0;
    // The window is half open: --coin 100 holds the coin at counts 100 to 107.
    if (o.coin_frame <= n && n < o.coin_frame + 8) bits |= kInputCoin;
    if (o.start_frame <= n && n < o.start_frame + 8) bits |= kInputStart;
    // The select screen takes the ship on a new press of a button, not of
    // start: --confirm presses both, and autofire lets button 1 go for the
    // 8 frame ends before it, so that the press is a new one.
    const bool confirming = o.confirm_frame <= n && n < o.confirm_frame + 8;
    // With --confirm 700 this is true from 692 to 699. The first comparison keeps the unsigned
    // subtraction from wrapping.
    const bool before_confirm = n < o.confirm_frame && o.confirm_frame - n <= 8;
    if (confirming) bits |= kInputStart | kInputButton1;
    if (o.autofire && n > o.start_frame + 60 && !before_confirm) bits |= kInputButton1;
    if (o.automove && n > o.confirm_frame + 60) {
        static constexpr uint16_t kCycle[4] = {kInputLeft, kInputRight, kInputUp, kInputDown};
        // Each direction lasts 30 frame ends and the cycle 120. The phase follows n itself, so the
        // first direction depends on when the movement begins.
        bits |= kCycle[(n / 30) % 4];
    }
    // Presses during the first 6 of every 300 counts. With --confirm 700 the bit may be set from
    // 821 on, so the first press is at 900 to 905.
    if (o.autobomb && n > o.confirm_frame + 120 && n % 300 < 6) bits |= kInputButton2;
    return bits;
}
