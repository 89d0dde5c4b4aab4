// Movement scripts: the freeze, the layer-0 lock, steps held for their
// frames with the velocity worked out only when the script moved on,
// standing steps, speed bytes, every opcode through the opcode slots, loops
// back, and the registers and flags the step returns.
#include <vector>

#include "game/library/movement_scripts.routines.h"
#include "tests/game/library/library_fixture.h"

namespace {

using namespace library_test;
using fixture::BusAccess;

// A slot is 4 bytes wide and the low four bits of an opcode pick it, so 0x8C lands at 0x051DDE + 4
// * 12 = 0x051E0E.
constexpr uint32_t kOpcodeSlots = 0x051DDE;
const uint32_t kTask = game::task::record(7);
constexpr uint32_t kPart = game::ram_part_pool_a + 64;
constexpr uint32_t kScript = 0x070000;  // MoveScript in the program ROM (even)
constexpr uint32_t kBlocks = 0x080000;  // vector block of speed s at + 0x200 s

// Test vectors: the step of speed s in 64-step direction j.
uint16_t step_a(uint32_t s, uint32_t j) { return static_cast<uint16_t>(0x40 * s + j); }
// Negative and independent of the speed, so a mix-up of the two axes shows at once: step_a(2, 16)
// is 0x0090 while step_b(16) is -0x30, or 0xFFD0 as a word.
uint16_t step_b(uint32_t j) { return static_cast<uint16_t>(-static_cast<int32_t>(0x20 + j)); }

// Builds the ROM tables that turn a speed and a direction into a step, plus one task with one
// part. A test loads bytes with script() and calls run() once per frame; position, counter and
// script pointer carry over from call to call.
class MoveScripts : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fill_registers();
        // Branch slots 0-5 (ROM data; slots 9, 12 and 14 are handlers themselves).
        const uint32_t branch_to[] = {0x051E2C, 0x051E30, 0x051E38, 0x051E56, 0x051E74, 0x051E7C};
        for (uint32_t k = 0; k < 6; ++k) rom_bra(kOpcodeSlots + 4 * k, branch_to[k]);
        // An entry is the byte offset of a pair of longs in a vector block, and four neighbouring
        // entries share a pair: entry 0x40 holds 8 * 16 = 128, the pair of direction 16.
        for (uint32_t d = 0; d < 256; ++d)
            rom_word(game::rom_direction_offsets + 2 * d, static_cast<uint16_t>(8 * (d >> 2)));
        for (uint32_t o = 0; o < 8; ++o) rom_bra(game::rom_octant_slots + 8 * o, 0x051510);
        // Speed 0 gets no vector block; the layer-lock test, which uses it, expects no movement
        // from the script itself.
        for (uint32_t s = 1; s < 8; ++s) {
            rom_long(game::rom_speed_vectors + 4 * s, kBlocks + 0x200 * s);
            for (uint32_t j = 0; j < 64; ++j) {
                // The table holds the step times 16, so step_a(2, 16) = 0x90 is stored as 0x900
                // and the tests expect 0x90 back in D2 and in the task.
                rom_long(kBlocks + 0x200 * s + 8 * j, static_cast<uint32_t>(static_cast<int16_t>(step_a(s, j))) << 4);
                // Multiplied, not shifted, because the value is negative: step_b(16) = -48 becomes
                // -768, stored as 0xFFFFFD00.
                rom_long(kBlocks + 0x200 * s + 8 * j + 4, static_cast<uint32_t>(static_cast<int16_t>(step_b(j)) * 16));
            }
        }
        // As copy_pos_to_parts leaves it: counter 0, recompute set.
        poke32(kTask + game::task::script_ptr, kScript);
        poke16(kTask + game::task::script_timer, 0);
        // Makes the first run look the velocity up; with 0 here the step words cached in the task
        // are applied as they stand.
        poke8(kTask + game::task::script_recompute, 1);
        poke16(kPart + 2, 0x1000);
        poke16(kPart + 4, 0x2000);
        // This is the 2 in the step_a(2, ...) expectations; it holds until a script's speed byte
        // replaces it.
        poke8(kPart + 26, 2);
        m68k_regs.a[5] = kTask;
        m68k_regs.a[6] = kPart;
    }
    void script(const std::vector<uint8_t>& bytes) { rom_bytes(kScript, bytes); }
    // Loads A5 and A6 anew, so a test can call it in a loop whatever the registers held before.
    bool run() {
        m68k_regs.a[5] = kTask;
        m68k_regs.a[6] = kPart;
        return run_routine(&game::run_move_script);
    }
    // Reads of the speed table: one per velocity worked out.
    static int velocity_lookups(const fixture::BusRecorder& rec) {
        int n = 0;
        for (const BusAccess& a : rec.accesses())
            if (!a.write && a.address >= game::rom_speed_vectors && a.address < game::rom_speed_vectors + 0x400) n++;
        return n / 2;  // a long is two word reads
    }
    uint16_t pos_a() const { return ram16(kPart + 2); }
    uint16_t pos_b() const { return ram16(kPart + 4); }
    // Bit 6 is set while a standing step is in force and cleared when a moving step applies.
    bool standing() const { return (ram8(kTask + game::task::obj_flags) & 0x40) != 0; }
};

