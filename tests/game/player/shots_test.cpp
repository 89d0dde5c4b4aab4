// The weapons and the shots: the main-shot burst and its spawner, the shot
// list run through the handler table, the first phase at the ship and the
// phase change, the flights and hits, and the sub-weapon bursts.
#include "game/player/shot_families.routines.h"
#include "game/player/shot_handlers.routines.h"
#include "runtime/dispatch.h"
#include "tests/game/player/player_fixture.h"

namespace {

using namespace player_test;
namespace ship = game::ship;
namespace shot = game::shot;

constexpr uint32_t kListA = game::ram_shots_a1;
constexpr uint32_t kListB = game::ram_shots_b1;

class PlayerShots : public PlayerTest {
protected:
    uint32_t p = game::ram_player_rec1;

protected:
    void SetUp() override {
        PlayerTest::SetUp();
        flying_ship(0, 0x2000, 0x1800);
        // List-A count word 2 (three records), list-B burst length 3.
        rom_word(0x001000, 2);
        rom_word(0x001002, 3);
        set32(game::ram_shot_params, 0x001000);
        set32(game::ram_shot_params + 4, 0x001002);
        // Ship 0's level-0 template: offsets (0x100, 0), a frame word.
        rom_long(0x007E2C, 0x002000);
        rom_words(0x002000, {0x0100, 0x0000, 0xFA00, 0xFA00, 0x0030, 0, 0x4000, 0x0202, 0x0080, 0x0080, 0x0080, 0x0080,
                             0x0005, 0x0000, 0x0200, 0x0300, 0x0400});
        rom_long(0x007E40, 0x002100);
        rom_words(0x002100, {0x0011, 0x0022, 0x0033, 0x0044});
        set8(game::ram_input_edges, 0);
    }
    static uint32_t rec_a(uint32_t i) { return kListA + 48 * i; }
    bool run_list(uint32_t list, uint32_t count) {
        m68k_regs.a[5] = game::ram_player_rec1;
        m68k_regs.a[6] = list;
        m68k_regs.d[7] = count - 1;
        return run_routine(&game::shot_list_run);
    }
};

TEST_F(PlayerShots, PressFiresAtOnceAndTheSpawnerFillsTheRecord) {
    for (uint32_t k = 0; k < 256; ++k) rom_byte(game::rom_random_bytes_b + k, k < 3 ? 0 : 0x02);
    set8(p + ship::burst_len, 3);
    set8(p + ship::interval, 5);
    set8(game::ram_input_edges, 0x10);
    set8(game::ram_input_edges + 1, 0x10);
    regs_for(0);
    m68k_regs.a[0] = game::ram_input_edges;
    m68k_regs.d[5] = 0;
    m68k_regs.d[6] = 0;
    ASSERT_TRUE(run_routine(&game::player_shot_entry));
    EXPECT_EQ(ram16(rec_a(0)), 0x8000);
    EXPECT_EQ(ram16(rec_a(0) + shot::pos_a), 0x2100);
    EXPECT_EQ(ram16(rec_a(0) + shot::pos_b), 0x1800);
    EXPECT_EQ(ram16(rec_a(0) + shot::code), 0x4000);
    EXPECT_EQ(ram16(rec_a(0) + shot::box), 0x0400) << "words +16 and +36 exchanged";
    EXPECT_EQ(ram16(rec_a(0) + shot::w36), 0x0080);
    EXPECT_EQ(ram16(rec_a(0) + shot::w32), 0x0022) << "draws until the variant differs from the last (0)";
    EXPECT_EQ(ram8(p + ship::pattern), 2);
    EXPECT_EQ(ram8(p + ship::burst_left), 3);
    EXPECT_EQ(ram8(p + ship::interval_cd), 5);
    EXPECT_EQ(ram8(p) & 0x08, 0x08);
}

TEST_F(PlayerShots, VariantDrawEndsOnATableWithoutAnotherVariant) {
    // The zeroed random table only ever gives variant 0, the last one.
    regs_for(0);
    m68k_regs.d[5] = 0;
    m68k_regs.d[6] = 0;
    ASSERT_TRUE(run_routine(&game::mainshot_fire_ship0));
    EXPECT_EQ(ram16(rec_a(0) + shot::w32), 0x0011);
    EXPECT_EQ(ram8(game::ram_random_step), 0) << "256 draws: the index went once round";
}

TEST_F(PlayerShots, FullListStartsTheBurstButSpawnsNothing) {
    for (uint32_t i = 0; i < 3; ++i) set16(rec_a(i), 0x8000);
    set8(p + ship::burst_len, 3);
    set8(game::ram_input_edges, 0x10);
    set8(game::ram_input_edges + 1, 0x10);
    regs_for(0);
    m68k_regs.a[0] = game::ram_input_edges;
    m68k_regs.d[5] = 0;
    m68k_regs.d[6] = 0;
    ASSERT_TRUE(run_routine(&game::player_shot_entry));
    EXPECT_EQ(ram16(rec_a(3)), 0) << "only count + 1 records are searched";
    EXPECT_EQ(ram8(p + ship::burst_left), 3);
    EXPECT_EQ(ram8(p) & 0x08, 0x08) << "the press marks the shot even so";
}

TEST_F(PlayerShots, CentreOffsetsOfASize) {
    m68k_regs.d[0] = 0x0403;
    ASSERT_TRUE(run_routine(&game::sprite_centre_offsets));
    EXPECT_EQ(m68k_regs.d[2], 0xF800FA00u);
    EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, 0x0806u);
}

