// The tile roamer's gun programs, its aimed burst and the spray volley with
// the five spray bursts, run on a record fixture with the real library:
// each set-up's counters, each program's rhythm counted in calls, the
// bullets of a volley, the objects of the burst and the 30 effects and 59
// random draws of a spray.
#include <cstdint>
#include <vector>

#include "game/enemies/fourth_range/roamer_guns.routines.h"
#include "game/enemies/fourth_range/spray_bursts.routines.h"
#include "game/library/effect_records.h"
#include "game/library/records.h"
#include "runtime/game_ram.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

// The part pool doubles as the gun slot: the fixture points the task's first part here and hands
// the same address to the routines in A6, so each gun field is an offset from this one base.
constexpr uint32_t kRun = game::ram_part_pool_a;
constexpr uint32_t kRandom = 0x04FF2C, kRandomB = 0x0500D2, kSound = 0x065446, kQuietInit = 0x07F800;
constexpr uint32_t kRandomByte = 0x04FF08, kRandomByteD5 = 0x04FF1A;
constexpr uint32_t kSpawnParams = 0x10DC94;
// The gun slot's fields from part 0, restated as the oracle.
constexpr uint32_t gStep = 737, gPair = 742, gVolleys = 744, gFlags = 746, gAngle = 747, gTimer = 748, gPause = 749,
                   gInterval = 750, gSpread = 751;

// Runs the gun routines against one task record and one run of parts. Tests usually let a set-up
// write the counters, overwrite some of them to bring an expiry forward, clear the call log and
// run the handler once. What the handler did is then read from the recorded library calls and from
// the slot's fields in RAM.
class RoamerGuns : public EnemyTest {
protected:
    // The real library has to run here because the tests read its results too: created objects,
    // filled effect slots, refused bullets and random draws.
    RoamerGuns() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        spawn(0x7E);
        set32(task() + game::task::first_part, kRun);
        // The 1024 bytes cleared reach past the last gun field at offset 751, so every counter and
        // flag starts from zero before a set-up runs.
        set_fill(kRun, kRun + 32 * 32, 0);
        set16(kRun + 2, 0x3000);
        set16(kRun + 4, 0x1E00);
        // With a table of zeros a draw adds nothing, so directions and speeds are exact unless a
        // test fills in other bytes.
        for (uint32_t i = 0; i < 256; ++i) rom_byte(kRandom + i, 0);
        rom_long(game::rom_object_type_table + 8 * 0x7C, kQuietInit);
        // The type-0x7C init marks its slot live, as every effect init does.
        stand_in(kQuietInit, [this] {
            // Bit 15 marks the slot as taken. Without it the slot would still look free, and a
            // volley of 30 effects would not fill 30 slots.
            set16(m68k_regs.a[6], 0x8000);
            ++effect_inits;
            k68::rts();
        });
        stand_in_recorded(kSound);
        rom_word(0x000440 + 8 * 7, 47);  // the enemy task group: slots 7-54
    }
    // A5 and A6 are loaded again for each run because a routine may leave them changed. The data
    // registers are not touched, so a test can set them beforehand or inspect them afterwards.
    bool call(GameRoutine r) {
        m68k_regs.a[5] = task();
        m68k_regs.a[6] = kRun;
        return run_routine(r);
    }
    uint32_t p(uint32_t off) const { return kRun + off; }
    // Counts the draws of a random routine, which still runs.
    void count_draws(uint32_t address, int& counter) {
        GameRoutine real = dispatch_table_find(address);
        stand_in(address, [&counter, real] {
            ++counter;
            real();
        });
    }
    // The calls (counted from 1) of `handler` after `setup` on which it fired
    // a bullet of template `tmpl`, over n calls.
    std::vector<int> rhythm(GameRoutine setup, GameRoutine handler, int n, uint32_t tmpl) {
        // The set-up runs once and the counters then carry over from call to call. Only the call
        // log is cleared each time, so a bullet is credited to the call that fired it.
        EXPECT_TRUE(call(setup));
        std::vector<int> at;
        for (int i = 1; i <= n; ++i) {
            clear_calls();
            EXPECT_TRUE(call(handler));
            for (const LibCall& c : calls_of(kFireBullet))
                if ((c.d0 & 0x3F) == tmpl) {
                    // One matching bullet is enough: the break keeps a call that fires a whole fan
                    // from being listed more than once.
                    at.push_back(i);
                    break;
                }
        }
        return at;
    }
    // Builds the expected list for rhythm, with n included: first 25, period 3 and n 120 give 25,
    // 28 and so on up to 118.
    static std::vector<int> every(int first, int period, int n) {
        std::vector<int> v;
        for (int i = first; i <= n; i += period) v.push_back(i);
        return v;
    }
    int effect_inits = 0;
};

