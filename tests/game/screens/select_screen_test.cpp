// The player-select screen: the set-up, the intro, one and two players
// choosing under the shared timer (moves, confirms, time-out, a late join),
// the launch delay, and the demonstration: the scroll-in that starts the
// player tasks, the lesson's typewriter and the input bytes it writes for
// the ships frame by frame, the skip and the scroll-out to the last step.
#include <vector>

#include "game/screens/select_records.h"
#include "game/screens/select_screen.routines.h"
#include "runtime/kit.h"
#include "synthetic/select_tables.h"
#include "tests/support/fixture.h"

namespace {

using namespace game;
using namespace game::select_rec;

constexpr uint32_t S = ram_select_state;
constexpr uint32_t kMode = ram_mode_task;
constexpr uint32_t kDraw = 0x042A4C, kStrips = 0x043332, kTilesP1 = 0x043B7A, kArtP1 = 0x043BCA, kTilesP2 = 0x043B96,
                   kArtP2 = 0x043BF0, kZoom = 0x04983C, kWait = 0x04F35E;
constexpr uint32_t kPlayHeld1 = 0x104492, kPlayNew1 = 0x104493;

struct Sound {
    uint32_t word;
    int channel;  // -1: sound_request
    bool operator==(const Sound&) const = default;
};
struct Sprite {
    uint16_t a, b, attr, code, size;
    bool operator==(const Sprite&) const = default;
};

class SelectScreen : public fixture::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        synthetic::write_select(rom_image());
        calls.clear();
        sounds.clear();
        sprites.clear();
        for (uint32_t a : {kDraw, kStrips, kTilesP1, kArtP1, kTilesP2, kArtP2, kZoom, kWait, 0x04F672u}) {
            stand_in(a, [this, a] {
                calls.push_back(a);
                m68k_regs.c = 0;
                k68::rts();
            });
        }
        stand_in(0x065446, [this] {
            sounds.push_back({m68k_regs.d[0], -1});
            k68::rts();
        });
        stand_in(0x06544E, [this] {
            sounds.push_back({m68k_regs.d[0], static_cast<int>(m68k_regs.d[1] & 0xFF)});
            k68::rts();
        });
        stand_in(0x0527F0, [this] {  // sprite_put_regs_keep_a0
            const auto w = [](int n) { return static_cast<uint16_t>(m68k_regs.d[n]); };
            sprites.push_back({w(1), w(2), w(3), w(4), w(5)});
            k68::rts();
        });
        set16(kMode, 0x803B);
    }
    // One frame of the screen; the carry it returns.
    bool step() {
        m68k_regs.a[5] = kMode;
        EXPECT_TRUE(run_routine(&game::select_screen));
        return m68k_regs.c != 0;
    }
    size_t count(uint32_t a) const {
        size_t n = 0;
        for (uint32_t c : calls) n += c == a;
        return n;
    }
    // The set-up and the intro with the given play flags; the zoom panel
    // then finishes opening.
    void to_choosing(uint8_t play_flags) {
        set8(ram_play_flags_low, play_flags);
        EXPECT_FALSE(step());
        for (int i = 0; i < intro_steps; ++i) EXPECT_FALSE(step());
        set16(ram_sprite_block, 0);
        calls.clear();
        sounds.clear();
    }
    void press_new(int player, uint8_t bits) { set8(ram_edge_inputs + 1 + 2 * player, bits); }
    std::vector<uint32_t> calls;
    std::vector<Sound> sounds;
    std::vector<Sprite> sprites;
};

