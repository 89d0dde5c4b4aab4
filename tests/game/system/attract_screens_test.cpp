// The attract screens: each screen's timeline in frames (its fades, sounds,
// clears and its change of mode), the text screen's tiles, the demo's
// records and caption, the rotating sprite ring with its octant lookup, and
// the title texts.
#include <utility>

#include "game/system/attract.routines.h"
#include "game/system/system_records.h"
#include "tests/game/system/system_fixture.h"

namespace {

using namespace game;

constexpr uint32_t kClearLayers = 0x04F650, kFadeStart = 0x045A38, kFadeBlack = 0x045AD8, kFadeWhite = 0x045B0A,
                   kFadeRomFill = 0x045DAC, kSound = 0x065446, kWaitVblank = 0x04F35E, kFill = 0x04F576;
// What a frame changed, recorded after the handler returned.
constexpr uint32_t kModeWritten = 1, kFlagsWritten = 2, kSpriteBlockWritten = 3;

// Tests compare whole vectors of events, so the order and the number of events count as well as
// their values.
struct Event {
    int frame;
    uint32_t what;  // a routine's entry or one of the kinds above
    uint32_t arg;   // A0 of a fade, D0 of a sound request, the new value
    bool operator==(const Event&) const = default;
};
// googletest finds this by argument-dependent lookup, so it has to stay in Event's namespace;
// otherwise a mismatch prints raw bytes.
void PrintTo(const Event& e, std::ostream* os) {
    *os << "{" << e.frame << ", " << std::hex << e.what << ", " << e.arg << "}";
}

// Registers at the entry of the tile fill. D2 and D3 are extents less one: the text screen's 2x2
// blocks arrive as 1, 1.
struct Fill {
    int frame;
    uint32_t a0, d0, d2, d3;
    bool operator==(const Fill&) const = default;
};

class AttractScreens : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        record_calls();
    }
    // Stand-ins that record the screens' fades, sounds, clears and tile
    // fills with the frame they happen in.
    void record_calls() {
        for (uint32_t fade : {kFadeStart, kFadeBlack, kFadeWhite, kFadeRomFill}) {
            // The routine number is copied because the lambda outlives the loop variable; the
            // frame is read through this, so it is the one current at the call.
            stand_in(fade, [this, fade] {
                events.push_back({frame, fade, m68k_regs.a[0]});
                k68::rts();
            });
        }
        stand_in(kSound, [this] {
            events.push_back({frame, kSound, m68k_regs.d[0]});
            k68::rts();
        });
        for (uint32_t r : {kClearLayers, kWaitVblank}) {
            stand_in(r, [this, r] {
                events.push_back({frame, r, 0});
                k68::rts();
            });
        }
        // Fills go to a list of their own, so the timelines need not name them and the text
        // screen's tiles can be compared alone.
        stand_in(kFill, [this] {
            fills.push_back({frame, m68k_regs.a[0], m68k_regs.d[0], m68k_regs.d[2], m68k_regs.d[3]});
            k68::rts();
        });
    }
    // Runs a handler once per frame, as the mode task does, until it writes
    // another mode or the frame limit; each frame starts a fresh sprite list.
    void run_screen(GameRoutine handler, uint16_t mode, int frames) {
        // The handler's own mode is written first; the check at the end of each frame takes any
        // other value as the change of mode.
        set16(ram_game_mode, mode);
        for (frame = 1; frame <= frames; ++frame) {
            set32(ram_sprite_write_ptr, 0x400000);
            // Only the net change over a frame is seen: a word rewritten with its old value leaves
            // no event.
            const uint16_t flags = ram16(ram_game_flags), block = ram16(ram_sprite_block);
            m68k_regs.a[5] = ram_mode_task;
            // A failed assertion leaves run_screen only; the calling test goes on and compares
            // what was recorded so far.
            ASSERT_TRUE(run_routine(handler)) << "frame " << frame;
            // Expected lists must follow this order within a frame: the calls first, then flags,
            // sprite block and mode. The logo's first frame is thus clear, fade, flags.
            if (ram16(ram_game_flags) != flags) events.push_back({frame, kFlagsWritten, ram16(ram_game_flags)});
            if (ram16(ram_sprite_block) != block)
                events.push_back({frame, kSpriteBlockWritten, ram16(ram_sprite_block)});
            // A change of mode ends the run and is therefore the last event. A screen that reaches
            // its frame limit, such as the demo, has none.
            if (ram16(ram_game_mode) != mode) {
                events.push_back({frame, kModeWritten, ram16(ram_game_mode)});
                return;
            }
        }
    }
    int frame = 0;
    std::vector<Event> events;
    std::vector<Fill> fills;
};

