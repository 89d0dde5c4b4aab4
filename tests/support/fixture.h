// The shared test fixture kit. Every routine test starts from
// fixture::MachineTest and uses these tools:
//
// Machine and running
//   MachineTest        a fresh current machine per test: zeroed 1 MB ROM,
//                      cleared registers (A7 = kDefaultStack, SR 0x2700), no
//                      stand-ins, the call hook installed.
//   fresh_machine()    the fixture's TearDown and SetUp again: a new machine
//                      for the next row of a table of cases.
//   run_routine(r)     runs r as a JSR from kSentinelReturn; true when it came
//                      back there with A7 as before. run_at(address) does the
//                      same through the dispatch table.
// Registers and flags
//   Regs, snapshot()   D0-D7 and A0-A7 at one moment; Reg names them (d0..a7).
//   fill_registers()   gives D0-D7 and A0-A6 recognisable values.
//   expect_kept(before, {changed...})  every other register is unchanged;
//                      one failure lists each register that moved.
//   expect_high_kept(before, reg)      bits 16-31 of reg are unchanged.
//   flags(), flag::X N Z V C, expect_flags(XNZVC)  the condition codes.
// Memory
//   rom_*              program-ROM bytes and opcodes (BRA, JMP, RTS, vectors);
//                      rom_image() the same writer for synthetic::write_*.
//   poke8/16/32, poke_words, fill_ram  writes through the bus (seen by a
//                      BusRecorder, with the bus's side effects).
//   set8/16/32, set_bytes, set_words, set_longs, set_fill  straight into ROM,
//                      work RAM, sprite RAM, layer VRAM or palette: no
//                      recorder, no ports, no dirty flags.
//   ram8/16/32, ram_bytes, ram_words   read the same regions, likewise.
// Calls and stand-ins
//   stand_in(address, routine or callable)  replaces what runs at address:
//                      computed calls and jumps there, and direct JSR/BSR and
//                      TAIL of the routine registered there. A callable may
//                      capture the test's state; like a routine it ends with an RTS.
//                      It leaves the registers as the routine it stands for
//                      does, by that routine's contract (register_contract):
//                      the kit applies the contract when the stand-in returns.
//   stand_in_passing(address, callable)  a callable that runs the real routine
//                      itself (to record its calls, say): no contract applied.
//   stand_in_clobbering(address, callable)  changes registers its routine
//                      keeps, on purpose: to show that a caller saves them
//                      itself whatever its computed callee does.
//   CallRecorder       the calls the routine under test makes (direct and
//                      computed), each with target and return address.
//   BusRecorder        every bus access in order, with its width.
// Records (tests/support/records.h)
//   TaskBuilder, PartBuilder, BulletBuilder  fill task slots, object heads
//                      and part records, and bullet records in work RAM.
//
// Fixture classes and TEST_F suite names must be unique across the test
// files of a binary; the fixture_names test checks it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <source_location>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/bus.h"
#include "runtime/dispatch.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"
#include "synthetic/image.h"

