// Coins and credits: ratios and the direct mode, the credit cap with the
// coin lock-out, the meters, and the jam.
#include "game/system/coins.routines.h"
#include "game/system/system_records.h"
#include "tests/game/system/system_fixture.h"

namespace {

using namespace game;

class CoinCredits : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        stand_in(0x065446, [] { k68::rts(); });  // sound_request
    }
    void init(uint8_t settings) {
        set8(ram_settings_a_low, settings);
        ASSERT_TRUE(run_routine(&game::coin_system_init));
    }
    // One frame work's call with the coin bits of that frame.
    void update(uint8_t current, uint8_t derived) {
        set8(ram_coin_bits, current);
        set8(ram_coin_bits + 1, derived);
        ASSERT_TRUE(run_routine(&game::coin_credit_update));
    }
};

TEST_F(CoinCredits, RatiosAndDirectMode) {
    struct Case {
        uint8_t settings;
        int coins_a, coins_b;
        uint16_t credits, total;
    };
    const Case cases[] = {
        {0x00, 3, 0, 3, 3},  // 1 coin 1 credit
        {0x10, 2, 0, 4, 2},  // A: 1 coin 2 credits
        {0x20, 3, 0, 1, 3},  // A: 2 coins 1 credit, one coin left over
        {0xC0, 0, 4, 1, 4},  // B: 3 coins 1 credit
        {0x01, 2, 2, 4, 0},  // direct: one credit a coin, not counted
    };
    for (const Case& c : cases) {
        fresh_machine();
        stand_in(0x065446, [] { k68::rts(); });
        init(c.settings);
        for (int i = 0; i < c.coins_a; ++i) update(0, 0x02);
        for (int i = 0; i < c.coins_b; ++i) update(0, 0x10);
        EXPECT_EQ(ram16(ram_credits), c.credits) << std::hex << int{c.settings};
        EXPECT_EQ(ram16(ram_coin_total), c.total) << std::hex << int{c.settings};
    }
}

TEST_F(CoinCredits, CapAtNineLocksCoinsOut) {
    init(0x10);
    set16(ram_credits, 8);
    update(0, 0x02);  // +2
    EXPECT_EQ(ram16(ram_credits), 9);
    EXPECT_EQ(ram16(ram_out_latch) & 0xC000, 0);
}

TEST_F(CoinCredits, MeterPulsesOnePerSeventyOneCalls) {
    init(0x00);
    update(0, 0x02);
    update(0, 0x02);
    EXPECT_EQ(ram16(ram_meter_owed_a), 1) << "one paid at once";
    int pulses = 1;
    for (int call = 0; call < 140; ++call) {
        update(0, 0);
        pulses += (ram16(ram_out_latch) & 0x1000) ? 1 : 0;
    }
    EXPECT_EQ(pulses, 2);
    EXPECT_EQ(ram16(ram_meter_owed_a), 0);
}

TEST_F(CoinCredits, HeldCoinIsAJamAfterThirtyTwoCalls) {
    init(0x00);
    int jam_screens = 0;
    stand_in(0x04F35E, [&] {
        ++jam_screens;
        k68::rts();
    });  // wait_vblank
    for (int call = 1; call <= 31; ++call) update(0x02, 0);
    EXPECT_EQ(jam_screens, 0);
    EXPECT_EQ(ram8(ram_game_flags), 0);
    set16(ram_credits, 3);
    update(0x02, 0x20);  // a service credit in the same call
    EXPECT_EQ(jam_screens, 1);
    EXPECT_EQ(ram8(ram_game_flags), 0x08) << "coin A reset request, bit 5 cleared again";
    EXPECT_EQ(ram16(ram_credits), 4) << "the service credit still counts";
    EXPECT_EQ(ram16(ram_out_latch) & 0xC000, 0) << "coins locked out";
}

}  // namespace
