// Ship control frame by frame: the entry glide, bounds and tilt, speed,
// hits and the loss of a life, the cool-down push and the stage-exit zoom.
#include "game/player/ship_control.routines.h"
#include "tests/game/player/player_fixture.h"

namespace {

using namespace player_test;
namespace ship = game::ship;

// Player 1 flies at (0x2000, 0x2000) with three lives, and each frame() is one run of the control
// routine. The tests set words of the ship record or of the game state, run frames and read the
// same RAM back, so timers, speed and flags carry over from one frame to the next. Tests with a
// table of rows take a fresh machine for each row and must then place the ship again.
class ShipControl : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        flying_ship(0, 0x2000, 0x2000);
        set16(game::ram_stage_position, 100);
        set16(game::ram_lives_p1, 3);
    }
    uint32_t r = game::ram_player1;
    // A5 and A6 are loaded before each run, so no frame depends on what the one before left in
    // them.
    bool frame() {
        regs_for(0);
        return run_routine(&game::player_control);
    }
    void hold(uint8_t held, uint8_t pressed = 0) {
        set8(game::ram_play_inputs, held);
        set8(game::ram_play_inputs + 1, pressed);
    }
};

// The step of 576 is 2.25 times the counter's 0x100 as it stood before the frame; the counter then
// loses 18 and becomes 238. From 1 the same subtraction gives -17, which must end as 0 and not
// wrap to 0xFFEF.
TEST_F(ShipControl, EntryGlideMovesByTheCounterBeforeItDrops) {
    set16(game::ram_entry_glide, 0x100);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(r + ship::pos_a), 0x2000 + 576);
    EXPECT_EQ(ram16(game::ram_entry_glide), 0x100 - 18);
    set16(game::ram_entry_glide, 1);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(game::ram_entry_glide), 0) << "the last step borrows and stops at 0";
}

TEST_F(ShipControl, BoundsClampThePositionAndTheFramesMovement) {
    struct Row {
        uint8_t held;
        uint16_t a, b;
        uint16_t want_a, want_b;
        int16_t want_tilt;
    };
    const Row rows[] = {
        {0x04, 0x2000, 0x0100, 0x2000, 0x0200, -1},  // left past the side
        {0x04, 0x2000, 0x0200, 0x2000, 0x0200, -1},  // exactly at the side counts as stopped
        {0x08, 0x2000, 0x3B00, 0x2000, 0x3A00, 1},   // right past the side
        {0x01, 0x4600, 0x2000, 0x4500, 0x2000, 0},   // up past the top
        {0x02, 0x0500, 0x2000, 0x0600, 0x2000, 0},   // down past the bottom
    };
    for (const Row& row : rows) {
        fresh_machine();
        flying_ship(0, row.a, row.b);
        set16(game::ram_stage_position, 100);
        hold(row.held);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(r + ship::pos_a), row.want_a) << int(row.held);
        EXPECT_EQ(ram16(r + ship::pos_b), row.want_b) << int(row.held);
        EXPECT_EQ(static_cast<int16_t>(ram16(r + ship::tilt)), row.want_tilt) << int(row.held);
        // A ship stopped at a side has no B movement left. The second half of the condition takes
        // in the row that starts exactly at 0x0200, where nothing is corrected but the stop still
        // counts.
        if (row.want_b != row.b || row.b == 0x200) {
            EXPECT_EQ(ram16(r + ship::move_b), 0);
        }
        // Along A the movement word holds the correction instead of 0: 0x4600 brought back to
        // 0x4500 leaves -0x100, and 0x0500 raised to 0x0600 leaves +0x100.
        if (row.want_a != row.a) {
            EXPECT_EQ(static_cast<int16_t>(ram16(r + ship::move_a)), static_cast<int16_t>(row.want_a - row.a));
        }
    }
}

