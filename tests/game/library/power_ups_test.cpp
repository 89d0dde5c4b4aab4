// The power items: collection by each player raising the levels by the
// per-ship thresholds and moving the shot pointers, the full-power bonus,
// the first-frame set-up, drift and bounce, and the level-up display.
#include "game/library/power_ups.routines.h"
#include "tests/game/library/pool_fixture.h"

namespace {

using namespace pool_test;

constexpr uint32_t kItem = 0x10B95C + 32 * 5;
constexpr uint32_t kP1 = 0x10270A;
constexpr uint32_t kP2 = 0x10275A;
constexpr uint32_t kStepsA = 0x04C200;
constexpr uint32_t kStepsB = 0x04C210;
constexpr uint32_t kShotsA = 0x105000;  // a shot parameter list in RAM

class PowerUps : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        record_sounds();
        record_scores();
        start_lists();
        stand_in(kCancelBullets, [this] {
            ++cancels;
            k68::rts();
        });
        carry_from(kOutsideView, &outside);
        carry_from(kOutsideMargin, &outside);
        does_nothing(kMoveObject);
        // Ship 1 of both players: thresholds by level, shot tables, voice.
        rom_long(game::rom_item_level_a_steps + 4, kStepsA);
        rom_long(game::rom_item_level_b_steps + 4, kStepsB);
        // One byte for each level from 0 to 3, giving the pick-ups needed to leave it. Level 4 is
        // the top and has no entry.
        rom_bytes(kStepsA, {3, 3, 3, 3});
        rom_bytes(kStepsB, {2, 2, 3, 3});
        rom_long(game::rom_ship_shot_b_tables + 4, 0x00066000);
        rom_word(game::rom_ship_shot_a_ends + 2, 0x7777);
        rom_long(game::rom_ship_level_voices + 4, 0x0C00052D);
        for (uint32_t p : {kP1, kP2}) {
            poke16(p, 0x8000);
            poke16(p + 28, 1);
        }
        poke16(game::ram_player_choice, 1);
        poke16(game::ram_player_choice + 2, 1);
        // Each player has two longs here, the pointer to shot list A and then the one to list B.
        // Player 2's pair starts at +8.
        poke32(game::ram_shot_params, kShotsA);
        poke32(game::ram_shot_params + 8, kShotsA);
        poke32(kItem + 2, 0x20001000);
        m68k_regs.a[6] = kItem;
    }
    // Levels are words at +32 and +34; the pick-ups counted toward the next level are bytes at +30
    // and +31.
    void levels(uint32_t p, uint16_t a, uint16_t b, uint8_t count_a = 0, uint8_t count_b = 0) {
        poke16(p + 32, a);
        poke16(p + 34, b);
        poke8(p + 30, count_a);
        poke8(p + 31, count_b);
    }
    // One frame of the handler with D1 = word +0, as the pool walk calls it.
    void frame(GameRoutine handler) {
        m68k_regs.a[6] = kItem;
        m68k_regs.d[1] = ram16(kItem);
        ASSERT_TRUE(run_routine(handler));
    }
    bool outside = false;
    int cancels = 0;
};

