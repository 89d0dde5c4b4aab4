#include "tests/support/fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <ostream>

#include "game/dispatch_table.h"
#include "runtime/kit.h"

namespace fixture {

// ---- Registers and flags ---------------------------------------------------

std::string reg_name(int reg) { return (reg < 8 ? "D" : "A") + std::to_string(reg & 7); }

namespace {
std::string hex32(uint32_t v) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
}
}  // namespace

void PrintTo(const Regs& regs, std::ostream* os) {
    for (int i = 0; i < 16; ++i) *os << (i ? " " : "") << reg_name(i) << "=" << hex32(regs.r[static_cast<size_t>(i)]);
}

// Slots 0-7 hold D0-D7 and slots 8-15 hold A0-A7, the same numbering reg_name uses, so an index
// into r can be printed directly. The condition flags are not part of a snapshot.
Regs snapshot() {
    Regs s;
    for (size_t i = 0; i < 8; ++i) s.r[i] = m68k_regs.d[i];
    for (size_t i = 0; i < 8; ++i) s.r[8 + i] = m68k_regs.a[i];
    return s;
}

// Each register gets its own value, so a register that ends up in the wrong place can be told from
// its number: D3 becomes 0xD0D03333 and A2 becomes 0x00A0A220. The loop stops before A7 because
// that is the stack pointer, and a routine could not run on a made-up one.
void fill_registers() {
    for (uint32_t i = 0; i < 8; ++i) m68k_regs.d[i] = 0xD0D00000u + 0x1111u * i;
    for (uint32_t i = 0; i < 7; ++i) m68k_regs.a[i] = 0x00A0A000u + 0x0110u * i;
}

// The list names registers that may change, not ones that must: a listed register that kept its
// value passes as well. A7 is compared like the others. Moved registers are gathered first so that
// one failure reports them together, placed at the caller's line.
void expect_kept(const Regs& before, std::initializer_list<Reg> changed, std::source_location where) {
    Regs now = snapshot();
    std::string moved;
    for (int i = 0; i < 16; ++i) {
        bool may_change = false;
        for (Reg c : changed) may_change = may_change || c == i;
        size_t k = static_cast<size_t>(i);
        if (may_change || now.r[k] == before.r[k]) continue;
        moved += "\n  " + reg_name(i) + " changed: was " + hex32(before.r[k]) + ", now " + hex32(now.r[k]);
    }
    if (moved.empty()) return;
    std::string allowed;
    for (Reg c : changed) allowed += (allowed.empty() ? "" : " ") + reg_name(c);
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
        << "registers outside the changed list {" << allowed << "} moved:" << moved;
}

void expect_high_kept(const Regs& before, Reg reg, std::source_location where) {
    uint32_t was = before[reg], now = snapshot()[reg];
    // XOR leaves a one in each bit that differs, and the mask drops the low word: 0x5A5A0001
    // becoming 0x5A5A1234 passes, 0x5A5A0001 becoming 0x00000001 fails.
    if ((was ^ now) & 0xFFFF0000u)
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
            << "high word of " << reg_name(reg) << " changed: was " << hex32(was) << ", now " << hex32(now);
}

uint8_t flags() { return static_cast<uint8_t>(m68k_get_sr() & 0x1F); }

std::string flag_text(uint8_t bits) {
    std::string s = "-----";
    const char names[] = "XNZVC";
    // Bit 4 is X and bit 0 is C, so the mask walks down as the index goes up: 0x05 gives "--Z-C".
    for (int i = 0; i < 5; ++i)
        if (bits & (0x10 >> i)) s[static_cast<size_t>(i)] = names[i];
    return s;
}

void expect_flags(uint8_t expected, std::source_location where) {
    uint8_t now = flags();
    // Only the five flag bits of the expected value count; higher bits are ignored here and in the
    // printed text.
    if (now != (expected & 0x1F))
        ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
            << "flags are " << flag_text(now) << ", expected " << flag_text(expected);
}

// ---- Memory without the bus ------------------------------------------------

