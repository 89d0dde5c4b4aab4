// The end of a game: the blocking game-over screen frame by frame, and the
// game-flow check's player paths (respawn, a player out with or without
// continues, a player out while the other chooses a ship, both out in one
// pass) and its attract-credit paths.
#include <algorithm>
#include <utility>

#include "game/system/game_flow.routines.h"
#include "game/system/system_records.h"
#include "tests/game/system/system_fixture.h"

namespace {

using namespace game;

// One recorded call, stamped with the number of frames waited so far, so that a whole run can be
// compared as a list in which order and timing both count.
struct Step {
    int frames;     // frames waited before it
    uint32_t what;  // routine entry
    uint32_t arg;   // A0 of a fade, D0 of a sound request, D0/D1 of a layer step
    bool operator==(const Step&) const = default;
};
// GoogleTest finds this by argument lookup and uses it in failure messages. The frame count is
// written before the switch to hex and so reads as decimal, like the expected lists.
void PrintTo(const Step& s, std::ostream* os) {
    *os << "{" << s.frames << ", " << std::hex << s.what << ", " << s.arg << "}";
}

// Replaces the routines called by the game-over screen with recorders. The frame wait is the
// clock: each call adds one to waits, and the other recorders stamp their entries with it, so 252
// frames run within a single call.
class GameOverScreen : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        stand_in(0x04F35E, [this] {  // wait_vblank
            ++waits;
            k68::rts();
        });
        stand_in(0x045E5C, [this] {  // palette_frame_update
            ++palette_steps;
            k68::rts();
        });
        for (uint32_t r : {0x045A38u, 0x045AD8u, 0x045DACu}) {  // the fades
            // The address is captured by value, so each of the three recorders reports its own
            // fade.
            stand_in(r, [this, r] {
                steps.push_back({waits, r, m68k_regs.a[0]});
                k68::rts();
            });
        }
        stand_in(0x065446, [this] {  // sound_request
            steps.push_back({waits, 0x065446, m68k_regs.d[0]});
            k68::rts();
        });
        stand_in(0x04FDD2, [this] {  // add_layer_step
            // Packs the low words of D0 and D1 into one long: 0x0200 and 6 become 0x02000006.
            steps.push_back({waits, 0x04FDD2, (m68k_regs.d[0] & 0xFFFF) << 16 | (m68k_regs.d[1] & 0xFFFF)});
            k68::rts();
        });
        stand_in(0x04F576, [this] {  // fill_tile_block
            fills.push_back({waits, m68k_regs.a[0], m68k_regs.d[0], m68k_regs.d[2], m68k_regs.d[3]});
            k68::rts();
        });
    }
    // A call of the tile fill with the registers that matter here, kept in a list of its own
    // because it repeats every third frame and would swamp the steps.
    struct Fill {
        int frames;
        uint32_t a0, d0, d2, d3;
        bool operator==(const Fill&) const = default;
    };
    int waits = 0, palette_steps = 0;
    std::vector<Step> steps;
    std::vector<Fill> fills;
};

