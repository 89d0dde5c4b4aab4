// The credit line, the prompts, the join test, the players' shadows, the
// countdown sprites, the ship markers and the hit-box corners.
#include <vector>

#include "game/library/hud.routines.h"
#include "game/library/palette_records.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;

// SetUp points the main list's write pointer here, so what a routine appends is found between this
// address and the advanced pointer.
constexpr uint32_t kList = 0x404000;
constexpr uint32_t kHook = 0x034000;
constexpr uint32_t kMarkers = 0x104000;

struct Sprite {
    uint16_t x, y, attr, code, size;
};

// Gives each of the three sprite lists a known start. A test runs a routine, then walks from that
// start to the pointer the routine advanced, so the number of entries is checked as well as their
// contents.
class HudSprites : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        set32(game::ram_sprite_write_ptr, kList);
        set32(game::ram_staged_ptr_d4, game::staged_list_d4);
        set32(game::ram_staged_ptr_d0, game::staged_list_d0);
    }
    // Entries lie 16 bytes apart. The zoom longword at +8 is not copied into Sprite, so tests that
    // need it read RAM directly.
    std::vector<Sprite> main_list() const {
        std::vector<Sprite> out;
        for (uint32_t e = kList; e < ram32(game::ram_sprite_write_ptr); e += 16) {
            out.push_back({ram16(e), ram16(e + 2), ram16(e + 4), ram16(e + 6), ram16(e + 12)});
        }
        return out;
    }
    // Staged entries are 14 bytes apart, not 16, though the size word is still at +12. Walking
    // them with the main list's stride would misread each entry after the first.
    std::vector<Sprite> staged_d4() const {
        std::vector<Sprite> out;
        for (uint32_t e = game::staged_list_d4; e < ram32(game::ram_staged_ptr_d4); e += 14) {
            out.push_back({ram16(e), ram16(e + 2), ram16(e + 4), ram16(e + 6), ram16(e + 12)});
        }
        return out;
    }
};

TEST_F(HudSprites, CreditLineLayouts) {
    set16(game::ram_cycle_label, 0x0777);
    set16(game::ram_cycle_digits, 0x0002);
    set16(game::ram_credits, 3);
    ASSERT_TRUE(run_routine(&game::credit_label_draw));
    ASSERT_TRUE(run_routine(&game::credit_count_draw));
    std::vector<Sprite> s = main_list();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(ram16(game::ram_credit_label_shown), 1);
    EXPECT_EQ(s[0].x, 0x01C0);
    EXPECT_EQ(s[0].y, 0x1200);
    EXPECT_EQ(s[0].code, 0x0777);
    EXPECT_EQ(s[0].size, 0x0105);
    EXPECT_EQ(s[1].y, 0x2600);
    // Three credits plus the base 0x0464 plus the digit cycle of 2 give code 0x0469.
    EXPECT_EQ(s[1].code, 3 + 0x0464 + 2);
    EXPECT_EQ(s[1].attr, 0x0930);

    // The other layout, in a game and in game mode 8.
    set32(game::ram_sprite_write_ptr, kList);
    // The prompt test below uses this same setting for its two-credit price. Here, along with an
    // active game in mode 8, the credit line grows from two entries to four.
    set8(game::ram_settings_a_low, 0x01);
    set16(game::ram_game_active, 1);
    set16(game::ram_game_mode, 8);
    ASSERT_TRUE(run_routine(&game::credit_label_draw));
    ASSERT_TRUE(run_routine(&game::credit_count_draw));
    s = main_list();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].x, 0x0600);
    EXPECT_EQ(s[0].y, 0x0E00);
    EXPECT_EQ(s[1].y, 0x2200);
    EXPECT_EQ(s[2].y, 0x2600);
    EXPECT_EQ(s[2].code, 0x00C7);
    EXPECT_EQ(s[3].y, 0x2A00);
    // This is 0x0467, two lower than the 0x0469 of the first layout, although the credits and the
    // cycle word have not changed.
    EXPECT_EQ(s[3].code, 0x0465 + 2);
    EXPECT_EQ(s[3].x, 0x0600);
}

