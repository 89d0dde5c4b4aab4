// Palette fades, the to-ROM palettes, colour rotation and the range list the
// interrupt handler uploads.
#include <vector>

#include "game/library/palette_fades.routines.h"
#include "game/library/palette_records.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;

constexpr uint32_t kCtl = game::ram_fade_ctl;
constexpr uint32_t kList = game::ram_palette_ranges;
constexpr uint32_t kBuf = game::ram_palette_buffer;
constexpr uint32_t kDesc = 0x030000;     // descriptors in the program ROM
constexpr uint32_t kTargets = 0x031000;  // target colour lists
constexpr uint32_t kCaller = 0x032000;   // a stand-in main loop around the frame update
// A JSR with a long absolute address takes 6 bytes, so the return address is kCaller + 6.
constexpr uint32_t kCallerNext = 0x032006;

// Five bits per component: green in bits 10 to 14, red in 5 to 9, blue in 0 to 4. Arguments must
// be at most 31, or they spill into the neighbouring component.
uint16_t rgb(unsigned g, unsigned r, unsigned b) { return static_cast<uint16_t>(g << 10 | r << 5 | b); }

// Holds the mode table, a builder for fade descriptors and a small caller that plays the main
// loop. A test writes a descriptor, runs a starter with start(), calls install_caller(), and then
// steps the fade with frame().
class PaletteFades : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        // The mode table: 0 idle, 4 the fade step, 8 idle, 12 straight to the finish.
        rom_bra(game::rom_palette_mode_table + 0, 0x045EB2);
        // The mode word is itself the byte offset into this table, which is why modes are
        // multiples of 4.
        rom_bra(game::rom_palette_mode_table + 4, 0x045FC4);
        rom_bra(game::rom_palette_mode_table + 8, 0x045EB2);
        rom_bra(game::rom_palette_mode_table + 12, 0x045FA8);
    }
    // A fade descriptor: ranges {offset, colours}, the divider, then one colour
    // list per range pointing at its targets.
    struct Range {
        uint16_t offset;
        std::vector<uint16_t> targets;
    };
    // One range of four colours with divider 0 gives the words 1, offset, 0, 3, 0, then the
    // address of the targets as two words, then 3. A range needs at least one target, because its
    // size minus one would otherwise wrap to 0xFFFF.
    void fade_descriptor(const std::vector<Range>& ranges, uint16_t divider) {
        std::vector<uint16_t> w{static_cast<uint16_t>(ranges.size())};
        for (const auto& r : ranges) {
            // The middle word is the number of colour lists minus one; a fade has one list per
            // range, hence 0.
            w.insert(w.end(), {r.offset, 0, static_cast<uint16_t>(r.targets.size() - 1)});
        }
        w.push_back(divider);
        // The target lists lie one behind the other from here, two bytes a colour, so the address
        // moves on by twice the length of each list.
        uint32_t at = kTargets;
        for (const auto& r : ranges) {
            w.insert(w.end(), {static_cast<uint16_t>(at >> 16), static_cast<uint16_t>(at),
                               static_cast<uint16_t>(r.targets.size() - 1)});
            rom_words(at, r.targets);
            at += 2 * static_cast<uint32_t>(r.targets.size());
        }
        rom_words(kDesc, w);
    }
    bool start(GameRoutine starter) {
        m68k_regs.a[0] = kDesc;
        return run_routine(starter);
    }
    // One main-loop frame: a caller JSRs the frame update; true when the
    // caller went on after it (the shadow stack and A7 are checked too).
    void frame() {
        // Reset first, so that a value left by the previous frame cannot pass for this one.
        caller_went_on = false;
        ASSERT_TRUE(run_at(kCaller));
        EXPECT_TRUE(caller_went_on);
        EXPECT_EQ(m68k_call_stack.shadow_depth, 0);
        EXPECT_EQ(m68k_regs.a[7], fixture::kDefaultStack);
        // Nothing else in these tests advances the frame counter, and the colour rotation depends
        // on it.
        set16(game::ram_frame_counter, static_cast<uint16_t>(ram16(game::ram_frame_counter) + 1));
    }
    void install_caller() {
        stand_in(kCaller, [this] {
            if (!k68::call(kCallerNext, &game::palette_frame_update)) return;
            caller_went_on = true;
            k68::rts();
        });
    }
    // The index counts colours, not bytes.
    uint16_t buf(uint32_t i) const { return ram16(kBuf + 2 * i); }
    bool caller_went_on = false;
};

