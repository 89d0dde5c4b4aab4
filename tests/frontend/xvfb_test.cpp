// The desktop program on a real X server (Xvfb): its window, its picture and
// its files, checked from outside with xwininfo and a screenshot.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/desktop.h"
#include "frontend/rotate.h"  // picture sizes
#include "game/library/records.h"
#include "game/player/player_records.h"
#include "game/service/service_records.h"
#include "game/system/system_records.h"
#include "runtime/bus.h"
#include "runtime/video.h"
#include "synthetic/program.h"
#include "tests/frontend/desktop_harness.h"
#include "tests/frontend/stage_picture.h"
#include "tests/frontend/test_servers.h"

namespace {

using harness::contains;
using harness::photograph_window;
using servers::keep_x11_libraries_loaded;
using servers::Xvfb;
using stage_picture::Picture;
using stage_picture::read_ppm;

// The hook paints a picture into the framebuffer after each render (when a
// renderer exists), so the rotation can be told from a mirror; at kShotFrame,
// after that frame was presented, it looks at the window from outside.
constexpr uint64_t kShotFrame = 10;
std::string shot_path;
std::string window_info;          // what xwininfo and import said
std::vector<uint32_t> presented;  // the 320x240 picture of kShotFrame, or empty
bool had_framebuffer;

uint32_t pattern(int x, int y) {
    return 0xFF000000u | (static_cast<uint32_t>(x * 255 / 319) << 16) | (static_cast<uint32_t>(y * 255 / 239) << 8) |
           static_cast<uint32_t>(((x / 8) ^ (y / 8)) & 1 ? 0xC0 : 0x20);
}

void screenshot_hook(Machine* m, void* user) {
    if (const uint32_t* fb = video_framebuffer()) {
        // The renderer's buffer is process-wide and rewritten by every render.
        auto* pixels = const_cast<uint32_t*>(fb);
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) pixels[y * kScreenWidth + x] = pattern(x, y);
        had_framebuffer = true;
        if (m->frame_counter == kShotFrame) presented.assign(fb, fb + kScreenWidth * kScreenHeight);
    }
    desktop_frame_callback(m, user);
    if (m->frame_counter == kShotFrame) photograph_window(shot_path, &window_info);
}

