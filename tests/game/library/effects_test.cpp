// The effect table: spawning into the first free slot through the type's
// init from the object-type table, and the per-frame pass that pans every
// live slot and runs its type's frame routine.
#include "game/library/effect_records.h"
#include "game/library/effects.routines.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;

// Entries are eight bytes, the init routine's long first and the frame routine's after it, so type
// 0x75 sits at offset 0x75 * 8 = 0x3A8 and type 0x18 at 0xC0.
constexpr uint32_t kTypeTable = 0x00BF24;
constexpr uint32_t kInitA = 0x030000;  // type 0x75
constexpr uint32_t kFrameA = 0x030100;
constexpr uint32_t kInitB = 0x030200;  // type 0x18
constexpr uint32_t kFrameB = 0x030300;

uint32_t slot(uint32_t n) { return game::effect_slot::slot(n); }

// What a type routine saw when it was called.
struct Seen {
    uint32_t a6, d0, d2, d3, d7, a0, a1;
    // Low word of the position long at slot + 2. This is the word the update pass moves by the pan
    // step.
    uint16_t pos_b;
    bool operator==(const Seen&) const = default;
};
void PrintTo(const Seen& s, std::ostream* os) {
    *os << std::hex << "a6=" << s.a6 << " d0=" << s.d0 << " d2=" << s.d2 << " d3=" << s.d3 << " d7=" << s.d7
        << " a0=" << s.a0 << " a1=" << s.a1 << " pos_b=" << s.pos_b;
}
Seen seen_now() {
    const M68kRegs& r = m68k_regs;
    return {r.a[6], r.d[0], r.d[2], r.d[3], r.d[7], r.a[0], r.a[1], m68k_read16(r.a[6] + 4)};
}

class EffectTable : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
        seen.clear();
        start_in_init = true;
        rom_long(kTypeTable + 8 * 0x75, kInitA);
        rom_long(kTypeTable + 8 * 0x75 + 4, kFrameA);
        rom_long(kTypeTable + 8 * 0x18, kInitB);
        rom_long(kTypeTable + 8 * 0x18 + 4, kFrameB);
        for (uint32_t init : {kInitA, kInitB}) {
            stand_in(init, [this] {
                seen.push_back(seen_now());
                if (start_in_init) m68k_write16(m68k_regs.a[6], 0x8000);
                m68k_regs.d[0] = 0x0BAD0BAD;  // an init may change what it likes
                k68::rts();
            });
        }
        for (uint32_t frame : {kFrameA, kFrameB}) {
            stand_in(frame, [this] {
                seen.push_back(seen_now());
                // Runs after the registers are recorded, so a change made here can show only in
                // the records of later calls.
                if (on_frame) on_frame();
                k68::rts();
            });
        }
        // The 44 bytes all differ, 0xA0 to 0xCB, so a copy that is shifted or cut short cannot
        // match.
        for (uint32_t i = 0; i < 44; ++i) set8(game::ram_spawn_params + i, static_cast<uint8_t>(0xA0 + i));
    }
    std::vector<Seen> seen;
    bool start_in_init = true;
    std::function<void()> on_frame;
};

