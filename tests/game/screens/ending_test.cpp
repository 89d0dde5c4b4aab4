// The ending sequence task: the variant and set-up of its first frame, the
// opening, the countdowns and the finish with the players' ranking entries
// and name-entry requests, the variants' scrolling and fades, the script's
// end, the layer-2 and final phases and the picture series. Each phase is
// entered by setting the task's fields and the text state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/library/records.h"
#include "game/screens/ending.routines.h"
#include "game/screens/ending_records.h"
#include "game/screens/score_records.h"
#include "runtime/kit.h"
#include "synthetic/ending_tables.h"
#include "tests/support/fixture.h"

namespace {

using namespace game;

constexpr uint32_t kTask = ram_ending_task;
constexpr uint32_t kState = ram_ending_text_state;
// Every frame starts the sprite list at this address, so a test can read the sprites of the latest
// frame from here up to the write pointer.
constexpr uint32_t kList = 0x404100;
constexpr uint32_t kEndMark = 0x0455F0;  // the script's end mark in the tables

// Each kind names one replaced routine. The events of a run keep the order of the calls, so
// comparing whole lists checks the order as well as the frame and the argument.
enum Kind : uint32_t {
    FadeStart,
    FadeBlack,
    FadeWhite,
    FadeFill,
    Sound,
    MusicFade,
    Create,
    Rank1,
    Rank2,
    Kill,
    EndGame
};

struct Event {
    int frame;
    Kind kind;
    uint32_t value;
    bool operator==(const Event&) const = default;
};
// GoogleTest picks this function up by its name and signature, so a failed comparison prints the
// fields of an event, with its value in hexadecimal to match the addresses in the tests.
void PrintTo(const Event& e, std::ostream* os) {
    *os << "{" << e.frame << ", " << e.kind << ", " << std::hex << e.value << "}";
}

// Routines outside the ending task are replaced by recorders that note the frame, the kind and one
// register. Tests put the task in a chosen state, step it with frame and compare RAM and the
// events. The frame number and the event list start afresh in SetUp.
class EndingTest : public fixture::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        synthetic::write_ending(rom_image());
        events.clear();
        frame_no = 0;
        set16(ram_task_index, 58);
        // The low byte 0x3A is 58, the same number as in ram_task_index, and bit 15 marks the task
        // as live. Tests of the finish expect this whole word to become zero.
        set16(kTask, 0x803A);
        // The recorded register is the one that tells the calls apart: A0 for the fades and the
        // ranking entries, D0 for a sound or a kill, D2 for the music fade and D3 for a creation.
        record(0x045A38, FadeStart, [] { return m68k_regs.a[0]; });
        record(0x045AD8, FadeBlack, [] { return m68k_regs.a[0]; });
        record(0x045B0A, FadeWhite, [] { return m68k_regs.a[0]; });
        record(0x045DAC, FadeFill, [] { return m68k_regs.a[0]; });
        record(0x065310, Sound, [] { return m68k_regs.d[0]; });
        record(0x065746, MusicFade, [] { return m68k_regs.d[2]; });
        record(0x0504F0, Create, [] { return m68k_regs.d[3]; });
        record(0x005328, Rank1, [] { return m68k_regs.a[0]; });
        record(0x00534C, Rank2, [] { return m68k_regs.a[0]; });
        record(0x050564, Kill, [] { return m68k_regs.d[0]; });
        record(0x001F96, EndGame, [] { return 0u; });
    }
    template <class F>
    void record(uint32_t at, Kind kind, F value) {
        // The register is read when the emulated call arrives, not when the recorder is installed.
        // For a creation D0 to D2 are kept as well, and a later creation overwrites them. The RTS
        // returns to the emulated caller.
        stand_in(at, [this, kind, value] {
            events.push_back({frame_no, kind, value()});
            if (kind == Create) create_regs = {m68k_regs.d[0], m68k_regs.d[1], m68k_regs.d[2]};
            k68::rts();
        });
    }
    // One frame of the task (or of another routine of it) with A5 = the task.
    void frame(GameRoutine r = &game::ending_sequence_task) {
        // Counting before the run makes the first frame number 1, which is the number its events
        // carry.
        ++frame_no;
        set32(ram_sprite_write_ptr, kList);
        m68k_regs.a[5] = kTask;
        ASSERT_TRUE(run_routine(r));
    }
    // A later frame's state: the first frame done, the opening over, the
    // script still running, the late phase idle.
    void later(uint16_t variant) {
        // This is the bit the first frame sets in the game flags, 0x01 becoming 0x05 in the set-up
        // test. Without it the task would run its set-up again and overwrite the fields placed
        // here.
        set8(ram_game_flags, 0x04);
        // The words run from +2: no opening left, a main countdown of 30000, the closing count,
        // and no text frames yet. The layer-2 delay of 0x7FFF keeps that phase from starting
        // during a test, and the picture flags are left as they are, zero on a fresh machine.
        set_words(kTask + 2, {0, 30000, 0xAC, 0, 0x7FFF, 0x78, 0, 0, 0, variant});
        set32(kState, rom_ending_text_script);
        set_words(kState + 8, {0x0155, 0x00AF, 0x0149, 0x00BB, 0x0149, 0x00BB, 0x0149, 0x00BB});
    }
    std::vector<Event> of(Kind kind) const {
        std::vector<Event> out;
        for (const Event& e : events)
            if (e.kind == kind) out.push_back(e);
        return out;
    }
    std::vector<Event> events;
    std::vector<uint32_t> create_regs;
    int frame_no = 0;
};

