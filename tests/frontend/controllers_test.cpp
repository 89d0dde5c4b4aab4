// Game controllers as a player's pads reach the desktop program: SDL's
// virtual joysticks, attached before the program starts, coin, start, fly
// and fire a two-player game on the synthetic set in a window on a real X
// server. A third pad is left alone, a pad plugged in during the game is
// not taken, a pad pulled out during the game leaves its player without
// input, and keys pressed on the X server's keyboard while the pads are
// held add to their own player's and to no other.
//
// The virtual joysticks exist only inside this process, so the program runs
// in-process (tests/frontend/desktop_harness.h); their buttons are set
// between two frame ends and reach the program at its next event poll, so
// the whole run is fixed by frame ends, whatever the real-time pacing does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "frontend/desktop.h"
#include "frontend/input_map.h"
#include "frontend/rotate.h"
#include "game/library/records.h"
#include "game/player/player_records.h"
#include "runtime/bus.h"
#include "synthetic/program.h"
#include "tests/frontend/desktop_harness.h"
#include "tests/frontend/stage_picture.h"
#include "tests/frontend/test_servers.h"

namespace {

using harness::contains;
using Button = SDL_GameControllerButton;

constexpr int kPads = 3;              // pads 0 and 1 are the players', pad 2 one too many
constexpr uint64_t kGiveUp = 3000;    // frame ends: no stage by then ends the run
constexpr uint64_t kQuitAfter = 500;  // frame ends from the stage's first frame to the quit

// Frame ends (from the start of the program) of the presses before the stage.
struct Press {
    uint64_t at;
    int pad;
    Button button;
    bool down;
};
constexpr Press kToTheStage[] = {
    {40, 0, SDL_CONTROLLER_BUTTON_BACK, true},   {52, 0, SDL_CONTROLLER_BUTTON_BACK, false},    // player 1's coin
    {100, 1, SDL_CONTROLLER_BUTTON_BACK, true},  {112, 1, SDL_CONTROLLER_BUTTON_BACK, false},   // player 2's coin
    {160, 0, SDL_CONTROLLER_BUTTON_START, true}, {168, 0, SDL_CONTROLLER_BUTTON_START, false},  // player 1 starts
    {220, 1, SDL_CONTROLLER_BUTTON_START, true}, {228, 1, SDL_CONTROLLER_BUTTON_START, false},  // player 2 joins
    {360, 0, SDL_CONTROLLER_BUTTON_A, true},     {368, 0, SDL_CONTROLLER_BUTTON_A, false},      // both pick a ship
    {360, 1, SDL_CONTROLLER_BUTTON_A, true},     {368, 1, SDL_CONTROLLER_BUTTON_A, false},
};
// Frame ends from the stage's first frame: the intro hands the ships over
// within 200; then both fire, player 1 flies up, left and right, player 2
// left, then down until its pad is pulled out.
constexpr Press kInTheStage[] = {
    {200, 0, SDL_CONTROLLER_BUTTON_A, true},          {200, 1, SDL_CONTROLLER_BUTTON_A, true},
    {240, 0, SDL_CONTROLLER_BUTTON_DPAD_UP, true},    {300, 0, SDL_CONTROLLER_BUTTON_DPAD_UP, false},
    {300, 0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true},  {360, 0, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false},
    {360, 0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true}, {440, 0, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false},
    {240, 1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true},  {320, 1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false},
    {400, 1, SDL_CONTROLLER_BUTTON_DPAD_DOWN, true},
};
constexpr uint64_t kPulledOut[2] = {470, 460};  // pad 0 (still firing), pad 1 (down and fire held)
constexpr uint64_t kPluggedIn = 465;            // a new pad, after pad 1 is gone
constexpr uint64_t kPhotos[2] = {360, 440};     // the window after player 1 flew left, then right
// Keys pressed while the pads are held (frame ends from the stage's first
// frame): player 1's down and right arrows while pad 1 fires, player 2's
// up (I) while pad 2 fires and holds down. Right is held by neither pad 2
// nor player 2's keys: in player 2's word it could only have leaked from
// player 1's.
constexpr unsigned long kKeyDown = 0xFF54, kKeyRight = 0xFF53, kKeyI = 0x0069;
constexpr servers::KeyStep kKeysWithPads[] = {
    {442, kKeyDown, true}, {442, kKeyRight, true}, {442, kKeyI, true},
    {454, kKeyI, false},   {460, kKeyDown, false}, {460, kKeyRight, false},
};
constexpr uint64_t kKeysSeen = 450;

// What the run saw, frame end by frame end.
struct PadRun {
    SDL_JoystickID pads[kPads] = {-1, -1, -1};
    SDL_JoystickID late_pad = -1;
    SDL_JoystickID opened[2] = {-1, -1};  // the program's controllers 1 and 2
    bool third_opened = true;
    bool late_opened = true;
    uint16_t coin_word[2] = {}, coin_ram[2] = {};  // the coin bit of each player's input word and its RAM copy
    uint16_t credits[3] = {};                      // after each coin, after both starts
    bool p2_out_before_join = false, p2_out_after_join = true;
    uint16_t mode_after_start = 0;
    uint64_t stage_frame = 0;  // the first frame end of play with player 1's ship, 0 while none
    bool both_ships = false;
    bool shots_seen[2] = {};
    uint32_t p1_at[4] = {};  // player 1's position (axis A high word, B low) at 240, 300, 360, 440
    uint32_t p2_at[2] = {};  // player 2's at 240, 320
    std::string photo_path[2];
    std::string photo_output;
    bool photographed[2] = {};
    uint16_t word_before_pull[2] = {}, word_after_pull[2] = {0xFFFF, 0xFFFF}, ram_after_pull[2] = {0xFFFF, 0xFFFF};
    uint16_t p1_while_p2_gone = 0;
    servers::FakeKeyboard* keys = nullptr;
    uint16_t keys_and_pad_word[2] = {}, keys_and_pad_ram[2] = {};  // at kKeysSeen
    uint32_t p1_at_keys[2] = {};                                   // player 1's position at 442 and 460
};
PadRun run;

void press(int pad, Button button, bool down) {
    // The program has opened the pad; its joystick is then found by id.
    if (SDL_Joystick* j = SDL_JoystickFromInstanceID(run.pads[pad])) SDL_JoystickSetVirtualButton(j, button, down);
}

void pull_out(int pad) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == run.pads[pad]) {
            SDL_JoystickDetachVirtual(i);
            return;
        }
    }
}

