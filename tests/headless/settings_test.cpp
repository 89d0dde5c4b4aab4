// The settings file of a run (--eeprom), and how a run ends: a stand-in
// reset routine waits for vertical blanks and, at chosen frame ends, writes
// the EEPROM through the device the way the game's settings screen does, or
// sends the process a signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/routine.h"
#include "headless/options.h"
#include "headless/run.h"
#include "runtime/dispatch.h"
#include "runtime/eeprom.h"
#include "runtime/m68k.h"
#include "runtime/machine.h"
#include "synthetic/romset.h"
#include "tests/headless/headless_support.h"
#include "tests/support/child_process.h"

namespace {

using headless_test::Capture;
using headless_test::read_bytes;
namespace fs = std::filesystem;

constexpr uint32_t kStack = 0x10F000;
constexpr uint32_t kResetPc = 0x000400;
constexpr uint32_t kHandler = 0x000500;

// A zeroed Script does nothing, so a test sets just the frames it needs. The frame fields are
// compared for equality with the frame counter, so each action happens at one frame end and not
// from that frame on.
struct Script {
    uint64_t write_at;  // frame end at which word 3 becomes write_value (0: never)
    uint16_t write_value;
    uint64_t look_at;  // frame end at which the settings file is read back (0: never)
    std::vector<uint8_t> seen_then;
    const char* file;
    uint64_t signal_at;  // frame end at which SIGTERM arrives (0: never)
    uint64_t notify_at;  // frame end at which one byte is written to notify_fd (0: never)
    int notify_fd;
    uint64_t wait_at;  // frame end at which one byte is awaited from wait_fd (0: never)
    int wait_fd;
    uint64_t edit_at;  // frame end at which edit runs on the settings file (0: never)
    void (*edit)(const char* file);
};
Script g;

// One bit into the device: data, then a rising and a falling clock.
void clock_bit(int bit) {
    // Chip select stays high through the three writes, so the device sees one continuous command.
    // A 1 bit goes out as 0x0A, 0x0E, 0x0A and a 0 bit as 0x02, 0x06, 0x02; data is already stable
    // when the clock rises.
    const uint8_t cs = 0x02, clk = 0x04, din = bit ? 0x08 : 0;
    eeprom_write_control(current_machine, cs | din);
    eeprom_write_control(current_machine, cs | clk | din);
    eeprom_write_control(current_machine, cs | din);
}

// Sends one serial command: a start bit, two opcode bits, six address bits and then the data,
// highest bit first. Writing word 3 is 1, 01, 000011 and 16 data bits, 25 clocks in all; a command
// without data takes 9.
void command(int opcode, int address, int data_bits = 0, uint16_t data = 0) {
    // Selects the chip with the clock low, so the start bit's clock edge is the first one the
    // device sees in this command.
    eeprom_write_control(current_machine, 0x02);
    clock_bit(1);
    for (int i = 1; i >= 0; --i) clock_bit((opcode >> i) & 1);
    for (int i = 5; i >= 0; --i) clock_bit((address >> i) & 1);
    for (int i = data_bits - 1; i >= 0; --i) clock_bit((data >> i) & 1);
    eeprom_write_control(current_machine, 0);  // chip select drops: idle again
}

// Plays the game: every pass makes one vertical blank, lets its interrupt be taken and then does
// what the script has for that frame. The largest frame limit used here is 1000, so the million
// passes are a bound for a run that nothing stops, not the expected way out.
void reset_routine() {
    // Supervisor mode with interrupt mask 0. With a higher mask the level-1 vertical blank
    // interrupt would be held back.
    m68k_set_sr(0x2000);
    for (int i = 0; i < 1000000; ++i) {
        machine_raise_vblank();
        m68k_check_interrupts(kResetPc + 4);
        // Read after the interrupt check, so the number is that of the frame just ended. Actions
        // set for the same frame run in the order below: the EEPROM write comes first, the wait
        // last.
        const uint64_t n = current_machine->frame_counter;
        if (n == g.write_at) {
            // Under opcode 0 the top two address bits pick the operation: 0x30 is 110000, whose 11
            // enables writing, and the 00 of address 0x00 disables it again. This kind of serial
            // EEPROM ignores a write while writing is disabled, so the three commands must keep
            // this order.
            command(0, 0x30);                  // EWEN
            command(1, 3, 16, g.write_value);  // WRITE word 3
            command(0, 0x00);                  // EWDS
        }
        if (n == g.look_at) g.seen_then = read_bytes(g.file);
        // raise returns after the signal's handler has run in this thread, so the run already
        // knows of the signal when the next frame begins.
        if (n == g.signal_at) raise(SIGTERM);
        if (n == g.edit_at) g.edit(g.file);
        // The frame test comes first, so notify_fd, which is 0 in a script that does not use it,
        // is not touched unless its frame has come.
        if (n == g.notify_at && write(g.notify_fd, "n", 1) != 1) ADD_FAILURE() << "cannot notify";
        char byte = 0;
        // Blocks the whole run at this frame until the other process sends its byte. If the other
        // end is closed instead, read returns 0 and the test fails rather than hanging.
        if (n == g.wait_at && read(g.wait_fd, &byte, 1) != 1) ADD_FAILURE() << "nothing to wait for";
    }
    m68k_regs.pc = 0;
}

// Serves the level-1 interrupt that the ROM's autovector sends here. The closing RTE brings back
// the status register saved on entry, and with it mask 0, so the next frame's interrupt can be
// taken too.
void irq_handler() {
    m68k_read16(0x800004);
    m68k_write16(0x100F04, 0xFF00);
    RTE(kHandler);
}

// What a test can judge of a run besides files: the exit code and all the error text. A code of -1
// comes from run_in_child when the child gave no usable answer; no test expects it.
struct RunResult {
    int code;
    std::string err;
};

// Holds a temporary folder, two recognisable sets of settings and the machine of the latest run.
// The machine is kept after run returns so that a test can still look at its EEPROM.
class HeadlessSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // g outlives each test, so a frame left over from the one before would otherwise act in
        // this one.
        g = Script{};
        dispatch_clear_stand_ins();
        ASSERT_TRUE(dispatch_set_stand_in(kResetPc, reset_routine));
        ASSERT_TRUE(dispatch_set_stand_in(kHandler, irq_handler));
        // Defaults count up from 0x40 and user settings are 0xC0 ^ i. Bytes 0 to 63 differ by 0x80
        // between the two (byte 0 is 0x40 against 0xC0), which shows which set a run started from;
        // bytes 64 to 127 are equal in both.
        for (size_t i = 0; i < defaults.size(); ++i) defaults[i] = static_cast<uint8_t>(0x40 + i);
        for (size_t i = 0; i < user.size(); ++i) user[i] = static_cast<uint8_t>(0xC0 ^ i);
        path = dir.file("vantrel-eeprom.bin");
        // Points into path's own buffer, so path must not be changed while a script uses it.
        g.file = path.c_str();
    }
    void TearDown() override {
        machine_destroy(m);
        m = nullptr;
        dispatch_clear_stand_ins();
    }

    // Does one whole run in this process on a fresh machine, replacing that of the run before.
    // Settings from an earlier run can therefore reach this one just through the file, not through
    // memory.
    RunResult run(HeadlessOptions o) {
        machine_destroy(m);
        m = machine_create();
        m->rom = static_cast<uint8_t*>(std::calloc(kRomSize, 1));
        // The first two big-endian longs of the ROM are what the processor loads at reset: stack
        // pointer 0x0010F000, then program counter 0x00000400, where reset_routine is registered.
        const uint8_t vectors[8] = {0x00, 0x10, 0xF0, 0x00, 0x00, 0x00, 0x04, 0x00};
        std::memcpy(m->rom, vectors, sizeof vectors);
        // Vector 25 lies at bytes 100 to 103. Setting byte 102 to 0x05 in a zeroed ROM makes the
        // long 0x00000500.
        m->rom[25 * 4 + 2] = 0x05;  // level-1 autovector: kHandler
        // These play the part of the ROM set's default settings: they are in the EEPROM before the
        // run opens the settings file, and they remain there when the file gives none.
        std::memcpy(m->eeprom_data, defaults.data(), kEepromBytes);
        // The registers and the call stack are globals, not part of Machine, so a new machine
        // alone would not clear what the last run left in them.
        std::memset(&m68k_regs, 0, sizeof m68k_regs);
        m68k_call_stack.shadow_depth = 0;
        o.rom_path = "stand-ins";
        Capture out, err;
        RunResult r{};
        r.code = headless_run(m, o, out.file(), err.file());
        r.err = err.text();
        return r;
    }
    // The run in a child process of its own, without root's right to write
    // anywhere when unprivileged is set; its script is g as it stands.
    // after_start runs in this process once the child has started.
    template <typename AfterStart>
    RunResult run_in_child(const HeadlessOptions& o, bool unprivileged, AfterStart after_start) {
        // The child can hand back just one text, so it sends the exit code on the first line and
        // the error text after it. The split is at the first newline, so \"4\" followed by several
        // lines of errors comes back whole.
        const child_process::Result child = child_process::run(
            [&] {
                const RunResult r = run(o);
                return std::to_string(r.code) + "\n" + r.err;
            },
            unprivileged, after_start);
        const size_t nl = child.text.find('\n');
        // Without a newline there is no code to parse, and stoi must not be given such text.
        if (!child.ran || nl == std::string::npos) return {-1, "child failed"};
        return {std::stoi(child.text.substr(0, nl)), child.text.substr(nl + 1)};
    }
    // The options keep a pointer to path's characters, not a copy, so they are good for as long as
    // the fixture and an unchanged path.
    HeadlessOptions with_eeprom(uint64_t frames) const {
        HeadlessOptions o = headless_default_options();
        o.frame_limit = frames;
        o.eeprom_path = path.c_str();
        return o;
    }
    // user with word 3 set to value.
    std::vector<uint8_t> written(const std::vector<uint8_t>& base, uint16_t value) const {
        std::vector<uint8_t> out = base;
        // Words are stored high byte first and word 3 takes bytes 6 and 7, so 0x1234 becomes 0x12,
        // 0x34.
        out[6] = static_cast<uint8_t>(value >> 8);
        out[7] = static_cast<uint8_t>(value);
        return out;
    }

    synthetic::TempDir dir;
    std::string path;
    // 128 bytes are 64 words of 16 bits, the number that the six address bits of a command can
    // reach.
    std::vector<uint8_t> defaults = std::vector<uint8_t>(128);
    std::vector<uint8_t> user = std::vector<uint8_t>(128);
    Machine* m = nullptr;
};