namespace {

// The byte of a byte-addressable region, or null (palette words, or no region).
uint8_t* region_byte(const Machine* m, uint32_t address) {
    // The 68000 has 24 address lines, so the top byte is dropped before the lookup. The result is
    // a writable pointer even for a const machine, because the getters and setters share this
    // lookup; the getters only read through it.
    uint32_t a = address & 0xFFFFFF;
    if ((a & 0xF00000) == 0) return m->rom ? m->rom + a : nullptr;
    switch (a >> 16) {
        case 0x10: return const_cast<uint8_t*>(m->work_ram) + (a & 0xFFFF);
        case 0x40: return const_cast<uint8_t*>(m->sprite_ram) + (a & 0xFFFF);
        case 0x50:
        case 0x60:
        case 0x70:
            // The layers start at 0x500000, 0x600000 and 0x700000, so the top digit less 5 is the
            // index: 0x600010 is byte 0x10 of layer 1. An offset at or past kLayerVramSize falls
            // out to null instead of wrapping round.
            if ((a & 0xFFFF) < kLayerVramSize) return const_cast<uint8_t*>(m->layer_vram[(a >> 20) - 5]) + (a & 0x7FFF);
            break;
        default: break;
    }
    return nullptr;
}

bool in_palette(uint32_t address) { return ((address & 0xFFFFFF) >> 16) == 0xC0; }
// Palette RAM is held as host 16-bit words, not bytes, so callers pick the half themselves from
// address bit 0. 0xC00002 and 0xC00003 both give word 1. The address must have passed in_palette,
// or the subtraction wraps.
uint16_t& palette_word(const Machine* m, uint32_t address) {
    return const_cast<uint16_t&>(m->palette_ram[((address & 0xFFFFFF) - 0xC00000) >> 1]);
}

void no_region(uint32_t address) {
    char text[80];
    std::snprintf(text, sizeof text, "no memory region at %06X (or no ROM)", address & 0xFFFFFF);
    ADD_FAILURE() << text;
}

}  // namespace

void set8(Machine* m, uint32_t address, uint8_t v) {
    if (in_palette(address)) {
        uint16_t& w = palette_word(m, address);
        // An even address is the high byte, as on the 68000. With 0x1234 stored, writing 0xAB to
        // the odd address gives 0x12AB and to the even one 0xAB34; the other half is kept.
        w = (address & 1) ? static_cast<uint16_t>((w & 0xFF00) | v) : static_cast<uint16_t>((w & 0x00FF) | (v << 8));
        return;
    }
    if (uint8_t* p = region_byte(m, address)) *p = v;
    else no_region(address);
}
namespace {
// One failure for a whole word or long outside the regions.
bool mapped(const Machine* m, uint32_t address) {
    // Tests the first address only. Callers return at once when it fails, so a long outside the
    // regions gives one failure instead of four. The bytes after the first are still checked as
    // they are accessed.
    if (in_palette(address) || region_byte(m, address)) return true;
    no_region(address);
    return false;
}
}  // namespace

void set16(Machine* m, uint32_t address, uint16_t v) {
    if (!mapped(m, address)) return;
    set8(m, address, static_cast<uint8_t>(v >> 8));
    set8(m, address + 1, static_cast<uint8_t>(v));
}
// High word first, then high byte first: 0x11223344 is stored as 11 22 33 44. The halves go
// through set8 in the end, so palette and byte regions need no separate case here.
void set32(Machine* m, uint32_t address, uint32_t v) {
    if (!mapped(m, address)) return;
    set16(m, address, static_cast<uint16_t>(v >> 16));
    set16(m, address + 2, static_cast<uint16_t>(v));
}

// An address outside the regions fails the test but still returns 0, so the caller carries on with
// that value.
uint8_t get8(const Machine* m, uint32_t address) {
    if (in_palette(address)) {
        uint16_t w = palette_word(m, address);
        return static_cast<uint8_t>((address & 1) ? w : w >> 8);
    }
    if (const uint8_t* p = region_byte(m, address)) return *p;
    no_region(address);
    return 0;
}
uint16_t get16(const Machine* m, uint32_t address) {
    if (!mapped(m, address)) return 0;
    return static_cast<uint16_t>((get8(m, address) << 8) | get8(m, address + 1));
}
uint32_t get32(const Machine* m, uint32_t address) {
    if (!mapped(m, address)) return 0;
    return (static_cast<uint32_t>(get16(m, address)) << 16) | get16(m, address + 2);
}

// ---- Bus recorder ----------------------------------------------------------