// Each frame limit lies beyond the last expected event, so an event that comes late or once too
// often shows up as a difference instead of being cut off.
TEST_F(AttractScreens, EachScreensTimelineInFrames) {
    struct Case {
        const char* what;
        GameRoutine handler;
        uint16_t mode;
        int frames;
        std::vector<Event> want;
    };
    // Apart from the wait screen, each case starts in the mode the previous one ended with: 0, 2,
    // 3, 12, 14, 1, 13, 5. Changing a handler's next mode therefore touches two neighbouring
    // cases.
    const Case cases[] = {
        {"attract start",
         &mode_attract_start,
         0,
         20,
         {{1, kWaitVblank, 0}, {6, kFadeRomFill, 0x00557E}, {8, kModeWritten, 2}}},
        {"title",
         &mode_title_screen,
         2,
         700,
         {{1, kClearLayers, 0}, {2, kFadeWhite, 0x00556E}, {599, kSpriteBlockWritten, 0x8000}, {631, kModeWritten, 3}}},
        {"logo",
         &mode_logo_screen,
         3,
         300,
         {{1, kClearLayers, 0},
          {1, kFadeBlack, 0x005660},
          {1, kFlagsWritten, 0x0080},
          {56, kSound, 0x01000654},
          {114, kFadeStart, 0x005670},
          {194, kModeWritten, 12}}},
        {"text screen",
         &mode_text_screen,
         12,
         400,
         {{1, kClearLayers, 0},
          {1, kFadeRomFill, 0x005244},
          {2, kFadeBlack, 0x00525E},
          {57, kSound, 0x01000655},
          {222, kFadeStart, 0x00527A},
          {286, kModeWritten, 14}}},
        {"mode switch", &mode_set_1, 14, 5, {{1, kModeWritten, 1}}},
        {"ranking",
         &mode_ranking_screen,
         1,
         600,
         {{1, kClearLayers, 0}, {1, kFadeBlack, 0x0055C8}, {384, kFadeStart, 0x005614}, {512, kModeWritten, 13}}},
        {"clear", &mode_clear_screen, 13, 5, {{1, kClearLayers, 0}, {1, kModeWritten, 5}}},
        {"wait screen",
         &mode_wait_screen,
         9,
         200,
         {{1, kClearLayers, 0}, {1, kFlagsWritten, 0x0080}, {152, kModeWritten, 13}}},
        {"demo", &mode_demo_play, 5, 2600, {{1, kFlagsWritten, 0x0080}, {2529, kFlagsWritten, 0x00E0}}},
    };
    for (const Case& c : cases) {
        // The handlers keep countdowns in the mode task's record, so each case needs a machine
        // that the previous screen has not run on.
        fresh_machine();
        events.clear();
        run_screen(c.handler, c.mode, c.frames);
        EXPECT_EQ(events, c.want) << c.what;
        EXPECT_EQ(m->bad_reads + m->bad_writes, 0u) << c.what;
    }
}

