// The launched piece's init on the enemy harness with the real library:
// its start at the parent's position plus the offset, the given and the
// aimed directions (with and without a live player) and the velocity it
// keeps, and the one sprite it draws.
#include "game/library/motion.routines.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

constexpr uint8_t kType = 0x53;
constexpr uint32_t kParent = 0x10B000;
constexpr uint32_t kRandomTable = 0x04FF2C;

class LaunchedPiece : public EnemyTest {
protected:
    LaunchedPiece() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kType, 0x040AE0, 0, 0x07E000);
        rom_rts(0x07E000);
        rom_parts(0x040B54, {{.code = 0x9100}});
        set32(kParent + 2, 0x2000FF00);
    }
    void random_bytes(uint8_t v) {
        for (uint32_t i = 0; i < 256; ++i) rom_byte(kRandomTable + i, v);
    }
    void start(uint16_t heading, uint32_t offset = 0x01000200) {
        uint32_t t = spawn(kType);
        set32(t + 0x10, kParent);
        set32(t + 0x14, offset);
        set16(t + 0x18, heading);
        ASSERT_TRUE(frame());
    }
    // What the library makes of a speed index and a 256-step direction.
    std::pair<uint16_t, uint16_t> velocity(uint8_t speed, uint8_t direction) {
        m68k_regs.d[0] = speed;
        m68k_regs.d[1] = direction;
        EXPECT_TRUE(run_routine(&game::velocity256_from_direction));
        return {static_cast<uint16_t>(m68k_regs.d[2]), static_cast<uint16_t>(m68k_regs.d[3])};
    }
    std::pair<uint16_t, uint16_t> stored() const { return {ram16(task() + 0x18), ram16(task() + 0x1A)}; }
};

TEST_F(LaunchedPiece, StartsAtTheParentPlusTheOffsetAsOneLong) {
    start(0x0510);
    EXPECT_EQ(ram32(part(0) + 2), 0x21010100u) << "axis B carries into axis A";
    ASSERT_EQ(staged_d4().size(), 1u);
    EXPECT_EQ(staged_d4()[0].code, 0x9100);
}

TEST_F(LaunchedPiece, GivenHeadingSetsTheDirectionByteAndTheVelocity) {
    struct Case {
        uint16_t heading;
        uint8_t dir_byte;
    };
    for (Case c : {Case{0x0510, 0x04}, Case{0x0A7F, 0x1F}, Case{0x05C8, 0xF2}, Case{0x0001, 0x00}}) {
        SCOPED_TRACE(c.heading);
        fresh_machine();
        start(c.heading);
        EXPECT_EQ(ram8(part(0) + 27), c.dir_byte) << "direction >> 2, arithmetic";
        EXPECT_EQ(stored(), velocity(static_cast<uint8_t>(c.heading >> 8), static_cast<uint8_t>(c.heading)));
    }
}

TEST_F(LaunchedPiece, AZeroWordAimsWithARandomEvenOffset) {
    aim_at(0x40);
    random_bytes(0x05);
    start(0x0000);
    EXPECT_EQ(ram8(part(0) + 27), 0x4A >> 2);
    EXPECT_EQ(stored(), velocity(0x17, 0x4A));

    // No live player: from 0x80, and the byte sum wraps.
    fresh_machine();
    no_player();
    random_bytes(0x50);
    start(0x0000);
    EXPECT_EQ(ram8(part(0) + 27), 0x20 >> 2);
    EXPECT_EQ(stored(), velocity(0x17, 0x20));
}

}  // namespace
