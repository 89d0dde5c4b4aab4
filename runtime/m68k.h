// The process-wide 68000 register file, status register, exceptions and
// interrupt safe points. Game routines work on this record and on 68000
// memory (through the bus) only.
#pragma once
#include <cstdint>

struct M68kRegs {
    uint32_t d[8];       // D0-D7
    uint32_t a[8];       // A0-A7; A7 is always the active stack pointer
    uint32_t other_sp;   // the inactive stack pointer
    uint32_t sr_system;  // T, S and the interrupt mask only (value & 0xA700)
    uint8_t x, n, z, v, c;
    uint32_t pc;  // 0xFFFFFFFF: an unresolved transfer, unwind
    uint32_t interrupts_taken;
    // Kept across m68k_reset.
    uint32_t last_missing;
    uint32_t missing_count;
};

extern M68kRegs m68k_regs;

// PC value that makes every return check fail so that all routines unwind.
inline constexpr uint32_t kPcUnwind = 0xFFFFFFFFu;

void m68k_reset();
uint16_t m68k_get_sr();
void m68k_set_sr(uint32_t value);
void m68k_write_sr(uint32_t value);  // same as m68k_set_sr; used by the halt loops
void m68k_exception(uint32_t vector, uint32_t pc, int level);
bool m68k_raise_exception(uint32_t vector, uint32_t resume, uint32_t site);
void m68k_check_interrupts(uint32_t pc);
