// One frame of audio (766 output frames at 44100 Hz) from the sound chip:
// all eight voices playing looped ADPCM at the highest ADPCM rate, or 16-bit
// PCM at the highest rate, one ADPCM voice alone, and all eight silent.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "runtime/machine.h"
#include "runtime/sound_chip.h"

namespace {

constexpr int kFrameOutput = 766;
constexpr size_t kSampleRomSize = 4 << 20;

void reg(Machine* m, uint8_t r, uint8_t value) {
    sound_write(m, 0, r);
    sound_write(m, 1, value);
}

// A machine with a 4 MB sample ROM of random bytes.
Machine* bench_machine() {
    Machine* m = machine_create();
    if (m == nullptr) return nullptr;
    m->sample_rom = static_cast<uint8_t*>(std::malloc(kSampleRomSize));
    if (m->sample_rom == nullptr) return m;
    m->sample_rom_size = kSampleRomSize;
    std::mt19937 rng(7);
    for (size_t i = 0; i < kSampleRomSize; ++i) m->sample_rom[i] = static_cast<uint8_t>(rng());
    reg(m, 0xFE, 0xFF);
    reg(m, 0xFF, 0xD0);
    return m;
}

// Every voice loops over its own 512 KB of the ROM, so none ends.
void start_voices(Machine* m, uint8_t mode, uint16_t pitch, int voices = kSoundVoices) {
    for (int v = 0; v < voices; ++v) {
        const uint32_t start = static_cast<uint32_t>(v) << 19;
        const uint32_t loop_end = start + 0x7FFF0;
        const uint32_t addresses[4] = {start, start, loop_end, loop_end + 4};  // start, loop start, loop end, stop
        for (int field = 0; field < 4; ++field) {
            const uint8_t base = static_cast<uint8_t>(4 * v + field);
            reg(m, static_cast<uint8_t>(0x20 + base), static_cast<uint8_t>(addresses[field] >> 16));
            reg(m, static_cast<uint8_t>(0x40 + base), static_cast<uint8_t>(addresses[field] >> 8));
            reg(m, static_cast<uint8_t>(0x60 + base), static_cast<uint8_t>(addresses[field]));
        }
        reg(m, static_cast<uint8_t>(4 * v), static_cast<uint8_t>(pitch));
        reg(m, static_cast<uint8_t>(4 * v + 2), 0xC0);
        reg(m, static_cast<uint8_t>(4 * v + 3), static_cast<uint8_t>(v * 2));
        reg(m, static_cast<uint8_t>(4 * v + 1), static_cast<uint8_t>(0x90 | mode << 5 | (pitch >> 8)));
    }
}

void run_frames(benchmark::State& state, Machine* m) {
    std::vector<int16_t> out(2 * kFrameOutput);
    for (auto _ : state) {
        sound_mix(m, out.data(), kFrameOutput);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFrameOutput);
}

void BM_SoundFrame_EightAdpcmVoices(benchmark::State& state) {
    Machine* m = bench_machine();
    if (m == nullptr || m->sample_rom == nullptr) {
        state.SkipWithError("no memory for the sample ROM");
        machine_destroy(m);
        return;
    }
    start_voices(m, kSoundModeAdpcm, 0xFF);
    run_frames(state, m);
    machine_destroy(m);
}
BENCHMARK(BM_SoundFrame_EightAdpcmVoices)->Unit(benchmark::kMicrosecond);

void BM_SoundFrame_EightPcm16Voices(benchmark::State& state) {
    Machine* m = bench_machine();
    if (m == nullptr || m->sample_rom == nullptr) {
        state.SkipWithError("no memory for the sample ROM");
        machine_destroy(m);
        return;
    }
    start_voices(m, kSoundModePcm16, 0x1FF);
    run_frames(state, m);
    machine_destroy(m);
}
BENCHMARK(BM_SoundFrame_EightPcm16Voices)->Unit(benchmark::kMicrosecond);

// A voice alone is decoded on its own, not beside others.
void BM_SoundFrame_OneAdpcmVoice(benchmark::State& state) {
    Machine* m = bench_machine();
    if (m == nullptr || m->sample_rom == nullptr) {
        state.SkipWithError("no memory for the sample ROM");
        machine_destroy(m);
        return;
    }
    start_voices(m, kSoundModeAdpcm, 0xFF, 1);
    run_frames(state, m);
    machine_destroy(m);
}
BENCHMARK(BM_SoundFrame_OneAdpcmVoice)->Unit(benchmark::kMicrosecond);

void BM_SoundFrame_Silent(benchmark::State& state) {
    Machine* m = bench_machine();
    if (m == nullptr) {
        state.SkipWithError("no memory for the machine");
        return;
    }
    run_frames(state, m);
    machine_destroy(m);
}
BENCHMARK(BM_SoundFrame_Silent)->Unit(benchmark::kMicrosecond);

}  // namespace