// The stream's set-up is left out of the table because it also depends on the toggle, the aim and
// random draws; it has its own tests below.
TEST_F(RoamerGuns, SetUpsWriteTheirCountersAndAdvanceTheStep) {
    struct Case {
        GameRoutine setup;
        uint8_t step;
        std::vector<uint8_t> slot;  // A6+742 .. +751 after, from all zero
    } cases[] = {
        {&game::roamer_gun_setup_sweep, 0, {0x18, 0x02, 0, 0, 0, 0, 0x18, 0x05, 0x00, 0x30}},
        {&game::roamer_gun_setup_ring, 8, {0, 0, 0, 0, 0, 0, 0x04, 0x09, 0x01, 0}},
        {&game::roamer_gun_setup_fans, 24, {0, 0, 0x14, 0x0B, 0x01, 0, 0x14, 0x01, 0x01, 0}},
        {&game::roamer_gun_setup_burst, 32, {0, 0, 0x14, 0x0B, 0x01, 0, 0x14, 0x2A, 0x01, 0}},
    };
    for (const Case& c : cases) {
        // Each case needs a new machine, since the expected bytes include zeros that an earlier
        // set-up could have overwritten.
        fresh_machine();
        set8(p(gStep), c.step);
        ASSERT_TRUE(call(c.setup));
        EXPECT_EQ(ram8(p(gStep)), c.step + 4);
        EXPECT_EQ(ram_bytes(p(gPair), 10), c.slot) << "step " << int(c.step);
    }
}

// A countdown fires on the call that finds it at zero, so a count of n lasts n + 1 calls. The ring
// starts at 4 and reloads 9: it fires on call 5 and then every 10. The burst starts at 0x14 and
// reloads 0x2A, giving call 21 and a period of 43.
TEST_F(RoamerGuns, EachProgramKeepsItsRhythm) {
    struct Case {
        const char* name;
        GameRoutine setup, handler;
        uint32_t tmpl;
        int first, period;
    } cases[] = {
        {"sweep pairs", &game::roamer_gun_setup_sweep, &game::roamer_gun_sweep, 0x0A, 25, 3},
        {"sweep fans", &game::roamer_gun_setup_sweep, &game::roamer_gun_sweep, 0x22, 25, 6},
        {"ring", &game::roamer_gun_setup_ring, &game::roamer_gun_ring, 0x11, 5, 10},
        {"stream", &game::roamer_gun_setup_stream, &game::roamer_gun_stream, 0x21, 1, 5},
        {"twin fans", &game::roamer_gun_setup_fans, &game::roamer_gun_twin_fans, 0x0C, 21, 12},
        {"burst", &game::roamer_gun_setup_burst, &game::roamer_gun_burst_timer, 0x2A, 21, 43},
    };
    for (const Case& c : cases) {
        fresh_machine();
        // The set-up flips bit 0, so 0 becomes 1, the rotating side. That side fires template
        // 0x21, which the case looks for; the aimed side fires 0x20 and would give an empty list.
        set8(p(gFlags), 0);  // the stream's toggle lands on its rotating side
        EXPECT_EQ(rhythm(c.setup, c.handler, 120, c.tmpl), every(c.first, c.period, 120)) << c.name;
    }
}