TEST_F(GameOverScreen, FourThenOneHundredTwentyThenOneHundredTwentyEightFrames) {
    // Bits 0 and 2 are set, and the sequence must clear bit 2 while leaving bit 0 alone.
    set8(ram_game_flags, 0x05);
    set16(ram_game_active, 1);
    set16(ram_overlay_on, 1);
    // The fade control and the two words before it start nonzero, so that the clears at the end
    // can be seen.
    set32(ram_fade_ctl, 0x12345678);
    // The routine is called from a task whose record is in A5, so the register has to survive.
    m68k_regs.a[5] = 0x00ABCDEF;
    ASSERT_TRUE(run_routine(&game_over_sequence));
    // The second fade and the sound come after 3 waits, in the fourth pass, and the third fade
    // comes 119 waits later at 122. Another 129 waits end the loop at 251.
    EXPECT_EQ(steps, (std::vector<Step>{{0, 0x04FDD2, 0x02000006},
                                        {0, 0x045DAC, 0x001F68},
                                        {3, 0x045AD8, 0x001F76},
                                        {3, 0x065446, 0x02000653},
                                        {122, 0x045A38, 0x001F86}}));
    EXPECT_EQ(waits, 252) << "251 frames of the loop and one for the end";
    // The palette is stepped once per pass of the loop but not for the closing wait, hence one
    // less than the waits.
    EXPECT_EQ(palette_steps, 251);
    // The animated block steps every third frame from the fade on, through
    // 16 codes 42 apart, back to the first after the last.
    std::vector<Fill> want;
    // The last of the 83 steps falls at 3 + 3 * 82 = 249. The next would be at 252, after the loop
    // has ended.
    for (int i = 0; i < 83; ++i) {
        // The first step already shows the second code, 0x3820 + 42 = 0x384A. Step 15 wraps to
        // index 0 and shows 0x3820 again.
        const uint32_t code = 0x3820 + 42 * static_cast<uint32_t>((i + 1) % 16);
        want.push_back({3 + 3 * i, 0x6000B0, 0xFF000000u | code, 2, 0x0D});
    }
    EXPECT_EQ(fills, want);
    EXPECT_EQ(ram_bytes(ram_part_pool_a, 32), std::vector<uint8_t>(32, 0)) << "the work record is cleared";
    EXPECT_EQ(ram8(ram_game_flags), 0x01) << "only the full-screen bit cleared";
    EXPECT_EQ(ram32(ram_fade_ctl), 0u);
    EXPECT_EQ(ram16(ram_game_active), 0);
    EXPECT_EQ(ram16(ram_overlay_on), 0);
    EXPECT_EQ(ram16(ram_game_over), 1);
    EXPECT_EQ(m68k_regs.a[5], 0x00ABCDEFu);
}

// Records which player is sent to the ranking, and with what low word in D0, in the order of the
// calls. The routines themselves are replaced and do nothing else.
class GameFlowPaths : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        stand_in(0x04F35E, [] { k68::rts(); });  // wait_vblank
        for (int p = 0; p < 2; ++p) {
            // Each player has a separate entry point, so the recorder gets the player number from
            // its capture and not from a register.
            stand_in(p == 0 ? 0x005328u : 0x00534Cu, [this, p] {  // ranking_enter_p1 / _p2
                ranked.push_back({p, static_cast<uint16_t>(m68k_regs.d[0])});
                k68::rts();
            });
        }
    }
    static bool live(uint32_t slot) { return (fixture::get16(current_machine, task::record(slot)) & 0x8000) != 0; }
    std::vector<std::pair<int, uint16_t>> ranked;
};

