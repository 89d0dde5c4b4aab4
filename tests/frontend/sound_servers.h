// A private PulseAudio server for the desktop program's sound tests, with
// the sinks the tests play into, the tools that record what a sink played,
// and a reader that plays a pipe sink at a clock of its own.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace sound_servers {

inline constexpr const char* kSink = "vantrel_test";

// Starts argv with stdout to out_path (or /dev/null) and stderr to err_path;
// -1 when it cannot be started.
pid_t spawn(const std::vector<std::string>& argv, const std::string& out_path, const std::string& err_path);
// SIGTERM to the process and a wait for it; pid is then -1.
void stop(pid_t* pid);

// The null sink does no rewinds, so its monitor carries each frame it
// played exactly once; it plays by the machine's clock.
extern const std::string kNullSink;

// The pipe sink writes what it plays into the FIFO at fifo as fast as the
// FIFO is read: its reader's clock is the device's.
std::string pipe_sink(const std::string& fifo);

// A PulseAudio server of its own: its socket, runtime, state and home in a
// temporary folder, no configuration read (-n), the sink module as its only
// and so default sink. Clients reach it through PULSE_SERVER and a client
// configuration that forbids starting another.
class PulseServer {
public:
    PulseServer() = default;
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;
    bool start(const std::string& dir, const std::string& sink = kNullSink);
    ~PulseServer();
    std::string server() const { return "unix:" + socket_; }
    const std::string& client_conf() const { return client_conf_; }
    std::string client_env() const { return "PULSE_SERVER=" + server() + " PULSE_CLIENTCONFIG=" + client_conf_; }
    std::string log() const;

private:
    pid_t pid_ = -1;
    std::string dir_, socket_, client_conf_;
};

// For the life of the object, the calling thread, and the threads and
// processes it starts (the program run in-process, its sound thread, the X
// server, the sound server, the recorders), run ahead of the ordinary load
// beside them, as a desktop's sound server does: at the lowest real-time
// priority where that is allowed (root or CAP_SYS_NICE), else at nice -10
// where that is, else as they were. A build beside a run held to a
// device's clock then cannot stall it: under a 15-job build with nice
// alone, the program's present waited up to 55 ms on its X server, longer
// than the queue at the band's bottom, and the sound ran dry.
class RaisedPriority {
public:
    RaisedPriority();
    RaisedPriority(const RaisedPriority&) = delete;
    RaisedPriority& operator=(const RaisedPriority&) = delete;
    ~RaisedPriority();

private:
    bool real_time_ = false;
    int before_ = 0;
    bool raised_ = false;
};

// Stereo frames of 16-bit samples, one 32-bit word each.
std::vector<uint32_t> read_frames(const std::string& path);

// Skips the running test when pulseaudio is not installed (with CI set,
// fails it); a tool missing beside it fails the test. The caller returns
// when HasFailure() or IsSkipped() says so.
void require_sound_tools();

// Records the null sink's monitor into recording; -1 when parec cannot be
// started.
pid_t record_monitor(const std::string& recording, const std::string& log);

// Seconds of CLOCK_MONOTONIC: the clock the watchers below and a test's
// frame hook share, so that what the server did can be placed at a frame
// end.
double monotonic_seconds();

// Watches the test sink's own state (pactl list sinks short): the time it
// was first seen RUNNING is when the server began to play a client's
// stream into it. It is IDLE while no stream is open and SUSPENDED while
// suspended.
class SinkStateWatch {
public:
    SinkStateWatch() = default;
    SinkStateWatch(const SinkStateWatch&) = delete;
    SinkStateWatch& operator=(const SinkStateWatch&) = delete;
    void start(const PulseServer& server);
    void stop();
    ~SinkStateWatch() { stop(); }
    // The start of the first look that found the sink RUNNING (monotonic
    // seconds; the change came after the look before it, at most one period
    // earlier), or 0 while none has.
    double running_since() const { return running_since_.load(); }

private:
    std::string command_;
    std::atomic<double> running_since_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// A device whose clock is the reader's: PulseAudio's pipe sink plays into a
// FIFO as fast as it is read, and this reader takes rate frames a second of
// the machine's clock from it, keeping what it read in a file. A reader
// that catches up takes burst_frames more at once when it starts.
class PacedReader {
public:
    PacedReader() = default;
    PacedReader(const PacedReader&) = delete;
    PacedReader& operator=(const PacedReader&) = delete;
    bool start(const std::string& fifo, double rate, const std::string& out_path, int burst_frames = 0);
    void stop();
    ~PacedReader() { stop(); }
    // When the first bytes came out of the FIFO (monotonic seconds), or 0
    // while none have: the pipe sink writes nothing while no stream plays
    // into it, so this is when the device began to play.
    double first_read() const { return first_read_.load(); }

private:
    void run();

    int fd_ = -1;
    FILE* out_ = nullptr;
    double rate_ = 0;
    uint64_t burst_bytes_ = 0;
    std::atomic<double> first_read_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace sound_servers
