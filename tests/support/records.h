// Builders for the records routine tests fill: task slots, object heads and
// part records, enemy bullets. Each writes straight into work RAM (no bus
// accesses), starting from a cleared record, and converts to the record's
// address:
//
//   uint32_t task = fixture::TaskBuilder(m, 12).step(2).arg(1, x).word_at(0x10, y);
//   fixture::PartBuilder(m, game::ram_part_pool_a).in_use().pos(0x1000, 0x2000);
//
// Offsets given to byte_at/word_at/long_at are from the start of the record.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "game/library/records.h"
#include "runtime/machine.h"
#include "tests/support/fixture.h"

namespace fixture {

// Raw fields of a record of `size` bytes at `address`, cleared on creation.
template <class Self>
class RecordBuilder {
public:
    RecordBuilder(Machine* m, uint32_t address, uint32_t size) : m_(m), address_(address), size_(size) {
        for (uint32_t i = 0; i < size; ++i) set8(m_, address_ + i, 0);
    }
    uint32_t address() const { return address_; }
    operator uint32_t() const { return address_; }

    Self& byte_at(uint32_t offset, uint8_t v) { return put(offset, 1, v); }
    Self& word_at(uint32_t offset, uint16_t v) { return put(offset, 2, v); }
    Self& long_at(uint32_t offset, uint32_t v) { return put(offset, 4, v); }

protected:
    Self& put(uint32_t offset, uint32_t width, uint32_t v) {
        EXPECT_LE(offset + width, size_) << "field +" << offset << " outside the record";
        if (width == 1) set8(m_, address_ + offset, static_cast<uint8_t>(v));
        if (width == 2) set16(m_, address_ + offset, static_cast<uint16_t>(v));
        if (width == 4) set32(m_, address_ + offset, v);
        return static_cast<Self&>(*this);
    }
    uint16_t word(uint32_t offset) const { return get16(m_, address_ + offset); }

    Machine* m_;
    uint32_t address_;
    uint32_t size_;
};

// A task slot (64 bytes at 0x100002 + 64 slot), live: word +0 = 0x8000 + slot.
class TaskBuilder : public RecordBuilder<TaskBuilder> {
public:
    TaskBuilder(Machine* m, uint32_t slot) : RecordBuilder(m, game::task::record(slot), game::task::size), slot_(slot) {
        EXPECT_LT(slot, game::task::count) << "task slot";
        live();
    }
    TaskBuilder& live() { return word_at(game::task::state, static_cast<uint16_t>(game::task::state_live + slot_)); }
    TaskBuilder& free() { return word_at(game::task::state, 0); }
    // Bit 14 of word +0.
    TaskBuilder& suspended(bool on = true) {
        uint16_t w = word(game::task::state);
        uint16_t bit = 1u << game::task::bit_suspended;
        return word_at(game::task::state, static_cast<uint16_t>(on ? (w | bit) : (w & ~bit)));
    }
    TaskBuilder& step(uint16_t s) { return word_at(game::task::step, s); }
    // Long argument n = 1..3 (D1-D3 at creation), at +4 n.
    TaskBuilder& arg(uint32_t n, uint32_t v) {
        EXPECT_TRUE(n >= 1 && n <= 3) << "task argument " << n;
        return long_at(4 * n, v);
    }

private:
    uint32_t slot_;
};

// The object head (first 28 bytes of part, pool and bullet records).
template <class Self>
class HeadBuilder : public RecordBuilder<Self> {
public:
    using RecordBuilder<Self>::RecordBuilder;
    Self& state(uint16_t w) { return this->word_at(game::head::state, w); }
    Self& pos(uint16_t a, uint16_t b) {
        this->word_at(game::head::pos_a, a);
        return this->word_at(game::head::pos_b, b);
    }
    Self& offset(uint16_t a, uint16_t b) {
        this->word_at(game::head::offset_a, a);
        return this->word_at(game::head::offset_b, b);
    }
    Self& attr(uint16_t w) { return this->word_at(game::head::attr, w); }
    Self& frame(uint16_t code) { return this->word_at(game::head::code, code); }
    Self& sprite_size(uint16_t w) { return this->word_at(game::head::size, w); }
    Self& anim_timer(uint16_t w) { return this->word_at(game::head::anim_timer, w); }
    Self& script(uint32_t pointer) { return this->long_at(game::head::anim_ptr, pointer); }
    Self& owner_word(uint16_t w) { return this->word_at(game::head::owner_word, w); }
    Self& speed(uint8_t index) { return this->byte_at(game::head::speed, index); }
    Self& direction(uint8_t d) { return this->byte_at(game::head::direction, d); }
};

// A part record (32 bytes) at an address, e.g. game::ram_part_pool_a + 32 i.
class PartBuilder : public HeadBuilder<PartBuilder> {
public:
    PartBuilder(Machine* m, uint32_t address) : HeadBuilder(m, address, game::part::size) {}
    PartBuilder& in_use() { return state(static_cast<uint16_t>(game::part::word_in_use)); }
    PartBuilder& hit_points(uint16_t hp) { return owner_word(hp); }
};

// Enemy bullet record n (64 bytes) of the bullet table.
class BulletBuilder : public HeadBuilder<BulletBuilder> {
public:
    BulletBuilder(Machine* m, uint32_t n)
        : HeadBuilder(m, game::ram_bullet_table + game::bullet_record_size * n, game::bullet_record_size) {
        EXPECT_LT(n, 300u) << "bullet record";
    }
    // Owner record (+32) and the offset from its position (+36: A high, B low).
    BulletBuilder& owner(uint32_t record, uint16_t off_a = 0, uint16_t off_b = 0) {
        long_at(32, record);
        return long_at(36, static_cast<uint32_t>(off_a) << 16 | off_b);
    }
    BulletBuilder& velocity(uint16_t a, uint16_t b) {
        word_at(42, a);
        return word_at(44, b);
    }
    BulletBuilder& per_frame(uint32_t routine) { return long_at(60, routine); }
};

// One entry of a sprite list as the appenders write it (16 bytes).
struct ListedSprite {
    uint16_t a, b, attr, code, zoom_a, zoom_b, size;
    bool operator==(const ListedSprite&) const = default;
    friend void PrintTo(const ListedSprite& s, std::ostream* os) {
        *os << std::hex << "{" << s.a << ", " << s.b << ", " << s.attr << ", " << s.code << ", " << s.zoom_a << ", "
            << s.zoom_b << ", " << s.size << "}";
    }
};

// The entries from `first` up to the list's write pointer.
inline std::vector<ListedSprite> listed_sprites(const Machine* m, uint32_t first) {
    std::vector<ListedSprite> out;
    for (uint32_t a = first; a < get32(m, game::ram_sprite_write_ptr); a += 16)
        out.push_back({get16(m, a), get16(m, a + 2), get16(m, a + 4), get16(m, a + 6), get16(m, a + 8),
                       get16(m, a + 10), get16(m, a + 12)});
    return out;
}

}  // namespace fixture
