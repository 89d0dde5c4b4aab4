// The runner's outputs where the system stands in their way, run as the real
// vantrel_headless process on a synthetic set: a folder that is not there,
// a read-only or full file system, a named pipe nobody reads yet, a pipe
// that cannot seek, a pipe whose reader leaves, and the settings file of a
// run still going. Each says the system's reason in one line, before the
// run where it can be known then.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "synthetic/program.h"
#include "synthetic/romset.h"
#include "tests/headless/headless_support.h"

namespace {

namespace fs = std::filesystem;
using headless_test::finish_program;
using headless_test::lines_of;
using headless_test::Outcome;
using headless_test::read_bytes;
using headless_test::read_text;
using headless_test::run_command;
using headless_test::start_program;

// The output options that the fault tests try in turn. Their loops copy each into a std::string,
// so that == compares the text and not the pointers.
constexpr const char* kOutputs[] = {"--hashes", "--wav", "--png"};

// The arguments that name path as the given output (a snapshot of frame end 3).
std::vector<std::string> output_args(const std::string& option, const std::string& path) {
    // Only --png takes a second value. Frame 3 lies within the five frame ends that the callers
    // run, so the snapshot falls due during the run.
    if (option == "--png") return {"--png", path, "3"};
    return {option, path};
}

// Waits until the file holds text, for a child that is to write it.
bool wait_for_text(const std::string& path, const std::string& text, int seconds = 20) {
    // steady_clock keeps the deadline right even if the system's time is set during the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        // The whole file is read again each round, so the text is found even if the child wrote it
        // in pieces.
        if (read_text(path).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Wraps a string as one word for the shell. Inside single quotes only the quote itself is special,
// so it becomes a closing quote, an escaped quote and an opening one: a'b turns into 'a'\''b'. An
// empty string becomes '' and still counts as a word.
std::string shell_quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A small tmpfs over a folder for one test: read-only, or 64 KiB to fill.
// It needs root and a sandbox that allows mounts; where either is missing,
// why() says so and the test skips.
class SmallMount {
public:
    // A refused mount is no error here: it leaves mounted() false and the reason in why(). The
    // folder is created first in any case, since mount needs it to exist.
    SmallMount(const std::string& at, bool read_only) : at_(at) {
        fs::create_directories(at);
        if (geteuid() != 0) {
            why_ = "not root";
        } else if (mount("tmpfs", at.c_str(), "tmpfs", read_only ? MS_RDONLY : 0, "size=64k") != 0) {
            why_ = std::string("mount refused: ") + std::strerror(errno);
        } else {
            mounted_ = true;
        }
    }
    ~SmallMount() {
        // MNT_DETACH takes the mount out of the tree at once, even if a file on it is still open.
        // The object is local to a test body, so this happens before the fixture's root, which
        // holds the mount point, is destroyed.
        if (mounted_) umount2(at_.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    SmallMount(const SmallMount&) = delete;
    SmallMount& operator=(const SmallMount&) = delete;
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }

private:
    std::string at_;
    bool mounted_ = false;
    std::string why_;
};

// The synthetic program and settings, made once for the whole file.
const std::vector<uint8_t>& program_bytes() {
    // Built at the first call and kept until the process ends. The fixture stores the address of
    // this vector in its options, so it must not be a temporary.
    static const std::vector<uint8_t> bytes = synthetic::program_image();
    return bytes;
}
const std::vector<uint8_t>& settings_bytes() {
    static const std::vector<uint8_t> bytes = synthetic::eeprom_image();
    return bytes;
}

// Gives each test its own ROM set and an empty folder d, and starts the real program on them. The
// child's standard output and error are kept in scratch, apart from d, so that a test can demand
// that d is still empty after a refusal.
class HeadlessOutputFaults : public ::testing::Test {
protected:
    // The set in root/set and as root/set.zip, the user's folder root/d.
    void SetUp() override {
        synthetic::Options files;
        files.program = &program_bytes();
        files.eeprom = &settings_bytes();
        set = root.file("set");
        zip = root.file("set.zip");
        d = root.file("d");
        ASSERT_TRUE(synthetic::write_folder(set, files));
        ASSERT_TRUE(synthetic::write_zip(zip, synthetic::ZipOptions{.files = files}));
        fs::create_directory(d);
    }
    // Runs the program to its end. The working folder is / unless a test passes another, so a test
    // of relative names must give its own.
    Outcome run(std::vector<std::string> args, const std::string& cwd = "/") {
        args.insert(args.begin(), {"--rom", set});
        return headless_test::run_program(args, cwd, scratch.path());
    }
    // Starts the program without waiting for it; the caller has to pass the pid to finish. The
    // files in scratch serve one child at a time, so a second program alongside needs a scratch
    // folder of its own.
    pid_t start(std::vector<std::string> args, const std::string& cwd = "/") {
        args.insert(args.begin(), {"--rom", set});
        return start_program(args, cwd, scratch.path());
    }
    Outcome finish(pid_t pid) { return finish_program(pid, scratch.path()); }
    // Tests read this while the child is still running, to learn how far it has got.
    std::string err_file() const { return scratch.path() + "/stderr"; }
    // The recording of 20 frame ends into a regular file, to compare with.
    std::vector<uint8_t> reference_wav() {
        const std::string wav = root.file("reference.wav");
        const Outcome o = run({"--frames", "20", "--wav", wav});
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and this method
        // must return one.
        EXPECT_EQ(o.code, 0) << o.err;
        return read_bytes(wav);
    }

    synthetic::TempDir root, scratch;
    std::string set, zip, d;
};

// Tries each fault with each output. The code is 4 and the line has one form throughout; what
// differs is whether the fault is known before the run or only once data is written.
TEST_F(HeadlessOutputFaults, EveryOutputThatCannotBeWrittenSaysWhyInOneForm) {
    struct Fault {
        const char* what;
        std::string path;
        const char* reason;
        bool before_run;  // known before the run starts
    };
    // /dev/full opens like any other file and fails each write with ENOSPC, so its fault cannot
    // show before something is written.
    const std::vector<Fault> faults = {
        {"a folder that does not exist", d + "/missing/out", "No such file or directory", true},
        {"a folder named as the output", d, "Is a directory", true},
        {"a path through the archive", zip + "/out", "Not a directory", true},
        {"a device that is always full", "/dev/full", "No space left on device", false},
    };
    for (const Fault& f : faults) {
        for (const std::string option : kOutputs) {
            SCOPED_TRACE(std::string(f.what) + " as " + option);
            std::vector<std::string> args{"--frames", "5"};
            for (const std::string& a : output_args(option, f.path)) args.push_back(a);
            const Outcome o = run(args);
            EXPECT_EQ(o.code, 4);
            const std::string line = "vantrel_headless: cannot write " + f.path + ": " + f.reason;
            if (f.before_run) {
                EXPECT_EQ(o.err, line + "\n");
                EXPECT_EQ(o.out, "") << "refused before the run";
            } else {
                EXPECT_EQ(o.out, "ROM: " + set + "\n");
                // A run may put other lines on standard error, so the complaints are picked out
                // first. Comparing the whole list with one expected line catches a missing message
                // as well as a repeated one.
                std::vector<std::string> seen;
                for (const std::string& l : lines_of(o.err))
                    if (l.find("cannot write") != std::string::npos) seen.push_back(l);
                EXPECT_EQ(seen, std::vector<std::string>{line}) << o.err;
            }
            EXPECT_TRUE(fs::is_empty(d)) << "nothing left behind";
        }
    }
}

// Permission bits would not do in place of the mount: mounting needs root here, and root may write
// in spite of them.
TEST_F(HeadlessOutputFaults, AReadOnlyFileSystemIsFoundBeforeTheRun) {
    const std::string at = root.file("read-only");
    SmallMount mount(at, true);
    if (!mount.mounted()) GTEST_SKIP() << "no read-only file system to try: " << mount.why();
    for (const std::string option : kOutputs) {
        SCOPED_TRACE(option);
        std::vector<std::string> args{"--frames", "5"};
        for (const std::string& a : output_args(option, at + "/out")) args.push_back(a);
        const Outcome o = run(args);
        EXPECT_EQ(o.code, 4);
        EXPECT_EQ(o.err, "vantrel_headless: cannot write " + at + "/out: Read-only file system\n");
        EXPECT_EQ(o.out, "");
    }
}

TEST_F(HeadlessOutputFaults, AFullDiskFailsTheRunWithItsReasonAndLeavesNoSnapshot) {
    const std::string at = root.file("full");
    SmallMount mount(at, false);
    if (!mount.mounted()) GTEST_SKIP() << "no small file system to fill: " << mount.why();
    // Filled to the last byte; a new empty file still fits, as it does on a
    // full disk, so the outputs pass the check before the run.
    {
        // 64 KiB hold at most 16 blocks of 4096 bytes. The loop below runs until fwrite takes less
        // than a full block, which is how the full file system shows itself.
        const std::vector<char> block(4096, 'x');
        FILE* fill = std::fopen((at + "/fill").c_str(), "wb");
        ASSERT_NE(fill, nullptr);
        while (std::fwrite(block.data(), 1, block.size(), fill) == block.size()) {
        }
        std::fclose(fill);
    }
    for (const std::string option : kOutputs) {
        SCOPED_TRACE(option);
        const std::string out = at + "/out";
        std::vector<std::string> args{"--frames", "5"};
        for (const std::string& a : output_args(option, out)) args.push_back(a);
        const Outcome o = run(args);
        EXPECT_EQ(o.code, 4);
        EXPECT_EQ(o.out, "ROM: " + set + "\n");
        // Lines starting with "audio:" or "snapshot" are gathered beside the complaint, so the
        // comparison also fails if the run prints one of them about an output that could not be
        // written.
        std::vector<std::string> seen;
        for (const std::string& l : lines_of(o.err))
            if (l.find("cannot write") != std::string::npos || l.rfind("audio:", 0) == 0 || l.rfind("snapshot", 0) == 0)
                seen.push_back(l);
        EXPECT_EQ(seen, std::vector<std::string>{"vantrel_headless: cannot write " + out + ": No space left on device"})
            << o.err;
        if (option == "--png") {
            EXPECT_FALSE(fs::exists(out)) << "no partial snapshot";
        }
        // The next option uses the same name and must start without a file. Removing one that is
        // not there is no error.
        fs::remove(out);
    }
}

// Sends the same 20 frames through several kinds of pipe and compares the samples with those of a
// regular file. A pipe cannot be sought in, so the sizes in the header cannot be put right at the
// end and the reader has to accept those written first.
TEST_F(HeadlessOutputFaults, ARecordingIntoAPipeIsAStreamThatSoxReads) {
    REQUIRE_TOOL("sox", "sox");
    const std::vector<uint8_t> reference = reference_wav();
    // The code below skips 44 bytes as the header, which would put the iterators out of range in a
    // shorter file.
    ASSERT_GT(reference.size(), 44u);
    // In this test, run is the text of a command and hides the fixture's method of the same name.
    const std::string run = shell_quote(VANTREL_HEADLESS_PROGRAM) + " --rom " + shell_quote(set) + " --frames 20";
    const std::string err = shell_quote(root.file("err"));
    const std::string got = root.file("got.wav");
    const std::string fifo = root.file("fifo");
    struct Case {
        const char* what;
        std::string command;  // prints the exit codes of vantrel_headless and its reader
    };
    // PIPESTATUS and >( ) need bash. Each command echoes two codes because a pipeline by default
    // returns only that of its last part; wait fetches the code of a reader in the background.
    const std::vector<Case> cases = {
        {"a pipe to sox", run + " --wav /dev/stdout 2>" + err + " | sox -t wav - " + shell_quote(got) +
                              "; echo ${PIPESTATUS[0]} ${PIPESTATUS[1]}"},
        {"a process substitution", run + " --wav >(sox -t wav - " + shell_quote(got) + ") >/dev/null 2>" + err +
                                       "; code=$?; wait $!; echo $code $?"},
        {"a named pipe that sox reads", "mkfifo " + shell_quote(fifo) + "; sox -t wav " + shell_quote(fifo) + " " +
                                            shell_quote(got) + " & reader=$!; " + run + " --wav " + shell_quote(fifo) +
                                            " >/dev/null 2>" + err + "; code=$?; wait $reader; echo $code $?"},
        {"a pipe read as it is", run + " --wav /dev/stdout 2>" + err + " | cat >" + shell_quote(got) +
                                     "; echo ${PIPESTATUS[0]} ${PIPESTATUS[1]}"},
        {"- piped to sox", "cd " + shell_quote(d) + " && " + run + " --wav - 2>" + err + " | sox -t wav - " +
                               shell_quote(got) + "; echo ${PIPESTATUS[0]} ${PIPESTATUS[1]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A result left by the case before could let a failed one pass, and mkfifo fails if its
        // name is taken.
        fs::remove(got);
        fs::remove(fifo);
        std::string codes;
        // The command is quoted once more as a whole, so the outer shell hands it to bash
        // untouched.
        ASSERT_TRUE(run_command("bash -c " + shell_quote(c.command) + " 2>/dev/null", &codes));
        EXPECT_EQ(codes, "0 0\n") << read_text(root.file("err"));
        // The reported number counts the samples without the header: a reference of 44 + n bytes
        // must be reported as n.
        const std::string audio = "(" + std::to_string(reference.size() - 44) + " bytes, 44100 Hz stereo)\n";
        EXPECT_NE(read_text(root.file("err")).find(audio), std::string::npos) << read_text(root.file("err"));
        const std::vector<uint8_t> bytes = read_bytes(got);
        // Fatal, because std::equal below takes its length from the first range alone and would
        // read past a shorter reference.
        ASSERT_EQ(bytes.size(), reference.size());
        // The same samples as the file; sox writes its own header, the
        // stream keeps the streaming sizes.
        EXPECT_TRUE(std::equal(bytes.begin() + 44, bytes.end(), reference.begin() + 44));
        // This case runs with d as its working folder, where a file would turn up if the dash were
        // taken for a name.
        if (std::string(c.what) == "- piped to sox") {
            EXPECT_FALSE(fs::exists(d + "/-")) << "no file named -";
            EXPECT_NE(read_text(root.file("err")).find("ROM: " + set + "\n"), std::string::npos)
                << "the ROM line stays out of the stream";
        }
        if (std::string(c.what) == "a pipe read as it is") {
            // sox's own sizes of a stream of unknown length, which its
            // reader takes without a warning of a cut file.
            std::vector<uint8_t> header(reference.begin(), reference.begin() + 44);
            // Read as little-endian numbers, these are 0x7FFFF024 and 0x7FFFF000. They differ by
            // 0x24, or 36, the header bytes that follow the RIFF size at offset 4 (44 - 8). The
            // data size stands at offset 40.
            const uint8_t riff[4] = {0x24, 0xF0, 0xFF, 0x7F};
            const uint8_t data[4] = {0x00, 0xF0, 0xFF, 0x7F};
            std::copy(riff, riff + 4, header.begin() + 4);
            std::copy(data, data + 4, header.begin() + 40);
            EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 44), header);
            std::string sox_says;
            // -n stands for no output file, so sox only reads. With both streams captured, an
            // empty text means that it had nothing to warn of.
            ASSERT_TRUE(run_command("sox -t wav " + shell_quote(got) + " -n 2>&1", &sox_says));
            EXPECT_EQ(sox_says, "");
        }
    }
}

// Each round checks the notice while the run waits, then acts as the missing reader and takes
// everything up to the end of the stream.
TEST_F(HeadlessOutputFaults, ANamedPipeWithoutAReaderIsSaidOnceAndWaitedFor) {
    const std::string fifo = d + "/fifo";
    struct Case {
        std::string option;
        std::string starts;  // what the reader gets first
    };
    const Case cases[] = {{"--hashes", "1 "}, {"--wav", "RIFF"}, {"--png", "\x89PNG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        std::vector<std::string> args{"--frames", "5"};
        for (const std::string& a : output_args(c.option, fifo)) args.push_back(a);
        const pid_t pid = start(args);
        const std::string waits = "vantrel_headless: " + c.option + " " + fifo +
                                  " is a named pipe that nothing reads yet: the run waits until a program opens it "
                                  "for reading\n";
        EXPECT_TRUE(wait_for_text(err_file(), waits));
        // The pause gives a repeated notice or an early start time to show before the exact
        // comparison.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(read_text(err_file()), waits) << "said once, and the run has not started";
        // This open is what lets the run begin; it blocks in turn until the program has the pipe
        // open for writing.
        const int fd = open(fifo.c_str(), O_RDONLY);
        std::string got;
        char chunk[4096];
        // Reading goes on until read returns 0, when the program has closed its end. The pipe must
        // be drained before finish, or a program stuck in a write to a full pipe would never end.
        ssize_t n;
        while (fd >= 0 && (n = read(fd, chunk, sizeof chunk)) > 0) got.append(chunk, static_cast<size_t>(n));
        if (fd >= 0) close(fd);
        const Outcome o = finish(pid);
        EXPECT_EQ(o.code, 0) << o.err;
        EXPECT_EQ(o.out, "ROM: " + set + "\n");
        EXPECT_EQ(got.substr(0, c.starts.size()), c.starts);
        if (c.option == "--hashes") {
            EXPECT_EQ(lines_of(got).size(), 5u);
        }
        // mkfifo in the next round needs the name to be free.
        fs::remove(fifo);
    }
}

TEST_F(HeadlessOutputFaults, AStopSignalEndsTheWaitForAReader) {
    const std::string fifo = d + "/fifo";
    const std::string hashes = d + "/hashes.txt";
    // One pipe serves both signals and the last check, since nothing here removes it between runs.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const int signal_number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal_number);
        // The hashes file is opened after the recording: the run stops
        // before it is made.
        const pid_t pid = start({"--frames", "5", "--wav", fifo, "--hashes", hashes});
        ASSERT_TRUE(wait_for_text(err_file(), "named pipe"));
        kill(pid, signal_number);
        const Outcome o = finish(pid);
        // 128 plus the signal number is the shell's convention: 143 for SIGTERM and 130 for
        // SIGINT.
        EXPECT_EQ(o.code, 128 + signal_number);
        EXPECT_EQ(o.err, "vantrel_headless: --wav " + fifo +
                             " is a named pipe that nothing reads yet: the run waits until a program opens it for "
                             "reading\nvantrel_headless: stopped by " +
                             (signal_number == SIGTERM ? "SIGTERM" : "SIGINT") + " while waiting for a reader of " +
                             fifo + "\n");
        EXPECT_EQ(o.out, "");
        EXPECT_FALSE(fs::exists(hashes));
    }
    // A regular file opened before the wait is not left behind empty.
    const pid_t pid = start({"--frames", "5", "--hashes", fifo, "--wav", d + "/sound.wav"});
    ASSERT_TRUE(wait_for_text(err_file(), "named pipe"));
    // Seen while the run still waits, this shows that the file's later absence is a removal and
    // not a file that was never made.
    EXPECT_TRUE(fs::exists(d + "/sound.wav"));
    kill(pid, SIGTERM);
    EXPECT_EQ(finish(pid).code, 128 + SIGTERM);
    EXPECT_FALSE(fs::exists(d + "/sound.wav"));
}

// Stops a run that is blocked in a write, then checks that the reader still gets everything: as
// many lines as the program says it ran frames, each unbroken.
TEST_F(HeadlessOutputFaults, AStopSignalWhileAPipeIsFullLosesNoLine) {
    const std::string fifo = d + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Ten million frames keep the run from ending by itself before the signals come.
    const pid_t pid = start({"--frames", "10000000", "--hashes", fifo});
    ASSERT_TRUE(wait_for_text(err_file(), "named pipe"));
    const int fd = open(fifo.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The reader reads nothing until the pipe is full and the run waits in
    // its write; the signals come then. A write that had moved some bytes
    // when one came goes on with the rest, so the next finds it waiting
    // with none.
    int queued = 0;
    // FIONREAD gives the bytes waiting in the pipe. A Linux pipe holds 65536 by default, so 60000
    // is nearly full; at about 72 bytes a line that takes some 830 frames. The loop gives up after
    // 2000 rounds of 5 ms, or ten seconds.
    for (int i = 0; i < 2000 && queued < 60000; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // A failed call counts as nothing queued, so the check after the loop reports it.
        if (ioctl(fd, FIONREAD, &queued) != 0) queued = 0;
    }
    EXPECT_GE(queued, 60000);
    for (int i = 0; i < 3; ++i) {
        // The first pause also lets the run fill what is left of the pipe, so that the signal
        // finds it blocked.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        kill(pid, SIGTERM);
    }
    std::string got;
    char chunk[65536];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0) got.append(chunk, static_cast<size_t>(n));
    close(fd);
    const Outcome o = finish(pid);
    EXPECT_EQ(o.code, 128 + SIGTERM);
    std::smatch stopped;
    const std::regex after("vantrel_headless: stopped by SIGTERM after ([0-9]+) frames\n");
    // Fatal without a match, because the frame count in stopped[1] is needed below.
    ASSERT_TRUE(std::regex_search(o.err, stopped, after)) << o.err;
    // A write cut short by a signal must be carried on, not reported as a failed output.
    EXPECT_EQ(o.err.find("cannot write"), std::string::npos) << o.err;
    // Every frame end's line, whole and in order.
    const std::vector<std::string> lines = lines_of(got);
    EXPECT_EQ(std::to_string(lines.size()), stopped[1].str());
    // A whole line is the frame number and four groups of 16 hex digits, each after a space.
    const std::regex whole("[0-9]+( [0-9a-f]{16}){4}");
    for (size_t i = 0; i < lines.size(); ++i) {
        // The line at index i must carry the number i + 1. Only the first wrong line is reported,
        // since one lost line would put all the later ones out of step.
        if (lines[i].rfind(std::to_string(i + 1) + " ", 0) == 0 && std::regex_match(lines[i], whole)) continue;
        ADD_FAILURE() << "line " << i + 1 << " is " << lines[i];
        break;
    }
}

// head leaves after 100 bytes, and a write to a pipe without a reader fails with EPIPE. By default
// SIGPIPE would end the process there, so the summary also shows that the signal did not. The lost
// output still turns the exit code into 4.
TEST_F(HeadlessOutputFaults, APipeWhoseReaderLeavesFailsTheOutputAndTheRunReportsIt) {
    std::string codes;
    const std::string err = root.file("err");
    ASSERT_TRUE(
        run_command("bash -c " + shell_quote(shell_quote(VANTREL_HEADLESS_PROGRAM) + " --rom " + shell_quote(set) +
                                             " --frames 400 --hashes >(head -c 100 >/dev/null) >/dev/null 2>" +
                                             shell_quote(err) + "; echo $?"),
                    &codes));
    EXPECT_EQ(codes, "4\n") << read_text(err);
    const std::string text = read_text(err);
    // bash passes the substitution as /dev/fd/ and a number that can vary, hence the pattern.
    EXPECT_TRUE(std::regex_search(text, std::regex("\nvantrel_headless: cannot write /dev/fd/[0-9]+: Broken pipe\n")))
        << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("\nframes=400 "))) << "the run went on to its summary";
}

// Compares the stream with a regular file, then appends to a file that already holds data, and at
// last names standard output for two outputs at once, written as - or as /dev/stdout.
TEST_F(HeadlessOutputFaults, StandardOutputIsOneOutputByEitherName) {
    const std::string program = shell_quote(VANTREL_HEADLESS_PROGRAM) + " --rom " + shell_quote(set) + " --frames 20";
    const std::string hashes = root.file("hashes.txt");
    ASSERT_EQ(run({"--frames", "20", "--hashes", hashes}).code, 0);
    // The lines through a pipe are those of the file, and the "ROM:" line
    // goes to standard error.
    std::string piped;
    ASSERT_TRUE(run_command(
        "cd " + shell_quote(d) + " && " + program + " --hashes - 2>" + shell_quote(root.file("err")), &piped));
    EXPECT_EQ(piped, read_text(hashes));
    EXPECT_NE(read_text(root.file("err")).find("ROM: " + set + "\n"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(d)) << "no file named -";
    // A file the shell opens for appending is not sought in: the recording
    // keeps its streaming header after what the file held.
    const std::string appended = root.file("appended.wav");
    // The one byte already in the file moves everything in the recording one place on: the RIFF
    // size stands at 5 instead of 4, the samples at 45 instead of 44.
    ASSERT_TRUE(synthetic::write_file(appended, std::vector<uint8_t>{'x'}));
    ASSERT_TRUE(run_command(
        "cd " + shell_quote(d) + " && " + program + " --wav - >>" + shell_quote(appended) + " 2>/dev/null", &piped));
    const std::vector<uint8_t> bytes = read_bytes(appended);
    const std::vector<uint8_t> reference = reference_wav();
    ASSERT_EQ(bytes.size(), reference.size() + 1);
    EXPECT_EQ(bytes[0], 'x');
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 5, bytes.begin() + 9),
              (std::vector<uint8_t>{0x24, 0xF0, 0xFF, 0x7F}));
    EXPECT_TRUE(std::equal(bytes.begin() + 45, bytes.end(), reference.begin() + 44));
    // Two outputs on standard output are two outputs naming one file.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--hashes", "-", "--wav", "-"},
                                                 std::vector<std::string>{"--hashes", "/dev/stdout", "--wav", "-"}}) {
        SCOPED_TRACE(args[1] + " and " + args[3]);
        std::vector<std::string> all{"--frames", "5"};
        all.insert(all.end(), args.begin(), args.end());
        const Outcome o = run(all);
        // Code 2, as for a wrong command line, and not the 4 of an output that failed.
        EXPECT_EQ(o.code, 2);
        EXPECT_EQ(o.err,
                  "vantrel_headless: --hashes and --wav name the same file (standard output); give each its own\n");
        EXPECT_EQ(o.out, "");
    }
}

