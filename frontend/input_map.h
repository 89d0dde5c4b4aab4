// Keyboard, game-controller and scripted inputs onto the board's two
// active-high input words.
#pragma once
#include <cstdint>

#include "frontend/options.h"

inline constexpr uint16_t kInputUp = 0x0001;
inline constexpr uint16_t kInputDown = 0x0002;
inline constexpr uint16_t kInputLeft = 0x0004;
inline constexpr uint16_t kInputRight = 0x0008;
inline constexpr uint16_t kInputButton1 = 0x0010;
inline constexpr uint16_t kInputButton2 = 0x0020;
inline constexpr uint16_t kInputButton3 = 0x0040;
inline constexpr uint16_t kInputStart = 0x0080;
inline constexpr uint16_t kInputCoin = 0x0100;
// The board's service input (player 1's word only): it opens the game's
// service mode when held in play, and leaves it (let go, then held again).
inline constexpr uint16_t kInputService = 0x0200;

// One key: the SDL scancode, the player (0 or 1) and the bit it sets.
// A key may stand in the table more than once (J and L serve both players).
struct KeyBinding {
    int scancode;
    int player;
    uint16_t bit;
};
extern const KeyBinding kKeyBindings[];
extern const int kKeyBindingCount;

// One controller button: the SDL game-controller button and its bit.
struct ButtonBinding {
    int button;
    uint16_t bit;
};
extern const ButtonBinding kButtonBindings[];
extern const int kButtonBindingCount;

struct PlayerWords {
    uint16_t p1;
    uint16_t p2;
};

// keys: SDL's keyboard state array of key_count entries. The coin keys give
// bit 8 for every call in which they are held.
PlayerWords map_keyboard(const uint8_t* keys, int key_count);

// buttons: one state per SDL game-controller button, button_count entries.
uint16_t map_controller(const uint8_t* buttons, int button_count);

// The player-1 bits that the scripted options give at frame count n.
uint16_t scripted_inputs(const DesktopOptions& options, uint64_t n);
