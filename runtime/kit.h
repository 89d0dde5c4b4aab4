// The game-routine kit: how a game routine is written.
//
// A game routine is a native function with no arguments that stands for the
// 68000 instructions of one entry address. It works only on the register file
// (D, A, the condition codes, PC) and on 68000 memory through the bus. Each
// operation here is one instruction with the MC68000's exact X N Z V C
// result, so a routine reads like its listing, one line per instruction:
//
//   GAME_ROUTINE(0x012340, enemy_step) {
//       put<W>(D[0], move<W>(rd<W>(A[6] + 2)));   // move.w  2(a6),d0
//       put<W>(D[0], add<W>(0x40, D[0]));         // addi.w  #$40,d0
//       wr<W>(A[6] + 2, move<W>(D[0]));           // move.w  d0,2(a6)
//       JSR(0x01234E, object_draw);               // jsr     object_draw
//       RTS();                                    // rts
//   }
//
// GAME_ROUTINE(address, name) defines and registers a routine; GAME_ENTRY
// registers a further address for an existing routine (an entry that is one
// jump to it). Both must stand at the start of a line inside namespace game:
// the build collects them into the sorted dispatch table and the
// declarations in game/routines.h. Nothing with a destructor may live in a
// routine: the frame end can leave it by a long jump.
#pragma once

#include <cstdint>

#include "game/routines.h"
#include "runtime/bus.h"
#include "runtime/dispatch.h"
#include "runtime/m68k.h"

#define GAME_ROUTINE(address, name)                                    \
    static_assert(static_cast<unsigned long>(address) <= 0xFFFFFFul, "a 68000 entry address has 24 bits"); \
    void name()
#define GAME_ENTRY(address, name) static_assert(static_cast<unsigned long>(address) <= 0xFFFFFFul, "a 68000 entry address has 24 bits")

