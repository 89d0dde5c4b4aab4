// The ranking table (insert, tagged name slots, the name copy) and the name
// entry: its set-up, the cursor on the letter grid, letters, erase, end
// mark, start and time-out, the hand-over between two players and the end
// countdown.
#include <algorithm>
#include <csetjmp>
#include <ostream>
#include <vector>

#include "game/screens/ranking.routines.h"
#include "game/screens/score_records.h"
#include "runtime/kit.h"
#include "runtime/run_loop.h"
#include "synthetic/ranking_tables.h"
#include "tests/game/system/system_fixture.h"
#include "tests/support/fixture.h"

namespace {

using namespace game;
using fixture::Regs;
using enum fixture::Reg;

constexpr uint32_t kBackdrop = 0x0447A0, kStateMark = 0x0447DA;
constexpr uint32_t kSoundRequest = 0x065446, kSoundFadeAll = 0x0657D8;
constexpr uint32_t kFadeStart = 0x045A38, kFadeBlack = 0x045AD8, kPaletteReload = 0x046694;
constexpr uint32_t kClearLayers = 0x04F650, kEndOfGameClear = 0x001F96, kStartFlowTasks = 0x001AB8;
// The grid's name codes: the letters A-Z and the full stop of the second
// font (character + 0x58), 0 for the end mark.
constexpr uint16_t kCode(uint32_t cell) {
    // Cell 8 gives I, 0x49 + 0x58 = 0xA1. The argument has to be a cell of the grid, 0 to 27; a
    // larger one would give the full stop's code.
    return cell == 27 ? 0 : static_cast<uint16_t>((cell < 26 ? 'A' + cell : '.') + 0x58);
}

// The default ranking of the ROM tables, loaded as the score task's boot
// frame does.
class RankingBase : public fixture::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        synthetic::write_ranking(rom_image());
        // Names take three words a row, the other columns one word and the scores one long. The
        // tags 0x0088 to 0x008C differ from row to row, so a shifted row can be recognised.
        for (uint32_t r = 0; r < 5; ++r) {
            set32(ram_ranking_scores + 4 * r, synthetic::kRankingDefaultScores[r]);
            for (uint32_t k = 0; k < 3; ++k) set16(ram_ranking_names + 6 * r + 2 * k, ram16(0x042596 + 6 * r + 2 * k));
            set16(ram_ranking_ships + 2 * r, ram16(0x0425B4 + 2 * r));
            set16(ram_ranking_stages + 2 * r, ram16(0x0425C0 + 2 * r));
            set16(ram_ranking_tags + 2 * r, static_cast<uint16_t>(0x0088 + r));
        }
    }
    std::vector<uint16_t> name(uint32_t row) const { return ram_words(ram_ranking_names + 6 * row, 3); }
};

class RankingTable : public RankingBase {};

// A score is placed below the rows that are equal to it or higher, so a tie never displaces the
// older entry, and a tie with the fifth row is not placed at all.
TEST_F(RankingTable, InsertShiftsTheLowerRowsAndLeavesTheSlotForTheTag) {
    struct Case {
        uint32_t score;
        int position;  // 5 = not placed
    };
    const Case cases[] = {
        {0x00060000, 0}, {0x00050000, 1}, {0x00040000, 2},  // equal to row 2's: below it
        {0x00025000, 3}, {0x00010001, 4}, {0x00010000, 5},  // equal to the fifth: refused
        {0x00000000, 5},
    };
    for (const Case& c : cases) {
        fresh_machine();
        const uint32_t record = ram_player1;
        set16(record + ranking::rec_stage, 0xAE20);
        set16(record + ranking::rec_ship, 4);
        set16(record + ranking::rec_tag, 0x00A5);
        // The table is copied before the call because the expected rows below are worked out from
        // the old ones.
        std::vector<uint32_t> scores;
        std::vector<std::vector<uint16_t>> names;
        std::vector<uint16_t> stages = ram_words(ram_ranking_stages, 5), ships = ram_words(ram_ranking_ships, 5),
                              tags = ram_words(ram_ranking_tags, 5);
        for (uint32_t r = 0; r < 5; ++r) {
            scores.push_back(ram32(ram_ranking_scores + 4 * r));
            names.push_back(name(r));
        }
        // Filling comes first, as it would overwrite the two inputs: the score in D7 and the
        // player's record in A4.
        fill_registers();
        m68k_regs.d[7] = c.score;
        m68k_regs.a[4] = record;
        ASSERT_TRUE(run_routine(&game::ranking_insert));
        SCOPED_TRACE(testing::Message() << std::hex << c.score);
        // The record holds the position times 4, the byte offset of a score, while D2 holds the
        // plain row number: third place is 8 and 2, and a refused score is 20 and 5.
        EXPECT_EQ(ram16(record + ranking::rec_position), 4 * c.position);
        EXPECT_EQ(m68k_regs.d[2] & 0xFFFF, static_cast<uint32_t>(c.position));
        // A refused score is reported by the carry flag, and the table must be as it was.
        if (c.position == 5) {
            EXPECT_TRUE(m68k_regs.c);
            for (uint32_t r = 0; r < 5; ++r) {
                EXPECT_EQ(ram32(ram_ranking_scores + 4 * r), scores[r]);
                EXPECT_EQ(name(r), names[r]);
            }
            EXPECT_EQ(ram_words(ram_ranking_ships, 5), ships);
            continue;
        }
        EXPECT_FALSE(m68k_regs.c);
        const uint32_t p = static_cast<uint32_t>(c.position);
        EXPECT_EQ(ram32(record + ranking::rec_slot), ram_ranking_names + 6 * p);
        // For position 2, rows 0 and 1 stay, row 3 takes the old row 2, row 4 takes the old row 3,
        // and the old row 4 drops out. Rows 2 and 3 then have the same name words, and the
        // record's slot points at the new row's, where the tag can be written.
        for (uint32_t r = 0; r < 5; ++r) {
            const uint32_t from = r <= p ? r : r - 1;  // the new row keeps its old name words
            EXPECT_EQ(ram32(ram_ranking_scores + 4 * r), r == p ? c.score : scores[from]) << r;
            EXPECT_EQ(name(r), names[from]) << r;
            EXPECT_EQ(ram16(ram_ranking_stages + 2 * r), r == p ? 0xAE20 : stages[from]) << r;
            EXPECT_EQ(ram16(ram_ranking_ships + 2 * r), r == p ? 4 : ships[from]) << r;
            EXPECT_EQ(ram16(ram_ranking_tags + 2 * r), r == p ? 0x00A5 : tags[from]) << r;
        }
    }
}

