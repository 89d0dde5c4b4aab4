// The homing turn step of the small guarded enemy family on the enemy
// harness: the turn counter, the interval, the turn toward the player or
// the held direction, and which continuation follows.
#include "game/enemies/second_range/guarded_homing.h"
#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

constexpr uint32_t kPart = 0x10449C;

class GuardedHoming : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        // The routine under test ends by going on to one of two addresses. These hooks note which
        // one was reached and return, so nothing behind them runs and run_routine gets control
        // back.
        stand_in(0x0188C6, [this] {
            went = 0x0188C6;
            d1 = m68k_regs.d[1] & 0xFFFF;
            k68::rts();
        });
        stand_in(0x0188E2, [this] {
            went = 0x0188E2;
            k68::rts();
        });
    }
    uint32_t went = 0;
    uint32_t d1 = 0;
};

TEST_F(GuardedHoming, TurnsOnlyAtItsIntervalWhileTurnsAreLeft) {
    // Task word 28 counts the turns left, byte 26 is the running interval and byte 27 its reload.
    // A turn spends one count, reloads 5 and moves the direction one step toward 0x18. Without a
    // player the count and the interval are still spent, but the direction stays.
    const struct {
        const char* what;
        uint16_t turns;
        uint8_t timer;
        bool player;
        uint32_t went;
        uint16_t turns_after;
        uint8_t timer_after, dir_after;
    } cases[] = {
        {"no turns left", 0, 0, true, 0x0188E2, 0, 0, 0x10},
        {"interval running", 3, 2, true, 0x0188E2, 3, 1, 0x10},
        {"turn", 3, 0, true, 0x0188C6, 2, 5, 0x11},
        {"turn without a player", 1, 0, false, 0x0188C6, 0, 5, 0x10},
    };
    for (const auto& c : cases) {
        fresh_machine();
        set16(task() + 28, c.turns);
        set8(task() + 26, c.timer);
        set8(task() + 27, 5);
        set8(kPart + 27, 0x10);
        if (c.player) {
            aim_at(0x18);
        } else {
            no_player();
        }
        // No enemy is spawned here, so the task and part addresses the routine expects in a5 and
        // a6 are loaded by hand.
        m68k_regs.a[5] = task();
        m68k_regs.a[6] = kPart;
        // A marker whose low byte matches none of the directions, so the check on d1 passes only
        // if the routine loads the direction itself.
        m68k_regs.d[1] = 0xABCD;
        ASSERT_TRUE(run_routine(&game::homing_turn_step)) << c.what;
        EXPECT_EQ(went, c.went) << c.what;
        EXPECT_EQ(ram16(task() + 28), c.turns_after) << c.what;
        EXPECT_EQ(ram8(task() + 26), c.timer_after) << c.what;
        EXPECT_EQ(ram8(kPart + 27), c.dir_after) << c.what;
        if (c.went == 0x0188C6) {
            EXPECT_EQ(d1 & 0xFF, c.dir_after) << c.what << ": the frame step gets the direction";
        }
    }
}

}  // namespace
