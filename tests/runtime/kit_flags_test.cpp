// The kit's condition codes in the cases the MC68000 leaves undefined and
// the program fixes (division by zero and overflow, ABCD on any byte, shift
// counts and bit numbers out of range), and the condition tests of
// Bcc/DBcc/Scc. The defined cases are compared with another 68000 by the
// differential test.
#include <gtest/gtest.h>

#include "game/routine.h"
#include "tests/support/fixture.h"

namespace {

using fixture::MachineTest;
using k68::B;
using k68::D;
using k68::L;
using k68::W;

// Masks for the condition code register, with X in bit 4 down to C in bit 0, so an expected value
// such as kX | kZ is 0x14.
constexpr uint8_t kX = 0x10, kN = 0x08, kZ = 0x04, kV = 0x02, kC = 0x01;

constexpr uint32_t kDivHandler = 0x000900;
// The handler is a plain function with no access to the fixture, so what it sees goes into these
// globals for the test body to read.
int div_exceptions = 0;
uint8_t ccr_in_handler = 0;
uint32_t resume_in_frame = 0;

// Plays the program's zero-divide routine. It copies the flags and the stacked return address
// first, because RTE takes the frame off the stack and reloads the status register from it.
void division_handler() {
    ++div_exceptions;
    ccr_in_handler = static_cast<uint8_t>(k68::detail::ccr());
    // An MC68000 exception frame is the status word at A7 followed by the program counter, so the
    // long at A7 + 2 is the address execution goes back to.
    resume_in_frame = m68k_read32(k68::A[7] + 2);
    RTE(kDivHandler);
}

class KitFlags : public MachineTest {
protected:
    // The globals outlive a fixture object, so values left by an earlier test are cleared here.
    void SetUp() override {
        MachineTest::SetUp();
        div_exceptions = 0;
        ccr_in_handler = 0;
        // Vector 5 is the processor's zero-divide exception, so it has to hold the same address
        // that stand_in ties to division_handler.
        rom_vector(5, kDivHandler);
        stand_in(kDivHandler, &division_handler);
    }
};

// On a zero divisor DIVU takes N from bit 31 of the dividend and Z from its upper word being zero,
// while DIVS gives Z set and N clear even for a negative dividend. Overflow gives N and V. In both
// situations the register keeps the dividend, and X survives throughout.
TEST_F(KitFlags, DivisionByZeroAndOverflowFollowTheFixedRules) {
    struct Case {
        const char* name;
        bool is_signed;
        uint32_t dividend, divisor;
        uint32_t result;  // the register afterwards
        uint8_t ccr;      // from X N Z V C = 1 1 1 1 1 beforehand
        bool raises;
    };
    // A completed division leaves the quotient in the low word and the remainder in the high word.
    // For 7 by -2 that is quotient -3 (0xFFFD) and remainder 1, hence 0x0001FFFD; for -7 by 2 it
    // is -3 and remainder -1, hence 0xFFFFFFFD.
    const Case cases[] = {
        {"divu by 0, upper word non-zero", false, 0x00012345, 0x0000, 0x00012345, kX, true},
        {"divu by 0, upper word zero", false, 0x0000FFFF, 0x0000, 0x0000FFFF, kX | kZ, true},
        {"divu by 0, bit 31 set", false, 0x80000000, 0x0000, 0x80000000, kX | kN, true},
        {"divu by 0 looks at the low word only", false, 0x00001234, 0xFFFF0000, 0x00001234, kX | kZ, true},
        {"divs by 0", true, 0x00012345, 0x0000, 0x00012345, kX | kZ, true},
        {"divs by 0, negative dividend", true, 0xFFFFFFFF, 0x0000, 0xFFFFFFFF, kX | kZ, true},
        {"divu overflow", false, 0x00010000, 0x0001, 0x00010000, kX | kN | kV, false},
        {"divu overflow, largest", false, 0xFFFFFFFF, 0xFFFF, 0xFFFFFFFF, kX | kN | kV, false},
        {"divs overflow", true, 0x00010000, 0x0001, 0x00010000, kX | kN | kV, false},
        {"divs overflow, +32768", true, 0x00008000, 0x0001, 0x00008000, kX | kN | kV, false},
        {"divs overflow, 0x80000000 by -1", true, 0x80000000, 0xFFFF, 0x80000000, kX | kN | kV, false},
        {"divs -32768 fits", true, 0xFFFF8000, 0x0001, 0x00008000, kX | kN, false},
        {"divu 0xFFFF fits", false, 0x0000FFFF, 0x0001, 0x0000FFFF, kX | kN, false},
        {"divs -7 by 2: remainder takes the dividend's sign", true, 0xFFFFFFF9, 0x0002, 0xFFFFFFFD, kX | kN, false},
        {"divs 7 by -2", true, 0x00000007, 0xFFFE, 0x0001FFFD, kX | kN, false},
        {"divu quotient 0", false, 0x00000003, 0x0007, 0x00030000, kX | kZ, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Zeroed for each row, so that the count afterwards is exactly 0 or 1 for this one
        // division.
        div_exceptions = 0;
        // With all five flags set beforehand, a flag the division ought to clear but leaves alone
        // shows up in the comparison.
        set_ccr(0x1F);
        m68k_regs.d[3] = c.dividend;
        // The last argument is the address that the frame must hold when the divisor is zero. The
        // call is expected to give true in those rows as well, since the handler ends with RTE and
        // the routine can carry on.
        bool go_on = c.is_signed ? k68::divs(D[3], c.divisor, 0x001234, 0x001236)
                                 : k68::divu(D[3], c.divisor, 0x001234, 0x001236);
        EXPECT_TRUE(go_on);
        EXPECT_EQ(m68k_regs.d[3], c.result);
        EXPECT_EQ(ccr(), c.ccr);
        EXPECT_EQ(div_exceptions, c.raises ? 1 : 0);
        if (c.raises) {
            EXPECT_EQ(ccr_in_handler, c.ccr) << "the flags are set before the exception";
            EXPECT_EQ(resume_in_frame, 0x001236u) << "resumes at the next instruction";
        }
    }
}

// The rule is a binary sum, plus 6 if the low digit passes 9, plus 0x60 if the high digit does. V
// is set when these corrections turn bit 7 from 0 to 1, and a zero result leaves Z as it was.
TEST_F(KitFlags, AbcdFollowsTheFixedRuleForEveryByte) {
    struct Case {
        uint32_t src, dst;
        uint8_t ccr_in;  // X and Z matter
        uint32_t result;
        uint8_t ccr;
    };
    // First row: 0x38 + 0x45 + X is 0x7E, and the low digit E adds 6 to give 0x84, so bit 7 rises
    // and both N and V are set. For 0xFF + 0xFF + X the sum 0x1FF becomes 0x205 and then 0x265,
    // which leaves 0x65 with a carry.
    const Case cases[] = {
        {0x38, 0x45, kX | kZ, 0x84, kN | kV},  // low-digit correction sets bit 7
        {0x01, 0x99, kZ, 0x00, kX | kZ | kC},  // decimal carry, Z kept set
        {0x01, 0x99, 0, 0x00, kX | kC},        // ... and kept clear
        {0x00, 0x00, kZ, 0x00, kZ},
        {0x00, 0x00, kX | kN | kV | kC, 0x01, 0},  // X is added in
        {0x50, 0x50, 0, 0x00, kX | kC},            // high-digit correction only
        {0x99, 0x99, kX, 0x99, kX | kN | kV | kC},
        {0x12, 0x34, kX, 0x47, 0},
        {0x00, 0x0A, 0, 0x10, 0},  // a digit above 9 is corrected too
        {0x00, 0x7F, 0, 0x85, kN | kV},
        {0xFF, 0xFF, kX, 0x65, kX | kC},  // carry out of bit 9
        {0x00, 0x9A, kZ, 0x00, kX | kZ | kC},
        {0x80, 0x80, 0, 0x60, kX | kC},  // binary carry out of bit 8
        {0xA0, 0x00, 0, 0x00, kX | kC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "dst " << c.dst << " src " << c.src << " ccr " << +c.ccr_in);
        set_ccr(c.ccr_in);
        // The bits above the low byte are filled with junk to show that they affect neither the
        // sum nor the flags, and that the result holds one byte.
        uint32_t r = k68::abcd(0xABCDEF00u | c.src, 0x12345600u | c.dst).value();
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(ccr(), c.ccr);
    }
}

// SBCD computes dst - src - X in decimal, so 00 - 09 - 1 gives 90 with a borrow. Z can be cleared
// by a non-zero result but is not set by a zero one, which lets a chain of bytes report zero for
// the whole number: 42 - 42 with Z clear beforehand leaves it clear.
TEST_F(KitFlags, SubtractDecimalKeepsZeroAndPassesTheBorrow) {
    struct Case {
        bool negate;  // NBCD (0 - dst - X) instead of SBCD
        uint32_t src, dst;
        uint8_t ccr_in;
        uint32_t result;
        uint8_t xzc;  // only X, Z and C are defined
    };
    const Case cases[] = {
        {false, 0x01, 0x00, kZ, 0x99, kX | kC},
        {false, 0x01, 0x10, kZ, 0x09, 0},
        {false, 0x00, 0x00, kX | kZ, 0x99, kX | kC},
        {false, 0x42, 0x42, kZ, 0x00, kZ},
        {false, 0x42, 0x42, 0, 0x00, 0},
        {false, 0x09, 0x00, kX, 0x90, kX | kC},
        {true, 0, 0x00, kZ, 0x00, kZ},
        {true, 0, 0x00, kX | kZ, 0x99, kX | kC},
        {true, 0, 0x01, kZ, 0x99, kX | kC},
        {true, 0, 0x50, 0, 0x50, kX | kC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << (c.negate ? "nbcd " : "sbcd ") << c.dst << " - " << c.src);
        set_ccr(c.ccr_in);
        uint32_t r = (c.negate ? k68::nbcd(c.dst) : k68::sbcd(c.src, c.dst)).value();
        EXPECT_EQ(r, c.result);
        // N and V are masked out because the processor leaves them undefined here.
        EXPECT_EQ(ccr() & (kX | kZ | kC), c.xzc);
    }
}

// A shift of any size as (count, value) -> the result's value.
using Shift = uint32_t (*)(uint32_t count, uint32_t value);
// The kit's shifts return a different Result type for each size, so their pointers do not share
// one type. Taking the operation as a template argument gives a wrapper with the common Shift
// signature that a table can hold.
template <auto Op>
uint32_t shift_value(uint32_t count, uint32_t value) {
    return Op(count, value).value();
}

TEST_F(KitFlags, RegisterShiftCountsAreTakenModulo64) {
    struct Case {
        const char* name;
        Shift op;
        uint32_t value, count;
        uint8_t ccr_in;
        uint32_t result;
        uint8_t ccr;
    };
    // The count is first reduced with & 63: 0xFFFFFFE0 becomes 32, so the last bit out of
    // 0x80000001 is its bit 0 and C and X are set. ROXL.B turns through nine bits, the byte and X,
    // so 0x49, which is 9, brings the value back unchanged with C equal to X.
    const Case cases[] = {
        {"lsl.l by 64 is by 0: C cleared, X kept", &shift_value<k68::lsl<L>>, 0x00000001, 64, kX | kC, 0x00000001, kX},
        {"lsl.l by 65 is by 1", &shift_value<k68::lsl<L>>, 0x00000001, 65, kX, 0x00000002, 0},
        {"lsl.l by 0xFFFFFFE0 is by 32", &shift_value<k68::lsl<L>>, 0x80000001, 0xFFFFFFE0, 0, 0, kX | kZ | kC},
        {"lsl.l by 33 clears C and X", &shift_value<k68::lsl<L>>, 0xFFFFFFFF, 33, kX, 0, kZ},
        {"lsl.b by 0x40 is by 0", &shift_value<k68::lsl<B>>, 0x000000FF, 0x40, 0, 0x000000FF, kN},
        {"lsr.w by 0x4F is by 15", &shift_value<k68::lsr<W>>, 0x00008000, 0x4F, 0, 0x00000001, 0},
        {"lsr.w by 16 leaves the top bit in C", &shift_value<k68::lsr<W>>, 0x00008000, 16, 0, 0, kX | kZ | kC},
        {"asr.b by 0x47 is by 7", &shift_value<k68::asr<B>>, 0x00000080, 0x47, 0, 0x000000FF, kN},
        {"asr.w by 40 fills with the sign", &shift_value<k68::asr<W>>, 0x00008000, 40, 0, 0x0000FFFF, kX | kN | kC},
        {"asl.b by 0x101 is by 1, sign change sets V", &shift_value<k68::asl<B>>, 0x00000040, 0x101, 0, 0x00000080,
         kN | kV},
        {"asl.w by 20 of a non-zero value sets V", &shift_value<k68::asl<W>>, 0x0000FFFF, 20, 0, 0, kZ | kV},
        {"rol.b by 0x48 is by 8: C = bit 0", &shift_value<k68::rol<B>>, 0x00000081, 0x48, 0, 0x00000081, kN | kC},
        {"ror.l by 0x7F is by 63", &shift_value<k68::ror<L>>, 0x00000001, 0x7F, kX, 0x00000002, kX},
        {"roxl.b by 0x49 is by 9: C = X", &shift_value<k68::roxl<B>>, 0x00000080, 0x49, 0, 0x00000080, kN},
        {"roxr.w by 64 is by 0: C = X", &shift_value<k68::roxr<W>>, 0x00000001, 64, kX, 0x00000001, kX | kC},
        {"roxl.l by 0x61 is by 33: C = X", &shift_value<k68::roxl<L>>, 0x00000000, 0x61, kX, 0, kX | kZ | kC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_ccr(c.ccr_in);
        EXPECT_EQ(c.op(c.count, c.value), c.result);
        EXPECT_EQ(ccr(), c.ccr);
    }
}

// The operand size picks the modulus: bit 9 of a byte is bit 1, while bit 33 of a long is also bit
// 1. Z reports the bit as it was before the change, so setting a clear bit gives Z set.
TEST_F(KitFlags, BitNumbersAreTakenModulo8InMemoryAnd32InRegisters) {
    enum Kind { Tst, Set, Clr, Chg };
    struct Case {
        Kind kind;
        bool memory;  // byte operand
        uint32_t bit, value;
        uint32_t result;
        bool z;
    };
    const Case cases[] = {
        {Tst, true, 9, 0x02, 0x02, false},
        {Tst, true, 0x0F, 0x7F, 0x7F, true},
        {Tst, false, 33, 0x00000002, 0x00000002, false},
        {Tst, false, 0xFFFFFFFF, 0x80000000, 0x80000000, false},
        {Set, true, 15, 0x00, 0x80, true},
        {Set, false, 0x3F, 0x00000000, 0x80000000, true},
        {Clr, false, 0x3F, 0xFFFFFFFF, 0x7FFFFFFF, false},
        {Clr, true, 0xF8, 0x01, 0x00, false},
        {Chg, true, 0x100, 0x01, 0x00, false},
        {Chg, false, 0x20, 0x00000000, 0x00000001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.memory ? " byte" : " long") << " bit " << c.bit);
        // Z starts as the opposite of what is expected, so an operation that fails to write it
        // cannot pass by luck.
        set_ccr(kX | kN | kV | kC | (c.z ? 0 : kZ));  // everything but Z must survive
        // BTST stores nothing, so for that kind r stays at the input value, which the table
        // repeats as the result.
        uint32_t r = c.value;
        switch (c.kind) {
            case Tst: c.memory ? k68::btst<B>(c.bit, c.value) : k68::btst<L>(c.bit, c.value); break;
            case Set: r = c.memory ? k68::bset<B>(c.bit, c.value).value() : k68::bset<L>(c.bit, c.value).value(); break;
            case Clr: r = c.memory ? k68::bclr<B>(c.bit, c.value).value() : k68::bclr<L>(c.bit, c.value).value(); break;
            case Chg: r = c.memory ? k68::bchg<B>(c.bit, c.value).value() : k68::bchg<L>(c.bit, c.value).value(); break;
        }
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(ccr(), kX | kN | kV | kC | (c.z ? kZ : 0));
    }
}

TEST_F(KitFlags, ConditionTestsOfBccDbccAndScc) {
    // true_in: bit s set when the condition holds with N Z V C = bits 3-0 of s.
    struct Case {
        // The number is the four-bit condition field of the Bcc, DBcc and Scc opcodes.
        int code;
        bool (*test)();
        uint16_t true_in;
    };
    // HI needs C and Z both clear, which holds for s = 0, 2, 8 and 10, so its mask is 0x0505. GE
    // needs N equal to V, true for 0, 1, 4, 5, 10, 11, 14 and 15, which gives 0xCC33.
    const Case cases[] = {
        {0, &k68::cc_t, 0xFFFF},   {1, &k68::cc_f, 0x0000},   {2, &k68::cc_hi, 0x0505},  {3, &k68::cc_ls, 0xFAFA},
        {4, &k68::cc_cc, 0x5555},  {5, &k68::cc_cs, 0xAAAA},  {6, &k68::cc_ne, 0x0F0F},  {7, &k68::cc_eq, 0xF0F0},
        {8, &k68::cc_vc, 0x3333},  {9, &k68::cc_vs, 0xCCCC},  {10, &k68::cc_pl, 0x00FF}, {11, &k68::cc_mi, 0xFF00},
        {12, &k68::cc_ge, 0xCC33}, {13, &k68::cc_lt, 0x33CC}, {14, &k68::cc_gt, 0x0C03}, {15, &k68::cc_le, 0xF3FC},
    };
    for (const Case& c : cases) {
        // Running to 31 covers X as well; the lookup drops it with s & 15, so a condition that
        // depended on X would fail.
        for (uint8_t s = 0; s < 32; ++s) {
            SCOPED_TRACE(testing::Message() << "condition " << c.code << " ccr " << +s);
            set_ccr(s);
            bool expected = (c.true_in >> (s & 15)) & 1;
            EXPECT_EQ(k68::cond(c.code), expected);
            EXPECT_EQ(c.test(), expected);
            EXPECT_EQ(k68::scc(c.test()).value(), expected ? 0xFFu : 0u);
            EXPECT_EQ(ccr(), s) << "a condition test changes no flag";
        }
    }
}

// A count of 5 loops on 5, 4, 3, 2 and 1 and falls through on 0, so a loop body closed by DBcc
// runs count + 1 times. The decrement stays inside the low word and does not borrow from the upper
// one.
TEST_F(KitFlags, DbccCountsTheLowWordDownToMinusOne) {
    struct Case {
        bool condition;
        uint32_t count;
        bool loops;
        uint32_t after;
    };
    const Case cases[] = {
        {true, 0x00000005, false, 0x00000005},  // condition met: no decrement
        {false, 0x00000005, true, 0x00000004},  {false, 0x00000001, true, 0x00000000},
        {false, 0x00000000, false, 0x0000FFFF},  // spent: falls through at -1
        {false, 0x12340000, false, 0x1234FFFF},  // the upper word is kept
        {false, 0x1234FFFF, true, 0x1234FFFE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "count " << c.count << " condition " << c.condition);
        set_ccr(0x1F);
        m68k_regs.d[5] = c.count;
        EXPECT_EQ(k68::dbcc(c.condition, D[5]), c.loops);
        EXPECT_EQ(m68k_regs.d[5], c.after);
        // DBRA is DBcc with a condition that is never met, so the row where the condition holds
        // does not apply to it.
        if (!c.condition) {
            // D5 has been counted down already, so the second form gets a fresh copy of the count
            // in D6.
            m68k_regs.d[6] = c.count;
            EXPECT_EQ(k68::dbra(D[6]), c.loops);
            EXPECT_EQ(m68k_regs.d[6], c.after);
        }
        EXPECT_EQ(ccr(), 0x1F) << "DBcc changes no flag";
    }
}

}  // namespace