// A pad SDL takes for a game controller (its own mapping of a virtual
// controller); the instance id, or -1.
SDL_JoystickID plug_in() {
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = "virtual pad";
    const int index = SDL_JoystickAttachVirtualEx(&d);
    if (index < 0 || !SDL_IsGameController(index)) return -1;
    return SDL_JoystickGetDeviceInstanceID(index);
}

SDL_JoystickID instance_of(SDL_GameController* c) {
    return c ? SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) : -1;
}

bool ship_present(uint32_t record) { return m68k_read16(record) & 0x8000; }
bool player2_out() { return m68k_read8(game::ram_play_flags_low) & 0x20; }

bool shot_live(uint32_t list) {
    for (uint32_t i = 0; i < game::shot_list_a_count; ++i) {
        if (m68k_read16(list + game::shot::size * i) & 0x8000) return true;
    }
    return false;
}

void before_the_stage(Machine* m, uint64_t f) {
    if (f == 2) run.keys->pointer_to(640, 512);
    if (f == 1) {
        run.opened[0] = instance_of(desktop.controllers[0]);
        run.opened[1] = instance_of(desktop.controllers[1]);
        run.third_opened = SDL_JoystickFromInstanceID(run.pads[2]) != nullptr;
    }
    for (const Press& p : kToTheStage) {
        if (p.at == f) press(p.pad, p.button, p.down);
    }
    if (f > 40 && f <= 52) {
        run.coin_word[0] |= m->input_p1 & kInputCoin;
        run.coin_ram[0] |= m68k_read16(game::ram_inputs1) & kInputCoin;
    }
    if (f > 100 && f <= 112) {
        run.coin_word[1] |= m->input_p2 & kInputCoin;
        run.coin_ram[1] |= m68k_read16(game::ram_inputs2) & kInputCoin;
    }
    if (f == 90) run.credits[0] = m68k_read16(game::ram_credits);
    if (f == 150) run.credits[1] = m68k_read16(game::ram_credits);
    if (f == 210) {
        run.mode_after_start = m68k_read16(game::ram_game_mode);
        run.p2_out_before_join = player2_out();
    }
    if (f == 290) {
        run.credits[2] = m68k_read16(game::ram_credits);
        run.p2_out_after_join = player2_out();
    }
    const bool attract = m68k_read8(game::ram_game_flags_low) & 0x80;
    if (f > 368 && !attract && m68k_read16(game::ram_game_mode) != 11 && ship_present(game::ram_player1))
        run.stage_frame = f;
}

