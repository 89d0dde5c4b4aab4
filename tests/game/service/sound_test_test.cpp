// The sound test: the sound index and its requests, the stop and reset
// buttons, player 2's pitch offset, fade and voice-dump switch, the frame
// counter shown, and the two hexadecimal printers.
#include "game/service/service_records.h"
#include "game/service/sound_test.routines.h"
#include "tests/game/service/service_fixture.h"

namespace {

using namespace game;

// One set of bits for both players: run_sound puts them in player 1's new byte and in player 2's
// held byte.
constexpr uint16_t kUp = 0x01, kDown = 0x02, kLeft = 0x04, kRight = 0x08, kB1 = 0x10, kB2 = 0x20, kB3 = 0x40;
// Entry addresses of routines the tests replace; the calls are checked, and the routines' own work
// does not run.
constexpr uint32_t kRequest = 0x06544E, kStopAll = 0x0655AC, kResetVoices = 0x0659FC, kFadeAll = 0x0657D8,
                   kPitch = 0x06588E, kHexWord = 0x0480D0, kDump = 0x0481FC;

// One recorded call: D0 whole, because a request also uses its upper half, the low words of D1 and
// D2, and the game frames counted before it.
struct SoundCall {
    uint32_t routine, d0, d1, d2;
    int frame;
    bool operator==(const SoundCall&) const = default;
};

class SoundTestScreen : public service_test::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        script_frames();
        for (uint32_t r : {kRequest, kStopAll, kResetVoices, kFadeAll, kPitch, kDump}) {
            stand_in(r, [this, r] {
                sound.push_back({r, m68k_regs.d[0], m68k_regs.d[1] & 0xFFFF, m68k_regs.d[2] & 0xFFFF, game_frames});
                k68::rts();
            });
        }
    }
    // Runs `frames` loop frames with player 1's new presses and player 2's
    // held buttons per frame (index 0 = the first loop frame).
    void run_sound(int frames, std::function<uint16_t(int)> p1_new, std::function<uint16_t(int)> p2_held = nullptr) {
        // Held buttons go in the high byte and new presses in the low byte. Player 1's held byte
        // and player 2's new byte stay 0, so player 1's part must work from presses and player 2's
        // from holding.
        script_edges([p1_new](int k) { return p1_new ? static_cast<uint16_t>(p1_new(k) & 0xFF) : uint16_t{0}; },
                     [p2_held](int k) { return p2_held ? static_cast<uint16_t>(p2_held(k) << 8) : uint16_t{0}; });
        // Ends the run after the given number of loop frames. Until then the test of 0 sets Z,
        // which lets the screen carry on.
        stand_in(0x04771A, [this, frames] {
            if (game_frames >= frames) m68k_regs.pc = 0x000002;
            else {
                k68::tst<k68::W>(0);
                k68::rts();
            }
        });
        run_at(0x047EEC);
    }
    std::vector<SoundCall> of(uint32_t routine) const {
        std::vector<SoundCall> out;
        for (const SoundCall& c : sound) {
            if (c.routine == routine) out.push_back(c);
        }
        return out;
    }
    std::vector<SoundCall> sound;
};

// Turns a list into a script by frame; frames past its end have no press.
std::function<uint16_t(int)> presses(std::vector<uint16_t> p) {
    return [p](int k) { return k < static_cast<int>(p.size()) ? p[k] : uint16_t{0}; };
}

