// The ship choice of a player who joins a running game: the list without
// the other player's ship and the cursor on the first offered one, moves
// that jump over the other ship, the confirm by a button or on the 600th
// frame, and the player coming back, who is asked nothing and whose
// confirm sound is read through whatever the cursor word holds.
#include <algorithm>
#include <vector>

#include "game/screens/join_choice.routines.h"
#include "game/screens/select_records.h"
#include "runtime/kit.h"
#include "synthetic/select_tables.h"
#include "tests/support/fixture.h"

namespace {

using namespace game;
using namespace game::join_rec;

constexpr uint32_t kTask = 0x100082;
constexpr uint32_t kRecords[2] = {record_p1, record_p2};
constexpr GameRoutine kChoice[2] = {&game::select_choice_p1, &game::select_choice_p2};

struct Sprite {
    uint16_t a, b, attr, code, size;
    bool operator==(const Sprite&) const = default;
};

class JoinTimeChoice : public fixture::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        synthetic::write_select(rom_image());
        sounds.clear();
        channels.clear();
        sprites.clear();
        reads = 0;
        stand_in(0x04F420, [this] {
            ++reads;
            k68::rts();
        });
        stand_in(0x04F43A, [this] {
            ++reads;
            k68::rts();
        });
        stand_in(0x065446, [this] {
            sounds.push_back(m68k_regs.d[0]);
            k68::rts();
        });
        stand_in_channel();
        stand_in(0x0527F0, [this] {
            const auto w = [](int n) { return static_cast<uint16_t>(m68k_regs.d[n]); };
            sprites.push_back({w(1), w(2), w(3), w(4), w(5)});
            k68::rts();
        });
        set16(kTask + 8, 0x1234);
    }
    // Only the input readers stood in: the sound driver is the real one.
    void real_sound_driver() {
        fixture::clear_stand_ins();
        for (uint32_t a : {0x04F420u, 0x04F43Au}) {
            stand_in(a, [this] {
                ++reads;
                k68::rts();
            });
        }
    }
    void stand_in_channel() {
        stand_in(0x06544E, [this] {
            channels.push_back({m68k_regs.d[0], m68k_regs.d[1] & 0xFF});
            k68::rts();
        });
    }
    // One frame of player p's choice; the carry.
    bool frame(int p) {
        m68k_regs.a[5] = kTask;
        EXPECT_TRUE(run_routine(kChoice[p]));
        EXPECT_EQ(m68k_regs.a[6], kRecords[p]);
        return m68k_regs.c != 0;
    }
    void press_new(int p, uint8_t bits) { set8(ram_edge_inputs + 1 + 2 * p, bits); }
    std::vector<uint32_t> sounds;
    std::vector<std::pair<uint32_t, uint32_t>> channels;
    std::vector<Sprite> sprites;
    int reads = 0;
};

uint16_t ship_code(uint16_t ship) { return static_cast<uint16_t>(0x6A09 + 0x20 * ship); }

// The first frame: the record, the cursor on the first ship not taken, the
// list of the two offered ships (the cursor's lit) moved by the gauge slide,
// and the caption.
TEST_F(JoinTimeChoice, FirstFrameOffersTheShipsTheOtherPlayerHasNot) {
    for (int p = 0; p < 2; ++p) {
        for (uint16_t theirs = 0; theirs < 3; ++theirs) {
            fresh_machine();
            SCOPED_TRACE(testing::Message() << "player " << p + 1 << " other " << theirs);
            set16(game::ram_player_choice + 2 * (1 - p), theirs);
            set16(ram_gauge_slide_a, 0x0100);
            EXPECT_FALSE(frame(p));
            const uint32_t r = kRecords[p];
            const uint16_t cursor_want = theirs == 0 ? 1 : 0;
            EXPECT_EQ(ram16(r + state), running);
            EXPECT_EQ(ram16(r + list_b), p == 0 ? 0x0000 : 0x2400);
            EXPECT_EQ(ram16(r + other), theirs);
            EXPECT_EQ(ram16(r + cursor), cursor_want);
            EXPECT_EQ(ram16(r + timer), frames - 1);
            EXPECT_EQ(reads, 1);
            EXPECT_EQ(ram16(kTask + 8), 0x1234);
            std::vector<Sprite> want;
            uint16_t b = p == 0 ? 0x0000 : 0x2400;
            for (uint16_t ship = 0; ship < 3; ++ship) {
                if (ship == theirs) continue;
                const uint16_t code = static_cast<uint16_t>(ship_code(ship) - (ship == cursor_want ? 9 : 0));
                want.push_back({0x4080, b, 0x3030, code, 0x0303});
                b = static_cast<uint16_t>(b + 0x0C00);
            }
            want.push_back({0x4880, static_cast<uint16_t>(b - 0x1400), 0x3030, 0x5300 - 0x521A, 0x0104});
            EXPECT_EQ(sprites, want);
        }
    }
}

