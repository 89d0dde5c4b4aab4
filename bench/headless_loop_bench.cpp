// The headless runner on the synthetic set. The whole-game run plays the
// game from reset through a coin and a start, a game, its game over and the
// name entry back into the attract sequence (20,000 frame ends), through
// headless_run as the program runs it: once with only the summary, which
// hashes the last frame end alone, and once with a hashes file, which hashes
// every frame end beside the run. Beside them, the three hash chains alone
// over as many frame ends, one after another on one thread: the bound the
// hashes file would put on the run without the pipeline.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/dispatch_table.h"
#include "headless/hashes.h"
#include "headless/options.h"
#include "headless/run.h"
#include "runtime/dispatch.h"
#include "runtime/machine.h"
#include "synthetic/program.h"
#include "synthetic/romset.h"

namespace {

constexpr uint64_t kFrames = 20000;

void whole_game_run(benchmark::State& state, const char* hashes_path) {
    game_install_dispatch_table();
    dispatch_clear_stand_ins();
    HeadlessOptions o = headless_default_options();
    o.rom_path = "synthetic";
    o.frame_limit = kFrames;
    o.coin_frame = 100;
    o.start_frame = 400;
    o.hashes_path = hashes_path;
    FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        state.PauseTiming();
        Machine* m = synthetic::machine_with_images();
        state.ResumeTiming();
        const int code = headless_run(m, o, sink, sink);
        if (code != kExitClean || m->frame_counter != kFrames) state.SkipWithError("the run did not end clean");
        state.PauseTiming();
        machine_destroy(m);
        state.ResumeTiming();
    }
    std::fclose(sink);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(kFrames), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["x_board"] = benchmark::Counter(static_cast<double>(kFrames) / kBoardFrameRate,
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

void BM_WholeGameSummaryOnly(benchmark::State& state) { whole_game_run(state, nullptr); }
BENCHMARK(BM_WholeGameSummaryOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WholeGameHashesFile(benchmark::State& state) { whole_game_run(state, "/dev/null"); }
BENCHMARK(BM_WholeGameHashesFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The three hash chains over as many frame ends: picture, work RAM, palette.
void BM_HashesAlone(benchmark::State& state) {
    Machine* m = synthetic::machine_with_images();
    std::vector<uint32_t> picture(320 * 240, 0xFF102030u);
    for (auto _ : state) {
        uint64_t h = 0;
        for (uint64_t f = 0; f < kFrames; ++f) {
            picture[f % picture.size()] += 1;
            m->work_ram[f & 0xFFFF] ^= 1;
            h ^= headless_hash_frame(m, picture.data()).combined;
        }
        benchmark::DoNotOptimize(h);
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(kFrames), benchmark::Counter::kIsIterationInvariantRate);
    machine_destroy(m);
}
BENCHMARK(BM_HashesAlone)->Unit(benchmark::kMillisecond);

// vantrel_headless with these arguments after --rom, on the synthetic set
// written to a folder once; its output files go to a folder of their own.
void program_run(benchmark::State& state, std::vector<std::string> args, uint64_t frames) {
    static synthetic::TempDir set, outputs;
    static const bool written = synthetic::write_folder(set.path(), synthetic::boot_options());
    if (!written) {
        state.SkipWithError("cannot write the synthetic set");
        return;
    }
    args.insert(args.begin(), {"vantrel_headless", "--rom", set.path()});
    for (std::string& a : args) {
        if (a == "HASHES") a = outputs.file("hashes.txt");
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        if (headless_main(static_cast<int>(argv.size()), argv.data(), sink, sink) != kExitClean)
            state.SkipWithError("the run did not end clean");
    }
    std::fclose(sink);
    if (frames != 0)
        state.counters["frames/s"] =
            benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_DefaultRunFromFolder(benchmark::State& state) { program_run(state, {"--hashes", "HASHES"}, 600); }
BENCHMARK(BM_DefaultRunFromFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadFromFolder(benchmark::State& state) { program_run(state, {"--frames", "0"}, 0); }
BENCHMARK(BM_LoadFromFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
