// Animated spawned objects: the init of the animated and drifting task
// objects and of the drifting effect, the wait before they start with the
// pool item and fragments, the visible area, the acceleration, and the end
// of a drifting effect's script.
#include <vector>

#include "game/library/spark_records.h"
#include "game/library/spawned_animations.routines.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;
using fixture::call_of;
using fixture::computed_call_of;

constexpr uint32_t kAllocItem = 0x04A464;
constexpr uint32_t kFragments = 0x049F8C;
constexpr uint32_t kStartKeepAttr = 0x04ECEE;
constexpr uint32_t kLayerLock = 0x04EF3C;
constexpr uint32_t kVelocity256 = 0x05179C;
constexpr uint32_t kDeathScripts = 0x04DAAE;
constexpr uint32_t kStartSounds = 0x04EC20;
constexpr uint32_t kDrawTable = 0x04EEB2;
constexpr uint32_t kScript = 0x070000;
constexpr uint32_t kEndScript = 0x070100;
constexpr uint32_t kPart = 0x10449C;
constexpr uint32_t kSlot = 0x1052DC;  // first EffectSlot
constexpr uint32_t kMainList = 0x400200;

class SpawnedObjects : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
        // All 32 entries of each table get the same value, so the index the code picks within that
        // range does not matter.
        for (uint32_t k = 0; k < 32; ++k) {
            rom_long(kStartSounds + 4 * k, 0xFFFFFFFF);
            rom_long(kDeathScripts + 4 * k, kScript);
        }
        // Colour 0x20, then steps of 5 frames.
        rom_words(kScript, {0x801C, 0x2000});
        // Step i carries 0x1230 + i, so word +12 of a record tells which step it has reached, from
        // 0x1230 to 0x123F. Nothing is written after the sixteenth step, so a test has to stay
        // inside 16 x 5 = 80 frames.
        for (uint32_t i = 0; i < 16; ++i) rom_words(kScript + 4 + 4 * i, {0x0005, static_cast<uint16_t>(0x1230 + i)});
        rom_words(kEndScript, {0x8000, 0x0005, 0x1299});
        rom_bra(kDrawTable, 0x04EEDE);
        set32(game::ram_sprite_write_ptr, kMainList);
        stand_in(kAllocItem, [this] {
            items.push_back(m68k_regs.d[0]);
            k68::rts();
        });
        stand_in(kFragments, [this] {
            fragments.push_back(m68k_regs.d[0]);
            k68::rts();
        });
        // Speed and direction come back unmixed, so a test can recognise both in the stored
        // velocity: speed 3 with direction 0x45 gives D2 = 0x0300 and D3 = 0x0045.
        stand_in(kVelocity256, [] {
            m68k_regs.d[2] = 0x0100 * (m68k_regs.d[0] & 0xFF);
            m68k_regs.d[3] = m68k_regs.d[1] & 0xFF;
            k68::rts();
        });
        // The start 0x1000/0x2000 plus the offset 0x0100/0x0100 puts the part at 0x1100/0x2100.
        // Item kind 0x0B has a bit above the range 0-7, so that the masking shows.
        task = fixture::TaskBuilder(m, 10)
                   .long_at(6, kPart)
                   .byte_at(14, 0x05)
                   .long_at(16, 0x10002000)
                   .word_at(20, 0x0004)
                   .long_at(22, 0x01000100)
                   .word_at(26, 0x0340)
                   .byte_at(28, 0x0C)
                   .byte_at(29, 0x0B)
                   .byte_at(30, 1)
                   .byte_at(31, 0x77)
                   .long_at(32, 0x00030000);
        // The two pan values differ on purpose: the offset 0x0200 goes into the start position of
        // a layer-locked object, the step 0x0040 is what one frame of panning takes off.
        set16(game::ram_pan_offset, 0x0200);
        set16(game::ram_pan_step, 0x0040);
        m68k_regs.a[5] = task;
        m68k_regs.a[6] = kPart;
    }
    // An entry of the main list takes 16 bytes, so the distance the write pointer has moved since
    // SetUp gives the number of sprites drawn.
    uint32_t main_entries() const { return (ram32(game::ram_sprite_write_ptr) - kMainList) / 16; }
    uint32_t task = 0;
    std::vector<uint32_t> items, fragments;
};

