// The large enemy on tile layer 2 in a whole-program run on the synthetic
// set: a game is started in the enemy's stage, whose spawn list starts it
// after the stage's other types, and player 1 stays under it and fires. The enemy must fly onto the
// screen, become hittable, change to its second form, burn, blow apart,
// end and ask for the stage clear, with no missing routine, no bad access
// and no unwinding to the run loop.
//
// The ship's shots alone take the synthetic set's ship about a hundred hit
// points a second off the enemy's 55,200, so the run also marks the gun
// part hit on every frame it can be hit, as the collision pass does (the
// hit bit of player 1 and 0x200 of damage in its collector).
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdint>

#include "game/dispatch_table.h"
#include "game/library/palette_records.h"
#include "game/library/records.h"
#include "runtime/dispatch.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"
#include "runtime/run_loop.h"
#include "synthetic/enemies/layer2_enemy_types.h"
#include "synthetic/program.h"
#include "synthetic/stage_play.h"
#include "tests/support/fixture.h"

namespace {

constexpr uint32_t kGunPart = 20;
constexpr uint16_t kUp = 0x01, kDown = 0x02, kLeft = 0x04, kRight = 0x08, kShot = 0x10;

struct Watch {
    uint64_t started = 0, on_screen = 0, hittable = 0, second_form = 0, defeated = 0, burnt_out = 0, dying = 0,
             ended = 0;
    uint32_t task = 0;
    uint32_t body = 0;  // the enemy's part 0; the gun is its part 20
    bool clear_requested = false;
    int dispatches = 0;
};
Watch* w = nullptr;

bool enemy_live(Machine* m, uint32_t t) {
    return (fixture::get16(m, t) & 0x8000) &&
           fixture::get8(m, t + game::task::object_type) == synthetic::kLayer2EnemyType;
}

void observe(Machine* m) {
    const uint64_t f = m->frame_counter;
    if (w->started == 0) {
        for (uint32_t slot = 5; slot < 55 && w->task == 0; ++slot)
            if (enemy_live(m, game::task::record(slot)) &&
                fixture::get8(m, game::task::record(slot) + game::task::object_type) == synthetic::kLayer2EnemyType)
                w->task = game::task::record(slot);
        w->body = fixture::get32(m, w->task + game::task::first_part);
        if (w->task == 0) return;
        w->started = f;
    }
    if (w->ended != 0) return;
    if (!enemy_live(m, w->task)) {
        w->ended = f;
        w->clear_requested =
            (fixture::get8(m, game::ram_game_flags) & 1) != 0 && fixture::get16(m, game::ram_10DD28) == 1;
        return;
    }
    const uint16_t a = fixture::get16(m, w->body + 2);
    if (w->on_screen == 0 && static_cast<uint16_t>(a + 0x0800) < 0x6800) w->on_screen = f;
    const uint8_t gun = fixture::get8(m, w->body + 32 * kGunPart);
    if (w->hittable == 0 && (gun & 0x20)) w->hittable = f;
    if (w->second_form == 0 && fixture::get8(m, w->body + 8) != 0) w->second_form = f;
    if (w->defeated == 0 && (fixture::get8(m, game::ram_stage_obj_flags) & 0x40)) w->defeated = f;
    if (w->burnt_out == 0 && (fixture::get8(m, w->body + 1) & 0x40)) w->burnt_out = f;
    // Dying, the enemy waits for the palette fade to end.
    if (w->dying == 0 && (fixture::get8(m, w->body + 1) & 0x80)) w->dying = f;
    // The hit of the collision pass on the gun part.
    if (gun & 0x20) {
        fixture::set8(m, w->body + 32 * kGunPart, static_cast<uint8_t>(gun | 0x10));
        fixture::set16(m, w->body + 32 * kGunPart + 24, 0x7FFF - 0x0200);
    }
}

// Player 1 keeps below the gun part, on its line, and fires.
uint16_t steer(Machine* m) {
    uint16_t input = kShot;
    const uint16_t ship_a = fixture::get16(m, game::ram_player1 + 2), ship_b = fixture::get16(m, game::ram_player1 + 4);
    if (w->task != 0 && w->ended == 0) {
        const int16_t da = static_cast<int16_t>(fixture::get16(m, w->body + 32 * kGunPart + 2) + 0x1800 - ship_a);
        const int16_t db = static_cast<int16_t>(fixture::get16(m, w->body + 32 * kGunPart + 4) - ship_b);
        if (da > 0x100) input |= kUp;
        if (da < -0x100) input |= kDown;
        if (db > 0x100) input |= kRight;
        if (db < -0x100) input |= kLeft;
    }
    return input;
}

class HeadlessLayer2Enemy : public ::testing::Test {
protected:
    void SetUp() override {
        game_install_dispatch_table();
        dispatch_clear_stand_ins();
        m = synthetic::machine_with_images();
        ASSERT_NE(m, nullptr);
        watch = Watch{};
        w = &watch;
    }
    void TearDown() override {
        w = nullptr;
        machine_destroy(m);
    }
    // The enemy's stage from a game start, player 1 flying at its gun.
    void run(uint64_t frame_ends) {
        const stage_play::Report r = stage_play::play_stage(m, synthetic::layer2_enemy_types()[0].stage, frame_ends,
                                                            [](Machine* mm, uint64_t f) {
                                                                if (f >= 1200) machine_set_inputs(mm, steer(mm), 0);
                                                                observe(mm);
                                                            });
        w->dispatches = r.dispatches;
    }
    Machine* m = nullptr;
    Watch watch;
};

TEST_F(HeadlessLayer2Enemy, FliesInChangesFormDiesAndAsksForTheStageClear) {
    const uint32_t missing_before = m68k_missing_count();
    run(8000);
    EXPECT_EQ(m68k_missing_count(), missing_before) << "last missing " << std::hex << m68k_last_missing();
    EXPECT_EQ(m->bad_reads + m->bad_writes, 0u) << "last bad " << std::hex << m->last_bad_address;
    EXPECT_EQ(watch.dispatches, 1) << "the run loop dispatched again: something unwound to it";
    ASSERT_NE(watch.started, 0u) << "the stage started the enemy";
    EXPECT_GT(watch.on_screen, watch.started);
    EXPECT_GT(watch.hittable, watch.started);
    EXPECT_GT(watch.second_form, watch.hittable);
    EXPECT_GT(watch.defeated, watch.second_form);
    EXPECT_GT(watch.burnt_out, watch.defeated);
    EXPECT_GT(watch.dying, watch.burnt_out);
    EXPECT_GT(watch.ended, watch.dying) << "it waited for the fade";
    EXPECT_TRUE(watch.clear_requested) << "the stage clear is requested as the enemy ends";
}

}  // namespace