void in_the_stage(Machine* m, uint64_t t) {
    for (const Press& p : kInTheStage) {
        if (p.at == t) press(p.pad, p.button, p.down);
    }
    static constexpr uint64_t kP1At[4] = {240, 300, 360, 440};
    for (int i = 0; i < 4; ++i) {
        if (t == kP1At[i]) run.p1_at[i] = m68k_read32(game::ram_player1 + game::player::pos_a);
    }
    if (t == 240) run.p2_at[0] = m68k_read32(game::ram_player2 + game::player::pos_a);
    if (t == 320) run.p2_at[1] = m68k_read32(game::ram_player2 + game::player::pos_a);
    if (t > 200 && t < 440) {
        run.shots_seen[0] |= shot_live(game::ram_shots_a1);
        run.shots_seen[1] |= shot_live(game::ram_shots_a2);
    }
    if (t == 440) run.both_ships = ship_present(game::ram_player1) && ship_present(game::ram_player2);
    for (int i = 0; i < 2; ++i) {
        if (t == kPhotos[i]) run.photographed[i] = harness::photograph_window(run.photo_path[i], &run.photo_output);
    }
    for (int pad = 0; pad < 2; ++pad) {
        const uint16_t word = pad == 0 ? m->input_p1 : m->input_p2;
        if (t == kPulledOut[pad] - 2) run.word_before_pull[pad] = word;
        if (t == kPulledOut[pad]) pull_out(pad);
        if (t == kPulledOut[pad] + 4) {
            run.word_after_pull[pad] = word;
            run.ram_after_pull[pad] = m68k_read16(pad == 0 ? game::ram_inputs1 : game::ram_inputs2);
        }
    }
    servers::play_key_steps(run.keys, kKeysWithPads, t);
    if (t == 442) run.p1_at_keys[0] = m68k_read32(game::ram_player1 + game::player::pos_a);
    if (t == 460) run.p1_at_keys[1] = m68k_read32(game::ram_player1 + game::player::pos_a);
    if (t == kKeysSeen) {
        run.keys_and_pad_word[0] = m->input_p1;
        run.keys_and_pad_word[1] = m->input_p2;
        run.keys_and_pad_ram[0] = m68k_read16(game::ram_inputs1);
        run.keys_and_pad_ram[1] = m68k_read16(game::ram_inputs2);
    }
    if (t == kPulledOut[1] + 4) run.p1_while_p2_gone = m->input_p1;
    if (t == kPluggedIn) run.late_pad = plug_in();
    if (t == kPluggedIn + 2) {
        run.late_opened = SDL_JoystickFromInstanceID(run.late_pad) != nullptr ||
                          instance_of(desktop.controllers[0]) == run.late_pad ||
                          instance_of(desktop.controllers[1]) == run.late_pad;
    }
    if (t == kQuitAfter) {
        SDL_Event quit;
        SDL_zero(quit);
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

void pads_hook(Machine* m, void* user) {
    desktop_frame_callback(m, user);
    const uint64_t f = m->frame_counter;
    if (run.stage_frame == 0) before_the_stage(m, f);
    else in_the_stage(m, f - run.stage_frame);
}

// The picture's pixel (x, y), 240x320 as the program rotates it, from the
// 3x3 window pixels that show it.
uint32_t shown(const stage_picture::Picture& window, int x, int y) { return window.at(3 * x + 1, 3 * y + 1); }

// Where player 1's ship stands in the rotated picture: its axis B runs to
// the right, axis A upward from the bottom, 64 steps a pixel.
std::pair<int, int> ship_spot(uint32_t position) {
    return {static_cast<int>((position & 0xFFFF) >> 6), kRotatedHeight - static_cast<int>(position >> 16 >> 6)};
}

// Pixels of colour c in the 24x24 picture pixels around spot (-1: the most
// frequent sprite colour there is counted and left in c).
int pixels_around(const stage_picture::Picture& window, std::pair<int, int> spot, uint32_t* c) {
    std::map<uint32_t, int> count;
    for (int y = spot.second - 12; y < spot.second + 12; ++y) {
        for (int x = spot.first - 12; x < spot.first + 12; ++x) {
            if (x >= 0 && y >= 0 && x < kRotatedWidth && y < kRotatedHeight) count[shown(window, x, y)] += 1;
        }
    }
    if (*c == 0xFFFFFFFFu) {
        int best = 0;
        for (const auto& [colour, n] : count) {
            if (stage_picture::sprite_colour(colour) && n > best) {
                best = n;
                *c = colour;
            }
        }
        return best;
    }
    return count[*c];
}

TEST(GameControllersOnX11, TwoPadsCoinStartFlyAndFireAndOthersAreLeftAlone) {
    servers::require_tools({{"Xvfb", "xvfb"}, {"xwininfo", "x11-utils"}, {"import", "imagemagick"}});
    if (HasFatalFailure() || IsSkipped()) return;
    servers::keep_x11_libraries_loaded();
    servers::Xvfb server;
    ASSERT_TRUE(server.start()) << "Xvfb did not start";
    synthetic::TempDir dir;
    ASSERT_TRUE(synthetic::write_folder(dir.path(), synthetic::boot_options()));
    synthetic::TempDir home;
    const harness::WindowEnvironment window(home.path(), server.display());
    servers::FakeKeyboard keys;
    servers::open_fake_keyboard(&keys, server.display());
    if (HasFatalFailure() || IsSkipped()) return;
    run = PadRun{};
    run.keys = &keys;
    for (int i = 0; i < 2; ++i) run.photo_path[i] = home.file("pads" + std::to_string(i) + ".ppm");

    // The pads are plugged in before the program starts: they stay through
    // its SDL_Init, and its SDL_Quit (or this one, should the test stop
    // early) removes them.
    struct QuitSdl {
        ~QuitSdl() { SDL_Quit(); }
    } quit_sdl;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    if (SDL_NumJoysticks() != 0) GTEST_SKIP() << "a joystick is plugged into this machine: the pads would not be first";
    for (SDL_JoystickID& pad : run.pads) {
        pad = plug_in();
        ASSERT_GE(pad, 0) << "SDL made no game controller of a virtual pad: " << SDL_GetError();
    }

    harness::ProgramSetup hook_only;
    hook_only.hook = pads_hook;
    harness::install_hook_only(hook_only);
    harness::RunResult r =
        harness::run_desktop({"--rom", dir.path(), "--frames", std::to_string(kGiveUp), "--no-audio"});
    harness::clear_program();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "no translated code")) << r.err;
    EXPECT_TRUE(contains(r.err, "bad_reads=0 bad_writes=0")) << r.err;

    // Set-up: the first two pads are the players', the third is not opened.
    EXPECT_EQ(run.opened[0], run.pads[0]);
    EXPECT_EQ(run.opened[1], run.pads[1]);
    EXPECT_FALSE(run.third_opened);

    // Back is the coin: in each player's input word, in the game's copy of
    // it, and as a credit.
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(run.coin_word[p], kInputCoin) << "pad " << p + 1 << "'s Back in the input word";
        EXPECT_EQ(run.coin_ram[p], kInputCoin) << "pad " << p + 1 << "'s Back in the game's input copy";
    }
    EXPECT_EQ(run.credits[0], 1) << "pad 1's Back gave a credit";
    EXPECT_EQ(run.credits[1], 3) << "pad 2's Back gave coin B's two credits (the set's 1 coin 2 credits)";
    // Start: player 1's opens the select screen, player 2's brings it in;
    // each takes its credit.
    EXPECT_EQ(run.mode_after_start, 11) << "pad 1's Start led to the player select";
    EXPECT_TRUE(run.p2_out_before_join);
    EXPECT_FALSE(run.p2_out_after_join) << "pad 2's Start brought player 2 in";
    EXPECT_EQ(run.credits[2], 1);

    ASSERT_NE(run.stage_frame, 0u) << "no stage within " << kGiveUp << " frame ends";
    EXPECT_TRUE(run.both_ships) << "both players fly in the stage";
    EXPECT_TRUE(run.shots_seen[0]) << "pad 1's A fired";
    EXPECT_TRUE(run.shots_seen[1]) << "pad 2's A fired";
    // The D-pads: up raises axis A, left lowers axis B, right raises it.
    const auto a = [](uint32_t p) { return static_cast<int>(p >> 16); };
    const auto b = [](uint32_t p) { return static_cast<int>(p & 0xFFFF); };
    EXPECT_GT(a(run.p1_at[1]), a(run.p1_at[0])) << "pad 1's up";
    EXPECT_LT(b(run.p1_at[2]), b(run.p1_at[1])) << "pad 1's left";
    EXPECT_GT(b(run.p1_at[3]), b(run.p1_at[2])) << "pad 1's right";
    EXPECT_LT(b(run.p2_at[1]), b(run.p2_at[0])) << "pad 2's left";
    // Keys held with the pads add to them: player 1's down and right arrows
    // to pad 1's A (the ship flies down and right and fires), player 2's up
    // to pad 2's A and down, in the input words and the game's copies of
    // them; neither player's keys reach the other's word.
    EXPECT_EQ(run.keys_and_pad_word[0], kInputDown | kInputRight | kInputButton1)
        << "player 1's down and right arrows with pad 1's A";
    EXPECT_EQ(run.keys_and_pad_ram[0], kInputDown | kInputRight | kInputButton1);
    EXPECT_EQ(run.keys_and_pad_word[1], kInputUp | kInputDown | kInputButton1)
        << "player 2's I with pad 2's A and down, and nothing of player 1's right arrow";
    EXPECT_EQ(run.keys_and_pad_ram[1], kInputUp | kInputDown | kInputButton1);
    EXPECT_LT(a(run.p1_at_keys[1]), a(run.p1_at_keys[0])) << "the down arrow flew the ship down";
    EXPECT_GT(b(run.p1_at_keys[1]), b(run.p1_at_keys[0])) << "the right arrow flew the ship right";

    // Pulled out while its buttons were held: the player's word and the
    // game's copy go to no input; the other pad plays on.
    EXPECT_EQ(run.word_before_pull[1], kInputDown | kInputButton1);
    EXPECT_EQ(run.word_after_pull[1], 0);
    EXPECT_EQ(run.ram_after_pull[1], 0);
    EXPECT_EQ(run.p1_while_p2_gone, kInputButton1) << "pad 1 still fires";
    EXPECT_EQ(run.word_before_pull[0], kInputButton1);
    EXPECT_EQ(run.word_after_pull[0], 0);
    EXPECT_EQ(run.ram_after_pull[0], 0);
    // A pad plugged in during the game waits for the next start.
    EXPECT_GE(run.late_pad, 0);
    EXPECT_FALSE(run.late_opened);

    // The window shows player 1's ship where the pad flew it: the sprite
    // colour that fills the spot after the flight left is found after the
    // flight right at the new spot, and no longer at the old one.
    for (bool taken : run.photographed) ASSERT_TRUE(taken) << run.photo_output;
    stage_picture::Picture left, right;
    ASSERT_TRUE(stage_picture::read_ppm(run.photo_path[0], &left));
    ASSERT_TRUE(stage_picture::read_ppm(run.photo_path[1], &right));
    ASSERT_EQ(left.width, 3 * kRotatedWidth);
    ASSERT_EQ(left.height, 3 * kRotatedHeight);
    const std::pair<int, int> was = ship_spot(run.p1_at[2]), is = ship_spot(run.p1_at[3]);
    ASSERT_GE(is.first - was.first, 30) << "the ship flew far enough right to tell the spots apart";
    uint32_t ship = 0xFFFFFFFFu;
    EXPECT_GE(pixels_around(left, was, &ship), 100) << "the ship at " << was.first << "," << was.second;
    EXPECT_GE(pixels_around(right, is, &ship), 100) << "the ship at " << is.first << "," << is.second;
    EXPECT_LT(pixels_around(right, was, &ship), 30) << "the ship left " << was.first << "," << was.second;
}

}  // namespace
