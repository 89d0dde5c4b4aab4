/*
 * Fills seven tables in turn from one running generator, so adding, resizing or reordering a fill
 * changes the contents of those after it.
 */
#include "synthetic/random_tables.h"

#include "game/library/records.h"

namespace synthetic {
namespace {

// xorshift32: fixed, well spread values that repeat on every build.
class Sequence {
public:
    // The seed must not be 0, since shifts and XORs would keep the state at 0.
    explicit Sequence(uint32_t seed) : state_(seed) {}
    uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }

private:
    uint32_t state_;
};

// Each byte is the top 8 bits of its own draw: 0x12345678 gives 0x12.
void bytes(Image& im, Sequence& s, uint32_t at, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) im.byte(at + i, static_cast<uint8_t>(s.next() >> 24));
}

}  // namespace

void write_random(Image& im) {
    Sequence s(0x2545F491);
    bytes(im, s, game::rom_random_bytes, 256);
    bytes(im, s, game::rom_random_bytes_7f, 128);
    bytes(im, s, game::rom_random_bytes_b, 256);
    bytes(im, s, game::rom_random_bytes_3f, 64);
    bytes(im, s, game::rom_random_bytes_3f_b, 64);
    // Offsets count bytes, so these 128 words span 256.
    for (uint32_t i = 0; i < 128; ++i) im.word(game::rom_random_words + 2 * i, static_cast<uint16_t>(s.next() >> 16));
    for (uint32_t i = 0; i < 64; ++i) im.lng(game::rom_random_longs + 4 * i, s.next());
}

}  // namespace synthetic
