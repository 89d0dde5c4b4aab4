// A long run of the whole program on the synthetic set: 1,000,000 frame
// ends from reset, the first half in the attract sequence (its demos play
// later stages with their event streams, rows and spawns), then a coin and
// a start and the rest in the game. Memory, the native stack, the shadow
// call stack and the 68000 stack stay within bounds, the run loop makes its
// one dispatch, and nothing is missing or accessed outside the map.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/dispatch_table.h"
#include "game/library/records.h"
#include "runtime/dispatch.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"
#include "runtime/run_loop.h"
#include "synthetic/program.h"
#include "tests/support/fixture.h"

namespace {

constexpr uint64_t kFrameEnds = 1000000;
constexpr uint64_t kCoinAt = kFrameEnds / 2, kStartAt = kFrameEnds / 2 + 400;

long resident_kb() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * 4;
}

struct Watch {
    uintptr_t stack_low = UINTPTR_MAX, stack_high = 0;
    int32_t shadow_max = 0;
    uint32_t a7_low = 0xFFFFFFFF, a7_high = 0;
    long rss_at_half = 0, rss_max = 0;
    uint64_t in_game = 0;
    int dispatches = 0;
};

TEST(SoakRun, MillionFrameEndsStayBounded) {
    game_install_dispatch_table();
    Machine* m = synthetic::machine_with_images();
    ASSERT_NE(m, nullptr);
    static Watch w;
    w = Watch{};
    m->frame_callback = [](Machine* mm, void*) {
        const uint64_t f = mm->frame_counter;
        uint16_t p1 = 0;
        if (f >= kCoinAt && f < kCoinAt + 8) p1 = 0x0100;
        if (f >= kStartAt && f < kStartAt + 8) p1 = 0x0080;
        machine_set_inputs(mm, p1, 0);
        volatile char here = 0;
        const auto at = reinterpret_cast<uintptr_t>(&here);
        if (f > 1000) {  // past the boot
            w.stack_low = std::min(w.stack_low, at);
            w.stack_high = std::max(w.stack_high, at);
            w.shadow_max = std::max(w.shadow_max, m68k_call_stack.shadow_depth);
            w.a7_low = std::min(w.a7_low, m68k_regs.a[7]);
            w.a7_high = std::max(w.a7_high, m68k_regs.a[7]);
        }
        if (f % 10000 == 0) {
            const long rss = resident_kb();
            if (f == kFrameEnds / 4) w.rss_at_half = rss;
            w.rss_max = std::max(w.rss_max, rss);
        }
        if (fixture::get16(mm, game::ram_game_active) != 0 && f > kStartAt) ++w.in_game;
    };
    std::jmp_buf jump;
    m->jump_buffer = &jump;
    m->frame_limit = kFrameEnds;
    m68k_reset();
    if (setjmp(jump) == 0) {
        run_dispatch_loop(
            [](void*) {
                ++w.dispatches;
                return true;
            },
            nullptr);
    }
    m->jump_buffer = nullptr;
    EXPECT_EQ(m->frame_counter, kFrameEnds);
    EXPECT_EQ(w.dispatches, 1) << "the run loop dispatched again: something unwound to it";
    EXPECT_EQ(m68k_missing_count(), 0u);
    EXPECT_EQ(m->bad_reads + m->bad_writes, 0u);
    EXPECT_GT(w.in_game, kFrameEnds / 4) << "the game was started and played";
    EXPECT_LT(w.stack_high - w.stack_low, 64u * 1024) << "native stack";
    EXPECT_LT(w.shadow_max, 64) << "shadow call stack";
    EXPECT_GE(w.a7_low, 0x10E000u) << "68000 stack";
    EXPECT_LE(w.a7_high, 0x110000u);
    EXPECT_LT(w.rss_max - w.rss_at_half, 8 * 1024) << "resident memory grew (KB)";
    machine_destroy(m);
}

}  // namespace
