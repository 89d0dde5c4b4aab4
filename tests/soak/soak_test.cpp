// A long run of the whole program on the synthetic set: 1,000,000 frame
// ends from reset playing whole games one after another, as the whole-game
// test plays one (tests/headless/whole_game.h): coin, start, every stage to
// its boss and its clear, the ending, the name entry, the attract sequence,
// and the next coin. Memory, the native stack, the shadow call stack and
// the 68000 stack stay within bounds, the run loop makes its one dispatch,
// and nothing is missing or accessed outside the map. The resident memory
// at the start and the end is printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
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
#include "tests/headless/whole_game.h"
#include "tests/support/fixture.h"

namespace {

constexpr uint64_t kFrameEnds = 1000000;
constexpr uint64_t kPastBoot = 1000;
constexpr uint32_t kEndingTask = game::task::record(58);

long resident_kb() {
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
    return resident * 4;
}

struct Watch {
    whole_game::Driver driver;
    uintptr_t stack_low = UINTPTR_MAX, stack_high = 0;
    int32_t shadow_max = 0;
    uint32_t a7_low = 0xFFFFFFFF, a7_high = 0;
    long rss_start = 0, rss_at_quarter = 0, rss_max = 0, rss_end = 0;
    uint64_t in_game = 0;
    int games = 0;    // games started
    int endings = 0;  // ending sequences started
    bool ending = false;
    int dispatches = 0;
};

TEST(SoakRun, MillionFrameEndsOfWholeGamesStayBounded) {
    game_install_dispatch_table();
    Machine* m = synthetic::machine_with_images();
    ASSERT_NE(m, nullptr);
    static Watch w;
    w = Watch{};
    w.rss_start = resident_kb();
    m->frame_callback = [](Machine* mm, void*) {
        const uint64_t f = mm->frame_counter;
        const bool was_in_game = w.driver.in_game;
        whole_game::set_inputs(mm, w.driver, f);
        if (w.driver.in_game && !was_in_game) ++w.games;
        const bool ending = (fixture::get16(mm, kEndingTask) & 0x8000) != 0;
        if (ending && !w.ending) ++w.endings;
        w.ending = ending;
        volatile char here = 0;
        const auto at = reinterpret_cast<uintptr_t>(&here);
        if (f > kPastBoot) {
            w.stack_low = std::min(w.stack_low, at);
            w.stack_high = std::max(w.stack_high, at);
            w.shadow_max = std::max(w.shadow_max, m68k_call_stack.shadow_depth);
            w.a7_low = std::min(w.a7_low, m68k_regs.a[7]);
            w.a7_high = std::max(w.a7_high, m68k_regs.a[7]);
        }
        if (f % 10000 == 0) {
            const long rss = resident_kb();
            if (f == kFrameEnds / 4) w.rss_at_quarter = rss;
            w.rss_max = std::max(w.rss_max, rss);
        }
        if (fixture::get16(mm, game::ram_game_active) != 0) ++w.in_game;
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
    w.rss_end = resident_kb();
    std::printf("resident memory %ld KB at the start, %ld KB at the end (%ld KB at most); %d games, %d endings\n",
                w.rss_start, w.rss_end, w.rss_max, w.games, w.endings);
    EXPECT_EQ(m->frame_counter, kFrameEnds);
    EXPECT_EQ(w.dispatches, 1) << "the run loop dispatched again: something unwound to it";
    EXPECT_EQ(m68k_missing_count(), 0u) << "last missing " << std::hex << m68k_last_missing();
    EXPECT_EQ(m->bad_reads + m->bad_writes, 0u) << "last bad " << std::hex << m->last_bad_address;
    // A game lasts about 92,700 frame ends from its coin to the attract
    // sequence again: ten of them, each to its ending.
    EXPECT_GE(w.games, 10) << "whole games one after another";
    EXPECT_GT(w.endings, w.games / 2) << "most of them played to the ending";
    EXPECT_GT(w.in_game, kFrameEnds / 2) << "most of the run in play";
    EXPECT_LT(w.stack_high - w.stack_low, 64u * 1024) << "native stack";
    EXPECT_LT(w.shadow_max, 64) << "shadow call stack";
    EXPECT_GE(w.a7_low, 0x10E000u) << "68000 stack";
    EXPECT_LE(w.a7_high, 0x110000u);
    EXPECT_LT(w.rss_max - w.rss_at_quarter, 8 * 1024) << "resident memory grew (KB)";
    machine_destroy(m);
}

}  // namespace