// Without the freeze this script would move the part in direction 16 and the layer lock would
// shift it by 0x40, so either one slipping through would show up as a write.
TEST_F(MoveScripts, FrozenDoesNothingButClearD2D3) {
    script({0x10, 0x03});
    poke16(game::ram_freeze, 1);
    poke8(kTask + game::task::create_flags, 0x01);  // the layer lock is not applied either
    poke16(game::ram_layer_steps, 0x0040);
    Regs before = snapshot();
    fixture::BusRecorder rec;
    ASSERT_TRUE(run());
    EXPECT_EQ(m68k_regs.d[2], 0u);
    EXPECT_EQ(m68k_regs.d[3], 0u);
    EXPECT_EQ(flags() & (N | Z | V | C), Z);
    EXPECT_TRUE(writes_outside_stack(rec).empty());
    expect_kept(before, {d2, d3});
}

// The counter climbs to the step's duration, and the call after that moves the pointer on by two
// bytes. Duration 0 leaves the counter at 0 and the pointer in place. The first call takes the
// position from 0x1000, 0x2000 to 0x1090, 0x1FD0.
TEST_F(MoveScripts, StepHeldForItsFramesWithVelocityReused) {
    // 0x10 0x03 then 0x20 0x00: direction 16 for 3 calls, then 32 for ever.
    script({0x10, 0x03, 0x20, 0x00});
    struct Call {
        uint8_t direction;
        int lookups;
        uint8_t counter;
        uint32_t ptr;
    } calls[] = {
        {16, 1, 1, kScript},     {16, 0, 2, kScript},     {16, 0, 3, kScript},
        {32, 1, 0, kScript + 2}, {32, 0, 0, kScript + 2}, {32, 0, 0, kScript + 2},
    };
    // Running sums, cut to 16 bits as the position words are, so an error in one call also shows
    // in the calls after it.
    uint16_t a = pos_a(), b = pos_b();
    for (const Call& c : calls) {
        // A new recorder per call, so the lookups counted belong to this call alone.
        fixture::BusRecorder rec;
        ASSERT_TRUE(run());
        a = static_cast<uint16_t>(a + step_a(2, c.direction));
        b = static_cast<uint16_t>(b + step_b(c.direction));
        EXPECT_EQ(pos_a(), a) << int(c.direction);
        EXPECT_EQ(pos_b(), b) << int(c.direction);
        EXPECT_EQ(m68k_regs.d[2] & 0xFFFF, step_a(2, c.direction));
        EXPECT_EQ(m68k_regs.d[3] & 0xFFFF, step_b(c.direction));
        EXPECT_EQ(ram8(kPart + 27), c.direction);
        EXPECT_EQ(velocity_lookups(rec), c.lookups) << int(c.direction);
        EXPECT_EQ(ram8(kTask + game::task::script_timer), c.counter);
        EXPECT_EQ(ram32(kTask + game::task::script_ptr), c.ptr);
        EXPECT_EQ(m68k_regs.a[0], c.ptr + 2) << "A0 behind the step's bytes";
        EXPECT_EQ(ram16(kTask + game::task::script_step_a), step_a(2, c.direction));
        EXPECT_EQ(ram16(kTask + game::task::script_step_b), step_b(c.direction));
    }
}

