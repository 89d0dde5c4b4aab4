// The stage controller: the restart checkpoint and the streams of a set-up,
// the phases up to the music request, the scroll of the three layers frame
// by frame with the stage position, the pan and its clamp, the difficulty,
// and stage 1's jump back.
#include "game/system/stage_controller.routines.h"
#include "game/system/stage_records.h"
#include "game/system/system_records.h"
#include "tests/game/system/system_fixture.h"

namespace {

using namespace game;

constexpr uint32_t kCtl = ram_stage_controller;
constexpr uint32_t kRom = 0x0D9000;  // free ROM of the synthetic image

class StageController : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        set16(kCtl, 0x8001);
        stand_in(0x065446, [this] {  // sound_request
            sounds.push_back(m68k_regs.d[0]);
            k68::rts();
        });
    }
    bool frame() {
        m68k_regs.a[5] = kCtl;
        return run_routine(&game::stage_controller_task);
    }
    // Stage 2's checkpoints, with the sections of `sections`.
    void checkpoints(const std::vector<uint16_t>& sections) {
        rom_long(rom_checkpoints + 8, kRom);
        uint32_t at = kRom;
        for (uint16_t k : sections) {
            rom_words(at, {k, static_cast<uint16_t>(0x100 + k), static_cast<uint16_t>(0x200 + k)});
            at += 6;
        }
        rom_word(at, 0x00FF);
    }
    std::vector<uint32_t> sounds;
};

TEST_F(StageController, SetUpStartsFromTheCheckpoint) {
    struct Case {
        std::vector<uint16_t> sections;
        uint16_t passed, chosen;
    };
    const Case cases[] = {
        {{0, 4, 8}, 5, 4},   // 1 section past the last at or below
        {{0, 8}, 5, 8},      // 5 past: the next one
        {{0, 4, 8}, 11, 8},  // the list ends
        {{2, 6}, 1, 2},      // the first is above: the first
        {{0, 4, 8}, 7, 4},   // exactly 3 past: still the last at or below
    };
    for (const Case& c : cases) {
        fresh_machine();
        set16(kCtl, 0x8001);
        checkpoints(c.sections);
        set16(ram_stage_id, 2);
        set16(ram_stage_number, 1);
        set16(ram_102564, c.passed);
        ASSERT_TRUE(frame());
        const uint16_t k = ram16(ram_102564);
        EXPECT_EQ(k, c.chosen) << c.passed;
        EXPECT_EQ(ram16(ram_stage_sections_copy), k);
        const uint32_t entry =
            kRom + 6 * static_cast<uint32_t>(std::find(c.sections.begin(), c.sections.end(), k) - c.sections.begin());
        EXPECT_EQ(ram16(ram_stage_position), 16 + 40 * k);
        EXPECT_EQ(ram16(ram_stage_start_position), 16 + 40 * k);
        EXPECT_EQ(ram32(ram_layer_streams + 2), fixture::get32(m, 0x002086 + 8) + 400u * k);
        EXPECT_EQ(ram32(ram_layer_streams + 8), fixture::get32(m, 0x002086 + 24 + 8) + ram16(entry + 2));
        EXPECT_EQ(ram32(ram_layer_streams + 14), fixture::get32(m, 0x002086 + 48 + 8) + ram16(entry + 4));
        // The event streams start at their first trigger at or past p + 41.
        for (uint32_t n = 0; n < 3; ++n) {
            const uint16_t trigger = ram16(ram_event_streams + 10 * n);
            const uint32_t pending = ram32(ram_event_streams + 10 * n + 2);
            EXPECT_GE(trigger, 16 + 40 * k + 41);
            EXPECT_EQ(ram16(pending - 2), trigger);
            EXPECT_EQ(ram32(ram_event_streams + 10 * n + 6), pending + 8);
        }
        EXPECT_EQ(ram16(task::record(slot_spawner)), 0x8004);
        EXPECT_EQ(ram16(task::record(slot_housekeeping)), 0x8038);
        EXPECT_EQ(ram16(ram_pan_budget), 0x1E00);
    }
}

