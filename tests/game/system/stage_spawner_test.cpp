// The stage spawner: the list by stage id and number, the entries passed at
// the start never started, the entries due now started in one frame with
// their slot group and the two-player and demo restrictions.
#include "game/system/stage_records.h"
#include "game/system/stage_spawner.routines.h"
#include "game/system/system_records.h"
#include "tests/game/system/system_fixture.h"

namespace {

using namespace game;

constexpr uint32_t kTask = task::record(slot_spawner);
constexpr uint32_t kList = 0x0DA000;  // free ROM of the synthetic image

class StageSpawner : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        set16(kTask, 0x8004);
        stand_in(0x049B64, [this] {  // explosion_pool_update
            ++explosions;
            k68::rts();
        });
    }
    // Entries {trigger, offset, type and flags, index}, ended by 0xFFFF.
    void list(uint32_t at, const std::vector<std::array<uint16_t, 4>>& entries) {
        for (const auto& e : entries) {
            rom_words(at, {e[0], e[1], e[2], e[3]});
            at += 8;
        }
        rom_word(at, 0xFFFF);
    }
    bool frame(uint16_t position) {
        set16(ram_stage_position, position);
        m68k_regs.a[5] = kTask;
        return run_routine(&game::stage_spawn_task);
    }
    std::vector<uint32_t> live_enemies() const {
        std::vector<uint32_t> out;
        for (uint32_t s = 5; s <= 54; ++s)
            if (ram16(task::record(s)) & 0x8000) out.push_back(s);
        return out;
    }
    int explosions = 0;
};

TEST_F(StageSpawner, ChoosesTheListByStageIdAndNumber) {
    struct Case {
        uint16_t id, number;
        uint32_t list;
    };
    const Case cases[] = {{2, 0, 0x0DA100}, {2, 2, 0x0DA300}, {1, 3, 0x0DA400}, {5, 5, 0x0DA500}};
    for (const Case& c : cases) {
        fresh_machine();
        set16(kTask, 0x8004);
        stand_in(0x049B64, [] { k68::rts(); });
        rom_long(rom_spawn_lists_early + 8, 0x0DA000);
        for (uint32_t k = 0; k < 3; ++k) rom_long(0x0DA000 + 4 * k, 0x0DA100 + 0x100 * k);
        rom_long(rom_spawn_lists + 4 * c.id, c.list);
        list(c.list, {{10, 0, 0x0100, 1}, {30, 0, 0x0100, 1}});
        set16(ram_stage_id, c.id);
        set16(ram_stage_number, c.number);
        ASSERT_TRUE(frame(20));
        EXPECT_EQ(ram32(kTask + 4), c.list + 8) << "the passed entry is skipped";
    }
}

TEST_F(StageSpawner, WalksTheListAtThePosition) {
    rom_long(rom_spawn_lists + 4 * 3, kList);
    list(kList, {{10, 0x0001, 0x0100, 1},  // passed at the start
                 {20, 0x0002, 0x0100, 2},  // kept: equal
                 {40, 0x0003, 0x0180, 3},  // group 5
                 {40, 0x0004, 0x0102, 4},  // both players only
                 {40, 0x0005, 0x0100, 5},
                 {41, 0x0006, 0x0100, 6}});
    set16(ram_stage_id, 3);
    set16(ram_stage_number, 3);
    // Group 7 (slots 7-54 by the group byte) full: the entry due at 20 is
    // not started.
    for (uint32_t s = 7; s <= 54; ++s) set16(task::record(s), static_cast<uint16_t>(0x8000 | s));
    ASSERT_TRUE(frame(20));
    EXPECT_EQ(explosions, 1);
    EXPECT_EQ(live_enemies().size(), 48u) << "nothing started in slots 5 and 6";
    for (uint32_t s = 7; s <= 54; ++s) set16(task::record(s), 0);
    ASSERT_TRUE(frame(21));
    EXPECT_TRUE(live_enemies().empty()) << "the entry at 20 was due at 20 only";
    ASSERT_TRUE(frame(40));
    // Entry 3 (group 5) takes slot 5; entry 4 needs both players; entry 5
    // takes slot 7.
    EXPECT_EQ(live_enemies(), (std::vector<uint32_t>{5, 7}));
    EXPECT_EQ(ram32(task::record(5) + 8), 0x00280003u);
    EXPECT_EQ(ram32(task::record(5) + 12), 0x01800003u);
    EXPECT_EQ(ram32(task::record(7) + 8), 0x00280005u);
    EXPECT_EQ(ram32(kTask + 4), kList + 40) << "past the three entries at 40";
    // Both players in play: the restricted entry starts.
    fresh_machine();
    set16(kTask, 0x8004);
    stand_in(0x049B64, [] { k68::rts(); });
    rom_long(rom_spawn_lists + 4 * 3, kList);
    list(kList, {{40, 0x0004, 0x0102, 4}});
    set16(ram_stage_id, 3);
    set16(ram_stage_number, 3);
    set8(ram_player1, 0x80);
    set8(ram_player2, 0x80);
    ASSERT_TRUE(frame(40));
    EXPECT_EQ(live_enemies(), (std::vector<uint32_t>{7}));
}

// In demo play nothing starts before the pre-fill is done; with the skip
// word the entries are passed over.
TEST_F(StageSpawner, HeldInDemoBeforeThePrefillAndPassedWhenSkipping) {
    for (int form = 0; form < 3; ++form) {
        fresh_machine();
        set16(kTask, 0x8004);
        stand_in(0x049B64, [] { k68::rts(); });
        rom_long(rom_spawn_lists + 4 * 3, kList);
        list(kList, {{40, 0, 0x0100, 1}});
        set16(ram_stage_id, 3);
        set16(ram_stage_number, 3);
        set8(ram_game_flags_low, 0x80);
        if (form == 1) set8(ram_stage_controller + 3, 0x04);
        if (form == 2) set16(ram_100F08, 1);
        ASSERT_TRUE(frame(40));
        EXPECT_EQ(live_enemies().size(), form == 1 ? 1u : 0u) << form;
        EXPECT_EQ(ram32(kTask + 4), kList + 8) << form;
    }
}

}  // namespace
