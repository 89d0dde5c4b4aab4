// The sound chip's registers, key rules, status and interrupt, ports, pan
// law, ADPCM decoder limits and the mixer's frame limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "runtime/bus.h"
#include "runtime/sound_chip.h"
#include "tests/runtime/sound_chip_fixture.h"

namespace {

using sound_test::kKey;
using sound_test::kLoop;
using sound_test::mode_bits;
using sound_test::SoundChipTest;

// Adds nothing to the shared fixture; the separate name groups the tests that need no preset
// voice, so each one programs its voices from scratch.
class SoundChipRegisters : public SoundChipTest {};

TEST_F(SoundChipRegisters, InitLeavesEveryVoiceSilentWithDecoderDefaults) {
    for (const SoundVoice& v : sound_chip.voices) {
        // A phase of 512 is a full sample period, so the first fetch is due on the first rendered
        // frame. The step of 1 is what pitch 0 gives (pitch + 1), and 127 is the smallest step
        // size the ADPCM decoder uses.
        EXPECT_EQ(v.phase, 512);
        EXPECT_EQ(v.step, 1);
        EXPECT_EQ(v.adpcm_step, 127);
        EXPECT_EQ(v.loop_step, 127);
        EXPECT_EQ(v.playing, 0);
    }
    EXPECT_EQ(sound_chip.machine, m);
    // Entry n is 2 * (n & 7) + 1, negated when bit 3 is set: nibble 3 gives 7 and nibble 0xB gives
    // -7. The decoder multiplies this by the current step size and divides by 8.
    const int32_t diff[16] = {1, 3, 5, 7, 9, 11, 13, 15, -1, -3, -5, -7, -9, -11, -13, -15};
    for (int n = 0; n < 16; ++n) EXPECT_EQ(adpcm_diff_table[n], diff[n]) << n;
    // A chip with nothing playing renders silence.
    for (int16_t s : render(64)) ASSERT_EQ(s, 0);
}

// Each address is spread over three registers 0x20 apart, high byte first, with voices 4 registers
// apart. Voice 3's loop end, for example, is at 0x22 + 12 = 0x2E, 0x4E and 0x6E. The field holds
// the 24-bit value times 2 because positions count nibbles, not bytes.
TEST_F(SoundChipRegisters, AddressRegistersFillBits1To24OfTheirVoiceField) {
    struct Case {
        uint8_t base;  // register of the high byte for voice 0
        int32_t SoundVoice::*field;
        const char* name;
    };
    const Case cases[] = {
        {0x20, &SoundVoice::start_address, "start"},
        {0x21, &SoundVoice::loop_start, "loop start"},
        {0x22, &SoundVoice::loop_end, "loop end"},
        {0x23, &SoundVoice::stop_address, "stop"},
    };
    for (const Case& c : cases) {
        for (int v : {0, 3, 7}) {
            const uint8_t r = static_cast<uint8_t>(c.base + 4 * v);
            reg(r, 0x12);
            reg(static_cast<uint8_t>(r + 0x20), 0x34);
            reg(static_cast<uint8_t>(r + 0x40), 0x56);
            EXPECT_EQ(voice(v).*c.field, 0x123456 * 2) << c.name << " voice " << v;
            // Rewriting one byte must replace only its own bits and keep the other two, so a write
            // has to mask the old byte out: OR-ing 0xFF over 0x34 would hide a missing mask only
            // for this value, but adding would not.
            reg(static_cast<uint8_t>(r + 0x20), 0xFF);  // middle byte alone
            EXPECT_EQ(voice(v).*c.field, 0x12FF56 * 2) << c.name << " voice " << v;
        }
    }
    // Nothing leaked into voice 1.
    EXPECT_EQ(voice(1).start_address, 0);
    EXPECT_EQ(voice(1).stop_address, 0);
}

// The step is pitch + 1, and 512 steps make one sample fetch. Mode 1 uses only the low eight bits:
// pitch 0x140 gives 0x41 there but 0x141 in mode 3. The stored pitch keeps bit 8 in both cases.
TEST_F(SoundChipRegisters, PitchGivesStepWithBit8IgnoredInAdpcm) {
    struct Case {
        uint8_t low;
        uint8_t key_value;  // register 4v+1
        uint16_t pitch;
        int32_t step;
    };
    const Case cases[] = {
        {0x00, mode_bits(2), 0x000, 1},
        {0xFF, mode_bits(2), 0x0FF, 256},
        {0xFF, static_cast<uint8_t>(mode_bits(2) | 1), 0x1FF, 512},
        {0x40, static_cast<uint8_t>(mode_bits(3) | 1), 0x140, 0x141},
        {0x40, static_cast<uint8_t>(mode_bits(1) | 1), 0x140, 0x41},
        {0xFF, static_cast<uint8_t>(mode_bits(1) | 1), 0x1FF, 256},
    };
    for (const Case& c : cases) {
        // The mode goes in before the low byte, so the low-byte write has to work out the step
        // from the mode and bit 8 already stored. Voice 2 carries its state from case to case,
        // which also checks that an old bit 8 is cleared.
        reg(0x08 + 1, c.key_value);  // voice 2: mode and pitch bit 8
        reg(0x08, c.low);
        EXPECT_EQ(voice(2).pitch, c.pitch) << std::hex << int(c.key_value);
        EXPECT_EQ(voice(2).step, c.step) << std::hex << int(c.key_value) << " " << int(c.low);
    }
}

TEST_F(SoundChipRegisters, RegistersWithoutMeaningChangeNothing) {
    load_samples({1, 2, 3}, 256);
    enable_chip();
    SoundChip before;
    // A byte copy of the whole chip state lets the comparison below catch a change in any field,
    // not just in the ones a test would think of naming.
    std::memcpy(&before, &sound_chip, sizeof before);
    for (int r : {0x80, 0x81, 0x82, 0x83, 0x88, 0xA0, 0xC3, 0xFD}) {
        reg(static_cast<uint8_t>(r), 0xA5);
        // Selecting a register is itself a state change, so the old selection is put back before
        // comparing; otherwise every register here would fail.
        sound_chip.selected_register = before.selected_register;
        EXPECT_EQ(std::memcmp(&before, &sound_chip, sizeof before), 0) << std::hex << r;
    }
}

// Register 4v+1 from a given state: what plays, what the key and mode become
// and whether the voice was restarted from its start address.
TEST_F(SoundChipRegisters, KeyOnAndKeyOffFollowTheKeyBitModeBitsAndEnable) {
    struct Case {
        const char* name;
        uint8_t enable;
        uint8_t key_on, playing;
        uint8_t value;
        uint8_t want_playing, want_key, want_mode;
        bool restarted;
    };
    const uint8_t on_adpcm = static_cast<uint8_t>(kKey | mode_bits(1));
    const Case cases[] = {
        {"key-on starts", 1, 0, 0, on_adpcm, 1, 1, 1, true},
        {"key-on with loop bit", 1, 0, 0, static_cast<uint8_t>(on_adpcm | kLoop), 1, 1, 1, true},
        {"key-on disabled records the key only", 0, 0, 0, on_adpcm, 0, 1, 1, false},
        {"key-on again does not restart", 1, 1, 1, static_cast<uint8_t>(kKey | mode_bits(3)), 1, 1, 3, false},
        {"mode bits with key clear stop", 1, 1, 1, mode_bits(2), 0, 0, 2, false},
        {"zero stops and keeps the mode", 1, 1, 1, 0x00, 0, 0, 2, false},
        {"key bit without mode bits is a key-off", 1, 0, 0, kKey, 0, 0, 2, false},
        {"key bit without mode bits stops", 1, 1, 1, static_cast<uint8_t>(kKey | kLoop), 0, 0, 2, false},
        {"disabled key-off still stops", 0, 1, 1, 0x00, 0, 0, 2, false},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh chip, because the fields seeded below are the "before" state and
        // anything left from the last case would blur which write changed them.
        sound_init(m);
        SoundVoice& v = voice(4);
        sound_chip.key_on_enable = c.enable;
        v.key_on = c.key_on;
        v.playing = c.playing;
        // Seeding mode 2 makes a kept mode visible: the rows that write no mode bits expect 2
        // afterwards.
        v.mode = 2;
        v.start_address = 0x200;
        // These values differ from the ones a restart writes (position 0x200, signal 0, step 127,
        // count 0), so the two branches below can tell a restart from a voice left alone.
        v.position = 0x345;
        v.adpcm_signal = 99;
        v.adpcm_step = 500;
        v.loop_count = 3;
        reg(4 * 4 + 1, c.value);
        EXPECT_EQ(v.playing, c.want_playing) << c.name;
        EXPECT_EQ(v.key_on, c.want_key) << c.name;
        EXPECT_EQ(v.mode, c.want_mode) << c.name;
        // The loop bit is bit 4 and is taken from every write, including key-offs and writes made
        // while the chip is disabled.
        EXPECT_EQ(v.loop_enabled, (c.value >> 4) & 1) << c.name;
        if (c.restarted) {
            EXPECT_EQ(v.position, 0x200) << c.name;
            EXPECT_EQ(v.adpcm_signal, 0) << c.name;
            EXPECT_EQ(v.adpcm_step, 127) << c.name;
            EXPECT_EQ(v.loop_signal, 0) << c.name;
            EXPECT_EQ(v.loop_step, 127) << c.name;
            EXPECT_EQ(v.loop_count, 0) << c.name;
        } else {
            EXPECT_EQ(v.position, 0x345) << c.name;
            EXPECT_EQ(v.adpcm_signal, 99) << c.name;
            EXPECT_EQ(v.loop_count, 3) << c.name;
        }
    }
}

// Bit 7 of register 0xFF is the key-on enable, bit 6 the memory read enable and bit 4 the
// interrupt enable. Voices resume only on a 0 to 1 change of bit 7, and only if they are both
// keyed and looping; clearing the bit stops all of them.
TEST_F(SoundChipRegisters, ControlRegisterStopsAllOrResumesKeyedLoopingVoices) {
    struct VoiceState {
        uint8_t key_on, loop, playing;
    };
    // Voices 0-3: key/loop combinations, all stopped.
    const VoiceState stopped[4] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
    struct Case {
        const char* name;
        uint8_t enable_before;
        uint8_t value;
        uint8_t want_playing[4];
        bool all_playing_before;
    };
    const Case cases[] = {
        {"enable 0 -> 1 resumes keyed looping voices", 0, 0x80, {0, 0, 0, 1}, false},
        {"0xD0 also counts as enabling", 0, 0xD0, {0, 0, 0, 1}, false},
        {"enable 1 -> 1 resumes nothing", 1, 0x80, {0, 0, 0, 0}, false},
        {"enable 0 -> 0 resumes nothing", 0, 0x7F, {0, 0, 0, 0}, false},
        {"enable 1 -> 0 stops every voice", 1, 0x00, {0, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        sound_init(m);
        sound_chip.key_on_enable = c.enable_before;
        for (int i = 0; i < 4; ++i) {
            voice(i).key_on = stopped[i].key_on;
            voice(i).loop_enabled = stopped[i].loop;
            voice(i).playing = c.all_playing_before ? 1 : 0;
            // Distinct positions per voice show that resuming carries on from where the voice
            // stood, unlike a key-on, which goes back to the start address.
            voice(i).position = 0x1000 + i;
        }
        reg(0xFF, c.value);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(voice(i).playing, c.want_playing[i]) << c.name << " voice " << i;
            EXPECT_EQ(voice(i).position, 0x1000 + i) << c.name << ": position is never reset";
        }
        EXPECT_EQ(sound_chip.key_on_enable, c.value >> 7) << c.name;
        EXPECT_EQ(sound_chip.memory_read_enable, (c.value >> 6) & 1) << c.name;
        EXPECT_EQ(sound_chip.irq_enable, (c.value >> 4) & 1) << c.name;
    }
}

// Keying on while disabled records the key without playing. Enabling the chip later picks up only
// keyed voices with the loop bit, so the one-shot voice stays silent although its key is still
// recorded.
TEST_F(SoundChipRegisters, KeyOnWhileDisabledStartsOnEnableOnlyWhenLooping) {
    load_samples(std::vector<uint8_t>(64, 0x40), 64);
    for (bool loop : {false, true}) {
        sound_init(m);
        set_addresses(0, 0, 32, 0, 16);
        set_pitch_level_pan(0, 0xFF, 255, 8);
        key_on(0, 2, loop);
        EXPECT_EQ(voice(0).playing, 0);
        for (int16_t s : render(16)) ASSERT_EQ(s, 0);
        reg(0xFF, 0x80);
        EXPECT_EQ(voice(0).playing, loop ? 1 : 0);
        const std::vector<int16_t> out = render(16);
        // Output is interleaved left and right, so index 30 is the left sample of frame 15, the
        // last one rendered. At step 256 a fetch takes two frames, so the voice is well past its
        // initial ramp by then.
        EXPECT_EQ(out[30] != 0, loop) << "loop " << loop;
    }
}

// An 8-bit voice of constant samples that ends after two fetches.
class SoundChipStatus : public SoundChipTest {
protected:
    void SetUp() override {
        SoundChipTest::SetUp();
        load_samples(std::vector<uint8_t>(16, 0x20), 16);
        program_voice();
    }
    // Kept apart from SetUp because sound_init clears the voice registers but leaves the sample
    // ROM on the machine: a test that resets the chip calls only this again.
    void program_voice() {
        set_addresses(5, 0, 2);
        set_pitch_level_pan(5, 0x1FF, 255, 8);  // one fetch per rendered frame
    }
};

// The status bit is set whenever the voice reaches its stop; the mask and the enable bit decide
// only whether that becomes an interrupt. Voice 5 owns bit 5, so mask 0x20 lets it through and
// 0xDF blocks it, while control 0xC0 lacks bit 4 and raises nothing.
TEST_F(SoundChipStatus, ReachingTheStopRaisesTheInterruptOnlyWhenEnabledAndMasked) {
    struct Case {
        uint8_t control;
        uint8_t mask;
        uint8_t want_flag;
    };
    const Case cases[] = {
        {0xD0, 0xFF, 1}, {0xD0, 0x20, 1}, {0xD0, 0xDF, 0}, {0xC0, 0xFF, 0}, {0x90, 0x00, 0},
    };
    for (const Case& c : cases) {
        sound_init(m);
        // Both machine fields are cleared by hand: the pending level is not lowered when the sound
        // interrupt goes away, so a case that raised it would leak into the next.
        m->sound_irq_flag = 0;
        m->pending_irq_level = 0;
        program_voice();
        reg(0xFE, c.mask);
        reg(0xFF, c.control);
        key_on(5, 2);
        const std::vector<int16_t> out = render(4);
        EXPECT_EQ(sound_chip.status, 0x20) << std::hex << int(c.control) << " " << int(c.mask);
        EXPECT_EQ(voice(5).playing, 0);
        EXPECT_EQ(m->sound_irq_flag, c.want_flag) << std::hex << int(c.control) << " " << int(c.mask);
        EXPECT_EQ(m->pending_irq_level, c.want_flag);
        // At one fetch per frame the output trails by a frame: the first
        // sample shows in frame 1, the ending fetch gives 0 from frame 2 on.
        EXPECT_EQ(out[0], 0);
        // An 8-bit sample is scaled by 256, so 0x20 becomes 0x2000. Pan 8 passes the full level to
        // both sides, and 8192 * 255 / 256 = 8160.
        EXPECT_EQ(out[2], 0x2000 * 255 / 256);
        EXPECT_EQ(out[4], 0);
    }
}

// The interrupt flag follows status & mask & enable at each write to registers 0xFE and 0xFF, not
// just at the moment a voice ends. The voice here ends while masked, so the later writes act on a
// status bit that is already set.
TEST_F(SoundChipStatus, MaskAndEnableWritesUpdateThePendingInterrupt) {
    reg(0xFE, 0x00);
    reg(0xFF, 0xD0);
    key_on(5, 2);
    render(4);
    EXPECT_EQ(m->sound_irq_flag, 0);
    reg(0xFE, 0x20);  // unmasking a set status bit raises
    EXPECT_EQ(m->sound_irq_flag, 1);
    EXPECT_EQ(m->pending_irq_level, 1);
    reg(0xFF, 0xC0);  // disabling lowers, the level stays for the CPU
    EXPECT_EQ(m->sound_irq_flag, 0);
    EXPECT_EQ(m->pending_irq_level, 1);
    reg(0xFF, 0xD0);
    EXPECT_EQ(m->sound_irq_flag, 1);
    sound_update_irq(m);
    EXPECT_EQ(m->sound_irq_flag, 1);
    // With the flag raised, clearing the status directly changes nothing until sound_update_irq
    // works the flag out again, so that call is needed after any direct change of the status.
    sound_chip.status = 0;
    sound_update_irq(m);
    EXPECT_EQ(m->sound_irq_flag, 0);
}

// Reading the status port returns the bits and clears them, which also lowers the sound flag. The
// word at 0x800000 shows it: 7 before the read and 5 after, so bit 1 is the sound interrupt.
TEST_F(SoundChipStatus, StatusReadThroughTheBusAcknowledgesTheInterrupt) {
    // The game's own order: select with a word write to 0x300000, data to 0x300002.
    m68k_write16(0x300000, 0x00FE);
    m68k_write16(0x300002, 0x00FF);
    m68k_write16(0x300000, 0x00FF);
    m68k_write16(0x300002, 0x00D0);
    m68k_write16(0x300000, 4 * 5 + 1);
    // This register also holds pitch bit 8, so the 1 has to be written again with the key. Without
    // it the pitch would fall from 0x1FF to 0xFF and the step from 512 to 256.
    m68k_write16(0x300002, kKey | mode_bits(2) | 1);
    render(4);
    EXPECT_EQ(m68k_read16(0x800000), 0x0007);  // no vertical blank, sound pending
    EXPECT_EQ(m68k_read16(0x800002), 0x0003);
    EXPECT_EQ(m->pending_irq_level, 1);
    EXPECT_EQ(m68k_read16(0x300002), 0x0020);
    EXPECT_EQ(sound_chip.status, 0);
    EXPECT_EQ(m->sound_irq_flag, 0);
    EXPECT_EQ(m->pending_irq_level, 1);
    EXPECT_EQ(m68k_read16(0x800000), 0x0005);
    EXPECT_EQ(m68k_read16(0x300002), 0x0000);  // a second read finds nothing
}

// A key-off clears playing at once, but the output still slides from the last sample to 0 instead
// of jumping. Since the voice did not run into its stop address, it sets no status bit and raises
// no interrupt.
TEST_F(SoundChipStatus, KeyOffStopsAtOnceAndDecaysWithoutStatus) {
    enable_chip();
    set_addresses(5, 0, 16, 0, 8);
    set_pitch_level_pan(5, 0x7F, 255, 8);  // two rendered frames per sample
    key_on(5, 2, true);
    // At step 128 a fetch is due every fourth frame, so 100 frames are exactly 25 fetches and the
    // next one falls on the first frame after the key-off. That alignment is what makes the fade
    // below start at full value.
    render(100);  // loops forever while keyed on
    EXPECT_EQ(voice(5).playing, 1);
    key(5, 0x00);
    EXPECT_EQ(voice(5).playing, 0);
    const std::vector<int16_t> out = render(8);
    // The next fetch gives 0; the last sample fades out over its four frames.
    const int16_t want[8] = {8160, 6120, 4080, 2040, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(out[2 * i], want[i]) << "frame " << i;
        EXPECT_EQ(out[2 * i + 1], want[i]) << "frame " << i;
    }
    EXPECT_EQ(sound_chip.status, 0);
    EXPECT_EQ(m->sound_irq_flag, 0);
    // The second fetch after the key-off moves the 0 from current to last, so both ends of the
    // interpolation are silent and the voice is fully idle.
    EXPECT_EQ(voice(5).last_sample, 0);
    EXPECT_EQ(voice(5).current_sample, 0);
}

// From pan 8 down, the left side keeps the full level and the right gets level * (pan - 1) / 7,
// rounded down; from 8 up, the right is full and the left gets level * (15 - pan) / 7. Pan 5 gives
// 255 * 4 / 7 = 145. Pans 0 and 1 both silence the right.
TEST_F(SoundChipRegisters, PanLawForEveryPan) {
    // {pan, left, right} at level 255; the high bits of the pan write are dropped.
    const int32_t want[16][2] = {
        {255, 0},   {255, 0},   {255, 36},  {255, 72},  {255, 109}, {255, 145}, {255, 182}, {255, 218},
        {255, 255}, {218, 255}, {182, 255}, {145, 255}, {109, 255}, {72, 255},  {36, 255},  {0, 255},
    };
    for (int pan = 0; pan < 16; ++pan) {
        reg(4 * 6 + 3, static_cast<uint8_t>(0xF0 | pan));
        reg(4 * 6 + 2, 255);
        EXPECT_EQ(voice(6).pan, pan);
        EXPECT_EQ(voice(6).left_volume, want[pan][0]) << "pan " << pan;
        EXPECT_EQ(voice(6).right_volume, want[pan][1]) << "pan " << pan;
    }
    // A level write after the pan recomputes both sides.
    const int32_t at_70[][3] = {{0, 70, 0}, {4, 70, 30}, {8, 70, 70}, {12, 30, 70}, {15, 0, 70}};
    for (const auto& c : at_70) {
        reg(4 * 6 + 3, static_cast<uint8_t>(c[0]));
        reg(4 * 6 + 2, 70);
        EXPECT_EQ(voice(6).left_volume, c[1]) << "pan " << c[0];
        EXPECT_EQ(voice(6).right_volume, c[2]) << "pan " << c[0];
    }
}

// ADPCM: one fetch every second rendered frame at pitch 0xFF.
class SoundChipAdpcm : public SoundChipTest {
protected:
    // Loads the bytes and keys voice 1 on in mode 1, but renders nothing, so a test can still
    // reprogram the voice before the first nibble is fetched.
    void play(const std::vector<uint8_t>& bytes) {
        load_samples(bytes, 4096);
        enable_chip();
        set_addresses(1, 0, 4095);
        set_pitch_level_pan(1, 0xFF, 255, 8);
        key_on(1, 1);
    }
    // Two rendered frames per fetch; the phase ends where it began.
    void fetches(int n) { render(2 * n); }
};

// Each fetch adds diff * step / 8 to the signal and then rescales the step. Nibble 1 adds 381 / 8
// = 47; nibble 0xF adds -238, leaving -191, and lifts the step to 127 * 614 >> 8 = 304. The signal
// must use the old step, or the second value would differ.
TEST_F(SoundChipAdpcm, HighNibbleFirstAtAnEvenAddress) {
    play({0x1F});
    fetches(1);
    EXPECT_EQ(voice(1).adpcm_signal, 3 * 127 / 8);  // nibble 1
    EXPECT_EQ(voice(1).adpcm_step, 127);
    fetches(1);
    EXPECT_EQ(voice(1).adpcm_signal, 3 * 127 / 8 - 15 * 127 / 8);  // then nibble 0xF
    EXPECT_EQ(voice(1).adpcm_step, 127 * 614 >> 8);
    EXPECT_EQ(voice(1).position, 2);
}

// The step is held between 127 and 0x6000 and the signal within 16 bits. With nibble 0xF the step
// runs 127, 304, 729, 1748, 4192, 10054, 24113 and is then capped, and that same seventh fetch
// pushes the signal past -32768. Both nibbles of each byte are equal, so every fetch in a case
// decodes the same code.
TEST_F(SoundChipAdpcm, StepAndSignalStayWithinTheirLimits) {
    struct Case {
        const char* name;
        uint8_t byte;
        int count;
        int32_t step, signal;
    };
    const Case cases[] = {
        // 127 * 230 >> 8 = 114, raised to the floor.
        {"nibble 0 holds the floor", 0x00, 1, 127, 15},
        {"nibble 8 holds the floor", 0x88, 3, 127, -45},
        {"nibble 4 keeps 127 * 307 >> 8", 0x44, 1, 152, 9 * 127 / 8},
        {"nibble 7 reaches the ceiling and full scale", 0x77, 40, 0x6000, 32767},
        {"nibble 0xF reaches the ceiling and full negative scale", 0xFF, 40, 0x6000, -32768},
    };
    for (const Case& c : cases) {
        sound_init(m);
        play(std::vector<uint8_t>(4096, c.byte));
        fetches(c.count);
        EXPECT_EQ(voice(1).adpcm_step, c.step) << c.name;
        EXPECT_EQ(voice(1).adpcm_signal, c.signal) << c.name;
    }
    // From the ceiling, nibble 0 brings the step down to the floor again.
    sound_init(m);
    std::vector<uint8_t> bytes(4096, 0x00);
    // Twenty bytes are forty nibbles, exactly what the first fetches(40) consumes; the zero
    // nibbles begin with the next fetch.
    std::fill(bytes.begin(), bytes.begin() + 20, 0x77);
    play(bytes);
    fetches(40);
    EXPECT_EQ(voice(1).adpcm_step, 0x6000);
    // Each zero nibble scales the step by 230 / 256, so roughly fifty of them take 0x6000 down to
    // 127. Sixty leave a margin and show that it stays there.
    fetches(60);
    EXPECT_EQ(voice(1).adpcm_step, 127);
}

// ADPCM decoding depends on all earlier nibbles, so jumping back needs the signal and step that
// held at the loop start. Without restoring them, each pass would decode the same nibbles to
// different values and the signal would drift.
TEST_F(SoundChipAdpcm, LoopRestoresTheDecoderStateSavedAtTheLoopStart) {
    // Loop bytes 1..2 (nibbles 2..4): each pass decodes nibbles 2 and 3 from
    // the state after nibbles 0 and 1.
    play({0x77, 0x17, 0x33});
    set_addresses(1, 0, 100, 1, 2);
    // The voice is already keyed on by play, and a second key-on without a key-off would not
    // restart it, so the key is cleared first to get a real 0 to 1 change.
    key(1, 0x00);
    key_on(1, 1, true);
    fetches(2);
    const int32_t saved_signal = voice(1).adpcm_signal;
    const int32_t saved_step = voice(1).adpcm_step;
    // These two fetches decode nibbles 2 and 3 and reach the loop end at nibble 4. The jump
    // happens in that same fetch, so the position reads 2 and the decoder state already equals the
    // saved one.
    fetches(2);
    EXPECT_EQ(voice(1).position, 2);
    EXPECT_EQ(voice(1).loop_count, 1);
    EXPECT_EQ(voice(1).adpcm_signal, saved_signal);
    EXPECT_EQ(voice(1).adpcm_step, saved_step);
    fetches(1);
    const int32_t third = voice(1).adpcm_signal;
    // One fetch finishes the second pass and two more make the third, which brings the count to 3
    // and the position back to nibble 2.
    fetches(3);
    EXPECT_EQ(voice(1).loop_count, 3);
    EXPECT_EQ(voice(1).position, 2);
    fetches(1);
    EXPECT_EQ(voice(1).adpcm_signal, third) << "every pass decodes from the same state";
    EXPECT_EQ(sound_chip.status, 0);
}

// The loop end is tested before the stop, so a loop end equal to the stop still loops. If the loop
// end lies past the stop, the stop comes first at fetch 40; if the loop start equals the stop, the
// jump at fetch 20 lands on the stop and ends the voice.
TEST_F(SoundChipRegisters, LoopPointsDecideHowLongALoopingVoicePlays) {
    load_samples(std::vector<uint8_t>(256, 0x10), 256);
    struct Case {
        const char* name;
        uint32_t stop, loop_start, loop_end;
        bool ends;
        int fetches_to_end;
    };
    const Case cases[] = {
        {"loop inside: plays until keyed off", 40, 8, 32, false, 0},
        {"loop end at the stop: still loops", 40, 8, 40, false, 0},
        {"loop end beyond the stop: ends at the stop", 40, 8, 60, true, 40},
        {"loop start at the stop: ends at the first loop", 40, 40, 20, true, 20},
    };
    for (const Case& c : cases) {
        sound_init(m);
        enable_chip();
        set_addresses(0, 0, c.stop, c.loop_start, c.loop_end);
        set_pitch_level_pan(0, 0x1FF, 255, 8);
        key_on(0, 2, true);
        const std::vector<int16_t> out = render(200);
        EXPECT_EQ(sound_chip.status != 0, c.ends) << c.name;
        if (c.ends) {
            // Fetch k shows in frame k; the ending fetch's sample is dropped.
            EXPECT_NE(out[2 * (c.fetches_to_end - 1)], 0) << c.name;
            EXPECT_EQ(out[2 * c.fetches_to_end], 0) << c.name;
        } else {
            // Index 398 is the left sample of frame 199, the last one rendered, so the voice is
            // still sounding at the very end.
            EXPECT_NE(out[398], 0) << c.name;
        }
    }
}

// Without a ROM each byte reads as 0xFF. That gives nibble 0xF in mode 1 (-1905 / 8 = -238), the
// 8-bit sample -1 times 256 in mode 2, and the 16-bit word 0xFFFF, or -1, in mode 3.
TEST_F(SoundChipRegisters, NoSampleRomGivesFixedValues) {
    ASSERT_EQ(m->sample_rom, nullptr);
    struct Case {
        uint8_t mode;
        int16_t sample;
    };
    const Case cases[] = {{1, -15 * 127 / 8}, {2, -256}, {3, -1}};
    for (const Case& c : cases) {
        sound_init(m);
        enable_chip();
        set_addresses(0, 0, 100);
        set_pitch_level_pan(0, 0xFF, 255, 8);
        key_on(0, c.mode);
        render(1);
        EXPECT_EQ(voice(0).current_sample, c.sample) << "mode " << int(c.mode);
    }
    reg(0x86, 0x10);
    EXPECT_EQ(sound_read(m, 0), 0xFF);
    EXPECT_EQ(sound_read(m, 0), 0xFF);
    // A size of 0 counts as no ROM.
    m->sample_rom = static_cast<uint8_t*>(std::calloc(1, 16));
    m->sample_rom_size = 0;
    reg(0x86, 0x00);
    EXPECT_EQ(sound_read(m, 0), 0xFF);
}

// Port 0 selects a register and port 1 writes its data, also with a null machine. Status, mask and
// enable are set so that an interrupt would be due, yet the fixture's own machine must stay
// untouched.
TEST_F(SoundChipRegisters, NoMachineLeavesTheChipWorkingOnItsOwnState) {
    sound_write(nullptr, 0, 0xFF);
    sound_write(nullptr, 1, 0xD0);
    sound_chip.status = 1;
    sound_chip.irq_mask = 1;
    sound_update_irq(nullptr);
    EXPECT_EQ(sound_read(nullptr, 1), 1);
    EXPECT_EQ(sound_read(nullptr, 0), 0);  // read-ahead of the fixed value comes next
    EXPECT_EQ(sound_read(nullptr, 0), 0xFF);
    int16_t out[8] = {};
    sound_mix(nullptr, out, 4);
    EXPECT_EQ(m->sound_irq_flag, 0);
}

// Port 0 returns a byte held from before, then loads the next one and steps the address. Writing
// register 0x86 loads that held byte without stepping, so the first byte comes out twice: 0x10,
// 0x10, 0x11, 0x12, with the address at 0x14 after four reads.
TEST_F(SoundChipRegisters, PortZeroReadsTheSampleRomOneByteBehind) {
    std::vector<uint8_t> bytes(256);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i ^ 0x5A);
    load_samples(bytes, 256);
    // Disabled: all bits set and the address stays.
    reg(0x86, 0x10);
    EXPECT_EQ(sound_read(m, 0), -1);
    EXPECT_EQ(sound_read(m, 0), -1);
    EXPECT_EQ(sound_chip.external_address, 0x10u);
    reg(0xFF, 0x40);
    reg(0x84, 0x00);
    reg(0x85, 0x00);
    reg(0x86, 0x10);
    const int want[] = {0x10 ^ 0x5A, 0x10 ^ 0x5A, 0x11 ^ 0x5A, 0x12 ^ 0x5A};
    for (int w : want) EXPECT_EQ(sound_read(m, 0), w);
    EXPECT_EQ(sound_chip.external_address, 0x14u);
    reg(0x87, 0x99);  // steps the address, stores nothing
    EXPECT_EQ(sound_chip.external_address, 0x15u);
    // Addresses beyond the ROM wrap into it; the address itself wraps at 24 bits.
    reg(0x84, 0xFF);
    reg(0x85, 0xFF);
    reg(0x86, 0xFF);
    EXPECT_EQ(sound_chip.external_address, 0xFFFFFFu);
    EXPECT_EQ(sound_read(m, 0), 0xFF ^ 0x5A);
    EXPECT_EQ(sound_read(m, 0), 0xFF ^ 0x5A);
    // The first read steps 0xFFFFFF to 0 and the second steps it to 1, having loaded ROM byte 0,
    // which the next read returns.
    EXPECT_EQ(sound_chip.external_address, 0x000001u);
    EXPECT_EQ(sound_read(m, 0), 0x00 ^ 0x5A);
    // Through the bus, zero-extended at 0x300000.
    reg(0x86, 0x20);
    EXPECT_EQ(m68k_read16(0x300000), 0x20 ^ 0x5A);
}

// A count above 2048 is cut to 2048, and a zero or negative count or a null buffer writes nothing.
TEST_F(SoundChipRegisters, MixWritesAtMost2048FramesAndNothingForNoCount) {
    struct Case {
        int count;
        int written;
    };
    const Case cases[] = {{0, 0}, {-5, 0}, {1, 1}, {766, 766}, {2048, 2048}, {3000, 2048}};
    load_samples(std::vector<uint8_t>(64, 0x40), 64);
    for (const Case& c : cases) {
        sound_init(m);
        enable_chip();
        set_addresses(0, 0, 64, 0, 32);
        set_pitch_level_pan(0, 0x10, 128, 8);
        key_on(0, 2, true);
        // Step 17 needs about 30 frames per fetch, so the ramp from silence to the first sample is
        // long over after 2000 frames. The loop then repeats one constant value: 0x4000 at level
        // 128 is 8192.
        render(2000);  // past the attack, so every frame is the same
        // The buffer is longer than the largest count and filled with a marker that no mixed frame
        // here equals, so a write past the limit shows up at its exact index.
        std::vector<int16_t> out(2 * 3100, 0x7777);
        const int32_t phase_before = voice(0).phase;
        sound_mix(m, out.data(), c.count);
        for (int i = 0; i < 2 * 3100; ++i) {
            const int16_t want = i < 2 * c.written ? 0x40 * 256 * 128 / 256 : 0x7777;
            ASSERT_EQ(out[i], want) << c.count << " at " << i;
        }
        if (c.written == 0) {
            EXPECT_EQ(voice(0).phase, phase_before) << "no count renders nothing";
        }
    }
    int16_t none[2] = {1, 2};
    sound_mix(m, nullptr, 10);
    sound_mix(m, none, 0);
    EXPECT_EQ(none[0], 1);
}

TEST_F(SoundChipRegisters, RenderWithoutFramesStillSettlesEveryVoice) {
    // The steps before the frames do not depend on the count: a step of 0
    // becomes 1 and an idle, silent voice's phase goes back to 512, also
    // when no frame is asked for. Nothing is fetched or written.
    load_samples(std::vector<uint8_t>(64, 0x40), 64);
    for (int count : {0, -3}) {
        SCOPED_TRACE(count);
        sound_init(m);
        enable_chip();
        set_addresses(2, 0, 64, 0, 32);
        set_pitch_level_pan(2, 0x10, 128, 8);
        key_on(2, 2, true);
        // The steps are set directly because the registers cannot produce 0: pitch 0 already gives
        // a step of 1.
        voice(1).step = 0;
        voice(1).phase = 100;
        voice(2).step = 0;
        voice(2).phase = 200;
        const int32_t position = voice(2).position;
        int16_t untouched[2] = {0x1234, 0x1234};
        sound_render_voices(m, untouched, count);
        EXPECT_EQ(voice(1).step, 1);
        EXPECT_EQ(voice(1).phase, 512) << "idle voice";
        EXPECT_EQ(voice(2).step, 1);
        EXPECT_EQ(voice(2).phase, 200) << "a playing voice advances only by rendered frames";
        EXPECT_EQ(voice(2).position, position);
        EXPECT_EQ(untouched[0], 0x1234);
    }
}

}  // namespace