// Moves of player 1 with player 2 on `other`: a move onto the other ship
// jumps it, one with nothing beyond stays without a sound.
TEST_F(JoinTimeChoice, MovesJumpOverTheOtherPlayersShip) {
    struct Case {
        uint16_t cursor, other;
        uint8_t press;
        uint16_t want;
        bool sound;
    };
    const Case cases[] = {
        {1, 2, 0x08, 1, false}, {1, 0, 0x04, 1, false}, {0, 1, 0x08, 2, true},  {2, 1, 0x04, 0, true},
        {0, 2, 0x08, 1, true},  {0, 2, 0x04, 0, false}, {2, 0, 0x08, 2, false}, {2, 0, 0x0C, 1, true},
    };
    for (const Case& c : cases) {
        fresh_machine();
        SCOPED_TRACE(testing::Message() << c.cursor << " " << c.other << " " << int(c.press));
        set16(game::ram_player_choice + 2, c.other);
        set16(game::ram_player_choice, 7);
        EXPECT_FALSE(frame(0));
        set16(record_p1 + cursor, c.cursor);
        press_new(0, c.press);
        EXPECT_FALSE(frame(0));
        EXPECT_EQ(ram16(record_p1 + cursor), c.want);
        EXPECT_EQ(sounds, c.sound ? std::vector<uint32_t>{sound_select_cursor} : std::vector<uint32_t>());
        EXPECT_EQ(ram16(game::ram_player_choice), 7) << "only the confirm writes the choice";
    }
}

// A button confirms at once, the timer on the 600th frame: the choice, the
// player's confirm sound, the record and the caller's word +8 cleared, and
// the carry with D1 = 0x0000FFFF.
TEST_F(JoinTimeChoice, AButtonOrTheTimerConfirms) {
    for (int p = 0; p < 2; ++p) {
        for (bool by_timer : {false, true}) {
            fresh_machine();
            SCOPED_TRACE(testing::Message() << "player " << p + 1 << (by_timer ? " timer" : " button"));
            set16(game::ram_player_choice + 2 * (1 - p), 1);
            EXPECT_FALSE(frame(p));
            press_new(p, 0x08);  // right: ship 0 -> 2, over the other's ship 1
            EXPECT_FALSE(frame(p));
            press_new(p, 0);
            int frames_run = 2;
            if (by_timer) {
                while (!frame(p)) ASSERT_LT(++frames_run, 700);
                ++frames_run;
                EXPECT_EQ(frames_run, frames);
            } else {
                press_new(p, 0x44);  // button 3 with a left: the button wins
                EXPECT_TRUE(frame(p));
                EXPECT_EQ(ram16(kRecords[p] + cursor), 2);
            }
            EXPECT_EQ(ram16(game::ram_player_choice + 2 * p), 2);
            EXPECT_EQ(channels, (std::vector<std::pair<uint32_t, uint32_t>>{{0x01000043, p == 0 ? 0x80u : 0x81u}}));
            EXPECT_EQ(ram16(kRecords[p] + state), 0);
            EXPECT_EQ(ram16(kTask + 8), 0);
            EXPECT_EQ(m68k_regs.d[1], 0x0000FFFFu);
        }
    }
}

// Kept as the game does it: a player coming back is done on the first
// call, and the confirm sound is read through the cursor word as it stands
// (here the select screen's leftovers), however far that points; the read
// stays on the bus and the sound driver takes whatever word it gets.
TEST_F(JoinTimeChoice, ComingBackReadsTheSoundThroughTheStaleCursor) {
    struct Case {
        uint16_t cursor;
        uint32_t address;
    };
    for (const Case& c :
         {Case{0x0001, 0x0442C6}, Case{0x0123, 0x04474E}, Case{0xFFFF, 0x0442BE}, Case{0x4000, 0x0442C2}}) {
        fresh_machine();
        real_sound_driver();
        SCOPED_TRACE(testing::Message() << std::hex << c.cursor);
        rom_long(c.address, 0xFFFF00FF);
        set16(ram_put_out, 1);
        set16(game::ram_player_choice, 2);
        set16(record_p1 + cursor, c.cursor);
        fixture::BusRecorder rec;
        fixture::CallRecorder calls;
        EXPECT_TRUE(frame(0));
        EXPECT_EQ(calls.calls().front(), fixture::call_of(0x06544E, 0x04446A)) << "the real driver";
        EXPECT_EQ(reads, 0) << "not asked";
        EXPECT_EQ(ram16(game::ram_player_choice), 2);
        EXPECT_TRUE(std::find(rec.accesses().begin(), rec.accesses().end(), fixture::read_of(c.address, 0xFFFF)) !=
                    rec.accesses().end());
        EXPECT_EQ(m->bad_reads + m->bad_writes, 0u);
        EXPECT_EQ(m68k_missing_count(), 0u);
        EXPECT_EQ(ram16(record_p1 + state), 0);
    }
}

// The caption steps through its six codes, one every three frames.
TEST_F(JoinTimeChoice, CaptionCyclesEveryThreeFrames) {
    set16(game::ram_player_choice, 0);
    std::vector<uint16_t> codes;
    for (int f = 0; f < 21; ++f) {
        sprites.clear();
        EXPECT_FALSE(frame(1));
        codes.push_back(static_cast<uint16_t>(sprites.back().code + 0x521A));
    }
    std::vector<uint16_t> want;
    for (int f = 0; f < 21; ++f) want.push_back(static_cast<uint16_t>(0x5300 + 2 * (((f + 1) / 3) % 6)));
    EXPECT_EQ(codes, want);
}

}  // namespace
