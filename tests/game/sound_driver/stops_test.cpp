// Status service and stops: ended sample voices are freed, the stops key off
// and free the voices they name (honouring protection where they should),
// and each stacks the return addresses of its waits and clears.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/sound_driver/requests.routines.h"
#include "game/sound_driver/stops.routines.h"
#include "game/sound_driver/voices.routines.h"
#include "tests/game/sound_driver/sound_fixture.h"

namespace {

using namespace sound_test;
using fixture::BusRecorder;

// Puts voices into known states, partly in the records and partly in the chip, then runs the
// interrupt service, the stops, the reset or the record clear. The two sides are seeded
// separately: busy() fills a record without any sound, and chip_play() makes a voice sound without
// touching its record. Each result is therefore checked on both sides, together with the order of
// key-offs and stacked returns. Seeding must follow any sound_init or clear_record, which would
// wipe it.
class SoundStops : public SoundDriverTest {
protected:
    // Keys voice v on in the chip directly, so a stop can be seen to end it.
    void chip_play(uint32_t v) {
        // Key-on is enabled through register 0xFF before the voice's own key register gets 0xA0,
        // which is key-on 0x80 plus mode 1 << 5.
        sound_write(m, 0, 0xFF);
        sound_write(m, 1, 0x80);
        sound_write(m, 0, static_cast<uint8_t>(4 * v + 1));
        sound_write(m, 1, 0xA0);
    }
};

// Voice 2 reaches its end by real mixing, while voice 3's status bit is set by hand, so the
// service reads 0x04 + 0x08 = 0x0C. Only voice 2 is freed: the stream flag 0x10 in voice 3's
// record means that its stream still owns the voice and may start another sample.
TEST_F(SoundStops, IrqServiceFreesEndedSampleVoicesAndKeepsStreamVoices) {
    sound_write(m, 0, 0xFE);  // the game's reset unmasks every voice
    sound_write(m, 1, 0xFF);
    place_sample(0x40, {0x100, 0, 0, 0x110, 0x0FF, 0x01, 0x80});  // 32 nibbles, one shot
    run(&game::sound_request, 0x04000040);
    ASSERT_EQ(sound_chip.voices[2].playing, 1);
    mix(200);
    ASSERT_EQ(sound_chip.status, 0x04) << "the sample did not reach its end";
    ASSERT_EQ(m->sound_irq_flag, 1);
    sound_chip.status |= 0x08;  // voice 3 runs a stream whose sample ended
    set8(rec(3) + 0, 0x90);
    set8(rec(3) + 13, 0x12);

    // Distinct patterns in the registers show which ones the service changes, and in which half.
    // A7 is left out because it is the stack pointer.
    for (int i = 0; i < 7; ++i) m68k_regs.d[i] = 0xA5A50000u + static_cast<uint32_t>(i);
    m68k_regs.d[7] = 0x77770003;
    for (int i = 0; i < 7; ++i) m68k_regs.a[i] = 0xB0000000u + static_cast<uint32_t>(i);
    BusRecorder bus;
    // The routine is run directly because run() would overwrite the patterns in D0 to D2.
    ASSERT_TRUE(run_routine(&game::sound_irq_service));

    ASSERT_FALSE(bus.accesses().empty());
    EXPECT_EQ(bus.accesses()[2], fixture::read_of(0x300002, 0x000C));  // after the JSR push
    EXPECT_TRUE(chip_writes(bus).empty());
    EXPECT_EQ(pushed_returns(bus), (std::vector<uint32_t>{fixture::kSentinelReturn, 0x065056}));
    // Reading the status port clears both the status and the interrupt flag, so the service has to
    // take all ended voices from that single read.
    EXPECT_EQ(sound_chip.status, 0);
    EXPECT_EQ(m->sound_irq_flag, 0);

    EXPECT_EQ(ram8(rec(2) + 0), 0);
    EXPECT_EQ(ram8(rec(2) + 3), 0);
    EXPECT_EQ(ram8(rec(2) + 1), 2);
    EXPECT_EQ(ram8(rec(2) + 20), 8);
    EXPECT_EQ(ram8(rec(3) + 0), 0x90);
    EXPECT_EQ(ram8(rec(3) + 13), 0x12);

    // Registers: D0.w = status, D7.w spent, D5/D6/A0/A6 from the clear; the
    // rest as they were.
    EXPECT_EQ(m68k_regs.d[0], 0xA5A5000Cu);
    // The loop counter ends at -1 in the low word only, which leaves the upper 0x7777 intact.
    EXPECT_EQ(m68k_regs.d[7], 0x7777FFFFu);
    EXPECT_EQ(m68k_regs.d[6], 0xA5A50002u);  // D6.w = 2 after the clear of voice 2
    EXPECT_EQ(m68k_regs.d[5], 8u);
    EXPECT_EQ(m68k_regs.a[0], rec(2));
    for (int i : {1, 2, 3, 4}) EXPECT_EQ(m68k_regs.d[i], 0xA5A50000u + static_cast<uint32_t>(i));
    for (int i : {1, 2, 3, 4, 5}) EXPECT_EQ(m68k_regs.a[i], 0xB0000000u + static_cast<uint32_t>(i));
}

// worker_ret is stacked once per stop, while select_ret, value_ret and clear_ret repeat for each
// stopped voice.
struct StopCase {
    const char* name;
    GameRoutine entry;
    uint32_t d0;
    uint32_t d1;
    std::vector<uint32_t> protected_voices;
    std::vector<uint32_t> stopped;  // in the order of their key-offs
    uint32_t worker_ret;
    uint32_t select_ret, value_ret, clear_ret;
};

// Every voice sounds in the chip before each stop, so a key-off that is missing or goes to the
// wrong voice shows up. Voices are visited from 7 down: mask 0x05 stops 2 and then 0. Protection
// is honoured by all stops here except the music stop.
TEST_F(SoundStops, StopsKeyOffAndFreeTheirVoices) {
    const StopCase cases[] = {
        {"all, one protected",
         &game::sound_stop_all,
         0,
         0,
         {3},
         {7, 6, 5, 4, 2, 1, 0},
         0x0655B2,
         0x0655E4,
         0x0655EC,
         0x0655F2},
        {"music, protected or not",
         &game::sound_stop_music,
         0,
         0,
         {7, 6},
         {7, 6},
         0x065604,
         0x06562C,
         0x065634,
         0x06563A},
        {"mask 0x05", &game::sound_stop_mask, 0, 0x05, {}, {2, 0}, 0x065648, 0x065684, 0x06568C, 0x065692},
        {"mask 0xFF, one protected",
         &game::sound_stop_mask,
         0,
         0xFF,
         {1},
         {7, 6, 5, 4, 3, 2, 0},
         0x065648,
         0x065684,
         0x06568C,
         0x065692},
        {"effects, one protected",
         &game::sound_stop_effects,
         0,
         0,
         {4},
         {5, 3, 2, 1, 0},
         0x0656A4,
         0x0656D6,
         0x0656DE,
         0x0656E4},
        {"code 0x33, one of two protected",
         &game::sound_stop_code,
         0x33,
         0,
         {5},
         {3},
         0x0656F6,
         0x06572C,
         0x065734,
         0x06573A},
        {"code 0: stream and free voices",
         &game::sound_stop_code,
         0,
         0,
         {},
         {6, 1},
         0x0656F6,
         0x06572C,
         0x065734,
         0x06573A},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        sound_init(m);
        for (uint32_t v = 0; v < 8; ++v) {
            clear_record(v);
            busy(v, static_cast<uint8_t>(0x30 + v), 0);
            chip_play(v);
        }
        // These records replace the ones from the loop, so they must come after it. Codes 3 and 5
        // now match for the stop by code, and voice 6 is free in its record while still sounding
        // in the chip.
        busy(3, 0x33, 0);
        busy(5, 0x33, 0);
        busy(1, 0x00, 4, 0x10);  // a stream voice holds code 0
        clear_record(6);         // a free voice
        // Protection is set last because clearing record 6 would erase it.
        for (uint32_t v : c.protected_voices) set8(rec(v) + 23, 0x80);

        BusRecorder bus;
        run(c.entry, c.d0, c.d1);

        std::vector<ChipWrite> expected;
        std::vector<uint32_t> rets = {fixture::kSentinelReturn, c.worker_ret};
        for (uint32_t v : c.stopped) {
            expected.push_back({static_cast<uint8_t>(4 * v + 1), 0});
            rets.insert(rets.end(), {c.select_ret, c.value_ret, c.clear_ret});
        }
        EXPECT_EQ(chip_writes(bus), expected);
        EXPECT_EQ(pushed_returns(bus), rets);
        for (uint32_t v = 0; v < 8; ++v) {
            bool stopped = std::find(c.stopped.begin(), c.stopped.end(), v) != c.stopped.end();
            EXPECT_EQ(sound_chip.voices[v].playing, stopped ? 0 : 1) << "voice " << v;
            if (stopped) {
                // The long covers flags, number, priority and code, so a freed voice 3 reads
                // 0x00030000: everything is zero but its number.
                EXPECT_EQ(ram32(rec(v) + 0), static_cast<uint32_t>(v) << 16) << "voice " << v;
                EXPECT_EQ(ram8(rec(v) + 3), 0) << "voice " << v;
                EXPECT_EQ(ram8(rec(v) + 20), 4 * v) << "voice " << v;
                EXPECT_EQ(ram8(rec(v) + 23), 0) << "voice " << v;
            } else if (v != 6) {
                EXPECT_EQ(ram8(rec(v) + 0) & 0x80, 0x80) << "voice " << v;
            }
        }
    }
}

// The record clears have to precede the stop. They remove the protection that would make it skip
// voices 2 and 7, and restore the register base, so that voice 4 is keyed off through 0x11 despite
// the 0x55 planted in its record.
TEST_F(SoundStops, ResetVoicesClearsProtectionAndKeysEveryVoiceOff) {
    for (uint32_t v = 0; v < 8; ++v) {
        busy(v, static_cast<uint8_t>(0x30 + v), 0);
        chip_play(v);
    }
    set8(rec(2) + 23, 0x80);
    set8(rec(7) + 23, 0x80);
    set8(rec(4) + 20, 0x55);  // a damaged base is rebuilt too
    BusRecorder bus;
    run(&game::sound_reset_voices);

    std::vector<ChipWrite> expected;
    for (int v = 7; v >= 0; --v) expected.push_back({static_cast<uint8_t>(4 * v + 1), 0});
    EXPECT_EQ(chip_writes(bus), expected);

    // The eight returns from 0x065A06 to 0x065A30 belong to the clears, one per voice; 0x065A34
    // and 0x0655B2 then lead into the stop's triples.
    std::vector<uint32_t> rets = {fixture::kSentinelReturn,
                                  0x065A06,
                                  0x065A0C,
                                  0x065A12,
                                  0x065A18,
                                  0x065A1E,
                                  0x065A24,
                                  0x065A2A,
                                  0x065A30,
                                  0x065A34,
                                  0x0655B2};
    for (int v = 7; v >= 0; --v) rets.insert(rets.end(), {0x0655E4, 0x0655EC, 0x0655F2});
    EXPECT_EQ(pushed_returns(bus), rets);
    for (uint32_t v = 0; v < 8; ++v) {
        EXPECT_EQ(sound_chip.voices[v].playing, 0) << "voice " << v;
        EXPECT_EQ(ram32(rec(v) + 0), static_cast<uint32_t>(v) << 16) << "voice " << v;
        // Base 4 x v is the top byte and the three bytes below it, protection included, are zero:
        // voice 2 gives 0x08000000.
        EXPECT_EQ(ram32(rec(v) + 20), (4 * v) << 24) << "voice " << v;
    }
}

TEST_F(SoundStops, VoiceClearUsesTheLowNibbleForTheRecordAndTheWholeByteForItsFields) {
    // D6 = 0x12: record 2 is cleared, but its number and base come from 0x12.
    for (uint32_t i = 0; i < 24; ++i) set8(rec(2) + i, 0xEE);
    // The low nibble 2 picks the record, while the whole byte gives number 0x12 and base 4 x 0x12
    // = 0x48. D5 starts as all ones to show that its full long is replaced.
    m68k_regs.d[6] = 0xABCD0012;
    m68k_regs.d[5] = 0xFFFFFFFF;
    BusRecorder bus;
    ASSERT_TRUE(run_routine(&game::sound_voice_clear));
    EXPECT_EQ(m68k_regs.d[6], 0xABCD0012u);
    EXPECT_EQ(m68k_regs.a[0], rec(2));
    EXPECT_EQ(m68k_regs.d[5], 0x48u);
    EXPECT_EQ(ram8(rec(2) + 1), 0x12);
    EXPECT_EQ(ram8(rec(2) + 20), 0x48);
    for (uint32_t i : {0u, 2u, 3u, 4u, 8u, 12u, 16u, 21u, 22u, 23u}) EXPECT_EQ(ram8(rec(2) + i), 0) << "+" << i;
    EXPECT_EQ(ram8(rec(3) + 0), 0);  // no neighbour touched
    EXPECT_EQ(ram8(rec(1) + 23), 0);
    // Six long writes high word first, between the MOVEM push and pop.
    std::vector<uint32_t> cleared;
    // Keeping zero values only leaves out the later writes of the number 0x12 and the base 0x48,
    // so the list holds just the 12 words of the clear.
    for (const auto& a : bus.writes())
        if (a.address >= rec(2) && a.address < rec(3) && a.value == 0) cleared.push_back(a.address);
    std::vector<uint32_t> expected;
    for (uint32_t i = 0; i < 24; i += 2) expected.push_back(rec(2) + i);
    EXPECT_EQ(cleared, expected);
}

}  // namespace
