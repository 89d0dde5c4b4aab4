/*
 * Decodes 24-bit addresses into accesses to the current machine's ROM, RAMs, registers and chips.
 * The 8-bit and 32-bit entry points turn into word accesses with a byte-lane mask, which end in
 * read16 or write16; the observer is called once the word access is done. An address that no case
 * accepts falls out of the switch and is counted as bad. Without a current machine, reads give 0
 * and writes do nothing.
 */
#include <cstdio>
#include <cstdlib>

#include "runtime/bus.h"
#include "runtime/eeprom.h"
#include "runtime/game_ram.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"
#include "runtime/sound_chip.h"

const BusObserver* bus_observer = nullptr;

namespace {

inline uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// The high lane is the byte at the even address, matching the big-endian order that be16 reads.
inline void store_lanes(uint8_t* p, uint16_t value, uint16_t lanes) {
    if (lanes & kLaneHigh) p[0] = static_cast<uint8_t>(value >> 8);
    if (lanes & kLaneLow) p[1] = static_cast<uint8_t>(value);
}

inline void merge_lanes(uint16_t& word, uint16_t value, uint16_t lanes) {
    // For example, 0x1234 with value 0xAB00 on the high lane becomes 0xAB34.
    word = static_cast<uint16_t>((word & ~lanes) | (value & lanes));
}

// Layer index for the control-word blocks 0x900000, 0xA00000, 0xB00000.
inline int control_layer(uint32_t a) {
    // Each block spans three words, so callers get a word index of 0 to 2 from the halved offset.
    if (a >= 0x900000 && a <= 0x900005) return 0;
    if (a >= 0xA00000 && a <= 0xA00005) return 1;
    if (a >= 0xB00000 && a <= 0xB00005) return 2;
    return -1;
}

// Bits 0 and 2 read 1 while no vblank is flagged, bit 2 in the first word only; bit 1 reads 1
// while the sound interrupt flag is set. With no vblank and the sound flag set, the first word
// reads 7 and the others read 3.
uint16_t interrupt_cause(const Machine* m, uint32_t a) {
    uint16_t no_vblank = m->vblank_flag ? 0 : 1;
    uint16_t w = static_cast<uint16_t>(no_vblank | (m->sound_irq_flag ? 2 : 0));
    if (((a - 0x800000) >> 1) == 0) w |= static_cast<uint16_t>(no_vblank << 2);
    return w;
}

void bad_read(Machine* m, uint32_t a) {
    m->bad_reads += 1;
    // A read at the first address past work RAM is counted in both totals.
    if (a == kWorkRamBase + kWorkRamSize) m->bad_reads_past_work_ram += 1;
    m->last_bad_address = a;
    if (std::getenv("VANTREL_DEBUG_BUS") != nullptr) {
        std::fprintf(stderr, "bad read  %06X pc=%06X sp=%08X\n", a, m68k_regs.pc & 0xFFFFFF, m68k_regs.a[7]);
    }
}

void bad_write(Machine* m, uint32_t a, uint16_t value) {
    m->bad_writes += 1;
    m->last_bad_address = a;
    if (std::getenv("VANTREL_DEBUG_BUS") != nullptr) {
        std::fprintf(stderr, "bad write %06X=%04X pc=%06X sp=%08X\n", a, value, m68k_regs.pc & 0xFFFFFF,
                     m68k_regs.a[7]);
    }
}

uint16_t read16(Machine* m, uint32_t a) {
    // Addresses below 0x100000 are ROM, and read 0 when there is none.
    if ((a & 0xF00000) == 0) {
        return m->rom ? be16(m->rom + (a & 0xFFFFE)) : 0;
    }
    switch (a >> 16) {
        case 0x10: return be16(m->work_ram + (a & 0xFFFE));
        case 0x40: return be16(m->sprite_ram + (a & 0xFFFE));
        case 0x50:
        case 0x60:
        case 0x70:
            // The top digit 5, 6 or 7 picks layer 0, 1 or 2. Offsets from kLayerVramSize on are
            // not mapped and count as bad.
            if ((a & 0xFFFF) < kLayerVramSize) return be16(m->layer_vram[(a >> 20) - 5] + (a & 0x7FFE));
            break;
        case 0x30:
            if (a <= 0x300003)
                return static_cast<uint16_t>(sound_read(m, static_cast<int>((a - 0x300000) >> 1)) & 0xFF);
            break;
        case 0x80:
            if (a <= 0x800007) {
                // The cause is taken before the flag is cleared, so the read at 0x800004 still
                // reports the vblank that it acknowledges; the next read finds it gone.
                uint16_t w = interrupt_cause(m, a);
                if (((a - 0x800000) >> 1) == 2) m->vblank_flag = 0;
                return w;
            }
            // The rest of this 4 KB block reads 0 without counting as bad.
            if (a <= 0x800FFF) return 0;
            break;
        case 0x90:
        case 0xA0:
        case 0xB0: {
            int layer = control_layer(a);
            if (layer >= 0) return m->layer_ctrl[layer][((a & 0xFFFF)) >> 1];
            break;
        }
        case 0xC0: return m->palette_ram[(a - 0xC00000) >> 1];
        case 0xD0:
            if (a <= 0xD00001) return static_cast<uint16_t>(~m->input_p1);
            if (a <= 0xD00003) {
                // Both input words read inverted. Bit 11 of the second is masked out because it
                // carries the EEPROM's data output instead of an input.
                uint16_t w = static_cast<uint16_t>(~m->input_p2 & 0xF7FF);
                return static_cast<uint16_t>(w | (eeprom_data_out(m) ? 0x0800 : 0));
            }
            break;
        default: break;
    }
    bad_read(m, a);
    return 0;
}

void write16(Machine* m, uint32_t a, uint16_t value, uint16_t lanes) {
    // Writes to the ROM range are dropped without being counted.
    if ((a & 0xF00000) == 0) return;
    switch (a >> 16) {
        case 0x10: store_lanes(m->work_ram + (a & 0xFFFE), value, lanes); return;
        case 0x40: store_lanes(m->sprite_ram + (a & 0xFFFE), value, lanes); return;
        case 0x50:
        case 0x60:
        case 0x70:
            if ((a & 0xFFFF) < kLayerVramSize) {
                int layer = static_cast<int>(a >> 20) - 5;
                store_lanes(m->layer_vram[layer] + (a & 0x7FFE), value, lanes);
                // Set on each mapped write, even one that does not change the value.
                m->layer_dirty[layer] = 1;
                return;
            }
            break;
        case 0x30:
            if (a <= 0x300003) {
                sound_write(m, static_cast<int>((a - 0x300000) >> 1), static_cast<uint8_t>(value & 0xFF));
                return;
            }
            break;
        case 0x80:
            if (a <= 0x80007F) {
                merge_lanes(m->video_regs[(a - 0x800000) >> 1], value, lanes);
                return;
            }
            if (a <= 0x800FFF) return;
            break;
        case 0x90:
        case 0xA0:
        case 0xB0: {
            int layer = control_layer(a);
            if (layer >= 0) {
                uint32_t word = (a & 0xFFFF) >> 1;
                merge_lanes(m->layer_ctrl[layer][word], value, lanes);
                // Of the three control words, only word 1 marks the layer dirty.
                if (word == 1) m->layer_dirty[layer] = 1;
                return;
            }
            break;
        }
        case 0xC0:
            merge_lanes(m->palette_ram[(a - 0xC00000) >> 1], value, lanes);
            m->palette_dirty = 1;
            return;
        case 0xE0:
            if (a == 0xE00000) {
                // The control byte is the high byte of a word or even-address write, and the low
                // byte of a write to 0xE00001.
                eeprom_write_control(m, static_cast<uint8_t>((lanes & kLaneHigh) ? (value >> 8) : (value & 0xFF)));
                return;
            }
            break;
        default: break;
    }
    bad_write(m, a, value);
}

uint16_t observed_read16(uint32_t address, uint16_t lanes) {
    Machine* m = current_machine;
    if (m == nullptr) return 0;
    uint32_t a = address & 0xFFFFFF;
    uint16_t v = read16(m, a);
    if (bus_observer) bus_observer->on_read(bus_observer->user, a, v, lanes);
    return v;
}

}  // namespace

