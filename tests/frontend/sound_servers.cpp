/*
 * Runs the processes a sound test needs and measures what they play. PulseServer::start forks a
 * private server and returns true once its sink answers; record_monitor or PacedReader then
 * collects the sound as 4-byte stereo frames, which read_frames loads. SinkStateWatch and
 * PacedReader each work on a thread of their own and publish one time through an atomic, on the
 * clock of monotonic_seconds. Their stop() sets a flag and joins that thread.
 */
#include "tests/frontend/sound_servers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tests/frontend/desktop_harness.h"
#include "tests/frontend/test_servers.h"

namespace sound_servers {

using harness::contains;
using servers::run_tool;

// Gives -1 only when fork fails. A program that cannot be executed still yields a valid pid, whose
// exit status is then 127. The child leaves through _exit so that it does not run the parent's
// exit handlers or flush copies of its buffers.
pid_t spawn(const std::vector<std::string>& argv, const std::string& out_path, const std::string& err_path) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    const int out = open(out_path.empty() ? "/dev/null" : out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) dup2(out, 1);
    if (err >= 0) dup2(err, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

void stop(pid_t* pid) {
    if (*pid <= 0) return;
    kill(*pid, SIGTERM);
    waitpid(*pid, nullptr, 0);
    *pid = -1;
}

const std::string kNullSink = std::string("module-null-sink rate=44100 channels=2 norewinds=1 sink_name=") + kSink;

std::string pipe_sink(const std::string& fifo) {
    return "module-pipe-sink file=" + fifo + " rate=44100 channels=2 format=s16le sink_name=" + kSink;
}

bool PulseServer::start(const std::string& dir, const std::string& sink) {
    dir_ = dir;
    socket_ = dir + "/native";
    client_conf_ = dir + "/client.conf";
    std::ofstream(client_conf_) << "autospawn = no\n";
    for (const char* sub : {"/run", "/state", "/home"}) mkdir((dir + sub).c_str(), 0700);
    pid_ = fork();
    if (pid_ == 0) {
        setenv("HOME", (dir + "/home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir + "/home").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (dir + "/run").c_str(), 1);
        setenv("PULSE_RUNTIME_PATH", (dir + "/run").c_str(), 1);
        setenv("PULSE_STATE_PATH", (dir + "/state").c_str(), 1);
        unsetenv("DISPLAY");
        unsetenv("PULSE_SERVER");
        const std::string log = dir + "/server.log";
        const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) {
            dup2(err, 1);
            dup2(err, 2);
        }
        // We may be root: without --system that is allowed, with a warning.
        const std::string native = "module-native-protocol-unix auth-anonymous=1 socket=" + socket_;
        // Staying in the foreground keeps pid_ the server's own pid, which stop() signals, and the
        // idle time of -1 keeps it alive while no client is connected.
        execlp("pulseaudio", "pulseaudio", "-n", "--system=false", "--daemonize=no", "--exit-idle-time=-1",
               "--use-pid-file=false", "--log-target=stderr", "-L", native.c_str(), "-L", sink.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid_ < 0) return false;
    // The sink's name in the reply shows both that the socket answers and that the sink module is
    // loaded. 100 tries with 0.1 s between them wait at least 10 s; after a false the child still
    // belongs to pid_, so the destructor ends it.
    for (int i = 0; i < 100; ++i) {
        if (contains(run_tool(client_env() + " pactl info 2>&1"), std::string("Default Sink: ") + kSink)) return true;
        usleep(100000);
    }
    return false;
}

PulseServer::~PulseServer() { stop(&pid_); }

std::string PulseServer::log() const {
    std::ifstream in(dir_ + "/server.log");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The scheduling policy is the thread's own on Linux, and what it starts
// inherits it.
RaisedPriority::RaisedPriority() {
    const sched_param lowest_real_time{1};
    real_time_ = sched_setscheduler(0, SCHED_RR, &lowest_real_time) == 0;
    if (real_time_) return;
    // -1 is also a valid nice value, so only errno tells a failure from it. A nice value already
    // at -10 or below is left alone.
    errno = 0;
    before_ = getpriority(PRIO_PROCESS, 0);
    if (errno == 0 && before_ > -10) raised_ = setpriority(PRIO_PROCESS, 0, -10) == 0;
}

// Undoes only what the constructor changed. Pid 0 means the calling thread, so the object has to
// end on the thread that made it.
RaisedPriority::~RaisedPriority() {
    const sched_param ordinary{0};
    if (real_time_) sched_setscheduler(0, SCHED_OTHER, &ordinary);
    if (raised_) setpriority(PRIO_PROCESS, 0, before_);
}

std::vector<uint32_t> read_frames(const std::string& path) {
    std::vector<uint8_t> bytes = harness::read_file(path);
    // Whole frames only: 10 bytes give 2 frames and the last 2 bytes are dropped.
    std::vector<uint32_t> frames(bytes.size() / 4);
    std::memcpy(frames.data(), bytes.data(), frames.size() * 4);
    return frames;
}

namespace {

bool tool_there(const char* tool, const char* package) {
    if (servers::on_path(tool)) return true;
    ADD_FAILURE() << tool << " is missing: install the Debian package " << package << " (scripts/install-deps)";
    return false;
}

}  // namespace

void require_sound_tools() {
    if (!servers::on_path("pulseaudio")) {
        if (std::getenv("CI")) FAIL() << "pulseaudio is missing: install the Debian package pulseaudio";
        GTEST_SKIP() << "pulseaudio is not installed (Debian packages pulseaudio and pulseaudio-utils; "
                        "scripts/install-deps installs them)";
    }
    tool_there("parec", "pulseaudio-utils");
    tool_there("pactl", "pulseaudio-utils");
    tool_there("Xvfb", "xvfb");
}

pid_t record_monitor(const std::string& recording, const std::string& log) {
    return spawn({"parec", "--raw", "--format=s16le", "--rate=44100", "--channels=2",
                  std::string("--device=") + kSink + ".monitor"},
                 recording, log);
}

double monotonic_seconds() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

void SinkStateWatch::start(const PulseServer& server) {
    command_ = server.client_env() + " pactl list sinks short 2>/dev/null";
    thread_ = std::thread([this] {
        // The tabs on both sides make the name match a whole column, not part of a longer sink
        // name.
        const std::string sink_running = std::string("\t") + kSink + "\t";
        while (!stopping_) {
            // Taken before pactl runs, so the time it needs is not added to the result.
            const double looked = monotonic_seconds();
            const std::string sinks = run_tool(command_);
            const size_t at = sinks.find(sink_running);
            // RUNNING has to come before the line's end, or another sink's state further down
            // would count.
            if (at != std::string::npos && sinks.find("\tRUNNING", at) < sinks.find('\n', at)) {
                running_since_ = looked;
                return;
            }
            usleep(10000);
        }
    });
}

void SinkStateWatch::stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
}

bool PacedReader::start(const std::string& fifo, double rate, const std::string& out_path, int burst_frames) {
    // Non-blocking, so that the open returns without a writer and run() is not held in a read when
    // told to stop.
    fd_ = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    out_ = std::fopen(out_path.c_str(), "wb");
    if (fd_ < 0 || out_ == nullptr) return false;
    rate_ = rate;
    burst_bytes_ = static_cast<uint64_t>(burst_frames) * 4;
    thread_ = std::thread([this] { run(); });
    return true;
}

void PacedReader::stop() {
    stopping_ = true;
    // The thread uses fd_ and out_, so both stay open until it has ended.
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) close(fd_);
    if (out_) std::fclose(out_);
    fd_ = -1;
    out_ = nullptr;
}

// Every 2 ms, whatever is due by then; what the FIFO did not yet hold is
// read the next time, so the rate holds over any stretch.
void PacedReader::run() {
    const double start = monotonic_seconds();
    uint64_t read_bytes = 0;
    std::vector<char> buf(65536);
    while (!stopping_) {
        const double looked = monotonic_seconds();
        // Bytes due since the start, cut to whole 4-byte frames: at 44100 frames a second, 2 ms
        // give 88.2, so 88 frames or 352 bytes, plus the burst.
        const uint64_t due = static_cast<uint64_t>((looked - start) * rate_) * 4 + burst_bytes_;
        while (read_bytes < due) {
            const size_t want = std::min<uint64_t>(buf.size(), due - read_bytes);
            const ssize_t n = read(fd_, buf.data(), want);
            // With the FIFO empty or without a writer, the shortfall stays in due - read_bytes for
            // the next pass.
            if (n <= 0) break;
            if (read_bytes == 0) first_read_ = looked;
            std::fwrite(buf.data(), 1, static_cast<size_t>(n), out_);
            read_bytes += static_cast<uint64_t>(n);
        }
        usleep(2000);
    }
}

}  // namespace sound_servers
