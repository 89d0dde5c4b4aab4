// One frame of the quad-turret gunship's turrets and main cannon at level
// 0, the level its first phase set-up leaves: the fans' word counts wrap,
// so one volley makes tens of thousands of bullet calls (65,281 of them
// with a spread count of 0x80), each refused by the full bullet table.
// The turrets are idle and the housing intact.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/dispatch_table.h"
#include "game/enemies/fourth_range/quad_turret_gunship.routines.h"
#include "game/library/bullet_records.h"
#include "game/library/records.h"
#include "runtime/bus.h"
#include "runtime/dispatch.h"
#include "runtime/kit.h"
#include "runtime/machine.h"

namespace {

constexpr uint32_t kBody = 0x10A000, kTask = 0x100F00, kScratch = 0x10A400;
constexpr uint32_t kSentinel = 0x0FFFF0;

void fill_bullet_table() {
    for (uint32_t n = 0; n < game::bullet::big_count; ++n) m68k_write16(game::bullet::record(n), 0x8000);
}

void cannon_frame_at_level_0(benchmark::State& state) {
    game_install_dispatch_table();
    dispatch_clear_stand_ins();
    // A zeroed program ROM: every table the frame reads holds zeros.
    Machine* m = machine_create();
    if (m == nullptr || (m->rom = static_cast<uint8_t*>(std::calloc(1, kRomSize))) == nullptr) {
        state.SkipWithError("no machine");
        if (m != nullptr) machine_destroy(m);
        return;
    }
    std::memset(&m68k_regs, 0, sizeof m68k_regs);
    m68k_regs.sr_system = 0x2700;
    fill_bullet_table();
    m68k_write32(kBody + 2, 0x30002000);
    m68k_write32(kTask + 0x32, 0x00008000);
    for (uint32_t b : {0xC2u, 0xCCu, 0xD6u, 0x116u}) m68k_write8(kBody + b, 0x40);
    m68k_write16(kBody + 0x16A, 0);  // L = 0
    m68k_write8(kBody + 0x174, 1);   // spread step
    uint64_t frames = 0;
    for (auto _ : state) {
        m68k_write8(kBody + 0x16C, 0x80);  // spread count: n = 0xFF7F, 2n + 3 = 65,281 bullets a fan
        m68k_write8(kBody + 0xFE, 2);      // a volley now, the set not over
        m68k_write8(kBody + 0xFC, 0);
        m68k_write32(game::ram_staged_ptr_d0, game::staged_list_d0);
        m68k_regs.a[4] = kBody;
        m68k_regs.a[5] = kTask;
        m68k_regs.a[6] = kScratch;
        m68k_regs.a[7] = 0x10F000;
        m68k_call_stack.shadow_depth = 0;
        if (!k68::call(kSentinel, &game::gunship_turrets_step)) {
            state.SkipWithError("the frame did not return");
            break;
        }
        ++frames;
    }
    state.counters["bullet_calls"] = benchmark::Counter(2.0 * 65281.0);
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    machine_destroy(m);
}

BENCHMARK(cannon_frame_at_level_0)->Unit(benchmark::kMillisecond);

}  // namespace
