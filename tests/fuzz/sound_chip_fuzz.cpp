// The sound chip: random register writes, port reads and mixes of any
// count, over a sample ROM of a chosen size (or none). Output buffers are
// exactly as large as the interface promises to fill, so any write past
// them is seen.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "runtime/machine.h"
#include "runtime/sound_chip.h"

namespace {

constexpr uint64_t kSampleSizes[] = {0, 1, 2, 256, 0x1000, 0x10000, 0x400000};

void check_voices() {
    for (const SoundVoice& v : sound_chip.voices) {
        fuzz::check(v.step >= 1 && v.step <= 512, "voice step outside 1..512");
        fuzz::check(v.phase >= 0 && v.phase < 1024, "voice phase outside 0..1023");
        fuzz::check(v.left_volume >= 0 && v.left_volume <= 255 && v.right_volume >= 0 && v.right_volume <= 255,
                    "voice volume outside 0..255");
        fuzz::check(v.adpcm_step >= 127 && v.adpcm_step <= 0x6000, "ADPCM step outside its range");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The largest ROM is made once: filling 4 MB on every run would cost
    // more than the run.
    static std::vector<uint8_t> big_rom = [] {
        std::vector<uint8_t> rom(0x400000);
        fuzz::fill_pattern(rom.data(), rom.size(), 3);
        return rom;
    }();
    fuzz::Input in(data, size);
    Machine* m = machine_create();
    if (m == nullptr) return 0;
    const uint64_t rom_size = kSampleSizes[in.u8() % (sizeof kSampleSizes / sizeof kSampleSizes[0])];
    std::vector<uint8_t> small_rom;
    if (rom_size == big_rom.size()) {
        m->sample_rom = big_rom.data();
    } else if (rom_size > 0) {
        small_rom.resize(rom_size);
        fuzz::fill_pattern(small_rom.data(), small_rom.size(), in.u8());
        m->sample_rom = small_rom.data();
    }
    m->sample_rom_size = rom_size;

    int mixes = 0;
    while (!in.empty()) {
        const uint8_t op = in.u8();
        switch (op & 7) {
            case 0:
            case 1:
            case 2:
                // Register select then data: the common pair.
                sound_write(m, 0, in.u8());
                sound_write(m, 1, in.u8());
                break;
            case 3: sound_write(m, op >> 3, in.u8()); break;
            case 4: {
                const int value = sound_read(m, op >> 3);
                fuzz::check(value >= -1 && value <= 255, "port read outside a byte");
                break;
            }
            case 5: {
                if (++mixes > 16) break;
                // Counts past the limit and at or below zero included.
                const int count = static_cast<int16_t>(in.u16()) % 2600;
                const int filled = count <= 0 ? 0 : std::min(count, kSoundMixMaxFrames);
                std::vector<int16_t> out(2 * static_cast<size_t>(filled) + (filled == 0 ? 1 : 0));
                sound_mix(m, out.data(), count);
                check_voices();
                break;
            }
            case 6: {
                if (++mixes > 16) break;
                const int count = in.u16() % 1200;
                std::vector<int16_t> frames(2 * static_cast<size_t>(count) + (count == 0 ? 1 : 0));
                sound_render_voices(m, frames.data(), count);
                check_voices();
                break;
            }
            default: sound_update_irq(m); break;
        }
        fuzz::check(m->sound_irq_flag <= 1, "interrupt flag is not a flag");
    }
    // The ROM belongs to this run, not to the machine.
    m->sample_rom = nullptr;
    machine_destroy(m);
    return 0;
}