void PrintTo(const BusAccess& a, std::ostream* os) {
    char text[80];
    const char* kind = a.write ? "write" : "read";
    if (a.width == 1) {
        // A byte access is recorded with a word address and a lane. The low lane is the odd byte,
        // so address 0x100000 with value 0x0042 on that lane prints as 100001=42; on the high lane
        // the value comes from bits 15-8.
        bool low = a.lanes == kLaneLow;
        std::snprintf(text, sizeof text, "byte %s %06X=%02X", kind, a.address + (low ? 1 : 0),
                      low ? a.value & 0xFF : a.value >> 8);
    } else {
        std::snprintf(text, sizeof text, "%s %s %06X=%04X", a.width == 2 ? "word" : "any", kind, a.address, a.value);
    }
    *os << text;
}

// The bus keeps a pointer to a member of this object, so the recorder must stay where it is while
// it is live. There is one observer pointer: a recorder constructed later takes over from an
// earlier one.
BusRecorder::BusRecorder() : observer_{&BusRecorder::on_read, &BusRecorder::on_write, this} {
    bus_observer = &observer_;
}

BusRecorder::~BusRecorder() { bus_observer = nullptr; }

std::vector<BusAccess> BusRecorder::writes() const {
    std::vector<BusAccess> out;
    for (const auto& a : accesses_)
        if (a.write) out.push_back(a);
    return out;
}

std::vector<BusAccess> BusRecorder::reads() const {
    std::vector<BusAccess> out;
    for (const auto& a : accesses_)
        if (!a.write) out.push_back(a);
    return out;
}

void BusRecorder::on_read(void* user, uint32_t address, uint16_t value, uint16_t lanes) {
    static_cast<BusRecorder*>(user)->accesses_.push_back(read_of(address, value, lanes));
}

void BusRecorder::on_write(void* user, uint32_t address, uint16_t value, uint16_t lanes) {
    static_cast<BusRecorder*>(user)->accesses_.push_back(write_of(address, value, lanes));
}

std::vector<BusAccess> writes_outside_stack(const BusRecorder& rec) {
    std::vector<BusAccess> out;
    // The stack grows down from kDefaultStack, so the 0x400 bytes below it count as stack and
    // kDefaultStack itself does not. Return addresses and saved registers pushed there would
    // otherwise hide the writes a test cares about.
    for (const auto& a : rec.writes())
        if (a.address < kDefaultStack - 0x400 || a.address >= kDefaultStack) out.push_back(a);
    return out;
}

// ---- Calls and stand-ins ---------------------------------------------------

void PrintTo(const Call& c, std::ostream* os) {
    char text[80];
    std::snprintf(text, sizeof text, "%s %06X returning to %06X", c.computed ? "computed call" : "call", c.target,
                  c.ret);
    *os << text;
}

// What the call hook works from: the live recorder and the stand-ins the
// kit has set, by address.
struct CallHookState {
    CallRecorder* recorder = nullptr;
    std::map<uint32_t, GameRoutine> stand_ins;
    std::array<std::function<void()>, kMaxCallableStandIns> bodies;
    std::map<uint32_t, size_t> body_of;  // address -> index into bodies

    static GameRoutine on_call(void* user, uint32_t ret, uint32_t target, GameRoutine routine);
};

namespace {

CallHookState hook_state;
CallHook kit_hook{&CallHookState::on_call, &hook_state};

// One plain routine per callable slot, so that a callable can sit in the
// dispatch stand-ins and be returned by the call hook.
template <size_t I>
void run_body() {
    hook_state.bodies[I]();
}
template <size_t... I>
constexpr std::array<GameRoutine, sizeof...(I)> make_trampolines(std::index_sequence<I...>) {
    return {&run_body<I>...};
}
// A GameRoutine is a plain function pointer and cannot carry a capture, so the slot number is
// built into the function: entry i runs bodies[i].
constexpr auto trampolines = make_trampolines(std::make_index_sequence<kMaxCallableStandIns>());

void install_call_hook() { m68k_call_hook = &kit_hook; }

}  // namespace

