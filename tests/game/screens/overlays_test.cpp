// The in-game overlays: the zoom panel closing and opening in each game
// mode, the markers' moves, frees and staged entries, the full-screen cover
// and the stage introduction typed out, erased and cancelled.
#include <gtest/gtest.h>

#include <vector>

#include "game/library/records.h"
#include "game/screens/ending.routines.h"
#include "game/screens/ending_records.h"
#include "game/screens/overlays.routines.h"
#include "synthetic/ending_tables.h"
#include "tests/support/fixture.h"
#include "tests/support/records.h"

namespace {

using namespace game;

constexpr uint32_t kList = 0x404100;
constexpr uint32_t kPanel = ram_sprite_block;

using Sprite = fixture::ListedSprite;

// Shared by the overlay tests through the aliases below. SetUp writes the ending tables into the
// ROM image and points the sprite write pointer at kList, so whatever a routine appends can be
// read back from a known start.
class OverlayTest : public fixture::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        synthetic::write_ending(rom_image());
        set32(ram_sprite_write_ptr, kList);
    }
    std::vector<Sprite> sprites() { return fixture::listed_sprites(m, kList); }
    // Resets the write pointer before the call, so that sprites() returns the sprites of one frame
    // and not a growing list. ASSERT_TRUE returns from this helper alone: after a failed run the
    // test body still goes on.
    void frame(GameRoutine r) {
        set32(ram_sprite_write_ptr, kList);
        ASSERT_TRUE(run_routine(r));
    }
    // Reads both zoom words of the 16-byte entry k at once, axis A in the high half and axis B in
    // the low half: 0x01000100 is 1:1 on both axes.
    uint32_t zoom_of(uint32_t k) { return ram32(kPanel + 16 * k + overlay::zoom::zoom_a); }
};

// ---- Zoom panel --------------------------------------------------------------

using ZoomPanel = OverlayTest;

// The first call lays out the 20 entries and appends no sprite. Mode 4 starts every entry with
// axis B already at 0x0100, while mode 2 starts one axis at 0 and the other at 1, swapped between
// even and odd entries.
TEST_F(ZoomPanel, BuildsTheCheckerboardWithoutDrawing) {
    for (uint16_t mode : {2, 4}) {
        fresh_machine();
        set16(ram_game_mode, mode);
        set16(kPanel, overlay::zoom::start);
        frame(&game::zoom_panel_update);
        EXPECT_TRUE(sprites().empty());
        for (uint32_t k = 0; k < 20; ++k) {
            const uint32_t e = kPanel + 16 * k;
            const bool even = k % 2 == 0;
            EXPECT_EQ(ram16(e), 0x8100) << k;
            // The sum wraps in 16 bits, hence the casts: column 4 gives 0xF600 + 0x5000 = 0x4600
            // and row 3 gives 0xF600 + 0x3C00 = 0x3200, the position of the last sprite.
            EXPECT_EQ(ram16(e + 2), static_cast<uint16_t>(0xF600 + 0x1400 * (k % 5))) << k;
            EXPECT_EQ(ram16(e + 4), static_cast<uint16_t>(0xF600 + 0x1400 * (k / 5))) << k;
            EXPECT_EQ(ram16(e + 10), even ? 0xAF1E : 0xAF37) << k;
            EXPECT_EQ(ram16(e + 12), even ? 1 : 0) << k;
            EXPECT_EQ(zoom_of(k), mode == 4 ? 0x00000100u : even ? 0x00010000u : 0x00000001u) << k;
        }
    }
}