// The game writes at frame 5 and the file is read back at frame 8 of 20, so seen_then can hold the
// new word just when the save happened during the run. The read after the run alone could not tell
// that from a save at the end.
TEST_F(HeadlessSettings, SettingsAreSavedOnceTheGameHasWrittenThemNotOnlyAtTheEnd) {
    ASSERT_TRUE(synthetic::write_file(path, user));
    // A mode unlike the usual 0644, so that a save which puts a new file in place without copying
    // the mode is noticed.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    g.write_at = 5;
    g.write_value = 0x1234;
    g.look_at = 8;
    RunResult r = run(with_eeprom(20));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(g.seen_then, written(user, 0x1234)) << "saved while the run went on";
    EXPECT_EQ(read_bytes(path), written(user, 0x1234));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, fs::perms(0640)) << "the file's permissions are kept";
    // Besides the settings file just its lock may stay in the folder; a temporary file from the
    // save would fail here.
    for (const auto& e : fs::directory_iterator(dir.path())) {
        const std::string name = e.path().filename();
        EXPECT_TRUE(name == "vantrel-eeprom.bin" || name == "vantrel-eeprom.bin.lock") << name << " left behind";
    }
}

TEST_F(HeadlessSettings, AnUnchangedFileIsNeverRewritten) {
    // A read-only file, and one only the owner may touch: neither is replaced
    // when nothing changed, so both keep their inode and their permissions.
    for (const fs::perms mode : {fs::perms(0444), fs::perms(0600)}) {
        // Removed first, because the file of the first round is read-only and writing to it in
        // place would fail for an ordinary user.
        fs::remove(path);
        ASSERT_TRUE(synthetic::write_file(path, user));
        fs::permissions(path, mode);
        struct stat before {};
        ASSERT_EQ(stat(path.c_str(), &before), 0);
        RunResult r = run(with_eeprom(6));
        EXPECT_EQ(r.code, 0) << r.err;
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        // A save by way of a new file renamed into place would give the path another inode, even
        // with the same bytes in it.
        EXPECT_EQ(st.st_ino, before.st_ino);
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, mode);
        EXPECT_EQ(read_bytes(path), user);
        // run keeps its machine, so the EEPROM can be compared after the run has ended.
        EXPECT_EQ(std::memcmp(m->eeprom_data, user.data(), 128), 0) << "the file's settings were used";
    }
}