// The score falls between the second and third rows, so the position is 2 and the record gets 8.
// D0 is 16, the byte offset of the fifth score, and A2 is the start of the names. A change to
// these results also affects the insert.
TEST_F(RankingTable, FindPositionLeavesItsIndexesForTheInsert) {
    m68k_regs.d[7] = 0x00035000;
    m68k_regs.a[4] = ram_player2;
    ASSERT_TRUE(run_routine(&game::ranking_find_position));
    EXPECT_EQ(m68k_regs.d[2] & 0xFFFF, 2u);
    EXPECT_EQ(m68k_regs.d[0] & 0xFFFF, 16u);
    EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, 2u);
    EXPECT_EQ(m68k_regs.a[2], ram_ranking_names);
    EXPECT_EQ(ram16(ram_player2 + ranking::rec_position), 8);
    EXPECT_FALSE(m68k_regs.c);
}

// Two rows have player 1's tag 0x00FF and one has player 2's 0x00FE. The search must stop at the
// first match, row 1, and D4 is then 4 less the row number: 3 for row 1, 2 for row 2.
TEST_F(RankingTable, NameSlotsAreFoundByTagAndTheNameGoesToEveryTaggedRow) {
    set16(ram_ranking_names + 6 * 1, 0x00FF);
    set16(ram_ranking_names + 6 * 2, 0x00FE);
    set16(ram_ranking_names + 6 * 3, 0x00FF);
    struct Case {
        void (*routine)();
        uint16_t d0;
        uint32_t slot;
        uint16_t d4;
    };
    // The first routine takes the tag from D0. The other two must find their player's row although
    // D0 is 0.
    const Case found[] = {
        {&game::ranking_find_name_slot, 0x00FF, ram_ranking_names + 6, 3},
        {&game::ranking_find_name_slot_p1, 0, ram_ranking_names + 6, 3},
        {&game::ranking_find_name_slot_p2, 0, ram_ranking_names + 12, 2},
    };
    for (const Case& c : found) {
        m68k_regs.d[0] = c.d0;
        ASSERT_TRUE(run_routine(c.routine));
        EXPECT_EQ(m68k_regs.a[0], c.slot);
        EXPECT_EQ(m68k_regs.d[4] & 0xFFFF, c.d4);
        EXPECT_FALSE(m68k_regs.c);
    }
    // A tag that no row has sets the carry flag. The non-zero upper half of the input shows that
    // the whole of D0 is replaced, not just its low word.
    m68k_regs.d[0] = 0x12340077;
    ASSERT_TRUE(run_routine(&game::ranking_find_name_slot));
    EXPECT_EQ(m68k_regs.d[0], 0x0000FFFFu);
    EXPECT_TRUE(m68k_regs.c);

    // Player 1 entered twice in one game: both rows get the name; player 2's
    // row keeps its tag.
    set_words(0x102700, {0x0101, 0x0102, 0x0103});
    // A0 points at the three finished letters and A4 at the player's record, whose player index
    // decides which tag is looked for.
    m68k_regs.a[0] = 0x102700;
    m68k_regs.a[4] = ram_player1;
    set16(ram_player1 + name_entry::player_index, 0);
    ASSERT_TRUE(run_routine(&game::ranking_copy_name));
    EXPECT_EQ(name(1), (std::vector<uint16_t>{0x0101, 0x0102, 0x0103}));
    EXPECT_EQ(name(3), (std::vector<uint16_t>{0x0101, 0x0102, 0x0103}));
    EXPECT_EQ(ram16(ram_ranking_names + 12), 0x00FE);
}