// The panel closes to 1:1 on every entry, exactly: the second axis starts
// at 1 and its 0x20 steps stop at 0x0100, so entry 0 is seen closed and the
// game is marked active (except on the select screen).
TEST_F(ZoomPanel, ClosesExactlyToOneToOneAndMarksTheGameActive) {
    // The frames are counted after the building call. In mode 2 the first axis takes 16 steps of
    // 0x10 from 0 to 0x0100 and the second 8 steps of 0x20 from 1, the last one cut from 0x0101 to
    // 0x0100, so 24. In mode 4 axis B is closed from the start and axis A's 16 steps are all.
    struct Case {
        uint16_t mode;
        int frames;
        uint16_t active;
    };
    for (Case c : {Case{2, 24, 1}, Case{4, 16, 1}, Case{11, 24, 0}}) {
        fresh_machine();
        set16(ram_game_mode, c.mode);
        set16(kPanel, overlay::zoom::start);
        frame(&game::zoom_panel_update);
        int frames = 0;
        // The limit of 100 turns a panel that never closes into a wrong count instead of a hang.
        // The game must still be inactive after the very frame that reaches 1:1.
        while (zoom_of(0) != 0x01000100u && frames < 100) {
            frame(&game::zoom_panel_update);
            ++frames;
            ASSERT_EQ(sprites().size(), 20u);
            EXPECT_EQ(ram16(ram_game_active), 0);
        }
        EXPECT_EQ(frames, c.frames) << "mode " << c.mode;
        // The loop watched entry 0 alone. In mode 2 the odd entries step their axes in the other
        // order, so this shows that both kinds arrive on the same frame.
        for (uint32_t k = 0; k < 20; ++k) EXPECT_EQ(zoom_of(k), 0x01000100u) << k;
        // One more call finds entry 0 closed and sets the flag. The zoom no longer changes, and
        // the 20 sprites are still drawn.
        frame(&game::zoom_panel_update);
        EXPECT_EQ(ram16(ram_game_active), c.active) << "mode " << c.mode;
        EXPECT_EQ(zoom_of(0), 0x01000100u);
        const std::vector<Sprite> s = sprites();
        ASSERT_EQ(s.size(), 20u);
        EXPECT_EQ(s[0], (Sprite{0xF600, 0xF600, 0x0F30, 0xAF1E, 0x100, 0x100, 0x0505}));
        EXPECT_EQ(s[19], (Sprite{0x4600, 0x3200, 0x0F30, 0xAF37, 0x100, 0x100, 0x0505}));
    }
}

TEST_F(ZoomPanel, ClosingStepsOneAxisThenTheOther) {
    set16(ram_game_mode, 2);
    set16(kPanel, overlay::zoom::start);
    frame(&game::zoom_panel_update);
    // Sixteen frames finish the first axis, 16 * 0x10 = 0x0100, while the other still holds its
    // starting 1. The frame after that takes the first 0x20 step, from 1 to 0x21.
    for (int i = 0; i < 16; ++i) frame(&game::zoom_panel_update);
    EXPECT_EQ(zoom_of(0), 0x00010100u);  // style 1: axis B first
    EXPECT_EQ(zoom_of(1), 0x01000001u);  // style 0: axis A first
    frame(&game::zoom_panel_update);
    EXPECT_EQ(zoom_of(0), 0x00210100u);
    EXPECT_EQ(zoom_of(1), 0x01000021u);
}

TEST_F(ZoomPanel, OpensAndSwitchesOff) {
    // In mode 2, axis A of entry 0 takes 32 steps of 8 from 0x0100 to 0 and one more to 1, then
    // axis B takes 8 steps of 0x20: 33 + 8 = 41. Mode 10 brings axis B to 0 in 16 frames and
    // leaves axis A at 0x0100. The word at 0x10449A is set for mode 2 with stage id 4; neither
    // that mode nor that stage id is enough alone.
    struct Case {
        uint16_t mode, stage_id;
        int frames;
        uint32_t half_way;  // entry 0 after 33 frames (16 in mode 10)
        uint16_t edges_during;
    };
    for (Case c : {Case{2, 0, 41, 0x00010100, 0}, Case{2, 4, 41, 0x00010100, 0x0080}, Case{10, 4, 16, 0x01000000, 0}}) {
        fresh_machine();
        set16(ram_game_mode, c.mode);
        set16(ram_stage_id, c.stage_id);
        set16(kPanel, overlay::zoom::start);
        frame(&game::zoom_panel_update);
        // Thirty frames are more than the 24 that closing takes in mode 2. The frame counts below
        // hold only when opening begins from a closed panel.
        for (int i = 0; i < 30; ++i) frame(&game::zoom_panel_update);
        ASSERT_EQ(zoom_of(0), 0x01000100u);
        // Entry 0's word alone carries the request; the other 19 entries open along with it and
        // are cleared with it.
        set16(kPanel, 0x8300);  // opening requested
        int frames = 0;
        while (ram16(kPanel) != 0 && frames < 200) {
            frame(&game::zoom_panel_update);
            ++frames;
            // The word is tested again after the call because the last frame clears it and draws
            // nothing, so the checks inside would fail on that frame.
            if (ram16(kPanel) != 0) {
                EXPECT_EQ(sprites().size(), 20u);
                EXPECT_EQ(ram16(0x10449A), c.edges_during);
            }
            if (frames == (c.mode == 10 ? 16 : 33)) {
                EXPECT_EQ(zoom_of(0), c.half_way) << "mode " << c.mode;
            }
        }
        // The steps, then one frame that finds entry 0 open and switches off.
        EXPECT_EQ(frames, c.frames + 1) << "mode " << c.mode;
        EXPECT_TRUE(sprites().empty());
        for (uint32_t k = 0; k < 20; ++k) EXPECT_EQ(ram16(kPanel + 16 * k), 0) << k;
        EXPECT_EQ(ram16(0x10449A), 0);
        // A further call must leave the cleared panel off and the list empty.
        frame(&game::zoom_panel_update);
        EXPECT_TRUE(sprites().empty());
    }
}

