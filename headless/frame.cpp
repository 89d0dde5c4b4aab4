#include "headless/frame.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "headless/output_file.h"
#include "headless/png.h"
#include "headless/wav.h"
#include "romset/romset.h"
#include "runtime/machine.h"
#include "runtime/sound_chip.h"
#include "runtime/video.h"

HeadlessFrameState headless_frame_state;

namespace {

double wall_ms() {
    std::timespec ts{};
    std::timespec_get(&ts, TIME_UTC);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The one clock of a frame end that costs a system call: no processor-time
// clock can be read without one, and cpu_max reports processor time beside
// the wall time of frame_max.
double cpu_ms() { return static_cast<double>(std::clock()) * 1000.0 / static_cast<double>(CLOCKS_PER_SEC); }

// n - frame avoids the overflow of frame + kPressFrames near 2^64.
bool in_window(uint64_t n, uint64_t frame) { return n >= frame && n - frame < kPressFrames; }

void update_timing(HeadlessFrameState& s) {
    const double wall = wall_ms();
    const double cpu = cpu_ms();
    if (s.last_cpu_ms > 0 && cpu - s.last_cpu_ms > s.cpu_max_ms) s.cpu_max_ms = cpu - s.last_cpu_ms;
    s.last_cpu_ms = cpu;
    if (s.last_wall_ms > 0) {
        const double d = wall - s.last_wall_ms;
        if (d > s.frame_max_ms) s.frame_max_ms = d;
        if (d > 17.4) s.over += 1;
    }
    s.last_wall_ms = wall;
}

// The chip is mixed at every frame end, recording or not: voices end and
// raise the sound interrupt only while they are rendered, so skipping the
// mix would make the game's memory depend on whether --wav was given.
void mix_audio(Machine* machine, HeadlessFrameState& s) {
    const double x = kAudioFramesPerFrameEnd + s.audio_carry;
    int k = static_cast<int>(x);
    s.audio_carry = x - k;
    k = std::min(k, kAudioBufferFrames);
    sound_mix(machine, s.mix, k);
    if (s.wav == nullptr) return;
    const uint32_t bytes = 4u * static_cast<uint32_t>(k);
    // RIFF sizes are 32-bit; a recording stops growing where they end.
    if (bytes > kWavMaxDataBytes - s.wav_data_bytes) return;
    uint8_t out[kAudioBufferFrames * 4];
    for (int i = 0; i < 2 * k; ++i) {
        const auto v = static_cast<uint16_t>(s.mix[i]);
        out[2 * i] = static_cast<uint8_t>(v);
        out[2 * i + 1] = static_cast<uint8_t>(v >> 8);
    }
    std::fwrite(out, 1, bytes, s.wav);
    output_note(s.wav, &s.wav_error);
    s.wav_data_bytes += bytes;
}

void write_hashes_line(HeadlessFrameState& s, uint64_t n, const FrameHashes& h) {
    std::fprintf(s.hashes, "%llu %016llx %016llx %016llx %016llx\n", static_cast<unsigned long long>(n),
                 static_cast<unsigned long long>(h.video), static_cast<unsigned long long>(h.ram),
                 static_cast<unsigned long long>(h.palette), static_cast<unsigned long long>(h.combined));
    output_note(s.hashes, &s.hashes_error);
    s.last = h;
    s.last_frame = n;
}

// The lines of the frame ends the pipeline has hashed, in order; with wait,
// of every frame end handed in.
void take_hashed(HeadlessFrameState& s, bool wait) {
    uint64_t n = 0;
    FrameHashes h{};
    while (headless_hash_pipeline_take(wait, &n, &h)) write_hashes_line(s, n, h);
}

void take_oldest(HeadlessFrameState& s) {
    uint64_t n = 0;
    FrameHashes h{};
    if (headless_hash_pipeline_take(true, &n, &h)) write_hashes_line(s, n, h);
}

// The snapshot of frame end n: into the pipe or device held open since the
// start, or a file made now (removed again when it cannot be completed).
void write_snapshot(HeadlessFrameState& s, const uint32_t* fb, uint64_t n, FILE* err) {
    const char* path = s.options->png_path;
    bool ok = false;
    if (s.png != nullptr) {
        ok = png_write_rgb_to(s.png, fb, kScreenWidth, kScreenHeight);
        s.png_error = ok ? 0 : errno;
        if (std::fclose(s.png) != 0 && ok) {
            s.png_error = errno;
            ok = false;
        }
        s.png = nullptr;
    } else {
        ok = png_write_rgb(path, fb, kScreenWidth, kScreenHeight, &s.png_error) != 0;
    }
    if (ok) {
        std::fprintf(err, "snapshot frame %llu -> %s\n", static_cast<unsigned long long>(n),
                     printable_path(path).c_str());
        return;
    }
    output_cannot_write(path, s.png_error, err);
    s.png_failed = true;
}

}  // namespace

void headless_frame_begin(const HeadlessOptions* options, FILE* hashes, FILE* wav, FILE* err) {
    headless_hash_pipeline_stop();
    std::memset(&headless_frame_state, 0, sizeof headless_frame_state);
    headless_frame_state.options = options;
    headless_frame_state.hashes = hashes;
    headless_frame_state.wav = wav;
    headless_frame_state.err = err;
    if (hashes != nullptr) headless_hash_pipeline_start();
}

void headless_frame_finish() {
    HeadlessFrameState& s = headless_frame_state;
    if (s.hashes != nullptr) {
        take_hashed(s, true);
        headless_hash_pipeline_stop();
        return;
    }
    if (s.seen_frame == 0 || s.last_frame == s.seen_frame) return;
    s.last = headless_hash_frame_bytes(video_framebuffer(), s.kept_ram, s.kept_palette);
    s.last_frame = s.seen_frame;
}

uint16_t headless_scripted_input(uint64_t n, uint64_t coin_frame, uint64_t start_frame) {
    uint16_t w = 0;
    if (in_window(n, coin_frame)) w |= 0x0100;
    if (in_window(n, start_frame)) w |= 0x0080;
    return w;
}

void headless_frame_callback(Machine* machine, void* /*user*/) {
    HeadlessFrameState& s = headless_frame_state;
    const HeadlessOptions& o = *s.options;
    const uint64_t n = machine->frame_counter;
    FILE* err = s.err ? s.err : stderr;

    update_timing(s);
    machine_set_inputs(machine, headless_scripted_input(n, o.coin_frame, o.start_frame),
                       headless_scripted_input(n, o.coin2_frame, o.start2_frame));
    mix_audio(machine, s);

    const uint32_t* fb = video_framebuffer();
    // The board model ends the run right after the frame end that reaches the limit.
    const bool last = machine->frame_limit != 0 && n >= machine->frame_limit;
    const bool verbose_line = o.verbose && (n % 10 == 0 || n == 1);
    s.seen_frame = n;
    uint64_t video = 0, ram = 0;
    if (s.hashes != nullptr) {
        while (headless_hash_pipeline_full()) take_oldest(s);
        headless_hash_pipeline_put(n, machine, fb);
        // The verbose line waits for this frame end's hashes, so that it
        // stays in its place among the other lines of stderr.
        take_hashed(s, verbose_line || last);
        video = s.last.video;
        ram = s.last.ram;
    } else if (last) {
        s.last = headless_hash_frame(machine, fb);
        s.last_frame = n;
        video = s.last.video;
        ram = s.last.ram;
    } else {
        if (verbose_line) {
            video = headless_hash_video(fb);
            ram = headless_hash_ram(machine);
        }
        std::memcpy(s.kept_ram, machine->work_ram, sizeof s.kept_ram);
        std::memcpy(s.kept_palette, machine->palette_ram, sizeof s.kept_palette);
    }

    if (verbose_line) {
        std::fprintf(err, "frame %llu video=%016llx ram=%016llx max=%.2fms over=%llu\n",
                     static_cast<unsigned long long>(n), static_cast<unsigned long long>(video),
                     static_cast<unsigned long long>(ram), s.frame_max_ms, static_cast<unsigned long long>(s.over));
    }
    if (o.png_path != nullptr && n == o.png_frame) write_snapshot(s, fb, n, err);
}
