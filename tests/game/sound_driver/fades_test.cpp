// Fades, the music crossfade and the pitch and level offsets, carried out
// on the real chip through the per-frame update.
#include <gtest/gtest.h>

#include <vector>

#include "game/sound_driver/fades.routines.h"
#include "game/sound_driver/frame_update.routines.h"
#include "game/sound_driver/requests.routines.h"
#include "tests/game/sound_driver/sound_fixture.h"

namespace {

using namespace sound_test;
using fixture::BusRecorder;
using fixture::Call;
using fixture::call_of;
using fixture::CallRecorder;

class SoundFades : public SoundDriverTest {
protected:
    void SetUp() override {
        SoundDriverTest::SetUp();
        // Two looping music samples that play for as long as a test needs.
        place_sample(3, {0x1000, 0x1000, 0x8000, 0x8000, 0x0FF, 0x01, 0x40});
        place_sample(4, {0x1000, 0x1000, 0x8000, 0x8000, 0x0FF, 0x01, 0x50});
    }
    void frame() { run(&game::sound_frame_update); }
    // Work-RAM writes other than the stack's.
    static std::vector<fixture::BusAccess> ram_writes(const BusRecorder& bus) {
        std::vector<fixture::BusAccess> out;
        for (const auto& a : bus.writes())
            if (a.address < 0x10E000) out.push_back(a);
        return out;
    }
};

TEST_F(SoundFades, RateZeroChangesNothing) {
    for (uint32_t v = 0; v < 8; ++v) busy(v, 1, 0);
    const GameRoutine entries[] = {&game::sound_fade_music, &game::sound_fade_mask, &game::sound_fade_all,
                                   &game::sound_crossfade_music};
    for (GameRoutine e : entries) {
        BusRecorder bus;
        run(e, 0x80000004, 0xFF, 0xFF00);  // D2.b = 0
        EXPECT_TRUE(ram_writes(bus).empty());
    }
}

TEST_F(SoundFades, MusicFadeOutLowersTheChipLevelAndFreesTheVoiceAfter65Frames) {
    run(&game::sound_request, 0x80000003);
    ASSERT_EQ(sound_chip.voices[7].level, 0x40);
    CallRecorder calls;
    run(&game::sound_fade_music, 0, 0, 0x10);
    EXPECT_EQ(calls.calls(), std::vector<Call>{call_of(0x065752, 0x06574C)}) << "the worker only";
    EXPECT_EQ(ram8(rec(7) + 12), 0x10);
    EXPECT_EQ(ram8(rec(6) + 12), 0);  // voice 6 is not active
    for (int k = 1; k <= 64; ++k) {
        frame();
        ASSERT_EQ(sound_chip.voices[7].level, 0x40 - k) << "frame " << k;
        ASSERT_EQ(sound_chip.voices[7].playing, 1) << "frame " << k;
        mix(16);
    }
    frame();
    EXPECT_EQ(sound_chip.voices[7].playing, 0);
    EXPECT_EQ(ram8(rec(7) + 0), 0);
    EXPECT_EQ(ram8(rec(7) + 12), 0);
}

TEST_F(SoundFades, FadeOutSetUpTurnsARunningFadeAroundAndSkipsIdleVoices) {
    busy(2, 1, 0, 0x20);  // fading in
    set8(rec(2) + 12, 0x20);
    set16(rec(2) + 10, 5);
    busy(4, 1, 0);
    busy(7, 1, 0);
    set8(rec(0) + 12, 0);  // voice 0 idle
    run(&game::sound_fade_all, 0, 0, 0x10);
    EXPECT_EQ(ram8(rec(2) + 0), 0x80);
    EXPECT_EQ(ram8(rec(2) + 12), 0x20);
    EXPECT_EQ(ram16(rec(2) + 10), 5);
    EXPECT_EQ(ram8(rec(4) + 12), 0x10);
    EXPECT_EQ(ram8(rec(7) + 12), 0x10);
    EXPECT_EQ(ram8(rec(0) + 12), 0);
}

TEST_F(SoundFades, MaskFadeReachesOnlyTheChosenEffectVoices) {
    struct Case {
        uint8_t mask;
        uint8_t faded;  // voices that got the rate
    };
    for (const Case& c : {Case{0xFF, 0x3F}, Case{0x05, 0x05}, Case{0xC0, 0x00}}) {
        SCOPED_TRACE(testing::Message() << "mask " << int(c.mask));
        for (uint32_t v = 0; v < 8; ++v) {
            clear_record(v);
            busy(v, 1, 0);
        }
        clear_record(1);  // inactive voices are never faded
        BusRecorder bus;
        run(&game::sound_fade_mask, 0, c.mask, 0x56);
        EXPECT_EQ(pushed_returns(bus), (std::vector<uint32_t>{fixture::kSentinelReturn, 0x065798}));
        for (uint32_t v = 0; v < 8; ++v) {
            bool want = (c.faded >> v) & 1 && v != 1;
            EXPECT_EQ(ram8(rec(v) + 12), want ? 0x56 : 0) << "voice " << v;
        }
    }
}

TEST_F(SoundFades, CrossfadeAlternatesTheMusicBetweenVoicesSevenAndSix) {
    run(&game::sound_request, 0x80000003);
    BusRecorder bus;
    run(&game::sound_crossfade_music, 0x01000704, 0, 0x20);  // mask and priority are not consulted
    auto rets = pushed_returns(bus);
    ASSERT_GE(rets.size(), 3u);
    EXPECT_EQ(rets[1], 0x06581Au);
    EXPECT_EQ(rets[2], 0x06585Au);
    EXPECT_EQ(ram8(rec(7) + 0) & 0x20, 0);
    EXPECT_EQ(ram8(rec(7) + 12), 0x20);
    EXPECT_EQ(ram8(rec(6) + 0), 0xE1);  // active, looping, fade-in, ADPCM
    EXPECT_EQ(ram8(rec(6) + 3), 4);
    EXPECT_EQ(ram8(rec(6) + 2), 7);
    EXPECT_EQ(ram16(rec(6) + 6), 0x50);
    EXPECT_EQ(sound_chip.voices[6].playing, 1);
    EXPECT_EQ(sound_chip.voices[6].level, 0);

    // Voice 7 falls 2 per frame from 0x40 and is freed in frame 33; voice 6
    // rises 2 per frame and ends its fade-in at 0x50 in frame 41.
    for (int k = 1; k <= 41; ++k) {
        frame();
        if (k <= 32) {
            ASSERT_EQ(sound_chip.voices[7].level, 0x40 - 2 * k) << "frame " << k;
        }
        if (k <= 40) {
            ASSERT_EQ(sound_chip.voices[6].level, 2 * k) << "frame " << k;
        }
    }
    EXPECT_EQ(ram8(rec(7) + 0), 0);
    EXPECT_EQ(sound_chip.voices[7].playing, 0);
    EXPECT_EQ(sound_chip.voices[6].level, 0x50);
    EXPECT_EQ(ram8(rec(6) + 0), 0xC1);
    EXPECT_EQ(ram8(rec(6) + 12), 0);

    bus.clear();
    run(&game::sound_crossfade_music, 0x80000003, 0, 0x10);
    rets = pushed_returns(bus);
    ASSERT_GE(rets.size(), 3u);
    EXPECT_EQ(rets[2], 0x06588Cu);
    EXPECT_EQ(ram8(rec(6) + 12), 0x10);
    EXPECT_EQ(ram8(rec(6) + 0) & 0x20, 0);
    EXPECT_EQ(ram8(rec(7) + 3), 3);
    EXPECT_EQ(ram8(rec(7) + 0) & 0x20, 0x20);
    EXPECT_EQ(sound_chip.voices[7].playing, 1);
    EXPECT_EQ(sound_chip.voices[7].level, 0);
}

TEST_F(SoundFades, PitchOffsetIsLimitedByTheVoiceMode) {
    struct Case {
        uint8_t flags;  // record byte +0
        uint16_t base;
        int16_t offset;
        uint8_t pitch_reg, key;
    };
    const Case cases[] = {
        {0x81, 0x010, -0x20, 0x00, 0xA0},   // below 0: 0
        {0x82, 0x090, 0x80, 0x10, 0xC1},    // PCM: 0x110 with bit 8
        {0x82, 0x090, 0x180, 0x10, 0xC1},   // PCM: 0x210 keeps its low byte, as the game does
        {0x81, 0x090, 0x80, 0xFF, 0xA0},    // ADPCM: 0xFF at most
        {0xC3, 0x040, 0x10, 0x50, 0xF0},    // looping PCM16
        {0x82, 0x150, -0x100, 0x50, 0xC0},  // PCM from above 0xFF down below it
        {0x92, 0x040, 0x01, 0x41, 0x40},    // stream voice without a note: keyed off
        {0x9A, 0x040, 0x01, 0x41, 0xC0},    // stream voice with a note
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << int(c.flags) << " base " << c.base << " offset " << c.offset);
        for (uint32_t v = 0; v < 8; ++v) clear_record(v);
        set8(rec(2) + 0, c.flags);
        set16(rec(2) + 4, c.base);
        set8(rec(2) + 21, 0xFF);
        busy(3, 1, 0);  // active, not in the mask
        BusRecorder bus;
        CallRecorder calls;
        run(&game::sound_pitch_offset, static_cast<uint16_t>(c.offset), 0x06);  // voices 1 (idle) and 2
        EXPECT_EQ(chip_writes(bus), (std::vector<ChipWrite>{{0x08, c.pitch_reg}, {0x09, c.key}}));
        // The worker, then the wait routine after each of the four port writes.
        EXPECT_EQ(calls.calls(), (std::vector<Call>{call_of(0x06589A, 0x065894), call_of(0x064FD2, 0x06592C),
                                                    call_of(0x064FD2, 0x065932), call_of(0x064FD2, 0x06593A),
                                                    call_of(0x064FD2, 0x065944)}));
        EXPECT_EQ(ram8(rec(2) + 21), c.key);
        EXPECT_EQ(ram16(rec(2) + 4), c.base);
        EXPECT_EQ(sound_chip.voices[2].pitch, c.pitch_reg | (c.key & 1) << 8);
    }
}

