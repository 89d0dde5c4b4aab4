// The meter, extra-life and score items and the score display: what each
// does to the collecting player's meter, lives and score, and how the score
// display is prepared, stepped and drawn.
#include "game/library/item_kinds.routines.h"
#include "tests/game/library/pool_fixture.h"

namespace {

using namespace pool_test;

// A record inside the pool rather than its first one, so a handler that worked from the pool's
// base instead of A6 would fail.
constexpr uint32_t kItem = 0x10B95C + 32 * 7;
// The two player records are 0x50 bytes apart. These tests use the meter word at +70 and the state
// byte at +63.
constexpr uint32_t kP1 = 0x10270A;
constexpr uint32_t kP2 = 0x10275A;

class ItemKinds : public PoolTest {
protected:
    void SetUp() override {
        PoolTest::SetUp();
        record_sounds();
        record_scores();
        start_lists();
        // The outside-view check is replaced by one that answers in carry from this variable, so a
        // test can send the item off screen without moving it.
        carry_from(kOutsideView, &outside);
        does_nothing(kMove256Object);
        poke16(kP1, 0x8000);
        poke16(kP2, 0x8000);
        poke32(kItem + 2, 0x20001000);
    }
    // Sets up what a handler expects on entry: the record in A6 and its first word in D1. D1 is
    // read again for each frame because the handlers rewrite that word as the item changes state.
    void frame(GameRoutine handler) {
        m68k_regs.a[6] = kItem;
        m68k_regs.d[1] = ram16(kItem);
        ASSERT_TRUE(run_routine(handler));
    }
    bool outside = false;
};

TEST_F(ItemKinds, AMeterItemFillsTheMeterUpToFull) {
    struct Case {
        uint16_t word0;
        uint32_t player;
        uint16_t meter, meter_after;
        uint8_t bonus_bit;
        bool bonus_ends;
    };
    // A touch is recorded in the first word: 0x1000 for player 1 and 0x0800 for player 2, on top
    // of the 0x8000 of a live record.
    const Case cases[] = {
        {0x9028, kP1, 2000, 2000 + 133, 1, false},  // up to 2000: a thirtieth of 4000
        {0x9028, kP1, 2001, 2001 + 80, 1, false},   // above: a fiftieth
        {0x9028, kP1, 3950, 4000, 1, true},         // capped; the running bonus meter ends
        {0x8828, kP2, 3950, 4000, 0, false},        // capped, no bonus meter running
        {0x8828, kP2, 0, 133, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "meter " << c.meter << " word " << std::hex << c.word0);
        fresh_machine();
        // Both recorders are emptied so that the checks below cover a single collection.
        sounds.clear();
        scores.clear();
        const uint32_t p = c.player == kP1 ? 0 : 1;
        poke16(c.player + 70, c.meter);
        poke8(game::ram_bonus_meter_bits + p, c.bonus_bit);
        poke16(game::ram_player_gauge + 2 * p, 0x0333);
        poke16(game::ram_bonus_counter_p1 + 2 * p, 5);
        poke16(kItem, c.word0);
        frame(&game::item_meter);
        EXPECT_EQ(ram16(c.player + 70), c.meter_after);
        // Filling the meter ends a running bonus: gauge and counter drop to 0 and the player's bit
        // is cleared. In the fourth case the bit was already clear, so both keep their values
        // although the meter reaches 4000 as well.
        EXPECT_EQ(ram16(game::ram_player_gauge + 2 * p), c.bonus_ends ? 0 : 0x0333);
        EXPECT_EQ(ram16(game::ram_bonus_counter_p1 + 2 * p), c.bonus_ends ? 0 : 5);
        EXPECT_EQ(ram8(game::ram_bonus_meter_bits + p), c.meter_after == 4000 ? 0 : c.bonus_bit);
        ASSERT_EQ(scores.size(), 1u);
        EXPECT_EQ(scores[0].entry, kScoreByPlayerBits);
        EXPECT_EQ(scores[0].d0, 0x10u);
        // The score routine receives the high byte of the first word, 0x90 or 0x88, which still
        // carries the player's touch bit.
        EXPECT_EQ(scores[0].d1, c.word0 >> 8);
        EXPECT_EQ(sound_codes(), std::vector<uint32_t>{game::sound_meter_item});
        // The low byte goes from 0x28 to 0x48: bit 5 is cleared, bit 6 is set and the kind bits
        // stay. Later frames of the same handler then run the display instead of the flight.
        EXPECT_EQ(ram16(kItem), (c.word0 & 0xFF00) | 0x48) << "the pick-up display";
        EXPECT_EQ(ram32(kItem + 12), 0x92FC0203u);
        EXPECT_EQ(ram32(kItem + 16), 0x00040000u);
        EXPECT_EQ(main_entries(), 1u);
    }

    // On a full meter the item pays 0x100 and shows the score display.
    fresh_machine();
    scores.clear();
    rom_word(game::rom_item_score_codes + 20, 0xA123);
    poke16(kP1 + 70, 4000);
    poke16(kItem, 0x9028);
    frame(&game::item_meter);
    EXPECT_EQ(ram16(kP1 + 70), 4000);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].d0, 0x100u);
    // 0xBC is kind 28 (0x1C) with bits 5 and 7 set, and the high byte keeps the touch bit.
    EXPECT_EQ(ram16(kItem), 0x90BC) << "score-display state, kind 28";
    EXPECT_EQ(ram16(kItem + 12), 0xA123) << "code index 10";
}