uint16_t bus_read16(uint32_t address) { return observed_read16(address, kLaneBoth); }

void bus_write16_lanes(uint32_t address, uint16_t value, uint16_t lanes) {
    Machine* m = current_machine;
    if (m == nullptr) return;
    uint32_t a = address & 0xFFFFFF;
    write16(m, a, value, lanes);
    // The observer also sees writes that write16 dropped or counted as bad, with the value as it
    // was offered.
    if (bus_observer) bus_observer->on_write(bus_observer->user, a, value, lanes);
}

uint32_t bus_read32(uint32_t address) {
    // The high word is read in a statement of its own: the operands of | have no fixed order, and
    // a read can have side effects such as clearing the vblank flag.
    uint32_t hi = bus_read16(address);
    return (hi << 16) | bus_read16(address + 2);
}

void bus_write32_lanes(uint32_t address, uint32_t value, uint16_t lanes) {
    // The same lane mask applies to both halves, not to the long as a whole.
    bus_write16_lanes(address, static_cast<uint16_t>(value >> 16), lanes);
    bus_write16_lanes(address + 2, static_cast<uint16_t>(value), lanes);
}

// The whole word is fetched, so a byte read has the word's side effects: reading 0x800005 clears
// the vblank flag just as 0x800004 does.
uint8_t m68k_read8(uint32_t address) {
    uint16_t w = observed_read16(address & ~1u, (address & 1) ? kLaneLow : kLaneHigh);
    return static_cast<uint8_t>((address & 1) ? w : (w >> 8));
}

uint16_t m68k_read16(uint32_t address) { return bus_read16(address); }

uint32_t m68k_read32(uint32_t address) {
    uint32_t hi = bus_read16(address);
    return (hi << 16) | bus_read16(address + 2);
}

void m68k_write8(uint32_t address, uint32_t value) {
    // A value of 0x5A goes out as 0x005A on the low lane for an odd address, and as 0x5A00 on the
    // high lane for an even one.
    if (address & 1) bus_write16_lanes(address & ~1u, static_cast<uint16_t>(value & 0xFF), kLaneLow);
    else bus_write16_lanes(address, static_cast<uint16_t>((value & 0xFF) << 8), kLaneHigh);
}

void m68k_write16(uint32_t address, uint32_t value) {
    bus_write16_lanes(address, static_cast<uint16_t>(value), kLaneBoth);
}

void m68k_write32(uint32_t address, uint32_t value) {
    bus_write16_lanes(address, static_cast<uint16_t>(value >> 16), kLaneBoth);
    bus_write16_lanes(address + 2, static_cast<uint16_t>(value), kLaneBoth);
}

void bus_count_bad_read(uint32_t address) {
    if (Machine* m = current_machine) bad_read(m, address & 0xFFFFFF);
}