// ---- First frame -------------------------------------------------------------

using EndingStart = EndingTest;

TEST_F(EndingStart, VariantFromThePlayersInPlay) {
    struct Case {
        bool p1;
        uint16_t ship1;
        bool p2;
        uint16_t ship2;
        uint16_t variant;
    };
    // One player in play gives that player's ship as the variant; two or none give 3. The third
    // row sets a ship for player 2, who is not in play, to show that it is ignored, and the last
    // does so for both.
    for (Case c : {Case{true, 1, false, 0, 1}, Case{false, 0, true, 2, 2}, Case{true, 0, false, 2, 0},
                   Case{true, 1, true, 2, 3}, Case{false, 1, false, 2, 3}}) {
        fresh_machine();
        set16(ram_player1, c.p1 ? 0x8000 : 0x0100);
        set16(ram_player1 + 28, c.ship1);
        set16(ram_player2, c.p2 ? 0x8000 : 0x0100);
        set16(ram_player2 + 28, c.ship2);
        // Only the entry of the expected variant is filled, and its value contains the variant, so
        // the creation event proves that the right entry was read. The layer-2 delay follows too:
        // variant 2 gives 0x40 + 0x20 = 0x60.
        rom_long(0x0447FA + 4 * c.variant, 0x12000000u + c.variant);
        frame();
        EXPECT_EQ(ram16(kTask + ending::variant), c.variant);
        EXPECT_EQ(ram16(kTask + ending::layer2_delay), 0x40 + 0x10 * c.variant);
        EXPECT_EQ(ram16(ram_layer_steps), c.variant == 3 ? 0xEC00 : 0x1400);
        EXPECT_EQ(of(Create), (std::vector<Event>{{1, Create, 0x12000000u + c.variant}}));
    }
}

