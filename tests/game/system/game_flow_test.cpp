// The game-flow check's requests (attract credit, restart, end of a demo,
// a player out, everybody out, stage clear), the game-mode task's table jump
// and the clear at the end of a game.
#include "game/system/game_flow.routines.h"
#include "game/system/mode_machine.routines.h"
#include "game/system/system_records.h"
#include "tests/game/system/system_fixture.h"

namespace {

using namespace game;

// Replaces the frame wait with a plain return, so that a routine which waits for frames finishes
// within one call.
class GameFlow : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        stand_in(0x04F35E, [] { k68::rts(); });  // wait_vblank
    }
    // A task slot counts as live while bit 15 of the first word of its record is set.
    static bool live(uint32_t slot) { return (fixture::get16(current_machine, task::record(slot)) & 0x8000) != 0; }
};

TEST_F(GameFlow, Requests) {
    struct Case {
        const char* what;
        // The high word holds the flags and the low word the mode, so 0x00800002 means flags
        // 0x0080 in mode 2.
        uint32_t flags_and_mode;  // long 0x102408
        uint16_t play_flags, credits, prev;
        uint32_t want_flags_and_mode;
        std::vector<uint32_t> created;
    };
    const Case cases[] = {
        {"attract credit", 0x00800002, 0, 1, 0, 0x00000004, {56, 59}},
        {"attract, no change", 0x00800002, 0, 1, 1, 0x00800002, {}},
        {"restart after a name entry", 0x00000007, 0x0008, 0, 0, 0x00800000, {56, 59}},
        {"end of a demo", 0x00E00005, 0x00E0, 0, 0, 0x00800002, {56}},
        {"stage clear", 0x01000007, 0x0080, 0, 0, 0x01000007, {57}},
        {"both out, continues allowed", 0x00600007, 0x00C0, 0, 0, 0x00000008, {59}},
    };
    for (const Case& c : cases) {
        fresh_machine();
        stand_in(0x04F35E, [] { k68::rts(); });
        set32(ram_game_flags, c.flags_and_mode);
        set16(ram_play_flags, c.play_flags);
        set16(ram_credits, c.credits);
        set16(ram_credits_prev, c.prev);
        ASSERT_TRUE(run_routine(&game::game_flow_check)) << c.what;
        EXPECT_EQ(ram32(ram_game_flags), c.want_flags_and_mode) << c.what;
        // Checks just the slots named by the case: an empty list demands nothing, and a further
        // task created by the call would go unnoticed.
        for (uint32_t slot : c.created) EXPECT_TRUE(live(slot)) << c.what << " slot " << slot;
    }
}

// Player 2 loses the last life while player 1 is already out.
TEST_F(GameFlow, EverybodyOutFreezesAndKeepsTheFlipFlags) {
    // Flag 0x0040 reports the lost life of player 2, in mode 7.
    set32(ram_game_flags, 0x00400007);
    set16(ram_play_flags, 0x0090);
    // Offset 12 of the mode task's record must keep its value although the change to mode 8
    // restarts that task.
    set16(task::record(59) + 12, 0x0101);
    set16(task::record(1), 0x8001);
    ASSERT_TRUE(run_routine(&game::game_flow_check));
    EXPECT_EQ(ram16(ram_game_mode), 8);
    EXPECT_EQ(ram16(ram_freeze), 1);
    // Bit 14 is added while bit 15 stays, so the task is halted but still live.
    EXPECT_EQ(ram16(task::record(1)), 0xC001) << "the stage controller stands";
    EXPECT_EQ(ram16(task::record(59) + 12), 0x0101);
    // From 0x0090 the call adds 0x0200 for the pending continue and 0x0020 for player 2 not being
    // in play.
    EXPECT_EQ(ram16(ram_play_flags), 0x02B0) << "player 2's continue pending, both not in play";
    EXPECT_EQ(ram16(ram_game_flags), 0) << "continues allowed: no game-over request";
}

TEST_F(GameFlow, EndOfGameClearKillsItsRange) {
    for (bool keep_players : {false, true}) {
        fresh_machine();
        // All 60 slots start out live, so each one that the clear ends or spares shows up in the
        // loop below.
        for (uint32_t s = 0; s < 60; ++s) set16(task::record(s), static_cast<uint16_t>(0x8000 | s));
        // This writes the high byte of the flags word, where bit 1 selects the range to end.
        set8(ram_game_flags, keep_players ? 0x02 : 0x00);
        set16(0x10DDB0, 0x1234);
        set16(0x10DDB2, 0x5678);
        ASSERT_TRUE(run_routine(&game::end_of_game_clear));
        for (uint32_t s = 0; s < 60; ++s) {
            // Slot 1 ends either way. With the bit set, slots 4 to 59 end too and the player slots
            // 2 and 3 survive; without it slots 2 to 57 end, which spares 58 and 59.
            const bool killed = s == 1 || (keep_players ? s >= 4 : (s >= 2 && s <= 57));
            EXPECT_EQ(live(s), !killed) << "slot " << s;
        }
        EXPECT_EQ(ram16(0x10DDB0), 0);
        // The neighbouring word must survive, so the clear at 0x10DDB0 is exactly one word wide.
        EXPECT_EQ(ram16(0x10DDB2), 0x5678);
        EXPECT_EQ(ram8(ram_game_flags), 0);
    }
}

TEST_F(GameFlow, ModeTaskJumpsThroughTheModeTable) {
    for (const synthetic::ModeHandler& e : synthetic::kModeTable) {
        uint32_t reached = 0;
        // Drops the handler of the previous entry, so that a jump to the wrong mode can't be taken
        // for the right one.
        fixture::clear_stand_ins();
        stand_in(e.handler, [&reached, &e] {
            reached = e.handler;
            k68::rts();
        });
        set16(ram_game_mode, static_cast<uint16_t>(e.mode));
        m68k_regs.a[5] = ram_mode_task;
        ASSERT_TRUE(run_routine(&game::game_mode_task));
        EXPECT_EQ(reached, e.handler) << "mode " << e.mode;
        // The task leaves its table offset in D0. Entries are 4 bytes long, so mode 7 would give
        // 28.
        EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, 4 * e.mode);
    }
}

}  // namespace
