// The order and width of the kit's memory accesses, as the bus sees them:
// long read-modify-writes, predecrement writes and CLR.L write the low word
// first, CLR and Scc read before they write, (An)+ and -(An) step their
// register once, when the instruction reaches the operand (by 2 for a byte
// on A7), MOVEM both ways (with the word read past the last register), the
// return-address push of JSR, and the memory-to-memory forms.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/kit.h"
#include "tests/support/fixture.h"

namespace {

using fixture::BusAccess;
using fixture::BusRecorder;
using fixture::MachineTest;
using fixture::read_of;
using fixture::write_of;
using k68::A;
using k68::B;
using k68::D;
using k68::L;
using k68::W;

// A byte access is recorded as its even word address plus the half of the bus it uses: the high
// lane for an even byte, the low lane for an odd one. NOT of the byte 0x34 at 0x101001 is
// therefore a write of 0x00CB at 0x101000 on kLow.
constexpr uint16_t kHigh = kLaneHigh, kLow = kLaneLow;

// The set-up lambdas receive the fixture as a KitMemory&. A TEST_F body lives in a class derived
// from this one, and C++ does not let it use protected members through a reference to the base, so
// these names have to be public.
class KitMemory : public MachineTest {
public:
    // For the set-up steps of the case tables.
    using MachineTest::poke16;
    using MachineTest::poke32;
    using MachineTest::set_ccr;
};

// Does nothing but return, so the accesses recorded around a call to it are those of the push and
// of the matching pop.
void callee_that_returns() { k68::rts(); }

// Each row prepares memory and registers, runs its instructions under a recorder and compares the
// whole list of accesses, so an extra, missing or swapped access fails as surely as a wrong value.
TEST_F(KitMemory, EachInstructionMakesItsAccessesInOrder) {
    struct Case {
        const char* name;
        // Both steps are plain function pointers, so the lambdas can capture nothing: setup gets
        // the fixture as an argument, and run works from the registers and memory left for it.
        void (*setup)(KitMemory&);
        void (*run)();
        std::vector<BusAccess> accesses;
        uint32_t a0_after, a1_after, a7_after;  // 0 = not checked
    };
    // In the first row 0x00010002 - 6 is 0x0000FFFC, so the borrow changes the high word too. The
    // expected writes are FFFC at the higher address and then 0000 at the lower one.
    const Case cases[] = {
        {"subq.l #6 on memory: one long read, then the low word first",
         [](KitMemory& t) { t.poke32(0x101000, 0x00010002); },
         [] { k68::rmw<L>(0x101000, k68::sub<L>, 6); },
         {read_of(0x101000, 0x0001), read_of(0x101002, 0x0002), write_of(0x101002, 0xFFFC), write_of(0x101000, 0x0000)},
         0,
         0,
         0},
        {"addi.l #1 carrying into the high word",
         [](KitMemory& t) { t.poke32(0x101000, 0x1234FFFF); },
         [] { k68::rmw<L>(0x101000, k68::add<L>, 1); },
         {read_of(0x101000, 0x1234), read_of(0x101002, 0xFFFF), write_of(0x101002, 0x0000), write_of(0x101000, 0x1235)},
         0,
         0,
         0},
        {"neg.w on memory",
         [](KitMemory& t) { t.poke16(0x101000, 0x0001); },
         [] { k68::rmw<W>(0x101000, k68::neg<W>); },
         {read_of(0x101000, 0x0001), write_of(0x101000, 0xFFFF)},
         0,
         0,
         0},
        {"not.b on an odd byte",
         [](KitMemory& t) { t.poke16(0x101000, 0x1234); },
         [] { k68::rmw<B>(0x101001, k68::not_<B>); },
         {read_of(0x101000, 0x1234), write_of(0x101000, 0x00CB, kLow)},
         0,
         0,
         0},
        {"move.l to memory: high word first",
         [](KitMemory&) {},
         [] { k68::wr(0x101000, k68::move<L>(0xAABBCCDD)); },
         {write_of(0x101000, 0xAABB), write_of(0x101002, 0xCCDD)},
         0,
         0,
         0},
        {"move.l d0,-(a0): low word first",
         [](KitMemory&) { A[0] = 0x101010; },
         [] { k68::wr(k68::predec(A[0]), k68::move<L>(0x11223344)); },
         {write_of(0x10100E, 0x3344), write_of(0x10100C, 0x1122)},
         0x10100C,
         0,
         0},
        {"move.b to -(a0) steps by 1, to -(a7) by 2",
         [](KitMemory&) {
             // An odd start makes the single step land on the even address 0x101010, so the byte
             // goes out on the high lane.
             A[0] = 0x101011;
             // The stack pointer has to stay even, so a byte step moves A7 by 2, from 0x10E000 to
             // 0x10DFFE.
             A[7] = 0x10E000;
         },
         [] {
             k68::wr(k68::predec(A[0]), k68::move<B>(0x5A));
             k68::wr(k68::predec(A[7]), k68::move<B>(0xA5));
         },
         {write_of(0x101010, 0x5A00, kHigh), write_of(0x10DFFE, 0xA500, kHigh)},
         0x101010,
         0,
         0x10DFFE},
        {"move.b (a7)+ steps by 2",
         [](KitMemory& t) {
             A[7] = 0x10DFFE;
             t.poke16(0x10DFFE, 0x7700);
         },
         [] { k68::put(D[0], k68::move<B>(k68::rd<B>(k68::postinc(A[7])))); },
         {read_of(0x10DFFE, 0x7700)},
         0,
         0,
         0x10E000},
        {"pea: a long push, low word first",
         [](KitMemory&) { A[7] = 0x10E000; },
         [] { k68::pea(0x00012345); },
         {write_of(0x10DFFE, 0x2345), write_of(0x10DFFC, 0x0001)},
         0,
         0,
         0x10DFFC},
        {"clr.l reads the long, then writes the low word first",
         [](KitMemory& t) { t.poke32(0x101000, 0xFFFFFFFF); },
         [] { k68::clr<L>(0x101000); },
         {read_of(0x101000, 0xFFFF), read_of(0x101002, 0xFFFF), write_of(0x101002, 0x0000), write_of(0x101000, 0x0000)},
         0,
         0,
         0},
        {"clr.w reads, then writes",
         [](KitMemory& t) { t.poke16(0x101000, 0x8001); },
         [] { k68::clr<W>(0x101000); },
         {read_of(0x101000, 0x8001), write_of(0x101000, 0x0000)},
         0,
         0,
         0},
        {"clr.b on an odd byte",
         [](KitMemory& t) { t.poke16(0x101000, 0x1234); },
         [] { k68::clr<B>(0x101001); },
         {read_of(0x101000, 0x1234), write_of(0x101000, 0x0000, kLow)},
         0,
         0,
         0},
        {"seq on memory reads, then writes",
         [](KitMemory& t) {
             t.poke16(0x101000, 0x1234);
             // 0x04 is Z, which makes the EQ condition true, so SEQ stores 0xFF. The byte is read
             // first although its value plays no part in the result.
             t.set_ccr(0x04);
         },
         [] { k68::scc(0x101000, k68::cc_eq()); },
         {read_of(0x101000, 0x1234), write_of(0x101000, 0xFF00, kHigh)},
         0,
         0,
         0},
        {"tas reads, then writes bit 7",
         [](KitMemory& t) { t.poke16(0x101000, 0x0001); },
         [] { k68::tas(0x101000); },
         {read_of(0x101000, 0x0001), write_of(0x101000, 0x8000, kHigh)},
         0,
         0,
         0},
        {"cmpm.w (a0)+,(a1)+: source first",
         [](KitMemory& t) {
             // A0 is the source and must be read before A1. The values 1 and 2 differ so that a
             // swapped order would show in the recorded data as well as in the addresses.
             A[0] = 0x101000;
             A[1] = 0x101100;
             t.poke16(0x101000, 1);
             t.poke16(0x101100, 2);
         },
         [] { k68::cmpm<W>(A[0], A[1]); },
         {read_of(0x101000, 0x0001), read_of(0x101100, 0x0002)},
         0x101002,
         0x101102,
         0},
        {"addx.l -(a1),-(a0): source, destination, then the low word first",
         [](KitMemory& t) {
             // Predecrement steps before the access, so both registers start one long past their
             // operands at 0x101004 and 0x101104.
             A[0] = 0x101008;
             A[1] = 0x101108;
             t.poke32(0x101004, 0x0000FFFF);
             t.poke32(0x101104, 0x00000001);
             // X is set going in, so the sum is 0x0000FFFF + 1 + 1 = 0x00010001. The carry reaches
             // the high word, which is written last.
             t.set_ccr(0x10);
         },
         [] { k68::addx_mem<L>(A[1], A[0]); },
         {read_of(0x101104, 0x0000), read_of(0x101106, 0x0001), read_of(0x101004, 0x0000), read_of(0x101006, 0xFFFF),
          write_of(0x101006, 0x0001), write_of(0x101004, 0x0001)},
         0x101004,
         0x101104,
         0},
        {"abcd -(a1),-(a0) twice carries through X",
         [](KitMemory& t) {
             // The registers start just past the two-byte numbers 0199 and 0001, because decimal
             // addition works from the lowest byte, at the highest address, downwards.
             A[0] = 0x101002;
             A[1] = 0x101102;
             t.poke16(0x101000, 0x0199);
             t.poke16(0x101100, 0x0001);
             // Z set and X clear is the usual start of a multi-byte decimal sum: no carry comes
             // in, and Z can then only be cleared along the way.
             t.set_ccr(0x04);
         },
         [] {
             k68::abcd_mem(A[1], A[0]);
             // The second call takes the carry from the first through X: 99 + 01 gives 00 with a
             // carry, then 01 + 00 + 1 gives 02. Its read shows 0x0100 because the low byte has
             // already been written.
             k68::abcd_mem(A[1], A[0]);
         },
         {read_of(0x101100, 0x0001), read_of(0x101000, 0x0199), write_of(0x101000, 0x0000, kLow),
          read_of(0x101100, 0x0001), read_of(0x101000, 0x0100), write_of(0x101000, 0x0200, kHigh)},
         0x101000,
         0x101100,
         0},

        // Read-modify-writes through (An)+ and -(An): one step of the
        // register, the read and the write at the same address.
        {"addq.w #1,(a0)+",
         [](KitMemory& t) {
             // The register must move by 2 once, not once for the read and again for the write; a
             // second step would put the write at 0x101002.
             A[0] = 0x101000;
             t.poke16(0x101000, 0x7FFF);
         },
         [] { k68::rmw<W>(k68::postinc(A[0]), k68::add<W>, 1); },
         {read_of(0x101000, 0x7FFF), write_of(0x101000, 0x8000)},
         0x101002,
         0,
         0},
        {"addq.l #1,(a0)+: the long read high word first, written low word first",
         [](KitMemory& t) {
             A[0] = 0x101000;
             t.poke32(0x101000, 0x0001FFFF);
         },
         [] { k68::rmw<L>(k68::postinc(A[0]), k68::add<L>, 1); },
         {read_of(0x101000, 0x0001), read_of(0x101002, 0xFFFF), write_of(0x101002, 0x0000), write_of(0x101000, 0x0002)},
         0x101004,
         0,
         0},
        {"subi.l #$10000,-(a1): stepped first, then the same order",
         [](KitMemory& t) {
             // 0x00020003 - 0x10000 leaves the low word at 0003, yet it is still written, and
             // before the high word: a long operation stores both halves whether they changed or
             // not.
             A[1] = 0x101108;
             t.poke32(0x101104, 0x00020003);
         },
         [] { k68::rmw<L>(k68::predec(A[1]), k68::sub<L>, 0x10000); },
         {read_of(0x101104, 0x0002), read_of(0x101106, 0x0003), write_of(0x101106, 0x0003), write_of(0x101104, 0x0001)},
         0,
         0x101104,
         0},
        {"not.l -(a0)",
         [](KitMemory& t) {
             A[0] = 0x101004;
             t.poke32(0x101000, 0x0000FFFF);
         },
         [] { k68::rmw<L>(k68::predec(A[0]), k68::not_<L>); },
         {read_of(0x101000, 0x0000), read_of(0x101002, 0xFFFF), write_of(0x101002, 0x0000), write_of(0x101000, 0xFFFF)},
         0x101000,
         0,
         0},
        {"eori.b #$0F,-(a0) steps by 1 to an odd byte",
         [](KitMemory& t) {
             // The step of 1 goes to the odd address 0x101001, so the operand is 0x34 and not
             // 0x12. 0x34 ^ 0x0F is 0x3B, stored on the low lane with the even byte untouched.
             A[0] = 0x101002;
             t.poke16(0x101000, 0x1234);
         },
         [] { k68::rmw<B>(k68::predec(A[0]), k68::eor<B>, 0x0F); },
         {read_of(0x101000, 0x1234), write_of(0x101000, 0x003B, kLow)},
         0x101001,
         0,
         0},
        {"neg.b (a7)+ steps by 2",
         [](KitMemory& t) {
             // The byte 0x01 sits at an even address and becomes 0xFF on the high lane, while A7
             // moves by 2 and so stays even.
             A[7] = 0x10DFFE;
             t.poke16(0x10DFFE, 0x0100);
         },
         [] { k68::rmw<B>(k68::postinc(A[7]), k68::neg<B>); },
         {read_of(0x10DFFE, 0x0100), write_of(0x10DFFE, 0xFF00, kHigh)},
         0,
         0,
         0x10E000},

        // CLR through (An)+ and -(An): read, then write, one step.
        {"clr.l (a0)+",
         [](KitMemory& t) {
             // The old value is non-zero so that the reads can be told apart from the writes of
             // zero. CLR discards what it reads, but the read is still a bus access.
             A[0] = 0x101000;
             t.poke32(0x101000, 0x12345678);
         },
         [] { k68::clr<L>(k68::postinc(A[0])); },
         {read_of(0x101000, 0x1234), read_of(0x101002, 0x5678), write_of(0x101002, 0x0000), write_of(0x101000, 0x0000)},
         0x101004,
         0,
         0},
        {"clr.l -(a1)",
         [](KitMemory& t) {
             A[1] = 0x101104;
             t.poke32(0x101100, 0x12345678);
         },
         [] { k68::clr<L>(k68::predec(A[1])); },
         {read_of(0x101100, 0x1234), read_of(0x101102, 0x5678), write_of(0x101102, 0x0000), write_of(0x101100, 0x0000)},
         0,
         0x101100,
         0},
        {"clr.w -(a0)",
         [](KitMemory& t) {
             A[0] = 0x101002;
             t.poke16(0x101000, 0xFFFF);
         },
         [] { k68::clr<W>(k68::predec(A[0])); },
         {read_of(0x101000, 0xFFFF), write_of(0x101000, 0x0000)},
         0x101000,
         0,
         0},
        {"clr.b (a0)+ steps by 1",
         [](KitMemory& t) {
             // Starting on the odd byte puts the write on the low lane, and the step of 1 ends on
             // the next even address.
             A[0] = 0x101001;
             t.poke16(0x101000, 0x1234);
         },
         [] { k68::clr<B>(k68::postinc(A[0])); },
         {read_of(0x101000, 0x1234), write_of(0x101000, 0x0000, kLow)},
         0x101002,
         0,
         0},
        {"clr.b -(a7) steps by 2",
         [](KitMemory& t) {
             A[7] = 0x10E000;
             t.poke16(0x10DFFE, 0x1234);
         },
         [] { k68::clr<B>(k68::predec(A[7])); },
         {read_of(0x10DFFE, 0x1234), write_of(0x10DFFE, 0x0000, kHigh)},
         0,
         0,
         0x10DFFE},

        // MOVE.L to (An)+ is a plain long write, high word first.
        {"move.l d0,(a0)+: high word first",
         [](KitMemory&) { A[0] = 0x101000; },
         [] { k68::wr(k68::postinc(A[0]), k68::move<L>(0x11223344)); },
         {write_of(0x101000, 0x1122), write_of(0x101002, 0x3344)},
         0x101004,
         0,
         0},
        {"move.w (a0)+,(a1)+: read and step a0, then write and step a1",
         [](KitMemory& t) {
             A[0] = 0x101000;
             A[1] = 0x101100;
             t.poke16(0x101000, 0xBEEF);
         },
         [] { k68::wr(k68::postinc(A[1]), k68::move<W>(k68::rd<W>(k68::postinc(A[0])))); },
         {read_of(0x101000, 0xBEEF), write_of(0x101100, 0xBEEF)},
         0x101002,
         0x101102,
         0},
        {"move.w (a0)+,(a0)+: the destination is past the stepped source",
         [](KitMemory& t) {
             // Both operands use A0, and C++ does not fix which argument of wr is evaluated first.
             // The expected order therefore needs the step to happen when the operand is accessed,
             // not when postinc is called: read at 0x101000, write at 0x101002, and A0 ends at
             // 0x101004.
             A[0] = 0x101000;
             t.poke16(0x101000, 0x1234);
         },
         [] { k68::wr(k68::postinc(A[0]), k68::move<W>(k68::rd<W>(k68::postinc(A[0])))); },
         {read_of(0x101000, 0x1234), write_of(0x101002, 0x1234)},
         0x101004,
         0,
         0},
        {"move.l -(a0),-(a0)",
         [](KitMemory& t) {
             // Two predecrements of 4 on one register: the source is read at 0x101004, high word
             // first, then the destination at 0x101000 is written low word first.
             A[0] = 0x101008;
             t.poke32(0x101004, 0xCAFEF00D);
         },
         [] { k68::wr(k68::predec(A[0]), k68::move<L>(k68::rd<L>(k68::predec(A[0])))); },
         {read_of(0x101004, 0xCAFE), read_of(0x101006, 0xF00D), write_of(0x101002, 0xF00D), write_of(0x101000, 0xCAFE)},
         0x101000,
         0,
         0},

        // The other byte forms on A7.
        {"move.b d0,-(a7) as push, then (a7)+ as pop",
         [](KitMemory& t) {
             A[7] = 0x10E000;
             // The 0x11 in the low byte shows that a byte push leaves the other half of its stack
             // word alone, since the pop then sees 0x5A11 on the bus.
             t.poke16(0x10DFFE, 0x0011);
         },
         [] {
             k68::push(k68::move<B>(0x5A));
             k68::put(D[1], k68::move<B>(k68::pop<B>()));
         },
         {write_of(0x10DFFE, 0x5A00, kHigh), read_of(0x10DFFE, 0x5A11)},
         0,
         0,
         0x10E000},
        {"sne -(a7) steps by 2",
         [](KitMemory& t) {
             A[7] = 0x10E000;
             t.poke16(0x10DFFE, 0x1234);
             // With the flags zero, Z is clear and NE holds, so the stored byte is 0xFF.
             t.set_ccr(0x00);
         },
         [] { k68::scc(k68::predec(A[7]), k68::cc_ne()); },
         {read_of(0x10DFFE, 0x1234), write_of(0x10DFFE, 0xFF00, kHigh)},
         0,
         0,
         0x10DFFE},
        {"tas (a7)+ steps by 2, tas (a0)+ by 1",
         [](KitMemory& t) {
             // The two operands lie on different lanes: A7 points at an even byte and A0 at an odd
             // one. Both hold 0x01 and become 0x81, since TAS sets bit 7 and keeps the rest.
             A[7] = 0x10DFFE;
             A[0] = 0x101001;
             t.poke16(0x10DFFE, 0x0100);
             t.poke16(0x101000, 0x0001);
         },
         [] {
             k68::tas(k68::postinc(A[7]));
             k68::tas(k68::postinc(A[0]));
         },
         {read_of(0x10DFFE, 0x0100), write_of(0x10DFFE, 0x8100, kHigh), read_of(0x101000, 0x0001),
          write_of(0x101000, 0x0081, kLow)},
         0x101002,
         0,
         0x10E000},
    };
    // The rows share one fixture, so registers, flags and memory carry over from row to row. A new
    // row has to set up whatever its outcome depends on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup(*this);
        std::vector<BusAccess> seen;
        {
            // The recorder starts after the set-up and ends before the checks, so that the list
            // covers the instructions of this row alone. It is copied out because the recorder is
            // gone when the block closes.
            BusRecorder rec;
            c.run();
            seen = rec.accesses();
        }
        EXPECT_EQ(seen, c.accesses);
        if (c.a0_after) {
            EXPECT_EQ(A[0], c.a0_after);
        }
        if (c.a1_after) {
            EXPECT_EQ(A[1], c.a1_after);
        }
        if (c.a7_after) {
            EXPECT_EQ(A[7], c.a7_after);
        }
    }
}

