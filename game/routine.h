// How a game routine is written: registration, calls, returns, jumps and
// the other instructions that may end a routine, on top of the instruction
// kit (runtime/kit.h).
//
//   GAME_ROUTINE(0x012340, enemy_step) {
//       put(D[0], move<W>(rd<W>(A[6] + 2)));   // move.w  2(a6),d0
//       put(D[0], add<W>(0x40, D[0]));         // addi.w  #$40,d0
//       wr(A[6] + 2, move<W>(D[0]));           // move.w  d0,2(a6)
//       JSR(0x01234E, object_draw);            // jsr     object_draw
//       RTS();                                 // rts
//   }
//
// GAME_ROUTINE(address, name) defines and registers a routine; GAME_ENTRY
// registers a further address for an existing routine (an entry that is one
// jump to it). Both stand at the start of a line inside namespace game: the
// build collects them into the sorted dispatch table and into one generated
// header per source file (game/<folder>/<file>.routines.h, for tests). A
// call names its callee and declares it where it is written, so a routine
// file depends on no list of routines.
//
// Every form below that may end the routine is a statement that returns at
// once when the 68000 program went elsewhere. Instruction addresses come in
// one order: the instruction's own address first, then the next one's.
//
// Native helpers shared by several routines are `static` functions in
// namespace game (not in an unnamed namespace: the declarations the call
// forms make must land in namespace game). A helper that makes calls is void
// and is called with HELPER(...), which returns at once when one of its calls
// unwound; a helper that ends the routine (an RTS or TAIL in it) is called as
// the routine's last statement.
//
// Nothing with a destructor may live in a routine: the frame end can leave
// it by a long jump.
#pragma once

#include "runtime/kit.h"

#define GAME_ROUTINE(address, name)                                                                        \
    static_assert(static_cast<unsigned long>(address) <= 0xFFFFFFul, "a 68000 entry address has 24 bits"); \
    void name()
#define GAME_ENTRY(address, name) \
    static_assert(static_cast<unsigned long>(address) <= 0xFFFFFFul, "a 68000 entry address has 24 bits")

// JSR or BSR to a routine; ret is the address after the call instruction.
#define JSR(ret, routine)                          \
    do {                                           \
        void routine();                            \
        if (!::k68::call((ret), &routine)) return; \
    } while (0)
#define BSR(ret, routine) JSR(ret, routine)
// MOVEM.L regs,-(A7); BSR routine; MOVEM.L (A7)+,regs: the wrapper of entry
// points that keep the registers their worker changes.
#define BSR_KEEPING(regs, ret, routine)                           \
    do {                                                          \
        ::k68::movem_to_predec<::k68::L>((regs), ::k68::A[7]);    \
        BSR(ret, routine);                                        \
        ::k68::movem_from_postinc<::k68::L>((regs), ::k68::A[7]); \
    } while (0)
// JSR through a register or a table.
#define JSR_COMPUTED(ret, target)                           \
    do {                                                    \
        if (!::k68::call_computed((ret), (target))) return; \
    } while (0)
// JMP through a register or a table: ends the routine.
#define JMP_COMPUTED(target)             \
    do {                                 \
        m68k_jump_computed((target), 0); \
        return;                          \
    } while (0)
// A fixed jump, branch or fall-through into another routine's entry.
#define TAIL(routine)          \
    do {                       \
        void routine();        \
        ::k68::tail(&routine); \
        return;                \
    } while (0)
#define RTS()         \
    do {              \
        ::k68::rts(); \
        return;       \
    } while (0)
#define RTE(here)                 \
    do {                          \
        (void)::k68::rte((here)); \
        return;                   \
    } while (0)
// After pea(entry): a jump whose target returns to the pushed entry; the
// next statement stands for the jumping routine's entry.
#define JMP_TO_PUSHED(entry, target)                           \
    do {                                                       \
        if (!::k68::jump_to_pushed((entry), (target))) return; \
    } while (0)
#define BRA_TO_PUSHED(entry, routine)                            \
    do {                                                         \
        void routine();                                          \
        if (!::k68::branch_to_pushed((entry), &routine)) return; \
    } while (0)
// A jump that restarts the program from the run loop (the reset routine,
// reached from deep inside the game): PC is set to the target and every
// native frame returns, as no return check finds its address; the run loop
// then dispatches the target, so native frames never nest without bound.
#define JMP_RESTARTING(address)  \
    do {                         \
        ::k68::R.pc = (address); \
        return;                  \
    } while (0)
// A native helper that makes calls (see above).
#define HELPER(...)                   \
    do {                              \
        ::k68::unwinding = false;     \
        __VA_ARGS__;                  \
        if (::k68::unwinding) return; \
    } while (0)
// Privileged writes of the whole SR; each is an interrupt safe point.
#define MOVE_TO_SR(value, here, next)                                             \
    do {                                                                          \
        if (!::k68::sr_write(::k68::SrOp::Move, (value), (here), (next))) return; \
    } while (0)
#define ANDI_SR(value, here, next)                                               \
    do {                                                                         \
        if (!::k68::sr_write(::k68::SrOp::And, (value), (here), (next))) return; \
    } while (0)
#define ORI_SR(value, here, next)                                               \
    do {                                                                        \
        if (!::k68::sr_write(::k68::SrOp::Or, (value), (here), (next))) return; \
    } while (0)
#define EORI_SR(value, here, next)                                               \
    do {                                                                         \
        if (!::k68::sr_write(::k68::SrOp::Eor, (value), (here), (next))) return; \
    } while (0)
// DIVU.W / DIVS.W src,Dn: a zero divisor raises exception 5.
#define DIVU(dn, src, here, next)                              \
    do {                                                       \
        if (!::k68::divu((dn), (src), (here), (next))) return; \
    } while (0)
// A division whose divisor the code has just shown is not 0: it cannot
// raise its exception, so it needs no addresses.
#define DIVU_NONZERO(dn, src) (void)::k68::divu((dn), (src), 0, 0)
#define DIVS(dn, src, here, next)                              \
    do {                                                       \
        if (!::k68::divs((dn), (src), (here), (next))) return; \
    } while (0)

namespace game {
// Some loops of the game draw random bytes, or read on through the random
// table, until a value fits, and have no bound: a table without a fitting
// value would hang the frame. Such a loop counts its passes with a Retries
// and, once retry_limit passes have run, goes on with the value of the last
// one, so the game's own choice stands whenever one of those passes finds
// it. Each loop that does so says so with a "Mended:" line.
inline constexpr unsigned retry_limit = 256;
struct Retries {
    unsigned passes = 1;
    // After a pass whose value did not fit: true when another may run.
    [[nodiscard]] bool again() { return passes++ < retry_limit; }
};
}  // namespace game
