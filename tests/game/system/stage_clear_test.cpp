// The stage-clear task: the full, short and last-stage timelines frame by
// frame, the picture order by lot, the next stage's set-up, and the end
// bonuses.
#include "game/system/stage_clear.routines.h"
#include "game/system/stage_records.h"
#include "game/system/system_records.h"
#include "tests/game/system/system_fixture.h"

namespace {

using namespace game;

constexpr uint32_t kTask = ram_stage_clear_task;

class StageClear : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        begin();
    }
    void begin() {
        set16(kTask, 0x8039);
        stand_in(0x065446, [this] {  // sound_request
            events.push_back({frames, m68k_regs.d[0]});
            k68::rts();
        });
        stand_in(0x045A38, [this] {  // palette_fade_start
            events.push_back({frames, m68k_regs.a[0]});
            k68::rts();
        });
        stand_in(0x06569E, [this] {  // sound_stop_effects
            events.push_back({frames, 0x5709});
            k68::rts();
        });
        for (uint32_t s = 0; s < 60; ++s) set16(task::record(s), static_cast<uint16_t>(0x8000 | s));
        set16(kTask, 0x8039);
        set16(task::record(slot_ending), 0);
        set32(ram_stage_order_ptr, 0x004FD6);
    }
    // Runs the task until it frees its slot (at most `limit` frames); the
    // frame count of the last frame.
    int run(int limit) {
        for (frames = 1; frames <= limit; ++frames) {
            m68k_regs.a[5] = kTask;
            if (!run_routine(&game::stage_clear_task)) return -1;
            if (frames == 64) show_started = ram8(kTask + 2);
            if (ram16(kTask) == 0) return frames;
        }
        return 0;
    }
    struct Event {
        int frame;
        uint32_t value;
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> events;
    int frames = 0;
    uint8_t show_started = 0;
};

TEST_F(StageClear, FullClearTimeline) {
    set16(ram_stage_number, 1);
    set16(ram_stage_id, 2);
    set16(0x104492, 0x1234);
    set16(0x10DDB0, 0x5678);
    EXPECT_EQ(run(500), 389);
    EXPECT_EQ(events, (std::vector<Event>{{1, 0x005614}, {33, 0x5709}, {33, 0x80000009}, {199, 0x001A16}}));
    EXPECT_EQ(show_started & 0x04, 0x04);
    EXPECT_EQ(ram16(0x104492), 0);
    EXPECT_EQ(ram16(0x10DDB0), 0);
    for (uint32_t s : {1u, 4u, 5u, 6u, 7u, 30u, 54u})
        EXPECT_EQ(ram16(task::record(s)), s == 1 ? 0x8001 : 0) << "slot " << s;
    for (uint32_t s : {0u, 2u, 3u, 56u, 58u, 59u}) EXPECT_EQ(ram16(task::record(s)) & 0x8000, s == 58 ? 0 : 0x8000);
    EXPECT_EQ(ram16(task::record(slot_draw)), 0x8037);
    EXPECT_EQ(ram16(ram_stage_number), 2);
    EXPECT_EQ(ram16(ram_stage_id), fixture::get16(m, 0x004FD6));
    EXPECT_EQ(ram32(ram_stage_order_ptr), 0x004FD8u);
    EXPECT_EQ(ram16(ram_spawn_hold), 0x0080);
    EXPECT_EQ(ram16(ram_palette_reload), 0x0101);
    EXPECT_EQ(ram8(ram_game_flags) & 3, 0);
    EXPECT_EQ(ram16(ram_panel_flags), 1);
    EXPECT_EQ(ram16(ram_panel_flags + 2), 1);
}