TEST(DesktopOnX11, OpensTheWindowAndShowsTheRotatedPicture) {
    servers::require_tools({{"Xvfb", "xvfb"}, {"xwininfo", "x11-utils"}, {"import", "imagemagick"}});
    if (HasFatalFailure() || IsSkipped()) return;
    keep_x11_libraries_loaded();
    Xvfb server;
    ASSERT_TRUE(server.start()) << "Xvfb did not start";

    synthetic::TempDir dir;
    std::vector<uint8_t> image = harness::program_image();
    synthetic::Options o;
    o.program = &image;
    ASSERT_TRUE(synthetic::write_folder(dir.path(), o));
    synthetic::TempDir home;
    const harness::WindowEnvironment window(home.path(), server.display());
    shot_path = home.file("shot.ppm");
    window_info.clear();
    presented.clear();
    had_framebuffer = false;

    harness::install_program({harness::Program::wait_vblanks, screenshot_hook});
    harness::RunResult r = harness::run_desktop({"--rom", dir.path(), "--frames", "12"});
    harness::clear_program();

    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(contains(r.err, "Vantrel native: reset PC=000400 target=57.55 Hz\n"));
    EXPECT_TRUE(contains(r.err, "frames=12 bad_reads=1 bad_writes=0 last_bad=200000\n"));
    EXPECT_TRUE(contains(r.err, "audio: requested 44100 Hz S16 stereo"));
    EXPECT_EQ(harness::read_file(home.path() + "/brindlecraft4/Vantrel/vantrel-eeprom.bin").size(), 128u);

    EXPECT_TRUE(contains(window_info, "\"Vantrel Native\"")) << window_info;
    EXPECT_TRUE(contains(window_info, "Width: 720")) << window_info;
    EXPECT_TRUE(contains(window_info, "Height: 960")) << window_info;

    Picture shot;
    ASSERT_TRUE(read_ppm(shot_path, &shot)) << "no screenshot at " << shot_path << ": " << window_info;
    ASSERT_EQ(shot.width, 720);
    ASSERT_EQ(shot.height, 960);
    // Each picture pixel covers 3x3 window pixels; compare at their centres.
    // The picture's right edge (column 319) is the window's top row.
    ASSERT_TRUE(!had_framebuffer || presented.size() == static_cast<size_t>(kScreenWidth * kScreenHeight));
    int wrong = 0;
    for (int y = 0; y < kRotatedHeight; ++y) {
        for (int x = 0; x < kRotatedWidth; ++x) {
            uint32_t want = had_framebuffer ? presented[x * kScreenWidth + (kScreenWidth - 1 - y)] & 0xFFFFFF : 0;
            uint32_t got = shot.at(3 * x + 1, 3 * y + 1);
            if (got != want && ++wrong <= 5) {
                ADD_FAILURE() << "window pixel " << x << "," << y << " is " << std::hex << got << ", want " << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    if (!had_framebuffer) std::fprintf(stderr, "no renderer yet: the window was checked for black\n");
}

using servers::FakeKeyboard;

constexpr unsigned long kKeyZ = 0x007A, kKeyX = 0x0078, kKeyDown = 0xFF54, kKeyF2 = 0xFFBF;

// What the service-mode run does and sees, frame end by frame end.
struct ServiceRun {
    FakeKeyboard* keys = nullptr;
    bool menu_seen = false;
    uint16_t edited = 0xFFFF;
    uint16_t settings_after = 0xFFFF;
    bool test_mode_after = true;
};
ServiceRun service_run;

uint16_t ram_word(uint32_t address) { return m68k_read16(address); }

// The script: in the test menu, button 1 (Z) opens the settings editor;
// button 2 (X) sets every item to 0, down moves to item 1 (the screen
// setting) and Z sets it; F2 held leaves, which saves and resets.
void service_keys_hook(Machine* m, void* user) {
    desktop_frame_callback(m, user);
    const uint64_t f = m->frame_counter;
    static constexpr servers::KeyStep kSteps[] = {
        {60, kKeyZ, true},      {72, kKeyZ, false}, {100, kKeyX, true},  {112, kKeyX, false}, {130, kKeyDown, true},
        {136, kKeyDown, false}, {160, kKeyZ, true}, {172, kKeyZ, false}, {200, kKeyF2, true}, {280, kKeyF2, false},
    };
    if (f == 2) service_run.keys->pointer_to(640, 512);
    servers::play_key_steps(service_run.keys, kSteps, f);
    if (f == 50) service_run.menu_seen = m68k_read8(game::ram_test_mode) == 0xFF;
    if (f == 195) service_run.edited = ram_word(game::ram_settings_edit + game::settings_edit::word);
}

void attract_hook(Machine* m, void* user) {
    desktop_frame_callback(m, user);
    if (m->frame_counter == 300) {
        service_run.settings_after = ram_word(game::ram_settings_a) & 0xFF;
        service_run.test_mode_after = m68k_read8(game::ram_test_mode) != 0;
    }
}

TEST(DesktopOnX11, ServiceKeyEditsTheSettingsAndTheNextStartReadsThemBack) {
    servers::require_tools({{"Xvfb", "xvfb"}});
    if (HasFatalFailure() || IsSkipped()) return;
    keep_x11_libraries_loaded();
    Xvfb server;
    ASSERT_TRUE(server.start()) << "Xvfb did not start";
    FakeKeyboard keys;
    servers::open_fake_keyboard(&keys, server.display());
    if (HasFatalFailure() || IsSkipped()) return;

    // The synthetic set with a blank (erased) EEPROM: the settings read
    // fails and the boot opens the service mode.
    synthetic::TempDir dir;
    static const std::vector<uint8_t> program = synthetic::program_image();
    static const std::vector<uint8_t> blank(128, 0xFF);
    synthetic::Options o;
    o.program = &program;
    o.eeprom = &blank;
    ASSERT_TRUE(synthetic::write_folder(dir.path(), o));
    synthetic::TempDir home;
    const harness::WindowEnvironment window(home.path(), server.display());
    service_run = ServiceRun{};
    service_run.keys = &keys;

    harness::ProgramSetup hook_only;
    hook_only.hook = service_keys_hook;
    harness::install_hook_only(hook_only);
    harness::RunResult first = harness::run_desktop({"--rom", dir.path(), "--frames", "700", "--no-audio"});
    harness::clear_program();
    EXPECT_EQ(first.exit_code, 0) << first.err;
    EXPECT_TRUE(contains(first.err, "reset PC=00595A")) << first.err;
    EXPECT_FALSE(contains(first.err, "no translated code")) << first.err;
    // The one read outside the memory map is the game's own: the menu was
    // entered by a jump with the stack at the top of work RAM, and its
    // MOVEM.W (sp)+ of the cursor words reads one word past them, at 0x110000.
    // The summary says so, so that the line does not read as a fault.
    EXPECT_TRUE(contains(first.err,
                         "bad_reads=1 bad_writes=0 last_bad=110000 (the game's own read of the word past the end of "
                         "work RAM, made by its service menu: harmless)\n"))
        << first.err;
    EXPECT_TRUE(service_run.menu_seen) << "the blank EEPROM opened the service mode";
    EXPECT_EQ(service_run.edited, 0x0002) << "button 2 cleared the items, Z on item 1 set bit 1";
    const std::vector<uint8_t> saved = harness::read_file(home.path() + "/brindlecraft4/Vantrel/vantrel-eeprom.bin");
    ASSERT_EQ(saved.size(), 128u);
    EXPECT_EQ(saved[0] << 8 | saved[1], 12) << "the settings block's length";
    EXPECT_EQ(saved[8] << 8 | saved[9], 0x0002) << "the settings word";

    // The next start: the settings come back from the EEPROM file and the
    // boot goes on into the attract sequence.
    harness::ProgramSetup attract;
    attract.hook = attract_hook;
    harness::install_hook_only(attract);
    harness::RunResult second = harness::run_desktop({"--rom", dir.path(), "--frames", "320", "--no-audio"});
    harness::clear_program();
    EXPECT_EQ(second.exit_code, 0) << second.err;
    EXPECT_TRUE(contains(second.err, "frames=320 bad_reads=0 bad_writes=0")) << second.err;
    EXPECT_EQ(service_run.settings_after, 0x02);
    EXPECT_FALSE(service_run.test_mode_after) << "no service mode at the next start";
}

// The README's steps for an upright picture, followed on the set a user
// writes (its EEPROM valid, coin B at 1 coin 2 credits) as a person does
// them: F2 held until the test menu opens and let go a moment later, Z on
// the first item (the settings screen), X (every item to 0), F2 held until
// the picture changes. The coin B change is seen in the editor, saved, read
// back at the next start, and felt there: player 2's coin key gives one
// credit instead of two.
constexpr unsigned long kKey6 = 0x0036;
constexpr uint64_t kLetGoAfter = 12;  // frame ends from the menu's opening to F2 let go (0.2 s)

struct UprightSteps {
    FakeKeyboard* keys = nullptr;
    uint16_t credits = 0xFFFF;    // after one press of player 2's coin key
    uint64_t menu_frame = 0;      // the test menu's first frame end
    uint16_t item_before = 0xFF;  // the settings screen's word before X, and after
    uint16_t word_before = 0xFFFF, word_after = 0xFFFF;
    uint64_t leave_frame = 0;  // the first frame end out of the service mode
    uint16_t settings_after_restart = 0xFFFF;
    bool service_after_restart = true;
};
UprightSteps steps;

bool in_service_mode() { return m68k_read16(game::ram_test_mode) != 0; }

// Each run's start: the keyboard into the window, one press of player 2's
// coin key, and the credits it gave.
void coin_b_once(uint64_t f) {
    if (f == 2) steps.keys->pointer_to(640, 512);
    if (f == 100) steps.keys->key(kKey6, true);
    if (f == 112) steps.keys->key(kKey6, false);
    if (f == 200) steps.credits = m68k_read16(game::ram_credits);
}

void upright_steps_hook(Machine* m, void* user) {
    desktop_frame_callback(m, user);
    const uint64_t f = m->frame_counter;
    FakeKeyboard& k = *steps.keys;
    coin_b_once(f);
    if (f == 240) k.key(kKeyF2, true);
    if (steps.menu_frame == 0) {
        if (f > 240 && in_service_mode()) steps.menu_frame = f;
        return;
    }
    const uint64_t t = f - steps.menu_frame;
    static constexpr servers::KeyStep kSteps[] = {
        {kLetGoAfter, kKeyF2, false}, {60, kKeyZ, true},   {72, kKeyZ, false},
        {110, kKeyX, true},           {122, kKeyX, false}, {180, kKeyF2, true},
    };
    servers::play_key_steps(&k, kSteps, t);
    if (t == 100) {
        steps.item_before = m68k_read16(game::ram_settings_edit + game::settings_edit::item);
        steps.word_before = ram_word(game::ram_settings_edit + game::settings_edit::word);
    }
    if (t == 150) steps.word_after = ram_word(game::ram_settings_edit + game::settings_edit::word);
    if (t > 180 && steps.leave_frame == 0 && !in_service_mode()) {
        steps.leave_frame = f;
        k.key(kKeyF2, false);  // the picture changed
    }
    if (t == 180 + 200) k.key(kKeyF2, false);  // never left: let go all the same
}

void after_restart_hook(Machine* m, void* user) {
    desktop_frame_callback(m, user);
    const uint64_t f = m->frame_counter;
    coin_b_once(f);
    if (f == 300) {
        steps.settings_after_restart = ram_word(game::ram_settings_a) & 0xFF;
        steps.service_after_restart = in_service_mode();
    }
}

TEST(DesktopOnX11, TheUprightStepsChangeASettingOfTheSyntheticSetThatTheNextStartKeeps) {
    servers::require_tools({{"Xvfb", "xvfb"}});
    if (HasFatalFailure() || IsSkipped()) return;
    keep_x11_libraries_loaded();
    Xvfb server;
    ASSERT_TRUE(server.start()) << "Xvfb did not start";
    FakeKeyboard keys;
    servers::open_fake_keyboard(&keys, server.display());
    if (HasFatalFailure() || IsSkipped()) return;
    synthetic::TempDir dir, home;
    ASSERT_TRUE(synthetic::write_folder(dir.path(), synthetic::boot_options()));
    const harness::WindowEnvironment window(home.path(), server.display());
    steps = UprightSteps{};
    steps.keys = &keys;

    const harness::RunResult first =
        harness::run_with_hook(upright_steps_hook, {"--rom", dir.path(), "--frames", "1000", "--no-audio"});
    EXPECT_EQ(first.exit_code, 0) << first.err;
    EXPECT_EQ(steps.credits, 2) << "coin B starts at 1 coin 2 credits";
    ASSERT_NE(steps.menu_frame, 0u) << "F2 held for a second opened no service mode";
    EXPECT_EQ(steps.item_before, 0) << "Z on the first item opened the settings screen, cursor on its first item";
    EXPECT_EQ(steps.word_before, synthetic::kUprightSettingsWord) << "the settings screen shows the set's settings";
    EXPECT_NE(steps.word_before, 0) << "X has something to change";
    EXPECT_EQ(steps.word_after, 0) << "X set every item to 0";
    EXPECT_NE(steps.leave_frame, 0u) << "F2 held did not leave the settings screen";
    const std::vector<uint8_t> saved = harness::read_file(home.path() + "/brindlecraft4/Vantrel/vantrel-eeprom.bin");
    ASSERT_EQ(saved.size(), 128u);
    EXPECT_EQ(saved[8] << 8 | saved[9], 0) << "the settings word saved";

    const harness::RunResult second =
        harness::run_with_hook(after_restart_hook, {"--rom", dir.path(), "--frames", "320", "--no-audio"});
    EXPECT_EQ(second.exit_code, 0) << second.err;
    EXPECT_EQ(steps.settings_after_restart, 0) << "the next start read the saved settings";
    EXPECT_FALSE(steps.service_after_restart);
    EXPECT_EQ(steps.credits, 1) << "coin B now gives 1 credit a coin";
}

// Compares the window's photograph with tests/frontend/pictures/<name>, or
// stores it there with VANTREL_GOLDEN_REWRITE=1 (scripts/golden --rewrite).
void expect_like_stored_picture(const std::string& photograph, const std::string& tool_output, const std::string& name,
                                stage_picture::Pixels pixels) {
    Picture shot;
    ASSERT_TRUE(read_ppm(photograph, &shot)) << tool_output;
    ASSERT_EQ(shot.width, 3 * kRotatedWidth);
    ASSERT_EQ(shot.height, 3 * kRotatedHeight);
    // The picture's pixels, one per 3x3 window pixels, at their centres.
    stage_picture::Picture got = stage_picture::blank(kRotatedWidth, kRotatedHeight);
    for (int y = 0; y < kRotatedHeight; ++y)
        for (int x = 0; x < kRotatedWidth; ++x) got.set(x, y, shot.at(3 * x + 1, 3 * y + 1));

    const std::string stored_path = stage_picture::stored_path(name);
    const char* rewrite = std::getenv("VANTREL_GOLDEN_REWRITE");
    if (rewrite && std::string(rewrite) == "1") {
        ASSERT_TRUE(stage_picture::write_png(stored_path, got)) << stored_path;
        std::printf("rewrote tests/frontend/pictures/%s\n", name.c_str());
        return;
    }
    stage_picture::Picture stored;
    ASSERT_TRUE(stage_picture::read_png(stored_path, &stored))
        << stored_path << " is missing: scripts/golden --rewrite writes it";
    const stage_picture::Comparison c = stage_picture::compare(got, stored, pixels);
    const std::string seen = name.substr(0, name.rfind('.')) + ".got.png";
    if (!c.alike()) stage_picture::write_png(seen, got);
    EXPECT_TRUE(c.alike()) << stage_picture::describe(c, got, stored) << "; the picture seen is " << seen
                           << " in the working folder (rewrite with scripts/golden --rewrite after an intended change)";
}

// The first stage as a player sees it: the legible synthetic set, a coin
// and start from the keyboard, start again until the ship is in the stage,
// then the stick up, left and right with button 1 held. A fixed number of
// frame ends after the ship appeared (the stage's scroll counts from there,
// whatever the real-time pacing did to the key presses) the window is
// photographed and compared with tests/frontend/pictures/first_stage.png.
// With VANTREL_GOLDEN_REWRITE=1 the test stores the picture instead
// (scripts/golden --rewrite does it).
constexpr unsigned long kKey1 = 0x0031, kKey5 = 0x0035, kKeyUp = 0xFF52, kKeyLeft = 0xFF51, kKeyRight = 0xFF53,
                        kKeyEscape = 0xFF1B;
constexpr uint64_t kShotAfterShip = 360;  // frame ends from the ship's first frame to the screenshot
constexpr uint64_t kStartPresses = 3600;  // no ship by then: the run gives up

struct StageRun {
    FakeKeyboard* keys = nullptr;
    std::string shot_path;
    std::string import_output;
    uint64_t ship_frame = 0;  // the first frame end with player 1's ship present, 0 while none
    uint32_t position_early = 0, position_late = 0;
    bool shots_seen = false;
    bool shot_taken = false;
    uint16_t stages_cleared = 0xFFFF;  // at the screenshot
};
StageRun stage_run;

bool ship_present() { return m68k_read16(game::ram_player1) & 0x8000; }

void stage_keys_hook(Machine* m, void* user) {
    desktop_frame_callback(m, user);
    const uint64_t f = m->frame_counter;
    FakeKeyboard& k = *stage_run.keys;
    if (f == 2) k.pointer_to(640, 512);
    if (f == 40) k.key(kKey5, true);
    if (f == 52) k.key(kKey5, false);
    if (stage_run.ship_frame == 0) {
        // Start, and start again through the select screen, until the ship is in.
        if (f >= 120 && f % 120 == 0) k.key(kKey1, true);
        if (f >= 120 && f % 120 == 12) k.key(kKey1, false);
        if (ship_present()) {
            stage_run.ship_frame = f;
            k.key(kKey1, false);
        }
        return;
    }
    const uint64_t t = f - stage_run.ship_frame;
    static constexpr servers::KeyStep kSteps[] = {
        {20, kKeyZ, true},      {60, kKeyUp, true},     {120, kKeyUp, false},    {120, kKeyLeft, true},
        {180, kKeyLeft, false}, {180, kKeyRight, true}, {260, kKeyRight, false}, {kShotAfterShip, kKeyZ, false},
    };
    servers::play_key_steps(&k, kSteps, t);
    if (t == 50) stage_run.position_early = m68k_read32(game::ram_player1 + 2);
    if (t == kShotAfterShip - 20) stage_run.position_late = m68k_read32(game::ram_player1 + 2);
    for (uint32_t i = 0; i < game::shot_list_a_count; ++i)
        stage_run.shots_seen |= (m68k_read16(game::ram_shots_a1 + game::shot::size * i) & 0x8000) != 0;
    if (t == kShotAfterShip) {
        stage_run.stages_cleared = m68k_read16(game::ram_stage_number);
        stage_run.shot_taken = photograph_window(stage_run.shot_path, &stage_run.import_output);
        k.key(kKeyEscape, true);  // and quit
    }
    if (t == kShotAfterShip + 8) k.key(kKeyEscape, false);
}

TEST(DesktopOnX11, FirstStageFromTheKeyboardLooksLikeTheStoredPicture) {
    servers::require_tools({{"Xvfb", "xvfb"}, {"xwininfo", "x11-utils"}, {"import", "imagemagick"}});
    if (HasFatalFailure() || IsSkipped()) return;
    keep_x11_libraries_loaded();
    Xvfb server;
    ASSERT_TRUE(server.start()) << "Xvfb did not start";
    FakeKeyboard keys;
    servers::open_fake_keyboard(&keys, server.display());
    if (HasFatalFailure() || IsSkipped()) return;
    synthetic::TempDir dir;
    ASSERT_TRUE(synthetic::write_folder(dir.path(), synthetic::boot_options()));
    synthetic::TempDir home;
    const harness::WindowEnvironment window(home.path(), server.display());
    stage_run = StageRun{};
    stage_run.keys = &keys;
    stage_run.shot_path = home.file("stage.ppm");

    harness::ProgramSetup hook_only;
    hook_only.hook = stage_keys_hook;
    harness::install_hook_only(hook_only);
    // Escape ends the run after the screenshot; the frame limit ends one
    // that never found the ship.
    const std::string frames = std::to_string(kStartPresses + kShotAfterShip + 60);
    harness::RunResult r = harness::run_desktop({"--rom", dir.path(), "--frames", frames, "--no-audio"});
    harness::clear_program();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_FALSE(contains(r.err, "no translated code")) << r.err;
    ASSERT_NE(stage_run.ship_frame, 0u) << "the keys never started a game";
    EXPECT_NE(stage_run.position_late, stage_run.position_early) << "the stick moved the ship";
    EXPECT_TRUE(stage_run.shots_seen) << "button 1 fired";
    ASSERT_TRUE(stage_run.shot_taken) << "no window to photograph";
    EXPECT_EQ(stage_run.stages_cleared, 0) << "the picture is of the first stage";
    expect_like_stored_picture(stage_run.shot_path, stage_run.import_output, "first_stage.png",
                               stage_picture::Pixels::layers);
}

// The title, the press-start screen and the player-select screen as a
// newcomer sees them. The title comes by itself after the boot (no key at
// all); the press-start screen after a coin, the select screen after a
// coin and a start from the keyboard, with no key after them. Each is
// photographed a fixed number of frame ends after its game mode began and
// compared with tests/frontend/pictures/title.png, press_start.png and
// select_screen.png block by block, every pixel counted: nothing on these
// screens follows the keys, so their letters, ring, ships and cursor stand
// where the game's frame count puts them and count as much as the layers
// (a change that turns them back into placeholders fails).
// VANTREL_GOLDEN_REWRITE=1 stores them.
constexpr uint16_t kModeTitle = 2, kModePressStart = 4, kModeSelect = 11;

struct ScreenRun {
    FakeKeyboard* keys = nullptr;
    uint16_t mode = 0;
    uint64_t after = 0;  // frame ends from the mode's first one to the photograph
    bool coin = false, start = false;
    uint64_t mode_frame = 0;  // the mode's first frame end, 0 before it
    std::string shot_path, import_output;
    bool shot_taken = false;
};
ScreenRun screen_run;

void screen_keys_hook(Machine* m, void* user) {
    desktop_frame_callback(m, user);
    const uint64_t f = m->frame_counter;
    FakeKeyboard& k = *screen_run.keys;
    if (f == 2) k.pointer_to(640, 512);
    if (screen_run.mode_frame == 0) {
        if (screen_run.coin) {
            if (f == 40) k.key(kKey5, true);
            if (f == 52) k.key(kKey5, false);
        }
        if (screen_run.start) {
            if (f >= 120 && f % 120 == 0) k.key(kKey1, true);
            if (f >= 120 && f % 120 == 12) k.key(kKey1, false);
        }
        if (m68k_read16(game::ram_game_mode) == screen_run.mode) {
            screen_run.mode_frame = f;
            k.key(kKey1, false);
        }
        return;
    }
    const uint64_t t = f - screen_run.mode_frame;
    if (t == screen_run.after) {
        screen_run.shot_taken = photograph_window(screen_run.shot_path, &screen_run.import_output);
        k.key(kKeyEscape, true);  // and quit
    }
    if (t == screen_run.after + 8) k.key(kKeyEscape, false);
}

class DesktopScreenPicture : public ::testing::Test {
protected:
    void photograph(uint16_t mode, uint64_t after, bool coin, bool start) {
        servers::require_tools({{"Xvfb", "xvfb"}, {"xwininfo", "x11-utils"}, {"import", "imagemagick"}});
        if (HasFatalFailure() || IsSkipped()) return;
        keep_x11_libraries_loaded();
        ASSERT_TRUE(server.start()) << "Xvfb did not start";
        servers::open_fake_keyboard(&keys, server.display());
        if (HasFatalFailure() || IsSkipped()) return;
        ASSERT_TRUE(synthetic::write_folder(dir.path(), synthetic::boot_options()));
        const harness::WindowEnvironment window(home.path(), server.display());
        screen_run = ScreenRun{};
        screen_run.keys = &keys;
        screen_run.mode = mode;
        screen_run.after = after;
        screen_run.coin = coin;
        screen_run.start = start;
        screen_run.shot_path = home.file("screen.ppm");
        harness::ProgramSetup hook_only;
        hook_only.hook = screen_keys_hook;
        harness::install_hook_only(hook_only);
        // Escape ends the run after the photograph; the frame limit ends one
        // that never reached the screen.
        const harness::RunResult r = harness::run_desktop({"--rom", dir.path(), "--frames", "4000", "--no-audio"});
        harness::clear_program();
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_FALSE(contains(r.err, "no translated code")) << r.err;
        ASSERT_NE(screen_run.mode_frame, 0u) << "the screen never came (game mode " << mode << ")";
        ASSERT_TRUE(screen_run.shot_taken) << "no window to photograph: " << screen_run.import_output;
    }
    Xvfb server;
    FakeKeyboard keys;
    synthetic::TempDir dir, home;
};

TEST_F(DesktopScreenPicture, TitleLooksLikeTheStoredPicture) {
    photograph(kModeTitle, 300, false, false);
    if (HasFatalFailure() || IsSkipped()) return;
    expect_like_stored_picture(screen_run.shot_path, screen_run.import_output, "title.png", stage_picture::Pixels::all);
}

// A few frame ends in, the ring's prompt reads along its upper row, its
// letters near their widest.
TEST_F(DesktopScreenPicture, PressStartScreenFromTheKeyboardLooksLikeTheStoredPicture) {
    photograph(kModePressStart, 8, true, false);
    if (HasFatalFailure() || IsSkipped()) return;
    expect_like_stored_picture(screen_run.shot_path, screen_run.import_output, "press_start.png",
                               stage_picture::Pixels::all);
}

TEST_F(DesktopScreenPicture, SelectScreenFromTheKeyboardLooksLikeTheStoredPicture) {
    photograph(kModeSelect, 200, true, true);
    if (HasFatalFailure() || IsSkipped()) return;
    expect_like_stored_picture(screen_run.shot_path, screen_run.import_output, "select_screen.png",
                               stage_picture::Pixels::all);
}

}  // namespace