// The name entry with its callees standing in: input refresh, backdrop,
// sounds, fades and the end of the play are recorded as events.
class NameEntry : public RankingBase {
protected:
    // One call of a stood-in routine: its address and the register value recorded with it. The
    // defaulted comparison lets a test compare whole event lists, and so the order of the calls as
    // well.
    struct Event {
        uint32_t at, value;
        bool operator==(const Event&) const = default;
        friend void PrintTo(const Event& e, std::ostream* os) {
            *os << std::hex << "{" << e.at << ", " << e.value << "}";
        }
    };
    void SetUp() override {
        RankingBase::SetUp();
        events.clear();
        backdrops = 0;
        stand_in(kBackdrop, [this] {
            ++backdrops;
            k68::rts();
        });
        // The numbers choose the register that matters for each routine: D0 for a sound request,
        // D2 for the fade of all sounds and A0 for the two fades. The routines without a number
        // record 0.
        record(kStateMark, 0);
        record(kSoundRequest, 0);
        record(kSoundFadeAll, 2);
        record(kFadeStart, 8);
        record(kFadeBlack, 8);
        record(kClearLayers);
        record(kEndOfGameClear);
        record(kStartFlowTasks);
        record(kPaletteReload);
        set32(ram_sprite_write_ptr, 0x400000);
        // These tags replace the first letter of each row, as for players who have been placed and
        // not yet named. Two rows for player 1 let the tests check that the name reaches both.
        set16(ram_ranking_names + 6 * 1, 0x00FF);  // player 1's rows 2 and 4
        set16(ram_ranking_names + 6 * 3, 0x00FF);
        set16(ram_ranking_names + 6 * 4, 0x00FE);  // player 2's row 5
    }
    // Records the call with register reg (0-7 D, 8-15 A; none: 0) as its value.
    void record(uint32_t at, int reg = -1) {
        stand_in(at, [this, at, reg] {
            events.push_back({at, reg < 0 ? 0 : reg < 8 ? m68k_regs.d[reg] : m68k_regs.a[reg - 8]});
            if (at == kFadeBlack) m68k_regs.a[3] = 0xDEAD;  // the fades change A3
            k68::rts();
        });
    }
    std::vector<Event> events_at(uint32_t at) const {
        std::vector<Event> out;
        for (const Event& e : events)
            if (e.at == at) out.push_back(e);
        return out;
    }
    static uint32_t rec(int p) { return p == 0 ? ram_player1 : ram_player2; }
    // One frame of player p's entry with these inputs pressed for this frame
    // alone, all released the frame before (the real input refresh makes
    // them the new presses).
    void frame(int p, uint8_t pressed = 0, bool start = false) {
        set8(0x104492 + 2 * p, 0);
        set8(0x101255 + 2 * p, pressed);
        // Player 1's start is bit 0x01 and player 2's is 0x08. The whole byte is written, so the
        // other player's start is released at the same time.
        set8(ram_coin_bits, start ? (p == 0 ? 0x01 : 0x08) : 0);
        m68k_regs.a[6] = ram_game_flags_low;
        ASSERT_TRUE(run_routine(p == 0 ? &game::name_entry_p1 : &game::name_entry_p2));
        set8(0x101255 + 2 * p, 0);
    }
    // The set-up frame, then the lead-in skipped: the next frame takes input.
    void start_entry(int p) {
        // The request is bit 0x02 for player 1 and 0x04 for player 2. It is added to the flags, so
        // an entry that the other player has already begun goes on.
        set8(ram_play_flags_low, static_cast<uint8_t>(ram8(ram_play_flags_low) | (2 << p)));
        frame(p);
        // Setting the frame counter to the lead-in saves running 126 idle frames. The events of
        // the set-up are dropped, so a test sees only those it causes itself; the backdrop count
        // is kept.
        set16(rec(p) + name_entry::frames, name_entry::lead_in);
        events.clear();
    }
    uint16_t field(int p, uint32_t offset) const { return ram16(rec(p) + offset); }
    std::vector<Event> events;
    int backdrops = 0;
};

