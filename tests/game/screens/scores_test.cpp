// The score task: its boot frame, the commits of both players with the
// extends, the saturation and the top score, the digit records, the
// attract gate and the order of the name entries.
#include <vector>

#include "game/screens/score_records.h"
#include "game/screens/scores.routines.h"
#include "runtime/kit.h"
#include "synthetic/ranking_tables.h"
#include "tests/support/fixture.h"

namespace {

using namespace game;
using fixture::Reg;
using fixture::Regs;
using enum fixture::Reg;

// Addresses of routines that the tests replace with recorders, so what the task calls can be
// checked without running the real code.
constexpr uint32_t kSoundRequest = 0x065446;
constexpr uint32_t kNameEntryP1 = 0x0416DE, kNameEntryP2 = 0x041770;
// The task finds its own slot through a5. Byte 3 of the slot holds its step: 0 makes the next run
// the boot frame, which leaves it at 1.
constexpr uint32_t kSlot0 = 0x100002;

// Fixture that puts the machine into the state of a running task: ranking tables in ROM, mode 6,
// step 1 and distinct player tags. A test then sets a player's fields, runs one frame and reads
// RAM back. Scores, awards and thresholds are packed BCD in a long, so 0x00049990 means 49990
// points.
class ScoreTask : public fixture::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        synthetic::write_ranking(rom_image());
        // Tests compare this list whole, so a request left over from an earlier set-up would make
        // them fail.
        sounds.clear();
        // The recorder takes the request from d0 and ends with rts, so that the task continues
        // after its call.
        stand_in(kSoundRequest, [this] {
            sounds.push_back(m68k_regs.d[0]);
            k68::rts();
        });
        set16(ram_game_mode, 6);
        set8(kSlot0 + 3, 0x01);  // past the boot frame
        // The two tags differ so that a test can tell whose tag reached the top score or d7.
        set16(ram_score_tag, 0x0041);
        set16(ram_score_tag_p2, 0x0042);
    }
    // One frame of the task.
    void run_task() {
        m68k_regs.a[5] = kSlot0;
        // A failed ASSERT leaves only this helper; the calling test still goes on to its own
        // checks.
        ASSERT_TRUE(run_routine(&game::score_ranking_task));
    }
    // A player's state before the frame: score, award, next extend and index,
    // lives and second count.
    void set_player(int p, uint32_t score, uint32_t acc, uint32_t extend, uint16_t index, uint16_t lives,
                    uint16_t stock2) {
        set32(p == 0 ? ram_scores : ram_score_p2, score);
        set32(p == 0 ? ram_score_acc : ram_score_acc_p2, acc);
        set32(p == 0 ? ram_extend_p1 : ram_extend_p2, extend);
        set16(p == 0 ? ram_extend_index_p1 : ram_extend_index_p2, index);
        set16(p == 0 ? ram_lives_p1 : ram_lives_p2, lives);
        // The second count is the word 4 bytes above the player's lives.
        set16((p == 0 ? ram_lives_p1 : ram_lives_p2) + 4, stock2);
    }
    uint32_t score_of(int p) const { return ram32(p == 0 ? ram_scores : ram_score_p2); }
    uint16_t lives_of(int p) const { return ram16(p == 0 ? ram_lives_p1 : ram_lives_p2); }
    uint16_t stock2_of(int p) const { return ram16((p == 0 ? ram_lives_p1 : ram_lives_p2) + 4); }
    uint32_t extend_of(int p) const { return ram32(p == 0 ? ram_extend_p1 : ram_extend_p2); }
    uint16_t index_of(int p) const { return ram16(p == 0 ? ram_extend_index_p1 : ram_extend_index_p2); }
    // The codes of a line's four records (0 for a blank one, whose attribute
    // must then be 0 too).
    std::vector<uint16_t> line_codes(uint32_t first) {
        std::vector<uint16_t> codes;
        for (uint32_t k = 0; k < 4; ++k) {
            // A record is 8 bytes: attribute, code, then a position long that is not looked at
            // here. Four records make a line of 32 bytes.
            const uint32_t r = first + 8 * k;
            const uint16_t attr = ram16(r), code = ram16(r + 2);
            EXPECT_TRUE(attr == 0x0130 || (attr == 0 && code == 0)) << std::hex << r;
            codes.push_back(code);
        }
        return codes;
    }
    std::vector<uint32_t> sounds;
};

