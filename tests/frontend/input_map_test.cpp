/*
 * Checks how key states, controller buttons and scripted options become input bits. The keyboard
 * tests mostly go through press, which builds a state array from scancodes, while the controller
 * test passes its button arrays directly. The scripted tests fill a DesktopOptions and ask
 * scripted_inputs about one frame number after another. There frames_with collects the frames that
 * gave a bit and range builds the list it is compared with, so missing as well as surplus frames
 * fail.
 */
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <vector>

#include "frontend/input_map.h"

namespace {

// Each scancode indexes the state array unchecked, so it must lie below SDL_NUM_SCANCODES. Keys
// not listed stay 0, which means up; a scancode listed twice changes nothing.
PlayerWords press(std::vector<int> scancodes) {
    uint8_t keys[SDL_NUM_SCANCODES] = {};
    for (int s : scancodes) keys[s] = 1;
    return map_keyboard(keys, SDL_NUM_SCANCODES);
}

struct KeyCase {
    int scancode;
    uint16_t p1;
    uint16_t p2;
};

TEST(KeyboardMapping, EachKeySetsItsBits) {
    const KeyCase cases[] = {
        {SDL_SCANCODE_UP, kInputUp, 0},
        {SDL_SCANCODE_W, kInputUp, 0},
        {SDL_SCANCODE_DOWN, kInputDown, 0},
        {SDL_SCANCODE_S, kInputDown, 0},
        {SDL_SCANCODE_LEFT, kInputLeft, 0},
        {SDL_SCANCODE_A, kInputLeft, 0},
        {SDL_SCANCODE_RIGHT, kInputRight, 0},
        {SDL_SCANCODE_D, kInputRight, 0},
        {SDL_SCANCODE_Z, kInputButton1, 0},
        {SDL_SCANCODE_X, kInputButton2, 0},
        {SDL_SCANCODE_K, kInputButton2, 0},
        {SDL_SCANCODE_C, kInputButton3, 0},
        {SDL_SCANCODE_1, kInputStart, 0},
        {SDL_SCANCODE_RETURN, kInputStart, 0},
        {SDL_SCANCODE_5, kInputCoin, 0},
        {SDL_SCANCODE_I, 0, kInputUp},
        {SDL_SCANCODE_KP_5, 0, kInputDown},
        {SDL_SCANCODE_KP_1, 0, kInputButton1},
        {SDL_SCANCODE_KP_2, 0, kInputButton2},
        {SDL_SCANCODE_KP_3, 0, kInputButton3},
        {SDL_SCANCODE_2, 0, kInputStart},
        {SDL_SCANCODE_6, 0, kInputCoin},
        {SDL_SCANCODE_F2, kInputService, 0},  // the service input: player 1's word only
        // J and L serve both players at once.
        {SDL_SCANCODE_J, kInputButton1, kInputLeft},
        {SDL_SCANCODE_L, kInputButton3, kInputRight},
        // Keys outside the table set nothing.
        {SDL_SCANCODE_Q, 0, 0},
        {SDL_SCANCODE_KP_4, 0, 0},
    };
    for (const KeyCase& c : cases) {
        // One key is down at a time and both words are compared whole, so a stray bit fails in
        // either word.
        PlayerWords w = press({c.scancode});
        EXPECT_EQ(w.p1, c.p1) << "scancode " << c.scancode;
        EXPECT_EQ(w.p2, c.p2) << "scancode " << c.scancode;
    }
}

TEST(KeyboardMapping, HeldKeysCombineAndShortStatesAreSafe) {
    PlayerWords w =
        press({SDL_SCANCODE_UP, SDL_SCANCODE_LEFT, SDL_SCANCODE_Z, SDL_SCANCODE_5, SDL_SCANCODE_I, SDL_SCANCODE_6});
    EXPECT_EQ(w.p1, kInputUp | kInputLeft | kInputButton1 | kInputCoin);
    EXPECT_EQ(w.p2, kInputUp | kInputCoin);
    // A keyboard state shorter than the table's scancodes is not read past its end.
    uint8_t few[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    // Length 8 covers scancodes 0 to 7 only. The arrows lie far beyond it, at 79 to 82, and none
    // of player 2's keys falls inside, hence the zero word.
    PlayerWords s = map_keyboard(few, 8);
    EXPECT_EQ(s.p1, kInputLeft | kInputButton3 | kInputRight);  // A (4), C (6) and D (7)
    EXPECT_EQ(s.p2, 0u);
}

TEST(ControllerMapping, ButtonsGiveTheirBits) {
    const struct {
        int button;
        uint16_t bit;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, kInputUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kInputDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kInputLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kInputRight},
        {SDL_CONTROLLER_BUTTON_A, kInputButton1},
        {SDL_CONTROLLER_BUTTON_B, kInputButton2},
        {SDL_CONTROLLER_BUTTON_X, kInputButton3},
        {SDL_CONTROLLER_BUTTON_START, kInputStart},
        {SDL_CONTROLLER_BUTTON_BACK, kInputCoin},
        {SDL_CONTROLLER_BUTTON_Y, 0},
        {SDL_CONTROLLER_BUTTON_GUIDE, 0},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0},
    };
    for (const auto& c : cases) {
        uint8_t buttons[SDL_CONTROLLER_BUTTON_MAX] = {};
        buttons[c.button] = 1;
        EXPECT_EQ(map_controller(buttons, SDL_CONTROLLER_BUTTON_MAX), c.bit) << "button " << c.button;
    }
    uint8_t all[SDL_CONTROLLER_BUTTON_MAX];
    for (auto& b : all) b = 1;
    EXPECT_EQ(map_controller(all, SDL_CONTROLLER_BUTTON_MAX), 0x01FFu);
}