TEST_F(GameFlowPaths, PlayerLivesAndContinues) {
    struct Case {
        const char* what;
        // In the flags, 0x0020 reports a lost life of player 1 and 0x0040 one of player 2. Both
        // may be set in the same pass.
        uint32_t flags_and_mode;
        // The lives decide what a lost life leads to: nonzero brings the player back, 0 puts the
        // player out.
        uint16_t play, lives1, lives2;
        bool no_continues;
        uint32_t want_flags_and_mode;
        uint16_t want_play;
        std::vector<uint32_t> respawned;  // player slots created
        std::vector<int> out;             // players that ran out, in order
        bool frozen;
    };
    // A player going out adds 0x0010 for player 1 or 0x0020 for player 2, plus 0x0100 or 0x0200
    // for a pending continue: 0x0080 becomes 0x0190. With continues off the pending bit stays
    // clear while the other player is in play, but the last case, with nobody left, still gets
    // 0x0200.
    const Case cases[] = {
        {"both respawn", 0x00600007, 0x0080, 2, 1, false, 0x00000007, 0x0080, {2, 3}, {}, false},
        {"player 1 out, player 2 in play", 0x00200007, 0x0080, 0, 1, false, 0x00000006, 0x0190, {}, {0}, false},
        {"player 1 out, no continues", 0x00200007, 0x0080, 0, 1, true, 0x00000006, 0x0090, {}, {0}, false},
        {"player 2 out, player 1 in play", 0x00400006, 0x0080, 1, 0, false, 0x00000007, 0x02A0, {}, {1}, false},
        {"player 1 respawns, player 2 out", 0x00600007, 0x0080, 1, 0, false, 0x00000007, 0x02A0, {2}, {1}, false},
        {"player 1 out while player 2 chooses", 0x00200007, 0x0880, 0, 1, false, 0x00000008, 0x0990, {}, {0}, true},
        {"player 2 out while player 1 chooses", 0x00400006, 0x0480, 1, 0, false, 0x00000008, 0x06A0, {}, {1}, true},
        {"both out in one pass", 0x00600007, 0x0080, 0, 0, false, 0x00000008, 0x03B0, {}, {0, 1}, true},
        {"one-player game over", 0x00200007, 0x00E0, 0, 0, false, 0x00000008, 0x01F0, {}, {0}, true},
        {"all out without continues leaves only the game-over request",
         0x01480007,
         0x0090,
         0,
         0,
         true,
         0x00020008,
         0x02B0,
         {},
         {1},
         true},
    };
    for (const Case& c : cases) {
        fresh_machine();
        // The list belongs to the fixture and would otherwise carry the calls of earlier cases
        // into this one.
        ranked.clear();
        set32(ram_game_flags, c.flags_and_mode);
        set16(ram_play_flags, c.play);
        set16(ram_lives_p1, c.lives1);
        set16(ram_lives_p2, c.lives2);
        // The top bit of this byte turns continues off.
        set8(0x10125B, c.no_continues ? 0x80 : 0x00);
        set16(task::record(1), 0x8001);
        // A nonzero step word makes a restart of the mode task visible, since a restart sets it to
        // 0.
        set16(task::record(59) + 2, 0x0033);
        // These are word pairs with player 1 at offset 0 and player 2 at offset 2. The nonzero
        // marks show which words the call resets.
        for (uint32_t q : {0u, 2u}) {
            set16(0x102528 + q, 0x1111);
            set16(0x10252C + q, 0x2222);
            set16(0x1026F8 + q, 0x3333);
            set16(0x1038AE + q, 0x4444);
        }
        ASSERT_TRUE(run_routine(&game::game_flow_check)) << c.what;
        EXPECT_EQ(ram32(ram_game_flags), c.want_flags_and_mode) << c.what;
        EXPECT_EQ(ram16(ram_play_flags), c.want_play) << c.what;
        // Compares both ways: a listed player slot must be live, and an unlisted one must have
        // stayed empty.
        EXPECT_EQ(live(2), std::count(c.respawned.begin(), c.respawned.end(), 2u) == 1) << c.what;
        EXPECT_EQ(live(3), std::count(c.respawned.begin(), c.respawned.end(), 3u) == 1) << c.what;
        std::vector<std::pair<int, uint16_t>> want_ranked;
        for (int p : c.out) want_ranked.push_back({p, static_cast<uint16_t>(p == 0 ? 0x0100 : 0x0200)});
        EXPECT_EQ(ranked, want_ranked) << c.what;
        for (int p : c.out) {
            // For player 2 the offset is 2, so the checks read 0x10252A, 0x10252E, 0x102532 and so
            // on.
            const uint32_t q = 2 * static_cast<uint32_t>(p);
            EXPECT_EQ(ram16(0x102528 + q), 0) << c.what;
            EXPECT_EQ(ram16(0x10252C + q), 1) << c.what;
            EXPECT_EQ(ram16(0x102530 + q), 0) << c.what;
            EXPECT_EQ(ram16(0x1026F8 + q), 0) << c.what;
            EXPECT_EQ(ram16(0x1038AE + q), 0) << c.what;
            EXPECT_EQ(ram16(0x102704 + q), 200) << c.what;
        }
        // A player going out changes the mode and restarts the mode task, while a pure respawn
        // must leave its step word alone.
        const bool mode_forced = !c.out.empty();
        EXPECT_EQ(ram16(task::record(59) + 2), mode_forced ? 0 : 0x0033) << c.what << ": the mode task restarts";
        // Demands a live mode task only after a forced mode. In the respawn case the slot was not
        // set up as live, so nothing is asked of it.
        EXPECT_TRUE(live(59) || !mode_forced) << c.what;
        EXPECT_EQ(ram16(ram_freeze), c.frozen ? 1 : 0) << c.what;
        EXPECT_EQ(ram16(task::record(1)), c.frozen ? 0xC001 : 0x8001) << c.what << ": the stage controller";
    }
}