// Follows player 1 through the set-up of an empty screen, then player 2 joining it, then player
// 1's lead-in. The two players' records differ in request bit, attribute, starting cell and in who
// draws the backdrop.
TEST_F(NameEntry, FirstEntryBuildsTheScreenALaterOneOnlyItsOwnParts) {
    set8(ram_play_flags_low, 0x02);
    frame(0);
    EXPECT_EQ(field(0, name_entry::request_bit), 1);
    // The slot is the first row tagged for the player, row 2; the second one, row 4, gets its name
    // when the entry is finished.
    EXPECT_EQ(ram32(rec(0) + name_entry::slot), ram_ranking_names + 6);
    EXPECT_EQ(field(0, name_entry::cursor_a), 0x3800);
    EXPECT_EQ(field(0, name_entry::cursor_b), 0x0C00);
    EXPECT_EQ(field(0, name_entry::cell), 0);
    EXPECT_EQ(field(0, name_entry::cursor_code), 0xAD7E);
    EXPECT_EQ(field(0, name_entry::attr), 0x1530);
    EXPECT_EQ(field(0, name_entry::backdrop), 1);
    EXPECT_EQ(field(0, name_entry::frames), 1) << "the set-up frame counts";
    EXPECT_EQ(ram16(ram_name_entry_built), 1);
    EXPECT_EQ(events, (std::vector<Event>{
                          {kClearLayers, 0}, {kSoundRequest, 0x8000000A}, {kFadeBlack, rom_name_entry_fade_in}}));
    EXPECT_EQ(backdrops, 1);
    // Second place's label (index 4 - 1 of the label table), one column of three.
    for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(ram32(0x600094 + 0x80 * k), 0x9E000000u + 0x7E43 + k) << k;
    EXPECT_EQ(ram32(0x70004C), 0x5E001A00u);
    EXPECT_EQ(ram32(0x50004C), 0x1E003258u);
    EXPECT_EQ(ram32(0x50004C - 4 * 19 + 0x80 * 14), 0x1E003258u + 19 * 15 + 14) << "20 columns of 15";

    // Player 2 joins the built screen: its label, no clear, no music.
    events.clear();
    backdrops = 0;
    // Both request bits are set now, and ram_name_entry_built is still 1 from player 1's set-up,
    // which tells the routine to leave the screen as it is.
    set8(ram_play_flags_low, 0x06);
    frame(1);
    EXPECT_EQ(field(1, name_entry::request_bit), 2);
    EXPECT_EQ(field(1, name_entry::player_index), 1);
    EXPECT_EQ(field(1, name_entry::attr), 0x1430);
    EXPECT_EQ(field(1, name_entry::cursor_b), 0x1200);
    EXPECT_EQ(field(1, name_entry::cell), 1);
    EXPECT_EQ(field(1, name_entry::backdrop), 0);
    EXPECT_EQ(ram32(rec(1) + name_entry::slot), ram_ranking_names + 24);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(backdrops, 0);
    EXPECT_EQ(ram32(0x600414), 0x9E000000u + 0x7E4C) << "fifth place's label";

    // The lead-in: frames up to 127 only draw the backdrop.
    for (int f = 2; f <= 127; ++f) frame(0, 0x01 | 0x10, true);
    EXPECT_EQ(field(0, name_entry::frames), 127);
    EXPECT_EQ(field(0, name_entry::letters), 0);
    EXPECT_TRUE(events.empty());
    // The write pointer has not moved, so neither cursor nor marker was drawn during the lead-in.
    EXPECT_EQ(ram32(ram_sprite_write_ptr), 0x400000u);
}