TEST_F(HudSprites, CreditPromptNeedsTheStartPrice) {
    struct Case {
        uint16_t credits;
        bool two_credit_setting;
        bool five;
    };
    // The start price is one credit, or two with the setting. One credit is therefore enough in
    // the second case and one short in the third.
    const Case cases[] = {{0, false, false}, {1, false, true}, {1, true, false}, {2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.credits << " credits, setting " << c.two_credit_setting);
        fresh_machine();
        set16(game::ram_credits, c.credits);
        set16(game::ram_cycle_prompt, 0x0321);
        set16(game::ram_hud_x, 0x0100);
        if (c.two_credit_setting) set8(game::ram_settings_a_low, 0x01);
        // D2 and D4 hold junk upper halves and low words with the top bit set. A reload as a
        // sign-extended word (0xF000 to 0xFFFFF000) can then be told from a register left alone.
        m68k_regs.d[2] = 0x1234F000;
        m68k_regs.d[4] = 0x56788001;
        m68k_regs.d[5] = 0x00000800;
        m68k_regs.d[0] = 0xD0D0D0D0;
        ASSERT_TRUE(run_routine(&game::credit_prompt_draw));
        std::vector<Sprite> s = main_list();
        // With the price met, five small entries share the fixed code 0x043B. Short of it, a
        // single 0x0105 entry takes its code from the prompt cycle word.
        ASSERT_EQ(s.size(), c.five ? 5u : 1u);
        for (size_t i = 0; i < s.size(); ++i) {
            // The HUD offset is subtracted: -0x40 - 0x100 is -0x140, which is 0xFEC0 as a 16-bit
            // word.
            EXPECT_EQ(s[i].x, static_cast<uint16_t>(-0x40 - 0x100));
            // The five entries run 0xF800, 0xFC00, 0x0000, 0x0400, 0x0800. The sum passes 16 bits
            // at the third, and the cast makes the expected value wrap as the list word does.
            EXPECT_EQ(s[i].y, static_cast<uint16_t>(0xF800 + 0x400 * i));
            EXPECT_EQ(s[i].code, c.five ? 0x043B : 0x0321);
            EXPECT_EQ(s[i].size, c.five ? 0x0101 : 0x0105);
        }
        EXPECT_EQ(m68k_regs.d[2], 0xFFFFF000u) << "reloaded sign-extended";
        EXPECT_EQ(m68k_regs.d[4], 0xFFFF8001u);
        EXPECT_EQ(m68k_regs.d[0], 0xD0D0D0D0u);
    }
}

TEST_F(HudSprites, StartAndJoinPromptsSlideWithTheGauge) {
    set16(game::ram_gauge_slide, 0x0400);
    set16(game::ram_cycle_join, 0x0ABC);
    m68k_regs.d[2] = 0x2000;
    // A distinct upper half lets the check below show that the whole register survives, not just
    // the low word.
    m68k_regs.d[3] = 0x77771234;
    // The start prompt takes its code from D4, while the join prompt takes its own from the join
    // cycle word.
    m68k_regs.d[4] = 0x0999;
    ASSERT_TRUE(run_routine(&game::start_prompt_draw));
    EXPECT_EQ(m68k_regs.d[3], 0x77771234u) << "D3.w restored";
    m68k_regs.d[2] = 0x3000;
    ASSERT_TRUE(run_routine(&game::join_prompt_draw));
    std::vector<Sprite> s = main_list();
    ASSERT_EQ(s.size(), 2u);
    // The gauge slide is subtracted from x for both prompts: 0x48C0 - 0x400 = 0x44C0. On y the
    // start prompt lands 0x0C00 less than the D2 it was given (0x1400), but the join prompt stays
    // exactly at D2.
    EXPECT_EQ(s[0].x, 0x48C0 - 0x400);
    EXPECT_EQ(s[0].y, 0x2000 - 0x0C00);
    EXPECT_EQ(s[0].attr, 0x0130);
    EXPECT_EQ(s[0].code, 0x0999);
    EXPECT_EQ(s[0].size, 0x0106);
    EXPECT_EQ(s[1].x, 0x48C0 - 0x400);
    EXPECT_EQ(s[1].y, 0x3000);
    EXPECT_EQ(s[1].code, 0x0ABC);
    EXPECT_EQ(s[1].size, 0x0105);
}

