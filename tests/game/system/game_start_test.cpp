// Starting a game: the press-start screen takes 1 or 2 credits 17 frames
// after the press, for either player or both at once; player select lets
// the other player join at the price; the start creates the tasks with the
// lives, scores and stage order.
#include "game/system/game_start.routines.h"
#include "game/system/stage_records.h"
#include "game/system/system_records.h"
#include "tests/game/system/system_fixture.h"

namespace {

using namespace game;

// The record of the mode task. Its word at +2 is the step within a mode, and +10 holds the select
// bits.
constexpr uint32_t kMode = ram_mode_task;

// Calls the mode handlers directly, one call standing for one frame, and collects the sound
// requests they make.
class GameStart : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        // The live bit with slot number 59, as the running mode task would have it.
        set16(kMode, 0x803B);
        stand_in(0x065446, [this] {  // sound_request
            sounds.push_back(m68k_regs.d[0]);
            k68::rts();
        });
    }
    // The handlers find their task record through A5, so it has to be set again before every call.
    bool handler(GameRoutine r) {
        m68k_regs.a[5] = kMode;
        return run_routine(r);
    }
    std::vector<uint32_t> sounds;
};

// Follows one press from the screen's setup call through the 17 frames until the credits are
// taken.
TEST_F(GameStart, PressStartTakesThePrice) {
    struct Case {
        const char* what;
        uint16_t start_bits;
        uint8_t settings;
        uint16_t want_flags, want_credits;
    };
    const Case cases[] = {
        {"player 1", 0x0001, 0x00, 0x00E0, 2},
        {"player 2", 0x0008, 0x00, 0x00D0, 2},
        {"both in one frame: player 2 alone", 0x0009, 0x00, 0x00D0, 2},
        {"two credits a game", 0x0001, 0x01, 0x00E0, 1},
    };
    for (const Case& c : cases) {
        fresh_machine();
        sounds.clear();
        set16(ram_credits, 3);
        set8(ram_settings_a_low, c.settings);
        // The first call sets the screen up and moves the step word to 1. The press is given to
        // the second call.
        ASSERT_TRUE(handler(&game::mode_press_start)) << c.what;
        EXPECT_EQ(ram16(kMode + 2), 1);
        set16(ram_edge_inputs, 0x1234);
        set16(ram_edge_inputs + 2, 0x5678);
        set16(ram_coin_bits, c.start_bits);
        ASSERT_TRUE(handler(&game::mode_press_start));
        EXPECT_EQ(sounds, (std::vector<uint32_t>{0x0402070D})) << c.what;
        EXPECT_EQ(ram16(ram_overlay_on), c.start_bits == 1 ? 0x1000 : 0x5000) << c.what;
        set16(ram_coin_bits, 0);  // the start bits come from the press, not from now
        // Together with the call after the loop this makes 17 frames. Through the sixteenth the 3
        // credits stay untouched, and the seventeenth takes one, or two with settings bit 0.
        for (int f = 0; f < 16; ++f) ASSERT_TRUE(handler(&game::mode_press_start));
        EXPECT_EQ(ram16(ram_credits), 3) << c.what << ": 16 frames later nothing yet";
        ASSERT_TRUE(handler(&game::mode_press_start));
        EXPECT_EQ(ram16(ram_credits), c.want_credits) << c.what;
        EXPECT_EQ(ram16(ram_credits_prev), c.want_credits);
        EXPECT_EQ(ram16(ram_play_flags), c.want_flags) << c.what;
        EXPECT_EQ(ram16(ram_game_mode), 11);
        // Both top bits set mean that coins are accepted.
        EXPECT_EQ(ram16(ram_out_latch) & 0xC000, 0xC000);
        // 0x37 is slot 55, the draw task, with the live bit set.
        EXPECT_EQ(ram16(task::record(slot_draw)), 0x8037);
        EXPECT_EQ(ram16(ram_palette_ranges), 0x01FF);
    }
}

// On the select screen the absent player joins with a start press when
// the credits reach the price (1, or 2 with settings bit 0).
TEST_F(GameStart, SecondPlayerJoinsOnTheSelectScreen) {
    struct Case {
        uint16_t flags, credits, start_bits;
        uint8_t settings;
        bool joins;
        uint16_t left;
    };
    // In the flags 0x00E0 is player 1 alone, 0x00D0 player 2 alone and 0x0080 both. A press counts
    // only for the absent player: with 0x00E0 the bit 0x0008 joins, while 0x0001 costs nothing.
    // With both in the game, pressing both starts leaves the 5 credits alone.
    const Case cases[] = {
        {0x00E0, 1, 0x0008, 0, true, 0},  {0x00E0, 1, 0x0001, 0, false, 1}, {0x00D0, 2, 0x0001, 1, true, 0},
        {0x00D0, 1, 0x0001, 1, false, 1}, {0x0080, 5, 0x0009, 0, false, 5},
    };
    for (const Case& c : cases) {
        fresh_machine();
        sounds.clear();
        // A clear carry reports that the selection goes on, so the handler stays on this screen
        // and the join is all that changes.
        stand_in(0x0425D4, [] {  // select_screen: not done
            m68k_regs.c = 0;
            k68::rts();
        });
        set16(ram_play_flags, c.flags);
        set16(ram_credits, c.credits);
        set16(ram_coin_bits, c.start_bits);
        set8(ram_settings_a_low, c.settings);
        ASSERT_TRUE(handler(&game::mode_player_select));
        EXPECT_EQ(ram16(ram_play_flags), c.joins ? 0x0080 : c.flags) << c.flags << " " << c.start_bits;
        EXPECT_EQ(ram16(ram_credits), c.left);
        EXPECT_EQ(sounds.size(), c.joins ? 1u : 0u);
    }
}

