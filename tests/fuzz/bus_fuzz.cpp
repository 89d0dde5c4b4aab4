// The bus: random sequences of byte, word and long accesses (and word
// accesses with any lanes) over the whole address space of a machine with
// a synthetic program ROM and sample ROM. Addresses are drawn either raw or
// near the start of a mapped region, so every region is reached quickly.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "runtime/bus.h"
#include "runtime/machine.h"
#include "runtime/sound_chip.h"

namespace {

constexpr uint32_t kRegionBases[] = {
    0x000000, 0x0FFFF0, 0x100000, 0x10FFF0, 0x300000, 0x400000, 0x500000, 0x507FF0, 0x600000, 0x700000,
    0x800000, 0x800070, 0x800FF0, 0x900000, 0xA00000, 0xB00000, 0xC00000, 0xC0FFF0, 0xD00000, 0xE00000,
};

uint32_t next_address(fuzz::Input& in) {
    const uint8_t pick = in.u8();
    if (pick >= 0xF0) return in.u32();
    const uint32_t base = kRegionBases[pick % (sizeof kRegionBases / sizeof kRegionBases[0])];
    // Bits above 23 must be ignored, so they are set now and then.
    const uint32_t high = (pick & 0x80) ? static_cast<uint32_t>(in.u8()) << 24 : 0;
    return high | (base + in.u8());
}

uint16_t expected_rom_word(const std::vector<uint8_t>& rom, uint32_t address) {
    const uint32_t at = address & 0xFFFFE;
    return static_cast<uint16_t>(rom[at] << 8 | rom[at + 1]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The regions are made once; the bus must never write the program ROM,
    // which the end of each run checks against a pristine copy.
    static std::vector<uint8_t> rom_image = [] {
        std::vector<uint8_t> image(kRomSize);
        fuzz::fill_pattern(image.data(), image.size(), 1);
        return image;
    }();
    static std::vector<uint8_t> rom = rom_image;
    static std::vector<uint8_t> samples = [] {
        std::vector<uint8_t> bytes(0x10000);
        fuzz::fill_pattern(bytes.data(), bytes.size(), 2);
        return bytes;
    }();
    fuzz::Input in(data, size);
    Machine* m = machine_create();
    if (m == nullptr) return 0;
    m->rom = rom.data();
    m->sample_rom = samples.data();
    m->sample_rom_size = samples.size();

    while (!in.empty()) {
        const uint8_t op = in.u8();
        const uint32_t a = next_address(in);
        const uint32_t a24 = a & 0xFFFFFF;
        switch (op % 13) {
            case 0: {
                const uint16_t v = m68k_read16(a);
                if ((a24 & 0xF00000) == 0) fuzz::check(v == expected_rom_word(rom_image, a24), "ROM word read wrong");
                break;
            }
            case 1: m68k_read8(a); break;
            case 2: m68k_read32(a); break;
            case 3: bus_read32(a); break;
            case 4: {
                const uint16_t v = in.u16();
                m68k_write16(a, v);
                // Work RAM reads back what was written.
                if ((a24 >> 16) == 0x10) fuzz::check(m68k_read16(a) == v, "work RAM word did not read back");
                break;
            }
            case 5: m68k_write8(a, in.u8()); break;
            case 6: m68k_write32(a, in.u32()); break;
            case 7: {
                const uint16_t lanes = in.u16();
                bus_write16_lanes(a, in.u16(), lanes);
                break;
            }
            case 8: {
                const uint16_t lanes = in.u16();
                bus_write32_lanes(a, in.u32(), lanes);
                break;
            }
            case 9: machine_raise_vblank(); break;
            case 10: m68k_read16(0x800004); break;
            case 11: {
                // Without a current machine every read is 0 and every
                // write is dropped.
                current_machine = nullptr;
                fuzz::check(bus_read16(a) == 0 && m68k_read32(a) == 0, "read without a machine gave data");
                const uint64_t writes = m->bad_writes;
                m68k_write32(a, 0xFFFFFFFF);
                fuzz::check(m->bad_writes == writes, "write without a machine was counted");
                current_machine = m;
                break;
            }
            default: sound_read(m, op & 1); break;
        }
    }
    fuzz::check(std::memcmp(m->rom, rom_image.data(), kRomSize) == 0, "a write changed the program ROM");
    m->rom = nullptr;
    m->sample_rom = nullptr;
    machine_destroy(m);
    return 0;
}