TEST_F(SelectScreen, SetUpCopiesTheImageAndWaitsOutThreeFrames) {
    set16(kMode + 10, 0x0070);
    set16(ram_game_active, 1);
    set16(ram_layer_steps + 6, 0x0100);
    set_fill(S, S + size, 0xEE);
    EXPECT_FALSE(step());
    EXPECT_EQ(ram8(kMode + 8) & 1, 1);
    EXPECT_EQ(ram16(kMode + 10), 0);
    EXPECT_EQ(ram16(ram_game_over), 1);
    EXPECT_EQ(ram16(ram_game_active), 0);
    EXPECT_EQ(ram16(S + after_p1), synthetic::kSelectImageAfterConfirm);
    EXPECT_EQ(ram8(S + 100), 0) << "every byte from the image";
    EXPECT_EQ(ram16(S + intro_count), intro_steps);
    EXPECT_EQ(ram16(ram_layer1_step_b), 0x4300);
    EXPECT_EQ(ram16(ram_layer2_step_b), 0x0200);
    EXPECT_EQ(calls, (std::vector<uint32_t>{kZoom, kWait, kZoom, kWait, kZoom, kWait, kZoom}));
    // The seven blocks: first and last entry of the first column of each.
    EXPECT_EQ(ram32(0x50004C), 0x1D00312Cu);
    EXPECT_EQ(ram32(0x50004C + 14 * 0x80), 0x1D00312Cu + 14);
    EXPECT_EQ(ram32(0x6008CC), 0x9D002000u);
    EXPECT_EQ(ram32(0x6009B0), 0x9D002046u);
    EXPECT_EQ(ram32(0x60089C), 0x9D0022C4u);
    EXPECT_EQ(ram32(0x600C1C), 0x9D0022F5u);
    EXPECT_EQ(ram32(0x700048), 0x5A0018E0u);
    EXPECT_EQ(ram32(0x700448 + 7 * 0x80), 0x5A001930u + 7);
    EXPECT_EQ(ram16(0x1016D0), 0x0101) << "the palette reload ends the step";
    // The intro: ten steps, the music and the zoom panel's opening on the last.
    for (int i = 1; i <= intro_steps; ++i) {
        EXPECT_FALSE(step());
        EXPECT_EQ(sounds.size(), i == intro_steps ? 1u : 0u) << i;
    }
    EXPECT_EQ(sounds, (std::vector<Sound>{{sound_select_music, -1}}));
    EXPECT_EQ(ram16(ram_sprite_block), 0x0200);
    EXPECT_EQ(count(kStrips), 0u) << "no strips during the intro";
}