TEST_F(SoundFades, LevelOffsetIsLimitedAndClearsPitchBit8) {
    place_sample(0x30, {0x1000, 0x1000, 0x8000, 0x8000, 0x180, 0x02, 0x40});  // PCM, pitch 0x180
    struct Case {
        int16_t offset;
        uint8_t level;
    };
    for (const Case& c : {Case{0x100, 0xFF}, Case{-0x100, 0x00}, Case{0x10, 0x50}, Case{-0x40, 0x00}}) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset);
        sound_init(m);
        clear_record(4);
        run(&game::sound_request, 0x10000030);
        ASSERT_EQ(sound_chip.voices[4].pitch, 0x180);
        BusRecorder bus;
        run(&game::sound_level_offset, static_cast<uint16_t>(c.offset), 0x10);
        EXPECT_EQ(chip_writes(bus), (std::vector<ChipWrite>{{0x12, c.level}, {0x11, 0xD0}}));
        EXPECT_EQ(pushed_returns(bus),
                  (std::vector<uint32_t>{fixture::kSentinelReturn, 0x065956, 0x0659D8, 0x0659DE, 0x0659E6, 0x0659F0}));
        EXPECT_EQ(sound_chip.voices[4].level, c.level);
        EXPECT_EQ(sound_chip.voices[4].pitch, 0x080) << "the key write clears pitch bit 8";
        EXPECT_EQ(sound_chip.voices[4].playing, 1);
        EXPECT_EQ(ram16(rec(4) + 6), 0x40);  // the base level stays
    }
}