// ---- The task-driven objects -----------------------------------------------

TEST_F(SpawnedObjects, AnimatedObjectStartsInTheInitOrWaits) {
    // The first two cases start within the init and differ only in the layer lock. The third must
    // set up the same record but make no start call, since its delay is still running.
    struct Case {
        uint8_t delay, layer_lock;
    } cases[] = {{0, 1}, {0, 0}, {2, 1}};
    for (const Case& c : cases) {
        fresh_machine();
        stand_in(kStartKeepAttr, [] { k68::rts(); });
        set8(task + 13, c.layer_lock);
        set8(task + 15, c.delay);
        // A non-zero seed, so that the zero expected in word +16 later proves that the init
        // cleared it.
        set16(kPart + 16, 0x7777);
        m68k_regs.d[0] = 0x00008000;
        fixture::CallRecorder calls;
        ASSERT_TRUE(run_routine(&game::anim_object_init));
        // 0x3C | 5 is 0x3D, with the 5 from task byte +14; the layer lock adds bit 6, which makes
        // 0x7D.
        EXPECT_EQ(ram16(kPart), c.layer_lock ? 0x807D : 0x803D) << "byte +0 from D0, kind bits 0x3C | 5";
        EXPECT_EQ(ram8(kPart + 11), 0x0C);
        // With the lock, axis B is 0x2000 + 0x0100 + the pan offset 0x0200 = 0x2300; without it,
        // 0x2100. Axis A takes no pan and is 0x1100 either way.
        EXPECT_EQ(ram32(kPart + 2), c.layer_lock ? 0x11002300u : 0x11002100u) << "start + offset (+ pan)";
        EXPECT_EQ(ram16(kPart + 18), c.layer_lock ? 0x0004 : 0);
        EXPECT_EQ(ram16(kPart + 26), 0x0340);
        EXPECT_EQ(ram8(task + 34), 0x40);
        EXPECT_EQ(ram16(kPart + 16), 0);
        if (c.delay == 0) {
            EXPECT_EQ(calls.calls(),
                      (std::vector<fixture::Call>{call_of(kAllocItem, 0x04EFA6), call_of(kFragments, 0x04EFBE),
                                                  call_of(kStartKeepAttr, 0x04EFC4)}));
            ASSERT_EQ(items.size(), 1u);
            EXPECT_EQ(items[0] & 0xFFFF, 3u) << "item kind masked to 0-7";
            // The direction copy at task byte +34 lies inside the fragment long.
            EXPECT_EQ(fragments, std::vector<uint32_t>{0x00034000});
            EXPECT_EQ(ram8(kPart + 30), 0x77);
        } else {
            EXPECT_TRUE(calls.calls().empty());
        }
        // The second case expects exactly one item again, so what the first one recorded has to
        // go.
        items.clear();
        fragments.clear();
    }
}

// The delay is counted down and tested in the same frame: 1 becomes 0, and the start and the first
// animation step follow in that one call.
TEST_F(SpawnedObjects, DelayOfOneStartsOnTheFirstFrame) {
    set8(task + 13, 1);
    set8(task + 15, 1);
    set8(task + 29, 0);  // no item
    stand_in(kLayerLock, [] { k68::rts(); });
    m68k_regs.a[6] = kPart;
    set16(kPart, 0x8080);
    set16(kPart + 4, 0x3000);
    m68k_regs.d[4] = 0x20;  // pan the waiting record
    fixture::CallRecorder calls;
    ASSERT_TRUE(run_routine(&game::anim_object_frame));
    // Stops the test before the two indexed reads if too few calls were recorded.
    ASSERT_GE(calls.calls().size(), 2u);
    EXPECT_EQ(calls.calls()[0], call_of(kLayerLock, 0x04F036));
    EXPECT_EQ(calls.calls()[1], call_of(kFragments, 0x04F062)) << "then the animation start";
    EXPECT_EQ(ram8(task + 15), 0);
    EXPECT_EQ(ram8(kPart + 11), 0x0C) << "attribute from task byte +28";
    EXPECT_EQ(ram16(kPart + 12), 0x1230) << "the script's first step";
    EXPECT_EQ(ram8(kPart + 10), 0x20);
    // The pan step 0x0040 is taken off twice in one call, which leaves 0x2F80.
    EXPECT_EQ(ram16(kPart + 4), 0x3000 - 0x40 - 0x40) << "panned while waiting and in the first step";
    EXPECT_EQ(main_entries(), 1u);
}