namespace k68 {

// ---- Sizes -----------------------------------------------------------------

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

// ---- Registers -------------------------------------------------------------

inline M68kRegs& R = m68k_regs;
inline uint32_t (&D)[8] = m68k_regs.d;
inline uint32_t (&A)[8] = m68k_regs.a;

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
// Sized write into a data register: the bits above the size are kept.
template <class S>
inline void put(uint32_t& reg, uint32_t v) {
    reg = (reg & ~S::mask) | (v & S::mask);
}
// MOVEA.W / word source for an address register: sign-extended, no flags.
inline uint32_t movea_w(uint32_t v) { return static_cast<uint32_t>(sext<W>(v)); }
inline void adda_w(uint32_t& an, uint32_t v) { an += static_cast<uint32_t>(sext<W>(v)); }
inline void suba_w(uint32_t& an, uint32_t v) { an -= static_cast<uint32_t>(sext<W>(v)); }
// ADDQ/SUBQ to An: all 32 bits change whatever the size, and no flags.
inline void addq_a(uint32_t& an, uint32_t n) { an += n; }
inline void subq_a(uint32_t& an, uint32_t n) { an -= n; }
inline void exg(uint32_t& a, uint32_t& b) {
    uint32_t t = a;
    a = b;
    b = t;
}

// ---- Condition codes -------------------------------------------------------

template <class S>
inline void set_nz(uint32_t r) {
    R.n = is_neg<S>(r);
    R.z = lo<S>(r) == 0;
}
// The whole CCR (MOVE/ANDI/ORI/EORI to CCR): not privileged, no safe point.
inline uint8_t get_ccr() { return static_cast<uint8_t>(m68k_get_sr() & 0x1F); }
inline void set_ccr(uint32_t v) {
    R.x = (v >> 4) & 1;
    R.n = (v >> 3) & 1;
    R.z = (v >> 2) & 1;
    R.v = (v >> 1) & 1;
    R.c = v & 1;
}
// MOVE to CCR uses the low byte of its word source; bits 5-7 are ignored.
inline void move_to_ccr(uint32_t v) { set_ccr(v); }
inline void andi_ccr(uint32_t v) { set_ccr(get_ccr() & v); }
inline void ori_ccr(uint32_t v) { set_ccr(get_ccr() | v); }
inline void eori_ccr(uint32_t v) { set_ccr(get_ccr() ^ v); }
// MOVE from SR is not privileged on the 68000 (it is from the 68010 on).
inline uint32_t move_from_sr() { return m68k_get_sr(); }

inline bool cc_t() { return true; }
inline bool cc_f() { return false; }
inline bool cc_hi() { return !R.c && !R.z; }
inline bool cc_ls() { return R.c || R.z; }
inline bool cc_cc() { return !R.c; }
inline bool cc_cs() { return R.c; }
inline bool cc_hs() { return !R.c; }
inline bool cc_lo() { return R.c; }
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
inline bool dbra(uint32_t& reg) {
    uint32_t w = (reg - 1) & 0xFFFF;
    put<W>(reg, w);
    return w != 0xFFFF;
}
// DBcc: true (loop again) when the condition is false and the count is not spent.
inline bool dbcc(bool condition, uint32_t& reg) { return !condition && dbra(reg); }
// Scc result byte.
inline uint32_t scc(bool condition) { return condition ? 0xFFu : 0u; }

// ---- Data movement and logic ----------------------------------------------

// MOVE and MOVEQ: N Z from the value, V C cleared, X kept. Returns the value.
template <class S>
inline uint32_t move(uint32_t v) {
    set_nz<S>(v);
    R.v = 0;
    R.c = 0;
    return lo<S>(v);
}
template <class S>
inline void tst(uint32_t v) {
    move<S>(v);
}
template <class S>
inline uint32_t clr() {
    R.n = 0;
    R.z = 1;
    R.v = 0;
    R.c = 0;
    return 0;
}
inline uint32_t moveq(int8_t v) { return move<L>(static_cast<uint32_t>(static_cast<int32_t>(v))); }
template <class S>
inline uint32_t and_(uint32_t src, uint32_t dst) {
    return move<S>(src & dst);
}
template <class S>
inline uint32_t or_(uint32_t src, uint32_t dst) {
    return move<S>(src | dst);
}
template <class S>
inline uint32_t eor(uint32_t src, uint32_t dst) {
    return move<S>(src ^ dst);
}
template <class S>
inline uint32_t not_(uint32_t dst) {
    return move<S>(~dst);
}
// EXT.W: byte to word; EXT.L: word to long. Return the whole register.
inline uint32_t ext_w(uint32_t reg) {
    uint32_t w = static_cast<uint32_t>(sext<B>(reg)) & 0xFFFF;
    move<W>(w);
    return (reg & 0xFFFF0000u) | w;
}
inline uint32_t ext_l(uint32_t reg) { return move<L>(static_cast<uint32_t>(sext<W>(reg))); }
inline uint32_t swap(uint32_t reg) { return move<L>((reg << 16) | (reg >> 16)); }

// ---- Arithmetic ------------------------------------------------------------

// ADD: dst + src with X N Z V C.
template <class S>
inline uint32_t add(uint32_t src, uint32_t dst) {
    uint64_t s = lo<S>(src), d = lo<S>(dst);
    uint64_t wide = s + d;
    uint32_t r = lo<S>(static_cast<uint32_t>(wide));
    set_nz<S>(r);
    R.v = is_neg<S>((static_cast<uint32_t>(s) ^ r) & (static_cast<uint32_t>(d) ^ r));
    R.c = R.x = (wide >> S::bits) & 1;
    return r;
}
// SUB: dst - src with X N Z V C.
template <class S>
inline uint32_t sub(uint32_t src, uint32_t dst) {
    uint32_t s = lo<S>(src), d = lo<S>(dst);
    uint32_t r = lo<S>(d - s);
    set_nz<S>(r);
    R.v = is_neg<S>((s ^ d) & (r ^ d));
    R.c = R.x = s > d;
    return r;
}
// CMP, CMPI, CMPM: dst - src, N Z V C, X kept.
template <class S>
inline void cmp(uint32_t src, uint32_t dst) {
    uint8_t x = R.x;
    sub<S>(src, dst);
    R.x = x;
}
// CMPA.W: the word source is sign-extended and compared with all of An.
inline void cmpa_w(uint32_t src, uint32_t an) { cmp<L>(static_cast<uint32_t>(sext<W>(src)), an); }
// ADDX/SUBX/NEGX: with X in; Z only cleared on a non-zero result.
template <class S>
inline uint32_t addx(uint32_t src, uint32_t dst) {
    uint64_t s = lo<S>(src), d = lo<S>(dst);
    uint64_t wide = s + d + R.x;
    uint32_t r = lo<S>(static_cast<uint32_t>(wide));
    R.n = is_neg<S>(r);
    if (r != 0) R.z = 0;
    R.v = is_neg<S>((static_cast<uint32_t>(s) ^ r) & (static_cast<uint32_t>(d) ^ r));
    R.c = R.x = (wide >> S::bits) & 1;
    return r;
}
template <class S>
inline uint32_t subx(uint32_t src, uint32_t dst) {
    uint64_t s = lo<S>(src), d = lo<S>(dst);
    uint64_t wide = d - s - R.x;
    uint32_t r = lo<S>(static_cast<uint32_t>(wide));
    R.n = is_neg<S>(r);
    if (r != 0) R.z = 0;
    R.v = is_neg<S>((static_cast<uint32_t>(s) ^ static_cast<uint32_t>(d)) & (r ^ static_cast<uint32_t>(d)));
    R.c = R.x = (wide >> S::bits) & 1;
    return r;
}
template <class S>
inline uint32_t neg(uint32_t dst) {
    return sub<S>(dst, 0);
}
template <class S>
inline uint32_t negx(uint32_t dst) {
    return subx<S>(dst, 0);
}
// MULU.W / MULS.W: 16 x 16 -> 32 into the whole register.
inline uint32_t mulu(uint32_t src, uint32_t dst) { return move<L>(lo<W>(src) * lo<W>(dst)); }
inline uint32_t muls(uint32_t src, uint32_t dst) {
    return move<L>(static_cast<uint32_t>(sext<W>(src) * sext<W>(dst)));
}
// DIVU.W / DIVS.W src,Dn. A zero divisor sets the fixed flags and raises
// exception 5 with the next instruction as resume address. Returns false
// when the routine must return at once.
bool divu(uint32_t& dn, uint32_t src, uint32_t next, uint32_t here);
bool divs(uint32_t& dn, uint32_t src, uint32_t next, uint32_t here);

// Decimal arithmetic on bytes; Z is only cleared on a non-zero result.
uint32_t abcd(uint32_t src, uint32_t dst);
uint32_t sbcd(uint32_t src, uint32_t dst);
inline uint32_t nbcd(uint32_t dst) { return sbcd(dst, 0); }

// Shifts and rotates (asl, asr, lsl, lsr, rol, ror, roxl, roxr) are in
// kit_shifts.h. Their count is the immediate (1-8) or a register's value;
// register counts are taken modulo 64 there, so pass the register as it is.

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
inline uint32_t bset(uint32_t n, uint32_t v) {
    btst<S>(n, v);
    return lo<S>(v | bit_of<S>(n));
}
template <class S>
inline uint32_t bclr(uint32_t n, uint32_t v) {
    btst<S>(n, v);
    return lo<S>(v & ~bit_of<S>(n));
}
template <class S>
inline uint32_t bchg(uint32_t n, uint32_t v) {
    btst<S>(n, v);
    return lo<S>(v ^ bit_of<S>(n));
}

// ---- Memory ----------------------------------------------------------------
// One bus call per 68000 access, in the instruction's order.

// Step of (An)+ and -(An): the operand size, except that a byte keeps A7 even.
// A7 is recognised by the reference itself.
template <class S>
inline uint32_t step_of(const uint32_t& an) {
    if constexpr (S::bits == 8) return &an == &m68k_regs.a[7] ? 2u : 1u;
    else return static_cast<uint32_t>(S::bits / 8);
}

template <class S>
inline uint32_t rd(uint32_t address) {
    if constexpr (S::bits == 8) return m68k_read8(address);
    else if constexpr (S::bits == 16) return m68k_read16(address);
    else return m68k_read32(address);
}
// A plain write; longs high word first.
template <class S>
inline void wr(uint32_t address, uint32_t v) {
    if constexpr (S::bits == 8) m68k_write8(address, v);
    else if constexpr (S::bits == 16) m68k_write16(address, v);
    else m68k_write32(address, v);
}
// A long written low word first: to -(An), as CLR.L, and as the result of a
// read-modify-write instruction on memory. Bytes and words as wr.
template <class S>
inline void wr_low_first(uint32_t address, uint32_t v) {
    if constexpr (S::bits == 32) {
        m68k_write16(address + 2, v & 0xFFFF);
        m68k_write16(address, v >> 16);
    } else {
        wr<S>(address, v);
    }
}
// Result of ADD/SUB/AND/OR/EOR/NEG/NOT/... to a memory operand.
template <class S>
inline void wr_rmw(uint32_t address, uint32_t v) {
    wr_low_first<S>(address, v);
}
// A read-modify-write instruction on a memory operand (ADDQ, SUBI, NEG, NOT,
// NBCD, a shift by one, ...): one read, then the result written back (a long
// low word first). op maps the operand to the result and sets the flags, e.g.
// rmw<W>(a, &neg<W>) or rmw<L>(a, [](uint32_t v) { return sub<L>(6, v); }).
template <class S, class Op>
inline uint32_t rmw(uint32_t address, Op op) {
    uint32_t r = op(rd<S>(address));
    wr_rmw<S>(address, r);
    return r;
}
// MOVE to -(An): An -= size (2 for a byte on A7), then the write.
template <class S>
inline void wr_predec(uint32_t& an, uint32_t v) {
    an -= step_of<S>(an);
    wr_low_first<S>(an, v);
}
// MOVE from (An)+: the read, then An += size (2 for a byte on A7).
template <class S>
inline uint32_t rd_postinc(uint32_t& an) {
    uint32_t v = rd<S>(an);
    an += step_of<S>(an);
    return v;
}
// MOVE to (An)+: the write, then An += size (2 for a byte on A7).
template <class S>
inline void wr_postinc(uint32_t& an, uint32_t v) {
    wr<S>(an, v);
    an += step_of<S>(an);
}
// MOVE (Ay)+,(Ax)+: read and step Ay, set N Z, then write and step Ax.
template <class S>
inline void move_postinc(uint32_t& ay, uint32_t& ax) {
    uint32_t v = move<S>(rd_postinc<S>(ay));
    wr_postinc<S>(ax, v);
}
// -(An) as a source: An -= size, then the read.
template <class S>
inline uint32_t rd_predec(uint32_t& an) {
    an -= step_of<S>(an);
    return rd<S>(an);
}
// CMPM (Ay)+,(Ax)+: the source is read (and Ay stepped) before the destination.
template <class S>
inline void cmpm(uint32_t& ay, uint32_t& ax) {
    uint32_t src = rd_postinc<S>(ay);
    uint32_t dst = rd_postinc<S>(ax);
    cmp<S>(src, dst);
}
// ADDX, SUBX, ABCD and SBCD -(Ay),-(Ax): Ay is stepped and the source read,
// then Ax is stepped and the destination read, then the result written there.
template <class S>
inline void addx_mem(uint32_t& ay, uint32_t& ax) {
    uint32_t src = rd_predec<S>(ay);
    uint32_t dst = rd_predec<S>(ax);
    wr_rmw<S>(ax, addx<S>(src, dst));
}
template <class S>
inline void subx_mem(uint32_t& ay, uint32_t& ax) {
    uint32_t src = rd_predec<S>(ay);
    uint32_t dst = rd_predec<S>(ax);
    wr_rmw<S>(ax, subx<S>(src, dst));
}
inline void abcd_mem(uint32_t& ay, uint32_t& ax) {
    uint32_t src = rd_predec<B>(ay);
    uint32_t dst = rd_predec<B>(ax);
    wr<B>(ax, abcd(src, dst));
}
inline void sbcd_mem(uint32_t& ay, uint32_t& ax) {
    uint32_t src = rd_predec<B>(ay);
    uint32_t dst = rd_predec<B>(ax);
    wr<B>(ax, sbcd(src, dst));
}
// CLR on memory reads the operand before writing 0 (a long low word first).
template <class S>
inline void clr_mem(uint32_t address) {
    rd<S>(address);
    wr_low_first<S>(address, clr<S>());
}
// Scc on memory reads the byte before writing it.
inline void scc_mem(uint32_t address, bool condition) {
    m68k_read8(address);
    m68k_write8(address, scc(condition));
}
// TAS: test the byte, then set its bit 7.
inline void tas(uint32_t address) {
    uint32_t v = m68k_read8(address);
    move<B>(v);
    m68k_write8(address, v | 0x80);
}

// Stack pushes and pops on A7 (the stack stays even for bytes).
template <class S>
inline void push(uint32_t v) {
    wr_predec<S>(A[7], v);
}
template <class S>
inline uint32_t pop() {
    return rd_postinc<S>(A[7]);
}
// PEA: a long push, low word first like every long write to -(A7) except
// the return address of JSR and BSR.
inline void pea(uint32_t address) { push<L>(address); }

// MOVEM register masks: bit i is register i of D0-D7 (bits 0-7) and A0-A7
// (bits 8-15), whatever the addressing mode.
// Register lists as the listing writes them: movem.l d0-d6/a0 is
// d_regs(0, 6) | a_regs(0). One number gives a single register.
constexpr uint16_t d_regs(int from, int to = -1) {
    if (to < 0) to = from;
    return static_cast<uint16_t>(((1u << (to + 1)) - 1) & ~((1u << from) - 1));
}
constexpr uint16_t a_regs(int from, int to = -1) { return static_cast<uint16_t>(d_regs(from, to) << 8); }
inline constexpr uint16_t kAllButA7 = d_regs(0, 7) | a_regs(0, 6);
static_assert(kAllButA7 == 0x7FFF && d_regs(6) == 0x0040 && a_regs(6) == 0x4000);
uint32_t& reg_by_index(int index);
// MOVEM regs,-(An): from the highest-numbered register down; longs low word first.
template <class S>
void movem_to_predec(uint16_t mask, uint32_t& an);
// MOVEM regs,<ea>: from D0 up at increasing addresses; longs high word first.
template <class S>
void movem_to_mem(uint16_t mask, uint32_t address);
// MOVEM <ea>,regs and (An)+,regs: from D0 up, words sign-extended, then one
// word read past the last register. The postincrement form updates An.
template <class S>
uint32_t movem_from_mem(uint16_t mask, uint32_t address);
template <class S>
void movem_from_postinc(uint16_t mask, uint32_t& an);

// ---- Calls, returns, jumps -------------------------------------------------

// JSR/BSR: push the return address (high word first) on the 68000 stack and
// the shadow stack, run the callee, then check that it came back.
inline bool call(uint32_t ret, GameRoutine routine) {
    A[7] -= 4;
    m68k_write32(A[7], ret);
    m68k_call_push(ret);
    if (m68k_call_hook) routine = m68k_hooked_call(ret, routine);
    routine();
    return m68k_return_check(ret, 0);
}
inline bool call_computed(uint32_t ret, uint32_t target) {
    A[7] -= 4;
    m68k_write32(A[7], ret);
    m68k_call_push(ret);
    m68k_call_computed(target, 0);
    return m68k_return_check(ret, 0);
}
inline void rts() {
    R.pc = m68k_read32(A[7]);
    A[7] += 4;
}
// RTE (privileged): SR, then PC, from the stack; no interrupt check.
// Returns false when the privilege exception says to return at once.
bool rte(uint32_t here);

// Privileged writes of the whole SR, each followed by the interrupt safe
// point at the next instruction. Return false when the routine must return.
enum class SrOp { Move, And, Or, Eor };
bool sr_write(SrOp op, uint32_t operand, uint32_t here, uint32_t next);

}  // namespace k68

