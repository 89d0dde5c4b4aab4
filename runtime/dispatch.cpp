#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "runtime/bus.h"
#include "runtime/dispatch.h"
#include "runtime/m68k.h"

M68kCallStack m68k_call_stack;
CallHook* m68k_call_hook = nullptr;

namespace {

const DispatchEntry* installed_table = nullptr;
size_t installed_size = 0;

// dispatch_set_stand_in keeps these sorted and free of duplicate addresses, so the same binary
// search serves them and the installed table.
DispatchEntry stand_ins[kMaxStandIns];
int stand_in_count = 0;

// Binary search for an exact match. The table may be null when size is 0, because then no entry is
// touched.
const DispatchEntry* lower_bound_entry(const DispatchEntry* table, size_t size, uint32_t key) {
    size_t lo = 0, hi = size;
    while (lo < hi) {
        size_t mid = lo + (hi - lo) / 2;
        if (table[mid].address < key) lo = mid + 1;
        else hi = mid;
    }
    return (lo < size && table[lo].address == key) ? &table[lo] : nullptr;
}

void count_missing(uint32_t a) {
    m68k_regs.missing_count += 1;
    m68k_regs.last_missing = a;
    std::fprintf(stderr, "m68k: no translated code at %06X\n", a);
}

// The installed table sorted by routine pointer, built on first use after
// each install: the reverse lookup of the call hook (tests only).
std::vector<DispatchEntry> by_routine;
const DispatchEntry* by_routine_table = nullptr;

const std::vector<DispatchEntry>& entries_by_routine() {
    // The sorted copy is reused as long as the installed pointer and size are the ones it was
    // built from.
    if (by_routine_table != installed_table || by_routine.size() != installed_size) {
        by_routine.assign(installed_table, installed_table + installed_size);
        // A stable sort keeps addresses that share a routine in ascending order. std::less gives
        // function pointers a total order, which a plain < does not promise.
        std::stable_sort(by_routine.begin(), by_routine.end(), [](const DispatchEntry& a, const DispatchEntry& b) {
            return std::less<GameRoutine>()(a.routine, b.routine);
        });
        by_routine_table = installed_table;
    }
    return by_routine;
}

void act_as_rts() {
    // Pops the return address from the emulated stack, as the RTS instruction does.
    m68k_regs.pc = m68k_read32(m68k_regs.a[7]) & 0xFFFFFF;
    m68k_regs.a[7] += 4;
}

// A computed call or jump: runs the routine the target resolves to.
void run_computed(uint32_t target) {
    // When nothing resolves, pc gets kPcUnwind in place of a return address.
    if (!m68k_resolve_and_call(target)) m68k_regs.pc = kPcUnwind;
}

}  // namespace

const DispatchEntry* dispatch_lookup(uint32_t address) {
    uint32_t key = address & 0xFFFFFF;
    if (stand_in_count > 0) {
        if (const DispatchEntry* e = lower_bound_entry(stand_ins, static_cast<size_t>(stand_in_count), key)) return e;
    }
    return lower_bound_entry(installed_table, installed_size, key);
}

void dispatch_install(const DispatchEntry* table, size_t size) {
    // Only the pointer is kept, so the table must outlive its installation.
    installed_table = table;
    installed_size = table ? size : 0;
}

const DispatchEntry* dispatch_installed_table() { return installed_table; }
size_t dispatch_installed_size() { return installed_size; }

GameRoutine dispatch_find(uint32_t address) {
    const DispatchEntry* e = dispatch_lookup(address);
    return e ? e->routine : nullptr;
}

GameRoutine dispatch_table_find(uint32_t address) {
    const DispatchEntry* e = lower_bound_entry(installed_table, installed_size, address & 0xFFFFFF);
    return e ? e->routine : nullptr;
}

bool dispatch_set_stand_in(uint32_t address, GameRoutine routine) {
    uint32_t key = address & 0xFFFFFF;
    int i = 0;
    while (i < stand_in_count && stand_ins[i].address < key) ++i;
    if (i < stand_in_count && stand_ins[i].address == key) {
        stand_ins[i].routine = routine;
        return true;
    }
    if (stand_in_count == kMaxStandIns) return false;
    // Moving entries from the top down opens slot i without overwriting one that has yet to move.
    for (int j = stand_in_count; j > i; --j) stand_ins[j] = stand_ins[j - 1];
    stand_ins[i] = {key, routine};
    ++stand_in_count;
    return true;
}

void dispatch_clear_stand_ins() { stand_in_count = 0; }