TEST_F(EndingStart, SetsUpTheTaskTheLayersAndTheText) {
    set8(ram_game_flags, 0x01);
    set16(ram_game_active, 1);
    set32(ram_spawn_params, 0xFFFFFFFF);
    // Layer 1 is filled with a pattern first, so that both the masked cells and the cleared ones
    // must have been written by the task.
    for (uint32_t a = 0x600000; a < 0x601000; a += 2) set16(a, 0x1111);
    frame();
    EXPECT_EQ(ram8(ram_game_flags), 0x05);
    std::vector<uint16_t> fields;
    for (uint32_t o = 2; o < 28; o += 2) fields.push_back(ram16(kTask + o));
    // No player is in play here, so the variant is 3 and the delay is 0x40 + 3 x 0x10 = 0x70. The
    // leading 8 is the opening countdown that the next test runs down.
    EXPECT_EQ(fields, (std::vector<uint16_t>{8, 30000, 0xAC, 0, 0x70, 0x78, 0, 0, 0, 3, 0xA000, 0, 0}));
    EXPECT_EQ(ram32(kState), rom_ending_text_script);
    EXPECT_EQ(ram32(kState + 4), 0u);
    std::vector<uint16_t> pairs;
    for (uint32_t o = 8; o < 24; o += 2) pairs.push_back(ram16(kState + o));
    EXPECT_EQ(pairs, (std::vector<uint16_t>{0x155, 0xAF, 0x149, 0xBB, 0x149, 0xBB, 0x149, 0xBB}));
    EXPECT_EQ(events, (std::vector<Event>{{1, Sound, 0x8000000B}, {1, Create, 0}, {1, FadeFill, 0x044DC6}}));
    EXPECT_EQ(create_regs, (std::vector<uint32_t>{7, 8, 0}));
    EXPECT_EQ(ram32(ram_spawn_params), 0u);
    EXPECT_EQ(ram16(ram_panel_flags), 1);
    EXPECT_EQ(ram16(0x102416), 1);
    EXPECT_EQ(ram16(ram_game_active), 0);
    // Layer steps: layer 0 by the variant, layers 1 and 2 by 0x0400.
    EXPECT_EQ(ram16(ram_layer_steps + 4), 0x0400);
    EXPECT_EQ(ram16(ram_layer_steps + 8), 0x0400);
    // Layer 0: 20 columns of 15 tiles from 0x50004C.
    EXPECT_EQ(ram32(0x50004C), 0x200061E0u);
    // Layer 1: the three bands of columns 0-5 masked, the rest cleared.
    int masked = 0;
    for (uint32_t row = 0; row < 32; ++row) {
        for (uint32_t col = 0; col < 32; ++col) {
            const uint32_t a = 0x600000 + 0x80 * row + 4 * col;
            const uint32_t in_row = (col * 4) % 0x80;
            // Within the first 15 rows the bands are columns 0 to 5, 16 to 21 and 26 to 31, at
            // four bytes a cell. That makes 15 x 18 = 270 masked cells, the total checked after
            // the loops.
            const bool band =
                row < 15 && (in_row < 0x18 || (in_row >= 0x40 && in_row < 0x58) || (in_row >= 0x68 && in_row < 0x80));
            EXPECT_EQ(ram32(a), band ? 0x5F005FFCu : 0u) << std::hex << a;
            masked += band;
        }
    }
    EXPECT_EQ(masked, 270);
    // The particles were placed (the first from random byte 1 of a zero table).
    EXPECT_EQ(ram32(ram_ending_text_particles), 0xFC000000u);
}

// ---- Opening, countdowns and finish ----------------------------------------

using EndingPhases = EndingTest;

// The opening count of 8 falls by one on each of frames 2 to 9. The body runs on seven of them;
// the frame that reaches zero starts the white fade instead. The main countdown waits for the
// opening and first drops on frame 10, from 30000 to 29999.
TEST_F(EndingPhases, OpeningRunsTheBodyUntilTheWhiteFade) {
    frame();
    events.clear();
    for (int i = 2; i <= 9; ++i) frame();
    EXPECT_EQ(of(FadeFill), (std::vector<Event>{{6, FadeFill, 0x044FCC}}));
    EXPECT_EQ(of(FadeWhite), (std::vector<Event>{{9, FadeWhite, 0x044E28}}));
    EXPECT_EQ(ram16(ram_panel_flags), 0);
    EXPECT_EQ(ram16(kTask + ending::text_frames), 7);  // the body on frames 2-8
    EXPECT_EQ(ram16(kTask + ending::opening), 0);
    frame();
    EXPECT_EQ(ram16(kTask + ending::main_count), 29999);
    EXPECT_EQ(ram16(kTask + ending::text_frames), 8);
}