// The frame counts in [first, last] at which scripted_inputs gives bit, for
// n in 0..limit.
std::vector<uint64_t> frames_with(const DesktopOptions& o, uint16_t bit, uint64_t limit) {
    std::vector<uint64_t> out;
    // The limit is included, and one matching bit is enough: the mask 0xFFFF finds a frame with
    // any input at all.
    for (uint64_t n = 0; n <= limit; ++n)
        if (scripted_inputs(o, n) & bit) out.push_back(n);
    return out;
}

// Both ends are included, so range(100, 107) has eight entries; first above last gives an empty
// list.
std::vector<uint64_t> range(uint64_t first, uint64_t last) {
    std::vector<uint64_t> out;
    for (uint64_t n = first; n <= last; ++n) out.push_back(n);
    return out;
}

TEST(ScriptedInputs, WindowsOfEightFrames) {
    DesktopOptions o = default_options();
    EXPECT_TRUE(frames_with(o, 0xFFFF, 2000).empty()) << "nothing is scripted by default";
    o.coin_frame = 100;
    o.start_frame = 300;
    o.confirm_frame = 310;
    EXPECT_EQ(frames_with(o, kInputCoin, 2000), range(100, 107));
    std::vector<uint64_t> starts = range(300, 307);
    for (uint64_t n : range(310, 317)) starts.push_back(n);
    EXPECT_EQ(frames_with(o, kInputStart, 2000), starts);
    // 0 is a real frame here; the sign for unset is kFrameNotSet.
    o.coin_frame = 0;
    EXPECT_EQ(frames_with(o, kInputCoin, 100), range(0, 7));
}

TEST(ScriptedInputs, AutofireStartsSixtyFramesAfterStart) {
    DesktopOptions o = default_options();
    o.autofire = true;
    EXPECT_EQ(frames_with(o, kInputButton1, 100), range(60, 100)) << "unset start frame wraps";
    o.start_frame = 500;
    // Button 1 begins at start + 61, here 500 + 61 = 561. The unset start goes through the same
    // sum, wraps and comes out at 60.
    EXPECT_EQ(frames_with(o, kInputButton1, 600), range(561, 600));
}

// The select screen takes the ship on a new button press: the confirm
// presses button 1 with start, and autofire lets it go for the 8 frame ends
// before, also when the confirm comes before autofire would begin.
TEST(ScriptedInputs, ConfirmIsANewPressOfButtonOneAlsoUnderAutofire) {
    DesktopOptions o = default_options();
    o.confirm_frame = 500;
    EXPECT_EQ(frames_with(o, kInputButton1, 2000), range(500, 507));
    o.autofire = true;
    o.start_frame = 300;
    // Autofire holds from 300 + 61 = 361 and lets go for 492 to 499. The confirm at 500 is then a
    // new press, and autofire carries on after its eight frames without a gap.
    std::vector<uint64_t> held = range(361, 491);
    for (uint64_t n : range(500, 700)) held.push_back(n);
    EXPECT_EQ(frames_with(o, kInputButton1, 700), held);
    // Fewer than eight frames come before frame 4, so the release span would begin below zero. The
    // confirm still gives 4 to 11, and autofire still begins at 60.
    o.confirm_frame = 4;
    o.start_frame = kFrameNotSet;
    held = range(4, 11);
    for (uint64_t n : range(60, 100)) held.push_back(n);
    EXPECT_EQ(frames_with(o, kInputButton1, 100), held);
}

TEST(ScriptedInputs, AutomoveCyclesEveryThirtyFrames) {
    DesktopOptions o = default_options();
    o.automove = true;
    o.confirm_frame = 0;
    // The direction follows the frame number, not the time since the confirm: it changes at
    // multiples of 30 and repeats after 120. Movement begins at 61, so the first phase is one
    // frame short.
    const struct {
        uint64_t first, last;
        uint16_t bit;
    } phases[] = {{61, 89, kInputUp},      {90, 119, kInputDown}, {120, 149, kInputLeft},
                  {150, 179, kInputRight}, {180, 209, kInputUp},  {270, 299, kInputRight}};
    for (const auto& p : phases) {
        for (uint64_t n = p.first; n <= p.last; ++n) EXPECT_EQ(scripted_inputs(o, n), p.bit) << "frame " << n;
    }
    EXPECT_EQ(scripted_inputs(o, 60) & 0x0F, 0u);
    o.confirm_frame = kFrameNotSet;
    EXPECT_EQ(scripted_inputs(o, 59), 0u);
    EXPECT_EQ(scripted_inputs(o, 60), kInputUp);
}

TEST(ScriptedInputs, AutobombPulsesEveryThreeHundredFrames) {
    DesktopOptions o = default_options();
    o.autobomb = true;
    o.confirm_frame = 0;
    // Pulses last six frames from a multiple of 300. Frame 0 is a multiple too, but the list
    // starts at 300, as nothing is pulsed at the beginning.
    std::vector<uint64_t> expected = range(300, 305);
    for (uint64_t n : range(600, 605)) expected.push_back(n);
    EXPECT_EQ(frames_with(o, kInputButton2, 700), expected);
    o.confirm_frame = kFrameNotSet;
    EXPECT_EQ(frames_with(o, kInputButton2, 305), range(300, 305));
    EXPECT_EQ(scripted_inputs(o, 119), 0u);
}

}  // namespace