namespace fixture {

// Return address of the JSR that run_routine makes; no code lives there.
inline constexpr uint32_t kSentinelReturn = 0x0FFFF0;
inline constexpr uint32_t kDefaultStack = 0x10F000;

// ---- Registers and flags ---------------------------------------------------

// Register indexes into Regs::r: D0-D7 are 0-7, A0-A7 are 8-15.
enum Reg : int { d0, d1, d2, d3, d4, d5, d6, d7, a0, a1, a2, a3, a4, a5, a6, a7 };
std::string reg_name(int reg);

struct Regs {
    std::array<uint32_t, 16> r{};
    uint32_t operator[](Reg reg) const { return r[static_cast<size_t>(reg)]; }
    bool operator==(const Regs&) const = default;
};
void PrintTo(const Regs& regs, std::ostream* os);

// The register file now.
Regs snapshot();
// Every D and A register but A7 gets a distinct value no routine produces by
// itself (D3 = 0xD0D03333, A2 = 0x00A0A220 ...).
void fill_registers();
// Each register not in `changed` has its value of `before`.
void expect_kept(const Regs& before, std::initializer_list<Reg> changed = {},
                 std::source_location where = std::source_location::current());
// Only the low word of reg may have changed.
void expect_high_kept(const Regs& before, Reg reg, std::source_location where = std::source_location::current());

// Condition-code bits as in the low byte of SR.
namespace flag {
inline constexpr uint8_t X = 0x10, N = 0x08, Z = 0x04, V = 0x02, C = 0x01;
}
// X N Z V C now, as flag bits.
uint8_t flags();
// "XN-V-" style text of flag bits.
std::string flag_text(uint8_t bits);
// The condition codes are exactly `expected` (flag bits).
void expect_flags(uint8_t expected, std::source_location where = std::source_location::current());

// ---- Memory without the bus ------------------------------------------------

// Straight into the machine's regions: program ROM, work RAM, sprite RAM,
// layer VRAM, palette. An address outside them fails the test.
void set8(Machine* m, uint32_t address, uint8_t v);
void set16(Machine* m, uint32_t address, uint16_t v);
void set32(Machine* m, uint32_t address, uint32_t v);
uint8_t get8(const Machine* m, uint32_t address);
uint16_t get16(const Machine* m, uint32_t address);
uint32_t get32(const Machine* m, uint32_t address);

// ---- Bus recorder ----------------------------------------------------------

// One recorded 16-bit bus access. address is the word address; lanes are the
// bytes the access uses (kLaneBoth for a word, kLaneHigh or kLaneLow for a
// byte) and width is 2 or 1 accordingly. A long is two word accesses.
// Values compare on the lanes used. An expected read made with lanes 0
// (read_of's default) matches a read of either width on the whole word;
// give the lanes to check a byte read.
struct BusAccess {
    bool write;
    uint32_t address;
    uint16_t value;
    uint16_t lanes;
    uint8_t width;  // 0 for a read of either width
    bool byte() const { return width == 1; }
    bool operator==(const BusAccess& o) const {
        bool any = !write && (lanes == 0 || o.lanes == 0);
        uint16_t used = any ? 0xFFFF : lanes;
        return write == o.write && address == o.address && (any || lanes == o.lanes) &&
               (value & used) == (o.value & used);
    }
};
inline uint8_t width_of(uint16_t lanes) { return lanes == 0 ? 0 : lanes == kLaneBoth ? 2 : 1; }
inline BusAccess read_of(uint32_t address, uint16_t value, uint16_t lanes = 0) {
    return {false, address, value, lanes, width_of(lanes)};
}
inline BusAccess write_of(uint32_t address, uint16_t value, uint16_t lanes = kLaneBoth) {
    return {true, address, value, lanes, width_of(lanes)};
}
// A byte access at a byte address, as the bus sees it (word address, lane).
inline BusAccess byte_read_of(uint32_t address, uint8_t value) {
    return (address & 1) ? read_of(address & ~1u, value, kLaneLow)
                         : read_of(address, static_cast<uint16_t>(value << 8), kLaneHigh);
}
inline BusAccess byte_write_of(uint32_t address, uint8_t value) {
    return (address & 1) ? write_of(address & ~1u, value, kLaneLow)
                         : write_of(address, static_cast<uint16_t>(value << 8), kLaneHigh);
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
    std::vector<BusAccess> reads() const;
    void clear() { accesses_.clear(); }

private:
    static void on_read(void* user, uint32_t address, uint16_t value, uint16_t lanes);
    static void on_write(void* user, uint32_t address, uint16_t value, uint16_t lanes);
    BusObserver observer_;
    std::vector<BusAccess> accesses_;
};

// The writes of a recording that land outside the 68000 stack area (the
// 1 KB below kDefaultStack).
std::vector<BusAccess> writes_outside_stack(const BusRecorder& rec);

// ---- Call recorder ---------------------------------------------------------

// One JSR/BSR of the routine under test or of its callees: the target
// address (for a direct call the lowest address the routine is registered
// at, 0 if none) and the return address it pushed.
struct Call {
    uint32_t target;
    uint32_t ret;
    bool computed;
    bool operator==(const Call&) const = default;
};
inline Call call_of(uint32_t target, uint32_t ret) { return {target, ret, false}; }
inline Call computed_call_of(uint32_t target, uint32_t ret) { return {target, ret, true}; }
void PrintTo(const Call& c, std::ostream* os);

// Records every call made while it is alive (one at a time), in order. The
// JSR that run_routine and run_at make themselves is not recorded.
class CallRecorder {
public:
    CallRecorder();
    ~CallRecorder();
    CallRecorder(const CallRecorder&) = delete;
    CallRecorder& operator=(const CallRecorder&) = delete;
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<uint32_t> targets() const;
    std::vector<uint32_t> returns() const;
    void clear() { calls_.clear(); }

private:
    friend struct CallHookState;
    std::vector<Call> calls_;
};

// ---- Register contracts ----------------------------------------------------

// What a routine does to one register: the bits it changes and, where its
// contract fixes them, the value it leaves there. A result is what the stand-in itself computes (an aim's direction): it
// may change, and the kit leaves it as the stand-in set it. when_found: only
// on a return with the carry clear (an aim that found a player); with the
// carry set the register is kept.
struct RegisterEffect {
    Reg reg;
    uint32_t mask = 0xFFFFFFFF;
    bool fixed = false;
    uint32_t value = 0;
    bool when_found = false;
    bool result = false;
};
inline RegisterEffect changes(Reg reg, uint32_t mask = 0xFFFFFFFF) { return {reg, mask, false, 0, false, false}; }
inline RegisterEffect leaves(Reg reg, uint32_t value, uint32_t mask = 0xFFFFFFFF) {
    return {reg, mask, true, value, false, false};
}
inline RegisterEffect changes_when_found(Reg reg, uint32_t mask = 0xFFFFFFFF) {
    return {reg, mask, false, 0, true, false};
}
inline RegisterEffect result(Reg reg, uint32_t mask = 0xFFFFFFFF) { return {reg, mask, false, 0, false, true}; }

// The registers a routine leaves changed on return; every other register it
// keeps (D0-D7, A0-A6; A7 and the flags are the stand-in's own business).
struct RegisterContract {
    uint32_t address;
    const char* routine;
    std::vector<RegisterEffect> effects;
};
// The contract of the routine at address, from the kit's table of the
// routines tests stand in; null for a routine that keeps every register (the
// rule for the library) or that the table does not know.
const RegisterContract* register_contract(uint32_t address);

// The rule every stand-in follows, applied by the kit when a stand-in at an
// address with a contract returns: each register the routine changes that
// the body left as it was given takes the routine's value (the fixed value
// where the contract gives one, else a scrambled one that no caller may
// rely on), and a register the routine keeps that the body changed fails
// the test. So a caller that keeps a register across the call, where the
// real routine changes it, fails under the stand-in as under the routine.
// A stand-in at a routine of the game's table without a contract keeps
// every register: one that changes a register fails until the routine's
// contract is added to the table (tests/support/register_contracts.cpp).
void apply_register_contract(const RegisterContract& contract, const Regs& given);

// ---- Stand-ins -------------------------------------------------------------

// Stand-in routine at an address: runs for computed calls and jumps there
// and for direct calls of the routine the dispatch table has there.
void stand_in(uint32_t address, GameRoutine routine);
// The same with a callable that may carry state; at most kMaxCallableStandIns
// of them at a time.
inline constexpr int kMaxCallableStandIns = 64;
void stand_in_callable(uint32_t address, std::function<void()> body);
template <class F>
requires(!std::is_convertible_v<F, GameRoutine> && std::invocable<F&>) void stand_in(uint32_t address, F&& body) {
    stand_in_callable(address, std::function<void()>(std::forward<F>(body)));
}
// A callable that runs the real routine at address itself (it records the
// call, then calls the routine, whose RTS ends it): the routine's own
// register results stand, so no contract is applied.
void stand_in_passing(uint32_t address, std::function<void()> body);
// A callable that changes registers its routine keeps, on purpose (a
// caller's own saving is under test): no contract applied.
void stand_in_clobbering(uint32_t address, std::function<void()> body);
void clear_stand_ins();

// ---- The base fixture ------------------------------------------------------

// Base fixture: a fresh current machine with a zeroed ROM, a cleared
// register file (A7 = kDefaultStack, SR 0x2700), an empty shadow stack, no
// stand-ins and the game's dispatch table installed. Everything is undone in
// TearDown, which installs the game's table again.
class MachineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // This fixture's TearDown and SetUp (the most derived ones) once more:
    // a new machine and fresh fixture state for the next case of a table.
    void fresh_machine();

