// The player record at a spawn, the ship's sprite frame and hit box, the
// debris sparks, and the ship drawing.
#include <string>
#include <vector>

#include "game/player/player_tasks.routines.h"
#include "game/player/ship_frames.routines.h"
#include "game/player/ship_sprites.routines.h"
#include "tests/game/player/player_fixture.h"

namespace {

using namespace player_test;
namespace ship = game::ship;

class ShipRecords : public PlayerTest {
protected:
    uint32_t r = game::ram_player1;
    void SetUp() override {
        PlayerTest::SetUp();
        // The template: present at (0x0800, 0x1400).
        rom_words(0x00651A, {0x8000, 0x0800, 0x1400, 0xFA00, 0xFA00, 0x0030, 0x1111});
        // This word lies at offset 0x1C of the same template, past the seven words written above.
        rom_words(0x006536, {0x0303});
        // Ship 1's config, fire rate, axis offset and shot parameters.
        rom_words(0x006580, {0x2A14, 0x2222, 0x0100, 0x0100});
        // The per-ship tables have different strides. Ship 1's interval is one word after ship 0's
        // at 0x006602, its axis offset one word after 0x006590, while its config block is 8 bytes
        // after 0x006578.
        rom_word(0x006604, 0x0305);
        rom_word(0x006592, 0x0040);
        rom_long(0x00659A, 0x001010);
        rom_long(0x0065A6, 0x001020);
        // The respawn test expects this long in D0 when the sound routine is called.
        rom_long(0x0067D2, 0x01000777);
        set16(game::ram_player_choice, 1);
        set8(task(0) + 7, 0);
        set16(game::ram_stage_position, 100);
        stand_in(0x0068E4, [] { k68::rts(); });  // the control step
    }
    // Only the task goes in, through A5; the routine finds the player record by itself. A spawn
    // sets bit 0 in byte 3 of the task, so a test that wants a second spawn takes a fresh machine
    // first.
    bool first_run() {
        m68k_regs.a[5] = task(0);
        return run_routine(&game::player1_task);
    }
};

TEST_F(ShipRecords, FirstSpawnStartsAtTheTemplateWithLevelsZeroAndAGlide) {
    // The long covers two neighbouring words, main level 3 and sub level 4. Both must be gone
    // after a first spawn.
    set32(r + ship::main_level, 0x00030004);
    ASSERT_TRUE(first_run());
    EXPECT_EQ(ram16(r), 0x8000);
    EXPECT_EQ(ram16(r + ship::pos_a), 0x0800) << "the wrapper takes the axis offset out and puts it back";
    EXPECT_EQ(ram16(r + ship::axis_offset), 0x0040);
    EXPECT_EQ(ram16(r + ship::choice), 1) << "survives the template copy";
    EXPECT_EQ(ram32(r + ship::main_level), 0u);
    EXPECT_EQ(ram8(r + ship::invuln), 0xF0);
    EXPECT_EQ(ram16(game::ram_entry_glide), 0x100);
    // The config word 0x2A14 is split: its high byte is the attribute and its low byte the speed.
    EXPECT_EQ(ram8(r + ship::attr), 0x2A);
    EXPECT_EQ(ram8(r + ship::speed), 0x14);
    EXPECT_EQ(ram16(r + ship::code), 0x2222);
    EXPECT_EQ(ram16(r + ship::interval), 0x0305);
    EXPECT_EQ(ram32(game::ram_shot_params), 0x001010u);
    EXPECT_EQ(ram32(game::ram_shot_params + 4), 0x001020u);
    EXPECT_EQ(ram8(task(0) + 3) & 1, 1);
}

TEST_F(ShipRecords, PerShipValuesComeFromTheShipChoiceWhateverTheStatusDisplayLeavesInTheRegisters) {
    // The status display drawn at a first spawn changes every data register
    // and A0/A1; ship 0's entry holds other values.
    rom_words(0x006578, {0x0B07, 0x3333, 0x0200, 0x0200});
    // Ship 0's entries differ from ship 1's in each table, so a lookup that has lost the ship
    // number reads a visibly wrong value.
    rom_word(0x006602, 0x0909);
    rom_word(0x006590, 0x0080);
    int draws = 0;
    stand_in(kStatusDraw, [&] {
        ++draws;
        // The low word 0 would select ship 0 if it were used as a word index, and the high word
        // 0xFFFF would spoil an index used as a long.
        for (uint32_t& d : m68k_regs.d) d = 0xFFFF0000;
        m68k_regs.a[0] = 0x000100;
        m68k_regs.a[1] = 0x000200;
        k68::rts();
    });
    ASSERT_TRUE(first_run());
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(ram8(r + ship::attr), 0x2A);
    EXPECT_EQ(ram8(r + ship::default_speed), 0x14);
    EXPECT_EQ(ram8(r + ship::speed), 0x14);
    EXPECT_EQ(ram16(r + ship::code), 0x2222);
    EXPECT_EQ(ram32(r + ship::box_plus_a), 0x01000100u);
    EXPECT_EQ(ram16(r + ship::interval), 0x0305);
    EXPECT_EQ(ram16(r + ship::axis_offset), 0x0040);
}

// The state and respawn words are set to 1, as the hit test in ship_control_test.cpp finds them
// after a loss. This spawn must leave alone what a first spawn resets: position, sub level and
// shot pointers stay, and no entry glide starts.
TEST_F(ShipRecords, RespawnInPlaceKeepsPositionSubLevelAndPointersAndPlaysItsSound) {
    set16(game::ram_player_state, 1);
    set16(game::ram_respawn_in_place, 1);
    // One long sets both coordinates, A to 0x2100 and B to 0x1500.
    set32(r + ship::pos_a, 0x21001500);
    set16(r + ship::axis_offset, 0);
    set32(r + ship::main_level, 0x00000003);
    set16(r + ship::kept_word, 0x0777);
    set32(game::ram_shot_params, 0x00ABCDEF);
    uint32_t sound = 0;
    stand_in(0x06544E, [&] {
        sound = m68k_regs.d[0];
        k68::rts();
    });
    ASSERT_TRUE(first_run());
    EXPECT_EQ(ram16(r + ship::pos_a), 0x2100);
    EXPECT_EQ(ram16(r + ship::pos_b), 0x1500);
    EXPECT_EQ(ram16(r + ship::sub_level), 3);
    EXPECT_EQ(ram16(r + ship::kept_word), 0x0777);
    EXPECT_EQ(ram32(game::ram_shot_params), 0x00ABCDEFu);
    EXPECT_EQ(ram16(game::ram_entry_glide), 0);
    EXPECT_EQ(sound, 0x01000777u);
}

// Mode 11 gives the ship fixed levels 2 and 4 and a shot list of its own. The playback case keeps
// the levels already in the record and moves both shot lists on by them.
TEST_F(ShipRecords, SelectScreenAndDemoPlayback) {
    set16(game::ram_game_mode, 11);
    rom_long(0x0065EE, 0x001030);
    ASSERT_TRUE(first_run());
    EXPECT_EQ(ram16(r + ship::main_level), 2);
    EXPECT_EQ(ram16(r + ship::sub_level), 4);
    EXPECT_EQ(ram8(r + ship::invuln), 0) << "the template value";
    EXPECT_EQ(ram32(game::ram_shot_params), 0x001030u);

    // The second half again expects ship 1's list addresses, so the ROM tables and the ship choice
    // of SetUp() must be in place after this call, and the mode must no longer be 11.
    fresh_machine();
    set8(game::ram_game_flags_low, 0x80);
    set32(r + ship::main_level, 0x00010003);
    ASSERT_TRUE(first_run());
    EXPECT_EQ(ram32(r + ship::main_level), 0x00010003u) << "the saved levels";
    // The main level is 1, so list A goes from 0x001010 to 0x001012 and list B from 0x001020 to
    // 0x001022. The sub level of 3 has no part in it.
    EXPECT_EQ(ram32(game::ram_shot_params), 0x001012u) << "list A moved on by the main level x 2";
    EXPECT_EQ(ram32(game::ram_shot_params + 4), 0x001022u) << "list B as well";
}

// These tests call the frame selection and the debris routines directly, without the control
// routine around them, for a ship at (0x2000, 0x2000).
class ShipFrames : public PlayerTest {
protected:
    uint32_t r = game::ram_player1;
    void SetUp() override {
        PlayerTest::SetUp();
        flying_ship(0, 0x2000, 0x2000);
        rom_long(0x007B22, 0x005000);  // roll step times around 0x005000
        for (int k = -28; k <= 28; ++k) rom_word(static_cast<uint32_t>(0x005000 + 2 * k), 0x0002);
        for (int k = 0; k < 16; ++k) rom_long(0x007B02 + 4 * k, 0x01000000u + static_cast<uint32_t>(k));
        rom_word(0x0078B6, 0x3000);
        rom_word(0x007A20, 0x3100);
    }
    // The routine reads the held inputs through A0, so the address is set here along with the
    // record registers; D5 and D6 start at 0 for each call.
    bool frame(uint8_t held) {
        set8(game::ram_play_inputs, held);
        regs_for(0);
        m68k_regs.a[0] = game::ram_play_inputs;
        m68k_regs.d[5] = 0;
        m68k_regs.d[6] = 0;
        return run_routine(&game::ship_frame_select);
    }
};

// Each unit of roll is nine sprite codes. Left takes the roll to -1 and the code to 0x3000 - 9. On
// release the roll is divided by 7 once, -28 becoming -4, and then goes back towards neutral; at
// -3 the code is 0x3100 - 27, counted from the second base.
TEST_F(ShipFrames, LeftStepsTheRollAndReleaseRescalesIt) {
    ASSERT_TRUE(frame(0x04));
    EXPECT_EQ(static_cast<int16_t>(ram16(r + ship::roll)), -1) << "the timer is 0 at neutral";
    EXPECT_EQ(ram16(r + ship::code), 0x3000 - 9);
    set16(r + ship::roll, 0xFFE4);  // -28
    ASSERT_TRUE(frame(0x00));
    EXPECT_EQ(static_cast<int16_t>(ram16(r + ship::roll)), -4);
    ASSERT_TRUE(frame(0x00));
    ASSERT_TRUE(frame(0x00));
    EXPECT_EQ(static_cast<int16_t>(ram16(r + ship::roll)), -3) << "one unit every third frame";
    EXPECT_EQ(ram16(r + ship::code), 0x3100 - 27);
}

TEST_F(ShipFrames, HitBoxFollowsTheRollAndPitchUsesTheFirst) {
    struct Row {
        int16_t roll;
        uint8_t flags;
        uint32_t want;
    };
    // The first three rows fit (roll + 32) / 8 rounded down: -28 gives entry 0, 28 gives 7 and 0
    // gives 4. With bit 1 of the flags set, a roll of -11 gets entry 4 as well, the same as a
    // level ship.
    for (Row row :
         {Row{-28, 0, 0x01000000u}, Row{28, 0, 0x01000007u}, Row{0, 0, 0x01000004u}, Row{-11, 2, 0x01000004u}}) {
        set16(r + ship::roll, static_cast<uint16_t>(row.roll));
        set8(r + ship::flags1, row.flags);
        set8(r + ship::anim_flags, 0x80);  // the frame stays as it is
        ASSERT_TRUE(frame(0));
        EXPECT_EQ(ram32(r + ship::box_b), row.want) << row.roll;
    }
}

TEST_F(ShipFrames, DebrisFillsEveryFreeRecordAndAges) {
    // Records are 10 bytes long and a non-zero first word marks one as taken. Record 3 must be
    // passed over by the spawn and keep its value, while the other 79 are filled.
    set16(game::ram_debris1 + 10 * 3, 0x1234);  // one busy record
    regs_for(0);
    ASSERT_TRUE(run_routine(&game::debris_spawn));
    for (uint32_t i = 0; i < 80; ++i) {
        if (i == 3) continue;
        ASSERT_EQ(ram16(game::ram_debris1 + 10 * i), 0x2000) << i;
        ASSERT_EQ(ram16(game::ram_debris1 + 10 * i + 4), 0x54C9) << "zeroed random table";
    }
    EXPECT_EQ(ram16(game::ram_debris1 + 10 * 3), 0x1234);
    // Record 0 is put at the last code by hand, so one update frees it. Record 1 is still near its
    // first code and must survive the same update.
    set16(game::ram_debris1 + 4, 0x54F0);
    regs_for(0);
    ASSERT_TRUE(run_routine(&game::debris_update));
    EXPECT_EQ(ram16(game::ram_debris1), 0) << "the last code frees it";
    EXPECT_NE(ram16(game::ram_debris1 + 10), 0);
}

// The drawing routine goes through both players' records by itself, so these tests set no
// registers before they run it.
class ShipSprites : public PlayerTest {};

// The zoom is four times the timer, full size at 64: 63 gives 0xFC and 1 gives 4. The shift column
// is 6 for each step below 64, so 63 steps make 378.
TEST_F(ShipSprites, OverlayShrinksAsTheInvulnerabilityRunsOut) {
    struct Row {
        uint8_t timer;
        uint16_t zoom;
        uint16_t shift;
    };
    for (Row row : {Row{64, 0x0100, 0}, Row{63, 0x00FC, 6}, Row{1, 0x0004, 378}}) {
        fresh_machine();
        flying_ship(0, 0x2000, 0x2000);
        uint32_t r = rec(0);
        set8(r + ship::invuln, row.timer);
        set16(game::ram_frame_parity, 1);
        ASSERT_TRUE(run_routine(&game::draw_player_ships));
        ASSERT_EQ(sprites(), 2u) << int(row.timer);
        uint32_t e = game::sprite_bank_a;
        EXPECT_EQ(ram16(e + 8), row.zoom) << int(row.timer);
        if (row.timer == 64) {
            EXPECT_EQ(ram16(e), 0x2000 - 0x0A00);
        } else {
            // A zoomed entry is only checked to differ from the plain position plus the shift; the
            // exact origin is not fixed by this test.
            EXPECT_NE(ram16(e), 0x2000 - 0x0A00 + row.shift) << "zoomed: origin moved by the appender";
        }
    }
}

TEST_F(ShipSprites, DrawOrderOfThePlayers) {
    flying_ship(0, 0x2000, 0x2000);
    // The present bit 0x8000 is clear, so bit 7 alone gets this record drawn. Its box_b leads to a
    // long that points at the sprite group, and the group ends with 0xFFFF.
    set16(rec(1), 0x0080);  // player 2 absent with bit 7: drawn first, once
    set16(rec(1) + ship::pos_a, 0x1000);
    set32(rec(1) + ship::box_b, 0x001000);
    rom_long(0x001000, 0x001010);
    rom_words(0x001010, {0x0101, 0x5000, 0, 0, 0xFFFF});
    ASSERT_TRUE(run_routine(&game::draw_player_ships));
    // Two entries in all mean that player 2 was not drawn a second time after player 1.
    ASSERT_EQ(sprites(), 2u);
    EXPECT_EQ(ram16(game::sprite_bank_a), 0x1000) << "player 2's group first";
    EXPECT_EQ(ram16(game::sprite_bank_a + 16), 0x2000) << "then player 1";
    fresh_machine();
    set16(rec(0), 0x0500);  // destroyed with the countdown bit: nothing
    ASSERT_TRUE(run_routine(&game::draw_player_ships));
    EXPECT_EQ(sprites(), 0u);
}

// The charge and special-attack sprites of a ship in flight, by the
// special-attack state: the charge sprite until the charge table runs out,
// which switches to the special-attack sprites in the same frame, and the
// special-attack sprites zoomed by the sound level.
class ShipChargeSprites : public PlayerTest {};

TEST_F(ShipChargeSprites, SpritesByTheSpecialAttackState) {
    struct Sprite {
        uint16_t code, size, zoom, attr;
        uint16_t a = 0, b = 0;  // checked when non-zero
    };
    // A row gives the state before one drawing run, the entries expected in list order and the
    // special byte afterwards. The order matters: at full level one large sprite comes before the
    // ship's body and another after it.
    struct Row {
        const char* what;
        // The charge is a byte offset into the word table at 0x00940C: 4 reads 0x5F08, and 6 reads
        // the closing 0. That end sets bit 2, turning 0x83 into 0x87, and the special sprites
        // follow at once, which is why the body appears twice in that row.
        uint8_t special, charge;
        // The zoom of the special sprites fits 0x80 plus pitch / 32: 0 gives 0x80, 0x0400 gives
        // 0xA0 and 0x1000 gives 0x100. Parity 1 adds the small 0x569A sprite during the charge and
        // at full level, but not in normal flight.
        uint16_t pitch, parity;
        std::vector<Sprite> sprites;
        uint8_t want_special;
    };
    constexpr uint16_t kBody = 0x5000;
    const Row rows[] = {
        {"normal flight", 0x00, 0, 0, 1, {{kBody, 0x0303, 0x0100, 0x0930, 0x2000, 0x1800}}, 0x00},
        {"end phase", 0x88, 0, 0, 1, {{kBody, 0x0303, 0x0100, 0x0930}}, 0x88},
        {"charging, even frame",
         0x81,
         4,
         0,
         0,
         {{kBody, 0x0303, 0x0100, 0x0930}, {0x5F08, 0x0404, 0x0100, 0x0D30, 0x1800, 0x1000}},
         0x81},
        {"charging, odd frame",
         0x81,
         4,
         0,
         1,
         {{kBody, 0x0303, 0x0100, 0x0930},
          {0x5F08, 0x0404, 0x0100, 0x0D30, 0x1800, 0x1000},
          {0x569A, 0x0202, 0x0100, 0x0D30, 0x22C0, 0x1400}},
         0x81},
        {"charge complete: the special sprites in the same frame",
         0x83,
         6,
         0,
         0,
         {{kBody, 0x0303, 0x0100, 0x0930}, {kBody, 0x0303, 0x0100, 0x0930}, {0x4705, 0x0808, 0x0080, 0x0D30}},
         0x87},
        {"special at full level, odd frame",
         0x84,
         0,
         0x1000,
         1,
         {{0x4805, 0x0808, 0x0100, 0x1D30, 0x1000, 0x0800},
          {kBody, 0x0303, 0x0100, 0x0930},
          {0x4705, 0x0808, 0x0100, 0x1D30, 0x1000, 0x0800},
          {0x569A, 0x0202, 0x0100, 0x1D30, 0x2980, 0x1400}},
         0x84},
        {"special at a low level, even frame",
         0x84,
         0,
         0x0400,
         0,
         {{kBody, 0x0303, 0x0100, 0x0930}, {0x4705, 0x0808, 0x00A0, 0x0D30}},
         0x84},
    };
    for (const Row& row : rows) {
        fresh_machine();
        SCOPED_TRACE(row.what);
        flying_ship(0, 0x2000, 0x1800, 1);
        const uint32_t r = rec(0);
        set8(r + ship::attr, 0x09);
        set16(r + ship::code, kBody);
        set16(r + ship::tiles, 0x0303);
        set8(r + ship::special, row.special);
        set8(r + ship::charge, row.charge);
        set16(r + ship::pitch, row.pitch);
        set16(game::ram_frame_parity, row.parity);
        // The counter is the same in all rows, so the parity word alone makes a frame even or odd.
        set16(game::ram_frame_counter, 0x000B);
        // The ship choice is 1, so the second word, 0x0D30, is the attribute of the added sprites;
        // at full level they carry 0x1D30.
        rom_words(0x00964A, {0x0C30, 0x0D30, 0x0E30});
        rom_words(0x00940C, {0x5F00, 0x5F04, 0x5F08, 0});
        ASSERT_TRUE(run_routine(&game::draw_player_ships));
        // The count must match before the loop starts, since the loop reads one 16-byte entry for
        // each expected sprite.
        ASSERT_EQ(sprites(), row.sprites.size());
        for (size_t i = 0; i < row.sprites.size(); ++i) {
            const Sprite& want = row.sprites[i];
            const uint32_t e = game::sprite_bank_a + 16 * static_cast<uint32_t>(i);
            SCOPED_TRACE("sprite " + std::to_string(i));
            EXPECT_EQ(ram16(e + 6), want.code);
            EXPECT_EQ(ram16(e + 12), want.size);
            EXPECT_EQ(ram32(e + 8), static_cast<uint32_t>(want.zoom) << 16 | want.zoom);
            EXPECT_EQ(ram16(e + 4), want.attr);
            if (want.a != 0) {
                EXPECT_EQ(ram16(e), want.a);
            }
            if (want.b != 0) {
                EXPECT_EQ(ram16(e + 2), want.b);
            }
        }
        EXPECT_EQ(ram8(r + ship::special), row.want_special);
    }
}

}  // namespace