// When the main countdown reaches zero the fade starts and the body still runs. The closing count
// then takes over: from 2 it gives one more body frame, and on reaching zero it finishes without
// running the body, so text_frames stays at 2.
TEST_F(EndingPhases, MainCountdownFadesAndTheClosingOneFinishes) {
    later(3);
    set16(kTask + ending::main_count, 1);
    frame();
    EXPECT_EQ(of(FadeStart), (std::vector<Event>{{1, FadeStart, 0x0450F0}}));
    EXPECT_EQ(ram16(kTask + ending::text_frames), 1);
    set16(kTask + ending::closing, 2);
    frame();
    EXPECT_EQ(ram16(kTask + ending::text_frames), 2);
    EXPECT_TRUE(of(EndGame).empty());
    frame();
    EXPECT_EQ(of(EndGame).size(), 1u);
    EXPECT_EQ(ram16(kTask + ending::text_frames), 2);
    EXPECT_EQ(ram16(kTask), 0);
}

// Live means in play at the end, Out means took part but no longer in play, and Absent means never
// joined. Live and Out both get a name-entry request and a kill, but only Live gets a ranking
// entry, made before the kill.
TEST_F(EndingPhases, FinishEntersAndRequestsEveryPlayerWhoTookPart) {
    enum Player { Live, Out, Absent };
    struct Case {
        Player p1, p2;
        uint8_t requests;
        std::vector<Kind> calls;
    };
    const Case cases[] = {
        {Live, Absent, 0x02, {Rank1, Kill, EndGame}},
        {Out, Live, 0x06, {Kill, Rank2, Kill, EndGame}},
        {Absent, Out, 0x04, {Kill, EndGame}},
        {Absent, Absent, 0x00, {EndGame}},
    };
    for (const Case& c : cases) {
        fresh_machine();
        later(3);
        set16(kTask + ending::main_count, 0);
        set16(kTask + ending::closing, 1);
        set16(ram_name_entry_built, 1);
        // One bit is already set in the request byte, so the check shows that the players' bits
        // 0x02 and 0x04 are added to it and do not replace it.
        set8(0x10240D, 0x01);
        const uint32_t recs[2] = {ram_player1, ram_player2};
        const Player ps[2] = {c.p1, c.p2};
        for (int p = 0; p < 2; ++p) {
            for (uint32_t o = 0; o < 80; o += 2) set16(recs[p] + o, 0x2222);
            set16(recs[p], ps[p] == Live ? 0x8000 : 0x0100);
            set16(ram_player_state + 2 * p, ps[p] == Absent ? 0 : 1);
        }
        frame();
        std::vector<Kind> calls;
        for (const Event& e : events)
            if (e.kind == Rank1 || e.kind == Rank2 || e.kind == Kill || e.kind == EndGame) calls.push_back(e.kind);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(ram8(0x10240D), 0x01 | c.requests);
        for (const Event& e : of(Kill)) EXPECT_TRUE(e.value == 2 || e.value == 3);
        for (int p = 0; p < 2; ++p) {
            // An Out player loses just the state word, as +62 still holds the filler. For a Live
            // player 16 longs, bytes 0 to 63, are cleared, so +62 is the last cleared word and +64
            // the first one kept.
            EXPECT_EQ(ram16(recs[p]), ps[p] == Absent ? 0x0100 : 0) << p;
            EXPECT_EQ(ram16(recs[p] + 62), ps[p] == Live ? 0 : 0x2222) << p;  // 16 longs cleared
            EXPECT_EQ(ram16(recs[p] + 64), 0x2222) << p;
        }
        EXPECT_EQ(of(FadeFill), (std::vector<Event>{{1, FadeFill, 0x04510C}}));
        EXPECT_EQ(ram16(ram_name_entry_built), 0);
        EXPECT_EQ(ram16(0x102416), 1);
        EXPECT_EQ(ram16(ram_game_active), 0);
        EXPECT_EQ(ram16(kTask), 0);
    }
}

// ---- Body ---------------------------------------------------------------------

using EndingBody = EndingTest;