// A starter copies the ranges to the list, fills the buffer with start colours and sets the mode.
// The buffer is packed: the three colours of both ranges lie side by side although their palette
// offsets are far apart, and the fourth word keeps 0xEEEE.
TEST_F(PaletteFades, StartersCopyRangesAndStartColoursThenArm) {
    struct Case {
        const char* name;
        GameRoutine starter;
        uint16_t first, second;  // the start colours of the two colours of range 1
    };
    const Case cases[] = {
        {"palette RAM", &game::palette_fade_start, 0x1234, 0x0567},
        {"ROM image", &game::palette_fade_rom_palette, 0x2345, 0x0678},
        {"black", &game::palette_fade_black, 0x0000, 0x0000},
        {"white", &game::palette_fade_white, 0x7FFF, 0x7FFF},
        {"red", &game::palette_fade_red, 0x03E0, 0x03E0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_machine();
        fade_descriptor({{0x0200, {0x7FFF, 0x7FFF}}, {0x8010, {0x0001}}}, 0);
        // The same offsets hold different colours in palette RAM and in the ROM image, which tells
        // the two copying starters apart.
        set_words(0xC00200, {0x1234, 0x0567});
        set16(0xC08010, 0x0BCD);
        rom_words(0x0F0200, {0x2345, 0x0678});
        rom_word(0x0F8010, 0x0CDE);
        set16(kBuf + 6, 0xEEEE);
        ASSERT_TRUE(start(c.starter));
        EXPECT_EQ(ram_words(kList, 7), (std::vector<uint16_t>{2, 0x0200, 0, 1, 0x8010, 0, 0}));
        // The third colour belongs to the second range. The two copying starters take it from
        // their source at 0x8010; the fixed-colour starters repeat their one colour.
        uint16_t third = c.starter == &game::palette_fade_start         ? 0x0BCD
                         : c.starter == &game::palette_fade_rom_palette ? 0x0CDE
                                                                        : c.first;
        EXPECT_EQ(ram_words(kBuf, 4), (std::vector<uint16_t>{c.first, c.second, third, 0xEEEE}))
            << "offsets from 0x8000 up reach the top half of palette RAM";
        EXPECT_EQ(ram32(kCtl), 0x00040000u) << "mode 4, step 0";
        // One count word and two ranges of 6 bytes have been read by then, so the pointer rests on
        // the divider.
        EXPECT_EQ(ram32(kCtl + game::fade::descriptor), kDesc + 2 + 12) << "behind the ranges";
        // The weights rise by 0xF8: the first is 0xF8, the last 32 * 0xF8 = 0x1F00, and D1 ends
        // one step further at 0x1FF8.
        EXPECT_EQ(ram16(kCtl + game::fade::weight(0)), 0x00F8);
        EXPECT_EQ(ram16(kCtl + game::fade::weight(31)), 0x1F00);
        EXPECT_EQ(m68k_regs.d[0], 0u);
        EXPECT_EQ(m68k_regs.a[1], 0x1016B6u);
        EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, 0x1FF8u);
        EXPECT_EQ(m68k_regs.d[2] & 0xFFFF, 0x00F8u);
        EXPECT_TRUE(flags() & Z);
    }
}

// The Z flag is the answer to the caller: set when the palette work was started, clear when it was
// refused. A refusal leaves the list, buffer and control block of the running work untouched.
TEST_F(PaletteFades, EveryStarterRefusesWhileTheModeWordIsSet) {
    const GameRoutine starters[] = {&game::palette_fade_start,         &game::palette_fade_rom_palette,
                                    &game::palette_fade_black,         &game::palette_fade_white,
                                    &game::palette_fade_red,           &game::palette_fade_to_rom_list,
                                    &game::palette_fade_to_rom_offset, &game::palette_fade_to_rom_offset_floor,
                                    &game::palette_fade_to_rom_fill};
    for (GameRoutine starter : starters) {
        fresh_machine();
        fade_descriptor({{0x0200, {0x7FFF}}}, 0);
        set16(kCtl, 0x0008);
        set_words(kList, {1, 0x0400, 0, 0});
        set16(kBuf, 0x1111);
        fill_registers();
        Regs before = snapshot();
        fixture::BusRecorder rec;
        ASSERT_TRUE(start(starter));
        EXPECT_TRUE(writes_outside_stack(rec).empty());
        EXPECT_FALSE(flags() & Z);
        EXPECT_EQ(m68k_regs.a[1], kCtl);
        // A0 is excepted because start() loads it after the snapshot; it gets its own check below.
        expect_kept(before, {a0, a1});
        EXPECT_EQ(m68k_regs.a[0], kDesc);
    }
}

