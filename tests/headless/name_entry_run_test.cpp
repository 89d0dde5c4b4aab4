// A whole game on the synthetic set, played by the program alone as the
// start golden run plays it: a coin at frame end 100 and a start at 400, no
// other input. The ship glides in and holds still; from about 100
// seconds on the first stage's flyers fly into it: each touch costs the
// ship a life and destroys the flyer, whose hit and kill scores go to the
// player. With the last life lost the continue offer runs out, the
// game-over screen passes and the name entry times out with the cursor's
// first letter in the row the ranking tagged for the player when the last
// ship was lost. Nothing
// here writes to the machine but the two buttons.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/dispatch_table.h"
#include "game/screens/score_records.h"
#include "game/system/system_records.h"
#include "headless/frame.h"
#include "runtime/dispatch.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"
#include "runtime/run_loop.h"
#include "synthetic/play_tables.h"
#include "synthetic/program.h"
#include "tests/support/fixture.h"

namespace {

constexpr uint64_t kFrameEnds = 14000;
constexpr uint64_t kCoinAt = 100, kStartAt = 400;

struct RunWatch {
    uint64_t flyers_seen = 0;  // frame ends with a flyer's task live
    int lives_lost = 0;        // falls of the lives word while a ship plays
    uint16_t last_lives = 0;
    uint32_t score_at_request = 0;
    uint64_t requested = 0;  // the name entry asked for (play flags bit 1)
    uint64_t tagged = 0;     // a ranking row waits for player 1's letters
    int tagged_row = -1;
    uint64_t built = 0;     // the name-entry screen built
    uint64_t finished = 0;  // the entry ended (its end countdown started)
    uint64_t restarted = 0;
};
RunWatch* rw = nullptr;

void watch_frame(Machine* m) {
    const uint64_t f = m->frame_counter;
    machine_set_inputs(m, headless_scripted_input(f, kCoinAt, kStartAt), 0);
    for (uint32_t slot = 5; slot < 55; ++slot) {
        const uint32_t t = game::task::record(slot);
        if ((fixture::get16(m, t) & 0x8000) != 0 &&
            fixture::get8(m, t + game::task::object_type) == synthetic::kFlyerType) {
            ++rw->flyers_seen;
            break;
        }
    }
    const uint16_t lives = fixture::get16(m, game::ram_lives_p1);
    if (f > kStartAt && rw->requested == 0 && lives < rw->last_lives) ++rw->lives_lost;
    rw->last_lives = lives;
    if (rw->requested == 0 && (fixture::get8(m, game::ram_play_flags_low) & 0x02) != 0) {
        rw->requested = f;
        rw->score_at_request = fixture::get32(m, game::ram_scores);
    }
    for (int r = 0; r < 5 && rw->tagged == 0; ++r) {
        if (fixture::get16(m, game::ram_ranking_names + game::ranking::name_size * r) == game::ranking::waiting_p1) {
            rw->tagged = f;
            rw->tagged_row = r;
        }
    }
    if (rw->built == 0 && fixture::get16(m, game::ram_name_entry_built) == 1) rw->built = f;
    if (rw->finished == 0 &&
        fixture::get16(m, game::ram_player1 + game::name_entry::countdown) == game::name_entry::end_frames)
        rw->finished = f;
    if (rw->finished != 0 && rw->restarted == 0 && fixture::get16(m, game::ram_game_flags) == 0x0080) rw->restarted = f;
}

TEST(NameEntryRun, AGameWithoutInputScoresLosesEveryLifeAndEndsInTheNameEntry) {
    game_install_dispatch_table();
    dispatch_clear_stand_ins();
    Machine* m = synthetic::machine_with_images();
    ASSERT_NE(m, nullptr);
    RunWatch watch;
    rw = &watch;
    m->frame_callback = [](Machine* mm, void*) { watch_frame(mm); };
    std::jmp_buf jump;
    m->jump_buffer = &jump;
    m->frame_limit = kFrameEnds;
    m68k_reset();
    if (setjmp(jump) == 0) run_dispatch_loop([](void*) { return true; }, nullptr);
    m->jump_buffer = nullptr;

    EXPECT_EQ(m->frame_counter, kFrameEnds);
    EXPECT_EQ(m68k_missing_count(), 0u) << "last missing " << std::hex << m68k_last_missing();
    EXPECT_EQ(m->bad_reads + m->bad_writes, 0u) << "last bad " << std::hex << m->last_bad_address;
    EXPECT_GT(watch.flyers_seen, 0u) << "the first stage's flyers came";
    EXPECT_GE(watch.lives_lost, 2) << "the ship lost its lives to them";
    ASSERT_NE(watch.requested, 0u) << "the game ended and asked for the name entry";
    EXPECT_GT(watch.score_at_request, 0x00000010u) << "the player scored past the fifth row";
    EXPECT_EQ(fixture::get16(m, game::ram_lives_p1), 0u);
    ASSERT_NE(watch.tagged, 0u) << "a ranking row waited for player 1's letters";
    EXPECT_LT(watch.tagged, watch.requested) << "tagged when the last ship was lost, before the continue offer ran out";
    EXPECT_GT(watch.built, watch.requested) << "after the continue offer and the game-over screen";
    EXPECT_EQ(watch.finished, watch.built + 2 * (game::name_entry::lead_in + 1200)) << "the name entry timed out";
    EXPECT_EQ(watch.restarted, watch.finished + 2 * 192) << "the attract sequence again";
    const uint32_t row = static_cast<uint32_t>(watch.tagged_row);
    EXPECT_EQ(fixture::get32(m, game::ram_ranking_scores + 4 * row), watch.score_at_request);
    EXPECT_EQ(fixture::get16(m, game::ram_ranking_names + game::ranking::name_size * row), 0x0099)
        << "the time-out's letter";
    std::printf(
        "flyers %llu frame ends, %d lives lost, score %x; name entry asked at %llu, row %d tagged at %llu, "
        "screen at %llu, timed out at %llu, attract at %llu\n",
        static_cast<unsigned long long>(watch.flyers_seen), watch.lives_lost, watch.score_at_request,
        static_cast<unsigned long long>(watch.requested), watch.tagged_row,
        static_cast<unsigned long long>(watch.tagged), static_cast<unsigned long long>(watch.built),
        static_cast<unsigned long long>(watch.finished), static_cast<unsigned long long>(watch.restarted));
    rw = nullptr;
    machine_destroy(m);
}

}  // namespace