TEST_F(GameStart, SelectionCompleteStartsTheGame) {
    struct Case {
        uint16_t flags, select_bits;
        uint16_t mode;
        bool p1, p2;
        uint32_t order_offset;
    };
    // Select bit 0x0020 keeps the stage order at its start. The other two cases take the order 10
    // bytes further on.
    const Case cases[] = {
        {0x0080, 0x0020, 0, true, true, 0},    // both, kept order
        {0x00E0, 0x0001, 7, true, false, 10},  // player 1, the other order
        {0x00D0, 0x0040, 6, false, true, 10},
    };
    for (const Case& c : cases) {
        fresh_machine();
        sounds.clear();
        // A set carry reports the selection as complete, which makes the handler start the game in
        // this same call.
        stand_in(0x0425D4, [] {
            m68k_regs.c = 1;
            k68::rts();
        });
        set16(ram_play_flags, c.flags);
        set16(kMode + 10, c.select_bits);
        // The two choices differ, so the stage id below tells whose choice was used.
        set16(game::ram_player_choice, 1);
        set16(game::ram_player_choice + 2, 2);
        // Bits 4 and 5 pick the lives and the low digit the difficulty. Both are 1 here, so the
        // word tables are read at +2 and the pointer table at +4.
        set16(ram_settings_lives, 0x0011);  // the second lives word, difficulty 1
        ASSERT_TRUE(handler(&game::mode_player_select));
        EXPECT_EQ(ram16(ram_game_mode), c.mode);
        EXPECT_EQ(ram16(kMode), c.mode == 0 ? 0 : 0x803B) << "a two-player game ends the mode task";
        EXPECT_EQ(ram16(task::record(slot_player1)) != 0, c.p1);
        EXPECT_EQ(ram16(task::record(slot_player2)) != 0, c.p2);
        if (c.p2) {
            EXPECT_EQ(ram32(task::record(slot_player2) + 4), 1u);
        }
        // In a two-player game the choice of player 1 decides; player 2's counts when playing
        // alone.
        EXPECT_EQ(ram16(ram_stage_id), c.p1 ? 1 : 2);
        // The table holds one 4-byte pointer per stage id, and the case's offset is added to the
        // pointer read from it.
        const uint32_t order = fixture::get32(m, rom_stage_orders + 4 * ram16(ram_stage_id));
        EXPECT_EQ(ram32(ram_stage_order_ptr), order + c.order_offset);
        const uint16_t lives = fixture::get16(m, rom_lives + 2);
        // A player who isn't taking part gets 0 lives.
        EXPECT_EQ(ram16(ram_lives_p1), c.p1 ? lives : 0);
        EXPECT_EQ(ram16(ram_lives_p2), c.p2 ? lives : 0);
        EXPECT_EQ(ram16(0x102538), lives);
        EXPECT_EQ(ram16(ram_score_tag), 40);
        EXPECT_EQ(ram16(game::ram_bullet_speed_add), fixture::get16(m, rom_bullet_speeds + 2));
        EXPECT_EQ(ram32(ram_difficulty_base_ptr), fixture::get32(m, rom_difficulty_bases + 4));
        EXPECT_EQ(ram16(task::record(slot_stage)), 0x8001);
        EXPECT_EQ(ram16(task::record(slot_draw)), 0x8037);
        EXPECT_EQ(ram16(ram_spawn_hold), 0x0100);
    }
}

TEST_F(GameStart, LivesBySettings) {
    for (uint16_t setting = 0; setting < 4; ++setting) {
        // Every bit outside the two-bit field is set, to show that the routine masks them off.
        // Setting 2 gives 0xFF2F and must read the word at rom_lives + 4.
        set16(ram_settings_lives, static_cast<uint16_t>(setting << 4 | 0xFF0F));
        ASSERT_TRUE(run_routine(&game::lives_from_settings));
        EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, fixture::get16(m, rom_lives + 2 * setting));
    }
}

}  // namespace