TEST_F(PaletteFades, StepsMoveEachComponentByTheLevelTable) {
    // Step 1 keeps, of a distance d, floor((d + 1) * 30 / 32); distance 1 stays
    // through the first half of the fade.
    fade_descriptor({{0x0000, {rgb(31, 16, 2), 0x0000, rgb(5, 5, 5), rgb(0, 0, 1)}}}, 0);
    ASSERT_TRUE(start(&game::palette_fade_black));
    // Has to follow the starter, which has just filled the buffer with black. The four colours now
    // cover a mixed climb, a descent, a colour already at its target and a distance of one.
    set_words(kBuf, {0x0000, rgb(0, 0, 31), rgb(5, 5, 5), 0x0000});
    install_caller();
    frame();
    // By the formula above, distance 31 leaves 32 * 30 / 32 = 30, distance 16 leaves 510 / 32, cut
    // to 15, and distance 2 leaves 90 / 32, cut to 2.
    EXPECT_EQ(buf(0), rgb(1, 1, 0)) << "31 -> 30 left, 16 -> 15 left, 2 stays";
    EXPECT_EQ(buf(1), rgb(0, 0, 30)) << "downward by the same levels";
    EXPECT_EQ(buf(2), rgb(5, 5, 5)) << "already at its target";
    EXPECT_EQ(buf(3), 0x0000);
    frame();
    EXPECT_EQ(buf(0) >> 10, 2u) << "distance 31 moves one unit per step";
    // With 31 - s in place of 30 the formula fits the later steps: distance 1 leaves 2 * 16 / 32 =
    // 1 at step 15 and 30 / 32, cut to 0, at step 16.
    for (int s = 3; s <= 15; ++s) frame();
    EXPECT_EQ(buf(3), 0x0000) << "one unit away: unchanged for 15 steps";
    frame();
    EXPECT_EQ(buf(3), rgb(0, 0, 1)) << "jumps at step 16";
    for (int s = 17; s <= 30; ++s) frame();
    EXPECT_NE(buf(0), rgb(31, 16, 2));
    frame();
    EXPECT_EQ(buf(0), rgb(31, 16, 2)) << "exact at step 31";
    EXPECT_EQ(buf(1), 0x0000);
    EXPECT_EQ(buf(2), rgb(5, 5, 5));
    EXPECT_EQ(ram16(kCtl), 4) << "still armed until the next step frame";
    EXPECT_EQ(ram16(kList), 1);
    // Step 31 brings the last colours home but leaves the mode set; it takes this 32nd frame to
    // clear the mode and the list.
    frame();
    EXPECT_EQ(ram16(kCtl), 0);
    EXPECT_EQ(ram_words(kList, 4), (std::vector<uint16_t>{0, 0, 0, 0})) << "list emptied";
    EXPECT_EQ(buf(0), rgb(31, 16, 2));
}

// From distance 31 a step leaves 31 - s, so each component equals the step number, with no jumps
// or repeats from rounding.
TEST_F(PaletteFades, BlackToWhiteClimbsOneUnitPerStep) {
    fade_descriptor({{0x0000, {0x7FFF}}}, 0);
    ASSERT_TRUE(start(&game::palette_fade_black));
    install_caller();
    for (unsigned s = 1; s <= 31; ++s) {
        frame();
        ASSERT_EQ(buf(0), rgb(s, s, s)) << "step " << s;
    }
}

// With divider 3 a step falls on frames 3, 6 and 9, so the first two frames still show black.
TEST_F(PaletteFades, TheDividerPacesTheSteps) {
    fade_descriptor({{0x0000, {0x7FFF}}}, 3);
    ASSERT_TRUE(start(&game::palette_fade_black));
    install_caller();
    std::vector<uint16_t> seen;
    for (int f = 0; f < 9; ++f) {
        frame();
        seen.push_back(buf(0));
    }
    EXPECT_EQ(seen, (std::vector<uint16_t>{0, 0, rgb(1, 1, 1), rgb(1, 1, 1), rgb(1, 1, 1), rgb(2, 2, 2), rgb(2, 2, 2),
                                           rgb(2, 2, 2), rgb(3, 3, 3)}));
    int frames = 9;
    // The limit of 200 ends the loop when a fade does not finish; the count below then fails
    // instead of the test hanging.
    while (ram16(kCtl) != 0 && frames < 200) {
        frame();
        ++frames;
    }
    EXPECT_EQ(frames, 3 * 32) << "32 step frames of three";
    EXPECT_EQ(buf(0), 0x7FFF);
}

