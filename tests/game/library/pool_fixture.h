// Test support for the object pools and the item handlers: constant random
// tables, stand-ins that record the sprite appenders, sound requests and
// score adds the routines make, and the random draws among recorded calls.
#pragma once

#include <cstdint>
#include <vector>

#include "game/library/pool_records.h"
#include "tests/game/library/library_fixture.h"

namespace pool_test {

using namespace library_test;

// Entry addresses of the routines the pools call.
inline constexpr uint32_t kRandomByte = 0x04FF08;
inline constexpr uint32_t kRandomByteD5 = 0x04FF1A;
inline constexpr uint32_t kRandomByte7f = 0x05002C;
inline constexpr uint32_t kRandomByteB = 0x0500C0;
inline constexpr uint32_t kRandomByte3f = 0x0501D2;
inline constexpr uint32_t kRandomByte3fB = 0x050226;
inline constexpr uint32_t kRandomLong = 0x050390;
inline constexpr uint32_t kSpritePutObject = 0x052772;
inline constexpr uint32_t kSpritePutStagedD0 = 0x052A9E;
inline constexpr uint32_t kSpritePutStagedD4 = 0x052D24;
inline constexpr uint32_t kSpritePutZoom = 0x052FAA;
inline constexpr uint32_t kMoveObject = 0x0514A6;
inline constexpr uint32_t kMove256Object = 0x051804;
inline constexpr uint32_t kOutsideView = 0x0521FC;
inline constexpr uint32_t kOutsideMargin = 0x0521C8;
inline constexpr uint32_t kLayerLock2 = 0x051498;
inline constexpr uint32_t kSoundRequest = 0x065446;
inline constexpr uint32_t kSoundRequestChannel = 0x06544E;
inline constexpr uint32_t kScoreByPlayerBits = 0x042100;
inline constexpr uint32_t kScoreMultipliedPopup = 0x042132;
inline constexpr uint32_t kCancelBullets = 0x0510EC;

inline bool is_random(uint32_t target) {
    for (uint32_t r :
         {kRandomByte, kRandomByteD5, kRandomByte7f, kRandomByteB, kRandomByte3f, kRandomByte3fB, kRandomLong})
        if (target == r) return true;
    return false;
}
// The random routines among the recorded calls, in order.
inline std::vector<uint32_t> random_draws(const fixture::CallRecorder& rec) {
    std::vector<uint32_t> out;
    for (const auto& c : rec.calls())
        if (is_random(c.target)) out.push_back(c.target);
    return out;
}

struct Drawn {
    uint32_t appender;
    uint32_t record;
    uint32_t d6;
};
struct Request {
    uint32_t entry;
    uint32_t d0;
    uint8_t d1;
};

class PoolTest : public LibraryTest {
protected:
    // Every table of a random draw holds one value (the long table another).
    void random_tables(uint8_t bytes, uint8_t bytes_b, uint8_t bytes_3f, uint8_t bytes_7f, uint32_t longs = 0,
                       uint8_t bytes_3f_b = 0) {
        for (uint32_t i = 0; i < 256; ++i) rom_byte(game::rom_random_bytes + i, bytes);
        for (uint32_t i = 0; i < 256; ++i) rom_byte(game::rom_random_bytes_b + i, bytes_b);
        for (uint32_t i = 0; i < 64; ++i) rom_byte(game::rom_random_bytes_3f + i, bytes_3f);
        for (uint32_t i = 0; i < 64; ++i) rom_byte(game::rom_random_bytes_3f_b + i, bytes_3f_b);
        for (uint32_t i = 0; i < 128; ++i) rom_byte(game::rom_random_bytes_7f + i, bytes_7f);
        for (uint32_t i = 0; i < 64; ++i) rom_long(game::rom_random_longs + 4 * i, longs);
    }
    // The sprite appenders record the record they were given; the main list
    // pointer then stands 16 bytes on in A0, as after a real entry.
    void record_appenders() {
        for (uint32_t a : {kSpritePutObject, kSpritePutStagedD0, kSpritePutStagedD4, kSpritePutZoom}) {
            stand_in(a, [this, a] {
                drawn.push_back({a, m68k_regs.a[6], m68k_regs.d[6]});
                m68k_regs.a[0] = kListEnd;
                k68::rts();
            });
        }
    }
    void record_sounds() {
        for (uint32_t a : {kSoundRequest, kSoundRequestChannel}) {
            stand_in(a, [this, a] {
                sounds.push_back({a, m68k_regs.d[0], static_cast<uint8_t>(m68k_regs.d[1])});
                k68::rts();
            });
        }
    }
    void record_scores() {
        for (uint32_t a : {kScoreByPlayerBits, kScoreMultipliedPopup}) {
            stand_in(a, [this, a] {
                scores.push_back({a, m68k_regs.d[0], static_cast<uint8_t>(m68k_regs.d[1])});
                k68::rts();
            });
        }
    }
    // A test or area routine that returns with the carry as given.
    void carry_from(uint32_t address, const bool* carry) {
        stand_in(address, [carry] {
            m68k_regs.c = *carry ? 1 : 0;
            k68::rts();
        });
    }
    void does_nothing(uint32_t address) {
        stand_in(address, [] { k68::rts(); });
    }
    // The real appenders, writing to the main list in sprite RAM and to the
    // two staged lists; a jump into an appender is a direct call that no
    // stand-in replaces, so those paths are checked by the lists.
    void start_lists() {
        // The multiplier slots of the zoomed object form, as the ROM has them.
        rom_word(0x053018, 0x4E75);
        const uint32_t targets[16] = {0,        0,        0x053016, 0x053036, 0x05303E, 0x053046, 0x053052, 0x05305E,
                                      0x053066, 0x05306A, 0x053044, 0x053072, 0x053050, 0x05307A, 0x05305C, 0x053082};
        for (uint32_t k = 2; k < 16; ++k) rom_bra_s(0x053016 + 2 * k, targets[k]);
        poke32(game::ram_sprite_write_ptr, kMainList);
        poke32(game::ram_staged_ptr_d0, game::staged_list_d0);
        poke32(game::ram_staged_ptr_d4, game::staged_list_d4);
    }
    uint32_t main_entries() const { return (ram32(game::ram_sprite_write_ptr) - kMainList) / 16; }
    uint32_t staged_d0_entries() const { return (ram32(game::ram_staged_ptr_d0) - game::staged_list_d0) / 14; }
    uint32_t staged_d4_entries() const { return (ram32(game::ram_staged_ptr_d4) - game::staged_list_d4) / 14; }
    std::vector<uint32_t> sound_codes() const {
        std::vector<uint32_t> out;
        for (const auto& s : sounds) out.push_back(s.d0);
        return out;
    }

    static constexpr uint32_t kListEnd = 0x400100;
    static constexpr uint32_t kMainList = 0x400200;
    std::vector<Drawn> drawn;
    std::vector<Request> sounds;
    std::vector<Request> scores;
};

}  // namespace pool_test