TEST_F(AttractScreens, TextScreenTilesGridThenAnimation) {
    // Animation words of its own, each frame's one apart, so that every
    // fill tells which word it came from.
    for (uint32_t i = 0; i < 92; ++i) rom_word(0x00518C + 2 * i, static_cast<uint16_t>(0x2400 + i));
    // The last animation word falls on frame 67 + 91 = 158, so 170 frames would reveal a 93rd
    // fill, and they end well before the change of mode on frame 286.
    run_screen(&mode_text_screen, 12, 170);
    std::vector<Fill> want;
    // Frame 2: ten columns of eight 2x2 blocks on layer 1, each column two
    // tile entries left of the previous one, then the block on layer 2.
    for (uint32_t column = 0; column < 10; ++column) {
        // Blocks run down a column first, 0x100 bytes apart. The first is at 0x60004C, the last,
        // column 9 and block 7, at 0x60004C - 0x48 + 0x700 = 0x600704.
        for (uint32_t block = 0; block < 8; ++block) {
            want.push_back({2, 0x60004C - 8 * column + 0x100 * block, 0x15005FF0, 1, 1});
        }
    }
    // Code 0x23FC lies just below the test's own words from 0x2400 on, so this still block cannot
    // pass for an animation frame.
    want.push_back({2, 0x7002B8, 0x6F0023FC, 6, 5});
    // Once the sound countdown is over, one animation frame per game frame
    // from the 92 codes.
    for (int i = 0; i < 92; ++i) {
        // The upper word 0x6F00 stays the same and the table supplies the code. The first word
        // comes ten frames after the sound on frame 57.
        want.push_back({67 + i, 0x7002B8, 0x6F000000u | (0x2400u + static_cast<uint32_t>(i)), 6, 5});
    }
    EXPECT_EQ(fills, want);
}

TEST_F(AttractScreens, DemoRecordsCycleAcrossDemos) {
    // The demo index survives the task's re-creation (which leaves +16 and
    // restarts +4 at 0), so the records come round 0, 1, 2, 0; each record
    // names its stage id (word +2).
    for (uint16_t demo : {0, 1, 2, 0}) {
        // Zero at +4 makes the handler run its first frame again, which picks the next record; +16
        // is left alone on purpose, as it carries the index.
        set16(ram_mode_task + 4, 0);
        set32(ram_sprite_write_ptr, 0x400000);
        m68k_regs.a[5] = ram_mode_task;
        ASSERT_TRUE(run_routine(&mode_demo_play));
        // The table at 0x004514 holds one pointer per demo, and the stage id is the second word of
        // the record it leads to.
        EXPECT_EQ(ram16(ram_stage_id), m68k_read16(m68k_read32(0x004514 + 4 * demo) + 2));
        EXPECT_EQ(ram16(0x10125C), demo) << "player 1's ship";
        // The pointer is left one word short of the demo's block of 0x20 bytes: demo 1 gives
        // 0x0E011E, not 0x0E0120.
        EXPECT_EQ(ram32(ram_demo_input), 0x0E0100u + 0x20u * demo - 2);
        // The index is kept as a byte offset into the table of longs, so it steps 4, 8 and then 12
        // % 12 = 0.
        EXPECT_EQ(ram16(ram_mode_task + 16), (4 * (demo + 1)) % 12);
    }
    // From here on the checks see the state left by the last of the four runs.
    EXPECT_EQ(ram8(ram_game_flags_low) & 0x80, 0x80);
    EXPECT_EQ(ram16(ram_play_flags), 0x00E0) << "player 2 not in play";
    EXPECT_EQ(ram16(0x10DD12), 1) << "joining blocked";
    EXPECT_EQ(ram16(ram_game_active), 1);
    EXPECT_EQ(ram32(ram_difficulty_base_ptr), 0x005032u);
    for (uint32_t slot : {slot_player1, slot_draw, slot_stage}) {
        // Bit 15 of a task record's first word marks the slot as started.
        EXPECT_NE(ram16(task::record(slot)) & 0x8000, 0) << "slot " << slot;
    }
    EXPECT_EQ(ram32(ram_sprite_write_ptr), 0x400000u) << "nothing drawn on the first frame";
}

