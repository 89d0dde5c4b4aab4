// The small flyers that aim by turning their body (0xC9EA, 0xCC2A, 0xD706)
// on the enemy harness: the turn steps, the muzzle of the direction shown,
// the switch to free flight and the turret of 0xD706.
#include "tests/game/enemies/first_range/small_flyers_fixture.h"

namespace {

using namespace small_flyers_test;

class TurningFlyers : public SmallFlyerTest {};

// Type 0xCC2A stops on its script, then aims with its frame; its muzzle is
// the one of the direction shown (a multiple of 4), not a stale register.
TEST_F(TurningFlyers, ScriptedFlyerFiresFromTheMuzzleOfItsDirection) {
    place_type(kType, 0x00CC2A, 0, 0x00CCA6);
    rom_parts(0x00CC80, {{}});
    rom_words(0x00CC76, {0x0000, 0x0000, 0x0000, 0x0001, 0x0000});  // one turn step
    rom_long(kMuzzles + 0x24, 0x02000300);
    placement(0x3000, 0x1E00, {0x50, 0});
    spawn(kType);
    aim_at(0x11);
    ASSERT_TRUE(frame());
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(task() + 30), 1) << "free flight once the stop is seen in view";
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 28) % 4, 0);
    auto shots = calls_of(kFireBulletPlain);
    ASSERT_FALSE(shots.empty());
    uint16_t index = ram16(part(0) + 28);
    uint32_t entry = index == 0x24 ? 0x02000300u : 0;
    EXPECT_EQ(shots.back().d2, (0x3000u + (entry >> 16)) << 16 | ((0x1E00 + entry) & 0xFFFF)) << std::hex << index;
}

// Type 0xC9EA turns its heading one step toward the player every
// (+27) + 1 frames until its turn steps run out, and its frame and muzzle
// follow the heading.
TEST_F(TurningFlyers, BodyTurnsForItsTurnStepsAndFiresFromTheNewMuzzle) {
    place_type(kType, 0x00C9EA, 0, 0x00CA86);
    rom_parts(0x00CA60, {{.hp = 2}});
    rom_words(0x00CA58, {0x0000, 0x3030, 0x0002, 0x0003});  // turn every 3 frames, 3 steps
    placement(0x3000, 0x1E00, {0xC0, 0, 0x10, 0});
    spawn(kType);
    aim_at(0x20);
    ASSERT_TRUE(frame());
    std::vector<int> headings;
    for (int f = 0; f < 10; ++f) {
        ASSERT_TRUE(frame());
        headings.push_back(ram8(part(0) + 27));
    }
    EXPECT_EQ(headings, (std::vector<int>{0x11, 0x11, 0x11, 0x12, 0x12, 0x12, 0x13, 0x13, 0x13, 0x13}));
    EXPECT_EQ(ram16(task() + 28), 0) << "no steps left";
    EXPECT_EQ(ram16(part(0) + 12), 0x8101 + 0x28);
    EXPECT_EQ(ram16(part(0) + 28), 0x28) << "muzzle index of heading 0x13";

    // One turn each, with the shot on the same frame: the muzzle index is
    // that of the unmirrored heading, the frame the mirrored one.
    const struct {
        uint8_t heading, aim, turned;
        uint16_t code;
        bool mirrored;
        uint16_t muzzle;
    } cases[] = {{0x30, 0x2F, 0x2F, 0x8121, true, 0x60},
                 {0x3F, 0x00, 0x00, 0x8101, false, 0x00},
                 {0x1F, 0x20, 0x20, 0x8141, false, 0x40},
                 {0x20, 0x21, 0x21, 0x813D, true, 0x44}};
    for (const auto& c : cases) {
        fresh_machine();
        place_type(kType, 0x00C9EA, 0, 0x00CA86);
        rom_parts(0x00CA60, {{.attr = 0x2008, .hp = 2}});
        rom_words(0x00CA58, {0x0000, 0x0030, 0x0000, 0x0001});  // fire now, one turn now
        rom_long(kMuzzles + c.muzzle, 0x03000400);
        placement(0x3000, 0x1E00, {0xC0, 0, c.heading, 0});
        spawn(kType);
        aim_at(c.aim);
        frames(2);
        SCOPED_TRACE(testing::Message() << std::hex << int(c.heading));
        EXPECT_EQ(ram8(part(0) + 27), c.turned);
        EXPECT_EQ(ram16(part(0) + 12), c.code);
        EXPECT_EQ(ram8(part(0) + 11), c.mirrored ? 0x04 : 0x00) << "flip bits cleared first";
        EXPECT_EQ(ram16(part(0) + 28), c.muzzle);
        ASSERT_EQ(calls_of(kFireBulletPlain).size(), 1u);
        EXPECT_EQ(calls_of(kFireBulletPlain)[0].d2, 0x33002200u);
    }
}

// Type 0xD706 follows its script until it stops in view, then flies by
// heading and turns its body; its turret tracks the player in both phases
// and gives the sprite and the muzzle.
TEST_F(TurningFlyers, ScriptedTurretFlyerSwitchesToFreeFlightAndTurns) {
    place_type(kType, 0x00D706, 0, 0x00D77A);
    rom_parts(0x00D75E, {{.speed = 1}});
    rom_bytes(0x00D754, {0, 0, 2, 0x30, 0, 0, 0, 2, 0});  // first shot on the third frame, 2 turn steps
    rom_long(kMuzzles + 0x48, 0x01000200);
    placement(0x3000, 0x1E00, {0x10, 2, 0x50, 0});  // two frames at 0x10, then stopped
    spawn(kType);
    aim_at(0x20);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram8(task() + 31), 0x20) << "turret aimed at init";
    EXPECT_EQ(ram16(part(0) + 2), 0x3000) << "no movement step at init";
    aim_at(0x24);
    const struct {
        uint16_t a;
        uint8_t heading, free, turret;
        uint16_t turns;
    } expected[] = {{0x3010, 0x10, 0, 0x21, 2},
                    {0x3020, 0x10, 0, 0x22, 2},
                    {0x3020, 0x11, 1, 0x23, 1},  // the stop: heading 0x50 - 0x40, then a turn
                    {0x3030, 0x12, 1, 0x24, 0},
                    {0x3040, 0x12, 1, 0x24, 0}};
    for (const auto& e : expected) {
        ASSERT_TRUE(frame());
        SCOPED_TRACE(testing::Message() << std::hex << e.a);
        EXPECT_EQ(ram16(part(0) + 2), e.a);
        EXPECT_EQ(ram8(part(0) + 27), e.heading);
        EXPECT_EQ(ram8(task() + 30), e.free);
        EXPECT_EQ(ram8(task() + 31), e.turret);
        EXPECT_EQ(ram16(task() + 28), e.turns);
        // The frame of the turret: directions above 0x20 mirrored.
        EXPECT_EQ(ram16(part(0) + 12), 0x8101 + static_cast<uint8_t>(-e.turret));
        EXPECT_EQ(ram8(part(0) + 11) & 0x04, 0x04);
    }
    auto shots = calls_of(kFireBulletPlain);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].d1 & 0xFF, 0x24u);
    EXPECT_EQ(shots[0].d2, 0x31202000u) << "from the muzzle of turret 0x23";
}

}  // namespace