TEST_F(ItemKinds, AFreshMeterItemFliesAndItsDisplayEnds) {
    random_tables(0x10, 0, 0, 0, 0, 3);  // random_byte_3f_b = 3
    poke16(kItem, 0x8008);
    frame(&game::item_meter);
    EXPECT_EQ(ram16(kItem), 0x8028);
    EXPECT_EQ(ram16(kItem + 24), 0x700);
    EXPECT_EQ(ram8(kItem + 26), 3 * 2 + 3 + 8);
    EXPECT_EQ(ram8(kItem + 27), 0x90);
    EXPECT_EQ(ram8(kItem + 29), 4);
    EXPECT_EQ(ram32(kMainList + 8), 0x00C000D8u);
    // The setup frame and these five make six, enough for one speed step: 17 becomes 18.
    for (int i = 0; i < 5; ++i) frame(&game::item_meter);
    EXPECT_EQ(ram8(kItem + 26), 3 * 2 + 3 + 8 + 1) << "one speed step every six frames";
    outside = true;
    frame(&game::item_meter);
    EXPECT_EQ(ram32(kItem), 0u);

    // The display: grows to 200, loops its codes 5 times, then closes.
    outside = false;
    // Bit 5 is already set, so this counts as an item past its first frame. The next call collects
    // it and opens the display, and is left out of the frame count.
    poke16(kItem, 0x9028);
    frame(&game::item_meter);
    int frames = 0;
    // The limit keeps a display that never closes from hanging the test; the count check then
    // fails instead.
    while (ram16(kItem) != 0 && frames < 400) {
        frame(&game::item_meter);
        ++frames;
    }
    // 25 frames of growth, five loops of four frames and 15 frames of closing make 60.
    EXPECT_EQ(frames, 25 + 5 * 4 + 15);
}

TEST_F(ItemKinds, AnExtraLifeRaisesTheLivesUnlessThePlayerIsBusy) {
    struct Case {
        uint16_t word0;
        uint32_t player;
        uint16_t lives, stock2;
        uint8_t state;
        uint16_t lives_after, stock2_after;
    };
    // The second stock word ends as the larger of its old value and the new number of lives: 2
    // rises to 3 along with the lives, but 4 is already above 3 and stays.
    const Case cases[] = {
        {0x902C, kP1, 2, 2, 0, 3, 3},
        {0x902C, kP1, 2, 4, 0, 3, 4},
        {0x882C, kP2, 1, 1, 0, 2, 2},
        {0x902C, kP1, 2, 2, 1, 2, 2},  // the state byte set: not collected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lives " << c.lives << " stock " << c.stock2 << " state " << int(c.state));
        fresh_machine();
        sounds.clear();
        const uint32_t p = c.player == kP1 ? 0 : 1;
        poke16(game::ram_lives_p1 + 2 * p, c.lives);
        poke16(game::ram_stock_p1 + 2 * p, c.stock2);
        poke8(c.player + 63, c.state);
        poke16(kItem, c.word0);
        frame(&game::item_extra_life);
        EXPECT_EQ(ram16(game::ram_lives_p1 + 2 * p), c.lives_after);
        EXPECT_EQ(ram16(game::ram_stock_p1 + 2 * p), c.stock2_after);
        if (c.state) {
            // The touch bit 0x1000 is dropped while bit 5 stays, so the item remains in flight
            // rather than entering its display.
            EXPECT_EQ(ram16(kItem), 0x802C) << "the touch is undone; it stays";
            EXPECT_TRUE(sounds.empty());
        } else {
            EXPECT_EQ(sound_codes(), std::vector<uint32_t>{game::sound_extra_life});
            EXPECT_EQ(ram16(kItem), (c.word0 & 0xFF00) | 0x4C);
            EXPECT_EQ(ram32(kItem + 12), 0x93140203u);
            EXPECT_EQ(ram32(kItem + 16), 0x00140000u);
        }
        EXPECT_TRUE(scores.empty()) << "no score for an extra life";
    }
}

