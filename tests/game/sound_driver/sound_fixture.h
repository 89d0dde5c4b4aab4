// Shared fixture of the sound-driver tests: a machine with a small sample
// ROM, voice records as the game's reset leaves them, sample-table entries
// placed at their program-ROM addresses, and readers that turn the bus log
// into chip register writes and stacked return addresses.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "game/sound_driver/sound_driver.h"
#include "game/sound_driver/voices.routines.h"
#include "runtime/sound_chip.h"
#include "tests/support/fixture.h"

namespace sound_test {

inline constexpr uint32_t kGameFlagsLow = 0x102409;
inline constexpr uint32_t kSettingsCopyLow = 0x101259;
inline constexpr uint32_t kSampleRomSize = 0x10000;

struct ChipWrite {
    uint8_t reg;
    uint8_t value;
    bool operator==(const ChipWrite&) const = default;
};
inline void PrintTo(const ChipWrite& w, std::ostream* os) {
    char text[32];
    std::snprintf(text, sizeof text, "reg %02X := %02X", w.reg, w.value);
    *os << text;
}

struct SampleEntry {
    uint32_t start, loop_start, loop_end, end;
    uint16_t pitch;
    uint8_t mode;
    uint8_t level;
};

inline uint32_t rec(uint32_t v) { return game::voice::record(v); }

class SoundDriverTest : public fixture::MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        m->sample_rom = static_cast<uint8_t*>(std::malloc(kSampleRomSize));
        ASSERT_NE(m->sample_rom, nullptr);
        // Non-zero ADPCM and PCM data everywhere, so a playing voice is heard.
        for (uint32_t i = 0; i < kSampleRomSize; ++i) m->sample_rom[i] = static_cast<uint8_t>(0x17 + i * 5);
        m->sample_rom_size = kSampleRomSize;
        for (uint32_t v = 0; v < 8; ++v) clear_record(v);
    }

    // A record as sound_voice_clear leaves it.
    void clear_record(uint32_t v) {
        set_fill(rec(v), rec(v) + game::voice::size, 0);
        set8(rec(v) + game::voice::number, static_cast<uint8_t>(v));
        set8(rec(v) + game::voice::reg_base, static_cast<uint8_t>(4 * v));
    }
    // An active sample voice holding code with priority prio.
    void busy(uint32_t v, uint8_t code, uint8_t prio, uint8_t extra_flags = 0) {
        set8(rec(v) + game::voice::flags, static_cast<uint8_t>(0x80 | extra_flags));
        set8(rec(v) + game::voice::code, code);
        set8(rec(v) + game::voice::priority, prio);
    }

    void place_sample(uint8_t code, const SampleEntry& e) {
        uint32_t a = game::rom_sound_samples + 20u * code;
        rom_long(a + 0, e.start);
        rom_long(a + 4, e.loop_start);
        rom_long(a + 8, e.loop_end);
        rom_long(a + 12, e.end);
        rom_word(a + 16, e.pitch);
        rom_byte(a + 18, e.mode);
        rom_byte(a + 19, e.level);
    }

    // Runs an entry with the given D0/D1/D2 and fails the test when it does
    // not come back normally.
    void run(GameRoutine r, uint32_t d0 = 0, uint32_t d1 = 0, uint32_t d2 = 0) {
        m68k_regs.d[0] = d0;
        m68k_regs.d[1] = d1;
        m68k_regs.d[2] = d2;
        ASSERT_TRUE(run_routine(r));
    }

    // Mixes n output frames of the real chip.
    void mix(int n) {
        std::vector<int16_t> out(static_cast<size_t>(2 * n));
        sound_mix(m, out.data(), n);
    }
    // Peak of n output frames.
    int peak(int n) {
        std::vector<int16_t> out(static_cast<size_t>(2 * n));
        sound_mix(m, out.data(), n);
        int p = 0;
        for (int16_t s : out) p = std::max(p, std::abs(static_cast<int>(s)));
        return p;
    }
};

// The chip register writes in a bus log: each select write to 0x300000
// paired with the next data write to 0x300002 (the chip takes low bytes).
inline std::vector<ChipWrite> chip_writes(const fixture::BusRecorder& rec) {
    std::vector<ChipWrite> out;
    int selected = -1;
    for (const auto& a : rec.accesses()) {
        if (!a.write) continue;
        if (a.address == game::sound_port_select) selected = a.value & 0xFF;
        if (a.address == game::sound_port_data) {
            EXPECT_GE(selected, 0) << "data write without a select";
            out.push_back({static_cast<uint8_t>(selected), static_cast<uint8_t>(a.value & 0xFF)});
            selected = -1;
        }
    }
    return out;
}

// Return addresses stacked by JSR/BSR: a long written high word first, two
// word writes at X and X + 2 in the stack area. (MOVEM to -(A7) writes
// downwards, so it never matches.)
inline std::vector<uint32_t> pushed_returns(const fixture::BusRecorder& rec) {
    std::vector<uint32_t> out;
    const auto& log = rec.accesses();
    for (size_t i = 0; i + 1 < log.size(); ++i) {
        const auto& a = log[i];
        const auto& b = log[i + 1];
        if (a.write && b.write && a.address >= 0x10E000 && a.address < 0x110000 && b.address == a.address + 2) {
            out.push_back(static_cast<uint32_t>(a.value) << 16 | b.value);
            ++i;
        }
    }
    return out;
}

// The voice keyed on by the last key-on write (register 4v+1 with bit 7), or -1.
inline int keyed_on_voice(const std::vector<ChipWrite>& writes) {
    int v = -1;
    for (const auto& w : writes)
        if (w.reg < 0x20 && (w.reg & 3) == 1 && (w.value & 0x80)) v = w.reg >> 2;
    return v;
}

}  // namespace sound_test