// The grid is seven cells wide: right adds 1 to the cell and 0x0600 to axis B, down adds 7 to the
// cell and takes 0x0600 from axis A. A move against an edge is dropped. In the diagonal case the
// move down still counts, but the blocked left suppresses the sound.
TEST_F(NameEntry, CursorMovesOnTheGridAndStopsAtItsEdges) {
    struct Case {
        const char* what;
        uint16_t cell, a, b;
        uint8_t pressed;
        uint16_t want_cell, want_a, want_b;
        bool sound;
    };
    const Case cases[] = {
        {"right", 0, 0x3800, 0x0C00, 0x08, 1, 0x3800, 0x1200, true},
        {"down", 0, 0x3800, 0x0C00, 0x02, 7, 0x3200, 0x0C00, true},
        {"left at the first column", 0, 0x3800, 0x0C00, 0x04, 0, 0x3800, 0x0C00, false},
        {"up and left at the top-left cell", 0, 0x3800, 0x0C00, 0x05, 0, 0x3800, 0x0C00, false},
        {"down, then a clamped left", 0, 0x3800, 0x0C00, 0x06, 7, 0x3200, 0x0C00, false},
        {"up wins over down", 7, 0x3200, 0x0C00, 0x03, 0, 0x3800, 0x0C00, true},
        {"left wins over right", 8, 0x3200, 0x1200, 0x0C, 7, 0x3200, 0x0C00, true},
        {"down on the bottom row", 23, 0x2600, 0x1E00, 0x02, 23, 0x2600, 0x1E00, false},
        {"right on the last column", 13, 0x3200, 0x3000, 0x08, 13, 0x3200, 0x3000, false},
        {"buttons only", 5, 0x3800, 0x2A00, 0x00, 5, 0x3800, 0x2A00, false},
    };
    for (const Case& c : cases) {
        fresh_machine();
        start_entry(0);
        // The cell number and the two coordinates are separate fields of the record, so a test has
        // to set all three to place the cursor.
        set16(rec(0) + name_entry::cell, c.cell);
        set16(rec(0) + name_entry::cursor_a, c.a);
        set16(rec(0) + name_entry::cursor_b, c.b);
        frame(0, c.pressed);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(field(0, name_entry::cell), c.want_cell);
        EXPECT_EQ(field(0, name_entry::cursor_a), c.want_a);
        EXPECT_EQ(field(0, name_entry::cursor_b), c.want_b);
        const std::vector<Event> moved = {{kSoundRequest, 0x01000028}};
        EXPECT_EQ(events_at(kSoundRequest), c.sound ? moved : std::vector<Event>());
        // The preview tile on the letter row shows the cell under the cursor.
        EXPECT_EQ(ram32(0x600190), 0x96000000u + 0x7E00 + c.want_cell);
    }
}

// Each case plays a list of presses, one a frame, on a new entry. Buttons 1 and 3 take the letter
// under the cursor and button 2 erases. Start takes the current letter and ends the entry, but
// with no letter taken yet it gives a fixed name instead.
TEST_F(NameEntry, LettersEraseEndMarkAndStartMakeTheName) {
    enum : uint8_t { Up = 0x01, Down = 0x02, Left = 0x04, Right = 0x08, B1 = 0x10, B2 = 0x20, B3 = 0x40 };
    struct Step {
        uint8_t pressed;
        bool start;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<uint16_t> name;
        int letter_sounds;
    };
    const Step down = {Down, false}, right = {Right, false}, b1 = {B1, false}, b2 = {B2, false}, b3 = {B3, false},
               start = {0, true};
    // The end mark is cell 27, three rows down and six columns right: 3 * 7 + 6 = 27. It fills the
    // rest of the name with 0. An erase makes no letter sound, so the erase case counts four
    // letters, and button 2 with nothing to erase changes nothing.
    const Case cases[] = {
        {"three letters", {b1, right, b1, down, b3}, {kCode(0), kCode(1), kCode(8)}, 3},
        {"start before any letter", {start}, {0x009D, 0x00AB, 0x00A8}, 1},
        {"start after one letter", {b1, right, start}, {kCode(0), kCode(1), 0}, 2},
        {"end mark after two letters",
         {b1, b1, down, down, down, right, right, right, right, right, right, b1},
         {kCode(0), kCode(0), 0},
         3},
        {"erase, then letters again", {b1, b2, right, b1, b1, b3}, {kCode(1), kCode(1), kCode(1)}, 4},
        {"button 2 before any letter", {b2, b2, start}, {0x009D, 0x00AB, 0x00A8}, 1},
    };
    for (const Case& c : cases) {
        fresh_machine();
        start_entry(0);
        for (const Step& s : c.steps) {
            // Checked before each press, so only the last step of a case may finish the entry.
            ASSERT_EQ(field(0, name_entry::countdown), 0) << c.what << ": finished early";
            frame(0, s.pressed, s.start);
        }
        SCOPED_TRACE(c.what);
        EXPECT_EQ(name(1), c.name);
        EXPECT_EQ(name(3), c.name) << "the second row tagged for player 1";
        EXPECT_EQ(field(0, name_entry::countdown), 0x00C0) << "the only entry: the end countdown starts";
        EXPECT_EQ(ram8(ram_play_flags_low), 0x02) << "the request stays until the countdown ends";
        // Cursor moves use the same sound routine, so their requests are subtracted; what remains
        // are the sounds of the letters.
        EXPECT_EQ(events_at(kSoundRequest).size() -
                      std::count(events.begin(), events.end(), Event{kSoundRequest, 0x01000028}),
                  static_cast<size_t>(c.letter_sounds));
        for (const Event& e : events_at(kSoundRequest))
            EXPECT_TRUE(e.value == 0x0400032F || e.value == 0x01000028) << std::hex << e.value;
    }
}