// The cases fit one unsigned comparison per axis: position minus offset must be below the screen
// size minus twice the offset, with sizes 0x5000 and 0x3C00. For B = 0x3AFF and offset 0x0100 that
// is 0x39FF < 0x3A00, alive; for B = 0x00FF the subtraction wraps to 0xFFFF, deleted.
TEST_F(SpawnedObjects, AnimatedObjectLivesInsideTheScreenLessTwiceItsOffset) {
    struct Case {
        uint16_t a, b, offset_a, offset_b, pan;
        bool alive;
    } cases[] = {
        {0x1000, 0x3BFF, 0, 0, 0, true},       {0x1000, 0x3C00, 0, 0, 0, false},
        {0x4FFF, 0x1000, 0, 0, 0, true},       {0x5000, 0x1000, 0, 0, 0, false},
        {0x1000, 0x3AFF, 0, 0x0100, 0, true},  {0x1000, 0x3B00, 0, 0x0100, 0, false},
        {0x1000, 0x00FF, 0, 0x0100, 0, false}, {0x0100, 0x1000, 0x0100, 0, 0, true},
        {0x1000, 0x3BC0, 0, 0, 0x0040, false}, {0x1000, 0x3BBF, 0, 0, 0x0040, true},
    };
    for (const Case& c : cases) {
        fresh_machine();
        set16(kPart, 0x8080);
        set16(kPart + 2, c.a);
        set16(kPart + 4, c.b);
        set16(kPart + 6, c.offset_a);
        set16(kPart + 8, c.offset_b);
        set16(kPart + 16, 3);  // mid-step: nothing read, hidden
        // The pan in D0 counts before the limit is tested: 0x3BC0 + 0x0040 reaches 0x3C00 and
        // deletes the object, 0x3BBF stays one below.
        m68k_regs.d[0] = c.pan;
        ASSERT_TRUE(run_routine(&game::anim_object_frame));
        EXPECT_EQ(ram16(task) != 0, c.alive) << std::hex << c.a << " " << c.b << " " << c.offset_b;
        if (c.alive) {
            EXPECT_EQ(ram16(kPart + 16), 2) << "animated";
        }
    }
}

TEST_F(SpawnedObjects, DriftingObjectAcceleratesEveryFrameWithReloadZero) {
    set8(task + 26, 3);     // speed 3
    set8(task + 27, 0x45);  // 256-step direction
    // The high word is the deceleration of axis A, 0x0010 a frame, the low word that of axis B,
    // 0x0008.
    set32(task + 38, 0x00100008);
    ASSERT_TRUE(run_routine(&game::drift_object_init_live));
    EXPECT_EQ(ram16(kPart) & 0xFF00, 0x8000);
    // The 256-step direction divided by four: 0x45 >> 2 = 0x11.
    EXPECT_EQ(ram8(task + 34), 0x11) << "64-step direction";
    EXPECT_EQ(ram16(task + 42), 0x0300);
    EXPECT_EQ(ram16(task + 44), 0x0045);
    EXPECT_EQ(ram16(kPart + 26), 0);
    // Taken after the init, so the loop checks only what the frames add.
    uint16_t a = ram16(kPart + 2), b = ram16(kPart + 4);
    for (int f = 1; f <= 3; ++f) {
        m68k_regs.a[5] = task;
        m68k_regs.a[6] = kPart;
        ASSERT_TRUE(run_routine(&game::drift_object_frame));
        // The velocity changes before it is applied, so the first frame already moves axis A by
        // 0x02F0 and axis B by 0x003D, not by 0x0300 and 0x0045.
        a = static_cast<uint16_t>(a + 0x0300 - 0x10 * f);
        b = static_cast<uint16_t>(b + 0x0045 - 8 * f);
        EXPECT_EQ(ram16(task + 42), 0x0300 - 0x10 * f) << f;
        EXPECT_EQ(ram16(kPart + 2), a) << f;
        EXPECT_EQ(ram16(kPart + 4), b) << f << ": the pan added for the step is taken off again";
    }
}