// One player: the time-out confirms the cursor with no buttons, the
// after-confirm count, the launch delay, the demonstration with player 1's
// task, and the one step with the carry.
TEST_F(SelectScreen, OnePlayerTimesOutIntoTheDemonstrationAndTheEnd) {
    to_choosing(0x20);  // player 2 out
    set16(ram_credits, 1);
    EXPECT_FALSE(step());
    EXPECT_EQ(ram16(S + not_done), 1);
    EXPECT_EQ(ram16(S + choosing), 1);
    EXPECT_EQ(ram16(S + timer), choice_frames);
    EXPECT_EQ(ram16(S + cursor_p1), 0) << "player 2's image cursor is 2";
    EXPECT_EQ(ram16(S + note_p2_out), 0x386B);
    EXPECT_EQ(ram16(S + note_credits), 0x3852);
    EXPECT_EQ(calls, (std::vector<uint32_t>{kStrips, 0x04F672, kTilesP1, kArtP1, kDraw}));
    int n = 1;
    while (ram8(S + confirmed_p1) == 0 && n < 2000) {
        EXPECT_FALSE(step());
        ++n;
    }
    EXPECT_EQ(n, choice_frames + 1) << "the 792nd count confirms";
    EXPECT_EQ(ram16(kMode + 10), 0) << "a time-out has no buttons";
    EXPECT_EQ(ram16(game::ram_player_choice), 0);
    EXPECT_EQ(sounds, (std::vector<Sound>{{0x01000041, 0x80}}));
    EXPECT_EQ(ram16(S + choosing), 0);
    for (int i = 1; i < synthetic::kSelectImageAfterConfirm; ++i) EXPECT_FALSE(step());
    EXPECT_EQ(ram16(S + launch), 0);
    EXPECT_FALSE(step());
    EXPECT_EQ(ram16(S + not_done), 0);
    EXPECT_EQ(ram16(S + launch), launch_steps) << "no join from here on";
    for (int i = 1; i < launch_steps; ++i) EXPECT_FALSE(step());
    EXPECT_EQ(ram8(S + demo_on), 0);
    EXPECT_FALSE(step());
    EXPECT_EQ(ram8(S + demo_on), 1);
    EXPECT_EQ(ram16(S + variant_count), 1);
    EXPECT_EQ(ram16(S + launch), launch_steps);
    // The demonstration: the scroll-in starts player 1's task at 0x2000.
    int steps = 0, tasks_at = 0, out_at = 0, carry_at = 0, carries = 0;
    while (steps < 3000 && carries == 0) {
        ++steps;
        const bool c = step();
        carries += c;
        if (c) carry_at = steps;
        if (tasks_at == 0 && ram16(S + tasks_stage) == 1) {
            tasks_at = steps;
            EXPECT_GE(ram16(S + scroll_1), tasks_start_at);
            EXPECT_LT(ram16(S + scroll_1), tasks_start_at + 0x0800);
        }
        if (out_at == 0 && ram16(S + end_count) == end_steps) out_at = steps;
    }
    EXPECT_EQ(tasks_at, 6) << "0x200 + 0x400 + 0x600 + 3 x 0x800";
    EXPECT_EQ(ram16(task::record(slot_player1)), 0x8002);
    EXPECT_EQ(ram32(task::record(slot_player1) + 4), 0u);
    EXPECT_EQ(ram16(task::record(slot_player2)), 0) << "player 2 takes no part";
    EXPECT_EQ(carries, 1);
    EXPECT_EQ(carry_at, out_at + end_steps);
    EXPECT_EQ(ram16(S + scroll_1), scroll_out_end);
    EXPECT_EQ(static_cast<uint16_t>(ram16(S + scroll_1) + ram16(S + scroll_2)), 0);
    EXPECT_EQ(ram16(ram_sprite_block), 0x8000);
    for (uint32_t k = 0; k < slices; ++k) EXPECT_EQ(ram16(S + slice * k), 0) << k;
    EXPECT_EQ(ram16(kMode + 8), 0);
}

TEST_F(SelectScreen, TwoPlayersConfirmOnOneFrame) {
    to_choosing(0x00);
    EXPECT_FALSE(step());
    EXPECT_EQ(ram16(S + cursor_p2), 2);
    EXPECT_EQ(ram16(S + cursor_p1), 0);
    EXPECT_EQ(ram16(S + not_done), 2);
    EXPECT_EQ(ram16(S + choosing), 2);
    EXPECT_EQ(calls, (std::vector<uint32_t>{kStrips, 0x04F672, kTilesP2, kArtP2, kTilesP1, kArtP1, kDraw}));
    press_new(0, 0x30);
    press_new(1, 0x40);
    EXPECT_FALSE(step());
    EXPECT_EQ(ram16(kMode + 10), 0x30) << "player 2 goes first, player 1's buttons stay";
    EXPECT_EQ(ram16(game::ram_player_choice), 0);
    EXPECT_EQ(ram16(game::ram_player_choice + 2), 2);
    EXPECT_EQ(sounds, (std::vector<Sound>{{0x01000043, 0x81}, {0x01000041, 0x80}}));
    EXPECT_EQ(ram16(S + choosing), 0);
    const uint16_t t = ram16(S + timer);
    press_new(0, 0);
    press_new(1, 0);
    for (int i = 1; i < synthetic::kSelectImageAfterConfirm; ++i) EXPECT_FALSE(step());
    EXPECT_EQ(ram16(S + not_done), 2);
    EXPECT_FALSE(step());
    EXPECT_EQ(ram16(S + not_done), 0);
    EXPECT_EQ(ram16(S + launch), launch_steps);
    EXPECT_EQ(ram16(S + timer), t) << "the timer stops once nobody chooses";
}