TEST_F(ItemKinds, AScoreItemPaysItsTemplatesValue) {
    random_tables(0xFE, 0, 0, 0);  // -2
    rom_long(game::rom_item_score_values + 0x18, 0x00005000);
    // The item's word at +24 holds 0x18, the offset used in both the value and display tables. The
    // display longword splits into code index 3, found at byte 6 of the score codes, and index 2
    // for the colour and second code, at bytes 2 and 4.
    rom_long(game::rom_item_score_display + 0x18, 0x00030002);
    rom_word(game::rom_item_score_codes + 6, 0xA300);
    rom_byte(game::rom_item_display_colours + 2, 0x1C);
    rom_word(game::rom_item_display_codes + 4, 0xA400);
    poke16(kItem, 0x901C);  // touched on its first frame
    poke16(kItem + 12, 0x9000);
    poke16(kItem + 24, 0x18);
    frame(&game::item_score);
    EXPECT_TRUE(scores.empty()) << "never collected on its first frame";
    // The random byte 0xFE counts as -2, so the code becomes 0x9000 - 2 + 7 + 1 = 0x9006.
    EXPECT_EQ(ram16(kItem + 12), 0x9000 - 2 + 7 + 1) << "and its first animation step";
    // Here the random -2 is doubled: -4 + 20 + 30 - 1 = 45. The byte after it becomes -4 + 0x30 =
    // 0x2C.
    EXPECT_EQ(ram8(kItem + 30), static_cast<uint8_t>(-4 + 20 + 30 - 1));
    EXPECT_EQ(ram8(kItem + 31), static_cast<uint8_t>(-4 + 0x30));

    // The touch from the first frame is still in the record's first word, so this frame collects
    // the item without a new one.
    frame(&game::item_score);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].d0, 0x00005000u);
    EXPECT_EQ(scores[0].d1, 0x90);
    EXPECT_EQ(sound_codes(), std::vector<uint32_t>{game::sound_item_bonus});
    EXPECT_EQ(ram16(kItem), 0x90BC);
    // A pixel is 0x40 units, so nine are 0x240: 0x2000 - 0x2C + 0x240 = 0x2214.
    EXPECT_EQ(ram32(kItem + 2), 0x22141000u) << "flown 0x2C, then nine pixels on along axis A";
    EXPECT_EQ(ram16(kItem + 12), 0xA300);
    EXPECT_EQ(ram8(kItem + 10), 0x1C);
    EXPECT_EQ(ram16(kItem + 22), 0xA400);
}

