// The headless runner's frame work on the whole game: a one-player game on
// the synthetic set from reset through every stage, the ending and the name
// entry back into the attract sequence (the frame_ends counter says how
// many), with the ship flown and fired by the whole-game inputs. The runner's own frame
// callback runs at every frame end, once with only the summary (no hashes
// file) and once with a hashes file, whose lines the hash pipeline makes
// beside the run; the inputs are set after it.
#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>

#include "game/dispatch_table.h"
#include "headless/frame.h"
#include "headless/options.h"
#include "runtime/dispatch.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"
#include "runtime/run_loop.h"
#include "synthetic/program.h"
#include "synthetic/whole_game.h"

namespace {

constexpr uint64_t kFrameLimit = 150000;  // a bound; the game ends well before it

whole_game::Driver driver;

void frame_end(Machine* m, void*) {
    headless_frame_callback(m, nullptr);
    whole_game::set_inputs(m, driver, m->frame_counter);
    // One game, then the attract sequence for a moment: the run ends there.
    if (!driver.in_game && driver.games == 0 && m->frame_counter > driver.attract_at + 100) m->frame_limit = 1;
}

void whole_game_run(benchmark::State& state, bool hashes_file) {
    game_install_dispatch_table();
    dispatch_clear_stand_ins();
    HeadlessOptions o = headless_default_options();
    FILE* sink = std::fopen("/dev/null", "w");
    uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Machine* m = synthetic::machine_with_images();
        driver = whole_game::Driver{};
        driver.games = 1;
        headless_frame_begin(&o, hashes_file ? sink : nullptr, nullptr, sink);
        m->frame_callback = frame_end;
        std::jmp_buf jump;
        m->jump_buffer = &jump;
        m->frame_limit = kFrameLimit;
        m68k_reset();
        state.ResumeTiming();
        if (setjmp(jump) == 0) run_dispatch_loop(nullptr, nullptr);
        headless_frame_finish();
        state.PauseTiming();
        frames = m->frame_counter;
        if (m68k_missing_count() != 0 || m->bad_reads + m->bad_writes != 0 || frames >= kFrameLimit)
            state.SkipWithError("the whole game did not play clean to its end");
        m->jump_buffer = nullptr;
        machine_destroy(m);
        state.ResumeTiming();
    }
    std::fclose(sink);
    state.counters["frame_ends"] = static_cast<double>(frames);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["x_board"] = benchmark::Counter(static_cast<double>(frames) / kBoardFrameRate,
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

void BM_WholeGamePlayedSummaryOnly(benchmark::State& state) { whole_game_run(state, false); }
BENCHMARK(BM_WholeGamePlayedSummaryOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_WholeGamePlayedHashesFile(benchmark::State& state) { whole_game_run(state, true); }
BENCHMARK(BM_WholeGamePlayedHashesFile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
