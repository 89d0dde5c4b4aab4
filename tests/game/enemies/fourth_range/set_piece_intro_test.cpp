// The first stage of a game on the synthetic program image: the stage
// controller starts the stage's intro (a set piece) and holds the event
// streams with the edge flags until a part's script clears them; from then
// on the stage's events run and its spawns start enemies.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/dispatch_table.h"
#include "game/library/records.h"
#include "game/system/stage_records.h"
#include "headless/frame.h"
#include "runtime/dispatch.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"
#include "runtime/run_loop.h"
#include "synthetic/program.h"
#include "synthetic/set_piece_tables.h"
#include "tests/support/fixture.h"

namespace {

constexpr uint64_t kFrameEnds = 5500;  // the select screen times out near frame end 2700
constexpr uint64_t kCoinAt = 100, kStartAt = 400;

struct IntroWatch {
    uint64_t intro_seen = 0;  // first frame end with the set piece's task live
    uint64_t held_from = 0;   // first frame end with the edge flags 0x0080
    uint64_t cleared_at = 0;  // first frame end after that with them 0
    uint32_t streams_at_clear[3] = {};
    int stream_moves_after = 0;  // frame ends on which an event stream's pointer moved after the clear
    int stream_moves_held = 0;   // ... while held
    int enemies_after = 0;       // frame ends with an enemy of the spawned type live, after the clear
    uint32_t last_streams[3] = {};
};

// The state of event stream n (its 10 bytes), folded into one value.
uint32_t stream_ptr(const Machine* m, int n) {
    const uint32_t at = game::ram_event_streams + game::stage::event_stream_size * static_cast<uint32_t>(n);
    uint32_t h = 2166136261u;
    for (uint32_t k = 0; k < game::stage::event_stream_size; k += 2) h = (h ^ fixture::get16(m, at + k)) * 16777619u;
    return h;
}

TEST(SetPieceIntroRun, TheIntroClearsTheEdgeFlagsAndTheFirstStagesEventsRun) {
    game_install_dispatch_table();
    Machine* m = synthetic::machine_with_images();
    ASSERT_NE(m, nullptr);
    static IntroWatch w;
    w = IntroWatch{};
    m->frame_callback = [](Machine* mm, void*) {
        const uint64_t f = mm->frame_counter;
        machine_set_inputs(mm, headless_scripted_input(f, kCoinAt, kStartAt), 0);
        bool intro = false, enemy = false;
        for (uint32_t slot = 5; slot < 55; ++slot) {
            const uint32_t t = game::task::record(slot);
            if ((fixture::get16(mm, t) & 0x8000) == 0) continue;
            const uint8_t type = static_cast<uint8_t>(fixture::get16(mm, t + game::task::object_type) >> 8);
            intro = intro || type == synthetic::kSetPieceIntroType;
            enemy = enemy || type == 1;
        }
        if (intro && w.intro_seen == 0) w.intro_seen = f;
        const uint16_t flags = fixture::get16(mm, game::ram_player_edge_flags);
        if (flags == 0x0080 && w.held_from == 0) w.held_from = f;
        bool moved = false;
        for (int n = 0; n < 3; ++n) {
            const uint32_t p = stream_ptr(mm, n);
            moved = moved || (p != w.last_streams[n] && w.last_streams[n] != 0);
            w.last_streams[n] = p;
        }
        if (w.held_from != 0 && w.cleared_at == 0) {
            if (flags == 0) {
                w.cleared_at = f;
                for (int n = 0; n < 3; ++n) w.streams_at_clear[n] = stream_ptr(mm, n);
            } else if (moved) {
                ++w.stream_moves_held;
            }
        } else if (w.cleared_at != 0) {
            if (moved) ++w.stream_moves_after;
            if (enemy) ++w.enemies_after;
        }
    };
    std::jmp_buf jump;
    m->jump_buffer = &jump;
    m->frame_limit = kFrameEnds;
    m68k_reset();
    if (setjmp(jump) == 0) run_dispatch_loop([](void*) { return true; }, nullptr);
    m->jump_buffer = nullptr;
    EXPECT_EQ(m->frame_counter, kFrameEnds);
    EXPECT_EQ(m68k_missing_count(), 0u);
    EXPECT_EQ(m->bad_reads + m->bad_writes, 0u);
    ASSERT_NE(w.intro_seen, 0u) << "the stage controller started the intro";
    ASSERT_NE(w.held_from, 0u) << "the stage controller held the event streams";
    ASSERT_NE(w.cleared_at, 0u) << "the intro's script cleared the edge flags";
    EXPECT_GT(w.cleared_at, w.held_from);
    EXPECT_EQ(w.stream_moves_held, 0) << "no event ran while the streams were held";
    EXPECT_GT(w.stream_moves_after, 10) << "the first stage's events ran";
    EXPECT_GT(w.enemies_after, 0) << "the first stage's spawns started enemies";
    std::printf(
        "intro from frame end %llu, streams held from %llu, cleared at %llu; %d event steps and %d frame "
        "ends with enemies after\n",
        static_cast<unsigned long long>(w.intro_seen), static_cast<unsigned long long>(w.held_from),
        static_cast<unsigned long long>(w.cleared_at), w.stream_moves_after, w.enemies_after);
    machine_destroy(m);
}

}  // namespace