// From the set-up to the music request: the palette wait, 41 pre-fill rows
// (the last with the HUD and palette of a later stage), one countdown
// frame; outside demo play the music of the stage is asked for.
TEST_F(StageController, PhasesUpToTheMusic) {
    for (uint16_t number : {uint16_t{0}, uint16_t{2}}) {
        fresh_machine();
        set16(kCtl, 0x8001);
        sounds.clear();
        stand_in(0x065446, [this] {
            sounds.push_back(m68k_regs.d[0]);
            k68::rts();
        });
        set16(ram_stage_id, 2);
        set16(ram_stage_number, number);
        ASSERT_TRUE(frame());
        const uint16_t p = ram16(ram_stage_position);
        set16(ram_palette_reload, 1);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram8(kCtl + 3) & 2, 0) << "waits for the palette reload";
        set16(ram_palette_reload, 0);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram8(kCtl + 3), 0x03);
        int frames = 0;
        while ((ram8(kCtl + 3) & 4) == 0 && frames < 100) {
            ASSERT_TRUE(frame());
            ++frames;
        }
        EXPECT_EQ(frames, 41);
        EXPECT_EQ(ram16(ram_stage_position), p + 41);
        EXPECT_EQ(ram16(ram_game_active), 1);
        EXPECT_EQ(ram16(ram_layer_streams), 41);
        if (number == 0) {
            EXPECT_EQ(ram16(task::record(7)), 0x8007) << "the intro";
            EXPECT_EQ(ram8(task::record(7) + 12), 0x01);
            EXPECT_EQ(ram16(ram_player_edge_flags), 0x0080) << "streams held for the intro";
        } else {
            EXPECT_EQ(ram16(ram_hud_x), 0x0440);
            EXPECT_EQ(ram16(task::record(7)), 0);
        }
        EXPECT_TRUE(sounds.empty());
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram8(kCtl + 3), 0x0F);
        EXPECT_EQ(sounds, (std::vector<uint32_t>{0x80000012}));
        EXPECT_EQ(ram8(ram_sprite_block) & 2, number == 0 ? 2 : 0) << "the first stage's overlay";
    }
}

// Running: layer speeds 0x20, 0x200 and 0x180 scroll their layers by those
// steps every frame; layer 0 steps the position every 16 frames and writes
// its row every fourth step; layer 1 every frame, layer 2 mostly.
TEST_F(StageController, ScrollFrameByFrame) {
    set16(ram_stage_id, 1);
    set8(kCtl + 3, 0x0F);
    set16(kCtl + stage::ctl::speed0, 0x0020);
    set16(kCtl + stage::ctl::speed0 + 4, 0x0200);
    set16(kCtl + stage::ctl::speed0 + 8, 0x0180);
    set16(ram_stage_position, 100);
    for (uint32_t n = 0; n < 3; ++n) {
        set16(ram_event_streams + 10 * n, 0xFFFF);
        set16(ram_layer_streams + 6 * n, 1);
        set32(ram_layer_streams + 6 * n + 2, 0x0C0000);
    }
    set32(ram_difficulty_base_ptr, 0x005032);
    uint16_t position = 100;
    for (int f = 1; f <= 64; ++f) {
        ASSERT_TRUE(frame());
        if (f % 16 == 0) ++position;
        ASSERT_EQ(ram16(ram_stage_position), position) << "frame " << f;
        EXPECT_EQ(ram16(ram_layer_steps), static_cast<uint16_t>(0x20 * f)) << "frame " << f;
        EXPECT_EQ(ram16(ram_layer_steps + 4), static_cast<uint16_t>(0x200 * f)) << "frame " << f;
        EXPECT_EQ(ram16(ram_layer_steps + 8), static_cast<uint16_t>(0x180 * f)) << "frame " << f;
    }
    EXPECT_EQ(ram16(ram_layer_streams), 5) << "four layer-0 steps from ring 1";
    EXPECT_EQ(ram32(ram_layer_streams + 2), 0x0C0000u + 40) << "one layer-0 row (at ring 4)";
    EXPECT_EQ(ram16(ram_layer_streams + 6), (1 + 64) & 0x3F);
    EXPECT_EQ(ram16(ram_layer_streams + 12), (1 + 48) & 0x3F);
    EXPECT_EQ(ram16(kCtl + stage::ctl::steps0), 4);
    // A row: ten glyphs, each a 2x2 block from code (long >> 2).
    const uint32_t first = fixture::get32(m, 0x0C0000);
    EXPECT_EQ(ram32(0x500000 + 2 * 4 + 4), (first & 0xFFFF0000) | ((first >> 2) & 0xFFFF));
}