// The letters' tiles lie 0x80 bytes apart, and the preview stands at the position that is filled
// next.
TEST_F(NameEntry, EraseTakesTheLastLetterBackAndBlanksTheNextTile) {
    start_entry(0);
    frame(0, 0x10);
    EXPECT_EQ(field(0, name_entry::letters), 1);
    // A frame without input lets the preview appear at the second position, so that there is a
    // tile for the erase to blank.
    frame(0);
    EXPECT_EQ(ram32(0x600190 + 0x80), 0x96007E00u) << "the preview at the second position";
    frame(0, 0x20);
    EXPECT_EQ(field(0, name_entry::letters), 0);
    // The erased word becomes 0; the tag that was there before the first letter does not come
    // back.
    EXPECT_EQ(ram16(ram_ranking_names + 6), 0);
    EXPECT_EQ(ram32(0x600190 + 0x80), 0u);
}

// Unlike start, the time-out never gives the fixed name: with no letter taken, the name is the
// letter under the cursor and two zeros.
TEST_F(NameEntry, TimeOutTakesTheCellUnderTheCursorAsItStands) {
    start_entry(0);
    set16(rec(0) + name_entry::cell, 5);
    // Each call adds one to the counter before it is compared. From time_limit - 1 the first call
    // still takes input and the second times out; from time_limit, as further down, a single call
    // is enough.
    set16(rec(0) + name_entry::frames, name_entry::time_limit - 1);
    frame(0);
    EXPECT_EQ(field(0, name_entry::countdown), 0) << "frame 0x52F still takes input";
    frame(0);
    EXPECT_EQ(name(1), (std::vector<uint16_t>{kCode(5), 0, 0}));
    EXPECT_EQ(field(0, name_entry::countdown), 0x00C0);
    EXPECT_TRUE(events_at(kSoundRequest).empty()) << "no sound on the time-out";

    // After two letters the third comes from the cursor.
    fresh_machine();
    start_entry(0);
    frame(0, 0x10);
    frame(0, 0x10);
    // Cell 27 is the end mark, so the third word is 0 here, the same as an unused letter.
    set16(rec(0) + name_entry::cell, 27);
    set16(rec(0) + name_entry::frames, name_entry::time_limit);
    frame(0);
    EXPECT_EQ(name(1), (std::vector<uint16_t>{kCode(0), kCode(0), 0}));
}

// One player at a time draws the backdrop, and the end countdown belongs to the last one to
// finish. Player 1 therefore starts no countdown here: the request bit is cleared and the backdrop
// flag passes to player 2.
TEST_F(NameEntry, FirstToFinishHandsTheBackdropToTheOther) {
    start_entry(0);
    start_entry(1);
    EXPECT_EQ(field(1, name_entry::backdrop), 0);
    frame(1);
    frame(0, 0, true);
    EXPECT_EQ(ram8(ram_play_flags_low), 0x04) << "player 1's request ends";
    EXPECT_EQ(field(0, name_entry::countdown), 0);
    EXPECT_EQ(field(1, name_entry::backdrop), 1);
    backdrops = 0;
    // With no other request left, this start both completes player 2's name and begins the
    // countdown.
    frame(1, 0, true);
    EXPECT_EQ(backdrops, 1) << "player 2 draws the backdrop from the next frame on";
    EXPECT_EQ(name(4), (std::vector<uint16_t>{0x009D, 0x00AB, 0x00A8}));
    EXPECT_EQ(field(1, name_entry::countdown), 0x00C0);
}