// A credit or a start press leaves the attract sequence; only a demo (and
// the other modes in which game tasks may run) has its game tasks ended.
TEST_F(GameFlowPaths, AttractCreditEndsGameTasksOnlyFromGameModes) {
    struct Case {
        uint16_t mode;
        uint16_t credits, prev, coin_bits;
        uint8_t settings;
        // These are separate results: modes 2, 4 and 12 are left with the game tasks still
        // running, modes 5 and 11 with them ended.
        bool leaves, clears;
    };
    // Settings bit 0 raises the price to two credits. With it set, one new credit changes nothing,
    // while going from 1 to 2 leaves the attract sequence.
    const Case cases[] = {
        {2, 1, 1, 0x0001, 0, true, false},   // start 1 pressed, no new credit
        {2, 1, 1, 0x0008, 0, true, false},   // start 2 pressed
        {2, 1, 1, 0x0012, 0, false, false},  // coins released but no new credit
        {2, 1, 0, 0, 0x01, false, false},    // one credit of a two-credit start
        {2, 2, 1, 0, 0x01, true, false},    {4, 1, 0, 0, 0, true, false},  {5, 1, 0, 0, 0, true, true},  // a demo
        {11, 1, 0, 0, 0, true, true},       {12, 1, 0, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        fresh_machine();
        // Flags and mode are adjacent words, so the untouched state reads back as the long
        // 0x00800000 | mode.
        set16(ram_game_flags, 0x0080);
        set16(ram_game_mode, c.mode);
        set16(ram_credits, c.credits);
        set16(ram_credits_prev, c.prev);
        set16(ram_coin_bits, c.coin_bits);
        set8(ram_settings_a_low, c.settings);
        set32(ram_score_acc, 0x00001234);
        // Slots 1, 2 and 55 are samples of the game tasks that a clear has to end.
        for (uint32_t slot : {1u, 2u, 55u}) set16(task::record(slot), static_cast<uint16_t>(0x8000 | slot));
        ASSERT_TRUE(run_routine(&game::game_flow_check)) << "mode " << c.mode;
        EXPECT_EQ(ram32(ram_game_flags), c.leaves ? 0x00000004u : 0x00800000u | c.mode) << "mode " << c.mode;
        // The previous count is brought up to date when the sequence is left. Otherwise it stays,
        // so a single credit of a two-credit start still differs from it on the next call.
        EXPECT_EQ(ram16(ram_credits_prev), c.leaves ? c.credits : c.prev) << "mode " << c.mode;
        EXPECT_EQ(ram32(ram_score_acc), c.leaves ? 0u : 0x1234u) << "mode " << c.mode;
        for (uint32_t slot : {1u, 2u, 55u}) EXPECT_EQ(live(slot), !c.clears) << "mode " << c.mode << " slot " << slot;
        EXPECT_EQ(ram16(ram_palette_reload), c.leaves ? 0x0101 : 0) << "mode " << c.mode;
    }
}

}  // namespace