TEST_F(AttractScreens, DemoCaptionChangesEveryThirdFrame) {
    struct Sprite {
        uint16_t a, b, code, size;
    };
    // Caption words of its own, each frame's thirteen codes 13 further on,
    // so that every sprite tells the frame and the place it came from.
    for (uint32_t i = 0; i < 8 * 13; ++i) rom_word(0x004444 + 2 * i, static_cast<uint16_t>(0x0300 + i));
    std::vector<std::vector<Sprite>> frames;
    stand_in(0x0527F0, [&frames] {  // sprite_put_regs_keep_a0
        // The attribute word picks out the caption's sprites; anything else drawn through this
        // routine is ignored.
        if ((m68k_regs.d[3] & 0xFFFF) == 0x1A30) {
            frames.back().push_back({static_cast<uint16_t>(m68k_regs.d[1]), static_cast<uint16_t>(m68k_regs.d[2]),
                                     static_cast<uint16_t>(m68k_regs.d[4]), static_cast<uint16_t>(m68k_regs.d[5])});
        }
        k68::rts();
    });
    for (int f = 1; f <= 30; ++f) {
        frames.emplace_back();
        set32(ram_sprite_write_ptr, 0x400000);
        m68k_regs.a[5] = ram_mode_task;
        ASSERT_TRUE(run_routine(&mode_demo_play));
    }
    EXPECT_TRUE(frames[0].empty()) << "no caption on the first frame";
    // Offsets into the caption frames: 182 for two frames, then each next
    // frame of 26 bytes for three frames, back to 182 after 0.
    std::vector<uint16_t> offsets = {182, 182};
    // Two entries and nine offsets three times each make 29, one for each frame after the first.
    for (uint16_t o : {156, 130, 104, 78, 52, 26, 0, 182, 156}) offsets.insert(offsets.end(), 3, o);
    for (size_t f = 1; f < frames.size(); ++f) {
        // Stops the test here, since the loop below indexes all thirteen sprites.
        ASSERT_EQ(frames[f].size(), 13u) << "frame " << f + 1;
        for (uint16_t k = 0; k < 13; ++k) {
            const Sprite& s = frames[f][k];
            // The offset counts bytes and the codes are words, hence the half. Frame 5 has offset
            // 156, so its first code is 0x0300 + 78 = 0x034E.
            EXPECT_EQ(s.code, 0x0300 + offsets[f - 1] / 2 + k) << "frame " << f + 1 << " sprite " << k;
            EXPECT_EQ(s.a, 0x2E00);
            EXPECT_EQ(s.b, 0x0400 + 0x0400 * k);
            EXPECT_EQ(s.size, 0x0201);
        }
    }
}

// The ring's elements at their own tables: every octant without a fix-up,
// radius 0 at (0x0800, 0x0100), radius 1 at (-0x1000, 0x0200).
class SpriteRing : public system_test::SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        // The table at 0x05308A holds one pointer per radius, each to that radius's pairs of
        // longs.
        rom_long(0x05308A, 0x0E9800);
        rom_long(0x05308E, 0x0E9810);
        rom_longs_at(0x0E9800, {0x00000800, 0x00000100});
        rom_longs_at(0x0E9810, {0xFFFFF000, 0x00000200});
        // Offset 0 for every angle makes each lookup take the first pair of its radius, so a
        // position depends on the radius alone.
        for (uint32_t a = 0; a < 256; ++a) rom_word(0x05155C + 2 * a, 0);
        // The octant entries are 8 bytes apart; all of them branch to 0x005942, which changes
        // nothing.
        for (uint32_t k = 0; k < 8; ++k) rom_bra(0x005902 + 8 * k, 0x005942);
        // An element is four bytes: radius, angle and the code word. The ring draws 22 of them;
        // the 23rd is filled in to show that it stays untouched.
        for (uint32_t e = 0; e < 23; ++e) {
            set8(ram_select_state + 4 * e, static_cast<uint8_t>(e % 2));
            set8(ram_select_state + 4 * e + 1, static_cast<uint8_t>(0x10 + e));
            set16(ram_select_state + 4 * e + 2, static_cast<uint16_t>(0x0100 + e));
        }
    }
    void rom_longs_at(uint32_t at, std::initializer_list<uint32_t> longs) {
        for (uint32_t v : longs) {
            rom_long(at, v);
            at += 4;
        }
    }
};