TEST_F(HudSprites, JoinBlockTestChecksEveryBlocker) {
    const uint32_t blockers[] = {game::ram_exit_flags, game::ram_game_over, game::ram_set_piece, game::ram_text_panel,
                                 game::ram_game_flags};
    for (uint32_t word : blockers) {
        SCOPED_TRACE(testing::Message() << std::hex << word);
        fresh_machine();
        // The flags word needs its own value because bit 0, which blocks in the other words, does
        // not block here: the 0xFCFF below has it set and still passes. 0x0200 is one of the two
        // bits that 0xFCFF leaves out.
        set16(word, word == game::ram_game_flags ? 0x0200 : 0x0001);
        m68k_regs.d[0] = 0x12345678;
        ASSERT_TRUE(run_routine(&game::join_block_test));
        // Blocked sets the whole longword, upper half cleared. The unblocked result below clears
        // just the low word and keeps 0x1234 above it, so the low word is the part to test.
        EXPECT_EQ(m68k_regs.d[0], 0x0000FFFFu);
        expect_flags(X | N | C);
    }
    fresh_machine();
    set16(game::ram_game_flags, 0xFCFF);  // every other bit of the flags word
    m68k_regs.d[0] = 0x12345678;
    // Presetting these flags shows that the unblocked path clears N, V and C and raises Z, while X
    // stays set.
    set_ccr(X | N | V | C);
    ASSERT_TRUE(run_routine(&game::join_block_test));
    EXPECT_EQ(m68k_regs.d[0], 0x12340000u);
    expect_flags(X | Z);
}

TEST_F(HudSprites, CreditChangeRestartsTheScreenStepOnce) {
    constexpr uint32_t task = 0x100EC2;
    set16(game::ram_credits, 2);
    set16(game::ram_credits_prev, 1);
    // The fill makes both kinds of field visible: cleared words turn to 0, and a word the routine
    // must not touch, such as +4, still reads 0x3333.
    set_fill(task, task + 64, 0x33);
    m68k_regs.a[5] = task;
    ASSERT_TRUE(run_routine(&game::credit_change_reset));
    EXPECT_EQ(ram16(game::ram_credits_prev), 2);
    // D0 ends up holding the two values found in the task block: its high word 0x0100 matches +34
    // and +38, its low word 0x055E matches +26 and +32.
    EXPECT_EQ(m68k_regs.d[0], 0x0100055Eu);
    EXPECT_EQ(m68k_regs.a[1], game::ram_credits);
    EXPECT_EQ(ram16(task + 2), 0);
    EXPECT_EQ(ram16(task + 10), 0);
    EXPECT_EQ(ram16(task + 34), 0x0100);
    EXPECT_EQ(ram16(task + 38), 0x0100);
    EXPECT_EQ(ram16(task + 26), 0x055E);
    EXPECT_EQ(ram16(task + 32), 0x055E);
    EXPECT_EQ(ram16(task + 4), 0x3333);
    set_fill(task, task + 64, 0x44);
    // Created after the refill, so it covers the second run. That run finds the credits equal to
    // the previous count stored by the first, and must leave the block alone.
    fixture::BusRecorder rec;
    m68k_regs.a[5] = task;
    ASSERT_TRUE(run_routine(&game::credit_change_reset));
    EXPECT_TRUE(writes_outside_stack(rec).empty()) << "unchanged credits: nothing written";
    EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, 2u);
}

class PlayerShadows : public HudSprites {
protected:
    void SetUp() override {
        HudSprites::SetUp();
        // The count has to restart for each case: both hook cases in the table below expect
        // exactly one call, and a running total would reach 2.
        hook_calls = 0;
        hook_carry = false;
        rom_word(0x053018, 0x4E75);  // the zoomed appender's multiplier slot for one tile: a return
        set16(game::ram_frame_parity, 1);
        // Stage 3 selects the fourth longword of the hook table, which is why the hook test writes
        // at offset 4 * 3.
        set16(game::ram_stage_id, 3);
        fixture::PartBuilder(m, game::ram_player1)
            .word_at(0, 0x8000)
            .pos(0x3000, 0x5000)
            .word_at(10, 0x0012)
            .word_at(12, 0x4321)
            .word_at(14, 0x0101);
        stand_in(kHook, [this] {
            ++hook_calls;
            // Carry is the hook's answer: clear lets the shadow be drawn, set refuses it. A 68000
            // return leaves the condition codes alone, so the caller can read the answer after it.
            if (hook_carry) m68k_regs.c = 1;
            else m68k_regs.c = 0;
            k68::rts();
        });
    }
    int hook_calls = 0;
    bool hook_carry = false;
};

