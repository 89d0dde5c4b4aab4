// The one writer of big-endian program images: bytes, words, longs, 68000
// branches and texts, each checked against the image's size. It also keeps
// which writer wrote each byte, so that the table writers of one image
// cannot write the same bytes unnoticed (overlaps()).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace synthetic {

class Image {
public:
    // A view over the caller's bytes, which must outlive it.
    Image(uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
    explicit Image(std::vector<uint8_t>& bytes) : Image(bytes.data(), bytes.size()) {}

    // Later writes belong to the writer named (a name that outlives the
    // image, a string literal): from the first call on, a byte two writers
    // write is reported by overlaps().
    void begin(const char* writer);

    // Each write throws std::out_of_range when it reaches past the image.
    void byte(uint32_t at, uint8_t v);
    void word(uint32_t at, uint16_t v);
    void lng(uint32_t at, uint32_t v);
    // Words or longs from `at` on; the address after them.
    uint32_t words(uint32_t at, std::initializer_list<uint16_t> ws);
    uint32_t longs(uint32_t at, std::initializer_list<uint32_t> ls);
    // BRA.W, BRA.S (throws std::invalid_argument when the target is out of
    // its reach) and JMP abs.L from `at` to `target`.
    void bra_w(uint32_t at, uint32_t target);
    void bra_s(uint32_t at, uint32_t target);
    void jmp(uint32_t at, uint32_t target);
    // A 0-terminated string at `at`; the address after its terminator.
    uint32_t text(uint32_t at, const char* s);

    uint8_t byte_at(uint32_t at) const;
    uint16_t word_at(uint32_t at) const;
    uint8_t* data() { return bytes_; }
    size_t size() const { return size_; }

    // The bytes written by more than one writer, one line per run of them
    // ("0x04A668-0x04A66B: play over items"), in address order.
    std::vector<std::string> overlaps() const;

private:
    struct Overlap {
        uint32_t at;
        const char* first;
        const char* second;
    };
    void claim(uint32_t at, size_t n);

    uint8_t* bytes_;
    size_t size_;
    const char* writer_ = nullptr;
    std::vector<const char*> owner_;  // the writer of each byte, once begin() was called
    std::vector<Overlap> overlaps_;
};

}  // namespace synthetic
