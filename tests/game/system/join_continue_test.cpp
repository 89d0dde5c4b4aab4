// Joins and continues: the price of a join or continue, the payment with
// the start button for both players, the per-player continue digits with
// their presses and expiry, the choice that brings the player back, the
// common countdown of mode 8 with its sounds and skips, game over, and a
// result into the ranking.
#include "game/system/join_continue.routines.h"
#include "game/system/stage_records.h"
#include "game/system/system_records.h"
#include "tests/game/system/system_fixture.h"

namespace {

using namespace game;

constexpr uint32_t kMode = ram_mode_task;

class JoinContinue : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        set16(kMode, 0x803B);
        stand_in(0x065446, [this] {  // sound_request
            sounds.push_back(m68k_regs.d[0]);
            k68::rts();
        });
    }
    bool run(GameRoutine r) {
        m68k_regs.a[5] = kMode;
        return run_routine(r);
    }
    std::vector<uint32_t> sounds;
};

// The price: 1, and with settings bit 0 two for a first join, one for a
// continue (also in mode 8), two always with continues disabled.
TEST_F(JoinContinue, PriceAndPaymentOfBothPlayers) {
    struct Case {
        int player;
        uint8_t settings, continues, play_high;
        uint16_t mode, credits;
        bool pays;
        uint16_t left;
    };
    const Case cases[] = {
        {0, 0, 0x00, 0x00, 7, 1, true, 0}, {0, 1, 0x00, 0x00, 7, 1, false, 1}, {0, 1, 0x00, 0x01, 7, 1, true, 0},
        {0, 1, 0x00, 0x00, 8, 1, true, 0}, {0, 1, 0x80, 0x01, 8, 1, false, 1}, {0, 1, 0x80, 0x01, 8, 2, true, 0},
        {1, 0, 0x00, 0x00, 6, 1, true, 0}, {1, 1, 0x00, 0x02, 6, 1, true, 0},  {1, 1, 0x00, 0x01, 6, 1, false, 1},
    };
    for (const Case& c : cases) {
        fresh_machine();
        sounds.clear();
        set8(ram_settings_a_low, c.settings);
        set8(ram_continues_flags, c.continues);
        set16(ram_play_flags, static_cast<uint16_t>(c.play_high << 8 | (c.player == 0 ? 0x10 : 0x20)));
        set16(ram_game_mode, c.mode);
        set16(ram_credits, c.credits);
        set16(ram_coin_bits, 0x0900);  // both starts held
        set16(ram_score_tag + 4 * c.player, 0x31);
        set32(ram_scores + 4 * c.player, 0x00123456);
        set32(kMode + 22, 0x05200100);
        m68k_regs.d[6] = c.player == 0 ? 0x0100 : 0x0800;
        m68k_regs.d[7] = c.player == 0 ? 0x0EEF : 0x0DDF;
        ASSERT_TRUE(run(&game::join_start_check));
        SCOPED_TRACE(testing::Message() << "player " << c.player + 1 << " mode " << c.mode << " credits " << c.credits);
        EXPECT_EQ(ram16(ram_credits), c.left);
        if (!c.pays) {
            EXPECT_TRUE(sounds.empty());
            continue;
        }
        EXPECT_EQ(sounds, (std::vector<uint32_t>{0x0402070D}));
        EXPECT_EQ(ram8(ram_play_flags), (c.play_high & (c.player == 0 ? 0xFE : 0xFD)) | (c.player == 0 ? 4 : 8));
        EXPECT_EQ(ram8(ram_play_flags_low), 0x80) << "not-in-play bit cleared, both in: bit 6 cleared";
        EXPECT_EQ(ram32(ram_scores + 4 * c.player), 0u);
        EXPECT_EQ(ram16(ram_score_tag + 4 * c.player), 0x31) << "at most 0x31";
        EXPECT_EQ(ram32(kMode + 22), 0u) << "both continue displays restart";
        EXPECT_EQ(ram16(ram_out_latch) & 0xC000, 0xC000);
    }
}

// Player 1's continue digits: 120 frames each at full size, then shrunk
// and grown back with the next; a button press moves to the next digit at
// once; after the last the display shrinks and the offer expires.
TEST_F(JoinContinue, ContinueDigitsAndExpiry) {
    set16(ram_play_flags, 0x0110);  // player 1 pending, not in play
    set16(ram_game_mode, 6);
    set16(task::record(slot_player2), 0x8003);
    set32(ram_scores, 0x00001000);
    stand_in(0x052930, [] { k68::rts(); });  // sprite_put_regs_zoom_keep
    std::vector<uint16_t> digits;
    std::vector<int> changes;
    int frames = 0;
    for (; frames < 2000 && (ram8(ram_play_flags) & 1); ++frames) {
        set8(ram_inputs1 + 1, frames == 5 ? 0x10 : 0);  // a press shows the next digit at once
        ASSERT_TRUE(run(&game::join_continue_p1));
        const uint16_t k = ram16(kMode + 26);
        if (digits.empty() || digits.back() != k) {
            digits.push_back(k);
            changes.push_back(frames);
        }
    }
    std::vector<uint16_t> want;
    for (uint16_t k = 0x055E; k >= 0x0555; --k) want.push_back(k);
    EXPECT_EQ(digits, want);
    EXPECT_EQ(ram32(ram_scores), 0u) << "expired";
    EXPECT_EQ(ram16(kMode + 22), 0);
    // After the press, each digit grows back in 15 frames, is counted for
    // 120 at full size, the last of them the first of 15 shrinking frames,
    // at whose end the next digit comes: a change every 149 frames. After
    // the last digit's 120 the display shrinks away in 17 frames.
    EXPECT_EQ(changes[1], 5);
    EXPECT_EQ(changes[2] - changes[1], 134) << "no growing back after a press";
    for (size_t i = 3; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], 149) << i;
    EXPECT_EQ(frames - changes.back(), 15 + 120 + 17);
}