TEST_F(RoamerGuns, TheSweepFiresAimedPairsAndSixMirroredPairsPerFan) {
    ASSERT_TRUE(call(&game::roamer_gun_setup_sweep));
    // Both countdowns at zero make the pair and the fan go off in the same call, pair first, which
    // is why the shots are indexed as 2 and then 12.
    set8(p(gPair), 0);
    set8(p(gTimer), 0);
    set8(p(gInterval), 0x05);
    set8(p(gSpread), 0x10);
    set8(p(gAngle), 0x30);
    clear_calls();
    ASSERT_TRUE(call(&game::roamer_gun_sweep));
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 2u + 12u);
    // angle256_from_object toward (0, 0x1E00) from (0x3000, 0x1E00): whatever it is, the pair is symmetric.
    const uint8_t aim = static_cast<uint8_t>(shots[0].d1 - 0x10 - 0x05 - 0x0E);
    // The aim was worked back from the first shot, so this checks the gap between the two: 2 x
    // (0x10 + 0x0E) = 0x3C steps. The sweep offset 0x05 shifts both shots the same way and cancels
    // out.
    EXPECT_EQ(shots[1].d1 & 0xFF, static_cast<uint8_t>(aim - 0x10 + 0x05 - 0x0E));
    EXPECT_EQ(shots[0].d0, 0x0002000Au);
    EXPECT_EQ(ram8(p(gInterval)), 0x06) << "the sweep moves on";
    // Each step opens the fan by 6 and lowers the speed word by 1. The first pair is at 0x25 and
    // 0xDB with speed -5, the last at 0x43 and 0xBD with speed -10.
    for (int k = 0; k < 6; ++k) {
        const uint8_t d = static_cast<uint8_t>(0x30 - 0x0B + 6 * k);
        EXPECT_EQ(shots[2 + 2 * k].d1 & 0xFF, d) << k;
        EXPECT_EQ(shots[3 + 2 * k].d1 & 0xFF, static_cast<uint8_t>(-d)) << k;
        EXPECT_EQ(shots[2 + 2 * k].d0, static_cast<uint32_t>((0xFFFB - k) << 16 | 0x22)) << k;
        EXPECT_EQ(shots[2 + 2 * k].d2, 0x30001E00u);
    }
    EXPECT_EQ(ram8(p(gTimer)), 0x05) << "the fan count ran out: the pause reload wins over the offset";
}

TEST_F(RoamerGuns, ARingIsSixteenTriplesAndAHeldRingWaits256Calls) {
    ASSERT_TRUE(call(&game::roamer_gun_setup_ring));
    set8(p(gTimer), 0);
    // The ring starts at 0x80 minus this angle, here 0x08. Sixteen steps of 0x10 then cover the
    // full circle of 256, the last centre being 0xF8.
    set8(p(gAngle), 0x78);
    clear_calls();
    ASSERT_TRUE(call(&game::roamer_gun_ring));
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 48u);
    for (int k = 0; k < 16; ++k) {
        const uint8_t d = static_cast<uint8_t>(0x80 - 0x78 + 0x10 * k);
        EXPECT_EQ(shots[3 * k].d1 & 0xFF, d) << k;
        EXPECT_EQ(shots[3 * k + 1].d1 & 0xFF, static_cast<uint8_t>(d + 2)) << k;
        EXPECT_EQ(shots[3 * k + 2].d1 & 0xFF, static_cast<uint8_t>(d - 2)) << k;
        EXPECT_EQ(shots[3 * k].d0, 0xFFFE0011u);
    }
    // Sixteen steps of 0x10 add up to 256, so the low byte comes back to its starting 0x08 only if
    // the side shots at +2 and -2 are undone within each triple.
    EXPECT_EQ(m68k_regs.d[1] & 0xFF, 0x08u) << "each triple leaves D1 as it found it";
    // Kept as the game does it: held off at the expiry, the countdown stays 0xFF.
    set8(p(gTimer), 0);
    // The hold is tested after the decrement and skips the reload, so the byte goes from 0 to 0xFF
    // and stays there. From 0xFF it takes 255 calls to reach zero, and the 256th fires.
    set16(game::ram_no_fire_timer, 1);
    ASSERT_TRUE(call(&game::roamer_gun_ring));
    EXPECT_EQ(ram8(p(gTimer)), 0xFF);
    set16(game::ram_no_fire_timer, 0);
    int n = 0;
    do {
        clear_calls();
        ASSERT_TRUE(call(&game::roamer_gun_ring));
        // The limit of 1000 ends the loop if no ring ever comes, so a broken countdown fails the
        // count below instead of hanging the test.
        ++n;
    } while (calls_of(kFireBullet).empty() && n < 1000);
    EXPECT_EQ(n, 256);
}