// The second frame is the control: same colours and same cycle, but in idle mode, so the three
// colours turn from 1, 2, 3 to 2, 3, 1.
TEST_F(PaletteFades, FinishFromTheModeTableSkipsTheRotation) {
    // Reached straight from the mode table, the finish returns past the frame
    // update: the caller goes on, but nothing rotates in that frame.
    set16(kCtl, 12);
    set_words(kList, {1, 0x0000, 0, 2});
    set_words(kBuf, {1, 2, 3});
    set32(game::ram_colour_cycle, 0x00030000);
    install_caller();
    frame();
    EXPECT_EQ(ram16(kCtl), 0);
    EXPECT_EQ(ram_words(kList, 4), (std::vector<uint16_t>{0, 0, 0, 0}));
    EXPECT_EQ(ram_words(kBuf, 3), (std::vector<uint16_t>{1, 2, 3}));
    // The rotation runs on frames whose counter is a multiple of four.
    set16(game::ram_frame_counter, 4);
    frame();
    EXPECT_EQ(ram_words(kBuf, 3), (std::vector<uint16_t>{2, 3, 1})) << "idle mode: the rotation runs";
}

TEST_F(PaletteFades, EmptyRangeListsTouchNoMemory) {
    // Count 0 runs the range loops no times (instead of 65,536 over work RAM).
    const GameRoutine starters[] = {&game::palette_fade_start, &game::palette_fade_black,
                                    &game::palette_fade_to_rom_list, &game::palette_fade_to_rom_offset};
    for (GameRoutine starter : starters) {
        fresh_machine();
        rom_words(kDesc, {0, 0x0000, 0x0000});
        // The fill starts behind the count word, which the starter does set to 0. Different
        // patterns for list and buffer show which of the two was overrun.
        set_fill(kList + 2, kList + 0x200, 0x5A);
        set_fill(kBuf, kBuf + 0x400, 0xA5);
        ASSERT_TRUE(start(starter));
        EXPECT_EQ(ram16(kList), 0);
        // The two fade starters leave mode 4, which has to run to its end; the to-ROM starters
        // leave another mode, so the check for the end is skipped for them.
        bool fade = ram16(kCtl) == 4;
        install_caller();
        // 40 frames are more than the 32 that a fade with divider 0 takes.
        for (int f = 0; f < 40; ++f) frame();
        if (fade) {
            EXPECT_EQ(ram16(kCtl), 0) << "a fade over no ranges still ends";
        }
        for (uint32_t a = kList + 2; a < kList + 0x200; ++a) ASSERT_EQ(ram8(a), 0x5A) << std::hex << a;
        for (uint32_t a = kBuf; a < kBuf + 0x400; ++a) ASSERT_EQ(ram8(a), 0xA5) << std::hex << a;
    }
}

class PaletteToRom : public PaletteFades {
protected:
    // A to-ROM descriptor: one range at offset 0x0100 with the given lists.
    void to_rom_descriptor(const std::vector<std::vector<uint16_t>>& lists) {
        uint16_t colours = 0;
        for (const auto& l : lists) colours = static_cast<uint16_t>(colours + l.size());
        std::vector<uint16_t> w{1, 0x0100, static_cast<uint16_t>(lists.size() - 1), static_cast<uint16_t>(colours - 1)};
        uint32_t at = kTargets;
        for (const auto& l : lists) {
            w.insert(w.end(),
                     {static_cast<uint16_t>(at >> 16), static_cast<uint16_t>(at), static_cast<uint16_t>(l.size() - 1)});
            rom_words(at, l);
            at += 2 * static_cast<uint32_t>(l.size());
        }
        rom_words(kDesc, w);
    }
};