// One pick-up adds 1 to both counters, except for a level already at 4. A counter that reaches its
// threshold goes back to 0 and raises the level: in the third row A goes from 2 to 3 pick-ups and
// B from 1 to 2, so both rise. level_up follows list A alone; when just B rises, the item gives
// the plain pick-up sound and is freed.
TEST_F(PowerUps, APowerUpCountsTowardTheLevelsOfTheCollectingShip) {
    struct Case {
        const char* what;
        uint16_t word0;
        uint32_t player;
        uint16_t a, b;
        uint8_t count_a, count_b;
        uint16_t a_after, b_after;
        uint8_t count_a_after, count_b_after;
        bool level_up;
    };
    const Case cases[] = {
        {"A full, B short of 3", 0x9020, kP1, 4, 3, 0, 0, 4, 3, 0, 1, false},
        {"B reaches its threshold alone", 0x9020, kP1, 4, 2, 0, 2, 4, 3, 0, 0, false},
        {"A reaches 3 pick-ups, B too", 0x9020, kP1, 1, 0, 2, 1, 2, 1, 0, 0, true},
        {"A short", 0x9020, kP1, 1, 4, 0, 0, 1, 4, 1, 0, false},
        {"player 2", 0x8820, kP2, 0, 4, 2, 0, 1, 4, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_machine();
        sounds.clear();
        scores.clear();
        levels(c.player, c.a, c.b, c.count_a, c.count_b);
        poke8(c.player + 47, 9);
        poke16(kShotsA, 0x1234);
        poke16(kItem, c.word0);
        frame(&game::item_powerup);
        EXPECT_EQ(ram16(c.player + 32), c.a_after);
        EXPECT_EQ(ram16(c.player + 34), c.b_after);
        EXPECT_EQ(ram8(c.player + 30), c.count_a_after);
        EXPECT_EQ(ram8(c.player + 31), c.count_b_after);
        const uint32_t shots = c.player == kP1 ? game::ram_shot_params : game::ram_shot_params + 8;
        // List B's pointer is worked out again from the new level, whereas list A's moves on by
        // one word from where it stood.
        if (c.b_after != c.b) {
            EXPECT_EQ(ram32(shots + 4), 0x00066000u + 2 * c.b_after) << "list B: table base + level * 2";
        }
        if (c.level_up) {
            EXPECT_EQ(ram8(c.player + 47), 0) << "the shot counter restarts";
            EXPECT_EQ(ram32(shots), kShotsA + 2) << "list A one parameter on";
            EXPECT_EQ(sound_codes(), (std::vector<uint32_t>{0x0C00052D, game::sound_level_up}))
                << "the ship's voice, then the level-up sound";
            ASSERT_EQ(scores.size(), 1u);
            EXPECT_EQ(scores[0].d0, 0x10u);
            EXPECT_EQ(scores[0].d1, c.word0 >> 8) << "the collector bits";
            // The high byte with the collector bits stays, so 0x9020 becomes 0x9040 and the same
            // record goes on as the display.
            EXPECT_EQ(ram16(kItem), (c.word0 & 0xFF00) | 0x40) << "the level-up display";
            EXPECT_EQ(ram32(kItem + 6), 0xFC00FA00u);
            EXPECT_EQ(ram32(kItem + 12), 0x92E40203u);
            EXPECT_EQ(ram32(kItem + 16), 0x00140000u);
            EXPECT_EQ(ram32(kItem + 20), 0x01010000u);
            EXPECT_EQ(ram16(kItem + 24), 0x0040) << "axis B 0x1000 is on the low side";
            EXPECT_EQ(main_entries(), 1u);
            EXPECT_EQ(ram32(kMainList + 8), 0u) << "drawn at zoom 0";
        } else {
            EXPECT_EQ(sound_codes(), std::vector<uint32_t>{game::sound_item_pickup});
            EXPECT_EQ(ram32(kItem), 0u) << "freed: words +0 and +2";
            EXPECT_TRUE(scores.empty());
        }
    }

    // The ship's voice goes to the driver's channel entry (which keeps the
    // registers): channel 0x80, or 0 while the player's state byte is set;
    // list A stops at the ship's last parameter.
    fresh_machine();
    for (uint8_t state : {0, 1}) {
        poke8(kP1 + 63, state);
        m68k_regs.a[0] = kP1;
        ASSERT_TRUE(run_routine(&game::item_level_up_voice));
        EXPECT_EQ(m68k_regs.d[0], 0x0C00052Du);
        EXPECT_EQ(m68k_regs.d[1] & 0xFF, state ? 0u : 0x80u);
    }
    // The third pick-up raises A from 0 to 1, but the list already stands on 0x7777, the end value
    // set for this ship, so the pointer must not move past it.
    levels(kP1, 0, 4, 2, 0);
    poke16(kShotsA, 0x7777);
    poke16(kItem, 0x9020);
    frame(&game::item_powerup);
    EXPECT_EQ(ram16(kP1 + 32), 1);
    EXPECT_EQ(ram32(game::ram_shot_params), kShotsA);
}

TEST_F(PowerUps, AtFullPowerOrWithTheBonusLookAPowerUpGivesTheBonus) {
    // Player 1 below full power: the bonus look (byte +29) counts.
    levels(kP1, 3, 2);
    poke16(kItem, 0x9020);
    // Byte +29 gives the item its bonus look. The 6 in byte +31 is merged with the collector bits
    // further down, so the score call receives 0x90 | 6 = 0x96.
    poke8(kItem + 29, 1);
    poke8(kItem + 31, 6);
    poke16(game::ram_chain_p1, 2);
    poke16(game::ram_bonus_counter_p1, 2);
    poke16(game::ram_bonus_targets, 3);
    frame(&game::item_powerup);
    EXPECT_EQ(ram16(kP1 + 32), 3) << "no level rise";
    // The chain gains 5 here, and the bonus counter goes from 2 to 3, which is the target.
    EXPECT_EQ(ram16(game::ram_chain_p1), 2 + 5);
    EXPECT_EQ(ram16(game::ram_chain_timer), 0x800);
    EXPECT_EQ(ram16(game::ram_player_gauge), 3) << "the counter met its target: the bonus meter starts";
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(ram8(kP1 + 62), 120);
    EXPECT_EQ(sound_codes(), std::vector<uint32_t>{game::sound_item_bonus});
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].entry, kScoreMultipliedPopup);
    EXPECT_EQ(scores[0].d0, 0x10u);
    EXPECT_EQ(scores[0].d1, 0x90 | 6);
    EXPECT_EQ(ram8(kItem + 1) & 0x80, 0x80) << "the score display";
    EXPECT_EQ(ram16(kItem + 18), 0);

    // While the bonus meter runs further pick-ups do not count; the chain
    // gets 3 with a full meter.
    poke32(kItem, 0x90202000);
    poke16(kP1 + 70, 4000);
    frame(&game::item_powerup);
    // The counter stays at 3 and no second cancel follows. The chain gain drops to 3, taking it
    // from 7 to 10.
    EXPECT_EQ(ram16(game::ram_bonus_counter_p1), 3);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(ram16(game::ram_chain_p1), 7 + 3);

    // Player 2 ignores the bonus look: its levels rise instead.
    levels(kP2, 3, 4, 2, 0);
    poke32(kItem, 0x88202000);
    poke8(kItem + 29, 1);
    frame(&game::item_powerup);
    EXPECT_EQ(ram16(kP2 + 32), 4);
}

