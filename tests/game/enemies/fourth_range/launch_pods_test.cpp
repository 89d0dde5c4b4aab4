// The launch pods and their pieces on the enemy harness with the real
// library: pod A's placed kind starting three pods placed one from the
// last, the launch on the exact frame (sound, heading, four corner pieces),
// the spin and the lists, pod B's mirrored variant, and the pieces' first
// frame, sound and picture loops.
#include <vector>

#include "game/library/records.h"
#include "tests/support/enemy_harness.h"

namespace {

using namespace fixture;

// Runs two kinds of launching pod and the pieces they throw off, frame by frame, and compares task
// and part memory with exact values. The fixture writes the ROM tables, templates and random bytes
// that the routines read; a test then spawns one type, fills in task fields where it starts
// without its creator, and calls frame. The first frame does the init, so counters and flags kept
// in the part are changed after it. Objects created on the way turn up in task slots from 7 on,
// and calls to the sound routine are recorded.
constexpr uint8_t kPodA = 0x67, kStarted = 0x68, kPieceA = 0x69, kPodB = 0x6A, kPieceB = 0x6B;
constexpr uint32_t kSound = 0x065446;

class LaunchPods : public EnemyTest {
protected:
    LaunchPods() { library_stand_ins = false; }
    void SetUp() override {
        EnemyTest::SetUp();
        place_type(kPodA, 0x026946, 0, 0x026A18);
        // A started pod shares the placed pod's addresses, so it is the type byte that tells the
        // two apart; the two piece kinds share theirs in the same way.
        place_type(kStarted, 0x026946, 0, 0x026A18);
        place_type(kPodB, 0x026C2E, 0, 0x026C8A);
        place_type(kPieceA, 0x026B36, 0, 0x026BAA);
        place_type(kPieceB, 0x026B36, 0, 0x026BAA);
        rom_word(0x000440 + 8 * 7, 47);
        stand_in_recorded(kSound);
        rom_word(0x0269FA, 0x0000);
        rom_parts(0x0269FC, {{.state = 0x8000, .attr = 0x2000, .code = 0xA0E0, .box = {0, 0, 0, 0}}});
        // Fourteen words, 28 bytes, fill 0x0269DE up to 0x0269FA, the word written above, so one
        // more pod entry would overwrite it and the template behind it.
        rom_words(0x0269DE, {0xA0E1, 0x0010,                  // the carrier's code and frame
                             0x0100, 0x0200, 0xA0E2, 0x0011,  // three pods: offset, code, frame
                             0x0100, 0x0200, 0xA0E3, 0x0012, 0xFF00, 0x0000, 0xA0E4, 0x0013});
        rom_word(0x026C6C, 0x0000);
        rom_parts(0x026C6E, {{.state = 0x8000, .attr = 0x2000, .code = 0xA025, .box = {0, 0, 0, 0}}});
        rom_word(0x026B70, 0x0000);
        rom_parts(0x026B72, {{.state = 0x8000, .code = 0xA175}});
        rom_parts(0x026B8E, {{.state = 0x8000, .code = 0xA0A5}});
        rom_byte(game::rom_random_bytes + 1, 0x05);     // speed 0x05 + 0x17
        rom_byte(game::rom_random_bytes_7f + 2, 0x3F);  // direction 0x1F - 0x10 = 0x0F
    }
    uint32_t other(uint32_t slot) const { return game::task::record(slot); }
};

TEST_F(LaunchPods, PlacedPodAStartsThreePodsEachPlacedFromTheLast) {
    set16(game::ram_pan_offset, 0x0100);
    spawn(kPodA);
    ASSERT_TRUE(frame());
    EXPECT_EQ(ram16(part(0) + 12), 0xA0E1);
    EXPECT_EQ(ram16(part(0) + 18), 0x0010);
    uint32_t own = ram32(part(0) + 2) - 0x0100;  // block word +2 takes the pan offset off
    // Each offset adds to the previous pod's place, not to the carrier's: the high words run
    // 0x0100, 0x0200, 0x0100, as 0xFF00 steps back, and the low words 0x0200, 0x0400, 0x0400.
    const uint32_t pos[3] = {own + 0x01000200, own + 0x02000400, own + 0x01000400};
    const uint16_t codes[3] = {0xA0E2, 0xA0E3, 0xA0E4};
    for (uint32_t i = 0; i < 3; ++i) {
        uint32_t t = other(7 + i);
        EXPECT_EQ(ram8(t + 12), kStarted) << i;
        EXPECT_EQ(ram32(t + 16), pos[i]) << i;
        EXPECT_EQ(ram16(t + 20), codes[i]) << i;
        EXPECT_EQ(ram16(t + 22), 0x0011 + i) << i;
    }
    // A started pod takes its block.
    ASSERT_TRUE(run_slot(7));
    uint32_t p = ram32(other(7) + 6);
    EXPECT_EQ(ram32(p + 2), pos[0]);
    EXPECT_EQ(ram16(p + 12), 0xA0E2);
    EXPECT_EQ(ram16(p + 18), 0x0011);
}

TEST_F(LaunchPods, PodALaunchesOnItsFrameWithSoundHeadingAndFourPieces) {
    // Without a carrier the test fills the task fields itself: position at +16, code at +20,
    // launch frame at +22. The init reads them, so they go in before the first frame.
    uint32_t t = spawn(kStarted);
    set32(t + 16, 0x30001E00);
    set16(t + 20, 0xA0E0);
    set16(t + 22, 3);
    ASSERT_TRUE(frame());
    clear_calls();
    frames(2);
    EXPECT_EQ(staged_d0().size(), 1u) << "on the ground";
    EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0);
    ASSERT_TRUE(frame());  // counter 3
    EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0x80);
    ASSERT_EQ(calls_of(kSound).size(), 1u);
    EXPECT_EQ(calls_of(kSound)[0].d0, 0x38000317u);
    EXPECT_EQ(ram8(part(0) + 26), 0x05 + 0x17);
    EXPECT_EQ(ram8(part(0) + 27), 0x0F);
    EXPECT_EQ(ram32(part(0) + 6), 0xFA00FA00u);
    EXPECT_EQ(ram16(part(0) + 14), 0x0303);
    EXPECT_EQ(ram16(part(0) + 12), 0xA0E5 + 9) << "launched and spun in the same frame";
    // The offsets are added as one long, so a negative low word borrows from the high one: +0x0400
    // and -0x0400 make 0x03FFFC00, which puts the second piece at 0x34001A00.
    const uint32_t offsets[4] = {0x04000400, 0x03FFFC00, 0u - 0x03FFFC00, 0u - 0x04000400};
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(ram8(other(7 + i) + 12), kPieceA) << i;
        EXPECT_EQ(ram32(other(7 + i) + 16), 0x30001E00u + offsets[i]) << i;
    }
}