TEST_F(HeadlessSettings, WhatIsNotASettingsFileIsLeftAloneAndALostSaveFailsTheRun) {
    // One thing found at the path, whether the game writes, and what must come of it. Exit code 4
    // goes with a write that could not be saved; the same obstacle with no write ends in 0. A null
    // make means that the path lies in a folder that is not there.
    struct Case {
        const char* what;
        void (*make)(const std::string& path, const std::vector<uint8_t>& user);
        bool game_writes;
        int code;
        std::string at_start;  // "%s" stands for the path; "" for no line
        std::string at_save;
        fs::file_type left;  // what stands at the path afterwards
        size_t left_size;    // of a regular file
    };
    const auto read_only_file = [](const std::string& p, const std::vector<uint8_t>& u) {
        synthetic::write_file(p, u);
        chmod(p.c_str(), 0444);
    };
    const Case cases[] = {
        {"a named pipe", [](const std::string& p, const auto&) { mkfifo(p.c_str(), 0644); }, false, 0,
         "vantrel_headless: the settings file %s is a named pipe: settings will not be read from it or saved to it", "",
         fs::file_type::fifo, 0},
        {"a named pipe, and the game writes", [](const std::string& p, const auto&) { mkfifo(p.c_str(), 0644); }, true,
         4, "vantrel_headless: the settings file %s is a named pipe: settings will not be read from it or saved to it",
         "vantrel_headless: settings not saved to %s: it is a named pipe", fs::file_type::fifo, 0},
        {"a folder, and the game writes", [](const std::string& p, const auto&) { fs::create_directory(p); }, true, 4,
         "vantrel_headless: the settings file %s is a folder: settings will not be read from it or saved to it",
         "vantrel_headless: settings not saved to %s: it is a folder", fs::file_type::directory, 0},
        {"a read-only file", read_only_file, false, 0,
         "vantrel_headless: settings cannot be saved to %s (the file is read-only): settings changed in this run "
         "will be lost unless that changes",
         "", fs::file_type::regular, 128},
        {"a read-only file, and the game writes", read_only_file, true, 4,
         "vantrel_headless: settings cannot be saved to %s (the file is read-only): settings changed in this run "
         "will be lost unless that changes",
         "vantrel_headless: cannot save settings to %s: the file is read-only", fs::file_type::regular, 128},
        {"a folder that does not exist, and the game writes", nullptr, true, 4, "",
         "vantrel_headless: cannot save settings to %s: No such file or directory", fs::file_type::not_found, 0},
        {"a loop of links, and the game writes",
         [](const std::string& p, const auto&) {
             // The two links point at each other, so following either of them fails with the
             // system's error for too many links.
             fs::create_symlink(p + ".b", p);
             fs::create_symlink(p, p + ".b");
         },
         true, 4,
         "vantrel_headless: cannot use the settings file %s: Too many levels of symbolic links; settings will not be "
         "saved",
         "vantrel_headless: settings not saved to %s: Too many levels of symbolic links", fs::file_type::symlink, 0},
        {"a link to /proc/version, and the game writes",
         [](const std::string& p, const auto&) { fs::create_symlink("/proc/version", p); }, true, 4,
         "vantrel_headless: the settings file %s is a link to /proc/version, which is not a regular file but one the "
         "system makes up as it is read: settings will not be read from it or saved to it",
         "vantrel_headless: settings not saved to %s: it is not a regular file", fs::file_type::symlink, 0},
        {"a link to /proc/self/cmdline",
         [](const std::string& p, const auto&) { fs::create_symlink("/proc/self/cmdline", p); }, false, 0,
         "vantrel_headless: the settings file %s is a link to /proc/self/cmdline, which is not a regular file but "
         "one the system makes up as it is read: settings will not be read from it or saved to it",
         "", fs::file_type::symlink, 0},
        {"a file of 3,000 bytes",
         [](const std::string& p, const auto&) { synthetic::write_file(p, std::vector<uint8_t>(3000, 0x11)); }, false,
         0,
         "vantrel_headless: the settings file %s has 3,000 bytes, expected 128: its first 128 bytes are used, and the "
         "file is kept as it is until the game saves new settings",
         "", fs::file_type::regular, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases leave pipes, folders and links at the path, so the folder is emptied and made
        // anew each time.
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        std::string at = path;
        if (c.make) c.make(path, user);
        else at = dir.file("gone/vantrel-eeprom.bin");
        // Frame 0 stands for no write at all, which leaves just the message at the start to be
        // expected.
        g.write_at = c.game_writes ? 3 : 0;
        g.write_value = 0xBEEF;
        HeadlessOptions o = with_eeprom(8);
        o.eeprom_path = at.c_str();
        RunResult r = run(o);
        EXPECT_EQ(r.code, c.code) << r.err;
        for (const std::string* expected : {&c.at_start, &c.at_save}) {
            if (expected->empty()) continue;
            std::string line = *expected;
            line.replace(line.find("%s"), 2, at);
            // The first search includes the newline, so the message must end where the expected
            // text ends. The second starts one character further on and must find nothing.
            const size_t first = r.err.find(line + "\n");
            EXPECT_NE(first, std::string::npos) << r.err;
            EXPECT_EQ(r.err.find(line, first + 1), std::string::npos) << "said once: " << r.err;
        }
        // A pipe or a /proc entry reports size 0; it must be named for what it is, not described
        // as a settings file of the wrong size.
        EXPECT_EQ(r.err.find("has 0 bytes"), std::string::npos) << r.err;
        // Looks at the path itself and does not follow a link, so a link replaced by a regular
        // file shows up here.
        EXPECT_EQ(fs::symlink_status(at).type(), c.left);
        if (c.left == fs::file_type::regular) {
            const std::vector<uint8_t> bytes = read_bytes(at);
            EXPECT_EQ(bytes.size(), c.left_size);
            // A file of the right size must also keep its bytes. For the 3,000-byte file the size
            // is what shows that it was not cut down to 128.
            if (c.left_size == 128) {
                EXPECT_EQ(bytes, user);
            }
        }
    }
}

// Three bytes are too few to fill the EEPROM, so none of them are used and the run starts from the
// defaults. The save then writes all 128 bytes: the defaults with word 3 changed, not the three
// old bytes with something added.
TEST_F(HeadlessSettings, AFileOfTheWrongSizeIsReplacedOnceTheGameWritesNewSettings) {
    ASSERT_TRUE(synthetic::write_file(path, std::vector<uint8_t>(3, 0x11)));
    g.write_at = 3;
    g.write_value = 0x0102;
    RunResult r = run(with_eeprom(8));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(
        r.err.find("the settings file " + path + " has 3 bytes, expected 128: the ROM set's default settings are used"),
        std::string::npos)
        << r.err;
    EXPECT_EQ(read_bytes(path), written(defaults, 0x0102));
}

TEST_F(HeadlessSettings, NothingAlreadyAtTheTemporarysNameIsFollowed) {
    // A link planted where a temporary beside the file could be made, and
    // a stale temporary: neither is written through or reused.
    const std::string victim = dir.file("victim");
    ASSERT_TRUE(synthetic::write_file(victim, {'v'}));
    fs::create_symlink(victim, path + ".tmp");
    ASSERT_TRUE(synthetic::write_file(path, user));
    g.write_at = 3;
    g.write_value = 0x7777;
    RunResult r = run(with_eeprom(8));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(read_bytes(path), written(user, 0x7777));
    // Had the save opened the planted name and followed the link, the single 'v' would have been
    // overwritten.
    EXPECT_EQ(read_bytes(victim), std::vector<uint8_t>{'v'});
    EXPECT_TRUE(fs::is_symlink(path + ".tmp"));
}

// Opens the file directly for a second machine, then does a full run against it. Both are in this
// one process, so the lock must also shut out a second open by the same process; a per-process
// record lock as made by fcntl would let it through.
TEST_F(HeadlessSettings, ASecondRunOnTheSameFileDoesNotSaveOverTheFirst) {
    ASSERT_TRUE(synthetic::write_file(path, user));
    // The first program, still running: it holds the settings file.
    EepromFile first;
    Machine* other = machine_create();
    eeprom_file_open(&first, other, path.c_str(), "vantrel", stderr);
    g.write_at = 3;
    g.write_value = 0x4444;
    RunResult r = run(with_eeprom(8));
    EXPECT_EQ(r.code, 4);
    EXPECT_NE(r.err.find("vantrel_headless: another vantrel is running with the settings file " + path +
                         ": settings changed in this run will not be saved\n"),
              std::string::npos)
        << r.err;
    // Checked before the first holder closes, since its own save changes the file.
    EXPECT_EQ(read_bytes(path), user) << "the second run wrote nothing";
    // The first one saves as usual.
    other->eeprom_data[0] ^= 0xFF;
    EXPECT_TRUE(eeprom_file_close(&first, other));
    EXPECT_EQ(read_bytes(path)[0], user[0] ^ 0xFF);
    machine_destroy(other);
}

// The edit comes at frame 2 and the game's write at frame 4, so the file has already been read
// when it changes and has already changed when the save is due.
TEST_F(HeadlessSettings, AFileChangedOnDiskDuringTheRunIsNotWrittenOver) {
    // Someone edits the file while the run holds it; then the game writes.
    struct Case {
        const char* what;
        void (*edit)(const char* file);
        bool saved;
    };
    const Case cases[] = {
        {"rewritten in place with other settings",
         [](const char* file) { synthetic::write_file(file, std::vector<uint8_t>(128, 0x5A)); }, false},
        {"replaced by another file",
         [](const char* file) {
             // The rename puts a different file at the path in one step, where the case above
             // keeps the file and changes its bytes.
             const std::string other = std::string(file) + ".new";
             synthetic::write_file(other, std::vector<uint8_t>(128, 0x5A));
             std::rename(other.c_str(), file);
         },
         false},
        {"only touched", [](const char* file) { utimensat(AT_FDCWD, file, nullptr, 0); }, true},
    };
    // The touched file has a new time but the same bytes, and there the save must go ahead: a new
    // time alone does not count as a change. In the other two cases the 0x5A bytes must survive
    // and the run must end in 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(synthetic::write_file(path, user));
        g.edit_at = 2;
        g.edit = c.edit;
        g.write_at = 4;
        g.write_value = 0x1357;
        RunResult r = run(with_eeprom(8));
        const std::string refused = "vantrel_headless: settings not saved to " + path +
                                    ": the file changed on disk since this run read it (another program saved "
                                    "settings there); it is left as it is\n";
        EXPECT_EQ(r.code, c.saved ? 0 : 4) << r.err;
        EXPECT_EQ(r.err.find(refused) != std::string::npos, !c.saved) << r.err;
        EXPECT_EQ(read_bytes(path), c.saved ? written(user, 0x1357) : std::vector<uint8_t>(128, 0x5A));
    }
}