// Keeps a lock held by leaving a first run going, then names the lock file as an output of further
// runs under several names. The last case names a lock that nobody holds yet, recognised by the
// settings name on the same command line.
TEST_F(HeadlessOutputFaults, ALockFileOfSettingsInUseIsNoOutput) {
    const std::string settings = d + "/run.eep";
    ASSERT_TRUE(synthetic::write_file(settings, settings_bytes()));
    // The first run needs output files of its own, as run uses the fixture's scratch.
    synthetic::TempDir first_scratch;
    const pid_t first =
        start_program({"--rom", set, "--frames", "100000000", "--eeprom", settings}, "/", first_scratch.path());
    // The hard link below needs the lock file to exist, so the test waits for a line that the
    // first run prints after taking the lock.
    ASSERT_TRUE(wait_for_text(first_scratch.path() + "/stdout", "ROM: "));
    const std::string lock = settings + ".lock";
    // The target is relative and is resolved from the link's own folder, d.
    ASSERT_EQ(symlink("run.eep.lock", (d + "/link").c_str()), 0);
    // A hard link does not resolve to another path, so only the identity of the file can give it
    // away.
    ASSERT_EQ(link(lock.c_str(), root.file("hard").c_str()), 0);
    const std::string held = ": the run would write over it; give OPTION a file of its own\n";
    struct Case {
        std::vector<std::string> args;
        std::string cwd;
        std::string line;  // OPTION stands for the output's option
    };
    const std::string another =
        " is a lock file another program holds (as a vantrel that is running holds the lock "
        "of its settings)" +
        held;
    const std::vector<Case> cases = {
        {{"--hashes", lock}, "/", "--hashes " + lock + another},
        {{"--wav", "link"}, d, "--wav link" + another},
        {{"--png", root.file("hard"), "3"}, "/", "--png " + root.file("hard") + another},
        {{"--eeprom", "./run.eep.lock"}, d, "--eeprom ./run.eep.lock" + another},
        // This run's own lock, which it has not taken yet.
        {{"--eeprom", "own.eep", "--hashes", "./own.eep.lock"},
         d,
         "--hashes ./own.eep.lock is the lock file of the settings file --eeprom own.eep: the run would write over "
         "its lock; give OPTION a file of its own\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        std::vector<std::string> args{"--frames", "5"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome o = run(args, c.cwd);
        EXPECT_EQ(o.code, 2);
        std::string line = c.line;
        // The option is the text up to the first space, such as --hashes. It replaces the word
        // OPTION, whose length is the 6 below.
        const std::string option = line.substr(0, line.find(' '));
        line.replace(line.find("OPTION"), 6, option);
        EXPECT_EQ(o.err, "vantrel_headless: " + line);
        EXPECT_EQ(o.out, "");
        // Any byte in the lock file would mean that an output had been written there.
        EXPECT_EQ(fs::file_size(lock), 0u);
        EXPECT_FALSE(fs::exists(d + "/own.eep")) << "refused before the settings were touched";
    }
    // Left alone, the first run would go on for 100000000 frames. Its code then shows that the
    // signal ended it, so it was still running through all the cases.
    kill(first, SIGTERM);
    EXPECT_EQ(finish_program(first, first_scratch.path()).code, 128 + SIGTERM);
}

// Names the settings file of a running program by its full path, through a link to the file,
// relative to d, and through a link to its folder. No spelling may get past the held lock.
TEST_F(HeadlessOutputFaults, AnOutputOverTheSettingsFileOfARunningRunIsRefused) {
    const std::string settings = d + "/settings.bin";
    ASSERT_TRUE(synthetic::write_file(settings, settings_bytes()));
    ASSERT_EQ(symlink("settings.bin", (d + "/link").c_str()), 0);
    ASSERT_EQ(symlink(d.c_str(), root.file("d-link").c_str()), 0);
    synthetic::TempDir first_scratch;
    const pid_t first =
        start_program({"--rom", set, "--frames", "100000000", "--eeprom", settings}, "/", first_scratch.path());
    // Its "ROM:" line comes after the settings file and its lock are taken.
    ASSERT_TRUE(wait_for_text(first_scratch.path() + "/stdout", "ROM: "));
    // Taken once the first run is going, so the comparison in each case shows whether the refused
    // run changed anything.
    const std::vector<uint8_t> before = read_bytes(settings);
    struct Case {
        std::string option;
        std::string path;
        std::string cwd;
    };
    const std::vector<Case> cases = {
        {"--hashes", settings, "/"},
        {"--wav", d + "/link", "/"},
        {"--png", "settings.bin", d},
        {"--hashes", root.file("d-link") + "/settings.bin", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option + " " + c.path);
        std::vector<std::string> args{"--frames", "5"};
        for (const std::string& a : output_args(c.option, c.path)) args.push_back(a);
        const Outcome o = run(args, c.cwd);
        EXPECT_EQ(o.code, 2);
        // The output's path is repeated as it was given, but the lock is named by the resolved
        // path. Through d-link, too, the message names the lock in d.
        EXPECT_EQ(o.err, "vantrel_headless: " + c.option + " " + c.path +
                             " is the settings file of a vantrel that is running (its lock " +
                             fs::canonical(settings).string() +
                             ".lock is held): the run would write over its settings; give " + c.option +
                             " a file of its own\n");
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(read_bytes(settings), before);
    }
    kill(first, SIGTERM);
    EXPECT_EQ(finish_program(first, first_scratch.path()).code, 128 + SIGTERM);
    // Once that run has ended, the file is the user's to name.
    const Outcome o = run({"--frames", "3", "--hashes", settings});
    // The same path is accepted now, so it was the held lock and not the file's content that stood
    // in the way. The settings give way to three hash lines, one for each frame end.
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(lines_of(read_text(settings)).size(), 3u);
}

}  // namespace
