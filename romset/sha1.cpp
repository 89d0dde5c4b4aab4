/*
 * Cuts the input into 64-byte blocks, mixes each into five chaining words and writes those words
 * out as the digest. sha1_update tops up the context's buffer first, feeds whole blocks to
 * sha1_transform and keeps the tail for the next call; sha1_final pads through the same path. A
 * context needs sha1_init before its first update and again after sha1_final, which leaves the
 * padding mixed into the state.
 */
#include "romset/sha1.h"

#include <algorithm>
#include <cstring>

namespace {

// n must stay within 1 to 31: a rotation by 0 would shift right by 32, which is undefined for a
// 32-bit value.
inline uint32_t rol(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

inline uint32_t load_be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

}  // namespace

void sha1_init(sha1_context* c) {
    c->state[0] = 0x67452301u;
    c->state[1] = 0xEFCDAB89u;
    c->state[2] = 0x98BADCFEu;
    c->state[3] = 0x10325476u;
    c->state[4] = 0xC3D2E1F0u;
    c->bit_count = 0;
    c->buffered = 0;
    std::memset(c->buffer, 0, sizeof c->buffer);
}

void sha1_transform(sha1_context* c, const uint8_t block[64]) {
    // The 80-word schedule is kept as a 16-word ring.
    uint32_t w[16];
    for (int t = 0; t < 16; ++t) w[t] = load_be32(block + 4 * t);
    uint32_t a = c->state[0], b = c->state[1], cc = c->state[2], d = c->state[3], e = c->state[4];
    for (int t = 0; t < 80; ++t) {
        if (t >= 16) {
            // Modulo 16, t+13, t+8 and t+2 are t-3, t-8 and t-14, and slot t still holds word
            // t-16. For t = 16 this mixes slots 13, 8, 2 and 0, then overwrites slot 0.
            w[t & 15] = rol(w[(t + 13) & 15] ^ w[(t + 8) & 15] ^ w[(t + 2) & 15] ^ w[t & 15], 1);
        }
        uint32_t f, k;
        if (t < 20) {
            f = (b & cc) | (~b & d);
            k = 0x5A827999u;
        } else if (t < 40) {
            f = b ^ cc ^ d;
            k = 0x6ED9EBA1u;
        } else if (t < 60) {
            f = (b & cc) | (b & d) | (cc & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ cc ^ d;
            k = 0xCA62C1D6u;
        }
        const uint32_t temp = rol(a, 5) + f + e + k + w[t & 15];
        e = d;
        d = cc;
        cc = rol(b, 30);
        b = a;
        a = temp;
    }
    c->state[0] += a;
    c->state[1] += b;
    c->state[2] += cc;
    c->state[3] += d;
    c->state[4] += e;
}

void sha1_update(sha1_context* c, const void* data, size_t length) {
    const auto* p = static_cast<const uint8_t*>(data);
    c->bit_count += static_cast<uint64_t>(length) * 8;
    if (length == 0) return;
    if (c->buffered > 0) {
        // With 60 bytes waiting and 10 arriving, take is 4: the block is compressed and the other
        // 6 bytes go on to the code below.
        const size_t take = std::min<size_t>(length, 64 - c->buffered);
        std::memcpy(c->buffer + c->buffered, p, take);
        c->buffered += take;
        p += take;
        length -= take;
        if (c->buffered < 64) return;
        sha1_transform(c, c->buffer);
        c->buffered = 0;
    }
    // Whole blocks straight from the caller's bytes; no copy needed.
    for (; length >= 64; p += 64, length -= 64) sha1_transform(c, p);
    if (length > 0) {
        std::memcpy(c->buffer, p, length);
        c->buffered = length;
    }
}

void sha1_final(sha1_context* c, uint8_t digest[kSha1DigestBytes]) {
    // Saved before padding, because sha1_update counts the padding bytes as well.
    const uint64_t bits = c->bit_count;
    const uint8_t one = 0x80;
    const uint8_t zero = 0x00;
    // Zeros follow the marker until 8 bytes are left in a block. A 3-byte message gets 52 zeros;
    // for a 60-byte one the marker and 3 zeros fill the block, and 56 more zeros start another.
    sha1_update(c, &one, 1);
    while (c->buffered != 56) sha1_update(c, &zero, 1);
    uint8_t length_be[8];
    for (int i = 0; i < 8; ++i) length_be[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
    sha1_update(c, length_be, 8);
    for (int i = 0; i < 5; ++i) {
        digest[4 * i + 0] = static_cast<uint8_t>(c->state[i] >> 24);
        digest[4 * i + 1] = static_cast<uint8_t>(c->state[i] >> 16);
        digest[4 * i + 2] = static_cast<uint8_t>(c->state[i] >> 8);
        digest[4 * i + 3] = static_cast<uint8_t>(c->state[i]);
    }
}

void sha1_hex(const void* data, size_t length, char text[kSha1HexBytes]) {
    static const char kDigits[] = "0123456789abcdef";
    sha1_context c;
    sha1_init(&c);
    sha1_update(&c, data, length);
    uint8_t digest[kSha1DigestBytes];
    sha1_final(&c, digest);
    for (size_t i = 0; i < kSha1DigestBytes; ++i) {
        text[2 * i] = kDigits[digest[i] >> 4];
        text[2 * i + 1] = kDigits[digest[i] & 15];
    }
    text[40] = '\0';
}
