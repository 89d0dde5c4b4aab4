// The draw task's order and the afterimages; the offset lists and the beams.
#include <vector>

#include "game/player/draw_task.routines.h"
#include "game/player/offset_lists.routines.h"
#include "tests/game/player/player_fixture.h"

namespace {

using namespace player_test;
namespace ship = game::ship;

class PlayerDrawTask : public PlayerTest {
protected:
    std::vector<uint32_t> order;
    void SetUp() override {
        PlayerTest::SetUp();
        for (uint32_t a : {0x049A94u, 0x0459EEu, 0x04BF6Au, 0x019E88u, 0x049FCEu, 0x052CCCu, 0x050898u, 0x052F52u,
                           0x009D7Au, 0x00AC04u}) {
            stand_in(a, [this, a] {
                // The routine at 0x009D7A is called once for each of the four shot lists, so its
                // address would not tell the calls apart; the list passed in A6 does.
                order.push_back(a == 0x009D7A ? m68k_regs.a[6] : a);
                // Pops the return address as a real routine would. For the final call, reached by
                // a jump, this returns straight to the caller of draw_task.
                k68::rts();
            });
        }
    }
};

TEST_F(PlayerDrawTask, CallsInOrderAndTheShotListsAroundTheEffects) {
    ASSERT_TRUE(run_routine(&game::draw_task));
    std::vector<uint32_t> want = {
        0x049A94, 0x0459EE,           0x04BF6A,           0x019E88, 0x049FCE,           0x052CCC,          0x050898,
        0x052F52, game::ram_shots_a1, game::ram_shots_a2, 0x00AC04, game::ram_shots_b1, game::ram_shots_b2};
    EXPECT_EQ(order, want) << "player 2's list B last, by a jump";
    order.clear();
    // Mode 11 stops after the first eight calls: the four shot lists and 0x00AC04 between them are
    // left out.
    set16(game::ram_game_mode, 11);
    ASSERT_TRUE(run_routine(&game::draw_task));
    EXPECT_EQ(order.size(), 8u) << "no player side in the select mode";
}

TEST_F(PlayerDrawTask, AfterimagesStepDrawFiveOnEvenFramesAndCollapse) {
    flying_ship(0, 0x3000, 0x2000);
    set8(game::ram_player1 + ship::slow_timer, 1);
    // Player 2 is switched off, so the sprite count belongs to player 1 alone.
    set16(game::ram_player2, 0);
    // Sixteen frames fill the history at 0x1024E4, newest first: after codes 0x100 to 0x10F, entry
    // 0 is 0x10F and entry 15 is 0x100. The odd parity keeps up the history without drawing.
    for (int f = 0; f < 16; ++f) {
        set16(game::ram_player1 + ship::code, static_cast<uint16_t>(0x100 + f));
        set16(game::ram_frame_parity, 1);
        ASSERT_TRUE(run_routine(&game::player_side_update));
    }
    EXPECT_EQ(sprites(), 0u) << "odd frames draw none";
    EXPECT_EQ(ram16(0x1024E4), 0x10F);
    EXPECT_EQ(ram16(0x1024E4 + 2 * 15), 0x100);
    set16(game::ram_frame_parity, 0);
    // This frame steps the history once more with the code unchanged, so entry 15 becomes 0x101
    // and entry 3 becomes 0x10D, the first and fifth sprites drawn.
    ASSERT_TRUE(run_routine(&game::player_side_update));
    EXPECT_EQ(sprites(), 5u);
    EXPECT_EQ(ram16(game::sprite_bank_a + 6), 0x101) << "the oldest (15 frames back) drawn first";
    EXPECT_EQ(ram16(game::sprite_bank_a + 4 * 16 + 6), 0x10D) << "then down to 3 frames back";
    // With the timer at 2 the current code overwrites all sixteen entries, so no old image is left
    // over.
    set8(game::ram_player1 + ship::slow_timer, 2);
    ASSERT_TRUE(run_routine(&game::player_side_update));
    for (uint32_t k = 0; k < 16; ++k) EXPECT_EQ(ram16(0x1024E4 + 2 * k), 0x10F) << k;
}

// Builds the offset list and updates the beam records from small tables written into ROM, so that
// the expected numbers can be worked out by hand.
class PlayerBeams : public PlayerTest {
protected:
    uint32_t r = game::ram_player1;
    uint32_t list = game::ram_player_offsets;
    // A6 is where the list is written and A0 the player record it is built from.
    bool build() {
        m68k_regs.a[6] = list;
        m68k_regs.a[0] = r;
        return run_routine(&game::player_offset_list_build);
    }
};

TEST_F(PlayerBeams, OffsetListFromTheBoxList) {
    set16(r, 0x8000);
    set32(r + ship::pos_a, 0x20001000);
    set8(r + ship::special, 0x01);
    set16(r + ship::box_select, 2);
    // The ROM long at 0x00BAA4 is a pointer; the box list itself is at 0x6000, two longs per box,
    // ended by a zero long.
    rom_long(0x00BAA4, 0x006000);
    rom_long(0x006000, 0x01000200);
    rom_long(0x006004, 0x03000400);
    rom_long(0x006008, 0);
    ASSERT_TRUE(build());
    EXPECT_EQ(ram32(list), 0x20001000u);
    EXPECT_EQ(ram32(list + 4), 0x01000200u);
    // Each entry takes 14 bytes: the ship's position, the two box longs and this word. The next
    // entry would start at +14, where a zero long ends the list.
    EXPECT_EQ(ram16(list + 12), 7);
    EXPECT_EQ(ram32(list + 14), 0u) << "the list ends";
    // Seven boxes or more: all seven entries and nothing behind them.
    for (uint32_t k = 0; k < 16; ++k) rom_long(0x006000 + 4 * k, 0x00100010);
    // A marker in the second player's list. Sixteen longs describe eight boxes, so the build has
    // to stop at seven by its own count, and it adds no ending zero.
    set32(game::ram_player_offsets2, 0xCAFEBABE);
    ASSERT_TRUE(build());
    EXPECT_EQ(ram16(list + 6 * 14 + 12), 7);
    EXPECT_EQ(ram32(game::ram_player_offsets2), 0xCAFEBABEu);
    // A box list that starts with 0: empty.
    rom_long(0x006000, 0);
    ASSERT_TRUE(build());
    EXPECT_EQ(ram32(list), 0u);
}

TEST_F(PlayerBeams, ScaledBoxesGrowWithTheLevel) {
    set16(r, 0x8000);
    set8(r + ship::special, 0x05);
    // Two words in one long, 3 * 64 in the high half and 5 * 64 in the low half, so the sizes
    // before scaling are 3 and 5.
    uint32_t packed = (3u << 22) | (5u << 6);
    rom_long(0x00BB10, packed);
    rom_long(0x00BB14, packed);
    for (uint16_t level : {0x0030, 0x1000}) {
        set16(r + ship::pitch, level);
        ASSERT_TRUE(build());
        // Level 0x0030 adds nothing after the shift, so s is 64 and the sizes are 192 and 320.
        // Level 0x1000 adds 64, which doubles them to 384 and 640.
        uint16_t s = static_cast<uint16_t>((level >> 6) + 64);
        EXPECT_EQ(ram16(list + 4), 3 * s) << level;
        EXPECT_EQ(ram16(list + 6), 5 * s) << level;
    }
}

TEST_F(PlayerBeams, BeamFollowsTheShipAndNarrowsToItsEnd) {
    flying_ship(0, 0x2000, 0x2000);
    rom_words(0x00BC94, {0x0200, 0x0100, 0x0400, 0x0400, 0x0300, 0, 0, 0, 0x0032});
    set16(game::ram_player_pairs, 0x8000);
    set16(game::ram_player_pairs + 32, 0x8100);
    set16(r + ship::pitch, 0x100);
    set16(game::ram_frame_parity, 1);
    ASSERT_TRUE(run_routine(&game::player_pair_records_update));
    EXPECT_EQ(ram16(game::ram_player_pairs + 2), 0x2600);
    // The two beams stand 0x300 to either side of the ship's 0x2000: 0x2300 here and 0x1D00 for
    // the second record.
    EXPECT_EQ(ram16(game::ram_player_pairs + 4), 0x2300);
    EXPECT_EQ(ram16(game::ram_player_pairs + 32 + 4), 0x1D00) << "mirrored";
    EXPECT_EQ(ram16(game::ram_player_pairs + 6), 0x0700);
    set16(r + ship::pitch, 0);
    int frames = 0;
    set8(r + ship::special, 0x10);
    // The limit of 20 only keeps a beam that fails to end from hanging the test.
    while (ram16(game::ram_player_pairs) && frames < 20) {
        ASSERT_TRUE(run_routine(&game::player_pair_records_update));
        ++frames;
    }
    // The width 0x32 is 50, which takes five frames at 10 each, and the sixth clears the records.
    EXPECT_EQ(frames, 0x32 / 10 + 1) << "narrows width / 10 frames, ends on the next";
    EXPECT_EQ(ram16(game::ram_player_pairs + 32), 0) << "both end together";
    // The end of the beams also changes the player's special byte from 0x10 to 0x20.
    EXPECT_EQ(ram8(r + ship::special), 0x20);
}

}  // namespace