// D1 to D5 as words and D6 as a whole long, because the zoom has a part in each half.
struct RingSprite {
    uint16_t a, b, attribute, code, size;
    uint32_t zoom;
    bool operator==(const RingSprite&) const = default;
};
void PrintTo(const RingSprite& s, std::ostream* os) {
    *os << std::hex << "{" << s.a << ", " << s.b << ", " << s.attribute << ", " << s.code << ", " << s.size << ", "
        << s.zoom << "}";
}

TEST_F(SpriteRing, TiltAttributeAndOrderByTheFirstElementsAngle) {
    struct Case {
        uint8_t angle;
        uint16_t zoom_b;
        bool back;
        uint16_t attribute;
    };
    // The angles sit on both sides of each switch: the order turns between 0x40 and 0x41 and
    // between 0xBF and 0xC0, the attribute at 0x80. The zoom values fit 7/2 of the distance to the
    // nearest multiple of 0x80, rounded down: 0x41 is 63 away from 0x80, and 63 * 7 / 2 = 220 =
    // 0xDC.
    const Case cases[] = {
        {0x00, 0, false, 0x3F34}, {0x40, 0xE0, false, 0x3F34}, {0x41, 0xDC, true, 0x3F34},  {0x7F, 3, true, 0x3F34},
        {0x80, 0, true, 0x0130},  {0xBF, 0xDC, true, 0x0130},  {0xC0, 0xE0, false, 0x0130}, {0xFF, 3, false, 0x0130},
    };
    for (const Case& c : cases) {
        // Must bring the elements back to SetUp's values, because every case expects angles just
        // one step beyond them.
        fresh_machine();
        std::vector<RingSprite> drawn;
        stand_in(0x052930, [&drawn] {  // sprite_put_regs_zoom_keep
            const auto w = [](int n) { return static_cast<uint16_t>(m68k_regs.d[n]); };
            drawn.push_back({w(1), w(2), w(3), w(4), w(5), m68k_regs.d[6]});
            k68::rts();
        });
        set8(ram_select_state + 1, c.angle);
        ASSERT_TRUE(run_routine(&sprite_ring_draw));
        std::vector<RingSprite> want;
        for (int k = 0; k < 22; ++k) {
            // Sprites are compared in drawing order: upwards from element 0 when back is set,
            // otherwise downwards from element 21.
            const int e = c.back ? k : 21 - k;
            // Axis A takes an eighth of the looked-up value, 0x0800 becoming 0x0100 and -0x1000
            // becoming 0xFE00, while axis B takes it whole. The first five elements sit 0x0400
            // further along A. Element 1 gets 0xFE00 + 0x1600, which wraps to 0x1400.
            const uint16_t a = static_cast<uint16_t>((e % 2 ? 0xFE00 : 0x0100) + (e < 5 ? 0x1600 : 0x1200));
            const uint16_t b = static_cast<uint16_t>((e % 2 ? 0x0200 : 0x0100) + 0x1C00);
            want.push_back({a, b, c.attribute, static_cast<uint16_t>(0x0100 + e), 0x0101, 0x01000000u | c.zoom_b});
        }
        EXPECT_EQ(drawn, want) << std::hex << "angle " << int{c.angle};
        // The tilt follows the angle before this step, and the byte wraps from 0xFF to 0.
        EXPECT_EQ(ram8(ram_select_state + 1), static_cast<uint8_t>(c.angle + 1));
        for (uint32_t e = 1; e < 22; ++e) EXPECT_EQ(ram8(ram_select_state + 4 * e + 1), 0x11 + e) << e;
        EXPECT_EQ(ram8(ram_select_state + 4 * 22 + 1), 0x10 + 22) << "the 23rd long is not an element";
    }
}