// Runs the countdown of 0x00C0 = 192 frames to its end, once for each of the two ways out, which
// ram_stage_reached chooses between: 0 restarts the attract sequence, 2 takes the palette reload.
TEST_F(NameEntry, EndCountdownFadesOutAndRestartsTheAttractSequence) {
    for (bool reload : {false, true}) {
        fresh_machine();
        start_entry(0);
        frame(0, 0, true);
        ASSERT_EQ(field(0, name_entry::countdown), 0x00C0);
        set16(ram_stage_reached, reload ? 2 : 0);
        // Drops the sound of the start press, so that the events below belong to the countdown
        // alone.
        events.clear();
        std::vector<int> backdrop_frames, fade_frames, sound_frames;
        int end_frame = 0;
        for (int f = 1; f <= 200 && end_frame == 0; ++f) {
            const int before = backdrops;
            const size_t seen = events.size();
            // The press on the last frame gives the value passed to kStateMark something to show:
            // its low byte must be 0x40.
            frame(0, f == 192 ? 0x40 : 0);
            if (backdrops != before) backdrop_frames.push_back(f);
            for (size_t k = seen; k < events.size(); ++k) {
                if (events[k].at == kFadeStart) fade_frames.push_back(f);
                if (events[k].at == kSoundFadeAll) sound_frames.push_back(f);
                if (events[k].at == kStateMark) end_frame = f;
            }
        }
        SCOPED_TRACE(reload ? "palette reload" : "restart");
        EXPECT_EQ(end_frame, 192);
        // The sounds begin to fade one frame ahead of the picture, with 128 frames of the
        // countdown left.
        EXPECT_EQ(sound_frames, std::vector<int>{64});
        EXPECT_EQ(fade_frames, std::vector<int>{65});
        EXPECT_EQ(events_at(kSoundFadeAll)[0].value & 0xFF, 0x20u);
        EXPECT_EQ(events_at(kFadeStart)[0].value, rom_name_entry_fade_out);
        // With the last backdrop on frame 177, a total of 176 means that exactly one earlier frame
        // draws none.
        EXPECT_EQ(backdrop_frames.size(), 176u);
        EXPECT_EQ(backdrop_frames.back(), 177) << "none on the last 15 frames";
        EXPECT_EQ(events_at(kStateMark)[0].value & 0xFFFF, 0xFF40u) << "0xFF00 and this frame's new presses";
        EXPECT_EQ(ram8(ram_play_flags_low) & 0x06, 0);
        // The reload must not start the flow tasks. The restart instead sets the play flags to
        // 0x0008, clears the ended game and starts those tasks; the layers are cleared once on
        // either way.
        if (reload) {
            EXPECT_EQ(events_at(kPaletteReload).size(), 1u);
            EXPECT_TRUE(events_at(kStartFlowTasks).empty());
        } else {
            EXPECT_EQ(ram16(ram_play_flags), 0x0008);
            EXPECT_EQ(events_at(kEndOfGameClear).size(), 1u);
            EXPECT_EQ(events_at(kStartFlowTasks).size(), 1u);
        }
        EXPECT_EQ(events_at(kClearLayers).size(), 1u);
    }
}

// Player 2 has a request but no row with the tag 0x00FE. While player 1 is still entering a name,
// only player 2's request bit is cleared and no stood-in routine is called.
TEST_F(NameEntry, APlayerWithoutATaggedRowLeavesAtOnce) {
    set16(ram_ranking_names + 6 * 4, 0x0091);  // no row for player 2
    set8(ram_play_flags_low, 0x06);
    frame(1);
    EXPECT_EQ(ram8(ram_play_flags_low), 0x02) << "player 1 still enters";
    EXPECT_TRUE(events.empty());

    // Now player 2's request is the only one, so leaving ends the play at once. The events show no
    // sound, no fade and no countdown, just the steps of the restart.
    set8(ram_play_flags_low, 0x04);
    frame(1);
    EXPECT_EQ(ram16(ram_play_flags), 0x0008);
    EXPECT_EQ(events, (std::vector<Event>{{kClearLayers, 0}, {kEndOfGameClear, 0}, {kStartFlowTasks, 0}}));
}

// The cursor code goes up by 4 on parity 0 frames and holds on the others, through the four values
// 0xAD7E, 0xAD82, 0xAD86 and 0xAD8A. The next step would give 0xAD8E, which becomes 0xAD7E again.
TEST_F(NameEntry, CursorAndMarkerSpritesBlinkEveryOtherFrame) {
    start_entry(1);
    frame(1, 0x10);  // one letter: the marker moves to the second position
    set32(ram_sprite_write_ptr, 0x400000);
    set16(rec(1) + name_entry::cursor_code, 0xAD7E);
    std::vector<uint16_t> codes;
    for (int f = 0; f < 6; ++f) {
        set16(ram_frame_parity, static_cast<uint16_t>(f & 1));
        frame(1);
        codes.push_back(field(1, name_entry::cursor_code));
    }
    EXPECT_EQ(codes, (std::vector<uint16_t>{0xAD82, 0xAD82, 0xAD86, 0xAD86, 0xAD8A, 0xAD8A}));
    set16(ram_frame_parity, 0);
    // The list is started again so that it holds the sprites of this one frame. The cursor is
    // drawn 0x0400 below its stored position on both axes: (0x3800, 0x1200) gives (0x3400,
    // 0x0E00).
    set32(ram_sprite_write_ptr, 0x400000);
    frame(1);
    EXPECT_EQ(field(1, name_entry::cursor_code), 0xAD7E) << "0xAD8E wraps";
    // Cursor over cell 1 (0x3800, 0x1200), then the marker; player 2's
    // codes are 0x10 higher.
    EXPECT_EQ(ram_words(0x400000, 7), (std::vector<uint16_t>{0x3400, 0x0E00, 0x1430, 0xAD8E, 0x0100, 0x0100, 0x0202}));
    EXPECT_EQ(ram_words(0x400010, 7), (std::vector<uint16_t>{0x0E00, 0x2A00, 0x1430, 0xAD8E, 0x0100, 0x0100, 0x0202}));
    // One letter is taken, so the preview is at the second position, 0x80 bytes on, and shows cell
    // 1, which is still under the cursor.
    EXPECT_EQ(ram32(0x600510 + 0x80), 0x96007E01u) << "player 2's letter row";
}

}  // namespace

