// The whole program on the synthetic image from reset: a coin and a start
// lead through the press-start screen and player select into the first
// stage, which the stage controller sets up, fills and starts with its
// music; its intro (a set piece) holds the event streams until a part's
// script lets them go, and the stage moves on.
#include <csetjmp>

#include "game/system/stage_records.h"
#include "game/system/system_records.h"
#include "runtime/run_loop.h"
#include "tests/game/system/system_fixture.h"

namespace {

using namespace game;

class GameRun : public system_test::SystemTest {};

constexpr uint64_t kFramesInTheStage = 2566;

TEST_F(GameRun, CoinAndStartReachTheFirstStage) {
    load_eeprom();
    // Button 1 confirms ship 0 on the select screen; the frames after the
    // game start are those of a start without the screen.
    static uint64_t game_start_frame;
    game_start_frame = 0;
    m->frame_callback = [](Machine* mm, void*) {
        const uint64_t f = mm->frame_counter;
        uint16_t p1 = 0;
        if (f >= 100 && f < 104) p1 = 0x0100;
        if (f >= 400 && f < 404) p1 = 0x0080;
        if (f >= 600 && f < 604) p1 = 0x0010;
        machine_set_inputs(mm, p1, 0);
        if (game_start_frame == 0 && fixture::get16(mm, ram_game_mode) == 7) {
            game_start_frame = f;
            mm->frame_limit = f + kFramesInTheStage;
        }
    };
    std::jmp_buf jump;
    m->jump_buffer = &jump;
    m->frame_limit = 6000;
    m68k_reset();
    if (setjmp(jump) == 0) run_dispatch_loop(nullptr, nullptr);
    m->jump_buffer = nullptr;
    EXPECT_NE(game_start_frame, 0u) << "the select screen ended";
    EXPECT_EQ(m68k_missing_count(), 0u);
    EXPECT_EQ(m->bad_reads + m->bad_writes, 0u);
    EXPECT_EQ(ram16(ram_credits), 0);
    EXPECT_EQ(ram16(ram_play_flags), 0x00E0) << "player 1 alone";
    EXPECT_EQ(ram16(ram_game_mode), 7);
    EXPECT_EQ(ram16(ram_stage_number), 0);
    EXPECT_EQ(ram16(ram_stage_id), 0) << "ship choice 0";
    EXPECT_EQ(ram16(task::record(slot_stage)), 0x8001);
    EXPECT_EQ(ram8(ram_stage_controller + 3) & 0x0F, 0x0F) << "running";
    EXPECT_EQ(ram16(ram_stage_position), 167) << "held at 16 + 41 until the intro let the streams go";
    EXPECT_EQ(ram16(ram_game_active), 1);
    EXPECT_EQ(ram8(ram_stage_ctrl_flags) & 0x80, 0) << "the intro cleared the hold";
    EXPECT_EQ(ram16(task::record(slot_spawner)), 0x8004);
    EXPECT_EQ(ram16(task::record(slot_draw)), 0x8037);
    EXPECT_EQ(ram16(ram_score_tag), 40);
}

}  // namespace
