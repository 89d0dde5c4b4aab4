// The player code in play on the synthetic set: the whole program runs
// from reset, through the attract sequence's three demos (player 1 flies
// ship 0, 1 and 2 by the demo input streams) and through a two-player game
// with scripted input words. At every frame end the test reads the player
// records, shot lists, effect pool, offset lists and beams back from work
// RAM, and a call hook counts the shot spawners, shot handlers, effect
// updates and trail draws that ran. Each ship must fly all eight directions
// and fire its main shot, sub-weapon and special attack (charge, sustain,
// end, discharge through the beams, final phase), the run must stay clean
// (no missing routine, no bad access) and the 68000 stack must stay put.
//
// Word 0x10DD12 holds the player code still while a set piece carries the
// ships in: the test leaves it to the set pieces' hand-over (the first
// stage's intro, and the set piece a demo's later stage starts at its
// checkpoint) and checks that the word held the ships and was cleared while
// a player task was live.
#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/dispatch_table.h"
#include "game/library/records.h"
#include "game/player/player_records.h"
#include "runtime/dispatch.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"
#include "runtime/run_loop.h"
#include "synthetic/program.h"
#include "tests/support/fixture.h"

namespace {

namespace ship = game::ship;

constexpr uint32_t kRecords[2] = {game::ram_player1, game::ram_player2};
constexpr uint32_t kTasks[2] = {0x100082, 0x1000C2};  // task slots 2 and 3
constexpr uint32_t kListsA[2] = {game::ram_shots_a1, game::ram_shots_a2};
constexpr uint32_t kListsB[2] = {game::ram_shots_b1, game::ram_shots_b2};
constexpr uint32_t kEffects[2] = {game::ram_player_effects, game::ram_player_effects2};
constexpr uint32_t kOffsetLists[2] = {0x1037EA, 0x10384C};
constexpr uint32_t kPairs[2] = {0x10376A, 0x1037AA};
constexpr uint32_t kPlayerFreeze = 0x10DD12;

// What one player did with one ship.
struct Seen {
    uint32_t directions = 0;  // bit per (sign A, sign B) of the frame's movement
    uint32_t list_a = 0;      // bit per handler slot (type word AND 0x3C) / 4
    uint32_t list_b = 0;
    uint32_t special = 0;  // OR of byte +63
    uint32_t effects = 0;  // bit per effect type
    bool offsets = false, beams = false;
    uint64_t frames = 0;
};

struct Watch {
    Seen seen[2][3];
    uint32_t a7_low = 0xFFFFFFFF, a7_high = 0;
    int32_t shadow_max = 0;
    uint64_t coin_at = 0, start_at = 0;
    uint64_t game_at = 0, played_frames = 0;  // the game start, and the frames played from it
    bool selecting = false;
    bool select_only = false;  // watch the ships only on the select screen
    // Frame ends with a player task live and the hold word set, and the
    // number of times it went from set to clear while one was live.
    uint64_t held = 0;
    int released = 0;
    bool was_held = false;
    std::vector<uint32_t> calls_to, calls_from;
    int dispatches = 0;
};
Watch* w = nullptr;

uint32_t direction_bit(uint16_t da, uint16_t db) {
    const int sa = static_cast<int16_t>(da) > 0 ? 1 : static_cast<int16_t>(da) < 0 ? -1 : 0;
    const int sb = static_cast<int16_t>(db) > 0 ? 1 : static_cast<int16_t>(db) < 0 ? -1 : 0;
    if (sa == 0 && sb == 0) return 0;
    return 1u << ((sa + 1) * 3 + (sb + 1));
}
constexpr uint32_t kAllDirections = 0x1FF & ~(1u << 4);

void observe(Machine* m) {
    if (w->select_only && fixture::get16(m, game::ram_game_mode) != 11) return;
    for (int p = 0; p < 2; ++p) {
        const uint32_t r = kRecords[p];
        const uint16_t state = fixture::get16(m, r);
        if ((fixture::get16(m, kTasks[p]) & 0x8000) == 0 || (state & 0x8000) == 0) continue;
        const uint16_t s = fixture::get16(m, r + ship::choice);
        if (s > 2) continue;
        Seen& e = w->seen[p][s];
        ++e.frames;
        e.directions |= direction_bit(fixture::get16(m, r + ship::move_a), fixture::get16(m, r + ship::move_b));
        e.special |= fixture::get16(m, r + ship::special - 1) & 0xFF;
        for (uint32_t i = 0; i < game::shot_list_a_count; ++i) {
            const uint16_t t = fixture::get16(m, kListsA[p] + 48 * i);
            if (t & 0x8000) e.list_a |= 1u << ((t & 0x3C) >> 2);
        }
        for (uint32_t i = 0; i < game::shot_list_b_count; ++i) {
            const uint16_t t = fixture::get16(m, kListsB[p] + 48 * i);
            if (t & 0x8000) e.list_b |= 1u << ((t & 0x3C) >> 2);
        }
        for (uint32_t i = 0; i < 30; ++i) {
            const uint16_t t = fixture::get16(m, kEffects[p] + 24 * i);
            if (t != 0 && t != 0x8000) e.effects |= 1u << ((t & 0x3C) >> 2);
        }
        if (fixture::get16(m, kOffsetLists[p]) != 0) e.offsets = true;
        if (fixture::get16(m, kPairs[p]) & 0x8000) e.beams = true;
    }
}

// The scripted input words of the two-player game: (frame ends, input
// word) pairs played in a loop; the two players play it at different
// points. Frame ends come two to a game frame.
constexpr uint16_t kUp = 0x01, kDown = 0x02, kLeft = 0x04, kRight = 0x08;
constexpr uint16_t kShot = 0x10, kSub = 0x20, kSpecial = 0x40;
constexpr uint16_t kScript[][2] = {
    {30, kUp | kShot},
    {20, kUp | kRight},
    {30, kRight | kSub},
    {20, kDown | kRight | kShot},
    {30, kDown},
    {20, kDown | kLeft | kSub},
    {30, kLeft | kShot},
    {20, kUp | kLeft},
    {4, 0},
    {120, kShot | kSub},
    {4, 0},
    {180, kSpecial},
    {60, kLeft},
    {60, kRight | kShot},
    {200, 0},
};
uint16_t scripted_input(uint64_t t) {
    uint64_t total = 0;
    for (const auto& step : kScript) total += step[0];
    t %= total;
    for (const auto& step : kScript) {
        if (t < step[0]) return step[1];
        t -= step[0];
    }
    return 0;
}

GameRoutine on_call(void*, uint32_t ret, uint32_t target, GameRoutine routine) {
    if (target < w->calls_to.size()) ++w->calls_to[target];
    if (ret < w->calls_from.size()) ++w->calls_from[ret];
    return routine;
}

// Runs the program from reset for frame_ends with the watch installed.
void run_program(Machine* m, uint64_t frame_ends) {
    m->frame_callback = [](Machine* mm, void*) {
        const uint64_t f = mm->frame_counter;
        uint16_t p1 = 0, p2 = 0;
        if (w->coin_at != 0) {
            for (uint64_t k = 0; k < 3; ++k)
                if (f >= w->coin_at + 100 * k && f < w->coin_at + 100 * k + 8) p1 = 0x0100;
            if (f >= w->start_at && f < w->start_at + 8) p1 = 0x0080;
            // Player 2 joins on the select screen; the selection times out
            // with each player's cursor where the screen put it.
            if (f >= w->start_at + 60 && f < w->start_at + 68) p2 = 0x0080;
            // The game starts when the select screen ends (mode 0: both play).
            const uint16_t mode = fixture::get16(mm, game::ram_game_mode);
            if (w->game_at == 0 && w->selecting && mode != 11) {
                // From here on the game is watched, not the demo before it.
                if (!w->select_only)
                    for (auto& player : w->seen)
                        for (Seen& e : player) e = Seen{};
                w->game_at = f;
                mm->frame_limit = f + w->played_frames;
            }
            w->selecting = mode == 11;
        }
        if (w->game_at != 0 && f >= w->game_at + 300) {
            p1 = scripted_input(f - w->game_at);
            p2 = scripted_input(f - w->game_at + 400);
        }
        machine_set_inputs(mm, p1, p2);
        const bool live = (fixture::get16(mm, kTasks[0]) & 0x8000) || (fixture::get16(mm, kTasks[1]) & 0x8000);
        const bool hold = fixture::get16(mm, kPlayerFreeze) != 0;
        if (live && hold) ++w->held;
        if (live && w->was_held && !hold) ++w->released;
        w->was_held = live && hold;
        if (live) {
            w->a7_low = std::min(w->a7_low, m68k_regs.a[7]);
            w->a7_high = std::max(w->a7_high, m68k_regs.a[7]);
            w->shadow_max = std::max(w->shadow_max, m68k_call_stack.shadow_depth);
        }
        observe(mm);
    };
    CallHook hook = {on_call, nullptr};
    m68k_call_hook = &hook;
    std::jmp_buf jump;
    m->jump_buffer = &jump;
    m->frame_limit = frame_ends;
    m68k_reset();
    if (setjmp(jump) == 0) {
        run_dispatch_loop(
            [](void*) {
                ++w->dispatches;
                return true;
            },
            nullptr);
    }
    m->jump_buffer = nullptr;
    m68k_call_hook = nullptr;
}

class PlayerPlay : public ::testing::Test {
protected:
    void SetUp() override {
        game_install_dispatch_table();
        dispatch_clear_stand_ins();
        m = synthetic::machine_with_images();
        ASSERT_NE(m, nullptr);
        watch = Watch{};
        watch.calls_to.assign(0x100000, 0);
        watch.calls_from.assign(0x100000, 0);
        w = &watch;
    }
    void TearDown() override {
        w = nullptr;
        machine_destroy(m);
    }
    void expect_clean() {
        EXPECT_EQ(m68k_missing_count(), 0u) << "last missing " << std::hex << m68k_last_missing();
        EXPECT_EQ(m->bad_reads + m->bad_writes, 0u) << "last bad " << std::hex << m->last_bad_address;
        EXPECT_EQ(watch.dispatches, 1) << "the run loop dispatched again: something unwound to it";
        EXPECT_GE(watch.a7_low, 0x10F000u) << "68000 stack";
        EXPECT_LE(watch.a7_high, 0x110000u);
        EXPECT_LT(watch.shadow_max, 32) << "shadow call stack";
    }
    // Every family of the ship fired and every phase of it ran.
    void expect_ship_played(int p, int s) {
        const Seen& e = watch.seen[p][s];
        SCOPED_TRACE("player " + std::to_string(p + 1) + " ship " + std::to_string(s));
        ASSERT_GT(e.frames, 100u);
        EXPECT_EQ(e.directions, kAllDirections) << "moved in all eight directions";
        const uint32_t main = 1u << s, sub = 1u << (3 + s);
        EXPECT_EQ(e.list_a, main | main << 8) << "main shots at the ship and in flight, list A only";
        EXPECT_EQ(e.list_b, sub | sub << 8) << "sub-weapon shots at the ship and in flight, list B only";
        EXPECT_EQ(e.special & 0xBF, 0xBF) << "special attack: start, sustain, charge, end, discharge, final";
        EXPECT_TRUE(e.offsets) << "offset list built";
        EXPECT_TRUE(e.beams) << "beams armed";
        EXPECT_NE(e.effects & (1u << (5 + s)), 0u) << "the sub-weapon's player effect";
    }
    uint32_t calls_to(uint32_t target) const { return watch.calls_to[target]; }
    uint32_t calls_from(uint32_t ret) const { return watch.calls_from[ret]; }
    Machine* m = nullptr;
    Watch watch;
};

// The third demo ends at frame end 25,663 (each runs its 2,529 frames
// after the attract screens; the stream's moves take its first 612).
TEST_F(PlayerPlay, AttractDemosFlyEachShipAndFireEveryFamily) {
    run_program(m, 25700);
    expect_clean();
    EXPECT_GT(watch.held, 0u) << "the demo start held the ship";
    EXPECT_GE(watch.released, 3) << "each demo's set piece handed the ship over (again at a later checkpoint)";
    for (int s = 0; s < 3; ++s) expect_ship_played(0, s);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(watch.seen[1][s].frames, 0u) << "player 2 plays no demo";
    // The spawners and the handlers by the calls that reached them.
    EXPECT_GT(calls_from(0x007EC6), 0u) << "ship 0 main shot";
    EXPECT_GT(calls_from(0x008040), 0u) << "ship 1 and 2 main-shot streams";
    for (uint32_t s = 0; s < 3; ++s) EXPECT_GT(calls_from(0x0072B8 + 0x150 * s), 0u) << "sub-weapon spawner " << s;
    // Their sounds on the player's voice.
    EXPECT_GT(calls_from(0x007F3A), 0u) << "ship 0 main-shot sound";
    EXPECT_GT(calls_from(0x0080E6), 0u) << "ship 1 and 2 main-shot sound";
    for (uint32_t s = 0; s < 3; ++s) EXPECT_GT(calls_from(0x007310 + 0x150 * s), 0u) << "sub-weapon sound " << s;
    for (uint32_t slot : {0u, 1u, 2u, 3u, 4u, 5u, 8u, 9u, 10u, 11u, 12u, 13u})
        EXPECT_GT(calls_to(game::rom_shot_handler_table + 4 * slot), 0u) << "shot handler slot " << slot;
    for (uint32_t type : {5u, 6u, 7u})
        EXPECT_GT(calls_to(game::rom_player_effect_update_table + 4 * type), 0u) << "effect update of type " << type;
}

// Two players, ships 0 and 2 (the select screen's first cursors), each input word cycling through the eight
// directions with the buttons: main shot, sub-weapon, both, special attack.
TEST_F(PlayerPlay, TwoPlayerGameFliesBothShips) {
    watch.coin_at = 16000;
    watch.start_at = 16400;
    watch.played_frames = 300 + 3 * 828;
    run_program(m, 30000);
    ASSERT_NE(watch.game_at, 0u) << "the game started";
    expect_clean();
    EXPECT_GT(watch.held, 0u) << "the game start held the ships";
    EXPECT_GE(watch.released, 3) << "the first two demos' set pieces, then the first stage's";
    expect_ship_played(0, 0);
    expect_ship_played(1, 2);
    for (int s : {1, 2}) EXPECT_EQ(watch.seen[0][s].frames, 0u);
    for (int s : {0, 1}) EXPECT_EQ(watch.seen[1][s].frames, 0u);
}

// The select screen's demonstration presses buttons 1, 2 and 3 for both
// chosen ships in turn, by the input bytes the player tasks read, while it
// places them by its scroll: both ships fire their main shot, sub-weapon
// and special attack before the game starts.
TEST_F(PlayerPlay, SelectDemonstrationFiresBothShips) {
    watch.coin_at = 16000;
    watch.start_at = 16400;
    watch.played_frames = 1;
    watch.select_only = true;
    run_program(m, 22000);
    ASSERT_NE(watch.game_at, 0u) << "the select screen ended";
    expect_clean();
    const int ships[2] = {0, 2};  // the select screen's first cursors
    for (int p = 0; p < 2; ++p) {
        const Seen& e = watch.seen[p][ships[p]];
        SCOPED_TRACE("player " + std::to_string(p + 1));
        EXPECT_GT(e.frames, 100u);
        const uint32_t main = 1u << ships[p], sub = 1u << (3 + ships[p]);
        EXPECT_EQ(e.list_a, main | main << 8) << "main shots at the ship and in flight";
        EXPECT_EQ(e.list_b, sub | sub << 8) << "sub-weapon shots at the ship and in flight";
        EXPECT_EQ(e.special & 0xBF, 0xBF) << "special attack: start, sustain, charge, end, discharge, final";
    }
}

}  // namespace