// The whole program on the synthetic image: a started game whose only
// player loses the last life with a score that beats the fifth row; the
// continue offer runs out, the game-over screen passes, the name entry
// times out with the cursor's first letter and the attract sequence
// restarts, with no missing routine and no bad access on the way.
class GameOverNameEntry : public system_test::SystemTest {};

TEST_F(GameOverNameEntry, AGameEndsThroughTheNameEntryIntoTheAttractSequence) {
    // The frame on which each milestone was first seen; 0 means not yet, so the callback records
    // each one only once.
    struct Watch {
        uint64_t requested = 0, built = 0, finished = 0, restarted = 0;
    } watch;
    load_eeprom();
    // The lambda captures nothing and gets the watch through callback_user. The watch is a local
    // of this test, so it has to outlive the run below.
    m->callback_user = &watch;
    m->frame_callback = [](Machine* mm, void* user) {
        Watch& w = *static_cast<Watch*>(user);
        const uint64_t f = mm->frame_counter;
        uint16_t p1 = 0;
        // Two presses of four frames each, one at 100 and one at 400, get the game started.
        if (f >= 100 && f < 104) p1 = 0x0100;
        if (f >= 400 && f < 404) p1 = 0x0080;
        machine_set_inputs(mm, p1, 0);
        if (f == 3000) {
            // What the player code does when the last ship is lost.
            m68k_write32(ram_scores, 0x00015000);
            m68k_write16(ram_lives_p1, 0);
            m68k_write16(0x102524, 1);  // the keep-levels and respawn flags of a lost ship
            m68k_write16(0x102528, 1);
            // Adds one bit to the flags and keeps the others, since the game is running and uses
            // them.
            m68k_write8(ram_game_flags_low, static_cast<uint8_t>(m68k_read8(ram_game_flags_low) | 0x20));
        }
        if (!w.requested && (m68k_read8(ram_play_flags_low) & 0x02)) w.requested = f;
        if (!w.built && m68k_read16(ram_name_entry_built) == 1) w.built = f;
        if (!w.finished && m68k_read16(ram_player1 + name_entry::countdown) == name_entry::end_frames) w.finished = f;
        // The same flag value counts only after the name is finished; an earlier match would not
        // be the restart.
        if (w.finished && !w.restarted && m68k_read16(ram_game_flags) == 0x0080) w.restarted = f;
    };
    std::jmp_buf jump;
    m->jump_buffer = &jump;
    // The milestones checked below need at least 3000 + 2400 + 252 + 2654 + 384 = 8690 frames, so
    // a lower limit must stay well above that.
    m->frame_limit = 12000;
    m68k_reset();
    // The direct call of setjmp returns 0 and enters the loop. A jump back through the machine's
    // jump buffer makes it return non-zero, which skips the loop and goes on to the checks.
    if (setjmp(jump) == 0) run_dispatch_loop(nullptr, nullptr);
    // The buffer is a local variable, so the machine must not keep a pointer to it after the test.
    m->jump_buffer = nullptr;
    EXPECT_EQ(m68k_missing_count(), 0u);
    EXPECT_EQ(m->bad_reads + m->bad_writes, 0u);
    EXPECT_GT(watch.requested, 3000u + 2 * 1200) << "after the continue countdown";
    EXPECT_GT(watch.built, watch.requested + 252) << "after the game-over screen";
    // The frame counter goes up by two for each frame of the game, so 127 + 1200 = 1327 game
    // frames are 2654 here, and the countdown's 192 are 384.
    EXPECT_EQ(watch.finished, watch.built + 2 * (127 + 1200)) << "lead-in and time limit, two frame ends a frame";
    EXPECT_EQ(watch.restarted, watch.finished + 2 * 192) << "the end countdown";
    // Row numbers start at 0, so index 3 is fourth place. The score is BCD, 15000, as written at
    // frame 3000.
    EXPECT_EQ(ram32(ram_ranking_scores + 4 * 3), 0x00015000u) << "fourth place, above the default 20";
    EXPECT_EQ(ram32(ram_ranking_scores + 4 * 4), 0x00000020u) << "the fourth moved down";
    EXPECT_EQ(ram_words(ram_ranking_names + 6 * 3, 3), (std::vector<uint16_t>{kCode(0), 0, 0}))
        << "the time-out's letter";
}