TEST_F(PlayerShots, MainShotStaysTwoFramesAtTheShipThenFlies) {
    set16(rec_a(0), 0x8000);
    set16(rec_a(0) + shot::pos_a, 0x2100);
    set16(rec_a(0) + shot::pos_b, 0x1800);
    set32(rec_a(0) + shot::w32, 0x50000403);
    set16(rec_a(0) + shot::w36, 0x0123);
    set16(rec_a(0) + shot::speed, 0x0300);
    set16(p + ship::move_b, 0x0040);
    set16(game::ram_pan_step, 0x0010);
    for (int f = 1; f <= 2; ++f) {
        ASSERT_TRUE(run_list(kListA, 1));
        EXPECT_EQ(ram16(rec_a(0) + shot::pos_b), 0x1800 + f * (0x40 - 0x20)) << "follows the ship, panned twice";
        EXPECT_EQ(ram16(rec_a(0) + shot::pos_a), 0x2100);
    }
    EXPECT_EQ(sprites(), 2u);
    ASSERT_TRUE(run_list(kListA, 1));
    EXPECT_EQ(ram16(rec_a(0)) & 0x0020, 0x0020) << "second phase";
    EXPECT_EQ(ram16(rec_a(0)) & 0x0100, 0) << "no hit: bit 8 cleared";
    EXPECT_EQ(ram16(rec_a(0) + shot::code), 0x5000);
    EXPECT_EQ(ram16(rec_a(0) + shot::tiles), 0x0403);
    EXPECT_EQ(ram32(rec_a(0) + shot::offset_a), 0xF800FA00u);
    EXPECT_EQ(ram16(rec_a(0) + shot::box), 0x0123);
    EXPECT_EQ(ram16(rec_a(0) + shot::pos_a), 0x2400) << "flies in the same frame";
    set16(rec_a(0) + shot::pos_a, 0x5600);
    ASSERT_TRUE(run_list(kListA, 1));
    EXPECT_EQ(ram16(rec_a(0)), 0) << "freed past 0x57FF";
}

TEST_F(PlayerShots, MainShotHitPlaysThreeFramesOfTheHitSprite) {
    set16(rec_a(0), 0x80E0);  // second phase, hit mark
    set16(rec_a(0) + shot::pos_a, 0x3000);
    rom_long(0x009EC2, 0x003000);
    rom_words(0x003000, {0x6000, 0x0202, 0xFC00, 0xFC00, 0x0002});
    int sounds = 0;
    stand_in(0x065446, [&] {
        if (m68k_regs.d[0] == 0x38000037) ++sounds;
        k68::rts();
    });
    for (int f = 0; f < 4; ++f) ASSERT_TRUE(run_list(kListA, 1));
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(sprites(), 3u);
    EXPECT_EQ(ram16(rec_a(0)), 0);
}

