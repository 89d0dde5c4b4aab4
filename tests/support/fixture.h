// The shared test fixture kit: a machine with a writable 1 MB program ROM,
// setters for memory and registers, a way to run a routine as a JSR from a
// sentinel return address, stand-in routines, and a bus-access recorder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/bus.h"
#include "runtime/dispatch.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"

namespace fixture {

// Return address of the JSR that run_routine makes; no code lives there.
inline constexpr uint32_t kSentinelReturn = 0x0FFFF0;
inline constexpr uint32_t kDefaultStack = 0x10F000;

// One recorded 16-bit bus access.
struct BusAccess {
    bool write;
    uint32_t address;
    uint16_t value;
    uint16_t lanes;  // 0 for reads
    bool operator==(const BusAccess&) const = default;
};
inline BusAccess read_of(uint32_t address, uint16_t value) { return {false, address, value, 0}; }
inline BusAccess write_of(uint32_t address, uint16_t value, uint16_t lanes = kLaneBoth) {
    return {true, address, value, lanes};
}
void PrintTo(const BusAccess& a, std::ostream* os);

// Records every bus access while it is alive (one at a time).
class BusRecorder {
public:
    BusRecorder();
    ~BusRecorder();
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;
    const std::vector<BusAccess>& accesses() const { return accesses_; }
    std::vector<BusAccess> writes() const;
    void clear() { accesses_.clear(); }

private:
    static void on_read(void* user, uint32_t address, uint16_t value);
    static void on_write(void* user, uint32_t address, uint16_t value, uint16_t lanes);
    BusObserver observer_;
    std::vector<BusAccess> accesses_;
};

// Base fixture: a fresh current machine with a zeroed ROM, a cleared
// register file (A7 = kDefaultStack, SR 0x2700), an empty shadow stack, no
// stand-ins and the game's dispatch table installed. Everything is undone in
// TearDown, which installs the game's table again.
class MachineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Machine* m = nullptr;

    // Program ROM writes (big-endian, bypassing the read-only bus).
    void rom_byte(uint32_t address, uint8_t v);
    void rom_word(uint32_t address, uint16_t v);
    void rom_long(uint32_t address, uint32_t v);
    void rom_bytes(uint32_t address, const std::vector<uint8_t>& bytes);
    void rom_words(uint32_t address, const std::vector<uint16_t>& words);
    // Opcodes at an address.
    void rom_bra(uint32_t at, uint32_t target);    // BRA.W
    void rom_bra_s(uint32_t at, uint32_t target);  // BRA.S
    void rom_jmp(uint32_t at, uint32_t target);    // JMP abs.L
    void rom_rts(uint32_t at) { rom_word(at, 0x4E75); }
    void rom_nop(uint32_t at) { rom_word(at, 0x4E71); }
    // Exception vector v -> handler address.
    void rom_vector(uint32_t v, uint32_t handler) { rom_long(v * 4, handler); }

    // Work RAM and other memory through the bus.
    void poke8(uint32_t address, uint32_t v) { m68k_write8(address, v); }
    void poke16(uint32_t address, uint32_t v) { m68k_write16(address, v); }
    void poke32(uint32_t address, uint32_t v) { m68k_write32(address, v); }
    // Reads straight from the regions, without bus side effects.
    uint8_t ram8(uint32_t address) const;
    uint16_t ram16(uint32_t address) const;
    uint32_t ram32(uint32_t address) const;

    void set_sr(uint16_t sr) { m68k_set_sr(sr); }
    uint16_t sr() const { return m68k_get_sr(); }
    // Condition codes as XNZVC bits (X = 0x10 ... C = 0x01).
    void set_ccr(uint8_t ccr);
    uint8_t ccr() const;

    // Stand-in routine at an address, consulted before the real table.
    void stand_in(uint32_t address, GameRoutine routine);

    // Runs routine as a JSR from kSentinelReturn: true when it returned there
    // normally (PC == kSentinelReturn and A7 back where it started).
    bool run_routine(GameRoutine routine);
    // The same through the dispatch table (or a stand-in) at an address.
    bool run_at(uint32_t address);
};

}  // namespace fixture