// A lock that cannot be had is reported but does not stop the save, unlike a lock held by another
// run, which does.
TEST_F(HeadlessSettings, ALockThatCannotBeTakenIsSaidOnceAndSettingsAreKeptWithoutIt) {
    struct Case {
        const char* what;
        bool read_only_folder;  // else a folder stands at the lock's name
        int code;
        const char* reason;      // why the lock cannot be taken
        std::string save_error;  // "" when the save succeeds
    };
    const Case cases[] = {
        {"a folder at the lock's name", false, 0, "Is a directory", ""},
    };
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = dir.file(c.read_only_folder ? "read-only" : "folder");
        const std::string at = folder + "/vantrel-eeprom.bin";
        fs::create_directories(folder);
        ASSERT_TRUE(synthetic::write_file(at, user));
        ASSERT_EQ(chmod(at.c_str(), 0666), 0);
        if (c.read_only_folder) {
            ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
        } else {
            // Opening a folder for writing fails for root as well, so this blocks the lock whoever
            // runs the test.
            fs::create_directory(at + ".lock");
        }
        g.write_at = 3;
        g.write_value = 0x2468;
        HeadlessOptions o = with_eeprom(8);
        o.eeprom_path = at.c_str();
        const RunResult r = run_in_child(o, c.read_only_folder, [] {});
        chmod(folder.c_str(), 0755);
        EXPECT_EQ(r.code, c.code) << r.err;
        const std::string lock_line = "vantrel_headless: settings in " + at + " are kept without a lock (cannot use " +
                                      at + ".lock: " + c.reason + ")\n";
        const size_t first = r.err.find(lock_line);
        EXPECT_NE(first, std::string::npos) << r.err;
        EXPECT_EQ(r.err.find(lock_line, first + 1), std::string::npos) << "said once: " << r.err;
        if (c.save_error.empty()) {
            // The run goes on without the lock and still saves the game's word, hence exit code 0.
            EXPECT_EQ(read_bytes(at), written(user, 0x2468));
        } else {
            std::string line = "vantrel_headless: " + c.save_error;
            line.replace(line.find("%s"), 2, at);
            const size_t at_save = r.err.find(line + "\n");
            EXPECT_NE(at_save, std::string::npos) << r.err;
            EXPECT_EQ(r.err.find(line, at_save + 1), std::string::npos) << "a failed save is reported once: " << r.err;
            EXPECT_EQ(read_bytes(at), user);
        }
    }
}

