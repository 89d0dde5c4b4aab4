// One game frame of the whole program at full load: the stages of the
// synthetic set are played once with the ship flying and firing, and the
// frame end with the most live objects (enemy objects, enemy bullets and
// effects) is found; each iteration plays that stage again and times the
// game frame that ends there (its two frame ends: the game's tasks, the
// vertical-blank wait with the interrupt and sound update, the rendering).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "game/library/bullet_records.h"
#include "game/library/effect_records.h"
#include "game/library/records.h"
#include "runtime/game_ram.h"
#include "runtime/machine.h"
#include "synthetic/program.h"
#include "synthetic/stage_play.h"

namespace {

constexpr uint64_t kFrameEnds = 40000;

uint32_t live_objects(const Machine* m) {
    uint32_t n = 0;
    for (uint32_t k = 5; k <= 54; ++k) n += (work_ram_word(m, game::task::record(k)) & 0x8000) != 0;
    for (uint32_t k = 0; k < game::bullet::count; ++k) n += work_ram_word(m, game::bullet::record(k)) != 0;
    for (uint32_t k = 0; k < game::effect_slot::count; ++k)
        n += (work_ram_word(m, game::ram_effect_table + game::effect_slot::size * k) & 0x8000) != 0;
    return n;
}

struct FullLoad {
    uint16_t stage = 0;
    uint64_t frame_end = 0;
    uint32_t objects = 0;
};

const FullLoad& full_load() {
    static FullLoad found = [] {
        FullLoad best;
        for (uint16_t s = 0; s < 6; ++s) {
            Machine* m = synthetic::machine_with_images();
            stage_play::play_stage(m, s, kFrameEnds, [&](Machine* mm, uint64_t f) {
                const uint32_t n = live_objects(mm);
                if (n > best.objects) best = FullLoad{s, f, n};
            });
            machine_destroy(m);
        }
        return best;
    }();
    return found;
}

void BM_FullLoadGameFrame(benchmark::State& state) {
    const FullLoad& load = full_load();
    // Frame ends come two to a game frame: the frame that ends at the
    // full-load frame end began two frame ends before it.
    const uint64_t from = load.frame_end - 2, to = load.frame_end;
    for (auto _ : state) {
        Machine* m = synthetic::machine_with_images();
        std::chrono::steady_clock::time_point start;
        double seconds = 0;
        const stage_play::Report r = stage_play::play_stage(m, load.stage, to, [&](Machine*, uint64_t f) {
            if (f == from) start = std::chrono::steady_clock::now();
            if (f == to) seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        machine_destroy(m);
        if (r.missing != 0 || r.bad_reads + r.bad_writes != 0) state.SkipWithError("the run did not stay clean");
        state.SetIterationTime(seconds);
    }
    state.counters["stage"] = load.stage;
    state.counters["frame_end"] = static_cast<double>(load.frame_end);
    state.counters["objects"] = load.objects;
}
BENCHMARK(BM_FullLoadGameFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5);

}  // namespace