TEST_F(RoamerGuns, TheStreamAlternatesAimedAndRotatingLaddersAndSwitchesTarget) {
    aim_at(0x40);
    // Starting from 1, the flip lands on 0, the aimed side. The same set-up also changes the
    // target player byte in the task.
    set8(p(gFlags), 1);
    ASSERT_TRUE(call(&game::roamer_gun_setup_stream));
    EXPECT_EQ(ram8(p(gFlags)) & 1, 0);
    EXPECT_EQ(ram8(task() + 3), 1) << "the other player becomes the target";
    clear_calls();
    ASSERT_TRUE(call(&game::roamer_gun_stream));
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 17u);
    for (int i = 0; i < 17; ++i) {
        // The speed word climbs by 2 from -12 to +20 and wraps through zero at the seventh bullet:
        // 0xFFF4 + 12 = 0x10000. The mask drops that carry before the shift.
        EXPECT_EQ(shots[i].d0, static_cast<uint32_t>(((0xFFF4 + 2 * i) & 0xFFFF) << 16 | 0x20)) << i;
        EXPECT_EQ(shots[i].d1 & 0xFF, 0x40u);
        EXPECT_EQ(shots[i].d2, 0x30002000u) << "axis B raised by 0x200 for the aimed side";
    }
    // The raise is written into the part's own position rather than a copy, so it builds up with
    // each aimed volley: 0x1E00, 0x2000, then 0x2200 below.
    EXPECT_EQ(ram16(p(4)), 0x2000) << "the raise stays";
    // No live player on the aimed side: nothing fired, the raise made all the same.
    no_player();
    // The volley just fired reloaded the countdown; zero makes the next call expire at once.
    set8(p(gTimer), 0);
    clear_calls();
    ASSERT_TRUE(call(&game::roamer_gun_stream));
    EXPECT_TRUE(calls_of(kFireBullet).empty());
    EXPECT_EQ(ram16(p(4)), 0x2200);
}

TEST_F(RoamerGuns, TheStreamsRotatingAngleIsDrawnOutsideTheAimAndTheDrawIsBounded) {
    for (uint32_t i = 0; i < 256; ++i) rom_byte(kRandomB + i, 0x90);  // candidate 0x90 + 0x40 & ... = 0x50
    aim_at(0x20);                                                     // 0x08 .. 0x38: 0x50 lies outside
    ASSERT_TRUE(call(&game::roamer_gun_setup_stream));
    EXPECT_EQ(ram8(p(gFlags)) & 1, 1);
    // A candidate is refused when it lies within 0x18 of the aim. Around 0x20 that window ends at
    // 0x38, so 0x50 is taken.
    EXPECT_EQ(ram8(p(gAngle)), 0x50);
    EXPECT_EQ(ram8(p(gSpread)), 5) << "angles up to 0x7F turn by +5";
    // Every candidate inside the aim's window: 256 draws, then the last is kept.
    aim_at(0x50);
    // The first set-up left the toggle at 1. Without this reset the second would turn to the aimed
    // side and draw no angle.
    set8(p(gFlags), 0);
    int draws = 0;
    count_draws(0x0500C0, draws);
    ASSERT_TRUE(call(&game::roamer_gun_setup_stream));
    // The window around 0x50 runs from 0x38 to 0x68 and the table offers nothing but 0x50, so no
    // draw can succeed. The bound is what lets the set-up return.
    EXPECT_EQ(draws, 256);
    EXPECT_EQ(ram8(p(gAngle)), 0x50);
}