// The lookup by radius and angle, then the fix-up of the angle's octant
// (each octant's entry leads to another fix-up).
TEST_F(SpriteRing, OctantLookupAppliesEachFixUp) {
    // The eight operations are all combinations of swapping or not with the four choices of signs.
    // The name gives the order: kNegExg negates the first value and then swaps, so the negated one
    // ends up second.
    enum Op { kNone, kExg, kNegExg, kExgNeg1, kNeg1, kExgNegBoth, kNegBoth, kNeg2 };
    // Listed by octant. The spacing of two bytes fits code that runs on into the next entry:
    // 0x00593E negates and reaches the swap at 0x005940.
    const std::pair<uint32_t, Op> octants[8] = {{0x005942, kNone},   {0x005940, kExg},     {0x005944, kExgNeg1},
                                                {0x005946, kNeg1},   {0x00594C, kNegBoth}, {0x00594A, kExgNegBoth},
                                                {0x00593E, kNegExg}, {0x00594E, kNeg2}};
    // Different and non-zero, so that each swap and each sign shows in the result.
    const uint16_t x = 0x1234, y = 0x0567;
    for (uint32_t k = 0; k < 8; ++k) {
        fresh_machine();
        // Replaces SetUp's branches. All eight differ, so choosing the wrong octant gives a wrong
        // pair.
        for (uint32_t j = 0; j < 8; ++j) rom_bra(0x005902 + 8 * j, octants[j].first);
        // The top three bits of the angle are the octant; the 5 keeps the angle off the octant's
        // edge.
        const uint8_t angle = static_cast<uint8_t>(32 * k + 5);
        rom_long(0x05308A + 4 * 3, 0x0E9900);
        // The angle's word is a byte offset into the radius's table, so the pair is read at
        // 0x0E9900 + 0x18 = 0x0E9918.
        rom_word(0x05155C + 2 * angle, 0x0018);
        rom_long(0x0E9918, 0x00010000u | x);
        rom_long(0x0E991C, 0x00020000u | y);
        set8(0x10C000, 3);
        set8(0x10C001, angle);
        m68k_regs.a[6] = 0x10C000;
        ASSERT_TRUE(run_routine(&polar_octant_lookup));
        // The operand is promoted to int, so the cast brings the result back to a word: 0x1234
        // becomes 0xEDCC.
        const auto neg = [](uint16_t v) { return static_cast<uint16_t>(-v); };
        uint16_t want1 = x, want2 = y;
        switch (octants[k].second) {
            case kNone: break;
            case kExg: want1 = y, want2 = x; break;
            case kNegExg: want1 = y, want2 = neg(x); break;
            case kExgNeg1: want1 = neg(y), want2 = x; break;
            case kNeg1: want1 = neg(x); break;
            case kExgNegBoth: want1 = neg(y), want2 = neg(x); break;
            case kNegBoth: want1 = neg(x), want2 = neg(y); break;
            case kNeg2: want2 = neg(y); break;
        }
        EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, want1) << "octant " << k << " at " << std::hex << octants[k].first;
        EXPECT_EQ(m68k_regs.d[2] & 0xFFFF, want2) << "octant " << k;
        // Both indexes are compared as whole longs, so their upper halves must be clear too.
        EXPECT_EQ(m68k_regs.d[0], 12u) << "radius x 4";
        EXPECT_EQ(m68k_regs.d[4], 8 * k) << "octant x 8";
    }
}

class TitleTexts : public system_test::SystemTest {};

