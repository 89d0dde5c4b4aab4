// Work-RAM variables of the game that the board model and the front-ends
// read directly (not through the bus): the frame end's vertical-blank check
// and the headless summary line. Addresses are 68000 addresses.
#pragma once
#include <cstdint>

#include "runtime/machine.h"

inline constexpr uint32_t kWorkRamBase = 0x100000;

inline constexpr uint32_t ram_vblank_flag = 0x100F04;   // word; the handler sets its high byte to 0xFF
inline constexpr uint32_t ram_irq_count = 0x1011F6;     // word; vertical-blank interrupts counted by the handler
inline constexpr uint32_t ram_random_index = 0x1011F8;  // word; the handler steps its low byte

// Big-endian reads straight from the machine's work RAM; address must lie
// in work RAM (the word form reads address and address + 1).
inline uint8_t work_ram_byte(const Machine* machine, uint32_t address) {
    return machine->work_ram[(address - kWorkRamBase) & (kWorkRamSize - 1)];
}
inline uint16_t work_ram_word(const Machine* machine, uint32_t address) {
    return static_cast<uint16_t>(work_ram_byte(machine, address) << 8 | work_ram_byte(machine, address + 1));
}