TEST_F(HeadlessSettings, AFolderThatCanHoldNoFileIsSaidAtStartAndALostSaveFailsTheRun) {
    // A save makes its temporary file in the settings file's folder: where
    // that cannot be done, nothing is kept, and the start says so.
    enum class Place { missing, read_only_folder, read_only_file_system };
    const struct {
        const char* what;
        Place place;
        bool file_at_start;
        bool lock_at_start;  // a writable lock file left there by an earlier run
        const char* reason;
    } cases[] = {
        {"a folder that does not exist", Place::missing, false, false, "No such file or directory"},
        {"a read-only folder holding the file", Place::read_only_folder, true, false, "Permission denied"},
        {"a read-only folder holding the file and its lock", Place::read_only_folder, true, true, "Permission denied"},
        {"a read-only file system", Place::read_only_file_system, false, false, "Read-only file system"},
        {"a read-only file system holding the file", Place::read_only_file_system, true, false,
         "Read-only file system"},
    };
    // Lets other users pass through the temporary folder, so that the child without root's rights
    // can reach the folders inside it.
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    bool mounted_once = false;
    for (const auto& c : cases) {
        for (const bool game_writes : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (game_writes ? ", the game writes" : ""));
            const std::string folder = dir.file("folder");
            const std::string at = folder + "/vantrel-eeprom.bin";
            if (c.place != Place::missing) fs::create_directories(folder);
            const bool mount = c.place == Place::read_only_file_system;
            // Mounting needs rights that the test may not have; such a case is passed over and the
            // others still count. The leading :: is needed because the local bool hides the
            // function's name.
            if (mount && ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0) continue;
            mounted_once = mounted_once || mount;
            // The file and the lock must be in place before the folder or the file system is made
            // read-only below.
            if (c.file_at_start) {
                ASSERT_TRUE(synthetic::write_file(at, user));
                // Anyone may write the file itself, so the folder is the one thing left that can
                // stop the save.
                ASSERT_EQ(chmod(at.c_str(), 0666), 0);
            }
            if (c.lock_at_start) {
                ASSERT_TRUE(synthetic::write_file(at + ".lock", {}));
                ASSERT_EQ(chmod((at + ".lock").c_str(), 0666), 0);
            }
            if (mount) {
                // The same mount is switched to read-only now that its contents are there.
                ASSERT_EQ(::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
            }
            if (c.place == Place::read_only_folder) {
                ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
            }
            g.write_at = game_writes ? 3 : 0;
            g.write_value = 0x2468;
            HeadlessOptions o = with_eeprom(8);
            o.eeprom_path = at.c_str();
            // Root may write in a folder of mode 0555, so that case gives up root's rights. A
            // read-only file system refuses root too and needs no such step.
            const RunResult r = run_in_child(o, c.place == Place::read_only_folder, [] {});
            // Read before the unmount, which takes the tmpfs and its files away. The unmount must
            // in turn come before remove_all, which cannot empty a read-only file system.
            const std::vector<uint8_t> left = read_bytes(at);
            const bool exists = fs::exists(at);
            if (mount) umount(folder.c_str());
            fs::remove_all(folder);
            EXPECT_EQ(r.code, game_writes ? 4 : 0) << r.err;
            const std::string at_start = "vantrel_headless: settings cannot be saved to " + at +
                                         " (cannot make a file in " + folder + ": " + c.reason +
                                         "): settings changed in this run will be lost unless that changes\n";
            const std::string at_save = "vantrel_headless: cannot save settings to " + at + ": " + c.reason + "\n";
            const size_t start = r.err.find(at_start);
            EXPECT_NE(start, std::string::npos) << r.err;
            // The player must learn that settings will be lost before playing, so the line has to
            // stand ahead of the \"reset: \" line.
            EXPECT_LT(start, r.err.find("reset: ")) << "said before the game starts";
            EXPECT_EQ(r.err.find(at_start, start + 1), std::string::npos) << "said once: " << r.err;
            const size_t save = r.err.find(at_save);
            EXPECT_EQ(save != std::string::npos, game_writes) << r.err;
            if (save != std::string::npos) {
                EXPECT_EQ(r.err.find(at_save, save + 1), std::string::npos) << "said once: " << r.err;
            }
            // One obstacle gives one message: the missing lock is not reported on top of the
            // folder's own warning, not even where a lock file could be opened.
            EXPECT_EQ(r.err.find("kept without a lock"), std::string::npos) << r.err;
            EXPECT_EQ(exists, c.file_at_start);
            if (c.file_at_start) {
                EXPECT_EQ(left, user);
            }
        }
    }
    // Reached after the other places have been checked, so what could be tried has been.
    if (!mounted_once) GTEST_SKIP() << "no tmpfs could be mounted here: the read-only file system was not tried";
}

