/*
 * Holds the CPU's registers and models reset, the status register and exceptions. An interrupt
 * goes from m68k_check_interrupts through m68k_exception to m68k_dispatch, which runs the handler
 * as a nested call, so the handler has returned when control comes back. Condition flags are kept
 * apart from the system bits and are packed into one status word on request.
 */
#include <cstdio>

#include "runtime/bus.h"
#include "runtime/dispatch.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"

M68kRegs m68k_regs;

void m68k_reset() {
    M68kRegs& r = m68k_regs;
    for (auto& d : r.d) d = 0;
    for (auto& a : r.a) a = 0;
    r.other_sp = 0;
    r.sr_system = 0;
    r.x = r.n = r.z = r.v = r.c = 0;
    r.pc = 0;
    r.interrupts_taken = 0;
    // The stack pointer and program counter come from the longs at 0 and 4 through the bus, so the
    // current machine and its ROM must be in place before a reset; otherwise both read 0.
    r.a[7] = m68k_read32(0);
    r.other_sp = 0;
    r.sr_system = 0x2700;
    r.pc = m68k_read32(4);
    r.interrupts_taken = 0;
    m68k_call_stack.shadow_depth = 0;
}

uint16_t m68k_get_sr() {
    const M68kRegs& r = m68k_regs;
    return static_cast<uint16_t>(r.sr_system | (r.x << 4) | (r.n << 3) | (r.z << 2) | (r.v << 1) | r.c);
}

void m68k_set_sr(uint32_t value) {
    M68kRegs& r = m68k_regs;
    uint32_t sys = value & 0xA700;
    // a[7] is the active stack pointer and other_sp belongs to the other mode, so the two swap
    // only when the supervisor bit changes.
    if ((sys ^ r.sr_system) & 0x2000) {
        uint32_t t = r.a[7];
        r.a[7] = r.other_sp;
        r.other_sp = t;
    }
    r.sr_system = sys;
    r.x = (value >> 4) & 1;
    r.n = (value >> 3) & 1;
    r.z = (value >> 2) & 1;
    r.v = (value >> 1) & 1;
    r.c = value & 1;
}

void m68k_write_sr(uint32_t value) { m68k_set_sr(value); }

void m68k_exception(uint32_t vector, uint32_t pc, int level) {
    M68kRegs& r = m68k_regs;
    uint32_t old_sr = m68k_get_sr();
    // An interrupt replaces the mask with its own level, while other exceptions keep it; both set
    // the supervisor bit and clear trace. Level 4 with an old value of 0x2004 gives 0x2404.
    uint32_t new_sr =
        level > 0 ? ((old_sr & 0x58FF) | (static_cast<uint32_t>(level) << 8) | 0x2000) : ((old_sr & 0x5FFF) | 0x2000);
    r.a[7] -= 2;
    m68k_write16(r.a[7], pc & 0xFFFF);
    r.a[7] -= 2;
    m68k_write16(r.a[7], pc >> 16);
    r.a[7] -= 2;
    m68k_write16(r.a[7], old_sr);
    m68k_set_sr(new_sr);
    uint32_t handler = m68k_read32(vector * 4);
    if (!m68k_dispatch(handler)) {
        std::fprintf(stderr, "m68k: exception %u has no handler at %06X\n", vector, handler & 0xFFFFFF);
    }
}

bool m68k_raise_exception(uint32_t vector, uint32_t resume, uint32_t /*site*/) {
    m68k_exception(vector, resume & 0xFFFFFF, 0);
    // False tells the caller that the handler did not come back to the resume address.
    return m68k_regs.pc == (resume & 0xFFFFFF);
}

void m68k_check_interrupts(uint32_t pc) {
    int level = machine_pending_irq();
    if (level == 0) return;
    int mask = (m68k_get_sr() >> 8) & 7;
    // Level 7 cannot be masked. A request that the mask holds back is not cleared, so a later
    // check can still take it.
    if (level > mask || level == 7) {
        // Cleared before the handler runs, so that a check made inside the handler does not take
        // the same request again.
        machine_clear_irq();
        m68k_regs.interrupts_taken += 1;
        m68k_exception(24 + static_cast<uint32_t>(level), pc & 0xFFFFFF, level);
        machine_end_frame();
    }
}
