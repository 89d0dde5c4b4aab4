// A segmented enemy in the first stage of a game on the synthetic program
// image: the whole program runs from reset with a coin and a start; the
// stage's spawn list (patched in this test's own machine) starts the enemy,
// which makes its entrance, fights until its time limit, dies and requests
// the stage clear. The run must stay clean: no missing routine, no bad
// access.
#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/dispatch_table.h"
#include "game/library/records.h"
#include "headless/frame.h"
#include "runtime/dispatch.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"
#include "runtime/run_loop.h"
#include "synthetic/program.h"
#include "synthetic/segmented_enemy_tables.h"
#include "synthetic/set_piece_tables.h"
#include "tests/support/fixture.h"

namespace {

constexpr uint64_t kFrameEnds = 9000;
constexpr uint64_t kCoinAt = 100, kStartAt = 400;
constexpr uint32_t kSpawnTables = 0x045816;  // 3 tables of 3 lists by stage number, then 6 lists
constexpr uint32_t kGameFlags = 0x102408;
constexpr uint32_t kFrom = 100;  // the first trigger position patched

struct RunWatch {
    uint64_t seen = 0, entered = 0, dying = 0, ended = 0, clear_requested = 0;
    uint32_t task = 0;
    int segments_drawn = 0;  // frame ends with the head and seven segments in the staged list
};

void set_rom16(Machine* m, uint32_t at, uint16_t v) {
    m->rom[at] = static_cast<uint8_t>(v >> 8);
    m->rom[at + 1] = static_cast<uint8_t>(v);
}
uint32_t rom32(const Machine* m, uint32_t at) {
    return static_cast<uint32_t>(m->rom[at]) << 24 | m->rom[at + 1] << 16 | m->rom[at + 2] << 8 | m->rom[at + 3];
}

// Every spawn list's first enemy from position 100 on becomes the
// segmented enemy.
void place_segmented_enemy(Machine* m) {
    std::vector<uint32_t> lists;
    for (uint32_t s = 0; s < 3; ++s)
        for (uint32_t k = 0; k < 3; ++k) lists.push_back(rom32(m, rom32(m, kSpawnTables + 4 * s) + 4 * k));
    for (uint32_t s = 0; s < 6; ++s) lists.push_back(rom32(m, kSpawnTables + 12 + 4 * s));
    for (uint32_t list : lists) {
        for (uint32_t e = list; rom32(m, e) >> 16 != 0xFFFF; e += 8) {
            // The first enemy once the first stage's intro has handed over
            // (not the intro's set piece), whatever type the list put there.
            if (m->rom[e + 4] == synthetic::kSetPieceIntroType || (rom32(m, e) >> 16) < kFrom) continue;
            set_rom16(m, e + 4, static_cast<uint16_t>(synthetic::kSegmentedType << 8));
            break;
        }
    }
}

// The draws of random_byte_3f pick the attack state (4 x (r + 1)) and the
// escorts' fire state (4 x r), whose branch tables hold 8 and 3 entries: the
// table holds 0, 1 and 2, as the game's own users need it to.
void small_choices(Machine* m) {
    for (uint32_t i = 0; i < 64; ++i) m->rom[game::rom_random_bytes_3f + i] = static_cast<uint8_t>(i % 3);
}

TEST(SegmentedEnemyRun, EntersFightsDiesAndRequestsTheStageClear) {
    game_install_dispatch_table();
    Machine* m = synthetic::machine_with_images();
    ASSERT_NE(m, nullptr);
    place_segmented_enemy(m);
    small_choices(m);
    static RunWatch w;
    w = RunWatch{};
    m->frame_callback = [](Machine* mm, void*) {
        const uint64_t f = mm->frame_counter;
        machine_set_inputs(mm, headless_scripted_input(f, kCoinAt, kStartAt), 0);
        if (w.task == 0) {
            for (uint32_t slot = 5; slot < 55; ++slot) {
                const uint32_t t = game::task::record(slot);
                if ((fixture::get16(mm, t) & 0x8000) == 0) continue;
                if (fixture::get8(mm, t + game::task::object_type) != synthetic::kSegmentedType) continue;
                w.task = t;
                w.seen = f;
            }
            return;
        }
        if (w.ended != 0) {
            if (w.clear_requested == 0 && (fixture::get8(mm, kGameFlags) & 1)) w.clear_requested = f;
            return;
        }
        if ((fixture::get16(mm, w.task) & 0x8000) == 0) {
            w.ended = f;
            if (fixture::get8(mm, kGameFlags) & 1) w.clear_requested = f;
            return;
        }
        const uint32_t head = fixture::get32(mm, w.task + game::task::first_part);
        if (w.entered == 0 && fixture::get16(mm, head + 0x22A) == 1) w.entered = f;
        if (w.dying == 0 && (fixture::get8(mm, head + 1) & 0x80)) w.dying = f;
        if (w.entered != 0 && w.dying == 0 &&
            fixture::get32(mm, game::ram_staged_ptr_d4) - game::staged_list_d4 >= 8 * 14)
            ++w.segments_drawn;
    };
    std::jmp_buf jump;
    m->jump_buffer = &jump;
    m->frame_limit = kFrameEnds;
    m68k_reset();
    if (setjmp(jump) == 0) run_dispatch_loop([](void*) { return true; }, nullptr);
    m->jump_buffer = nullptr;
    EXPECT_EQ(m68k_missing_count(), 0u) << "last missing " << std::hex << m68k_last_missing();
    EXPECT_EQ(m->bad_reads + m->bad_writes, 0u) << "last bad " << std::hex << m->last_bad_address;
    ASSERT_NE(w.seen, 0u) << "the spawn list started the segmented enemy";
    ASSERT_NE(w.entered, 0u) << "its entrance ended";
    ASSERT_NE(w.dying, 0u) << "the time limit ended the fight";
    EXPECT_GE(w.dying - w.entered, synthetic::kSegmentedTimeLimit);
    EXPECT_GT(w.segments_drawn, 100) << "the body drawn behind the head";
    ASSERT_NE(w.ended, 0u) << "the death sequence ended the object";
    EXPECT_NE(w.clear_requested, 0u) << "the stage clear was requested";
    std::printf("segmented enemy from frame end %llu, entered %llu, dying %llu, ended %llu\n",
                static_cast<unsigned long long>(w.seen), static_cast<unsigned long long>(w.entered),
                static_cast<unsigned long long>(w.dying), static_cast<unsigned long long>(w.ended));
    machine_destroy(m);
}

}  // namespace
