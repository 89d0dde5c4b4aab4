// The desktop program's sound on a real sound server: a private PulseAudio
// server with a null sink, its monitor recorded while the program plays the
// game under Xvfb, and the recording compared frame by frame with what the
// program queued (VANTREL_DUMP_AUDIO).
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "frontend/audio_queue.h"
#include "frontend/desktop.h"
#include "frontend/frame_timing.h"
#include "runtime/machine.h"
#include "synthetic/program.h"
#include "tests/frontend/desktop_harness.h"
#include "tests/frontend/sound_servers.h"
#include "tests/frontend/test_servers.h"

namespace {

using harness::contains;
using harness::run_with_hook;
using servers::run_tool;
using sound_servers::kNullSink;
using sound_servers::monotonic_seconds;
using sound_servers::PacedReader;
using sound_servers::pipe_sink;
using sound_servers::PulseServer;
using sound_servers::read_frames;
using sound_servers::record_monitor;
using sound_servers::require_sound_tools;
using sound_servers::SinkStateWatch;
using sound_servers::stop;

// When each frame end of the run began, on the clock the sound server's
// watchers use, so that what the device did at a time is placed at the
// frame end that followed it.
std::vector<double> frame_end_time;

void note_frame_end(uint64_t n) {
    if (frame_end_time.size() <= n) frame_end_time.resize(n + 1, 0);
    frame_end_time[n] = monotonic_seconds();
}

// The first frame end that began at or after t; 0 when none did.
uint64_t frame_end_after(double t) {
    for (uint64_t n = 1; n < frame_end_time.size(); ++n)
        if (frame_end_time[n] >= t) return n;
    return 0;
}

// What the run's frame hook saw and did.
struct SoundRun {
    const SinkStateWatch* sink = nullptr;
    bool emptied = false;
    uint64_t emptied_at = 0;        // frame end
    long cut_end = 0;               // bytes of the queued stream up to the emptying
    uint32_t cut_bytes = 0;         // of which the last ones were taken off the queue
    std::vector<long> position_at;  // bytes of the queued stream at frame ends 300, 600, 900, ...
};
SoundRun sound_run;

// Once the server has begun to play (the sink was seen running before the
// frame end began) and the game has begun to sound, the queue is emptied
// once, so that the band has to build it up again, as it has after a stall;
// a minute then shows what the device's clock does over hours. (Before the
// first sound the program keeps the queue in its band itself.)
void empty_queue_hook(Machine* m, void* user) {
    const SDL_AudioDeviceID device = desktop.audio_device;
    note_frame_end(m->frame_counter);
    const double running_since = sound_run.sink->running_since();
    const bool playing = running_since > 0 && frame_end_time[m->frame_counter] >= running_since;
    desktop_frame_callback(m, user);
    if (device == 0 || desktop.audio_dump == nullptr) return;
    if (m->frame_counter % 300 == 0) sound_run.position_at.push_back(std::ftell(desktop.audio_dump));
    SDL_LockAudioDevice(device);
    const uint32_t queued = SDL_GetQueuedAudioSize(device);
    if (!sound_run.emptied && playing && desktop.stats.sound_begun) {
        sound_run.emptied = true;
        sound_run.emptied_at = m->frame_counter;
        sound_run.cut_end = std::ftell(desktop.audio_dump);
        sound_run.cut_bytes = queued;
        SDL_ClearQueuedAudio(device);
    }
    SDL_UnlockAudioDevice(device);
}

// The recording against the queued stream: the device plays the queued
// frames in order, exactly, with runs of silence inserted where it had
// nothing to play. A run inserted with sound on both sides is a gap inside
// a sound.
struct Comparison {
    bool aligned = false;
    size_t compared = 0;                      // queued frames found in the recording
    size_t mismatches = 0;                    // frames the recording holds in place of the queued ones
    size_t gaps = 0;                          // inserted silences
    size_t gaps_in_sound = 0;                 // of them inside a sound, from `from` on
    size_t early_in_sound = 0;                // inside a sound before `from`
    size_t sound_frames = 0;                  // non-silent queued frames compared from `from` on
    size_t first_sound = 0;                   // the queued frame the recording was lined up at
    size_t end_queued = 0, end_recorded = 0;  // where the comparison stopped
};

bool sound_near(const std::vector<uint32_t>& q, size_t begin, size_t end) {
    for (size_t i = begin; i < end && i < q.size(); ++i)
        if (q[i] != 0) return true;
    return false;
}

Comparison compare(const std::vector<uint32_t>& q, const std::vector<uint32_t>& rec, size_t from) {
    Comparison c;
    constexpr size_t kWindow = 64, kNear = 16;
    size_t first = 0;
    while (first < q.size() && q[first] == 0) ++first;
    if (first + kWindow > q.size()) return c;
    size_t j = 0;
    for (; j + kWindow <= rec.size(); ++j)
        if (std::memcmp(&rec[j], &q[first], kWindow * 4) == 0) break;
    if (j + kWindow > rec.size()) return c;
    c.aligned = true;
    c.first_sound = first;
    size_t i = first;
    while (i < q.size() && j < rec.size()) {
        if (q[i] == rec[j]) {
            if (i >= from && q[i] != 0) c.sound_frames += 1;
            ++i, ++j, ++c.compared;
            continue;
        }
        size_t zr = j, zq = i;
        while (zr < rec.size() && rec[zr] == 0) ++zr;
        while (zq < q.size() && q[zq] == 0) ++zq;
        if (zr == rec.size()) break;  // the device was closed with sound still queued
        if (rec[j] != 0 || zr - j < zq - i) {
            c.mismatches += 1;
            ++i, ++j;
            continue;
        }
        c.gaps += 1;
        if (sound_near(q, i >= kNear ? i - kNear : 0, i) && sound_near(q, zq, zq + kNear)) {
            if (i >= from) c.gaps_in_sound += 1;
            else c.early_in_sound += 1;
        }
        c.compared += zq - i;
        i = zq;
        j = zr;
    }
    c.end_queued = i;
    c.end_recorded = j;
    return c;
}

// One --stats line's queue figures.
struct StatsLine {
    unsigned long long frame = 0, under = 0, over = 0, added = 0, left_out = 0, missed = 0;
    double latency_min = 0, latency_max = 0, latency_avg = 0;
};

std::vector<StatsLine> stats_lines(const std::string& err) {
    std::vector<StatsLine> lines;
    size_t at = 0;
    while ((at = err.find("sim frame ", at)) != std::string::npos) {
        StatsLine s;
        const size_t latency = err.find(" latency=", at);
        if (latency == std::string::npos) break;
        if (std::sscanf(err.c_str() + at, "sim frame %llu", &s.frame) == 1 &&
            std::sscanf(err.c_str() + latency, " latency=%lf..%lf/%lfms under=%llu over=%llu adjusted=+%llu/-%llu",
                        &s.latency_min, &s.latency_max, &s.latency_avg, &s.under, &s.over, &s.added, &s.left_out) == 7)
            lines.push_back(s);
        at = latency;
    }
    return lines;
}

// The synthetic set and the environment of a run in a window on the X
// server that plays through the sound server and keeps a copy of every
// frame it queued.
struct SoundRunEnvironment {
    SoundRunEnvironment(const std::string& display, const std::string& queued_path)
        : window(home.path(), display),
          audio("SDL_AUDIODRIVER", "pulseaudio"),
          dump("VANTREL_DUMP_AUDIO", queued_path.c_str()) {}
    synthetic::TempDir set, home;
    harness::WindowEnvironment window;
    harness::EnvVar audio, dump;
};

// The device's buffer in frames from the run's audio line, which must show
// the format asked for (no converter); 0 when it does not.
int device_samples(const harness::RunResult& r) {
    int samples = 0;
    const size_t at = r.err.find(" samples=");
    if (!contains(r.err, "audio: requested 44100 Hz S16 stereo, got 44100 Hz format=0x8010 channels=2") ||
        contains(r.err, "converting") || at == std::string::npos ||
        std::sscanf(r.err.c_str() + at, " samples=%d", &samples) != 1)
        return 0;
    return samples;
}

TEST(DesktopOnASoundServer, PlaysEveryQueuedFrameWithoutAGapAndKeepsTheQueueInItsBand) {
    require_sound_tools();
    if (HasFailure() || IsSkipped()) return;
    const sound_servers::RaisedPriority ahead_of_the_load;
    servers::keep_x11_libraries_loaded();
    servers::Xvfb x;
    ASSERT_TRUE(x.start()) << "Xvfb did not start";
    synthetic::TempDir dir;
    PulseServer pulse;
    ASSERT_TRUE(pulse.start(dir.path())) << "the sound server did not start:\n" << pulse.log();

    const std::string recording = dir.file("monitor.raw"), queued_path = dir.file("queued.raw");
    harness::EnvVar server("PULSE_SERVER", pulse.server().c_str());
    harness::EnvVar client("PULSE_CLIENTCONFIG", pulse.client_conf().c_str());
    pid_t parec = record_monitor(recording, dir.file("parec.log"));
    ASSERT_GT(parec, 0);
    usleep(300000);

    const SoundRunEnvironment env(x.display(), queued_path);
    ASSERT_TRUE(synthetic::write_folder(env.set.path(), synthetic::boot_options()));
    SinkStateWatch sink;
    sink.start(pulse);
    sound_run = SoundRun{};
    sound_run.sink = &sink;
    frame_end_time.assign(1, 0);

    // The coin's sound is the first; the band builds the emptied queue up
    // at one frame a frame end, about half a minute; the game's sounds come
    // after that: a start and then the player's shots and everything they
    // hit. The software renderer, as in every run here: it draws in the
    // program's own thread, where the accelerated one on the X server is
    // Mesa's software GL, with a thread a processor in every run side by
    // side.
    harness::RunResult r =
        run_with_hook(empty_queue_hook, {"--rom", env.set.path(), "--software", "--frames", "3900", "--stats", "--coin",
                                         "300", "--start", "2000", "--autofire", "--automove"});
    usleep(300000);
    stop(&parec);
    sink.stop();

    ASSERT_EQ(r.exit_code, 0) << r.err;
    const int samples = device_samples(r);
    ASSERT_GT(samples, 0) << r.err << pulse.log();
    ASSERT_GT(sink.running_since(), 0) << "the sink never ran";
    ASSERT_TRUE(sound_run.emptied) << "the server never played";
    std::fprintf(stderr, "sound server: the sink ran from frame end %llu; the queue was emptied at frame end %llu\n",
                 static_cast<unsigned long long>(frame_end_after(sink.running_since())),
                 static_cast<unsigned long long>(sound_run.emptied_at));

    // The statistics once the band has built the queue up again (the first
    // period whose average is in the band): no sound cut, and the queue
    // held in its band: before a frame end's sound two to four frame ends,
    // so after it (as latency shows it) three to five, give or take what
    // the device takes in one go. A period in which the program itself
    // stalled (missed) for longer than the queue holds, as it can on a busy
    // machine, let the queue run low or dry: its minimum is not the band's,
    // and what ran dry is not the device's doing.
    const double frame_end_ms = 1000.0 / kBoardFrameRate;
    const double pull_ms = samples * 1000.0 / 44100;
    const double low_ms = (kQueueBandLowFrameEnds + 1) * frame_end_ms;
    const double high_ms = (kQueueBandHighFrameEnds + 1) * frame_end_ms;
    const std::vector<StatsLine> lines = stats_lines(r.err);
    uint64_t in_band = 0;
    for (const StatsLine& s : lines) {
        if (s.frame > sound_run.emptied_at + 300 && s.latency_avg >= low_ms) {
            in_band = s.frame;
            break;
        }
    }
    ASSERT_NE(in_band, 0u) << "the queue never came back into its band";
    // One frame more at each frame end builds it in the band's low frame
    // ends times the frames of one; the first whole period in it follows.
    const double rebuild = kQueueBandLowFrameEnds * kAudioFramesPerFrame;
    EXPECT_LE(in_band, sound_run.emptied_at + rebuild + 600) << "builds it in " << rebuild;
    int checked = 0;
    uint64_t last_frame = 0;
    for (const StatsLine& s : lines) {
        if (s.frame > sound_run.emptied_at + 300) {
            EXPECT_EQ(s.over, 0u) << "frame " << s.frame;
        }
        const bool run_end = s.frame == last_frame;  // the last frame end alone: no average
        last_frame = s.frame;
        if (s.frame <= in_band) continue;
        checked += 1;
        if (!run_end) {
            EXPECT_GE(s.latency_avg, low_ms - pull_ms / 2) << "frame " << s.frame;
            EXPECT_LE(s.latency_avg, high_ms) << "frame " << s.frame;
        }
        if (s.missed == 0) {
            EXPECT_EQ(s.under, 0u) << "frame " << s.frame;
            EXPECT_GE(s.latency_min, low_ms - pull_ms) << "frame " << s.frame;
        }
        EXPECT_LE(s.latency_max, high_ms + pull_ms) << "frame " << s.frame;
    }
    EXPECT_GE(checked, 3) << r.err;

    // The queued stream as the device got it: without what was taken off
    // the queue when it was emptied.
    std::vector<uint32_t> queued = read_frames(queued_path);
    const size_t cut_end = static_cast<size_t>(sound_run.cut_end) / 4;
    const size_t cut_begin = cut_end - sound_run.cut_bytes / 4;
    ASSERT_LE(cut_end, queued.size());
    queued.erase(queued.begin() + static_cast<long>(cut_begin), queued.begin() + static_cast<long>(cut_end));
    ASSERT_GE(sound_run.position_at.size(), in_band / 300);
    const size_t from = static_cast<size_t>(sound_run.position_at[in_band / 300 - 1]) / 4 - (cut_end - cut_begin);
    const std::vector<uint32_t> played = read_frames(recording);

    const Comparison c = compare(queued, played, from);
    ASSERT_TRUE(c.aligned) << "the queued sound is not in the recording (" << played.size() << " frames)";
    std::fprintf(stderr,
                 "sound server: %zu of %zu queued frames compared, %zu silences inserted (%zu inside a sound while "
                 "the queue was built up, %zu after), %zu frames differ; stopped at queued frame %zu and recorded "
                 "frame %zu of %zu\n",
                 c.compared, queued.size(), c.gaps, c.early_in_sound, c.gaps_in_sound, c.mismatches, c.end_queued,
                 c.end_recorded, played.size());
    EXPECT_EQ(c.mismatches, 0u) << "the server played what was not queued";
    EXPECT_EQ(c.gaps_in_sound, 0u) << "gaps inside a sound once the queue was in its band";
    // Up to the end of the run but for what was still queued when the
    // device was closed.
    EXPECT_GT(c.end_queued + 44100 / 2, queued.size());
    EXPECT_GT(c.sound_frames, 44100u * 5) << "too little sound to tell";
}

// The device begins to play this many frame ends into the run (the null
// sink is resumed, the pipe sink's reader starts): well after the program
// has opened it and well before the game's first sound (the coin's, at 300).
constexpr uint64_t kDeviceStartsAt = 90;
std::atomic<uint64_t> frame_now{0};

// The hook of a run that leaves the queue alone: it notes when each frame
// end began.
void frame_time_hook(Machine* m, void* user) {
    note_frame_end(m->frame_counter);
    frame_now = m->frame_counter;
    desktop_frame_callback(m, user);
}

// Runs start_device once the run has reached kDeviceStartsAt, from a
// thread of its own so that the program's frame ends wait on nothing.
class DeviceStarter {
public:
    template <typename Start>
    explicit DeviceStarter(Start start_device)
        : thread_([this, start_device] {
              while (!done_ && frame_now < kDeviceStartsAt) usleep(2000);
              if (!done_) start_device();
          }) {}
    ~DeviceStarter() {
        done_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// A device and how fast its clock runs against the program's.
struct DeviceCase {
    const char* name;
    double reader_rate;  // frames a second of the pipe sink's reader; 0: the null sink, as it comes
    int frames;          // the run's frame ends
};

void PrintTo(const DeviceCase& device, std::ostream* out) { *out << device.name; }

class DesktopOnASoundDevice : public testing::TestWithParam<DeviceCase> {};

// The program as a user starts it on a fresh server that is slow to start
// playing, with nothing that touches its queue: from two seconds after the
// device starts to play (the null sink seen running, the pipe sink's first
// bytes read), the queue is in its band (no sound cut at the cap while the
// device waited, no whole minute of lag at the start), and it stays there
// on a device a tenth of a percent slow or fast, where the frames the band
// left out or added make up the device's clock; every queued frame is
// played, in order, without a gap inside a sound.
TEST_P(DesktopOnASoundDevice, StartsInTheBandAndHoldsItWithEveryFramePlayed) {
    const DeviceCase device = GetParam();
    require_sound_tools();
    if (HasFailure() || IsSkipped()) return;
    const sound_servers::RaisedPriority ahead_of_the_load;
    servers::keep_x11_libraries_loaded();
    servers::Xvfb x;
    ASSERT_TRUE(x.start()) << "Xvfb did not start";
    synthetic::TempDir dir;
    const std::string recording = dir.file("played.raw"), queued_path = dir.file("queued.raw");
    const std::string fifo = dir.file("device.fifo");
    PulseServer pulse;
    ASSERT_TRUE(pulse.start(dir.path(), device.reader_rate > 0 ? pipe_sink(fifo) : kNullSink))
        << "the sound server did not start:\n"
        << pulse.log();
    harness::EnvVar server("PULSE_SERVER", pulse.server().c_str());
    harness::EnvVar client("PULSE_CLIENTCONFIG", pulse.client_conf().c_str());
    // The null sink is suspended and the pipe sink has no reader yet: the
    // program opens a device that does not play.
    const std::string resume = pulse.client_env() + " pactl suspend-sink " + sound_servers::kSink + " ";
    PacedReader reader;
    pid_t parec = -1;
    if (device.reader_rate == 0) {
        ASSERT_TRUE(contains(run_tool(resume + "1 2>&1 && echo suspended"), "suspended"));
        parec = record_monitor(recording, dir.file("parec.log"));
        ASSERT_GT(parec, 0);
    }
    SinkStateWatch sink;
    sink.start(pulse);
    usleep(300000);

    const SoundRunEnvironment env(x.display(), queued_path);
    ASSERT_TRUE(synthetic::write_folder(env.set.path(), synthetic::boot_options()));
    frame_end_time.assign(1, 0);
    frame_now = 0;
    std::atomic<bool> device_started{false};
    harness::RunResult r;
    {
        const DeviceStarter starter([&] {
            device_started = device.reader_rate > 0 ? reader.start(fifo, device.reader_rate, recording)
                                                    : contains(run_tool(resume + "0 2>&1 && echo resumed"), "resumed");
        });
        // The first sound is the coin's; then a game with shots and all they hit.
        r = run_with_hook(frame_time_hook,
                          {"--rom", env.set.path(), "--software", "--frames", std::to_string(device.frames), "--stats",
                           "--coin", "300", "--start", "400", "--autofire", "--automove"});
    }
    usleep(500000);
    stop(&parec);
    reader.stop();
    sink.stop();
    ASSERT_TRUE(device_started) << "the device could not be started: " << std::strerror(errno);

    ASSERT_EQ(r.exit_code, 0) << r.err;
    const int samples = device_samples(r);
    ASSERT_GT(samples, 0) << r.err << pulse.log();
    const double device_start = device.reader_rate > 0 ? reader.first_read() : sink.running_since();
    ASSERT_GT(device_start, 0) << "the device never played";
    const uint64_t played_at = frame_end_after(device_start);
    ASSERT_NE(played_at, 0u) << "the device began to play after the run";

    // The band's figure: before a frame end's sound two and a half to three
    // and a quarter frame ends, so after it (as latency shows it) one more,
    // give or take half of what the device takes in one go.
    const double frame_end_ms = 1000.0 / kBoardFrameRate;
    const double pull_ms = samples * 1000.0 / 44100;
    const double low_ms = (kQueueBandLowFrameEnds + 1) * frame_end_ms - pull_ms / 2;
    const double high_ms = (kQueueBandHighFrameEnds + 1) * frame_end_ms + pull_ms / 2;
    const uint64_t settled = played_at + static_cast<uint64_t>(2 * kBoardFrameRate);
    const std::vector<StatsLine> lines = stats_lines(r.err);
    ASSERT_GE(lines.size(), static_cast<size_t>(device.frames / 300)) << r.err;
    long long made_up = 0;
    uint64_t made_up_from = 0, last_frame = 0;  // the lines counted, and the last line's frame end
    for (const StatsLine& s : lines) {
        EXPECT_EQ(s.over, 0u) << "frame " << s.frame << ": sound dropped at the cap";
        if (s.frame < settled) continue;
        EXPECT_EQ(s.under, 0u) << "frame " << s.frame;
        // The line at the run's end has the last frame end alone: one
        // sample, anywhere in the device's pull, is no average.
        if (s.frame != last_frame) {
            EXPECT_GE(s.latency_avg, low_ms) << "frame " << s.frame;
            EXPECT_LE(s.latency_avg, high_ms) << "frame " << s.frame;
        }
        // The rate, once the boot's silence is over and the band has found
        // the device's clock.
        if (s.frame > 1200 && s.frame > last_frame) {
            if (made_up_from == 0) made_up_from = last_frame;
            made_up += static_cast<long long>(s.added) - static_cast<long long>(s.left_out);
        }
        last_frame = s.frame;
    }
    std::fprintf(stderr,
                 "%s: the device played from frame end %llu (the sink ran from %llu); %lld frames made up over frame "
                 "ends %llu-%llu\n",
                 device.name, static_cast<unsigned long long>(played_at),
                 static_cast<unsigned long long>(frame_end_after(sink.running_since())), made_up,
                 static_cast<unsigned long long>(made_up_from), static_cast<unsigned long long>(last_frame));
    if (device.reader_rate > 0) {
        // The device played reader_rate frames a second where the program
        // mixed 44100: the band made up the difference, give or take what the
        // queue moved within the band.
        const double seconds = static_cast<double>(last_frame - made_up_from) / kBoardFrameRate;
        const double expected = (device.reader_rate - 44100.0) * seconds;
        EXPECT_NEAR(static_cast<double>(made_up), expected, std::abs(expected) / 2) << r.err;
    }

    const std::vector<uint32_t> queued = read_frames(queued_path);
    const std::vector<uint32_t> played = read_frames(recording);
    const Comparison c = compare(queued, played, 0);
    ASSERT_TRUE(c.aligned) << "the queued sound is not in the recording (" << played.size() << " frames)";
    std::fprintf(stderr,
                 "%s: %zu of %zu queued frames compared, %zu silences inserted (%zu inside a sound), %zu frames "
                 "differ; stopped at queued frame %zu and recorded frame %zu of %zu\n",
                 device.name, c.compared, queued.size(), c.gaps, c.gaps_in_sound, c.mismatches, c.end_queued,
                 c.end_recorded, played.size());
    EXPECT_EQ(c.mismatches, 0u) << "the server played what was not queued";
    EXPECT_EQ(c.gaps_in_sound, 0u) << "gaps inside a sound";
    EXPECT_GT(c.end_queued + 44100 / 2, queued.size());
    EXPECT_GT(c.sound_frames, 44100u * 5) << "too little sound to tell";
}

// The null sink plays by this machine's clock, which the program's pacing
// follows too, within a few hundred parts per million; the pipe sink's
// reader makes a device 0.1% slow and one 0.1% fast. Each run is as short as
// its checks allow: the null sink's half a minute holds six lines of
// statistics; the others count what the band made up from frame end 1200,
// where its rate has settled, over half a minute, so that the device's
// clock stands out against how far the queue moves within the band.
INSTANTIATE_TEST_SUITE_P(Devices, DesktopOnASoundDevice,
                         testing::Values(DeviceCase{"NullSink", 0, 1800},
                                         DeviceCase{"TenthOfAPercentSlow", 44056, 3000},
                                         DeviceCase{"TenthOfAPercentFast", 44144, 3000}),
                         [](const testing::TestParamInfo<DeviceCase>& p) { return std::string(p.param.name); });

}  // namespace