// Cursor moves of player 1 (player 2's cursor as given): left before
// right, a jump over the other cursor, no move and no sound at the ends.
TEST_F(SelectScreen, CursorMovesJumpOverTheOtherCursor) {
    struct Case {
        uint16_t cursor, other;
        uint8_t press;  // new-press bits: 0x04 left, 0x08 right
        uint16_t want;
        bool moved;
    };
    const Case cases[] = {
        {0, 2, 0x08, 1, true},  {1, 2, 0x08, 1, false}, {1, 0, 0x04, 1, false},
        {2, 1, 0x04, 0, true},  {0, 1, 0x08, 2, true},  {0, 2, 0x04, 0, false},
        {2, 0, 0x08, 2, false}, {1, 2, 0x0C, 0, true},  {2, 0, 0x04, 1, true},
    };
    for (const Case& c : cases) {
        fresh_machine();
        to_choosing(0x20);
        set16(game::ram_player_choice, 7);
        EXPECT_FALSE(step());
        set16(S + cursor_p1, c.cursor);
        set16(S + cursor_p2, c.other);
        press_new(0, c.press);
        calls.clear();
        EXPECT_FALSE(step());
        SCOPED_TRACE(testing::Message() << c.cursor << " " << c.other << " " << int(c.press));
        EXPECT_EQ(ram16(S + cursor_p1), c.want);
        EXPECT_EQ(ram16(game::ram_player_choice), c.moved ? c.want : 7);
        const std::vector<Sound> cursor_sound = {{sound_select_cursor, -1}};
        EXPECT_EQ(sounds, c.moved ? cursor_sound : std::vector<Sound>());
        EXPECT_EQ(count(kTilesP1) + count(kArtP1), c.moved ? 2u : 0u);
    }
}

// While the zoom panel is on nobody moves or confirms, but the timer runs;
// a late second player restarts it for both.
TEST_F(SelectScreen, ZoomPanelHoldsThePlayersAndALateJoinRestartsTheTimer) {
    to_choosing(0x20);
    EXPECT_FALSE(step());
    set16(ram_sprite_block, 0x0100);
    press_new(0, 0x18);
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(step());
    EXPECT_EQ(ram16(S + timer), choice_frames - 10);
    EXPECT_EQ(ram8(S + confirmed_p1), 0);
    EXPECT_EQ(ram16(S + cursor_p1), 0);
    EXPECT_TRUE(sounds.empty());
    set16(ram_sprite_block, 0);
    press_new(0, 0);
    set8(ram_play_flags_low, 0x00);  // player 2 joins
    EXPECT_FALSE(step());
    EXPECT_EQ(ram16(S + timer), choice_frames);
    EXPECT_EQ(ram16(S + not_done), 2);
    EXPECT_EQ(ram16(S + choosing), 2);
    EXPECT_EQ(ram16(S + cursor_p2), 2);
}

// The notes of an absent player are written only when a start is affordable.
TEST_F(SelectScreen, AbsentPlayersNotesFollowTheStartPrice) {
    struct Case {
        uint16_t credits;
        uint8_t settings;
        bool written;
    };
    for (const Case& c : {Case{1, 0, true}, Case{1, 1, false}, Case{2, 1, true}, Case{0, 0, false}}) {
        fresh_machine();
        set8(ram_settings_a_low, c.settings);
        set16(ram_credits, c.credits);
        to_choosing(0x30);
        EXPECT_FALSE(step());
        EXPECT_EQ(ram16(S + note_p1_out), c.written ? 0x3863 : 0);
        EXPECT_EQ(ram16(S + note_p2_out), c.written ? 0x386B : 0);
        EXPECT_EQ(ram16(S + not_done), 0);
    }
}

// ---- The demonstration -------------------------------------------------------

