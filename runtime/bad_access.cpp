/*
 * Records a bad read in the current machine's counters, keeping the low 24 address bits, and logs
 * it to stderr when VANTREL_DEBUG_BUS is set.
 */
#include "runtime/bad_access.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/m68k.h"
#include "runtime/machine.h"

void bus_count_bad_read(uint32_t address) {
    Machine* m = current_machine;
    if (m == nullptr) return;
    uint32_t a = address & 0xFFFFFF;
    m->bad_reads += 1;
    m->last_bad_address = a;
    if (std::getenv("VANTREL_DEBUG_BUS") != nullptr) {
        std::fprintf(stderr, "bad read  %06X pc=%06X sp=%08X\n", a, m68k_regs.pc & 0xFFFFFF, m68k_regs.a[7]);
    }
}
