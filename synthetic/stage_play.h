// Whole-program play of one stage on the synthetic set, for tests and
// benchmarks: a game
// started from reset by coin and start, the stage id chosen for it, the
// ship flown and fired by a fixed input pattern, and a report of what every
// object type did (spawned, hit, killed, left), which types vanished
// because their code lies only in the program ROM, and whether the run
// stayed clean (no missing routine, no bad bus access, one dispatch).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/dispatch.h"
#include "runtime/machine.h"

namespace stage_play {

// The player-1 input word of frame end t of the flying pattern: the ship
// sweeps left and right over the lower screen, now and then up and back,
// and fires its main shot in bursts (pressed and released, so that every
// press counts), with the sub-weapon now and then.
uint16_t flying_input(uint64_t t);

struct TypeCount {
    uint32_t spawned = 0;  // objects of the type that started
    uint32_t hit = 0;      // of them, hit at least once (their hit points went down)
    uint32_t killed = 0;   // ended with their hit points below zero
    uint32_t left = 0;     // ended otherwise (left the screen, timed out)
};

struct Report {
    std::array<TypeCount, 256> types{};    // by object-type number
    std::array<uint32_t, 256> effects{};   // effects started, by type number
    std::vector<VanishedTarget> vanished;  // addresses without a game routine, objects, type
    uint16_t stage_id = 0xFFFF;            // the stage id the game played
    uint32_t missing = 0;                  // calls and jumps that found no routine
    uint64_t bad_reads = 0, bad_writes = 0;
    uint32_t last_bad_address = 0, last_missing = 0;
    int dispatches = 0;  // of the run loop: 1 when nothing unwound to it
    uint64_t frame_ends = 0;
    bool game_over = false;   // the game ended before the run did
    bool cleared = false;     // the stage was cleared; the run ended then
    uint64_t cleared_at = 0;  // the frame end the next stage number was seen
};

// Plays stage id `stage` (0-5) of a one-player game for `frame_ends` frame
// ends from reset, or until the stage is cleared: the game is started by
// coin and start, and when its
// stage controller is created the stage id (and, for ids 3-5, the stage
// number 3, whose spawn lists are the later ones) is set; the ship's lives
// are kept at two, so that the whole stage is played. `on_frame`, when
// given, runs at every frame end after the inputs are set (a golden run
// hashes the frame there).
using FrameObserver = std::function<void(Machine*, uint64_t frame_end)>;
Report play_stage(Machine* machine, uint16_t stage, uint64_t frame_ends, FrameObserver on_frame = nullptr);

// The same counts for a run the caller drives: census_start before the
// run (it installs a call hook), census_frame at every frame end to be
// counted, census_finish after the run, with the run's faults.
void census_start();
void census_frame(Machine* machine);
Report census_finish(Machine* machine);

// One line per type that did anything ("0x21 turning flyer: 3 spawned, 2
// hit, 2 killed, 1 left"), the named types of the synthetic set by name,
// then the effects started by type, the vanished addresses and the run's
// faults.
std::string describe(const Report& report);

}  // namespace stage_play