TEST_F(RoamerGuns, TwinFansFireTwoMirroredFansAndStartAnObjectEveryOtherCall) {
    ASSERT_TRUE(call(&game::roamer_gun_setup_fans));
    // The object and the fans have separate countdowns, this one for the object and the next for
    // the fans. With both at zero one call shows both.
    set8(p(gTimer), 0);
    set8(p(gVolleys), 0);
    // The fans use D1 for their directions, so a recognisable value shows whether the new object
    // received the caller's D1 or one already overwritten.
    m68k_regs.d[1] = 0x11111111;
    m68k_regs.d[2] = 0x22222222;
    clear_calls();
    m68k_regs.a[5] = task();
    m68k_regs.a[6] = kRun;
    ASSERT_TRUE(run_routine(&game::roamer_gun_twin_fans));
    // Slot 7 is the first of the enemy group and is free here, so the new object lands in it.
    const uint32_t created = game::task::record(7);
    EXPECT_EQ(ram8(created + game::task::object_type), 0xBB);
    EXPECT_EQ(ram32(created + game::task::arg1), 0x11111111u) << "the D1 the handler was given";
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 16u);
    // The fans open away from 0x80 in mirror image, starting 12 steps to each side and ending at
    // 0x4A and 0xB6. One fan is fired whole before the other, and both use the same speeds, -2 up
    // to +12.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(shots[i].d1 & 0xFF, static_cast<uint8_t>(0x74 - 6 * i)) << i;
        EXPECT_EQ(shots[8 + i].d1 & 0xFF, static_cast<uint8_t>(0x8C + 6 * i)) << i;
        EXPECT_EQ(shots[i].d0 >> 16, (0xFFFEu + 2 * i) & 0xFFFF) << i;
        EXPECT_EQ(shots[8 + i].d0, shots[i].d0) << i;
    }
}

TEST_F(RoamerGuns, TheAimedBurstLaunchesTenHeavyShotsAndTwentySixBullets) {
    for (uint32_t i = 0; i < 256; ++i) rom_byte(kRandom + i, 0xFD);  // r = -3
    aim_at(0x60);
    set16(game::ram_no_fire_timer, 1);  // every bullet refused: the objects and the sound still go
    clear_calls();
    ASSERT_TRUE(call(&game::roamer_aimed_burst));
    const uint8_t speeds[10] = {0x1D, 0x1F, 0x1F, 0x22, 0x2A, 0x2D, 0x28, 0x25, 0x24, 0x30};
    // Offsets are signed steps from the aim, so with the aim at 0x60 the first object flies at
    // 0x5C and the second at 0x63.
    const int8_t offsets[10] = {-4, 3, 0, 2, 2, -3, -5, -3, 4, 0};
    const uint8_t types[10] = {0xBE, 0xBD, 0xBE, 0xBE, 0xBD, 0xBE, 0xBE, 0xBD, 0xBE, 0xBD};
    // The objects fill consecutive slots from 7 on in launch order, so slot 7 + i matches entry i
    // of the three tables.
    for (uint32_t i = 0; i < 10; ++i) {
        const uint32_t t = game::task::record(7 + i);
        EXPECT_EQ(ram8(t + game::task::object_type), types[i]) << i;
        EXPECT_EQ(ram32(t + 16), 0x30001E00u) << i;
        EXPECT_EQ(ram8(t + 20), speeds[i]) << i;
        EXPECT_EQ(ram8(t + 21), static_cast<uint8_t>(0x60 + offsets[i])) << i;
    }
    auto shots = calls_of(kFireBullet);
    ASSERT_EQ(shots.size(), 26u);
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(shots[i].d0, static_cast<uint32_t>(((15 - i) & 0xFFFF) << 16 | 0x2A)) << i;
        // The random byte is scaled by 1 for 6 bullets, by 2 for 10 and by 6 for the last 10. A
        // draw of -3 therefore gives 0x5D, 0x5A and 0x4E, and an aim that was not restored would
        // drift further with each bullet.
        const int mult = i < 6 ? 1 : i < 16 ? 2 : 6;
        EXPECT_EQ(shots[i].d1 & 0xFF, static_cast<uint8_t>(0x60 - 3 * mult)) << i << ": the aim restored each time";
    }
    EXPECT_EQ(calls_of(kSound).back().d0, 0x3800001Du);
    // No live player: nothing at all.
    no_player();
    clear_calls();
    ASSERT_TRUE(call(&game::roamer_aimed_burst));
    EXPECT_TRUE(calls.empty());
}

