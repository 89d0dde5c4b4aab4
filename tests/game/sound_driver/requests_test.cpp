// Sound requests: the chip writes of a start, the voice choice (selector,
// attract-demo filter, music voices, same code, free voice, priority) and
// the call chain of a request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/sound_driver/requests.routines.h"
#include "tests/game/sound_driver/sound_fixture.h"

namespace {

using namespace sound_test;
using fixture::BusRecorder;

// Runs the four request entries with a packed D0, plus a selector in D1 for the channel entries,
// then compares the bus log, the voice record and the chip's state. D0 carries the voice mask in
// bits 24-31, protection in bit 18, the demo pass flag in bit 17, the stream flag in bit 16, the
// priority in bits 8-15 and the code in the low byte. Sample-table entries must be placed before a
// request, and a recorder must exist before the run it logs. The voice-choice tests seed records
// first, because the choice depends on what each voice already holds.
class SoundRequest : public SoundDriverTest {};

// The 38 waits of a sample start, in the order of the writes they follow.
const std::vector<uint32_t> kSampleStartWaits = {
    0x0650A4, 0x0650AC, 0x06511A, 0x065120, 0x065140, 0x065146, 0x065194, 0x06519E, 0x0651AA, 0x0651B4,
    0x0651C8, 0x0651CE, 0x0651DC, 0x0651E4, 0x0651F2, 0x0651FA, 0x06520E, 0x065214, 0x065222, 0x06522A,
    0x065238, 0x065240, 0x065254, 0x06525A, 0x065268, 0x065270, 0x06527E, 0x065286, 0x06529A, 0x0652A0,
    0x0652AE, 0x0652B6, 0x0652C4, 0x0652CC, 0x0652D6, 0x0652E0, 0x0652F2, 0x0652FC};

TEST_F(SoundRequest, SampleStartWritesTheVoiceRegistersInOrderAndPlays) {
    place_sample(0x37, {0x001234, 0x001300, 0x001400, 0x001500, 0x0180, 0x02, 0xC0});
    BusRecorder bus;
    run(&game::sound_request, 0x38000537);  // voices 3-5, priority 5, code 0x37

    // Voice 5 owns registers 4 x 5 = 0x14 to 0x17, and its address bytes lie 0x20, 0x40 and 0x60
    // above those for high, middle and low. The key register is built as mode 2 << 5 = 0x40, loop
    // 0x10 and pitch bit 8 = 0x01, giving 0x51; the final write adds 0x80. Key-on comes last so
    // that the voice starts with all its registers set.
    const std::vector<ChipWrite> expected = {
        {0x15, 0x00},                              // key off
        {0x14, 0x80},                              // pitch, low 8 bits
        {0x16, 0xC0},                              // level
        {0x15, 0x51},                              // PCM8, loop, pitch bit 8, key still off
        {0x17, 0x08},                              // pan centre
        {0x74, 0x34}, {0x54, 0x12}, {0x34, 0x00},  // start
        {0x75, 0x00}, {0x55, 0x13}, {0x35, 0x00},  // loop start
        {0x76, 0x00}, {0x56, 0x14}, {0x36, 0x00},  // loop end
        {0x77, 0x00}, {0x57, 0x15}, {0x37, 0x00},  // end
        {0xFF, 0xD0},                              // key-on enable, reads, interrupt
        {0x15, 0xD1},                              // key on
    };
    EXPECT_EQ(chip_writes(bus), expected);
    int port_accesses = 0;
    for (const auto& a : bus.accesses()) {
        if (a.address >= 0x300000 && a.address <= 0x300003) {
            ++port_accesses;
            EXPECT_TRUE(a.write) << "the start must not read the chip's ports";
        }
    }
    // Each of the 19 register writes is one select and one data write, so 38 port accesses, each
    // followed by its own wait call.
    EXPECT_EQ(port_accesses, 38);

    std::vector<uint32_t> rets = {fixture::kSentinelReturn, 0x065454, 0x0655AA, 0x065068};
    rets.insert(rets.end(), kSampleStartWaits.begin(), kSampleStartWaits.end());
    EXPECT_EQ(pushed_returns(bus), rets);

    const uint32_t r = rec(5);
    EXPECT_EQ(ram8(r + 0), 0xC2);  // active, looping, mode 2
    EXPECT_EQ(ram8(r + 1), 5);
    EXPECT_EQ(ram8(r + 2), 5);  // priority bits 8-10
    EXPECT_EQ(ram8(r + 3), 0x37);
    EXPECT_EQ(ram16(r + 4), 0x0180);
    EXPECT_EQ(ram16(r + 6), 0x00C0);
    EXPECT_EQ(ram16(r + 8), 0);
    EXPECT_EQ(ram8(r + 20), 0x14);
    EXPECT_EQ(ram8(r + 21), 0xD1);
    EXPECT_EQ(ram8(r + 23), 0);

    // The chip holds addresses in nibbles, twice the table's byte values: 0x1234 becomes 0x2468
    // and the loop end 0x1400 becomes 0x2800.
    const SoundVoice& v = sound_chip.voices[5];
    EXPECT_EQ(v.playing, 1);
    EXPECT_EQ(v.key_on, 1);
    EXPECT_EQ(v.mode, kSoundModePcm8);
    EXPECT_EQ(v.pitch, 0x180);
    EXPECT_EQ(v.level, 0xC0);
    EXPECT_EQ(v.pan, 8);
    EXPECT_EQ(v.loop_enabled, 1);
    EXPECT_EQ(v.start_address, 0x2468);
    EXPECT_EQ(v.loop_start, 0x2600);
    EXPECT_EQ(v.loop_end, 0x2800);
    EXPECT_EQ(v.stop_address, 0x2A00);
    EXPECT_EQ(sound_chip.key_on_enable, 1);
    EXPECT_EQ(sound_chip.irq_enable, 1);
    for (int other = 0; other < 8; ++other) {
        if (other != 5) {
            EXPECT_EQ(sound_chip.voices[other].playing, 0) << "voice " << other;
        }
    }
    EXPECT_GT(peak(64), 0);
}

// The key register image from the entry's mode byte, pitch and loop end.
TEST_F(SoundRequest, KeyRegisterFollowsModePitchBitAndLoop) {
    struct Case {
        uint8_t mode_byte;
        uint16_t pitch;
        uint32_t loop_end;
        uint8_t pitch_reg, key_off_image, key_on_image, flags;
    };
    // The third row traces as 3 << 5 = 0x60, plus 0x10 for a non-zero loop end, = 0x70; key-on
    // makes it 0xF0 and the flags are 0x80 + 0x40 + 3 = 0xC3. Pitch bit 8 is kept when the byte M
    // - 2 has its top bit clear: 0x01 - 2 = 0xFF loses it, while 0x02 - 2 = 0 keeps it.
    const Case cases[] = {
        {0x01, 0x180, 0, 0x80, 0x20, 0xA0, 0x81},      // ADPCM: no pitch bit 8
        {0x02, 0x180, 0, 0x80, 0x41, 0xC1, 0x82},      // PCM8: pitch bit 8
        {0x03, 0x0FF, 0x10, 0xFF, 0x70, 0xF0, 0xC3},   // PCM16, looping
        {0x81, 0x1FF, 0, 0xFF, 0x21, 0xA1, 0x81},      // M - 2 = 0x7F: bit 8 kept
        {0x82, 0x1FF, 0, 0xFF, 0x40, 0xC0, 0x82},      // M - 2 = 0x80: no bit 8
        {0x02, 0xE0FF, 0x20, 0xFF, 0x50, 0xD0, 0xC2},  // pitch word beyond 9 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode byte " << int(c.mode_byte) << " pitch " << c.pitch);
        // The mask names voice 0 alone, so the record must be emptied or flags from the previous
        // case would carry into this one.
        clear_record(0);
        place_sample(0x21, {0x100, 0x100, c.loop_end, 0x200, c.pitch, c.mode_byte, 0x40});
        BusRecorder bus;
        run(&game::sound_request, 0x01000021);
        auto w = chip_writes(bus);
        ASSERT_EQ(w.size(), 19u);
        EXPECT_EQ(w[1], (ChipWrite{0x00, c.pitch_reg}));
        EXPECT_EQ(w[3], (ChipWrite{0x01, c.key_off_image}));
        EXPECT_EQ(w[18], (ChipWrite{0x01, c.key_on_image}));
        EXPECT_EQ(ram8(rec(0) + 0), c.flags);
        EXPECT_EQ(ram16(rec(0) + 4), c.pitch & 0x1FF);
    }
}

// Flag 0x20 set on a free record survives the start: 0x80 + 0x20 + mode 1 = 0xA1. The chip gets
// level 0, while the record keeps 0x60 because the frame update's fade-in climbs towards that base
// level. Storing 0 there would leave the fade without a target.
TEST_F(SoundRequest, PendingFadeInStartsAtLevelZeroAndKeepsTheEntryLevel) {
    place_sample(3, {0x100, 0, 0, 0x400, 0x0FF, 0x01, 0x60});  // code 3 lies at 0x066018
    set8(rec(7) + game::voice::flags, 0x20);
    BusRecorder bus;
    run(&game::sound_request, 0x80000003);
    auto w = chip_writes(bus);
    ASSERT_EQ(w.size(), 19u);
    EXPECT_EQ(w[2], (ChipWrite{0x1E, 0x00}));
    EXPECT_EQ(ram16(rec(7) + 6), 0x0060);
    EXPECT_EQ(ram8(rec(7) + 0), 0xA1);
    EXPECT_EQ(sound_chip.voices[7].level, 0);
    EXPECT_EQ(sound_chip.voices[7].playing, 1);
}

// Bit 18 of the first request sets byte 23 to 0x80. The second request lacks the bit and still
// takes the voice, since protection guards against stops and not against replacement, and a start
// never resets the byte.
TEST_F(SoundRequest, ProtectBitStaysWithTheVoiceUntilCleared) {
    place_sample(0x10, {0x100, 0, 0, 0x400, 0x0FF, 0x01, 0x60});
    place_sample(0x11, {0x100, 0, 0, 0x400, 0x0FF, 0x01, 0x60});
    run(&game::sound_request, 0x04040010);
    EXPECT_EQ(ram8(rec(2) + 23), 0x80);
    run(&game::sound_request, 0x04000011);  // a later, unprotected sound on voice 2
    EXPECT_EQ(ram8(rec(2) + 23), 0x80);
    EXPECT_EQ(ram8(rec(2) + 3), 0x11);
}

// No sample registers are written here; the sounds come later from the stream's commands in the
// frame update. The code goes to offset 13 while offset 3 stays 0, so a search by sample code sees
// a stream voice as code 0. The old wait of 5 must become 0, or the first command would be
// delayed.
TEST_F(SoundRequest, StreamStartOnlyKeysOffAndPointsAtTheStream) {
    rom_long(game::rom_sound_streams + 4 * 0x12, 0x070000);
    set16(rec(3) + game::voice::wait, 5);
    BusRecorder bus;
    run(&game::sound_request, 0x08010912);  // voice 3, stream, priority 9, code 0x12
    EXPECT_EQ(chip_writes(bus), (std::vector<ChipWrite>{{0x0D, 0x00}}));
    EXPECT_EQ(pushed_returns(bus),
              (std::vector<uint32_t>{fixture::kSentinelReturn, 0x065454, 0x0655AA, 0x065068, 0x0650A4, 0x0650AC}));
    const uint32_t r = rec(3);
    EXPECT_EQ(ram8(r + 0), 0x90);
    EXPECT_EQ(ram8(r + 2), 9);  // all eight priority bits for a stream
    EXPECT_EQ(ram8(r + 3), 0);
    EXPECT_EQ(ram8(r + 13), 0x12);
    EXPECT_EQ(ram16(r + 8), 0);
    EXPECT_EQ(ram32(r + 16), 0x070000u);
}

// ---- Voice choice ----------------------------------------------------------

struct Busy {
    uint32_t voice;
    uint8_t code, prio, flags;
};
// The values index the entries array in the choice test, so both must keep the same order.
enum Entry { kRequest, kChannel, kNew, kNewChannel };
struct ChoiceCase {
    const char* name;
    Entry entry;
    uint32_t d0;
    uint8_t d1;
    std::vector<Busy> busy;
    int expected;  // voice keyed on, -1 = dropped
    uint8_t game_flags = 0;
    uint8_t settings = 0;
};

// Every code below 0x60 gets the same one-shot ADPCM entry, so an accepted request always ends in
// a key-on and a missing one means a drop. The base SetUp must run first because it prepares the
// machine.
class SoundVoiceChoice : public SoundDriverTest {
protected:
    void SetUp() override {
        SoundDriverTest::SetUp();
        for (int code = 0; code < 0x60; ++code)
            place_sample(static_cast<uint8_t>(code), {0x1000, 0, 0, 0x8000, 0x0FF, 0x01, 0x80});
    }
};

// Priorities are compared by the sign of an 8-bit difference, request minus voice: 0x10 - 0x90 =
// 0x80 is negative and refused, 0x10 - 0x95 = 0x7B is accepted. Equal priority gives 0 and is
// accepted. The scan runs from voice 5 down and takes the first that qualifies, so priority 2
// takes voice 4 holding 2 although voice 3 holds only 1.
TEST_F(SoundVoiceChoice, ChoosesTheVoiceOrDropsTheRequest) {
    // In the demo rows, bit 7 of the game flags turns the filter on and bit 3 of the settings
    // silences more: with it set, only an effect carrying bit 17 passes. With it clear, plain
    // effects play too, but music still needs bit 17.
    const ChoiceCase cases[] = {
        // Music: voice 7, or the same code, or after both music voices stop.
        {"music, both music voices free", kRequest, 0x80000005, 0, {}, 7},
        {"music replaces music of priority 0", kRequest, 0x80000005, 0, {{7, 6, 0, 0}, {6, 7, 0, 0}}, 7},
        {"music below the busy voice 6", kRequest, 0x80000105, 0, {{6, 7, 3, 0}}, -1},
        {"music above the busy voice 7", kRequest, 0x80000305, 0, {{7, 6, 2, 0}}, 7},
        // Selector.
        {"selector 0x81 overrides the mask", kChannel, 0x3F000031, 0x81, {}, 1},
        {"selector 7", kChannel, 0x01000031, 0x07, {}, 3},
        {"selector 6", kChannel, 0x01000031, 0x06, {}, 3},
        {"selector 0x8C", kChannel, 0x01000031, 0x8C, {}, 4},
        {"selector 0x80", kChannel, 0x02000031, 0x80, {}, 0},
        {"selector 0x08", kChannel, 0x02000031, 0x08, {}, 0},
        {"selector 0xFF", kChannel, 0x01000031, 0xFF, {}, 5},
        {"selector 0 keeps the mask", kChannel, 0x04000031, 0x00, {}, 2},
        // Same code first (sounding or not), and the "new" entries skip it.
        {"same code beats priority", kRequest, 0x38000022, 0, {{4, 0x22, 5, 0}}, 4},
        {"new takes a free voice", kNew, 0x38000022, 0, {{4, 0x22, 5, 0}}, 5},
        {"code 0 finds a stream voice", kRequest, 0x38000000, 0, {{5, 0, 9, 0x10}}, 5},
        {"new with code 0 skips it", kNew, 0x38000000, 0, {{5, 0, 9, 0x10}}, 4},
        {"new channel 0xFF skips the code", kNewChannel, 0x01000022, 0xFF, {{5, 0x22, 0, 0}}, 4},
        // Free voice, then priority, only among voices 5..0.
        {"free voice before priority", kRequest, 0x30000033, 0, {{5, 0x11, 0, 0}}, 4},
        {"first voice of lower or equal priority",
         kRequest,
         0x38000233,
         0,
         {{5, 1, 7, 0}, {4, 2, 2, 0}, {3, 3, 1, 0}},
         4},
        {"all voices of higher priority",
         kRequest,
         0x3F000033,
         0,
         {{0, 1, 1, 0}, {1, 1, 1, 0}, {2, 1, 1, 0}, {3, 1, 1, 0}, {4, 1, 1, 0}, {5, 1, 1, 0}},
         -1},
        {"0x10 does not take 0x90", kRequest, 0x20001033, 0, {{5, 1, 0x90, 0}}, -1},
        {"0x10 takes 0x95", kRequest, 0x20001033, 0, {{5, 1, 0x95, 0}}, 5},
        {"0x90 does not take 0x05", kRequest, 0x20009033, 0, {{5, 1, 0x05, 0}}, -1},
        {"effect on voice 6 only, free", kRequest, 0x40000033, 0, {}, -1},
        {"effect on voice 6 only, same code", kRequest, 0x40000033, 0, {{6, 0x33, 0, 0}}, 6},
        // Attract demo filter.
        {"demo, no music: flagged effect", kRequest, 0x0402070D, 0, {}, 2, 0x80, 0x08},
        {"demo, no music: plain effect", kRequest, 0x01000054, 0, {}, -1, 0x80, 0x08},
        {"demo, no music: music", kRequest, 0x8000000B, 0, {}, -1, 0x80, 0x08},
        {"demo, no music: flagged music", kRequest, 0x8002000B, 0, {}, -1, 0x80, 0x08},
        {"demo: plain effect", kRequest, 0x01000054, 0, {}, 0, 0x80, 0xF7},
        {"demo: plain music", kRequest, 0x8000000B, 0, {}, -1, 0x80, 0xF7},
        {"demo: flagged music", kRequest, 0x8002000B, 0, {}, 7, 0x80, 0xF7},
        {"no demo: everything plays", kRequest, 0x8000000B, 0, {}, 7, 0x7F, 0x08},
        {"no demo: plain effect", kRequest, 0x01000054, 0, {}, 0, 0x7F, 0x08},
    };
    const GameRoutine entries[] = {&game::sound_request, &game::sound_request_channel, &game::sound_request_new,
                                   &game::sound_request_new_channel};
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh chip and empty records keep a voice started by one case from counting as playing
        // in the next. The busy voices exist in the records alone, so the chosen voice is the only
        // one the chip should report.
        sound_init(m);
        for (uint32_t v = 0; v < 8; ++v) clear_record(v);
        for (const Busy& b : c.busy) busy(b.voice, b.code, b.prio, b.flags);
        set8(kGameFlagsLow, c.game_flags);
        set8(kSettingsCopyLow, c.settings);
        BusRecorder bus;
        run(entries[c.entry], c.d0, c.d1);
        auto w = chip_writes(bus);
        // A dropped request must not even key a voice off, so whatever is sounding goes on.
        if (c.expected < 0) {
            EXPECT_TRUE(w.empty());
            continue;
        }
        EXPECT_EQ(keyed_on_voice(w), c.expected);
        EXPECT_EQ(ram8(rec(c.expected) + 3), c.d0 & 0xFF);
        EXPECT_EQ(ram8(rec(c.expected) + 0) & 0x80, 0x80);
        for (int v = 0; v < 8; ++v) EXPECT_EQ(sound_chip.voices[v].playing, v == c.expected ? 1 : 0) << "voice " << v;
    }
}