GameRoutine CallHookState::on_call(void* user, uint32_t ret, uint32_t target, GameRoutine routine) {
    auto& s = *static_cast<CallHookState*>(user);
    // The JSR of run_routine / run_at is the test's, not the routine's.
    if (ret == kSentinelReturn) return routine;
    // A fixed jump (TAIL) can be stood in for but is not a call.
    if (s.recorder && ret != kTailCallReturn) s.recorder->calls_.push_back({target, ret, routine == nullptr});
    if (routine == nullptr) return nullptr;
    for (const auto& [address, replacement] : s.stand_ins)
        if (dispatch_table_find(address) == routine) return replacement;
    return routine;
}

CallRecorder::CallRecorder() {
    install_call_hook();
    hook_state.recorder = this;
}

CallRecorder::~CallRecorder() {
    // Lets go only if this recorder is still the current one, so that an older recorder ending
    // does not cut off a newer one.
    if (hook_state.recorder == this) hook_state.recorder = nullptr;
}

std::vector<uint32_t> CallRecorder::targets() const {
    std::vector<uint32_t> out;
    for (const Call& c : calls_) out.push_back(c.target);
    return out;
}

std::vector<uint32_t> CallRecorder::returns() const {
    std::vector<uint32_t> out;
    for (const Call& c : calls_) out.push_back(c.ret);
    return out;
}

// ---- Register contracts ----------------------------------------------------

void apply_register_contract(const RegisterContract& contract, const Regs& given) {
    // Fifteen registers, not sixteen: A7 is outside the contract check.
    uint32_t* regs[15];
    for (size_t i = 0; i < 8; ++i) regs[i] = &m68k_regs.d[i];
    for (size_t i = 0; i < 7; ++i) regs[8 + i] = &m68k_regs.a[i];
    bool found = m68k_regs.c == 0;
    uint32_t changed[15] = {};
    for (const RegisterEffect& e : contract.effects)
        if (found || !e.when_found) changed[e.reg] |= e.mask;
    for (size_t i = 0; i < 15; ++i) {
        // Keeps the bits that moved without permission. If the contract lets only the low word of
        // D0 change, 0x5A5A0010 becoming 0x5A5B0010 leaves 0x00010000 and fails.
        uint32_t moved = (*regs[i] ^ given.r[i]) & ~changed[i];
        if (moved == 0) continue;
        ADD_FAILURE() << "the stand-in for " << contract.routine << " changed " << reg_name(static_cast<int>(i))
                      << " (was " << hex32(given.r[i]) << ", now " << hex32(*regs[i]) << "), which " << contract.routine
                      << " keeps";
    }
    for (const RegisterEffect& e : contract.effects) {
        // A result register is left as the body set it, since only the body knows the answer.
        if ((e.when_found && !found) || e.result) continue;
        uint32_t& r = *regs[e.reg];
        if (((r ^ given.r[e.reg]) & e.mask) != 0) continue;  // the body set it itself
        // A register with no fixed value is disturbed on purpose, so a caller that wrongly relies
        // on it surviving shows up. With mask 0xFFFF, 0x00000010 becomes 0x00005AD3; bits outside
        // the mask stay.
        uint32_t value = e.fixed ? e.value : r ^ 0x5AC35AC3u;
        r = (r & ~e.mask) | (value & e.mask);
    }
}

namespace {
// An address the game's own table registers (a test may install a table of
// its own, whose routines have no contracts).
bool is_game_routine(uint32_t address) {
    return dispatch_installed_table() == dispatch_table && dispatch_table_find(address) != nullptr;
}

// A stand-in body under the contract of the routine at its address.
std::function<void()> under_contract(uint32_t address, std::function<void()> body) {
    const RegisterContract* contract = register_contract(address);
    if (!contract) {
        // A game routine the table does not list keeps every register, and so
        // does its stand-in; an address of the test's own has no contract.
        if (!is_game_routine(address)) return body;
        return [address, body = std::move(body)] {
            Regs given = snapshot();
            body();
            // The address was masked to 24 bits, so the first two of the eight digits are zeros
            // and are cut: 0002F838 becomes 02F838. The string must outlive the call below, which
            // is handed only its character pointer.
            const std::string name = "the routine at 0x" + hex32(address).substr(2);
            apply_register_contract({address, name.c_str(), {}}, given);
        };
    }
    return [contract, body = std::move(body)] {
        Regs given = snapshot();
        body();
        apply_register_contract(*contract, given);
    };
}
void install_callable(uint32_t a, std::function<void()> body);
}  // namespace