TEST_F(RoamerGuns, ASprayVolleyThrowsThirtyEffectsWithFiftyNineDraws) {
    for (uint32_t i = 0; i < 256; ++i) rom_byte(kRandom + i, static_cast<uint8_t>(0x80 + i));
    aim_at(0x02);
    set16(0x10DC4C, 0x0123);
    int d5 = 0, plain = 0;
    count_draws(kRandomByteD5, d5);
    count_draws(kRandomByte, plain);
    clear_calls();
    // The stack pointer is compared before and after, because anything the volley saves on the
    // stack must be taken off again by its end.
    const uint32_t a7 = m68k_regs.a[7];
    ASSERT_TRUE(call(&game::roamer_spray_volley));
    EXPECT_EQ(m68k_regs.a[7], a7);
    EXPECT_EQ(d5 + plain, 59);
    EXPECT_EQ(d5, 30);
    auto fx = calls_of(kEffectSpawn);
    ASSERT_EQ(fx.size(), 30u);
    // As many inits as spawn requests means that every request found a free effect slot.
    EXPECT_EQ(effect_inits, 30);
    const uint16_t kinds[5] = {0x18, 0x18, 0x0C, 0x10, 0x0C};
    const int sizes[5] = {7, 2, 8, 7, 6};
    const uint8_t k0[5] = {0x10, 0x48, 0x0E, 0x0C, 0x0A};
    int n = 0;
    for (int g = 0; g < 5; ++g) {
        for (int i = 0; i < sizes[g]; ++i, ++n) {
            const LibCall& c = fx[n];
            EXPECT_EQ(c.d3, 0x007C0000u);
            EXPECT_EQ(c.d2, 0x30001E00u);
            EXPECT_EQ(c.block_word(0), kinds[g]) << g << "/" << i;
            // The speed is a base plus the size of a signed draw, which is at most 0x80. The
            // highest base is 0x48 + 8 = 0x50, so the sum stays at or below 0xD0 and the byte
            // cannot wrap past these bounds.
            EXPECT_GE(c.block[6], k0[g] + 8 * i) << g << "/" << i;
            EXPECT_LE(c.block[6], k0[g] + 8 * i + 0x80) << g << "/" << i;
            EXPECT_EQ(c.block_word(8), 0x1430);
            EXPECT_EQ(c.block_word(22), 0x0123);
            EXPECT_EQ(c.block_word(24), 0x0123);
        }
    }
    EXPECT_EQ(fx[0].block[7], 0x02) << "group 1's first along the aim";
    EXPECT_EQ(fx[7 + 2 + 8 + 7 + 4].block[7], 0x02) << "group 5's fifth along the aim";
}

TEST_F(RoamerGuns, SprayDrawsFollowTheTableAndWrapInEightBits) {
    // Draws alternate speed then direction: 0x80 (largest speed), then -10 halved to -5.
    for (uint32_t i = 0; i < 256; ++i) rom_byte(kRandom + i, (i & 1) ? 0x80 : 0xF6);
    // The index moves on before the table is read, so 0xFF wraps to 0. The first effect uses byte
    // 0 for its speed and draws no direction; the second takes its speed from byte 1 and its
    // direction from byte 2.
    set16(::ram_random_index, 0x00FF);  // the first draw reads index 0
    aim_at(0x02);
    clear_calls();
    ASSERT_TRUE(call(&game::roamer_spray_volley));
    auto fx = calls_of(kEffectSpawn);
    ASSERT_EQ(fx.size(), 30u);
    EXPECT_EQ(fx[0].block[6], 0x10 + 10) << "0xF6 as a signed byte, made positive";
    // Negating -128 in eight bits gives -128 again, so the byte is added as 0x80, the largest
    // speed a draw can give.
    EXPECT_EQ(fx[1].block[6], 0x18 + 0x80) << "0x80 stays 0x80";
    EXPECT_EQ(fx[1].block[7], 0xFD) << "0x02 + (0xF6 >> 1) wraps to 0xFD";
}

TEST_F(RoamerGuns, WithTheEffectTableFullNothingIsSpawnedButTheDrawsAreMade) {
    // Bit 15 set in all 60 records leaves the spawner no free slot to hand out.
    for (uint32_t s = 0; s < 60; ++s) set16(game::ram_effect_table + 64 * s, 0x8000);
    int d5 = 0, plain = 0;
    count_draws(kRandomByteD5, d5);
    count_draws(kRandomByte, plain);
    ASSERT_TRUE(call(&game::roamer_spray_volley));
    EXPECT_EQ(effect_inits, 0);
    // The draws do not depend on free slots, so a full table leaves the random sequence at the
    // same point for whatever draws next.
    EXPECT_EQ(d5 + plain, 59);
}

}  // namespace