TEST_F(SpawnedObjects, DriftingObjectFarOffScreenIsDeletedAtOnce) {
    // Each position has the task's offset subtracted, so the sum lands exactly on a limit: A from
    // 0xF000 (-0x1000) to 0x5FFF, B up to 0x4BFF. The first case also needs the offset added as
    // one long: 0xEEFFFF00 + 0x01000100 = 0xF0000000, while adding word by word would lose the
    // carry and give A = 0xEFFF, which is outside.
    struct Case {
        uint32_t pos;
        bool kept;
    } cases[] = {{0xF0000000 - 0x01000100, true},  {0xEFFF0000 - 0x01000100, false}, {0x10004BFF - 0x01000100, true},
                 {0x10004C00 - 0x01000100, false}, {0x5FFF1000 - 0x01000100, true},  {0x60001000 - 0x01000100, false}};
    for (const Case& c : cases) {
        fresh_machine();
        set32(task + 16, c.pos);
        set8(task + 15, 5);  // waits: no start calls
        m68k_regs.d[0] = 0x00008000;
        ASSERT_TRUE(run_routine(&game::drift_object_init));
        EXPECT_EQ(ram16(task) != 0, c.kept) << std::hex << c.pos;
    }
}

// ---- The drifting effect ---------------------------------------------------

class SpawnedEffect : public SpawnedObjects {
protected:
    // The base SetUp has to run first, because it points A6 at the part record; the effect
    // routines take the slot in A6, so it is set again at the end.
    void SetUp() override {
        SpawnedObjects::SetUp();
        for (uint32_t k = 0; k < 64; ++k) set8(kSlot + k, 0);
        set32(kSlot + 2, 0x20002000);
        set16(kSlot + 42, 0x8003);  // state word
        set8(kSlot + 28, 0x00);     // attribute low byte: main list
        set8(kSlot + 29, 0x84);     // no item
        m68k_regs.a[6] = kSlot;
    }
};

TEST_F(SpawnedEffect, InitFreesTheSlotFarOffScreen) {
    // Axis B at 0x4C00 is the first value past the same limit as for the drifting object. The slot
    // is freed before any start call is made.
    set32(kSlot + 2, 0x20004C00);
    fixture::CallRecorder calls;
    ASSERT_TRUE(run_routine(&game::drift_effect_init));
    EXPECT_EQ(ram16(kSlot), 0);
    EXPECT_TRUE(calls.calls().empty());
}

TEST_F(SpawnedEffect, DelayedEffectStartsWhereTheLayerLockLeftIt) {
    // Parameter 1 sets bit 6 of the state word and the effect starts at the current position,
    // where the lock left it. With 0 it starts at the kept position, less one pan step: 0x2000 -
    // 0x40 = 0x1FC0. Neither result contains the velocity 0x0200, so the start frame does not
    // drift yet.
    struct Case {
        uint16_t parameter;
        uint32_t start;
    } cases[] = {{0, 0x20002000 - 0x40}, {1, 0x1F002000}};
    for (const Case& c : cases) {
        fresh_machine();
        set16(kSlot + 44, 1);
        set16(kSlot + 62, c.parameter);
        set8(kSlot + 26, 2);
        set8(kSlot + 27, 0x80);
        ASSERT_TRUE(run_routine(&game::drift_effect_init));
        EXPECT_EQ(ram16(kSlot), c.parameter ? 0x8043 : 0x8003);
        EXPECT_EQ(ram32(kSlot + 50), 0x20002000u) << "start kept";
        EXPECT_EQ(ram16(kSlot + 46), 0x0200);
        EXPECT_EQ(ram8(kSlot + 34), 0x20);
        // The layer lock moves the current position; the kept one follows the pan.
        stand_in(kLayerLock, [this] {
            set16(kSlot + 2, 0x1F00);
            k68::rts();
        });
        m68k_regs.a[6] = kSlot;
        ASSERT_TRUE(run_routine(&game::drift_effect_frame));
        EXPECT_EQ(ram32(kSlot + 2), c.start) << c.parameter;
        EXPECT_EQ(ram16(kSlot + 12), 0x1230);
        EXPECT_EQ(ram16(kSlot + 6), 0xFE00);
        EXPECT_EQ(ram16(kSlot + 14), 0x0101);
        EXPECT_EQ(main_entries(), 1u);
    }
}

