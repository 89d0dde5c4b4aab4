/*
 * Carries out the larger 68000 instructions of the kit: condition lookup, division, decimal
 * arithmetic, MOVEM and the privileged SR operations. They share the register file m68k_regs,
 * reading operands and setting flags there in place, so statement order decides which flags a
 * later step sees. Functions returning bool report through went_on, which also records the outcome
 * in unwinding; on false the calling routine must return at once.
 */
#include "runtime/kit.h"

namespace k68 {

// Each odd code is the negation of the even code before it. Only the low four bits count, so the
// default case is code 15.
bool cond(int code) {
    switch (code & 15) {
        case 0: return cc_t();
        case 1: return cc_f();
        case 2: return cc_hi();
        case 3: return cc_ls();
        case 4: return cc_cc();
        case 5: return cc_cs();
        case 6: return cc_ne();
        case 7: return cc_eq();
        case 8: return cc_vc();
        case 9: return cc_vs();
        case 10: return cc_pl();
        case 11: return cc_mi();
        case 12: return cc_ge();
        case 13: return cc_lt();
        case 14: return cc_gt();
        default: return cc_le();
    }
}

bool divu(DReg dn, uint32_t src, uint32_t here, uint32_t next) {
    uint32_t divisor = lo<W>(src);
    uint32_t dividend = dn;
    // The flags are set before the exception is raised; set afterwards, they would overwrite
    // whatever the handler left. Z looks at the dividend's high word alone: 0x00001234 gives Z =
    // 1.
    if (divisor == 0) {
        R.c = 0;
        R.v = 0;
        R.n = (dividend >> 31) & 1;
        R.z = (dividend >> 16) == 0;
        return went_on(m68k_raise_exception(5, next, here));
    }
    uint32_t quotient = dividend / divisor;
    if (quotient > 0xFFFF) {
        R.v = 1;
        R.c = 0;
        R.n = 1;
        R.z = 0;
        return went_on(true);
    }
    uint32_t remainder = dividend % divisor;
    // Remainder goes high, quotient low: 100007 / 10 gives 0x00072710.
    dn.raw() = (remainder << 16) | quotient;
    R.n = (quotient >> 15) & 1;
    R.z = quotient == 0;
    R.v = 0;
    R.c = 0;
    return went_on(true);
}

bool divs(DReg dn, uint32_t src, uint32_t here, uint32_t next) {
    // 64-bit operands keep 0x80000000 / -1 defined: the quotient 2147483648 simply fails the range
    // test below.
    int64_t divisor = sext<W>(src);
    int64_t dividend = static_cast<int32_t>(static_cast<uint32_t>(dn));
    if (divisor == 0) {
        R.z = 1;
        R.n = 0;
        R.v = 0;
        R.c = 0;
        return went_on(m68k_raise_exception(5, next, here));
    }
    int64_t quotient = dividend / divisor;  // truncates toward zero, as the 68000
    if (quotient < -32768 || quotient > 32767) {
        R.v = 1;
        R.c = 0;
        R.n = 1;
        R.z = 0;
        return went_on(true);
    }
    int64_t remainder = dividend % divisor;  // takes the dividend's sign
    // -7 / 2 gives quotient -3 and remainder -1, stored as 0xFFFFFFFD.
    dn.raw() = (static_cast<uint32_t>(remainder) << 16) | (static_cast<uint32_t>(quotient) & 0xFFFF);
    R.n = quotient < 0;
    R.z = quotient == 0;
    R.v = 0;
    R.c = 0;
    return went_on(true);
}

Result<B> abcd(uint32_t src, uint32_t dst) {
    uint32_t s = lo<B>(src), d = lo<B>(dst);
    uint32_t sum = s + d + R.x;
    uint32_t corrected = sum;
    // 0x99 + 0x01 sums to 0x9A, becomes 0xA0 here and 0x100 on the next line: result 0x00 with
    // carry.
    if ((s & 0x0F) + (d & 0x0F) + R.x > 9) corrected += 6;
    if (corrected > 0x9F) corrected += 0x60;
    // Bit 9 matters for non-decimal digits: 0xFF + 0xFF + 1 ends at 0x265, where bit 8 is clear.
    R.c = R.x = (corrected & 0x300) != 0;
    uint32_t r = corrected & 0xFF;
    R.n = (r >> 7) & 1;
    R.v = ((corrected & 0x80) != 0) && ((sum & 0x80) == 0);
    if (r != 0) R.z = 0;
    return detail::result<B>(r);
}

Result<B> sbcd(uint32_t src, uint32_t dst) {
    uint32_t s = lo<B>(src), d = lo<B>(dst);
    uint32_t diff = d - s - R.x;
    uint32_t corrected = diff;
    // 0x42 - 0x15 gives 0x2D, corrected to 0x27. 0x10 - 0x25 also borrows and ends at 0x85.
    if ((d & 0x0F) < (s & 0x0F) + R.x) corrected -= 6;
    bool borrow = d < s + R.x;
    if (borrow) corrected -= 0x60;
    // The second test catches a low-digit correction that passes below zero without a borrow, as
    // in 0x10 - 0x0F with X set.
    R.c = R.x = borrow || (corrected & 0x100) != 0;
    uint32_t r = corrected & 0xFF;
    R.n = (r >> 7) & 1;
    R.v = ((diff & 0x80) != 0) && ((corrected & 0x80) == 0);
    if (r != 0) R.z = 0;
    return detail::result<B>(r);
}

namespace {
uint32_t& reg_by_index(int index) { return index < 8 ? m68k_regs.d[index] : m68k_regs.a[index - 8]; }
}  // namespace

template <class S>
void movem_to_predec(uint16_t mask, uint32_t& an) {
    uint32_t address = an;
    for (int i = 15; i >= 0; --i) {
        if (!(mask & (1u << i))) continue;
        address -= S::bits / 8;
        detail::write_low_first_at<S>(address, reg_by_index(i));
    }
    // An changes only after the loop, so if An is in the list its initial value is stored.
    an = address;
}

template <class S>
void movem_to_mem(uint16_t mask, uint32_t address) {
    for (int i = 0; i < 16; ++i) {
        if (!(mask & (1u << i))) continue;
        detail::write_at<S>(address, reg_by_index(i));
        address += S::bits / 8;
    }
}

namespace {
template <class S>
uint32_t movem_load(uint16_t mask, uint32_t address) {
    for (int i = 0; i < 16; ++i) {
        if (!(mask & (1u << i))) continue;
        uint32_t v = detail::read_at<S>(address);
        // A word load replaces the whole register, data registers included: 0x8000 becomes
        // 0xFFFF8000.
        reg_by_index(i) = S::bits == 16 ? static_cast<uint32_t>(sext<W>(v)) : v;
        address += S::bits / 8;
    }
    // The value is dropped, but the access still reaches the bus, even for an empty mask. The
    // returned address does not count it.
    m68k_read16(address);  // the 68000 fetches one word past the last register
    return address;
}
}  // namespace

template <class S>
void movem_from_mem(uint16_t mask, uint32_t address) {
    movem_load<S>(mask, address);
}

template <class S>
void movem_from_postinc(uint16_t mask, uint32_t& an) {
    uint32_t end = movem_load<S>(mask, an);
    // Assigned last, so a value loaded into An itself is overwritten by the end address.
    an = end;
}

// The template bodies are visible only here, so other sources link against these word and long
// instances.
template void movem_to_predec<W>(uint16_t, uint32_t&);
template void movem_to_predec<L>(uint16_t, uint32_t&);
template void movem_to_mem<W>(uint16_t, uint32_t);
template void movem_to_mem<L>(uint16_t, uint32_t);
template void movem_from_mem<W>(uint16_t, uint32_t);
template void movem_from_mem<L>(uint16_t, uint32_t);
template void movem_from_postinc<W>(uint16_t, uint32_t&);
template void movem_from_postinc<L>(uint16_t, uint32_t&);

namespace {

// The privilege test of SR writes and RTE: with S clear, raise exception 8
// at the instruction and test again after the handler. False: return at once.
bool privileged(uint32_t here) {
    while (!(R.sr_system & 0x2000)) {
        if (!m68k_raise_exception(8, here, here)) return false;
    }
    return true;
}

}  // namespace

bool rte(uint32_t here) {
    if (!went_on(privileged(here))) return false;
    uint32_t sr = m68k_read16(A[7]);
    A[7] += 2;
    uint32_t pc = m68k_read32(A[7]);
    A[7] += 4;
    // Both pops come first because the 68000's S bit selects which stack A7 names.
    m68k_set_sr(sr);
    R.pc = pc;
    return true;
}

bool sr_write(SrOp op, uint32_t operand, uint32_t here, uint32_t next) {
    if (!went_on(privileged(here))) return false;
    // Read after the privilege test, since an exception handler may have changed SR.
    uint32_t sr = m68k_get_sr();
    uint32_t value = operand;
    switch (op) {
        case SrOp::Move: value = operand; break;
        case SrOp::And: value = sr & operand; break;
        case SrOp::Or: value = sr | operand; break;
        case SrOp::Eor: value = sr ^ operand; break;
    }
    m68k_set_sr(value & 0xFFFF);
    // Checked after SR is stored, so the new interrupt mask applies.
    m68k_check_interrupts(next);
    return went_on(true);
}

}  // namespace k68