TEST_F(SoundTestScreen, TheIndexStopsAtBothEndsAndButtonOnePlaysItsRequest) {
    struct Case {
        std::vector<uint16_t> p1;
        uint32_t index;
    };
    const std::vector<uint16_t> to87(11, kDown);
    // Right and left step by 1, down and up by 8, and the index stops at 0: up from 5 gives 0, not
    // -3. Left is handled before right, since the other order would end the last case at 0.
    const Case cases[] = {
        {{kRight, kRight, kB1}, 2},
        {{kLeft, kB1}, 0},                                        // left at 0
        {{kRight, kRight, kRight, kRight, kRight, kUp, kB1}, 0},  // up from 5
        {{kDown, kDown, kDown, kUp, kB1}, 16},
        {{kRight | kDown, kB1}, 9},  // right, then down, in one frame
        {{kLeft | kRight, kB1}, 1},  // left at 0 does nothing, then right
    };
    for (const Case& c : cases) {
        fresh_machine();
        game_frames = 0;
        sound.clear();
        // Runs one frame more than the script, so a request repeated without a press would show up
        // as a second call.
        run_sound(static_cast<int>(c.p1.size()) + 1, presses(c.p1));
        ASSERT_EQ(of(kRequest).size(), 1u) << c.index;
        EXPECT_EQ(of(kRequest)[0].d0, 0x01004000u | c.index);
        EXPECT_EQ(of(kRequest)[0].d1, 0u) << "the request word's own voices";
    }
    // Down from 82 gives 87; right at 87 does nothing.
    std::vector<uint16_t> p(10, kDown);
    // Ten downs make 80 and three rights 83. The next down would give 91 but stops at 87, and the
    // last right leaves it there for button 1 to play.
    p.insert(p.end(), {kRight, kRight, kRight, kDown, kRight, kB1});
    fresh_machine();
    game_frames = 0;
    sound.clear();
    run_sound(static_cast<int>(p.size()) + 1, presses(p));
    ASSERT_EQ(of(kRequest).size(), 1u);
    EXPECT_EQ(of(kRequest)[0].d0, 0x01004000u | 87);
}

TEST_F(SoundTestScreen, ButtonsTwoAndThreeStopAndResetOnlyOneActsPerFrame) {
    // Frame 1 stops the sound and leaves the index at 1, frame 2 plays index 1, frame 3 resets
    // voices and index, and frame 4 plays index 0.
    run_sound(6, presses({kRight, kB2, kB1 | kB2, kB3, kB1}));
    EXPECT_EQ(of(kStopAll).size(), 1u);
    ASSERT_EQ(of(kRequest).size(), 2u);
    EXPECT_EQ(of(kRequest)[0].d0, 0x01004001u) << "button 1 wins over button 2";
    EXPECT_EQ(of(kRequest)[1].d0, 0x01004000u) << "button 3 reset the index";
    // The entry resets the voices too.
    EXPECT_EQ(of(kResetVoices).size(), 2u);
}

TEST_F(SoundTestScreen, PlayerTwoShiftsThePitchFadesAndUnlocksTheVoiceDump) {
    // Both buttons and left held for 591 frames: offset -591; then button 3
    // as well in frame 591.
    std::vector<std::pair<uint32_t, uint16_t>> shown;  // (value, axis B) of the offset display
    // The screen prints other values through this routine too, such as the frame counter, so the
    // offset is picked out by its D1 position, 0x1400.
    stand_in(kHexWord, [&] {
        if ((m68k_regs.d[1] & 0xFFFF) == 0x1400) shown.push_back({m68k_regs.d[0] & 0xFFFF, m68k_regs.d[2] & 0xFFFF});
        k68::rts();
    });
    // Frames 0 to 590 hold both buttons and left, frame 591 holds button 3 by itself, and frames
    // 592 to 594 hold nothing.
    run_sound(595, nullptr, [](int k) {
        return k < 591 ? uint16_t(kB1 | kB2 | kLeft) : k == 591 ? uint16_t(kB3) : uint16_t(0);
    });
    const std::vector<SoundCall> pitch = of(kPitch);
    ASSERT_EQ(pitch.size(), 595u);
    EXPECT_EQ(pitch[0].d0 & 0xFFFF, 0xFFFFu) << "changed in the frame it is held";
    EXPECT_EQ(pitch[0].d1, 0xFFu);
    // This is -591 as a 16-bit word, one step down per frame. The display in the same frame still
    // shows -590, or 0xFDB2.
    EXPECT_EQ(pitch[590].d0 & 0xFFFF, 0xFDB1u);
    EXPECT_EQ(pitch[591].d0 & 0xFFFF, 0u) << "the dump switch clears the offset";
    // Shown only while both buttons are held, the value before this frame's change.
    ASSERT_EQ(shown.size(), 591u);
    EXPECT_EQ(shown[0].first, 0u);
    EXPECT_EQ(shown[590].first, 0xFDB2u);
    const std::vector<SoundCall> fades = of(kFadeAll);
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_EQ(fades[0].d2, 0x20u);
    // The dump from the frame after the switch on, every frame.
    EXPECT_EQ(of(kDump).size(), 3u);
}