// The rows sit mostly on the edges of the scrolling spans, with the count given as it stands
// before the frame. Variant 0 still scrolls by -0x20 at 0x012F and stops at 0x0130; variants 1 and
// 2 go on to 0x013F. Variant 3 starts its scroll at 0x0A8B, not at 0x0A8A.
TEST_F(EndingBody, VariantsScrollAndFadeByTheirTextFrames) {
    struct Case {
        uint16_t variant, frames;  // +8 before the frame
        int16_t step;              // layer-0 step, echoed in 0x10DD0C
        uint32_t fade;
    };
    for (Case c :
         {Case{0, 0x012F, -0x20, 0}, Case{0, 0x0130, 0, 0}, Case{1, 0x013F, -0x20, 0}, Case{2, 0x013F, -0x20, 0},
          Case{2, 0x0140, 0, 0}, Case{3, 0x0000, 0, 0}, Case{0, 0x01FD, 0, 0x0450D0}, Case{0, 0x0243, 0x20, 0},
          Case{0, 0x0396, 0x20, 0}, Case{0, 0x0397, 0, 0}, Case{1, 0x031F, 0, 0x044F40}, Case{3, 0x0A8B, 0x20, 0},
          Case{3, 0x0A8A, 0, 0}}) {
        fresh_machine();
        later(c.variant);
        set16(kTask + ending::text_frames, c.frames);
        // The filler in both echo words shows that they are written on every frame, even when the
        // step is zero.
        set16(ram_ending_layer0_step, 0x5555);
        set16(ram_ending_layer0_step_b, 0x5555);
        frame();
        const std::string what = "variant " + std::to_string(c.variant) + " frames " + std::to_string(c.frames);
        EXPECT_EQ(ram16(kTask + ending::text_frames), c.frames + 1) << what;
        EXPECT_EQ(ram16(ram_layer_steps), static_cast<uint16_t>(c.step)) << what;
        EXPECT_EQ(ram16(ram_ending_layer0_step), static_cast<uint16_t>(c.step)) << what;
        EXPECT_EQ(ram16(ram_ending_layer0_step_b), 0) << what;
        const std::vector<Event> fades = c.fade ? std::vector<Event>{{1, FadeStart, c.fade}} : std::vector<Event>{};
        EXPECT_EQ(of(FadeStart), fades) << what;
    }
}

TEST_F(EndingBody, ScriptEndFadesTheMusicThenShowsTheFinalPicture) {
    later(3);
    set32(kState, kEndMark);
    set8(kState + 4, 0x80);
    // The word at +6 counts frames after the script's end and is raised before use: 0x3C becomes
    // 0x3D and starts the fades. The test then jumps to 0xB5, whose next frame draws the final
    // picture.
    set16(kState + 6, 0x3C);
    frame();
    EXPECT_EQ(events, (std::vector<Event>{{1, MusicFade, 8}, {1, FadeStart, 0x044F80}}));
    EXPECT_EQ(ram16(kState + 6), 0x3D);
    events.clear();
    set16(kState + 6, 0xB5);
    set32(0x1013C6, 0x12345678);
    frame();
    EXPECT_EQ(events, (std::vector<Event>{{2, FadeBlack, 0x0450E0}}));
    EXPECT_EQ(ram8(kState + 4), 0);
    EXPECT_EQ(ram16(kTask + ending::text_frames), 1);  // the text frame count stops
    EXPECT_EQ(ram32(0x1013C6), 0u);
    EXPECT_EQ(ram32(0x7002B8), 0x6F002FA2u);
    // The picture's tiles are numbered down six rows and then one column to the left. Six columns
    // left and five rows down is therefore tile 6 x 6 + 5 = 41, and this cell checks both
    // directions at once.
    EXPECT_EQ(ram32(0x7002B8 + 0x80 * 5 - 4 * 6), 0x6F002FA2u + 6 * 6 + 5);
    EXPECT_EQ(ram16(ram_layer_steps + 8), 0x0200);
    EXPECT_EQ(ram16(ram_layer_steps + 10), 0x0200);
    EXPECT_EQ(ram16(kTask + ending::final_frames), 0);
    frame();
    EXPECT_EQ(ram16(kTask + ending::final_frames), 1);
    EXPECT_EQ(ram16(ram_layer_steps + 8), 0x0200);
}

// ---- Late phases ---------------------------------------------------------------

using EndingLate = EndingTest;

