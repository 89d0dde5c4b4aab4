// The desktop program on sound servers that do not play along: a driver
// that cannot reach its server, a device that never plays, one that starts
// playing after the game's first sound, and a server that goes away during
// the run. Each runs on a private PulseAudio server; the runs whose end
// could hang run in a child process with a deadline.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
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
using sound_servers::kSink;
using sound_servers::PacedReader;
using sound_servers::pipe_sink;
using sound_servers::PulseServer;
using sound_servers::require_sound_tools;

double now_s() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n += 1;
    return n;
}

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The synthetic set, a home of its own and the client side of the server
// for a run in-process with SDL's dummy video driver.
struct FaultEnvironment {
    explicit FaultEnvironment(const PulseServer& pulse)
        : xdg("XDG_DATA_HOME", home.path().c_str()),
          rom("VANTREL_ROM", nullptr),
          audio("SDL_AUDIODRIVER", "pulseaudio"),
          server("PULSE_SERVER", pulse.server().c_str()),
          client("PULSE_CLIENTCONFIG", pulse.client_conf().c_str()) {}
    synthetic::TempDir set, home;
    harness::EnvVar xdg, rom, audio, server, client;
};

// A driver that cannot start (its server is not there, or there is no
// such driver) leaves the game playing silent with exit 0, and says so in
// one line with SDL's reason; --no-audio does not touch the driver at all.
TEST(DesktopOnASoundServerThatMisbehaves, ThatIsNotThereLeavesTheGameSilentWithExitZero) {
    require_sound_tools();
    if (HasFailure() || IsSkipped()) return;
    servers::keep_x11_libraries_loaded();
    synthetic::TempDir dir;
    const std::string conf = dir.file("client.conf");
    std::ofstream(conf) << "autospawn = no\n";
    harness::EnvVar server("PULSE_SERVER", ("unix:" + dir.file("nothing-listens-here")).c_str());
    harness::EnvVar client("PULSE_CLIENTCONFIG", conf.c_str());
    synthetic::TempDir set, home;
    harness::EnvVar xdg("XDG_DATA_HOME", home.path().c_str());
    ASSERT_TRUE(synthetic::write_folder(set.path(), synthetic::boot_options()));
    const struct {
        const char* driver;
        bool no_audio;
        const char* line;  // null: no audio line at all
    } cases[] = {
        {"pulseaudio", false,
         "audio: cannot start SDL's sound driver \"pulseaudio\" (SDL_AUDIODRIVER): Could not setup connection to "
         "PulseAudio; playing on without sound\n"},
        {"pulseaudio", true, nullptr},
        {"nosuchdriver", false,
         "audio: cannot start SDL's sound driver \"nosuchdriver\" (SDL_AUDIODRIVER): Audio target 'nosuchdriver' not "
         "available; playing on without sound\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.driver << (c.no_audio ? " --no-audio" : ""));
        harness::EnvVar audio("SDL_AUDIODRIVER", c.driver);
        std::vector<std::string> args = {"--rom", set.path(), "--frames", "30"};
        if (c.no_audio) args.push_back("--no-audio");
        const harness::RunResult r = harness::run_desktop(args);
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_TRUE(contains(r.err, "frames=30 ")) << "the game played its frame ends";
        if (c.line != nullptr) {
            EXPECT_TRUE(contains(r.err, c.line));
            EXPECT_EQ(count(r.err, "audio:"), 1u);
        } else {
            EXPECT_EQ(count(r.err, "audio:"), 0u);
        }
    }
}

// A child process running the program in a home of its own, its stderr in
// a file.
struct Child {
    explicit Child(const char* how) : stop(how) {}
    const char* stop;  // how it is asked to end
    synthetic::TempDir home;
    pid_t pid = -1;
    double stop_at = 0;  // when it was asked
    int status = 0;
    bool ended = false;
    double ended_at = 0;
    std::string err_path() const { return home.file("stderr.txt"); }
    std::string err() const { return read_text(err_path()); }
    std::string settings() const { return home.path() + "/brindlecraft4/Vantrel/vantrel-eeprom.bin"; }
};

// The built program beside this test program's folder: a process of its
// own, as the sound server's client library will not start again in a
// child of a process that used it.
std::string desktop_program() {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    std::string path(self, static_cast<size_t>(n));
    for (int up = 0; up < 2; ++up) path.erase(path.rfind('/'));
    return path + "/vantrel";
}

void start_child(Child* c, const std::string& program, const std::vector<std::string>& args) {
    std::fflush(stderr);
    c->pid = fork();
    if (c->pid != 0) return;
    const int err = open(c->err_path().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, 2);
    setenv("XDG_DATA_HOME", c->home.path().c_str(), 1);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) signal(sig, SIG_DFL);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

// Waits until the child's stderr holds the text; false after timeout_s.
bool wait_for_text(const Child& c, const std::string& text, double timeout_s) {
    for (const double until = now_s() + timeout_s; now_s() < until; usleep(10000))
        if (contains(c.err(), text)) return true;
    return false;
}

// Reaps the children as they end; one still running deadline_s after its
// stop is killed and stays not ended.
void reap(const std::vector<Child*>& children, double deadline_s) {
    for (;;) {
        bool waiting = false;
        for (Child* c : children) {
            if (c->ended || c->pid <= 0) continue;
            if (waitpid(c->pid, &c->status, WNOHANG) == c->pid) {
                c->ended = true;
                c->ended_at = now_s();
            } else if (now_s() > c->stop_at + deadline_s) {
                kill(c->pid, SIGKILL);
                waitpid(c->pid, nullptr, 0);
                c->pid = -1;
            } else {
                waiting = true;
            }
        }
        if (!waiting) return;
        usleep(5000);
    }
}

// The idle= figure of the last --stats line; -1 without one.
double last_idle(const std::string& err) {
    const size_t at = err.rfind(" idle=");
    double idle = -1;
    if (at == std::string::npos || std::sscanf(err.c_str() + at, " idle=%lfs", &idle) != 1) return -1;
    return idle;
}

// A device that never plays: a pipe sink whose FIFO nobody reads. However
// the program is asked to stop, it saves the settings and ends within two
// seconds with exit 0; a device that took nothing for two seconds is said
// once and shows in --stats.
TEST(DesktopOnASoundServerThatMisbehaves, ADeviceThatNeverPlaysHoldsUpNoStopOfTheProgram) {
    require_sound_tools();
    if (HasFailure() || IsSkipped()) return;
    // The device's pulls and the program's frame ends are timed: ahead
    // of the other runs' load (what it starts inherits the priority).
    const sound_servers::RaisedPriority ahead_of_the_load;
    servers::Xvfb x;
    ASSERT_TRUE(x.start()) << "Xvfb did not start";
    synthetic::TempDir dir, set;
    ASSERT_TRUE(synthetic::write_folder(set.path(), synthetic::boot_options()));
    const std::string fifo = dir.file("device.fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    PulseServer pulse;
    ASSERT_TRUE(pulse.start(dir.path(), pipe_sink(fifo))) << "the sound server did not start:\n" << pulse.log();
    harness::EnvVar server("PULSE_SERVER", pulse.server().c_str());
    harness::EnvVar client("PULSE_CLIENTCONFIG", pulse.client_conf().c_str());
    harness::EnvVar audio("SDL_AUDIODRIVER", "pulseaudio");
    harness::EnvVar rom("VANTREL_ROM", nullptr);
    harness::EnvVar display("DISPLAY", x.display().c_str());
    harness::EnvVar video("SDL_VIDEODRIVER", "x11");
    servers::FakeKeyboard keys;
    servers::open_fake_keyboard(&keys, x.display());
    if (HasFatalFailure() || IsSkipped()) return;
    const std::string program = desktop_program();
    ASSERT_EQ(access(program.c_str(), X_OK), 0) << program << ": the desktop program is not built";

    // The frame count and the signals side by side, then Escape alone, as
    // the keyboard goes to the one window under the pointer.
    Child frames("--frames 200"), term("SIGTERM"), interrupt("SIGINT"), hangup("SIGHUP"), escape("Escape");
    const std::vector<std::vector<Child*>> rounds = {{&frames, &term, &interrupt, &hangup}, {&escape}};
    for (const std::vector<Child*>& round : rounds) {
        for (Child* c : round) {
            std::vector<std::string> args = {"--rom", set.path(), "--coin", "30", "--stats"};
            // Two seconds without a pull come at about frame end 150.
            if (c == &frames) args.insert(args.end(), {"--frames", "200"});
            start_child(c, program, args);
            ASSERT_GT(c->pid, 0);
        }
        for (Child* c : round) {
            if (c != &frames) {
                ASSERT_TRUE(wait_for_text(*c, "Vantrel native: reset", 10)) << c->err();
            }
        }
        usleep(1500000);  // the device has long stopped taking sound
        for (Child* c : round) {
            if (c == &frames) {
                EXPECT_TRUE(wait_for_text(*c, "frames=200 ", 10)) << c->err();
            } else if (c == &escape) {
                keys.pointer_to(640, 512);
                keys.key(0xFF1B, true);
                usleep(50000);
                keys.key(0xFF1B, false);
            } else {
                kill(c->pid, c == &term ? SIGTERM : c == &interrupt ? SIGINT : SIGHUP);
            }
            c->stop_at = now_s();
        }
        reap(round, 5.0);
    }

    for (const std::vector<Child*>& round : rounds) {
        for (const Child* c : round) {
            SCOPED_TRACE(c->stop);
            const std::string err = c->err();
            ASSERT_TRUE(c->ended) << "still running 5 s after the stop:\n" << err;
            const double took = c->ended_at - c->stop_at;
            std::fprintf(stderr, "%s: ended %.2f s after the stop\n", c->stop, took);
            EXPECT_LT(took, 2.0) << err;
            ASSERT_TRUE(WIFEXITED(c->status)) << "ended by signal " << WTERMSIG(c->status) << "\n" << err;
            EXPECT_EQ(WEXITSTATUS(c->status), 0) << err;
            EXPECT_EQ(harness::read_file(c->settings()).size(), 128u) << "the settings were not saved";
            if (c == &frames) {
                EXPECT_EQ(count(err, "audio: the sound device has played nothing for 2 s"), 1u) << err;
                EXPECT_GE(last_idle(err), 2.0) << err;
            }
        }
    }
}

// What the hook saw at each frame end, and what it did once.
struct FrameSeen {
    double at;        // seconds, monotonic
    uint32_t queued;  // bytes before the frame end's own sound
    uint64_t over;    // the run's over count so far
};
struct LateRun {
    std::vector<FrameSeen> frames;
    uint64_t over = 0;                // summed over the periods reported so far
    uint64_t act_at = 0;              // the frame end that starts the device (or ends the server)
    void (*act)() = nullptr;          // what it does, on a thread of its own
    std::atomic<double> acted_at{0};  // when that was done
    std::thread actor;
    uint64_t gone_at = 0;  // the first frame end with no device
};
LateRun late;

void reset_late_run(uint64_t act_at, void (*act)()) {
    late.frames.clear();
    late.over = 0;
    late.act_at = act_at;
    late.act = act;
    late.acted_at = 0;
    late.gone_at = 0;
}

void record_hook(Machine* m, void* user) {
    const SDL_AudioDeviceID device = desktop.audio_device;
    const uint32_t queued = device ? SDL_GetQueuedAudioSize(device) : 0;
    const uint64_t reported = desktop.stats.over;
    // The report of --stats at every 300th frame end starts a new count.
    if (m->frame_counter % 300 == 0) late.over += reported;
    desktop_frame_callback(m, user);
    late.frames.push_back({now_s(), queued, late.over + desktop.stats.over});
    if (late.gone_at == 0 && late.acted_at > 0 && desktop.audio_device == 0) late.gone_at = m->frame_counter;
    if (m->frame_counter == late.act_at && late.act)
        late.actor = std::thread([] {
            late.act();
            late.acted_at = now_s();
        });
}

std::string late_server;  // client environment of the running server
PacedReader* late_reader = nullptr;
std::string late_fifo, late_recording;
int late_burst = 0;

void resume_sink() { run_tool(late_server + " pactl suspend-sink " + kSink + " 0"); }
void start_reader() { late_reader->start(late_fifo, 44100, late_recording, late_burst); }
void end_server() { run_tool(late_server + " pactl exit"); }

// A device that starts playing three seconds after the game's first sound,
// the two ways a server does it: a null sink suspended until then, and a
// pipe sink whose reader starts then, also one whose reader takes 4,096
// frames (four pulls) more at once as it starts. The queue does not pile
// up old sound meanwhile (that sound is counted in over), and from two
// seconds after the device's start it is in the band, with nothing more
// dropped.
TEST(DesktopOnASoundServerThatMisbehaves, ADeviceThatStartsLateIsInTheBandTwoSecondsLater) {
    require_sound_tools();
    if (HasFailure() || IsSkipped()) return;
    // The device's pulls and the program's frame ends are timed: ahead
    // of the other runs' load (what it starts inherits the priority).
    const sound_servers::RaisedPriority ahead_of_the_load;
    servers::keep_x11_libraries_loaded();
    const struct {
        const char* name;
        bool pipe;
        int burst;  // frames the reader takes at once as it starts
    } cases[] = {{"a null sink suspended", false, 0},
                 {"a pipe sink read late", true, 0},
                 {"a pipe sink read late, with a burst", true, 4096}};
    for (const auto& device : cases) {
        SCOPED_TRACE(device.name);
        synthetic::TempDir dir;
        late_fifo = dir.file("device.fifo");
        late_recording = dir.file("played.raw");
        late_burst = device.burst;
        PulseServer pulse;
        ASSERT_TRUE(pulse.start(dir.path(), device.pipe ? pipe_sink(late_fifo) : kNullSink))
            << "the sound server did not start:\n"
            << pulse.log();
        late_server = pulse.client_env();
        PacedReader reader;
        late_reader = &reader;
        if (!device.pipe) run_tool(late_server + " pactl suspend-sink " + kSink + " 1");
        const FaultEnvironment env(pulse);
        ASSERT_TRUE(synthetic::write_folder(env.set.path(), synthetic::boot_options()));
        // The coin's sound comes at about frame end 35, the device at 210.
        reset_late_run(210, device.pipe ? start_reader : resume_sink);
        const harness::RunResult r =
            run_with_hook(record_hook, {"--rom", env.set.path(), "--frames", "450", "--coin", "30", "--start", "120",
                                        "--autofire", "--automove", "--stats"});
        if (late.actor.joinable()) late.actor.join();
        reader.stop();
        ASSERT_EQ(r.exit_code, 0) << r.err;
        ASSERT_GT(late.acted_at.load(), 0) << "the device was never started";
        ASSERT_FALSE(contains(r.err, "converting")) << r.err;

        const double frame_end = 1.0 / kBoardFrameRate;
        const double pull = 1024.0 / 44100 / frame_end;  // the device's buffer in frame ends
        uint64_t over_at_start = 0, over_settled = 0, checked = 0;
        std::string by_second;
        double second_sum = 0, settled_sum = 0;
        int second_count = 0, second = 0;
        double previous = 0;
        for (const FrameSeen& f : late.frames) {
            const double since = f.at - late.acted_at;
            // A stall of the program itself (a busy machine) empties the
            // queue, whatever the device does: the check ends there.
            const bool stalled = previous > 0 && f.at - previous > 3 * frame_end;
            previous = f.at;
            if (stalled && since >= 2.0) {
                std::fprintf(stderr, "%s: the program stalled %.2f s after the start; checked up to there\n",
                             device.name, since);
                break;
            }
            const double frame_ends = f.queued * kBoardFrameRate / 176400.0;
            if (since < 0) {
                over_at_start = f.over;
                continue;
            }
            if (static_cast<int>(since) != second) {
                by_second += " " + std::to_string(static_cast<int>(second_sum / second_count + 0.5));
                second = static_cast<int>(since);
                second_sum = 0;
                second_count = 0;
            }
            second_sum += (frame_ends + 1) * frame_end * 1000;  // as --stats shows it, with the frame end's sound
            second_count += 1;
            if (since < 2.0) {
                over_settled = f.over;
                continue;
            }
            checked += 1;
            // Each frame end: never empty, never above the band by more
            // than one pull of the device. The device takes a pull or two
            // at a time, so a single frame end may find the queue that far
            // below the band: the band's bottom holds for the average.
            EXPECT_GT(f.queued, 0u) << since << " s after the start";
            EXPECT_LE(frame_ends, kQueueBandHighFrameEnds + pull) << since << " s after the start";
            EXPECT_EQ(f.over, over_settled) << "sound dropped " << since << " s after the start";
            settled_sum += frame_ends;
        }
        if (checked > 0) {
            const double average = settled_sum / static_cast<double>(checked);
            EXPECT_GE(average, kQueueBandLowFrameEnds - pull / 2) << "the queue's average from 2 s after the start";
            EXPECT_LE(average, kQueueBandHighFrameEnds + pull / 2) << "the queue's average from 2 s after the start";
        }
        std::fprintf(stderr,
                     "%s: over=%llu before the device started, %llu more in its first 2 s; latency (ms) by "
                     "second from its start:%s\n",
                     device.name, static_cast<unsigned long long>(over_at_start),
                     static_cast<unsigned long long>(over_settled - over_at_start), by_second.c_str());
        EXPECT_GT(checked, 50u) << "too little checked to tell";
        // The game's sound from the coin to the device's start was not kept.
        EXPECT_GT(over_at_start, 100u);
    }
}

// A server that ends during the run: the program says so once and plays on
// to its frame count without sound, with exit 0.
TEST(DesktopOnASoundServerThatMisbehaves, AServerThatGoesAwayIsSaidOnceAndTheGamePlaysOn) {
    require_sound_tools();
    if (HasFailure() || IsSkipped()) return;
    // The device's pulls and the program's frame ends are timed: ahead
    // of the other runs' load (what it starts inherits the priority).
    const sound_servers::RaisedPriority ahead_of_the_load;
    servers::keep_x11_libraries_loaded();
    synthetic::TempDir dir;
    PulseServer pulse;
    ASSERT_TRUE(pulse.start(dir.path())) << "the sound server did not start:\n" << pulse.log();
    late_server = pulse.client_env();
    const FaultEnvironment env(pulse);
    ASSERT_TRUE(synthetic::write_folder(env.set.path(), synthetic::boot_options()));
    reset_late_run(100, end_server);
    const harness::RunResult r =
        run_with_hook(record_hook, {"--rom", env.set.path(), "--frames", "300", "--coin", "30", "--stats"});
    if (late.actor.joinable()) late.actor.join();
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "frames=300 ")) << "the game played on to its frame count";
    EXPECT_EQ(count(r.err, "audio: the sound device went away: "), 1u) << r.err;
    EXPECT_TRUE(contains(r.err, "playing on without sound\n")) << r.err;
    ASSERT_NE(late.gone_at, 0u) << "the device was kept";
    EXPECT_LT(late.gone_at, late.act_at + 60) << "said within a second";
}

}  // namespace
