// The inputs of a whole game on the synthetic set, from the attract
// sequence to the attract sequence again: a coin per player, player 1's
// start (player 2's on the select screen), the select screen left to time
// out with each player's first cursor, the ships flown and fired by the
// stage player's pattern through every stage (a player out of lives takes
// the continue: a coin and the start button), and in the name entry three
// letters picked from the grid by each player. The whole-game test plays it
// once per run, the soak again and again, the benchmark to time it.
#pragma once

#include <cstdint>

#include "game/library/records.h"
#include "game/screens/score_records.h"
#include "runtime/game_ram.h"
#include "runtime/machine.h"
#include "synthetic/stage_play.h"

namespace whole_game {

inline constexpr uint16_t kUp = 0x01, kDown = 0x02, kRight = 0x08, kButton1 = 0x10;
inline constexpr uint16_t kStart = 0x0080, kCoin = 0x0100;
inline constexpr uint64_t kCoinAfter = 100;   // frame ends from the attract start to the first coin
inline constexpr uint64_t kStartAfter = 400;  // ... to player 1's start
inline constexpr uint64_t kJoinAfter = 460;   // ... to player 2's start on the select screen
inline constexpr uint32_t kRecords[2] = {game::ram_player1, game::ram_player2};

// The letters each player picks, as grid moves and a button press each:
// from its first cell (0 for player 1, 1 for player 2) one step right, a
// letter, one right, a letter, one down (player 2: right), a letter.
inline constexpr uint16_t kNameMoves[2][3] = {{kRight, kRight, kDown}, {0, kRight, kRight}};
// The name codes they give (the grid's code for cell c is 0x0099 + c, the
// letter of the second font): "BCJ" and "BCD".
inline constexpr uint16_t kNames[2][3] = {{0x009A, 0x009B, 0x00A2}, {0x009A, 0x009B, 0x009C}};

// Input word of one player in the name entry, by its frame count (record
// +2): past the lead-in, every 24 frames a move, then a letter, each held
// for two frames and released, so that every press is a new one.
inline uint16_t name_entry_input(int player, uint16_t frames) {
    if (frames <= game::name_entry::lead_in + 8) return 0;
    const uint32_t t = frames - game::name_entry::lead_in - 8u;
    const uint32_t step = t / 12, in_step = t % 12;
    if (step >= 6 || in_step >= 2) return 0;
    return step % 2 == 0 ? kNameMoves[player][step / 2] : kButton1;
}

struct Driver {
    int players = 1;
    int games = -1;           // games still to start; -1: one after another for good
    uint64_t attract_at = 0;  // frame end the attract sequence (re)started
    bool in_game = false;     // from player 1's start to the restart of the attract sequence
    int continues = 0;        // coins given for continues
};

// Both input words of frame end f, from what the game shows: the coins
// and starts while the attract sequence runs (again after each game), the
// flying pattern while a game is played, the letters in the name entry.
inline void set_inputs(Machine* m, Driver& d, uint64_t f) {
    const uint16_t flags = work_ram_word(m, game::ram_game_flags);
    const bool attract = (flags & 0x0080) != 0;
    uint16_t in[2] = {0, 0};
    if (d.in_game && attract && work_ram_word(m, game::ram_game_mode) == 0) {
        d.in_game = false;  // the attract flow restarted
        d.attract_at = f;
    }
    if (!d.in_game && d.games == 0) {
        // No further game: the attract sequence runs on by itself.
    } else if (!d.in_game) {
        const uint64_t t = f - d.attract_at;
        if (t >= kCoinAfter && t < kCoinAfter + 8) in[0] = kCoin;
        if (d.players == 2 && t >= kCoinAfter + 100 && t < kCoinAfter + 108) in[0] = kCoin;
        if (t >= kStartAfter && t < kStartAfter + 8) in[0] = kStart;
        if (t >= kStartAfter + 8) {
            d.in_game = true;
            if (d.games > 0) --d.games;
        }
    } else if (work_ram_word(m, game::ram_name_entry_built) != 0) {
        for (int p = 0; p < 2; ++p)
            in[p] = name_entry_input(p, work_ram_word(m, kRecords[p] + game::name_entry::frames));
    } else {
        const uint64_t t = f - d.attract_at;
        if (d.players == 2 && t >= kJoinAfter && t < kJoinAfter + 8) in[1] = kStart;
        if (work_ram_word(m, game::ram_game_mode) != 11) {
            in[0] = stage_play::flying_input(f);
            if (d.players == 2) in[1] = stage_play::flying_input(f + 120);
        }
        // A player out of lives takes the continue the game offers: a coin,
        // then the start button held until the game takes the credit.
        const uint8_t pending = work_ram_byte(m, game::ram_play_flags);
        for (int p = 0; p < d.players; ++p) {
            if ((pending & (1u << p)) == 0) continue;
            const uint64_t c = f % 64;
            in[p] = c < 8 ? kCoin : c >= 24 && c < 48 ? kStart : 0;
            if (c == 0) ++d.continues;
        }
    }
    machine_set_inputs(m, in[0], in[1]);
}

}  // namespace whole_game