TEST_F(ScoreTask, BootFrameSetsUpTheLinesTheDefaultRankingAndTheJoinTimers) {
    // Undoes the step written by SetUp, so this run takes the boot path.
    set8(kSlot0 + 3, 0);
    set32(ram_scores, 0x00001234);
    set32(ram_score_acc, 0x00000500);
    // Covers 96 bytes, the three lines of four records each. The pattern is not zero, so a record
    // that is left unwritten shows up.
    set_fill(ram_score_digits, ram_score_digits + 96, 0x77);
    run_task();
    EXPECT_EQ(ram8(kSlot0 + 3), 0x01);
    // Three groups of four, one for each line: 0x0400 between neighbours and 0x1400 between the
    // starts of the lines.
    const uint16_t b[12] = {0x0100, 0x0500, 0x0900, 0x0D00, 0x1500, 0x1900,
                            0x1D00, 0x2100, 0x2900, 0x2D00, 0x3100, 0x3500};
    for (uint32_t k = 0; k < 12; ++k) {
        const uint32_t r = ram_score_digits + 8 * k;
        // Attribute and code together are 0, which is a blank record.
        EXPECT_EQ(ram32(r), 0u) << k;
        EXPECT_EQ(ram16(r + 4), 0x4B00) << k;
        EXPECT_EQ(ram16(r + 6), b[k]) << k;
    }
    for (uint32_t r = 0; r < 5; ++r) {
        EXPECT_EQ(ram32(ram_ranking_scores + 4 * r), synthetic::kRankingDefaultScores[r]) << r;
        EXPECT_EQ(ram16(ram_ranking_names + 6 * r), ram16(0x042596 + 6 * r)) << r;
        EXPECT_EQ(ram16(ram_ranking_names + 6 * r + 4), ram16(0x042596 + 6 * r + 4)) << r;
        EXPECT_EQ(ram16(ram_ranking_ships + 2 * r), ram16(0x0425B4 + 2 * r)) << r;
        EXPECT_EQ(ram16(ram_ranking_stages + 2 * r), ram16(0x0425C0 + 2 * r)) << r;
        // The tags count up with the rank, from 0x0088 for the first entry to 0x008C for the
        // fifth.
        EXPECT_EQ(ram16(ram_ranking_tags + 2 * r), 0x0088 + r) << r;
    }
    // The top score starts as the best default entry, so the ranking has to be filled in as well
    // for the two to agree.
    EXPECT_EQ(ram32(ram_score_top), synthetic::kRankingDefaultScores[0]);
    EXPECT_EQ(ram16(ram_score_tag_top), 0x0028);
    EXPECT_EQ(ram32(ram_scores), 0u);
    EXPECT_EQ(ram32(ram_score_p2), 0u);
    EXPECT_EQ(ram_words(ram_join_timers, 4), (std::vector<uint16_t>{0x0001, 0x04B4, 0x0001, 0x04E4}));
    EXPECT_EQ(ram32(ram_score_acc), 0x00000500u) << "nothing is committed on the boot frame";
}

