// The instruction kit: one function per 68000 instruction, each with the
// MC68000's exact X N Z V C and its exact bus accesses.
//
// The kit is built so that the compiler refuses the usual slips:
// - An instruction that produces a value returns a Result<S>, sized B, W or L.
//   Data registers and memory are written only with a Result (put, wr, push),
//   so a value cannot reach them without the flags its instruction sets, and
//   put<W>(D[0], add<L>(...)) or wr<B>(a, move<W>(...)) do not compile. A
//   Result is [[nodiscard]]: an instruction whose only effect is on the flags
//   is written as that instruction (tst, cmp, btst), never as a dropped move.
// - D[n] reads as a value and has no assignment; A[n] is a plain 32-bit
//   register (MOVEA, LEA and ADDA change no flags).
// - Memory operands are an Ea: an address, or postinc(An) / predec(An),
//   stepped by the operand size when the instruction reaches them. Each line
//   reads at most one memory source, in the instruction's order.
// - Checks that may say "return at once" ([[nodiscard]] bool) are made only
//   by the statement forms of game/routine.h.
// Write one line per instruction with the listing beside it.
#pragma once

#include <cstdint>

#include "runtime/bus.h"
#include "runtime/dispatch.h"
#include "runtime/m68k.h"

namespace k68 {

// ---- Sizes and results -----------------------------------------------------

struct B {
    static constexpr int bits = 8;
    static constexpr uint32_t mask = 0xFFu;
    static constexpr uint32_t msb = 0x80u;
};
struct W {
    static constexpr int bits = 16;
    static constexpr uint32_t mask = 0xFFFFu;
    static constexpr uint32_t msb = 0x8000u;
};
struct L {
    static constexpr int bits = 32;
    static constexpr uint32_t mask = 0xFFFFFFFFu;
    static constexpr uint32_t msb = 0x80000000u;
};

template <class S>
class Result;
namespace detail {
template <class S>
constexpr Result<S> result(uint32_t v);
}  // namespace detail

// The value an instruction of size S produced, its flags already set. Only
// the instruction functions make one.
template <class S>
class [[nodiscard]] Result {
public:
    constexpr uint32_t value() const { return v; }

private:
    constexpr explicit Result(uint32_t value_of_size) : v(value_of_size) {}
    uint32_t v;
    friend constexpr Result<S> detail::result<S>(uint32_t v);
};
namespace detail {
template <class S>
constexpr Result<S> result(uint32_t v) {
    return Result<S>(v & S::mask);
}
}  // namespace detail

// ---- Registers -------------------------------------------------------------

inline M68kRegs& R = m68k_regs;
inline uint32_t (&A)[8] = m68k_regs.a;

// A data register: reads as its 32-bit value, written only through put().
class DReg {
public:
    explicit DReg(uint32_t& r) : r_(&r) {}
    DReg(const DReg&) = default;
    operator uint32_t() const { return *r_; }
    DReg& operator=(const DReg&) = delete;
    uint32_t& raw() const { return *r_; }

private:
    uint32_t* r_;
};
struct DataRegisters {
    DReg operator[](int n) const { return DReg(m68k_regs.d[n]); }
};
inline constexpr DataRegisters D{};

template <class S>
constexpr uint32_t lo(uint32_t v) {
    return v & S::mask;
}
template <class S>
constexpr int32_t sext(uint32_t v) {
    if constexpr (S::bits == 8) return static_cast<int8_t>(v);
    else if constexpr (S::bits == 16) return static_cast<int16_t>(v);
    else return static_cast<int32_t>(v);
}
template <class S>
constexpr bool is_neg(uint32_t v) {
    return (v & S::msb) != 0;
}

// Stores an instruction's result in a data register; the bits above its size
// are kept.
template <class S>
inline void put(DReg reg, Result<S> r) {
    uint32_t& d = reg.raw();
    d = (d & ~S::mask) | r.value();
}

// MOVEA.W, ADDA.W, SUBA.W: a word source sign-extended to all of An.
inline uint32_t movea_w(uint32_t v) { return static_cast<uint32_t>(sext<W>(v)); }
inline void adda_w(uint32_t& an, uint32_t v) { an += movea_w(v); }
inline void suba_w(uint32_t& an, uint32_t v) { an -= movea_w(v); }
// EXG: no flags.
inline void exg(uint32_t& a, uint32_t& b) {
    uint32_t t = a;
    a = b;
    b = t;
}
inline void exg(DReg a, DReg b) { exg(a.raw(), b.raw()); }
inline void exg(DReg a, uint32_t& b) { exg(a.raw(), b); }
inline void exg(uint32_t& a, DReg b) { exg(a, b.raw()); }

// ---- Condition codes -------------------------------------------------------

namespace detail {
template <class S>
inline void set_nz(uint32_t r) {
    R.n = is_neg<S>(r);
    R.z = lo<S>(r) == 0;
}
inline uint32_t ccr() { return m68k_get_sr() & 0x1F; }
inline void set_ccr(uint32_t v) {
    R.x = (v >> 4) & 1;
    R.n = (v >> 3) & 1;
    R.z = (v >> 2) & 1;
    R.v = (v >> 1) & 1;
    R.c = v & 1;
}
}  // namespace detail

// MOVE/ANDI/ORI/EORI to CCR: not privileged, no safe point. MOVE to CCR uses
// the low byte of its word source; bits 5-7 are ignored.
inline void move_to_ccr(uint32_t v) { detail::set_ccr(v); }
inline void andi_ccr(uint32_t v) { detail::set_ccr(detail::ccr() & v); }
inline void ori_ccr(uint32_t v) { detail::set_ccr(detail::ccr() | v); }
inline void eori_ccr(uint32_t v) { detail::set_ccr(detail::ccr() ^ v); }
// MOVE from SR: not privileged on the 68000; no flags.
inline Result<W> move_from_sr() { return detail::result<W>(m68k_get_sr()); }

inline bool cc_t() { return true; }
inline bool cc_f() { return false; }
inline bool cc_hi() { return !R.c && !R.z; }
inline bool cc_ls() { return R.c || R.z; }
inline bool cc_cc() { return !R.c; }
inline bool cc_cs() { return R.c; }
inline bool cc_ne() { return !R.z; }
inline bool cc_eq() { return R.z; }
inline bool cc_vc() { return !R.v; }
inline bool cc_vs() { return R.v; }
inline bool cc_pl() { return !R.n; }
inline bool cc_mi() { return R.n; }
inline bool cc_ge() { return R.n == R.v; }
inline bool cc_lt() { return R.n != R.v; }
inline bool cc_gt() { return !R.z && R.n == R.v; }
inline bool cc_le() { return R.z || R.n != R.v; }
// Condition by its 4-bit code (0 T, 1 F, 2 HI ... 15 LE).
bool cond(int code);

// DBRA: decrement the low word; true while the loop goes on (not -1).
inline bool dbra(DReg reg) {
    uint32_t w = (reg - 1) & 0xFFFF;
    uint32_t& d = reg.raw();
    d = (d & 0xFFFF0000u) | w;
    return w != 0xFFFF;
}
// DBcc: true (loop again) when the condition is false and the count is not spent.
inline bool dbcc(bool condition, DReg reg) { return !condition && dbra(reg); }
// Scc to a data register: no flags.
inline Result<B> scc(bool condition) { return detail::result<B>(condition ? 0xFFu : 0u); }

// ---- Data movement and logic ----------------------------------------------

// MOVE and MOVEQ: N Z from the value, V C cleared, X kept.
template <class S>
inline Result<S> move(uint32_t v) {
    detail::set_nz<S>(v);
    R.v = 0;
    R.c = 0;
    return detail::result<S>(v);
}
template <class S>
inline void tst(uint32_t v) {
    detail::set_nz<S>(v);
    R.v = 0;
    R.c = 0;
}
// CLR to a data register (CLR to memory is below, with the memory forms).
template <class S>
inline Result<S> clr() {
    R.n = 0;
    R.z = 1;
    R.v = 0;
    R.c = 0;
    return detail::result<S>(0);
}
inline Result<L> moveq(int8_t v) { return move<L>(static_cast<uint32_t>(static_cast<int32_t>(v))); }
template <class S>
inline Result<S> and_(uint32_t src, uint32_t dst) {
    return move<S>(src & dst);
}
template <class S>
inline Result<S> or_(uint32_t src, uint32_t dst) {
    return move<S>(src | dst);
}
template <class S>
inline Result<S> eor(uint32_t src, uint32_t dst) {
    return move<S>(src ^ dst);
}
template <class S>
inline Result<S> not_(uint32_t dst) {
    return move<S>(~dst);
}
// EXT.W (byte to word) and EXT.L (word to long).
template <class S>
inline Result<S> ext(uint32_t reg) {
    static_assert(S::bits == 16 || S::bits == 32, "EXT is word or long");
    if constexpr (S::bits == 16) return move<W>(static_cast<uint32_t>(sext<B>(reg)));
    else return move<L>(static_cast<uint32_t>(sext<W>(reg)));
}
inline Result<L> swap(uint32_t reg) { return move<L>((reg << 16) | (reg >> 16)); }

// ---- Arithmetic ------------------------------------------------------------

// ADD, ADDI, ADDQ to a data register or memory: dst + src with X N Z V C.
template <class S>
inline Result<S> add(uint32_t src, uint32_t dst) {
    uint64_t s = lo<S>(src), d = lo<S>(dst);
    uint64_t wide = s + d;
    uint32_t r = lo<S>(static_cast<uint32_t>(wide));
    detail::set_nz<S>(r);
    R.v = is_neg<S>((static_cast<uint32_t>(s) ^ r) & (static_cast<uint32_t>(d) ^ r));
    R.c = R.x = (wide >> S::bits) & 1;
    return detail::result<S>(r);
}
// SUB, SUBI, SUBQ: dst - src with X N Z V C.
template <class S>
inline Result<S> sub(uint32_t src, uint32_t dst) {
    uint32_t s = lo<S>(src), d = lo<S>(dst);
    uint32_t r = lo<S>(d - s);
    detail::set_nz<S>(r);
    R.v = is_neg<S>((s ^ d) & (r ^ d));
    R.c = R.x = s > d;
    return detail::result<S>(r);
}
// CMP, CMPI, CMPA.L: dst - src, N Z V C, X kept.
template <class S>
inline void cmp(uint32_t src, uint32_t dst) {
    uint8_t x = R.x;
    (void)sub<S>(src, dst);
    R.x = x;
}
// CMPA.W: the word source is sign-extended and compared with all of An.
inline void cmpa_w(uint32_t src, uint32_t an) { cmp<L>(movea_w(src), an); }
// ADDX/SUBX/NEGX: with X in; Z only cleared on a non-zero result.
template <class S>
inline Result<S> addx(uint32_t src, uint32_t dst) {
    uint64_t s = lo<S>(src), d = lo<S>(dst);
    uint64_t wide = s + d + R.x;
    uint32_t r = lo<S>(static_cast<uint32_t>(wide));
    R.n = is_neg<S>(r);
    if (r != 0) R.z = 0;
    R.v = is_neg<S>((static_cast<uint32_t>(s) ^ r) & (static_cast<uint32_t>(d) ^ r));
    R.c = R.x = (wide >> S::bits) & 1;
    return detail::result<S>(r);
}
template <class S>
inline Result<S> subx(uint32_t src, uint32_t dst) {
    uint64_t s = lo<S>(src), d = lo<S>(dst);
    uint64_t wide = d - s - R.x;
    uint32_t r = lo<S>(static_cast<uint32_t>(wide));
    R.n = is_neg<S>(r);
    if (r != 0) R.z = 0;
    R.v = is_neg<S>((static_cast<uint32_t>(s) ^ static_cast<uint32_t>(d)) & (r ^ static_cast<uint32_t>(d)));
    R.c = R.x = (wide >> S::bits) & 1;
    return detail::result<S>(r);
}
template <class S>
inline Result<S> neg(uint32_t dst) {
    return sub<S>(dst, 0);
}
template <class S>
inline Result<S> negx(uint32_t dst) {
    return subx<S>(dst, 0);
}
// MULU.W / MULS.W: 16 x 16 -> 32 into the whole register.
inline Result<L> mulu(uint32_t src, uint32_t dst) { return move<L>(lo<W>(src) * lo<W>(dst)); }
inline Result<L> muls(uint32_t src, uint32_t dst) {
    return move<L>(static_cast<uint32_t>(sext<W>(src) * sext<W>(dst)));
}

// Decimal arithmetic on bytes; Z is only cleared on a non-zero result.
Result<B> abcd(uint32_t src, uint32_t dst);
Result<B> sbcd(uint32_t src, uint32_t dst);
inline Result<B> nbcd(uint32_t dst) { return sbcd(dst, 0); }

// Shifts and rotates are in kit_shifts.h: lsl<W>(count, dst) and so on, the
// count an immediate (1-8) or a register's value, taken modulo 64.

// ---- Bit operations --------------------------------------------------------
// The bit number is taken modulo 8 for a byte (memory) operand and modulo 32
// for a long (data register) operand. Z = the tested bit was 0.

template <class S>
inline uint32_t bit_of(uint32_t n) {
    static_assert(S::bits == 8 || S::bits == 32, "bit operations are byte or long");
    return 1u << (n & (S::bits - 1));
}
template <class S>
inline void btst(uint32_t n, uint32_t v) {
    R.z = (v & bit_of<S>(n)) == 0;
}
template <class S>
inline Result<S> bset(uint32_t n, uint32_t v) {
    btst<S>(n, v);
    return detail::result<S>(v | bit_of<S>(n));
}
template <class S>
inline Result<S> bclr(uint32_t n, uint32_t v) {
    btst<S>(n, v);
    return detail::result<S>(v & ~bit_of<S>(n));
}
template <class S>
inline Result<S> bchg(uint32_t n, uint32_t v) {
    btst<S>(n, v);
    return detail::result<S>(v ^ bit_of<S>(n));
}

// ---- Memory ----------------------------------------------------------------
// One bus call per 68000 access, in the instruction's order.

// A memory operand: an absolute or register-relative address, or (An)+ /
// -(An), whose register is stepped when the instruction reaches the operand.
struct Ea {
    enum Mode : uint8_t { Plain, PostInc, PreDec };
    Ea(uint32_t a) : address(a), reg(nullptr), mode(Plain) {}  // NOLINT: an address is an operand
    uint32_t address;
    uint32_t* reg;
    Mode mode;
};
inline Ea postinc(uint32_t& an) {
    Ea e(0);
    e.reg = &an;
    e.mode = Ea::PostInc;
    return e;
}
inline Ea predec(uint32_t& an) {
    Ea e(0);
    e.reg = &an;
    e.mode = Ea::PreDec;
    return e;
}

namespace detail {
// Step of (An)+ and -(An): the operand size, except that a byte keeps A7 even.
template <class S>
inline uint32_t step_of(const uint32_t* an) {
    if constexpr (S::bits == 8) return an == &m68k_regs.a[7] ? 2u : 1u;
    else return static_cast<uint32_t>(S::bits / 8);
}
// The operand's address, with its register stepped.
template <class S>
inline uint32_t reach(const Ea& e) {
    switch (e.mode) {
        case Ea::PostInc: {
            uint32_t a = *e.reg;
            *e.reg += step_of<S>(e.reg);
            return a;
        }
        case Ea::PreDec: *e.reg -= step_of<S>(e.reg); return *e.reg;
        default: return e.address;
    }
}
template <class S>
inline uint32_t read_at(uint32_t address) {
    if constexpr (S::bits == 8) return m68k_read8(address);
    else if constexpr (S::bits == 16) return m68k_read16(address);
    else return m68k_read32(address);
}
// Longs high word first.
template <class S>
inline void write_at(uint32_t address, uint32_t v) {
    if constexpr (S::bits == 8) m68k_write8(address, v);
    else if constexpr (S::bits == 16) m68k_write16(address, v);
    else m68k_write32(address, v);
}
// Longs low word first: to -(An), CLR.L, MOVEM to -(An) and the result of a
// read-modify-write instruction.
template <class S>
inline void write_low_first_at(uint32_t address, uint32_t v) {
    if constexpr (S::bits == 32) {
        m68k_write16(address + 2, v & 0xFFFF);
        m68k_write16(address, v >> 16);
    } else {
        write_at<S>(address, v);
    }
}
}  // namespace detail

// A read of a source operand.
template <class S>
inline uint32_t rd(Ea e) {
    return detail::read_at<S>(detail::reach<S>(e));
}
// MOVE (and every instruction that writes its result) to memory. A long to
// -(An) is written low word first, any other long high word first.
template <class S>
inline void wr(Ea e, Result<S> r) {
    uint32_t a = detail::reach<S>(e);
    if (e.mode == Ea::PreDec) detail::write_low_first_at<S>(a, r.value());
    else detail::write_at<S>(a, r.value());
}
// A read-modify-write instruction on memory (ADD Dn,<ea>, ADDQ, SUBI, AND,
// OR, EOR, BSET, a shift by one, ...): one read, then the result written back
// (a long low word first): rmw<W>(A[0] + 4, add<W>, 1) is addq.w #1,4(a0).
template <class S>
using BinaryOp = Result<S> (*)(uint32_t src, uint32_t dst);
template <class S>
using UnaryOp = Result<S> (*)(uint32_t dst);
template <class S>
inline void rmw(Ea e, BinaryOp<S> op, uint32_t src) {
    uint32_t a = detail::reach<S>(e);
    detail::write_low_first_at<S>(a, op(src, detail::read_at<S>(a)).value());
}
// NEG, NEGX, NOT and NBCD on memory: rmw<W>(A[0], neg<W>).
template <class S>
inline void rmw(Ea e, UnaryOp<S> op) {
    uint32_t a = detail::reach<S>(e);
    detail::write_low_first_at<S>(a, op(detail::read_at<S>(a)).value());
}
// CLR on memory reads the operand before writing 0 (a long low word first).
template <class S>
inline void clr(Ea e) {
    uint32_t a = detail::reach<S>(e);
    detail::read_at<S>(a);
    detail::write_low_first_at<S>(a, clr<S>().value());
}
// Scc on memory reads the byte before writing it; no flags.
inline void scc(Ea e, bool condition) {
    uint32_t a = detail::reach<B>(e);
    m68k_read8(a);
    m68k_write8(a, scc(condition).value());
}
// TAS: test the byte, then set its bit 7.
inline void tas(Ea e) {
    uint32_t a = detail::reach<B>(e);
    uint32_t v = m68k_read8(a);
    tst<B>(v);
    m68k_write8(a, v | 0x80);
}
// CMPM (Ay)+,(Ax)+: the source is read (and Ay stepped) before the destination.
template <class S>
inline void cmpm(uint32_t& ay, uint32_t& ax) {
    uint32_t src = rd<S>(postinc(ay));
    uint32_t dst = rd<S>(postinc(ax));
    cmp<S>(src, dst);
}
// ADDX, SUBX, ABCD and SBCD -(Ay),-(Ax): Ay is stepped and the source read,
// then Ax is stepped and the destination read, then the result written there.
template <class S>
inline void addx_mem(uint32_t& ay, uint32_t& ax) {
    uint32_t src = rd<S>(predec(ay));
    uint32_t dst = rd<S>(predec(ax));
    detail::write_low_first_at<S>(ax, addx<S>(src, dst).value());
}
template <class S>
inline void subx_mem(uint32_t& ay, uint32_t& ax) {
    uint32_t src = rd<S>(predec(ay));
    uint32_t dst = rd<S>(predec(ax));
    detail::write_low_first_at<S>(ax, subx<S>(src, dst).value());
}
inline void abcd_mem(uint32_t& ay, uint32_t& ax) {
    uint32_t src = rd<B>(predec(ay));
    uint32_t dst = rd<B>(predec(ax));
    m68k_write8(ax, abcd(src, dst).value());
}
inline void sbcd_mem(uint32_t& ay, uint32_t& ax) {
    uint32_t src = rd<B>(predec(ay));
    uint32_t dst = rd<B>(predec(ax));
    m68k_write8(ax, sbcd(src, dst).value());
}

// Stack pushes and pops on A7 (a byte keeps the stack even).
template <class S>
inline void push(Result<S> r) {
    wr(predec(A[7]), r);
}
template <class S>
inline uint32_t pop() {
    return rd<S>(postinc(A[7]));
}
// PEA: a long push without flags, low word first like every long write to
// -(A7) except the return address of JSR and BSR.
inline void pea(uint32_t address) {
    A[7] -= 4;
    detail::write_low_first_at<L>(A[7], address);
}

// MOVEM register masks: bit i is register i of D0-D7 (bits 0-7) and A0-A7
// (bits 8-15), whatever the addressing mode. Register lists as the listing
// writes them: movem.l d0-d6/a0 is d_regs(0, 6) | a_regs(0); one number
// gives a single register.
constexpr uint16_t d_regs(int from, int to = -1) {
    if (to < 0) to = from;
    return static_cast<uint16_t>(((1u << (to + 1)) - 1) & ~((1u << from) - 1));
}
constexpr uint16_t a_regs(int from, int to = -1) { return static_cast<uint16_t>(d_regs(from, to) << 8); }
inline constexpr uint16_t kAllButA7 = d_regs(0, 7) | a_regs(0, 6);
static_assert(kAllButA7 == 0x7FFF && d_regs(6) == 0x0040 && a_regs(6) == 0x4000);
// MOVEM regs,-(An): from the highest-numbered register down; longs low word first.
template <class S>
void movem_to_predec(uint16_t mask, uint32_t& an);
// MOVEM regs,<ea>: from D0 up at increasing addresses; longs high word first.
template <class S>
void movem_to_mem(uint16_t mask, uint32_t address);
// MOVEM <ea>,regs and (An)+,regs: from D0 up, words sign-extended, then one
// word read past the last register. The postincrement form updates An.
template <class S>
void movem_from_mem(uint16_t mask, uint32_t address);
template <class S>
void movem_from_postinc(uint16_t mask, uint32_t& an);

// ---- Checks that may end the routine ---------------------------------------
// Each returns false when the routine must return at once; game/routine.h
// wraps each in its statement form. `unwinding` mirrors the last such check,
// so that a native helper's caller can tell that the helper stopped early.

inline bool unwinding = false;
inline bool went_on(bool ok) {
    unwinding = !ok;
    return ok;
}

namespace detail {
// Runs a routine whose return address ret is on the 68000 stack already:
// ret on the shadow stack, the routine, then the check that it came back.
inline bool run_returning_to(uint32_t ret, GameRoutine routine) {
    m68k_call_push(ret);
    if (m68k_call_hook) routine = m68k_hooked_call(ret, routine);
    routine();
    return went_on(m68k_return_check(ret, 0));
}
inline bool run_computed_returning_to(uint32_t ret, uint32_t target) {
    m68k_call_push(ret);
    m68k_call_computed(target, 0);
    return went_on(m68k_return_check(ret, 0));
}
}  // namespace detail

// JSR/BSR: push the return address (high word first) on the 68000 stack and
// the shadow stack, run the callee, then check that it came back.
[[nodiscard]] inline bool call(uint32_t ret, GameRoutine routine) {
    A[7] -= 4;
    m68k_write32(A[7], ret);
    return detail::run_returning_to(ret, routine);
}
[[nodiscard]] inline bool call_computed(uint32_t ret, uint32_t target) {
    A[7] -= 4;
    m68k_write32(A[7], ret);
    return detail::run_computed_returning_to(ret, target);
}
// The second half of PEA entry; JMP target (or BRA routine): the routine
// reached returns to `entry`, the address the jumping routine pushed for it
// (its own entry, as the stage's event streams do). When PC comes back as
// `entry` the jumping routine goes on at its entry natively, so no native
// frame unwinds to the run loop for it.
[[nodiscard]] inline bool jump_to_pushed(uint32_t entry, uint32_t target) {
    return detail::run_computed_returning_to(entry, target);
}
[[nodiscard]] inline bool branch_to_pushed(uint32_t entry, GameRoutine routine) {
    return detail::run_returning_to(entry, routine);
}
// A fixed jump, branch or fall-through into another routine's entry.
inline void tail(GameRoutine routine) {
    if (m68k_call_hook) routine = m68k_hooked_call(kTailCallReturn, routine);
    routine();
}
inline void rts() {
    R.pc = m68k_read32(A[7]);
    A[7] += 4;
}
// RTE (privileged): SR, then PC, from the stack; no interrupt check.
[[nodiscard]] bool rte(uint32_t here);

// Privileged writes of the whole SR, each followed by the interrupt safe
// point at the next instruction.
enum class SrOp { Move, And, Or, Eor };
[[nodiscard]] bool sr_write(SrOp op, uint32_t operand, uint32_t here, uint32_t next);
// The halt loop's SR write: no privilege test, no safe point.
inline void halt_sr_write(uint32_t value) { m68k_write_sr(value); }

// DIVU.W / DIVS.W src,Dn. A zero divisor sets the fixed flags and raises
// exception 5 resuming at next; an overflow leaves Dn unchanged.
[[nodiscard]] bool divu(DReg dn, uint32_t src, uint32_t here, uint32_t next);
[[nodiscard]] bool divs(DReg dn, uint32_t src, uint32_t here, uint32_t next);

}  // namespace k68

#include "runtime/kit_shifts.h"