// The ship choice after a payment: player 1 again, with fresh lives; with
// player 2 in play the mode task ends, alone the frozen stage resumes.
TEST_F(JoinContinue, ChoiceBringsThePlayerBack) {
    for (bool other_in : {true, false}) {
        fresh_machine();
        sounds.clear();
        stand_in(0x0443D8, [] {  // select_choice_p1: made
            m68k_regs.c = 1;
            k68::rts();
        });
        set16(ram_play_flags, other_in ? 0x0400 : 0x0420);
        set16(ram_game_mode, 8);
        set16(game::ram_player_choice, 2);
        set16(task::record(slot_stage), 0xC001);
        set16(ram_freeze, 1);
        ASSERT_TRUE(run(&game::join_continue_p1));
        EXPECT_EQ(ram16(task::record(slot_player1)), 0x8002);
        EXPECT_EQ(ram32(task::record(slot_player1) + 4), 2u << 16);
        EXPECT_EQ(ram16(ram_lives_p1), fixture::get16(m, rom_lives));
        EXPECT_EQ(ram16(ram_freeze), 0);
        if (other_in) {
            EXPECT_EQ(ram16(ram_game_mode), 0);
            EXPECT_EQ(ram16(kMode), 0);
            EXPECT_EQ(ram16(task::record(slot_stage)), 0xC001);
        } else {
            EXPECT_EQ(ram16(ram_game_mode), 7);
            EXPECT_EQ(ram16(ram_play_flags), 0x0220) << "player 2's continue pending";
            EXPECT_EQ(ram16(task::record(slot_stage)), 0x8001) << "the stage group resumed";
        }
    }
}

// Mode 8: the start sound, a step sound at each new digit, button 1 skips
// 120 frames after the first 240, a credit change restarts, and 1200
// frames end the game.
TEST_F(JoinContinue, CommonCountdown) {
    std::vector<int> step_frames;
    bool over = false;
    stand_in(0x001E28, [&over] {  // game_over_sequence
        over = true;
        k68::rts();
    });
    int last = 0;
    for (int f = 0; f < 1300 && !over; ++f) {
        last = f;
        sounds.clear();
        set8(ram_inputs1 + 1, f == 300 || f == 400 ? 0x10 : 0);  // button 1
        if (f == 100) set16(ram_credits, 1);
        ASSERT_TRUE(run(&game::continue_countdown));
        for (uint32_t s : sounds) {
            if (s == 0x01000652) step_frames.push_back(-f);
            if (s == 0x0800040E) step_frames.push_back(f);
        }
    }
    EXPECT_TRUE(over);
    EXPECT_EQ(last, 1179);
    // The start sound and a step sound at frame 0; the credit change at 100
    // sets T back to 0 (its step sound); a step at each digit (T = 0 mod
    // 120); the press at 300 (T = 200) skips nothing, the one at 400 skips
    // 120 frames with its sound; T reaches 1200 at frame 1179.
    const std::vector<int> want = {0, 0, 100, 220, 340, 400, 460, 580, 700, 820, 940, 1060};
    EXPECT_EQ(step_frames, want);
}

TEST_F(JoinContinue, GameOverEndsTheModeTaskAndRequestsNameEntries) {
    stand_in(0x001E28, [] { k68::rts(); });  // game_over_sequence
    set16(0x102524, 1);
    set16(ram_game_active, 1);
    set8(ram_game_flags, 0x04);  // stage clear picture show: no clear of the play
    ASSERT_TRUE(run(&game::game_over));
    EXPECT_EQ(ram16(kMode), 0);
    EXPECT_EQ(ram8(ram_play_flags_low), 0x02);
    EXPECT_EQ(ram16(ram_game_active), 0);
}

TEST_F(JoinContinue, ResultIntoTheRanking) {
    struct Case {
        bool placed;
        uint32_t score, threshold, want_threshold;
    };
    const Case cases[] = {{true, 0x00500000, 0x00100000, 0x00500000},
                          {true, 0x00500000, 0x00900000, 0x00900000},
                          {false, 0x00500000, 0x00100000, 0x00100000}};
    for (const Case& c : cases) {
        fresh_machine();
        const bool placed = c.placed;
        stand_in(0x041BEA, [placed] {  // ranking_insert
            if (placed) fixture::set32(current_machine, ram_player2 + 32, 0x1023C0);
            m68k_regs.c = placed ? 0 : 1;
            k68::rts();
        });
        set32(ram_scores + 4, c.score);
        set32(ram_result_threshold + 4, c.threshold);
        set16(game::ram_player_choice + 2, 1);
        set16(ram_score_tag + 4, 0x2A);
        set16(ram_stage_number, 5);
        set16(0x102568, 7);
        fill_registers();
        const fixture::Regs before = snapshot();
        ASSERT_TRUE(run_routine(&game::ranking_enter_p2));
        expect_kept(before);
        EXPECT_EQ(ram_words(ram_player2 + 52, 5), (std::vector<uint16_t>{8, 0xAE02 + 10 - 1, 4, 0, 0x8A}));
        EXPECT_EQ(ram16(0x1023C0), placed ? 0x00FE : 0);
        EXPECT_EQ(ram32(ram_result_threshold + 4), c.want_threshold);
    }
}

}  // namespace
