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

// The game's table, sorted by address, strictly increasing. The runtime does
// not know the game: the program (or a test) installs the table it links.
void dispatch_install(const DispatchEntry* table, size_t size);
const DispatchEntry* dispatch_installed_table();
size_t dispatch_installed_size();

inline constexpr int kShadowStackSize = 4096;

struct M68kCallStack {
    int32_t shadow_depth;
    uint32_t shadow_entries[kShadowStackSize];
};
extern M68kCallStack m68k_call_stack;

const DispatchEntry* dispatch_lookup(uint32_t address);
// The routine registered for an exact 24-bit address (stand-ins first), or null.
GameRoutine dispatch_find(uint32_t address);
// The same from the installed table alone, stand-ins aside.
GameRoutine dispatch_table_find(uint32_t address);
uint32_t m68k_follow_branch_chain(uint32_t address);
bool m68k_resolve_and_call(uint32_t address);
bool m68k_dispatch(uint32_t address);
uint32_t m68k_missing_count();
uint32_t m68k_last_missing();
void m68k_call_push(uint32_t return_address);
bool m68k_return_check(uint32_t expected, uint32_t site);
void m68k_call_computed(uint32_t target, uint32_t site);
void m68k_jump_computed(uint32_t target, uint32_t site);

// Whether a computed call (or jump) to target would reach a game routine, an
// RTS or, for a jump, a return address on the shadow stack, rather than the
// missing-routine path. Nothing is called or counted.
bool m68k_call_target_resolves(uint32_t target);
bool m68k_jump_target_resolves(uint32_t target);

// Objects ended because their type's routine has no game routine: the
// game's object dispatchers test the target first and, when it has none,
// end the object as at the end of its life and note the address here
// instead of taking the missing-routine path, so the run goes on and stays
// clean. Kept per address, in the order first seen, with the object type of
// the first object that ended there.
struct VanishedTarget {
    uint32_t address;
    uint32_t objects;
    uint32_t type = 0;
};
inline constexpr int kMaxVanishedTargets = 512;
void m68k_note_vanished(uint32_t target, uint32_t type);
int m68k_vanished_count();  // distinct addresses
VanishedTarget m68k_vanished(int index);
uint32_t m68k_vanished_dropped();  // objects whose address found the list full
void m68k_vanished_clear();

// Stand-in routines for tests: consulted before the installed table. Entries are
// kept sorted; at most kMaxStandIns. Empty in the programs.
inline constexpr int kMaxStandIns = 256;
bool dispatch_set_stand_in(uint32_t address, GameRoutine routine);
void dispatch_clear_stand_ins();

// Call hook for tests: null in the programs. When set, every JSR/BSR to a
// routine (k68::call) and every computed call reports to on_call with its
// return address and target address. A direct call runs the routine
// on_call returns (the callee itself, or a replacement); a computed call
// passes routine = nullptr and ignores the result.
struct CallHook {
    GameRoutine (*on_call)(void* user, uint32_t ret, uint32_t target, GameRoutine routine);
    void* user;
};
extern CallHook* m68k_call_hook;
// The return address the hook sees for a fixed jump into another routine
// (no return address is pushed; no real one is odd).
inline constexpr uint32_t kTailCallReturn = 0xFFFFFF;
// Reports a direct call of routine to the hook, with the lowest address
// registered for it (stand-ins included; 0 when it has none) as the target,
// and returns the routine to run.
GameRoutine m68k_hooked_call(uint32_t ret, GameRoutine routine);
// The lowest address registered for routine, stand-ins included; 0 if none.
uint32_t dispatch_address_of(GameRoutine routine);
