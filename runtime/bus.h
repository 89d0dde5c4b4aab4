// The board's memory bus: 24-bit, big-endian, 32-bit accesses as two 16-bit
// ones (high word first).
#pragma once
#include <cstdint>

uint16_t bus_read16(uint32_t address);
void bus_write16_lanes(uint32_t address, uint16_t value, uint16_t lanes);
uint32_t bus_read32(uint32_t address);
void bus_write32_lanes(uint32_t address, uint32_t value, uint16_t lanes);

uint8_t m68k_read8(uint32_t address);
uint16_t m68k_read16(uint32_t address);
uint32_t m68k_read32(uint32_t address);
void m68k_write8(uint32_t address, uint32_t value);
void m68k_write16(uint32_t address, uint32_t value);
void m68k_write32(uint32_t address, uint32_t value);
// Counts one bad read at address (24 bits) as the bus counts a read outside
// the memory map, for a game routine that stops a scan before it runs past
// the region its data can lie in; nothing without a current machine.
void bus_count_bad_read(uint32_t address);

inline constexpr uint16_t kLaneHigh = 0xFF00;
inline constexpr uint16_t kLaneLow = 0x00FF;
inline constexpr uint16_t kLaneBoth = 0xFFFF;

// Observer of every 16-bit bus access, for access-order tests. Null in the
// programs; when set it sees reads and writes after they happen, each with
// the word address, the word on the bus and the byte lanes the access uses
// (kLaneBoth for a word, kLaneHigh or kLaneLow for a byte; a long is two
// word accesses).
struct BusObserver {
    void (*on_read)(void* user, uint32_t address, uint16_t value, uint16_t lanes);
    void (*on_write)(void* user, uint32_t address, uint16_t value, uint16_t lanes);
    void* user;
};
extern const BusObserver* bus_observer;