TEST_F(EndingLate, LayerTwoPhaseAfterItsDelay) {
    later(3);
    set16(kTask + ending::layer2_delay, 2);
    set16(kTask + ending::layer2_length, 3);
    // The filler runs 8 bytes past the part pool's cleared 512 bytes, so the checks at +510 and
    // +512 catch a clear that is too short or too long.
    for (uint32_t a = ram_part_pool_a; a < ram_part_pool_a + 520; a += 2) set16(a, 0x3333);
    std::vector<uint16_t> steps;
    for (int i = 0; i < 6; ++i) {
        frame(&game::ending_late_phase);
        // Nothing resets the step word between frames, so it adds up: each scrolling frame takes 8
        // off, from 0 to 0xFFF8 and 0xFFF0. The frame that draws the pictures adds nothing, which
        // gives the repeated value.
        steps.push_back(ram16(ram_layer_steps + 8));
    }
    // Delay 2 -> 1, then 0 with the fade; the phase: 2 (step), 1 (step),
    // 0 (pictures), -1 (step).
    EXPECT_EQ(steps, (std::vector<uint16_t>{0, 0, 0xFFF8, 0xFFF0, 0xFFF0, 0xFFE8}));
    EXPECT_EQ(events, (std::vector<Event>{{2, FadeStart, 0x044EE8}, {5, FadeBlack, 0x044EC0}}));
    EXPECT_EQ(ram16(ram_ending_layer0_step), 0);  // layer 2 is not echoed
    EXPECT_EQ(ram16(ram_part_pool_a), 0);
    EXPECT_EQ(ram16(ram_part_pool_a + 510), 0);
    EXPECT_EQ(ram16(ram_part_pool_a + 512), 0x3333);
    EXPECT_EQ(ram32(0x70007C), 0x2E0022BCu);
}

TEST_F(EndingLate, FinalPhaseTypesTwoLinesAndEndsTheMainCountdown) {
    later(3);
    // Starting at 0xB5 puts the text state at the end of its wait, so the final phase begins
    // straight away and its frame count can be read from f.
    set16(kState + 6, 0xB5);
    std::vector<int> lengths;
    for (int f = 1; f <= 240; ++f) {
        frame(&game::ending_late_phase);
        std::string line1, line2;
        for (uint32_t a = kList; a < ram32(ram_sprite_write_ptr); a += 16) {
            // Each sprite is 16 bytes, and its code less 0x58 is the character, so the text can be
            // rebuilt from the list. Spaces have entries too. The first word separates the two
            // lines.
            const char ch = static_cast<char>(ram16(a + 6) - 0x58);
            EXPECT_EQ(ram16(a + 4), 0x0130);
            (ram16(a) == 0x1200 ? line1 : line2) += ch;
        }
        if (f == 61 || f == 63 || f == 64 || f == 88 || f == 240) {
            lengths.push_back(static_cast<int>(line1.size()));
            lengths.push_back(static_cast<int>(line2.size()));
        }
        if (f == 60) {
            EXPECT_TRUE(line1.empty() && line2.empty());
        }
        if (f == 240) {
            EXPECT_EQ(line1, "THE END");
            EXPECT_EQ(line2, "THANK YOU");
        }
        // On frame 240 the phase sets the main countdown to 1, so the next run of the task body
        // brings it to zero and the closing begins.
        EXPECT_EQ(ram16(kTask + ending::main_count), f == 240 ? 1 : 30000) << f;
    }
    EXPECT_EQ(lengths, (std::vector<int>{1, 1, 1, 1, 2, 2, 7, 8, 7, 9}));
    EXPECT_EQ(events, (std::vector<Event>{{100, Sound, 0x01000655}}));
}

// ---- Pictures (variant 3) ------------------------------------------------------

using EndingPictures = EndingTest;