class SelectDemo : public SelectScreen {
protected:
    // The lesson running (set up, no pause, icons not at rest) on the given
    // step and message, player 1 alone.
    void start_lesson(uint16_t demo_step_value, uint16_t message_value) {
        set8(kMode + 8, 1);
        set8(S + taking_p1, 1);
        set8(S + demo_on, 1);
        set8(S + scroll_flags, 0x02);
        set16(S + scroll_1, scroll_in_end);
        set16(S + scroll_2, static_cast<uint16_t>(-scroll_in_end));
        set8(S + select_rec::lesson, 0x01);
        set16(S + delay, 50);
        set16(S + demo_step, demo_step_value);
        set16(S + message, message_value);
    }
    // The input bytes after each of n steps: player 1's held and new-press
    // bytes and player 2's pair.
    std::vector<uint32_t> inputs(int n) {
        std::vector<uint32_t> out;
        for (int i = 0; i < n; ++i) {
            EXPECT_FALSE(step());
            out.push_back(ram32(ram_play_inputs));
        }
        return out;
    }
    static uint32_t pair(uint8_t held, uint8_t fresh) {
        const uint32_t w = static_cast<uint32_t>(held) << 8 | fresh;
        return w << 16 | w;
    }
};

// Button 1 presses four frames and releases four, each half-cycle lasting
// its reload + 1 steps; player 2's pair follows player 1's.
TEST_F(SelectDemo, ButtonOnePressesInHalfCyclesOfFiveFrames) {
    start_lesson(0, 0);
    std::vector<uint32_t> got = inputs(11);
    sprites.clear();
    got.push_back(inputs(1)[0]);
    std::vector<uint32_t> want;
    for (int i = 0; i < 12; ++i) want.push_back(pair(0, (i / 5) % 2 == 0 ? 0x10 : 0x00));
    EXPECT_EQ(got, want);
    std::vector<Sprite> icons;
    for (const Sprite& sp : sprites)
        if (sp.attr == 0x2120) icons.push_back(sp);
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0], (Sprite{0x1C00, static_cast<uint16_t>(0xB400 + scroll_in_end), 0x2120, 0x0FC6, 0x0202}));
    EXPECT_EQ(icons[1].code, 0x0FD6);
    EXPECT_EQ(icons[2].code, 0x0FDA);
}

// Button 2: presses of 9 frames after a release, releases of 71.
TEST_F(SelectDemo, ButtonTwoHoldsNineAndRestsSeventyOne) {
    start_lesson(1, 0);
    const std::vector<uint32_t> got = inputs(90);
    for (int i = 0; i < 90; ++i) {
        const bool pressing = i < 9 || (i >= 80 && i < 89);
        EXPECT_EQ(got[i], pair(0, pressing ? 0x20 : 0x00)) << i;
    }
}

// Button 3 presses the held bit by the two time tables, indexed by the
// cycle; from the fourth cycle the release times run on into the holds.
TEST_F(SelectDemo, ButtonThreeFollowsItsTimeTables) {
    start_lesson(2, 0);
    std::vector<int> lengths;
    bool last = false;
    int run = 0;
    for (int i = 0; i < 120; ++i) {
        EXPECT_FALSE(step());
        const bool pressing = (ram8(kPlayHeld1) & 0x40) != 0;
        EXPECT_EQ(ram16(ram_play_inputs + 2), ram16(ram_play_inputs));
        if (i > 0 && pressing != last) {
            lengths.push_back(run);
            run = 0;
        }
        last = pressing;
        ++run;
    }
    // Press lengths: release table + 1 (6, 10, 14, then the hold table's
    // 4); rests: hold table + 1 (4, 8, 12, then the word behind it, 0).
    ASSERT_GE(lengths.size(), 8u);
    EXPECT_EQ(std::vector<int>(lengths.begin(), lengths.begin() + 8), (std::vector<int>{7, 5, 11, 9, 15, 13, 5, 1}));
}