// The speed byte and the step behind it are handled in one call, so the first call already moves
// by step_a(6, 8) = 0x188. The third call reads on to direction 0x30 and keeps speed 6, giving
// 0x1B0.
TEST_F(MoveScripts, SpeedByteTakesNoFrame) {
    // 0xC4 0x06 then 0x08 0x02: speed 6, direction 8 for 2 calls from the first call.
    script({0xC4, 0x06, 0x08, 0x02, 0x30, 0x00});
    for (int call = 0; call < 3; ++call) {
        uint16_t a = pos_a();
        ASSERT_TRUE(run());
        uint8_t direction = call < 2 ? 8 : 0x30;
        EXPECT_EQ(ram8(kPart + 26), 6);
        EXPECT_EQ(ram8(kPart + 27), direction) << call;
        EXPECT_EQ(pos_a(), static_cast<uint16_t>(a + step_a(6, direction))) << call;
    }
}

// Direction byte 0x40 means stand, here for five calls. The sixth call applies the next step,
// direction 8 at speed 2, and moves the part to 0x1088.
TEST_F(MoveScripts, StandingStepHoldsStillThenReadsOn) {
    script({0x40, 0x05, 0x08, 0x00});
    // Bit 0 is set beforehand to show that setting and clearing bit 6 leaves the other flags
    // alone.
    poke8(kTask + game::task::obj_flags, 0x01);
    for (int call = 0; call < 5; ++call) {
        // Fills the registers again before each call, so that the cleared and kept halves of D2
        // and D3 can be told apart; A5 and A6 must be set again afterwards.
        fill_registers();
        m68k_regs.a[5] = kTask;
        m68k_regs.a[6] = kPart;
        Regs before = snapshot();
        ASSERT_TRUE(run());
        EXPECT_TRUE(standing()) << call;
        EXPECT_EQ(ram8(kPart + 27), 0x40);
        EXPECT_EQ(pos_a(), 0x1000);
        EXPECT_EQ(pos_b(), 0x2000);
        EXPECT_EQ(m68k_regs.d[2], 0u);
        EXPECT_EQ(m68k_regs.d[3], before.r[d3] & 0xFFFF0000u) << "high word of D3 kept";
        EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, 0x40u);
        EXPECT_EQ(flags() & (N | Z | V | C), Z);
        expect_kept(before, {d0, d1, d2, d3, a0});
    }
    ASSERT_TRUE(run());
    EXPECT_FALSE(standing());
    EXPECT_EQ(ram8(kTask + game::task::obj_flags), 0x01) << "only bit 6 cleared";
    EXPECT_EQ(ram8(kPart + 27), 8);
    EXPECT_EQ(pos_a(), static_cast<uint16_t>(0x1000 + step_a(2, 8)));
}

// The operand counts two-byte units back from the end of the jump. The jump ends at offset 6, so 3
// leads to 6 - 2 * 3 = 0, the first step, and 2 leads to offset 2, the second. The jump takes no
// frame: with steps of one frame, each call shows a new step.
TEST_F(MoveScripts, JumpBackLoopsOverTheStepsBehindIt) {
    struct Case {
        std::vector<uint8_t> bytes;
        std::vector<uint8_t> directions;
    } cases[] = {
        {{0x08, 0x01, 0x10, 0x01, 0x89, 0x03}, {8, 16, 8, 16, 8, 16}},    // both steps
        {{0x08, 0x01, 0x10, 0x01, 0x99, 0x03}, {8, 16, 8, 16, 8, 16}},    // bits 4-5 ignored
        {{0x08, 0x01, 0x10, 0x01, 0xB9, 0x02}, {8, 16, 16, 16, 16, 16}},  // the second step only
    };
    for (const Case& c : cases) {
        // Starts over, so the counter and script pointer of one case do not leak into the next.
        fresh_machine();
        script(c.bytes);
        for (size_t i = 0; i < c.directions.size(); ++i) {
            ASSERT_TRUE(run());
            EXPECT_EQ(ram8(kPart + 27), c.directions[i]) << "call " << i << " opcode " << int(c.bytes[4]);
        }
    }
}