TEST_F(PlayerShadows, HalfSizeShadowThenTheRecordIsRestored) {
    ASSERT_TRUE(run_routine(&game::player_shadows_draw));
    std::vector<Sprite> s = main_list();
    ASSERT_EQ(s.size(), 1u) << "player 2 is not present";
    // The record's own attribute 0x0012 gives way to 0x3C30 for the draw, while the code is used
    // unchanged. The checks on +2, +4 and +10 below show that the borrowed fields are put back.
    EXPECT_EQ(s[0].attr, 0x3C30);
    EXPECT_EQ(s[0].code, 0x4321);
    // Full size is 0x0100, so 0x0080 on both axes is half.
    EXPECT_EQ(ram32(kList + 8), 0x00800080u);
    EXPECT_EQ(ram16(game::ram_player1 + 2), 0x3000);
    EXPECT_EQ(ram16(game::ram_player1 + 4), 0x5000);
    EXPECT_EQ(ram16(game::ram_player1 + 10), 0x0012);
    EXPECT_EQ(m68k_call_stack.shadow_depth, 0);

    // The second form moves by the offset parameter: d = (0x90 - 0x80) * 8.
    fresh_machine();
    fixture::PartBuilder(m, game::ram_player1).word_at(0, 0x8000).pos(0x3000, 0x5000).word_at(14, 0x0101);
    set16(game::ram_exit_flags, 0x8000);
    set16(game::ram_exit_zoom, 0x0090);
    fixture::PartBuilder(m, game::ram_player2).word_at(0, 0x0100).pos(0x1000, 0x1000).word_at(14, 0x0101);
    ASSERT_TRUE(run_routine(&game::player_shadows_draw));
    s = main_list();
    ASSERT_EQ(s.size(), 2u) << "player 2 by its second presence bit";
    EXPECT_EQ(s[0].attr, 0x3C20);
    // The entry is placed from the moved position: compare the two forms'
    // moves against a plain shadow of the same ship.
    uint16_t second_a = s[0].x, second_b = s[0].y;
    fresh_machine();
    fixture::PartBuilder(m, game::ram_player1).word_at(0, 0x8000).pos(0x3000, 0x5000).word_at(14, 0x0101);
    ASSERT_TRUE(run_routine(&game::player_shadows_draw));
    s = main_list();
    ASSERT_EQ(s.size(), 1u);
    // With d = 0x80 the gap on A is 0x800 - 0x100 = 0x700. On B it is -0x400 + 0x80 = -0x380, or
    // 0xFC80 as a word, so that expected value needs the cast to match an unsigned difference.
    EXPECT_EQ(static_cast<uint16_t>(second_a - s[0].x), 0x0800 - 0x100) << "A: +0x800 less, then -2d";
    EXPECT_EQ(static_cast<uint16_t>(second_b - s[0].y), static_cast<uint16_t>(-0x400 + 0x80)) << "B: 0x400 less, +d";
}