namespace {

class SoundChipDebugLine : public sound_test::SoundChipTest {
protected:
    void TearDown() override {
        // Removed in TearDown rather than at the end of the test, so the setting does not stay in
        // the process for later tests even if an assertion ends the test early.
        unsetenv("VANTREL_DEBUG_AUDIO");
        SoundChipTest::TearDown();
    }
};

// The variable is looked up again on a later render, so setting it between two renders takes
// effect. The line shows the state before the second render's frames: start 0x10 is nibble 32, and
// the first render's single fetch moved it by 2 to 34.
TEST_F(SoundChipDebugLine, PrintsOneLinePerAudibleVoiceWhenAsked) {
    load_samples(std::vector<uint8_t>(64, 0x40), 64);
    enable_chip();
    set_addresses(3, 0x10, 0x20, 0x10, 0x18);
    set_pitch_level_pan(3, 0x7F, 200, 5);
    key_on(3, 2, true);
    testing::internal::CaptureStderr();
    render(4);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    setenv("VANTREL_DEBUG_AUDIO", "", 1);
    testing::internal::CaptureStderr();
    render(4);
    // Other values follow from the setup: stop 0x20 * 2 = 64, step 0x7F + 1 = 128, right volume
    // 200 * 4 / 7 = 114 and sample 0x40 * 256 = 16384. The signal is 0 because mode 2 does not use
    // the ADPCM decoder.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "voice 3 playing=1 mode=2 pos=34 stop=64 step=128 loop=1 level=200 pan=5 lvol=200 rvol=114 "
              "sig=0 curr=16384\n");
}

}  // namespace