uint32_t dispatch_address_of(GameRoutine routine) {
    if (routine == nullptr) return 0;
    uint32_t best = 0;
    bool found = false;
    const std::vector<DispatchEntry>& v = entries_by_routine();
    auto it = std::lower_bound(v.begin(), v.end(), routine, [](const DispatchEntry& e, GameRoutine r) {
        return std::less<GameRoutine>()(e.routine, r);
    });
    // Equal routines keep the table's address order, so the first is the lowest.
    if (it != v.end() && it->routine == routine) {
        best = it->address;
        found = true;
    }
    for (int i = 0; i < stand_in_count; ++i) {
        if (stand_ins[i].routine == routine && (!found || stand_ins[i].address < best)) {
            best = stand_ins[i].address;
            found = true;
        }
    }
    return found ? best : 0;
}

// Returns the routine that the caller is to run; a null answer from the hook keeps the original
// one.
GameRoutine m68k_hooked_call(uint32_t ret, GameRoutine routine) {
    CallHook* hook = m68k_call_hook;
    if (hook == nullptr) return routine;
    GameRoutine run = hook->on_call(hook->user, ret & 0xFFFFFF, dispatch_address_of(routine), routine);
    return run ? run : routine;
}

// Looks through plain branches until it meets an address with an entry or some other instruction.
// The lookup comes first at each hop, so a branch that has an entry of its own is not skipped. The
// limit of eight hops ends a chain that loops.
uint32_t m68k_follow_branch_chain(uint32_t address) {
    uint32_t a = address & 0xFFFFFF;
    for (int hop = 0; hop < 8; ++hop) {
        if (dispatch_lookup(a)) return a;
        uint16_t w = m68k_read16(a);
        // This word form must be tested before the short one, because a zero low byte means that a
        // 16-bit displacement follows. Displacements count from a + 2, so 0x6000 0x0010 at 0x1000
        // leads to 0x1012.
        if (w == 0x6000) {
            a = (a + 2 + static_cast<uint32_t>(static_cast<int16_t>(m68k_read16(a + 2)))) & 0xFFFFFF;
        } else if ((w >> 8) == 0x60) {
            // The low byte is signed: 0x60FE means -2, a branch to itself.
            a = (a + 2 + static_cast<uint32_t>(static_cast<int8_t>(w & 0xFF))) & 0xFFFFFF;
        } else if (w == 0x4EF9) {
            // 0x4EF9 jumps to the absolute long after it; 0x4EFA below is the jump relative to a +
            // 2.
            a = m68k_read32(a + 2) & 0xFFFFFF;
        } else if (w == 0x4EFA) {
            a = (a + 2 + static_cast<uint32_t>(static_cast<int16_t>(m68k_read16(a + 2)))) & 0xFFFFFF;
        } else {
            return a;
        }
    }
    return a;
}

// Besides addresses with a routine, this accepts a bare RTS, whose effect is carried out at once,
// and steps over NOPs, following branches again after each one.
bool m68k_resolve_and_call(uint32_t address) {
    uint32_t next = address & 0xFFFFFF;
    for (;;) {
        uint32_t a = m68k_follow_branch_chain(next);
        if (GameRoutine routine = dispatch_find(a)) {
            routine();
            return true;
        }
        uint16_t w = m68k_read16(a);
        if (w == 0x4E75) {
            act_as_rts();
            return true;
        }
        if (w == 0x4E71) {
            next = (a + 2) & 0xFFFFFF;
            continue;
        }
        count_missing(a);
        // With this variable set, a missing routine is still counted but acts as one that returns
        // at once, so the run goes on.
        if (std::getenv("VANTREL_TRACE_MISSING") != nullptr) {
            act_as_rts();
            return true;
        }
        return false;
    }
}

// Unlike m68k_resolve_and_call, this counts a bare RTS or a NOP without an entry as missing.
bool m68k_dispatch(uint32_t address) {
    uint32_t a = m68k_follow_branch_chain(address & 0xFFFFFF) & 0xFFFFFF;
    if (GameRoutine routine = dispatch_find(a)) {
        routine();
        return true;
    }
    count_missing(a);
    return false;
}

uint32_t m68k_missing_count() { return m68k_regs.missing_count; }
uint32_t m68k_last_missing() { return m68k_regs.last_missing; }