// A packed operand gives the middle eight bits of each of its two words: 0x1234 and 0x5678 yield
// 0x23 and 0x67, stored as 0x2367 at the offset in the opcode's second byte. For 0x8E the operand
// 1 clears bit 5 of the part's first byte, while 0 and 2 set it; 0xAE acts the same.
TEST_F(MoveScripts, OpcodesSetFieldsAndReadOnInTheSameCall) {
    struct Case {
        const char* name;
        std::vector<uint8_t> ops;
        uint8_t part_byte0;  // before
        uint32_t address, width, value;
    } cases[] = {
        {"part byte +31", {0x8C, 0x5A}, 0x80, kPart + 31, 1, 0x5A},
        {"shootable cleared by 1", {0x8E, 0x01}, 0xA0, kPart + 0, 1, 0x80},
        {"shootable set by 0", {0x8E, 0x00}, 0x80, kPart + 0, 1, 0xA0},
        {"shootable set by 2", {0xAE, 0x02}, 0x80, kPart + 0, 1, 0xA0},
        {"task byte +34", {0x81, 0x77}, 0x80, kTask + 34, 1, 0x77},
        {"task byte +36", {0x84, 0x66}, 0x80, kTask + 36, 1, 0x66},
        {"packed word into the task", {0x82, 0x30, 0x12, 0x34, 0x56, 0x78}, 0x80, kTask + 0x30, 2, 0x2367},
        {"packed word into the part", {0x83, 0x1C, 0xAB, 0xCD, 0x0F, 0xF0}, 0x80, kPart + 0x1C, 2, 0xBCFF},
        {"continue does nothing", {0x80}, 0x80, kTask + 34, 1, 0x00},
        {"0x051E7C does nothing", {0x85}, 0x80, kTask + 34, 1, 0x00},
    };
    for (const Case& c : cases) {
        fresh_machine();
        std::vector<uint8_t> bytes = c.ops;
        if (bytes.size() % 2) bytes.push_back(0x80);  // keeps the step behind it even
        size_t step_at = bytes.size();
        bytes.push_back(0x0C);
        bytes.push_back(0x00);
        script(bytes);
        poke8(kPart + 0, c.part_byte0);
        // Cleared on purpose: the part reaches 0x108C only if the opcode sets the recompute flag
        // itself, since the step would otherwise use the cached words.
        poke8(kTask + game::task::script_recompute, 0);
        // Starts out as standing, so the moving step behind the opcode has a bit to clear.
        poke8(kTask + game::task::obj_flags, 0x40);
        ASSERT_TRUE(run()) << c.name;
        uint32_t got = c.width == 1 ? ram8(c.address) : ram16(c.address);
        EXPECT_EQ(got, c.value) << c.name;
        EXPECT_EQ(ram8(kPart + 27), 0x0C) << c.name << ": the step behind it applies now";
        EXPECT_EQ(ram32(kTask + game::task::script_ptr), kScript + step_at) << c.name;
        EXPECT_EQ(ram8(kTask + game::task::script_recompute), 0) << c.name << ": set by the opcode, used by the step";
        EXPECT_FALSE(standing()) << c.name;
        EXPECT_EQ(pos_a(), static_cast<uint16_t>(0x1000 + step_a(2, 0x0C))) << c.name;
    }
}

