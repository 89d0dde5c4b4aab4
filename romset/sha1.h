// SHA-1 (FIPS 180-4): a streaming digest and a one-call hex helper that the
// ROM-set loader uses to recognise files by content.
#pragma once
#include <cstddef>
#include <cstdint>

struct sha1_context {
    uint32_t state[5];
    uint64_t bit_count;  // message bits absorbed so far
    uint8_t buffer[64];
    uint64_t buffered;  // bytes waiting in buffer, 0-63 between calls
};

inline constexpr size_t kSha1DigestBytes = 20;
inline constexpr size_t kSha1HexBytes = 41;  // 40 digits and a NUL

void sha1_init(sha1_context* context);
void sha1_update(sha1_context* context, const void* data, size_t length);
// Pads, appends the length and writes the 20-byte digest (big-endian words).
void sha1_final(sha1_context* context, uint8_t digest[kSha1DigestBytes]);
// Compresses one 64-byte block into the chaining words.
void sha1_transform(sha1_context* context, const uint8_t block[64]);
// Digest of length bytes as 40 lower-case hex digits and a NUL.
void sha1_hex(const void* data, size_t length, char text[kSha1HexBytes]);
