// The driver's dispatch entries and the register contracts of its entry
// points: every entry keeps D0-D7/A0-A6 and A7, whatever work it does.
#include <gtest/gtest.h>

#include <vector>

#include "game/dispatch_table.h"
#include "game/sound_driver/fades.routines.h"
#include "game/sound_driver/frame_update.routines.h"
#include "game/sound_driver/requests.routines.h"
#include "game/sound_driver/stops.routines.h"
#include "game/sound_driver/voices.routines.h"
#include "tests/game/sound_driver/sound_fixture.h"

namespace {

using namespace sound_test;

// Drives the sound driver through its entry addresses on the emulated CPU. One test compares the
// dispatch table with a written list; the other two load m68k_regs, call an entry with run_at and
// look at what it left behind. The register test gives the voice records work to do first and
// compares a register snapshot afterwards, while the stack test reads the order of pushes from a
// bus recorder. Registers and work RAM are shared by the cases inside a test, so their loops set
// up again what they depend on.
class SoundContracts : public SoundDriverTest {};

TEST_F(SoundContracts, EveryDriverEntryIsRegistered) {
    struct Entry {
        uint32_t address;
        GameRoutine routine;
    };
    const Entry entries[] = {
        {0x064FD2, &game::m68k_064FD2},
        {0x064FE4, &game::m68k_064FE4},
        {0x064FF6, &game::sound_voice_clear},
        {0x065038, &game::sound_irq_service},
        {0x065062, &game::sound_start_voice},
        {0x06506E, &game::sound_start_voice_worker},
        {0x065310, &game::sound_request_new},
        {0x065318, &game::sound_request_new_channel},
        {0x065324, &game::sound_request_new_worker},
        {0x065446, &game::sound_request},
        {0x06544E, &game::sound_request_channel},
        {0x06545A, &game::sound_request_worker},
        {0x0655AC, &game::sound_stop_all},
        {0x0655B8, &game::sound_stop_all_worker},
        {0x0655FE, &game::sound_stop_music},
        {0x06560A, &game::sound_stop_music_worker},
        {0x065642, &game::sound_stop_mask},
        {0x06564E, &game::sound_stop_mask_worker},
        {0x06569E, &game::sound_stop_effects},
        {0x0656AA, &game::sound_stop_effects_worker},
        {0x0656F0, &game::sound_stop_code},
        {0x0656FC, &game::sound_stop_code_worker},
        {0x065746, &game::sound_fade_music},
        {0x065752, &game::sound_fade_music_worker},
        {0x065792, &game::sound_fade_mask},
        {0x06579E, &game::sound_fade_mask_worker},
        {0x0657D8, &game::sound_fade_all},
        {0x0657E4, &game::sound_fade_all_worker},
        {0x065814, &game::sound_crossfade_music},
        {0x065820, &game::sound_crossfade_music_worker},
        {0x06588E, &game::sound_pitch_offset},
        {0x06589A, &game::sound_pitch_offset_worker},
        {0x065950, &game::sound_level_offset},
        {0x06595C, &game::sound_level_offset_worker},
        {0x0659FC, &game::sound_reset_voices},
        {0x065A3A, &game::sound_frame_update},
        {0x065A46, &game::sound_frame_update_worker},
    };
    // The lookup goes by address, so a routine registered under a neighbour's address fails here,
    // with the address printed in hex.
    for (const Entry& e : entries) EXPECT_EQ(dispatch_find(e.address), e.routine) << std::hex << e.address;
    // Nothing else of the driver's range is registered: the command table's
    // targets are left to the runtime.
    int in_range = 0;
    for (size_t i = 0; i < dispatch_table_size; ++i)
        if (dispatch_table[i].address >= 0x064FD2 && dispatch_table[i].address <= 0x0666C4) ++in_range;
    // Equal to the number of rows in entries. The lookups above found those 37 distinct addresses,
    // so a matching count leaves no room for an unlisted one; a newly registered routine in this
    // range needs a new row and a higher number.
    EXPECT_EQ(in_range, 37);
}

TEST_F(SoundContracts, EntryPointsKeepEveryRegister) {
    // Requests take the sample code from the low byte of D0, so filling codes 0 to 0x3F covers
    // those used below, such as 0x21 in 0x38000521.
    for (int code = 0; code < 0x40; ++code)
        place_sample(static_cast<uint8_t>(code), {0x1000, 0x1000, 0x2000, 0x2000, 0x1A0, 0x02, 0x60});
    struct Case {
        const char* name;
        uint32_t address;
        uint32_t d0, d1, d2;
    };
    // D0 of a request packs voice mask, priority and code: 0x38000521 is voices 3 to 5, priority
    // 5, code 0x21. High halves such as 0xDEAD must come back too, since whole longs are compared.
    const Case cases[] = {
        {"wait", 0x064FD2, 0, 0, 0},
        {"second wait", 0x064FE4, 0, 0, 0},
        {"request", 0x065446, 0x38000521, 0xDEAD0081, 0},
        {"request channel", 0x06544E, 0x38000521, 0xDEAD0081, 0},
        {"request new", 0x065310, 0x38000521, 0, 0},
        {"request new channel", 0x065318, 0x01000522, 0x000000FF, 0},
        {"music request over music", 0x065446, 0x80000023, 0, 0},
        {"start voice", 0x065062, 0x00000325, 0x00000004, 0},
        {"stop all", 0x0655AC, 0, 0, 0},
        {"stop music", 0x0655FE, 0, 0, 0},
        {"stop mask", 0x065642, 0, 0x000000FF, 0},
        {"stop effects", 0x06569E, 0, 0, 0},
        {"stop code", 0x0656F0, 0x00000021, 0, 0},
        {"reset voices", 0x0659FC, 0, 0, 0},
        {"fade music", 0x065746, 0, 0, 0x00000010},
        {"fade mask", 0x065792, 0, 0x0000003F, 0x00000010},
        {"fade all", 0x0657D8, 0, 0, 0x00000010},
        {"crossfade", 0x065814, 0x80000024, 0, 0x00000010},
        {"pitch offset", 0x06588E, 0x0000FFF0, 0x000000FF, 0},
        {"level offset", 0x065950, 0x00000010, 0x000000FF, 0},
        {"frame update", 0x065A3A, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases stop, fade or start voices, so the records are rebuilt before the next
        // one.
        for (uint32_t v = 0; v < 8; ++v) clear_record(v);
        busy(7, 0x22, 0, 0x42);
        busy(2, 0x21, 3, 0x42);
        // Base level 0x30 with a fade rate of 8 is too high to run out in a single frame update.
        set16(rec(2) + 6, 0x30);
        set8(rec(2) + 12, 0x08);  // fading out
        set8(rec(5) + 22, 2);     // a level slide
        set8(rec(5) + 15, 4);
        M68kRegs& r = m68k_regs;
        // The values differ between registers and between their halves, so a swapped or word-wide
        // restore shows: D1 is 0x22222222, A6 is 0x0707070A. A7 is left out because it is the live
        // stack pointer.
        for (int i = 0; i < 7; ++i) {
            r.d[i] = 0x11111111u * static_cast<uint32_t>(i + 1);
            r.a[i] = 0x01010100u * static_cast<uint32_t>(i + 1) + 0x0A;
        }
        r.d[7] = 0x87654321;
        r.d[0] = c.d0;
        r.d[1] = c.d1;
        r.d[2] = c.d2;
        // A copy, taken after the arguments are in place; r is a reference and shows the results
        // after the run.
        const M68kRegs before = r;
        ASSERT_TRUE(run_at(c.address));  // back at the sentinel with A7 restored
        for (int i = 0; i < 8; ++i) EXPECT_EQ(r.d[i], before.d[i]) << "D" << i;
        for (int i = 0; i < 8; ++i) EXPECT_EQ(r.a[i], before.a[i]) << "A" << i;
    }
}

TEST_F(SoundContracts, EntryPointsStackTheReturnOfTheirWorkerCall) {
    // The first address each entry stacks after the caller's is its
    // worker's return (the caller's is the sentinel).
    struct Case {
        uint32_t address, worker_ret;
    };
    // The return usually lies 6 bytes past the entry, as in 0x0655AC to 0x0655B2. The request
    // pairs share one worker call, so 0x065446 and 0x06544E both give 0x065454.
    const Case cases[] = {
        {0x065446, 0x065454}, {0x06544E, 0x065454}, {0x065310, 0x06531E}, {0x065318, 0x06531E}, {0x065062, 0x065068},
        {0x0655AC, 0x0655B2}, {0x0655FE, 0x065604}, {0x065642, 0x065648}, {0x06569E, 0x0656A4}, {0x0656F0, 0x0656F6},
        {0x065746, 0x06574C}, {0x065792, 0x065798}, {0x0657D8, 0x0657DE}, {0x065814, 0x06581A}, {0x06588E, 0x065894},
        {0x065950, 0x065956}, {0x065A3A, 0x065A40}, {0x0659FC, 0x065A06},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.address);
        // Mask 0 and rate 0 leave the mask and fade workers nothing to change, yet their call
        // still stacks a return.
        m68k_regs.d[0] = 0x01000001;
        m68k_regs.d[1] = 0;
        m68k_regs.d[2] = 0;
        // Created anew for each case, so index 0 of the log belongs to this run.
        fixture::BusRecorder bus;
        ASSERT_TRUE(run_at(c.address));
        auto rets = pushed_returns(bus);
        // Workers may make calls of their own, hence at least two returns and not exactly two.
        ASSERT_GE(rets.size(), 2u);
        EXPECT_EQ(rets[0], fixture::kSentinelReturn);
        EXPECT_EQ(rets[1], c.worker_ret);
        // The 15 registers go to the stack low word of A6 first, at the old A7 - 2.
        const auto& log = bus.accesses();
        ASSERT_GE(log.size(), 4u);
        // Accesses 0 and 1 are the two words of the caller's return, which leave A7 at
        // kDefaultStack - 4. A long pushed with its low word first then lands at -2 and next at -4
        // from there.
        EXPECT_EQ(log[2].address, fixture::kDefaultStack - 4 - 2);
        EXPECT_EQ(log[3].address, fixture::kDefaultStack - 4 - 4);
    }
}

}  // namespace