// Two entries set by hand show how the first axis ends. Entry 0 has axis A at 8: a step of 8 gives
// exactly 0, and 1 follows a frame later. Entry 1 has axis B at 7: the step would pass zero, so it
// lands on 1 at once, and axis A begins its 0x20 steps on the next frame, 0x0100 to 0x00E0.
TEST_F(ZoomPanel, OpeningFromEightGoesToZeroThenOne) {
    set16(ram_game_mode, 2);
    set16(kPanel, 0x8300);
    set16(kPanel + 12, 1);
    set32(kPanel + 6, 0x00080100);
    set16(kPanel + 16 + 12, 0);
    set32(kPanel + 16 + 6, 0x01000007);
    frame(&game::zoom_panel_update);
    EXPECT_EQ(zoom_of(0), 0x00000100u);
    EXPECT_EQ(zoom_of(1), 0x01000001u);
    frame(&game::zoom_panel_update);
    EXPECT_EQ(zoom_of(0), 0x00010100u);
    EXPECT_EQ(zoom_of(1), 0x00E00001u);
}

// A6 must survive both paths: the call that finds the panel off and the call that builds it.
TEST_F(ZoomPanel, KeepsA6AndDoesNothingWhileOff) {
    m68k_regs.a[6] = 0x10ABCD;
    frame(&game::zoom_panel_update);
    EXPECT_EQ(m68k_regs.a[6], 0x10ABCDu);
    EXPECT_TRUE(sprites().empty());
    set16(kPanel, overlay::zoom::start);
    frame(&game::zoom_panel_update);
    EXPECT_EQ(m68k_regs.a[6], 0x10ABCDu);
}

// ---- Markers -----------------------------------------------------------------

using Markers = OverlayTest;

// A slot is one long, the object's word at +2 in the high half and the word at +4 in the low half.
// The table has 40 slots, so the long at +160 must still be 0 after the 41st call.
TEST_F(Markers, AddFillsTheFirstFreeSlotAndIgnoresTheFortyFirst) {
    const uint32_t obj = 0x104000;
    for (uint32_t i = 0; i < 41; ++i) {
        set16(obj + 2, static_cast<uint16_t>(0x1000 + i));
        set16(obj + 4, static_cast<uint16_t>(0x2000 + i));
        m68k_regs.a[6] = obj;
        ASSERT_TRUE(run_routine(&game::marker_add));
    }
    for (uint32_t i = 0; i < 40; ++i) EXPECT_EQ(ram32(ram_intro_markers + 4 * i), (0x1000u + i) << 16 | (0x2000 + i));
    EXPECT_EQ(ram32(ram_intro_markers + 160), 0u);
    // Clearing the high word is enough to free slot 7, whose low word still holds 0x2007. A6 is
    // not loaded again, so the call below relies on it still pointing at obj.
    set16(ram_intro_markers + 4 * 7, 0);
    set16(obj + 2, 0x1234);
    set16(obj + 4, 0x5678);
    ASSERT_TRUE(run_routine(&game::marker_add));
    EXPECT_EQ(ram32(ram_intro_markers + 4 * 7), 0x12345678u);
}