void stand_in(uint32_t address, GameRoutine routine) {
    uint32_t a = address & 0xFFFFFF;
    if (routine && (register_contract(a) || is_game_routine(a))) {
        install_callable(a, under_contract(a, [routine] { routine(); }));
        return;
    }
    if (!dispatch_set_stand_in(a, routine)) {
        ADD_FAILURE() << "stand-in table full";
        return;
    }
    install_call_hook();
    hook_state.stand_ins[a] = routine;
    // A plain routine over a callable frees its slot.
    if (auto it = hook_state.body_of.find(a); it != hook_state.body_of.end()) {
        hook_state.bodies[it->second] = nullptr;
        hook_state.body_of.erase(it);
    }
}

void stand_in_callable(uint32_t address, std::function<void()> body) {
    uint32_t a = address & 0xFFFFFF;
    if (!body) {
        ADD_FAILURE() << "empty stand-in";
        return;
    }
    install_callable(a, under_contract(a, std::move(body)));
}

// Skips the contract: whatever the body leaves in the registers is what the caller sees, with
// nothing checked or disturbed.
void stand_in_passing(uint32_t address, std::function<void()> body) {
    if (!body) {
        ADD_FAILURE() << "empty stand-in";
        return;
    }
    install_callable(address & 0xFFFFFF, std::move(body));
}

void stand_in_clobbering(uint32_t address, std::function<void()> body) { stand_in_passing(address, std::move(body)); }

namespace {
void install_callable(uint32_t a, std::function<void()> body) {
    size_t slot = kMaxCallableStandIns;
    // An address that already has a callable keeps its slot, so setting it again replaces the body
    // without using up another. A new address takes the lowest free slot; kMaxCallableStandIns
    // stands for none found.
    if (auto it = hook_state.body_of.find(a); it != hook_state.body_of.end()) {
        slot = it->second;
    } else {
        for (size_t i = 0; i < kMaxCallableStandIns && slot == kMaxCallableStandIns; ++i)
            if (!hook_state.bodies[i]) slot = i;
    }
    if (slot == kMaxCallableStandIns) {
        ADD_FAILURE() << "more than " << kMaxCallableStandIns << " callable stand-ins";
        return;
    }
    if (!body) {
        ADD_FAILURE() << "empty stand-in";
        return;
    }
    hook_state.bodies[slot] = std::move(body);
    // stand_in would free the slot of this address; set the table directly.
    if (!dispatch_set_stand_in(a, trampolines[slot])) {
        ADD_FAILURE() << "stand-in table full";
        hook_state.bodies[slot] = nullptr;
        return;
    }
    install_call_hook();
    hook_state.stand_ins[a] = trampolines[slot];
    hook_state.body_of[a] = slot;
}
}  // namespace

// The tables and the bodies are emptied together. A trampoline still reachable after its body was
// cleared would call an empty std::function, which throws.
void clear_stand_ins() {
    dispatch_clear_stand_ins();
    hook_state.stand_ins.clear();
    hook_state.body_of.clear();
    for (auto& b : hook_state.bodies) b = nullptr;
}

// ---- The base fixture ------------------------------------------------------

void MachineTest::SetUp() {
    // A second SetUp over a live machine (fresh_machine() already runs the
    // fixture's SetUp) would leave the first machine behind.
    ASSERT_EQ(m, nullptr) << "SetUp ran again without TearDown: fresh_machine() runs the fixture's SetUp itself";
    m = machine_create();
    ASSERT_NE(m, nullptr);
    m->rom = static_cast<uint8_t*>(std::calloc(1, kRomSize));
    ASSERT_NE(m->rom, nullptr);
    rom_image_ = synthetic::Image(m->rom, kRomSize);
    // The registers are global and still hold what the previous test left. The clear has to come
    // before the status register and A7 are set, or it would wipe them. 0x2700 is supervisor mode
    // with interrupts masked.
    std::memset(&m68k_regs, 0, sizeof m68k_regs);
    m68k_regs.sr_system = 0x2700;
    m68k_regs.a[7] = kDefaultStack;
    m68k_call_stack.shadow_depth = 0;
    game_install_dispatch_table();
    clear_stand_ins();
    install_call_hook();
}

