// Mapping of 68000 entry addresses to game routines, the shadow call stack
// of 68000 return addresses, and computed calls and jumps.
#pragma once
#include <cstddef>
#include <cstdint>

using GameRoutine = void (*)();

struct DispatchEntry {
    uint32_t address;
    GameRoutine routine;
};

// Sorted by address, strictly increasing; generated from the routines'
// registration lines.
extern const DispatchEntry dispatch_table[];
extern const size_t dispatch_table_size;

inline constexpr int kShadowStackSize = 4096;

struct M68kCallStack {
    int32_t shadow_depth;
    uint32_t shadow_entries[kShadowStackSize];
};
extern M68kCallStack m68k_call_stack;

const DispatchEntry* dispatch_lookup(uint32_t address);
// The routine registered for an exact 24-bit address (stand-ins first), or null.
GameRoutine dispatch_find(uint32_t address);
uint32_t m68k_follow_branch_chain(uint32_t address);
bool m68k_resolve_and_call(uint32_t address);
bool m68k_dispatch(uint32_t address);
uint32_t m68k_missing_count();
uint32_t m68k_last_missing();
void m68k_call_push(uint32_t return_address);
bool m68k_return_check(uint32_t expected, uint32_t site);
void m68k_call_computed(uint32_t target, uint32_t site);
void m68k_jump_computed(uint32_t target, uint32_t site);

// Stand-in routines for tests: consulted before dispatch_table. Entries are
// kept sorted; at most kMaxStandIns. Empty in the programs.
inline constexpr int kMaxStandIns = 256;
bool dispatch_set_stand_in(uint32_t address, GameRoutine routine);
void dispatch_clear_stand_ins();
