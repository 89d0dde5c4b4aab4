// Test support shared by the game-library tests: a machine fixture with the
// register file filled with recognisable values, and a check that every
// register a routine does not name as changed has kept its value.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "game/library/records.h"

#include "runtime/kit.h"
#include "tests/support/fixture.h"

namespace library_test {

// Register indexes for keep_except: D0-D7 are 0-7, A0-A6 are 8-14.
enum Reg { d0, d1, d2, d3, d4, d5, d6, d7, a0, a1, a2, a3, a4, a5, a6 };

struct Regs {
    std::array<uint32_t, 15> r{};
};

class LibraryTest : public fixture::MachineTest {
protected:
    // Every D and A register (not A7) gets a distinct value the routines
    // never produce by themselves.
    void fill_registers() {
        for (int i = 0; i < 8; ++i) m68k_regs.d[i] = 0xD0D00000u + 0x1111u * static_cast<uint32_t>(i);
        for (int i = 0; i < 7; ++i) m68k_regs.a[i] = 0x00A0A000u + 0x0110u * static_cast<uint32_t>(i);
    }
    static Regs snapshot() {
        Regs s;
        for (int i = 0; i < 8; ++i) s.r[i] = m68k_regs.d[i];
        for (int i = 0; i < 7; ++i) s.r[8 + i] = m68k_regs.a[i];
        return s;
    }
    // Whole registers that must be unchanged, all but `changed`.
    static void expect_kept(const Regs& before, std::initializer_list<Reg> changed) {
        Regs now = snapshot();
        for (int i = 0; i < 15; ++i) {
            bool skip = false;
            for (Reg c : changed) skip = skip || c == i;
            if (skip) continue;
            std::string name = i < 8 ? "D" + std::to_string(i) : "A" + std::to_string(i - 8);
            EXPECT_EQ(now.r[i], before.r[i]) << name << " changed";
        }
    }
    // Only the low word of a register changed: its high word is as before.
    static void expect_high_kept(const Regs& before, Reg reg) {
        EXPECT_EQ(snapshot().r[reg] & 0xFFFF0000u, before.r[reg] & 0xFFFF0000u) << "high word of register " << reg;
    }
    static uint8_t flags() { return static_cast<uint8_t>(m68k_get_sr() & 0x1F); }
    static constexpr uint8_t X = 0x10, N = 0x08, Z = 0x04, V = 0x02, C = 0x01;

    void poke_words(uint32_t address, std::initializer_list<uint16_t> words) {
        for (uint16_t w : words) {
            poke16(address, w);
            address += 2;
        }
    }
    // Fills [from, to) of work RAM through the bus with a pattern.
    void fill_ram(uint32_t from, uint32_t to, uint8_t v) {
        for (uint32_t a = from; a < to; ++a) poke8(a, v);
    }
    // Writes of a recording that land outside the 68000 stack area.
    static std::vector<fixture::BusAccess> writes_outside_stack(const fixture::BusRecorder& rec) {
        std::vector<fixture::BusAccess> out;
        for (const auto& a : rec.writes())
            if (a.address < fixture::kDefaultStack - 0x400 || a.address >= fixture::kDefaultStack) out.push_back(a);
        return out;
    }
};

}  // namespace library_test
