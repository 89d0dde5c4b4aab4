// The per-player chain overlays: the chain count, the class number with one
// or two digits and the marker sprite, placed by the gauge's slide, the HUD
// offset and the player's chain timer; player 2's is the mirror image.
#include "game/system/main_loop.routines.h"
#include "tests/game/system/system_fixture.h"

namespace {

constexpr uint16_t u(int v) { return static_cast<uint16_t>(v); }
constexpr uint32_t kLeft = 0x04FEC0, kRight = 0x04FE46, kSprite = 0x0527F0;

struct Draw {
    uint32_t routine;
    uint32_t value;                   // D0: BCD digits, or the sprite code
    uint16_t a, b, attribute, extra;  // extra: D6 digit-code offset, or the sprite size
    bool operator==(const Draw&) const = default;
};
void PrintTo(const Draw& d, std::ostream* os) {
    *os << std::hex << "{" << d.routine << ", " << d.value << ", " << d.a << ", " << d.b << ", " << d.attribute << ", "
        << d.extra << "}";
}

class ChainOverlays : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        for (uint32_t r : {kLeft, kRight, kSprite}) {
            stand_in(r, [this, r] {
                const auto w = [](int n) { return static_cast<uint16_t>(m68k_regs.d[n]); };
                if (r == kSprite) draws.push_back({r, w(4), w(1), w(2), w(3), w(5)});
                else draws.push_back({r, m68k_regs.d[0], w(1), w(2), w(3), r == kRight ? w(6) : uint16_t{0}});
                k68::rts();
            });
        }
        set16(0x10DB9C, 0x0200);  // the gauge's slide
        set16(0x102442, 0x0100);  // HUD offset
        set16(0x102444, 0x0200);  // player 1's chain timer
        set16(0x102446, 0x0400);  // player 2's
    }
    static constexpr uint16_t a = 0x3A00, a4 = 0x3E00;  // 0x3C00 - slide, and 0x400 below it
    static constexpr uint16_t b1 = 0xFA00;              // 0xF900 - HUD offset + timer
    static constexpr uint16_t b2 = 0x3E00;              // 0x4100 + HUD offset - timer
    struct Case {
        const char* what;
        int player;
        uint16_t count, chain_class;
        std::vector<Draw> want;
    };
    template <size_t N>
    void check(const Case (&cases)[N]) {
        for (const Case& c : cases) {
            fresh_machine();
            draws.clear();
            const uint32_t record = c.player == 0 ? 0x1026FC : 0x102700;
            set16(record, c.count);
            set16(record + 2, c.chain_class);
            fill_registers();  // the routines take A4 alone: no other register may reach a draw
            m68k_regs.a[4] = record;
            ASSERT_TRUE(run_routine(c.player == 0 ? &game::chain_overlay_p1 : &game::chain_overlay_p2)) << c.what;
            ASSERT_EQ(draws.size(), c.want.size()) << c.what;
            for (size_t i = 0; i < draws.size(); ++i) EXPECT_EQ(draws[i], c.want[i]) << c.what << " draw " << i;
        }
    }
    std::vector<Draw> draws;
};

TEST_F(ChainOverlays, CountClassAndMarkerOfEachPlayer) {
    const Case cases[] = {
        {"player 1, class 5",
         0,
         35,
         4,
         {{kLeft, 0x35, a, b1, 0x130, 0},
          {kSprite, 0xBF6E, a4, u(b1 - 0x100), 0x130, 0x0101},
          {kRight, 0x5, a4, u(b1 + 0x200), 0x130, 0x58}}},
        {"player 1, class 9",
         0,
         7,
         8,
         {{kLeft, 0x7, a, b1, 0x130, 0},
          {kSprite, 0xBF6E, a4, u(b1 - 0x100), 0x130, 0x0101},
          {kRight, 0x9, a4, u(b1 + 0x200), 0x130, 0x58}}},
        {"player 1, class 10: two digits",
         0,
         7,
         9,
         {{kLeft, 0x7, a, b1, 0x130, 0},
          {kSprite, 0xBF6E, a4, u(b1 - 0x100), 0x130, 0x0101},
          {kRight, 0x10, a4, u(b1 + 0x400), 0x130, 0x58}}},
        {"player 1, class 19",
         0,
         7,
         18,
         {{kLeft, 0x7, a, b1, 0x130, 0},
          {kSprite, 0xBF6E, a4, u(b1 - 0x100), 0x130, 0x0101},
          {kRight, 0x19, a4, u(b1 + 0x400), 0x130, 0x58}}},
        {"player 2, no count",
         1,
         0,
         4,
         {{kRight, 0x5, a4, b2, 0x130, 0x58}, {kSprite, 0xBF6E, a4, u(b2 - 0x300), 0x130, 0x0101}}},
    };
    check(cases);
}

// The conversion clears D1 and D3, so player 2's count needs its axis A and
// attribute set again after it.
TEST_F(ChainOverlays, PlayerTwosCountAtItsPlace) {
    const Case cases[] = {
        {"player 2, class 5",
         1,
         35,
         4,
         {{kRight, 0x35, a, b2, 0x130, 0xFFF8},
          {kRight, 0x5, a4, b2, 0x130, 0x58},
          {kSprite, 0xBF6E, a4, u(b2 - 0x300), 0x130, 0x0101}}},
        {"player 2, class 12: the marker moves left",
         1,
         7,
         11,
         {{kRight, 0x7, a, b2, 0x130, 0xFFF8},
          {kRight, 0x12, a4, b2, 0x130, 0x58},
          {kSprite, 0xBF6E, a4, u(b2 - 0x500), 0x130, 0x0101}}},
    };
    check(cases);
}

}  // namespace