TEST_F(PlayerShadows, NoShadowWhenTheFrameOrStageSaysNo) {
    struct Case {
        const char* name;
        uint16_t parity, mode, flags;
        uint32_t hook;
        bool carry;
        size_t sprites;
        int hook_calls;
    };
    // The hook entry can be 0, which draws without a call; 0xFFFFFFFF, which draws nothing and
    // calls nothing; or an address, which is called and decides by carry.
    const Case cases[] = {
        {"drawn", 1, 0, 0, 0, false, 1, 0},           {"off frame", 0, 0, 0, 0, false, 0, 0},
        {"select screen", 1, 11, 0, 0, false, 0, 0},  {"stage clear", 1, 0, 0x0100, 0, false, 0, 0},
        {"paused", 1, 0, 0x0400, 0, false, 0, 0},     {"no shadows on the stage", 1, 0, 0, 0xFFFFFFFF, false, 0, 0},
        {"hook allows", 1, 0, 0, kHook, false, 1, 1}, {"hook refuses", 1, 0, 0, kHook, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_machine();
        set16(game::ram_frame_parity, c.parity);
        set16(game::ram_game_mode, c.mode);
        set16(game::ram_game_flags, c.flags);
        rom_long(game::rom_player_shadow_hooks + 4 * 3, c.hook);
        hook_carry = c.carry;
        ASSERT_TRUE(run_routine(&game::player_shadows_draw));
        EXPECT_EQ(main_list().size(), c.sprites);
        EXPECT_EQ(hook_calls, c.hook_calls);
        // The position must read the same whether the shadow was drawn and the record restored, or
        // the routine left early.
        EXPECT_EQ(ram16(game::ram_player1 + 2), 0x3000);
        EXPECT_EQ(m68k_call_stack.shadow_depth, 0);
    }
}

TEST_F(HudSprites, CountdownZoomGrowsToFullSize) {
    constexpr uint32_t task = 0x100EC2;
    // The three starts cover a plain step, the step that lands exactly on full size, and full size
    // itself, which must not grow further.
    for (uint16_t zoom : {0x0000, 0x00F0, 0x0100}) {
        SCOPED_TRACE(zoom);
        fresh_machine();
        set16(task + 6, zoom);
        m68k_regs.a[5] = task;
        m68k_regs.d[5] = 0xABCD0008;
        ASSERT_TRUE(run_routine(&game::countdown_digit_draw));
        EXPECT_EQ(ram16(task + 6), zoom == 0x0100 ? 0x0100 : zoom + 0x10);
        EXPECT_EQ(ram16(kList + 12), 0x0202) << "the size word";
        // The low word of D5 is subtracted from the base code: 0x02A5 - 8 = 0x029D. The junk in
        // its upper half must not matter.
        EXPECT_EQ(ram16(kList + 6), 0x02A5 - 8);
        // The entry uses the zoom from before the step, on both axes. Starting at 0x00F0 it holds
        // 0x00F000F0 although the task already says 0x0100.
        EXPECT_EQ(ram32(kList + 8), static_cast<uint32_t>(zoom) << 16 | zoom);
        ASSERT_TRUE(run_routine(&game::countdown_caption_draw));
        EXPECT_EQ(ram16(kList + 16 + 6), 0x0240);
        EXPECT_EQ(ram16(kList + 16 + 12), 0x050D);
        // After the caption, D6 holds the stepped zoom in both halves. Multiplying by 0x10001
        // builds that pair, for example 0x0100 to 0x01000100.
        EXPECT_EQ(m68k_regs.d[6], static_cast<uint32_t>(ram16(task + 6)) * 0x10001u);
    }
    // The last pass of the loop left a digit and a caption in the list. Rewinding the pointer lets
    // the size check count this routine's entry alone.
    set32(game::ram_sprite_write_ptr, kList);
    ASSERT_TRUE(run_routine(&game::m68k_050E80));
    std::vector<Sprite> s = main_list();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].x, 0x2E00);
    EXPECT_EQ(s[0].y, 0x1A00);
    EXPECT_EQ(s[0].code, 0);
}