TEST_F(LaunchPods, PodASpinTurnsItsMirrorAndLoops) {
    spawn(kPodA);
    ASSERT_TRUE(frame());
    set16(part(0) + 18, 1);
    ASSERT_TRUE(frame());
    uint8_t attr = ram8(part(0) + 11);
    ASSERT_TRUE(frame());  // 0xA0F7
    EXPECT_EQ(ram8(part(0) + 11), attr ^ 4);
    // Pictures are 9 apart. The launch frame, the frame after it and these 14 make 16 steps, and
    // 0xA0E5 + 16 * 9 = 0xA175, the end value that is replaced by the first picture.
    frames(14);
    EXPECT_EQ(ram16(part(0) + 12), 0xA0E5) << "0xA175 starts again";
    EXPECT_EQ(staged_d0().size(), 1u) << "flight in the first staged list too";
}

TEST_F(LaunchPods, ACounterPastTheLaunchFrameNeverLaunches) {
    spawn(kPodA);
    ASSERT_TRUE(frame());
    // The count at +16 goes up and must equal the frame at +18. From 0x20 it climbs away from
    // 0x10, so a comparison for greater or equal would launch here and fail the test.
    set16(part(0) + 16, 0x0020);
    set16(part(0) + 18, 0x0010);
    frames(20);
    EXPECT_EQ(ram8(part(0) + 1) & 0x80, 0);
}

TEST_F(LaunchPods, PodBMirroredVariantAndItsLaunch) {
    for (uint8_t mirrored : {0, 1}) {
        fresh_machine();
        rom_parts(0x026C6E, {{.state = 0x8000,
                              .attr = 0x2000,
                              .code = 0xA025,
                              .box = {0, 0, 0, 0},
                              .w30 = static_cast<uint16_t>(mirrored)}});
        spawn(kPodB);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram16(part(0) + 18), mirrored ? 0x0044 : 0x003D) << +mirrored;
        EXPECT_EQ(ram8(part(0) + 11) & 4, mirrored ? 4 : 0) << +mirrored;
    }
    // The loop leaves its last machine running, the mirrored pod, so the attribute expected below
    // is mirror bit 4 plus 0x10.
    set16(part(0) + 18, 1);
    clear_calls();
    ASSERT_TRUE(frame());
    EXPECT_EQ(calls_of(kSound)[0].d0, 0x38000314u);
    EXPECT_EQ(ram8(part(0) + 11), 0x14) << "attribute + 0x10";
    EXPECT_EQ(ram16(part(0) + 12), 0xA035);
    EXPECT_EQ(staged_d4().size(), 1u);
    EXPECT_EQ(ram8(other(7) + 12), kPieceB);
    EXPECT_EQ(ram32(other(7) + 16), 0x30001E00u + 0x02800280u);
    // Pictures are 0x10 apart here: the launch frame made one step, and seven more reach 0xA025 +
    // 8 * 0x10 = 0xA0A5.
    frames(7);
    EXPECT_EQ(ram16(part(0) + 12), 0xA025) << "0xA0A5 starts again";
}

TEST_F(LaunchPods, PiecesTakeTheirHeadingOnTheFirstFrameEvenFrozen) {
    for (uint8_t type : {kPieceA, kPieceB}) {
        fresh_machine();
        uint32_t t = spawn(type);
        set32(t + 16, 0x30001E00);
        clear_calls();
        ASSERT_TRUE(frame());
        EXPECT_EQ(calls_of(kSound).size(), type == kPieceA ? 1u : 0u) << +type;
        if (type == kPieceA) {
            EXPECT_EQ(calls_of(kSound)[0].d0, 0x38000112u);
        }
        // The freeze begins after the init, so the next frame is the first of the per-frame
        // routine. Speed 0x05 + 0x1B = 0x20 and the direction must be in the part by its end.
        set16(game::ram_freeze, 1);
        ASSERT_TRUE(frame());
        EXPECT_EQ(ram8(part(0) + 26), 0x05 + 0x1B) << +type;
        EXPECT_EQ(ram8(part(0) + 27), 0x0F) << +type;
        EXPECT_EQ(ram32(part(0) + 2), 0x30001E00u) << "frozen: not moved";
        set16(game::ram_freeze, 0);
        uint16_t first = ram16(part(0) + 12);
        frames(16);
        EXPECT_EQ(ram16(part(0) + 12), first) << +type << ": the loop is 16 pictures";
    }
}

}  // namespace