TEST_F(EffectTable, SpawnFillsTheFirstSlotWithoutBit15AndCallsTheTypesInit) {
    for (uint32_t n = 0; n < 3; ++n) set16(slot(n), 0x8000);
    set16(slot(3), 0x7FFF);  // other bits only: free
    set16(slot(4), 0);
    m68k_regs.d[2] = 0x23004500;
    m68k_regs.d[3] = 0x00750003;
    m68k_regs.a[6] = 0x00A6A6A6;
    // Taken after the arguments are set, so the final expect_kept proves that the caller's D2, D3
    // and A6 come back. Its list names the registers that may differ.
    Regs before = snapshot();
    fixture::CallRecorder calls;
    ASSERT_TRUE(run_routine(&game::effect_spawn));

    ASSERT_EQ(seen.size(), 1u);
    // Slot 3 is the fourth one tried, so a count that began at 59 stands at 56. D3 arrives with
    // its halves swapped and the type scaled: 0x00750003 becomes 0x0003 above and 0x75 * 8 = 0x3A8
    // below.
    EXPECT_EQ(seen[0], (Seen{slot(3), 56, 0x23004500, 0x00030000u | 0x3A8, before[d7], kTypeTable, kInitA, 0x4500}));
    EXPECT_EQ(calls.calls(), (std::vector<fixture::Call>{fixture::computed_call_of(kInitA, 0x019E82)}));
    EXPECT_EQ(ram16(slot(3)), 0x8000) << "started by its init";
    EXPECT_EQ(ram32(slot(3) + 2), 0x23004500u);
    for (uint32_t k = 0; k < 44; ++k) ASSERT_EQ(ram8(slot(3) + 16 + k), 0xA0 + k) << "block byte " << k;
    EXPECT_EQ(ram16(slot(3) + 60), 0x0075);
    EXPECT_EQ(ram16(slot(3) + 62), 0x0003);
    EXPECT_EQ(ram16(slot(4)), 0) << "only one slot is taken";
    for (uint32_t k = 0; k < 44; ++k) ASSERT_EQ(ram8(game::ram_spawn_params + k), 0xA0 + k) << "block kept";
    EXPECT_EQ(m68k_regs.a[1], kInitA);
    expect_kept(before, {d0, a0, a1});
}

TEST_F(EffectTable, AnInitThatDoesNotStartTheEffectLeavesTheSlotToTheNextSpawn) {
    // The spawn fills in the slot's fields but leaves bit 15 to the init, so word 0 stays zero.
    // The second spawn finds the same slot free and writes over the first one's data.
    start_in_init = false;
    m68k_regs.d[2] = 0x11112222;
    m68k_regs.d[3] = 0x00750000;
    ASSERT_TRUE(run_routine(&game::effect_spawn));
    EXPECT_EQ(ram16(slot(0)), 0);
    m68k_regs.d[2] = 0x33334444;
    m68k_regs.d[3] = 0x00180009;
    ASSERT_TRUE(run_routine(&game::effect_spawn));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].a6, slot(0));
    EXPECT_EQ(seen[1].d3, 0x000900C0u);
    EXPECT_EQ(ram32(slot(0) + 2), 0x33334444u);
    EXPECT_EQ(ram32(slot(0) + 60), 0x00180009u);
}

TEST_F(EffectTable, AFullTableSpawnsNothingAndLeavesTheStackAlone) {
    for (uint32_t n = 0; n < 60; ++n) set16(slot(n), 0x8000 | n);
    m68k_regs.d[3] = 0x00750000;
    Regs before = snapshot();
    fixture::BusRecorder rec;
    ASSERT_TRUE(run_routine(&game::effect_spawn));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(rec.writes().size(), 2u) << "only the caller's return address";
    // Only the low word is counted down, so going from 0 to -1 gives 0xFFFF under a high half that
    // stays zero.
    EXPECT_EQ(m68k_regs.d[0], 0x0000FFFFu) << "MOVEQ #59, counted past 0";
    // The address just past slot 59, where the update pass also leaves A6.
    EXPECT_EQ(m68k_regs.a[0], 0x1061DCu);
    expect_kept(before, {d0, a0});
}

