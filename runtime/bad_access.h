// Bad accesses that a game routine finds before the bus sees them: a scan
// that would run past the region its data can lie in stops there and counts
// the stop with the bus's own bad-access counters, so that the run's report
// and exit code show it.
#pragma once
#include <cstdint>

// Counts one bad read at address (24 bits) on the current machine, as the bus
// counts a read outside the memory map; nothing without a current machine.
void bus_count_bad_read(uint32_t address);
