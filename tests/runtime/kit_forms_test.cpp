// The forms the kit refuses to compile, each beside the form a routine
// writes instead, so that no check holds for an unrelated reason (a misspelt
// name would fail both); and what the accepted register forms store.
#include <gtest/gtest.h>

#include <concepts>
#include <cstdint>
#include <utility>

#include "game/routine.h"

namespace {

using k68::B;
using k68::L;
using k68::Result;
using k68::W;

// put(Dn, r): only a Result reaches a data register, and put<S> only takes a
// Result of its own size.
template <class V>
concept PutsIntoD = requires(V v) {
    k68::put(k68::D[0], v);
};
template <class S, class V>
concept PutsSizedIntoD = requires(V v) {
    k68::put<S>(k68::D[0], v);
};
static_assert(PutsIntoD<Result<B>> && PutsIntoD<Result<W>> && PutsIntoD<Result<L>>);
static_assert(!PutsIntoD<uint32_t> && !PutsIntoD<int>);
static_assert(PutsSizedIntoD<W, Result<W>>);
static_assert(!PutsSizedIntoD<W, Result<L>> && !PutsSizedIntoD<L, Result<W>> && !PutsSizedIntoD<B, uint32_t>);

// D[n] reads as a value and cannot be assigned or changed in place.
template <class V>
concept AssignsToD = requires(V v) {
    k68::D[0] = v;
};
template <class V>
concept AddsToD = requires(V v) {
    k68::D[0] += v;
};
static_assert(!AssignsToD<uint32_t> && !AssignsToD<Result<L>> && !AssignsToD<k68::DReg>);
template <class R>
concept Increments = requires(R r) {
    ++r;
};
static_assert(!AddsToD<uint32_t> && !Increments<k68::DReg> && Increments<uint32_t&>);
static_assert(std::convertible_to<k68::DReg, uint32_t>);

// A[n] is a plain register: values go in, results do not (MOVEA and ADDA
// change no flags, so nothing there needs a Result).
template <class V>
concept AssignsToA = requires(V v) {
    k68::A[0] = v;
};
static_assert(AssignsToA<uint32_t> && AssignsToA<k68::DReg>);
static_assert(!AssignsToA<Result<L>> && !AssignsToA<Result<W>>);

// A Result is not a value: it is read with .value(), and no value turns into
// one by itself.
static_assert(!std::convertible_to<Result<W>, uint32_t> && !std::convertible_to<Result<L>, uint32_t>);
static_assert(!std::convertible_to<uint32_t, Result<L>>);
static_assert(!std::convertible_to<Result<B>, Result<W>> && !std::convertible_to<Result<L>, Result<W>>);
template <class V>
concept IsAnAddOperand = requires(V v) {
    k68::add<W>(v, 0u);
};
static_assert(IsAnAddOperand<uint32_t> && IsAnAddOperand<k68::DReg> && !IsAnAddOperand<Result<W>>);

// wr(ea, r) and push(r): memory is written with a Result of the operand size.
template <class V>
concept WritesMemory = requires(k68::Ea e, V v) {
    k68::wr(e, v);
};
template <class S, class V>
concept WritesMemorySized = requires(k68::Ea e, V v) {
    k68::wr<S>(e, v);
};
static_assert(WritesMemory<Result<B>> && WritesMemorySized<B, Result<B>>);
static_assert(!WritesMemory<uint32_t>);
static_assert(!WritesMemorySized<B, Result<W>> && !WritesMemorySized<W, Result<L>> && !WritesMemorySized<L, uint32_t>);
template <class V>
concept Pushes = requires(V v) {
    k68::push(v);
};
static_assert(Pushes<Result<W>> && !Pushes<uint32_t>);

// rmw<S>(ea, op, src): the operation is of the operand's size.
template <class S, auto Op>
concept ModifiesWith = requires(k68::Ea e) {
    k68::rmw<S>(e, Op, 1u);
};
template <class S, auto Op>
concept ModifiesWithUnary = requires(k68::Ea e) {
    k68::rmw<S>(e, Op);
};
static_assert(ModifiesWith<W, &k68::add<W>> && ModifiesWith<L, &k68::sub<L>> && ModifiesWith<B, &k68::bset<B>>);
static_assert(!ModifiesWith<W, &k68::add<L>> && !ModifiesWith<L, &k68::sub<W>> && !ModifiesWith<B, &k68::bset<L>>);
static_assert(ModifiesWithUnary<W, &k68::neg<W>> && !ModifiesWithUnary<W, &k68::neg<B>>);

// (An)+ and -(An) name an address register; a computed address or a data
// register has nothing to step.
template <class V>
concept Steps = requires {
    k68::postinc(std::declval<V>());
}
&&requires { k68::predec(std::declval<V>()); };
static_assert(Steps<uint32_t&>);
static_assert(!Steps<uint32_t> && !Steps<k68::DReg>);

// DBcc and DIVU/DIVS work on data registers only.
template <class V>
concept CountsDown = requires(V& v) {
    k68::dbra(v);
};
template <class V>
concept Divides = requires(V& v) {
    k68::divu(v, 1u, 0u, 0u);
};
static_assert(CountsDown<k68::DReg> && !CountsDown<uint32_t>);
static_assert(Divides<k68::DReg> && !Divides<uint32_t>);

TEST(KitForms, AResultHoldsItsSizeAndPutKeepsTheBitsAbove) {
    using Put = void (*)(uint32_t v);
    struct Case {
        const char* name;
        Put put;
        uint32_t result;  // D2 afterwards, from 0x11223344
    };
    const Case cases[] = {
        {"move.b", [](uint32_t v) { k68::put(k68::D[2], k68::move<B>(v)); }, 0x112233EF},
        {"move.w", [](uint32_t v) { k68::put(k68::D[2], k68::move<W>(v)); }, 0x1122CDEF},
        {"move.l", [](uint32_t v) { k68::put(k68::D[2], k68::move<L>(v)); }, 0x89ABCDEF},
        {"add.b carries nothing into bit 8", [](uint32_t v) { k68::put(k68::D[2], k68::add<B>(v, 0x44)); }, 0x11223333},
        {"ext.w keeps the upper word", [](uint32_t v) { k68::put(k68::D[2], k68::ext<W>(v)); }, 0x1122FFEF},
        {"scc writes the low byte only", [](uint32_t) { k68::put(k68::D[2], k68::scc(true)); }, 0x112233FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m68k_regs.d[2] = 0x11223344;
        c.put(0x89ABCDEF);
        EXPECT_EQ(m68k_regs.d[2], c.result);
    }
    EXPECT_EQ(k68::move<B>(0x1FF).value(), 0xFFu);
    EXPECT_EQ(k68::add<W>(0xFFFF, 0xFFFF).value(), 0xFFFEu);
    EXPECT_EQ(k68::lsl<B>(1, 0xC0).value(), 0x80u);
}

}  // namespace