// A pixel is 64 position units, and the low six bits of the layer step are dropped before it is
// subtracted. 0x0045 becomes 0x0040 and gives 0x0FC0; 0xFFBF becomes 0xFF80, or -128, and gives
// 0x1080.
TEST_F(MoveScripts, LayerLockFollowsLayerZeroInWholePixels) {
    script({0x00, 0x00});
    poke8(kPart + 26, 0);  // speed 0: only the lock moves it
    struct Case {
        uint8_t create_flags;
        uint16_t layer_step;
        uint16_t pos_a;
    } cases[] = {{0x00, 0x0045, 0x1000}, {0x01, 0x0045, 0x0FC0}, {0x01, 0xFFBF, 0x1080}};
    for (const Case& c : cases) {
        // The position carries over between calls, so it is put back before each case.
        poke16(kPart + 2, 0x1000);
        poke8(kTask + game::task::create_flags, c.create_flags);
        poke16(game::ram_layer_steps, c.layer_step);
        ASSERT_TRUE(run());
        EXPECT_EQ(pos_a(), c.pos_a) << int(c.create_flags) << " " << c.layer_step;
    }
}

TEST_F(MoveScripts, CachedStepReadsTheWordPairAndReturnsFlagsOfD0) {
    script({0x05, 0x00});
    // With the recompute flag clear, the words at +58 and +60 are taken as the step although they
    // match no entry of the vector table: -16 and +48 on 0x1000 and 0x2000.
    poke8(kTask + game::task::script_recompute, 0);
    poke16(kTask + 58, 0xFFF0);
    poke16(kTask + 60, 0x0030);
    fill_registers();
    m68k_regs.a[5] = kTask;
    m68k_regs.a[6] = kPart;
    m68k_regs.d[0] = 0x1234FF00;  // D0.b becomes the duration 0: N from the word
    Regs before = snapshot();
    fixture::BusRecorder rec;
    ASSERT_TRUE(run());
    EXPECT_EQ(pos_a(), 0x0FF0);
    EXPECT_EQ(pos_b(), 0x2030);
    EXPECT_EQ(m68k_regs.d[2], 0xFFFFFFF0u) << "sign-extended";
    EXPECT_EQ(m68k_regs.d[3], 0x00000030u);
    EXPECT_EQ(m68k_regs.d[0], 0x1234FF00u);
    EXPECT_EQ(m68k_regs.d[1] & 0xFFFF, 0x0005u);
    EXPECT_EQ(m68k_regs.a[0], kScript + 2);
    EXPECT_EQ(flags() & (N | Z | V | C), N);
    // The window covers task bytes +58 to +63. A read of byte +63 appears as the word at +62,
    // which is why that address heads the expected list and also ends it.
    std::vector<uint32_t> cache_reads;
    for (const BusAccess& a : rec.accesses())
        if (!a.write && a.address >= kTask + 58 && a.address < kTask + 64) cache_reads.push_back(a.address);
    // The recompute bit (byte +63), then the pair and one word more.
    EXPECT_EQ(cache_reads, (std::vector<uint32_t>{kTask + 62, kTask + 58, kTask + 60, kTask + 62}));
    expect_kept(before, {d1, d2, d3, a0});
}

// Enters by ROM address instead of by function, so the address has to lead to the same routine.
// Slot 8, at 0x051DDE + 32, is pointed at the address of slot 12, so 0x88 acts as 0x8C does, and
// the step behind it applies in the same call.
TEST_F(MoveScripts, ReachedThroughItsDispatchEntry) {
    script({0x88, 0x42, 0x20, 0x00});
    rom_bra(kOpcodeSlots + 4 * 8, 0x051E0E);  // this ROM sends slot 8 to the byte +31 handler
    m68k_regs.a[5] = kTask;
    m68k_regs.a[6] = kPart;
    ASSERT_TRUE(run_at(0x051D36));
    EXPECT_EQ(ram8(kPart + 31), 0x42);
    EXPECT_EQ(ram8(kPart + 27), 0x20);
}

}  // namespace