TEST_F(PowerUps, AFreshPowerUpDriftsAndAnimates) {
    random_tables(0, 0, 0, 2);  // random_byte_7f = 2: drift index 8
    // Entry i holds i in both halves, so the drift added to the position tells which entry was
    // used.
    for (uint32_t i = 0; i < 64; ++i) rom_long(game::rom_item_drift_table + 4 * i, 0x00010000u * i + i);
    poke16(kItem, 0x8000);
    poke16(kItem + 12, 0x8CC6);
    poke8(kItem + 28, 0);
    frame(&game::item_powerup);
    EXPECT_EQ(ram16(kItem), 0x8020);
    EXPECT_EQ(ram16(kItem + 24), 0x30);
    EXPECT_EQ(ram16(kItem + 26), 4) << "8, counted down by 4 the same frame";
    // Axis A loses the speed of 0x30, then entry 2 (byte index 8 / 4) adds 2 on both axes, giving
    // 0x1FD21002.
    EXPECT_EQ(ram32(kItem + 2), 0x20001000u - 0x00300000u + 0x00020002u);
    EXPECT_EQ(ram16(kItem + 12), 0x8CBD) << "past 0x8CC6 the frame wraps";
    EXPECT_EQ(main_entries(), 1u);
    frame(&game::item_powerup);
    frame(&game::item_powerup);
    // The index steps through 4 and 0, and a further 4 off wraps it within a byte to the last of
    // the 64 longs.
    EXPECT_EQ(ram16(kItem + 26), 0xFC) << "from 0 the index wraps to 0xFC";

    // The bonus look: its own colour and frames and a faster drift by class.
    struct Case {
        uint8_t class_byte, hit_kinds;
        uint16_t speed;
    };
    // The extra speed depends on both bytes: with hit kinds 6, class 5 adds 40 and class 15 adds
    // 0xB8, while with hit kinds 2 class 5 adds nothing to the base of 0x60.
    const Case cases[] = {{5, 6, 0x60 + 40}, {15, 6, 0x60 + 0xB8}, {5, 2, 0x60}};
    for (const Case& c : cases) {
        // Clears the low byte of the state word, so that the first-frame set-up runs again for
        // each case.
        poke32(kItem, 0x80000000);
        poke8(kItem + 29, 1);
        poke8(kItem + 30, c.class_byte);
        poke8(kItem + 31, c.hit_kinds);
        poke16(game::ram_freeze, 1);
        frame(&game::item_powerup);
        EXPECT_EQ(ram16(kItem + 24), c.speed);
        EXPECT_EQ(ram8(kItem + 10), 0x18);
        EXPECT_EQ(ram16(kItem + 12), 0x96EF);
    }
    outside = true;
    frame(&game::item_powerup);
    EXPECT_EQ(ram32(kItem), 0u) << "out of view: freed";
}