TEST_F(TitleTexts, TilesOnTheSecondFrameThenTextsBySettings) {
    // D6 is recorded for the offset printer alone; the plain one gets 0 in its place.
    struct Print {
        uint32_t routine;
        uint16_t message, d6;
        bool operator==(const Print&) const = default;
    };
    struct Case {
        const char* what;
        uint16_t countdown;  // word +4
        uint8_t started;     // byte +10
        uint8_t settings;    // byte 0x101299: bit 2 = the settings text
        uint16_t texts;      // word 0x10125A: bits 2-3 pick a pair, bits 0-1 a single
        std::vector<Print> want;
        bool tiles;
    };
    const uint32_t plain = 0x04FC8C, offset = 0x04FD6A;
    // The low two bits add to message 0x60. Bits 2-3 select 0x10, 0x11, 0x12 with 0x13, or 0x14:
    // 0x000D gives 0x14 and 0x61. With the settings text, message 0x87 comes first and the others
    // get D6 = 0 instead of 0xFE00.
    const Case cases[] = {
        {"first frame", 2, 0, 0, 0x0000, {{offset, 0x10, 0xFE00}, {offset, 0x60, 0xFE00}}, false},
        {"second frame: tiles and fade", 1, 0, 0, 0x0000, {}, true},
        {"after a start press", 0, 1, 0, 0x0000, {}, false},
        {"pair with a second text",
         0,
         0,
         0,
         0x0008,
         {{offset, 0x12, 0xFE00}, {offset, 0x13, 0xFE00}, {offset, 0x60, 0xFE00}},
         false},
        {"last pair, second single", 0, 0, 0, 0x000D, {{offset, 0x14, 0xFE00}, {offset, 0x61, 0xFE00}}, false},
        {"settings text moves the others",
         0,
         0,
         0x04,
         0x0007,
         {{plain, 0x87, 0}, {offset, 0x11, 0}, {offset, 0x63, 0}},
         false},
    };
    for (const Case& c : cases) {
        fresh_machine();
        std::vector<Print> prints;
        std::vector<Fill> fills;
        uint32_t fade = 0;
        for (uint32_t r : {plain, offset}) {
            // Installed anew for every case, since the lambdas refer to locals that end with the
            // loop pass.
            stand_in(r, [&prints, r] {
                prints.push_back({r, static_cast<uint16_t>(m68k_regs.d[0] & 0xFF),
                                  static_cast<uint16_t>(r == offset ? m68k_regs.d[6] : 0)});
                k68::rts();
            });
        }
        stand_in(kFill, [&fills] {
            fills.push_back({0, m68k_regs.a[0], m68k_regs.d[0], m68k_regs.d[2], m68k_regs.d[3]});
            k68::rts();
        });
        stand_in(kFadeWhite, [&fade] {
            fade = m68k_regs.a[0];
            k68::rts();
        });
        set16(ram_mode_task + 4, c.countdown);
        set8(ram_mode_task + 10, c.started);
        set8(ram_settings_a_low, c.settings);
        set16(ram_settings_copy + 2, c.texts);
        // A non-zero start value, so that clearing the word on the tile frame can be seen.
        set16(ram_fade_ctl, 0x1234);
        m68k_regs.a[5] = ram_mode_task;
        ASSERT_TRUE(run_routine(&title_texts_draw)) << c.what;
        EXPECT_EQ(prints, c.want) << c.what;
        // The countdown stops at 0 and does not wrap.
        EXPECT_EQ(ram16(ram_mode_task + 4), c.countdown ? c.countdown - 1 : 0) << c.what;
        if (c.tiles) {
            // Extents less one again: 0x13 by 0x0E covers 20 by 15 entries, 0x0B by 0x0B covers 12
            // by 12.
            EXPECT_EQ(fills, (std::vector<Fill>{{0, 0x60004C, 0x3F007C08, 0x13, 0x0E},
                                                {0, 0x50004C, 0x77006F6C, 0x0B, 0x0B},
                                                {0, 0x70004C, 0x7F001C58, 0x13, 0x0E}}));
            // The same fade argument appears in the title's timeline, also on frame 2.
            EXPECT_EQ(fade, 0x00556Eu);
            EXPECT_EQ(ram16(ram_fade_ctl), 0) << "the fade may start";
        } else {
            EXPECT_TRUE(fills.empty()) << c.what;
            EXPECT_EQ(fade, 0u) << c.what;
        }
    }
}

}  // namespace
