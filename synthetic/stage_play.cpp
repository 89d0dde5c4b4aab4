#include "synthetic/stage_play.h"

#include <csetjmp>
#include <cstdio>

#include "game/dispatch_table.h"
#include "game/library/effect_records.h"
#include "game/library/object_types.routines.h"
#include "game/library/records.h"
#include "game/library/score_adders.routines.h"
#include "runtime/dispatch.h"
#include "runtime/game_ram.h"
#include "runtime/m68k.h"
#include "runtime/run_loop.h"
#include "synthetic/enemies/placed_types.h"

namespace stage_play {
namespace {

constexpr uint64_t kCoinAt = 100, kStartAt = 400;
constexpr uint16_t kKeptLives = 2;
constexpr uint32_t kFirstEnemySlot = 5, kLastEnemySlot = 54;
// The kill-score adders: an object that calls one was destroyed.
constexpr GameRoutine kKillScores[] = {game::score_add_kill_multiplied, game::score_add_kill, game::score_add_kill_at,
                                       game::score_add_kill_chain};
constexpr uint32_t kStageTask = game::task::record(1);
constexpr uint16_t kUp = 0x01, kDown = 0x02, kLeft = 0x04, kRight = 0x08, kShot = 0x10, kSub = 0x20;

// What one enemy slot holds, as last seen.
struct Slot {
    bool live = false;
    uint8_t type = 0;
    uint32_t first_part = 0;
    int16_t hit_points = 0;  // of the first part when first seen
    bool hit = false;
    bool kill_scored = false;
};

struct Play {
    Report report;
    uint16_t stage = 0;
    bool stage_set = false;
    uint16_t number = 0;  // the stage number of the stage played
    Slot slots[60];
    struct {
        bool live = false;
        uint16_t type = 0;
    } effects[game::effect_slot::count];
    FrameObserver on_frame;
};
Play* play = nullptr;

// Work RAM read and written straight, as a test's observer does: no bus
// access is counted and no hook runs.
uint8_t byte(const Machine* m, uint32_t at) { return work_ram_byte(m, at); }
uint16_t word(const Machine* m, uint32_t at) { return work_ram_word(m, at); }
uint32_t lng(const Machine* m, uint32_t at) { return uint32_t{word(m, at)} << 16 | word(m, at + 2); }
void set_word(Machine* m, uint32_t at, uint16_t v) {
    m->work_ram[(at - kWorkRamBase) & (kWorkRamSize - 1)] = static_cast<uint8_t>(v >> 8);
    m->work_ram[(at + 1 - kWorkRamBase) & (kWorkRamSize - 1)] = static_cast<uint8_t>(v);
}

int16_t hit_points(const Machine* m, uint32_t first_part) {
    return static_cast<int16_t>(word(m, first_part + game::part::hit_points));
}

// An object ends: killed when it added a kill score or its first part's hit
// points are below zero (a death animation may load new ones).
void ended(Machine* m, uint32_t slot) {
    Slot& s = play->slots[slot];
    if (!s.live) return;
    TypeCount& c = play->report.types[s.type];
    const int16_t hp = hit_points(m, s.first_part);
    if (!s.hit && (hp < s.hit_points || s.kill_scored)) ++c.hit;
    if (hp < 0 || s.kill_scored) ++c.killed;
    else ++c.left;
    s.live = false;
}

// Object ends are seen where they call object_delete, with the hit points
// of that moment; ends that pass it by are seen by the frame-end scan.
// A hit or kill score and object_delete are seen where they are called, by
// the enemy task in A5.
GameRoutine on_call(void*, uint32_t, uint32_t target, GameRoutine routine) {
    if (play == nullptr) return routine;
    const uint32_t a5 = m68k_regs.a[5] & 0xFFFFFF;
    if (a5 < game::ram_task_records || (a5 - game::ram_task_records) % game::task::size != 0) return routine;
    const uint32_t slot = (a5 - game::ram_task_records) / game::task::size;
    if (slot < kFirstEnemySlot || slot > kLastEnemySlot || !play->slots[slot].live) return routine;
    Slot& s = play->slots[slot];
    // Computed calls pass no routine: the one registered at the target.
    const DispatchEntry* entry = routine == nullptr ? dispatch_lookup(target) : nullptr;
    const GameRoutine called = routine != nullptr ? routine : entry != nullptr ? entry->routine : nullptr;
    if (called == game::object_delete) {
        ended(current_machine, slot);
    } else if (called == game::score_add_hit) {
        if (!s.hit) ++play->report.types[s.type].hit;
        s.hit = true;
    } else {
        for (GameRoutine k : kKillScores)
            if (called == k) s.kill_scored = true;
    }
    return routine;
}

void scan(Machine* m) {
    for (uint32_t k = kFirstEnemySlot; k <= kLastEnemySlot; ++k) {
        const uint32_t task = game::task::record(k);
        Slot& s = play->slots[k];
        const bool live = (word(m, task) & game::task::state_live) != 0 &&
                          (byte(m, task + game::task::obj_flags) & 1u << game::task::obj_flag_started) != 0;
        const uint8_t type = byte(m, task + game::task::object_type);
        const uint32_t first = lng(m, task + game::task::first_part);
        if (s.live && (!live || type != s.type || first != s.first_part)) ended(m, k);
        if (live && !s.live) {
            s = Slot{true, type, first, hit_points(m, first), false, false};
            ++play->report.types[type].spawned;
        }
        // Hit: the first part's hit points went down (the types clear their
        // hit flags within the frame, so the flags are not seen here).
        if (s.live && !s.hit && hit_points(m, first) < s.hit_points) {
            s.hit = true;
            ++play->report.types[type].hit;
        }
    }
    for (uint32_t k = 0; k < game::effect_slot::count; ++k) {
        const uint32_t at = game::ram_effect_table + game::effect_slot::size * k;
        const bool live = (word(m, at) & 0x8000) != 0;
        const uint16_t type = word(m, at + game::effect_slot::type);
        auto& e = play->effects[k];
        if (live && (!e.live || e.type != type)) ++play->report.effects[type & 0xFF];
        e.live = live;
        e.type = type;
    }
}

void frame_end(Machine* m, void*) {
    const uint64_t f = m->frame_counter;
    uint16_t p1 = 0;
    if (f >= kCoinAt && f < kCoinAt + 8) p1 = 0x0100;
    if (f >= kStartAt && f < kStartAt + 8) p1 = 0x0080;
    // The game's stage controller was created in this pass and has not run:
    // the stage it sets up is the one chosen here.
    if (!play->stage_set && f > kStartAt && (word(m, kStageTask) & game::task::state_live) &&
        word(m, kStageTask + game::task::step) == 0 && (byte(m, game::ram_game_flags + 1) & 0x80) == 0) {
        set_word(m, game::ram_stage_id, play->stage);
        if (play->stage >= 3) set_word(m, game::ram_stage_number, 3);
        play->number = word(m, game::ram_stage_number);
        play->stage_set = true;
    }
    if (play->stage_set) {
        p1 = flying_input(f);
        // Lives are kept, so that the whole stage is played whatever the
        // ship runs into.
        if (word(m, game::ram_lives_p1) < kKeptLives) set_word(m, game::ram_lives_p1, kKeptLives);
        scan(m);
        // Attract flag set again: the game is over (its demos play other
        // stages).
        if (byte(m, game::ram_game_flags + 1) & 0x80) play->report.game_over = true;
        // The stage's boss ends it with a stage clear; the stage after it
        // has the next stage number, and the run ends there.
        if (!play->report.game_over && word(m, game::ram_stage_number) == play->number)
            play->report.stage_id = word(m, game::ram_stage_id);
        if (!play->report.cleared && word(m, game::ram_stage_number) != play->number) {
            play->report.cleared = true;
            play->report.cleared_at = f;
            m->frame_limit = f + 1;
        }
    }
    machine_set_inputs(m, p1, 0);
    if (play->on_frame) play->on_frame(m, f);
}

}  // namespace

uint16_t flying_input(uint64_t t) {
    const uint64_t sweep = t % 480;  // right for 240 frame ends, then left
    uint16_t in = sweep < 240 ? kRight : kLeft;
    if (t % 1200 < 60) in |= kUp;
    if (t % 1200 >= 600 && t % 1200 < 660) in |= kDown;
    if (t % 8 < 5) in |= kShot;
    if (t % 900 < 4) in |= kSub;
    return in;
}

namespace {
Play census_state;
CallHook census_hook = {on_call, nullptr};
uint32_t census_missing_before = 0;
}  // namespace

void census_start() {
    m68k_vanished_clear();
    census_state = Play{};
    play = &census_state;
    census_missing_before = m68k_missing_count();
    m68k_call_hook = &census_hook;
}

void census_frame(Machine* m) {
    if (play != nullptr) scan(m);
}

Report census_finish(Machine* m) {
    m68k_call_hook = nullptr;
    Report r = census_state.report;
    r.frame_ends = m->frame_counter;
    r.missing = m68k_missing_count() - census_missing_before;
    r.last_missing = m68k_last_missing();
    r.bad_reads = m->bad_reads;
    r.bad_writes = m->bad_writes;
    r.last_bad_address = m->last_bad_address;
    for (int i = 0; i < m68k_vanished_count(); ++i) {
        const VanishedTarget v = m68k_vanished(i);
        r.vanished.push_back(v);
    }
    m68k_vanished_clear();
    play = nullptr;
    census_state.on_frame = nullptr;
    return r;
}

Report play_stage(Machine* m, uint16_t stage, uint64_t frame_ends, FrameObserver on_frame) {
    game_install_dispatch_table();
    dispatch_clear_stand_ins();
    census_start();
    census_state.stage = stage;
    census_state.on_frame = std::move(on_frame);
    m->frame_callback = frame_end;
    m->callback_user = nullptr;
    std::jmp_buf jump;
    m->jump_buffer = &jump;
    m->frame_limit = frame_ends;
    m68k_reset();
    if (setjmp(jump) == 0) {
        run_dispatch_loop(
            [](void*) {
                ++play->report.dispatches;
                return true;
            },
            nullptr);
    }
    m->jump_buffer = nullptr;
    m->frame_callback = nullptr;
    return census_finish(m);
}

std::string describe(const Report& r) {
    const std::vector<synthetic::PlacedType> named = synthetic::placed_types();
    std::string out;
    char line[256];
    for (uint32_t t = 0; t < 256; ++t) {
        const TypeCount& c = r.types[t];
        if (c.spawned == 0 && c.killed == 0 && c.left == 0) continue;
        const char* name = "";
        for (const synthetic::PlacedType& p : named)
            if (p.type == t) name = p.name;
        std::snprintf(line, sizeof line, "0x%02X %s: %u spawned, %u hit, %u killed, %u left\n", t, name, c.spawned,
                      c.hit, c.killed, c.left);
        out += line;
    }
    for (uint32_t t = 0; t < 256; ++t) {
        if (r.effects[t] == 0) continue;
        std::snprintf(line, sizeof line, "effect type 0x%02X: %u started\n", t, r.effects[t]);
        out += line;
    }
    for (const VanishedTarget& v : r.vanished) {
        std::snprintf(line, sizeof line, "vanished: no code at %06X for %u objects (the first of type 0x%02X)\n",
                      v.address, v.objects, v.type);
        out += line;
    }
    if (r.cleared) {
        std::snprintf(line, sizeof line, "cleared at frame end %llu\n", static_cast<unsigned long long>(r.cleared_at));
        out += line;
    }
    // A stage played by play_stage names its stage id and the run loop's
    // dispatches; a census of a run the caller drove has neither.
    if (r.stage_id != 0xFFFF) {
        std::snprintf(line, sizeof line, "stage id %u, ", r.stage_id);
        out += line;
    }
    std::snprintf(line, sizeof line,
                  "%llu frame ends, %u missing (last %06X), %llu bad reads, %llu bad writes (last %06X)",
                  static_cast<unsigned long long>(r.frame_ends), r.missing, r.last_missing,
                  static_cast<unsigned long long>(r.bad_reads), static_cast<unsigned long long>(r.bad_writes),
                  r.last_bad_address);
    out += line;
    if (r.dispatches != 0) {
        std::snprintf(line, sizeof line, ", %d dispatches", r.dispatches);
        out += line;
    }
    out += r.game_over ? ", game over\n" : "\n";
    return out;
}

}  // namespace stage_play