TEST_F(StageController, PanClampsAndMovesTheLayers) {
    set16(ram_stage_id, 0);
    set8(kCtl + 3, 0x0F);
    set8(ram_stage_ctrl_flags, 0x80);  // streams held: no scroll
    set16(ram_pan_shift + 2, 1);
    set16(kCtl + stage::ctl::pan, 0x0900);
    set16(ram_pan_request, 0x0200);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(kCtl + stage::ctl::pan), 0x0A00);
    EXPECT_EQ(ram16(kCtl + stage::ctl::clamped), 1);
    EXPECT_EQ(ram16(ram_pan_request), 0);
    EXPECT_EQ(ram16(0x1013CC), 0x0A00) << "layer 0 by the whole-pixel change";
    EXPECT_EQ(ram16(0x1013D0), 0x1400) << "layer 1 shifted by 1";
    EXPECT_EQ(ram16(0x1013D4), 0x0A00) << "layer 2 shifted by 0";
    EXPECT_EQ(ram16(ram_pan_offset), 0x0A00);
    EXPECT_EQ(ram16(ram_pan_step), 0x0A00);
    EXPECT_EQ(ram16(ram_pan_budget), static_cast<uint16_t>(-0x0A00));
    set16(ram_pan_request, static_cast<uint16_t>(-0x0A10));
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(kCtl + stage::ctl::pan), static_cast<uint16_t>(-0x0010));
    EXPECT_EQ(ram16(kCtl + stage::ctl::clamped), 0);
    EXPECT_EQ(ram16(ram_pan_offset), static_cast<uint16_t>(-0x0040)) << "whole pixels";
}

TEST_F(StageController, DifficultyIsCappedAndHalved) {
    struct Case {
        uint16_t p1_level, pool, number;
    };
    const Case cases[] = {{0, 0x30, 0}, {5, 0x30, 1}, {5, 0, 1}, {40, 0x30, 1}};
    for (const Case& c : cases) {
        fresh_machine();
        set16(kCtl, 0x8001);
        set16(ram_stage_id, 0);
        set8(kCtl + 3, 0x0F);
        set16(kCtl + stage::ctl::speed0, 0x0200);  // a layer-0 step every frame
        for (uint32_t n = 0; n < 3; ++n) {
            set16(ram_event_streams + 10 * n, 0xFFFF);
            set16(ram_layer_streams + 6 * n, 1);  // no rows: D0 = ring & 3 = 1
            set32(ram_layer_streams + 6 * n + 2, 0x0C0000);
        }
        set32(ram_difficulty_base_ptr, 0x005032);  // bytes 0, 1, 2 ...
        set16(ram_stage_number, c.number);
        set16(ram_pool_level, c.pool);
        set16(0x10272A, c.p1_level);
        set16(0x10254E, 2);
        set16(0x102550, 0);
        ASSERT_TRUE(frame());
        // Base byte (= number here) + number + the players' part (2 x level
        // and the number twice for each player, halved at pool level 0)
        // + 2 x the lives (2 + 0); at most 63.
        const int players = 2 * c.p1_level + 4 * c.number;
        const int want = std::min(63, 2 * c.number + (c.pool != 0 ? players : players / 2) + 4);
        EXPECT_EQ(ram8(ram_difficulty_byte), want) << c.p1_level;
        EXPECT_EQ(ram8(ram_difficulty_byte + 2), want >> 1);
        EXPECT_EQ(ram8(ram_difficulty_byte + 4), want >> 2);
        EXPECT_EQ(ram8(ram_difficulty_byte + 6), want > 31 ? (want - 32) * 2 : 0);
    }
}

// Stage 1 at position 700 goes back to 572 with streams 0 and 1 at their
// fixed points; the old pending events follow them.
TEST_F(StageController, Stage1JumpsBack) {
    set16(ram_stage_id, 1);
    set8(kCtl + 3, 0x0F);
    set8(ram_stage_ctrl_flags, 0x80);
    set16(ram_stage_position, 700);
    set32(ram_event_streams + 2, 0x0D0000);
    set32(ram_event_streams + 12, 0x0D0100);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(ram_stage_position), 572);
    EXPECT_EQ(ram16(ram_event_streams), fixture::get16(m, 0x0024FE));
    EXPECT_EQ(ram32(ram_event_streams + 2), 0x002500u);
    EXPECT_EQ(ram32(ram_event_streams + 6), 0x0D0000u);
    EXPECT_EQ(ram16(ram_event_streams + 10), fixture::get16(m, 0x00254E));
    EXPECT_EQ(ram32(ram_event_streams + 12), 0x002550u);
    EXPECT_EQ(ram32(ram_event_streams + 16), 0x0D0100u);
}

}  // namespace