TEST_F(HudSprites, HitBoxCornersGoToTheStagedList) {
    constexpr uint32_t obj = 0x104400;
    // The four extents differ so that an edge computed from the wrong word shows up as a wrong
    // coordinate.
    fixture::PartBuilder(m, obj)
        .pos(0x2000, 0x3000)
        .word_at(16, 0x0100)
        .word_at(18, 0x0200)
        .word_at(20, 0x0300)
        .word_at(22, 0x0400);
    fill_registers();
    m68k_regs.a[6] = obj;
    Regs before = snapshot();
    ASSERT_TRUE(run_routine(&game::hitbox_corners_draw));
    // No exceptions are named, so every register the snapshot covers must come back unchanged.
    expect_kept(before);
    std::vector<Sprite> s = staged_d4();
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].code, 0x54);
    // The upper x edge is 0x2000 + 0x100 = 0x2100, and the sprite is placed 0x400 before it, at
    // 0x1D00.
    EXPECT_EQ(s[0].x, 0x2000 + 0x100 - 0x400);
    EXPECT_EQ(s[0].y, 0x3000 - 0x400);
    EXPECT_EQ(s[1].code, 0x55);
    EXPECT_EQ(s[1].x, s[0].x);
    EXPECT_EQ(s[1].y, 0x3000 + 0x300 - 0x200);
    EXPECT_EQ(s[2].code, 0x56);
    // The lower x edge gets a shift of just 0x200: 0x2000 - 0x200 - 0x200 = 0x1C00. On y it is the
    // upper edge that is shifted, to 0x3100, while the lower one stays at 0x2C00.
    EXPECT_EQ(s[2].x, 0x2000 - 0x200 - 0x200);
    EXPECT_EQ(s[2].y, 0x3000 - 0x400);
    EXPECT_EQ(s[3].code, 0x57);
    EXPECT_EQ(s[3].y, 0x3000 + 0x300 - 0x200);
    EXPECT_EQ(s[3].attr, 0x0130);
}

TEST_F(HudSprites, ShipMarkersComeFromTheShipsRecord) {
    constexpr uint32_t ship_routine = 0x035000;
    // The word at +28 of the player's record selects the routine: the value 2 leads to the table
    // entry at offset 4.
    fixture::PartBuilder(m, game::ram_player2).word_at(28, 2);
    rom_jmp(game::rom_ship_marker_routines + 4, ship_routine);
    bool negative = false;
    stand_in(ship_routine, [&negative] {
        // The ship routine hands back the marker data in A3 and, by the sign of D7's low word,
        // whether there is anything to draw. A2 is spoiled on purpose: the caller must restore
        // both address registers.
        m68k_regs.a[3] = kMarkers;
        m68k_regs.a[2] = 0x22222222;
        m68k_regs.d[7] = negative ? 0xFFFF : 0;
        k68::rts();
    });
    // The four position pairs start at +8 from A3 and lie 8 bytes apart; the zero words fill the
    // gaps between them.
    set_words(kMarkers + 8, {0x1000, 0x1100, 0, 0, 0x2000, 0x2100, 0, 0, 0x3000, 0x3100, 0, 0, 0x4000, 0x4100});
    set16(game::ram_frame_counter, 0x0006);
    m68k_regs.a[2] = 0xA2;
    m68k_regs.a[3] = 0xA3;
    m68k_regs.a[6] = game::ram_player2;
    ASSERT_TRUE(run_routine(&game::m68k_050CDA));
    std::vector<Sprite> s = main_list();
    ASSERT_EQ(s.size(), 4u);
    // The markers are appended from the last pair to the first.
    const uint16_t xs[] = {0x4000, 0x3000, 0x2000, 0x1000};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s[i].x, xs[i] - 0x200);
        EXPECT_EQ(s[i].y, xs[i] + 0x100 - 0x200);
        // The frame count of 6 gives an animation offset of 3, so the code is 0x5AED.
        EXPECT_EQ(s[i].code, 0x5AEA + 3);
        EXPECT_EQ(s[i].attr, 0x1430);
    }
    EXPECT_EQ(m68k_regs.a[2], 0xA2u);
    EXPECT_EQ(m68k_regs.a[3], 0xA3u);

    negative = true;
    set32(game::ram_sprite_write_ptr, kList);
    ASSERT_TRUE(run_routine(&game::m68k_050CDA));
    EXPECT_TRUE(main_list().empty()) << "D7 negative: nothing to draw";
    EXPECT_EQ(m68k_regs.a[3], 0xA3u);
    set16(game::ram_frame_parity, 1);
    // D7 is made non-negative again so that the parity alone stops the drawing. The list needs no
    // rewind because the run before added nothing.
    negative = false;
    ASSERT_TRUE(run_routine(&game::m68k_050CDA));
    EXPECT_TRUE(main_list().empty()) << "only on frames with parity 0";
}

}  // namespace