TEST_F(SoundTestScreen, ButtonThreeOfPlayerTwoAloneFadesEveryFrameAndNoDump) {
    // The offset is still 0 here, so button 3 does not switch the dump on as it does at -591 in
    // the test above. The fade is asked for again in each frame the button is held.
    run_sound(5, nullptr, [](int) { return kB3; });
    EXPECT_EQ(of(kFadeAll).size(), 5u);
    EXPECT_TRUE(of(kDump).empty());
}

TEST_F(SoundTestScreen, FrameCounterAdvancesOncePerFrameAndTheTilesFillTheScreen) {
    std::vector<uint32_t> counter;
    stand_in(kHexWord, [&] {
        if ((m68k_regs.d[1] & 0xFFFF) == 0x4B00 && (m68k_regs.d[2] & 0xFFFF) == 0x3200)
            counter.push_back(m68k_regs.d[0] & 0xFFFF);
        k68::rts();
    });
    set16(ram_frame_counter, 0x0100);
    run_sound(4, nullptr);
    EXPECT_EQ(counter, (std::vector<uint32_t>{0x100, 0x101, 0x102, 0x103}));
    EXPECT_EQ(ram32(0x50004C), 0x61E0u);
    // Entries in a column lie 0x80 bytes apart and the tile number rises by 1, so the fifteenth is
    // 0x61EE at 0x50074C.
    EXPECT_EQ(ram32(0x50004C + 0x80 * 14), 0x61E0u + 14) << "15 entries down the first column";
}

class SoundTestPrinters : public service_test::ServiceTest {};

TEST_F(SoundTestPrinters, HexWordShowsFourDigitsAndKeepsItsRegisters) {
    record_puts();
    fill_registers();
    // The upper half, 0x5555, must not show: only 1A2F is printed.
    m68k_regs.d[0] = 0x55551A2F;
    m68k_regs.d[1] = 0x4000;
    m68k_regs.d[2] = 0x1000;
    const fixture::Regs before = snapshot();
    run_routine(&game::hex_word_sprites);
    fixture::expect_kept(before);
    // A digit's code is 0x28 plus its value, with 7 more from A on: A gives 0x28 + 10 + 7 = 0x39.
    // D2 moves on 0x200 per digit while D1 stays.
    EXPECT_EQ(puts, (std::vector<service_test::Put>{{0x4000, 0x1000, 0x130, 0x29, 0x101},
                                                    {0x4000, 0x1200, 0x130, 0x39, 0x101},
                                                    {0x4000, 0x1400, 0x130, 0x2A, 0x101},
                                                    {0x4000, 0x1600, 0x130, 0x3E, 0x101}}));
}

TEST_F(SoundTestPrinters, VoiceDumpShowsTheEightRecordsInTwoBlocks) {
    record_puts();
    // Fills eight records of 12 words, each word holding its own index, so the digits shown tell
    // which word they came from.
    for (uint32_t w = 0; w < 96; ++w) set16(0x1013DC + 2 * w, static_cast<uint16_t>(w));
    fill_registers();
    const fixture::Regs before = snapshot();
    run_routine(&game::voice_records_dump);
    fixture::expect_kept(before);
    ASSERT_EQ(puts.size(), 96u * 4);
    EXPECT_EQ(puts[0], (service_test::Put{0x4900, 0, 0x130, 0x28, 0x101}));
    // Each word of a record lies 0x200 lower in D1: 0x4900 - 11 * 0x200 = 0x3300. The fourth digit
    // is 3 * 0x200 = 0x600 along D2.
    EXPECT_EQ(puts[4 * 11 + 3], (service_test::Put{0x3300, 0x600, 0x130, 0x28 + 11 + 7, 0x101})) << "word 11: B";
    EXPECT_EQ(puts[4 * 12], (service_test::Put{0x4900, 0xA00, 0x130, 0x28, 0x101})) << "voice 1";
    // Voice 6 opens the second block, back at 0 in D2 and starting from 0x2F00 in D1.
    EXPECT_EQ(puts[4 * 72], (service_test::Put{0x2F00, 0, 0x130, 0x28, 0x101})) << "voice 6";
    EXPECT_EQ(puts[4 * 95 + 3], (service_test::Put{0x1900, 0xA00 + 0x600, 0x130, 0x3E, 0x101})) << "word 95: 0x5F";
}

}  // namespace
