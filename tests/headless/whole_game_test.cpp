// Whole games on the synthetic set, played from reset with the test's own
// inputs (synthetic/whole_game.h): one player, then two. Each game
// plays every stage of its stage order, and each stage ends when its boss
// (the segmented enemy at the end of the spawn lists) dies and requests the
// stage clear: the full clear after the first four stages, the short one
// after the fifth, the last stage's into the ending sequence. The ending
// enters the players into the ranking, each player picks three letters in
// the name entry, and its end restarts the attract sequence. The run stays
// clean (no missing routine, no bad access, one dispatch, the stacks put),
// ends objects for want of a game routine only at the addresses the README
// lists, and is a golden run (every 16th frame end's hashes line).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/dispatch_table.h"
#include "game/library/records.h"
#include "game/screens/score_records.h"
#include "game/system/stage_records.h"
#include "runtime/dispatch.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"
#include "runtime/run_loop.h"
#include "synthetic/program.h"
#include "synthetic/segmented_enemy_tables.h"
#include "synthetic/stage_play.h"
#include "synthetic/whole_game.h"
#include "tests/headless/played_golden.h"
#include "tests/support/fixture.h"

namespace {

constexpr uint64_t kFrameLimit = 240000;  // ends the run should the game not come back to the attract sequence
constexpr uint64_t kAfterRestart = 400;   // frame ends kept after the attract sequence restarted
constexpr uint64_t kGoldenEvery = 16;
constexpr uint32_t kStageTask = game::task::record(1);
constexpr uint32_t kClearTask = game::task::record(57);
constexpr uint32_t kEndingTask = game::task::record(58);
constexpr uint32_t kEndingVariant = 20;  // ending task +20: the ship of the only player, or 3

struct Stage {
    uint16_t number, id;
};
struct Clear {
    uint16_t number;      // the stage number it cleared
    uint64_t frame_ends;  // with the task live
};

struct Watch {
    whole_game::Driver driver;
    std::vector<std::string> lines;
    std::vector<Stage> stages;
    std::vector<uint16_t> order;  // the stage ids the stage order gives, the first stage's first
    std::vector<Clear> clears;
    bool clearing = false;
    int bosses = 0;  // segmented enemies started
    bool boss_live = false;
    uint64_t ending_at = 0, ending_frame_ends = 0;
    uint16_t ending_variant = 0xFFFF;
    uint16_t ending_stage_number = 0xFFFF;
    bool ending_flag = false;     // the full-screen sequence bit while it ran
    uint64_t entry_at = 0;        // the name entry screen built
    uint32_t scores[2] = {0, 0};  // at the name entry
    uint64_t restart_at = 0;
    uint32_t a7_low = 0xFFFFFFFF, a7_high = 0;
    int32_t shadow_max = 0;
    int dispatches = 0;
};
Watch* w = nullptr;

bool task_live(const Machine* m, uint32_t task) { return (fixture::get16(m, task) & 0x8000) != 0; }

bool boss_live(const Machine* m) {
    for (uint32_t slot = 5; slot < 55; ++slot) {
        const uint32_t t = game::task::record(slot);
        if (task_live(m, t) && fixture::get8(m, t + game::task::object_type) == synthetic::kSegmentedType) return true;
    }
    return false;
}

// The addresses where the README says objects of the synthetic set vanish
// ("... vanish at 02CD40, 02FBAA, ... and 03E8D8."): the README holds the
// one list, and a run that vanishes an object anywhere else fails.
std::vector<uint32_t> readme_vanishing_addresses() {
    const char* src = std::getenv("VANTREL_SOURCE_DIR");
    std::ifstream in(std::string(src ? src : VANTREL_SOURCE_DIR_DEFAULT) + "/README.md");
    std::string text;
    for (std::istreambuf_iterator<char> c(in), end; c != end; ++c) {
        const bool space = std::isspace(static_cast<unsigned char>(*c)) != 0;
        if (!space) text += *c;
        else if (!text.empty() && text.back() != ' ') text += ' ';  // the lines run on as one
    }
    std::vector<uint32_t> out;
    const size_t from = text.find("the synthetic set the objects of these types vanish at");
    if (from == std::string::npos) return out;
    const std::string list = text.substr(from, text.find('.', from) - from);
    for (size_t k = 0; k + 6 <= list.size(); ++k) {
        const std::string word = list.substr(k, 6);
        if (word.find_first_not_of("0123456789ABCDEF") != std::string::npos) continue;
        if (k + 6 < list.size() && std::isxdigit(static_cast<unsigned char>(list[k + 6]))) continue;
        out.push_back(static_cast<uint32_t>(std::strtoul(word.c_str(), nullptr, 16)));
        k += 5;
    }
    return out;
}

uint16_t rom16(const Machine* m, uint32_t at) { return static_cast<uint16_t>(m->rom[at] << 8 | m->rom[at + 1]); }

void observe(Machine* m, uint64_t f) {
    const bool in_game = (fixture::get8(m, game::ram_game_flags_low) & 0x80) == 0;
    const uint16_t number = fixture::get16(m, game::ram_stage_number);
    if (in_game && task_live(m, kStageTask) && w->ending_at == 0 &&
        (w->stages.empty() || w->stages.back().number != number)) {
        w->stages.push_back({number, fixture::get16(m, game::ram_stage_id)});
        if (w->stages.size() == 1) {
            // The first stage is the ship's own; the pointer holds the rest.
            w->order.push_back(w->stages[0].id);
            const uint32_t next = fixture::get32(m, game::ram_stage_order_ptr);
            for (uint32_t k = 0; k < 5; ++k) w->order.push_back(rom16(m, next + 2 * k));
        }
    }
    const bool boss = in_game && boss_live(m);
    if (boss && !w->boss_live) ++w->bosses;
    w->boss_live = boss;
    const bool clearing = task_live(m, kClearTask);
    if (clearing && !w->clearing) w->clears.push_back({number, 0});
    if (clearing) ++w->clears.back().frame_ends;
    w->clearing = clearing;
    if (task_live(m, kEndingTask)) {
        if (w->ending_at == 0) {
            w->ending_at = f;
            w->ending_stage_number = number;
        }
        ++w->ending_frame_ends;
        w->ending_variant = fixture::get16(m, kEndingTask + kEndingVariant);
        if (fixture::get8(m, game::ram_game_flags) & 0x04) w->ending_flag = true;
    }
    if (w->entry_at == 0 && fixture::get16(m, game::ram_name_entry_built) != 0) {
        w->entry_at = f;
        for (int p = 0; p < 2; ++p) w->scores[p] = fixture::get32(m, game::ram_scores + 4 * p);
    }
    if (w->entry_at != 0 && w->restart_at == 0 && !in_game && fixture::get16(m, game::ram_game_flags) == 0x0080) {
        w->restart_at = f;
        m->frame_limit = f + kAfterRestart;
    }
    w->a7_low = std::min(w->a7_low, m68k_regs.a[7]);
    w->a7_high = std::max(w->a7_high, m68k_regs.a[7]);
    w->shadow_max = std::max(w->shadow_max, m68k_call_stack.shadow_depth);
}

class WholeGamePlayedGolden : public ::testing::Test {
protected:
    void SetUp() override {
        game_install_dispatch_table();
        dispatch_clear_stand_ins();
        m = synthetic::machine_with_images();
        ASSERT_NE(m, nullptr);
        watch = Watch{};
        w = &watch;
    }
    void TearDown() override {
        w = nullptr;
        machine_destroy(m);
    }
    void play(int players) {
        watch.driver.players = players;
        watch.driver.games = 1;
        m->frame_callback = [](Machine* mm, void*) {
            const uint64_t f = mm->frame_counter;
            whole_game::set_inputs(mm, w->driver, f);
            if (f > 1000) observe(mm, f);
            stage_play::census_frame(mm);
            if (f % kGoldenEvery == 0) w->lines.push_back(headless_test::played_frame_line(f, mm));
        };
        std::jmp_buf jump;
        m->jump_buffer = &jump;
        m->frame_limit = kFrameLimit;
        stage_play::census_start();
        m68k_reset();
        if (setjmp(jump) == 0) {
            run_dispatch_loop(
                [](void*) {
                    ++w->dispatches;
                    return true;
                },
                nullptr);
        }
        m->jump_buffer = nullptr;
        // What every object type did over the whole game.
        report = stage_play::census_finish(m);
        std::printf("%s", stage_play::describe(report).c_str());
        m->frame_callback = nullptr;
        std::printf("continues %d, bosses %d; stages", watch.driver.continues, watch.bosses);
        for (const Stage& s : watch.stages) std::printf(" %u:%u", s.number, s.id);
        std::printf("; ending at %llu; name entry at %llu; attract at %llu; scores %x %x\n",
                    static_cast<unsigned long long>(watch.ending_at), static_cast<unsigned long long>(watch.entry_at),
                    static_cast<unsigned long long>(watch.restart_at), watch.scores[0], watch.scores[1]);
    }
    void expect_clean() {
        EXPECT_EQ(m68k_missing_count(), 0u) << "last missing " << std::hex << m68k_last_missing();
        EXPECT_EQ(m->bad_reads + m->bad_writes, 0u) << "last bad " << std::hex << m->last_bad_address;
        EXPECT_EQ(watch.dispatches, 1) << "the run loop dispatched again: something unwound to it";
        EXPECT_GE(watch.a7_low, 0x10F000u) << "68000 stack";
        EXPECT_LE(watch.a7_high, 0x110000u);
        EXPECT_LT(watch.shadow_max, 32) << "shadow call stack";
        const std::vector<uint32_t> listed = readme_vanishing_addresses();
        ASSERT_FALSE(listed.empty()) << "README.md lists no addresses where objects vanish";
        for (const VanishedTarget& v : report.vanished) {
            if (std::find(listed.begin(), listed.end(), v.address) != listed.end()) continue;
            char text[160];
            std::snprintf(text, sizeof text, "%u objects of type 0x%02X (the first one's) vanished at %06X", v.objects,
                          v.type, v.address);
            ADD_FAILURE() << text << ", an address the README does not list: the type has no routine there";
        }
    }
    // Every stage in the order the ship choice gives, each cleared in its
    // own form, the last into the ending.
    void expect_every_stage_cleared() {
        ASSERT_EQ(watch.stages.size(), 6u) << "six stages played";
        std::vector<uint16_t> ids;
        for (uint16_t n = 0; n < 6; ++n) {
            EXPECT_EQ(watch.stages[n].number, n);
            ids.push_back(watch.stages[n].id);
        }
        EXPECT_EQ(ids, watch.order) << "in the stage order of the ship choice";
        std::vector<uint16_t> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<uint16_t>{0, 1, 2, 3, 4, 5})) << "every stage id once";
        ASSERT_EQ(watch.clears.size(), 6u) << "each cleared";
        // Game frames of each form, two frame ends each: the full clear
        // 389, the short one 65, the last stage's 129.
        const uint64_t frames[6] = {389, 389, 389, 389, 65, 129};
        for (uint16_t n = 0; n < 6; ++n) {
            SCOPED_TRACE("stage number " + std::to_string(n));
            EXPECT_EQ(watch.clears[n].number, n);
            EXPECT_EQ(watch.clears[n].frame_ends, 2 * frames[n]);
        }
        ASSERT_NE(watch.ending_at, 0u) << "the ending sequence ran";
        EXPECT_EQ(watch.ending_stage_number, 6u) << "after the last stage";
        EXPECT_TRUE(watch.ending_flag) << "as the full-screen sequence";
        EXPECT_GT(watch.ending_frame_ends, 2000u) << "to its finish";
    }
    // A row of the ranking holds the player's final score and the letters
    // entered (a continue gives the player further rows, with the same
    // letters and the scores before it); a final score below every row,
    // the earlier scores' rows among them, is left out.
    void expect_ranked(int player) {
        SCOPED_TRACE("player " + std::to_string(player + 1));
        EXPECT_GT(watch.scores[player], 0u);
        int rows = 0;
        bool final_score = false;
        for (uint32_t r = 0; r < 5; ++r) {
            const uint32_t name = game::ram_ranking_names + game::ranking::name_size * r;
            bool same = true;
            for (uint32_t k = 0; k < 3; ++k)
                same = same && fixture::get16(m, name + 2 * k) == whole_game::kNames[player][k];
            if (!same) continue;
            ++rows;
            if (fixture::get32(m, game::ram_ranking_scores + 4 * r) == watch.scores[player]) final_score = true;
        }
        EXPECT_GT(rows, 0) << "a ranking row with the letters entered";
        const uint32_t lowest = fixture::get32(m, game::ram_ranking_scores + 4 * 4);  // BCD orders as unsigned
        EXPECT_TRUE(final_score || watch.scores[player] < lowest)
            << "with the score the game ended with, unless every row holds more";
    }
    // The attract sequence again after the name entry, and the game asleep.
    void expect_attract_again() {
        ASSERT_NE(watch.entry_at, 0u) << "the name entry screen";
        ASSERT_GT(watch.entry_at, watch.ending_at);
        ASSERT_NE(watch.restart_at, 0u) << "the attract sequence restarted";
        EXPECT_NE(fixture::get8(m, game::ram_game_flags_low) & 0x80, 0) << "attract flag";
        EXPECT_EQ(fixture::get16(m, game::ram_game_active), 0u);
        EXPECT_TRUE(task_live(m, game::task::record(59))) << "the game-mode task runs the attract screens";
    }
    Machine* m = nullptr;
    Watch watch;
    stage_play::Report report;
};

// Ship 0 (the select screen's first cursor): the ending's variant is its ship.
TEST_F(WholeGamePlayedGolden, OnePlayerClearsEveryStageToTheEndingAndTheNameEntry) {
    play(1);
    expect_clean();
    expect_every_stage_cleared();
    EXPECT_EQ(watch.ending_variant, 0u);
    expect_ranked(0);
    expect_attract_again();
    headless_test::expect_played_golden("whole_game_one_player", watch.lines);
}

// Ships 0 and 2: both in play give the ending's variant 3, and both enter names.
TEST_F(WholeGamePlayedGolden, TwoPlayersClearEveryStageToTheEndingAndBothNameEntries) {
    play(2);
    expect_clean();
    expect_every_stage_cleared();
    EXPECT_EQ(watch.ending_variant, 3u);
    expect_ranked(0);
    expect_ranked(1);
    expect_attract_again();
    headless_test::expect_played_golden("whole_game_two_players", watch.lines);
}

}  // namespace