// Each call takes 0x0500 from axis A and ram_pan_step from axis B of a used slot: (0x3000, 0x0800)
// becomes (0x2B00, 0x07F0). Slot 3 goes below zero, from 0x0100 to 0xFC00, and stays in use, since
// a slot counts as free when its axis A is 0.
TEST_F(Markers, MoveEveryFrameAndAreDrawnAndFreedOnParityFrames) {
    constexpr uint32_t kStaged = 0x40A100;
    set16(ram_pan_step, 0x0010);
    set32(ram_intro_markers + 0, 0x30000800);
    set32(ram_intro_markers + 8, 0x00000900);   // free: axis A 0
    set32(ram_intro_markers + 12, 0x01000A00);  // reaches -0x0C00 on this parity frame
    set32(ram_staged_ptr_d0, kStaged);
    set16(ram_frame_parity, 0);
    ASSERT_TRUE(run_routine(&game::markers_update));
    EXPECT_EQ(ram32(ram_intro_markers), 0x2B0007F0u);
    EXPECT_EQ(ram32(ram_intro_markers + 12), 0xFC0009F0u);
    EXPECT_EQ(ram32(ram_intro_markers + 8), 0x00000900u);
    // With parity 0 the markers move but nothing is staged, so the staged pointer stays where it
    // was.
    EXPECT_EQ(ram32(ram_staged_ptr_d0), kStaged);
    EXPECT_EQ(ram32(kStaged + 4), 0u);

    // With parity 1 the markers move again and are then staged. The drawn position is the slot's
    // less 0x0600 on axis A and 0x0200 on axis B. An entry is seven words, so the pointer goes up
    // by 14.
    set16(ram_frame_parity, 1);
    ASSERT_TRUE(run_routine(&game::markers_update));
    // Slot 0: (0x2600, 0x07E0) drawn at (0x2000, 0x05E0); slot 3: 0xF700 -
    // 0x600 = 0xF100 <= -0x0C00, freed.
    EXPECT_EQ(ram32(ram_staged_ptr_d0), kStaged + 14);
    const std::vector<uint16_t> entry = {ram16(kStaged),     ram16(kStaged + 2), ram16(kStaged + 4),
                                         ram16(kStaged + 6), ram16(kStaged + 8), ram16(kStaged + 10),
                                         ram16(kStaged + 12)};
    EXPECT_EQ(entry, (std::vector<uint16_t>{0x2000, 0x05E0, 0x1630, 0x9729, 0x0100, 0x0100, 0x0301}));
    EXPECT_EQ(ram32(kStaged + 14 + 4), 0u);
    // Freeing clears axis A alone; axis B keeps the value it was moved to on this frame, 0x09F0 -
    // 0x0010.
    EXPECT_EQ(ram16(ram_intro_markers + 12), 0);
    EXPECT_EQ(ram16(ram_intro_markers + 14), 0x09E0);
}

// ---- Cover and stage introduction ------------------------------------------

using StageText = OverlayTest;

// The cover of the panel routine and the uncalled grid routine, which also
// keeps every register.
TEST_F(StageText, CoverIsTwentyByFifteenSprites) {
    // Both routines must give the same list, row by row with 0x0400 between neighbours: sprite 299
    // is column 19 of row 14, so 19 * 0x0400 = 0x4C00 and 14 * 0x0400 = 0x3800.
    for (GameRoutine r : {&game::stage_text_panel, &game::full_screen_sprite_grid}) {
        fresh_machine();
        set16(ram_panel_flags, 1);
        fixture::fill_registers();
        const fixture::Regs before = fixture::snapshot();
        frame(r);
        if (r == &game::full_screen_sprite_grid) fixture::expect_kept(before);
        const std::vector<Sprite> s = sprites();
        ASSERT_EQ(s.size(), 300u);
        EXPECT_EQ(s[0], (Sprite{0, 0, 0x0120, 4, 0x100, 0x100, 0x0101}));
        EXPECT_EQ(s[1].a, 0x0400);
        EXPECT_EQ(s[19], (Sprite{0x4C00, 0, 0x0120, 4, 0x100, 0x100, 0x0101}));
        EXPECT_EQ(s[20], (Sprite{0, 0x0400, 0x0120, 4, 0x100, 0x100, 0x0101}));
        EXPECT_EQ(s[299], (Sprite{0x4C00, 0x3800, 0x0120, 4, 0x100, 0x100, 0x0101}));
    }
}

