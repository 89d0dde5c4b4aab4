// The desktop program run in-process with SDL's dummy video driver on a
// synthetic ROM set and the stand-in program of the harness.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/desktop.h"
#include "romset/romset.h"
#include "runtime/eeprom.h"
#include "runtime/machine.h"
#include "tests/frontend/desktop_harness.h"
#include "tests/support/child_process.h"

namespace {

using harness::contains;
using harness::Program;
using harness::RunResult;

constexpr size_t kEepromIndex = 12;

// The order of the data members matters: xdg and cwd are initialised from home and work, so the
// folders must be declared first. Destruction goes the other way round and restores the working
// folder and the variables while the folder objects still exist.
class DesktopProgram : public ::testing::Test {
protected:
    // Runs once for the suite. Options holds a pointer to the program image, so image has to live
    // until write_folder has returned. The tests share this folder, so one that wants a different
    // or damaged set writes its own.
    static void SetUpTestSuite() {
        set_dir = new synthetic::TempDir();
        std::vector<uint8_t> image = harness::program_image();
        synthetic::Options o;
        o.program = &image;
        ASSERT_TRUE(synthetic::write_folder(set_dir->path(), o));
    }
    static void TearDownTestSuite() {
        delete set_dir;
        set_dir = nullptr;
    }

    void SetUp() override {
        ASSERT_FALSE(set_dir->path().empty());
        harness::install_program({});
    }
    void TearDown() override { harness::clear_program(); }

    std::string rom() const { return set_dir->path(); }
    // The folder SDL_GetPrefPath gives on Linux when XDG_DATA_HOME is home. It ends in a slash, so
    // file names are appended directly.
    std::string pref() const { return home.path() + "/brindlecraft4/Vantrel/"; }
    std::string eeprom_file() const { return pref() + "vantrel-eeprom.bin"; }
    // For tests that put a file there before the first run or check that none appears; otherwise
    // SDL creates the folder itself when the program asks for it.
    void make_pref() { std::filesystem::create_directories(pref()); }