// The bus test above checks accesses and registers; here the chained forms are judged by the
// number left in memory and by the final flags.
TEST_F(KitMemory, ResultsOfTheMemoryToMemoryForms) {
    // Two-byte BCD add the way the score adders chain it: 0199 + 0001 = 0200.
    A[0] = 0x101002;
    A[1] = 0x101102;
    poke16(0x101000, 0x0199);
    poke16(0x101100, 0x0001);
    set_ccr(0x04);
    k68::abcd_mem(A[1], A[0]);
    k68::abcd_mem(A[1], A[0]);
    EXPECT_EQ(ram16(0x101000), 0x0200);
    EXPECT_EQ(ccr(), 0x00) << "no carry out, Z cleared by the non-zero bytes";

    // 64-bit subtraction with SUBX.L: 0x00000001_00000000 - 1.
    A[0] = 0x101010;
    // The 64-bit numbers have their high long at the lower address, so the pointers start past the
    // low long and move down through it to the high one.
    A[1] = 0x101110;
    poke32(0x101008, 0x00000001);
    poke32(0x10100C, 0x00000000);
    poke32(0x101108, 0x00000000);
    poke32(0x10110C, 0x00000001);
    set_ccr(0x04);
    k68::subx_mem<L>(A[1], A[0]);
    // The low longs give 0 - 1 = 0xFFFFFFFF with a borrow in X, and this call makes 1 - 0 - 1 = 0.
    // That zero does not set Z again, so the flags describe the whole 64-bit result.
    k68::subx_mem<L>(A[1], A[0]);
    EXPECT_EQ(ram32(0x101008), 0x00000000u);
    EXPECT_EQ(ram32(0x10100C), 0xFFFFFFFFu);
    EXPECT_EQ(ccr(), 0x00) << "Z stays clear once a non-zero long was seen";

    // CMPM.B on A7 steps it by 2.
    A[7] = 0x10E000;
    // Both registers point at an even byte holding 0x42, so the comparison gives Z and the two
    // differ just in their step: 2 for A7, 1 for A2.
    A[2] = 0x101200;
    poke16(0x10E000, 0x4200);
    poke16(0x101200, 0x4200);
    k68::cmpm<B>(A[7], A[2]);
    EXPECT_EQ(A[7], 0x10E002u);
    EXPECT_EQ(A[2], 0x101201u);
    EXPECT_EQ(ccr() & 0x04, 0x04);
}