// The long hold of the second message: button 1 stays held (both bits set
// once, the new press cleared every frame) until button 2's step clears it.
TEST_F(SelectDemo, LongHoldKeepsButtonOneUntilTheNextStep) {
    start_lesson(0, 4);
    set16(S + press_timer, 0);
    EXPECT_FALSE(step());
    EXPECT_EQ(ram16(S + press_timer), 100);
    EXPECT_EQ(ram32(ram_play_inputs), pair(0x10, 0x10));
    const std::vector<uint32_t> got = inputs(30);
    for (uint32_t v : got) EXPECT_EQ(v, pair(0x10, 0x00));
    EXPECT_EQ(ram16(S + press_timer), 100) << "no count while held";
    set16(S + demo_step, 1);
    set8(S + select_rec::lesson, 0x05);  // icons at rest
    EXPECT_FALSE(step());
    EXPECT_EQ(ram8(kPlayHeld1) & 0x10, 0);
}

// After the last message no icon is lit and only the clears touch the bytes.
TEST_F(SelectDemo, NoButtonAfterTheLastMessage) {
    start_lesson(3, 0);
    set8(S + select_rec::lesson, 0x85);
    set16(S + delay, 8);
    set16(ram_play_inputs, 0xFFFF);
    EXPECT_FALSE(step());
    EXPECT_EQ(ram16(ram_play_inputs), 0xBFCF);
    EXPECT_EQ(ram16(ram_play_inputs + 2), 0xBFCF);
    ASSERT_GE(sprites.size(), 3u);
    EXPECT_EQ(sprites[0].code, 0x0FD2);
    EXPECT_EQ(sprites[1].code, 0x0FD6);
    EXPECT_EQ(sprites[2].code, 0x0FDA);
    EXPECT_EQ(sprites[0].b, static_cast<uint16_t>(0xB400 + scroll_in_end));
    // The final count: 7 more steps, then the lesson ends and the scroll-out begins.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(step());
    EXPECT_EQ(ram8(S + scroll_flags) & 0x04, 0);
    EXPECT_FALSE(step()) << "sound_stop_effects leaves the carry clear";
    EXPECT_EQ(ram8(S + scroll_flags) & 0x04, 0x04);
    EXPECT_EQ(ram16(S + speed), scroll_out_speed);
}

// The typewriter: 26 characters a line on four lines, the fifth line's
// first character drops the oldest line, the message's end pauses with no
// text and the next message starts with its first character shown.
TEST_F(SelectDemo, TypewriterWrapsScrollsAndPauses) {
    constexpr uint32_t kText = 0x0E0000;
    rom_long(0x043D7E, kText);
    rom_long(0x043D82, kText + 0x400);
    for (uint32_t i = 0; i < 110; ++i) {
        rom_word(kText + 4 * i, 0);  // no delay: one more character each step
        rom_word(kText + 4 * i + 2, static_cast<uint16_t>(0x100 + i));
    }
    rom_words(kText + 4 * 110, {5, 0x8000, 1});
    rom_words(kText + 0x400 + 104, {0, 0x0201, 0, 0x0202});
    start_lesson(0, 0);
    set16(S + delay, 0);
    auto text = [&] {
        std::vector<Sprite> t;
        for (const Sprite& s : sprites)
            if (s.attr == 0x0130 && s.size == 0x0101) t.push_back(s);
        return t;
    };
    for (int i = 1; i <= 104; ++i) {
        sprites.clear();
        EXPECT_FALSE(step());
        ASSERT_EQ(text().size(), static_cast<size_t>(i));
    }
    std::vector<Sprite> t = text();
    EXPECT_EQ(t[25], (Sprite{0x1400, 0x3600, 0x0130, 0x0119, 0x0101}));
    EXPECT_EQ(t[26], (Sprite{0x1000, 0x0400, 0x0130, 0x011A, 0x0101}));
    EXPECT_EQ(t[102], (Sprite{0x0800, 0x3400, 0x0130, 0x0166, 0x0101}));
    EXPECT_EQ(t[103], (Sprite{0x0800, 0x3600, 0x0130, 0x0167, 0x0101}));
    EXPECT_EQ(ram16(S + shown), 78) << "the 105th character drops a line";
    EXPECT_EQ(ram16(S + first_shown), 104);
    sprites.clear();
    EXPECT_FALSE(step());
    t = text();
    ASSERT_EQ(t.size(), 79u);
    EXPECT_EQ(t[0], (Sprite{0x1400, 0x0400, 0x0130, 0x011A, 0x0101}));
    EXPECT_EQ(t[78], (Sprite{0x0800, 0x0400, 0x0130, 0x0168, 0x0101}));
    // On to the end entry: its step word 1 moves to button 2 and pauses.
    while (ram16(S + message) == 0) EXPECT_FALSE(step());
    EXPECT_EQ(ram16(S + demo_step), 1);
    EXPECT_EQ(ram8(S + select_rec::lesson) & 0x06, 0x06);
    EXPECT_EQ(ram16(S + shown), 0);
    EXPECT_EQ(ram16(S + delay), 5);
    for (int i = 0; i < 5; ++i) {
        sprites.clear();
        EXPECT_FALSE(step());
        EXPECT_TRUE(text().empty()) << "no text in the pause";
    }
    sprites.clear();
    EXPECT_FALSE(step());
    t = text();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].code, 0x0201) << "the second message, from the old byte offset";
}

