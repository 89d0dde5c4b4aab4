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

// Stereo frames of 16-bit samples, one 32-bit word each.
std::vector<uint32_t> read_frames(const std::string& path);

// Skips the running test when pulseaudio is not installed (with CI set,
// fails it); a tool missing beside it fails the test. The caller returns
// when HasFailure() or IsSkipped() says so.
void require_sound_tools();

// Records the null sink's monitor into recording; -1 when parec cannot be
// started.
pid_t record_monitor(const std::string& recording, const std::string& log);

// A device whose clock is the reader's: PulseAudio's pipe sink plays into a
// FIFO as fast as it is read, and this reader takes rate frames a second of
// the machine's clock from it, keeping what it read in a file.
class PacedReader {
public:
    PacedReader() = default;
    PacedReader(const PacedReader&) = delete;
    PacedReader& operator=(const PacedReader&) = delete;
    bool start(const std::string& fifo, double rate, const std::string& out_path);
    void stop();
    ~PacedReader() { stop(); }

private:
    void run();

    int fd_ = -1;
    FILE* out_ = nullptr;
    double rate_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace sound_servers