TEST_F(KitMemory, MovemStoresFromTheHighestRegisterAndLoadsOneWordMore) {
    // The low word carries the register number and the high word tells data from address
    // registers, so a recorded value shows which register it came from.
    for (int i = 0; i < 8; ++i) m68k_regs.d[i] = 0xD0D00000u + static_cast<uint32_t>(i);
    for (int i = 0; i < 7; ++i) A[i] = 0xA0A00000u + static_cast<uint32_t>(i);
    A[7] = 0x10E000;
    std::vector<BusAccess> stores, loads;
    {
        BusRecorder rec;
        // Fifteen registers of two words make 30 writes and take 60 (0x3C) bytes, so A7 goes from
        // 0x10E000 down to 0x10DFC4.
        k68::movem_to_predec<L>(k68::kAllButA7, A[7]);
        stores = rec.accesses();
    }
    // This has to stop the test on failure, because front(), back() and index 1 are used next and
    // an empty list would make them invalid.
    ASSERT_EQ(stores.size(), 30u);
    EXPECT_EQ(stores.front(), write_of(0x10DFFE, 0x0006)) << "low word of A6 first";
    EXPECT_EQ(stores[1], write_of(0x10DFFC, 0xA0A0));
    EXPECT_EQ(stores.back(), write_of(0x10DFC4, 0xD0D0)) << "high word of D0 last";
    EXPECT_EQ(A[7], 0x10DFC4u);
    EXPECT_EQ(ram32(0x10DFC4), 0xD0D00000u);
    EXPECT_EQ(ram32(0x10DFFC), 0xA0A00006u);

    // Cleared so that the final comparison can pass only if the load really brings the values
    // back.
    for (int i = 0; i < 8; ++i) m68k_regs.d[i] = 0;
    for (int i = 0; i < 7; ++i) A[i] = 0;
    {
        BusRecorder rec;
        k68::movem_from_postinc<L>(k68::kAllButA7, A[7]);
        loads = rec.accesses();
    }
    ASSERT_EQ(loads.size(), 31u) << "15 longs and one more word";
    EXPECT_EQ(loads.front(), read_of(0x10DFC4, 0xD0D0));
    // Only the address and direction of the extra word are checked, as its value goes into no
    // register. It lies just past the saved block, and A7 must not be moved by it.
    EXPECT_EQ(loads.back().address, 0x10E000u);
    EXPECT_FALSE(loads.back().write);
    EXPECT_EQ(A[7], 0x10E000u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(D[i], 0xD0D00000u + static_cast<uint32_t>(i));
    for (int i = 0; i < 7; ++i) EXPECT_EQ(A[i], 0xA0A00000u + static_cast<uint32_t>(i));
}

TEST_F(KitMemory, MovemToAndFromAnAddressInOrder) {
    m68k_regs.d[1] = 0x11111111;
    m68k_regs.d[2] = 0x0000ABCD;
    A[3] = 0x33333333;
    std::vector<BusAccess> seen;
    {
        BusRecorder rec;
        // Bits 0 to 7 of the mask are D0 to D7 and bits 8 to 15 are A0 to A7, so 0x0806, with bits
        // 1, 2 and 11 set, means D1, D2 and A3.
        k68::movem_to_mem<L>(0x0806, 0x101000);  // D1, D2, A3
        seen = rec.accesses();
    }
    EXPECT_EQ(seen, (std::vector<BusAccess>{write_of(0x101000, 0x1111), write_of(0x101002, 0x1111),
                                            write_of(0x101004, 0x0000), write_of(0x101006, 0xABCD),
                                            write_of(0x101008, 0x3333), write_of(0x10100A, 0x3333)}))
        << "from D1 up at increasing addresses, high words first";

    // MOVEM.W sign-extends every register, data registers too, and reads one
    // more word; the (An)+ form leaves An past the last register.
    poke16(0x101100, 0x8001);
    poke16(0x101102, 0x7FFF);
    A[4] = 0x101100;
    // The old upper word 0x1234 must disappear: 0x8001 is sign-extended to 0xFFFF8001 over the
    // full register, unlike a MOVE.W to a data register, which keeps the upper half.
    m68k_regs.d[5] = 0x12345678;
    {
        BusRecorder rec;
        k68::movem_from_postinc<W>(0x0820, A[4]);  // D5, A3
        seen = rec.accesses();
    }
    EXPECT_EQ(D[5], 0xFFFF8001u);
    EXPECT_EQ(A[3], 0x00007FFFu);
    EXPECT_EQ(A[4], 0x101104u);
    // Two words for two registers and one more read at 0x101104, the address where A4 is left.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].address, 0x101104u);

    // MOVEM.W regs,-(An) stores the low words, highest register first.
    A[6] = 0x101210;
    {
        BusRecorder rec;
        // The mask keeps the same bit order as for the load, although the processor's own encoding
        // reverses it for predecrement. A3 goes first to 0x10120E and D5 below it, so the block
        // can be loaded back with the same mask.
        k68::movem_to_predec<W>(0x0820, A[6]);
        seen = rec.accesses();
    }
    EXPECT_EQ(seen, (std::vector<BusAccess>{write_of(0x10120E, 0x7FFF), write_of(0x10120C, 0x8001)}));
    EXPECT_EQ(A[6], 0x10120Cu);
}

// The push differs from PEA, which is expected to write its low word first. Here 0x0001 goes to
// 0x10DFFC before 0x2346 goes to 0x10DFFE, and the return reads them in the same order.
TEST_F(KitMemory, JsrPushesTheReturnAddressHighWordFirst) {
    A[7] = 0x10E000;
    std::vector<BusAccess> seen;
    bool back;
    {
        BusRecorder rec;
        // The first argument is the return address that gets pushed. The call is expected to give
        // true once the callee has returned to it, with A7 back where it began and pc holding that
        // address.
        back = k68::call(0x012346, &callee_that_returns);
        seen = rec.accesses();
    }
    EXPECT_TRUE(back);
    EXPECT_EQ(seen, (std::vector<BusAccess>{write_of(0x10DFFC, 0x0001), write_of(0x10DFFE, 0x2346),
                                            read_of(0x10DFFC, 0x0001), read_of(0x10DFFE, 0x2346)}));
    EXPECT_EQ(A[7], 0x10E000u);
    EXPECT_EQ(m68k_regs.pc, 0x012346u);
}

}  // namespace
