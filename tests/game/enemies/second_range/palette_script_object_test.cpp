// The palette-script object (0x169EE) on the enemy harness: a fade step
// every interval and the end after the last one.
#include <vector>

#include "tests/support/enemy_harness.h"

namespace {

constexpr uint8_t kType = 0x31;

class PaletteScript : public fixture::EnemyTest {};

TEST_F(PaletteScript, StepsEveryIntervalAndEndsWithTheLastStep) {
    place_type(kType, 0x0169EE, 0, 0x016A18);
    // Template: timer 1, interval 2, three steps, list at 0x071000.
    rom_words(0x0169FC, {0x8000, 0x0102, 0x0002, 0x0007, 0x1000});
    spawn(kType);
    ASSERT_TRUE(frame());
    std::vector<int> step_frames;
    for (int f = 2; f < 20 && alive(); ++f) {
        size_t before = calls_of(kPaletteFade).size();
        ASSERT_TRUE(frame());
        if (calls_of(kPaletteFade).size() > before) step_frames.push_back(f);
    }
    EXPECT_EQ(step_frames, (std::vector<int>{3, 6, 9}));
    EXPECT_FALSE(alive()) << "ended on its last step";
    auto fades = calls_of(kPaletteFade);
    ASSERT_EQ(fades.size(), 3u);
    EXPECT_EQ(fades[0].a0, 0x071000u);
    EXPECT_EQ(fades[2].a0, 0x071000u + 28) << "14 bytes a step";
    EXPECT_EQ(fades[0].d4 & 0xFFFF, 0xFFFDu);
    EXPECT_EQ(main_sprites().size(), 0u);
}

}  // namespace