TEST_F(ItemKinds, TheScoreDisplayPreparesItsColourAndSecondSprite) {
    for (uint32_t i = 0; i < 8; ++i) {
        rom_byte(game::rom_item_display_colours + i, static_cast<uint8_t>(0x10 + i));
        rom_word(game::rom_item_display_codes + 2 * i, static_cast<uint16_t>(0xB000 + i));
    }
    struct Case {
        uint16_t index;
        uint8_t colour;
        uint16_t second, index_after;
    };
    // Above 3 the index is cleared but still used for the look-ups.
    const Case cases[] = {{0, 0x07, 0x0000, 0}, {2, 0x12, 0xB002, 2}, {5, 0x15, 0xB005, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        poke16(kItem, 0x90DC);
        poke16(kItem + 18, c.index);
        poke16(kItem + 22, 0);
        m68k_regs.a[6] = kItem;
        ASSERT_TRUE(run_routine(&game::item_show_score));
        EXPECT_EQ(ram16(kItem), 0x90BC) << "bit 6 cleared, bit 5 set";
        // Index 0 does not use the tables: entry 0 would give colour 0x10 and code 0xB000, but the
        // colour is the fixed 0x07 and there is no second sprite.
        EXPECT_EQ(ram8(kItem + 10), c.colour);
        EXPECT_EQ(ram16(kItem + 22), c.second);
        EXPECT_EQ(ram16(kItem + 18), c.index_after);
        // This 2 and the 0x070F at +24 are the starting values that the stepping test below loads
        // by hand.
        EXPECT_EQ(ram16(kItem + 20), 2);
        EXPECT_EQ(ram16(kItem + 24), 0x070F);
    }
}

TEST_F(ItemKinds, TheScoreDisplaySteps15TimesAndDrawsOneOrTwoSprites) {
    rom_long(game::rom_item_display_zoom, 0x01000100);
    rom_long(game::rom_item_display_zoom + 8, 0x00C000C0);
    rom_long(game::rom_item_display_zoom + 12, 0x00400000);
    poke16(kItem, 0x90BC);
    poke32(kItem + 2, 0x20001000);
    poke32(kItem + 6, 0xFE00FC00);
    poke32(kItem + 10, 0x0730A300);
    poke16(kItem + 14, 0x0102);
    poke16(kItem + 18, 1);
    poke16(kItem + 20, 2);
    poke16(kItem + 22, 0xB000);
    poke16(kItem + 24, 0x070F);
    m68k_regs.a[6] = kItem;
    ASSERT_TRUE(run_routine(&game::item_score_display));
    EXPECT_EQ(main_entries(), 2u);
    // The offsets at +6 and +8 are added to the position: 0x2000 - 0x200 = 0x1E00 and 0x1000 -
    // 0x400 = 0x0C00. The zoom pair is the longword stored at table + 8, and the second sprite
    // follows 0x240 further along the second axis.
    EXPECT_EQ(ram_words(kMainList, 7), (std::vector<uint16_t>{0x1E00, 0x0C00, 0x0730, 0xA300, 0x00C0, 0x00C0, 0x0102}));
    EXPECT_EQ(ram_words(kMainList + 16, 7),
              (std::vector<uint16_t>{0x1E00, 0x0E40, 0x0730, 0xB000, 0x00C0, 0x00C0, 0x0101}));

    std::vector<uint16_t> codes = {ram16(kItem + 12)};
    // Starts at 1 because the run checked above was already the display's first frame.
    int frames = 1;
    while (ram16(kItem) != 0 && frames < 400) {
        ASSERT_TRUE(run_routine(&game::item_score_display));
        ++frames;
        // A code is stored just when it changes, so 15 entries mean the starting code and 14
        // steps. The test on the first word leaves out the frame that frees the record.
        if (ram16(kItem) && ram16(kItem + 12) != codes.back()) codes.push_back(ram16(kItem + 12));
    }
    // 7 steps forward every 2 frames, a hold of 40, 7 steps back.
    EXPECT_EQ(frames, 2 * 14 + 40);
    ASSERT_EQ(codes.size(), 15u);
    // Seven steps raise the code by 14, two per step, and the seven steps back end at the starting
    // code.
    EXPECT_EQ(codes[7], 0xA300 + 14);
    EXPECT_EQ(codes[14], 0xA300);
    EXPECT_EQ(ram32(kItem + 2), 0u) << "words +0 to +5 cleared";

    // Index 0: one sprite.
    start_lists();
    // The loop above ended with the record freed, so its first word must be made live again. The
    // cleared position does not matter here, as just the number of entries is checked.
    poke16(kItem, 0x90BC);
    poke16(kItem + 18, 0);
    poke16(kItem + 20, 5);
    ASSERT_TRUE(run_routine(&game::item_score_display));
    EXPECT_EQ(main_entries(), 1u);
}

TEST_F(ItemKinds, DiscardFreesTheRecordAtOnce) {
    poke32(kItem, 0x80101234);
    poke16(kItem + 4, 0x5678);
    m68k_regs.a[6] = kItem;
    ASSERT_TRUE(run_routine(&game::item_discard));
    EXPECT_EQ(ram32(kItem), 0u);
    // Only the first longword is cleared. The end of the score display goes further and clears
    // this word too.
    EXPECT_EQ(ram16(kItem + 4), 0x5678);
}

}  // namespace