TEST_F(PowerUps, TheLevelUpDisplayGrowsLoopsAndCloses) {
    // Two pick-ups are already counted, so the next one raises level A and starts the display.
    poke16(kP1 + 32, 0);
    poke8(kP1 + 30, 2);
    poke16(kItem, 0x9020);
    frame(&game::item_powerup);
    ASSERT_EQ(ram8(kItem + 1), 0x40);
    int frames = 0;
    std::vector<uint16_t> closing;
    // The display ends by freeing its record, which clears the state word. The cap of 400 stops
    // the loop if that never happens.
    while (ram16(kItem) != 0 && frames < 400) {
        frame(&game::item_powerup);
        ++frames;
        // Word +22 is 0 until the closing phase. The second test leaves out the frame that frees
        // the record, when the code at +12 no longer counts.
        if (ram16(kItem + 22) && ram16(kItem)) closing.push_back(ram16(kItem + 12));
        if (frames == 32) {
            EXPECT_EQ(ram16(kItem + 18), 0x100) << "full size after 32 frames";
        }
    }
    // 32 frames growing, 21 loops of four codes, then eight closing steps
    // one every two frames.
    EXPECT_EQ(frames, 32 + 21 * 4 + 15);
    EXPECT_EQ(closing.front(), 0x932C);
    EXPECT_EQ(closing.back(), 0x9356);
}

// Directions run from 0 to 0x3F. At an edge the item turns only if it is heading outward, and the
// new direction is the old one taken from the random byte, 0x45 here. Moving down at 0x30, it
// leaves the low edge at 0x45 - 0x30 = 0x15.
TEST_F(PowerUps, TheBouncingItemBouncesAndRaisesBothLevels) {
    random_tables(0x45, 0, 0, 0);
    poke16(kItem, 0x8004);
    frame(&game::item_bouncer);
    // 0x45 & 0x3F is 5, and with bit 3 forced on it is 0x0D. The life word has already lost 1,
    // leaving 0x06FF.
    EXPECT_EQ(ram32(kItem + 24), 0x06FF0C00u | ((0x45 & 0x3F) | 8)) << "life 0x700 counted once, random direction";
    EXPECT_EQ(ram16(kItem + 28), 0x0200 - 0x0100);

    struct Case {
        uint16_t a, b;
        uint8_t d;
        uint16_t b_after;
        uint8_t d_after;
    };
    // In the second row the position is brought back to 0x0300 although the direction stays. At
    // the sides 0x20 is added before the subtraction: 0x05 becomes 0x25, then 0x20. The last two
    // rows mark the limit on the low side of axis A, where 0x11 turns and 0x10 does not.
    const Case cases[] = {
        {0x2000, 0xF900, 0x30, 0x0300, static_cast<uint8_t>((0x45 - 0x30) & 0x3F)},  // low edge, moving down
        {0x2000, 0xF900, 0x1F, 0x0300, 0x1F},                                        // low edge, moving up: kept
        {0x3600, 0xF900, 0x30, 0x0300, static_cast<uint8_t>((0x45 - 0x28) & 0x3F)},  // far along A: 0x28 first
        {0x2000, 0x3A00, 0x10, 0x3900, static_cast<uint8_t>((0x45 - 0x10) & 0x3F)},  // high edge
        {0x4D00, 0x2000, 0x05, 0x2000, static_cast<uint8_t>((0x45 - 0x25) & 0x3F)},  // side: mirrored
        {0x0700, 0x2000, 0x11, 0x2000, static_cast<uint8_t>((0x45 - 0x31) & 0x3F)},
        {0x0700, 0x2000, 0x10, 0x2000, 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.a << " " << c.b << " d " << int(c.d));
        poke16(kItem + 2, c.a);
        poke16(kItem + 4, c.b);
        poke8(kItem + 27, c.d);
        frame(&game::item_bouncer);
        EXPECT_EQ(ram16(kItem + 4), c.b_after);
        EXPECT_EQ(ram8(kItem + 27), c.d_after);
    }
    // With its life timer spent it no longer bounces.
    poke16(kItem + 24, 0);
    poke16(kItem + 4, 0xF900);
    frame(&game::item_bouncer);
    EXPECT_EQ(ram16(kItem + 4), 0xF900);

    // Collected below full power: both levels rise, the pick-up counters stay.
    levels(kP1, 2, 4, 1, 1);
    poke16(kItem, 0x9024);
    frame(&game::item_bouncer);
    EXPECT_EQ(ram16(kP1 + 32), 3);
    EXPECT_EQ(ram16(kP1 + 34), 4);
    EXPECT_EQ(ram8(kP1 + 30), 1);
    EXPECT_EQ(ram8(kP1 + 1 + 30), 1);
    EXPECT_EQ(ram8(kItem + 1), 0x40);

    // At full power: 0x100 to the collector and the score display.
    scores.clear();
    // Both levels are at 4, so nothing can rise and the score goes through the plain entry rather
    // than the multiplied one.
    levels(kP2, 4, 4);
    poke16(kItem, 0x8824);
    frame(&game::item_bouncer);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].entry, kScoreByPlayerBits);
    EXPECT_EQ(scores[0].d0, 0x100u);
    EXPECT_EQ(ram16(kItem + 16), 10);
    EXPECT_EQ(ram8(kItem + 1) & 0x80, 0x80);
}

}  // namespace