// Runs one commit for each case from a fresh machine, first for player 1 and then for player 2,
// with the same numbers expected from both.
TEST_F(ScoreTask, CommitsEachPlayerAndGrantsExtendsAtTheirThresholds) {
    struct Case {
        const char* what;
        uint32_t score, acc, extend;
        uint16_t index, lives, stock2;
        uint32_t want_score, want_extend;
        uint16_t want_index, want_lives, want_stock2;
    };
    // The index is a byte offset into the table of steps. From index 0 the step is 0x00100000, so
    // 0x00050000 becomes 0x00150000 and the index 12; at 12 it stays and adds 0x00300000 each
    // time. The second count rises only in the cases where it equals the lives. Threshold
    // 0x0000FFFF grants nothing even at 0x09290000. A sum past eight digits stops at 0x99999999
    // and skips the extend.
    const Case cases[] = {
        {"below the threshold", 0x00049000, 0x00000990, 0x00050000, 0, 3, 3, 0x00049990, 0x00050000, 0, 3, 3},
        {"reaching it exactly", 0x00049000, 0x00001000, 0x00050000, 0, 3, 3, 0x00050000, 0x00150000, 12, 4, 4},
        {"lives above the second count", 0x00049000, 0x00001000, 0x00050000, 0, 3, 1, 0x00050000, 0x00150000, 12, 4, 1},
        {"two thresholds passed: one extend", 0x00049000, 0x00200000, 0x00050000, 0, 2, 2, 0x00249000, 0x00150000, 12,
         3, 3},
        {"the repeating last entry", 0x00290000, 0x00010000, 0x00300000, 12, 5, 0, 0x00300000, 0x00600000, 12, 6, 0},
        {"no further extend", 0x00290000, 0x09000000, 0x0000FFFF, 8, 5, 5, 0x09290000, 0x0000FFFF, 8, 5, 5},
        {"saturated: no extend test", 0x99999990, 0x00000020, 0x00050000, 0, 3, 3, 0x99999999, 0x00050000, 0, 3, 3},
    };
    for (int p = 0; p < 2; ++p) {
        for (const Case& c : cases) {
            fresh_machine();
            set_player(p, c.score, c.acc, c.extend, c.index, c.lives, c.stock2);
            run_task();
            SCOPED_TRACE(testing::Message() << c.what << ", player " << p + 1);
            EXPECT_EQ(score_of(p), c.want_score);
            EXPECT_EQ(ram32(p == 0 ? ram_score_acc : ram_score_acc_p2), 0u);
            EXPECT_EQ(extend_of(p), c.want_extend);
            EXPECT_EQ(index_of(p), c.want_index);
            EXPECT_EQ(lives_of(p), c.want_lives);
            EXPECT_EQ(stock2_of(p), c.want_stock2);
            // In these cases an extend always adds a life, so a change in lives tells whether one
            // sound request is due.
            const bool extended = c.want_lives != c.lives;
            EXPECT_EQ(sounds, extended ? std::vector<uint32_t>{0x0400042C} : std::vector<uint32_t>{});
            EXPECT_EQ(score_of(1 - p), 0u) << "the other player is untouched";
        }
    }
}

// The score already lies above the next extend and above the top score, so either test would leave
// a trace if a zero award reached it.
TEST_F(ScoreTask, ZeroAwardsChangeNothingAndAwardsOfALostLifeAreDropped) {
    set_player(0, 0x00001000, 0, 0x00000500, 0, 3, 3);
    set_fill(ram_score_digits, ram_score_digits + 32, 0x55);
    set32(ram_score_top, 0);
    run_task();
    EXPECT_EQ(score_of(0), 0x00001000u);
    EXPECT_EQ(ram32(ram_score_digits), 0x55555555u) << "no display refresh";
    EXPECT_EQ(ram32(ram_score_top), 0u) << "no top-score test";
    EXPECT_EQ(lives_of(0), 3) << "no extend test";

    // The lost-a-life bits: 5 for player 1, 6 for player 2.
    for (int p = 0; p < 2; ++p) {
        fresh_machine();
        // If committed, the award would give 0x00001300 and pass the threshold 0x00001100, so
        // unchanged lives show that the extend test was skipped too.
        set_player(p, 0x00001000, 0x00000300, 0x00001100, 0, 3, 3);
        set8(ram_game_flags_low, p == 0 ? 0x20 : 0x40);
        run_task();
        EXPECT_EQ(score_of(p), 0x00001000u) << p;
        EXPECT_EQ(ram32(p == 0 ? ram_score_acc : ram_score_acc_p2), 0u) << "discarded, not kept: " << p;
        EXPECT_EQ(lives_of(p), 3) << p;
    }
}