// Two pipes set the order. The first run, in a child, sends a byte on loaded at frame 1 and blocks
// on go at frame 2; the second run then goes from start to end in this process; a byte on go lets
// the first continue to frame 3, where its game may write. The file must end up with the word of
// the run that was entitled to save.
TEST_F(HeadlessSettings, TwoRunsOnOneFileNeverSaveOverEachOther) {
    // The first run loads the file and waits; the second one runs whole, its
    // game writing word 3 = 0xBBBB; then the first one goes on, its game
    // writing word 3 = 0xAAAA or nothing.
    struct Case {
        const char* what;
        bool lock_blocked;  // a folder at the lock's name: both run without a lock
        bool file_at_start;
        bool first_writes;
        int first_code, second_code;
        std::string first_line, second_line;  // "%s" stands for the path; "" for none
        uint16_t word3_at_end;
    };
    const std::string changed =
        "vantrel_headless: settings not saved to %s: the file changed on disk since this run read it (another "
        "program saved settings there); it is left as it is\n";
    const std::string locked_out =
        "vantrel_headless: another vantrel is running with the settings file %s: settings changed in this run will "
        "not be saved\n";
    const Case cases[] = {
        {"without a lock, the first one's game writes after the second one saved", true, true, true, 4, 0, changed, "",
         0xBBBB},
        {"without a lock, a first start whose game writes nothing", true, false, false, 0, 0, "", "", 0xBBBB},
        {"with the lock, the first one saves and the second one nothing", false, true, true, 0, 4, "", locked_out,
         0xAAAA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.path());
        fs::create_directories(dir.path());
        if (c.file_at_start) {
            ASSERT_TRUE(synthetic::write_file(path, user));
        }
        if (c.lock_blocked) fs::create_directory(path + ".lock");
        int loaded[2], go[2];
        ASSERT_EQ(pipe(loaded), 0);
        ASSERT_EQ(pipe(go), 0);
        // This is the script of the child, which takes a copy of it when it starts.
        g = Script{};
        g.file = path.c_str();
        g.notify_at = 1;
        g.notify_fd = loaded[1];
        g.wait_at = 2;
        g.wait_fd = go[0];
        g.write_at = c.first_writes ? 3 : 0;
        g.write_value = 0xAAAA;
        RunResult second{};
        const RunResult first = run_in_child(with_eeprom(8), false, [&] {
            // With this process's copy of the writing end closed, the read below returns 0 if the
            // child ends early, instead of waiting for good.
            close(loaded[1]);
            close(go[0]);
            char byte = 0;
            const bool started = read(loaded[0], &byte, 1) == 1;
            // Changes this process's g for the second run; the child already has its own copy and
            // still writes 0xAAAA.
            g = Script{};
            g.file = path.c_str();
            g.write_at = 3;
            g.write_value = 0xBBBB;
            if (started) second = run(with_eeprom(8));
            // A failed expectation does not leave the function, so the byte on go is still sent
            // and a waiting child is released.
            EXPECT_TRUE(started);
            EXPECT_EQ(write(go[1], "g", 1), 1);
            close(loaded[0]);
            close(go[1]);
        });
        const struct {
            const RunResult* result;
            int code;
            const std::string* line;
        } runs[] = {{&first, c.first_code, &c.first_line}, {&second, c.second_code, &c.second_line}};
        for (const auto& run_of : runs) {
            const RunResult& r = *run_of.result;
            EXPECT_EQ(r.code, run_of.code) << r.err;
            // No expected line means that no save may have been refused.
            if (run_of.line->empty()) {
                EXPECT_EQ(r.err.find("not saved"), std::string::npos) << r.err;
                continue;
            }
            std::string expected = *run_of.line;
            expected.replace(expected.find("%s"), 2, path);
            EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
        }
        // With no file at the start, the second run creates one from the defaults plus 0xBBBB. The
        // first run, whose game wrote nothing, must not put its own defaults over that.
        EXPECT_EQ(read_bytes(path), written(c.file_at_start ? user : defaults, c.word3_at_end));
    }
}