#include "runtime/kit_shifts.h"

// Control-flow forms: each may leave the routine, so they are statements.

// JSR or BSR to a routine; ret is the address after the call instruction.
#define JSR(ret, routine)                                  \
    do {                                                   \
        if (!::k68::call((ret), &::game::routine)) return; \
    } while (0)
#define BSR(ret, routine) JSR(ret, routine)
// MOVEM.L regs,-(A7); BSR routine; MOVEM.L (A7)+,regs: the wrapper of entry
// points that keep the registers their worker changes.
#define BSR_KEEPING(regs, ret, routine)                                   \
    do {                                                                  \
        ::k68::movem_to_predec<::k68::L>((regs), ::k68::A[7]);            \
        BSR(ret, routine);                                                \
        ::k68::movem_from_postinc<::k68::L>((regs), ::k68::A[7]);         \
    } while (0)
// JSR through a register or a table.
#define JSR_COMPUTED(ret, target)                           \
    do {                                                    \
        if (!::k68::call_computed((ret), (target))) return; \
    } while (0)
// JMP through a register or a table: ends the routine.
#define JMP_COMPUTED(target)                \
    do {                                    \
        m68k_jump_computed((target), 0);    \
        return;                             \
    } while (0)
// A fixed jump, branch or fall-through into another routine's entry.
#define TAIL(routine)      \
    do {                   \
        ::game::routine(); \
        return;            \
    } while (0)
