// The second range's placed types as the synthetic program holds them:
// each table entry leads to a written init and per-frame routine, and each
// type run from its made-up data on the enemy harness starts alive and
// shootable with a few hit points and, destroyed, ends without a fault.
#include <gtest/gtest.h>

#include <set>

#include "game/dispatch_table.h"
#include "game/library/records.h"
#include "runtime/dispatch.h"
#include "synthetic/enemies/placed_types.h"
#include "tests/support/enemy_harness.h"

namespace {

TEST(SecondRangeTypes, EachEntryLeadsToWrittenRoutinesInTheRangesOwnBlock) {
    game_install_dispatch_table();
    std::set<uint8_t> numbers;
    for (const synthetic::PlacedType& t : synthetic::second_range_types()) {
        SCOPED_TRACE(t.name);
        EXPECT_TRUE(numbers.insert(t.type).second) << "a number used twice";
        EXPECT_GE(t.type, 0x40);
        EXPECT_LE(t.type, 0x5F);
        // Numbers other objects start by: the hatch's launched enemy and the batteries' two.
        EXPECT_TRUE(t.type != 0x44 && t.type != 0x4D && t.type != 0x4E);
        EXPECT_GE(t.count_word, 0x013DE0u);
        EXPECT_LE(t.count_word, 0x0187ADu);
        EXPECT_NE(dispatch_table_find(t.count_word + 2), nullptr) << "init";
        EXPECT_NE(dispatch_table_find(t.frame), nullptr) << "per-frame routine";
        EXPECT_LE(t.stage, 5);
    }
}

class SecondRangePlaced : public fixture::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        synthetic::write_second_range_types(rom_image());
    }
    // The type's stage: the later stage ids come after two cleared stages
    // at least, where the types' inits scale by the stage number.
    void start(const synthetic::PlacedType& t) {
        set16(game::ram_stage_number, t.stage >= 3 ? 3 : 0);
        spawn(t.type);
        ASSERT_TRUE(frame());
        ASSERT_TRUE(frame());
    }
};

TEST_F(SecondRangePlaced, EachStartsShootableWithAFewHitPointsAndEndsWhenDestroyed) {
    for (const synthetic::PlacedType& t : synthetic::second_range_types()) {
        if (t.count_word == 0x0169EE) continue;  // the palette script: invisible, never hit
        SCOPED_TRACE(t.name);
        fresh_machine();
        start(t);
        ASSERT_TRUE(alive());
        EXPECT_EQ(ram8(part(0)) & 0xA0, 0xA0) << "in use and shootable";
        const uint16_t hp = ram16(part(0) + 24);
        EXPECT_GT(hp, 0);
        EXPECT_LE(hp, 0x10) << "a few shots kill it";
        // Destroyed as the collision pass leaves it: hit, hit points below zero.
        set16(part(0) + 24, 0xFFFF);
        hit();
        int f = 0;
        for (; f < 120 && alive(); ++f) ASSERT_TRUE(frame()) << f;
        EXPECT_FALSE(alive()) << "its wreck or death animation ends it";
    }
}

TEST_F(SecondRangePlaced, PaletteScriptFadesThreeStepsAndEnds) {
    for (const synthetic::PlacedType& t : synthetic::second_range_types()) {
        if (t.count_word != 0x0169EE) continue;
        start(t);
        int fades = 0, f = 0;
        for (; f < 100 && alive(); ++f) {
            clear_calls();
            set16(0x10162E, 0);  // the last fade has finished
            ASSERT_TRUE(frame());
            fades += static_cast<int>(calls_of(kPaletteFade).size());
        }
        EXPECT_FALSE(alive());
        EXPECT_EQ(fades, 3);
    }
}

}  // namespace
