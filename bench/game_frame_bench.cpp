// One game frame of the whole program at full load: whole games on the
// synthetic set (one player, then two) are played once from reset with the
// whole-game inputs (synthetic/whole_game.h: the ships flown and fired
// through every stage, the ending and the name entry), and the frame end
// with the most live objects (enemy objects, enemy bullets and effects) is
// found; each iteration plays that game again from reset and times the game
// frame that ends there (its two frame ends: the game's tasks, the
// vertical-blank wait with the interrupt and sound update, the rendering).
#include <benchmark/benchmark.h>

#include <chrono>
#include <csetjmp>
#include <cstdint>
#include <functional>

#include "game/dispatch_table.h"
#include "game/library/bullet_records.h"
#include "game/library/effect_records.h"
#include "game/library/records.h"
#include "runtime/dispatch.h"
#include "runtime/game_ram.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"
#include "runtime/run_loop.h"
#include "synthetic/program.h"
#include "synthetic/whole_game.h"

namespace {

constexpr uint64_t kFrameLimit = 240000;  // a bound; a whole game ends well before it

uint32_t live_objects(const Machine* m) {
    uint32_t n = 0;
    for (uint32_t k = 5; k <= 54; ++k) n += (work_ram_word(m, game::task::record(k)) & 0x8000) != 0;
    for (uint32_t k = 0; k < game::bullet::count; ++k) n += work_ram_word(m, game::bullet::record(k)) != 0;
    for (uint32_t k = 0; k < game::effect_slot::count; ++k)
        n += (work_ram_word(m, game::ram_effect_table + game::effect_slot::size * k) & 0x8000) != 0;
    return n;
}

// A whole game of one or two players from reset, frame end by frame end:
// on_frame sees every frame end before the inputs of the next are set. The
// run ends a little after the attract sequence is back, or at frame end
// last when that comes first. False when the run did not stay clean.
struct WholeGame {
    whole_game::Driver driver;
    std::function<void(Machine*, uint64_t)> on_frame;
};
WholeGame* whole = nullptr;

void whole_game_frame_end(Machine* m, void*) {
    const uint64_t f = m->frame_counter;
    whole->on_frame(m, f);
    whole_game::set_inputs(m, whole->driver, f);
    if (!whole->driver.in_game && whole->driver.games == 0 && f > whole->driver.attract_at + 100) m->frame_limit = 1;
}

bool play_whole_game(int players, uint64_t last, std::function<void(Machine*, uint64_t)> on_frame) {
    game_install_dispatch_table();
    dispatch_clear_stand_ins();
    Machine* m = synthetic::machine_with_images();
    WholeGame run;
    run.driver.players = players;
    run.driver.games = 1;
    run.on_frame = std::move(on_frame);
    whole = &run;
    m->frame_callback = whole_game_frame_end;
    std::jmp_buf jump;
    m->jump_buffer = &jump;
    m->frame_limit = last;
    m68k_reset();
    if (setjmp(jump) == 0) run_dispatch_loop(nullptr, nullptr);
    const bool clean = m68k_missing_count() == 0 && m->bad_reads + m->bad_writes == 0;
    m->jump_buffer = nullptr;
    machine_destroy(m);
    whole = nullptr;
    return clean;
}

struct FullLoad {
    int players = 0;
    uint64_t frame_end = 0;
    uint32_t objects = 0;
    uint16_t stage_id = 0;
    bool clean = true;
};

const FullLoad& full_load() {
    static FullLoad found = [] {
        FullLoad best;
        for (int players = 1; players <= 2; ++players) {
            best.clean &= play_whole_game(players, kFrameLimit, [&](Machine* m, uint64_t f) {
                const uint32_t n = live_objects(m);
                if (n > best.objects) {
                    best.players = players;
                    best.frame_end = f;
                    best.objects = n;
                    best.stage_id = work_ram_word(m, game::ram_stage_id);
                }
            });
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
    if (!load.clean) state.SkipWithError("the whole games did not stay clean");
    for (auto _ : state) {
        std::chrono::steady_clock::time_point start;
        double seconds = 0;
        const bool clean = play_whole_game(load.players, to, [&](Machine*, uint64_t f) {
            if (f == from) start = std::chrono::steady_clock::now();
            if (f == to) seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        if (!clean) state.SkipWithError("the run did not stay clean");
        state.SetIterationTime(seconds);
    }
    state.counters["players"] = load.players;
    state.counters["stage_id"] = load.stage_id;
    state.counters["frame_end"] = static_cast<double>(load.frame_end);
    state.counters["objects"] = load.objects;
}
BENCHMARK(BM_FullLoadGameFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);

}  // namespace