// The demonstration from the launch: the scroll-in by the speed table to
// exactly 0x5E00, the layout and both tasks at 0x2000, and a skip by a
// held button that turns the rest into the fixed-speed scroll-out.
TEST_F(SelectDemo, ScrollInStartsTheTasksAndAHeldButtonSkips) {
    for (bool skip : {false, true}) {
        fresh_machine();
        set8(kMode + 8, 1);
        set8(S + taking_p1, 1);
        set8(S + taking_p2, 1);
        set16(S + cursor_p1, 1);
        set16(S + cursor_p2, 2);
        set8(S + confirmed_p1, 1);
        set8(S + confirmed_p2, 1);
        set16(S + launch, 1);
        set16(ram_inputs1, skip ? 0x0010 : 0);
        set32(0x600BCC, 0x12345678);
        set32(0x70004C, 0x12345678);
        std::vector<uint16_t> distances;
        int steps = 0;
        while (!step() && ++steps < 2000) distances.push_back(ram16(S + scroll_1));
        ASSERT_LT(steps, 2000);
        EXPECT_EQ(ram16(task::record(slot_player1)), 0x8002);
        EXPECT_EQ(ram32(task::record(slot_player2) + 4), 1u);
        EXPECT_EQ(ram32(0x6004CC), 0xDD002450u) << "player 1's ship in the layout";
        EXPECT_EQ(ram32(0x700A44), 0xDD001A50u) << "player 2's ship";
        EXPECT_EQ(ram32(0x600BCC), 0u) << "cleared by the scroll-out";
        EXPECT_EQ(ram32(0x70004C), 0u);
        if (!skip) {
            const std::vector<uint16_t> in = {0x0000, 0x0200, 0x0600, 0x0C00, 0x1400, 0x1C00, 0x2400, 0x2C00,
                                              0x3400, 0x3C00, 0x4400, 0x4C00, 0x5400, 0x5C00, 0x5E00};
            EXPECT_EQ(std::vector<uint16_t>(distances.begin(), distances.begin() + 15), in);
            EXPECT_EQ(distances[15], 0x5E00) << "the lesson does not scroll";
        } else {
            // From the second step of the scroll-in on, 0x0600 a step.
            EXPECT_EQ(distances[2], 0x0800);
            EXPECT_EQ(distances[3], 0x0E00);
            EXPECT_EQ(distances[6], 0x2000);
            EXPECT_EQ(distances[17], 0x5E00);
            EXPECT_EQ(distances[18], 0x6400) << "straight on into the scroll-out";
            // The launch, 17 scroll-in and 10 scroll-out steps, 31 counted
            // ones; the 32nd returns the carry.
            EXPECT_EQ(steps, 1 + 17 + 10 + end_steps - 1);
        }
        EXPECT_EQ(ram16(ram_layer1_step_b), scroll_out_end);
        EXPECT_EQ(ram16(ram_layer2_step_b), static_cast<uint16_t>(-scroll_out_end));
    }
}

}  // namespace
