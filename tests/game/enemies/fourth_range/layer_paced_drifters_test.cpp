// The layer-paced drifters on the enemy harness with the real library: the
// paced speed and its divide (by zero at a 7-pixel layer-2 step, through
// the program ROM's vector), the window that ends them once they were
// inside, and each kind's frame effect and sprite list.
#include <vector>

#include "game/enemies/fourth_range/fourth_range_records.h"
#include "game/library/records.h"
#include "game/routine.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint8_t kType = 0x51;
constexpr uint32_t kDivHandler = 0x000A00;
int zero_divides = 0;

void zero_divide_handler() {
    ++zero_divides;
    RTE(kDivHandler);
}

struct Kind {
    const char* name;
    uint32_t count_word, parts, per_frame;
};
constexpr Kind kFlicker{"flicker", 0x03DD12, 0x03DD42, 0x03DD5E};
constexpr Kind kCycle{"cycle", 0x03DD9E, 0x03DDCE, 0x03DDEA};
constexpr Kind kBlinkA{"blink a", 0x03DE5C, 0x03DE8C, 0x03DEA8};
constexpr Kind kBlinkB{"blink b", 0x03DEEC, 0x03DF1C, 0x03DF38};
constexpr Kind kBlinkC{"blink c", 0x03DF7C, 0x03DFAC, 0x03DFC8};
constexpr Kind kPlain{"plain", 0x03E00C, 0x03E03C, 0x03E058};

class Drifters : public EnemyTest {
protected:
    Drifters() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        zero_divides = 0;
        rom_vector(5, kDivHandler);
        stand_in(kDivHandler, &zero_divide_handler);
        for (uint32_t i = 0; i < 6; ++i)
            rom_word(game::rom_drifter_cycle_frames + 2 * i, static_cast<uint16_t>(0x6000 + i));
    }
    // A drifter at pos A `a` whose script's first step is speed 6,
    // direction 0x10; the first frame runs its init.
    void start(const Kind& k, uint16_t a = 0x3000, PartSpec part_template = {}) {
        place_type(kType, k.count_word, 0, k.per_frame);
        rom_parts(k.parts, {part_template});
        placement(a, 0x1E00, {0xC0, 6, 0x10, 0});
        spawn(kType);
        ASSERT_TRUE(frame());
    }
    uint16_t pos_a() const { return ram16(part(0) + 2); }
};

TEST_F(Drifters, InitKeepsTheFirstStepsSpeedAndMirrorsOnTheTemplatesFlag) {
    start(kPlain, 0x3000, {.attr = 0x2000, .w30 = 0x0001});
    EXPECT_EQ(ram8(part(0) + 26), 6);
    EXPECT_EQ(ram16(part(0) + 28), 0x0610) << "speed and direction as one word";
    EXPECT_EQ(ram8(part(0) + 11), 0x04);
    EXPECT_EQ(ram16(task() + 22), 0);
}

struct PaceCase {
    const char* name;
    uint16_t stage_number, stage_position, layer2_step;
    uint8_t speed;  // part byte +26 after the frame
    int divides;
    bool moves;
};

TEST_F(Drifters, FirstStageSpeedIsPacedByLayerTwosWholePixels) {
    const PaceCase cases[] = {
        {"below one pixel: no move", 0, 0, 0x003F, 6, 0, false},
        {"one pixel: 6 / 6", 0, 0, 0x0040, 1, 0, true},
        {"six pixels: 6 / 1", 0, 0x21, 0x01BF, 6, 0, true},
        {"three pixels: 6 / 4", 0, 0, 0x00C0, 1, 0, true},
        {"seven pixels divides by zero", 0, 0, 0x01C0, 6, 1, true},
        {"eight pixels: a huge divisor", 0, 0, 0x0200, 0, 0, false},
        {"past position 0x21: not paced", 0, 0x22, 0x0200, 6, 0, true},
        {"later stage: not paced", 1, 0, 0x0200, 6, 0, true},
    };
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_machine();
        zero_divides = 0;
        start(kPlain);
        uint16_t before = pos_a();
        set16(game::ram_stage_number, c.stage_number);
        set16(game::ram_stage_position, c.stage_position);
        set16(game::ram_layer2_step_a, c.layer2_step);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram8(part(0) + 26), c.speed);
        EXPECT_EQ(zero_divides, c.divides);
        EXPECT_EQ(pos_a() != before, c.moves);
    }
}

TEST_F(Drifters, LeaveOnlyAfterHavingBeenInsideTheWindow) {
    start(kPlain, 0x6000);  // 0x6000 + 0x800 is 0x6800: outside
    frames(3);
    EXPECT_TRUE(alive()) << "never inside: kept";
    set16(part(0) + 2, 0xF800);  // 0xF800 + 0x800 wraps to 0: inside
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 22), 1);
    EXPECT_EQ(main_sprites().size(), 1u);
    set16(part(0) + 2, 0x6000);
    set16(game::ram_stage_position, 0x40);  // no pacing: it moves on by its speed
    ASSERT_TRUE(frame());
    EXPECT_FALSE(alive());
    EXPECT_TRUE(main_sprites().empty());
}

TEST_F(Drifters, FlickerAndPlainDrawEveryFrameInTheListOfTheStage) {
    start(kFlicker, 0x3000, {.code = 0x8101});
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 12), 0x8101 ^ 0x28);
    ASSERT_EQ(main_sprites().size(), 1u);
    set16(game::ram_stage_number, 1);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 12), 0x8101);
    EXPECT_TRUE(main_sprites().empty());
    EXPECT_EQ(staged_d0().size(), 1u) << "later stages: the staged list";

    fresh_machine();
    start(kPlain);
    set16(game::ram_stage_number, 1);
    ASSERT_TRUE(frame());
    EXPECT_EQ(main_sprites().size(), 1u) << "the plain kind always takes the main list";
}

TEST_F(Drifters, BlinkingKindsDrawEverySecondFrame) {
    for (const Kind& k : {kBlinkA, kBlinkB, kBlinkC}) {
        SCOPED_TRACE(k.name);
        fresh_machine();
        start(k);
        std::vector<size_t> drawn;
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(frame());
            drawn.push_back(main_sprites().size());
        }
        EXPECT_EQ(drawn, (std::vector<size_t>{1, 0, 1, 0}));
    }
}

TEST_F(Drifters, CycleKindStepsItsFramesOnlyOnDrawnFrames) {
    start(kCycle);
    set8(part(0) + 16, 0);  // countdown: steps at the next drawn frame
    set8(part(0) + 17, 0);  // reload 0: every drawn frame
    set16(part(0) + 20, 2);
    std::vector<uint16_t> codes;
    std::vector<size_t> drawn;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(frame());
        codes.push_back(ram16(part(0) + 12));
        drawn.push_back(main_sprites().size());
    }
    EXPECT_EQ(drawn, (std::vector<size_t>{1, 0, 1, 0, 1, 0}));
    // Offsets 2, 0, then 10 after the borrow.
    EXPECT_EQ(codes, (std::vector<uint16_t>{0x6001, 0x6001, 0x6000, 0x6000, 0x6005, 0x6005}));
}

}  // namespace