// flying_ship() starts the slow timer at 9 and the speed at its default of 20. Nine held frames
// use up the timer, the tenth takes the first unit off, and the twelfth the second.
TEST_F(ShipControl, HoldingButtonOneSlowsFromTheTenthFrameAndReleaseSpeedsUp) {
    set8(r + ship::burst_timer, 0xFF);
    hold(0x10);
    for (int f = 1; f <= 9; ++f) ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(r + ship::speed), 20);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(r + ship::speed), 19) << "10th frame";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(r + ship::speed), 19);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(r + ship::speed), 18) << "then every second frame";
    // From 18 the floor of 20 - 9 = 11 is seven steps away, or 14 frames at one step in two; the
    // remaining frames show that the speed stays there.
    for (int f = 0; f < 40; ++f) ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(r + ship::speed), 11) << "at most 9 below the default";
    hold(0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(r + ship::speed), 12);
    // Only eight units are missing after the first released frame, so twenty frames also show that
    // the speed stops at the default.
    for (int f = 0; f < 20; ++f) ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(r + ship::speed), 20);
    EXPECT_EQ(ram8(r + ship::slow_timer), 9) << "at rest again";
}

TEST_F(ShipControl, HitWhileInvulnerableIsDropped) {
    set8(r + ship::invuln, 5);
    // The byte at the record's start is the high half of its first word: 0x80 is the present bit
    // and 0x10 the hit mark, together the 0x9000 that the next test writes as a word.
    set8(r, 0x80 | 0x10);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(r), 0x80) << "hit mark cleared, nothing else";
    EXPECT_EQ(ram8(r + ship::invuln), 4);
    EXPECT_EQ(items_dropped, 0);
    set8(r + ship::invuln, 0xFF);
    set8(r, 0x80 | 0x10);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(r + ship::invuln), 0xFF) << "0xFF holds";
    EXPECT_EQ(ram8(r), 0x80);
}

// The item count is the ships lost plus one, at most four: 0 gives 1, 2 gives 3, and 7 gives 4
// instead of 8. With one life left the count is four at once, although no ship was lost before.
TEST_F(ShipControl, HitDropsItemsByShipsLostAndTheLastShipDropsFour) {
    struct Row {
        uint16_t lives, lost;
        int items;
        bool last;
    };
    for (Row row : {Row{3, 0, 1, false}, Row{3, 2, 3, false}, Row{3, 7, 4, false}, Row{1, 0, 4, true}}) {
        fresh_machine();
        // The counter is a member of the fixture and not machine RAM, so each row sets it back by
        // hand.
        items_dropped = 0;
        flying_ship(0, 0x2000, 0x2000);
        set16(game::ram_stage_position, 100);
        set16(game::ram_lives_p1, row.lives);
        set16(game::ram_ships_lost, row.lost);
        set16(r, 0x9000);  // present, hit mark
        set32(game::ram_player_offsets, 0x12345678);
        set16(game::ram_bonus_counter_p1, 100);
        ASSERT_TRUE(frame());
        EXPECT_EQ(items_dropped, row.items) << row.lives << " " << row.lost;
        EXPECT_EQ(ram16(r) & 0xFF7F, 0x0100) << "only the destroyed bit";
        EXPECT_EQ(ram16(game::ram_player_state), 1);
        EXPECT_EQ(ram16(game::ram_respawn_in_place), 1);
        EXPECT_EQ(ram16(game::ram_loss_counter), 2);
        EXPECT_EQ(ram32(game::ram_player_offsets), 0u);
        EXPECT_EQ(ram16(game::ram_bonus_counter_p1), 75) << "loses a quarter";
        EXPECT_EQ((ram8(r + ship::flags1) & 0x80) != 0, row.last);
        // For a destroyed ship the box_b field holds the address of its death script, as the next
        // test uses it; the last ship gets a script of its own.
        if (row.last) {
            EXPECT_EQ(ram32(r + ship::box_b), 0x008C24u);
        }
    }
}