#define RTS()          \
    do {               \
        ::k68::rts();  \
        return;        \
    } while (0)
#define RTE(here)             \
    do {                      \
        ::k68::rte((here));   \
        return;               \
    } while (0)
#define MOVE_TO_SR(value, here, next)                                                 \
    do {                                                                              \
        if (!::k68::sr_write(::k68::SrOp::Move, (value), (here), (next))) return;     \
    } while (0)
#define ANDI_SR(value, here, next)                                                    \
    do {                                                                              \
        if (!::k68::sr_write(::k68::SrOp::And, (value), (here), (next))) return;      \
    } while (0)
#define ORI_SR(value, here, next)                                                     \
    do {                                                                              \
        if (!::k68::sr_write(::k68::SrOp::Or, (value), (here), (next))) return;       \
    } while (0)
#define EORI_SR(value, here, next)                                                    \
    do {                                                                              \
        if (!::k68::sr_write(::k68::SrOp::Eor, (value), (here), (next))) return;      \
    } while (0)
#define DIVU(dn, src, next, here)                                \
    do {                                                         \
        if (!::k68::divu((dn), (src), (next), (here))) return;   \
    } while (0)
#define DIVS(dn, src, next, here)                                \
    do {                                                         \
        if (!::k68::divs((dn), (src), (next), (here))) return;   \
    } while (0)
