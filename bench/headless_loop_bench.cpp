// The headless loop on the synthetic set: from reset through the boot's
// message wait (722 frame ends) and the attract screens, with the runner's
// own frame callback (inputs, audio mix, all three hashes) at every frame
// end, side by side with the three hash chains alone over the same number of
// frames. The hashes are specified byte by byte, so they bound the loop; the
// rest is the game's routines, the renderer and the audio mix.
#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "game/dispatch_table.h"
#include "headless/frame.h"
#include "headless/hashes.h"
#include "headless/options.h"
#include "runtime/dispatch.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"
#include "runtime/run_loop.h"
#include "runtime/video.h"
#include "synthetic/program.h"

namespace {

constexpr uint64_t kFrames = 3000;

void BM_HeadlessLoop(benchmark::State& state) {
    game_install_dispatch_table();
    HeadlessOptions o = headless_default_options();
    o.frame_limit = kFrames;
    for (auto _ : state) {
        Machine* m = synthetic::machine_with_images();
        headless_frame_begin(&o, nullptr, nullptr, stderr);
        std::jmp_buf jump;
        m->frame_callback = headless_frame_callback;
        m->jump_buffer = &jump;
        m->frame_limit = kFrames;
        m68k_reset();
        if (setjmp(jump) == 0) run_dispatch_loop(nullptr, nullptr);
        benchmark::DoNotOptimize(headless_frame_state.last.combined);
        if (m->frame_counter != kFrames) state.SkipWithError("the run stopped early");
        machine_destroy(m);
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(kFrames), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HeadlessLoop)->Unit(benchmark::kMillisecond);

// The three hash chains over the same frames: picture, work RAM, palette.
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

}  // namespace