    Machine* m = nullptr;

    // Program ROM writes (big-endian, bypassing the read-only bus), all
    // through one image writer over the machine's ROM.
    synthetic::Image& rom_image() { return rom_image_; }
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

    // Writes through the bus.
    void poke8(uint32_t address, uint32_t v) { m68k_write8(address, v); }
    void poke16(uint32_t address, uint32_t v) { m68k_write16(address, v); }
    void poke32(uint32_t address, uint32_t v) { m68k_write32(address, v); }
    void poke_words(uint32_t address, std::initializer_list<uint16_t> words);
    // Bytes [from, to) set to v, through the bus.
    void fill_ram(uint32_t from, uint32_t to, uint8_t v);

    // Straight into the regions, without bus side effects.
    void set8(uint32_t address, uint8_t v) { fixture::set8(m, address, v); }
    void set16(uint32_t address, uint16_t v) { fixture::set16(m, address, v); }
    void set32(uint32_t address, uint32_t v) { fixture::set32(m, address, v); }
    void set_bytes(uint32_t address, const std::vector<uint8_t>& bytes);
    void set_words(uint32_t address, const std::vector<uint16_t>& words);
    void set_longs(uint32_t address, const std::vector<uint32_t>& longs);
    // Bytes [from, to) set to v.
    void set_fill(uint32_t from, uint32_t to, uint8_t v);
    // Reads straight from the regions, without bus side effects.
    uint8_t ram8(uint32_t address) const { return get8(m, address); }
    uint16_t ram16(uint32_t address) const { return get16(m, address); }
    uint32_t ram32(uint32_t address) const { return get32(m, address); }
    std::vector<uint8_t> ram_bytes(uint32_t address, size_t n) const;
    std::vector<uint16_t> ram_words(uint32_t address, size_t n) const;