TEST_F(PlayerShots, UnusedHandlerSlotsLeaveTheShotAlone) {
    set16(rec_a(0), 0x8018);
    set16(rec_a(0) + shot::pos_b, 0x1000);
    set16(game::ram_pan_step, 0x20);
    ASSERT_TRUE(run_list(kListA, 1));
    EXPECT_EQ(ram16(rec_a(0)), 0x8018);
    EXPECT_EQ(ram16(rec_a(0) + shot::pos_b), 0x1000 - 0x20);
    EXPECT_EQ(m68k_regs.d[7] & 0xFFFF, 0xFFFFu);
}

TEST_F(PlayerShots, TypeTwoSidewaysMotion) {
    set16(rec_a(0), 0x8028);
    set16(rec_a(0) + shot::pos_a, 0x3000);
    set16(rec_a(0) + shot::pos_b, 0x1000);
    set16(rec_a(0) + shot::w40, 0x0500);
    uint16_t b = 0x1000;
    for (uint16_t step : {0x201, 0x201, 0xFE}) {
        ASSERT_TRUE(run_list(kListA, 1));
        b = static_cast<uint16_t>(b + step);
        EXPECT_EQ(ram16(rec_a(0) + shot::pos_b), b);
    }
    EXPECT_EQ(ram16(rec_a(0) + shot::pos_a), 0x3000 - 3 * 0x80);
    EXPECT_EQ(ram16(rec_a(0) + shot::w40), 0);
}

TEST_F(PlayerShots, SubWeaponBurstClassByZoom) {
    struct Row {
        uint16_t zoom, want_zoom;
        uint32_t klass;
    };
    for (Row row : {Row{0x60, 0x90, 4}, Row{0x40, 0xC0, 8}, Row{0xAA, 0xAA, 0}}) {
        fresh_machine();
        uint32_t s = kListB;
        set16(s, 0x80AC);  // sub-weapon 0, second phase, hit
        set16(s + shot::w36, row.zoom);
        rom_long(0x00A388 + row.klass, 0x004000);
        rom_words(0x004000, {0x7000, 0x0303, 0, 0, 1, 1, 1, 1, 0x0020, 0x7008, 0x0004});
        ASSERT_TRUE(run_list(kListB, 1));
        EXPECT_EQ(ram16(s + shot::w36), row.want_zoom) << row.zoom;
        EXPECT_EQ(ram16(s + shot::box), row.zoom >> 2) << "box value x the old zoom / 4";
        EXPECT_EQ(ram16(s + shot::damage), 0x0020);
        EXPECT_EQ(ram16(s) & 0x0401, 0x0401);
    }
}

TEST_F(PlayerShots, BurstShotsOfPlayerOneFlickerAtTheReducedLevel) {
    set16(game::ram_pool_level, 0);
    uint32_t s = kListB;
    for (uint16_t parity : {0, 1}) {
        set16(s, 0x84AC & ~0x0080);  // burst running
        set16(s + shot::code, 0x7000);
        set16(s + shot::w42, 0x7008);
        set8(s + shot::w46, 5);
        set16(game::ram_frame_parity, parity);
        set32(game::ram_sprite_write_ptr, game::sprite_bank_a);
        ASSERT_TRUE(run_list(kListB, 1));
        EXPECT_EQ(sprites(), parity ? 1u : 0u) << parity;
    }
}

TEST_F(PlayerShots, SubWeaponLeavingTheFieldIsFreedNextFrameWithoutASound) {
    uint32_t s = kListB;
    set16(s, 0x802C);
    set16(s + shot::pos_a, 0x5700);
    set16(s + shot::w32, 0x0200);
    int sounds = 0;
    stand_in(0x065446, [&] {
        ++sounds;
        k68::rts();
    });
    ASSERT_TRUE(run_list(kListB, 1));
    EXPECT_EQ(ram16(s) & 0x4680, 0x4680);
    ASSERT_TRUE(run_list(kListB, 1));
    EXPECT_EQ(ram16(s), 0);
    EXPECT_EQ(sounds, 0);
}

}  // namespace