// The amount is added to each component on its own and held within 0 to 31: 30 + 5 gives 31, 1 - 3
// gives 0. The floor variant holds green at 5, red at 3 and blue at 7 or above, so 9, 8, 7 less 3
// becomes 6, 5, 7, and -40 turns any colour into 0x1467. The fill repeats the first colour of a
// list over its length.
TEST_F(PaletteToRom, ListsFillAndAdjustedColours) {
    struct Case {
        const char* name;
        GameRoutine starter;
        uint16_t d4;
        std::vector<uint16_t> expected;
    };
    const std::vector<std::vector<uint16_t>> lists{{rgb(1, 2, 3), rgb(30, 20, 10)}, {rgb(9, 8, 7), 0x7FFF}};
    const Case cases[] = {
        {"list", &game::palette_fade_to_rom_list, 0, {rgb(1, 2, 3), rgb(30, 20, 10), rgb(9, 8, 7), 0x7FFF}},
        {"fill", &game::palette_fade_to_rom_fill, 0, {rgb(1, 2, 3), rgb(1, 2, 3), rgb(9, 8, 7), rgb(9, 8, 7)}},
        {"offset +5", &game::palette_fade_to_rom_offset, 5, {rgb(6, 7, 8), rgb(31, 25, 15), rgb(14, 13, 12), 0x7FFF}},
        {"offset -3",
         &game::palette_fade_to_rom_offset,
         0xFFFD,
         {rgb(0, 0, 0), rgb(27, 17, 7), rgb(6, 5, 4), rgb(28, 28, 28)}},
        {"offset -40", &game::palette_fade_to_rom_offset, 0xFFD8, {0, 0, 0, 0}},
        {"floor -40", &game::palette_fade_to_rom_offset_floor, 0xFFD8, {0x1467, 0x1467, 0x1467, 0x1467}},
        {"floor -3",
         &game::palette_fade_to_rom_offset_floor,
         0xFFFD,
         {rgb(5, 3, 7), rgb(27, 17, 7), rgb(6, 5, 7), rgb(28, 28, 28)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_machine();
        to_rom_descriptor(lists);
        fill_registers();
        // The amount is the signed low word of D4: 0xFFFD is -3 and 0xFFD8 is -40. The upper half
        // holds junk that must not affect the result.
        m68k_regs.d[4] = 0xABCD0000u | c.d4;
        Regs before = snapshot();
        ASSERT_TRUE(start(c.starter));
        EXPECT_EQ(ram32(kCtl), 0x00080000u);
        EXPECT_EQ(ram_words(kList, 4), (std::vector<uint16_t>{1, 0x0100, 1, 3}));
        EXPECT_EQ(ram_words(kBuf, 4), c.expected);
        EXPECT_EQ(m68k_regs.d[4], before[d4]) << "the amount is only read";
    }
}

// The two lists hold 0x300 colours, so the limit falls 0x80 colours into the second list, which
// has to be cut short there.
TEST_F(PaletteToRom, AtMost0x200ColoursAreWritten) {
    std::vector<uint16_t> colours(0x180, 0x0421);
    to_rom_descriptor({colours, colours});
    set_fill(kBuf, kBuf + 0x500, 0xA5);
    ASSERT_TRUE(start(&game::palette_fade_to_rom_list));
    EXPECT_EQ(buf(0x1FF), 0x0421);
    EXPECT_EQ(buf(0x200), 0xA5A5) << "the rest of the buffer is left as it was";
    EXPECT_EQ(buf(0x27F), 0xA5A5);
}

class PaletteRotation : public PaletteFades {
protected:
    // The high word of the cycle is the number of colours, negative for backward, and the low word
    // is the byte offset of the first one: 0x00030002 turns three colours from colour 1. This runs
    // the update directly, so the frame counter stays as given.
    void rotate(uint32_t cycle, uint16_t frame_counter = 0) {
        set32(game::ram_colour_cycle, cycle);
        set16(game::ram_frame_counter, frame_counter);
        ASSERT_TRUE(run_routine(&game::palette_frame_update));
    }
};

// Forward moves the first colour of the run to its end, backward moves the last to its front. The
// colours 0xA and 0xE on either side must stay put, and a run of one is left as it is.
TEST_F(PaletteRotation, RunsOfColoursRotateBothWays) {
    struct Case {
        const char* name;
        uint32_t cycle;
        uint16_t frame_counter;
        std::vector<uint16_t> expected;
    };
    const Case cases[] = {
        {"forward", 0x00030002, 0, {0xA, 0xC, 0xD, 0xB, 0xE}},
        {"backward", 0xFFFD0002, 8, {0xA, 0xD, 0xB, 0xC, 0xE}},
        {"count 1", 0x00010002, 0, {0xA, 0xB, 0xC, 0xD, 0xE}},
        {"count 1 backward", 0xFFFF0002, 0, {0xA, 0xB, 0xC, 0xD, 0xE}},
        {"not a fourth frame", 0x00030002, 2, {0xA, 0xB, 0xC, 0xD, 0xE}},
        {"off", 0, 0, {0xA, 0xB, 0xC, 0xD, 0xE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_machine();
        rom_bra(game::rom_palette_mode_table, 0x045EB2);
        set_words(kBuf, {0xA, 0xB, 0xC, 0xD, 0xE});
        rotate(c.cycle, c.frame_counter);
        EXPECT_EQ(ram_words(kBuf, 5), c.expected);
    }
}

// A bit stands for a group of 16 colours, and new marks are added to those already set.
TEST_F(PaletteRotation, RotationMarksTheGroupsItTouches) {
    // Colours 15..17 touch groups 0 and 1; a run at colour 511 crosses into
    // the second long.
    rotate(0x0003001E);
    EXPECT_EQ(ram32(game::ram_colour_groups), 0x00000003u);
    set32(game::ram_colour_groups, 0x00000100);
    rotate(0x00110000);  // 17 colours from colour 0: groups 0 and 1, kept bit 8
    EXPECT_EQ(ram32(game::ram_colour_groups), 0x00000103u);
    // Offset 0x3FE is colour 511, so the run covers 511 and 512: group 31 is bit 31 of the first
    // long, group 32 is bit 0 of the next.
    rotate(0x000203FE);
    EXPECT_EQ(ram32(game::ram_colour_groups), 0x80000103u);
    EXPECT_EQ(ram32(game::ram_colour_groups + 4), 0x00000001u);
    EXPECT_EQ(ram32(game::ram_colour_groups + 8), 0u);
}

// The hold goes down by one per update and stays at 0 once there, where a plain decrement would
// wrap to 0xFFFF.
TEST_F(PaletteFades, FrameUpdateCountsDownTheSpawnHold) {
    set16(game::ram_spawn_hold, 2);
    ASSERT_TRUE(run_routine(&game::palette_frame_update));
    EXPECT_EQ(ram16(game::ram_spawn_hold), 1);
    ASSERT_TRUE(run_routine(&game::palette_frame_update));
    ASSERT_TRUE(run_routine(&game::palette_frame_update));
    EXPECT_EQ(ram16(game::ram_spawn_hold), 0) << "stops at 0";
    // 0xFFC3 has no bit inside 0x3C, so the masked mode is 0, the idle entry, and that 0 is
    // written back.
    set16(kCtl, 0xFFC3);
    set16(game::ram_spawn_hold, 1);
    fixture::BusRecorder rec;
    ASSERT_TRUE(run_routine(&game::palette_frame_update));
    EXPECT_EQ(ram16(kCtl), 0) << "the mode word is masked to 0x3C";
    // Checks the order of bus accesses as well as the result: the hold is read once for the test
    // and once more for the decrement before it is written, and the mode word is read once and
    // written once.
    std::vector<fixture::BusAccess> hold, mode;
    for (const auto& a : rec.accesses()) {
        if (a.address == game::ram_spawn_hold) hold.push_back(a);
        if (a.address == kCtl) mode.push_back(a);
    }
    EXPECT_EQ(hold, (std::vector<fixture::BusAccess>{fixture::read_of(game::ram_spawn_hold, 1),
                                                     fixture::read_of(game::ram_spawn_hold, 1),
                                                     fixture::write_of(game::ram_spawn_hold, 0)}));
    EXPECT_EQ(mode, (std::vector<fixture::BusAccess>{fixture::read_of(kCtl, 0xFFC3), fixture::write_of(kCtl, 0)}));
}

TEST_F(PaletteFades, ReloadRequestAsksForBothHalves) {
    // Set beforehand, so that the cleared carry at the end is the routine's doing.
    set_ccr(C);
    ASSERT_TRUE(run_routine(&game::palette_reload_request));
    EXPECT_EQ(ram16(game::ram_palette_reload), 0x0101);
    EXPECT_EQ(ram32(game::ram_palette_reload_offsets), 0x60006000u);
    EXPECT_FALSE(flags() & C);
}

}  // namespace
