// The whole program on the synthetic program image from reset: the boot's
// message wait, then the attract screens in the mode table's order, each
// change at its frame end; and a coin that ends the wait early and leads to
// the credit screen.
#include <csetjmp>

#include "game/system/system_records.h"
#include "runtime/run_loop.h"
#include "tests/game/system/system_fixture.h"

namespace {

using namespace game;

struct Change {
    uint64_t frame_end;
    uint16_t mode;
    bool operator==(const Change&) const = default;
};

struct Watch {
    std::vector<Change> changes;
    uint16_t last = 0xFFFF;
    uint64_t coin_from = 0, coin_to = 0;
};

class AttractTimeline : public system_test::SystemTest {
protected:
    // Runs from reset to the frame limit; the mode word is recorded at each
    // frame end once the main loop has started the mode task.
    void run(uint64_t frames) {
        load_eeprom();
        m->frame_callback = [](Machine* mm, void* user) {
            auto* w = static_cast<Watch*>(user);
            const bool coin = mm->frame_counter >= w->coin_from && mm->frame_counter < w->coin_to;
            machine_set_inputs(mm, coin ? 0x0100 : 0, 0);
            const bool live = (fixture::get16(mm, task::record(slot_mode)) & 0x8000) != 0;
            const uint16_t mode = live ? fixture::get16(mm, ram_game_mode) : 0xFFFF;
            if (mode != w->last) w->changes.push_back({mm->frame_counter, mode});
            w->last = mode;
        };
        m->callback_user = &watch;
        std::jmp_buf jump;
        m->jump_buffer = &jump;
        m->frame_limit = frames;
        m68k_reset();
        if (setjmp(jump) == 0) run_dispatch_loop(nullptr, nullptr);
        m->jump_buffer = nullptr;
        EXPECT_EQ(m->frame_counter, frames);
        EXPECT_EQ(m68k_missing_count(), 0u);
        EXPECT_EQ(m->bad_reads + m->bad_writes, 0u);
    }
    Watch watch;
};

TEST_F(AttractTimeline, BootThenEveryScreenAtItsFrameEnd) {
    run(9200);
    // The boot waits 361 frames (722 frame ends); the main loop starts the
    // mode task in its first pass. Then two frame ends per game frame:
    // attract start 8 frames, title 631, logo 194, text screen 286, the mode
    // switch 1, ranking 512, the clear 1, and the demo until its end request
    // (2529 frames: the player task that would read its stream is not
    // written yet), after which the title comes back.
    const std::vector<Change> want = {
        {723, 0}, {739, 2}, {2001, 3}, {2389, 12}, {2961, 14}, {2963, 1}, {3987, 13}, {3989, 5}, {9047, 2},
    };
    ASSERT_GE(watch.changes.size(), want.size());
    EXPECT_EQ(std::vector<Change>(watch.changes.begin(), watch.changes.begin() + want.size()), want);
}

TEST_F(AttractTimeline, CoinEndsTheBootWaitAndReachesTheCreditScreen) {
    watch.coin_from = 100;
    watch.coin_to = 104;
    run(2000);
    ASSERT_FALSE(watch.changes.empty());
    EXPECT_EQ(watch.changes.front(), (Change{107, 0})) << "the released coin ended the message wait";
    EXPECT_EQ(fixture::get16(m, ram_credits), 1);
    EXPECT_EQ(watch.changes.back().mode, 4) << "press start with a credit";
}

}  // namespace