TEST_F(EndingPictures, SevenPicturesInAlternateHalves) {
    later(3);
    set16(kTask + ending::text_frames, 0x0A8C);  // keeps the text frames past the scroll start
    set16(kTask + ending::picture_flags, 0xA000);
    // One frame short of the wait makes the first transition start on frame 1, which anchors the
    // expected frame numbers below.
    set16(kTask + ending::picture_wait, 299);
    set16(kState + 8, 0x7000);  // a first page that outlasts the series
    struct Shown {
        int frame;
        uint32_t layer1_at, layer1, layer2_at, layer2;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;
    std::vector<int> clears;
    for (int f = 1; f <= 7 * 340 + 10; ++f) {
        // The probe cells are refilled before every frame, so a zero or a picture tile found
        // afterwards must have been written in that frame. One cell lies in each half of layer 1.
        set32(0x60003C, 0x4444);
        set32(0x6003BC, 0x4444);
        set32(0x7003BC, 0x4444);
        frame();
        if (ram32(0x60003C) == 0) clears.push_back(f);
        const uint32_t l1 = ram32(0x60003C) >> 24 == 0xE0 ? 0x60003C : ram32(0x6003BC) >> 24 == 0xE0 ? 0x6003BC : 0;
        if (l1) {
            const uint32_t l2 = l1 + 0x100000;
            shown.push_back({f, l1, ram32(l1), l2, ram32(l2)});
            set32(l1, 0x4444);
            set32(l2, 0x4444);
        }
    }
    std::vector<Shown> expected;
    std::vector<int> expected_clears;
    // A picture takes 340 frames: the clear comes on its first and the drawing on its 90th. Even
    // pictures use the half at 0x6003BC and odd ones the half at 0x60003C, with layer 2 written
    // 0x100000 higher. Picture 1 thus appears on frame 430.
    for (int p = 0; p < 7; ++p) {
        expected_clears.push_back(1 + 340 * p);
        const uint32_t l1 = p % 2 ? 0x60003C : 0x6003BC;
        expected.push_back({90 + 340 * p, l1, 0xE0000100u + 0x10 * p, l1 + 0x100000, 0xB5000200u + 0x10 * p});
    }
    expected_clears.push_back(1 + 340 * 7);
    EXPECT_EQ(clears, expected_clears);
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].frame, expected[i].frame) << i;
        EXPECT_EQ(shown[i].layer1_at, expected[i].layer1_at) << i;
        EXPECT_EQ(shown[i].layer1, expected[i].layer1) << i;
        EXPECT_EQ(shown[i].layer2, expected[i].layer2) << i;
    }
    // The eighth transition ended the series.
    EXPECT_EQ(ram8(kTask + ending::picture_flags) & 0x80, 0);
    EXPECT_EQ(ram8(kTask + ending::picture), 7);
    std::vector<Event> fades;
    for (const Event& e : events)
        if (e.kind == FadeStart || e.kind == FadeFill) fades.push_back(e);
    // Each of the seven pictures has a fill at its clear and a fade at its drawing, which makes
    // 14; the transition that ends the series adds one more fill.
    EXPECT_EQ(fades.size(), 15u);
    EXPECT_EQ(fades[0], (Event{1, FadeFill, 0x044FE6}));
    EXPECT_EQ(fades[1], (Event{90, FadeStart, 0x0450B4}));
    // The series scrolls layer 0 by 0x20 a frame from text frame 0x0A8C.
    EXPECT_EQ(ram16(ram_ending_layer0_step), 0x20);
}

TEST_F(EndingPictures, LayerStepEchoesAllButLayerTwo) {
    // Offset 8, the word the layer-2 phase steps, must leave the echo word untouched, while offset
    // 10 is still echoed. On return A0 points at the step word itself.
    for (uint16_t offset : {0, 4, 8, 10}) {
        fresh_machine();
        set16(ram_ending_layer0_step, 0x7777);
        m68k_regs.d[0] = 0x0030;
        m68k_regs.d[1] = offset;
        ASSERT_TRUE(run_routine(&game::layer_step_and_echo));
        EXPECT_EQ(ram16(ram_layer_steps + offset), 0x0030) << offset;
        EXPECT_EQ(ram16(ram_ending_layer0_step), offset == 8 ? 0x7777 : 0x0030) << offset;
        EXPECT_EQ(m68k_regs.a[0], ram_layer_steps + offset);
    }
}

}  // namespace
