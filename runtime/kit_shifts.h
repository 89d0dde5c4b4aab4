// Shifts and rotates of the instruction kit (included by kit.h): count first,
// as the listing writes them (lsl.w #2,d0 is lsl<W>(2, D[0])).
#pragma once

namespace k68 {

namespace detail {
template <class S>
inline void shift_result(uint32_t r) {
    set_nz<S>(r);
}
}  // namespace detail

// A zero count clears C and leaves X alone; a nonzero count puts the last bit shifted out in both.
// V is cleared on both paths.
template <class S>
inline Result<S> lsl(uint32_t count, uint32_t v) {
    // Only the low six bits count, so 64 acts as 0 and the largest shift is 63, which the 64-bit x
    // can still take.
    uint32_t n = count & 63;
    uint64_t x = lo<S>(v);
    R.v = 0;
    if (n == 0) {
        R.c = 0;
        detail::shift_result<S>(static_cast<uint32_t>(x));
        return detail::result<S>(static_cast<uint32_t>(x));
    }
    uint32_t r = n > static_cast<uint32_t>(S::bits) ? 0 : lo<S>(static_cast<uint32_t>(x << n));
    // At n equal to the width, the result is 0 but the last bit out is still bit 0 of the operand.
    // Beyond the width it is 0.
    R.c = R.x = n > static_cast<uint32_t>(S::bits) ? 0 : (x >> (S::bits - n)) & 1;
    detail::shift_result<S>(r);
    return detail::result<S>(r);
}

template <class S>
inline Result<S> asl(uint32_t count, uint32_t v) {
    uint32_t n = count & 63;
    uint32_t x = lo<S>(v);
    // Must run before V is set below, because lsl clears it.
    Result<S> r = lsl<S>(n, v);
    if (n == 0) return r;
    // V: the sign bit changed at some point, i.e. the top n+1 bits of the
    // operand were not all equal.
    if (n >= static_cast<uint32_t>(S::bits)) {
        R.v = x != 0;
    } else {
        // For a word and n = 1 the mask is 0xC000: 0x4000 gives top = 0x4000, neither 0 nor the
        // mask, so V is set.
        uint32_t top_mask = lo<S>(~0u << (S::bits - 1 - n));
        uint32_t top = x & top_mask;
        R.v = top != 0 && top != top_mask;
    }
    return r;
}

template <class S>
inline Result<S> lsr(uint32_t count, uint32_t v) {
    uint32_t n = count & 63;
    uint32_t x = lo<S>(v);
    R.v = 0;
    if (n == 0) {
        R.c = 0;
        detail::shift_result<S>(x);
        return detail::result<S>(x);
    }
    uint32_t r = n >= static_cast<uint32_t>(S::bits) ? 0 : x >> n;
    // lsr<B>(8, 0x80) gives 0 with C and X set; a count of 9 clears both.
    R.c = R.x = n > static_cast<uint32_t>(S::bits) ? 0 : (x >> (n - 1)) & 1;
    detail::shift_result<S>(r);
    return detail::result<S>(r);
}

template <class S>
inline Result<S> asr(uint32_t count, uint32_t v) {
    uint32_t n = count & 63;
    int32_t x = sext<S>(v);
    R.v = 0;
    if (n == 0) {
        R.c = 0;
        detail::shift_result<S>(static_cast<uint32_t>(x));
        return detail::result<S>(static_cast<uint32_t>(x));
    }
    // Stopping at bits - 1 fills the result with the sign and keeps the host shift below 32.
    uint32_t shift = n >= static_cast<uint32_t>(S::bits) ? S::bits - 1 : n;
    uint32_t r = lo<S>(static_cast<uint32_t>(x >> shift));
    R.c = R.x = n >= static_cast<uint32_t>(S::bits) ? (x < 0) : (static_cast<uint32_t>(x >> (n - 1)) & 1);
    detail::shift_result<S>(r);
    return detail::result<S>(r);
}

// Rotates leave X untouched.
template <class S>
inline Result<S> rol(uint32_t count, uint32_t v) {
    uint32_t n = count & 63;
    uint32_t x = lo<S>(v);
    R.v = 0;
    if (n == 0) {
        R.c = 0;
        detail::shift_result<S>(x);
        return detail::result<S>(x);
    }
    uint32_t k = n % S::bits;
    // k is 0 for whole turns; the test avoids a host shift by 32 for longs. rol<B>(8, 0x81) keeps
    // 0x81 but sets C from bit 0, unlike a zero count, which clears C.
    uint32_t r = k == 0 ? x : lo<S>((x << k) | (x >> (S::bits - k)));
    R.c = r & 1;
    detail::shift_result<S>(r);
    return detail::result<S>(r);
}

template <class S>
inline Result<S> ror(uint32_t count, uint32_t v) {
    uint32_t n = count & 63;
    uint32_t x = lo<S>(v);
    R.v = 0;
    if (n == 0) {
        R.c = 0;
        detail::shift_result<S>(x);
        return detail::result<S>(x);
    }
    uint32_t k = n % S::bits;
    uint32_t r = k == 0 ? x : lo<S>((x >> k) | (x << (S::bits - k)));
    // The last bit rotated out of the bottom is now the top bit.
    R.c = is_neg<S>(r);
    detail::shift_result<S>(r);
    return detail::result<S>(r);
}

// ROXL/ROXR rotate through X: a (bits + 1)-bit rotation.
template <class S>
inline Result<S> roxl(uint32_t count, uint32_t v) {
    uint32_t n = (count & 63) % (S::bits + 1);
    uint64_t x = lo<S>(v);
    R.v = 0;
    // X sits just above the operand, so a long needs 33 bits. With X set, roxl<B>(1, 0x80) turns
    // 0x180 into 0x101: result 0x01, X set.
    uint64_t wide = x | (static_cast<uint64_t>(R.x) << S::bits);
    for (uint32_t i = 0; i < n; ++i) {
        uint64_t out = (wide >> S::bits) & 1;
        wide = ((wide << 1) | out) & ((uint64_t{1} << (S::bits + 1)) - 1);
    }
    uint32_t r = lo<S>(static_cast<uint32_t>(wide));
    R.x = (wide >> S::bits) & 1;
    // Also holds for a zero count, where C takes the unchanged X.
    R.c = R.x;
    detail::shift_result<S>(r);
    return detail::result<S>(r);
}

template <class S>
inline Result<S> roxr(uint32_t count, uint32_t v) {
    uint32_t n = (count & 63) % (S::bits + 1);
    uint64_t x = lo<S>(v);
    R.v = 0;
    uint64_t wide = x | (static_cast<uint64_t>(R.x) << S::bits);
    for (uint32_t i = 0; i < n; ++i) {
        uint64_t out = wide & 1;
        // The right shift empties the X position, so the OR needs no mask.
        wide = (wide >> 1) | (out << S::bits);
    }
    uint32_t r = lo<S>(static_cast<uint32_t>(wide));
    R.x = (wide >> S::bits) & 1;
    R.c = R.x;
    detail::shift_result<S>(r);
    return detail::result<S>(r);
}

}  // namespace k68