void m68k_call_push(uint32_t return_address) {
    M68kCallStack& s = m68k_call_stack;
    // When the stack is full the new address is not recorded, and the entries already there stay
    // as they are.
    if (s.shadow_depth > kShadowStackSize - 1) {
        std::fprintf(stderr, "m68k: call stack overflow\n");
        return;
    }
    s.shadow_entries[s.shadow_depth++] = return_address & 0xFFFFFF;
}

// The program counter alone decides the result; the shadow stack is only trimmed to match. With
// entries 0x1000, 0x2000 and 0x3000 and 0x2000 expected, the depth becomes 1, dropping the match
// and what lies above it. An expected address that is not on the stack empties it.
bool m68k_return_check(uint32_t expected, uint32_t /*site*/) {
    uint32_t e = expected & 0xFFFFFF;
    if (m68k_regs.pc != e) return false;
    M68kCallStack& s = m68k_call_stack;
    for (int i = s.shadow_depth - 1; i >= 0; --i) {
        if (s.shadow_entries[i] == e) {
            s.shadow_depth = i;
            return true;
        }
    }
    s.shadow_depth = 0;
    return true;
}

void m68k_call_computed(uint32_t target, uint32_t /*site*/) {
    if (CallHook* hook = m68k_call_hook) {
        // The caller has just pushed its return address.
        const M68kCallStack& s = m68k_call_stack;
        uint32_t ret = s.shadow_depth > 0 ? s.shadow_entries[s.shadow_depth - 1] : 0;
        // The routine is passed as null because the target is not resolved yet, and the hook's
        // answer is not used.
        hook->on_call(hook->user, ret, target & 0xFFFFFF, nullptr);
    }
    run_computed(target);
}

// Takes the same steps as m68k_resolve_and_call, but runs no routine and counts nothing as
// missing.
bool m68k_call_target_resolves(uint32_t target) {
    uint32_t next = target & 0xFFFFFF;
    // A run of NOPs ends somewhere in a real program; a ROM of nothing but
    // NOPs must not hang the test.
    for (int step = 0; step < 256; ++step) {
        uint32_t a = m68k_follow_branch_chain(next);
        if (dispatch_find(a) != nullptr) return true;
        uint16_t w = m68k_read16(a);
        if (w == 0x4E75) return true;
        if (w != 0x4E71) return false;
        next = (a + 2) & 0xFFFFFF;
    }
    return false;
}

// Asks in advance what m68k_jump_computed would find: a return address on the shadow stack, or a
// target that can be called.
bool m68k_jump_target_resolves(uint32_t target) {
    uint32_t t = target & 0xFFFFFF;
    const M68kCallStack& s = m68k_call_stack;
    for (int i = s.shadow_depth - 1; i >= 0; --i) {
        if (s.shadow_entries[i] == t) return true;
    }
    return m68k_call_target_resolves(t);
}

namespace {
VanishedTarget vanished[kMaxVanishedTargets];
int vanished_count = 0;
uint32_t vanished_dropped = 0;
}  // namespace

// Keeps one entry for each address: a repeat raises objects and leaves the first type in place.
// Once the table is full, each note for an address without an entry adds to the dropped count, so
// the same address can be counted there more than once.
void m68k_note_vanished(uint32_t target, uint32_t type) {
    uint32_t a = target & 0xFFFFFF;
    for (int i = 0; i < vanished_count; ++i) {
        if (vanished[i].address == a) {
            vanished[i].objects += 1;
            return;
        }
    }
    if (vanished_count == kMaxVanishedTargets) {
        vanished_dropped += 1;
        return;
    }
    vanished[vanished_count++] = {a, 1, type};
}

int m68k_vanished_count() { return vanished_count; }
VanishedTarget m68k_vanished(int index) {
    return index >= 0 && index < vanished_count ? vanished[index] : VanishedTarget{0, 0, 0};
}
uint32_t m68k_vanished_dropped() { return vanished_dropped; }
void m68k_vanished_clear() {
    vanished_count = 0;
    vanished_dropped = 0;
}

void m68k_jump_computed(uint32_t target, uint32_t /*site*/) {
    uint32_t t = target & 0xFFFFFF;
    const M68kCallStack& s = m68k_call_stack;
    // A jump to an address on the shadow stack is a return, possibly past several callers. Only pc
    // is set here; the entries stay until m68k_return_check is called with that address. Running
    // the target as a routine would nest deeper instead of going back.
    for (int i = s.shadow_depth - 1; i >= 0; --i) {
        if (s.shadow_entries[i] == t) {
            m68k_regs.pc = t;
            return;
        }
    }
    run_computed(t);
}