    void set_sr(uint16_t sr) { m68k_set_sr(sr); }
    uint16_t sr() const { return m68k_get_sr(); }
    // Condition codes as XNZVC bits (X = 0x10 ... C = 0x01).
    void set_ccr(uint8_t ccr);
    uint8_t ccr() const;

    static constexpr uint8_t X = flag::X, N = flag::N, Z = flag::Z, V = flag::V, C = flag::C;
    static uint8_t flags() { return fixture::flags(); }
    static void expect_flags(uint8_t expected, std::source_location where = std::source_location::current()) {
        fixture::expect_flags(expected, where);
    }
    static void fill_registers() { fixture::fill_registers(); }
    static Regs snapshot() { return fixture::snapshot(); }
    static void expect_kept(const Regs& before, std::initializer_list<Reg> changed = {},
                            std::source_location where = std::source_location::current()) {
        fixture::expect_kept(before, changed, where);
    }
    static void expect_high_kept(const Regs& before, Reg reg,
                                 std::source_location where = std::source_location::current()) {
        fixture::expect_high_kept(before, reg, where);
    }

    // Stand-ins, as fixture::stand_in; a failure when the table is full.
    void stand_in(uint32_t address, GameRoutine routine) { fixture::stand_in(address, routine); }
    template <class F>
    requires(!std::is_convertible_v<F, GameRoutine> && std::invocable<F&>) void stand_in(uint32_t address, F&& body) {
        fixture::stand_in(address, std::forward<F>(body));
    }
    void stand_in_passing(uint32_t address, std::function<void()> body) {
        fixture::stand_in_passing(address, std::move(body));
    }
    void stand_in_clobbering(uint32_t address, std::function<void()> body) {
        fixture::stand_in_clobbering(address, std::move(body));
    }

    // Runs routine as a JSR from kSentinelReturn: true when it returned there
    // normally (PC == kSentinelReturn and A7 back where it started).
    bool run_routine(GameRoutine routine);
    // The same through the dispatch table (or a stand-in) at an address.
    bool run_at(uint32_t address);

private:
    synthetic::Image rom_image_{nullptr, 0};
};

}  // namespace fixture