TEST_F(SpawnedEffect, RunningEffectDrawsUntilItsColourGoes) {
    set8(kSlot + 36, 0);
    set8(kSlot + 37, 1);
    set32(kSlot + 38, 0x00040002);
    set8(kSlot + 31, 1);
    // Byte +34 of this long is also where the init puts the direction copy. The direction byte +27
    // is 0 here, so the long reaches the fragment call unchanged.
    set32(kSlot + 32, 0x00020080);
    ASSERT_TRUE(run_routine(&game::drift_effect_init));
    EXPECT_EQ(fragments, std::vector<uint32_t>{0x00020080});
    EXPECT_TRUE(items.empty()) << "bit 7 of the item kind: none";
    EXPECT_EQ(ram16(kSlot) & 0x80FF, 0x8083) << "scripted";
    ASSERT_EQ(main_entries(), 1u);

    // A step of the accelerating velocity, then the colour cleared by hand:
    // the slot is freed after the step.
    set16(kSlot + 46, 0x0100);
    m68k_regs.a[6] = kSlot;
    ASSERT_TRUE(run_routine(&game::drift_effect_frame));
    EXPECT_EQ(ram16(kSlot + 46), 0x0100 - 4);
    EXPECT_EQ(ram16(kSlot + 48), static_cast<uint16_t>(-2));
    EXPECT_NE(ram16(kSlot), 0);
    // Byte +10 holds the colour; zero in it is what ends the effect, although its script still has
    // steps left.
    set8(kSlot + 10, 0);
    m68k_regs.a[6] = kSlot;
    ASSERT_TRUE(run_routine(&game::drift_effect_frame));
    EXPECT_EQ(ram16(kSlot), 0);
}

TEST_F(SpawnedEffect, ScriptEndWithoutParkingDeletesTheRunningTask) {
    // The two cases differ only in bit 5 of the flags, which makes a finished script park its
    // record.
    struct Case {
        uint8_t flags;  // slot byte +1
        bool task_deleted;
    } cases[] = {{0x80, true}, {0xA0, false}};
    for (const Case& c : cases) {
        fresh_machine();
        // The draw task is the running task: its only part record.
        uint32_t draw_task = fixture::TaskBuilder(m, 55).long_at(6, game::ram_part_pool_b);
        set16(game::ram_part_pool_b, 0x8000);
        set8(game::ram_part_pool_b + 10, 0x20);
        set16(kSlot, static_cast<uint16_t>(0x8000 | c.flags));
        set16(kSlot + 12, 0x1111);
        // With no frames left in the step, the script is read in this very call and its end is
        // reached at once.
        set16(kSlot + 16, 0);
        set32(kSlot + 20, kEndScript);
        m68k_regs.a[5] = draw_task;
        m68k_regs.a[6] = kSlot;
        ASSERT_TRUE(run_routine(&game::drift_effect_frame));
        if (c.task_deleted) {
            // Kept as the game does it: the game's effect scripts always park.
            EXPECT_EQ(ram16(draw_task), 0) << "object_delete ended the draw task";
            EXPECT_EQ(ram8(game::ram_part_pool_b), 1) << "its part released";
            EXPECT_EQ(m68k_regs.a[6], game::ram_part_pool_b + 32) << "A6 left past the task's part";
            EXPECT_EQ(ram16(kSlot), 0x8000) << "the effect stays live";
        } else {
            EXPECT_NE(ram16(draw_task), 0);
            EXPECT_EQ(ram16(kSlot), 0) << "parked hidden: the slot is freed";
        }
    }
}

}  // namespace