// A different code at equal priority takes the music stop path, which keys off voices 7 and 6 in
// that order and clears both records. The start then keys voice 7 off once more, because it does
// so without checking.
TEST_F(SoundVoiceChoice, MusicReplacementStopsBothMusicVoicesFirst) {
    busy(7, 6, 0);
    busy(6, 7, 0, 0);
    set8(rec(6) + 23, 0x80);  // protection does not save a music voice
    BusRecorder bus;
    run(&game::sound_request, 0x80000005);
    auto w = chip_writes(bus);
    ASSERT_GE(w.size(), 3u);
    EXPECT_EQ(w[0], (ChipWrite{0x1D, 0x00}));
    EXPECT_EQ(w[1], (ChipWrite{0x19, 0x00}));
    EXPECT_EQ(w[2], (ChipWrite{0x1D, 0x00}));  // the start's own key-off
    EXPECT_EQ(ram8(rec(6) + 0), 0);
    EXPECT_EQ(ram8(rec(6) + 23), 0);
    EXPECT_EQ(ram8(rec(7) + 3), 5);

    auto rets = pushed_returns(bus);
    // The return addresses 0x06562C, 0x065634 and 0x06563A belong to the select wait, the data
    // wait and the record clear, and appear once for each stopped voice.
    const std::vector<uint32_t> head = {fixture::kSentinelReturn,
                                        0x065454,
                                        0x065572,
                                        0x065604,
                                        0x06562C,
                                        0x065634,
                                        0x06563A,
                                        0x06562C,
                                        0x065634,
                                        0x06563A,
                                        0x0655AA,
                                        0x065068};
    ASSERT_GE(rets.size(), head.size());
    EXPECT_EQ(std::vector<uint32_t>(rets.begin(), rets.begin() + head.size()), head);
}