// D7 counts down from 59, so slot n is served with D7 = 59 - n: 57 for slot 2, 19 for slot 40. Bit
// 15 is read when a slot's turn comes, which is why slot 9, freed earlier in the pass, is skipped
// and slot 40 is run.
TEST_F(EffectTable, UpdatePansAndRunsEachLiveSlotInOrder) {
    set16(slot(0), 0x8000);
    set16(slot(0) + 4, 0x1000);
    set16(slot(0) + 60, 0x0075);
    set16(slot(1), 0x4000);  // not live: neither panned nor run
    set16(slot(1) + 4, 0x1000);
    set16(slot(2), 0x8001);
    set16(slot(2) + 4, 0x2000);
    set16(slot(2) + 60, 0x0018);
    set16(slot(9), 0x8000);  // freed by slot 0's routine before its turn
    set16(slot(9) + 4, 0x3000);
    set16(slot(9) + 60, 0x0018);
    set16(slot(59), 0x8000);
    set16(slot(59) + 4, 0x0020);  // panned below zero: a 16-bit word
    set16(slot(59) + 60, 0x0075);
    set16(game::ram_pan_step, 0x0040);
    on_frame = [] {
        if (m68k_regs.a[6] != slot(0)) return;
        m68k_write16(slot(9), 0);
        m68k_write16(slot(40), 0x8000);  // started now, run later in this pass
        m68k_write16(slot(40) + 4, 0x4000);
        m68k_write16(slot(40) + 60, 0x0018);
        // Slot 0 has already moved by the old step, 0x1000 - 0x40 = 0x0FC0. Slot 2 gets the new
        // one, 0x2000 - 0x80 = 0x1F80, and slot 59 wraps: 0x0020 - 0x80 = 0xFFA0.
        m68k_write16(game::ram_pan_step, 0x0080);  // read again for every live slot
    };
    Regs before = snapshot();
    fixture::CallRecorder calls;
    ASSERT_TRUE(run_routine(&game::effect_table_update));
    const uint32_t hi7 = 0;  // MOVEQ #59
    // The lookup replaces only D0's low word, with type * 8, so the caller's high word is still
    // there when the frame routine runs.
    const uint32_t hi0 = before[d0] & 0xFFFF0000u;
    EXPECT_EQ(seen, (std::vector<Seen>{
                        {slot(0), hi0 | 0x3A8, before[d2], before[d3], hi7 | 59, kTypeTable, kFrameA, 0x0FC0},
                        {slot(2), hi0 | 0x0C0, before[d2], before[d3], hi7 | 57, kTypeTable, kFrameB, 0x1F80},
                        {slot(40), hi0 | 0x0C0, before[d2], before[d3], hi7 | 19, kTypeTable, kFrameB, 0x3F80},
                        {slot(59), hi0 | 0x3A8, before[d2], before[d3], hi7 | 0, kTypeTable, kFrameA, 0xFFA0},
                    }));
    EXPECT_EQ(ram16(slot(1) + 4), 0x1000);
    EXPECT_EQ(ram16(slot(9) + 4), 0x3000);
    for (const fixture::Call& c : calls.calls()) EXPECT_EQ(c.ret, 0x019EBAu);
    EXPECT_EQ(m68k_regs.d[7], hi7 | 0xFFFF);
    EXPECT_EQ(m68k_regs.a[6], 0x1061DCu);
    expect_kept(before, {d0, d7, a0, a1, a6});
}

TEST_F(EffectTable, EffectsStandStillWhileTheGameFlagsHoldThem) {
    // Bit 2 alone decides: 0x04 and 0xFF have it and hold the effects, while 0xFB has all the
    // other bits and does not.
    for (uint8_t flags : {0x04, 0xFF, 0xFB, 0x00}) {
        SCOPED_TRACE(testing::Message() << "flags " << int(flags));
        seen.clear();
        set8(0x102408, flags);
        set16(slot(5), 0x8000);
        set16(slot(5) + 4, 0x1000);
        set16(slot(5) + 60, 0x0018);
        set16(game::ram_pan_step, 0x0040);
        ASSERT_TRUE(run_routine(&game::effect_table_update));
        const bool held = (flags & 4) != 0;
        EXPECT_EQ(seen.size(), held ? 0u : 1u);
        EXPECT_EQ(ram16(slot(5) + 4), held ? 0x1000 : 0x0FC0);
    }
}

}  // namespace