// Prepares the introduction of stage number 1 with stage id 2. The id picks two text lines and the
// number picks five, so with the title eight lines are on the screen.
class StageIntro : public OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        set32(0x1025A8, 0x10F000);  // the stage order pointer
        set16(0x10F000, 2);         // stage id
        set16(ram_stage_number, 1);
        set16(ram_text_panel, 1);
        set32(ram_intro_timer, 0);
        // Short lines of their own, so that each step's text reads at once:
        // the title, "A" + id + line and "N" + number + line.
        uint32_t at = rom_image().text(0x04911E, "STAGE");
        // The address in at runs on through the strings while their pointers go into two tables, 8
        // bytes for an id from 0x049348 and 20 bytes for a number from 0x049388. The strings begin
        // at 0x04911E and have to end before the first table, which limits how long these lines
        // may become.
        for (uint32_t id = 0; id < 6; ++id) {
            for (uint32_t k = 0; k < 2; ++k) {
                const char line[] = {'A', static_cast<char>('0' + id), static_cast<char>('0' + k), 0};
                rom_image().lng(0x049348 + 8 * id + 4 * k, at);
                at = rom_image().text(at, line);
            }
        }
        for (uint32_t number = 0; number < 6; ++number) {
            for (uint32_t k = 0; k < 5; ++k) {
                const char line[] = {'N', static_cast<char>('0' + number), static_cast<char>('0' + k), 0};
                rom_image().lng(0x049388 + 20 * number + 4 * k, at);
                at = rom_image().text(at, line);
            }
        }
    }
    // The characters drawn (code - 0x58) in list order, and the number sprite.
    std::string text() {
        // The number sprite's code 0xCA is skipped, as 0xCA - 0x58 would put a stray letter r into
        // the text.
        std::string out;
        for (const Sprite& s : sprites())
            if (s.code != 0xC9 + 1) out += static_cast<char>(s.code - 0x58);
        return out;
    }
    // Judges the first sprite with code 0xCA by its position and attribute; false is also the
    // answer when there is none.
    bool number_sprite() {
        for (const Sprite& s : sprites())
            if (s.code == 0xCA) return s.a == 0x4000 && s.b == 0x1C00 && s.attr == 0x0130;
        return false;
    }
};

// The eight lines are typed side by side, one character a frame: t = 0 shows the first of each, t
// = 1 two. At t = 302 two characters are gone from the front of each line, so STAGE leaves AGE and
// A20 leaves 0.
TEST_F(StageIntro, TypesOutErasesAndEnds) {
    struct Step {
        int t;
        const char* text;
        bool number;
    };
    const Step steps[] = {
        {0,
         "SAAN"
         "NNNN",
         false},
        {1, "STA2A2N1N1N1N1N1", false},
        {12, "STAGEA20A21N10N11N12N13N14", true},
        {299, "STAGEA20A21N10N11N12N13N14", true},
        {302,
         "AGE01"
         "01234",
         true},
        {313, "", false},
    };
    int t = 0;
    // Here t counts the frames already run, so the frame checked is the one that begins with the
    // timer at s.t. The steps must be in rising order, because the machine only runs forward.
    for (const Step& s : steps) {
        for (; t < s.t; ++t) frame(&game::stage_text_panel);
        frame(&game::stage_text_panel);
        ++t;
        EXPECT_EQ(text(), s.text) << "t = " << s.t;
        EXPECT_EQ(number_sprite(), s.number) << "t = " << s.t;
    }
    // The id was read through the stage order pointer and the number from ram_stage_number.
    EXPECT_EQ(ram16(ram_intro_id), 2);
    EXPECT_EQ(ram16(ram_intro_number), 1);
    // The screen text is gone by now, but the panel stays on through the 339th frame. The 340th
    // switches it off and leaves the timer at 340.
    for (; t < 339; ++t) frame(&game::stage_text_panel);
    EXPECT_EQ(ram16(ram_text_panel), 1);
    frame(&game::stage_text_panel);
    EXPECT_EQ(ram16(ram_text_panel), 0);
    EXPECT_EQ(ram16(ram_intro_timer), 340);
}

TEST_F(StageIntro, NotShownForLateStagesAndCancelledByASetPiece) {
    // For these numbers the very first call clears ram_text_panel, with no sprite drawn and the
    // timer still at 0.
    for (uint16_t number : {4, 5}) {
        fresh_machine();
        set16(ram_stage_number, number);
        frame(&game::stage_text_panel);
        EXPECT_TRUE(sprites().empty()) << number;
        EXPECT_EQ(ram16(ram_text_panel), 0) << number;
        EXPECT_EQ(ram16(ram_intro_timer), 0) << number;
    }
    // One normal frame brings the timer to 1. The set piece then ends the introduction on the next
    // call, which draws nothing and does not advance the timer.
    fresh_machine();
    frame(&game::stage_text_panel);
    set16(ram_set_piece, 1);
    frame(&game::stage_text_panel);
    EXPECT_TRUE(sprites().empty());
    EXPECT_EQ(ram16(ram_text_panel), 0);
    EXPECT_EQ(ram16(ram_intro_timer), 1);
}

}  // namespace