TEST_F(SoundVoiceChoice, RestartingTheSameMusicLeavesVoiceSixAlone) {
    busy(7, 5, 0);
    busy(6, 7, 0);
    BusRecorder bus;
    run(&game::sound_request, 0x80000005);
    // The mask 0x9C keeps bit 7 and the voice number in bits 2-4, so 0x18-0x1B and the address
    // registers 0x38, 0x58 and 0x78 upwards all match voice 6, while the global register 0xFF does
    // not.
    for (const ChipWrite& w : chip_writes(bus)) EXPECT_NE(w.reg & 0x9C, 0x18) << "a write to a voice-6 register";
    EXPECT_EQ(ram8(rec(6) + 0), 0x80);
    EXPECT_EQ(keyed_on_voice(chip_writes(bus)), 7);
}

// Busy music with another code forces the stop, so its return 0x06540C precedes the start's
// 0x065444. The effect in the second half finds a free voice and reaches the start directly.
TEST_F(SoundVoiceChoice, NewEntriesStackTheirOwnReturnAddresses) {
    busy(7, 6, 0);
    BusRecorder bus;
    run(&game::sound_request_new, 0x80000005);
    auto rets = pushed_returns(bus);
    ASSERT_GE(rets.size(), 4u);
    EXPECT_EQ(rets[1], 0x06531Eu);
    EXPECT_EQ(rets[2], 0x06540Cu);
    EXPECT_EQ(rets[rets.size() - 40], 0x065444u);  // the start, then its worker and 38 waits
    bus.clear();
    run(&game::sound_request_new_channel, 0x01000022, 0xFF);
    rets = pushed_returns(bus);
    ASSERT_GE(rets.size(), 3u);
    EXPECT_EQ(rets[1], 0x06531Eu);
    EXPECT_EQ(rets[2], 0x065444u);
}

}  // namespace