    // Static because the suite's set-up and tear-down are static functions; null outside the
    // suite's lifetime.
    static synthetic::TempDir* set_dir;
    synthetic::TempDir home;
    synthetic::TempDir work;
    harness::EnvVar xdg{"XDG_DATA_HOME", home.path().c_str()};
    // Unset so that a ROM set named in the caller's environment cannot be picked up by a test that
    // gives no --rom.
    harness::EnvVar rom_env{"VANTREL_ROM", nullptr};
    // This and the next variable are unset so that a caller's debug settings cannot add lines to
    // stderr, which several tests compare as a whole.
    harness::EnvVar timing{"VANTREL_DEBUG_TIMING", nullptr};
    harness::EnvVar sdl_debug{"VANTREL_DEBUG_SDL", nullptr};
    // Relative names in the tests, such as rom/vantrel.zip and ./set.zip, resolve against this
    // empty folder and not against where the test binary was started.
    harness::WorkingDir cwd{work.path()};
};
synthetic::TempDir* DesktopProgram::set_dir = nullptr;

TEST_F(DesktopProgram, RunsTheFramesAndWritesTheEepromFile) {
    RunResult r = harness::run_desktop({"--rom", rom(), "--frames", "12"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(harness::observed.reset_ran);
    EXPECT_EQ(harness::observed.frames_seen, 12u);
    EXPECT_TRUE(contains(r.err, "renderer: "));
    // 0x8010 is SDL's signed 16-bit little-endian format. The device gives what was asked for, so
    // no converter is made, which the next check confirms; the buffer size after "samples=" is
    // left open.
    EXPECT_TRUE(
        contains(r.err, "audio: requested 44100 Hz S16 stereo, got 44100 Hz format=0x8010 channels=2 samples="));
    EXPECT_FALSE(contains(r.err, "converting"));
    // The one bad read is the reset routine's deliberate read of kUnmapped, 0x200000, so the
    // summary line also proves that the counter works. The positions are kept to check that the
    // reset line comes before the summary.
    size_t reset = r.err.find("Vantrel native: reset PC=000400 target=57.55 Hz\n");
    size_t bad = r.err.find("frames=12 bad_reads=1 bad_writes=0 last_bad=200000\n");
    ASSERT_NE(reset, std::string::npos);
    ASSERT_NE(bad, std::string::npos);
    EXPECT_LT(reset, bad);
    // No EEPROM file yet: the ROM set's default image is used and saved.
    EXPECT_EQ(harness::read_file(eeprom_file()), synthetic::file_contents(kEepromIndex));
}

// Ends a run that should never have started, so that a refusal that does not
// happen fails the test instead of running on for good.
void quit_at_ten(Machine* m, void* user) {
    // The event is pushed before the front-end's callback runs, so the poll in that same call
    // finds it.
    if (m->frame_counter == 10) {
        SDL_Event quit;
        std::memset(&quit, 0, sizeof quit);
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    desktop_frame_callback(m, user);
}

// The preference folder exists beforehand, so a missing settings file at the end means that none
// was written, not that there was no place for it. The comparison covers the whole of stderr: the
// message, then the usage, and nothing else.
TEST_F(DesktopProgram, FramesThatAreNoNumberEndTheProgramBeforeAnythingRuns) {
    make_pref();
    harness::install_program({Program::wait_vblanks, quit_at_ten});
    RunResult r = harness::run_desktop({"--rom", rom(), "--frames", "abc", "--no-audio"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, std::string("Vantrel: --frames needs a decimal number, not \"abc\"\n") + kDesktopUsage);
    EXPECT_FALSE(harness::observed.reset_ran);
    EXPECT_FALSE(std::filesystem::exists(eeprom_file()));
}

TEST_F(DesktopProgram, EepromFileOfTheRightSizeIsLoadedOthersAreReportedAndKept) {
    const std::vector<uint8_t> defaults = synthetic::file_contents(kEepromIndex);
    std::vector<uint8_t> user(128);
    // XOR with the index gives 128 different bytes (0xA5, 0xA4, 0xA7 and so on), so a shifted or
    // partly loaded image cannot pass for the whole.
    for (size_t i = 0; i < user.size(); ++i) user[i] = static_cast<uint8_t>(0xA5 ^ i);
    const struct {
        std::vector<uint8_t> file;
        std::vector<uint8_t> at_reset;
        const char* line;  // after "Vantrel: the settings file <path> "
    } cases[] = {
        {user, user, nullptr},
        {std::vector<uint8_t>(100, 0x11), defaults,
         "has 100 bytes, expected 128: the ROM set's default settings are used, and the file is kept as it is until "
         "the game saves new settings\n"},
        {{}, defaults, "has 0 bytes, expected 128"},
    };
    for (const auto& c : cases) {
        make_pref();
        ASSERT_TRUE(synthetic::write_file(eeprom_file(), c.file));
        RunResult r = harness::run_desktop({"--rom", rom(), "--frames", "4", "--no-audio"});
        EXPECT_EQ(r.exit_code, 0);
        // eeprom_at_reset is copied by the reset routine, so it shows what the game would find at
        // its start and not what was loaded later.
        EXPECT_EQ(std::vector<uint8_t>(harness::observed.eeprom_at_reset, harness::observed.eeprom_at_reset + 128),
                  c.at_reset)
            << "file of " << c.file.size() << " bytes";
        EXPECT_EQ(harness::read_file(eeprom_file()), c.file) << "the game wrote nothing: the file stays as it was";
        if (c.line) {
            EXPECT_TRUE(contains(r.err, "Vantrel: the settings file " + eeprom_file() + " " + c.line)) << r.err;
        }
    }
}

// --help wins although a usable ROM set follows it. run_desktop captures stderr alone, so the
// empty text also means that the usage is not printed there.
TEST_F(DesktopProgram, HelpPrintsTheUsageAndOpensNothing) {
    RunResult r = harness::run_desktop({"--help", "--rom", rom()});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "") << "no window, renderer or ROM set";
    EXPECT_FALSE(harness::observed.reset_ran);
}

TEST_F(DesktopProgram, NoDisplayIsAWindowThatCannotBeSetUp) {
    // The harness sets the dummy driver for the whole process, so it must be unset here for SDL to
    // look for a real display. The three variables get their old values back at the end of the
    // test.
    harness::EnvVar video("SDL_VIDEODRIVER", nullptr);
    harness::EnvVar x11("DISPLAY", nullptr);
    harness::EnvVar wayland("WAYLAND_DISPLAY", nullptr);
    RunResult r = harness::run_desktop({"--rom", rom(), "--frames", "4", "--no-audio"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_TRUE(contains(r.err, "SDL: cannot create the window: no display was found")) << r.err;
    EXPECT_FALSE(harness::observed.reset_ran);
}

// Writes word 5 through the device at frame end 6, as the settings screen
// does, and reads the settings file back at frame end 10.
std::string settings_path;
// Cleared before a run and filled by settings_hook at frame end 10, while the program is still
// running.
std::vector<uint8_t> settings_seen;

// Clocks one bit into the serial EEPROM: the data line is set with chip select high and clock low,
// then the clock goes high with the data unchanged. The device takes the bit at that rising edge,
// and the first write for the next bit brings the clock down again.
void device_bit(Machine* m, int bit) {
    const uint8_t cs = 0x02, clk = 0x04, din = bit ? 0x08 : 0;
    eeprom_write_control(m, cs | din);
    eeprom_write_control(m, cs | clk | din);
}

// Sends one command, high bits first: a start bit, two opcode bits, six address bits and then the
// data. A write is 1 + 2 + 6 + 16 = 25 bits, with address 5 going out as 000101; with data_bits 0
// the data loop sends nothing and the command is 9 bits long.
void device_command(Machine* m, int opcode, int address, int data_bits, uint16_t data) {
    eeprom_write_control(m, 0x02);
    device_bit(m, 1);
    for (int i = 1; i >= 0; --i) device_bit(m, (opcode >> i) & 1);
    for (int i = 5; i >= 0; --i) device_bit(m, (address >> i) & 1);
    for (int i = data_bits - 1; i >= 0; --i) device_bit(m, (data >> i) & 1);
    // Dropping chip select ends the command, so that the start bit of the next one is recognised
    // as such.
    eeprom_write_control(m, 0);
}

void settings_hook(Machine* m, void* user) {
    // EWEN has to come first: a serial EEPROM of this kind ignores writes until they are enabled.
    // In EWEN the two top address bits select the operation, hence address 0x30, binary 110000.
    if (m->frame_counter == 6) {
        device_command(m, 0, 0x30, 0, 0);     // EWEN
        device_command(m, 1, 5, 16, 0xCAFE);  // WRITE word 5
    }
    // Four frame ends after the write and well before the end of a 20-frame run, so what is read
    // here was saved during play and not at shutdown.
    if (m->frame_counter == 10) settings_seen = harness::read_file(settings_path);
    desktop_frame_callback(m, user);
}

TEST_F(DesktopProgram, SettingsAreSavedWhenTheGameHasWrittenThemAndOnlyByTheProgramHoldingThem) {
    make_pref();
    settings_path = eeprom_file();
    std::vector<uint8_t> expected = synthetic::file_contents(kEepromIndex);
    // Word 5 lies at bytes 10 and 11, high byte first, so 0xCAFE becomes 0xCA followed by 0xFE.
    expected[10] = 0xCA;
    expected[11] = 0xFE;
    harness::install_program({Program::wait_vblanks, settings_hook});
    settings_seen.clear();
    RunResult r = harness::run_desktop({"--rom", rom(), "--frames", "20", "--no-audio"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(settings_seen, expected) << "on disk before the run ended: a kill would not lose them";

    // Another program holds the settings: this one says so and saves nothing.
    EepromFile other;
    // A second machine in this same process plays the other program: while other is open it holds
    // the settings file, and the run below has to notice that.
    Machine* first = machine_create();
    eeprom_file_open(&other, first, eeprom_file().c_str(), "first", stderr);
    harness::install_program({Program::wait_vblanks, settings_hook});
    // Puts the defaults back over the 0xCAFE saved by the first run; otherwise the file would look
    // the same whether or not the second run saved its settings.
    ASSERT_TRUE(synthetic::write_file(eeprom_file(), synthetic::file_contents(kEepromIndex)));
    r = harness::run_desktop({"--rom", rom(), "--frames", "20", "--no-audio"});
    // Exit code 4 stands for a run that played to its end but could not save the settings the game
    // had changed.
    EXPECT_EQ(r.exit_code, 4);
    EXPECT_TRUE(contains(r.err, "Vantrel: another vantrel is running with the settings file " + eeprom_file() +
                                    ": settings changed in this run will not be saved\n"))
        << r.err;
    EXPECT_TRUE(contains(r.err, "Vantrel: settings not saved to " + eeprom_file())) << r.err;
    EXPECT_EQ(harness::read_file(eeprom_file()), synthetic::file_contents(kEepromIndex));
    // Closed before the machine is destroyed, because closing still takes the machine as an
    // argument.
    eeprom_file_close(&other, first);
    machine_destroy(first);
}

// The desktop run in a child process without root's right to write
// anywhere (root has it, so the child drops to "nobody").
RunResult run_desktop_unprivileged(const std::vector<std::string>& args) {
    // What the run changes in harness::observed and in the hooks' variables stays in the child, so
    // only the exit code and stderr can be checked. They come back as one text: the code, a
    // newline, then stderr.
    const child_process::Result child = child_process::run(
        [&] {
            const RunResult r = harness::run_desktop(args);
            return std::to_string(r.exit_code) + "\n" + r.err;
        },
        true);
    // Splits at the first newline only, since stderr has newlines of its own. Exit code -1 matches
    // no code the tests expect, so a child that did not run fails the caller's check.
    const size_t nl = child.text.find('\n');
    if (!child.ran || nl == std::string::npos) return {-1, "child failed"};
    return {std::stoi(child.text.substr(0, nl)), child.text.substr(nl + 1)};
}

TEST_F(DesktopProgram, WithoutAPreferenceFolderSettingsAreSaidToBeLost) {
    // SDL makes no preference folder under a regular file, nor in a folder
    // the user may not write.
    const std::string regular_file = home.path() + "/a-file";
    ASSERT_TRUE(synthetic::write_file(regular_file, {1}));
    const std::string read_only = home.path() + "/read-only";
    std::filesystem::create_directories(read_only);
    // Without write permission nobody but root can create anything here, which is why this place
    // is tried in the unprivileged child while the regular file can be tried in-process.
    ASSERT_EQ(chmod(read_only.c_str(), 0555), 0);
    // The child runs as another user and must still be able to pass through home and read the ROM
    // set, so both folders are opened for reading and searching by others.
    ASSERT_EQ(chmod(home.path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(set_dir->path().c_str(), 0755), 0);
    const struct {
        const std::string* data_home;
        const char* reason;  // in SDL's text
        bool unprivileged;
    } places[] = {{&regular_file, "Not a directory", false}, {&read_only, "Permission denied", true}};
    // settings_hook reads this path at frame end 10. It gets an existing file that has nothing to
    // do with the settings, and what is read is not checked here.
    settings_path = regular_file;
    for (const auto& place : places) {
        // Having no preference folder is not an error in itself: the run ends with 0 while the
        // game changes nothing and with 4 once a change is lost. The line at the start appears
        // either way, the line at the end only in the second case.
        for (const bool game_writes : {false, true}) {
            SCOPED_TRACE(*place.data_home + (game_writes ? ", the game writes" : ""));
            harness::EnvVar xdg_data("XDG_DATA_HOME", place.data_home->c_str());
            harness::install_program({Program::wait_vblanks, game_writes ? settings_hook : nullptr});
            const std::vector<std::string> args = {"--rom", rom(), "--frames", "20", "--no-audio"};
            const RunResult r = place.unprivileged ? run_desktop_unprivileged(args) : harness::run_desktop(args);
            EXPECT_EQ(r.exit_code, game_writes ? 4 : 0) << r.err;
            const std::string at_start = "Vantrel: settings cannot be kept: SDL gives no preference folder (";
            const size_t start = r.err.find(at_start);
            ASSERT_NE(start, std::string::npos) << r.err;
            // Cuts out the one line, so that the reason must stand in this message and not
            // somewhere else in stderr.
            const size_t line_end = r.err.find('\n', start);
            EXPECT_NE(r.err.substr(start, line_end - start).find(place.reason), std::string::npos) << r.err;
            EXPECT_LT(start, r.err.find("Vantrel native: reset")) << "said before the game starts";
            const std::string at_save =
                "Vantrel: settings changed in this run were not saved: SDL gives no preference folder (";
            EXPECT_EQ(contains(r.err, at_save), game_writes) << r.err;
        }
    }
    chmod(read_only.c_str(), 0755);
}

// Each file of a set, read back to tell whether a run wrote over one.
std::vector<std::vector<uint8_t>> files_of(const std::vector<std::string>& paths) {
    std::vector<std::vector<uint8_t>> bytes;
    for (const std::string& p : paths) bytes.push_back(harness::read_file(p));
    return bytes;
}

TEST_F(DesktopProgram, ASettingsFileThatIsAFileOfTheSetIsNeitherReadNorSaved) {
    // The set as the README places it (vantrel.zip in the preference folder,
    // found without --rom) and a folder set, each named by the settings file
    // through a link or another spelling.
    make_pref();
    // A set of its own, since the settings file is going to be a link to its files: should a run
    // write through the link, the suite's shared set is not damaged.
    synthetic::TempDir folder;
    const std::vector<uint8_t> image = harness::program_image();
    synthetic::Options o;
    o.program = &image;
    ASSERT_TRUE(synthetic::write_folder(folder.path(), o));
    synthetic::ZipOptions z;
    z.files.program = &image;
    const std::string archive = pref() + "vantrel.zip";
    ASSERT_TRUE(synthetic::write_zip(archive, z));
    const std::string program_rom = folder.path() + "/u41.int";
    const std::string default_image = folder.path() + "/eeprom-vantrel.bin";
    // The three cases need different ways of recognising the file. The relative link resolves
    // against the folder that holds it, the /./ spelling differs as text from the path the set is
    // loaded by, and a hard link has no target to follow, so only the file's identity gives it
    // away.
    const struct {
        const char* what;
        std::string rom;  // "" for none: the set is looked for
        std::string file_of_the_set;
        bool hard_link;
        std::string link_to;  // how the link spells it
        const char* kind;
    } cases[] = {
        {"a link to the preference folder's vantrel.zip", "", archive, false, "vantrel.zip", "the ROM set's archive"},
        {"a link to the program ROM", folder.path(), program_rom, false, folder.path() + "/./u41.int",
         "a file of the ROM set"},
        {"a hard link to the set's default settings", folder.path(), default_image, true, default_image,
         "a file of the ROM set"},
    };
    const std::vector<std::string> set_files = {archive, program_rom, default_image};
    // Taken once before the first case and compared after each run, so damage done by any case
    // shows up.
    const std::vector<std::vector<uint8_t>> before = files_of(set_files);
    settings_path = eeprom_file();
    for (const auto& c : cases) {
        for (const bool game_writes : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (game_writes ? ", the game writes" : ""));
            // Removes the link left by the round before, not the file it points to; creating the
            // next link would fail on an existing name.
            std::filesystem::remove(eeprom_file());
            if (c.hard_link) std::filesystem::create_hard_link(c.link_to, eeprom_file());
            else std::filesystem::create_symlink(c.link_to, eeprom_file());
            // Installed anew in each round: this chooses the hook and zeroes observed, so that
            // eeprom_at_reset cannot be left over from the previous run.
            harness::install_program({Program::wait_vblanks, game_writes ? settings_hook : nullptr});
            std::vector<std::string> args = {"--frames", "20", "--no-audio"};
            if (!c.rom.empty()) args.insert(args.end(), {"--rom", c.rom});
            const RunResult r = harness::run_desktop(args);
            EXPECT_EQ(r.exit_code, game_writes ? 4 : 0) << r.err;
            // The messages name the real file, with links and /./ resolved, while the settings
            // file is named as the program spells it.
            const std::string real = std::filesystem::canonical(c.file_of_the_set).string();
            const std::string at_start = "Vantrel: the settings file " + eeprom_file() + " names " + real + ", " +
                                         c.kind + ": settings will not be read from it or saved to it\n";
            const size_t start = r.err.find(at_start);
            EXPECT_NE(start, std::string::npos) << r.err;
            EXPECT_LT(start, r.err.find("Vantrel native: reset")) << "said before the game starts";
            // The line about unsaved settings belongs to the runs in which the game wrote, the
            // same runs that end with exit code 4.
            EXPECT_EQ(contains(r.err, "Vantrel: settings not saved to " + eeprom_file() + ": it names " + real + ", " +
                                          c.kind + "\n"),
                      game_writes)
                << r.err;
            EXPECT_FALSE(contains(r.err, "bytes, expected 128")) << "the set's bytes are not read as settings";
            EXPECT_EQ(std::vector<uint8_t>(harness::observed.eeprom_at_reset, harness::observed.eeprom_at_reset + 128),
                      harness::read_file(default_image))
                << "the run starts from the set's default settings";
            EXPECT_EQ(files_of(set_files), before) << "no file of the set is written";
            // The lock is normally made beside the settings file; resolving the link first would
            // have put it beside the set's own file.
            EXPECT_FALSE(std::filesystem::exists(c.file_of_the_set + ".lock")) << "nor a lock made beside it";
        }
    }
}

TEST_F(DesktopProgram, TheAudioDumpNeverWritesOverTheSetOrTheSettings) {
    make_pref();
    const std::string program_rom = rom() + "/u41.int";
    const std::vector<uint8_t> program_bytes = harness::read_file(program_rom);
    const std::vector<uint8_t> settings = synthetic::file_contents(kEepromIndex);
    const std::string link = work.file("dump-link");
    std::filesystem::create_symlink(program_rom, link);
    const std::vector<uint8_t> image = harness::program_image();
    synthetic::ZipOptions z;
    z.files.program = &image;
    const std::string archive = work.file("set.zip");
    ASSERT_TRUE(synthetic::write_zip(archive, z));
    const std::vector<uint8_t> archive_bytes = harness::read_file(archive);
    // Each case names a file the dump must not replace, through a link, a relative path or its
    // plain name; the last one is the control in which a dump is written. In the first-start case
    // the settings file does not exist when the program starts, so it has to be recognised by its
    // name.
    const struct {
        const char* what;
        std::string rom;
        std::string dump;
        bool settings_exist;
        std::string names;  // "" when the dump is written
        const char* kind;
    } cases[] = {
        {"a link to the program ROM", rom(), link, false, std::filesystem::canonical(program_rom),
         "a file of the ROM set"},
        {"the archive", archive, "./set.zip", false, std::filesystem::canonical(archive), "the ROM set's archive"},
        {"the settings file", rom(), eeprom_file(), true, eeprom_file(), "the settings file"},
        {"the settings file of a first start", rom(), eeprom_file(), false, eeprom_file(), "the settings file"},
        {"a file of its own", rom(), work.file("dump.raw"), false, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a settings file unless it asks for one, whatever the run before
        // has saved.
        std::filesystem::remove(eeprom_file());
        if (c.settings_exist) {
            ASSERT_TRUE(synthetic::write_file(eeprom_file(), settings));
        }
        harness::EnvVar dump("VANTREL_DUMP_AUDIO", c.dump.c_str());
        // Runs with audio on, because the dump consists of the samples queued for the device.
        const RunResult r = harness::run_desktop({"--rom", c.rom, "--frames", "12"});
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(harness::read_file(program_rom), program_bytes);
        EXPECT_EQ(harness::read_file(archive), archive_bytes);
        // Holds for both kinds of case: an existing file contains these same default bytes, and a
        // missing one is created from the set's defaults during the run.
        EXPECT_EQ(harness::read_file(eeprom_file()), settings) << "the settings file holds settings";
        if (c.names.empty()) {
            EXPECT_TRUE(contains(r.err, "audio: writing every queued sample to " + c.dump)) << r.err;
            EXPECT_GT(harness::read_file(c.dump).size(), 0u);
        } else {
            EXPECT_TRUE(contains(r.err, "audio: VANTREL_DUMP_AUDIO=" + c.dump + " names " + c.names + ", " + c.kind +
                                            ": the dump would write over it; no dump is written (give "
                                            "VANTREL_DUMP_AUDIO a file of its own)\n"))
                << r.err;
        }
    }
}

TEST_F(DesktopProgram, TheAudioDumpLeavesLockFilesAlone) {
    make_pref();
    // The program's own lock, named through a link, and one this test holds
    // as another running program holds the lock beside its settings.
    const std::string own_lock = eeprom_file() + ".lock";
    const std::string link = work.file("own-lock-link");
    // The link is made before its target exists: the program creates the lock file itself during
    // the run, and the dump must not follow the link into it.
    std::filesystem::create_symlink(own_lock, link);
    const std::string other_lock = work.file("run.eep.lock");
    // A flock belongs to the open file and not to the process, so this descriptor blocks the
    // program's own open of the file just as another process would.
    const int held = open(other_lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);
    const struct {
        const char* what;
        std::string dump;
        std::string names;
        const char* kind;
    } cases[] = {
        {"its own settings' lock", link, own_lock, "the lock of the settings file"},
        {"a lock another program holds", "./run.eep.lock", std::filesystem::canonical(other_lock),
         "a lock file another program holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        harness::EnvVar dump("VANTREL_DUMP_AUDIO", c.dump.c_str());
        const RunResult r = harness::run_desktop({"--rom", rom(), "--frames", "12"});
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_TRUE(contains(r.err, "audio: VANTREL_DUMP_AUDIO=" + c.dump + " names " + c.names + ", " + c.kind +
                                        ": the dump would write over it; no dump is written (give "
                                        "VANTREL_DUMP_AUDIO a file of its own)\n"))
            << r.err;
        // file_size throws when the file is missing, so this checks that the lock file is there as
        // well as that no samples went into it.
        EXPECT_EQ(std::filesystem::file_size(c.names), 0u);
    }
    close(held);
}

TEST_F(DesktopProgram, AFailedDumpWriteIsSaidOnceAndTheGamePlaysOn) {
    // A 64 KiB file system fills within the run; it needs root and a sandbox
    // that allows mounts, and is left out where either is missing.
    const std::string small = work.file("small");
    std::filesystem::create_directory(small);
    // 44100 Hz stereo at 16 bits is 176400 bytes a second, and 200 frames at 57.55 Hz last about
    // 3.5 seconds, so roughly 600 KB meet a 64 KiB file system and fill it early in the run.
    // Without root the mount is not attempted.
    const bool mounted = geteuid() == 0 && mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") == 0;
    // Let go of however the test ends.
    const std::unique_ptr<const std::string, void (*)(const std::string*)> unmount(
        mounted ? &small : nullptr, [](const std::string* at) { umount2(at->c_str(), MNT_DETACH); });
    // /dev/full can be opened, but each write to it fails for lack of space, so the failure at the
    // very first write is tested on any Linux machine.
    std::vector<std::string> dumps{"/dev/full"};
    if (mounted) dumps.push_back(small + "/dump.raw");
    for (const std::string& path : dumps) {
        SCOPED_TRACE(path);
        harness::EnvVar dump("VANTREL_DUMP_AUDIO", path.c_str());
        const RunResult r = harness::run_desktop({"--rom", rom(), "--frames", "200"});
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(harness::observed.frames_seen, 200u) << "the game played on";
        // Ends exactly where the byte count begins, so the number can be parsed straight after the
        // match.
        const std::string said = "audio: cannot write " + path +
                                 ": No space left on device (VANTREL_DUMP_AUDIO); the "
                                 "dump stops after ";
        const size_t at = r.err.find(said);
        ASSERT_NE(at, std::string::npos) << r.err;
        EXPECT_EQ(r.err.find(said, at + 1), std::string::npos) << "said once";
        // The bytes it says were written are those in the file.
        const unsigned long long bytes = std::stoull(r.err.substr(at + said.size()));
        // A device has no file size to compare with. On the small file system some samples fit
        // before it is full, so the count must also be above zero.
        if (path != "/dev/full") {
            EXPECT_EQ(std::filesystem::file_size(path), bytes);
            EXPECT_GT(bytes, 0u);
        }
    }
    // Comes last, after the checks on /dev/full have been made; the skip records only that the
    // mounted case is missing.
    if (!mounted) GTEST_SKIP() << "the full file system was not tried (needs root and mounts); /dev/full was";
}

TEST_F(DesktopProgram, ExitCodeTellsAMissingRoutineFromAFinishedRun) {
    // The first two rows reach the missing routine by different ways, a PC the run loop cannot
    // find and a computed jump, so the first line differs while the exit code is the same.
    // Returning with PC 0 counts as a normal end.
    const struct {
        Program program;
        int exit_code;
        const char* line;
    } cases[] = {
        {Program::missing_pc, 5,
         "Vantrel: no translated code at 000700\nVantrel: the game went on to its code at 000700, which this build "
         "does not have yet (or the program ROM is not the one it plays): the game stops here\n"},
        {Program::missing_jump, 5,
         "m68k: no translated code at 000700\nVantrel: the game went on to its code at 000700, which this build "
         "does not have yet"},
        {Program::return_to_zero, 0, nullptr},
    };
    for (const auto& c : cases) {
        harness::install_program({c.program, nullptr});
        // Removed before each run, so that the 128 bytes found afterwards were saved by this run
        // and not by an earlier row.
        std::filesystem::remove(eeprom_file());
        RunResult r = harness::run_desktop({"--rom", rom(), "--frames", "50", "--no-audio"});
        EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
        if (c.line) {
            EXPECT_TRUE(contains(r.err, c.line)) << r.err;
        }
        // Shutdown ran all the same.
        EXPECT_TRUE(contains(r.err, " bad_reads=1 bad_writes=0 last_bad=200000\n"));
        EXPECT_EQ(harness::read_file(eeprom_file()).size(), 128u);
    }
}

// Frame hooks: they run in place of the front-end's callback and call it.
int push_at_frame = 3;
// Set by the test before the run; the hook hands a copy of it to SDL's queue at push_at_frame.
SDL_Event event_to_push;
uint64_t frame_of_last_call;

void push_event_hook(Machine* m, void* user) {
    // Noted before the front-end's callback, because the call that ends the run does not return
    // and nothing after it would be executed.
    frame_of_last_call = m->frame_counter;
    if (m->frame_counter == static_cast<uint64_t>(push_at_frame)) SDL_PushEvent(&event_to_push);
    desktop_frame_callback(m, user);
}

TEST_F(DesktopProgram, QuitAndEscapeEndTheRunWithExitZero) {
    SDL_Event quit;
    // SDL_Event is a union; zeroing all of it leaves no stray values in the fields the test does
    // not set, such as the key's modifiers and repeat flag.
    std::memset(&quit, 0, sizeof quit);
    quit.type = SDL_QUIT;
    SDL_Event escape;
    std::memset(&escape, 0, sizeof escape);
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    for (const SDL_Event& e : {quit, escape}) {
        event_to_push = e;
        harness::install_program({Program::wait_vblanks, push_event_hook});
        // The limit of 1000 is there to end a run that misses the event; stopping at frame 3 shows
        // that it was the event that ended it.
        RunResult r = harness::run_desktop({"--rom", rom(), "--frames", "1000", "--no-audio"});
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(frame_of_last_call, 3u) << "the run ends in the call that sees the event";
        EXPECT_TRUE(contains(r.err, "frames=3 bad_reads=1"));
    }
}

std::vector<uint32_t> fullscreen_flags;
// Like fullscreen_flags, gets one entry for each frame end whose callback returned, so frame n is
// at index n - 1.
std::vector<uint16_t> p1_words;

void watch_hook(Machine* m, void* user) {
    if (m->frame_counter == 3 || m->frame_counter == 5) {
        SDL_Event f11;
        std::memset(&f11, 0, sizeof f11);
        f11.type = SDL_KEYDOWN;
        f11.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&f11);
    }
    // Called before the two readings, so they show the window and the input word after the event
    // pushed above has been handled. The last frame of a run never gets past this call.
    desktop_frame_callback(m, user);
    fullscreen_flags.push_back(SDL_GetWindowFlags(desktop.window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    p1_words.push_back(m->input_p1);
}

TEST_F(DesktopProgram, F11TogglesFullScreenAndScriptedInputsReachTheBoard) {
    fullscreen_flags.clear();
    p1_words.clear();
    harness::install_program({Program::wait_vblanks, watch_hook});
    RunResult r = harness::run_desktop({"--rom", rom(), "--frames", "16", "--no-audio", "--coin", "5"});
    EXPECT_EQ(r.exit_code, 0);
    ASSERT_EQ(fullscreen_flags.size(), 15u);  // frames 1-15 return; 16 ends the run
    // Index 1 is frame 2, before the first F11. SDL_WINDOW_FULLSCREEN_DESKTOP consists of more
    // than one bit, so the next check compares with the whole value and not just with non-zero.
    EXPECT_EQ(fullscreen_flags[1], 0u);
    EXPECT_EQ(fullscreen_flags[2], static_cast<uint32_t>(SDL_WINDOW_FULLSCREEN_DESKTOP)) << "frame 3";
    EXPECT_EQ(fullscreen_flags[4], 0u) << "frame 5";
    for (uint64_t n = 1; n <= 15; ++n) {
        // --coin 5 holds the coin for eight frames: frame 5 is the first, frame 12 the last, and
        // at frame 13 the word is back to 0.
        bool coin = n >= 5 && n < 13;
        EXPECT_EQ(p1_words[n - 1], coin ? 0x0100 : 0x0000) << "frame " << n;
    }
}

uint64_t latency_samples;
// Copies the count after each callback that returns, so the test has it without depending on what
// desktop.stats holds once the program has shut down.
void audio_hook(Machine* m, void* user) {
    desktop_frame_callback(m, user);
    latency_samples = desktop.stats.latency_count;
}

TEST_F(DesktopProgram, AudioIsQueuedOnlyWithADevice) {
    harness::install_program({Program::wait_vblanks, audio_hook});
    latency_samples = 0;
    RunResult with = harness::run_desktop({"--rom", rom(), "--frames", "8"});
    EXPECT_EQ(with.exit_code, 0);
    // One sample for each frame whose callback returned: frames 1 to 7 of 8, since the eighth call
    // ends the run.
    EXPECT_EQ(latency_samples, 7u);

    latency_samples = 0;
    RunResult without = harness::run_desktop({"--rom", rom(), "--frames", "8", "--no-audio"});
    EXPECT_EQ(without.exit_code, 0);
    EXPECT_FALSE(contains(without.err, "audio:"));
    EXPECT_EQ(latency_samples, 0u);
}

TEST_F(DesktopProgram, NoAudioDeviceRunsSilent) {
    // The disk driver cannot open its output file: the device does not open.
    harness::EnvVar driver("SDL_AUDIODRIVER", "disk");
    harness::EnvVar file("SDL_DISKAUDIOFILE", "/nonexistent-folder/audio.raw");
    harness::install_program({Program::wait_vblanks, audio_hook});
    latency_samples = 0;
    RunResult r = harness::run_desktop({"--rom", rom(), "--frames", "6"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_TRUE(contains(r.err, "audio: cannot open device: ")) << r.err;
    EXPECT_FALSE(contains(r.err, "audio: requested"));
    // A device that does not open has the same effect as --no-audio, a full run with nothing
    // queued, except that the reason is given on stderr.
    EXPECT_EQ(latency_samples, 0u);
    EXPECT_TRUE(contains(r.err, "frames=6 bad_reads=1"));
}

TEST_F(DesktopProgram, StatisticsAndDebugLines) {
    // Overrides the fixture's unset variable for this test and puts that state back at its end.
    harness::EnvVar debug("VANTREL_DEBUG_SDL", "1");
    RunResult r = harness::run_desktop({"--rom", rom(), "--frames", "20", "--stats", "--no-audio"});
    EXPECT_EQ(r.exit_code, 0);
    for (const char* line :
         {"frame 1 start\n", "frame 20 start\n", "present: rotate\n", "present: update\n", "present: done "}) {
        EXPECT_TRUE(contains(r.err, line)) << line;
    }
    size_t at = r.err.find("sim frame 20 sim_fps=");
    ASSERT_NE(at, std::string::npos);
    // atof stops at the first character that is not part of the number, so the rest of the
    // statistics line does no harm.
    double sim_fps = std::atof(r.err.c_str() + at + std::strlen("sim frame 20 sim_fps="));
    // The bounds lie widely around the board's 57.55 Hz, so that a slow test machine still passes
    // while a run without pacing would go past the upper one.
    EXPECT_GT(sim_fps, 30.0);
    EXPECT_LT(sim_fps, 70.0) << "paced at the board's rate";
    // 4294967295 is the largest 32-bit value, the starting point of a minimum that no sample has
    // lowered; with audio off the minimum thus stays above the maximum of 0.
    EXPECT_TRUE(contains(r.err.substr(at), "audio_q=4294967295..0 latency=0.0..0.0/0.0ms under=0 over=0"));
}

// ---- Bad input ----

std::string loader_error(const std::string& path) {
    // Asks the loader itself for its error text, so the test checks that the program passes the
    // text on and does not depend on its wording. The path must fail to load.
    Machine* m = machine_create();
    char error[1024] = {};
    bool ok = romset_load_path(m, path.c_str(), error, sizeof error);
    machine_destroy(m);
    EXPECT_FALSE(ok);
    return error;
}

TEST_F(DesktopProgram, RomSetProblemsExitWithCodeThreeAndTheLoadersText) {
    synthetic::TempDir bad;
    // A folder without the sample file, and a zip archive that is no archive.
    synthetic::Options missing;
    // omit is a bit mask over the set's file indices; bit 11 leaves out the file with index 11.
    missing.omit = 1u << 11;
    ASSERT_TRUE(synthetic::write_folder(bad.path(), missing));
    const std::string corrupt = work.file("corrupt.zip");
    ASSERT_TRUE(synthetic::write_file(corrupt, std::vector<uint8_t>(4096, 0x5A)));
    // loader_path is the path the program ends up trying. With no arguments that is the search's
    // last resort, a relative name, which gives loader_error the same text because both run in the
    // same working folder.
    const struct {
        std::vector<std::string> args;
        std::string loader_path;
    } cases[] = {
        {{}, "rom/vantrel.zip"},  // nothing found anywhere
        {{"--rom", bad.path()}, bad.path()},
        {{"--rom", corrupt}, corrupt},
        {{"--rom", work.file("absent.zip")}, work.file("absent.zip")},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--no-audio");
        RunResult r = harness::run_desktop(args);
        EXPECT_EQ(r.exit_code, 3) << c.loader_path;
        std::string expected = "Vantrel: ";
        expected += loader_error(c.loader_path);
        expected += '\n';
        EXPECT_TRUE(contains(r.err, expected)) << "want " << expected << "got " << r.err;
        // The hint to give a path belongs to the run that named none; with --rom the loader's text
        // stands without it.
        EXPECT_EQ(contains(r.err, "Vantrel: no ROM set was given or found: give --rom PATH or set VANTREL_ROM"),
                  c.args.empty())
            << r.err;
        EXPECT_FALSE(harness::observed.reset_ran);
        EXPECT_FALSE(std::filesystem::exists(eeprom_file())) << "nothing is saved";
    }

    // A set whose program this build does not play: its reset vector names
    // no routine.
    synthetic::TempDir other;
    std::vector<uint8_t> image = harness::program_image();
    image[6] = 0x0A;  // reset vector 0x000A00
    synthetic::Options foreign;
    foreign.program = &image;
    ASSERT_TRUE(synthetic::write_folder(other.path(), foreign));
    RunResult r = harness::run_desktop({"--rom", other.path(), "--no-audio"});
    EXPECT_EQ(r.exit_code, 3);
    EXPECT_TRUE(contains(r.err, "Vantrel: " + other.path() + "/u42.int and " + other.path() +
                                    "/u41.int do not hold the program this build plays: their reset vector points at "
                                    "000A00, where this build has no routine"))
        << r.err;
    EXPECT_FALSE(harness::observed.reset_ran);
}

// ---- ROM path search ----

TEST_F(DesktopProgram, RomPathSearchOrder) {
    // The candidates are added from the lowest rank to the highest while the earlier ones stay in
    // place, so each check shows the new one winning over those before it.
    make_pref();
    std::filesystem::create_directories(pref() + "rom");
    DesktopOptions o = default_options();

    EXPECT_STREQ(find_rom_path(o), "rom/vantrel.zip") << "nothing found";

    // One byte will do, because the search looks for a file by that name and does not load it.
    ASSERT_TRUE(synthetic::write_file(pref() + "vantrel.zip", {1}));
    EXPECT_EQ(std::string(find_rom_path(o)), pref() + "vantrel.zip");
    ASSERT_TRUE(synthetic::write_file(pref() + "rom/vantrel.zip", {1}));
    EXPECT_EQ(std::string(find_rom_path(o)), pref() + "rom/vantrel.zip");

    {
        harness::EnvVar empty("VANTREL_ROM", "");
        EXPECT_EQ(std::string(find_rom_path(o)), pref() + "rom/vantrel.zip") << "an empty VANTREL_ROM is skipped";
        // Nothing is created at this path: a name given by the variable is taken as it is, and a
        // wrong one is left for the loader to report. The two EnvVar objects are undone in reverse
        // order, which ends with the variable unset again.
        harness::EnvVar set("VANTREL_ROM", "/elsewhere/set.zip");
        EXPECT_STREQ(find_rom_path(o), "/elsewhere/set.zip");
        o.rom_path = "given.zip";
        EXPECT_STREQ(find_rom_path(o), "given.zip") << "--rom wins";
    }
}

TEST_F(DesktopProgram, RomPathCandidatesThatDoNotFitAreSkipped) {
    // A preference folder 2034 characters long: folder + "rom/vantrel.zip"
    // needs 2049 bytes and does not fit the 2048-byte buffer, folder +
    // "vantrel.zip" does. A cut-down name that exists must not be taken.
    synthetic::TempDir deep;
    std::string base = deep.path();
    const std::string tail = "/brindlecraft4/Vantrel/";
    // The tail that SDL appends is 23 characters long, which leaves 2011 for the base.
    size_t want = 2034 - tail.size();
    // Adds a slash and a run of d's until the length is exact. A room of 201 is used up whole, as
    // a slash and 200 letters; taking 200 of it would leave 1, enough for a slash but not for a
    // name. Longer rooms lose 200 at a time: 401 becomes 201, which the next round finishes.
    while (base.size() < want) {
        size_t room = want - base.size();
        if (room > 201) room = 200;  // component of at most 200 characters
        else if (room < 2) break;
        base += '/';
        base.append(room - 1, 'd');
    }
    ASSERT_EQ(base.size() + tail.size(), 2034u);
    harness::EnvVar xdg_long("XDG_DATA_HOME", base.c_str());
    const std::string folder = base + tail;
    std::filesystem::create_directories(folder + "rom");
    // A 2048-byte buffer holds 2047 characters and the end mark; after the folder's 2034 there is
    // room for 13, which is exactly "rom/vantrel.z". With this file present, a search that tests
    // the shortened name would find it and return it.
    ASSERT_TRUE(synthetic::write_file(folder + "rom/vantrel.z", {1}));  // the truncated candidate
    DesktopOptions o = default_options();
    EXPECT_STREQ(find_rom_path(o), "rom/vantrel.zip");
    // The shorter candidate comes to 2034 + 11 = 2045 characters and fits, so one candidate that
    // is too long does not end the search.
    ASSERT_TRUE(synthetic::write_file(folder + "vantrel.zip", {1}));
    EXPECT_EQ(std::string(find_rom_path(o)), folder + "vantrel.zip");
}

// ---- Audio converter ----

SDL_AudioStream* failing_stream(SDL_AudioFormat, Uint8, int, SDL_AudioFormat, Uint8, int) {
    // Takes the parameters of SDL_NewAudioStream, so it can be passed in its place, and sets the
    // error as SDL would, because the message under test quotes SDL_GetError.
    SDL_SetError("no converter today");
    return nullptr;
}

TEST_F(DesktopProgram, AudioWithoutAConverterIsSilentNotGarbled) {
    // No run of the program takes place here, so the test starts the audio subsystem, fills the
    // fields of desktop itself and has to undo both at the end.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    SDL_AudioSpec got;
    // With no changes allowed, SDL opens the device in exactly the wanted format, 48000 Hz float,
    // which differs from the program's 44100 Hz S16 and therefore calls for a converter.
    desktop.audio_device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    ASSERT_NE(desktop.audio_device, 0u) << SDL_GetError();
    // Four bytes a sample on two channels make 8 bytes a frame, 384000 a second.
    desktop.bytes_per_second = 48000 * 8;
    desktop.audio_stream = nullptr;

    // Text still buffered from earlier would otherwise be written into the capture and spoil the
    // exact comparison.
    fflush(stderr);
    testing::internal::CaptureStderr();
    attach_audio_converter(got, failing_stream);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "audio: cannot create converter: no converter today\n");
    EXPECT_EQ(desktop.audio_device, 0u) << "the device is closed";
    // The rate is cleared together with the device, so desktop is left in the state of a run
    // without audio.
    EXPECT_EQ(desktop.bytes_per_second, 0u);

    // A working converter is kept and announced.
    desktop.audio_device = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    ASSERT_NE(desktop.audio_device, 0u);
    testing::internal::CaptureStderr();
    attach_audio_converter(got, SDL_NewAudioStream);
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "audio: converting 44100 Hz S16 stereo to the device format\n");
    EXPECT_NE(desktop.audio_stream, nullptr);
    EXPECT_NE(desktop.audio_device, 0u);
    // desktop outlives this test, so stream and device are released and their fields cleared; the
    // next run would otherwise start with handles that are no longer valid.
    SDL_FreeAudioStream(desktop.audio_stream);
    SDL_CloseAudioDevice(desktop.audio_device);
    desktop.audio_stream = nullptr;
    desktop.audio_device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// No display of any kind and no runtime folder, as on a server or in a bare
// container: the one documented line is all that stderr gets (SDL's probe of
// a Wayland driver that cannot connect would put its client library's
// complaint about XDG_RUNTIME_DIR before it).
TEST_F(DesktopProgram, NoDisplayAndNoRuntimeFolderGiveTheDocumentedLineAlone) {
    harness::EnvVar video("SDL_VIDEODRIVER", nullptr);
    harness::EnvVar x11("DISPLAY", nullptr);
    harness::EnvVar wayland("WAYLAND_DISPLAY", nullptr);
    // WAYLAND_SOCKET can hand a program a connection that is already open, so unsetting
    // WAYLAND_DISPLAY alone does not rule out a Wayland display.
    harness::EnvVar wayland_socket("WAYLAND_SOCKET", nullptr);
    harness::EnvVar runtime("XDG_RUNTIME_DIR", nullptr);
    RunResult r = harness::run_desktop({"--rom", rom(), "--frames", "4", "--no-audio"});
    EXPECT_EQ(r.exit_code, 2);
    // Compares the whole of stderr, unlike the earlier test without a display, which looks for the
    // beginning of this line only; any further line from SDL or a library makes it fail.
    EXPECT_EQ(r.err,
              "SDL: cannot create the window: no display was found (SDL offers only its \"offscreen\" video driver, "
              "which shows nothing; set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER to choose a driver)\n");
    EXPECT_FALSE(harness::observed.reset_ran);
}

}  // namespace
