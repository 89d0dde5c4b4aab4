/*
 * Stores big-endian values in the caller's buffer and tracks which writer wrote each byte. Byte,
 * word and text writes pass through claim(), which checks the range and notes the owner before
 * anything is stored; the long, list and branch writers build on word(). A write over another
 * writer's byte is logged, not refused, so clashes show up only when overlaps() is asked after the
 * writing.
 */
#include "synthetic/image.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace synthetic {

void Image::begin(const char* writer) {
    // Allocated on the first call only, so the owners recorded so far survive a change of writer.
    if (owner_.empty()) owner_.assign(size_, nullptr);
    writer_ = writer;
}

void Image::claim(uint32_t at, size_t n) {
    // Compares n with the room left, because at + n could wrap.
    if (at > size_ || n > size_ - at) {
        char what[96];
        std::snprintf(what, sizeof what, "synthetic image: %zu bytes at 0x%06X reach past its %zu bytes", n, at, size_);
        throw std::out_of_range(what);
    }
    if (owner_.empty()) return;
    for (size_t i = 0; i < n; ++i) {
        const char*& owner = owner_[at + i];
        // Names are compared by content, and a writer may rewrite its own bytes. The last writer
        // becomes the owner: A, B, A on one byte logs B over A, then A over B.
        if (owner != nullptr && std::strcmp(owner, writer_) != 0) {
            overlaps_.push_back({static_cast<uint32_t>(at + i), owner, writer_});
        }
        owner = writer_;
    }
}

void Image::byte(uint32_t at, uint8_t v) {
    claim(at, 1);
    bytes_[at] = v;
}

void Image::word(uint32_t at, uint16_t v) {
    claim(at, 2);
    bytes_[at] = static_cast<uint8_t>(v >> 8);
    bytes_[at + 1] = static_cast<uint8_t>(v);
}

void Image::lng(uint32_t at, uint32_t v) {
    word(at, static_cast<uint16_t>(v >> 16));
    word(at + 2, static_cast<uint16_t>(v));
}

uint32_t Image::words(uint32_t at, std::initializer_list<uint16_t> ws) {
    for (uint16_t w : ws) {
        word(at, w);
        at += 2;
    }
    return at;
}

uint32_t Image::longs(uint32_t at, std::initializer_list<uint32_t> ls) {
    for (uint32_t l : ls) {
        lng(at, l);
        at += 4;
    }
    return at;
}

void Image::bra_w(uint32_t at, uint32_t target) {
    word(at, 0x6000);
    // The displacement counts from at + 2: 0x04EEB2 to 0x04EEDE gives 0x2A.
    word(at + 2, static_cast<uint16_t>(target - (at + 2)));
}

void Image::bra_s(uint32_t at, uint32_t target) {
    const int32_t disp = static_cast<int32_t>(target - (at + 2));
    // A zero displacement byte selects the 16-bit form on the 68000, so a branch to at + 2 has no
    // short encoding.
    if (disp == 0 || disp < -128 || disp > 127) {
        char what[96];
        std::snprintf(what, sizeof what, "synthetic image: BRA.S at 0x%06X cannot reach 0x%06X", at, target);
        throw std::invalid_argument(what);
    }
    word(at, static_cast<uint16_t>(0x6000 | (disp & 0xFF)));
}

void Image::jmp(uint32_t at, uint32_t target) {
    word(at, 0x4EF9);
    lng(at + 2, target);
}

uint32_t Image::text(uint32_t at, const char* s) {
    const size_t n = std::strlen(s) + 1;
    claim(at, n);
    std::memcpy(bytes_ + at, s, n);
    return at + static_cast<uint32_t>(n);
}

uint8_t Image::byte_at(uint32_t at) const {
    if (at >= size_) throw std::out_of_range("synthetic image: read past its end");
    return bytes_[at];
}

uint16_t Image::word_at(uint32_t at) const { return static_cast<uint16_t>(byte_at(at) << 8 | byte_at(at + 1)); }

std::vector<std::string> Image::overlaps() const {
    std::vector<Overlap> overlaps = overlaps_;
    std::stable_sort(overlaps.begin(), overlaps.end(), [](const Overlap& a, const Overlap& b) { return a.at < b.at; });
    std::vector<std::string> lines;
    size_t i = 0;
    const std::vector<Overlap>& o = overlaps;
    while (i < o.size()) {
        size_t j = i;
        // A run needs consecutive addresses and the same two names; a byte logged twice ends it,
        // as its address repeats.
        while (j + 1 < o.size() && o[j + 1].at == o[j].at + 1 && std::strcmp(o[j + 1].first, o[i].first) == 0 &&
               std::strcmp(o[j + 1].second, o[i].second) == 0) {
            ++j;
        }
        char line[160];
        std::snprintf(line, sizeof line, "0x%06X-0x%06X: %s over %s", o[i].at, o[j].at, o[i].second, o[i].first);
        lines.push_back(line);
        i = j + 1;
    }
    return lines;
}

}  // namespace synthetic
