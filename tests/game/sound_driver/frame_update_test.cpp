// The per-frame update: stream waits and command steps through the computed
// call, level slides and fades frame by frame, with the chip's level
// following.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <vector>

#include "game/sound_driver/frame_update.routines.h"
#include "tests/game/sound_driver/sound_fixture.h"

namespace {

using namespace sound_test;
using fixture::BusRecorder;
using fixture::Call;
using fixture::call_of;
using fixture::CallRecorder;
using fixture::computed_call_of;

// What a command handler was handed at the computed call.
struct HandlerCall {
    uint32_t d0, d5, d6, d7, a1, a2, a6, stream_ptr;
};

class SoundFrameUpdate : public SoundDriverTest {
protected:
    std::vector<HandlerCall> handler_calls;
    std::deque<uint16_t> handler_waits;  // word +8 left by each call (default 0)

    // Each command handler of the program ROM is replaced by one that notes
    // its registers, leaves the next scripted wait and returns.
    void install_handlers() {
        for (uint32_t n = 0; n < 16; ++n) {
            stand_in(game::rom_sound_commands + 4 * n, [this] {
                const M68kRegs& r = m68k_regs;
                handler_calls.push_back({r.d[0], r.d[5], r.d[6], r.d[7], r.a[1], r.a[2], r.a[6],
                                         m68k_read32(r.a[6] + game::voice::stream_ptr)});
                uint16_t w = 0;
                if (!handler_waits.empty()) {
                    w = handler_waits.front();
                    handler_waits.pop_front();
                }
                m68k_write16(r.a[6] + game::voice::wait, w);
                k68::rts();
            });
        }
    }
    void stream_voice(uint32_t v, uint32_t stream, uint16_t wait, uint8_t flags = 0x98) {
        set8(rec(v) + game::voice::flags, flags);
        set16(rec(v) + game::voice::wait, wait);
        set16(rec(v) + 16, static_cast<uint16_t>(stream >> 16));
        set16(rec(v) + 18, static_cast<uint16_t>(stream));
    }
    void frame() { run(&game::sound_frame_update); }
};

TEST_F(SoundFrameUpdate, StreamWaitCountsDownThenAStepKeysOffAndCallsTheCommand) {
    install_handlers();
    rom_bytes(0x070000, {0x25, 0x07});
    stream_voice(4, 0x070000, 3);
    for (uint16_t left : {2, 1, 0}) {
        BusRecorder bus;
        frame();
        EXPECT_TRUE(chip_writes(bus).empty());
        EXPECT_EQ(ram16(rec(4) + 8), left);
        EXPECT_TRUE(handler_calls.empty());
        EXPECT_EQ(ram8(rec(4) + 0), 0x98);
    }
    handler_waits = {5};
    BusRecorder bus;
    CallRecorder calls;
    frame();
    EXPECT_EQ(chip_writes(bus), (std::vector<ChipWrite>{{0x11, 0x00}}));
    // The worker, the wait routine after the key-off's select and data
    // writes, then the handler of command 5 through the table.
    EXPECT_EQ(calls.calls(),
              (std::vector<Call>{call_of(0x065A46, 0x065A40), call_of(0x064FD2, 0x065A84), call_of(0x064FD2, 0x065A8C),
                                 computed_call_of(game::rom_sound_commands + 4 * 5, 0x065AB4)}));
    ASSERT_EQ(handler_calls.size(), 1u);
    const HandlerCall& c = handler_calls[0];
    EXPECT_EQ(c.d0, 0x25u);
    EXPECT_EQ(c.d5, 0u);
    EXPECT_EQ(c.d6, 0x14u);  // 4 x (0x25 & 0x0F)
    EXPECT_EQ(c.d7 & 0xFFFF, 4u);
    EXPECT_EQ(c.a1, game::rom_sound_commands);
    EXPECT_EQ(c.a2, 0x070001u);
    EXPECT_EQ(c.a6, rec(4));
    EXPECT_EQ(c.stream_ptr, 0x070001u);
    EXPECT_EQ(ram8(rec(4) + 0), 0x90);  // the note bit is cleared by the step
    EXPECT_EQ(ram16(rec(4) + 8), 5);
}

TEST_F(SoundFrameUpdate, NegativeWaitsRunTheNextCommandInTheSameFrame) {
    install_handlers();
    rom_bytes(0x070000, {0x01, 0x3E, 0x1F, 0x02});
    stream_voice(0, 0x070000, 0);
    handler_waits = {0xFFFF, 0x8000, 0x0000};
    frame();
    ASSERT_EQ(handler_calls.size(), 3u);
    EXPECT_EQ(handler_calls[0].d0, 0x01u);
    EXPECT_EQ(handler_calls[1].d0, 0x3Eu);
    EXPECT_EQ(handler_calls[1].d6, 0x38u);
    EXPECT_EQ(handler_calls[2].d0, 0x1Fu);
    EXPECT_EQ(handler_calls[2].d6, 0x3Cu);
    EXPECT_EQ(ram32(rec(0) + 16), 0x070003u);
    // The wait of 0 runs the next step in the very next frame.
    frame();
    ASSERT_EQ(handler_calls.size(), 4u);
    EXPECT_EQ(handler_calls[3].d0, 0x02u);
}

TEST_F(SoundFrameUpdate, NegativeWaitLeftAtAFrameStartIsCountedAsTheGameDoes) {
    // A negative wait never survives a step, but one placed by hand is
    // decremented: 0xFFFF - 1 is negative and becomes 0; 0x8000 - 1 is not.
    stream_voice(1, 0x070000, 0xFFFF);
    stream_voice(2, 0x070000, 0x8000);
    frame();
    EXPECT_EQ(ram16(rec(1) + 8), 0);
    EXPECT_EQ(ram16(rec(2) + 8), 0x7FFF);
}

TEST_F(SoundFrameUpdate, CommandWithoutAHandlerEndsTheRunAtTheTableEntry) {
    unsetenv("VANTREL_TRACE_MISSING");
    rom_bytes(0x070000, {0x13});
    stream_voice(5, 0x070000, 0);
    uint32_t before = m68k_missing_count();
    EXPECT_FALSE(run_routine(&game::sound_frame_update));
    EXPECT_EQ(m68k_missing_count(), before + 1);
    EXPECT_EQ(m68k_last_missing(), game::rom_sound_commands + 4 * 3);
}

TEST_F(SoundFrameUpdate, LevelSlidesMoveTheBaseLevelFrameByFrame) {
    struct Case {
        int8_t step;
        uint8_t frames;
        bool up;
        uint8_t base;
        std::vector<int> levels;  // written per frame; -1 = nothing written
    };
    const Case cases[] = {
        {4, 3, false, 10, {6, 2, 0, -1}}, {4, 3, true, 250, {254, 255, 255, -1}},
        {1, 1, false, 0x80, {0x7F, -1}},  {0, 5, false, 0x80, {-1}},
        {-3, 5, true, 0x80, {-1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << int(c.step) << " base " << int(c.base));
        sound_init(m);
        clear_record(6);
        set8(rec(6) + 0, c.up ? 0xA0 : 0x80);
        set16(rec(6) + 6, c.base);
        set8(rec(6) + 22, static_cast<uint8_t>(c.step));
        set8(rec(6) + 15, c.frames);
        int level = c.base;
        for (int want : c.levels) {
            BusRecorder bus;
            frame();
            auto w = chip_writes(bus);
            if (want < 0) {
                EXPECT_TRUE(w.empty());
                EXPECT_EQ(ram8(rec(6) + 22), 0);
                EXPECT_EQ(ram8(rec(6) + 15), 0);
            } else {
                EXPECT_EQ(w, (std::vector<ChipWrite>{{0x1A, static_cast<uint8_t>(want)}}));
                EXPECT_EQ(sound_chip.voices[6].level, want);
                level = want;
                EXPECT_EQ(pushed_returns(bus),
                          (std::vector<uint32_t>{fixture::kSentinelReturn, 0x065A40, 0x065B18, 0x065B1E}));
            }
            EXPECT_EQ(ram16(rec(6) + 6), level);
        }
    }
}

TEST_F(SoundFrameUpdate, FadesMoveTheChipLevelAndEndByThemselves) {
    // Fade-out at rate 16 from level 3: 2, 1, 0, then key-off and a cleared record.
    busy(3, 0x21, 2);
    set16(rec(3) + 6, 3);
    set8(rec(3) + 12, 16);
    for (int want : {2, 1, 0}) {
        BusRecorder bus;
        frame();
        EXPECT_EQ(chip_writes(bus), (std::vector<ChipWrite>{{0x0E, static_cast<uint8_t>(want)}}));
        EXPECT_EQ(sound_chip.voices[3].level, want);
        EXPECT_EQ(pushed_returns(bus), (std::vector<uint32_t>{fixture::kSentinelReturn, 0x065A40, 0x065BBC, 0x065BC2}));
    }
    EXPECT_EQ(ram16(rec(3) + 6), 3);  // the fade leaves the base level alone
    BusRecorder bus;
    frame();
    EXPECT_EQ(chip_writes(bus), (std::vector<ChipWrite>{{0x0D, 0x00}}));
    EXPECT_EQ(pushed_returns(bus),
              (std::vector<uint32_t>{fixture::kSentinelReturn, 0x065A40, 0x065B7A, 0x065B82, 0x065B8E}));
    EXPECT_EQ(ram32(rec(3) + 0), 3u << 16);
    EXPECT_EQ(ram8(rec(3) + 12), 0);
    EXPECT_EQ(ram8(rec(3) + 20), 12);

    // Fade-in at rate 32 towards level 5: 2, 4, then 5 with the fade ended.
    busy(1, 0x22, 0, 0x20);
    set16(rec(1) + 6, 5);
    set8(rec(1) + 12, 32);
    set16(rec(1) + 10, 0);
    for (int want : {2, 4, 5}) {
        BusRecorder b;
        frame();
        EXPECT_EQ(chip_writes(b), (std::vector<ChipWrite>{{0x06, static_cast<uint8_t>(want)}}));
    }
    EXPECT_EQ(ram8(rec(1) + 0), 0x80);
    EXPECT_EQ(ram8(rec(1) + 12), 0);
    EXPECT_EQ(ram16(rec(1) + 10), 3);  // only the counter's high byte is cleared
    BusRecorder after;
    frame();
    EXPECT_TRUE(chip_writes(after).empty());

    // A rate on a free record still fades it out and clears it.
    set8(rec(5) + 12, 0x40);
    set16(rec(5) + 6, 0);
    set8(rec(5) + 3, 0x19);
    BusRecorder b;
    frame();
    EXPECT_EQ(chip_writes(b), (std::vector<ChipWrite>{{0x15, 0x00}}));
    EXPECT_EQ(ram8(rec(5) + 3), 0);
}

}  // namespace