void MachineTest::TearDown() {
    // The observer and the call hook are dropped before the machine goes. Setting m back to null
    // at the end is what lets the next SetUp pass its first check.
    bus_observer = nullptr;
    m68k_call_hook = nullptr;
    clear_stand_ins();
    game_install_dispatch_table();  // a test may have installed a table of its own
    machine_destroy(m);
    m = nullptr;
    rom_image_ = synthetic::Image(nullptr, 0);
}

void MachineTest::fresh_machine() {
    // Virtual calls: a derived fixture's own state is rebuilt as well.
    TearDown();
    SetUp();
    ASSERT_FALSE(HasFatalFailure()) << "SetUp failed for the fresh machine";
}

void MachineTest::rom_byte(uint32_t address, uint8_t v) { rom_image_.byte(address, v); }
void MachineTest::rom_word(uint32_t address, uint16_t v) { rom_image_.word(address, v); }
void MachineTest::rom_long(uint32_t address, uint32_t v) { rom_image_.lng(address, v); }
void MachineTest::rom_bytes(uint32_t address, const std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) rom_image_.byte(address + static_cast<uint32_t>(i), bytes[i]);
}
void MachineTest::rom_words(uint32_t address, const std::vector<uint16_t>& words) {
    for (size_t i = 0; i < words.size(); ++i) rom_image_.word(address + 2 * static_cast<uint32_t>(i), words[i]);
}
void MachineTest::rom_bra(uint32_t at, uint32_t target) { rom_image_.bra_w(at, target); }
void MachineTest::rom_bra_s(uint32_t at, uint32_t target) { rom_image_.bra_s(at, target); }
void MachineTest::rom_jmp(uint32_t at, uint32_t target) { rom_image_.jmp(at, target); }

void MachineTest::poke_words(uint32_t address, std::initializer_list<uint16_t> words) {
    for (uint16_t w : words) {
        poke16(address, w);
        address += 2;
    }
}
void MachineTest::fill_ram(uint32_t from, uint32_t to, uint8_t v) {
    for (uint32_t a = from; a < to; ++a) poke8(a, v);
}

void MachineTest::set_bytes(uint32_t address, const std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) set8(address + static_cast<uint32_t>(i), bytes[i]);
}
void MachineTest::set_words(uint32_t address, const std::vector<uint16_t>& words) {
    for (size_t i = 0; i < words.size(); ++i) set16(address + 2 * static_cast<uint32_t>(i), words[i]);
}
void MachineTest::set_longs(uint32_t address, const std::vector<uint32_t>& longs) {
    for (size_t i = 0; i < longs.size(); ++i) set32(address + 4 * static_cast<uint32_t>(i), longs[i]);
}
// The end address is not written: from 0x100000 to 0x100004 fills four bytes, and equal addresses
// fill none.
void MachineTest::set_fill(uint32_t from, uint32_t to, uint8_t v) {
    for (uint32_t a = from; a < to; ++a) set8(a, v);
}
std::vector<uint8_t> MachineTest::ram_bytes(uint32_t address, size_t n) const {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < n; ++i) out.push_back(ram8(address + static_cast<uint32_t>(i)));
    return out;
}
std::vector<uint16_t> MachineTest::ram_words(uint32_t address, size_t n) const {
    std::vector<uint16_t> out;
    for (size_t i = 0; i < n; ++i) out.push_back(ram16(address + 2 * static_cast<uint32_t>(i)));
    return out;
}

void MachineTest::set_ccr(uint8_t ccr) { k68::detail::set_ccr(ccr); }
uint8_t MachineTest::ccr() const { return static_cast<uint8_t>(k68::detail::ccr()); }

// True needs two things: the call returned normally, and A7 is back where it started. A routine
// that leaves one word too many on the stack gives false even though it returned. The sentinel
// return address also tells the call hook that this call is the test's own.
bool MachineTest::run_routine(GameRoutine routine) {
    uint32_t sp = m68k_regs.a[7];
    bool back = k68::call(kSentinelReturn, routine);
    return back && m68k_regs.a[7] == sp;
}

// Like run_routine, but the routine is looked up by address, so it takes the same path as a
// computed call in the game.
bool MachineTest::run_at(uint32_t address) {
    uint32_t sp = m68k_regs.a[7];
    bool back = k68::call_computed(kSentinelReturn, address);
    return back && m68k_regs.a[7] == sp;
}

}  // namespace fixture