TEST_F(HeadlessSettings, OneFileForTwoOutputsIsRefusedBeforeTheRun) {
    const std::string shared = dir.file("out");
    const std::string linked = dir.file("out-link");
    ASSERT_TRUE(synthetic::write_file(shared, {'x'}));
    fs::create_symlink(shared, linked);
    HeadlessOptions o = with_eeprom(4);
    // Leaves the two outputs as the only files named, so the refusal can come from nothing else.
    o.eeprom_path = nullptr;
    o.wav_path = shared.c_str();
    o.hashes_path = linked.c_str();  // another name of the same file
    RunResult r = run(o);
    EXPECT_EQ(r.code, 2);
    // The whole error text is compared, so the refusal must be the only thing said: a run that had
    // started would have added lines of its own.
    EXPECT_EQ(r.err, "vantrel_headless: --hashes and --wav name the same file (" + shared + "); give each its own\n");
    EXPECT_EQ(read_bytes(shared), std::vector<uint8_t>{'x'});
}

// The limit of 1000 frames is far off, so the signal is what ends the run. It comes at frame end
// 10, and the run stops at the next one, hence 11 frames in the message.
TEST_F(HeadlessSettings, SigtermEndsTheRunWithItsFilesComplete) {
    const std::string wav = dir.file("run.wav");
    HeadlessOptions o = with_eeprom(1000);
    o.wav_path = wav.c_str();
    g.write_at = 3;
    g.write_value = 0x5151;
    g.signal_at = 10;
    RunResult r = run(o);
    // The shell's convention for a process ended by a signal: SIGTERM is 15, so the code is 143.
    EXPECT_EQ(r.code, 128 + SIGTERM);
    EXPECT_NE(r.err.find("vantrel_headless: stopped by SIGTERM after 11 frames\n"), std::string::npos) << r.err;
    const std::vector<uint8_t> bytes = read_bytes(wav);
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
    // Bytes 40 to 43 of a plain 44-byte WAV header give the length of the samples, low byte first.
    // It must equal what follows the header, which shows that the length was filled in when the
    // run was cut short. The top byte is widened before the shift because 0x80 or more would not
    // fit in an int.
    const uint32_t data_bytes = bytes[40] | bytes[41] << 8 | bytes[42] << 16 | static_cast<uint32_t>(bytes[43]) << 24;
    EXPECT_EQ(data_bytes, bytes.size() - 44);
    EXPECT_EQ(read_bytes(path), written(defaults, 0x5151));
    struct sigaction now {};
    // A null new action makes sigaction just report the present one, so the check itself changes
    // nothing.
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL) << "the run's handler does not outlive it";
}

}  // namespace
