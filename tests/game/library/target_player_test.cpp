// Aiming at and measuring the distance to the target player from a point:
// the player chosen by the task's preference, the fallback to the other
// player, and the carry when no player is live.
#include <map>

#include "game/library/aiming.routines.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;

constexpr uint32_t kObject = 0x104000;
constexpr uint32_t kTask = 0x100002;
constexpr uint32_t kPlayer1 = 0x10270A;
constexpr uint32_t kPlayer2 = 0x10275A;

// True when a recording wrote the return address `ret` as one long on the stack.
bool pushed(const fixture::BusRecorder& rec, uint32_t ret) {
    std::map<uint32_t, uint16_t> words;
    for (const auto& w : rec.writes()) words[w.address] = w.value;
    for (const auto& [address, value] : words) {
        auto next = words.find(address + 2);
        if (value == (ret >> 16) && next != words.end() && next->second == (ret & 0xFFFF)) return true;
    }
    return false;
}

class TargetPlayer : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // 256-step tables: octant c starts at 32c + 16, fine step = index / 4.
        for (uint32_t c = 0; c < 8; ++c) rom_word(0x051B82 + 2 * c, static_cast<uint16_t>(c * 32 + 16));
        for (uint32_t i = 0; i <= 64; ++i) rom_byte(0x051B92 + i, static_cast<uint8_t>(i / 4));
        rom_bra_s(0x051B5A, 0x051B42);
        rom_bra_s(0x051B72, 0x051B42);
        rom_bra_s(0x051B7A, 0x051B4A);
        // An object elsewhere, so a position taken from A6 would show.
        poke_words(kObject, {0x8000, 0x2000, 0x2000, 0x7777});
    }
    void players(bool p1, bool p2) {
        poke_words(kPlayer1, {static_cast<uint16_t>(p1 ? 0x8000 : 0x0100), 0x2300, 0x2100, 0x1111});
        poke_words(kPlayer2, {static_cast<uint16_t>(p2 ? 0x8000 : 0x0100), 0x3800, 0x0800, 0x2222});
    }
    void prepare(uint8_t preference) {
        fill_registers();
        poke8(kTask + 3, preference);
        m68k_regs.a[5] = kTask;
        m68k_regs.a[6] = kObject;
    }
};

struct Choice {
    uint8_t preference;
    bool p1, p2;
    uint32_t target;  // 0: none live
};
const Choice kChoices[] = {
    {0, true, true, kPlayer1},  {1, true, true, kPlayer2}, {1, true, false, kPlayer1},
    {0, false, true, kPlayer2}, {0, false, false, 0},      {1, false, false, 0},
};

TEST_F(TargetPlayer, Angle256FromAPointToTheTargetPlayer) {
    for (const Choice& c : kChoices) {
        SCOPED_TRACE(testing::Message() << "preference " << int(c.preference) << " live " << c.p1 << c.p2);
        players(c.p1, c.p2);
        prepare(c.preference);
        m68k_regs.d[0] = 0xAAAA3000;  // from (0x3000, 0x1000), not the object's position
        m68k_regs.d[1] = 0xBBBB1000;
        Regs before = snapshot();
        fixture::BusRecorder rec;
        ASSERT_TRUE(run_routine(&game::angle256_from_point_to_target_player));
        EXPECT_TRUE(pushed(rec, 0x051AA2));
        if (c.target == 0) {
            EXPECT_EQ(m68k_regs.c, 1);
            EXPECT_EQ(m68k_regs.a[0], c.preference ? kPlayer2 : kPlayer1);
            EXPECT_EQ(m68k_regs.a[1], c.preference ? kPlayer1 : kPlayer2);
            expect_kept(before, {a0, a1});
            continue;
        }
        // Player 1 (0x2300, 0x2100): axis A 0xD00 back, axis B 0x1100 ahead:
        // octant 0 (adds), 32 * 0xD00 / 0x1100 = 24 rem 0x800, fine 48 / 4.
        // Player 2 (0x3800, 0x0800): 0x800 ahead on A, 0x800 back on B:
        // octant 6 (adds), 32 * 0x800 / 0x800 = 32 rem 0, fine 64 / 4.
        const bool first = c.target == kPlayer1;
        EXPECT_EQ(m68k_regs.c, 0);
        EXPECT_EQ(m68k_regs.a[0], c.target);
        EXPECT_EQ(m68k_regs.a[1], first ? kPlayer2 : kPlayer1);
        EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, first ? 16u + 12u : 6u * 32 + 16 + 16);
        EXPECT_EQ(m68k_regs.d[3], first ? 0x00003900u : 0x00002000u) << "axis B of the player, biased";
        EXPECT_EQ(m68k_regs.d[2], first ? 0x00180800u : 0x00200000u) << "quotient and remainder, swapped";
        expect_kept(before, {d0, d1, d2, d3, d4, a0, a1});
    }
}

TEST_F(TargetPlayer, DistanceFromTheObjectToTheTargetPlayer) {
    for (const Choice& c : kChoices) {
        SCOPED_TRACE(testing::Message() << "preference " << int(c.preference) << " live " << c.p1 << c.p2);
        players(c.p1, c.p2);
        prepare(c.preference);
        Regs before = snapshot();
        fixture::BusRecorder rec;
        ASSERT_TRUE(run_routine(&game::target_player_distance));
        EXPECT_TRUE(pushed(rec, 0x051EFE));
        if (c.target == 0) {
            EXPECT_EQ(m68k_regs.c, 1);
            EXPECT_EQ(m68k_regs.a[0], c.preference ? kPlayer2 : kPlayer1);
            expect_kept(before, {a0, a1});
            continue;
        }
        // From (0x2000, 0x2000): player 1 is 0x300 and 0x100 away, player 2 0x1800 on both axes.
        const bool first = c.target == kPlayer1;
        EXPECT_EQ(m68k_regs.c, 0);
        EXPECT_EQ(m68k_regs.a[0], c.target);
        EXPECT_EQ(m68k_regs.a[1], first ? kPlayer2 : kPlayer1);
        EXPECT_EQ(m68k_regs.d[0], first ? 0x00000380u : 0x00002400u);
        EXPECT_EQ(m68k_regs.d[1], first ? 0x00000080u : 0x00000C00u);
        EXPECT_EQ(m68k_regs.d[2], first ? 0x00002300u : 0x00003800u);
        EXPECT_EQ(m68k_regs.d[3], first ? 0x00002100u : 0x00000800u);
        expect_kept(before, {d0, d1, d2, d3, a0, a1});
    }
}

}  // namespace