TEST_F(SoundFades, LevelOffsetClampsExactlyAtTheEndsOfTheByte) {
    // Each sum sits on or next to a limit of the level byte.
    struct Case {
        uint16_t base;
        int16_t offset;
        uint8_t level;
    };
    const Case cases[] = {
        {0x40, 0xBE, 0xFE},    // 0xFE: below the top, unchanged
        {0x40, 0xBF, 0xFF},    // 0xFF: the largest level, unchanged
        {0x40, 0xC0, 0xFF},    // 0x100: the first sum that is limited
        {0x40, 0xC1, 0xFF},    // 0x101
        {0xFF, 0x01, 0xFF},    // 0x100 from a full base level
        {0x40, -0x3F, 0x01},   // 1
        {0x40, -0x40, 0x00},   // 0
        {0x40, -0x41, 0x00},   // -1: negative, so 0
        {0x40, 0x7FD0, 0x00},  // 0x8010: the word's sign bit is set, so 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "base " << c.base << " offset " << c.offset);
        for (uint32_t v = 0; v < 8; ++v) clear_record(v);
        busy(3, 1, 0, 0x02);  // an active PCM sample voice
        set16(rec(3) + 6, c.base);
        BusRecorder bus;
        run(&game::sound_level_offset, static_cast<uint16_t>(c.offset), 0x08);
        EXPECT_EQ(chip_writes(bus), (std::vector<ChipWrite>{{0x0E, c.level}, {0x0D, 0xC0}}));
        EXPECT_EQ(ram16(rec(3) + 6), c.base) << "the base level stays";
    }
}

}  // namespace