// The show's nine codes follow the order the two random bytes pick, the
// first picture with the 0xFF top byte on map row 16.
TEST_F(StageClear, PictureOrderByLot) {
    set16(ram_stage_number, 0);
    set16(ram_random_index, 0x0010);
    run(64);
    const uint32_t x = fixture::get8(m, rom_random_bytes + 0x11);
    const uint32_t y = fixture::get8(m, rom_random_bytes_b + 0x12);
    const uint32_t i = 24 * (((x + 7) & 15) % 5) + (y & 7);
    for (uint32_t n = 0; n < 9; ++n) {
        const int8_t b = static_cast<int8_t>(fixture::get8(m, rom_clear_picture_orders + i + n));
        EXPECT_EQ(ram16(kTask + 16 + 2 * n), fixture::get16(m, rom_clear_picture_codes + 2 * (b - 1))) << n;
    }
    EXPECT_EQ(ram32(0x70084C), 0xFF000000u | ram16(kTask + 16));
    EXPECT_EQ(ram16(kTask + 8), 1);
    EXPECT_EQ(ram16(kTask + 12), 1);
}

TEST_F(StageClear, ShortClearTimeline) {
    set16(ram_stage_number, 4);
    EXPECT_EQ(run(100), 65);
    EXPECT_EQ(events, (std::vector<Event>{{1, fixture::get32(m, rom_clear_palettes)}}));
    EXPECT_EQ(ram16(ram_sprite_block), 0x8000);
    EXPECT_EQ(ram16(ram_stage_number), 5);
    EXPECT_EQ(ram16(task::record(slot_stage)), 0x8001);
}

// A running fade delays the clear's own fade frame by frame.
TEST_F(StageClear, WaitsForARunningFade) {
    set16(ram_stage_number, 4);
    set16(ram_fade_ctl, 1);
    m68k_regs.a[5] = kTask;
    for (int f = 0; f < 3; ++f) ASSERT_TRUE(run_routine(&game::stage_clear_task));
    EXPECT_TRUE(events.empty());
    set16(ram_fade_ctl, 0);
    ASSERT_TRUE(run_routine(&game::stage_clear_task));
    EXPECT_EQ(events.size(), 1u);
}

// The last stage: the HUD slides out, bonuses at frame 128 for a player in
// play without a continue, the ending at frame 129.
TEST_F(StageClear, LastStageBonusesAndTheEnding) {
    set16(ram_stage_number, 5);
    set16(ram_player1, 0x8000);
    set16(0x102400, 40);
    set16(ram_lives_p1, 2);
    set16(0x102552, 3);
    set16(ram_player1 + 70, 0x0101);
    set16(0x1026F8, 7);
    set16(ram_player2, 0x8000);
    set16(0x102404, 41);  // continued: no bonus
    set32(0x10253E, 0x00123456);
    std::vector<uint32_t> adds[2];
    stand_in(0x04219C, [&adds] {
        adds[0].push_back(m68k_regs.d[0]);
        k68::rts();
    });
    stand_in(0x0421B8, [&adds] {
        adds[1].push_back(m68k_regs.d[0]);
        k68::rts();
    });
    set16(ram_hud_x, 0);
    set16(ram_hud_y, 0);
    EXPECT_EQ(run(200), 129);
    EXPECT_EQ(adds[0], (std::vector<uint32_t>{0x00200000, 0x00150000, 0x00006400, 0x00002100}));
    EXPECT_TRUE(adds[1].empty());
    EXPECT_EQ(ram32(0x10253A), 0x0000FFFFu);
    EXPECT_EQ(ram32(0x10253E), 0x00123456u);
    EXPECT_EQ(ram16(ram_hud_x), 0x0440);
    EXPECT_EQ(ram16(ram_hud_y), 0x2580);
    EXPECT_EQ(ram16(ram_stage_number), 6);
    EXPECT_EQ(ram16(task::record(slot_mode)), 0);
    EXPECT_EQ(ram16(task::record(slot_ending)), 0x803A);
    EXPECT_EQ(ram16(ram_panel_flags), 1);
    EXPECT_EQ(events.front(), (Event{1, rom_last_clear_palette}));
}

}  // namespace