// The script ends on its first word, so one frame takes the life. With a life left the record
// loses the present bit, 0xA100 to 0x2100, and its main level, but keeps the values a respawn in
// place needs. Without one, the first 80 bytes of the record are cleared. The fields are filled
// with non-zero values first so that both outcomes can be told apart.
TEST_F(ShipControl, EndOfTheDeathScriptLosesTheLife) {
    for (uint16_t lives : {2, 1}) {
        fresh_machine();
        flying_ship(0, 0x2000, 0x2000);
        set16(game::ram_lives_p1, lives);
        set16(r, 0xA100);  // present, bit 13, destroyed
        set16(r + ship::tilt, 0);
        set32(r + ship::box_b, 0x001000);
        rom_word(0x001000, 0xFFFF);  // the script ends
        set16(r + ship::axis_offset, 0x0123);
        set16(r + ship::kept_word, 0x4444);
        set16(r + ship::sub_level, 3);
        set16(r + ship::gauge, 1500);
        set16(r + ship::main_level, 2);
        set16(task(0), 0x8002);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(game::ram_lives_p1), lives - 1);
        EXPECT_EQ(ram8(game::ram_game_flags_low) & 0x20, 0x20);
        EXPECT_EQ(ram16(task(0)), 0) << "the task ends";
        EXPECT_EQ(ram16(game::ram_no_fire_timer), 180);
        if (lives == 2) {
            EXPECT_EQ(ram16(r), 0x2100);
            EXPECT_EQ(ram16(r + ship::kept_word), 0x4444);
            EXPECT_EQ(ram16(r + ship::sub_level), 3);
            EXPECT_EQ(ram16(r + ship::gauge), 1500);
            EXPECT_EQ(ram16(r + ship::main_level), 0);
            EXPECT_EQ(ram16(r + ship::pos_a), 0x2000) << "the position stays";
            EXPECT_EQ(ram16(r + ship::axis_offset), 0x0123);
        } else {
            for (uint32_t k = 0; k < 80; k += 2) EXPECT_EQ(ram16(r + k), 0) << k;
        }
    }
}

TEST_F(ShipControl, CoolDownPushTakesTheShortfallOutOfTheFramesMovement) {
    set8(r + ship::special, 0x18);  // end phase, cool-down
    set16(r + ship::pos_a, 0x0620);
    set16(game::ram_push_back, 1);
    set16(0x10E000, 0xBEEF);  // where a stale A1 might point
    regs_for(0);
    m68k_regs.a[1] = 0x10E000;
    ASSERT_TRUE(run_routine(&game::player_control));
    EXPECT_EQ(ram16(r + ship::pos_a), 0x0600);
    // The push of 72 would take 0x0620 to 0x05D8, which is 0x28 short of the lower bound 0x0600.
    // Giving that back leaves -32, exactly the way from 0x0620 to 0x0600.
    EXPECT_EQ(static_cast<int16_t>(ram16(r + ship::move_a)), -72 + 0x28);
    EXPECT_EQ(ram16(0x10E000), 0xBEEF) << "nothing but the record's movement word changes";
}

// A hundred frames are run so that the zoom has time to reach 0x0080 and would pass it if nothing
// stopped it. Bit 0 of the exit flags starts clear and is set once the ship's A position is out of
// view, which the test brings about by moving the ship there directly.
TEST_F(ShipControl, ExitClimbShrinksTheZoomToHalfSizeAndNoFurther) {
    set8(game::ram_game_flags, 0x01);  // stage clear
    set8(game::ram_exit_flags, 0x90);  // flight running, climb
    set16(game::ram_exit_zoom, 0x0100);
    set16(r + ship::pos_a, 0x1000);
    for (int f = 0; f < 100; ++f) ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(game::ram_exit_zoom), 0x0080);
    EXPECT_EQ(ram8(game::ram_exit_flags) & 1, 0) << "still in view";
    set16(r + ship::pos_a, 0x6200);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(game::ram_exit_flags) & 1, 1) << "left the view";
}

TEST_F(ShipControl, SpecialAttackStartsOnlyWithGaugeAndButtonThree) {
    // The pressed byte stays 0, so the held byte alone must start the attack, and the same held
    // button starts it as soon as the gauge is filled.
    hold(0x40);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(r + ship::special), 0) << "no gauge";
    set16(r + ship::gauge, 4000);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(r + ship::special) & 0x81, 0x81);
    EXPECT_EQ(ram8(r) & 0x40, 0x40);
    EXPECT_EQ(ram16(game::ram_gauge_drain), 0x400);
    hold(0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(r + ship::special) & 0x80, 0x80) << "release before the charge completes keeps it running";
}

TEST_F(ShipControl, PanRequestFollowsASinglePlayer) {
    set16(game::ram_10DD28, 0);
    set16(game::ram_player2, 0);
    // The request is the distance from 0x1E00 in units of 179, shifted left by 6: 537 / 179 = 3,
    // and 3 << 6 = 192.
    set16(r + ship::pos_b, 0x1E00 + 179 * 3);
    regs_for(0);
    ASSERT_TRUE(run_routine(&game::player_pan_request));
    EXPECT_EQ(ram16(game::ram_pan_request), 3 << 6);
}

}  // namespace