// Kept as the game does it: the next extend score is a BCD sum whose carry
// out of the top digit is lost, so near the top it wraps to a small score
// and every later commit grants one more extend until it has caught up.
TEST_F(ScoreTask, ExtendThresholdWrapsPastTheTopScore) {
    // Offset 12 is the entry that repeats. Its leading 8 is not part of the sum: the expected
    // thresholds grow by 0x00600000.
    rom_long(rom_extend_step + 12, 0x80600000);
    set_player(0, 0x99400000, 0x00100000, 0x99500000, 12, 3, 0);
    run_task();
    EXPECT_EQ(score_of(0), 0x99500000u);
    EXPECT_EQ(extend_of(0), 0x00100000u) << "0x99500000 + 0x00600000 loses its carry";
    EXPECT_EQ(lives_of(0), 4);
    // No fresh machine here, since the wrapped threshold must carry over. The award may be small
    // but not 0, because a zero award skips the extend test.
    set32(ram_score_acc, 0x00000010);
    run_task();
    EXPECT_EQ(lives_of(0), 5) << "the wrapped threshold lies below the score";
    EXPECT_EQ(extend_of(0), 0x00700000u);
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(ScoreTask, TheTopScoreTakesOverOnlyAboveItAndIsRedrawn) {
    set32(ram_score_top, 0x00012345);
    set16(ram_score_tag_top, 0x0028);
    // The award brings the score to exactly the top score, 12345. Threshold 0x0000FFFF keeps
    // extends out of this test.
    set_player(1, 0x00012000, 0x00000345, 0x0000FFFF, 0, 3, 3);
    run_task();
    EXPECT_EQ(score_of(1), 0x00012345u);
    EXPECT_EQ(ram16(ram_score_tag_top), 0x0028) << "an equal score keeps the tag";
    EXPECT_EQ(line_codes(ram_score_digits_top), (std::vector<uint16_t>{0, 0, 0, 0})) << "the top line is not drawn";
    // 12345 splits into the pairs 00, 01, 23 and 45: a blank, 0x01FA + 1, 0x00F8 + 23 and 0x00F8 +
    // 45.
    EXPECT_EQ(line_codes(ram_score_digits_p2), (std::vector<uint16_t>{0, 0x01FB, 0x010F, 0x0125}));

    set32(ram_score_acc_p2, 0x00000001);
    run_task();
    EXPECT_EQ(ram32(ram_score_top), 0x00012346u);
    EXPECT_EQ(ram16(ram_score_tag_top), 0x0042) << "player 2's tag";
    EXPECT_EQ(line_codes(ram_score_digits_top), (std::vector<uint16_t>{0, 0x01FB, 0x010F, 0x0126}));
}

TEST_F(ScoreTask, DigitRecordsShowPairsWithoutLeadingZeros) {
    struct Case {
        uint32_t bcd;
        std::vector<uint16_t> codes;
    };
    // Each pair of digits is one code. Pairs of 00 before the first nonzero pair are blank, and a
    // score of 0 is blank throughout. If the first shown pair is below 10 it uses 0x01FA + n,
    // without a leading zero; other shown pairs use 0x00F8 + n, so 100 ends in 0x01FB, 0x00F8.
    const Case cases[] = {
        {0x00000000, {0, 0, 0, 0}},
        {0x00000007, {0, 0, 0, 0x01FA + 7}},
        {0x00000100, {0, 0, 0x01FB, 0x00F8}},
        {0x00012345, {0, 0x01FB, 0x00F8 + 23, 0x00F8 + 45}},
        {0x10000000, {0x00F8 + 10, 0x00F8, 0x00F8, 0x00F8}},
        {0x99999999, {0x015B, 0x015B, 0x015B, 0x015B}},
    };
    for (const Case& c : cases) {
        fill_registers();
        m68k_regs.d[0] = c.bcd;
        m68k_regs.a[0] = ram_score_digits_p2;
        set_fill(ram_score_digits_p2, ram_score_digits_p2 + 32, 0x33);
        // Taken after d0 and a0 are loaded, so the comparison below starts from the routine's
        // inputs.
        const Regs before = snapshot();
        ASSERT_TRUE(run_routine(&game::score_digits_draw));
        EXPECT_EQ(line_codes(ram_score_digits_p2), c.codes) << std::hex << c.bcd;
        EXPECT_EQ(ram16(ram_score_digits_p2 + 4), 0x3333) << "positions are not written";
        EXPECT_EQ(m68k_regs.a[0], ram_score_digits_p2 + 32);
        // The list names the registers that may change: a0 is in it and has just been seen to move
        // on by one line.
        expect_kept(before, {a0, d1, d2, d3, d4, d5});
    }
}

TEST_F(ScoreTask, DisplaysLoadTheLineTheScoreAndTheTag) {
    // The digits 42 stand in a different pair of each score, so a routine that reads the wrong
    // score draws a different line.
    set32(ram_scores, 0x00000042);
    set32(ram_score_p2, 0x00004200);
    set32(ram_score_top, 0x00420000);
    fill_registers();
    ASSERT_TRUE(run_routine(&game::score_display_p1));
    EXPECT_EQ(m68k_regs.d[6], 0x00000042u);
    EXPECT_EQ(m68k_regs.d[7] >> 16, 0x0041u);
    EXPECT_EQ(m68k_regs.d[7] & 0xFFFF, 0x7777u) << "the low word is kept";
    EXPECT_EQ(line_codes(ram_score_digits), (std::vector<uint16_t>{0, 0, 0, 0x00F8 + 42}));
    ASSERT_TRUE(run_routine(&game::score_display_p2));
    EXPECT_EQ(m68k_regs.d[7] >> 16, 0x0042u);
    EXPECT_EQ(line_codes(ram_score_digits_p2), (std::vector<uint16_t>{0, 0, 0x00F8 + 42, 0x00F8}));
    ASSERT_TRUE(run_routine(&game::score_display_top));
    EXPECT_EQ(line_codes(ram_score_digits_top), (std::vector<uint16_t>{0, 0x00F8 + 42, 0x00F8, 0x00F8}));
}

TEST_F(ScoreTask, AttractFlagGatesTheCommits) {
    struct Case {
        uint16_t mode;
        uint8_t game_flags_low, play_flags_low;
        bool committed;
    };
    // With bit 7 of the game flags set, only mode 5 with bit 7 of the play flags also set commits;
    // mode 2 does not, even with both bits.
    const Case cases[] = {
        {6, 0x00, 0x00, true},                           // in play
        {4, 0x00, 0x00, false},                          // mode 4 never commits
        {5, 0x80, 0x80, true},                           // the demo's own start
        {5, 0x80, 0x00, false}, {2, 0x80, 0x80, false},  // other attract screens
    };
    for (const Case& c : cases) {
        fresh_machine();
        set16(ram_game_mode, c.mode);
        set8(ram_game_flags_low, c.game_flags_low);
        set8(ram_play_flags_low, c.play_flags_low);
        set_player(0, 0, 0x00000100, 0x0000FFFF, 0, 3, 3);
        set_player(1, 0, 0x00000200, 0x0000FFFF, 0, 3, 3);
        run_task();
        EXPECT_EQ(score_of(0), c.committed ? 0x00000100u : 0u) << c.mode << " " << int{c.game_flags_low};
        EXPECT_EQ(score_of(1), c.committed ? 0x00000200u : 0u) << c.mode;
        // Unlike after a lost life, an award that is held back here stays in place.
        EXPECT_EQ(ram32(ram_score_acc), c.committed ? 0u : 0x00000100u) << "kept growing";
    }
}

// Bit 1 of the play flags requests player 1's entry and bit 2 player 2's. Recorders replace both
// entries, so the order of the calls can be compared.
TEST_F(ScoreTask, NameEntriesRunInsteadOfCommitsBetterPlayerFirst) {
    struct Case {
        uint8_t requests;
        uint32_t score1, threshold1, score2, threshold2;
        std::vector<uint32_t> order;
    };
    // Each player counts with the larger of score and threshold. In the fifth case player 1 has
    // only 1000 points but a threshold of 9000, which beats 4000. Player 1 goes first only when
    // strictly better; a tie goes to player 2.
    const Case cases[] = {
        {0x02, 0, 0, 0, 0, {kNameEntryP1}},
        {0x04, 0, 0, 0, 0, {kNameEntryP2}},
        {0x06, 0x00005000, 0, 0x00004000, 0, {kNameEntryP1, kNameEntryP2}},
        {0x06, 0x00004000, 0, 0x00004000, 0, {kNameEntryP2, kNameEntryP1}},           // a tie
        {0x06, 0x00001000, 0x00009000, 0x00004000, 0, {kNameEntryP1, kNameEntryP2}},  // by the entered best
        {0x06, 0x00005000, 0, 0x00001000, 0x00006000, {kNameEntryP2, kNameEntryP1}},
    };
    for (const Case& c : cases) {
        fresh_machine();
        std::vector<uint32_t> order;
        for (uint32_t entry : {kNameEntryP1, kNameEntryP2}) {
            // The recorder holds a reference to this pass's list, so it must run before the pass
            // ends. The address is captured by value because the loop variable changes.
            stand_in(entry, [&order, entry] {
                EXPECT_EQ(m68k_regs.a[6], ram_game_flags_low);
                order.push_back(entry);
                k68::rts();
            });
        }
        set8(ram_play_flags_low, c.requests);
        set32(ram_scores, c.score1);
        set32(ram_result_threshold, c.threshold1);
        set32(ram_score_p2, c.score2);
        set32(ram_result_threshold + 4, c.threshold2);
        set32(ram_score_acc, 0x00000100);
        run_task();
        EXPECT_EQ(order, c.order) << int{c.requests} << " " << std::hex << c.score1;
        EXPECT_EQ(ram32(ram_score_acc), 0x00000100u) << "nothing is committed while entering";
    }
    // Player 2's request is read again after player 1's entry ran.
    fresh_machine();
    std::vector<uint32_t> order;
    stand_in(kNameEntryP1, [&order] {
        order.push_back(kNameEntryP1);
        // Raises player 2's bit while player 1's entry is running. The frame began with bit 1
        // alone, so a task that had read the flags just once would miss it.
        m68k_write8(ram_play_flags_low, 0x06);
        k68::rts();
    });
    stand_in(kNameEntryP2, [&order] {
        order.push_back(kNameEntryP2);
        k68::rts();
    });
    set8(ram_play_flags_low, 0x02);
    run_task();
    EXPECT_EQ(order, (std::vector<uint32_t>{kNameEntryP1, kNameEntryP2}));
}

TEST_F(ScoreTask, ExtendThresholdsStartFromTheSettingsChoice) {
    // Only bits 2 and 3 count. 0x00F3 has both clear and many others set, so it must give the same
    // result as 0.
    for (uint16_t setting : {0x0000, 0x0004, 0x0008, 0x000C, 0x00F3}) {
        fresh_machine();
        set16(ram_settings_copy + 2, setting);
        ASSERT_TRUE(run_routine(&game::extend_threshold_init_p1));
        // The masked setting is itself the byte offset of a long in the table, 0, 4, 8 or 12, and
        // is also stored as the starting extend index.
        const uint32_t offset = setting & 0x000C;
        EXPECT_EQ(ram32(ram_extend_p1), ram32(0x042500 + offset)) << setting;
        EXPECT_EQ(ram16(ram_extend_index_p1), offset);
        EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, offset);
        ASSERT_TRUE(run_routine(&game::extend_threshold_init_p2));
        EXPECT_EQ(ram32(ram_extend_p2), ram32(0x042500 + offset));
        EXPECT_EQ(ram16(ram_extend_index_p2), offset);
    }
}

}  // namespace
